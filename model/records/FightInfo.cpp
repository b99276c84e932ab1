#include "model/records/FightInfo.h"

#include "engine/json/Record.h"
#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/MonsterDB.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/text/Format.h"
#include "model/records/MatchSeams.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Varnholt::Model
{

namespace
{

constexpr std::string_view kAttackerNull = "FightInfo:: Error!! attackerInfo is null!";
constexpr std::string_view kDefenderNull = "FightInfo:: Error!! defenderInfo is null!";

// The colours of the damage figure: the player's own blow, and a blow the player takes.
constexpr std::string_view kMyAttackColor = "FCF967";
constexpr std::string_view kEnemyAttackColor = "FF4500";

constexpr int32_t kManlessRobotSkill = 2013;

const SkillDB& Skills()
{
    return GameDB::TableOf(GameDB::skill);
}

// A figure cut toward zero to a whole number; a value beyond the range (or not a number) saturates
// rather than reaching an undefined conversion.
int64_t Whole(float value)
{
    if (std::isnan(value))
        return 0;
    const double cut = std::trunc(static_cast<double>(value));
    if (cut >= static_cast<double>(std::numeric_limits<int64_t>::max()))
        return std::numeric_limits<int64_t>::max();
    if (cut <= static_cast<double>(std::numeric_limits<int64_t>::min()))
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(cut);
}

bool IsWound(FightAddtionalEffect effect)
{
    const int32_t number = engine::Enum<FightAddtionalEffect>::ToUnderlying(effect);
    return number >= 6 && number <= 9;
}

void Join(std::string& text, std::string_view part)
{
    if (!text.empty())
        text += ", ";
    text += part;
}

} // namespace

// ---- ActionLog and the extensions ----

std::string ActionLog::MakeLogColor(ColorType colorType, std::optional<std::string_view> value)
{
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

std::string FightAddtionalEffectExtension::GetAddActionLog(FightAddtionalEffect effect)
{
    switch (effect)
    {
    case FightAddtionalEffect::UNSHAPENED:
        return LocalizationDB::IgnoreDynamic("actionlog/myattack/added_weapon_weak");
    case FightAddtionalEffect::HALF_BROKEN:
        return LocalizationDB::IgnoreDynamic("무기 파괴 위험");
    case FightAddtionalEffect::COMPLETE_BROKEN:
        return LocalizationDB::IgnoreDynamic("무기 완전 파괴");
    case FightAddtionalEffect::EXAUST_WEAPON:
        return LocalizationDB::IgnoreDynamic("actionlog/myattack/added_weapon_runout");
    case FightAddtionalEffect::WOUND_HEAD:
        return LocalizationDB::IgnoreDynamic("Concept/Status_Name/300030");
    case FightAddtionalEffect::WOUND_ARM:
        return LocalizationDB::IgnoreDynamic("Concept/Status_Name/300050");
    case FightAddtionalEffect::WOUND_CHEST:
        return LocalizationDB::IgnoreDynamic("Concept/Status_Name/300040");
    case FightAddtionalEffect::WOUND_LEG:
        return LocalizationDB::IgnoreDynamic("Concept/Status_Name/300060");
    default:
        return std::string();
    }
}

WoundType FightAddtionalEffectExtension::GetWoundType(FightAddtionalEffect effect)
{
    if (!IsWound(effect))
        return WoundType::NONE;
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

std::string FightAddtionalEffectExtension::SimpleTagText(FightAddtionalEffect effect)
{
    if (IsWound(effect))
        return LocalizationDB::Dynamic("부상 당했다");
    if (effect == FightAddtionalEffect::HALF_BROKEN)
        return LocalizationDB::Dynamic("무기파괴 위험!");
    if (effect == FightAddtionalEffect::COMPLETE_BROKEN)
        return LocalizationDB::Dynamic("무기가 파괴되었다.");
    return std::string();
}

bool FightAttackTypeExtension::IsBattle(FightAttackType type)
{
    return type == FightAttackType::Normal || type == FightAttackType::Combat;
}

std::string StatTypeExtension::GetStatName(StatType type)
{
    switch (type)
    {
    case StatType::INCR_ATTACK_POINT:
    case StatType::DECR_ATTACK_POINT:
        return LocalizationDB::Dynamic("공격력");
    case StatType::INCR_DFENSE_POINT:
    case StatType::DECR_DFENSE_POINT:
        return LocalizationDB::Dynamic("방어력");
    case StatType::RECOVER_HEALTH_POINT:
        return LocalizationDB::Dynamic("회복");
    default:
        return std::string();
    }
}

// ---- ChangedStat ----

std::string ChangedStat::log() const
{
    const StatType type = static_cast<StatType>(statType);
    switch (type)
    {
    case StatType::DAMAGE_HEALTH_POINT:
    case StatType::DAMAGE_STAMINA_POINT:
    case StatType::DECR_ATTACK_POINT:
    case StatType::DECR_DFENSE_POINT:
        return engine::Format("{0} [FF4500]-{1}[-]", StatTypeExtension::GetStatName(type), Whole(value));
    case StatType::INCR_ATTACK_POINT:
    case StatType::INCR_DFENSE_POINT:
    case StatType::RECOVER_HEALTH_POINT:
    case StatType::RECOVER_STAMINA_POINT:
        return engine::Format("{0} [FCF967]+{1}[-]", StatTypeExtension::GetStatName(type), Whole(value));
    default:
        return std::string();
    }
}

// ---- FightUnitInfo ----

FightUnitInfo::FightUnitInfo(std::string nickname_, int32_t monsterClass_, int32_t attackWeapon_,
                             QeE_WEAPON_TYPE weaponType_, HealthStatus healthStatus_)
    : nickname(std::move(nickname_)), monsterClass(monsterClass_), attackWeapon(attackWeapon_),
      weaponType(weaponType_), healthStatus(healthStatus_)
{
}

std::string FightUnitInfo::GetName() const
{
    if (monsterClass != 0)
        return GameDB::TableOf(GameDB::monster).GetName(monsterClass);
    return nickname;
}

std::string FightUnitInfo::ColorName() const
{
    if (monsterClass != 0)
        return ActionLog::MakeLogColor(ColorType::MonsterName, GetName());
    return ActionLog::MakeLogColor(ColorType::UserNickname, nickname);
}

std::string FightUnitInfo::WaeponName() const
{
    return GameDB::TableOf(GameDB::item).GetColorItemName(attackWeapon);
}

std::shared_ptr<engine::TextureAsset> FightUnitInfo::GetSkin() const
{
    return CharacterDB::GetSkinTexture(charSkinType, false);
}

bool FightUnitInfo::IsMyInfo() const
{
    return IsMyInfo(MatchSeams::Contexts().GetMyNickname());
}

bool FightUnitInfo::IsMyInfo(std::string_view myNickname) const
{
    return GetName() == myNickname;
}

bool FightUnitInfo::HasEffect(FightAddtionalEffect effect) const
{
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
        if (IsWound(effect))
            wounds.push_back(FightAddtionalEffectExtension::GetWoundType(effect));
    }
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

bool FightUnitInfo::IsContainExceptionSkill(SkillLogNotiType logType) const
{
    if (!hitSkillList)
        return false;
    const SkillDB& skills = Skills();
    return std::any_of(hitSkillList->begin(), hitSkillList->end(),
                       [&](int32_t id)
                       {
                           const SkillData* row = skills.Find(id);
                           return row != nullptr && row->skillLogNotiType == logType;
                       });
}

std::string FightUnitInfo::SkillNames(bool defence) const
{
    if (!hitSkillList || hitSkillList->empty())
        return std::string();
    const SkillDB& skills = Skills();
    std::optional<bool> mine;
    std::string text;
    for (int32_t id : *hitSkillList)
    {
        const SkillData* row = skills.Find(id);
        if (row == nullptr)
            continue;
        if (defence)
        {
            if (!row->IsDefenceSkill(true))
                continue;
            if (row->skillLogNotiType == SkillLogNotiType::DefenceOnlyMe)
            {
                if (!mine)
                    mine = IsMyInfo();
                if (!*mine)
                    continue;
            }
        }
        else if (row->IsDefenceSkill(false))
        {
            continue;
        }
        if (row->GetName().empty())
            continue;
        Join(text, row->GetColorName());
    }
    return text;
}

std::string FightUnitInfo::GetAddSkillsLog() const
{
    return SkillNames(false);
}

std::string FightUnitInfo::GetAddDefenceSkillLog() const
{
    return SkillNames(true);
}

std::string FightUnitInfo::GetAddActionLog(const std::function<void(const std::string&)>& callback) const
{
    std::string text;
    if (fightAddtionalEffectList)
    {
        std::optional<bool> mine;
        for (FightAddtionalEffect effect : *fightAddtionalEffectList)
        {
            const std::string effectText = FightAddtionalEffectExtension::GetAddActionLog(effect);
            if (effectText.empty())
                continue;
            if (FightAddtionalEffectExtension::OnlyMyLogView(effect))
            {
                if (!mine)
                    mine = IsMyInfo();
                if (!*mine)
                    continue;
            }
            Join(text, effectText);
        }
    }
    if (changedStatList)
    {
        for (const ChangedStat& stat : *changedStatList)
        {
            if (StatTypeExtension::GetStatName(static_cast<StatType>(stat.statType)).empty())
                continue;
            const std::string statText = stat.log();
            if (statText.empty())
                continue;
            Join(text, statText);
        }
    }
    if (callback)
        callback(text);
    return text;
}

// ---- FightInfo ----

FightInfo::FightInfo(FightUnitInfo attacker, FightUnitInfo defender, FightAttackType attackType,
                     FightResultType resultType, float damage, float staminaDamage, bool hit)
    : attackerInfo(std::move(attacker)), defenderInfo(std::move(defender)), fightAttackType(attackType),
      fightResultType(resultType), totalDamage(damage), totalStaminaDamage(staminaDamage), hitSuccess(hit)
{
}

bool FightInfo::IsMyAttack() const
{
    if (!attackerInfo)
    {
        QeLogger::LogError(kAttackerNull);
        return false;
    }
    return attackerInfo->IsMyInfo();
}

bool FightInfo::IsMyAttack(std::string_view myNickname) const
{
    if (!attackerInfo)
    {
        QeLogger::LogError(kAttackerNull);
        return false;
    }
    return attackerInfo->IsMyInfo(myNickname);
}

bool FightInfo::IsMyDefence() const
{
    if (!defenderInfo)
    {
        QeLogger::LogError(kDefenderNull);
        return false;
    }
    return defenderInfo->IsMyInfo();
}

bool FightInfo::IsMyDefence(std::string_view myNickname) const
{
    if (!defenderInfo)
    {
        QeLogger::LogError(kDefenderNull);
        return false;
    }
    return defenderInfo->IsMyInfo(myNickname);
}

int32_t FightInfo::CombatSkillCode() const
{
    if (!attackerInfo)
    {
        QeLogger::LogError(kAttackerNull);
        return 0;
    }
    if (!useCombatSkill() || !attackerInfo->hitSkillList)
        return 0;
    const SkillDB& skills = Skills();
    int32_t code = 0;
    for (int32_t id : *attackerInfo->hitSkillList)
    {
        const SkillData* row = skills.Find(id);
        if (row == nullptr)
            continue;
        const SkillActivateType activation = row->skillActivateType();
        if (activation == SkillActivateType::Combat || activation == SkillActivateType::Field)
            code = id;
    }
    return code;
}

int32_t FightInfo::CastSkillCode() const
{
    if (!attackerInfo)
    {
        QeLogger::LogError(kAttackerNull);
        return 0;
    }
    if (!useCastSkill() || !attackerInfo->hitSkillList)
        return 0;
    const SkillDB& skills = Skills();
    int32_t code = 0;
    for (int32_t id : *attackerInfo->hitSkillList)
    {
        const SkillData* row = skills.Find(id);
        if (row == nullptr)
            continue;
        if (row->skillId == kCastSkillId || row->skillLogNotiType == SkillLogNotiType::Cast ||
            row->skillLogNotiType == SkillLogNotiType::Cast_Effect)
            code = id;
    }
    return code;
}

const SkillData* FightInfo::CombatSkillData() const
{
    const int32_t code = CombatSkillCode();
    return code != 0 ? Skills().Find(code) : nullptr;
}

const SkillData* FightInfo::CastSkillData() const
{
    const int32_t code = CastSkillCode();
    return code != 0 ? Skills().Find(code) : nullptr;
}

std::string FightInfo::CombatSkillName() const
{
    const SkillData* row = CombatSkillData();
    return row != nullptr ? row->GetName() : std::string();
}

std::string FightInfo::CastSkillName() const
{
    const SkillData* row = CastSkillData();
    return row != nullptr ? row->GetName() : std::string();
}

std::string FightInfo::GetColorCombatSkillName() const
{
    const SkillData* row = CombatSkillData();
    return row != nullptr ? row->GetColorName() : std::string();
}

std::string FightInfo::GetColorCastSkillName() const
{
    const SkillData* row = CastSkillData();
    return row != nullptr ? row->GetColorName() : std::string();
}

std::string FightInfo::GetColorAttackName() const
{
    if (!attackerInfo)
    {
        QeLogger::LogError(kAttackerNull);
        return std::string();
    }
    return attackerInfo->ColorName();
}

std::string FightInfo::GetColorDefenceName() const
{
    if (!defenderInfo)
    {
        QeLogger::LogError(kDefenderNull);
        return std::string();
    }
    return defenderInfo->ColorName();
}

std::shared_ptr<engine::TextureAsset> FightInfo::GetAttackerSkin() const
{
    if (!attackerInfo)
    {
        QeLogger::LogError(kAttackerNull);
        return nullptr;
    }
    return attackerInfo->GetSkin();
}

std::shared_ptr<engine::TextureAsset> FightInfo::GetDefenderSkin() const
{
    if (!defenderInfo)
    {
        QeLogger::LogError(kDefenderNull);
        return nullptr;
    }
    return defenderInfo->GetSkin();
}

std::string FightInfo::attackWaeponName() const
{
    if (!attackerInfo)
    {
        QeLogger::LogError(kAttackerNull);
        return std::string();
    }
    return attackerInfo->WaeponName();
}

QeE_WEAPON_TYPE FightInfo::getAttakerWeaponType() const
{
    if (!attackerInfo || attackerInfo->weaponType == QeE_WEAPON_TYPE::NONE)
        return QeE_WEAPON_TYPE::PUNCH;
    return attackerInfo->weaponType;
}

const FightUnitInfo* FightInfo::MySide() const
{
    if (!attackerInfo || !defenderInfo)
        return nullptr;
    if (attackerInfo->IsMyInfo())
        return &*attackerInfo;
    if (defenderInfo->IsMyInfo())
        return &*defenderInfo;
    return nullptr;
}

bool FightInfo::weaponDestroyed() const
{
    const FightUnitInfo* mine = MySide();
    return mine != nullptr && mine->weaponDestroyed();
}

bool FightInfo::weaponAlmostBroken() const
{
    const FightUnitInfo* mine = MySide();
    return mine != nullptr && mine->weaponAlmostBroken();
}

bool FightInfo::isCritical() const
{
    return attackerInfo && attackerInfo->isCritical();
}

bool FightInfo::HasWound() const
{
    const FightUnitInfo* mine = MySide();
    return mine != nullptr && mine->HasWound();
}

std::vector<WoundType> FightInfo::woundList() const
{
    const FightUnitInfo* mine = MySide();
    if (mine == nullptr)
        return {};
    std::optional<std::vector<WoundType>> wounds = mine->woundList();
    return wounds ? std::move(*wounds) : std::vector<WoundType>{};
}

std::string FightInfo::GetActionLog() const
{
    return engine::Format("{0} ({1}){2}", GetAttackType(), GetDamage(), GetTotalAddActionLog());
}

std::string FightInfo::GetAttackType() const
{
    if (IsMyAttack())
    {
        switch (fightAttackType)
        {
        case FightAttackType::Skill:
            return LocalizationDB::StringFormat("{0}에게 [FF4500]발동![-]", GetColorDefenceName(),
                                                GetColorCastSkillName());
        case FightAttackType::Combat:
            return LocalizationDB::StringFormat("{0}(을)를 [EE82EE]{1}[-] [FCF967]공격![-]",
                                                GetColorDefenceName(), CombatSkillName());
        case FightAttackType::Normal:
            return LocalizationDB::StringFormat("{0}(을)를 [FCF967]공격![-]", GetColorDefenceName());
        default:
            return std::string();
        }
    }
    switch (fightAttackType)
    {
    case FightAttackType::Normal:
        return LocalizationDB::StringFormat("{0}의 [FF4500]공격![-]", GetColorAttackName());
    case FightAttackType::Combat:
        return LocalizationDB::StringFormat("{0}의 [EE82EE]{1}[-] [FF4500]공격![-]", GetColorAttackName(),
                                            CombatSkillName());
    case FightAttackType::Skill:
        return LocalizationDB::StringFormat("{0}의 [FF4500]발동![-]", GetColorAttackName(),
                                            GetColorCastSkillName());
    case FightAttackType::Trap:
        return LocalizationDB::StringFormat("{0}의 {1} [FF4500]발동![-]", GetColorAttackName(),
                                            attackWaeponName());
    default:
        return std::string();
    }
}

std::string FightInfo::GetDamage() const
{
    switch (fightResultType)
    {
    case FightResultType::NONE:
        return "???";
    case FightResultType::NOT_ATTACKED:
        return LocalizationDB::Dynamic("빗나감");
    case FightResultType::NOT_DAMAGED:
        return LocalizationDB::Dynamic("회피");
    default:
        break;
    }
    const std::string_view color = IsMyAttack() ? kMyAttackColor : kEnemyAttackColor;
    if (!hitSuccess)
        return LocalizationDB::Dynamic("가드") + engine::Format("[{0}] {1}[-]", color, Whole(totalDamage));
    std::string text =
        isCritical()
            ? LocalizationDB::StringFormat("[FF4500]치명적 피해[-] [{1}]{0}[-]", Whole(totalDamage), color)
            : LocalizationDB::StringFormat("피해 [{1}]{0}[-]", Whole(totalDamage), color);
    if (totalStaminaDamage > 0.0f)
        text += LocalizationDB::StringFormat(", [FFFFFF]스태미너[-] [{1}]{0}[-]", Whole(totalStaminaDamage),
                                             color);
    return text;
}

std::string FightInfo::GetTotalAddActionLog() const
{
    std::string text;
    for (const auto& [side, isAttacker] : {std::pair{attacker(), true}, std::pair{defender(), false}})
    {
        const std::string part = CreateAddLogBuilder(side, isAttacker);
        if (!part.empty())
            text += engine::Format("\\n({1}: {0})", part, side->GetName());
    }
    return text;
}

std::string FightInfo::CreateAddLogBuilder(const FightUnitInfo* side, bool isAttacker)
{
    if (side == nullptr)
        return std::string();
    std::string text = isAttacker ? side->GetAddSkillsLog() : side->GetAddDefenceSkillLog();
    const std::string actions = side->GetAddActionLog();
    if (!actions.empty())
        Join(text, actions);
    return text;
}

} // namespace Varnholt::Model

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

VH_JSON_RECORD_INSTANTIATE(ChangedStat)
VH_JSON_RECORD_INSTANTIATE(FightUnitInfo)
VH_JSON_RECORD_INSTANTIATE(FightInfo)

} // namespace Varnholt::Model
