/*
 * Tests the battle table, which finds stances and weapon mastery ranks, and the level-up
 * percentage computed from two neighbouring ranks. The fixture parses a small JSON payload and
 * publishes the table through GameDB, since the percentage looks up the next rank there and is not
 * handed a table. A failed lookup answers with a zeroed row and usually a log line, so the tests
 * check both. The remaining tests cover chapter titles and the JSON keys of several character
 * records.
 */
#include "data/tables/BattleDB.h"

#include "data/GameDB.h"
#include "data/tables/MasteryRankExtension.h"
#include "data/tables/RecordName.h"
#include "engine/json/RecordWrite.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "model/TextRows.h"
#include "model/records/CharacterSideRecords.h"

#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>

namespace
{

using W = QeE_WEAPON_TYPE;
using G = VeteranGrade;

// Two stances (and a later stance 1 that is never found); gun ranks F, E, E+ at 0, 100 and 300
// (ids 501-503) and SS, blade ranks F, E at 0 and 50 (ids 101, 102): the two weapon types share the
// grades F and E with different thresholds.
constexpr std::string_view kBattle = R"({"battleData": {
  "sts": [{"sst": 1, "ofr": 0.1, "dfr": -0.05, "fer": 0.2, "bfr": 0.15, "ifr": 0},
          {"sst": 2, "ofr": -0.1, "dfr": 0.1, "fer": -0.1, "bfr": -0.2, "ifr": 0.1},
          {"sst": 1, "ofr": 9}],
  "mts": [{"mid": 101, "wpt": 1, "grd": 1, "fex": 0}, {"mid": 102, "wpt": 1, "grd": 2, "fex": 50},
          {"mid": 501, "wpt": 5, "grd": 1, "fex": 0}, {"mid": 502, "wpt": 5, "grd": 2, "fex": 100},
          {"mid": 503, "wpt": 5, "grd": 3, "fex": 300}, {"mid": 513, "wpt": 5, "grd": 13, "fex": 900}]}})";

// Gives each test a freshly parsed table and its own log capture. The capture is a member, so it
// exists before SetUp runs and also records what happens while the table is built.
class BattleDBTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto model = engine::json::ReadText<BattleDB::Model>(kBattle);
        // Value may be read only after a successful parse. The assertion leaves SetUp early
        // otherwise, so no table is published.
        ASSERT_TRUE(model.HasValue()) << model.ErrorMessage();
        GameDB::battle = std::make_shared<const BattleDB>(std::move(model.Value()));
    }
    void TearDown() override { GameDB::Clear(); }
    // The reference points into the table the holder owns. It must not be used after
    // GameDB::Clear, nor may rows taken from it.
    static const BattleDB& Table() { return *GameDB::battle; }

    engine::ScopedLogCapture logs;
};

TEST_F(BattleDBTest, StancesByTypeFirstRowWins)
{
    // Stance 1 appears twice in the payload. The first row answers with 0.1, while the later one
    // would give 9.
    EXPECT_FLOAT_EQ(Table().GetStanceData(1).offenceRate, 0.1f);
    EXPECT_FLOAT_EQ(Table().GetStanceData(2).befindEnemyRate, -0.2f);
    // Lookups return references, so a miss cannot be null. It is a row of zeros, recognisable by
    // stanceType 0.
    const CharacterStanceData& none = Table().GetStanceData(0);
    EXPECT_EQ(none.stanceType, 0);
    EXPECT_EQ(none.offenceRate, 0.0f);
    EXPECT_EQ(none.itemFindRate, 0.0f);
    EXPECT_TRUE(logs->Contains("[BattleDB.GetStanceData] Failed to find CharacterStanceData: 0"));
}

TEST_F(BattleDBTest, RanksByIdGradeAndFamiliarity)
{
    EXPECT_EQ(Table().GetMasteryRankData(502).familiarityExp, 100.0f);
    EXPECT_EQ(Table().GetMasteryRankData(7).grade, G::NONE);
    EXPECT_TRUE(logs->Contains("[BattleDB.GetMasteryRankData] Fail to find CharactertMasteryRankData: 7"));

    // Weapon type and grade both match.
    const struct
    {
        W weapon;
        G grade;
        int32_t id;
    } byGrade[] = {{W::GUN, G::E, 502},
                   {W::BLADE, G::E, 102},
                   {W::BLADE, G::F, 101},
                   {W::BOW, G::E, 0},
                   {W::BLADE, G::C, 0}};
    // BOW has no rows at all and BLADE has none with grade C, so both give id 0, the id of an
    // empty row.
    for (const auto& c : byGrade)
        EXPECT_EQ(Table().GetMasteryRankDataByWeaponType(c.weapon, c.grade).masteryId, c.id)
            << engine::Enum<W>::Name(c.weapon) << " " << engine::Enum<G>::Name(c.grade);
    EXPECT_TRUE(logs->Contains("[BattleDB.GetMasteryRankDataByWeaponType] Fail to find VeteranGrade: C"));
    // No grade is no rank, and not a row the table lacks.
    EXPECT_EQ(Table().GetMasteryRankDataByWeaponType(W::GUN, G::NONE).masteryId, 0);
    // The capture still holds the lines of the lookups above, so this shows that asking for NONE
    // has added no line of its own.
    EXPECT_FALSE(logs->Contains("Fail to find VeteranGrade: NONE"));

    // The answer is the rank with the highest threshold that the familiarity has reached. Gun 150
    // lies between 100 and 300 and gives 502, and exactly 300 already gives 503. At -1 not even
    // the first threshold of 0 is reached, so the result is empty.
    const struct
    {
        W weapon;
        float familiarity;
        int32_t id;
    } byFamiliarity[] = {{W::GUN, 150.0f, 502}, {W::GUN, 300.0f, 503},   {W::GUN, 0.0f, 501},
                         {W::GUN, -1.0f, 0},    {W::BLADE, 150.0f, 102}, {W::BOW, 500.0f, 0}};
    for (const auto& c : byFamiliarity)
        EXPECT_EQ(Table().GetMasteryRankDataByWeaponType(c.weapon, c.familiarity).masteryId, c.id)
            << engine::Enum<W>::Name(c.weapon) << " " << c.familiarity;
    EXPECT_TRUE(
        logs->Contains("[BattleDB.GetMasteryRankDataByWeaponType] Fail to find familiarity: BOW, 500"));
}

TEST_F(BattleDBTest, TheEmptyTableAnswersEmptyRows)
{
    // A table built without a payload has no rows, and the lookups still return usable zeroed
    // rows.
    const BattleDB empty;
    EXPECT_EQ(empty.GetMasteryRankDataByWeaponType(W::GUN, 100.0f).grade, G::NONE);
    EXPECT_EQ(empty.GetMasteryRankDataByWeaponType(W::GUN, G::F).familiarityExp, 0.0f);
    EXPECT_EQ(empty.GetStanceData(1).deffenceRate, 0.0f);
}

TEST_F(BattleDBTest, LevelUpPercentMeasuresTowardTheSameWeaponsNextGrade)
{
    const auto& gunE = Table().GetMasteryRankData(502);
    const auto& bladeF = Table().GetMasteryRankData(101);
    // The cases hold pointers to rows in the published table, which therefore has to stay in place
    // until the loop is done.
    const struct
    {
        const CharacterMasteryRankData* rank;
        float familiarity;
        float percent;
    } cases[] = {
        {&gunE, 200.0f, 0.5f}, // (200 - 100) / (300 - 100)
        {&gunE, 100.0f, 0.0f},
        {&bladeF, 25.0f, 0.5f}, // the blade's next threshold is 50, not the gun's 100
        {&Table().GetMasteryRankData(513), 950.0f, 0.0f}, // SS is the top
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(MasteryRankExtension::GetLevelUpPercent(*c.rank, c.familiarity), c.percent)
            << c.rank->masteryId;

    // Neither the gun's E+ nor the blade's E has a rank of the next grade: nothing to divide by.
    EXPECT_EQ(MasteryRankExtension::GetLevelUpPercent(Table().GetMasteryRankData(503), 400.0f), 0.0f);
    EXPECT_EQ(MasteryRankExtension::GetLevelUpPercent(Table().GetMasteryRankData(102), 80.0f), 0.0f);
    // A next threshold below the current one is no distance either.
    CharacterMasteryRankData high = gunE;
    // The next gun grade starts at 300, below this 500. The distance would be -200, so the answer
    // is 0 rather than a quotient with a negative divisor.
    high.familiarityExp = 500.0f;
    EXPECT_EQ(MasteryRankExtension::GetLevelUpPercent(high, 600.0f), 0.0f);
    EXPECT_EQ(MasteryRankExtension::GetLevelUpPercent(CharacterMasteryRankData{}, 10.0f), 0.0f);
    // A missing next rank is no threshold of 0, even below a negative one; the largest grade
    // number has no next grade at all.
    CharacterMasteryRankData outside = gunE;
    // If the missing next rank counted as a threshold of 0, this would be (0 + 50) / (0 + 50) = 1.
    // The expected 0 tells the two cases apart.
    outside.familiarityExp = -50.0f;
    outside.grade = G::D;
    EXPECT_EQ(MasteryRankExtension::GetLevelUpPercent(outside, 0.0f), 0.0f);
    // Adding one to the largest int32_t would overflow, which is undefined for signed integers, so
    // this grade must be caught before the next one is computed.
    outside.grade = static_cast<G>(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(MasteryRankExtension::GetLevelUpPercent(outside, 0.0f), 0.0f);
    // gunE refers to a row inside the table that Clear lets go, so the row is copied first.
    const CharacterMasteryRankData copy = gunE;
    GameDB::Clear();
    EXPECT_EQ(MasteryRankExtension::GetLevelUpPercent(copy, 200.0f), 0.0f) << "no battle table loaded";
}

TEST(RecordeNameExtension, ChapterTitles)
{
    engine::ScopedFakeServices services;
    // The Korean chapter titles serve as the text keys. NONE and 5 belong to no chapter and give
    // an empty string.
    ScopedTextRows texts{{{"행동 패턴", "Habits"},
                          {"약점과 트라우마", "Weak spots"},
                          {"좋아하는 것과 싫어하는 것", "Likes and dislikes"},
                          {"주변 인터뷰", "Interviews"}}};
    EXPECT_EQ(RecordeNameExtension::GetName(RecordName::PATTERN), "Habits");
    EXPECT_EQ(RecordeNameExtension::GetName(RecordName::WEAKNESS), "Weak spots");
    EXPECT_EQ(RecordeNameExtension::GetName(RecordName::LIKE), "Likes and dislikes");
    EXPECT_EQ(RecordeNameExtension::GetName(RecordName::INTERVIEW), "Interviews");
    EXPECT_EQ(RecordeNameExtension::GetName(RecordName::NONE), "");
    EXPECT_EQ(RecordeNameExtension::GetName(static_cast<RecordName>(5)), "");
}

TEST(CharacterSideRecords, ReadUnderTheirShortKeys)
{
    auto play = engine::json::ReadText<CharacterPlayCount>(R"({"t": 40, "m": 12, "c": 9, "w": 3})");
    ASSERT_TRUE(play.HasValue()) << play.ErrorMessage();
    EXPECT_EQ(play.Value().totalPlayCount, 40);
    EXPECT_EQ(play.Value().mostPlayedCharacterCount, 12);
    // The 9 stored under "c" is read as the enum member with that number.
    EXPECT_EQ(play.Value().mostPlayedCharacter, Varnholt::Model::QeE_CharacterClass::Iriel);
    EXPECT_EQ(play.Value().winCount, 3);

    constexpr std::string_view help = R"({"cod": 1, "ito": 11000, "sio": 11001, "itt": 12000, "sit": 12001,
        "fio": 101, "fit": 102, "eps": 1, "mps": 3, "lps": 5, "hbo": 7, "hbt": 8, "civ": ["a.png", "b.png"]})";
    auto helpRecord = engine::json::ReadText<CharacterHelpData>(help);
    ASSERT_TRUE(helpRecord.HasValue()) << helpRecord.ErrorMessage();
    EXPECT_EQ(helpRecord.Value().latePhase, CharacterDifficulty::Very_Strong);
    // Both sides are parsed before the comparison, so key order and spacing do not matter. A key
    // that is lost, added or renamed in writing does.
    EXPECT_EQ(nlohmann::json::parse(engine::json::WriteText(helpRecord.Value())),
              nlohmann::json::parse(help));

    auto collection = engine::json::ReadText<SkinCollectionData>(R"({"cod": 4, "csts": [101, 102],
        "gds": {"c": "1-1", "a": 300}})");
    ASSERT_TRUE(collection.HasValue()) << collection.ErrorMessage();
    ASSERT_TRUE(collection.Value().goods.has_value());
    EXPECT_EQ(collection.Value().goods->amount, 300);
    // Without "gds" the reward stays unset, so a caller can tell no reward from a reward with
    // amount 0.
    auto noReward = engine::json::ReadText<SkinCollectionData>(R"({"cod": 5, "csts": []})");
    ASSERT_TRUE(noReward.HasValue());
    EXPECT_FALSE(noReward.Value().goods.has_value());

    // These defaults are the values that the missed rank lookups above are recognised by.
    const CharacterMasteryRankData empty;
    EXPECT_EQ(empty.masteryId, 0);
    EXPECT_EQ(empty.weaponType, W::NONE);
    EXPECT_EQ(empty.grade, G::NONE);
    EXPECT_EQ(empty.familiarityExp, 0.0f);
}

} // namespace
