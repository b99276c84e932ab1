// The observer's one-player view on its road, as a person goes through it at the command line:
// into an observed private room, the Observer scene watching the second battle-action log
// (scripts/run --observer-log observer-detail-log), the frame's switch into the one-player view,
// the watched player's panel (nickname, level, bars, slots, status icons), both figures and the
// message box as the log replays on a clock the road stands on each action, another player's icon
// tapped, and the switch back to the overview. Read from the screen pictures and the client's log.

#include "RoadProgram.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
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

bool Shows(const Picture& picture, const std::string& text)
{
    return std::any_of(picture.begin(), picture.end(),
                       [&](const std::string& line) { return Has(line, text); });
}

const Picture* FirstPicture(const std::vector<Picture>& pictures,
                            const std::function<bool(const Picture&)>& shows)
{
    const auto found = std::find_if(pictures.begin(), pictures.end(), shows);
    return found != pictures.end() ? &*found : nullptr;
}

// The lobby's private room of the classic group with the observer's button, the invited friend
// seated, started into the Observer scene.
std::string IntoTheObservedRoom()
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
        "Part_Normal/Grid_User/Item_0/Label_UserName Marlo\nuntil tappable " + room + "Button_Invite\n";
    commands += "tap " + room + "Button_Invite\nuntil tappable " + invite + "\ntap " + invite +
                "\nuntil tappable " + friends + "Button_Close\ntap " + friends + "Button_Close\nuntil text " +
                room + "Part_Normal/Grid_User/Item_1/Label_UserName Ilse\nuntil tappable " + room +
                "Button_Start\n";
    commands += "tap " + room + "Button_Start\nuntil observer\n";
    return commands;
}

class DetailRoad
{
public:
    DetailRoad(Road& road, std::uint16_t port, std::string sync)
        : _road(road), _port(port), _sync(std::move(sync))
    {
    }

    // The log's clock stands at `clockMs`; the commands run, and the road reads until each of
    // their waits has been reached (so that the next step starts on fresh lines).
    bool At(int clockMs, const std::string& steps)
    {
        (void)vhtest::ControlAt(_port, "POST", "match/observer", {{"clockMs", clockMs}});
        const std::string commands = steps + "until shown " + _sync + "\n";
        if (!_road.Send(commands))
            return false;
        size_t waits = commands.rfind("until ", 0) == 0 ? 1 : 0;
        for (size_t at = commands.find("\nuntil "); at != std::string::npos;
             at = commands.find("\nuntil ", at + 1))
            ++waits;
        for (size_t i = 0; i < waits; ++i)
            if (!_road.ReadUntil("reached ", 60s))
            {
                // What the client printed last says what it was waiting for.
                const size_t from = _road.out.size() > 60 ? _road.out.size() - 60 : 0;
                for (size_t line = from; line < _road.out.size(); ++line)
                    std::cerr << _road.out[line] << "\n";
                return false;
            }
        return true;
    }

private:
    Road& _road;
    std::uint16_t _port;
    // An object the Observer scene always shows: its wait ends each step.
    std::string _sync;
};

TEST(ObserverDetailRoadProgram, TheOnePlayerViewActsOutTheWatchedPlayersActionsAndFollowsAnotherPlayer)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "240", {"--dev", "--observer-log", "observer-detail-log"}, true, "");
    const std::optional<std::uint16_t> port = road.ReadServerPort();
    ASSERT_TRUE(port.has_value()) << "scripts/run names no test server";
    ASSERT_TRUE(road.Send(IntoTheObservedRoom()));
    ASSERT_TRUE(road.ReadUntil("[RecvNotification] startObserve", 150s));
    (void)vhtest::ControlAt(*port, "POST", "match/observer", {{"clockMs", -30000}});
    ASSERT_TRUE(road.ReadUntil("reached Observer", 150s));
    const std::string o = kObserver;
    // The door counts the seconds to the log's start before the road stands the clock on it.
    ASSERT_TRUE(
        road.Send("until text " + o + "DoorAnimationManager/Door/Label_Door Observation starts in\n"));
    ASSERT_TRUE(road.ReadUntil("reached text", 60s)) << "the door never counts the seconds down";

    const std::string frame = o + "SpectateCommonUI/";
    const std::string view = o + "SpectatorDetailPanel/";
    const std::string panel = view + "PlayerUI/";
    const std::string profile = panel + "Profile/";
    const std::string target = view + "Center/Target/ActionPanel/";
    const std::string enemy = view + "Center/Enemy/ActionPanel/";
    DetailRoad stage(road, *port, frame + "Btn_Toggle");

    // The start and the watched player's first update, then the switch into the one-player view.
    ASSERT_TRUE(stage.At(900, "until gone " + o + "DoorAnimationManager/Door\nwait 60\nuntil tappable " +
                                  frame + "Btn_Toggle\ntap " + frame + "Btn_Toggle\nuntil text " + profile +
                                  "Nickname Marlo\nuntil text " + profile + "HP 80 / 100\nwait 10\ndump\n"))
        << "the switch never shows the watched player's panel";
    // Searches: the experience, the trap on the figure, the enemy met.
    ASSERT_TRUE(stage.At(1600, "wait 30\ndump\n"));
    ASSERT_TRUE(stage.At(3100, "wait 90\ndump\n"));
    ASSERT_TRUE(stage.At(4600, "until text " + enemy + "Name/Label Ilse\ndump\n"))
        << "the enemy met never stands on the stage";
    // The strike and the strike back, the wound and the damaged weapon.
    ASSERT_TRUE(stage.At(6100, "wait 20\ndump\n"));
    ASSERT_TRUE(stage.At(7600, "wait 20\ndump\n"));
    ASSERT_TRUE(stage.At(10600, "until shown " + panel + "StatusIcon/Grid/S300050/icon\nwait 10\ndump\n"))
        << "the arm wound never shows its icon";
    // Rests, item use, the craft, a skill and the hacking, each in the message box.
    ASSERT_TRUE(stage.At(24100, "until text " + target + "MessageBox/Label First aid\ndump\n"));
    ASSERT_TRUE(stage.At(28600, "until text " + target + "MessageBox/Label Uses Bread\ndump\n"));
    ASSERT_TRUE(stage.At(31600, "wait 20\ndump\n"));
    ASSERT_TRUE(stage.At(34600, "until text " + target + "MessageBox/Label Hacking attempt\ndump\n"));

    // Another player's icon: the panel and the watched figure follow that player.
    ASSERT_TRUE(stage.At(34700, "tap " + view + "AllPlayerUI/PlayerIcon_01\nuntil text " + profile +
                                    "Nickname Ilse\nwait 10\ndump\n"))
        << "the icon's tap never watches the other player";
    // The switch again: the overview.
    ASSERT_TRUE(stage.At(34800, "until tappable " + frame + "Btn_Toggle\ntap " + frame +
                                    "Btn_Toggle\nuntil text " + frame +
                                    "Btn_Toggle/Label Player view\nwait 10\ndump\n"));
    EXPECT_EQ(road.Run("quit\n"), 0);
    EXPECT_EQ(CountLogged(road.out, "error: "), 0u) << "every command of the road reaches its object";
    EXPECT_EQ(CountLogged(road.out, "E [LocalizationDB]"), 0u) << "every text of the road has its row";
    const std::vector<Picture> pictures = Pictures(road.out);

    // The watched player's panel: nickname, level, the bars as "x / y", the slots.
    const Picture* opened = FirstPicture(pictures, [&](const Picture& p)
                                         { return Text(p, profile + "HP/Label_Point") == "80 / 100"; });
    ASSERT_NE(opened, nullptr) << "the panel never shows the watched player's health";
    EXPECT_EQ(Text(*opened, profile + "Nickname"), "Marlo");
    EXPECT_EQ(Text(*opened, profile + "Level"), "4");
    EXPECT_EQ(Text(*opened, profile + "ST/Label_Point"), "60 / 100");
    EXPECT_EQ(Text(*opened, profile + "Offence"), "18");
    EXPECT_EQ(Text(*opened, panel + "Equip/Slot (0)/Label"), "4/6") << "the revolver's loaded rounds";
    EXPECT_EQ(Text(*opened, panel + "Inven/Slot (0)/Label"), "x3");
    EXPECT_EQ(Text(*opened, panel + "Inven/Slot (1)/Label"), "") << "a single item shows no amount";
    EXPECT_TRUE(Shows(*opened, panel + "StatusIcon/Grid/S300080")) << "the weapon about to break";

    // The stage: the enemy met faces the watched figure; the strike shows its number.
    const Picture* met =
        FirstPicture(pictures, [&](const Picture& p) { return Text(p, enemy + "Name/Label") == "Ilse"; });
    ASSERT_NE(met, nullptr);
    // The wound's tag and icon.
    const Picture* wounded =
        FirstPicture(pictures, [&](const Picture& p) { return Shows(p, panel + "StatusIcon/Grid/S300050"); });
    ASSERT_NE(wounded, nullptr);
    // Both figures' plays, from the development log: the meeting, the strike both ways, the chase.
    for (const char* play : {"Target plays Encounter", "Enemy plays Encounter", "Target plays Attack",
                             "Enemy plays Damage", "Enemy plays Attack", "Target plays Damage",
                             "Enemy plays Chase", "Target plays Return", "Target plays Reset"})
        EXPECT_GE(CountLogged(road.out, std::string("[PlayerRenderer] ") + play), 1u) << play;
    // The message box's texts as the log replays.
    for (const char* text : {"First aid", "Uses Bread", "Hacking attempt"})
        EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(),
                                [&](const Picture& p)
                                { return Text(p, target + "MessageBox/Label") == text; }))
            << text;

    // Another player watched: the panel shows Ilse.
    const Picture* other =
        FirstPicture(pictures, [&](const Picture& p) { return Text(p, profile + "Nickname") == "Ilse"; });
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(Text(*other, profile + "HP/Label_Point"), "90 / 100");
    // The overview back.
    EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(),
                            [&](const Picture& p)
                            { return Text(p, frame + "Btn_Toggle/Label") == "Player view"; }));
}

} // namespace
