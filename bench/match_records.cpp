// Decoding match messages into records, against parsing the same text into a JSON DOM alone.
//
// Two messages of a running match: a large action reply (an ActionResult carrying the player's
// full FieldCharacter with bag, equipment, skills and familiarities, the bag and equipment again,
// six blows of a fight, found and remembered items and the enemy met), and the list of all 20
// players of a match (InformationAllNoti), filed by nickname into the match's AllEnemyInfomation
// as the game context does. The client's work is the engine's parse plus reading every member
// into its record (and, for the list, filing it); the baselines parse the same text into a DOM
// and stop there: the engine's own DOM (what the client parses into first, so the ratio is the
// cost of the records on top of the parse) and nlohmann-json's (a common library's DOM alone).
//
// Each iteration runs the client and its baseline once on the same text, alternating which goes
// first; the time shown is the client's, the counters give both per message and their ratio.

#include "AlternateTimer.h"
#include "engine/json/Record.h"
#include "engine/log/Log.h"
#include "model/records/ActionResult.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/FieldCharacter.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{

using namespace Varnholt::Model;
using Json = nlohmann::json;

// The benchmark names below contain this number as text, so they have to be changed with it.
constexpr int kPlayers = 20;

// Builds an item from its number alone, so equal numbers give equal items and every run measures
// the same text. Item 100, for example, gets code 7000000000791900, item 11000 + 3700 % 900 =
// 11100, no loaded rounds, quantity 1 and offence 13.5.
FieldItem Item(int i)
{
    FieldItem item;
    // The LL suffixes keep the sum in 64 bits, which the value needs. Each step of i adds 7919, so
    // different items have different codes.
    item.fieldItemCode = std::to_string(7000000000000000LL + i * 7919LL);
    item.item = 11000 + (i * 37) % 900;
    item.loadingQuantity = i % 3 == 0 ? 6 : 0;
    item.attachedItem = std::vector<int32_t>{52001 + i % 5, 52101};
    item.quantity = 1 + i % 4;
    item.offence = 12.5f + static_cast<float>(i % 9);
    item.offenceAdd = 1.25f * static_cast<float>(i % 3);
    item.defence = static_cast<float>(i % 5);
    item.defenceAdd = 0.5f;
    item.weaponAlmostBroken = i % 11 == 0;
    item.useSilencer = i % 13 == 0;
    return item;
}

// Takes consecutive item numbers: Items(300, 10) is items 300 to 309. The callers start at
// separate hundreds, so the separate lists of one reply do not share items by accident.
std::vector<FieldItem> Items(int first, int count)
{
    std::vector<FieldItem> items;
    for (int i = 0; i < count; ++i)
        items.push_back(Item(first + i));
    return items;
}

// The slot is added to the seed, so Equipped(200) holds items 201 to 205 and 208. Seeds must lie
// more than 7 apart if two sets are to have no item in common.
Equipments Equipped(int seed)
{
    Equipments equipments;
    for (int slot : {8, 1, 2, 3, 4, 5})
        equipments.equips.Set(slot, Item(seed + slot));
    // Taken from the filled collection, so the count cannot drift from the slots listed above.
    equipments.itemCount = static_cast<int32_t>(equipments.equips.Size());
    return equipments;
}

// Eighteen items in a capacity of 20: nearly full, but within its limit.
Inventory Bag(int seed)
{
    Inventory bag;
    bag.capacity = 20;
    bag.FieldItems = Items(seed, 18);
    return bag;
}

// Fills the player's record with fixed values. ActionReply repeats some of them, namely the
// nickname, the skin number 1203, the bag, the equipment and the remembered items, so a change
// here needs the same change there to keep the reply consistent.
FieldCharacter Me()
{
    FieldCharacter me;
    me.characterNum = 880011223344;
    // One more than 2 to the power of 53, so it is exact only as a 64-bit integer; passed through
    // a double it would come out as 9007199254740992.
    me.userNum = 9007199254740993;
    me.characterClass = 12;
    me.activeCharacterSkinType = 1203;
    // Text outside ASCII takes several bytes per character in UTF-8, so the parsers also meet
    // multi-byte strings here.
    me.userNickname = "북쪽의 사냥꾼";
    me.userLastword = "다음엔 지지 않아";
    me.userWatchword = "끝까지 간다";
    me.potentialSkillId = 14001;
    me.teamNumber = 2;
    CharacterAbility ability;
    ability.maxHealth = 180.0f;
    ability.health = 126.5f;
    ability.stamina = 88.25f;
    ability.inherentMaxHealth = 170.0f;
    ability.maxStamina = 140.0f;
    ability.inherentMaxStamina = 140.0f;
    ability.offence = 31.5f;
    ability.defence = 17.0f;
    ability.level = 9;
    ability.exp = 2310.5f;
    me.characterAbility = ability;
    me.inventory = Bag(100);
    me.equipments = Equipped(200);
    me.woundTypes = std::vector<WoundType>{static_cast<WoundType>(1), static_cast<WoundType>(3)};
    me.CharacterOffence = 31.5f;
    me.CharacterDefence = 17.0f;
    me.characterKillCount = 3;
    me.monsterKillCount = 11;
    me.lastFightUserNickName = "player 7";
    me.currentFieldType = 14;
    me.memoryFieldItem = Items(300, 10);
    // Skills 2501 to 2508, every other one activated, with stacks going 0, 1, 2 and starting over,
    // so the entries are not all alike.
    for (int i = 0; i < 8; ++i)
    {
        SkillStatus skill;
        skill.skillId = 2501 + i;
        skill.isActivated = i % 2 == 0;
        skill.stackCount = i % 3;
        skill.maxStack = 3;
        skill.lastTarget = "player " + std::to_string(i);
        me.skillStatusList.push_back(skill);
    }
    std::vector<SkillStatus> debuffs;
    for (int i = 0; i < 4; ++i)
    {
        SkillStatus debuff;
        debuff.skillId = 10008 + i;
        debuff.stackCount = 1;
        debuff.maxStack = 2;
        debuffs.push_back(debuff);
    }
    me.debuffStatusList = debuffs;
    std::vector<FamiliarityStatus> grades;
    // Runs from 1 to 9 inclusive, which gives nine grades with base values from 100 to 900.
    for (int weapon = 1; weapon <= 9; ++weapon)
    {
        FamiliarityStatus grade;
        grade.weaponType = static_cast<QeE_WEAPON_TYPE>(weapon);
        grade.baseFamiliarity = 100.0f * static_cast<float>(weapon);
        grade.addFamiliarity = 12.5f;
        grades.push_back(grade);
    }
    me.weaponVeteranGrades = grades;
    me.announceSubtype = "1801";
    me.voiceName = "Voice_12";
    me.reconCount = 2;
    me.assistKillCount = 4;
    me.perkIdList = std::vector<int32_t>{30000, 30101, 30102};
    return me;
}

// Builds an enemy from its index, with most values cycling at different lengths so that neighbours
// differ. Enemy 3 has the nickname "player 3", user number 9007199254740003 and skin 100 * 4 + 1 =
// 401; ActionReply writes those same three values out by hand.
EnemyInfomation Enemy(int i)
{
    EnemyInfomation enemy;
    // Each enemy was met 61 seconds after the one before.
    enemy.lastEncounteredAt = engine::json::FromEpochMilliseconds(1700000000000 + i * 61000LL);
    enemy.lastEncounteredFieldType = 1 + i % 24;
    enemy.activeCharacterSkinType = 100 * (1 + i % 47) + 1;
    // The index makes the nickname unique. DecodeEnemyList files by nickname, so repeated names
    // would not give an entry for each player.
    enemy.userNickname = "player " + std::to_string(i);
    enemy.userNumber = 9007199254740000 + i;
    enemy.woundedTypes = std::vector<WoundType>{static_cast<WoundType>(1 + i % 4)};
    enemy.userLastword = "last words of player " + std::to_string(i);
    enemy.userWatchword = "watchword " + std::to_string(i);
    // Seeds are 10 apart and the highest slot is 8, so no two enemies carry the same item: enemy 0
    // has items 401 to 408, enemy 1 starts at 411.
    enemy.equipments = Equipped(400 + i * 10);
    enemy.characterKillCount = i % 4;
    enemy.Dead = i % 5 == 0;
    enemy.level = 1 + i % 12;
    enemy.potentialCode = 14001 + i % 6;
    enemy.health = 80.5f + static_cast<float>(i);
    enemy.signedHealth = 80.0f + static_cast<float>(i);
    enemy.maxHealth = 180.0f;
    enemy.weaponType = 1 + i % 9;
    enemy.isAi = i % 3 == 0;
    enemy.deadCount = i % 2;
    enemy.teamNumber = 1 + i % 4;
    enemy.currentFildType = 1 + (i * 7) % 24;
    enemy.exp = 120.5f * static_cast<float>(i);
    enemy.assistKillCount = i % 3;
    enemy.teamBuffList = std::vector<int32_t>{7001, 7002};
    enemy.perkIdList = std::vector<int32_t>{30000, 30101, 30102};
    enemy.researcherTitleCode = 3 + i % 5;
    return enemy;
}

// Goes through the engine's own writer and parses its text again, so the member names and value
// forms in the test messages are those the engine writes for the record. It runs only while a
// message is being built, outside the timing.
Json ToJson(const auto& record)
{
    return Json::parse(engine::json::WriteText(record));
}

// One side of a blow, written as JSON directly. The flag decides the name, the skin number and the
// sign of the changes; the rest follows from i. For i = 2 and no attacker the name is "player 2",
// the skin 301, the second skill 2504 and the item 11103.
Json FightSide(int i, bool attacker)
{
    Json changed = Json::array();
    for (int s = 0; s < 3; ++s)
        changed.push_back({{"stt", 101 + s}, {"val", attacker ? 2.5 : -4.75}});
    return {{"nn", attacker ? "북쪽의 사냥꾼" : "player " + std::to_string(i)},
            {"cst", attacker ? 1203 : 100 * (1 + i) + 1},
            {"mon", 0},
            {"csl", changed},
            {"hsl", Json::array({2501, 2502 + i % 3})},
            {"fae", Json::array({4, 6 + i % 4})},
            {"itm", 11101 + i},
            {"wpt", 1 + i % 9},
            {"cht", 1 + i % 3}};
}

// The reply of an attack that ended a fight of six blows, with the corpse searched.
std::string ActionReply()
{
    // The sides swap with each blow: the player is in "aif" for even i and in "dif" for odd i, so
    // every blow has the player on exactly one side. Only the last has "frt" 1, and only the one
    // with i = 3 has "hs" false.
    Json fights = Json::array();
    for (int i = 0; i < 6; ++i)
        fights.push_back({{"aif", FightSide(i, i % 2 == 0)},
                          {"dif", FightSide(i, i % 2 != 0)},
                          {"fat", 1 + i % 3},
                          {"frt", i == 5 ? 1 : 2},
                          {"tdm", 18.5 + i},
                          {"tsdm", 4.25},
                          {"hs", i % 4 != 3}});
    // Bag(100), Equipped(200) and Items(300, 10) are called with the arguments Me() uses, so these
    // parts appear twice in the text with equal content. The count given for the remembered items
    // must stay equal to the 10 asked for there.
    const Json reply = {
        {"me", ToJson(Me())},
        {"exp", 340},
        {"clue", false},
        {"restrictRemainSec", 95},
        {"shiftFieldCoolTime", 3.5},
        {"memoryFieldItem", ToJson(Items(300, 10))},
        {"memoryFieldItemCount", 10},
        {"items", ToJson(Items(500, 8))},
        {"killerNickname", "북쪽의 사냥꾼"},
        {"activatedSkillId", 2503},
        {"damage", 41.75},
        {"deadNickname", "player 3"},
        {"enemyNickname", "player 3"},
        {"enemyUserNum", 9007199254740003},
        {"enemySkinType", 401},
        {"healthStatus", 4},
        {"monsterHealthStatus", 0},
        {"fightInfoList", fights},
        {"inventory", ToJson(Bag(100))},
        {"equipments", ToJson(Equipped(200))},
        {"itemList", ToJson(Items(600, 6))},
        {"supplyItem", ToJson(Item(700))},
        {"enhanceAmount", 0},
        {"exhaust", false},
        {"exhaustDamage", 0.0},
        {"monsterDropItems", ToJson(Items(800, 4))},
        {"monsterRandomDropCount", 2},
        {"monsterHealth", 0.0},
        {"monsterMaxHealth", 0.0},
        {"monsterSignedHealth", 0.0},
        {"enemyInformation", ToJson(Enemy(3))},
    };
    return reply.dump();
}

// Every player of the match, as the full-list notification gives them.
std::string EnemyList()
{
    // The key put around the list has to be spelled like the record's member, since
    // DecodeEnemyList finds the players through it.
    Json list = Json::array();
    for (int i = 0; i < kPlayers; ++i)
        list.push_back(ToJson(Enemy(i)));
    return Json({{"enemyInfomationList", list}}).dump();
}

// The result tells Compare once, before timing, that the text decodes; inside the timed loop it is
// ignored. DoNotOptimize keeps the record from being optimised away.
bool DecodeAction(const std::string& text)
{
    engine::Result<ActionResult> reply = engine::json::ReadText<ActionResult>(text);
    benchmark::DoNotOptimize(reply);
    return reply.HasValue();
}

// Times the filing as well as the reading. The list is tested before it is used, so a notice
// without one still counts as decoded and files nobody.
bool DecodeEnemyList(const std::string& text)
{
    engine::Result<InformationAllNoti> notice = engine::json::ReadText<InformationAllNoti>(text);
    if (notice.IsError())
        return false;
    // Declared after the notice, so it is destroyed first, and the enemies whose addresses it was
    // given outlive it.
    AllEnemyInfomation enemies;
    if (notice.Value().enemyInfomationList)
        for (const EnemyInfomation& enemy : *notice.Value().enemyInfomationList)
            enemies.SetEnemyInfomation(&enemy);
    benchmark::DoNotOptimize(enemies);
    return true;
}

// The parse without any record, so the difference to the client's time is what reading the members
// costs.
void EngineDom(const std::string& text)
{
    engine::Result<engine::json::Value> dom = engine::json::Parse(text);
    benchmark::DoNotOptimize(dom);
}

void NlohmannDom(const std::string& text)
{
    Json dom = Json::parse(text);
    benchmark::DoNotOptimize(dom);
}

// Runs one client and baseline pair on one text. The text is taken by reference and must outlive
// the loop, which the callers ensure with static strings.
template <typename Client, typename Baseline>
void Compare(benchmark::State& state, const std::string& text, Client client, Baseline baseline)
{
    engine::Logger::SetSink(nullptr);
    // A message that fails early would be quick to handle and give a flattering ratio, so it is
    // decoded once first and the benchmark stops with an error if that fails. This call is not in
    // the measured time.
    if (!client(text))
    {
        state.SkipWithError("the message does not decode into its record");
        return;
    }
    // Step runs both functions, and what it returns becomes the iteration's time. That only takes
    // effect because the registrations ask for UseManualTime; without it the library would time
    // both functions together.
    bench::AlternateTimer timer;
    for (auto _ : state)
        state.SetIterationTime(timer.Step([&] { client(text); }, [&] { baseline(text); }));
    const double clientTotal = timer.ClientTotal();
    const double baselineTotal = timer.BaselineTotal();
    const double iterations = static_cast<double>(state.iterations());
    // Totals are in seconds, so 0.5 s over 1000 iterations shows as 500 microseconds.
    state.counters["client_us"] = clientTotal * 1e6 / iterations;
    state.counters["baseline_us"] = baselineTotal * 1e6 / iterations;
    // Above 1 the client is slower than its baseline: 2.0 means it takes twice as long on the same
    // text.
    state.counters["ratio"] = clientTotal / baselineTotal;
    state.counters["bytes"] = static_cast<double>(text.size());
    // Counts the text once per iteration although two functions read it, because the time it is
    // set against is the client's alone.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_ActionResult_vs_EngineDom(benchmark::State& state)
{
    // Static because the library may call the function several times while it looks for an
    // iteration count; the text is then built just once.
    static const std::string text = ActionReply();
    Compare(state, text, DecodeAction, EngineDom);
}
BENCHMARK(BM_ActionResult_vs_EngineDom)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ActionResult_vs_NlohmannDom(benchmark::State& state)
{
    // A separate copy from the one in the benchmark above, but with the same content, as
    // ActionReply uses only fixed values. The two ratios can therefore be compared.
    static const std::string text = ActionReply();
    Compare(state, text, DecodeAction, NlohmannDom);
}
BENCHMARK(BM_ActionResult_vs_NlohmannDom)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_EnemyList20_vs_EngineDom(benchmark::State& state)
{
    static const std::string text = EnemyList();
    // Here the client's side includes filing the players, which has no counterpart in the
    // baseline.
    Compare(state, text, DecodeEnemyList, EngineDom);
}
BENCHMARK(BM_EnemyList20_vs_EngineDom)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_EnemyList20_vs_NlohmannDom(benchmark::State& state)
{
    static const std::string text = EnemyList();
    Compare(state, text, DecodeEnemyList, NlohmannDom);
}
BENCHMARK(BM_EnemyList20_vs_NlohmannDom)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
