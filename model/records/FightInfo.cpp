/*
 * Answers questions about one blow of a fight from the effect, skill and weapon data held in its
 * two sides, and wraps action-log values in colour codes. The queries change nothing and compute
 * their answer afresh on each call. IsWound is the one test of what counts as a wound: the wound
 * type, the log visibility, the simple tag and the wound list of a side go through it. FightInfo
 * passes its questions to the attacker's side after checking that the side exists.
 */
#include "model/records/FightInfo.h"

#include "engine/json/Record.h"
#include "engine/text/Format.h"

#include <algorithm>

namespace Varnholt::Model
{

namespace
{

constexpr int32_t kManlessRobotSkill = 2013;

// The range test relies on the four wound effects holding consecutive numbers, WOUND_HEAD 6 to
// WOUND_LEG 9; a wound added outside that range would be missed by every query built on this.
bool IsWound(FightAddtionalEffect effect)
{
    const int32_t number = engine::Enum<FightAddtionalEffect>::ToUnderlying(effect);
    return number >= 6 && number <= 9;
}

} // namespace

// ---- ActionLog and the extensions ----

std::string ActionLog::MakeLogColor(ColorType colorType, std::optional<std::string_view> value)
{
    // No value differs from an empty value: an empty text with a listed colour still comes back
    // wrapped, as "[FFFFFF][-]" for a Noun.
    if (!value)
        return std::string();
    std::string_view format;
    switch (colorType)
    {
    case ColorType::Normal:
        format = "[C9C9C9]{0}[-]";
        break;
    case ColorType::UserNickname:
        format = "[FEE3AC]{0}[-]";
        break;
    case ColorType::CharacterSkillName:
        format = "[EE82EE]{0}[-]";
        break;
    case ColorType::ItemSkillName:
        format = "[E0FFFF]{0}[-]";
        break;
    case ColorType::MonsterName:
    case ColorType::Noun:
        format = "[FFFFFF]{0}[-]";
        break;
    default:
        return std::string(*value);
    }
    return engine::Format(format, *value);
}

WoundType FightAddtionalEffectExtension::GetWoundType(FightAddtionalEffect effect)
{
    if (!IsWound(effect))
        return WoundType::NONE;
    // The shift maps 6 to 9 onto wound types 1 to 4, so WOUND_CHEST (8) becomes wound type 3. Both
    // enums must keep their order for the cast to hold.
    return static_cast<WoundType>(engine::Enum<FightAddtionalEffect>::ToUnderlying(effect) - 5);
}

bool FightAddtionalEffectExtension::OnlyMyLogView(FightAddtionalEffect effect)
{
    return !IsWound(effect);
}

bool FightAddtionalEffectExtension::IsViewSimpleTag(FightAddtionalEffect effect)
{
    return effect == FightAddtionalEffect::HALF_BROKEN || effect == FightAddtionalEffect::COMPLETE_BROKEN ||
           IsWound(effect);
}

bool FightAttackTypeExtension::IsBattle(FightAttackType type)
{
    return type == FightAttackType::Normal || type == FightAttackType::Combat;
}

// ---- FightUnitInfo ----

FightUnitInfo::FightUnitInfo(std::string nickname_, int32_t monsterClass_, int32_t attackWeapon_,
                             QeE_WEAPON_TYPE weaponType_, HealthStatus healthStatus_)
    : nickname(std::move(nickname_)), monsterClass(monsterClass_), attackWeapon(attackWeapon_),
      weaponType(weaponType_), healthStatus(healthStatus_)
{
}

bool FightUnitInfo::HasEffect(FightAddtionalEffect effect) const
{
    // The list is optional, so it is tested before the search; a missing list means no effect, not
    // an error.
    return fightAddtionalEffectList &&
           std::find(fightAddtionalEffectList->begin(), fightAddtionalEffectList->end(), effect) !=
               fightAddtionalEffectList->end();
}

std::optional<std::vector<WoundType>> FightUnitInfo::woundList() const
{
    if (!fightAddtionalEffectList || fightAddtionalEffectList->empty())
        return std::nullopt;
    std::vector<WoundType> wounds;
    for (FightAddtionalEffect effect : *fightAddtionalEffectList)
    {
        // Other effects are skipped and repeats are kept: the effects 4, 9, 6, 9 give the wound
        // types 4, 1, 4.
        if (IsWound(effect))
            wounds.push_back(FightAddtionalEffectExtension::GetWoundType(effect));
    }
    // A list holding only other effects ends as nullopt too, so a caller that gets a list can
    // count on at least one wound in it.
    if (wounds.empty())
        return std::nullopt;
    return wounds;
}

bool FightUnitInfo::HasWound() const
{
    const std::optional<std::vector<WoundType>> wounds = woundList();
    return wounds && !wounds->empty();
}

bool FightUnitInfo::isMANLESS_ROBOT() const
{
    return hitSkillList &&
           std::find(hitSkillList->begin(), hitSkillList->end(), kManlessRobotSkill) != hitSkillList->end();
}

// ---- FightInfo ----

FightInfo::FightInfo(FightUnitInfo attacker, FightUnitInfo defender, FightAttackType attackType,
                     FightResultType resultType, float damage, float staminaDamage, bool hit)
    : attackerInfo(std::move(attacker)), defenderInfo(std::move(defender)), fightAttackType(attackType),
      fightResultType(resultType), totalDamage(damage), totalStaminaDamage(staminaDamage), hitSuccess(hit)
{
}

QeE_WEAPON_TYPE FightInfo::getAttakerWeaponType() const
{
    // NONE is replaced as well as a missing side, so callers never receive NONE from here.
    if (!attackerInfo || attackerInfo->weaponType == QeE_WEAPON_TYPE::NONE)
        return QeE_WEAPON_TYPE::PUNCH;
    return attackerInfo->weaponType;
}

bool FightInfo::isCritical() const
{
    return attackerInfo && attackerInfo->isCritical();
}

} // namespace Varnholt::Model

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

// Each record marked VH_JSON_RECORD_EXTERN in the header has its matching line here; a new record
// needs both.
VH_JSON_RECORD_INSTANTIATE(ChangedStat)
VH_JSON_RECORD_INSTANTIATE(FightUnitInfo)
VH_JSON_RECORD_INSTANTIATE(FightInfo)

} // namespace Varnholt::Model
