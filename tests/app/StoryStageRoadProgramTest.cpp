// The pass's pier chapter as a person takes it at the command line, with a fresh data folder and the
// test server's pass content (`--content pass`): the pass detail screen's story button lists the
// chapter open at 1,250 points, it is confirmed and plays in the story scene, and between the taps
// the story stage shows what its sound and stage commands did: the characters darkened by the focus
// commands, the grey monologue with the listed characters gone, the stage covered by the white
// fade, the camera frame and lens shrunk to their scales, the cut-scene's room and candle at their
// places, the eyelids closed, the placed effect and template under the engine's root and gone
// again; the end command fades the stage and the lobby reopens the pass. Read from the screen
// pictures and the story stage's lines.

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

std::string Chapter(int index)
{
    return std::string(kChapters) + "ScrollView/Grid/UIL_IlvennePass_StoryItem" + std::to_string(index);
}

// The chapter's lines in the order it tells them, with their speakers, and the frames a line waits
// after it is told before the stage is read (for the changes that run on after their command).
struct Line
{
    const char* speaker;
    const char* text;
    int settle;
};
constexpr Line kLines[] = {
    {"Arden", "The old pier is quieter at night than I thought.", 0},
    {"Ludo", "The bell has stopped. Someone must have cut the rope.", 0},
    {"Arden", "The siren! Everyone, stand back!", 0},
    {"Arden", "(It feels as if I am alone. Only the waves answer.)", 0},
    {"Ludo", "Everything has gone white... I cannot see a thing.", 0},
    {"Ludo", "Through this lens you can see the boat.", 0},
    // The cut-scene's moves take half a second after the command has ended.
    {"Arden", "One candle still burns at the window.", 45},
    // The eye blink runs beside the line: its lids close within a third of a second.
    {"Arden", "My eyes are closing... just for a moment.", 40},
    {"Ludo", "I lit the lantern. Let us go back now.", 0},
    {"Arden", "Thank you, Ludo. You found the way for us.", 0},
};

std::string Commands()
{
    const std::string detail = kDetail;
    const std::string printer = kPrinter;
    std::string c = std::string(kIntoTheLobby) + "tap UI_Root/Camera/UIL_Lobby/Btn_IPass\n";
    c += "until text " + detail + "Label_Ep Ep. 1\nuntil tappable " + detail + "Btn_Story\ntap " + detail +
         "Btn_Story\n";
    c += "until text " + Chapter(1) + " The siren at the old pier\ndump\n";
    c += "until tappable " + Chapter(1) + "\ntap " + Chapter(1) + "\nuntil tappable " + kBoxOk +
         "\ndump\ntap " + kBoxOk + "\n";
    c += "until ilvenne\n";
    for (const Line& line : kLines)
    {
        c += "until text " + printer + " " + line.text + "\n";
        if (line.settle > 0)
            c += "wait " + std::to_string(line.settle) + "\n";
        c += "dump\ntap " + printer + "/Continue\n";
    }
    // The end command fades the stage out; the lobby then loads and reopens the pass.
    c += "wait 10\ndump\nuntil lobby\nuntil text " + detail + "Label_Ep Ep. 1\ndump\nquit\n";
    return c;
}

// The picture's story stage line of the actor or prop with that id, or empty.
std::string StageLine(const Picture& picture, const std::string& id)
{
    for (const std::string& line : picture)
        if (line.rfind("story ", 0) == 0 && (Has(line, " " + id + " ") || Has(line, "/" + id + " ")))
            return line;
    return {};
}

bool HasProps(const Picture& picture)
{
    return std::any_of(picture.begin(), picture.end(),
                       [](const std::string& line) { return line.rfind("story prop ", 0) == 0; });
}

} // namespace

TEST(StoryStageRoadProgram, ThePierChapterShowsItsStageBetweenTheTapsAndReopensThePass)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "120", {"--dev", "--content", "pass"}, true, "");
    ASSERT_TRUE(road.ReadServerPort().has_value()) << "scripts/run names no test server";

    const std::vector<Picture> pictures = road.RunChecked(Commands());
    auto first = [&](auto begin, auto test) { return std::find_if(begin, pictures.end(), test); };

    const auto asked =
        first(pictures.begin(), [](const Picture& p)
              { return Has(LabelLine(p, kBoxText), R"("Watch the story \"The siren at the old pier\"?")"); });
    ASSERT_NE(asked, pictures.end()) << "the pier chapter asks nothing before it plays";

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
        told.push_back(&*shown);
        from = shown + 1;
    }
    struct Expected
    {
        int line;
        const char* id;
        const char* shows;
    };
    const Expected expected[] = {
        // Three characters on stage.
        {0, "Arden", "texture=CharFull_00101 visible=true"},
        {0, "Ludo", "visible=true"},
        {0, "Crow", "texture=MobFull_001 visible=true"},
        {0, "EffectBackground", "texture=IlvenneStory_Fade_Box visible=false"},
        // Ludo in focus: Arden darkened with the command's colour, the crow kept at the grey it had.
        {1, "Arden", "tint=#6080A0FF"},
        {1, "Ludo", "tint=#FFFFFFFF"},
        {1, "Crow", "tint=#808080FF"},
        // The sirens end their backgrounds white; every character is lit again.
        {2, "MainBackground", "visible=true tint=#FFFFFFFF"},
        {2, "Crow", "tint=#FFFFFFFF"},
        // The monologue: the stage grey, Ludo and the crow gone.
        {3, "Arden", "visible=true tint=#808080FF"},
        {3, "MainBackground", "tint=#808080FF"},
        {3, "Ludo", "visible=false"},
        {3, "Crow", "visible=false"},
        // The fade kept: the white cover over a hidden stage.
        {4, "EffectBackground", "visible=true tint=#FFFFFFFF"},
        {4, "MainBackground", "visible=false"},
        {4, "Arden", "visible=false"},
        {4, "Ludo", "visible=false"},
        // The camera on.
        {5, "CameraFrame",
         "texture=Story_CameraFrame visible=true tint=#FFFFFFFF pos=(0.00,0.00) scale=(0.50,0.50)"},
        {5, "CameraBackground", "visible=true tint=#FFFFFFFF pos=(0.00,0.00) scale=(0.50,0.25)"},
        {5, "EffectBackground", "visible=false"},
        {5, "Crow", "visible=true"},
        // The camera off keeps its last scale; the cut-scene at (50, 50) and its candle at (30, 40).
        {6, "CameraFrame", "visible=false tint=#FFFFFFFF pos=(0.00,0.00) scale=(1.25,1.45)"},
        {6, "CutSceneBackground",
         "texture=Story_CutsceneBackground visible=true tint=#FFFFFFFF pos=(0.00,0.00)"},
        {6, "CutSceneCandle", "texture=Story_CutsceneCandle visible=true tint=#FFFFFFFF pos=(-3.84,-1.08)"},
        // The lids closed, a fifth of the height from where they stood.
        {7, "TopEyeBlink", "texture=Story_TopEyeBlink visible=true tint=#FFFFFFFF pos=(0.00,-2.16)"},
        {7, "BottomEyeBlink", "texture=Story_BottomEyeBlink visible=true tint=#FFFFFFFF pos=(0.00,2.16)"},
        {7, "CutSceneCandle", "visible=false"},
        // The placed effect and template under the engine's root.
        {8, "StoryPierSpray",
         "story prop Quillmere/StoryPierSpray active=true layer=0 pos=(0.00,-2.16) "
         "scale=(1.00,1.00)"},
        {8, "StoryPierLantern",
         "story prop Quillmere/StoryPierLantern active=true layer=0 pos=(3.84,1.08) "
         "scale=(1.00,1.00)"},
    };
    for (const Expected& e : expected)
    {
        SCOPED_TRACE(std::string(kLines[e.line].text) + " " + e.id);
        EXPECT_TRUE(Has(StageLine(*told[static_cast<size_t>(e.line)], e.id), e.shows))
            << StageLine(*told[static_cast<size_t>(e.line)], e.id);
    }
    EXPECT_FALSE(HasProps(*told[7])) << "nothing placed before its commands";
    EXPECT_FALSE(HasProps(*told[9])) << "both props stopped again";

    // The end command hides the stage, and the lobby's load reopens the detail screen.
    const auto faded = first(from,
                             [](const Picture& p) {
                                 return Has(StageLine(p, "Arden"), "visible=false") &&
                                        Has(StageLine(p, "Dialogue"), "visible=false");
                             });
    ASSERT_NE(faded, pictures.end()) << "the end command leaves the stage up";
    const auto back =
        first(faded, [](const Picture& p)
              { return QuotedText(LabelLine(p, std::string(kDetail) + "Label_Ep")) == "Ep. 1"; });
    ASSERT_NE(back, pictures.end()) << "the end of the story does not reopen the pass";
    EXPECT_TRUE(StageLine(*back, "Dialogue").empty()) << "the story engine is gone with its scene";
}
