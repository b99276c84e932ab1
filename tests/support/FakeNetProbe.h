#pragma once

#include "core/INetProbe.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vhtest
{

// A scripted INetProbe, installed for its lifetime (and the previous one put back after).
// Pings: each address answers from its script in order: a time after a number of polls, or a
// failure; an address without a script (or with its script used up) never answers until
// cancelled, so a test can see a time-out. GETs answer from a table by exact address and are
// recorded; lookups answer from a table.
class FakeNetProbe final : public INetProbe
{
public:
    struct PingScript
    {
        int32_t timeMs = -1; // 0 or less: the ping fails
        int polls = 1;       // answered on this poll (1: the first)
    };

    FakeNetProbe() = default;

    void Script(const std::string& address, PingScript script) { _pings[address].push_back(script); }
    void Answer(const std::string& url, engine::Result<std::string> answer)
    {
        _gets.insert_or_assign(url, answer);
    }
    void Resolve(const std::string& host, std::vector<std::string> addresses)
    {
        _hosts[host] = std::move(addresses);
    }

    std::unique_ptr<INetPing> StartPing(const std::string& address) override;
    engine::Result<std::string> GetText(const std::string& url) override;
    std::vector<std::string> LookupHost(const std::string& host) override;

    std::vector<std::string> pinged;
    std::vector<std::string> fetched;
    int cancelled = 0;

private:
    std::map<std::string, std::deque<PingScript>> _pings;
    std::map<std::string, engine::Result<std::string>> _gets;
    std::map<std::string, std::vector<std::string>> _hosts;
};

// Installs a FakeNetProbe for the scope.
class ScopedFakeNetProbe
{
public:
    ScopedFakeNetProbe() : _probe(std::make_shared<FakeNetProbe>()) { NetProbes::Install(_probe); }
    ~ScopedFakeNetProbe() { NetProbes::Reset(); }
    FakeNetProbe& operator*() const { return *_probe; }
    FakeNetProbe* operator->() const { return _probe.get(); }

private:
    std::shared_ptr<FakeNetProbe> _probe;
};

} // namespace vhtest
