// The road from the lobby through match-making as a person takes it at the command line, with a
// fresh data folder each time: a queued normal match played to its win and result and back to the
// lobby, a queue cancelled from the lobby's indicator, basic training, a together room through its
// chat, start and team pick into the match, and a prepare room joined by its typed code. Read from
// the screen pictures and the client's log.

#include "RoadProgram.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

using namespace road_program;

namespace
{

constexpr const char* kReady = "UI_Root/Camera/UIL_GameReady/";
constexpr const char* kClassic = "UI_Root/Camera/UIL_GameReady/Part_MultiPlay/Table_MultiPlay/Btn_ClassicGame";
constexpr const char* kIndicator = "UI_Global/UIL_LobbyGlobalUI/NaviBar/MatchingUI_Info/";
constexpr const char* kBox = "UI_Global/UIG_MessageBox/";

std::string Text(const Picture& picture, const std::string& path)
{
    return QuotedText(LabelLine(picture, path));
}

bool Shows(const Picture& picture, const std::string& path)
{
    return std::any_of(picture.begin(), picture.end(), [&](const std::string& line)
                       { return line.rfind("panel " + path, 0) == 0 || line == "tap " + path; });
}

// "mm : ss" in seconds, or none when the text is not a clock.
std::optional<int> ClockSeconds(const std::string& text)
{
    if (text.size() != 7 || text.substr(2, 3) != " : ")
        return std::nullopt;
    const std::string minutes = text.substr(0, 2);
    const std::string seconds = text.substr(5, 2);
    if (!AllDigits(minutes) || !AllDigits(seconds))
        return std::nullopt;
    return std::stoi(minutes) * 60 + std::stoi(seconds);
}

// The lobby's game button, the classic group, its normal mode and the start the mode offers.
std::string QueueForANormalMatch()
{
    const std::string classic = kClassic;
    return std::string(kIntoTheLobby) + "tap UI_Root/Camera/UIL_Lobby/Btn_GameReady\nwait 60\ntap " + classic + "\nwait 60\ntap " +
           classic + "/Grid_Btns/Btn_NomalMode\nwait 30\ndump\ntap " + std::string(kReady) +
           "Grid_Btn_Limited/Btn_Main_01\n";
}

} // namespace

TEST(MatchmakingRoadProgram, AQueuedNormalMatchIsPlayedToItsResultAndLeadsBackToTheLobby)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "100", {"--dev"}, true, "");

    const std::string hud = "tap " + std::string(kHud);
    std::string commands = QueueForANormalMatch();
    // The indicator's clock, then the waiting room's count until the match starts.
    for (int i = 0; i < 12; ++i)
        commands += "wait 60\ndump\n";
    commands += "until ingame\nwait 900\n" + hud + "SearchCollider\nwait 300\ndump\n";
    commands += hud + "CombatCommand/Button_01\nwait 900\ndump\ntap UI_Root/Camera/UIB_Battle/GameWinEffect/Button\n";
    commands += "wait 1000\ndump\ntap UI_Root/Camera/UIB_Battle/Ingame_Result/Buttons/End\nuntil lobby\nwait 90\ndump\nquit\n";
    EXPECT_EQ(road.Run(commands), 0);
    EXPECT_EQ(std::count(road.out.begin(), road.out.end(), "reached LobbyScene"), 2) << "into the lobby and back";
    ASSERT_TRUE(road.Reached("reached Ingame"));
    EXPECT_EQ(CountLogged(road.out, "error: tap"), 0u) << "every tap of the road reaches its button";
    const std::vector<Picture> pictures = Pictures(road.out);

    // The normal mode offers its start.
    const auto ready = std::find_if(pictures.begin(), pictures.end(), [](const Picture& p)
                                    { return !Text(p, std::string(kReady) + "Grid_Btn_Limited/Btn_Main_01/Label").empty(); });
    ASSERT_NE(ready, pictures.end()) << "the normal mode shows no start button";

    // The indicator names the mode and its clock runs.
    std::vector<int> clock;
    for (const Picture& picture : pictures)
        if (const auto seconds = ClockSeconds(Text(picture, std::string(kIndicator) + "Label_WaitingTime")))
            if (clock.empty() || clock.back() != *seconds)
                clock.push_back(*seconds);
    ASSERT_GE(clock.size(), 2u) << "the indicator's clock never moves";
    EXPECT_EQ(clock.front(), 0);
    EXPECT_TRUE(std::is_sorted(clock.begin(), clock.end())) << testing::PrintToString(clock);
    const auto queued = std::find_if(pictures.begin(), pictures.end(), [](const Picture& p)
                                     { return !Text(p, std::string(kIndicator) + "Label_WaitingMatch").empty(); });
    ASSERT_NE(queued, pictures.end());
    EXPECT_TRUE(Has(Text(*queued, std::string(kIndicator) + "Label_WaitingMatch"), "Normal"));

    // The match found opens the waiting room, which holds the player's seat.
    const auto waiting = std::find_if(pictures.begin(), pictures.end(), [](const Picture& p)
                                      { return Shows(p, "UI_Root/Camera/UIL_GameWaiting"); });
    ASSERT_NE(waiting, pictures.end()) << "the waiting room never opens";
    EXPECT_TRUE(std::any_of(waiting, pictures.end(), [](const Picture& p)
                            { return Has(Text(p, "UI_Root/Camera/UIL_GameWaiting/Part_Normal/Grid_User/Item_0/Label_UserName"), "Player"); }));
    EXPECT_EQ(CountLogged(road.out, "[RecvNotification] startGame:"), 1u);

    // The search meets Bram; the first attack wins; the result follows the win's button.
    EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(), [](const Picture& p) {
        return Text(p, "UI_Root/Camera/UIB_Battle/Ingame_EnemyInfo/Anchor_R/Spr_MainBG/Obj_EnemyInfo_Status/Obj_Name/"
                       "Label_Name") == "Bram";
    })) << "the search finds no enemy";
    const auto win = std::find_if(pictures.begin(), pictures.end(), [](const Picture& p)
                                  { return Shows(p, "UI_Root/Camera/UIB_Battle/GameWinEffect/Button"); });
    ASSERT_NE(win, pictures.end()) << "the win shows no button";
    EXPECT_EQ(Text(*win, "UI_Root/Camera/UIB_Battle/GameWinEffect/Lines/Line_Message"), "The subject has survived.");
    const auto result = std::find_if(win, pictures.end(), [](const Picture& p)
                                     { return Shows(p, "UI_Root/Camera/UIB_Battle/Ingame_Result/Buttons/End"); });
    ASSERT_NE(result, pictures.end()) << "the win's button never leads to the result";
    EXPECT_EQ(Text(*result, "UI_Root/Camera/UIB_Battle/Ingame_Result/UserInfo/Label_NickName").rfind("Player", 0), 0u);
    EXPECT_EQ(CountLogged(road.out, "[Ingame_Socket.WinStart] winner Player"), 1u);
    EXPECT_EQ(CountLogged(road.out, "OnClickEnd_Win"), 1u);
}

TEST(MatchmakingRoadProgram, AQueueCancelledFromTheIndicatorSaysSoInTheLobby)
{
    vh_test::TempFolder folder;
    // The queue would take a minute: the cancel comes well before.
    Road road(folder / "player", "60", {"--dev", "--matching-seconds", "60"}, true, "");

    std::string commands = QueueForANormalMatch();
    commands += "wait 90\ndump\ntap " + std::string(kIndicator) + "Btn_MatchingClose\nwait 60\ndump\n";
    commands += "tap " + std::string(kBox) + "Button/BTN_OK\nwait 100\ndump\n";
    commands += "tap " + std::string(kBox) + "Button/BTN_OK\nwait 60\ndump\nquit\n";
    EXPECT_EQ(road.Run(commands), 0);
    EXPECT_EQ(CountLogged(road.out, "error: tap"), 0u) << "every tap of the road reaches its button";
    const std::vector<Picture> pictures = Pictures(road.out);
    ASSERT_GE(pictures.size(), 4u);

    const std::string message = std::string(kBox) + "MessagePivot/Label_Message";
    const auto question = std::find_if(pictures.begin(), pictures.end(),
                                       [&](const Picture& p) { return Has(Text(p, message), "Stop looking for a"); });
    ASSERT_NE(question, pictures.end()) << "the indicator's close asks nothing";
    const auto cancelled = std::find_if(question, pictures.end(), [&](const Picture& p)
                                        { return Text(p, message) == "Matching was cancelled."; });
    ASSERT_NE(cancelled, pictures.end()) << "the cancel's message never shows";
    EXPECT_TRUE(Text(*cancelled, std::string(kIndicator) + "Label_WaitingTime").empty()) << "the indicator stays";

    // Its OK leaves the lobby as it was, with nobody queued: no match is ever found.
    const Picture& last = pictures.back();
    EXPECT_TRUE(Text(last, message).empty());
    EXPECT_TRUE(Shows(last, "UI_Root/Camera/UIL_Lobby/Btn_GameReady"));
    EXPECT_FALSE(road.Reached("reached Ingame"));
    EXPECT_EQ(CountLogged(road.out, "[RecvNotification] startGame:"), 0u);
}

TEST(MatchmakingRoadProgram, BasicTrainingStartsThePrologueWithoutAskingTheServer)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "60", {"--dev"}, true, "");

    const std::string single = std::string(kReady) + "UIL_GameReady_SinglePlay/Table_SinglePlay/";
    std::string commands = std::string(kIntoTheLobby) + "tap UI_Root/Camera/UIL_Lobby/Btn_GameReady\nwait 60\ntap " + std::string(kReady) +
                           "Tab/UIL_Tab_02\nwait 60\ndump\ntap " + single + "Btn_Tutorial\nwait 60\ndump\n";
    commands += "tap " + std::string(kReady) + "Grid_Btn_Normal/Btn_Main_01\nwait 60\ndump\n";
    commands += "tap " + std::string(kBox) + "Button/BTN_OK\nuntil prologue\nquit\n";
    EXPECT_EQ(road.Run(commands), 0);
    EXPECT_EQ(CountLogged(road.out, "error: tap"), 0u) << "every tap of the road reaches its button";
    ASSERT_TRUE(road.Reached("reached PrologueTutorial"));
    const std::vector<Picture> pictures = Pictures(road.out);

    // The single-play tab shows its part with the three ways to play alone.
    const auto part = std::find_if(pictures.begin(), pictures.end(), [&](const Picture& p)
                                   { return Shows(p, single + "Btn_Tutorial"); });
    ASSERT_NE(part, pictures.end()) << "the single-play tab shows no part";
    EXPECT_TRUE(Shows(*part, single + "Btn_AdvancedTutorial"));
    EXPECT_TRUE(Shows(*part, single + "Btn_Single"));
    const auto asked = std::find_if(part, pictures.end(), [](const Picture& p)
                                    { return Text(p, std::string(kBox) + "MessagePivot/Label_Message") == "Start the basic training?"; });
    EXPECT_NE(asked, pictures.end()) << "the start asks nothing";
    EXPECT_EQ(CountLogged(road.out, "/tutorial/startBattle/"), 0u) << "the basic training needs no start request";
    EXPECT_EQ(CountLogged(road.out, "no tutorial is selected"), 0u);
}

TEST(MatchmakingRoadProgram, ATogetherRoomChatsWithItsScriptedMemberAndItsStartGoesThroughThePickIntoTheMatch)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "90", {"--dev"}, true, "");

    const std::string team = std::string(kReady) + "Part_MultiPlay/Table_MultiPlay/Btn_TeamGame";
    const std::string start = std::string(kReady) + "Grid_Btn_Normal/Btn_Main_01";
    const std::string room = std::string(kReady) + "UIL_GameReady_TeamRoom/";
    const std::string pick = "UI_Root/Camera/UIL_GameWaiting/Part_TeamRoom/";
    std::string commands = std::string(kIntoTheLobby) + "tap UI_Root/Camera/UIL_Lobby/Btn_GameReady\nwait 60\ntap " + team + "\nwait 60\ntap " +
                           team + "/Grid_Btns/Btn_TogetherMode\nwait 30\ndump\ntap " + start + "\nwait 120\ndump\n";
    // The player's own line goes out and comes back from the server.
    commands += "type " + room + "Chat/Input_Chat on my way\nkey Return\nwait 60\ndump\n";
    commands += "tap " + start + "\nwait 300\ndump\ntap " + pick + "Button_Ready\nuntil ingame\nwait 60\ndump\nquit\n";
    EXPECT_EQ(road.Run(commands), 0);
    EXPECT_EQ(CountLogged(road.out, "error: "), 0u) << "every command of the road reaches its object";
    const std::vector<Picture> pictures = Pictures(road.out);

    const auto made = std::find_if(pictures.begin(), pictures.end(), [&](const Picture& p)
                                   { return Text(p, room + "Label_RoomCode") == "Room code: TEAM-1"; });
    ASSERT_NE(made, pictures.end()) << "the together start makes no room";
    EXPECT_EQ(Text(*made, room + "User_01/Table_Info/Label"), "Brisk");
    EXPECT_EQ(Text(*made, start + "/Label"), "Start team match");
    const auto chatLine = [&](const Picture& p, int index)
    { return Text(p, room + "Chat/ScrollView/Grid/UIL_Chat_Item" + std::to_string(index) + "/Label"); };
    EXPECT_TRUE(std::any_of(made, pictures.end(), [&](const Picture& p) {
        return chatLine(p, 0) == "Brisk : Hi! Ready when you are.";
    })) << "the member's greeting never shows";
    EXPECT_TRUE(std::any_of(made, pictures.end(), [&](const Picture& p) {
        return chatLine(p, 1).find(" : on my way") != std::string::npos;
    })) << "the player's own line never comes back";

    EXPECT_EQ(CountLogged(road.out, "\"method\":\"PrepareMatching\""), 1u);
    EXPECT_EQ(CountLogged(road.out, "\"method\":\"chat\""), 1u);
    EXPECT_EQ(CountLogged(road.out, "\"method\":\"StartMatching\""), 1u);
    EXPECT_EQ(CountLogged(road.out, "[MatchingSocket.Notification] MatchingStart"), 1u);
    const auto picking = std::find_if(pictures.begin(), pictures.end(), [&](const Picture& p)
                                      { return Text(p, pick + "Player_02/Label_Nickname") == "Brisk"; });
    ASSERT_NE(picking, pictures.end()) << "the found match opens no team pick";
    EXPECT_TRUE(road.Reached("reached Ingame")) << "the pick's ready never leads into the match";
    EXPECT_EQ(CountLogged(road.out, "\"method\":\"ready2Start\""), 1u);
}

TEST(MatchmakingRoadProgram, APrepareRoomIsJoinedByItsTypedCode)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "60", {"--dev"}, true, "");
    const std::optional<std::uint16_t> port = road.ReadServerPort();
    ASSERT_TRUE(port.has_value()) << "scripts/run names no test server";
    // A room that a scripted owner holds, waiting for the player with its code.
    (void)vhtest::ControlAt(*port, "POST", "matching/room",
                            {{"roomKey", "4217"},
                             {"members", {{{"nickname", "Wick"}, {"userNum", 900101}, {"chat", "Code works, welcome."}}}}});

    const std::string team = std::string(kReady) + "Part_MultiPlay/Table_MultiPlay/Btn_TeamGame";
    const std::string room = std::string(kReady) + "UIL_GameReady_TeamRoom/";
    const std::string input = "UI_Global/UIG_MessageBox_Input/PopupInput";
    std::string commands = std::string(kIntoTheLobby) + "tap UI_Root/Camera/UIL_Lobby/Btn_GameReady\nwait 60\ntap " + team + "\nwait 60\ntap " +
                           team + "/Grid_Btns/Btn_TogetherMode\nwait 30\ntap " + std::string(kReady) +
                           "Grid_Btn_Normal/Btn_Main_02\nwait 30\ndump\n";
    // A code nobody holds is refused first; then the room's own.
    commands += "type " + input + " 9999\ntap UI_Global/UIG_MessageBox_Input/Button/BTN_OK\nwait 120\ndump\n";
    commands += "tap " + std::string(kBox) + "Button/BTN_OK\nwait 30\ntap " + std::string(kReady) +
                "Grid_Btn_Normal/Btn_Main_02\nwait 30\n";
    commands += "type " + input + " 4217\ntap UI_Global/UIG_MessageBox_Input/Button/BTN_OK\nwait 180\ndump\nquit\n";
    EXPECT_EQ(road.Run(commands), 0);
    EXPECT_EQ(CountLogged(road.out, "error: "), 0u) << "every command of the road reaches its object";
    const std::vector<Picture> pictures = Pictures(road.out);

    EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(), [&](const Picture& p) {
        return Text(p, std::string(kBox) + "MessagePivot/Label_Message") == "The room could not be found.";
    })) << "the unknown code is not refused";
    EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(), [&](const Picture& p) {
        return Text(p, "UI_Global/UIG_MessageBox_Input/Button/BTN_OK/Label") == "Enter";
    })) << "the code box names its button";
    EXPECT_EQ(CountLogged(road.out, "\"roomKey\":\"9999\""), 1u);
    EXPECT_EQ(CountLogged(road.out, "E [LocalizationDB]"), 0u) << "every text of the road has its row";
    const auto joined = std::find_if(pictures.begin(), pictures.end(), [&](const Picture& p)
                                     { return Text(p, room + "Label_RoomCode") == "Room code: 4217"; });
    ASSERT_NE(joined, pictures.end()) << "the typed code joins no room";
    EXPECT_EQ(Text(*joined, room + "User_01/Table_Info/Label"), "Wick");
    EXPECT_EQ(Text(*joined, std::string(kReady) + "Grid_Btn_Normal/Btn_Main_01/Label"), "")
        << "a member who is not the owner is offered no start";
    EXPECT_TRUE(std::any_of(joined, pictures.end(), [&](const Picture& p) {
        return Text(p, room + "Chat/ScrollView/Grid/UIL_Chat_Item0/Label") == "Wick : Code works, welcome.";
    })) << "the owner's greeting never shows";
}
