/*
 * Checks the table of map areas against small JSON texts, mostly the shared kTable, which Table()
 * parses into a fresh table so that cached lists do not pass between tests. A map type and an item
 * code select area rows, and these become a PlacedItemData list. What that list returns depends on
 * earlier calls, because its first indexed read sorts it and the table keeps lists just for the
 * map asked last. The remaining tests cover restriction times, names and map codes, and the
 * pictures, whose textures have to be registered before they are looked up.
 */
#include "data/tables/FieldTypeDB.h"

#include "data/GameDB.h"
#include "engine/json/RecordWrite.h"
#include "engine/platform/FakeServices.h"
#include "model/TextRows.h"
#include "support/ResourceFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{

std::unique_ptr<FieldTypeDB> Table(std::string_view json)
{
    auto model = engine::json::ReadText<FieldTypeDB::Model>(json);
    // EXPECT rather than ASSERT, because gtest's fatal assertions can be used only in functions
    // returning void. A parse failure is therefore reported, but the next line still asks for the
    // value.
    EXPECT_TRUE(model.HasValue()) << model.ErrorMessage();
    return std::make_unique<FieldTypeDB>(std::move(model.Value()));
}

// Rows are dereferenced unchecked, so the comparisons also rely on the lists holding no null
// pointers.
std::vector<int32_t> Codes(const std::vector<const FieldTypeData*>& rows)
{
    std::vector<int32_t> codes;
    for (const FieldTypeData* row : rows)
        codes.push_back(row->code);
    return codes;
}

std::vector<int32_t> Areas(const std::vector<PlacedItemData::Entry>& entries)
{
    std::vector<int32_t> codes;
    for (const PlacedItemData::Entry& entry : entries)
        codes.push_back(entry.fieldTypeCode);
    return codes;
}

// Areas of both maps with the items placed in them, the POW camp on no map, and three steps.
constexpr std::string_view kTable = R"({
  "fields": [
    {"cod": 1, "mtp": 1, "fit": {"52001": 2, "31007": 1}, "fpr": [2, 4]},
    {"cod": 3, "mtp": 1, "fit": {"52001": 5}, "fpr": [3]},
    {"cod": 11, "mtp": 1, "fit": {"52001": 1}},
    {"cod": 23, "mtp": 0, "fit": {"52001": 9}, "fpr": []},
    {"cod": 5, "mtp": 1, "fit": {"52001": 5}},
    {"cod": 101, "mtp": 2, "fit": {"52001": 3}},
    {"cod": 113, "mtp": 2}
  ],
  "restrictFieldTimes": [
    {"stp": 1, "ldu": 300, "sdu": 240},
    {"stp": 2, "ldu": 240, "sdu": 200},
    {"stp": 3, "ldu": 200, "sdu": 150}
  ]
})";

class FieldTypeDBTest : public ResourceFixture
{
protected:
    // Runs before the fixture's members are destroyed, so the fake services still exist while
    // GameDB is cleared. The base teardown comes last.
    void TearDown() override
    {
        GameDB::Clear();
        ResourceFixture::TearDown();
    }
    engine::ScopedFakeServices services;
};

TEST_F(FieldTypeDBTest, ModelKeepsEveryKeyAndRefusesWhatIsNoNumber)
{
    constexpr std::string_view sample = R"({"fields": [{"cod": 1, "mtp": 1, "fit": {"52001": 2, "11000": 1},
      "nfd": [3, 11], "fpr": [2, 4], "cntx": 120.5, "cnty": -40}],
      "restrictFieldTimes": [{"stp": 1, "ldu": 300, "sdu": 240}]})";
    auto model = engine::json::ReadText<FieldTypeDB::Model>(sample);
    ASSERT_TRUE(model.HasValue()) << model.ErrorMessage();
    // Both sides are parsed as ordered_json, whose objects compare in key order. Item 52001 stands
    // before 11000 in the sample, so a model that sorted its keys would fail here.
    EXPECT_EQ(nlohmann::ordered_json::parse(engine::json::WriteText(model.Value())),
              nlohmann::ordered_json::parse(sample))
        << "placed items keep the payload's order";

    // Each text breaks one rule: a code given as a string, an item key that is no number, a
    // fractional count, a null duration, and an object where the list of rows belongs.
    for (const char* bad :
         {R"({"fields": [{"cod": "1"}]})", R"({"fields": [{"cod": 1, "fit": {"nail": 2}}]})",
          R"({"fields": [{"cod": 1, "fit": {"52001": 1.5}}]})",
          R"({"restrictFieldTimes": [{"stp": 1, "ldu": null}]})", R"({"fields": {"cod": 1}})"})
        EXPECT_TRUE(engine::json::ReadText<FieldTypeDB::Model>(bad).IsError()) << bad;
}

TEST_F(FieldTypeDBTest, FindAllAppendsThePowCampOnce)
{
    auto table = Table(kTable);
    // Row 23 stands before row 5 in the table, yet comes last: the rows of the map are collected
    // in table order first and the camp is appended after them.
    EXPECT_EQ(Codes(table->FindAll(MapType::TARSK, false)), (std::vector<int32_t>{1, 3, 11, 5, 23}));
    EXPECT_EQ(Codes(table->FindAll(MapType::TARSK, true)), (std::vector<int32_t>{1, 3, 11, 5}));
    EXPECT_EQ(Codes(table->FindAllByMapType(MapType::ROVEV, false)), (std::vector<int32_t>{101, 113, 23}));
    // ALL is not a wildcard here. No row of kTable carries it as its own map, so nothing matches.
    EXPECT_EQ(Codes(table->FindAll(MapType::ALL, true)), std::vector<int32_t>{});

    // A camp on the first map itself: kept in place when the camp is left out, else once at the end.
    auto ownMap = Table(R"({"fields": [{"cod": 23, "mtp": 1}, {"cod": 1, "mtp": 1}]})");
    // The flag stops the camp from being appended, but does not filter it out of the map's own
    // rows, so 23 keeps its first place.
    EXPECT_EQ(Codes(ownMap->FindAll(MapType::TARSK, true)), (std::vector<int32_t>{23, 1}));
    EXPECT_EQ(Codes(ownMap->FindAll(MapType::TARSK, false)), (std::vector<int32_t>{1, 23}));

    // Without a camp row nothing is appended, not even a null pointer, which Codes would
    // dereference.
    auto noCamp = Table(R"({"fields": [{"cod": 1, "mtp": 1}]})");
    EXPECT_EQ(Codes(noCamp->FindAll(MapType::TARSK, false)), (std::vector<int32_t>{1}));
    EXPECT_EQ(Codes(FieldTypeDB().FindAll(MapType::TARSK, false)), std::vector<int32_t>{});
}

TEST_F(FieldTypeDBTest, PlacedItemsAreCachedPerMapAndSortedOnce)
{
    auto table = Table(kTable);
    std::shared_ptr<PlacedItemData> tarsk = table->FindPlacedItemData(MapType::TARSK, 52001);
    EXPECT_EQ(table->FindPlacedItemData(MapType::TARSK, 52001), tarsk)
        << "the same object while the map stays";
    ASSERT_EQ(tarsk->Count(), 4);
    // Appended in table order; the camp (no map) is not among them.
    EXPECT_EQ(Areas(tarsk->entries), (std::vector<int32_t>{1, 3, 11, 5}));

    std::shared_ptr<PlacedItemData> rovev = table->FindPlacedItemData(MapType::ROVEV, 52001);
    EXPECT_NE(rovev, tarsk);
    // Area 113 is on this map too, but has no placed items and so adds no entry.
    EXPECT_EQ(Areas(rovev->entries), std::vector<int32_t>{101});
    std::shared_ptr<PlacedItemData> again = table->FindPlacedItemData(MapType::TARSK, 52001);
    // The list for the first map was dropped when the second was asked for. The test still holds
    // tarsk, so the rebuilt object cannot reuse its address and the comparison is reliable.
    EXPECT_NE(again, tarsk) << "asked on the other map in between: built anew";
    EXPECT_EQ(table->FindPlacedItemData(MapType::TARSK, 52001), again);

    // The first indexed read sorts, most placed first; ties keep no promised order.
    const PlacedItemData::Entry* most = again->AtIndex(0);
    ASSERT_NE(most, nullptr);
    // The counts sort to 5, 5, 2, 1. Areas 3 and 5 share the first two places in either order, so
    // just the count is checked here, while indexes 2 and 3 have one possible area.
    EXPECT_EQ(most->count, 5);
    EXPECT_EQ(again->AtIndex(2)->fieldTypeCode, 1);
    EXPECT_EQ(again->AtIndex(3)->fieldTypeCode, 11);
    // An entry points at the table's own row instead of a copy, so the table has to outlive the
    // use of its entries.
    EXPECT_EQ(again->AtIndex(3)->fieldTypeData, table->Find(11));
    EXPECT_EQ(again->AtIndex(4), nullptr);
    EXPECT_EQ(again->AtIndex(-1), nullptr);

    // Entries added after the sort stay where they were appended.
    again->Add(*table->Find(101), 50);
    // Area 101 has 50, more than the others, and would lead if adding an entry caused another
    // sort. It stays at index 4.
    EXPECT_EQ(again->AtIndex(4)->fieldTypeCode, 101);

    // Exclusions are skipped while counting.
    const std::vector<int32_t> withoutFive = {5};
    // Without area 5 the order is 3, 1, 11, 101. The index counts the entries that remain, so 3
    // reaches area 101 and 4 is past the end.
    EXPECT_EQ(again->AtIndexExclude(0, withoutFive)->fieldTypeCode, 3);
    EXPECT_EQ(again->AtIndexExclude(1, withoutFive)->fieldTypeCode, 1);
    EXPECT_EQ(again->AtIndexExclude(3, withoutFive)->fieldTypeCode, 101);
    EXPECT_EQ(again->AtIndexExclude(4, withoutFive), nullptr) << "fewer than five left";
    // With nothing excluded the five entries take indexes 0 to 4, so 5 gives null.
    EXPECT_EQ(again->AtIndexExclude(5, {}), nullptr);
    EXPECT_EQ(Areas(again->GetExclude({3, 5})), (std::vector<int32_t>{1, 11, 101}));

    // An item placed nowhere gives an empty list instead of null, so callers can read it without a
    // check.
    std::shared_ptr<PlacedItemData> nowhere = table->FindPlacedItemData(MapType::TARSK, 99999);
    ASSERT_NE(nowhere, nullptr);
    EXPECT_EQ(nowhere->Count(), 0);
    EXPECT_EQ(nowhere->AtIndex(0), nullptr);
    EXPECT_TRUE(nowhere->GetExclude({}).empty());
}

TEST_F(FieldTypeDBTest, PlacementsAcrossBothMaps)
{
    auto table = Table(kTable);
    std::shared_ptr<PlacedItemData> everywhere = table->FindPlacedItemDataExceptList(52001, {3});
    // Table order again, with area 3 left out. Area 23 belongs to neither map but is included
    // here, unlike in the lists per map.
    EXPECT_EQ(Areas(everywhere->entries), (std::vector<int32_t>{1, 11, 23, 5, 101}));
    EXPECT_NE(table->FindPlacedItemDataExceptList(52001, {3}), everywhere) << "never cached";

    const std::vector<int32_t> restricted = {23};
    // Areas 3 and 5 both hold five, and the earlier row wins. The camp holds nine but is in the
    // restricted list.
    EXPECT_EQ(table->GetMostAcquiarableFieldData(MapType::TARSK, 52001, &restricted)->code, 3);
    // A null list means that no area is restricted.
    EXPECT_EQ(table->GetMostAcquiarableFieldData(MapType::ROVEV, 52001, nullptr)->code, 101);
    EXPECT_EQ(table->GetMostAcquiarableFieldData(MapType::TARSK, 31007, nullptr)->code, 1);
    // Item 31007 lies just in area 1 of the first map, so the second map has no row to return and
    // the caller gets null.
    EXPECT_EQ(table->GetMostAcquiarableFieldData(MapType::ROVEV, 31007, nullptr), nullptr);
}

TEST_F(FieldTypeDBTest, RestrictionTimingByMode)
{
    auto table = Table(kTable);
    struct Case
    {
        PlayMode mode;
        int32_t step2;
        int32_t reduced1;
    };
    // The two team modes read "sdu" and the others "ldu", including a value outside the enum. The
    // reduction from step 1 to step 2 is thus 240 - 200 = 40 for teams and 300 - 240 = 60
    // otherwise.
    for (const Case& c : {Case{PlayMode::TEAM, 200, 40}, Case{PlayMode::TEAM_PRIVATE, 200, 40},
                          Case{PlayMode::NORMAL, 240, 60}, Case{PlayMode::RANK, 240, 60},
                          Case{PlayMode::NONE, 240, 60}, Case{static_cast<PlayMode>(7), 240, 60}})
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_EQ(table->GetRestrcitFieldDuration(c.mode, 2), c.step2);
        EXPECT_EQ(table->GetNextReducedTime(c.mode, 1), c.reduced1);
        EXPECT_EQ(table->GetRestrcitFieldDuration(c.mode, 4), 120) << "a missing step";
        // The default of 120 for a missing step must not enter the subtraction: for NORMAL, step 3
        // would then give 200 - 120 = 80 instead of 0.
        EXPECT_EQ(table->GetNextReducedTime(c.mode, 3), 0) << "no step after the last";
        EXPECT_EQ(table->GetNextReducedTime(c.mode, 0), 0) << "no step 0";
    }
    EXPECT_TRUE(logs->Contains("[FieldTypeDB.GetRestrcitFieldDuration] not found step"));
    EXPECT_EQ(FieldTypeDB().GetRestrcitFieldDuration(PlayMode::NORMAL, 1), 120);
}

TEST_F(FieldTypeDBTest, NamesPropertiesAndMapCodes)
{
    ScopedTextRows texts({{"Concept/Map_Name/HARBOR", "Harbor"},
                          {"Concept/Navi_Name/HARBOR", "Docks"},
                          {"Concept/Map_Name/SLUM", "Slum"}});
    auto table = Table(kTable);

    const FieldTypeData& harbor = *table->Find(1);
    EXPECT_EQ(harbor.Name(), "Harbor");
    EXPECT_EQ(harbor.NaviName(), "Docks");
    EXPECT_EQ(table->GetFieldName(3), "Slum");
    EXPECT_EQ(table->GetFieldName(2), "") << "no row";
    EXPECT_EQ(table->Find(2), nullptr);
    EXPECT_EQ(FieldTypeData{}.Name(), "");
    EXPECT_EQ(FieldTypeData{}.NaviName(), "");
    // The entry takes its name from the linked area row.
    EXPECT_EQ(table->FindPlacedItemData(MapType::TARSK, 31007)->AtIndex(0)->GetFieldName(), "Harbor");

    // The "fpr" list decides: [2, 4] allows fishing but not swimming, [3] allows swimming, and a
    // row without the list allows no fishing.
    EXPECT_TRUE(harbor.EnableFishing());
    EXPECT_FALSE(harbor.EnableSwim());
    EXPECT_TRUE(table->Find(3)->EnableSwim());
    EXPECT_FALSE(table->Find(11)->EnableFishing());
    EXPECT_TRUE(table->HaveMinimap(1));
    EXPECT_FALSE(table->HaveMinimap(23));
    EXPECT_FALSE(table->HaveMinimap(2));
    EXPECT_FALSE(FieldTypeData{}.HaveMinimap());
    EXPECT_TRUE(table->Find(23)->IsPowCamp());
    EXPECT_FALSE(table->Find(23)->IsHavingNight());
    EXPECT_FALSE(table->Find(11)->IsHavingNight());
    EXPECT_TRUE(harbor.IsHavingNight());

    // The names follow no formula: 8 gives B8 but 9 gives C1, and 16 gives D5 but 17 gives E2.
    // Codes in the gaps, such as 25, 100 and 113, and negative ones give an empty text.
    const std::pair<int32_t, std::string_view> codes[] = {
        {0, ""},      {1, "A1"},    {8, "B8"}, {9, "C1"},    {16, "D5"},   {17, "E2"},
        {23, "S1"},   {24, "SR2"},  {25, ""},  {100, ""},    {101, "SS4"}, {108, "SA5"},
        {109, "SS3"}, {112, "SP1"}, {113, ""}, {114, "SR3"}, {115, ""},    {-1, ""}};
    for (const auto& [code, name] : codes)
        EXPECT_EQ(FieldTypeData::MapCodeOf(code), name) << code;
    EXPECT_EQ(table->GetMapCode(101), "SS4");
    EXPECT_EQ(table->GetMapCode(2), "");
}

TEST_F(FieldTypeDBTest, DayAndNightPictures)
{
    auto a1 = AddTexture("Map/A1.png");
    auto a1Night = AddTexture("Map/A1N.png");
    auto lab = AddTexture("Map/C4.png");
    AddTexture("Map/C4N.png");
    auto camp = AddTexture("Map/S1.png");
    auto station = AddTexture("Map/SS4.png");
    AddTexture("Map/SS4N.png");
    auto placeholder = AddTexture("rainbow.png");
    // Comes after the last AddTexture and before the first picture is asked for.
    Register();
    auto table = Table(kTable);

    EXPECT_EQ(table->Find(1)->Background(), a1);
    EXPECT_EQ(table->Find(1)->NightBackground(), a1Night) << "\"{0}N\" with A1";
    // C4N.png was added above, so the day picture is a rule for this area and not a fallback for a
    // missing file.
    EXPECT_EQ(table->Find(11)->NightBackground(), lab) << "the laboratory keeps its day picture";
    // No S1N.png exists. Had it been looked up, the placeholder would be returned, as for area 3
    // below.
    EXPECT_EQ(table->Find(23)->NightBackground(), camp);
    EXPECT_EQ(table->Find(101)->Background(), station);
    // SS4N.png exists as well, so null comes from the map and not from a missing texture.
    EXPECT_EQ(table->Find(101)->NightBackground(), nullptr) << "the second map has no night";
    EXPECT_EQ(table->Find(3)->Background(), placeholder) << "B2 is missing";
    EXPECT_EQ(table->Find(3)->NightBackground(), placeholder);
    // Code 113 has no map code, hence no file to look for. That gives null, while a named but
    // missing picture gives the placeholder.
    EXPECT_EQ(table->Find(113)->Background(), nullptr) << "no picture name";
    EXPECT_EQ(FieldTypeData{}.Background(), nullptr);
    EXPECT_EQ(FieldTypeData{}.NightBackground(), nullptr);
}

} // namespace
