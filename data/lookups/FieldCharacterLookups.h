#pragma once

#include "model/records/AtlasType.h"
#include "model/records/FieldCharacter.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ItemData;
class PerkData;
class SkillData;

namespace Varnholt::Model
{

// The queries over a match character's records that read the game tables. Item codes, skill and
// perk ids name rows of the tables: an item code without a row reads as the item table's empty
// row, so item queries never fail; a skill or perk without a row gives null and empty texts. Rows
// handed out belong to their table and are valid within the calling frame. Main thread only.

struct FieldItemLookups
{
    // The item-table row of the item's code, looked up on first use and kept in the item together
    // with the table it belongs to; the empty row for a code without one, never null. A changed
    // code, or a reload of the tables, is looked up again.
    static const ::ItemData& ItemData(const FieldItem& item);
    // The row's sub-kind, looked up afresh.
    static ItemSubType GetItemSubType(const FieldItem& item);
    // The name in its grade colour, with the loaded or stacked count where the kind has one.
    static std::string GetFieldCompleteName(const FieldItem& item);
    // The attack figure of a weapon, the active point of anything else, each with its bonus.
    static std::string GetFieldActivePoint(const FieldItem& item);
    // The kind's name and the active point text.
    static std::string GetFieldCompletePoint(const FieldItem& item);
};

struct EquipmentsLookups
{
    // A new item of the code in the slot with the row's bundle, offence and defence (an item of a
    // code without a row gets zeros); replaces what the slot held.
    static void AddEquipItem(Equipments& equipments, int32_t slot, int32_t itemCode);
    // The first equipped item whose row has that code.
    static const FieldItem* Find(const Equipments& equipments, int32_t itemCode);
    // The weapon's type; PUNCH when no weapon is equipped.
    static QeE_WEAPON_TYPE GetEquipedWeaponType(const Equipments& equipments);
    static bool IsUsableSilencer(const Equipments& equipments);
    static bool IsAvailableSilencer(const Equipments& equipments);
    // Ammunition the equipped weapon (and a quiver or magazine trinket) holds at most, and holds now.
    static int32_t LoadableProjectileQuantity(const Equipments& equipments);
    static int32_t GetProjectileQuantity(const Equipments& equipments);
};

struct InventoryLookups
{
    // Appends a new item of the code with the row's bundle quantity (0 without a row).
    static void AddInventoryItem(Inventory& inventory, int32_t itemCode);
    static bool HaveWeaponType(const Inventory& inventory, QeE_WEAPON_TYPE weaponType);
    // The first item of the code that its slot can still stack onto.
    static const FieldItem* FindAvailableItem(const Inventory& inventory, int32_t itemCode);
    // The first arrow item for a bow, the first bullet item for a gun; null for other weapons.
    static const FieldItem* FindProjectileItem(const Inventory& inventory, QeE_WEAPON_TYPE weaponType);
    static int32_t GetProjectileQuantity(const Inventory& inventory, QeE_WEAPON_TYPE weaponType);
    // The rows the package's items can be crafted into, once each, in first-seen order; and those
    // of them whose materials the package holds.
    static std::vector<const ::ItemData*> GetSynthesizableCandidates(const Inventory& inventory,
                                                                     const Equipments* equipments);
    static std::vector<const ::ItemData*> GetSynthesizableItems(const Inventory& inventory,
                                                                const Equipments* equipments);
    static bool IsAddableItem(const Inventory& inventory, const FieldItem& item)
    {
        return inventory.hasEmptyInven() || IsStackableItem(inventory, item);
    }
    static bool IsAvailable(const Inventory& inventory, const FieldItem& item)
    {
        return IsAddableItem(inventory, item);
    }
    // The bag's items of the same code have room for the item's quantity.
    static bool IsStackableItem(const Inventory& inventory, const FieldItem& item);
};

struct SkillStatusLookups
{
    // Null for the id 0 or a skill the table lacks.
    static const SkillData* skillData(const SkillStatus& status);
};

// The texts of an effect's skill row; empty without a row.
struct StatusEffectLookups
{
    static const SkillData* skillData(const StatusEffect& effect);
    static std::string GetIconSprite(const StatusEffect& effect);
    static QeE_ATLAS_TYPE GetAtlas(const StatusEffect& effect);
    static std::string GetName(const StatusEffect& effect);
    static std::string GetDesc(const StatusEffect& effect);
    static std::string GetDesc_Add(const StatusEffect& effect);
    static std::string GetActionLog(const StatusEffect& effect);
};

struct TeamInvenBoxLookups
{
    // Another code fits (it replaces); the same code fits while the box's stack has room.
    static bool IsAddable(const TeamInvenBox& box, int32_t code);
};

struct FieldCharacterStatusLookups
{
    // The potential skill's icon; empty without a row.
    static std::string GetPotentialSprite(const FieldCharacterStatus& status);
    // The perk rows of entries 0, 1 and 2 of the perk list; null without the list, the entry or
    // the row.
    static const PerkData* GetPerkData(const FieldCharacterStatus& status);
    static const PerkData* GetFirstAchievementPerkData(const FieldCharacterStatus& status);
    static const PerkData* GetSecondAchievementPerkData(const FieldCharacterStatus& status);
};

struct FieldCharacterLookups
{
    // The grade of the entry's mastery rank; NONE with a warning when the list or entry is missing.
    static VeteranGrade GetVeteranGradeByWeaponType(const FieldCharacter& character,
                                                    QeE_WEAPON_TYPE weaponType);
    // Sets the entry's familiarity and the mastery rank it reaches; nothing for NONE, a warning when
    // the list or entry is missing.
    static void SetFamilarityValue(FieldCharacter& character, QeE_WEAPON_TYPE weaponType, float value);
    // The name of the weapon the match's enemy record of that player holds; "주먹" (fists) without
    // a record or a weapon.
    static std::string GetEnemyWeaponItemName(const FieldCharacter& character, std::string_view nickname);
};

} // namespace Varnholt::Model
