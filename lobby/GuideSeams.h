#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

enum class QeE_StoryType : int32_t;

// Whether the lobby has finished opening: the lobby scene clears it when it wakes, the lobby
// screen's opening events set it, and the lobby's tutorials wait for it. The lobby's own, so that
// the tutorial reads it without the lobby needing the tutorial. Main thread only.
struct LobbyOpening
{
    static inline bool finished = false;

    // What is set this way is forgotten again by the tests' reset of the managers, with the
    // tutorial manager that reads it.
    static void Set(bool isFinished);
    static void ClearForTests() { finished = false; }
};

// The stories the lobby's screens start: the guided matches' stories from the game-ready screen,
// the pass chapters from the pass screens, the collection themes' stories, and the story host's
// current kind of story that the lobby's start reads and clears.
class ILobbyStories
{
public:
    virtual ~ILobbyStories() = default;
    // The guided match's story `code` ("Expert_1") plays, the story engine taken down at its end;
    // `onEnd` runs once when it ends or cannot start.
    virtual void PlayGuideStory(const std::string& code, std::function<void()> onEnd) = 0;
    // The pass chapter's story: asked first, then played in the story scene, back to the lobby at
    // its end (read as text when its script is missing).
    virtual void PlayPassStory(int32_t episode, int32_t step) = 0;
    // The story of the collection theme with that code, when its script exists.
    virtual void PlayThemeStory(int32_t collectionCode) = 0;
    [[nodiscard]] virtual QeE_StoryType CurrentStoryType() const = 0;
    virtual void SetCurrentStoryType(QeE_StoryType storyType) = 0;
};

// The story floor fills this as the program starts. Until then the default answers as if no story
// were built: a guided story ends at once, the others do not start, the story kind is NONE and
// setting it is ignored.
class LobbyGuideSeams
{
public:
    // Null puts the default back.
    static void InstallStories(std::shared_ptr<ILobbyStories> stories);
    static void Reset();

    static ILobbyStories& Stories();
};
