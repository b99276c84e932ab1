#pragma once

#include "story/host/QeStoryInfo.h"
#include "story/host/QeStoryManager.h"

#include <cstdint>

// The descriptor of a skin collection's theme story: "Collection_{0:0000}" of the code.
class QeCollectionStoryInfo final : public QeStoryInfo
{
public:
    explicit QeCollectionStoryInfo(int32_t collectionCode);
    int32_t collectionCode = 0;
};

// Plays a collection's theme story over the lobby: the caller has covered the screen; a story
// that cannot start uncovers it again, and the end plays the lobby music and covers the screen
// before the caller's callback uncovers it.
class QeCollectionStoryManager final : public QeStoryManager<QeCollectionStoryManager>
{
public:
    static constexpr float kFadeSeconds = 0.5f;

    void ReturnPreviousTask() override;
    void FinishStory() override;

    // The theme item's road: when the script exists, cover over 0.5 s, then start with the
    // callback that uncovers over 0.5 s. A missing script does nothing but its trace.
    static void PlayThemeStory(int32_t collectionCode);

protected:
    QeStoryManagerInterface* Self() override { return this; }

private:
    friend class QeSingleton<QeCollectionStoryManager>;
    QeCollectionStoryManager() = default;
};
