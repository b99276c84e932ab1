#include "data/tables/ScenarioDB.h"

#include "core/EventLogger.h"
#include "core/QeLogger.h"
#include "core/QeXml.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/TextAsset.h"
#include "engine/text/Format.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/RequestDelegate.h"
#include "net/api/ScenarioApi.h"
#include "resources/QeResourceManager.h"

#include <charconv>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace Varnholt::Model
{

namespace
{

constexpr std::string_view kTutorialEndId = "10101";
constexpr std::string_view kRequestFailedKey = "서버 요청이 실패했습니다.\\n네트워크 상태를 점검해주세요.";

std::string RemoveEscapedLineBreaks(std::string_view text)
{
    std::string cleaned;
    cleaned.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n')
        {
            ++i;
            continue;
        }
        cleaned += text[i];
    }
    return cleaned;
}

QeXmlNode FirstElement(const QeXml& xml, std::string_view name)
{
    std::optional<QeXmlNode> node = xml.GetRootChild("//" + std::string(name));
    if (!node || !node->HasElement())
        throw std::runtime_error("the scenario has no " + std::string(name) + " element");
    return *node;
}

std::string RequiredAttribute(const QeXmlNode& node, std::string_view element, std::string_view attribute)
{
    std::optional<std::string> text = node.AttributeText(attribute);
    if (!text)
        throw std::runtime_error("the scenario's " + std::string(element) + " has no " + std::string(attribute));
    return *text;
}

std::string OuterXml(const QeXmlNode& node)
{
    std::ostringstream out;
    node.p_xmlElement().print(out, "", pugi::format_raw);
    return out.str();
}

std::optional<int32_t> TaskNumber(std::string_view id)
{
    int32_t number = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
    if (error != std::errc() || end != id.data() + id.size())
        return std::nullopt;
    return number;
}

// Marks the summary of the task cleared; false when the list holds none.
bool MarkCleared(std::vector<TaskSummary>& summaries, int32_t taskNum, std::string_view id)
{
    for (TaskSummary& summary : summaries)
    {
        if (summary.taskNum != taskNum)
            continue;
        summary.cleared = true;
        if (id == kTutorialEndId)
            EventLogger::Instance().NewUserEvent(EventLogger::NewUserEventType::TutorialEnd);
        return true;
    }
    return false;
}

void ShowRequestFailed(const RequestDelegateError& error)
{
    ApiBox box;
    box.title = "[ERROR]" + std::string(engine::Enum<RequestDelegateError::Type>::Name(error.type));
    box.message = LocalizationDB::Dynamic(kRequestFailedKey);
    box.kind = ApiBoxKind::ERROR_OK;
    box.textOK = "확인";
    box.textCancel = "취소";
    IApiErrorPresenter::Current().ShowBox(std::move(box));
}

} // namespace

void ScenarioInfo::SetClear() const
{
    const std::optional<int32_t> taskNum = TaskNumber(id);
    if (!taskNum)
    {
        QeLogger::LogError("[ScenarioInfo.SetClear] the scenario id {0} is no task number", id);
        return;
    }
    QePlayerInfo& player = QePlayerInfo::Instance();
    if (player.p_tasksSummaries && MarkCleared(*player.p_tasksSummaries, *taskNum, id))
        return;

    const std::string scenarioId = id;
    (void)RequestDelegate::request<ScenarioApi::TaskResult>(
        ScenarioApi::GetTaskList(),
        [scenarioId, taskNum = *taskNum](const std::optional<RequestDelegateError>& error,
                                         std::shared_ptr<ScenarioApi::TaskResult> result)
        {
            if (error)
            {
                ShowRequestFailed(*error);
                return;
            }
            QePlayerInfo& info = QePlayerInfo::Instance();
            info.p_tasksSummaries = result ? std::move(result->tasks) : std::vector<TaskSummary>{};
            (void)MarkCleared(*info.p_tasksSummaries, taskNum, scenarioId);
        });
}

bool ScenarioInfo::IsClearedScenario() const
{
    const std::optional<int32_t> taskNum = TaskNumber(id);
    const std::optional<std::vector<TaskSummary>>& summaries = QePlayerInfo::Instance().p_tasksSummaries;
    std::string numbers;
    if (summaries)
    {
        for (const TaskSummary& summary : *summaries)
        {
            if (taskNum && summary.taskNum == *taskNum)
                return summary.cleared;
            numbers += (numbers.empty() ? "" : ", ") + std::to_string(summary.taskNum);
        }
    }
    QeLogger::Log("[ScenarioInfo.IsClearedScenario] {0} not in the task list: {1}", id, numbers);
    return false;
}

ScenarioDB ScenarioDB::LoadBuiltIn()
{
    ScenarioDB table;
    for (std::string_view file : kFiles)
        table._scenarioList.push_back(Load(file));
    return table;
}

ScenarioInfo ScenarioDB::Load(std::string_view filename)
{
    const std::string name(filename);
    auto asset = std::dynamic_pointer_cast<engine::TextAsset>(
        QeResourceManager::Instance().Load(name + ".xml", QeE_PRELOAD_TYPE::None, true));
    if (asset == nullptr)
    {
        QeLogger::LogError("[ScenarioDB.Load] {0} File is not Exist!!", name);
        throw std::runtime_error("the scenario file " + name + ".xml is missing");
    }
    return Parse(*asset);
}

ScenarioInfo ScenarioDB::Parse(const engine::TextAsset& asset)
{
    return Parse(asset.Text());
}

ScenarioInfo ScenarioDB::Parse(std::string_view text)
{
    QeXml xml;
    xml.LoadXml(RemoveEscapedLineBreaks(text));
    const QeXmlNode scene = FirstElement(xml, "scene");
    const QeXmlNode summary = FirstElement(xml, "summary");
    const QeXmlNode contents = FirstElement(xml, "contents");

    ScenarioInfo info;
    info.id = RequiredAttribute(scene, "scene", "id");
    const std::string name = RequiredAttribute(scene, "scene", "name");
    const std::string goal = RequiredAttribute(summary, "summary", "goal");
    const std::string desc = RequiredAttribute(summary, "summary", "desc");
    info.sceneName = LocalizationDB::Dynamic(name);
    info.goal = LocalizationDB::Dynamic(goal);
    info.desc = LocalizationDB::Dynamic(desc);
    info.data = OuterXml(contents);
    return info;
}

const ScenarioInfo* ScenarioDB::GetScenario(int32_t id) const
{
    return GetScenario(engine::Format("{0:00000}", id));
}

const ScenarioInfo* ScenarioDB::GetScenario(std::string_view id) const
{
    for (const ScenarioInfo& info : _scenarioList)
    {
        if (info.id == id)
            return &info;
    }
    return nullptr;
}

} // namespace Varnholt::Model
