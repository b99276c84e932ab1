#pragma once

#include <string>
#include <vector>

// The scenarios the next match's script interpreter runs, by name, in the order they were added.
// This form keeps the list; the interpreter that reads them comes with the scenario matches. Main
// thread only.
class ScenarioLoader
{
public:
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
