// Resuming a running match, the reconnect policy, leaving, ban and surrender: the facade and its
// match client against the test server's match socket and watch routes, on the virtual clock.
#include "app/ApiErrorPresenter.h"
#include "core/InternetReachabilityVerifier.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/UILabel.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "match/Ingame.h"
#include "match/MatchComponents.h"
#include "match/hud/HudComponents.h"
#include "match/hud/IngameReconnectUIControl.h"
#include "match/hud/IngameUIManager.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/PanelObjects.h"
#include "match/presentation/IntroEffect.h"
#include "match/presentation/ending/GameOverEffect.h"
#include "match/presentation/result/Ingame_Result.h"
#include "match/session/Ingame_Socket.h"
#include "match/session/Socket_Notification.h"
#include "match/session/client/IngameClient.h"
#include "match/session/client/IngameClientWatchdog.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiErrorHandler.h"
#include "net/api/IApiErrorPresenter.h"
#include "observer/session/Spectator.h"
#include "observer/session/WatchContext.h"
#include "services/QeGameManager.h"
#include "startup/steps/StartComponents.h"
#include "support/ApiOnTestServer.h"
#include "support/QuietApiErrorPresenter.h"
#include "support/TestServer.h"
#include "tutorial/QeTutorialManager.h"
#include "ui/MessageBoxLayouts.h"
#include "ui/popup/PopupFixture.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/widgets/QeUIButton.h"

#include <chrono>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace
{

using nlohmann::json;
using Scene = QeE_GAMESCENE_TYPE;
using testing::HasSubstr;

// The verifier as a test drives it.
class FakeVerifier final : public InternetReachabilityVerifier
{
public:
    // Starts as Verified, so a component added without further setup reports a reachable network.
    // Tests that need the network held back set PendingVerification on the instance before the
    // reconnect starts.
    InternetReachabilityStatus status = InternetReachabilityStatus::Verified;
    InternetReachabilityStatus Status() const override { return status; }
};

// Keeps the boxes the facade hands to the central presenter.
class BoxPresenter final : public vhtest::QuietApiErrorPresenter
{
public:
    std::vector<ApiBox> boxes;
    void ShowBox(ApiBox box) override { boxes.push_back(std::move(box)); }
};

// Fixture for one match socket object against one shared server. A test enters a scene, scripts
// the answers with Scenario() and Running(), creates the socket with MakeSocket() and then drives
// the client or the facade. Network traffic is awaited with WaitFor(), which leaves game time
// standing, and timers are driven with Age(), which moves it. Keeping the two apart lets a test
// place a reply exactly before or after a deadline.
class RejoinFlow : public PopupFixture
{
protected:
    // One server serves the whole suite, so what it received and how it was scripted would carry
    // over from test to test. SetUp() resets it, and the tests that loop over cases reset it again
    // at the start of each case, because they compare exact request counts and method lists.
    static void SetUpTestSuite() { server = std::make_unique<vhtest::TestServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override
    {
        PopupFixture::SetUp();
        AddTemplate("UIG_MessageBox.prefab",
                    MessageBoxLayouts::BoxLayout("UIG_MessageBox", "QeUIG_MessageBox", false));
        Register();
        // The reset comes first because the lines after it set up the server again. A reset placed
        // later would take the watch routes' setup with it, which is why the looping tests also
        // repeat the game/watch post after their own reset.
        server->Reset();
        vhtest::UseApiOn(*server);
        server->Control("POST", "game/watch", json::object());
        // The probe address is a static setting that outlives the fixture. The old value is kept
        // here and put back in TearDown(), so that later suites do not probe this server's port.
        savedProbe = IngameWatchdogSettings::probePage;
        IngameWatchdogSettings::probePage = server->baseUrl() + "/watch/probe";
        IApiErrorPresenter::Install(presenter);
        auto user = std::make_shared<Varnholt::Model::User>();
        user->userNum = 77;
        UserApi::UserIdentity identity;
        // The number 77 has to agree in three places: the identity, the user model and the reply
        // built by Rejoined(). The first test also expects it as the only parameter of the
        // reJoinRoom request.
        identity.userNum = 77;
        QePlayerInfo::Instance().Initialize(identity, user);
        QeTutorialManager::ResetForTests();
        Scenario({});
    }
    void TearDown() override
    {
        IngameWatchdogSettings::probePage = savedProbe;
        // The match root and the spectator are static and do not go away with a scene. They are
        // dropped before the base fixture tears down, so the next test starts without a root
        // unless it calls Ingame::Init() itself.
        Ingame::inst.reset();
        Spectator::Destroy();
        IApiErrorPresenter::Install(nullptr);
        QeTutorialManager::ResetForTests();
        PopupFixture::TearDown();
    }

    // The scene with its screens' global parts (the message box among them).
    void Enter(Scene scene)
    {
        // The start scene gets no scene UI here, so it has no message box of its own afterwards.
        // Tests that expect a box there first enter the lobby, keep its box and assign it through
        // p_s_messageBox() once the start scene is entered.
        EnterScene(scene);
        if (scene != Scene::StartScene)
            UI().CreateSceneUI();
    }
    // A socket object as the network manager makes one: client first, then the facade.
    void MakeSocket()
    {
        // The order of the two AddComponent calls matters to the facade, which works with the
        // client on the same object. The closing Step(0.0) runs one frame without game time, so
        // the components get their first frame before a test calls them and no timer has advanced.
        engine::SceneObject* object = engine::SceneObject::Create("Ingame_Socket");
        client = object->AddComponent<IngameClient>();
        facade = object->AddComponent<Ingame_Socket>();
        socketObject = engine::Ref<engine::SceneObject>(object);
        Step(0.0);
    }
    std::string MatchUrl() const
    {
        return "ws://127.0.0.1:" + std::to_string(server->port()) + "/match/room";
    }
    void Connect()
    {
        // An ASSERT inside a helper only returns from the helper. When the connection fails, the
        // test is marked as failed but its body goes on, so the following expectations may fail as
        // well.
        client->Connect(MatchUrl(), [] {});
        ASSERT_TRUE(WaitFor([&] { return client->State() == IngameClientStates::Connected; }));
    }

    // Maps a method name to the peer's scripted behaviour: "result" for a successful reply, "code"
    // and "msg" for a refusal, "noReply" for silence and "delayMs" for a late reply. The call
    // describes the whole set of methods at once, so a test lists everything it needs in one call.
    void Scenario(const json& methods) { server->Control("POST", "match/scenario", {{"methods", methods}}); }
    // Scripts the answers to the request for the running match, as a list. An entry holds a
    // "result", an error number under "cod" (spelled differently from the "code" of the match
    // socket), or an HTTP "status".
    void Running(const json& answers)
    {
        server->Control("POST", "game/watch/running", {{"answers", answers}});
    }
    // The counters of requests per watch route, fetched anew with each call. A test that compares
    // before and after must therefore keep the earlier number, as the popup test does with
    // runningBefore.
    json Watched() { return server->Control("GET", "game/watch")["requests"]; }
    // The envelopes the peer received, in order.
    std::vector<json> Received()
    {
        std::vector<json> envelopes;
        const json received = server->Control("GET", "match/received");
        for (const json& entry : received["envelopes"])
            if (entry.contains("envelope") && entry["envelope"].is_object())
                envelopes.push_back(entry["envelope"]);
        return envelopes;
    }
    std::vector<std::string> Methods()
    {
        std::vector<std::string> methods;
        for (const json& envelope : Received())
            methods.push_back(envelope.value("method", ""));
        // An envelope without a method is listed as an empty string instead of being skipped. The
        // list thus keeps the length and order of Received(), and an unexpected envelope makes an
        // exact comparison fail.
        return methods;
    }
    bool WasSent(const std::string& method)
    {
        const auto methods = Methods();
        return std::find(methods.begin(), methods.end(), method) != methods.end();
    }

    // Frames without moving the clocks, until the condition holds (ten real seconds at most).
    bool WaitFor(const std::function<bool()>& condition,
                 std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        // The limit is real time because sockets and HTTP answer in real time, while the frames
        // run with a step of zero. The condition is tested before the deadline, so a reply handled
        // by the very last frame still counts. With a condition that is always false the call
        // becomes a plain pause: the network goes on for the given milliseconds and no game timer
        // moves.
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step(0.0);
        }
        return true;
    }
    // Frames and the UTC clock on together.
    void Age(double seconds)
    {
        // Adding 0.5 before the cast rounds to the nearest whole number of frames. Without it, a
        // quotient that floating point leaves just below a whole number would lose a frame, and
        // waits that end shortly after a deadline could miss it.
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i)
        {
            // The wall clock moves by the same amount before each frame, so code that compares UTC
            // times and code that adds up frame times see the same age. Advancing it once by the
            // full span would make time stamps expire in the first frame.
            services.WallClock().Advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::duration<double>(kFrame)));
            Step(kFrame);
        }
    }

    QeUIG_MessageBox* Box() { return UI().p_messageBox<QeUIG_MessageBox>(); }
    // Looks the label up by name anywhere below the box and uses the result unchecked. Callers
    // therefore wait until the box exists and is shown.
    std::string BoxText(const std::string& label)
    {
        return Box()->Owner()->FindDescendant(label)->GetComponent<engine::ui::UILabel>()->Text();
    }
    // Calls the button's handler directly, without a touch or a fade. The three frames afterwards
    // give a scene change requested by the handler time to happen before the caller checks the
    // loaded scene.
    void PressOk()
    {
        Box()->Owner()->FindDescendant("BTN_OK")->GetComponent<QeUIButton>()->OnClick();
        RunFrames(3);
    }
    static bool IsLoaded(Scene scene) { return QeGameManager::Instance().IsLoadedScene(scene); }
    // Every log line, for failure messages.
    std::string AllLogs() const { return logs->Text(); }

    // The reply to reJoinRoom for a player in a running match. Keys in extra replace those of the
    // same name and new ones are added, so Rejoined({{"observer", true}}) keeps the 42 seconds and
    // the tutorial fields and only adds the observer mark. Tests read the tutorial values back as
    // code Combat and step 4.
    static json Rejoined(json extra = json::object())
    {
        json data = {{"userNum", 77},    {"fieldType", 3},     {"fieldRestrictRemainSec", 42},
                     {"mode", 20},       {"tutorialNum", 301}, {"tutorialCleared", true},
                     {"tutorialStep", 4}};
        data.update(extra);
        return data;
    }

    static inline std::unique_ptr<vhtest::TestServer> server;
    std::shared_ptr<BoxPresenter> presenter = std::make_shared<BoxPresenter>();
    std::string savedProbe;
    // This reference turns null once the object is destroyed, whereas client and facade are raw
    // pointers that would dangle. Whether the socket object still exists is therefore asked here,
    // and cleanup between cases goes through it too.
    engine::Ref<engine::SceneObject> socketObject;
    IngameClient* client = nullptr;
    Ingame_Socket* facade = nullptr;
};

// ---- The reconnect, end to end ----

TEST_F(RejoinFlow, ASilentServerIsLeftAndTheRunningMatchRejoinedOnANewConnection)
{
    Enter(Scene::Ingame);
    auto* ui = engine::SceneObject::Create("UI")->AddComponent<IngameUIManager>();
    Ingame::Init(Varnholt::Model::MyInfoData{});
    // A second owner of the root, kept for the comparison at the end. It keeps the first root
    // alive, so a newly built one could not reuse its address and pass for the same object.
    const std::shared_ptr<Ingame> root = Ingame::inst;
    MakeSocket();
    // The silent "act" starts the whole chain, since an unanswered request is what makes the
    // client doubt the connection. The 200 ms before the ready2Move reply open a gap between
    // sending and acceptance, in which the test can see that the client still counts as
    // reconnecting.
    Scenario({{"act", {{"noReply", true}}},
              {"reJoinRoom", {{"result", Rejoined()}}},
              {"shiftField", {{"result", {{"restrictRemainSec", 40}}}}},
              {"ready2Move", {{"result", {{"wasStarted", true}}}, {"delayMs", 200}}}});
    Running({{{"result",
               {{"battleHost", MatchUrl()},
                {"isChatRestricted", true},
                {"isStarted", true},
                {"battleSeatKey", "SEAT-9"},
                {"roomKey", "ROOM-9"}}}}});
    Connect();
    // A starting value other than zero shows two things: the expiry adds one to the count, giving
    // 4, and the successful rejoin sets it back to 0 instead of taking one off.
    client->ReconnectTryCount = 3;
    (void)client->Send("act", {});
    ASSERT_TRUE(WaitFor([&] { return Received().size() == 1; }));

    // Two stages of silence are passed separately. After 2.1 seconds the indicator is up and the
    // probe and status requests go out; the real-time pause then lets their answers arrive while
    // game time stands. Another 3.1 seconds bring the silence to 5.2, by which time the connection
    // has been given up.
    Age(2.1);
    ASSERT_TRUE(ui->p_networkIndicator());
    ASSERT_TRUE(WaitFor([&] { return Watched()["probe"] == 1 && Watched()["status"] == 1; }));
    (void)WaitFor([] { return false; }, std::chrono::milliseconds(300));
    Age(3.1);
    ASSERT_TRUE(logs->Contains("WebSokect is expired."));
    EXPECT_TRUE(client->IsReconnecting());
    EXPECT_EQ(client->ReconnectTryCount, 4);
    EXPECT_EQ(Watched()["running"], 0) << "one second passes first";

    // Passes the one second that an attempt waits before it asks for the running match. The extra
    // 0.05 keeps the check off the exact boundary.
    Age(1.05);
    EXPECT_TRUE(ui->p_reconnectShown());
    EXPECT_EQ(ui->p_reconnectSeconds(), 20);
    ASSERT_TRUE(WaitFor([&] { return client->State() == IngameClientStates::Connected; }));
    ASSERT_TRUE(WaitFor([&] { return WasSent("ready2Move"); })) << AllLogs();
    // The rejoin reply's seconds, then the move reply's (the clock counts both down on real time).
    EXPECT_GT(facade->p_fieldRestrictRemainSec(), 30);
    // The bounds are loose on purpose. The value starts at 42 from the rejoin reply, becomes 40
    // with the shiftField reply and falls with real time, so either reply may be the latest when
    // it is read. The lower bound of 30 leaves room for a slow machine.
    EXPECT_LE(facade->p_fieldRestrictRemainSec(), 42);
    EXPECT_FALSE(ui->p_reconnectShown());
    EXPECT_TRUE(client->IsReconnecting()) << "until the server accepts the player again";
    EXPECT_EQ(client->ReconnectTryCount, 0);
    ASSERT_TRUE(WaitFor([&] { return !client->IsReconnecting(); }));
    EXPECT_TRUE(logs->Contains("Was Started"));

    const json connections = server->Control("GET", "match/connections")["connections"];
    ASSERT_EQ(connections.size(), 2u);
    EXPECT_FALSE(connections[0]["open"].get<bool>());
    // The server has the player in another area: the client moves there first.
    EXPECT_EQ(Methods(), (std::vector<std::string>{"act", "reJoinRoom", "shiftField", "ready2Move"}));
    const std::vector<json> sent = Received();
    // "act" went out as id 1 on the first connection, so reJoinRoom must be 2 on the second. A
    // counter that started again with the new socket would give 1 here.
    EXPECT_EQ(sent[1]["id"], 2) << "ids go on over the new connection";
    EXPECT_EQ(sent[1]["param"], json({{"userNum", 77}}));
    EXPECT_EQ(Ingame::inst, root) << "the root is refreshed in place";
    EXPECT_EQ(Ingame::inst->game().gameStatus, IngameStatus::Idle);
    EXPECT_TRUE(IsLoaded(Scene::Ingame));
    EXPECT_EQ(QeTutorialManager::Instance().p_TutorialCode(), QeE_TUTORIAL_CODE::Combat);
    EXPECT_NE(facade->p_notification(), nullptr);
    EXPECT_TRUE(facade->IsPinging());
    EXPECT_FALSE(logs->Contains("SEAT-9")) << "the seat key stays out of the log";
    EXPECT_FALSE(logs->Contains("ROOM-9"));
}

TEST_F(RejoinFlow, ReconnectOutcomesThatSendThePlayerToTheTitle)
{
    struct Case
    {
        const char* name;
        Scene scene;
        bool tutorial;
        // Null means that the server must not be asked at all: the outcome follows from the scene
        // or the tutorial flag alone. The later check on the "running" counter expects 0 for these
        // rows and 1 for the row with an answer.
        json running;
        const char* text;
        const char* title;
    };
    const Case cases[] = {
        {"lobby", Scene::LobbyScene, false, nullptr, "서버와 접속이 끊겨 게임을 재시작합니다.", "알림"},
        {"start scene", Scene::StartScene, false, nullptr, "서버와 접속이 끊겨 게임을 재시작합니다.", "알림"},
        {"no running match", Scene::Ingame, false, json{{"cod", 10006}}, "게임이 이미 종료되었습니다.",
         "재접속 실패"},
        {"tutorial", Scene::Ingame, true, nullptr, "서버와 접속이 끊어졌습니다.",
         "시나리오 재접속 요청 실패"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        server->Reset();
        server->Control("POST", "game/watch", json::object());
        // The lobby is entered first in all rows because it creates the message box that the start
        // scene row borrows afterwards.
        Enter(Scene::LobbyScene);
        QeUIG_MessageBox* global = Box();
        if (c.scene == Scene::StartScene)
        {
            EnterScene(Scene::StartScene);
            // The start screen's own box: the global one stands in for it.
            UI().p_s_messageBox(global);
        }
        else if (c.scene != Scene::LobbyScene)
            Enter(c.scene);
        if (!c.running.is_null())
            Running(json::array({c.running}));
        if (c.scene == Scene::Ingame)
            Ingame::Init(Varnholt::Model::MyInfoData{});
        QeTutorialManager::isTutorial = c.tutorial;
        MakeSocket();
        client->Reconnect();
        Age(1.1);
        ASSERT_TRUE(WaitFor([&] { return Box() != nullptr && Box()->IsShown(); }));
        EXPECT_THAT(BoxText("Label_Message"), HasSubstr(c.text));
        EXPECT_EQ(BoxText("Label_TitleMessage"), c.title);
        // Only the rows in the match scene still count as reconnecting when the box shows. In the
        // lobby and on the start screen there is no match to return to, and the flag is not left
        // set.
        EXPECT_EQ(client->IsReconnecting(), c.scene == Scene::Ingame);
        EXPECT_EQ(Watched()["running"], c.running.is_null() ? 0 : 1);
        PressOk();
        EXPECT_TRUE(IsLoaded(Scene::StartScene));
        // The tutorial flag and the match root are static. Left as they are, they would change
        // which branch the next row takes. The socket object is destroyed for the same reason, if
        // the scene change has not already removed it.
        QeTutorialManager::isTutorial = false;
        Ingame::inst.reset();
        if (engine::SceneObject* old = socketObject.Get())
            engine::DestroyImmediate(old);
    }
}

TEST_F(RejoinFlow, FailedAttemptsCountUpAndTheEleventhAsksThePlayer)
{
    PopUpControl* popup = MakePopup(Scene::Ingame);
    ASSERT_NE(popup, nullptr);
    MakeSocket();
    Running({{{"status", 500}}});
    client->Reconnect();
    // The first call counts 1, waits its second and gets the HTTP error. The failure leads
    // straight to the next attempt, which counts 2 before its own wait, so the count can be seen
    // without any more game time passing.
    Age(1.05);
    // The HTTP error ends the attempt and counts the next one.
    ASSERT_TRUE(WaitFor([&] { return client->ReconnectTryCount == 2; }));
    EXPECT_TRUE(logs->Contains("[ReconnectInternal] Error:"));
    EXPECT_TRUE(client->IsReconnecting());

    // Reaching the eleventh call: no waiting, the popup instead.
    if (facade->p_isReconnectAttemptRunning())
        facade->StopAllRoutines();
    // Setting the count to 10 by hand lets one call reach the eleventh attempt without playing
    // through ten failures. The running attempt was stopped just before, as it could otherwise
    // count on or send a request between these lines and upset the numbers compared below.
    client->SetIsReconnecting(false);
    client->ReconnectTryCount = 10;
    // Earlier attempts have already raised this counter, so the popup's button is measured against
    // the value taken here: one press must add exactly one request.
    const int runningBefore = Watched()["running"].get<int>();
    client->Reconnect();
    EXPECT_EQ(client->ReconnectTryCount, 11);
    EXPECT_FALSE(facade->p_isReconnectAttemptRunning());
    PassFade();
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_EQ(LabelOf(Find(popup, "Default/Label_Title"))->Text(), "네트워크 오류");
    Running({{{"status", 500}}});
    auto buttons = Live(Find(popup, "ButtonPivot"));
    ASSERT_FALSE(buttons.empty());
    Tap(buttons.front());
    PassFade();
    // The button tries once more, without a wait and without counting.
    ASSERT_TRUE(WaitFor([&] { return Watched()["running"].get<int>() == runningBefore + 1; }));
}

TEST_F(RejoinFlow, TheVerifierDecidesWhenTheRunningMatchIsAsked)
{
    struct Case
    {
        const char* name;
        bool present;
        InternetReachabilityStatus status;
        bool asks;
    };
    for (const Case& c :
         {Case{"absent", false, {}, true}, Case{"verified", true, InternetReachabilityStatus::Verified, true},
          Case{"not yet", true, InternetReachabilityStatus::PendingVerification, false}})
    {
        SCOPED_TRACE(c.name);
        server->Reset();
        server->Control("POST", "game/watch", json::object());
        // Answered but never reached by a connection: the attempt stops at the connect.
        Running({{{"cod", 10006}, {"times", 0}}});
        Enter(Scene::Ingame);
        Ingame::Init(Varnholt::Model::MyInfoData{});
        FakeVerifier* verifier = nullptr;
        if (c.present)
        {
            verifier =
                engine::SceneObject::Create("InternetReachabilityVerifier")->AddComponent<FakeVerifier>();
            verifier->status = c.status;
        }
        MakeSocket();
        client->Reconnect();
        Age(1.05);
        if (c.asks)
        {
            EXPECT_TRUE(WaitFor([&] { return Watched()["running"] == 1; }));
        }
        else
        {
            (void)WaitFor([] { return false; }, std::chrono::milliseconds(200));
            // The pause before this line gives a request sent too early the time to reach the
            // server. Without it, the counter could still read 0 only because the request was on
            // its way.
            EXPECT_EQ(Watched()["running"], 0);
            EXPECT_TRUE(logs->Contains("Watching for network to be rechable: PendingVerification"));
            // An attempt waits one second and then polls for twenty, so it ends about 21 seconds
            // after the call. At 1.05 + 19.0 = 20.05 seconds the first attempt is still running;
            // 1.1 seconds later, at 21.15, the second has been counted.
            Age(19.0);
            EXPECT_EQ(client->ReconnectTryCount, 1);
            Age(1.1);
            EXPECT_EQ(client->ReconnectTryCount, 2) << "twenty seconds unreachable count another attempt";
            EXPECT_TRUE(client->IsReconnecting());
        }
        if (engine::SceneObject* old = socketObject.Get())
            engine::DestroyImmediate(old);
        // The verifier is removed with its object so that the next row finds only its own. The box
        // that the "already over" answer may have opened is closed further down, so it does not
        // stay open into the next row.
        if (verifier != nullptr)
            engine::DestroyImmediate(verifier->Owner());
        Ingame::inst.reset();
        if (Box() != nullptr && Box()->IsShown())
            PressOk();
    }
}

// What a player reads on the reconnect panel while the network stays unreachable: each attempt
// counts down whole seconds from one below its start, a second at a time, holds its 0 through the
// second before the next attempt, and only the next attempt starts it again.
TEST_F(RejoinFlow, TheReconnectCountdownRunsWholeSecondsAndStartsAgainOnlyWithTheNextAttempt)
{
    RegisterHudComponents();
    Resources().AddBundle(
        std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/match"));
    Enter(Scene::Ingame);
    Ingame::Init(Varnholt::Model::MyInfoData{});
    auto source = Resources().LoadPrefab("UIB_UIManager", QeE_PRELOAD_TYPE::None);
    ASSERT_NE(source, nullptr);
    source->Instantiate(nullptr);
    auto* verifier =
        engine::SceneObject::Create("InternetReachabilityVerifier")->AddComponent<FakeVerifier>();
    // The status never changes in this test, so no attempt gets as far as asking the server. Each
    // one uses up its full twenty seconds, which gives the panel a complete countdown to show.
    verifier->status = InternetReachabilityStatus::PendingVerification;
    MakeSocket();
    IngameUIManager* ui = IngameUIManager::Instance();
    ASSERT_NE(ui, nullptr);
    IngameReconnectUIControl* countdown = ui->p_ingameReconnectUIControl();
    ASSERT_NE(countdown, nullptr);
    ASSERT_NE(countdown->p_progressTimeLabel(), nullptr);

    // Each text the panel shows, with the frames it stayed and the attempt counted when it came.
    struct Shown
    {
        std::string text;
        int frames;
        int32_t attempt;
    };
    std::vector<Shown> seen;
    client->Reconnect();
    // Attempts begin 21 seconds apart (one of waiting, twenty of polling), at about 0, 21 and 42,
    // and their countdowns a second later, at 1, 22 and 43. After 45 seconds two countdowns are
    // complete and the third has shown just 19 and 18.
    const int frames = static_cast<int>(45.0 / kFrame);
    for (int i = 0; i < frames; ++i)
    {
        Step(kFrame);
        if (!countdown->Owner()->ActiveInHierarchy())
            continue;
        const std::string text = countdown->p_progressTimeLabel()->Text();
        // Consecutive frames with the same text are merged into one entry, so the list holds
        // changes and not frames. The attempt is noted only when a text first appears, because a 0
        // stays on the panel after the next attempt has been counted.
        if (!seen.empty() && seen.back().text == text)
            ++seen.back().frames;
        else
            seen.push_back({text, 1, client->ReconnectTryCount});
    }
    ASSERT_EQ(client->ReconnectTryCount, 3) << "two retries after the first attempt";

    std::vector<std::string> texts;
    for (const Shown& shown : seen)
        texts.push_back(shown.text);
    // The template's empty label shows for the frame the panel opens in; the countdown writes from
    // the next frame on.
    std::vector<std::string> expected{""};
    for (int attempt = 0; attempt < 2; ++attempt)
        for (int second = 19; second >= 0; --second)
            expected.push_back(std::to_string(second));
    expected.insert(expected.end(), {"19", "18"});
    ASSERT_EQ(texts, expected) << "one countdown per attempt, never two at once";

    const int second = static_cast<int>(1.0 / kFrame);
    EXPECT_EQ(seen.front().frames, 1);
    for (size_t i = 1; i < seen.size(); ++i)
    {
        SCOPED_TRACE("text " + std::to_string(i) + ": " + seen[i].text + " of attempt " +
                     std::to_string(seen[i].attempt));
        // Entry 0 is the empty label and each full countdown takes twenty entries. Integer
        // division gives attempt 1 for i = 1 to 20, since (20 - 1) / 20 is 0, attempt 2 for 21 to
        // 40 and attempt 3 from 41 on.
        EXPECT_EQ(seen[i].attempt, static_cast<int32_t>((i - 1) / 20 + 1));
        if (seen[i].text == "0" && i + 2 < seen.size())
        {
            // Its own second, the rest of the twenty seconds' poll and the second before the retry.
            EXPECT_NEAR(seen[i].frames, 2 * second, 0.35 * second);
        }
        else if (i + 1 < seen.size())
        {
            // The last entry is left out by the condition above, since the loop ends while that
            // text is still showing and its frame count is cut short.
            EXPECT_NEAR(seen[i].frames, second, 1) << "a whole second of game time";
        }
    }
    engine::DestroyImmediate(verifier->Owner());
}

// ---- Where a rejoin leads ----

TEST_F(RejoinFlow, ARejoinReplyMovesThePlayerByWhereTheyAre)
{
    struct Case
    {
        const char* name;
        Scene scene;
        bool fromTitle;
        bool observer;
        bool wasStarted;
        // Whether a match root exists before the rejoin. With one, the same object must still be
        // there afterwards; without one, a player gets a new root and an observer gets a Spectator
        // and no root.
        bool withRoot;
        Scene loaded;
        bool sendsReady;
    };
    const Case cases[] = {
        {"title, player", Scene::StartScene, true, false, false, false, Scene::Ingame, false},
        {"title, observer", Scene::StartScene, true, true, false, false, Scene::Observer, false},
        {"match, not started", Scene::Ingame, false, false, false, true, Scene::Ingame, true},
        {"match, started", Scene::Ingame, false, false, true, true, Scene::Ingame, true},
        {"match, no root", Scene::Ingame, false, false, true, false, Scene::Ingame, true},
        {"observer scene", Scene::Observer, false, true, false, false, Scene::Observer, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        server->Reset();
        Scenario({{"reJoinRoom", {{"result", Rejoined({{"observer", c.observer}})}}},
                  {"ready2Move", {{"result", {{"wasStarted", c.wasStarted}}}}}});
        Enter(c.scene);
        auto* intro = engine::SceneObject::Create("Intro")->AddComponent<IntroEffect>();
        std::shared_ptr<Ingame> root;
        if (c.withRoot)
        {
            Ingame::Init(Varnholt::Model::MyInfoData{});
            root = Ingame::inst;
        }
        MakeSocket();
        // This flag and the tutorial flag below start as true so that the title rows can show the
        // rejoin clearing them. Had they started as false, those checks would pass even if nothing
        // happened.
        facade->SetStartAtLobby(true);
        QeTutorialManager::isTutorial = true;
        Connect();
        client->SetIsReconnecting(true);
        // The manager keeps its code from the previous row, where it ended as Combat. Setting it
        // to None makes the wait below depend on this row's reply. The reconnecting flag is set by
        // hand for a similar reason: its fall marks the accepted ready2Move.
        QeTutorialManager::Instance().p_TutorialCode(QeE_TUTORIAL_CODE::None);
        facade->ReJoinRoom(c.fromTitle, true);
        ASSERT_TRUE(WaitFor(
            [&] { return QeTutorialManager::Instance().p_TutorialCode() == QeE_TUTORIAL_CODE::Combat; }));
        EXPECT_GT(facade->p_fieldRestrictRemainSec(), 40);
        if (c.sendsReady)
        {
            ASSERT_TRUE(WaitFor([&] { return !client->IsReconnecting(); }));
        }
        RunFrames(2);
        EXPECT_TRUE(IsLoaded(c.loaded));
        EXPECT_EQ(WasSent("ready2Move"), c.sendsReady);
        EXPECT_EQ(QeTutorialManager::Instance().p_TutorialCode(), QeE_TUTORIAL_CODE::Combat);
        EXPECT_TRUE(QeTutorialManager::Instance().ingameTutorialClear);
        EXPECT_EQ(QeTutorialManager::Instance().p_TutorialStep(), 4);
        if (c.observer)
        {
            ASSERT_NE(Spectator::inst, nullptr);
            EXPECT_TRUE(Spectator::inst->FromTitle());
            EXPECT_EQ(Ingame::inst == nullptr, !c.withRoot);
        }
        else
        {
            ASSERT_NE(Ingame::inst, nullptr);
            // Also holds for the rows without a root: there root is null while the instance is
            // not, so the comparison gives false, just as withRoot does.
            EXPECT_EQ(Ingame::inst == root, c.withRoot) << "a root is refreshed, none is built";
        }
        if (c.fromTitle)
        {
            EXPECT_FALSE(facade->IsStartedFromLobby());
            EXPECT_FALSE(QeTutorialManager::isTutorial);
        }
        // The intro is only looked at where the player was already in the match scene, and only
        // while an instance is still there. A match that has not started leaves it waiting; a
        // started one ends it and puts the game status to Idle.
        if (c.scene == Scene::Ingame && IntroEffect::Instance() != nullptr)
        {
            EXPECT_EQ(intro->p_waiting(), !c.wasStarted);
            EXPECT_EQ(intro->IsEnd(), c.wasStarted);
            if (c.wasStarted)
            {
                EXPECT_EQ(Ingame::inst->game().gameStatus, IngameStatus::Idle);
            }
        }
        EXPECT_NE(facade->p_notification(), nullptr);
        if (c.observer)
        {
            EXPECT_NE(dynamic_cast<Observer_Socket_Notification*>(facade->p_notification()), nullptr);
        }
        Ingame::inst.reset();
        Spectator::Destroy();
        if (engine::SceneObject* old = socketObject.Get())
            engine::DestroyImmediate(old);
    }
}

TEST_F(RejoinFlow, ARejoinThatFindsThePlayerInTheLobbySendsThemToTheTitle)
{
    Enter(Scene::LobbyScene);
    Scenario({{"reJoinRoom", {{"result", Rejoined()}}}});
    MakeSocket();
    Connect();
    // The player is in the lobby but does not come from the title, a combination with no place to
    // resume. The reply is answered with a box; no notification receiver is set up and ready2Move
    // is not sent.
    facade->ReJoinRoom(false, false);
    ASSERT_TRUE(WaitFor([&] { return Box()->IsShown(); }));
    EXPECT_THAT(BoxText("Label_Message"), HasSubstr("이미 방이 시작되었습니다."));
    EXPECT_EQ(facade->p_notification(), nullptr);
    EXPECT_FALSE(WasSent("ready2Move"));
    PressOk();
    EXPECT_TRUE(IsLoaded(Scene::StartScene));
}

TEST_F(RejoinFlow, ARefusedRejoinClosesTheClientAndReportsIt)
{
    Enter(Scene::Ingame);
    Scenario({{"reJoinRoom", {{"code", 4999}, {"msg", "gone"}}}});
    MakeSocket();
    Connect();
    facade->ReJoinRoom(false, false);
    ASSERT_TRUE(WaitFor([&] { return client->State() == IngameClientStates::Closed; }));
    EXPECT_TRUE(logs->Contains("[Ingame_Socket.Debug] ErrorCode: 4999"));
    // The logged text joins the name of the request and the server's message with an underscore,
    // so "gone" from the scenario appears here as "RejoinRoom_gone".
    EXPECT_TRUE(logs->Contains("RejoinRoom_gone"));
    EXPECT_EQ(facade->p_notification(), nullptr);
}

TEST_F(RejoinFlow, AConnectTimeOutDuringARejoinFromTheStartSceneRestartsItsSteps)
{
    int restarts = 0;
    QeGameManager::Instance().SetStartUpRestart([&] { ++restarts; });
    EnterLobby();
    QeUIG_MessageBox* global = Box();
    ASSERT_NE(global, nullptr);
    EnterScene(Scene::StartScene);
    // The start screen's own box: the global one stands in for it.
    UI().p_s_messageBox(global);
    ASSERT_EQ(Box(), global);
    // The script has no steps, so the raw peer sends no handshake reply. The connect neither
    // succeeds nor is refused and can only end by its time-out, which the 11 seconds below
    // outlast.
    const int script = server->Control("POST", "raw/script", {{"steps", json::array()}})["id"].get<int>();
    MakeSocket();
    ASSERT_TRUE(
        Ingame_Socket::StartRejoinRoom("ws://127.0.0.1:" + std::to_string(server->AnnouncedPort("RAWTCP")) +
                                           "/raw/" + std::to_string(script),
                                       true, false));
    RunFor(11.0);
    ASSERT_TRUE(Box()->IsShown());
    EXPECT_EQ(BoxText("Label_Message"), "서버에 접속할 수 없습니다");
    EXPECT_FALSE(WasSent("reJoinRoom"));
    PressOk();
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(IsLoaded(Scene::StartScene));
}

TEST_F(RejoinFlow, FromTheLobbyTheErrorHandlingRejoinsTheStartedMatchOnAFreshSocketObject)
{
    // The network manager keeps its socket object across scene changes, as this test itself
    // expects. It is reset at both ends so that no earlier socket is picked up here and none is
    // left for the tests that follow.
    QeNetworkManager::ResetInstanceForTests();
    Resources().SetBuiltInResources(
        std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/assets"));
    RegisterStartComponents();
    RegisterMatchComponents();
    // Takes the place of the fixture's collecting presenter, because this test needs the real box
    // on screen and its OK button, which starts the rejoin. TearDown() uninstalls it like the
    // other one.
    IApiErrorPresenter::Install(std::make_shared<ApiErrorPresenter>());
    Enter(Scene::LobbyScene);
    Scenario({{"reJoinRoom", {{"result", Rejoined()}}}});
    Running({{{"result", {{"battleHost", MatchUrl()}, {"isChatRestricted", true}, {"isStarted", true}}}}});
    ApiErrorHandler::RejoinBattle();
    ASSERT_TRUE(WaitFor([&] { return Box()->IsShown(); }));
    EXPECT_EQ(BoxText("Label_Message"), "진행중인 게임으로 재접속합니다.");
    PressOk();
    // This socket is created by the network manager and not by MakeSocket(), so the fixture's
    // client and facade stay null in this test and must not be used.
    Ingame_Socket* socket = QeNetworkManager::Instance().p_socket();
    ASSERT_NE(socket, nullptr);
    EXPECT_EQ(socket->Name(), "Ingame_Socket_Rejoin");
    ASSERT_TRUE(WaitFor([&] { return WasSent("reJoinRoom"); }));
    ASSERT_TRUE(WaitFor([&] { return IsLoaded(Scene::Ingame); }));
    EXPECT_FALSE(WasSent("ready2Move")) << "from the title the match scene asks itself";
    ASSERT_NE(Ingame::inst, nullptr);
    EXPECT_EQ(QeNetworkManager::Instance().p_socket(), socket) << "the socket object outlives the scene";
    EXPECT_NE(socket->p_notification(), nullptr);
    QeNetworkManager::ResetInstanceForTests();
}

// ---- Leaving ----

TEST_F(RejoinFlow, LeavingDependsOnTheClientsState)
{
    struct Case
    {
        const char* name;
        Scene scene;
        IngameClientStates state;
        bool waitRoom;
        bool sends;
        // None: the scene change decides.
        std::optional<bool> destroys;
        Scene loaded;
    };
    const Case cases[] = {
        {"connected, waiting room in the lobby", Scene::LobbyScene, IngameClientStates::Connected, true, true,
         true, Scene::LobbyScene},
        {"connected, in the match", Scene::Ingame, IngameClientStates::Connected, false, true, true,
         Scene::LobbyScene},
        {"connecting", Scene::Ingame, IngameClientStates::Connecting, false, false, std::nullopt,
         Scene::LobbyScene},
        {"closed in the lobby", Scene::LobbyScene, IngameClientStates::Closed, true, false, true,
         Scene::LobbyScene},
        {"closed in the match", Scene::Ingame, IngameClientStates::Closed, false, false, true,
         Scene::LobbyScene},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        server->Reset();
        server->Control("POST", "game/watch", json::object());
        Scenario({});
        Enter(c.scene);
        MakeSocket();
        if (c.state == IngameClientStates::Connected)
            Connect();
        else if (c.state == IngameClientStates::Connecting)
            client->Connect("ws://127.0.0.1:1/none", [] {});
        else
            client->ReleaseWebSocket(false);
        ASSERT_EQ(client->State(), c.state);
        facade->LeftRoom(c.waitRoom);
        if (c.sends)
        {
            // A connected client first sends leftRoom and is let go only after the reply. The
            // facade losing its client is therefore the sign that the exchange is complete and the
            // server's list can be compared.
            ASSERT_TRUE(WaitFor([&] { return client == nullptr || facade->p_ingameClient() == nullptr; }));
            const std::vector<json> sent = Received();
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0]["method"], "leftRoom");
            EXPECT_EQ(sent[0]["param"], json({{"waiting", c.waitRoom ? 1 : 0}}));
        }
        RunFrames(2);
        EXPECT_EQ(Methods().empty(), !c.sends);
        EXPECT_TRUE(IsLoaded(c.loaded));
        // Leaving a waiting room in the lobby asks the server again for a running battle.
        const bool checks = c.sends && c.waitRoom && c.scene == Scene::LobbyScene;
        if (checks)
            EXPECT_TRUE(WaitFor([&] { return Watched()["checkRunningBattle"] == 1; }));
        else
            EXPECT_EQ(Watched()["checkRunningBattle"], 0);
        // The socket object may outlive its client for a moment, so game time passes before its
        // absence is checked. The connecting row has no expectation here, because there the scene
        // change decides.
        RunFor(1.1);
        if (c.destroys.has_value())
        {
            EXPECT_EQ(socketObject.Get() == nullptr, *c.destroys);
        }
        if (engine::SceneObject* old = socketObject.Get())
            engine::DestroyImmediate(old);
    }
}

TEST_F(RejoinFlow, LeavingTheResultScreenOfAClosingServerGoesToTheTitle)
{
    for (const bool closing : {false, true})
    {
        SCOPED_TRACE(closing ? "server closing" : "server staying");
        server->Reset();
        Scenario({});
        Enter(Scene::Ingame);
        auto* result = engine::SceneObject::Create("Result")->AddComponent<Ingame_Result>();
        // Only this mark on the result screen differs between the two rounds. The request and the
        // reply are the same, so the choice between title and lobby must come from the mark.
        result->SetServerClose(closing);
        MakeSocket();
        Connect();
        facade->LeftRoom(false);
        ASSERT_TRUE(WaitFor([&] { return facade->p_ingameClient() == nullptr; }));
        RunFrames(2);
        EXPECT_TRUE(IsLoaded(closing ? Scene::StartScene : Scene::LobbyScene));
        if (engine::SceneObject* old = socketObject.Get())
            engine::DestroyImmediate(old);
    }
}

TEST_F(RejoinFlow, AFailedLeaveTellsThePlayerAndGoesToTheTitle)
{
    Enter(Scene::Ingame);
    auto* ui = engine::SceneObject::Create("UI")->AddComponent<IngameUIManager>();
    // The loading display is opened first so that the check below can show the failed leave
    // closing it. Otherwise it would stay over the match while the player reads the box.
    ui->OpenLoading();
    Scenario({{"leftRoom", {{"code", 4999}}}});
    MakeSocket();
    Connect();
    facade->LeftRoom(false);
    ASSERT_TRUE(WaitFor([&] { return Box()->IsShown(); }));
    EXPECT_EQ(BoxText("Label_Message"), "방을 나가던중 에러가 발생했습니다");
    EXPECT_EQ(BoxText("Label_TitleMessage"), "나가기 실패");
    EXPECT_FALSE(ui->p_loading());
    EXPECT_TRUE(logs->Contains("SendLeftRoom"));
    PressOk();
    EXPECT_TRUE(IsLoaded(Scene::StartScene));
}

TEST_F(RejoinFlow, ABanLeavesTheWaitingRoomAndSaysWhy)
{
    Enter(Scene::LobbyScene);
    Scenario({});
    MakeSocket();
    Connect();
    ASSERT_TRUE(client->Socket() != nullptr);
    server->Control("POST", "match/command", {{"notify", {{"method", "userBaned"}}}});
    // The notice is handed to the installed presenter, so it appears in its list and not in the
    // scene's message box. Nobody has to press OK for leftRoom to follow: the test closes no box
    // and still sees the request, with "waiting" set to 1 for a waiting room.
    ASSERT_TRUE(WaitFor([&] { return !presenter->boxes.empty(); }));
    EXPECT_EQ(presenter->boxes[0].message, "방장이 강퇴했거나 방장이 방에서 나갔습니다.");
    EXPECT_EQ(presenter->boxes[0].kind, ApiBoxKind::OK);
    ASSERT_TRUE(WaitFor([&] { return WasSent("leftRoom"); }));
    EXPECT_EQ(Received()[0]["param"], json({{"waiting", 1}}));
}

// ---- Surrender and exits ----

TEST_F(RejoinFlow, ASurrenderPlaysTheDefeatAndEndsTheMatchWithOrWithoutTheEffect)
{
    for (const bool withEffect : {true, false})
    {
        SCOPED_TRACE(withEffect ? "with the defeat effect" : "without it");
        server->Reset();
        Scenario({{"gameExit", {{"code", 200}}}});
        Enter(Scene::Ingame);
        QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYING);
        auto* hud = engine::SceneObject::Create("Hud");
        auto* basic = AddPanel<Ingame_Basic>(hud);
        GameOverEffect* defeat = withEffect ? AddPanel<GameOverEffect>(hud) : nullptr;
        MakeSocket();
        Connect();
        facade->SetStartAtLobby(true);
        facade->ExitGame(Varnholt::Model::DeadReasonResult(Varnholt::Model::DeadReasonResult::Type::GiveUp),
                         nullptr);
        // No frame has run since ExitGame(), so the search collider must have been switched off
        // inside the call itself. The end of the match, in contrast, waits for the server's reply
        // below.
        EXPECT_FALSE(basic->p_searchColliderActive()) << "at once, before the reply";
        ASSERT_TRUE(
            WaitFor([&] { return QeGameManager::Instance().p_modeStatus() == QeE_GAME_MODE::PLAYEND; }));
        // The defeat asks for every player's final status for its result screen.
        const std::vector<std::string> expected = withEffect
                                                      ? std::vector<std::string>{"gameExit", "playerStatus"}
                                                      : std::vector<std::string>{"gameExit"};
        EXPECT_EQ(Methods(), expected);
        EXPECT_FALSE(facade->IsStartedFromLobby());
        if (defeat != nullptr)
        {
            EXPECT_EQ(defeat->p_loseCount(), 1);
            EXPECT_EQ(defeat->p_reason().type, Varnholt::Model::DeadReasonResult::Type::GiveUp);
        }
        // The HUD has to go before the second round, which checks the surrender without a defeat
        // effect. A GameOverEffect left over from the first round could still be found and would
        // send its playerStatus request.
        engine::DestroyImmediate(hud);
        if (engine::SceneObject* old = socketObject.Get())
            engine::DestroyImmediate(old);
    }
}

TEST_F(RejoinFlow, ARefusedSurrenderOnlyReachesTheFailureHandling)
{
    Enter(Scene::Ingame);
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYING);
    auto* defeat = engine::SceneObject::Create("Defeat")->AddComponent<GameOverEffect>();
    Scenario({{"gameExit", {{"code", 4999}, {"msg", "no"}}}});
    MakeSocket();
    Connect();
    facade->ExitGame(Varnholt::Model::DeadReasonResult(Varnholt::Model::DeadReasonResult::Type::GiveUp),
                     nullptr);
    ASSERT_TRUE(WaitFor([&] { return logs->Contains("ExitGame_no"); }));
    // The refusal leaves the match as it was: the mode stays PLAYING and the defeat is not played.
    // Waiting for the log line first matters, because before the reply arrives these checks would
    // hold in any case.
    EXPECT_EQ(QeGameManager::Instance().p_modeStatus(), QeE_GAME_MODE::PLAYING);
    EXPECT_EQ(defeat->p_loseCount(), 0);
}

TEST_F(RejoinFlow, TheObserverAndTheScenarioRoomExit)
{
    Enter(Scene::Observer);
    Scenario({{"gameExit", {{"code", 200}}}, {"leftRoom", {{"code", 200}}}});
    MakeSocket();
    Connect();
    int exited = 0;
    facade->ExitObserver(Varnholt::Model::DeadReasonResult(Varnholt::Model::DeadReasonResult::Type::Observer),
                         [&] { ++exited; });
    ASSERT_TRUE(WaitFor([&] { return exited == 1; }));
    EXPECT_EQ(QeGameManager::Instance().p_modeStatus(), QeE_GAME_MODE::PLAYEND);

    // Created only after the observer has left, so its count of 1 can come only from the scenario
    // exit that follows.
    auto* defeat = engine::SceneObject::Create("Defeat")->AddComponent<GameOverEffect>();
    facade->ExitScenarioGame();
    ASSERT_TRUE(WaitFor([&] { return defeat->p_loseCount() == 1; }));
    EXPECT_EQ(facade->p_ingameClient(), nullptr) << "the match client is gone";
    // The first gameExit belongs to the observer's exit. The scenario exit adds the other two: it
    // ends the game and then leaves the room, with "waiting" 0 because this is no waiting room.
    EXPECT_EQ(Methods(), (std::vector<std::string>{"gameExit", "gameExit", "leftRoom"}));
    EXPECT_EQ(Received()[2]["param"], json({{"waiting", 0}}));
}

} // namespace
