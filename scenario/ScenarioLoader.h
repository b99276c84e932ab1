#pragma once

#include <string>
#include <vector>

// One loaded scenario as the result screen and the endings read it. This form knows only the
// scenario's name; the goal text comes with the interpreter.
struct ScenarioInfo
{
    std::string name;
    std::string goal;
};

// The scenarios the next match's script interpreter runs, by name, in the order they were added.
// This form keeps the list; the interpreter that reads them comes with the scenario matches. Main
// thread only.
class ScenarioLoader
{
public:
    // A copy of the loaded scenarios' records, in the order they were added.
    [[nodiscard]] static std::vector<ScenarioInfo> GetScenarioData()
    {
        std::vector<ScenarioInfo> data;
        data.reserve(List().size());
        for (const std::string& name : List())
            data.push_back(ScenarioInfo{name, {}});
        return data;
    }
    static void Add(std::string scenario) { List().push_back(std::move(scenario)); }
    // Empties the list, so that a room that was not entered leaves nothing to the next match.
    static void Clear() { List().clear(); }
    [[nodiscard]] static const std::vector<std::string>& Scenarios() { return List(); }

private:
    static std::vector<std::string>& List()
    {
        static std::vector<std::string> list;
        return list;
    }
};
