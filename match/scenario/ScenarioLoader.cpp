/*
 * Keeps one list of scenario records shared by all callers; the AddScenario pair replaces its
 * content, while Append and SubScenario change it entry by entry.
 */
#include "match/scenario/ScenarioLoader.h"

#include "data/GameDB.h"

#include <algorithm>

ScenarioLoader& ScenarioLoader::Instance()
{
    static ScenarioLoader loader;
    return loader;
}

void ScenarioLoader::AddScenario(const ScenarioInfo& info)
{
    _scenarioData.clear();
    _scenarioData.push_back(info);
}

void ScenarioLoader::AddScenario(int32_t id)
{
    // Emptied before the table is looked at, so an unknown id or a table not loaded leaves no
    // scenario rather than the previous one.
    _scenarioData.clear();
    if (GameDB::scenario == nullptr)
        return;
    if (const ScenarioInfo* info = GameDB::scenario->GetScenario(id))
        _scenarioData.push_back(*info);
}

void ScenarioLoader::Append(const ScenarioInfo& info)
{
    _scenarioData.push_back(info);
}

void ScenarioLoader::SubScenario(const ScenarioInfo& info)
{
    const auto found = std::find_if(_scenarioData.begin(), _scenarioData.end(),
                                    [&info](const ScenarioInfo& entry) { return entry.id == info.id; });
    if (found != _scenarioData.end())
        _scenarioData.erase(found);
}
