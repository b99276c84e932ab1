// The pass story host from the lobby: a chapter whose script was downloaded asks first and, when
// declined, leaves the lobby as it was; one without its script is read in the text popup and the
// scene stays; the text popup closes for a chapter of episode or step 0.

#include "PassScreensFixture.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/assets/TextAsset.h"
#include "lobby/pass/QeUIL_IlvennePassStoryPopup.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"
#include "resources/QeResourceManager.h"
#include "story/QeIlvenneStoryManager.h"
#include "ui/screens/QeUIPopupManager.h"

#include <gtest/gtest.h>

namespace
{

using namespace vhtest;

// The two tests differ in whether a script exists for the chapter: step 10 has one in the bundle
// added by SetUp, step 30 has only text rows.
class PassStoryPopupsTest : public PassScreensFixture
{
protected:
    void SetUp() override
    {
        // The pass table, templates and components must be in place before Enter opens the lobby.
        SetUpPass();
        QeIlvenneStoryManager::ResetInstanceForTests();
        ASSERT_TRUE(Enter("5b6c7d8e-9f0a-4b1c-8d2e-3f4a5b6c7d8e")) << logs->Text();
        auto scripts = std::make_shared<engine::MemoryAssetSource>("pass_scripts");
        const std::string text = "@back Harbour\nline\n";
        // The asset name carries episode and step in two digits each, so episode 1, step 10 is
        // E01S10. No asset is added for step 30, which makes that chapter the one without a
        // script.
        scripts->AddAsset("E01S10.quil", std::make_shared<engine::TextAsset>(
                                             "E01S10.quil", std::vector<uint8_t>(text.begin(), text.end())));
        QeResourceManager::Instance().AddBundle(scripts);
    }
    void TearDown() override
    {
        // A declined story stays bound in its manager, so without this reset the next test would
        // start with the chapter of this one.
        QeIlvenneStoryManager::ResetInstanceForTests();
        PassScreensFixture::TearDown();
    }
    // Missing screens count as not shown instead of crashing the test. ActiveInHierarchy also
    // turns false when a parent of the bar is hidden.
    static bool BarShown()
    {
        QeUIL_LobbyGlobalUI* global = UI().p_lobbyGlobalUI();
        QeUIL_LobbyGlobalUI_NaviBar* bar = global != nullptr ? global->p_lobbyNaviBar() : nullptr;
        return bar != nullptr && bar->Owner()->ActiveInHierarchy();
    }
    // The {0} of the question is filled with the chapter's title row, so episode 1, step 10 gives
    // "Watch The hound?".
    ScopedTextRows texts{{"HV_APS_1", "Watch {0}?"},
                         {"Ipass/Episode1/Title", "First Light"},
                         {"Ipass/Title/1/10", "The hound"},
                         {"Ipass/Title/1/30", "The letter"},
                         {"Ipass/Desc/1/30", "Arden: A letter came."}};
};

TEST_F(PassStoryPopupsTest, ADeclinedChapterLeavesTheLobbyAsItWas)
{
    ASSERT_TRUE(BarShown());
    const QeE_GAMESCENE_TYPE scene = QeGameManager::Instance().p_currnetGameScene();
    QeIlvenneStoryManager::Instance().StartStory(std::make_shared<QeIlvenneStoryInfo>(1, 10), nullptr, false,
                                                 {{"who", "x"}});
    Step();
    EXPECT_EQ(BoxText(), "Watch The hound?");
    Box()->OnClick_Cancel();
    // A scene change could start some frames after the answer, so a second is run before the bar
    // and scene are compared.
    RunFor(1.0);
    EXPECT_TRUE(BarShown());
    EXPECT_EQ(QeGameManager::Instance().p_currnetGameScene(), scene);
    EXPECT_EQ(QeIlvenneStoryManager::Instance().GetIlvenneStoryScriptInfo().step, 10)
        << "the story stays bound";
}

TEST_F(PassStoryPopupsTest, AChapterWithoutItsScriptIsReadAsTextAndTheSceneStays)
{
    const QeE_GAMESCENE_TYPE scene = QeGameManager::Instance().p_currnetGameScene();
    QeIlvenneStoryManager::Instance().StartStory(std::make_shared<QeIlvenneStoryInfo>(1, 30), nullptr, true,
                                                 {});
    Step();
    EXPECT_TRUE(BoxText().empty()) << "nothing to confirm";
    QeUIL_IlvennePassStoryPopup* popup = QeUIPopupManager::Instance().p_ilvennePassStory();
    ASSERT_NE(popup, nullptr) << logs->Text();
    // The popup is reached through the popup manager rather than created here, so this proves that
    // StartStory itself opened it.
    EXPECT_TRUE(popup->Owner()->ActiveSelf());
    EXPECT_EQ(TextAt(popup->Owner(), "ScenarioScrollView/Table/EpisodeTitle"), "First Light");
    EXPECT_EQ(TextAt(popup->Owner(), "ScenarioScrollView/Table/ScenarioTitle"), "The letter");
    EXPECT_EQ(TextAt(popup->Owner(), "ScenarioScrollView/Table/ScenarioBody"), "Arden: A letter came.");
    RunFor(1.0);
    EXPECT_EQ(QeGameManager::Instance().p_currnetGameScene(), scene);
    EXPECT_TRUE(BarShown());

    // The step is 3, so episode 0 alone is enough to close the popup. The same open popup is given
    // new data, without a new StartStory.
    popup->SetData(QeUIL_IlvennePassStoryPopup::Chapter{0, 3});
    RunFor(1.0);
    EXPECT_FALSE(popup->Owner()->ActiveSelf()) << "a chapter of episode 0 closes the popup";
}

} // namespace
