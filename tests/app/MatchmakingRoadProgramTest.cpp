// The road from the lobby through match-making as a person takes it at the command line, with a
// fresh data folder each time: a queued normal match played to its win and result and back to the
// lobby, a queue cancelled from the lobby's indicator, basic training, a together room through its
// chat, start and team pick into the match, and a prepare room joined by its typed code. Read from
// the screen pictures and the client's log.

#include "RoadProgram.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

using namespace road_program;

namespace
{

// These prefixes end in a slash so that a child's name can be appended directly. kClassic has none
// because it is itself tapped as a button, so its children are written with a leading slash, as in
// "/Grid_Btns/Btn_NomalMode".
constexpr const char* kReady = "UI_Root/Camera/UIL_GameReady/";
constexpr const char* kClassic =
    "UI_Root/Camera/UIL_GameReady/Part_MultiPlay/Table_MultiPlay/Btn_ClassicGame";
constexpr const char* kIndicator = "UI_Global/UIL_LobbyGlobalUI/NaviBar/MatchingUI_Info/";
constexpr const char* kBox = "UI_Global/UIG_MessageBox/";

// An empty result stands for a label that has no text in the picture, and the tests use it both
// ways: a non-empty text finds the first picture of a screen, and an empty one proves that the
// label has gone.
std::string Text(const Picture& picture, const std::string& path)
{
    return QuotedText(LabelLine(picture, path));
}

// The two kinds of line match differently. A panel line needs only to begin with the path, so
// "UI_Root/Camera/UIL_GameWaiting" is also found through a panel below it, while a tap line must
// equal the whole path, so a button is not mistaken for a longer-named neighbour.
bool Shows(const Picture& picture, const std::string& path)
{
    // rfind with position 0 tests for a prefix: it can match only at the start of the line and
    // does not search the rest.
    return std::any_of(picture.begin(), picture.end(),
                       [&](const std::string& line)
                       { return line.rfind("panel " + path, 0) == 0 || line == "tap " + path; });
}

// "mm : ss" in seconds, or none when the text is not a clock.
std::optional<int> ClockSeconds(const std::string& text)
{
    // The length is tested first because substr throws when its start lies past the end, as it
    // would for an empty label. "00 : 01" has seven characters with " : " at index 2; a clock
    // written like "2:28" is turned away here.
    if (text.size() != 7 || text.substr(2, 3) != " : ")
        return std::nullopt;
    const std::string minutes = text.substr(0, 2);
    const std::string seconds = text.substr(5, 2);
    // stoi throws on text that does not start with a number, so both halves must be digits before
    // they are converted.
    if (!AllDigits(minutes) || !AllDigits(seconds))
        return std::nullopt;
    // "01 : 05" gives 1 * 60 + 5 = 65.
    return std::stoi(minutes) * 60 + std::stoi(seconds);
}

// The lobby's game button, the classic group, its normal mode and the start the mode offers.
std::string QueueForANormalMatch()
{
    // The normal mode's button lies below the classic group's own button and is awaited after that
    // group is tapped. A tap is sent once its target is tappable, so the order of these steps has
    // to stay. The dump just before the last tap is the picture in which the first test looks for
    // the start button's label.
    const std::string classic = kClassic;
    const std::string start = std::string(kReady) + "Grid_Btn_Limited/Btn_Main_01";
    return std::string(kIntoTheLobby) + "tap UI_Root/Camera/UIL_Lobby/Btn_GameReady\nuntil tappable " +
           classic + "\ntap " + classic + "\nuntil tappable " + classic + "/Grid_Btns/Btn_NomalMode\ntap " +
           classic + "/Grid_Btns/Btn_NomalMode\nuntil tappable " + start + "\ndump\ntap " + start + "\n";
}

} // namespace

// The whole road is played first from one command string, and the checks then read the recorded
// pictures and log. Most searches start from an iterator found earlier (waiting, closed, started,
// win, result), so they check the order of the screens as well as their presence.
TEST(MatchmakingRoadProgram, AQueuedNormalMatchIsPlayedToItsResultAndLeadsBackToTheLobby)
{
    // Declared before the road, so it is destroyed after it and the player's folder outlives the
    // program that uses it.
    vh_test::TempFolder folder;
    // A queue of four seconds, so that its indicator's clock reads its first seconds (the frames,
    // and the server's queue with them, keep to the client's clock: no reading is skipped however
    // loaded the machine), and a count-down the server ends after a second.
    Road road(folder / "player", "60", {"--dev", "--matching-seconds", "4", "--countdown-seconds", "1"}, true,
              "");

    const std::string hud = std::string(kHud);
    const std::string battle = "UI_Root/Camera/UIB_Battle/";
    std::string commands = QueueForANormalMatch();
    // The indicator's clock from its start and at its next second, then the waiting room with
    // the player.
    const std::string waitingTime = std::string(kIndicator) + "Label_WaitingTime";
    // Two pictures are taken on purpose, one as the clock appears and one at "00 : 01": the check
    // below needs two different readings, the first of them 0.
    commands += "until shown " + waitingTime + "\ndump\nuntil text " + waitingTime + " 00 : 01\ndump\n";
    commands += "until text UI_Root/Camera/UIL_GameWaiting/Part_Normal/Grid_User/Item_0/Label_UserName "
                "Player\ndump\n";
    // Into the match: the HUD, its area clock two seconds on, the search that meets Bram.
    const std::string areaClock = hud + "InfoCommand/LeftTime/Label_Time";
    // The HUD takes commands once the passage has opened (the action log's first line).
    commands += "until ingame\nuntil tappable " + hud + "SearchCollider\ndump\nuntil text " + hud +
                "ActionLog/ActionLog The passage is open.\nuntil text " + areaClock + " 2:28\ndump\n";
    // The search is tapped after the passage has opened and the area clock has moved. Waiting for
    // Bram's name and then for the attack button keeps the next tap from being sent before the
    // fight accepts it.
    commands += "tap " + hud + "SearchCollider\nuntil text " + battle +
                "Ingame_EnemyInfo/Anchor_R/Spr_MainBG/Obj_EnemyInfo_Status/Obj_Name/Label_Name Bram\nuntil "
                "tappable " +
                hud + "CombatCommand/Button_01\ndump\n";
    // The first attack wins; the win's button, the result counted, its end and the lobby.
    commands += "tap " + hud + "CombatCommand/Button_01\nuntil tappable " + battle +
                "GameWinEffect/Button\nuntil text " + battle +
                "GameWinEffect/Lines/Line_Code Subject\ndump\ntap " + battle + "GameWinEffect/Button\n";
    // The wait for 500 lets the counted gold reach its final value before the picture is taken and
    // the End button is tapped. A picture taken earlier could hold a half-counted result.
    commands += "until text " + battle +
                "Ingame_Result/RewardRight/Scroll/Group_Gold/Title/Label_Value 500\nuntil tappable " +
                battle + "Ingame_Result/Buttons/End\ndump\ntap " + battle +
                "Ingame_Result/Buttons/End\nuntil lobby\n";
    // The gold is awaited before the last dump because the final checks read the last picture as
    // the lobby after the match. Quitting on "until lobby" alone could record the lobby before its
    // gold is brought up to date.
    commands += "until text UI_Global/UIL_LobbyGlobalUI/NaviBar/Tb_MainGoods/GoodsItem_1/Label_Count "
                "3,500\ndump\nquit\n";
    EXPECT_EQ(road.Run(commands), 0);
    // The count is exact: one line for the first arrival and one for the return. A match that
    // never led back would leave it at 1.
    EXPECT_EQ(std::count(road.out.begin(), road.out.end(), "reached LobbyScene"), 2)
        << "into the lobby and back";
    ASSERT_TRUE(road.Reached("reached Ingame"));
    // A tap that misses would otherwise show up only later, as a wait or a picture that fails for
    // no visible reason.
    EXPECT_EQ(CountLogged(road.out, "error: tap"), 0u) << "every tap of the road reaches its button";
    const std::vector<Picture> pictures = Pictures(road.out);

    // The normal mode offers its start.
    const auto ready =
        std::find_if(pictures.begin(), pictures.end(),
                     [](const Picture& p) {
                         return !Text(p, std::string(kReady) + "Grid_Btn_Limited/Btn_Main_01/Label").empty();
                     });
    // A fatal assertion, as after the other searches whose iterator is read later: the end
    // iterator must not be dereferenced or used as the start of a further search.
    ASSERT_NE(ready, pictures.end()) << "the normal mode shows no start button";

    // The indicator names the mode and its clock runs.
    std::vector<int> clock;
    // A reading is kept only when it differs from the one before, so pictures reading 0, 0, 1 give
    // {0, 1}. Pictures without the indicator have no clock text and are skipped instead of
    // counting as zero.
    for (const Picture& picture : pictures)
        if (const auto seconds = ClockSeconds(Text(picture, std::string(kIndicator) + "Label_WaitingTime")))
            if (clock.empty() || clock.back() != *seconds)
                clock.push_back(*seconds);
    ASSERT_GE(clock.size(), 2u) << "the indicator's clock never moves";
    EXPECT_EQ(clock.front(), 0);
    // Neighbouring duplicates were dropped above, so a sorted list here means a clock that
    // strictly rises. One that jumped back, such as 0, 1, 0, fails.
    EXPECT_TRUE(std::is_sorted(clock.begin(), clock.end())) << testing::PrintToString(clock);
    const auto queued = std::find_if(
        pictures.begin(), pictures.end(),
        [](const Picture& p) { return !Text(p, std::string(kIndicator) + "Label_WaitingMatch").empty(); });
    ASSERT_NE(queued, pictures.end());
    EXPECT_TRUE(Has(Text(*queued, std::string(kIndicator) + "Label_WaitingMatch"), "Normal"));

    // The match found opens the waiting room, which holds the player's seat.
    const auto waiting =
        std::find_if(pictures.begin(), pictures.end(),
                     [](const Picture& p) { return Shows(p, "UI_Root/Camera/UIL_GameWaiting"); });
    // This iterator is the starting point for the seat check and for the door search below, so
    // neither can be satisfied by a picture from before the waiting room.
    ASSERT_NE(waiting, pictures.end()) << "the waiting room never opens";
    EXPECT_TRUE(std::any_of(
        waiting, pictures.end(),
        [](const Picture& p)
        {
            return Has(Text(p, "UI_Root/Camera/UIL_GameWaiting/Part_Normal/Grid_User/Item_0/Label_UserName"),
                       "Player");
        }));
    // One "startGame" begins the waiting room's count-down, the server's second ends it.
    EXPECT_EQ(CountLogged(road.out, "[RecvNotification] startGame:"), 2u);

    // The search meets Bram; the first attack wins; the result follows the win's button.
    EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(),
                            [](const Picture& p)
                            {
                                return Text(p, "UI_Root/Camera/UIB_Battle/Ingame_EnemyInfo/Anchor_R/"
                                               "Spr_MainBG/Obj_EnemyInfo_Status/Obj_Name/"
                                               "Label_Name") == "Bram";
                            }))
        << "the search finds no enemy";
    // The first picture with the win's button also ends the ranges below that begin at the HUD's
    // first picture. Those ranges are half-open, so the win picture itself is not part of them.
    const auto win = std::find_if(pictures.begin(), pictures.end(),
                                  [](const Picture& p)
                                  { return Shows(p, "UI_Root/Camera/UIB_Battle/GameWinEffect/Button"); });
    ASSERT_NE(win, pictures.end()) << "the win shows no button";
    EXPECT_EQ(Text(*win, "UI_Root/Camera/UIB_Battle/GameWinEffect/Lines/Line_Message"),
              "The subject has survived.");
    // Searching from the win onwards makes the order part of the check: a result screen seen
    // before the win would not count.
    const auto result = std::find_if(
        win, pictures.end(),
        [](const Picture& p) { return Shows(p, "UI_Root/Camera/UIB_Battle/Ingame_Result/Buttons/End"); });
    ASSERT_NE(result, pictures.end()) << "the win's button never leads to the result";
    // The name must begin with "Player" and may go on after it. A missing label gives an empty
    // text, for which rfind returns npos and the check fails.
    EXPECT_EQ(
        Text(*result, "UI_Root/Camera/UIB_Battle/Ingame_Result/UserInfo/Label_NickName").rfind("Player", 0),
        0u);
    // Exactly one line for the win and one for its button: a win handled twice, or a click that
    // fires twice, would give 2 even if the pictures looked right.
    EXPECT_EQ(CountLogged(road.out, "[Ingame_Socket.WinStart] winner Player"), 1u);
    EXPECT_EQ(CountLogged(road.out, "OnClickEnd_Win"), 1u);

    // The door closes over the lobby once the countdown ends, and the match screen takes it away
    // when it starts; the match's own door, which waits for the other players, opens as the match
    // begins and leaves the screen.
    const std::string door = "UI_Global/UIG_Door";
    // The search begins at the waiting room, so a door shown earlier on the way into the lobby is
    // not taken for the one that closes before the match.
    const auto closed =
        std::find_if(waiting, pictures.end(), [&](const Picture& p) { return ShowsPanel(p, door); });
    ASSERT_NE(closed, pictures.end()) << "no door closes before the match";
    // The panel being there is not enough: its left half must also be drawn in the same picture.
    EXPECT_FALSE(WidgetLine(*closed, "Sprite", door + "/DoorAnimation/Spr_DoorLeft").empty());
    const std::string hudPanel = "UI_Root/Camera/UIB_Battle/Ingame_Basic";
    const auto started =
        std::find_if(closed, pictures.end(), [&](const Picture& p) { return ShowsPanel(p, hudPanel); });
    ASSERT_NE(started, pictures.end()) << "the match shows no HUD";
    // The range runs to the last picture, so the door must stay away through the match, the result
    // and the lobby that follows.
    EXPECT_TRUE(std::none_of(started, pictures.end(), [&](const Picture& p) { return ShowsPanel(p, door); }))
        << "the door stays over the match";
    const std::string waitingCaption = "UI_Root/Camera/UIB_Battle/DoorAnimationManager/Door/Label_Door";
    // The match's own door is a different object from the global one above and is recognised by
    // its caption. The caption must be seen between the HUD's first picture and the win, and must
    // be empty by the win.
    EXPECT_TRUE(
        std::any_of(started, win, [&](const Picture& p) { return Has(Text(p, waitingCaption), "Waiting"); }))
        << "the match's door never waits for the others";
    EXPECT_TRUE(Text(*win, waitingCaption).empty()) << "the match's door still waits when the match is won";

    // The HUD from its first picture: the player's vitals in full bars, the status icons with
    // their pictures, both players alive, the area clock running.
    const std::string health = std::string(kHud) + "CharacterStatus/Container/HealthObject/";
    // Read from the HUD's first picture, before the search and the fight can change the value.
    EXPECT_EQ(Text(*started, health + "Label_Point"), "100 / 100") << "the health before the first search";
    const std::string bar = WidgetLine(*started, "Sprite", health + "HealthResult/Fill");
    // Both parts are needed: the sprite's picture name shows that the bar has something to draw,
    // and the fill of 1.00 agrees with "100 / 100" in the label.
    EXPECT_TRUE(Has(bar, "Common/Common_White") && Has(bar, "filled 1.00")) << bar;
    EXPECT_FALSE(WidgetLine(*started, "Sprite",
                            std::string(kHud) + "CharacterStatus/Container/StaminaObject/StaminaResult/Fill")
                     .empty());
    // One picture before the win is enough here, since the icon need not be present as early as
    // the HUD's first picture.
    EXPECT_TRUE(std::any_of(started, win,
                            [](const Picture& p)
                            {
                                return Has(
                                    WidgetLine(p, "Sprite", std::string(kIcons) + "SkillIcon_1102/icon"),
                                    "StatusIcons/SkillIcon_1102");
                            }))
        << "the character's skill shows no status icon";
    EXPECT_EQ(Text(*started, std::string(kHud) + "InfoCommand/Buttons/Btn_Alive/label"), "2 alive");
    std::vector<std::string> clocks;
    // Empty texts are left out and repeats dropped, so the list holds the changes of the clock.
    // Pictures reading "2:30", "2:30", "2:28" leave two entries.
    for (auto at = started; at != win; ++at)
        if (const std::string shown = Text(*at, std::string(kHud) + "InfoCommand/LeftTime/Label_Time");
            !shown.empty() && (clocks.empty() || clocks.back() != shown))
            clocks.push_back(shown);
    ASSERT_GE(clocks.size(), 2u) << "the area clock never runs: " << testing::PrintToString(clocks);
    // The last reading before the win must still have time on it, so the win did not come with the
    // area clock run out.
    EXPECT_NE(clocks.back(), "0:00");
    std::string aliveAtTheEnd;
    std::string enemyMastery;
    // The last non-empty text is kept for both labels. A picture without the label gives an empty
    // text, which must not overwrite the reading from an earlier one.
    for (auto at = started; at != win; ++at)
    {
        if (const std::string alive = Text(*at, std::string(kHud) + "InfoCommand/Buttons/Btn_Alive/label");
            !alive.empty())
            aliveAtTheEnd = alive;
        if (const std::string rank =
                Text(*at, "UI_Root/Camera/UIB_Battle/Ingame_EnemyInfo/Anchor_R/Spr_MainBG/"
                          "Obj_EnemyInfo_Status/Obj_Familiarity/Label_MasteryRank");
            !rank.empty())
            enemyMastery = rank;
    }
    // The count was "2 alive" in the HUD's first picture, so this also shows that the label
    // follows the match and is not written just once.
    EXPECT_EQ(aliveAtTheEnd, "1 alive") << "the winner survives";
    EXPECT_EQ(enemyMastery, "E") << "the enemy's mastery";

    // The win panel names the player's character; the result counts the match that was played and
    // the lobby after it shows what the result gave.
    const auto shown =
        std::find_if(win, pictures.end(),
                     [](const Picture& p)
                     { return !Text(p, "UI_Root/Camera/UIB_Battle/GameWinEffect/Lines/Line_Code").empty(); });
    ASSERT_NE(shown, pictures.end());
    EXPECT_EQ(Text(*shown, "UI_Root/Camera/UIB_Battle/GameWinEffect/Lines/Line_Code"), "Subject 001");
    const std::string left = "UI_Root/Camera/UIB_Battle/Ingame_Result/RewardLeft/Rows/";
    // The second row's value picks the picture, because the result screen can be open before its
    // rows are filled. The first row and the gold are then read from that same picture.
    const auto counted =
        std::find_if(result, pictures.end(),
                     [&](const Picture& p) { return !Text(p, left + "Row_1/Label_Value").empty(); });
    ASSERT_NE(counted, pictures.end());
    EXPECT_EQ(Text(*counted, left + "Row_0/Label_Value"), "2") << "two players";
    EXPECT_EQ(Text(*counted, left + "Row_1/Label_Value"), "1") << "one kill";
    EXPECT_EQ(Text(*counted,
                   "UI_Root/Camera/UIB_Battle/Ingame_Result/RewardRight/Scroll/Group_Gold/Title/Label_Value"),
              "500");
    // The last picture is the one dumped after the wait for the lobby's gold, just before the
    // quit.
    const Picture& lobby = pictures.back();
    EXPECT_EQ(Text(lobby, "UI_Global/UIL_LobbyGlobalUI/NaviBar/Tb_MainGoods/GoodsItem_1/Label_Count"),
              "3,500")
        << "the account's gold holds the result's";
    EXPECT_EQ(Text(lobby, "UI_Global/UIL_LobbyGlobalUI/NaviBar/Btn_Profile/Label_RP"), "XP : 30");
}

// The road asks to cancel, confirms the question and dismisses the answer. The pictures then show
// what the player saw, and the log shows that no match began behind the lobby.
TEST(MatchmakingRoadProgram, AQueueCancelledFromTheIndicatorSaysSoInTheLobby)
{
    vh_test::TempFolder folder;
    // The queue would take a minute: the cancel comes well before.
    Road road(folder / "player", "60", {"--dev", "--matching-seconds", "60"}, true, "");

    // The question and the answer to the cancel appear in the same label, so the script and the
    // checks tell them apart by the text, not by the path.
    const std::string message = std::string(kBox) + "MessagePivot/Label_Message";
    std::string commands = QueueForANormalMatch();
    // The indicator is awaited before its close button is used, so the cancel is sent while the
    // queue is really running. The text waited for is just a part of the question.
    commands += "until shown " + std::string(kIndicator) + "Label_WaitingTime\ndump\n" +
                TapWhenReady(std::string(kIndicator) + "Btn_MatchingClose") + "until text " + message +
                " Stop looking for a\ndump\n";
    commands += TapWhenReady(std::string(kBox) + "Button/BTN_OK") + "until text " + message +
                " Matching was cancelled.\ndump\n";
    // The box must be gone and the lobby's button tappable again before the last picture, which is
    // read below as the state the cancel leaves behind.
    commands += TapWhenReady(std::string(kBox) + "Button/BTN_OK") + "until gone " + message +
                "\nuntil tappable UI_Root/Camera/UIL_Lobby/Btn_GameReady\ndump\nquit\n";
    EXPECT_EQ(road.Run(commands), 0);
    EXPECT_EQ(CountLogged(road.out, "error: tap"), 0u) << "every tap of the road reaches its button";
    const std::vector<Picture> pictures = Pictures(road.out);
    // The commands written out in this test and in QueueForANormalMatch ask for five pictures: the
    // offered start, the indicator, the question, the answer and the lobby. The bound also keeps
    // the later use of the last picture from reading an empty list.
    ASSERT_GE(pictures.size(), 4u);

    const auto question =
        std::find_if(pictures.begin(), pictures.end(),
                     [&](const Picture& p) { return Has(Text(p, message), "Stop looking for a"); });
    ASSERT_NE(question, pictures.end()) << "the indicator's close asks nothing";
    // The search starts at the question, so the answer counts only when it comes after it.
    const auto cancelled =
        std::find_if(question, pictures.end(),
                     [&](const Picture& p) { return Text(p, message) == "Matching was cancelled."; });
    ASSERT_NE(cancelled, pictures.end()) << "the cancel's message never shows";
    // Checked in the very picture that shows the answer: the indicator has to go with the cancel
    // and not wait until the box is closed.
    EXPECT_TRUE(Text(*cancelled, std::string(kIndicator) + "Label_WaitingTime").empty())
        << "the indicator stays";

    // Its OK leaves the lobby as it was, with nobody queued: no match is ever found.
    const Picture& last = pictures.back();
    EXPECT_TRUE(Text(last, message).empty());
    EXPECT_TRUE(Shows(last, "UI_Root/Camera/UIL_Lobby/Btn_GameReady"));
    // The pictures could miss a match that starts late, so the log is asked as well, for the
    // arrival in the match and for the server's start notice.
    EXPECT_FALSE(road.Reached("reached Ingame"));
    EXPECT_EQ(CountLogged(road.out, "[RecvNotification] startGame:"), 0u);
}

// The menu asks for confirmation but the prologue sends the request, so this test counts requests
// in the log. A menu that sent one too would raise the count to 2.
TEST(MatchmakingRoadProgram, BasicTrainingStartsThePrologueWhichAsksTheServerOnce)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "60", {"--dev"}, true, "");

    const std::string single = std::string(kReady) + "UIL_GameReady_SinglePlay/Table_SinglePlay/";
    // The single-play tab is opened first, and its part is pictured before the basic training is
    // chosen. The mission text is awaited before the start is tapped, so the start acts on a
    // tutorial that has been selected.
    std::string commands = std::string(kIntoTheLobby) + TapWhenReady("UI_Root/Camera/UIL_Lobby/Btn_GameReady") +
                           TapWhenReady(std::string(kReady) + "Tab/UIL_Tab_02") + "until shown " + single +
                           "Btn_Single\ndump\n" + TapWhenReady(single + "Btn_Tutorial") + "until text " + kReady +
                           "UIL_GameReady_SinglePlay/TutorialInfo/Label_Mission_01 basic training\ndump\n";
    commands += TapWhenReady(std::string(kReady) + "Grid_Btn_Normal/Btn_Main_01") + "until text " + kBox +
                "MessagePivot/Label_Message Start the basic training?\ndump\n";
    // The prologue asks the server to start the basic training itself; its opening plays on the
    // answer.
    commands += TapWhenReady(std::string(kBox) + "Button/BTN_OK") +
                "until prologue\nuntil shown UI_Root/Camera/Tutorial/Tutorial_Opening/"
                "Tutorial_Scene01/Label_Caption_1\nquit\n";
    EXPECT_EQ(road.Run(commands), 0);
    EXPECT_EQ(CountLogged(road.out, "error: tap"), 0u) << "every tap of the road reaches its button";
    ASSERT_TRUE(road.Reached("reached PrologueTutorial"));
    const std::vector<Picture> pictures = Pictures(road.out);

    // The single-play tab shows its part with the three ways to play alone.
    const auto part = std::find_if(pictures.begin(), pictures.end(),
                                   [&](const Picture& p) { return Shows(p, single + "Btn_Tutorial"); });
    // The three buttons are checked in this one picture, so they must be offered side by side and
    // not one after another.
    ASSERT_NE(part, pictures.end()) << "the single-play tab shows no part";
    EXPECT_TRUE(Shows(*part, single + "Btn_AdvancedTutorial"));
    EXPECT_TRUE(Shows(*part, single + "Btn_Single"));
    const auto asked = std::find_if(
        part, pictures.end(),
        [](const Picture& p)
        { return Text(p, std::string(kBox) + "MessagePivot/Label_Message") == "Start the basic training?"; });
    EXPECT_NE(asked, pictures.end()) << "the start asks nothing";
    size_t starts = 0;
    // A line counts when it carries both the send mark and the path, so other log lines that
    // mention the same address are not taken for requests. The conditional binds more loosely than
    // &&, so 1 is added only when both are found.
    for (const std::string& line : road.out)
        starts += Has(line, "[RequestDelegate] SEND: ") && Has(line, "/tutorial/startBattle/") ? 1 : 0;
    EXPECT_EQ(starts, 1u) << "one start request, the prologue's";
    // Equal counts mean that each logged mention of the path is for 101. The single request
    // demanded just above keeps this from passing as 0 against 0.
    EXPECT_EQ(CountLogged(road.out, "/tutorial/startBattle/101"),
              CountLogged(road.out, "/tutorial/startBattle/"));
    EXPECT_EQ(CountLogged(road.out, "no tutorial is selected"), 0u);
}

// The room's chat, the start and the team pick are one continuous road. Chat rows are addressed by
// index, so the order in which lines arrive is part of what the script relies on: the greeting in
// row 0, the player's lines in rows 1 and 2.
TEST(MatchmakingRoadProgram, ATogetherRoomChatsWithItsScriptedMemberAndItsStartGoesThroughThePickIntoTheMatch)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "90", {"--dev"}, true, "");

    const std::string team = std::string(kReady) + "Part_MultiPlay/Table_MultiPlay/Btn_TeamGame";
    const std::string start = std::string(kReady) + "Grid_Btn_Normal/Btn_Main_01";
    const std::string room = std::string(kReady) + "UIL_GameReady_TeamRoom/";
    const std::string pick = "UI_Root/Camera/UIL_GameWaiting/Part_TeamRoom/";
    // Left without its index: the script appends "0/Label", "1/Label" or "2/Label" to address a
    // row.
    const std::string chat = room + "Chat/ScrollView/Grid/UIL_Chat_Item";
    // The greeting is awaited before anything is typed. A line sent earlier could take row 0, and
    // the later waits for rows 1 and 2 would then look in the wrong places.
    std::string commands = std::string(kIntoTheLobby) + TapWhenReady("UI_Root/Camera/UIL_Lobby/Btn_GameReady") +
                           TapWhenReady(team) + TapWhenReady(team + "/Grid_Btns/Btn_TogetherMode") + "dump\n" +
                           TapWhenReady(start) + "until text " + room + "User_01/Table_Info/Label Brisk\nuntil text " +
                           chat + "0/Label Brisk : Hi! Ready when you are.\ndump\n";
    // The player's own line goes out and comes back from the server.
    commands += "until shown " + room + "Chat/Input_Chat\ntype " + room +
                "Chat/Input_Chat on my way\nkey Return\nuntil text " + chat + "1/Label  : on my way\ndump\n";
    // A line of one word too long for its row.
    const std::string longWord = "Supercalifragilisticexpialidociouslyunbreakableword";
    // Without spaces there is no place to break the line between words, which is the case where a
    // row could end up showing the sender and nothing else.
    commands += "type " + room + "Chat/Input_Chat " + longWord + "\nkey Return\nuntil text " + chat + "2/Label " +
                longWord + "\ndump\n";
    // The pick is awaited through the member's name in the second seat, so Button_Ready is tapped
    // after the found match has filled the screen.
    commands += TapWhenReady(start) + "until text " + pick + "Player_02/Label_Nickname Brisk\ndump\n" +
                TapWhenReady(pick + "Button_Ready") + "until ingame\ndump\nquit\n";
    EXPECT_EQ(road.Run(commands), 0);
    // Wider than the "error: tap" of the tests above, because this road also types and presses
    // keys, and a failure of those commands must count too.
    EXPECT_EQ(CountLogged(road.out, "error: "), 0u) << "every command of the road reaches its object";
    const std::vector<Picture> pictures = Pictures(road.out);

    // The room code's label identifies the room's first complete picture. The member's name and
    // the caption of the start button are read from that same picture.
    const auto made = std::find_if(pictures.begin(), pictures.end(),
                                   [&](const Picture& p)
                                   { return Text(p, room + "Label_RoomCode") == "Room code: TEAM-1"; });
    ASSERT_NE(made, pictures.end()) << "the together start makes no room";
    EXPECT_EQ(Text(*made, room + "User_01/Table_Info/Label"), "Brisk");
    EXPECT_EQ(Text(*made, start + "/Label"), "Start team match");
    // A row that does not exist yet gives an empty text, so pictures from before a line arrived
    // simply do not match.
    const auto chatLine = [&](const Picture& p, int index)
    { return Text(p, room + "Chat/ScrollView/Grid/UIL_Chat_Item" + std::to_string(index) + "/Label"); };
    EXPECT_TRUE(std::any_of(made, pictures.end(),
                            [&](const Picture& p)
                            { return chatLine(p, 0) == "Brisk : Hi! Ready when you are."; }))
        << "the member's greeting never shows";
    // The text is searched for and not compared whole, because the row puts the sender's name in
    // front of " : on my way".
    EXPECT_TRUE(std::any_of(made, pictures.end(),
                            [&](const Picture& p)
                            { return chatLine(p, 1).find(" : on my way") != std::string::npos; }))
        << "the player's own line never comes back";
    EXPECT_TRUE(std::any_of(made, pictures.end(),
                            [&](const Picture& p)
                            { return chatLine(p, 2).find(longWord) != std::string::npos; }))
        << "a line of one long word shows only its sender";

    EXPECT_EQ(CountLogged(road.out, "\"method\":\"PrepareMatching\""), 1u);
    // Two lines were typed, so two are expected. A line sent twice would give 3 even if its row
    // looked right.
    EXPECT_EQ(CountLogged(road.out, "\"method\":\"chat\""), 2u);
    EXPECT_EQ(CountLogged(road.out, "\"method\":\"StartMatching\""), 1u);
    EXPECT_EQ(CountLogged(road.out, "[MatchingSocket.Notification] MatchingStart"), 1u);
    const auto picking =
        std::find_if(pictures.begin(), pictures.end(),
                     [&](const Picture& p) { return Text(p, pick + "Player_02/Label_Nickname") == "Brisk"; });
    ASSERT_NE(picking, pictures.end()) << "the found match opens no team pick";
    EXPECT_TRUE(road.Reached("reached Ingame")) << "the pick's ready never leads into the match";
    // One tap on the pick's button must give one ready message, and the check above confirms that
    // the match followed it.
    EXPECT_EQ(CountLogged(road.out, "\"method\":\"ready2Start\""), 1u);
}

// The room is set up on the test server before the program's commands run. The same code box is
// then used twice, first with a code that must be refused and then with the right one, so a
// refusal must leave the player able to try again.
TEST(MatchmakingRoadProgram, APrepareRoomIsJoinedByItsTypedCode)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "60", {"--dev"}, true, "");
    const std::optional<std::uint16_t> port = road.ReadServerPort();
    // The port is dereferenced in the next statement, so the test must stop here when there is
    // none.
    ASSERT_TRUE(port.has_value()) << "scripts/run names no test server";
    // A room that a scripted owner holds, waiting for the player with its code.
    (void)vhtest::ControlAt(
        *port, "POST", "matching/room",
        {{"roomKey", "4217"},
         {"members", {{{"nickname", "Wick"}, {"userNum", 900101}, {"chat", "Code works, welcome."}}}}});

    const std::string team = std::string(kReady) + "Part_MultiPlay/Table_MultiPlay/Btn_TeamGame";
    const std::string room = std::string(kReady) + "UIL_GameReady_TeamRoom/";
    const std::string input = "UI_Global/UIG_MessageBox_Input/PopupInput";
    const std::string enter = "UI_Global/UIG_MessageBox_Input/Button/BTN_OK";
    // The second of the two start buttons leads to the box for the code. The dump is taken once
    // its Enter button is tappable and supplies the picture in which that button's caption is
    // checked.
    std::string commands = std::string(kIntoTheLobby) + TapWhenReady("UI_Root/Camera/UIL_Lobby/Btn_GameReady") +
                           TapWhenReady(team) + TapWhenReady(team + "/Grid_Btns/Btn_TogetherMode") +
                           TapWhenReady(std::string(kReady) + "Grid_Btn_Normal/Btn_Main_02") +
                           "until tappable " + enter + "\ndump\n";
    // A code nobody holds is refused first; then the room's own.
    commands += "type " + input + " 9999\n" + TapWhenReady(enter) + "until text " + kBox +
                "MessagePivot/Label_Message The room could not be found.\ndump\n";
    // After the refusal the message must be closed and gone before the second start button is
    // tapped, and the code box is then opened afresh for the next attempt.
    commands += TapWhenReady(std::string(kBox) + "Button/BTN_OK") + "until gone " + kBox +
                "MessagePivot/Label_Message\n" + TapWhenReady(std::string(kReady) + "Grid_Btn_Normal/Btn_Main_02") +
                "until tappable " + enter + "\n";
    // The owner's greeting is the last thing awaited, so the final picture holds both the joined
    // room and its first chat line.
    commands += "type " + input + " 4217\n" + TapWhenReady(enter) + "until text " + room +
                "Chat/ScrollView/Grid/UIL_Chat_Item0/Label Wick : Code works, welcome.\ndump\nquit\n";
    EXPECT_EQ(road.Run(commands), 0);
    EXPECT_EQ(CountLogged(road.out, "error: "), 0u) << "every command of the road reaches its object";
    const std::vector<Picture> pictures = Pictures(road.out);

    EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(),
                            [&](const Picture& p) {
                                return Text(p, std::string(kBox) + "MessagePivot/Label_Message") ==
                                       "The room could not be found.";
                            }))
        << "the unknown code is not refused";
    EXPECT_TRUE(
        std::any_of(pictures.begin(), pictures.end(),
                    [&](const Picture& p)
                    { return Text(p, "UI_Global/UIG_MessageBox_Input/Button/BTN_OK/Label") == "Enter"; }))
        << "the code box names its button";
    // The refused code must have gone out exactly once: this shows that the refusal followed a
    // real request and that the box did not send it again.
    EXPECT_EQ(CountLogged(road.out, "\"roomKey\":\"9999\""), 1u);
    EXPECT_EQ(CountLogged(road.out, "E [LocalizationDB]"), 0u) << "every text of the road has its row";
    // The room is recognised by the typed code in its label, so a room of the player's own, which
    // would carry another code, does not pass.
    const auto joined =
        std::find_if(pictures.begin(), pictures.end(),
                     [&](const Picture& p) { return Text(p, room + "Label_RoomCode") == "Room code: 4217"; });
    ASSERT_NE(joined, pictures.end()) << "the typed code joins no room";
    EXPECT_EQ(Text(*joined, room + "User_01/Table_Info/Label"), "Wick");
    // The empty text is the expected result here. In the together room that the player opens, the
    // same label reads "Start team match"; for someone who joined another's room it must stay
    // blank.
    EXPECT_EQ(Text(*joined, std::string(kReady) + "Grid_Btn_Normal/Btn_Main_01/Label"), "")
        << "a member who is not the owner is offered no start";
    EXPECT_TRUE(std::any_of(joined, pictures.end(),
                            [&](const Picture& p) {
                                return Text(p, room + "Chat/ScrollView/Grid/UIL_Chat_Item0/Label") ==
                                       "Wick : Code works, welcome.";
                            }))
        << "the owner's greeting never shows";
}
