/*
 * Checks the opponent card of the match HUD against the real prefab, with small item, monster and
 * perk tables in place of the game's data. The fixture installs the tables in GameDB's statics,
 * instantiates the prefab and hands the card to the tests, which feed it records and then read
 * labels, sprites and bar values back through scene paths and the card's p_ accessors. Steps
 * within a test build on one another, since texts, icons and slots left by one setup are what the
 * next must replace, hide or keep. Time-based behaviour is driven with RunFor, so the order and
 * length of those runs are part of what is tested.
 */
#include "match/hud/Ingame_EnemyInfo.h"

#include "MatchTemplateFixture.h"
#include "core/QeUserConfig.h"
#include "core/StringUtil.h"
#include "data/GameDB.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/lookups/MatchEnumLookups.h"
#include "data/tables/ItemDB.h"
#include "data/tables/MonsterDB.h"
#include "data/tables/PerkDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIDump.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "match/hud/BattleScreenPanels.h"
#include "match/hud/EnemyStatusGrid.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/MatchEnumExtensions.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{

namespace M = Varnholt::Model;

// Item codes shared by InstallTables and the tests. A code used in an equipment or drop record has
// to be in the installed item table for its slot to get a name.
constexpr int32_t kSword = 8101;
constexpr int32_t kHelmet = 3101;
constexpr int32_t kFeather = 1301;
constexpr int32_t kBone = 1302;

// Builds a fresh card from its prefab for every test. Helpers take paths relative to the card's
// owner and use the found object without a check, so a path must exist in the layout.
class EnemyInfoTest : public match_test::MatchTemplateFixture
{
protected:
    void SetUp() override
    {
        MatchTemplateFixture::SetUp();
        // SetUp runs once per test in the same process, so the factory may already know the
        // component from an earlier test. It has to be registered before the prefab that names it
        // is instantiated.
        if (!engine::ComponentFactory::Contains("Ingame_EnemyInfo"))
            (void)engine::ComponentFactory::Register<Ingame_EnemyInfo>("Ingame_EnemyInfo");
        InstallTables();
        auto source = Resources().LoadPrefab("UIB_EnemyInfo", QeE_PRELOAD_TYPE::None);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
        // card. TearDown still runs.
        ASSERT_NE(source, nullptr);
        engine::SceneObject* object = source->Instantiate(nullptr);
        card = object->GetComponent<Ingame_EnemyInfo>();
        ASSERT_NE(card, nullptr);
    }
    void TearDown() override
    {
        // The tables sit in static members and would outlive the test, so they are dropped before
        // the base fixture is taken down.
        GameDB::Clear();
        MatchTemplateFixture::TearDown();
    }

    static ItemData Item(int32_t code, ItemType type)
    {
        ItemData item;
        item.code = code;
        item.itemTypeCode = static_cast<int32_t>(type);
        return item;
    }
    // Fills in just the rows the tests look up. Each table is built as a plain model and then
    // moved into a shared const object, so a test that needs another row must have it added here.
    static void InstallTables()
    {
        ItemDB::Model items;
        items.items = {Item(kSword, ItemType::WEAPON), Item(kHelmet, ItemType::HEAD_PROTECTOR),
                       Item(kFeather, ItemType::MATERIAL), Item(kBone, ItemType::MATERIAL)};
        GameDB::item = std::make_shared<const ItemDB>(std::move(items));
        MonsterDB::Model monsters;
        // Classes 1 and 8 are the animals the tests set up. Class 42 is left out on purpose, since
        // a test relies on it having no row.
        for (int32_t monsterClass : {1, 8})
        {
            MonsterData row;
            row.mapType = MapType::TARSK;
            row.monsterClass = monsterClass;
            monsters.monsters.push_back(row);
        }
        GameDB::monster = std::make_shared<const MonsterDB>(std::move(monsters));
        PerkDB::Model perks;
        PerkData perk;
        // The perk the player test puts in its record; the research icon's sprite is expected to
        // follow from it.
        perk.id = 30000;
        perk.category = 30000;
        perks.perkData.push_back(perk);
        GameDB::perk = std::make_shared<const PerkDB>(std::move(perks));
    }

    engine::SceneObject* Find(const std::string& path) const { return card->Owner()->Find(path); }
    std::string LabelText(const std::string& path) const
    {
        return Find("Anchor_R/Spr_MainBG/" + path)->GetComponent<engine::ui::UILabel>()->Text();
    }
    // The box holds parallel lists indexed by slot, from 0 to kSlotCount - 1. The three helpers
    // below read the same slot from different lists.
    const Ingame_EnemyInfo::ItemBox& Box() const { return card->p_itemBox(); }
    // For a player opponent 0.5 means an empty slot and 0 a filled one. For an animal it is 0 in
    // every slot, so emptiness has to be read from the name there.
    float EmptyIconAlpha(size_t slot) const { return Box().itemSpriteList[slot]->Alpha(); }
    float RandomAlpha(size_t slot) const { return Box().randomSpriteList[slot]->Alpha(); }
    std::string SlotName(size_t slot) const { return Box().itemNameList[slot]->Text(); }
    engine::SceneObject* CardObject() const { return Find("Anchor_R/Spr_MainBG"); }

    // A baseline opponent with 60 of 120 health, which gives a fill of 0.1 + 0.9 * 0.5 = 0.55.
    // Slayer flag, perks and equipment are left at their defaults, so setting this one up after a
    // fuller record shows whether the card clears what it showed before.
    static M::EnemyInfomation Opponent()
    {
        M::EnemyInfomation info;
        info.userNickname = "Wren";
        info.health = 60.0f;
        info.maxHealth = 120.0f;
        info.level = 7;
        info.weaponType = static_cast<int32_t>(QeE_WEAPON_TYPE::BLADE);
        info.veteranGrade = VeteranGrade::B;
        return info;
    }

    // As a member it is constructed before SetUp and destroyed after TearDown, so the fake
    // services cover the card's whole life.
    engine::ScopedFakeServices services;
    // Found on the instantiated prefab in SetUp; the test does not own it.
    Ingame_EnemyInfo* card = nullptr;
};

// Walks the fill formula through its normal range and through inputs that would break a plain
// division. A zero, negative or NaN maximum counts as full when the health is above zero, while
// zero, negative or NaN health gives an empty bar whatever the maximum.
TEST_F(EnemyInfoTest, TheGreenBarShowsAtLeastATenthForTheLivingAndNeverNaN)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const struct Case
    {
        const char* label;
        float health;
        float max;
        // Expected fill: 0 without health, otherwise 0.1 + 0.9 * health / max, held at 1. For 1 of
        // 1000 that is 0.1 + 0.0009 = 0.1009, and for 500 of 1000 it is 0.1 + 0.45 = 0.55.
        float fill;
    } cases[] = {
        {"dead", 0.0f, 1000.0f, 0.0f},
        {"below zero", -20.0f, 1000.0f, 0.0f},
        {"one of a thousand", 1.0f, 1000.0f, 0.1009f},
        {"half", 500.0f, 1000.0f, 0.55f},
        {"full", 1000.0f, 1000.0f, 1.0f},
        {"above the maximum", 1500.0f, 1000.0f, 1.0f},
        {"a maximum of 0", 50.0f, 0.0f, 1.0f},
        {"a negative maximum", 50.0f, -5.0f, 1.0f},
        {"dead without a maximum", 0.0f, 0.0f, 0.0f},
        {"a NaN health", kNaN, 100.0f, 0.0f},
        {"a NaN maximum", 50.0f, kNaN, 1.0f},
        {"an endless health", kInf, 100.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        card->SetupEnemyHealthProgress(c.health, c.max);
        // EXPECT_NEAR would fail on NaN as well; the separate check makes the cause plain in the
        // output.
        EXPECT_FALSE(std::isnan(card->p_greenFill()));
        EXPECT_NEAR(card->p_greenFill(), c.fill, 1e-4f);
        // Setting the health outright is not a hit, so the red remainder must stay hidden.
        EXPECT_EQ(card->p_redAlpha(), 0.0f);
    }
}

TEST_F(EnemyInfoTest, APlayerOpponentFillsNameLevelRankResearchAndEquipmentSlots)
{
    M::EnemyInfomation info = Opponent();
    info.isSlayer = true;
    // The braces make a list holding the single id 30000. With parentheses it would be 30000
    // zeros.
    info.perkIdList = std::vector<int32_t>{30000};
    // The record is optional. It has to be created before the next lines dereference it, and its
    // absence is a case of its own further down.
    info.equipments.emplace();
    M::EquipmentsLookups::AddEquipItem(*info.equipments, 0, kSword);
    M::EquipmentsLookups::AddEquipItem(*info.equipments, 1, kHelmet);
    card->SetupEnemy(info);

    EXPECT_EQ(LabelText("Obj_EnemyInfo_Status/Obj_Name/Label_Name"), "Wren");
    EXPECT_EQ(LabelText("Obj_EnemyInfo_Status/Obj_Level/Label_Level"), "7");
    EXPECT_EQ(LabelText("Obj_EnemyInfo_Status/Obj_Familiarity/Label_Type"),
              WeaponTypeLookups::GetName(QeE_WEAPON_TYPE::BLADE));
    EXPECT_EQ(LabelText("Obj_EnemyInfo_Status/Obj_Familiarity/Label_MasteryRank"),
              VeteranGradeExtension::GetColorName(VeteranGrade::B));
    // 60 of 120 health: 0.1 + 0.9 * 0.5.
    EXPECT_NEAR(card->p_greenFill(), 0.55f, 1e-4f);
    EXPECT_TRUE(Find("Anchor_R/Spr_MainBG/Obj_EnemyInfo_Status/Obj_Slayer")->ActiveSelf());
    engine::SceneObject* research = Find("Anchor_R/Spr_MainBG/Obj_EnemyInfo_Status/Obj_Name/ResearchResult");
    EXPECT_TRUE(research->ActiveSelf());
    EXPECT_EQ(research->GetComponent<engine::ui::UISprite>()->SpriteName(), "PerkIcon_03");

    // Weapon and helmet in slots 0 and 1; the other four keep the half-transparent empty icon.
    for (size_t slot = 0; slot < Ingame_EnemyInfo::kSlotCount; ++slot)
    {
        SCOPED_TRACE(slot);
        const bool worn = slot < 2;
        EXPECT_EQ(EmptyIconAlpha(slot), worn ? 0.0f : 0.5f);
        EXPECT_EQ(SlotName(slot).empty(), !worn);
        EXPECT_EQ(RandomAlpha(slot), 0.0f);
    }
    // The expected name is built from the table row with the same helper instead of being spelt
    // out, so it holds whatever text the row yields.
    EXPECT_EQ(SlotName(0), StringUtil::GetAddedFirstNewLine(GameDB::item->Find(kSword).GetDicItemColorName(), 14));

    // The next opponent: no slayer, no perks, no equipment record.
    card->SetupEnemy(Opponent());
    EXPECT_FALSE(Find("Anchor_R/Spr_MainBG/Obj_EnemyInfo_Status/Obj_Slayer")->ActiveSelf());
    // This is the object found before the second setup. The card hides it and keeps it for reuse,
    // so the pointer is still good here.
    EXPECT_FALSE(research->ActiveSelf());
    for (size_t slot = 0; slot < Ingame_EnemyInfo::kSlotCount; ++slot)
    {
        EXPECT_EQ(EmptyIconAlpha(slot), 0.5f) << slot;
        EXPECT_TRUE(SlotName(slot).empty()) << slot;
    }
}

// Follows the icon pool through growing, shrinking and empty wound lists. Icons are added when a
// list is longer than the pool and are switched off, not destroyed, when it is shorter, so the
// number made and the number shown are checked apart.
TEST_F(EnemyInfoTest, WoundIconsAreMadeOnDemandAndHiddenWhenNotNeeded)
{
    EnemyStatusGrid* grid = card->p_statusGrid();
    ASSERT_NE(grid, nullptr);
    // Looks the sprite up and reads its alpha at each call, so it gives the value after the latest
    // setup.
    const auto background = [&]
    { return Find("Anchor_R/Spr_MainBG/StatusGridBg")->GetComponent<engine::ui::UISprite>()->Alpha(); };
    // Counts the active icons. The pool size alone would not tell a shown icon from one kept for
    // later.
    const auto shown = [&]
    {
        size_t count = 0;
        for (size_t i = 0; i < grid->p_iconCount(); ++i)
            count += grid->p_icon(i)->Owner()->ActiveSelf() ? 1 : 0;
        return count;
    };

    card->SetupEnemyWounds(std::vector<WoundType>{WoundType::HEAD, WoundType::LEG});
    EXPECT_EQ(grid->p_iconCount(), 2u);
    // 0.625 is 5/8 and exact in binary, so plain equality is enough.
    EXPECT_EQ(background(), 0.625f);
    EXPECT_EQ(grid->p_icon(1)->Sprite()->SpriteName(), WoundTypeExtension::GetIconSprite(WoundType::LEG));
    EXPECT_EQ(grid->p_icon(1)->Sprite()->Width(), 58);

    card->SetupEnemyWounds(std::vector<WoundType>{WoundType::ARM, WoundType::CHEST, WoundType::HEAD, WoundType::LEG});
    EXPECT_EQ(grid->p_iconCount(), 4u) << "two more made";
    EXPECT_EQ(shown(), 4u);
    // Icon 0 showed the head wound before. Icons are assigned again from index 0 in list order, so
    // the reused one must take the new sprite.
    EXPECT_EQ(grid->p_icon(0)->Sprite()->SpriteName(), WoundTypeExtension::GetIconSprite(WoundType::ARM));

    card->SetupEnemyWounds(std::vector<WoundType>{WoundType::CHEST});
    EXPECT_EQ(grid->p_iconCount(), 4u) << "kept for the match";
    EXPECT_EQ(shown(), 1u);

    // A missing list and an empty one must look the same. Both elements have to be of the same
    // optional type for the braced range to compile.
    for (const auto& none : {std::optional<std::vector<WoundType>>(), std::optional(std::vector<WoundType>{})})
    {
        card->SetupEnemyWounds(none);
        EXPECT_EQ(shown(), 0u);
        EXPECT_EQ(background(), 0.0f);
    }
}

// Sets up three animals in a row on the same card. The order matters: the second check depends on
// the texts the first animal left, and the third on those still standing after the second.
TEST_F(EnemyInfoTest, AnAnimalShowsItsTableRowAndItsDrops)
{
    M::MonsterInfomation animal;
    animal.monsterClass = 8;
    animal.health = 0.0f;
    animal.maxHealth = 300.0f;
    // Parentheses make two default drops, given their codes just below, and the 3 is the number of
    // random drops. Together they fill slots 0 to 4.
    animal.dropItemInfo = M::DropItemInfo(std::vector<M::FieldItem>(2), 3);
    (*animal.dropItemInfo->monsterDropItems)[0].item = kFeather;
    (*animal.dropItemInfo->monsterDropItems)[1].item = kBone;
    // Gives the card a wound to clear. It also makes sure icon 0 exists, which the check for
    // hidden wounds reads.
    card->SetupEnemyWounds(std::vector<WoundType>{WoundType::HEAD});
    card->SetupMonster(animal);

    EXPECT_EQ(LabelText("Obj_EnemyInfo_Status/Obj_Name/Label_Name"), GameDB::monster->GetName(8));
    EXPECT_EQ(LabelText("Obj_EnemyInfo_Status/Obj_Level/Label_Level"), "15");
    EXPECT_EQ(LabelText("Obj_EnemyInfo_Status/Obj_Familiarity/Label_Type"), LocalizationDB::Dynamic("찌르기"));
    EXPECT_EQ(LabelText("Obj_EnemyInfo_Status/Obj_Familiarity/Label_MasteryRank"), "A+");
    // Exactly 0: the tenth granted to the living is not added for a dead animal.
    EXPECT_EQ(card->p_greenFill(), 0.0f) << "an animal at 0 health";
    EXPECT_FALSE(card->p_statusGrid()->p_icon(0)->Owner()->ActiveSelf()) << "animals show no wounds";
    EXPECT_FALSE(Find("Anchor_R/Spr_MainBG/Obj_EnemyInfo_Status/Obj_Slayer")->ActiveSelf());

    // Two fixed drops, three random ones, slot 5 empty.
    EXPECT_EQ(Box().Count(), 5);
    for (size_t slot = 0; slot < Ingame_EnemyInfo::kSlotCount; ++slot)
    {
        SCOPED_TRACE(slot);
        EXPECT_EQ(SlotName(slot).empty(), slot >= 2);
        EXPECT_EQ(RandomAlpha(slot), slot >= 2 && slot < 5 ? 1.0f : 0.0f);
        // Unlike a player's empty slot, slot 5 does not show the half-transparent empty icon.
        EXPECT_EQ(EmptyIconAlpha(slot), 0.0f);
        // Random and unused slots have no item to picture, so a texture here would be a leftover.
        if (slot >= 2)
        {
            EXPECT_EQ(Box().itemTextureList[slot]->MainTexture(), nullptr);
        }
    }

    // A class the card does not know keeps the texts, and drops past the sixth slot are dropped.
    M::MonsterInfomation stranger;
    stranger.monsterClass = 42;
    // No fixed drops and nine random ones. The count is held at the six slots, and since no fixed
    // drop comes first, the random mark starts at slot 0.
    stranger.dropItemInfo = M::DropItemInfo(std::nullopt, 9);
    card->SetupMonster(stranger);
    // Still the level of the animal before, as class 42 brings no text of its own.
    EXPECT_EQ(LabelText("Obj_EnemyInfo_Status/Obj_Level/Label_Level"), "15");
    EXPECT_EQ(Box().Count(), 6);
    for (size_t slot = 0; slot < Ingame_EnemyInfo::kSlotCount; ++slot)
        EXPECT_EQ(RandomAlpha(slot), 1.0f) << slot;

    // A class of the table outside the card's rows: name and bar, but the three labels stay.
    M::MonsterInfomation crow;
    crow.monsterClass = 1;
    crow.health = 5.0f;
    crow.maxHealth = 10.0f;
    card->SetupMonster(crow);
    // Class 1 replaces the level 15 and the rank A+ that were left on the card with 2 and E.
    EXPECT_EQ(LabelText("Obj_EnemyInfo_Status/Obj_Level/Label_Level"), "2");
    EXPECT_EQ(LabelText("Obj_EnemyInfo_Status/Obj_Familiarity/Label_MasteryRank"), "E");
    EXPECT_NEAR(card->p_greenFill(), 0.55f, 1e-4f);
}

// The arguments are the health after the hit, the maximum, the damage and the delay in seconds.
// The green bar waits for the delay and then drops; the red one appears at that moment and shrinks
// for about a second. Red uses the plain ratio, without the tenth that green adds.
TEST_F(EnemyInfoTest, AHitShowsTheHealthBeforeItThenShrinksTheRedRemainder)
{
    card->SetupEnemyHealthProgress(100.0f, 100.0f);
    // The health before the hit is worked out as 40 + 30 = 70, not taken from the bar, which stood
    // at 100. Green is then 0.1 + 0.63 = 0.73.
    card->PlayDamageEffect(40.0f, 100.0f, 30.0f, 1.0f);
    // For one second the bar shows the health before the hit.
    EXPECT_NEAR(card->p_greenFill(), 0.1f + 0.9f * 0.7f, 1e-4f);
    // Stops just short of the one-second delay; the next run of 0.1 crosses it.
    RunFor(0.95);
    EXPECT_NEAR(card->p_greenFill(), 0.1f + 0.9f * 0.7f, 1e-4f);
    EXPECT_EQ(card->p_redAlpha(), 0.0f);
    RunFor(0.1);
    EXPECT_NEAR(card->p_greenFill(), 0.1f + 0.9f * 0.4f, 1e-4f);
    EXPECT_EQ(card->p_redAlpha(), 1.0f);
    // Red starts at 0.7 and has had at most a few frames to shrink towards 0.4, hence a range and
    // not a value.
    EXPECT_GT(card->p_redFill(), 0.6f);
    EXPECT_LE(card->p_redFill(), 0.7f);
    RunFor(0.5);
    // About halfway from 0.7 to 0.4. The wide tolerance takes up the 0.05 seconds already spent
    // before this run.
    EXPECT_NEAR(card->p_redFill(), 0.55f, 0.05f);
    RunFor(0.6);
    EXPECT_NEAR(card->p_redFill(), 0.4f, 1e-4f);

    // A killing blow on an opponent whose maximum came as 0: never NaN, the red runs out to empty.
    // Without a delay (the player struck first) the bar drops at once.
    card->PlayDamageEffect(-5.0f, 0.0f, 20.0f, 0.0f);
    EXPECT_EQ(card->p_greenFill(), 0.0f);
    EXPECT_EQ(card->p_redAlpha(), 1.0f);
    // The health before was -5 + 20 = 15, and with a maximum of 0 anything above zero counts as
    // full, so red starts at 1 and runs to 0.
    EXPECT_EQ(card->p_redFill(), 1.0f);
    RunFor(0.5);
    EXPECT_FALSE(std::isnan(card->p_redFill()));
    EXPECT_NEAR(card->p_redFill(), 0.5f, 0.05f);
    RunFor(1.1);
    EXPECT_EQ(card->p_redFill(), 0.0f);
}

// Two objects move: the inner card slides in from x 370, while the owner is moved to kHiddenX on
// the way out. Both are checked, because an appearing card must have its owner back at 0 as well.
TEST_F(EnemyInfoTest, TheCardSlidesInAndOutAndKeepsANewOpponentsSlots)
{
    const auto cardX = [&] { return CardObject()->LocalPosition().x; };
    EXPECT_EQ(card->getAlpha(), 0.0f);
    card->AppearUI();
    EXPECT_TRUE(card->p_isAppeared());
    EXPECT_EQ(card->getAlpha(), 1.0f);
    EXPECT_EQ(card->Owner()->LocalPosition().x, 0.0f);
    // Read before any frame has run, so this is the starting point of the slide.
    EXPECT_EQ(cardX(), 370.0f);
    EXPECT_EQ(CardObject()->LocalPosition().y, 220.0f);
    RunFor(0.15);
    EXPECT_EQ(cardX(), 0.0f);
    card->AppearUI();
    EXPECT_EQ(cardX(), 0.0f) << "a second AppearUI does nothing";

    M::EnemyInfomation info = Opponent();
    // Slot 0 gets an item so that the emptying after the slide can be seen.
    info.equipments.emplace();
    M::EquipmentsLookups::AddEquipItem(*info.equipments, 0, kSword);
    card->SetupEnemy(info);
    card->DisappearUI();
    EXPECT_FALSE(card->p_isAppeared());
    RunFor(0.35);
    EXPECT_EQ(card->Owner()->LocalPosition().x, Ingame_EnemyInfo::kHiddenX);
    EXPECT_EQ(card->getAlpha(), 0.0f) << "slid away, the card is not drawn where its edge still shows";
    EXPECT_EQ(RandomAlpha(0), 1.0f) << "the slots were emptied once hidden";
    EXPECT_EQ(Box().itemTextureList[0]->MainTexture(), nullptr);

    // A new encounter while the card still slides away keeps what it was set up with.
    card->AppearUI();
    RunFor(0.15);
    card->DisappearUI();
    // Less than the slide out takes, so the setup lands while the card is still leaving.
    RunFor(0.1);
    card->SetupEnemy(info);
    card->AppearUI();
    // Runs past the moment the interrupted slide would have ended. A leftover emptying step or
    // owner move would show in the three checks below.
    RunFor(0.4);
    EXPECT_FALSE(SlotName(0).empty());
    EXPECT_EQ(RandomAlpha(0), 0.0f);
    EXPECT_EQ(card->Owner()->LocalPosition().x, 0.0f);

    // With the display-cutout setting the card rests 50 units further left.
    card->DisappearUI();
    RunFor(0.35);
    QeUserConfig::Instance().SetDisplayCutout(true);
    card->AppearUI();
    RunFor(0.15);
    EXPECT_EQ(cardX(), -50.0f);
}

TEST_F(EnemyInfoTest, TheMatchScreenHoldsTheCardAndADumpShowsIt)
{
    bool listed = false;
    // Once a matching panel is found the flag stays set; both the kind and the template name must
    // match on the same entry.
    for (const BattlePanel& panel : BattleScreenPanels().Panels())
        listed = listed || (panel.kind == "Ingame_EnemyInfo" && panel.templateName == "UIB_EnemyInfo");
    EXPECT_TRUE(listed);

    card->SetupEnemy(Opponent());
    card->AppearUI();
    RunFor(0.15);
    // The dump is limited to the card's own subtree. The expected label line includes depth and
    // size, so a change to that part of the layout changes it too.
    const std::string dump = engine::ui::DumpUI({.under = card->Owner()});
    EXPECT_NE(dump.find("\"Wren\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("Label_Level depth 3 60x30 \"7\""), std::string::npos) << dump;
    EXPECT_EQ(dump.find("alpha"), std::string::npos) << "the card shows at full alpha\n" << dump;
}

} // namespace

namespace
{

// The slot names of a card made while the text language is Japanese.
class EnemyInfoJapaneseTest : public EnemyInfoTest
{
protected:
    void SetUp() override
    {
        // Must come before the base SetUp, which instantiates the card: the slot labels get their
        // spacing and size for the language in force at that time.
        LocalizationDB::language = SupportLanguage::Japanese;
        EnemyInfoTest::SetUp();
    }
    void TearDown() override
    {
        // The language is static and would carry over into later tests, including the one below
        // that expects the layout's own settings.
        LocalizationDB::language = SupportLanguage::English;
        EnemyInfoTest::TearDown();
    }
};

TEST_F(EnemyInfoJapaneseTest, SlotNamesAreSetCloserInJapanese)
{
    for (size_t slot = 0; slot < Ingame_EnemyInfo::kSlotCount; ++slot)
    {
        SCOPED_TRACE(slot);
        // The layout itself has spacing 0 and size 12, as the next test shows, so both values come
        // from the Japanese setting.
        EXPECT_EQ(Box().itemNameList[slot]->SpacingX(), -2.0f);
        EXPECT_EQ(Box().itemNameList[slot]->FontSize(), 14);
    }
}

TEST_F(EnemyInfoTest, SlotNamesKeepTheLayoutsSettingsInOtherLanguages)
{
    EXPECT_EQ(Box().itemNameList[0]->FontSize(), 12);
    EXPECT_EQ(Box().itemNameList[0]->SpacingX(), 0.0f);
}

} // namespace
