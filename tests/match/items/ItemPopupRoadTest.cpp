// The item popup end to end against the test server's match socket: a search that finds three
// items, a take of the second, the close, and a take the server refuses.
#include "ItemPopupFixture.h"

#include "engine/ui/UIDump.h"

#include <gtest/gtest.h>

namespace
{

using match_test::ItemPopupFixture;
using Status = Ingame_ItemPopup::Status;

class ItemPopupRoadTest : public ItemPopupFixture
{
protected:
    void SetUp() override
    {
        ItemPopupFixture::SetUp();
        UseItems({{21001, ItemType::WEAPON, ItemGrade::RARE},
                  {21002, ItemType::WEAPON, ItemGrade::COMMON},
                  {21003, ItemType::WEAPON, ItemGrade::EPIC}});
        ScenarioFile("items-popup.json");
    }
    // Searches and waits until the walk hands the result over.
    void FindThree()
    {
        search->Search();
        ASSERT_TRUE(Settle());
        Advance(1.5);
        ASSERT_TRUE(popup->IsOpened()) << AllLogs();
    }
    std::string Dump() const { return engine::ui::DumpUI({.under = popup->Owner()}); }
};

TEST_F(ItemPopupRoadTest, AFindOfThreeTakesTheSecondThenAbandonsTheFirstOnClose)
{
    FindThree();
    EXPECT_EQ(popup->GetItemPopupType(), Ingame_ItemPopup::PopupType::FindMultipleItem);
    EXPECT_EQ(popup->GetFindItemCount(), 3);
    EXPECT_TRUE(popup->p_foundFrameShown(0) && popup->p_foundFrameShown(1) && popup->p_foundFrameShown(2));
    EXPECT_EQ(popup->p_title(), "아이템을 발견했다");
    const std::string found = Dump();
    EXPECT_NE(found.find("아이템을 발견했다"), std::string::npos) << found;
    EXPECT_NE(found.find("획득"), std::string::npos) << found;

    // A tap focuses the second frame and shows its take button, which takes it.
    Tap(FoundFrame(1));
    EXPECT_EQ(popup->GetFocusIndex(), 1);
    EXPECT_TRUE(ParamsOf("takeFieldItem").empty());
    Tap(TakeButton(1));
    EXPECT_EQ(popup->GetItemPopUpStatus(), Status::CALL);
    EXPECT_EQ(popup->GetFocusIndex(), -1);
    Tap(TakeButton(1)); // nothing while the request is out
    ASSERT_TRUE(PumpUntil([&] { return popup->GetItemPopUpStatus() == Status::OPENED; })) << AllLogs();
    const auto takes = ParamsOf("takeFieldItem");
    ASSERT_EQ(takes.size(), 1u);
    EXPECT_EQ(takes[0].value("fieldItemCode", ""), "f-2");
    ASSERT_EQ(popup->p_handItems().size(), 2u);
    EXPECT_EQ(popup->p_handItems()[0].fieldItemCode, "f-1");
    EXPECT_EQ(popup->p_handItems()[1].fieldItemCode, "f-3");
    EXPECT_EQ(popup->GetFindItemCount(), 2);
    EXPECT_FALSE(popup->p_foundFrameShown(2));
    EXPECT_TRUE(popup->IsOpened());

    // The close button: the first remaining item is left on the server, once.
    Tap(popup->GetCloseButton());
    EXPECT_FALSE(popup->IsOpened());
    ASSERT_TRUE(PumpUntil([&] { return popup->GetItemPopUpStatus() == Status::SUCCESS; })) << AllLogs();
    const auto abandons = ParamsOf("abandonFieldItem");
    ASSERT_EQ(abandons.size(), 1u);
    EXPECT_EQ(abandons[0].value("fieldItemCode", ""), "f-1");
    EXPECT_EQ(ParamsOf("takeFieldItem").size(), 1u);
}

TEST_F(ItemPopupRoadTest, ATakeAnsweredInventoryFullWarnsInRedAndLeavesThePopupUsable)
{
    // The file's first take succeeds: the take button closes the popup and nothing is abandoned.
    FindThree();
    Tap(popup->GetItemButton(0));
    EXPECT_FALSE(popup->IsOpened());
    ASSERT_TRUE(PumpUntil([&] { return popup->GetItemPopUpStatus() == Status::SUCCESS; })) << AllLogs();
    ASSERT_EQ(ParamsOf("takeFieldItem").size(), 1u);
    EXPECT_EQ(ParamsOf("takeFieldItem")[0].value("fieldItemCode", ""), "f-1");
    EXPECT_TRUE(ParamsOf("abandonFieldItem").empty());

    // The second is answered 4008 while the popup stays open on the found items.
    FindThree();
    Tap(FoundFrame(0));
    Tap(TakeButton(0));
    ASSERT_TRUE(PumpUntil([&] { return ParamsOf("takeFieldItem").size() == 2u; }));
    ASSERT_TRUE(PumpUntil([&] { return popup->GetItemPopUpStatus() == Status::OPENED; })) << AllLogs();
    EXPECT_EQ(popup->p_lastWarning(), "[DD5817FF]인벤토리가 가득 찼어[-]");
    EXPECT_TRUE(popup->IsOpened());
    EXPECT_EQ(popup->p_handItems().size(), 3u);
    EXPECT_EQ(popup->GetFindItemCount(), 3);
}

} // namespace
