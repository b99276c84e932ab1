/*
 * Pairs the HTTP method and path template of the scenario calls with the record type of their
 * answer, and builds requests from these constants. The inline functions return the bare request,
 * so their caller does the waiting and must ask for the result type the endpoint names. The two
 * functions that take a callback do the waiting themselves. A task number goes into the {0} of a
 * path as it is given; its range is not checked here.
 */
#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/TaskInfo.h"
#include "model/records/TaskSummary.h"
#include "net/api/ApiEndpoint.h"
#include "net/api/IngameRequestResult.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The scripted scenario matches: which scenarios the player has cleared, the reward and clear
// count of one, starting and clearing one. The class holds no state.
class ScenarioApi
{
public:
    struct TaskResult
    {
        std::vector<Varnholt::Model::TaskSummary> tasks;
        VH_JSON_FRIEND_RECORD(TaskResult, (tasks))
        VH_JSON_FRIEND_RECORD_EXTERN(TaskResult)
    };
    struct TaskInfoResult
    {
        // One whole record, while ScenarioClearedTaskResult uses the same field name for a list of
        // numbers; the two results are not interchangeable.
        Varnholt::Model::TaskInfo clearedTask;
        VH_JSON_FRIEND_RECORD(TaskInfoResult, (clearedTask))
        VH_JSON_FRIEND_RECORD_EXTERN(TaskInfoResult)
    };
    struct StagePlayStatusResult
    {
        // The same shape as TaskResult but a separate type, so a callback written for one does not
        // accept the other.
        std::vector<Varnholt::Model::TaskSummary> tasks;
        VH_JSON_FRIEND_RECORD(StagePlayStatusResult, (tasks))
        VH_JSON_FRIEND_RECORD_EXTERN(StagePlayStatusResult)
    };
    struct ScenarioClearResult
    {
        Varnholt::Model::TaskReward taskReward;
        // Stays false in a result that was built but not filled.
        bool serverCheck = false;
        VH_JSON_FRIEND_RECORD(ScenarioClearResult, (taskReward), (serverCheck))
        VH_JSON_FRIEND_RECORD_EXTERN(ScenarioClearResult)
    };
    struct ServerTimeResult
    {
        bool serverCheck = false;
        bool beforeServerCheck = false;
        std::string serverCheckMessage;
        VH_JSON_FRIEND_RECORD(ServerTimeResult, (serverCheck), (beforeServerCheck), (serverCheckMessage))
        VH_JSON_FRIEND_RECORD_EXTERN(ServerTimeResult)
    };
    struct ScenarioClearedTaskResult
    {
        std::vector<int32_t> clearedTask;
        VH_JSON_FRIEND_RECORD(ScenarioClearedTaskResult, (clearedTask))
        VH_JSON_FRIEND_RECORD_EXTERN(ScenarioClearedTaskResult)
    };

    static constexpr ApiEndpoint<TaskResult> kGetTaskList{ApiMethod::GET, "/scenario/clearedScenario"};
    // Task 7 asks for /scenario/7/rewardAndClearedCount.
    static constexpr ApiEndpoint<TaskInfoResult> kGetTaskStatus{ApiMethod::GET, "/scenario/{0}/rewardAndClearedCount"};
    // A start answers with a seat on the scenario's match server: its seat key ("t") stays masked.
    static constexpr ApiEndpoint<IngameRequestResult> kScenarioStart{ApiMethod::GET, "/scenario/{0}/start", 0, "t"};
    static constexpr ApiEndpoint<ScenarioClearResult> kScenarioClear{ApiMethod::GET, "/scenario/{0}/clear"};
    // There is no placeholder: a fixed word stands where the start and clear paths have their
    // number, so Send gets no arguments.
    static constexpr ApiEndpoint<ScenarioClearedTaskResult> kScenarioClearedTask{ApiMethod::GET,
                                                                                 "/scenario/clearedTask"};

    // The player's task summaries; callers wait for the TaskResult themselves.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> GetTaskList() { return kGetTaskList.Send(); }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> GetTaskStatus(int32_t taskNum)
    {
        return kGetTaskStatus.Send({taskNum});
    }
    // The answer is an IngameRequestResult, a type from outside this class, and the caller has to
    // wait for that type.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> ScenarioStart(int32_t taskNum)
    {
        return kScenarioStart.Send({taskNum});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> ScenarioClear(int32_t taskNum)
    {
        return kScenarioClear.Send({taskNum});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> ScenarioClearedTask()
    {
        return kScenarioClearedTask.Send();
    }

    // Both without the loading overlay: an error shows nothing and reaches no caller.
    static void RequestGetTaskList(std::function<void(std::shared_ptr<TaskResult>)> resCallback);
    // scenarioCode is handed to GetTaskStatus as its taskNum, so both names stand for the same
    // number.
    static void RequestGetTaskStatus(int32_t scenarioCode,
                                     std::function<void(std::shared_ptr<TaskInfoResult>)> resCallback);
};
