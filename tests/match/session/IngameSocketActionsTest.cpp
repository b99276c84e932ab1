/*
 * Runs the facade's actions against a scripted match server and checks the request sent, the state
 * set while it is pending, and what the reply changes in the match, the HUD and the log. The
 * fixture starts a match, adds the panels and connects last. A test scripts replies with Scenario,
 * calls the facade, lets the replies arrive with Settle and reads the result from panel counters
 * and the received envelopes. Effects that take time, such as fades, the map transition and the
 * last words, need RunFor as well. Two derived fixtures use the same set-up in the lobby and
 * observer scenes.
 */
#include "MatchActionFixture.h"
#include "engine/camera/Camera.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Services.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneManager.h"
#include "match/hud/CastingUI.h"
#include "match/hud/ChattingManager.h"
#include "match/hud/IngameUIManager.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/hud/Ingame_Rest.h"
#include "match/hud/PanelAllTeamPlayers.h"
#include "match/hud/PanelHacking.h"
#include "match/hud/PanelObjects.h"
#include "match/hud/PanelSelectTeamAlert.h"
#include "match/hud/TeamAlertRig.h"
#include "match/hud/TeamAlertWheel.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/items/Ingame_RememberBox.h"
#include "match/items/Ingame_TreeNavigator.h"
#include "match/presentation/EffectManager.h"
#include "match/presentation/MoveMapEffect.h"
#include "match/session/IngameAction.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "match/state/SearchManager.h"
#include "observer/WatchingUIManager.h"
#include "support/SoundRig.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{

using match_test::MatchActionFixture;
namespace M = Varnholt::Model;
using nlohmann::json;

// The area InitMatch puts the player in. Moving here is a move to the current area and sends
// nothing, so tests that expect a request ask for another area, such as 3 or 4.
constexpr int32_t kStartArea = 5;

// A match root (the player "Ansel" in area 5, last word "remember me") and the match panels on one
// HUD object, the socket connected to the match socket.
class IngameSocketActionsTest : public MatchActionFixture
{
protected:
    void SetUp() override
    {
        MatchActionFixture::SetUp();
        // The match must exist before the panels wake, because some look at it then: the team
        // panel hides its object in a solo match.
        InitMatch(PlayMode::NORMAL);
        hud = engine::SceneObject::Create("Hud");
        basic = AddPanel<Ingame_Basic>(hud);
        casting = AddPanel<CastingUI>(hud);
        backdrop = engine::SceneObject::Create("Ingame_MainCollider")->AddComponent<Ingame_MainCollider>();
        rest = AddPanel<Ingame_Rest>(hud);
        hacking = AddPanel<PanelHacking>(hud);
        moveEffect = AddPanel<MoveMapEffect>(hud);
        remember = AddPanel<Ingame_RememberBox>(hud);
        navigator = AddPanel<Ingame_TreeNavigator>(hud);
        chat = AddPanel<ChattingManager>(hud);
        team = AddPanel<PanelAllTeamPlayers>(hud);
        effects = AddPanel<EffectManager>(hud);
        ConnectMatch();
    }

    // Tests call this again to change the mode or the last word. The panels are not rebuilt then,
    // so one that settled something on waking has to be put right by the test, and lines already
    // in actionLog stay there.
    void InitMatch(PlayMode mode, std::string lastWord = "remember me")
    {
        M::MyInfoData data;
        data.mode = static_cast<int32_t>(mode);
        data.fieldType = kStartArea;
        M::FieldCharacter me;
        me.userNickname = "Ansel";
        me.userLastword = std::move(lastWord);
        me.activeCharacterSkinType = 301;
        data.fieldCharacter = me;
        Ingame::Init(data);
        // Made anew for each match, since the event manager is reached through the current one;
        // the old subscription is replaced.
        actionLogSubscription = Ingame::inst->eventManager().OnActionLog.Subscribe(
            [this](AllLogType, std::string message, std::string)
            { actionLog.push_back(std::move(message)); });
    }
    // Looks the match up at each call. A reference kept from before a second InitMatch could
    // belong to the earlier match.
    PlayerContext& player() const { return Ingame::inst->player(); }

    // The "param" of each received envelope of that method, in order.
    static std::vector<json> ParamsOf(const std::string& method)
    {
        // An envelope without "param" counts as an empty object, so a request without arguments
        // still gives one entry and can be compared with json::object().
        std::vector<json> params;
        for (const auto& envelope : Received())
            if (envelope.value("method", "") == method)
                params.push_back(envelope.value("param", json::object()));
        return params;
    }

    engine::SceneObject* hud = nullptr;
    Ingame_Basic* basic = nullptr;
    CastingUI* casting = nullptr;
    Ingame_MainCollider* backdrop = nullptr;
    Ingame_Rest* rest = nullptr;
    PanelHacking* hacking = nullptr;
    MoveMapEffect* moveEffect = nullptr;
    Ingame_RememberBox* remember = nullptr;
    Ingame_TreeNavigator* navigator = nullptr;
    ChattingManager* chat = nullptr;
    PanelAllTeamPlayers* team = nullptr;
    EffectManager* effects = nullptr;
    std::vector<std::string> actionLog;
    engine::Subscription actionLogSubscription;
};

// ---- Movement ----

TEST_F(IngameSocketActionsTest, AMoveSendsTheAreaAppliesTheReplyAndEndsWithTheTransition)
{
    // The countdown of 42, the cool-down of 5, the area 3 and the two remembered items each come
    // back in a check below, which shows that the reply was applied part by part.
    Scenario(
        {{"shiftField",
          {{"result",
            {{"restrictRemainSec", 42},
             {"shiftFieldCoolTime", 5},
             {"me",
              {{"unn", "Ansel"}, {"cft", 3}, {"mfi", json::array({{{"fin", "a"}}, {{"fin", "b"}}})}}}}}}}});
    // Three entries go in first so that the reply's two can be told apart from them: a count of 2
    // means replaced, 5 would mean appended.
    remember->SetRememberBox(std::vector<M::FieldItem>(3));
    rest->openPopup();
    facade->StartMoveMap(3);
    // Optimistic until the reply: the move is under way and the search area is off.
    EXPECT_TRUE(facade->GetMovingMap());
    EXPECT_FALSE(basic->p_searchColliderActive());
    ASSERT_TRUE(Settle());

    EXPECT_EQ(ParamsOf("shiftField"), (std::vector<json>{{{"typeCode", 3}}}));
    EXPECT_EQ(basic->p_infoUpdates(), 1);
    // The rest panel closes with the reply and is closed once its fade-out has run.
    RunFor(Ingame_PanelBase::FADE_OUT_DURATION + 0.05);
    EXPECT_FALSE(rest->IsOpened());
    EXPECT_EQ(facade->p_fieldRestrictRemainSec(), 42);
    EXPECT_EQ(player().currentFieldType, 3);
    EXPECT_TRUE(moveEffect->p_isPlaying());
    // The box was cleared, then took what the reply's character remembers.
    EXPECT_EQ(remember->p_count(), 2u);
    EXPECT_EQ(player().p_fieldCharacterUpdates(), 1);
    EXPECT_EQ(navigator->p_mapUpdates(), 1);
    EXPECT_FLOAT_EQ(basic->p_moveCoolDown(), 5.0f);

    // The move stays under way until the transition has ended.
    EXPECT_TRUE(facade->GetMovingMap());
    // The flag was still set after the rest panel's fade-out, so the transition has to last longer
    // than that fade plus its margin. The extra 0.05 s here puts the check past the end and not on
    // it.
    RunFor(MoveMapEffect::kTransitionSeconds + 0.05);
    EXPECT_FALSE(facade->GetMovingMap());
    EXPECT_TRUE(basic->p_searchColliderActive());
    EXPECT_TRUE(basic->p_moveButtonsActive());
}

TEST_F(IngameSocketActionsTest, AReplyWithoutACountdownOrCoolDownLeavesBoth)
{
    // -1 and 0 stand for nothing to apply: the countdown set to 30 below stays 30, and the
    // cool-down stays at 0.
    Scenario({{"shiftField", {{"result", {{"restrictRemainSec", -1}, {"shiftFieldCoolTime", 0}}}}}});
    facade->SetLeftTime(30);
    basic->StartMoveCoolDown(0.0f);
    // Removed before the move starts, because with this panel present the move would stay under
    // way until its transition ended.
    engine::DestroyImmediate(moveEffect);
    facade->StartMoveMap(7);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(facade->p_fieldRestrictRemainSec(), 30);
    EXPECT_FLOAT_EQ(basic->p_moveCoolDown(), 0.0f);
    EXPECT_EQ(player().currentFieldType, 7);
    // Without the transition panel the move ends with the reply.
    EXPECT_FALSE(facade->GetMovingMap());
    EXPECT_EQ(player().p_fieldCharacterUpdates(), 0) << "a reply without a character changes none";
}

TEST_F(IngameSocketActionsTest, MovesThatAreRefusedBeforeSending)
{
    // Area 0: an error, nothing else.
    facade->StartMoveMap(0);
    EXPECT_TRUE(LogHas("fieldType is 0"));
    // The current area: only the backdrop closes.
    backdrop->SetActiveMainCollider(true);
    facade->StartMoveMap(kStartArea);
    EXPECT_FALSE(backdrop->IsShown());
    EXPECT_FALSE(facade->GetMovingMap());

    // A rest running while a move is under way: the rest is ended, the move refused.
    Scenario({{"suspendRest", {{"result", json::object()}}}});
    // Sets the flag by hand, with no request behind it. StartMoveMap ends the running rest before
    // it looks at the flag, so suspendRest goes out although the move itself is then refused and
    // no shiftField follows.
    facade->SetMovingMap(true);
    casting->ShowUI(CastingType::BANDAGE, 10.0f, nullptr);
    facade->StartMoveMap(2);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ReceivedMethods(), (std::vector<std::string>{"suspendRest"}));
    EXPECT_TRUE(LogHas("a move is under way"));
}

TEST_F(IngameSocketActionsTest, AMoveDuringAHackCancelsItFirst)
{
    hacking->StartProgress(70.0f, 35.0f, true, "HackMsg1", kStartArea, nullptr);
    facade->StartMoveMap(4);
    ASSERT_TRUE(Settle());
    // The list keeps the order of arrival: the hack is given up before the new area is asked for.
    EXPECT_EQ(ReceivedMethods(), (std::vector<std::string>{"cancelHacking", "shiftField"}));
    EXPECT_FALSE(hacking->isEnable());
    RunFor(Ingame_PanelBase::FADE_OUT_DURATION + 0.05);
    EXPECT_FALSE(hacking->IsOpened());
    EXPECT_EQ(actionLog, (std::vector<std::string>{"해킹을 중단하였습니다."}));
}

TEST_F(IngameSocketActionsTest, ARefusedMoveUndoesItsStateSoTheNextIsSentAtOnce)
{
    // An array scripts successive replies to one method: the first shiftField is refused with
    // 4001, the second accepted.
    Scenario(
        {{"shiftField", json::array({{{"code", 4001}, {"msg", "blocked"}}, {{"result", json::object()}}})}});
    facade->StartMoveMap(4);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(facade->GetMovingMap());
    EXPECT_TRUE(basic->p_searchColliderActive());
    EXPECT_EQ(player().currentFieldType, kStartArea);
    EXPECT_TRUE(LogHas("StartMoveMap_blocked")) << AllLogs();

    // Repeats the same move. If the refusal had left the under-way flag set, this call would be
    // turned away before sending and only one shiftField would arrive.
    facade->StartMoveMap(4);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ReceivedMethods(), (std::vector<std::string>{"shiftField", "shiftField"}));
    EXPECT_EQ(player().currentFieldType, 4);
}

TEST_F(IngameSocketActionsTest, AMoveOnAClosedSocketFailsAtOnceWithTheUndo)
{
    client->Close();
    ASSERT_TRUE(PumpUntil([&] { return client->State() == IngameClientStates::Closed; }));
    facade->StartMoveMap(4);
    // Read without Settle: the undo has to be complete when StartMoveMap returns, as no reply will
    // come to trigger it.
    EXPECT_FALSE(facade->GetMovingMap());
    EXPECT_TRUE(basic->p_searchColliderActive());
    // An accepted move also gives exactly one info update, so the refresh belongs to both
    // outcomes.
    EXPECT_EQ(basic->p_infoUpdates(), 1);
}

// ---- Rest ----

TEST_F(IngameSocketActionsTest, EndingACastByItsKind)
{
    Scenario({{"suspendRest", {{"result", json::object()}}},
              {"potentialDeactivate", {{"result", json::object()}}}});
    std::vector<std::string> triggers;
    auto token = Ingame::inst->eventManager().OnAnimationSetTrigger.Subscribe(
        [&](std::string trigger) { triggers.push_back(std::move(trigger)); });

    // A client-side cast (loading bullets) only closes.
    casting->ShowUI(CastingType::BULLET_LOAD, 5.0f, nullptr);
    facade->EndRest();
    EXPECT_EQ(casting->getCastingType(), CastingType::NONE);
    EXPECT_TRUE(Received().empty());

    // A bandage is a rest: the server ends it, and its reply closes the bar.
    casting->ShowUI(CastingType::BANDAGE, 5.0f, nullptr);
    facade->EndRest();
    // The bar is still open here. A rest is closed by the server's reply, unlike the bullet cast
    // above, which the call closes by itself.
    EXPECT_EQ(casting->getCastingType(), CastingType::BANDAGE);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(casting->getCastingType(), CastingType::NONE);
    EXPECT_EQ(triggers, (std::vector<std::string>{"idle"}));

    // A potential duration ends on the server only while it runs.
    casting->ShowPotentialUI(10.0f);
    facade->EndRest();
    ASSERT_TRUE(Settle());
    // The 10 s potential above was still running, so it sent potentialDeactivate. This one lasts 1
    // s and is over after 1.1 s, so ending it sends nothing and the list stays at two requests.
    casting->ShowPotentialUI(1.0f);
    RunFor(1.1);
    facade->EndRest();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ReceivedMethods(), (std::vector<std::string>{"suspendRest", "potentialDeactivate"}));

    // Ending a cast that is no rest sends nothing, and without a cast nothing happens at all.
    casting->ShowUI(CastingType::TRAP, 5.0f, nullptr);
    facade->EndCast();
    // EndCast leaves a trap cast alone. The cast is then closed through its own event, so that the
    // next two calls meet no cast at all.
    EXPECT_EQ(casting->getCastingType(), CastingType::TRAP);
    casting->OnEventEndRest();
    facade->EndCast();
    facade->EndRest();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Received().size(), 2u);
}

TEST_F(IngameSocketActionsTest, ARestStartsAndReportsItsFiguresOnlyWithoutACast)
{
    Scenario({{"beginRest", {{"result", {{"healthTic", 2}}}}},
              {"restInfo", {{"result", {{"healthTic", 1.5}, {"staminaTic", 3}, {"cureTime", 8}}}}}});
    M::RestResult figures;
    // The result is copied out in the callback, since the reply arrives only during Settle, after
    // this call has returned.
    facade->GetRestInfomation([&](const M::RestResult& result) { figures = result; });
    int started = 0;
    facade->StartRest(CastingType::HP_CURE, [&] { ++started; });
    ASSERT_TRUE(Settle());
    EXPECT_FLOAT_EQ(figures.staminaTic, 3.0f);
    EXPECT_FLOAT_EQ(figures.cureTime, 8.0f);
    EXPECT_EQ(started, 1);
    // The cast type travels as a number: HP_CURE goes out as 3.
    EXPECT_EQ(ParamsOf("beginRest"), (std::vector<json>{{{"restTypeCode", 3}}}));

    // With a cast running, both calls must stop before sending. Either callback would raise
    // started, so the unchanged 1 covers the two of them, and the 2 received requests are those
    // from above.
    casting->ShowUI(CastingType::HP_CURE, 5.0f, nullptr);
    facade->StartRest(CastingType::HP_CURE, [&] { ++started; });
    facade->GetRestInfomation([&](const M::RestResult&) { ++started; });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Received().size(), 2u);
    EXPECT_EQ(started, 1);
}

TEST_F(IngameSocketActionsTest, RestartingTheHudPutsItBackToIdle)
{
    auto* search = AddPanel<SearchManager>(hud);
    auto* popup = AddPanel<Ingame_ItemPopup>(hud);
    // The search area, the battle buttons and the move flag are first put in the opposite of their
    // idle state, so the checks below cannot pass on values that were never touched.
    basic->ActiveSearchCollider(false);
    basic->SetBtnStatusBattle(true);
    facade->SetMovingMap(true);
    facade->RestartUI();
    EXPECT_EQ(search->p_readyCount(), 1);
    EXPECT_TRUE(basic->p_searchColliderActive());
    EXPECT_FALSE(basic->p_battleButtons());
    EXPECT_EQ(popup->p_status(), Ingame_ItemPopup::Status::OPENED);
    EXPECT_TRUE(basic->IsOpened()) << "the static panels open again";
    EXPECT_FALSE(facade->GetMovingMap());
}

// ---- Shared result handling ----

TEST_F(IngameSocketActionsTest, TheSharedResultHandlingInItsOrder)
{
    SoundRig sound(world);
    M::ActionResult result;
    result.weaponEnhanceResult = M::WeaponEnhanceResult::FAILED;
    result.exhaust = true;
    // The fraction is dropped in the log line: 3.7 is reported as 3.
    result.exhaustDamage = 3.7f;
    M::FieldCharacter me;
    me.userNickname = "Ansel";
    // Six items are more than the box displays: its item list holds kShown entries while the count
    // still reports 6.
    me.memoryFieldItem.emplace(6);
    result.me = me;
    result.equipments = M::Equipments{};
    // One result object goes through three calls: a failed enhancement with exhaustion, a
    // successful one without, and none at all. The character stays in it throughout, hence three
    // character updates, while the exhaustion effect and its log line come once. The third call
    // adds no sound.
    facade->ProcessActionResult(result);
    result.weaponEnhanceResult = M::WeaponEnhanceResult::SUCCEED;
    result.exhaust = false;
    facade->ProcessActionResult(result);
    result.weaponEnhanceResult = M::WeaponEnhanceResult::NONE;
    facade->ProcessActionResult(result);

    // The exhaustion effect has its own sound.
    EXPECT_EQ(sound.StartedEffects(), (std::vector<QeE_SOUND_FX_TYPE>{QeE_SOUND_FX_TYPE::USE_BLACKIRON_FAIL,
                                                                      QeE_SOUND_FX_TYPE::SEARCH_EXHAUSTED,
                                                                      QeE_SOUND_FX_TYPE::USE_BLACKIRON}));
    EXPECT_EQ(effects->p_exhaustCount(), 1);
    EXPECT_EQ(actionLog, (std::vector<std::string>{"탈진하여 스태미너 대신 체력이 3 감소하였다."}));
    EXPECT_EQ(remember->p_items().size(), Ingame_RememberBox::kShown);
    EXPECT_EQ(remember->p_count(), 6u);
    EXPECT_EQ(player().p_fieldCharacterUpdates(), 3);
    EXPECT_TRUE(player().equipments.has_value());

    // An area skill's result without an inventory also keeps the inventory page the player chose.
    basic->WantChangeInventoryTypeForSetItem();
    M::UseFieldSkillResult skill;
    skill.inventory = M::Inventory{};
    facade->ProcessActionResult(skill);
    EXPECT_TRUE(basic->p_wantChangeInventoryTypeForSetItem());
    M::UseFieldSkillResult emptySkill;
    // The flag set above survived the result that carried an inventory; this one carries none and
    // clears it.
    facade->ProcessActionResult(emptySkill);
    EXPECT_FALSE(basic->p_wantChangeInventoryTypeForSetItem());
}

TEST_F(IngameSocketActionsTest, TheCharacterIsLeftAloneOnceTheMatchHasEnded)
{
    // From here on UpdateMe drops what it is given, so neither the update counter nor the nickname
    // moves.
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYEND);
    M::FieldCharacter me;
    me.userNickname = "Changed";
    facade->UpdateMe(me);
    EXPECT_EQ(player().p_fieldCharacterUpdates(), 0);
    EXPECT_EQ(player().GetMyNickname(), "Ansel");
}

TEST_F(IngameSocketActionsTest, TheTutorialsMasteryWarningHearsEveryUpdate)
{
    InitMatch(PlayMode::TUTORIAL);
    int warned = 0;
    facade->SetWarningWeaponMasteryCallback([&] { ++warned; });
    // An empty character is enough: the callback hears the update itself and needs no mastery
    // value in it.
    M::FieldCharacter empty;
    facade->UpdateMe(empty);
    EXPECT_EQ(warned, 1);
    EXPECT_EQ(player().p_fieldCharacterUpdates(), 1);
}

// ---- Chat, alerts, team actions and readiness ----

TEST_F(IngameSocketActionsTest, EachActionsBytesAndWhatItsReplyReaches)
{
    // Rows whose result is a record need one; the plain-object rows succeed on a bare 200.
    Scenario({{"checkNoMove", {{"result", {{"remainCount", 2}}}}},
              {"silenceChat", {{"result", json::object()}}},
              {"reviveTeamPlayer", {{"result", {{"isSuccess", true}}}}},
              {"ready2Move", {{"result", {{"wasStarted", true}}}}}});
    // Each variable starts at a value its reply does not give, so a callback that did not run
    // shows up in the checks at the end.
    int32_t remain = -1;
    bool revived = false;
    bool progressed = false;
    bool started = false;
    facade->SendChatMessage("hello", ChatType::SHOUT, 0);
    facade->SendCheckNoMove([&](int32_t count) { remain = count; });
    facade->MuteChat("Brom", 1);
    facade->ReviveTeam(7, [&](bool success) { revived = success; });
    facade->ReviveTeamPlayerProgress(7, 60, [&] { progressed = true; });
    facade->UpdateTeamStatus();
    facade->Ready([&](bool wasStarted) { started = wasStarted; });
    ASSERT_TRUE(Settle());

    // Listed in the order of the calls above and compared by index, so this also fixes the order
    // on the wire. Enum arguments appear as numbers, for example SHOUT as chatType 3.
    const std::vector<std::pair<std::string, json>> expected{
        {"chat", {{"message", "hello"}, {"chatType", 3}, {"chatSubType", 0}}},
        {"checkNoMove", json::object()},
        {"silenceChat", {{"enemyNick", "Brom"}, {"silenceType", 1}}},
        {"reviveTeamPlayer", {{"teamPlayerNumber", 7}}},
        {"reviveTeamPlayerProgress", {{"teamPlayerNumber", 7}, {"progress", 60}}},
        {"updateTeamStatus", json::object()},
        {"ready2Move", json::object()},
    };
    const auto received = Received();
    // This has to stop the test on a mismatch, because the loop below indexes received with the
    // length of expected.
    ASSERT_EQ(received.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(received[i]["method"], expected[i].first);
        EXPECT_EQ(received[i].value("param", json::object()), expected[i].second) << expected[i].first;
    }
    EXPECT_EQ(remain, 2);
    EXPECT_TRUE(player().IsMuteUser("Brom"));
    EXPECT_TRUE(revived);
    EXPECT_TRUE(progressed);
    EXPECT_TRUE(started);
    // The match chat shows the line under the player's match nickname.
    ASSERT_EQ(chat->p_paragraphs().size(), 1u);
    EXPECT_EQ(chat->p_paragraphs()[0].chatLog, "Ansel : hello");
    EXPECT_EQ(chat->p_paragraphs()[0].emoji, "hello");
}

TEST_F(IngameSocketActionsTest, RefusedRepliesReachTheirTagsAndShowNothing)
{
    Scenario({{"chat", {{"code", 4002}, {"msg", "slow down"}}},
              {"silenceChat", {{"code", 4002}, {"msg", "no"}}},
              {"reviveTeamPlayer", {{"code", 4002}, {"msg", "too far"}}},
              {"reviveTeamPlayerProgress", {{"code", 4002}, {"msg", "moved"}}},
              {"updateTeamStatus", {{"code", 4002}, {"msg", "later"}}}});
    // One flag serves both revive callbacks, as neither may run for a refused reply.
    bool called = false;
    facade->SendChatMessage("hello", ChatType::NONE, 0);
    facade->MuteChat("Brom", 1);
    facade->ReviveTeam(7, [&](bool) { called = true; });
    facade->ReviveTeamPlayerProgress(7, 30, [&] { called = true; });
    facade->UpdateTeamStatus();
    ASSERT_TRUE(Settle());
    // The chat keeps only the failure lines of the action log, never the refused message.
    for (const ChatParagraph& line : chat->p_paragraphs())
        EXPECT_EQ(line.chatLog.find("Ansel : "), std::string::npos) << line.chatLog;
    EXPECT_TRUE(player().GetMuteList().empty());
    EXPECT_FALSE(called);
    // A line is made of the row's tag, an underscore and the server's text. The tag need not be
    // the method's name: silenceChat reports as MuteChat.
    for (const char* line : {"SendChatMessage_slow down", "MuteChat_no", "reviveTeamPlayer_too far",
                             "reviveTeamPlayerProgress_moved", "updateTeamStatus_later"})
        EXPECT_TRUE(LogHas(line)) << line << "\n" << AllLogs();
}

TEST_F(IngameSocketActionsTest, MutingRecordsTheFlagOfTheTypeOneOrNot)
{
    Scenario({{"silenceChat", {{"result", json::object()}}}});
    // Only type 1 mutes. Type 2 for Cade and type 0 for Brom are recorded with the flag off, and
    // Brom's second request updates his entry, so three requests leave two entries in the order
    // the names first appeared.
    facade->MuteChat("Brom", 1);
    facade->MuteChat("Cade", 2);
    facade->MuteChat("Brom", 0);
    ASSERT_TRUE(Settle());
    const auto& list = player().GetMuteList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].userName, "Brom");
    EXPECT_FALSE(list[0].mute);
    EXPECT_EQ(list[1].userName, "Cade");
    EXPECT_FALSE(list[1].mute);
    EXPECT_FALSE(player().IsMuteUser("Brom"));
}

TEST_F(IngameSocketActionsTest, TeamAlertsOnlyInTeamModesAndTheOwnAlertShowsInTheTeamView)
{
    // The set-up's match is solo, so this alert must be dropped before anything is sent.
    facade->SendTeamAlert(M::TeamAlertType::Help, 0, "");
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Received().empty());

    InitMatch(PlayMode::TEAM);
    // The team panel hid its object when it woke in the solo match of the set-up.
    team->Owner()->SetActive(true);
    match_test::GiveTeamPanelAlerts(*team, 0);
    facade->SendTeamAlert(M::TeamAlertType::Enemy, 3, "Brom");
    facade->SendTeamAlert(M::TeamAlertType::ReviveStart, 0, "");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ParamsOf("alertTeam"),
              (std::vector<json>{{{"alertType", 1}, {"option1", 3}, {"option2", "Brom"}},
                                 {{"alertType", 30}, {"option1", 0}, {"option2", ""}}}));
    ASSERT_NE(team->p_myTeamAlert(), nullptr);
    // Both alerts went out, but the empty queue together with the Enemy alert on display shows
    // that the second was neither shown nor waiting.
    EXPECT_EQ(team->p_myTeamAlert()->queueAlert.size(), 0u) << "the revive start is not shown";
    const M::TeamPlayerLog* log = match_test::ShownAlert(team->p_myTeamAlert());
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->alertType, M::TeamAlertType::Enemy);
    // The name, skin 301 and area 5 are those InitMatch gave the player. "Brom" was only an
    // argument of the request and does not become the sender.
    EXPECT_EQ(log->nickName, "Ansel");
    EXPECT_EQ(log->actvieSkinType, 301);
    EXPECT_EQ(log->fieldType, kStartArea);
    EXPECT_EQ(log->desc, "여기 적이 있어!");
}

TEST_F(IngameSocketActionsTest, TheWheelSendsTheQuarterThePointerIsReleasedInAndNothingFromItsCentre)
{
    InitMatch(PlayMode::TEAM);
    // The team panel hid its object when it woke in the solo match of the set-up.
    team->Owner()->SetActive(true);
    // Set apart from the start area so that the last check can tell where its option1 of 7 comes
    // from.
    Ingame::inst->player().currentFieldType = 7;
    engine::SceneObject* cameraObject = engine::SceneObject::Create("MainCamera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(1.0f);
    // The wheel's objects as the team panel's layout holds them.
    engine::SceneObject* root = engine::SceneObject::Create("TeamPanel");
    engine::SceneObject* toggle = engine::SceneObject::Create("Toggle", root);
    // Placed off the origin so that the wheel has to be moved here for its x of 0.3 to match.
    toggle->SetLocalPosition({0.3f, -0.2f, 0.0f});
    engine::SceneObject* wheel = engine::SceneObject::Create("TeamMessage", root);
    wheel->AddComponent<PanelSelectTeamAlert>();
    engine::SceneObject::Create("SelectedCancel", wheel);
    // FallowMe has to stay last in this list, because the end of the test picks its entry as the
    // wheel's last child.
    for (M::TeamAlertType type : {M::TeamAlertType::Monster, M::TeamAlertType::Enemy, M::TeamAlertType::Help,
                                  M::TeamAlertType::RunAway, M::TeamAlertType::FallowMe})
    {
        engine::SceneObject* item = engine::SceneObject::Create("Item", wheel);
        engine::SceneObject::Create("Select", item);
        item->AddComponent<SelectTeamAlertEntry>()->alertType = type;
    }
    TeamAlertWheel& picker = team->p_wheel();
    picker.Bind(*team, root);
    EXPECT_FALSE(wheel->ActiveSelf());
    EXPECT_FLOAT_EQ(wheel->LocalPosition().x, 0.3f) << "at the toggle's place";

    engine::Runtime::Instance().SetInputHook([] { engine::Services::BeginInputFrame(); });
    const auto input = engine::Services::Input();
    // Takes offsets in world units from the toggle, not from the middle of the screen. The mouse
    // works in screen coordinates, so the camera converts them, and the step lets the wheel react
    // to the new position before the caller goes on.
    auto dragTo = [&](float dx, float dy)
    {
        const engine::Vector3 screen =
            camera->WorldToScreenPoint(toggle->Position() + engine::Vector3(dx, dy, 0.0f));
        input->MoveMouse({screen.x, screen.y});
        Step();
    };
    struct Case
    {
        float dx, dy;
        std::vector<json> sent;
    };
    // The first offset lies about 0.08 from the toggle (the root of 0.05 squared plus 0.06
    // squared), inside the dead zone, so it sends nothing. The others are taken by quarter:
    // straight up sends 2, mostly left sends 1 and mostly down sends 3, so a small sideways part
    // does not change the choice.
    const Case cases[] = {
        {0.05f, 0.06f, {}},
        {0.0f, 0.4f, {{{"alertType", 2}, {"option1", 0}, {"option2", ""}}}},
        {-0.4f, 0.1f, {{{"alertType", 1}, {"option1", 0}, {"option2", ""}}}},
        {0.1f, -0.4f, {{{"alertType", 3}, {"option1", 0}, {"option2", ""}}}},
    };
    size_t before = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        // The pointer returns to the toggle before the press, so no case starts with the previous
        // case's direction.
        dragTo(0.0f, 0.0f);
        team->OnClickDownToggle();
        EXPECT_TRUE(wheel->ActiveSelf());
        dragTo(c.dx, c.dy);
        team->OnClickUpToggle();
        EXPECT_FALSE(wheel->ActiveSelf());
        Step();
        ASSERT_TRUE(Settle());
        const std::vector<json> all = ParamsOf("alertTeam");
        // ParamsOf returns everything sent so far, so only the part from before onwards belongs to
        // this case. The counter then moves on; for the dead zone case both stay 0 and the part is
        // empty.
        EXPECT_EQ(std::vector<json>(all.begin() + static_cast<long>(before), all.end()), c.sent);
        before = all.size();
    }
    // A drag to the right lights only the Help item, the centre off.
    team->OnClickDownToggle();
    dragTo(0.5f, 0.0f);
    EXPECT_EQ(picker.p_chosen(), M::TeamAlertType::Help);
    EXPECT_FALSE(wheel->Find("SelectedCancel")->ActiveSelf());
    // Counting the lit items as well as checking their type catches an item that stayed lit from
    // an earlier direction.
    int lit = 0;
    for (engine::SceneObject* item : wheel->Children())
        if (const auto* entry = item->GetComponent<SelectTeamAlertEntry>();
            entry != nullptr && entry->IsSelected())
        {
            ++lit;
            EXPECT_EQ(entry->alertType, M::TeamAlertType::Help);
        }
    EXPECT_EQ(lit, 1);
    dragTo(0.0f, 0.05f);
    EXPECT_TRUE(wheel->Find("SelectedCancel")->ActiveSelf()) << "back in the dead zone";
    // Released in the dead zone, which ends the drag without choosing an alert.
    team->OnClickUpToggle();
    Step();

    // FallowMe carries the player's area.
    team->p_wheel().alert->OnClickAlertEnrty(wheel->Children().back()->GetComponent<SelectTeamAlertEntry>());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ParamsOf("alertTeam").back(), (json{{"alertType", 9}, {"option1", 7}, {"option2", ""}}));
}

TEST_F(IngameSocketActionsTest, ReadyWithoutAMatchClientDoesNothing)
{
    // Without a client there is neither a reply nor a failed send to report, so Ready leaves its
    // callback uncalled and a caller must not wait for it.
    facade->CloseSocket();
    bool called = false;
    facade->Ready([&](bool) { called = true; });
    EXPECT_FALSE(called);
}

TEST_F(IngameSocketActionsTest, LastWordsGoOutTwoSecondsAfterDeathWhenThereAreAny)
{
    facade->ShoutDeadMessage();
    // The two checks bracket the delay: nothing may have gone out at 1.9 s, and the message must
    // have gone out by 2.1 s.
    RunFor(1.9);
    EXPECT_TRUE(Received().empty());
    RunFor(0.2);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ParamsOf("chat"),
              (std::vector<json>{{{"message", "remember me"}, {"chatType", 6}, {"chatSubType", 0}}}));

    // An empty last word must send nothing, so after 2.5 s the count is still the 1 from the first
    // half.
    InitMatch(PlayMode::NORMAL, "");
    facade->ShoutDeadMessage();
    RunFor(2.5);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ParamsOf("chat").size(), 1u);
}

TEST_F(IngameSocketActionsTest, AreaBansPlayTheMegaphoneOfTheirStep)
{
    SoundRig sound(world);
    sound.Engine().AddEvent("event:/Announce/Default/alarm_megaphone_ban");
    // These steps lie outside the range that has an announcement and must start nothing; 1 and 9
    // below lie inside it.
    for (int32_t step : {0, 10, -3})
        facade->PlayAnnounceBan(step);
    facade->PlayAnnounceBan(1);
    facade->PlayAnnounceBan(9);
    RunFor(30);
    // The steps count from 1 and the timeline from 0, so step 1 starts at 0 ms and step 9 at 8
    // times 1000, which is 8000 ms. A sound from one of the refused steps would add an entry.
    std::vector<int> timelines;
    for (const auto& start : sound.Engine().Starts())
        if (start.path == "event:/Announce/Default/alarm_megaphone_ban")
            timelines.push_back(start.timelineMs);
    // Announcement i starts at second i of the megaphone's timeline.
    EXPECT_EQ(timelines, (std::vector<int>{0, 8000}));
}

// ---- Blocking the controls ----

TEST_F(IngameSocketActionsTest, ABlockingRequestHoldsTheLoadingPanelUntilItsReply)
{
    // The panel is created here and not in the shared set-up, so the other tests also show that
    // blocking requests work without it.
    auto* ui = AddPanel<IngameUIManager>(hud);
    Scenario({{"shiftField", {{"delayMs", 50}, {"result", json::object()}}}});
    facade->StartMoveMap(3);
    EXPECT_TRUE(ui->p_loading());
    // The reply comes 50 ms later; the panel opened within the call has to stay up until then and
    // be closed by the reply.
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(ui->p_loading());

    // A row that does not block leaves the panel alone.
    constexpr IngameAction search{IngameCatalogue::StartSearch, "StartSearch"};
    (void)search.Send(*facade, {});
    EXPECT_FALSE(ui->p_loading());
    ASSERT_TRUE(Settle());

    // A connection that closes takes the panel down with it.
    ui->OpenLoading();
    // The panel was opened by hand with no request pending, so only the closing connection can
    // take it down.
    server().Control("POST", "match/command", {{"close", 1000}});
    ASSERT_TRUE(PumpUntil([&] { return client->State() == IngameClientStates::Closed; }));
    EXPECT_FALSE(ui->p_loading());
}

// ---- Outside the match scene ----

class ActionsInTheLobby : public IngameSocketActionsTest
{
protected:
    // Replaces only the scene; the match, the panels and the connection come from the inherited
    // set-up. A difference in behaviour therefore comes from the scene.
    QeE_GAMESCENE_TYPE SceneAtStart() const override { return QeE_GAMESCENE_TYPE::LobbyScene; }
};

TEST_F(ActionsInTheLobby, NoActionLogAndASentChatLineShowsNowhereButTheWaitingRoom)
{
    // There is a match with a subscribed log here, so the missing line is due to the scene and not
    // to a missing listener.
    Ingame_Socket::MakeActionLog("line");
    EXPECT_TRUE(actionLog.empty());

    Scenario({{"chat", {{"result", json::object()}}}});
    facade->SendChatMessage("hi", ChatType::NONE, 0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ReceivedMethods(), (std::vector<std::string>{"chat"}));
    // The message did reach the server; only its display in the match chat is left out.
    EXPECT_TRUE(chat->p_paragraphs().empty());

    // The lobby has no loading panel of the match.
    auto* ui = AddPanel<IngameUIManager>(hud);
    // A null callback is accepted. The same call opens a loading panel in the observer scene, so
    // an unopened one here is the lobby's doing.
    facade->SendCheckNoMove(nullptr);
    EXPECT_FALSE(ui->p_loading());
    ASSERT_TRUE(Settle());
}

class ActionsInTheObserverScene : public IngameSocketActionsTest
{
protected:
    // As with the lobby fixture, the match stays the same and only the scene changes.
    QeE_GAMESCENE_TYPE SceneAtStart() const override { return QeE_GAMESCENE_TYPE::Observer; }
};

TEST_F(ActionsInTheObserverScene, TheObserverScreenShowsTheLoadingPanel)
{
    // Both screens exist at once, so the choice between their loading panels has to follow the
    // scene and not which of them is present.
    auto* observerUi = AddPanel<SpectatorUIManager>(hud);
    auto* matchUi = AddPanel<IngameUIManager>(hud);
    // The delay keeps the request pending while both panels are compared; the reply then closes
    // the one that was opened.
    Scenario({{"checkNoMove", {{"delayMs", 50}, {"result", json::object()}}}});
    facade->SendCheckNoMove(nullptr);
    EXPECT_TRUE(observerUi->p_loading());
    EXPECT_FALSE(matchUi->p_loading());
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(observerUi->p_loading());
}

} // namespace
