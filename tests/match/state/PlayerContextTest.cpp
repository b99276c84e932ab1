/*
 * Checks how a player context keeps one character's running state, and which events it raises on
 * the bus and in what order, when start data, later full records or single updates arrive. Start
 * makes a context through the fixture, while Root builds a whole match root and runs Init, which
 * registers the skills of class, potential and perk. Both attach a Journal that turns events into
 * text lines, so a test acts once and then compares the lines and the getters. The context holds
 * the last record and, beside it, running copies such as wounds, equipment and remember box; many
 * tests turn on where the two differ. The item, skill, class and perk tables are static, so the
 * fixtures fill them before a context is made.
 */
#include "match/state/PlayerContext.h"

#include "data/lookups/FieldCharacterLookups.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/PerkDB.h"
#include "match/Ingame.h"
#include "match/state/CharacterSkillContext.h"
#include "match/state/GameContext.h"
#include "match/state/SkillFixture.h"
#include "match/state/StatusEffectContext.h"
#include "match/state/TeamGameContext.h"
#include "match/state/TeamPlayerContext.h"
#include "model/records/FieldType.h"

#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using namespace skilltest;
namespace M = Varnholt::Model;

namespace
{

// Item codes. PlayerContextTest::SetUp gives each one a row with its slot, its weapon type and
// what it is loaded with.
constexpr int32_t kBlade = 11001;
constexpr int32_t kBow = 12001;
constexpr int32_t kGun = 13001;
constexpr int32_t kBladeStab = 14001;
constexpr int32_t kQuiver = 15001;
// The class StartRecord carries and the one PlayerContextInitTest gives skills to; the two must
// agree, or Init finds no class skills.
constexpr int32_t kClass = 5;
// A skill that tests add by hand when they need one whose shown state can change.
constexpr int32_t kAnySkill = 9901;

// Every event of the bus a player context raises, as one line each, in the order raised.
class Journal
{
public:
    // Drops the old subscriptions first, so listening again on the same bus does not write each
    // event twice. Lines gathered earlier stay. The handlers hold a pointer to this journal, so it
    // must not be moved or copied while it listens.
    void Listen(IngameEventManager& bus)
    {
        _subscriptions.clear();
        // The pointer can be null: removing all equipment raises this event with nullptr, and the
        // line then reads "Equipments null".
        _subscriptions.push_back(bus.OnEquipmentsUpdated.Subscribe(
            [this](const M::Equipments* e) { Add("Equipments", e != nullptr ? "set" : "null"); }));
        _subscriptions.push_back(bus.OnUpdateInventory.Subscribe(
            [this](const M::Inventory* i) { Add("Inventory", i != nullptr ? "set" : "null"); }));
        _subscriptions.push_back(bus.OnUpdateCharacterLevelAndExp.Subscribe(
            [this](int32_t level, float exp, bool up) { Add("Level", level, exp, up ? "up" : "same"); }));
        _subscriptions.push_back(bus.OnUpdateCharacterOffenceAndDeffence.Subscribe(
            [this](float offence, float defence) { Add("OffenceAndDeffence", offence, defence); }));
        // The order is change, value now, maximum: "Health -20 70 110" is a loss of 20 that leaves
        // 70 of 110.
        _subscriptions.push_back(bus.OnUpdateCharacterHealth.Subscribe(
            [this](float delta, float now, float max) { Add("Health", delta, now, max); }));
        _subscriptions.push_back(bus.OnUpdateCharacterStamina.Subscribe(
            [this](float delta, float now, float max) { Add("Stamina", delta, now, max); }));
        _subscriptions.push_back(bus.OnUpdateHealthStatus.Subscribe(
            [this](M::HealthStatus status) { Add("HealthStatus", static_cast<int>(status)); }));
        _subscriptions.push_back(bus.OnUpdateBattleAbility.Subscribe(
            [this](float offence, float defence) { Add("BattleAbility", offence, defence); }));
        _subscriptions.push_back(
            bus.OnRemoveWound.Subscribe([this](WoundType w) { Add("RemoveWound", static_cast<int>(w)); }));
        _subscriptions.push_back(
            bus.OnAddWound.Subscribe([this](WoundType w) { Add("AddWound", static_cast<int>(w)); }));
        _subscriptions.push_back(bus.OnUpdateCharacterStance.Subscribe(
            [this](CharacterStance s) { Add("Stance", static_cast<int>(s)); }));
        _subscriptions.push_back(bus.OnUpdateTopFamiliarity.Subscribe(
            [this](QeE_WEAPON_TYPE t, float value) { Add("TopFamiliarity", static_cast<int>(t), value); }));
        _subscriptions.push_back(bus.OnUpdateEquipFamiliarity.Subscribe(
            [this](QeE_WEAPON_TYPE t, float value) { Add("EquipFamiliarity", static_cast<int>(t), value); }));
        // The skill is read without a null check, so this event has to carry one.
        _subscriptions.push_back(bus.OnUpdateSkillStatus.Subscribe([this](CharacterSkillContext* c)
                                                                   { Add("SkillStatus", c->GetSkillId()); }));
        _subscriptions.push_back(bus.OnMuteUpdate.Subscribe([this] { Add("Mute"); }));
        _subscriptions.push_back(bus.OnFieldUpdate.Subscribe([this] { Add("Field"); }));
        _subscriptions.push_back(bus.OnUpdateAllTeamPlayers.Subscribe([this] { Add("TeamPlayers"); }));
    }
    std::vector<std::string> lines;

    // The lines that begin with that event's name.
    [[nodiscard]] std::vector<std::string> Of(const std::string& event) const
    {
        std::vector<std::string> found;
        // The space after the name keeps apart events whose names begin alike: "Health" finds
        // "Health -20 70 110" but not "HealthStatus 3". An event without arguments is a line equal
        // to its bare name.
        for (const std::string& line : lines)
            if (line == event || line.rfind(event + " ", 0) == 0)
                found.push_back(line);
        return found;
    }

private:
    // Numbers take the stream's default format, so 12.0f is written as 12 and 0.25f as 0.25.
    // Expected lines must be spelled that way.
    template <typename... Args> void Add(const char* event, const Args&... args)
    {
        std::ostringstream line;
        line << event;
        ((line << ' ' << args), ...);
        lines.push_back(line.str());
    }
    // Declared after lines, so it is destroyed before them and no handler is left that could write
    // into a vector already gone.
    std::vector<engine::Subscription> _subscriptions;
};

M::FamiliarityStatus Familiarity(QeE_WEAPON_TYPE type, float base)
{
    M::FamiliarityStatus status;
    status.weaponType = type;
    status.baseFamiliarity = base;
    return status;
}

// Items differ by their code alone; each is a blade, which the bag in the equipment test depends
// on.
M::FieldItem Remembered(const std::string& code)
{
    M::FieldItem item;
    item.fieldItemCode = code;
    item.item = kBlade;
    return item;
}

// A weapon (0 for none) with that many projectiles loaded, and a trinket (0 for none).
M::Equipments Equip(int32_t weapon, int32_t loaded = 0, int32_t trinket = 0, int32_t trinketLoaded = 0)
{
    M::Equipments equipments;
    const auto weaponSlot = static_cast<int32_t>(ItemType::WEAPON);
    const auto trinketSlot = static_cast<int32_t>(ItemType::TRINKET);
    // A zero leaves the slot out altogether instead of filling it with item 0, so "no weapon"
    // really means that the slot has no entry.
    if (weapon != 0)
    {
        M::EquipmentsLookups::AddEquipItem(equipments, weaponSlot, weapon);
        // The slot was filled on the line before, so the result can be used unchecked; for a slot
        // without an item GetEquipItem gives null.
        equipments.GetEquipItem(weaponSlot)->loadingQuantity = loaded;
    }
    if (trinket != 0)
    {
        M::EquipmentsLookups::AddEquipItem(equipments, trinketSlot, trinket);
        equipments.GetEquipItem(trinketSlot)->loadingQuantity = trinketLoaded;
    }
    return equipments;
}

// Each call makes an object not yet marked as used. That matters because a context applies an
// ability object only once, going by its mark and not by its numbers.
M::CharacterAbility Ability(int32_t level, float health, float maxHealth, float stamina, float maxStamina)
{
    M::CharacterAbility ability;
    ability.level = level;
    ability.health = health;
    ability.maxHealth = maxHealth;
    ability.stamina = stamina;
    ability.maxStamina = maxStamina;
    return ability;
}

// Gives the context an item table with two blade-type weapons, a bow, a gun and a quiver, enough
// to tell apart the rules for loaded, unloaded and two-way weapons.
class PlayerContextTest : public SkillWorld
{
protected:
    void SetUp() override
    {
        SkillWorld::SetUp();
        ItemDB::Model items;
        auto weapon = [&](int32_t code, QeE_WEAPON_TYPE type, M::LoadableType loads)
        {
            ItemData row;
            row.code = code;
            row.itemTypeCode = static_cast<int32_t>(ItemType::WEAPON);
            row.weaponType = type;
            row.loadableType = loads;
            items.items.push_back(row);
        };
        weapon(kBlade, QeE_WEAPON_TYPE::BLADE, M::LoadableType::NONE);
        weapon(kBow, QeE_WEAPON_TYPE::BOW, M::LoadableType::ARROW);
        weapon(kGun, QeE_WEAPON_TYPE::GUN, M::LoadableType::BULLET);
        weapon(kBladeStab, QeE_WEAPON_TYPE::BLADE_STAB, M::LoadableType::NONE);
        ItemData quiver;
        // A quiver loads with ARROW just as the bow does. Its own load is what lets an empty bow
        // still count as a bow in the familiarity test.
        quiver.code = kQuiver;
        quiver.itemTypeCode = static_cast<int32_t>(ItemType::TRINKET);
        quiver.loadableType = M::LoadableType::ARROW;
        items.items.push_back(quiver);
        GameDB::item = std::make_shared<const ItemDB>(std::move(items));
        // GameDB shares the fixture's table and does not copy it, so rows a derived fixture
        // appends later are seen through GameDB too.
        GameDB::skill = skills;
    }
    void TearDown() override
    {
        // Root keeps its match root in a static pointer, which would otherwise outlast this test
        // and its bus.
        Ingame::inst.reset();
        SkillWorld::TearDown();
    }

    // The start record most tests begin from: a blade, two wounds, a remember box of two items.
    static M::FieldCharacter StartRecord()
    {
        M::FieldCharacter record;
        record.userNickname = "Ansel";
        record.characterClass = kClass;
        // The base for the changes tests expect: from health 90 and stamina 40, a record with 70
        // and 45 announces -20 and 5.
        record.characterAbility = Ability(2, 90.0f, 100.0f, 40.0f, 50.0f);
        record.characterAbility->offence = 10.0f;
        record.characterAbility->defence = 5.0f;
        record.equipments = Equip(kBlade);
        record.inventory = M::Inventory{};
        // The journal writes wounds as numbers: HEAD is 1, CHEST 3 and LEG 4.
        record.woundTypes = std::vector<WoundType>{WoundType::HEAD, WoundType::ARM};
        record.characterHealthStatus = M::HealthStatus::NORMAL;
        record.weaponVeteranGrades = std::vector<M::FamiliarityStatus>{
            Familiarity(QeE_WEAPON_TYPE::BLADE, 30.0f), Familiarity(QeE_WEAPON_TYPE::BOW, 10.0f)};
        record.myWeaponType = QeE_WEAPON_TYPE::BLADE;
        record.memoryFieldItem = std::vector<M::FieldItem>{Remembered("m-1"), Remembered("m-2")};
        return record;
    }
    static M::MyInfoData StartData(const M::FieldCharacter& record, PlayMode mode = PlayMode::NORMAL)
    {
        M::MyInfoData data;
        data.mode = static_cast<int32_t>(mode);
        data.fieldType = 7;
        data.fieldCharacter = record;
        return data;
    }
    // A match root on the fixture's bus, Init included (team contexts in the team modes).
    PlayerContext& Root(const M::FieldCharacter& record, PlayMode mode = PlayMode::NORMAL)
    {
        // Both contexts are built from this local, which lasts until the return and so covers Init
        // as well.
        const M::MyInfoData data = StartData(record, mode);
        std::unique_ptr<GameContext> game;
        std::unique_ptr<PlayerContext> me;
        // The mode picks the kind of both contexts together. The area test relies on this, as the
        // event for the team views is expected in team modes only.
        if (PlayModeExtension::IsTeamMode(mode))
        {
            game = std::make_unique<TeamGameContext>(bus, &data);
            me = std::make_unique<TeamPlayerContext>(bus, data);
        }
        else
        {
            game = std::make_unique<GameContext>(bus, &data);
            me = std::make_unique<PlayerContext>(bus, data);
        }
        // This replaces the root of an earlier call, so a player reference returned by that call
        // must not be used any more.
        Ingame::inst = std::make_shared<Ingame>(bus, std::move(me), std::move(game), false);
        Ingame::inst->Init();
        // On the first call the journal misses whatever Init raises. On a later call it is still
        // subscribed to the same bus during Init, so a test that calls Root repeatedly clears the
        // lines before it compares them.
        journal.Listen(*bus);
        return Ingame::inst->player();
    }
    // Unlike Root, this makes no team contexts and does not call Init itself; a test that needs a
    // skill adds it with AddSkillContext.
    PlayerContext& Start(const M::FieldCharacter& record = StartRecord())
    {
        const M::MyInfoData data = StartData(record);
        PlayerContext& me = MakePlayer(&data);
        journal.Listen(*bus);
        return me;
    }

    Journal journal;
};

// ---- Construction ----

TEST_F(PlayerContextTest, TheStartDataFillsTheRunningCopies)
{
    M::FieldCharacter record = StartRecord();
    record.activeEmoticon = "Cheer";
    M::MyInfoData data = StartData(record);
    data.fieldStatusSet = std::vector<M::FieldStatusSet>(2);
    data.isObserverMode = true;
    PlayerContext& me = MakePlayer(&data);

    EXPECT_EQ(me.currentFieldType, 7);
    EXPECT_FLOAT_EQ(me.GetHealth(), 90.0f);
    EXPECT_FLOAT_EQ(me.GetMaxStamina(), 50.0f);
    EXPECT_EQ(me.GetLevel(), 2);
    EXPECT_EQ(me.woundTypes, (std::vector<WoundType>{WoundType::HEAD, WoundType::ARM}));
    EXPECT_EQ(me.topFamiliarityType, QeE_WEAPON_TYPE::BLADE);
    EXPECT_EQ(me.myWeaponType, QeE_WEAPON_TYPE::BLADE);
    EXPECT_EQ(me.fieldStatusSet.size(), 2u);
    EXPECT_TRUE(me.observer);
    EXPECT_TRUE(me.memoryFieldItem.empty()) << "the remember box is taken only from later records";
    EXPECT_EQ(me.LastWordCount(), 2);
    EXPECT_EQ(me.GetEquipedItem(ItemType::WEAPON), kBlade);
    EXPECT_EQ(me.emojiName(), "Cheer");

    // Parts the record leaves out start empty.
    M::FieldCharacter bare;
    bare.userNickname = "Bryn";
    const M::MyInfoData bareData = StartData(bare);
    PlayerContext& other = MakePlayer(&bareData);
    ASSERT_TRUE(other.inventory && other.equipments);
    EXPECT_TRUE(other.inventory->FieldItems.empty());
    EXPECT_EQ(other.GetEquipedFieldItem(ItemType::WEAPON), nullptr);
    EXPECT_TRUE(other.woundTypes.empty());
    EXPECT_EQ(other.GetMyNickname(), "Bryn");
}

// Missing character data is no hard failure: it is logged, an empty record takes its place so that
// fieldCharacter can still be read, and the area is taken from the start data as usual.
TEST_F(PlayerContextTest, StartDataWithoutACharacterIsLoggedAndStartsEmpty)
{
    M::MyInfoData data;
    data.fieldType = 3;
    PlayerContext& me = MakePlayer(&data);
    EXPECT_TRUE(logs->Contains("[PlayerContext] the start data carries no character"));
    ASSERT_TRUE(me.fieldCharacter.has_value());
    EXPECT_EQ(me.GetMyNickname(), "");
    EXPECT_EQ(me.GetUsedWeaponType(), QeE_WEAPON_TYPE::PUNCH);
    EXPECT_EQ(me.currentFieldType, 3);
    // Init has to cope with a record that names no class and no perks, and registers nothing.
    me.Init();
    EXPECT_TRUE(me.p_skillContexts().empty());
}

// Built from the bus alone, without start data. Its record already has an ability, an inventory
// and equipment, so those parts can be read at once, and bare hands are the weapon in use.
TEST_F(PlayerContextTest, AnEmptyCharacterForScriptedPlay)
{
    ScenarioPlayerContext me(bus);
    ASSERT_TRUE(me.fieldCharacter && me.fieldCharacter->characterAbility && me.fieldCharacter->inventory &&
                me.fieldCharacter->equipments);
    EXPECT_EQ(me.myWeaponType, QeE_WEAPON_TYPE::PUNCH);
    EXPECT_EQ(me.GetEquipFamiliarity(), QeE_WEAPON_TYPE::PUNCH);
    EXPECT_TRUE(me.woundTypes.empty());
    EXPECT_EQ(me.LastWordCount(), 2);
    EXPECT_EQ(me.emojiName(), "default");
}

// ---- A full record ----

TEST_F(PlayerContextTest, AFullRecordRaisesItsEventsInOrderAndReadsFamiliarityFromTheRecordHeld)
{
    PlayerContext& me = Start();
    ASSERT_NE(me.AddSkillContext(Row(kAnySkill)), nullptr);
    // Moved to the POW camp without an area event: the skill's shown state changes at the next
    // refresh of the skills.
    me.currentFieldType = static_cast<int32_t>(FieldType::POWCAMP);
    journal.lines.clear();

    // Level 2 to 3 gives "up", health 90 to 70 gives -20 and stamina 40 to 45 gives 5.
    M::FieldCharacter next = StartRecord();
    // The same blade as before, yet its event is expected: equipment and inventory are announced
    // because the record carries them, not because they changed.
    next.equipments = Equip(kBlade);
    next.inventory = M::Inventory{};
    next.inventory->capacity = 8;
    next.characterAbility = Ability(3, 70.0f, 110.0f, 45.0f, 50.0f);
    next.characterAbility->exp = 0.25f;
    next.characterAbility->offence = 12.0f;
    next.characterAbility->defence = 6.0f;
    next.characterAbility->inherentMaxHealth = 105.0f;
    next.characterHealthStatus = M::HealthStatus::SLIGHT;
    next.CharacterOffence = 31.0f;
    next.CharacterDefence = 17.0f;
    // Compared with the HEAD and ARM held so far, HEAD is gone and is removed, CHEST is new and is
    // announced, and ARM raises nothing.
    next.woundTypes = std::vector<WoundType>{WoundType::ARM, WoundType::CHEST};
    next.characterStance = CharacterStance::BATTLE;
    next.memoryFieldItem = std::vector<M::FieldItem>{Remembered("m-2")};
    // The new grades make BOW the top type, 80 against 35, but the value sent with it is looked up
    // in the old record, where BOW has 10. Hence "TopFamiliarity 2 10": new type, old value.
    next.weaponVeteranGrades = std::vector<M::FamiliarityStatus>{Familiarity(QeE_WEAPON_TYPE::BLADE, 35.0f),
                                                                 Familiarity(QeE_WEAPON_TYPE::BOW, 80.0f)};
    next.lastFightUserNickName = "Bryn";
    me.UpdateFieldCharacter(&next);

    // HealthStatus comes twice: among the vitals because the status changed, and again at the very
    // end. The second call below changes no status and shows the closing one alone.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{
                                 "Equipments set",
                                 "Inventory set",
                                 "Level 3 0.25 up",
                                 "OffenceAndDeffence 12 6",
                                 "Health -20 70 110",
                                 "Stamina 5 45 50",
                                 "HealthStatus 3",
                                 "BattleAbility 31 17",
                                 "RemoveWound 1",
                                 "AddWound 3",
                                 "Stance 1",
                                 // Both familiarities are those of the record held until now.
                                 "TopFamiliarity 2 10",
                                 "EquipFamiliarity 1 30",
                                 "SkillStatus 9901",
                                 "HealthStatus 3",
                             }));
    EXPECT_FLOAT_EQ(me.GetFamiliarity(QeE_WEAPON_TYPE::BLADE), 35.0f) << "the new record is held now";
    EXPECT_EQ(me.topFamiliarityType, QeE_WEAPON_TYPE::BOW);
    EXPECT_FLOAT_EQ(me.GeInherentMaxHealth(), 105.0f);
    EXPECT_EQ(me.inventory->capacity, 8);
    EXPECT_EQ(me.lastAttackTarget, "Bryn");
    // The running box was still empty at this point, so the loss is measured against the record
    // held, which listed m-1 and m-2.
    ASSERT_EQ(me.memoryFieldItem.size(), 1u) << "a remember box that lost an item is taken";
    EXPECT_EQ(me.memoryFieldItem[0].fieldItemCode, "m-2");
    EXPECT_TRUE(me.HasWound(WoundType::CHEST));
    EXPECT_FALSE(me.HasWound(WoundType::HEAD));
    EXPECT_EQ(me.p_fieldCharacterUpdates(), 1);

    // The same object again: its ability is applied already, and nothing else changed.
    journal.lines.clear();
    // The first call marked the ability inside next, so level, health and stamina stay silent.
    // Wounds, stance and top type now equal what is held. The familiarity reads 35, because the
    // record held is now the new one.
    me.UpdateFieldCharacter(&next);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"Equipments set", "Inventory set", "BattleAbility 31 17",
                                        "EquipFamiliarity 1 35", "HealthStatus 3"}));
}

TEST_F(PlayerContextTest, ARememberBoxThatOnlyGrewIsNotTaken)
{
    PlayerContext& me = Start();
    // A code that neither record lists, so a box that was kept can be told from one that was
    // taken.
    me.UpdateMemoryFieldItem({Remembered("held")});
    M::FieldCharacter grown = StartRecord();
    // The box now has m-1, m-2 and m-3. Both items of the record held are still in it, so nothing
    // counts as lost and the running box is left alone.
    grown.memoryFieldItem->push_back(Remembered("m-3"));
    me.UpdateFieldCharacter(&grown);
    ASSERT_EQ(me.memoryFieldItem.size(), 1u);
    EXPECT_EQ(me.memoryFieldItem[0].fieldItemCode, "held");
}

TEST_F(PlayerContextTest, ARecordLeavingPartsOutKeepsThem)
{
    PlayerContext& me = Start();
    me.UpdateMemoryFieldItem({Remembered("held")});
    M::FieldCharacter sparse;
    // Weapon type and health status repeat what the start record had, so they bring no change of
    // their own; what is tested are the parts left unset.
    sparse.userNickname = "Ansel";
    sparse.myWeaponType = QeE_WEAPON_TYPE::BLADE;
    sparse.characterHealthStatus = M::HealthStatus::NORMAL;
    me.UpdateFieldCharacter(&sparse);
    // An absent wound list is not read as an empty one, so HEAD and ARM are neither healed nor
    // announced.
    for (const char* event :
         {"Equipments", "Inventory", "Level", "Health", "Stamina", "AddWound", "RemoveWound"})
        EXPECT_TRUE(journal.Of(event).empty()) << event;
    EXPECT_EQ(me.GetEquipedItem(ItemType::WEAPON), kBlade);
    ASSERT_TRUE(me.inventory.has_value());
    EXPECT_FLOAT_EQ(me.GetHealth(), 90.0f);
    EXPECT_EQ(me.woundTypes, (std::vector<WoundType>{WoundType::HEAD, WoundType::ARM}));
    ASSERT_EQ(me.memoryFieldItem.size(), 1u) << "a record without a remember box is no emptied box";
    EXPECT_EQ(me.memoryFieldItem[0].fieldItemCode, "held");
    EXPECT_EQ(me.fieldCharacter->userNickname, "Ansel");
    // From here the record and the running copies differ: me.woundTypes still has both wounds
    // while the record has no list. Code that wants the current wounds must read the running copy.
    EXPECT_FALSE(me.fieldCharacter->woundTypes.has_value()) << "the record itself is replaced whole";

    // No record at all only refreshes the skills' shown states.
    ASSERT_NE(me.AddSkillContext(Row(kAnySkill)), nullptr);
    // Written straight into the field, so no area event is raised and the skill's shown state is
    // out of date until the next refresh.
    me.currentFieldType = static_cast<int32_t>(FieldType::POWCAMP);
    journal.lines.clear();
    me.UpdateFieldCharacter(nullptr);
    EXPECT_EQ(journal.lines, std::vector<std::string>{"SkillStatus 9901"});
    // A null record is not counted as an update.
    EXPECT_EQ(me.p_fieldCharacterUpdates(), 1);
}

// ---- The ability, applied once ----

TEST_F(PlayerContextTest, OneAbilityObjectIsAppliedOnceAcrossASearchResultAndItsRecord)
{
    PlayerContext& me = Start();
    // The search result's character, as the session holds it: its ability is applied when the
    // result arrives, the whole record when the walk ends.
    M::FieldCharacter found = StartRecord();
    found.characterAbility = Ability(3, 64.0f, 100.0f, 30.0f, 50.0f);
    // The ability is taken by reference and marked on the object inside found. When the whole
    // record follows, the mark stops a second round, so the drop from 90 to 64 is announced once,
    // as -26.
    me.UpdateCharacterAbility(*found.characterAbility);
    EXPECT_TRUE(found.characterAbility->isAlreadyUsed) << "the mark is on the caller's object";
    me.UpdateFieldCharacter(&found);

    for (const char* event : {"Level", "OffenceAndDeffence", "Health", "Stamina"})
        EXPECT_EQ(journal.Of(event).size(), 1u) << event;
    EXPECT_EQ(journal.Of("Health"), std::vector<std::string>{"Health -26 64 100"});
    ASSERT_TRUE(me.fieldCharacter->characterAbility.has_value());
    EXPECT_TRUE(me.fieldCharacter->characterAbility->isAlreadyUsed);

    // A new ability object is applied even when its numbers are the same.
    M::FieldCharacter again = StartRecord();
    // The same numbers in a new, unmarked object: it is applied again and announces a change of 0,
    // and level 3 against 3 reads "same".
    again.characterAbility = Ability(3, 64.0f, 100.0f, 30.0f, 50.0f);
    me.UpdateFieldCharacter(&again);
    EXPECT_EQ(journal.Of("Health"), (std::vector<std::string>{"Health -26 64 100", "Health 0 64 100"}));
    EXPECT_EQ(journal.Of("Level"), (std::vector<std::string>{"Level 3 0 up", "Level 3 0 same"}));
}

TEST_F(PlayerContextTest, TheLevelUpFlagNeedsAHigherLevel)
{
    PlayerContext& me = Start();
    // From level 2 the first call is a rise. The second brings only more experience, and the third
    // lowers the level, which is accepted as it comes but is not flagged.
    me.UpdateLevelAndExp(3, 0.5f);
    me.UpdateLevelAndExp(3, 0.75f);
    me.UpdateLevelAndExp(1, 0.0f);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"Level 3 0.5 up", "Level 3 0.75 same", "Level 1 0 same"}));
    EXPECT_EQ(me.GetLevel(), 1);
}

// ---- Vitals ----

TEST_F(PlayerContextTest, VitalUpdatesAndTheChangeTheyAnnounce)
{
    // In AddStamina and AddHealth the second argument is added to the maximum; in the Update and
    // Set calls it is the new maximum itself.
    struct Case
    {
        const char* name;
        std::function<void(PlayerContext&)> act;
        std::string event;
        float health;
        float maxHealth;
        float stamina;
        float maxStamina;
    };
    // Each case starts at 90 of 100 for both vitals. AddHealth caps the value but not the change:
    // 90 + 30 ends at 100 and still announces 30. AddStamina has no cap, so it ends at 120 of 100.
    // The Update calls announce new minus old, 70 - 90 = -20. SetStamina caps 150 to 100 and
    // announces 0, although the value rose from 90.
    const Case cases[] = {
        {"stamina may pass its maximum", [](PlayerContext& p) { p.AddStamina(30.0f, 0.0f); },
         "Stamina 30 120 100", 90, 100, 120, 100},
        {"health stops at its maximum", [](PlayerContext& p) { p.AddHealth(30.0f, 0.0f); },
         "Health 30 100 100", 100, 100, 90, 100},
        {"a loss and a larger maximum", [](PlayerContext& p) { p.AddHealth(-20.0f, 10.0f); },
         "Health -20 70 110", 70, 110, 90, 100},
        {"a set health announces the change",
         [](PlayerContext& p) { p.UpdateCharacterHealth(70.0f, 100.0f); }, "Health -20 70 100", 70, 100, 90,
         100},
        {"a set stamina announces the change",
         [](PlayerContext& p) { p.UpdateCharacterStamina(95.0f, 120.0f); }, "Stamina 5 95 120", 90, 100, 95,
         120},
        {"a forced stamina stops at its maximum", [](PlayerContext& p) { p.SetStamina(150.0f, 100.0f); },
         "Stamina 0 100 100", 90, 100, 100, 100},
    };
    PlayerContext& me = Start();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // One context serves all the cases, so its vitals are put back before each. Writing the
        // field directly raises no event.
        me.ability = Ability(2, 90.0f, 100.0f, 90.0f, 100.0f);
        journal.lines.clear();
        c.act(me);
        EXPECT_EQ(journal.lines, std::vector<std::string>{c.event});
        EXPECT_FLOAT_EQ(me.GetHealth(), c.health);
        EXPECT_FLOAT_EQ(me.GetMaxHealth(), c.maxHealth);
        EXPECT_FLOAT_EQ(me.GetStamina(), c.stamina);
        EXPECT_FLOAT_EQ(me.GetMaxStamina(), c.maxStamina);
        EXPECT_EQ(me.IsFullHealth(), c.health >= c.maxHealth);
    }
}

// ---- Wounds ----

TEST_F(PlayerContextTest, ARecordHealsOneWoundAndAnnouncesOneNewWound)
{
    M::FieldCharacter start = StartRecord();
    // Starts without wounds, so that both wounds of the next record are new to the context.
    start.woundTypes = std::vector<WoundType>{};
    PlayerContext& me = Start(start);

    M::FieldCharacter wounded = StartRecord();
    // LEG comes first in the list and is the one announced, although CHEST has the lower number:
    // list order decides.
    wounded.woundTypes = std::vector<WoundType>{WoundType::LEG, WoundType::CHEST};
    me.UpdateFieldCharacter(&wounded);
    EXPECT_EQ(journal.Of("AddWound"), std::vector<std::string>{"AddWound 4"});
    EXPECT_TRUE(me.HasWound(WoundType::CHEST)) << "the record lists it before it is announced";

    // The wound list is unchanged, but CHEST has not been announced yet, and this record brings it
    // out. A context that compared the new list only with its last list would never announce the
    // second wound.
    M::FieldCharacter still = wounded;
    me.UpdateFieldCharacter(&still);
    EXPECT_EQ(journal.Of("AddWound"), (std::vector<std::string>{"AddWound 4", "AddWound 3"}));
    EXPECT_EQ(me.woundTypes, (std::vector<WoundType>{WoundType::LEG, WoundType::CHEST}));

    // Both healed: one removal per record as well; a NONE in the list is no wound.
    M::FieldCharacter healed = StartRecord();
    // LEG and CHEST are both missing from this list. The first update removes LEG and adds HEAD;
    // the second, with the same object, removes CHEST. NONE never reaches the running list.
    healed.woundTypes = std::vector<WoundType>{WoundType::NONE, WoundType::HEAD};
    me.UpdateFieldCharacter(&healed);
    EXPECT_EQ(journal.Of("RemoveWound"), std::vector<std::string>{"RemoveWound 4"});
    EXPECT_EQ(journal.Of("AddWound").back(), "AddWound 1");
    me.UpdateFieldCharacter(&healed);
    EXPECT_EQ(journal.Of("RemoveWound"), (std::vector<std::string>{"RemoveWound 4", "RemoveWound 3"}));
    EXPECT_EQ(me.woundTypes, std::vector<WoundType>{WoundType::HEAD});

    // Held or NONE wounds announce nothing; an unknown one removes nothing.
    journal.lines.clear();
    me.AddWound(WoundType::HEAD);
    me.AddWound(WoundType::NONE);
    me.RemoveWound(WoundType::ARM);
    EXPECT_TRUE(journal.lines.empty());
}

// ---- Skill registries ----

class PlayerContextInitTest : public PlayerContextTest
{
protected:
    // Fills the tables Init reads. Ids are grouped by how a skill comes in: 31xx from the class,
    // 3201 as the potential skill, 40xx through perks, and 5101 through the record's status list.
    void SetUp() override
    {
        PlayerContextTest::SetUp();
        auto row = [&](int32_t id, MapType map, SkillHolder holder)
        {
            SkillData data = Row(id, SkillType::FIELD, holder);
            data.mapType = map;
            skills->skillData.push_back(data);
        };
        // The map and the holder decide. A NORMAL match takes TARSK rows and a TEAM match ROVEV
        // rows; ALL fits both and NONE neither. CHARACTER and POTENTIAL holders pass, while 3104
        // fits the NORMAL map but is left out because its holder is ITEM.
        row(3101, MapType::TARSK, SkillHolder::CHARACTER);
        row(3102, MapType::ROVEV, SkillHolder::CHARACTER);
        row(3103, MapType::ALL, SkillHolder::POTENTIAL);
        row(3104, MapType::TARSK, SkillHolder::ITEM);
        row(3105, MapType::NONE, SkillHolder::CHARACTER);
        row(3201, MapType::ROVEV, SkillHolder::POTENTIAL);
        row(4001, MapType::ALL, SkillHolder::NONE);
        row(4002, MapType::ALL, SkillHolder::NONE);
        row(4003, MapType::ALL, SkillHolder::NONE);
        // No class or perk names this one. It comes in through the record's status list and goes
        // to the separate registry of item skills.
        row(5101, MapType::ALL, SkillHolder::ITEM);

        auto characters = std::make_shared<CharacterDB>();
        CharacterClassData cls;
        cls.characterNum = kClass;
        // The order matters to the tests: skills are registered in the order of this list, and the
        // expected ids are compared in order.
        cls.skills = {3101, 3102, 3103, 3104, 3105};
        characters->characterClasses = {cls};
        GameDB::character = characters;

        PerkDB::Model perks;
        // Level 1 makes a perk a main perk. Perks 100 and 101 can bring their skills, while 200
        // has level 2 and its skill 4003 is registered in none of the cases.
        auto perk = [&](int32_t id, int32_t level, int32_t skill)
        {
            PerkData data;
            data.id = id;
            data.level = level;
            data.skill_id = skill;
            perks.perkData.push_back(data);
        };
        perk(100, 1, 4001);
        perk(101, 1, 4002);
        perk(200, 2, 4003);
        GameDB::perk = std::make_shared<const PerkDB>(std::move(perks));
    }
    // Gives the ids in the order of registration. Item skills are kept elsewhere and do not show
    // up here.
    static std::vector<int32_t> SkillIds(const PlayerContext& player)
    {
        std::vector<int32_t> ids;
        for (const auto& context : player.p_skillContexts())
            ids.push_back(context->GetSkillId());
        return ids;
    }
};

TEST_F(PlayerContextInitTest, TheCharacterSkillsOfTheMatchMapAndEveryMapAreRegistered)
{
    struct Case
    {
        PlayMode mode;
        std::vector<int32_t> skills;
    };
    for (const Case& c :
         {Case{PlayMode::NORMAL, {3101, 3103, 3201}}, Case{PlayMode::TEAM, {3102, 3103, 3201}}})
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        M::FieldCharacter record = StartRecord();
        // The potential skill is taken whatever its map; one already registered is not taken twice.
        record.potentialSkillId = 3201;
        // The status list does two things. For a registered skill it starts the cool time, 12 for
        // 3101 in the NORMAL match; for 5101, held by an item, it makes an item skill. In the TEAM
        // match 3101 is not registered and its entry leads to nothing.
        record.skillStatusList = {Status(3101, 0.0f, 12.0f), Status(5101, 6.0f, 0.0f)};
        const PlayerContext& me = Root(record, c.mode);
        EXPECT_EQ(SkillIds(me), c.skills);
        EXPECT_FALSE(logs->Contains("Duplciated specialty"));
        ASSERT_EQ(me.p_itemSkillContexts().size(), 1u) << "the item skill of the record";
        EXPECT_EQ(me.p_itemSkillContexts()[0]->GetSkillId(), 5101);
        if (c.mode == PlayMode::NORMAL)
        {
            ASSERT_NE(me.FindSkillContext(3101), nullptr);
            EXPECT_TRUE(me.FindSkillContext(3101)->isCoolTimeRunning) << "started from the record's status";
        }
    }

    M::FieldCharacter twice = StartRecord();
    // The class has brought 3101 in already, so naming it as the potential skill adds nothing, and
    // 3201 is missing because the record no longer names it.
    twice.potentialSkillId = 3101;
    EXPECT_EQ(SkillIds(Root(twice)), (std::vector<int32_t>{3101, 3103}));
}

TEST_F(PlayerContextInitTest, OnlyTheFirstMainPerkBringsItsSkill)
{
    struct Case
    {
        const char* name;
        std::optional<std::vector<int32_t>> perks;
        std::vector<int32_t> skills;
    };
    // Init looks along the list for the first level-1 perk and stops there: {100, 101} gives 4001
    // alone, {200, 101} passes over 200 and gives 4002, and {999, 100} passes over an id without a
    // row. The perk's skill is registered after those of the class.
    const Case cases[] = {
        {"two main perks", std::vector<int32_t>{100, 101}, {3101, 3103, 4001}},
        {"a level-2 perk", std::vector<int32_t>{200}, {3101, 3103}},
        {"a level-2 perk first", std::vector<int32_t>{200, 101}, {3101, 3103, 4002}},
        {"an unknown perk first", std::vector<int32_t>{999, 100}, {3101, 3103, 4001}},
        {"no perk list", std::nullopt, {3101, 3103}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        M::FieldCharacter record = StartRecord();
        record.perkIdList = c.perks;
        EXPECT_EQ(SkillIds(Root(record)), c.skills);
    }
}

TEST_F(PlayerContextInitTest, ARejoinAppliesTheRecordThenRestartsTheCoolDowns)
{
    PlayerContext& me = Root(StartRecord());
    // This pointer is taken before the rejoin and read after it, so Update has to restart the cool
    // time on the existing context and must not build the skills anew.
    CharacterSkillContext* skill = me.FindSkillContext(3101);
    ASSERT_NE(skill, nullptr);
    ASSERT_FALSE(skill->isCoolTimeRunning);

    M::FieldCharacter rejoined = StartRecord();
    rejoined.userNickname = "Ansel";
    rejoined.characterAbility = Ability(4, 50.0f, 120.0f, 20.0f, 60.0f);
    // The last number is the cool time, 9 for 3101. Neither 0 nor 7777 is a registered skill, and
    // such entries must be passed over without harm to the rest.
    rejoined.skillStatusList = {Status(3101, 0.0f, 9.0f), Status(0, 0.0f, 5.0f), Status(7777, 0.0f, 5.0f)};
    Ingame::inst->Update(StartData(rejoined));
    EXPECT_EQ(me.GetLevel(), 4);
    EXPECT_EQ(me.p_fieldCharacterUpdates(), 1);
    EXPECT_TRUE(skill->isCoolTimeRunning);
    EXPECT_FLOAT_EQ(skill->cooltime, 9.0f);

    // Start data without a record leaves the record as it was.
    M::MyInfoData empty;
    Ingame::inst->Update(empty);
    EXPECT_EQ(me.GetLevel(), 4);
    // This counter goes up with each Update, with or without a record in the data, unlike the
    // count of records applied above.
    EXPECT_EQ(me.p_updateCount(), 2);
}

TEST_F(PlayerContextTest, TheFirstSkillThatRevealsPositionsIsHandedOver)
{
    PlayerContext& me = Start();
    std::vector<int32_t> handed;
    auto note = [&](CharacterSkillContext& skill) { handed.push_back(skill.GetSkillId()); };
    ASSERT_NE(me.AddSkillContext(Row(kAnySkill)), nullptr);
    // When no skill fits, the callback is not called at all, so a caller has to treat silence as
    // "none found".
    me.FindSkillContextByEverythingLocation(note);
    EXPECT_TRUE(handed.empty()) << "a skill that reveals nothing";

    constexpr int32_t kClairvoyance = 2004;
    constexpr int32_t kEyeOfAzrael = 2003;
    ASSERT_NE(me.AddSkillContext(Row(kClairvoyance)), nullptr);
    // Both added skills reveal positions. Only the one registered first is handed over, so the
    // search ends at the first match.
    ASSERT_NE(me.AddSkillContext(Row(kEyeOfAzrael)), nullptr);
    me.FindSkillContextByEverythingLocation(note);
    EXPECT_EQ(handed, std::vector<int32_t>{kClairvoyance});
    EXPECT_EQ(me.FindSkillContextByType(SkillActivateType::Field)->GetSkillId(), kAnySkill);
}

// ---- Mutes ----

TEST_F(PlayerContextTest, TheMuteListLivesInTheRecord)
{
    PlayerContext& me = Start();
    me.Mute("Bryn", true);
    // Muting a known name again changes its entry and does not add one. The entry stays with its
    // flag off, so being listed is not the same as being muted.
    me.Mute("Bryn", false);
    ASSERT_EQ(me.GetMuteList().size(), 1u);
    EXPECT_EQ(me.GetMuteList()[0].userName, "Bryn");
    EXPECT_FALSE(me.GetMuteList()[0].mute);
    EXPECT_FALSE(me.IsMuteUser("Bryn"));
    me.Mute("Cato", true);
    EXPECT_TRUE(me.IsMuteUser("Cato"));
    // The event is raised on each call of Mute, also when the call unmutes: three calls, three
    // lines.
    EXPECT_EQ(journal.Of("Mute").size(), 3u);

    M::FieldCharacter next = StartRecord();
    // The mute list is part of the record, and the record is replaced whole, so the entry for Cato
    // goes with the old one. This step and UpdateMuteList together raise a single Mute event,
    // taking the count from 3 to 4.
    me.UpdateFieldCharacter(&next);
    EXPECT_FALSE(me.IsMuteUser("Cato")) << "the next record brings its own list";
    me.UpdateMuteList({M::SilenceSet("Dara", true), M::SilenceSet("Eska", false)});
    EXPECT_TRUE(me.IsMuteUser("Dara"));
    EXPECT_FALSE(me.IsMuteUser("Eska"));
    EXPECT_EQ(journal.Of("Mute").size(), 4u);
}

// ---- Equipment and the weapon in use ----

TEST_F(PlayerContextTest, TheFamiliarityOfTheWeaponInUse)
{
    struct Case
    {
        const char* name;
        M::Equipments equipments;
        // Goes into myWeaponType, the weapon type as the server names it, which need not match the
        // item worn.
        QeE_WEAPON_TYPE served;
        float blade;
        float stab;
        // The familiarity is the type whose training counts at the moment; the category below is
        // the type of the weapon worn. An unloaded bow separates them: it counts as BLUNT but is
        // still a BOW.
        QeE_WEAPON_TYPE familiarity;
        QeE_WEAPON_TYPE category;
    };
    // Without a weapon the answer is PUNCH, whatever the server says. A bow or gun with nothing
    // loaded counts as BLUNT, but 5 arrows of its own or 3 in the quiver make the bow a BOW again.
    // A blade-and-stab weapon goes to the higher grade, so 20 against 25 is STAB, and a tie at 20
    // is BLADE. In the last case the familiarity follows the server's BLUNT while the category
    // follows the blade worn.
    const Case cases[] = {
        {"no weapon", Equip(0), QeE_WEAPON_TYPE::BOW, 0, 0, QeE_WEAPON_TYPE::PUNCH, QeE_WEAPON_TYPE::PUNCH},
        {"an unloaded bow", Equip(kBow, 0), QeE_WEAPON_TYPE::BOW, 0, 0, QeE_WEAPON_TYPE::BLUNT,
         QeE_WEAPON_TYPE::BOW},
        {"a bow with arrows", Equip(kBow, 5), QeE_WEAPON_TYPE::BOW, 0, 0, QeE_WEAPON_TYPE::BOW,
         QeE_WEAPON_TYPE::BOW},
        {"a bow loaded by its quiver", Equip(kBow, 0, kQuiver, 3), QeE_WEAPON_TYPE::BOW, 0, 0,
         QeE_WEAPON_TYPE::BOW, QeE_WEAPON_TYPE::BOW},
        {"an unloaded gun", Equip(kGun, 0), QeE_WEAPON_TYPE::GUN, 0, 0, QeE_WEAPON_TYPE::BLUNT,
         QeE_WEAPON_TYPE::GUN},
        {"blade and stab tied", Equip(kBladeStab), QeE_WEAPON_TYPE::BLADE_STAB, 20, 20,
         QeE_WEAPON_TYPE::BLADE, QeE_WEAPON_TYPE::BLADE},
        {"better at stabbing", Equip(kBladeStab), QeE_WEAPON_TYPE::BLADE_STAB, 20, 25, QeE_WEAPON_TYPE::STAB,
         QeE_WEAPON_TYPE::STAB},
        {"the server's weapon type counts", Equip(kBlade), QeE_WEAPON_TYPE::BLUNT, 0, 0,
         QeE_WEAPON_TYPE::BLUNT, QeE_WEAPON_TYPE::BLADE},
    };
    PlayerContext& me = Start();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The equipment, the served type and the grades in the record are the inputs of both
        // queries, so each case sets all of them and takes nothing over from the case before.
        me.equipments = c.equipments;
        me.myWeaponType = c.served;
        me.fieldCharacter->weaponVeteranGrades = std::vector<M::FamiliarityStatus>{
            Familiarity(QeE_WEAPON_TYPE::BLADE, c.blade), Familiarity(QeE_WEAPON_TYPE::STAB, c.stab)};
        EXPECT_EQ(me.GetEquipFamiliarity(), c.familiarity);
        EXPECT_EQ(me.GetEquipedWeaponCategory(), c.category);
    }
}

TEST_F(PlayerContextTest, EquipmentQueriesAndUpdates)
{
    PlayerContext& me = Start();
    me.UpdateEquipments(Equip(kBow, 2, kQuiver));
    EXPECT_EQ(me.GetEquipedItem(ItemType::WEAPON), kBow);
    EXPECT_EQ(me.GetEquipedItem(ItemType::TRINKET), kQuiver);
    // An empty slot reads as item code 0 here, whereas GetEquipedFieldItem gives null for it.
    EXPECT_EQ(me.GetEquipedItem(ItemType::HEAD_PROTECTOR), 0);
    EXPECT_EQ(me.GetEquipedWeaponType(), QeE_WEAPON_TYPE::BOW);
    EXPECT_EQ(me.GetEquipedWeaponSubType(), M::ItemSubType::NONE);
    EXPECT_EQ(me.fieldCharacter->equipments->GetEquipItem(static_cast<int32_t>(ItemType::WEAPON))->item, kBow)
        << "the record's equipment too";
    // Things worn and things in the bag both count as owned: the quiver is found on the character,
    // and the blade, which is no longer worn, is found in the bag after UpdateInventory.
    EXPECT_TRUE(me.IsHaveItem(GameDB::TableOf(GameDB::item).Find(kQuiver)));
    EXPECT_FALSE(me.IsHaveItem(GameDB::TableOf(GameDB::item).Find(kGun)));
    M::Inventory bag;
    bag.FieldItems.push_back(Remembered("b-1"));
    me.UpdateInventory(bag);
    EXPECT_TRUE(me.IsHaveItem(GameDB::TableOf(GameDB::item).Find(kBlade)));

    // The item leaves both the running equipment and the record's copy; clearing only one would
    // let the two disagree. With the weapon gone, the worn type and the used type both fall back
    // to PUNCH.
    me.RemoveEquipment(ItemType::WEAPON);
    EXPECT_EQ(me.GetEquipedFieldItem(ItemType::WEAPON), nullptr);
    EXPECT_EQ(me.fieldCharacter->equipments->GetEquipItem(static_cast<int32_t>(ItemType::WEAPON)), nullptr);
    EXPECT_EQ(me.GetEquipedWeaponType(), QeE_WEAPON_TYPE::PUNCH);
    EXPECT_EQ(me.GetUsedWeaponType(), QeE_WEAPON_TYPE::PUNCH);

    // A missing set is logged but still applied: the running equipment is dropped and the event
    // goes out with a null pointer, so listeners must check it. Slot queries then answer as for an
    // empty slot.
    me.UpdateEquipments(std::nullopt);
    EXPECT_TRUE(logs->Contains("[UpdateEquipments] Equipments is null"));
    EXPECT_FALSE(me.equipments.has_value());
    EXPECT_EQ(me.GetEquipedFieldItem(ItemType::TRINKET), nullptr);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"Equipments set", "Inventory set", "Equipments set",
                                                       "Equipments null"}));
}

// ---- What the record says ----

TEST_F(PlayerContextTest, TheEmoticonSetFallsBackToDefault)
{
    PlayerContext& me = Start();
    struct Case
    {
        const char* name;
        std::optional<std::string> emoticon;
        std::string shown;
    };
    for (const Case& c : {Case{"no record", std::nullopt, "default"}, Case{"an empty set", "", "default"},
                          Case{"a set", "Cheer", "Cheer"}})
    {
        SCOPED_TRACE(c.name);
        // A case without an emoticon stands for a context that has no record at all, not for a
        // record with the name left unset.
        if (c.emoticon)
        {
            me.fieldCharacter = StartRecord();
            me.fieldCharacter->activeEmoticon = *c.emoticon;
        }
        else
            me.fieldCharacter.reset();
        EXPECT_EQ(me.emojiName(), c.shown);
        EXPECT_EQ(me.voiceName(), "");
        EXPECT_EQ(me.lanternName(), "") << "no cosmetic table";
    }
}

TEST_F(PlayerContextTest, AnAreaChangeTellsTheTeamViewsInTeamModesOnly)
{
    struct Case
    {
        PlayMode mode;
        // The events in the order expected: the area event first, then in team modes the one that
        // refreshes the team views.
        std::vector<std::string> events;
    };
    for (const Case& c : {Case{PlayMode::NORMAL, {"Field"}}, Case{PlayMode::TEAM, {"Field", "TeamPlayers"}},
                          Case{PlayMode::TEAM_PRIVATE, {"Field", "TeamPlayers"}}})
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        PlayerContext& me = Root(StartRecord(), c.mode);
        journal.lines.clear();
        me.SetCurrentFieldType(12);
        EXPECT_EQ(journal.lines, c.events);
        EXPECT_EQ(me.currentFieldType, 12);
    }
}

// ---- Team matches ----

TEST_F(PlayerContextTest, ATeamPlayerTakesItsDeathFromTheStartRecord)
{
    M::FieldCharacter record = StartRecord();
    record.isDead = true;
    record.deadReasonResult = M::DeadReasonResult(M::DeadReasonResult::Type::Damage, "Bryn");
    // Built directly and without a match root, so neither the constructor nor the calls below may
    // depend on Ingame::inst being set.
    TeamPlayerContext me(bus, StartData(record, PlayMode::TEAM));
    EXPECT_TRUE(me.isDead);
    ASSERT_TRUE(me.deadReasonResult.has_value());
    EXPECT_EQ(me.deadReasonResult->type, M::DeadReasonResult::Type::Damage);
    // The death taken from the record is only the starting value and can be lifted again later.
    me.SetDead(false);
    EXPECT_FALSE(me.isDead);

    // Without a match root the rejoin still applies the record.
    M::FieldCharacter rejoined = StartRecord();
    rejoined.characterAbility = Ability(6, 10.0f, 100.0f, 10.0f, 50.0f);
    // Applies the record just as a rejoin within a match does, which shows in the level going from
    // 2 to 6.
    me.Update(StartData(rejoined, PlayMode::TEAM));
    EXPECT_EQ(me.GetLevel(), 6);
}

} // namespace
