// The lobby home screen's buttons and refreshes against the scripted test server, on the virtual
// clock: the start and tournament chains, the tournament countdown routine, the league lock, the
// team chat button and the achievements button.
#include "core/QeTimer.h"
#include "engine/anim/AnimComponents.h"
#include "engine/net/HttpTransport.h"
#include "engine/platform/FakeDevice.h"
#include "engine/platform/SignInServices.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UILabel.h"
#include "lobby/characters/CharacterComponents.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/shell/LobbyShellComponents.h"
#include "lobby/shell/LobbyShellFixture.h"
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
#include "startup/linking/QeSocialManager.h"
#include "support/Pump.h"
#include "support/TestServer.h"
#include "ui/MessageBoxLayouts.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/widgets/QeUIButton.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <thread>

namespace
{
using namespace std::chrono_literals;

// Key of the text row for a dead character. The doubled backslash makes it hold a backslash and
// the letter n, not a line break, and a key with a real line break would not find the row.
constexpr const char* kDead = "사망 상태인 캐릭터는\\n출전할 수 없습니다.";

// Records the popups the screen opens.
struct PopupRecorder : ILobbyShellSources
{
    std::vector<QeE_UIPopup_Type> opened;
    // Returning true tells the lobby that the popup opened; the data sent with it is not recorded.
    bool OpenPopup(QeE_UIPopup_Type type, const std::any&) override
    {
        opened.push_back(type);
        return true;
    }
};

// The lobby scene with the lobby's own screen and overlay, the real message box, the requests
// answered by the test server, and a signed-in carnivore player "Nia" (league 26, placed).
class LobbyScreenTest : public LobbyShellFixture
{
protected:
    // Everything the lobby reads or requests when it is shown, meaning texts, player, server
    // answers and tournament start, has to be in place before ShowLobby at the end. The lobby
    // pointer can be fetched only after that.
    void SetUp() override
    {
        LobbyShellFixture::SetUp();
        // A frame of the virtual clock may pass a whole second of game time.
        engine::Time::SetMaximumDeltaTime(1.0);
        UseApi(server.baseUrl() + "/api");
        // The tournament and network managers are singletons that outlive a test, so a summary or
        // team list from an earlier test would otherwise be found here.
        QeTournamentManager::ResetInstanceForTests();
        QeNetworkManager::Instance().p_teamRoomUserList.clear();
        AddLobbyTemplates();
        AddTemplate("UIG_MessageBox.prefab",
                    MessageBoxLayouts::BoxLayout("UIG_MessageBox", "QeUIG_MessageBox", false));
        Register();
        // The rows map the screen's text keys to short English, so the tests compare readable
        // messages. The {0} takes the formatted time left.
        texts = std::make_unique<ScopedTextRows>(std::initializer_list<std::pair<std::string, std::string>>{
            {"TOURNAMENT_02_2", "Opens in {0}"},
            {kDead, "Dead characters stay home."},
            {"TOURNAMENT_SP_01", "Carnivores only."},
            {"육식리그만 진입 가능합니다", "Carnivore leagues only."},
            {"모바일 기기에서만 클릭하세요", "Mobile devices only."},
            {"Google Id 연동이 필요합니다.\\n([설정]-[기기연동]-[Google Id 연동])", "Link a Google Id."},
            {"접근 실패", "Access failed"}});

        auto user = Nia();
        user->league = static_cast<Varnholt::Model::League>(26);
        SignIn(user);
        // Ten plays count as placed. The league lock test uses 3 for a player who is still being
        // placed.
        Player().p_carnivorousTenPlay = 10;

        // Every lobby show asks for the free draw's time.
        Answer("GET", "/users/remainFreeGrpRouletteTime", {{"remainTime", 3600}});
        // No maintenance and an open mode are the defaults; a test that needs something else
        // answers the same path again.
        Answer("GET", "/serverCheck", {{"serverCheck", false}, {"beforeServerCheck", false}});
        Answer("GET", "/gameplay/check/4242/50", {{"isPossible", true}});
        Answer("GET", "/pingServerList", {{"serverList", nlohmann::json::array()}});
        // A tournament far ahead: the lobby's first refresh starts a countdown that only waits.
        Tournament().p_startDtm(engine::Services::WallClock()->UtcNow() + std::chrono::days(10));
        ShowLobby();
        lobby = UI().p_lobbyUI<QeUIL_Lobby>();
        ASSERT_NE(lobby, nullptr);
        countdown = In(In(lobby->Owner(), "Btn_Tournament"), "TournamentWaiting_Time");
    }
    void TearDown() override
    {
        LobbyShellFixture::TearDown();
        QeTournamentManager::ResetInstanceForTests();
        QeNetworkManager::Instance().p_teamRoomUserList.clear();
    }

    // Serves a result for a path given without "/api", wrapped in the envelope the client expects.
    // For example "/serverCheck" is served as "/api/serverCheck" with cod 200 and the result under
    // "rst".
    void Answer(const std::string& method, const std::string& path, const nlohmann::json& rst)
    {
        vhtest::TestRoute route;
        route.method = method;
        route.path = "/api" + path;
        route.headers = {{"Content-Type", "application/json; charset=utf-8"}};
        nlohmann::json envelope{{"cod", 200}, {"msg", ""}, {"eac", 0}};
        // A null result goes as an envelope without one.
        if (!rst.is_null())
            envelope["rst"] = rst;
        route.body = envelope.dump();
        (void)server.SetRoute(route);
    }
    // Counts the requests whose url equals the path exactly, since the server was last reset.
    // Tests that expect zero call Settle first, or a late request would be missed.
    size_t RequestsTo(const std::string& path)
    {
        size_t count = 0;
        for (const auto& request : server.Requests())
            count += request.url == "/api" + path ? 1 : 0;
        return count;
    }
    // Lets any answer in flight arrive and be handled.
    void Settle()
    {
        // Fifty rounds of 2 ms give the loopback at least 100 ms of real time, while frames of no
        // length keep the countdown where it is.
        for (int i = 0; i < 50; ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Step(0.0);
        }
    }
    // Passes game time and the wall clock together, a second per frame.
    void PassSeconds(int seconds)
    {
        // The wall clock moves before the frame, so a routine running in that frame sees the new
        // time. Whole-second frames rely on the maximum delta time of 1.0 set in SetUp; with a
        // smaller cap, game time would fall behind the wall clock.
        for (int i = 0; i < seconds; ++i)
        {
            services.WallClock().Advance(1s);
            Step(1.0);
        }
    }

    // Clicks closer together than a button's spacing are dropped; the tests click at will.
    void Click(const std::string& name)
    {
        auto* button = In(lobby->Owner(), name)->GetComponent<QeUIButton>();
        button->_delayTime = 0.0f;
        button->OnClick();
    }
    QeUIG_MessageBox* Box() { return UI().p_messageBox(); }
    // The shown box's message, closed so that the next one shows; empty when none shows.
    std::string TakeBox()
    {
        // An empty string also stands for "no box", so a test can expect it to show that nothing
        // was announced.
        if (Box() == nullptr || !Box()->IsShown())
            return {};
        std::string text = Text(Box()->Owner(), "Label_Message");
        Box()->Close();
        return text;
    }
    std::string CountdownText() const { return Text(countdown, "Label"); }
    // Builds the expected label with the timer's own formatter. The tests therefore check how many
    // seconds are counted, not how a time is written.
    static std::string Counting(int64_t seconds)
    {
        return "Opens in " + QeTimer::GetTimeToString_AutoUseTwoUnit(seconds, false);
    }
    QeTournamentManager& Tournament() { return QeTournamentManager::Instance(); }
    // Sets the start relative to the virtual clock, and a negative span puts it in the past. The
    // label does not follow by itself; the tests call UpdateTournament or UpdateData afterwards.
    void StartsIn(std::chrono::seconds span)
    {
        Tournament().p_startDtm(engine::Services::WallClock()->UtcNow() + span);
    }
    void EnterDeadCharacter()
    {
        Varnholt::Model::Character dead;
        dead.characterNum = 77;
        dead.characterClass = 16;
        dead.characterStatus = Varnholt::Model::CharacterStatus::DEAD;
        dead.deadTime = engine::Services::WallClock()->UtcNow() - 10min;
        Player().UpdateEnterCharacter(dead);
    }
    QeUIL_MatchingUI* Matching() { return UI().p_lobbyGlobalUI<QeUIL_LobbyGlobalUI>()->p_matchingUI(); }

    // Built together with the test object, so its address is already known when SetUp hands it to
    // UseApi.
    vhtest::TestServer server;
    // Borrowed from the screen framework, which owns the screen; the same holds for the countdown
    // object below it.
    QeUIL_Lobby* lobby = nullptr;
    engine::SceneObject* countdown = nullptr;
};

TEST_F(LobbyScreenTest, ADeadCharacterCanNeitherStartNorEnterTheTournament)
{
    EnterDeadCharacter();
    Click("Btn_GameReady");
    // The start button refuses at once, with no frame pumped, so its check needs no answer from
    // the server.
    EXPECT_EQ(TakeBox(), "Dead characters stay home.");
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Lobby);

    Click("Btn_Tournament");
    // The maintenance check goes first; the dead character stops the chain after it.
    ASSERT_TRUE(PumpUntil([&] { return Box()->IsShown(); })) << logs->Text();
    EXPECT_EQ(TakeBox(), "Dead characters stay home.");
    Settle();
    // The one check belongs to the tournament click, since the start button sent none.
    EXPECT_EQ(RequestsTo("/serverCheck"), 1u);
    EXPECT_EQ(RequestsTo("/gameplay/check/4242/50"), 0u);
    EXPECT_EQ(RequestsTo("/tournament/summary"), 0u);
    EXPECT_EQ(RequestsTo("/pingServerList"), 0u);
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Lobby);
}

// Each step of the tournament button's chain runs only once the one before it passed.
TEST_F(LobbyScreenTest, TheTournamentChainStopsAtTheFirstFailedStepAndOpensTheTournamentWithASummary)
{
    // One run of the chain: what the server answers, then how many requests each later step may
    // send, the message expected, and whether the tournament screen opens.
    struct Case
    {
        const char* name;
        bool maintenance;
        bool modeOpen;
        nlohmann::json summary;
        size_t modeChecks;
        size_t summaries;
        std::string box;
        bool opened;
    };
    // Every case gets this good summary, so where none is requested it is the chain that stopped
    // and not a bad answer.
    const nlohmann::json running = {{"tournament", {{"md", 1}, {"sd", 1700000000000LL}}}, {"stage", 1}};
    const Case cases[] = {
        {"maintenance", true, true, running, 0, 0, "", false},
        {"mode closed", false, false, running, 1, 0, "", false},
        {"summary", false, true, running, 1, 1, "", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The reset drops both the recorded requests and the routes. The counts below therefore
        // belong to one case, and all answers have to be laid out again.
        server.Reset();
        // A summary kept from another case could hide whether this one fetched its own.
        Tournament().p_summary(std::nullopt);
        Answer("GET", "/users/remainFreeGrpRouletteTime", {{"remainTime", 3600}});
        Answer("GET", "/serverCheck", {{"serverCheck", c.maintenance}, {"beforeServerCheck", false}});
        Answer("GET", "/gameplay/check/4242/50", {{"isPossible", c.modeOpen}});
        Answer("GET", "/tournament/summary", c.summary);
        logs->Clear();
        Click("Btn_Tournament");
        ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/serverCheck") == 1; }));
        // The maintenance request has only just arrived at this point; the later steps, or their
        // absence, show once the answers have been handled.
        Settle();
        EXPECT_EQ(RequestsTo("/gameplay/check/4242/50"), c.modeChecks);
        EXPECT_EQ(RequestsTo("/tournament/summary"), c.summaries);
        // A closed mode shows no box and leaves only a log line. Taking the maintenance notice
        // also closes it, so it does not stand in front of the next case.
        if (!c.maintenance)
            EXPECT_EQ(TakeBox(), c.box);
        else
            (void)TakeBox(); // the network manager's own maintenance notice
        EXPECT_EQ(UI().p_curUIScene() == QeE_UI_SCENE::L_Tournament, c.opened);
        if (!c.modeOpen)
        {
            EXPECT_TRUE(logs->Contains("[Lobby_Container_Main.OnClick_Btn_Tournament] is not enterable."))
                << logs->Text();
        }
        if (c.opened)
            UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
    }
}

// The routine first waits until 1800 s are left: 5400 - 1800 = 3600 s. After 3599 s there are 1801
// left and the label is hidden, and one second later it shows 1800. Then 1 + 1798 seconds bring it
// to 1, and the last second sends the request.
TEST_F(LobbyScreenTest, FiftyFourHundredSecondsAheadTheCountdownWaitsAnHourThenCountsAndAsksForTheSummary)
{
    Answer("GET", "/tournament/summary",
           {{"tournament", {{"md", 1}, {"sd", 1700000000000LL}}}, {"stage", 1}});
    StartsIn(5400s);
    lobby->UpdateTournament();
    EXPECT_FALSE(countdown->ActiveSelf());
    PassSeconds(3599);
    EXPECT_FALSE(countdown->ActiveSelf()) << "hidden until 1800 s are left";
    PassSeconds(1);
    ASSERT_TRUE(countdown->ActiveSelf());
    EXPECT_EQ(CountdownText(), Counting(1800));
    PassSeconds(1);
    EXPECT_EQ(CountdownText(), Counting(1799));
    PassSeconds(1798);
    EXPECT_EQ(CountdownText(), Counting(1));
    // Checked with one second left, so the request can be pinned to the end of the countdown.
    EXPECT_EQ(RequestsTo("/tournament/summary"), 0u);
    PassSeconds(1);
    ASSERT_TRUE(PumpUntil([&] { return Tournament().p_summary().has_value(); })) << logs->Text();
    // The summary is stored as soon as its answer is handled; two more frames leave room for the
    // refresh before the label is read.
    RunFrames(2);
    EXPECT_EQ(RequestsTo("/tournament/summary"), 1u);
    EXPECT_FALSE(Tournament().IsEnd()) << "the answer says the tournament runs";
    EXPECT_FALSE(countdown->ActiveSelf()) << "the refresh hid the countdown and started none";
    // More time passes after the answer, to show that the finished countdown does not ask again.
    PassSeconds(5);
    Settle();
    EXPECT_EQ(RequestsTo("/tournament/summary"), 1u);
}

TEST_F(LobbyScreenTest, NineHundredSecondsAheadTheCountdownShowsAtOnceAndStopsWithTheScreen)
{
    // 900 is below the 1800 s limit, so there is no hidden wait and the label is set by the
    // refresh itself.
    StartsIn(900s);
    lobby->UpdateTournament();
    ASSERT_TRUE(countdown->ActiveSelf());
    EXPECT_EQ(CountdownText(), Counting(900));
    PassSeconds(1);
    EXPECT_EQ(CountdownText(), Counting(899));

    // Another screen hides the lobby: the routine stops there.
    UI().ChangeScene(QeE_UI_SCENE::L_Quest);
    // The label keeps its old text while the lobby is hidden, although the wall clock moves on.
    PassSeconds(300);
    EXPECT_EQ(CountdownText(), Counting(899));
    // Back on the lobby the refresh counts from the time now left.
    UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
    // 899 - 300 = 599: the time left is worked out from the start time and not carried on from the
    // old label. No frame is stepped in between, so the refresh happens within the scene change.
    EXPECT_EQ(CountdownText(), Counting(599));
    PassSeconds(1);
    EXPECT_EQ(CountdownText(), Counting(598));
    EXPECT_EQ(RequestsTo("/tournament/summary"), 0u);
}

// A start already past with a summary that still reports no tournament asks once per show, not
// again at each answer.
TEST_F(LobbyScreenTest, AStartAlreadyPastAsksForTheSummaryOncePerShow)
{
    // This answer has a stage but no tournament. The start stays in the past after it, so a
    // refresh that asked each time would go round without end.
    Answer("GET", "/tournament/summary", {{"stage", 0}});
    StartsIn(-10s);
    lobby->UpdateTournament();
    ASSERT_TRUE(PumpUntil([&] { return Tournament().p_summary().has_value(); }));
    Settle();
    // Neither passing time nor the handled answer may lead to a second request within the same
    // show.
    PassSeconds(3);
    Settle();
    EXPECT_EQ(RequestsTo("/tournament/summary"), 1u);
    EXPECT_FALSE(countdown->ActiveSelf());
    UI().ChangeScene(QeE_UI_SCENE::L_Quest);
    UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
    ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/tournament/summary") == 2; }));
    // The second request has been seen; settling lets its answer arrive, so a third would be
    // counted.
    Settle();
    EXPECT_EQ(RequestsTo("/tournament/summary"), 2u);
}

// Two things can lock the league, and each is tried alone: a herbivore league with ten plays, and
// carnivore league 26 with only three. Both must give the same locks and messages.
TEST_F(LobbyScreenTest, ALockedLeagueDimsTheMockTestLocksTheTournamentAndRunsNoCountdown)
{
    engine::SceneObject* mockTest = In(lobby->Owner(), "BTN_MockTest");
    engine::SceneObject* lock = In(In(lobby->Owner(), "Btn_Tournament"), "Lock");
    // A herbivore league, and a carnivore one still being placed.
    for (const auto& [league, tenPlay] : {std::pair{Varnholt::Model::League::MOUSE1, 10},
                                          std::pair{static_cast<Varnholt::Model::League>(26), 3}})
    {
        server.Reset();
        Answer("GET", "/users/remainFreeGrpRouletteTime", {{"remainTime", 3600}});
        Answer("GET", "/serverCheck", {{"serverCheck", false}, {"beforeServerCheck", false}});
        // The user is changed in place, so the test calls UpdateData itself to bring the screen in
        // line.
        Player().p_user()->league = league;
        Player().p_carnivorousTenPlay = tenPlay;
        StartsIn(900s);
        lobby->UpdateData();
        EXPECT_TRUE(In(mockTest, "Sprite_Lock")->ActiveSelf());
        EXPECT_FALSE(In(mockTest, "Sprite_RedDot")->ActiveSelf());
        EXPECT_TRUE(lock->ActiveSelf());
        EXPECT_FALSE(countdown->ActiveSelf());
        // 901 s carry the clock past the start at 900 s. A countdown running unseen would have
        // ended by then and asked for the summary, which the zero count at the end of the loop
        // rules out.
        PassSeconds(901);
        EXPECT_FALSE(countdown->ActiveSelf());

        Click("BTN_MockTest");
        // The mock test button refuses at once, while the tournament button below has to be pumped
        // because its maintenance check goes to the server first.
        EXPECT_EQ(TakeBox(), "Carnivore leagues only.");
        EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Lobby);
        Click("Btn_Tournament");
        ASSERT_TRUE(PumpUntil([&] { return Box()->IsShown(); }));
        EXPECT_EQ(TakeBox(), "Carnivores only.");
        Settle();
        EXPECT_EQ(RequestsTo("/gameplay/check/4242/50"), 0u);
        EXPECT_EQ(RequestsTo("/tournament/summary"), 0u);
    }
}

TEST_F(LobbyScreenTest, TheTeamChatButtonShowsOnlyForATeamOfMoreThanThePlayerWaitingInTheQueue)
{
    engine::SceneObject* button = In(lobby->Owner(), "Btn_TeamChat");
    struct Case
    {
        PlayMode mode;
        bool waiting;
        size_t members;
        bool shown;
    };
    // The second case meets all three conditions: team mode, waiting, more than one member. Each
    // of the others breaks exactly one of them.
    for (const Case& c : {Case{PlayMode::TEAM, true, 1, false}, Case{PlayMode::TEAM, true, 2, true},
                          Case{PlayMode::TEAM, false, 3, false}, Case{PlayMode::NORMAL, true, 3, false}})
    {
        Player().p_PlayMode = c.mode;
        if (c.waiting)
            Matching()->StartWaiting(c.mode);
        else
            Matching()->StopWaiting();
        // The list counts the player too, so a size of 1 means nobody to chat with.
        QeNetworkManager::Instance().p_teamRoomUserList.assign(c.members, Varnholt::Model::MatchingUser{});
        lobby->UpdateTeamChat();
        EXPECT_EQ(button->ActiveSelf(), c.shown) << c.members << " members";
        EXPECT_FALSE(In(lobby->Owner(), "TeamChat")->ActiveSelf()) << "the panel is closed either way";
    }
    Matching()->StopWaiting();
}

TEST_F(LobbyScreenTest, TheAchievementsButtonFollowsTheProviderAndOpensTheViewOnlyOnASignedInMobile)
{
    engine::SceneObject* button = In(lobby->Owner(), "Btn_Google");
    // Before an account-link event names Google, the button stays hidden.
    EXPECT_FALSE(button->ActiveSelf());
    // The account-link event of the social manager reaches the shown screen.
    QeSocialManager::Instance().UpdateSocial(AuthProvider::GOOGLE);
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_TRUE(logs->Contains("[google btn] authProvider = GOOGLE")) << logs->Text();
    QeSocialManager::Instance().UpdateSocial(AuthProvider::APPLE);
    EXPECT_FALSE(button->ActiveSelf());
    QeSocialManager::Instance().UpdateSocial(AuthProvider::GOOGLE);

    engine::ScopedFakeSignInServices signIn;
    auto popups = std::make_shared<PopupRecorder>();
    // Installed after the lobby is up, so the recorder holds only what the clicks below open; the
    // base fixture's TearDown takes it out again.
    LobbyShellSeams::InstallSources(popups);
    // On the desktop only the notice.
    Click("Btn_Google");
    EXPECT_EQ(TakeBox(), "Mobile devices only.");
    EXPECT_TRUE(popups->opened.empty());

    services.Device().SetMobilePlatform(true);
    // Not signed in to the game service: the settings, with the link request.
    Click("Btn_Google");
    EXPECT_EQ(popups->opened, std::vector<QeE_UIPopup_Type>{QeE_UIPopup_Type::Setting});
    ASSERT_TRUE(Box()->IsShown());
    // The title is read first, because TakeBox closes the box.
    EXPECT_EQ(Text(Box()->Owner(), "Label_TitleMessage"), "Access failed");
    EXPECT_EQ(TakeBox(), "Link a Google Id.");
    // The player is sent to the settings before the game service is touched at all.
    EXPECT_TRUE(signIn.GameServices().calls.empty());

    signIn.GameServices().signedIn = true;
    Click("Btn_Google");
    // The Google acquirer prepares the service when it is made; then the view opens, once.
    ASSERT_FALSE(signIn.GameServices().calls.empty());
    EXPECT_EQ(signIn.GameServices().calls.back(), "ShowAchievementsUI");
    EXPECT_EQ(std::count(signIn.GameServices().calls.begin(), signIn.GameServices().calls.end(),
                         "ShowAchievementsUI"),
              1);
    // The one entry is the settings popup from the click before; this click opened none.
    EXPECT_EQ(popups->opened.size(), 1u);
    EXPECT_FALSE(Box()->IsShown());
}

// The device is mobile and the game service signed in, so the running wait is the only thing that
// keeps the achievements view from opening.
TEST_F(LobbyScreenTest, WhileMatchMakingWaitsTheAchievementsButtonAsksForARunningBattleFirst)
{
    engine::ScopedFakeSignInServices signIn;
    signIn.GameServices().signedIn = true;
    services.Device().SetMobilePlatform(true);
    // A null result makes Answer leave "rst" out of the envelope, which is how the server reports
    // that no battle is running.
    Answer("GET", "/checkRunningBattle", nullptr);
    Matching()->StartWaiting(PlayMode::RANK);
    // The click itself only shows the indicator's notice.
    Click("Btn_Google");
    EXPECT_TRUE(Box()->IsShown());
    (void)TakeBox();
    EXPECT_TRUE(signIn.GameServices().calls.empty());

    int called = 0;
    lobby->CheckServerMatchingStatus([&] { ++called; });
    // While waiting, the callback is held until the server has answered, so it cannot have run
    // yet.
    EXPECT_EQ(called, 0);
    ASSERT_TRUE(PumpUntil([&] { return called == 1; }));
    EXPECT_EQ(RequestsTo("/checkRunningBattle"), 1u);
    // A null callback is accepted and sends nothing, even during the wait: the request count at
    // the end is still 1.
    lobby->CheckServerMatchingStatus(nullptr);
    Matching()->StopWaiting();
    // With the wait over there is nothing to ask the server, so the callback runs inside the call
    // and the count reaches 2 without a frame.
    lobby->CheckServerMatchingStatus([&] { ++called; });
    EXPECT_EQ(called, 2) << "at once without a wait";
    Settle();
    EXPECT_EQ(RequestsTo("/checkRunningBattle"), 1u);
}

} // namespace
