// The pass stories' host: script names of episode and step, the lobby's view of the bound story,
// and the return to the lobby that a story's end starts once.

#include "StoryFixture.h"
#include "engine/runtime/SceneManager.h"
#include "story/AdTutorialStoryInfo.h"

#include <gtest/gtest.h>

namespace
{

// Tests for the way back to the lobby begin in a loaded pass scene with all load counters at zero.
// The frames matter: a load is asked for first and takes effect while frames run.
class PassStoryHost : public StoryFixture
{
protected:
    void SetUp() override
    {
        StoryFixture::SetUp();
        // Scenes that count their loads, the lobby's among them.
        for (int index = 0; index <= 6; ++index)
            (void)engine::SceneManager::RegisterScene(index, "Scene" + std::to_string(index),
                                                      [this, index] { ++loads[index]; });
        engine::SceneManager::LoadScene(static_cast<int>(QeE_GAMESCENE_TYPE::IlvenneStory));
        RunFrames(2);
        QeGameManager::Instance().p_currnetGameScene(QeE_GAMESCENE_TYPE::IlvenneStory);
        // Cleared last, because the load above has already counted one for the pass scene.
        loads.fill(0);
    }
    static QeIlvenneStoryManager& Manager() { return QeIlvenneStoryManager::Instance(); }
    // Indexed by scene number, which is the enum value cast to int. The length must cover the
    // registered indices 0 to 6.
    std::array<int, 7> loads{};
};

TEST(PassStoryInfo, ScriptNamesCarryEpisodeAndStepInAtLeastTwoDigits)
{
    struct Case
    {
        int32_t episode;
        int32_t step;
        const char* script;
    };
    // Two digits are a minimum width, not a cut: 5 becomes 05, while 123 keeps its three digits.
    for (const Case c : {Case{3, 12, "E03S12.quil"}, Case{1, 5, "E01S05.quil"}, Case{123, 4, "E123S04.quil"}})
    {
        const QeIlvenneStoryInfo info(c.episode, c.step);
        EXPECT_EQ(info.GetScriptName(), c.script);
        EXPECT_EQ(info.GetStoryType(), QeE_StoryType::ILVENNE_STORY);
    }
}

TEST_F(PassStoryHost, TheLobbySeesNoPassStoryWhileAnotherKindIsBound)
{
    AddTexts({{"Ipass/Title/1/10", "The hound"}, {"Ipass/Desc/1/10", "Arden: Quiet."}});
    EXPECT_TRUE(Manager().GetIlvenneStoryScriptInfo().scriptName.empty());
    // A tutorial info is bound now, but it carries no episode or step, so the lobby's view stays
    // at an empty name and zeros.
    Manager().StartStory(std::make_shared<AdTutorialStoryInfo>("Tutorial_1"), nullptr, true, {});
    const auto other = Manager().GetIlvenneStoryScriptInfo();
    EXPECT_EQ(other.scriptName, "");
    EXPECT_EQ(other.episode, 0);
    EXPECT_EQ(other.step, 0);
    // The seam is made while the tutorial is still bound, yet it reports the pass story started
    // afterwards. It must therefore ask the manager at the call and not keep what it saw when it
    // was made.
    const auto seam = QeIlvenneStoryManager::MakeLobbySeam();
    Manager().StartStory(std::make_shared<QeIlvenneStoryInfo>(1, 10), nullptr, true, {});
    const auto pass = seam->GetIlvenneStoryScriptInfo();
    EXPECT_EQ(pass.scriptName, "E01S10.quil");
    EXPECT_EQ(pass.episode, 1);
    EXPECT_EQ(pass.step, 10);
    const auto story = QeIlvenneStoryManager::GetIlvenneStory(1, 10);
    EXPECT_EQ(story.scenarioTitle, "The hound");
    EXPECT_EQ(story.body, "Arden: Quiet.");
}

TEST_F(PassStoryHost, AStorysEndLoadsTheLobbyOnceUntilTheNextStory)
{
    // Both ends come before a frame has run, so the flag has to be set by the first call itself
    // and not by the finished load.
    Manager().FinishStory();
    Manager().FinishStory();
    EXPECT_TRUE(Manager().p_isReturnBack());
    RunFrames(3);
    EXPECT_EQ(loads[static_cast<int>(QeE_GAMESCENE_TYPE::LobbyScene)], 1);
    // The lobby has loaded by now and the flag is still set, so this late end is ignored as well.
    Manager().FinishStory();
    RunFrames(3);
    EXPECT_EQ(loads[static_cast<int>(QeE_GAMESCENE_TYPE::LobbyScene)], 1) << "a second end of the same story";

    // The next story's start resets the manager; its end goes back again.
    Manager().Init();
    EXPECT_FALSE(Manager().p_isReturnBack());
    QeGameManager::Instance().p_currnetGameScene(QeE_GAMESCENE_TYPE::IlvenneStory);
    // Puts the pass scene back, so the second end starts from the same place as the first.
    engine::SceneManager::LoadScene(static_cast<int>(QeE_GAMESCENE_TYPE::IlvenneStory));
    RunFrames(2);
    Manager().FinishStory();
    RunFrames(3);
    // The counters were not cleared in between: one load for the first story and one for the
    // second make 2.
    EXPECT_EQ(loads[static_cast<int>(QeE_GAMESCENE_TYPE::LobbyScene)], 2);
}

} // namespace
