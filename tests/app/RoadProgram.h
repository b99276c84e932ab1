#pragma once

// The road into a running match as a person takes it at the command line (scripts/run --match
// with a scenario, match-road unless a test names another, and the client of this build), and what
// its screen pictures and the server's record of the match socket hold. Real processes; the client
// unpaced (scripts/run --unpaced) unless the road asks for the real clock: its frames run back to
// back and each moves the game's time on by one frame, the server's game clock keeps to the
// client's, so that a count-down, a match timer, a tween or a revival passes in frames rather than
// seconds, and the same frames on a loaded machine as on an idle one. What the road waits for is a
// condition (an "until"); --timeout bounds each wait in real seconds.
//
// Every road also reads the client's log when it ends: a line that reports a missing picture,
// template, atlas or text row fails the test, since the player would meet an empty widget or a raw
// key there (MissingContent below).

#include "support/Subprocess.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace road_program
{
using namespace std::chrono_literals;

inline const std::string kClient = std::string(VH_BINARY_DIR) + "/varnholt";
inline const std::string kRunScript = std::string(VH_SOURCE_DIR) + "/scripts/run";
inline constexpr const char* kRejoinOk = "tap UI_Global/UIG_MessageBox/Button/BTN_OK";
inline constexpr const char* kHud = "UI_Root/Camera/UIB_Battle/Ingame_Basic/";
inline constexpr const char* kItemPopup = "UI_Root/Camera/UIB_Battle/Ingame_ItemPopup/";
inline constexpr const char* kLog = "UI_Root/Camera/UIB_Battle/Ingame_Basic/ActionLog/ActionLog/";
inline constexpr const char* kNotices = "UI_Root/Camera/UIB_Battle/Ingame_Basic/ActionLog/ActionNoticeLog/";
inline constexpr const char* kIcons =
    "UI_Root/Camera/UIB_Battle/Ingame_Basic/PanelStatusIcon/Container/Grid/";
inline constexpr const char* kTooltip =
    "UI_Root/Camera/UIB_Battle/Ingame_Basic/PanelStatusIcon/Container/ToolTip/Table/";

// Into the lobby of a run's first visit: the test server's promotion notice opens over it, and the
// road closes the popup once its close takes the tap, then waits until it has gone.
inline constexpr const char* kIntoTheLobby =
    "until lobby\nuntil tappable UI_Root/Camera/UIL_NoticePopup/Button_Close\n"
    "tap UI_Root/Camera/UIL_NoticePopup/Button_Close\nuntil gone "
    "UI_Root/Camera/UIL_NoticePopup/Button_Close\n";
// A player whose league has opened the research lab meets its tour on the lobby's first visit
// from a new device; a road that is about something else skips it, as such a player would.
inline constexpr const char* kPastTheResearchTour =
    "until tappable UI_Root/Camera/Tutorial/TutorialUI_TouchBackBG/TopRigth/BTN_Skip\n"
    "tap UI_Root/Camera/Tutorial/TutorialUI_TouchBackBG/TopRigth/BTN_Skip\n"
    "until gone UI_Root/Camera/Tutorial/TutorialUI_TouchBackBG/BTN_TouchBG\n";

// A tap as a player makes it once the object takes it: a tap reaches it, its button takes the
// click, and it has settled (a popup that fades in drops a tap until its fade is over).
inline std::string TapWhenReady(const std::string& path)
{
    return "until tappable " + path + "\nuntil settled " + path + "\ntap " + path + "\n";
}

// One screen picture: the lines after a "screen at frame" line.
using Picture = std::vector<std::string>;

inline std::vector<Picture> Pictures(const std::vector<std::string>& out)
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
inline std::string LabelLine(const Picture& picture, const std::string& path)
{
    const std::string wanted = "  Label " + path + " ";
    for (const std::string& line : picture)
        if (line.rfind(wanted, 0) == 0)
            return line;
    return {};
}

// The line of that object's widget of the kind ("Sprite", "Texture"...) in the picture, or empty.
inline std::string WidgetLine(const Picture& picture, const std::string& kind, const std::string& path)
{
    const std::string wanted = "  " + kind + " " + path + " ";
    for (const std::string& line : picture)
        if (line.rfind(wanted, 0) == 0)
            return line;
    return {};
}

inline bool Has(const std::string& line, std::string_view text)
{
    return line.find(text) != std::string::npos;
}

// Whether the picture draws the panel at that path.
inline bool ShowsPanel(const Picture& picture, const std::string& panel)
{
    return std::any_of(picture.begin(), picture.end(),
                       [&](const std::string& line) { return line.rfind("panel " + panel + " ", 0) == 0; });
}

// The quoted text of a label line, or empty.
inline std::string QuotedText(const std::string& line)
{
    const size_t open = line.find('"');
    const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
    return close == std::string::npos ? std::string() : line.substr(open + 1, close - open - 1);
}

// The quoted text of an icon's number in the picture, or empty when it shows none.
inline std::string IconNumber(const Picture& picture, const std::string& icon)
{
    return QuotedText(LabelLine(picture, kIcons + icon + "/label"));
}

// Whether the picture shows the icon: its number, or the tap its object takes.
inline bool ShowsIcon(const Picture& picture, const std::string& icon)
{
    const std::string path = kIcons + icon;
    for (const std::string& line : picture)
        if (line == "tap " + path || line.rfind("  Label " + path + "/", 0) == 0)
            return true;
    return false;
}

// How many output lines hold the text.
inline size_t CountLogged(const std::vector<std::string>& out, std::string_view text)
{
    return std::count_if(out.begin(), out.end(), [text](const std::string& line) { return Has(line, text); });
}

inline bool AllDigits(const std::string& text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What the client logs when a screen asks for content that is not there: a file no bundle holds, a
// template nobody can include, an atlas template without its atlas, a picture a widget cannot
// find, a text key without its row.
inline constexpr std::string_view kMissingContentMarks[] = {
    "Not Found File!!!",
    "Resource is null - ",
    "[TemplateRegistry] no template named",
    "does not exist; the object keeps only its own parts",
    "carries no atlas",
    "carries no screen component",
    "carries no overlay component",
    "] no sprite at",
    "] no texture at",
    "no row template in",
    "no template to copy",
    "[LocalizationDB] Failed to find string",
    "] missing picture ",
    // A screen picture (`shot`) that could not draw a texture, a font or a story picture.
    "drawn as a marked box",
    "drawn as marked boxes",
};
// The lines of the text lookup that are no missing row.
inline constexpr std::string_view kTextLookupOther[] = {"ERROR ", "StringFormat ", "merging", "GameTextLoad",
                                                        "Failed to find string"};

// Text rows absent on purpose: the lookup is asked first and a missing row chooses another text.
struct AbsentOnPurpose
{
    std::string_view line; // a text the log line holds
    std::string_view reason;
};
inline const std::vector<AbsentOnPurpose> kAbsentOnPurpose = {
    // The numbered lists of the game text (scenario choices, rule-book titles and pages,
    // background stories) are read row by row until the first row that is not there.
    {"Failed to find string lobby_scenario/", "a scenario menu's choices end at the first missing row"},
    {"Failed to find string scenario_faq/", "a rule book's titles and pages end at the first missing row"},
    {"Failed to find string scenario_background/", "a background story's pages end at the first missing row"},
};

// The log lines (of a client's whole log) that report missing content, less those absent on
// purpose.
inline std::vector<std::string> MissingContent(const std::vector<std::string>& log)
{
    std::vector<std::string> missing;
    for (const std::string& line : log)
    {
        bool reported = false;
        for (std::string_view mark : kMissingContentMarks)
            reported = reported || Has(line, mark);
        // "[LocalizationDB] <key>": a lookup that found no row and shows the key itself.
        static constexpr std::string_view kLookup = "[LocalizationDB] ";
        if (const size_t at = line.find(kLookup); !reported && at != std::string::npos)
        {
            const std::string_view rest = std::string_view(line).substr(at + kLookup.size());
            reported = std::none_of(std::begin(kTextLookupOther), std::end(kTextLookupOther),
                                    [rest](std::string_view other) { return rest.starts_with(other); });
        }
        if (reported &&
            std::none_of(kAbsentOnPurpose.begin(), kAbsentOnPurpose.end(),
                         [&line](const AbsentOnPurpose& absent) { return Has(line, absent.line); }))
            missing.push_back(line);
    }
    return missing;
}

// How a road's client keeps time: unpaced (the default), or on the real clock as a player's does,
// so that the paced path stays tested (the sign-in and a queued match).
enum class Pacing
{
    Unpaced,
    RealClock,
};

// The client on the road, in English, its output collected line by line.
class Road
{
public:
    // With `withLog` the client's log lines join its output; otherwise they go to
    // "<data>.client.log". `scenario` is what the running match plays (a name in the test server's
    // scenarios), none for a player with no match running.
    Road(const std::string& data, const std::string& seconds, std::vector<std::string> extra = {},
         bool withLog = false, const std::string& scenario = "match-road", Pacing pacing = Pacing::Unpaced)
        : _logFile(withLog ? std::string() : data + ".client.log"),
          _run(Arguments(data, seconds, std::move(extra), scenario, pacing),
               withLog ? vhtest::Subprocess::Stderr::Output : vhtest::Subprocess::Stderr::File, _logFile)
    {
    }
    // Ends the client (as its end of input would) and fails the test on any missing content its
    // log reports.
    ~Road()
    {
        _run.CloseStdin();
        if (!_run.Wait(10s))
            _run.Kill();
        Drain();
        std::vector<std::string> log = out;
        if (!_logFile.empty())
        {
            std::ifstream file(_logFile);
            for (std::string line; std::getline(file, line);)
                log.push_back(line);
        }
        const std::vector<std::string> missing = MissingContent(log);
        std::string listed;
        for (const std::string& line : missing)
            listed += "\n  " + line;
        EXPECT_TRUE(missing.empty()) << "the client's log reports missing content:" << listed;
    }
    Road(const Road&) = delete;
    Road& operator=(const Road&) = delete;

    // Reads until the lobby's rejoin box offers its OK.
    bool WaitForTheRejoinBox()
    {
        bool boxShown = false;
        while (auto line = _run.ReadLine(120s))
        {
            out.push_back(*line);
            boxShown = boxShown || Has(*line, "Rejoining your match in progress.");
            if (boxShown && Has(*line, kRejoinOk))
                return true;
        }
        return false;
    }
    // Reads until scripts/run names the test server it started (a road made `withLog`); its port.
    std::optional<std::uint16_t> ReadServerPort()
    {
        static constexpr std::string_view kStarted = "scripts/run: test server at http://127.0.0.1:";
        while (auto line = _run.ReadLine(120s))
        {
            out.push_back(*line);
            const size_t at = line->find(kStarted);
            if (at == std::string::npos)
                continue;
            unsigned port = 0;
            const char* first = line->data() + at + kStarted.size();
            const auto [end, error] = std::from_chars(first, line->data() + line->size(), port);
            if (error != std::errc() || end == first || port == 0 || port > 65535)
                return std::nullopt;
            return static_cast<std::uint16_t>(port);
        }
        return std::nullopt;
    }
    // Sends commands without waiting for the client: for a road that goes on after what another
    // client or the server's control did meanwhile.
    bool Send(const std::string& commands) { return _run.WriteStdin(commands); }
    // Reads until a line holds the text; false when none came in time. Another client on the road
    // beside is drained meanwhile, so that its output never fills its pipe and stalls it.
    bool ReadUntil(std::string_view text, std::chrono::milliseconds limit = 120s, Road* beside = nullptr)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline && !_run.OutputEnded())
        {
            if (beside != nullptr)
                beside->Drain();
            if (auto line = _run.ReadLine(50ms))
            {
                out.push_back(*line);
                if (Has(*line, text))
                    return true;
            }
        }
        return false;
    }
    // Runs the commands to the client's end and fails the test unless it ended well, every command
    // reached its object and every text had its row; the pictures it printed.
    std::vector<Picture> RunChecked(const std::string& commands)
    {
        EXPECT_EQ(Run(commands), 0);
        EXPECT_EQ(CountLogged(out, "error: "), 0u) << "every command of the road reaches its object";
        EXPECT_EQ(CountLogged(out, "E [LocalizationDB]"), 0u) << "every text of the road has its row";
        return Pictures(out);
    }
    // Sends the commands and reads everything up to the client's end; its exit code (none when it
    // did not end in time). A client beside is drained meanwhile.
    std::optional<int> Run(const std::string& commands, Road* beside = nullptr)
    {
        if (!_run.WriteStdin(commands))
            return std::nullopt;
        if (beside == nullptr)
            while (auto line = _run.ReadLine(90s))
                out.push_back(*line);
        else
        {
            auto quietSince = std::chrono::steady_clock::now();
            while (!_run.OutputEnded() && std::chrono::steady_clock::now() - quietSince < 90s)
            {
                beside->Drain();
                if (auto line = _run.ReadLine(50ms))
                {
                    out.push_back(*line);
                    quietSince = std::chrono::steady_clock::now();
                }
            }
        }
        const std::optional<int> code = _run.Wait(30s);
        // A wait that ran out, or a command that missed, is named in the test's output.
        if (code != 0)
            for (const std::string& line : out)
                if (line.rfind("error: ", 0) == 0)
                    std::cerr << "the client: " << line << "\n";
        return code;
    }
    // Takes what the client has written so far, without waiting.
    void Drain()
    {
        while (auto line = _run.ReadLine(0ms))
            out.push_back(*line);
    }
    [[nodiscard]] bool Reached(const std::string& line) const
    {
        return std::find(out.begin(), out.end(), line) != out.end();
    }

    std::vector<std::string> out;

private:
    // Declared before the process, which writes to it from its start.
    std::string _logFile;

    static std::vector<std::string> Arguments(const std::string& data, const std::string& seconds,
                                              std::vector<std::string> extra, const std::string& scenario,
                                              Pacing pacing)
    {
        std::vector<std::string> arguments{"env",
                                           "VARNHOLT_CLIENT=" + kClient,
                                           "LC_ALL=",
                                           "LC_MESSAGES=",
                                           "LANG=en_US.UTF-8",
                                           kRunScript,
                                           "--data",
                                           data};
        if (!scenario.empty())
            arguments.insert(arguments.end(), {"--match", scenario});
        // The log that the missing-content check reads is written only in development mode.
        if (std::find(extra.begin(), extra.end(), "--dev") == extra.end())
            arguments.push_back("--dev");
        if (pacing == Pacing::Unpaced)
            arguments.push_back("--unpaced");
        arguments.insert(arguments.end(), {"--interactive", "--timeout", seconds});
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return arguments;
    }

    vhtest::Subprocess _run;
};

// The envelopes the match socket received, in order, from the server's record.
inline std::vector<nlohmann::json> ReceivedEnvelopes(const std::string& data)
{
    std::vector<nlohmann::json> envelopes;
    std::ifstream record(data + ".match.jsonl");
    EXPECT_TRUE(record.good());
    for (std::string line; std::getline(record, line);)
    {
        const nlohmann::json entry = nlohmann::json::parse(line);
        EXPECT_TRUE(entry.at("envelope").is_object()) << line;
        envelopes.push_back(entry.at("envelope"));
    }
    return envelopes;
}

} // namespace road_program
