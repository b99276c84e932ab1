// The stories as a person takes them at the command line. A pass story at the command line, with a fresh data
// folder and the test server's pass content (`--content pass`): the lobby's pass button opens the pass detail
// screen on the running episode, its story button lists the episode's chapters (the first two open, the
// third not yet), the first is confirmed and plays in the story scene (its background, the two characters'
// pictures, each line with its speaker, a tap going on), and its end fades the stage and goes back to the
// lobby, which reopens the detail screen on the episode. Read from the screen pictures, the story stage's
// lines and the client's log. And the first guided match
// (`--content tutorial`, the basic training cleared): once confirmed, its story "Expert_1" plays in
// the lobby before the match is asked for.

#include "RoadProgram.h"
#include "support/TempFolder.h"

using namespace road_program;

namespace
{

constexpr const char* kDetail = "UI_Root/Camera/UIL_IlvennePass/";
constexpr const char* kChapters = "UI_Root/Camera/UIL_IlvennePass_Story/";
constexpr const char* kBoxOk = "UI_Global/UIG_MessageBox/Button/BTN_OK";
constexpr const char* kBoxText = "UI_Global/UIG_MessageBox/MessagePivot/Label_Message";
constexpr const char* kPrinter = "Quillmere/Dialogue";

std::string Text(const Picture& picture, const std::string& path)
{
    return QuotedText(LabelLine(picture, path));
}

std::string Row(int index)
{
    return std::string(kChapters) + "ScrollView/Grid/UIL_IlvennePass_StoryItem" + std::to_string(index);
}

// The story's lines in the order it tells them, with their speakers.
struct Line
{
    const char* speaker;
    const char* text;
};
constexpr Line kLines[] = {
    {"Arden", "The woods are too quiet at dusk."},  {"Arden", "There, between the trees, something moves."},
    {"Arden", "Stand back! It is a hound!"},        {"Ludo", "This way, quick!"},
    {"Arden", "Thank you, Ludo. I owe you again."},
};

std::string Commands()
{
    const std::string detail = kDetail;
    const std::string printer = kPrinter;
    std::string commands = std::string(kIntoTheLobby) + "tap UI_Root/Camera/UIL_Lobby/Btn_IPass\n";
    commands += "until text " + detail + "Label_Ep Ep. 1\ndump\n";
    commands += "until tappable " + detail + "Btn_Story\ntap " + detail + "Btn_Story\n";
    commands += "until text " + Row(2) + " The lighthouse keeper's letter\ndump\n";
    // The closed chapter says when it opens; the open one asks before it plays.
    commands += "until tappable " + Row(2) + "\ntap " + Row(2) + "\nuntil tappable " + std::string(kBoxOk) +
                "\ndump\ntap " + kBoxOk + "\nuntil gone " + kBoxOk + "\n";
    commands += "until tappable " + Row(0) + "\ntap " + Row(0) + "\nuntil tappable " + std::string(kBoxOk) +
                "\ndump\ntap " + kBoxOk + "\n";
    commands += "until ilvenne\n";
    for (const Line& line : kLines)
        commands += "until text " + printer + " " + line.text + "\ndump\ntap " + printer + "/Continue\n";
    // The last line names the player (the account's nickname).
    commands += "until text " + printer + " you lead the way.\ndump\ntap " + printer + "/Continue\n";
    // The end command fades the stage out; the lobby then loads and reopens the pass.
    commands += "wait 10\ndump\nuntil lobby\nuntil text " + detail + "Label_Ep Ep. 1\ndump\nquit\n";
    return commands;
}

// The picture's story stage line of the actor with that id, or empty.
std::string StageLine(const Picture& picture, const std::string& id)
{
    for (const std::string& line : picture)
        if (line.rfind("story ", 0) == 0 && Has(line, " " + id + " "))
            return line;
    return {};
}

} // namespace

TEST(StoryRoadProgram, APassChapterIsConfirmedPlaysInTheStorySceneAndReopensThePass)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "90", {"--dev", "--content", "pass"}, true, "");
    ASSERT_TRUE(road.ReadServerPort().has_value()) << "scripts/run names no test server";

    EXPECT_EQ(road.Run(Commands()), 0);
    EXPECT_EQ(CountLogged(road.out, "error: "), 0u) << "every command of the road reaches its object";
    const std::vector<Picture> pictures = Pictures(road.out);
    auto first = [&](auto begin, auto test) { return std::find_if(begin, pictures.end(), test); };
    const std::string detail = kDetail;

    // The pass button opens the detail screen on the running episode, after asking for it once.
    const auto opened =
        first(pictures.begin(), [&](const Picture& p) { return Text(p, detail + "Label_Ep") == "Ep. 1"; });
    ASSERT_NE(opened, pictures.end()) << "the pass button opens no detail screen";
    EXPECT_TRUE(std::find(opened->begin(), opened->end(), "tap " + detail + "Btn_Story") != opened->end());

    // The chapters: the pass table's three story rows, the first two open at 1,250 points, the third not.
    const auto listed =
        first(opened, [&](const Picture& p) { return !Text(p, Row(2) + "/Label_Title").empty(); });
    ASSERT_NE(listed, pictures.end()) << "the story button lists no chapters";
    EXPECT_EQ(Text(*listed, std::string(kChapters) + "Label_Title"), "First Light");
    EXPECT_EQ(Text(*listed, Row(0) + "/Label_Chapter"), "Chapter 1");
    EXPECT_EQ(Text(*listed, Row(0) + "/Label_Title"), "The hound at the edge of the woods");
    EXPECT_EQ(Text(*listed, Row(1) + "/Label_Chapter"), "Chapter 2");
    EXPECT_EQ(Text(*listed, Row(1) + "/Label_Title"), "The siren at the old pier");
    EXPECT_FALSE(WidgetLine(*listed, "Sprite", Row(1) + "/Sprite_Arrow").empty())
        << "open at 1,250 points too";
    EXPECT_EQ(Text(*listed, Row(2) + "/Label_Chapter"), "Chapter 3");
    EXPECT_FALSE(WidgetLine(*listed, "Sprite", Row(0) + "/Sprite_Arrow").empty())
        << "the open chapter's arrow";
    EXPECT_TRUE(WidgetLine(*listed, "Sprite", Row(0) + "/Sprite_Dim").empty());
    EXPECT_FALSE(WidgetLine(*listed, "Sprite", Row(2) + "/Sprite_Dim").empty())
        << "the closed chapter is dimmed";
    EXPECT_TRUE(WidgetLine(*listed, "Sprite", Row(2) + "/Sprite_Arrow").empty());

    const auto closed =
        first(listed, [](const Picture& p) { return Text(p, kBoxText) == "This story opens at step 30."; });
    ASSERT_NE(closed, pictures.end()) << "the closed chapter says nothing";
    // The picture writes the quotes of the title escaped.
    const auto asked = first(closed + 1,
                             [](const Picture& p) {
                                 return Has(LabelLine(p, kBoxText),
                                            R"("Watch the story \"The hound at the edge of the woods\"?")");
                             });
    ASSERT_NE(asked, pictures.end()) << "the open chapter asks nothing before it plays";

    // The story scene: the area's background, each line with its speaker, the characters'
    // pictures as the script shows them.
    std::vector<const Picture*> told;
    auto from = asked;
    for (const Line& line : kLines)
    {
        SCOPED_TRACE(line.text);
        const auto shown =
            first(from, [&](const Picture& p)
                  { return Has(StageLine(p, "Dialogue"), std::string("text=\"") + line.text + "\""); });
        ASSERT_NE(shown, pictures.end()) << "the story never tells the line";
        EXPECT_TRUE(Has(StageLine(*shown, "Dialogue"), std::string("speaker=\"") + line.speaker + "\""));
        EXPECT_TRUE(std::find(shown->begin(), shown->end(), std::string("tap ") + kPrinter + "/Continue") !=
                    shown->end())
            << "the printer offers no tap to go on";
        told.push_back(&*shown);
        from = shown + 1;
    }
    EXPECT_TRUE(Has(StageLine(*told[0], "MainBackground"), "texture=B3 visible=true"))
        << StageLine(*told[0], "MainBackground");
    EXPECT_TRUE(Has(StageLine(*told[0], "Arden"), "texture=CharFull_00101 visible=true"))
        << StageLine(*told[0], "Arden");
    EXPECT_TRUE(Has(StageLine(*told[1], "Hound"), "texture=MobFull_005 visible=true"))
        << StageLine(*told[1], "Hound");
    EXPECT_TRUE(Has(StageLine(*told[2], "Arden"), "texture=CharFull_00101_ANGRY"))
        << StageLine(*told[2], "Arden");
    EXPECT_TRUE(Has(StageLine(*told[3], "Ludo"), "visible=true")) << StageLine(*told[3], "Ludo");
    EXPECT_TRUE(Has(StageLine(*told[3], "Hound"), "visible=false")) << "the hound has gone";
    const auto named = first(from, [](const Picture& p)
                             { return Has(StageLine(p, "Dialogue"), "text=\"Next time, Player"); });
    ASSERT_NE(named, pictures.end()) << "the last line does not name the player";
    EXPECT_TRUE(Has(StageLine(*named, "Dialogue"), ", you lead the way.\"")) << StageLine(*named, "Dialogue");
    from = named + 1;

    // The end command hides the stage, and the lobby's load reopens the detail screen.
    const auto faded = first(from,
                             [](const Picture& p) {
                                 return Has(StageLine(p, "Arden"), "visible=false") &&
                                        Has(StageLine(p, "Dialogue"), "visible=false");
                             });
    ASSERT_NE(faded, pictures.end()) << "the end command leaves the stage up";
    const auto back = first(faded, [&](const Picture& p) { return Text(p, detail + "Label_Ep") == "Ep. 1"; });
    ASSERT_NE(back, pictures.end()) << "the end of the story does not reopen the pass";
    EXPECT_TRUE(StageLine(*back, "Dialogue").empty()) << "the story engine is gone with its scene";
}

TEST(StoryRoadProgram, TheFirstGuidedMatchPlaysItsStoryBeforeItIsAskedFor)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "90", {"--dev", "--content", "tutorial"}, true, "");
    ASSERT_TRUE(road.ReadServerPort().has_value()) << "scripts/run names no test server";

    const std::string ready = "UI_Root/Camera/UIL_GameReady/";
    const std::string single = ready + "UIL_GameReady_SinglePlay/Table_SinglePlay/";
    const std::string printer = kPrinter;
    // The basic training cleared, the lobby first opens the first class guide, whose skip frees it.
    const std::string skip = "UI_Root/Camera/Tutorial/TutorialUI_TouchBackBG/TopRigth/BTN_Skip";
    std::string commands = std::string(kIntoTheLobby) + "until tappable " + skip + "\ntap " + skip + "\n" +
                           "until tappable UI_Root/Camera/UIL_Lobby/Btn_GameReady\n" +
                           "tap UI_Root/Camera/UIL_Lobby/Btn_GameReady\nuntil tappable " + ready +
                           "Tab/UIL_Tab_02\ntap " + ready + "Tab/UIL_Tab_02\nuntil tappable " + single +
                           "Btn_AdvancedTutorial\ntap " + single + "Btn_AdvancedTutorial\n";
    // The training's classes come in, the one to play next chosen, before the start is pressed.
    commands += "until shown " + single + "Grid_Btns/Btn_FirstClass\nuntil settled " + single +
                "Grid_Btns\nuntil tappable " + ready + "Grid_Btn_Normal/Btn_Main_01\ntap " + ready +
                "Grid_Btn_Normal/Btn_Main_01\n";
    commands += "until tappable " + std::string(kBoxOk) + "\ndump\ntap " + kBoxOk + "\n";
    // The story's three lines, each taken on once it has been told to its end.
    for (const char* end : {"go easy on you.", "not go easy on them.", "you will do fine."})
        commands += "until text " + printer + " " + end + "\ndump\ntap " + printer + "/Continue\n";
    // The end command's fade and the cover's, then the request.
    commands += "wait 180\nquit\n";
    EXPECT_EQ(road.Run(commands), 0);
    EXPECT_EQ(CountLogged(road.out, "error: "), 0u) << "every command of the road reaches its object";

    // The story plays, its lines shown one by one, before the match is asked for.
    const auto first = std::find_if(road.out.begin(), road.out.end(),
                                    [](const std::string& line)
                                    { return Has(line, "story printer") && Has(line, "visible=true"); });
    ASSERT_NE(first, road.out.end()) << "the guided match plays no story";
    const auto asked = std::find_if(road.out.begin(), road.out.end(),
                                    [](const std::string& line) {
                                        return Has(line, "[RequestDelegate] SEND: ") &&
                                               Has(line, "/tutorial/startBattle/201");
                                    });
    ASSERT_NE(asked, road.out.end()) << "the match is never asked for after the story";
    EXPECT_LT(first - road.out.begin(), asked - road.out.begin()) << "the story plays first";
    // The screen is listed again whenever it changes (the dialogue box's tap area comes with it),
    // so each line is looked for rather than the pictures counted.
    for (const char* end : {"go easy on you.", "not go easy on them.", "you will do fine."})
        EXPECT_NE(std::find_if(road.out.begin(), asked,
                               [end](const std::string& line)
                               {
                                   return Has(line, "story printer") && Has(line, "visible=true") &&
                                          Has(line, std::string(end) + "\"");
                               }),
                  asked)
            << "the line ending \"" << end << "\" before the request";
}
