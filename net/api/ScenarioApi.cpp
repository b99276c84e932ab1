#include "net/api/ScenarioApi.h"

#include "engine/json/Record.h"

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(ScenarioApi::TaskResult)
VH_JSON_RECORD_INSTANTIATE(ScenarioApi::TaskInfoResult)
VH_JSON_RECORD_INSTANTIATE(ScenarioApi::StagePlayStatusResult)
VH_JSON_RECORD_INSTANTIATE(ScenarioApi::ScenarioClearResult)
VH_JSON_RECORD_INSTANTIATE(ScenarioApi::ServerTimeResult)
VH_JSON_RECORD_INSTANTIATE(ScenarioApi::ScenarioClearedTaskResult)
