/*
 * Checks the monster table: finding rows by class, map and play mode, and turning a row into
 * names, descriptions, places and pictures. SetUp parses one shared JSON table into the global
 * GameDB::monster, and the tests read it through Monsters(). The text and place tests also need
 * text rows and the area table in GameDB::fieldType, and the picture test needs registered
 * textures, so each test adds what it uses before querying.
 */
#include "data/tables/MonsterDB.h"

#include "data/GameDB.h"
#include "data/tables/FieldTypeDB.h"
#include "engine/json/RecordWrite.h"
#include "engine/platform/FakeServices.h"
#include "model/TextRows.h"
#include "support/ResourceFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{

// The checks are EXPECT because GoogleTest's ASSERT can't be used in a function that returns a
// value.
std::shared_ptr<const MonsterDB> Table(std::string_view json)
{
    auto model = engine::json::ReadText<MonsterDB::Model>(json);
    EXPECT_TRUE(model.HasValue()) << model.ErrorMessage();
    return std::make_shared<const MonsterDB>(std::move(model.Value()));
}

// Bears on both maps (the first map's first), a crow of two areas, a roaming bat, a hound.
constexpr std::string_view kTable = R"({"monsters": [
  {"cod": 1, "mtp": 1, "msc": 7, "aft": [], "iis": 900, "mwt": 1, "sbt": [2, 109]},
  {"cod": 2, "mtp": 1, "msc": 1, "aft": [1, 3], "iis": 360, "mwt": 0},
  {"cod": 3, "mtp": 2, "msc": 7, "aft": [101], "iis": 720, "mwt": 2},
  {"cod": 4, "mtp": 2, "msc": 3, "aft": [1, 99, 3]},
  {"cod": 5, "mtp": 2, "msc": 4, "iis": 179}
]})";

class MonsterDBTest : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        // Set after the base SetUp and cleared before the base TearDown, so the table lives
        // entirely inside the base fixture's lifetime.
        GameDB::monster = Table(kTable);
    }
    void TearDown() override
    {
        GameDB::Clear();
        ResourceFixture::TearDown();
    }
    // Dereferences the global without a check, so it is valid only between SetUp and TearDown.
    static const MonsterDB& Monsters() { return *GameDB::monster; }

    engine::ScopedFakeServices services;
};

TEST_F(MonsterDBTest, ModelKeepsEveryKey)
{
    constexpr std::string_view sample = R"({"monsters": [{"cod": 9, "mtp": 1, "msc": 7, "aft": [1, 3],
      "fdi": [52001], "hlt": 400, "atk": 40, "def": 20, "exp": 80, "iis": 900, "ris": 600, "mwt": 4,
      "mmd": 30, "sbt": [2, 109]}]})";
    auto model = engine::json::ReadText<MonsterDB::Model>(sample);
    ASSERT_TRUE(model.HasValue()) << model.ErrorMessage();
    // Compares parsed documents rather than text, so key order and spacing don't matter but a lost
    // or changed value does.
    EXPECT_EQ(nlohmann::json::parse(engine::json::WriteText(model.Value())), nlohmann::json::parse(sample));
    // A value of the wrong type fails the whole read instead of leaving a default; the same holds
    // for a fraction inside a list of integers.
    EXPECT_TRUE(engine::json::ReadText<MonsterDB::Model>(R"({"monsters": [{"msc": "bear"}]})").IsError());
    EXPECT_TRUE(engine::json::ReadText<MonsterDB::Model>(R"({"monsters": [{"sbt": [1.5]}]})").IsError());
}

TEST_F(MonsterDBTest, RowsByClassMapAndPlayMode)
{
    const MonsterDB& table = Monsters();
    // The intervals differ from row to row and so identify the row found: 900 is the bear of the
    // first map, 720 that of the second. -1 stands for no row.
    auto interval = [](const MonsterData* row) { return row != nullptr ? row->initialIntervalSeconds : -1; };
    EXPECT_EQ(interval(table.Find(7, MapType::TARSK)), 900);
    EXPECT_EQ(interval(table.Find(7, MapType::ROVEV)), 720);
    // ALL isn't a wildcard in this lookup: bears exist on both maps and still nothing is found.
    EXPECT_EQ(interval(table.Find(7, MapType::ALL)), -1);
    EXPECT_EQ(interval(table.Find(1, MapType::ROVEV)), -1);

    // The team modes play on the second map, every other number on the first.
    const std::pair<PlayMode, int32_t> modes[] = {
        {PlayMode::TEAM, 720}, {PlayMode::TEAM_PRIVATE, 720}, {PlayMode::NORMAL, 900},
        {PlayMode::NONE, 900}, {PlayMode::TUTORIAL, 900},     {static_cast<PlayMode>(42), 900}};
    for (const auto& [mode, seconds] : modes)
        EXPECT_EQ(interval(table.Find(7, mode)), seconds) << static_cast<int>(mode);
    EXPECT_EQ(table.Find(3, PlayMode::NORMAL), nullptr) << "the bat lives on the second map only";

    EXPECT_EQ(table.FindClass(7).size(), 2u);
    EXPECT_EQ(interval(table.FindClass(7).at(0)), 900);
    EXPECT_TRUE(table.FindClass(8).empty());
    // The map filter keeps table order, so the three rows are codes 3, 4 and 5, and index 1 is the
    // bat of class 3.
    ASSERT_EQ(table.FindClassAll(MapType::ROVEV).size(), 3u);
    EXPECT_EQ(table.FindClassAll(MapType::ROVEV).at(1)->monsterClass, 3);

    // Class-level answers come from the first row in table order, on any map.
    EXPECT_EQ(table.GetInitialIntervalCount(7), 5);
    EXPECT_EQ(table.GetInitialIntervalCount(4), 0) << "179 s is no whole step";
    // A class without a row gives 0 too, the same answer as an interval shorter than one step.
    EXPECT_EQ(table.GetInitialIntervalCount(8), 0);
    EXPECT_EQ(MonsterDB().Find(7, MapType::TARSK), nullptr);
}

TEST_F(MonsterDBTest, NamesAndTextsByClassMember)
{
    ScopedTextRows texts({{"Concept/Monster_Name/BEAR", "Bear"},
                          {"Concept/Monster_Desc/BEAR", "Big and brown."},
                          {"Game_Event/Monster_WatchWord/BEAR", "It sniffs the air."},
                          {"Game_Event/Monster/Claw", "Claws"},
                          {"Lobby_LUI/Common/None", "-"},
                          {"MonsterView/Item/OFFENSIVE_BOX", "Attack box"},
                          {"MonsterView/Item/PROTECTOR_BOX", "Armour box"},
                          {"Concept/Map_Name/HARBOR", "Harbor"},
                          {"Concept/Map_Name/SLUM", "Slum"},
                          {"등장후 일정 시간마다 랜덤한 위치로 이동", "Roams"}});
    auto areas = engine::json::ReadText<FieldTypeDB::Model>(
        R"({"fields": [{"cod": 1, "mtp": 1}, {"cod": 3, "mtp": 1}, {"cod": 101, "mtp": 2}]})");
    ASSERT_TRUE(areas.HasValue());
    // The place description looks area codes up in this global, so it has to be set before the
    // calls below. Code 99 is left out on purpose.
    GameDB::fieldType = std::make_shared<const FieldTypeDB>(std::move(areas.Value()));

    const MonsterDB& table = Monsters();
    const MonsterData& bear = *table.Find(7, MapType::TARSK);
    EXPECT_EQ(bear.GetName(), "Bear");
    EXPECT_EQ(table.GetName(7), "Bear");
    EXPECT_EQ(table.GetName(8), "") << "no row";
    EXPECT_EQ(bear.GetDesc(), "Big and brown.");
    EXPECT_EQ(table.GetDesc(7), "Big and brown.");
    EXPECT_EQ(bear.GetWatchword(), "It sniffs the air.");
    EXPECT_EQ(bear.GetWeaponName(), "Claws");
    // The crow has no weapon text among the rows above, so the general "none" text stands in.
    EXPECT_EQ(table.Find(1, MapType::TARSK)->GetWeaponName(), "-");
    // Box codes 2 and 109 become two names in list order, joined by a comma and a space. A row
    // without codes gives an empty text.
    EXPECT_EQ(bear.GetRandomItemDesc(), "Attack box, Armour box");
    EXPECT_EQ(table.Find(1, MapType::TARSK)->GetRandomItemDesc(), "");

    // The bear's area list is empty, which means it roams, so a fixed text replaces the area
    // names.
    EXPECT_EQ(bear.monsterPlaceDesc(), "Roams");
    EXPECT_EQ(table.Find(1, MapType::TARSK)->monsterPlaceDesc(), "Harbor, Slum");
    EXPECT_EQ(table.Find(3, MapType::ROVEV)->monsterPlaceDesc(), "Harbor, , Slum") << "99 has no row";
    GameDB::fieldType.reset();
    // Two areas without names still leave the separator between them, as with 99 above: an unknown
    // area adds an empty name and isn't skipped.
    EXPECT_EQ(table.Find(1, MapType::TARSK)->monsterPlaceDesc(), ", ") << "before the area table loads";
}

TEST_F(MonsterDBTest, PicturesAndTheirWindow)
{
    auto profile = AddTexture("Mob/MobProfile_007.png");
    auto full = AddTexture("Mob/MobFull_007.png");
    auto event = AddTexture("Fx/Fx_Event_Attack_MobProfile_007.png");
    auto placeholder = AddTexture("rainbow.png");
    // Textures have to be added before this call, since the lookups below go through the
    // registered bundle.
    Register();
    const MonsterDB& table = Monsters();
    const MonsterData& bear = *table.Find(7, MapType::ROVEV);
    EXPECT_EQ(bear.GetProfileTexture(), profile) << "the class written as 007";
    EXPECT_EQ(bear.GetFullTexture(), full);
    EXPECT_EQ(bear.GetEventStatTexture(), event);
    EXPECT_EQ(table.GetProfileTexture(7), profile);
    EXPECT_EQ(table.GetFullTexture(7), full);
    // Two kinds of missing differ: a class with a row but no picture file gets the placeholder,
    // while a class without a row gets null.
    EXPECT_EQ(table.GetFullTexture(1), placeholder) << "a missing picture";
    EXPECT_EQ(table.GetProfileTexture(8), nullptr) << "no row";
    EXPECT_EQ(table.GetFullTexture(8), nullptr);

    struct Case
    {
        int32_t monsterClass;
        float x, y, width, height;
    };
    // Each case gives the window's lower corner and then its size, not its far corner: class 1
    // starts at x 0.21 and is 0.576 wide, so it ends at 0.786. Classes 0, 10 and -3 have no window
    // and give an all-zero rectangle.
    for (const Case& c : {Case{1, 0.21f, 0.24f, 0.576f, 0.7f}, Case{5, 0.1f, 0.1f, 0.776f, 0.9f},
                          Case{7, 0.1f, 0.2f, 0.676f, 0.8f}, Case{9, 0.21f, 0.3f, 0.576f, 0.7f},
                          Case{0, 0, 0, 0, 0}, Case{10, 0, 0, 0, 0}, Case{-3, 0, 0, 0, 0}})
    {
        MonsterData row;
        // Only the class is set on an otherwise default row, which shows that the window needs
        // neither the table nor a texture.
        row.monsterClass = c.monsterClass;
        const engine::Rect window = row.GetTextureUVRect();
        EXPECT_FLOAT_EQ(window.xMin, c.x) << c.monsterClass;
        EXPECT_FLOAT_EQ(window.yMin, c.y) << c.monsterClass;
        EXPECT_FLOAT_EQ(window.Width(), c.width) << c.monsterClass;
        EXPECT_FLOAT_EQ(window.Height(), c.height) << c.monsterClass;
    }
}

} // namespace
