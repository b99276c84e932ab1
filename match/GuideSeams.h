#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The guided match the server runs: the number its match start and its resumption report.
VH_ENUM(QeE_TUTORIAL_CODE, int32_t, None = 0, Basic = 101, AT_First = 201, AT_Second = 202, Combat = 301)

// What the match knows of the guide that plays it. The guide (the tutorial, the prologue, the
// game-ready screen that starts them) sets these and the match reads them; they are the match's
// own, so that neither needs the other to exist. Main thread only.
struct GuidedMatch
{
    // A local scripted guided match (the prologue) runs: there is no match socket. Set by what
    // starts the prologue; a room entry, an observed match and the lobby clear it. It outlives
    // every manager.
    static inline bool isScripted = false;
    // The guided match, its cleared flag and its saved step as the server keeps them (a match
    // start records the first two, a resumed match all three; the way back to the lobby forgets
    // the match).
    static inline QeE_TUTORIAL_CODE code = QeE_TUTORIAL_CODE::None;
    static inline bool cleared = false;
    static inline int32_t step = 0;

    // The record as the server reports it. What is recorded this way is forgotten again by the
    // tests' reset of the managers, with the tutorial manager that reads it.
    static void Record(QeE_TUTORIAL_CODE code, bool cleared);
    static void Record(QeE_TUTORIAL_CODE code, bool cleared, int32_t step);
    // No guided match recorded: code None, not cleared, step 0 (the scripted flag stays).
    static void ClearRecord();
};

// The guide's current step, as the match's keys and give-up ask about it.
class IMatchGuide
{
public:
    virtual ~IMatchGuide() = default;
    // A guided step is current: the guide holds the match's keys.
    [[nodiscard]] virtual bool IsStepCurrent() const = 0;
    // The current step's overlay hides (the player gives the guided match up); nothing when no
    // step is current or it has no overlay.
    virtual void HideStepOverlay() = 0;
};

// The scenario that runs the match scene, as the match's keys and endings ask about it.
class IMatchScenario
{
public:
    virtual ~IMatchScenario() = default;
    // A scenario runs and is not released.
    [[nodiscard]] virtual bool IsPlaying() const = 0;
    // The running scenario stops for good (the match ends or is given up).
    virtual void Release() = 0;
};

// The guided match's stories, as the win plays them.
class IMatchStories
{
public:
    using Variables = std::vector<std::pair<std::string, std::string>>;

    virtual ~IMatchStories() = default;
    // The guided match's story `code` ("Expert_2") plays with the variables, the story engine
    // taken down at its end; `onEnd` runs once when it ends or cannot start.
    virtual void PlayGuideStory(const std::string& code, Variables variables, std::function<void()> onEnd) = 0;
};

// The guide, the scenario and the stories fill these: the tutorial manager and a scenario manager
// when they are made (and put the default back when gone), the story floor as the program starts.
// Until then the defaults answer as if none of them were built: no step current, no overlay, no
// scenario, and a story that ends at once.
class MatchGuideSeams
{
public:
    // Null puts the default back.
    static void InstallGuide(std::shared_ptr<IMatchGuide> guide);
    static void InstallScenario(std::shared_ptr<IMatchScenario> scenario);
    static void InstallStories(std::shared_ptr<IMatchStories> stories);
    // Every default back.
    static void Reset();

    static IMatchGuide& Guide();
    static IMatchScenario& Scenario();
    static IMatchStories& Stories();
};
