#include "lobby/GuideSeams.h"

#include "services/QeGameManager.h"
#include "story/QeQuillmereManager.h"
#include "story/QeTutorialStoryManager.h"
#include "tutorial/QeTutorialManager.h"

#include <gtest/gtest.h>

namespace
{

class LobbyGuideSeamsTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // The story floor's fill is made as the program starts: the tests after this one find it.
        LobbyGuideSeams::Reset();
        InstallStoryGuideSeams();
        QeTutorialManager::ResetForTests();
        QeQuillmereManager::ResetInstanceForTests();
    }
};

TEST_F(LobbyGuideSeamsTest, WithoutTheStoriesTheLobbyGoesOnAsIfNoneWereDue)
{
    LobbyGuideSeams::Reset();
    ILobbyStories& stories = LobbyGuideSeams::Stories();
    int ended = 0;
    stories.PlayGuideStory("Expert_1", [&] { ++ended; });
    EXPECT_EQ(ended, 1) << "the guided match's request goes at once";
    stories.PlayGuideStory("Expert_3", nullptr);
    stories.PlayPassStory(1, 10);
    stories.PlayThemeStory(7);
    stories.SetCurrentStoryType(QeE_StoryType::ILVENNE_STORY);
    EXPECT_EQ(stories.CurrentStoryType(), QeE_StoryType::NONE);
}

TEST_F(LobbyGuideSeamsTest, TheStoryFloorsFillReachesTheStoryHost)
{
    ILobbyStories& stories = LobbyGuideSeams::Stories();
    stories.SetCurrentStoryType(QeE_StoryType::LOBBY_TUTORIAL_STORY);
    EXPECT_EQ(QeQuillmereManager::Instance().p_currentStoryType(), QeE_StoryType::LOBBY_TUTORIAL_STORY);
    QeQuillmereManager::Instance().p_currentStoryType(QeE_StoryType::NONE);
    EXPECT_EQ(stories.CurrentStoryType(), QeE_StoryType::NONE);
}

// The lobby's opening flag is the one the tutorial waits on, and a tutorial manager made afresh
// finds it cleared, as it did while the manager kept it.
TEST_F(LobbyGuideSeamsTest, TheLobbysOpeningIsWhatTheTutorialWaitsOn)
{
    LobbyOpening::Set(true);
    EXPECT_TRUE(QeTutorialManager::Instance().p_finishLobbyLoad);
    QeTutorialManager::Instance().p_finishLobbyLoad = false;
    EXPECT_FALSE(LobbyOpening::finished);
    LobbyOpening::Set(true);
    QeTutorialManager::ResetForTests();
    EXPECT_FALSE(LobbyOpening::finished);
}

} // namespace
