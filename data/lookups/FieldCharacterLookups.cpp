/*
 * Answers questions about a match character's items, equipment, bag, skills and perks by joining
 * the records with the game tables. Many item queries go through RowOf, which keeps the found row
 * inside the FieldItem itself, so reading a const item can still write to it. The equipment and
 * bag functions build on that to count ammunition, judge stack room and find craftable rows.
 * Weapon mastery is stored as a rank, which SetFamilarityValue writes and
 * GetVeteranGradeByWeaponType turns into a grade.
 */
#include "data/lookups/FieldCharacterLookups.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/BattleDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/PerkDB.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/text/Format.h"
#include "engine/text/Rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Varnholt::Model
{

namespace
{

const ItemDB& Items()
{
    return GameDB::TableOf(GameDB::item);
}

std::string WeaponName(QeE_WEAPON_TYPE type)
{
    // The type's number is passed along as the text for a value without a name. The copy into
    // std::string happens in the same expression, because the temporary from to_string dies at its
    // end.
    return std::string(engine::Enum<QeE_WEAPON_TYPE>::Name(type, std::to_string(static_cast<int32_t>(type))));
}

// The base figure with its bonus in green or red: "{0}([54CA58]+{1}[-])" or "{0}([F22613]{1}[-])".
std::string WithBonus(int32_t base, float bonus)
{
    // The plus sign is written here, while a minus comes from the number itself: base 30 with 4.7
    // gives "30([54CA58]+4[-])", with -4.7 "30([F22613]-4[-])". Callers keep a bonus of zero or
    // NaN away, as either would fall into the red branch.
    if (bonus > 0.0f)
        return engine::Format("{0}([54CA58]+{1}[-])", base, engine::TruncateToInt(bonus));
    return engine::Format("{0}([F22613]{1}[-])", base, engine::TruncateToInt(bonus));
}

const PerkData* PerkAt(const std::optional<std::vector<int32_t>>& perks, size_t index)
{
    // The list is tested before the index, so an absent list is never dereferenced. A list of one
    // id gives null for indexes 1 and 2.
    if (!perks || index >= perks->size())
        return nullptr;
    return GameDB::TableOf(GameDB::perk).GetPerkData((*perks)[index]);
}

// Shorthand for the cached lookup. The result is a reference, so callers read fields of the row
// without a null test, even for a code the table lacks.
const ::ItemData& RowOf(const FieldItem& item)
{
    return FieldItemLookups::ItemData(item);
}

} // namespace

// ---- FieldItem ----

const ::ItemData& FieldItemLookups::ItemData(const FieldItem& item)
{
    // Looked up again for another code, and once the tables are reloaded, so the row always
    // belongs to the table in use.
    if (item._itemData == nullptr || item._itemDataCode != item.item || item._itemTable != GameDB::item)
    {
        // Table, row and code are renewed together; updating just one would let the test above
        // accept a row of another code or of a replaced table.
        item._itemTable = GameDB::item;
        item._itemData = &Items().Find(item.item);
        item._itemDataCode = item.item;
    }
    return *item._itemData;
}

ItemSubType FieldItemLookups::GetItemSubType(const FieldItem& item)
{
    // Goes straight to the table and leaves the row cached in the item as it was.
    return Items().Find(item.item).itemSubType();
}

std::string FieldItemLookups::GetFieldCompleteName(const FieldItem& item)
{
    const ::ItemData& row = Items().Find(item.item);
    const std::string& name = row.GetItemName();
    const std::string color = row.GetGradeColor(false);
    // Stays null for kinds without a count, which selects the shorter text at the end.
    const char* countFormat = nullptr;
    int32_t count = 0;
    // A weapon that matches neither inner test skips the branches below as well, so it shows no
    // count even if its row is stackable.
    if (row.itemType() == ItemType::WEAPON)
    {
        const QeE_WEAPON_TYPE weapon = row.weaponType;
        // Guns and bows that fire projectiles show what is loaded, while thrown weapons are their
        // own ammunition and show the quantity held.
        if ((weapon == QeE_WEAPON_TYPE::GUN || weapon == QeE_WEAPON_TYPE::BOW) && row.IsProjectileWeapon())
        {
            countFormat = "{0}발";
            count = item.loadingQuantity;
        }
        else if (weapon == QeE_WEAPON_TYPE::THROW)
        {
            countFormat = "{0}개";
            count = item.quantity;
        }
    }
    else if (row.IsMagazineItem() || row.IsQuiverItem())
    {
        // For a magazine or quiver the rounds inside matter, not how many such items are held.
        // This test comes before the stackable one so that a row matching both shows its rounds.
        countFormat = "{0}발";
        count = item.loadingQuantity;
    }
    else if (row.IsStackableItem())
    {
        countFormat = "{0}개";
        count = item.quantity;
    }
    if (countFormat == nullptr)
        return engine::Format("[{1}]{0}[-]", name, color);
    // The count is formatted on its own first, then placed after the closing colour tag, so the
    // grade colour covers the name alone. Seven loaded rounds add "7발" after the name when the
    // pattern is left untranslated.
    return engine::Format("[{2}]{0}[-] {1}", name, LocalizationDB::StringFormat(countFormat, count), color);
}

std::string FieldItemLookups::GetFieldActivePoint(const FieldItem& item)
{
    const ::ItemData& row = ItemData(item);
    if (row.itemType() == ItemType::WEAPON)
    {
        // A weapon's figure comes from the item record, not from its row, so two weapons of one
        // code can show different figures.
        const int32_t base = engine::TruncateToInt(item.offence);
        // NaN compares unequal to zero, so it needs its own test to be treated as no bonus. An
        // offence of 31.8 with a bonus of 2.5 gives "31([54CA58]+2[-])", without a bonus "31".
        if (item.offenceAdd != 0.0f && !std::isnan(item.offenceAdd))
            return WithBonus(base, item.offenceAdd);
        return base > 0 ? std::to_string(base) : std::string();
    }
    const int32_t point = row.GetActivePoint();
    // Without a point the defence bonus is dropped too. A weapon differs: its bonus is shown even
    // on a base of 0.
    if (point < 1)
        return std::string();
    if (item.defenceAdd != 0.0f && !std::isnan(item.defenceAdd))
        return WithBonus(point, item.defenceAdd);
    return std::to_string(point);
}

std::string FieldItemLookups::GetFieldCompletePoint(const FieldItem& item)
{
    // The space is added even when the point text is empty, so callers comparing or measuring the
    // text must expect it at the end.
    return ItemData(item).GetItemTypeName() + " " + GetFieldActivePoint(item);
}

// ---- Equipments ----

void EquipmentsLookups::AddEquipItem(Equipments& equipments, int32_t slot, int32_t itemCode)
{
    const ::ItemData& row = Items().Find(itemCode);
    // Code, quantity, offence and defence are the fields set here; bonuses, loaded rounds and
    // attachments keep the defaults of a new FieldItem.
    FieldItem added;
    added.item = itemCode;
    added.quantity = row.initialBundleQty;
    added.offence = row.baseOffence;
    added.defence = static_cast<float>(row.defence);
    equipments.equips.Set(slot, std::move(added));
}

const FieldItem* EquipmentsLookups::Find(const Equipments& equipments, int32_t itemCode)
{
    for (const auto& [slot, equipped] : equipments.equips)
    {
        // Compares the code in the row, not the one in the record, so an equipped code without a
        // row is matched by the empty row's code. The pointer handed out refers into the equipment
        // and must not outlive the entry.
        if (RowOf(equipped).code == itemCode)
            return &equipped;
    }
    return nullptr;
}

QeE_WEAPON_TYPE EquipmentsLookups::GetEquipedWeaponType(const Equipments& equipments)
{
    const FieldItem* weapon = equipments.Weapon();
    // PUNCH stands for an empty weapon slot. An equipped code without a row gives the weapon type
    // of the empty row instead.
    return weapon != nullptr ? RowOf(*weapon).weaponType : QeE_WEAPON_TYPE::PUNCH;
}

bool EquipmentsLookups::IsUsableSilencer(const Equipments& equipments)
{
    const FieldItem* weapon = equipments.Weapon();
    // Judges the weapon type alone; whether a silencer is in use is answered by
    // IsAvailableSilencer.
    return weapon != nullptr && RowOf(*weapon).weaponType == QeE_WEAPON_TYPE::GUN;
}

bool EquipmentsLookups::IsAvailableSilencer(const Equipments& equipments)
{
    const FieldItem* weapon = equipments.Weapon();
    if (weapon == nullptr || RowOf(*weapon).weaponType != QeE_WEAPON_TYPE::GUN || !weapon->useSilencer)
        return false;
    // The useSilencer flag decides the answer. A missing attachment list is merely logged, and the
    // result stays true.
    if (!weapon->attachedItem)
        QeLogger::LogWarning("소음기 장착여부는 True로 오나 attachItem 리스트는 Null입니다");
    return true;
}

int32_t EquipmentsLookups::LoadableProjectileQuantity(const Equipments& equipments)
{
    const FieldItem* weapon = equipments.Weapon();
    if (weapon == nullptr)
        return 0;
    const ::ItemData& row = RowOf(*weapon);
    const FieldItem* trinket = equipments.Trinket();
    // Two int32_t capacities can add up beyond that type, so the sum is kept in 64 bits and
    // clamped at the end.
    int64_t capacity = row.loadingCapacity;
    // A trinket counts only when it suits the weapon: a gun of 30 with a magazine of 15 holds 45,
    // but the same gun with a quiver holds 30.
    if (row.weaponType == QeE_WEAPON_TYPE::BOW)
    {
        if (trinket != nullptr && RowOf(*trinket).IsQuiverItem())
            capacity += RowOf(*trinket).loadingCapacity;
    }
    else if (row.weaponType == QeE_WEAPON_TYPE::GUN)
    {
        if (trinket != nullptr && RowOf(*trinket).IsMagazineItem())
            capacity += RowOf(*trinket).loadingCapacity;
    }
    else
    {
        return 0;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(capacity, INT32_MIN, INT32_MAX));
}

int32_t EquipmentsLookups::GetProjectileQuantity(const Equipments& equipments)
{
    const FieldItem* weapon = equipments.Weapon();
    if (weapon == nullptr)
        return 0;
    const QeE_WEAPON_TYPE type = RowOf(*weapon).weaponType;
    // A thrown weapon is counted by its quantity here, although LoadableProjectileQuantity gives 0
    // for it, so the two figures cannot be read as "loaded of capacity" for that type.
    if (type == QeE_WEAPON_TYPE::THROW)
        return weapon->quantity;
    if (type != QeE_WEAPON_TYPE::BOW && type != QeE_WEAPON_TYPE::GUN)
        return 0;
    int64_t loaded = weapon->loadingQuantity;
    const FieldItem* trinket = equipments.Trinket();
    // Pairs trinket and weapon as LoadableProjectileQuantity does; a change to one pairing has to
    // be made in both, or the loaded count could exceed the capacity.
    const bool adds = trinket != nullptr && (type == QeE_WEAPON_TYPE::BOW ? RowOf(*trinket).IsQuiverItem()
                                                                          : RowOf(*trinket).IsMagazineItem());
    if (adds)
    {
        loaded += trinket->loadingQuantity;
        QeLogger::Debug("[Equipments] GetProjectileQuantity: {0} loaded with the trinket's {1}",
                        weapon->loadingQuantity, trinket->loadingQuantity);
    }
    return static_cast<int32_t>(std::clamp<int64_t>(loaded, INT32_MIN, INT32_MAX));
}

// ---- Inventory ----

void InventoryLookups::AddInventoryItem(Inventory& inventory, int32_t itemCode)
{
    // Always appends a separate entry: it neither merges with a stack of the same code nor checks
    // for room, so a caller that cares asks IsAddableItem first. Offence and defence are not
    // filled in, unlike in AddEquipItem.
    FieldItem added;
    added.item = itemCode;
    added.quantity = Items().Find(itemCode).initialBundleQty;
    inventory.FieldItems.push_back(std::move(added));
}

bool InventoryLookups::HaveWeaponType(const Inventory& inventory, QeE_WEAPON_TYPE weaponType)
{
    return std::any_of(inventory.FieldItems.begin(), inventory.FieldItems.end(),
                       [&](const FieldItem& held)
                       {
                           const ::ItemData& row = RowOf(held);
                           // The kind is tested as well, so a row that carries this weapon type
                           // without being a weapon does not count.
                           return row.itemType() == ItemType::WEAPON && row.weaponType == weaponType;
                       });
}

const FieldItem* InventoryLookups::FindAvailableItem(const Inventory& inventory, int32_t itemCode)
{
    for (const FieldItem& held : inventory.FieldItems)
    {
        // Full stacks are passed over: with a maximum of 5, an entry of 5 is skipped and a later
        // one of 3 is returned. Null therefore does not mean that the bag lacks the code.
        if (held.item == itemCode && held.quantity < RowOf(held).maxInventorOverlapQty)
            return &held;
    }
    return nullptr;
}

const FieldItem* InventoryLookups::FindProjectileItem(const Inventory& inventory, QeE_WEAPON_TYPE weaponType)
{
    // Other weapon types return before the search, so NONE is never matched against rows that have
    // no loadable type.
    LoadableType wanted = LoadableType::NONE;
    if (weaponType == QeE_WEAPON_TYPE::BOW)
        wanted = LoadableType::ARROW;
    else if (weaponType == QeE_WEAPON_TYPE::GUN)
        wanted = LoadableType::BULLET;
    else
        return nullptr;
    for (const FieldItem& held : inventory.FieldItems)
    {
        const ::ItemData& row = RowOf(held);
        // Both tests are needed: an item of another kind may name a loadable type without being
        // loose ammunition.
        if (row.itemType() == ItemType::AMMO && row.loadableType == wanted)
            return &held;
    }
    return nullptr;
}

// Sums the loose ammunition lying in the bag, chosen by the same rule as FindProjectileItem. What
// is already loaded is counted by EquipmentsLookups::GetProjectileQuantity.
int32_t InventoryLookups::GetProjectileQuantity(const Inventory& inventory, QeE_WEAPON_TYPE weaponType)
{
    LoadableType wanted = LoadableType::NONE;
    if (weaponType == QeE_WEAPON_TYPE::BOW)
        wanted = LoadableType::ARROW;
    else if (weaponType == QeE_WEAPON_TYPE::GUN)
        wanted = LoadableType::BULLET;
    else
        return 0;
    // The sum over many stacks can pass the int32_t range, so it is clamped on return rather than
    // wrapping around.
    int64_t total = 0;
    for (const FieldItem& held : inventory.FieldItems)
    {
        const ::ItemData& row = RowOf(held);
        if (row.itemType() == ItemType::AMMO && row.loadableType == wanted)
            total += held.quantity;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
}

std::vector<const ::ItemData*> InventoryLookups::GetSynthesizableCandidates(const Inventory& inventory,
                                                                            const Equipments* equipments)
{
    std::vector<const ::ItemData*> candidates;
    for (const FieldItem* held : inventory.packageBelongings(equipments))
    {
        for (const ::ItemData* target : RowOf(*held).GetSynthesizableItems())
        {
            // Two ingredients of one recipe name the same target, which must be listed once.
            // Comparing pointers is enough for that, and null targets are dropped so that
            // GetSynthesizableItems can dereference each candidate.
            if (target != nullptr &&
                std::find(candidates.begin(), candidates.end(), target) == candidates.end())
                candidates.push_back(target);
        }
    }
    return candidates;
}

std::vector<const ::ItemData*> InventoryLookups::GetSynthesizableItems(const Inventory& inventory,
                                                                       const Equipments* equipments)
{
    // The material test reads the item codes of the package.
    struct Held
    {
        int32_t item;
    };
    std::vector<Held> package;
    // One entry goes in for each belonging and carries just its code. Quantities are not passed
    // on, so a stack of five looks like a single item to the material test.
    for (const FieldItem* held : inventory.packageBelongings(equipments))
        package.push_back({held->item});
    std::vector<const ::ItemData*> makeable;
    for (const ::ItemData* candidate : GetSynthesizableCandidates(inventory, equipments))
    {
        if (candidate->CheckMaterialInFieldItems(package))
            makeable.push_back(candidate);
    }
    return makeable;
}

bool InventoryLookups::IsStackableItem(const Inventory& inventory, const FieldItem& item)
{
    // Collects the entries that could take the item; the cached row of each then tells its stack
    // limit.
    std::vector<const FieldItem*> same;
    for (const FieldItem& held : inventory.FieldItems)
    {
        if (held.item == item.item)
            same.push_back(&held);
    }
    // With no entry of this code there is nothing to stack onto, whatever the free slots;
    // IsAddableItem asks about those separately.
    if (same.empty())
        return false;
    if (same.size() == 1)
    {
        // With a limit of 10 and 7 held, a quantity of 3 fits and 4 does not. Widening before the
        // addition keeps large quantities from overflowing.
        return static_cast<int64_t>(RowOf(*same.front()).maxInventorOverlapQty) >=
               static_cast<int64_t>(item.quantity) + same.front()->quantity;
    }
    // The room of several entries is pooled, so the quantity may be split: a limit of 10 with 7
    // and 9 held leaves 3 + 1 = 4. An entry above its limit counts negative and reduces the room
    // of the others.
    int64_t room = 0;
    for (const FieldItem* held : same)
        room += static_cast<int64_t>(RowOf(*held).maxInventorOverlapQty) - held->quantity;
    return room >= item.quantity;
}

// ---- SkillStatus, StatusEffect ----

const SkillData* SkillStatusLookups::skillData(const SkillStatus& status)
{
    // An id of 0 means no skill and is answered without touching the table.
    if (status.skillId == 0)
        return nullptr;
    return GameDB::TableOf(GameDB::skill).Find(status.skillId);
}

const SkillData* StatusEffectLookups::skillData(const StatusEffect& effect)
{
    // Has no shortcut for the id 0, unlike the SkillStatus version; the table decides. The text
    // functions below all start from this row and replace a null one with an empty value.
    return GameDB::TableOf(GameDB::skill).Find(effect.skillId);
}

std::string StatusEffectLookups::GetIconSprite(const StatusEffect& effect)
{
    const SkillData* row = skillData(effect);
    return row != nullptr ? row->GetIconSprite() : std::string();
}

QeE_ATLAS_TYPE StatusEffectLookups::GetAtlas(const StatusEffect& effect)
{
    const SkillData* row = skillData(effect);
    return row != nullptr ? row->GetAtlas() : QeE_ATLAS_TYPE::None;
}

std::string StatusEffectLookups::GetName(const StatusEffect& effect)
{
    const SkillData* row = skillData(effect);
    return row != nullptr ? row->GetName() : std::string();
}

std::string StatusEffectLookups::GetDesc(const StatusEffect& effect)
{
    const SkillData* row = skillData(effect);
    return row != nullptr ? row->GetDesc() : std::string();
}

std::string StatusEffectLookups::GetDesc_Add(const StatusEffect& effect)
{
    const SkillData* row = skillData(effect);
    return row != nullptr ? row->GetDescAdd() : std::string();
}

std::string StatusEffectLookups::GetActionLog(const StatusEffect& effect)
{
    const SkillData* row = skillData(effect);
    return row != nullptr ? row->GetActionLog() : std::string();
}

// ---- TeamInvenBox ----

bool TeamInvenBoxLookups::IsAddable(const TeamInvenBox& box, int32_t code)
{
    // The stack limit matters only for the code already in the box.
    if (code != box.itemCode)
        return true;
    // An empty box takes the item as well. The strict comparison promises room for one more piece,
    // not for a whole incoming stack.
    return !box.fieldItem || box.fieldItem->quantity < RowOf(*box.fieldItem).maxInventorOverlapQty;
}

// ---- FieldCharacterStatus ----

std::string FieldCharacterStatusLookups::GetPotentialSprite(const FieldCharacterStatus& status)
{
    const SkillData* row = GameDB::TableOf(GameDB::skill).Find(status.potentialId);
    return row != nullptr ? row->GetIconSprite() : std::string();
}

const PerkData* FieldCharacterStatusLookups::GetPerkData(const FieldCharacterStatus& status)
{
    return PerkAt(status.perkIdList, 0);
}

const PerkData* FieldCharacterStatusLookups::GetFirstAchievementPerkData(const FieldCharacterStatus& status)
{
    return PerkAt(status.perkIdList, 1);
}

const PerkData* FieldCharacterStatusLookups::GetSecondAchievementPerkData(const FieldCharacterStatus& status)
{
    return PerkAt(status.perkIdList, 2);
}

// ---- FieldCharacter ----

VeteranGrade FieldCharacterLookups::GetVeteranGradeByWeaponType(const FieldCharacter& character,
                                                                QeE_WEAPON_TYPE weaponType)
{
    // An absent list and an absent entry both answer NONE, with separate warnings so the log tells
    // which one it was.
    if (!character.weaponVeteranGrades)
    {
        QeLogger::LogWarning(
            "[CharacterAbility] GetVeteranGradeOfEquipedWeapon : weaponVeteranGrades is null : type =" +
            WeaponName(weaponType));
        return VeteranGrade::NONE;
    }
    for (const FamiliarityStatus& status : *character.weaponVeteranGrades)
    {
        // The grade comes from the stored rank; the familiarity value is not consulted here. The
        // first entry of the weapon type decides.
        if (status.weaponType == weaponType)
            return GameDB::TableOf(GameDB::battle).GetMasteryRankData(status.masteryRank).grade;
    }
    QeLogger::LogWarning(
        "[CharacterAbility] GetVeteranGradeOfEquipedWeapon : FamiliarityStatus is null : type =" +
        WeaponName(weaponType));
    return VeteranGrade::NONE;
}

void FieldCharacterLookups::SetFamilarityValue(FieldCharacter& character, QeE_WEAPON_TYPE weaponType,
                                               float value)
{
    if (weaponType == QeE_WEAPON_TYPE::NONE)
        return;
    // An empty list gets the warning for a missing list here, whereas GetVeteranGradeByWeaponType
    // reports it as a missing entry.
    if (!character.weaponVeteranGrades || character.weaponVeteranGrades->empty())
    {
        QeLogger::LogWarning("[CharacterAbility] SetFamilarityValue : weaponVeteranGrades is null : type =" +
                             WeaponName(weaponType));
        return;
    }
    for (FamiliarityStatus& status : *character.weaponVeteranGrades)
    {
        if (status.weaponType == weaponType)
        {
            // Value and rank have to change together, since the grade is read from the rank alone.
            // Setting just the value would leave the old grade in place.
            status.baseFamiliarity = value;
            status.masteryRank =
                GameDB::TableOf(GameDB::battle).GetMasteryRankDataByWeaponType(weaponType, value).masteryId;
            return;
        }
    }
    QeLogger::LogWarning("[CharacterAbility] SetFamilarityValue : FamiliarityStatus is null : type =" +
                         WeaponName(weaponType));
}

std::string FieldCharacterLookups::GetEnemyWeaponItemName(const FieldCharacter& character,
                                                          std::string_view nickname)
{
    const int32_t code = character.GetEnemyWeaponItem(nickname);
    // The code 0 is answered before the table is asked, as the empty row's name would otherwise
    // stand in for the fists.
    if (code == 0)
        return "주먹";
    return Items().Find(code).GetItemName();
}

} // namespace Varnholt::Model
