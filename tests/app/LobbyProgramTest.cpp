// Entering the lobby as a player does at the command line: the built program against the scripted
// test server on a fresh data folder, real processes and real clock.

#include "support/Subprocess.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace
{
using namespace std::chrono_literals;

const std::string kClient = std::string(VH_BINARY_DIR) + "/varnholt";

struct ProgramRun
{
    std::optional<int> status;
    std::vector<std::string> out;

    [[nodiscard]] long Count(std::string_view text) const
    {
        return std::count_if(out.begin(), out.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
};

// The client with its log (standard error) in the same stream as its output.
ProgramRun RunClient(const std::vector<std::string>& args)
{
    std::string command = "exec env LC_ALL= LC_MESSAGES= LANG=en_US.UTF-8 '" + kClient + "'";
    for (const std::string& arg : args)
        command += " '" + arg + "'";
    command += " 2>&1";
    vhtest::Subprocess process({"sh", "-c", command});
    process.CloseStdin();
    ProgramRun run;
    while (auto line = process.ReadLine(90s))
        run.out.push_back(*line);
    run.status = process.Wait(30s);
    return run;
}

// The path with each all-digit segment written as "{n}".
std::string NumbersNamed(const std::string& path)
{
    std::string out;
    size_t start = 0;
    while (start <= path.size())
    {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string segment = path.substr(start, end - start);
        const bool digits = !segment.empty() && std::all_of(segment.begin(), segment.end(),
                                                            [](char c) { return c >= '0' && c <= '9'; });
        out += digits ? "{n}" : segment;
        if (end < path.size())
            out += '/';
        start = end + 1;
    }
    return out;
}

class LobbyProgram : public ::testing::Test
{
protected:
    vhtest::TestServer server{vhtest::TestServerOptions{
        .extraArgs = {"--signin", "--cdn", std::string(VH_BINARY_DIR) + "/content-server",
                      "--game-content", std::string(VH_SOURCE_DIR) + "/content/server"}}};
    vh_test::TempFolder folder;

    // How often each path (without the query and the API prefix) was asked for.
    std::map<std::string, int> Asked()
    {
        std::map<std::string, int> asked;
        for (const vhtest::ReceivedRequest& request : server.Requests())
        {
            std::string path = request.url.substr(0, request.url.find('?'));
            if (path.rfind("/api", 0) == 0)
                path = path.substr(4);
            ++asked[request.method + " " + path];
        }
        return asked;
    }
};

} // namespace

TEST_F(LobbyProgram, AFreshFolderEndsInTheLoadedLobbyWithEveryRequestAnsweredOnce)
{
    const ProgramRun run =
        RunClient({"--server", server.baseUrl() + "/api", "--web-resources", server.baseUrl() + "/web",
                   "--data", folder / "player", "--until", "lobby", "--timeout", "60", "--dev"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.Count("reached LobbyScene"), 1);
    EXPECT_EQ(run.Count("[QeLobbySceneObject] the lobby's data has loaded"), 1)
        << "the completion step runs once";

    // Each of the lobby's requests once; the user number is the signed-in account's, written as "{n}".
    std::map<std::string, int> asked;
    for (const auto& [path, count] : Asked())
        asked[NumbersNamed(path)] += count;
    for (const char* path :
         {"GET /lobby", "POST /users/{n}", "GET /characters", "GET /characters/skins", "GET /inven",
          "GET /users/{n}/potentialSkillList", "GET /ilvenne/pass/progress/all/{n}",
          "GET /miniLeague/current", "GET /tutorial/list", "GET /colletions/list",
          "GET /broadcast/getInfo/{n}", "GET /broadcast/getAllRoom"})
        EXPECT_EQ(asked[path], 1) << path;
    // The pass notices, in the player's language and platform.
    int notices = 0;
    for (const auto& [path, count] : asked)
        if (path.rfind("GET /notices/ILVENNE_PASS/", 0) == 0)
            notices += count;
    EXPECT_EQ(notices, 1);
}

TEST_F(LobbyProgram, AnInteractiveRunShowsThePlayersNicknameAndCurrenciesInTheNavigationBar)
{
    std::string command = "printf 'until lobby\\nwait 5\\ndump\\nquit\\n' | exec env LC_ALL= LC_MESSAGES= "
                          "LANG=en_US.UTF-8 '" +
                          kClient + "' --server '" + server.baseUrl() + "/api' --web-resources '" +
                          server.baseUrl() + "/web' --data '" + (folder / "player") +
                          "' --interactive --timeout 60";
    vhtest::Subprocess process({"sh", "-c", command});
    process.CloseStdin();
    ProgramRun run;
    while (auto line = process.ReadLine(90s))
        run.out.push_back(*line);
    run.status = process.Wait(30s);
    EXPECT_EQ(run.status, 0);

    // The picture the dump printed after the lobby was reached.
    const auto reached = std::find_if(run.out.begin(), run.out.end(),
                                      [](const std::string& line)
                                      { return line.find("reached LobbyScene") != std::string::npos; });
    ASSERT_NE(reached, run.out.end());
    const std::vector<std::string> shown(reached, run.out.end());
    // A label line of the picture: its path and its text.
    const auto showsLabel = [&](std::string_view path, std::string_view text)
    {
        return std::any_of(shown.begin(), shown.end(),
                           [&](const std::string& line) {
                               return line.find(path) != std::string::npos &&
                                      line.ends_with("\"" + std::string(text) + "\"");
                           });
    };
    // The sign-in gave the fresh player (the partner account, after the dropped guest) its default
    // nickname; the currencies are the lobby data's.
    EXPECT_TRUE(showsLabel("NaviBar/Btn_Profile/Table_NicName/Label_NickName", "Player100002"));
    EXPECT_TRUE(showsLabel("NaviBar/Tb_MainGoods/GoodsItem_0/Label_Count", "120")) << "gems";
    EXPECT_TRUE(showsLabel("NaviBar/Tb_MainGoods/GoodsItem_1/Label_Count", "3,000")) << "gold";
}
