#include "model/records/FieldCharacter.h"

#include "engine/json/Record.h"
#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/BattleDB.h"
#include "data/tables/PerkDB.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/text/Format.h"
#include "engine/text/NumberText.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/MatchSeams.h"
#include "model/records/TextFormat.h"
#include "model/records/UpdateInfoSet.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Varnholt::Model
{

namespace
{

constexpr int32_t kWeaponSlot = static_cast<int32_t>(ItemType::WEAPON);
constexpr int32_t kTrinketSlot = static_cast<int32_t>(ItemType::TRINKET);

const ItemDB& Items()
{
    return GameDB::TableOf(GameDB::item);
}

// A float cut toward zero to an int; values beyond the int range (or not a number) saturate, so
// a hostile figure cannot reach the undefined conversion.
int32_t Whole(float value)
{
    if (std::isnan(value))
        return 0;
    const float cut = std::trunc(value);
    if (cut >= static_cast<float>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (cut <= static_cast<float>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(cut);
}

std::string WeaponName(QeE_WEAPON_TYPE type)
{
    return std::string(engine::Enum<QeE_WEAPON_TYPE>::Name(type, std::to_string(static_cast<int32_t>(type))));
}

// The base figure with its bonus in green or red: "{0}([54CA58]+{1}[-])" or "{0}([F22613]{1}[-])".
std::string WithBonus(int32_t base, float bonus)
{
    if (bonus > 0.0f)
        return engine::Format("{0}([54CA58]+{1}[-])", base, Whole(bonus));
    return engine::Format("{0}([F22613]{1}[-])", base, Whole(bonus));
}

const PerkData* PerkAt(const std::optional<std::vector<int32_t>>& perks, size_t index)
{
    if (!perks || index >= perks->size())
        return nullptr;
    return GameDB::TableOf(GameDB::perk).GetPerkData((*perks)[index]);
}

std::string PotentialSprite(int32_t potentialId)
{
    const SkillData* row = GameDB::TableOf(GameDB::skill).Find(potentialId);
    return row != nullptr ? row->GetIconSprite() : std::string();
}

// Half the match connection's delay comes off a sent remaining time.
float Remaining(float sent)
{
    const std::optional<float> latency = MatchSeams::Latency().GetLatency();
    if (!latency)
        return 0.0f;
    if (sent <= 0.0f)
        return sent;
    return std::max(0.0f, sent - *latency / 2.0f);
}

} // namespace

// ---- CharacterAbility, CharacterStat ----

void CharacterAbility::UpdateAbility(const Spectator::UpdateInfoSet* info)
{
    if (info == nullptr)
        return;
    health = info->currenHp;
    maxHealth = info->maxHp;
    stamina = info->currenSt;
    maxStamina = info->maxSt;
    level = info->level;
}

CharacterAbility CharacterStat::CreateCharacterAbility() const
{
    CharacterAbility ability;
    ability.health = health;
    ability.stamina = stamina;
    ability.inherentMaxHealth = maxHealth;
    ability.maxStamina = maxStamina;
    ability.inherentMaxStamina = maxStamina;
    ability.offence = offence;
    ability.defence = defence;
    ability.level = level;
    ability.exp = exp;
    return ability;
}

std::vector<float> CharacterStat::Familiarities() const
{
    return {bladeFamiliarity, bowFamiliarity,   bluntFamiliarity, gunFamiliarity,
            stabFamiliarity,  punchFamiliarity, throwFamiliarity};
}

std::vector<std::pair<QeE_WEAPON_TYPE, float>> CharacterStat::GetTopMastery() const
{
    std::vector<std::pair<QeE_WEAPON_TYPE, float>> pairs{
        {QeE_WEAPON_TYPE::BLADE, bladeFamiliarity}, {QeE_WEAPON_TYPE::BOW, bowFamiliarity},
        {QeE_WEAPON_TYPE::BLUNT, bluntFamiliarity}, {QeE_WEAPON_TYPE::GUN, gunFamiliarity},
        {QeE_WEAPON_TYPE::STAB, stabFamiliarity},   {QeE_WEAPON_TYPE::PUNCH, punchFamiliarity},
        {QeE_WEAPON_TYPE::THROW, throwFamiliarity}};
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<std::pair<QeE_WEAPON_TYPE, float>> top{pairs.front()};
    for (size_t i = 1; i < pairs.size() && pairs[i].second == pairs.front().second; ++i)
        top.push_back(pairs[i]);
    return top;
}

// ---- FieldItem ----

const ::ItemData& FieldItem::ItemData() const
{
    // Looked up again for another code, and once the tables are reloaded, so the row always
    // belongs to the table in use.
    if (_itemData == nullptr || _itemDataCode != item || _itemTable != GameDB::item)
    {
        _itemTable = GameDB::item;
        _itemData = &Items().Find(item);
        _itemDataCode = item;
    }
    return *_itemData;
}

int64_t FieldItem::GetItemCode() const
{
    return engine::ParseDecimalInteger<int64_t>(fieldItemCode).value_or(0);
}

ItemSubType FieldItem::GetItemSubType() const
{
    return Items().Find(item).itemSubType();
}

FieldItem FieldItem::DeepCopy() const
{
    FieldItem copy;
    copy.fieldItemCode = fieldItemCode;
    copy.item = item;
    copy.loadingQuantity = loadingQuantity;
    copy.attachedItem = attachedItem ? *attachedItem : std::vector<int32_t>{};
    copy.quantity = quantity;
    copy.offence = offence;
    copy.offenceAdd = offenceAdd;
    copy.weaponAlmostBroken = weaponAlmostBroken;
    return copy;
}

std::string FieldItem::GetFieldCompleteName() const
{
    const ::ItemData& row = Items().Find(item);
    const std::string& name = row.GetItemName();
    const std::string color = row.GetGradeColor(false);
    const char* countFormat = nullptr;
    int32_t count = 0;
    if (row.itemType() == ItemType::WEAPON)
    {
        const QeE_WEAPON_TYPE weapon = row.weaponType;
        if ((weapon == QeE_WEAPON_TYPE::GUN || weapon == QeE_WEAPON_TYPE::BOW) && row.IsProjectileWeapon())
        {
            countFormat = "{0}발";
            count = loadingQuantity;
        }
        else if (weapon == QeE_WEAPON_TYPE::THROW)
        {
            countFormat = "{0}개";
            count = quantity;
        }
    }
    else if (row.IsMagazineItem() || row.IsQuiverItem())
    {
        countFormat = "{0}발";
        count = loadingQuantity;
    }
    else if (row.IsStackableItem())
    {
        countFormat = "{0}개";
        count = quantity;
    }
    if (countFormat == nullptr)
        return engine::Format("[{1}]{0}[-]", name, color);
    return engine::Format("[{2}]{0}[-] {1}", name, LocalizationDB::StringFormat(countFormat, count), color);
}

std::string FieldItem::GetFieldActivePoint() const
{
    const ::ItemData& row = ItemData();
    if (row.itemType() == ItemType::WEAPON)
    {
        const int32_t base = Whole(offence);
        if (offenceAdd != 0.0f && !std::isnan(offenceAdd))
            return WithBonus(base, offenceAdd);
        return base > 0 ? std::to_string(base) : std::string();
    }
    const int32_t point = row.GetActivePoint();
    if (point < 1)
        return std::string();
    if (defenceAdd != 0.0f && !std::isnan(defenceAdd))
        return WithBonus(point, defenceAdd);
    return std::to_string(point);
}

std::string FieldItem::GetFieldCompletePoint() const
{
    return ItemData().GetItemTypeName() + " " + GetFieldActivePoint();
}

// ---- Equipments ----

FieldItem* Equipments::GetEquipItem(int32_t slot)
{
    return equips.Find(slot);
}

const FieldItem* Equipments::GetEquipItem(int32_t slot) const
{
    return equips.Find(slot);
}

void Equipments::AddEquipItem(int32_t slot, int32_t itemCode)
{
    const ::ItemData& row = Items().Find(itemCode);
    FieldItem added;
    added.item = itemCode;
    added.quantity = row.initialBundleQty;
    added.offence = row.baseOffence;
    added.defence = static_cast<float>(row.defence);
    equips.Set(slot, std::move(added));
}

void Equipments::RemoveEquipItem(int32_t slot)
{
    (void)equips.Erase(slot);
}

std::vector<const FieldItem*> Equipments::GetAllItems() const
{
    std::vector<const FieldItem*> all;
    for (const auto& [slot, equipped] : equips)
        all.push_back(&equipped);
    return all;
}

bool Equipments::HaveItem(int32_t itemCode) const
{
    return FindFieldItem(itemCode) != nullptr;
}

const FieldItem* Equipments::Find(int32_t itemCode) const
{
    for (const auto& [slot, equipped] : equips)
    {
        if (equipped.ItemData().code == itemCode)
            return &equipped;
    }
    return nullptr;
}

const FieldItem* Equipments::FindFieldItem(int32_t itemCode) const
{
    for (const auto& [slot, equipped] : equips)
    {
        if (equipped.item == itemCode)
            return &equipped;
    }
    return nullptr;
}

const FieldItem* Equipments::Weapon() const
{
    const FieldItem* weapon = GetEquipItem(kWeaponSlot);
    return weapon != nullptr && !weapon->IsEmpty() ? weapon : nullptr;
}

const FieldItem* Equipments::Trinket() const
{
    const FieldItem* trinket = GetEquipItem(kTrinketSlot);
    return trinket != nullptr && !trinket->IsEmpty() ? trinket : nullptr;
}

QeE_WEAPON_TYPE Equipments::GetEquipedWeaponType() const
{
    const FieldItem* weapon = Weapon();
    return weapon != nullptr ? weapon->ItemData().weaponType : QeE_WEAPON_TYPE::PUNCH;
}

bool Equipments::IsWeaponAlmostBroken() const
{
    const FieldItem* weapon = Weapon();
    return weapon != nullptr && weapon->weaponAlmostBroken;
}

bool Equipments::IsUsableSilencer() const
{
    const FieldItem* weapon = Weapon();
    return weapon != nullptr && weapon->ItemData().weaponType == QeE_WEAPON_TYPE::GUN;
}

bool Equipments::IsAvailableSilencer() const
{
    const FieldItem* weapon = Weapon();
    if (weapon == nullptr || weapon->ItemData().weaponType != QeE_WEAPON_TYPE::GUN || !weapon->useSilencer)
        return false;
    if (!weapon->attachedItem)
        QeLogger::LogWarning("소음기 장착여부는 True로 오나 attachItem 리스트는 Null입니다");
    return true;
}

bool Equipments::UseSilencer(int32_t itemCode) const
{
    const FieldItem* weapon = Weapon();
    if (weapon == nullptr || !weapon->useSilencer)
        return false;
    if (!weapon->attachedItem)
    {
        QeLogger::LogWarning("소음기 장착여부는 True로 오나 attachItem 리스트는 Null입니다");
        return true;
    }
    if (itemCode != kSilencer && itemCode != kSilencerKit)
        return false;
    const std::vector<int32_t>& attached = *weapon->attachedItem;
    return std::find(attached.begin(), attached.end(), kSilencer) != attached.end();
}

int32_t Equipments::LoadableProjectileQuantity() const
{
    const FieldItem* weapon = Weapon();
    if (weapon == nullptr)
        return 0;
    const ::ItemData& row = weapon->ItemData();
    const FieldItem* trinket = Trinket();
    int64_t capacity = row.loadingCapacity;
    if (row.weaponType == QeE_WEAPON_TYPE::BOW)
    {
        if (trinket != nullptr && trinket->ItemData().IsQuiverItem())
            capacity += trinket->ItemData().loadingCapacity;
    }
    else if (row.weaponType == QeE_WEAPON_TYPE::GUN)
    {
        if (trinket != nullptr && trinket->ItemData().IsMagazineItem())
            capacity += trinket->ItemData().loadingCapacity;
    }
    else
    {
        return 0;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(capacity, INT32_MIN, INT32_MAX));
}

int32_t Equipments::GetProjectileQuantity() const
{
    const FieldItem* weapon = Weapon();
    if (weapon == nullptr)
        return 0;
    const QeE_WEAPON_TYPE type = weapon->ItemData().weaponType;
    if (type == QeE_WEAPON_TYPE::THROW)
        return weapon->quantity;
    if (type != QeE_WEAPON_TYPE::BOW && type != QeE_WEAPON_TYPE::GUN)
        return 0;
    int64_t loaded = weapon->loadingQuantity;
    const FieldItem* trinket = Trinket();
    const bool adds =
        trinket != nullptr && (type == QeE_WEAPON_TYPE::BOW ? trinket->ItemData().IsQuiverItem()
                                                            : trinket->ItemData().IsMagazineItem());
    if (adds)
    {
        loaded += trinket->loadingQuantity;
        QeLogger::Debug("[Equipments] GetProjectileQuantity: {0} loaded with the trinket's {1}",
                        weapon->loadingQuantity, trinket->loadingQuantity);
    }
    return static_cast<int32_t>(std::clamp<int64_t>(loaded, INT32_MIN, INT32_MAX));
}

// ---- Inventory ----

void Inventory::AddInventoryItem(int32_t itemCode)
{
    FieldItem added;
    added.item = itemCode;
    added.quantity = Items().Find(itemCode).initialBundleQty;
    FieldItems.push_back(std::move(added));
}

bool Inventory::HaveItem(int32_t itemCode) const
{
    return Find(itemCode) != nullptr;
}

bool Inventory::HaveItem(std::string_view fieldItemCode) const
{
    return std::any_of(FieldItems.begin(), FieldItems.end(),
                       [&](const FieldItem& held) { return held.fieldItemCode == fieldItemCode; });
}

bool Inventory::HaveWeaponType(QeE_WEAPON_TYPE weaponType) const
{
    return std::any_of(FieldItems.begin(), FieldItems.end(),
                       [&](const FieldItem& held)
                       {
                           const ::ItemData& row = held.ItemData();
                           return row.itemType() == ItemType::WEAPON && row.weaponType == weaponType;
                       });
}

const FieldItem* Inventory::Find(int32_t itemCode) const
{
    for (const FieldItem& held : FieldItems)
    {
        if (held.item == itemCode)
            return &held;
    }
    return nullptr;
}

const FieldItem* Inventory::FindAvailableItem(int32_t itemCode) const
{
    for (const FieldItem& held : FieldItems)
    {
        if (held.item == itemCode && held.quantity < held.ItemData().maxInventorOverlapQty)
            return &held;
    }
    return nullptr;
}

std::vector<const FieldItem*> Inventory::GetAllItems() const
{
    std::vector<const FieldItem*> all;
    all.reserve(FieldItems.size());
    for (const FieldItem& held : FieldItems)
        all.push_back(&held);
    return all;
}

const FieldItem* Inventory::FindProjectileItem(QeE_WEAPON_TYPE weaponType) const
{
    LoadableType wanted = LoadableType::NONE;
    if (weaponType == QeE_WEAPON_TYPE::BOW)
        wanted = LoadableType::ARROW;
    else if (weaponType == QeE_WEAPON_TYPE::GUN)
        wanted = LoadableType::BULLET;
    else
        return nullptr;
    for (const FieldItem& held : FieldItems)
    {
        const ::ItemData& row = held.ItemData();
        if (row.itemType() == ItemType::AMMO && row.loadableType == wanted)
            return &held;
    }
    return nullptr;
}

int32_t Inventory::GetProjectileQuantity(QeE_WEAPON_TYPE weaponType) const
{
    LoadableType wanted = LoadableType::NONE;
    if (weaponType == QeE_WEAPON_TYPE::BOW)
        wanted = LoadableType::ARROW;
    else if (weaponType == QeE_WEAPON_TYPE::GUN)
        wanted = LoadableType::BULLET;
    else
        return 0;
    int64_t total = 0;
    for (const FieldItem& held : FieldItems)
    {
        const ::ItemData& row = held.ItemData();
        if (row.itemType() == ItemType::AMMO && row.loadableType == wanted)
            total += held.quantity;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
}

std::vector<const FieldItem*> Inventory::packageBelongings(const Equipments* equipments) const
{
    std::vector<const FieldItem*> package = GetAllItems();
    if (equipments != nullptr)
    {
        for (const FieldItem* equipped : equipments->GetAllItems())
            package.push_back(equipped);
    }
    return package;
}

std::vector<const ::ItemData*> Inventory::GetSynthesizableCandidates(const Equipments* equipments) const
{
    std::vector<const ::ItemData*> candidates;
    for (const FieldItem* held : packageBelongings(equipments))
    {
        for (const ::ItemData* target : held->ItemData().GetSynthesizableItems())
        {
            if (target != nullptr &&
                std::find(candidates.begin(), candidates.end(), target) == candidates.end())
                candidates.push_back(target);
        }
    }
    return candidates;
}

std::vector<const ::ItemData*> Inventory::GetSynthesizableItems(const Equipments* equipments) const
{
    // The material test reads the item codes of the package.
    struct Held
    {
        int32_t item;
    };
    std::vector<Held> package;
    for (const FieldItem* held : packageBelongings(equipments))
        package.push_back({held->item});
    std::vector<const ::ItemData*> makeable;
    for (const ::ItemData* candidate : GetSynthesizableCandidates(equipments))
    {
        if (candidate->CheckMaterialInFieldItems(package))
            makeable.push_back(candidate);
    }
    return makeable;
}

bool Inventory::IsStackableItem(const FieldItem& item) const
{
    std::vector<const FieldItem*> same;
    for (const FieldItem& held : FieldItems)
    {
        if (held.item == item.item)
            same.push_back(&held);
    }
    if (same.empty())
        return false;
    if (same.size() == 1)
    {
        return static_cast<int64_t>(same.front()->ItemData().maxInventorOverlapQty) >=
               static_cast<int64_t>(item.quantity) + same.front()->quantity;
    }
    int64_t room = 0;
    for (const FieldItem* held : same)
        room += static_cast<int64_t>(held->ItemData().maxInventorOverlapQty) - held->quantity;
    return room >= item.quantity;
}

// ---- SkillStatus, StatusEffect ----

const SkillData* SkillStatus::skillData() const
{
    if (skillId == 0)
        return nullptr;
    return GameDB::TableOf(GameDB::skill).Find(skillId);
}

float SkillStatus::remainDuration() const
{
    return Remaining(_duration);
}

float SkillStatus::remainCoolTime() const
{
    return Remaining(_coolTime);
}

const SkillData* StatusEffect::skillData() const
{
    return GameDB::TableOf(GameDB::skill).Find(skillId);
}

std::string StatusEffect::GetIconSprite() const
{
    const SkillData* row = skillData();
    return row != nullptr ? row->GetIconSprite() : std::string();
}

QeE_ATLAS_TYPE StatusEffect::GetAtlas() const
{
    const SkillData* row = skillData();
    return row != nullptr ? row->GetAtlas() : QeE_ATLAS_TYPE::None;
}

std::string StatusEffect::GetName() const
{
    const SkillData* row = skillData();
    return row != nullptr ? row->GetName() : std::string();
}

std::string StatusEffect::GetDesc() const
{
    const SkillData* row = skillData();
    return row != nullptr ? row->GetDesc() : std::string();
}

std::string StatusEffect::GetDesc_Add() const
{
    const SkillData* row = skillData();
    return row != nullptr ? row->GetDescAdd() : std::string();
}

std::string StatusEffect::GetActionLog() const
{
    const SkillData* row = skillData();
    return row != nullptr ? row->GetActionLog() : std::string();
}

// ---- TeamInvenBox ----

bool TeamInvenBox::IsAddable(int32_t code) const
{
    if (code != itemCode)
        return true;
    return !fieldItem || fieldItem->quantity < fieldItem->ItemData().maxInventorOverlapQty;
}

// ---- FieldCharacterStatus ----

std::string FieldCharacterStatus::GetPotentialSprite() const
{
    return PotentialSprite(potentialId);
}

const PerkData* FieldCharacterStatus::GetPerkData() const
{
    return PerkAt(perkIdList, 0);
}

const PerkData* FieldCharacterStatus::GetFirstAchievementPerkData() const
{
    return PerkAt(perkIdList, 1);
}

const PerkData* FieldCharacterStatus::GetSecondAchievementPerkData() const
{
    return PerkAt(perkIdList, 2);
}

// ---- FieldCharacter ----

QeE_WEAPON_TYPE FieldCharacter::GetEquipedWeaponType() const
{
    return equipments ? myWeaponType : QeE_WEAPON_TYPE::PUNCH;
}

float FieldCharacter::GetFamiliarity(QeE_WEAPON_TYPE weaponType) const
{
    if (weaponType == QeE_WEAPON_TYPE::BLADE_STAB)
        return std::max(GetPrimitiveFamilarityValue(QeE_WEAPON_TYPE::BLADE),
                        GetPrimitiveFamilarityValue(QeE_WEAPON_TYPE::STAB));
    return GetPrimitiveFamilarityValue(weaponType);
}

float FieldCharacter::GetPrimitiveFamilarityValue(QeE_WEAPON_TYPE weaponType) const
{
    if (!weaponVeteranGrades)
    {
        QeLogger::LogWarning(
            "[FieldCharacter] GetPrimitiveFamilarityValue Failed : weaponVeteranGrades is null : type =" +
            WeaponName(weaponType));
        return 0.0f;
    }
    for (const FamiliarityStatus& status : *weaponVeteranGrades)
    {
        if (status.weaponType == weaponType)
            return status.totalFamiliarity();
    }
    QeLogger::LogWarning("[FieldCharacter] GetPrimitiveFamilarityValue Failed");
    return 0.0f;
}

std::string FieldCharacter::GetAlignedFamiliarity(QeE_WEAPON_TYPE weaponType) const
{
    return std::to_string(Whole(GetFamiliarity(weaponType)));
}

QeE_WEAPON_TYPE FieldCharacter::GetTopFamiliarityType() const
{
    QeE_WEAPON_TYPE top = QeE_WEAPON_TYPE::NONE;
    float best = 0.0f;
    if (weaponVeteranGrades)
    {
        for (const FamiliarityStatus& status : *weaponVeteranGrades)
        {
            if (status.totalFamiliarity() > best)
            {
                best = status.totalFamiliarity();
                top = status.weaponType;
            }
        }
    }
    return top;
}

VeteranGrade FieldCharacter::GetVeteranGradeByWeaponType(QeE_WEAPON_TYPE weaponType) const
{
    if (!weaponVeteranGrades)
    {
        QeLogger::LogWarning(
            "[CharacterAbility] GetVeteranGradeOfEquipedWeapon : weaponVeteranGrades is null : type =" +
            WeaponName(weaponType));
        return VeteranGrade::NONE;
    }
    for (const FamiliarityStatus& status : *weaponVeteranGrades)
    {
        if (status.weaponType == weaponType)
            return GameDB::TableOf(GameDB::battle).GetMasteryRankData(status.masteryRank).grade;
    }
    QeLogger::LogWarning(
        "[CharacterAbility] GetVeteranGradeOfEquipedWeapon : FamiliarityStatus is null : type =" +
        WeaponName(weaponType));
    return VeteranGrade::NONE;
}

void FieldCharacter::SetFamilarityValue(QeE_WEAPON_TYPE weaponType, float value)
{
    if (weaponType == QeE_WEAPON_TYPE::NONE)
        return;
    if (!weaponVeteranGrades || weaponVeteranGrades->empty())
    {
        QeLogger::LogWarning("[CharacterAbility] SetFamilarityValue : weaponVeteranGrades is null : type =" +
                             WeaponName(weaponType));
        return;
    }
    for (FamiliarityStatus& status : *weaponVeteranGrades)
    {
        if (status.weaponType == weaponType)
        {
            status.baseFamiliarity = value;
            status.masteryRank =
                GameDB::TableOf(GameDB::battle).GetMasteryRankDataByWeaponType(weaponType, value).masteryId;
            return;
        }
    }
    QeLogger::LogWarning("[CharacterAbility] SetFamilarityValue : FamiliarityStatus is null : type =" +
                         WeaponName(weaponType));
}

SkillStatus* FieldCharacter::FindSkillStatus(int32_t skillId,
                                             const std::function<void(SkillStatus&)>& callback)
{
    for (SkillStatus& status : skillStatusList)
    {
        if (status.skillId == skillId)
        {
            if (callback)
                callback(status);
            return &status;
        }
    }
    return nullptr;
}

int32_t FieldCharacter::GetEnemySkinType(std::string_view nickname) const
{
    const EnemyInfomation* enemy = MatchSeams::Contexts().GetEnemyInfomation(nickname);
    return enemy != nullptr ? enemy->activeCharacterSkinType : 0;
}

int32_t FieldCharacter::GetEnemyWeaponItem(std::string_view nickname) const
{
    const EnemyInfomation* enemy = MatchSeams::Contexts().GetEnemyInfomation(nickname);
    return enemy != nullptr ? enemy->GetWeaponItem() : 0;
}

std::string FieldCharacter::GetEnemyWeaponItemName(std::string_view nickname) const
{
    const int32_t code = GetEnemyWeaponItem(nickname);
    if (code == 0)
        return "주먹";
    return Items().Find(code).GetItemName();
}

} // namespace Varnholt::Model

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

VH_JSON_RECORD_INSTANTIATE(CharacterAbility)
VH_JSON_RECORD_INSTANTIATE(CharacterStat)
VH_JSON_RECORD_INSTANTIATE(CharacterStatUpdate)
VH_JSON_RECORD_INSTANTIATE(FamiliarityStatus)
VH_JSON_RECORD_INSTANTIATE(FieldItem)
VH_JSON_RECORD_INSTANTIATE(Equipments)
VH_JSON_RECORD_INSTANTIATE(Inventory)
VH_JSON_RECORD_INSTANTIATE(SkillStatus)
VH_JSON_RECORD_INSTANTIATE(StatusEffect)
VH_JSON_RECORD_INSTANTIATE(SilenceSet)
VH_JSON_RECORD_INSTANTIATE(TeamInvenBox)
VH_JSON_RECORD_INSTANTIATE(TeamInventory)
VH_JSON_RECORD_INSTANTIATE(FieldCharacterStatus)
VH_JSON_RECORD_INSTANTIATE(FieldCharacter)

} // namespace Varnholt::Model
