/*
 * Checks the client's command line parser, its boot sequence and its asset folder lookup. The
 * parser tests feed argument lists to ParseClientArguments and compare the fields or the error
 * text, and they hold the help text to the same options. The boot tests share a fixture with fake
 * services: BootClient sets the client up, and each Step then advances one frame, so scene
 * changes, quit requests and settings writes are checked against the step at which they happen.
 * Much of the state sits in singletons that outlive a test, so the fixture and some tests reset it
 * by hand.
 */
#include "app/ApiErrorPresenter.h"
#include "app/ClientApp.h"
#include "core/QeE_GAMESCENE_TYPE.h"
#include "core/QeUserConfig.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/FilePreferences.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/INetworkSession.h"
#include "resources/QeDownloadManager.h"
#include "resources/QeResourceManager.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"
#include "tutorial/QeTutorialManager.h"
#include "ui/screens/QeUIManager.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

TEST(ClientArguments, FramesAndHelp)
{
    struct Case
    {
        std::vector<std::string_view> arguments;
        bool ok;
        std::optional<long long> frames;
        bool help;
    };
    // Help does not stop the reading of the other options: "--frames 1 -h" yields both frames 1
    // and help. A frame count has to be a whole positive number with nothing after it, so 0, -3
    // and 12x are refused, and so is an option without its value.
    const Case cases[] = {
        {{}, true, std::nullopt, false},
        {{"--frames", "120"}, true, 120, false},
        {{"--help"}, true, std::nullopt, true},
        {{"--frames", "1", "-h"}, true, 1, true},
        {{"--frames"}, false, std::nullopt, false},
        {{"--frames", "0"}, false, std::nullopt, false},
        {{"--frames", "-3"}, false, std::nullopt, false},
        {{"--frames", "12x"}, false, std::nullopt, false},
        {{"--fast"}, false, std::nullopt, false},
    };
    for (const auto& c : cases)
    {
        auto parsed = ParseClientArguments(c.arguments);
        // The first case has no arguments, and back() on an empty vector is undefined, hence the
        // check before it is printed. The assertion also guards the dereferences below, since a
        // result without a value must not be read.
        ASSERT_EQ(parsed.HasValue(), c.ok) << (c.arguments.empty() ? "" : c.arguments.back());
        if (c.ok)
        {
            EXPECT_EQ(parsed->frames, c.frames);
            EXPECT_EQ(parsed->help, c.help);
        }
    }
    EXPECT_NE(ClientUsage().find("--frames N"), std::string::npos);
}

TEST(ClientArguments, TheClockOptions)
{
    using namespace std::chrono;
    auto parsed = ParseClientArguments(std::vector<std::string_view>{
        "--unpaced", "--start-time", "2030-06-01T01:02:03Z", "--clock-file", "/tmp/run/clock"});
    ASSERT_TRUE(parsed.HasValue()) << parsed.ErrorMessage();
    EXPECT_TRUE(parsed->unpaced);
    // The instant is taken as UTC: midnight of 1 June 2030 plus 1 h, 2 min and 3 s is the
    // 01:02:03Z of the argument.
    EXPECT_EQ(parsed->startTime, sys_days(year(2030) / 6 / 1) + hours(1) + minutes(2) + seconds(3));
    EXPECT_EQ(parsed->clockFile, "/tmp/run/clock");
    auto plain = ParseClientArguments({});
    ASSERT_TRUE(plain.HasValue());
    EXPECT_FALSE(plain->unpaced);
    EXPECT_FALSE(plain->startTime);
    EXPECT_FALSE(plain->clockFile);

    // The texts are refused for their form (no time, no Z, a space for the T, an offset for the Z)
    // or for their range (30 February, hour 24, minute 60, month 13). "+030" has the length of a
    // proper year, so a check of length alone would let it through, as would a number reader that
    // takes a sign.
    for (const std::string_view instant :
         {"", "2030-06-01", "2030-06-01T01:02:03", "2030-06-01 01:02:03Z", "2030-02-30T01:02:03Z",
          "2030-06-01T24:00:00Z", "2030-06-01T01:60:00Z", "2030-13-01T01:02:03Z", "+030-06-01T01:02:03Z",
          "2030-06-01T01:02:03+09:00"})
    {
        auto refused = ParseClientArguments(std::vector<std::string_view>{"--start-time", instant});
        ASSERT_FALSE(refused.HasValue()) << instant;
        // The option's name is looked for and not the instant, because one instant is empty and a
        // search for an empty text succeeds in any message.
        EXPECT_NE(refused.ErrorMessage().find("--start-time"), std::string::npos) << refused.ErrorMessage();
    }
    EXPECT_FALSE(ParseClientArguments(std::vector<std::string_view>{"--start-time"}).HasValue());
    EXPECT_FALSE(ParseClientArguments(std::vector<std::string_view>{"--clock-file"}).HasValue());
    EXPECT_NE(ClientUsage().find("--unpaced"), std::string::npos);
    EXPECT_NE(ClientUsage().find("until settled PATH"), std::string::npos);
}

TEST(ClientArguments, TheFrontEndsOptions)
{
    // untilScene is compared as the enum's underlying number. The cases below reach these three
    // scenes by differing spellings: "lobby" for LobbyScene, "Prologue" for PrologueTutorial, and
    // the full name StartScene.
    const auto lobby = engine::Enum<QeE_GAMESCENE_TYPE>::ToUnderlying(QeE_GAMESCENE_TYPE::LobbyScene);
    const auto prologue =
        engine::Enum<QeE_GAMESCENE_TYPE>::ToUnderlying(QeE_GAMESCENE_TYPE::PrologueTutorial);
    const auto start = engine::Enum<QeE_GAMESCENE_TYPE>::ToUnderlying(QeE_GAMESCENE_TYPE::StartScene);
    struct Good
    {
        std::vector<std::string_view> arguments;
        // Fields a case does not name keep their defaults, and the loop compares ten fields for
        // every case, so an option that also changed one of the others would fail here.
        ClientOptions expected;
    };
    // Designated initialisers have to follow the order in which ClientOptions declares its fields,
    // so reordering those fields can stop this table from compiling. A timeout is accepted
    // together with either --until or --interactive; alone it is refused, as the table of bad
    // cases shows.
    const Good good[] = {
        {{"--server", "http://127.0.0.1:8080/api"}, {.serverUrl = "http://127.0.0.1:8080/api"}},
        {{"--server", "https://api.test"}, {.serverUrl = "https://api.test"}},
        {{"--web-resources", "http://127.0.0.1:8080/web"}, {.webResourcesUrl = "http://127.0.0.1:8080/web"}},
        {{"--reachability", "http://127.0.0.1:8080/watch/probe"},
         {.reachabilityUrl = "http://127.0.0.1:8080/watch/probe"}},
        {{"--data", "run/data"}, {.dataFolder = "run/data"}},
        {{"--until", "lobby"}, {.untilScene = lobby}},
        {{"--until", "Prologue", "--timeout", "30"}, {.untilScene = prologue, .timeoutSeconds = 30.0}},
        {{"--until", "StartScene", "--timeout", "0.5"}, {.untilScene = start, .timeoutSeconds = 0.5}},
        {{"--interactive", "--timeout", "12"}, {.timeoutSeconds = 12.0, .interactive = true}},
        {{"--dev"}, {.dev = true}},
        {{"--shots", "run/shots"}, {.shotsFolder = "run/shots"}},
        {{"--interactive", "--dev", "--frames", "9", "--data", "/tmp/a b"},
         {.frames = 9, .dataFolder = "/tmp/a b", .dev = true, .interactive = true}},
    };
    for (const Good& c : good)
    {
        auto parsed = ParseClientArguments(c.arguments);
        ASSERT_TRUE(parsed.HasValue()) << c.arguments.front() << ": " << parsed.ErrorMessage();
        EXPECT_EQ(parsed->frames, c.expected.frames) << c.arguments.front();
        EXPECT_EQ(parsed->serverUrl, c.expected.serverUrl) << c.arguments.front();
        EXPECT_EQ(parsed->webResourcesUrl, c.expected.webResourcesUrl) << c.arguments.front();
        EXPECT_EQ(parsed->reachabilityUrl, c.expected.reachabilityUrl) << c.arguments.front();
        EXPECT_EQ(parsed->dataFolder, c.expected.dataFolder) << c.arguments.front();
        EXPECT_EQ(parsed->untilScene, c.expected.untilScene) << c.arguments.front();
        EXPECT_EQ(parsed->timeoutSeconds, c.expected.timeoutSeconds) << c.arguments.front();
        EXPECT_EQ(parsed->dev, c.expected.dev) << c.arguments.front();
        EXPECT_EQ(parsed->interactive, c.expected.interactive) << c.arguments.front();
        EXPECT_EQ(parsed->shotsFolder, c.expected.shotsFolder) << c.arguments.front();
    }

    struct Bad
    {
        std::vector<std::string_view> arguments;
        std::string_view named; // the error names this
    };
    // When a value is wrong the error has to quote that value, and when it is absent the error
    // names the option. A lone --timeout is the exception: its error must name --until, the option
    // it lacks. The zero is searched for with its quotation marks, since a bare 0 could match some
    // other number in the message.
    const Bad bad[] = {
        {{"--server"}, "--server"},
        {{"--server", "127.0.0.1:8080"}, "127.0.0.1:8080"},
        {{"--server", "ftp://host/api"}, "ftp://host/api"},
        {{"--server", "http:///api"}, "http:///api"},
        {{"--server", "http://host/a b"}, "http://host/a b"},
        {{"--web-resources"}, "--web-resources"},
        {{"--web-resources", "file:///srv/web"}, "file:///srv/web"},
        {{"--reachability"}, "--reachability"},
        {{"--reachability", "probe.test/up"}, "probe.test/up"},
        {{"--data"}, "--data"},
        {{"--data", ""}, "--data"},
        {{"--until"}, "--until"},
        {{"--until", "heaven"}, "heaven"},
        {{"--until", "lobby", "--timeout"}, "--timeout"},
        {{"--until", "lobby", "--timeout", "0"}, "\"0\""},
        {{"--until", "lobby", "--timeout", "-2"}, "-2"},
        {{"--until", "lobby", "--timeout", "5s"}, "5s"},
        {{"--until", "lobby", "--timeout", "inf"}, "inf"},
        {{"--timeout", "5"}, "--until"},
        {{"--interactive", "--verbose"}, "--verbose"},
        {{"--shots"}, "--shots"},
        {{"--shots", ""}, "--shots"},
    };
    for (const Bad& c : bad)
    {
        auto parsed = ParseClientArguments(c.arguments);
        ASSERT_FALSE(parsed.HasValue()) << c.arguments.back();
        EXPECT_NE(parsed.ErrorMessage().find(c.named), std::string::npos) << parsed.ErrorMessage();
    }
    // These strings are matched letter for letter, placeholder included, and they cover the
    // commands typed in interactive mode as well as the options. Rewording the help means changing
    // this list too.
    for (const char* option : {"--server URL",
                               "--reachability URL",
                               "--data DIR",
                               "--until SCENE",
                               "--timeout S",
                               "--dev",
                               "--interactive",
                               "tap PATH",
                               "key NAME",
                               "type PATH TEXT",
                               "wait N",
                               "until SCENE",
                               "until shown PATH",
                               "until gone PATH",
                               "until tappable PATH",
                               "until text PATH TEXT",
                               "dump",
                               "shot FILE",
                               "--shots DIR",
                               "quit"})
        EXPECT_NE(ClientUsage().find(option), std::string::npos) << option;
}

TEST(ClientArguments, TheScreenTheSeedAndTheClock)
{
    auto parsed = ParseClientArguments(std::vector<std::string_view>{
        "--screen", "2340x1080", "--seed", "7", "--clock", "2027-01-04T09:00:30Z"});
    ASSERT_TRUE(parsed.HasValue()) << parsed.ErrorMessage();
    EXPECT_EQ(parsed->screenSize, (std::pair{2340, 1080}));
    EXPECT_EQ(parsed->seed, 7u);
    ASSERT_TRUE(parsed->clock.has_value());
    EXPECT_EQ(*parsed->clock, std::chrono::sys_days(std::chrono::year(2027) / 1 / 4) + std::chrono::hours(9) +
                                  std::chrono::seconds(30));
    // Without --screen the size stays unset, so the caller can tell "not asked for" from any real
    // size. The result is dereferenced unchecked, which relies on "--dev" alone being accepted.
    EXPECT_FALSE(ParseClientArguments(std::vector<std::string_view>{"--dev"})->screenSize.has_value());

    struct Bad
    {
        std::vector<std::string_view> arguments;
        std::string_view named;
    };
    // "100x100" and "99999x1080" are well formed, so they are refused for their size: the parser
    // keeps a lower and an upper bound. The last clock text is a valid local time, but only the Z
    // form is taken, and the error must show the offset.
    const Bad bad[] = {
        {{"--screen"}, "--screen"},
        {{"--screen", "2340"}, "\"2340\""},
        {{"--screen", "2340x"}, "2340x"},
        {{"--screen", "100x100"}, "100x100"},
        {{"--screen", "99999x1080"}, "99999x1080"},
        {{"--screen", "2340x1080x2"}, "2340x1080x2"},
        {{"--seed"}, "--seed"},
        {{"--seed", "-1"}, "-1"},
        {{"--seed", "seven"}, "seven"},
        {{"--clock"}, "--clock"},
        {{"--clock", "2027-01-04 09:00:30"}, "2027-01-04 09:00:30"},
        {{"--clock", "2027-02-30T09:00:30Z"}, "2027-02-30T09:00:30Z"},
        {{"--clock", "2027-01-04T25:00:30Z"}, "2027-01-04T25:00:30Z"},
        {{"--clock", "2027-01-04T09:00:30+09:00"}, "+09:00"},
    };
    for (const Bad& c : bad)
    {
        auto wrong = ParseClientArguments(c.arguments);
        ASSERT_FALSE(wrong.HasValue()) << c.arguments.back();
        EXPECT_NE(wrong.ErrorMessage().find(c.named), std::string::npos) << wrong.ErrorMessage();
    }
    for (const char* option : {"--screen WxH", "--seed N", "--clock TIME", "dump [rects]"})
        EXPECT_NE(ClientUsage().find(option), std::string::npos) << option;
}

// The help is the parser's own table: each option it lists parses with a value of its kind, and an
// unknown one is refused with the names of those there are.
TEST(ClientArguments, EveryOptionTheHelpListsIsReadAndAnUnknownOneNamesThem)
{
    // Keyed by the placeholder that follows an option in the help. One sample serves every option
    // with that placeholder, so it must be valid for all of them: 1 is both a frame count and a
    // seed. An option with a new placeholder needs an entry here, or it is tried without its
    // value.
    const std::map<std::string, std::string> samples = {{"URL", "http://127.0.0.1:1/api"},
                                                        {"DIR", "build/somewhere"},
                                                        {"SCENE", "lobby"},
                                                        {"S", "5"},
                                                        {"N", "1"},
                                                        {"WxH", "2340x1080"},
                                                        {"TIME", "2027-01-04T09:00:30Z"},
                                                        {"T", "2030-06-01T01:00:00Z"},
                                                        {"F", "build/clock"}};
    const std::string usage = ClientUsage();
    std::istringstream lines(usage);
    std::vector<std::string> listed;
    for (std::string line; std::getline(lines, line);)
    {
        if (!line.starts_with("  --"))
            continue;
        std::istringstream words(line);
        std::string option, value;
        // A line that starts "  --frames N" gives option "--frames" and value "N". For a flag the
        // second word is whatever comes next in the line, and it is ignored unless it is one of
        // the sample keys; a flag's description must therefore not begin with such a word.
        words >> option >> value;
        listed.push_back(option);
        std::vector<std::string> given = {option};
        if (samples.contains(value))
            given.push_back(samples.at(value));
        // The parser refuses a timeout that has nothing to wait for, so this option is tried
        // together with a scene.
        if (option == "--timeout")
            given.insert(given.end(), {"--until", "lobby"});
        // The views point into the strings of given, so they are made only after the last
        // insertion; growing the vector later would leave them dangling.
        const std::vector<std::string_view> arguments(given.begin(), given.end());
        const auto parsed = ParseClientArguments(arguments);
        EXPECT_TRUE(parsed.HasValue()) << line << ": " << (parsed ? "" : parsed.ErrorMessage());
    }
    // Guards against an empty pass: if the help's layout changed and no line matched the prefix,
    // both loops would check nothing and still succeed.
    EXPECT_GE(listed.size(), 10u);
    const std::vector<std::string_view> bogus = {"--bogus"};
    const auto refused = ParseClientArguments(bogus);
    ASSERT_FALSE(refused.HasValue());
    EXPECT_EQ(refused.ErrorMessage().find('\n'), std::string::npos) << "one line";
    for (const std::string& option : listed)
        EXPECT_NE(refused.ErrorMessage().find(option), std::string::npos) << option;
}

// Each test gets a fresh resource manager and fake services, and calls BootClient itself with the
// options it needs. The engine's own fixture supplies the world and the stepping of frames.
class ClientBootTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        QeResourceManager::ResetInstanceForTests();
        // Written before any boot, because the first boot test expects this prefab among the
        // built-in resources. The temporary stream is closed at the end of the statement, so the
        // file is complete when the client reads it.
        std::ofstream(services.Folders().StreamingAssetsPath() + "/Frame.prefab") << R"({"name": "Frame"})";
    }
    void TearDown() override
    {
        // The base teardown goes first, so the resource manager and the installed interfaces are
        // still in place while it runs. Both interfaces are reached through static accessors, and
        // what one test's boot installed would otherwise remain for the next.
        engine::EngineFixture::TearDown();
        QeResourceManager::ResetInstanceForTests();
        IApiErrorPresenter::Install(nullptr);
        INetworkSession::Install(nullptr);
    }

    // As a member it is built before SetUp and destroyed after TearDown, so the fake folders are
    // there for the whole of both.
    engine::ScopedFakeServices services;
};

// The frame limit counts from the first step, the one that brings up the start scene: with 3
// frames the quit is still unset after step two and set by step three.
TEST_F(ClientBootTest, BootsIntoTheStartSceneAndStopsAfterTheAskedFrames)
{
    BootClient(ClientOptions{.frames = 3});
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
    EXPECT_TRUE(QeResourceManager::Instance().IsInitialized());
    // The server communication's errors reach the screens.
    EXPECT_NE(dynamic_cast<ApiErrorPresenter*>(&IApiErrorPresenter::Current()), nullptr);

    Step();
    EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), 0);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "StartScene");
    EXPECT_NE(engine::FindActiveObject("StartScene"), nullptr);
    // The built-in resources are registered.
    EXPECT_NE(QeResourceManager::Instance().LoadPrefab("Frame", QeE_PRELOAD_TYPE::None), nullptr);

    Step();
    EXPECT_FALSE(world.World().QuitRequested());
    Step();
    EXPECT_TRUE(world.World().QuitRequested());
}

TEST_F(ClientBootTest, TheRequestsReadTheMatchMakingSessionAndTheFrameDrivesTheTutorial)
{
    BootClient(ClientOptions{});
    // The key is set after the boot and read back through the interface, so the session has to
    // look it up in the manager at the time of asking; a copy taken at boot would miss it.
    QeNetworkManager::Instance().secretRoomKey = "ROOM-3";
    EXPECT_EQ(INetworkSession::Current().secretRoomKey(), "ROOM-3");

    Step();
    // Only the difference is compared, since the frame before may already have counted. Two frames
    // must add exactly two updates, which catches both a missing call and a doubled one.
    const long long before = QeTutorialManager::Instance().UpdateCount();
    RunFrames(2);
    EXPECT_EQ(QeTutorialManager::Instance().UpdateCount(), before + 2);
    QeTutorialManager::Instance().HoldBackLockForTests(true);
    EXPECT_TRUE(QeUIManager::Instance().Hooks().isTutorialBackLocked());

    // The fixture's teardown does not reset these two singletons. Left alone, the held back lock
    // and the room key would carry over into later tests.
    QeTutorialManager::ResetForTests();
    QeNetworkManager::ResetInstanceForTests();
}

TEST_F(ClientBootTest, EachSceneLoadsInTurnWithItsRootWhileTheResourceObjectStays)
{
    BootClient(ClientOptions{});
    Step();
    // Held as Refs and asked again after every load: the checks rely on a Ref turning empty once
    // its object is destroyed, so a scene change that took either object along would show.
    engine::Ref<engine::SceneObject> resourceObject = QeResourceManager::Instance().BackendObject();
    ASSERT_TRUE(resourceObject);
    // The download queue made at boot serves every scene as well.
    engine::Ref<QeDownloadManager> downloads = QeDownloadManager::Instance();
    ASSERT_TRUE(downloads);

    // Walks the enum's own table, so its numbers must match the scene indices and its names must
    // match both the scene names and their root objects. A new enum entry without such a scene
    // fails here.
    for (const auto& entry : engine::Enum<QeE_GAMESCENE_TYPE>::Entries())
    {
        const int index = engine::Enum<QeE_GAMESCENE_TYPE>::ToUnderlying(entry.value);
        // Has to be fetched before the load, while the active scene's name still leads to the old
        // root.
        engine::Ref<engine::SceneObject> previous =
            engine::FindActiveObject(engine::SceneManager::ActiveSceneName());
        engine::SceneManager::LoadScene(index);
        Step();
        Step();
        EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), index);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), entry.name);
        engine::SceneObject* root = engine::FindActiveObject(entry.name);
        ASSERT_NE(root, nullptr) << entry.name;
        // The old root must be gone, or be the very object now found under the new name, which
        // leaves room for loading the scene that is already active. A root left over beside the
        // new one fails.
        EXPECT_TRUE(previous.Get() == nullptr || previous.Get() == root) << entry.name;
        EXPECT_TRUE(resourceObject);
        EXPECT_TRUE(downloads) << entry.name;
    }
    EXPECT_FALSE(world.World().QuitRequested());
}

TEST_F(ClientBootTest, TheShellsQuitEndsTheRun)
{
    BootClient(ClientOptions{});
    Step();
    services.Shell().Quit();
    // Quit on the shell only leaves a request; the world takes it up during the next step, so a
    // frame under way is not cut short.
    EXPECT_FALSE(world.World().QuitRequested());
    Step();
    EXPECT_TRUE(world.World().QuitRequested());
}

TEST_F(ClientBootTest, SettingsAreWrittenOnceAtTheEndOfAFrameAndWhenTheAppPausesOrQuits)
{
    int writes = 0;
    engine::FilePreferences::FileAccess access = engine::FilePreferences::SystemFileAccess();
    // The capture copies the real write function before the member is replaced, so the wrapper
    // counts and then calls the original and not itself. The files are really written, which the
    // later comparisons of snapshots need.
    access.writeAtomically =
        [&writes, write = access.writeAtomically](const std::string& path, std::string_view bytes)
    {
        ++writes;
        return write(path, bytes);
    };
    const std::string path = services.Root() + "/preferences.dat";
    auto preferences = std::make_shared<engine::FilePreferences>(path, access);
    // Set before the boot so that everything the client saves from then on goes through the
    // counting access.
    engine::Services::SetPreferences(preferences);
    BootClient(ClientOptions{});
    Step();
    // Boot and the first frame may save settings of their own; the count starts after them.
    writes = 0;

    // A volume slider dragged across forty values within one frame.
    for (int drag = 0; drag <= 40; ++drag)
        QeUserConfig::Instance().SaveVolumeBGM(static_cast<float>(drag) / 40.0f);
    // The loop saves 41 values, from 0.0 to 1.0, and none of them reaches the file before the
    // frame ends. The step below then writes them all at once.
    EXPECT_EQ(writes, 0);
    Step();
    EXPECT_EQ(writes, 1);
    // A second object opened on the same path reads the file afresh, so this compares what is on
    // disk with what is in memory and not merely the number of writes.
    EXPECT_EQ(engine::FilePreferences(path).Snapshot(), preferences->Snapshot());
    Step();
    EXPECT_EQ(writes, 1) << "a frame without changes writes nothing";

    QeUserConfig::Instance().SaveVolumeFX(0.5f);
    // No step is taken between the save and the check: the write has to happen within this call,
    // as an app in the background may get no further frame. The pause is lifted before the next
    // save so that the third write can only come from losing the focus.
    world.World().SetApplicationPaused(true);
    EXPECT_EQ(writes, 2) << "written as the app goes to the background";
    world.World().SetApplicationPaused(false);
    QeUserConfig::Instance().SaveVolumeVoice(0.25f);
    world.World().SetApplicationFocus(false);
    EXPECT_EQ(writes, 3) << "and as it loses the focus";
    world.World().SetApplicationFocus(true);

    QeUserConfig::Instance().SaveNotch(12.0f);
    // The last save is still pending here, and no frame follows to write it, so the shutdown
    // itself must do so. The value stays readable from the settings afterwards.
    world.World().Shutdown();
    EXPECT_EQ(writes, 4) << "and as it quits";
    EXPECT_EQ(engine::FilePreferences(path).Snapshot(), preferences->Snapshot());
    EXPECT_FLOAT_EQ(QeUserConfig::Instance().GetNotch(), 12.0f);
}

TEST(ClientAssets, TheRepositoryFolderServesWhenNothingIsBesideTheExecutable)
{
    // The given folder does not exist, which forces the fallback. Finding "assets" in the path
    // would not prove that the folder is real, so a file known to be in it is opened as well.
    const std::string found = FindAssetsFolder("/nonexistent/varnholt");
    EXPECT_NE(found.find("assets"), std::string::npos);
    std::ifstream placeholder(found + "/rainbow.png", std::ios::binary);
    EXPECT_TRUE(placeholder.good()) << found;
}

TEST(ClientAssets, StreamingAssetsBesideTheExecutableWinOverTheBuiltInFolder)
{
    vh_test::TempFolder folder;
    // The same call is made before and after the folder is created, so the lookup must go to the
    // disk each time and keep no earlier answer. The fallback is returned as given, without a
    // check that it exists.
    EXPECT_EQ(FindStreamingAssetsFolder(folder.Path(), "/repo/assets"), "/repo/assets");
    std::filesystem::create_directory(folder / "StreamingAssets");
    EXPECT_EQ(FindStreamingAssetsFolder(folder.Path(), "/repo/assets"), folder / "StreamingAssets");
}
