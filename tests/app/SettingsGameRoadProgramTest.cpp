// The settings popup's game page as a person takes it at the command line, with a fresh data
// folder: the bar's menu, its settings entry, the game tab, a battle line typed and confirmed. The
// server's record of the account (its state file beside the data folder) and the answer to the
// user-modify request hold the line, and the page shows it. The run reads the popup's paths from
// the client's own screen pictures, so it follows the popup's layout wherever the tab row and the
// page stand in it.

#include "RoadProgram.h"
#include "support/TempFolder.h"

#include <nlohmann/json.hpp>

using namespace road_program;

namespace
{

constexpr const char* kMenu = "UI_Global/UIL_LobbyGlobalUI/NaviBar/BTN_Hamburger";
constexpr const char* kSettingEntry = "UI_Global/UIL_LobbyGlobalUI/NaviBar/HamburgerWindow/Entries/BTN_Setting";
// Wherever the popup manager places it.
constexpr const char* kPopup = "UIL_SettingPopup/";
constexpr const char* kBoxMessage = "UI_Global/UIG_MessageBox/MessagePivot/Label_Message";
// An unknown command: its error line tells that every command before it has run.
constexpr const char* kMark = "mark";
constexpr const char* kLine = "Charge on";

// The client of this build through scripts/run, interactive and unpaced as every road, its log
// joined to its output: fed in steps, each read up to the error line of a mark sent after it.
class SteppedRun
{
public:
    explicit SteppedRun(const std::string& data)
        : _run({"env", "VARNHOLT_CLIENT=" + kClient, "LC_ALL=", "LC_MESSAGES=", "LANG=en_US.UTF-8", kRunScript,
                "--data", data, "--unpaced", "--interactive", "--timeout", "150", "--dev"},
               vhtest::Subprocess::Stderr::Output)
    {
    }
    // Runs the commands; false when the client ended or fell silent before their mark.
    bool Step(const std::string& commands)
    {
        if (!_run.WriteStdin(commands + kMark + "\n"))
            return false;
        while (auto line = _run.ReadLine(90s))
        {
            out.push_back(*line);
            if (Has(*line, "error: unknown command \"mark\""))
                return true;
        }
        return false;
    }
    std::optional<int> Quit()
    {
        if (!_run.WriteStdin("quit\n"))
            return std::nullopt;
        while (auto line = _run.ReadLine(60s))
            out.push_back(*line);
        return _run.Wait(30s);
    }
    // The last tappable object the client listed with `under` in its path and `/name` at its end.
    [[nodiscard]] std::string TapPath(const std::string& under, const std::string& name) const
    {
        for (auto line = out.rbegin(); line != out.rend(); ++line)
        {
            const std::string suffix = "/" + name;
            if (line->rfind("tap ", 0) == 0 && Has(*line, under) && line->size() >= suffix.size() &&
                line->compare(line->size() - suffix.size(), suffix.size(), suffix) == 0)
                return line->substr(4);
        }
        return {};
    }

    std::vector<std::string> out;

private:
    vhtest::Subprocess _run;
};

// The answer the client logged to its last user-modify request ("/api/users/" and the account's
// number), as JSON; null when none.
nlohmann::json LastModifyAnswer(const std::vector<std::string>& out)
{
    static constexpr std::string_view kSend = "[RequestDelegate] SEND: ";
    static constexpr std::string_view kResult = "[RequestDelegate] RESULT: ";
    static constexpr std::string_view kPath = "/api/users/";
    for (size_t i = out.size(); i-- > 0;)
    {
        const size_t path = out[i].find(kPath);
        if (!Has(out[i], kSend) || path == std::string::npos || !AllDigits(out[i].substr(path + kPath.size())))
            continue;
        for (size_t j = i + 1; j < out.size(); ++j)
        {
            const size_t result = out[j].find(kResult);
            if (result != std::string::npos)
                return nlohmann::json::parse(out[j].substr(result + kResult.size()), nullptr, false);
        }
        return nullptr;
    }
    return nullptr;
}

} // namespace

TEST(SettingsGameRoadProgram, ABattleLineTypedOnTheGamePageReachesTheServersRecordOfTheAccount)
{
    vh_test::TempFolder folder;
    const std::string data = folder / "player";
    SteppedRun run(data);

    // The menu, its settings entry: the popup opens on its basic page.
    ASSERT_TRUE(run.Step(std::string(kIntoTheLobby) + TapWhenReady(kMenu) + TapWhenReady(kSettingEntry) +
                         "until shown UI_Root/Camera/UIL_SettingPopup/Label_SettingTitle\ndump\n"));
    const std::string gameTab = run.TapPath(kPopup, "Btn_Game");
    ASSERT_FALSE(gameTab.empty()) << "the settings entry opens no settings popup with a game tab";
    // The game tab shows the game page with its line fields.
    // The page switches in its tab's animation, which nothing names: its frames.
    ASSERT_TRUE(run.Step(TapWhenReady(gameTab) + "wait 30\ndump\n"));
    const std::string field = run.TapPath(kPopup, "Input_WatchWord");
    const std::string send = run.TapPath(kPopup, "Btn_WatchWord");
    ASSERT_FALSE(field.empty()) << "the game tab shows no battle line field";
    ASSERT_FALSE(send.empty()) << "the game tab shows no battle line button";
    // The line typed and confirmed; the box that says so.
    ASSERT_TRUE(run.Step("type " + field + " " + kLine + "\n" + TapWhenReady(send) + "until text " + kBoxMessage +
                         " Your battle line has been changed.\ndump\n"));
    const std::vector<Picture> pictures = Pictures(run.out);
    ASSERT_FALSE(pictures.empty());
    const Picture& changed = pictures.back();
    EXPECT_EQ(QuotedText(LabelLine(changed, kBoxMessage)), "Your battle line has been changed.");
    // The emptied field shows the new line as its placeholder.
    EXPECT_EQ(QuotedText(LabelLine(changed, field + "/Label")), kLine);
    EXPECT_EQ(run.Quit(), 0);

    EXPECT_EQ(CountLogged(run.out, "error: "), 3u) << "only the three marks are unknown commands";
    EXPECT_EQ(CountLogged(run.out, "E [LocalizationDB]"), 0u) << "every text of the road has its row";
    // The server answered the account with the line (the start-up sends the settings too, before).
    const nlohmann::json answer = LastModifyAnswer(run.out);
    ASSERT_TRUE(answer.is_object()) << "the line was never sent";
    EXPECT_EQ(answer["cod"], 200);
    EXPECT_EQ(answer["rst"]["user"]["wwd"], kLine);
    // ... and keeps it in its record of the account, which the next sign-in answers.
    std::ifstream state(data + ".server.json");
    ASSERT_TRUE(state.good());
    const nlohmann::json accounts = nlohmann::json::parse(state)["accounts"];
    const auto account = std::find_if(accounts.begin(), accounts.end(), [&](const nlohmann::json& entry)
                                      { return entry["userNum"] == answer["rst"]["user"]["unm"]; });
    ASSERT_NE(account, accounts.end()) << accounts.dump();
    EXPECT_EQ((*account)["user"]["wwd"], kLine);
}
