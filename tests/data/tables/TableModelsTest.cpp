/*
 * Checks that the table models read their JSON payloads, write them back unchanged and refuse
 * values of the wrong kind. ExpectRoundTrip does the comparison for one model and one sample, so a
 * new payload key belongs in that model's sample too. The last test covers what tables answer
 * without a matching row, and how a weapon's mastery rank is chosen from experience or grade.
 */
#include "data/tables/BattleDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/CollectionDB.h"
#include "data/tables/IlvennePassDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/PerkDB.h"
#include "data/tables/ProductDB.h"
#include "data/tables/SkillDB.h"
#include "engine/json/RecordWrite.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{

// A model read from a sample carrying every key of its payload and written back gives the sample
// again: the cache file keeps exactly what the server sent, under the same keys.
template <typename Model> void ExpectRoundTrip(std::string_view sample)
{
    auto model = engine::json::ReadText<Model>(sample);
    ASSERT_TRUE(model.HasValue()) << model.ErrorMessage();
    // Both sides are parsed again before they are compared, so the order of keys and the spacing
    // do not matter, but a missing, extra or changed value does.
    EXPECT_EQ(nlohmann::json::parse(engine::json::WriteText(model.Value())), nlohmann::json::parse(sample));
}

TEST(TableModels, RoundTripEveryKey)
{
    ExpectRoundTrip<ItemDB::Model>(R"({
      "items": [{"cod": 11101, "mtp": 1, "itp": 8, "isu": 2, "nam": "spiked", "rqt": 3, "wpt": 7, "lcc": 6,
                 "igd": 2, "bof": 9.5, "def": 1, "hcb": 2, "scb": 3, "ski": 2501, "mio": 1, "ibq": 1, "lat": 1,
                 "sfc": 1, "dbl": 40, "itv": 77, "prop": [{"bst": 101, "val": 0.15}], "cil": [11201, 11202],
                 "ag": 0.5}],
      "itemCombination": [{"cod": 1, "agd": 11000, "add": 52001, "rst": 11101, "mtp": 10}],
      "itemOptionColor": [{"iba": 101, "ioc": 3}]})");
    ExpectRoundTrip<SkillDB::Model>(R"({"skillData": [{"rid": 1, "sid": 2, "stp": 3, "shd": 1, "stt": 5, "mst": 9,
      "drt": 4, "drs": 30, "cot": 12, "cat": 2, "crh": true, "alh": true, "sat": 3, "ise": true, "slnt": 10,
      "sant": 3, "sei": [10008, 10009], "scol": 4, "mtp": 2, "asc": true}]})");
    ExpectRoundTrip<PerkDB::Model>(R"({"perkData": [{"rid": 30000, "pcg": 30000, "plv": 1, "ski": 7031}]})");
    // The second row has null goods and an empty date. Both must be written out again, because
    // leaving out either key would make the two sides differ.
    ExpectRoundTrip<IlvennePassDB::Model>(R"({"ilvennePass": [{"episode": 1, "chapter": 2, "step": 3,
      "point": 300, "paid": true, "goods": {"c": "6-1204", "a": 1, "goodsType": 6, "subType": "1204"},
      "date": "2024-03"}, {"episode": 1, "chapter": 2, "step": 3, "point": 300, "paid": false, "goods": null,
      "date": ""}]})");
    // Unlike the other payloads here, battleData is an object that holds two lists, one of stances
    // and one of mastery ranks.
    ExpectRoundTrip<BattleDB::Model>(R"({"battleData": {"sts": [{"sst": 1, "ofr": 0.1, "dfr": -0.1, "fer": 0.2,
      "bfr": 0.3, "ifr": 0.4}], "mts": [{"mid": 7, "wpt": 5, "grd": 13, "fex": 1500.5}]}})");
    ExpectRoundTrip<CharacterDB::Model>(R"({"characters": [{"cod": 3, "cta": [{"hea": 100, "sta": 80, "mht": 100,
      "msm": 80, "off": 12, "def": 4, "lvl": 1, "exp": 0, "gfa": 10, "bfa": 55, "tfa": 0, "pfa": 20, "wfa": 0,
      "lfa": 0, "sfa": 0, "afy": 5, "inch": 8, "incs": 4, "inca": 1.5, "incd": 0.5}], "dcs": 301,
      "acs": [301, 302], "skil": [2501, 2502], "ist": 6, "rmt": [1, 999]}],
      "characterDairy": [{"cod": 3, "spc": [{"csc": 3, "d": 1, "dt": 4, "ot": 2, "od": 7, "f": 3}], "siz": 1}]})");
    // The pmf entries are lists of key and value objects because the key is a whole goods record,
    // and a JSON member name can be nothing but a string.
    ExpectRoundTrip<ProductDB::Model>(R"({
      "products": [{"pid": "gem_250", "iap": "store.gem", "pm": 1, "pri": 4.99, "scp": 30,
                    "gs": {"c": "1-GEM", "a": 250, "goodsType": 1, "subType": "GEM"}}],
      "roulettes": [{"t": "SEASON_ROULETTE", "ad": true, "sd": 1704067200000, "ed": 1706745600000,
                     "pmf": [{"key": {"c": "4-102", "a": 1, "goodsType": 4, "subType": "102",
                                      "rgg": {"grd": "S", "crd": 50}, "slm": true, "rfg": 30}, "value": 0.25}]}],
      "rouletteGrades": [{"grd": "A", "crd": 20}],
      "potentialSkills": [{"t": "FINDBREAD", "cs": 14001, "ml": 11, "bmd": 40}],
      "packs": [{"t": "PACK_A", "gl": [{"c": "1-GOLD", "a": 10, "goodsType": 1, "subType": "GOLD"}]}],
      "tickets": [{"ep": 3, "t": "ILVENNE_PASS_3", "tex": "Ticket_3"}],
      "offlines": [{"c": 7, "t": "CAFE", "tex": "Offline_Cafe"}]})");
    // The second entry has an empty skin list and a null reward, and both have to survive the
    // round trip as they are.
    ExpectRoundTrip<CollectionDB::Model>(R"({"skinCollectionList": [{"cod": 4, "csts": [301, 302],
      "gds": {"c": "1-1", "a": 500, "goodsType": 1, "subType": "1"}}, {"cod": 5, "csts": [], "gds": null}]})");
}

TEST(TableModels, AValueOfTheWrongKindFailsTheWholeTable)
{
    // Four ways to be wrong: text for a number, an object where a list belongs, a fraction for a
    // whole number, and a number for an object. A single bad value makes the whole read an error,
    // so no partly filled table comes out of it.
    EXPECT_TRUE(engine::json::ReadText<ItemDB::Model>(R"({"items": [{"cod": "11101"}]})").IsError());
    EXPECT_TRUE(engine::json::ReadText<SkillDB::Model>(R"({"skillData": {"rid": 1}})").IsError());
    EXPECT_TRUE(engine::json::ReadText<PerkDB::Model>(R"({"perkData": [{"rid": 1.5}]})").IsError());
    EXPECT_TRUE(engine::json::ReadText<IlvennePassDB::Model>(R"({"ilvennePass": [{"goods": 5}]})").IsError());
    // Absent members keep the row's defaults.
    auto item = engine::json::ReadText<ItemDB::Model>(R"({"items": [{"cod": 5}]})");
    ASSERT_TRUE(item.HasValue());
    EXPECT_TRUE(item.Value().itemCombination.empty());
    // Even a row that was given just its code answers 0 for a map's upgrade result, so the entry
    // is there without the payload naming it.
    EXPECT_EQ(item.Value().items.at(0).augendItem.at(MapType::TARSK), 0);
}

TEST(TableModels, FirstFormsAnswerAsForAMissingRow)
{
    // Tables built without a model have no rows. Lookups that return a pointer give null, and
    // those that return a value give an empty name or 0.
    const CharacterDB characters;
    EXPECT_EQ(characters.Find(3), nullptr);
    EXPECT_EQ(characters.GetCharacterName(3), "");
    EXPECT_EQ(characters.GetDefaultSkinType(3), 0);
    const ProductDB products;
    EXPECT_EQ(products.Find("gem_250"), nullptr);
    EXPECT_EQ(products.FindFurniture("sofa"), nullptr);
    EXPECT_EQ(products.FindResearcherTitle(0), nullptr);
    EXPECT_EQ(products.FindMatchingCard(-1), nullptr);
    const CollectionDB collections;
    EXPECT_EQ(collections.GetSkinCollectionData(4), nullptr);

    // These lookups return a record and not a pointer, so a miss shows as a record with default
    // fields and there is no null to test for.
    const BattleDB battle;
    EXPECT_EQ(battle.GetStanceData(0).offenceRate, 0);
    EXPECT_EQ(battle.GetMasteryRankData(7).grade, VeteranGrade::NONE);

    // Weapon type 5, GUN, has three ranks that start at 0, 100 and 300 experience; type 1, BLADE,
    // has a single row of grade 4.
    auto model = engine::json::ReadText<BattleDB::Model>(R"({"battleData": {"mts": [
        {"mid": 1, "wpt": 5, "grd": 1, "fex": 0}, {"mid": 2, "wpt": 5, "grd": 2, "fex": 100},
        {"mid": 3, "wpt": 5, "grd": 3, "fex": 300}, {"mid": 4, "wpt": 1, "grd": 4, "fex": 0}]}})");
    ASSERT_TRUE(model.HasValue());
    const BattleDB ranks(std::move(model.Value()));
    // The highest rank whose start has been reached is chosen: 150 lies between 100 and 300 and
    // gives rank 2, and exactly 300 gives rank 3. Below the lowest start, or for a weapon without
    // rows, the default record with id 0 comes back.
    EXPECT_EQ(ranks.GetMasteryRankDataByWeaponType(QeE_WEAPON_TYPE::GUN, 150.0f).masteryId, 2);
    EXPECT_EQ(ranks.GetMasteryRankDataByWeaponType(QeE_WEAPON_TYPE::GUN, 300.0f).masteryId, 3);
    EXPECT_EQ(ranks.GetMasteryRankDataByWeaponType(QeE_WEAPON_TYPE::GUN, -1.0f).masteryId, 0);
    EXPECT_EQ(ranks.GetMasteryRankDataByWeaponType(QeE_WEAPON_TYPE::BOW, 500.0f).masteryId, 0);
    // This overload looks for the grade and ignores experience; grade D matches the BLADE row with
    // grd 4.
    EXPECT_EQ(ranks.GetMasteryRankDataByWeaponType(QeE_WEAPON_TYPE::BLADE, VeteranGrade::D).masteryId, 4);
}

} // namespace
