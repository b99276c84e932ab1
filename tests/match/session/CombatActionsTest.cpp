/*
 * Drives the combat calls of the match facade (attacks, a combat skill, targeting, stance changes)
 * against a scripted match socket. It checks both directions: the method and parameters that go
 * out, and what a reply does to the fight stage, the player's record, the action log and the
 * defeat panel. A test scripts its replies with Scenario before calling the facade and waits with
 * Settle before looking at results. The match in Ingame::inst and the game manager's mode are
 * shared state, so a case that ends the match has to start a new one.
 */
#include "MatchActionFixture.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/items/Ingame_RememberBox.h"
#include "match/presentation/BattleManager.h"
#include "match/presentation/ending/GameOverEffect.h"
#include "match/presentation/MoveMapEffect.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "match/hud/PanelObjects.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using match_test::MatchActionFixture;
namespace M = Varnholt::Model;
using nlohmann::json;

json Side(const std::string& nickname, bool dead = false)
{
    json side{{"nn", nickname}, {"wpt", 1}, {"cht", 1}};
    if (dead)
        side["drr"] = {{"drt", 3}, {"knn", "Bram"}};
    return side;
}
// An attack reply: the player's blow with that result, and the player's record with that status.
json AttackReply(int myResult, int myStatus)
{
    // The tests pass (2, 1) for a blow the player survives and (1, 3) for one that kills the
    // player. The death reason is part of both, so its presence alone must not count as a defeat:
    // with (2, 1) the player's record is still applied.
    return {{"enemyNickname", "Bram"},
            {"fightInfoList", json::array({{{"aif", Side("Ansel")}, {"dif", Side("Bram")}, {"fat", 1},
                                            {"frt", myResult}, {"tdm", 30.0}, {"hs", true}}})},
            {"me", {{"unn", "Ansel"}, {"ctt", myStatus}, {"wwd", "steady"}}},
            {"deadReasonResult", {{"drt", 3}, {"knn", "Bram"}}}};
}

// The combat actions against the match socket, on a match with the player "Ansel" in area 5.
class CombatActionsTest : public MatchActionFixture
{
protected:
    // The match is started before the panels and the connection are made, so Ingame::inst is
    // already filled when they come up.
    void SetUp() override
    {
        MatchActionFixture::SetUp();
        StartMatch(PlayMode::NORMAL);
        hud = engine::SceneObject::Create("Hud");
        battle = AddPanel<BattleManager>(hud);
        defeat = AddPanel<GameOverEffect>(hud);
        basic = AddPanel<Ingame_Basic>(hud);
        backdrop = engine::SceneObject::Create("Ingame_MainCollider")->AddComponent<Ingame_MainCollider>();
        moveEffect = AddPanel<MoveMapEffect>(hud);
        ConnectMatch();
        // Set by hand so that a defeat can be told by the mode: a deadly reply has to move it from
        // PLAYING to PLAYEND.
        QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYING);
    }
    // Builds a match from a minimal record; SetUp calls it, and a test may call it again for a
    // fresh match in another mode. The nickname has to stay the one AttackReply uses, because the
    // reply names the player by it. A second call replaces the held subscription with one on the
    // current match, while the lines already in actionLog stay.
    void StartMatch(PlayMode mode)
    {
        M::MyInfoData data;
        data.mode = static_cast<int32_t>(mode);
        data.fieldType = 5;
        M::FieldCharacter me;
        me.userNickname = "Ansel";
        data.fieldCharacter = me;
        Ingame::Init(data);
        Ingame::inst->player().UpdateFieldCharacter(&me);
        // Idle is the status a match has once its HUD has started. No intro plays in this fixture,
        // so it is set directly.
        Ingame::inst->game().gameStatus = IngameStatus::Idle;
        logSubscription = Ingame::inst->eventManager().OnActionLog.Subscribe(
            [this](AllLogType, std::string line, std::string) { actionLog.push_back(std::move(line)); });
    }
    // Picks the requests with that method out of all that were received, in the same order. A
    // request without "param" counts as an empty object, so the size of the result is the number
    // of requests, and zero means that the method was not sent.
    static std::vector<json> ParamsOf(const std::string& method)
    {
        std::vector<json> params;
        for (const auto& envelope : Received())
            if (envelope.value("method", "") == method)
                params.push_back(envelope.value("param", json::object()));
        return params;
    }
    // Looked up at each call and not stored, because StartMatch may have put another match in
    // Ingame::inst.
    PlayerContext& player() const { return Ingame::inst->player(); }
    GameContext& game() const { return Ingame::inst->game(); }

    engine::SceneObject* hud = nullptr;
    BattleManager* battle = nullptr;
    GameOverEffect* defeat = nullptr;
    Ingame_Basic* basic = nullptr;
    Ingame_MainCollider* backdrop = nullptr;
    MoveMapEffect* moveEffect = nullptr;
    std::vector<std::string> actionLog;
    engine::Subscription logSubscription;
};

TEST_F(CombatActionsTest, AnAttackGoesToTheAnimalOrThePlayerItNames)
{
    struct Case
    {
        const char* name;
        std::function<void(Ingame_Socket&)> attack;
        const char* method;
        json param;
    };
    // Animal 3 goes out as "attackMonster", Bram as "attackFieldCharacter". A plain attack sends
    // its weapon as attackType, 1 for BLADE and 2 for STAB, with skillId 0. A combat skill sends
    // attackType 3 and its own id, 2501, even though its weapon is BLADE.
    const std::vector<Case> cases{
        {"an animal", [](Ingame_Socket& f) { f.StartAttack(3, "", QeE_WEAPON_TYPE::BLADE); }, "attackMonster",
         {{"attackType", 1}, {"skillId", 0}, {"monster", 3}}},
        {"a player", [](Ingame_Socket& f) { f.StartAttack(0, "Bram", QeE_WEAPON_TYPE::STAB); },
         "attackFieldCharacter", {{"attackType", 2}, {"skillId", 0}, {"enemyUserNick", "Bram"}}},
        {"a combat skill", [](Ingame_Socket& f) { f.UseCombatAbility(0, "Bram", QeE_WEAPON_TYPE::BLADE, 2501); },
         "attackFieldCharacter", {{"attackType", 3}, {"skillId", 2501}, {"enemyUserNick", "Bram"}}},
        {"targeting", [](Ingame_Socket& f) { f.TargetingEnemy("Bram"); }, "targetingEnemy",
         {{"enemyNickname", "Bram"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.attack(*facade);
        ASSERT_TRUE(Settle());
        const std::vector<json> received = Received();
        ASSERT_FALSE(received.empty());
        // Only the newest request is compared, so those left from earlier cases do not disturb
        // this one.
        EXPECT_EQ(received.back().value("method", ""), c.method);
        EXPECT_EQ(received.back().value("param", json::object()), c.param);
    }
}

TEST_F(CombatActionsTest, AnAttackReplyPlaysTheFightThenAppliesThePlayersRecord)
{
    json reply = AttackReply(2, 1);
    reply["enemyInformation"] = {{"unn", "Bram"}, {"wwd", "not today"}, {"ast", 402}};
    Scenario({{"attackFieldCharacter", {{"result", reply}}}});
    facade->StartAttack(0, "Bram", QeE_WEAPON_TYPE::BLADE);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(battle->IsBattle());
    ASSERT_TRUE(battle->p_enemyInfo().has_value());
    EXPECT_EQ(battle->p_enemyInfo()->watchWord, "not today");
    EXPECT_NE(game().GetEnemyInfomation("Bram"), nullptr) << "the opponent is learnt";
    // StartMatch gives the player no watch word, so "steady" can only have come from the reply.
    EXPECT_EQ(player().fieldCharacter->userWatchword, "steady");
    EXPECT_EQ(actionLog.size(), 1u) << "the player's blow in the log";
}

TEST_F(CombatActionsTest, AReplyWithoutTheOpponentsRecordUsesTheKnownOne)
{
    M::EnemyInfomation known;
    known.userNickname = "Bram";
    known.userWatchword = "again?";
    // The scripted reply has no "enemyInformation", so the name and watch word on the stage can
    // only come from this stored record.
    game().EnemyFindUpdated(known);
    Scenario({{"attackFieldCharacter", {{"result", AttackReply(2, 1)}}}});
    facade->StartAttack(0, "Bram", QeE_WEAPON_TYPE::BLADE);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(battle->p_enemyInfo().has_value());
    EXPECT_EQ(battle->p_enemyInfo()->nickname, "Bram");
    EXPECT_EQ(battle->p_enemyInfo()->watchWord, "again?");
}

TEST_F(CombatActionsTest, ADeadlyReplyPlaysTheDefeatOrInATutorialRevivesForPractice)
{
    struct Case
    {
        PlayMode mode;
        bool revives;
    };
    for (const Case& c : {Case{PlayMode::NORMAL, false}, Case{PlayMode::TUTORIAL, true}})
    {
        SCOPED_TRACE(engine::Enum<PlayMode>::Name(c.mode));
        // The normal case leaves the mode at PLAYEND, so each case starts its own match and sets
        // the mode back to PLAYING.
        StartMatch(c.mode);
        QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYING);
        Scenario({{"attackFieldCharacter", {{"result", AttackReply(1, 3)}}},
                  {"reviveForPractice", {{"result", {{"fieldType", 7}, {"fieldRestrictRemainSec", 40},
                                                     {"restrictionFieldStep", 6}}}}}});
        // The panels outlive both matches and their counters run on, so each case compares with
        // its own starting value. The normal case takes the lose count from 0 to 1, and the
        // tutorial case then expects it to stay at 1.
        const int32_t loses = defeat->p_loseCount();
        const int32_t forced = battle->p_forceEndCount();
        backdrop->SetActiveMainCollider(true);
        facade->StartAttack(0, "Bram", QeE_WEAPON_TYPE::BLADE);
        // Settled twice because there can be two exchanges: the revive request is sent only after
        // the attack's reply has come in.
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(Settle());
        EXPECT_EQ(ParamsOf("reviveForPractice").size(), c.revives ? 1u : 0u);
        EXPECT_EQ(player().fieldCharacter->userWatchword, "") << "the dead player's record is not applied";
        if (c.revives)
        {
            EXPECT_EQ(defeat->p_loseCount(), loses);
            EXPECT_EQ(player().currentFieldType, 7);
            EXPECT_EQ(battle->p_forceEndCount(), forced + 1) << "the revive ends the fight";
            RunFor(BattleManager::kSlideOutSeconds + 0.05); // the stage slides out first
            EXPECT_FALSE(battle->IsBattle());
            EXPECT_FALSE(facade->GetMovingMap());
            EXPECT_EQ(facade->p_fieldRestrictRemainSec(), 40);
            EXPECT_FALSE(backdrop->IsShown()) << "the revive closes the popups and the backdrop";
            EXPECT_EQ(actionLog.back(), "지금부터 금지구역은 재개방되지 않는다.");
        }
        else
        {
            EXPECT_EQ(QeGameManager::Instance().p_modeStatus(), QeE_GAME_MODE::PLAYEND);
            EXPECT_EQ(defeat->p_loseCount(), loses + 1);
            // The type is read from "drt" in the reply: the 3 sent there arrives as Damage.
            EXPECT_EQ(defeat->p_reason().type, M::DeadReasonResult::Type::Damage);
        }
    }
}

TEST_F(CombatActionsTest, AStanceChangeTellsItsCallerBeforeARefusalIsReported)
{
    // The replies are used in order: the first change is refused with code 4001, the second is
    // accepted.
    Scenario({{"changeStance", json::array({{{"code", 4001}, {"msg", "no"}}, {{"result", json::object()}}})}});
    std::vector<std::string> seen;
    // The callback looks into the log at the moment it runs. The report must not be there yet,
    // which fixes the order: first the caller learns of the refusal, then it is reported.
    facade->SendChangeStance(CharacterStance::AVOID,
                             [&](bool ok)
                             {
                                 seen.push_back(ok ? "ok" : "refused");
                                 seen.push_back(LogHas("StartChangeStance") ? "reported" : "not yet reported");
                             });
    ASSERT_TRUE(Settle());
    facade->SendChangeStance(CharacterStance::BATTLE, [&](bool ok) { seen.push_back(ok ? "ok" : "refused"); });
    ASSERT_TRUE(Settle());
    // The refused change adds two entries and the accepted one a single entry, so the list also
    // shows that each callback ran exactly once.
    EXPECT_EQ(seen, (std::vector<std::string>{"refused", "not yet reported", "ok"}));
    // A refusal does not block the next change: both requests went out, AVOID as 2 and BATTLE as
    // 1.
    EXPECT_EQ(ParamsOf("changeStance"), (std::vector<json>{{{"stanceCode", 2}}, {{"stanceCode", 1}}}));
}

} // namespace
