#pragma once

namespace Varnholt::Model
{
class ScenarioInfo;
}

// The player's progress through the shipped scenarios, kept in the account's task summaries
// (QePlayerInfo::p_tasksSummaries): a scenario's id, read as a number, is its task number. Main
// thread only.
class ScenarioProgress
{
public:
    // Marks the scenario cleared in the player's task summaries (the summary whose task number is
    // the id). Without a list or a matching summary, asks the server for the list first; its answer
    // replaces the player's summaries, and an error answer shows the request-failed popup (the
    // scene's PopUpControl; a message box where the scene has none).
    // Clearing the tutorial's end marker "10101" also reports the end of the tutorial.
    static void SetClear(const Varnholt::Model::ScenarioInfo& scenario);
    // The cleared flag of the matching task summary; false (the task numbers logged) when none.
    [[nodiscard]] static bool IsClearedScenario(const Varnholt::Model::ScenarioInfo& scenario);
};
