// The game-ready screen on its shipped layout in the lobby scene: the start buttons of each mode,
// the mode gate, the starts and room codes against the test server's entry routes, the multi-play
// part's groups and the team room's leave guard. The game clock is virtual; while a test waits
// for the server, frames run without moving it.
#include "engine/anim/AnimComponents.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "lobby/live/QeBroadcastManager.h"
#include "lobby/matchmaking/GameReadyComponents.h"
#include "lobby/matchmaking/MatchingSocket.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/matchmaking/QeUIL_GameReady.h"
#include "lobby/matchmaking/QeUIL_GameReadyPart_MultiPlay.h"
#include "lobby/matchmaking/QeUIL_GameReadyPart_TeamRoom.h"
#include "lobby/matchmaking/QeUIL_TrainingRoom.h"
#include "lobby/matchmaking/RoomPartComponents.h"
#include "lobby/room/QeUIL_GameWaiting.h"
#include "match/session/LobbyRoomFixture.h"
#include "model/TextRows.h"
#include "model/records/Character.h"
#include "model/records/MatchingRecords.h"
#include "model/records/UpgradeLeagueInfo.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ReadyRoomApi.h"
#include "services/QeGameManager.h"
#include "support/BoxRecorder.h"
#include "ui/widgets/QeUIButton.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace
{

using nlohmann::json;
namespace M = Varnholt::Model;

// The signed-in player's number. It is part of the gate's paths (/gameplay/check/501/20), and it
// decides whether the player counts as a member of a team room.
constexpr int64_t kMe = 501;

// Reads a layout from the source tree's content folder. A file that cannot be opened leaves an
// empty stream, and json::parse throws on that, so a missing layout fails the test at once.
json ContentTemplate(const std::string& name)
{
    std::ifstream in(std::string(VH_SOURCE_DIR) + "/content/lobby/UI/" + name + ".prefab");
    return json::parse(in);
}

class GameReadyTest : public LobbyServerFixture
{
protected:
    // The component types and layouts are registered, the player signed in and the gate's answers
    // set before the scene change brings the screen up. FOX1 is the default league because it
    // leaves rank unlocked and has a single tier; tests that need another league set it
    // themselves.
    void SetUp() override
    {
        EnterLobby(presenter);
        engine::RegisterAnimComponents();
        RegisterGameReadyComponents();
        RegisterRoomPartComponents();
        // The lobby's bundle is registered already; the layouts and the screen's part templates
        // come in a bundle of their own.
        auto layouts = std::make_shared<engine::MemoryAssetSource>("gameReadyLayouts");
        for (const char* name :
             {"UIL_GameReady", "UIL_TrainingRoom", "UIL_GameReady_SinglePlay", "UIL_GameReady_TeamRoom"})
            layouts->AddAsset(
                std::string(name) + ".prefab",
                engine::ObjectTemplateFromJson(std::string(name) + ".prefab", ContentTemplate(name)));
        Resources().AddBundle(layouts);
        SignIn("Wren", kMe, 1200);
        SetLeague(M::League::FOX1);
        AnswerGate(true);
        QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_GameReady, QeE_UI_PART::L_GameReady_MultiPlay);
        ready = QeUIManager::Instance().p_gameReadyUI<QeUIL_GameReady>();
        ASSERT_NE(ready, nullptr) << logs->Text();
        ASSERT_NE(ready->p_partMultiPlay(), nullptr);
        ASSERT_NE(ready->p_partTeamRoom(), nullptr);
    }
    void TearDown() override
    {
        // This flag is static and the start-button cases switch it on, so it is put back before
        // the next test.
        QeBroadcastManager::IsReadyRoomProgress = false;
        LeaveLobby();
    }
    // These managers are singletons that would otherwise carry the play mode, the invitation, the
    // room key and the open scene from one test into the next within the same process.
    void ResetManagers() override
    {
        QeGameManager::ResetInstanceForTests();
        QeUIManager::ResetInstanceForTests();
        QeNetworkManager::ResetInstanceForTests();
        QePlayerInfo::ResetInstanceForTests();
        QeBroadcastManager::ResetInstanceForTests();
    }

    static void SetLeague(M::League league) { QePlayerInfo::Instance().p_user()->league = league; }
    // Replaces the whole entering character, so nothing of an earlier choice remains. A call
    // without a status brings a dead character back to NORMAL.
    static void SelectCharacter(M::CharacterGrade grade,
                                M::CharacterStatus status = M::CharacterStatus::NORMAL)
    {
        M::Character character;
        character.characterGrade = grade;
        character.characterStatus = status;
        QePlayerInfo::Instance().p_enterCharacter = character;
    }
    // Starts the server's answers afresh: the entry routes, and the gate's two questions answered
    // as given (the first answer registered for a path keeps answering it).
    void AnswerGate(bool enterable, bool maintenance = false)
    {
        // The reset has to come first: the mode gate test calls this with false and later with
        // true, and without it the old refusal would go on answering.
        server->Reset();
        server->Control("POST", "game/matching", json::object());
        server->Control("POST", "game/room", json::object());
        auto answer = [](const std::string& path, const json& rst)
        {
            // Paths are passed in without the /api prefix, which is added here; the request log
            // shows them with it, so Received and WaitFor need the full form.
            server->Control("POST", "game/envelope",
                            {{"method", "GET"}, {"path", "/api" + path}, {"cod", 200}, {"rst", rst}});
        };
        answer("/serverCheck", {{"serverCheck", maintenance}, {"beforeServerCheck", false}});
        // For user 501 and mode 20 this registers /gameplay/check/501/20. Mode 10 gets an answer
        // too, although the gate test expects that it is not asked for.
        for (int mode : {10, 12, 20, 30, 40, 41})
            answer("/gameplay/check/" + std::to_string(kMe) + "/" + std::to_string(mode),
                   {{"isPossible", enterable}});
    }

    // The request targets the server received, in order.
    std::vector<std::string> Urls()
    {
        std::vector<std::string> urls;
        // The log is kept in a named variable because the loop below runs over a part of it; a
        // part of a temporary would be gone before the first pass.
        const json log = server->Control("GET", "requests");
        for (const json& request : log["requests"])
            urls.push_back(request["url"].get<std::string>());
        return urls;
    }
    // Compares the complete target as text, without decoding it, so an escaped slash has to be
    // written as %2F in the expectation.
    bool Received(const std::string& url)
    {
        const std::vector<std::string> urls = Urls();
        return std::find(urls.begin(), urls.end(), url) != urls.end();
    }
    bool WaitFor(const std::string& url)
    {
        // Asks the server for its log again on each check. The result has to be tested by the
        // caller, since a wait that runs out only returns false.
        return PumpUntil([&] { return Received(url); });
    }
    // Runs frames for a moment of real time, so that an answer that would come has come.
    void Settle()
    {
        // Used to show that something does not happen, which cannot be waited for directly. The
        // limit is 150 ms on the real clock, while Step(0.0) leaves the game clock where it is.
        // The result is dropped because the condition comes true by itself.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
        (void)vhtest::PumpUntil([&] { return std::chrono::steady_clock::now() > until; },
                                [this] { Step(0.0); });
    }
    // Lets the groups' arrow tweens run to their ends.
    void RunTweens()
    {
        // Twenty frames of 0.05 move the game clock on by one second.
        for (int frame = 0; frame < 20; ++frame)
            Step(0.05);
    }

    // Finds any object beneath the screen by name, not only a grid. The result is not checked
    // here, and most callers use it directly, so the name has to exist in the layout.
    engine::SceneObject* Grid(const char* name) const { return ready->Owner()->FindDescendant(name); }
    // The labels of the grid's shown buttons, in order.
    std::vector<std::string> ShownButtons(const char* grid) const
    {
        // Looks at Btn_Main_01 to Btn_Main_03 and skips those that are absent or hidden. Only the
        // button's own flag is read, not its grid's: a hidden grid can still report buttons, which
        // is why the tests check the grid separately.
        std::vector<std::string> labels;
        engine::SceneObject* root = Grid(grid);
        for (int index = 1; index <= 3; ++index)
        {
            engine::SceneObject* button = root->FindDescendant("Btn_Main_0" + std::to_string(index));
            if (button != nullptr && button->ActiveSelf())
                labels.push_back(
                    button->FindDescendant("Label")->GetComponent<engine::ui::UILabel>()->Text());
        }
        return labels;
    }
    // The index starts at 1, as in the button names. A failed ASSERT ends only this helper and the
    // test body runs on, so the checks after a tap still have to make sense by themselves.
    void Tap(const char* grid, int index) const
    {
        engine::SceneObject* button = Grid(grid)->FindDescendant("Btn_Main_0" + std::to_string(index));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->ActiveSelf());
        button->GetComponent<QeUIButton>()->OnClick();
    }
    void ShowTeamRoom(bool owner) const
    {
        // Switches the part on in place, without a scene change, so only the visibility and the
        // ownership that UpdateButton looks at are changed.
        ready->p_partTeamRoom()->Owner()->SetActive(true);
        ready->p_partTeamRoom()->p_isOwner = owner;
    }
    std::string LastBoxMessage() const
    {
        // With no box recorded this gives an empty string, so a comparison fails cleanly where
        // back() on an empty vector would be undefined.
        return presenter->boxes.empty() ? std::string() : presenter->boxes.back().message;
    }

    // Members are built before SetUp and destroyed after TearDown, so the fake services, the texts
    // and the box recorder cover the whole life of the scene.
    engine::ScopedFakeServices services;
    // A key without a row here shows up as the key itself. That is why the tests expect labels
    // such as HV_FM_001, while the start label for the beginner tier is composed from two rows
    // into Start Beginner.
    ScopedTextRows texts{
        {"{0} 시작", "Start {0}"},
        {"입문", "Beginner"},
        {"초보", "Novice"},
        {"숙련", "Skilled"},
        {"{0}성을 넘는 캐릭터는\\n모두 {0}성으로 바뀌어 출전해요!", "Above {0} stars plays as {0}"}};
    // Handed to the lobby in SetUp and shared with it. It records each box with its message,
    // title, kind and handler; a test closes a box by calling the handler with an answer.
    std::shared_ptr<vhtest::LoadingBoxRecorder> presenter = std::make_shared<vhtest::LoadingBoxRecorder>();
    // Not owned. It is fetched once in SetUp and still used after the tests have gone to the lobby
    // and come back.
    QeUIL_GameReady* ready = nullptr;
};

// ---- Start buttons ----

TEST_F(GameReadyTest, TheStartButtonsFollowTheModeAndTheSituation)
{
    struct Case
    {
        const char* name;
        PlayMode mode;
        bool invited;
        bool together;
        bool readyRoom;
        std::optional<bool> teamRoomOwner; // the team room shown, with the player owning it or not
        std::vector<std::string> buttons;
    };
    // The invitation replaces the usual buttons: team together offers two buttons, the same mode
    // with an invitation only HV_FM_015, and once the player stands in the team room as a member
    // none at all. Only the room's owner gets a start button there.
    const std::vector<Case> cases = {
        {"private",
         PlayMode::HIDDEN,
         false,
         false,
         false,
         {},
         {"입장하기", "HV_FM_001", "LOBBY_START_READY_PRIVATE_01"}},
        {"team private", PlayMode::TEAM_PRIVATE, false, false, false, {}, {"입장하기", "HV_FM_001"}},
        {"private, invited", PlayMode::HIDDEN, true, false, false, {}, {"HV_FM_015"}},
        {"team private, ready room", PlayMode::TEAM_PRIVATE, true, false, true, {}, {"입장하기"}},
        {"AI", PlayMode::AI, false, false, false, {}, {"HV_FM_001"}},
        {"rank", PlayMode::RANK, false, false, false, {}, {"LOBBY_START_READY_03"}},
        {"team normal", PlayMode::TEAM, false, false, false, {}, {"HV_FM_031"}},
        {"team together", PlayMode::TEAM, false, true, false, {}, {"HV_FM_001", "HV_FM_026"}},
        {"team together, invited", PlayMode::TEAM, true, true, false, {}, {"HV_FM_015"}},
        {"team together, invited, in the room", PlayMode::TEAM, true, true, false, false, {}},
        {"team room, owner", PlayMode::TEAM, false, true, false, true, {"HV_FM_031"}},
        {"team room, member", PlayMode::TEAM, false, true, false, false, {}},
        {"tutorial", PlayMode::TUTORIAL, false, false, false, {}, {"출전하기"}},
    };
    // The cases share one screen, so each pass sets every input again, also those that are false.
    // Otherwise a flag from the case before would change the buttons of the next.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QePlayerInfo::Instance().p_PlayMode = c.mode;
        QePlayerInfo::Instance().p_Invited = c.invited;
        QeBroadcastManager::IsReadyRoomProgress = c.readyRoom;
        ready->p_selectedTeamTogetherMode = c.together;
        // Hidden first, because the case before may have shown the team room. Its owner flag may
        // stay as it was, as the cases without a room expect the same buttons either way.
        ready->p_partTeamRoom()->Owner()->SetActive(false);
        if (c.teamRoomOwner)
            ShowTeamRoom(*c.teamRoomOwner);
        ready->UpdateButton();
        EXPECT_TRUE(Grid("Grid_Btn_Normal")->ActiveSelf());
        EXPECT_FALSE(Grid("Grid_Btn_Limited")->ActiveSelf());
        EXPECT_EQ(ShownButtons("Grid_Btn_Normal"), c.buttons);
    }

    // A mode the screen does not offer shows no grid at all.
    QePlayerInfo::Instance().p_PlayMode = PlayMode::TOURNURMENT;
    // Both grids are checked and not the buttons, since buttons from the last case may still be
    // switched on beneath a hidden grid.
    ready->UpdateButton();
    EXPECT_FALSE(Grid("Grid_Btn_Normal")->ActiveSelf());
    EXPECT_FALSE(Grid("Grid_Btn_Limited")->ActiveSelf());
}

TEST_F(GameReadyTest, NormalButtonsOfferTheLeaguesTiersHigherFirst)
{
    struct Case
    {
        M::League league;
        std::vector<std::string> labels;
        std::vector<std::string> limits;
    };
    // League 8 lies in two tiers, and the button order is the reverse of the tooltip's: Novice
    // with three stars comes first, Beginner with two second.
    for (const Case& c :
         {Case{M::League::MOUSE1, {"Start Beginner"}, {"★★ LIMITED"}},
          Case{static_cast<M::League>(8), {"Start Novice", "Start Beginner"}, {"★★★ LIMITED", "★★ LIMITED"}},
          Case{M::League::FOX1, {"Start Skilled"}, {"UNLIMITED"}}})
    {
        SCOPED_TRACE(static_cast<int>(c.league));
        SetLeague(c.league);
        QePlayerInfo::Instance().p_PlayMode = PlayMode::NORMAL;
        ready->UpdateButton();
        // The normal mode uses the grid with the limit labels in place of the plain one.
        EXPECT_FALSE(Grid("Grid_Btn_Normal")->ActiveSelf());
        EXPECT_EQ(ShownButtons("Grid_Btn_Limited"), c.labels);
        // Entry 0 of the list belongs to Btn_Main_01, so this relies on the shown buttons starting
        // at 1 without a gap.
        for (size_t index = 0; index < c.limits.size(); ++index)
            EXPECT_EQ(Grid("Grid_Btn_Limited")
                          ->FindDescendant("Btn_Main_0" + std::to_string(index + 1))
                          ->FindDescendant("Label_Limited")
                          ->GetComponent<engine::ui::UILabel>()
                          ->Text(),
                      c.limits[index]);
    }

    // Button 1 of a two-tier league enters the higher tier.
    SetLeague(static_cast<M::League>(8));
    // The loop ended on FOX1 with its single button, so the buttons have to be built again for
    // league 8 before button 1 can mean the higher tier.
    ready->UpdateButton();
    Tap("Grid_Btn_Limited", 1);
    ASSERT_TRUE(WaitFor("/api/ingame/matching/normal")) << logs->Text();
    // The chosen tier is kept in two places, the player info and the screen, and both have to
    // agree. Normal3 is the tier with the three-star cap.
    EXPECT_EQ(QePlayerInfo::Instance().p_SelectedNormalMatching, M::NormalMatchingMode::Normal3);
    EXPECT_EQ(ready->p_selectedNormalMatchingMode(), M::NormalMatchingMode::Normal3);
}

TEST_F(GameReadyTest, AGradeAboveTheTiersCapIsToldFirstAndStillEnters)
{
    SetLeague(M::League::MOUSE1);
    // MOUSE1 offers only the tier capped at two stars, so a three-star character is one above it
    // and the notice fills both places with 2.
    SelectCharacter(M::CharacterGrade::THREE_STAR);
    QePlayerInfo::Instance().p_PlayMode = PlayMode::NORMAL;
    ready->UpdateButton();
    Tap("Grid_Btn_Limited", 1);
    ASSERT_EQ(presenter->boxes.size(), 1u);
    EXPECT_EQ(presenter->boxes[0].message, "Above 2 stars plays as 2");
    EXPECT_EQ(presenter->boxes[0].title, "출전 등급제한 안내");
    EXPECT_EQ(presenter->boxes[0].kind, ApiBoxKind::ERROR_OK);
    // Without this pause the next check would pass merely because a request had not yet arrived.
    Settle();
    EXPECT_FALSE(Received("/api/ingame/matching/normal")) << "nothing goes out before the box closes";

    // The notice only informs: its single answer carries on with the start that the tap began.
    presenter->boxes[0].handler(ApiBoxAnswer::ERROR_OK);
    EXPECT_TRUE(WaitFor("/api/ingame/matching/normal"));
}

TEST_F(GameReadyTest, StartsAreRefusedForADeadCharacterOrAnEmptyNickname)
{
    QePlayerInfo::Instance().p_PlayMode = PlayMode::RANK;
    ready->UpdateButton();

    // The character's state is checked when the button is tapped, so the refusal needs no new call
    // to UpdateButton.
    SelectCharacter(M::CharacterGrade::TWO_STAR, M::CharacterStatus::DEAD);
    Tap("Grid_Btn_Normal", 1);
    EXPECT_EQ(LastBoxMessage(), "사망 상태인 캐릭터는\\n출전할 수 없습니다.");

    // A living character is chosen again so that only the empty nickname is left as a reason to
    // refuse.
    SelectCharacter(M::CharacterGrade::TWO_STAR);
    QePlayerInfo::Instance().p_user()->nickname.clear();
    // The button drops a second tap this close to the first; the handler is called directly.
    ready->OnClick_Btn_StartMatching({});
    ASSERT_EQ(presenter->boxes.size(), 2u);
    EXPECT_EQ(presenter->boxes[1].title, "알림");
    // Closing the second box must not let the start through, unlike the grade notice, whose answer
    // continues it.
    presenter->boxes[1].handler(ApiBoxAnswer::OK);
    Settle();
    EXPECT_FALSE(Received("/api/ingame/matching/rank"));
}

TEST_F(GameReadyTest, TeamNormalCreatesAPrepareRoomThatStartsAtOnceWithoutANotice)
{
    // Five stars lie above each cap, so any tier but the unlimited one would have raised the grade
    // notice. That no box appears fits the Normal5 checked below.
    SelectCharacter(M::CharacterGrade::FIVE_STAR);
    QePlayerInfo::Instance().p_PlayMode = PlayMode::TEAM;
    ready->p_selectedTeamTogetherMode = false;
    ready->UpdateButton();
    Tap("Grid_Btn_Normal", 1);

    ASSERT_TRUE(WaitFor("/api/ingame/matching/team")) << logs->Text();
    EXPECT_TRUE(presenter->boxes.empty());
    // The flag tells this room apart from one where players gather first: matching begins without
    // the owner pressing start again.
    EXPECT_TRUE(ready->p_partTeamRoom()->p_isImmediatelyStart);
    EXPECT_EQ(ready->p_selectedNormalMatchingMode(), M::NormalMatchingMode::Normal5);
    EXPECT_FALSE(ready->Owner()->FindDescendant("Tab")->ActiveSelf());
}

// ---- Room codes ----

TEST_F(GameReadyTest, ATypedRoomCodeKeepsItsDigitsAndRefusesEmptyOrZero)
{
    struct Case
    {
        const char* typed;
        const char* joined;  // the code sent, or null when refused
        const char* refusal; // the refusal's message
    };
    // The code is a string, not a number: 0012 keeps its leading zeros and 12a3 loses only the
    // letter and becomes 123. From abc nothing is left, which is refused with another message than
    // the code 0.
    for (const Case& c : {Case{"0012", "0012", nullptr}, Case{"12a3", "123", nullptr},
                          Case{"0", nullptr, "방을 찾을 수 없습니다."},
                          Case{"abc", nullptr, "최소 1글자 이상의 숫자 코드가 필요합니다."}})
    {
        SCOPED_TRACE(c.typed);
        server->Control("POST", "game/room", json::object());
        presenter->boxes.clear();
        // A leftover key makes the clearing visible; had it been empty from the start, the refused
        // cases would pass even if nothing were cleared.
        QeNetworkManager::Instance().secretRoomKey = "stale";
        // The private mode supplies the 10 in the join path, so typing 0012 asks for
        // /api/ingame/join/10/0012.
        QePlayerInfo::Instance().p_PlayMode = PlayMode::HIDDEN;
        ready->ValidationRoomKey(c.typed);
        if (c.joined != nullptr)
        {
            EXPECT_TRUE(presenter->boxes.empty());
            EXPECT_EQ(QeNetworkManager::Instance().secretRoomKey, c.joined);
            EXPECT_TRUE(WaitFor(std::string("/api/ingame/join/10/") + c.joined)) << logs->Text();
        }
        else
        {
            ASSERT_EQ(presenter->boxes.size(), 1u);
            EXPECT_EQ(presenter->boxes[0].message, c.refusal);
            // The title repeats what remained of the input after the letters were dropped: 0 for
            // the code 0, nothing for abc.
            EXPECT_EQ(presenter->boxes[0].title,
                      std::string("RoomKey : ") + (std::string(c.typed) == "0" ? "0" : ""));
            EXPECT_TRUE(QeNetworkManager::Instance().secretRoomKey.empty());
            EXPECT_TRUE(presenter->boxes[0].handler) << "closing the box asks for the code again";
        }
        // Each case ends on an idle socket, so that a join begun in one does not carry over into
        // the next.
        QeNetworkManager::Instance().CreateSocket("Ingame_Socket_Idle");
    }
}

TEST_F(GameReadyTest, AnInvitedRoomKeyStaysOnePathSegment)
{
    // A private room the invitation named.
    QePlayerInfo::Instance().p_Invited = true;
    QePlayerInfo::Instance().p_PlayMode = PlayMode::HIDDEN;
    // Put into the path unescaped, this key would turn /api/ingame/join/10/../x into
    // /api/ingame/join/x. With the slash written as %2F it remains the last segment.
    QeNetworkManager::Instance().secretRoomKey = "../x";
    ready->UpdateButton();
    ASSERT_EQ(ShownButtons("Grid_Btn_Normal"), std::vector<std::string>{"HV_FM_015"});
    Tap("Grid_Btn_Normal", 1);
    EXPECT_TRUE(WaitFor("/api/ingame/join/10/..%2Fx")) << testing::PrintToString(Urls());

    // A team prepare room: the join carries the tier the screen holds, none here.
    QeNetworkManager::Instance().CreateSocket("Ingame_Socket_Idle");
    // The room key and the invitation set above still hold; only the mode changes, and with it the
    // route from join to matchingInfo.
    QePlayerInfo::Instance().p_PlayMode = PlayMode::TEAM;
    ready->p_selectedTeamTogetherMode = true;
    ready->UpdateButton();
    ASSERT_EQ(ShownButtons("Grid_Btn_Normal"), std::vector<std::string>{"HV_FM_015"});
    // The button drops a second tap this close to the first; the handler is called directly.
    ready->OnClick_Btn_StartMatching({});
    EXPECT_TRUE(WaitFor("/api/ingame/matchingInfo/..%2Fx")) << testing::PrintToString(Urls());
    // An invited player picks no tier on the screen, so the join must not leave one behind.
    EXPECT_EQ(ready->p_selectedNormalMatchingMode(), M::NormalMatchingMode::None);
    EXPECT_EQ(QeUIManager::Instance().p_curUIScene(), QeE_UI_SCENE::L_GameReady);
}

TEST_F(GameReadyTest, LeavingTheScreenForgetsTheInvitation)
{
    // Two values belong to an invitation, the flag and the region, and both have to be dropped
    // when the screen is left.
    QePlayerInfo::Instance().p_Invited = true;
    QePlayerInfo::Instance().p_invitationRegion = "JP";
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Lobby);
    EXPECT_FALSE(QePlayerInfo::Instance().p_Invited);
    EXPECT_FALSE(QePlayerInfo::Instance().p_invitationRegion.has_value());

    // After coming back, the private mode offers its three usual buttons again. With the flag
    // still set there would be only HV_FM_015.
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_GameReady, QeE_UI_PART::L_GameReady_MultiPlay);
    QePlayerInfo::Instance().p_PlayMode = PlayMode::HIDDEN;
    ready->UpdateButton();
    EXPECT_EQ(ShownButtons("Grid_Btn_Normal"),
              (std::vector<std::string>{"입장하기", "HV_FM_001", "LOBBY_START_READY_PRIVATE_01"}));
}

TEST_F(GameReadyTest, TheObserverRoomIsRefusedInTeamPrivateAndSkipsTheStatusCheckInPrivate)
{
    // The refusal comes as a box and is checked first, so the box count at the end shows that the
    // private attempt added none.
    QePlayerInfo::Instance().p_PlayMode = PlayMode::TEAM_PRIVATE;
    ready->OnClick_Btn_CreateObserverRoom();
    ASSERT_EQ(presenter->boxes.size(), 1u);
    EXPECT_EQ(presenter->boxes[0].message, "HV_FM_016");

    // A dead character would stop every other start; the observer room goes out all the same.
    SelectCharacter(M::CharacterGrade::TWO_STAR, M::CharacterStatus::DEAD);
    QePlayerInfo::Instance().p_PlayMode = PlayMode::HIDDEN;
    ready->OnClick_Btn_CreateObserverRoom();
    ASSERT_TRUE(WaitFor("/api/ingame/create/10")) << logs->Text();
    const json granted = server->Control("GET", "game/room")["granted"];
    ASSERT_EQ(granted.size(), 1u);
    // The defaults passed to value are the opposite of what is expected, so a field absent from
    // the body fails the check and does not slip through.
    EXPECT_EQ(granted[0]["body"].value("uob", false), true);
    EXPECT_EQ(granted[0]["body"].value("ht", false), true);
    EXPECT_EQ(presenter->boxes.size(), 1u);
}

// ---- Mode gate ----

TEST_F(GameReadyTest, TheModeGateTakesTheModeOnlyWhenItMayBeEntered)
{
    // Counts the callback runs across the whole test: it stays 0 after the refusals, becomes 1
    // with the private mode, stays 1 under maintenance and ends at 2.
    int taken = 0;
    auto choose = [&](PlayMode mode)
    {
        // The gate's answer arrives later, and a refusal shows only in the callback not running,
        // so each attempt is followed by a pause.
        ready->CheckMode(mode, [&] { ++taken; });
        Settle();
    };

    SelectCharacter(M::CharacterGrade::TWO_STAR, M::CharacterStatus::DEAD);
    choose(PlayMode::RANK);
    EXPECT_EQ(LastBoxMessage(), "회복 단계부터\\n출전이 가능합니다.");
    // A dead character is stopped before any question goes to the server.
    EXPECT_FALSE(Received("/api/serverCheck"));
    SelectCharacter(M::CharacterGrade::TWO_STAR);

    AnswerGate(false);
    // Starting from NONE makes a mode taken by mistake visible.
    QePlayerInfo::Instance().p_PlayMode = PlayMode::NONE;
    choose(PlayMode::RANK);
    EXPECT_EQ(taken, 0);
    EXPECT_EQ(QePlayerInfo::Instance().p_PlayMode, PlayMode::NONE);
    EXPECT_TRUE(logs->Contains("[LobbyNormalPanel.OnClick] is not enterable."));

    // The private mode asks only whether the server runs.
    choose(PlayMode::HIDDEN);
    // The mode is taken although the server has just been told to answer that entering is not
    // possible, because that question is not put for it.
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(QePlayerInfo::Instance().p_PlayMode, PlayMode::HIDDEN);
    EXPECT_FALSE(Received("/api/gameplay/check/501/10")) << "the private mode is not asked about";

    // Entering is allowed here and only the maintenance flag is on, so the refusal can come from
    // nothing else.
    AnswerGate(true, true);
    choose(PlayMode::RANK);
    EXPECT_EQ(taken, 1) << "maintenance stops the choice";

    AnswerGate(true);
    choose(PlayMode::RANK);
    EXPECT_EQ(taken, 2);
    EXPECT_EQ(QePlayerInfo::Instance().p_PlayMode, PlayMode::RANK);
}

// ---- Multi-play part ----

class MultiPlayTest : public GameReadyTest
{
protected:
    QeUIL_GameReadyPart_MultiPlay* Part() const { return ready->p_partMultiPlay(); }
    // The group is looked up before the button because a button name may occur in both groups, as
    // Btn_PrivateMode does. Each step uses the result of the one before unchecked, so all names
    // must exist.
    engine::SceneObject* Mark(const char* group, const char* button) const
    {
        return Part()->Owner()->FindDescendant(group)->FindDescendant(button)->FindDescendant(
            "Sprite_Selected_Bg");
    }
    void Open()
    {
        // Goes through the lobby so that the screen is really opened anew. The league lock and the
        // promotion marks are checked after such an opening, so tests set that data first and then
        // call this.
        QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Lobby);
        QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_GameReady, QeE_UI_PART::L_GameReady_MultiPlay);
    }
    bool WaitForMode(PlayMode mode)
    {
        // A tap does not set the mode at once: it is taken when the gate's answers are in, so the
        // tests have to wait for it.
        return PumpUntil([&] { return QePlayerInfo::Instance().p_PlayMode == mode; });
    }
};

TEST_F(MultiPlayTest, OpeningAGroupChoosesAModeAndFoldsTheOtherGroupIn)
{
    Part()->OnClick_Btn_ClassicGame();
    RunTweens();
    ASSERT_TRUE(Part()->IsClassicOpen());
    // Opening a group picks a mode without a further tap. In the classic group that is rank for
    // this league; a league where rank is locked gets normal.
    ASSERT_TRUE(WaitForMode(PlayMode::RANK)) << logs->Text();
    EXPECT_TRUE(Mark("Btn_ClassicGame", "Btn_RankMode")->ActiveSelf());
    EXPECT_EQ(ShownButtons("Grid_Btn_Normal"), std::vector<std::string>{"LOBBY_START_READY_03"});

    Part()->OnClick_Btn_TeamGame();
    RunTweens();
    EXPECT_FALSE(Part()->IsClassicOpen());
    EXPECT_TRUE(Part()->IsTeamOpen());
    ASSERT_TRUE(WaitForMode(PlayMode::TEAM)) << logs->Text();
    EXPECT_TRUE(Mark("Btn_TeamGame", "Btn_NormalMode")->ActiveSelf());
    // Both team modes run as PlayMode::TEAM, and only this flag tells the normal one from playing
    // together.
    EXPECT_FALSE(ready->p_selectedTeamTogetherMode);
    EXPECT_EQ(ShownButtons("Grid_Btn_Normal"), std::vector<std::string>{"HV_FM_031"});

    // Tapping the open group folds it in and clears the start buttons.
    Part()->OnClick_Btn_TeamGame();
    RunTweens();
    EXPECT_FALSE(Part()->IsTeamOpen());
    EXPECT_FALSE(Grid("Grid_Btn_Normal")->ActiveSelf());
    EXPECT_TRUE(ready->Owner()->FindDescendant("Info")->ActiveSelf());
}

TEST_F(MultiPlayTest, ShowModeOpensTheGroupOnTheAskedMode)
{
    struct Case
    {
        QeUIL_GameReady::MultiPlayMode mode;
        PlayMode playMode;
        const char* group;
        const char* button;
    };
    // The group is named beside the button since the two private cases mark buttons of the same
    // name in different groups.
    for (const Case& c : {Case{QeUIL_GameReady::MultiPlayMode::Team_Together, PlayMode::TEAM, "Btn_TeamGame",
                               "Btn_TogetherMode"},
                          Case{QeUIL_GameReady::MultiPlayMode::Private, PlayMode::HIDDEN, "Btn_ClassicGame",
                               "Btn_PrivateMode"},
                          Case{QeUIL_GameReady::MultiPlayMode::Team_Private, PlayMode::TEAM_PRIVATE,
                               "Btn_TeamGame", "Btn_PrivateMode"}})
    {
        SCOPED_TRACE(c.button);
        // Each case starts on a freshly opened screen; asking for a group that is already open
        // would fold it in, as the end of this test shows.
        Open();
        // Cleared so that the wait below cannot be met by the mode of an earlier case.
        QePlayerInfo::Instance().p_PlayMode = PlayMode::NONE;
        ready->ShowMultyPlayMode(c.mode);
        RunTweens();
        ASSERT_TRUE(WaitForMode(c.playMode)) << logs->Text();
        EXPECT_TRUE(Mark(c.group, c.button)->ActiveSelf());
    }
    // Read after the last case, so the flag is also true with the team private mode chosen.
    EXPECT_TRUE(ready->p_selectedTeamTogetherMode);

    // Asked again for the group that is open, the part folds it in.
    ready->p_partMultiPlay()->ShowMode(QeUIL_GameReady::MultiPlayMode::Team);
    RunTweens();
    EXPECT_FALSE(Part()->IsTeamOpen());
}

TEST_F(MultiPlayTest, AHerbivoreLeagueLocksRankAndLandsOnNormal)
{
    SetLeague(M::League::MOUSE1);
    Open();
    // The pointer is used again after the screen is reopened below, where the same button has to
    // show the unlocked state.
    engine::SceneObject* rank = Part()->Owner()->FindDescendant("Btn_RankMode");
    EXPECT_TRUE(rank->FindDescendant("Sprite_LockIcon")->ActiveSelf());
    // The locked icon is not hidden but dimmed to 0.1; unlocking has to restore the full 1.0 as
    // well as remove the lock.
    EXPECT_FLOAT_EQ(rank->FindDescendant("Sprite_Icon")->GetComponent<engine::ui::UISprite>()->Alpha(), 0.1f);

    Part()->OnClick_Btn_ClassicGame();
    RunTweens();
    ASSERT_TRUE(WaitForMode(PlayMode::NORMAL)) << logs->Text();
    // The classic group's button is called Btn_NomalMode and the team group's Btn_NormalMode.
    // Lookups go by the exact name, so the two spellings cannot be exchanged.
    EXPECT_TRUE(Mark("Btn_ClassicGame", "Btn_NomalMode")->ActiveSelf());

    Part()->OnClick_Btn_ClassicRankMode();
    EXPECT_EQ(LastBoxMessage(), "Lobby_LUI/Common/Rank_Not_Available");
    // Gives a gate answer time to arrive, so that an unchanged mode means the locked button asked
    // for none.
    Settle();
    EXPECT_EQ(QePlayerInfo::Instance().p_PlayMode, PlayMode::NORMAL);

    // A carnivore league unlocks it again.
    SetLeague(M::League::FOX1);
    Open();
    EXPECT_FALSE(rank->FindDescendant("Sprite_LockIcon")->ActiveSelf());
    EXPECT_FLOAT_EQ(rank->FindDescendant("Sprite_Icon")->GetComponent<engine::ui::UISprite>()->Alpha(), 1.0f);
}

TEST_F(MultiPlayTest, APromotionSeriesShowsOneMarkPerPlayedMatch)
{
    M::UpgradeLeagueInfo promotion;
    // Two matches played out of three marks: the first two are lit and the third stays dark.
    promotion.playCount = 2;
    promotion.getTotalGainPoint = 40;
    // Set before the screen opens, as the button takes on its promotion look with the opening.
    QePlayerInfo::Instance().p_upgradeLeagueInfo = promotion;
    Open();
    engine::SceneObject* rank = Part()->Owner()->FindDescendant("Btn_RankMode");
    EXPECT_TRUE(rank->FindDescendant("Promotion")->ActiveSelf());
    EXPECT_FALSE(rank->FindDescendant("Sprite_Icon")->ActiveSelf());
    EXPECT_EQ(rank->FindDescendant("Label_Title")->GetComponent<engine::ui::UILabel>()->Text(),
              "Promotion_System_01");
    std::vector<bool> marks;
    for (const char* round : {"Sprite_Round_01", "Sprite_Round_02", "Sprite_Round_03"})
        marks.push_back(rank->FindDescendant(round)->FindDescendant("Sprite_Selected")->ActiveSelf());
    EXPECT_EQ(marks, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(rank->FindDescendant("Label_PromotionRP")->GetComponent<engine::ui::UILabel>()->Text(),
              "RP : 40");
}

// ---- Leave guard ----

TEST_F(GameReadyTest, ThePrepareRoomRefusesToBeLeftUntilTeamMatchingStarts)
{
    M::MatchingUser me;
    me.userNum = kMe;
    // The guard holds the screen only for a player who is in this list; the test after this one
    // covers a list without them.
    QeNetworkManager::Instance().p_teamRoomUserList = {me};
    QeUIManager& ui = QeUIManager::Instance();
    ui.ChangeScene(QeE_UI_SCENE::L_GameReady, QeE_UI_PART::L_GameReady_TeamRoom);
    ASSERT_EQ(ui.p_curUIPart(), QeE_UI_PART::L_GameReady_TeamRoom);

    // The scene change is refused as a whole: the scene stays the same and a question appears in
    // its place.
    ui.ChangeScene(QeE_UI_SCENE::L_Lobby);
    EXPECT_EQ(ui.p_curUIScene(), QeE_UI_SCENE::L_GameReady);
    ASSERT_EQ(presenter->boxes.size(), 1u);
    EXPECT_EQ(presenter->boxes[0].message, "LOBBY_START_READY_TEAM_SP_01");
    EXPECT_EQ(presenter->boxes[0].kind, ApiBoxKind::OK_CANCEL);
    // Cancelling leaves the exit flag off. Confirming switches it on but does not itself change
    // the scene; it only marks the wish to leave.
    presenter->boxes[0].handler(ApiBoxAnswer::CANCEL);
    EXPECT_FALSE(ready->p_partTeamRoom()->p_isExit);
    presenter->boxes[0].handler(ApiBoxAnswer::OK);
    EXPECT_TRUE(ready->p_partTeamRoom()->p_isExit);

    // With the exit already confirmed, a further attempt is still refused, now with a plain notice
    // that offers only OK.
    ui.ChangeScene(QeE_UI_SCENE::L_Quest);
    EXPECT_EQ(ui.p_curUIScene(), QeE_UI_SCENE::L_GameReady);
    ASSERT_EQ(presenter->boxes.size(), 2u);
    EXPECT_EQ(presenter->boxes[1].message, "LOBBY_START_READY_TEAM_SP_02");
    EXPECT_EQ(presenter->boxes[1].kind, ApiBoxKind::OK);

    // Within the screen the parts change freely.
    ui.ChangeScene(QeE_UI_SCENE::L_GameReady, QeE_UI_PART::L_GameReady_MultiPlay);
    EXPECT_EQ(ui.p_curUIPart(), QeE_UI_PART::L_GameReady_MultiPlay);
    // Back to the team room part, so that the last departure is tried from the place where the
    // guard applies.
    ui.ChangeScene(QeE_UI_SCENE::L_GameReady, QeE_UI_PART::L_GameReady_TeamRoom);

    // Once team matching runs on the socket, the player may go.
    MatchingSocket* socket = QeNetworkManager::Instance().CreateMatchingSocket();
    ASSERT_NE(socket, nullptr);
    // Set directly on the socket, in place of a server message, because the guard reads this flag.
    // The box count staying at 2 shows that the departure passes without a question.
    socket->p_startTeamMatching = true;
    ui.ChangeScene(QeE_UI_SCENE::L_Lobby);
    EXPECT_EQ(ui.p_curUIScene(), QeE_UI_SCENE::L_Lobby);
    EXPECT_EQ(presenter->boxes.size(), 2u);
}

TEST_F(GameReadyTest, ARoomWithoutThePlayerDoesNotHoldTheScreen)
{
    M::MatchingUser other;
    // Number 77 is not the signed-in player's 501, so the room counts as someone else's and
    // leaving raises no box.
    other.userNum = 77;
    QeNetworkManager::Instance().p_teamRoomUserList = {other};
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_GameReady, QeE_UI_PART::L_GameReady_TeamRoom);
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Lobby);
    EXPECT_EQ(QeUIManager::Instance().p_curUIScene(), QeE_UI_SCENE::L_Lobby);
    EXPECT_TRUE(presenter->boxes.empty());
}

// ---- Training room ----

TEST_F(GameReadyTest, TheTrainingRoomShowsItsModesAndOnlyItsBackButtonActs)
{
    // The training room is a scene of its own with its own layout, not a part of the game-ready
    // screen, so it is fetched from the manager separately.
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_TrainingRoom);
    auto* room = QeUIManager::Instance().p_trainingRoomUI<QeUIL_TrainingRoom>();
    ASSERT_NE(room, nullptr);
    engine::SceneObject* tutorial = room->Owner()->FindDescendant("BTN_ModeTutorial");
    EXPECT_EQ(tutorial->FindDescendant("Label_Name")->GetComponent<engine::ui::UILabel>()->Text(),
              "튜토리얼");
    EXPECT_EQ(room->Owner()->FindDescendant("Label_Title")->GetComponent<engine::ui::UILabel>()->Text(),
              "훈련장");

    // None of the four mode buttons may change the scene or raise a box, so they are tapped one
    // after another and checked together.
    for (const char* mode : {"BTN_ModeTutorial", "BTN_ModePractice", "BTN_ModeSingle", "BTN_ModePrivate"})
        room->Owner()->FindDescendant(mode)->GetComponent<QeUIButton>()->OnClick();
    EXPECT_EQ(QeUIManager::Instance().p_curUIScene(), QeE_UI_SCENE::L_TrainingRoom);
    EXPECT_TRUE(presenter->boxes.empty());

    room->Owner()->FindDescendant("BTN_Back")->GetComponent<QeUIButton>()->OnClick();
    EXPECT_EQ(QeUIManager::Instance().p_curUIScene(), QeE_UI_SCENE::L_Lobby);
}

// ---- Ready rooms ----

// Ready rooms on the test server's room play, through a fresh match socket: one that a scripted
// streamer holds, reached from the ready-room list, and the player's own observed one.
class ReadyRoomEntryTest : public GameReadyTest
{
protected:
    void SetUp() override
    {
        GameReadyTest::SetUp();
        // A failed ASSERT in the base SetUp only ends that function, so it is checked here before
        // anything more is built on it.
        if (HasFatalFailure())
            return;
        // The server is prepared after the base SetUp, whose gate setup resets it and would wipe
        // these routes.
        server->Control("POST", "game/lobby", {{"prefix", "/api"}, {"openRooms", json::array()}});
        server->Control("POST", "match/rooms",
                        {{"players", {{{"userNum", kMe}, {"nickname", "Wren"}}}},
                         {"greeter", nullptr},
                         {"startDelayMs", 20}});
    }
    void TearDown() override
    {
        // The ready-room data is cleared before the base class leaves the lobby, so the next test
        // does not begin with a bound room.
        QeBroadcastManager::Instance().p_enterReadyRoom(false);
        QeBroadcastManager::Instance().p_bindJoinReadyRoom(std::nullopt);
        GameReadyTest::TearDown();
    }
    static QeUIL_GameWaiting* Waiting()
    {
        // Null until the waiting screen exists, so code that polls has to check it.
        return QeUIManager::Instance().p_gameWaitingUI<QeUIL_GameWaiting>();
    }
    static bool InRoomWith(size_t players)
    {
        // Made for polling: it is false while the screen is absent, while its state is not yet
        // WAIT, and for any other number of players, also a larger one.
        QeUIL_GameWaiting* waiting = Waiting();
        return waiting != nullptr && waiting->p_waitRoomStatus() == QeE_STATE::WAIT &&
               waiting->p_joinedUserCharacters().size() == players;
    }
    static std::string RoomCode()
    {
        // Call this only after a wait has shown that the waiting screen exists, as the screen
        // itself is not checked. A missing label gives an empty string.
        engine::SceneObject* label = Waiting()->Owner()->FindDescendant("Label_RoomCode");
        return label != nullptr ? label->GetComponent<engine::ui::UILabel>()->Text() : std::string();
    }
    // The requests the match socket received, by method, in order.
    static std::vector<json> Received(const std::string& method)
    {
        // This function hides the base class's Received, which looks at request targets: within
        // this class the plain name means the match socket. WaitFor belongs to the base and still
        // uses the other one.
        std::vector<json> found;
        const json received = server->Control("GET", "match/received");
        for (const json& entry : received["envelopes"])
        {
            const json& envelope = entry["envelope"];
            // The type is tested first because value throws when called on anything but an object.
            if (envelope.is_object() && envelope.value("method", std::string()) == method)
                found.push_back(envelope);
        }
        return found;
    }
};

TEST_F(ReadyRoomEntryTest, AListedReadyRoomIsJoinedThroughTheEnterButtonAndShowsItsTitle)
{
    const std::string key =
        server->Control("POST", "match/rooms/open",
                        {{"title", "Friday brawl"},
                         {"pwd", "4321"},
                         {"host", {{"nickname", "Odile"}, {"userNum", 900160}}}})["roomKey"];
    // The room as the ready-room list receives it.
    std::optional<M::BroadcastReadyRoom> answered;
    ReadyRoomApi::RequestAllReadyRoom(
        [&](std::shared_ptr<ReadyRoomApi::ReadyRoomResult> result)
        {
            // No result, no list and an empty list all leave the variable unset, so the wait below
            // runs out and reports the log instead of reading a missing entry.
            if (result != nullptr && result->openRoomList && !result->openRoomList->empty())
                answered = result->openRoomList->front();
        });
    ASSERT_TRUE(PumpUntil([&] { return answered.has_value(); })) << logs->Text();
    const M::BroadcastReadyRoom listed = *answered;
    QeBroadcastManager& broadcast = QeBroadcastManager::Instance();
    EXPECT_EQ(listed.roomKey, key);
    EXPECT_EQ(listed.title, "Friday brawl");

    // What the ready-room view leaves for the enter button once the typed password matched.
    broadcast.p_enterReadyRoom(true);
    broadcast.p_bindJoinReadyRoom(listed);
    // The same password the room was opened with; it has to reach the entry route as the last path
    // segment.
    broadcast.p_joinRoomPass("4321");
    QeNetworkManager::Instance().secretRoomKey = listed.roomKey;
    QePlayerInfo::Instance().p_PlayMode = PlayMode::HIDDEN;
    QePlayerInfo::Instance().p_Invited = true;
    // Called as the button's handler would be. The invitation flag and the room key set above
    // stand in for what the player does in the ready-room view.
    ready->OnClick_Btn_EnterRoom();

    // Two players: the streamer who holds the room and the one who just joined.
    ASSERT_TRUE(PumpUntil([] { return InRoomWith(2); })) << logs->Text();
    const json granted = server->Control("GET", "game/room")["granted"];
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted[0]["path"], "/api/ingame/joinOpen/10/" + key + "/4321") << "the raw path, as sent";
    // The default is true, so a body without the field fails this check.
    EXPECT_EQ(granted[0]["body"].value("ht", true), false);
    const std::vector<json> joins = Received("joinOpenRoom");
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(joins[0]["param"]["roomKey"], key);
    // A ready room has a join message of its own; the ordinary one must not go out beside it.
    EXPECT_TRUE(Received("joinRoom").empty());
    EXPECT_EQ(RoomCode(), "Friday brawl") << "a ready room shows its title, not its key";
    std::vector<std::string> names;
    for (const auto& user : Waiting()->p_joinedUserCharacters())
        names.push_back(user->userNickname);
    // The order counts: the streamer was in the room first.
    EXPECT_EQ(names, (std::vector<std::string>{"Odile", "Wren"}));
    EXPECT_FALSE(logs->Contains("4321")) << "the password reaches no log line";
}

TEST_F(ReadyRoomEntryTest, AnObservingHostsReadyRoomIsCreatedAtOnceAndItsStartLeadsIntoTheObserverScene)
{
    QeBroadcastManager& broadcast = QeBroadcastManager::Instance();
    // The title is looked for twice below, as ttl in the creation request and as the text of the
    // room code label.
    broadcast.SetReadyRoomInfo({"Watched", "", true, PlayMode::HIDDEN, {}, false});
    broadcast.RequestCreateReadyRoom();
    // InRoomWith cannot serve here: the observing host takes no seat, and the number of players is
    // still zero, so only the state is awaited.
    ASSERT_TRUE(
        PumpUntil([] { return Waiting() != nullptr && Waiting()->p_waitRoomStatus() == QeE_STATE::WAIT; }))
        << logs->Text();
    const std::vector<json> creations = Received("createOpenRoom");
    ASSERT_EQ(creations.size(), 1u);
    EXPECT_EQ(creations[0]["param"]["openRoomInfo"]["ttl"], "Watched");
    EXPECT_EQ(creations[0]["param"]["openRoomInfo"]["hobs"], true);
    // Copied out of the reply, which is a temporary and gone at the end of this line.
    json room = server->Control("GET", "match/rooms")["rooms"][0];
    EXPECT_EQ(room["observer"]["userNum"], kMe) << "the host watches from no seat";
    EXPECT_TRUE(room["members"].empty());
    EXPECT_EQ(RoomCode(), "Watched");

    (void)server->Control(
        "POST", "match/rooms/players",
        {{"players",
          {{{"nickname", "Ilse"}, {"userNum", 900111}}, {{"nickname", "Marlo"}, {"userNum", 900201}}}}});
    // The two who came in make the count; the host is still not among the players.
    ASSERT_TRUE(PumpUntil([] { return InRoomWith(2); })) << logs->Text();
    // The wait after this uses the free PumpUntil with steps of 0.05, because the fixture's own
    // leaves the game clock still and the countdown would not end.
    Waiting()->OnClick_Btn_Start();
    // The waiting room counts the start down on the game clock.
    ASSERT_TRUE(vhtest::PumpUntil(
        [] { return QeGameManager::Instance().IsLoadedScene(QeE_GAMESCENE_TYPE::Observer); },
        [this] { Step(0.05); }))
        << logs->Text();
    // One tap must lead to one start message, however many frames the countdown took.
    EXPECT_EQ(Received("startRoom").size(), 1u);
}

} // namespace
