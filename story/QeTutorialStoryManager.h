#pragma once

#include "core/QeSingleton.h"
#include "story/AdTutorialStoryInfo.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Plays the tutorial's stories over the current screen. This form keeps what it was asked to play
// and ends each story at once, or, while stories are held, when EndStory is called. Main thread
// only.
class QeTutorialStoryManager : public QeSingleton<QeTutorialStoryManager>
{
public:
    // The script's variables of a story, name and value.
    using Variables = std::vector<std::pair<std::string, std::string>>;

    struct Played
    {
        std::string code;
        Variables variables;
        bool isEndDestroy = false;
    };

    // Plays the story and calls `endCallback` at its end; `isEndDestroy` drops the story's objects
    // then.
    void StartStory(const AdTutorialStoryInfo& info, std::function<void()> endCallback, bool isEndDestroy,
                    Variables variables);

    // While held, a story runs until EndStory; releasing the hold ends a running one.
    void HoldStories(bool hold);
    // Ends the running story: its end callback runs. Nothing when none runs.
    void EndStory();
    [[nodiscard]] bool IsPlaying() const { return _playing; }
    [[nodiscard]] const std::vector<Played>& p_played() const { return _played; }

private:
    friend class QeSingleton<QeTutorialStoryManager>;
    QeTutorialStoryManager() = default;

    std::vector<Played> _played;
    std::function<void()> _endCallback;
    bool _playing = false;
    bool _hold = false;
};
