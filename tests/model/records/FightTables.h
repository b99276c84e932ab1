/*
 * Supplies the fixture for the fight log tests: a fixed player, a small set of game texts, and
 * skill, item and monster tables with just the rows the tests refer to. SetUp clears the global
 * tables and seams, installs the player, then the texts, then the tables; TearDown takes them away
 * again, so no test sees rows of another. Player, Animal and Stat build the records the tests pass
 * to the lookups. The code constants, the table rows and the numbers inside the text keys must
 * agree, because names are found through them.
 */
#pragma once

#include "data/GameDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/MonsterDB.h"
#include "data/tables/SkillDB.h"
#include "engine/json/RecordRead.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "model/TextRows.h"
#include "model/records/FightInfo.h"
#include "model/records/MatchSeams.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fight_test
{

using namespace Varnholt::Model;

// Skills of every holder and log type the fight log tells apart.
inline constexpr int32_t kSlash = 2501;  // character combat skill
inline constexpr int32_t kCleave = 2502; // character combat skill
inline constexpr int32_t kSnare = 2601;  // item field skill
inline constexpr int32_t kFocus = 2701;  // potential passive
inline constexpr int32_t kParry = 4001;  // logs as defence
inline constexpr int32_t kBrace = 4002;  // defence shown to its owner only
inline constexpr int32_t kShell = 4003;  // logs as both, no holder
inline constexpr int32_t kFlare = 5001;  // cast
// The row's id. Its skillId is different, and its name text is stored under that other number.
inline constexpr int32_t kOrder = 5002;  // the skill 13531
inline constexpr int32_t kEmber = 5003;  // cast effect
// Its text row exists but is empty, which is a different case from a code with no row at all.
inline constexpr int32_t kMute = 6001;   // a skill without a name
// The same number appears in the text key Item/Name/11101; change both together.
inline constexpr int32_t kGlove = 11101;
// Must equal "msc" in the monster JSON of SetUp. Class 8 is left without a row, and a test relies
// on that.
inline constexpr int32_t kBear = 7;

// Answers the match queries with fixed values; the nickname is the one the tests depend on, as it
// decides which side is the player's.
class MatchContexts final : public IMatchContexts
{
public:
    explicit MatchContexts(std::string nickname) : nickname(std::move(nickname)) {}
    std::string GetMyNickname() const override { return nickname; }
    int32_t currentFieldType() const override { return 0; }
    PlayMode GetPlayMode() const override { return PlayMode::NORMAL; }
    // Reports no enemy data for whatever nickname is asked.
    const EnemyInfomation* GetEnemyInfomation(std::string_view) const override { return nullptr; }
    std::string nickname;
};

class Socket final : public IMatchLatency
{
public:
    // An engaged optional holding zero: the latency is known and is zero, which differs from an
    // unknown one.
    std::optional<float> GetLatency() const override { return 0.0f; }
};

// The player is "Mira"; the tables hold the skills above, one weapon and the bear ("곰", which
// ends in a final consonant, so particles after it take their first form).
class FightTablesTest : public ::testing::Test
{
protected:
    // The order matters: old global state goes first, so that what is installed afterwards is not
    // wiped again.
    void SetUp() override
    {
        GameDB::Clear();
        MatchSeams::Reset();
        MatchSeams::InstallContexts(std::make_shared<MatchContexts>("Mira"));
        // The list type is spelled out because emplace cannot deduce it from nested braces. Left
        // is the key the code asks for, right the text it gets; short English texts make the
        // expected lines easy to read.
        texts.emplace(std::initializer_list<std::pair<std::string, std::string>>{
            {"Skill_Name/2501", "Slash"},
            {"Skill_Name/2502", "Cleave"},
            {"Skill_Name/2601", "Snare"},
            {"Skill_Name/2701", "Focus"},
            {"Skill_Name/4001", "Parry"},
            {"Skill_Name/4002", "Brace"},
            {"Skill_Name/4003", "Shell"},
            {"Skill_Name/5001", "Flare"},
            {"Skill_Name/13531", "Order"},
            {"Skill_Name/5003", "Ember"},
            {"Skill_Name/6001", ""},
            {"Item/Name/11101", "Spiked glove"},
            {"Concept/Monster_Name/BEAR", "곰"},
            {"actionlog/myattack/added_weapon_weak", "weak weapon"},
            {"actionlog/myattack/added_weapon_runout", "weapon spent"},
            {"무기 파괴 위험", "weapon at risk"},
            {"무기 완전 파괴", "weapon destroyed"},
            {"Concept/Status_Name/300030", "head wound"},
            {"Concept/Status_Name/300050", "arm wound"},
            {"Concept/Status_Name/300040", "chest wound"},
            {"Concept/Status_Name/300060", "leg wound"},
            {"공격력", "ATK"},
            {"방어력", "DEF"},
            {"회복", "Heal"},
            {"빗나감", "Miss"},
            {"회피", "Dodge"},
            {"가드", "Guard"},
            {"부상 당했다", "Wounded"},
            {"무기파괴 위험!", "Weapon at risk!"},
            {"무기가 파괴되었다.", "Weapon destroyed."},
            {"주먹", "Fists"},
            // The log's sentences, as the Korean column of the game text holds them.
            Same("{0}에게 [FF4500]발동![-]"),
            Same("{0}(을)를 [EE82EE]{1}[-] [FCF967]공격![-]"),
            Same("{0}(을)를 [FCF967]공격![-]"),
            Same("{0}의 [FF4500]공격![-]"),
            Same("{0}의 [EE82EE]{1}[-] [FF4500]공격![-]"),
            Same("{0}의 [FF4500]발동![-]"),
            Same("{0}의 {1} [FF4500]발동![-]"),
            Same("[FF4500]치명적 피해[-] [{1}]{0}[-]"),
            Same("피해 [{1}]{0}[-]"),
            Same(", [FFFFFF]스태미너[-] [{1}]{0}[-]")});

        auto skills = std::make_shared<SkillDB>();
        // Adds one skill row. A skillId of 0 means "same as id": Slash gets 2501 for both, while
        // Order gets id 5002 and the cast skill's id.
        auto add =
            [&](int32_t id, SkillType type, SkillHolder holder, SkillLogNotiType log, int32_t skillId = 0)
        {
            SkillData row;
            row.id = id;
            row.skillId = skillId != 0 ? skillId : id;
            row.skillType = type;
            row.holder = holder;
            row.skillLogNotiType = log;
            skills->skillData.push_back(row);
        };
        // The rows differ in type, holder and log type so that each choice the log makes has a row
        // for it and one against it.
        add(kSlash, SkillType::COMBAT, SkillHolder::CHARACTER, SkillLogNotiType::None);
        add(kCleave, SkillType::COMBAT, SkillHolder::CHARACTER, SkillLogNotiType::None);
        add(kSnare, SkillType::FIELD, SkillHolder::ITEM, SkillLogNotiType::None);
        add(kFocus, SkillType::PASSIVE, SkillHolder::POTENTIAL, SkillLogNotiType::None);
        add(kParry, SkillType::PASSIVE, SkillHolder::CHARACTER, SkillLogNotiType::Defence);
        add(kBrace, SkillType::PASSIVE, SkillHolder::ITEM, SkillLogNotiType::DefenceOnlyMe);
        add(kShell, SkillType::PASSIVE, SkillHolder::NONE, SkillLogNotiType::Both);
        // FIELD with log type Cast: this row can be chosen both as a combat skill and as a cast.
        add(kFlare, SkillType::FIELD, SkillHolder::CHARACTER, SkillLogNotiType::Cast);
        // The log type is None on purpose, which leaves the skillId as the one thing that marks
        // this row as a cast.
        add(kOrder, SkillType::EFFECT, SkillHolder::CHARACTER, SkillLogNotiType::None,
            FightInfo::kCastSkillId);
        add(kEmber, SkillType::EFFECT, SkillHolder::CHARACTER, SkillLogNotiType::Cast_Effect);
        add(kMute, SkillType::PASSIVE, SkillHolder::CHARACTER, SkillLogNotiType::None);
        // Published once all rows are in, so the global table is not seen half filled.
        GameDB::skill = skills;

        ItemDB::Model items;
        ItemData glove;
        glove.code = kGlove;
        glove.mapType = MapType::ALL;
        glove.itemTypeCode = static_cast<int32_t>(ItemType::WEAPON);
        glove.weaponType = QeE_WEAPON_TYPE::PUNCH;
        glove.itemGrade = ItemGrade::RARE;
        items.items.push_back(glove);
        // The model is moved into a const table; rows have to be added before this point.
        GameDB::item = std::make_shared<const ItemDB>(std::move(items));

        // Read through the JSON reader, so the row is made from the table's own keys instead of by
        // setting fields.
        auto monsters = engine::json::ReadText<MonsterDB::Model>(R"({"monsters": [{"mtp": 1, "msc": 7}]})");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // the monster table. TearDown still runs.
        ASSERT_TRUE(monsters.HasValue());
        GameDB::monster = std::make_shared<const MonsterDB>(std::move(monsters.Value()));
    }
    void TearDown() override
    {
        // Dropped by hand so the texts go before the seams and tables are cleared; left to the
        // destructor they would go after.
        texts.reset();
        MatchSeams::Reset();
        GameDB::Clear();
    }

    // For sentences whose key is already the wanted text: the lookup returns the key unchanged,
    // with placeholders and colour tags.
    static std::pair<std::string, std::string> Same(std::string key) { return {key, key}; }
    // The lists are assigned even when empty, so they are present. A test that needs an absent
    // list resets it afterwards.
    static FightUnitInfo Player(std::string nickname, std::vector<int32_t> skills = {},
                                std::vector<FightAddtionalEffect> effects = {},
                                std::vector<ChangedStat> stats = {})
    {
        FightUnitInfo side(std::move(nickname), 0, 0, QeE_WEAPON_TYPE::NONE, HealthStatus::NORMAL);
        side.hitSkillList = std::move(skills);
        side.fightAddtionalEffectList = std::move(effects);
        side.changedStatList = std::move(stats);
        return side;
    }
    // The empty nickname together with a monster class is what marks a side as an animal.
    static FightUnitInfo Animal(int32_t monsterClass)
    {
        return FightUnitInfo(std::string(), monsterClass, 0, QeE_WEAPON_TYPE::NONE, HealthStatus::NORMAL);
    }
    // ChangedStat stores the type as a plain integer, hence the conversion; it also lets a test
    // write an unknown type such as 99 directly.
    static ChangedStat Stat(StatType type, float value)
    {
        return ChangedStat{engine::Enum<StatType>::ToUnderlying(type), value};
    }

    engine::ScopedFakeServices services;
    engine::ScopedLogCapture logs;
    // Optional because the rows must be installed in SetUp, after the old state is cleared, and
    // removed in TearDown, not with the fixture's own lifetime.
    std::optional<ScopedTextRows> texts;
};

} // namespace fight_test
