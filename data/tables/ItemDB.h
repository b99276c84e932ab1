#pragma once

#include "engine/assets/TextureAsset.h"
#include "engine/json/RecordInfo.h"
#include "engine/reflect/Enum.h"
#include "engine/ui/Color.h"
#include "model/records/ItemKinds.h"
#include "model/records/MapType.h"
#include "model/records/MatchEnums.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <string>
#include <utility>
#include <vector>

class SkillData;

// How the value of an item stat is coloured.
VH_ENUM(ItemOptionColor, int32_t, NONE = 0, NORMAL = 1, ADVANTAGE = 2, DISADVANTAGE = 3)

// The kinds of item stat, grouped by hundreds: 1xx attack and defence, 11xx/12xx true damage dealt,
// 21xx/22xx damage taken, 31xx/32xx critical damage, 33xx critical rate, 34xx hit rate, 41xx/42xx
// recovery, 51xx/52xx search and movement, 60xx on-hit and bonus effects, 90xx material grades.
VH_ENUM(ItemBaseAbility, int32_t, NONE = 0, ITEM_AP = 101, ITEM_AP_RATE = 102, ITEM_DP = 103, ITEM_DP_RATE = 104,
        CHR_AP = 105, CHR_AP_RATE = 106, CHR_DP = 107, CHR_DP_RATE = 108, CHR_MAX_HP = 109, CHR_MAX_SP = 110,
        CHR_MAX_HP_RATE = 111, CHR_MAX_SP_RATE = 112, TOTAL_AP_RATE = 113, TOTAL_DP_RATE = 114,
        ITEM_AP_GROWING_BY_CHR_LV = 121, TRUE_DMG_TRAP = 1101, TRUE_DMG_ONHIT = 1102, TRUE_DMG_ONHIT_MELEE = 1103,
        TRUE_DMG_ONHIT_RANGED = 1104, TRUE_DMG_ONHIT_PUNCH = 1105, TRUE_DMG_ONHIT_BLUNT = 1106,
        TRUE_DMG_ONHIT_BLADE = 1107, TRUE_DMG_ONHIT_STAB = 1108, TRUE_DMG_ONHIT_THROW = 1109,
        TRUE_DMG_ONHIT_BOW = 1110, TRUE_DMG_ONHIT_GUN = 1111, TRUE_DMG_TRAP_RATE = 1201, TRUE_DMG_RATE_ONHIT = 1202,
        TRUE_DMG_RATE_ONHIT_MELEE = 1203, TRUE_DMG_RATE_ONHIT_RANGED = 1204, TRUE_DMG_RATE_ONHIT_PUNCH = 1205,
        TRUE_DMG_RATE_ONHIT_BLUNT = 1206, TRUE_DMG_RATE_ONHIT_BLADE = 1207, TRUE_DMG_RATE_ONHIT_STAB = 1208,
        TRUE_DMG_RATE_ONHIT_THROW = 1209, TRUE_DMG_RATE_ONHIT_BOW = 1210, TRUE_DMG_RATE_ONHIT_GUN = 1211,
        DMGED_BY_TRAP = 2101, DMGED_BY_ONHIT = 2102, DMGED_BY_MELEE = 2103, DMGED_BY_RANGED = 2104,
        DMGED_BY_PUNCH = 2105, DMGED_BY_BLUNT = 2106, DMGED_BY_BLADE = 2107, DMGED_BY_STAB = 2108,
        DMGED_BY_THROW = 2109, DMGED_BY_BOW = 2110, DMGED_BY_GUN = 2111, DMGED_BY_CRIT = 2112,
        DMGED_BY_SKILLTYPE = 2113, DMGED_RATE_BY_TRAP = 2201, DMGED_RATE_BY_ONHIT = 2202,
        DMGED_RATE_BY_MELEE = 2203, DMGED_RATE_BY_RANGED = 2204, DMGED_RATE_BY_PUNCH = 2205,
        DMGED_RATE_BY_BLUNT = 2206, DMGED_RATE_BY_BLADE = 2207, DMGED_RATE_BY_STAB = 2208,
        DMGED_RATE_BY_THROW = 2209, DMGED_RATE_BY_BOW = 2210, DMGED_RATE_BY_GUN = 2211, DMGED_RATE_BY_CRIT = 2212,
        DMGED_RATE_BY_SKILLTYPE = 2213, CRIT_DMG_ONHIT = 3101, CRIT_DMG_ONHIT_MELEE = 3102,
        CRIT_DMG_ONHIT_RANGED = 3103, CRIT_DMG_ONHIT_PUNCH = 3104, CRIT_DMG_ONHIT_BLUNT = 3105,
        CRIT_DMG_ONHIT_BLADE = 3106, CRIT_DMG_ONHIT_STAB = 3107, CRIT_DMG_ONHIT_THROW = 3108,
        CRIT_DMG_ONHIT_BOW = 3109, CRIT_DMG_ONHIT_GUN = 3110, CRIT_DMG_RATE_ONHIT = 3201,
        CRIT_DMG_RATE_ONHIT_MELEE = 3202, CRIT_DMG_RATE_ONHIT_RANGED = 3203, CRIT_DMG_RATE_ONHIT_PUNCH = 3204,
        CRIT_DMG_RATE_ONHIT_BLUNT = 3205, CRIT_DMG_RATE_ONHIT_BLADE = 3206, CRIT_DMG_RATE_ONHIT_STAB = 3207,
        CRIT_DMG_RATE_ONHIT_THROW = 3208, CRIT_DMG_RATE_ONHIT_BOW = 3209, CRIT_DMG_RATE_ONHIT_GUN = 3210,
        CRIT_RATE = 3301, CRIT_RATE_ONHIT_MELEE = 3302, CRIT_RATE_ONHIT_RANGED = 3303,
        CRIT_RATE_ONHIT_PUNCH = 3304, CRIT_RATE_ONHIT_BLUNT = 3305, CRIT_RATE_ONHIT_BLADE = 3306,
        CRIT_RATE_ONHIT_STAB = 3307, CRIT_RATE_ONHIT_THROW = 3308, CRIT_RATE_ONHIT_BOW = 3309,
        CRIT_RATE_ONHIT_GUN = 3310, HITRATE = 3401, HITRATE_MELEE = 3402, HITRATE_RANGED = 3403,
        HITRATE_PUNCH = 3404, HITRATE_BLUNT = 3405, HITRATE_BLADE = 3406, HITRATE_STAB = 3407,
        HITRATE_THROW = 3408, HITRATE_BOW = 3409, HITRATE_GUN = 3410, ITEM_HPRCVRY = 4101, ITEM_SPRCVRY = 4102,
        ITEM_HPRCVRY_ON_MAX_HP = 4201, ITEM_SPRCVRY_ON_MAX_SP = 4202, CHANCE_TO_STEP_ON_TRAP = 5101,
        CHANCE_TO_FIND_ENEMY = 5102, CHANCE_TO_BE_FOUND = 5103, CHANCE_TO_FIND_WA = 5104,
        CHANCE_TO_FIND_CORPSE = 5105, CHANCE_TO_FIND_ITEM = 5106, CHANCE_TO_FIND_EXP = 5107,
        CHANCE_TO_FIND_KEYSLOT = 5108, SEARCH_COST = 5201, SEARCH_COST_AT_WATERSIDE = 5202, SEARCH_SPEED = 5203,
        MOVE_COST = 5204, MOVE_DELAY = 5205, FIND_2_ITEMS = 5206, FIND_3_ITEMS = 5207, LIFE_STEAL_ONHIT = 6001,
        LIFE_STEAL_RATE_ONHIT = 6002, RECOVER_STAMINA_ONHIT = 6003, WEAPON_FAILURE_RATE = 6004,
        CHANCE_OF_INJURY = 6005, NOISE_OCCURRENCE_RATE = 6006, CHANCE_TO_HACK = 6007, BONUS_EXP_FOUND_ITEM = 6008,
        BONUS_EXP_ONHIT = 6009, BONUS_EXP_MADE_ITEM = 6010, BONUS_EXP_MADE_WEAPON = 6011,
        BONUS_EXP_FOUND_EXP = 6012, BONUS_MASTERY_MADE_WEAPON = 6013, BONUS_MASTERY_RATE_MADE_WEAPON = 6014,
        RELOAD_SPEED_RATE_ARROW = 6015, RELOAD_SPEED_RATE_BULLET = 6016, MATERIAL_COMMON = 9001,
        MATERIAL_UNCOMMON = 9002, MATERIAL_RARE = 9003, MATERIAL_EPIC = 9004, MATERIAL_LEGEND = 9005)

// The top category of an item.
VH_ENUM(TopItemType, int32_t, PROTECTOR = 0, HEALTH_FOOD = 1, STAMINA_FOOD = 2, WEAPON = 3, TRAP = 4, MISC = 5)

struct ItemBaseAbilityExtension
{
    // The localised "item_option_{number}".
    static std::string GetPropertyName(ItemBaseAbility ability);
    // The percentage abilities.
    static bool IsRate(ItemBaseAbility ability);
    // value x 100 + "%" for the percentage abilities, value alone otherwise (general form, at most
    // 7 significant digits).
    static std::string StringFormat(ItemBaseAbility ability, float value);
};

struct ItemOptionColorExtension
{
    // Hex colour text: green for an advantage of 0 or more, red for a negative one, the reverse
    // for a disadvantage, white otherwise.
    static std::string GetColor(ItemOptionColor color, float point);
};

// How one kind of stat is coloured.
class ItemOptionData
{
public:
    ItemBaseAbility itemBaseAbility = ItemBaseAbility::NONE;
    ItemOptionColor itemOptionColor = ItemOptionColor::NONE;

    std::string GetPropertyName() const { return ItemBaseAbilityExtension::GetPropertyName(itemBaseAbility); }
    std::string GetColor(float point) const { return ItemOptionColorExtension::GetColor(itemOptionColor, point); }
};
VH_JSON_RECORD(ItemOptionData, (itemBaseAbility, "iba"), (itemOptionColor, "ioc"))
VH_JSON_RECORD_EXTERN(ItemOptionData)

// One stat of an item.
class ItemBaseStat
{
public:
    ItemBaseAbility baseAbility = ItemBaseAbility::NONE;
    float value = 0;

    ItemBaseStat() = default;
    ItemBaseStat(ItemBaseAbility ability, float statValue) : baseAbility(ability), value(statValue) {}

    // The option row of the ability in the current item table, looked up on every read; null when
    // there is none.
    const ItemOptionData* optionData() const;
    // (label, value text) of a tooltip line.
    std::pair<std::string, std::string> GetItemOptionLable() const;
    // The value with its sign ("+" for a positive value), or the empty text for 0.
    std::string SignedValueText() const;

private:
    static constexpr std::string_view DEFAULT_LABLE_FORMAT = "[{0}]{1}[-]";
};
VH_JSON_RECORD(ItemBaseStat, (baseAbility, "bst"), (value, "val"))
VH_JSON_RECORD_EXTERN(ItemBaseStat)

// One recipe: two materials make the result, on a map.
class ItemCombinationData
{
public:
    int32_t code = 0;
    int32_t augend = 0;
    int32_t addend = 0;
    int32_t result = 0;
    MapType mapType = MapType::NONE;
};
VH_JSON_RECORD(ItemCombinationData, (code, "cod"), (augend, "agd"), (addend, "add"), (result, "rst"),
               (mapType, "mtp"))
VH_JSON_RECORD_EXTERN(ItemCombinationData)

// A material in the navigator's recipe tree.
struct NavigatorMaterialData
{
    const class ItemData* targetItem = nullptr;
    const class ItemData* item = nullptr;
    int32_t TreeGrade = 0;
    bool isLeft = false;
};

// One item of the match world. The payload members are read under their short keys; the derived
// members (texts, recipe links) are filled once by Init while the table is built and link to rows
// of the same table, which own nothing of each other.
class ItemData
{
public:
    static constexpr int32_t Item_None = 0;
    static constexpr float BROKEN_WEAPON = 20.0f;

    int32_t code = 0;
    MapType mapType = MapType::NONE;
    int32_t itemTypeCode = 0;
    int32_t itemSubTypeCode = 0;
    std::string name;
    int32_t randomQuantity = 0;
    QeE_WEAPON_TYPE weaponType = QeE_WEAPON_TYPE::NONE;
    int32_t loadingCapacity = 0;
    ItemGrade itemGrade = ItemGrade::NONE;
    float baseOffence = 0;
    int32_t defence = 0;
    int32_t healthContribution = 0;
    int32_t staminaContribution = 0;
    int32_t skillId = 0;
    int32_t maxInventorOverlapQty = 0;
    int32_t initialBundleQty = 0;
    Varnholt::Model::LoadableType loadableType = Varnholt::Model::LoadableType::NONE;
    int32_t staminaFoodCategory = 0;
    int32_t durability = 0;
    int32_t valueScore = 0;
    std::vector<ItemBaseStat> properties;
    std::vector<int32_t> childItemList;
    float apGrowing = 0;
    float cooldown = 0;
    float globalCooldown = 0;

    // Derived by Init.
    std::string itemName;
    std::string itemDesc;
    std::string itemConditionDesc;
    std::map<MapType, bool> isHighRankItem{{MapType::TARSK, false}, {MapType::ROVEV, false}};
    std::map<MapType, int32_t> augendItem{{MapType::ROVEV, 0}, {MapType::TARSK, 0}};
    std::map<MapType, int32_t> addendItem{{MapType::ROVEV, 0}, {MapType::TARSK, 0}};
    std::map<MapType, const ItemData*> augendItemData;
    std::map<MapType, const ItemData*> addendItemData;
    std::optional<std::vector<const ItemData*>> synthesizableItems;

    ItemType itemType() const { return static_cast<ItemType>(itemTypeCode); }
    Varnholt::Model::ItemSubType itemSubType() const
    {
        return static_cast<Varnholt::Model::ItemSubType>(itemSubTypeCode);
    }
    // The skill row of skillId in the current skill table; null when there is none.
    const SkillData* skillData() const;

    // Fills the derived members from the table's lists; once per row, by the table.
    void Init(const std::vector<ItemData>& items, const std::vector<ItemCombinationData>& itemCombinations);

    // What Init looks up, gathered once for a whole table: the first row of each code, the first
    // recipe of each result and the recipes of each material, in list order. Built and dropped
    // with the table's construction; the table itself keeps no index.
    struct LinkIndex
    {
        LinkIndex(const std::vector<ItemData>& items, const std::vector<ItemCombinationData>& itemCombinations);
        const ItemData* Row(int32_t code) const;
        std::unordered_map<int32_t, const ItemData*> rowByCode;
        std::unordered_map<int32_t, const ItemCombinationData*> recipeByResult;
        std::unordered_map<int32_t, std::vector<const ItemCombinationData*>> recipesByMaterial;
    };
    void Init(const LinkIndex& index);

    // ---- Texts ----
    const std::string& GetItemName() const { return itemName; }
    const std::string& GetItemDesc() const { return itemDesc; }
    const std::string& GetItemConditionDesc() const { return itemConditionDesc; }
    std::string GetDicItemName() const;
    std::string GetItemColorName() const;
    std::string GetDicItemColorName() const;
    std::string GetItemTypeName() const;
    std::string GetWeaponTypeName() const;
    std::string GetCompletePoint() const;
    std::string StatDescBrief(int32_t addPoint) const;
    std::string StatDesc(int32_t addPoint) const;
    std::string GetItemSkillName() const;
    std::string GetItemSpecialtyDesc() const;
    std::string GetItemSkillDescAdd() const;
    std::string GetItemSkillIcon() const;
    std::string GetItemSpecialtyCooltime() const;
    std::string GetStrategyIconName() const;
    std::string GetItemCodeName() const;

    // ---- Colours and icon ----
    std::string GetGradeColor(bool grayed) const;
    engine::Color GetEquipColor() const;
    // "ItemIcon_{code:00000}", or the placeholder when that texture is missing.
    std::shared_ptr<engine::TextureAsset> GetIconTexture() const;

    // ---- Kinds ----
    bool IsLoadableItem() const;
    bool IsMagazineItem() const;
    bool IsQuiverItem() const;
    bool IsProjectileWeapon() const;
    bool IsEquipable() const;
    bool IsWeaponOrArmor() const;
    bool IsFoodItem() const;
    bool IsAlcoholItem() const;
    bool IsStackableItem() const;
    bool IsHighRankItem(MapType map) const;
    bool HasDurability() const { return durability > 0; }
    bool IsBrokenItem() const;
    TopItemType GetTopCategory() const;

    // ---- Figures ----
    int32_t GetActivePoint() const;
    int32_t GetNavigationPoint() const;
    float GetItemMakeMasteryPoint() const;
    int32_t CalculateActivePointGap(const ItemData& target) const { return GetActivePoint() - target.GetActivePoint(); }
    bool IsMoreValueableThan(const ItemData& target) const;
    // The first stat with that ability, or null.
    const ItemBaseStat* GetItemOption(ItemBaseAbility baseAbility) const;

    // ---- Recipe links (per map) ----
    int32_t GetMaterial1(MapType map) const;
    int32_t GetMaterial2(MapType map) const;
    const ItemData* GetMaterialData1(MapType map) const;
    const ItemData* GetMaterialData2(MapType map) const;
    bool IsExsitMaterial(MapType map) const;
    static bool IsExsitMaterial(const ItemData* item, MapType map);
    // The whole recipe tree as codes: the two direct materials, then the first material's
    // subtree, then the second's; zeros removed. A recipe cycle in the data stops at the item
    // already on the current path, with an error line.
    std::vector<int32_t> GetTotalMaterials(MapType map) const;
    // The tree for the navigator, depth first, first material before second; `grade` is the
    // depth of this row (0 for the item to make). Cycles stop as above.
    std::vector<NavigatorMaterialData> GetTotalMaterials(int32_t grade, MapType map) const;
    std::vector<const ItemData*> GetSynthesizableItems() const;
    // Match items (any list of records with an `item` code): some holds the first material of the
    // row's own map and some the second.
    template <typename FieldItems> bool CheckMaterialInFieldItems(const FieldItems& fieldItems) const
    {
        return HasItem(fieldItems, GetMaterial1(mapType)) && HasItem(fieldItems, GetMaterial2(mapType));
    }
    std::vector<const ItemData*> GetFindItemsByTypes() const;
    // The first material row when no match item has its code, else the second when none has that,
    // else null.
    template <typename FieldItems>
    const ItemData* FindNonExistMaterial(const FieldItems& fieldItems, MapType map) const
    {
        if (!HasItem(fieldItems, GetMaterial1(map)))
            return GetMaterialData1(map);
        if (!HasItem(fieldItems, GetMaterial2(map)))
            return GetMaterialData2(map);
        return nullptr;
    }
    bool IsMyMaterial(const ItemData& itemData, MapType map) const;
    bool CheckStrategyMatching(const std::vector<StrategyType>& strategyTypes) const;

private:
    template <typename FieldItems> static bool HasItem(const FieldItems& fieldItems, int32_t code)
    {
        for (const auto& fieldItem : fieldItems)
        {
            if (fieldItem.item == code)
                return true;
        }
        return false;
    }
    void CollectMaterials(MapType map, std::vector<int32_t>& out, std::vector<int32_t>& path) const;
    void CollectNavigatorMaterials(int32_t grade, MapType map, std::vector<NavigatorMaterialData>& out,
                                   std::vector<int32_t>& path) const;
};
VH_JSON_RECORD(ItemData, (code, "cod"), (mapType, "mtp"), (itemTypeCode, "itp"), (itemSubTypeCode, "isu"),
               (name, "nam"), (randomQuantity, "rqt"), (weaponType, "wpt"), (loadingCapacity, "lcc"),
               (itemGrade, "igd"), (baseOffence, "bof"), (defence, "def"), (healthContribution, "hcb"),
               (staminaContribution, "scb"), (skillId, "ski"), (maxInventorOverlapQty, "mio"),
               (initialBundleQty, "ibq"), (loadableType, "lat"), (staminaFoodCategory, "sfc"), (durability, "dbl"),
               (valueScore, "itv"), (properties, "prop"), (childItemList, "cil"), (apGrowing, "ag"))
VH_JSON_RECORD_EXTERN(ItemData)

// The item table ("item"): items, recipes and stat colours, kept in payload order.
class ItemDB
{
public:
    struct Model
    {
        std::vector<ItemData> items;
        std::vector<ItemCombinationData> itemCombination;
        std::vector<ItemOptionData> itemOptionColor;
        VH_JSON_FRIEND_RECORD(Model, (items, "items"), (itemCombination, "itemCombination"),
                              (itemOptionColor, "itemOptionColor"))
        VH_JSON_FRIEND_RECORD_EXTERN(Model)
    };

    std::vector<ItemData> items;
    std::vector<ItemCombinationData> itemCombinations;
    std::vector<ItemOptionData> itemOptionDatas;

    ItemDB() = default;
    explicit ItemDB(Model model);
    // Rows link to each other, so a table stays where it was built.
    ItemDB(const ItemDB&) = delete;
    ItemDB& operator=(const ItemDB&) = delete;

    // The first row with the code; an empty row (code 0) when there is none, never null.
    const ItemData& Find(int32_t itemCode) const;
    // The first option row of the ability; null with an error line when there is none.
    const ItemOptionData* FindOption(ItemBaseAbility property) const;
    std::vector<const ItemData*> FindItemsByItemType(MapType map, ItemType itemType) const;
    std::vector<const ItemData*> FindLoadableItem(Varnholt::Model::LoadableType loadableType) const;
    std::vector<const ItemData*> FindItemsByWeaponType(QeE_WEAPON_TYPE weaponType) const;
    // Sorted by CalcuratingItem; empty when neither a kind nor a weapon type is given.
    std::vector<const ItemData*> FindItemsByTypes(MapType map, ItemType itemType, QeE_WEAPON_TYPE weaponType) const;
    // Higher grade first, then higher active point, then higher code (negative: x first).
    static int32_t CalcuratingItem(const ItemData& x, const ItemData& y);

    std::string GetItemName(int32_t code) const { return Find(code).GetItemName(); }
    std::string GetColorItemName(int32_t code) const { return Find(code).GetItemColorName(); }
    std::string GetItemDesc(int32_t code) const { return Find(code).GetItemDesc(); }
    std::string GetItemConditionDesc(int32_t code) const { return Find(code).GetItemConditionDesc(); }
    std::string GetDicItemName(int32_t code) const { return Find(code).GetDicItemName(); }
    std::shared_ptr<engine::TextureAsset> GetIconTexture(int32_t code) const { return Find(code).GetIconTexture(); }

    // The result of the first recipe of the two materials in either order, on any map; the empty
    // row when none.
    const ItemData& Combine(int32_t materialItemA, int32_t materialItemB) const;
    // A row chosen uniformly at random (the empty row for an empty table).
    const ItemData& GetRandom() const;
    const std::vector<ItemCombinationData>& GetCombinationsData() const { return itemCombinations; }
    // The material is the item itself or in its recipe tree on the first map. A recipe cycle stops
    // at the item already on the path, with an error line.
    bool IsMaterial(int32_t itemID, int32_t materialItemID) const;

private:
    bool IsMaterialOnPath(int32_t itemID, int32_t materialItemID, std::vector<int32_t>& path) const;
};
