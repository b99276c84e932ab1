/*
 * Adds the waiting to two of the header's request builders: the request is built, then passed on
 * with the callback and options that switch the loading overlay off.
 */
#include "net/api/ScenarioApi.h"

#include "engine/json/Record.h"
#include "net/api/ApiEndpointRequest.h"

#include <utility>

namespace
{

ApiRequestOptions Quiet()
{
    // Starts from the default options and changes one flag, so the other settings follow
    // ApiRequestOptions.
    ApiRequestOptions options;
    options.showLoading = false;
    return options;
}

} // namespace

void ScenarioApi::RequestGetTaskList(std::function<void(std::shared_ptr<TaskResult>)> resCallback)
{
    ApiEndpointRequest<TaskResult>(GetTaskList(), std::move(resCallback), Quiet());
}

void ScenarioApi::RequestGetTaskStatus(int32_t scenarioCode,
                                       std::function<void(std::shared_ptr<TaskInfoResult>)> resCallback)
{
    // The type argument has to match the result type of the endpoint behind GetTaskStatus, since
    // the bare request does not carry it.
    ApiEndpointRequest<TaskInfoResult>(GetTaskStatus(scenarioCode), std::move(resCallback), Quiet());
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(ScenarioApi::TaskResult)
VH_JSON_RECORD_INSTANTIATE(ScenarioApi::TaskInfoResult)
VH_JSON_RECORD_INSTANTIATE(ScenarioApi::StagePlayStatusResult)
VH_JSON_RECORD_INSTANTIATE(ScenarioApi::ScenarioClearResult)
VH_JSON_RECORD_INSTANTIATE(ScenarioApi::ServerTimeResult)
VH_JSON_RECORD_INSTANTIATE(ScenarioApi::ScenarioClearedTaskResult)
