/*
 * Builds the latency report and runs the running-match check, whose callback learns only that an
 * answer came.
 */
#include "net/api/LobbyApi.h"

#include "engine/json/Record.h"
#include "net/api/ApiEndpointRequest.h"
#include "net/http/HttpRequestData.h"

std::shared_ptr<Morwick::Http::HttpRequest> LobbyApi::latencyLog(const Varnholt::Model::LatencyHttpModel& log)
{
    // The braces are empty because this path has no placeholder; the log itself is the body.
    return kLatencyLog.Send({}, engine::json::Write(log));
}

void LobbyApi::RequestCheckRunningBattle(std::function<void()> resCallBack)
{
    ApiEndpointRequest<Value>(checkRunningBattle(),
                              [resCallBack = std::move(resCallBack)](std::shared_ptr<Value>)
                              {
                                  // Calling an empty std::function would throw
                                  // std::bad_function_call, so a missing callback is skipped.
                                  if (resCallBack)
                                      resCallBack();
                              });
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(LobbyApi::LobbyInitResult)
VH_JSON_RECORD_INSTANTIATE(LobbyApi::LobbyTutorialClearResult)
