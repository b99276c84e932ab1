/*
 * Tests the messages about deaths, self-firing skills and match announcements, first as JSON and
 * then as finished sentences. The sentences depend on global state: the fixture fills the GameDB
 * tables and installs the match contexts, and a test adds its text rows. The lookups then build a
 * text key from the record, fill the row's placeholders and fit Korean particles to the words.
 * Missing rows and broken texts lead to fallbacks, blanks or log lines, which are checked too.
 */
#include "data/GameDB.h"
#include "data/lookups/DeadReasonResultLookups.h"
#include "data/lookups/MatchAnnouncementsLookups.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/MonsterDB.h"
#include "data/tables/SkillDB.h"
#include "engine/json/RecordWrite.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "model/RoundTrip.h"
#include "model/TextRows.h"
#include "model/records/DeadReasonResult.h"
#include "model/records/MatchAnnouncements.h"
#include "model/records/MatchSeams.h"

#include <gtest/gtest.h>

using namespace Varnholt::Model;

namespace
{

using Type = DeadReasonResult::Type;
using Msg = DeadReasonResult::MsgType;

constexpr int32_t kGlove = 11101;
constexpr int32_t kAxe = 12101;
constexpr int32_t kSlash = 2501;
// A skill row whose shown id differs from its row id.
constexpr int32_t kEchoRow = 7001;
// Skill names and self-firing texts are keyed by this shown id: a record carries 7001 and its name
// comes from Skill_Name/7100.
constexpr int32_t kEchoShown = 7100;

// Plays the part of the running match: the player is Mira, no enemy can be found, and the play
// mode can be changed in the middle of a test.
class Contexts final : public IMatchContexts
{
public:
    std::string GetMyNickname() const override { return "Mira"; }
    int32_t currentFieldType() const override { return 0; }
    PlayMode GetPlayMode() const override { return mode; }
    const EnemyInfomation* GetEnemyInfomation(std::string_view) const override { return nullptr; }
    PlayMode mode = PlayMode::NORMAL;
};

// The player is "Mira". The tables hold a rare glove, an axe with a Korean name, the skills above,
// the gorilla on the first map and the bear on the second only, and one area.
class DeathRecordsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tables and seams are global, so leftovers from an earlier test are removed before
        // filling, and TearDown removes this test's own.
        GameDB::Clear();
        MatchSeams::Reset();
        MatchSeams::InstallContexts(contexts);

        auto skills = std::make_shared<SkillDB>();
        for (auto [id, shown] : {std::pair{kSlash, kSlash}, std::pair{kEchoRow, kEchoShown}})
        {
            SkillData row;
            row.id = id;
            row.skillId = shown;
            skills->skillData.push_back(row);
        }
        GameDB::skill = skills;

        // msc is the animal's class and mtp its map: 6 is the gorilla on map 1, 7 the bear on map
        // 2. An ASSERT that fails in SetUp keeps the test body from running against half-filled
        // tables.
        auto monsters = engine::json::ReadText<MonsterDB::Model>(
            R"({"monsters": [{"mtp": 1, "msc": 6}, {"mtp": 2, "msc": 7}]})");
        ASSERT_TRUE(monsters.HasValue());
        GameDB::monster = std::make_shared<const MonsterDB>(std::move(monsters.Value()));

        auto areas = engine::json::ReadText<FieldTypeDB::Model>(R"({"fields": [{"cod": 1, "mtp": 1}]})");
        ASSERT_TRUE(areas.HasValue());
        GameDB::fieldType = std::make_shared<const FieldTypeDB>(std::move(areas.Value()));
    }
    void TearDown() override
    {
        MatchSeams::Reset();
        GameDB::Clear();
    }

    // Item rows take their names from the text table when built, so tests build them after their
    // texts.
    static void LoadItems()
    {
        ItemDB::Model items;
        ItemData glove;
        glove.code = kGlove;
        // The grade decides the colour around the name in the texts, 2ac0ff for RARE and C4C4C4
        // for COMMON.
        glove.itemGrade = ItemGrade::RARE;
        items.items.push_back(glove);
        ItemData axe;
        axe.code = kAxe;
        axe.itemGrade = ItemGrade::COMMON;
        items.items.push_back(axe);
        GameDB::item = std::make_shared<const ItemDB>(std::move(items));
    }

    // Members are built in this order and destroyed in reverse after TearDown, so the fake
    // services exist before the log capture starts and outlast it.
    engine::ScopedFakeServices services;
    engine::ScopedLogCapture logs;
    // The same object is handed to MatchSeams, so setting mode on it reaches the lookups without a
    // new install.
    std::shared_ptr<Contexts> contexts = std::make_shared<Contexts>();
};

TEST_F(DeathRecordsTest, DeathAndAnnouncementMessagesKeepEveryKey)
{
    // One reason is checked alone and then nested, so it has to keep its keys inside its parents
    // as well. The null drr further down covers a death without a reason.
    const std::string reason = R"({"drt":10,"kwi":11101,"knn":"Ida","klm":0,"dsi":2501})";
    ExpectRoundTrip<DeadReasonResult>(reason);
    ExpectRoundTrip<DeathInformation>(R"({"drr":)" + reason +
                                      R"(,"nnm":"Ola","knn":"Ida","klm":6,"cst":1203})");
    ExpectRoundTrip<DeathInfoClass>(
        R"({"leftUserCount":7,"deadReasonResult":)" + reason +
        R"(,"deathInformations":[{"drr":null,"nnm":"Ola","knn":"","klm":6,"cst":1203}]})");
    ExpectRoundTrip<SpecialtyEffects>(
        R"({"skillId":7001,"enemyNickname":"Ola","damage":12.5,"fieldType":1,"percent":30,"itemCode":11101,)"
        R"("stackCount":2,"monsterClass":6,"enableEffect":true,"activateCount":3,"duration":4.5,"skipLog":false,)"
        R"("extension":true,"extensionParam":3})");
    ExpectRoundTrip<GameInfoResult>(
        R"({"gameInfoType":21,"itemIDList":[11101],"monsterList":[6,7],"veteranGrade":10,"level":12})");

    // A death type the client does not know still reads and writes back as its number.
    auto unknown = engine::json::ReadText<DeadReasonResult>(R"({"drt":42})");
    ASSERT_TRUE(unknown.HasValue());
    // Keys missing from the input come back with their defaults, so the output is complete even
    // though just drt was read.
    EXPECT_EQ(engine::json::WriteText(unknown.Value()), R"({"drt":42,"kwi":0,"knn":"","klm":0,"dsi":0})");
    EXPECT_TRUE(engine::json::ReadText<DeadReasonResult>(R"({"drt":"Trap"})").IsError());

    const DeadReasonResult defaults;
    EXPECT_EQ(defaults.type, Type::Unknown);
    const DeadReasonResult byShutdown(Type::SystemShutdown, "Ola");
    EXPECT_EQ(byShutdown.killerNickName, "Ola");
    EXPECT_EQ(byShutdown.item, 0);
}

TEST_F(DeathRecordsTest, DeathMessagesByTypeWithTheirSpecificKeys)
{
    // A key is made of dead_reason, a group for the reader, the type's name in lower case and, for
    // animals and skills, an id suffix that is tried first. In the texts {0} is the dead, {1} the
    // killer, {2} the weapon and {3} the skill.
    ScopedTextRows texts{{"dead_reason/enemy_dead/burnout", "{0} burned out"},
                         {"dead_reason/player_dead/monster", "{0} was mauled by {1}"},
                         {"dead_reason/player_dead/monster_6", "{0} was crushed by {1}"},
                         {"dead_reason/enemy_dead/skilldamage", "{0} fell to {1}'s {3}"},
                         {"dead_reason/enemy_dead/skilldamage_2501", "{0} was cut by {1}'s {3} ({2})"},
                         {"dead_reason/enemy_dead/skilldamage_7001", ""},
                         {"dead_reason/gameover/damage", "{1}(이)가 {2}(으)로 {0}(을)를 쓰러뜨렸다"},
                         {"dead_reason/gameover/team_lose", "{0}: {1} / {2} / [{3}]"},
                         {"Concept/Monster_Name/GORILLA", "Gorilla"},
                         {"Concept/Monster_Name/BEAR", "Bear"},
                         {"Skill_Name/2501", "Slash"},
                         {"Skill_Name/7100", "Echo"},
                         {"누군가", "Someone"},
                         {"주먹", "Fists"},
                         {"알 수 없는 스킬", "Unknown skill"},
                         {"Item/Name/11101", "Spiked glove"},
                         {"Item/Name/12101", "도끼"}};
    LoadItems();

    auto reason =
        [](Type type, std::string killer = {}, int32_t item = 0, int32_t monster = 0, int32_t skill = 0)
    {
        DeadReasonResult result(type, std::move(killer));
        result.item = item;
        result.killerMonsterClass = monster;
        result.skillId = skill;
        return result;
    };
    struct Case
    {
        DeadReasonResult reason;
        Msg msg;
        const char* dead;
        const char* expected;
        const char* why;
    };
    // SkillDamage with Ida, the glove and 2501 finds skilldamage_2501, "{0} was cut by {1}'s {3}
    // ({2})", and gives "Ola was cut by Ida's Slash (Spiked glove)". In the Korean case 민준 ends in
    // a consonant and takes 이, while 도끼 and Ola end in vowels and take 로 and 를. A skill without a
    // row, an absent killer and item 0 have texts of their own; a weapon without a row stays
    // empty.
    const Case cases[] = {
        {reason(Type::BurnOut), Msg::EnemyDied, "Ola", "Ola burned out", "the type's name in lower case"},
        {reason(Type::Monster, "", 0, 6), Msg::PlayerDied, "Ola", "Mira was crushed by Gorilla",
         "the animal's own key wins; the player's own nickname, not the argument"},
        {reason(Type::Monster, "Ida", 0, 7), Msg::PlayerDied, "", "Mira was mauled by Bear",
         "no key of its own: the general one; the animal before the nickname"},
        {reason(Type::SkillDamage, "Ida", kGlove, 0, kSlash), Msg::EnemyDied, "Ola",
         "Ola was cut by Ida's Slash (Spiked glove)", "the skill's own key"},
        {reason(Type::SkillDamage, "Ida", 0, 0, kEchoRow), Msg::EnemyDied, "Ola", "Ola fell to Ida's Echo",
         "an empty own text falls back to the general one"},
        {reason(Type::SkillDamage, "", 0, 0, 9999), Msg::EnemyDied, "Ola",
         "Ola fell to Someone's Unknown skill", "no killer and a skill without a row"},
        {reason(Type::Damage, "민준", kAxe), Msg::GameOverMessage, "Ola", "민준이 도끼로 Ola를 쓰러뜨렸다",
         "the particles fit the filled-in words"},
        {reason(Type::Team_Lose, "Ida", 55555), Msg::GameOverMessage, "Ola", "Ola: Ida /  / []",
         "a weapon without a row is empty and skill 0 names nothing"},
        {reason(Type::Team_Lose), Msg::GameOverMessage, "Ola", "Ola: Someone / Fists / []",
         "fists for item 0"},
        {reason(Type::Wound), Msg::EnemyDied, "Ola", "", "a type without a text"},
        {reason(Type::BurnOut), static_cast<Msg>(5), "Ola", "", "an unknown reader has no group"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeadReasonResultLookups::GetDeadReasonString(c.reason, c.msg, c.dead), c.expected) << c.why;
}

TEST_F(DeathRecordsTest, AMalformedTextIsShownUnformatted)
{
    // Each text names a placeholder beyond its arguments: death messages go up to {3}, skill texts
    // up to {6}, and the level text has just {0}.
    ScopedTextRows texts{{"dead_reason/enemy_dead/trap", "{0} stepped on {4}"},
                         {"외부스킬발동_7100", "{0} took {7}"},
                         {"announce_arrive_level", "Level {1}(이)야"}};

    // A failed format must neither throw nor blank the message: the raw text is shown and the log
    // names the function it happened in.
    EXPECT_EQ(DeadReasonResultLookups::GetDeadReasonString(DeadReasonResult(Type::Trap), Msg::EnemyDied, "Ola"), "{0} stepped on {4}");
    EXPECT_TRUE(logs->Contains("[DeadReasonResult.GetDeadReasonString]"));

    SpecialtyEffects effect;
    effect.skillId = kEchoRow;
    effect.enemyNickname = "Ola";
    EXPECT_EQ(SpecialtyEffectsLookups::GetActionLog(effect), "{0} took {7}");
    EXPECT_TRUE(logs->Contains("[SpecialtyEffects.GetActionLog] the text"));

    GameInfoResult level;
    level.gameInfoType = GameInfoType::ARRIVE_LEVEL;
    level.level = 7;
    // Particles are still fitted after the failed format, which is why (이)야 turns into 야 behind
    // the closing brace.
    EXPECT_EQ(GameInfoResultLookups::GetLabel(level), "Level {1}야");
    EXPECT_TRUE(logs->Contains("StringFormat announce_arrive_level"));
}

TEST_F(DeathRecordsTest, ObserverKeysAndDyingAlone)
{
    struct Case
    {
        Type type;
        const char* observerKey;
        bool alone;
    };
    // Unknown counts as dying alone yet has no observer line. The other types that count as alone
    // have a key, and those that do not count have none, including the cast -1.
    const Case cases[] = {
        {Type::Unknown, "", true},
        {Type::BurnOut, "observer_log_002", true},
        {Type::Trap, "observer_log_015", true},
        {Type::Damage, "", false},
        {Type::RestrictedField, "observer_log_004", true},
        {Type::Wound, "observer_log_016", true},
        {Type::HackingFailed, "observer_log_017", true},
        {Type::NoAction, "observer_log_018", true},
        {Type::GiveUp, "observer_log_003", true},
        {Type::SystemShutdown, "", false},
        {Type::SkillDamage, "", false},
        {Type::Monster, "", false},
        {Type::Team_Lose, "", false},
        {Type::Hacking, "", false},
        {Type::Observer, "", false},
        {static_cast<Type>(-1), "", false},
    };
    for (const Case& c : cases)
    {
        const int32_t value = engine::Enum<Type>::ToUnderlying(c.type);
        EXPECT_EQ(DeadReasonResult::GetDeadReasonObserver(c.type), c.observerKey) << value;
        EXPECT_EQ(DeadReasonResult(c.type).IsDeadAlone(), c.alone) << value;
    }
}

TEST_F(DeathRecordsTest, SelfFiringSkillTexts)
{
    // Placeholders run {0} enemy, {1} damage, {2} area, {3} percent, {4} item in its grade colour,
    // {5} stacks, {6} animal. The extension text has another key, built from the shown id and
    // extensionParam.
    ScopedTextRows texts{{"외부스킬발동_7100", "{0} took {1} in {2}: {3}% {4} x{5} {6}"},
                         {"ExtensionActionLog_7100_3", "{6}(이)가 {0}에게 {5}번 더"},
                         {"Concept/Map_Name/HARBOR", "Harbor"},
                         {"Concept/Monster_Name/GORILLA", "고릴라"},
                         {"Concept/Monster_Name/BEAR", "곰"},
                         {"Item/Name/11101", "Spiked glove"}};
    LoadItems();

    SpecialtyEffects effect;
    effect.skillId = kEchoRow;
    effect.enemyNickname = "Ola";
    effect.damage = 12.9f;
    effect.fieldType = 1;
    effect.percent = 30;
    effect.itemCode = kGlove;
    effect.stackCount = 2;
    effect.monsterClass = 6;
    EXPECT_EQ(SpecialtyEffectsLookups::GetActionLog(effect), "Ola took 12 in Harbor: 30% [2ac0ff]Spiked glove[-] x2 고릴라")
        << "the row's shown id picks the key; damage rounded down";

    // The same record is changed step by step from here on, so each check inherits what the
    // previous ones left in it.
    effect.itemCode = 0;
    effect.fieldType = 5;
    effect.monsterClass = 0;
    effect.damage = 0.4f;
    EXPECT_EQ(SpecialtyEffectsLookups::GetActionLog(effect), "Ola took 0 in : 30%  x2 ") << "no item, no area row, no animal";
    // Item 0 left {4} fully blank, but a code without a row still gets the colour tags, white
    // around an empty name.
    effect.itemCode = 55555;
    EXPECT_EQ(SpecialtyEffectsLookups::GetActionLog(effect), "Ola took 0 in : 30% [FFFFFF][-] x2 ") << "an item without a row";

    effect.extension = true;
    effect.extensionParam = 3;
    effect.monsterClass = 7;
    // 곰 ends in a consonant, so {6}(이)가 gives 곰이; 2 is the stack count set at the start.
    EXPECT_EQ(SpecialtyEffectsLookups::GetActionLog(effect), "곰이 Ola에게 2번 더") << "the extension key, particles fitted";

    // No row exists for parameter 4, and the plain text is not used in its place: the result is
    // empty and the log names the full key.
    effect.extensionParam = 4;
    EXPECT_EQ(SpecialtyEffectsLookups::GetActionLog(effect), "");
    EXPECT_TRUE(logs->Contains("[StatusEffectStatus.GetExtensionActionLog] extensionKey is Null. Failed "
                               "Localization || Missing Key = ExtensionActionLog_7100_4"));

    // With extension off the parameter no longer counts, and the key is the plain one again.
    effect.extension = false;
    effect.skillId = 7200;
    EXPECT_EQ(SpecialtyEffectsLookups::GetActionLog(effect), "") << "a skill without a row keeps its own id: 외부스킬발동_7200";
    EXPECT_TRUE(logs->Contains("[StatusEffectStatus.GetActionLog] Key is Null. Failed Localization || "
                               "Missing Key = 외부스킬발동_7200"));
    EXPECT_FALSE(logs->Contains("[LocalizationDB] 외부스킬발동_7200"))
        << "looked up without the missing-key fallback";

    // Back to a skill that has a text, so the empty result can come from skipLog alone. The log
    // line shows the record's 7001, not the shown 7100.
    effect.skillId = kEchoRow;
    effect.skipLog = true;
    EXPECT_EQ(SpecialtyEffectsLookups::GetActionLog(effect), "");
    EXPECT_TRUE(logs->Contains("[SpecialtyEffects.GetActionLog] skipLog is true || skillId = 7001"));
}

TEST_F(DeathRecordsTest, AnnouncementTexts)
{
    ScopedTextRows texts{
        {"announce_item_drop", "Dropped: {0}"},     {"announce_monster_appear", "{0}(이)가 나타났다"},
        {"announce_monster_dead", "Gone: {0}"},     {"announce_monster_regen", "Back: {0}"},
        {"announce_mastery_arrive", "Mastery {0}"}, {"announce_arrive_level", "Level {0}"},
        {"Concept/Monster_Name/GORILLA", "고릴라"}, {"Concept/Monster_Name/BEAR", "곰"},
        {"Item/Name/11101", "Spiked glove"},        {"Item/Name/12101", "도끼"}};
    LoadItems();

    GameInfoResult drop;
    drop.gameInfoType = GameInfoType::RANDOM_ITEM_DROP;
    drop.itemIDList = std::vector<int32_t>{kGlove, 55555, kAxe};
    EXPECT_EQ(GameInfoResultLookups::GetLabel(drop), "Dropped: [2ac0ff]Spiked glove[-], [FFFFFF][-], [C4C4C4]도끼[-]")
        << "a code without a row keeps its place as an empty white name";
    drop.itemIDList.reset();
    // A missing list gives an empty argument, and the sentence around it remains.
    EXPECT_EQ(GameInfoResultLookups::GetLabel(drop), "Dropped: ");

    GameInfoResult animals;
    animals.gameInfoType = GameInfoType::MONSTER_APPEAR;
    // Class 8 has no row and is left out without a separator, unlike an item code without a row.
    // Animals are also filtered by map: NORMAL keeps 6, TEAM keeps 7.
    animals.monsterList = std::vector<int32_t>{6, 7, 8};
    EXPECT_EQ(GameInfoResultLookups::GetLabel(animals), "고릴라가 나타났다") << "the bear lives on the second map only";
    contexts->mode = PlayMode::TEAM;
    EXPECT_EQ(GameInfoResultLookups::GetLabel(animals), "곰이 나타났다") << "team matches play the second map";
    animals.gameInfoType = GameInfoType::MONSTER_DEAD;
    // Duplicates are kept, so the bear is named twice.
    animals.monsterList = std::vector<int32_t>{7, 7};
    EXPECT_EQ(GameInfoResultLookups::GetLabel(animals), "Gone: 곰, 곰");
    animals.gameInfoType = GameInfoType::MONSTER_REGEN;
    // The mode is still TEAM, so the gorilla is filtered out and the list ends up empty.
    animals.monsterList = std::vector<int32_t>{6};
    EXPECT_EQ(GameInfoResultLookups::GetLabel(animals), "Back: ");

    GameInfoResult mastery;
    mastery.gameInfoType = GameInfoType::MASTERY_ARRIVE;
    mastery.veteranGrade = VeteranGrade::A;
    EXPECT_EQ(GameInfoResultLookups::GetLabel(mastery), "Mastery [829fb6]A[-]");

    GameInfoResult level;
    level.gameInfoType = GameInfoType::ARRIVE_LEVEL;
    level.level = 12;
    EXPECT_EQ(GameInfoResultLookups::GetLabel(level), "Level 12");

    // Earlier labels may have left lines in the log, so it is emptied first; the last check then
    // covers these two labels alone.
    logs->Clear();
    EXPECT_EQ(GameInfoResultLookups::GetLabel(GameInfoResult{}), "");
    GameInfoResult strange;
    strange.gameInfoType = static_cast<GameInfoType>(12);
    EXPECT_EQ(GameInfoResultLookups::GetLabel(strange), "");
    EXPECT_FALSE(logs->Contains("[LocalizationDB]")) << "no lookup for types without a key";
}

} // namespace
