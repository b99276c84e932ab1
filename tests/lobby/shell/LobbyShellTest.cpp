/*
 * Builds the lobby scene with a signed-in player, then drives the lobby screen, its overlay bar
 * and their panels and checks the labels, active flags and account state that result. The base
 * fixture shows the lobby in SetUp, so a test starts after the first refresh. It then changes
 * shared state (the player singleton, the installed lobby sources or the wall clock), calls a
 * refresh or lets frames run, and reads scene objects by name. Two further fixtures put an HTTP
 * test server behind the requests; a route has to be set before the step that sends its request.
 */
#include "engine/anim/AnimComponents.h"
#include "engine/assets/BundleAssetSource.h"
#include "engine/net/HttpTransport.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/Object.h"
#include "engine/ui/UIDump.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "lobby/characters/CharacterComponents.h"
#include "lobby/characters/QeUIL_DeadMark.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/pass/QeIlvennePassManager.h"
#include "lobby/shell/LobbyShellComponents.h"
#include "lobby/shell/LobbyShellFixture.h"
#include "lobby/shell/LobbyShellSeams.h"
#include "lobby/shell/LobbyStartSeams.h"
#include "lobby/shell/QeUIL_Lobby.h"
#include "lobby/shell/QeUIL_LobbyCharacter.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"
#include "lobby/shell/QeUIL_LobbyIpassButton.h"
#include "lobby/shell/QeUIL_LobbyVHLive.h"
#include "lobby/tournament/QeTournamentManager.h"
#include "lobby/tournament/QeUIL_Lobby_TournamentInfo.h"
#include "match/presentation/SkinRenderer.h"
#include "model/TextRows.h"
#include "model/state/AccountSeams.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "net/api/ApiConstants.h"
#include "net/http/HttpRequestFactory.h"
#include "support/ApiOnTestServer.h"
#include "support/JsonList.h"
#include "support/Pump.h"
#include "support/TestServer.h"
#include "tutorial/QeTutorialManager.h"
#include "ui/ScreenFrameworkFixture.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/screens/QeUIG_FadeInOut.h"
#include "ui/screens/QeUIG_ToolTipBox.h"
#include "ui/widgets/QeUIButton.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <thread>

namespace
{
using GoodsType = QeUIL_LobbyGlobalUI_NaviBar::GoodsType;

// Makes one node of a template's JSON tree. Both lists pass through vhtest::List, since
// nlohmann::json can read braces around a single element either as a list of one or as the element
// itself.
nlohmann::json Node(const std::string& name, nlohmann::json components, nlohmann::json children = nullptr)
{
    nlohmann::json node{{"name", name}, {"components", vhtest::List(std::move(components))}};
    // The default null means a leaf: the node then has no "children" key at all, rather than an
    // empty list.
    if (!children.is_null())
        node["children"] = vhtest::List(std::move(children));
    return node;
}

// The lobby scene with the lobby's own screen and overlay templates from content/, a fade
// overlay and a signed-in player "Nia".
class LobbyShellTest : public LobbyShellFixture
{
protected:
    // The order matters: templates and component types first, then the account, then the hook for
    // derived fixtures, and the lobby show last, because showing the lobby already reads the
    // account and sends requests.
    void SetUp() override
    {
        LobbyShellFixture::SetUp();
        // The lobby's refreshes send requests: to a closed loopback port unless a test serves them.
        UseApi(ApiUrl());
        AddLobbyTemplates();
        // The cover starts transparent with its alpha tween disabled, so nothing fades until a
        // test asks for it.
        AddTemplate("UIG_FadeInOut.prefab",
                    Node("UIG_FadeInOut", {{{"type", "QeUIG_FadeInOut"}}},
                         {Node("FadeBG",
                               {{{"type", "UIWidget"}, {"alpha", 0.0}},
                                {{"type", "TweenAlpha"}, {"from", 0.0}, {"to", 1.0}, {"enabled", false}}})}));
        Register();
        // Only these two keys get a translation. Other keys show as themselves, which is why many
        // tests expect a raw key such as "VHBC_QuickPopup_Btn_Register" in a label.
        texts = std::make_unique<ScopedTextRows>(std::initializer_list<std::pair<std::string, std::string>>{
            {"모의실험", "Mock test"}, {"배치", "Placing"}});

        // The amounts all differ, so a counter bound to the wrong currency fails its check. Gem
        // and gold are above 999 to bring out the thousands separator.
        auto user = Nia();
        user->gem = 1234;
        user->gold = 56789;
        user->gorrinPoint = 7;
        user->experimentMemory = 90;
        user->league = Varnholt::Model::League::MOUSE1;
        user->leaguePoint = 2500;
        SignIn(user);

        // The last point at which a derived fixture can prepare for the requests that ShowLobby()
        // triggers, such as setting routes on its server.
        BeforeLobbyShows();
        ShowLobby();
        lobby = UI().p_lobbyUI<QeUIL_Lobby>();
        overlay = UI().p_lobbyGlobalUI<QeUIL_LobbyGlobalUI>();
        // A fatal failure in SetUp makes gtest skip the test body, so tests can use lobby, overlay
        // and bar without checking them again.
        ASSERT_NE(lobby, nullptr);
        ASSERT_NE(overlay, nullptr);
        bar = overlay->p_lobbyNaviBar();
        ASSERT_NE(bar, nullptr);
    }
    // SetUp runs after the whole fixture object is constructed, so an override is reached here and
    // may read members of its own class.
    virtual std::string ApiUrl() { return "http://127.0.0.1:1/api"; }
    virtual void BeforeLobbyShows() {}

    // The strip's shown cells, left to right, as (kind, count text).
    std::vector<std::pair<GoodsType, std::string>> Strip() const
    {
        // Activity is tested through the hierarchy, so a cell that is active itself but sits under
        // a hidden parent is left out. With the whole bar hidden the result is empty.
        std::vector<std::pair<GoodsType, std::string>> shown;
        for (const auto& cell : bar->p_listMainGoods())
            if (cell && cell->Owner()->ActiveInHierarchy())
                shown.emplace_back(cell->p_type(), Text(cell->Owner(), "Label_Count"));
        return shown;
    }
    // Plain pointers into the scene, fetched once in SetUp and not owned here. A test that deletes
    // and rebuilds the UI has to look the objects up again.
    QeUIL_Lobby* lobby = nullptr;
    QeUIL_LobbyGlobalUI* overlay = nullptr;
    QeUIL_LobbyGlobalUI_NaviBar* bar = nullptr;
};

// Follows one account through the bar: the values at first show, a changed balance after a
// refresh, a previewed cost, and the return to the real balance on a screen change.
TEST_F(LobbyShellTest, TheBarShowsTheProfileAndCountersOfTheAccountAndFollowsACurrencyChange)
{
    engine::SceneObject* profile = In(bar->Owner(), "Btn_Profile");
    EXPECT_TRUE(profile->ActiveInHierarchy());
    EXPECT_EQ(Text(profile, "Label_NickName"), "Nia");
    // The 2500 league points of SetUp, grouped by thousands. MOUSE1 takes the "XP" prefix; the
    // profile line test below covers the other forms.
    EXPECT_EQ(Text(profile, "Label_RP"), "XP : 2,500");
    using Cells = std::vector<std::pair<GoodsType, std::string>>;
    EXPECT_EQ(Strip(),
              (Cells{{GoodsType::Gem, "1,234"}, {GoodsType::Gold, "56,789"}, {GoodsType::GorrinPoint, "7"}}));
    // Every currency, in the drop-down list made on the bar's first frame.
    ASSERT_EQ(bar->p_listGoods().size(), 8u);
    EXPECT_EQ(bar->p_listGoods()[3]->p_type(), GoodsType::Memory);
    EXPECT_EQ(Text(bar->p_listGoods()[3]->Owner(), "Label_Count"), "90");

    // The picture the front end prints lists the nickname and the counters.
    const std::string dump = engine::ui::DumpUI();
    // Looks for the label's name followed by its depth, and apart from that for the quoted texts,
    // so the check does not depend on the rest of the dump's layout.
    EXPECT_NE(dump.find("Label_NickName depth"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"Nia\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"56,789\""), std::string::npos) << dump;

    // A purchase changed the account: the next refresh shows it.
    Player().p_user()->gem = 1000;
    // Writing the account does not touch the cells by itself; GoodsListRefresh() copies the new
    // amount into them.
    bar->GoodsListRefresh();
    EXPECT_EQ(Strip()[0].second, "1,000");
    // A cost being previewed shows on every gem cell until the next screen change.
    bar->UpdateGoods(GoodsType::Gem, -300);
    EXPECT_EQ(Strip()[0].second, "700");
    EXPECT_EQ(Text(bar->p_listGoods()[0]->Owner(), "Label_Count"), "700");
    UI().ChangeScene(QeE_UI_SCENE::L_Quest, QeE_UI_PART::L_Quest_Weekly);
    // The strip's contents depend on the screen: the weekly quest part swaps gem and gold for
    // tournament tickets, of which this account has none.
    EXPECT_EQ(Strip(), (Cells{{GoodsType::Tournament_Tiket, "0"}, {GoodsType::GorrinPoint, "7"}}));
    EXPECT_EQ(Text(bar->p_listGoods()[0]->Owner(), "Label_Count"), "1,000");
    EXPECT_FALSE(profile->ActiveSelf()) << "the profile line is the lobby's";
}

// Walks through the screens in one run, so every row starts from the state that the row before it
// left behind.
TEST_F(LobbyShellTest, EachScreenSetsUpTheBarAndTheBackground)
{
    struct Case
    {
        QeE_UI_SCENE scene;
        QeE_UI_PART part;
        // What the background's own active flag must be once the screen has changed; for the
        // waiting room this is the previous row's value.
        bool backgroundAfter;
        bool homeShown;
        float barAlpha;
        // Compared only on screens where the bar is visible, so the number in the waiting room
        // rows has no effect.
        size_t stripCells;
    };
    engine::SceneObject* background = overlay->p_lobbyBackground();
    ASSERT_NE(background, nullptr);
    // The order of the rows is part of the test. The waiting room comes once after the shop, which
    // hid the background, and once after the research room, which showed it; that tells "left
    // alone" apart from "always hidden" and "always shown".
    const Case cases[] = {
        {QeE_UI_SCENE::L_Lobby, QeE_UI_PART::None, true, false, 0.7f, 3},
        {QeE_UI_SCENE::L_Shop, QeE_UI_PART::L_Shop_Item, false, true, 0.3f, 3},
        // The waiting room leaves the background as it was (hidden by the shop).
        {QeE_UI_SCENE::L_GameWaiting, QeE_UI_PART::None, false, true, 0.3f, 3},
        {QeE_UI_SCENE::L_ResearchRoom, QeE_UI_PART::None, true, true, 0.3f, 3},
        {QeE_UI_SCENE::L_GameWaiting, QeE_UI_PART::None, true, true, 0.3f, 3},
        {QeE_UI_SCENE::L_Dictionary, QeE_UI_PART::None, false, true, 0.3f, 0},
        {QeE_UI_SCENE::L_Tournament, QeE_UI_PART::None, false, true, 0.3f, 3},
    };
    for (const Case& c : cases)
    {
        const std::string name(engine::Enum<QeE_UI_SCENE>::Name(c.scene));
        UI().ChangeScene(c.scene, c.part);
        // ActiveSelf is read rather than the hierarchy, so the check concerns the flag that the
        // screen change sets on this object and not its parents.
        EXPECT_EQ(background->ActiveSelf(), c.backgroundAfter) << name;
        EXPECT_EQ(In(bar->Owner(), "BTN_Home")->ActiveSelf(), c.homeShown) << name;
        EXPECT_FLOAT_EQ(In(bar->Owner(), "Spr_BackGround")->GetComponent<engine::ui::UISprite>()->Alpha(),
                        c.barAlpha)
            << name;
        // The whole bar is hidden on the waiting room and shown again on the next screen.
        EXPECT_EQ(bar->Owner()->ActiveSelf(), c.scene != QeE_UI_SCENE::L_GameWaiting) << name;
        // On the waiting room the bar's owner is inactive, so Strip() would be empty whatever
        // cells the bar had set up.
        if (c.scene != QeE_UI_SCENE::L_GameWaiting)
        {
            EXPECT_EQ(Strip().size(), c.stripCells) << name;
        }
    }
}

// Waiting is started before the screen change because the change is what sets up the bar. The
// character screen therefore comes up with both parts already hidden.
TEST_F(LobbyShellTest, WhileMatchMakingWaitsTheStripAndDropDownStayHidden)
{
    QeUIL_MatchingUI* matching = overlay->p_matchingUI();
    ASSERT_NE(matching, nullptr);
    matching->Owner()->SetActive(true);
    matching->StartWaiting(PlayMode::NORMAL);
    UI().ChangeScene(QeE_UI_SCENE::L_Character);
    EXPECT_TRUE(matching->Owner()->ActiveSelf()) << "the indicator shows while waiting";
    EXPECT_FALSE(In(bar->Owner(), "Tb_MainGoods")->ActiveSelf());
    EXPECT_FALSE(In(bar->Owner(), "GoodsList")->ActiveSelf());
    matching->StopWaiting();
    // The check for the visible strip comes after another screen change, which sets the bar up
    // again now that nobody is waiting.
    UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
    EXPECT_FALSE(matching->Owner()->ActiveSelf());
    EXPECT_TRUE(In(bar->Owner(), "Tb_MainGoods")->ActiveSelf());
}

// Runs the profile line through each of its texts by changing the account and calling
// SetPlayerProfile() directly, without a screen change.
TEST_F(LobbyShellTest, TheProfileLineTellsPlacementCarnivorePointsAndAPendingUpgrade)
{
    engine::SceneObject* profile = In(bar->Owner(), "Btn_Profile");
    using Varnholt::Model::League;
    struct Case
    {
        League league;
        // Matters for the league value 26 here: with 3 the line reads as still placing, with 10 it
        // shows points. The rows do not pin down where between the two the change happens.
        int32_t tenPlay;
        bool upgrade;
        const char* shown;
        bool rankNumberShown;
    };
    // Without a league table the server's points show as they are.
    const Case cases[] = {
        {League::MOUSE1, 0, false, "XP : 2,500", true},
        {League::ELEPHANT1, 0, false, "XP : 2,500", true},
        {static_cast<League>(26), 10, false, "RP : 2,500", true},
        {static_cast<League>(26), 3, false, "Placing", false},
        {static_cast<League>(26), 10, true, "RP :  - ", true},
    };
    for (const Case& c : cases)
    {
        Player().p_user()->league = c.league;
        Player().p_carnivorousTenPlay = c.tenPlay;
        // Cleared in every round so that an upgrade set for one row cannot reach the next. A
        // default-made value is enough, since its presence alone is what the row tests.
        Player().p_upgradeLeagueInfo.reset();
        if (c.upgrade)
            Player().p_upgradeLeagueInfo.emplace();
        bar->SetPlayerProfile();
        // "Placing" is the translation SetUp gave for its Korean key, so that row also shows that
        // the text goes through the text table.
        EXPECT_EQ(Text(profile, "Label_RP"), c.shown) << c.shown;
        EXPECT_EQ(In(profile, "Sprite_RankNumber")->ActiveSelf(), c.rankNumberShown) << c.shown;
    }
}

// Checks each menu entry's dot against its own source, and the menu button's dot as the union of
// them.
TEST_F(LobbyShellTest, MenuRedDotsFollowTheAccountAndTheMenuButtonShowsAnyOfThem)
{
    engine::SceneObject* menuDot = In(In(bar->Owner(), "BTN_Hamburger"), "Sprite_RedDot");
    ASSERT_NE(bar->MenuRedDot("BTN_MailBox"), nullptr);
    ASSERT_NE(bar->MenuRedDot("BTN_Setting"), nullptr);
    ASSERT_NE(bar->MenuRedDot("BTN_Collection"), nullptr);
    // A menu entry without a red dot yields null, so callers have to expect a null result for some
    // names.
    EXPECT_EQ(bar->MenuRedDot("BTN_Ranking"), nullptr);
    bar->RefreshRedDot();
    EXPECT_FALSE(menuDot->ActiveSelf());

    // Overrides one question and leaves the others to the base class's defaults, so the collection
    // dot is all that this source can light.
    struct CollectionReward : ILobbyShellSources
    {
        bool HasSkinCollectionReward() const override { return true; }
    };
    struct Case
    {
        bool post;
        int32_t unread;
        bool collection;
    };
    // Exactly one cause is on in each round. The menu button's dot must therefore light for each
    // cause alone, and the dots of the round before must go out again.
    for (const Case& c : {Case{true, 0, false}, Case{false, 2, false}, Case{false, 0, true}})
    {
        Player().p_user()->newPostArrived = c.post;
        Player().p_supportNotiCount = c.unread;
        // Installing replaces the earlier sources, and null takes them away, so the collection
        // reward does not last beyond its own row.
        LobbyShellSeams::InstallSources(c.collection ? std::make_shared<CollectionReward>() : nullptr);
        // Through the account state's seam, as the product and collection managers reach it.
        AccountSeams::Screens().RefreshLobbyRedDots();
        EXPECT_EQ(bar->MenuRedDot("BTN_MailBox")->ActiveSelf(), c.post);
        EXPECT_EQ(bar->MenuRedDot("BTN_Setting")->ActiveSelf(), c.unread > 0);
        EXPECT_EQ(bar->MenuRedDot("BTN_Collection")->ActiveSelf(), c.collection);
        EXPECT_TRUE(menuDot->ActiveSelf());
    }
}

TEST_F(LobbyShellTest, TheMenuAndTheDropDownListCloseEachOtherAndTheBackKeyClosesThem)
{
    engine::SceneObject* menu = In(bar->Owner(), "HamburgerWindow");
    engine::SceneObject* list = In(bar->Owner(), "GoodsListWindow");
    auto tap = [this](const char* name)
    {
        // A second passes on the world's clock before each click, so no two taps fall on the same
        // instant.
        world.AdvanceClock(1.0);
        In(bar->Owner(), name)->GetComponent<QeUIButton>()->OnClick();
    };
    tap("BTN_GoodsList");
    EXPECT_TRUE(list->ActiveSelf());
    tap("BTN_Hamburger");
    EXPECT_TRUE(menu->ActiveSelf());
    EXPECT_FALSE(list->ActiveSelf());
    // OnBack() returns true when it used the key to close something. The second call finds nothing
    // open and returns false, which leaves the key to whoever comes next.
    EXPECT_TRUE(overlay->OnBack());
    EXPECT_FALSE(menu->ActiveSelf());
    EXPECT_FALSE(overlay->OnBack()) << "nothing open: the key goes on";
}

// Both buttons hang on the same condition. League value 26 with 3 plays is still locked, so the
// league alone is not enough; with 10 plays both open.
TEST_F(LobbyShellTest, TheMockTestButtonAndTheTournamentLockFollowTheLeague)
{
    engine::SceneObject* mockTest = In(lobby->Owner(), "BTN_MockTest");
    engine::SceneObject* lock = In(In(lobby->Owner(), "Btn_Tournament"), "Lock");
    struct Case
    {
        Varnholt::Model::League league;
        int32_t tenPlay;
        bool locked;
    };
    for (const Case& c : {Case{Varnholt::Model::League::MOUSE1, 0, true},
                          Case{static_cast<Varnholt::Model::League>(26), 3, true},
                          Case{static_cast<Varnholt::Model::League>(26), 10, false}})
    {
        Player().p_user()->league = c.league;
        Player().p_carnivorousTenPlay = c.tenPlay;
        // Two separate refreshes: the first updates the mock test button, the second the
        // tournament button with its lock.
        lobby->UpdateMockTestBtn();
        lobby->UpdateTournament();
        // A locked button loses its text altogether, while its icon stays in place at an alpha of
        // 0.2.
        EXPECT_EQ(Text(mockTest, "Label"), c.locked ? "" : "Mock test");
        EXPECT_FLOAT_EQ(In(mockTest, "Sprite_Icon")->GetComponent<engine::ui::UISprite>()->Alpha(),
                        c.locked ? 0.2f : 1.0f);
        EXPECT_EQ(In(mockTest, "Sprite_Lock")->ActiveSelf(), c.locked);
        EXPECT_EQ(lock->ActiveSelf(), c.locked);
        EXPECT_FALSE(In(In(lobby->Owner(), "Btn_Tournament"), "TournamentWaiting_Time")->ActiveSelf());
    }
}

TEST_F(LobbyShellTest, TheBannerListTakesTheOpenFirstPurchaseOfferAndTheRunningPickUps)
{
    using Record = Varnholt::Model::AttendanceEventRecord;
    const auto now = engine::Services::WallClock()->UtcNow();
    // Builds a record that expires the given number of hours from now; a negative number makes one
    // that has already run out. The event id is the same for all, so only the reward flag and the
    // expiry decide.
    auto record = [now](bool rewarded, int hours)
    {
        Record made;
        made.eventId = 3;
        made.rewarded = rewarded;
        made.expireDtm = now + std::chrono::hours(hours);
        return made;
    };
    struct Case
    {
        Record firstPurchase;
        size_t banners;
    };
    // The second and third row each spoil one condition of the first: the reward already taken, or
    // the time 5 hours past. Either is enough to drop the banner.
    for (const Case& c : {Case{record(false, 5), 1}, Case{record(true, 5), 0}, Case{record(false, -5), 0}})
    {
        // The whole list is replaced, so no record of an earlier round can add a banner to the
        // count.
        Player().p_attendanceEventRecords = std::vector<Record>{c.firstPurchase};
        lobby->UpdateEventBanner();
        ASSERT_EQ(lobby->p_eventBanners().size(), c.banners);
        if (c.banners == 1)
        {
            EXPECT_EQ(lobby->p_eventBanners()[0].productName, ProductName::FIRST_IAP);
            EXPECT_TRUE(lobby->p_eventBanners()[0].attendanceEventRecord.has_value());
        }
    }
}

// Covers a later visit: with isFirstLobby false the step does not enter the first-visit chain that
// the next test follows.
TEST_F(LobbyShellTest, TheOpeningStepShowsTheBanButtonMarksTheLobbyLoadedAndRemovesTheCover)
{
    QeUIG_FadeInOut* fade = UI().p_fadeInOut();
    ASSERT_NE(fade, nullptr);
    // Brings the cover up first, and the fatal check below proves it is there; otherwise its
    // absence at the end would show nothing.
    fade->FadeIn(0.0f, 0.0f);
    RunFor(0.2);
    ASSERT_TRUE(fade->isPlayFading());
    Player().p_isExsitBanMode = true;
    Player().isFirstLobby = false;
    // Set to false beforehand because it lives in a singleton: the true expected below can then
    // come only from LobbyOpenEvent().
    QeTutorialManager::Instance().p_finishLobbyLoad = false;

    lobby->LobbyOpenEvent();
    EXPECT_TRUE(In(lobby->Owner(), "Btn_Ban")->ActiveSelf());
    EXPECT_TRUE(QeTutorialManager::Instance().p_finishLobbyLoad);
    RunFor(0.2);
    EXPECT_TRUE(fade->isPlayFading()) << "the cover waits 0.3 s";
    // Together with the 0.2 s above this makes 0.7 s since the opening step, well past the 0.3 s
    // delay.
    RunFor(0.5);
    EXPECT_FALSE(fade->isPlayFading());
}

// Runs the opening step twice with the visit still marked as the first: once with a popup that
// opens and stays open, once with nobody to open it.
TEST_F(LobbyShellTest, TheFirstVisitStartsItsChainAtTheNoticePopupOrWithoutOneEndsIt)
{
    struct Popups : ILobbyShellSources
    {
        std::vector<QeE_UIPopup_Type> opened;
        // Returning true reports the popup as opened, so the chain waits for its close. No close
        // is ever reported here, hence just one entry in the list.
        bool OpenPopup(QeE_UIPopup_Type type, const std::any&) override
        {
            opened.push_back(type);
            return true;
        }
    };
    auto popups = std::make_shared<Popups>();
    LobbyShellSeams::InstallSources(popups);
    ASSERT_TRUE(Player().isFirstLobby);
    lobby->LobbyOpenEvent();
    EXPECT_EQ(popups->opened, std::vector<QeE_UIPopup_Type>{QeE_UIPopup_Type::Notice});
    EXPECT_TRUE(Player().isFirstLobby) << "the chain ends when the notice popup has closed";
    EXPECT_TRUE(QeTutorialManager::Instance().p_finishLobbyLoad);

    // No notice popup to open: the chain goes on at once and reaches its end.
    LobbyShellSeams::InstallSources(nullptr);
    // The flag is still true from the first call, so this counts as a first visit again. This time
    // the end of the chain clears it.
    lobby->LobbyOpenEvent();
    EXPECT_FALSE(Player().isFirstLobby);
}

// Match-making that is already waiting cuts the opening step short. The three checks are the
// step's later effects: the ban button, the loaded mark and the end of the first-visit chain.
TEST_F(LobbyShellTest, AnOpeningStepWhileMatchMakingWaitsStopsAfterTheCharacter)
{
    QeUIL_MatchingUI* matching = overlay->p_matchingUI();
    matching->Owner()->SetActive(true);
    matching->StartWaiting(PlayMode::RANK);
    Player().p_isExsitBanCharacter = true;
    lobby->LobbyOpenEvent();
    EXPECT_FALSE(In(lobby->Owner(), "Btn_Ban")->ActiveSelf());
    // Nothing in this test sets the mark to false, so it relies on the fixture starting with it
    // cleared.
    EXPECT_FALSE(QeTutorialManager::Instance().p_finishLobbyLoad);
    EXPECT_TRUE(Player().isFirstLobby);
}

TEST_F(LobbyShellTest, TheLiveReminderShowsForAStreamerOnlyAndClosesItselfAfterTenSeconds)
{
    // Hands the lobby a broadcast state that the test can rewrite between calls. The test keeps
    // the shared pointer, so a change to own or matchEnded takes effect at the next ShowVHLive().
    struct Streamer : ILobbyShellSources
    {
        OwnBroadcast own;
        bool matchEnded = false;
        int created = 0;
        OwnBroadcast OwnBroadcastRoom() const override { return own; }
        void CreateOwnBroadcastRoom() override { ++created; }
        bool HasMatchEndedThisRun() const override { return matchEnded; }
    };
    auto streamer = std::make_shared<Streamer>();
    LobbyShellSeams::InstallSources(streamer);
    engine::SceneObject* box = In(lobby->Owner(), "VHLive");
    const auto now = engine::Services::WallClock()->UtcNow();
    struct Case
    {
        bool isStreamer, saved, live;
        // The age of the broadcast room: it becomes a start time this many minutes before now.
        int minutes;
        bool matchEnded;
        const char* desc; // null: hidden
    };
    // The 59 and 60 minute rows fix the limit for the reminder to extend a live room: a full hour
    // counts, a minute less does not. The last row equals the registering one except for the ended
    // match, which suppresses the box.
    const Case cases[] = {
        {false, true, false, 0, false, nullptr},
        {true, false, false, 0, false, nullptr},
        {true, true, false, 0, false, "VHBC_QuickPopup_Guide_Register1"},
        {true, true, true, 59, false, nullptr},
        {true, true, true, 60, false, "VHBC_QuickPopup_Guide_Extend1"},
        {true, true, false, 0, true, nullptr},
    };
    for (const Case& c : cases)
    {
        streamer->own = {c.isStreamer, c.saved, now - std::chrono::minutes(c.minutes), c.live};
        streamer->matchEnded = c.matchEnded;
        // Has to hide as well as show: the 59 minute row expects a hidden box right after a row
        // that left it visible.
        lobby->ShowVHLive();
        EXPECT_EQ(box->ActiveSelf(), c.desc != nullptr) << (c.desc ? c.desc : "hidden");
        if (c.desc != nullptr)
        {
            EXPECT_EQ(Text(box, "Label_Desc"), c.desc);
        }
    }
    // Back to a state that shows the box, with a fresh show to time. It is still open 9.5 s later
    // and closed at 10.5 s, which brackets the ten seconds.
    streamer->own = {true, true, now, false};
    streamer->matchEnded = false;
    lobby->ShowVHLive();
    RunFor(9.5);
    EXPECT_TRUE(box->ActiveSelf());
    RunFor(1.0);
    EXPECT_FALSE(box->ActiveSelf());
    EXPECT_TRUE(Player().broadcastAlarmOff) << "the timed close counts as a dismissal";
    // Once dismissed, asking again has no effect, even though the broadcast state would still call
    // for the reminder.
    lobby->ShowVHLive();
    EXPECT_FALSE(box->ActiveSelf());
}

// The lobby's request of the active character and its free-draw red dot, answered by the test
// server.
class LobbyShellServerTest : public LobbyShellTest
{
protected:
    // The server is a member of this class and exists before SetUp runs, so its address can be
    // used for the very first lobby request.
    std::string ApiUrl() override { return server.baseUrl() + "/api"; }
    // Every lobby show asks for the free draw's time; a failed request would bring the error
    // handling into every test.
    void BeforeLobbyShows() override { Answer("/users/remainFreeGrpRouletteTime", {{"remainTime", 3600}}); }
    // Sets the reply to a GET. The result code travels inside the JSON body, so a code such as
    // 9300 is a refusal written in the envelope and is not set as the route's HTTP status.
    void Answer(const std::string& path, const nlohmann::json& rst, int cod = 200, int times = 0)
    {
        vhtest::TestRoute route;
        route.method = "GET";
        route.path = "/api" + path;
        route.times = times;
        route.headers = {{"Content-Type", "application/json; charset=utf-8"}};
        // Any code but 200 brings the message "refused". Tests look for that word in the log to
        // know that an error answer has arrived.
        route.body = nlohmann::json{
            {"cod", cod},
            {"msg", cod == 200 ? "" : "refused"},
            {"eac", 0},
            {"rst", rst}}.dump();
        (void)server.SetRoute(route);
    }
    // Compares the whole URL, so a request with a query string would not be counted.
    size_t RequestsTo(const std::string& path)
    {
        size_t count = 0;
        for (const auto& request : server.Requests())
            count += request.url == "/api" + path ? 1 : 0;
        return count;
    }

    vhtest::TestServer server;
};

TEST_F(LobbyShellServerTest, TheActiveCharacterAnswerBecomesTheEnteredCharacterAndItsSkinShows)
{
    // Records what the account code passes on about the tournament start, so the test needs no
    // real tournament manager.
    struct Tournament : IAccountTournament
    {
        std::optional<engine::json::Instant> start;
        int calls = 0;
        void SetStartDtm(std::optional<engine::json::Instant> startDtm) override
        {
            start = startDtm;
            ++calls;
        }
    };
    auto tournament = std::make_shared<Tournament>();
    AccountSeams::InstallTournament(tournament);
    // The character arrives under short keys; cnm and ast carry the 77 and 1602 that the checks
    // below look for. The start time is in milliseconds since the epoch.
    Answer("/characters/activeCharacter",
           {{"newRequestArrived", false},
            {"activeCharacter",
             nlohmann::json::parse(
                 R"({"cnm":77,"unm":4242,"cls":16,"crd":3,"ast":1602,"ehx":12,"cpt":3,"unn":"Nia","lwd":"a",)"
                 R"("wwd":"b","ddm":1718000000000,"ctt":3,"leg":30,"nrs":3600,"rpc":10,"rwc":4,)"
                 R"("npc":20,"nwc":7,"gbd":2,"ptn":true,"wks":false,"lik":null,"itr":true,"ptt":3,)"
                 R"("wkn":1,"crl":0,"itv":5,"rck":true,"prg":0.25,"psi":14001,"tnm":1,"l2d":true,)"
                 R"("hst":false,"rtc":6,"mcc":3})")},
            {"tournamentStartDtm", 1767225600000LL}});
    // Through the lobby start's seam, as the lobby summary's handler calls it.
    LobbyStartSeams::LobbyCharacter().RequestActiveCharacter();
    // The answer arrives asynchronously, so frames are pumped until the entered character is set.
    // The log is printed if the wait fails.
    ASSERT_TRUE(PumpUntil([&] { return Player().p_enterCharacter.has_value(); })) << LogText();
    EXPECT_EQ(Player().p_enterCharacter->characterNum, 77);
    EXPECT_EQ(Player().p_user()->activeCharacterNum, 77);
    // At least one call, not exactly one; the next line looks only at the value delivered last.
    EXPECT_GE(tournament->calls, 1);
    EXPECT_EQ(tournament->start, engine::json::FromEpochMilliseconds(1767225600000LL));
    QeUIL_LobbyCharacter* character = lobby->p_lobbyCharacter();
    ASSERT_NE(character->p_skinRenderer(), nullptr);
    EXPECT_EQ(character->p_skinRenderer()->SkinCode(), 1602);
    EXPECT_TRUE(In(character->Owner(), "DeadMark")->ActiveSelf()) << "status 3 is dead";
}

// The character entered beforehand has number 5, so either overwriting or clearing it would be
// noticed.
TEST_F(LobbyShellServerTest, AnErrorAnswerToTheActiveCharacterChangesNothing)
{
    Varnholt::Model::Character before;
    before.characterNum = 5;
    Player().p_enterCharacter = before;
    Answer("/characters/activeCharacter", nullptr, 9300);
    lobby->p_lobbyCharacter()->RequestActiveCharacter();
    // The answer is in once its envelope is logged; its handling runs in the frames after.
    ASSERT_TRUE(PumpUntil([&] { return logs->Contains("\"refused\""); })) << LogText();
    // Without these frames the check could run before the answer is handled, and would then pass
    // even if the handling changed the character.
    RunFrames(5);
    EXPECT_EQ(Player().p_enterCharacter->characterNum, 5);
}

TEST_F(LobbyShellServerTest, TheTechnologyDotAsksTheServerAndTheShopDotStaysOff)
{
    engine::SceneObject* technology = In(In(lobby->Owner(), "BTN_Technology"), "Sprite_RedDot");
    engine::SceneObject* shop = In(In(lobby->Owner(), "BTN_Shop"), "Sprite_RedDot");
    engine::SceneObject* quest = In(In(lobby->Owner(), "BTN_Quest"), "Sprite_RedDot");
    engine::SceneObject* mockTest = In(In(lobby->Owner(), "BTN_MockTest"), "Sprite_RedDot");
    // The same account values that unlock the mock test button in the test above; here they let
    // its red dot show.
    Player().p_user()->league = static_cast<Varnholt::Model::League>(26);
    Player().p_carnivorousTenPlay = 10;
    struct QuestCleared : ILobbyShellSources
    {
        bool IsAnyQuestCleared() const override { return true; }
    };
    LobbyShellSeams::InstallSources(std::make_shared<QuestCleared>());
    // The lobby's first refresh asked already: a free draw an hour away.
    ASSERT_TRUE(PumpUntil([&] { return logs->Contains("\"remainTime\":3600"); }));
    RunFrames(2);
    EXPECT_FALSE(technology->ActiveSelf());
    server.Reset();
    Answer("/users/remainFreeGrpRouletteTime", {{"remainTime", 0}});
    // Sends the free-draw request again. With no time remaining the technology dot lights, but
    // only once the answer is in, hence the wait.
    lobby->UpdateRedDot();
    ASSERT_TRUE(PumpUntil([&] { return technology->ActiveSelf(); }));
    EXPECT_FALSE(shop->ActiveSelf());
    EXPECT_TRUE(quest->ActiveSelf());
    EXPECT_TRUE(mockTest->ActiveSelf()) << "a carnivore player in no mini-league group yet";
}

// The lobby's screen and overlay as the build packs them: a bundle that the start-up downloads.
TEST_F(LobbyShellTest, TheLobbyTemplatesComeFromTheDownloadedLobbyBundle)
{
    // Reads the bundle from the build's output directory, so the build must have packed the
    // content before this test can pass.
    auto packed = engine::BundleAssetSource::Open(std::string(VH_BINARY_DIR) +
                                                  "/content-server/0.0.0/Android/lobby.bundle");
    ASSERT_FALSE(packed.IsError()) << packed.ErrorMessage();
    std::ifstream shipped(std::string(VH_BINARY_DIR) + "/StreamingAssets/lobby.bundle");
    EXPECT_FALSE(shipped.good()) << "the lobby bundle does not ship with the application";

    // Starts with a fresh resource manager, without the templates that SetUp added, so that what
    // is created below has to come from the bundle.
    QeResourceManager::ResetInstanceForTests();
    Resources().Init();
    Resources().AddBundle(packed.Value());
    UI().DeleteGlobalUI({QeE_UI_SCENE::G_LobbyGlobalUI});
    // The overlay root comes from the bundle too (the scene's UI root stays the one made before).
    engine::Destroy(UI().p_goUIGlobal());
    // Gives the destruction a frame to take effect before the UI is built anew.
    Step();
    UI().CreateSceneUI();
    EXPECT_NE(UI().p_lobbyUI<QeUIL_Lobby>(), nullptr);
    ASSERT_NE(UI().p_goUIGlobal(), nullptr);
    EXPECT_NE(UI().p_goUIGlobal()->FindDescendant("Camera"), nullptr);
    // Looked up again because the fixture's overlay pointer refers to the overlay deleted above.
    auto* made = UI().p_lobbyGlobalUI<QeUIL_LobbyGlobalUI>();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->p_lobbyNaviBar(), nullptr);
    EXPECT_FALSE(logs->Contains("Resource is null - UIL_Lobby")) << LogText();
    EXPECT_FALSE(logs->Contains("Resource is null - UI_Global")) << LogText();
}

// ---- The revival countdown, the pass button, the live reminder and the tournament panel ----

// Moves the wall clock and runs one frame, as a frame that took that long would.
#define VH_PASS_TIME(span)                                                                                   \
    do                                                                                                       \
    {                                                                                                        \
        services.WallClock().Advance(span);                                                                  \
        Step();                                                                                              \
    } while (false)

TEST_F(LobbyShellTest, TheDeadMarkShowsHoursWithinTheDayAndCallsBackOnceWhenTheTimeIsUp)
{
    using namespace std::chrono_literals;
    QeUIL_DeadMark* mark = lobby->p_lobbyCharacter()->p_deadMark();
    ASSERT_NE(mark, nullptr);
    engine::SceneObject* object = mark->Owner();
    EXPECT_FALSE(object->ActiveSelf()) << "hidden and idle until started";
    const auto now = engine::Services::WallClock()->UtcNow();
    // Whole days are dropped, so 26 hours show as 2, and fractions of a second are cut off rather
    // than rounded: 59.9 s shows as 59.
    const std::pair<std::chrono::system_clock::duration, const char*> cases[] = {
        {1h + 5min + 9s, "01:05:09"},
        {26h, "02:00:00"},
        {59s + 900ms, "00:00:59"},
    };
    for (const auto& [left, shown] : cases)
    {
        // Also shows that an empty callback is accepted and that a running mark can be started
        // again without being stopped first.
        mark->StartDeadMark(now + left, {});
        EXPECT_TRUE(object->ActiveSelf());
        EXPECT_EQ(Text(object, "Label_Time"), shown);
        EXPECT_EQ(Text(object, "Label_Dead"), "사망");
    }

    // A new start replaces the instant and the callback; each end calls back exactly once.
    int first = 0;
    // Two counters tell the callbacks apart: the start for 10 s is replaced at once by the one for
    // 3 s, so only the second may ever count.
    int second = 0;
    mark->StartDeadMark(now + 10s, [&] { ++first; });
    mark->StartDeadMark(now + 3s, [&] { ++second; });
    // The wall clock moves and then a single frame runs, since the mark updates its label per
    // frame. One of the three seconds is gone.
    VH_PASS_TIME(1s);
    EXPECT_EQ(Text(object, "Label_Time"), "00:00:02");
    VH_PASS_TIME(1500ms);
    EXPECT_TRUE(object->ActiveSelf()) << "half a second is left";
    EXPECT_EQ(second, 0);
    // Now 1 + 1.5 + 0.5 = 3 s have passed and exactly nothing is left, which already counts as the
    // end.
    VH_PASS_TIME(500ms);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_FALSE(mark->p_isStart());
    // Goes past the 10 s instant of the replaced start as well, and past the end of the second, so
    // a leftover timer or a repeated call would show up.
    VH_PASS_TIME(20s);
    RunFrames(3);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0) << "the replaced callback never runs";
}

TEST_F(LobbyShellTest, ADeadMarkStartedPastItsTimeShowsForOneFrameAndOneHiddenAcrossItsTimeCallsNobody)
{
    using namespace std::chrono_literals;
    QeUIL_DeadMark* mark = lobby->p_lobbyCharacter()->p_deadMark();
    engine::SceneObject* object = mark->Owner();
    int calls = 0;
    // StartDeadMark() itself never calls back, even for an instant already past; the end is
    // noticed in the next frame. A caller therefore does not get its callback while still inside
    // the start call.
    mark->StartDeadMark(engine::Services::WallClock()->UtcNow() - 5s, [&] { ++calls; });
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(calls, 0);
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(object->ActiveSelf());

    // The owner hides while the mark counts and shows again after the revival time.
    calls = 0;
    engine::SceneObject* owner = lobby->p_lobbyCharacter()->Owner();
    mark->StartDeadMark(engine::Services::WallClock()->UtcNow() + 10s, [&] { ++calls; });
    VH_PASS_TIME(1s);
    owner->SetActive(false);
    // 21 s have passed in all, so the 10 s ran out while the mark's owner was inactive.
    VH_PASS_TIME(20s);
    owner->SetActive(true);
    EXPECT_TRUE(object->ActiveSelf()) << "still counting while its owner was hidden";
    // The first frame after the owner returns ends the count and hides the mark, but without the
    // callback.
    Step();
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_FALSE(mark->p_isStart());
    EXPECT_EQ(calls, 0) << "the owner that hid it is not called";
}

TEST_F(LobbyShellTest, ThePassButtonShowsTheRunningEpisodeAndOpensEvenAnEpisodePastItsEnd)
{
    using namespace std::chrono_literals;
    // The manager is a singleton, so the test begins and ends with a reset to keep its episode out
    // of other tests.
    QeIlvennePassManager::ResetInstanceForTests();
    QeUIL_LobbyIpassButton* pass = lobby->p_ipassButton();
    ASSERT_NE(pass, nullptr);
    engine::SceneObject* block = pass->p_activeObject();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(Text(pass->Owner(), "Label"), "LOBBY_SCENE_IPASS_BTN_01");
    auto* slider = In(block, "Sprite_GaugeBg")->GetComponent<engine::ui::UISlider>();
    ASSERT_NE(slider, nullptr);
    // A reference into the manager, so an assignment here changes what the button reads. It is not
    // to be used after the reset at the end of the test.
    auto& active = QeIlvennePassManager::Instance().p_activeIlvennePass;
    const auto now = engine::Services::WallClock()->UtcNow();
    struct Case
    {
        int32_t point;
        std::chrono::system_clock::duration expireIn;
        bool shown;
        float value;
        const char* count;
    };
    // The gauge shows what is left over after full hundreds: 1250 gives 50 of 100, 6000 gives 0.
    // An expiry of 0 s is hidden just like one in the past, so an episode is over at the very
    // instant it expires.
    const Case cases[] = {
        {1250, 24h, true, 0.5f, "50/100"}, {99, 1h, true, 0.99f, "99/100"},
        {6000, 1min, true, 0.0f, "0/100"}, {1250, -1s, false, 0.0f, nullptr},
        {1250, 0s, false, 0.0f, nullptr},
    };
    for (const Case& c : cases)
    {
        Varnholt::Model::IlvennePassProgress episode;
        episode.episode = 3;
        episode.point = c.point;
        episode.status = 1;
        episode.expireDtm = now + c.expireIn;
        active = episode;
        // Changing the episode is not enough; SetData() carries it over to the button.
        pass->SetData();
        EXPECT_EQ(block->ActiveSelf(), c.shown) << c.point;
        if (!c.shown)
            continue;
        // The title's key has no translation here and so appears raw, after a prefix made from the
        // episode number.
        EXPECT_EQ(Text(block, "Label_Title"), "EP3. Ipass/Episode3/Title");
        EXPECT_FLOAT_EQ(slider->Value(), c.value);
        EXPECT_EQ(Text(block, "Label_Count"), c.count);
        EXPECT_FALSE(Text(block, "Label_Time").empty());
    }
    active.reset();
    pass->SetData();
    EXPECT_FALSE(block->ActiveSelf()) << "no episode runs";

    // The countdown runs SetData again at the episode's end, which hides the block.
    Varnholt::Model::IlvennePassProgress ending;
    ending.episode = 4;
    ending.point = 10;
    ending.status = 1;
    // Two steps of one second reach the expiry exactly. No further call of SetData() is made by
    // the test, so the countdown alone must hide the block.
    ending.expireDtm = now + 2s;
    active = ending;
    pass->SetData();
    ASSERT_TRUE(block->ActiveSelf());
    VH_PASS_TIME(1s);
    EXPECT_TRUE(block->ActiveSelf());
    VH_PASS_TIME(1s);
    RunFrames(2);
    EXPECT_FALSE(block->ActiveSelf());

    // A click asks only whether an episode exists: one past its end opens the detail screen.
    AddTemplate("UIL_IlvennePass.prefab", {{"components", {{{"type", "TestScreen"}}}}});
    AddTemplate("UIL_IlvennePass_Archives.prefab", {{"components", {{{"type", "TestScreen"}}}}});
    // This click goes through the button component and so tests its wiring too; the later ones
    // call the handler directly.
    pass->Owner()->GetComponent<QeUIButton>()->OnClick();
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_IlvennePass_Detail) << LogText();
    UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
    // With no episode at all, rather than one that has ended, the click leads to the archive.
    active.reset();
    pass->OnClick();
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_IlvennePass_Archive);
    UI().ChangeScene(QeE_UI_SCENE::L_Lobby);

    // While match-making waits the button is grey, and a click goes nowhere.
    active = ending;
    // The clock has moved on since "ending" was made and its expiry has passed, so it gets a new
    // one to make the block visible.
    active->expireDtm = engine::Services::WallClock()->UtcNow() + 1h;
    QeUIL_MatchingUI* matching = overlay->p_matchingUI();
    matching->Owner()->SetActive(true);
    matching->StartWaiting(PlayMode::NORMAL);
    // The grey state is set during SetData(), so it has to run after waiting starts, and again
    // after it stops.
    pass->SetData();
    EXPECT_TRUE(pass->Owner()->GetComponent<QeUIButton>()->IsGrayScale());
    EXPECT_TRUE(In(block, "Sprite_GaugeBg")->GetComponent<engine::ui::UISprite>()->IsGrey());
    pass->OnClick();
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Lobby);
    matching->StopWaiting();
    pass->SetData();
    EXPECT_FALSE(pass->Owner()->GetComponent<QeUIButton>()->IsGrayScale());
    EXPECT_FALSE(In(block, "Sprite_GaugeBg")->GetComponent<engine::ui::UISprite>()->IsGrey());
    QeIlvennePassManager::ResetInstanceForTests();
}

TEST_F(LobbyShellTest, TheLiveRemindersTimedCloseStartsAgainOnEachShowAndIsDroppedWhenTheBoxHides)
{
    struct Streamer : ILobbyShellSources
    {
        int created = 0;
        // A streamer with a saved room that is not live and has no start time, which calls for the
        // registering form of the box.
        OwnBroadcast OwnBroadcastRoom() const override { return {true, true, std::nullopt, false}; }
        void CreateOwnBroadcastRoom() override { ++created; }
    };
    auto streamer = std::make_shared<Streamer>();
    LobbyShellSeams::InstallSources(streamer);
    engine::SceneObject* box = lobby->p_vhLive()->Owner();
    lobby->ShowVHLive();
    EXPECT_EQ(Text(In(box, "Button_Registration"), "Label"), "VHBC_QuickPopup_Btn_Register");
    RunFor(6.0);
    // The second show comes at 6 s, so its close is due at 16 s. At 12 s the first show's close
    // would long have run; at 16.5 s the box is gone.
    lobby->ShowVHLive();
    RunFor(6.0);
    EXPECT_TRUE(box->ActiveSelf()) << "the second show started its own 10 s";
    RunFor(4.5);
    EXPECT_FALSE(box->ActiveSelf());
    EXPECT_TRUE(Player().broadcastAlarmOff);

    // Leaving the lobby hides the box: its close is dropped, so nothing was dismissed.
    Player().broadcastAlarmOff = false;
    lobby->ShowVHLive();
    UI().ChangeScene(QeE_UI_SCENE::L_Quest, QeE_UI_PART::L_Quest_Daily);
    // Longer than the ten seconds, so a close that had survived the screen change would have set
    // the flag by now.
    RunFor(11.0);
    EXPECT_FALSE(Player().broadcastAlarmOff);
    UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
    EXPECT_TRUE(box->ActiveSelf()) << "the lobby's refresh shows it again";

    // Registering reopens the room and dismisses the box.
    In(box, "Button_Registration")->GetComponent<QeUIButton>()->OnClick();
    EXPECT_EQ(streamer->created, 1);
    EXPECT_FALSE(box->ActiveSelf());
    EXPECT_TRUE(Player().broadcastAlarmOff);
}

TEST_F(LobbyShellTest, TheTournamentPanelNamesTheModeAndThePlayersStandingInThePreviousStage)
{
    using namespace std::chrono_literals;
    using Varnholt::Model::LeagueBorder;
    using Varnholt::Model::TournamentEntry;
    // Resets the tournament manager before and after the test. As a destructor does the second
    // reset, it also happens when a failed ASSERT leaves the test early.
    struct ManagerReset
    {
        ManagerReset() { QeTournamentManager::ResetInstanceForTests(); }
        ~ManagerReset() { QeTournamentManager::ResetInstanceForTests(); }
    } managerReset;
    // The old rows are destroyed first. A plain assignment would build the new rows before
    // destroying the old ones, so the old object's destructor would run last.
    texts.reset();
    texts = std::make_unique<ScopedTextRows>(std::initializer_list<std::pair<std::string, std::string>>{
        {"TOURNAMENT_08", "{0} League, {1}"},
        {"Lobby_LUI/League/WOLF", "Wolf"},
        {"TOURNAMENT_PRELIMINARY", "Qualifier"},
        {"TOURNAMENT_FINAL", "Final"},
        {"TOURNAMENT_USER_STATE_01", "Won the {0}"}});
    // A tournament that began an hour ago, at the given stage and with the given entries of the
    // player. Only these two differ between the cases.
    auto summaryWith = [](int32_t stage, std::vector<TournamentEntry> entries)
    {
        TournamentApi::TournamentSummary summary;
        summary.tournament = TournamentApi::Tournament{};
        summary.tournament->mode = Varnholt::Model::TournamentMode::BETA1;
        summary.tournament->startDtm = engine::Services::WallClock()->UtcNow() - 1h;
        summary.stage = stage;
        summary.modeSetting = TournamentApi::TournamentModeSetting{10, 20, 4};
        summary.userEntryList = std::move(entries);
        return summary;
    };
    auto entry = [](int64_t stage, int32_t ranking) {
        return TournamentEntry{stage, ranking, LeagueBorder::WOLF, 3};
    };

    // Waiting in tournament match-making: the lobby shows the panel for the player's mode.
    QeTournamentManager& manager = QeTournamentManager::Instance();
    // The current stage is 3, so the entry of stage 2 counts, and its second place gives the state
    // text ending in 02. The first place in stage 1 is not looked at.
    manager.p_summary(summaryWith(3, {entry(1, 1), entry(2, 2)}));
    QeUIL_MatchingUI* matching = overlay->p_matchingUI();
    matching->Owner()->SetActive(true);
    matching->StartWaiting(PlayMode::TOURNURMENT);
    Player().p_PlayMode = PlayMode::TOURNURMENT;
    lobby->UpdateTournament();
    QeUIL_Lobby_TournamentInfo* panel = lobby->p_tournamentInfo();
    ASSERT_TRUE(panel->Owner()->ActiveSelf());
    EXPECT_EQ(panel->p_mode(), QeE_TOURNAMENT_MODE::Mage);
    engine::SceneObject* root = panel->Owner();
    // Exactly one of the four mode objects may be active, so the other three are checked as
    // hidden.
    for (const char* mode : {"Vanguard", "Hunter", "Mage", "Trickster"})
        EXPECT_EQ(In(root, mode)->ActiveSelf(), std::string(mode) == "Mage") << mode;
    // Made from the format "{0} League, {1}" with the translated names of the league border and of
    // the stage.
    EXPECT_EQ(Text(root, "Label_Title"), "Wolf League, Qualifier");
    EXPECT_EQ(Text(root, "Label_ModeTitle"), "TOURNAMENT_MODE_03");
    EXPECT_EQ(Text(root, "Label_ModeReward"), "TOURNAMENT_MODE_03_1");
    EXPECT_EQ(Text(root, "Label_UserState"), "TOURNAMENT_USER_STATE_02");
    EXPECT_EQ(Text(root, "Label_Participant"), "TOURNAMENT_09");

    // The tooltip of a second place, at the tooltip button.
    RegisterOverlayComponents();
    const nlohmann::json box{
        {"components", {{{"type", "UIPanel"}}, {{"type", "QeUIG_ToolTipBox"}}}},
        {"children",
         {{{"name", "Box"},
           {"components", {{{"type", "UISprite"}}}},
           {"children",
            {{{"name", "Table"},
              {"components", {{{"type", "UITable"}}}},
              {"children",
               {{{"name", "Label_TitleMessage"}, {"components", {{{"type", "UILabel"}}}}},
                {{"name", "Label_Message"}, {"components", {{{"type", "UILabel"}}}}}}}}}}}}}};
    AddTemplate("UIG_TooltipBox.prefab", box);
    In(root, "Btn_Tooltip")->GetComponent<QeUIButton>()->OnClick();
    QeUIG_ToolTipBox* tooltip = UI().p_tooltipBox();
    ASSERT_NE(tooltip, nullptr) << LogText();
    EXPECT_EQ(Text(tooltip->Owner(), "Label_Message"), "TOURNAMENT_TOOLTIP_05");

    // The standing comes from the first entry of the stage before the current one.
    struct Case
    {
        int32_t stage;
        std::vector<TournamentEntry> entries;
        const char* state;
    };
    // Having no entries at all has a text of its own (04), but entries without one for the
    // previous stage give an empty line. In the third row the first entry of stage 2 wins, so
    // third place shows although a first place follows. The last row has stage 2 current, so stage
    // 1 decides.
    const Case cases[] = {
        {3, {}, "TOURNAMENT_USER_STATE_04"},
        {3, {entry(1, 2), entry(2, 1)}, "Won the Qualifier"},
        {3, {entry(1, 1), entry(2, 3), entry(2, 1)}, "TOURNAMENT_USER_STATE_03"},
        {3, {entry(1, 1), entry(2, 4)}, ""},
        {3, {entry(1, 1), entry(1, 2)}, ""},
        {2, {entry(1, 2), entry(2, 0)}, "TOURNAMENT_USER_STATE_02"},
    };
    for (const Case& c : cases)
    {
        manager.p_summary(summaryWith(c.stage, c.entries));
        // The mode is passed in directly, so the panel switches from Mage to Hunter whatever the
        // summary says.
        panel->SetData(QeE_TOURNAMENT_MODE::Hunter);
        EXPECT_EQ(Text(root, "Label_UserState"), c.state) << c.entries.size();
        EXPECT_TRUE(In(root, "Hunter")->ActiveSelf());
        EXPECT_FALSE(In(root, "Mage")->ActiveSelf());
    }
    // A fourth place explains nothing: no tooltip is asked for.
    manager.p_summary(summaryWith(3, {entry(1, 1), entry(2, 4)}));
    // Compared before and after the click, because the earlier tooltip may still be in the queue.
    const size_t queued = tooltip->QueuedCount();
    panel->OnClickTooltip();
    EXPECT_EQ(tooltip->QueuedCount(), queued);
    // The counts the match-making socket passes on.
    panel->UpdateTournamentInfo(1234, 5000000);
    EXPECT_EQ(Text(root, "Label_Participant_Count"), "1,234");
    EXPECT_EQ(Text(root, "Label_PrizeMoney_Count"), "5,000,000");
    matching->StopWaiting();
}

// The revival of the entered character, with the user update answered by the test server.
class LobbyRevivalTest : public LobbyShellServerTest
{
protected:
    // Sets the reply to the POST that updates user 4242, the number that EnterDeadCharacter()
    // gives the dead character as its owner.
    void AnswerUserUpdate(const nlohmann::json& rst, int cod)
    {
        vhtest::TestRoute route;
        route.method = "POST";
        route.path = "/api/users/4242";
        route.headers = {{"Content-Type", "application/json; charset=utf-8"}};
        route.body = nlohmann::json{
            {"cod", cod},
            {"msg", cod == 200 ? "" : "refused"},
            {"eac", 0},
            {"rst", rst}}.dump();
        (void)server.SetRoute(route);
    }
    // A character of class 16 that died 59 minutes ago: a minute is left.
    void EnterDeadCharacter()
    {
        Varnholt::Model::Character dead;
        dead.characterNum = 77;
        dead.userNum = 4242;
        dead.characterClass = 16;
        dead.activeCharacterSkinType = 1602;
        dead.characterStatus = Varnholt::Model::CharacterStatus::DEAD;
        dead.deadTime = engine::Services::WallClock()->UtcNow() - std::chrono::minutes(59);
        // The character is held twice, in the list and as the entered one. Both start out dead, so
        // that Revived() can tell whether both were changed.
        Player().p_characters = std::vector<Varnholt::Model::Character>{dead};
        Player().UpdateEnterCharacter(dead);
        // Differs from the character's number 77 on purpose: the revival must set it, and
        // Revived() checks that.
        Player().p_user()->activeCharacterNum = 5;
        character = lobby->p_lobbyCharacter();
        character->UpdateEnterCharacter();
    }
    // True only when both copies are alive and the character is the active one. Call it after
    // EnterDeadCharacter(), since it reads the entered character and the list's first element
    // without checking them.
    bool Revived() const
    {
        return Player().p_enterCharacter->characterStatus == Varnholt::Model::CharacterStatus::NORMAL &&
               Player().p_characters->front().characterStatus == Varnholt::Model::CharacterStatus::NORMAL &&
               Player().p_user()->activeCharacterNum == 77;
    }
    // Const so that Revived(), itself const, can call it; within this fixture it hides the
    // inherited accessor.
    QePlayerInfo& Player() const { return QePlayerInfo::Instance(); }

    // Null until EnterDeadCharacter() sets it.
    QeUIL_LobbyCharacter* character = nullptr;
};

TEST_F(LobbyRevivalTest, AtTheRevivalTimeTheCharacterRevivesAndTheServersUserIsTaken)
{
    using namespace std::chrono_literals;
    // The gem count differs from the 1234 of SetUp, so seeing 4321 proves that the server's user
    // has replaced the local one.
    AnswerUserUpdate({{"user", {{"unm", 4242}, {"nnm", "Nia"}, {"acn", 77}, {"gem", 4321}}}}, 200);
    EnterDeadCharacter();
    engine::SceneObject* mark = character->p_deadMark()->Owner();
    EXPECT_TRUE(character->p_skinRenderer()->IsGrayScale());
    EXPECT_TRUE(mark->ActiveSelf());
    EXPECT_EQ(Text(mark, "Label_Time"), "00:01:00");
    VH_PASS_TIME(30s);
    EXPECT_EQ(Text(mark, "Label_Time"), "00:00:30");
    // Counting down sends nothing; the request belongs to the end of the minute.
    EXPECT_EQ(RequestsTo("/users/4242"), 0u);
    VH_PASS_TIME(30s);
    // Checked right after the single frame of the time step, before the test waits for any answer.
    EXPECT_TRUE(Revived()) << "revived on the client at once";
    ASSERT_TRUE(PumpUntil([&] { return Player().p_user()->gem == 4321; })) << LogText();
    RunFrames(2);
    EXPECT_FALSE(character->p_skinRenderer()->IsGrayScale());
    EXPECT_FALSE(mark->ActiveSelf());
    // Exactly one request: the frames run since the end must not have sent the update again.
    ASSERT_EQ(RequestsTo("/users/4242"), 1u);
    for (const auto& request : server.Requests())
        if (request.url == "/api/users/4242")
        {
            EXPECT_EQ(request.method, "POST");
            EXPECT_NE(request.body.find("receivePushMsg"), std::string::npos) << request.body;
        }
}

TEST_F(LobbyRevivalTest, AFailedUserUpdateKeepsTheLocalRevivalUntilTheNextRefresh)
{
    using namespace std::chrono_literals;
    AnswerUserUpdate(nullptr, 9300);
    EnterDeadCharacter();
    VH_PASS_TIME(60s);
    ASSERT_TRUE(PumpUntil([&] { return logs->Contains("\"refused\""); })) << LogText();
    RunFrames(5);
    EXPECT_TRUE(Revived());
    // A refused update delivers no user, so the amount from SetUp remains.
    EXPECT_EQ(Player().p_user()->gem, 1234) << "the user stays the account's own";
    EXPECT_FALSE(character->p_deadMark()->Owner()->ActiveSelf());
    // The character is alive in the data but still drawn grey: after a refusal nothing redraws it
    // until the lobby refreshes.
    EXPECT_TRUE(character->p_skinRenderer()->IsGrayScale()) << "no second status refresh";
    lobby->UpdateData();
    EXPECT_FALSE(character->p_skinRenderer()->IsGrayScale());
    EXPECT_FALSE(character->p_deadMark()->Owner()->ActiveSelf());
    // UpdateData() put the picture right from local data alone, without a second update request.
    EXPECT_EQ(RequestsTo("/users/4242"), 1u);
}

#undef VH_PASS_TIME

} // namespace
