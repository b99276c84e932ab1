#pragma once

#include "scenario/JobQueue.h"
#include "scenario/ScenarioMethod.h"

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Scenario
{

// A job slot: the manager keeps a pool of them and reuses them. A running slot holds its line, the
// job's node, its parameter map, the objects its method stored and the method instance made for
// it; a free slot holds no line. Main thread only.
class JobContext
{
public:
    explicit JobContext(ScenarioManager& manager) : _manager(&manager) {}

    [[nodiscard]] bool Active() const { return _host != nullptr; }
    [[nodiscard]] const JobNode& GetJobNode() const { return _job; }
    [[nodiscard]] const std::shared_ptr<JobQueue>& Host() const { return _host; }
    [[nodiscard]] ScenarioMethod* Method() const { return _method.get(); }
    [[nodiscard]] ScenarioManager& Manager() const { return *_manager; }
    [[nodiscard]] const ParamMap& Params() const { return _dic; }

    // The parameter's text, or none when the job lacks it.
    [[nodiscard]] std::optional<std::string> GetValue(std::string_view key) const;
    // The parameter converted: absent reads as 0, 0.0, false or no text; integers and decimals as
    // the invariant decimal forms, truth values "true" or "false" in any letter case. Throws
    // ScenarioError for a text that does not convert, which fails the reading method.
    template <class T> [[nodiscard]] T GetValue(std::string_view key) const;
    [[nodiscard]] bool IsContainsValue(std::string_view key) const { return _dic.contains(key); }
    // Sets or adds a parameter, for values a method computes and reads again in the same job.
    void SetValue(std::string_view key, std::string value);

    void SetObject(std::string_view key, std::any value)
    {
        _objDic.insert_or_assign(std::string(key), std::move(value));
    }
    // The stored object if it is a T; null otherwise.
    template <class T> [[nodiscard]] T* GetObject(std::string_view key)
    {
        const auto found = _objDic.find(key);
        return found == _objDic.end() ? nullptr : std::any_cast<T>(&found->second);
    }

    // Takes the line's next node and starts it (see ScenarioManager). Throws ScenarioError at an
    // unknown method id, after counting the node as running for the line.
    void ReadJob(const std::shared_ptr<JobQueue>& line);
    // Advances the running job one frame; the slot is freed when the job has ended.
    void Proc();
    // Ends the running job by force: the method is released, the line told, the slot freed.
    void Release();

    // The node's attributes as a parameter map.
    static ParamMap ParseXmlToDictionary(const JobNode& node);

private:
    void Free();

    ScenarioManager* _manager;
    std::shared_ptr<JobQueue> _host;
    JobNode _job;
    ParamMap _dic;
    std::map<std::string, std::any, std::less<>> _objDic;
    std::unique_ptr<ScenarioMethod> _method;
};

template <> int32_t JobContext::GetValue<int32_t>(std::string_view key) const;
template <> float JobContext::GetValue<float>(std::string_view key) const;
template <> bool JobContext::GetValue<bool>(std::string_view key) const;
template <> std::string JobContext::GetValue<std::string>(std::string_view key) const;

} // namespace Scenario
