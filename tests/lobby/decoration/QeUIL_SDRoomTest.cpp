// The avatar rooms screen against the test server: the combo box by room count, choosing rooms,
// the "+" entry's purchase popup, a purchase that selects the new room, closing without buying, a
// purchase whose answer is cut off, the lack of gems, the current room beyond the list and the
// avatar music.
#include "RoomScreensFixture.h"
#include "resources/sound/QeSoundBgm.h"
#include "resources/sound/QeSoundManager.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

namespace
{

using namespace roomtest;
using RoomType = QeE_AVATAR_ROOM_TYPE;

class AvatarRoomsTest : public RoomScreensFixture
{
protected:
    // Copies the texts in list order, so a "+" entry, when there is one, is the last element and
    // the rooms come before it.
    static std::vector<std::string> Entries(QeUIL_SDRoom* room)
    {
        std::vector<std::string> texts;
        for (const auto& entry : room->p_comboBoxItemList())
            texts.push_back(entry.text);
        return texts;
    }
    static QeUIL_SDRoomSimplePurchasePopup* Purchase()
    {
        return QeUIPopupManager::Instance().p_sdRoomPurchase();
    }
    // A popup that is missing and one that exists but is inactive both count as not shown. Tests
    // can therefore ask this before the popup was ever opened.
    static bool PurchaseShown()
    {
        QeUIL_SDRoomSimplePurchasePopup* popup = Purchase();
        return popup != nullptr && popup->Owner()->ActiveSelf();
    }
    static std::string RoomPicture(QeUIL_SDRoom* room)
    {
        auto* texture = room->Owner()->Find("Room")->GetComponent<engine::ui::UITexture>();
        // Without a texture the answer is "none", so a failed load shows up as a readable mismatch
        // and not as a stale picture name.
        return texture->MainTexture() ? texture->TextureName() : std::string("none");
    }
    // The text holds method and path together, in the form Sent() counts requests by.
    static std::string BuyPath() { return "GET /api/lab/new/" + std::to_string(kMe); }
    // Gives null when the object is missing, so a test asserts on the result before it goes on to
    // the drop-down panel.
    static QeUIL_SimpleComboBox* ComboBox(QeUIL_SDRoom* room)
    {
        engine::SceneObject* object = room->Owner()->FindDescendant("RoomComboBox");
        return object != nullptr ? object->GetComponent<QeUIL_SimpleComboBox>() : nullptr;
    }
    // What the combo box's button shows as the selection.
    static std::string ComboLabel(QeUIL_SDRoom* room)
    {
        QeUIL_SimpleComboBox* box = ComboBox(room);
        engine::SceneObject* label = box != nullptr ? box->Owner()->FindDescendant("Label_DropDown") : nullptr;
        return label != nullptr ? label->GetComponent<engine::ui::UILabel>()->Text() : "<no label>";
    }
};

TEST_F(AvatarRoomsTest, TheComboBoxListsEveryRoomAndAPlusEntryWhileFewerThanNine)
{
    // The entries are the rooms plus one for "+", up to nine: 8 rooms give 8 + 1 = 9 and 2 rooms
    // give 3, while 9 rooms already fill the list and leave "+" out.
    struct Case
    {
        int rooms;
        size_t entries;
        bool plus;
    };
    for (const Case& c : {Case{9, 9, false}, Case{8, 9, true}, Case{2, 3, true}})
    {
        UseRooms(c.rooms);
        QeUIL_SDRoom* room = OpenAvatarRooms();
        ASSERT_NE(room, nullptr);
        const std::vector<std::string> texts = Entries(room);
        ASSERT_EQ(texts.size(), c.entries) << c.rooms;
        EXPECT_EQ(texts.front(), "Avatar Lab 1");
        EXPECT_EQ(texts.back() == "+", c.plus) << c.rooms;
        // Room names count from one and the vector from zero. With 2 rooms texts[1] is "Avatar Lab
        // 2" and texts[2] is the "+".
        EXPECT_EQ(texts[static_cast<size_t>(c.rooms) - 1], "Avatar Lab " + std::to_string(c.rooms));
        EXPECT_EQ(room->p_selectRoomType(), RoomType::ROOM_1);
        // Each round goes back to the lobby first, so that the next one enters the screen anew
        // with its own number of rooms.
        UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
        Step(0.0);
    }
}

TEST_F(AvatarRoomsTest, EnteringShowsTheFirstRoomAndChoosingRoomsShowsEachAgainOnlyWhenItChanges)
{
    QeUIL_SDRoom* room = OpenAvatarRooms();
    ASSERT_NE(room, nullptr);
    SDCharacterManager* avatars = SDCharacterManager::Existing();
    ASSERT_NE(avatars, nullptr);
    EXPECT_EQ(avatars->CurrentLabNum(), kRoom1);
    EXPECT_TRUE(avatars->Exist(kRoom1, 101));
    EXPECT_TRUE(avatars->Exist(kRoom1, 901));
    EXPECT_EQ(RoomPicture(room), "GoodsTex_Bg_Garden_01.png");
    ASSERT_NE(room->Owner()->Find("Avatars/SD_Character_101"), nullptr);
    // The room takes taps only in the screenshot view, so right after entering it must not be
    // clickable.
    EXPECT_FALSE(room->IsRoomClickable());
    EXPECT_FALSE(room->Owner()->Find("Btn_Reverse")->ActiveSelf());

    room->OnClickComboBox(RoomType::ROOM_2);
    EXPECT_EQ(room->p_selectRoomType(), RoomType::ROOM_2);
    EXPECT_EQ(avatars->CurrentLabNum(), kRoom1 + 1);
    EXPECT_TRUE(avatars->Exist(kRoom1 + 1, 102));
    EXPECT_FALSE(avatars->Exist(kRoom1, 101)) << "the first room's avatars are hidden";
    EXPECT_EQ(room->p_itemViewer()->p_bindLabNumber(), kRoom1 + 1);

    // The shown room again, a value of another kind, no value: nothing happens.
    avatars->AddAvatar(GameDB::TableOf(GameDB::product).avatars[2]);
    // The avatar added by hand just above is the marker here: loading the room again would replace
    // what is shown with the room's saved avatars and the marker would be gone.
    room->OnClickComboBox(RoomType::ROOM_2);
    room->OnClickComboBox(QeDropDownValue(QeE_VIEWER_TYPE::AVATAR));
    room->OnClickComboBox(QeDropDownValue());
    EXPECT_TRUE(avatars->Exist(kRoom1 + 1, 901)) << "the room was not loaded again";
    EXPECT_FALSE(PurchaseShown());
}

TEST_F(AvatarRoomsTest, GetCurrentLabGivesTheFirstRoomForAnySelectionOutsideTheList)
{
    QeUIL_SDRoom* room = OpenAvatarRooms();
    ASSERT_NE(room, nullptr);
    struct Case
    {
        RoomType selected;
        int64_t lab;
    };
    // The screen holds two rooms here, so ROOM_2 maps to the second one and ROOM_5 lies past the
    // end. NONE and ROOM_EMPTY are no positions in the list at all, and these three fall back to
    // the first room instead of giving null.
    for (const Case& c : {Case{RoomType::ROOM_2, kRoom1 + 1}, Case{RoomType::ROOM_5, kRoom1},
                          Case{RoomType::NONE, kRoom1}, Case{RoomType::ROOM_EMPTY, kRoom1}})
    {
        room->SelectForTest(c.selected);
        ASSERT_NE(room->GetCurrentLab(), nullptr);
        EXPECT_EQ(room->GetCurrentLab()->labNum, c.lab) << static_cast<int>(c.selected);
    }
}

TEST_F(AvatarRoomsTest, PlusOpensThePriceAndBuyingSelectsAndShowsTheNewRoom)
{
    QeUIL_SDRoom* room = OpenAvatarRooms();
    ASSERT_NE(room, nullptr);
    // ROOM_EMPTY is the value behind the "+" entry. It opens the popup and is not itself taken
    // over as the selected room.
    room->OnClickComboBox(RoomType::ROOM_EMPTY);
    Step(0.0);
    ASSERT_TRUE(PurchaseShown());
    EXPECT_EQ(Purchase()->PriceText(), "100");
    EXPECT_EQ(Purchase()->IconName(), "Common_Icon_Gem");
    EXPECT_EQ(Purchase()->MessageText(), "Avatar Lab expansion\nDo you want to buy Avatar Lab?");
    EXPECT_EQ(room->p_selectRoomType(), RoomType::ROOM_1) << "the shown room stays until bought";

    Click(Purchase()->Owner(), "Button_Purchase");
    // The purchase is a real request to the test server, so the frames have to run until its
    // answer has been handled. The checks below hold only after that.
    ASSERT_TRUE(PumpUntil([&] { return BoxShown(); })) << logs->Text();
    EXPECT_EQ(BoxText(), "Purchase complete.");
    EXPECT_EQ(Sent(BuyPath()), 1u);
    EXPECT_EQ(room->p_cacheLabGoodsList().size(), 3u);
    EXPECT_EQ(room->p_selectRoomType(), RoomType::ROOM_3);
    // The server hands out the new room's number, so it is read from the end of the list. The
    // selection, the avatar manager and the stored lab must then all agree on it.
    const int64_t bought = room->p_cacheLabGoodsList().back().labNum;
    EXPECT_EQ(room->GetCurrentLab()->labNum, bought);
    EXPECT_EQ(SDCharacterManager::Existing()->CurrentLabNum(), bought);
    EXPECT_EQ(RoomPicture(room), "GoodsTex_Bg_Lab_01.png");
    ASSERT_NE(HeldLab(bought), nullptr);
    // Three rooms are still fewer than nine, so the list is 3 + 1 = 4 entries long and keeps its
    // "+".
    EXPECT_EQ(Entries(room).size(), 4u);
    EXPECT_EQ(Entries(room).back(), "+");
    BoxOK();

    // Closing the popup without buying sends nothing and leaves the room shown; the list, chosen
    // "+" through its own row, names that room again, so that "+" can be chosen once more.
    QeUIL_SimpleComboBox* box = ComboBox(room);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(ComboLabel(room), "Avatar Lab 3");
    // The second round depends on the first: if the panel still had "+" as its selection after
    // closing, choosing it again would be no change and the popup would stay away.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        // The click goes through the panel's own row, which moves the panel's selection to "+".
        // Calling OnClickComboBox directly would leave the panel out, and there would be nothing
        // to put back.
        box->p_dropDownPanel()->OnClick_Btn_Item(RoomType::ROOM_EMPTY);
        Step(0.0);
        ASSERT_TRUE(PurchaseShown());
        Click(Purchase()->Owner(), "BTN_Close");
        Settle();
        EXPECT_FALSE(PurchaseShown());
        // The one request is the purchase made before the loop, so the count must stay at 1
        // through both rounds.
        EXPECT_EQ(Sent(BuyPath()), 1u);
        EXPECT_EQ(room->p_selectRoomType(), RoomType::ROOM_3);
        EXPECT_EQ(ComboLabel(room), "Avatar Lab 3") << "the list shows the room on screen, not \"+\"";
        EXPECT_TRUE(box->p_dropDownPanel()->p_curSelectedType() == QeDropDownValue(RoomType::ROOM_3));
    }
}

TEST_F(AvatarRoomsTest, APurchaseWhoseAnswerIsCutOffIsSentOnceAndReportsTheFailure)
{
    // The failure is set up before the screen opens, so it is in place whenever the purchase
    // request goes out.
    server->Control("POST", "game/lobby/fail", {{"route", "/lab/new/{n}"}, {"destroy", true}});
    QeUIL_SDRoom* room = OpenAvatarRooms();
    ASSERT_NE(room, nullptr);
    ASSERT_NE(ComboBox(room), nullptr);
    ComboBox(room)->p_dropDownPanel()->OnClick_Btn_Item(RoomType::ROOM_EMPTY);
    Step(0.0);
    Click(Purchase()->Owner(), "Button_Purchase");
    // The central handling reports the lost answer; the screen's own error box follows it.
    ASSERT_TRUE(PumpUntil([&] { return !presenter->LoadingShown() && !presenter->loading.empty(); }))
        << logs->Text();
    // The screen keeps running for a while after the failure, so that a repeated request would
    // have time to reach the server and be counted below.
    RunFor(3.0);
    EXPECT_EQ(Sent(BuyPath()), 1u) << "a spending request is never repeated";
    EXPECT_EQ(room->p_cacheLabGoodsList().size(), 2u);
    EXPECT_EQ(room->p_selectRoomType(), RoomType::ROOM_1);
    EXPECT_EQ(ComboLabel(room), "Avatar Lab 1") << "a failed purchase leaves the list on the room shown";
}

TEST_F(AvatarRoomsTest, ShortGemsShowTheRoomPopupWhoseButtonLeadsToTheShop)
{
    // The rooms are set up with 50 gems, below the price of 100 that the purchase popup shows.
    UseRooms(2, 50);
    QeUIL_SDRoom* room = OpenAvatarRooms();
    ASSERT_NE(room, nullptr);
    room->OnClickComboBox(RoomType::ROOM_EMPTY);
    Step(0.0);
    Click(Purchase()->Owner(), "Button_Purchase");
    // The lack of gems is learned from the server's answer, not checked before sending, so the
    // test has to wait for it.
    ASSERT_TRUE(PumpUntil([&] { return !roomPresenter->shortages.empty(); })) << logs->Text();
    Step(0.0);
    ASSERT_TRUE(RoomPopupShown());
    // The expected texts come from the same lookup by key, so the test holds whatever the wording
    // in the table is.
    EXPECT_EQ(RoomPopup()->MessageText(), LocalizationDB::Dynamic("보석부족"));
    EXPECT_EQ(RoomPopup()->TitleText(), LocalizationDB::Dynamic("알림"));
    EXPECT_FALSE(BoxShown()) << "the screen's own error box is not shown for the lack of gems";
    EXPECT_EQ(room->p_cacheLabGoodsList().size(), 2u);
    // The server's own record shows that the one attempt did arrive and was refused there. An
    // empty list would mean that the screen had stopped it before sending.
    const json purchases = server->Control("GET", "game/lobby")["labPurchases"];
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_FALSE(purchases[0]["bought"].get<bool>());
}

TEST_F(AvatarRoomsTest, WithoutTheRoomProductPlusShowsTheErrorAndSendsNothing)
{
    // The table is copied, changed and then put in place as a whole before the screen opens. The
    // table that was installed until then is not altered.
    auto table = std::make_shared<ProductDB>(GameDB::TableOf(GameDB::product));
    table->products.clear();
    GameDB::product = table;
    QeUIL_SDRoom* room = OpenAvatarRooms();
    ASSERT_NE(room, nullptr);
    room->OnClickComboBox(RoomType::ROOM_EMPTY);
    Step(0.0);
    EXPECT_FALSE(PurchaseShown());
    ASSERT_TRUE(BoxShown());
    EXPECT_EQ(BoxText(), "The purchase failed.");
    EXPECT_EQ(Sent(BuyPath()), 0u);
}

TEST_F(AvatarRoomsTest, WithoutAvatarRoomsTheComboIsHiddenAndTheEditingButtonsDoNothing)
{
    // The only lab is of the NORMAL type, so the inventory is not empty but holds no avatar room.
    UseLabs({Lab(kTheme, LabType::NORMAL, "BG_LAB_01", {})}, 120);
    QeUIL_SDRoom* room = OpenAvatarRooms();
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(room->p_roomComboBox()->Owner()->ActiveSelf());
    EXPECT_EQ(room->GetCurrentLab(), nullptr);
    // With GetCurrentLab() null there is no room to edit. Both buttons must cope with that
    // quietly: no item list opens and no error box appears.
    room->OnClickAvatarButton();
    room->OnClickFurnitureButton();
    Step(0.0);
    EXPECT_FALSE(room->p_itemViewer()->Owner()->ActiveSelf());
    EXPECT_FALSE(BoxShown());
}

TEST_F(AvatarRoomsTest, LeavingAfterTheFurnitureListClosedSavesTheRoomAgainAndPlaysTheLobbyMusic)
{
    QeUIL_SDRoom* room = OpenAvatarRooms();
    ASSERT_NE(room, nullptr);
    QeSoundBgm* music = QeSoundManager::Instance().p_soundBgm();
    // The music is checked only where a p_soundBgm exists. The saving and navigation checks run
    // either way.
    if (music != nullptr)
    {
        EXPECT_EQ(music->p_currentLobbyBgm(), QeSoundBgm::GetLobbyBgm(QeE_LobbyBgmType::AVATAR).value_or(""));
    }
    room->OnClickFurnitureButton();
    Step(0.0);
    ASSERT_TRUE(room->p_itemViewer()->Owner()->ActiveSelf());
    EXPECT_FALSE(room->IsNaviShown());
    EXPECT_TRUE(room->_OnBack()) << "the back key closes the list first";
    // Closing the item list already saves the room once. AwaitSaves counts from the start of the
    // test, so leaving the screen further down has to bring the total to 2.
    ASSERT_TRUE(AwaitSaves(1)) << logs->Text();
    EXPECT_TRUE(room->IsNaviShown());
    EXPECT_FALSE(room->_OnBack()) << "then it goes to the screen manager";

    Click(room->Owner(), "BTN_Back");
    Step(0.0);
    ASSERT_TRUE(AwaitSaves(2)) << logs->Text();
    // Index 1 is the second save, the one sent on leaving. It must name the same room as the
    // screen showed.
    EXPECT_EQ(LabSaves()[1]["lnm"], kRoom1);
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Lobby);
    if (music != nullptr)
    {
        EXPECT_EQ(music->p_currentLobbyBgm(), "Lobby_Bgm");
    }
}

TEST_F(AvatarRoomsTest, TheScreenshotViewHidesTheBarUntilTheRoomIsTapped)
{
    QeUIL_SDRoom* room = OpenAvatarRooms();
    ASSERT_NE(room, nullptr);
    Click(room->Owner(), "Screenshot");
    EXPECT_FALSE(room->IsNaviShown());
    EXPECT_TRUE(room->IsRoomClickable());
    // A tap on the room is the way out of the screenshot view, since the bar is hidden then. It
    // also makes the room unclickable again, as it was on entering.
    Click(room->Owner(), "Room");
    EXPECT_TRUE(room->IsNaviShown());
    EXPECT_FALSE(room->IsRoomClickable());
}

} // namespace
