// The match played by keys as a person plays it at the command line, with a fresh data folder each
// time: a queued normal match searched, fought and left by keys with the key hints over the HUD;
// and in the HUD's field match the character panel's take-off and the map's move to a neighbour by
// the arrows. Read from the screen pictures, the client's log and the server's record of the match
// socket.

#include "RoadProgram.h"
#include "support/TempFolder.h"

using namespace road_program;

namespace
{

constexpr const char* kBattle = "UI_Root/Camera/UIB_Battle/";
constexpr const char* kHints = "UI_Root/Camera/UIB_Battle/CommandOverlay/OverlayBasicUIPanel/";
constexpr const char* kCursor = "UI_Root/Camera/UIB_Battle/Ingame_Cursor/CursorSprite";
constexpr const char* kCharInfo = "UI_Root/Camera/UIB_Battle/Ingame_CharInfo/";
constexpr const char* kMap = "UI_Root/Camera/UIB_Battle/Ingame_MiniMap/";

std::string Text(const Picture& picture, const std::string& path)
{
    return QuotedText(LabelLine(picture, path));
}

// The lobby's game button, the classic group, its normal mode and the start the mode offers.
std::string QueueForANormalMatch()
{
    const std::string ready = "UI_Root/Camera/UIL_GameReady/";
    const std::string classic = ready + "Part_MultiPlay/Table_MultiPlay/Btn_ClassicGame";
    const std::string start = ready + "Grid_Btn_Limited/Btn_Main_01";
    return std::string(kIntoTheLobby) + "tap UI_Root/Camera/UIL_Lobby/Btn_GameReady\nuntil tappable " +
           classic + "\ntap " + classic + "\nuntil tappable " + classic + "/Grid_Btns/Btn_NomalMode\ntap " +
           classic + "/Grid_Btns/Btn_NomalMode\nuntil tappable " + start + "\ntap " + start + "\n";
}

// Whether any label of the picture under the path prefix shows the text.
bool ShowsText(const Picture& picture, const std::string& prefix, const std::string& text)
{
    return std::any_of(picture.begin(), picture.end(),
                       [&](const std::string& line)
                       { return line.rfind("  Label " + prefix, 0) == 0 && QuotedText(line) == text; });
}

std::vector<std::string> MethodsSent(const std::string& data, std::initializer_list<std::string_view> methods)
{
    std::vector<std::string> sent;
    for (const nlohmann::json& envelope : ReceivedEnvelopes(data))
    {
        const std::string method = envelope.value("method", "");
        if (std::find(methods.begin(), methods.end(), method) != methods.end())
            sent.push_back(method);
    }
    return sent;
}

} // namespace

// On the real clock, as a player's client runs: with the sign-in roads this keeps the paced loop,
// a queue and a match on it tested.
TEST(KeysRoadProgram, ANormalMatchIsSearchedFoughtAndLeftByKeys)
{
    vh_test::TempFolder folder;
    const std::string data = folder / "player";
    Road road(data, "60", {"--dev", "--matching-seconds", "1", "--countdown-seconds", "1"}, true, "",
              Pacing::RealClock);
    const std::string hud = kHud;
    const std::string battle = kBattle;
    std::string commands = QueueForANormalMatch();
    // The HUD takes commands once the passage has opened; the hints are filled by then.
    commands += "until ingame\nuntil tappable " + hud + "SearchCollider\nuntil text " + hud +
                "ActionLog/ActionLog The passage is open.\ndump\n";
    // The chat opened by its button closes on the back key, as every layer behind the screen's
    // collider does; the next key is the search's.
    commands += "tap " + hud + "InfoCommand/Buttons/Btn_Chat\nuntil shown " + battle +
                "ChattingManager/Label_Input\ndump\nkey Escape\nuntil gone " + battle +
                "ChattingManager/Label_Input\nwait 10\nuntil tappable " + hud + "SearchCollider\n";
    commands += "key F\nuntil text " + battle +
                "Ingame_EnemyInfo/Anchor_R/Spr_MainBG/Obj_EnemyInfo_Status/Obj_Name/Label_Name Bram\nuntil "
                "tappable " +
                hud + "CombatCommand/Button_01\ndump\n";
    // A fight takes no key in its first 0.12 s (the key that started it is no attack): a person's
    // reaction, ten frames.
    commands += "wait 10\nkey Z\nuntil tappable " + battle + "GameWinEffect/Button\ndump\n";
    commands += "key Return\nuntil tappable " + battle + "Ingame_Result/Buttons/End\ndump\n";
    commands +=
        "key Return\nuntil text " + battle + "PopUp/ContentPivot/Substance_0 Go back to the lobby?\ndump\n";
    commands += "key Return\nuntil lobby\nquit\n";
    EXPECT_EQ(road.Run(commands), 0);
    ASSERT_TRUE(road.Reached("reached Ingame"));
    EXPECT_EQ(std::count(road.out.begin(), road.out.end(), "reached LobbyScene"), 2)
        << "into the lobby and back";
    const std::vector<Picture> pictures = Pictures(road.out);

    // The keyboard's hints over the HUD.
    const auto hinted = std::find_if(pictures.begin(), pictures.end(),
                                     [](const Picture& p)
                                     { return !Text(p, std::string(kHints) + "fieldCommand/map").empty(); });
    ASSERT_NE(hinted, pictures.end()) << "no picture shows the map's hint";
    EXPECT_EQ(Text(*hinted, std::string(kHints) + "fieldCommand/map"), "M");
    EXPECT_EQ(Text(*hinted, std::string(kHints) + "aliveList"), "Tab");
    EXPECT_EQ(Text(*hinted, std::string(kHints) + "fieldCommand/rest"), "R");
    // Return on the result asked whether to leave, and the next Return left.
    EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(),
                            [&](const Picture& p)
                            { return ShowsText(p, battle + "PopUp/", "Go back to the lobby?"); }))
        << "the result's confirm key never asks to leave";
    // The chat came and went with the back key, which asked nothing.
    const auto chat =
        std::find_if(pictures.begin(), pictures.end(),
                     [&](const Picture& p)
                     { return !WidgetLine(p, "Label", battle + "ChattingManager/Label_Input").empty(); });
    EXPECT_NE(chat, pictures.end()) << "the chat button never opens the chat";
    EXPECT_EQ(CountLogged(road.out, "[CheckBackKeyEventInGame]CLOSE"), 1u);
    EXPECT_EQ(CountLogged(road.out, "[CheckBackKeyEventInGame]NONE"), 0u)
        << "the back key closed the chat only";
    // F searched, Z attacked, the last Return left the room: once each.
    for (const char* method : {"search", "attackFieldCharacter", "leftRoom"})
        EXPECT_EQ(CountLogged(road.out, "[IngameClient.Send] {\"method\":\"" + std::string(method) + "\""),
                  1u)
            << method;
}

TEST(KeysRoadProgram, TheCharacterPanelAndTheMapAnswerTheirKeys)
{
    vh_test::TempFolder folder;
    const std::string data = folder / "player";
    Road road(data, "60", {"--dev"}, true, "hud-field");
    ASSERT_TRUE(road.WaitForTheRejoinBox()) << "the lobby's first request shows the rejoin box with its OK";
    ASSERT_TRUE(road.Send("until tappable UI_Global/UIG_MessageBox/Button/BTN_OK\n" + std::string(kRejoinOk) +
                          "\nuntil ingame\n"));
    ASSERT_TRUE(road.ReadUntil("[RecvNotification] statusEffectDeactivated", 60s))
        << "the match's start pushes never end";
    const std::string hud = kHud;
    const std::string charInfo = kCharInfo;
    const std::string map = kMap;
    const std::string cursor = kCursor;
    const std::string ready = "until tappable " + hud + "SearchCollider\n";
    // The character panel by its key, the cursor onto the glove's slot, its take-off (which closes
    // the panel), the panel again with the slot empty, and its close. A closed panel counts as open
    // until its fade-out ends: a person's pause, ten frames, before the next key.
    const std::string closed = "until gone " + charInfo + "Info/Equip_1\nwait 10\n" + ready;
    std::string commands = ready + "key C\nuntil tappable " + charInfo + "Info/Equip_1\ndump\n";
    commands += "key DownArrow\nuntil shown " + cursor + "\ndump\n";
    commands +=
        "key U\nuntil text " + hud + "Inventory/InvenScroll/Inven_03/Label_Name Crude glove\n" + closed;
    commands += "key C\nuntil tappable " + charInfo + "Info/Equip_1\ndump\nkey C\n" + closed;
    // The map by its key, the cursor onto the area left of the fire station (the slum; to its right
    // lies the restricted laboratory, where a move sends nothing), its click moves there.
    commands += "key M\nuntil tappable " + map + "Map/3\ndump\n";
    commands += "key LeftArrow\nuntil shown " + cursor + "\ndump\n";
    commands +=
        "key Return\nuntil text " + hud + "InfoCommand/LeftTime/Label_Place Slum\n" + ready + "dump\nquit\n";
    EXPECT_EQ(road.Run(commands), 0);
    ASSERT_TRUE(road.Reached("reached Ingame"));
    const std::vector<Picture> pictures = Pictures(road.out);

    // The character panel opened without the cursor; the arrow showed it.
    const auto opened =
        std::find_if(pictures.begin(), pictures.end(),
                     [&](const Picture& p) {
                         return std::find(p.begin(), p.end(), "tap " + charInfo + "Info/Equip_1") != p.end();
                     });
    ASSERT_NE(opened, pictures.end()) << "the character key never opens the panel";
    EXPECT_TRUE(WidgetLine(*opened, "Sprite", cursor).empty()) << "hidden until an arrow moves it";
    EXPECT_TRUE(std::any_of(opened, pictures.end(),
                            [&](const Picture& p) { return !WidgetLine(p, "Sprite", cursor).empty(); }));
    EXPECT_EQ(MethodsSent(data, {"unequip", "shiftField"}),
              (std::vector<std::string>{"unequip", "shiftField"}));
    bool fromFireStation = false;
    for (const nlohmann::json& envelope : ReceivedEnvelopes(data))
        if (envelope.value("method", "") == "shiftField")
            fromFireStation = envelope.value("param", nlohmann::json::object()).value("typeCode", 0) == 3;
    EXPECT_TRUE(fromFireStation) << "the cursor's area, the slum beside the fire station";
    // The panel opened again shows the glove's slot empty.
    const auto reopened = std::find_if(
        std::next(opened), pictures.end(),
        [&](const Picture& p)
        {
            return std::find(p.begin(), p.end(), "tap " + charInfo + "Info/Equip_1") != p.end() &&
                   Text(p, charInfo + "Info/Equip_1/Label_Name") != "Crude glove";
        });
    EXPECT_NE(reopened, pictures.end()) << "the glove's slot is never shown empty";
}
