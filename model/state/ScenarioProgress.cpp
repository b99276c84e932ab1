/*
 * Finds the task summary whose number equals a scenario's id and sets or reads its cleared flag.
 * Setting tries the player's cached summaries first; without a list or a match it requests the
 * list, replaces the cached one with the answer and marks again. Both operations share the
 * summaries in QePlayerInfo, so a clear marked here is what a later query returns.
 */
#include "model/state/ScenarioProgress.h"

#include "core/EventLogger.h"
#include "core/QeLogger.h"
#include "data/tables/ScenarioDB.h"
#include "data/text/LocalizationDB.h"
#include "model/records/TaskSummary.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/RequestDelegate.h"
#include "net/api/ScenarioApi.h"
#include "ui/popup/PopUpControl.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

using Varnholt::Model::ScenarioInfo;
using Varnholt::Model::TaskSummary;

namespace
{

constexpr std::string_view kTutorialEndId = "10101";
constexpr std::string_view kRequestFailedKey = "서버 요청이 실패했습니다.\\n네트워크 상태를 점검해주세요.";

// Accepts an id only when the whole of it is a decimal int32: "10101" gives 10101, while an empty
// id, "101a", "+5" and a number too large for int32 give no value.
std::optional<int32_t> TaskNumber(std::string_view id)
{
    int32_t number = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
    // from_chars stops at the first character that is no digit and reports success for what came
    // before, so the end check is what rejects trailing text.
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
        // Tested only after a summary matched, so the event is not reported for a task missing
        // from the list. On the request path it therefore waits for the server's answer.
        if (id == kTutorialEndId)
            EventLogger::Instance().NewUserEvent(EventLogger::NewUserEventType::TutorialEnd);
        return true;
    }
    return false;
}

// The older popup of the scene, one button, error title. A scene without that popup (the lobby)
// shows the same texts in a message box, so the failure still reaches the player.
void ShowRequestFailed(const RequestDelegateError& error)
{
    const std::string title =
        "[ERROR]" + std::string(engine::Enum<RequestDelegateError::Type>::Name(error.type));
    const std::string message = LocalizationDB::Dynamic(kRequestFailedKey);
    if (PopUpControl* popup = PopUpControl::inst())
    {
        popup->CustomSimplePopup(ButtonCountType::ONE, PopupTitleType::ERROR, title, message, "확인", "취소",
                                 nullptr, nullptr);
        return;
    }
    QeLogger::LogWarning("[ScenarioInfo.SetClear] no popup in this scene; the failure goes to a message box");
    ApiBox box;
    box.title = title;
    box.message = message;
    box.kind = ApiBoxKind::ERROR_OK;
    box.textOK = LocalizationDB::Dynamic("확인");
    box.textCancel = LocalizationDB::Dynamic("취소");
    IApiErrorPresenter::Current().ShowBox(std::move(box));
}

} // namespace

void ScenarioProgress::SetClear(const ScenarioInfo& scenario)
{
    const std::string& id = scenario.id;
    const std::optional<int32_t> taskNum = TaskNumber(id);
    if (!taskNum)
    {
        QeLogger::LogError("[ScenarioInfo.SetClear] the scenario id {0} is no task number", id);
        return;
    }
    QePlayerInfo& player = QePlayerInfo::Instance();
    if (player.p_tasksSummaries && MarkCleared(*player.p_tasksSummaries, *taskNum, id))
        return;

    // The callback owns copies of the id and the number, because the caller's scenario may be gone
    // by the time the answer arrives.
    const std::string scenarioId = id;
    (void)RequestDelegate::request<ScenarioApi::TaskResult>(
        ScenarioApi::GetTaskList(),
        [scenarioId, taskNum = *taskNum](const std::optional<RequestDelegateError>& error,
                                         std::shared_ptr<ScenarioApi::TaskResult> result)
        {
            // An error returns before the assignment below, so the cached summaries stay as they
            // were and the task stays unmarked.
            if (error)
            {
                ShowRequestFailed(*error);
                return;
            }
            QePlayerInfo& info = QePlayerInfo::Instance();
            // A null result is stored as an empty list, not as no list, so the dereference that
            // follows is valid. If the new list lacks the task too, the second marking finds
            // nothing and no further request is sent.
            info.p_tasksSummaries = result ? std::move(result->tasks) : std::vector<TaskSummary>{};
            (void)MarkCleared(*info.p_tasksSummaries, taskNum, scenarioId);
        });
}

bool ScenarioProgress::IsClearedScenario(const ScenarioInfo& scenario)
{
    const std::string& id = scenario.id;
    const std::optional<int32_t> taskNum = TaskNumber(id);
    const std::optional<std::vector<TaskSummary>>& summaries = QePlayerInfo::Instance().p_tasksSummaries;
    std::string numbers;
    if (summaries)
    {
        for (const TaskSummary& summary : *summaries)
        {
            // An id that is no number matches no summary, so it falls through to the log line and
            // the answer false.
            if (taskNum && summary.taskNum == *taskNum)
                return summary.cleared;
            numbers += (numbers.empty() ? "" : ", ") + std::to_string(summary.taskNum);
        }
    }
    QeLogger::Log("[ScenarioInfo.IsClearedScenario] {0} not in the task list: {1}", id, numbers);
    return false;
}
