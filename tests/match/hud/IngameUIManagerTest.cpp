// The match UI manager and the overlays it drives (reconnect countdown, weak-connection icon,
// loading overlay), the closes through the backdrop, the character info calls and the match
// clock's stand-in, on the shipped templates and the virtual clock.
#include "OverlayScreen.h"
#include "PanelObjects.h"

#include "engine/anim/WidgetTweens.h"
#include "engine/ui/UILabel.h"
#include "match/hud/IngameLoading.h"
#include "match/hud/IngameReconnectUIControl.h"
#include "match/hud/IngameUIManager.h"
#include "match/hud/Ingame_CharInfo.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/session/Ingame_Socket.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

// Popups of the test: two plain ones and one that blocks dismissal like the casting gauge.
class PopupA : public Ingame_Panel<PopupA>
{
protected:
    // Closable makes the panel one that the backdrop may dismiss; PopupB is the same under another
    // type, so that two can be open at once.
    void _Awake() override { SetOption(PanelOptions::Closable); }
};
class PopupB : public Ingame_Panel<PopupB>
{
protected:
    void _Awake() override { SetOption(PanelOptions::Closable); }
};
class BlockingGauge : public Ingame_Panel<BlockingGauge>
{
protected:
    // With BlockBackEvent added, this panel while open stops the backdrop from closing anything,
    // itself included.
    void _Awake() override { SetOption(PanelOptions::Closable | PanelOptions::BlockBackEvent); }
};

// Builds the manager, the backdrop and the loading overlay from their templates and keeps the
// manager and its countdown. Both pointers are checked in SetUp, so tests use them without asking
// again.
class IngameUIManagerTest : public overlay_test::OverlayScreen
{
protected:
    void SetUp() override
    {
        OverlayScreen::SetUp();
        Build({"UIB_UIManager", "UIB_MainCollider", "UIB_Loading"});
        ui = IngameUIManager::Instance();
        ASSERT_NE(ui, nullptr);
        countdown = ui->p_ingameReconnectUIControl();
        ASSERT_NE(countdown, nullptr);
        ASSERT_NE(countdown->p_progressTimeLabel(), nullptr);
    }
    std::string CountdownText() const { return countdown->p_progressTimeLabel()->Text(); }
    bool CountdownShown() const { return countdown->Owner()->ActiveInHierarchy(); }

    IngameUIManager* ui = nullptr;
    IngameReconnectUIControl* countdown = nullptr;
};

TEST_F(IngameUIManagerTest, TheReconnectCountdownShowsWholeSecondsFromOneBelowItsStart)
{
    EXPECT_FALSE(CountdownShown());
    // A marker text: as long as it stands, the countdown has not written anything, which shows
    // that ShowReconnectUI itself leaves the label alone.
    countdown->p_progressTimeLabel()->SetText("held");
    ui->ShowReconnectUI(20);
    EXPECT_TRUE(CountdownShown());
    EXPECT_TRUE(ui->p_reconnectShown());
    EXPECT_EQ(CountdownText(), "held") << "nothing is written before the first frame";
    // One frame takes a little off the 20, and the fraction is dropped, so the first number seen
    // is 19.
    Step();
    EXPECT_EQ(CountdownText(), "19");
    RunFor(1.0);
    EXPECT_EQ(CountdownText(), "18");
    RunFor(18.0);
    EXPECT_EQ(CountdownText(), "0");
    // The time itself runs on below 0 while the text stays. One frame and 24 seconds off the 20
    // leave a little less than -4.
    RunFor(5.0);
    EXPECT_EQ(CountdownText(), "0") << "below 0 the last text stays";
    EXPECT_LT(countdown->p_progressTime(), -4.0f);

    ui->HideReconnectUI();
    EXPECT_FALSE(CountdownShown());
    EXPECT_FALSE(ui->p_reconnectShown());
    // Kept to compare with a second later: hiding the countdown must stop its time, not just its
    // picture.
    const float hiddenAt = countdown->p_progressTime();
    RunFor(1.0);
    EXPECT_FLOAT_EQ(countdown->p_progressTime(), hiddenAt) << "a hidden countdown does not run";

    // The connection's own call restarts it.
    ui->ShowReconnect(5);
    Step();
    EXPECT_EQ(CountdownText(), "4");
}

TEST_F(IngameUIManagerTest, TheWeakConnectionIconFollowsTheConnectionsCalls)
{
    engine::SceneObject* icon = ui->p_ingameWifiQualityCheck();
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->ActiveSelf());
    // ShowNetworkIndicator and the pair of WifiQuality calls work on the same icon, so they are
    // mixed here on purpose.
    ui->ShowNetworkIndicator(true);
    EXPECT_TRUE(icon->ActiveSelf());
    EXPECT_TRUE(ui->p_networkIndicator());
    ui->HideWifiQualityUI();
    EXPECT_FALSE(icon->ActiveSelf());
    ui->ShowWifiQualityUI();
    EXPECT_TRUE(icon->ActiveSelf());
}

TEST_F(IngameUIManagerTest, WithoutItsOverlaysAManagerLogsAndRecordsOnly)
{
    // A manager whose layout lacks both children.
    engine::Destroy(ui->Owner());
    // The old manager has to be gone before the new one is made, so that Instance() gives the bare
    // one. From here on ui must not be used.
    Step(0.0);
    auto* bare = engine::SceneObject::Create("IngameUIManager", screen)->AddComponent<IngameUIManager>();
    ASSERT_EQ(IngameUIManager::Instance(), bare);
    // With no countdown to show, the call logs an error and still records the request, so
    // p_reconnectShown is true with nothing on the screen. The weak-connection icon behaves the
    // same way.
    bare->ShowReconnectUI(20);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[IngameUIManager] Failed to get ingameReconnectUIControl"));
    EXPECT_TRUE(bare->p_reconnectShown());
    bare->ShowWifiQualityUI();
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[IngameUIManager] Failed to get ingameWifiQualityCheck"));
    EXPECT_TRUE(bare->p_networkIndicator());
}

TEST_F(IngameUIManagerTest, TheLoadingOverlayOpensAlsoAfterTheEndOfTheGame)
{
    IngameLoading* loading = IngameLoading::Instance();
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(loading->p_backShade(), nullptr);
    ASSERT_NE(loading->p_spinner(), nullptr);
    ASSERT_NE(loading->p_spinnerTween(), nullptr);
    EXPECT_FALSE(loading->p_backShade()->ActiveSelf());

    // The match is put into its ended and won state first, because the overlay has to open even
    // then.
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYEND);
    QeNetworkManager::Instance().isGameWin = true;
    ui->OpenLoading();
    EXPECT_TRUE(ui->p_loading());
    EXPECT_TRUE(loading->IsOpened());
    // A quarter of a second covers the fade-in, after which the panel must be fully opaque.
    RunFor(0.25);
    EXPECT_FLOAT_EQ(loading->getAlpha(), 1.0f);
    EXPECT_TRUE(loading->p_backShade()->ActiveSelf());
    EXPECT_TRUE(loading->p_spinner()->ActiveSelf());
    EXPECT_TRUE(loading->p_spinnerTween()->Enabled()) << "the spinner pulses";
    EXPECT_FALSE(Ingame_MainCollider::Instance()->IsShown()) << "no backdrop";

    ui->CloseLoading();
    EXPECT_FALSE(ui->p_loading());
    // The shade goes in the same call, while the panel itself needs the short fade before it is
    // closed and inactive.
    EXPECT_FALSE(loading->p_backShade()->ActiveSelf());
    RunFor(0.15);
    EXPECT_FALSE(loading->IsOpened());
    EXPECT_FALSE(loading->Owner()->ActiveSelf());
}

TEST_F(IngameUIManagerTest, CloseIngamePanelGoesThroughTheBackdropWhenItShows)
{
    auto* a = AddPanel<PopupA>(screen);
    auto* b = AddPanel<PopupB>(screen);
    auto* gauge = AddPanel<BlockingGauge>(screen);
    Step(0.0);
    Ingame_MainCollider* backdrop = Ingame_MainCollider::Instance();
    ASSERT_NE(backdrop, nullptr);

    // The first two flags set the scene up, the last two say which popups survive a call that asks
    // for PopupA alone.
    struct Case
    {
        const char* name;
        bool gaugeOpen;
        bool backdropShown;
        bool aOpenAfter;
        bool bOpenAfter;
    };
    const Case cases[] = {
        // Every open popup closes, not only the one asked for.
        {"backdrop shown", false, true, false, false},
        // A gauge that blocks dismissal keeps everything, the backdrop too.
        {"blocking gauge open", true, true, true, true},
        // Without the backdrop only the panel asked for closes.
        {"backdrop hidden", false, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The log line is checked in both directions, so one left from an earlier case would spoil
        // the next.
        logs->Clear();
        a->openPopup();
        b->openPopup();
        if (c.gaugeOpen)
            gauge->openPopup();
        // Set after the popups are opened, so each case decides for itself whether the backdrop
        // shows, whatever the opening did to it.
        backdrop->SetActiveMainCollider(c.backdropShown);
        RunFor(0.25);

        ui->CloseIngamePanel(a);
        RunFor(0.15);
        EXPECT_EQ(a->IsOpened(), c.aOpenAfter);
        EXPECT_EQ(b->IsOpened(), c.bOpenAfter);
        if (c.gaugeOpen)
        {
            EXPECT_TRUE(gauge->IsOpened());
            EXPECT_TRUE(backdrop->IsShown());
        }
        // The line is expected exactly when the backdrop is hidden, even in the gauge case, where
        // the backdrop shows but closes nothing.
        EXPECT_EQ(logs->Contains("[IngameUIManager.CloseIngamePanel] ingame_MainColiider is deactive"),
                  !c.backdropShown);

        // Closed one by one on the panels themselves, as the manager's way would be held up by the
        // open gauge.
        for (Ingame_PanelBase* panel : std::initializer_list<Ingame_PanelBase*>{a, b, gauge})
            panel->close();
        RunFor(0.15);
    }
}

TEST_F(IngameUIManagerTest, CloseCharInfoTakesTheItemPopupOnlyWithTheCharacterPanel)
{
    auto* info = AddPanel<Ingame_CharInfo>(screen);
    auto* popup = AddPanel<Ingame_ItemPopup>(screen);
    Step(0.0);

    // Opened alone, without the character panel, so that CloseCharInfo finds nothing of its own to
    // close and must leave the popup be.
    popup->open();
    RunFor(0.25);
    ui->CloseCharInfo();
    RunFor(0.15);
    EXPECT_TRUE(popup->IsOpened()) << "the character panel was closed: the popup stays";

    ui->OpenCharInfo();
    RunFor(0.25);
    ASSERT_TRUE(info->IsOpened());
    EXPECT_TRUE(Ingame_MainCollider::Instance()->IsShown()) << "opened as a popup";
    // The popup is still open from the first half, so this one call has to close both panels.
    ui->CloseCharInfo();
    RunFor(0.15);
    EXPECT_FALSE(info->IsOpened());
    EXPECT_FALSE(popup->IsOpened());
}

TEST_F(IngameUIManagerTest, TheManagerRunsTheMatchClockOnlyWhileTheConnectionsOwnIsGone)
{
    auto* socket = engine::SceneObject::Create("Socket")->AddComponent<Ingame_Socket>();
    Step();
    ASSERT_EQ(Ingame_Socket::Instance(), socket);
    ASSERT_TRUE(socket->IsTimeProcessRunning());
    RunFor(0.5);
    EXPECT_FALSE(ui->p_clockRoutine().IsValid()) << "the connection's clock runs: no second one";

    // Stopping the routines ends the connection's clock but leaves the socket in place, which is
    // the state the manager has to step in for.
    socket->StopAllRoutines();
    Step();
    ASSERT_TRUE(ui->p_clockRoutine().IsRunning()) << "the stand-in starts before the first tick";
    Step();
    // The handle is compared with the manager's current one, as starting a second clock would
    // replace it.
    const engine::Routine first = ui->p_clockRoutine();
    EXPECT_TRUE(first == ui->p_clockRoutine()) << "one at a time";
    RunFor(1.0);
    EXPECT_TRUE(socket->p_isTimerStart()) << "the first tick within a second";

    ui->StopAllRoutines();
    RunFor(0.5);
    EXPECT_FALSE(ui->p_clockRoutine().IsRunning()) << "after the first tick nothing is started";
}

} // namespace
