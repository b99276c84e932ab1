// What the next search of a scripted match finds: the pending result a `searchResult` job writes,
// the fights it stacks for the attack, and when its job ends.
#include "scenario/methods/SearchResultMethods.h"

#include "../ScenarioFixture.h"
#include "data/GameDB.h"
#include "data/tables/ItemDB.h"
#include "engine/platform/FakeServices.h"
#include "match/Ingame.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "match/state/SearchManager.h"
#include "model/records/ActionResult.h"
#include "model/records/FightInfo.h"
#include "model/state/QePlayerInfo.h"

#include <gtest/gtest.h>

namespace
{

namespace M = Varnholt::Model;
using Method = Scenario::ScenarioMethods::Tutorial::SearchResult;

constexpr int32_t kKnife = 11001; // a weapon whose first stat is ITEM_AP 12
constexpr int32_t kVest = 12002;  // a chest protector whose first stat is ITEM_DP 7
// Absent from the item table that SetUp builds, which holds the knife and the vest alone.
constexpr int32_t kUnknown = 19999;

// Sets up a scripted match with one player, a two-item table and a search manager. The tests watch
// two pieces of shared state: the pending result in the search manager and the stack of prepared
// fights in the game context. A job counts as ended when the switch bound behind it has been set.
class SearchResultMethods : public vhtest::ScenarioFixture
{
protected:
    void SetUp() override
    {
        ScenarioFixture::SetUp();
        auto me = std::make_shared<M::User>();
        me->nickname = "Wren";
        // The nickname set here is the one the fights later carry for the player's side.
        QePlayerInfo::Instance().UpdateUserData(me);
        ItemDB::Model model;
        ItemData knife;
        knife.code = kKnife;
        knife.itemTypeCode = static_cast<int32_t>(ItemType::WEAPON);
        knife.properties = {ItemBaseStat(ItemBaseAbility::ITEM_AP, 12.0f)};
        // Deliberately different from the ITEM_AP of 12, so a drop's offence shows which of the
        // two it was taken from.
        knife.baseOffence = 30.0f;
        ItemData vest;
        vest.code = kVest;
        vest.itemTypeCode = static_cast<int32_t>(ItemType::CHEST_PROTECTOR);
        vest.properties = {ItemBaseStat(ItemBaseAbility::ITEM_DP, 7.0f)};
        model.items = {knife, vest};
        GameDB::item = std::make_shared<const ItemDB>(std::move(model));
        // Creates the match that Player() and Game() reach through Ingame::inst, so it has to come
        // before the lines that set the player's area and inventory.
        Ingame::InitScenario();
        Player().currentFieldType = 5;
        // Starts with no field items. The inventory must hold a value, as a test adds the taken
        // item straight through it.
        Player().inventory = M::Inventory{6, {}};
        search = engine::SceneObject::Create("Search", root)->AddComponent<SearchManager>();
        // Loads the Tutorial methods, where searchResult lives. The loader is a job itself and
        // needs its frames before a test binds a line that uses them.
        Bind(R"(<contents><methodLoader namespace="Tutorial"/></contents>)");
        RunFrames(2);
    }
    void TearDown() override
    {
        // The match, the item table and the player info are static and would outlive the test, so
        // they are cleared here, before the base fixture goes.
        Ingame::inst.reset();
        GameDB::Clear();
        QePlayerInfo::ResetInstanceForTests();
        ScenarioFixture::TearDown();
    }

    static PlayerContext& Player() { return Ingame::inst->player(); }
    // An unchecked cast: it holds only while the match was made by InitScenario. The test that
    // starts an ordinary match does not call it.
    static ScenarioGameContext& Game() { return static_cast<ScenarioGameContext&>(Ingame::inst->game()); }
    // A reference to the live result, not a copy: the tests also assign through it to wipe what an
    // earlier job left.
    M::SearchResult& Pending() const { return search->p_searchResultProcess().searchResult; }
    // Runs the job on a line of its own, followed by a marker that shows when it ended.
    void Run(const std::string& job, const std::string& marker = "done")
    {
        // The marker's switch stays set once written, so a test that runs several jobs gives each
        // its own marker. With a reused name, Ended would report the earlier job.
        Bind("<contents>" + job + "<switch id=\"" + marker + "\" value=\"true\"/></contents>");
        RunFrames(2);
    }
    // A switch that was never set holds no value, which compares unequal to "true" and so reads as
    // not ended.
    bool Ended(const std::string& marker = "done") const { return Switch(marker) == "true"; }
    // The attack taking the top fight, as the HUD's attack does.
    static void Attack() { Game().actionResultStack.pop_back(); }

    engine::ScopedFakeServices services;
    SearchManager* search = nullptr;
};

TEST_F(SearchResultMethods, AnItemFoundAnywhereWaitsUntilThePlayerTakesIt)
{
    Run(R"(<searchResult type="item" itemCode="11001" quantity="2"/>)");
    EXPECT_EQ(Pending().searchResultType, BattleSearchResultType::FIND_FIELD_ITEM);
    ASSERT_TRUE(Pending().itemList.has_value());
    ASSERT_EQ(Pending().itemList->size(), 1u);
    EXPECT_EQ(Pending().itemList->front().item, kKnife);
    EXPECT_EQ(Pending().itemList->front().quantity, 2);
    RunFrames(10);
    EXPECT_FALSE(Ended()) << "the find waits for the search";

    // The player receives the item by hand, with just its code filled in. The job notices it in
    // the inventory, ends, and wipes the pending find.
    M::FieldItem taken;
    taken.item = kKnife;
    Player().inventory->FieldItems.push_back(taken);
    RunFrames(2);
    EXPECT_TRUE(Ended());
    EXPECT_EQ(Pending().searchResultType, BattleSearchResultType::NONE);
    EXPECT_FALSE(Pending().itemList.has_value());
}

TEST_F(SearchResultMethods, AnItemFindIsPreparedOnlyInTheAreasItNames)
{
    struct Case
    {
        const char* field;
        bool prepared;
    };
    // The player stands in area 5.
    const Case cases[] = {{"3|7", false}, {" 5 |7", true}, {"7| 5", true}, {"15|50", false}};
    // The field list is split at "|", blanks around a number are dropped, and whole numbers are
    // compared: " 5 " matches area 5, while "15|50" does not although both contain the digit.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.field);
        // Wiped before each case, so a list found afterwards was written by this case's job.
        Pending() = M::SearchResult{};
        const std::string marker = std::string("done") + c.field;
        Run(std::string(R"(<searchResult type="item" itemCode="11001" field=")") + c.field + "\"/>", marker);
        EXPECT_EQ(Pending().itemList.has_value(), c.prepared);
        EXPECT_EQ(Ended(marker), !c.prepared) << "nothing prepared ends at once";
        if (!c.prepared)
            continue;
        // Leaving the area drops the find, taken or not.
        Player().currentFieldType = 7;
        // Both prepared cases name area 7 as well, and still the find is dropped on the way there.
        // What counts is leaving the area where it was prepared, not whether the new one is on the
        // list.
        RunFrames(2);
        EXPECT_TRUE(Ended(marker));
        EXPECT_FALSE(Pending().itemList.has_value());
        EXPECT_EQ(Pending().searchResultType, BattleSearchResultType::NONE);
        // Back to area 5, where the next case expects the player.
        Player().currentFieldType = 5;
    }
}

TEST_F(SearchResultMethods, AnItemFindsQuantityAndTheEmptyFind)
{
    // async ends the job at once, so the next line can be bound without anyone taking the item.
    Run(R"(<searchResult type="item" itemCode="11001" async="x"/>)", "absent");
    ASSERT_TRUE(Pending().itemList.has_value());
    EXPECT_EQ(Pending().itemList->front().quantity, 1) << "no quantity is one";
    // An explicit 0 is kept; the default of 1 applies to a missing quantity, not to a zero one.
    Run(R"(<searchResult type="item" itemCode="11001" quantity="0" async="x"/>)", "zero");
    EXPECT_EQ(Pending().itemList->front().quantity, 0);

    // The async finds above are still pending at this point, so the empty result shows that code 0
    // clears what was there, besides writing nothing new.
    Run(R"(<searchResult type="item" itemCode="0"/>)", "nothing");
    EXPECT_TRUE(Ended("nothing"));
    EXPECT_EQ(Pending().searchResultType, BattleSearchResultType::NONE);
    EXPECT_FALSE(Pending().itemList.has_value());
}

TEST_F(SearchResultMethods, AnyAsyncValueEndsTheJobAndLeavesTheFind)
{
    // As with kill, it is the attribute's presence that counts: "false" and an empty value end the
    // job just as "true" does, and the find stays for the search.
    for (const char* value : {"true", "false", ""})
    {
        SCOPED_TRACE(value);
        const std::string marker = std::string("async") + value;
        Run(std::string(R"(<searchResult type="item" itemCode="11001" async=")") + value + "\"/>", marker);
        EXPECT_TRUE(Ended(marker));
        EXPECT_EQ(Pending().searchResultType, BattleSearchResultType::FIND_FIELD_ITEM);
    }
}

TEST_F(SearchResultMethods, AKillingBlowOnAnAnimal)
{
    // Current and maximum health differ, so a mix-up of the two would show in the fight's result.
    Ingame::inst->player().UpdateCharacterHealth(100.0f, 120.0f);
    // "kill" counts by its presence: "false" kills too.
    Run(R"(<searchResult type="monster" monsterCode="3" health="serious" monsterHealth="50"
                         monsterMaxHealth="60" myDmg="80" taken="12" kill="false"/>)");
    // The pending result describes the animal as it is met, before the blow: 50 of 60 health. The
    // outcome of the blow is kept apart, in the fight on the stack.
    EXPECT_EQ(Pending().searchResultType, BattleSearchResultType::ENCOUNTER_MONSTER);
    EXPECT_EQ(Pending().monsterClass, 3);
    EXPECT_EQ(Pending().monsterHealthStatus, M::HealthStatus::SERIOUS);
    EXPECT_EQ(Pending().monsterHealth, 50.0f);
    EXPECT_EQ(Pending().monsterSignedHealth, 50.0f);
    EXPECT_EQ(Pending().monsterMaxHealth, 60.0f);
    EXPECT_EQ(Pending().monsterRandomDropCount, 1);
    ASSERT_TRUE(Pending().monsterDropItems.has_value());
    EXPECT_EQ(Pending().monsterDropItems->size(), 2u);

    ASSERT_EQ(Game().actionResultStack.size(), 1u);
    const M::ActionResult& fight = *Game().actionResultStack.back();
    // 50 health less 80 damage is -30. The signed value keeps that, while the plain one stops at
    // 0.
    EXPECT_EQ(fight.monsterHealth, 0.0f);
    EXPECT_EQ(fight.monsterSignedHealth, -30.0f);
    EXPECT_EQ(fight.me->characterAbility->health, 100.0f) << "a kill takes no counter-attack";
    EXPECT_EQ(fight.me->characterAbility->maxHealth, 120.0f);
    ASSERT_EQ(fight.fightInfoList->size(), 1u);
    const M::FightInfo& blow = fight.fightInfoList->front();
    EXPECT_EQ(blow.fightResultType, M::FightResultType::DEAD);
    EXPECT_EQ(blow.totalDamage, 80.0f);
    EXPECT_EQ(blow.attacker()->nickname, "Wren");
    EXPECT_EQ(blow.attacker()->attackWeapon, Method::kPlayerWeapon);
    EXPECT_EQ(blow.defender()->monsterClass, 3);
    ASSERT_TRUE(fight.items.has_value());
    // The fight hands over three drops, although the encounter listed two.
    ASSERT_EQ(fight.items->size(), 3u);
    EXPECT_EQ(fight.items->at(0).quantity, 3);
    EXPECT_EQ(fight.items->at(2).item, Method::kMonsterKillDropC);
    EXPECT_EQ(Switch("done"), std::nullopt) << "the fight waits for the attack";
}

TEST_F(SearchResultMethods, AnAnimalThatSurvivesStrikesBack)
{
    Ingame::inst->player().UpdateCharacterHealth(100.0f, 100.0f);
    Run(R"(<searchResult type="monster" monsterCode="1" health="slight" monsterHealth="60"
                         monsterMaxHealth="60" myDmg="20" taken="12"/>)");
    ASSERT_EQ(Game().actionResultStack.size(), 1u);
    const M::ActionResult& fight = *Game().actionResultStack.back();
    // Both sides are hit: the player goes from 100 to 100 - 12 = 88 and the animal from 60 to 60 -
    // 20 = 40.
    EXPECT_EQ(fight.me->characterAbility->health, 88.0f);
    EXPECT_EQ(fight.monsterHealth, 40.0f);
    ASSERT_EQ(fight.fightInfoList->size(), 2u);
    EXPECT_EQ(fight.fightInfoList->at(0).fightResultType, M::FightResultType::DAMAGED);
    // The counter-attack is a second entry with the roles swapped; its damage is the job's "taken"
    // value.
    const M::FightInfo& counter = fight.fightInfoList->at(1);
    EXPECT_EQ(counter.attacker()->monsterClass, 1);
    EXPECT_EQ(counter.defender()->nickname, "Wren");
    EXPECT_EQ(counter.totalDamage, 12.0f);
    // No list at all for a surviving animal, unlike a surviving enemy, whose list is present but
    // empty.
    EXPECT_FALSE(fight.items.has_value());
}

TEST_F(SearchResultMethods, AnEnemyWearsAndDropsWhatItsSlotsName)
{
    // The attributes weapon, chest_protector and trinket are named after equipment slots, and each
    // holds an item code. kill is empty here and still counts, so what the enemy wears also
    // becomes what it drops.
    Run(R"(<searchResult type="enemy" nickname="Bram" skinType="101" rigged="true" level="3"
                         enemyHealth="70" enemyMaxHealth="90" watchWord="Run" weaponType="blade"
                         masteryRank="B_PLUS" myDmg="90" kill="" weapon="11001" chest_protector="12002"
                         trinket="19999"/>)");
    EXPECT_EQ(Pending().searchResultType, BattleSearchResultType::ENCOUNTER_ENEMY);
    EXPECT_EQ(Pending().enemyNickname, "Bram");
    ASSERT_TRUE(Pending().enemyInformation.has_value());
    const M::EnemyInfomation& enemy = *Pending().enemyInformation;
    EXPECT_EQ(enemy.activeCharacterSkinType, 101);
    EXPECT_TRUE(enemy.activeLive2D);
    EXPECT_EQ(enemy.level, 3);
    EXPECT_EQ(enemy.lastEncounteredFieldType, Method::kEnemyField);
    EXPECT_EQ(enemy.weaponType, static_cast<int32_t>(QeE_WEAPON_TYPE::BLADE));
    EXPECT_EQ(enemy.veteranGrade, VeteranGrade::B_PLUS);
    ASSERT_TRUE(enemy.equipments.has_value());
    EXPECT_EQ(enemy.equipments->GetAllItems().size(), 3u) << "an unknown code is worn too";

    ASSERT_EQ(Game().actionResultStack.size(), 1u);
    const M::ActionResult& fight = *Game().actionResultStack.back();
    EXPECT_EQ(fight.monsterClass, 0) << "a present 0 names a player";
    EXPECT_EQ(fight.enemyNickname, "Bram");
    EXPECT_EQ(fight.fightInfoList->front().fightResultType, M::FightResultType::DEAD);
    EXPECT_EQ(fight.fightInfoList->front().defender()->weaponType, QeE_WEAPON_TYPE::BLADE);
    ASSERT_EQ(fight.items->size(), 3u);
    // In the order of the item kinds: chest protector, trinket, weapon.
    EXPECT_EQ(fight.items->at(0).item, kVest);
    // A drop's two values follow the kind of its first stat: the vest's ITEM_DP 7 becomes defence,
    // and offence stays 0.
    EXPECT_EQ(fight.items->at(0).offence, 0.0f);
    EXPECT_EQ(fight.items->at(0).defence, 7.0f);
    EXPECT_EQ(fight.items->at(1).item, kUnknown);
    // A code without a table entry has no stats to read, so both values are 0, but the item is
    // still dropped.
    EXPECT_EQ(fight.items->at(1).offence, 0.0f);
    EXPECT_EQ(fight.items->at(1).defence, 0.0f);
    EXPECT_EQ(fight.items->at(2).item, kKnife);
    // 12 is the knife's ITEM_AP; its baseOffence of 30 is not used.
    EXPECT_EQ(fight.items->at(2).offence, 12.0f);
    EXPECT_EQ(fight.items->at(2).quantity, 1);
}

TEST_F(SearchResultMethods, AnEnemyNotKilledDropsNothing)
{
    Run(R"(<searchResult type="enemy" nickname="Bram" weaponType="gun" masteryRank="NONE" myDmg="10"
                         weapon="11001"/>)");
    ASSERT_EQ(Game().actionResultStack.size(), 1u);
    const M::ActionResult& fight = *Game().actionResultStack.back();
    EXPECT_EQ(fight.fightInfoList->front().fightResultType, M::FightResultType::DAMAGED);
    // The list exists but is empty, while the weapon is still counted among the enemy's equipment
    // below.
    ASSERT_TRUE(fight.items.has_value());
    EXPECT_TRUE(fight.items->empty());
    EXPECT_EQ(Pending().enemyInformation->equipments->GetAllItems().size(), 1u);
}

TEST_F(SearchResultMethods, TwoStackedFightsEndTheirJobsInTurn)
{
    Run(R"(<searchResult type="monster" monsterCode="1" health="normal" myDmg="5"/>)", "first");
    // Bound while the first job still waits, so two fights are stacked: the first job's at depth
    // 1, the second's at depth 2.
    Run(R"(<searchResult type="monster" monsterCode="2" health="normal" myDmg="5"/>)", "second");
    ASSERT_EQ(Game().actionResultStack.size(), 2u);
    RunFrames(5);
    EXPECT_FALSE(Ended("first"));
    EXPECT_FALSE(Ended("second"));

    // A job ends once the stack is lower than the depth of its own fight. One attack leaves one
    // fight: 1 is below 2, so the second job ends, but not below 1, so the first waits for the
    // next attack.
    Attack();
    RunFrames(2);
    EXPECT_TRUE(Ended("second")) << "stack point 2 ends after the first attack";
    EXPECT_FALSE(Ended("first"));
    Attack();
    RunFrames(2);
    EXPECT_TRUE(Ended("first"));
    EXPECT_EQ(Pending().searchResultType, BattleSearchResultType::NONE);
}

TEST_F(SearchResultMethods, ABadNameOrNumberFailsWhereItIsReadAndKeepsWhatWasWritten)
{
    // Values are written as they are read, in order. The monster code comes before the health
    // name, so it survives the failure, while the fight, prepared later, never reaches the stack.
    Run(R"(<searchResult type="monster" monsterCode="4" health="dizzy" myDmg="5"/>)", "badHealth");
    EXPECT_TRUE(logs->Contains("dizzy"));
    EXPECT_EQ(Pending().searchResultType, BattleSearchResultType::ENCOUNTER_MONSTER);
    EXPECT_EQ(Pending().monsterClass, 4) << "written before the bad name";
    EXPECT_TRUE(Game().actionResultStack.empty());
    EXPECT_TRUE(Ended("badHealth")) << "with no fight prepared the job waits for none";

    // Lower case does not match the rank that "B_PLUS" names in the test of a killed enemy. The
    // type and nickname were already written by then.
    Run(R"(<searchResult type="enemy" nickname="Bram" weaponType="gun" masteryRank="b_plus"/>)", "badRank");
    EXPECT_EQ(Pending().searchResultType, BattleSearchResultType::ENCOUNTER_ENEMY)
        << "the rank is read exactly";
    EXPECT_EQ(Pending().enemyNickname, "Bram");
    EXPECT_TRUE(Game().actionResultStack.empty());
    EXPECT_TRUE(Ended("badRank"));

    // Wipes what the failed enemy job left, so the missing item list can be put down to this job.
    Pending() = M::SearchResult{};
    // "2x" is rejected as a whole rather than read as 2, and no item list is written.
    Run(R"(<searchResult type="item" itemCode="11001" quantity="2x"/>)", "badNumber");
    EXPECT_FALSE(Pending().itemList.has_value());
    EXPECT_TRUE(Ended("badNumber"));
}

TEST_F(SearchResultMethods, AFightOutsideAScriptedMatchEndsAtOnce)
{
    Varnholt::Model::MyInfoData data;
    // Replaces the scripted match of SetUp with an ordinary one, whose game context has no stack
    // of prepared fights. The job finds this out before it writes anything, so the pending result
    // stays at NONE.
    Ingame::Init(data);
    Run(R"(<searchResult type="monster" monsterCode="1" health="normal" myDmg="5"/>)");
    EXPECT_TRUE(Ended());
    EXPECT_TRUE(logs->Contains("needs a scripted match"));
    EXPECT_EQ(Pending().searchResultType, BattleSearchResultType::NONE);
}

TEST_F(SearchResultMethods, AnUnknownTypeIsLoggedAndPreparesNothing)
{
    // The item code is valid, so the type alone keeps the find from being written; the job still
    // ends and does not hold up the scenario.
    Run(R"(<searchResult type="chest" itemCode="11001"/>)");
    EXPECT_TRUE(Ended());
    EXPECT_TRUE(logs->Contains("[SearchResult] 적합하지 않은 타입 chest"));
    EXPECT_FALSE(Pending().itemList.has_value());
}

} // namespace
