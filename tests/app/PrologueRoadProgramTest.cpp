// The prologue as a new player takes it at the command line, with a fresh data folder and no
// nickname: the opening skipped, the first story read, then the scripted first match played step by
// step from the screen pictures (each step's highlighted copy tapped, each speech bubble's message
// ended on the touch catcher, the stories between read), the first nickname chosen in the last story,
// and the lobby, whose bar shows it and which opens the first class guide since the server has the
// prologue cleared. A name the server refuses keeps the popup with its reason, and the name typed
// next, once the server's failure has been retried, is the one the story and the bar show. Read
// from the screen pictures, the client's log and the test server's record.

#include "RoadProgram.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

#include <set>

using namespace road_program;

namespace
{

constexpr const char* kOverlay = "UI_Root/Camera/Tutorial/";
constexpr const char* kCatcher = "UI_Root/Camera/Tutorial/TutorialUI_TouchBackBG/BTN_TouchBG";
constexpr const char* kClassGuideSkip = "UI_Root/Camera/Tutorial/TutorialUI_TouchBackBG/TopRigth/BTN_Skip";
constexpr const char* kOpeningSkip = "UI_Root/Camera/Tutorial/Tutorial_Opening/Skip/SkipButton";
constexpr const char* kBoxOk = "UI_Global/UIG_MessageBox/Button/BTN_OK";
constexpr const char* kMatchScreen = "UI_Root/Camera/UIB_Battle";
constexpr const char* kPrinter = "Quillmere/Dialogue";
constexpr const char* kNickInput = "Quillmere/UIContent/UIT_NickChangePopup/InputField";
constexpr const char* kNickConfirm = "Quillmere/UIContent/UIT_NickChangePopup/ConfirmButton";
constexpr const char* kPopupConfirm = "Quillmere/UIContent/UIT_SimplePopup/ConfirmButton";
constexpr const char* kNavNickname = "NaviBar/Btn_Profile/Table_NicName/Label_NickName";
constexpr const char* kMarker = "reached shown UI_Root";
constexpr const char* kIndicator = "Quillmere/Dialogue/Dialogue/Content/TextPanel/Text/InputIndicator";

// The English guide line of step 1, and every bubble of the prologue in the order the steps show them.
constexpr const char* kFirstGuide = "Tap the search area to look around you.";
constexpr const char* kBubbles[] = {
    "Something useful. Better keep it.",
    "Who's there?! That came out of nowhere!",
    "I'm bleeding badly. I have to get away from here.",
    "A hospital. There must be somewhere to rest.",
    "Let me catch my breath.",
    "A little better.",
    "Still, I'm hungry.",
    "There was bread in my bag.",
    "Now I feel alive again.",
    "Let's search around some more.",
    "Just broken glass.",
    "That's no use to me.",
    "Cloth scraps.",
    "With the spirits they would make sterile cloth.",
    "A guard wrapped in wire.",
    "That could stop a knife.",
    "There's still some wire left.",
    "Why not wrap my gloves too?",
    "My fists feel much harder.",
    "But it's still not enough.",
    "Let me check how I'm doing.",
    "With a steel plate I could make knuckles.",
    "Where would I find one?",
    "Now I can fight properly.",
    "He might come back.",
    "What's that noise over there?",
    "It's coming from the village hall.",
    "Maybe someone is fighting.",
    "Let's go and see.",
    "So this is the village hall.",
    "I got him...",
    "I had no choice if I wanted to live.",
    "Let's see what he was carrying.",
    "That's good gear.",
    "A gunshot?!",
    "It came from the church.",
    "I have to get stronger to survive here.",
};
// The lines of the second and third stories as the printer shows them (the third names the player
// in its last line, whose end is what the walk waits for).
constexpr const char* kStoryLines[] = {
    "You held out well. This is the village hall.",
    "That man from before is still nearby. I can feel it.",
    "Do not run this time. Face him with the weapon you made.",
    "It is over. You survived.",
    "But... who am I? I had a name once, not just a number.",
    "Fernwick. A good name. Now let us go back to the lab.",
    // The line for the name typed after a refused one.
    "Fernwall. A good name. Now let us go back to the lab.",
};
// The first-nickname popup's notice of a name the server refused.
constexpr const char* kRefusedName = "That name cannot be used. How about one of these?";
// The steps whose wait is a touch on a highlighted copy (a control, a slot, a search area).
constexpr int kHighlightSteps[] = {1,  2,  6,  7,  10, 11, 13, 14, 16, 17, 19, 21, 22, 24, 25, 26, 27,
                                   28, 29, 30, 31, 32, 34, 35, 36, 37, 38, 40, 41, 42, 43, 45, 46, 47,
                                   48, 49, 50, 51, 52, 53, 54, 59, 60, 62, 63, 65, 66, 67, 68};

bool HasLine(const Picture& picture, const std::string& wanted)
{
    return std::find(picture.begin(), picture.end(), wanted) != picture.end();
}

bool ShowsUnder(const Picture& picture, const std::string& prefix)
{
    return std::any_of(picture.begin(), picture.end(),
                       [&](const std::string& line) { return Has(line, " " + prefix); });
}

// The bubble text the picture shows, or null.
const char* ShownBubble(const Picture& picture)
{
    for (const std::string& line : picture)
    {
        if (!Has(line, std::string(" ") + kOverlay))
            continue;
        for (const char* bubble : kBubbles)
            if (Has(line, "\"" + std::string(bubble) + "\""))
                return bubble;
    }
    return nullptr;
}

// The path of the label line that shows the text ("  Label PATH depth ... \"text\""), or empty.
std::string PathShowing(const Picture& picture, const std::string& text)
{
    for (const std::string& line : picture)
    {
        if (!Has(line, "\"" + text + "\""))
            continue;
        const size_t kind = line.find_first_not_of(' ');
        const size_t start = kind == std::string::npos ? std::string::npos : line.find(' ', kind);
        const size_t end = start == std::string::npos ? std::string::npos : line.find(' ', start + 1);
        if (end != std::string::npos)
            return line.substr(start + 1, end - start - 1);
    }
    return {};
}

// What the story printer shows of its line ("story printer ... text=\"...\""), or empty.
std::string PrinterText(const Picture& picture)
{
    for (const std::string& line : picture)
    {
        if (line.rfind("story printer", 0) != 0 || !Has(line, "visible=true"))
            continue;
        const size_t at = line.find(" text=\"");
        if (at != std::string::npos && line.size() > at + 7)
            return line.substr(at + 7, line.size() - at - 8);
    }
    return {};
}

// The step holder number of a copy's tap line ("tap UI_Root/Camera/Tutorial/Step12/17"
// is 12), or 0 for a line that is no copy of a step.
int HolderOf(const std::string& tapLine)
{
    const std::string prefix = std::string("tap ") + kOverlay;
    if (tapLine.rfind(prefix, 0) != 0)
        return 0;
    for (size_t at = tapLine.find("/Step", prefix.size() - 1); at != std::string::npos;
         at = tapLine.find("/Step", at + 1))
    {
        size_t i = at + 5;
        int number = 0;
        while (i < tapLine.size() && std::isdigit(static_cast<unsigned char>(tapLine[i])))
            number = number * 10 + (tapLine[i++] - '0');
        if (i > at + 5 && i < tapLine.size() && tapLine[i] == '/')
            return number;
    }
    return 0;
}

// What the walk through the prologue met: the copies it tapped (holder number and path), the bubbles
// it ended, the guide lines and the stories' printers it saw, and every picture it took.
struct Walk
{
    std::vector<std::pair<int, std::string>> copies;
    std::vector<std::string> bubbles;
    std::vector<std::string> storyLines;
    std::vector<Picture> pictures;
    bool namedThePlayer = false;
    size_t refusals = 0;
    bool reachedTheLobby = false;
};

// Plays the prologue from the first step to the lobby, reading each step's picture: the newest
// step's highlighted copy is tapped once, a bubble's message is ended on the catcher, the story
// printer is moved on, the first-nickname popup takes the first of `nicknames` and, each time it
// shows the server's refusal, the next one, and its confirmations are accepted. Waits on the
// picture's next change otherwise (a step's delay, a search walk, a rest).
Walk PlayThePrologue(Road& road, const std::vector<std::string>& nicknames)
{
    Walk walk;
    std::set<std::string> tapped;
    size_t typed = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(200);
    // No step waits this long for nothing (the longest delay is 2.5 s, a rest a few seconds).
    auto lastMove = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < deadline &&
           std::chrono::steady_clock::now() - lastMove < std::chrono::seconds(45))
    {
        const size_t from = road.out.size();
        if (!road.Send(std::string("dump\nuntil shown UI_Root\n")) ||
            !road.ReadUntil(kMarker, std::chrono::seconds(30)))
            break;
        const std::vector<std::string> lines(road.out.begin() + static_cast<std::ptrdiff_t>(from),
                                             road.out.end());
        const std::vector<Picture> pictures = Pictures(lines);
        if (pictures.empty())
            continue;
        const Picture& picture = pictures.back();
        walk.pictures.push_back(picture);
        const auto header =
            std::find_if(lines.rbegin(), lines.rend(),
                         [](const std::string& line) { return line.rfind("screen at frame", 0) == 0; });
        if (header != lines.rend() && Has(*header, " in LobbyScene"))
        {
            walk.reachedTheLobby = true;
            break;
        }

        // The popup's notice stays while the next name is asked for: one name per refusal.
        const bool refused = std::any_of(picture.begin(), picture.end(),
                                         [](const std::string& line) { return Has(line, kRefusedName); });
        if (typed < nicknames.size() && (typed == 0 || refused) &&
            HasLine(picture, std::string("tap ") + kNickConfirm))
        {
            walk.namedThePlayer = true;
            walk.refusals += refused ? 1 : 0;
            lastMove = std::chrono::steady_clock::now();
            // The popup proposes a name; the player empties the field and types their own.
            road.Send("clear " + std::string(kNickInput) + "\ntype " + std::string(kNickInput) + " " +
                      nicknames[typed] + "\nuntil tappable " + kNickConfirm + "\ntap " + kNickConfirm +
                      "\nuntil tappable " + kPopupConfirm + "\n");
            ++typed;
            continue;
        }
        if (HasLine(picture, std::string("tap ") + kPopupConfirm))
        {
            lastMove = std::chrono::steady_clock::now();
            road.Send(std::string("tap ") + kPopupConfirm + "\nuntil gone " + kPopupConfirm + "\n");
            continue;
        }
        // A story line is moved on once it is out, each line once (a line that ends may still show).
        if (HasLine(picture, std::string("tap ") + kPrinter + "/Continue"))
        {
            const std::string shown = PrinterText(picture);
            const char* line = nullptr;
            for (const char* known : kStoryLines)
                if (!shown.empty() && std::string_view(known).substr(0, shown.size()) == shown)
                    line = known;
            if (line != nullptr && (walk.storyLines.empty() || walk.storyLines.back() != line))
            {
                walk.storyLines.emplace_back(line);
                lastMove = std::chrono::steady_clock::now();
                const std::string full = line;
                // Once the line is out the indicator shows and the tap goes on; then the indicator goes.
                road.Send(std::string("until text ") + kPrinter + " " +
                          full.substr(full.find_last_of('\'') + 1) + "\nuntil shown " + kIndicator +
                          "\ntap " + kPrinter + "/Continue\nuntil gone " + kIndicator + "\n");
                continue;
            }
            // The line moved on still shows long after: the touch fell while a fade covered the
            // printer, and the player touches it again.
            if (line != nullptr && !walk.storyLines.empty() && walk.storyLines.back() == line &&
                std::chrono::steady_clock::now() - lastMove > std::chrono::seconds(5))
            {
                lastMove = std::chrono::steady_clock::now();
                road.Send(std::string("tap ") + kPrinter + "/Continue\nuntil gone " + kIndicator + "\n");
                continue;
            }
        }
        // The newest step's copy: the highest holder that offers a tap not taken yet.
        std::string copy;
        int holder = 0;
        for (const std::string& line : picture)
            if (const int number = HolderOf(line); number > holder && !tapped.count(line))
            {
                holder = number;
                copy = line.substr(4);
            }
        if (holder > 0)
        {
            tapped.insert("tap " + copy);
            walk.copies.emplace_back(holder, copy);
            lastMove = std::chrono::steady_clock::now();
            // The panel behind a copy may still fade in, and a panel that fades drops the touch (the
            // crafting panel's make, say): the match screen settles first.
            road.Send("until tappable " + copy + "\nuntil settled " + kMatchScreen + "\ntap " + copy + "\n");
            continue;
        }
        // Each bubble line is ended once: a message that is ending may still show, and a second touch
        // then would end the next message before it was seen. The catcher ends it with one touch;
        // where a popup covers the catcher, two touches on the box (the line, then its end).
        if (const char* bubble = ShownBubble(picture);
            bubble != nullptr && (walk.bubbles.empty() || walk.bubbles.back() != bubble))
        {
            const std::string label = PathShowing(picture, bubble);
            const std::string box = label.substr(0, label.rfind('/'));
            std::string touch;
            if (HasLine(picture, std::string("tap ") + kCatcher))
                touch = std::string("tap ") + kCatcher + "\n";
            else if (HasLine(picture, "tap " + box))
                touch = "tap " + box + "\nuntil tappable " + box + "\ntap " + box + "\n";
            if (!touch.empty())
            {
                walk.bubbles.emplace_back(bubble);
                lastMove = std::chrono::steady_clock::now();
                // The line's end after its last apostrophe, which a command would read as a quote:
                // once it shows, the whole line is out and the box takes the touch.
                const std::string line = bubble;
                road.Send("until text " + label + " " + line.substr(line.find_last_of('\'') + 1) + "\n" +
                          touch);
                continue;
            }
        }
        // Nothing to answer yet: the step's delay, a search walk or a rest runs on.
        road.Send("wait 15\n");
    }
    return walk;
}

// The overlay's lines and the taps of the walk's last picture: where a walk that stopped stands.
std::string LastScreen(const Walk& walk)
{
    std::string listed;
    if (!walk.pictures.empty())
        for (const std::string& line : walk.pictures.back())
            if (Has(line, "Camera/Tutorial/") || line.rfind("tap ", 0) == 0)
                listed += "\n  " + line;
    return listed;
}

// Into the prologue and through its opening and first story, as the opening road goes.
std::string ThroughTheOpening()
{
    std::string commands = "until prologue\nuntil tappable " + std::string(kOpeningSkip) + "\ntap " +
                           kOpeningSkip + "\nuntil tappable " + kBoxOk + "\ntap " + kBoxOk + "\n";
    for (const char* end :
         {"in the dark storeroom.", "I cannot remember anything.", "find something useful."})
        commands += std::string("until text ") + kPrinter + " " + end + "\ntap " + kPrinter + "/Continue\n";
    return commands;
}

std::vector<std::string> Routes(const nlohmann::json& requests, const std::string& route)
{
    std::vector<std::string> numbers;
    for (const nlohmann::json& request : requests)
        if (request.value("route", "") == route)
            numbers.push_back(request["params"].value("tutorialNum", ""));
    return numbers;
}

} // namespace

TEST(PrologueRoadProgram, TheStepsTheStoriesAndTheFirstNicknameLeadIntoTheLobbyWithTheFirstClassGuide)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "280", {"--dev", "--no-nickname"}, true, "");
    const std::optional<std::uint16_t> port = road.ReadServerPort();
    ASSERT_TRUE(port.has_value()) << "scripts/run names no test server";
    ASSERT_TRUE(road.Send(ThroughTheOpening()));
    ASSERT_TRUE(road.ReadUntil("[QeTutorialStoryManager.StartStory] Tutorial_1", std::chrono::seconds(90)));
    const Walk walk = PlayThePrologue(road, {"Fernwick"});
    ASSERT_TRUE(walk.reachedTheLobby)
        << "the prologue never reaches the lobby; last copies tapped: "
        << (walk.copies.empty() ? std::string("none") : walk.copies.back().second) << LastScreen(walk);

    // What the server was asked, in order, while the client still runs.
    const nlohmann::json gameplay = vhtest::ControlAt(*port, "GET", "game/gameplay")["requests"];
    const nlohmann::json nicknames = vhtest::ControlAt(*port, "GET", "game/initnickname")["requests"];
    EXPECT_EQ(Routes(gameplay, "/tutorial/startBattle/{tutorialNum}"), std::vector<std::string>{"101"});
    EXPECT_EQ(Routes(gameplay, "/tutorial/clear/{tutorialNum}"), std::vector<std::string>{"101"});
    ASSERT_EQ(nicknames.size(), 1u);
    EXPECT_EQ(nicknames[0].value("body", ""), "\"Fernwick\"");

    std::string commands = std::string("until tappable UI_Root/Camera/UIL_NoticePopup/Button_Close\n") +
                           "tap UI_Root/Camera/UIL_NoticePopup/Button_Close\nuntil gone "
                           "UI_Root/Camera/UIL_NoticePopup/Button_Close\n";
    commands += "until shown " + std::string(kClassGuideSkip) + "\ndump\nquit\n";
    EXPECT_EQ(road.Run(commands), 0);
    EXPECT_EQ(CountLogged(road.out, "error: "), 0u) << "every command of the road reaches its object";
    EXPECT_EQ(CountLogged(road.out, "E [LocalizationDB]"), 0u) << "every text of the road has its row";
    const std::vector<Picture> pictures = Pictures(road.out);
    ASSERT_FALSE(pictures.empty());

    // Step 1: its guide line over the dimmed match, the search area highlighted with the cursor.
    const auto first = std::find_if(walk.pictures.begin(), walk.pictures.end(),
                                    [](const Picture& p) { return !PathShowing(p, kFirstGuide).empty(); });
    ASSERT_NE(first, walk.pictures.end()) << "step 1 shows no guide line";
    EXPECT_TRUE(Has(PathShowing(*first, kFirstGuide), "SystemMessageUI")) << PathShowing(*first, kFirstGuide);
    const std::string search = std::string(kOverlay) + "Step2/SearchCollider";
    EXPECT_TRUE(HasLine(*first, "tap " + search)) << "the search area is not highlighted";
    EXPECT_TRUE(ShowsUnder(*first, search + "/TutorialUI_Cursor")) << "the cursor is not on the search area";

    // Every highlighting step offered its copy, and its tap moved the prologue on.
    std::set<int> holders;
    for (const auto& [holder, path] : walk.copies)
        holders.insert(holder);
    for (int step : kHighlightSteps)
        EXPECT_TRUE(holders.count(step + 1)) << "step " << step << " offered no copy to tap";
    EXPECT_FALSE(holders.count(4 + 1)) << "step 4 waits for nothing";

    // Every bubble in its order, through the second story between the halves.
    EXPECT_EQ(walk.bubbles, std::vector<std::string>(std::begin(kBubbles), std::end(kBubbles)));
    for (const char* story : {"Tutorial_2", "Tutorial_3"})
        EXPECT_EQ(CountLogged(road.out, std::string("[QeTutorialStoryManager.StartStory] ") + story), 1u)
            << story;
    EXPECT_TRUE(walk.namedThePlayer) << "the last story never asks for a name";

    // The lobby's bar shows the chosen name, and the first class guide opens over the lobby.
    const Picture& last = pictures.back();
    EXPECT_TRUE(std::any_of(last.begin(), last.end(),
                            [](const std::string& line)
                            { return Has(line, kNavNickname) && Has(line, " \"Fernwick\""); }));
    EXPECT_TRUE(ShowsUnder(last, kOverlay));
}

TEST(PrologueRoadProgram, ARefusedNameIsTypedAgainAndTheStoryAndTheBarNameTheNextOne)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "280", {"--dev", "--no-nickname"}, true, "");
    const std::optional<std::uint16_t> port = road.ReadServerPort();
    ASSERT_TRUE(port.has_value()) << "scripts/run names no test server";
    // The first creation is refused (the name is taken), the second fails at the server once and
    // is retried by the popup; the third is made.
    (void)vhtest::ControlAt(*port, "POST", "game/initnickname/fail",
                            {{"route", "/users/{n}/initNickname"}, {"cod", 9101}, {"times", 1}});
    (void)vhtest::ControlAt(*port, "POST", "game/initnickname/fail",
                            {{"route", "/users/{n}/initNickname"}, {"cod", 9999}, {"times", 1}});
    ASSERT_TRUE(road.Send(ThroughTheOpening()));
    const Walk walk = PlayThePrologue(road, {"Fernwick", "Fernwall"});
    ASSERT_TRUE(walk.reachedTheLobby) << "the prologue never reaches the lobby" << LastScreen(walk);
    EXPECT_EQ(walk.refusals, 1u) << "the refusal showed its reason";

    const nlohmann::json nicknames = vhtest::ControlAt(*port, "GET", "game/initnickname")["requests"];
    ASSERT_EQ(nicknames.size(), 3u) << "the refused name, the failed one and its retry";
    EXPECT_EQ(nicknames[0].value("body", ""), "\"Fernwick\"");
    EXPECT_EQ(nicknames[1].value("body", ""), "\"Fernwall\"");
    EXPECT_EQ(nicknames[2].value("body", ""), "\"Fernwall\"");
    EXPECT_EQ(std::count(walk.storyLines.begin(), walk.storyLines.end(),
                         std::string("Fernwall. A good name. Now let us go back to the lab.")),
              1)
        << "the story names the player by the name made";
    EXPECT_EQ(CountLogged(road.out, "[CreateNicknameUI] DelayCall - delay : 1 / reTryInitCount : 1"), 1u);
    for (const Picture& picture : walk.pictures)
        EXPECT_TRUE(PrinterText(picture).rfind(". A good name", 0) != 0) << "the story went on nameless";

    std::string commands = std::string("until tappable UI_Root/Camera/UIL_NoticePopup/Button_Close\n") +
                           "tap UI_Root/Camera/UIL_NoticePopup/Button_Close\nuntil gone "
                           "UI_Root/Camera/UIL_NoticePopup/Button_Close\ndump\nquit\n";
    EXPECT_EQ(road.Run(commands), 0);
    EXPECT_EQ(CountLogged(road.out, "error: "), 0u) << "every command of the road reaches its object";
    const std::vector<Picture> pictures = Pictures(road.out);
    ASSERT_FALSE(pictures.empty());
    EXPECT_TRUE(std::any_of(pictures.back().begin(), pictures.back().end(),
                            [](const std::string& line)
                            { return Has(line, kNavNickname) && Has(line, " \"Fernwall\""); }));
}
