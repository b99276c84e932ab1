#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class TextAsset;
}

namespace Varnholt::Model
{

// One scripted scenario shipped with the client: its id as written in its file (compared as text),
// its scene name, goal and description in the text language of the moment it was loaded, and its
// body, the whole first `contents` element as XML text, which the scenario interpreter runs. The
// player's progress through it is the account state's (ScenarioProgress, model/state/).
class ScenarioInfo
{
public:
    std::string id;
    std::string sceneName;
    std::string goal;
    std::string desc;
    std::string data;
};

// The scenario table: the four built-in scenario files, in their fixed order. Built once per table
// load by the loader's scenario job; read-only afterwards. Main thread only.
class ScenarioDB
{
public:
    static constexpr std::array<std::string_view, 4> kFiles = {"Intro", "Intro_Skip", "Tutorial_1", "Education"};

    // A table without scenarios (what GameDB answers before the scenario job has run).
    ScenarioDB() = default;
    // Loads the four files. Throws (std::runtime_error, QeXmlError) when one is missing or unusable.
    static ScenarioDB LoadBuiltIn();

    // Loads filename + ".xml" through the resource manager and parses it; throws when the text
    // asset is not there ("[ScenarioDB.Load] {0} File is not Exist!!" logged) or is unusable.
    static ScenarioInfo Load(std::string_view filename);
    // Parses a scenario file: every backslash-n pair removed first, then the first `scene` (id,
    // name), `summary` (goal, desc) and `contents` read wherever they stand. Throws QeXmlError for
    // text that is not well-formed and std::runtime_error for a missing element or attribute.
    static ScenarioInfo Parse(std::string_view text);
    static ScenarioInfo Parse(const engine::TextAsset& asset);

    // The entry whose id is the number written with at least five digits ("00101" for 101); null
    // when there is none.
    const ScenarioInfo* GetScenario(int32_t id) const;
    // The first entry whose id is the text exactly; null when there is none.
    const ScenarioInfo* GetScenario(std::string_view id) const;

    const std::vector<ScenarioInfo>& Scenarios() const { return _scenarioList; }

private:
    std::vector<ScenarioInfo> _scenarioList;
};

} // namespace Varnholt::Model
