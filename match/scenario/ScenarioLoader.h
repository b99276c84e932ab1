#pragma once

#include "data/tables/ScenarioDB.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The scenarios the next scene's scenario manager runs, one line each, in the order they were
// added. Filled by a running scenario's `sceneLoad`; emptied by the match connection when a room
// is not entered, by the result screen on the way to the lobby and by a destroyed manager; read by
// the result screen for the goal and the clear report. Outlives scenes. Main thread only.
class ScenarioLoader
{
public:
    using ScenarioInfo = Varnholt::Model::ScenarioInfo;

    static ScenarioLoader& Instance();

    // Empties the list, then adds the scenario: the list holds exactly that one.
    void AddScenario(const ScenarioInfo& info);
    // The same with the scenario the table finds for the number (five digits, "00007" for 7); the
    // list stays empty when the table has none.
    void AddScenario(int32_t id);
    // Appends without emptying, so that several scenarios run side by side in the next scene.
    void Append(const ScenarioInfo& info);
    // Removes the entry with that identifier; nothing happens when there is none.
    void SubScenario(const ScenarioInfo& info);
    void ClearList() { _scenarioData.clear(); }
    [[nodiscard]] std::vector<ScenarioInfo> GetScenarioData() const { return _scenarioData; }
    [[nodiscard]] size_t GetScenarioCount() const { return _scenarioData.size(); }

    // Static shorthands for the callers outside the interpreter.
    static void Clear() { Instance().ClearList(); }
    [[nodiscard]] static bool IsEmpty() { return Instance()._scenarioData.empty(); }

private:
    std::vector<ScenarioInfo> _scenarioData;
};
