#pragma once

#include "lobby/pass/IlvennePassStoryTexts.h"
#include "lobby/shell/LobbyStartSeams.h"
#include "story/host/QeStoryInfo.h"
#include "story/host/QeStoryManager.h"

#include <cstdint>

// The descriptor of a pass episode's story: "E{0:00}S{1:00}.quil" of episode and step, titled
// "Ipass/Title/{0}/{1}" and told by "Ipass/Desc/{0}/{1}".
class QeIlvenneStoryInfo final : public QeStoryInfo
{
public:
    QeIlvenneStoryInfo(int32_t episode, int32_t step);
    std::string GetStoryTitle() const override;
    std::string GetBodyText() const override;

    int32_t episode = 0;
    int32_t step = 0;
};

// Plays the pass episodes' stories in the story scene: it asks first, loads the scene, plays,
// and at the end goes back to the lobby, which reopens the pass detail on the episode. A chapter
// whose script was not downloaded is read as text in the pass story popup instead.
class QeIlvenneStoryManager final : public QeStoryManager<QeIlvenneStoryManager>
{
public:
    static constexpr double SCENE_CHANGE_INTERVAL_TIME = 0.5;
    static constexpr double kStartDelaySeconds = SCENE_CHANGE_INTERVAL_TIME;

    using IlvenneStory = IlvennePassStoryTexts::Chapter;

    // The base's reset, and the return to the lobby not yet started.
    void Init() override;
    // Binds the story; with its script among the assets asks "HV_APS_1" with the chapter's title,
    // and OK loads the story scene and starts the story 0.5 s after the load; without it opens the
    // pass story popup. The story always starts with no end callback, end-destroy on and no
    // variables, whatever the caller passed: the lobby's reload is the story's only ending.
    void StartStory(std::shared_ptr<QeStoryInformationInterface> storyInfo, std::function<void()> endCallback,
                    bool isEndDestroy, QeStoryVariables variables) override;
    void ReturnPreviousTask() override;
    // Loads the lobby once per story; later calls for the same story do nothing.
    void FinishStory() override;
    [[nodiscard]] bool p_isReturnBack() const { return _isReturnBack; }

    IIlvenneStoryManager::IlvenneStoryScriptInfo GetIlvenneStoryScriptInfo() const;

    // The texts of the pass's stories (IlvennePassStoryTexts): the episode's title, a chapter's
    // title and its body.
    static std::string GetIlvenneStoryTitle(int32_t episode);
    static std::string GetIlvennePassScenarioTitle(int32_t episode, int32_t step);
    static std::string GetIlvennePassBody(int32_t episode, int32_t step);
    static IlvenneStory GetIlvenneStory(int32_t episode, int32_t step);

    // The lobby's seam over this manager.
    static std::shared_ptr<IIlvenneStoryManager> MakeLobbySeam();

protected:
    QeStoryManagerInterface* Self() override { return this; }

private:
    friend class QeSingleton<QeIlvenneStoryManager>;
    QeIlvenneStoryManager() = default;
    void LoadSceneAndStart();

    bool _isReturnBack = false;
};
