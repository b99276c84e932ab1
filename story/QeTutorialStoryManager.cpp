#include "story/QeTutorialStoryManager.h"

#include "core/QeLogger.h"

void QeTutorialStoryManager::StartStory(const AdTutorialStoryInfo& info, std::function<void()> endCallback,
                                        bool isEndDestroy, Variables variables)
{
    if (_playing)
    {
        // A story cut short by the next one still tells its caller it has ended.
        QeLogger::LogWarning("[QeTutorialStoryManager.StartStory] {0} starts while a story runs", info.code);
        EndStory();
    }
    QeLogger::Log("[QeTutorialStoryManager.StartStory] " + info.code);
    _played.push_back(Played{info.code, std::move(variables), isEndDestroy});
    _endCallback = std::move(endCallback);
    _playing = true;
    if (!_hold)
        EndStory();
}

void QeTutorialStoryManager::HoldStories(bool hold)
{
    _hold = hold;
    if (!hold)
        EndStory();
}

void QeTutorialStoryManager::EndStory()
{
    if (!_playing)
        return;
    _playing = false;
    std::function<void()> callback = std::move(_endCallback);
    _endCallback = nullptr;
    if (callback)
        callback();
}
