/*
 * Answers pings, GETs and host lookups from tables the test fills, with no network use. StartPing
 * takes the next script for the address and hands it to a ping that counts its own polls.
 */
#include "support/FakeNetProbe.h"

#include <optional>

namespace vhtest
{

namespace
{
class ScriptedPing final : public INetPing
{
public:
    ScriptedPing(std::optional<FakeNetProbe::PingScript> script, int* cancelled)
        : _script(script), _cancelled(cancelled)
    {
    }
    bool Poll() override
    {
        if (_done)
            return true;
        ++_polls;
        // With polls = 3 and timeMs = 40, two polls return false and the third returns true with a
        // time of 40. Without a script this never holds, and only Cancel ends the ping.
        if (_script && _polls >= _script->polls)
        {
            _done = true;
            _time = _script->timeMs;
        }
        return _done;
    }
    int32_t Time() const override { return _time; }
    void Cancel() override
    {
        // A ping that has answered or was already cancelled is not counted again.
        if (!_done)
        {
            _done = true;
            ++*_cancelled;
        }
    }

private:
    std::optional<FakeNetProbe::PingScript> _script;
    // Points at the probe's counter, so the probe must outlive a ping that may still be cancelled.
    int* _cancelled;
    int _polls = 0;
    bool _done = false;
    int32_t _time = -1;
};
} // namespace

std::unique_ptr<INetPing> FakeNetProbe::StartPing(const std::string& address)
{
    pinged.push_back(address);
    std::optional<PingScript> script;
    auto found = _pings.find(address);
    // A used-up script stays in the map as an empty queue, so finding the address is not enough.
    if (found != _pings.end() && !found->second.empty())
    {
        script = found->second.front();
        found->second.pop_front();
    }
    return std::make_unique<ScriptedPing>(script, &cancelled);
}

engine::Result<std::string> FakeNetProbe::GetText(const std::string& url)
{
    fetched.push_back(url);
    auto found = _gets.find(url);
    if (found == _gets.end())
        return engine::Error("no scripted answer for " + url);
    return found->second;
}

std::vector<std::string> FakeNetProbe::LookupHost(const std::string& host)
{
    auto found = _hosts.find(host);
    return found == _hosts.end() ? std::vector<std::string>() : found->second;
}

} // namespace vhtest
