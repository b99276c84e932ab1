/*
 * Turns raw item rows into a linked table and answers questions about item names, stats,
 * categories and recipes. ItemDB's constructor indexes rows and recipes once, then Init gives each
 * row its localized texts, its materials per map and the items it can be made into. Those links
 * are raw pointers into the table's own item list, so that list must not grow or be reordered
 * afterwards. The recipe walks carry the codes of their ancestors, so a recipe that leads back to
 * itself ends with an error line instead of endless recursion.
 */
#include "data/tables/ItemDB.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/lookups/ItemBaseStatLookups.h"
#include "data/lookups/MatchEnumLookups.h"
#include "data/tables/GameTable.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/json/Record.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/text/Format.h"
#include "model/records/MatchEnumExtensions.h"
#include "resources/QeResourceManager.h"

#include <algorithm>
#include <cmath>

namespace
{
// StatDescBrief and StatDesc write these same colours as literals in their markup, so a change
// here has to be made there too.
constexpr std::string_view kAdvantage = "54CA58";
constexpr std::string_view kDisadvantage = "F22613";
constexpr std::string_view kWhite = "FFFFFF";

bool OnPath(const std::vector<int32_t>& path, int32_t code)
{
    return std::find(path.begin(), path.end(), code) != path.end();
}

// Both GetTotalMaterials walks pass the same name, so the log line does not tell them apart.
void LogCycle(std::string_view where, int32_t code)
{
    QeLogger::LogError("[ItemDB.{0}] recipe cycle at item {1}: its tree is cut there", where, code);
}

// Uses find because operator[] would insert a missing key and cannot be called on a const map. The
// value comes back as a copy; for the material maps that is the row pointer itself.
template <typename Value> Value ValueOn(const std::map<MapType, Value>& map, MapType key, Value fallback)
{
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Stats and options
// ---------------------------------------------------------------------------------------------

std::string ItemBaseAbilityExtension::GetPropertyName(ItemBaseAbility ability)
{
    // The key is built from the number: ability 102 reads "item_option_102".
    return LocalizationDB::Dynamic("item_option_" + std::to_string(engine::Enum<ItemBaseAbility>::ToUnderlying(ability)));
}

// Decides whether StringFormat shows a value as a percentage. A new rate ability has to be listed
// here, or it is printed as its bare fraction.
bool ItemBaseAbilityExtension::IsRate(ItemBaseAbility ability)
{
    const int32_t n = engine::Enum<ItemBaseAbility>::ToUnderlying(ability);
    // Both ends count: 1201 and 1211 are rates, 1212 is not.
    auto in = [n](int32_t low, int32_t high) { return n >= low && n <= high; };
    switch (n)
    {
    case 102: case 104: case 106: case 108: case 111: case 112: case 113: case 114:
    case 4201: case 4202: case 6002: case 6004: case 6005: case 6006: case 6007:
    case 6014: case 6015: case 6016:
        return true;
    default:
        return in(1201, 1211) || in(2201, 2213) || in(3201, 3210) || in(3301, 3310) || in(3401, 3410) ||
               in(5101, 5108);
    }
}

std::string ItemBaseAbilityExtension::StringFormat(ItemBaseAbility ability, float value)
{
    // Rates are held as fractions, so 0.25 is shown as 25%.
    if (IsRate(ability))
        return engine::Format("{0}%", value * 100.0f);
    return engine::Format("{0}", value);
}

// For a DISADVANTAGE the sign is read the other way round, so a negative point gets the advantage
// colour. Zero counts with the positive side: an ADVANTAGE of 0 gets kAdvantage, a DISADVANTAGE of
// 0 gets kDisadvantage.
std::string ItemOptionColorExtension::GetColor(ItemOptionColor color, float point)
{
    switch (color)
    {
    case ItemOptionColor::ADVANTAGE:
        return std::string(point >= 0 ? kAdvantage : kDisadvantage);
    case ItemOptionColor::DISADVANTAGE:
        return std::string(point >= 0 ? kDisadvantage : kAdvantage);
    default:
        return std::string(kWhite);
    }
}

// ---------------------------------------------------------------------------------------------
// Rows
// ---------------------------------------------------------------------------------------------

const SkillData* ItemData::skillData() const
{
    // Looked up on each call instead of being stored in the row. The skill texts further down test
    // the result for null and answer with an empty string.
    return GameDB::TableOf(GameDB::skill).Find(skillId);
}

// Spares Init a scan of both lists for each row. It stores pointers into the two vectors, so it
// must not outlive them or be used after they change size.
ItemData::LinkIndex::LinkIndex(const std::vector<ItemData>& items,
                               const std::vector<ItemCombinationData>& itemCombinations)
{
    for (const ItemData& row : items)
        rowByCode.try_emplace(row.code, &row);
    for (const ItemCombinationData& recipe : itemCombinations)
    {
        // try_emplace keeps an entry that is already there, so the first recipe of a result stays,
        // just as the first row of a code does above.
        recipeByResult.try_emplace(recipe.result, &recipe);
        recipesByMaterial[recipe.addend].push_back(&recipe);
        // A recipe that uses the same item twice is filed once under that code; without this test
        // it would be listed there twice.
        if (recipe.augend != recipe.addend)
            recipesByMaterial[recipe.augend].push_back(&recipe);
    }
}

const ItemData* ItemData::LinkIndex::Row(int32_t code) const
{
    auto it = rowByCode.find(code);
    return it == rowByCode.end() ? nullptr : it->second;
}

void ItemData::Init(const std::vector<ItemData>& items, const std::vector<ItemCombinationData>& itemCombinations)
{
    // Builds a throwaway index for a single row. A loop over a table should build one LinkIndex
    // and pass it in, as ItemDB's constructor does.
    Init(LinkIndex(items, itemCombinations));
}

// Fills the derived fields from the row's code and the index. Only the addresses of other rows are
// taken, so those rows need not have been through Init yet and the order of rows does not matter.
void ItemData::Init(const LinkIndex& index)
{
    itemName = LocalizationDB::ItemName(code);
    itemDesc = LocalizationDB::ItemDesc(code);
    if (itemSubTypeCode == static_cast<int32_t>(Varnholt::Model::ItemSubType::EVOLUTION))
        itemConditionDesc = LocalizationDB::ItemConditionDesc(code);

    // Only the first recipe of a result is read; a second one (another map) is ignored.
    if (auto found = index.recipeByResult.find(code); found != index.recipeByResult.end())
    {
        const ItemCombinationData* recipe = found->second;
        augendItemData.clear();
        addendItemData.clear();
        // A recipe for ALL is stored under TARSK and ROVEV separately, so a lookup for either
        // finds it; nothing is stored under ALL itself.
        std::vector<MapType> maps;
        if (recipe->mapType == MapType::TARSK || recipe->mapType == MapType::ALL)
            maps.push_back(MapType::TARSK);
        if (recipe->mapType == MapType::ROVEV || recipe->mapType == MapType::ALL)
            maps.push_back(MapType::ROVEV);
        const ItemData* augendRow = index.Row(recipe->augend);
        const ItemData* addendRow = index.Row(recipe->addend);
        for (MapType map : maps)
        {
            // The codes are stored even when a material has no row, so GetMaterial1 can be
            // non-zero while GetMaterialData1 is null.
            augendItem[map] = recipe->augend;
            addendItem[map] = recipe->addend;
            isHighRankItem[map] = true;
            if (augendRow)
                augendItemData[map] = augendRow;
            if (addendRow)
                addendItemData[map] = addendRow;
        }
    }

    // Starts from an empty list, so a repeated Init does not pile up results.
    synthesizableItems.emplace();
    if (auto found = index.recipesByMaterial.find(code); found != index.recipesByMaterial.end())
    {
        for (const ItemCombinationData* recipe : found->second)
        {
            const ItemData* result = index.Row(recipe->result);
            // Several recipes can make the same result from this item, for instance one per map;
            // the search keeps it listed once. Results without a row are left out.
            if (result && std::find(synthesizableItems->begin(), synthesizableItems->end(), result) ==
                              synthesizableItems->end())
                synthesizableItems->push_back(result);
        }
    }
}

std::string ItemData::GetDicItemName() const
{
    return LocalizationDB::DicItemName(code);
}

std::string ItemData::GetItemColorName() const
{
    // The colour is the second argument but is printed first: a RARE item gives [2ac0ff]name[-].
    return engine::Format("[{1}]{0}[-]", itemName, GetGradeColor(false));
}

std::string ItemData::GetDicItemColorName() const
{
    return engine::Format("[{1}]{0}[-]", GetDicItemName(), GetGradeColor(false));
}

std::string ItemData::GetItemTypeName() const
{
    const char* key = nullptr;
    switch (itemTypeCode)
    {
    case 1: key = "팔"; break;
    case 2: key = "옷"; break;
    case 3: key = "머리"; break;
    case 4: key = "다리"; break;
    case 5: key = "장식"; break;
    case 6: key = "체력"; break;
    case 7: key = "스테미너"; break;
    // Weapons are named by their weapon type and return at once, so they need no key here.
    case 8: return WeaponTypeLookups::GetName(weaponType);
    case 9: key = "강화"; break;
    case 10: key = "장전용"; break;
    case 12: key = "트랩"; break;
    case 13: key = "재료"; break;
    case 14: key = "특수"; break;
    // Returning here keeps a null key from reaching Dynamic below.
    default: return std::string();
    }
    return LocalizationDB::Dynamic(key);
}

std::string ItemData::GetWeaponTypeName() const
{
    return WeaponTypeLookups::GetName(weaponType);
}

std::string ItemData::GetCompletePoint() const
{
    const int32_t point = GetActivePoint();
    // A point below 1, which includes the types GetActivePoint does not count, leaves the type
    // name on its own.
    if (point < 1)
        return GetItemTypeName();
    return engine::Format("{0} {1}", GetItemTypeName(), point);
}

std::string ItemData::StatDescBrief(int32_t addPoint) const
{
    const int32_t ap = GetActivePoint();
    std::string figure;
    // A negative addPoint prints its own minus, so only the positive form writes a plus: 20 with 3
    // gives 20([54CA58]+3[-]), and 20 with -3 gives 20([F22613]-3[-]).
    if (addPoint >= 1)
        figure = engine::Format("{0}([54CA58]+{1}[-])", ap, addPoint);
    else if (addPoint < 0)
        figure = engine::Format("{0}([F22613]{1}[-])", ap, addPoint);
    else
        figure = engine::Format("{0}", ap);
    // The Korean text means defence here and attack for type 8 below.
    if ((itemTypeCode >= 1 && itemTypeCode <= 5) || itemTypeCode == 10)
        return LocalizationDB::StringFormat("방어력 +{0}", figure);
    if (itemTypeCode == 8)
        return LocalizationDB::StringFormat("공격력 +{0}", figure);
    return "???";
}

std::string ItemData::StatDesc(int32_t addPoint) const
{
    std::string text = GetItemColorName();
    if (properties.empty())
        return text;
    text += "\n\n";
    for (size_t i = 0; i < properties.size(); ++i)
    {
        const ItemBaseStat& stat = properties[i];
        // A property without an option loses its own line, not the whole text. The index still
        // moves on, so a later property does not take over the first one's place.
        const ItemOptionData* option = ItemBaseStatLookups::optionData(stat);
        if (option == nullptr)
        {
            QeLogger::LogError("ItemOptionData is NULL!");
            continue;
        }
        const std::string valueText = ItemBaseStatLookups::SignedValueText(stat);
        // addPoint concerns the first property alone; later ones each start a new line with their
        // plain value.
        if (i > 0)
        {
            text += "\n" + engine::Format("{0} {1}", option->GetPropertyName(), valueText);
        }
        else if (addPoint == 0)
        {
            text += engine::Format("{0} {1}", option->GetPropertyName(), valueText);
        }
        else if (option->itemBaseAbility == ItemBaseAbility::ITEM_AP ||
                 option->itemBaseAbility == ItemBaseAbility::ITEM_DP)
        {
            const std::string added = addPoint < 0 ? engine::Format("[F22613]{0}[-]", addPoint)
                                                   : engine::Format("[54CA58]+{0}[-]", addPoint);
            // The arguments are numbered out of order: the name is printed first, then the value,
            // then the added part in brackets.
            text += engine::Format("{2} {0}[FFFFFF] ({1})[-]", valueText, added, option->GetPropertyName());
        }
    }
    return text;
}

std::string ItemData::GetItemSkillName() const
{
    const SkillData* skill = skillData();
    return skill ? skill->GetName() : std::string();
}

std::string ItemData::GetItemSpecialtyDesc() const
{
    const SkillData* skill = skillData();
    return skill ? skill->GetDesc() : std::string();
}

std::string ItemData::GetItemSkillDescAdd() const
{
    const SkillData* skill = skillData();
    return skill ? skill->GetDescAdd() : std::string();
}

std::string ItemData::GetItemSkillIcon() const
{
    const SkillData* skill = skillData();
    return skill ? skill->GetIconSprite() : std::string();
}

std::string ItemData::GetItemSpecialtyCooltime() const
{
    const SkillData* skill = skillData();
    // A cooldown below 1 counts as none, so no empty brackets are shown.
    if (skill == nullptr || skill->coolTime < 1)
        return std::string();
    return engine::Format("({0} {1})", LocalizationDB::Dynamic("쿨타임"), skill->coolTime);
}

std::string ItemData::GetStrategyIconName() const
{
    switch (itemTypeCode)
    {
    case 6: return "Ingame_Navi_Recently_Icon_Hit";
    case 7: return "Ingame_Navi_Recently_Icon_Stamina";
    case 8: return "Ingame_Navi_Recently_Icon_Attack";
    case 12: return "Ingame_Navi_Recently_Icon_Trap";
    default: return "Ingame_Navi_Recently_Icon_Defense";
    }
}

std::string ItemData::GetItemCodeName() const
{
    return std::string(engine::Enum<QeE_Item>::Name(static_cast<QeE_Item>(code)));
}

std::string ItemData::GetGradeColor(bool grayed) const
{
    switch (itemGrade)
    {
    case ItemGrade::COMMON: return grayed ? "C9C9C9" : "C4C4C4";
    case ItemGrade::UNCOMMON: return grayed ? "519d75" : "35ff94";
    case ItemGrade::RARE: return grayed ? "317e9e" : "2ac0ff";
    case ItemGrade::EPIC: return grayed ? "8b51a3" : "d05eff";
    case ItemGrade::LEGEND: return grayed ? "98853b" : "ffd738";
    default: return std::string(kWhite);
    }
}

engine::Color ItemData::GetEquipColor() const
{
    // These are the ungrayed GetGradeColor values in decimal (35ff94 is 53, 255, 148), so the two
    // have to change together. COMMON differs: it is white here and C4C4C4 there.
    switch (itemGrade)
    {
    case ItemGrade::UNCOMMON: return engine::Color::FromRgba32({53, 255, 148, 255});
    case ItemGrade::RARE: return engine::Color::FromRgba32({42, 192, 255, 255});
    case ItemGrade::EPIC: return engine::Color::FromRgba32({208, 94, 255, 255});
    case ItemGrade::LEGEND: return engine::Color::FromRgba32({255, 215, 56, 255});
    default: return engine::Color::White();
    }
}

std::shared_ptr<engine::TextureAsset> ItemData::GetIconTexture() const
{
    QeResourceManager& resources = QeResourceManager::Instance();
    // The code is padded to five digits, so 42 asks for ItemIcon_00042. If no such texture comes
    // back, the shared "rainbow" one stands in.
    std::shared_ptr<engine::TextureAsset> icon =
        resources.LoadTexture(engine::Format("ItemIcon_{0:00000}", code), true);
    if (icon)
        return icon;
    return resources.LoadTexture2D("rainbow", true);
}

bool ItemData::IsLoadableItem() const
{
    return itemTypeCode == 10;
}

bool ItemData::IsMagazineItem() const
{
    // A type 10 row can carry the same loadableType, as FindLoadableItem shows, so it is ruled out
    // to leave the items that take bullets and not the bullets themselves.
    return itemTypeCode != 10 && loadableType == Varnholt::Model::LoadableType::BULLET;
}

bool ItemData::IsQuiverItem() const
{
    return itemTypeCode != 10 && loadableType == Varnholt::Model::LoadableType::ARROW;
}

bool ItemData::IsProjectileWeapon() const
{
    return (weaponType == QeE_WEAPON_TYPE::BOW && loadableType == Varnholt::Model::LoadableType::ARROW) ||
           (weaponType == QeE_WEAPON_TYPE::GUN && loadableType == Varnholt::Model::LoadableType::BULLET);
}

bool ItemData::IsEquipable() const
{
    return (itemTypeCode >= 1 && itemTypeCode <= 5) || itemTypeCode == 8;
}

bool ItemData::IsWeaponOrArmor() const
{
    // The IsEquipable types plus 12, which GetTopCategory files under TRAP.
    return (itemTypeCode >= 1 && itemTypeCode <= 5) || itemTypeCode == 8 || itemTypeCode == 12;
}

bool ItemData::IsFoodItem() const
{
    return itemTypeCode == 6 || itemTypeCode == 7;
}

bool ItemData::IsAlcoholItem() const
{
    return staminaFoodCategory == 1;
}

bool ItemData::IsStackableItem() const
{
    return weaponType == QeE_WEAPON_TYPE::THROW || itemTypeCode == 6 || itemTypeCode == 7 ||
           itemTypeCode == 10 || itemTypeCode == 12 || itemTypeCode == 13;
}

bool ItemData::IsHighRankItem(MapType map) const
{
    // ALL is refused, so the caller has to ask for one map. An item is high rank on a map when
    // Init stored a recipe for it there.
    if (map != MapType::TARSK && map != MapType::ROVEV)
        return false;
    return ValueOn(isHighRankItem, map, false);
}

bool ItemData::IsBrokenItem() const
{
    return baseOffence > BROKEN_WEAPON || weaponType == QeE_WEAPON_TYPE::GUN || weaponType == QeE_WEAPON_TYPE::BOW;
}

TopItemType ItemData::GetTopCategory() const
{
    switch (itemTypeCode)
    {
    case 1: case 2: case 3: case 4: case 5: return TopItemType::PROTECTOR;
    case 6: return TopItemType::HEALTH_FOOD;
    case 7: return TopItemType::STAMINA_FOOD;
    case 8: return TopItemType::WEAPON;
    case 12: return TopItemType::TRAP;
    default: return TopItemType::MISC;
    }
}

// The point is the value of the first property, so the order of properties matters. Names,
// descriptions and the sort in CalcuratingItem build on it. Types outside 1 to 8 and 12 give 0, as
// does a row without properties.
int32_t ItemData::GetActivePoint() const
{
    const bool counted = (itemTypeCode >= 1 && itemTypeCode <= 8) || itemTypeCode == 12;
    if (!counted || properties.empty())
        return 0;
    // Rounds down and not towards zero: 12.9 gives 12, and -0.5 gives -1.
    return static_cast<int32_t>(std::floor(properties.front().value));
}

int32_t ItemData::GetNavigationPoint() const
{
    const int32_t point = GetActivePoint();
    // Food is weighted by its bundle size and the cast cuts off the fraction: a point of 25 with a
    // bundle of 3 gives 7.5, so 7.
    if (itemTypeCode == 6 || itemTypeCode == 7)
        return static_cast<int32_t>(static_cast<double>(point) * initialBundleQty * 0.1);
    return point;
}

float ItemData::GetItemMakeMasteryPoint() const
{
    float point = 0;
    switch (itemGrade)
    {
    case ItemGrade::UNCOMMON: point = 1.0f; break;
    case ItemGrade::RARE: point = 2.0f; break;
    case ItemGrade::EPIC: point = 3.0f; break;
    case ItemGrade::LEGEND: point = 4.0f; break;
    default: point = 0; break;
    }
    // The halving is why the point is a float: an UNCOMMON BLADE_STAB gives 0.5.
    return weaponType == QeE_WEAPON_TYPE::BLADE_STAB ? point / 2 : point;
}

bool ItemData::IsMoreValueableThan(const ItemData& target) const
{
    // Grade decides first; the gap in points matters only between equal grades, and a gap of 0
    // answers false.
    if (itemGrade != target.itemGrade)
        return itemGrade > target.itemGrade;
    return CalculateActivePointGap(target) > 0;
}

const ItemBaseStat* ItemData::GetItemOption(ItemBaseAbility baseAbility) const
{
    return GameTable::FindFirst(properties, [baseAbility](const ItemBaseStat& s) { return s.baseAbility == baseAbility; });
}

int32_t ItemData::GetMaterial1(MapType map) const
{
    return ValueOn(augendItem, map, 0);
}

int32_t ItemData::GetMaterial2(MapType map) const
{
    return ValueOn(addendItem, map, 0);
}

const ItemData* ItemData::GetMaterialData1(MapType map) const
{
    return ValueOn<const ItemData*>(augendItemData, map, nullptr);
}

const ItemData* ItemData::GetMaterialData2(MapType map) const
{
    return ValueOn<const ItemData*>(addendItemData, map, nullptr);
}

// One non-zero code is enough. It tests codes and not rows, so it can be true while both material
// rows are null.
bool ItemData::IsExsitMaterial(MapType map) const
{
    return GetMaterial1(map) != 0 || GetMaterial2(map) != 0;
}

// Accepts null for the walk in CollectMaterials, where a material may have no row.
bool ItemData::IsExsitMaterial(const ItemData* item, MapType map)
{
    return item != nullptr && item->IsExsitMaterial(map);
}

// Adds both direct codes before going deeper: if 1 is made of 2 and 3, and 2 of 4 and 5, the order
// is 2, 3, 4, 5. An absent material adds a 0, which GetTotalMaterials strips out at the end. A
// material used in two branches is listed each time.
void ItemData::CollectMaterials(MapType map, std::vector<int32_t>& out, std::vector<int32_t>& path) const
{
    path.push_back(code);
    out.push_back(GetMaterial1(map));
    out.push_back(GetMaterial2(map));
    for (const ItemData* material : {GetMaterialData1(map), GetMaterialData2(map)})
    {
        if (!IsExsitMaterial(material, map))
            continue;
        // The material's code is already in the output, so a cycle cuts off its subtree but not
        // its entry.
        if (OnPath(path, material->code))
        {
            LogCycle("GetTotalMaterials", material->code);
            continue;
        }
        material->CollectMaterials(map, out, path);
    }
    // Leaves only true ancestors on the path. Without it, a material shared by two branches would
    // be reported as a cycle.
    path.pop_back();
}

std::vector<int32_t> ItemData::GetTotalMaterials(MapType map) const
{
    std::vector<int32_t> codes;
    std::vector<int32_t> path;
    CollectMaterials(map, codes, path);
    codes.erase(std::remove(codes.begin(), codes.end(), 0), codes.end());
    return codes;
}

// Unlike CollectMaterials, this finishes the left material's subtree before it lists the right
// one, and it leaves out a material that has no row. A starting grade of 0 puts the direct
// materials at depth 1 and theirs at 2.
void ItemData::CollectNavigatorMaterials(int32_t grade, MapType map, std::vector<NavigatorMaterialData>& out,
                                         std::vector<int32_t>& path) const
{
    const int32_t depth = grade + 1;
    path.push_back(code);
    const std::pair<const ItemData*, bool> materials[] = {{GetMaterialData1(map), true},
                                                          {GetMaterialData2(map), false}};
    for (const auto& [material, isLeft] : materials)
    {
        if (material == nullptr)
            continue;
        // Recorded before the cycle test, so a repeated item still appears once more at the point
        // where its branch is cut.
        out.push_back({this, material, depth, isLeft});
        if (OnPath(path, material->code))
        {
            LogCycle("GetTotalMaterials", material->code);
            continue;
        }
        material->CollectNavigatorMaterials(depth, map, out, path);
    }
    path.pop_back();
}

std::vector<NavigatorMaterialData> ItemData::GetTotalMaterials(int32_t grade, MapType map) const
{
    std::vector<NavigatorMaterialData> list;
    std::vector<int32_t> path;
    CollectNavigatorMaterials(grade, map, list, path);
    return list;
}

std::vector<const ItemData*> ItemData::GetSynthesizableItems() const
{
    // A row that has not been through Init has no list yet and answers with an empty one.
    return synthesizableItems.value_or(std::vector<const ItemData*>{});
}

std::vector<const ItemData*> ItemData::GetFindItemsByTypes() const
{
    // FindItemsByTypes looks at the item type first, so a weapon passes NONE there to let its
    // weapon type decide.
    const ItemType kind = weaponType != QeE_WEAPON_TYPE::NONE ? ItemType::NONE : itemType();
    return GameDB::TableOf(GameDB::item).FindItemsByTypes(MapType::TARSK, kind, weaponType);
}

bool ItemData::IsMyMaterial(const ItemData& itemData, MapType map) const
{
    // Compares with the two direct materials only; ItemDB::IsMaterial searches the tree below them
    // as well.
    return itemData.code == GetMaterial1(map) || itemData.code == GetMaterial2(map);
}

bool ItemData::CheckStrategyMatching(const std::vector<StrategyType>& strategyTypes) const
{
    // An empty list of strategies matches nothing.
    return std::any_of(strategyTypes.begin(), strategyTypes.end(), [this](StrategyType strategy)
                       { return StrategyTypeExtension::CompareWithWeaponType(strategy, weaponType); });
}

// ---------------------------------------------------------------------------------------------
// Table
// ---------------------------------------------------------------------------------------------

ItemDB::ItemDB(Model model)
    : items(std::move(model.items)), itemCombinations(std::move(model.itemCombination)),
      itemOptionDatas(std::move(model.itemOptionColor))
{
    // One index serves the whole table. It has to be built once both lists are in their final
    // place, because it keeps addresses inside them and the rows go on to keep addresses inside
    // items.
    const ItemData::LinkIndex index(items, itemCombinations);
    for (ItemData& row : items)
        row.Init(index);
}

const ItemData& ItemDB::Find(int32_t itemCode) const
{
    const ItemData* row = GameTable::FindFirst(items, [itemCode](const ItemData& r) { return r.code == itemCode; });
    // An unknown code gets the shared empty row without an error line, so the caller has to tell
    // it by its contents and not by null.
    return row ? *row : GameTable::EmptyRow<ItemData>();
}

const ItemOptionData* ItemDB::FindOption(ItemBaseAbility property) const
{
    if (const ItemOptionData* row = GameTable::FindFirst(
            itemOptionDatas, [property](const ItemOptionData& r) { return r.itemBaseAbility == property; }))
        return row;
    return GameTable::Missing<ItemOptionData>("[ItemDB.FindOption] Failed to find ItemBaseAbility: {0}",
                                              engine::Enum<ItemBaseAbility>::Name(property));
}

std::vector<const ItemData*> ItemDB::FindItemsByItemType(MapType map, ItemType itemType) const
{
    const int32_t kind = static_cast<int32_t>(itemType);
    // Rows marked ALL fit whichever map is asked for, but asking for ALL returns just the rows
    // marked ALL.
    return GameTable::FindAll(items, [map, kind](const ItemData& r)
                              { return r.itemTypeCode == kind && (r.mapType == MapType::ALL || r.mapType == map); });
}

std::vector<const ItemData*> ItemDB::FindLoadableItem(Varnholt::Model::LoadableType loadableType) const
{
    return GameTable::FindAll(items, [loadableType](const ItemData& r)
                              { return r.itemTypeCode == 10 && r.loadableType == loadableType; });
}

std::vector<const ItemData*> ItemDB::FindItemsByWeaponType(QeE_WEAPON_TYPE weaponType) const
{
    return GameTable::FindAll(items, [weaponType](const ItemData& r) { return r.weaponType == weaponType; });
}

std::vector<const ItemData*> ItemDB::FindItemsByTypes(MapType map, ItemType itemType, QeE_WEAPON_TYPE weaponType) const
{
    std::vector<const ItemData*> list;
    // The item type wins when both are given, and the weapon type is then not read. With both NONE
    // the list is empty.
    if (itemType != ItemType::NONE)
    {
        list = FindItemsByItemType(map, itemType);
        if (itemType == ItemType::MATERIAL)
        {
            // Ammunition is offered along with the materials; the sort at the end mixes the two
            // groups.
            std::vector<const ItemData*> ammo = FindItemsByItemType(map, ItemType::AMMO);
            list.insert(list.end(), ammo.begin(), ammo.end());
        }
    }
    else if (weaponType == QeE_WEAPON_TYPE::NONE)
    {
        return list;
    }
    else
    {
        // This branch does not filter by map. BLADE_STAB weapons count as either kind, so a search
        // for STAB or BLADE adds them; as a row has one weapon type, none is added twice.
        list = FindItemsByWeaponType(weaponType);
        if (weaponType == QeE_WEAPON_TYPE::STAB || weaponType == QeE_WEAPON_TYPE::BLADE)
        {
            std::vector<const ItemData*> both = FindItemsByWeaponType(QeE_WEAPON_TYPE::BLADE_STAB);
            list.insert(list.end(), both.begin(), both.end());
        }
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const ItemData* x, const ItemData* y) { return CalcuratingItem(*x, *y) < 0; });
    return list;
}

// A negative result puts x first: higher grade, then higher point, then higher code. Within one
// grade, 30 points come before 20. Only rows equal in all three give 0, and the sort then keeps
// their order.
int32_t ItemDB::CalcuratingItem(const ItemData& x, const ItemData& y)
{
    if (x.itemGrade != y.itemGrade)
        return x.itemGrade > y.itemGrade ? -1 : 1;
    const int32_t xPoint = x.GetActivePoint();
    const int32_t yPoint = y.GetActivePoint();
    if (xPoint != yPoint)
        return xPoint > yPoint ? -1 : 1;
    if (x.code != y.code)
        return x.code > y.code ? -1 : 1;
    return 0;
}

const ItemData& ItemDB::Combine(int32_t materialItemA, int32_t materialItemB) const
{
    // The materials match in either order and the recipe's map is not looked at, so the first
    // fitting recipe in the list wins. Without one, the answer is what Find gives for Item_None.
    const ItemCombinationData* recipe = GameTable::FindFirst(
        itemCombinations,
        [materialItemA, materialItemB](const ItemCombinationData& c)
        {
            return (c.addend == materialItemA && c.augend == materialItemB) ||
                   (c.addend == materialItemB && c.augend == materialItemA);
        });
    return Find(recipe ? recipe->result : ItemData::Item_None);
}

const ItemData& ItemDB::GetRandom() const
{
    // Leaves before a number is drawn, since an empty list has no row to index.
    if (items.empty())
        return GameTable::EmptyRow<ItemData>();
    const int32_t index = engine::Services::Random()->Range(0, static_cast<int32_t>(items.size()));
    return items[static_cast<size_t>(index)];
}

// Goes down the TARSK recipes by code, fetching each row through Find, and stops at the first
// match: the second material is not searched if the first branch succeeds.
bool ItemDB::IsMaterialOnPath(int32_t itemID, int32_t materialItemID, std::vector<int32_t>& path) const
{
    // Tested before the row is looked up, so an item counts as its own material: IsMaterial(5, 5)
    // is true even if 5 has no row.
    if (itemID == materialItemID)
        return true;
    if (OnPath(path, itemID))
    {
        LogCycle("IsMaterial", itemID);
        // Ends this branch only; a sibling branch can still find the material.
        return false;
    }
    const ItemData& item = Find(itemID);
    if (!item.IsExsitMaterial(MapType::TARSK))
        return false;
    path.push_back(itemID);
    const bool found = IsMaterialOnPath(item.GetMaterial1(MapType::TARSK), materialItemID, path) ||
                       IsMaterialOnPath(item.GetMaterial2(MapType::TARSK), materialItemID, path);
    // The result is kept in a variable so that this runs on success and failure alike, and the
    // sibling branch sees only its own ancestors.
    path.pop_back();
    return found;
}

bool ItemDB::IsMaterial(int32_t itemID, int32_t materialItemID) const
{
    std::vector<int32_t> path;
    return IsMaterialOnPath(itemID, materialItemID, path);
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(ItemOptionData)
VH_JSON_RECORD_INSTANTIATE(ItemCombinationData)
VH_JSON_RECORD_INSTANTIATE(ItemData)
VH_JSON_RECORD_INSTANTIATE(ItemDB::Model)
