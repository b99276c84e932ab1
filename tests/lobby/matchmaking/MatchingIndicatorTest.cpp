// The matching indicator in the lobby overlay with the shipped lobby layouts, the real message box
// and, for the cancels, a real match-making socket against the scripted test server. The game
// clock is virtual; the wall clock is the fake of the fixture's services and moves only when a
// test moves it.
#include "core/QeUserConfig.h"
#include "engine/anim/AnimComponents.h"
#include "engine/net/HttpTransport.h"
#include "engine/platform/FakeServices.h"
#include "engine/ui/UILabel.h"
#include "lobby/characters/CharacterComponents.h"
#include "lobby/matchmaking/MatchingSocket.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/matchmaking/QeUIL_GameReady.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/shell/LobbyShellComponents.h"
#include "lobby/shell/LobbyShellSeams.h"
#include "lobby/shell/LobbyStartSeams.h"
#include "lobby/shell/QeUIL_Lobby.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/tournament/QeTournamentManager.h"
#include "model/TextRows.h"
#include "model/state/AccountSeams.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "net/api/ApiConstants.h"
#include "net/http/HttpRequestFactory.h"
#include "support/ApiOnTestServer.h"
#include "support/Pump.h"
#include "support/TestServer.h"
#include "ui/MessageBoxLayouts.h"
#include "ui/ScreenFrameworkFixture.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/widgets/QeUIButton.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

namespace
{
using nlohmann::json;
namespace M = Varnholt::Model;

// Reads a shipped layout from the source tree. A missing or broken file makes the parse throw,
// which fails the test already in SetUp.
json ContentTemplate(const std::string& name)
{
    std::ifstream in(std::string(VH_SOURCE_DIR) + "/content/lobby/UI/" + name + ".prefab");
    return json::parse(in);
}

// The tip's pool and number, read back from a tip line whose texts are missing from the table
// (a missing key shows as itself): "Tip, Tiptype/Title/Mouse/3         Tiptype/Mouse/3".
std::pair<std::string, int> TipOf(const std::string& line)
{
    const std::string marker = "Tip, Tiptype/Title/";
    // A line that does not start like a tip gives an empty pool, which matches no pool a test
    // expects, so the caller's comparison fails and prints the line.
    if (line.rfind(marker, 0) != 0)
        return {"", 0};
    const std::string rest = line.substr(marker.size());
    const size_t slash = rest.find('/');
    const size_t space = rest.find(' ');
    // For the rest "Mouse/3         Tiptype/Mouse/3" the slash is at 5 and the first space at 7,
    // so the pool is the first 6 characters, "Mouse/", and the number is the 7 - 5 - 1 = 1
    // character after the slash, 3.
    return {rest.substr(0, slash + 1), std::stoi(rest.substr(slash + 1, space - slash - 1))};
}

// Builds the lobby with its overlay for each test and gives the tests the running indicator, the
// lobby screen and the scripted server. One server serves the whole suite and is reset before each
// test, while the player, product, network and tournament managers are made afresh, so no queue or
// setting passes from one test to the next.
class MatchingIndicatorTest : public ScreenFrameworkFixture
{
protected:
    static void SetUpTestSuite() { server = std::make_unique<vhtest::TestServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override
    {
        ScreenFrameworkFixture::SetUp();
        server->Reset();
        // The request factory and the API constants are cleared before UseApiOn points the client
        // at the test server, so the server's address is set on a fresh state.
        Morwick::Http::HttpRequestFactory::ResetForTests();
        ApiConstants::ResetForTests();
        vhtest::UseApiOn(*server);
        engine::RegisterAnimComponents();
        RegisterOverlayComponents();
        RegisterCharacterComponents();
        RegisterLobbyShellComponents();
        QePlayerInfo::ResetInstanceForTests();
        QeProductManager::ResetInstanceForTests();
        QeNetworkManager::ResetInstanceForTests();
        QeTournamentManager::ResetInstanceForTests();
        AddTemplate("UIL_Lobby.prefab", ContentTemplate("UIL_Lobby"));
        AddTemplate("UIL_LobbyGlobalUI.prefab", ContentTemplate("UIL_LobbyGlobalUI"));
        AddTemplate("UIG_MessageBox.prefab",
                    MessageBoxLayouts::BoxLayout("UIG_MessageBox", "QeUIG_MessageBox", false));
        // The game-ready screen gets a bare template with just a name. The tests need it as a
        // scene to switch to and do not look at its contents.
        AddTemplate("UIL_GameReady.prefab", {{"name", "UIL_GameReady"}});
        Register();
        // The tip texts are left out of these rows on purpose: a tip then shows its keys, from
        // which TipOf reads pool and number. The mode name fills the {0} of the other texts, so
        // "normal" gives "Looking for a normal match."
        texts = std::make_unique<ScopedTextRows>(std::initializer_list<std::pair<std::string, std::string>>{
            {"일반대전", "normal"},
            {"{0}을 찾고 있습니다.", "Looking for a {0} match."},
            {"LOBBY_START_BTN_SP_02", "Stop the {0} matching?"},
            {"LOBBY_START_BTN_SP_03", "Matching cancelled."},
            {"나가기", "Leave"},
            {"TOURNAMENT_28", "Tournament matching"},
            {"TOURNAMENT_29", "Entry closes in {0}"},
            {"TOURNAMENT_19", "Tournament started"},
            {"TOURNAMENT_SP_10_DESC", "Leave the tournament queue?"}});
        Answer("/users/remainFreeGrpRouletteTime", {{"remainTime", 3600}});
        // The running-battle check gets a successful answer here. The cancel without a socket
        // depends on it, as that wait ends with the server's reply.
        server->Control("POST", "game/envelope",
                        {{"method", "GET"}, {"path", "/api/checkRunningBattle"}, {"cod", 200}});
        server->Control("POST", "game/matching", json::object());

        auto user = std::make_shared<M::User>();
        user->userNum = 501;
        user->nickname = "Wren";
        user->league = M::League::MOUSE1;
        user->leaguePoint = 1200;
        UserApi::UserIdentity identity;
        identity.userNum = 501;
        QePlayerInfo::Instance().Initialize(identity, user);

        // The order matters: the shell is installed and the game-ready scene registered before the
        // lobby is entered, and the overlay is shown and the lobby opened before their objects are
        // fetched below.
        InstallLobbyShell();
        UI().RegisterSceneUI<QeUIL_GameReady>(QeE_UI_SCENE::L_GameReady, "UIL_GameReady");
        EnterLobby();
        LobbyStartSeams::LobbyGlobalUI().Show(true);
        UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
        Step();
        lobby = UI().p_lobbyUI<QeUIL_Lobby>();
        QeUIL_LobbyGlobalUI* overlay = UI().p_lobbyGlobalUI<QeUIL_LobbyGlobalUI>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use
        // lobby, overlayRoot and indicator without checking them again.
        ASSERT_NE(lobby, nullptr);
        ASSERT_NE(overlay, nullptr);
        overlayRoot = overlay->Owner();
        indicator = overlay->p_matchingUI();
        ASSERT_NE(indicator, nullptr);
        // A fixed starting time keeps the waiting clock and the tournament deadline the same in
        // every run.
        services.WallClock().SetUtcNow(std::chrono::sys_days{std::chrono::year{2026} / 3 / 2} + std::chrono::hours(9));
    }
    void TearDown() override
    {
        // Tests that went through EnterQueue may leave the socket open. Its object is destroyed
        // first, while the world and the managers it works with still exist.
        if (MatchingSocket* socket = MatchingSocket::inst())
            engine::DestroyImmediate(socket->Owner());
        Morwick::Http::HttpRequestFactory::ResetForTests();
        ApiConstants::ResetForTests();
        engine::HttpTransport::ClosePooledConnections();
        LobbyShellSeams::InstallSources(nullptr);
        LobbyStartSeams::Reset();
        AccountSeams::Reset();
        texts.reset();
        ScreenFrameworkFixture::TearDown();
        // The managers are reset after the base teardown, when the screens that read them are
        // gone.
        QePlayerInfo::ResetInstanceForTests();
        QeProductManager::ResetInstanceForTests();
        QeNetworkManager::ResetInstanceForTests();
        QeTournamentManager::ResetInstanceForTests();
    }

    // Scripts the server's answer to a GET below "/api" and wraps the result in the success
    // envelope. The path is given without the prefix: "/users/x" is served as "/api/users/x".
    void Answer(const std::string& path, const json& rst)
    {
        vhtest::TestRoute route;
        route.method = "GET";
        route.path = "/api" + path;
        route.headers = {{"Content-Type", "application/json; charset=utf-8"}};
        route.body = json{{"cod", 200}, {"msg", ""}, {"eac", 0}, {"rst", rst}}.dump();
        (void)server->SetRoute(route);
    }
    // Runs frames without moving the clock until the condition holds (at most ten real seconds).
    template <class Done> bool PumpUntil(Done done)
    {
        return vhtest::PumpUntil([&] { return done(); }, [this] { Step(0.0); });
    }
    // Counts the messages with this method name that the matching server has received since its
    // reset. It asks the server each time, so it can be polled.
    size_t Received(const std::string& method)
    {
        size_t count = 0;
        const json received = server->Control("GET", "matching/received");
        for (const auto& entry : received["envelopes"])
            if (entry.contains("text"))
            {
                // The last argument turns parse exceptions off: text that is not JSON becomes a
                // discarded value, fails is_object() and counts as 0 instead of ending the test.
                const json envelope = json::parse(entry["text"].get<std::string>(), nullptr, false);
                count += envelope.is_object() && envelope.value("method", "") == method ? 1 : 0;
            }
        return count;
    }
    // A queued normal match started from the game-ready screen, through the entry road and the
    // socket: the indicator runs over the lobby.
    void EnterQueue()
    {
        UI().ChangeScene(QeE_UI_SCENE::L_GameReady, QeE_UI_PART::L_GameReady_MultiPlay);
        Step();
        MatchingSocket* socket = QeNetworkManager::Instance().CreateMatchingSocket();
        ASSERT_NE(socket, nullptr);
        // User number and points repeat those of the user made in SetUp.
        socket->EnterNormalMatching(501, 1200, M::BattleOptionParam{}, M::NormalMatchingMode::Normal2);
        // An ASSERT in a helper leaves the helper, not the test that called it, so after a failed
        // entry the test goes on and reports further failures. The log text is added to show the
        // cause.
        ASSERT_TRUE(PumpUntil([&] { return indicator->IsWaiting(false); })) << logs->Text();
    }

    // Looks a descendant up by name and records a failure with that name when it is missing. It
    // still returns null then, so a caller that uses the result directly relies on the layout
    // having the object.
    engine::SceneObject* In(engine::SceneObject* root, const std::string& name)
    {
        engine::SceneObject* found = root->FindDescendant(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    std::string LabelText(engine::SceneObject* root, const std::string& name)
    {
        engine::SceneObject* object = In(root, name);
        return object != nullptr ? object->GetComponent<engine::ui::UILabel>()->Text() : std::string();
    }
    QeUIG_MessageBox* Box() { return UI().p_messageBox(); }
    // Presses the box's OK button after one second of game time. The handler is called directly,
    // so no touch input is involved.
    void Confirm()
    {
        world.AdvanceClock(1.0);
        Box()->Owner()->FindDescendant("BTN_OK")->GetComponent<QeUIButton>()->OnClick();
    }
    void Click(engine::SceneObject* root, const std::string& name)
    {
        engine::SceneObject* button = In(root, name);
        ASSERT_NE(button, nullptr);
        button->GetComponent<QeUIButton>()->OnClick();
    }
    // Changes the live user record. The tip on display stays until the next one is drawn, so a
    // test sets the league before it shows or starts the indicator.
    void SetLeague(M::League league) { QePlayerInfo::Instance().p_user()->league = league; }
    // Moves the wall clock and the game clock together, a second at a time.
    void Wait(int seconds)
    {
        // The waiting time follows the wall clock and the tip timer the game clock, so both are
        // moved. Going second by second lets the indicator update in between, as it would in play.
        for (int i = 0; i < seconds; ++i)
        {
            services.WallClock().Advance(std::chrono::seconds(1));
            RunFor(1.0);
        }
    }

    static inline std::unique_ptr<vhtest::TestServer> server;
    std::unique_ptr<ScopedTextRows> texts;
    // These three point into the scene and own nothing. SetUp fetches them anew for each test, and
    // they are not to be used once the world is torn down.
    QeUIL_Lobby* lobby = nullptr;
    engine::SceneObject* overlayRoot = nullptr;
    QeUIL_MatchingUI* indicator = nullptr;
};

TEST(MatchingIndicatorTexts, TheTipPoolFollowsTheLeague)
{
    struct Case
    {
        int league;
        const char* pool;
        int bound;
    };
    // The cases sit on both sides of each change of pool: 5 and 6, 10 and 11, 25 and 26. The bound
    // is exclusive, so 9 stands for the tips 1 to 8.
    for (const Case& c : {Case{0, "Mouse/", 9}, Case{5, "Mouse/", 9}, Case{6, "Rabbit/", 13}, Case{10, "Rabbit/", 13},
                          Case{11, "Herbivorous/", 54}, Case{25, "Herbivorous/", 54}, Case{26, "Carnivorous/", 105},
                          Case{50, "Carnivorous/", 105}})
    {
        const auto pool = QeUIL_MatchingUI::TipPoolOf(static_cast<M::League>(c.league));
        EXPECT_EQ(std::string(pool.name), c.pool) << c.league;
        EXPECT_EQ(pool.bound, c.bound) << c.league;
    }
}

TEST(MatchingIndicatorTexts, TheClockShowsMinutesWithinTheHourAndSeconds)
{
    using std::chrono::minutes;
    using std::chrono::seconds;
    struct Case
    {
        seconds waited;
        const char* text;
    };
    // The hours are dropped, not added to the minutes: 60 minutes show as "00 : 00" and 65 minutes
    // as "05 : 00".
    for (const Case& c : {Case{seconds(0), "00 : 00"}, Case{seconds(59), "00 : 59"}, Case{seconds(61), "01 : 01"},
                          Case{minutes(59) + seconds(59), "59 : 59"}, Case{minutes(60), "00 : 00"},
                          Case{minutes(65), "05 : 00"}})
        EXPECT_EQ(QeUIL_MatchingUI::WaitingTimeText(c.waited), c.text) << c.waited.count();
}

TEST_F(MatchingIndicatorTest, ATipIsDrawnFromThePlayersPoolWithoutItsBound)
{
    struct Case
    {
        M::League league;
        const char* pool;
        int last;
    };
    // Here the last number drawn is expected, one below the pool's bound: 8 for 9 and 104 for 105.
    // A player without a league gets the mouse pool.
    for (const Case& c : {Case{M::League::MOUSE1, "Mouse/", 8}, Case{M::League::NONE, "Mouse/", 8},
                          Case{static_cast<M::League>(26), "Carnivorous/", 104}})
    {
        SetLeague(c.league);
        std::set<int> drawn;
        // Each Show draws a new tip. With an even draw from 104 tips, the chance that 3000 draws
        // miss a given one is (103/104)^3000, far below one in a billion, so the full count
        // expected below does not depend on luck.
        for (int i = 0; i < 3000; ++i)
        {
            indicator->Show();
            const auto [pool, number] = TipOf(indicator->p_tipText());
            ASSERT_EQ(pool, c.pool) << indicator->p_tipText();
            drawn.insert(number);
        }
        // The set is ordered and holds each number once. A first element of 1, a last of c.last
        // and a size of c.last together mean that every number in between was drawn.
        EXPECT_EQ(*drawn.begin(), 1) << c.pool;
        EXPECT_EQ(*drawn.rbegin(), c.last) << c.pool << ": the bound itself is never drawn";
        EXPECT_EQ(static_cast<int>(drawn.size()), c.last);
    }
    EXPECT_NE(indicator->p_tipText().find("         Tiptype/Carnivorous/"), std::string::npos)
        << "title, nine spaces, text";
}

// Follows a queue from its start: what the overlay and the lobby show, how the time is counted,
// and that a second start is ignored.
TEST_F(MatchingIndicatorTest, AQueueShowsItsModeAndAClockThatRunsOnTheWallClock)
{
    EnterQueue();
    engine::SceneObject* area = In(overlayRoot, "MatchingUI_Info");
    EXPECT_TRUE(indicator->Owner()->ActiveInHierarchy());
    EXPECT_TRUE(area->ActiveInHierarchy());
    EXPECT_TRUE(QePlayerInfo::Instance().p_IsMatcing);
    EXPECT_EQ(LabelText(area, "Label_WaitingMatch"), "Looking for a normal match.");
    EXPECT_EQ(LabelText(area, "Label_WaitingTime"), "00 : 00");
    EXPECT_TRUE(In(indicator->Owner(), "Anim_Panel")->ActiveSelf());
    EXPECT_FALSE(In(indicator->Owner(), "Anim_Panel_Tournament")->ActiveSelf());
    // The lobby's start button gives way to its cancel button.
    EXPECT_FALSE(In(lobby->Owner(), "Btn_GameReady")->ActiveSelf());
    EXPECT_TRUE(In(lobby->Owner(), "Btn_GameWaiting")->ActiveSelf());

    Wait(61);
    EXPECT_EQ(LabelText(area, "Label_WaitingTime"), "01 : 01");
    // An hour and five minutes: the clock shows the minutes within the hour.
    services.WallClock().Advance(std::chrono::minutes(64) - std::chrono::seconds(1));
    // The wait is now 61 s + 64 min - 1 s = 65 min. The wall clock jumped there at once, and the
    // single second of game time is there to let the label be drawn again.
    RunFor(1.0);
    EXPECT_EQ(LabelText(area, "Label_WaitingTime"), "05 : 00");

    // Starting again while waiting changes nothing.
    const auto started = indicator->p_waitStartTime();
    // The second start uses another mode, and the wall clock has moved since the first. If it were
    // accepted, both the mode and the start time would differ.
    indicator->OnStartWaiting(PlayMode::RANK);
    EXPECT_EQ(indicator->p_playMode(), PlayMode::NORMAL);
    EXPECT_EQ(indicator->p_waitStartTime(), started);
}

TEST_F(MatchingIndicatorTest, TipsChangeEvery15SecondsOnTheLobbyScreenOnly)
{
    SetLeague(static_cast<M::League>(30));
    EnterQueue();
    engine::SceneObject* tips = In(overlayRoot, "TipUI");
    EXPECT_TRUE(tips->ActiveInHierarchy());
    const std::string first = indicator->p_tipText();
    EXPECT_EQ(LabelText(overlayRoot, "Label_Tip"), first);
    // 14.5 s and then 1 s bring the timer past 15 s once, which leaves it about half a second into
    // the next tip.
    RunFor(14.5);
    EXPECT_EQ(indicator->p_tipText(), first) << "not before 15 s";
    RunFor(1.0);
    const std::string second = indicator->p_tipText();
    EXPECT_NE(second, first);

    // On another lobby screen the tip area is hidden and its timer stands still.
    UI().ChangeScene(QeE_UI_SCENE::L_Quest);
    Step();
    EXPECT_TRUE(indicator->Owner()->ActiveInHierarchy()) << "the indicator itself stays";
    EXPECT_FALSE(tips->ActiveInHierarchy());
    // Forty seconds would be enough for two more tips if the timer ran while the area is hidden.
    RunFor(40.0);
    EXPECT_EQ(indicator->p_tipText(), second);
    // The back key away from the lobby is not the indicator's.
    EXPECT_FALSE(indicator->OnBack());

    UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
    Step();
    EXPECT_TRUE(tips->ActiveInHierarchy());
    // The half second from before and these 14 s make about 14.5 s, still under 15. Had any of the
    // 40 hidden seconds counted, the tip would have changed.
    RunFor(14.0);
    EXPECT_EQ(indicator->p_tipText(), second) << "the timer went on from where it stood";
}

// Goes through the cancel twice: first the question is declined and the queue stays, then it is
// confirmed and the queue ends after the server has been told.
TEST_F(MatchingIndicatorTest, TheLobbysCancelButtonAsksThenLeavesTheQueueThroughTheSocket)
{
    EnterQueue();
    // The back key on the lobby opens the same question; cancelling it keeps the queue.
    EXPECT_TRUE(indicator->OnBack());
    ASSERT_TRUE(Box()->IsShown());
    EXPECT_EQ(LabelText(Box()->Owner(), "Label_Message"), "Stop the normal matching?");
    world.AdvanceClock(1.0);
    Box()->Owner()->FindDescendant("BTN_Cancel")->GetComponent<QeUIButton>()->OnClick();
    // Two seconds of game time give a wrongly sent exit the chance to go out before the server's
    // count is checked.
    RunFor(2.0);
    EXPECT_TRUE(indicator->IsWaiting(false));
    EXPECT_EQ(Received("ExitMatching"), 0u);

    Click(lobby->Owner(), "Btn_GameWaiting");
    ASSERT_TRUE(Box()->IsShown());
    EXPECT_EQ(LabelText(Box()->Owner(), "Label_TitleMessage"), "Leave");
    Confirm();
    ASSERT_TRUE(PumpUntil([&] { return Received("ExitMatching") == 1; })) << logs->Text();
    // PumpUntil steps its frames without moving the clock, so the condition itself runs a quarter
    // of a second on each try. Whatever waits for game time after the server's reply can then
    // finish.
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            RunFor(0.25);
            return !indicator->IsWaiting(false);
        }))
        << logs->Text();

    EXPECT_FALSE(indicator->Owner()->ActiveSelf());
    EXPECT_FALSE(In(overlayRoot, "MatchingUI_Info")->ActiveSelf());
    EXPECT_FALSE(QePlayerInfo::Instance().p_IsMatcing);
    // The question has been answered by now, so the box on screen is a new one with the notice.
    ASSERT_TRUE(Box()->IsShown());
    EXPECT_EQ(LabelText(Box()->Owner(), "Label_Message"), "Matching cancelled.");
    EXPECT_TRUE(In(lobby->Owner(), "Btn_GameReady")->ActiveSelf()) << "the lobby was refreshed";
    EXPECT_FALSE(In(lobby->Owner(), "Btn_GameWaiting")->ActiveSelf());
}

TEST_F(MatchingIndicatorTest, TheIndicatorsCancelOnTheGameReadyScreenStaysThere)
{
    EnterQueue();
    // EnterQueue ends with the lobby on screen, so the test has to go back to the game-ready
    // screen before it cancels there.
    UI().ChangeScene(QeE_UI_SCENE::L_GameReady, QeE_UI_PART::L_GameReady_MultiPlay);
    Step();
    ASSERT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_GameReady);
    EXPECT_FALSE(indicator->OnBack()) << "the back key belongs to the game-ready screen";

    // This is the indicator's own close button in the overlay, not the lobby's button of the
    // previous test. It opens a question too, and the exit goes out after the confirmation.
    Click(In(overlayRoot, "MatchingUI_Info"), "Btn_MatchingClose");
    ASSERT_TRUE(Box()->IsShown());
    Confirm();
    ASSERT_TRUE(PumpUntil([&] { return Received("ExitMatching") == 1; })) << logs->Text();
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            RunFor(0.25);
            return !indicator->IsWaiting(false);
        }))
        << logs->Text();
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_GameReady);
    EXPECT_FALSE(indicator->Owner()->ActiveSelf());
    EXPECT_FALSE(Box()->IsShown()) << "the lobby's cancelled notice is for the lobby only";
}

// The indicator is started directly instead of through EnterQueue, so there is no socket that
// could carry the exit. CancelMatch must not end the wait at once: it is still running right after
// the call and stops when the running-battle check is answered.
TEST_F(MatchingIndicatorTest, WithoutASocketTheCancelWaitsForTheRunningBattleCheck)
{
    indicator->Show();
    indicator->OnStartWaiting(PlayMode::RANK);
    ASSERT_EQ(MatchingSocket::inst(), nullptr);
    indicator->CancelMatch();
    EXPECT_TRUE(indicator->IsWaiting(false)) << "until the server answered";
    ASSERT_TRUE(PumpUntil([&] { return !indicator->IsWaiting(false); })) << logs->Text();
    EXPECT_FALSE(indicator->Owner()->ActiveSelf());
    EXPECT_FALSE(Box()->IsShown());
}

TEST_F(MatchingIndicatorTest, AFoundMatchVibratesWhenTheSettingAllowsIt)
{
    for (const bool vibration : {true, false})
    {
        SCOPED_TRACE(vibration);
        QeUserConfig::Instance().SetMatchingVibration(vibration);
        // The device counts on over both passes, so each pass compares with the count it started
        // from.
        const int before = services.Device().VibrationCount();
        // The previous pass ended in the waiting room, so each pass returns to the lobby first.
        UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
        indicator->Show();
        indicator->OnStartWaiting(PlayMode::NORMAL);
        indicator->OnSuccessMatching();
        EXPECT_EQ(services.Device().VibrationCount(), before + (vibration ? 1 : 0));
        // The wait ends at once with the report, with no frame run in between, and the scene has
        // already changed to the waiting room.
        EXPECT_FALSE(indicator->IsWaiting(false));
        EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_GameWaiting);
        EXPECT_FALSE(indicator->Owner()->ActiveSelf()) << "the waiting room takes over";
        EXPECT_FALSE(In(indicator->Owner(), "Anim_Panel")->ActiveSelf());
        EXPECT_TRUE(QePlayerInfo::Instance().p_IsMatcing) << "stays set after a found match";
    }
    // A second report of the same match changes nothing.
    const int before = services.Device().VibrationCount();
    indicator->OnSuccessMatching();
    EXPECT_EQ(services.Device().VibrationCount(), before);
}
TEST_F(MatchingIndicatorTest, ATournamentWaitShowsTheTimeLeftToTheEntryDeadline)
{
    const auto now = services.WallClock().UtcNow();
    TournamentApi::TournamentSummary summary;
    // The tournament began two minutes before the fake present, and its entry must still be open
    // for the countdown checked below.
    summary.tournament = TournamentApi::Tournament{M::TournamentMode::BETA1, now - std::chrono::minutes(2)};
    summary.stage = 1;
    summary.modeSetting = TournamentApi::TournamentModeSetting{10, 20, 3};
    QeTournamentManager::Instance().p_summary(summary);

    indicator->Show();
    indicator->OnStartWaiting(PlayMode::TOURNURMENT);
    engine::SceneObject* area = In(overlayRoot, "MatchingUI_Info");
    EXPECT_EQ(LabelText(area, "Label_WaitingMatch"), "Tournament matching");
    // The expected text is built from the manager's own remaining time, which matches because the
    // wall clock stands still between the two. The check after it rules out that both merely show
    // a deadline already reached.
    EXPECT_EQ(LabelText(area, "Label_WaitingTime"),
              "Entry closes in " + QeTournamentManager::Instance().GetRemainTimeToString_For_EnterDeadLine(true));
    EXPECT_NE(LabelText(area, "Label_WaitingTime"), "Entry closes in 00:00");
    EXPECT_TRUE(In(indicator->Owner(), "Anim_Panel_Tournament")->ActiveSelf());
    EXPECT_FALSE(In(indicator->Owner(), "Anim_Panel")->ActiveSelf());
    EXPECT_EQ(LabelText(In(indicator->Owner(), "Anim_Panel_Tournament"), "Label"), "Tournament started");

    // In a tournament wait the question has a text of its own, without the mode name that the
    // normal queue's question carries.
    indicator->OnClickStopWaitingMatching();
    ASSERT_TRUE(Box()->IsShown());
    EXPECT_EQ(LabelText(Box()->Owner(), "Label_Message"), "Leave the tournament queue?");
}

TEST_F(MatchingIndicatorTest, TheTournamentCountsOfTheSocketReachTheLobbysStrip)
{
    // The counts arrive as a notice over the matching socket, so the queue has to be entered first
    // to have an open connection.
    EnterQueue();
    (void)server->Control("POST", "matching/command",
                          {{"notify", {{"method", "TournamentParticipantCount"},
                                       {"param", {{"count", 1234}, {"reward", 5678900}}}}}});
    engine::SceneObject* strip = In(lobby->Owner(), "TournamentInfo");
    // The notice takes some frames to arrive, so the first label is polled. 1234 is shown with a
    // thousands separator, as "1,234".
    ASSERT_TRUE(PumpUntil([&] { return LabelText(strip, "Label_Participant_Count") == "1,234"; })) << logs->Text();
    // Both numbers came in the same notice, so the prize is checked without another wait.
    EXPECT_EQ(LabelText(strip, "Label_PrizeMoney_Count"), "5,678,900");
}
} // namespace
