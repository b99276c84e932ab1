// The item popup in scripted scenes, where no match socket exists: take, use, drop and take off
// work on the scripted player context, and the popup's status and closing follow what it answered.
#include "../../model/TextRows.h"
#include "ItemPopupFixture.h"

#include "match/Ingame.h"
#include "tutorial/QeTutorialManager.h"

#include <gtest/gtest.h>

namespace
{

using match_test::ItemPopupFixture;
namespace M = Varnholt::Model;
using Status = Ingame_ItemPopup::Status;
using Type = Ingame_ItemPopup::PopupType;

// Runs the popup's take, use, drop and take-off actions with the match socket destroyed, so their
// results can be checked right after the press, without waiting for a reply. The scripted tests
// call GoScripted first, then fill the bag with Hold, open the popup and press a button by its
// slot number through OnClickExcute. What they compare is the player's bag, gauges and equipment
// against the popup's status, its open state and its warnings. Reset stands between two cases of
// one test because the status outlives an action. The last test destroys the socket without
// setting up the scripted contexts.
constexpr int32_t kSword = 21001;
constexpr int32_t kBread = 31001;
constexpr int32_t kWater = 32001;
constexpr int32_t kStone = 61001;

class ItemPopupLocalPlayTest : public ItemPopupFixture
{
protected:
    void SetUp() override
    {
        ItemPopupFixture::SetUp();
        ItemDB::Model model;
        // The reference points into the growing list, and adding a row may move the earlier ones,
        // so it is good only until the next call. The water row is therefore finished before the
        // stone row is added.
        const auto row = [&](int32_t code, ItemType type) -> ItemData&
        {
            ItemData& item = model.items.emplace_back();
            item.code = code;
            item.itemTypeCode = static_cast<int32_t>(type);
            item.itemGrade = ItemGrade::COMMON;
            return item;
        };
        row(kSword, ItemType::WEAPON).weaponType = QeE_WEAPON_TYPE::BLADE;
        row(kBread, ItemType::HEALTH_FOOD).properties = {ItemBaseStat(ItemBaseAbility::NONE, 30.0f)};
        ItemData& water = row(kWater, ItemType::STAMINA_FOOD);
        // The water has two different numbers on purpose: drinking raises the gauge by 15, while
        // the tutorial's report names the 20 of its base stat. Equal numbers could not show which
        // one was used.
        water.staminaContribution = 15;
        water.properties = {ItemBaseStat(ItemBaseAbility::NONE, 20.0f)};
        row(kStone, ItemType::MATERIAL);
        // The table is moved out of the local model and published as const, so every row has to be
        // in place before this step.
        GameDB::item = std::make_shared<const ItemDB>(std::move(model));
    }
    void TearDown() override
    {
        // The flag is static and outlives the test. Clearing it here also covers a test that
        // stopped early at a failed assertion.
        QeTutorialManager::isTutorial = false;
        ItemPopupFixture::TearDown();
    }
    // A scripted scene: no match socket, the scripted contexts in the match root.
    void GoScripted()
    {
        engine::DestroyImmediate(facade->Owner());
        // The object behind this pointer has just been destroyed, so the pointer is cleared rather
        // than left dangling.
        facade = nullptr;
        Ingame::InitScenario();
        ASSERT_EQ(Ingame_Socket::Instance(), nullptr);
        // The cast gives null when the match root holds another kind of player context, and the
        // assertion below reports that here instead of in some later bag check.
        scripted = dynamic_cast<ScenarioPlayerContext*>(&Ingame::inst->player());
        ASSERT_NE(scripted, nullptr);
        actionLog.clear();
        // Subscribes on the match root's event manager after InitScenario has run, so what the
        // scripted play reports reaches the list. Of the three arguments only the message is kept.
        actionLogSubscription = Ingame::inst->eventManager().OnActionLog.Subscribe(
            [this](AllLogType, std::string message, std::string) { actionLog.push_back(std::move(message)); });
    }
    // The code names one particular item, while the number names its row in the item table;
    // several stones can share a row and still be told apart.
    static M::FieldItem Item(const std::string& code, int32_t item, int32_t quantity = 1)
    {
        M::FieldItem made;
        made.fieldItemCode = code;
        made.item = item;
        made.quantity = quantity;
        return made;
    }
    // Stones come first, as s-1, s-2 and so on, and the extra items follow in their given order.
    // Capacity stays 0, yet a bag of five still accepts a sixth item, so the limit of six does not
    // come from this field.
    void Hold(int stones, std::vector<M::FieldItem> more = {})
    {
        std::vector<M::FieldItem> items;
        for (int i = 0; i < stones; ++i)
            items.push_back(Item("s-" + std::to_string(i + 1), kStone));
        items.insert(items.end(), more.begin(), more.end());
        player().UpdateInventory(M::Inventory{.capacity = 0, .FieldItems = std::move(items)});
    }
    // Lists the codes in bag order, which lets a test tell an item added at the end from the
    // stones put in before it.
    std::vector<std::string> Bag() const
    {
        std::vector<std::string> codes;
        for (const M::FieldItem& item : player().GetInventory()->FieldItems)
            codes.push_back(item.fieldItemCode);
        return codes;
    }
    void Open(Type type, const M::FieldItem& item)
    {
        // The item and its buttons are set before the popup opens, and the time advanced
        // afterwards lets the opening run before a button is pressed.
        popup->SetItemBasic(item, true);
        popup->SetItemBtnStatus(type, item);
        popup->openPopup();
        Advance(0.3);
        ASSERT_TRUE(popup->IsOpened());
    }
    void OpenFind(const std::vector<M::FieldItem>& items)
    {
        // Two or more items select the multiple-find type and one selects the single find. No item
        // is passed with the buttons because the found ones come through SetItems.
        popup->SetItemBtnStatus(items.size() > 1 ? Type::FindMultipleItem : Type::FindItem, std::nullopt);
        popup->SetItems(items, false);
        popup->openPopup();
        Advance(0.3);
        ASSERT_TRUE(popup->IsOpened());
    }
    // The popup is closed and usable again for the next case.
    void Reset()
    {
        // A successful action has usually closed the popup already, hence the check. The status is
        // set last, after the closing has had its time, because a finished action leaves SUCCESS
        // behind.
        if (popup->IsOpened())
            popup->close();
        Advance(0.2);
        popup->SetItemPopUpStatus(Status::NONE);
    }

    ScenarioPlayerContext* scripted = nullptr;
    // The rows last as long as the fixture object, so they cover the whole test. With 20 for the
    // first place the drink row starts "Drank: +20 stamina"; the tests search for that part and
    // leave the second place open.
    const ScopedTextRows texts{{"useitem/use_drink", "Drank: +{0} stamina{1}"},
                               {"useitem/use_food", "Ate: +{0} health{1}"}};
};

TEST_F(ItemPopupLocalPlayTest, TakingAFindFillsTheScriptedBagUntilItHoldsSix)
{
    GoScripted();
    struct Case
    {
        const char* name;
        int held;
        bool taken;
    };
    const std::vector<Case> cases = {{"five held: the sixth goes in", 5, true},
                                     {"six held: refused, the popup stays", 6, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Hold(c.held);
        const int32_t warnings = popup->p_warningCount();
        // Two finds are offered and slot 0 takes the first. With five stones held, f-1 becomes the
        // sixth and last entry; with six held, the last entry stays s-6 and both finds remain on
        // offer.
        OpenFind({Item("f-1", kSword), Item("f-2", kBread)});
        popup->OnClickExcute(0);
        const std::vector<std::string> bag = Bag();
        if (c.taken)
        {
            EXPECT_EQ(bag.size(), 6u);
            EXPECT_EQ(bag.back(), "f-1");
            EXPECT_EQ(popup->GetItemPopUpStatus(), Status::SUCCESS);
            EXPECT_FALSE(popup->IsOpened());
            EXPECT_FALSE(popup->GetHandItem("f-1").has_value()) << "the taken item is no longer offered";
            EXPECT_EQ(popup->p_warningCount(), warnings);
        }
        else
        {
            EXPECT_EQ(bag.size(), 6u);
            EXPECT_EQ(bag.back(), "s-6");
            EXPECT_EQ(popup->p_warningCount(), warnings + 1);
            EXPECT_EQ(popup->p_lastWarning(), "[DD5817FF]인벤토리가 가득 찼어[-]");
            EXPECT_EQ(popup->GetItemPopUpStatus(), Status::OPENED) << "a failure makes the popup usable again";
            EXPECT_TRUE(popup->IsOpened());
            EXPECT_EQ(popup->p_handItems().size(), 2u);
        }
        Reset();
    }
    // A tap while the popup is not ready adds nothing.
    Hold(0);
    OpenFind({Item("f-3", kSword)});
    // CALL is the status of a request still under way. Setting it by hand shows that the take
    // handler checks the status even when the bag has room.
    popup->SetItemPopUpStatus(Status::CALL);
    popup->OnClickGetNewItem();
    EXPECT_TRUE(Bag().empty());
}

TEST_F(ItemPopupLocalPlayTest, UsingAppliesTheItemAndClosesOnlyWhenItWasUsed)
{
    GoScripted();
    // Starting at 30 of 50 leaves room for the whole 15, so the expected 45 cannot be confused
    // with a gauge stopped at its maximum.
    player().SetStamina(30.0f, 50.0f);
    Hold(0, {Item("w-1", kWater, 2), Item("k-1", kSword)});

    // Drinking: one unit consumed, the gauge raised, the popup closed; nothing is reported to
    // the HUD outside the tutorial.
    Open(Type::Inventory, Item("w-1", kWater, 2));
    popup->OnClickExcute(0);
    EXPECT_EQ(popup->GetItemPopUpStatus(), Status::SUCCESS);
    EXPECT_FALSE(popup->IsOpened());
    EXPECT_FLOAT_EQ(player().GetStamina(), 45.0f);
    // The stack of two shrinks to one and keeps its place in the bag; with no stones held, the
    // water is the first entry.
    EXPECT_EQ(player().GetInventory()->FieldItems.front().quantity, 1);
    EXPECT_FALSE(ActionLogHas("Drank"));
    Reset();

    // A weapon is worn.
    Open(Type::Inventory, Item("k-1", kSword));
    popup->OnClickExcute(0);
    EXPECT_EQ(popup->GetItemPopUpStatus(), Status::SUCCESS);
    EXPECT_FALSE(popup->IsOpened());
    ASSERT_NE(player().GetEquipedFieldItem(ItemType::WEAPON), nullptr);
    EXPECT_EQ(player().GetEquipedFieldItem(ItemType::WEAPON)->fieldItemCode, "k-1");
    // Wearing the weapon takes it out of the bag, so the water alone is left.
    EXPECT_EQ(Bag(), std::vector<std::string>{"w-1"});
    Reset();

    // At full stamina the popup refuses before the context is asked: nothing is consumed.
    player().SetStamina(50.0f, 50.0f);
    Open(Type::Inventory, Item("w-1", kWater));
    popup->OnClickExcute(0);
    EXPECT_EQ(popup->p_lastWarning(), "[DD5817FF]목마르지 않아[-]");
    EXPECT_EQ(popup->GetItemPopUpStatus(), Status::OPENED);
    EXPECT_TRUE(popup->IsOpened());
    EXPECT_EQ(Bag(), std::vector<std::string>{"w-1"});
}

TEST_F(ItemPopupLocalPlayTest, DuringTheTutorialAUseReportsTheActivePointAsHealthAndStamina)
{
    GoScripted();
    QeTutorialManager::isTutorial = true;
    // The gauge goes from 10 to 25, again by 15, while the report must name 20. The check that
    // "+15" is absent keeps the two values from being swapped unnoticed.
    player().SetStamina(10.0f, 50.0f);
    Hold(0, {Item("w-1", kWater)});
    Open(Type::Inventory, Item("w-1", kWater));
    popup->OnClickExcute(0);
    EXPECT_EQ(popup->GetItemPopUpStatus(), Status::SUCCESS);
    // The drink gave 15, but the report carries the item's active point.
    EXPECT_FLOAT_EQ(player().GetStamina(), 25.0f);
    EXPECT_TRUE(ActionLogHas("Drank: +20 stamina")) << ::testing::PrintToString(actionLog);
    EXPECT_FALSE(ActionLogHas("+15"));
}

TEST_F(ItemPopupLocalPlayTest, DroppingRemovesTheHeldItemOrSaysItCannot)
{
    GoScripted();
    Hold(2, {Item("b-1", kBread)});
    Open(Type::Inventory, Item("b-1", kBread));
    // Slot 2 is the drop button of a bag item. The stones around b-1 show that only the named item
    // leaves and the order of the rest is kept.
    popup->OnClickExcute(2);
    EXPECT_EQ(Bag(), (std::vector<std::string>{"s-1", "s-2"}));
    EXPECT_EQ(popup->GetItemPopUpStatus(), Status::SUCCESS);
    EXPECT_FALSE(popup->IsOpened());
    EXPECT_FALSE(popup->p_handOneItem().has_value());
    EXPECT_FALSE(ActionLogHas("아이템을 버릴 수 없어"));
    Reset();

    // An item the bag does not hold: the action log says so, the popup closes usable again.
    Open(Type::Inventory, Item("b-2", kBread));
    popup->OnClickExcute(2);
    EXPECT_TRUE(ActionLogHas("아이템을 버릴 수 없어"));
    // Unlike a refused take, which keeps the popup open, a failed drop closes it. The status still
    // returns to OPENED, so the next action is not blocked.
    EXPECT_EQ(popup->GetItemPopUpStatus(), Status::OPENED);
    EXPECT_FALSE(popup->IsOpened());
    EXPECT_EQ(Bag(), (std::vector<std::string>{"s-1", "s-2"}));
}

TEST_F(ItemPopupLocalPlayTest, TakingOffGoesByTheSlotEvenWithoutAnInstanceCode)
{
    GoScripted();
    M::Equipments worn;
    // The worn sword is stored under its item type as the slot number, which is the key the
    // take-off has to go by.
    worn.equips.Set(static_cast<int32_t>(ItemType::WEAPON), Item("", kSword));
    player().UpdateEquipments(worn);

    // A full bag keeps it worn and says why.
    Hold(6);
    Open(Type::CharacterEquipment, Item("", kSword));
    popup->OnClickExcute(0);
    EXPECT_EQ(popup->p_lastWarning(), "[DD5817FF]인벤토리가 가득 찼어[-]");
    EXPECT_TRUE(popup->IsOpened());
    EXPECT_NE(player().GetEquipedFieldItem(ItemType::WEAPON), nullptr);
    Reset();

    // One stone leaves room, so the sword moves from the slot to the end of the bag and the count
    // goes from one to two.
    Hold(1);
    Open(Type::CharacterEquipment, Item("", kSword));
    popup->OnClickExcute(0);
    EXPECT_FALSE(popup->IsOpened());
    EXPECT_EQ(player().GetEquipedFieldItem(ItemType::WEAPON), nullptr);
    ASSERT_EQ(player().GetInventory()->FieldItems.size(), 2u);
    EXPECT_EQ(player().GetInventory()->FieldItems.back().item, kSword);
    Reset();

    // Nothing worn any more: logged, and the popup goes without a warning.
    const int32_t warnings = popup->p_warningCount();
    Open(Type::CharacterEquipment, Item("", kSword));
    popup->OnClickExcute(0);
    // WarningsWith counts lines of the log, while p_warningCount counts what the popup showed the
    // player. This case must raise the first and leave the second alone.
    EXPECT_EQ(WarningsWith("[Ingame_ItemPopup.OnClickUnEquipItem] nothing worn in the slot"), 1);
    EXPECT_EQ(popup->p_warningCount(), warnings);
    EXPECT_FALSE(popup->IsOpened());
    EXPECT_EQ(player().GetInventory()->FieldItems.size(), 2u);
}

TEST_F(ItemPopupLocalPlayTest, WithoutASocketOutsideScriptedPlayTheActionsOnlyLog)
{
    // The socket of a match played on the server is gone: no scripted context to fall back on.
    engine::DestroyImmediate(facade->Owner());
    facade = nullptr;
    player().UpdateInventory(M::Inventory{.capacity = 6, .FieldItems = {Item("b-1", kBread)}});
    // Health is well below its maximum; at full health the popup would refuse the food before it
    // got as far as looking for the socket.
    player().UpdateCharacterHealth(20.0f, 100.0f);
    Open(Type::Inventory, Item("b-1", kBread));
    popup->OnClickExcute(0);
    EXPECT_EQ(WarningsWith("[Ingame_ItemPopup.OnClickUseItem] Ingame_Socket.Instance is null"), 1);
    // The status is back at OPENED after the failed use, so the drop that follows is stopped by
    // the absent socket and not by the status check.
    EXPECT_EQ(popup->GetItemPopUpStatus(), Status::OPENED);
    popup->OnClickExcute(2);
    EXPECT_EQ(WarningsWith("[OnClickDropItem] Ingame_Socket.Instance is null"), 1);
    EXPECT_EQ(popup->GetItemPopUpStatus(), Status::OPENED);
    EXPECT_EQ(player().GetInventory()->FieldItems.size(), 1u);
    EXPECT_FLOAT_EQ(player().GetHealth(), 20.0f);
}

} // namespace
