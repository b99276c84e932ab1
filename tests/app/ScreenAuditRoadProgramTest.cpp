// The screens' audit road: a player with every content set of the test server (`--content all`)
// opens every door of the lobby, plays a queued match to its result and watches a match as the
// observer, and at each screen the road reads the picture with each widget's place on the screen
// (`dump rects`) and draws it (`shot`). At the UI root's 16:9 (1280 x 720 units) and on a wide
// phone's 19.5:9 screen (2340 x 1080 pixels, 1560 x 720 units) it checks:
// - no visible widget lies partly outside the screen, unless it sits in a clipping panel and what
//   the panel shows of it is inside;
// - nothing of a lobby screen drawn under the navigation bar lies under its currency counters;
// - the drawn picture has no marked box of a missing texture;
// - and, as every road does, the client's log names no missing picture, template, atlas cell or
//   text row.

#include "RoadProgram.h"
#include "engine/assets/ImageDecoder.h"
#include "engine/platform/Files.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace road_program;
using namespace std::chrono_literals;

namespace
{

constexpr const char* kLobby = "UI_Root/Camera/UIL_Lobby/";
constexpr const char* kBar = "UI_Global/UIL_LobbyGlobalUI/NaviBar/";
constexpr const char* kCounters = "UI_Global/UIL_LobbyGlobalUI/NaviBar/Tb_MainGoods/";
constexpr const char* kBarPanel = "UI_Global/UIL_LobbyGlobalUI";
constexpr const char* kLobbyBackground = "UI_Global/UIL_LobbyGlobalUI/LobbyBackground";

// The 16:9 screen the desktop device reports, and a wide phone's.
constexpr const char* kWide = "2340x1080";

struct Box
{
    int x = 0, y = 0, w = 0, h = 0;

    [[nodiscard]] int Right() const { return x + w; }
    [[nodiscard]] int Bottom() const { return y + h; }
    [[nodiscard]] bool Overlaps(const Box& o) const
    {
        return x < o.Right() && o.x < Right() && y < o.Bottom() && o.y < Bottom();
    }
    [[nodiscard]] Box Within(const Box& o) const
    {
        const int left = std::max(x, o.x), top = std::max(y, o.y);
        return {left, top, std::max(0, std::min(Right(), o.Right()) - left),
                std::max(0, std::min(Bottom(), o.Bottom()) - top)};
    }
    [[nodiscard]] std::string Text() const
    {
        return std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" +
               std::to_string(h);
    }
};

struct Drawn
{
    std::string kind;
    std::string path;
    Box at;
    size_t panel = 0; // the index of its panel in draw order
    std::optional<Box> clip;
    bool faint = false;
};

// A picture printed by `dump rects`: the screen's size and every drawn widget with its place.
struct Frame
{
    Box screen;
    std::vector<std::string> panels;
    std::vector<Drawn> widgets;
};

// The box after `mark` ("<x>,<y> <w>x<h>"), or none.
std::optional<Box> BoxAfter(const std::string& line, const std::string& mark)
{
    const size_t at = line.find(mark);
    if (at == std::string::npos)
        return std::nullopt;
    Box box;
    char end = 0;
    if (std::sscanf(line.c_str() + at + mark.size(), "%d,%d %dx%d%c", &box.x, &box.y, &box.w, &box.h, &end) <
        4)
        return std::nullopt;
    return box;
}

std::optional<Frame> Read(const Picture& picture)
{
    Frame frame;
    bool sized = false;
    std::optional<Box> clip;
    for (const std::string& line : picture)
    {
        int width = 0, height = 0;
        char rest = 0;
        if (std::sscanf(line.c_str(), "screen %dx%d%c", &width, &height, &rest) == 2)
        {
            frame.screen = {0, 0, width, height};
            sized = true;
        }
        else if (line.rfind("panel ", 0) == 0)
        {
            const size_t end = line.find(" depth ");
            frame.panels.push_back(line.substr(6, end - 6));
            clip = BoxAfter(line, " clipped ");
        }
        else if (line.rfind("  ", 0) == 0 && !frame.panels.empty())
        {
            // The widget's place ends its line.
            const size_t place = line.rfind(" screen ");
            const std::optional<Box> at =
                place == std::string::npos ? std::nullopt : BoxAfter(line.substr(place), " screen ");
            if (!at)
                continue;
            const size_t kindEnd = line.find(' ', 2);
            const size_t pathEnd = line.find(' ', kindEnd + 1);
            Drawn drawn{line.substr(2, kindEnd - 2), line.substr(kindEnd + 1, pathEnd - kindEnd - 1), *at,
                        frame.panels.size() - 1, clip};
            if (const size_t alpha = line.find(" alpha "); alpha != std::string::npos)
                drawn.faint = std::atof(line.c_str() + alpha + 7) < 0.05;
            frame.widgets.push_back(std::move(drawn));
        }
    }
    if (!sized)
        return std::nullopt;
    return frame;
}

// A widget of no size of its own to see: a plain widget (a collider's area, a group's alpha), one
// faded out, or one of nothing.
bool Unseen(const Drawn& widget)
{
    return widget.kind == "Widget" || widget.faint || widget.at.w <= 0 || widget.at.h <= 0;
}

// The layouts' reference screen: a backdrop made as large covers the screen and may pass its
// edges, a background nearly as wide passes under the navigation bar.
constexpr int kReferenceWidth = 1280;
constexpr int kReferenceHeight = 720;

bool Backdrop(const Drawn& widget)
{
    return widget.at.w >= kReferenceWidth && widget.at.h >= kReferenceHeight;
}

// Widgets seen partly outside the screen, as lines.
std::vector<std::string> OutsideTheScreen(const Frame& frame)
{
    std::vector<std::string> found;
    for (const Drawn& widget : frame.widgets)
    {
        if (Unseen(widget) || Backdrop(widget))
            continue;
        const Box seen = widget.clip ? widget.at.Within(*widget.clip) : widget.at;
        if (seen.w <= 0 || seen.h <= 0 || !seen.Overlaps(frame.screen))
            continue; // nothing of it shows, or it waits wholly off the screen
        const Box inside = seen.Within(frame.screen);
        if (inside.w != seen.w || inside.h != seen.h)
            found.push_back(widget.path + " at " + seen.Text() +
                            (widget.clip ? " (in its clipping panel)" : ""));
    }
    return found;
}

// What is drawn under the navigation bar (in a panel before the bar's) and lies under one of its
// shown currency counters, as lines. Backgrounds as wide as the screen pass under the bar.
std::vector<std::string> UnderTheCounters(const Frame& frame)
{
    const auto bar = std::find(frame.panels.begin(), frame.panels.end(), kBarPanel);
    if (bar == frame.panels.end())
        return {};
    const size_t barPanel = static_cast<size_t>(bar - frame.panels.begin());
    std::vector<Box> counters;
    for (const Drawn& widget : frame.widgets)
    {
        const std::string& path = widget.path;
        if (path.rfind(kCounters, 0) == 0 &&
            path.find('/', std::string(kCounters).size()) == std::string::npos)
            counters.push_back(widget.at);
    }
    std::vector<std::string> found;
    for (const Drawn& widget : frame.widgets)
    {
        if (widget.panel >= barPanel || Unseen(widget) || widget.path.rfind(kLobbyBackground, 0) == 0)
            continue;
        if (widget.at.w * 10 >= kReferenceWidth * 9)
            continue;
        const Box seen = widget.clip ? widget.at.Within(*widget.clip) : widget.at;
        for (const Box& counter : counters)
            if (seen.w > 0 && seen.h > 0 && seen.Overlaps(counter))
            {
                found.push_back(widget.path + " at " + seen.Text() + " under the counter at " +
                                counter.Text());
                break;
            }
    }
    return found;
}

// How many pixels have the missing texture's mark colour (the renderer's magenta lines).
size_t MarkedPixels(const std::string& file)
{
    const engine::Result<std::vector<uint8_t>> bytes = engine::Files::ReadBytes(file);
    if (!bytes)
        return 0;
    const engine::Result<engine::Texture2D> picture = engine::ImageDecoder::Decode(bytes.Value(), file);
    if (!picture)
        return 0;
    size_t count = 0;
    const std::vector<uint8_t>& rgba = picture.Value().rgba;
    for (size_t at = 0; at + 3 < rgba.size(); at += 4)
        count += rgba[at] > 215 && rgba[at + 1] < 40 && rgba[at + 2] > 215 ? 1 : 0;
    return count;
}

// One screen of the road: its name, the commands that open it and those that leave it.
struct Door
{
    std::string name;
    std::string open;
    std::string leave;
};

std::string Back()
{
    return "key Escape\nuntil tappable " + std::string(kLobby) + "BTN_Shop\n";
}

Door LobbyDoor(const std::string& name, const std::string& button, const std::string& screen)
{
    return {name, "until tappable " + button + "\ntap " + button + "\nuntil shown " + screen + "\nwait 45\n",
            Back()};
}

Door MenuDoor(const std::string& name, const std::string& entry, const std::string& screen)
{
    const std::string bar = kBar;
    return {name,
            "until tappable " + bar + "BTN_Hamburger\ntap " + bar + "BTN_Hamburger\nuntil tappable " + bar +
                "HamburgerWindow/Entries/" + entry + "\ntap " + bar + "HamburgerWindow/Entries/" + entry +
                "\nuntil shown " + screen + "\nwait 45\n",
            Back()};
}

// Into the lobby of the first visit of a player with every content: the notice, the day's
// attendance reward, the event popup, the two notes and the three offers, then the research tour
// and the first class guide, each skipped.
std::string IntoTheFullLobby()
{
    const std::string box = "UI_Global/UIG_MessageBox/Button/BTN_OK";
    const std::string offer = "UI_Root/Camera/UIL_EventBannerPopupViewer/Button_Close";
    const std::string skip = "UI_Root/Camera/Tutorial/TutorialUI_TouchBackBG/TopRigth/BTN_Skip";
    std::string c =
        std::string(kIntoTheLobby) +
        "until tappable UI_Root/Camera/UIL_RewardPopup/BTN_OK\ntap UI_Root/Camera/UIL_RewardPopup/BTN_OK\n"
        "until tappable UI_Root/Camera/UIL_EventPopup/Button_Close\n"
        "tap UI_Root/Camera/UIL_EventPopup/Button_Close\n";
    for (int note = 0; note < 2; ++note)
        c += "until tappable " + box + "\ntap " + box + "\nwait 30\n";
    for (int page = 0; page < 3; ++page)
        c += "until tappable " + offer + "\ntap " + offer + "\nwait 30\n";
    c += "until gone " + offer + "\n";
    for (int guide = 0; guide < 2; ++guide)
        c += "until tappable " + skip + "\ntap " + skip + "\nwait 30\n";
    c += "until gone UI_Root/Camera/Tutorial/TutorialUI_TouchBackBG/BTN_TouchBG\nuntil tappable " +
         std::string(kLobby) + "BTN_Shop\n";
    return c;
}

std::vector<Door> LobbyDoors()
{
    const std::string lobby = kLobby;
    const std::string root = "UI_Root/Camera/";
    std::vector<Door> doors = {
        {"the lobby", "", ""},
        LobbyDoor("the shop", lobby + "BTN_Shop", root + "UIL_Shop"),
        LobbyDoor("the quests", lobby + "BTN_Quest", root + "UIL_Quest"),
        LobbyDoor("the roster", lobby + "BTN_Character", root + "UIL_Character"),
        LobbyDoor("the character detail", lobby + "MainCharacter/UIL_SkinRenderer",
                  root + "UIL_CharacterDetail"),
        LobbyDoor("the bag", lobby + "BTN_Collection", root + "UIL_Collection"),
        LobbyDoor("the dictionary", lobby + "BTN_Dictionary", root + "UIL_Dictionary"),
        LobbyDoor("the codex", lobby + "BTN_Experiment", root + "UIL_Experiment"),
        LobbyDoor("the workshop", lobby + "BTN_Technology", root + "UIL_Technology"),
        LobbyDoor("the game-ready screen", lobby + "Btn_GameReady", root + "UIL_GameReady"),
        LobbyDoor("the pass", lobby + "Btn_IPass", root + "UIL_IlvennePass"),
        LobbyDoor("the research room", lobby + "Btn_Laboratory", root + "UIL_ResearchRoom"),
        LobbyDoor("the mock test", lobby + "Table_LeftButton/BTN_MockTest", root + "UIL_MockTest"),
        LobbyDoor("the tournament", lobby + "Table_LeftButton/Btn_Tournament", root + "UIL_Tournament"),
        LobbyDoor("the profile", std::string(kBar) + "Btn_Profile", root + "UIL_Profile"),
        MenuDoor("the mailbox", "BTN_MailBox", root + "UIL_MailBox"),
        MenuDoor("the community", "BTN_Community", root + "UIL_Community"),
        MenuDoor("the live rooms", "BTN_LiveTV", root + "UIL_VHLive"),
        MenuDoor("the avatar room", "BTN_Avatar", root + "UIL_SDRoom"),
        MenuDoor("the ranking", "BTN_Ranking", root + "UIL_Ranking"),
        MenuDoor("the skin collections", "BTN_Collection", root + "UIL_SkinCollection"),
        MenuDoor("the settings", "BTN_Setting", root + "UIL_SettingPopup"),
        MenuDoor("the notices", "BTN_Notify", root + "UIL_NoticePopup"),
    };
    // The back key in the lobby asks whether to quit; its cancel answers.
    doors.push_back(
        {"the quit question", "key Escape\nuntil tappable UI_Global/UIG_MessageBox/Button/BTN_Cancel\n",
         "tap UI_Global/UIG_MessageBox/Button/BTN_Cancel\nuntil gone UI_Global/UIG_MessageBox/Button/"
         "BTN_Cancel\n"});
    return doors;
}

// The commands that open each door, picture it and leave it; each door's picture is the next one
// with the screen's rectangles, and its shot "<folder>/<index>.png".
std::string Visit(const std::vector<Door>& doors, const std::string& folder)
{
    std::string commands;
    for (size_t index = 0; index < doors.size(); ++index)
        commands += doors[index].open + "dump rects\nshot " + folder + "/" + std::to_string(index) +
                    ".png\n" + doors[index].leave;
    return commands;
}

// The pictures of the road that have the screen's rectangles, in order.
std::vector<Frame> RectPictures(const std::vector<std::string>& out)
{
    std::vector<Frame> frames;
    for (const Picture& picture : Pictures(out))
        if (std::optional<Frame> frame = Read(picture))
            frames.push_back(std::move(*frame));
    return frames;
}

// Checks every door's picture and shot.
void Audit(const std::vector<Door>& doors, const std::vector<std::string>& out, const std::string& folder,
           const Box& screen)
{
    const std::vector<Frame> frames = RectPictures(out);
    ASSERT_EQ(frames.size(), doors.size()) << "a door of the road printed no picture";
    for (size_t index = 0; index < doors.size(); ++index)
    {
        SCOPED_TRACE(doors[index].name);
        const Frame& frame = frames[index];
        EXPECT_EQ(frame.screen.w, screen.w);
        EXPECT_EQ(frame.screen.h, screen.h);
        std::string listed;
        for (const std::string& line : OutsideTheScreen(frame))
            listed += "\n  " + line;
        EXPECT_TRUE(listed.empty()) << "partly outside the screen:" << listed;
        listed.clear();
        for (const std::string& line : UnderTheCounters(frame))
            listed += "\n  " + line;
        EXPECT_TRUE(listed.empty()) << "under the navigation bar's counters:" << listed;
        const std::string shot = folder + "/" + std::to_string(index) + ".png";
        const bool shotTaken =
            std::any_of(out.begin(), out.end(),
                        [&](const std::string& line) { return line.rfind("shot " + shot + " ", 0) == 0; });
        EXPECT_TRUE(shotTaken) << "no shot of it";
        EXPECT_LT(MarkedPixels(shot), 20u) << shot << " shows the marked box of a missing texture";
    }
}

constexpr const char* kBox = "UI_Global/UIG_MessageBox/";

// With "Quit the game?" over the lobby, taps on the lobby's buttons beside the box (the left
// column's tournament, the roster's button under it at the right) are refused: the box's backdrop
// lies over them, so a finger there reaches nothing below. The box's cancel then answers it.
const char* const kBesideTheBox[] = {"Table_LeftButton/Btn_Tournament", "BTN_Character"};

std::string TapsBesideTheQuitQuestion()
{
    const std::string box = kBox;
    std::string c = "key Escape\nuntil text " + box + "MessagePivot/Label_Message Quit the game?\n";
    for (const char* button : kBesideTheBox)
        c += "tap " + std::string(kLobby) + button + "\nwait 30\n";
    return c + "dump\ntap " + box + "Button/BTN_Cancel\nuntil gone " + box +
           "Button/BTN_Cancel\nwait 60\ndump\n";
}

void AuditTheLobby(const std::vector<std::string>& screenArguments, const Box& screen)
{
    vh_test::TempFolder folder;
    const std::string shots = folder / "shots";
    ASSERT_TRUE(engine::Files::CreateDirectories(shots));
    std::vector<std::string> arguments = {"--dev", "--content", "all"};
    arguments.insert(arguments.end(), screenArguments.begin(), screenArguments.end());
    Road road(folder / "player", "60", arguments, true, "");
    const std::vector<Door> doors = LobbyDoors();
    EXPECT_EQ(road.Run(IntoTheFullLobby() + Visit(doors, shots) + TapsBesideTheQuitQuestion() + "quit\n"), 0);
    EXPECT_EQ(CountLogged(road.out, "E [LocalizationDB]"), 0u) << "every text of the road has its row";
    // The commands refused: the taps beside the box, its backdrop over the buttons.
    std::vector<std::string> errors;
    for (const std::string& line : road.out)
        if (line.rfind("error: ", 0) == 0)
            errors.push_back(line);
    ASSERT_EQ(errors.size(), std::size(kBesideTheBox));
    for (size_t i = 0; i < errors.size(); ++i)
        EXPECT_TRUE(Has(errors[i], std::string(kBesideTheBox[i]) + "\" cannot be reached: \"" + kBox +
                                       "BlackBG\" is over it"))
            << errors[i];
    Audit(doors, road.out, shots, screen);

    // From the quit question's picture on no screen of the lobby opened under the taps beside it.
    const std::vector<Picture> pictures = Pictures(road.out);
    const auto question = std::find_if(pictures.rbegin(), pictures.rend(),
                                       [](const Picture& p) { return Read(p).has_value(); });
    ASSERT_NE(question, pictures.rend());
    for (auto later = question.base(); later != pictures.end(); ++later)
        for (const char* screenBelow : {"UI_Root/Camera/UIL_Tournament", "UI_Root/Camera/UIL_Character"})
            EXPECT_FALSE(ShowsPanel(*later, screenBelow)) << screenBelow << " opened under the quit question";
    EXPECT_TRUE(ShowsPanel(pictures.back(), "UI_Root/Camera/UIL_Lobby")) << "the lobby stays";
}

// A queued match against Bram: the HUD once the passage has opened, the fight, the win and the
// result.
void AuditTheMatch(const std::vector<std::string>& screenArguments, const Box& screen)
{
    vh_test::TempFolder folder;
    const std::string shots = folder / "shots";
    ASSERT_TRUE(engine::Files::CreateDirectories(shots));
    std::vector<std::string> arguments = {"--dev", "--matching-seconds", "1", "--countdown-seconds", "1"};
    arguments.insert(arguments.end(), screenArguments.begin(), screenArguments.end());
    Road road(folder / "player", "60", arguments, true, "");
    const std::string ready = "UI_Root/Camera/UIL_GameReady/";
    const std::string classic = ready + "Part_MultiPlay/Table_MultiPlay/Btn_ClassicGame";
    const std::string battle = "UI_Root/Camera/UIB_Battle/";
    const std::string hud = battle + "Ingame_Basic/";
    const std::vector<Door> doors = {
        {"the match HUD",
         "tap " + std::string(kLobby) + "Btn_GameReady\nuntil tappable " + classic + "\ntap " + classic +
             "\nuntil tappable " + classic + "/Grid_Btns/Btn_NomalMode\ntap " + classic +
             "/Grid_Btns/Btn_NomalMode\nuntil tappable " + ready + "Grid_Btn_Limited/Btn_Main_01\ntap " +
             ready + "Grid_Btn_Limited/Btn_Main_01\nuntil ingame\nuntil tappable " + hud +
             "SearchCollider\nuntil text " + hud + "ActionLog/ActionLog The passage is open.\nuntil gone " +
             battle + "DoorAnimationManager/Door/Label_Door\nwait 30\n",
         ""},
        // The banner and the enemy's card slide in: pictured once they stand.
        {"the fight with Bram",
         "tap " + hud + "SearchCollider\nuntil text " + battle +
             "Ingame_EnemyInfo/Anchor_R/Spr_MainBG/Obj_EnemyInfo_Status/Obj_Name/Label_Name Bram\nuntil "
             "tappable " +
             hud + "CombatCommand/Button_01\nwait 90\n",
         ""},
        // The enemy's card slides away and the banner comes in: pictured once both have ended.
        {"the win",
         "tap " + hud + "CombatCommand/Button_01\nuntil tappable " + battle +
             "GameWinEffect/Button\nwait 90\n",
         ""},
        {"the result",
         "tap " + battle + "GameWinEffect/Button\nuntil text " + battle +
             "Ingame_Result/RewardRight/Scroll/Group_Gold/Title/Label_Value 500\nuntil tappable " + battle +
             "Ingame_Result/Buttons/End\n",
         ""},
    };
    road.RunChecked(std::string(kIntoTheLobby) + Visit(doors, shots) + "quit\n");
    Audit(doors, road.out, shots, screen);
}

// As the observer of a private room with the greeter and an invited friend: the overview once
// the replay runs, a zone's one-player view, the end panel and the result list.
void AuditTheObserver(const std::vector<std::string>& screenArguments, const Box& screen)
{
    vh_test::TempFolder folder;
    const std::string shots = folder / "shots";
    ASSERT_TRUE(engine::Files::CreateDirectories(shots));
    std::vector<std::string> arguments = {"--dev"};
    arguments.insert(arguments.end(), screenArguments.begin(), screenArguments.end());
    Road road(folder / "player", "200", arguments, true, "");
    const std::string ready = "UI_Root/Camera/UIL_GameReady/";
    const std::string room = "UI_Root/Camera/UIL_GameWaiting/";
    const std::string friends = "UI_Root/Camera/UIL_InviteFriend_Popup/";
    const std::string classic = ready + "Part_MultiPlay/Table_MultiPlay/Btn_ClassicGame";
    const std::string o = "UI_Root/Camera/UIO_Observer/";
    const std::string invite = friends + "ScrollView/Grid/UIL_InviteFriend_Item0/Btn_Invite";
    const std::string into =
        std::string(kIntoTheLobby) + "tap " + kLobby + "Btn_GameReady\nuntil tappable " + classic + "\ntap " +
        classic + "\nuntil tappable " + classic + "/Grid_Btns/Btn_PrivateMode\ntap " + classic +
        "/Grid_Btns/Btn_PrivateMode\nuntil tappable " + ready + "Grid_Btn_Normal/Btn_Main_03\ntap " + ready +
        "Grid_Btn_Normal/Btn_Main_03\nuntil text " + room +
        "Part_Normal/Grid_User/Item_0/Label_UserName Marlo\n" + "until tappable " + room +
        "Button_Invite\ntap " + room + "Button_Invite\nuntil tappable " + invite + "\ntap " + invite +
        "\nuntil tappable " + friends + "Button_Close\ntap " + friends + "Button_Close\nuntil text " + room +
        "Part_Normal/Grid_User/Item_1/Label_UserName Ilse\nuntil tappable " + room + "Button_Start\ntap " +
        room + "Button_Start\nuntil observer\n";
    // The server's clock stands before the log's start until the scene is there, then runs.
    const std::optional<std::uint16_t> port = road.ReadServerPort();
    ASSERT_TRUE(port.has_value()) << "scripts/run names no test server";
    ASSERT_TRUE(road.Send(into));
    ASSERT_TRUE(road.ReadUntil("[RecvNotification] startObserve", 150s));
    (void)vhtest::ControlAt(*port, "POST", "match/observer", {{"clockMs", -30000}});
    ASSERT_TRUE(road.ReadUntil("reached Observer", 150s));
    (void)vhtest::ControlAt(*port, "POST", "match/observer", {{"clockMs", -1000}, {"realClock", true}});
    const std::vector<Door> doors = {
        {"the overview", "until tappable " + o + "SpectatorDefaultPanel/Btn_Corpse\nwait 300\n", ""},
        {"the one-player view", "tap " + o + "SpectatorDefaultPanel/Minimap/Map_Tarsk/Zone_3/Zone\nwait 60\n",
         ""},
        {"the end", "until tappable " + o + "Observer_EndEffect/Btn_End\n", ""},
        {"the result list",
         "tap " + o + "Observer_EndEffect/Btn_End\nuntil tappable " + o + "Ingame_Result_Players/Btn_Left\n",
         ""},
    };
    EXPECT_EQ(road.Run(Visit(doors, shots) + "quit\n"), 0);
    EXPECT_EQ(CountLogged(road.out, "error: "), 0u) << "every command of the road reaches its object";
    Audit(doors, road.out, shots, screen);
}

const Box kReference{0, 0, 1280, 720};
const Box kWideReference{0, 0, 1560, 720};

} // namespace

TEST(ScreenAuditRoadProgram, EveryLobbyDoorKeepsToTheScreenAndClearOfTheCounters)
{
    AuditTheLobby({}, kReference);
}

TEST(ScreenAuditRoadProgram, EveryLobbyDoorKeepsToAWidePhonesScreen)
{
    AuditTheLobby({"--screen", kWide}, kWideReference);
}

TEST(ScreenAuditRoadProgram, TheMatchKeepsToTheScreen)
{
    AuditTheMatch({}, kReference);
}

TEST(ScreenAuditRoadProgram, TheMatchKeepsToAWidePhonesScreen)
{
    AuditTheMatch({"--screen", kWide}, kWideReference);
}

TEST(ScreenAuditRoadProgram, TheObserversViewsKeepToTheScreen)
{
    AuditTheObserver({}, kReference);
}

TEST(ScreenAuditRoadProgram, TheObserversViewsKeepToAWidePhonesScreen)
{
    AuditTheObserver({"--screen", kWide}, kWideReference);
}

TEST(ScreenAuditRoadProgram, TheReadingOfTheRectanglesFindsWhatLiesOutsideOrUnderTheCounters)
{
    const Picture picture = {
        "draw calls 3",
        "screen 1280x720",
        "panel UI_Root/Camera/UIL_Shop depth 3",
        "  Sprite UI_Root/Camera/UIL_Shop/Tab depth 4 180x56 Common/Tab screen 700,20 180x56",
        "  Sprite UI_Root/Camera/UIL_Shop/Bg depth 1 1240x640 Common/Bg screen 20,60 1240x640",
        "  Label UI_Root/Camera/UIL_Shop/Title depth 5 400x40 \"Shop\" screen -20,100 400x40",
        "  Widget UI_Root/Camera/UIL_Shop/Area depth 5 2000x40 screen -400,100 2000x40",
        "panel UI_Root/Camera/UIL_Shop/List depth 4 clip 0,0 800x300 clipped 240,200 800x300",
        "  Sprite UI_Root/Camera/UIL_Shop/List/Row0 depth 5 900x50 Common/Row screen 190,150 900x50",
        "  Sprite UI_Root/Camera/UIL_Shop/List/Row9 depth 5 900x50 Common/Row screen 190,900 900x50",
        "panel UI_Global/UIL_LobbyGlobalUI depth 5",
        "  Sprite UI_Global/UIL_LobbyGlobalUI/NaviBar/Tb_MainGoods/GoodsItem_0 depth 12 156x44 Common/Goods "
        "screen "
        "650,18 156x44",
        "  Label UI_Global/UIL_LobbyGlobalUI/NaviBar/Tb_MainGoods/GoodsItem_0/Label_Count depth 13 84x30 "
        "\"5\" "
        "screen 690,25 84x30",
        "panel UI_Root/Camera/UIL_Popup depth 20",
        "  Sprite UI_Root/Camera/UIL_Popup/Frame depth 21 300x200 Common/Frame screen 600,10 300x200",
        "  Sprite UI_Root/Camera/UIL_Popup/Fading depth 21 300x200 Common/Frame alpha 0.00 screen 1200,10 "
        "300x200",
        "tap UI_Root/Camera/UIL_Shop/Tab",
    };
    const std::optional<Frame> frame = Read(picture);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->screen.w, 1280);
    // The title cut at the left; a clipped list's first row is cut by its panel, not the screen,
    // and its tenth is clipped away; a plain widget and a faded one are not seen.
    EXPECT_EQ(OutsideTheScreen(*frame),
              std::vector<std::string>{"UI_Root/Camera/UIL_Shop/Title at -20,100 400x40"});
    // The tab under the counter; the popup over the bar and the background across the screen pass.
    EXPECT_EQ(UnderTheCounters(*frame),
              std::vector<std::string>{
                  "UI_Root/Camera/UIL_Shop/Tab at 700,20 180x56 under the counter at 650,18 156x44"});
    EXPECT_FALSE(Read({"draw calls 0", "panel UI_Root depth 0"}).has_value())
        << "a picture without rectangles";
}
