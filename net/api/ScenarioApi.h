#pragma once

#include "model/records/TaskSummary.h"
#include "net/api/ApiEndpoint.h"

#include <memory>
#include <vector>

// The scripted scenario matches: which scenarios the player has cleared. The class holds no state.
class ScenarioApi
{
public:
    struct TaskResult
    {
        std::vector<Varnholt::Model::TaskSummary> tasks;
        VH_JSON_FRIEND_RECORD(TaskResult, (tasks))
    };

    static constexpr ApiEndpoint<TaskResult> kGetTaskList{ApiMethod::GET, "/scenario/clearedScenario"};

    // The player's task summaries; callers wait for the TaskResult themselves.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> GetTaskList() { return kGetTaskList.Send(); }
};
