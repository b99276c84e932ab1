// The community screen as a person takes it at the command line, with a fresh data folder and the
// test server's community content (`--content community`): the bar menu's community entry lists
// the four friends; one is chosen and deleted (one request, three left); on the add tab a nickname
// is typed, searched and sent a request from the card, which the sent list shows until its cancel;
// on the request tab a friend request is accepted and leaves the list, and Ilse's invitation opens
// the game-ready screen on its together mode, whose start joins her room and shows her greeting in
// the room chat. Read from the screen pictures and the client's log.

#include "RoadProgram.h"
#include "support/TempFolder.h"

#include <algorithm>

using namespace road_program;

namespace
{

constexpr const char* kScreen = "UI_Root/Camera/UIL_Community/";
constexpr const char* kReady = "UI_Root/Camera/UIL_GameReady/";
constexpr const char* kMenu = "UI_Global/UIL_LobbyGlobalUI/NaviBar/BTN_Hamburger";
constexpr const char* kEntry = "UI_Global/UIL_LobbyGlobalUI/NaviBar/HamburgerWindow/Entries/BTN_Community";

std::string S(const std::string& path)
{
    return kScreen + path;
}

const std::string kFriends = S("Part_Friend/ScrollView/Grid/UIL_Community_FriendItem");
const std::string kSent = S("Part_Add/ScrollView/Grid/UIL_Community_AddFriendItem");
const std::string kReceived = S("Part_Request/ScrollView/Grid/UIL_Community_RequestItem");
const std::string kRoom = std::string(kReady) + "UIL_GameReady_TeamRoom/";
const std::string kStart = std::string(kReady) + "Grid_Btn_Normal/Btn_Main_01";

std::string TapWhenTappable(const std::string& path)
{
    return "until tappable " + path + "\ntap " + path + "\n";
}

std::string Commands()
{
    std::string c = std::string(kIntoTheLobby) + kPastTheResearchTour;
    // The bar menu's entry: the four friends.
    c += TapWhenTappable(kMenu) + TapWhenTappable(kEntry) + "until text " + S("Part_Friend/Label_ListTitle") +
         " Friends (4)\ndump\n";
    // One chosen, then deleted.
    c += TapWhenTappable(kFriends + "1") + "until shown " + S("Part_Friend/InfoBox/UserInfo/Info") +
         "\ndump\n" + TapWhenTappable(S("Part_Friend/InfoBox/UserInfo/Button_Delete")) + "until text " +
         S("Part_Friend/Label_ListTitle") + " Friends (3)\ndump\n";
    // The add tab: a search, a request from the card, then its cancel.
    c += TapWhenTappable(S("Btn_TabAdd")) + "until shown " + kSent + "0/Label_NicName\ndump\ntype " +
         S("Part_Add/Input") + " Zinnia\n" + TapWhenTappable(S("Part_Add/Btn_Search")) + "until shown " +
         S("Part_Add/UserInfo") + "\ndump\n" + TapWhenTappable(S("Part_Add/UserInfo/Button_Apply")) +
         "until text " + kSent + "0/Label_NicName Zinnia\ndump\n" + TapWhenTappable(kSent + "0/Btn_Cancel") +
         "until gone " + kSent + "1/Label_NicName\ndump\n";
    // The request tab: Rook's friend request accepted, then Ilse's invitation.
    c += TapWhenTappable(S("Btn_TabRequest")) + "until shown " + kReceived + "2/Label_Desc\ndump\n" +
         TapWhenTappable(kReceived + "1/Btn_Y") + "until gone " + kReceived + "2/Label_Desc\ndump\n" +
         TapWhenTappable(kReceived + "0/Btn_Y") + "until shown " + kStart + "\ndump\n" +
         TapWhenTappable(kStart) + "until text " + kRoom +
         "Chat/ScrollView/Grid Welcome to my room!\ndump\nquit\n";
    return c;
}

std::string Text(const Picture& picture, const std::string& path)
{
    return QuotedText(LabelLine(picture, path));
}

size_t Sent(const std::vector<std::string>& out, const std::string& route)
{
    return static_cast<size_t>(std::count_if(out.begin(), out.end(),
                                             [&route](const std::string& line)
                                             { return Has(line, "[API: SEND] ") && Has(line, route); }));
}

} // namespace

TEST(CommunityRoad, FriendsRequestsAndInvitation)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "90", {"--dev", "--content", "community"}, true, "");
    ASSERT_TRUE(road.ReadServerPort().has_value()) << "scripts/run names no test server";
    const std::vector<Picture> pictures = road.RunChecked(Commands());
    const auto from = [&](auto begin, auto test) { return std::find_if(begin, pictures.end(), test); };

    // The friend list: four friends, newest friendship first.
    const auto listed = from(pictures.begin(), [](const Picture& p)
                             { return Text(p, S("Part_Friend/Label_ListTitle")) == "Friends (4)"; });
    ASSERT_NE(listed, pictures.end()) << "the community entry lists no friends";
    EXPECT_EQ(Text(*listed, kFriends + "0/Label_NicName"), "Ilse");
    EXPECT_EQ(Text(*listed, kFriends + "3/Label_NicName"), "Quen");
    EXPECT_EQ(Text(*listed, kFriends + "3/Label_FinalConnection"), "9 days ago");

    // Odo chosen: the details, his placement games shown as "-".
    const auto chosen =
        from(listed, [](const Picture& p)
             { return Text(p, S("Part_Friend/InfoBox/UserInfo/Info/Table/Label_NicName")) == "Odo"; });
    ASSERT_NE(chosen, pictures.end()) << "the chosen friend's details never show";
    EXPECT_EQ(Text(*chosen, S("Part_Friend/InfoBox/UserInfo/Info/Label_RPCount")), "-");
    EXPECT_EQ(Sent(road.out, "/community/friend/delete/"), 1u);
    const auto left = from(chosen, [](const Picture& p)
                           { return Text(p, S("Part_Friend/Label_ListTitle")) == "Friends (3)"; });
    ASSERT_NE(left, pictures.end());
    EXPECT_EQ(Text(*left, kFriends + "1/Label_NicName"), "Pell") << "Odo is gone";

    // The search card, the sent list with the new request, and the cancel.
    const auto card = from(left, [](const Picture& p)
                           { return Text(p, S("Part_Add/UserInfo/Table/Label_NicName")) == "Zinnia"; });
    ASSERT_NE(card, pictures.end()) << "the search shows no card";
    const auto requested =
        from(card, [](const Picture& p) { return Text(p, kSent + "0/Label_NicName") == "Zinnia"; });
    ASSERT_NE(requested, pictures.end()) << "the sent list never shows the request";
    EXPECT_EQ(Text(*requested, kSent + "1/Label_NicName"), "Tamsin");
    EXPECT_EQ(Sent(road.out, "/community/friend/add/"), 1u);
    EXPECT_EQ(Sent(road.out, "/community/friend/cancel/"), 1u);
    const auto cancelled = from(requested,
                                [](const Picture& p)
                                {
                                    return Text(p, kSent + "0/Label_NicName") == "Tamsin" &&
                                           LabelLine(p, kSent + "1/Label_NicName").empty();
                                });
    EXPECT_NE(cancelled, pictures.end()) << "the cancel leaves the request listed";

    // The received requests: Ilse's invitation, Rook's and Saffa's friend requests; Rook accepted.
    const auto received =
        from(cancelled, [](const Picture& p) { return !LabelLine(p, kReceived + "2/Label_Desc").empty(); });
    ASSERT_NE(received, pictures.end()) << "the request tab lists nothing";
    EXPECT_EQ(Text(*received, kReceived + "1/Label_Desc"), "Rook would like to be your friend.");
    EXPECT_EQ(Text(*received, kReceived + "0/Sprite_Tag/Label_Tag"), "Invitation");
    const auto accepted =
        from(received,
             [](const Picture& p)
             {
                 return LabelLine(p, kReceived + "2/Label_Desc").empty() &&
                        Text(p, kReceived + "1/Label_Desc") == "Saffa would like to be your friend.";
             });
    EXPECT_NE(accepted, pictures.end()) << "the accepted request stays listed";

    // The invitation: the game-ready screen on its together mode, then Ilse's room and greeting.
    EXPECT_EQ(Sent(road.out, "/community/game/accept/ILSE-"), 1u);
    EXPECT_TRUE(road.Reached("reached shown " + kStart));
    EXPECT_EQ(CountLogged(road.out, "\"method\":\"PrepareMatching\""), 1u);
    const auto greeted = from(
        pictures.begin(), [](const Picture& p)
        { return Has(Text(p, kRoom + "Chat/ScrollView/Grid/UIL_Chat_Item0/Label"), "Welcome to my room!"); });
    ASSERT_NE(greeted, pictures.end()) << "the room chat never shows Ilse's greeting";
    EXPECT_EQ(Text(*greeted, kRoom + "Chat/ScrollView/Grid/UIL_Chat_Item0/Label"),
              "Ilse : Welcome to my room!");
}
