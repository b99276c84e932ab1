#pragma once

#include "story/AdTutorialStoryInfo.h"
#include "story/host/QeStoryManager.h"

#include <functional>

// Plays the tutorial's stories: the prologue's, the guided match's before it starts and after
// its win. The skip button is hidden and the text runs slower; at the end the lobby or the
// field's music plays again and the caller's callback runs. Main thread only.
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
