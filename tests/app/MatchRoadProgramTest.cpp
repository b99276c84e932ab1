// The road into a running match as a person takes it at the command line: scripts/run --match with
// the client of this build, the rejoin box answered with a tap, then the match screen's action log
// and notice column read from the screen pictures, and the server's record of the match socket.
// Real processes, real clock.

#include "support/Subprocess.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{
using namespace std::chrono_literals;

const std::string kClient = std::string(VH_BINARY_DIR) + "/varnholt";
const std::string kRunScript = std::string(VH_SOURCE_DIR) + "/scripts/run";
constexpr const char* kRejoinOk = "tap UI_Global/UIG_MessageBox/Button/BTN_OK";
constexpr const char* kLog = "UI_Root/Camera/UIB_Battle/Ingame_Basic/ActionLog/ActionLog/";
constexpr const char* kNotices = "UI_Root/Camera/UIB_Battle/Ingame_Basic/ActionLog/ActionNoticeLog/";
constexpr const char* kIcons = "UI_Root/Camera/UIB_Battle/Ingame_Basic/PanelStatusIcon/Container/Grid/";
constexpr const char* kTooltip = "UI_Root/Camera/UIB_Battle/Ingame_Basic/PanelStatusIcon/Container/ToolTip/Table/";

// One screen picture: the lines after a "screen at frame" line.
using Picture = std::vector<std::string>;

std::vector<Picture> Pictures(const std::vector<std::string>& out)
{
    std::vector<Picture> pictures;
    for (const std::string& line : out)
    {
        if (line.rfind("screen at frame", 0) == 0)
            pictures.emplace_back();
        else if (!pictures.empty())
            pictures.back().push_back(line);
    }
    return pictures;
}

// The label line of that object in the picture, or empty.
std::string LabelLine(const Picture& picture, const std::string& path)
{
    const std::string wanted = "  Label " + path + " ";
    for (const std::string& line : picture)
        if (line.rfind(wanted, 0) == 0)
            return line;
    return {};
}

bool Has(const std::string& line, std::string_view text)
{
    return line.find(text) != std::string::npos;
}

// The quoted text of an icon's number in the picture, or empty when it shows none.
std::string IconNumber(const Picture& picture, const std::string& icon)
{
    const std::string line = LabelLine(picture, kIcons + icon + "/label");
    const size_t open = line.find('"');
    const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
    return close == std::string::npos ? std::string() : line.substr(open + 1, close - open - 1);
}

// Whether the picture shows the icon: its number, or the tap its object takes.
bool ShowsIcon(const Picture& picture, const std::string& icon)
{
    const std::string path = kIcons + icon;
    for (const std::string& line : picture)
        if (line == "tap " + path || line.rfind("  Label " + path + "/", 0) == 0)
            return true;
    return false;
}

bool AllDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

TEST(MatchRoadProgram, TheRejoinBoxLeadsIntoTheRunningMatchWhoseLogShowsWhatTheServerPushed)
{
    vh_test::TempFolder folder;
    const std::string data = folder / "player";
    vhtest::Subprocess run({"env", "VARNHOLT_CLIENT=" + kClient, "LC_ALL=", "LC_MESSAGES=", "LANG=en_US.UTF-8",
                            kRunScript, "--data", data, "--match", "match-road", "--interactive", "--timeout",
                            "90"});
    std::vector<std::string> out;
    bool boxShown = false;
    bool offered = false;
    while (auto line = run.ReadLine(120s))
    {
        out.push_back(*line);
        boxShown = boxShown || Has(*line, "Rejoining your match in progress.");
        if (boxShown && Has(*line, kRejoinOk))
        {
            offered = true;
            break;
        }
    }
    ASSERT_TRUE(offered) << "the lobby's first request shows the rejoin box with its OK";

    // OK, then a picture every third of a second for about fourteen seconds of the match; half
    // way, a tap on the character's first skill icon.
    std::string commands = "wait 20\n" + std::string(kRejoinOk) + "\nuntil ingame\n";
    for (int i = 0; i < 42; ++i)
    {
        if (i == 21)
            commands += "tap " + std::string(kIcons) + "SkillIcon_1101\n";
        commands += "wait 20\ndump\n";
    }
    commands += "quit\n";
    ASSERT_TRUE(run.WriteStdin(commands));
    while (auto line = run.ReadLine(60s))
        out.push_back(*line);
    EXPECT_EQ(run.Wait(30s), 0);
    ASSERT_NE(std::find(out.begin(), out.end(), "reached Ingame"), out.end());

    // The pushed lines in the order they came, one slot each (the first use of the slots is in
    // order), and the announcement in the notice column in the notice colour.
    const std::vector<std::string> expected = {
        "\"Your legs grow heavy and your steps slow.\"",
        "\"A thick fog settles over the area.\"",
        "\"A flock of birds has appeared in the sky.\"|\"Birds take off noisily.\"",
        "\"Tamsin fell to Mira's Spiked glove.\\n6 survivors remain.\"",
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
        builtShown = builtShown || (ShowsIcon(picture, "SkillIcon_1101") && AllDigits(IconNumber(picture, "SkillIcon_1102")) &&
                                    ShowsIcon(picture, "SkillIcon_2001") && ShowsIcon(picture, "S300050") &&
                                    AllDigits(IconNumber(picture, "SkillIcon_13510")));
        const std::string seconds = IconNumber(picture, "SkillIcon_13510");
        if (AllDigits(seconds) && (effectSeconds.empty() || effectSeconds.back() != seconds))
            effectSeconds.push_back(seconds);
        pushedShown = pushedShown || (ShowsIcon(picture, "S300020") && AllDigits(IconNumber(picture, "SkillIcon_13503")) &&
                                      ShowsIcon(picture, "SkillIcon_13505") &&
                                      IconNumber(picture, "SkillIcon_2502") == "2/3" && ShowsIcon(picture, "S300060"));
        tooltipShown = tooltipShown || (Has(LabelLine(picture, std::string(kTooltip) + "Label_Name"), "Steady Nerves") &&
                                        Has(LabelLine(picture, std::string(kTooltip) + "Label_Desc"),
                                            "Your hands stay steady in a pinch."));
    }
    EXPECT_TRUE(builtShown) << "no picture shows the strip built from the rejoin";
    EXPECT_GE(effectSeconds.size(), 2u) << "the effect's icon does not count its seconds";
    EXPECT_TRUE(pushedShown) << "no picture shows what the pushes added to the strip";
    EXPECT_TRUE(tooltipShown) << "no picture shows the tapped icon's tooltip";
    const Picture& last = pictures.back();
    EXPECT_FALSE(ShowsIcon(last, "S300020")) << "the effect the server ended keeps its icon";
    EXPECT_FALSE(ShowsIcon(last, "SkillIcon_13510")) << "the effect that ended on the server's answer keeps its icon";
    EXPECT_TRUE(ShowsIcon(last, "SkillIcon_13505")) << "the area status without a time went";

    // The server's record: the rejoin, and one end request per timer the server owns: the item
    // skill's duration and the request-data effect's; the plain effect pushed later ends on the
    // server's word, before its own time.
    std::ifstream record(data + ".match.jsonl");
    ASSERT_TRUE(record.good());
    std::map<std::string, int> methods;
    std::map<int, int> finished;
    for (std::string line; std::getline(record, line);)
    {
        const nlohmann::json entry = nlohmann::json::parse(line);
        ASSERT_TRUE(entry.at("envelope").is_object()) << line;
        const nlohmann::json& envelope = entry.at("envelope");
        ++methods[envelope.value("method", "")];
        if (envelope.value("method", "") == "finishSkillDuration")
            ++finished[envelope.at("param").at("skillId").get<int>()];
    }
    EXPECT_EQ(methods["reJoinRoom"], 1);
    EXPECT_GE(methods["ready2Move"], 1);
    EXPECT_EQ(finished, (std::map<int, int>{{2501, 1}, {13510, 1}}));
}
