/*
 * Keeps one slot each for the match, the Observer scene and the tutorial, and hands the back key
 * whatever answers are installed there. The slots live in a single process-wide record that
 * installing, resetting and asking go through. An empty slot is filled with a do-nothing default
 * on the first question, so callers get a reference and need no null check.
 */
#include "input/BackKeyHandlers.h"

namespace
{

class NoMatch final : public IBackKeyMatch
{
public:
    bool IsTeamMatch() const override { return false; }
    bool IsMidSequence() const override { return false; }
    bool CloseTopLayer() override { return false; }
    void CloseMainCollider() override {}
    bool IsMainPanelOpen() const override { return false; }
    bool AskToGiveUp() override { return false; }
    void AnswerEnding() override {}
    void AnswerResult() override {}
    std::optional<BackKeySkip> ScenarioSkip() const override { return std::nullopt; }
};

class NoObserver final : public IBackKeyObserver
{
public:
    bool AnswerEnded() override { return false; }
    void StopWatching() override {}
    void LeaveRoom() override {}
};

class NoTutorial final : public IBackKeyTutorial
{
public:
    bool IsBackKeyLocked() const override { return false; }
};

struct Installed
{
    std::shared_ptr<IBackKeyMatch> match;
    std::shared_ptr<IBackKeyObserver> observer;
    std::shared_ptr<IBackKeyTutorial> tutorial;
};

Installed& Current()
{
    // Made on the first call, so an install during another source file's static initialisation
    // still finds it constructed.
    static Installed installed;
    return installed;
}

} // namespace

void BackKeyHandlers::InstallMatch(std::shared_ptr<IBackKeyMatch> match)
{
    Current().match = std::move(match);
}

void BackKeyHandlers::InstallObserver(std::shared_ptr<IBackKeyObserver> observer)
{
    Current().observer = std::move(observer);
}

void BackKeyHandlers::InstallTutorial(std::shared_ptr<IBackKeyTutorial> tutorial)
{
    Current().tutorial = std::move(tutorial);
}

void BackKeyHandlers::Reset()
{
    Current() = Installed{};
}

IBackKeyMatch& BackKeyHandlers::Match()
{
    // Empty when nothing was installed, null was installed or Reset ran. The reference is borrowed
    // from the slot, so it must not be held across an install.
    if (!Current().match)
        Current().match = std::make_shared<NoMatch>();
    return *Current().match;
}

IBackKeyObserver& BackKeyHandlers::Observer()
{
    if (!Current().observer)
        Current().observer = std::make_shared<NoObserver>();
    return *Current().observer;
}

const IBackKeyTutorial& BackKeyHandlers::Tutorial()
{
    if (!Current().tutorial)
        Current().tutorial = std::make_shared<NoTutorial>();
    return *Current().tutorial;
}
