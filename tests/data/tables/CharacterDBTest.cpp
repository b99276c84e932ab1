/*
 * Tests the character table, which joins a JSON payload of classes and diaries with skins and
 * grades read from two XML assets while the table is being constructed. Assets therefore have to
 * be added and registered first, an order that Build keeps. Tests of the table's own rows use the
 * returned pointer, whereas pictures, crops and grade decorations are static calls that find the
 * table through GameDB, so those tests use Install. Many misses are told apart only by their log
 * line, which is why the log is checked so often.
 */
#include "data/tables/CharacterDB.h"

#include "core/QeXmlNode.h"
#include "data/GameDB.h"
#include "data/XmlTable.h"
#include "data/tables/ItemDB.h"
#include "data/tables/MonsterDB.h"
#include "data/tables/SkillDB.h"
#include "engine/json/RecordRead.h"
#include "engine/platform/FakeServices.h"
#include "model/TextRows.h"
#include "support/ResourceFixture.h"

#include <gtest/gtest.h>

using Varnholt::Model::CharacterGrade;
using Grade = CharacterSkinData::QeE_GRADE;

namespace
{

// Three classes: Arden (1) with two level rows and a bow bonus, Iriel (9), and a class 0 row.
constexpr std::string_view kPayload = R"({
  "characters": [
    {"cod": 1, "dcs": 101, "acs": [101, 102, 103], "skil": [2031, 2040, 4040, 7777], "ist": 2, "rmt": [2],
     "cta": [{"lvl": 1, "bfa": 40, "wfa": 55, "pfa": 55, "afy": 5}, {"lvl": 2, "wfa": 70}]},
    {"cod": 9, "dcs": 901, "acs": [901], "skil": [2040]},
    {"cod": 0, "dcs": 0}
  ],
  "characterSkins": [{"SkinCode": 555}],
  "characterGradeDatas": [{"Code": 5, "MaxExp": 1}],
  "characterDairy": [
    {"cod": 1, "siz": 4, "spc": [
      {"csc": 1, "d": 0, "dt": 0, "ot": 0},
      {"csc": 1, "d": 1, "dt": 4, "ot": 2, "od": 7, "f": 3},
      {"csc": 1, "d": 2, "dt": 2, "ot": 3, "od": 11101, "f": 2},
      {"csc": 1, "d": 2, "dt": 6, "ot": 4, "od": 5, "f": 1}]}
  ]
})";

// 101: every attribute; 102: a second default skin of the class, by number; 103: attributes
// missing, a default flag of 1 and a grade in capitals; 901: the legend; 999: an unknown class.
constexpr std::string_view kSkins = R"(<?xml version="1.0" encoding="utf-8"?>
<CharacterSkinData>
  <!-- Arden -->
  <Skin_101 SkinCode="101" CharacterType="Arden" DefaultSkin="True" IngamePivotX="12" IngamePivotY="-40"
            IngameScale="-1" CharFullPivotX="256" CharFullPivotY="300" ParentSkinKey="0" ExistLive2D="TRUE"
            Live2DX="1.5" Live2DY="-2.25" Live2DScale="0.8" Grade="Common" Grade_Live2D="Epic"/>
  <Skin_102 SkinCode="102" CharacterType="1" DefaultSkin="true" IngamePivotX="0" IngamePivotY="0"
            IngameScale="1" CharFullPivotX="128" CharFullPivotY="64" ParentSkinKey="101" ExistLive2D="false"
            Live2DX="0" Live2DY="0" Live2DScale="1" Grade="Rare" Grade_Live2D="Rare"/>
  <Skin_103 SkinCode="103" CharacterType="Arden" DefaultSkin="1" Grade="RARE"/>
  <Skin_901 SkinCode="901" CharacterType="Iriel" DefaultSkin="TRUE" IngamePivotX="1" IngamePivotY="2"
            IngameScale="1" CharFullPivotX="0" CharFullPivotY="0" ParentSkinKey="0" ExistLive2D="false"
            Live2DX="0" Live2DY="0" Live2DScale="1" Grade="Legend" Grade_Live2D="Uncommon"/>
  <Skin_999 SkinCode="999" CharacterType="Nobody" DefaultSkin="false" IngamePivotX="0" IngamePivotY="0"
            IngameScale="1" CharFullPivotX="0" CharFullPivotY="0" ParentSkinKey="0" ExistLive2D="false"
            Live2DX="0" Live2DY="0" Live2DScale="1" Grade="Uncommon" Grade_Live2D="Uncommon"/>
</CharacterSkinData>
)";

// Grade 4 has no MaxExp and code 9 is no grade. Code 5 is left out although the payload has a row
// for it, so a lookup of five stars shows which source was read.
constexpr std::string_view kGrades = R"(<CharacterGradeData>
  <Grade_1 Code="1" MaxExp="100"/>
  <Grade_2 Code="2" MaxExp="300"/>
  <Grade_4 Code="4"/>
  <Grade_9 Code="9" MaxExp="1"/>
</CharacterGradeData>
)";

// Adds a table builder to the resource fixture, which supplies the bundle, the registration, the
// textures and the log capture used here.
class CharacterDBTest : public ResourceFixture
{
protected:
    void TearDown() override
    {
        // The published tables are dropped before the base class takes down the resources they
        // were built with.
        GameDB::Clear();
        ResourceFixture::TearDown();
    }

    // Registers the two assets (an empty view leaves one out) and builds the table from the payload.
    std::shared_ptr<const CharacterDB> Build(std::string_view skins = kSkins,
                                             std::string_view grades = kGrades,
                                             std::string_view payload = kPayload)
    {
        // An empty view means that the asset does not exist at all. An asset that exists but is
        // malformed is a different case with a different outcome, tested further down.
        if (!skins.empty())
            bundle->AddText("Data/CharacterSkinData.xml", skins);
        if (!grades.empty())
            bundle->AddText("Data/CharacterGradeData.xml", grades);
        // Registration follows the adding of the assets, and both come before the table, whose
        // constructor reads them. Textures for a test also have to be added before Build or
        // Install is called.
        Register();
        auto model = engine::json::ReadText<CharacterDB::Model>(payload);
        // ASSERT_TRUE cannot be used here, because it returns without a value and this function
        // has to return a table.
        EXPECT_TRUE(model.HasValue()) << model.ErrorMessage();
        return std::make_shared<const CharacterDB>(std::move(model.Value()));
    }
    // Builds the table and installs it in the holder, which the pictures and crops read.
    const CharacterDB& Install()
    {
        // The holder keeps the table alive, so the returned reference is valid until GameDB is
        // cleared or a different table is installed.
        GameDB::character = Build();
        return *GameDB::character;
    }

    // Collects the codes in row order, so comparing the result also checks the order and shows
    // duplicates.
    static std::vector<int32_t> SkinCodes(const std::vector<CharacterSkinData>& rows)
    {
        std::vector<int32_t> codes;
        for (const CharacterSkinData& row : rows)
            codes.push_back(row.p_skinCode());
        return codes;
    }

    // As a fixture member this is in place before SetUp and outlasts TearDown, so building and
    // releasing the tables both happen with the fake services present.
    engine::ScopedFakeServices services;
};

TEST_F(CharacterDBTest, SkinsAndGradesComeFromTheAssetsOnly)
{
    const auto table = Build();
    // The order is that of the elements in the asset. The payload's own skin, 555, does not
    // appear.
    EXPECT_EQ(SkinCodes(table->characterSkins), (std::vector<int32_t>{101, 102, 103, 901, 999}));
    EXPECT_EQ(table->FindSkinData(555), nullptr) << "the payload's skins are not read";
    ASSERT_EQ(table->characterGradeDatas.size(), 4u);
    // The payload lists a grade with code 5 and the asset does not, so null here shows that the
    // payload's grades are ignored as well.
    EXPECT_EQ(table->GetCharacterGradeData(CharacterGrade::FIVE_STAR), nullptr);
    ASSERT_EQ(table->characterClasses.size(), 3u);
    ASSERT_EQ(table->characterDairy.size(), 1u);
    EXPECT_EQ(table->characterDairy[0].characterDiaries.size(), 4u);

    const CharacterSkinData* skin = table->FindSkinData(101);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->p_characterClass(), 1);
    EXPECT_TRUE(skin->p_defaultSkin());
    EXPECT_EQ(skin->p_ingamePivotX(), 12);
    EXPECT_EQ(skin->p_ingamePivotY(), -40);
    EXPECT_EQ(skin->p_ingameScaleX(), -1);
    EXPECT_EQ(skin->p_charFullPivotX(), 256.0f);
    EXPECT_EQ(skin->p_charFullPivotY(), 300.0f);
    EXPECT_EQ(skin->p_parentSkin(), 0);
    EXPECT_TRUE(skin->p_existLive2D());
    EXPECT_EQ(skin->p_live2DX(), 1.5f);
    EXPECT_EQ(skin->p_live2DY(), -2.25f);
    EXPECT_EQ(skin->p_live2DScale(), 0.8f);
    EXPECT_EQ(skin->p_grade(), Grade::Common);
    EXPECT_EQ(skin->p_gradeLive2D(), Grade::Epic);
    EXPECT_EQ(table->FindSkinData(102)->p_characterClass(), 1) << "a class written as its number";
    EXPECT_EQ(table->FindSkinData(102)->p_parentSkin(), 101);
    // An unknown class name does not drop the row. Skin 999 is kept with class 0 and the failed
    // conversion is logged.
    EXPECT_EQ(table->FindSkinData(999)->p_characterClass(), 0);
    EXPECT_TRUE(logs->Contains("[ Fail the Enum Convert ] \"Nobody\""));
    EXPECT_FALSE(logs->Contains("DataLoad Failed !!! -  SkinCode"));
}

TEST_F(CharacterDBTest, DefaultSkinsFollowTheRowsButIsDefaultSkinReadsTheClasses)
{
    const auto table = Build();
    // This list follows the DefaultSkin flag of the asset rows. Class 1 therefore appears twice,
    // with 101 and 102, and 103 is missing because its flag of 1 does not count as true.
    EXPECT_EQ(SkinCodes(table->GetCharacterDefaultSkinList()), (std::vector<int32_t>{101, 102, 901}));
    // Equal addresses show that the getter hands out the table's own list and not a copy.
    EXPECT_EQ(&table->GetCharacterSkinList(), &table->characterSkins);
    EXPECT_TRUE(table->IsDefaultSkin(101));
    // The asset flags 102 as a default skin, but class 1 names 101 in its payload row, and that is
    // what decides here.
    EXPECT_FALSE(table->IsDefaultSkin(102));
    EXPECT_TRUE(table->IsDefaultSkin(0)) << "the class 0 row has default skin 0";
    EXPECT_EQ(table->GetDefaultSkinType(9), 901);
    // No class has the number 5, so the answer is 0. Class 0 has 0 as its real default, so the
    // result alone does not tell the two apart.
    EXPECT_EQ(table->GetDefaultSkinType(5), 0);
}

TEST_F(CharacterDBTest, AMissingAttributeKeepsItsStartValueAndLogsItsLine)
{
    const auto table = Build();
    const CharacterSkinData* skin = table->FindSkinData(103);
    ASSERT_NE(skin, nullptr);
    EXPECT_FALSE(skin->p_defaultSkin()) << "only TRUE in any case is true";
    // Member names are matched with their case, so RARE does not convert to Rare. A grade that is
    // present but unreadable ends up as Common, while an absent one stays None; both log the same
    // kind of line.
    EXPECT_EQ(skin->p_grade(), Grade::Common) << "RARE names no member";
    EXPECT_EQ(skin->p_gradeLive2D(), Grade::None) << "absent";
    EXPECT_EQ(skin->p_live2DScale(), 0.0f);
    // Skin 103 lacks each of these attributes, and each has to leave its own line, so that a gap
    // in the asset can be traced to its attribute.
    for (const char* attribute :
         {"IngamePivotX", "IngamePivotY", "IngameScale", "CharFullPivotX", "CharFullPivotY", "ParentSkinKey",
          "ExistLive2D", "Live2DX", "Live2DY", "Live2DScale"})
        EXPECT_TRUE(
            logs->Contains(std::string("[DataLoad] CharacterSkinData - DataLoad Failed !!! -  ") + attribute))
            << attribute;
    EXPECT_TRUE(
        logs->Contains("[DataLoad] CharacterSkinData - DataLoad Failed !!! -  Grade || SkinCode - 103"));
    EXPECT_TRUE(logs->Contains(
        "[DataLoad] CharacterSkinData - DataLoad Failed !!! -  Grade_Live2D || SkinCode - 103"));
    // Skin 101 has the full set of attributes, so a line naming it would mean that a present
    // attribute was reported as missing.
    EXPECT_FALSE(logs->Contains("SkinCode - 101"));

    // Index 2 is the third element, Grade_4. Its missing MaxExp leaves 0 and a log line, and the
    // row itself stays.
    EXPECT_EQ(table->characterGradeDatas[2].p_code(), 4);
    EXPECT_EQ(table->characterGradeDatas[2].p_maxExp(), 0);
    EXPECT_TRUE(logs->Contains("[DataLoad] CharacterGradeData - DataLoad Failed !!! -  MaxExp"));
}

TEST_F(CharacterDBTest, GradesByTheirCode)
{
    const auto table = Build();
    ASSERT_NE(table->GetCharacterGradeData(CharacterGrade::TWO_STAR), nullptr);
    EXPECT_EQ(table->GetCharacterGradeData(CharacterGrade::TWO_STAR)->p_maxExp(), 300);
    const CharacterGradeData* none = table->GetCharacterGradeData(CharacterGrade::NONE);
    // NONE is not a guaranteed null: a row whose code names no grade is found under it, with its
    // raw code still readable.
    ASSERT_NE(none, nullptr) << "code 9 is no grade and reads as NONE";
    EXPECT_EQ(none->p_code(), 9);
    EXPECT_EQ(table->GetCharacterGradeData(CharacterGrade::FIVE_STAR), nullptr);
    EXPECT_TRUE(logs->Contains("CharacterDB.GetCharacterGradeData( FIVE_STAR ) is null"));
}

TEST_F(CharacterDBTest, AMissingAssetFailsTheTableAMalformedOneEmptiesItsList)
{
    // The constructor throws when an asset cannot be found, so a table never exists with one of
    // its two sources absent.
    EXPECT_THROW((void)Build(kSkins, ""), XmlTableMissing);
    // Sets up the resources again, so that the next Build starts without the asset added by the
    // one before. Otherwise the skins of the first attempt would still be there and the missing
    // case would not be tested.
    ResourceFixture::SetUp();
    EXPECT_THROW((void)Build("", kGrades), XmlTableMissing);

    ResourceFixture::SetUp();
    // Skin_1 is never closed, so the document does not parse. Unlike a missing asset this does not
    // throw: the skin list and the default list derived from it are empty, an error is logged, and
    // the grades load as usual.
    const auto malformedSkins = Build("<CharacterSkinData><Skin_1 SkinCode=\"1\"></CharacterSkinData>");
    EXPECT_TRUE(malformedSkins->characterSkins.empty());
    EXPECT_TRUE(malformedSkins->characterDefaultSkins.empty());
    EXPECT_EQ(malformedSkins->characterGradeDatas.size(), 4u);
    EXPECT_TRUE(logs->Contains("xml load error : CharacterSkinData.xml"));

    ResourceFixture::SetUp();
    const auto malformedGrades = Build(kSkins, "<CharacterGradeData>");
    EXPECT_EQ(malformedGrades->characterSkins.size(), 5u);
    EXPECT_TRUE(malformedGrades->characterGradeDatas.empty());
}

TEST_F(CharacterDBTest, ANumberThatIsNoNumberFailsTheTable)
{
    // An attribute that is absent keeps its start value, but one that is present and not numeric
    // throws. Here "left" stands where a whole number is needed, and the table is not built.
    EXPECT_THROW(
        (void)Build(R"(<CharacterSkinData><Skin_7 SkinCode="7" IngamePivotX="left"/></CharacterSkinData>)"),
        QeXmlError);
    ResourceFixture::SetUp();
    // MaxExp accepts plain digits only, so 1e3 fails although it would be a valid number in
    // scientific notation.
    EXPECT_THROW(
        (void)Build(kSkins, R"(<CharacterGradeData><Grade_1 Code="1" MaxExp="1e3"/></CharacterGradeData>)"),
        QeXmlError);
}

TEST_F(CharacterDBTest, RowsAreFoundByTheirElementName)
{
    // 4 names a row that is not there, 5 is read from the element named by its key, the third
    // child has no key at all.
    const auto table = Build(R"(<CharacterSkinData>
        <Skin_4 SkinCode="40"/>
        <Other SkinCode="5"/>
        <Skin_5 SkinCode="5" Grade="Epic"/>
        <Skin_6/>
      </CharacterSkinData>)");
    // The reader takes the key from each child and then looks for the element named Skin_ and that
    // key. The first child has key 40, and Skin_40 does not exist, so it gives no row. Other and
    // Skin_5 both have key 5 and both lead to Skin_5, which therefore appears twice. Skin_6 has no
    // key and is skipped.
    EXPECT_EQ(SkinCodes(table->characterSkins), (std::vector<int32_t>{5, 5}));
    // Other has no Grade of its own, so Epic in the first row shows that the row was read from
    // Skin_5.
    EXPECT_EQ(table->characterSkins[0].p_grade(), Grade::Epic);
    EXPECT_TRUE(logs->Contains(
        "[DataLoad] Error 2 !!! Not found NodeData   nodeType - SkinCode, formatType - Skin_40"));
    EXPECT_TRUE(logs->Contains("[DataLoad] Error 1 !!!  Not found NodeData   rootType - CharacterSkinData"));
}

TEST_F(CharacterDBTest, LookupsAnswerNullOrEmptyAndLog)
{
    const auto table = Build();
    EXPECT_EQ(table->Find(9)->defaultSkinCode, 901);
    EXPECT_EQ(table->Find(4), nullptr);
    EXPECT_TRUE(logs->Contains("[CharacterDB.Find data is null] characterCode = 4"));

    // Skin 103 belongs to class 1 through the list of skins in the class's payload row, not
    // through the asset.
    EXPECT_EQ(table->FindClassDataBySkinType(103, false)->characterNum, 1);
    EXPECT_EQ(table->FindClassDataBySkinType(104, false), nullptr);
    // The second argument decides whether a miss is logged. This check has to stand before the
    // call with true, because the capture keeps the earlier lines.
    EXPECT_FALSE(logs->Contains("FindClassDataBySkinType data is null"));
    EXPECT_EQ(table->FindClassDataBySkinType(104, true), nullptr);
    EXPECT_TRUE(logs->Contains("[CharacterDB.FindClassDataBySkinType data is null] skinType = 104"));

    EXPECT_EQ(table->FindSkinData(104), nullptr);
    EXPECT_TRUE(logs->Contains("[pivot data is null] skinCode = 104"));
    // An unknown skin counts as one without Live2D, so callers need not look the skin up first.
    EXPECT_FALSE(table->ExistLive2D(104));
    EXPECT_TRUE(table->ExistLive2D(101));
    EXPECT_FALSE(table->ExistLive2D(102));

    // The result holds pointers into the table's rows, so it must not outlive the table.
    const std::vector<const CharacterSkinData*> arden = table->FindSkinDatas(1);
    ASSERT_EQ(arden.size(), 3u);
    EXPECT_EQ(arden[2], table->FindSkinData(103)) << "the rows themselves, in order";
    EXPECT_TRUE(table->FindSkinDatas(4).empty());

    EXPECT_EQ(table->FindDiaryData(1), &table->characterDairy[0]);
    EXPECT_EQ(table->FindDiaryData(9), nullptr);
    EXPECT_TRUE(logs->Contains("[CharacterDB.FindDiaryData data is null] characterCode = 9"));

    EXPECT_EQ(table->GetCharacterSkills(9), &table->characterClasses[1].skills);
    EXPECT_EQ(table->GetCharacterSkills(4), nullptr);
    // Class 1 lists skill 2031 and class 9 does not. Class 4 does not exist and gives false, even
    // for NONE.
    EXPECT_TRUE(table->FindSkillActivate(1, Skill::BLOOD_TRANSFUSION));
    EXPECT_FALSE(table->FindSkillActivate(9, Skill::BLOOD_TRANSFUSION));
    EXPECT_FALSE(table->FindSkillActivate(4, Skill::NONE));
    // The count is the number of rows minus one, which leaves out the class 0 row: 3 - 1 = 2. An
    // empty table therefore gives 0 - 1 = -1.
    EXPECT_EQ(table->GetCharacterCount(), 2);
    EXPECT_EQ(CharacterDB().GetCharacterCount(), -1);
}

TEST_F(CharacterDBTest, LevelStatsAndSkills)
{
    const auto table = Build();
    const CharacterClassData& arden = *table->Find(1);
    ASSERT_NE(arden.GetSelectLevelAbilityData(1), nullptr);
    EXPECT_EQ(arden.GetSelectLevelAbilityData(1)->level, 1);
    EXPECT_EQ(arden.GetSelectLevelAbilityData(2)->bowFamiliarity, 70.0f);
    // Arden has levels 1 and 2, so these values lie just below, just above and on the negative
    // side of the range. Each must give null and not an index into the list.
    for (int32_t level : {0, 3, -1})
    {
        // Without clearing, the line logged for level 0 would satisfy the check for the levels
        // after it.
        logs->Clear();
        EXPECT_EQ(arden.GetSelectLevelAbilityData(level), nullptr) << level;
        EXPECT_TRUE(logs->Contains("ERROR:: 해당 캐릭터의 데이터가 없습니다")) << level;
    }
    EXPECT_EQ(table->Find(9)->GetSelectLevelAbilityData(1), nullptr) << "no levels at all";

    // 2031 blood transfusion and 2040 show an effect, 4040 does not, 7777 is unknown.
    auto skills = std::make_shared<SkillDB>();
    for (const auto& [id, noti] :
         {std::pair{2031, SkillLogNotiType::Cast_Effect}, std::pair{2040, SkillLogNotiType::Cast_Effect},
          std::pair{4040, SkillLogNotiType::Cast}})
    {
        SkillData row;
        row.id = id;
        row.skillId = id;
        row.skillLogNotiType = noti;
        skills->skillData.push_back(row);
    }
    // A class stores only skill numbers. The rows come from this table, which has to be published
    // before the first skill lookup.
    GameDB::skill = skills;
    auto ids = [](const std::vector<const SkillData*>& rows)
    {
        std::vector<int32_t> out;
        for (const SkillData* row : rows)
            out.push_back(row->id);
        return out;
    };
    // The rows follow the class's own list, and 7777 is dropped without leaving a null entry
    // because no skill row has that number.
    EXPECT_EQ(ids(arden.FindSkillData()), (std::vector<int32_t>{2031, 2040, 4040}));
    // Having an effect is not enough. 4040 is left out for its type, but 2031 has the same type as
    // 2040 and is left out as well, so blood transfusion is an exception of its own.
    EXPECT_EQ(ids(arden.FindExistEffectSkills()), (std::vector<int32_t>{2040}));
    EXPECT_EQ(ids(table->FindSkillData(9)), (std::vector<int32_t>{2040}));
    EXPECT_TRUE(table->FindSkillData(4).empty());
}

// A weapon type is a main mastery when its level-1 familiarity reaches 60, counting the additional
// familiarity if the type is among the random ones. For bow that is 55 + 5 = 60, which just
// qualifies, while the same 55 without the bonus does not.
TEST_F(CharacterDBTest, MainMasteriesReachSixtyWithTheRandomBonusOfTheirType)
{
    using W = QeE_WEAPON_TYPE;
    using Masteries = std::vector<std::pair<W, float>>;
    struct Case
    {
        Varnholt::Model::CharacterStat first;
        std::vector<W> random;
        // The expected values are the plain familiarities without the bonus, hence 55 and not 60.
        // Order counts too: PUNCH and BOW are given in that order, but BOW comes first in the
        // result.
        Masteries expected;
    };
    Varnholt::Model::CharacterStat bowAndPunch; // bow and punch tied at 55, blade below
    bowAndPunch.bladeFamiliarity = 40;
    bowAndPunch.bowFamiliarity = 55;
    bowAndPunch.punchFamiliarity = 55;
    bowAndPunch.additionalFamiliarity = 5;
    Varnholt::Model::CharacterStat strong; // blade alone on top, above the line without a bonus
    strong.bladeFamiliarity = 60;
    // One short of the line and without a bonus, so the gun has to be missing from the result.
    strong.gunFamiliarity = 59;
    const Case cases[] = {
        {bowAndPunch, {W::BOW}, {{W::BOW, 55.0f}}},
        {bowAndPunch, {}, {}},
        {bowAndPunch, {W::PUNCH, W::BOW}, {{W::BOW, 55.0f}, {W::PUNCH, 55.0f}}},
        {strong, {}, {{W::BLADE, 60.0f}}},
    };
    for (const Case& c : cases)
    {
        CharacterClassData row;
        row.ability = {c.first};
        row.randomMasteryType = c.random;
        EXPECT_EQ(row.FindMainFamiliarities(), c.expected);
    }
    // A class without any stats has no first level to read, so the empty list has to be handled
    // before it is accessed.
    EXPECT_TRUE(CharacterClassData().FindMainFamiliarities().empty()) << "no level-1 stats";
}

TEST_F(CharacterDBTest, TextsByClassNumber)
{
    // The class number is padded to three digits in the keys and the skin code to five, so class 1
    // reads 001 and skin 101 reads 00101.
    ScopedTextRows texts{{{"Character/Name/001", "Arden"},
                          {"Character/Code/001", "A-01"},
                          {"Character/FullName/001", "Arden Vale"},
                          {"Character/Story/000", "Before anyone"},
                          {"Character/Char_Profile/001", "Quiet"},
                          {"Character/Title/001", "The Hook"},
                          {"Character/Guide_Link/001", "guide/arden"},
                          {"Character/Guide_Play/001", "Stay hidden_Strike at dusk"},
                          {"Character/Guide_Against/001", "Make noise"},
                          {"Concept/Skin_Name/00101", "Arden Classic"},
                          {"Concept/Skin_SlotName/00101", "Classic"},
                          {"Concept/Skin_Matching_Name/00101", "Arden (Classic)"}}};
    const auto table = Build();
    const CharacterClassData& arden = *table->Find(1);
    EXPECT_EQ(arden.Name(), "Arden");
    EXPECT_EQ(arden.Code(), "A-01");
    EXPECT_EQ(arden.FullName(), "Arden Vale");
    EXPECT_EQ(arden.Profile(), "Quiet");
    EXPECT_EQ(arden.Title(), "The Hook");
    EXPECT_EQ(arden.GuideLink(), "guide/arden");
    // One text row holds several hints with an underscore between them, and it is split there. A
    // row without an underscore gives a list of one.
    EXPECT_EQ(arden.Guide_play(), (std::vector<std::string>{"Stay hidden", "Strike at dusk"}));
    EXPECT_EQ(arden.Guide_against(), (std::vector<std::string>{"Make noise"}));
    EXPECT_EQ(table->GetCharacterName(1), "Arden");
    EXPECT_EQ(table->GetCharacterColorName(1), "[FEE3AC]Arden[-]");
    EXPECT_EQ(table->GetCharacterName(4), "");
    // An unknown class gives an empty string without colour tags, so no empty pair of tags reaches
    // the screen.
    EXPECT_EQ(table->GetCharacterColorName(4), "");
    EXPECT_EQ(table->GetSkinName(101), "Arden Classic");
    EXPECT_EQ(table->GetSkinSlotName(101), "Classic");
    EXPECT_EQ(table->GetMatchingSkinName(101), "Arden (Classic)");
    // Skin 102 is in the table but has no text row, and the missing text gives an empty name.
    EXPECT_EQ(table->GetSkinName(102), "");

    // The class 0 row exists, so these calls are made on a real object. The plain strings come
    // back empty, while the title and both guides come back unset, and callers have to handle the
    // two kinds differently.
    const CharacterClassData& none = *table->Find(0);
    EXPECT_EQ(none.Name(), "");
    EXPECT_EQ(none.Code(), "");
    EXPECT_EQ(none.FullName(), "");
    EXPECT_EQ(none.Profile(), "");
    EXPECT_EQ(none.GuideLink(), "");
    EXPECT_EQ(none.Title(), std::nullopt);
    EXPECT_EQ(none.Guide_play(), std::nullopt);
    EXPECT_EQ(none.Guide_against(), std::nullopt);
    EXPECT_EQ(none.Story(), "Before anyone") << "looked up like any other number";
}

TEST_F(CharacterDBTest, DiarySentencesNameTheirItemAndAnimal)
{
    // In the sentences {0} is the count and {1} the object. The hunting sentence carries both
    // forms of the Korean object particle, and the one that fits the name is chosen when the text
    // is filled in.
    ScopedTextRows texts{{{"Item/Name/11101", "Spiked Glove"},
                          {"character_record/type/4", "{1}(을)를 {0}번 사냥하기"},
                          {"character_record/type/2", "Make {1} x{0}"},
                          {"character_record/type/6", "Find [{1}] {0} time"},
                          {"lobby_scenario/record/select_0", "Chose {0}"},
                          {"Character/Code/001", "A-01"},
                          {"약점과 트라우마", "Weakness"},
                          {"행동 패턴", "Pattern"},
                          {"Concept/Monster_Name/BEAR", "곰"}}};
    // The diary stores object numbers and leaves the names to other tables, so items and animals
    // have to be published before a sentence is built.
    auto items = engine::json::ReadText<ItemDB::Model>(R"({"items": [{"cod": 11101}]})");
    ASSERT_TRUE(items.HasValue());
    GameDB::item = std::make_shared<const ItemDB>(std::move(items.Value()));
    // The diary entry's object number is 7, which equals the animal's msc and not its cod of 2.
    auto animals =
        engine::json::ReadText<MonsterDB::Model>(R"({"monsters": [{"cod": 2, "mtp": 1, "msc": 7}]})");
    ASSERT_TRUE(animals.HasValue());
    GameDB::monster = std::make_shared<const MonsterDB>(std::move(animals.Value()));
    const CharacterDB& table = Install();
    const CharacterDiaryData& diary = table.characterDairy[0];

    // The first entry belongs to no chapter, and its sentence is filled with the code of the class
    // instead of an object and a count.
    EXPECT_EQ(diary.characterDiaries[0].GetRecordString(), "Chose A-01");
    EXPECT_EQ(diary.characterDiaries[1].GetObjectString(), "곰");
    // The name ends in a consonant, so 을 is kept and 를 is dropped along with the brackets.
    EXPECT_EQ(diary.characterDiaries[1].GetRecordString(), "곰을 3번 사냥하기")
        << "the particle fits the name";
    EXPECT_EQ(diary.characterDiaries[2].GetObjectString(), "Spiked Glove");
    EXPECT_EQ(diary.characterDiaries[2].GetRecordString(), "Make Spiked Glove x2");
    EXPECT_EQ(diary.characterDiaries[3].GetObjectString(), "") << "a user goal names no object";
    EXPECT_EQ(diary.characterDiaries[3].GetRecordString(), "Find [] 1 time");

    // Works on a copy, because the rows of the installed table are const and are still used below.
    CharacterDairy unknownItem = diary.characterDiaries[2];
    unknownItem.objectData = 55555;
    EXPECT_EQ(unknownItem.GetObjectString(), "");
    CharacterDairy unknownAnimal = diary.characterDiaries[1];
    unknownAnimal.objectData = 3;
    EXPECT_EQ(unknownAnimal.GetObjectString(), "");
    CharacterDairy unknownClass = diary.characterDiaries[0];
    unknownClass.characterClass = 4;
    // Without the class the whole sentence is empty, not the word Chose with nothing after it.
    EXPECT_EQ(unknownClass.GetRecordString(), "");

    // The number is the chapter of the diary entries. Two entries belong to chapter 2, and the
    // chapter still has a single title.
    EXPECT_EQ(diary.GetDiaryName(2), "Weakness");
    EXPECT_EQ(diary.GetDiaryName(1), "Pattern");
    EXPECT_EQ(diary.GetDiaryName(3), "") << "no entry of that chapter";
    EXPECT_EQ(diary.GetDiaryName(0), "") << "the selection entry has no title";
}

TEST_F(CharacterDBTest, PicturesByCodeWithTheirFallbacks)
{
    // The textures are added before Install, because registering the bundle happens inside it.
    // Skin 102 gets no picture on purpose, so that the fallback for a missing file can be seen.
    auto rainbow = AddTexture("Image/rainbow.png");
    auto placeholder = AddTexture("Image/placeholder.png");
    auto full = AddTexture("Char/CharFull_00101.png");
    auto overlay = AddTexture("Char/CharFullOverlay_00101.png");
    auto profile = AddTexture("Char/GoodsTex_CharProfile_00101.png");
    auto profileNone = AddTexture("Char/GoodsTex_CharProfile_00000.png");
    auto event = AddTexture("Fx/Fx_Event_Attack_Char_00101.png");
    auto eventNone = AddTexture("Fx/Fx_Event_Attack_Char_00000.png");
    auto unknownClass = AddTexture("Char/CharProfile_00000.png");
    auto unkown = AddTexture("Char/unkown.png");
    const CharacterDB& table = Install();

    EXPECT_EQ(CharacterDB::GetSkinTexture(101, false), full);
    EXPECT_EQ(CharacterDB::GetSkinTexture(101, true), overlay);
    EXPECT_EQ(CharacterDB::GetSkinTexture(102, false), rainbow) << "a missing picture is the placeholder";
    EXPECT_EQ(CharacterDB::GetSkinTexture(0, false), placeholder);
    EXPECT_FALSE(logs->Contains("CharFull_00000")) << "code 0 loads no skin picture";
    EXPECT_EQ(CharacterDB::GetSkinProfileTexture(101), profile);
    EXPECT_EQ(CharacterDB::GetSkinProfileTexture(0), placeholder);
    EXPECT_EQ(CharacterDB::GetProfileSprite(101), profile);
    // The sprite of code 0 is a real file numbered 00000, whereas the profile texture of the same
    // code is the general placeholder.
    EXPECT_EQ(CharacterDB::GetProfileSprite(0), profileNone);
    EXPECT_EQ(CharacterDB::GetEventStatTexture(101), event);
    EXPECT_EQ(CharacterDB::GetEventStatTexture(0), eventNone);
    // The asset is stored under the spelling unkown, and the name has to match it.
    EXPECT_EQ(CharacterDB::GetUnknownTextue(), unkown);
    // The kept picture is found under its file name in capitals, extension included.
    EXPECT_NE(Resources().FindPreload(QeE_PRELOAD_TYPE::Texture, "CHARFULL_00101.PNG"), nullptr)
        << "first loads are kept for the next request";

    // These go from the class to its default skin and then to the picture of that skin: class 1
    // leads to 101. Class 4 does not exist, so its profile is the one numbered 00000.
    EXPECT_EQ(table.GetDefaultProfileSprite(1), profile);
    EXPECT_EQ(table.GetDefaultProfileSprite(4), profileNone);
    EXPECT_EQ(table.GetDefaultSkinTexture(1), full);
    EXPECT_EQ(table.GetDefaultSkinTexture(4), unknownClass);
    EXPECT_EQ(table.GetDefaultSkinTexture(0), nullptr) << "the class 0 has no default skin picture";
    EXPECT_EQ(table.Find(1)->DefaultSkin(), full);
    EXPECT_EQ(table.Find(1)->ProfileTexture(), profile);
}

TEST_F(CharacterDBTest, PiecesAreTheNumberedPicturesThatExist)
{
    // The fallback picture is present, so a piece that does not exist could turn up as the
    // rainbow. The maps below show that it is left out instead.
    AddTexture("Image/rainbow.png");
    auto piece0 = AddTexture("Char/CharFull_01001_00.png");
    auto piece1 = AddTexture("Char/CharFull_01001_01.png");
    auto piece3 = AddTexture("Char/CharFull_01001_03.png");
    auto overlay7 = AddTexture("Char/CharFullOverlay_01001_07.png");
    // This file exists but must not be found: piece 7 is still looked for and piece 8 no longer.
    AddTexture("Char/CharFull_01001_08.png");
    Install();

    // The map is keyed by piece number and not by position, so the gap at 2 stays visible and
    // piece 3 keeps its own number.
    const auto pieces = CharacterDB::GetSkinTexturePieces(1001, false);
    ASSERT_TRUE(pieces.has_value());
    EXPECT_EQ(*pieces, (std::map<int32_t, std::shared_ptr<engine::TextureAsset>>{
                           {0, piece0}, {1, piece1}, {3, piece3}}));
    EXPECT_EQ(Resources().FindPreload(QeE_PRELOAD_TYPE::Texture, "CHARFULL_01001_00.PNG"), nullptr)
        << "pieces are not kept";
    const auto overlays = CharacterDB::GetSkinTexturePieces(1001, true);
    ASSERT_TRUE(overlays.has_value());
    EXPECT_EQ(overlays->size(), 1u);
    EXPECT_EQ(overlays->at(7), overlay7);
    // A real skin without pieces gives an empty map, while code 0 gives no map at all. Callers
    // have to check for the second before they read the first.
    EXPECT_TRUE(CharacterDB::GetSkinTexturePieces(1002, false)->empty());
    EXPECT_EQ(CharacterDB::GetSkinTexturePieces(0, false), std::nullopt);
}

TEST_F(CharacterDBTest, GradeDecorations)
{
    // Common has a large background but no small one and no line, and None has none of the three.
    // The last two cases lie just outside the enum and must give empty names, not read past a
    // table of names.
    const struct
    {
        Grade grade;
        const char* bg;
        const char* line;
        const char* big;
    } cases[] = {
        {Grade::None, "", "", ""},
        {Grade::Common, "", "", "SkinCollection_C"},
        {Grade::Uncommon, "SkinGrade_Uncommon", "SkinGrade_Uncommon_Line", "SkinCollection_UC"},
        {Grade::Rare, "SkinGrade_Rare", "SkinGrade_Rare_Line", "SkinCollection_R"},
        {Grade::Epic, "SkinGrade_Epic", "SkinGrade_Epic_Line", "SkinCollection_E"},
        {Grade::Legend, "SkinGrade_Legendary", "SkinGrade_Legendary_Line", "SkinCollection_L"},
        {static_cast<Grade>(6), "", "", ""},
        {static_cast<Grade>(-1), "", "", ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(CharacterDB::GetSkinGradeBgSprite(c.grade), c.bg);
        EXPECT_EQ(CharacterDB::GetSkinGradeLineSprite(c.grade), c.line);
        EXPECT_EQ(CharacterDB::GetSkinGradeBigBgSprite(c.grade), c.big);
    }

    // The overloads above take a grade and need no data. Those below take a skin code and read the
    // grade from the installed table, where the flag selects the Live2D grade in place of the
    // plain one.
    Install();
    // 101: Common, as its deformable model Epic.
    EXPECT_EQ(CharacterDB::GetSkinGradeBgSprite(101, true), "SkinGrade_Epic");
    EXPECT_EQ(CharacterDB::GetSkinGradeLineSprite(101, true), "SkinGrade_Epic_Line");
    EXPECT_TRUE(CharacterDB::IsSkinGradeOverCommon(101, true));
    EXPECT_EQ(CharacterDB::GetSkinGradeBgSprite(101, false), "");
    EXPECT_FALSE(CharacterDB::IsSkinGradeOverCommon(101, false));
    EXPECT_EQ(CharacterDB::GetSkinGradeLineSprite(901, false), "SkinGrade_Legendary_Line");
    // Skin 103 has no Grade_Live2D attribute, so its Live2D grade stayed None when it was loaded.
    EXPECT_FALSE(CharacterDB::IsSkinGradeOverCommon(103, true)) << "None is not above Common";
    // An unknown skin is treated as one without a grade, so the names are empty and it is not
    // above Common.
    EXPECT_EQ(CharacterDB::GetSkinGradeBgSprite(104, false), "");
    EXPECT_EQ(CharacterDB::GetSkinGradeLineSprite(104, true), "");
    EXPECT_FALSE(CharacterDB::IsSkinGradeOverCommon(104, true));
}

TEST_F(CharacterDBTest, CropsInSinglePrecision)
{
    Install();
    // An unknown skin: the pivot (0, 0), after the lookup's line.
    const CharacterCropRect matching = CharacterDB::GetMatchingCharacterRect(104);
    // With the pivot at zero these are the bare offsets of the window. Skin 101 adds its pivot of
    // 0.5 to the same offset: 0.5 - 0.22875 = 0.27125.
    EXPECT_EQ(matching.x, -0.22875f);
    EXPECT_EQ(matching.y, -0.32464844f);
    EXPECT_EQ(matching.width, 0.4375f);
    EXPECT_EQ(matching.height, 0.529296875f);
    EXPECT_TRUE(logs->Contains("[pivot data is null] skinCode = 104"));
    // The team view moves by half the pivot. For skin 101 this gives 0.5 / 2 = 0.25 across and
    // 0.5859375 / 2 - 0.04 = 0.25296875 for y; here only the -0.04 is left.
    EXPECT_EQ(CharacterDB::GetRectCharacterTeamView(104), (CharacterCropRect{0.0f, -0.04f, 0.546f, 0.625f}));

    // Skin 101's pivot (256, 300) is (0.5, 0.5859375) of the picture: every window as the terms
    // are written, to the float.
    const struct
    {
        // The crops are static functions of one signature, so a plain function pointer lets a
        // single loop run them all.
        CharacterCropRect (*crop)(int32_t);
        CharacterCropRect expected;
    } cases[] = {
        {&CharacterDB::GetMatchingCharacterRect, {0.27125f, 0.26128906f, 0.4375f, 0.529296875f}},
        {&CharacterDB::GetStoryCharacterRect, {0.316171875f, 0.30328125f, 0.34765625f, 0.4453125f}},
        {&CharacterDB::GetCharacterItemRect, {0.15115625f, 0.070796875f, 1.0f, 1.0f}},
        {&CharacterDB::GetSkillEffectPosition, {0.04f, 0.0859375f, 1.0f, 1.0f}},
        {&CharacterDB::GetRectCharacterTeamView, {0.25f, 0.25296875f, 0.546f, 0.625f}},
        {&CharacterDB::GetCharacterCollectionRect, {0.211f, 0.2384375f, 0.55f, 0.55f}},
        {&CharacterDB::GetCharacterObserverDetailListRect, {0.1675f, 0.4484375f, 0.585f, 0.235f}},
        {&CharacterDB::GetLobbyCharacterItemRect, {0.27515625f, 0.2417968750f, 0.4296875f, 0.48828125f}},
        {&CharacterDB::GetVoteCharacterItemRect, {0.11703125f, 0.44777344f, 0.5859375f, 0.236328125f}},
        {&CharacterDB::GetRectTeamPlayer, {-0.18f, 0.4589375f, 0.867f, 0.234f}},
    };
    for (const auto& c : cases)
    {
        const CharacterCropRect got = c.crop(101);
        // The position is computed from the pivot and may differ in the last bits, so it is
        // compared with a small tolerance. The sizes do not go through that sum and must match
        // exactly.
        EXPECT_FLOAT_EQ(got.x, c.expected.x);
        EXPECT_FLOAT_EQ(got.y, c.expected.y);
        EXPECT_EQ(got.width, c.expected.width);
        EXPECT_EQ(got.height, c.expected.height);
    }

    const engine::Vector3 review = CharacterDB::GetLocalPosSeasonReview(101, 200);
    EXPECT_FLOAT_EQ(review.x, -4.0f);
    EXPECT_FLOAT_EQ(review.y, 34.8125f);
    EXPECT_EQ(review.z, 0.0f);
}

} // namespace
