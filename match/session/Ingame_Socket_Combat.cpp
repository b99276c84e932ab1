/*
 * Sends stance changes, attacks, targeting and escapes, and turns the attack replies into battle
 * scenes, defeat or a practice revive. All attack entry points meet in SendAttack; its reply goes
 * to ProcessAttackResult, which feeds the battle view and then either handles the player's death
 * or applies the record through ProcessActionResult. In the tutorial a death leads to
 * ReviveForPractice, whose reply rebuilds the area, the player and the restriction state.
 * ShowEventEffect serves the other direction, when another player has attacked this one.
 */
#include "core/QeLogger.h"
#include "data/lookups/ActionResultLookups.h"
#include "data/lookups/FightInfoLookups.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "match/Ingame.h"
#include "match/hud/CastingUI.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/hud/PanelHacking.h"
#include "match/items/Ingame_RememberBox.h"
#include "match/items/Ingame_TreeNavigator.h"
#include "match/presentation/BackGroundMapEffect.h"
#include "match/presentation/BattleManager.h"
#include "match/presentation/EffectManager.h"
#include "match/presentation/EventEffect.h"
#include "match/presentation/MoveMapEffect.h"
#include "match/presentation/ending/GameOverEffect.h"
#include "match/session/IngameAction.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/BattleUserInfo.h"
#include "match/state/CharacterSkillContext.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "model/records/ActionResult.h"
#include "model/records/PlayMode.h"
#include "resources/sound/QeSoundManager.h"
#include "services/QeGameManager.h"

#include <algorithm>
#include <cmath>

namespace M = Varnholt::Model;

// The combat rows: the catalogue call each operation sends and the tag its refusals are reported
// under (the tags are the failure tables' keys).
namespace IngameCombatActions
{
// The tag is a lookup key and need not match the method's name: SendChangeStance reports under
// "StartChangeStance". Renaming the method must leave the tag alone.
inline constexpr IngameAction ChangeStance{IngameCatalogue::ChangeStance, "StartChangeStance"};
inline constexpr IngameAction AttackEnemy{IngameCatalogue::Attack, "SendAttackEnemy"};
inline constexpr IngameAction AttackMonster{IngameCatalogue::AttackMonster, "SendAttackMonster"};
inline constexpr IngameAction TargetingEnemy{IngameCatalogue::TargetingEnemy, "TargetingEnemy"};
inline constexpr IngameAction Runaway{IngameCatalogue::Runaway, "Runaway"};
inline constexpr IngameAction ReviveForPractice{IngameCatalogue::ReviveForPractice, "reviveForPractice"};
} // namespace IngameCombatActions

namespace
{

// Reads the current type itself, unlike the function of the same name in the actions file, which
// takes one. The unnamed namespaces keep the two apart.
bool IsCastActive()
{
    return CastingUI::CurrentType() != CastingType::NONE;
}

// The opponent of an attack reply: the animal it carries, else the player it names (the reply's
// record, or the one the match knows by the nickname). A player the match does not know either is
// logged and shown unnamed.
BattleUserInfo OpponentOf(const M::ActionResult& result)
{
    // An animal takes precedence: when monsterClass is set, any player fields in the reply are
    // ignored.
    if (result.monsterClass)
    {
        M::MonsterInfomation monster;
        monster.monsterClass = *result.monsterClass;
        monster.health = result.monsterHealth;
        monster.sigendHealth = result.monsterSignedHealth;
        monster.maxHealth = result.monsterMaxHealth;
        monster.dropItemInfo = M::DropItemInfo(result.monsterDropItems, result.monsterRandomDropCount);
        return BattleUserInfo(monster);
    }
    // This is a copy, so filling it from the match's own record below leaves the reply unchanged.
    std::optional<M::EnemyInfomation> enemy = result.enemyInformation;
    if (!enemy && Ingame::inst != nullptr)
    {
        if (const M::EnemyInfomation* known = Ingame::inst->game().GetEnemyInfomation(result.enemyNickname))
            enemy = *known;
    }
    if (!enemy)
    {
        QeLogger::LogError("[Ingame_Socket.ProcessAttackResult] no record of the opponent " + result.enemyNickname);
        return BattleUserInfo();
    }
    // The match is given the record whichever source it came from, so its entry for this opponent
    // follows the latest reply.
    if (Ingame::inst != nullptr)
        Ingame::inst->game().EnemyFindUpdated(*enemy);
    return BattleUserInfo(*enemy);
}

} // namespace

// ---- Stance, attacks, targeting and running away ----

void Ingame_Socket::SendChangeStance(CharacterStance stance, std::function<void(bool)> callback)
{
    // A running rest or other cast is ended before the stance request goes out.
    if (IsCastActive())
        EndRest();
    // Two steps need the same callback, and a moved std::function can belong to just one of them.
    // The shared pointer lets both hold it.
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(callback));
    // The callback hears of a refusal before it is reported.
    (void)IngameCombatActions::ChangeStance.Send(
        *this,
        {.succeeded =
             [shared](Ingame_Socket& facade, M::ActionResult& result)
         {
             // The record is applied before the callback hears true, so the callback already sees
             // the updated player.
             facade.ProcessActionResult(result);
             if (*shared)
                 (*shared)(true);
         },
         .refused =
             [shared](Ingame_Socket&)
         {
             if (*shared)
                 (*shared)(false);
         }},
        stance);
}

void Ingame_Socket::StartAttack(int32_t monsterClass, const std::string& enemyUserNick, QeE_WEAPON_TYPE weapon)
{
    // Skill 0 marks an attack without a skill.
    UseCombatAbility(monsterClass, enemyUserNick, weapon, 0);
}

void Ingame_Socket::UseCombatAbility(int32_t monsterClass, const std::string& enemyUserNick, QeE_WEAPON_TYPE weapon,
                                     int32_t skillId)
{
    // The class decides the kind of target: with a nonzero class the nickname is not used, and
    // with 0 the nickname must name the opponent.
    if (monsterClass != 0)
        SendAttackMonster(monsterClass, weapon, skillId);
    else
        SendAttackEnemy(enemyUserNick, weapon, skillId);
}

void Ingame_Socket::SendAttackEnemy(const std::string& enemyUserNick, QeE_WEAPON_TYPE weapon, int32_t skillId)
{
    SendAttack(false, 0, enemyUserNick, weapon, skillId);
}

void Ingame_Socket::SendAttackMonster(int32_t monsterClass, QeE_WEAPON_TYPE weapon, int32_t skillId)
{
    SendAttack(true, monsterClass, "", weapon, skillId);
}

// Both kinds of attack share the reply steps and the attack type, and differ in the catalogue call
// and its last argument, the animal's class or the opponent's nickname. The weapon and skill are
// captured by value because the reply can outlast this call.
void Ingame_Socket::SendAttack(bool monster, int32_t monsterClass, const std::string& enemyUserNick,
                               QeE_WEAPON_TYPE weapon, int32_t skillId)
{
    IngameActionSteps<M::ActionResult> steps{
        .succeeded = [weapon, skillId](Ingame_Socket& facade, M::ActionResult& result)
        {
            facade.ProcessAttackResult(result, weapon);
            // Runs after the whole attack result is processed, including a death, and changes
            // nothing but the context of the skill used.
            facade.RefreshSkillAfterAttack(result, skillId);
        }};
    const int32_t attackType = IngameCatalogue::AttackType(weapon, skillId);
    if (monster)
        (void)IngameCombatActions::AttackMonster.Send(*this, std::move(steps), attackType, skillId, monsterClass);
    else
        (void)IngameCombatActions::AttackEnemy.Send(*this, std::move(steps), attackType, skillId, enemyUserNick);
}

void Ingame_Socket::RefreshSkillAfterAttack(const M::ActionResult& actionResult, int32_t skillId)
{
    if (Ingame::inst == nullptr || !actionResult.me)
        return;
    // The reply is const here, while the status is looked up as a modifiable pointer, so the
    // search runs on a local copy. The lambda refers to that copy and must finish within this
    // call.
    M::FieldCharacter me = *actionResult.me;
    Ingame::inst->player().FindSkillContext(
        skillId,
        [&me, skillId](CharacterSkillContext& context)
        {
            // If the record does not list the skill, its context keeps its former state.
            if (M::SkillStatus* status = me.FindSkillStatus(skillId))
            {
                context.Update(*status);
                context.Activate(*status);
            }
        });
}

void Ingame_Socket::TargetingEnemy(const std::string& nickname)
{
    (void)IngameCombatActions::TargetingEnemy.Send(*this, {}, nickname);
}

void Ingame_Socket::SendRunaway()
{
    (void)IngameCombatActions::Runaway.Send(*this, {});
}

// ---- Attack results ----

void Ingame_Socket::ProcessAttackResult(M::ActionResult& actionResult, QeE_WEAPON_TYPE weapon)
{
    // The arrival time is stamped on the reply before any other step reads it.
    actionResult.receiveTime = static_cast<float>(engine::Time::GameTime());
    const BattleUserInfo opponent = OpponentOf(actionResult);
    // The battle view gets the fight before the death check, so a fatal exchange is shown too. The
    // opponent is set before the battle starts.
    if (BattleManager* battle = BattleManager::Instance())
    {
        battle->UpdateEnemy(opponent);
        battle->StartBattle(actionResult.fightInfoList, M::ActionResultLookups::myFightResult(actionResult),
                            M::ActionResultLookups::enemyFightResult(actionResult), actionResult.items, weapon);
    }

    const M::FightInfo* own = M::ActionResultLookups::myFightResult(actionResult);
    // Death needs two witnesses: the player's own fight line and a record with status DEAD. If the
    // reply has no record, it is handled as an ordinary result.
    if (own != nullptr && own->IsDead() && actionResult.me &&
        actionResult.me->characterStatus == M::CharacterStatus::DEAD)
    {
        if (Ingame::inst != nullptr && Ingame::inst->game().p_PlayMode() == PlayMode::TUTORIAL)
            ReviveForPractice();
        else
            DeadProcess(actionResult);
        // Leaving here skips ProcessActionResult, so the reply's record and equipment are not
        // applied after a death.
        return;
    }
    if (Ingame_Basic* basic = Ingame_Basic::Instance())
        basic->LockChangeInventoryTypeForSetItem();
    ProcessActionResult(actionResult);
}

void Ingame_Socket::DeadProcess(const M::ActionResult& actionResult)
{
    // Set first, because from this point UpdateMe ignores further player records.
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYEND);
    // A reply without a reason still reaches the panel, with a default one, so the defeat is not
    // lost with it.
    M::DeadReasonResult reason;
    if (actionResult.deadReasonResult)
        reason = *actionResult.deadReasonResult;
    else
        QeLogger::LogError("[Ingame_Socket.DeadProcess] the reply carries no dead reason");
    GameOverEffect* defeat = GameOverEffect::Instance();
    if (defeat == nullptr)
    {
        QeLogger::LogError("[Ingame_Socket.DeadProcess] no defeat panel");
        return;
    }
    defeat->SetupDeadResult(reason);
    // In team modes the panel is prepared but GameLose is not called here.
    if (!isTeamMode())
        defeat->GameLose();
}

// ---- The tutorial's practice revive ----

void Ingame_Socket::ReviveForPractice()
{
    // Holds off StartMoveMap while the revive is awaited; OnRevivedForPractice clears the flag
    // before anything else.
    SetMovingMap(true);
    if (Ingame_MainCollider* backdrop = Ingame_MainCollider::Instance())
        backdrop->CloseAllPopupPanel();
    (void)IngameCombatActions::ReviveForPractice.Send(
        *this, {.succeeded = [](Ingame_Socket& facade, M::ReviveForPracticeResult& result)
                { facade.OnRevivedForPractice(result); }});
}

void Ingame_Socket::OnRevivedForPractice(M::ReviveForPracticeResult& result)
{
    SetMovingMap(false);
    if (PanelHacking* hacking = PanelHacking::Instance(); hacking != nullptr && hacking->IsOpened())
    {
        CancelHackingProgress();
        hacking->CancelHacking(true);
    }
    // The flag and the hacking attempt are cleared before this check, so neither stays behind when
    // the match has gone.
    if (Ingame::inst == nullptr)
        return;
    PlayerContext& player = Ingame::inst->player();
    GameContext& game = Ingame::inst->game();
    // The area comes from the reply, since the player did not choose it. It is stored before the
    // navigator redraws the current map.
    player.SetCurrentFieldType(result.fieldType);
    if (MoveMapEffect* move = MoveMapEffect::Instance())
        move->OnStartMoveEffect(result.fieldType, nullptr);
    if (Ingame_RememberBox* remember = Ingame_RememberBox::Instance())
        remember->ClearRememberBox();
    if (Ingame_TreeNavigator* navigator = Ingame_TreeNavigator::Instance())
        navigator->UpdateCurrentMap();
    // Closes the fight that ProcessAttackResult opened for the fatal exchange.
    if (BattleManager* battle = BattleManager::Instance())
        battle->ForceEndBattle();

    // UpdateMe also fires the tutorial's update callback, which this mode relies on.
    if (result.me)
        UpdateMe(*result.me);
    game.SetNight(result.isNight);
    // A negative value leaves the clock as it is, while 0 is a real value and is set.
    if (result.fieldRestrictRemainSec >= 0)
        SetLeftTime(result.fieldRestrictRemainSec);

    // The field lists must be stored before the background refreshes its alert just below.
    game.SetFieldInfo(result.restrictedFieldTypes, result.willRestrictFieldTypes, result.remainRestrictionCounts,
                      result.restrictionFieldStep);
    if (BackGroundMapEffect* background = BackGroundMapEffect::Instance())
        background->SetRestrictionAlert();
    // The log line appears when the reply's step equals the reopen step, not at later ones.
    if (result.restrictionFieldStep == game.GetReopenFieldStep())
        MakeActionLog(LocalizationDB::Dynamic("지금부터 금지구역은 재개방되지 않는다."));
}

// ---- Another player's attack ----

void Ingame_Socket::ShowEventEffect(const M::DamagedByUserAttack& attack)
{
    EventEffect* banners = EventEffect::Instance();
    if (banners == nullptr || !attack.enemyInformation || !attack.fightInfoList || attack.fightInfoList->empty())
        return;

    const M::FightInfo* combat = M::DamagedByUserAttackLookups::enemyFightResult(attack);
    const M::FightInfo* chosen = nullptr;
    EventEffectType type = EventEffectType::ATTACKED;
    int32_t skill = 0;
    if (combat != nullptr && combat->attacker() != nullptr)
    {
        const bool landed = combat->fightResultType == M::FightResultType::DAMAGED ||
                            combat->fightResultType == M::FightResultType::DEAD;
        // A critical blow needs a hit that did damage or killed; a critical one with any other
        // result keeps the plain ATTACKED banner.
        if (combat->attacker()->isCritical() && landed)
            type = EventEffectType::ATTACKED_CRITICAL;
        skill = M::FightInfoLookups::CombatSkillCode(*combat);
        chosen = combat;
    }
    else if (const M::FightInfo* cast = M::DamagedByUserAttackLookups::enemyCast(attack))
    {
        // Reached only by a notice without the attacker's combat line, which step 4 then stops.
        const SkillData* data = M::FightInfoLookups::CastSkillData(*cast);
        if (data != nullptr && data->holder == SkillHolder::ITEM)
            type = EventEffectType::ATTACKED_ITEMSKILL;
        skill = M::FightInfoLookups::CastSkillCode(*cast);
        chosen = cast;
    }
    else
    {
        return;
    }
    // The hit flag is the combat line's: without one nothing shows.
    if (combat == nullptr)
        return;

    const M::FightUnitInfo* attacker = chosen->attacker();
    // Skin 0 stands in when the chosen line has no attacker.
    const int32_t skin = attacker != nullptr ? attacker->charSkinType : 0;
    const M::HealthStatus health =
        chosen->defender() != nullptr ? chosen->defender()->healthStatus : M::HealthStatus::NONE;
    // The damage is cut to a whole number, so 37.9 is shown as 37.
    banners->AddNewEventEffect(type, skin, M::FightInfoLookups::GetColorAttackName(*chosen),
                               static_cast<int32_t>(std::trunc(chosen->totalDamage)), skill, combat->hitSuccess);
    if (Ingame::inst != nullptr)
    {
        PlayerContext& player = Ingame::inst->player();
        // Health is set from the defender's side of the line, which is this player, without
        // waiting for a full record. A line without a defender passes NONE.
        player.UpdateHealthStatus(health);
        const M::FieldCharacter* me = player.fieldCharacter ? &*player.fieldCharacter : nullptr;
        // The voice needs the character record for its skin and voice name; without one the hit
        // stays silent, but the effects below still play.
        if (me != nullptr)
            QeSoundManager::Instance().PlayVoice(QeE_VOICE_TYPE::CHARACTER, me->activeCharacterSkinType,
                                                 QeE_CHARACTER_SITUATION::HIT, me->voiceName, false);
    }
    if (EffectManager* effects = EffectManager::Instance())
        effects->OnStartHitEffect(true);
    if (BackGroundMapEffect* background = BackGroundMapEffect::Instance())
        background->MoveLeftRight(false);
}
