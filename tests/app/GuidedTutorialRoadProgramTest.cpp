// The guided tutorials' matches as a person meets them at the command line, on a fresh data
// folder. The first class guide opens over the lobby of a player who cleared the basic training
// and leads, by its copies, through the game-ready screen's advanced training and the story
// "Expert_1" into guided match 201, whose strip shows its first text and, ten seconds on, the
// cursor on the move button; the win leads back to the lobby and its second class guide. Played
// on the HUD, the match's ten steps move out of the starting area through the pointed move button
// and the map, use the potential skill, take the finds, craft and wear what the navigator aims at,
// beat the three AI players, loot the first one's corpse and open the list of the living; the win
// leads to the same guide. A run that quits guided match 202 once its third step is saved is sent
// back into the match at its next start and goes on at that step. A player who cleared every
// guided tutorial and holds the nickname ticket is led by the nickname guide to it in the
// collection.
// Read from the screen pictures and the client's log.
//
// The guided tutorials of the lobby as a person meets them at the command line, with a fresh data
// folder. In league 6 (`--league 6`) the research tour plays its 21 steps over the real screens:
// the lab, the purchase of a second perk set, the editor's main and normal perks, the way back and
// the game-ready screen's single-play settings, where the new set is chosen; afterwards the team
// settings' help opens the team guide's first page, and a later run on the same folder shows the
// tour no more. Read from the screen pictures and the client's log.

#include "RoadProgram.h"
#include "support/TempFolder.h"

using namespace road_program;

namespace class_road
{

constexpr const char* kOverlay = "UI_Root/Camera/Tutorial/";
constexpr const char* kSkip = "UI_Root/Camera/Tutorial/TutorialUI_TouchBackBG/TopRigth/BTN_Skip";
constexpr const char* kCatcher = "UI_Root/Camera/Tutorial/TutorialUI_TouchBackBG/BTN_TouchBG";
constexpr const char* kStrip = "UI_Root/Camera/Tutorial/SystemMsgUI/Label_SystemMsg";
constexpr const char* kBoxOk = "UI_Global/UIG_MessageBox/Button/BTN_OK";
constexpr const char* kPrinter = "Quillmere/Dialogue";
constexpr const char* kBattle = "UI_Root/Camera/UIB_Battle/";
constexpr const char* kNavigator = "UI_Root/Camera/UIB_Battle/Ingame_TreeNavigator/TargetDesc/desc";
constexpr const char* kMoveCursor =
    "UI_Root/Camera/UIB_Battle/Ingame_Basic/FieldCommand/Button_01/TutorialUI_Cursor";

bool Shows(const Picture& picture, const std::string& path)
{
    return std::any_of(picture.begin(), picture.end(),
                       [&](const std::string& line)
                       { return Has(line, " " + path + " ") || line == "tap " + path; });
}

std::string StoryLines(std::initializer_list<const char*> ends)
{
    std::string commands;
    for (const char* end : ends)
        commands += std::string("until text ") + kPrinter + " " + end + "\ntap " + kPrinter + "/Continue\n";
    return commands;
}

// From the lobby's class guide, skipped, through the game-ready screen's advanced training and
// its confirmation into the story before the guided match.
std::string IntoTheGuidedMatch()
{
    const std::string ready = "UI_Root/Camera/UIL_GameReady/";
    const std::string single = ready + "UIL_GameReady_SinglePlay/Table_SinglePlay/";
    std::string commands =
        "until tappable " + std::string(kSkip) + "\ntap " + kSkip + "\nuntil gone " + kCatcher + "\n";
    commands +=
        "until tappable UI_Root/Camera/UIL_Lobby/Btn_GameReady\ntap UI_Root/Camera/UIL_Lobby/Btn_GameReady\n"
        "until tappable " +
        ready + "Tab/UIL_Tab_02\ntap " + ready + "Tab/UIL_Tab_02\nuntil tappable " + single +
        "Btn_AdvancedTutorial\ntap " + single + "Btn_AdvancedTutorial\n";
    // The training's classes come in, the one to play next chosen, before the start is pressed.
    commands += "until shown " + single + "Grid_Btns/Btn_FirstClass\nuntil settled " + single +
                "Grid_Btns\nuntil tappable " + ready + "Grid_Btn_Normal/Btn_Main_01\ntap " + ready +
                "Grid_Btn_Normal/Btn_Main_01\n";
    commands += "until tappable " + std::string(kBoxOk) + "\ntap " + kBoxOk + "\n";
    return commands;
}

// The first class guide played as it asks: its three lines read on the speech box, then its copies
// of the game button, the single-play tab, the advanced training and the start pressed in turn.
std::string IntoTheFirstMatchByTheGuide()
{
    const std::string box = std::string(kOverlay) + "TutorialUI_Dialogue";
    const std::string steps = std::string(kOverlay) + "StepObject/Step";
    std::string commands;
    const std::vector<std::string> lines{"You finished the basic training! Now let's learn in a real match.",
                                         "The game button opens the game-ready screen.", "Press the button."};
    for (size_t index = 0; index < lines.size(); ++index)
    {
        commands += "until text " + box + "/Label_Text " + lines[index] + "\n";
        if (index == 0)
            commands += "dump\n";
        if (index + 1 < lines.size())
            commands += "until tappable " + box + "\ntap " + box + "\n";
    }
    for (const char* copy : {"1/Btn_GameReady", "2/UIL_Tab_02", "3/Btn_AdvancedTutorial"})
        commands += "until tappable " + steps + copy + "\ntap " + steps + copy + "\n";
    commands += "until text " + box + "/Label_Text Choose the first advanced training.\n";
    commands += "until tappable " + steps + "4/Btn_Main_01\nuntil settled " + steps +
                "4/Btn_Main_01\ndump\ntap " + steps + "4/Btn_Main_01\n";
    commands += "until tappable " + std::string(kBoxOk) + "\ntap " + kBoxOk + "\n";
    return commands;
}

TEST(GuidedTutorialRoadProgram, TheFirstClassMatchShowsItsStripAndCursorAndItsWinOpensTheSecondGuide)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "150", {"--dev", "--cleared-tutorials", "101"}, true, "");
    std::string commands = std::string(kIntoTheLobby) + IntoTheFirstMatchByTheGuide();
    commands += StoryLines({"go easy on you.", "not go easy on them.", "you will do fine."});
    commands += "until ingame\nuntil text " + std::string(kStrip) + " Leave the starting area\ndump\n";
    commands += "until shown " + std::string(kMoveCursor) + "\ndump\n";
    // The AI players fall, the win's story, the win's button and the result's end.
    commands += StoryLines({"last one standing.", "On your first try?", "learn to craft."});
    commands += "until tappable " + std::string(kBattle) + "GameWinEffect/Button\ntap " + kBattle +
                "GameWinEffect/Button\nuntil tappable " + kBattle + "Ingame_Result/Buttons/End\ntap " +
                kBattle + "Ingame_Result/Buttons/End\nuntil lobby\n";
    commands += "until shown " + std::string(kSkip) + "\ndump\nquit\n";
    const std::vector<Picture> pictures = road.RunChecked(commands);

    EXPECT_EQ(CountLogged(road.out, "tutorial 6 starts"), 1u) << "the first class guide";
    const auto guide = std::find_if(
        pictures.begin(), pictures.end(),
        [](const Picture& p) { return Shows(p, std::string(kOverlay) + "StepObject/Step4/Btn_Main_01"); });
    EXPECT_NE(guide, pictures.end()) << "the guide's copy of the start button";
    EXPECT_EQ(CountLogged(road.out, "tutorial 4 starts"), 1u) << "the first class tutorial";
    // dialogue2_system_001 on the strip.
    const auto strip = std::find_if(
        pictures.begin(), pictures.end(),
        [](const Picture& p) { return Has(WidgetLine(p, "Label", kStrip), "Leave the starting area"); });
    ASSERT_NE(strip, pictures.end()) << "the guided match shows no strip with its first text";
    EXPECT_FALSE(Shows(*strip, kMoveCursor)) << "no cursor before ten seconds";
    const auto cursor =
        std::find_if(strip, pictures.end(), [](const Picture& p) { return Shows(p, kMoveCursor); });
    ASSERT_NE(cursor, pictures.end()) << "no cursor on the move button";
    EXPECT_TRUE(Shows(*cursor, kStrip)) << "the strip stays with the cursor";
    EXPECT_EQ(CountLogged(road.out, "tutorial 7 starts"), 1u) << "back in the lobby, the second class guide";
    EXPECT_TRUE(Shows(pictures.back(), kSkip));
}

// The first class match played on the HUD as its ten steps ask: the move button (the cursor
// points at it and lets the tap through) and the map's harbour; the potential skill once its texts
// have run; two searches and the two finds taken; the reinforced vest and the sharpened knuckle
// the navigator aims at, each crafted from a found material and worn from the bag; the first AI
// player met, beaten and its corpse looted; the list of the living opened at the cursor and
// closed; the last two met and beaten. The win leads to the lobby and its second class guide.
// Panels drop a tap or the back key while they fade in: the road waits for the control, or the
// panel, to settle there.
TEST(GuidedTutorialRoadProgram, TheFirstClassMatchsTenStepsArePlayedOnTheHudToTheWin)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "240", {"--dev", "--cleared-tutorials", "101"}, true, "");
    const std::string hud = kHud;
    const std::string popup = kItemPopup;
    const std::string strip = kStrip;
    const std::string map = std::string(kBattle) + "Ingame_MiniMap/";
    const std::string make = std::string(kBattle) + "Ingame_MakeItem/MakeParent/";
    const std::string corpse = std::string(kBattle) + "Ingame_Corpse/";
    const std::string alive = std::string(kBattle) + "Ingame_AliveList/";
    const std::string search = "until tappable " + hud + "SearchCollider\ntap " + hud + "SearchCollider\n";
    const std::string take = "\ntap " + popup + "ItemFrameBasic/Btn_01\nuntil gone " + popup +
                             "ItemFrameBasic/Label_Title\n";
    const std::string attack =
        "until tappable " + hud + "CombatCommand/Button_01\ntap " + hud + "CombatCommand/Button_01\n";
    // The material in the bag's first place crafted into `made` and worn.
    const auto craft = [&](const std::string& material, const std::string& made)
    {
        return "until tappable " + hud + "Inventory/InvenScroll/Inven_01\ntap " + hud +
               "Inventory/InvenScroll/Inven_01\nuntil text " + popup +
               "ItemFrameBasic/BasicInfo/Label_Name " + material + "\nuntil settled " + popup +
               "ItemFrameBasic/Btn_02\ntap " + popup + "ItemFrameBasic/Btn_02\nuntil tappable " + make +
               "HighRank/Grid/HighRankItem_0\ntap " + make + "HighRank/Grid/HighRankItem_0\nuntil text " +
               make + "CurrentItem/Label_Name " + made + "\nuntil settled " + make +
               "CurrentItem/Btn_Make\ntap " + make + "CurrentItem/Btn_Make\nuntil text " + popup +
               "ItemFrameBasic/BasicInfo/Label_Name " + made + "\nuntil settled " + popup +
               "ItemFrameBasic/Btn_01\ndump\ntap " + popup + "ItemFrameBasic/Btn_01\n";
    };

    std::string commands = std::string(kIntoTheLobby) + IntoTheFirstMatchByTheGuide();
    commands += StoryLines({"go easy on you.", "not go easy on them.", "you will do fine."});
    // Steps 1 and 2: the move, the potential skill.
    commands += "until ingame\nuntil shown " + std::string(kMoveCursor) + "\ntap " + hud +
                "FieldCommand/Button_01\nuntil tappable " + map + "Map/1\ndump\ntap " + map + "Map/1\n";
    commands += "until text " + strip + " Every class has a potential skill\ndump\n";
    commands += "until text " + strip + " Use your potential skill now.\nuntil tappable " + hud +
                "FieldCommand/Potential/Button\ntap " + hud + "FieldCommand/Potential/Button\n";
    // Step 3: the two finds.
    commands += "until text " + strip + " Searching an area turns up items.\n" + search + "until text " + popup +
                "ItemFrameBasic/BasicInfo/Label_Name Work gloves\ndump" + take;
    commands += search + "until text " + popup + "ItemFrameBasic/BasicInfo/Label_Name Padded vest" + take;
    // Steps 4 and 5: the navigator's vest and knuckle.
    commands += "until text " + strip + " Some items can only be made from others.\ndump\n";
    commands += "until text " + strip + " The navigator now points to the reinforced vest\n" + search +
                "until text " + popup + "ItemFrameBasic/BasicInfo/Label_Name Leather strap" + take;
    commands += "until text " + std::string(kNavigator) + " Reinforced vest\ndump\n" +
                craft("Leather strap", "Reinforced vest");
    commands += "until text " + strip + " Well done. Weapons can be improved too.\ndump\n";
    commands += "until text " + std::string(kNavigator) + " Sharpened knuckle\n" + search + "until text " + popup +
                "ItemFrameBasic/BasicInfo/Label_Name Whetstone" + take + craft("Whetstone", "Sharpened knuckle");
    // Steps 6 to 8: the first AI player, its corpse, the list of the living.
    commands += "until text " + strip + " Someone is coming your way!\ndump\n" + search + attack;
    commands += "until tappable " + corpse + "ItemParent/Inven_01\nuntil settled " + corpse +
                "ItemParent/Inven_01\ndump\ntap " + corpse + "ItemParent/Inven_01\nuntil tappable " + corpse +
                "Btn_Get\ntap " + corpse + "Btn_Get\nuntil gone " + corpse + "Title\n";
    commands += "until text " + strip + " Tap the living button to open the list.\nuntil shown " + hud +
                "InfoCommand/Buttons/Btn_Alive/TutorialUI_Cursor\ndump\ntap " + hud + "InfoCommand/Buttons/Btn_Alive\n";
    // Steps 9 and 10: the list closed, the last two met and beaten.
    commands += "until settled " + alive + "bg_top\ndump\nkey Escape\nuntil gone " + alive + "bg_top\n";
    commands +=
        "until text " + strip + " The last two opponents are coming for you.\ndump\n" + search + attack;
    commands +=
        "until settled " + corpse + "Title\nkey Escape\nuntil gone " + corpse + "Title\n" + search + attack;
    // The win's story, its button and the result's end.
    commands += StoryLines({"last one standing.", "On your first try?", "learn to craft."});
    commands += "until tappable " + std::string(kBattle) + "GameWinEffect/Button\ntap " + kBattle +
                "GameWinEffect/Button\nuntil tappable " + kBattle + "Ingame_Result/Buttons/End\ntap " + kBattle +
                "Ingame_Result/Buttons/End\nuntil lobby\nuntil shown " + kSkip + "\ndump\nquit\n";
    const std::vector<Picture> pictures = road.RunChecked(commands);

    EXPECT_EQ(CountLogged(road.out, "tutorial 4 starts"), 1u);
    // What the client sent, in its order: each step saved after what ended it.
    const std::vector<std::string> sent{
        R"("method":"shiftField","id")",
        R"("param":{"tutorialNum":201,"tutorialStep":2})",
        R"({"skillId":14101})",
        R"("param":{"tutorialNum":201,"tutorialStep":3})",
        R"("param":{"fieldItemCode":"tutorial-11001"})",
        R"("param":{"fieldItemCode":"tutorial-22007"})",
        R"("param":{"tutorialNum":201,"tutorialStep":4})",
        R"("param":{"fieldItemCode":"tutorial-52003"})",
        R"({"materialItemCodeA":22007,"materialItemCodeB":52003,"targetItemCode":22020})",
        R"("method":"useInventoryItem","id")",
        R"("param":{"tutorialNum":201,"tutorialStep":5})",
        R"("param":{"fieldItemCode":"tutorial-52002"})",
        R"("targetItemCode":11019})",
        R"("method":"useInventoryItem","id")",
        R"("param":{"tutorialNum":201,"tutorialStep":6})",
        R"("method":"ready2Find","id")",
        R"("param":{"tutorialNum":201,"tutorialStep":7})",
        R"("enemyUserNick":"AI_HALVI")",
        // The corpse's opening ends step 7; its loot comes after.
        R"("param":{"tutorialNum":201,"tutorialStep":8})",
        R"("method":"takeEnemyItem","id")",
        R"("param":{"tutorialNum":201,"tutorialStep":9})",
        R"("param":{"userNum":9002})",
        R"("param":{"userNum":9003})",
        R"("param":{"tutorialNum":201,"tutorialStep":10})",
        R"("enemyUserNick":"AI_EDRIC")",
        R"("enemyUserNick":"AI_TAMSIN")",
        R"("param":{"tutorialNum":201,"tutorialStep":11})"};
    auto at = road.out.begin();
    for (const std::string& request : sent)
    {
        at = std::find_if(at, road.out.end(), [&](const std::string& line)
                          { return Has(line, "[IngameClient.Send]") && Has(line, request); });
        ASSERT_NE(at, road.out.end()) << "not sent, or not in its order: " << request;
        ++at;
    }
    EXPECT_EQ(CountLogged(road.out, R"("method":"useFieldSkill","id")"), 1u);
    EXPECT_EQ(CountLogged(road.out, R"("param":{"typeCode":1})"), 1u) << "to the harbour";
    EXPECT_EQ(CountLogged(road.out, R"("method":"ready2Find","id")"), 3u) << "each AI player called once";

    const auto shows = [&](const std::string& text)
    {
        return std::find_if(pictures.begin(), pictures.end(),
                            [&](const Picture& p) { return Has(WidgetLine(p, "Label", kStrip), text); });
    };
    const auto potential = shows("potential skill of its own");
    ASSERT_NE(potential, pictures.end());
    EXPECT_EQ(QuotedText(LabelLine(*potential, std::string(kHud) + "InfoCommand/LeftTime/Label_Place")), "Harbor");
    const auto aimed = std::find_if(pictures.begin(), pictures.end(), [](const Picture& p)
                                    { return QuotedText(LabelLine(p, kNavigator)) == "Target : Reinforced vest"; });
    ASSERT_NE(aimed, pictures.end()) << "the navigator is not aimed at the vest";
    EXPECT_TRUE(Has(LabelLine(*aimed, std::string(kHud) + "Inventory/InvenScroll/Inven_01/Label_Name"), "Leather strap"))
        << "the strap in the bag";
    const auto improved = shows("Well done. Weapons can be improved too.");
    ASSERT_NE(improved, pictures.end());
    EXPECT_TRUE(LabelLine(*improved, std::string(kHud) + "Inventory/InvenScroll/Inven_01/Label_Name").empty())
        << "the strap went into the vest";
    const auto listed = shows("Tap the living button to open the list.");
    ASSERT_NE(listed, pictures.end());
    EXPECT_TRUE(Shows(*listed, hud + "InfoCommand/Buttons/Btn_Alive/TutorialUI_Cursor")) << "the cursor on the list";

    EXPECT_EQ(CountLogged(road.out, "tutorial 7 starts"), 1u) << "back in the lobby, the second class guide";
    ASSERT_FALSE(pictures.empty());
    EXPECT_TRUE(Shows(pictures.back(), kSkip));
}

TEST(GuidedTutorialRoadProgram, AQuitSecondClassMatchIsRejoinedAtTheNextStartAtItsSavedStep)
{
    vh_test::TempFolder folder;
    const std::vector<std::string> options{"--dev", "--cleared-tutorials", "101,201"};
    const std::string lastText = "Defeat all your opponents!";
    {
        Road road(folder / "player", "150", options, true, "");
        std::string commands =
            std::string(kIntoTheLobby) + "until shown " + kSkip + "\n" + IntoTheGuidedMatch();
        commands += StoryLines({"craft something better.", "make first?", "restricted areas close."});
        // The three AI players fall and step 3 shows its text: the step reached is saved.
        commands +=
            "until ingame\nuntil text " + std::string(kStrip) + " " + lastText + "\ndump\nwait 60\nquit\n";
        road.RunChecked(commands);
        EXPECT_EQ(CountLogged(road.out, "tutorial 5 starts"), 1u) << "the second class tutorial";
        EXPECT_GE(CountLogged(road.out, "[SaveTutorialStep] code : 202 / step : 3"), 1u);
    }
    Road again(folder / "player", "120", options, true, "");
    ASSERT_TRUE(again.WaitForTheRejoinBox()) << "no way back into the match";
    const std::vector<Picture> pictures =
        again.RunChecked(std::string(kRejoinOk) + "\nuntil ingame\nuntil text " + kStrip + " " + lastText +
                         "\ndump\nwait 60\nquit\n");
    EXPECT_GE(CountLogged(again.out, "[ReJoinRoom] tutorialNum[202]"), 1u);
    EXPECT_EQ(CountLogged(again.out, "tutorial 5 starts"), 1u);
    EXPECT_EQ(CountLogged(again.out, R"("method":"ready2Find","id")"), 1u)
        << "step 3 names the last AI player again";
    EXPECT_EQ(CountLogged(again.out, R"("param":{"userNum":9004})"), 1u) << "the AI player of class 1";
    ASSERT_FALSE(pictures.empty());
    EXPECT_TRUE(Has(WidgetLine(pictures.back(), "Label", kStrip), lastText)) << "step 3 again";
}

// The nickname guide of a player who cleared every guided tutorial and holds the ticket (the
// profile content set's): the research tour of its league skipped, the guide's two lines read,
// its copy of the collection button pressed; the collection scrolls to the ticket, whose copied
// cell is pressed, and the guide's three last lines end it.
TEST(GuidedTutorialRoadProgram, TheNicknameGuideLeadsToTheTicketInTheCollection)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "90", {"--dev", "--cleared-tutorials", "101,201,202", "--content", "profile"},
              true, "");
    const std::string box = std::string(kOverlay) + "TutorialUI_Dialogue";
    const std::string steps = std::string(kOverlay) + "StepObject/Step";
    const auto read = [&](const std::string& line, bool tap)
    {
        return "until text " + box + "/Label_Text " + line + "\n" +
               (tap ? "until tappable " + box + "\ntap " + box + "\n" : std::string());
    };
    std::string commands = std::string(kIntoTheLobby) + "until tappable " + kSkip + "\ntap " + kSkip + "\n";
    commands += read("A gift for finishing every training has arrived.", true) +
                read("The nickname ticket lets you change your name.", true);
    commands += "until tappable " + steps + "2/BTN_Collection\ntap " + steps + "2/BTN_Collection\n";
    commands += "until tappable " + steps + "3/UIL_CollectionItem0\ndump\ntap " + steps + "3/UIL_CollectionItem0\n";
    commands += read("This ticket changes your nickname once.", true) +
                read("Use it from your profile by tapping your nickname.", true) +
                read("See you on the island under your new name!", false) + "dump\nuntil tappable " + box + "\ntap " +
                box + "\nuntil gone " + kCatcher + "\ndump\nquit\n";
    const std::vector<Picture> pictures = road.RunChecked(commands);

    EXPECT_EQ(CountLogged(road.out, "tutorial 8 starts"), 1u);
    EXPECT_EQ(CountLogged(road.out, "tutorial 8 ends"), 1u);
    const auto ticket = std::find_if(pictures.begin(), pictures.end(), [&](const Picture& p)
                                     { return Shows(p, steps + "3/UIL_CollectionItem0"); });
    ASSERT_NE(ticket, pictures.end()) << "the ticket's cell is not highlighted";
    EXPECT_EQ(QuotedText(LabelLine(*ticket, steps + "3/UIL_CollectionItem0/Label_Desc")), "1 pcs");
    ASSERT_FALSE(pictures.empty());
    EXPECT_FALSE(Shows(pictures.back(), kCatcher)) << "the guide is over";
}

} // namespace class_road

namespace research_road
{

constexpr const char* kOverlay = "UI_Root/Camera/Tutorial/";
constexpr const char* kBox = "UI_Root/Camera/Tutorial/TutorialUI_Dialogue";
constexpr const char* kCatcher = "UI_Root/Camera/Tutorial/TutorialUI_TouchBackBG/BTN_TouchBG";
constexpr const char* kReady = "UI_Root/Camera/UIL_GameReady/";
constexpr const char* kGuide = "UI_Root/Camera/UIL_Guide_Popup/";

// One step of the tour: the lines it shows, in order, and the copy it waits to be pressed, if any.
// Each line is waited for whole, typed out, and then read with one tap on the box; the line before
// a press ignores taps on the box and waits for the press.
struct TourStep
{
    int step;
    std::vector<const char*> lines;
    const char* press;
    bool readLast = false;
};

std::string TourCommands()
{
    const std::vector<TourStep> steps{
        {1,
         {"Your league has opened the research lab.", "In the lab you can build perk sets.",
          "Press the lab button."},
         "BTN_Experiment"},
        {2,
         {"This is the research lab. Here you combine perks into sets of your own.",
          "Right now you hold only the default set.", "Shall we make one more?"},
         nullptr,
         true},
        {2, {"Tap the empty slot to buy a new set."}, "Item_01"},
        {3, {}, "PurchasePopup/Button_Purchase"},
        {3, {}, "MessageBoxPopup/BTN_OK"},
        {4, {"The new set is open in the editor."}, nullptr, true},
        {5, {"First the main perk: tap its icon."}, "LeftInfo/Button_PerkIcon"},
        {6, {"Here you choose the perks of the set."}, nullptr, true},
        {6,
         {"The main perk is the heart of the set.", "Press the second perk to choose it."},
         "UIL_Experiment_Perk_Edit_Select_Item1"},
        {7,
         {"The main perk is set.", "The marked gauge shows how full the set is.",
          "Every main perk brings a special perk of its own."},
         nullptr,
         true},
        {7, {"This is the main perk's special perk."}, nullptr, true},
        {8, {"The two normal slots need filling too."}, nullptr, true},
        {8, {"Tap the first normal slot."}, "Perk_Normal_1/Button_Icon"},
        {9, {}, "Item_00"},
        {10, {}, "Perk_Normal_2/Button_Icon"},
        {11, {}, "Item_00"},
        {12, {"The set is complete! Now back to the lab."}, nullptr, true},
        {13, {}, "BTN_Back"},
        {14,
         {"The new set is on the list.", "Now let us choose it in the game-ready screen."},
         nullptr,
         true},
        {15, {}, "BTN_Back"},
        {16, {}, "Btn_GameReady"},
        {17, {}, "UIL_Tab_02"},
        {18, {}, "Btn_Single"},
        {19,
         {"Before a game starts you choose the perk set to take.", "Here is the set chosen now.",
          "Tap Change to open your sets."},
         "Btn_Change"},
        {20,
         {"The set you just made is the second one.", "Tap it to choose it."},
         "UIL_GameReadySetting_Perk_Item1"},
        {21,
         {"The game-ready screen shows the set you chose.", "You can change the set in the lab at any time.",
          "Now enjoy a match with your new set!"},
         nullptr,
         true},
    };
    const std::string box = kBox;
    std::string commands;
    for (const TourStep& s : steps)
    {
        const std::string holder = std::string(kOverlay) + "StepObject/Step" + std::to_string(s.step) + "/";
        for (size_t index = 0; index < s.lines.size(); ++index)
        {
            commands += "until text " + box + "/Label_Text " + s.lines[index] + "\n";
            // The back key in the full editor: refused under the tour's lock (it would save the set
            // and leave), which only the bar's back button in steps 13 and 15 lifts.
            if (s.step == 12)
                commands += "key Escape\nwait 30\n";
            if (index == 0)
                commands += "dump\n";
            if (index + 1 < s.lines.size() || s.readLast)
                commands += "until tappable " + box + "\ntap " + box + "\n";
        }
        if (s.press != nullptr)
        {
            const std::string copy = holder + s.press;
            commands += "until tappable " + copy + "\n";
            if (s.lines.empty())
                commands += "dump\n";
            commands += "tap " + copy + "\n";
        }
    }
    return commands;
}

size_t CountRequests(const std::vector<std::string>& out, std::string_view path)
{
    return static_cast<size_t>(std::count_if(out.begin(), out.end(),
                                             [path](const std::string& line) {
                                                 return Has(line, "[RequestDelegate] SEND: ") &&
                                                        Has(line, path);
                                             }));
}

bool ShowsUnder(const Picture& picture, const std::string& prefix)
{
    return std::any_of(picture.begin(), picture.end(),
                       [&](const std::string& line) { return Has(line, " " + prefix); });
}

TEST(GuidedTutorialRoadProgram, TheResearchTourBuysAndChoosesASecondSetAndTheTeamGuideOpensAfterIt)
{
    vh_test::TempFolder folder;
    {
        Road road(folder / "player", "60", {"--dev", "--league", "6"}, true, "");
        std::string commands = std::string(kIntoTheLobby) + TourCommands();
        // The tour ends with its last line; the team settings' help beside the perk block.
        commands += "until gone " + std::string(kCatcher) + "\nkey Escape\n";
        commands += "until tappable UI_Root/Camera/UIL_Lobby/Btn_GameReady\ntap "
                    "UI_Root/Camera/UIL_Lobby/Btn_GameReady\n";
        const std::string team = std::string(kReady) + "Part_MultiPlay/Table_MultiPlay/Btn_TeamGame";
        const std::string help = std::string(kReady) + "UIL_GameReadySetting/Title/Label_Title/Btn_Help";
        commands +=
            "until tappable " + team + "\ntap " + team + "\nuntil tappable " + help + "\ntap " + help + "\n";
        commands += "until shown " + std::string(kGuide) + "Texture_Guide\nuntil text " + kGuide +
                    "Label_GuideTitle Your team\ndump\nquit\n";
        const std::vector<Picture> pictures = road.RunChecked(commands);

        EXPECT_EQ(CountLogged(road.out, "tutorial 2 starts"), 1u);
        EXPECT_EQ(CountLogged(road.out, "tutorial 2 ends"), 1u) << "the tour ran to its end";
        EXPECT_EQ(CountRequests(road.out, "/api/perk/new/"), 1u) << "one purchase";
        EXPECT_EQ(CountRequests(road.out, "/api/perk/set/"), 1u)
            << "the filled set saved once, by the bar's back button and not by the back key";
        for (int step = 1; step <= 21; ++step)
        {
            const std::string holder = std::string(kOverlay) + "StepObject/Step" + std::to_string(step) + "/";
            EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(),
                                    [&](const Picture& p) { return ShowsUnder(p, holder); }))
                << "step " << step << " showed nothing";
        }
        // The purchase box priced the second set; the closing step showed the game-ready screen.
        EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(),
                                [](const Picture& p)
                                {
                                    return Has(
                                        LabelLine(p, std::string(kOverlay) +
                                                         "StepObject/Step3/PurchasePopup/Button_Purchase/"
                                                         "Label_Button"),
                                        "\"1000\"");
                                }));

        ASSERT_FALSE(pictures.empty());
        const Picture& last = pictures.back();
        EXPECT_FALSE(ShowsUnder(last, kOverlay)) << "the tour is gone";
        EXPECT_TRUE(Has(WidgetLine(last, "Texture", std::string(kGuide) + "Texture_Guide"), "team_guide_01"))
            << "the guide's first page with its picture";
        EXPECT_EQ(QuotedText(LabelLine(last, std::string(kGuide) + "Label_Title")), "Team battle guide");
    }
    Road again(folder / "player", "60", {"--dev", "--league", "6"}, true, "");
    std::string commands = std::string(kIntoTheLobby) +
                           "until tappable UI_Root/Camera/UIL_Lobby/Btn_GameReady\nwait 60\ndump\nquit\n";
    const std::vector<Picture> pictures = again.RunChecked(commands);
    EXPECT_EQ(CountLogged(again.out, "tutorial 2 starts"), 0u) << "a later run shows the tour no more";
    ASSERT_FALSE(pictures.empty());
    EXPECT_FALSE(ShowsUnder(pictures.back(), kOverlay));
}

} // namespace research_road
