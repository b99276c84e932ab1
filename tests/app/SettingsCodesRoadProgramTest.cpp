// The basic settings page's account actions as a person takes them at the command line
// (scripts/run --interactive --show-contents, fresh data folders, real processes and clock): a
// coupon typed lights the mailbox dot of the bar's menu; and two devices against one test server,
// the second taking over the first one's account with the code the first shows, then restarting
// into it. Read from the screen pictures and the clients' logs.

#include "RoadProgram.h"
#include "support/TempFolder.h"

#include <functional>

using namespace road_program;

namespace
{

constexpr const char* kMenu = "UI_Global/UIL_LobbyGlobalUI/NaviBar/BTN_Hamburger";
constexpr const char* kEntries = "UI_Global/UIL_LobbyGlobalUI/NaviBar/HamburgerWindow/Entries/";
constexpr const char* kNickname = "UI_Global/UIL_LobbyGlobalUI/NaviBar/Btn_Profile/Table_NicName/Label_NickName";
constexpr const char* kPage = "UI_Root/Camera/UIL_SettingPopup/UIL_Setting_Basic/";
constexpr const char* kCodePopup = "UI_Root/Camera/UIL_CodeInputPopup/Table/";
constexpr const char* kBoxOk = "UI_Global/UIG_MessageBox/Button/BTN_OK";
constexpr const char* kBoxText = "UI_Global/UIG_MessageBox/MessagePivot/Label_Message";
constexpr const char* kStartBoxOk = "UI_Root/UIS_StartSceneUI/UIS_MessageBox/Button/BTN_OK";

// The bar's settings entry opens the settings popup, which another part of the lobby provides; on
// a tree without it these runs cannot start.
std::string Text(const Picture& picture, const std::string& path)
{
    return QuotedText(LabelLine(picture, path));
}

// Whether a line is the client's log rather than a screen picture or the front end's own output.
bool IsLogLine(const std::string& line)
{
    return !(line.rfind("  ", 0) == 0 || line.rfind("tap ", 0) == 0 || line.rfind("panel ", 0) == 0 ||
             line.rfind("screen at frame", 0) == 0 || line.rfind("draw calls", 0) == 0 ||
             line.rfind("reached ", 0) == 0);
}

// One client of scripts/run, unpaced as every road, driven as a person at its terminal: commands
// written while it runs, its output (log lines included) read as it comes.
class Terminal
{
public:
    explicit Terminal(std::vector<std::string> arguments)
        : _run(Arguments(std::move(arguments)), vhtest::Subprocess::Stderr::Output)
    {
    }

    // Reads until a line satisfies the test; false when none came in time.
    bool ReadUntil(const std::function<bool(const std::string&)>& test,
                   std::chrono::seconds timeout = std::chrono::seconds(120))
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline)
        {
            auto line = _run.ReadLine(std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now()));
            if (!line)
                return false;
            out.push_back(*line);
            if (test(*line))
                return true;
        }
        return false;
    }
    bool ReadUntilLine(const std::string& wanted) { return ReadUntil([&](const std::string& l) { return l == wanted; }); }
    [[nodiscard]] bool Send(const std::string& commands) { return _run.WriteStdin(commands); }
    // A fresh folder asks before its bundles download (the contents are shown): yes, then into
    // the lobby.
    bool EnterLobby()
    {
        if (!ReadUntilLine("tap " + std::string(kStartBoxOk)) || !Send(TapWhenReady(kStartBoxOk) + kIntoTheLobby))
            return false;
        return ReadUntilLine("reached LobbyScene");
    }
    // Sends the commands and a "dump", and reads up to the picture it prints: the "until lobby"
    // after it answers at once in the lobby, which marks the picture's end.
    bool Do(const std::string& commands)
    {
        if (!Send(commands + "dump\nuntil lobby\n"))
            return false;
        return ReadUntilLine("reached LobbyScene");
    }
    // The last picture read.
    [[nodiscard]] Picture Last() const
    {
        const std::vector<Picture> all = Pictures(out);
        return all.empty() ? Picture{} : all.back();
    }
    std::optional<int> Quit()
    {
        if (!Send("quit\n"))
            return std::nullopt;
        while (auto line = _run.ReadLine(std::chrono::seconds(60)))
            out.push_back(*line);
        // A wait that ran out, or a command that missed, is named in the test's output.
        for (const std::string& line : out)
            if (line.rfind("error: ", 0) == 0)
                std::cerr << "the client: " << line << "\n";
        return _run.Wait(std::chrono::seconds(30));
    }

    std::vector<std::string> out;

private:
    static std::vector<std::string> Arguments(std::vector<std::string> extra)
    {
        std::vector<std::string> arguments{"env", "VARNHOLT_CLIENT=" + kClient, "LC_ALL=", "LC_MESSAGES=",
                                           "LANG=en_US.UTF-8", kRunScript, "--unpaced"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return arguments;
    }

    vhtest::Subprocess _run;
};

// The bar's menu opened and its settings entry tapped, each once it takes the tap.
std::string OpenSettings()
{
    return TapWhenReady(kMenu) + TapWhenReady(std::string(kEntries) + "BTN_Setting");
}

} // namespace

TEST(SettingsCodesRoadProgram, ACouponTypedInTheSettingsLightsTheMenusMailboxDot)
{
    vh_test::TempFolder folder;
    Terminal client({"--data", folder / "player", "--show-contents", "--interactive", "--timeout", "150", "--dev"});
    ASSERT_TRUE(client.EnterLobby()) << "the lobby was not reached";

    // The dot is a picture without text, which the screen dump of this build does not show: the
    // bar logs each change of it.
    const std::string lit = "[NaviBar] the menu's red dot of BTN_MailBox: on";
    ASSERT_TRUE(client.Do(TapWhenReady(kMenu) + "until shown " + kEntries + "BTN_MailBox/Label\n"));
    EXPECT_EQ(CountLogged(client.out, lit), 0u) << "a new account has no mail";
    ASSERT_TRUE(client.Do(TapWhenReady(kMenu) + "until gone " + kEntries + "BTN_MailBox/Label\n" + OpenSettings() +
                          TapWhenReady(std::string(kPage) + "Btn_Coupon") + "until tappable " + kCodePopup +
                          "Input\ntype " + kCodePopup + "Input HELLO-VARN-HOLT\n" +
                          TapWhenReady(std::string(kCodePopup) + "Button/Btn_OK") + "until text " + kBoxText +
                          " The items have been sent to your mailbox.\n"));
    EXPECT_EQ(Text(client.Last(), kBoxText), "The items have been sent to your mailbox.");
    EXPECT_EQ(CountLogged(client.out, lit), 1u) << "the coupon's mail lights the mailbox entry";
    // The box closed, the popup closed by the back key, the menu opened again: still lit.
    ASSERT_TRUE(client.Do(TapWhenReady(kBoxOk) + "until gone " + kBoxText + "\nuntil settled " + kPage +
                          "Btn_Coupon\nkey Escape\nuntil gone " + kPage + "Btn_Coupon\n" + TapWhenReady(kMenu) +
                          "until shown " + kEntries + "BTN_MailBox/Label\n"));
    EXPECT_TRUE(Has(LabelLine(client.Last(), std::string(kEntries) + "BTN_MailBox/Label"), "Mailbox"));
    EXPECT_EQ(CountLogged(client.out, "[NaviBar] the menu's red dot of BTN_MailBox: off"), 0u);
    EXPECT_EQ(client.Quit(), 0);

    EXPECT_EQ(CountLogged(client.out, "error: "), 0u) << "every command of the road reaches its object";
    EXPECT_EQ(CountLogged(client.out, "E [LocalizationDB]"), 0u) << "every text of the road has its row";
    const auto sent = std::count_if(client.out.begin(), client.out.end(), [](const std::string& line)
                                    { return Has(line, "[RequestDelegate] SEND: ") && Has(line, "/products/coupon/"); });
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(CountLogged(client.out, "/api/products/coupon/HELLOVARNHOLT</color>"), 1u) << "the dashes taken out";
}

TEST(SettingsCodesRoadProgram, ASecondDeviceTakesOverTheFirstsAccountWithItsExportCodeAndRestartsIntoIt)
{
    vh_test::TempFolder folder;
    // The first device starts the test server and stays up while the second uses it.
    Terminal first({"--data", folder / "first", "--show-contents", "--interactive", "--timeout", "150", "--dev"});
    std::optional<std::uint16_t> port;
    ASSERT_TRUE(first.ReadUntil(
        [&](const std::string& line)
        {
            static constexpr std::string_view kStarted = "scripts/run: test server at http://127.0.0.1:";
            const size_t at = line.find(kStarted);
            if (at == std::string::npos)
                return false;
            port = static_cast<std::uint16_t>(std::stoi(line.substr(at + kStarted.size())));
            return true;
        }));
    ASSERT_TRUE(first.EnterLobby());
    ASSERT_TRUE(first.Do("until shown " + std::string(kNickname) + "\n"));
    const std::string firstName = Text(first.Last(), kNickname);
    ASSERT_FALSE(firstName.empty());

    // The export code, shown in the code popup with its validity.
    ASSERT_TRUE(first.Do(OpenSettings() + TapWhenReady(std::string(kPage) + "Btn_SendOtherDevice") +
                         "until shown " + kCodePopup + "Input/Label\nuntil text " + kCodePopup +
                         "Label_Timer Code valid for: \n"));
    const std::string code = Text(first.Last(), std::string(kCodePopup) + "Input/Label");
    ASSERT_FALSE(code.empty()) << "no export code shown";
    EXPECT_TRUE(Has(Text(first.Last(), std::string(kCodePopup) + "Label_Timer"), "Code valid for: "));

    const std::string server = "http://127.0.0.1:" + std::to_string(*port) + "/api";
    Terminal second({"--server", server, "--web-resources", "http://127.0.0.1:" + std::to_string(*port) + "/web",
                     "--data", folder / "second", "--interactive", "--timeout", "150", "--dev"});
    ASSERT_TRUE(second.EnterLobby());
    ASSERT_TRUE(second.Do("until shown " + std::string(kNickname) + "\n"));
    const std::string secondName = Text(second.Last(), kNickname);
    ASSERT_FALSE(secondName.empty());
    EXPECT_NE(secondName, firstName) << "two devices, two accounts";

    // The code typed, the warning confirmed: the success box, then the restart.
    ASSERT_TRUE(second.Do(OpenSettings() + TapWhenReady(std::string(kPage) + "Btn_GetOtherDevice") +
                          "until tappable " + kCodePopup + "Input\ntype " + kCodePopup + "Input " + code + "\n" +
                          TapWhenReady(std::string(kCodePopup) + "Button/Btn_OK") + "until text " + kBoxText +
                          " Caution: after the import\n"));
    // (The box breaks its line where the width ends: the picture writes the break as "\n".)
    EXPECT_EQ(Text(second.Last(), kBoxText),
              "Caution: after the import, purchases are not possible on\\nthis device for 7 days.");
    ASSERT_TRUE(second.Do(TapWhenReady(kBoxOk) + "until text " + kBoxText + " The account was moved.\n"));
    EXPECT_EQ(Text(second.Last(), kBoxText), "The account was moved. The game restarts now.");
    ASSERT_TRUE(second.Send(TapWhenReady(kBoxOk) + "until start\nuntil lobby\n"));
    ASSERT_TRUE(second.ReadUntilLine("reached LobbyScene")) << "the restart never reached the lobby";
    ASSERT_TRUE(second.Do("until text " + std::string(kNickname) + " " + firstName + "\n"));
    EXPECT_EQ(Text(second.Last(), kNickname), firstName) << "the second device plays the first one's account";
    EXPECT_EQ(second.Quit(), 0);
    EXPECT_EQ(first.Quit(), 0);

    for (const auto* client : {&first, &second})
    {
        EXPECT_EQ(CountLogged(client->out, "error: "), 0u) << "every command of the road reaches its object";
        EXPECT_EQ(CountLogged(client->out, "E [LocalizationDB]"), 0u) << "every text of the road has its row";
        for (const std::string& line : client->out)
            EXPECT_FALSE(IsLogLine(line) && Has(line, code)) << "the code in a log line: " << line;
    }
    EXPECT_EQ(std::count_if(second.out.begin(), second.out.end(), [](const std::string& line)
                            { return Has(line, "[RequestDelegate] SEND: ") && Has(line, "/receiveValidationCode/***"); }),
              1);
}
