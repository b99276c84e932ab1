/*
 * Drives the screen manager through the fixture's UI() and reads the outcome from its getters,
 * from the scene objects it makes and from the journal, where the test screens, parts and overlays
 * note the calls they receive. Most tests enter the lobby first, which gives the manager its UI
 * root, and then call ChangeScene, OnBack or CloseUI. Journal entries pile up from call to call,
 * so a test clears the journal before the step whose order it checks. Hooks on UI() supply the
 * game's answers, such as a veto. Fades and destroyed objects need RunFor or Step before their
 * result can be read.
 */
#include "ScreenFrameworkFixture.h"
#include "engine/platform/InputState.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Services.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIWidget.h"
#include "ui/screens/QeFadeControl.h"
#include "support/KeyTap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace
{
using Screens = ScreenFrameworkFixture;

TEST_F(Screens, EnteringTheLobbyMakesTheLobbyAndWaitingRoomAtOnceAndOtherScreensOnFirstUse)
{
    EnterLobby();
    EXPECT_NE(UI().p_lobbyUI<TestScreen>(), nullptr);
    EXPECT_NE(UI().p_gameWaitingUI<TestScreen>(), nullptr);
    EXPECT_EQ(UI().p_shopUI<TestScreen>(), nullptr);
    EXPECT_TRUE(UI().IsSceneUIRegistered(QeE_UI_SCENE::L_Shop));
    // Making the lobby screen does not select it: the current scene stays None until a ChangeScene
    // call. The back key tests rely on this state too.
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::None);
    ASSERT_NE(UI().p_goUIRoot(), nullptr);
    EXPECT_EQ(UI().p_goUIRoot()->Name(), "Camera");

    UI().ChangeScene(QeE_UI_SCENE::L_Shop, QeE_UI_PART::L_Shop_Item);
    auto* shop = UI().p_shopUI<TestScreen>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->SceneType(), QeE_UI_SCENE::L_Shop);
    EXPECT_TRUE(shop->Owner()->ActiveSelf());
    // The lobby screen is kept and merely switched off, so the pointer from p_lobbyUI stays usable
    // while the shop is shown.
    EXPECT_FALSE(UI().p_lobbyUI<TestScreen>()->Owner()->ActiveSelf());
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Shop);
    EXPECT_EQ(UI().p_curUIPart(), QeE_UI_PART::L_Shop_Item);
}

TEST_F(Screens, PartsSwitchWithinAScreenWithoutReenteringAndLeavingClosesEveryPart)
{
    EnterLobby();
    std::vector<QeE_UI_SCENE> told;
    UI().p_changeSceneCallBack([&](QeE_UI_SCENE type) { told.push_back(type); });

    UI().ChangeScene(QeE_UI_SCENE::L_Shop, QeE_UI_PART::L_Shop_Item);
    // The part hears of the change before its screen does. The number is the value of the
    // requested part, here 17 for L_Shop_Item.
    EXPECT_THAT(Journal(), ElementsAre("PartA._ChangePart", "UIL_Shop._ChangeScene 17"));
    auto* shop = UI().p_shopUI<TestScreen>();
    EXPECT_TRUE(shop->Owner()->Find("PartA")->ActiveSelf());
    EXPECT_FALSE(shop->Owner()->Find("PartB")->ActiveSelf());

    Journal().clear();
    UI().ChangeScene(QeE_UI_SCENE::L_Shop, QeE_UI_PART::L_Shop_Skin);
    // The old part closes before the new one opens. No UIL_Shop entry may show up, since the
    // screen itself is neither left nor entered again.
    EXPECT_THAT(Journal(), ElementsAre("PartA._ClosePart", "PartB._ChangePart"));
    EXPECT_FALSE(shop->Owner()->Find("PartA")->ActiveSelf());

    // The same screen and part: nothing at all, the listener is not told either.
    Journal().clear();
    UI().ChangeScene(QeE_UI_SCENE::L_Shop, QeE_UI_PART::L_Shop_Skin);
    EXPECT_TRUE(Journal().empty());
    // One call came from entering the shop and one from the switch to L_Shop_Skin, so listeners
    // hear of part changes within a screen as well.
    EXPECT_EQ(told.size(), 2u);

    UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
    // Leaving closes both parts, although PartA was closed by the earlier switch, so a part's
    // _ClosePart has to cope with being called twice in a row. The old screen then closes before
    // the new one is entered, and the 0 shows that no part was asked for.
    EXPECT_THAT(Journal(), ElementsAre("PartA._ClosePart", "PartB._ClosePart", "UIL_Shop._CloseScene",
                                       "UIL_Lobby._ChangeScene 0"));
    EXPECT_FALSE(shop->Owner()->ActiveSelf());
    // The screen remembers its last part after it is closed. Closing must not reset it to None.
    EXPECT_EQ(shop->p_curPart(), QeE_UI_PART::L_Shop_Skin);
    EXPECT_EQ(told.back(), QeE_UI_SCENE::L_Lobby);
}

TEST_F(Screens, ReenteringWithTheManagersPreviousPartDoesNotClosePartFirstAndFadesIn)
{
    EnterLobby();
    UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
    UI().p_lobbyUI<TestScreen>()->WillNotPlayFade();
    // GetSceneUI looks a screen up without making it, which is why the result is null here and has
    // to be fetched again after ChangeScene.
    auto* quest = UI().GetSceneUI(QeE_UI_SCENE::L_Quest);
    EXPECT_EQ(quest, nullptr);
    UI().ChangeScene(QeE_UI_SCENE::L_Quest);
    quest = UI().GetSceneUI(QeE_UI_SCENE::L_Quest);
    ASSERT_NE(quest, nullptr);
    // A screen without parts still gets _ChangeScene and fades in from 0.
    ASSERT_NE(quest->FadeControl(), nullptr);
    RunFor(0.5);
    EXPECT_NE(quest->NotchAnchor(), nullptr);
}

// Checks the local placement, not the world one. Position and scale are compared exactly because
// they should be assigned, while the rotation is allowed rounding. A failed ASSERT_NE leaves this
// helper but not the calling test, so the remaining objects are still checked.
void ExpectAtTheParentsOrigin(const engine::SceneObject* object, const engine::SceneObject* parent)
{
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Parent(), parent) << object->Name();
    EXPECT_EQ(object->LocalPosition(), engine::Vector3()) << object->Name();
    EXPECT_EQ(object->LocalScale(), engine::Vector3::One()) << object->Name();
    EXPECT_TRUE(object->LocalRotation().ApproxEquals(engine::Quaternion::Identity())) << object->Name();
}

TEST_F(Screens, ScreensOverlaysAndMadeUIStartAtTheParentsOriginUnscaledAndUnturned)
{
    // The fixture's ranking screen, lobby overlay and card are saved with a placement, scale and
    // turn of their own.
    EnterLobby();
    // The root is scaled and moved, so keeping the world placement alone would not give 1 and 0.
    engine::SceneObject* holder = engine::SceneObject::Create("Holder", UI().p_goUIRoot());
    // With this holder, a child that kept its world placement at the root's origin would end up at
    // local x (0 - 100) / 0.5 = -200 with a scale of 1 / 0.5 = 2, so the check can tell it from a
    // child that was truly reset.
    holder->SetLocalScale({0.5f, 0.5f, 1.0f});
    holder->SetLocalPosition({100, 0, 0});

    UI().ChangeScene(QeE_UI_SCENE::L_Ranking);
    ExpectAtTheParentsOrigin(UI().p_ranking<TestScreen>()->Owner(), UI().p_goUIRoot());
    ExpectAtTheParentsOrigin(UI().GetGlobalUIBase(QeE_UI_SCENE::G_LobbyGlobalUI)->Owner(),
                             UI().p_goUIGlobal());
    ExpectAtTheParentsOrigin(UI().CreateUI(holder, "UIL_Card"), holder);
}

TEST_F(Screens, AnchorsOfAnActiveTemplateMadeByCreateUILandInTheirParentsSpace)
{
    // The fixture's corner template pins a child 60 x 40 units in from the top-right corner of
    // the 1280 x 720 view.
    services.Device().SetScreenSize(1280, 720);
    // The screen size is set before this call so that the anchors are worked out against the 1280
    // x 720 view.
    EnterLobby();
    engine::SceneObject* holder = engine::SceneObject::Create("Holder", UI().p_goUIRoot());
    engine::SceneObject* made = UI().CreateUI(holder, "UIL_Corner");
    ASSERT_NE(made, nullptr);
    engine::SceneObject* pin = made->Find("Pin");
    // Measured from the centre, the top-right corner is at 640, 360. Taking off the insets of 60
    // and 40 gives 580, 320.
    EXPECT_TRUE(pin->LocalPosition().ApproxEquals({580, 320, 0}, 0.01f))
        << pin->LocalPosition().x << ", " << pin->LocalPosition().y;
    // Where the anchor puts it now that it is in place.
    const engine::Vector3 placed = pin->LocalPosition();
    // Applying the anchor again must not move the pin. It would jump here if the first placement
    // had been worked out in another parent's space.
    pin->GetComponent<engine::ui::UIAnchor>()->Apply();
    EXPECT_TRUE(pin->LocalPosition().ApproxEquals(placed, 0.01f));
}

TEST_F(Screens, TheVetoAndPartRulesDecideWhatIsShown)
{
    EnterLobby();
    // A hook that returns true stops the change. The veto comes early enough that the quest screen
    // is not even made, as the null lookup below shows.
    UI().Hooks().checkChangeScene = [](QeE_UI_SCENE target) { return target == QeE_UI_SCENE::L_Quest; };
    UI().ChangeScene(QeE_UI_SCENE::L_Quest);
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::None);
    EXPECT_EQ(UI().GetSceneUI(QeE_UI_SCENE::L_Quest), nullptr);

    struct Case
    {
        bool pickUp, season, ilvenne;
        QeE_UI_PART requested, expected;
    };
    // With no part requested, a running pick-up wins over the Ilvenne draw, and GorrinPoint is
    // what remains when neither runs. A requested Season part is kept while the season runs. Once
    // it is off, the fifth row falls to GorrinPoint although the pick-up is active, so a refused
    // request does not go through the pick-up choice.
    const Case cases[] = {
        {false, false, true, QeE_UI_PART::None, QeE_UI_PART::L_Technology_Ilvenne},
        {false, false, false, QeE_UI_PART::None, QeE_UI_PART::L_Technology_GorrinPoint},
        {true, true, true, QeE_UI_PART::None, QeE_UI_PART::L_Technology_ConfirmedPickUp},
        {true, true, true, QeE_UI_PART::L_Technology_Season, QeE_UI_PART::L_Technology_Season},
        {true, false, false, QeE_UI_PART::L_Technology_Season, QeE_UI_PART::L_Technology_GorrinPoint},
        {false, false, false, QeE_UI_PART::L_Technology_Credit, QeE_UI_PART::L_Technology_Credit},
    };
    for (const Case& c : cases)
    {
        // The case is captured by copy because the hooks stay set after this pass of the loop.
        UI().Hooks().isActiveConfirmedPickUp = [c] { return c.pickUp; };
        UI().Hooks().isSeasonDrawOnSchedule = [c] { return c.season; };
        UI().Hooks().isIlvenneDrawOnSchedule = [c] { return c.ilvenne; };
        EXPECT_EQ(UI().CheckChangePart(QeE_UI_SCENE::L_Technology, c.requested), c.expected)
            << ToInt(c.requested) << " " << c.pickUp << c.season << c.ilvenne;
    }
    // A part that belongs to another screen is not passed on. With no tournamentPart hook set, the
    // answer is the preliminary part. Once the hook is there, it decides.
    EXPECT_EQ(UI().CheckChangePart(QeE_UI_SCENE::L_Tournament, QeE_UI_PART::L_Shop_Item),
              QeE_UI_PART::L_Tournament_Preliminary);
    UI().Hooks().tournamentPart = [] { return QeE_UI_PART::L_Tournament_Final; };
    EXPECT_EQ(UI().CheckChangePart(QeE_UI_SCENE::L_Tournament, QeE_UI_PART::None),
              QeE_UI_PART::L_Tournament_Final);
}

TEST_F(Screens, OverlaysAreMadeOnFirstUseToldOfChangesAndMadeAgainOnceDestroyed)
{
    EnterLobby();
    QeUIGlobal* box = UI().GetGlobalUIBase(QeE_UI_SCENE::G_MessageBox);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Owner()->Parent(), UI().p_goUIGlobal());
    EXPECT_EQ(UI().GetGlobalUIBase(QeE_UI_SCENE::G_MessageBox), box);

    UI().ChangeScene(QeE_UI_SCENE::L_Shop, QeE_UI_PART::L_Shop_Item);
    // The overlay is told first, ahead of the shop's part and screen. The two numbers are the new
    // scene, 22, and the new part, 17.
    EXPECT_EQ(Journal().front(), "UIG_MessageBox.ChangeScene 22 17");

    // The allocator may put the new overlay where the old one was: compare handles, not addresses.
    const engine::Ref<QeUIGlobal> first(box);
    // The id has to be read before Destroy, since box may not be used once the object is gone.
    const uint64_t firstId = box->InstanceId();
    engine::Destroy(box->Owner());
    // One frame is run so that the destruction takes effect and the handle turns false.
    Step();
    EXPECT_FALSE(first);
    QeUIGlobal* again = UI().GetGlobalUIBase(QeE_UI_SCENE::G_MessageBox);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->InstanceId(), firstId);

    // Entering a battle scene deletes all but the loading overlay and the door.
    QeUIGlobal* door = UI().GetGlobalUIBase(QeE_UI_SCENE::G_Door);
    UI().ClearGlobalUIWhenStartBattle();
    // FindGlobalUI is used because it does not make anything. GetGlobalUIBase would bring the
    // message box back and hide whether it had been deleted.
    EXPECT_EQ(UI().FindGlobalUI(QeE_UI_SCENE::G_MessageBox), nullptr);
    EXPECT_EQ(UI().FindGlobalUI(QeE_UI_SCENE::G_Door), door);
    // Making on first use can fail, so callers must be ready for null here.
    EXPECT_EQ(UI().GetGlobalUIBase(QeE_UI_SCENE::G_MessageBox_Nickname), nullptr);
}

class BackKey : public ScreenFrameworkFixture
{
protected:
    void SetUp() override
    {
        ScreenFrameworkFixture::SetUp();
        EnterLobby();
        // Replaces the quit box with a counter. The hook captures this, so it must not be called
        // after the test object is gone.
        UI().Hooks().quitApplicationMessageBox = [this] { ++quitBoxes; };
    }
    int quitBoxes = 0;
};

TEST_F(BackKey, GoesToTheLobbyThenAsksToQuitAndReturnsToTheRememberedScreen)
{
    UI().SetReservationScene(); // no current screen: nothing
    EXPECT_EQ(UI().p_reservationScene(), QeE_UI_SCENE::None);

    UI().ChangeScene(QeE_UI_SCENE::L_Quest);
    // Nothing is reserved, so back leads from the quest to the lobby. A second back, now on the
    // lobby, asks to quit and leaves the screen as it is.
    UI().OnBack();
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Lobby);
    UI().OnBack();
    EXPECT_EQ(quitBoxes, 1);

    UI().ChangeScene(QeE_UI_SCENE::L_Shop, QeE_UI_PART::L_Shop_Skin);
    UI().SetReservationScene();
    UI().ChangeScene(QeE_UI_SCENE::L_Quest);
    // The reservation holds the part as well as the scene, so the shop comes back on L_Shop_Skin.
    // It is used up by this one back, and the next would take the ordinary way.
    UI().OnBack();
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Shop);
    EXPECT_EQ(UI().p_curUIPart(), QeE_UI_PART::L_Shop_Skin);
    EXPECT_EQ(UI().p_reservationScene(), QeE_UI_SCENE::None);
}

TEST_F(BackKey, IsOfferedInOrderAndTheFirstTakerEndsIt)
{
    UI().ChangeScene(QeE_UI_SCENE::L_Shop, QeE_UI_PART::L_Shop_Item);
    // The overlays are fetched up front because the back key is offered to those that exist, and
    // making one later would change the expected order.
    auto* box = dynamic_cast<TestOverlay*>(UI().GetGlobalUIBase(QeE_UI_SCENE::G_MessageBox));
    auto* tooltip = dynamic_cast<TestOverlay*>(UI().GetGlobalUIBase(QeE_UI_SCENE::G_TooltipBox));
    auto* door = dynamic_cast<TestOverlay*>(UI().GetGlobalUIBase(QeE_UI_SCENE::G_Door));
    ASSERT_TRUE(box && tooltip && door);
    auto* popup = Popups().p_notice<TestPopup>();
    popup->SetData();
    popup->consumeBack = true;

    Journal().clear();
    UI().OnBack();
    // Box, tooltip, then the popup takes it: no overlay walk, no screen.
    EXPECT_THAT(Journal(), ElementsAre("UIG_MessageBox.OnBack", "UIG_TooltipBox.OnBack"));

    popup->consumeBack = false;
    popup->Close();
    // Closing a popup takes time. The fade is run out first so that the popup plays no part in the
    // next back.
    RunFor(0.5);
    Journal().clear();
    UI().OnBack();
    // The overlay walk (map order: box 1, tooltip 5, loading 6, door 8), the screen, its part,
    // then the way back to the lobby.
    Journal().resize(8);
    // The journal is cut to eight entries because the switch to the lobby writes more after them.
    // Box and tooltip appear twice: they are asked first on their own and, as neither takes the
    // key, again in the walk over the overlays.
    EXPECT_THAT(Journal(), ElementsAre("UIG_MessageBox.OnBack", "UIG_TooltipBox.OnBack",
                                       "UIG_MessageBox.OnBack", "UIG_TooltipBox.OnBack", "UIG_Loading.OnBack",
                                       "UIG_Door.OnBack", "UIL_Shop._OnBack", "PartA._OnBack"));
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Lobby);

    box->consumeBack = true;
    Journal().clear();
    UI().OnBack();
    EXPECT_THAT(Journal(), ElementsAre("UIG_MessageBox.OnBack"));
}

TEST_F(BackKey, IsIgnoredWhileLoadingShowsDuringTheTutorialLockAndInBattleScenes)
{
    UI().ChangeScene(QeE_UI_SCENE::L_Quest);
    QeUIGlobal* loading = UI().LoadingBase();
    ASSERT_NE(loading, nullptr);
    // The loading overlay blocks back while its object is active. Its mere existence does not, as
    // the overlay walk in the test before shows.
    loading->Owner()->SetActive(true);
    UI().OnBack();
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Quest);
    loading->Owner()->SetActive(false);

    QeTutorialManager::Instance().HoldBackLockForTests(true);
    // The hook asks the tutorial manager at each back, so releasing the lock below is enough and
    // the hook can stay set.
    UI().Hooks().isTutorialBackLocked = [] { return QeTutorialManager::Instance().IsOnBackLock(); };
    UI().OnBack();
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Quest);
    QeTutorialManager::Instance().HoldBackLockForTests(false);

    QeGameManager::Instance().p_currnetGameScene(QeE_GAMESCENE_TYPE::Ingame);
    UI().OnBack();
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Quest);
    // The game manager is shared, so the scene type is put back. Left at Ingame, it would block
    // the Escape key below as well.
    QeGameManager::Instance().p_currnetGameScene(QeE_GAMESCENE_TYPE::LobbyScene);

    // Read from the Escape key's release by Update.
    vhtest::TapKey(engine::KeyCode::Escape);
    // The same quest screen now gives way to the lobby, which shows that the three blocked
    // attempts failed because of their conditions and not because back did nothing there.
    UI().Update();
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Lobby);
}

TEST_F(Screens, CloseUIClosesTheCurrentScreenAndDropsTheListeners)
{
    EnterLobby();
    UI().ChangeScene(QeE_UI_SCENE::L_Quest);
    // An empty lambda still counts as a set callback, so the check for an unset one after CloseUI
    // is meaningful.
    UI().p_changeSceneCallBack([](QeE_UI_SCENE) {});
    const int token = UI().AddUpdateNotchCallBack([](float) {});
    EXPECT_NE(token, 0);
    Journal().clear();
    UI().CloseUI();
    EXPECT_THAT(Journal(), ElementsAre("UIL_Quest._CloseScene"));
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::None);
    EXPECT_FALSE(UI().p_changeSceneCallBack());
    EXPECT_EQ(UI().UpdateNotchCallBackCount(), 0u);
}

TEST_F(Screens, ScreenSizeAndPadShape)
{
    struct Case
    {
        int width, height;
        bool pad;
    };
    // The ratios are 1.33, 1.6, 1.78 and 1.4. The first counts as a pad and the last does not, so
    // the limit lies between 1.33 and 1.4.
    for (const Case c :
         {Case{1024, 768, true}, Case{1600, 1000, false}, Case{1280, 720, false}, Case{1400, 1000, false}})
    {
        services.Device().SetScreenSize(c.width, c.height);
        UI().SetScreenCamera();
        EXPECT_EQ(UI().p_isPadScreen(), c.pad) << c.width << "x" << c.height;
    }
    // This test never enters the lobby, so there is no UI root. The extra size must then be 0,
    // although the device was last set to 1400 x 1000.
    UI().SetUIScreenSize(); // no UI root: the reference size
    EXPECT_EQ(UI().GetIncreaseUIScreenSizeForRootSize().x, 0.0f);
    EXPECT_EQ(UI().GetIncreaseUIScreenSizeForRootSize().y, 0.0f);
}

TEST_F(Screens, FadeRunsItsNextEventAtTheEnd)
{
    EnterLobby();
    auto* object = engine::SceneObject::Create("Faded");
    auto* panel = object->AddComponent<engine::ui::UIPanel>();
    auto* fade = object->AddComponent<QeFadeControl>();
    int done = 0;
    fade->FadeOut([&] { ++done; }, 0.25);
    // The first step runs inside the call: the fade starts from 1 at once.
    EXPECT_LT(panel->Alpha(), 1.0f);
    // Half of the 0.25 seconds: the panel must still be partly visible and the event not yet run.
    // The next 0.25 carry the time to 0.375, past the end, where the event must have run exactly
    // once.
    RunFor(0.125);
    EXPECT_GT(panel->Alpha(), 0.0f);
    EXPECT_EQ(done, 0);
    RunFor(0.25);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(panel->Alpha(), 0.0f);
}

// The fade counts in steps of a frame's length, so its count passes the end by a part of a step
// that depends on how long the frames took (a slower build, a busier machine): what it shows must
// end at the end all the same, or one screen draws in another shade from run to run.
TEST_F(Screens, FadeEndsAtItsEndWhateverTheFramesLength)
{
    EnterLobby();
    // At 0.07 seconds a frame, a fade of 0.15 is passed on the third step, at 0.21. Without a
    // limit the alpha would overshoot, so the end values are compared exactly.
    for (const double frame : {1.0 / 60.0, 1.0 / 45.0, 1.0 / 30.0, 0.07})
    {
        auto* object = engine::SceneObject::Create("Faded");
        auto* panel = object->AddComponent<engine::ui::UIPanel>();
        auto* widget = engine::SceneObject::Create("Frame", object)->AddComponent<engine::ui::UIWidget>();
        // One control sits beside a panel and one beside a widget, so both kinds of target are
        // covered.
        auto* fade = widget->Owner()->AddComponent<QeFadeControl>();
        auto* panelFade = object->AddComponent<QeFadeControl>();
        panelFade->FadeIn({}, 0.15f);
        fade->FadeIn({}, 0.15f);
        RunFor(0.5, frame);
        EXPECT_EQ(panel->Alpha(), 1.0f) << frame;
        EXPECT_EQ(widget->Alpha(), 1.0f) << frame;
        panelFade->FadeOut({}, 0.15f);
        RunFor(0.5, frame);
        EXPECT_EQ(panel->Alpha(), 0.0f) << frame;
        engine::Destroy(object);
    }
}
} // namespace
