// The HUD's map, character panel and turret frame on the road, used as a person uses them: the map
// after the restriction step the location answer pushes, the move to a neighbour, the character
// panel with the worn glove and its take-off, and the turret placed with the pistol from the bag,
// read from the screen pictures and the server's record.

#include "RoadProgram.h"
#include "support/TempFolder.h"

using namespace road_program;

namespace
{

constexpr const char* kMap = "UI_Root/Camera/UIB_Battle/Ingame_MiniMap/";
constexpr const char* kCharInfo = "UI_Root/Camera/UIB_Battle/Ingame_CharInfo/";
constexpr const char* kFieldSkill = "UI_Root/Camera/UIB_Battle/FieldSkillPanel/";
constexpr const char* kTurret = "UI_Root/Camera/UIB_Battle/FieldSkillPanel/Anchor/RobotSubPanel/";

// The line of that kind ("Sprite", "Label", "Texture") and object in the picture, or empty.
std::string Line(const Picture& picture, const std::string& kind, const std::string& path)
{
    const std::string wanted = "  " + kind + " " + path + " ";
    for (const std::string& line : picture)
        if (line.rfind(wanted, 0) == 0)
            return line;
    return {};
}

std::string Text(const Picture& picture, const std::string& path)
{
    return QuotedText(LabelLine(picture, path));
}

// The sprite names of an area's reveal icons on the map.
std::vector<std::string> RevealIcons(const Picture& picture, int area)
{
    const std::string prefix =
        "  Sprite " + std::string(kMap) + "Map/" + std::to_string(area) + "/Nameback/MapSkill/";
    std::vector<std::string> icons;
    for (const std::string& line : picture)
    {
        if (line.rfind(prefix, 0) != 0)
            continue;
        const size_t atlas = line.find("IngameUI_2nd/");
        if (atlas == std::string::npos)
            continue;
        const size_t end = line.find(' ', atlas);
        icons.push_back(line.substr(atlas + 13, end == std::string::npos ? end : end - atlas - 13));
    }
    std::sort(icons.begin(), icons.end());
    return icons;
}

bool Tappable(const Picture& picture, const std::string& path)
{
    return std::find(picture.begin(), picture.end(), "tap " + path) != picture.end();
}

template <class Predicate> const Picture* First(const std::vector<Picture>& pictures, Predicate shows)
{
    const auto found = std::find_if(pictures.begin(), pictures.end(), shows);
    return found == pictures.end() ? nullptr : &*found;
}

} // namespace

TEST(HudFieldRoadProgram, TheMapTheCharacterPanelAndTheTurretReachTheServer)
{
    vh_test::TempFolder folder;
    const std::string data = folder / "player";
    Road road(data, "60", {"--dev"}, true, "hud-field");
    ASSERT_TRUE(road.WaitForTheRejoinBox()) << "the lobby's first request shows the rejoin box with its OK";

    // Into the match; the server's answer to "ready2Move" pushes effects, a fight and a death for a
    // few seconds, and the road goes on once the last of them has come.
    ASSERT_TRUE(road.Send("until tappable UI_Global/UIG_MessageBox/Button/BTN_OK\n" + std::string(kRejoinOk) +
                          "\nuntil ingame\n"));
    ASSERT_TRUE(road.ReadUntil("[RecvNotification] statusEffectDeactivated", 60s))
        << "the match's start pushes never end";

    {
        const std::string basic = kHud;
        const std::string hud = "tap " + basic;
        const std::string minimap = kMap;
        const std::string turret = kTurret;
        const std::string popup = kItemPopup;
        // The map once the location answer's restriction step has warned the slum; a tap on the
        // restricted laboratory, then the move to the harbour, which the HUD names once it is made.
        const std::string place = basic + "InfoCommand/LeftTime/Label_Place";
        std::string commands = "until tappable " + basic + "FieldCommand/Button_01\n" + hud +
                               "FieldCommand/Button_01\nuntil shown " + minimap +
                               "Map/3/Spr_Warning\nuntil tappable " + minimap + "Map/11\ndump\n";
        commands += "tap " + minimap + "Map/11\nuntil tappable " + minimap + "Map/1\ndump\n";
        // The HUD's buttons take a tap once the search could be made again: after the move.
        const std::string ready = "until tappable " + basic + "SearchCollider\n";
        commands += "tap " + minimap + "Map/1\nuntil text " + place + " Harbor\n" + ready +
                    "until tappable " + basic + "InfoCommand/Buttons/Btn_MyInfo\ndump\n";
        // The character panel, the glove's popup and its take-off.
        commands += hud + "InfoCommand/Buttons/Btn_MyInfo\nuntil tappable " + std::string(kCharInfo) +
                    "Info/Equip_1\ndump\n";
        commands += "tap " + std::string(kCharInfo) + "Info/Equip_1\nuntil text " + popup +
                    "ItemFrameBasic/BasicInfo/Label_Name Crude glove\nuntil tappable " + popup +
                    "ItemFrameBasic/Btn_01\ndump\n";
        commands += "tap " + popup + "ItemFrameBasic/Btn_01\nuntil text " + basic +
                    "Inventory/InvenScroll/Inven_03/Label_Name Crude glove\n" + ready + "until tappable " +
                    basic + "FieldCommand/Skill/Button\ndump\n";
        // The turret: the frame, the pistol, a confirm without an area, the fire station, the confirm.
        commands += hud + "FieldCommand/Skill/Button\nuntil text " + std::string(kFieldSkill) +
                    "TitleLabel Place the turret\nuntil tappable " + turret +
                    "ScrollView/Grid/Item_01\ndump\n";
        commands += "tap " + turret + "ScrollView/Grid/Item_01\nwait 10\ntap " + turret +
                    "ConfirmButton\nuntil tappable " + turret + "Minimap/MapAll/Tarsk/Field_5\n";
        commands += "tap " + turret + "Minimap/MapAll/Tarsk/Field_5\nuntil tappable " + turret +
                    "ConfirmButton\ndump\n";
        commands += "tap " + turret + "ConfirmButton\nuntil gone " + std::string(kFieldSkill) +
                    "TitleLabel\ndump\nquit\n";
        EXPECT_EQ(road.Run(commands), 0);
    }
    ASSERT_TRUE(road.Reached("reached Ingame"));
    const std::vector<Picture> pictures = Pictures(road.out);

    // The map after the pushed step: every area named, the laboratory restricted and grey with
    // its ban mark, the slum warned, the player's own mark at the fire station, two at the harbour.
    const Picture* map =
        First(pictures, [](const Picture& p)
              { return !Line(p, "Sprite", std::string(kMap) + "Map/3/Spr_Warning").empty(); });
    ASSERT_NE(map, nullptr) << "no picture shows the map with the warned slum";
    EXPECT_EQ(Text(*map, std::string(kMap) + "Map/1/Nameback/Label_MapName"), "Harbor");
    EXPECT_EQ(Text(*map, std::string(kMap) + "Map/3/Nameback/Label_MapName"), "Slum");
    EXPECT_EQ(Text(*map, std::string(kMap) + "Map/5/Nameback/Label_MapName"), "Fire station");
    EXPECT_EQ(Text(*map, std::string(kMap) + "Map/11/Nameback/Label_MapName"), "Laboratory");
    for (const int area : {1, 3, 5})
        EXPECT_FALSE(Has(Line(*map, "Sprite", std::string(kMap) + "Map/" + std::to_string(area)), " grey"))
            << "area " << area;
    EXPECT_TRUE(Has(Line(*map, "Sprite", std::string(kMap) + "Map/11"), " grey"));
    EXPECT_FALSE(Line(*map, "Sprite", std::string(kMap) + "Map/11/Spr_Ban").empty());
    EXPECT_TRUE(Line(*map, "Sprite", std::string(kMap) + "Map/1/Spr_Warning").empty());
    EXPECT_TRUE(Has(Line(*map, "Sprite", std::string(kMap) + "Map/5/Position"), "Ingame_Map_Icon_Me"));
    EXPECT_TRUE(Has(Line(*map, "Sprite", std::string(kMap) + "Map/1/Position"), "Ingame_Map_Icon_Enemy"));
    EXPECT_EQ(Text(*map, std::string(kMap) + "Map/1/Position/Label_Count"), "2");
    // The reveal parts: the corpse, the art material and the own doll at the harbour; the calm,
    // the hiding place and the first monster in the slum; the fire and the filming trail at the
    // laboratory; the AI enemy's face in the slum.
    const auto contains = [](const std::vector<std::string>& icons, const std::vector<std::string>& wanted)
    {
        return std::all_of(wanted.begin(), wanted.end(),
                           [&icons](const std::string& icon)
                           { return std::find(icons.begin(), icons.end(), icon) != icons.end(); });
    };
    EXPECT_TRUE(contains(RevealIcons(*map, 1), {"Ingame_Char_Abil_Icon_001", "Ingame_Char_Abil_Icon_011",
                                                "Ingame_Char_Abil_Icon_013"}))
        << testing::PrintToString(RevealIcons(*map, 1));
    EXPECT_TRUE(contains(RevealIcons(*map, 3), {"Ingame_Char_Abil_Icon_003", "Ingame_Char_Abil_Icon_004",
                                                "Ingame_Mob_Abil_Icon_001"}))
        << testing::PrintToString(RevealIcons(*map, 3));
    EXPECT_TRUE(contains(RevealIcons(*map, 11), {"Ingame_Char_Abil_Icon_006", "Ingame_Char_Abil_Icon_007"}))
        << testing::PrintToString(RevealIcons(*map, 11));
    EXPECT_TRUE(RevealIcons(*map, 5).empty());
    EXPECT_FALSE(Line(*map, "Sprite", std::string(kMap) + "Map/3/ai").empty());

    // After the move effect the HUD names the harbour.
    const auto place = [](const Picture& p)
    { return Text(p, std::string(kHud) + "InfoCommand/LeftTime/Label_Place"); };
    const auto moved = std::find_if(pictures.begin(), pictures.end(),
                                    [&](const Picture& p) { return place(p) == "Harbor"; });
    ASSERT_NE(moved, pictures.end()) << "no picture names the new area";
    EXPECT_TRUE(
        std::any_of(pictures.begin(), moved, [&](const Picture& p) { return place(p) == "Fire station"; }));

    // The character panel: attack, defence, the stat list, the worn glove, the fist's mastery and
    // the give-up button in the player's language.
    const std::string info = std::string(kCharInfo) + "Info/";
    const Picture* panel = First(pictures, [&](const Picture& p)
                                 { return !Text(p, info + "StatusInfo/Label_ValueAtk").empty(); });
    ASSERT_NE(panel, nullptr) << "no picture shows the character panel";
    EXPECT_EQ(Text(*panel, info + "StatusInfo/Label_ValueAtk"), "12");
    EXPECT_EQ(Text(*panel, info + "StatusInfo/Label_ValueDfn"), "4");
    EXPECT_EQ(Text(*panel, info + "Spr_NameBox/Label_UserName"), "Ansel");
    EXPECT_EQ(Text(*panel, info + "AbilityInfo/Scroll/Grid/Row_0/Name"), "Attack");
    EXPECT_EQ(Text(*panel, info + "AbilityInfo/Scroll/Grid/Row_0/Value"), "+4.5");
    EXPECT_EQ(Text(*panel, info + "Equip_1/Label_Name"), "Crude glove");
    EXPECT_EQ(Text(*panel, info + "Equip_2/Label_NameEmpty"), "-");
    EXPECT_EQ(Text(*panel, info + "SkillInfo/Obj_Familiarity/Label_Veteran"), "Fist");
    EXPECT_EQ(Text(*panel, info + "SkillInfo/Obj_MasteryRank/Spr_CurrentRank/Pn_Scroll/Label_Effect"),
              "Fist attack +3%");
    EXPECT_EQ(Text(*panel, info + "SkillInfo/Obj_MasteryRank/Spr_NextRank/Pn_Scroll/Label_Effect"),
              "Fist attack +6%");
    EXPECT_EQ(Text(*panel, std::string(kCharInfo) + "Btn_GiveUp/Label"), "Give up");

    // The weapon slot's popup offers the take-off; after it the glove is back in the bag.
    const auto popupTitle = [](const Picture& p)
    { return Text(p, std::string(kItemPopup) + "ItemFrameBasic/Label_Title"); };
    const Picture* popup =
        First(pictures, [&](const Picture& p) { return popupTitle(p) == "Something I carry..."; });
    ASSERT_NE(popup, nullptr) << "the weapon slot opens no item popup";
    EXPECT_EQ(Text(*popup, std::string(kItemPopup) + "ItemFrameBasic/BasicInfo/Label_Name"), "Crude glove");
    EXPECT_EQ(Text(*popup, std::string(kItemPopup) + "ItemFrameBasic/Btn_01/Label"), "Take off");
    const std::string bag = std::string(kHud) + "Inventory/InvenScroll/";
    EXPECT_NE(First(pictures,
                    [&](const Picture& p) { return Text(p, bag + "Inven_03/Label_Name") == "Crude glove"; }),
              nullptr)
        << "the taken-off glove never shows in the bag";

    // The turret's frame: its title, the pistol, and the areas around the harbour with the
    // restricted ones not to be chosen.
    const Picture* frame =
        First(pictures, [](const Picture& p)
              { return Text(p, std::string(kFieldSkill) + "TitleLabel") == "Place the turret"; });
    ASSERT_NE(frame, nullptr) << "the turret's button opens no frame";
    EXPECT_EQ(Text(*frame, std::string(kTurret) + "ScrollView/Grid/Item_01/Name"), "Pistol");
    EXPECT_EQ(Text(*frame, std::string(kTurret) + "ConfirmButton/Label"), "Place");
    const std::string choice = std::string(kTurret) + "Minimap/MapAll/Tarsk/Field_";
    EXPECT_TRUE(Tappable(*frame, choice + "1"));
    EXPECT_TRUE(Tappable(*frame, choice + "5"));
    EXPECT_FALSE(Tappable(*frame, choice + "3")) << "the slum is restricted after the move's step";
    EXPECT_FALSE(Tappable(*frame, choice + "11"));
    EXPECT_FALSE(Tappable(*frame, std::string(kTurret) + "ConfirmButton")) << "nothing chosen yet";
    const auto chosen =
        std::find_if(pictures.begin(), pictures.end(),
                     [&](const Picture& p) { return Tappable(p, std::string(kTurret) + "ConfirmButton"); });
    ASSERT_NE(chosen, pictures.end()) << "the confirm never becomes usable";
    // Placed, the frame closes and the pistol has left the bag.
    const auto closed = std::find_if(chosen, pictures.end(),
                                     [](const Picture& p)
                                     { return Text(p, std::string(kFieldSkill) + "TitleLabel").empty(); });
    ASSERT_NE(closed, pictures.end()) << "the confirm leaves the frame open";
    EXPECT_FALSE(std::any_of(closed, pictures.end(),
                             [&](const Picture& p)
                             { return Text(p, bag + "Inven_02/Label_Name") == "Pistol"; }));

    // The server's record: one request per action, the restricted tap and the early confirm
    // sending nothing.
    std::vector<std::string> sent;
    std::vector<nlohmann::json> params;
    for (const nlohmann::json& envelope : ReceivedEnvelopes(data))
    {
        const std::string method = envelope.value("method", "");
        if (method == "everythingLocation" || method == "shiftField" || method == "unequip" ||
            method == "selectRobotField")
        {
            sent.push_back(method);
            params.push_back(envelope.value("param", nlohmann::json::object()));
        }
    }
    ASSERT_EQ(sent,
              (std::vector<std::string>{"everythingLocation", "shiftField", "unequip", "selectRobotField"}));
    EXPECT_EQ(params[1].value("typeCode", 0), 1);
    EXPECT_EQ(params[2].value("fieldItemCode", ""), "road-glove");
    EXPECT_EQ(params[3].value("typeCode", 0), 5);
    EXPECT_EQ(params[3].value("itemCode", ""), "road-gun");
}
