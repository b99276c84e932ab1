#include "scenario/JobContext.h"

#include "core/QeLogger.h"
#include "scenario/ScenarioManager.h"

#include <algorithm>
#include <cctype>

namespace Scenario
{

namespace
{

[[noreturn]] void FailConversion(std::string_view type, std::string_view key, std::string_view text)
{
    throw ScenarioError("the parameter " + std::string(key) + "=\"" + std::string(text) + "\" is no " +
                        std::string(type));
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

} // namespace

std::optional<std::string> JobContext::GetValue(std::string_view key) const
{
    const auto found = _dic.find(key);
    if (found == _dic.end())
        return std::nullopt;
    return found->second;
}

template <> int32_t JobContext::GetValue<int32_t>(std::string_view key) const
{
    const std::optional<std::string> text = GetValue(key);
    if (!text)
        return 0;
    const std::optional<int32_t> value = qe_xml_detail::ParseInteger<int32_t>(*text);
    if (!value)
        FailConversion("integer", key, *text);
    return *value;
}

template <> float JobContext::GetValue<float>(std::string_view key) const
{
    const std::optional<std::string> text = GetValue(key);
    if (!text)
        return 0.0f;
    const std::optional<float> value = qe_xml_detail::ParseFloat(*text);
    if (!value)
        FailConversion("decimal number", key, *text);
    return *value;
}

template <> bool JobContext::GetValue<bool>(std::string_view key) const
{
    const std::optional<std::string> text = GetValue(key);
    if (!text)
        return false;
    // Only the two words count: "1" or "yes" fail the method instead of reading as false.
    const std::string lower = Lower(*text);
    if (lower == "true")
        return true;
    if (lower == "false")
        return false;
    FailConversion("truth value", key, *text);
}

template <> std::string JobContext::GetValue<std::string>(std::string_view key) const
{
    return GetValue(key).value_or(std::string());
}

void JobContext::SetValue(std::string_view key, std::string value)
{
    _dic.insert_or_assign(std::string(key), std::move(value));
}

ParamMap JobContext::ParseXmlToDictionary(const JobNode& node)
{
    ParamMap dic;
    for (pugi::xml_attribute attribute : node.Node().attributes())
        dic.insert_or_assign(attribute.name(), attribute.value());
    return dic;
}

void JobContext::ReadJob(const std::shared_ptr<JobQueue>& line)
{
    _objDic.clear();
    _dic.clear();
    _method.reset();
    _host = line;
    _job = line->Dequeue();
    QeLogger::Debug(QeLogMessage("[JobContext.ReadJob] " + _job.Markup()));

    const std::string name = _job.Name();
    // An unknown id is the author's slip in one job: it is logged once and that job alone ends, so
    // its line goes on with its next job and the frame's pass over the other lines is not cut.
    try
    {
        _method = _manager->CreateMethod(name);
    }
    catch (const std::exception& error)
    {
        QeLogger::LogError("[JobContext.ReadJob] {0}", error.what());
        _host->Report();
        Free();
        return;
    }
    if (_method == nullptr || name.empty())
    {
        QeLogger::LogError("Not registered type of scenario method: {0}", name);
        _method.reset();
        _host->Report();
        Free();
        return;
    }
    _dic = ParseXmlToDictionary(_job);
    try
    {
        _method->Parse(_dic);
        _method->Start(*this);
    }
    catch (const std::exception& error)
    {
        // The job keeps running: its Update decides when it ends.
        QeLogger::LogError("[JobContext.ReadJob] {0}: {1}", name, error.what());
    }
}

void JobContext::Proc()
{
    if (!Active())
        return;
    bool ended = true;
    if (_method != nullptr)
    {
        try
        {
            ended = _method->Update(*this);
        }
        catch (const std::exception&)
        {
            // A failing Update ends its job without a log line, as the scenario authors expect.
            ended = true;
        }
    }
    if (!ended)
        return;
    _host->Report();
    Free();
}

void JobContext::Release()
{
    if (!Active())
        return;
    // Keep the line alive across the method's release, which may clear the manager's lines.
    const std::shared_ptr<JobQueue> host = _host;
    if (_method != nullptr)
        _method->Release();
    host->Report();
    Free();
}

void JobContext::Free()
{
    _host.reset();
}

} // namespace Scenario
