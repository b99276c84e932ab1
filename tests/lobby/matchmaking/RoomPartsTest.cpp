// The game-ready screen's single-play and team room parts, the tutorial start, the room chats and
// the lobby team chat, on the shipped lobby templates. The game API and the match-making socket
// are the scripted test server's; the game clock is virtual.
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/tables/TutorialDB.h"
#include "engine/anim/AnimComponents.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/vn/Services.h"
#include "lobby/matchmaking/MatchingSocket.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/matchmaking/QeUIL_Chat_Matching.h"
#include "lobby/matchmaking/QeUIL_GameReady.h"
#include "lobby/matchmaking/QeUIL_GameReadyPart_SinglePlay.h"
#include "lobby/matchmaking/QeUIL_GameReadyPart_TeamRoom.h"
#include "lobby/matchmaking/QeUIL_LobbyTeamChat.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/matchmaking/RoomPartComponents.h"
#include "lobby/room/QeUIL_Chat.h"
#include "lobby/room/QeUIL_GameWaiting.h"
#include "lobby/room/QeUIL_InviteFriend_Popup.h"
#include "match/Ingame.h"
#include "match/session/Ingame_Socket.h"
#include "match/session/LobbyRoomFixture.h"
#include "model/records/LeagueExtension.h"
#include "model/records/MatchingRecords.h"
#include "net/api/RestApi.h"
#include "services/QeGameManager.h"
#include "story/QeQuillmereManager.h"
#include "story/QeTutorialStoryManager.h"
#include "support/BoxRecorder.h"
#include "tutorial/QeTutorialManager.h"
#include "ui/kit/KitComponents.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/WidgetComponents.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{

using nlohmann::json;
namespace M = Varnholt::Model;

// The signed-in player's user number. It goes into the mode-check paths that AnswerGate scripts
// and into the member lists, where it tells the player's own entry from the others.
constexpr int64_t kMe = 501;

// Fixture for all the tests below. SetUp builds a small game-ready screen out of two shipped
// parts, and the helpers drive it along two time lines: Step moves the virtual game clock, while
// the pump helpers wait in real time for the test server. A test that expects a request or a
// notice has to pump; a test that expects a door or a tween has to step.
class RoomPartsTest : public LobbyServerFixture
{
protected:
    // Order matters here: the lobby and the sign-in come first, then the component types, then the
    // bundles that use them, then the screen registration that names a bundled prefab. The gate
    // answers come last but still before any test opens the screen.
    void SetUp() override
    {
        EnterLobby(presenter);
        SignIn("Wren", kMe, 1200);
        // Templates name their components by string, so the types must be known before a template
        // that uses them is instantiated. A new component type in one of the templates needs its
        // registration here too.
        engine::RegisterAnimComponents();
        RegisterKitComponents();
        RegisterWidgetComponents();
        RegisterOverlayComponents();
        RegisterRoomPartComponents();
        RegisterComponentType<QeUIL_GameReady>("QeUIL_GameReady");
        Resources().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/lobby"));
        auto screens = std::make_shared<engine::MemoryAssetSource>("roomParts");
        // A screen with just the two parts under test. The part names must match the QeE_UI_PART
        // entries that SinglePlay() and TeamRoom() look up, and the template names refer to
        // prefabs that this bundle does not define.
        const json screen = {
            {"name", "UIL_GameReady_Rooms"},
            {"components",
             {{{"type", "QeUIL_GameReady"},
               {"parts",
                {{{"part", "L_GameReady_SinglePlay"}, {"template", "UIL_GameReady_SinglePlay"}},
                 {{"part", "L_GameReady_TeamRoom"}, {"template", "UIL_GameReady_TeamRoom"}}}}}}}};
        screens->AddAsset("UIL_GameReady_Rooms.prefab",
                          engine::ObjectTemplateFromJson("UIL_GameReady_Rooms", screen));
        // A door without its animation: it still calls back after its delay.
        screens->AddAsset("UIG_Door.prefab", engine::ObjectTemplateFromJson(
                                                 "UIG_Door", {{"name", "UIG_Door"},
                                                              {"components", {{{"type", "QeUIG_Door"}}}}}));
        // The advanced steps' stories: a line that waits for a tap until the test ends the story.
        for (const char* story : {"Expert_1", "Expert_3"})
        {
            // A minimal story: one comment line and one spoken line. The single spoken line is
            // enough to leave the script player waiting for input, which the advanced-step test
            // checks before it ends the story by hand.
            const std::string form = "; before the guided match\nline\n";
            screens->AddAsset(
                std::string(story) + ".quil",
                std::make_shared<engine::TextAsset>(std::string(story) + ".quil",
                                                    std::vector<uint8_t>(form.begin(), form.end())));
        }
        Resources().AddBundle(screens);
        QeGameManager::Instance().p_currnetGameScene(QeE_GAMESCENE_TYPE::LobbyScene);
        // Puts the reduced screen behind L_GameReady, so a ChangeScene to that scene in the tests
        // brings up the screen defined above.
        QeUIManager::Instance().RegisterSceneUI<QeUIL_GameReady>(QeE_UI_SCENE::L_GameReady,
                                                                 "UIL_GameReady_Rooms");
        // The matching indicator stands in its own scene object, apart from the game-ready screen.
        // The leave-guard test reads its cancel count to see that leaving the room also ends the
        // wait.
        indicator = engine::SceneObject::Create("MatchingUI")->AddComponent<QeUIL_MatchingUI>();
        AnswerGate();
    }
    // The game-ready screen's mode gate asks the maintenance check and the mode check.
    static void AnswerGate()
    {
        // Scripts one GET answer with code 200. The /api prefix is added here, so callers pass the
        // path without it.
        auto answer = [](const std::string& path, const json& rst)
        {
            (void)server->Control("POST", "game/envelope",
                                  {{"method", "GET"}, {"path", "/api" + path}, {"cod", 200}, {"rst", rst}});
        };
        // Both maintenance flags are false, so the first check lets the player through and the
        // gate goes on to the mode check.
        answer("/serverCheck", {{"serverCheck", false}, {"beforeServerCheck", false}});
        // One answer for each mode number the tests go through, with the player's number in the
        // path: /api/gameplay/check/501/12 and /api/gameplay/check/501/60. A test that opens
        // another mode needs its number added here.
        for (int mode : {12, 60})
            answer("/gameplay/check/" + std::to_string(kMe) + "/" + std::to_string(mode),
                   {{"isPossible", true}});
    }
    // The tutorial table is a global that Progress() replaces. It is dropped here so that a
    // following test which never calls Progress() does not start with the progress of this one.
    void TearDown() override
    {
        GameDB::tutorial.reset();
        LeaveLobby();
    }
    // These singletons live as long as the process, so the selected mode, the room key, the open
    // scene and the running story would otherwise leak from test to test. isTutorial is a plain
    // static flag outside the instances and needs its own line; the basic tutorial test leaves it
    // set.
    void ResetManagers() override
    {
        QeGameManager::ResetInstanceForTests();
        QeUIManager::ResetInstanceForTests();
        QeNetworkManager::ResetInstanceForTests();
        QePlayerInfo::ResetInstanceForTests();
        QeTutorialStoryManager::ResetInstanceForTests();
        QeQuillmereManager::ResetInstanceForTests();
        QeTutorialManager::isTutorial = false;
    }

    // The tutorial table with a reward for each step and the given cleared steps.
    static void Progress(const std::vector<int32_t>& cleared)
    {
        // Two lists are built over the same four codes: the table's own rows and the player's
        // progress rows. A code added to one must be added to the other. Progress({101, 201})
        // gives rows for 101, 201, 202 and 301, with cleared true for the first two and false for
        // the rest.
        TutorialDB::Model model;
        for (int32_t code : {101, 201, 202, 301})
            model.tutorial.push_back({.code = code, .tutorialNum = code, .goods = {}});
        auto table = std::make_shared<TutorialDB>(std::move(model));
        Varnholt::Net::REST::Tutorial_List list;
        for (int32_t code : {101, 201, 202, 301})
            list.userTutorialList.push_back(
                {.userNum = kMe,
                 .tutorialNum = code,
                 .cleared = std::find(cleared.begin(), cleared.end(), code) != cleared.end()});
        // The player's rows are set before the table is published in GameDB::tutorial, so a screen
        // that reads the global finds rows and progress together. Call Progress() before opening
        // the screen.
        table->Set_UserTutorial(&list);
        GameDB::tutorial = table;
    }

    // May be null while no game-ready screen exists, which is why the two part getters below check
    // it.
    QeUIL_GameReady* Screen() { return QeUIManager::Instance().p_gameReadyUI(); }
    // Finds the part by its enum value in the screen's part list. The result is null without a
    // screen, and also when the slot is empty or holds another type, because dynamic_cast turns
    // both into null.
    QeUIL_GameReadyPart_SinglePlay* SinglePlay()
    {
        QeUIL_GameReady* screen = Screen();
        return screen != nullptr
                   ? dynamic_cast<QeUIL_GameReadyPart_SinglePlay*>(
                         screen->UIPartList[static_cast<int>(QeE_UI_PART::L_GameReady_SinglePlay)].Get())
                   : nullptr;
    }
    // Same lookup for the team room. The waiting-notice test polls it from before the screen
    // exists, so it must stay harmless to call at that point.
    QeUIL_GameReadyPart_TeamRoom* TeamRoom()
    {
        QeUIL_GameReady* screen = Screen();
        return screen != nullptr
                   ? dynamic_cast<QeUIL_GameReadyPart_TeamRoom*>(
                         screen->UIPartList[static_cast<int>(QeE_UI_PART::L_GameReady_TeamRoom)].Get())
                   : nullptr;
    }
    // Opens the part as a player would and returns once the mode gate has been answered. The
    // zero-length frame lets the scene change run without moving the virtual clock. Call
    // Progress() first, because the opening already picks a tutorial from the table.
    QeUIL_GameReadyPart_SinglePlay* OpenSinglePlay()
    {
        QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_GameReady, QeE_UI_PART::L_GameReady_SinglePlay);
        Step(0.0);
        SettleGate();
        return SinglePlay();
    }
    // Runs the arrow's turn to its end.
    void RunTween()
    {
        // A tap may have started the gate again, so its checks are awaited before the clock moves.
        // Then ten frames of 0.1 add up to one second of virtual time, after which the tests
        // expect the grid to be fully open or folded.
        SettleGate();
        for (int i = 0; i < 10; ++i)
            Step(0.1);
    }
    // Plays the player's choice in a recorded box. The box stays in the list with its handler, so
    // the same one can be answered twice, and later boxes get higher indexes until a test clears
    // the list. A failed ASSERT here ends just this helper and not the calling test.
    void Answer(size_t box, ApiBoxAnswer answer)
    {
        ASSERT_LT(box, presenter->boxes.size());
        ASSERT_TRUE(presenter->boxes[box].handler);
        presenter->boxes[box].handler(answer);
    }
    // Picks the tutorial starts out of everything the server has received since its last reset,
    // whatever their code. Tests that count them in a loop therefore reset the server between
    // rounds.
    std::vector<vhtest::ReceivedRequest> TutorialStarts()
    {
        std::vector<vhtest::ReceivedRequest> found;
        for (auto& request : server->Requests())
            if (request.url.find("/tutorial/startBattle/") != std::string::npos)
                found.push_back(request);
        return found;
    }
    // The path carries the code that is asked for and ttn the code that is answered. They are
    // separate so that a test can make them disagree: ScriptTutorialStart(301, 202) answers a
    // start of 301 with tutorial 202.
    void ScriptTutorialStart(int32_t code, int32_t answeredNum)
    {
        (void)server->Control(
            "POST", "game/envelope",
            {{"path", "/api/tutorial/startBattle/" + std::to_string(code)},
             {"cod", 200},
             {"rst",
              {{"userTutorial", {{"unm", kMe}, {"ttn", answeredNum}, {"clr", false}}},
               {"ingameServerInfo", {{"a", "ws://127.0.0.1:1/none"}, {"t", "SEAT"}, {"rk", "TUTO"}}}}}});
    }
    // Builds a room member without going through a server notice. The placing argument is stored
    // in batchEnd as it is, so true is the value that makes a slot draw the player as still in
    // placement.
    static M::MatchingUser Member(const std::string& nickname, int64_t userNum, bool host = false,
                                  int32_t rankPoint = 1200, bool placing = false)
    {
        M::MatchingUser user;
        user.nickname = nickname;
        user.userNum = userNum;
        user.isHost = host;
        user.rankPoint = rankPoint;
        user.batchEnd = placing;
        return user;
    }
    // Waits until some envelope the server received contains the given text between double quotes.
    // It is not limited to method names: any complete JSON string matches, and the chat tests use
    // it to look for message text. Earlier envelopes count as well, so use a text that the test
    // has not sent before.
    bool WaitForMethod(const std::string& method)
    {
        return PumpUntil(
            [&]
            {
                const json received = server->Control("GET", "matching/received");
                for (const auto& entry : received["envelopes"])
                    if (entry.contains("text") &&
                        entry["text"].get<std::string>().find("\"" + method + "\"") != std::string::npos)
                        return true;
                return false;
            });
    }
    // A live match-making socket on the test server's queue.
    MatchingSocket* ConnectedSocket()
    {
        // Prepares the matching side of the test server before the socket connects to its queue.
        server->Control("POST", "game/matching", json::object());
        MatchingSocket* socket = QeNetworkManager::Instance().CreateMatchingSocket();
        bool open = false;
        socket->Connect("ws://127.0.0.1:" + std::to_string(server->port()) + "/matching/queue",
                        [&] { open = true; });
        // Waits for both the open callback and the Connected state. Notices go out through this
        // connection, so a test must not send one earlier. The callback writes to a local
        // variable, which is another reason to wait for it before returning. The socket belongs to
        // the network manager; callers just borrow the pointer.
        EXPECT_TRUE(PumpUntil([&] { return open && socket->state() == MatchingSocketState::Connected; }));
        return socket;
    }
    // Runs frames until the loading overlay is hidden again: the mode gate's checks have been
    // answered.
    void SettleGate()
    {
        // Each check hides the overlay and the next shows it again in the same call, so the gate
        // is through once the last entry is a hide.
        auto balanced = [this] { return presenter->loading.empty() || presenter->loading.back() == "hide"; };
        // The frames have zero length, so waiting here never moves a door, a fade or a tween
        // forward. An empty record also counts as settled, which lets the helper be called when no
        // overlay was shown.
        EXPECT_TRUE(vhtest::PumpUntil(balanced, [this] { Step(0.0); }));
    }
    // Runs frames for a moment of real time, so that what the peer would send has arrived.
    void Settle()
    {
        // Used to show that something does not happen: 150 ms of real time pass while the virtual
        // clock stands still. The deadline comes from steady_clock, since the game clock would
        // never reach it with zero-length frames.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
        (void)vhtest::PumpUntil([&] { return std::chrono::steady_clock::now() > until; },
                                [this] { Step(0.0); });
    }
    // Has the test server push a notice to the connected client, in the method and param form of
    // the match-making protocol. It returns before the client has handled the notice, so the
    // caller pumps afterwards.
    void Notify(const json& note) { (void)server->Control("POST", "matching/command", {{"notify", note}}); }

    // Declared as a member so that the fake services are in place before SetUp runs and stay until
    // after TearDown.
    engine::ScopedFakeServices services;
    // Records the message boxes and the loading overlay instead of drawing them. EnterLobby
    // receives it, and most checks below read its two lists.
    std::shared_ptr<vhtest::LoadingBoxRecorder> presenter = std::make_shared<vhtest::LoadingBoxRecorder>();
    QeUIL_MatchingUI* indicator = nullptr;
};

// ---- The single-play part ----

TEST_F(RoomPartsTest, OpeningSelectsTheBasicTutorialAndShowsItsMission)
{
    // With 101 cleared the opening still selects 101, because the basic tutorial is the starting
    // choice whatever the progress. Being cleared shows in the struck-through lines and the two
    // marks.
    Progress({101});
    QeUIL_GameReadyPart_SinglePlay* part = OpenSinglePlay();
    ASSERT_NE(part, nullptr);
    ASSERT_TRUE(part->p_curTutorialData.has_value());
    EXPECT_EQ(part->p_curTutorialData->tutorialNum, 101);
    EXPECT_EQ(QePlayerInfo::Instance().p_PlayMode, PlayMode::TUTORIAL);
    // Cleared: both lines struck through, with their marks.
    EXPECT_EQ(part->p_missionText(0), "[s]달성조건타이틀 bt_mission_requirement[/s]");
    EXPECT_EQ(part->p_missionText(1), "[s]보상타이틀 [/s]");
    EXPECT_TRUE(part->p_isMissionClearShown(0));
    EXPECT_TRUE(part->p_isMissionClearShown(1));
    // The part's overlay around the gate's own two checks.
    EXPECT_EQ(presenter->loading,
              (std::vector<std::string>{"show 10", "show 10", "hide", "show 10", "hide", "hide"}));

    // The AI match keeps the tutorial selected, hides the mission block.
    part->OnClick_Btn_SingleMode();
    // Single mode changes what the part shows, but the tutorial chosen before it must survive.
    EXPECT_EQ(part->p_curTutorialData->tutorialNum, 101);
}

// Walks one player through three stages of progress and checks that the grid opens on the right
// step, with the right locks and marks, and that folding it keeps the selection.
TEST_F(RoomPartsTest, TheAdvancedTutorialOpensOnTheLowestStepNotCleared)
{
    struct Case
    {
        std::vector<int32_t> cleared;
        int32_t current;
        std::vector<int32_t> locked;
        std::vector<int32_t> clearMarks;
    };
    // In the second row 101 and 201 are cleared, so 202 is the first open step; 301 is locked
    // because 202 before it is not cleared, and 201 carries the mark. In the last row nothing is
    // left to clear, so the selection rests on the last step, 301.
    const std::vector<Case> cases{
        {{101}, 201, {202, 301}, {}},
        {{101, 201}, 202, {301}, {201}},
        {{101, 201, 202, 301}, 301, {}, {201, 202, 301}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.current);
        Progress(c.cleared);
        QeUIL_GameReadyPart_SinglePlay* part = OpenSinglePlay();
        ASSERT_NE(part, nullptr);
        part->OnClick_Btn_AT();
        RunTween();
        EXPECT_TRUE(part->p_isStepGridOpen());
        ASSERT_TRUE(part->p_curTutorialData.has_value());
        EXPECT_EQ(part->p_curTutorialData->tutorialNum, c.current);
        for (int32_t code : {201, 202, 301})
        {
            SCOPED_TRACE(code);
            const auto* step = part->p_stepButton(code);
            ASSERT_NE(step, nullptr);
            // Compared for all three steps and not just the current one, so that a second
            // highlighted button would fail the test.
            EXPECT_EQ(step->IsSelected(), code == c.current);
            EXPECT_EQ(step->IsLocked(), std::find(c.locked.begin(), c.locked.end(), code) != c.locked.end());
            EXPECT_EQ(step->IsClear(),
                      std::find(c.clearMarks.begin(), c.clearMarks.end(), code) != c.clearMarks.end());
        }
        // Tapping it again folds the grid and still selects the step.
        part->OnClick_Btn_AT();
        RunTween();
        EXPECT_FALSE(part->p_isStepGridOpen());
        EXPECT_EQ(part->p_curTutorialData->tutorialNum, c.current);
        // Going back to the lobby makes the next round enter the screen anew, so the part reads
        // the new progress instead of keeping the old selection.
        QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Lobby);
        Step(0.0);
    }
}

TEST_F(RoomPartsTest, AStepWhosePreviousStepIsNotClearedIsRefused)
{
    struct Case
    {
        std::vector<int32_t> cleared;
        // A pointer to member function, so that each row can name the button it taps and one loop
        // body serves them all.
        void (QeUIL_GameReadyPart_SinglePlay::*tap)();
        const char* refusal;
    };
    // Each row stops just short of what its button needs. The advanced button and the first class
    // both need 101, the second class needs 201, and the combat class needs 202, so {101, 201} is
    // still one step too few for it.
    const std::vector<Case> cases{
        {{}, &QeUIL_GameReadyPart_SinglePlay::OnClick_Btn_AT, "at1_mission_popup_denied"},
        {{}, &QeUIL_GameReadyPart_SinglePlay::OnClick_AT_FirstClass, "at1_mission_popup_denied"},
        {{101}, &QeUIL_GameReadyPart_SinglePlay::OnClick_AT_SecondClass, "at2_mission_popup_denied"},
        {{101, 201}, &QeUIL_GameReadyPart_SinglePlay::OnClick_AT_CombatClass, "wt_mission_popup_denied"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.refusal);
        Progress(c.cleared);
        // Cleared before the screen opens, so the count of one below also proves that opening the
        // part raises no box of its own.
        presenter->boxes.clear();
        QeUIL_GameReadyPart_SinglePlay* part = OpenSinglePlay();
        ASSERT_NE(part, nullptr);
        (part->*c.tap)();
        RunTween();
        ASSERT_EQ(presenter->boxes.size(), 1u);
        EXPECT_EQ(presenter->boxes[0].message, c.refusal);
        EXPECT_EQ(presenter->boxes[0].kind, ApiBoxKind::OK);
        EXPECT_EQ(part->p_curTutorialData->tutorialNum, 101) << "the selection stays";
        QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Lobby);
        Step(0.0);
    }
    // With the previous step cleared the step is taken without the mode gate.
    Progress({101, 201, 202});
    QeUIL_GameReadyPart_SinglePlay* part = OpenSinglePlay();
    part->OnClick_AT_CombatClass();
    // No frame has run since the tap, so the selection must have changed inside the call itself.
    // Had the tap waited for an answer from the server, this would still read 101.
    EXPECT_EQ(part->p_curTutorialData->tutorialNum, 301);
    EXPECT_TRUE(part->p_stepButton(301)->IsSelected());
}

// ---- The tutorial start ----

TEST_F(RoomPartsTest, TheBasicTutorialGoesToThePrologueWithoutARequest)
{
    Progress({});
    ASSERT_NE(OpenSinglePlay(), nullptr);
    presenter->boxes.clear();
    // Starts whatever the part has selected, here 101 from the opening. The call itself just asks;
    // what follows depends on the answer given to the box.
    Screen()->StartGame_Tutorial();
    ASSERT_EQ(presenter->boxes.size(), 1u);
    EXPECT_EQ(presenter->boxes[0].message, "bt_mission_popup_main");
    EXPECT_EQ(presenter->boxes[0].kind, ApiBoxKind::OK_CANCEL);

    Answer(0, ApiBoxAnswer::CANCEL);
    EXPECT_FALSE(QeTutorialManager::isTutorial);

    // The first box is still in the list, so this second question has index 1.
    Screen()->StartGame_Tutorial();
    Answer(1, ApiBoxAnswer::OK);
    EXPECT_TRUE(QeTutorialManager::isTutorial);
    // The match object exists as soon as the box is answered, while the prologue scene needs the
    // three seconds of frames below before it counts as loaded.
    EXPECT_NE(Ingame::inst, nullptr);
    for (int i = 0; i < 30; ++i)
        Step(0.1);
    EXPECT_TRUE(QeGameManager::Instance().IsLoadedScene(QeE_GAMESCENE_TYPE::PrologueTutorial));
    EXPECT_TRUE(TutorialStarts().empty());
}

TEST_F(RoomPartsTest, TheCombatClassPostsAfterTheDoorAndEntersItsRoom)
{
    // All three earlier steps are cleared, because the combat class would otherwise be refused and
    // 101 would stay selected.
    Progress({101, 201, 202});
    ScriptTutorialStart(301, 301);
    QeUIL_GameReadyPart_SinglePlay* part = OpenSinglePlay();
    part->OnClick_AT_CombatClass();
    presenter->boxes.clear();
    Screen()->StartGame_Tutorial();
    ASSERT_EQ(presenter->boxes.size(), 1u);
    EXPECT_EQ(presenter->boxes[0].message, "wt_mission_popup_main");
    Answer(0, ApiBoxAnswer::OK);

    // The door closes for a second before the request goes.
    for (int i = 0; i < 9; ++i)
        Step(0.1);
    // Nine frames of 0.1 leave the clock at 0.9 seconds, just short of the door's second. Settle
    // adds real time but no virtual time, so a request sent too early would have reached the
    // server by now.
    Settle();
    EXPECT_TRUE(TutorialStarts().empty());
    // These frames do move the clock, so the door can finish, the request can go out and the
    // answer can create the match socket. The log is printed if that never happens.
    ASSERT_TRUE(vhtest::PumpUntil([&] { return QeNetworkManager::Instance().p_socket() != nullptr; },
                                  [this] { Step(0.1); }))
        << logs->Text();
    const auto starts = TutorialStarts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].method, "POST");
    // Parsing runs with exceptions turned off. A body that is not JSON gives a discarded value,
    // for which contains() is false, so the check fails and prints the body instead of throwing.
    EXPECT_TRUE(json::parse(starts[0].body, nullptr, false).contains("tll")) << starts[0].body;
    EXPECT_EQ(QeNetworkManager::Instance().p_socket()->Owner()->Name(), "Ingame_Socket_PrivateRoom");
    EXPECT_EQ(QeTutorialStoryManager::Instance().p_storyInfo(), nullptr);
}

TEST_F(RoomPartsTest, TheAdvancedStepsPlayTheirStoryBetweenTwoFadesFirst)
{
    for (const auto& [code, story] :
         std::vector<std::pair<int32_t, std::string>>{{201, "Expert_1"}, {202, "Expert_3"}})
    {
        SCOPED_TRACE(code);
        // The advanced button picks the first step not cleared, so the progress decides which
        // story runs: {101} leads to 201 and Expert_1, {101, 201} to 202 and Expert_3.
        Progress(code == 201 ? std::vector<int32_t>{101} : std::vector<int32_t>{101, 201});
        ScriptTutorialStart(code, code);
        QeUIL_GameReadyPart_SinglePlay* part = OpenSinglePlay();
        part->OnClick_Btn_AT();
        RunTween();
        ASSERT_EQ(part->p_curTutorialData->tutorialNum, code);
        // Boxes are not cleared between the two rounds, so the new one is addressed relative to
        // the count before the start.
        const size_t before = presenter->boxes.size();
        Screen()->StartGame_Tutorial();
        ASSERT_EQ(presenter->boxes.size(), before + 1);
        EXPECT_EQ(presenter->boxes.back().message,
                  code == 201 ? "at1_mission_popup_main" : "at2_mission_popup_main");
        Answer(before, ApiBoxAnswer::OK);
        for (int i = 0; i < 20; ++i)
            Step(0.1);
        EXPECT_EQ(QeTutorialStoryManager::Instance().GetScriptName(), story);
        EXPECT_TRUE(QeTutorialStoryManager::Instance().p_isEndDestroy());
        EXPECT_EQ(QeQuillmereManager::Instance().p_currentStoryType(), QeE_StoryType::LOBBY_TUTORIAL_STORY);
        ASSERT_NE(QeQuillmereManager::Instance().p_scriptPlayer(), nullptr);
        EXPECT_TRUE(QeQuillmereManager::Instance().p_scriptPlayer()->IsWaitingForInput());
        Settle();
        EXPECT_TRUE(TutorialStarts().empty()) << "no request while the story plays";

        // Ends the story from outside in place of a player tapping through it. The manager must be
        // uninitialized at once, while the request still has to wait for the frames that follow.
        QeQuillmereManager::Instance().EndStory(false);
        EXPECT_FALSE(QeQuillmereManager::Instance().p_isInitialized());
        for (int i = 0; i < 10; ++i)
            Step(0.1);
        ASSERT_TRUE(PumpUntil([&] { return TutorialStarts().size() == 1; }));
        EXPECT_EQ(TutorialStarts()[0].url, "/api/tutorial/startBattle/" + std::to_string(code));
        // The match the start enters comes behind the door, a second later.
        for (int i = 0; i < 12; ++i)
            Step(0.1);
        // Drops the recorded requests, so the next round again counts exactly one start. The
        // gate's answers have to be scripted again afterwards, or the next opening would find
        // none.
        server->Reset();
        AnswerGate();
        QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Lobby);
        Step(0.0);
    }
}

TEST_F(RoomPartsTest, AnAnswerForAnotherTutorialIsLoggedAndEntersNothing)
{
    Progress({101, 201, 202});
    ScriptTutorialStart(301, 202);
    Screen();
    QeUIL_GameReadyPart_SinglePlay* part = OpenSinglePlay();
    part->OnClick_AT_CombatClass();
    // Called directly, without the question box and the door, because this test is about the
    // answer alone. The server replies with 202 to a start of 301.
    Screen()->ReqTutorialStart(301);
    ASSERT_TRUE(PumpUntil([&] { return presenter->loading.back() == "hide"; }));
    // Gives a wrongly accepted answer time to create its socket, so that the null check at the end
    // means something.
    Settle();
    EXPECT_NE(logs->Text().find("Invalid TutorialNum."), std::string::npos) << logs->Text();
    EXPECT_EQ(QeNetworkManager::Instance().p_socket(), nullptr);
}

// ---- The team prepare room ----

TEST_F(RoomPartsTest, TheRoomRedrawsFromEachWaitingNoticeUntilThePlayerLeaves)
{
    // No scene change is made in this test before the notice: the notice alone must bring up the
    // team room, which is why the wait below also covers the screen's creation.
    MatchingSocket* socket = ConnectedSocket();
    ASSERT_NE(socket, nullptr);
    Notify({{"method", "MatchingWaiting"},
            {"param",
             {{"roomKey", "ROOM-7"},
              {"matchingUserList",
               {{{"nnm", "Wren"}, {"unm", kMe}, {"ht", true}},
                {{"nnm", "Oskar"}, {"unm", 777}, {"rp", 1200}},
                {{"nnm", "Pia"}, {"unm", 778}, {"be", true}}}}}}});
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            return TeamRoom() != nullptr && TeamRoom()->p_playerItem(1) != nullptr &&
                   TeamRoom()->p_playerItem(1)->p_matchingUser().has_value();
        }));
    QeUIL_GameReadyPart_TeamRoom* room = TeamRoom();
    EXPECT_EQ(QeUIManager::Instance().p_curUIPart(), QeE_UI_PART::L_GameReady_TeamRoom);
    EXPECT_EQ(room->p_roomCodeLabel()->Text(), "방 코드 : ROOM-7");
    EXPECT_TRUE(room->p_isOwner);
    // The player's own entry is left out of the slots. Of Wren, Oskar and Pia, with Wren signed
    // in, Oskar takes slot 0 and Pia slot 1. Ownership comes from Wren's own entry, the one with
    // ht set.
    EXPECT_EQ(room->p_playerItem(0)->p_matchingUser()->nickname, "Oskar");
    EXPECT_EQ(room->p_playerItem(1)->p_matchingUser()->nickname, "Pia");

    // The player leaves: a notice arriving after that changes nothing.
    presenter->boxes.clear();
    room->OnClick_Btn_Close();
    ASSERT_EQ(presenter->boxes.size(), 1u);
    EXPECT_EQ(presenter->boxes[0].message, "HV_FM_022");
    EXPECT_EQ(presenter->boxes[0].title, "나가기");
    Answer(0, ApiBoxAnswer::OK);
    EXPECT_TRUE(room->p_isExit);
    Notify({{"method", "MatchingWaiting"},
            {"param", {{"roomKey", "ROOM-8"}, {"matchingUserList", {{{"nnm", "Wren"}, {"unm", kMe}}}}}}});
    Settle();
    // ROOM-8 must not replace the stored key, nor may its shorter member list empty the slots.
    // Both are checked because the notice touches the network manager as well as the screen.
    EXPECT_EQ(QeNetworkManager::Instance().secretRoomKey, "ROOM-7");
    EXPECT_EQ(room->p_playerItem(1)->p_matchingUser()->nickname, "Pia");
}

TEST_F(RoomPartsTest, AnOwnerAloneIsAskedBeforeTeamMatchingStarts)
{
    MatchingSocket* socket = ConnectedSocket();
    ASSERT_NE(socket, nullptr);
    QeNetworkManager& network = QeNetworkManager::Instance();
    // The key and the member list are written straight into the network manager here, so no notice
    // redraws the room; UpdateData() below makes the part read them.
    network.secretRoomKey = "ROOM-1";
    network.p_teamRoomUserList = {Member("Wren", kMe, true)};
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_GameReady, QeE_UI_PART::L_GameReady_TeamRoom);
    QeUIL_GameReadyPart_TeamRoom* room = TeamRoom();
    ASSERT_NE(room, nullptr);
    room->UpdateData();

    room->MatchingStart();
    ASSERT_EQ(presenter->boxes.size(), 1u);
    EXPECT_EQ(presenter->boxes[0].message, "LOBBY_START_READY_TEAM_SP_03");
    EXPECT_FALSE(socket->p_startTeamMatching);
    // The same box is answered twice: cancel must leave the room unqueued, and OK then sends the
    // request that WaitForMethod looks for.
    Answer(0, ApiBoxAnswer::CANCEL);
    EXPECT_FALSE(socket->p_startTeamMatching);
    Answer(0, ApiBoxAnswer::OK);
    ASSERT_TRUE(WaitForMethod("StartMatching"));

    // With a second member, or on an immediate start, there is no question.
    presenter->boxes.clear();
    // The second member is present for a single call and then removed, so the immediate start that
    // follows is again made by an owner alone. That shows the flag on its own is enough to skip
    // the question.
    network.p_teamRoomUserList.push_back(Member("Oskar", 777));
    room->MatchingStart();
    network.p_teamRoomUserList.pop_back();
    room->p_isImmediatelyStart = true;
    room->MatchingStart();
    EXPECT_TRUE(presenter->boxes.empty());

    // Without a room key nothing starts.
    network.secretRoomKey.clear();
    room->p_isImmediatelyStart = false;
    room->MatchingStart();
    EXPECT_TRUE(presenter->boxes.empty());
}

TEST_F(RoomPartsTest, TheLeaveGuardHoldsThePlayerInAnUnqueuedRoom)
{
    MatchingSocket* socket = ConnectedSocket();
    ASSERT_NE(socket, nullptr);
    QeNetworkManager& network = QeNetworkManager::Instance();
    network.secretRoomKey = "ROOM-1";
    // Wren is listed without the host flag, which makes the player an ordinary member. Both the
    // ownership check and the text of the leave question depend on that.
    network.p_teamRoomUserList = {Member("Wren", kMe), Member("Oskar", 777, true)};
    QeUIManager& ui = QeUIManager::Instance();
    ui.ChangeScene(QeE_UI_SCENE::L_GameReady, QeE_UI_PART::L_GameReady_TeamRoom);
    QeUIL_GameReadyPart_TeamRoom* room = TeamRoom();
    ASSERT_NE(room, nullptr);
    room->UpdateData();
    EXPECT_FALSE(room->p_isOwner);

    // Two different targets, because the guard treats them differently: the shop gets a plain
    // notice, while the way back to the lobby gets a question whose OK leaves the room. Neither
    // call may change the scene.
    ui.ChangeScene(QeE_UI_SCENE::L_Shop);
    ui.ChangeScene(QeE_UI_SCENE::L_Lobby);
    EXPECT_EQ(ui.p_curUIScene(), QeE_UI_SCENE::L_GameReady);
    ASSERT_EQ(presenter->boxes.size(), 2u);
    EXPECT_EQ(presenter->boxes[0].message, "LOBBY_START_READY_TEAM_SP_02");
    EXPECT_EQ(presenter->boxes[0].kind, ApiBoxKind::OK);
    EXPECT_EQ(presenter->boxes[1].message, "LOBBY_START_READY_TEAM_SP_01");
    // Starts a wait so that leaving has something to cancel. The count is taken after this call
    // and compared with one more, which makes the check independent of earlier cancels.
    indicator->StartWaiting(PlayMode::TEAM);
    const int32_t cancels = indicator->p_cancelCount();
    Answer(1, ApiBoxAnswer::OK);
    EXPECT_TRUE(room->p_isExit);
    EXPECT_EQ(indicator->p_cancelCount(), cancels + 1);

    // The back key asks a member to leave with the member's text.
    presenter->boxes.clear();
    EXPECT_TRUE(room->_OnBack());
    ASSERT_EQ(presenter->boxes.size(), 1u);
    EXPECT_EQ(presenter->boxes[0].message, "HV_FM_021");

    // Once the room is queued the screen may be left.
    socket->p_startTeamMatching = true;
    ui.ChangeScene(QeE_UI_SCENE::L_Lobby);
    EXPECT_EQ(ui.p_curUIScene(), QeE_UI_SCENE::L_Lobby);
}

TEST_F(RoomPartsTest, OnlyTheOwnerRemovesAMemberAndTheSlotEmptiesOnTheReply)
{
    MatchingSocket* socket = ConnectedSocket();
    ASSERT_NE(socket, nullptr);
    QeNetworkManager& network = QeNetworkManager::Instance();
    network.secretRoomKey = "ROOM-1";
    // Oskar is the only other member and is in placement, so slot 0 is filled with a league-0
    // player and slot 1 stays empty. The taps further down need one slot of each kind.
    network.p_teamRoomUserList = {Member("Wren", kMe, true), Member("Oskar", 777, false, 1200, true)};
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_GameReady, QeE_UI_PART::L_GameReady_TeamRoom);
    QeUIL_GameReadyPart_TeamRoom* room = TeamRoom();
    room->UpdateData();
    QeUIL_GameReady_TeamRoom_Player_Item* slot = room->p_playerItem(0);
    ASSERT_TRUE(slot->p_matchingUser().has_value());
    // In placement: the league-0 icon and no tier mark.
    auto* rank =
        QeObjectFinder::FindComponent<engine::ui::UISprite>(slot->Owner(), "Sprite_Icon_Rank", false);
    auto* tier =
        QeObjectFinder::FindComponent<engine::ui::UISprite>(slot->Owner(), "Sprite_Icon_RankNumber", false);
    ASSERT_NE(rank, nullptr);
    ASSERT_NE(tier, nullptr);
    EXPECT_EQ(rank->SpriteName(), M::LeagueExtension::GetIconName(M::League::NONE));
    EXPECT_FALSE(tier->Owner()->ActiveSelf());
    EXPECT_TRUE(tier->SpriteName().empty());

    // Ownership is switched off by hand to try both kinds of slot: a filled one must not offer
    // removal and an empty one must not offer an invitation.
    room->p_isOwner = false;
    slot->OnClick_Btn();
    room->p_playerItem(1)->OnClick_Btn();
    EXPECT_TRUE(presenter->boxes.empty());

    room->p_isOwner = true;
    slot->OnClick_Btn();
    ASSERT_EQ(presenter->boxes.size(), 1u);
    EXPECT_EQ(presenter->boxes[0].message, "Oskar(을)를 강퇴하시겠습니까?");
    Answer(0, ApiBoxAnswer::OK);
    ASSERT_TRUE(WaitForMethod("userBan"));
    // The slot empties through the server's reply to userBan and not through the tap itself, so
    // the member list has to shrink from two to one before the slot is checked.
    ASSERT_TRUE(PumpUntil([&] { return network.p_teamRoomUserList.size() == 1; }));
    EXPECT_FALSE(slot->p_matchingUser().has_value());

    // The owner's tap on the emptied slot opens the friend invitation.
    ASSERT_FALSE(QeUIPopupManager::Instance().GetActivePopup<QeUIL_InviteFriend_Popup>());
    slot->OnClick_Btn();
    EXPECT_TRUE(QeUIPopupManager::Instance().GetActivePopup<QeUIL_InviteFriend_Popup>());
}

// ---- The room chats ----

TEST_F(RoomPartsTest, TheRoomChatShowsTheSocketsLinesAndSendsFilteredText)
{
    MatchingSocket* socket = ConnectedSocket();
    ASSERT_NE(socket, nullptr);
    QeNetworkManager::Instance().secretRoomKey = "ROOM-1";
    QeNetworkManager::Instance().p_teamRoomUserList = {Member("Wren", kMe, true)};
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_GameReady, QeE_UI_PART::L_GameReady_TeamRoom);
    QeUIL_Chat_Matching* chat = TeamRoom()->p_chat();
    ASSERT_NE(chat, nullptr);

    // A chat line from the server is shown as nickname, space, colon, space, message: here "Oskar
    // : hi". The waiting room's own chat uses the same form.
    Notify({{"method", "Chat"}, {"param", {{"userNick", "Oskar"}, {"message", "hi"}}}});
    ASSERT_TRUE(PumpUntil([&] { return !chat->p_shownLines().empty(); }));
    EXPECT_EQ(chat->p_shownLines(), (std::vector<std::string>{"Oskar : hi"}));

    // Clearing the panel leaves the socket's store.
    chat->Clear();
    EXPECT_TRUE(chat->p_shownLines().empty());
    EXPECT_EQ(socket->p_chatQueue().size(), 1u);

    chat->SendChatMessage("");
    chat->SendChatMessage("ready?");
    // The message text serves as the search key here. It is matched with its quotes, so it must
    // have gone out as one complete string.
    ASSERT_TRUE(WaitForMethod("ready?"));
    EXPECT_EQ(socket->p_chatQueue().size(), 1u) << "the own line comes back from the server";

    // A line typed into the field and submitted goes out whole, and the field is emptied.
    engine::SceneObject* field = QeObjectFinder::FindChild(TeamRoom()->Owner(), "Input_Chat");
    ASSERT_NE(field, nullptr);
    auto* input = field->GetComponent<engine::ui::UIInput>();
    ASSERT_NE(input, nullptr);
    // The field is selected first, as it would be when a player taps it, and the text is then
    // typed and submitted through the input component instead of calling SendChatMessage.
    input->SetSelected(true);
    input->Insert("on my way");
    input->Submit();
    ASSERT_TRUE(WaitForMethod("on my way"));
    EXPECT_EQ(input->Value(), "");
}

TEST_F(RoomPartsTest, TheWaitingRoomChatKeeps100LinesAndPreviewsWhileClosed)
{
    // A small waiting-room panel: the log with its list and buttons, the input with its touch area.
    const json input = {{"name", "Label_Input"},
                        {"components",
                         {{{"type", "UILabel"}, {"text", ""}, {"width", 300}, {"height", 30}},
                          {{"type", "UIBoxCollider"}, {"size", {300, 30}}},
                          {{"type", "UIInput"}}}}};
    // The object names are part of the contract: the chat component finds its log, grid, buttons
    // and input by them. Renaming a child here would leave it without that piece.
    const json log = {
        {"name", "ChatLog"},
        {"children",
         {{{"name", "ScrollView"},
           {"components",
            {{{"type", "UIPanel"}}, {{"type", "QeUIScrollView"}, {"itemPrefab", "UIL_Chat_Item"}}}},
           {"children", {{{"name", "Grid"}, {"components", {{{"type", "UIGrid"}}}}}}}},
          {{"name", "Button_Close"}, {"components", {{{"type", "UIBoxCollider"}}}}}}}};
    const json root = {
        {"name", "UIL_Chat_Test"},
        {"components", {{{"type", "QeUIL_Chat"}}}},
        {"children", {log, input, {{"name", "Button_Chat"}, {"components", {{{"type", "UIBoxCollider"}}}}}}}};
    engine::SceneObject* panel = engine::ObjectTemplateFromJson("UIL_Chat_Test", root)->Instantiate(nullptr);
    ASSERT_NE(panel, nullptr);
    QeUIL_Chat* chat = panel->GetComponent<QeUIL_Chat>();
    ASSERT_NE(chat, nullptr);
    // The panel stands alone without a screen around it, so the test has to call Init() itself. In
    // the waiting room the screen does this, as the next test checks.
    chat->Init();
    EXPECT_FALSE(chat->p_isLogOpen());
    EXPECT_FALSE(chat->p_isInputTouchable());
    EXPECT_EQ(chat->p_inputLabelText(), "대화를 할 수 있습니다.");

    for (int i = 1; i <= 101; ++i)
        chat->UpdateChat("n" + std::to_string(i), "line " + std::to_string(i));
    EXPECT_EQ(chat->p_inputLabelText(), "n101 : line 101") << "the closed log previews the newest line";
    EXPECT_EQ(chat->p_chatQueue().size(), QeUIL_Chat::_CHAT_QUEUE_MAX_COUNT);
    EXPECT_EQ(chat->p_chatQueue().front(), "n2 : line 2");

    chat->OnClick_Btn_Chat();
    EXPECT_TRUE(chat->p_isLogOpen());
    EXPECT_TRUE(chat->p_isInputTouchable());
    EXPECT_EQ(chat->p_inputLabelText(), "");
    ASSERT_EQ(chat->p_shownLines().size(), 100u);
    EXPECT_EQ(chat->p_shownLines().front(), "n2 : line 2");
    EXPECT_EQ(chat->p_shownLines().back(), "n101 : line 101");

    // A restricted player gets the hint line; nothing is sent.
    chat->p_isBlockChat(true);
    // The hint takes the place of the player's text and goes through the same queue as any other
    // line. It therefore also becomes the preview once the log is closed.
    chat->SendChatMessage("hello");
    EXPECT_EQ(chat->p_chatQueue().back(), "밝고 아름다운 채팅창을 만들어 보아요.");
    EXPECT_EQ(chat->p_shownLines().back(), "밝고 아름다운 채팅창을 만들어 보아요.");

    chat->OnClick_Btn_Close();
    EXPECT_FALSE(chat->p_isInputTouchable());
    EXPECT_EQ(chat->p_inputLabelText(), "밝고 아름다운 채팅창을 만들어 보아요.");
    // With the log closed and no line left to preview, the input label goes back to its prompt.
    chat->Clear();
    EXPECT_TRUE(chat->p_chatQueue().empty());
    EXPECT_EQ(chat->p_inputLabelText(), "대화를 할 수 있습니다.");
}

TEST_F(RoomPartsTest, TheWaitingRoomHandsEachLineToItsPanel)
{
    auto* room = QeUIManager::Instance().GetSceneUI<QeUIL_GameWaiting>(QeE_UI_SCENE::L_GameWaiting);
    ASSERT_NE(room, nullptr);
    // The panel sits inside the shipped screen, so this test also depends on the child being
    // called UIL_Chat there.
    engine::SceneObject* holder = QeObjectFinder::FindChild(room->Owner(), "UIL_Chat");
    ASSERT_NE(holder, nullptr);
    QeUIL_Chat* chat = holder->GetComponent<QeUIL_Chat>();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->p_inputLabelText(), "대화를 할 수 있습니다.") << "initialised with the screen";
    room->UpdateChat("Oskar", "hi");
    room->UpdateChat("Wren", "hello");
    // The queue keeps the order of arrival, and the closed panel previews just the last line.
    EXPECT_EQ(chat->p_chatQueue(), (std::deque<std::string>{"Oskar : hi", "Wren : hello"}));
    EXPECT_EQ(chat->p_inputLabelText(), "Wren : hello");
}

// ---- The lobby team chat ----

TEST_F(RoomPartsTest, TheLobbyTeamChatShowsTheOtherMembersInOrder)
{
    // Built by a lambda that is called on the spot. The children carry the names the slot
    // component looks up, and the parts a slot can hide are objects of their own.
    const json slot = [](const std::string& name)
    {
        return json{{"name", name},
                    {"components", {{{"type", "QeUIL_LobbyTeamChat_User_Item"}}}},
                    {"children",
                     {{{"name", "Sprite_League"},
                       {"components", {{{"type", "UISprite"}}}},
                       {"children", {{{"name", "Sprite_Tier"}, {"components", {{{"type", "UISprite"}}}}}}}},
                      {{"name", "Texture_Character"}, {"components", {{{"type", "UITexture"}}}}},
                      {{"name", "Table"},
                       {"components", {{{"type", "UITable"}}}},
                       {"children",
                        {{{"name", "Sprite_TournamentTitle"}, {"components", {{{"type", "UISprite"}}}}},
                         {{"name", "Label_NicName"}, {"components", {{{"type", "UILabel"}}}}}}}},
                      {{"name", "Sprite_Empty"}}}}};
    }("User_01");
    // Copying a json value copies the whole tree, so renaming the second slot leaves the first as
    // User_01.
    json second = slot;
    second["name"] = "User_02";
    const json root = {
        {"name", "TeamChat_Test"},
        {"components", {{{"type", "QeUIL_LobbyTeamChat"}}}},
        {"children", {{{"name", "Label_Title"}, {"components", {{{"type", "UILabel"}}}}}, slot, second}}};
    engine::SceneObject* panel = engine::ObjectTemplateFromJson("TeamChat_Test", root)->Instantiate(nullptr);
    ASSERT_NE(panel, nullptr);
    QeUIL_LobbyTeamChat* teamChat = panel->GetComponent<QeUIL_LobbyTeamChat>();
    teamChat->Init();
    // The number of slots comes from the panel's children. The cases below rely on there being
    // exactly two.
    ASSERT_EQ(teamChat->p_userItems().size(), 2u);

    struct Case
    {
        std::vector<M::MatchingUser> members;
        std::vector<std::string> shown;
    };
    // The player is skipped wherever the own entry stands and the others move up. In the first row
    // Wren is in the middle and Pia still lands in the second slot; in the second row one slot
    // stays empty; in the third there are three others for two slots, so C is not shown.
    const std::vector<Case> cases{
        {{Member("Oskar", 777), Member("Wren", kMe), Member("Pia", 778)}, {"Oskar", "Pia"}},
        {{Member("Wren", kMe), Member("Oskar", 777)}, {"Oskar", ""}},
        {{Member("A", 1), Member("B", 2), Member("C", 3), Member("Wren", kMe)}, {"A", "B"}},
    };
    for (const Case& c : cases)
    {
        QeNetworkManager::Instance().p_teamRoomUserList = c.members;
        // The same panel is used for all cases, so the second one also proves that a slot filled
        // before, here with Pia, is emptied again.
        teamChat->UpdateData();
        for (size_t i = 0; i < 2; ++i)
        {
            SCOPED_TRACE(i);
            const auto* item = teamChat->p_userItems()[i].Get();
            const auto& user = item->p_matchingUser();
            // An empty slot has no user, which is mapped to an empty string so that one comparison
            // covers both filled and empty slots.
            EXPECT_EQ(user ? user->nickname : std::string(), c.shown[i]);
            const engine::SceneObject* empty = QeObjectFinder::FindChild(item->Owner(), "Sprite_Empty");
            EXPECT_EQ(empty->ActiveSelf(), c.shown[i].empty());
            // These members carry neither a character nor a tournament title, so both objects must
            // be hidden in filled slots as well as in empty ones.
            EXPECT_FALSE(QeObjectFinder::FindChild(item->Owner(), "Texture_Character")->ActiveSelf());
            EXPECT_FALSE(QeObjectFinder::FindChild(item->Owner(), "Sprite_TournamentTitle")->ActiveSelf());
        }
    }
    // The expected title is the text key itself, so this checks which key the panel chooses and
    // not its wording.
    EXPECT_EQ(QeObjectFinder::FindComponent<engine::ui::UILabel>(panel, "Label_Title", false)->Text(),
              "LOBBY_CHAT_TEAM_TITLE_01");
}

} // namespace
