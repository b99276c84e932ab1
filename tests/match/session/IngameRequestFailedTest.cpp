/*
 * Hands refused replies straight to the failure handling and checks what the player gets for a
 * scene and an error code: action log lines, panel warnings, a message box with what its button
 * leads to, and whether the socket object goes away. Most tests go through Refuse, which loads a
 * scene, builds a match with its panels, runs the handling, presses the button and returns a Seen
 * record. The replies are built in memory, so no server has to produce them. The presenter and
 * several static singletons are shared state, which SetUp, Refuse and TearDown reset between runs.
 */
#include "match/session/IngameRequestFailed.h"

#include "engine/json/Json.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/SceneObject.h"
#include "lobby/live/QeBroadcastManager.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/shell/BigPopupControl.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_CharInfo.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/hud/Ingame_Rest.h"
#include "match/hud/PanelObjects.h"
#include "match/items/Ingame_Corpse.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/items/Ingame_MakeItem.h"
#include "match/presentation/BattleManager.h"
#include "match/session/Ingame_Socket.h"
#include "match/session/client/IngameRequest.h"
#include "match/session/client/WebSocketRequest.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/NotificationsQueueMananger.h"
#include "net/api/IApiErrorPresenter.h"
#include "services/QeGameManager.h"
#include "support/QuietApiErrorPresenter.h"
#include "support/TestWorld.h"
#include "ui/screens/QeUIManager.h"

#include <gtest/gtest.h>
#include <optional>

namespace
{

using Scene = QeE_GAMESCENE_TYPE;

// Takes the place of the box display and the start screen: boxes are stored, and what a button
// leads to is written to calls as text. The case table compares these strings literally, so
// changing "restart steps" here means changing the rows too. The scene query goes to the real game
// manager, so the handling sees the scene the test loaded.
class RecordingPresenter final : public vhtest::QuietApiErrorPresenter
{
public:
    std::vector<ApiBox> boxes;
    std::vector<std::string> calls;

    void ShowBox(ApiBox box) override { boxes.push_back(std::move(box)); }
    bool IsSceneLoaded(QeE_GAMESCENE_TYPE scene) const override
    {
        return QeGameManager::Instance().IsLoadedScene(scene);
    }
    void ChangeToStartScene() override { calls.push_back("ChangeToStartScene"); }
    void RestartStartScreen() override { calls.push_back("restart steps"); }
    void StartScreenRejoin() override { calls.push_back("rejoin from the title"); }
};

// What one refused reply produced.
struct Seen
{
    std::vector<std::string> logs;
    // One entry per panel that warned: the short panel name given in Refuse, a space and the
    // warning text, colour tags included.
    std::vector<std::string> shakes;
    std::optional<std::string> message;
    // A box without a title gives "(none)", so an empty optional here means that no box was shown
    // at all.
    std::optional<std::string> title;
    // After the box's button: what it led to.
    std::vector<std::string> leads;
    bool socketGone = false;
};

class FailureHandling : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        // The singletons outlive a single test, so they are reset first. The teardown listener
        // below must be added to the new game manager, or it would be lost with the old one.
        QeGameManager::ResetInstanceForTests();
        QeUIManager::ResetInstanceForTests();
        QeNetworkManager::ResetInstanceForTests();
        QeBroadcastManager::IsReadyRoomProgress = false;
        IApiErrorPresenter::Install(presenter);
        // Scenes 0 to 6 get empty loaders under their own index, which lets Refuse cast a scene's
        // enum value straight to the index it loads.
        for (int index = 0; index <= 6; ++index)
            (void)engine::SceneManager::RegisterScene(index, "Scene" + std::to_string(index), [] {});
        // Turns a requested scene change into text such as "load LobbyScene". Refuse does not
        // reset the game manager, so this one listener serves a whole case table.
        sceneChanges = QeGameManager::Instance().AddTeardownListener(
            0, [this](Scene target, bool) { presenter->calls.push_back("load " + SceneName(target)); });
    }
    void TearDown() override
    {
        // The match goes first, and the listener is cancelled while the game manager it hangs on
        // still exists. It captures this, so it must not outlast the fixture.
        Ingame::inst.reset();
        sceneChanges.Cancel();
        EngineFixture::TearDown();
        IApiErrorPresenter::Install(nullptr);
        QeGameManager::ResetInstanceForTests();
        QeUIManager::ResetInstanceForTests();
        QeNetworkManager::ResetInstanceForTests();
    }
    static std::string SceneName(Scene scene) { return std::string(engine::Enum<Scene>::Name(scene)); }

    // Loads the scene, builds a match with every panel open and a socket object, and hands the
    // refused reply to the handling; then presses the box's button, if any.
    Seen Refuse(Scene scene, int32_t code, const std::string& tag = "Tag", const std::string& msg = "server says no")
    {
        // Tests call this many times, so what the last call left behind is dropped first. The new
        // QeUIManager keeps a lobby screen chosen in one call from being counted again in the
        // next.
        presenter->boxes.clear();
        presenter->calls.clear();
        QeUIManager::ResetInstanceForTests();
        engine::SceneManager::LoadScene(static_cast<int>(scene));
        Step(0.0);
        // The load above is the test's own: only what the handling asks for is recorded.
        presenter->calls.clear();
        Ingame::Init(Varnholt::Model::MyInfoData{});
        Seen seen;
        // The callback holds a reference to the local seen, so the token has to be cancelled
        // before this method returns.
        logToken = Ingame::inst->eventManager().OnActionLog.Subscribe(
            [&seen](AllLogType, std::string text, std::string) { seen.logs.push_back(std::move(text)); });
        auto* hud = engine::SceneObject::Create("Hud");
        // The panels are made by the AddPanel calls in the list; the loop body has nothing to do.
        // Later code reaches them through their Instance methods.
        for (engine::Component* panel :
             std::initializer_list<engine::Component*>{AddPanel<Ingame_ItemPopup>(hud), AddPanel<Ingame_Rest>(hud),
                                                       AddPanel<Ingame_MakeItem>(hud), AddPanel<Ingame_Corpse>(hud),
                                                       AddPanel<Ingame_CharInfo>(hud)})
            (void)panel;
        // The panels exist in either case, but some codes depend on whether one is open: 4048
        // writes a log line while the item popup is closed and shakes the popup while it is open.
        if (openPanels)
        {
            Ingame_ItemPopup::Instance()->openPopup();
            Ingame_CharInfo::Instance()->openPopup();
            Ingame_Corpse::Instance()->openPopup();
        }
        auto* socketObject = engine::SceneObject::Create("Ingame_Socket");
        Ingame_Socket* facade = socketObject->AddComponent<Ingame_Socket>();
        // This reference yields null once the object is destroyed, which is how socketGone can be
        // read at the end without touching a dead pointer.
        engine::Ref<engine::SceneObject> socketRef(socketObject);

        // The request is not sent; its reply is attached by hand, so a test can choose the code
        // and text freely.
        auto request = std::make_shared<IngameRequest>(WebSocketRequest("act", 1, 0, engine::json::Value()), nullptr);
        WebSocketMessage reply;
        reply.id = 1;
        reply.code = code;
        reply.msg = msg;
        request->SetResponse(reply);
        IngameRequestFailed::DebugIngameRequestFailed(facade, request, tag);

        // Skips panels that did not warn. The order of the calls below fixes the order of the
        // entries, so code 4008 gives item, book, corpse and char, with rest left out.
        auto shakesOf = [&seen](const char* name, const std::string& warning, int32_t count)
        {
            if (count > 0)
                seen.shakes.push_back(std::string(name) + " " + warning);
        };
        shakesOf("item", Ingame_ItemPopup::Instance()->p_lastWarning(), Ingame_ItemPopup::Instance()->p_warningCount());
        shakesOf("rest", Ingame_Rest::Instance()->p_lastWarning(), Ingame_Rest::Instance()->p_warningCount());
        shakesOf("book", Ingame_MakeItem::Instance()->p_lastWarning(), Ingame_MakeItem::Instance()->p_warningCount());
        shakesOf("corpse", Ingame_Corpse::Instance()->p_lastWarning(), Ingame_Corpse::Instance()->p_warningCount());
        shakesOf("char", Ingame_CharInfo::Instance()->p_lastWarning(), Ingame_CharInfo::Instance()->p_warningCount());
        // Only the last box is examined and its button pressed. The handler runs before leads is
        // filled, so leads holds what the button did as well as what happened without a box, as
        // with 4108 on the start screen.
        if (!presenter->boxes.empty())
        {
            const ApiBox& box = presenter->boxes.back();
            seen.message = box.message;
            seen.title = box.title.value_or("(none)");
            if (box.handler)
                box.handler(ApiBoxAnswer::ERROR_OK);
        }
        // Going to the lobby screen changes the UI manager's state and makes no presenter call, so
        // it is turned into an entry here and comes last in leads.
        if (QeUIManager::Instance().p_curUIScene() == QeE_UI_SCENE::L_Lobby)
            presenter->calls.push_back("lobby screen");
        seen.leads = presenter->calls;
        // Lets time pass, so that a socket object whose destruction is put off for a moment also
        // counts as gone.
        RunFor(0.2);
        seen.socketGone = socketRef.Get() == nullptr;
        // Removes what the handling left standing, so the next call does not start with a second
        // socket object or a second set of panels and their old warning counts.
        if (socketRef.Get() != nullptr)
            engine::DestroyImmediate(socketRef.Get());
        if (engine::SceneObject* left = engine::FindActiveObject("Hud"))
            engine::DestroyImmediate(left);
        logToken.Cancel();
        return seen;
    }

    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
    engine::Subscription sceneChanges;
    engine::Subscription logToken;
    // Set by a test before Refuse and not reset by it, so it holds for the later calls in that
    // test as well.
    bool openPanels = false;
};

using V = std::vector<std::string>;

// Runs each row through Refuse and compares the whole record, so a row also states what must not
// happen: an empty list means nothing was recorded, an empty optional that no box was shown. The
// same code can differ by scene. 4029 is silent in the match and on the start screen, but in the
// lobby it shows a box, leads to the lobby screen and removes the socket object.
TEST_F(FailureHandling, CodesBySceneGiveTheirLogShakeBoxAndButton)
{
    struct Case
    {
        Scene scene;
        int32_t code;
        std::string tag;
        V logs;
        V shakes;
        std::optional<std::string> message;
        std::optional<std::string> title;
        V leads;
        bool socketGone;
    };
    // Opening colour tag of the item popup's warnings; the other panels in the table use [FF0000],
    // and [-] closes both.
    const std::string wrap = "[DD5817FF]";
    // Message and title can swap roles: 4101 puts the number in the message and the text in the
    // title in the match, and the reverse in the lobby. The tag matters too: 4008 adds a log line
    // under "UseFieldSkill" but not under "Other".
    const std::vector<Case> cases{
        // The match scene.
        {Scene::Ingame, 3999, "T", {}, {}, {}, {}, {}, false},
        {Scene::Ingame, 4000, "T", {}, {}, "ERROR (4000)", "심각한 오류가 발생했습니다.\\n게임을 재접속합니다.",
         {"load StartScene"}, false},
        {Scene::Ingame, 4002, "T", {"참가중입니다"}, {}, {}, {}, {}, false},
        {Scene::Ingame, 4003, "T", {},
         {"item " + wrap + "배불러서 더 먹을수 없어[-]", "rest [FF0000]치료할게 없어[-]"}, {}, {}, {}, false},
        {Scene::Ingame, 4008, "UseFieldSkill", {"인벤토리가 가득 차서 가져올 수 없어..."},
         {"item " + wrap + "인벤토리가 가득 찼어[-]", "book [FF0000]인벤토리가 가득 찼어[-]",
          "corpse [FF0000]인벤토리가 가득 찼어[-]", "char [FF0000]인벤토리가 가득 찼어[-]"},
         {}, {}, {}, false},
        {Scene::Ingame, 4008, "Other",
         {},
         {"item " + wrap + "인벤토리가 가득 찼어[-]", "book [FF0000]인벤토리가 가득 찼어[-]",
          "corpse [FF0000]인벤토리가 가득 찼어[-]", "char [FF0000]인벤토리가 가득 찼어[-]"},
         {}, {}, {}, false},
        {Scene::Ingame, 4010, "T", {"스테미너가 부족해"}, {"item " + wrap + "스테미너가 부족해[-]"}, {}, {}, {}, false},
        {Scene::Ingame, 4021, "Join", {}, {}, "방이 존재하지 않습니다.", "ERROR (4021:NO_ROOM_EXISTS)|Join",
         {"load LobbyScene"}, false},
        {Scene::Ingame, 4029, "T", {}, {}, {}, {}, {}, false},
        {Scene::Ingame, 4030, "T", {}, {}, "플레이 가능한 방이 없어", "ERROR (4030)", {"load StartScene"}, false},
        {Scene::Ingame, 4031, "T", {"게임 시작 실패"}, {}, "ERROR (4031)", "게임 시작에 실패했습니다.\\n다시 시도해주시요.",
         {"load StartScene"}, false},
        {Scene::Ingame, 4101, "T", {}, {}, "ERROR (4101)", "AI 초대가 실패했습니다.\\n잠시 후 다시 시도해주세요.",
         {"load StartScene"}, false},
        {Scene::Ingame, 4048, "T", {"해킹을 시도하기엔 늦어버렸다"}, {}, {}, {}, {}, false},
        {Scene::Ingame, 7777, "T", {}, {}, {}, {}, {}, false},
        {Scene::Ingame, 9001, "T", {}, {}, {}, {}, {}, false},
        {Scene::Ingame, 9999, "T", {}, {}, "네트워크 연결 실패", "ERROR (9999)", {"load LobbyScene"}, false},
        // Other scenes.
        {Scene::LobbyScene, 9001, "T", {}, {}, "server says no", "ERROR (9001)", {}, true},
        {Scene::StartScene, 4021, "Join", {}, {}, "방이 존재하지 않습니다.", "ERROR (4021:NO_ROOM_EXISTS)|Join",
         {"restart steps"}, true},
        {Scene::LobbyScene, 4021, "Join", {}, {}, "방이 존재하지 않습니다.", "ERROR (4021:NO_ROOM_EXISTS)|Join",
         {"lobby screen"}, true},
        {Scene::Observer, 4006, "Join", {}, {}, "방이 존재하지 않습니다.", "ERROR (4006:DEAD_CHARACTER)|Join",
         {"load LobbyScene"}, true},
        {Scene::LobbyScene, 4012, "T", {}, {}, "게임이 사라졌어", "ERROR (4012:NO_BATTLE_EXISTS)|T", {"load StartScene"}, true},
        {Scene::StartScene, 4012, "T", {}, {}, "게임이 사라졌어", "ERROR (4012:NO_BATTLE_EXISTS)|T", {"restart steps"}, true},
        {Scene::LobbyScene, 4029, "T", {}, {}, "대기방이 가득 찼습니다", "(none)", {"lobby screen"}, true},
        {Scene::StartScene, 4029, "T", {}, {}, {}, {}, {}, false},
        {Scene::LobbyScene, 4098, "T", {}, {}, "강퇴당한 방입니다.", "(none)", {"lobby screen"}, true},
        {Scene::LobbyScene, 4101, "T", {}, {}, "AI 초대가 실패했습니다.\\n잠시 후 다시 시도해주세요.", "ERROR (4101)", {}, false},
        {Scene::LobbyScene, 4106, "T", {}, {}, "알 수 없는 오류로 인해 방에 입장할 수 없습니다.",
         "ERROR (4106:NO_BATTLE_SEAT)|T", {"load StartScene"}, true},
        {Scene::StartScene, 4108, "T", {}, {}, {}, {}, {"rejoin from the title"}, false},
        {Scene::LobbyScene, 4108, "T", {}, {}, "이미 방이 시작되었습니다.\\n접속을 위해 타이틀로 돌아갑니다.", "ROOM_IS_PLAYING",
         {"load StartScene"}, false},
        {Scene::LobbyScene, 4444, "T", {}, {}, "server says no", "ERROR (4444)", {}, false},
    };
    for (const Case& c : cases)
    {
        // The rows share the checks below, so a failure is labelled with its row, for example
        // "LobbyScene 4029 T".
        SCOPED_TRACE(SceneName(c.scene) + " " + std::to_string(c.code) + " " + c.tag);
        const Seen seen = Refuse(c.scene, c.code, c.tag);
        EXPECT_EQ(seen.logs, c.logs);
        EXPECT_EQ(seen.shakes, c.shakes);
        EXPECT_EQ(seen.message, c.message);
        EXPECT_EQ(seen.title, c.title);
        EXPECT_EQ(seen.leads, c.leads);
        EXPECT_EQ(seen.socketGone, c.socketGone);
    }
}

TEST_F(FailureHandling, RowsThatDependOnWhatIsOpenOrRunning)
{
    openPanels = true;
    // With the item popup open the late hack shakes it instead of logging.
    Seen seen = Refuse(Scene::Ingame, 4048);
    EXPECT_TRUE(seen.logs.empty());
    EXPECT_EQ(seen.shakes, V{"item [DD5817FF]해킹을 시도하기엔 늦어버렸다[-]"});

    // The character panel open: an OK box with the table key, no shake.
    seen = Refuse(Scene::Ingame, 4116);
    EXPECT_EQ(seen.message, "Popup_text_impossible/2030");
    // The stored boxes are cleared at the start of the next Refuse, so this call's box can still
    // be read here.
    EXPECT_EQ(presenter->boxes.back().kind, ApiBoxKind::OK);
    EXPECT_TRUE(seen.shakes.empty());

    // The corpse panel closes when its corpse is gone.
    seen = Refuse(Scene::Ingame, 4014);
    EXPECT_EQ(seen.logs, V{"유저 시체가 없어졌어"});
}

TEST_F(FailureHandling, FightsEndAndTheMatchEndStopsTheReconnectBox)
{
    engine::SceneManager::LoadScene(static_cast<int>(Scene::Ingame));
    Step(0.0);
    auto* battleObject = engine::SceneObject::Create("Battle");
    battleObject->AddComponent<BattleManager>();
    // Refuse loads the scene again, which would destroy this object and leave battle dangling if
    // it were not kept across loads.
    engine::DontDestroyOnLoad(battleObject);
    BattleManager* battle = BattleManager::Instance();

    battle->SetBattle(true, false);
    Seen seen = Refuse(Scene::Ingame, 4103);
    // The count follows the fights: the first refusal ends one and gives 1, the next finds none
    // and leaves 1, and the 4000 further down ends a second fight and gives 2.
    EXPECT_EQ(battle->p_forceEndCount(), 1);
    EXPECT_EQ(seen.logs, V{"체력이 충분하지 않아."});
    // Without a fight the same code fails nothing.
    seen = Refuse(Scene::Ingame, 4103);
    EXPECT_EQ(battle->p_forceEndCount(), 1);

    battle->SetBattle(true, false);
    // At the end of play, 4000 still ends the fight but shows no box, while the table expects
    // "ERROR (4000)" for the same code in a running match.
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYEND);
    seen = Refuse(Scene::Ingame, 4000);
    EXPECT_EQ(battle->p_forceEndCount(), 2);
    EXPECT_FALSE(seen.message.has_value());
    // A refusal during the end still logs.
    seen = Refuse(Scene::Ingame, 4002);
    EXPECT_EQ(seen.logs, V{"참가중입니다"});
}

TEST_F(FailureHandling, ALobbyRoomFullCancelsMatchingOrClosesTheReadyRoomPopup)
{
    engine::SceneManager::LoadScene(static_cast<int>(Scene::LobbyScene));
    Step(0.0);
    auto* lobby = engine::SceneObject::Create("LobbyUI");
    // The lobby objects are made outside Refuse, so they have to survive the scene load it
    // performs.
    engine::DontDestroyOnLoad(lobby);
    QeUIL_MatchingUI* matching = lobby->AddComponent<QeUIL_MatchingUI>();
    BigPopupControl* popup = lobby->AddComponent<BigPopupControl>();
    matching->StartWaiting(PlayMode::TEAM);
    (void)Refuse(Scene::LobbyScene, 4029);
    EXPECT_EQ(matching->p_cancelCount(), 1);

    // With the ready room in progress, 4098 closes the popup and clears the room key, and leads
    // nowhere; the table's row for the same code goes to the lobby screen. Refuse leaves this flag
    // and the network manager alone, so both values reach the handling.
    QeBroadcastManager::IsReadyRoomProgress = true;
    QeNetworkManager::Instance().secretRoomKey = "SECRET-ROOM";
    popup->open();
    ASSERT_TRUE(popup->IsOpened(false));
    const Seen seen = Refuse(Scene::LobbyScene, 4098);
    EXPECT_FALSE(popup->IsOpened(false));
    EXPECT_TRUE(seen.leads.empty());
    EXPECT_TRUE(QeNetworkManager::Instance().secretRoomKey.empty());
}

// Records the held death it is handed.
class DeathTarget : public engine::Component
{
public:
    // Borrowed from the test, which must set it before the first Dead call and keep it alive as
    // long as this component.
    std::vector<std::string>* journal = nullptr;
    void Dead() { journal->push_back("Dead"); }
    const engine::NamedCallTable* NamedCalls() const override
    {
        // A held notification carries its target and the method's name as text, so Dead has to be
        // listed here under exactly that name to be reached.
        static const engine::NamedCallTable table{{engine::NamedCall("Dead", &DeathTarget::Dead)}};
        return &table;
    }
};

TEST_F(FailureHandling, ADeadCharacterLogsOnlyOnceTheHeldNotificationsAreReplayed)
{
    engine::SceneManager::LoadScene(static_cast<int>(Scene::Ingame));
    Step(0.0);
    std::vector<std::string> journal;
    Ingame::Init(Varnholt::Model::MyInfoData{});
    Ingame::inst->game().gameStatus = IngameStatus::Searching;
    auto* target = engine::SceneObject::Create("Target");
    target->AddComponent<DeathTarget>()->journal = &journal;
    NotificationsQueueMananger::Instance()->EnqueueNoti({engine::Ref<engine::SceneObject>(target), "Dead", {}});
    NotificationsQueueMananger::Instance()->EnqueueNoti({engine::Ref<engine::SceneObject>(target), "Dead", {}});
    ASSERT_EQ(NotificationsQueueMananger::Instance()->HeldCount(), 2u);

    // Log lines and Dead calls go into the same journal, so its order shows which of them came
    // first.
    auto token = Ingame::inst->eventManager().OnActionLog.Subscribe(
        [&journal](AllLogType, std::string text, std::string) { journal.push_back(std::move(text)); });
    auto* socketObject = engine::SceneObject::Create("Ingame_Socket");
    Ingame_Socket* facade = socketObject->AddComponent<Ingame_Socket>();
    // Refuse would load the scene and start a new match; building the refusal here leaves the
    // match with its held entries in place.
    auto refuse = [&]
    {
        auto request = std::make_shared<IngameRequest>(WebSocketRequest("act", 1, 0, engine::json::Value()), nullptr);
        WebSocketMessage reply;
        reply.code = 4006;
        request->SetResponse(reply);
        IngameRequestFailed::DebugIngameRequestFailed(facade, request, "Move");
    };
    refuse();
    // The replay hands out the first entry at once; the line waits for the rest.
    EXPECT_EQ(journal, V{"Dead"});
    // The frames let the second entry and then the log line come through: the line must follow an
    // empty queue, not the first delivery.
    RunFrames(8);
    EXPECT_FALSE(NotificationsQueueMananger::Instance()->IsRemainQue());
    EXPECT_EQ(journal, (V{"Dead", "Dead", "이미 난 죽었어"}));

    // Once the match has ended nothing follows the replay.
    journal.clear();
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYEND);
    refuse();
    RunFrames(4);
    EXPECT_TRUE(journal.empty());
}

TEST_F(FailureHandling, NoRequestOrNoReplyShowsNothing)
{
    // The facade is null in both calls, so a missing request or reply has to be noticed before the
    // facade is used.
    IngameRequestFailed::DebugIngameRequestFailed(nullptr, nullptr, "T");
    auto unanswered = std::make_shared<IngameRequest>(WebSocketRequest("act", 1, 0, engine::json::Value()), nullptr);
    IngameRequestFailed::DebugIngameRequestFailed(nullptr, unanswered, "T");
    EXPECT_TRUE(presenter->boxes.empty());
    EXPECT_FALSE(logs->Contains("ErrorCode"));
}

} // namespace
