#pragma once

#include "story/AdTutorialStoryInfo.h"
#include "story/host/QeStoryManager.h"

#include <functional>

// Plays the tutorial's stories: the prologue's, the guided match's before it starts and after
// its win. The skip button is hidden and the text runs slower; at the end the lobby or the
// field's music plays again and the caller's callback runs. Main thread only.
// Fills the match's and the lobby's story seams (MatchGuideSeams::Stories, LobbyGuideSeams::Stories)
// with the story managers. Runs by itself as the program starts; the story engine's set-up calls it
// again, and a test calls it to put them back after a seam reset.
void InstallStoryGuideSeams();

class QeTutorialStoryManager final : public QeStoryManager<QeTutorialStoryManager>
{
public:
    static constexpr float SCRIPT_PLAY_SPEED = 0.8f;

    // Plays the tutorial story and calls `endCallback` at its end (or when it cannot start);
    // `isEndDestroy` takes the engine down then.
    void StartStory(const AdTutorialStoryInfo& info, std::function<void()> endCallback, bool isEndDestroy,
                    QeStoryVariables variables);
    using QeStoryManagerBase::StartStory;

    void StartSetting() override;
    void FinishStory() override;

protected:
    QeStoryManagerInterface* Self() override { return this; }

private:
    friend class QeSingleton<QeTutorialStoryManager>;
    QeTutorialStoryManager() = default;
};
