// The built program and scripts/run as a person runs them: real processes, real clock.

#include "support/Subprocess.h"
#include "support/TempFolder.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace
{
using namespace std::chrono_literals;

const std::string kClient = std::string(VH_BINARY_DIR) + "/varnholt";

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

ProgramRun RunToEnd(const std::vector<std::string>& argv, std::string_view input = {})
{
    vhtest::Subprocess process(argv);
    // Small enough for the pipe's buffer, so the write does not wait for the child.
    EXPECT_TRUE(process.WriteStdin(input));
    process.CloseStdin();
    ProgramRun run;
    while (auto line = process.ReadLine(60s))
        run.out.push_back(*line);
    run.status = process.Wait(30s);
    return run;
}

// True while some process's command line mentions the text.
bool SomeProcessMentions(const std::string& text)
{
    for (const auto& entry : std::filesystem::directory_iterator("/proc"))
    {
        // A process may end between the listing and the read; its vanished file fails the read
        // with ESRCH, which the stream reports by throwing. Such a process mentions nothing.
        try
        {
            std::ifstream cmdline(entry.path() / "cmdline", std::ios::binary);
            const std::string line((std::istreambuf_iterator<char>(cmdline)), std::istreambuf_iterator<char>());
            if (line.find(text) != std::string::npos)
                return true;
        }
        catch (const std::exception&)
        {
        }
    }
    return false;
}
} // namespace

TEST(ClientProgram, UntilAReachedSceneExitsZeroAndAnUnreachedOneExitsThreeAfterTheTimeout)
{
    vh_test::TempFolder folder;
    const std::string data = folder / "data";
    const ProgramRun reached = RunToEnd({kClient, "--data", data, "--until", "start", "--timeout", "30"});
    EXPECT_EQ(reached.status, 0);
    EXPECT_TRUE(reached.Printed("reached StartScene"));
    EXPECT_TRUE(std::filesystem::is_directory(data)) << "the data folder is made";

    const ProgramRun timedOut = RunToEnd({kClient, "--data", data, "--until", "lobby", "--timeout", "0.5"});
    EXPECT_EQ(timedOut.status, 3);
    EXPECT_FALSE(timedOut.Printed("reached"));

    EXPECT_EQ(RunToEnd({kClient, "--until", "lobby", "--data", data, "--frames", "3"}).status, 1);
    EXPECT_EQ(RunToEnd({kClient, "--until", "heaven"}).status, 2);
}

TEST(ClientProgram, InteractiveCommandsComeFromStandardInputAndItsEndQuits)
{
    vh_test::TempFolder folder;
    const std::string data = folder / "data";
    // The quit is read and obeyed (a bad command before it changes nothing): the run ends well
    // before its timeout, and as a failure, since the awaited scene never came.
    const auto began = std::chrono::steady_clock::now();
    const ProgramRun quit =
        RunToEnd({kClient, "--data", data, "--interactive", "--until", "lobby", "--timeout", "60"},
                 "bogus\nwait 2\nquit\n");
    EXPECT_EQ(quit.status, 1);
    EXPECT_LT(std::chrono::steady_clock::now() - began, 30s);
    EXPECT_TRUE(quit.Printed("quit"));

    // The end of input ends a run that awaits nothing.
    const ProgramRun ended =
        RunToEnd({kClient, "--data", data, "--interactive", "--frames", "100000"}, "dump\n");
    EXPECT_EQ(ended.status, 0);
    EXPECT_TRUE(ended.Printed("screen at frame 1 in no scene")) << "every run shows its first picture";
}

TEST(ClientProgram, TheRunScriptStartsTheServerBesideTheDataFolderAndStopsItWithTheClient)
{
    vh_test::TempFolder folder;
    const std::string data = folder / "player";
    const ProgramRun run =
        RunToEnd({"env", "VARNHOLT_CLIENT=" + kClient, std::string(VH_SOURCE_DIR) + "/scripts/run", "--data",
                  data, "--until", "start", "--timeout", "30"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.Printed("reached StartScene"));
    EXPECT_FALSE(SomeProcessMentions(data + ".server.json")) << "the server is gone with the client";

    // The client's failure is the script's.
    const ProgramRun failed =
        RunToEnd({"env", "VARNHOLT_CLIENT=" + kClient, std::string(VH_SOURCE_DIR) + "/scripts/run", "--data",
                  data, "--until", "lobby", "--frames", "2"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_FALSE(SomeProcessMentions(data + ".server.json"));
}
