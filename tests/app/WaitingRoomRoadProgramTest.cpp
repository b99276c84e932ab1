// The waiting room as a person goes through it at the command line, with a fresh data folder each
// time: a private room made from the game-ready screen, where the server's greeter joins and
// speaks, an AI player is added and the owner's start counts down into the match; and a queued
// team match whose character pick is played by tapping a character, a skin and ready. Read from
// the screen pictures and the client's log.

#include "RoadProgram.h"
#include "support/TempFolder.h"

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

TEST(WaitingRoomRoadProgram, APrivateRoomMeetsItsGreeterTakesAnAIAndItsStartCountsIntoTheMatch)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "150", {"--dev"}, true, "");

    const std::string classic = std::string(kReady) + "Part_MultiPlay/Table_MultiPlay/Btn_ClassicGame";
    const std::string room = kRoom;
    std::string commands = "until lobby\ntap UI_Root/Camera/UIL_Lobby/Btn_GameReady\nwait 60\ntap " + classic +
                           "\nwait 60\ntap " + classic + "/Grid_Btns/Btn_PrivateMode\nwait 30\ntap " + kReady +
                           "Grid_Btn_Normal/Btn_Main_02\nwait 200\ndump\n";
    commands += "tap " + room + "Button_InviteAI\nwait 60\ndump\ntap " + room + "Button_Start\nwait 30\ndump\n";
    commands += "until ingame\nwait 30\ndump\nquit\n";
    EXPECT_EQ(road.Run(commands), 0);
    EXPECT_EQ(CountLogged(road.out, "error: "), 0u) << "every command of the road reaches its object";
    const std::vector<Picture> pictures = Pictures(road.out);
    const std::string cards = room + "Part_Normal/Grid_User/";

    // The room waits with its code, the owner's badge and controls, and the greeter's card and line.
    const auto waiting = std::find_if(pictures.begin(), pictures.end(), [&](const Picture& p)
                                      { return Text(p, cards + "Item_1/Label_UserName") == "Marlo"; });
    ASSERT_NE(waiting, pictures.end()) << "the greeter never joins the room";
    EXPECT_TRUE(Text(*waiting, room + "RoomInfo/Label_RoomCode").rfind("Room code: ", 0) == 0);
    EXPECT_NE(Text(*waiting, room + "RoomInfo/Label_RoomCode"), "Room code: -");
    EXPECT_EQ(Text(*waiting, room + "Button_Start/Label"), "Start");
    EXPECT_EQ(Text(*waiting, room + "Button_InviteAI/Label"), "Add AI");
    EXPECT_EQ(Text(*waiting, room + "Sprite_ObserverOwner/Label_Nickname"), Text(*waiting, cards + "Item_0/Label_UserName"))
        << "the player owns the room made";
    EXPECT_TRUE(AnyPicture(pictures, [&](const Picture& p)
                           { return Text(p, room + "UIL_Chat/Label_Input") == "Marlo : Hello! Glad to be in."; }))
        << "the greeter's line never shows";

    // The AI joins as a third card; the start counts 3 down and the match begins.
    EXPECT_TRUE(AnyPicture(pictures, [&](const Picture& p) { return !Text(p, cards + "Item_2/Label_UserName").empty(); }))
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
    std::string commands = "until lobby\ntap UI_Root/Camera/UIL_Lobby/Btn_GameReady\nwait 60\ntap " + team +
                           "\nwait 60\ntap " + team + "/Grid_Btns/Btn_TogetherMode\nwait 30\ntap " + start +
                           "\nwait 120\ntap " + start + "\nwait 300\ndump\n";
    // The second character of the list, then the skin tab and its first skin, then ready.
    commands += "tap " + pick + "ScrollView_Character/Grid/UIL_GameWaiting_TeamRoom_Character_Item1\nwait 30\n";
    commands += "tap " + pick + "Tab_Skin\nwait 60\ndump\ntap " + pick +
                "ScrollView_Skin/Grid/UIL_GameWaiting_TeamRoom_Skin_Item0\nwait 30\n";
    commands += "tap " + pick + "Button_Ready\nwait 90\ndump\nuntil ingame\nwait 30\ndump\nquit\n";
    EXPECT_EQ(road.Run(commands), 0);
    EXPECT_EQ(CountLogged(road.out, "error: "), 0u) << "every command of the road reaches its object";
    const std::vector<Picture> pictures = Pictures(road.out);

    // The pick: the player first, the team-mates beside, the count from 30.
    const auto picking = std::find_if(pictures.begin(), pictures.end(), [&](const Picture& p)
                                      { return Text(p, pick + "Player_02/Label_Nickname") == "Brisk"; });
    ASSERT_NE(picking, pictures.end()) << "the found match opens no team pick";
    EXPECT_TRUE(AnyPicture(pictures, [&](const Picture& p)
                           { return Text(p, pick + "Label_RemainTime").rfind("Game starts in ", 0) == 0; }))
        << "the pick shows no remaining time";
    const std::string skin = "Texture " + pick + "ScrollView_Skin/Grid/UIL_GameWaiting_TeamRoom_Skin_Item0/Texture_Skin ";
    EXPECT_TRUE(AnyPicture(pictures, [&](const Picture& p) {
        return std::any_of(p.begin(), p.end(), [&](const std::string& line)
                           { return Has(line, skin) && Has(line, "CharFull_00901"); });
    })) << "the skin tab does not list the chosen character's skins";

    // Each choice goes out as the character to enter with; ready starts the team's match.
    EXPECT_EQ(CountLogged(road.out, "\"method\":\"changeCharacter\",\"id\""), 2u);
    EXPECT_GE(CountLogged(road.out, "\"characterClass\":9,\"skinType\":901"), 2u);
    EXPECT_EQ(CountLogged(road.out, "\"method\":\"ready2Start\""), 1u);
    EXPECT_EQ(CountLogged(road.out, "[RecvNotification] readyTeamGame"), 1u);
    EXPECT_TRUE(road.Reached("reached Ingame"));
}

} // namespace
