/*
 * Answers the client's questions about the player's character during a match: equipment, bag,
 * skills, weapon familiarity and remaining times. The queries read the records as they were
 * received and mostly return pointers into them, so a result lasts only as long as the container
 * behind it is unchanged. Weapon queries go through the slot lookup and then the empty check, and
 * familiarity queries go through one search of the grade list. Connection delay and other players'
 * records are reached through MatchSeams.
 */
#include "model/records/FieldCharacter.h"

#include "core/QeLogger.h"
#include "engine/json/Record.h"
#include "engine/text/NumberText.h"
#include "engine/text/Rounding.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/MatchSeams.h"
#include "model/records/UpdateInfoSet.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Varnholt::Model
{

namespace
{

// Equipped items are keyed by the number of their ItemType, so these constants are map keys, not
// positions.
constexpr int32_t kWeaponSlot = static_cast<int32_t>(ItemType::WEAPON);
constexpr int32_t kTrinketSlot = static_cast<int32_t>(ItemType::TRINKET);

std::string WeaponName(QeE_WEAPON_TYPE type)
{
    // A value without a name is written as its number, so the warning still tells which type was
    // asked for.
    return std::string(engine::Enum<QeE_WEAPON_TYPE>::Name(type, std::to_string(static_cast<int32_t>(type))));
}

// Half the match connection's delay comes off a sent remaining time.
float Remaining(float sent)
{
    // This check comes first: without a latency the answer is 0 whatever was sent, even for a
    // negative value.
    const std::optional<float> latency = MatchSeams::Latency().GetLatency();
    if (!latency)
        return 0.0f;
    // Returned early because the clamp below would turn a negative value into 0.
    if (sent <= 0.0f)
        return sent;
    // With a latency of 0.2, a sent 10 becomes 9.9, and a sent 0.05 becomes 0 rather than -0.05.
    return std::max(0.0f, sent - *latency / 2.0f);
}

} // namespace

// ---- CharacterAbility, CharacterStat ----

void CharacterAbility::UpdateAbility(const Spectator::UpdateInfoSet* info)
{
    if (info == nullptr)
        return;
    // Only these five figures change; offence, defence, experience, the inherent maximums and the
    // health status keep their earlier values.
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
    // The row's maximum health goes to the inherent figure only, while its maximum stamina fills
    // both the current and the inherent one.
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
    // The floats carry no weapon type, so the position is the only link to it: index 1 is bow,
    // index 3 is gun. Keep the order the same as in GetTopMastery.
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
    // The sort must be stable, as the order of the list above settles ties. With bow and gun at 5
    // and blade at 3, bow comes before gun and blade is third.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<std::pair<QeE_WEAPON_TYPE, float>> top{pairs.front()};
    // The list is sorted, so the first smaller value ends the ties. A row with every familiarity
    // at 0 returns all seven types.
    for (size_t i = 1; i < pairs.size() && pairs[i].second == pairs.front().second; ++i)
        top.push_back(pairs[i]);
    return top;
}

// ---- FieldItem ----

int64_t FieldItem::GetItemCode() const
{
    // Text that is not a number gives 0, which a caller cannot tell from an instance id of "0".
    return engine::ParseDecimalInteger<int64_t>(fieldItemCode).value_or(0);
}

FieldItem FieldItem::DeepCopy() const
{
    // Fields are copied one by one, so a field added to FieldItem stays out of the copy until it
    // is added here.
    FieldItem copy;
    copy.fieldItemCode = fieldItemCode;
    copy.item = item;
    copy.loadingQuantity = loadingQuantity;
    // A missing list becomes an empty one, so the copy always holds a list.
    copy.attachedItem = attachedItem ? *attachedItem : std::vector<int32_t>{};
    copy.quantity = quantity;
    copy.offence = offence;
    copy.offenceAdd = offenceAdd;
    copy.weaponAlmostBroken = weaponAlmostBroken;
    return copy;
}

// ---- Equipments ----

FieldItem* Equipments::GetEquipItem(int32_t slot)
{
    // The pointer leads into the map, so a caller can change the equipped item in place; null when
    // the slot has no entry.
    return equips.Find(slot);
}

const FieldItem* Equipments::GetEquipItem(int32_t slot) const
{
    return equips.Find(slot);
}

void Equipments::RemoveEquipItem(int32_t slot)
{
    (void)equips.Erase(slot);
}

std::vector<const FieldItem*> Equipments::GetAllItems() const
{
    // Entries whose item is 0 are included; callers that want real items must test IsEmpty.
    std::vector<const FieldItem*> all;
    for (const auto& [slot, equipped] : equips)
        all.push_back(&equipped);
    return all;
}

bool Equipments::HaveItem(int32_t itemCode) const
{
    return FindFieldItem(itemCode) != nullptr;
}

const FieldItem* Equipments::FindFieldItem(int32_t itemCode) const
{
    // The item code is compared, not the slot key. A code of 0 therefore matches the first empty
    // entry, if there is one.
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
    // A slot can be empty in two ways, by having no entry or by an entry whose item is 0; both
    // give null here.
    return weapon != nullptr && !weapon->IsEmpty() ? weapon : nullptr;
}

const FieldItem* Equipments::Trinket() const
{
    const FieldItem* trinket = GetEquipItem(kTrinketSlot);
    return trinket != nullptr && !trinket->IsEmpty() ? trinket : nullptr;
}

bool Equipments::IsWeaponAlmostBroken() const
{
    const FieldItem* weapon = Weapon();
    return weapon != nullptr && weapon->weaponAlmostBroken;
}

bool Equipments::UseSilencer(int32_t itemCode) const
{
    const FieldItem* weapon = Weapon();
    if (weapon == nullptr || !weapon->useSilencer)
        return false;
    // Without the list the silencer flag alone decides, so the answer is true before `itemCode` is
    // looked at.
    if (!weapon->attachedItem)
    {
        QeLogger::LogWarning("소음기 장착여부는 True로 오나 attachItem 리스트는 Null입니다");
        return true;
    }
    if (itemCode != kSilencer && itemCode != kSilencerKit)
        return false;
    const std::vector<int32_t>& attached = *weapon->attachedItem;
    // Either accepted code leads to the same search for kSilencer: asking for 53012 with 53001
    // attached gives true.
    return std::find(attached.begin(), attached.end(), kSilencer) != attached.end();
}

// ---- Inventory ----

bool Inventory::HaveItem(int32_t itemCode) const
{
    return Find(itemCode) != nullptr;
}

bool Inventory::HaveItem(std::string_view fieldItemCode) const
{
    // Matches one particular item instance by its id text, where the integer overload matches any
    // item of that code.
    return std::any_of(FieldItems.begin(), FieldItems.end(),
                       [&](const FieldItem& held) { return held.fieldItemCode == fieldItemCode; });
}

const FieldItem* Inventory::Find(int32_t itemCode) const
{
    // Several slots may hold the same item; the first one in bag order is returned.
    for (const FieldItem& held : FieldItems)
    {
        if (held.item == itemCode)
            return &held;
    }
    return nullptr;
}

std::vector<const FieldItem*> Inventory::GetAllItems() const
{
    // The pointers lead into FieldItems, so adding or removing an item there can leave them
    // dangling.
    std::vector<const FieldItem*> all;
    all.reserve(FieldItems.size());
    for (const FieldItem& held : FieldItems)
        all.push_back(&held);
    return all;
}

std::vector<const FieldItem*> Inventory::packageBelongings(const Equipments* equipments) const
{
    // The pointers lead into two separate objects, and both must outlive the result. With null
    // equipment the bag alone is returned.
    std::vector<const FieldItem*> package = GetAllItems();
    if (equipments != nullptr)
    {
        for (const FieldItem* equipped : equipments->GetAllItems())
            package.push_back(equipped);
    }
    return package;
}

// ---- SkillStatus ----

float SkillStatus::remainDuration() const
{
    // The stored value is left unchanged and the delay is taken off afresh on each call, so
    // repeated calls do not add up. Nothing here counts the time down.
    return Remaining(_duration);
}

float SkillStatus::remainCoolTime() const
{
    return Remaining(_coolTime);
}

// ---- FieldCharacter ----

QeE_WEAPON_TYPE FieldCharacter::GetEquipedWeaponType() const
{
    // Only the presence of the equipment record is tested; with an empty weapon slot the answer is
    // still myWeaponType.
    return equipments ? myWeaponType : QeE_WEAPON_TYPE::PUNCH;
}

float FieldCharacter::GetFamiliarity(QeE_WEAPON_TYPE weaponType) const
{
    // The combined type is worked out from two entries: blade 120 and stab 95 give 120. If one is
    // missing, it counts as 0 and logs its own warning.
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
    // The cut comes after the larger value is chosen, so 119.9 is shown as "119".
    return std::to_string(engine::TruncateToInt(GetFamiliarity(weaponType)));
}

QeE_WEAPON_TYPE FieldCharacter::GetTopFamiliarityType() const
{
    QeE_WEAPON_TYPE top = QeE_WEAPON_TYPE::NONE;
    float best = 0.0f;
    if (weaponVeteranGrades)
    {
        for (const FamiliarityStatus& status : *weaponVeteranGrades)
        {
            // Strictly greater than a start of 0: a list of zeros leaves NONE, and of two types at
            // 15 the earlier one stays.
            if (status.totalFamiliarity() > best)
            {
                best = status.totalFamiliarity();
                top = status.weaponType;
            }
        }
    }
    return top;
}

SkillStatus* FieldCharacter::FindSkillStatus(int32_t skillId,
                                             const std::function<void(SkillStatus&)>& callback)
{
    // Only skillStatusList is searched, not debuffStatusList. The callback runs while a reference
    // into the list is held, so it must not add or remove entries.
    for (SkillStatus& status : skillStatusList)
    {
        if (status.skillId == skillId)
        {
            // The default callback is empty, and calling an empty std::function throws.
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
    // A 0 may mean either no record or a record whose skin number is 0.
    return enemy != nullptr ? enemy->activeCharacterSkinType : 0;
}

int32_t FieldCharacter::GetEnemyWeaponItem(std::string_view nickname) const
{
    const EnemyInfomation* enemy = MatchSeams::Contexts().GetEnemyInfomation(nickname);
    // No record, no known equipment and no weapon all come back as the same 0.
    return enemy != nullptr ? enemy->GetWeaponItem() : 0;
}

} // namespace Varnholt::Model

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

// One line for each record the header declares extern, in the same order; FieldCharacter, though
// derived from Character, is listed like the others.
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
