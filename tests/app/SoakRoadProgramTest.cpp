// The soak's short form: one client process plays three queued matches in a row against the test
// server, typed to as `scripts/run --interactive` takes commands (tools/soak/soak.py drives it from
// its screen pictures), while the server drops the match-making socket in the queue of the first
// match and the match socket in the middle of the second. Every match ends in the lobby with no box
// left open, the server saw both faults strike, the account's stored files read back intact with
// the client's own readers, and a new client on the same folder is the same player. The server
// ends each waiting room's count-down after a second, and the client runs unpaced: the soak plays
// the matches, not the waits.

#include "engine/platform/FilePreferences.h"
#include "engine/platform/Files.h"
#include "support/Subprocess.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace
{

const std::string kClient = std::string(VH_BINARY_DIR) + "/varnholt";
const std::string kDriver = std::string(VH_SOURCE_DIR) + "/tools/soak/soak.py";

nlohmann::json ReadJson(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

// The faults of a match's report that struck, as "socket kind".
std::vector<std::string> Struck(const nlohmann::json& match)
{
    std::vector<std::string> struck;
    for (const auto& fault : match["faults"])
        if (!fault["struck"].is_null())
            struck.push_back(fault["socket"].get<std::string>() + " " + fault["kind"].get<std::string>());
    return struck;
}

} // namespace

TEST(SoakRoadProgram, ThreeMatchesInARowRideOutAQueueDropAndAMatchDropAndEndInTheLobby)
{
    vh_test::TempFolder folder;
    const std::string work = folder / "soak";
    const std::string report = folder / "report.json";
    const int status = vhtest::RunProgram(
        {"python3", kDriver, "--client", kClient, "--work", work, "--matches", "3", "--faults", "short",
         "--seed", "1", "--json", report, "--match-seconds", "150", "--countdown-seconds", "1", "--unpaced"},
        std::chrono::seconds(280));
    const nlohmann::json run = ReadJson(report);
    ASSERT_TRUE(run.is_object()) << "the soak wrote no report (exit " << status << ")";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(run["completed"], 3) << run.dump(1);
    EXPECT_TRUE(run["stuck"].is_null()) << run["stuck"];
    ASSERT_EQ(run["matches"].size(), 3u);

    for (const auto& match : run["matches"])
    {
        SCOPED_TRACE("match " + std::to_string(match["index"].get<int>()));
        EXPECT_EQ(match["scene"], "LobbyScene") << "every match ends in the lobby";
        EXPECT_FALSE(match["boxLeftOpen"].get<bool>()) << "no box is left open over the lobby";
    }

    // The queue's drop: the server struck it, the client said so with its box and, back through
    // the title, queued again and played the match.
    const nlohmann::json& first = run["matches"][0];
    EXPECT_EQ(Struck(first), std::vector<std::string>{"matching drop"});
    ASSERT_EQ(first["receivedFaults"].size(), 1u) << "the server's records keep the fault";
    EXPECT_EQ(first["receivedFaults"][0]["method"], "EnterMatching");
    EXPECT_GE(first["boxes"].size(), 1u) << "the dropped queue shows no box";
    EXPECT_EQ(first["faults"][0]["did"], "queued again");
    EXPECT_EQ(first["outcome"], "won");

    // The match's drop: the client reconnected into the running match, rejoined it and won it.
    const nlohmann::json& second = run["matches"][1];
    EXPECT_EQ(Struck(second), std::vector<std::string>{"match drop"});
    ASSERT_EQ(second["receivedFaults"].size(), 1u);
    EXPECT_EQ(second["receivedFaults"][0]["method"], "search");
    EXPECT_NE(second["faults"][0]["did"].get<std::string>().find("rejoined"), std::string::npos)
        << second["faults"][0]["did"];
    EXPECT_EQ(second["outcome"], "won");

    const nlohmann::json& third = run["matches"][2];
    EXPECT_TRUE(Struck(third).empty());
    EXPECT_EQ(third["outcome"], "won");
    EXPECT_TRUE(third["boxes"].empty()) << third["boxes"];

    // The checks after the run: the same player on a new client, no secret in any log line.
    EXPECT_TRUE(run["checks"]["ok"].get<bool>()) << run["checks"]["lines"];

    // The account's stored files, read with the client's own reader: the preferences are whole
    // and still hold the player's device and sign-in.
    const std::string preferences = work + "/player/preferences.dat";
    auto text = engine::Files::Read(preferences);
    ASSERT_FALSE(text.IsError()) << preferences;
    const auto parsed = engine::FilePreferences::Parse(text.Value());
    EXPECT_TRUE(parsed.damage.empty()) << testing::PrintToString(parsed.damage);
    EXPECT_FALSE(parsed.values.empty());
    for (int generation = 1; generation <= engine::FilePreferences::kDamagedCopies; ++generation)
        EXPECT_FALSE(
            std::filesystem::exists(engine::FilePreferences::DamagedCopyPath(preferences, generation)))
            << "a damaged preferences file was set aside";
}
