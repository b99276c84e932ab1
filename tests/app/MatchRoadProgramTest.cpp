// The road into a running match: the rejoin box answered with a tap, then the match screen's action
// log and notice column read from the screen pictures, and the server's record of the match socket.

#include "RoadProgram.h"
#include "support/TempFolder.h"

using namespace road_program;

TEST(MatchRoadProgram, TheRejoinBoxLeadsIntoTheRunningMatchWhoseLogShowsWhatTheServerPushed)
{
    vh_test::TempFolder folder;
    const std::string data = folder / "player";
    Road road(data, "90");
    ASSERT_TRUE(road.WaitForTheRejoinBox()) << "the lobby's first request shows the rejoin box with its OK";

    // OK, then a picture every third of a second for about fourteen seconds of the match; half
    // way, a tap on the character's first skill icon.
    std::string commands = TapWhenReady("UI_Global/UIG_MessageBox/Button/BTN_OK") + "until ingame\n";
    for (int i = 0; i < 42; ++i)
    {
        if (i == 21)
            commands += "tap " + std::string(kIcons) + "SkillIcon_1101\n";
        commands += "wait 20\ndump\n";
    }
    commands += "quit\n";
    EXPECT_EQ(road.Run(commands), 0);
    const std::vector<std::string>& out = road.out;
    ASSERT_TRUE(road.Reached("reached Ingame"));

    // The pushed lines in the order they came, one slot each (the first use of the slots is in
    // order), and the announcement in the notice column in the notice colour.
    const std::vector<std::string> expected = {
        "\"Your legs grow heavy and your steps slow.\"",
        "\"A thick fog settles over the area.\"",
        "\"A flock of birds has appeared in the sky.\"|\"Birds take off noisily.\"",
        "\"Tamsin fell to Mira's Spiked glove.\\n7 survivors remain.\"",
    };
    const auto matches = [](const std::string& line, const std::string& alternatives)
    {
        size_t start = 0;
        while (start <= alternatives.size())
        {
            size_t end = alternatives.find('|', start);
            if (end == std::string::npos)
                end = alternatives.size();
            if (Has(line, alternatives.substr(start, end - start)))
                return true;
            start = end + 1;
        }
        return false;
    };
    bool logShown = false;
    bool noticeShown = false;
    for (const Picture& picture : Pictures(out))
    {
        bool all = true;
        for (size_t i = 0; i < expected.size(); ++i)
            all = all && matches(LabelLine(picture, kLog + ("Log_" + std::to_string(i))), expected[i]);
        logShown = logShown || all;
        const std::string notice = LabelLine(picture, std::string(kNotices) + "Notice_0");
        noticeShown = noticeShown || (Has(notice, "\"Someone has reached level 6!\" colours FFDF48"));
    }
    EXPECT_TRUE(logShown) << "no picture shows the four lines in their slots";
    EXPECT_TRUE(noticeShown) << "no picture shows the announcement in yellow";

    // The status strip: at first the character's two skills (the field skill counting its
    // cool-down), the item skill, the effect counting its seconds and the wounded arm; after the
    // pushes the new effect, the area statuses with and without a time, the item skill's stack and
    // the wounded leg; at the end the effect the server ended is gone. The tap shows the tapped
    // skill's name and description in the tooltip.
    const std::vector<Picture> pictures = Pictures(out);
    ASSERT_FALSE(pictures.empty());
    bool builtShown = false;
    std::vector<std::string> effectSeconds;
    bool pushedShown = false;
    bool tooltipShown = false;
    for (const Picture& picture : pictures)
    {
        builtShown = builtShown || (ShowsIcon(picture, "SkillIcon_1101") &&
                                    AllDigits(IconNumber(picture, "SkillIcon_1102")) &&
                                    ShowsIcon(picture, "SkillIcon_2001") && ShowsIcon(picture, "S300050") &&
                                    AllDigits(IconNumber(picture, "SkillIcon_13510")));
        const std::string seconds = IconNumber(picture, "SkillIcon_13510");
        if (AllDigits(seconds) && (effectSeconds.empty() || effectSeconds.back() != seconds))
            effectSeconds.push_back(seconds);
        pushedShown = pushedShown ||
                      (ShowsIcon(picture, "S300020") && AllDigits(IconNumber(picture, "SkillIcon_13503")) &&
                       ShowsIcon(picture, "SkillIcon_13505") &&
                       IconNumber(picture, "SkillIcon_2502") == "2/3" && ShowsIcon(picture, "S300060"));
        tooltipShown =
            tooltipShown || (Has(LabelLine(picture, std::string(kTooltip) + "Label_Name"), "Steady Nerves") &&
                             Has(LabelLine(picture, std::string(kTooltip) + "Label_Desc"),
                                 "Your hands stay steady in a pinch."));
    }
    EXPECT_TRUE(builtShown) << "no picture shows the strip built from the rejoin";
    EXPECT_GE(effectSeconds.size(), 2u) << "the effect's icon does not count its seconds";
    EXPECT_TRUE(pushedShown) << "no picture shows what the pushes added to the strip";
    EXPECT_TRUE(tooltipShown) << "no picture shows the tapped icon's tooltip";
    const Picture& last = pictures.back();
    EXPECT_FALSE(ShowsIcon(last, "S300020")) << "the effect the server ended keeps its icon";
    EXPECT_FALSE(ShowsIcon(last, "SkillIcon_13510"))
        << "the effect that ended on the server's answer keeps its icon";
    EXPECT_TRUE(ShowsIcon(last, "SkillIcon_13505")) << "the area status without a time went";

    // The server's record: the rejoin, and one end request per timer the server owns: the item
    // skill's duration and the request-data effect's; the plain effect pushed later ends on the
    // server's word, before its own time.
    std::map<std::string, int> methods;
    std::map<int, int> finished;
    for (const nlohmann::json& envelope : ReceivedEnvelopes(data))
    {
        ++methods[envelope.value("method", "")];
        if (envelope.value("method", "") == "finishSkillDuration")
            ++finished[envelope.at("param").at("skillId").get<int>()];
    }
    EXPECT_EQ(methods["reJoinRoom"], 1);
    EXPECT_GE(methods["ready2Move"], 1);
    EXPECT_EQ(finished, (std::map<int, int>{{2501, 1}, {13510, 1}}));
}
