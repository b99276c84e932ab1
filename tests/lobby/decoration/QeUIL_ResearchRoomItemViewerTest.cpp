// The room item viewer and the room popup on the room screens against the test server: the
// entries of each kind, the background, furniture and avatar taps with their confirmations and
// saves, the save per close, the full room, the scroll kept on a refresh and the popup's actions.
#include "RoomScreensFixture.h"
#include "lobby/decoration/RoomEditing.h"

#include <gtest/gtest.h>

namespace
{

using namespace roomtest;

// Entry reads the viewer's lists and works for a kind that is not on screen, while Tap needs the
// cell itself, so the kind must be opened first.
class RoomItemViewerTest : public RoomScreensFixture
{
protected:
    // The first entry with exactly this name, or null. The pointer leads into the viewer's own
    // list, so look the entry up again after a tap or a save instead of keeping it.
    static const ViewerEntry* Entry(QeUIL_ResearchRoomItemViewer* viewer, QeE_VIEWER_TYPE type,
                                    const std::string& name)
    {
        for (const ViewerEntry& entry : viewer->Entries(type))
            if (entry.Name() == name)
                return &entry;
        return nullptr;
    }
    void Tap(QeUIL_ResearchRoomItemViewer* viewer, const std::string& name)
    {
        // A fatal assertion leaves only this helper: with a missing cell the test is marked failed
        // but carries on after the call.
        AdUIL_ResearchRoomViewerItem* cell = Cell(viewer, name);
        ASSERT_NE(cell, nullptr) << name;
        cell->OnClickItem();
        // Runs a frame without advancing the time, so that work the tap left for the next frame is
        // done before the caller checks.
        Step(0.0);
    }
    // Counts only pieces standing in the theme lab; pieces assigned to any other lab number are
    // passed over.
    static size_t PlacedThemePieces()
    {
        size_t count = 0;
        for (const auto& piece : Furniture()->p_usingFurnitureList())
            count += piece->p_labNum == kTheme ? 1 : 0;
        return count;
    }
};

TEST_F(RoomItemViewerTest, EntriesShowOwnershipAndPlacementPerKindAndTheBackgroundIsAlwaysTheThemeLabs)
{
    QeUIL_ResearchRoom* room = OpenResearchRoom();
    ASSERT_NE(room, nullptr);
    QeUIL_ResearchRoomItemViewer* viewer = room->p_itemViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->p_bindLabNumber(), kTheme);

    struct Case
    {
        QeE_VIEWER_TYPE type;
        std::string name;
        bool placed;
        bool owned;
    };
    // Placed and owned are separate marks. Garden, Bed and Desk are owned but not placed, and
    // Night sky is neither, so a viewer that mixed up the two marks would fail here.
    const Case cases[] = {
        {QeE_VIEWER_TYPE::BACKGROUND, "Laboratory", true, true},
        {QeE_VIEWER_TYPE::BACKGROUND, "Garden", false, true},
        {QeE_VIEWER_TYPE::BACKGROUND, "Night sky", false, false},
        {QeE_VIEWER_TYPE::FURNITURE, "Sofa", true, true},
        {QeE_VIEWER_TYPE::FURNITURE, "Bed", false, true},
        {QeE_VIEWER_TYPE::FURNITURE, "Lamp", true, true},
        {QeE_VIEWER_TYPE::FURNITURE, "Desk", false, true},
    };
    for (const Case& c : cases)
    {
        const ViewerEntry* entry = Entry(viewer, c.type, c.name);
        ASSERT_NE(entry, nullptr) << c.name;
        EXPECT_EQ(entry->Placed(), c.placed) << c.name;
        EXPECT_EQ(entry->Owned(), c.owned) << c.name;
    }
    // The research room lists every background row, "NONE" too; furniture in inventory order.
    EXPECT_EQ(viewer->Entries(QeE_VIEWER_TYPE::BACKGROUND).size(), 4u);
    // Compared as an ordered list: the placed Sofa and Lamp are not moved ahead of the unplaced
    // Bed.
    EXPECT_EQ(Names(viewer->Entries(QeE_VIEWER_TYPE::FURNITURE)),
              (std::vector<std::string>{"Sofa", "Bed", "Lamp", "Desk"}));
    EXPECT_TRUE(viewer->Entries(QeE_VIEWER_TYPE::AVATAR).empty());

    // The shown cells carry the same marks.
    room->OnClickBackgroundFurnitureButton(QeE_VIEWER_TYPE::BACKGROUND);
    Step(0.0);
    // Cells are looked up only after the button has opened the background list, since they belong
    // to the kind on screen.
    AdUIL_ResearchRoomViewerItem* lab = Cell(viewer, "Laboratory");
    AdUIL_ResearchRoomViewerItem* night = Cell(viewer, "Night sky");
    ASSERT_NE(lab, nullptr);
    ASSERT_NE(night, nullptr);
    // The two marks are separate child objects: "Placed" follows placement and "Sprite_Dimd" is on
    // for an entry that is not owned. Laboratory and Night sky are exact opposites in both.
    EXPECT_TRUE(lab->Owner()->Find("Placed")->ActiveSelf());
    EXPECT_FALSE(lab->Owner()->Find("Sprite_Dimd")->ActiveSelf());
    EXPECT_FALSE(night->Owner()->Find("Placed")->ActiveSelf());
    EXPECT_TRUE(night->Owner()->Find("Sprite_Dimd")->ActiveSelf());

    // Bound to an avatar room, the background's placed mark is still the theme lab's, and a null
    // list leaves that kind as it was.
    std::vector<const FurnitureType*> none;
    // A pointer to an empty list differs from null: it empties the furniture kind, while the null
    // first argument keeps the background entries built earlier.
    viewer->InitList(nullptr, &none, nullptr, kRoom1);
    const ViewerEntry* stillLab = Entry(viewer, QeE_VIEWER_TYPE::BACKGROUND, "Laboratory");
    ASSERT_NE(stillLab, nullptr);
    EXPECT_TRUE(stillLab->Placed());
    EXPECT_TRUE(viewer->Entries(QeE_VIEWER_TYPE::FURNITURE).empty());
}

TEST_F(RoomItemViewerTest, ABackgroundTapAsksOnceSavesOnceAndAFailedSaveKeepsTheFurniture)
{
    QeUIL_ResearchRoom* room = OpenResearchRoom();
    ASSERT_NE(room, nullptr);
    QeUIL_ResearchRoomItemViewer* viewer = room->p_itemViewer();
    room->OnClickBackgroundFurnitureButton(QeE_VIEWER_TYPE::BACKGROUND);
    Step(0.0);
    // Checked fatally because the row is dereferenced further down, after the failed save.
    ASSERT_NE(QeUIL_LobbyBackground::Current()->GetRoomBackgroundType(), nullptr) << logs->Text();
    // The starting point for the failed save: the Sofa and the Lamp stand in the theme lab.
    ASSERT_EQ(PlacedThemePieces(), 2u);

    // The lobby's own background: nothing, no box.
    Tap(viewer, "Laboratory");
    EXPECT_FALSE(BoxShown());
    // Not owned: the notice only.
    Tap(viewer, "Night sky");
    ASSERT_TRUE(BoxShown());
    // The key is passed through the same lookup the screen text comes from. Its "\\n" is a
    // backslash followed by the letter n, so a real line break would make it a different key.
    EXPECT_EQ(BoxText(),
              LocalizationDB::Dynamic("획득하지 못한 테마입니다.\\n미스터리PC로 이동하시겠습니까?"));
    BoxOK();
    // OK on this notice must not be taken for a confirmed change of theme.
    EXPECT_TRUE(LabSaves().empty());

    // Owned, cancelled: nothing is sent.
    Tap(viewer, "Garden");
    ASSERT_TRUE(BoxShown());
    EXPECT_EQ(BoxText(), "Change the theme?");
    BoxCancel();
    // Gives a request sent by mistake time to go out; without the wait the zero below would prove
    // little.
    Settle();
    EXPECT_EQ(Sent("POST /api/lab/set/" + std::to_string(kTheme)), 0u);

    // The save fails: the furniture of the lobby stays where it was.
    // An HTTP failure: the central handling shows its box and the save's own path puts the lab back.
    server->Control("POST", "game/lobby/fail", {{"route", "/lab/set/{n}"}, {"status", 500}});
    Tap(viewer, "Garden");
    BoxOK();
    // Both conditions are needed. The request counts as sent before its answer has been handled,
    // and the furniture may be checked only after the loading display has gone.
    ASSERT_TRUE(PumpUntil(
        [&]
        { return Sent("POST /api/lab/set/" + std::to_string(kTheme)) == 1 && !presenter->LoadingShown(); }))
        << logs->Text();
    Step(0.0);
    EXPECT_EQ(PlacedThemePieces(), 2u);
    // The failure has to leave three things unchanged: the placed pieces, the lab held by the
    // client and the background on show.
    EXPECT_EQ(HeldLab(kTheme)->bgSubType, "BG_LAB_01");
    EXPECT_EQ(QeUIL_LobbyBackground::Current()->GetRoomBackgroundType()->p_type, "BG_LAB_01");

    // Confirmed again: one save of the theme lab with the garden, and the garden placed.
    Tap(viewer, "Garden");
    BoxOK();
    ASSERT_TRUE(AwaitSaves(1)) << logs->Text();
    Step(0.0);
    // Two requests have been posted by now, but the refused one is not among the saves, so exactly
    // one is expected.
    EXPECT_EQ(LabSaves().size(), 1u);
    EXPECT_EQ(LabSaves()[0]["sbt"], "BG_GARDEN_01");
    EXPECT_EQ(LabSaves()[0]["lnm"], kTheme);
    // Looked up again after the save, because the placed mark has to follow the new background.
    const ViewerEntry* garden = Entry(viewer, QeE_VIEWER_TYPE::BACKGROUND, "Garden");
    ASSERT_NE(garden, nullptr);
    EXPECT_TRUE(garden->Placed());
}

TEST_F(RoomItemViewerTest, EachCloseSavesTheKindShownLastAndTheBackgroundListSavesNothing)
{
    QeUIL_ResearchRoom* room = OpenResearchRoom();
    ASSERT_NE(room, nullptr);
    QeUIL_ResearchRoomItemViewer* viewer = room->p_itemViewer();

    room->OnClickBackgroundFurnitureButton(QeE_VIEWER_TYPE::BACKGROUND);
    viewer->Close();
    // The wait comes before the check for no saves, so that a late request would still be noticed.
    Settle();
    EXPECT_TRUE(LabSaves().empty());
    EXPECT_TRUE(room->IsNaviShown());

    // Furniture: add one, remove one, close: one save of the theme lab with what is placed now.
    room->OnClickBackgroundFurnitureButton(QeE_VIEWER_TYPE::FURNITURE);
    Step(0.0);
    EXPECT_FALSE(room->IsNaviShown());
    // The same tap works both ways: the Desk starts unplaced and is added, the Sofa starts placed
    // and is removed. Neither asks a question first.
    Tap(viewer, "Desk");
    Tap(viewer, "Sofa");
    EXPECT_TRUE(Entry(viewer, QeE_VIEWER_TYPE::FURNITURE, "Desk")->Placed());
    EXPECT_FALSE(Entry(viewer, QeE_VIEWER_TYPE::FURNITURE, "Sofa")->Placed());
    EXPECT_TRUE(LabSaves().empty()) << "nothing is saved before the viewer closes";
    viewer->Close();
    ASSERT_TRUE(AwaitSaves(1)) << logs->Text();
    std::vector<std::string> saved;
    // Held in a local so that the document stays alive while the loop walks through one of its
    // parts.
    const json saves = LabSaves();
    for (const json& part : saves[0]["cpli"])
        saved.push_back(part["sbt"]);
    // The order counts too. Sofa and Lamp were placed at the start; the Desk goes to the end and
    // the Sofa drops out, which leaves Lamp, then Desk.
    EXPECT_EQ(saved, (std::vector<std::string>{"FURNITURE_LAMP_01", "FURNITURE_DESK_01"}))
        << LabSaves().dump();

    // Closed again before the lists are rebuilt: the same kind is saved again.
    viewer->Close();
    // The number is the total since the test began, not the saves added by this close, hence 2
    // after the earlier 1.
    ASSERT_TRUE(AwaitSaves(2)) << logs->Text();
    EXPECT_EQ(LabSaves().size(), 2u);
}

TEST_F(RoomItemViewerTest, TheAvatarQuestionCarriesTheBuffLineOnlyWhenTheAvatarHasOne)
{
    struct Case
    {
        int32_t code;
        std::string message;
    };
    // Without a buff the whole paragraph goes, together with its blank line: for 901 a single
    // blank line separates the question from the note, and no empty colour tags remain.
    const Case cases[] = {
        {101, "Place Little Brin in the room?\n\n[FF0000]Gold earned +1%[-]\n\n(The same effect placed twice "
              "does not add up.)"},
        {901, "Place Little Jory in the room?\n\n(The same effect placed twice does not add up.)"},
    };
    // No room is opened here, because the message is made from the avatar's code alone.
    for (const Case& c : cases)
        EXPECT_EQ(RoomEditing::PlaceAvatarMessage(c.code), c.message) << c.code;
    // Checked after both messages have been made, so it covers 901, whose buff text is missing.
    EXPECT_EQ(logs->Text().find("GoodsBuff"), std::string::npos) << "a missing buff text is no error";
}

TEST_F(RoomItemViewerTest, AvatarTapsAskInTheRoomPopupAndAFullRoomRefusesWithANoticeOnly)
{
    QeUIL_SDRoom* room = OpenAvatarRooms();
    ASSERT_NE(room, nullptr);
    QeUIL_ResearchRoomItemViewer* viewer = room->p_itemViewer();
    room->OnClickAvatarButton();
    Step(0.0);
    ASSERT_TRUE(viewer->Owner()->ActiveSelf());
    // The two forms of Little Brin are entries of their own. Placing one does not mark the other,
    // and the names must match in full.
    EXPECT_TRUE(Entry(viewer, QeE_VIEWER_TYPE::AVATAR, "Little Brin")->Placed());
    EXPECT_FALSE(Entry(viewer, QeE_VIEWER_TYPE::AVATAR, "Little Brin (outdoors)")->Placed());

    // A placed avatar: the removing question; OK removes it from the room model only.
    Tap(viewer, "Little Brin");
    ASSERT_TRUE(RoomPopupShown());
    EXPECT_EQ(RoomPopup()->TitleText(), "Remove avatar");
    EXPECT_TRUE(RoomPopup()->IsCancelShown());
    RoomPopup()->OnClickOkButton();
    // Lets the popup finish closing and its action run before the entry is looked up again.
    Settle();
    EXPECT_FALSE(Entry(viewer, QeE_VIEWER_TYPE::AVATAR, "Little Brin")->Placed());

    // An unplaced one: the placing question; cancel places nothing.
    Tap(viewer, "Little Brin (outdoors)");
    ASSERT_TRUE(RoomPopupShown()) << logs->Text();
    EXPECT_EQ(RoomPopup()->TitleText(), "Place avatar");
    RoomPopup()->OnClickCancelButton();
    Settle();
    EXPECT_FALSE(Entry(viewer, QeE_VIEWER_TYPE::AVATAR, "Little Brin (outdoors)")->Placed());
    // Neither the confirmed removal nor the cancelled placing may send anything; the close below
    // makes the one save.
    EXPECT_TRUE(LabSaves().empty());
    viewer->Close();
    ASSERT_TRUE(AwaitSaves(1)) << logs->Text();
    std::vector<std::string> avatars;
    const json saves = LabSaves();
    // Only parts whose gds is 22 are collected, so other parts saved with the room do not affect
    // the comparison.
    for (const json& part : saves[0]["cpli"])
        if (part["gds"] == 22)
            avatars.push_back(part["sbt"]);
    // Little Brin was removed and the outdoor form was cancelled, which leaves just the avatar
    // that was in the room from the start.
    EXPECT_EQ(avatars, std::vector<std::string>{"AVATAR_SD_00901"});
}

TEST_F(RoomItemViewerTest, WithFourAvatarsInTheRoomAnUnplacedOneGetsOnlyTheNotice)
{
    // Filled before the screen opens, so that the screen starts out with the full room.
    FillTheFirstRoom();
    QeUIL_SDRoom* room = OpenAvatarRooms();
    ASSERT_NE(room, nullptr);
    SDCharacterManager* avatars = SDCharacterManager::Existing();
    ASSERT_NE(avatars, nullptr);
    // Makes sure the room really is full. With a free place the tap would bring the placing
    // question and the checks below would fail for another reason.
    ASSERT_FALSE(avatars->IsAvailableInLab(kRoom1)) << logs->Text().substr(0, 6000);
    QeUIL_ResearchRoomItemViewer* viewer = room->p_itemViewer();
    room->OnClickAvatarButton();
    Step(0.0);
    const ViewerEntry* fifth = Entry(viewer, QeE_VIEWER_TYPE::AVATAR, "GoodsName/AVATAR/00778");
    ASSERT_NE(fifth, nullptr) << "an avatar without a name row shows its key";
    EXPECT_FALSE(fifth->Placed());
    Tap(viewer, "GoodsName/AVATAR/00778");
    ASSERT_TRUE(RoomPopupShown());
    // The notice uses the same popup as the questions, so it is told apart by its empty title and
    // the hidden cancel button.
    EXPECT_EQ(RoomPopup()->MessageText(), "No more avatars can be placed in this room");
    EXPECT_EQ(RoomPopup()->TitleText(), "");
    EXPECT_FALSE(RoomPopup()->IsCancelShown());
    RoomPopup()->OnClickOkButton();
    Settle();
    // OK on the notice must place nothing, which is checked both in the character manager and in
    // the viewer's entry.
    EXPECT_FALSE(avatars->Exist(kRoom1, 778));
    EXPECT_FALSE(Entry(viewer, QeE_VIEWER_TYPE::AVATAR, "GoodsName/AVATAR/00778")->Placed());
}

TEST_F(RoomItemViewerTest, ARefreshKeepsTheScrollAndOpeningAKindStartsAtTheTop)
{
    QeUIL_ResearchRoom* room = OpenResearchRoom();
    ASSERT_NE(room, nullptr);
    QeUIL_ResearchRoomItemViewer* viewer = room->p_itemViewer();
    room->OnClickBackgroundFurnitureButton(QeE_VIEWER_TYPE::FURNITURE);
    Step(0.0);
    QeUIScrollView* scroll = viewer->p_scrollView();
    ASSERT_NE(scroll, nullptr);
    // Scrolling moves the scroll view's own object, so its local position serves as the scroll
    // position. The top is recorded before anything has moved.
    const engine::Vector3 top = scroll->Owner()->LocalPosition();
    scroll->MoveToItemPos(1, false, 0.0f);
    // Lets any movement end, so that the position recorded next is a resting one.
    RunFor(1.0);
    const engine::Vector3 scrolled = scroll->Owner()->LocalPosition();
    // If the list had not moved, the two comparisons below would hold even for a viewer that
    // ignores the scroll.
    ASSERT_NE(scrolled.y, top.y) << "the list must be long enough to scroll";

    Tap(viewer, "Desk");
    EXPECT_EQ(scroll->Owner()->LocalPosition().y, scrolled.y) << "a refresh after a tap keeps the place";
    // Opening the same kind again is not a refresh: the list goes back to the top although its
    // kind has not changed.
    viewer->Close();
    room->OnClickBackgroundFurnitureButton(QeE_VIEWER_TYPE::FURNITURE);
    Step(0.0);
    EXPECT_EQ(scroll->Owner()->LocalPosition().y, top.y);
}

TEST_F(RoomItemViewerTest, ThePopupWithoutACancelActionHidesCancelAndRunsOkHoweverDismissed)
{
    QeUIL_SDRoomPopup* popup = RoomPopup();
    ASSERT_NE(popup, nullptr);
    // These count the calls actually made, and the callbacks capture them by reference. The fields
    // of the same names in Case are the expected numbers.
    int ok = 0;
    int cancel = 0;
    struct Case
    {
        std::string how;
        bool withCancel;
        int ok;
        int cancel;
    };
    // With a cancel action each button runs its own callback. Without one, the cancel button and
    // the backdrop run OK instead. The back key closes the popup and runs neither callback, with
    // or without a cancel action.
    const Case cases[] = {
        {"ok", true, 1, 0},      {"cancel", true, 0, 1}, {"back", true, 0, 0},      {"ok", false, 1, 0},
        {"cancel", false, 1, 0}, {"back", false, 0, 0},  {"backdrop", false, 1, 0},
    };
    for (const Case& c : cases)
    {
        ok = 0;
        cancel = 0;
        QeUIL_SDRoomPopup::Data data{"message", "title", [&] { ++ok; }, nullptr, ""};
        // The callback alone decides whether the cancel button is shown; there is no separate flag
        // for it.
        if (c.withCancel)
            data.cancelCallback = [&] { ++cancel; };
        // The popup takes its data as std::any, which gives a value back only as the exact type
        // stored, so a Data object has to be wrapped.
        popup->SetData(std::any(data));
        Step(0.0);
        EXPECT_EQ(popup->IsCancelShown(), c.withCancel) << c.how;
        if (c.how == "ok")
            popup->OnClickOkButton();
        else if (c.how == "cancel")
            popup->OnClickCancelButton();
        else if (c.how == "backdrop")
            popup->Owner()->Find("Sprite_Black")->GetComponent<QeUIButton>()->OnClick();
        else
            EXPECT_TRUE(popup->OnBack());
        Settle();
        EXPECT_EQ(ok, c.ok) << c.how << " " << c.withCancel;
        EXPECT_EQ(cancel, c.cancel) << c.how << " " << c.withCancel;
        // Every way out must hide the popup, which also lets the next row start from a closed one.
        EXPECT_FALSE(popup->Owner()->ActiveSelf()) << c.how;
    }
    // An empty OK label keeps the text set last.
    popup->SetData(std::any(QeUIL_SDRoomPopup::Data{"m", "t", nullptr, nullptr, "Buy"}));
    popup->SetData(std::any(QeUIL_SDRoomPopup::Data{"m", "t", nullptr, nullptr, ""}));
    // Read from the label in the scene, because the second call passes no text and only the label
    // can show what was kept.
    EXPECT_EQ(popup->Owner()->Find("Button/BTN_OK/Label")->GetComponent<engine::ui::UILabel>()->Text(),
              "Buy");
}

} // namespace
