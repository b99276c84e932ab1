/*
 * Feeds hand-built notices (an attack on the player, deaths, a win, a shutdown, a vanished target)
 * straight to the handlers of the notification component and checks what they do to the match and
 * its panels. The handlers work on shared state: Ingame::inst, the game manager's mode and
 * QeNetworkManager. Results are read from there, from the panels' counters, or from the events
 * that StartMatch records. Banners and the stage's slide-out need game time, so tests move it on
 * with Step or RunFor before they look. The mode matters throughout: once a killing blow has set
 * PLAYEND, the rest of that notice is dropped.
 */
#include "MatchActionFixture.h"
#include "data/GameDB.h"
#include "data/lookups/ActionResultLookups.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/tables/SkillDB.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "match/Ingame.h"
#include "match/hud/CastingUI.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/hud/PanelObjects.h"
#include "match/presentation/BackGroundMapEffect.h"
#include "match/presentation/BattleManager.h"
#include "match/presentation/EffectManager.h"
#include "match/presentation/EventEffect.h"
#include "match/presentation/ending/GameOverEffect.h"
#include "match/presentation/ending/GameWinEffect.h"
#include "match/presentation/result/Ingame_Result.h"
#include "match/session/notifications/Ingame_Socket_Notification.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "model/records/ActionResult.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using match_test::MatchActionFixture;
namespace M = Varnholt::Model;

// Skill codes cast on the player. The first two must not raise OnDamaged, while kLoudCast must.
constexpr int32_t kQuietCast = 5068;
constexpr int32_t kQuietSkill = 3031;
constexpr int32_t kLoudCast = 2020;

// A healthy fighter with a blade. Tests add skills, effects or a death reason afterwards, on the
// side that needs them.
M::FightUnitInfo Side(const std::string& nickname)
{
    return M::FightUnitInfo(nickname, 0, 0, QeE_WEAPON_TYPE::BLADE, M::HealthStatus::NORMAL);
}
// The default type makes a plain combat line. Pass Skill for a cast, which does not count as the
// attacker's combat line when the banner is chosen.
M::FightInfo Blow(const std::string& attacker, const std::string& defender, M::FightResultType result,
                  M::FightAttackType type = M::FightAttackType::Normal)
{
    return M::FightInfo(Side(attacker), Side(defender), type, result, 12.6f, 0.0f, true);
}
M::EnemyInfomation Enemy(const std::string& nickname)
{
    M::EnemyInfomation enemy;
    enemy.userNickname = nickname;
    enemy.activeCharacterSkinType = 402;
    return enemy;
}
// Another player's attack on the player: the attacker's blow, with the player's record.
M::DamagedByUserAttack AttackBy(const std::string& attacker, M::FightResultType result)
{
    // The same nickname goes into the notice, the opponent's record and the blow, so the three
    // agree. Tests that need a notice without a combat line or a record build it by hand.
    M::DamagedByUserAttack attack;
    attack.enemyNickname = attacker;
    attack.enemyInformation = Enemy(attacker);
    attack.fightInfoList = std::vector<M::FightInfo>{Blow(attacker, "Ansel", result)};
    return attack;
}

// The match component's fight, death and end handlers on a match with the player "Ansel" (area
// 5), its panels on one HUD object and the socket connected to the match socket.
class FightNotificationsTest : public MatchActionFixture
{
protected:
    void SetUp() override
    {
        MatchActionFixture::SetUp();
        auto skills = std::make_shared<SkillDB>();
        // The rows differ in nothing but the code, so a difference between the quiet and the loud
        // codes cannot come from the table.
        for (int32_t id : {kQuietCast, kQuietSkill, kLoudCast})
        {
            SkillData row;
            row.id = id;
            row.skillId = id;
            row.skillType = SkillType::FIELD;
            row.holder = SkillHolder::CHARACTER;
            row.skillLogNotiType = SkillLogNotiType::Cast;
            skills->skillData.push_back(row);
        }
        GameDB::skill = skills;
        StartMatch(PlayMode::NORMAL);
        hud = engine::SceneObject::Create("Hud");
        battle = AddPanel<BattleManager>(hud);
        defeat = AddPanel<GameOverEffect>(hud);
        win = AddPanel<GameWinEffect>(hud);
        effects = AddPanel<EffectManager>(hud);
        banners = AddPanel<EventEffect>(hud);
        background = AddPanel<BackGroundMapEffect>(hud);
        basic = AddPanel<Ingame_Basic>(hud);
        backdrop = engine::SceneObject::Create("Ingame_MainCollider")->AddComponent<Ingame_MainCollider>();
        casting = AddPanel<CastingUI>(hud);
        result = AddPanel<Ingame_Result>(hud);
        // Added before ConnectMatch, so the component is in place when the connection opens.
        notification = object->AddComponent<Ingame_Socket_Notification>();
        ConnectMatch();
        QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYING);
    }
    // The subscriptions go first, before the base class takes its part down, since their callbacks
    // write into this fixture. The skill table and the network manager are global: without the
    // reset, a win noted in isGameWin and previousPlayMode would carry over into the next test.
    void TearDown() override
    {
        subscriptions.clear();
        GameDB::Clear();
        QeNetworkManager::ResetInstanceForTests();
        MatchActionFixture::TearDown();
    }
    // Starts a match in area 5 for the player "Ansel". Blows on "Ansel" and a win notice for
    // "Ansel" are about this record, so the name has to match in all of them.
    void StartMatch(PlayMode mode)
    {
        M::MyInfoData data;
        data.mode = static_cast<int32_t>(mode);
        data.fieldType = 5;
        M::FieldCharacter me;
        me.userNickname = "Ansel";
        me.activeCharacterSkinType = 301;
        data.fieldCharacter = me;
        Ingame::Init(data);
        Ingame::inst->player().UpdateFieldCharacter(&me);
        Ingame::inst->game().gameStatus = IngameStatus::Idle;
        // Each event is recorded and not checked on the spot, so a test can also prove that a
        // handler raised none.
        IngameEventManager& events = Ingame::inst->eventManager();
        subscriptions.push_back(events.OnActionLog.Subscribe([this](AllLogType, std::string line, std::string)
                                                             { actionLog.push_back(std::move(line)); }));
        subscriptions.push_back(events.OnDamaged.Subscribe([this](int32_t code) { damaged.push_back(code); }));
        subscriptions.push_back(events.OnUpdateBattle.Subscribe([this] { ++battleUpdates; }));
        subscriptions.push_back(events.OnAnimationUpdate.Subscribe([this](std::string clip) { clips.push_back(clip); }));
    }
    GameContext& game() const { return Ingame::inst->game(); }
    PlayerContext& player() const { return Ingame::inst->player(); }
    QeE_GAME_MODE Mode() const { return QeGameManager::Instance().p_modeStatus(); }

    engine::SceneObject* hud = nullptr;
    BattleManager* battle = nullptr;
    GameOverEffect* defeat = nullptr;
    GameWinEffect* win = nullptr;
    EffectManager* effects = nullptr;
    EventEffect* banners = nullptr;
    BackGroundMapEffect* background = nullptr;
    Ingame_Basic* basic = nullptr;
    Ingame_MainCollider* backdrop = nullptr;
    CastingUI* casting = nullptr;
    Ingame_Result* result = nullptr;
    Ingame_Socket_Notification* notification = nullptr;
    std::vector<std::string> actionLog;
    std::vector<int32_t> damaged;
    std::vector<std::string> clips;
    int battleUpdates = 0;
    std::vector<engine::Subscription> subscriptions;
};

// ---- fight ----

TEST_F(FightNotificationsTest, TheAttackerIsLearntUnlessItIsAManlessRobot)
{
    struct Case
    {
        const char* name;
        std::vector<int32_t> hitSkills;
        bool learnt;
    };
    // A hit skill of 2013 is what tells the robot from a player. Its notice brings a record like
    // the other one, but that record must not join the known enemies.
    for (const Case& c : {Case{"a player", {}, true}, Case{"a manless robot", {2013}, false}})
    {
        SCOPED_TRACE(c.name);
        // Each case has its own nickname; with a shared one, the lookup in the second case would
        // find the record learnt in the first.
        M::DamagedByUserAttack attack = AttackBy(std::string("Brannoc-") + c.name, M::FightResultType::DAMAGED);
        (*attack.fightInfoList)[0].attackerInfo->hitSkillList = c.hitSkills;
        notification->Fight(&attack);
        EXPECT_EQ(game().GetEnemyInfomation(attack.enemyNickname) != nullptr, c.learnt);
    }
}

TEST_F(FightNotificationsTest, CastsRaiseTheDamagedEventExceptTheQuietCodes)
{
    for (int32_t code : {kQuietCast, kQuietSkill, kLoudCast})
    {
        // The notice holds nothing but the cast, with neither a plain blow nor the attacker's
        // record, so an entry in damaged can only stem from the skill code.
        M::DamagedByUserAttack attack;
        attack.enemyNickname = "Brannoc";
        M::FightInfo cast = Blow("Brannoc", "Ansel", M::FightResultType::DAMAGED, M::FightAttackType::Skill);
        cast.attackerInfo->hitSkillList = std::vector<int32_t>{code};
        attack.fightInfoList = std::vector<M::FightInfo>{cast};
        notification->Fight(&attack);
    }
    // Compared once after all three notices: a single entry shows that kLoudCast raised the event
    // once and the quiet codes not at all.
    EXPECT_EQ(damaged, std::vector<int32_t>{kLoudCast});
}

TEST_F(FightNotificationsTest, AKillingBlowDuringAFightEndsItPlaysTheDefeatAndSkipsTheRest)
{
    // Opens a fight without any blows, so that the killing blow finds a stage it has to close.
    battle->Encounter(std::nullopt, nullptr, nullptr, std::nullopt, BattleUserInfo(Enemy("Brannoc")));
    ASSERT_EQ(game().gameStatus, IngameStatus::Battle);
    M::DamagedByUserAttack attack = AttackBy("Brannoc", M::FightResultType::DEAD);
    (*attack.fightInfoList)[0].defenderInfo->deadReasonResult =
        M::DeadReasonResult(M::DeadReasonResult::Type::Damage, "Brannoc");
    // The equipment is a probe: had the handler gone on after the death, weapon 101 would turn up
    // as the equipped one.
    M::Equipments equipments;
    M::EquipmentsLookups::AddEquipItem(equipments, static_cast<int32_t>(ItemType::WEAPON), 101);
    attack.equipments = equipments;

    notification->Fight(&attack);
    // Checked before any time passes: the match is over and the forced end is counted as soon as
    // Fight returns, while the stage still needs its slide-out.
    EXPECT_EQ(Mode(), QeE_GAME_MODE::PLAYEND);
    EXPECT_EQ(battle->p_forceEndCount(), 1);
    RunFor(BattleManager::kSlideOutSeconds + 0.05); // the stage slides out first
    EXPECT_FALSE(battle->IsBattle());
    ASSERT_TRUE(defeat->p_hasReason());
    EXPECT_EQ(defeat->p_reason().type, M::DeadReasonResult::Type::Damage);
    EXPECT_EQ(defeat->p_reason().killerNickName, "Brannoc");
    EXPECT_EQ(defeat->p_loseCount(), 1);
    EXPECT_TRUE(defeat->IsDoingEffect());
    EXPECT_EQ(effects->p_hitEffectCount(), 2) << "the killing blow's flash and the hit banner's";
    // The banner may be waiting or already shown by now, so both places are added up.
    EXPECT_EQ(banners->p_queuedCount() + banners->p_shownHistory().size(), 1u) << "the hit banner";
    // The rest of the handler does not run once the match has ended.
    EXPECT_EQ(player().GetEquipedItem(ItemType::WEAPON), 0) << "the equipment is not applied";
    EXPECT_EQ(battleUpdates, 0);
    EXPECT_TRUE(clips.empty());
}

TEST_F(FightNotificationsTest, AWoundingBlowAppliesItsWoundsEquipmentAndBanner)
{
    struct Case
    {
        const char* name;
        M::FightResultType result;
        EventEffectType banner;
    };
    // The critical effect is on both blows, so it does not decide the banner alone.
    // ATTACKED_CRITICAL needs a DAMAGED result as well; with NOT_DAMAGED the plain ATTACKED is
    // shown.
    const std::vector<Case> cases{
        {"a critical hit", M::FightResultType::DAMAGED, EventEffectType::ATTACKED_CRITICAL},
        {"a critical blow that did no damage", M::FightResultType::NOT_DAMAGED, EventEffectType::ATTACKED},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        M::DamagedByUserAttack attack = AttackBy("Brannoc", c.result);
        M::FightInfo& blow = (*attack.fightInfoList)[0];
        blow.attackerInfo->fightAddtionalEffectList = std::vector<M::FightAddtionalEffect>{M::FightAddtionalEffect::CRITICAL};
        blow.defenderInfo->fightAddtionalEffectList = std::vector<M::FightAddtionalEffect>{M::FightAddtionalEffect::WOUND_LEG};
        // A record with nothing in it is enough to show, at the end, that the notice's equipment
        // reached the player.
        attack.equipments = M::Equipments{};
        const size_t shown = banners->p_shownHistory().size();
        notification->Fight(&attack);
        // A frame of zero length lets the queued banner appear without moving the clock.
        Step(0.0);
        ASSERT_EQ(banners->p_shownHistory().size(), shown + 1);
        EXPECT_EQ(banners->p_shownHistory().back(), c.banner);
        EXPECT_EQ(clips.back(), "damage");
        // The pause between two banners has to run out, or the next case's banner would still be
        // queued when it is checked.
        Step(EventEffect::INTERVAL_EVENT_WAIT_TIME + 0.05);
    }
    // Both blows name the leg, and the wound must still be listed once.
    EXPECT_EQ(player().GetWounds(), std::vector<WoundType>{WoundType::LEG});
    EXPECT_TRUE(player().equipments.has_value());
    EXPECT_EQ(Mode(), QeE_GAME_MODE::PLAYING);
    EXPECT_EQ(actionLog.size(), 2u) << "one grey line per blow on the player";
}

// The player's answer in the notice plays as a counter, whose view applies the player's line:
// a broken or worn weapon shows its banner once, not once more for the notice.
TEST_F(FightNotificationsTest, ACounterShowsTheWeaponsBannerOnce)
{
    struct Case
    {
        M::FightAddtionalEffect effect;
        EventEffectType banner;
    };
    for (const Case& c : {Case{M::FightAddtionalEffect::COMPLETE_BROKEN, EventEffectType::BROKEN_WEAPON},
                          Case{M::FightAddtionalEffect::HALF_BROKEN, EventEffectType::HALF_BROKEN_WEAPON}})
    {
        SCOPED_TRACE(static_cast<int>(c.banner));
        M::DamagedByUserAttack attack = AttackBy("Brannoc", M::FightResultType::DAMAGED);
        M::FightInfo answer = Blow("Ansel", "Brannoc", M::FightResultType::DAMAGED);
        answer.attackerInfo->fightAddtionalEffectList = std::vector<M::FightAddtionalEffect>{c.effect};
        attack.fightInfoList->push_back(answer);
        // The notice now has two lines, the attacker's blow and the player's answer. If the lookup
        // did not find the answer, the banner check below would have nothing to test.
        ASSERT_NE(M::DamagedByUserAttackLookups::myFightResult(attack), nullptr);
        notification->Fight(&attack);
        // Runs at 60 frames a second until the fight is over. The limit of 400 frames, about 6.7
        // seconds, keeps a stage that does not close from hanging the test; the check after the
        // loop then reports it.
        for (int frame = 0; frame < 400 && battle->IsBattle(); ++frame)
            Step(1.0 / 60.0);
        EXPECT_FALSE(battle->IsBattle());
        // Another ten seconds, so that a second banner still waiting in the queue would have
        // reached the history before the count.
        for (int frame = 0; frame < 600; ++frame)
            Step(1.0 / 60.0);
        const std::vector<EventEffectType>& shown = banners->p_shownHistory();
        // The history runs on through both cases. Counting by type keeps them apart, since each
        // case has a banner of its own.
        EXPECT_EQ(std::count(shown.begin(), shown.end(), c.banner), 1);
    }
}

// Only a notice without the attacker's combat line can reach the cast branch of the banner, and
// such a notice then has no hit flag: nothing shows.
TEST_F(FightNotificationsTest, ACastOnlyNoticeShowsNoBanner)
{
    M::DamagedByUserAttack attack;
    attack.enemyNickname = "Brannoc";
    attack.enemyInformation = Enemy("Brannoc");
    M::FightInfo cast = Blow("Brannoc", "Ansel", M::FightResultType::DAMAGED, M::FightAttackType::Skill);
    // The loud code is used on purpose: it does raise the damaged event, so the missing banner
    // cannot be put down to a quiet code.
    cast.attackerInfo->hitSkillList = std::vector<int32_t>{kLoudCast};
    attack.fightInfoList = std::vector<M::FightInfo>{cast};
    // Calls the banner step by itself, so nothing else in the handling of an attack can affect the
    // result.
    Ingame_Socket::ShowEventEffect(attack);
    Step(0.0);
    EXPECT_TRUE(banners->p_shownHistory().empty());
    EXPECT_EQ(effects->p_hitEffectCount(), 0);
}

// ---- dead ----

TEST_F(FightNotificationsTest, ThePlayersDeathPlaysTheDefeatOnceAndASecondIsIgnored)
{
    M::DeathInfoClass info;
    info.deadReasonResult = M::DeadReasonResult(M::DeadReasonResult::Type::NoAction);
    // Set beforehand so that the check below proves that the death clears it.
    facade->SetStartAtLobby(true);
    notification->Dead(&info);
    EXPECT_EQ(Mode(), QeE_GAME_MODE::PLAYEND);
    EXPECT_EQ(result->p_ResultStatus(), ResultStatus::NO_ACTION);
    EXPECT_EQ(defeat->p_loseCount(), 1);
    EXPECT_EQ(defeat->p_reason().type, M::DeadReasonResult::Type::NoAction);
    EXPECT_FALSE(facade->IsStartedFromLobby());

    // The second death has another reason on purpose: if it were handled, the count would be 2 or
    // the reason would change to Damage.
    info.deadReasonResult = M::DeadReasonResult(M::DeadReasonResult::Type::Damage);
    notification->Dead(&info);
    EXPECT_EQ(defeat->p_loseCount(), 1);
    EXPECT_EQ(defeat->p_reason().type, M::DeadReasonResult::Type::NoAction);
}

TEST_F(FightNotificationsTest, SurvivorsAreAnnouncedAtThreeTwoAndHalfTheField)
{
    struct Case
    {
        int32_t alive;
        size_t known;
        int32_t announce;
    };
    // Three left gives 1, two left gives 0, half the field gives 2, and -1 means no announcement.
    // Half has to be exact: 4 of 8 and 5 of 10 count, but 4 of 9 does not, although 9 / 2 is 4 in
    // whole numbers.
    for (const Case& c : {Case{4, 8, 2}, Case{4, 9, -1}, Case{5, 10, 2}, Case{3, 9, 1}, Case{2, 9, 0},
                          Case{1, 9, -1}, Case{0, 9, -1}, Case{6, 8, -1}})
        EXPECT_EQ(Ingame_Socket_Notification::SurvivorAnnounceCount(c.alive, c.known), c.announce)
            << c.alive << " alive of " << c.known;
}

TEST_F(FightNotificationsTest, OtherPlayersDeathsWriteANoticeWithTheSurvivorsLeft)
{
    // Eight known enemies with three already dead leave five. The notice brings two more deaths,
    // counted one after the other: the first line has to say 4, the second 3, and the HUD's count
    // ends at 3.
    for (int i = 1; i <= 8; ++i)
        game().EnemyFindUpdated(Enemy("E" + std::to_string(i)));
    for (const char* dead : {"E1", "E2", "E3"})
        game().SetEnemyDie(dead);
    M::DeathInfoClass info;
    M::DeathInformation first;
    first.nickname = "E4";
    first.characterSkinType = 402;
    M::DeathInformation second = first;
    second.nickname = "E5";
    info.deathInformations = std::vector<M::DeathInformation>{first, second};
    notification->Dead(&info);

    ASSERT_EQ(actionLog.size(), 2u);
    EXPECT_NE(actionLog[0].find("[C9C9C9]남아 있는 생존자는 [FFFFFF]4명[-]입니다.[-]"), std::string::npos) << actionLog[0];
    EXPECT_NE(actionLog[1].find("[FFFFFF]3명[-]"), std::string::npos) << actionLog[1];
    EXPECT_EQ(basic->p_aliveCount(), 3);
    Step(0.0);
    EXPECT_EQ(banners->p_queuedCount() + banners->p_shownHistory().size(), 2u) << "one banner per death";
    EXPECT_EQ(Mode(), QeE_GAME_MODE::PLAYING);
}

// ---- win ----

TEST_F(FightNotificationsTest, AnotherPlayersWinDecidesTheMatchAndALaterWinOnlyLogs)
{
    M::GameEndNotice notice;
    notice.userNick = "Brannoc";
    // Shown before both notices, because the backdrop tells them apart: the deciding win hides it,
    // the later one leaves it up.
    backdrop->SetActiveMainCollider(true);
    notification->Win(&notice);
    QeNetworkManager& network = QeNetworkManager::Instance();
    // The flag says that the match has been won, not that the player won it: here it is set by
    // Brannoc's win.
    EXPECT_TRUE(network.isGameWin);
    EXPECT_EQ(network.previousPlayMode, PlayMode::NORMAL);
    EXPECT_EQ(Mode(), QeE_GAME_MODE::NONE);
    EXPECT_FALSE(backdrop->IsShown());

    // Even the player's own name changes nothing now, because the first notice has already decided
    // the match.
    notice.userNick = "Ansel";
    backdrop->SetActiveMainCollider(true);
    notification->Win(&notice);
    EXPECT_EQ(Mode(), QeE_GAME_MODE::NONE) << "the second win changes nothing";
    EXPECT_TRUE(backdrop->IsShown());
    EXPECT_TRUE(LogHas("[WIN] QeNetworkManager.Instance.isGameWin =")) << AllLogs();
}

TEST_F(FightNotificationsTest, ThePlayersOwnWinInThePassCodeScenePlaysNothing)
{
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PASSCODE);
    M::GameEndNotice notice;
    notice.userNick = "Ansel";
    notification->Win(&notice);
    // Time passes before the checks, so that a win routine with a delayed start would be noticed
    // too.
    RunFor(2.0);
    EXPECT_EQ(Mode(), QeE_GAME_MODE::PASSCODE);
    EXPECT_FALSE(QeNetworkManager::Instance().isGameWin) << "no win routine ran";
    EXPECT_TRUE(win->p_played().empty());
    EXPECT_TRUE(actionLog.empty());
}

// ---- shutdown and a target gone ----

TEST_F(FightNotificationsTest, AShutdownPlaysTheDefeatUnlessAnEndPanelIsOpen)
{
    // The open win panel means that an ending is already on show, and the shutdown must not play a
    // defeat over it.
    win->openPopup();
    M::SystemShutDownInfo info;
    info.enemyNickname = "Brannoc";
    notification->SystemShutdown(&info);
    EXPECT_EQ(defeat->p_loseCount(), 0);

    win->close();
    RunFor(0.2); // the win panel counts as open until its fade-out ends
    facade->SetStartAtLobby(true);
    notification->SystemShutdown(&info);
    EXPECT_EQ(defeat->p_loseCount(), 1);
    EXPECT_EQ(defeat->p_reason().type, M::DeadReasonResult::Type::SystemShutdown);
    EXPECT_EQ(defeat->p_reason().killerNickName, "Brannoc");
    EXPECT_FALSE(facade->IsStartedFromLobby());
}

TEST_F(FightNotificationsTest, AGoneTargetEndsTheFightOnlyDuringOne)
{
    M::EnemyMovedNoti moved;
    // DEAD writes a line when a fight is on, as the cases below show, so the empty log proves that
    // the handler looks for a fight first.
    moved.targetDisappearType = M::EnemyMovedNoti::TargetDiappearType::DEAD;
    notification->EnemyMoved(&moved);
    EXPECT_TRUE(actionLog.empty()) << "outside a fight nothing happens";

    struct Case
    {
        M::EnemyMovedNoti::TargetDiappearType type;
        const char* line;
    };
    for (const Case& c : {Case{M::EnemyMovedNoti::TargetDiappearType::DEAD, "이미 죽어있군."},
                          Case{M::EnemyMovedNoti::TargetDiappearType::MOVED, "쳇.. 놓쳐버렸다..."}})
    {
        actionLog.clear();
        // Every case opens a new fight, since the notice before it has ended the last one.
        battle->Encounter(std::nullopt, nullptr, nullptr, std::nullopt, BattleUserInfo(Enemy("Brannoc")));
        moved.targetDisappearType = c.type;
        notification->EnemyMoved(&moved);
        RunFor(BattleManager::kSlideOutSeconds + 0.05); // the stage slides out first
        EXPECT_FALSE(battle->IsBattle());
        EXPECT_EQ(actionLog, std::vector<std::string>{c.line});
    }
    battle->Encounter(std::nullopt, nullptr, nullptr, std::nullopt, BattleUserInfo(Enemy("Brannoc")));
    // NONE reports no disappearance, so the handler has to leave the running fight alone.
    moved.targetDisappearType = M::EnemyMovedNoti::TargetDiappearType::NONE;
    notification->EnemyMoved(&moved);
    EXPECT_TRUE(battle->IsBattle());
}

} // namespace
