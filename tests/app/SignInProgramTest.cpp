// Signing in as a player does at the command line: the built program and scripts/run against the
// scripted test server, on a fresh data folder, real processes and real clock.

#include "startup/steps/QeUIS_StartSceneUI.h"
#include "support/Subprocess.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// A preference file damaged past reading (garbage in place of its records) costs the settings
// only: it is kept beside as "preferences.dat.damaged.1", the start-up goes on as on a fresh install
// on the same device, and the sign-in finds the same player.
TEST(SignInProgram, ADamagedPreferenceFileIsSetAsideAndTheSamePlayerComesBackToTheLobby)
{
    vh_test::TempFolder folder;
    const std::string data = folder / "player";
    const ProgramRun first = RunScript(data, {"--until", "lobby", "--timeout", "60"});
    ASSERT_EQ(first.status, 0);
    const auto before = nlohmann::json::parse(std::ifstream(folder / "player.server.json"));
    ASSERT_EQ(before["accounts"].size(), 2u);
    const std::string nickname = before["accounts"][1]["user"]["nnm"];
    ASSERT_FALSE(nickname.empty());
    EXPECT_TRUE(first.Printed(nickname)) << "the lobby names the player";

    const std::filesystem::path preferences = std::filesystem::path(data) / "preferences.dat";
    ASSERT_TRUE(std::filesystem::exists(preferences));
    const std::string garbage = "\x01\x7f not preferences at all \xff\n";
    std::ofstream(preferences, std::ios::binary | std::ios::trunc) << garbage;

    const ProgramRun again = RunScript(data, {"--until", "lobby", "--timeout", "60"});
    EXPECT_EQ(again.status, 0);
    EXPECT_TRUE(again.Printed("reached LobbyScene"));
    EXPECT_FALSE(again.Printed("No player account was found."));
    EXPECT_TRUE(again.Printed(nickname)) << "the same player is back in the lobby";
    const auto after = nlohmann::json::parse(std::ifstream(folder / "player.server.json"));
    EXPECT_EQ(after["accounts"].size(), 2u) << "no new account";
    std::ifstream kept(std::filesystem::path(data) / "preferences.dat.damaged.1", std::ios::binary);
    ASSERT_TRUE(kept.good()) << "the damaged file is kept beside";
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), garbage);

    // The file written in its place reads: a third start is an ordinary one.
    const ProgramRun third = RunScript(data, {"--until", "lobby", "--timeout", "60"});
    EXPECT_EQ(third.status, 0);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(data) / "preferences.dat.damaged.2"));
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

TEST(SignInProgram, TheTwelveStepsRunInOrderAndALaterRunTakesEveryBundleFromTheCache)
{
    const std::string content = std::string(VH_BINARY_DIR) + "/content-server";
    vhtest::TestServer server(
        vhtest::TestServerOptions{.extraArgs = {"--signin", "--cdn", content, "--game-content",
                                                std::string(VH_SOURCE_DIR) + "/content/server"}});
    vh_test::TempFolder folder;
    const auto run = [&]
    {
        return RunToEnd({"env", "LC_ALL=", "LC_MESSAGES=", "LANG=en_US.UTF-8", kClient, "--server",
                         server.baseUrl() + "/api", "--web-resources", server.baseUrl() + "/web", "--data",
                         folder / "player", "--until", "lobby", "--timeout", "60"});
    };
    // The bundles the content server handed out since the first `from` of its answers, by file name.
    const auto bundlesServed = [&](size_t from)
    {
        std::vector<std::string> files;
        const nlohmann::json served = server.Control("GET", "cdn")["served"];
        for (size_t i = from; i < served.size(); ++i)
        {
            const nlohmann::json& entry = served[i];
            const std::string path = entry["path"];
            if (path.ends_with(".bundle"))
                files.push_back(path.substr(path.rfind('/') + 1));
        }
        std::sort(files.begin(), files.end());
        return files;
    };
    const std::vector<std::string> expectedSteps(QeUIS_StartSceneUI::kFreshSteps.begin(),
                                                 QeUIS_StartSceneUI::kFreshSteps.end());
    const auto stepsStarted = [](const ProgramRun& program)
    {
        std::vector<std::string> steps;
        for (const std::string& line : program.out)
        {
            if (line.starts_with("step ") && line.ends_with(" started"))
                steps.push_back(line.substr(5, line.size() - 5 - 8));
        }
        return steps;
    };

    const ProgramRun first = run();
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(stepsStarted(first), expectedSteps);
    EXPECT_TRUE(first.Printed("reached LobbyScene"));
    // The shipped bundle is unpacked from the application; the others come from the content server.
    EXPECT_EQ(bundlesServed(0),
              (std::vector<std::string>{"lobby.bundle", "match.bundle", "observer.bundle", "sound.bundle",
                                        "story.bundle", "tables.bundle", "tutorial.bundle"}));

    const size_t servedBefore = server.Control("GET", "cdn")["served"].size();
    const ProgramRun second = run();
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(stepsStarted(second), expectedSteps);
    EXPECT_TRUE(second.Printed("reached LobbyScene"));
    EXPECT_TRUE(bundlesServed(servedBefore).empty()) << "a later run loads every bundle from the cache";
    EXPECT_FALSE(second.Printed("BTN_OK")) << "nothing is asked";
}
