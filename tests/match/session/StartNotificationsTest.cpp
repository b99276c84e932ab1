// The match-start and room handlers of the match component, called as the catalogue calls them:
// "startGame" by where the player is (matching indicator, tutorial code, waiting-room state, match
// scene), chat by scene, screen, mute and type, "userLeft" in the room, the match and on the
// result screen, "exception" with and without its payload, and the smaller handlers.
#include "MatchStartFixture.h"
#include "data/lookups/MatchAnnouncementsLookups.h"
#include "model/records/Character.h"

#include "data/text/SwearWordManager.h"
#include "engine/ui/UILabel.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "match/hud/ChattingManager.h"
#include "match/hud/Ingame_Basic.h"
#include "match/presentation/result/Ingame_Result_Players.h"
#include "match/session/notifications/Ingame_Socket_Notification.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "model/records/Character.h"
#include "model/records/MatchAnnouncements.h"
#include "model/records/MatchStartRecords.h"
#include "support/ApiOnTestServer.h"
#include "support/TestServer.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/WidgetComponents.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

using nlohmann::json;
namespace M = Varnholt::Model;

// Calls the match component's handlers directly, with records built by hand instead of messages
// off a socket, and reads the outcome from the screens, the match root in Ingame::inst, the
// captured logs and the requests the test server recorded. The component sits on an object that
// survives scene loads, so one test can send it through lobby, match scene and title. Table tests
// bring the player to a known place before each case, because the screens, the match root and the
// tutorial manager are shared state that outlives a single case.
class StartNotifications : public match_test::MatchStartFixture
{
protected:
    // Where a received chat line can land.
    enum class Where
    {
        Match,
        WaitingRoom,
        OtherLobbyScreen,
    };
    // A fresh lobby, then the match scene with its root or the waiting room.
    // The match scene as the player reaches it: behind the door, which closes for a second first.
    void EnterMatchBehindTheDoor()
    {
        EnterMatchScene();
        // The wait of 1.1 seconds just outlasts the one-second door. It is skipped when the scene
        // is already there, so no match time passes needlessly.
        if (!IsLoaded(QeE_GAMESCENE_TYPE::Ingame))
            RunFor(1.1);
    }
    void EnterChatPlace(Where where)
    {
        // Going through the lobby each time leaves the place without lines from an earlier case.
        // OtherLobbyScreen has no branch below because the lobby as entered is already that place.
        EnterLobby();
        if (where == Where::Match)
        {
            EnterMatchBehindTheDoor();
            // The root is built only once the scene is loaded. The chat cases need it before the
            // handler runs, since they mute through Ingame::inst->player().
            Ingame::Init(StartData());
        }
        else if (where == Where::WaitingRoom)
            OpenWaitingRoom(PlayMode::HIDDEN);
    }
    // One server is shared by the whole suite, so its recorded requests would pile up from test to
    // test if SetUp did not reset it.
    static void SetUpTestSuite() { server = std::make_unique<vhtest::TestServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override
    {
        MatchStartFixture::SetUp();
        // Component types are registered and the API is pointed at the test server before the
        // lobby is entered, so the lobby already runs with both in place.
        RegisterOverlayComponents();
        RegisterWidgetComponents();
        server->Reset();
        vhtest::UseApiOn(*server);
        EnterLobby();
    }

    // The match component on an object of its own that outlives scene loads, as the socket
    // object does.
    Ingame_Socket_Notification& Component()
    {
        // Created on first use and then reused, so every call within a test reaches the same
        // component. A new test has a new fixture object and starts with an empty reference.
        if (_component.Get() == nullptr)
        {
            engine::SceneObject* object = engine::SceneObject::Create("Ingame_Socket");
            engine::DontDestroyOnLoad(object);
            _component =
                engine::Ref<Ingame_Socket_Notification>(object->AddComponent<Ingame_Socket_Notification>());
        }
        return *_component.Get();
    }
    static QeUIL_MatchingUI* Indicator()
    {
        auto* overlay = QeUIManager::Instance().p_lobbyGlobalUI<QeUIL_LobbyGlobalUI>();
        // Gives null when the lobby overlay is absent, so a caller has to check the result before
        // using it.
        return overlay != nullptr ? overlay->p_matchingUI() : nullptr;
    }
    static M::MyInfoData StartData(int32_t tutorialNum = 0)
    {
        M::MyInfoData data;
        data.avgLeague = M::League::RABBIT5;
        data.userNum = kMe;
        data.fieldCharacter = M::FieldCharacter{};
        data.fieldCharacter->userNickname = "Wren";
        data.mode = 10;
        data.tutorialNum = tutorialNum;
        // True is the opposite of what the startGame table sets ingameTutorialClear to before each
        // case, so a tutorial case that expects true cannot pass on a leftover value.
        data.tutorialCleared = true;
        return data;
    }
    static M::ChangeCharacter Changed(int64_t userNum, const std::string& nickname)
    {
        M::ChangeCharacter change;
        // The character is optional in this record. It is filled here, while the join test also
        // sends a record without one to see it refused.
        change.character = M::Character{};
        change.character->userNum = userNum;
        change.character->userNickname = nickname;
        return change;
    }
    // Counts what arrived since the server's last Reset, so a test that expects exactly one report
    // has to reset the server first.
    size_t LatencyReports() const { return server->Control("GET", "match/latency")["requests"].size(); }
    QeUIG_MessageBox* Box() { return QeUIManager::Instance().p_messageBox<QeUIG_MessageBox>(); }
    // Neither the box nor the label is checked for null here, so callers assert Box() first and
    // pass a label name the box really has.
    std::string BoxText(const std::string& label)
    {
        return Box()->Owner()->FindDescendant(label)->GetComponent<engine::ui::UILabel>()->Text();
    }

    static inline std::unique_ptr<vhtest::TestServer> server;
    engine::Ref<Ingame_Socket_Notification> _component;
};

// ---- "startGame" ----

TEST_F(StartNotifications, StartGameByWhereThePlayerIs)
{
    // Hides the fixture's enum of the same name inside this test: these are the places that decide
    // what "startGame" does, not the places where a chat line lands.
    enum class Where
    {
        IndicatorWaiting,
        WaitingRoom,
        MatchSceneWithoutIndicator,
        TitleWithoutIndicator,
    };
    struct Case
    {
        const char* name;
        Where where;
        int32_t tutorialNum;
        // Applied only when the case starts in a waiting room; the other cases carry NONE and it
        // is not read.
        QeE_STATE roomBefore;
        // What follows.
        QeE_GAMESCENE_TYPE scene;
        // Empty means the room is not looked at, which is so for each case that ends in the match
        // scene. It does not claim that the room is gone.
        std::optional<QeE_STATE> roomAfter;
        QeE_TUTORIAL_CODE tutorialCode;
        // True for the cases with an indicator or an open room, false for the two without an
        // indicator.
        bool latencyReport;
    };
    // The same tutorial number gives different results by place. With 201 and the indicator still
    // waiting, the room opens into COUNT_DOWN and the code stays None; with 201 and a room in
    // WAIT, the code becomes AT_First and the match scene loads at once. The room's state matters
    // too: number 0 turns WAIT into COUNT_DOWN, but COUNT_DOWN into the match.
    const Case cases[] = {
        {"indicator still waiting: the room opens, the tutorial code stays", Where::IndicatorWaiting, 201,
         QeE_STATE::NONE, QeE_GAMESCENE_TYPE::LobbyScene, QeE_STATE::COUNT_DOWN, QeE_TUTORIAL_CODE::None,
         true},
        {"a room waits: the countdown starts", Where::WaitingRoom, 0, QeE_STATE::WAIT,
         QeE_GAMESCENE_TYPE::LobbyScene, QeE_STATE::COUNT_DOWN, QeE_TUTORIAL_CODE::None, true},
        {"a second startGame during the countdown starts the match", Where::WaitingRoom, 0,
         QeE_STATE::COUNT_DOWN, QeE_GAMESCENE_TYPE::Ingame, std::nullopt, QeE_TUTORIAL_CODE::None, true},
        {"the basic tutorial is never played on the server", Where::WaitingRoom, 101, QeE_STATE::WAIT,
         QeE_GAMESCENE_TYPE::LobbyScene, QeE_STATE::WAIT, QeE_TUTORIAL_CODE::Basic, true},
        {"the first guided tutorial skips the countdown", Where::WaitingRoom, 201, QeE_STATE::WAIT,
         QeE_GAMESCENE_TYPE::Ingame, std::nullopt, QeE_TUTORIAL_CODE::AT_First, true},
        {"the second guided tutorial skips the countdown", Where::WaitingRoom, 202, QeE_STATE::WAIT,
         QeE_GAMESCENE_TYPE::Ingame, std::nullopt, QeE_TUTORIAL_CODE::AT_Second, true},
        {"combat practice skips the countdown", Where::WaitingRoom, 301, QeE_STATE::WAIT,
         QeE_GAMESCENE_TYPE::Ingame, std::nullopt, QeE_TUTORIAL_CODE::Combat, true},
        {"the match scene without an indicator only rebuilds the root", Where::MatchSceneWithoutIndicator, 0,
         QeE_STATE::NONE, QeE_GAMESCENE_TYPE::Ingame, std::nullopt, QeE_TUTORIAL_CODE::None, false},
        {"elsewhere without an indicator the match scene loads", Where::TitleWithoutIndicator, 0,
         QeE_STATE::NONE, QeE_GAMESCENE_TYPE::Ingame, std::nullopt, QeE_TUTORIAL_CODE::None, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        server->Reset();
        QeTutorialManager::Instance().p_TutorialCode(QeE_TUTORIAL_CODE::None);
        QeTutorialManager::Instance().ingameTutorialClear = false;
        // Set to true so that the title case, which expects false afterwards, sees StartGame clear
        // it and not merely find it clear.
        QeTutorialManager::isTutorial = true;
        // Dropping the last case's root before the lobby is entered keeps it from being taken for
        // the one StartGame should build.
        Ingame::inst.reset();
        EnterLobby();
        switch (c.where)
        {
        case Where::IndicatorWaiting:
            ASSERT_NE(Indicator(), nullptr);
            Indicator()->StartWaiting(PlayMode::NORMAL);
            break;
        case Where::WaitingRoom:
            ASSERT_NE(Indicator(), nullptr);
            OpenWaitingRoom(PlayMode::HIDDEN);
            // The state is forced instead of played up to, so the countdown case begins in
            // COUNT_DOWN without a first startGame.
            Waiting()->p_waitRoomStatus(c.roomBefore);
            break;
        case Where::MatchSceneWithoutIndicator:
            EnterMatchBehindTheDoor();
            Ingame::Init(StartData());
            break;
        case Where::TitleWithoutIndicator:
            QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::StartScene);
            Step(0.0);
            break;
        }
        // Holding the old root in a shared pointer keeps it alive, so a new root cannot be given
        // the same address and the comparison below really tells two objects apart. This matters
        // in the match scene case, where a root was built just before.
        const std::shared_ptr<Ingame> before = Ingame::inst;
        const M::MyInfoData data = StartData(c.tutorialNum);
        Component().StartGame(&data);
        // A step of zero seconds lets pending work run without moving the countdown on, so the
        // room is read in the state StartGame put it in.
        Step(0.0);
        // A match scene is entered behind the door, which closes for a second first.
        if (c.scene == QeE_GAMESCENE_TYPE::Ingame && !IsLoaded(c.scene))
            RunFor(1.1);

        EXPECT_TRUE(IsLoaded(c.scene));
        ASSERT_NE(Ingame::inst, nullptr) << "the match root exists from here on";
        EXPECT_NE(Ingame::inst, before);
        EXPECT_EQ(QeTutorialManager::Instance().p_TutorialCode(), c.tutorialCode);
        if (c.tutorialCode != QeE_TUTORIAL_CODE::None)
        {
            EXPECT_TRUE(QeTutorialManager::Instance().ingameTutorialClear);
        }
        if (c.roomAfter)
        {
            ASSERT_NE(Waiting(), nullptr);
            EXPECT_EQ(Waiting()->p_waitRoomStatus(), *c.roomAfter);
            EXPECT_EQ(QeUIManager::Instance().p_curUIScene(), QeE_UI_SCENE::L_GameWaiting);
            EXPECT_TRUE(Waiting()->p_isAvgLeagueShown());
        }
        if (c.where == Where::TitleWithoutIndicator)
        {
            EXPECT_FALSE(QeTutorialManager::isTutorial);
        }
        // Compares two truths, so the error must appear in the basic tutorial case and must be
        // absent in the others.
        EXPECT_EQ(logs->Contains(engine::LogLevel::Error,
                                 "Basic Tutorial is local game. Please, do not connect server."),
                  c.tutorialCode == QeE_TUTORIAL_CODE::Basic);
        if (c.latencyReport)
        {
            // The report travels over HTTP and arrives some frames later, so the test pumps until
            // it is there. The count must be exactly 1.
            EXPECT_TRUE(PumpUntil([&] { return LatencyReports() == 1; }));
        }
        else
        {
            // An absence cannot be waited for, so a few frames give an unwanted report the chance
            // to be sent before the count is read.
            RunFrames(3);
            EXPECT_EQ(LatencyReports(), 0u);
        }
        // A countdown left running could load the match scene while the next case is being set up.
        if (Waiting() != nullptr)
            Waiting()->StopAllRoutines();
        // Without this, the basic tutorial's error would still be found in the case after it,
        // which expects none.
        logs->Clear();
    }
}

// Null data is refused before either effect of a start: no root is built and the lobby stays
// loaded, while the error line reports it.
TEST_F(StartNotifications, StartGameWithoutDataBuildsNothing)
{
    Component().StartGame(nullptr);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[StartGame] _Data is null"));
    EXPECT_EQ(Ingame::inst, nullptr);
    EXPECT_TRUE(IsLoaded(QeE_GAMESCENE_TYPE::LobbyScene));
}

// ---- Chat ----

TEST_F(StartNotifications, ChatGoesWhereThePlayerIsAndAMutedPlayersEmojiIsDropped)
{
    struct Case
    {
        const char* name;
        Where where;
        bool muted;
        ChatType type;
        bool shown;
    };
    // Muting holds back plain lines and emojis, but a shout from the same muted player still gets
    // through. Outside the match the row's muted flag is not applied.
    const Case cases[] = {
        {"match, plain line", Where::Match, false, ChatType::NONE, true},
        {"match, muted plain line", Where::Match, true, ChatType::NONE, false},
        {"match, muted emoji", Where::Match, true, ChatType::Emoji, false},
        {"match, muted shout", Where::Match, true, ChatType::SHOUT, true},
        {"match, emoji", Where::Match, false, ChatType::Emoji, true},
        {"waiting room", Where::WaitingRoom, false, ChatType::NONE, true},
        {"another lobby screen", Where::OtherLobbyScreen, false, ChatType::NONE, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EnterChatPlace(c.where);
        // Muting goes by nickname, so the name must equal the sender's below. The player exists
        // only with a match root, hence the check on the place.
        if (c.where == Where::Match)
            Ingame::inst->player().Mute("Bram", c.muted);
        M::ChatModel chat;
        chat.userNick = "Bram";
        chat.message = "over here";
        chat.chatType = c.type;
        chat.chatSubType = 2;
        Component().UserChat(&chat);

        if (c.where == Where::Match)
        {
            ASSERT_NE(ChattingManager::Instance(), nullptr);
            const auto& lines = ChattingManager::Instance()->p_paragraphs();
            // Asserted, not just expected, because the checks below read lines[0], which needs a
            // line to be there.
            ASSERT_EQ(lines.size(), c.shown ? 1u : 0u);
            if (c.shown && c.type == ChatType::Emoji)
            {
                // An emoji line names the sender and the area (2) before the picture.
                EXPECT_EQ(lines[0].type, AllLogType::EMOJI);
                // Tests only that the text starts with the sender, since the area's name follows
                // and its wording is not fixed here.
                EXPECT_EQ(lines[0].chatLog.rfind("Bram : ", 0), 0u) << lines[0].chatLog;
                // For an emoji the message field carries the picture's name, which goes to the
                // line's own emoji field.
                EXPECT_EQ(lines[0].emoji, "over here");
            }
            else if (c.shown)
            {
                EXPECT_EQ(lines[0].type, AllLogType::LOG);
                EXPECT_EQ(lines[0].chatLog, "Bram : over here");
            }
        }
        else
        {
            // The room object exists on other lobby screens too, so there the check is that it
            // took no line, not that it is missing.
            ASSERT_NE(Waiting(), nullptr);
            ASSERT_EQ(Waiting()->p_chatLines().size(), c.shown ? 1u : 0u);
        }
    }
}

// The list is the one the game ships: the fixture registers the common bundle for its text table,
// and that bundle holds "SwearWordData.prefab". Assets are registered once per upper-cased file
// name and a later bundle's copy is refused, so a test cannot put a list of its own under that
// name once the fixture has run.
TEST_F(StartNotifications, AReceivedLineWithAListedWordArrivesMaskedWhereverItIsShown)
{
    const struct Case
    {
        const char* name;
        Where where;
        std::string message;
        // The mask has one asterisk for each character, not each byte: the two Korean syllables
        // take six bytes in UTF-8 but become two asterisks, and "moron" becomes five. Capitals do
        // not hide a listed word, and the text around it is left as it was.
        std::string shown;
    } cases[] = {
        {"match, listed word in capitals", Where::Match, "You IDIOT, over here", "You *****, over here"},
        {"match, clean line", Where::Match, "over here", "over here"},
        {"waiting room, listed words", Where::WaitingRoom, "바보 and moron", "** and *****"},
        {"waiting room, clean line", Where::WaitingRoom, "ready when you are", "ready when you are"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EnterChatPlace(c.where);
        // Made after the scene load, which a filter not kept across loads would not survive.
        ASSERT_NE(SwearWordManager::Instance(), nullptr);
        M::ChatModel chat;
        chat.userNick = "Bram";
        chat.message = c.message;
        Component().UserChat(&chat);

        if (c.where == Where::Match)
        {
            ASSERT_NE(ChattingManager::Instance(), nullptr);
            const auto& lines = ChattingManager::Instance()->p_paragraphs();
            ASSERT_EQ(lines.size(), 1u);
            // The match stores sender and message as one string, so the prefix is part of the
            // expected text. The waiting room keeps the message in a field of its own.
            EXPECT_EQ(lines[0].chatLog, "Bram : " + c.shown);
        }
        else
        {
            ASSERT_NE(Waiting(), nullptr);
            const auto& lines = Waiting()->p_chatLines();
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].message, c.shown);
        }
    }
}

// ---- Joins and leaves ----

TEST_F(StartNotifications, PlayersJoinAndLeaveTheWaitingRoom)
{
    OpenWaitingRoom(PlayMode::HIDDEN);
    M::ChangeCharacter bram = Changed(7, "Bram");
    // The perk, title and card values all differ, so a value put into the wrong table would show.
    bram.perkIdList = std::vector<int32_t>{3};
    bram.titleCode = 12;
    bram.matchingCardCode = 9;
    Component().UserJoin(&bram);
    ASSERT_EQ(Waiting()->p_joinedUserCharacters().size(), 1u);
    EXPECT_EQ(*Waiting()->p_perkDic().Find(7), (std::vector<int32_t>{3}));
    EXPECT_EQ(*Waiting()->p_titleDic().Find(7), 12);
    // The card was sent as 9, so the 0 shows that the joiner has an entry in the table but not the
    // value that was sent.
    EXPECT_EQ(*Waiting()->p_matchingCardDic().Find(7), 0) << "the matching card is not passed on";

    const M::ChangeCharacter left = Changed(7, "Bram");
    Component().UserLeft(&left);
    EXPECT_TRUE(Waiting()->p_joinedUserCharacters().empty());
    EXPECT_NE(Waiting()->p_titleDic().Find(7), nullptr) << "the tables keep the leaver";

    // Nothing to show: logged, the room unchanged.
    M::ChangeCharacter noCharacter;
    // A record without a character is treated like a null payload. The room is empty by now, so a
    // join wrongly let through would show in the check below.
    Component().UserJoin(&noCharacter);
    Component().UserJoin(nullptr);
    Component().UserLeft(nullptr);
    EXPECT_TRUE(Waiting()->p_joinedUserCharacters().empty());
    EXPECT_TRUE(
        logs->Contains(engine::LogLevel::Error, "[Ingame_Socket.Notification.UserJoin] result is null"));
    EXPECT_TRUE(
        logs->Contains(engine::LogLevel::Error, "[Ingame_Socket.Notification.UserLeft] result is null"));
}

TEST_F(StartNotifications, ALeaverDuringTheMatchIsOneActionLogLineAndIsMarkedOnTheResultScreen)
{
    EnterMatchBehindTheDoor();
    Ingame::Init(StartData());
    std::vector<std::string> actionLog;
    // The handler keeps a reference to actionLog, so the vector is declared first and, being
    // destroyed in reverse order, outlives the subscription.
    const engine::Subscription logged = Ingame::inst->eventManager().OnActionLog.Subscribe(
        [&](AllLogType type, const std::string& text, const std::string& emoji)
        {
            EXPECT_EQ(type, AllLogType::LOG);
            EXPECT_EQ(emoji, "");
            actionLog.push_back(text);
        });
    const M::ChangeCharacter left = Changed(7, "Bram");
    Component().UserLeft(&left);
    // Comparing the whole vector also catches a second line for the same leaver.
    EXPECT_EQ(actionLog, (std::vector<std::string>{"Bram님이 방에서 나갔습니다."}));
    ASSERT_NE(Ingame_Result_Players::Instance(), nullptr);
    // The result screen records leavers by nickname, and does so during the match, before any
    // result has been shown.
    EXPECT_EQ(Ingame_Result_Players::Instance()->p_left(), (std::vector<std::string>{"Bram"}));
}

// ---- The server's exception ----

TEST_F(StartNotifications, AnExceptionShowsTheServersMessageOrUnknownAndEndsAtTheTitle)
{
    struct Case
    {
        const char* name;
        // Empty stands for a null payload, not for a record with an empty message.
        std::optional<std::string> msg;
        std::string title;
    };
    const Case cases[] = {{"with a message", std::string("room closed"), "[Noti] room closed"},
                          {"without a payload", std::nullopt, "[Noti] Unknown"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The case before ended at the title, so the lobby has to be entered again. The logs are
        // cleared after that, so the error check sees only what this case logged.
        EnterLobby();
        logs->Clear();
        M::ExceptionResult result;
        if (c.msg)
            result.msg = *c.msg;
        Component().Exception(c.msg ? &result : nullptr);
        ASSERT_NE(Box(), nullptr);
        EXPECT_TRUE(Box()->IsShown());
        // The server's text goes into the box's title, while the body below is the same fixed
        // sentence in both cases.
        EXPECT_EQ(BoxText("Label_TitleMessage"), c.title);
        EXPECT_EQ(BoxText("Label_Message"), "게임 서버와 접속이 끊겼습니다.");
        EXPECT_EQ(
            logs->Contains(engine::LogLevel::Error, "[Ingame_Soceket.Notification.Exception] result is null"),
            !c.msg.has_value());
        EXPECT_TRUE(IsLoaded(QeE_GAMESCENE_TYPE::LobbyScene)) << "the title waits for the box";
        // The handler only shows the box; pressing OK is what leads to the title. That change
        // needs just a few frames, with no door to wait for as on the way into a match.
        Box()->Owner()->FindDescendant("BTN_OK")->GetComponent<QeUIButton>()->OnClick();
        RunFrames(3);
        EXPECT_TRUE(IsLoaded(QeE_GAMESCENE_TYPE::StartScene));
    }
}

// ---- The smaller handlers ----

TEST_F(StartNotifications, ExitBanReadyGameAndTheSharedHelpers)
{
    OpenWaitingRoom(PlayMode::HIDDEN);
    Component().ExitBan();
    EXPECT_EQ(Waiting()->p_waitRoomStatus(), QeE_STATE::EXIT_BAN);

    // Outside the match scene the action log and the HUD are not there: nothing happens.
    Ingame::Init(StartData());
    std::vector<std::string> actionLog;
    engine::Subscription logged = Ingame::inst->eventManager().OnActionLog.Subscribe(
        [&](AllLogType, const std::string& text, const std::string&) { actionLog.push_back(text); });
    Ingame_Socket_Notification::MakeActionLog("in the lobby");
    Component().ReadyGame();
    EXPECT_TRUE(actionLog.empty());

    EnterMatchBehindTheDoor();
    Ingame::Init(StartData());
    // Init builds a new root with its own event manager, so the earlier subscription hears nothing
    // from it and has to be replaced.
    logged = Ingame::inst->eventManager().OnActionLog.Subscribe(
        [&](AllLogType, const std::string& text, const std::string&) { actionLog.push_back(text); });
    Ingame_Socket_Notification::MakeActionLog("in the match");
    // The exact match also shows that the line sent in the lobby was dropped and not kept for
    // later.
    EXPECT_EQ(actionLog, (std::vector<std::string>{"in the match"}));
    Ingame_Socket_Notification::ShowSkillEffect("Skill_Fx_Dash");
    // The HUD's template carries the cut-in, which now shows the name.
    engine::SceneObject* cutInName =
        Ingame_Basic::Instance()->Owner()->Find("SkillEffect/SkillEffect/border/Label");
    ASSERT_NE(cutInName, nullptr);
    // The name is wrapped in the label's bold markup, so the raw text holds the tags as well.
    EXPECT_EQ(cutInName->GetComponent<engine::ui::UILabel>()->Text(), "[b]Skill_Fx_Dash[/b]");
    // The same call as in the lobby, where it did nothing; now that the HUD exists, it marks the
    // game as started.
    Component().ReadyGame();
    EXPECT_TRUE(Ingame_Basic::Instance()->p_wasStartGame());

    // An announcement reaches the match's notices as its label reads.
    std::vector<std::string> notices;
    const engine::Subscription noticed = Ingame::inst->eventManager().OnSendNotiMsg.Subscribe(
        [&](const std::string& text) { notices.push_back(text); });
    M::GameInfoResult info;
    info.gameInfoType = M::GameInfoType::ARRIVE_LEVEL;
    info.level = 7;
    Component().GameInfo(&info);
    // A null payload must add no notice, which the single entry expected below confirms.
    Component().GameInfo(nullptr);
    // The expected text comes from the same lookup and is not spelled out, so this checks that the
    // label is passed on unchanged, not how it is worded.
    EXPECT_EQ(notices, (std::vector<std::string>{M::GameInfoResultLookups::GetLabel(info)}));
}

} // namespace
