// The pass's hound chapter in the story screen as a person plays it at the command line, with a
// fresh data folder and the test server's pass content (`--content pass`): the line revealed frame
// by frame under its speaker, a tap that completes it and one that goes on, the x2 and auto
// buttons with their highlights (auto playing a line on by itself), the log button's backlog, the
// back key that first closes the backlog and then asks to skip, the question cancelled, the line
// naming the player, and the skip accepted: the stage fades and the lobby reopens the pass.
// Read from the screen pictures, the canvas listing and the story stage's lines.

#include "RoadProgram.h"
#include "ShotPixels.h"
#include "support/TempFolder.h"

using namespace road_program;

namespace
{

constexpr const char* kDetail = "UI_Root/Camera/UIL_IlvennePass/";
constexpr const char* kChapter =
    "UI_Root/Camera/UIL_IlvennePass_Story/ScrollView/Grid/UIL_IlvennePass_StoryItem0";
constexpr const char* kBoxOk = "UI_Global/UIG_MessageBox/Button/BTN_OK";
constexpr const char* kPrinter = "Quillmere/Dialogue";
constexpr const char* kUI = "Quillmere/UIContent/";
// Shown once the line is out and the story waits for the tap.
constexpr const char* kIndicator = "Quillmere/Dialogue/Dialogue/Content/TextPanel/Text/InputIndicator";

constexpr const char* kLines[] = {
    "The woods are too quiet at dusk.",  "There, between the trees, something moves.",
    "Stand back! It is a hound!",        "This way, quick!",
    "Thank you, Ludo. I owe you again.",
};

std::string Commands(const std::string& lineShot)
{
    const std::string detail = kDetail;
    const std::string printer = kPrinter;
    const std::string ui = kUI;
    const std::string next = "tap " + printer + "/Continue\n";
    // A tap goes on only once the line is out (the indicator shows); the next line has begun when
    // the indicator has gone again.
    const std::string waiting = "until shown " + std::string(kIndicator) + "\n";
    const std::string begun = "until gone " + std::string(kIndicator) + "\n";
    std::string c = std::string(kIntoTheLobby) + "tap UI_Root/Camera/UIL_Lobby/Btn_IPass\n";
    c += "until text " + detail + "Label_Ep Ep. 1\nuntil tappable " + detail + "Btn_Story\ntap " + detail +
         "Btn_Story\n";
    c += "until tappable " + std::string(kChapter) + "\ntap " + kChapter + "\nuntil tappable " + kBoxOk +
         "\ntap " + kBoxOk + "\nuntil ilvenne\n";
    // The first line as it is revealed, three frames in a row; a tap completes it, another goes on.
    c += "until shown " + printer + "\nuntil tappable " + ui +
         "SkipButton\ndump\nwait 1\ndump\nwait 1\ndump\n";
    c += next + "dump\n" + waiting + "shot " + lineShot + "\n" + next + begun + "until text " + printer + " " +
         kLines[1] + "\n";
    // x2, then auto: the highlights show, and auto plays the next line on by itself.
    c += "tap " + ui + "X2Button\nwait 1\ndump\ntap " + ui + "AutoPlayButton\nwait 1\ndump\n";
    c += "until text " + printer + " " + kLines[2] + "\nuntil tappable " + ui + "AutoPlayButton\ntap " + ui +
         "AutoPlayButton\nwait 1\ndump\n";
    // The backlog, closed by the back key; the back key again asks to skip, and the question is
    // cancelled.
    c += "until tappable " + ui + "LogButton\ntap " + ui + "LogButton\nuntil shown " + ui +
         "StoryBacklog/Panel/Rows/Row/Message\ndump\nkey Escape\nwait 1\ndump\n";
    c += "key Escape\nuntil shown " + ui + "Popup\ndump\ntap " + ui + "Popup/CancelButton\nuntil gone " + ui +
         "Popup\n";
    // Auto plays on to the line that names the player (each line when it is out, so no tap can
    // come too early).
    c += "until tappable " + ui + "AutoPlayButton\ntap " + ui + "AutoPlayButton\n";
    for (int line = 3; line < 5; ++line)
        c += "until text " + printer + " " + kLines[line] + "\n";
    c += "until text " + printer + " you lead the way.\ndump\n";
    // Skipped: the stage fades, and the lobby's load reopens the pass.
    c += "tap " + ui + "SkipButton\nuntil tappable " + ui + "Popup/ApplyButton\ntap " + ui +
         "Popup/ApplyButton\nwait 60\ndump\nuntil lobby\nuntil text " + detail +
         "Label_Ep Ep. 1\ndump\nquit\n";
    return c;
}

// The picture's story stage line of the actor with that id, or empty.
std::string StageLine(const Picture& picture, const std::string& id)
{
    for (const std::string& line : picture)
        if (line.rfind("story ", 0) == 0 && Has(line, " " + id + " "))
            return line;
    return {};
}

// The printer's revealed text in the picture.
std::string Revealed(const Picture& picture)
{
    const std::string line = StageLine(picture, "Dialogue");
    const size_t at = line.find("text=\"");
    if (at == std::string::npos)
        return {};
    const size_t end = line.rfind('"');
    return end > at + 6 ? line.substr(at + 6, end - at - 6) : std::string();
}

// The listing's line of the canvas element at that path (not its canvas's heading), or empty.
std::string CanvasLine(const Picture& picture, const std::string& path)
{
    for (const std::string& line : picture)
        if (line.rfind("canvas ", 0) != 0 && Has(line, " " + path + " "))
            return line;
    return {};
}

// Whether the canvas listing shows the element at that path: listed (an inactive one is not) and
// not marked hidden (drawn with no alpha).
bool Shows(const Picture& picture, const std::string& path)
{
    const std::string line = CanvasLine(picture, path);
    return !line.empty() && !(line.size() >= 7 && line.compare(line.size() - 7, 7, " hidden") == 0);
}

} // namespace

TEST(StoryScreenRoadProgram, TheHoundChapterPlaysInTheStoryScreenWithItsButtonsAndIsSkipped)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "150", {"--dev", "--content", "pass"}, true, "");
    ASSERT_TRUE(road.ReadServerPort().has_value()) << "scripts/run names no test server";

    const std::string lineShot = folder / "line.png";
    const std::vector<Picture> pictures = road.RunChecked(Commands(lineShot));
    const std::string ui = kUI;

    // The screen's picture while the first line waits for its tap: the dialogue box across the
    // bottom with the speaker's plate and the line's letters, the four buttons at the top right, the
    // stage between them.
    const engine::Texture2D shot = shot_pixels::Decoded(lineShot);
    ASSERT_EQ(shot.width, 1280);
    size_t lit = 0;
    for (int x = 80; x < 1200; x += 4)
        lit += shot_pixels::At(shot, x, 536).Brightest() > 100 ? 1 : 0;
    EXPECT_GT(lit, 260u) << "the dialogue box's frame runs across the bottom";
    EXPECT_GT(shot_pixels::BrightestIn(shot, 120, 560, 1160, 680), 200) << "the line's letters in the box";
    EXPECT_GT(shot_pixels::BrightestIn(shot, 110, 480, 370, 530), 200) << "the speaker's plate";
    for (int button = 0; button < 4; ++button)
        EXPECT_GT(shot_pixels::BrightestIn(shot, 995 + 70 * button, 25, 1045 + 70 * button, 75), 200) << button;
    EXPECT_EQ(shot_pixels::MagentaIn(shot), 0u) << "a picture of the story is missing";
    auto first = [&](auto begin, auto test) { return std::find_if(begin, pictures.end(), test); };

    // The first line grows frame by frame under its speaker, and the tap completes it.
    const std::string whole = kLines[0];
    auto partial = [&](const Picture& p)
    {
        const std::string shown = Revealed(p);
        return !shown.empty() && shown.size() < whole.size() && whole.rfind(shown, 0) == 0;
    };
    const auto revealing = first(pictures.begin(), partial);
    ASSERT_NE(revealing, pictures.end()) << "no picture shows the line part way";
    const auto grown = first(revealing + 1, [&](const Picture& p)
                             { return partial(p) && Revealed(p).size() > Revealed(*revealing).size(); });
    ASSERT_NE(grown, pictures.end()) << "the revealed part does not grow: " << Revealed(*revealing);
    EXPECT_LE(grown - revealing, 2) << "it grows from one dump to the next";
    for (const auto& p : {revealing, grown})
    {
        EXPECT_TRUE(Has(StageLine(*p, "Dialogue"), "speaker=\"Arden\"")) << StageLine(*p, "Dialogue");
        EXPECT_TRUE(Has(CanvasLine(*p, "Quillmere/Dialogue/Dialogue/Content/NamePanel/Name"), "\"Arden\""))
            << "the speaker plate names Arden";
    }
    EXPECT_TRUE(Shows(*revealing, ui + "SkipButton"));
    EXPECT_FALSE(Shows(*revealing, ui + "X2Button/Focus"));
    const auto completed = first(grown + 1, [&](const Picture& p) { return Revealed(p) == whole; });
    ASSERT_NE(completed, pictures.end()) << "the tap does not complete the line";
    EXPECT_LE(completed - grown, 3) << "completed by the tap, not by the reveal running on";

    // x2 and auto: their highlights show.
    const auto sped = first(revealing, [&](const Picture& p) { return Shows(p, ui + "X2Button/Focus"); });
    ASSERT_NE(sped, pictures.end()) << "x2 shows no highlight";
    EXPECT_EQ(Revealed(*sped).rfind("There, between", 0), 0u);
    const auto automatic =
        first(sped, [&](const Picture& p) { return Shows(p, ui + "AutoPlayButton/Focus"); });
    ASSERT_NE(automatic, pictures.end()) << "auto shows no highlight";
    const auto manual =
        first(automatic, [&](const Picture& p) { return !Shows(p, ui + "AutoPlayButton/Focus"); });
    ASSERT_NE(manual, pictures.end());
    EXPECT_EQ(Revealed(*manual).rfind("Stand back", 0), 0u) << "auto played the third line on by itself";
    EXPECT_TRUE(Shows(*manual, ui + "X2Button/Focus")) << "x2 stays on";

    // The log button opens the backlog (its picture turns to the close mark); the back key closes
    // it, and then asks to skip.
    const auto logged = first(manual, [&](const Picture& p)
                              { return Has(CanvasLine(p, ui + "LogButton"), "IlvenneStory_Close"); });
    ASSERT_NE(logged, pictures.end()) << "the log button never opened the backlog";
    const std::string rowPath = "Quillmere/UIContent/StoryBacklog/Panel/Rows/Row/Message";
    const auto rows = first(logged, [&](const Picture& p) { return Shows(p, rowPath); });
    ASSERT_NE(rows, pictures.end()) << "the backlog shows no rows";
    EXPECT_TRUE(Has(CanvasLine(*rows, rowPath), "\"Arden The woods are too quiet at dusk.\" colours 5BB8FF"))
        << CanvasLine(*rows, rowPath);
    const auto closed = first(logged, [&](const Picture& p)
                              { return Has(CanvasLine(p, ui + "LogButton"), "IlvenneStory_Log"); });
    ASSERT_NE(closed, pictures.end()) << "the back key did not close the backlog";
    EXPECT_FALSE(Shows(*closed, ui + "Popup")) << "the first back key only closed the backlog";
    const auto asked = first(closed, [&](const Picture& p) { return Shows(p, ui + "Popup"); });
    ASSERT_NE(asked, pictures.end()) << "the back key does not ask to skip";
    EXPECT_TRUE(Has(CanvasLine(*asked, ui + "Popup/MessageText"), "Skip this scene?"))
        << CanvasLine(*asked, ui + "Popup/MessageText");
    EXPECT_TRUE(Shows(*asked, ui + "SkipButton/Focus"));

    // The line naming the player: the account's nickname from the server.
    const auto named = first(asked, [](const Picture& p) { return Has(Revealed(p), "you lead the way."); });
    ASSERT_NE(named, pictures.end()) << "the story never names the player";
    const std::string line = Revealed(*named);
    EXPECT_TRUE(Has(StageLine(*named, "Dialogue"), "speaker=\"Ludo\""));
    EXPECT_EQ(line.rfind("Next time, Player", 0), 0u) << line;
    EXPECT_FALSE(Has(line, "{nickName}")) << line;
    EXPECT_FALSE(Shows(*named, ui + "Popup")) << "the question was cancelled";

    // Skipped: the stage fades, then the lobby reopens the pass without the story engine.
    const auto fading =
        first(named + 1, [](const Picture& p) { return Has(StageLine(p, "Arden"), "visible=false"); });
    ASSERT_NE(fading, pictures.end()) << "the skip leaves the stage up";
    const auto back =
        first(fading, [](const Picture& p)
              { return QuotedText(LabelLine(p, std::string(kDetail) + "Label_Ep")) == "Ep. 1"; });
    ASSERT_NE(back, pictures.end()) << "the skip does not reopen the pass";
    EXPECT_TRUE(StageLine(*back, "Dialogue").empty()) << "the story engine is gone with its scene";
}
