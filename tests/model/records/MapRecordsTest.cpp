/*
 * Covers the records that describe the areas of a match map: their JSON form, the restriction
 * state kept by FieldInformation, the marks a field status leaves on a MiniMapData entry, and the
 * texts and item rows looked up for them. The lookup tests fill GameDB with small tables and read
 * them back through the lookup classes. GameDB and MatchSeams are shared by the whole program, so
 * the fixture resets both around each test.
 */
#include "model/records/MapRecords.h"

#include "data/GameDB.h"
#include "data/lookups/MapRecordsLookups.h"
#include "data/tables/ItemDB.h"
#include "data/tables/SkillDB.h"
#include "engine/json/RecordWrite.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "model/RoundTrip.h"
#include "model/TextRows.h"
#include "model/records/MatchSeams.h"

#include <gtest/gtest.h>

using namespace Varnholt::Model;

namespace
{

// A fixed match context. The test that installs it depends on area 12, which has to differ from 0,
// the area reported when no context is installed.
class StandingIn final : public IMatchContexts
{
public:
    std::string GetMyNickname() const override { return "Mira"; }
    int32_t currentFieldType() const override { return 12; }
    PlayMode GetPlayMode() const override { return PlayMode::NORMAL; }
    const EnemyInfomation* GetEnemyInfomation(std::string_view) const override { return nullptr; }
};

class MapRecordsTest : public ::testing::Test
{
protected:
    // Cleared before as well as after each test, so that tables or contexts left by a test outside
    // this fixture cannot change a result here.
    void SetUp() override
    {
        GameDB::Clear();
        MatchSeams::Reset();
    }
    void TearDown() override
    {
        MatchSeams::Reset();
        GameDB::Clear();
    }

    engine::ScopedFakeServices services;
    // A fresh capture for each test, so a check that a message is absent sees only what that test
    // logged.
    engine::ScopedLogCapture logs;
};

TEST_F(MapRecordsTest, AreaMessagesKeepEveryKey)
{
    ExpectRoundTrip<FieldStatusSet>(R"({"activeNow":true,"ftp":2,"ski":13501,"tml":30.5,"isi":true})");
    ExpectRoundTrip<FieldStatusNoti>(
        R"({"fieldType":7,"fieldStatusSet":{"activeNow":false,"ftp":5,"ski":13503,"tml":12,"isi":false}})");
    ExpectRoundTrip<FieldTypeStatus>(R"({"ftp":9,"ski":13520})");
    // The wickline area is null while the random box area has a number, so the record has to keep
    // "no area" apart from area 0.
    ExpectRoundTrip<RestrictFieldInfo>(
        R"({"restrictedFieldTypes":[1,2],"willRestrictFieldTypes":[3],"remainRestrictionCounts":{"1":0,"2":3},)"
        R"("randomBoxField":4,"wicklineField":null,"fieldRestrictRemainSec":120,"restrictionFieldStep":2,)"
        R"("characterAbility":{"tmh":100,"hea":80,"sta":50,"mht":100,"tms":60,"msm":60,"off":12,"def":8,"lvl":3,)"
        R"("exp":40,"hst":1,"isAlreadyUsed":false},"characterStatUpdate":{"hea":80,"mht":100,"sta":50,"msm":60},)"
        R"("isNight":true,"weaponType":5,"weaponIncreaseValue":1.5,"weaponValue":31.5,"characterOffence":12.5,)"
        R"("characterDefence":8.5})");
    // The remaining seconds and the corpse key are above 4294967295, so neither fits in 32 bits.
    // JSON object keys are text, so "9000000001" must also be turned into a number and back
    // without loss.
    ExpectRoundTrip<EverythingLocation>(
        R"({"fieldCharacter":null,"restrictRemainSec":9000000000,"meLocation":101,"monsterLocation":{"3":4},)"
        R"("corpseLocation":{"9000000001":7},"installedRobots":{"5":{"isn":"Ola"}},)"
        R"("publicLocation":[{"ftp":9,"ski":13520}],"fieldTypeAndCharacterCount":{"1":2},)"
        R"("enemyInformations":[],"fieldTypeAndTimeTrailStatus":{"6":1,"8":3},"artisticMaterial":[4],)"
        R"("hideAndSeekPlaces":[5,6],"installedDoll":{"2":{"isn":"Ida"}},"monsterClassAndFieldType":{"7":3}})");
    ExpectRoundTrip<InstalledTrap>(R"({"isn":"Ola","trp":51001,"ist":1203})");
    ExpectRoundTrip<NoticeSound>(R"({"fieldType":3})");
    ExpectRoundTrip<TrapBombNoti>(R"({"fieldType":3,"damage":22.5,"trap":51001,"healthStatus":4})");
    ExpectRoundTrip<DisappearedSupplyItemResult>(R"({"fieldType":3})");
    ExpectRoundTrip<CheckNoMoveResult>(R"({"remainCount":2})");
    ExpectRoundTrip<MiniMapData>(
        R"({"status":2,"userCount":1,"mob":[3],"mob_team":0,"seekPlace":false,"peaceZone":true,)"
        R"("noItemSearchZone":false,"burnZone":false,"octagon":false,"dolls":true,"corpse":[9000000001],)"
        R"("trailStatus":1,"slayers":[77],"torsoPlace":false})");

    // The remaining count is the client's own.
    MiniMapData entry(FieldStatus::Ban, 3);
    // The count is given as 3, so its absence from the text cannot be put down to a writer that
    // leaves out zeros.
    EXPECT_EQ(engine::json::WriteText(entry).find("restrictionRemainCount"), std::string::npos);

    // Keys of a numeric map must be numbers: "north" makes the whole read fail and is not skipped.
    // The next check does the same for a list where a map is expected.
    EXPECT_TRUE(
        engine::json::ReadText<RestrictFieldInfo>(R"({"remainRestrictionCounts":{"north":1}})").IsError());
    EXPECT_TRUE(engine::json::ReadText<EverythingLocation>(R"({"corpseLocation":[1]})").IsError());
}

TEST_F(MapRecordsTest, RestrictionsOfTheAreas)
{
    FieldInformation map;
    EXPECT_EQ(map.remainSec(), 180);
    EXPECT_FALSE(map.isRader());
    map.UseRader(true);
    EXPECT_TRUE(map.isRader());

    // The answers depend on status and count together. Ban with 0 left is a permanent restriction,
    // and PreBan with 0 left is a reserved one; with a count above 0, both answers are false.
    // ForeverBan with 0 left, as in area 5, also gives false for both.
    map.SetFieldInfo(1, FieldStatus::Ban, 0);
    map.SetFieldInfo(2, FieldStatus::Ban, 1);
    map.SetFieldInfo(3, FieldStatus::PreBan, 0);
    map.SetFieldInfo(4, FieldStatus::PreBan, 2);
    map.SetFieldInfo(5, FieldStatus::ForeverBan, 0);

    struct Case
    {
        int32_t area;
        bool forever;
        bool reserved;
    };
    for (const Case& c : {Case{1, true, false}, Case{2, false, false}, Case{3, false, true},
                          Case{4, false, false}, Case{5, false, false}})
    {
        EXPECT_EQ(map.IsForeverRestriction(c.area), c.forever) << "area " << c.area;
        EXPECT_EQ(map.IsReservedForeverRestriction(c.area), c.reserved) << "area " << c.area;
    }
    // This has to come before the questions about area 9, since the capture keeps every line and
    // the message would be there afterwards.
    EXPECT_FALSE(logs->Contains("field does not exist"));

    EXPECT_FALSE(map.IsForeverRestriction(9));
    EXPECT_TRUE(logs->Contains("[FieldInfomation.IsForeverRestricton] field does not exist."));
    EXPECT_FALSE(map.IsReservedForeverRestriction(9));
    EXPECT_TRUE(logs->Contains("[FieldInfomation.IsReservedForeverRestriction] field does not exist."));
    EXPECT_EQ(map.GetFieldData(9), nullptr);

    // A new status keeps the area's marks; the step that lifts a restriction is just a new count.
    FieldStatusSet peace;
    peace.skillId = MiniMapData::kPeaceZoneSkill;
    // Changes the stored entry through the returned pointer, so the marks and the user count can
    // be checked after SetFieldInfo gives the area a new status.
    map.GetFieldData(2)->InitFieldStatusSet(peace);
    map.GetFieldData(2)->userCount = 4;
    map.SetFieldInfo(2, FieldStatus::Normal, 0);
    const MiniMapData* two = map.GetFieldData(2);
    EXPECT_EQ(two->status, FieldStatus::Normal);
    EXPECT_EQ(two->restrictionRemainCount, 0);
    EXPECT_TRUE(two->peaceZone);
    EXPECT_EQ(two->userCount, 4);
    // Still five: setting area 2 again updated its entry, and asking for area 9 did not create
    // one.
    EXPECT_EQ(map.fieldInfos().Size(), 5u);
    // Area 2 was first banned with 1 left and was not permanent; the same status with 0 left now
    // makes it so.
    map.SetFieldInfo(2, FieldStatus::Ban, 0);
    EXPECT_TRUE(map.IsForeverRestriction(2));
}

TEST_F(MapRecordsTest, StatusesMarkTheMiniMapAndEmptinessIgnoresThePlayerCount)
{
    // The flag is a pointer to a MiniMapData member, so one loop can check a different field for
    // each skill. It is null where the skill changes only the trail status.
    struct Mark
    {
        int32_t skillId;
        bool MiniMapData::*flag;
        TimeTrailStatus trail;
    };
    for (const Mark& m : {Mark{13501, &MiniMapData::peaceZone, TimeTrailStatus::NONE},
                          Mark{13502, &MiniMapData::noItemSearchZone, TimeTrailStatus::NONE},
                          Mark{13503, &MiniMapData::burnZone, TimeTrailStatus::NONE},
                          Mark{13504, nullptr, TimeTrailStatus::FILMING},
                          Mark{13506, nullptr, TimeTrailStatus::FILMING_COMPLETE},
                          Mark{13528, &MiniMapData::octagon, TimeTrailStatus::NONE}})
    {
        MiniMapData entry(FieldStatus::Normal, 2);
        FieldStatusSet status;
        status.skillId = m.skillId;
        entry.InitFieldStatusSet(status);
        if (m.flag != nullptr)
        {
            EXPECT_TRUE(entry.*(m.flag)) << m.skillId;
        }
        // Checked for the zone skills too, where NONE shows that marking a zone leaves the trail
        // status alone.
        EXPECT_EQ(entry.trailStatus, m.trail) << m.skillId;
        EXPECT_FALSE(entry.IsEmpty()) << m.skillId;
    }

    MiniMapData untouched(FieldStatus::Normal, 2);
    FieldStatusSet other;
    // 13505 lies between the two filming ids, so code that matched a range of ids would fail here.
    other.skillId = 13505;
    untouched.InitFieldStatusSet(other);
    // Comparing the written text covers all written fields at once, but not the remaining
    // restriction count, which is never written.
    EXPECT_EQ(engine::json::WriteText(untouched),
              engine::json::WriteText(MiniMapData(FieldStatus::Normal, 2)));
    EXPECT_TRUE(untouched.IsEmpty());

    // Marks are set, never cleared: a later filming state replaces an earlier one only by its own id.
    MiniMapData filmed(FieldStatus::Normal, 1);
    FieldStatusSet filming;
    filming.skillId = 13504;
    filmed.InitFieldStatusSet(filming);
    filmed.InitFieldStatusSet(other);
    EXPECT_EQ(filmed.trailStatus, TimeTrailStatus::FILMING);

    MiniMapData crowded(FieldStatus::Normal, 1);
    crowded.userCount = 6;
    EXPECT_TRUE(crowded.IsEmpty()) << "players alone draw nothing";

    // Starts from a new entry on each call and changes one field, so each check shows what that
    // field does by itself.
    auto notEmpty = [](auto change)
    {
        MiniMapData entry(FieldStatus::Normal, 1);
        change(entry);
        return !entry.IsEmpty();
    };
    EXPECT_TRUE(notEmpty([](MiniMapData& e) { e.mob = {3}; }));
    EXPECT_TRUE(notEmpty([](MiniMapData& e) { e.corpse = {9000000001}; }));
    EXPECT_TRUE(notEmpty([](MiniMapData& e) { e.seekPlace = true; }));
    EXPECT_TRUE(notEmpty([](MiniMapData& e) { e.mob_team = 1; }));
    // A negative team number draws nothing, so a test for "not zero" in IsEmpty would be wrong.
    EXPECT_FALSE(notEmpty([](MiniMapData& e) { e.mob_team = -1; }));
    EXPECT_TRUE(notEmpty([](MiniMapData& e) { e.slayers = {77}; }));
    EXPECT_TRUE(notEmpty([](MiniMapData& e) { e.torsoPlace = true; }));
    EXPECT_TRUE(notEmpty([](MiniMapData& e) { e.dolls = true; }));
    // None of the skills in the table above sets FILMING_READY, yet it still counts as something
    // to draw.
    EXPECT_TRUE(notEmpty([](MiniMapData& e) { e.trailStatus = TimeTrailStatus::FILMING_READY; }));
}

TEST_F(MapRecordsTest, StatusTextsComeFromTheSkillRow)
{
    ScopedTextRows texts{{"Skill_Name/13501", "Truce"},
                         {"Skill_Desc/13501", "No fighting here"},
                         {"Skill/ActionLog/13501", "A truce holds"}};
    auto skills = std::make_shared<SkillDB>();
    SkillData row;
    // Both ids get the same number, so this test does not show which of the two the lookup
    // matches.
    row.id = 13501;
    row.skillId = 13501;
    skills->skillData.push_back(row);
    SkillData silent;
    silent.id = 13503;
    silent.skillId = 13503;
    skills->skillData.push_back(silent);
    GameDB::skill = skills;

    FieldStatusSet peace;
    peace.skillId = 13501;
    ASSERT_NE(FieldStatusSetLookups::skillData(peace), nullptr);
    EXPECT_EQ(FieldStatusSetLookups::GetName(peace), "Truce");
    EXPECT_EQ(FieldStatusSetLookups::GetDesc(peace), "No fighting here");
    // The old text shows that the call writes its output: on success the log text replaces it, and
    // for the row without a text below it is emptied and not left as it was.
    std::string text = "stale";
    EXPECT_TRUE(FieldStatusSetLookups::GetActionLog(peace, text));
    EXPECT_EQ(text, "A truce holds");

    FieldStatusSet burning;
    burning.skillId = 13503;
    text = "stale";
    EXPECT_FALSE(FieldStatusSetLookups::GetActionLog(burning, text)) << "a row without an action-log text";
    EXPECT_EQ(text, "");

    FieldStatusSet unknown;
    unknown.skillId = 99999;
    EXPECT_EQ(FieldStatusSetLookups::skillData(unknown), nullptr);
    EXPECT_EQ(FieldStatusSetLookups::GetName(unknown), "");
    EXPECT_EQ(FieldStatusSetLookups::GetIconSprite(unknown), "");
    EXPECT_FALSE(FieldStatusSetLookups::GetActionLog(unknown, text));

    // Without a match the notification is filed under no area; in a match, the player's.
    EXPECT_EQ(FieldStatusNoti(peace).fieldType, 0);
    MatchSeams::InstallContexts(std::make_shared<StandingIn>());
    // The area is fixed when the notification is built, so the context must be installed first.
    // The temporary built before that got 0.
    const FieldStatusNoti here(peace);
    EXPECT_EQ(here.fieldType, 12);
    // An assertion that stops the test, because the next line reads through the field.
    ASSERT_TRUE(here.fieldStatusSet);
    EXPECT_EQ(here.fieldStatusSet->skillId, 13501);
}

TEST_F(MapRecordsTest, ATrapNamesItsItemRow)
{
    ItemDB::Model items;
    ItemData snare;
    snare.code = 51001;
    snare.itemName = "Snare";
    items.items.push_back(snare);
    // The rows must be added before this line: the model is moved into the table, which is const
    // from then on.
    GameDB::item = std::make_shared<const ItemDB>(std::move(items));

    InstalledTrap trap;
    trap.trap = 51001;
    EXPECT_EQ(InstalledTrapLookups::ItemData(trap).code, 51001);
    trap.trap = 51002;
    // A caller cannot test for null here and has to look at the code: 51001 finds the snare, 51002
    // gives a row with code 0.
    EXPECT_EQ(InstalledTrapLookups::ItemData(trap).code, 0) << "a code without a row reads as the empty row";
}

} // namespace
