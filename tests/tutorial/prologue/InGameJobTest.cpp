/*
 * Checks that the prologue's job object turns scripted calls into search results, fight records
 * and on-screen effects. The fixture loads the match scene, swaps a small item table into GameDB
 * and creates the panels on which the outcomes are read. Search calls leave their outcome in the
 * SearchManager, SetPlayerAttackInfo prepares a blow inside the job, and ShowPlayerAttack then
 * plays it on the BattleManager. Tests that need the player's or the enemy's record call Init
 * themselves, since the fixture does not. The match and the item table are process-wide, so
 * teardown has to put them back.
 */
#include "core/QeE_GAMESCENE_TYPE.h"
#include "data/GameDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/SmallTables.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/SceneObject.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/PanelObjects.h"
#include "match/items/Ingame_Corpse.h"
#include "match/presentation/BackGroundMapEffect.h"
#include "match/presentation/BattleManager.h"
#include "match/presentation/EffectManager.h"
#include "match/presentation/EventEffect.h"
#include "match/state/GameContext.h"
#include "match/state/MatchContextsSeam.h"
#include "match/state/PlayerContext.h"
#include "match/state/SearchManager.h"
#include "model/records/MatchSeams.h"
#include "model/records/MatchStartRecords.h"
#include "services/QeGameManager.h"
#include "support/TestWorld.h"
#include "tutorial/prologue/QeTutorialUI_InGameJob.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

namespace M = Varnholt::Model;

// Serves both as the key of the job's enemy records and as the nickname expected in search and
// fight results.
constexpr const char* kEnemy = QeTutorialUI_InGameJob::ENEMY_NAME;

// One row of the test item table; UseItems leaves the other ItemData fields at their defaults.
struct ItemRow
{
    int32_t code;
    ItemType type;
    // The quantity a search hands out: 3 for item 51013, so a find of that code holds three.
    int32_t bundle;
};

// The prologue's match screen without a server: the player "Ansel" at 80 of 100 health, the search
// flow, the fight view, the banners, the effects and the map background.
class InGameJobTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        // Reset before and after each test, so that no manager state passes from one test to the
        // next.
        QeGameManager::ResetInstanceForTests();
        // The scenes have empty builders, so loading one creates no objects and SetUp has to add
        // the hud and the background itself.
        for (int index = 0; index <= 6; ++index)
            (void)engine::SceneManager::RegisterScene(index, "Scene" + std::to_string(index), [] {});
        engine::SceneManager::LoadScene(static_cast<int>(QeE_GAMESCENE_TYPE::Ingame));
        Step(0.0);
        // Must come before UseItems, which overwrites the global table that TearDown restores.
        savedItems = GameDB::item;
        // The enemy's five items (weapon, arm, chest, head, leg) and the first find of the prologue.
        UseItems({{14008, ItemType::WEAPON, 1},
                  {21007, ItemType::ARM_PROTECTOR, 1},
                  {22017, ItemType::CHEST_PROTECTOR, 1},
                  {23013, ItemType::HEAD_PROTECTOR, 1},
                  {24008, ItemType::LEG_PROTECTOR, 1},
                  {51013, ItemType::HEALTH_FOOD, 3}});
        M::MyInfoData data;
        M::FieldCharacter me;
        me.userNickname = "Ansel";
        // The ability is filled in before it goes into me, and me before it goes into the match
        // data. The 80 of 100 health set here is what Init later grades as SERIOUS and what the
        // attack result reports for the player.
        M::CharacterAbility ability;
        ability.health = 80.0f;
        ability.maxHealth = 100.0f;
        me.characterAbility = ability;
        data.fieldCharacter = me;
        Ingame::Init(data);
        Ingame::inst->player().UpdateFieldCharacter(&me);
        Ingame::inst->game().gameStatus = IngameStatus::Idle;
        InstallMatchContextsSeam();
        auto* hud = engine::SceneObject::Create("Hud");
        search = AddPanel<SearchManager>(hud);
        battle = AddPanel<BattleManager>(hud);
        (void)AddPanel<Ingame_Basic>(hud);
        (void)AddPanel<Ingame_Corpse>(hud);
        banners = AddPanel<EventEffect>(hud);
        effects = AddPanel<EffectManager>(hud);
        background = engine::SceneObject::Create("BackGround")->AddComponent<BackGroundMapEffect>();
        // One frame passes with all the components in place before the test body starts.
        Step();
    }
    void TearDown() override
    {
        // The match goes first, while the seams, the item table and the engine it was set up with
        // are still there.
        Ingame::inst.reset();
        MatchSeams::Reset();
        GameDB::item = savedItems;
        EngineFixture::TearDown();
        QeGameManager::ResetInstanceForTests();
    }

    // Replaces the whole table instead of adding to it: a second call with four rows leaves just
    // those four, and the rows from SetUp are gone.
    static void UseItems(const std::vector<ItemRow>& rows)
    {
        ItemDB::Model model;
        for (const ItemRow& row : rows)
        {
            ItemData item;
            item.code = row.code;
            item.itemTypeCode = static_cast<int32_t>(row.type);
            item.initialBundleQty = row.bundle;
            model.items.push_back(item);
        }
        GameDB::item = std::make_shared<const ItemDB>(std::move(model));
    }

    // Needs Init to have run, since at() fails for a name that has not been filed. It reads the
    // job's own record, not the copy shown by an encounter.
    const M::EnemyInfomation& Enemy() const { return job.p_dicEnemyInfo().at(kEnemy); }
    // Reads from the SearchManager panel, not from the job, so a check through it also proves that
    // the job delivered its result there. The reference is live and shows the latest search.
    M::SearchResult& Result() const { return search->p_searchResultProcess().searchResult; }
    // Matches any part of a record's text at any log level, so a bare item code is enough to find
    // its message.
    bool Logged(const std::string& text) const
    {
        for (const auto& record : logs->Records())
            if (record.text.find(text) != std::string::npos)
                return true;
        return false;
    }

    // Shares ownership of the previous table, which keeps it alive while GameDB::item points to
    // the test's rows.
    std::shared_ptr<const ItemDB> savedItems;
    QeTutorialUI_InGameJob job;
    // Plain pointers to components on the scene objects made in SetUp; the fixture never deletes
    // them.
    SearchManager* search = nullptr;
    BattleManager* battle = nullptr;
    EventEffect* banners = nullptr;
    EffectManager* effects = nullptr;
    BackGroundMapEffect* background = nullptr;
};

TEST_F(InGameJobTest, InitGivesThePlayersFistsAndTheEnemyAndASecondEnemyOfThatNameIsIgnored)
{
    job.Init();
    EXPECT_EQ(job.p_myInfo().nickname, "Ansel");
    EXPECT_EQ(job.p_myInfo().attackWeapon, 11007);
    EXPECT_EQ(job.p_myInfo().weaponType, QeE_WEAPON_TYPE::PUNCH);
    EXPECT_EQ(job.p_myInfo().healthStatus, M::HealthStatus::SERIOUS);
    const M::EnemyInfomation& enemy = Enemy();
    EXPECT_EQ(enemy.activeCharacterSkinType, 201);
    EXPECT_EQ(enemy.level, 8);
    EXPECT_EQ(enemy.health, 110.0f);
    EXPECT_EQ(enemy.maxHealth, 110.0f);
    EXPECT_EQ(enemy.weaponType, static_cast<int32_t>(QeE_WEAPON_TYPE::STAB));
    EXPECT_EQ(enemy.veteranGrade, VeteranGrade::C);
    EXPECT_EQ(enemy.lastEncounteredFieldType, 23);
    EXPECT_TRUE(enemy.lastEncounteredAt.has_value());
    ASSERT_TRUE(enemy.equipments.has_value());
    EXPECT_EQ(enemy.equipments->GetAllItems().size(), 5u);
    EXPECT_EQ(enemy.GetWeaponItem(), 14008);

    // Every value differs from the filed record, so an overwrite would show at once: skin 999
    // instead of 201, health 5 instead of 110.
    job.AddEnemy(kEnemy, 999, 1, 5.0f, 5.0f, QeE_WEAPON_TYPE::GUN, VeteranGrade::F, {}, "");
    EXPECT_EQ(job.p_dicEnemyInfo().size(), 1u);
    EXPECT_EQ(Enemy().activeCharacterSkinType, 201) << "the first record stays";
    EXPECT_EQ(Enemy().health, 110.0f);
}

TEST_F(InGameJobTest, AnItemTheTableLacksLeavesItsSlotEmptyAndTheOthersEquipped)
{
    // The rows of SetUp without head protector 23013 and without the food, which Init's equipment
    // does not need.
    UseItems({{14008, ItemType::WEAPON, 1},
              {21007, ItemType::ARM_PROTECTOR, 1},
              {22017, ItemType::CHEST_PROTECTOR, 1},
              {24008, ItemType::LEG_PROTECTOR, 1}});
    job.Init();
    const M::Equipments& equipped = *Enemy().equipments;
    EXPECT_EQ(equipped.GetEquipItem(static_cast<int32_t>(ItemType::HEAD_PROTECTOR)), nullptr);
    for (const auto& [type, code] :
         {std::pair{ItemType::WEAPON, 14008}, std::pair{ItemType::ARM_PROTECTOR, 21007},
          std::pair{ItemType::CHEST_PROTECTOR, 22017}, std::pair{ItemType::LEG_PROTECTOR, 24008}})
    {
        const M::FieldItem* item = equipped.GetEquipItem(static_cast<int32_t>(type));
        ASSERT_NE(item, nullptr) << code;
        EXPECT_EQ(item->item, code);
    }
    // The missing code is named in the log, so the empty slot can be traced to its table row.
    EXPECT_TRUE(Logged("23013"));
}

TEST_F(InGameJobTest, ASearchFindsAKnownItemInItsBundleAndNothingForAnyOther)
{
    // Zero, a negative code and a positive code without a row all take the same path: the type is
    // NONE and the item list is absent, not merely empty.
    for (int32_t code : {0, -4, 99999})
    {
        job.AddSearchItem(code);
        EXPECT_EQ(Result().searchResultType, BattleSearchResultType::NONE) << code;
        EXPECT_FALSE(Result().itemList.has_value()) << code;
    }
    job.AddSearchItem(51013);
    EXPECT_EQ(Result().searchResultType, BattleSearchResultType::FIND_FIELD_ITEM);
    ASSERT_TRUE(Result().itemList.has_value());
    ASSERT_EQ(Result().itemList->size(), 1u);
    EXPECT_EQ(Result().itemList->front().item, 51013);
    EXPECT_EQ(Result().itemList->front().quantity, 3);
}

TEST_F(InGameJobTest, ASearchMeetsOnlyAKnownEnemyWhoseRecordTheEncounterShows)
{
    job.Init();
    EXPECT_EQ(job.AddSearchEnemy("Nobody"), nullptr);
    EXPECT_EQ(Result().searchResultType, BattleSearchResultType::NONE);

    M::EnemyInfomation* met = job.AddSearchEnemy(kEnemy);
    ASSERT_NE(met, nullptr);
    EXPECT_EQ(Result().searchResultType, BattleSearchResultType::ENCOUNTER_ENEMY);
    EXPECT_EQ(Result().enemyNickname, kEnemy);
    EXPECT_TRUE(Result().me.has_value());
    EXPECT_FALSE(Result().fightInfoList.has_value());
    ASSERT_TRUE(Result().enemyInformation.has_value());
    // Compares addresses, not contents. The pointer leads into the optional of the search result,
    // so the 40 written through it next shows in the encounter, and it is good only while that
    // optional keeps its value.
    EXPECT_EQ(met, &*Result().enemyInformation) << "the record handed out is the one the encounter shows";
    met->health = 40.0f;
    EXPECT_EQ(Result().enemyInformation->health, 40.0f);

    // With a health: the filed record takes it too, so the next meeting starts from it.
    job.AddSearchEnemy(kEnemy, 20.0f);
    // Both health fields take the given 20, and so does the record in the job's dictionary, which
    // had started at 110.
    EXPECT_EQ(Result().enemyInformation->health, 20.0f);
    EXPECT_EQ(Result().enemyInformation->signedHealth, 20.0f);
    EXPECT_EQ(Enemy().health, 20.0f);
}

TEST_F(InGameJobTest, OnlyAKillingBlowHandsTheEnemysEquipmentOverAsLoot)
{
    job.Init();
    struct Case
    {
        bool kill;
        M::FightResultType type;
        size_t loot;
    };
    // The order matters. The killing blow comes second, so a list of one blow proves that each
    // call replaces the one before, and the checks after the loop expect its five items of loot.
    // Without a kill the loot list is present but empty.
    for (const Case c :
         {Case{false, M::FightResultType::DAMAGED, 0u}, Case{true, M::FightResultType::DEAD, 5u}})
    {
        job.SetPlayerAttackInfo(kEnemy, 30.0f, c.kill);
        const M::ActionResult& result = job.p_result();
        ASSERT_TRUE(result.itemList.has_value());
        EXPECT_EQ(result.itemList->size(), c.loot) << "kill " << c.kill;
        ASSERT_TRUE(result.fightInfoList.has_value());
        ASSERT_EQ(result.fightInfoList->size(), 1u);
        const M::FightInfo& blow = result.fightInfoList->front();
        EXPECT_EQ(blow.fightResultType, c.type);
        EXPECT_EQ(blow.totalDamage, 30.0f);
        EXPECT_EQ(blow.totalStaminaDamage, 0.0f);
        EXPECT_TRUE(blow.hitSuccess);
        EXPECT_EQ(blow.fightAttackType, M::FightAttackType::Normal);
        EXPECT_EQ(blow.attacker()->nickname, "Ansel");
        EXPECT_EQ(blow.defender()->nickname, kEnemy);
        EXPECT_EQ(blow.defender()->weaponType, QeE_WEAPON_TYPE::STAB);
        EXPECT_EQ(result.monsterClass, 0);
        EXPECT_EQ(result.enemyNickname, kEnemy);
        ASSERT_TRUE(result.me && result.me->characterAbility);
        EXPECT_EQ(result.me->characterAbility->health, 80.0f);
        EXPECT_EQ(result.me->characterAbility->maxHealth, 100.0f);
    }
    // An unknown nickname leaves the prepared blow as it was.
    job.SetPlayerAttackInfo("Nobody", 99.0f, false);
    // Had the unknown name been accepted, the damage would read 99 and, without a kill, the loot
    // would be empty.
    EXPECT_EQ(job.p_result().fightInfoList->front().totalDamage, 30.0f);
    EXPECT_EQ(job.p_result().itemList->size(), 5u);
}

TEST_F(InGameJobTest, APlayerAttackBeforeAnyBlowEndsTheFightShown)
{
    job.Init();
    battle->SetBattle(true, false);
    // Without this guard the later check that no battle is running could pass for a fight that
    // never began.
    ASSERT_TRUE(battle->IsBattle());
    job.ShowPlayerAttack();
    // The forced end is counted at once, but the view gets a second of clock time before it must
    // have closed.
    EXPECT_EQ(battle->p_forceEndCount(), 1);
    RunFor(1.0);
    EXPECT_FALSE(battle->IsBattle());
    EXPECT_EQ(battle->p_strikeCount(), 0);
}

TEST_F(InGameJobTest, APreparedBlowPlaysOnTheFightViewAgainstTheMatchsEnemy)
{
    job.Init();
    // Sets the enemy to 50 instead of the 110 from Init, and the next line hands that same record
    // to the match as the enemy it has found.
    job.AddSearchEnemy(kEnemy, 50.0f);
    Ingame::inst->game().EnemyFindUpdated(*Result().enemyInformation);
    job.SetPlayerAttackInfo(kEnemy, 30.0f, false);
    job.ShowPlayerAttack();
    ASSERT_TRUE(battle->p_enemyInfo().has_value());
    EXPECT_EQ(battle->p_enemyInfo()->nickname, kEnemy);
    // Read before the clock moves, so the reduced health is already set when the strike starts to
    // play; the strike itself is counted after two seconds.
    EXPECT_EQ(battle->p_enemyInfo()->GetSignedHealth(), 20.0f) << "health 50 less the blow's 30";
    RunFor(2.0);
    EXPECT_EQ(battle->p_strikeCount(), 1);
}

TEST_F(InGameJobTest, AnEnemyAttackIsPresentationOnly)
{
    job.Init();
    // Starts at 80. If EnemyAttack applied its damage of 12 itself, the last check would find 68.
    const float healthBefore = Ingame::inst->player().fieldCharacter->characterAbility->health;
    job.EnemyAttack(201, kEnemy, 12);
    Step();
    ASSERT_FALSE(banners->p_shownHistory().empty());
    EXPECT_EQ(banners->p_shownHistory().front(), EventEffectType::ATTACKED);
    EXPECT_EQ(effects->p_hitEffectCount(), 1);
    EXPECT_EQ(background->p_shakeCount(), 1);
    EXPECT_EQ(Ingame::inst->player().fieldCharacter->characterAbility->health, healthBefore)
        << "the caller applies the loss";
}

} // namespace
