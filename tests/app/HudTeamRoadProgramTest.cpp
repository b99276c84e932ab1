// A team match on the road, used as a person uses it: the rejoin into the team match, the
// team-mate's call for help pushed by the server sliding in beside that team-mate's entry and
// fading out, and the alive list with the players, the pushed scores and its reconnaissance, read
// from the screen pictures and the server's record.

#include "RoadProgram.h"
#include "support/TempFolder.h"

using namespace road_program;

namespace
{

constexpr const char* kTeam = "UI_Root/Camera/UIB_Battle/PanelAllTeamPlayers/";
constexpr const char* kAlive = "UI_Root/Camera/UIB_Battle/Ingame_AliveList/";

std::string Text(const Picture& picture, const std::string& path)
{
    return QuotedText(LabelLine(picture, path));
}

// The quoted texts of every label under that path.
std::vector<std::string> TextsUnder(const Picture& picture, const std::string& path)
{
    std::vector<std::string> texts;
    for (const std::string& line : picture)
        if (line.rfind("  Label " + path, 0) == 0)
            texts.push_back(QuotedText(line));
    return texts;
}

bool Contains(const std::vector<std::string>& texts, const std::string& wanted)
{
    return std::find(texts.begin(), texts.end(), wanted) != texts.end();
}

} // namespace

TEST(HudTeamRoadProgram, TheTeamMatchRejoinsAndShowsItsPushesAlertLinesAndAliveList)
{
    vh_test::TempFolder folder;
    const std::string data = folder / "player";
    Road road(data, "200", {"--dev"}, true, "hud-team");
    ASSERT_TRUE(road.WaitForTheRejoinBox()) << "the lobby's first request shows the rejoin box with its OK";

    // The pushes come from 1.5 s after the ready answer, 0.3 s apart; a line slides for 1 s and
    // fades out over 2 s.
    std::string commands = TapWhenReady("UI_Global/UIG_MessageBox/Button/BTN_OK") + "until ingame\ndump\n";
    for (int i = 0; i < 12; ++i)
        commands += "wait 30\ndump\n";
    commands += "wait 200\ndump\n";
    commands += "tap " + std::string(kHud) + "InfoCommand/Buttons/Btn_Alive\nwait 200\ndump\n";
    commands += "tap " + std::string(kAlive) + "Btn_Reconnoiter\nwait 200\ndump\nquit\n";
    EXPECT_EQ(road.Run(commands), 0);
    ASSERT_TRUE(road.Reached("reached Ingame"));
    const std::vector<Picture> pictures = Pictures(road.out);

    // Every team push arrives and is read without a complaint.
    for (const char* push : {"updateTeamPlayer", "alertTeam", "updateTeamExp", "updateTeamInventory", "updateTeamScore",
                             "userChat"})
        EXPECT_TRUE(std::any_of(road.out.begin(), road.out.end(), [&](const std::string& line)
                                { return Has(line, "[RecvNotification] " + std::string(push) + ":"); }))
            << push;
    EXPECT_FALSE(std::any_of(road.out.begin(), road.out.end(), [](const std::string& line)
                             { return line.rfind("E ", 0) == 0 && Has(line, "Team"); }));

    // The pushed status takes Brisk from 55 to 20 of 100: Brisk's picture on the strip starts to
    // flicker, as Corvo's at 25 does, while the entry's texts stay as they are.
    const std::string strip = "UI_Root/Camera/UIB_Battle/PanelTeamStatus/Entries/";
    const auto flickers = [&](const Picture& p, const std::string& entry)
    {
        const std::string name = LabelLine(p, strip + entry + "/NickName");
        for (const std::string& line : p)
            if (line.rfind("  Texture " + strip + entry + "/Profile ", 0) == 0)
                return Has(line, " alpha ") && !name.empty() && !Has(name, " alpha ");
        return false;
    };
    EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(), [&](const Picture& p) { return flickers(p, "Entry_01"); }))
        << "Brisk's pushed health never shows on the strip";
    EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(), [&](const Picture& p) { return flickers(p, "Entry_02"); }))
        << "Corvo's low health never shows on the strip";

    // Brisk's call for help shows on Brisk's entry (the first team-mate), nowhere else, and has
    // gone once its fade-out is over.
    const std::string brisk = std::string(kTeam) + "Entries/Entry_01/Alert/Line_0/Label_Desc";
    const auto help = std::find_if(pictures.begin(), pictures.end(),
                                   [&](const Picture& p) { return Text(p, brisk) == "Help me!"; });
    ASSERT_NE(help, pictures.end()) << "the pushed alert never shows beside its sender";
    EXPECT_TRUE(TextsUnder(*help, std::string(kTeam) + "Entries/Entry_02/Alert/").empty());
    EXPECT_TRUE(TextsUnder(*help, std::string(kTeam) + "MyTeamAlert/").empty()) << "not the player's own";
    EXPECT_TRUE(std::any_of(help, pictures.end(), [&](const Picture& p) { return LabelLine(p, brisk).empty(); }))
        << "the line never fades out";

    // The alive list names the players it knows; its button asks for a reconnaissance.
    const auto alive = std::find_if(pictures.begin(), pictures.end(), [](const Picture& p)
                                    { return !TextsUnder(p, std::string(kAlive) + "ListScroll/").empty(); });
    ASSERT_NE(alive, pictures.end()) << "the alive list never opens";
    const std::vector<std::string> names = TextsUnder(*alive, std::string(kAlive) + "ListScroll/");
    for (const char* player : {"Brisk", "Corvo", "Dace", "Ola"})
        EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const std::string& text) { return Has(text, player); }))
            << player << " in " << testing::PrintToString(names);

    // The pushed scores, 4 to 5, head the list.
    EXPECT_EQ(Text(*alive, std::string(kAlive) + "bg_top/team/myTeamScore"), "4");
    EXPECT_EQ(Text(*alive, std::string(kAlive) + "bg_top/team/otherTeamScore"), "5");
    EXPECT_TRUE(std::any_of(alive, pictures.end(), [](const Picture& p)
                            { return Has(Text(p, std::string(kAlive) + "Btn_Reconnoiter/Label"), "(1/2)"); }))
        << "the answer's count never shows";

    std::vector<std::string> sent;
    for (const nlohmann::json& envelope : ReceivedEnvelopes(data))
        sent.push_back(envelope.value("method", ""));
    EXPECT_TRUE(Contains(sent, "reJoinRoom"));
    EXPECT_TRUE(Contains(sent, "reconnoiter")) << testing::PrintToString(sent);
}

namespace
{

constexpr const char* kStrip = "UI_Root/Camera/UIB_Battle/PanelTeamStatus/Entries/";
constexpr const char* kStartWeapon = "UI_Root/Camera/UIB_Battle/PanelStartWeapon/";
constexpr const char* kChat = "UI_Root/Camera/UIB_Battle/ChattingManager/";
constexpr const char* kRest = "UI_Root/Camera/UIB_Battle/Ingame_Rest/";

std::vector<std::string> SentMethods(const std::string& data)
{
    std::vector<std::string> sent;
    for (const nlohmann::json& envelope : ReceivedEnvelopes(data))
        sent.push_back(envelope.value("method", ""));
    return sent;
}

// The first envelope of that method, or null.
nlohmann::json FirstSent(const std::string& data, const std::string& method)
{
    for (const nlohmann::json& envelope : ReceivedEnvelopes(data))
        if (envelope.value("method", "") == method)
            return envelope;
    return nullptr;
}

bool Tappable(const Picture& picture, const std::string& path)
{
    return std::find(picture.begin(), picture.end(), "tap " + path) != picture.end();
}

} // namespace

// The strip beside the match screen, the starting-weapon offer, the shared boxes and the chat in
// one client run: the chat comes last, since it stays open over the rest of the screen.
TEST(HudTeamRoadProgram, TheStripTheStartingWeaponTheBoxesAndTheChatReachTheServer)
{
    vh_test::TempFolder folder;
    const std::string data = folder / "player";
    Road road(data, "200", {"--dev"}, true, "hud-team");
    ASSERT_TRUE(road.WaitForTheRejoinBox()) << "the lobby's first request shows the rejoin box with its OK";

    std::string commands = TapWhenReady("UI_Global/UIG_MessageBox/Button/BTN_OK") + "until ingame\nwait 300\ndump\n";
    // Back in the starting area, the tooltip about the weapon given offers the exchange.
    commands += TapWhenReady("UI_Root/Camera/UIB_Battle/PanelTooltip/Tooltip/Button") + "until tappable " +
                kStartWeapon + "Grid/StartWeapon_06\ndump\n";
    commands += TapWhenReady(std::string(kStartWeapon) + "Grid/StartWeapon_01") + "until gone " + kStartWeapon +
                "Grid/StartWeapon_01\n";
    commands += TapWhenReady(std::string(kTeam) + "TeamInventory/Box_01/BG") + "until text " + kItemPopup +
                "ItemFrameBasic/BasicInfo/Label_Name Bread\ndump\n";
    commands += TapWhenReady(std::string(kItemPopup) + "ItemFrameBasic/Btn_01") + "until gone " + kItemPopup +
                "ItemFrameBasic/BasicInfo/Label_Name\n";
    commands += TapWhenReady(std::string(kHud) + "InfoCommand/Buttons/Btn_Chat") + "until shown " + kChat +
                "Label_Input\n";
    commands += "type " + std::string(kChat) + "Label_Input on my way\nkey Return\nuntil text " + kChat +
                "Panel_Chat/WrapContent : on my way\ndump\nquit\n";
    EXPECT_EQ(road.Run(commands), 0);
    ASSERT_TRUE(road.Reached("reached Ingame"));
    const std::vector<Picture> pictures = Pictures(road.out);
    // The client pictures its screen on every change as well as on each dump: the pictures are
    // found by what they show.
    const auto offerAt = std::find_if(pictures.begin(), pictures.end(), [](const Picture& p)
                                      { return Tappable(p, std::string(kStartWeapon) + "Grid/StartWeapon_01"); });
    ASSERT_NE(offerAt, pictures.end()) << "the tooltip's tap never opens the starting-weapon panel";
    ASSERT_NE(offerAt, pictures.begin());
    const Picture& strip = *std::prev(offerAt);
    const Picture& offer = *offerAt;
    const auto boxAt = std::find_if(offerAt, pictures.end(), [](const Picture& p)
                                    { return !Text(p, std::string(kItemPopup) + "ItemFrameBasic/Btn_01/Label").empty(); });
    ASSERT_NE(boxAt, pictures.end()) << "the box's tap never opens its item";
    const Picture& box = *boxAt;
    const Picture& chat = pictures.back();

    // Each team-mate's level (level 0 reads as 1, Brisk's pushed experience made 5) and area,
    // the player's own area in green.
    EXPECT_EQ(Text(strip, std::string(kStrip) + "Entry_01/NickName"), "Brisk");
    EXPECT_EQ(Text(strip, std::string(kStrip) + "Entry_01/Level"), "Lv.5");
    EXPECT_EQ(Text(strip, std::string(kStrip) + "Entry_01/FieldName"), "Station");
    EXPECT_FALSE(Has(LabelLine(strip, std::string(kStrip) + "Entry_01/FieldName"), "colours 00DD13"));
    EXPECT_EQ(Text(strip, std::string(kStrip) + "Entry_02/NickName"), "Corvo");
    EXPECT_EQ(Text(strip, std::string(kStrip) + "Entry_02/Level"), "Lv.1");
    EXPECT_TRUE(Has(LabelLine(strip, std::string(kStrip) + "Entry_02/FieldName"), "colours 00DD13"))
        << LabelLine(strip, std::string(kStrip) + "Entry_02/FieldName");
    EXPECT_TRUE(LabelLine(strip, std::string(kStrip) + "Entry_03/NickName").empty()) << "two team-mates, two entries";

    // Six weapons besides the glove held; Wren's only familiarity above 49 is the glove's, so all
    // six show grey.
    for (int i = 1; i <= 6; ++i)
    {
        const std::string view = std::string(kStartWeapon) + "Grid/StartWeapon_0" + std::to_string(i);
        EXPECT_TRUE(Tappable(offer, view)) << i;
        const auto item = std::find_if(offer.begin(), offer.end(), [&](const std::string& line)
                                       { return line.rfind("  Texture " + view + "/Texture_Item ", 0) == 0; });
        ASSERT_NE(item, offer.end()) << view;
        EXPECT_TRUE(Has(*item, " grey")) << *item;
    }
    EXPECT_EQ(Text(box, std::string(kItemPopup) + "ItemFrameBasic/BasicInfo/Label_Name"), "Bread 1 pcs");
    EXPECT_TRUE(Tappable(box, std::string(kItemPopup) + "ItemFrameBasic/Btn_01"));

    // The typed line goes out as the team's chat and shows as the player's own.
    const std::vector<std::string> lines = TextsUnder(chat, std::string(kChat) + "Panel_Chat/WrapContent/");
    EXPECT_TRUE(Contains(lines, "Wren : on my way")) << testing::PrintToString(lines);

    const std::vector<std::string> sent = SentMethods(data);
    EXPECT_TRUE(Contains(sent, "changeStartWeapon")) << testing::PrintToString(sent);
    const nlohmann::json take = FirstSent(data, "downloadTeamItem");
    ASSERT_TRUE(take.is_object()) << testing::PrintToString(sent);
    EXPECT_TRUE(Has(take.dump(), "team-bread")) << take.dump();
    const nlohmann::json line = FirstSent(data, "chat");
    ASSERT_TRUE(line.is_object()) << testing::PrintToString(sent);
    EXPECT_EQ(line["param"].value("message", ""), "on my way");
}

// The emoji button's picker sends its choice; the rest panel asks for its rates when it opens; a
// rest starts and its circle counts down.
TEST(HudTeamRoadProgram, TheEmojiGoesOutAndTheRestPanelShowsTheServersRatesAndTheRestCountsDown)
{
    vh_test::TempFolder folder;
    const std::string data = folder / "player";
    Road road(data, "200", {"--dev"}, true, "hud-team");
    ASSERT_TRUE(road.WaitForTheRejoinBox()) << "the lobby's first request shows the rejoin box with its OK";

    std::string commands = TapWhenReady("UI_Global/UIG_MessageBox/Button/BTN_OK") + "until ingame\nwait 300\n";
    // First an emoji from the HUD's emoji button; the picker stays until its close area is tapped.
    commands += TapWhenReady(std::string(kHud) + "InfoCommand/Buttons/Emoji/Btn_Emoji") + "dump\n";
    commands += TapWhenReady("UI_Root/Camera/UIB_Battle/Ingame_Emoji/More/Grid/Emoji_Hello");
    commands += TapWhenReady("UI_Root/Camera/UIB_Battle/Ingame_Emoji/More/closeArea") +
                "until gone UI_Root/Camera/UIB_Battle/Ingame_Emoji/More/Grid/Emoji_Hello\n";
    commands += TapWhenReady(std::string(kHud) + "FieldCommand/Button_02") + "until text " + kRest +
                "Box_02/Label every second\ndump\n";
    // The rest's circle counts down on the game's time: a picture now and two seconds on.
    commands += TapWhenReady(std::string(kRest) + "Box_02") + "wait 60\ndump\nwait 120\ndump\nquit\n";
    EXPECT_EQ(road.Run(commands), 0);
    ASSERT_TRUE(road.Reached("reached Ingame"));
    const std::vector<Picture> pictures = Pictures(road.out);
    const auto panelAt = std::find_if(pictures.begin(), pictures.end(), [](const Picture& p)
                                      { return !Text(p, std::string(kRest) + "Box_02/Label").empty(); });
    ASSERT_NE(panelAt, pictures.end()) << "the rest button never opens the rest panel";
    const Picture& panel = *panelAt;

    EXPECT_TRUE(Has(Text(panel, std::string(kRest) + "Box_02/Label"), "2 every second"))
        << Text(panel, std::string(kRest) + "Box_02/Label");
    EXPECT_TRUE(Has(Text(panel, std::string(kRest) + "Box_01/Label"), "3 every second"))
        << Text(panel, std::string(kRest) + "Box_01/Label");

    const std::string circle = "UI_Root/Camera/UIB_Battle/CastingUI/Label_Time";
    std::vector<std::string> counts;
    for (const Picture& picture : pictures)
        if (const std::string count = Text(picture, circle); !count.empty())
            counts.push_back(count);
    ASSERT_FALSE(counts.empty()) << "the rest's circle never shows";
    const std::string early = counts.front();
    const std::string later = counts.back();
    EXPECT_LT(later, early) << "the circle does not count: " << early << " then " << later;

    EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(), [](const Picture& p)
                            { return Tappable(p, "UI_Root/Camera/UIB_Battle/Ingame_Emoji/More/Grid/Emoji_Hello"); }))
        << "the emoji button never opens its picker";

    const std::vector<std::string> sent = SentMethods(data);
    const nlohmann::json emoji = FirstSent(data, "chat");
    ASSERT_TRUE(emoji.is_object()) << "the chosen emoji never goes out: " << testing::PrintToString(sent);
    EXPECT_TRUE(Has(emoji.dump(), "Hello")) << emoji.dump();
    const auto info = std::find(sent.begin(), sent.end(), "restInfo");
    const auto rest = std::find(sent.begin(), sent.end(), "beginRest");
    ASSERT_NE(info, sent.end()) << testing::PrintToString(sent);
    ASSERT_NE(rest, sent.end()) << testing::PrintToString(sent);
    EXPECT_LT(info, rest);
}
