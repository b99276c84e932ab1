// The waiting room as a person goes through it at the command line, with a fresh data folder each
// time: a private room made from the game-ready screen, where the server's greeter joins and
// speaks, an AI player is added and the owner's start counts down into the match; and a queued
// team match whose character pick is played by tapping a character, a skin and ready. Read from
// the screen pictures and the client's log. Two clients on two data folders meet in a team private
// room by its typed code, and a kicked player is sent back to the lobby.

#include "RoadProgram.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

#include <functional>

using namespace road_program;

namespace
{

constexpr const char* kReady = "UI_Root/Camera/UIL_GameReady/";
constexpr const char* kRoom = "UI_Root/Camera/UIL_GameWaiting/";

std::string Text(const Picture& picture, const std::string& path)
{
    return QuotedText(LabelLine(picture, path));
}

bool AnyPicture(const std::vector<Picture>& pictures, const std::function<bool(const Picture&)>& shows)
{
    return std::any_of(pictures.begin(), pictures.end(), shows);
}

// In the lobby: the game button, the mode's group on the game-ready screen, its private mode and
// that mode's button, each tapped once it takes the tap.
std::string FromTheLobbyIntoThePrivateMode(const std::string& group, const std::string& button)
{
    const std::string mode = group + "/Grid_Btns/Btn_PrivateMode";
    const std::string start = std::string(kReady) + button;
    // The mode's buttons fade in as the group opens, and a mode tapped before they settle is lost
    // to the group's first mode, whose start would queue a match instead.
    return "until tappable UI_Root/Camera/UIL_Lobby/Btn_GameReady\ntap "
           "UI_Root/Camera/UIL_Lobby/Btn_GameReady\n" +
           TapWhenReady(group) + TapWhenReady(mode) + TapWhenReady(start);
}

// The same from the start: into the lobby first.
std::string IntoThePrivateMode(const std::string& group, const std::string& button)
{
    return std::string(kIntoTheLobby) + FromTheLobbyIntoThePrivateMode(group, button);
}

TEST(WaitingRoomRoadProgram, APrivateRoomMeetsItsGreeterTakesAnAIAndItsStartCountsIntoTheMatch)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "150", {"--dev"}, true, "");

    const std::string classic = std::string(kReady) + "Part_MultiPlay/Table_MultiPlay/Btn_ClassicGame";
    const std::string room = kRoom;
    const std::string cards = room + "Part_Normal/Grid_User/";
    // The room made, the greeter in it and his line shown.
    std::string commands = IntoThePrivateMode(classic, "Grid_Btn_Normal/Btn_Main_02") + "until text " +
                           cards + "Item_1/Label_UserName Marlo\nuntil text " + room +
                           "UIL_Chat/Label_Input Marlo : Hello! Glad to be in.\nuntil tappable " + room +
                           "Button_InviteAI\ndump\n";
    // The AI's card (the server's first AI is "Rook"), then the start's count.
    commands += "tap " + room + "Button_InviteAI\nuntil text " + cards +
                "Item_2/Label_UserName Rook\nuntil tappable " + room + "Button_Start\ndump\ntap " + room +
                "Button_Start\nuntil text " + room + "Label_WaitRoomState 3\ndump\n";
    commands += "until ingame\ndump\nquit\n";
    EXPECT_EQ(road.Run(commands), 0);
    EXPECT_EQ(CountLogged(road.out, "error: "), 0u) << "every command of the road reaches its object";
    const std::vector<Picture> pictures = Pictures(road.out);

    // The room waits with its code, the owner's badge and controls, and the greeter's card and line.
    const auto waiting =
        std::find_if(pictures.begin(), pictures.end(),
                     [&](const Picture& p) { return Text(p, cards + "Item_1/Label_UserName") == "Marlo"; });
    ASSERT_NE(waiting, pictures.end()) << "the greeter never joins the room";
    EXPECT_TRUE(Text(*waiting, room + "RoomInfo/Label_RoomCode").rfind("Room code: ", 0) == 0);
    EXPECT_NE(Text(*waiting, room + "RoomInfo/Label_RoomCode"), "Room code: -");
    EXPECT_EQ(Text(*waiting, room + "Button_Start/Label"), "Start");
    EXPECT_EQ(Text(*waiting, room + "Button_InviteAI/Label"), "Add AI");
    EXPECT_EQ(Text(*waiting, room + "Sprite_ObserverOwner/Label_Nickname"),
              Text(*waiting, cards + "Item_0/Label_UserName"))
        << "the player owns the room made";
    EXPECT_TRUE(
        AnyPicture(pictures, [&](const Picture& p)
                   { return Text(p, room + "UIL_Chat/Label_Input") == "Marlo : Hello! Glad to be in."; }))
        << "the greeter's line never shows";

    // The AI joins as a third card; the start counts 3 down and the match begins.
    EXPECT_TRUE(AnyPicture(pictures, [&](const Picture& p)
                           { return !Text(p, cards + "Item_2/Label_UserName").empty(); }))
        << "no AI player joins";
    EXPECT_EQ(CountLogged(road.out, "\"method\":\"requestAi\""), 1u);
    EXPECT_EQ(CountLogged(road.out, "\"method\":\"startRoom\""), 1u);
    EXPECT_TRUE(AnyPicture(pictures, [&](const Picture& p)
                           { return Text(p, room + "Label_WaitRoomState").find("3") != std::string::npos; }))
        << "the room's start does not count from 3";
    EXPECT_TRUE(road.Reached("reached Ingame"));
}

TEST(WaitingRoomRoadProgram, AQueuedTeamMatchsPickTakesACharacterASkinAndReadyAndLeadsIntoTheMatch)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "150", {"--dev"}, true, "");

    const std::string team = std::string(kReady) + "Part_MultiPlay/Table_MultiPlay/Btn_TeamGame";
    const std::string start = std::string(kReady) + "Grid_Btn_Normal/Btn_Main_01";
    const std::string pick = std::string(kRoom) + "Part_TeamRoom/";
    const std::string mode = team + "/Grid_Btns/Btn_TogetherMode";
    // The together room made; once "Brisk" has joined, its start offers the team match.
    std::string commands = std::string(kIntoTheLobby) + "tap UI_Root/Camera/UIL_Lobby/Btn_GameReady\n" +
                           TapWhenReady(team) + TapWhenReady(mode) + TapWhenReady(start) + "until text " +
                           start + "/Label Start team match\nuntil tappable " + start + "\ntap " + start +
                           "\n";
    const std::string character = pick + "ScrollView_Character/Grid/UIL_GameWaiting_TeamRoom_Character_Item1";
    const std::string firstSkin = pick + "ScrollView_Skin/Grid/UIL_GameWaiting_TeamRoom_Skin_Item0";
    commands +=
        "until text " + pick + "Player_02/Label_Nickname Brisk\nuntil tappable " + character + "\ndump\n";
    // The second character of the list, then the skin tab and its first skin, then ready.
    commands += "tap " + character + "\nuntil tappable " + pick + "Tab_Skin\ntap " + pick +
                "Tab_Skin\nuntil tappable " + firstSkin + "\ndump\ntap " + firstSkin + "\nuntil tappable " +
                pick + "Button_Ready\n";
    // The count's line changes no object of the screen, so the road looks at it while it counts.
    commands += "tap " + pick + "Button_Ready\nuntil text " + std::string(kRoom) +
                "Label_WaitRoomState The game starts\ndump\nuntil ingame\ndump\nquit\n";
    EXPECT_EQ(road.Run(commands), 0);
    EXPECT_EQ(CountLogged(road.out, "error: "), 0u) << "every command of the road reaches its object";
    const std::vector<Picture> pictures = Pictures(road.out);

    // The pick: the player first, the team-mates beside, the count from 30.
    const auto picking =
        std::find_if(pictures.begin(), pictures.end(),
                     [&](const Picture& p) { return Text(p, pick + "Player_02/Label_Nickname") == "Brisk"; });
    ASSERT_NE(picking, pictures.end()) << "the found match opens no team pick";
    EXPECT_TRUE(AnyPicture(pictures, [&](const Picture& p)
                           { return Text(p, pick + "Label_RemainTime").rfind("Game starts in ", 0) == 0; }))
        << "the pick shows no remaining time";
    const std::string skin =
        "Texture " + pick + "ScrollView_Skin/Grid/UIL_GameWaiting_TeamRoom_Skin_Item0/Texture_Skin ";
    EXPECT_TRUE(AnyPicture(pictures,
                           [&](const Picture& p)
                           {
                               return std::any_of(p.begin(), p.end(),
                                                  [&](const std::string& line)
                                                  { return Has(line, skin) && Has(line, "CharFull_00901"); });
                           }))
        << "the skin tab does not list the chosen character's skins";

    // Each choice goes out as the character to enter with; ready starts the team's match.
    EXPECT_EQ(CountLogged(road.out, "\"method\":\"changeCharacter\",\"id\""), 2u);
    EXPECT_GE(CountLogged(road.out, "\"characterClass\":9,\"skinType\":901"), 2u);
    EXPECT_EQ(CountLogged(road.out, "\"method\":\"ready2Start\""), 1u);
    EXPECT_EQ(CountLogged(road.out, "[RecvNotification] readyTeamGame"), 1u);
    // Then the two sides arrive, red beside blue, and the count runs into the match.
    const std::string red = std::string(kRoom) + "Part_Team/RedTeam/Grid_RedTeam/";
    const std::string blue = std::string(kRoom) + "Part_Team/BlueTeam/Grid_BlueTeam/";
    const auto sideSize = [](const Picture& p, const std::string& grid)
    {
        return std::count_if(p.begin(), p.end(),
                             [&](const std::string& line)
                             {
                                 return line.rfind("  Label " + grid, 0) == 0 &&
                                        Has(line, "/Label_UserName ") && !QuotedText(line).empty();
                             });
    };
    const auto arrived =
        std::find_if(pictures.begin(), pictures.end(),
                     [&](const Picture& p) { return sideSize(p, red) == 3 && sideSize(p, blue) == 3; });
    ASSERT_NE(arrived, pictures.end()) << "the two sides never arrive";
    std::string states;
    for (auto p = arrived; p != pictures.end(); ++p)
        states += "[" + Text(*p, std::string(kRoom) + "Label_WaitRoomState") + "]";
    EXPECT_TRUE(Has(states, "[The game starts... ")) << "the arrival counts nothing down: " << states;
    EXPECT_TRUE(road.Reached("reached Ingame"));
}

// The owner's side of a two-client road: the lobby, the game-ready screen's mode and the room made,
// shown with its code.
std::string MakeRoom(const std::string& mode)
{
    const std::string button = std::string(kReady) + "Part_MultiPlay/Table_MultiPlay/" + mode;
    return IntoThePrivateMode(button, "Grid_Btn_Normal/Btn_Main_02") + "until text " + kRoom +
           "RoomInfo/Label_RoomCode Room code: 1\ndump\n";
}

// The other client, waiting in the lobby, enters the same mode's room by typing its code.
std::string EnterRoom(const std::string& mode, const std::string& code)
{
    const std::string button = std::string(kReady) + "Part_MultiPlay/Table_MultiPlay/" + mode;
    const std::string ok = "UI_Global/UIG_MessageBox_Input/Button/BTN_OK";
    return FromTheLobbyIntoThePrivateMode(button, "Grid_Btn_Normal/Btn_Main_01") + "until tappable " + ok +
           "\nuntil settled " + ok + "\ntype UI_Global/UIG_MessageBox_Input/PopupInput " + code + "\ntap " +
           ok + "\nuntil text " + kRoom + "RoomInfo/Label_RoomCode Room code: " + code + "\ndump\n";
}

// The room code a client shows ("Room code: 100001"), from the line that shows it.
std::string RoomCodeOf(const std::string& line)
{
    const std::string text = QuotedText(line);
    const std::string prefix = "Room code: ";
    return text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : std::string();
}

// The nicknames a picture shows on the cards under the grid, in the picture's order.
std::vector<std::string> Cards(const Picture& picture, const std::string& grid)
{
    std::vector<std::string> names;
    for (const std::string& line : picture)
        if (line.rfind("  Label " + grid, 0) == 0 && Has(line, "/Label_UserName "))
            names.push_back(QuotedText(line));
    return names;
}

// The last line of the client's output that holds the text (and the quoted text, when one is
// named), read on until one comes when none has yet: a line may already have been drained while
// the road waited on the other client.
std::optional<std::string> Await(Road& road, const std::string& text, const std::string& quoted,
                                 std::chrono::seconds limit, Road* beside)
{
    const auto holds = [&](const std::string& line)
    { return Has(line, text) && (quoted.empty() ? !QuotedText(line).empty() : QuotedText(line) == quoted); };
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (true)
    {
        const auto seen = std::find_if(road.out.rbegin(), road.out.rend(), holds);
        if (seen != road.out.rend())
            return *seen;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !road.ReadUntil(text, left, beside))
            return std::nullopt;
    }
}

// The owner makes a room of the mode on a server without a greeter (the room holds whom the road
// brings) while the guest's client starts against the same server and goes into the lobby; once
// the room shows its code, the guest enters it by the code. The code, or empty (the test failed)
// when the room shows none; the server's port.
struct OpenedRoom
{
    std::string code;
    std::uint16_t port = 0;
};

OpenedRoom OpenRoomForAGuest(Road& owner, std::optional<Road>& guest, const std::string& guestData,
                             const std::string& mode, const std::string& seconds)
{
    const std::optional<std::uint16_t> port = owner.ReadServerPort();
    if (!port)
    {
        ADD_FAILURE() << "scripts/run names no test server";
        return {};
    }
    (void)vhtest::ControlAt(*port, "POST", "match/rooms", {{"greeter", nullptr}});
    const std::string server = "http://127.0.0.1:" + std::to_string(*port) + "/api";
    guest.emplace(guestData, seconds, std::vector<std::string>{"--dev", "--server", server}, true, "");
    if (!guest->Send(kIntoTheLobby))
    {
        ADD_FAILURE() << "the guest's client takes no commands";
        return {};
    }
    if (!owner.Send(MakeRoom(mode)) ||
        !owner.ReadUntil(std::string(kRoom) + "RoomInfo/Label_RoomCode ", 120s, &*guest))
    {
        ADD_FAILURE() << "the owner's room shows no code";
        return {};
    }
    const std::string code = RoomCodeOf(owner.out.back());
    if (!AllDigits(code))
    {
        ADD_FAILURE() << owner.out.back();
        return {};
    }
    if (!guest->Send(EnterRoom(mode, code)))
    {
        ADD_FAILURE() << "the guest's client takes no commands";
        return {};
    }
    return {code, *port};
}

TEST(WaitingRoomRoadProgram, TwoClientsMeetInATeamPrivateRoomByItsCodeAndTheOwnersSidesStartThreeAgainstThree)
{
    vh_test::TempFolder folder;
    Road owner(folder / "owner", "240", {"--dev"}, true, "");
    std::optional<Road> guestRoad;
    // The room holds the two clients and the four players the control adds.
    // Named, not bound: clang 14 captures no structured binding in the lambdas below.
    const OpenedRoom opened = OpenRoomForAGuest(owner, guestRoad, folder / "guest", "Btn_TeamGame", "240");
    const std::string& code = opened.code;
    const std::uint16_t port = opened.port;
    ASSERT_FALSE(code.empty());
    Road& guest = *guestRoad;

    const std::string room = kRoom;
    const std::string red = room + "Part_Team/RedTeam/Grid_RedTeam/";
    const std::string blue = room + "Part_Team/BlueTeam/Grid_BlueTeam/";
    const auto owned = Await(owner, red + "Item_0/Label_UserName ", "", 60s, &guest);
    ASSERT_TRUE(owned.has_value()) << "the owner's card never shows";
    const std::string ownerName = QuotedText(*owned);
    // The guest's client has booted beside the owner's and types the code once the room shows it.
    const auto joined = Await(guest, blue + "Item_1/Label_UserName ", "", 90s, &owner);
    ASSERT_TRUE(joined.has_value()) << "the typed code joins no room";
    const std::string guestName = QuotedText(*joined);
    ASSERT_TRUE(Await(owner, blue + "Item_1/Label_UserName ", guestName, 60s, &guest))
        << "the owner never sees the guest's card";

    // Three more on red and one on blue: 4 against 2, which the owner evens by moving the fourth red.
    (void)vhtest::ControlAt(
        port, "POST", "match/rooms/players",
        {{"roomKey", code},
         {"players",
          {{{"nickname", "Rook"}, {"userNum", 900301}, {"teamNumber", 1}},
           {{"nickname", "Tamsin"}, {"userNum", 900302}, {"teamNumber", 1}},
           {{"nickname", "Oswin"}, {"userNum", 900303}, {"teamNumber", 1}, {"chat", "Red side, ready."}},
           {{"nickname", "Ysolde"}, {"userNum", 900304}, {"teamNumber", 2}}}}});
    ASSERT_TRUE(Await(owner, red + "Item_4/Label_UserName ", "Oswin", 60s, &guest));
    const std::string boxOk = "UI_Global/UIG_MessageBox/Button/BTN_OK";
    const std::string swap = room + "Part_Team/Button_TeamSwap";
    const std::string change = red + "Item_4/Team/Btn_ChangeTeam";
    std::string edit =
        "until tappable " + room + "Button_Start\ndump\ntap " + room + "Button_Start\nuntil text " +
        "UI_Global/UIG_MessageBox/MessagePivot/Label_Message three players on each\nuntil tappable " + boxOk +
        "\ndump\ntap " + boxOk + "\nuntil tappable " + swap + "\n";
    edit += "tap " + swap + "\nuntil tappable " + change + "\ndump\ntap " + change + "\nuntil tappable " +
            swap + "Complete\ndump\n";
    edit += "tap " + swap + "Complete\nuntil text " + blue.substr(0, blue.size() - 1) +
            " Oswin\nuntil tappable " + room + "Button_Start\ndump\ntap " + room + "Button_Start\n";
    ASSERT_TRUE(owner.Send(edit + "until ingame\ndump\nquit\n"));
    ASSERT_TRUE(guest.Send("until ingame\ndump\nquit\n"));
    EXPECT_EQ(owner.Run("", &guest), 0);
    EXPECT_EQ(guest.Run(""), 0);

    EXPECT_EQ(CountLogged(owner.out, "error: "), 0u) << "every command of the owner reaches its object";
    EXPECT_EQ(CountLogged(guest.out, "error: "), 0u) << "every command of the guest reaches its object";
    const std::vector<Picture> ownerPictures = Pictures(owner.out);
    const std::vector<Picture> guestPictures = Pictures(guest.out);

    // Each sees the other's card; the guest sees the room's code and the owner on the red side.
    EXPECT_TRUE(AnyPicture(guestPictures,
                           [&](const Picture& p)
                           {
                               return Text(p, red + "Item_0/Label_UserName") == ownerName &&
                                      Text(p, room + "RoomInfo/Label_RoomCode") == "Room code: " + code;
                           }));
    EXPECT_TRUE(AnyPicture(guestPictures,
                           [&](const Picture& p) { return Text(p, room + "Button_Start/Label").empty(); }))
        << "the guest is offered the owner's start";
    // 4 against 2 is refused before anything is sent; the edit moves the fourth red player.
    EXPECT_TRUE(AnyPicture(ownerPictures,
                           [&](const Picture& p) {
                               return Has(Text(p, "UI_Global/UIG_MessageBox/MessagePivot/Label_Message"),
                                          "three players on each");
                           }))
        << "the uneven start is not refused";
    EXPECT_EQ(CountLogged(owner.out, "\"method\":\"changeTeam\""), 1u);
    EXPECT_EQ(CountLogged(owner.out, "\"runm\":["), 1u);
    const auto even = std::find_if(ownerPictures.begin(), ownerPictures.end(),
                                   [&](const Picture& p)
                                   { return Cards(p, blue).size() == 3 && Cards(p, red).size() == 3; });
    ASSERT_NE(even, ownerPictures.end()) << "the sides never stand 3 against 3";
    const std::vector<std::string> blueSide = Cards(*even, blue);
    EXPECT_NE(std::find(blueSide.begin(), blueSide.end(), "Oswin"), blueSide.end());
    EXPECT_TRUE(AnyPicture(guestPictures,
                           [&](const Picture& p)
                           {
                               const std::vector<std::string> names = Cards(p, blue);
                               return std::find(names.begin(), names.end(), "Oswin") != names.end();
                           }))
        << "the guest never sees the new sides";
    // One start, counted from 3, and both clients enter the match.
    EXPECT_EQ(CountLogged(owner.out, "\"method\":\"startRoom\""), 1u);
    EXPECT_EQ(CountLogged(guest.out, "\"method\":\"startRoom\""), 0u);
    EXPECT_TRUE(owner.Reached("reached Ingame"));
    EXPECT_TRUE(guest.Reached("reached Ingame"));
}

TEST(WaitingRoomRoadProgram, AKickedPlayerIsSentBackToTheLobbyWithItsBox)
{
    vh_test::TempFolder folder;
    Road owner(folder / "owner", "180", {"--dev"}, true, "");
    std::optional<Road> guestRoad;
    ASSERT_FALSE(
        OpenRoomForAGuest(owner, guestRoad, folder / "guest", "Btn_ClassicGame", "180").code.empty());
    Road& guest = *guestRoad;

    const std::string room = kRoom;
    const std::string cards = room + "Part_Normal/Grid_User/";
    const auto joined = Await(owner, cards + "Item_1/Label_UserName ", "", 120s, &guest);
    ASSERT_TRUE(joined.has_value()) << "the guest never joins";
    const std::string guestName = QuotedText(*joined);

    // The owner taps the guest's card and confirms; the guest is out and back in the lobby.
    const std::string boxOk = "UI_Global/UIG_MessageBox/Button/BTN_OK";
    ASSERT_TRUE(owner.Send("until tappable " + cards + "Item_1\ntap " + cards + "Item_1\nuntil tappable " +
                           boxOk + "\ndump\ntap " + boxOk + "\nuntil gone " + cards +
                           "Item_1/Label_UserName\ndump\nquit\n"));
    ASSERT_TRUE(guest.ReadUntil("userBaned", 120s, &owner)) << "the guest does not hear of its kick";
    ASSERT_TRUE(guest.ReadUntil("UI_Root/Camera/UIL_GameReady/", 60s, &owner))
        << "the kicked guest stays in the room";
    ASSERT_TRUE(guest.Send("until text UI_Global/UIG_MessageBox/MessagePivot/Label_Message The owner removed "
                           "you\ndump\nquit\n"));
    EXPECT_EQ(owner.Run("", &guest), 0);
    EXPECT_EQ(guest.Run(""), 0);

    EXPECT_EQ(CountLogged(owner.out, "error: "), 0u) << "every command of the owner reaches its object";
    EXPECT_EQ(CountLogged(guest.out, "error: "), 0u) << "every command of the guest reaches its object";
    const std::vector<Picture> ownerPictures = Pictures(owner.out);
    const std::vector<Picture> guestPictures = Pictures(guest.out);
    EXPECT_TRUE(AnyPicture(
        ownerPictures,
        [&](const Picture& p)
        {
            return Text(p, "UI_Global/UIG_MessageBox/MessagePivot/Label_Message").find(guestName) !=
                   std::string::npos;
        }))
        << "the owner is not asked before the kick";
    EXPECT_EQ(CountLogged(owner.out, "\"method\":\"userBan\""), 1u);
    EXPECT_EQ(CountLogged(guest.out, "[RecvNotification] userBaned"), 1u);
    EXPECT_TRUE(AnyPicture(ownerPictures, [&](const Picture& p)
                           { return Text(p, cards + "Item_1/Label_UserName").empty(); }))
        << "the guest's card stays in the owner's room";
    // Back on the lobby's game-ready screen, the guest finds the box that says why.
    const auto back =
        std::find_if(guestPictures.rbegin(), guestPictures.rend(),
                     [&](const Picture& p)
                     {
                         return std::any_of(p.begin(), p.end(),
                                            [](const std::string& line)
                                            { return Has(line, "UI_Root/Camera/UIL_GameReady/"); });
                     });
    ASSERT_NE(back, guestPictures.rend());
    EXPECT_EQ(Text(*back, "UI_Global/UIG_MessageBox/MessagePivot/Label_Message"),
              "The owner removed you, or the owner left the room.")
        << "the guest lands in the lobby without its box";
    EXPECT_FALSE(
        std::any_of(back->begin(), back->end(), [&](const std::string& line) { return Has(line, room); }))
        << "the room is still shown behind the lobby";
}

} // namespace
