// The pass's hound chapter in the story screen as a person plays it at the command line, with a
// fresh data folder and the test server's pass content (`--content pass`): the line revealed frame
// by frame under its speaker, a tap that completes it and one that goes on, the x2 and auto
// buttons with their highlights (auto playing a line on by itself), the log button's backlog, the
// back key that first closes the backlog and then asks to skip, the question cancelled, the line
// naming the player, and the skip accepted: the stage fades and the lobby reopens the pass.
// Read from the screen pictures, the canvas listing and the story stage's lines.

#include "RoadProgram.h"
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

constexpr const char* kLines[] = {
    "The woods are too quiet at dusk.",  "There, between the trees, something moves.",
    "Stand back! It is a hound!",        "This way, quick!",
    "Thank you, Ludo. I owe you again.",
};

std::string Commands()
{
    const std::string detail = kDetail;
    const std::string printer = kPrinter;
    const std::string ui = kUI;
    const std::string next = "tap " + printer + "/Continue\n";
    std::string c = std::string(kIntoTheLobby) + "tap UI_Root/Camera/UIL_Lobby/Btn_IPass\n";
    c += "until text " + detail + "Label_Ep Ep. 1\nuntil tappable " + detail + "Btn_Story\ntap " + detail +
         "Btn_Story\n";
    c += "until tappable " + std::string(kChapter) + "\ntap " + kChapter + "\nuntil tappable " + kBoxOk +
         "\ntap " + kBoxOk + "\nuntil ilvenne\n";
    // The first line as it is revealed, three frames in a row; a tap completes it, another goes on.
    c += "until shown " + printer + "\nuntil tappable " + ui +
         "SkipButton\ndump\nwait 1\ndump\nwait 1\ndump\n";
    c += next + "dump\n" + next + "until text " + printer + " " + kLines[1] + "\n";
    // x2, then auto: the highlights show, and auto plays the next line on by itself.
    c += "tap " + ui + "X2Button\nwait 1\ndump\ntap " + ui + "AutoPlayButton\nwait 1\ndump\n";
    c += "until text " + printer + " " + kLines[2] + "\nuntil tappable " + ui + "AutoPlayButton\ntap " + ui +
         "AutoPlayButton\nwait 1\ndump\n";
    // The backlog, closed by the back key; the back key again asks to skip, and the question is
    // cancelled.
    c += "until tappable " + ui + "LogButton\ntap " + ui +
         "LogButton\nwait 1\ndump\nkey Escape\nwait 1\ndump\n";
    c += "key Escape\nuntil shown " + ui + "Popup\ndump\ntap " + ui + "Popup/CancelButton\nuntil gone " + ui +
         "Popup\n";
    // On to the line that names the player.
    for (int line = 3; line < 5; ++line)
        c += next + "until text " + printer + " " + kLines[line] + "\n";
    c += next + "until text " + printer + " you lead the way.\ndump\n";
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

// Whether the canvas listing shows an element at that path (hidden ones are not listed).
bool Shows(const Picture& picture, const std::string& path)
{
    return std::any_of(picture.begin(), picture.end(),
                       [&](const std::string& line) { return Has(line, " " + path + " "); });
}

std::string CanvasLine(const Picture& picture, const std::string& path)
{
    for (const std::string& line : picture)
        if (Has(line, " " + path + " "))
            return line;
    return {};
}

} // namespace

TEST(StoryScreenRoadProgram, TheHoundChapterPlaysInTheStoryScreenWithItsButtonsAndIsSkipped)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "150", {"--dev", "--content", "pass"}, true, "");
    ASSERT_TRUE(road.ReadServerPort().has_value()) << "scripts/run names no test server";

    const std::vector<Picture> pictures = road.RunChecked(Commands());
    const std::string ui = kUI;
    auto first = [&](auto begin, auto test) { return std::find_if(begin, pictures.end(), test); };

    // The first line grows frame by frame under its speaker.
    const auto revealing =
        first(pictures.begin(), [](const Picture& p) { return !StageLine(p, "Dialogue").empty(); });
    ASSERT_NE(revealing, pictures.end()) << "the story screen never shows its printer";
    ASSERT_GT(std::distance(revealing, pictures.end()), 3);
    std::vector<std::string> grown;
    for (auto p = revealing; p != revealing + 3; ++p)
    {
        EXPECT_TRUE(Has(StageLine(*p, "Dialogue"), "speaker=\"Arden\"")) << StageLine(*p, "Dialogue");
        grown.push_back(Revealed(*p));
    }
    EXPECT_LT(grown[0].size(), grown[1].size()) << grown[0] << " | " << grown[1];
    EXPECT_LT(grown[1].size(), grown[2].size()) << grown[1] << " | " << grown[2];
    EXPECT_LT(grown[2].size(), std::string(kLines[0]).size()) << "still revealing";
    EXPECT_EQ(std::string(kLines[0]).rfind(grown[2], 0), 0u) << "the revealed part is the line's start";
    EXPECT_TRUE(Shows(*revealing, ui + "SkipButton"));
    EXPECT_FALSE(Shows(*revealing, ui + "X2Button/Focus"));
    // The tap completes the line.
    EXPECT_EQ(Revealed(*(revealing + 3)), kLines[0]);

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
    const auto closed = first(logged, [&](const Picture& p)
                              { return Has(CanvasLine(p, ui + "LogButton"), "IlvenneStory_Log"); });
    ASSERT_NE(closed, pictures.end()) << "the back key did not close the backlog";
    EXPECT_FALSE(Shows(*closed, ui + "Popup")) << "the first back key only closed the backlog";
    const auto asked = first(closed, [&](const Picture& p) { return Shows(p, ui + "Popup"); });
    ASSERT_NE(asked, pictures.end()) << "the back key does not ask to skip";
    EXPECT_TRUE(Has(CanvasLine(*asked, ui + "Popup/MessageText"), "Skip the story?"))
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
