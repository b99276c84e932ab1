/*
 * Acts out the replayed actions of the watched player on a stage with two figures, a lantern
 * search, message boxes, a kill banner and an assist mark. Awake binds the child components, and
 * Init keeps the stage on whoever is being watched. Attack and Hit pick skin, weapon and damage
 * from the logged action, then hand over to methods that set a trigger on both figures, start the
 * animations and show the damage. StartSearch and TargetExit finish later, in callbacks run when a
 * first animation is done. Child references are tested at each use, so an absent child drops its
 * own part of the show.
 */
#include "observer/screens/DetailStage.h"

#include "data/GameDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/MonsterDB.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/ComponentAt.h"
#include "engine/runtime/SceneObject.h"
#include "match/presentation/effects/KillEffect.h"
#include "model/records/BattleActionSet.h"
#include "model/records/PlayMode.h"
#include "observer/EnemyPlayerRenderer.h"
#include "observer/TargetPlayerRenderer.h"
#include "observer/WatchedPlayerEffect.h"
#include "observer/WatchingBackground.h"
#include "observer/session/SpectateEventManager.h"
#include "observer/session/Spectator.h"
#include "observer/session/WatchContext.h"
#include "resources/TessSprite.h"
#include "resources/sound/QeSoundManager.h"

#include <cmath>
#include <memory>

namespace M = Varnholt::Model;
namespace S = Varnholt::Model::Spectator;
using Varnholt::Spectator::Enum::Trigger;

namespace
{

const SpectatorPlayer* Watched()
{
    // Null without a session context. Init, Attack and Dead test the result before reading it.
    SpectatorContext* context = Spectator::Context();
    return context != nullptr ? context->current() : nullptr;
}

// A known player of the watched match, without the lookup's logged line for a stranger.
const SpectatorPlayer* Known(int64_t userNum)
{
    SpectatorContext* context = Spectator::Context();
    // The number 0 stands for nobody. Attack and ChangeEnemySkin use the null result to fall
    // through to their monster branch.
    if (context == nullptr || userNum == 0 || !context->AllPlayer().Knows(userNum))
        return nullptr;
    return context->AllPlayer().GetPlayer(userNum);
}

PlayMode SessionMode()
{
    // Without a session both the search time scale and the monster lookup work with NONE.
    return Spectator::inst != nullptr ? Spectator::inst->p_PlayMode() : PlayMode::NONE;
}

const SkillData* FindSkill(int32_t id)
{
    return GameDB::skill ? GameDB::skill->Find(id) : nullptr;
}

// A FIELD skill of a character (not a potential skill): its strike shows no attack motion.
bool IsCharacterFieldSkill(int32_t skillId)
{
    // A skill id without a row gives false, so Attack and Hit then go on with the normal weapon
    // motion.
    const SkillData* skill = FindSkill(skillId);
    return skill != nullptr && skill->skillType == SkillType::FIELD &&
           skill->holder != SkillHolder::POTENTIAL;
}

float Health(const SpectatorPlayer& player)
{
    // The ability record may be absent; the health display then gets 0 of 0.
    return player.info.characterAbility ? player.info.characterAbility->health : 0.0f;
}

float MaxHealth(const SpectatorPlayer& player)
{
    return player.info.characterAbility ? player.info.characterAbility->maxHealth : 0.0f;
}

} // namespace

void SpectateDetailCenterUI::Awake()
{
    // The strings are object names below this component's owner and must match the scene.
    engine::SceneObject* root = Owner();
    effect = engine::ComponentAt<SpectatePlayerEffect>(root, "Effect");
    target = engine::ComponentAt<TargetPlayerRenderer>(root, "Target");
    enemy = engine::ComponentAt<EnemyPlayerRenderer>(root, "Enemy");
    kill = engine::ComponentAt<KillEffect>(root, "Kill");
    assistAnimator = engine::ComponentAt<engine::Animator>(root, "Assist");
}

void SpectateDetailCenterUI::OnEnable()
{
    // Clears whatever pose was left from the last time the stage was shown, before new events can
    // arrive.
    AniReset();
    if (SpectateEventManager* events = Spectator::Events())
    {
        // The callback keeps a Ref and tests it, so an event that comes after the stage is gone
        // does nothing.
        engine::Ref<SpectateDetailCenterUI> self(this);
        _fieldSubscription = events->OnFieldUpdate.Subscribe(
            [self](int32_t field)
            {
                if (SpectateDetailCenterUI* stage = self.Get())
                    stage->ChangeField(field);
            });
    }
}

void SpectateDetailCenterUI::OnDisable()
{
    // Assigning an empty subscription gives up the old one, so a disabled stage no longer follows
    // area changes; OnEnable subscribes again.
    _fieldSubscription = {};
}

void SpectateDetailCenterUI::SetX(engine::SceneObject* object, float x)
{
    if (object == nullptr)
        return;
    // Reads the whole position and writes it back so that y and z keep the values of the scene
    // layout.
    engine::Vector3 position = object->LocalPosition();
    position.x = x;
    object->SetLocalPosition(position);
}

// Puts both figures where they face each other. Callers do this before Play, so the animations
// start from the fighting places; AniReset takes the figures back.
void SpectateDetailCenterUI::FightPositions()
{
    if (TargetPlayerRenderer* figure = target.Get())
        SetX(figure->Owner(), SpectatorConfig::TARGET_ENCOUNTER_POS_X);
    if (EnemyPlayerRenderer* figure = enemy.Get())
        SetX(figure->Owner(), SpectatorConfig::ENEMY_ENCOUNTER_POS_X);
}

// The area number is not needed: a change of area ends the scene being acted out. AniReset itself
// has no call for the message box, so the box is closed here first.
void SpectateDetailCenterUI::ChangeField(int32_t)
{
    if (TargetPlayerRenderer* figure = target.Get())
        figure->CloseMessageBox();
    AniReset();
}

// Brings the stage to rest: the target in the middle, the opponent off stage, and effects, figures
// and banner reset. It runs on enabling, on a change of area or watched player, before a search
// and on death. The assist mark is not touched.
void SpectateDetailCenterUI::AniReset()
{
    if (TargetPlayerRenderer* figure = target.Get())
        SetX(figure->Owner(), 0.0f);
    if (EnemyPlayerRenderer* figure = enemy.Get())
        SetX(figure->Owner(), SpectatorConfig::ENEMY_HIDE_POS_X);
    if (SpectatePlayerEffect* around = effect.Get())
        around->Reset();
    if (TargetPlayerRenderer* figure = target.Get())
        figure->Reset();
    if (EnemyPlayerRenderer* figure = enemy.Get())
        figure->Reset();
    if (KillEffect* banner = kill.Get())
        banner->Reset();
    // Set after the figures' own Reset, so NONE is the trigger that remains whatever those calls
    // do.
    Reset(Trigger::NONE);
}

// Hands one trigger to both figures and moves nothing; AniReset is the full reset. The fight
// methods call it before they start animations, so the figures already hold the new trigger when
// Play runs.
void SpectateDetailCenterUI::Reset(Trigger trigger)
{
    if (TargetPlayerRenderer* figure = target.Get())
        figure->SetTrigger(trigger);
    if (EnemyPlayerRenderer* figure = enemy.Get())
        figure->SetTrigger(trigger);
}

// Called on each refresh of the panel, so it must be cheap to repeat and must not disturb a
// running animation.
void SpectateDetailCenterUI::Init()
{
    const SpectatorPlayer* watched = Watched();
    if (watched == nullptr)
        return;
    TargetPlayerRenderer* figure = target.Get();
    // Skin and reset are tied to a change of player; doing them on each refresh would cut off the
    // animation being shown. targetUserNum starts at 0, so the first watched player with another
    // number counts as a change.
    if (watched->info.userNum != targetUserNum)
    {
        targetUserNum = watched->info.userNum;
        if (figure != nullptr)
            figure->SetSkin(watched->info.skinType, watched->info.activeLive2D, watched->info.isDead);
        AniReset();
    }
    // Health moves during the match, so it is refreshed even when the player is the same.
    if (figure != nullptr)
        figure->UpdateHealthStatus(Health(*watched), MaxHealth(*watched));
}

// Shows the search first and its outcome only when the lantern is done. The reset comes first so
// that no opponent from an earlier action is left on stage.
void SpectateDetailCenterUI::StartSearch(const S::BattleActionSet& set)
{
    AniReset();
    const BattleSearchResultType result = set.SearchResult();
    const float timeScale = PlayModeExtension::GetSearchTimeScale(SessionMode());
    // The background and the lantern get the same time scale, which keeps the two in step.
    if (Spectator_Background* background = Spectator_Background::Instance())
        background->Search(timeScale);
    SpectatePlayerEffect* around = effect.Get();
    // The outcome is played from the lantern's callback, so without the effect component nothing
    // more is shown.
    if (around == nullptr)
        return;
    engine::Ref<SpectateDetailCenterUI> self(this);
    // The callback runs after this call has returned, when the caller's set may be gone, so it
    // keeps its own copy.
    const S::BattleActionSet copy = set;
    around->PlayLantern(
        timeScale,
        [self, copy, result]
        {
            SpectateDetailCenterUI* stage = self.Get();
            if (stage == nullptr)
                return;
            const std::vector<S::UnitInfo>& units = copy.Targets();
            // An encounter is shown for one opponent. One target with Param2 0 gives true; one
            // target with Param2 2, or two targets, gives false and the lantern ends with no
            // figure entering.
            const bool single = units.size() == 1 && copy.Param2() != 2;
            switch (result)
            {
            case BattleSearchResultType::TRAP:
                // Damage is rounded down before it is shown, so 37.9 appears as 37.
                stage->TargetTrap(static_cast<int32_t>(std::floor(copy.damage)));
                if (SpectatePlayerEffect* trap = stage->effect.Get())
                    trap->OnStartTrapEffect();
                break;
            case BattleSearchResultType::ENCOUNTER_ENEMY:
                // The opponent is looked up when the lantern ends and not when the search starts.
                // A player who is unknown or already dead by then does not step on stage.
                if (single)
                    if (const SpectatorPlayer* other = Known(units.front().userNum);
                        other != nullptr && !other->info.isDead)
                    {
                        if (EnemyPlayerRenderer* figure = stage->enemy.Get())
                        {
                            // The dead flag can be a plain false because the condition above has
                            // ruled out a dead opponent. Skin and health are set before Encounter
                            // starts the entrance.
                            figure->SetSkin(other->info.skinType, other->info.activeLive2D, false);
                            figure->UpdateHealthStatus(Health(*other), MaxHealth(*other));
                        }
                        stage->Encounter(false, other->info.userNum);
                    }
                break;
            case BattleSearchResultType::ENCOUNTER_MONSTER:
                if (single)
                {
                    const int32_t monsterClass = units.front().monsterClass;
                    // The class must have a row for the current play mode; otherwise no monster
                    // enters.
                    if (GameDB::monster && GameDB::monster->Find(monsterClass, SessionMode()) != nullptr)
                    {
                        if (EnemyPlayerRenderer* figure = stage->enemy.Get())
                            figure->SetMonsterSkin(monsterClass);
                        stage->Encounter(true, monsterClass);
                    }
                }
                break;
            case BattleSearchResultType::EXP_ACQUISITION:
                if (SpectatePlayerEffect* coin = stage->effect.Get())
                    coin->PlayeExp();
                break;
            default:
                break;
            }
        },
        result == BattleSearchResultType::TRAP);
}

// The meaning of code depends on isMonster: a monster class when true, a user number when false.
// An unknown player or an absent monster table gives an empty name, which also replaces the name
// of the previous opponent.
void SpectateDetailCenterUI::SetEnemyName(bool isMonster, int64_t code)
{
    EnemyPlayerRenderer* figure = enemy.Get();
    if (figure == nullptr)
        return;
    if (isMonster)
    {
        figure->SetName(GameDB::monster ? GameDB::monster->GetName(static_cast<int32_t>(code))
                                        : std::string());
        return;
    }
    const SpectatorPlayer* other = Known(code);
    figure->SetName(other != nullptr ? other->info.userNickname : std::string());
}

// Plays the meeting of the two figures. The caller must have set the opponent's skin already,
// since only the name is set here. FightPositions is not called; that waits for a blow.
void SpectateDetailCenterUI::Encounter(bool isMonster, int64_t code)
{
    Reset(Trigger::NONE);
    SetEnemyName(isMonster, code);
    if (TargetPlayerRenderer* figure = target.Get())
        figure->Play(SpectatorConfig::SKIN_ANIMATION_ENCOUNTER, {});
    if (EnemyPlayerRenderer* figure = enemy.Get())
    {
        // For a monster the class goes along with the animation, while a character needs the
        // animation alone.
        if (isMonster)
            figure->Play(true, code, SpectatorConfig::SKIN_ANIMATION_ENCOUNTER, {});
        else
            figure->Play(SpectatorConfig::SKIN_ANIMATION_ENCOUNTER, {});
    }
}

void SpectateDetailCenterUI::ChangeEnemySkin(const S::UnitInfo& unit)
{
    EnemyPlayerRenderer* figure = enemy.Get();
    if (figure == nullptr)
        return;
    // A known player takes precedence over a monster class. If the unit is neither, the figure
    // keeps the skin it had.
    if (const SpectatorPlayer* other = Known(unit.userNum))
        figure->SetSkin(other->info.skinType, other->info.activeLive2D, other->info.isDead);
    else if (unit.monsterClass != 0)
        figure->SetMonsterSkin(unit.monsterClass);
}

// Shows a blow struck by the watched player, as a hit or as a miss.
void SpectateDetailCenterUI::Attack(const S::BattleActionSet& set)
{
    const std::vector<S::UnitInfo>& units = set.Targets();
    // The stage has room for one opponent, so an action with no target or with several is not
    // acted out.
    if (units.size() != 1)
        return;
    if (IsCharacterFieldSkill(set.skillId))
        return;
    // Done before the outcome is known, because the failed attack also shows the opponent, leaving
    // the stage.
    ChangeEnemySkin(units.front());
    const SpectatorPlayer* watched = Watched();
    if (watched == nullptr)
        return;
    const S::UnitInfo& unit = units.front();
    bool isMonster = false;
    int64_t code = 0;
    if (const SpectatorPlayer* other = Known(unit.userNum))
    {
        // A target who is now in another area than the watched player got away: the attack is
        // shown as failed, without damage.
        if (other->info.currentFieldType != watched->info.currentFieldType)
        {
            TargetAttackFailed();
            return;
        }
        code = other->info.userNum;
    }
    else if (unit.monsterClass != 0)
    {
        isMonster = true;
        code = unit.monsterClass;
    }
    else
        return;
    // Param1 carries the additional effect of the blow, and the weapon is the watched player's
    // own. Damage 128.7 is shown as 128.
    TargetAttackSuccess(isMonster, code, static_cast<int32_t>(std::floor(set.damage)),
                        static_cast<M::FightAddtionalEffect>(set.Param1()), watched->info.weaponType);
}

// Shows the miss: the watched figure goes back and the opponent leaves. Both are put in the
// fighting places first, so the two movements begin there.
void SpectateDetailCenterUI::TargetAttackFailed()
{
    Reset(Trigger::NONE);
    FightPositions();
    if (TargetPlayerRenderer* figure = target.Get())
        figure->Play(SpectatorConfig::SKIN_ANIMATION_RETURN, {});
    if (EnemyPlayerRenderer* figure = enemy.Get())
        figure->Play(SpectatorConfig::SKIN_ANIMATION_EXIT, {});
}

// Takes the base renderer so that it serves either figure; callers pass the reference's result
// straight in, hence the null test.
void SpectateDetailCenterUI::ShowDamage(PlayerRenderer* figure, int32_t damage,
                                        M::FightAddtionalEffect fightEffect, QeE_WEAPON_TYPE weaponType)
{
    if (figure == nullptr)
        return;
    // One enum value yields both flags, so critical and guard are not true together. CRITICAL with
    // GUN passes true, false, GUN, false; the last flag turns true only when the weapon is NONE.
    figure->SetDamage(damage, fightEffect == M::FightAddtionalEffect::CRITICAL,
                      fightEffect == M::FightAddtionalEffect::GUARD_ATTACK, weaponType,
                      weaponType == QeE_WEAPON_TYPE::NONE);
}

// The order is trigger, positions, animations, damage. EnemyAmbush follows the same order with the
// roles swapped.
void SpectateDetailCenterUI::TargetAttackSuccess(bool isMonster, int64_t code, int32_t damage,
                                                 M::FightAddtionalEffect fightEffect,
                                                 QeE_WEAPON_TYPE weaponType)
{
    Reset(Trigger::TARGET_COUNTER);
    FightPositions();
    if (TargetPlayerRenderer* figure = target.Get())
        figure->Play(SpectatorConfig::SKIN_ANIMATION_ATTACK, {});
    if (EnemyPlayerRenderer* figure = enemy.Get())
    {
        if (isMonster)
            figure->Play(true, code, SpectatorConfig::SKIN_ANIMATION_DAMAGE, {});
        else
            figure->Play(SpectatorConfig::SKIN_ANIMATION_DAMAGE, {});
    }
    ShowDamage(enemy.Get(), damage, fightEffect, weaponType);
}

// Shows a blow taken by the watched player. A monster attacker appears on stage through
// EnemyAmbush; for a player attacker just the watched figure reacts, through TargetDamaged.
void SpectateDetailCenterUI::Hit(const S::BattleActionSet& set)
{
    // Without an actor there is neither a skin nor a weapon to show.
    if (!set.myInfo)
        return;
    const S::UnitInfo& actor = *set.myInfo;
    const int32_t damage = static_cast<int32_t>(std::floor(set.damage));
    // The monster class counts only if the user number is not a known player's.
    if (actor.monsterClass != 0 && !Known(actor.userNum))
    {
        if (EnemyPlayerRenderer* figure = enemy.Get())
            figure->SetMonsterSkin(actor.monsterClass);
        // Class 9 strikes as GUN and class 8 as STAB. Other classes stay at NONE, which also sets
        // the last flag in ShowDamage.
        QeE_WEAPON_TYPE weapon = QeE_WEAPON_TYPE::NONE;
        if (actor.monsterClass == 9)
            weapon = QeE_WEAPON_TYPE::GUN;
        else if (actor.monsterClass == 8)
            weapon = QeE_WEAPON_TYPE::STAB;
        EnemyAmbush(true, actor.monsterClass, damage, static_cast<M::FightAddtionalEffect>(set.Param1()),
                    weapon);
        return;
    }
    const SpectatorPlayer* other = Known(actor.userNum);
    if (other == nullptr)
        return;
    QeE_WEAPON_TYPE weapon = other->info.weaponType;
    auto fightEffect = static_cast<M::FightAddtionalEffect>(set.Param1());
    // For a trap or a character's field skill the attacker's weapon played no part, so weapon and
    // extra effect are both dropped. A TRAP_BOMB from a GUN holder with a critical Param1 ends as
    // false, false, NONE, true in SetDamage.
    if (GetNoWeaponMotion(set))
    {
        weapon = QeE_WEAPON_TYPE::NONE;
        fightEffect = M::FightAddtionalEffect::NONE;
    }
    TargetDamaged(damage, fightEffect, weapon);
}

bool SpectateDetailCenterUI::GetNoWeaponMotion(const S::BattleActionSet& set)
{
    // A trap's blast counts whatever skill id the action carries.
    if (set.battleActionType == S::BattleActionType::TRAP_BOMB)
        return true;
    return IsCharacterFieldSkill(set.skillId);
}

// The reverse of TargetAttackSuccess: the opponent strikes and the damage lands on the watched
// figure. The name is set here because an ambush need not follow an encounter.
void SpectateDetailCenterUI::EnemyAmbush(bool isMonster, int64_t code, int32_t damage,
                                         M::FightAddtionalEffect fightEffect, QeE_WEAPON_TYPE weaponType)
{
    Reset(Trigger::ENEMY_COUNTER);
    FightPositions();
    SetEnemyName(isMonster, code);
    if (TargetPlayerRenderer* figure = target.Get())
        figure->Play(SpectatorConfig::SKIN_ANIMATION_DAMAGE, {});
    if (EnemyPlayerRenderer* figure = enemy.Get())
        figure->Play(isMonster, code, SpectatorConfig::SKIN_ANIMATION_ATTACK, {});
    ShowDamage(target.Get(), damage, fightEffect, weaponType);
}

// The opponent gets a trigger but no animation, and neither figure is moved, so the watched figure
// takes the blow where it stands.
void SpectateDetailCenterUI::TargetDamaged(int32_t damage, M::FightAddtionalEffect fightEffect,
                                           QeE_WEAPON_TYPE weaponType)
{
    Reset(Trigger::UNKNOWN);
    if (TargetPlayerRenderer* figure = target.Get())
        figure->Play(SpectatorConfig::SKIN_ANIMATION_DAMAGE, {});
    ShowDamage(target.Get(), damage, fightEffect, weaponType);
}

void SpectateDetailCenterUI::TargetTrap(int32_t damage)
{
    Reset(Trigger::UNKNOWN);
    if (TargetPlayerRenderer* figure = target.Get())
    {
        figure->Play(SpectatorConfig::SKIN_ANIMATION_DAMAGE, {});
        // The same arguments ShowDamage would pass for no extra effect and no weapon.
        figure->SetDamage(damage, false, false, QeE_WEAPON_TYPE::NONE, true);
    }
}

// The opponent gives chase while the watched figure returns; the return does not wait for the
// chase to end.
void SpectateDetailCenterUI::TargetExit()
{
    if (EnemyPlayerRenderer* figure = enemy.Get())
    {
        // Leaving the stage is chained to the end of the chase. The Ref covers the case that the
        // figure is gone by then.
        engine::Ref<EnemyPlayerRenderer> opponent(figure);
        figure->Play(false, targetUserNum, SpectatorConfig::SKIN_ANIMATION_CHASE,
                     [opponent]
                     {
                         if (EnemyPlayerRenderer* chaser = opponent.Get())
                             chaser->Play(SpectatorConfig::SKIN_ANIMATION_EXIT, {});
                     });
    }
    if (TargetPlayerRenderer* figure = target.Get())
        figure->Play(SpectatorConfig::SKIN_ANIMATION_RETURN, {});
}

void SpectateDetailCenterUI::Dead()
{
    AniReset();
    // Grey comes after AniReset, which resets this same figure, so the reset cannot undo it.
    if (TargetPlayerRenderer* figure = target.Get())
        figure->GrayScale(true);
    if (const SpectatorPlayer* watched = Watched())
        QeSoundManager::Instance().PlayVoice(QeE_VOICE_TYPE::CHARACTER, watched->info.characterClass,
                                             QeE_CHARACTER_SITUATION::DIE, watched->info.voiceName, false);
}

void SpectateDetailCenterUI::StartRest(int32_t code)
{
    const auto type = static_cast<CastingType>(code);
    // These three castings are shown as they are; another code is passed on as NONE instead of
    // being dropped, so the message box call is still made.
    const bool rest =
        type == CastingType::BANDAGE || type == CastingType::HP_CURE || type == CastingType::ST_CURE;
    if (TargetPlayerRenderer* figure = target.Get())
        figure->ShowMessageBox(rest ? type : CastingType::NONE);
}

void SpectateDetailCenterUI::TryHacking()
{
    TargetPlayerRenderer* figure = target.Get();
    if (figure == nullptr)
        return;
    // Skill 1011 lends its picture to the message. If it has no row, the box still opens with its
    // text and a null picture.
    const SkillData* hacking = FindSkill(1011);
    std::shared_ptr<const engine::Asset> picture;
    if (hacking != nullptr)
        picture = std::make_shared<TessSprite>(hacking->GetTessSprite());
    figure->ShowMessageBox(picture, LocalizationDB::Dynamic("HV_OM_013"));
}

void SpectateDetailCenterUI::ActiveSkill(int32_t skillCode)
{
    const SkillData* skill = FindSkill(skillCode);
    TargetPlayerRenderer* figure = target.Get();
    // Here the row is required, unlike in TryHacking, because the text is built from the skill's
    // name.
    if (skill == nullptr || figure == nullptr)
        return;
    figure->ShowMessageBox(std::make_shared<TessSprite>(skill->GetTessSprite()),
                           LocalizationDB::StringFormat("HV_OM_011", skill->GetName()));
}

void SpectateDetailCenterUI::UseItem(int32_t itemCode)
{
    TargetPlayerRenderer* figure = target.Get();
    if (figure == nullptr || !GameDB::item)
        return;
    // An unknown code is the table's empty MISC item, shown like any other.
    const ItemData& row = GameDB::item->Find(itemCode);
    const TopItemType top = row.GetTopCategory();
    // Armour and weapons bring up no message.
    if (top == TopItemType::PROTECTOR || top == TopItemType::WEAPON)
        return;
    // Traps have their own sentence; other items share the one ActiveSkill uses. The item's name
    // is put into either.
    const char* key = row.itemType() == ItemType::TRAP ? "HV_OM_012" : "HV_OM_011";
    figure->ShowMessageBox(row.GetIconTexture(), LocalizationDB::StringFormat(key, row.GetItemColorName()));
}

void SpectateDetailCenterUI::StartKillEffect()
{
    if (KillEffect* banner = kill.Get())
        banner->Play();
}

void SpectateDetailCenterUI::StartKillEffect(int32_t killCount, bool isMonster)
{
    if (KillEffect* banner = kill.Get())
        banner->Play(killCount, isMonster);
}

void SpectateDetailCenterUI::ShowAssist()
{
    if (engine::Animator* mark = assistAnimator.Get())
    {
        // The object is switched on before its animation is started, and the start time 0 lets a
        // second assist play from the beginning.
        mark->Owner()->SetActive(true);
        mark->Play("Assist", -1, 0.0f);
    }
}
