/*
 * Drives the lobby's widgets against a test server and a fake wall clock, so that what a player
 * would see can be checked at exact instants. The fixture puts the clock, the server content, the
 * text rows and the signed-in user in place first and shows the lobby last, because the lobby
 * already sends requests while it opens. A test then loads lobby data through the scene's own
 * tasks or writes the shared player state directly, moves the clock or runs frames, and reads
 * sprites, labels and active flags. The player state, the installed seams and the sign-in provider
 * are global, so a test sets the values it depends on.
 */
#include "engine/anim/AnimComponents.h"
#include "engine/net/HttpTransport.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/ColorText.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "lobby/StartupSeams.h"
#include "lobby/characters/CharacterComponents.h"
#include "lobby/shell/LobbyBackShadeAnchors.h"
#include "lobby/shell/LobbyDailyMissions.h"
#include "lobby/shell/LobbyGiudeButton.h"
#include "lobby/shell/LobbyShellComponents.h"
#include "lobby/shell/LobbyShellFixture.h"
#include "lobby/shell/LobbyShellSeams.h"
#include "lobby/shell/LobbyStartSeams.h"
#include "lobby/shell/LobbyUserGameTip.h"
#include "lobby/shell/QeLobbySceneObject.h"
#include "lobby/shell/QeRedDotChecker.h"
#include "lobby/shell/QeUIL_BuffUI.h"
#include "lobby/shell/QeUIL_BuffUI_Item.h"
#include "lobby/shell/QeUIL_Lobby.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_SocialButton.h"
#include "lobby/shell/QeUIL_Tab.h"
#include "model/TextRows.h"
#include "model/state/AccountSeams.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "net/api/ApiConstants.h"
#include "net/api/BroadcastApi.h"
#include "net/api/RequestDelegate.h"
#include "net/api/TournamentApi.h"
#include "net/http/HttpRequestFactory.h"
#include "startup/signin/QeAuthTokenAcquirer_Halvane_Handler.h"
#include "support/Pump.h"
#include "support/ScopedDraw.h"
#include "support/TestServer.h"
#include "ui/kit/KitComponents.h"
#include "ui/kit/TessTweenButton.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/widgets/QeUIButton.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using Varnholt::Model::League;

// Seeds the server's content, signs the user in and fills the identity, so the answers of the
// server belong to the account the lobby shows.
constexpr int64_t kUserNum = 4242;
// The lobby content is timed from this instant: 2026-01-05 12:00:00 UTC, 21:00 in Seoul.
const engine::UtcTime kNow = std::chrono::sys_days(std::chrono::year(2026) / 1 / 5) + 12h;

// The instant as whole milliseconds since the Unix epoch, the form in which the server's control
// route takes its "now"; anything finer is cut off. For kNow this gives 1767614400000.
int64_t Millis(engine::UtcTime instant)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(instant.time_since_epoch()).count();
}

// Searches depth first, the node itself before its children, and returns the first match or null.
// The pointer leads into the tree that was passed in, so an edit through it changes that tree, and
// it holds only while the tree lives and the arrays around it are not resized. A node without a
// name counts as "", so it cannot match a real name.
nlohmann::json* FindNode(nlohmann::json& node, const std::string& name)
{
    if (node.value("name", "") == name)
        return &node;
    if (node.contains("children"))
        for (nlohmann::json& child : node["children"])
            if (nlohmann::json* found = FindNode(child, name))
                return found;
    return nullptr;
}

// The lobby scene with the lobby's own templates, on a wall clock that stands at kNow in Seoul's
// zone, against the test server holding the lobby content of a new account timed from kNow.
class LobbyWidgetsTest : public LobbyShellFixture
{
protected:
    // The order matters: the clock, the API address and the server content have to stand before
    // ShowLobby, since the lobby's first refresh already reads the time and asks the server. A
    // fatal failure in here makes GoogleTest skip the test body, but TearDown still runs.
    void SetUp() override
    {
        LobbyShellFixture::SetUp();
        // Kept so that TearDown can give the following tests the clock they had before.
        previousClock = engine::Services::WallClock();
        clock = std::make_shared<engine::FakeWallClock>(kNow, engine::TimeZone::FixedOffset(9h));
        engine::Services::SetWallClock(clock);
        UseApi(server.baseUrl() + "/api");
        // 3600 seconds are still to run before the next free draw, so the technology dot starts
        // out off. The test of the lobby's dots posts the same content again with 0 to turn it on.
        server.Control("POST", "game/lobby",
                       {{"content", nlohmann::json::array({"lobby"})},
                        {"userNum", kUserNum},
                        {"now", Millis(kNow)},
                        {"remainFreeGrpRouletteTime", 3600}});

        RegisterKitComponents();
        AddLobbyTemplates();
        AddTemplate("UIG_FadeInOut.prefab",
                    {{"name", "UIG_FadeInOut"}, {"components", nlohmann::json::array()}});
        Register();
        // The table keys the widgets look up, with English text to compare against. Of the tips
        // only number 1 of the herbivorous group has rows; the tip test uses it to tell a
        // translated key from one that shows as itself.
        texts = std::make_unique<ScopedTextRows>(std::initializer_list<std::pair<std::string, std::string>>{
            {"구글연결됨", "Linked to Google"},
            {"구글연결안됨", "Not linked to Google"},
            {"WECHAT연결됨", "Linked to WeChat"},
            {"Corvale_Connected", "Corvale account linked"},
            {"켜짐", "On"},
            {"꺼짐", "Off"},
            {"Tiptype/Title/Herbivorous/1", "Hide"},
            {"Tiptype/Herbivorous/1", "Grass hides you."}});

        // A MOUSE1 user is a herbivore, for whom the mock test is locked, so that dot stays off
        // unless a test raises the league.
        auto user = Nia();
        user->userNum = kUserNum;
        user->league = League::MOUSE1;
        SignIn(user);

        ShowLobby();
        lobby = UI().p_lobbyUI<QeUIL_Lobby>();
        ASSERT_NE(lobby, nullptr);
        strip = QeUIL_BuffUI::FindInOverlay();
        ASSERT_NE(strip, nullptr);
        // The lobby's first refresh asked for the free draw's time; its answer is in first.
        ASSERT_TRUE(PumpUntil([&] { return logs->Contains("\"remainTime\":3600"); })) << LogText();
        // Lets the widgets take in the answer before the test body starts. Without the wait above,
        // a late reply could still change a dot or add a log line in the middle of a test.
        RunFrames(2);
    }
    void TearDown() override
    {
        // The provider is static and would otherwise carry over into the next test.
        QeAuthTokenAcquirer_Halvane_Handler::p_authProvider = AuthProvider::NONE;
        LobbyShellFixture::TearDown();
        // Restored after the fixture below has been torn down, so lobby code that runs during
        // teardown still reads the fake clock.
        engine::Services::SetWallClock(previousClock);
    }

    // Runs one lobby-load task against the server until it reports.
    void RunTask(size_t index)
    {
        // The flag the task reports into lives on this stack frame, which is why the helper waits
        // for it here. The reported bool is dropped: a task that reports false ends the wait just
        // as one that succeeds, so the caller has to check the data. A timeout fails the test but
        // returns only from this helper, and the caller's next lines still run.
        bool reported = false;
        QeLobbySceneObject::Tasks().at(index)([&reported](bool) { reported = true; });
        ASSERT_TRUE(PumpUntil([&] { return reported; })) << LogText();
    }
    // The lobby summary and the mini league from the server, then the lobby's completion step (the
    // opening step fills the buff strip), as the lobby scene runs them.
    void LoadLobby()
    {
        // Both tasks must have reported before OnLobbyDataLoaded, because the completion step
        // works from the player state they fill.
        RunTask(0);
        RunTask(8);
        QeLobbySceneObject::OnLobbyDataLoaded();
        RunFrames(2);
    }
    // Frames that move the wall clock on with the frame clock.
    void RunWithClock(double seconds)
    {
        // Counting from zero makes RunWithClock(kFrame) exactly one frame, since the second pass
        // finds run equal to seconds. A length that is not a multiple of the frame is rounded up
        // to the next whole frame.
        for (double run = 0.0; run < seconds; run += kFrame)
        {
            // Advanced before the step, so the widgets updated in this frame already see the new
            // time. The cast cuts the frame length to whole ticks of the clock, which can leave
            // the wall clock a trace behind the summed frames.
            clock->Advance(
                std::chrono::duration_cast<engine::UtcTime::duration>(std::chrono::duration<double>(kFrame)));
            Step();
        }
    }
    std::vector<std::string> ShownIcons() const
    {
        // Follows the order of the strip's cell list, so comparing the result checks both which
        // icons show and in what order. Cells switched off are skipped and leave no entry.
        std::vector<std::string> shown;
        for (const auto& cell : strip->p_listBuff())
            if (cell && cell->Owner()->ActiveSelf())
                shown.push_back(cell->p_sprIcon()->SpriteName());
        return shown;
    }
    // Looks for the dot below the named button, since several buttons have a child called
    // Sprite_RedDot. The result is null when the button or its dot is missing; the tests use it
    // unchecked, so the lobby template has to hold both.
    engine::SceneObject* Dot(const char* button) const
    {
        engine::SceneObject* found = lobby->Owner()->FindDescendant(button);
        return found != nullptr ? found->FindDescendant("Sprite_RedDot") : nullptr;
    }
    // A new instance of a content template under the lobby's object. Called twice, it makes two
    // separate objects.
    engine::SceneObject* Make(const std::string& name)
    {
        return engine::ObjectTemplateFromJson(name, ContentTemplate(name))->Instantiate(lobby->Owner());
    }

    vhtest::TestServer server;
    std::shared_ptr<engine::IWallClock> previousClock;
    // The same object that the engine's services hold, so moving it here moves the time for the
    // lobby at once.
    std::shared_ptr<engine::FakeWallClock> clock;
    // This pointer and the next do not own what they point to: both objects belong to the scene,
    // and SetUp looks them up anew for each test.
    QeUIL_Lobby* lobby = nullptr;
    QeUIL_BuffUI* strip = nullptr;
};

TEST_F(LobbyWidgetsTest, TheServersBuffsShowInTheirStartOrderAndOneThatEndsGoesWithinASecond)
{
    LoadLobby();
    // The server lists gold (from 11:00), gorrin points (from 10:00) and quest experience (from
    // 11:30): they show earliest first, and the account state's list is sorted the same way.
    EXPECT_EQ(ShownIcons(),
              (std::vector<std::string>{"Lobby_Icon_EventGRP", "Lobby_Icon_EventGold", "Lobby_Icon_Quest"}));
    ASSERT_TRUE(QePlayerInfo::Instance().p_buffs.has_value());
    EXPECT_EQ(QePlayerInfo::Instance().p_buffs->front().type,
              Varnholt::Model::BonusRewardEventType::GORRINPOINT);
    EXPECT_TRUE(strip->p_isShowBuff());

    // The gold buff ends at 15:00. Half a second before, everything still shows; within a second
    // after, the gold icon is gone, and the table keeps its places.
    auto* table = strip->Owner()->FindDescendant("Table_Buff")->GetComponent<engine::ui::UITable>();
    int layouts = 0;
    // Subscribed after LoadLobby, so the layout that filling the strip may cause is not counted
    // and a count of 0 covers the expiry alone.
    auto counting = table->OnReposition().Add([&layouts] { ++layouts; });
    const engine::UtcTime goldEnd = kNow + 3h;
    clock->SetUtcNow(goldEnd - 500ms);
    // Ends about a tenth of a second short of the gold buff's end, so an icon that went early
    // would show up here.
    RunWithClock(0.4);
    EXPECT_EQ(ShownIcons().size(), 3u);
    std::optional<engine::UtcTime> hiddenAt;
    // One frame per pass, so hiddenAt is exact to a frame. The bound ends the loop if the icon
    // never goes, and the assertion after it then reports that.
    for (int frame = 0; frame < 2 * 64 && !hiddenAt; ++frame)
    {
        RunWithClock(kFrame);
        if (ShownIcons().size() == 2)
            hiddenAt = clock->UtcNow();
    }
    ASSERT_TRUE(hiddenAt.has_value());
    EXPECT_GT(*hiddenAt, goldEnd);
    EXPECT_LE(*hiddenAt, goldEnd + 1s);
    EXPECT_EQ(ShownIcons(), (std::vector<std::string>{"Lobby_Icon_EventGRP", "Lobby_Icon_Quest"}));
    EXPECT_EQ(layouts, 0) << "an expired icon leaves a gap";
    EXPECT_TRUE(strip->p_isShowBuff()) << "two buffs still run";

    // Once the last one has ended the checks stop until the strip is filled again.
    clock->SetUtcNow(kNow + 2 * 24h);
    // Slightly more than a second, because the strip may take up to one second to notice an end.
    // Two days on, the other two buffs have run out as well.
    RunWithClock(1.1);
    EXPECT_TRUE(ShownIcons().empty());
    EXPECT_FALSE(strip->p_isShowBuff());
}

TEST_F(LobbyWidgetsTest, ThreeBuffsForTwoCellsLogTheCountErrorAndShowNone)
{
    // Only the summary is loaded, without the completion step, so the player state holds three
    // buffs and the strip built below is filled by the test's own SetData call.
    RunTask(0);
    ASSERT_EQ(QePlayerInfo::Instance().p_buffs->size(), 3u);
    // A strip laid out with two cells only.
    nlohmann::json layout = ContentTemplate("UIL_LobbyGlobalUI");
    // Points into layout, so the erase below shortens the very tree from which the strip is then
    // built. The cells sit in the first child of BuffUI; at least two must be there for the erase
    // to start at the third.
    nlohmann::json* buffNode = FindNode(layout, "BuffUI");
    ASSERT_NE(buffNode, nullptr);
    nlohmann::json& cells = (*buffNode)["children"][0]["children"];
    cells.erase(cells.begin() + 2, cells.end());
    engine::SceneObject* made =
        engine::ObjectTemplateFromJson("TwoCells", *buffNode)->Instantiate(lobby->Owner());
    auto* twoCells = made->GetComponent<QeUIL_BuffUI>();
    ASSERT_NE(twoCells, nullptr);
    // Three buffs do not fit two cells. The strip then shows none of them instead of the first
    // two, and reports that it shows no buff.
    twoCells->SetData();
    EXPECT_TRUE(logs->Contains("[QeUIL_BuffUI] Count error"));
    ASSERT_EQ(twoCells->p_listBuff().size(), 2u);
    for (const auto& cell : twoCells->p_listBuff())
        EXPECT_FALSE(cell->Owner()->ActiveSelf());
    EXPECT_FALSE(twoCells->p_isShowBuff());

    // No buffs at all: nothing shows and nothing is logged.
    logs->Clear();
    QePlayerInfo::Instance().p_buffs.reset();
    twoCells->SetData();
    EXPECT_FALSE(logs->Contains("Count error"));
    EXPECT_FALSE(twoCells->p_isShowBuff());
}

TEST_F(LobbyWidgetsTest, TheMockTestDotTurnsOnOnceTheMiniLeagueGroupHasEnded)
{
    LoadLobby();
    ASSERT_TRUE(QePlayerInfo::Instance().p_miniLeague.has_value());
    ASSERT_TRUE(QePlayerInfo::Instance().p_miniLeague->IsInGroup());
    // Taken from the loaded league, so the cases below lie around the server's own end time:
    // 2026-01-08 12:00:00 UTC shows no dot, 12:00:01 does.
    const engine::UtcTime groupEnd = *QePlayerInfo::Instance().p_miniLeague->group.expireDtm;
    EXPECT_EQ(groupEnd, kNow + 3 * 24h);
    QePlayerInfo& player = QePlayerInfo::Instance();
    struct Case
    {
        League league;
        int32_t tenPlay;
        bool inGroup;
        engine::UtcTime now;
        bool dot;
        const char* what;
    };
    // The first carnivorous league; the tip test has 25 as the last herbivorous one.
    const League fox5 = static_cast<League>(26);
    const Case cases[] = {
        {fox5, 10, true, groupEnd - 1s, false, "a second before the group ends"},
        {fox5, 10, true, groupEnd, false, "at the end itself"},
        {fox5, 10, true, groupEnd + 1s, true, "a second after"},
        {fox5, 10, false, kNow, true, "a carnivore in no group yet"},
        {fox5, 3, true, groupEnd + 1s, false, "still being placed"},
        {League::MOUSE1, 0, true, groupEnd + 1s, false, "a herbivore"},
    };
    // Copied before the loop, because a case without a group overwrites the field and the
    // following cases need the real id back.
    const auto group = player.p_miniLeague->leagueUser.groupId;
    for (const Case& c : cases)
    {
        // Each case writes the league, the placement count, the group and the time, so no case
        // leans on what an earlier one left behind.
        player.p_user()->league = c.league;
        player.p_carnivorousTenPlay = c.tenPlay;
        player.p_miniLeague->leagueUser.groupId = c.inGroup ? group : std::nullopt;
        clock->SetUtcNow(c.now);
        // Checked twice: first the rule itself, then the dot on the button after a refresh, so a
        // failure tells whether the rule or its display is off.
        EXPECT_EQ(QeRedDotChecker::IsNeed_Lobby_MockTest(), c.dot) << c.what;
        lobby->UpdateRedDot();
        EXPECT_EQ(Dot("BTN_MockTest")->ActiveSelf(), c.dot) << c.what;
    }
}

TEST_F(LobbyWidgetsTest, TheDotsOfTheLobbyLoadFollowTheServerAndTheShopDotNeverShows)
{
    // Overrides the quest answer alone; the other sources keep what ILobbyShellSources gives by
    // default. It goes in before LoadLobby so that the refresh during loading already sees it.
    struct QuestCleared : ILobbyShellSources
    {
        bool IsAnyQuestCleared() const override { return true; }
    };
    LobbyShellSeams::InstallSources(std::make_shared<QuestCleared>());
    server.Control("POST", "game/lobby",
                   {{"content", nlohmann::json::array({"lobby"})},
                    {"userNum", kUserNum},
                    {"now", Millis(kNow)},
                    {"remainFreeGrpRouletteTime", 0}});
    logs->Clear();
    LoadLobby();
    // The technology dot waits for the server's answer on the remaining time, so it can come on
    // some frames after the load has finished; the other dots are read after it.
    ASSERT_TRUE(PumpUntil([&] { return Dot("BTN_Technology")->ActiveSelf(); })) << LogText();
    EXPECT_TRUE(Dot("BTN_Quest")->ActiveSelf());
    EXPECT_FALSE(Dot("BTN_Shop")->ActiveSelf()) << "the shop has no dot, whatever it holds";
    EXPECT_FALSE(Dot("BTN_MockTest")->ActiveSelf()) << "a herbivore's mock test is locked";
    EXPECT_TRUE(QeRedDotChecker::IsNeed_Lobby_Quest());

    // A refused answer leaves the technology dot as it was.
    server.Control("POST", "game/lobby/fail", {{"route", "/users/remainFreeGrpRouletteTime"}, {"cod", 9300}});
    logs->Clear();
    lobby->UpdateRedDot();
    // The error code in the log shows that the refused answer has arrived. The frames after it
    // give a wrong change to the dot time to appear before it is read.
    ASSERT_TRUE(PumpUntil([&] { return logs->Contains("9300"); })) << LogText();
    RunFrames(3);
    EXPECT_TRUE(Dot("BTN_Technology")->ActiveSelf());
    EXPECT_FALSE(Dot("BTN_Shop")->ActiveSelf());
}

// The local calendar day decides, not the hours since the last draw. In the first case one minute
// separates draw and check, 14:59 and 15:00 UTC, yet in Seoul a new day has begun and a draw is
// waiting. Both instants fall on 4 January in UTC, so comparing UTC days would get this case
// wrong.
TEST_F(LobbyWidgetsTest, AFreeDrawTakenBeforeLocalMidnightLeavesOneForToday)
{
    // Seoul time: 2026-01-05 00:00 is 2026-01-04 15:00 UTC.
    const engine::UtcTime midnight = std::chrono::sys_days(std::chrono::year(2026) / 1 / 4) + 15h;
    struct Case
    {
        std::optional<engine::UtcTime> lastDraw;
        engine::UtcTime now;
        bool waiting;
        const char* what;
    };
    const Case cases[] = {
        {midnight - 1min, midnight, true, "23:59 yesterday, at 00:00"},
        {midnight - 1min, midnight + 23h + 59min, true, "23:59 yesterday, late today"},
        {midnight - 1min, midnight - 30s, false, "23:59, half a minute later the same day"},
        {midnight, midnight + 1h, false, "at 00:00 today"},
        {std::nullopt, midnight, true, "never drawn"},
    };
    for (const Case& c : cases)
    {
        QePlayerInfo::Instance().p_user()->lastFreeBpRouletteDtm = c.lastDraw;
        clock->SetUtcNow(c.now);
        EXPECT_EQ(QeRedDotChecker::IsNeed_Technology_GorrinPointTab(), c.waiting) << c.what;
        EXPECT_EQ(QeRedDotChecker::IsNeed_Lobby_Technology(), c.waiting) << c.what;
    }
    // The server's remaining time follows a simpler rule: at 0 the draw is ready, and with 1 left
    // it is not.
    EXPECT_TRUE(QeRedDotChecker::IsFreeDrawReady(0));
    EXPECT_FALSE(QeRedDotChecker::IsFreeDrawReady(1));
}

TEST_F(LobbyWidgetsTest, ATabShowsItsDecorationOrItsRedDotNeverBoth)
{
    engine::SceneObject* tab = engine::SceneObject::Create("Tab_Daily", lobby->Owner());
    engine::SceneObject* deco = engine::SceneObject::Create("Sprite_Deco", tab);
    engine::SceneObject* dot = engine::SceneObject::Create("Sprite_RedDot", tab);
    // Added after both children exist, because the component has to find them to leave the dot off
    // from the start.
    auto* marker = tab->AddComponent<QeUIL_Tab>();
    EXPECT_TRUE(deco->ActiveSelf());
    EXPECT_FALSE(dot->ActiveSelf()) << "made with the dot off";
    // The third pass turns the dot on again, which shows that the switch works in both directions
    // and not just once.
    for (bool show : {true, false, true})
    {
        marker->ShowRedDot(show);
        EXPECT_EQ(dot->ActiveSelf(), show);
        EXPECT_EQ(deco->ActiveSelf(), !show);
    }
}

TEST_F(LobbyWidgetsTest, ATipComesFromTheLeagueGroupAndChangesEveryThirtySeconds)
{
    struct Case
    {
        int league;
        const char* group;
        int highest;
    };
    // Both ends of the draw, with the group boundaries around them.
    const Case cases[] = {
        {0, "Mouse/", 8},         {5, "Mouse/", 8},          {6, "Rabbit/", 12},
        {10, "Rabbit/", 12},      {11, "Herbivorous/", 53},  {13, "Herbivorous/", 53},
        {25, "Herbivorous/", 53}, {26, "Carnivorous/", 104},
    };
    engine::SceneObject* box = Make("UIL_LobbyUserGameTip");
    auto* tip = box->GetComponent<LobbyUserGameTip>();
    ASSERT_NE(tip, nullptr);
    ASSERT_NE(tip->labelTitle.Get(), nullptr);
    for (const Case& c : cases)
    {
        QePlayerInfo::Instance().p_user()->league = static_cast<League>(c.league);
        for (auto end : {ScopedDraw::End::Lowest, ScopedDraw::End::Highest})
        {
            // Pins the random draw to one end for this scope, which makes the chosen tip
            // predictable: 1 at the low end, the group's highest number at the other.
            ScopedDraw draw(end);
            tip->UpdateTip();
            const int number = end == ScopedDraw::End::Lowest ? 1 : c.highest;
            const std::string content = LobbyUserGameTip::MakePath("Tiptype/", c.group, number);
            const std::string title = LobbyUserGameTip::MakePath("Tiptype/Title/", c.group, number);
            // Keys without a row show as themselves; the one row given shows its text.
            const bool hasRow = content == "Tiptype/Herbivorous/1";
            EXPECT_EQ(tip->labelContent->Text(), hasRow ? "Grass hides you." : content) << c.league;
            EXPECT_EQ(tip->labelTitle->Text(), "Tip, " + (hasRow ? std::string("Hide") : title)) << c.league;
        }
    }

    // Shown, the box draws again once 30 s have passed.
    QePlayerInfo::Instance().p_user()->league = static_cast<League>(26);
    {
        // Its own scope ends the low draw before the high one begins. The tip drawn here is number
        // 1, and the next draw can give only 104, so a change of text proves that a new draw took
        // place.
        ScopedDraw low(ScopedDraw::End::Lowest);
        tip->UpdateTip();
    }
    ScopedDraw high(ScopedDraw::End::Highest);
    RunFor(29.5);
    EXPECT_EQ(tip->labelContent->Text(), "Tiptype/Carnivorous/1");
    RunFor(1.0);
    EXPECT_EQ(tip->labelContent->Text(), "Tiptype/Carnivorous/104");
    // After 30.5 seconds in all the timer reads below one, so it started again at the change
    // instead of running on.
    EXPECT_LT(tip->Timer, 1.0f);
}

TEST_F(LobbyWidgetsTest, TheAccountLinkButtonFollowsTheSignInProviderAndWhetherTheAccountIsLinked)
{
    struct Case
    {
        AuthProvider provider;
        AuthProvider linked;
        const char* label;
        bool googleLook;
    };
    const Case cases[] = {
        {AuthProvider::WECHAT, AuthProvider::NONE, "", false},
        {AuthProvider::WECHAT, AuthProvider::WECHAT, "Linked to WeChat", false},
        {AuthProvider::GOOGLE, AuthProvider::NONE, "Not linked to Google", true},
        {AuthProvider::GOOGLE, AuthProvider::GOOGLE, "Linked to Google", true},
        {AuthProvider::HALVANE_ANDROID, AuthProvider::HALVANE_ANDROID, "Corvale account linked", false},
        {AuthProvider::NONE, AuthProvider::NONE, "Off", false},
    };
    for (const Case& c : cases)
    {
        // Provider and identity are set before the button is made, since its look is read right
        // after Make with no frame in between. A new button for each case keeps the look of the
        // previous one out of the check.
        QeAuthTokenAcquirer_Halvane_Handler::p_authProvider = c.provider;
        UserApi::UserIdentity identity;
        identity.userNum = kUserNum;
        identity.authProvider = c.linked;
        // Passes the current user back in, so only the identity changes between cases.
        QePlayerInfo::Instance().Initialize(identity, QePlayerInfo::Instance().p_user());
        engine::SceneObject* button = Make("UIL_SocialButton");
        const char* look = c.googleLook ? "Btn_Google" : "Btn_Connected";
        const char* other = c.googleLook ? "Btn_Connected" : "Btn_Google";
        EXPECT_TRUE(button->FindDescendant(look)->ActiveSelf()) << c.label;
        EXPECT_FALSE(button->FindDescendant(other)->ActiveSelf()) << c.label;
        EXPECT_EQ(button->FindDescendant(look)
                      ->FindDescendant("Label")
                      ->GetComponent<engine::ui::UILabel>()
                      ->Text(),
                  c.label);
        engine::Destroy(button);
        Step();
    }
}

TEST_F(LobbyWidgetsTest, APressOnTheAccountLinkButtonAsksStartUpsSignInAndWithoutItOnlyWarns)
{
    // Counts the calls instead of signing in, which lets the test tell linking apart from opening
    // the partner's user centre.
    struct RecordingSignIn final : ILobbySignIn
    {
        void ConnectSocial() override { ++links; }
        void ShowPartnerUserCenter() override { ++userCentres; }
        int links = 0;
        int userCentres = 0;
    };
    engine::SceneObject* button = Make("UIL_SocialButton");
    const auto press = [&](const char* look)
    {
        // Calls the click handler directly, so a look that is hidden at the moment can be pressed
        // too; the test presses both looks of one button.
        button->FindDescendant(look)->GetComponent<QeUIButton>()->OnClick();
        RunFor(1.0);
    };
    press("Btn_Connected");
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "no account linking")) << LogText();

    auto signIn = std::make_shared<RecordingSignIn>();
    StartupSeams::InstallSignIn(signIn);
    press("Btn_Connected");
    press("Btn_Google");
    EXPECT_EQ(signIn->links, 2) << "both looks of the button link";
    EXPECT_EQ(signIn->userCentres, 0);
    // Takes the recorder out again, since the seam is global.
    StartupSeams::Reset();
}

TEST_F(LobbyWidgetsTest, TheVoteIconFollowsTheAccountStatesEventWhileItShows)
{
    engine::SceneObject* alert = lobby->Owner()->FindDescendant("VoteAlert");
    ASSERT_NE(alert, nullptr);
    engine::SceneObject* icon = alert->FindDescendant("Sprite_Vote");
    EXPECT_FALSE(icon->ActiveSelf());
    QePlayerInfo::Instance().RaiseUpdateVoteIcon(true);
    EXPECT_TRUE(icon->ActiveSelf());
    // The lobby summary without a vote season clears it.
    RunTask(0);
    EXPECT_FALSE(icon->ActiveSelf());
    alert->SetActive(false);
    // The icon is already off here, so an icon that still listened would turn on and fail the
    // check.
    QePlayerInfo::Instance().RaiseUpdateVoteIcon(true);
    EXPECT_FALSE(icon->ActiveSelf()) << "a hidden icon does not listen";
}

TEST_F(LobbyWidgetsTest, TheDailyMissionMarksShowWhatIsClearedAndLogAMissingMark)
{
    // nlohmann reads a brace list of string-keyed pairs as an object, so the extra braces around
    // each component make an array of objects, the shape a template needs. Dropping a pair would
    // turn the array into a single object.
    nlohmann::json row = {{"name", "DailyMissions"},
                          {"components", {{{"type", "LobbyDailyMissions"}}}},
                          {"children", nlohmann::json::array()}};
    // Two marks are built, each naming its own children for the clear icon, the outline and the
    // mission icon. The first-login mark is left out on purpose for the log check at the end.
    for (const char* type : {"TodayWin", "TodayHighRank"})
        row["children"].push_back({{"name", type},
                                   {"components",
                                    {{{"type", "LobbyDailyMissionEntry"},
                                      {"missionType", type},
                                      {"clearIcon", "Clear"},
                                      {"outLine", "Line"},
                                      {"missionIcon", "Icon"}}}},
                                   {"children",
                                    {{{"name", "Clear"}},
                                     {{"name", "Line"}},
                                     {{"name", "Icon"}, {"components", {{{"type", "UISprite"}}}}}}}});
    engine::SceneObject* made =
        engine::ObjectTemplateFromJson("DailyMissions", row)->Instantiate(lobby->Owner());
    auto* missions = made->GetComponent<LobbyDailyMissions>();
    ASSERT_NE(missions, nullptr);
    // The first argument belongs to the win mark, the second to the high-rank mark. A cleared mark
    // shows its clear icon, hides the outline and greys the mission icon to 120; an open one does
    // the reverse and keeps it white.
    missions->UpdateView(true, false);
    engine::SceneObject* win = made->FindDescendant("TodayWin");
    engine::SceneObject* high = made->FindDescendant("TodayHighRank");
    EXPECT_TRUE(win->FindDescendant("Clear")->ActiveSelf());
    EXPECT_FALSE(win->FindDescendant("Line")->ActiveSelf());
    EXPECT_EQ(win->FindDescendant("Icon")->GetComponent<engine::ui::UISprite>()->GetColor().ToRgba32(),
              (engine::Rgba32{120, 120, 120, 255}));
    EXPECT_FALSE(high->FindDescendant("Clear")->ActiveSelf());
    EXPECT_TRUE(high->FindDescendant("Line")->ActiveSelf());
    EXPECT_EQ(high->FindDescendant("Icon")->GetComponent<engine::ui::UISprite>()->GetColor().ToRgba32(),
              (engine::Rgba32{255, 255, 255, 255}));
    // The row has no first-login mark.
    EXPECT_TRUE(logs->Contains("[LobbyDailyMission.UpdateByType] entry is null"));
}

TEST_F(LobbyWidgetsTest, TheGuideButtonTakesItsSizeLabelAndClickAndResetsToNothing)
{
    nlohmann::json layout = {
        {"name", "GuideButton"},
        {"components",
         {{{"type", "UIBoxCollider"}, {"size", {10, 10}}},
          {{"type", "LobbyGiudeButton"},
           {"widget", "Picture"},
           {"label", "Picture/Label"},
           {"button", "Picture"}}}},
        {"children",
         {{{"name", "Picture"},
           {"components",
            {{{"type", "UISprite"}, {"width", 10}, {"height", 10}}, {{"type", "TessTweenButton"}}}},
           {"children", {{{"name", "Label"}, {"components", {{{"type", "UILabel"}}}}}}}}}}};
    engine::SceneObject* made =
        engine::ObjectTemplateFromJson("GuideButton", layout)->Instantiate(lobby->Owner());
    auto* guide = made->GetComponent<LobbyGiudeButton>();
    ASSERT_NE(guide, nullptr);
    std::vector<int> clicked;
    // The 7 travels to the callback as std::any, and the cast gives it back only as the exact type
    // int; another type would throw.
    guide->CreateGuideButton(
        "Go", [&clicked](const std::any& property) { clicked.push_back(std::any_cast<int>(property)); }, 7);
    EXPECT_EQ(guide->widget->Width(), 330);
    EXPECT_EQ(guide->widget->Height(), 72);
    // The touch area is one and a half times the picture: 330 becomes 495, and 72 becomes 108.
    EXPECT_FLOAT_EQ(guide->col->Size().x, 495.0f);
    EXPECT_FLOAT_EQ(guide->col->Size().y, 108.0f);
    EXPECT_EQ(guide->label->Text(), "Go");
    // Fatal, because front() on an empty list would be undefined.
    ASSERT_EQ(guide->button->onClick.size(), 1u);
    guide->button->onClick.front()();
    EXPECT_EQ(clicked, std::vector<int>{7});

    // Without a callback the click it had stays.
    guide->CreateStoryButton("Read", nullptr);
    EXPECT_EQ(guide->widget->Width(), 410);
    EXPECT_FLOAT_EQ(guide->col->Size().y, 153.0f);
    EXPECT_EQ(guide->label->Text(), "Read");
    EXPECT_EQ(guide->button->onClick.size(), 1u);

    // Clears the text and the click and switches the whole object off, so a button used again has
    // to be set up from the start.
    guide->DisableButton();
    EXPECT_EQ(guide->label->Text(), "");
    EXPECT_TRUE(guide->button->onClick.empty());
    EXPECT_FALSE(made->ActiveSelf());
}

TEST_F(LobbyWidgetsTest, TheShadeStretchesOverTheRootALittleLargerAndSizesItsBlocker)
{
    engine::SceneObject* area = engine::SceneObject::Create("Area", lobby->Owner());
    auto* areaWidget = area->AddComponent<engine::ui::UIWidget>();
    areaWidget->SetDimensions(800, 600);
    nlohmann::json layout = {
        {"name", "Shade"},
        {"components", {{{"type", "UIWidget"}, {"width", 10}, {"height", 10}}, {{"type", "UIBoxCollider"}}}},
    };
    auto shadeTemplate = engine::ObjectTemplateFromJson("Shade", layout);
    engine::SceneObject* holder = engine::SceneObject::Create("Holder", lobby->Owner());
    // While the holder is off, the shade can get its component and all three fields without being
    // enabled. Switching the holder on then enables it with root, widget and collider known; under
    // an active parent it would start with the fields still empty.
    holder->SetActive(false);
    engine::SceneObject* shade = shadeTemplate->Instantiate(holder);
    auto* anchors = shade->AddComponent<LobbyBackShadeAnchors>();
    anchors->root = area;
    anchors->targetWidget = shade->GetComponent<engine::ui::UIWidget>();
    anchors->targetCollider = shade->GetComponent<engine::ui::UIBoxCollider>();
    holder->SetActive(true);
    auto* widget = shade->GetComponent<engine::ui::UIWidget>();
    // The area is 800 by 600 and the shade comes out 5 larger each way. The template's 10 by 10
    // makes it plain that the size was taken from the root.
    EXPECT_EQ(widget->Width(), 805);
    EXPECT_EQ(widget->Height(), 605);
    EXPECT_FLOAT_EQ(shade->GetComponent<engine::ui::UIBoxCollider>()->Size().x, 805.0f);
    EXPECT_FLOAT_EQ(shade->GetComponent<engine::ui::UIBoxCollider>()->Size().y, 605.0f);
    EXPECT_EQ(widget->UpdateAnchorsMode(), engine::ui::AnchorUpdate::OnEnable);
}

// The rest of the lobby content the lobby's blocks read, as the client's records take it.
TEST_F(LobbyWidgetsTest, TheLobbyContentsTournamentAndStreamerRecordsReadAsTheClientsRecords)
{
    // A request that brings no result stores an empty record instead of null. The wait then ends
    // in either case, and a failed request shows up at the has_value check with the log beside it,
    // not as a timeout.
    std::shared_ptr<TournamentApi::TournamentSummary> summary;
    (void)RequestDelegate::request<TournamentApi::TournamentSummary>(
        TournamentApi::getTournamentSummery(),
        [&summary](const std::optional<RequestDelegateError>&,
                   std::shared_ptr<TournamentApi::TournamentSummary> result)
        { summary = result ? result : std::make_shared<TournamentApi::TournamentSummary>(); });
    std::shared_ptr<BroadcastApi::BroadcastResult> own;
    (void)RequestDelegate::request<BroadcastApi::BroadcastResult>(
        BroadcastApi::streamerLiveRoom(kUserNum),
        [&own](const std::optional<RequestDelegateError>&,
               std::shared_ptr<BroadcastApi::BroadcastResult> result)
        { own = result ? result : std::make_shared<BroadcastApi::BroadcastResult>(); });
    ASSERT_TRUE(PumpUntil([&] { return summary && own; })) << LogText();
    ASSERT_TRUE(summary->tournament.has_value()) << LogText();
    EXPECT_EQ(summary->tournament->startDtm, kNow + 90min);
    ASSERT_TRUE(own->broadcastInfo.has_value()) << "a streamer";
    ASSERT_TRUE(own->broadcastRoom.has_value()) << "with an own room";
    EXPECT_EQ(own->broadcastRoom->startDtm, kNow - 30min);
    RunTask(0);
    // Filled by the summary task just run. The revival ends at 12:01 UTC and the clock still
    // stands at 12:00, so the character counts as dead.
    ASSERT_TRUE(QePlayerInfo::Instance().p_enterCharacter.has_value());
    EXPECT_TRUE(QePlayerInfo::Instance().p_enterCharacter->IsDead());
    EXPECT_EQ(QePlayerInfo::Instance().p_enterCharacter->GetFinishRevivalUTCTime(), kNow + 1min);
}

} // namespace
