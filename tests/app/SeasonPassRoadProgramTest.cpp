// The season pass as a person takes it at the command line, with a fresh data folder and the test
// server's quest content (`--content quests`): the lobby's pass button opens the detail screen on
// the running episode and its track; a reached free reward is received once, with the reward popup
// and then its check; VHPass is bought after its question (its effect plays and the paid cells
// unlock); three steps are bought in the level purchase (the step-up counts through them) and then
// the package; the story chapter, confirmed, plays in the story scene and the lobby reopens the pass
// on the episode; stopping the episode goes to the lobby, where the pass button opens the archive,
// from which the episode is taken up again; and the bar's record button opens the archive too.
// Read from the screen pictures and the client's log of its requests.

#include "RoadProgram.h"
#include "support/TempFolder.h"

using namespace road_program;

namespace
{

constexpr const char* kDetail = "UI_Root/Camera/UIL_IlvennePass/";
constexpr const char* kBoxOk = "UI_Global/UIG_MessageBox/Button/BTN_OK";
constexpr const char* kRewardClose = "UI_Root/Camera/UIL_RewardPopup/BTN_Close";
constexpr const char* kOffer = "UI_Root/Camera/UIL_IlvennePass_VHPassPurchase/VHPass/Btn_Purchase";
constexpr const char* kLevels = "UI_Root/Camera/UIL_IlvennePass_LevelPurchase/";
constexpr const char* kChapter =
    "UI_Root/Camera/UIL_IlvennePass_Story/ScrollView/Grid/UIL_IlvennePass_StoryItem0";
constexpr const char* kArchiveRow =
    "UI_Root/Camera/UIL_IlvennePass_Archives/ScrollView/Grid/UIL_IlvennePass_Archive_Item0";
constexpr const char* kArchiveAction = "UI_Root/Camera/UIL_IlvennePass_Popup/Button_Action";
constexpr const char* kRecord = "UI_Global/UIL_LobbyGlobalUI/NaviBar/BTN_Record";
constexpr const char* kPassButton = "UI_Root/Camera/UIL_Lobby/Btn_IPass";

std::string D(const std::string& path)
{
    return kDetail + path;
}
// The first step column of the track.
std::string Column(const std::string& path)
{
    return D("Compensation/ScrollView/WrapContent/UIL_IlvennePass_Item0/" + path);
}

constexpr const char* kLines[] = {"The woods are too quiet at dusk.",
                                  "There, between the trees, something moves.", "Stand back! It is a hound!",
                                  "This way, quick!", "Thank you, Ludo. I owe you again.",
                                  // the last line names the player
                                  "you lead the way."};

std::string Commands()
{
    const std::string vh = D("Compensation/IpassInfo/Button_VH");
    const std::string levels = kLevels;
    std::string c = kIntoTheLobby;
    c += std::string("tap ") + kPassButton + "\nuntil text " + D("Label_Ep") + " Ep. 1\nuntil shown " +
         Column("Btn_FreeItem/Sprite_Get") + "\ndump\n";
    // The reached free reward of step 1.
    c += "until tappable " + Column("Btn_FreeItem") + "\ntap " + Column("Btn_FreeItem") +
         "\nuntil tappable " + kRewardClose + "\ndump\ntap " + kRewardClose + "\nuntil gone " + kRewardClose +
         "\nuntil shown " + Column("Btn_FreeItem/Sprite_Check") + "\ndump\n";
    // VHPass, after its question.
    c += "until tappable " + vh + "\ntap " + vh + "\nuntil tappable " + kOffer + "\ndump\ntap " + kOffer +
         "\nuntil tappable " + kBoxOk + "\ndump\ntap " + kBoxOk + "\nuntil shown " +
         D("GRP_OpenSecret/Label") + "\ndump\nuntil gone " + Column("Btn_VHItem/Sprite_Lock") +
         "\ndump\nkey Escape\nuntil gone " + D("GRP_OpenSecret/Label") + "\n";
    // Three steps: plus three times (it acts on the press), then buy.
    c += "until tappable " + vh + "\ntap " + vh + "\nuntil tappable " + levels +
         "LevelPurchase/Btn_Purchase\n";
    for (int press = 0; press < 3; ++press)
        c += "tap " + levels + "LevelPurchase/Btn_Plus\nwait 3\n";
    c += "until text " + levels + "LevelPurchase/Label_Count 3\nuntil tappable " + levels +
         "LevelPurchase/Btn_Purchase\ndump\ntap " + levels + "LevelPurchase/Btn_Purchase\nuntil tappable " + kBoxOk +
         "\ndump\ntap " + kBoxOk + "\n";
    for (const char* next : {"2", "3", "4"})
        c += "until text " + D("Compensation/Panel_Level/Label_NextLv") + " " + next + "\ndump\n";
    // The package, which opens the story chapter of step 10.
    c += "until tappable " + vh + "\ntap " + vh + "\nuntil tappable " + levels +
         "15LevelPurchase/Btn_Purchase\ntap " + levels + "15LevelPurchase/Btn_Purchase\nuntil tappable " +
         kBoxOk + "\ntap " + kBoxOk + "\nuntil text " + D("Compensation/Panel_Level/Label_NextLv") +
         " 19\ndump\n";
    // The chapter, confirmed, plays; its end goes back to the lobby, which reopens the pass.
    c += "until tappable " + D("Btn_Story") + "\ntap " + D("Btn_Story") + "\nuntil tappable " + kChapter +
         "\ndump\ntap " + kChapter + "\nuntil tappable " + kBoxOk + "\ndump\ntap " + kBoxOk +
         "\nuntil ilvenne\n";
    for (const char* line : kLines)
        // A frame after the line is out the printer takes the tap that goes on.
        c += std::string("until text Quillmere/Dialogue ") + line +
             "\nwait 1\ntap Quillmere/Dialogue/Continue\n";
    c += "until lobby\nuntil text " + D("Label_Ep") + " Ep. 1\ndump\n";
    // Stopped: the lobby; the pass button then opens the archive, which takes the episode up again.
    c += "until tappable " + D("Btn_Stop") + "\ntap " + D("Btn_Stop") + "\nuntil tappable " + kBoxOk +
         "\ndump\ntap " + kBoxOk + "\nuntil gone " + D("Label_Ep") + "\nuntil tappable " + kPassButton +
         "\ndump\ntap " + kPassButton + "\nuntil tappable " + kArchiveRow + "\ndump\ntap " + kArchiveRow +
         "\nuntil tappable " + kArchiveAction + "\ndump\ntap " + kArchiveAction + "\nuntil text " +
         D("Label_Ep") + " Ep. 1\ndump\n";
    c += std::string("until tappable ") + kRecord + "\ntap " + kRecord + "\nuntil tappable " + kArchiveRow +
         "\ndump\nquit\n";
    return c;
}

std::string Text(const Picture& picture, const std::string& path)
{
    return QuotedText(LabelLine(picture, path));
}

size_t Sent(const std::vector<std::string>& out, const std::string& route)
{
    return CountLogged(out, "[RequestDelegate] SEND: ") == 0
               ? 0
               : static_cast<size_t>(std::count_if(out.begin(), out.end(),
                                                   [&route](const std::string& line) {
                                                       return Has(line, "[RequestDelegate] SEND: ") &&
                                                              Has(line, route);
                                                   }));
}

} // namespace

TEST(SeasonPassRoadProgram, RewardsPassesStepsAStoryAndTheArchiveAsAPlayerTakesThem)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "60", {"--dev", "--content", "quests"}, true, "");
    ASSERT_TRUE(road.ReadServerPort().has_value()) << "scripts/run names no test server";
    const std::vector<Picture> pictures = road.RunChecked(Commands());
    const auto from = [&](auto begin, auto test) { return std::find_if(begin, pictures.end(), test); };

    // The detail screen of episode 1 with its track: step 1's free reward can be received.
    const auto opened =
        from(pictures.begin(), [](const Picture& p) { return Text(p, D("Label_Ep")) == "Ep. 1"; });
    ASSERT_NE(opened, pictures.end()) << "the pass button opens no detail screen";
    EXPECT_EQ(Text(*opened, Column("Label_Lv")), "1");
    EXPECT_FALSE(WidgetLine(*opened, "Sprite", Column("Btn_FreeItem/Sprite_Get")).empty());
    EXPECT_FALSE(WidgetLine(*opened, "Sprite", Column("Btn_VHItem/Sprite_Lock")).empty())
        << "VHPass not bought";

    // Received once: the popup, then the check.
    EXPECT_EQ(Sent(road.out, "/ilvenne/pass/reward/add/1/1/False"), 1u);
    const auto rewarded = from(
        opened, [](const Picture& p)
        { return !WidgetLine(p, "Sprite", "UI_Root/Camera/UIL_RewardPopup/Sprite_RewardIcon").empty(); });
    ASSERT_NE(rewarded, pictures.end()) << "no reward popup";
    const auto checked =
        from(rewarded, [](const Picture& p)
             { return !WidgetLine(p, "Sprite", Column("Btn_FreeItem/Sprite_Check")).empty(); });
    ASSERT_NE(checked, pictures.end()) << "the received reward shows no check";

    // VHPass: sent after the question; the effect plays and the paid cells unlock.
    EXPECT_EQ(Sent(road.out, "/ilvenne/pass/progress/paid/progress/False"), 1u);
    const auto opening =
        from(checked, [](const Picture& p) { return !Text(p, D("GRP_OpenSecret/Label")).empty(); });
    ASSERT_NE(opening, pictures.end()) << "no VHPass effect";
    const auto unlocked = from(opening,
                               [](const Picture& p)
                               {
                                   return !Text(p, D("Label_Ep")).empty() &&
                                          WidgetLine(p, "Sprite", Column("Btn_VHItem/Sprite_Lock")).empty();
                               });
    ASSERT_NE(unlocked, pictures.end()) << "the paid cells stay locked";

    // Three steps, then the package: the step-up counts through the levels.
    EXPECT_EQ(Sent(road.out, "/ilvenne/pass/progress/paid/300/False"), 1u);
    EXPECT_EQ(Sent(road.out, "/ilvenne/pass/progress/paid/1500/True"), 1u);
    auto step = unlocked;
    for (const char* next : {"2", "3", "4"})
    {
        step = from(step, [next](const Picture& p)
                    { return Text(p, D("Compensation/Panel_Level/Label_NextLv")) == next; });
        ASSERT_NE(step, pictures.end()) << "the step-up never shows level " << next;
    }

    // The chapter played in the story scene, and the pass came back on episode 1.
    const auto asked =
        from(step,
             [](const Picture& p) {
                 return Has(LabelLine(p, "UI_Global/UIG_MessageBox/MessagePivot/Label_Message"),
                            "Watch the story");
             });
    ASSERT_NE(asked, pictures.end()) << "the chapter asks nothing before it plays";
    const auto back = from(asked + 1, [](const Picture& p) { return Text(p, D("Label_Ep")) == "Ep. 1"; });
    ASSERT_NE(back, pictures.end()) << "the end of the story does not reopen the pass";

    // Stopped, taken up again from the archive, and the archive again from the bar.
    EXPECT_EQ(Sent(road.out, "/ilvenne/pass/progress/status/0"), 1u);
    EXPECT_EQ(Sent(road.out, "/ilvenne/pass/progress/status/1"), 1u);
    const auto archive = from(back, [](const Picture& p)
                              { return !LabelLine(p, std::string(kArchiveRow) + "/Label_Title").empty(); });
    ASSERT_NE(archive, pictures.end()) << "the pass button opens no archive once the episode stopped";
    const auto resumed = from(archive, [](const Picture& p) { return Text(p, D("Label_Ep")) == "Ep. 1"; });
    ASSERT_NE(resumed, pictures.end()) << "the archive does not take the episode up again";
    const auto recorded = from(resumed + 1, [](const Picture& p)
                               { return !LabelLine(p, std::string(kArchiveRow) + "/Label_Title").empty(); });
    EXPECT_NE(recorded, pictures.end()) << "the bar's record button opens no archive";
}
