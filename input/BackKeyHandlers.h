#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

// What the back key (BackKeyControl) asks of the floors above input: the match's panels, the
// Observer scene's end panels and way out, and the tutorial's lock. Each floor installs its answers
// when its component kinds are registered (at boot, and in a test that registers them); until
// then a default answers as if the floor were absent: no panel is open, nothing closes, nothing
// waits, the key is not locked. The back key keeps the order in which it asks. Main thread only.

// A skippable stretch of a scenario: its own question and what skips it (the stretch it was asked
// of, or nothing once that is gone).
struct BackKeySkip
{
    std::string question;
    std::function<void()> skip;
};

// The match's panels and its state.
class IBackKeyMatch
{
public:
    virtual ~IBackKeyMatch() = default;
    // A team match is running: the key neither closes layers nor asks to give up.
    [[nodiscard]] virtual bool IsTeamMatch() const = 0;
    // The screen is not the player's yet: the intro plays, a search runs, the socket reconnects.
    [[nodiscard]] virtual bool IsMidSequence() const = 0;
    // Closes the top closable match layer (a target list, the map, a cast, the emoji picker, a
    // crafting description, the item popup, the character panel); true when one was closed.
    [[nodiscard]] virtual bool CloseTopLayer() = 0;
    // The collider behind the panels closes.
    virtual void CloseMainCollider() = 0;
    // The main match panel is made and open.
    [[nodiscard]] virtual bool IsMainPanelOpen() const = 0;
    // The main match panel asks whether to give up; false when there is no main panel.
    [[nodiscard]] virtual bool AskToGiveUp() = 0;
    // After the match: the share panel closes, else the end banner's button and then the result
    // take the key.
    virtual void AnswerEnding() = 0;
    // An open result takes the key (no match mode is set any more).
    virtual void AnswerResult() = 0;
    // The skip of the scenario's current stretch; none when it cannot be skipped.
    [[nodiscard]] virtual std::optional<BackKeySkip> ScenarioSkip() const = 0;
};

// The Observer scene.
class IBackKeyObserver
{
public:
    virtual ~IBackKeyObserver() = default;
    // Once the watched match has ended: the end banner's button, else the result's way out; true
    // when one of them took the key.
    [[nodiscard]] virtual bool AnswerEnded() = 0;
    // Ends the watching: the match socket's exit for a watcher, then the room is left.
    virtual void StopWatching() = 0;
    // Leaves the watched room.
    virtual void LeaveRoom() = 0;
};

// The tutorial.
class IBackKeyTutorial
{
public:
    virtual ~IBackKeyTutorial() = default;
    // A guided step holds the back key.
    [[nodiscard]] virtual bool IsBackKeyLocked() const = 0;
};

class BackKeyHandlers
{
public:
    // Null puts the default back.
    static void InstallMatch(std::shared_ptr<IBackKeyMatch> match);
    static void InstallObserver(std::shared_ptr<IBackKeyObserver> observer);
    static void InstallTutorial(std::shared_ptr<IBackKeyTutorial> tutorial);
    // Every default back.
    static void Reset();

    static IBackKeyMatch& Match();
    static IBackKeyObserver& Observer();
    static const IBackKeyTutorial& Tutorial();
};
