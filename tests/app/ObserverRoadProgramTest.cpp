// The observer's road as a person goes through it at the command line, with a fresh data folder:
// a private room made from the game-ready screen with the observer's button, the greeter and an
// invited friend seated, the start counted down into the Observer scene, the door, the frame, the
// overview's map and live log, the reveal buttons, a zone's tap into the one-player view, the end
// panel's winner and the result list, and the way back to the lobby with one "leftRoom" by the back
// key. Another road gives up. Read from the screen pictures and the client's log.

#include "RoadProgram.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

using namespace road_program;
using namespace std::chrono_literals;

namespace
{

constexpr const char* kReady = "UI_Root/Camera/UIL_GameReady/";
constexpr const char* kRoom = "UI_Root/Camera/UIL_GameWaiting/";
constexpr const char* kObserver = "UI_Root/Camera/UIO_Observer/";

std::string Text(const Picture& picture, const std::string& path)
{
    return QuotedText(LabelLine(picture, path));
}

const Picture* FirstPicture(const std::vector<Picture>& pictures,
                            const std::function<bool(const Picture&)>& shows)
{
    const auto found = std::find_if(pictures.begin(), pictures.end(), shows);
    return found != pictures.end() ? &*found : nullptr;
}

bool Shows(const Picture& picture, const std::string& text)
{
    return std::any_of(picture.begin(), picture.end(),
                       [&](const std::string& line) { return Has(line, text); });
}

// Into an observed room of the classic group's private mode, Marlo and the invited Ilse seated,
// and on through its start into the Observer scene.
std::string IntoTheObserverScene()
{
    const std::string classic = std::string(kReady) + "Part_MultiPlay/Table_MultiPlay/Btn_ClassicGame";
    const std::string friends = "UI_Root/Camera/UIL_InviteFriend_Popup/";
    const std::string room = kRoom;
    const std::string mode = classic + "/Grid_Btns/Btn_PrivateMode";
    const std::string observed = std::string(kReady) + "Grid_Btn_Normal/Btn_Main_03";
    const std::string invite = friends + "ScrollView/Grid/UIL_InviteFriend_Item0/Btn_Invite";
    std::string commands =
        std::string(kIntoTheLobby) + "tap UI_Root/Camera/UIL_Lobby/Btn_GameReady\n" + TapWhenReady(classic) +
        TapWhenReady(mode) + TapWhenReady(observed) + "until text " + room +
        "Part_Normal/Grid_User/Item_0/Label_UserName Marlo\nuntil tappable " + room + "Button_Invite\ndump\n";
    // The friend invited joins once the popup is closed.
    commands += "tap " + room + "Button_Invite\nuntil tappable " + invite + "\ntap " + invite +
                "\nuntil tappable " + friends + "Button_Close\ntap " + friends + "Button_Close\nuntil text " +
                room + "Part_Normal/Grid_User/Item_1/Label_UserName Ilse\nuntil tappable " + room +
                "Button_Start\ndump\n";
    commands += "tap " + std::string(kRoom) + "Button_Start\nuntil observer\nwait 20\ndump\n";
    return commands;
}

TEST(ObserverRoadProgram, AnObserverWatchesTheReplayedMatchToItsEndAndGoesBackToTheLobby)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "200", {"--dev"}, true, "");

    const std::string o = kObserver;
    const std::string door = o + "DoorAnimationManager/Door/Label_Door";
    // The server's clock stands half a minute before the log's start until the door has shown its
    // seconds (the scene may take longer to load than a start delay), then starts a second later.
    const std::optional<std::uint16_t> port = road.ReadServerPort();
    ASSERT_TRUE(port.has_value()) << "scripts/run names no test server";
    ASSERT_TRUE(road.Send(IntoTheObserverScene()));
    ASSERT_TRUE(road.ReadUntil("[RecvNotification] startObserve", 150s));
    (void)vhtest::ControlAt(*port, "POST", "match/observer", {{"clockMs", -30000}});
    ASSERT_TRUE(road.ReadUntil("reached Observer", 150s));
    ASSERT_TRUE(road.Send("until text " + door + " Observation starts in\ndump\n"));
    ASSERT_TRUE(road.ReadUntil("reached text", 60s)) << "the door never counts the seconds down";
    (void)vhtest::ControlAt(*port, "POST", "match/observer", {{"clockMs", -1000}, {"realClock", true}});
    std::string commands = "wait 400\ndump\n";
    commands += "tap " + o + "SpectatorDefaultPanel/Btn_Corpse\nwait 10\ntap " + o +
                "SpectatorDefaultPanel/Btn_Trap\nwait 10\ntap " + o +
                "SpectatorDefaultPanel/Btn_Mob\nwait 30\ndump\n";
    commands += "tap " + o + "SpectatorDefaultPanel/Minimap/Map_Tarsk/Zone_3/Zone\nwait 60\ndump\n";
    // The alive list over the one-player view, and its backdrop closing it.
    const std::string alive = o + "Spectator_AliveList/";
    commands += "tap " + o + "SpectateCommonUI/Btn_Alive\nuntil text " + alive +
                "bg_top/classic/aliveCount 2 alive\nwait 20\ndump\ntap " + alive + "Back\nuntil gone " +
                alive + "ListScroll\ndump\n";
    // The log reaches GAME_END 30 s into the match; the end panel follows 2 s later.
    commands += "until tappable " + o + "Observer_EndEffect/Btn_End\ndump\ntap " + o +
                "Observer_EndEffect/Btn_End\nuntil tappable " + o + "Ingame_Result_Players/Btn_Left\ndump\n";
    // The back key on the result is its way out, and only that.
    commands += "key Escape\nuntil lobby\nquit\n";
    EXPECT_EQ(road.Run(commands), 0);
    EXPECT_EQ(CountLogged(road.out, "error: "), 0u) << "every command of the road reaches its object";
    // The log's players without a grade in their weapon show an empty mastery box.
    EXPECT_EQ(CountLogged(road.out, "Fail to find VeteranGrade"), 0u);
    const std::vector<Picture> pictures = Pictures(road.out);

    // The room: the player watches from no seat, Marlo and the invited Ilse play.
    const std::string cards = std::string(kRoom) + "Part_Normal/Grid_User/";
    const Picture* room = FirstPicture(pictures, [&](const Picture& p)
                                       { return Text(p, cards + "Item_1/Label_UserName") == "Ilse"; });
    ASSERT_NE(room, nullptr) << "the invited friend never joins the room";
    EXPECT_EQ(Text(*room, cards + "Item_0/Label_UserName"), "Marlo");
    EXPECT_FALSE(Text(*room, std::string(kRoom) + "Sprite_ObserverOwner/Label_Nickname").empty())
        << "the room shows its observing host's badge";
    EXPECT_TRUE(road.Reached("reached Observer"));

    // The door counts the whole seconds down to the log's start.
    EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(),
                            [&](const Picture& p)
                            {
                                const std::string text = Text(p, door);
                                return text.rfind("Observation starts in ", 0) == 0 &&
                                       std::isdigit(static_cast<unsigned char>(text[22]));
                            }))
        << "the door never shows the seconds to the start";

    // The frame: play time, both players alive, the restriction countdown, and the log's lines.
    const std::string frame = o + "SpectateCommonUI/";
    const Picture* playing =
        FirstPicture(pictures,
                     [&](const Picture& p)
                     {
                         return Text(p, frame + "Label_PlayTime").rfind("00 : 0", 0) == 0 &&
                                Text(p, frame + "Label_PlayTime") != "00 : 00 ";
                     });
    ASSERT_NE(playing, nullptr) << "the play time never runs";
    EXPECT_EQ(Text(*playing, frame + "Label_Alive"), "2/2");
    EXPECT_NE(Text(*playing, frame + "RestrictionTime/Label_Time").find(':'), std::string::npos);
    EXPECT_EQ(Text(*playing, frame + "RestrictionTime/Label_Place"), "All areas");
    const std::string log = o + "SpectatorDefaultPanel/LogPanel/Scroll/Table/";
    EXPECT_TRUE(
        std::any_of(pictures.begin(), pictures.end(),
                    [&](const Picture& p)
                    {
                        return Text(p, log + "000000/Message/Label_Message") == "The experiment has begun." ||
                               Text(p, log + "000001/Message/Label_Message") == "The experiment has begun.";
                    }))
        << "the game's start never reaches the live log";
    EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(),
                            [&](const Picture& p) { return Shows(p, "A commotion is heard in Slum."); }));
    // No trap was set: its reveal says so.
    EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(),
                            [&](const Picture& p)
                            { return Text(p, frame + "MessageBox/Label") == "No traps have been set."; }));

    // The zone's tap: the one-player view of a player there, its area named.
    const std::string icons = o + "SpectatorDetailPanel/AllPlayerUI/";
    const Picture* detail =
        FirstPicture(pictures,
                     [&](const Picture& p)
                     {
                         return Text(p, frame + "Btn_Toggle/Label") == "Map view" &&
                                Text(p, icons + "PlayerIcon_00/Frame/Nickname") == "Marlo";
                     });
    ASSERT_NE(detail, nullptr) << "the zone's tap never opens the one-player view with its player icons";
    EXPECT_EQ(Text(*detail, frame + "RestrictionTime/Label_Place"), "Slum");
    EXPECT_TRUE(Shows(*detail, o + "Spectator_Background/BG depth 0 1280x720 A4.png"))
        << "the area's picture";
    EXPECT_EQ(Text(*detail, icons + "PlayerIcon_01/Frame/Nickname"), "Ilse");
    // The watched player's bars come from the start data until the log updates them.
    const std::string profile = o + "SpectatorDetailPanel/PlayerUI/Profile/";
    for (const char* bar : {"HP", "ST"})
    {
        const std::string shown = Text(*detail, profile + bar + "/Label_Point");
        EXPECT_TRUE(shown.ends_with(" / 100") && shown != "0 / 100") << bar << " shows \"" << shown << "\"";
    }

    // The alive list: both players, living, counted; closed, the view behind it stays.
    const Picture* aliveList =
        FirstPicture(pictures, [&](const Picture& p)
                     { return Text(p, alive + "bg_top/classic/aliveCount") == "2 alive"; });
    ASSERT_NE(aliveList, nullptr) << "the alive list never opens";
    const std::string rows = alive + "ListScroll/Grid/";
    EXPECT_EQ((std::set<std::string>{Text(*aliveList, rows + "UserListInfo_01/Table/Label_Name"),
                                     Text(*aliveList, rows + "UserListInfo_02/Table/Label_Name")}),
              (std::set<std::string>{"Marlo", "Ilse"}));
    EXPECT_FALSE(Shows(*aliveList, rows + "UserListInfo_03/")) << "no row past the players";
    EXPECT_EQ(Text(*aliveList, alive + "bg_top/Label_Title"), "Subjects under watch");
    EXPECT_FALSE(Shows(*aliveList, alive + "Btn_Reconnoiter")) << "an observer has no reconnaissance";
    const auto closed = std::find_if(pictures.begin(), pictures.end(),
                                     [&](const Picture& p) { return &p > aliveList && !Shows(p, alive); });
    ASSERT_NE(closed, pictures.end()) << "the backdrop never closes the list";
    EXPECT_EQ(Text(*closed, icons + "PlayerIcon_00/Frame/Nickname"), "Marlo") << "the one-player view stays";

    // The end panel names the winner; its button opens the result list.
    const std::string end = o + "Observer_EndEffect/";
    const Picture* won =
        FirstPicture(pictures, [&](const Picture& p)
                     { return Text(p, end + "Label_Result") == "The subject has survived."; });
    ASSERT_NE(won, nullptr) << "the end panel never names a winner";
    EXPECT_EQ(Text(*won, end + "Label_Message"), "Training complete.");
    EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(),
                            [&](const Picture& p) { return Shows(p, o + "Ingame_Result_Players/"); }))
        << "the result list never shows";
    EXPECT_EQ(CountLogged(road.out, "\"method\":\"playerStatus\""), 1u);
    EXPECT_EQ(CountLogged(road.out, "\"method\":\"leftRoom\""), 1u);
    EXPECT_EQ(CountLogged(road.out, "\"method\":\"gameExit\""), 0u) << "the result's back key asks nothing";
    const auto ended = std::find_if(pictures.begin(), pictures.end(),
                                    [&](const Picture& p) { return Shows(p, o + "Ingame_Result_Players/"); });
    EXPECT_TRUE(std::none_of(ended, pictures.end(), [](const Picture& p) { return Shows(p, "Quit the game?"); }))
        << "no question to stop watching once the match has ended";
    EXPECT_GE(CountLogged(road.out, "\"method\":\"observerInfo\""), 20u);
    EXPECT_EQ(CountLogged(road.out, "reached LobbyScene"), 2u) << "the result leads back to the lobby";
}

TEST(ObserverRoadProgram, GivingUpSendsOneGameExitAndLeavesForTheLobby)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "150", {"--dev"}, true, "");

    std::string commands = IntoTheObserverScene();
    commands += "wait 200\ntap " + std::string(kObserver) + "SpectateCommonUI/Btn_GiveUp\nwait 60\ndump\n";
    commands +=
        "tap " + std::string(kObserver) + "Panel_PopUp/ButtonPivot/Button_-1\nuntil lobby\nwait 30\nquit\n";
    EXPECT_EQ(road.Run(commands), 0);
    const std::vector<Picture> pictures = Pictures(road.out);
    EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(),
                            [](const Picture& p) {
                                return Shows(p, "Quit the game?") ||
                                       Shows(p, "This experiment is a failure...");
                            }))
        << "the give-up question never shows";
    EXPECT_EQ(CountLogged(road.out, "\"method\":\"gameExit\""), 1u);
    EXPECT_EQ(CountLogged(road.out, "\"method\":\"leftRoom\""), 1u);
    EXPECT_EQ(CountLogged(road.out, "reached LobbyScene"), 2u);
}

// The back key (Escape; a phone's back button arrives as the same key) asks the give-up question
// in the Observer scene, and its yes leaves as giving up does.
TEST(ObserverRoadProgram, TheBackKeyAsksWhetherToStopWatchingAndItsYesLeavesForTheLobby)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "150", {"--dev"}, true, "");

    const std::string o = kObserver;
    std::string commands = IntoTheObserverScene();
    commands += "until tappable " + o + "SpectateCommonUI/Btn_GiveUp\nkey Escape\nuntil text " + o +
                "Panel_PopUp Quit the game?\nwait 30\ndump\n";
    commands += "tap " + o + "Panel_PopUp/ButtonPivot/Button_-1\nuntil lobby\nwait 30\nquit\n";
    EXPECT_EQ(road.Run(commands), 0);
    EXPECT_EQ(CountLogged(road.out, "error: "), 0u) << "every command of the road reaches its object";
    const std::vector<Picture> pictures = Pictures(road.out);
    EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(),
                            [](const Picture& p) { return Shows(p, "This experiment is a failure..."); }))
        << "the question's title";
    EXPECT_EQ(CountLogged(road.out, "\"method\":\"gameExit\""), 1u);
    EXPECT_EQ(CountLogged(road.out, "\"method\":\"leftRoom\""), 1u);
    EXPECT_EQ(CountLogged(road.out, "reached LobbyScene"), 2u);
}

// The times ("time" of the envelope, milliseconds) of the observer's polls after the first line
// holding `after`.
std::vector<long long> PollTimesAfter(const std::vector<std::string>& out, std::string_view after)
{
    std::vector<long long> times;
    bool seen = false;
    for (const std::string& line : out)
    {
        seen = seen || Has(line, after);
        const size_t at = line.find("{\"method\":\"observerInfo\",\"id\":");
        if (!seen || at == std::string::npos || !Has(line, "[IngameClient.Send]"))
            continue;
        const size_t time = line.find("\"time\":", at);
        if (time != std::string::npos)
            times.push_back(std::stoll(line.substr(time + 7)));
    }
    return times;
}

TEST(ObserverRoadProgram, ADroppedConnectionRejoinsAsTheObserverAndTheReplayGoesOn)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "200", {"--dev"}, true, "");
    const std::optional<std::uint16_t> port = road.ReadServerPort();
    ASSERT_TRUE(port.has_value()) << "scripts/run names no test server";
    ASSERT_TRUE(road.Send(IntoTheObserverScene() + "wait 300\n"));
    ASSERT_TRUE(road.ReadUntil("reached Observer", 150s));
    ASSERT_TRUE(road.ReadUntil("\"method\":\"observerInfo\"", 30s));
    ASSERT_TRUE(road.ReadUntil("\"method\":\"observerInfo\"", 30s));
    const int sentBefore = vhtest::ControlAt(*port, "GET", "match/observer")["watches"][0]["sent"].get<int>();
    (void)vhtest::ControlAt(*port, "POST", "match/observer", {{"drop", true}});
    ASSERT_TRUE(road.ReadUntil("\"method\":\"reJoinRoom\"", 60s)) << "the dropped socket is never rejoined";
    for (int poll = 0; poll < 30; ++poll)
        ASSERT_TRUE(road.ReadUntil("\"method\":\"observerInfo\"", 20s)) << "the polls stop after the rejoin";
    const nlohmann::json watch = vhtest::ControlAt(*port, "GET", "match/observer")["watches"][0];
    EXPECT_EQ(watch["rejoins"], 1);
    EXPECT_GT(watch["sent"].get<int>(), sentBefore) << "the log goes on after the rejoin";
    EXPECT_EQ(road.Run("wait 60\ndump\nquit\n"), 0);
    const std::vector<Picture> pictures = Pictures(road.out);

    EXPECT_TRUE(std::any_of(
        pictures.begin(), pictures.end(),
        [](const Picture& p)
        { return Shows(p, std::string(kObserver) + "SpectatorUIManager/IngameReconnectUIControl/"); }))
        << "the reconnect overlay never shows";
    EXPECT_EQ(CountLogged(road.out, "\"method\":\"reJoinRoom\""), 1u);
    // A rejoined observer polls every quarter of a second.
    const std::vector<long long> times = PollTimesAfter(road.out, "\"method\":\"reJoinRoom\"");
    ASSERT_GE(times.size(), 8u);
    std::vector<long long> gaps;
    for (size_t i = 1; i < times.size(); ++i)
        gaps.push_back(times[i] - times[i - 1]);
    std::sort(gaps.begin(), gaps.end());
    EXPECT_LT(gaps[gaps.size() / 2], 400) << "the median gap between polls";
    EXPECT_TRUE(
        std::any_of(pictures.begin(), pictures.end(),
                    [](const Picture& p)
                    { return Text(p, std::string(kObserver) + "SpectateCommonUI/Label_Alive") == "2/2"; }));
}

} // namespace
