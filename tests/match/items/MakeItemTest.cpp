// The crafting book as the item popup hands it over: the row it keeps, the face it shows, and the
// popup's craft button per popup type.
#include "ItemPopupFixture.h"

#include <gtest/gtest.h>

namespace
{

using match_test::ItemPopupFixture;
namespace M = Varnholt::Model;
using Status = Ingame_ItemPopup::Status;
using Type = Ingame_ItemPopup::PopupType;

constexpr int32_t kSword = 21001;
constexpr int32_t kStone = 61001;
constexpr int32_t kCloth = 61002;

class MakeItemTest : public ItemPopupFixture
{
protected:
    void SetUp() override
    {
        ItemPopupFixture::SetUp();
        UseItems({{kSword, ItemType::WEAPON, ItemGrade::RARE},
                  {kStone, ItemType::MATERIAL, ItemGrade::COMMON},
                  {kCloth, ItemType::MATERIAL, ItemGrade::COMMON}});
    }
    static M::FieldItem Item(const std::string& code, int32_t item)
    {
        M::FieldItem made;
        made.fieldItemCode = code;
        made.item = item;
        return made;
    }
    void Open(Type type, const M::FieldItem& item)
    {
        popup->SetItemBasic(item, true);
        popup->SetItemBtnStatus(type, item);
        popup->openPopup();
        Advance(0.3);
        ASSERT_TRUE(popup->IsOpened());
    }
    void CloseAll()
    {
        book->close();
        popup->close();
        Advance(0.3);
        popup->SetItemPopUpStatus(Status::NONE);
    }
};

TEST_F(MakeItemTest, TheBookKeepsItsOwnRowAndTheFaceItWasSwitchedTo)
{
    EXPECT_EQ(book->GetCurrentItem(), nullptr);
    book->SetupAllMakeInfo(GameDB::item->Find(kStone));
    // The tables reloaded without the row: the book's copy stays whole.
    UseItems({});
    ASSERT_NE(book->GetCurrentItem(), nullptr);
    EXPECT_EQ(book->GetCurrentItem()->code, kStone);
    EXPECT_EQ(book->GetCurrentItem()->itemType(), ItemType::MATERIAL);
    for (bool search : {true, false, true})
    {
        book->SetActiveMakeOrSearch(search);
        EXPECT_EQ(book->p_isSearchPanel(), search);
    }
}

TEST_F(MakeItemTest, TheCraftButtonHandsTheHeldItemsRowToTheBookOnItsRecipeFace)
{
    struct Case
    {
        Type type;
        int32_t item;
        bool popupCloses;
    };
    const std::vector<Case> cases = {
        {Type::None, kStone, true},
        {Type::FindItem, kSword, false},
        {Type::FindMultipleItem, kCloth, false},
        {Type::Inventory, kSword, true},
        {Type::TeamInventory, kStone, false},
        {Type::CharacterEquipment, kCloth, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        book->SetActiveMakeOrSearch(true);
        Open(c.type, Item("h-1", c.item));
        popup->OnClickMakeItemPopup();
        EXPECT_EQ(popup->IsOpened(), !c.popupCloses);
        ASSERT_TRUE(book->IsOpened());
        ASSERT_NE(book->GetCurrentItem(), nullptr);
        EXPECT_EQ(book->GetCurrentItem()->code, c.item);
        EXPECT_FALSE(book->p_isSearchPanel());
        // Opened as a popup: over the backdrop, whose tap closes it.
        EXPECT_TRUE(backdrop->IsShown());
        backdrop->OnClickCloseCollider();
        Advance(0.2);
        EXPECT_FALSE(book->IsOpened());
        CloseAll();
    }
}

TEST_F(MakeItemTest, TheCraftButtonIsRefusedOutsideTheReadyStatusOrWithoutAHeldRow)
{
    // A request in flight: nothing closes, the book stays shut and untouched.
    Open(Type::Inventory, Item("h-1", kStone));
    popup->SetItemPopUpStatus(Status::CALL);
    popup->OnClickExcute(1);
    EXPECT_TRUE(popup->IsOpened());
    EXPECT_FALSE(book->IsOpened());
    EXPECT_EQ(book->GetCurrentItem(), nullptr);
    CloseAll();

    // No held item.
    Open(Type::Inventory, Item("h-1", kStone));
    popup->ClearOneHandItem();
    popup->OnClickMakeItemPopup();
    EXPECT_EQ(WarningsWith("[OnClickMakeItemPopup] handItem is null"), 1);
    EXPECT_FALSE(book->IsOpened());
    CloseAll();

    // A held item this client's table does not know: logged, the book is not opened on nothing.
    Open(Type::Inventory, Item("h-9", 99001));
    popup->OnClickMakeItemPopup();
    EXPECT_EQ(WarningsWith("[OnClickMakeItemPopup] itemData is null"), 1);
    EXPECT_FALSE(popup->IsOpened());
    EXPECT_FALSE(book->IsOpened());
    EXPECT_EQ(book->GetCurrentItem(), nullptr);
}

} // namespace
