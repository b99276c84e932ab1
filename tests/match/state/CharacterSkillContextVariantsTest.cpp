/*
 * Checks when a match skill counts as ready, by building a small match from hand-made tables and
 * asking its skill contexts. SetUp fills the item, area, character and skill tables for a test;
 * StartMatch then builds the match root, and the helpers change the player's record, area,
 * opponent or trails inside it. The first test walks a table of situations with a new match per
 * row, while the others lead one skill, a pair of skills or the status icons through a sequence of
 * steps. The match is reached through the global Ingame::inst, so StartMatch has to run before the
 * helpers that use it, and EndMatch destroys the HUD and releases that root.
 */
#include "match/state/CharacterSkillContextVariants.h"

#include "../hud/StatusIconLayout.h"

#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/ItemDB.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/SceneObject.h"
#include "match/Ingame.h"
#include "match/hud/PanelStatusIcon.h"
#include "match/hud/StatusIcon.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "match/state/SkillFixture.h"
#include "model/TextRows.h"
#include "model/records/FieldType.h"
#include "model/records/ItemKinds.h"
#include "model/records/PlayMode.h"
#include "match/hud/PanelObjects.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace skilltest;
namespace M = Varnholt::Model;

namespace
{

// Item codes of the fixture's item table.
constexpr int32_t kLoadingGun = 10001; // loads 6 bullets
constexpr int32_t kShotgun = 10002;    // a gun that loads nothing
constexpr int32_t kBow = 10003;        // loads 5 arrows
constexpr int32_t kKnife = 10004;      // a throwing weapon
constexpr int32_t kSword = 10005;      // evolves into kSabre, which evolves into kBlade
constexpr int32_t kSabre = 10006;
constexpr int32_t kBlade = 10007;
constexpr int32_t kVest = 20001;
constexpr int32_t kMagazine = 30001; // a trinket that loads 10 bullets
constexpr int32_t kQuiver = 30002;   // a trinket that loads 8 arrows
constexpr int32_t kBread = 31007;    // stacks 5 to a slot
constexpr int32_t kStone = 40001;

// Areas of the fixture's map.
constexpr int32_t kLake = 3; // one can fish here
constexpr int32_t kHill = 4;
// Left out of the area loop in SetUp, so rows standing here exercise the failed lookup.
constexpr int32_t kNowhere = 77; // not in the area table
constexpr int32_t kLab = static_cast<int32_t>(FieldType::LABORATORY);
constexpr int32_t kPowCamp = static_cast<int32_t>(FieldType::POWCAMP);

// SetUp ties the skins to classes: 501 belongs to class 5, the player's own, and 601 to class 6.
// The revenge row about the own class depends on this link, because an opponent carries a skin and
// not a class number.
constexpr int32_t kOwnClass = 5;
constexpr int32_t kOwnSkin = 501;
constexpr int32_t kOtherSkin = 601;

// Builds one item row. The defaults describe something that is no weapon and loads nothing, so a
// gun made without the last two arguments has capacity 0 and stands for a gun without ammunition.
ItemData Item(int32_t code, ItemType type, QeE_WEAPON_TYPE weapon = QeE_WEAPON_TYPE::NONE,
              M::LoadableType loads = M::LoadableType::NONE, int32_t capacity = 0)
{
    ItemData item;
    item.code = code;
    item.itemTypeCode = static_cast<int32_t>(type);
    item.weaponType = weapon;
    item.loadableType = loads;
    item.loadingCapacity = capacity;
    return item;
}

// Builds a human opponent. The default skin is of another class, so a row that names just the
// nickname does not run into the own-class rule by accident.
BattleUserInfo PlayerNamed(const std::string& nickname, int32_t skin = kOtherSkin)
{
    M::EnemyInfomation enemy;
    enemy.userNickname = nickname;
    enemy.activeCharacterSkinType = skin;
    return BattleUserInfo(enemy);
}

// Builds an opponent from a monster record, which is given no nickname here. Rows use it where a
// skill has to tell animals from players or has to ignore the opponent.
BattleUserInfo Animal()
{
    M::MonsterInfomation monster;
    monster.monsterClass = 4;
    return BattleUserInfo(monster);
}

// A match root on the virtual clock with item, area, character and skill tables: the player
// (class 5) stands in the lake area with full vitals, nothing worn and an empty bag of two slots.
class VariantReadinessTest : public SkillWorld
{
protected:
    void SetUp() override
    {
        SkillWorld::SetUp();
        ItemDB::Model items;
        // The order of this list matters, because the lines after it reach rows by index. Insert
        // new items at the end or adjust those indices.
        items.items = {
            Item(kLoadingGun, ItemType::WEAPON, QeE_WEAPON_TYPE::GUN, M::LoadableType::BULLET, 6),
            Item(kShotgun, ItemType::WEAPON, QeE_WEAPON_TYPE::GUN),
            Item(kBow, ItemType::WEAPON, QeE_WEAPON_TYPE::BOW, M::LoadableType::ARROW, 5),
            Item(kKnife, ItemType::WEAPON, QeE_WEAPON_TYPE::THROW),
            Item(kSword, ItemType::WEAPON, QeE_WEAPON_TYPE::BLADE),
            Item(kSabre, ItemType::WEAPON, QeE_WEAPON_TYPE::BLADE),
            Item(kBlade, ItemType::WEAPON, QeE_WEAPON_TYPE::BLADE),
            Item(kVest, ItemType::CHEST_PROTECTOR),
            Item(kMagazine, ItemType::TRINKET, QeE_WEAPON_TYPE::NONE, M::LoadableType::BULLET, 10),
            Item(kQuiver, ItemType::TRINKET, QeE_WEAPON_TYPE::NONE, M::LoadableType::ARROW, 8),
            Item(kBread, ItemType::HEALTH_FOOD),
            Item(kStone, ItemType::MATERIAL),
        };
        // Index 4 is kSword and index 5 is kSabre, which gives the chain sword, sabre, blade.
        // kBlade gets no child and so ends the chain.
        items.items[4].childItemList = {kSabre};
        items.items[5].childItemList = {kBlade};
        // Index 10 is kBread and index 11 is kStone. A bread stack of 2 can still grow by 3, while
        // one of 5 is full.
        items.items[10].maxInventorOverlapQty = 5;
        items.items[11].maxInventorOverlapQty = 10;
        // The table is moved into a const object here, so edits to the rows have to be made before
        // this line.
        GameDB::item = std::make_shared<const ItemDB>(std::move(items));

        FieldTypeDB::Model areas;
        for (int32_t code : {kLake, kHill, kLab, kPowCamp})
        {
            FieldTypeData area;
            area.code = code;
            area.mapType = MapType::TARSK;
            // The lake is the one area with the fishing property; the hill is known but lacks it,
            // which separates "no fish" from "no such area".
            if (code == kLake)
                area.fieldProperties = {FieldProperty::FISH_ABLE};
            areas.fields.push_back(area);
        }
        GameDB::fieldType = std::make_shared<const FieldTypeDB>(std::move(areas));

        auto characters = std::make_shared<CharacterDB>();
        CharacterClassData own;
        own.characterNum = kOwnClass;
        // The character table is what turns an opponent's skin into a class, so both skins used by
        // the tests need an entry.
        own.skins = {kOwnSkin};
        CharacterClassData other;
        other.characterNum = 6;
        other.skins = {kOtherSkin};
        characters->characterClasses = {own, other};
        GameDB::character = characters;

        // A skill used by a test has to be listed here, otherwise Skill reports a failure. Ids
        // from 3000 to 3999 become combat skills and the rest field skills: 3012 is COMBAT, while
        // 2513 and 6001 are FIELD.
        for (int32_t id :
             {1013, 1018, 1024, 1023, 1025, 1028, 1523, 1528, 2001, 2002, 2003, 2004, 2504, 2006, 2013, 2513,
              2016, 2519, 2520, 2017, 2019, 2020, 2022, 2023, 2026, 2029, 2030, 2032, 2033, 2501, 2503, 3001,
              3003, 3011, 3012, 3014, 3016, 3021, 3022, 3024, 3026, 3027, 3031, 3033, 3511, 6001, 6006, 6007})
            skills->skillData.push_back(
                Row(id, id >= 3000 && id < 4000 ? SkillType::COMBAT : SkillType::FIELD));
        // An effect row without a holder. The bloody hands rows put a status effect with this code
        // on the player.
        skills->skillData.push_back(Row(13530, SkillType::EFFECT, SkillHolder::NONE));
        GameDB::skill = skills;
    }
    void TearDown() override
    {
        // The match goes first, while the tables and services set up by the base class are still
        // there.
        EndMatch();
        SkillWorld::TearDown();
    }

public:
    // ---- The rows' set-up reaches these through a reference to the fixture ----

    void StartMatch(PlayMode mode)
    {
        // Ends the match left by an earlier call, since the table test calls this for row after
        // row within one SetUp.
        EndMatch();
        matchBus = std::make_shared<IngameEventManager>();
        M::MyInfoData data;
        data.mode = static_cast<int32_t>(mode);
        data.fieldType = kLake;
        // The record outlives a match, so it is rebuilt from scratch; otherwise weapons and bag
        // items of the previous row would leak into the next one.
        record = M::FieldCharacter();
        record.userNickname = "Ansel";
        record.characterClass = kOwnClass;
        record.activeCharacterSkinType = kOwnSkin;
        record.inventory = M::Inventory();
        // Two slots are enough to tell the bag rows apart: one bread stack and one stone already
        // fill it.
        record.inventory->capacity = 2;
        record.equipments = M::Equipments();
        data.fieldCharacter = record;
        Ingame::inst = std::make_shared<Ingame>(matchBus, std::make_unique<PlayerContext>(matchBus, data),
                                                std::make_unique<GameContext>(matchBus, &data), false);
        // The rules are tested against the player's current area, which rows later change through
        // Area. Starting at the lake makes fishing and the time trail ready by default.
        Me().currentFieldType = kLake;
        // Full vitals keep the health and stamina thresholds out of the way of rows that do not
        // set them.
        Me().UpdateCharacterHealth(100.0f, 100.0f);
        Me().UpdateCharacterStamina(100.0f, 100.0f);
        Apply();
    }
    // Can be called with no match running: the HUD is destroyed only if one was opened, and
    // resetting an empty pointer does nothing. The HUD goes before the root, so the icons are gone
    // by the time the player and skill contexts are released.
    void EndMatch()
    {
        if (hud != nullptr)
            engine::DestroyImmediate(hud);
        // Clearing the pointer keeps the next call, from StartMatch or TearDown, from destroying
        // the same object twice.
        hud = nullptr;
        Ingame::inst.reset();
    }

    // Dereferences the root without a check, so a match must have been started.
    static PlayerContext& Me() { return Ingame::inst->player(); }
    static GameContext& Match() { return Ingame::inst->game(); }

    // The context of the skill, added on first use; `onCharacters` makes the skill one that targets
    // characters.
    CharacterSkillContext& Skill(int32_t id, bool onCharacters = false)
    {
        // An existing context is returned as it is, and then onCharacters has no effect. Pass the
        // flag on the first request for a skill.
        if (CharacterSkillContext* existing = Me().FindSkillContext(id))
            return *existing;
        const SkillData* found = GameDB::TableOf(GameDB::skill).Find(id);
        // EXPECT is used because the ASSERT macros return without a value, which a function
        // returning a reference does not allow. The fallback row below lets the test go on after
        // the failure is reported.
        EXPECT_NE(found, nullptr) << "skill " << id << " is not in the fixture's table";
        // A copy, so that changing the target type below affects this context's row and leaves the
        // shared table as it was.
        SkillData row = found != nullptr ? *found : Row(id);
        if (onCharacters)
            row.skillActiveTarget = SkillActiveTarget::CHARACTER;
        return *Me().AddSkillContext(row);
    }

    // ---- What the rows set up ----

    // The player's record goes to the player context as a new record would.
    void Apply() { Me().UpdateFieldCharacter(&record); }
    // Puts an item into one equipment slot and hands the record over. Wearing another weapon later
    // replaces the first, which the evolution test relies on. The loaded count is not checked
    // against the item's capacity, so a row has to give a sensible number.
    void Wear(ItemType slot, int32_t code, int32_t loaded = 0, int32_t quantity = 1)
    {
        M::FieldItem item;
        item.item = code;
        item.loadingQuantity = loaded;
        item.quantity = quantity;
        record.equipments->equips.Set(static_cast<int32_t>(slot), item);
        Apply();
    }
    // Appends a new bag entry on each call and does not merge stacks: carrying bread twice would
    // take two slots.
    void Carry(int32_t code, int32_t quantity = 1)
    {
        M::FieldItem item;
        item.item = code;
        item.quantity = quantity;
        record.inventory->FieldItems.push_back(item);
        Apply();
    }
    // Fills the bag's free slots with stones.
    void FillBag()
    {
        // Ends because Carry adds one entry per pass. With capacity 2 and one bread stack carried,
        // a single stone is added; a bag that is already full stays unchanged.
        while (static_cast<int32_t>(record.inventory->FieldItems.size()) < record.inventory->capacity)
            Carry(kStone);
    }
    // Changes the area and nothing else. A shown skill state does not follow until UpdateStatus
    // runs.
    static void Area(int32_t code) { Me().currentFieldType = code; }
    // Starts a battle through the event manager, which is how the opponent reaches the skill's
    // currentEnemy. The skill under test must therefore exist before this call.
    static void Fight(const BattleUserInfo& opponent)
    {
        Ingame::inst->eventManager().StartBattle(BattleMode::NormalAttack, &opponent);
    }
    static void Trail(int32_t area, M::TimeTrailStatus status)
    {
        M::MiniMapData* entry = Match().fieldInformation.GetFieldData(area);
        // If the area has no map entry, the assertion leaves this helper but not the calling test,
        // which then continues with the trail unset.
        ASSERT_NE(entry, nullptr);
        entry->trailStatus = status;
    }
    // The main HUD's status icons, built from the skills the player has now.
    void OpenStatusIcons()
    {
        // Call this once per match at most, because EndMatch destroys just the strip held in hud.
        hud = statusicons::BuildStrip();
    }

    // The event bus shared by the match root and its player and game contexts; StartMatch makes a
    // new one.
    std::shared_ptr<IngameEventManager> matchBus;
    // The working copy of the player's record. Wear and Carry edit it, and an edit made directly,
    // such as the potential skill id, needs Apply before the player context sees it.
    M::FieldCharacter record;
    // A raw pointer that is null while no strip is open; EndMatch destroys the object.
    engine::SceneObject* hud = nullptr;
};

using T = VariantReadinessTest&;
using K = CharacterSkillContext&;
// Short names for the two states a readiness answer is translated to, so that table rows stay on
// few lines.
constexpr QeE_SkillStatus kOn = QeE_SkillStatus::Enable;
constexpr QeE_SkillStatus kOff = QeE_SkillStatus::Disable;

// Each variant's readiness, one row per situation: the skill, what is set up, and whether the
// skill is ready. Where a row runs a timer, the answer of the readiness test itself is compared
// (the shown state is the timer's); otherwise the shown state must agree with it.
TEST_F(VariantReadinessTest, EachVariantIsReadyExactlyWhenItsRuleHolds)
{
    // One row of the table. The setup gets the fixture and the skill under test and runs after
    // that skill's context was created. The defaulted fields let an ordinary solo row end after
    // the expected state.
    struct Case
    {
        const char* name;
        int32_t skillId;
        std::function<void(T, K)> setup;
        QeE_SkillStatus expected;
        bool onCharacters = false;
        PlayMode mode = PlayMode::NORMAL;
    };
    // For rows whose expected answer follows from the state StartMatch leaves: at the lake, full
    // vitals, nothing worn, empty bag, no opponent.
    const auto nothing = [](T, K) {};
    const Case cases[] = {
        // The plain context and the variants without a rule of their own: the base test.
        {"plain skill", 1024, nothing, kOn},
        {"plain skill in the POW camp", 1024, [](T t, K) { t.Area(kPowCamp); }, kOff},
        {"plain skill during its cool-down", 1024, [](T, K s) { s.StartCoolTime(5.0f); }, kOff},
        {"public marks", 2002, nothing, kOn},
        {"corpses", 2003, nothing, kOn},
        {"seekers in the POW camp", 2006, [](T t, K) { t.Area(kPowCamp); }, kOff},
        {"dolls", 2032, nothing, kOn},
        {"open map, team", 2503, nothing, kOn, false, PlayMode::TEAM},
        {"consecration", 2033, nothing, kOn},
        {"artistic materials, team, by day", 1528, nothing, kOn},

        {"justice without charges", 1013, [](T, K s) { s.SetStack(0, 2); }, kOff},
        {"justice without a maximum", 1013, [](T, K s) { s.SetStack(1, 0); }, kOff},
        {"justice with a charge", 1013, [](T, K s) { s.SetStack(1, 2); }, kOn},
        {"drunken master not full", 1018, [](T, K s) { s.SetStack(2, 3); }, kOff},
        {"drunken master full", 1018, [](T, K s) { s.SetStack(3, 3); }, kOn},
        {"promotion not full", 2017, [](T, K s) { s.SetStack(2, 3); }, kOff},
        {"promotion full", 2017, [](T, K s) { s.SetStack(3, 3); }, kOn},
        {"promotion without a maximum", 2017, [](T, K s) { s.SetStack(0, 0); }, kOff},
        {"stunt action with 3", 2029, [](T, K s) { s.SetStack(3, 5); }, kOff},
        {"stunt action with 4 during its cool-down", 2029,
         [](T, K s)
         {
             // The threshold is 4 charges, not the maximum: 3 of 5 is refused above and 4 of 5 is
             // accepted here. The running cool-down shows that this rule does not take it into
             // account.
             s.SetStack(4, 5);
             s.StartCoolTime(10.0f);
         },
         kOn},

        {"keep pain", 1023, nothing, kOn},
        {"release without keep pain", 2016, nothing, kOn},
        {"release, keep pain without stack", 2016, [](T t, K) { t.Skill(1023).SetStack(0, 3); }, kOff},
        {"release, keep pain with a stack", 2016, [](T t, K) { t.Skill(1023).SetStack(1, 3); }, kOn},
        {"release, team: the team's keep pain counts", 2016, [](T t, K) { t.Skill(1523).SetStack(0, 3); },
         kOff, false, PlayMode::TEAM},
        {"release, team: the solo keep pain does not", 2016, [](T t, K) { t.Skill(1023).SetStack(0, 3); },
         kOn, false, PlayMode::TEAM},

        {"adjusting at 79 of 100", 1025, [](T, K) { Me().UpdateCharacterHealth(79.0f, 100.0f); }, kOff},
        {"adjusting at 80 of 100", 1025, [](T, K) { Me().UpdateCharacterHealth(80.0f, 100.0f); }, kOn},
        {"adjusting at 80 of 100 in the POW camp", 1025,
         [](T t, K)
         {
             // The same 80 of 100 that is enough in the row above, so the area alone turns the
             // answer to off.
             Me().UpdateCharacterHealth(80.0f, 100.0f);
             t.Area(kPowCamp);
         },
         kOff},
        {"scapegoat at 10 health", 3027, [](T, K) { Me().UpdateCharacterHealth(10.0f, 100.0f); }, kOff},
        {"scapegoat at 10.5 health", 3027, [](T, K) { Me().UpdateCharacterHealth(10.5f, 100.0f); }, kOn},
        {"change gauge below 1 stamina", 2026, [](T, K) { Me().UpdateCharacterStamina(0.5f, 100.0f); }, kOff},
        {"change gauge at 1 stamina", 2026, [](T, K) { Me().UpdateCharacterStamina(1.0f, 100.0f); }, kOn},
        {"clairvoyance at 19 stamina", 2004, [](T, K) { Me().UpdateCharacterStamina(19.0f, 100.0f); }, kOff},
        {"clairvoyance at 20 stamina", 2504, [](T, K) { Me().UpdateCharacterStamina(20.0f, 100.0f); }, kOn},
        {"sermon at 9 stamina", 3033, [](T, K) { Me().UpdateCharacterStamina(9.0f, 100.0f); }, kOff},
        {"sermon at 10 stamina", 3033, [](T, K) { Me().UpdateCharacterStamina(10.0f, 100.0f); }, kOn},
        {"bloody hands, 3 drops at 5.9 health", 3031,
         [](T, K)
         {
             // Together with the next row this brackets the limit for three drops: 5.9 health is
             // too little and exactly 6 is enough. Without drops, 1 health will do.
             Me().UpdateEffectContext(M::StatusEffect(13530, 3, 5, 30.0f, true));
             Me().UpdateCharacterHealth(5.9f, 100.0f);
         },
         kOff},
        {"bloody hands, 3 drops at 6 health", 3031,
         [](T, K)
         {
             Me().UpdateEffectContext(M::StatusEffect(13530, 3, 5, 30.0f, true));
             Me().UpdateCharacterHealth(6.0f, 100.0f);
         },
         kOn},
        {"bloody hands without drops at 1 health", 3031,
         [](T, K) { Me().UpdateCharacterHealth(1.0f, 100.0f); }, kOn},
        {"bloody hands ignores the opponent", 3031, [](T t, K) { t.Fight(Animal()); }, kOn, true},

        {"artistic material by day", 1028, nothing, kOff},
        {"artistic material at night", 1028, [](T, K) { Match().SetNight(true); }, kOn},
        {"artistic material at night in the POW camp during its cool-down", 1028,
         [](T t, K s)
         {
             // The camp and the cool-down would each stop a plain skill. Here night decides alone,
             // as the row by day with neither obstacle is off.
             Match().SetNight(true);
             t.Area(kPowCamp);
             s.StartCoolTime(3.0f);
         },
         kOn},
        {"peacemaker in the laboratory", 2001, [](T t, K) { t.Area(kLab); }, kOff},
        {"peacemaker in the POW camp", 2501, [](T t, K) { t.Area(kPowCamp); }, kOff},
        {"peacemaker elsewhere during its cool-down", 2001, [](T, K s) { s.StartCoolTime(3.0f); }, kOn},

        {"time trail in a free area", 2019, nothing, kOn},
        {"time trail where one was installed", 2019, [](T, K s) { s.OnActivate(); }, kOff},
        {"time trail in another free area", 2519,
         [](T t, K s)
         {
             // Using the skill at the lake records the lake; moving to the hill afterwards makes
             // it ready again, since the record is kept per area.
             s.OnActivate();
             t.Area(kHill);
         },
         kOn},
        {"time trail where the area shows a trail", 2019,
         [](T t, K) { t.Trail(kLake, M::TimeTrailStatus::FILMING); }, kOff},
        {"time trail in an area the map does not know", 2019, [](T t, K) { t.Area(kNowhere); }, kOff},
        {"time trail ignores the opponent", 2019, [](T t, K) { t.Fight(Animal()); }, kOn, true},

        {"fishing at the lake", 2020, nothing, kOn},
        {"fishing on the hill", 2520, [](T t, K) { t.Area(kHill); }, kOff},
        {"fishing outside the area table", 2020, [](T t, K) { t.Area(kNowhere); }, kOff},
        {"fishing with a full bag", 2020, [](T t, K) { t.FillBag(); }, kOff},
        {"fishing during its cool-down", 2020, [](T, K s) { s.StartCoolTime(3.0f); }, kOff},

        {"find bread with a free slot", 6001, nothing, kOn},
        {"find bread with a free slot during its cool-down", 6001, [](T, K s) { s.StartCoolTime(3.0f); },
         kOff},
        {"find bread, full bag, bread stack below its maximum, during the cool-down", 6001,
         [](T t, K s)
         {
             // Two of five breads plus one stone fill both slots, yet the stack has room for more.
             // This case is ready even during the cool-down, whereas the free-slot case above is
             // not, so the two must not be folded into one check.
             t.Carry(kBread, 2);
             t.FillBag();
             s.StartCoolTime(3.0f);
         },
         kOn},
        {"find bread, full bag, full bread stack", 6001,
         [](T t, K)
         {
             // Five of five breads and a stone: no slot is free and the stack cannot grow.
             t.Carry(kBread, 5);
             t.FillBag();
         },
         kOff},
        {"find bread, full bag without bread", 6001, [](T t, K) { t.FillBag(); }, kOff},

        {"turret without a gun in the bag", 2013, [](T t, K) { t.Carry(kBow); }, kOff},
        {"turret with a gun in the bag, in the POW camp", 2513,
         [](T t, K)
         {
             // The gun counts in the bag and the camp does not matter. The next row shows that a
             // gun in the hand does not count.
             t.Carry(kShotgun);
             t.Area(kPowCamp);
         },
         kOn},
        {"turret with a worn gun only", 2013, [](T t, K) { t.Wear(ItemType::WEAPON, kShotgun); }, kOff},

        {"call of Virovo with an evolving weapon", 2030, [](T t, K) { t.Wear(ItemType::WEAPON, kSword); },
         kOn},
        {"call of Virovo with a final weapon", 2030, [](T t, K) { t.Wear(ItemType::WEAPON, kBlade); }, kOff},
        {"call of Virovo without a weapon", 2030, nothing, kOff},
        {"call of Virovo ignores the opponent", 2030,
         [](T t, K)
         {
             // The sword can evolve, and the skill targets characters here, so an animal opponent
             // would matter if the rule looked at it.
             t.Wear(ItemType::WEAPON, kSword);
             t.Fight(Animal());
         },
         kOn, true},

        {"haute couture without a vest", 2022, nothing, kOff},
        {"haute couture with a vest in the POW camp", 2022,
         [](T t, K)
         {
             // A worn vest is enough even in the camp, as long as the player does not have skill
             // 3021.
             t.Wear(ItemType::CHEST_PROTECTOR, kVest);
             t.Area(kPowCamp);
         },
         kOn},
        {"haute couture, pattern collection without stack", 2022,
         [](T t, K)
         {
             // Creating the context of 3021 is what brings its stack into the rule: absent is
             // ready, present with 0 is not, and present with 1 is ready again.
             t.Wear(ItemType::CHEST_PROTECTOR, kVest);
             t.Skill(3021).SetStack(0, 3);
         },
         kOff},
        {"haute couture, pattern collection with a stack", 2022,
         [](T t, K)
         {
             t.Wear(ItemType::CHEST_PROTECTOR, kVest);
             t.Skill(3021).SetStack(1, 3);
         },
         kOn},

        {"breaking ball with a knife", 3001, [](T t, K) { t.Wear(ItemType::WEAPON, kKnife, 0, 3); }, kOn},
        {"breaking ball with a sword", 3001, [](T t, K) { t.Wear(ItemType::WEAPON, kSword); }, kOff},
        {"breaking ball bare-handed", 3001, nothing, kOff},
        {"desperate throw with a sword", 3011, [](T t, K) { t.Wear(ItemType::WEAPON, kSword); }, kOn},
        {"desperate throw with a knife", 3511, [](T t, K) { t.Wear(ItemType::WEAPON, kKnife); }, kOff},
        {"desperate throw bare-handed", 3011, nothing, kOff},
        {"double shot, 2 bullets", 3012, [](T t, K) { t.Wear(ItemType::WEAPON, kLoadingGun, 2); }, kOn},
        {"double shot, 1 bullet", 3012, [](T t, K) { t.Wear(ItemType::WEAPON, kLoadingGun, 1); }, kOff},
        {"double shot, 1 bullet and 1 in the magazine", 3012,
         [](T t, K)
         {
             // Bullets are added up over both slots: 1 in the gun and 1 in the magazine reach the
             // 2 that are needed, while the gun alone with 1 is refused.
             t.Wear(ItemType::WEAPON, kLoadingGun, 1);
             t.Wear(ItemType::TRINKET, kMagazine, 1);
         },
         kOn},
        {"double shot, a gun that loads nothing", 3012, [](T t, K) { t.Wear(ItemType::WEAPON, kShotgun); },
         kOn},
        {"double shot, a loaded bow", 3012, [](T t, K) { t.Wear(ItemType::WEAPON, kBow, 5); }, kOff},
        {"leg shot, unloaded gun", 3016, [](T t, K) { t.Wear(ItemType::WEAPON, kLoadingGun, 0); }, kOff},
        {"leg shot, loaded gun", 3016, [](T t, K) { t.Wear(ItemType::WEAPON, kLoadingGun, 1); }, kOn},
        {"leg shot, a gun that loads nothing", 3024, [](T t, K) { t.Wear(ItemType::WEAPON, kShotgun); }, kOn},
        {"leg shot, unloaded bow", 3016, [](T t, K) { t.Wear(ItemType::WEAPON, kBow, 0); }, kOff},
        {"leg shot, bow with arrows in the quiver", 3016,
         [](T t, K)
         {
             // The bow is empty, so the 2 arrows in the quiver alone make the skill ready.
             t.Wear(ItemType::WEAPON, kBow, 0);
             t.Wear(ItemType::TRINKET, kQuiver, 2);
         },
         kOn},
        {"leg shot, knife", 3024, [](T t, K) { t.Wear(ItemType::WEAPON, kKnife, 0, 0); }, kOn},
        {"leg shot, sword", 3016, [](T t, K) { t.Wear(ItemType::WEAPON, kSword); }, kOff},
        {"leg shot, loaded gun in the POW camp", 3016,
         [](T t, K)
         {
             // The gun is loaded, so the refusal comes from the camp.
             t.Wear(ItemType::WEAPON, kLoadingGun, 3);
             t.Area(kPowCamp);
         },
         kOff},

        {"bullet refill, gun 5 of 6", 6006, [](T t, K) { t.Wear(ItemType::WEAPON, kLoadingGun, 5); }, kOn},
        {"bullet refill, gun 6 of 6", 6006, [](T t, K) { t.Wear(ItemType::WEAPON, kLoadingGun, 6); }, kOff},
        {"bullet refill, gun 6 of 6, magazine 9 of 10", 6006,
         [](T t, K)
         {
             // The gun is full, but the magazine has room for one bullet (9 of 10), and room in
             // one of the two slots is enough.
             t.Wear(ItemType::WEAPON, kLoadingGun, 6);
             t.Wear(ItemType::TRINKET, kMagazine, 9);
         },
         kOn},
        {"bullet refill, gun 6 of 6, magazine 10 of 10", 6006,
         [](T t, K)
         {
             // Neither slot has room, 6 of 6 and 10 of 10, so there is nothing to refill.
             t.Wear(ItemType::WEAPON, kLoadingGun, 6);
             t.Wear(ItemType::TRINKET, kMagazine, 10);
         },
         kOff},
        {"bullet refill, sword and magazine 9 of 10", 6006,
         [](T t, K)
         {
             // A weapon that loads nothing does not block the refill; the magazine is judged by
             // itself.
             t.Wear(ItemType::WEAPON, kSword);
             t.Wear(ItemType::TRINKET, kMagazine, 9);
         },
         kOn},
        {"bullet refill, an empty bow does not count for a full magazine", 6006,
         [](T t, K)
         {
             // The bow has room for 5, but for arrows. Free capacity counts just when the item
             // loads the kind of ammunition the skill refills.
             t.Wear(ItemType::WEAPON, kBow, 0);
             t.Wear(ItemType::TRINKET, kMagazine, 10);
         },
         kOff},
        {"bullet refill bare-handed", 6006, nothing, kOff},
        {"bullet refill, gun 5 of 6, cool-down", 6006,
         [](T t, K s)
         {
             // Without the cool-down, 5 of 6 would be ready, as the first refill row shows; unlike
             // several rules above, this one respects the timer.
             t.Wear(ItemType::WEAPON, kLoadingGun, 5);
             s.StartCoolTime(3.0f);
         },
         kOff},
        {"arrow refill, bow 4 of 5", 6007, [](T t, K) { t.Wear(ItemType::WEAPON, kBow, 4); }, kOn},
        {"arrow refill, bow 5 of 5", 6007, [](T t, K) { t.Wear(ItemType::WEAPON, kBow, 5); }, kOff},
        {"arrow refill, quiver 7 of 8 without a bow", 6007,
         [](T t, K) { t.Wear(ItemType::TRINKET, kQuiver, 7); }, kOn},
        {"arrow refill, gun", 6007, [](T t, K) { t.Wear(ItemType::WEAPON, kLoadingGun, 0); }, kOff},

        {"revenge without an opponent", 3003, [](T, K) { Me().lastAttackTarget = "Ola"; }, kOff},
        {"revenge on the last attacker", 3003,
         [](T t, K)
         {
             // The nickname must equal the opponent's, and the default skin makes the opponent
             // class 6, so both conditions hold.
             Me().lastAttackTarget = "Ola";
             t.Fight(PlayerNamed("Ola"));
         },
         kOn},
        {"revenge on somebody else", 3003,
         [](T t, K)
         {
             Me().lastAttackTarget = "Ola";
             t.Fight(PlayerNamed("Bram"));
         },
         kOff},
        {"revenge on the last attacker of the own class", 3003,
         [](T t, K)
         {
             // The nickname matches as in the ready row; the skin 501 makes the opponent class 5,
             // the same as the player, and that alone refuses.
             Me().lastAttackTarget = "Ola";
             t.Fight(PlayerNamed("Ola", kOwnSkin));
         },
         kOff},
        {"dogfight without an opponent", 3014, nothing, kOff},
        {"dogfight, a new opponent", 3014, [](T t, K) { t.Fight(PlayerNamed("Ola")); }, kOn},
        {"dogfight, the last target again", 3026,
         [](T t, K s)
         {
             // The last target is stored before the battle starts, so the name can be compared
             // with the new opponent's.
             s.SetLastTarget("Ola");
             t.Fight(PlayerNamed("Ola"));
         },
         kOff},
        {"dogfight, an animal after a player", 3014,
         [](T t, K s)
         {
             // A stored player name differs from the animal, so this is ready. The next row leaves
             // the last target unset and expects off, so the stored name makes the difference.
             s.SetLastTarget("Ola");
             t.Fight(Animal());
         },
         kOn},
        {"dogfight, an animal with no last target", 3014, [](T t, K) { t.Fight(Animal()); }, kOff},

        {"hot-blooded combo before the status icons exist", 3022,
         [](T t, K) { t.Skill(2023).SetStack(2, 3); }, kOff},
        {"hot-blooded combo, fever icon with a stack", 3022,
         [](T t, K)
         {
             // The stack is set before the strip opens, because the icons are built from the
             // skills the player has at that moment. The first row of this group has a stack but
             // no strip and is off.
             t.Skill(2023).SetStack(1, 3);
             t.OpenStatusIcons();
         },
         kOn},
        {"hot-blooded combo, fever icon back to no stack", 3022,
         [](T t, K)
         {
             // The strip opens with a stack of 1, and the stack drops to 0 afterwards; the icon
             // has to follow the change instead of keeping the value it was built with.
             t.Skill(2023).SetStack(1, 3);
             t.OpenStatusIcons();
             t.Skill(2023).SetStack(0, 3);
         },
         kOff},
        {"hot-blooded combo without a fever icon", 3022, [](T t, K) { t.OpenStatusIcons(); }, kOff},
    };
    // A new match per row keeps timers, stacks and opponents of one row away from the next.
    for (const Case& c : cases)
    {
        // Puts the row's name into the message of a failed expectation, since the line number is
        // the same for the whole table.
        SCOPED_TRACE(c.name);
        StartMatch(c.mode);
        // The reference is used after the setup, which may add more contexts (the release rows add
        // 1023 or 1523), so adding a context must leave the earlier ones in place.
        CharacterSkillContext& skill = Skill(c.skillId, c.onCharacters);
        c.setup(*this, skill);
        // CheckEnable takes a pointer, with null meaning that the skill has no opponent.
        const BattleUserInfo* opponent = skill.currentEnemy ? &*skill.currentEnemy : nullptr;
        EXPECT_EQ(skill.CheckEnable(opponent) ? kOn : kOff, c.expected);
        skill.UpdateStatus();
        // The shown state is compared just for skills without a running timer and without
        // isAvailableStack. In the stunt action row with 4 charges, for example, CheckEnable says
        // ready while the cool-down is running, so comparing the shown state there would test the
        // timer.
        if (!skill.isCoolTimeRunning && !skill.isDurationRunning && !skill.isAvailableStack)
        {
            EXPECT_EQ(skill.skillStatus, c.expected);
        }
    }
}

// A trail goes once into each area: the use records the area (once), and the button's enable
// flag follows the same availability.
TEST_F(VariantReadinessTest, ATimeTrailIsInstalledOncePerArea)
{
    StartMatch(PlayMode::NORMAL);
    // The recorded areas belong to the time trail's own class, so the context has to be cast to
    // it; a null result means that skill 2019 was created as another variant.
    auto* trail = Skill(2019).Casting<CharacterSkillContext_TimeTrail>();
    ASSERT_NE(trail, nullptr);
    EXPECT_TRUE(trail->installedFieldTypeList.empty());
    EXPECT_TRUE(trail->CheckStatusStackType());

    trail->OnActivate();
    // The second use in the same area must leave the list at one entry.
    trail->OnActivate();
    EXPECT_EQ(trail->installedFieldTypeList, std::vector<int32_t>{kLake});
    EXPECT_FALSE(trail->CheckStatusStackType());
    // The shown state is recomputed here and not by the use itself, so the update has to come
    // before the check.
    trail->UpdateStatus();
    EXPECT_EQ(trail->skillStatus, kOff);

    Area(kHill);
    EXPECT_TRUE(trail->CheckStatusStackType());
    trail->UpdateStatus();
    EXPECT_EQ(trail->skillStatus, kOn);
    trail->OnActivate();
    // Areas are kept in the order they were used.
    EXPECT_EQ(trail->installedFieldTypeList, (std::vector<int32_t>{kLake, kHill}));

    // Another player's trail in an area the skill has not used yet.
    Area(kLab);
    // The laboratory is not in the skill's own list, so the refusal comes from the map entry. It
    // also covers the finished state of a trail, where the table covers FILMING.
    Trail(kLab, M::TimeTrailStatus::FILMING_COMPLETE);
    EXPECT_FALSE(trail->CheckStatusStackType());
}

// Asking keep pain refreshes the release skill, whose readiness reads keep pain's stack.
TEST_F(VariantReadinessTest, KeepPainRefreshesTheReleaseSkill)
{
    StartMatch(PlayMode::NORMAL);
    CharacterSkillContext& keepPain = Skill(1023);
    CharacterSkillContext& release = Skill(2016);
    keepPain.SetStack(0, 3);
    // Establishes the off state first; without it, the later change to on would prove nothing.
    release.UpdateStatus();
    ASSERT_EQ(release.skillStatus, kOff);

    keepPain.SetStack(1, 3);
    EXPECT_EQ(release.skillStatus, kOff) << "a stack change alone refreshes nothing";
    // Update is called on keep pain alone, yet the release skill's state changes, which shows that
    // the refresh passes from one context to the other.
    keepPain.UpdateStatus();
    EXPECT_EQ(release.skillStatus, kOn);
}

// The item-using skills' texts are localised keys of the skill id.
TEST_F(VariantReadinessTest, TheItemSkillsBuildTheirPanelTextsFromTheSkillId)
{
    // Both scoped helpers have to stay alive while the texts are read. They end with the test
    // body, before TearDown runs.
    engine::ScopedFakeServices services;
    // Skill 2033 is left out on purpose of the fallback checks below, and 2030 has a second title
    // under its id with _sub.
    ScopedTextRows texts({
        {"Skill_PanelTitle/2030", "Call the spirit"},
        {"Skill_PanelTitle/2030_sub", "The last form"},
        {"Skill_PanelTitle/2013", "Place a turret"},
        {"Skill_PanelButton/2013", "Place"},
        {"Skill_PanelTooltip/2013", "Needs a gun"},
        {"Skill_PanelSubheading/2013_2", "Where"},
        {"Skill_CastActive/2013", "A turret watches {0}"},
        {"Skill_CastCancel/2013", "The turret stays packed"},
    });
    StartMatch(PlayMode::NORMAL);
    auto* turret = Skill(2013).Casting<CharacterSkillContext_UseItem>();
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(turret->GetPanelTitle(), "Place a turret");
    EXPECT_EQ(turret->GetPanelButton(), "Place");
    EXPECT_EQ(turret->GetPanelTooltip(), "Needs a gun");
    // The subheading's number is appended to the id, so 2 reads the key ending in 2013_2.
    EXPECT_EQ(turret->GetSubHeading(2), "Where");
    // The argument replaces {0} in the localised text.
    EXPECT_EQ(turret->GetCastingEndLog("Lake, Hill"), "A turret watches Lake, Hill");
    EXPECT_EQ(turret->GetCastingCancelLog(), "The turret stays packed");

    // Missing keys come back as themselves, except the tooltip, which is empty.
    auto* consecration = Skill(2033).Casting<CharacterSkillContext_UseItem>();
    ASSERT_NE(consecration, nullptr);
    EXPECT_EQ(consecration->GetPanelTitle(), "Skill_PanelTitle/2033");
    EXPECT_EQ(consecration->GetPanelButton(), "Skill_PanelButton/2033");
    EXPECT_EQ(consecration->GetPanelTooltip(), "");
    EXPECT_EQ(consecration->GetSubHeading(1), "Skill_PanelSubheading/2033_1");
    EXPECT_EQ(consecration->GetCastingCancelLog(), "Skill_CastCancel/2033");

    // The evolution names its last step when the next form evolves no further.
    auto* evolve = Skill(2030).Casting<CharacterSkillContext_UseItem>();
    // The title depends on the weapon worn at the time of the call, looking two steps along the
    // chain: whether it has a next form, and whether that form has one too.
    ASSERT_NE(evolve, nullptr);
    EXPECT_EQ(evolve->GetPanelTitle(), "Call the spirit") << "bare-handed";
    Wear(ItemType::WEAPON, kSword);
    EXPECT_EQ(evolve->GetPanelTitle(), "Call the spirit") << "the sabre evolves again";
    Wear(ItemType::WEAPON, kSabre);
    // The sabre becomes the blade, which has no child, so the _sub title is chosen. With the sword
    // the next form is the sabre, which still has a child, so the ordinary title stays.
    EXPECT_EQ(evolve->GetPanelTitle(), "The last form");
    Wear(ItemType::WEAPON, kBlade);
    EXPECT_EQ(evolve->GetPanelTitle(), "Call the spirit") << "nothing to evolve into";
}

// The status icons keep the stack each skill icon shows; the potential skill has no icon.
TEST_F(VariantReadinessTest, TheStatusIconsKeepTheStackOfEachSkillIcon)
{
    StartMatch(PlayMode::NORMAL);
    // Set and applied before the strip opens, because the icons are chosen while it is being
    // built.
    record.potentialSkillId = 2004;
    Apply();
    Skill(2023).SetStack(2, 3);
    // Gives the player the potential skill's context, so its missing icon is due to its being the
    // potential skill and not to the player lacking it.
    Skill(2004);
    OpenStatusIcons();
    PanelStatusIcon* icons = PanelStatusIcon::Instance();
    ASSERT_NE(icons, nullptr);
    EXPECT_TRUE(icons->IsAvailableStackDefaultSkills(2023));
    EXPECT_FALSE(icons->p_skills().Contains(2004));
    // Asking about a skill that has no icon answers false and also writes a log entry, which the
    // next line looks for.
    EXPECT_FALSE(icons->IsAvailableStackDefaultSkills(2004));
    EXPECT_TRUE(logs->Contains("[PanelStatusIcon.IsAvailableStackDefaultSkills] "));

    // With no stack left the answer becomes false, but the icon stays in the collection and keeps
    // its maximum of 3.
    Skill(2023).SetStack(0, 3);
    EXPECT_FALSE(icons->IsAvailableStackDefaultSkills(2023));
    ASSERT_NE(icons->p_skills().Find(2023), nullptr);
    const StatusIcon* icon = icons->p_skills().Find(2023)->Get();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->p_maxStack(), 3);
    EXPECT_EQ(icon->p_sortingGroup(), static_cast<int32_t>(PanelStatusIcon::IconGroup::Field));

    // Building again adds nothing twice.
    icons->InitSkillContext();
    // One icon remains, that of 2023: the second build finds it already there, logs the attempt
    // and leaves the collection as it was.
    EXPECT_EQ(icons->p_skills().Size(), 1u);
    EXPECT_TRUE(logs->Contains("[PanelStatusIcon] tried to create duplicated icon"));
}

} // namespace
