/*
 * Checks lookups, icon names, texts and ordering for the skill, perk and pass tables. Tests of a
 * whole table write its rows as JSON and turn them into a table with Build, while tests of a
 * single row set the fields of a SkillData or PerkData directly. Texts depend on the static
 * language of LocalizationDB, so the text test installs its rows first and then switches the
 * language between checks. The samples mix ids, skill numbers and row order on purpose, so that an
 * answer found by the wrong field shows.
 */
#include "data/tables/IlvennePassDB.h"
#include "data/tables/PerkDB.h"
#include "data/tables/SkillDB.h"
#include "engine/json/RecordRead.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "model/TextRows.h"

#include <gtest/gtest.h>

namespace
{

// Goes the way of a real payload, from JSON through the table's Model into the table. The ASSERT
// macros need a function that returns void, so a parse error is reported by EXPECT and the value
// is taken afterwards; the samples therefore have to parse.
template <typename Table> Table Build(std::string_view json)
{
    auto model = engine::json::ReadText<typename Table::Model>(json);
    EXPECT_TRUE(model.HasValue()) << model.ErrorMessage();
    return Table(std::move(model.Value()));
}

TEST(SkillDB, FindsRowsByTheirIdNotTheirSkillNumber)
{
    // The numbers cross over: row 7 holds skill 2501 and row 2501 holds skill 9. Finding skill 9
    // under 2501 proves that the row id is the key, and 9, being just a skill number, finds
    // nothing.
    const SkillDB table = Build<SkillDB>(R"({"skillData": [{"rid": 7, "sid": 2501}, {"rid": 2501, "sid": 9}]})");
    ASSERT_NE(table.Find(2501), nullptr);
    EXPECT_EQ(table.Find(2501)->skillId, 9);
    EXPECT_EQ(table.Find(9), nullptr);
    EXPECT_EQ(table.GetName(9), "");
    EXPECT_EQ(table.GetHolder(9), SkillHolder::NONE);
}

TEST(SkillDB, IconSprites)
{
    // Several skills show an icon filed under another number, such as 12504 under 3008, while
    // 10005 uses its own. The prefix can change as well, as 10001 and 12505 show.
    const std::pair<int32_t, std::string> cases[] = {
        {12504, "SkillIcon_3008"}, {1510, "SkillIcon_1010"}, {10005, "SkillIcon_10005"}, {10001, "S300030"},
        {12505, "StatusEffect_Icon_8"}, {13528, "SkillIcon_2023"}, {14008, "SkillIcon_6305"},
    };
    for (const auto& [skillId, sprite] : cases)
    {
        SkillData row;
        row.skillId = skillId;
        EXPECT_EQ(row.GetIconSprite(), sprite) << skillId;
    }
    SkillData potential;
    potential.skillId = 14009;
    // The two getters decide differently. For 14009 the first picks the potential icons although
    // no holder is set, and the second still gives the status icons. With the holder set to
    // POTENTIAL, skill number 1 is enough for the second to give the potential icons.
    EXPECT_EQ(potential.GetTessSpriteAtlas(), QeE_ATLAS_TYPE::PotentialIcons);
    EXPECT_EQ(potential.GetAtlas(), QeE_ATLAS_TYPE::StatusIcons);
    potential.skillId = 1;
    potential.holder = SkillHolder::POTENTIAL;
    EXPECT_EQ(potential.GetAtlas(), QeE_ATLAS_TYPE::PotentialIcons);
}

TEST(SkillDB, ButtonsAndDefenceKinds)
{
    SkillData row;
    // The holder matters for FIELD skills, where POTENTIAL gets a button kind of its own. EFFECT
    // skills have no button.
    const std::tuple<SkillType, SkillHolder, SkillActivateType> cases[] = {
        {SkillType::FIELD, SkillHolder::POTENTIAL, SkillActivateType::Potential},
        {SkillType::FIELD, SkillHolder::CHARACTER, SkillActivateType::Field},
        {SkillType::PASSIVE, SkillHolder::ITEM, SkillActivateType::Passive},
        {SkillType::COMBAT, SkillHolder::CHARACTER, SkillActivateType::Combat},
        {SkillType::EFFECT, SkillHolder::CHARACTER, SkillActivateType::None},
    };
    for (const auto& [type, holder, button] : cases)
    {
        row.skillType = type;
        row.holder = holder;
        EXPECT_EQ(row.skillActivateType(), button);
    }
    // DefenceOnlyMe counts as defence when the argument is true, Both counts even when it is
    // false, and Cast does not count even when it is true.
    row.skillLogNotiType = SkillLogNotiType::DefenceOnlyMe;
    EXPECT_TRUE(row.IsDefenceSkill(true));
    EXPECT_FALSE(row.IsDefenceSkill(false));
    row.skillLogNotiType = SkillLogNotiType::Both;
    EXPECT_TRUE(row.IsDefenceSkill(false));
    row.skillLogNotiType = SkillLogNotiType::Cast;
    EXPECT_FALSE(row.IsDefenceSkill(true));
}

TEST(SkillDB, Texts)
{
    engine::ScopedFakeServices services;
    // The Korean text is itself the key. The description joins two rows, "Cooldown" and "{0}s",
    // into "Cooldown: 5s", while the tooltip uses the single row "Cooldown {0}s" and puts it in
    // parentheses.
    ScopedTextRows texts({{"쿨타임", "Cooldown"}, {"{0}초", "{0}s"}, {"쿨타임 {0}초", "Cooldown {0}s"},
                          {"타입", "Type"}, {"필드", "Field"}, {"Skill_Name/2501", "Hook※Line"},
                          {"Item/Name/5", "Rope※Net"}});
    SkillData row;
    row.skillId = 2501;
    // With no cooldown set, both labels are empty and do not show a zero.
    EXPECT_EQ(row.getCooltimeDesc(), "");
    EXPECT_EQ(row.GetCooltimeTooltipLabel(), "");
    row.coolTime = 5;
    EXPECT_EQ(row.getCooltimeDesc(), "Cooldown: 5s");
    EXPECT_EQ(row.GetCooltimeTooltipLabel(), "(Cooldown 5s)");
    row.skillType = SkillType::FIELD;
    EXPECT_EQ(row.GetSkillTypeDesc(), "Type: Field");
    row.skillType = SkillType::EFFECT;
    EXPECT_EQ(row.GetSkillTypeDesc(), "");
    EXPECT_EQ(row.GetDesc(), "") << "a missing description is empty";

    EXPECT_EQ(row.GetName(), "Hook※Line");
    row.holder = SkillHolder::ITEM;
    EXPECT_EQ(row.GetColorName(), "[E0FFFF]Hook※Line[-]");
    row.skillColor = SkillColor::RED;
    EXPECT_TRUE(row.GetFrameColor().ApproxEquals({0.99f, 0.28f, 0.25f, 1.0f}));
    EXPECT_EQ(row.GetTessSprite().spriteName(), "SkillIcon_2001") << "2501 shows the icon of 2001";
    // The language is static, so the same row answers differently from here on without being
    // rebuilt. In Thai the skill name loses its mark, and the case-by-case form puts a line break
    // there; item names change in Japanese but not in Thai.
    LocalizationDB::language = SupportLanguage::Thai;
    EXPECT_EQ(row.GetName(), "HookLine");
    EXPECT_EQ(row.GetCaseByCaseName(), "Hook\nLine");
    EXPECT_EQ(LocalizationDB::ItemName(5), "Rope※Net") << "item names keep the mark in Thai";
    LocalizationDB::language = SupportLanguage::Japanese;
    EXPECT_EQ(LocalizationDB::ItemName(5), "RopeNet");
    EXPECT_EQ(LocalizationDB::DicItemName(5), "Rope\nNet");
}

TEST(PerkDB, GroupsIconsAndColours)
{
    engine::ScopedFakeServices services;
    PerkData perk;
    // The group is the category divided by 10000 without remainder, so 30512 gives 3. The special
    // icon puts the group between 70 and 1: group 3 gives 7031, and 120000, group 12, gives 70121.
    // The normal icon uses the skill id instead.
    perk.category = 30512;
    perk.skill_id = 30120;
    EXPECT_EQ(perk.Group(), 3);
    EXPECT_EQ(perk.GetPerkIconName_Speical(), "SkillIcon_7031");
    EXPECT_EQ(perk.GetPerkIconName_Normal(), "SkillIcon_30120");
    // The argument is a number format: "00" pads the group to two digits, and an empty format
    // leaves it as it is.
    EXPECT_EQ(perk.GetCategoryNum("00"), "03");
    EXPECT_EQ(perk.GetCategoryNum(""), "3");
    EXPECT_EQ(perk.GetPerkIconName_Main(), "PerkIcon_InGame_03") << "outside the lobby scene";
    EXPECT_EQ(perk.GetPerkTitleColor(), "ff8c80ff");
    // Group 5 has no colours of its own, so all four getters fall back to opaque white.
    perk.category = 50000;
    for (const std::string& colour : {perk.GetPerkTitleColor(), perk.GetPerkTilteOutLine8Color(),
                                      perk.GetLobbyExperimentPerkItemEffectColor(),
                                      perk.GetSelectViewPerkItemEffectColor()})
        EXPECT_EQ(colour, "ffffffff");
    perk.category = 120000;
    EXPECT_EQ(perk.GetPerkIconName_Speical(), "SkillIcon_70121");

    // The type is the number itself while it is in range: 150 passes through, 201 and -1 become
    // None.
    EXPECT_EQ(PerkDB::GetPerkType(150), static_cast<PerkDB::QeE_PERK_TYPE>(150));
    EXPECT_EQ(PerkDB::GetPerkType(201), PerkDB::QeE_PERK_TYPE::None);
    EXPECT_EQ(PerkDB::GetPerkType(-1), PerkDB::QeE_PERK_TYPE::None);
}

TEST(PerkDB, ListsAndTheirOrder)
{
    // The row of the higher category stands first and two rows share category 10000, so the list
    // can come out right only if it is sorted and keeps the table order of equal rows. The rows at
    // level 100 and 200 are missing from it.
    const PerkDB table = Build<PerkDB>(R"({"perkData": [
        {"rid": 30000, "pcg": 30000, "plv": 1, "ski": 1}, {"rid": 1, "pcg": 10000, "plv": 1, "ski": 2},
        {"rid": 2, "pcg": 10000, "plv": 1, "ski": 3}, {"rid": 3, "pcg": 30000, "plv": 100, "ski": 9},
        {"rid": 4, "pcg": 30000, "plv": 100, "ski": 5}, {"rid": 5, "pcg": 30000, "plv": 200, "ski": 4}]})");
    std::vector<int32_t> ids;
    for (const PerkData* row : table.GetPerkDatas())
        ids.push_back(row->id);
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 30000})) << "by category, equal ones in table order";
    // A local type with a single member is enough for the call, so the list depends on nothing but
    // the preset's category.
    struct Preset
    {
        int32_t category = 30000;
    };
    ids.clear();
    for (const PerkData* row : table.GetPerkNormalDatas(Preset{}, PerkDB::QeE_PERK_TYPE::Normal_1))
        ids.push_back(row->id);
    // Normal_1 selects the rows of level 100 in category 30000. They are ordered by skill number,
    // 5 before 9, which puts row 4 ahead of row 3; the row of level 200 is left out.
    EXPECT_EQ(ids, (std::vector<int32_t>{4, 3}));
    // The argument is a skill number and not a row id: 4 is the skill of row 5, and no row has
    // skill 7.
    EXPECT_TRUE(table.isPerkSkill(4));
    EXPECT_FALSE(table.isPerkSkill(7));
    EXPECT_EQ(table.GetPerkData(6), nullptr);
    EXPECT_EQ(table.GetPerkTitleMain(6), "");
}

TEST(IlvennePassDB, AnEmptyTableAnswersEveryLookup)
{
    const IlvennePassDB table;
    EXPECT_TRUE(table.GetEpisodeData(1).empty());
    EXPECT_EQ(table.GetStep(1, 500), 0);
    EXPECT_FALSE(table.IsExistEpisode(1));
    // An episode without steps has nothing left to reach, so it counts as cleared even with 0
    // points.
    EXPECT_TRUE(table.IsClearEpisode(1, 0));
    EXPECT_FALSE(table.IsSkinWithTicket(1204));
    EXPECT_EQ(table.GetDate(1), "");
    EXPECT_EQ(table.GetHighStepCount(1), 0);
}

TEST(IlvennePassDB, StepsChaptersAndTickets)
{
    engine::ScopedLogCapture logs;
    // Episode 2 needs 100, 200 and 300 points for its three steps. Its free and paid rows are
    // mixed, chapter 2 stands before chapter 1, and one ticket has a subtype that is no number.
    // The row of episode 3 has null goods.
    const IlvennePassDB table = Build<IlvennePassDB>(R"({"ilvennePass": [
        {"episode": 2, "chapter": 2, "step": 1, "point": 100, "paid": false, "goods": {"c": "1-GOLD", "a": 1}, "date": "first"},
        {"episode": 2, "chapter": 2, "step": 1, "point": 100, "paid": true, "goods": {"c": "6-1204", "a": 1}},
        {"episode": 2, "chapter": 1, "step": 2, "point": 200, "paid": true, "goods": {"c": "6-1204", "a": 2}},
        {"episode": 2, "chapter": 2, "step": 3, "point": 300, "paid": true, "goods": {"c": "6-abc", "a": 1}},
        {"episode": 3, "chapter": 1, "step": 1, "point": 100, "paid": false, "goods": null}]})");
    // The points of a step are inclusive: 199 is still step 1, 200 is step 2, and 99 has not
    // reached the first step. Clearing works the same way, at exactly 300.
    EXPECT_EQ(table.GetStep(2, 199), 1);
    EXPECT_EQ(table.GetStep(2, 200), 2);
    EXPECT_EQ(table.GetStep(2, 99), 0);
    EXPECT_FALSE(table.IsClearEpisode(2, 299));
    EXPECT_TRUE(table.IsClearEpisode(2, 300));
    // Chapters come in the order in which the rows first name them and are not sorted.
    EXPECT_EQ(table.GetChapterList(2), (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(table.GetHighStepCount(2), 2);
    // Free and paid rows of a chapter both count, so the two rows of step 1 and the one of step 3
    // make three.
    EXPECT_EQ(table.Get(2, 2).size(), 3u);
    EXPECT_EQ(table.GetDate(2), "first");
    // The three rows whose goods code begins with 6 are listed, the repeated skin included; the
    // gold row is not.
    ASSERT_EQ(table.listLive2dSkinTicket.size(), 3u);
    ASSERT_NE(table.GetSkinTicket(1204), nullptr);
    EXPECT_EQ(table.GetSkinTicket(1204)->amount, 1) << "the first ticket of the skin";
    EXPECT_TRUE(table.IsSkinWithTicket(0)) << "a ticket whose subtype is not a number counts as skin 0";
    EXPECT_EQ(table.GetIlvennePassData(3, 1)->goods, std::nullopt);
}

} // namespace
