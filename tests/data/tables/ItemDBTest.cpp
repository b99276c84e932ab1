/*
 * Checks the item table and the texts, colours and categories derived from its rows, mostly on the
 * shared kTable. Building the table links items to their recipes per map, and the material lists,
 * trees and searches then follow those links from row to row. A lookup that misses returns an
 * empty row with code 0, so results can be read without a null check. The stat texts also need
 * text rows and a table stored in GameDB::item, which the fixture clears after each test.
 */
#include "data/GameDB.h"
#include "data/lookups/ItemBaseStatLookups.h"
#include "data/tables/ItemDB.h"
#include "engine/json/RecordRead.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "model/TextRows.h"

#include <gtest/gtest.h>

namespace
{

// Shared and const so that the result can be assigned to GameDB::item as it is, which StatTexts
// does.
std::shared_ptr<const ItemDB> Table(std::string_view json)
{
    auto model = engine::json::ReadText<ItemDB::Model>(json);
    EXPECT_TRUE(model.HasValue()) << model.ErrorMessage();
    return std::make_shared<const ItemDB>(std::move(model.Value()));
}

std::vector<int32_t> Codes(const std::vector<const ItemData*>& rows)
{
    std::vector<int32_t> codes;
    for (const ItemData* row : rows)
        codes.push_back(row->code);
    return codes;
}

class ItemDBTest : public ::testing::Test
{
protected:
    // Drops the table StatTexts leaves in GameDB::item, so that it does not reach the next test.
    // The fake services and the log capture are destroyed after this.
    void TearDown() override { GameDB::Clear(); }

    engine::ScopedFakeServices services;
    engine::ScopedLogCapture logs;
};

// Weapons of several kinds, materials, ammunition and recipes on both maps.
constexpr std::string_view kTable = R"({
  "items": [
    {"cod": 100, "mtp": 10, "itp": 13, "igd": 1},
    {"cod": 101, "mtp": 10, "itp": 13, "igd": 1},
    {"cod": 102, "mtp": 10, "itp": 13, "igd": 1},
    {"cod": 200, "mtp": 10, "itp": 8, "wpt": 6, "igd": 2, "prop": [{"bst": 101, "val": 12.9}]},
    {"cod": 201, "mtp": 1, "itp": 8, "wpt": 3, "igd": 2, "prop": [{"bst": 101, "val": 12}]},
    {"cod": 202, "mtp": 2, "itp": 8, "wpt": 6, "igd": 2, "prop": [{"bst": 101, "val": 12}]},
    {"cod": 203, "mtp": 1, "itp": 8, "wpt": 6, "igd": 4, "prop": [{"bst": 101, "val": 3}]},
    {"cod": 300, "mtp": 1, "itp": 10, "lat": 1, "igd": 1},
    {"cod": 301, "mtp": 2, "itp": 10, "lat": 2, "igd": 1}
  ],
  "itemCombination": [
    {"cod": 1, "agd": 100, "add": 101, "rst": 200, "mtp": 10},
    {"cod": 2, "agd": 101, "add": 102, "rst": 200, "mtp": 2},
    {"cod": 3, "agd": 100, "add": 102, "rst": 202, "mtp": 2},
    {"cod": 4, "agd": 200, "add": 100, "rst": 203, "mtp": 1},
    {"cod": 5, "agd": 200, "add": 101, "rst": 203, "mtp": 1},
    {"cod": 6, "agd": 100, "add": 999, "rst": 998, "mtp": 1}
  ],
  "itemOptionColor": [{"iba": 101, "ioc": 2}, {"iba": 102, "ioc": 3}, {"iba": 103, "ioc": 2}]
})";

TEST_F(ItemDBTest, AMissingCodeGivesAnEmptyRowNeverNull)
{
    auto table = Table(kTable);
    // 0 is the code the empty row itself carries, so comparing a found row's code with 0 tells
    // whether the lookup missed.
    for (int32_t code : {0, 12345})
    {
        const ItemData& row = table->Find(code);
        EXPECT_EQ(row.code, 0);
        EXPECT_EQ(row.GetItemName(), "");
        EXPECT_EQ(row.GetGradeColor(false), "FFFFFF");
        EXPECT_FALSE(row.IsExsitMaterial(MapType::TARSK));
        EXPECT_EQ(row.skillData(), nullptr);
    }
    EXPECT_EQ(table->GetItemName(12345), "");
}

TEST_F(ItemDBTest, RecipeLinksPerMap)
{
    auto table = Table(kTable);
    const ItemData& sword = table->Find(200);
    // An ALL recipe fills both maps; the second recipe of the same result is ignored.
    for (MapType map : {MapType::TARSK, MapType::ROVEV})
    {
        // Recipe 1 (100 + 101) comes first and fills both maps. Recipe 2 also makes 200, on ROVEV,
        // but its 101 + 102 does not replace the pair already there.
        EXPECT_EQ(sword.GetMaterial1(map), 100);
        EXPECT_EQ(sword.GetMaterial2(map), 101);
        EXPECT_TRUE(sword.IsHighRankItem(map));
        ASSERT_NE(sword.GetMaterialData1(map), nullptr);
        EXPECT_EQ(sword.GetMaterialData1(map)->code, 100);
    }
    // A ROVEV recipe leaves the first map empty.
    const ItemData& second = table->Find(202);
    EXPECT_EQ(second.GetMaterial1(MapType::TARSK), 0);
    EXPECT_FALSE(second.IsHighRankItem(MapType::TARSK));
    EXPECT_TRUE(second.IsHighRankItem(MapType::ROVEV));
    // The question is put for one concrete map. ALL does not mean "on either map", so it is false
    // although ROVEV has a recipe.
    EXPECT_FALSE(second.IsHighRankItem(MapType::ALL));
    EXPECT_FALSE(second.IsHighRankItem(MapType::NONE));
    // A material of several recipes lists each distinct result once, in recipe order; a result
    // without a row is left out.
    EXPECT_EQ(Codes(table->Find(100).GetSynthesizableItems()), (std::vector<int32_t>{200, 202, 203}));
    // Recipes 4 and 5 both turn 200 into 203, which is listed once.
    EXPECT_EQ(Codes(table->Find(200).GetSynthesizableItems()), (std::vector<int32_t>{203}));
    // A recipe whose material has no row keeps the code without a row link.
    EXPECT_EQ(table->Find(998).code, 0);

    // The two materials may be given in either order. A pair without a recipe, such as 101 with
    // 300 below, gives the empty row.
    EXPECT_EQ(table->Combine(100, 101).code, 200);
    EXPECT_EQ(table->Combine(101, 100).code, 200);
    EXPECT_EQ(table->Combine(101, 300).code, 0);
}

TEST_F(ItemDBTest, MaterialTreesInOrder)
{
    auto table = Table(kTable);
    const ItemData& top = table->Find(203);
    // Both direct materials of 203 come first (200, 100), then those of 200 (100, 101). A material
    // needed twice is listed twice.
    EXPECT_EQ(top.GetTotalMaterials(MapType::TARSK), (std::vector<int32_t>{200, 100, 100, 101}));
    // This overload goes depth first instead: 200, then the materials of 200, and last the
    // right-hand 100 of 203. Index 3 here is therefore not the item at index 3 of the plain list.
    const std::vector<NavigatorMaterialData> tree = top.GetTotalMaterials(0, MapType::TARSK);
    ASSERT_EQ(tree.size(), 4u);
    EXPECT_EQ(tree[0].item->code, 200);
    EXPECT_EQ(tree[0].TreeGrade, 1);
    EXPECT_TRUE(tree[0].isLeft);
    // targetItem is the item this material goes into, which tells this 100 from the one used
    // directly for 203.
    EXPECT_EQ(tree[1].item->code, 100);
    EXPECT_EQ(tree[1].targetItem->code, 200);
    EXPECT_EQ(tree[1].TreeGrade, 2);
    EXPECT_EQ(tree[3].item->code, 100);
    EXPECT_FALSE(tree[3].isLeft);
    // Found through the intermediate 200, as 203 does not use 101 directly in its linked recipe.
    EXPECT_TRUE(table->IsMaterial(203, 101));
    // An item counts as its own material.
    EXPECT_TRUE(table->IsMaterial(203, 203));
    // Item 102 would reach 203 just through recipe 2 for 200, which was ignored in favour of
    // recipe 1.
    EXPECT_FALSE(table->IsMaterial(203, 102));
}

TEST_F(ItemDBTest, ACyclicRecipeStopsAtTheItemOnThePath)
{
    // 1 is made of 2, and 2 of 1: the server's data loops.
    auto table = Table(R"({"items": [{"cod": 1, "mtp": 1, "itp": 13}, {"cod": 2, "mtp": 1, "itp": 13},
                                      {"cod": 3, "mtp": 1, "itp": 13}],
                           "itemCombination": [{"cod": 1, "agd": 2, "add": 3, "rst": 1, "mtp": 1},
                                               {"cod": 2, "agd": 1, "add": 3, "rst": 2, "mtp": 1}]})");
    // Item 1 needs 2 and 3, and 2 needs 1 and 3. The repeated 1 is still listed, but not expanded
    // again, so the walk ends after four entries.
    EXPECT_EQ(table->Find(1).GetTotalMaterials(MapType::TARSK), (std::vector<int32_t>{2, 3, 1, 3}));
    EXPECT_EQ(table->Find(1).GetTotalMaterials(0, MapType::TARSK).size(), 4u);
    // A search for something absent has to walk the whole loop, so this is the case that would not
    // return without the cycle stop.
    EXPECT_FALSE(table->IsMaterial(1, 99));
    EXPECT_TRUE(table->IsMaterial(1, 3));
    EXPECT_TRUE(logs->Contains("recipe cycle at item 1"));
}

TEST_F(ItemDBTest, ListsByTypeAndTheirOrder)
{
    auto table = Table(kTable);
    // With neither an item type nor a weapon type given, the result is empty, not the whole table.
    EXPECT_TRUE(table->FindItemsByTypes(MapType::TARSK, ItemType::NONE, QeE_WEAPON_TYPE::NONE).empty());
    // Materials bring the map's ammunition along.
    EXPECT_EQ(Codes(table->FindItemsByTypes(MapType::TARSK, ItemType::MATERIAL, QeE_WEAPON_TYPE::NONE)),
              (std::vector<int32_t>{300, 102, 101, 100}));
    // Stabbing weapons of both maps with the blade-and-stab ones; higher grade, then higher
    // active point, then higher code first.
    EXPECT_EQ(Codes(table->FindItemsByTypes(MapType::TARSK, ItemType::NONE, QeE_WEAPON_TYPE::STAB)),
              (std::vector<int32_t>{203, 202, 201, 200}));
    // No map is passed, so ammunition of the second map is found too.
    EXPECT_EQ(Codes(table->FindLoadableItem(Varnholt::Model::LoadableType::ARROW)), (std::vector<int32_t>{301}));
}

TEST_F(ItemDBTest, StatTexts)
{
    ScopedTextRows texts({{"item_option_101", "Attack"}, {"item_option_102", "Attack rate"}, {"Item/Name/200", "Awl"},
                          {"공격력 +{0}", "Attack +{0}"}});
    // From here GameDB holds the table, and awl refers into it, so the entry must not be replaced
    // or cleared while awl is in use.
    GameDB::item = Table(kTable);
    const ItemData& awl = GameDB::item->Find(200);
    EXPECT_EQ(awl.GetItemColorName(), "[35ff94]Awl[-]");
    EXPECT_EQ(awl.GetGradeColor(true), "519d75");
    EXPECT_EQ(awl.GetActivePoint(), 12);
    // The brief text uses the whole active point, 12, and not the stored 12.9. The bonus keeps its
    // sign, and its colour tag differs for plus and minus.
    EXPECT_EQ(awl.StatDescBrief(3), "Attack +12([54CA58]+3[-])");
    EXPECT_EQ(awl.StatDescBrief(-2), "Attack +12([F22613]-2[-])");

    EXPECT_EQ(ItemBaseStatLookups::SignedValueText(ItemBaseStat(ItemBaseAbility::ITEM_AP, 0)), "");
    // The kind of stat selects the format: 0.15 becomes a percentage for a rate, but stays 0.15
    // for a flat value. Zero gives no text.
    EXPECT_EQ(ItemBaseStatLookups::SignedValueText(ItemBaseStat(ItemBaseAbility::ITEM_AP_RATE, 0.15f)), "+15%");
    EXPECT_EQ(ItemBaseStatLookups::SignedValueText(ItemBaseStat(ItemBaseAbility::ITEM_AP, 0.15f)), "+0.15");
    EXPECT_EQ(ItemBaseStatLookups::GetItemOptionLable(ItemBaseStat(ItemBaseAbility::ITEM_AP_RATE, -0.15f)),
              (std::pair<std::string, std::string>{"Attack rate", "[54CA58]-15%[-]"}));

    // Unlike the brief text, this one shows the stored 12.9. A bonus of 0 adds no bracket.
    EXPECT_EQ(awl.StatDesc(0), "[35ff94]Awl[-]\n\nAttack +12.9");
    EXPECT_EQ(awl.StatDesc(-1), "[35ff94]Awl[-]\n\nAttack +12.9[FFFFFF] ([F22613]-1[-])[-]");
    // A first stat that is neither attack nor defence is left out when a bonus is shown.
    ItemData odd = awl;
    // odd is a copy, so changing its stats leaves the table's row as it was.
    odd.properties = {ItemBaseStat(ItemBaseAbility::ITEM_AP_RATE, 0.1f), ItemBaseStat(ItemBaseAbility::ITEM_AP, 2)};
    // The line break of the omitted stat remains, hence three breaks before "Attack". The bonus of
    // 1 is not shown on the second stat.
    EXPECT_EQ(odd.StatDesc(1), "[35ff94]Awl[-]\n\n\nAttack +2");
    // A stat without an option row is skipped with its line.
    odd.properties = {ItemBaseStat(ItemBaseAbility::CRIT_RATE, 0.1f)};
    // Here the line break goes too, leaving the two that follow the name.
    EXPECT_EQ(odd.StatDesc(0), "[35ff94]Awl[-]\n\n");
    EXPECT_TRUE(logs->Contains("ItemOptionData is NULL!"));
    EXPECT_TRUE(logs->Contains("[ItemDB.FindOption] Failed to find ItemBaseAbility: CRIT_RATE"));
}

TEST_F(ItemDBTest, GradeColoursAndKinds)
{
    ItemData row;
    // NONE and a value beyond the known grades both fall back to white, in the text codes as well
    // as in the colour object.
    for (ItemGrade grade : {ItemGrade::NONE, static_cast<ItemGrade>(6)})
    {
        row.itemGrade = grade;
        EXPECT_EQ(row.GetGradeColor(false), "FFFFFF");
        EXPECT_EQ(row.GetGradeColor(true), "FFFFFF");
        EXPECT_EQ(row.GetEquipColor(), engine::Color::White());
    }
    row.itemGrade = ItemGrade::LEGEND;
    EXPECT_EQ(row.GetEquipColor().ToRgba32(), (engine::Rgba32{255, 215, 56, 255}));
    row.weaponType = QeE_WEAPON_TYPE::BLADE_STAB;
    EXPECT_FLOAT_EQ(row.GetItemMakeMasteryPoint(), 2.0f);
    row.itemTypeCode = 12;
    EXPECT_EQ(row.GetTopCategory(), TopItemType::TRAP);
    // A trap counts as weapon or armour, yet cannot be equipped, so the two checks are not
    // interchangeable.
    EXPECT_TRUE(row.IsWeaponOrArmor());
    EXPECT_FALSE(row.IsEquipable());
    row.itemTypeCode = 11;
    EXPECT_EQ(row.GetTopCategory(), TopItemType::MISC);
}

} // namespace
