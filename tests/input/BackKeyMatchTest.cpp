// The back key in the match and scenario scenes: the top closable layer closed, the give-up
// question and the press after it, team matches, the states in which the key waits, the ignored
// key's solo give-up, the ending's way out, and the scenario's skip or stop question.
#include "app/ClientComponents.h"
#include "core/QeE_GAMESCENE_TYPE.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/InputState.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "input/BackKeyControl.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/hud/Ingame_MiniMap.h"
#include "match/hud/PanelObjects.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/presentation/IntroEffect.h"
#include "match/presentation/result/Ingame_Result.h"
#include "match/scenario/SkipUI.h"
#include "match/state/SearchManager.h"
#include "model/TextRows.h"
#include "model/records/MatchStartRecords.h"
#include "model/state/QePlayerInfo.h"
#include "resources/QeResourceManager.h"
#include "services/QeGameManager.h"
#include "support/TestWorld.h"
#include "tutorial/QeTutorialManager.h"
#include "ui/kit/TessTweenButton.h"
#include "ui/popup/PopUpControl.h"
#include "support/KeyTap.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace
{

// The popup and the panels are the real ones here, not recorders. SetUp leaves the hud empty and
// each test adds the panels it needs, so what is open when the key goes down is decided in the
// test itself.
class BackKeyMatchTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        for (int index = 0; index <= 6; ++index)
            (void)engine::SceneManager::RegisterScene(index, "Scene" + std::to_string(index), [] {});
        // The scene is loaded and given a frame before anything is created, so that the popup, the
        // hud and the key's object belong to it.
        engine::SceneManager::LoadScene(static_cast<int>(QeE_GAMESCENE_TYPE::Ingame));
        Step(0.0);
        QeResourceManager::ResetInstanceForTests();
        QeResourceManager::Instance().Init();
        for (const char* bundle : {"/assets", "/content/match", "/content/common"})
            QeResourceManager::Instance().AddBundle(
                std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + bundle));
        RegisterClientComponents();
        LoadTextRows({{"알림", "Notice"},
                      {"예", "Yes"},
                      {"아니오", "No"},
                      {"스토리 감상을 중단하시겠습니까?", "Stop watching the story?"}});
        auto layout = QeResourceManager::Instance().LoadPrefab("PopUp", QeE_PRELOAD_TYPE::None);
        ASSERT_NE(layout, nullptr);
        popup = layout->Instantiate(nullptr)->GetComponent<PopUpControl>();
        PopUpControl::inst(popup);
        popup->InitConnectObject();
        hud = engine::SceneObject::Create("Hud");
        control = engine::SceneObject::Create("BackKeyControl")->AddComponent<BackKeyControl>();
        // This puts a match in place that is not a team match. Tests that need a team replace it
        // by calling TeamMatch.
        Ingame::InitScenario();
        QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYING);
        Step();
        // The status is reset after the frame above, so set-up cannot alter the value a test
        // starts from.
        Status() = BackKeyStatus::NONE;
    }
    void TearDown() override
    {
        Ingame::inst.reset();
        QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::NONE);
        QeTutorialManager::Instance().HoldBackLockForTests(false);
        Status() = BackKeyStatus::NONE;
        PopUpControl::ResetInstanceForTests();
        TessTweenButton::ResetStaticsForTests();
        LocalizationDB::ResetForTests();
        QeResourceManager::ResetInstanceForTests();
        EngineFixture::TearDown();
    }
    // The key goes down and up before a frame; the frame after sees it no more.
    void PressEscape()
    {
        vhtest::TapKey(engine::KeyCode::Escape);
        Step();
        engine::Services::BeginInputFrame();
    }
    // Every text the popup shows, one after another.
    std::string PopupTexts() const
    {
        // The separator keeps neighbouring labels apart, so a search cannot match across two of
        // them. Labels "Notice" and "Yes" give "Notice|Yes|".
        std::string texts;
        for (const engine::ui::UILabel* label :
             popup->Owner()->GetComponentsInChildren<engine::ui::UILabel>())
            texts += label->Text() + "|";
        return texts;
    }
    void TapPopup(bool confirm)
    {
        // The popup gets time to fade in before its button is clicked. The frame after the click
        // lets its effects run before the test looks at them.
        RunFor(0.6);
        for (engine::SceneObject* button : popup->Owner()->Find("ButtonPivot")->Children())
            if (!button->IsDestroying() && (button->Name() == "Button_-1") == confirm)
            {
                button->GetComponent<TessTweenButton>()->OnClick();
                Step();
                return;
            }
        ADD_FAILURE() << "no popup button";
    }
    // The panel gets one frame after being added and before open is called, then half a second to
    // finish opening. A panel that fails to open is recorded, but the pointer is still returned.
    template <class T> T* Opened()
    {
        T* panel = AddPanel<T>(hud);
        Step();
        panel->open();
        RunFor(0.5);
        EXPECT_TRUE(panel->IsOpened());
        return panel;
    }
    static BackKeyStatus& Status() { return QePlayerInfo::Instance().BackKeyStatusInScence; }
    void TeamMatch()
    {
        // Init takes the mode as an integer, hence the cast. The optional character is filled with
        // a default one, and the new match takes the place of the one from SetUp.
        Varnholt::Model::MyInfoData data;
        data.mode = static_cast<int32_t>(PlayMode::TEAM);
        data.fieldCharacter.emplace();
        Ingame::Init(data);
    }

    engine::ScopedFakeServices services;
    PopUpControl* popup = nullptr;
    engine::SceneObject* hud = nullptr;
    BackKeyControl* control = nullptr;
};

TEST_F(BackKeyMatchTest, NothingOpenAsksToGiveUpAndTheNextPressOnlyResetsTheStatus)
{
    // The give-up question needs the main panel to exist, although it need not be open. Without
    // this line the press would ask nothing.
    AddPanel<Ingame_Basic>(hud);
    Step();
    PressEscape();
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_EQ(Status(), BackKeyStatus::QUIT);
    RunFor(0.6); // the question has faded in

    // The question stays: the second press answers nothing, it only puts the status back.
    PressEscape();
    EXPECT_EQ(Status(), BackKeyStatus::NONE);
    EXPECT_TRUE(popup->IsOpen());

    // With the question still up, a later press leaves it to its own buttons and asks nothing.
    PressEscape();
    // Closing takes time to play out, so an immediate check could still find a popup that is on
    // its way out. After half a second an open popup has really been left alone.
    RunFor(0.5);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(Status(), BackKeyStatus::NONE);
}

TEST_F(BackKeyMatchTest, AnOpenLayerIsClosedAndNothingIsAsked)
{
    // The main panel is present so that the give-up question would be possible. A key that closed
    // the layer and then went on would show the popup and fail the checks below.
    AddPanel<Ingame_Basic>(hud);
    Ingame_ItemPopup* item = Opened<Ingame_ItemPopup>();
    PressEscape();
    RunFor(0.5);
    EXPECT_FALSE(item->IsOpened());
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(Status(), BackKeyStatus::NONE);

    // The mini-map behind the full-screen collider: closing it takes the collider away too.
    Ingame_MiniMap* map = Opened<Ingame_MiniMap>();
    auto* collider =
        engine::SceneObject::Create("Ingame_MainCollider", hud)->AddComponent<Ingame_MainCollider>();
    Step();
    collider->SetActiveMainCollider(true);
    // Showing the collider moves the status to CLOSE by itself. This is a fatal check because the
    // presses that follow mean something else under any other status.
    ASSERT_EQ(Status(), BackKeyStatus::CLOSE);
    PressEscape();
    RunFor(0.5);
    EXPECT_FALSE(map->IsOpened());
    EXPECT_FALSE(popup->IsOpen());

    // The collider alone, with the status CLOSE: the press closes it and asks nothing.
    collider->SetActiveMainCollider(true);
    PressEscape();
    EXPECT_FALSE(collider->IsShown());
    EXPECT_EQ(Status(), BackKeyStatus::NONE);
    EXPECT_FALSE(popup->IsOpen());
}

TEST_F(BackKeyMatchTest, ATeamMatchAsksNothingButClosesAnOpenLayer)
{
    // The match becomes a team match before any panel is added, so the panels never run a frame
    // under the solo match from SetUp.
    TeamMatch();
    AddPanel<Ingame_Basic>(hud);
    auto* collider =
        engine::SceneObject::Create("Ingame_MainCollider", hud)->AddComponent<Ingame_MainCollider>();
    Step();
    PressEscape();
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(Status(), BackKeyStatus::NONE);

    // With the collider up the status is CLOSE, and on that path the key does not ask about the
    // team. That is how the collider still closes in a match where the give-up question is
    // withheld.
    collider->SetActiveMainCollider(true);
    PressEscape();
    EXPECT_FALSE(collider->IsShown());
    EXPECT_EQ(Status(), BackKeyStatus::NONE);
}

TEST_F(BackKeyMatchTest, TheKeyWaitsWhileTheScreenIsNotThePlayersYet)
{
    AddPanel<Ingame_Basic>(hud);
    // Each row pairs a way to hold the key with the way to let it go. The search panel stays in
    // the hud and only has its sequence set back, while the intro's object is destroyed at once.
    const struct Case
    {
        const char* label;
        std::function<void()> hold;
        std::function<void()> release;
    } cases[] = {
        {"the back-key lock of a tutorial", [] { QeTutorialManager::Instance().HoldBackLockForTests(true); },
         [] { QeTutorialManager::Instance().HoldBackLockForTests(false); }},
        {"a running search",
         [this] { AddPanel<SearchManager>(hud)->SetSequence(SearchManager::Sequence::Searching); },
         [] { SearchManager::Instance()->SetSequence(SearchManager::Sequence::None); }},
        {"the intro", [this] { AddPanel<IntroEffect>(hud); },
         [] { engine::DestroyImmediate(IntroEffect::Instance()->Owner()); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        c.hold();
        Step();
        PressEscape();
        EXPECT_FALSE(popup->IsOpen());
        EXPECT_EQ(Status(), BackKeyStatus::NONE);
        // The rounds share one scene, so each must undo its own hold. One left behind would make
        // the later rows pass for the wrong reason and the final press fail.
        c.release();
        Step();
    }
    // Then the key acts again.
    PressEscape();
    EXPECT_TRUE(popup->IsOpen());
}

TEST_F(BackKeyMatchTest, AnIgnoredKeyStillLetsASoloPlayerGiveUp)
{
    control->ignoreBackKey = true;
    Ingame_Basic* basic = AddPanel<Ingame_Basic>(hud);
    Step();
    PressEscape();
    EXPECT_FALSE(popup->IsOpen()) << "the main panel is not open";

    basic->open();
    RunFor(0.5);
    // The main panel is now open, which is what the ignored key asks for before it offers the
    // give-up question. The first press found it closed and did nothing.
    PressEscape();
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(Status(), BackKeyStatus::NONE) << "the ignored key leaves the status alone";
    RunFor(0.6); // the question has faded in
    // Since the status never became QUIT, this press is not spent on a reset as it is with a key
    // that is not ignored. It closes the popup instead.
    PressEscape();
    RunFor(0.5);
    EXPECT_FALSE(popup->IsOpen()) << "the next press closes the question";

    // An open layer is not closed while the key is ignored.
    Ingame_ItemPopup* item = Opened<Ingame_ItemPopup>();
    // The main panel is still open at this point, so being in a team is what holds back the
    // give-up question. The item popup staying open shows that the ignored key never gets as far
    // as the layers.
    TeamMatch();
    PressEscape();
    EXPECT_TRUE(item->IsOpened());
    EXPECT_FALSE(popup->IsOpen());
}

TEST_F(BackKeyMatchTest, AScenarioAsksToSkipItsSkippableStretchOrElseToStop)
{
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::SCENARIO);
    // No SkipUI has been created yet, so there is no stretch to skip and the key falls back to the
    // question about stopping the story.
    PressEscape();
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_NE(PopupTexts().find("Stop watching the story?"), std::string::npos) << PopupTexts();
    EXPECT_EQ(Status(), BackKeyStatus::QUIT);
    TapPopup(false);
    // Refusing the question has left the status at QUIT, so this press is used up on putting it
    // back to NONE. The next one can ask again.
    PressEscape();
    EXPECT_EQ(Status(), BackKeyStatus::NONE) << "after a question the press only resets";
    EXPECT_FALSE(popup->IsOpen());

    auto layout = QeResourceManager::Instance().LoadPrefab("Ingame_Scenario", QeE_PRELOAD_TYPE::None);
    ASSERT_NE(layout, nullptr);
    (void)layout->Instantiate(nullptr);
    Step();
    SkipUI* skip = SkipUI::Instance();
    ASSERT_NE(skip, nullptr);
    // The scenario is not running, so the test sets the text and the visibility by hand. The text
    // given here is the one the popup must show.
    skip->desc = "Skip the briefing?";
    skip->SetAlpha(1.0f);
    PressEscape();
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_NE(PopupTexts().find("Skip the briefing?"), std::string::npos) << PopupTexts();
    TapPopup(true);
    // Confirming only raises the flag on the skip panel. The scene check that follows tells this
    // answer apart from stopping the story.
    EXPECT_TRUE(skip->GetSkipFlag());
    EXPECT_TRUE(engine::SceneManager::ActiveSceneIndex() == static_cast<int>(QeE_GAMESCENE_TYPE::Ingame))
        << "a skip stays in the scene";
}

TEST_F(BackKeyMatchTest, AfterTheMatchTheKeyReachesTheResult)
{
    // No result panel has been added to the scene, so the key has nothing to hand over to. It must
    // neither ask a question nor move the status.
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYEND);
    PressEscape();
    EXPECT_FALSE(popup->IsOpen()) << "no result shown: nothing";
    EXPECT_EQ(Status(), BackKeyStatus::NONE);
}

} // namespace
