// The room screens as a person takes them at the command line, on a fresh data folder: the
// lobby's laboratory button opens the research room without the character; its background list
// names every background, marks the theme's as placed and covers the unowned; the garden,
// confirmed, is saved at once and shows behind the lobby; a furniture cell and the list's close
// save the theme lab once with that piece; back to the lobby. The menu's avatar entry opens the
// first avatar room (its picture, furniture and avatars); an unplaced avatar, confirmed in the
// room popup, is saved with the room when the list closes; the combo box's "+" closed without
// buying leaves the list naming the room shown; "+" again buys a third room once, which is then
// shown; a second "+" finds the gems short, and the room popup's button leads
// to the lobby and the shop. Read from the screen pictures, the client's log and the server's
// records.

#include "RoadProgram.h"
#include "ShotPixels.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

#include <algorithm>

using namespace road_program;

namespace
{

constexpr const char* kResearch = "UI_Root/Camera/UIL_ResearchRoom/";
constexpr const char* kAvatars = "UI_Root/Camera/UIL_SDRoom/";
constexpr const char* kRoomPopup = "UI_Root/Camera/UIL_SDRoomPopup/";
constexpr const char* kPurchase = "UI_Root/Camera/UIL_SDRoom_Simple_Purchase_Popup/";
constexpr const char* kBoxOk = "UI_Global/UIG_MessageBox/Button/BTN_OK";
constexpr const char* kBoxText = "UI_Global/UIG_MessageBox/MessagePivot/Label_Message";
constexpr const char* kLobbyTexture = "UI_Global/UIL_LobbyGlobalUI/LobbyBackground/LobbyTexture";
constexpr const char* kMenu = "UI_Global/UIL_LobbyGlobalUI/NaviBar/BTN_Hamburger";
constexpr const char* kAvatarEntry = "UI_Global/UIL_LobbyGlobalUI/NaviBar/HamburgerWindow/Entries/BTN_Avatar";

std::string R(const std::string& path)
{
    return kResearch + path;
}
std::string A(const std::string& path)
{
    return kAvatars + path;
}
std::string ResearchCell(int index)
{
    return R("ResearchRoomItemViewer/ScrollView/Grid/UIL_ResearchRoom_Item" + std::to_string(index));
}
std::string AvatarCell(int index)
{
    return A("SDRoomItemViwer/ScrollView/Grid/UIL_ResearchRoom_Item" + std::to_string(index));
}
std::string ComboRow(int index)
{
    return A("NaviBar/RoomComboBox/UIL_DropDown_View/Grid/UIL_DropDown_Item" + std::to_string(index));
}

// The research room: backgrounds, the garden confirmed and saved, a furniture piece, back.
std::string ResearchCommands()
{
    const std::string ok = kBoxOk;
    std::string c = kIntoTheLobby;
    c += "until tappable UI_Root/Camera/UIL_Lobby/Btn_Laboratory\ntap "
         "UI_Root/Camera/UIL_Lobby/Btn_Laboratory\n"
         "until text " +
         R("NaviBar/Character/desc") + " off\ndump\n";
    c += "until tappable " + R("NaviBar/Background") + "\ntap " + R("NaviBar/Background") + "\nuntil text " +
         ResearchCell(1) + "/Name Garden\nuntil shown " + ResearchCell(2) + "/Sprite_Dimd\ndump\n";
    c += "until tappable " + ResearchCell(1) + "\ntap " + ResearchCell(1) + "\nuntil text " + kBoxText +
         " Change the theme?\nuntil tappable " + ok + "\ndump\ntap " + ok + "\nuntil shown " +
         ResearchCell(1) + "/Placed\ndump\n";
    c += "tap " + R("ResearchRoomItemViewer/Btn_Close") + "\nuntil tappable " + R("NaviBar/Furniture") +
         "\ntap " + R("NaviBar/Furniture") + "\nuntil text " + ResearchCell(3) +
         "/Name Desk\nuntil tappable " + ResearchCell(3) + "\ntap " + ResearchCell(3) + "\nuntil shown " +
         ResearchCell(3) + "/Placed\ndump\nuntil tappable " + R("ResearchRoomItemViewer/Btn_Close") +
         "\ntap " + R("ResearchRoomItemViewer/Btn_Close") + "\nuntil gone " +
         R("ResearchRoomItemViewer/Btn_Close") + "\ndump\nuntil tappable " + R("NaviBar/BTN_Back") +
         "\ntap " + R("NaviBar/BTN_Back") + "\nuntil gone " + R("NaviBar/BTN_Back") + "\ndump\n";
    return c;
}

// The avatar rooms: room 1, an avatar placed, a room bought, the gems short, the shop.
std::string AvatarCommands(const std::string& roomShot)
{
    const std::string ok = kBoxOk;
    const std::string popup = kRoomPopup;
    const std::string purchase = kPurchase;
    std::string c = std::string("until tappable ") + kMenu + "\ntap " + kMenu + "\nuntil tappable " +
                    kAvatarEntry + "\ntap " + kAvatarEntry + "\nuntil shown " +
                    A("Avatars/SD_Character_101") + "\ndump\nshot " + roomShot + "\n";
    c += "until tappable " + A("NaviBar/Avatar") + "\ntap " + A("NaviBar/Avatar") + "\nuntil text " +
         AvatarCell(1) + "/Name Little Brin (outdoors)\nuntil tappable " + AvatarCell(1) + "\ntap " +
         AvatarCell(1) + "\nuntil text " + popup +
         "MessagePivot/Label_TitleMessage Place avatar\nuntil tappable " + popup +
         "Button/BTN_OK\ndump\ntap " + popup + "Button/BTN_OK\nuntil shown " + AvatarCell(1) +
         // The answered box's backdrop keeps the viewer's close until the box has gone.
         "/Placed\nuntil tappable " + A("SDRoomItemViwer/Btn_Close") + "\ntap " + A("SDRoomItemViwer/Btn_Close") +
         "\nuntil tappable " +
         A("NaviBar/RoomComboBox/Button_DropDown") + "\ndump\n";
    // "+" and its popup closed without buying: the list names the room on screen again.
    c += "tap " + A("NaviBar/RoomComboBox/Button_DropDown") + "\nuntil tappable " + ComboRow(2) + "\ntap " +
         ComboRow(2) + "\nuntil tappable " + purchase + "BTN_Close\ndump\ntap " + purchase +
         "BTN_Close\nuntil gone " + purchase + "Button_Purchase\nuntil text " +
         A("NaviBar/RoomComboBox/Button_DropDown/Label_DropDown") + " Avatar Lab 1\ndump\nuntil tappable " +
         A("NaviBar/RoomComboBox/Button_DropDown") + "\n";
    c += "tap " + A("NaviBar/RoomComboBox/Button_DropDown") + "\nuntil tappable " + ComboRow(2) + "\ntap " +
         ComboRow(2) + "\nuntil tappable " + purchase + "Button_Purchase\ndump\ntap " + purchase +
         "Button_Purchase\nuntil text " + kBoxText + " Purchase complete.\nuntil tappable " + ok +
         "\ndump\ntap " + ok + "\nuntil text " + A("NaviBar/RoomComboBox/Button_DropDown/Label_DropDown") +
         " Avatar Lab 3\ndump\n";
    c += "until gone " + purchase + "Button_Purchase\nuntil tappable " +
         A("NaviBar/RoomComboBox/Button_DropDown") + "\ntap " + A("NaviBar/RoomComboBox/Button_DropDown") +
         "\nuntil tappable " + ComboRow(3) + "\ntap " + ComboRow(3) + "\nuntil tappable " + purchase +
         "Button_Purchase\ntap " + purchase + "Button_Purchase\nuntil tappable " + popup +
         "Button/BTN_OK\ndump\ntap " + popup +
         "Button/BTN_OK\nuntil shown UI_Root/Camera/UIL_Shop/Part_IAP\ndump\n";
    return c;
}

std::string Text(const Picture& picture, const std::string& path)
{
    return QuotedText(LabelLine(picture, path));
}

// The client's last lines, for a road that stopped on the way.
std::string Tail(const std::vector<std::string>& out, size_t count = 40)
{
    std::string tail;
    size_t kept = 0;
    for (size_t i = out.size(); i > 0 && kept < count; --i)
        if (out[i - 1].rfind("  ", 0) != 0)
        {
            tail = out[i - 1] + "\n" + tail;
            ++kept;
        }
    return tail;
}

size_t Sent(const std::vector<std::string>& out, const std::string& route)
{
    return static_cast<size_t>(std::count_if(out.begin(), out.end(),
                                             [&route](const std::string& line)
                                             { return Has(line, "[API: SEND] ") && Has(line, route); }));
}

} // namespace

TEST(RoomScreensRoadProgram, TheResearchRoomAndTheAvatarRoomsAsAPlayerDecoratesThem)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "90", {"--dev"}, true, "");
    const std::optional<std::uint16_t> port = road.ReadServerPort();
    ASSERT_TRUE(port.has_value()) << "scripts/run names no test server";

    ASSERT_TRUE(road.Send(ResearchCommands()));
    ASSERT_TRUE(road.ReadUntil("reached gone " + R("NaviBar/BTN_Back"), std::chrono::seconds(90)))
        << "the road never came back from the research room\n"
        << Tail(road.out);
    const nlohmann::json afterResearch = vhtest::ControlAt(*port, "GET", "game/lobby");
    const std::string roomShot = folder / "room.png";
    ASSERT_TRUE(road.Send(AvatarCommands(roomShot)));
    ASSERT_TRUE(road.ReadUntil("reached shown UI_Root/Camera/UIL_Shop/Part_IAP", std::chrono::seconds(150)))
        << "the road never reached the shop\n"
        << Tail(road.out);
    const nlohmann::json afterAvatars = vhtest::ControlAt(*port, "GET", "game/lobby");
    EXPECT_EQ(road.Run("quit\n"), 0);
    EXPECT_EQ(CountLogged(road.out, "error: "), 0u) << "every command of the road reaches its object";
    EXPECT_EQ(CountLogged(road.out, "E [LocalizationDB]"), 0u) << "every text of the road has its row";
    const std::vector<Picture> pictures = Pictures(road.out);
    const auto from = [&](auto begin, auto test) { return std::find_if(begin, pictures.end(), test); };

    // The research room: no character, the background list with its marks.
    const auto entered = from(pictures.begin(),
                              [](const Picture& p) { return Text(p, R("NaviBar/Character/desc")) == "off"; });
    ASSERT_NE(entered, pictures.end()) << "the laboratory button opens no research room";
    const auto list =
        from(entered, [](const Picture& p) { return Text(p, ResearchCell(1) + "/Name") == "Garden"; });
    ASSERT_NE(list, pictures.end());
    EXPECT_EQ(Text(*list, ResearchCell(0) + "/Name"), "Laboratory");
    EXPECT_FALSE(WidgetLine(*list, "Sprite", ResearchCell(0) + "/Placed").empty())
        << "the theme's background is placed";
    EXPECT_TRUE(WidgetLine(*list, "Sprite", ResearchCell(1) + "/Placed").empty());
    EXPECT_FALSE(WidgetLine(*list, "Sprite", ResearchCell(2) + "/Sprite_Dimd").empty())
        << "the night sky is not owned";
    EXPECT_TRUE(WidgetLine(*list, "Sprite", ResearchCell(1) + "/Sprite_Dimd").empty());

    // The garden is saved at once and shows behind the lobby; the desk is saved once with the lab.
    const auto garden = from(list, [](const Picture& p)
                             { return !WidgetLine(p, "Sprite", ResearchCell(1) + "/Placed").empty(); });
    ASSERT_NE(garden, pictures.end()) << "the garden is never placed";
    // Once saved, the lobby's own picture is the garden's.
    EXPECT_NE(
        from(garden, [](const Picture& p) { return Has(WidgetLine(p, "Texture", kLobbyTexture), "Garden"); }),
        pictures.end())
        << "the lobby never shows the garden";
    const nlohmann::json& saves = afterResearch["labSaves"];
    ASSERT_EQ(saves.size(), 2u) << saves.dump();
    EXPECT_EQ(saves[0]["sbt"], "BG_GARDEN_01");
    bool desk = false;
    for (const nlohmann::json& part : saves[1]["cpli"])
        desk = desk || part["sbt"] == "FURNITURE_DESK_01";
    EXPECT_TRUE(desk) << saves[1].dump();
    EXPECT_EQ(saves[0]["lnm"], saves[1]["lnm"]);

    // The first avatar room: its picture, furniture and avatars.
    const auto room =
        from(garden, [](const Picture& p) { return !WidgetLine(p, "Texture", A("Room")).empty(); });
    ASSERT_NE(room, pictures.end()) << "the avatar entry opens no avatar room";
    // Every avatar is drawn from its picture, and no avatar shows a bubble before it says anything.
    EXPECT_EQ(shot_pixels::MagentaIn(shot_pixels::Decoded(roomShot)), 0u) << "a picture of the room is missing";
    // (The bubbles' animators are listed in their hidden state; a drawn bubble is a widget line.)
    for (const std::string& line : *room)
        EXPECT_FALSE(line.rfind("animator ", 0) != 0 &&
                     (Has(line, "/MessageBox/Left ") || Has(line, "/MessageBox/Right ")))
            << line;
    EXPECT_TRUE(Has(WidgetLine(*room, "Texture", A("Room")), "Bg_Garden_01"));
    EXPECT_TRUE(std::any_of(room->begin(), room->end(),
                            [](const std::string& line)
                            { return Has(line, A("Avatars/SD_Character_901")); }));
    EXPECT_TRUE(std::any_of(room->begin(), room->end(),
                            [](const std::string& line) {
                                return Has(line, A("BackwardFurniture/")) ||
                                       Has(line, A("ForwardFurniture/"));
                            }))
        << "the room's furniture";

    // The avatar placed and saved with the room: three avatars.
    const nlohmann::json& roomSaves = afterAvatars["labSaves"];
    ASSERT_EQ(roomSaves.size(), 3u) << roomSaves.dump();
    size_t avatars = 0;
    for (const nlohmann::json& part : roomSaves[2]["cpli"])
        avatars += part["gds"] == 22 ? 1 : 0;
    EXPECT_EQ(avatars, 3u);

    // One room bought and shown; the second purchase found the gems short.
    EXPECT_EQ(Sent(road.out, "/lab/new/"), 2u);
    const nlohmann::json& purchases = afterAvatars["labPurchases"];
    ASSERT_EQ(purchases.size(), 2u) << purchases.dump();
    EXPECT_TRUE(purchases[0]["bought"].get<bool>());
    EXPECT_FALSE(purchases[1]["bought"].get<bool>());
    // "+" closed without buying: the list names the first room again, which stays shown.
    const auto offered = from(room, [](const Picture& p)
                              { return std::find(p.begin(), p.end(), "tap " + std::string(kPurchase) + "BTN_Close") !=
                                       p.end(); });
    ASSERT_NE(offered, pictures.end()) << "\"+\" opens no purchase popup";
    const auto kept = from(offered, [](const Picture& p)
                           {
                               return std::find(p.begin(), p.end(), "tap " + std::string(kPurchase) + "BTN_Close") ==
                                          p.end() &&
                                      Text(p, A("NaviBar/RoomComboBox/Button_DropDown/Label_DropDown")) ==
                                          "Avatar Lab 1";
                           });
    ASSERT_NE(kept, pictures.end()) << "the list does not name the room shown after \"+\" was closed";
    const auto third =
        from(kept, [](const Picture& p)
             { return Text(p, A("NaviBar/RoomComboBox/Button_DropDown/Label_DropDown")) == "Avatar Lab 3"; });
    ASSERT_NE(third, pictures.end()) << "the bought room is not shown";
    EXPECT_TRUE(Has(WidgetLine(*third, "Texture", A("Room")), "Bg_Lab_01"));
    const auto shortage = from(third, [](const Picture& p)
                               { return !Text(p, std::string(kRoomPopup) + "Button/BTN_OK/Label").empty(); });
    ASSERT_NE(shortage, pictures.end()) << "no room popup for the lack of gems";
    EXPECT_FALSE(Text(*shortage, std::string(kRoomPopup) + "MessagePivot/Label_Message").empty());
}
