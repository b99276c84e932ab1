// The scripted player context's item operations: the six-entry bag, the swaps of equipping and
// taking off, eating and drinking, and the events the HUD follows them by.
#include "data/GameDB.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/tables/ItemDB.h"
#include "engine/runtime/SceneObject.h"
#include "match/Ingame.h"
#include "match/hud/CastingUI.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/InventoryRotate.h"
#include "match/hud/PanelObjects.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
namespace M = Varnholt::Model;

// These codes are the keys of the rows SetUp puts into the item table. The vest and the plate
// share one type on purpose, so that wearing one competes with the other for the same slot.
constexpr int32_t kVest = 2001;
constexpr int32_t kPlate = 2002;
constexpr int32_t kSword = 21001;
constexpr int32_t kBread = 31001;
constexpr int32_t kWater = 32001;
constexpr int32_t kStone = 61001;
constexpr int32_t kBow = 24001;
constexpr int32_t kArrow = 71001;

// Each test runs against a fresh scripted match and a small item table built here. Announcements
// from the event bus are written down as short text lines in the order they arrive, so a test can
// compare what was announced, with which figures and in what order, by comparing strings.
class ScenarioPlayerContextTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        GameDB::Clear();
        ItemDB::Model model;
        // Adds a bare row and returns a pointer to it for the remaining fields. Fill the row in
        // before the next call: a container such as a vector may move its elements when it grows,
        // which would leave an older pointer dangling.
        const auto row = [&](int32_t code, ItemType type)
        {
            ItemData item;
            item.code = code;
            item.itemTypeCode = static_cast<int32_t>(type);
            model.items.push_back(item);
            return &model.items.back();
        };
        row(kVest, ItemType::CHEST_PROTECTOR);
        row(kPlate, ItemType::CHEST_PROTECTOR);
        row(kSword, ItemType::WEAPON)->weaponType = QeE_WEAPON_TYPE::BLADE;
        row(kBread, ItemType::HEALTH_FOOD)->properties = {ItemBaseStat(ItemBaseAbility::NONE, 30.0f)};
        ItemData* water = row(kWater, ItemType::STAMINA_FOOD);
        // The two figures differ so that the drinking test can tell which one counts: stamina
        // rises by this 15, not by the 20 in the properties.
        water->staminaContribution = 15;
        water->properties = {ItemBaseStat(ItemBaseAbility::NONE, 20.0f)};
        row(kStone, ItemType::MATERIAL);
        ItemData* bow = row(kBow, ItemType::WEAPON);
        bow->weaponType = QeE_WEAPON_TYPE::BOW;
        // The limit that the arrow cases of the use check are measured against: 3 loaded leaves
        // room, 10 loaded is full.
        bow->loadingCapacity = 10;
        row(kArrow, ItemType::AMMO);
        GameDB::item = std::make_shared<const ItemDB>(std::move(model));

        Ingame::InitScenario();
        // The match hands out its player by a general reference. Casting the address gives null
        // instead of throwing when the match holds another kind of player, and the assertion then
        // stops the test before anything dereferences it.
        me = dynamic_cast<ScenarioPlayerContext*>(&Ingame::inst->player());
        ASSERT_NE(me, nullptr);
        IngameEventManager& bus = Ingame::inst->eventManager();
        // The handlers capture this fixture and write into its events, so their handles are kept
        // in a member and dropped in TearDown while the fixture still exists.
        subscriptions.push_back(bus.OnUpdateInventory.Subscribe(
            [this](const M::Inventory* bag) { events.push_back("Inventory " + Codes(bag)); }));
        subscriptions.push_back(bus.OnEquipmentsUpdated.Subscribe(
            [this](const M::Equipments* worn)
            {
                // The slot number is the item type's number, so a worn vest reads "Equipments
                // 2:v-1". Nothing worn and a null pointer both give the bare word "Equipments".
                std::string line = "Equipments";
                if (worn != nullptr)
                    for (const auto& [slot, item] : worn->equips)
                        line += " " + std::to_string(slot) + ":" + Name(item);
                events.push_back(line);
            }));
        subscriptions.push_back(bus.OnUpdateCharacterHealth.Subscribe(
            [this](float delta, float now, float max)
            { events.push_back("Health " + Figure(delta) + " " + Figure(now) + "/" + Figure(max)); }));
        subscriptions.push_back(bus.OnUpdateCharacterStamina.Subscribe(
            [this](float delta, float now, float max)
            { events.push_back("Stamina " + Figure(delta) + " " + Figure(now) + "/" + Figure(max)); }));
        subscriptions.push_back(bus.OnUpdateBattleAbility.Subscribe(
            [this](float offence, float defence)
            { events.push_back("Battle " + Figure(offence) + " " + Figure(defence)); }));
        subscriptions.push_back(bus.OnUpdateEquipFamiliarity.Subscribe(
            [this](QeE_WEAPON_TYPE type, float value) {
                events.push_back("Familiarity " + std::to_string(static_cast<int>(type)) + " " +
                                 Figure(value));
            }));
    }
    void TearDown() override
    {
        // The handles go first, while the match and its event bus are still there; the item table
        // goes after the match that looks items up in it.
        subscriptions.clear();
        Ingame::Destroy();
        GameDB::Clear();
        EngineFixture::TearDown();
    }

    static M::FieldItem Item(const std::string& code, int32_t item, int32_t quantity = 1)
    {
        M::FieldItem made;
        made.fieldItemCode = code;
        made.item = item;
        made.quantity = quantity;
        return made;
    }
    // Writes an entry as its instance code, or as the item number when it has none, with the
    // quantity added from two upwards: three loaves are "b-1x3", a single one is "b-1". Quantities
    // of 0 and 1 therefore read the same.
    static std::string Name(const M::FieldItem& item)
    {
        return (item.fieldItemCode.empty() ? std::to_string(item.item) : item.fieldItemCode) +
               (item.quantity > 1 ? "x" + std::to_string(item.quantity) : "");
    }
    // Lists the entries in bag order. A null bag and an empty one both read "[]", so this text
    // cannot tell them apart.
    static std::string Codes(const M::Inventory* bag)
    {
        std::string line;
        if (bag != nullptr)
            for (const M::FieldItem& item : bag->FieldItems)
                line += (line.empty() ? "" : ",") + Name(item);
        return "[" + line + "]";
    }
    // Cuts the fraction off, so 69.9 would read "69". Tests that care about the exact value
    // compare the float itself as well.
    static std::string Figure(float value) { return std::to_string(static_cast<int>(value)); }
    std::string Bag() const { return Codes(me->GetInventory()); }
    // Fills the bag without events.
    void Hold(std::vector<M::FieldItem> items)
    {
        // Replaces the whole bag rather than adding to it. The capacity is 0 here and the tests
        // still expect six entries to fit, so the limit of the item operations does not come from
        // this field.
        me->UpdateInventory(M::Inventory{.capacity = 0, .FieldItems = std::move(items)});
        // Drops everything recorded so far, not just what the fill announced. Tests rely on this
        // when they set gauges or equipment first and call Hold last.
        events.clear();
    }
    // Puts an item straight into the slot of its type without touching the bag. It starts from a
    // copy of what is worn now, so other slots keep their items while the same slot is
    // overwritten. The type comes from the item table, so the item needs a row there.
    void Wear(const M::FieldItem& item)
    {
        M::Equipments worn = me->equipments.value_or(M::Equipments{});
        worn.equips.Set(static_cast<int32_t>(M::FieldItemLookups::ItemData(item).itemType()), item);
        me->UpdateEquipments(worn);
        events.clear();
    }
    // Makes filler entries that share one item code but have their own instance codes, s-1
    // upwards, so a test can set the exact number of places taken.
    std::vector<M::FieldItem> Stones(int count) const
    {
        std::vector<M::FieldItem> stones;
        for (int i = 0; i < count; ++i)
            stones.push_back(Item("s-" + std::to_string(i + 1), kStone));
        return stones;
    }

    // Points at the running match's player and does not own it; it must not be used once TearDown
    // has destroyed the match.
    ScenarioPlayerContext* me = nullptr;
    std::vector<std::string> events;
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(ScenarioPlayerContextTest, TheBagTakesASixthEntryAndRefusesASeventh)
{
    Hold(Stones(5));
    EXPECT_TRUE(me->AddItem(Item("v-1", kVest)));
    EXPECT_EQ(events, std::vector<std::string>{"Inventory [s-1,s-2,s-3,s-4,s-5,v-1]"});
    events.clear();
    // The bag already holds this item code as v-1, so the refusal also shows that a full bag does
    // not take a second vest by raising a quantity.
    EXPECT_FALSE(me->AddItem(Item("v-2", kVest)));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Bag(), "[s-1,s-2,s-3,s-4,s-5,v-1]");
}

TEST_F(ScenarioPlayerContextTest, SubItemTakesOneUnitAndTheLastUnitTakesTheEntry)
{
    Hold({Item("b-1", kBread, 3), Item("w-1", kWater, 1)});
    struct Case
    {
        int32_t code;
        bool taken;
        std::string bag;
    };
    // The cases run in order on one bag and build on each other. Three loaves become two, the
    // single water leaves with its entry, the second try for water then finds none, and stone was
    // never held.
    const std::vector<Case> cases = {
        {kBread, true, "[b-1x2,w-1]"},
        {kWater, true, "[b-1x2]"},
        {kWater, false, "[b-1x2]"},
        {kStone, false, "[b-1x2]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        events.clear();
        EXPECT_EQ(me->SubItem(c.code), c.taken);
        EXPECT_EQ(Bag(), c.bag);
        // Comparing the whole list checks both sides: exactly one announcement after a unit is
        // taken and silence after a refusal.
        EXPECT_EQ(events,
                  c.taken ? std::vector<std::string>{"Inventory " + c.bag} : std::vector<std::string>{});
    }
}

TEST_F(ScenarioPlayerContextTest, RemoveItemTakesTheVeryInstanceWhenTheBagHoldsIt)
{
    // Two swords share a code and the second is the one to remove, so a search by code alone would
    // take w-1 and fail the check below.
    M::FieldItem worn = Item("w-2", kSword);
    Hold({Item("w-1", kSword), worn, Item("b-1", kBread)});
    // The second sword goes, not the first of its code.
    EXPECT_TRUE(me->RemoveItem(worn));
    EXPECT_EQ(Bag(), "[w-1,b-1]");
    // An instance the bag does not hold stands for the first of its code; scripted items may
    // carry no instance code at all.
    EXPECT_TRUE(me->RemoveItem(Item("elsewhere", kBread)));
    // By now the bag holds just w-1. The empty instance code matches nothing, so the sword is
    // found by its item code and the bag ends up empty.
    EXPECT_TRUE(me->RemoveItem(Item("", kSword)));
    EXPECT_EQ(Bag(), "[]");
    events.clear();
    EXPECT_FALSE(me->RemoveItem(Item("w-1", kSword)));
    EXPECT_TRUE(events.empty());
}

TEST_F(ScenarioPlayerContextTest, EquippingSwapsThroughTheBagAndRefusesOnlyWhatWouldOverfillIt)
{
    // Into an empty slot from a full bag: the entry leaves the bag.
    std::vector<M::FieldItem> full = Stones(5);
    full.push_back(Item("v-1", kVest));
    Hold(full);
    EXPECT_TRUE(me->EquipItem(Item("v-1", kVest)));
    EXPECT_EQ(Bag(), "[s-1,s-2,s-3,s-4,s-5]");
    // The bag is announced before the equipment: by the time listeners hear of the worn item, they
    // have already been told that it left the bag.
    EXPECT_EQ(events, (std::vector<std::string>{"Inventory [s-1,s-2,s-3,s-4,s-5]", "Equipments 2:v-1"}));

    // A second chest protector from the bag swaps with the worn one; the count stays.
    me->AddItem(Item("p-1", kPlate));
    events.clear();
    EXPECT_TRUE(me->EquipItem(Item("p-1", kPlate)));
    EXPECT_EQ(Bag(), "[s-1,s-2,s-3,s-4,s-5,v-1]");
    // The swap shows as three steps. p-1 leaves, which takes the bag from six entries to five; v-1
    // goes into the freed place and makes six again; then the slot changes hands. Putting the old
    // item back first would need a seventh place.
    EXPECT_EQ(events, (std::vector<std::string>{"Inventory [s-1,s-2,s-3,s-4,s-5]",
                                                "Inventory [s-1,s-2,s-3,s-4,s-5,v-1]", "Equipments 2:p-1"}));

    // An item the bag does not hold, into the taken slot of a full bag: nothing changes.
    events.clear();
    // Here nothing leaves the bag to make room, so the worn p-1 would have to become a seventh
    // entry. The refusal has to come before any change, which is why the events, the bag and the
    // slot are all checked.
    EXPECT_FALSE(me->EquipItem(Item("p-9", kPlate)));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Bag(), "[s-1,s-2,s-3,s-4,s-5,v-1]");
    EXPECT_EQ(me->GetEquipedFieldItem(ItemType::CHEST_PROTECTOR)->fieldItemCode, "p-1");

    // A weapon announces the mastery of the weapon now in hand.
    Hold({Item("w-1", kSword)});
    // The character starts bare-handed, so the weapon type, a blade entry in the record and its
    // value of 42 are put in place before the sword is equipped. The clear that follows removes
    // whatever this preparation announced.
    me->myWeaponType = QeE_WEAPON_TYPE::BLADE;
    M::FamiliarityStatus blade;
    blade.weaponType = QeE_WEAPON_TYPE::BLADE;
    me->fieldCharacter->weaponVeteranGrades = std::vector<M::FamiliarityStatus>{blade};
    me->UpdateFamiliarity(QeE_WEAPON_TYPE::BLADE, 42.0f);
    events.clear();
    EXPECT_TRUE(me->EquipItem(Item("w-1", kSword)));
    // Checks the last announcement alone: the mastery comes after whatever the swap itself
    // announces.
    EXPECT_EQ(events.back(),
              "Familiarity " + std::to_string(static_cast<int>(QeE_WEAPON_TYPE::BLADE)) + " 42");
}

TEST_F(ScenarioPlayerContextTest, TakingOffMovesTheWornItemIntoTheBagUnlessItIsFull)
{
    EXPECT_FALSE(me->UnEquipItem(ItemType::CHEST_PROTECTOR)) << "nothing worn";
    Wear(Item("v-1", kVest));
    // Wear leaves the bag alone and Hold leaves the equipment alone, so the vest is still worn
    // while six stones fill the bag.
    Hold(Stones(6));
    EXPECT_FALSE(me->UnEquipItem(ItemType::CHEST_PROTECTOR)) << "six entries held";
    EXPECT_TRUE(events.empty());
    EXPECT_NE(me->GetEquipedFieldItem(ItemType::CHEST_PROTECTOR), nullptr);

    Hold(Stones(5));
    EXPECT_TRUE(me->UnEquipItem(ItemType::CHEST_PROTECTOR));
    EXPECT_EQ(me->GetEquipedFieldItem(ItemType::CHEST_PROTECTOR), nullptr);
    // With five stones the vest becomes the sixth entry. The bag is announced first, and the bare
    // "Equipments" says that no slot is filled any more.
    EXPECT_EQ(events, (std::vector<std::string>{"Inventory [s-1,s-2,s-3,s-4,s-5,v-1]", "Equipments"}));
}

TEST_F(ScenarioPlayerContextTest, UsingEatsDrinksWearsOrOnlyLogs)
{
    engine::SceneObject* hud = engine::SceneObject::Create("Hud");
    Ingame_ItemPopup* popup = AddPanel<Ingame_ItemPopup>(hud);
    CastingUI* casting = AddPanel<CastingUI>(hud);
    Step(0.0);
    me->UpdateCharacterHealth(100.0f, 100.0f);
    me->SetStamina(50.0f, 50.0f);
    // Filling the bag comes after setting the gauges because Hold also clears the gauge
    // announcements; the check for silence below depends on that.
    Hold({Item("b-1", kBread, 2), Item("w-1", kWater, 1), Item("s-1", kStone), Item("v-1", kVest)});

    // Full gauges refuse with the popup's warning and keep the food.
    EXPECT_FALSE(me->UseItem(Item("b-1", kBread)));
    EXPECT_EQ(popup->p_lastWarning(), "[DD5817FF]배불러서 더 먹을수 없어[-]");
    EXPECT_FALSE(me->UseItem(Item("w-1", kWater)));
    EXPECT_EQ(popup->p_lastWarning(), "[DD5817FF]목마르지 않아[-]");
    EXPECT_EQ(popup->p_warningCount(), 2);
    EXPECT_TRUE(events.empty());

    // Eating during a cast in the field ends it: the status goes back to idle, the gauge closes.
    me->UpdateCharacterHealth(40.0f, 100.0f);
    me->SetStamina(45.0f, 50.0f);
    // The match status and the casting panel are separate pieces of state, so the test sets up
    // both and later checks that eating has reset both.
    Ingame::inst->game().gameStatus = IngameStatus::FieldCasting;
    casting->ShowUI(CastingType::USE_ITEM, 5.0f, {});
    ASSERT_TRUE(casting->IsOpened());
    events.clear();
    EXPECT_TRUE(me->UseItem(Item("b-1", kBread)));
    EXPECT_EQ(Ingame::inst->game().gameStatus, IngameStatus::Idle);
    EXPECT_FALSE(casting->IsOpened());
    // 40 plus the bread's 30.
    EXPECT_FLOAT_EQ(me->GetHealth(), 70.0f);

    // Drinking is not capped at the maximum.
    EXPECT_TRUE(me->UseItem(Item("w-1", kWater)));
    // 45 plus the water's contribution of 15 gives 60, above the maximum of 50.
    EXPECT_FLOAT_EQ(me->GetStamina(), 60.0f);
    // Each use announces the gauge first and the bag second. One of the two loaves is left, while
    // the single water takes its entry with it.
    EXPECT_EQ(events, (std::vector<std::string>{"Health 30 70/100", "Inventory [b-1,w-1,s-1,v-1]",
                                                "Stamina 15 60/50", "Inventory [b-1,s-1,v-1]"}));

    // A material is only logged and counts as used; a protector is worn.
    events.clear();
    EXPECT_TRUE(me->UseItem(Item("s-1", kStone)));
    EXPECT_TRUE(logs->Contains("[PlayerContext] 소모 아이템이 아닙니다."));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(me->UseItem(Item("v-1", kVest)));
    EXPECT_EQ(Bag(), "[b-1,s-1]");
    EXPECT_EQ(me->GetEquipedFieldItem(ItemType::CHEST_PROTECTOR)->fieldItemCode, "v-1");
    // Still the two warnings from the full gauges: none of the later uses added one.
    EXPECT_EQ(popup->p_warningCount(), 2);
}

TEST_F(ScenarioPlayerContextTest, TheHudFollowsTheScriptedBag)
{
    // Unlike the item operations, the HUD needs a real capacity here: the six slots asserted below
    // follow from it, and it is set before the panels are added.
    me->fieldCharacter->inventory = M::Inventory{.capacity = 6, .FieldItems = {}};
    engine::SceneObject* hud = engine::SceneObject::Create("Hud");
    Ingame_Basic* basic = AddPanel<Ingame_Basic>(hud);
    InventoryRotate* strip = AddPanel<InventoryRotate>(hud);
    Step(0.0);
    ASSERT_EQ(basic->p_inventorySlots().size(), 6u);
    // Joins the instance codes of the filled slots and skips empty ones. It shows the order but
    // neither gaps nor quantities, so two loaves read just "b-1".
    const auto shown = [basic]
    {
        std::string line;
        for (const M::FieldItem& slot : basic->p_inventorySlots())
            if (!slot.IsEmpty())
                line += (line.empty() ? "" : ",") + slot.fieldItemCode;
        return line;
    };
    Wear(Item("v-1", kVest));
    Hold({Item("b-1", kBread, 2), Item("s-1", kStone)});
    EXPECT_TRUE(me->UnEquipItem(ItemType::CHEST_PROTECTOR));
    EXPECT_EQ(shown(), "b-1,s-1,v-1");
    // The strip turns to the item taken off.
    EXPECT_EQ(basic->GetSelectItemNumber(kVest), 2);
    EXPECT_EQ(strip->p_position(), 2);
    EXPECT_TRUE(me->RemoveItem(Item("s-1", kStone)));
    EXPECT_EQ(shown(), "b-1,v-1");
    EXPECT_TRUE(me->EquipItem(Item("v-1", kVest)));
    EXPECT_EQ(shown(), "b-1");
    // The vest is worn and no longer among the bag slots, yet it still counts as held, so this
    // question covers equipment as well as the bag.
    EXPECT_TRUE(Ingame_Basic::HaveItemAll(kVest));
}

TEST_F(ScenarioPlayerContextTest, UsingAnEquipableItemAnswersWhatTheSwapAnswered)
{
    engine::SceneObject* hud = engine::SceneObject::Create("Hud");
    AddPanel<Ingame_ItemPopup>(hud);
    Step(0.0);
    // A found item (not in the bag), a full bag and the slot taken: the swap is refused, so the
    // use must be too, or the popup reports a use that changed nothing.
    Wear(Item("v-1", kVest));
    Hold(Stones(6));
    EXPECT_FALSE(me->UseItem(Item("p-9", kPlate)));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(me->GetEquipedFieldItem(ItemType::CHEST_PROTECTOR)->fieldItemCode, "v-1");
    EXPECT_EQ(Bag(), "[s-1,s-2,s-3,s-4,s-5,s-6]");

    // With room in the bag the same item is worn and the old one goes into the bag.
    Hold(Stones(5));
    // The plate was not in the bag, so no entry leaves it; the old vest takes the one free place
    // and brings the count to six.
    EXPECT_TRUE(me->UseItem(Item("p-9", kPlate)));
    EXPECT_EQ(me->GetEquipedFieldItem(ItemType::CHEST_PROTECTOR)->fieldItemCode, "p-9");
    EXPECT_EQ(Bag(), "[s-1,s-2,s-3,s-4,s-5,v-1]");
}

TEST_F(ScenarioPlayerContextTest, CheckingAUseRefusesWhatCannotBeUsedNow)
{
    engine::SceneObject* hud = engine::SceneObject::Create("Hud");
    Ingame_ItemPopup* popup = AddPanel<Ingame_ItemPopup>(hud);
    Step(0.0);
    Hold({Item("b-1", kBread), Item("w-1", kWater), Item("a-1", kArrow, 5), Item("s-1", kStone)});
    M::FieldItem bow = Item("bow-1", kBow);

    // Health is out of 100 and stamina out of 50 in every case. The warning is the bare text,
    // without the colour tags that the popup puts around it. The material case has both gauges
    // full to show that they do not matter for it.
    const struct Case
    {
        const char* label;
        float health;
        float stamina;
        int32_t loaded; // arrows in the worn bow; -1 for no bow worn
        M::FieldItem item;
        bool usable;
        const char* warning;
    } cases[] = {
        {"bread below full health", 40, 10, -1, Item("b-1", kBread), true, ""},
        {"bread at full health", 100, 10, -1, Item("b-1", kBread), false, "배불러서 더 먹을수 없어"},
        {"water below full stamina", 40, 10, -1, Item("w-1", kWater), true, ""},
        {"water at full stamina", 40, 50, -1, Item("w-1", kWater), false, "목마르지 않아"},
        {"arrows for a bow with room", 40, 10, 3, Item("a-1", kArrow), true, ""},
        {"arrows for a full bow", 40, 10, 10, Item("a-1", kArrow), false, "장전할 수 없어"},
        {"arrows with no bow", 40, 10, -1, Item("a-1", kArrow), false, "장전할 수 없어"},
        {"a material", 100, 50, -1, Item("s-1", kStone), true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        me->UpdateCharacterHealth(c.health, 100.0f);
        me->SetStamina(c.stamina, 50.0f);
        // Takes off the bow of the case before; without this the "no bow" case would still find
        // the full bow from the previous row.
        me->UpdateEquipments(M::Equipments{});
        if (c.loaded >= 0)
        {
            bow.loadingQuantity = c.loaded;
            Wear(bow);
        }
        events.clear();
        // The popup's counter runs on through the loop, so each case compares against the count
        // just before its own check: one more after a refusal, unchanged otherwise.
        const int32_t warnings = popup->p_warningCount();
        EXPECT_EQ(me->CheckUseItem(c.item), c.usable);
        EXPECT_EQ(popup->p_warningCount(), warnings + (c.usable ? 0 : 1));
        if (!c.usable)
        {
            EXPECT_EQ(popup->p_lastWarning(), std::string("[DD5817FF]") + c.warning + "[-]");
        }
        EXPECT_TRUE(events.empty()) << "a check consumes nothing";
    }
    // After eight checks, accepted ones included, every quantity is as it was at the start, the
    // five arrows too.
    EXPECT_EQ(Bag(), "[b-1,w-1,a-1x5,s-1]");

    // An equipable item is worn by the check itself.
    Hold({Item("v-1", kVest)});
    EXPECT_TRUE(me->CheckUseItem(Item("v-1", kVest)));
    EXPECT_EQ(me->GetEquipedFieldItem(ItemType::CHEST_PROTECTOR)->fieldItemCode, "v-1");
    EXPECT_EQ(Bag(), "[]");
}

TEST_F(ScenarioPlayerContextTest, ABareHandedLevelOneCharacterWithBonusesOnItsOwnValues)
{
    EXPECT_EQ(me->GetLevel(), 1);
    EXPECT_EQ(me->myWeaponType, QeE_WEAPON_TYPE::PUNCH);
    EXPECT_TRUE(me->p_skillContexts().empty());
    EXPECT_TRUE(me->p_itemSkillContexts().empty());

    // The character's own values come from the record; setting it announces nothing.
    me->addOffence = 7.0f;
    M::FieldCharacter hero;
    hero.userNickname = "Ansel";
    hero.CharacterOffence = 25.0f;
    hero.CharacterDefence = 12.0f;
    me->SetFieldCharacter(hero);
    EXPECT_EQ(me->GetMyNickname(), "Ansel");
    EXPECT_FLOAT_EQ(me->currentOffence, 25.0f);
    EXPECT_FLOAT_EQ(me->currentDefence, 12.0f);
    EXPECT_FLOAT_EQ(me->addOffence, 0.0f) << "a new character drops the old bonuses";
    EXPECT_TRUE(events.empty());

    // Each bonus is shown on top of the character's own value.
    me->UpdateBattleAbilityOffence(10.0f);
    me->UpdateBattleAbilityDefence(3.0f);
    me->UpdateBattleAbility(1.0f, 2.0f);
    // The first call gives 25 + 10 = 35 with defence still 12. The second gives 12 + 3 = 15 and
    // keeps the 35. The form with two arguments announces its figures as they are, 1 and 2,
    // without adding the character's 25 and 12.
    EXPECT_EQ(events, (std::vector<std::string>{"Battle 35 12", "Battle 35 15", "Battle 1 2"}));
}

TEST_F(ScenarioPlayerContextTest, ARecordWithoutAWeaponTypeFightsBareHandedOnlyWithNothingWorn)
{
    // A record without a type becomes bare-handed when its equipment is empty. With a sword in the
    // weapon slot the type stays NONE: it is not worked out from the sword, although the item
    // table lists that as a blade. A type given by the record is kept even with nothing worn.
    const struct Case
    {
        const char* label;
        QeE_WEAPON_TYPE recordType;
        bool wearsSword;
        QeE_WEAPON_TYPE expected;
    } cases[] = {
        {"no type, nothing worn", QeE_WEAPON_TYPE::NONE, false, QeE_WEAPON_TYPE::PUNCH},
        {"no type, a sword worn", QeE_WEAPON_TYPE::NONE, true, QeE_WEAPON_TYPE::NONE},
        {"a type, nothing worn", QeE_WEAPON_TYPE::BLADE, false, QeE_WEAPON_TYPE::BLADE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        M::FieldCharacter record;
        record.myWeaponType = c.recordType;
        // Gives the record an equipment set that is present but empty, which also lets the next
        // step write into it; dereferencing an optional without a value would be undefined.
        record.equipments = M::Equipments{};
        if (c.wearsSword)
            record.equipments->equips.Set(static_cast<int32_t>(ItemType::WEAPON), Item("w-1", kSword));
        me->UpdateFieldCharacter(&record);
        EXPECT_EQ(me->myWeaponType, c.expected);
    }
}

} // namespace
