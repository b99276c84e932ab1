// The picker popups of the room screens, opened by their template controls: rows of two, the
// avatar confirmation, its cancel and the full room, the furniture tap and the save on close, the
// background list without "NONE" and owned first, and the avatar picker without avatars.
#include "lobby/decoration/RoomPickers.h"

#include "RoomScreensFixture.h"
#include "lobby/decoration/RoomEditing.h"
#include "ui/kit/TessWrapContent.h"

#include <gtest/gtest.h>

namespace
{

using namespace roomtest;

class RoomPickersTest : public RoomScreensFixture
{
protected:
    // The popup is found under the screen even while it is closed, so a result that is not null
    // says nothing about being open. Tests ask IsOpen() for that.
    template <class Popup> static Popup* Picker(QeUIScene* screen, const std::string& name)
    {
        engine::SceneObject* object = screen->Owner()->FindDescendant(name);
        return object != nullptr ? object->GetComponent<Popup>() : nullptr;
    }
    // The cells the list shows now, in row order.
    template <class Row, class Cell>
    static std::vector<Cell*> Cells(RoomPickerPopup* picker, Cell* (Row::*first)() const,
                                    Cell* (Row::*second)() const)
    {
        std::vector<Cell*> cells;
        // This is EXPECT and not ASSERT because gtest's ASSERT macros return without a value and
        // cannot be used in a function that returns one. The explicit return below does the
        // stopping.
        EXPECT_NE(picker->p_wrapContent(), nullptr);
        if (picker->p_wrapContent() == nullptr)
            return cells;
        for (const engine::Ref<engine::SceneObject>& object : picker->p_wrapContent()->Rows())
        {
            Row* row = object.Get() != nullptr ? object.Get()->GetComponent<Row>() : nullptr;
            // The wrap content can hold rows that are switched off. Their cells are not on screen
            // and must not be counted.
            if (row == nullptr || !object.Get()->ActiveSelf())
                continue;
            // The two accessors come in as member pointers, so one walk serves avatar rows and
            // furniture rows although their accessors have different names. A null cell is left
            // out.
            for (Cell* cell : {(row->*first)(), (row->*second)()})
                if (cell != nullptr)
                    cells.push_back(cell);
        }
        return cells;
    }
    // Searches the rows shown at the moment, so null means that no visible cell carries the code.
    // A cell without an avatar type is passed over.
    static AvatarItem* AvatarCell(AvatarPopup* picker, int32_t code)
    {
        for (AvatarItem* cell :
             Cells<AvatarItemRow, AvatarItem>(picker, &AvatarItemRow::item_01, &AvatarItemRow::item_02))
            if (cell->p_avatarType() != nullptr && cell->p_avatarType()->p_code == code)
                return cell;
        return nullptr;
    }
};

TEST_F(RoomPickersTest, OwnedGoodsPairUpAndAnOddCountLeavesTheLastRowWithOne)
{
    // Two goods share a row, so the row count is half the owned count rounded up: 5 give 3 rows
    // with one in the last, 4 give 2 full rows and 1 gives a single half row.
    struct Case
    {
        size_t owned;
        size_t rows;
        bool lastHasSecond;
    };
    const std::vector<std::string> all{"22-AVATAR_SD_00101", "22-AVATAR_SD_00102", "22-AVATAR_SD_00901",
                                       "22-AVATAR_SD_00777", "22-AVATAR_SD_00778", "16-FURNITURE_BED_01"};
    for (const Case& c : {Case{5, 3, false}, Case{4, 2, true}, Case{1, 1, false}})
    {
        // Takes the first c.owned names. Those are all avatars in every case, so the number owned
        // is also the number that gets paired.
        Own(std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(c.owned)));
        const std::vector<InvenGoodsDouble> rows = PairOwnedGoods(GoodsType::AVATAR);
        ASSERT_EQ(rows.size(), c.rows) << c.owned;
        EXPECT_EQ(rows.back().invenGoods_02.has_value(), c.lastHasSecond) << c.owned;
        EXPECT_EQ(rows.front().invenGoods_01.subType(), "AVATAR_SD_00101");
    }
    // Owning nothing gives no rows at all, not one row with an empty first half.
    Own({});
    EXPECT_TRUE(PairOwnedGoods(GoodsType::AVATAR).empty());
}

TEST_F(RoomPickersTest, TheAvatarPickerConfirmsPlacingRevertsACancelAndSavesOnClose)
{
    QeUIL_SDRoom* room = OpenAvatarRooms();
    ASSERT_NE(room, nullptr);
    Click(room->Owner(), "AvatarPicker");
    Step(0.0);
    AvatarPopup* picker = Picker<AvatarPopup>(room, "UIL_AvatarPopup");
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->IsOpen()) << logs->Text();
    // The picker must edit the room that the screen shows, because this number decides which room
    // is changed and saved.
    EXPECT_EQ(picker->p_labNum(), kRoom1);
    // Avatar 101 stands in the first room from the start and 102 does not, which gives one marked
    // and one unmarked cell to begin with.
    AvatarItem* placed = AvatarCell(picker, 101);
    AvatarItem* other = AvatarCell(picker, 102);
    ASSERT_NE(placed, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(placed->IsPlacedShown());
    EXPECT_FALSE(other->IsPlacedShown());

    // Cancelled: the cell stays unmarked.
    other->OnClickItem();
    // The tap only asks. Until the popup is answered the cell must not count as used.
    ASSERT_TRUE(RoomPopupShown());
    EXPECT_EQ(RoomPopup()->TitleText(), "Place avatar");
    RoomPopup()->OnClickCancelButton();
    Settle();
    EXPECT_FALSE(other->p_isUsing());
    EXPECT_FALSE(other->IsPlacedShown());

    // Confirmed: shown in the room and marked.
    other->OnClickItem();
    RoomPopup()->OnClickOkButton();
    Settle();
    EXPECT_TRUE(SDCharacterManager::Existing()->Exist(kRoom1, 102));
    EXPECT_TRUE(other->IsPlacedShown());
    EXPECT_TRUE(other->p_isUsing());
    // Placing changes the room on screen but sends nothing. The save waits for the picker to
    // close, so several changes go out as one.
    EXPECT_TRUE(LabSaves().empty());

    Click(picker->Owner(), "Btn_Close");
    EXPECT_FALSE(picker->IsOpen());
    ASSERT_TRUE(AwaitSaves(1)) << logs->Text();
    size_t avatars = 0;
    // Kept in a local because the loop walks an element inside it, and an element reached through
    // a temporary could be gone before the first pass.
    const json saves = LabSaves();
    for (const json& part : saves[0]["cpli"])
        avatars += part["gds"] == 22 ? 1 : 0;
    // Kind 22 is the avatars' number, as in "22-AVATAR_SD_00101". The room had 101 and 901, and
    // with 102 placed that makes 3.
    EXPECT_EQ(avatars, 3u);
}

TEST_F(RoomPickersTest, AFullRoomsNoticeLeavesTheCellUnmarkedHoweverItIsDismissed)
{
    FillTheFirstRoom();
    QeUIL_SDRoom* room = OpenAvatarRooms();
    ASSERT_NE(room, nullptr);
    // Checks the setup first: were there still a free place, the tap below would ask for a
    // confirmation instead of showing the notice.
    ASSERT_FALSE(SDCharacterManager::Existing()->IsAvailableInLab(kRoom1)) << logs->Text();
    AvatarPopup* picker = Picker<AvatarPopup>(room, "UIL_AvatarPopup");
    ASSERT_NE(picker, nullptr);
    picker->Open(kRoom1);
    Step(0.0);
    AvatarItem* cell = AvatarCell(picker, 778);
    ASSERT_NE(cell, nullptr);
    // Both ways out of the notice must end the same. The second round also shows that the cell can
    // be tapped again after the first.
    for (const char* dismiss : {"ok", "close"})
    {
        cell->OnClickItem();
        ASSERT_TRUE(RoomPopupShown()) << dismiss;
        EXPECT_EQ(RoomPopup()->MessageText(), "No more avatars can be placed in this room");
        // There is nothing to decide in this notice, so it has no cancel button. Its OK must not
        // be taken for a consent to place the avatar.
        EXPECT_FALSE(RoomPopup()->IsCancelShown());
        if (std::string(dismiss) == "ok")
            RoomPopup()->OnClickOkButton();
        else
            Click(RoomPopup()->Owner(), "BTN_Close");
        Settle();
        EXPECT_FALSE(cell->p_isUsing()) << dismiss;
        EXPECT_FALSE(cell->IsPlacedShown()) << dismiss;
    }
    EXPECT_FALSE(SDCharacterManager::Existing()->Exist(kRoom1, 778));
}

TEST_F(RoomPickersTest, AFurnitureTapPlacesOrRemovesAtOnceAndClosingSavesTheRoom)
{
    QeUIL_ResearchRoom* room = OpenResearchRoom();
    ASSERT_NE(room, nullptr);
    Click(room->Owner(), "FurniturePicker");
    Step(0.0);
    FurniturePopup* picker = Picker<FurniturePopup>(room, "UIL_FurniturePopup");
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->IsOpen()) << logs->Text();
    EXPECT_EQ(picker->p_labNum(), kTheme);
    std::vector<FurnitureItem*> cells = Cells<FurnitureItemRow, FurnitureItem>(
        picker, &FurnitureItemRow::furnitureItem_01, &FurnitureItemRow::furnitureItem_02);
    ASSERT_EQ(cells.size(), 4u);
    FurnitureItem* sofa = cells[0];
    // The checks below are about a piece that is already placed, so the test makes sure that the
    // first cell really is the one with code 1.
    ASSERT_EQ(sofa->p_furnitureType()->p_code, 1);
    EXPECT_TRUE(sofa->IsPlacedShown());
    // The piece is placed, so this tap removes it. Unlike the avatar picker, the furniture picker
    // does so without a confirmation.
    sofa->OnClickItem();
    EXPECT_FALSE(BoxShown()) << "no question";
    EXPECT_FALSE(sofa->IsPlacedShown());
    EXPECT_FALSE(Furniture()->Exist(kTheme, sofa->p_furnitureType()));
    EXPECT_TRUE(LabSaves().empty());
    Click(picker->Owner(), "Btn_Close");
    ASSERT_TRUE(AwaitSaves(1)) << logs->Text();
    EXPECT_EQ(LabSaves()[0]["lnm"], kTheme);
    // The sofa was taken out and one component of the room is left, so the save carries the state
    // after the tap.
    EXPECT_EQ(LabSaves()[0]["cpli"].size(), 1u);
}

TEST_F(RoomPickersTest, TheBackgroundPickerDropsNoneAndListsOwnedFirst)
{
    QeUIL_ResearchRoom* room = OpenResearchRoom();
    ASSERT_NE(room, nullptr);
    Click(room->Owner(), "BackgroundPicker");
    Step(0.0);
    BackgroundPopup* picker = Picker<BackgroundPopup>(room, "UIL_BackgroundPopup");
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->IsOpen()) << logs->Text();
    std::vector<std::string> types;
    // Once an unowned background has been seen, no owned one may follow. Owned, owned, unowned
    // passes, while owned, unowned, owned fails at the third.
    bool seenUnowned = false;
    for (const BackgroundType* row : picker->Backgrounds())
    {
        types.push_back(row->p_type);
        const bool owned = RoomEditing::OwnsBackground(row->p_type);
        EXPECT_FALSE(owned && seenUnowned) << row->p_type;
        seenUnowned = seenUnowned || !owned;
    }
    EXPECT_EQ(types.size(), 3u);
    EXPECT_EQ(std::count(types.begin(), types.end(), "NONE"), 0);
    EXPECT_EQ(types.back(), "BG_NIGHT_01");
    Click(picker->Owner(), "Btn_Close");
    EXPECT_FALSE(picker->IsOpen());
    // Lets the frames after closing run, so that a save started by the close would show up in the
    // check below.
    Settle();
    EXPECT_TRUE(LabSaves().empty()) << "the background picker saves nothing on close";
}

TEST_F(RoomPickersTest, TheAvatarPickerWithoutAvatarsClosesSavesAndWarns)
{
    // Only a piece of furniture is owned, so there are no avatar rows to show, although the room
    // itself still has avatars in it.
    Own({"16-FURNITURE_BED_01"});
    QeUIL_SDRoom* room = OpenAvatarRooms();
    ASSERT_NE(room, nullptr);
    Click(room->Owner(), "AvatarPicker");
    Step(0.0);
    AvatarPopup* picker = Picker<AvatarPopup>(room, "UIL_AvatarPopup");
    ASSERT_NE(picker, nullptr);
    // The picker exists but has closed itself again. That counts as a close like any other, which
    // is why one save is still expected below.
    EXPECT_FALSE(picker->IsOpen());
    ASSERT_TRUE(BoxShown());
    EXPECT_EQ(BoxText(), "You have no avatars to place");
    ASSERT_TRUE(AwaitSaves(1)) << logs->Text();
    EXPECT_EQ(LabSaves()[0]["lnm"], kRoom1);
}

} // namespace
