#pragma once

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
// and at the end goes back to the lobby, which reopens the pass detail on the episode.
class QeIlvenneStoryManager final : public QeStoryManager<QeIlvenneStoryManager>
{
public:
    static constexpr double kStartDelaySeconds = 0.5;

    // Asks "HV_APS_1" with the episode's title; OK loads the story scene and starts 0.5 s after.
    void StartStory(std::shared_ptr<QeStoryInformationInterface> storyInfo, std::function<void()> endCallback,
                    bool isEndDestroy, QeStoryVariables variables) override;
    void ReturnPreviousTask() override;
    void FinishStory() override;

    IIlvenneStoryManager::IlvenneStoryScriptInfo GetIlvenneStoryScriptInfo() const;

    // The texts of the pass's stories: the episode's title, a chapter's title and its body.
    static std::string GetIlvenneStoryTitle(int32_t episode);
    static std::string GetIlvennePassScenarioTitle(int32_t episode, int32_t step);
    static std::string GetIlvennePassBody(int32_t episode, int32_t step);

    // The lobby's seam over this manager.
    static std::shared_ptr<IIlvenneStoryManager> MakeLobbySeam();

protected:
    QeStoryManagerInterface* Self() override { return this; }

private:
    friend class QeSingleton<QeIlvenneStoryManager>;
    QeIlvenneStoryManager() = default;
    void LoadSceneAndStart();

    bool _finished = false;
};
