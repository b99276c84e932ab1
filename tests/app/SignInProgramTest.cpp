// Signing in as a player does at the command line: the built program and scripts/run against the
// scripted test server, on a fresh data folder, real processes and real clock.

#include "support/Subprocess.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{
using namespace std::chrono_literals;

const std::string kClient = std::string(VH_BINARY_DIR) + "/varnholt";
const std::string kRunScript = std::string(VH_SOURCE_DIR) + "/scripts/run";
constexpr const char* kBoxCancel = "tap UI_Root/UIS_StartSceneUI/UIS_MessageBox/Button/BTN_Cancel";

struct ProgramRun
{
    std::optional<int> status;
    std::vector<std::string> out;

    bool Printed(std::string_view text) const
    {
        for (const std::string& line : out)
        {
            if (line.find(text) != std::string::npos)
                return true;
        }
        return false;
    }
};

ProgramRun RunToEnd(const std::vector<std::string>& argv)
{
    vhtest::Subprocess process(argv);
    process.CloseStdin();
    ProgramRun run;
    while (auto line = process.ReadLine(90s))
        run.out.push_back(*line);
    run.status = process.Wait(30s);
    return run;
}

// scripts/run on a data folder of its own, with the client of this build and an English interface.
ProgramRun RunScript(const std::string& data, std::vector<std::string> args)
{
    std::vector<std::string> argv{"env",
                                  "VARNHOLT_CLIENT=" + kClient,
                                  "LC_ALL=",
                                  "LC_MESSAGES=",
                                  "LANG=en_US.UTF-8",
                                  kRunScript,
                                  "--data",
                                  data};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunToEnd(argv);
}

} // namespace

TEST(SignInProgram, AFreshDataFolderSignsInAndEndsInTheLobbyOrWithoutANicknameInThePrologue)
{
    vh_test::TempFolder folder;
    const ProgramRun lobby = RunScript(folder / "player", {"--until", "lobby", "--timeout", "60"});
    EXPECT_EQ(lobby.status, 0);
    EXPECT_TRUE(lobby.Printed("step Step_LoginRequest started"));
    EXPECT_TRUE(lobby.Printed("step Step_LoginRequest ended"));
    EXPECT_TRUE(lobby.Printed("reached LobbyScene"));

    // The server's accounts are kept beside the data folder: a partner account and the dropped guest.
    const auto state = nlohmann::json::parse(std::ifstream(folder / "player.server.json"));
    ASSERT_EQ(state["accounts"].size(), 2u);
    EXPECT_EQ(state["accounts"][0]["provider"], 0);
    EXPECT_EQ(state["accounts"][1]["provider"], 18);

    const ProgramRun prologue =
        RunScript(folder / "newcomer", {"--no-nickname", "--until", "prologue", "--timeout", "60"});
    EXPECT_EQ(prologue.status, 0);
    EXPECT_TRUE(prologue.Printed("reached PrologueTutorial"));

    // The same data folder is the same player on a later run.
    const ProgramRun again = RunScript(folder / "player", {"--until", "lobby", "--timeout", "60"});
    EXPECT_EQ(again.status, 0);
    const auto later = nlohmann::json::parse(std::ifstream(folder / "player.server.json"));
    EXPECT_EQ(later["accounts"].size(), 2u);
}

TEST(SignInProgram, AnInteractiveRunAnswersTheMaintenanceBoxWithATapAndQuits)
{
    vhtest::TestServer server(vhtest::TestServerOptions{.extraArgs = {"--signin"}});
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    (void)server.Control("POST", "game/signin/maintenance",
                         {{"begin", now - 3600000}, {"end", now + 3600000}});

    vh_test::TempFolder folder;
    vhtest::Subprocess client({"env", "LC_ALL=", "LC_MESSAGES=", "LANG=en_US.UTF-8", kClient, "--server",
                               server.baseUrl() + "/api", "--data", folder / "player", "--interactive",
                               "--timeout", "60"});
    std::vector<std::string> out;
    bool boxShown = false;
    while (auto line = client.ReadLine(60s))
    {
        out.push_back(*line);
        if (line->find(kBoxCancel) != std::string::npos)
        {
            boxShown = true;
            break;
        }
    }
    ASSERT_TRUE(boxShown) << "the maintenance box offers its answers";
    const auto printed = [&out](std::string_view text)
    {
        return std::any_of(out.begin(), out.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(printed("The server is under maintenance."));
    EXPECT_TRUE(printed("Community"));

    // Standard input stays open: the quit comes from the box's answer, not from the end of input.
    ASSERT_TRUE(client.WriteStdin(std::string(kBoxCancel) + "\n"));
    while (auto line = client.ReadLine(30s))
        out.push_back(*line);
    EXPECT_EQ(client.Wait(30s), 0);
    EXPECT_FALSE(printed("step Step_LoginRequest ended")) << "maintenance stops the start-up";
}
