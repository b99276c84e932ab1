// The main HUD's inventory strip, the feedback of an item use and the debuff line: the slot views
// over the entries, the two inventory types, slot taps against the test server's match socket,
// and the three sources of the message line.
#include "../../model/TextRows.h"
#include "../session/UseActionFixture.h"
#include "data/tables/FieldTypeDB.h"
#include "engine/anim/AnimComponents.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "match/hud/PanelTooltip.h"
#include "match/items/Ingame_RememberBox.h"
#include "match/presentation/EffectManager.h"
#include "match/state/StatusEffectContext.h"
#include "model/records/MapRecords.h"
#include "model/records/MatchEnumExtensions.h"
#include "ui/kit/ColorHandler.h"
#include "ui/kit/KitComponents.h"
#include "ui/kit/TessTweenButton.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{

using namespace match_test;
using nlohmann::json;

// Codes this file adds to those of the base fixture. The two items get rows in SetUp; the field
// type is only set as the player's area.
constexpr int32_t kWater = 40003;
constexpr int32_t kSword = 10003;
constexpr int32_t kPowCamp = 23;

// Sets just the entry's own code, which tells two pieces of the same item apart, and the item
// code; the other fields keep their defaults.
Varnholt::Model::FieldItem Entry(const std::string& fieldItemCode, int32_t code)
{
    Varnholt::Model::FieldItem item;
    item.fieldItemCode = fieldItemCode;
    item.item = code;
    return item;
}

// The strip's children as the HUD's layout carries them: six slot views and their marks.
json StripLayout()
{
    // Views and marks carry the same names, Inven_01 to Inven_06, and are told apart only by their
    // parents, InvenScroll and InvenSlots. A lookup has to include the parent.
    json views = json::array();
    json marks = json::array();
    for (int i = 1; i <= 6; ++i)
    {
        const std::string name = "Inven_0" + std::to_string(i);
        // The collider starts disabled, so a test that finds it enabled knows the strip switched
        // it on for an entry.
        views.push_back({{"name", name},
                         {"components",
                          {{{"type", "UIWidget"}},
                           {{"type", "UIBoxCollider"}, {"enabled", false}},
                           {{"type", "TessTweenButton"}, {"enabledFx", false}}}},
                         {"children",
                          {{{"name", "Tx_Icon"}, {"components", {{{"type", "UITexture"}}}}},
                           {{"name", "Label_Name"}, {"components", {{{"type", "UILabel"}}}}},
                           {{"name", "Label_Point"}, {"components", {{{"type", "UILabel"}}}}},
                           {{"name", "BrokenMark"}}}}});
        marks.push_back({{"name", name}, {"children", {{{"name", "Spr_InvenFull"}}}}});
    }
    return {
        {"name", "Inventory"},
        {"children",
         {{{"name", "InvenScroll"}, {"children", views}}, {{"name", "InvenSlots"}, {"children", marks}}}}};
}

// Puts a hand-built strip and message line under the Ingame_Basic of the base fixture, with small
// item and field tables behind them. Tests fill the strip through SetItem, tap it by slot number
// or through the bound button, and read the outcome from the views, the popup, the logs or the
// requests that reached the test server. Tests of the quick type call Quick before SetItem,
// because the refill decides which type stays.
class InventoryStripTest : public UseActionFixture
{
protected:
    void SetUp() override
    {
        UseActionFixture::SetUp();
        // The templates below name their components by type string, so the types are registered
        // before anything is instantiated.
        engine::ui::RegisterUIComponents();
        engine::RegisterAnimComponents();
        RegisterKitComponents();
        ItemDB::Model items;
        ItemData bread = Item(kBread, ItemType::HEALTH_FOOD);
        ItemData water = Item(kWater, ItemType::STAMINA_FOOD);
        ItemData sword = Item(kSword, ItemType::WEAPON);
        // The weapon type supplies the first name in the tooltip about unsuited weapons, and is
        // compared with what the character is good at.
        sword.weaponType = QeE_WEAPON_TYPE::BLADE;
        items.items = {bread,
                       water,
                       sword,
                       Item(kSnare, ItemType::TRAP),
                       Item(kBullets, ItemType::AMMO),
                       Item(kLaptop, ItemType::SPECIAL)};
        GameDB::item = std::make_shared<const ItemDB>(std::move(items));
        FieldTypeDB::Model fields;
        FieldTypeData church;
        church.code = kArea;
        fields.fields.push_back(church);
        GameDB::fieldType = std::make_shared<const FieldTypeDB>(std::move(fields));

        engine::ObjectTemplateFromJson("Inventory", StripLayout())->Instantiate(basic->Owner());
        // Starts at alpha 0, so the message line is hidden until a debuff or a warning raises it.
        engine::ObjectTemplateFromJson(
            "DebuffMsg", {{"name", "DebuffMsg"},
                          {"components", {{{"type", "UIWidget"}, {"alpha", 0}}}},
                          {"children", {{{"name", "Label"}, {"components", {{{"type", "UILabel"}}}}}}}})
            ->Instantiate(basic->Owner());
        effects = AddPanel<EffectManager>(hud);
        // Health is half full while stamina is at its maximum, so by default bread can be eaten
        // and water is refused.
        player().ability.health = 50;
        player().ability.maxHealth = 100;
        player().ability.stamina = 80;
        player().ability.maxStamina = 80;
    }
    void TearDown() override
    {
        GameDB::fieldType.reset();
        UseActionFixture::TearDown();
        // Button state held in statics outlives the scene and would otherwise carry over into the
        // next test.
        TessTweenButton::ResetStaticsForTests();
    }

    // Leaves the strip in the quick type with a lock set. The lock serves one refill: the next
    // SetItem keeps the quick type, and the one after it falls back to normal unless the lock is
    // set again.
    void Quick()
    {
        // The wheel's switch to the quick inventory takes its 0.25 s spin.
        inventory->ChangeInventoryType(InventoryRotate::InventoryType::Quick);
        RunFor(0.3);
        basic->LockChangeInventoryTypeForSetItem();
    }
    // Lists the strip's entries, not its views: an empty entry reads as 0, and the length is the
    // bag's capacity, so a bag of four gives four codes although there are six views.
    std::vector<int32_t> Codes() const
    {
        std::vector<int32_t> codes;
        for (const auto& entry : basic->p_inventorySlots())
            codes.push_back(entry.item);
        return codes;
    }
    // Takes the number in the node's name, counted from 1, so Slot(2) belongs to the view
    // p_slotView(1).
    engine::SceneObject* Slot(int i) const
    {
        return basic->Owner()->Find("Inventory/InvenScroll/Inven_0" + std::to_string(i));
    }

    EffectManager* effects = nullptr;
    // Some keys are paths and others are the Korean source sentences themselves; both must match
    // the looked-up key character for character. As a plain member the rows exist before SetUp
    // runs and until after TearDown. The double backslash leaves a literal backslash and n in the
    // text, which the tooltip test expects unchanged.
    const ScopedTextRows texts{{"useitem/use_food", "Ate: +{0} health{1}"},
                               {"useitem/use_drink", "Drank: +{0} stamina{1}"},
                               {"useitem/install_trap", "{0} set in {1}"},
                               {"useitem/use_reload", "Loaded {0}{1}"},
                               {"log/using_potion_at_full_hp", "Health is full"},
                               {"log/using_potion_at_full_sp", "Stamina is full"},
                               {"Concept/Map_Name/CHURCH", "Church"},
                               {"베기", "Blade"},
                               {"총", "Gun"},
                               {"[A0A0A0FF]{0} 타입[-] 무기는 현재 캐릭터에게 적합하지 않습니다.\\n "
                                "[C24C13FF]{1} 타입[-] 무기를 사용하는 것을 "
                                "추천합니다.",
                                "{0} weapons do not suit.\\n Try {1} weapons."},
                               {"둔화에 걸려 탐색 속도가 느려졌습니다.", "Slowed"},
                               {"출혈에 걸려 행동 당 피해를 입습니다.", "Bleeding"},
                               {"방화로 인해 행동 당 피해를 받습니다", "Burning"}};
};

TEST_F(InventoryStripTest, TheQuickTypePutsFoodFirstAndLeavesOnlyFoodTappable)
{
    const engine::Color white = ColorHandler::HexadecimalToColor("#FFFFFF");
    const engine::Color grey = ColorHandler::HexadecimalToColor("#808080");
    Quick();
    basic->SetItem({Entry("s-1", kSword), Entry("b-1", kBread), Entry("w-1", kWater)});
    // Food moves to the front and keeps its own order: sword, bread, water becomes bread, water,
    // sword, and the unused entries follow as 0.
    EXPECT_EQ(Codes(), (std::vector<int32_t>{kBread, kWater, kSword, 0, 0, 0}));
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        const auto& view = basic->p_slotView(i);
        // Views 0 and 1 hold food and can be tapped, view 2 shows the sword in grey with its
        // collider off, and views 3 to 5 have neither mark nor icon.
        EXPECT_EQ(basic->p_slotMarkShown(i), i < 3);
        EXPECT_EQ(view.coll->Enabled(), i < 2) << "only food is tappable";
        if (i < 3)
        {
            EXPECT_EQ(view.Icon->GetColor(), i < 2 ? white : grey);
        }
        EXPECT_EQ(view.Icon->Owner()->ActiveSelf(), i < 3);
    }
    EXPECT_TRUE(inventory->EqualInventoryType(InventoryRotate::InventoryType::Quick))
        << "the type was kept";

    // The next refill without a lock goes back to the normal type and to the list's order.
    basic->SetItem({Entry("s-1", kSword), Entry("b-1", kBread), Entry("w-1", kWater)});
    EXPECT_TRUE(inventory->EqualInventoryType(InventoryRotate::InventoryType::Normal));
    EXPECT_EQ(Codes(), (std::vector<int32_t>{kSword, kBread, kWater, 0, 0, 0}));
    EXPECT_TRUE(basic->p_slotView(0).coll->Enabled());
    EXPECT_EQ(basic->p_slotView(0).Icon->GetColor(), white);
}

TEST_F(InventoryStripTest, ASmallBagLeavesTheViewsWithoutAnEntryEmpty)
{
    // With a capacity of four, the last two of the six entries are not taken, while the six views
    // stay in place.
    basic->initInventoryItems(4);
    std::vector<Varnholt::Model::FieldItem> bag;
    for (int i = 0; i < 6; ++i)
        bag.push_back(Entry("b-" + std::to_string(i), kBread));
    basic->SetItem(bag);
    EXPECT_EQ(Codes(), (std::vector<int32_t>{kBread, kBread, kBread, kBread}));
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(basic->p_slotView(i).IsHaveItem(), i < 4);
        EXPECT_EQ(basic->p_slotMarkShown(i), i < 4);
    }
    // Taps count from 1, so 5 is the first view past the four entries.
    basic->OnClickHaveItem(5);
    EXPECT_FALSE(popup->IsOpened()) << "a view without an entry opens nothing";
}

TEST_F(InventoryStripTest, LookupsFindTheFirstItemAndTheLastSlot)
{
    basic->SetItem({Entry("b-1", kBread), Entry("s-1", kSword), Entry("w-1", kWater), Entry("b-2", kBread)});
    // The two lookups differ when an item is held twice. Bread sits at indexes 0 and 3: the number
    // is that of the last one, counted from 0, while the entry returned is the first, "b-1". A
    // missing item gives -1 and an empty optional.
    EXPECT_EQ(basic->GetSelectItemNumber(kBread), 3);
    EXPECT_EQ(basic->GetSelectItem(kBread)->fieldItemCode, "b-1");
    EXPECT_EQ(basic->GetSelectItemNumber(kSnare), -1);
    EXPECT_FALSE(basic->GetSelectItem(kSnare).has_value());

    // Removal leaves a gap instead of moving later entries up, so water and the second bread keep
    // their slots.
    basic->RemoveInventoryItem("s-1");
    EXPECT_EQ(Codes(), (std::vector<int32_t>{kBread, 0, kWater, kBread, 0, 0}));
    EXPECT_FALSE(basic->p_slotMarkShown(1));
    EXPECT_FALSE(basic->p_slotView(1).coll->Enabled());
}

TEST_F(InventoryStripTest, OwnershipIsReadFromThePlayerNotTheStrip)
{
    // Bag, equipment and strip each hold a different item here, bread, a gun and water, so every
    // answer shows which source was read. HaveItem looks at the bag alone, and HaveItemAll also
    // finds the equipped gun.
    Varnholt::Model::Inventory bag;
    bag.capacity = 6;
    bag.FieldItems = {Entry("b-1", kBread)};
    player().inventory = bag;
    Equip(kGun, 0);
    basic->SetItem({Entry("w-1", kWater)});
    EXPECT_TRUE(Ingame_Basic::HaveItem(kBread));
    EXPECT_FALSE(Ingame_Basic::HaveItem(kWater)) << "the strip is not asked";
    EXPECT_FALSE(Ingame_Basic::HaveItem(kGun));
    EXPECT_TRUE(Ingame_Basic::HaveItemAll(kGun));
    // An empty list of needs counts as met; otherwise one missing item is enough to fail, as the
    // sword does below.
    EXPECT_TRUE(Ingame_Basic::HaveItems({}));
    EXPECT_TRUE(Ingame_Basic::HaveItems({Row(kBread)}));
    EXPECT_FALSE(Ingame_Basic::HaveItems({Row(kBread), Row(kSword)}));
    EXPECT_FALSE(Ingame_Basic::HaveItem(*Row(kBread), *Row(kSword)));

    // An item added to the strip fills the first empty entry and joins the bag; one the bag holds
    // already is not listed twice.
    basic->AddFieldItem(Entry("s-1", kSword));
    // The strip does not show "b-1" yet, so it takes the third entry. The bag already has it, so
    // only the sword was added there and the size is 2.
    basic->AddFieldItem(Entry("b-1", kBread));
    EXPECT_EQ(Codes(), (std::vector<int32_t>{kWater, kSword, kBread, 0, 0, 0}));
    EXPECT_EQ(player().inventory->FieldItems.size(), 2u);
    EXPECT_TRUE(basic->p_slotMarkShown(1));
}

TEST_F(InventoryStripTest, ASlotNameWithoutANumberDoesNothing)
{
    struct Case
    {
        const char* name;
        int32_t index;
    };
    // The whole part after the underscore has to be a number: "03" gives 3, but "3a" is refused
    // although it begins with a digit. Each refused name gives -1.
    for (const Case& c : {Case{"Inven_03", 3}, Case{"Inven_1", 1}, Case{"Inven", -1}, Case{"Inven_", -1},
                          Case{"Inven_x", -1}, Case{"Inven_3a", -1}, Case{"", -1}})
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Ingame_Basic::SlotIndexOfName(c.name), c.index);
    }
    basic->SetItem({Entry("b-1", kBread)});
    // The tap handler that takes an object goes by its name, so one without a number must leave
    // both the popup and the selection untouched.
    engine::SceneObject* unnamed = engine::SceneObject::Create("InvenSlot", hud);
    basic->OnClickHaveItem(unnamed);
    EXPECT_FALSE(popup->IsOpened());
    EXPECT_FALSE(basic->p_selectedHaveItem().has_value());
}

TEST_F(InventoryStripTest, ATapInTheNormalTypeOpensTheItemPopup)
{
    basic->SetItem({Entry("b-1", kBread), Entry("s-1", kSword)});
    // The handler the strip bound to the slot's own button.
    const auto& handlers = Slot(2)->GetComponent<TessTweenButton>()->onClick;
    // Exactly one handler must be bound after the fill; a second would run the tap twice. The
    // assertion also stops the test before front() is called on an empty list.
    ASSERT_EQ(handlers.size(), 1u);
    handlers.front()();
    ASSERT_TRUE(basic->p_selectedHaveItem().has_value());
    EXPECT_EQ(basic->p_selectedHaveItem()->fieldItemCode, "s-1");
    EXPECT_TRUE(popup->IsOpened());
    EXPECT_EQ(popup->GetItemPopupType(), Ingame_ItemPopup::PopupType::Inventory);
    ASSERT_TRUE(popup->p_selectedItem().has_value());
    EXPECT_EQ(popup->p_selectedItem()->fieldItemCode, "s-1");
}

TEST_F(InventoryStripTest, RefusedTapsOpenNothing)
{
    basic->SetItem({Entry("b-1", kBread)});
    // Each refusal is lifted before the next is set up, so every log line comes from the condition
    // under test. The checks at the end cover all three taps together.
    game().gameStatus = IngameStatus::Battle;
    basic->OnClickHaveItem(1);
    EXPECT_TRUE(LogHas("when game status is battle")) << AllLogs();
    game().gameStatus = IngameStatus::Idle;
    basic->ActiveSearchCollider(false);
    basic->OnClickHaveItem(1);
    EXPECT_TRUE(LogHas("when search item")) << AllLogs();
    basic->ActiveSearchCollider(true);
    // Nothing advances the clock after this, so the five-second cast is still open when the slot
    // is tapped.
    casting->ShowUI(CastingType::USE_ITEM, 5.0f, nullptr);
    basic->OnClickHaveItem(1);
    EXPECT_TRUE(LogHas("when opened castingUI")) << AllLogs();
    EXPECT_FALSE(popup->IsOpened());
    EXPECT_FALSE(basic->p_selectedHaveItem().has_value());
}

TEST_F(InventoryStripTest, AQuickTapEatsAtOnceUnlessHealthIsFull)
{
    Scenario({{"useInventoryItem", {{"result", {{"increaseHealth", 20}}}}}});
    Quick();
    // The quick type sorts the food forward, so tap 1 is the bread and tap 2 the water, although
    // the sword was listed first.
    basic->SetItem({Entry("s-1", kSword), Entry("b-1", kBread), Entry("w-1", kWater)});

    player().ability.health = 100;
    basic->OnClickHaveItem(1);
    EXPECT_EQ(inventory->p_warningCount(), 1);
    EXPECT_NE(inventory->p_lastWarning().find("Health is full"), std::string::npos);
    basic->OnClickHaveItem(2);
    EXPECT_EQ(inventory->p_warningCount(), 2) << "stamina is full too";
    EXPECT_NE(inventory->p_lastWarning().find("Stamina is full"), std::string::npos);
    // Outstanding work has to settle first, or a request still on its way would be missed and the
    // empty list would prove nothing.
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(ParamsOf("useInventoryItem").empty());

    // Below the maximum of 100 the same tap sends one request, carrying the entry's code "b-1" and
    // not the item code, and opens no popup.
    player().ability.health = 60;
    basic->OnClickHaveItem(1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ParamsOf("useInventoryItem"), (std::vector<json>{{{"fieldItemCode", "b-1"}}}));
    EXPECT_FALSE(basic->p_wantChangeInventoryTypeForSetItem()) << "the reply's refill keeps the quick type";
    EXPECT_FALSE(popup->IsOpened());
}

TEST_F(InventoryStripTest, AnItemUseGivesTheFeedbackOfItsKind)
{
    struct Case
    {
        const char* name;
        int32_t item;
        int32_t area;
        float health;
        float stamina;
        std::vector<std::string> lines;
        std::vector<QeE_SOUND_FX_TYPE> sounds;
    };
    using Fx = QeE_SOUND_FX_TYPE;
    // The numbers reach the text without padding: 20 is written "20" and 12.5 stays "12.5". The
    // trap takes its place name from the player's current area, which is why the area is part of
    // each case. Ammunition expects a line but no sound, the laptop a sound but no line.
    const Case cases[] = {
        {"bread", kBread, kArea, 20, 0, {"Ate: +20 health"}, {Fx::USE_EAT}},
        {"water", kWater, kArea, 0, 12.5f, {"Drank: +12.5 stamina"}, {Fx::USE_DRINK}},
        {"a trap", kSnare, kArea, 0, 0, {Row(kSnare)->GetItemColorName() + " set in Church"}, {Fx::USE_TRAP}},
        {"ammunition", kBullets, kArea, 0, 0, {"Loaded " + Row(kBullets)->GetItemColorName()}, {}},
        {"the laptop", kLaptop, kArea, 0, 0, {}, {Fx::USE_LAPTOP}},
        {"a weapon in the camp", kSword, kPowCamp, 0, 0, {}, {Fx::ITEM_EQUIP}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both logs are emptied for each case, since the comparison is with the full list and not
        // with its last entry.
        actionLog.clear();
        sound->ClearLog();
        player().currentFieldType = c.area;
        basic->ResultUseItem(Row(c.item), c.health, c.stamina);
        EXPECT_EQ(actionLog, c.lines);
        EXPECT_EQ(sound->StartedEffects(), c.sounds);
    }
    // These counters run over the whole loop, so 1 means that only the bread raised the health
    // effect and only the water the stamina effect.
    EXPECT_EQ(effects->p_eatHpCount(), 1);
    EXPECT_EQ(effects->p_eatStCount(), 1);
    // No PanelTooltip is added in this test, so an attempt to show one would end up in the log.
    EXPECT_FALSE(LogHas("no panelTooltip")) << "the camp shows no tooltip";
    // An item without a row is accepted and adds no line, even with amounts given.
    basic->ResultUseItem(nullptr, 1, 1);
    EXPECT_EQ(actionLog.size(), 0u);
}

TEST_F(InventoryStripTest, AnUnsuitedWeaponShowsTheTooltipForTenSeconds)
{
    engine::SceneObject* panel = engine::SceneObject::Create("PanelTooltip", hud);
    engine::SceneObject* bubble = engine::SceneObject::Create("Tooltip", panel);
    engine::SceneObject::Create("Label_Desc", bubble)->AddComponent<engine::ui::UILabel>();
    auto* tooltip = panel->AddComponent<PanelTooltip>();
    // The message names two types: the used weapon's own fills {0} with "Blade", and the
    // character's best fills {1} with "Gun".
    player().topFamiliarityType = QeE_WEAPON_TYPE::GUN;

    basic->ResultUseItem(Row(kSword), 0, 0);
    ASSERT_TRUE(tooltip->IsOpened());
    EXPECT_FLOAT_EQ(tooltip->p_duration(), 10.0f);
    EXPECT_EQ(tooltip->p_desc()->Text(), "Blade weapons do not suit.\\n Try Gun weapons.");

    // A weapon the character knows well hides it.
    Varnholt::Model::FamiliarityStatus blade;
    blade.weaponType = QeE_WEAPON_TYPE::BLADE;
    blade.baseFamiliarity = 80.0f;
    player().fieldCharacter->weaponVeteranGrades = std::vector<Varnholt::Model::FamiliarityStatus>{blade};
    basic->ResultUseItem(Row(kSword), 0, 0);
    // Half a second is far less than the ten seconds of the first showing, so the tooltip can only
    // be closed because of the second use, not because its time ran out.
    RunFor(0.5);
    EXPECT_FALSE(tooltip->IsOpened());
}

TEST_F(InventoryStripTest, TheRememberButtonOpensItsPanelOnlyWhenEnabledAndReady)
{
    auto* box = AddPanel<Ingame_RememberBox>(hud);
    // The button is tried disabled, then enabled during a fight, then enabled and free, so each
    // condition is seen to block on its own.
    basic->SetRememberButton(false, 0);
    basic->OnClickRememberButton();
    EXPECT_FALSE(box->IsOpened());
    basic->SetRememberButton(true, 3);
    basic->SetBtnStatusBattle(true);
    basic->OnClickRememberButton();
    EXPECT_FALSE(box->IsOpened()) << "not during a fight";
    basic->SetBtnStatusBattle(false);
    // Cleared here so that the list below holds only the sound of the tap that opens the panel.
    sound->ClearLog();
    basic->OnClickRememberButton();
    EXPECT_TRUE(box->IsOpened());
    EXPECT_EQ(sound->StartedEffects(), (std::vector<QeE_SOUND_FX_TYPE>{QeE_SOUND_FX_TYPE::UI_BTN_WEAK}));
}

// The line's three sources: one step after another, each with what the line shows then.
TEST_F(InventoryStripTest, TheDebuffLineFollowsItsThreeSources)
{
    auto bus = std::make_shared<IngameEventManager>();
    std::vector<SkillData> rows;
    for (int32_t id : {11503, 11502, 99001})
    {
        SkillData row;
        row.id = id;
        row.skillId = id;
        rows.push_back(row);
    }
    // The factory gets a pointer into rows, so the vector is filled completely before the first
    // call and must not grow afterwards. The steps keep the returned context only for the length
    // of one call, so what the line shows later rests on what Ingame_Basic stored. An id without a
    // row gives null.
    auto effect = [&](int32_t id)
    {
        for (const SkillData& row : rows)
            if (row.skillId == id)
                return StatusEffectContextFactory::Create(bus, &row, id);
        return std::shared_ptr<StatusEffectContext>();
    };
    auto field = [](int32_t id)
    {
        Varnholt::Model::FieldStatusNoti noti;
        noti.fieldStatusSet = Varnholt::Model::FieldStatusSet{};
        noti.fieldStatusSet->skillId = id;
        return noti;
    };
    using Type = Ingame_Basic::DebuffType;
    using Source = Ingame_Basic::DebuffStatus;
    // One action and the complete state expected after it. The text is checked even when the line
    // is hidden, because hiding only lowers the alpha and the label keeps its last words.
    struct Step
    {
        const char* name;
        std::function<void()> run;
        Type shown;
        Source source;
        const char* text;
        float alpha;
    };
    // The steps build on each other and cannot be reordered. An ending effect clears the line only
    // if it maps to the type shown: 11502 leaves the slow standing, 11508 removes it. While the
    // source is FieldDebuff, 11502 is held back, even after the forced end has set the type to
    // None; the unlisted 13999 resets the source, and then the same effect gets through.
    const std::vector<Step> steps = {
        {"slow starts", [&] { basic->CheckDebugEffect(effect(11503).get()); }, Type::Slow, Source::Debuff,
         "Slowed", 1},
        {"another effect ends", [&] { basic->RemoveDebufMsg(11502); }, Type::Slow, Source::Debuff, "Slowed",
         1},
        {"the other slow id ends", [&] { basic->RemoveDebufMsg(11508); }, Type::None, Source::Debuff,
         "Slowed", 0},
        {"a field burn", [&] { basic->CheckFieldDebugEffect(field(13503)); }, Type::FieldBurn,
         Source::FieldDebuff, "Burning", 1},
        {"bleeding is held back", [&] { basic->CheckDebugEffect(effect(11502).get()); }, Type::FieldBurn,
         Source::FieldDebuff, "Burning", 1},
        {"field effects end by force", [&] { basic->RemoveForceFieldDebufMsg(); }, Type::None,
         Source::FieldDebuff, "Burning", 0},
        {"still held back", [&] { basic->CheckDebugEffect(effect(11502).get()); }, Type::None,
         Source::FieldDebuff, "Burning", 0},
        {"an unlisted field status", [&] { basic->CheckFieldDebugEffect(field(13999)); }, Type::None,
         Source::None, "Burning", 0},
        {"bleeding gets through", [&] { basic->CheckDebugEffect(effect(11502).get()); }, Type::Bleeding,
         Source::Debuff, "Bleeding", 1},
        {"a warning waits for the debuff", [&] { basic->SetWarnningMsg("Move on"); }, Type::Bleeding,
         Source::Debuff, "Move on", 1},
        {"the statuses are reset", [&] { basic->RemoveMsgAll({}, {}); }, Type::None, Source::Debuff,
         "Move on", 0},
        {"an unlisted effect", [&] { basic->CheckDebugEffect(effect(99001).get()); }, Type::None,
         Source::None, "Move on", 0},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.run();
        // Lets the fade finish, so that the widget's real alpha can be compared with the target it
        // was heading for.
        RunFor(0.6);
        EXPECT_EQ(basic->p_lastEffect(), step.shown);
        EXPECT_EQ(basic->p_debuffStatus(), step.source);
        EXPECT_EQ(basic->p_debuffLabelText(), step.text);
        EXPECT_FLOAT_EQ(basic->p_debuffMsgTargetAlpha(), step.alpha);
        EXPECT_FLOAT_EQ(basic->Owner()->Find("DebuffMsg")->GetComponent<engine::ui::UIWidget>()->Alpha(),
                        step.alpha);
    }
    // The flag set by the warning step is still up: neither resetting the statuses nor the
    // unlisted effect took it down. Only RemoveWarnningMsg does so below.
    EXPECT_TRUE(basic->p_isWarnningMsg());
    basic->SetWarnningMsg("Move on");
    basic->RemoveWarnningMsg();
    EXPECT_FALSE(basic->p_isWarnningMsg());
    EXPECT_FLOAT_EQ(basic->p_debuffMsgTargetAlpha(), 0.0f);
}

TEST_F(InventoryStripTest, ActiveEffectsAreShownAtSetUp)
{
    Varnholt::Model::FieldStatusSet burn;
    burn.skillId = 13503;
    burn.duration = 8;
    // Copied from the burn, then given another skill and no time left. It is put first in the
    // list, so showing "Burning" proves that an entry with duration 0 is passed over and not
    // merely that the first one is taken.
    Varnholt::Model::FieldStatusSet spent = burn;
    spent.skillId = 11503;
    spent.duration = 0;
    player().fieldStatusSet = {spent, burn};
    basic->InitDebuffEffect();
    EXPECT_EQ(basic->p_lastEffect(), Ingame_Basic::DebuffType::FieldBurn);
    EXPECT_EQ(basic->p_debuffLabelText(), "Burning");
}

} // namespace
