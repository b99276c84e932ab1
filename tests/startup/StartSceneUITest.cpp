/*
 * Tests the start-up screen: the order and hand-over of its steps, the fade into the next scene,
 * its delays, back key and boxes, the resuming of a running match and the preparation on a first
 * visit. A test typically sets layoutSteps and the scripts, enters the start scene, advances
 * frames and then reads the journal, the log and the singletons. An empty script holds the
 * sequence on its step, which keeps the start scene loaded while the test looks at it. Tests with
 * a table of cases either rebuild the fixture by hand for each case or reuse one world. Server
 * replies arrive in real time, so waits for them pump frames with the clock standing still.
 */
#include "StartSceneFixture.h"
#include "core/MarketingServices.h"
#include "engine/platform/SignInServices.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "match/Ingame.h"
#include "match/MatchComponents.h"
#include "match/session/Ingame_Socket.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiConstants.h"
#include "net/api/ApiErrorHandler.h"
#include "startup/steps/StartStepEvents.h"
#include "tutorial/QeTutorialManager.h"
#include "ui/screens/QeUIG_BoxBase.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/widgets/QeUIButton.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace
{
// Turns a table of step names into strings that can be compared with StepsRun. The parameter is
// `auto` so that tables of different types, such as arrays of different lengths, both fit.
std::vector<std::string> Names(auto steps)
{
    return {steps.begin(), steps.end()};
}

// The journal without the notes of the state labels.
std::vector<std::string> StepsRun()
{
    std::vector<std::string> out;
    // "Step_Logo state=x" becomes "Step_Logo". An entry without a space is kept whole, because
    // find then gives npos and substr takes everything.
    for (const std::string& entry : StepJournal())
        out.push_back(entry.substr(0, entry.find(' ')));
    return out;
}

class StartSceneUITest : public StartSceneFixture
{
protected:
    // Runs frames until the start-up has left the start scene, at most `seconds` of clock time.
    double RunUntilSceneLeft(double seconds)
    {
        // The loop stops early only when the scene has changed, so a result below `seconds` proves
        // that the start scene was left.
        double passed = 0.0;
        while (ActiveScene() == QeE_GAMESCENE_TYPE::StartScene && passed < seconds)
        {
            Step();
            passed += kFrame;
        }
        return passed;
    }
};

TEST_F(StartSceneUITest, AFirstRunRunsTheTwelveStepsInTheTablesOrderOneAtATime)
{
    // The layout holds the step objects in another order than the sequence.
    std::reverse(layoutSteps.begin(), layoutSteps.end());
    SignIn("Ranger");
    std::vector<std::string> events;
    // Subscribed before the scene is entered, because the first step already runs inside
    // EnterStartScene.
    const engine::Subscription watch = StartStepEvents::Subscribe(
        [&](const StartStepEvent& e)
        { events.push_back(e.step + (e.phase == StartStepPhase::Started ? " started" : " ended")); });
    EnterStartScene();
    // Long enough for twelve steps that each end after about a frame, yet shorter than the closing
    // fade, so the start screen still exists for the checks below.
    RunFor(1.0);

    EXPECT_EQ(StepsRun(), Names(QeUIS_StartSceneUI::kFreshSteps));
    // Each step found the state label emptied by the runner, though the one before had set it.
    for (const std::string& entry : StepJournal())
        EXPECT_EQ(entry.find("state="), std::string::npos) << entry;
    // Stops the test here if too few events came, since the lines below index into the vector.
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events[0], "Step_OBB started");
    EXPECT_EQ(events[1], "Step_OBB ended");
    EXPECT_EQ(events[2], "Step_Logo started");
    // Twelve steps with one start and one end each give 24 events.
    EXPECT_EQ(events.size(), 24u);
    // Every step object is inactive again once its step has ended.
    for (std::string_view name : QeUIS_StartSceneUI::kFreshSteps)
        EXPECT_FALSE(Screen()->Owner()->FindDescendant(name)->ActiveSelf()) << name;
    EXPECT_TRUE(logs->Contains("<========================= Excute Step Step_VersionCheck"));
    EXPECT_TRUE(logs->Contains("<========================= Success Step Step_Push"));
    const std::string version =
        Screen()->Owner()->FindDescendant("GameVersion_Label")->GetComponent<engine::ui::UILabel>()->Text();
    // Built from the same constants that the screen shows, so a new client version does not break
    // the test.
    EXPECT_EQ(version, "Version " + ApiConstants::GetServerCode() + "." + ApiConstants::AppClientVersion());
    // The shipped layout and built-in resources serve the whole start-up without a fault.
    for (const engine::LogRecord& record : logs->Records())
        EXPECT_LT(record.level, engine::LogLevel::Warning) << record.text;
}

TEST_F(StartSceneUITest, EndStartsTheNextStepBeforeItsOwnObjectStops)
{
    // A step that waits keeps the screen on it; it is the only active step object.
    ScriptedStep::Scripts()["Step_LoginRequest"] = [](ScriptedStep&) {};
    EnterStartScene();
    // Unscripted steps end within a frame or so; five seconds therefore show that the sequence
    // stays on the waiting step and does not move on by itself.
    RunFor(5.0);
    EXPECT_EQ(StepJournal().back(), "Step_LoginRequest");
    // It saw the step before it still active: that step stopped only after starting it.
    EXPECT_TRUE(ScriptedStep::previousWasActive);
    EXPECT_EQ(Screen()->p_curStep()->Name(), "Step_LoginRequest");
    // The count relies on FindDescendant returning inactive objects too; the steps that have ended
    // are still under the screen.
    int active = 0;
    for (std::string_view name : QeUIS_StartSceneUI::kFreshSteps)
        active += Screen()->Owner()->FindDescendant(name)->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(active, 1);
    EXPECT_EQ(ActiveScene(), QeE_GAMESCENE_TYPE::StartScene);
    EXPECT_EQ(Screen()->StepQueue().size(), 7u);
}

TEST_F(StartSceneUITest, MissingStepObjectsAreLoggedAndLeftOut)
{
    // Three of the twelve steps are present. The runner has to pass over the gaps and still run
    // these in the order of its table.
    layoutSteps = {"Step_Logo", "Step_LoginRequest", "Step_Push"};
    // An object that exists without a step component is a different case from one that is absent,
    // and it has its own log message, checked below.
    plainObjects = {"Step_VersionCheck"};
    EnterStartScene();
    RunFor(0.5);
    EXPECT_EQ(StepsRun(), (std::vector<std::string>{"Step_Logo", "Step_LoginRequest", "Step_Push"}));
    EXPECT_TRUE(logs->Contains("the step object Step_OBB is missing"));
    EXPECT_TRUE(logs->Contains("Step_VersionCheck carries no step component"));
}

TEST_F(StartSceneUITest, TheEndFadesForTwoSecondsThenLoadsTheLobbyOrThePrologue)
{
    struct Case
    {
        const char* name;
        // Three situations are told apart: a name, an empty name after signing in, and no value,
        // for which SignIn is not called at all.
        std::optional<std::string> nickname;
        bool testTutorial;
        QeE_GAMESCENE_TYPE scene;
    };
    const Case cases[] = {
        {"nickname", "Ranger", false, QeE_GAMESCENE_TYPE::LobbyScene},
        {"empty nickname", "", false, QeE_GAMESCENE_TYPE::PrologueTutorial},
        {"never signed in", std::nullopt, false, QeE_GAMESCENE_TYPE::PrologueTutorial},
        {"test tutorial", "Ranger", true, QeE_GAMESCENE_TYPE::PrologueTutorial},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each pass drops the world of the one before and builds a new one by hand; the test
        // framework's own TearDown then handles the last.
        world.Reset();
        TearDown();
        SetUp();
        // SetUp does not restore the step lists, so they are set again for each case, before the
        // scene is entered.
        layoutSteps = {"Step_Push"};
        if (c.nickname)
            SignIn(*c.nickname);
        EnterStartScene();
        // SetUp has just reset the tutorial manager, so the flag has to be given for each case.
        QeTutorialManager::Instance().isTestTutorial = c.testTutorial;
        // A Ref turns false once its object is destroyed, which is how the test sees below that
        // the old screen went away with its scene. A plain pointer could not tell.
        const engine::Ref<QeUIScene> screen(Screen());
        RunFor(0.5);
        ASSERT_EQ(StepsRun(), std::vector<std::string>{"Step_Push"});
        // 0.3 s delay and 1.5 s of fade, after the end of the last step.
        RunFor(1.2);
        // About 0.5 + 1.2 = 1.7 s have passed, just short of the 0.3 + 1.5 = 1.8 s that delay and
        // fade take, so the start scene must still be active.
        EXPECT_EQ(ActiveScene(), QeE_GAMESCENE_TYPE::StartScene);
        EXPECT_TRUE(UI().p_s_fadeInOut()->Owner()->ActiveSelf());
        const double left = RunUntilSceneLeft(1.0);
        EXPECT_LT(left, 1.0);
        Step();
        EXPECT_EQ(ActiveScene(), c.scene);
        // The message names the lobby in the prologue cases too, so the target is judged by the
        // active scene above, not by this text.
        EXPECT_TRUE(logs->Contains("StartScene Complete!!! Change LobbyScene"));
        EXPECT_FALSE(screen);
        EXPECT_EQ(UI().p_s_messageBox(), nullptr);
        EXPECT_EQ(UI().p_s_loading(), nullptr);
        EXPECT_EQ(UI().p_s_fadeInOut(), nullptr);
        const bool prologue = c.scene == QeE_GAMESCENE_TYPE::PrologueTutorial;
        EXPECT_EQ(QeTutorialManager::isTutorial, prologue);
        EXPECT_EQ(QePlayerInfo::Instance().isNewUser, prologue);
        // The null check comes first because the lobby case may have no match instance; the whole
        // expression is then false, as expected there.
        EXPECT_EQ(Ingame::inst != nullptr && Ingame::inst->p_isScenario(), prologue);
    }
}

TEST_F(StartSceneUITest, ALaterVisitRunsTheSevenRestoredStepsAndKeepsTheVersionLabel)
{
    // Marks the visit as a later one. It must be set before the scene is entered, since the screen
    // chooses its table of steps when it starts.
    QeNetworkManager::Instance().isSigninSession = true;
    EnterStartScene();
    RunFor(1.0);
    EXPECT_EQ(StepsRun(), Names(QeUIS_StartSceneUI::kRestoredSteps));
    const std::string version =
        Screen()->Owner()->FindDescendant("GameVersion_Label")->GetComponent<engine::ui::UILabel>()->Text();
    // The version text is written on a fresh run only, so the label still has the layout's empty
    // text here.
    EXPECT_EQ(version, "") << "the label keeps the text of the layout";
}

TEST_F(StartSceneUITest, TheDelayRuleWaitsThreeDelaysAndForTheInputFocus)
{
    struct Case
    {
        const char* name;
        double focusLostAt; // negative: never
        double focusLostFor;
        double expected;
    };
    // The expected times place the focus wait between the second and third delay. With focus back
    // at 0.5 + 4.0 = 4.5 s, one more delay of 1 s gives 5.5 s. A loss at 2.5 s comes after that
    // wait and leaves the total at 3 s.
    const Case cases[] = {
        {"focus kept", -1.0, 0.0, 3.0},
        // Lost during the first delay, back 4 s later: the focus wait ends at 4.5 s.
        {"focus lost early", 0.5, 4.0, 5.5},
        // Lost only in the third delay: that delay is not lengthened.
        {"focus lost late", 2.5, 4.0, 3.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        world.Reset();
        TearDown();
        SetUp();
        layoutSteps = {"Step_LoginRequest"};
        // Has no value until the delayed call runs, so it serves as the loop's end condition as
        // well as the measured time.
        std::optional<double> ranAt;
        double startedAt = 0.0;
        ScriptedStep::Scripts()["Step_LoginRequest"] = [&](ScriptedStep& step)
        {
            // Both times are read on the game clock inside the step, so the frames spent entering
            // the scene do not count.
            startedAt = engine::Time::GameTime();
            step.DelayCall([&] { ranAt = engine::Time::GameTime(); }, 1.0f);
        };
        EnterStartScene();
        double passed = 0.0;
        // The limit of ten seconds ends the loop if the call never comes; the assertion after it
        // then reports the failure.
        while (!ranAt && passed < 10.0)
        {
            // The window is one frame wide, so the change is sent in the frame that reaches the
            // wanted time and not again in every later one.
            if (c.focusLostAt >= 0.0 && passed >= c.focusLostAt && passed < c.focusLostAt + kFrame)
                world.World().SetApplicationFocus(false);
            // In the late case focus would return at 2.5 + 4.0 = 6.5 s, but the loop is over at
            // about 3 s. The call therefore runs while the focus is still lost.
            if (c.focusLostAt >= 0.0 && passed >= c.focusLostAt + c.focusLostFor &&
                passed < c.focusLostAt + c.focusLostFor + kFrame)
                world.World().SetApplicationFocus(true);
            Step();
            passed += kFrame;
        }
        ASSERT_TRUE(ranAt);
        // Delays are noticed only when a frame runs, so the measured time may be off by a frame or
        // two.
        EXPECT_NEAR(*ranAt - startedAt, c.expected, 2 * kFrame);
    }
}

TEST_F(StartSceneUITest, AnEndedStepsPendingDelayNeverRuns)
{
    layoutSteps = {"Step_VersionCheck", "Step_LoginRequest"};
    bool ran = false;
    ScriptedStep::Scripts()["Step_VersionCheck"] = [&](ScriptedStep& step)
    {
        // Asked for before End, so the call is already pending when the step finishes.
        step.DelayCall([&] { ran = true; }, 1.0f);
        step.End();
    };
    // Holds the start scene open for the whole wait. If the sequence ran out, the scene change
    // would remove the step, and the test could not tell that ending the step is what cancelled
    // the call.
    ScriptedStep::Scripts()["Step_LoginRequest"] = [](ScriptedStep&) {};
    EnterStartScene();
    // With a delay of 1 s the call would be due after about 3 s, so five seconds go well past it.
    RunFor(5.0);
    EXPECT_FALSE(ran);
}

TEST_F(StartSceneUITest, TheBackKeyReachesTheCurrentStep)
{
    layoutSteps = {"Step_VersionCheck"};
    // The script does not call End, so this step stays the current one and is the one asked about
    // the back key.
    ScriptedStep::Scripts()["Step_VersionCheck"] = [](ScriptedStep& step) { step.consumeBack = true; };
    EnterStartScene();
    QeUIG_BoxBase* box = UI().p_messageBox<QeUIG_BoxBase>();
    ASSERT_NE(box, nullptr);

    UI().OnBack();
    EXPECT_EQ(StepJournal().back(), "Step_VersionCheck._OnBack");
    EXPECT_FALSE(box->IsShown()) << "consumed by the step";

    // The cast holds because the layout's own step objects were removed and this one was created
    // as a ScriptedStep.
    dynamic_cast<ScriptedStep*>(Screen()->p_curStep())->consumeBack = false;
    UI().OnBack();
    Step();
    EXPECT_EQ(StepJournal().back(), "Step_VersionCheck._OnBack");
    EXPECT_TRUE(box->IsShown()) << "not consumed: the quit question";
}

TEST_F(StartSceneUITest, StartSceneBoxesDrawInTheTopLayer)
{
    layoutSteps = {"Step_Push"};
    ScriptedStep::Scripts()["Step_Push"] = [](ScriptedStep&) {};
    EnterStartScene();
    QeUIG_BoxBase* box = UI().p_messageBox<QeUIG_BoxBase>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Owner()->Name(), "UIS_MessageBox");
    QeMessageBoxInfo info;
    info.message = "a";
    info.type = QeE_MESSAGE_BOX_TYPE::OK;
    info.customDepth = 42;
    // Asks for another layer on purpose: in the start scene the box must end up in "Top" whatever
    // the request says, while the depth of 42 is kept and also becomes the sorting order.
    info.customSortingLayer = "Popup";
    box->ShowMessage(info);
    Step();
    auto* panel = box->Owner()->GetComponent<engine::ui::UIPanel>();
    EXPECT_EQ(panel->SortingLayerName(), "Top");
    EXPECT_EQ(panel->Depth(), 42);
    EXPECT_EQ(panel->SortingOrder(), 42);
}

// ---- Resuming a running match from the start scene ----

class StartSceneRejoinTest : public StartSceneUITest
{
protected:
    // Leaves a signed-in player on a waiting step, so nothing but the rejoin request changes the
    // scene or the journal during a test.
    void SetUp() override
    {
        StartSceneUITest::SetUp();
        layoutSteps = {"Step_LoginRequest"};
        ScriptedStep::Scripts()["Step_LoginRequest"] = [](ScriptedStep&) {};
        SignIn("Ranger");
        EnterStartScene();
    }
    void AskForRejoin()
    {
        // As the central error handling does when a reply asks to resume a battle.
        ApiErrorHandler::RejoinBattle();
        // Stops just short of the 0.3 s after which the request goes out. The tests then run
        // another 0.1 s, 0.35 s in total, to get past it.
        RunFor(0.25);
    }
};

TEST_F(StartSceneRejoinTest, ARunningMatchIsResumedOnAFreshSocketObject)
{
    struct Case
    {
        bool isStarted;
        const char* socket;
        Ingame_Socket::Entry entry;
    };
    for (const Case& c : {Case{true, "Ingame_Socket_Rejoin", Ingame_Socket::Entry::RejoinStarted},
                          Case{false, "Ingame_Socket_RejoinMatched", Ingame_Socket::Entry::JoinMatched}})
    {
        SCOPED_TRACE(c.socket);
        // Drops the envelope registered by the previous pass, so that each case gets its own
        // reply.
        server().Reset();
        Envelope("/battle/running/request", {{"cod", 200},
                                             {"rst",
                                              {{"isChatRestricted", true},
                                               {"battleHost", "ws://match.invalid:9"},
                                               {"isStarted", c.isStarted},
                                               {"battleSeatKey", "SEAT-1"},
                                               {"roomKey", "ROOM-1"}}}});
        Ingame_Socket* before = QeNetworkManager::Instance().p_socket();
        // In the first pass there is no socket yet and the Ref is empty. In the second it watches
        // the object made by the first, which is when the check for destruction below has
        // something to prove.
        const engine::Ref<Ingame_Socket> old(before);
        AskForRejoin();
        EXPECT_EQ(QeNetworkManager::Instance().p_socket(), before) << "not before 0.3 s";
        RunFor(0.1);
        // The reply comes from the server in real time, so frames are pumped until the new object
        // appears while the game clock stands still.
        ASSERT_TRUE(PumpUntil([&] { return QeNetworkManager::Instance().p_socket() != before; }));
        Ingame_Socket* socket = QeNetworkManager::Instance().p_socket();
        EXPECT_FALSE(old) << "the earlier socket object is destroyed";
        EXPECT_EQ(socket->Name(), c.socket);
        EXPECT_EQ(socket->p_entry(), c.entry);
        EXPECT_EQ(socket->p_battleHost(), "ws://match.invalid:9");
        EXPECT_TRUE(socket->p_isRejoin());
        // Each way of resuming uses different parts of the same reply: the chat restriction for a
        // started match, the player, room and seat for one that is only matched.
        if (c.isStarted)
            EXPECT_TRUE(socket->p_isChatRestricted());
        else
        {
            EXPECT_EQ(socket->p_userNum(), 77);
            EXPECT_EQ(socket->p_roomKey(), "ROOM-1");
            EXPECT_EQ(socket->p_battleSeatKey(), "SEAT-1");
        }
        // The room and seat keys taken from the reply must stay out of the log, in both kinds of
        // resume.
        EXPECT_FALSE(logs->Contains("SEAT-1"));
        EXPECT_FALSE(logs->Contains("ROOM-1"));
        // The socket object outlives the scene.
        EXPECT_TRUE(socket->Owner()->IsKeptAcrossLoads());
    }
}

TEST_F(StartSceneRejoinTest, AnEndedMatchShowsItsBoxThenTheStepsRestart)
{
    struct Case
    {
        nlohmann::json envelope;
        const char* message;
        const char* title;
    };
    const Case cases[] = {
        {{{"cod", 10006}, {"eac", 0}}, "The match has already ended.", "Notice"},
        {{{"cod", 10005}, {"eac", 0}}, "HAS_RUNNING_BATTLE", "Failed"},
    };
    // Both cases share one world. The restart at the end of the first leaves the screen waiting on
    // Step_LoginRequest again, which is the state the second needs.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        server().Reset();
        Envelope("/battle/running/request", c.envelope);
        // Emptied so that the checks below can tell a restart from the run made in SetUp.
        StepJournal().clear();
        AskForRejoin();
        RunFor(0.1);
        // The box object exists while hidden, so it can be fetched first and then watched until it
        // shows.
        auto* box = UI().p_messageBox<QeUIG_MessageBox>();
        ASSERT_TRUE(PumpUntil([&] { return box->IsShown(); }));
        Step();
        auto text = [&](const char* name)
        { return box->Owner()->FindDescendant(name)->GetComponent<engine::ui::UILabel>()->Text(); };
        EXPECT_EQ(text("Label_Message"), c.message);
        EXPECT_EQ(text("Label_TitleMessage"), c.title);
        EXPECT_EQ(QeNetworkManager::Instance().p_socket(), nullptr);
        // The steps must wait for the player's answer; nothing may have run while the box is open.
        EXPECT_TRUE(StepJournal().empty());

        world.AdvanceClock(1.0);
        box->Owner()->FindDescendant("BTN_OK")->GetComponent<QeUIButton>()->OnClick();
        Step();
        EXPECT_EQ(ActiveScene(), QeE_GAMESCENE_TYPE::StartScene);
        // Exactly one entry, because the empty script holds the restarted sequence on its first
        // step.
        EXPECT_EQ(StepJournal(), std::vector<std::string>{"Step_LoginRequest"}) << "the steps start again";
    }
}
} // namespace

namespace
{
TEST_F(StartSceneRejoinTest, TheErrorHandlingsSocketCallsMakeAndDropTheSocketObject)
{
    // Calls the presenter directly, without a server reply, to test just the handling of the
    // socket object.
    presenter->RejoinStartedMatch("Ingame_Socket_Rejoin", "ws://a.invalid", false);
    Ingame_Socket* socket = QeNetworkManager::Instance().p_socket();
    ASSERT_NE(socket, nullptr);
    EXPECT_EQ(socket->Name(), "Ingame_Socket_Rejoin");
    EXPECT_EQ(socket->p_entry(), Ingame_Socket::Entry::RejoinStarted);

    const engine::Ref<Ingame_Socket> first(socket);
    // The user number 5 differs from the signed-in player's 77, so the check below shows that the
    // argument itself reaches the socket.
    presenter->JoinMatchedRoom("Ingame_Socket_RejoinMatched", 5, "ROOM", "ws://b.invalid", "SEAT");
    EXPECT_FALSE(first) << "one match socket object at a time";
    socket = QeNetworkManager::Instance().p_socket();
    ASSERT_NE(socket, nullptr);
    EXPECT_EQ(socket->p_entry(), Ingame_Socket::Entry::JoinMatched);
    EXPECT_EQ(socket->p_userNum(), 5);

    presenter->DestroyMatchSocket();
    EXPECT_EQ(QeNetworkManager::Instance().p_socket(), nullptr);
    // Without an object the facade refuses, logged.
    EXPECT_FALSE(Ingame_Socket::StartRejoinRoom("ws://c.invalid", true, false));
    EXPECT_TRUE(logs->Contains("StartRejoinRoom without a match socket object"));
}

TEST_F(StartSceneRejoinTest, AMatchedRoomNotYetStartedIsJoinedOnTheMatchServer)
{
    // The socket object's template carries the match client.
    RegisterMatchComponents();
    // The address of the test server itself, unlike the unreachable host in the earlier test,
    // because here the client really has to connect and make its call.
    const std::string host = "ws://127.0.0.1:" + std::to_string(server().port()) + "/match/room";
    (void)server().Control("POST", "match/scenario",
                           {{"methods", {{"joinMatchedRoom", {{"result", {{"battleMode", 20}}}}}}}});
    Envelope(
        "/battle/running/request",
        {{"cod", 200},
         {"rst",
          {{"battleHost", host}, {"isStarted", false}, {"battleSeatKey", "SEAT-2"}, {"roomKey", "ROOM-2"}}}});
    AskForRejoin();
    RunFor(0.1);
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            // Fetched anew on each try, because no socket object exists until the reply has
            // arrived. A notification is required as well, since the object appears before the
            // exchange with the match server that is checked below.
            Ingame_Socket* socket = QeNetworkManager::Instance().p_socket();
            return socket != nullptr && socket->p_notification() != nullptr;
        }))
        << [&]
    {
        // The message is put together only if the assertion fails, since the streamed part is not
        // evaluated otherwise; it then shows the whole log of the failed wait.
        std::string all;
        for (const auto& record : logs->Records())
            all += record.text + "\n";
        return all;
    }();
    Ingame_Socket* socket = QeNetworkManager::Instance().p_socket();
    EXPECT_EQ(socket->Name(), "Ingame_Socket_RejoinMatched");
    EXPECT_FALSE(socket->IsStartedFromLobby()) << "from the title the match scene skips its intro";
    nlohmann::json sent;
    const nlohmann::json received = server().Control("GET", "match/received");
    // Entries without an envelope object are skipped first, because value() throws on JSON that is
    // not an object. If no call matches, `sent` stays null and the comparison below fails.
    for (const auto& entry : received["envelopes"])
        if (entry.contains("envelope") && entry["envelope"].is_object() &&
            entry["envelope"].value("method", "") == "joinMatchedRoom")
            sent = entry["envelope"]["param"];
    // Compares the whole object, so a missing or an additional parameter also fails the test.
    EXPECT_EQ(sent, (nlohmann::json{{"userNum", 77}, {"roomKey", "ROOM-2"}, {"battleSeatKey", "SEAT-2"}}));
    EXPECT_FALSE(logs->Contains("SEAT-2"));
}
} // namespace

namespace
{
class StartSceneScriptTest : public StartSceneUITest
{
protected:
    void SetUp() override
    {
        StartSceneUITest::SetUp();
        // The marketing services keep state across tests, so they are reset before and after each
        // one.
        MarketingServices::Reset();
        layoutSteps = {"Step_LoginRequest"};
        ScriptedStep::Scripts()["Step_LoginRequest"] = [](ScriptedStep&) {};
    }
    void TearDown() override
    {
        StartSceneUITest::TearDown();
        MarketingServices::Reset();
    }
    // Being a member, this fake lives for the whole test and survives the TearDown and SetUp made
    // by hand in the loop below.
    engine::ScopedFakeSignInServices signIn;
};

TEST_F(StartSceneScriptTest, TheFirstVisitPreparesTheRunAndLaterVisitsDoNot)
{
    struct Case
    {
        const char* name;
        bool signedIn;
        bool socialReady;
        // The calls expected in this order: a library that is not ready must be initialised before
        // the app is activated.
        std::vector<std::string> socialCalls;
    };
    const Case cases[] = {
        {"first visit, library ready", false, true, {"ActivateApp"}},
        {"first visit, library initialised now", false, false, {"Init", "ActivateApp"}},
        {"later visit", true, true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        world.Reset();
        TearDown();
        SetUp();
        // Records and calls from the pass before are removed; the later visit expects neither a
        // launch event nor any library call.
        logs->Clear();
        signIn.SocialSignIn().calls.clear();
        signIn.SocialSignIn().initialized = c.socialReady;
        // Set after SetUp, which resets the network manager, and before the scene is entered,
        // which reads it.
        QeNetworkManager::Instance().isSigninSession = c.signedIn;
        // This value and the two below differ on purpose from what a first visit sets. A first
        // visit must change them to None, 60 and true, while a later one must leave Combat, 30 and
        // false.
        QeTutorialManager::Instance().p_TutorialCode(QeE_TUTORIAL_CODE::Combat);
        engine::Time::SetTargetFrameRate(30);
        services.Device().SetRunInBackground(false);
        EnterStartScene();

        EXPECT_EQ(signIn.SocialSignIn().calls, c.socialCalls);
        EXPECT_EQ(logs->Contains("[QeAttribution] Launch"), !c.signedIn) << "the launch event";
        EXPECT_EQ(engine::Time::TargetFrameRate(), c.signedIn ? 30 : 60);
        EXPECT_EQ(QeTutorialManager::Instance().p_TutorialCode(),
                  c.signedIn ? QeE_TUTORIAL_CODE::Combat : QeE_TUTORIAL_CODE::None);
        EXPECT_EQ(services.Device().RunInBackground(), !c.signedIn);
        // Either way the start screen runs its sequence.
        EXPECT_EQ(StepJournal(), std::vector<std::string>{"Step_LoginRequest"});
    }
}
} // namespace
