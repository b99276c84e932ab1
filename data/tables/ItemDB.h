#pragma once

#include "engine/assets/TextureAsset.h"
#include "engine/json/RecordInfo.h"
#include "engine/reflect/Enum.h"
#include "engine/ui/Color.h"
#include "model/records/ItemBaseStat.h"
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
