/*
 * Takes the client from its command line to its exit code. RunClient parses the arguments into
 * ClientOptions, sets up the log, the platform services and the clocks, then lets BootClient
 * connect the layers, install the frame hooks and load the start scene before the main loop runs.
 * The order carries meaning: options must reach the services before the code that reads them, and
 * the clocks must stand before the boot, which already writes the calendar time. During the run,
 * the frame limit, a quit request and a stop signal meet in the input hook, which asks the runtime
 * to end. The stop flag and the built-in resources folder are file-wide state shared between these
 * steps.
 */
#include "app/ClientApp.h"

#include "app/ApiErrorPresenter.h"
#include "app/ClientComponents.h"
#include "app/ClockFile.h"
#include "app/GameScenes.h"
#include "app/LobbyPopupSources.h"
#include "app/SceneNames.h"
#include "core/FrameTimeOverlay.h"
#include "core/INetProbe.h"
#include "core/QeE_GAMESCENE_TYPE.h"
#include "core/QeLogger.h"
#include "core/TessIpLocator.h"
#include "engine/assets/AssetKey.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/assets/TextureAsset.h"
#include "engine/log/Log.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/Device.h"
#include "engine/platform/Random.h"
#include "engine/platform/WallClock.h"
#include "engine/platform/Services.h"
#include "engine/platform/Shell.h"
#include "engine/platform/SignInServices.h"
#include "engine/platform/WallClock.h"
#include "engine/render/ScreenRenderer.h"
#include "engine/runtime/FrameClock.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/UnpacedClock.h"
#include "engine/threading/MainThreadQueue.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "lobby/matchmaking/MatchLobbySeam.h"
#include "lobby/matchmaking/NetworkSessionSeam.h"
#include "lobby/shell/LobbyShellComponents.h"
#include "lobby/shop/PurchaseLobbySeam.h"
#include "match/MatchTeardown.h"
#include "match/session/client/IngameClientWatchdog.h"
#include "model/state/AccountStateSeams.h"
#include "net/api/ApiConstants.h"
#include "net/api/IApiErrorPresenter.h"
#include "resources/QeDownloadManager.h"
#include "resources/QeResource.h"
#include "resources/QeResourceManager.h"
#include "resources/VersionedBundleCache.h"
#include "scenario/debug/StroyDebugServer.h"
#include "services/QeGameManager.h"
#include "startup/linking/LobbySignInSeam.h"
#include "startup/signin/HalvaneDeviceAccount.h"
#include "story/host/QeStoryEngineSetup.h"
#include "tutorial/TutorialFrameHooks.h"
#include "ui/kit/LabelLocalization.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUISceneSwitch.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <unistd.h>
#include <vector>

#ifndef VH_REPOSITORY_ASSETS
// Used when the build does not define the path. Being relative, it is then looked up from the
// working directory.
#define VH_REPOSITORY_ASSETS "assets"
#endif

namespace
{
// ClientUsage states this rate in words, so the two have to change together.
constexpr int kTargetFrameRate = 60;
// An unpaced run's frame clock runs at most this many times as fast as the real one: a client that
// only waits for its server sleeps instead of spinning frames that nothing needs.
constexpr double kUnpacedSpeedLimit = 24.0;
// Goes into the platform configuration. The usage text and the error lines spell the name out
// themselves and do not follow a change here.
constexpr const char* kApplicationName = "varnholt";

// Written by the signal handler and read by the frame hook; atomic, so that the handler can set it
// at whatever point the program is interrupted.
std::atomic<bool> g_stopSignal{false};
// The built-in resources, when ConfigureClientPlatform named them apart from the streaming assets.
std::string g_builtInResourcesFolder;

// Does nothing but set the flag. Logging, locking or allocating is not allowed in a signal
// handler, so the real stop is left to the input hook at the start of a frame.
extern "C" void OnStopSignal(int)
{
    g_stopSignal.store(true);
}

// Gives the folder of the running binary, for example /opt/game for /opt/game/varnholt. On Linux
// /proc/self/exe links to the binary even when it was started through PATH, where the first
// argument is a bare name.
std::filesystem::path ExecutableFolder(std::string_view executablePath)
{
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // Where the link cannot be read, the given path is resolved against the working directory
    // instead. The overloads with an error code report failure without throwing.
    if (error || self.empty())
        self = std::filesystem::absolute(std::filesystem::path(executablePath), error);
    return self.parent_path();
}

// "YYYY-MM-DDTHH:MM:SSZ", a valid date and time of day in UTC.
std::optional<std::chrono::system_clock::time_point> ParseUtcInstant(std::string_view text)
{
    // The size is tested first, so the fixed positions after it are within the text. In
    // 2027-01-04T09:00:30Z the dashes stand at 4 and 7, the T at 10, the colons at 13 and 16 and
    // the Z at 19.
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    // Reads one field of fixed width; the field must be digits from end to end.
    const auto number = [&](size_t at, size_t length) -> std::optional<int>
    {
        int value = 0;
        const char* first = text.data() + at;
        const auto [end, error] = std::from_chars(first, first + length, value);
        // std::from_chars accepts a leading minus, so "-5" would fill a two-character field and
        // give -5. The range test further down checks upper limits alone, so signs have to be
        // refused here.
        if (error != std::errc() || end != first + length || *first == '-' || *first == '+')
            return std::nullopt;
        return value;
    };
    const auto year = number(0, 4), month = number(5, 2), day = number(8, 2), hour = number(11, 2),
               minute = number(14, 2), second = number(17, 2);
    // Hour 24 and a leap second's 60 are refused. Month and day are left to the calendar check
    // that follows.
    if (!year || !month || !day || !hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(*year),
                                           std::chrono::month(static_cast<unsigned>(*month)),
                                           std::chrono::day(static_cast<unsigned>(*day))};
    // Catches what the digits alone do not show, such as month 13 or 2027-02-30; leap years are
    // taken into account.
    if (!date.ok())
        return std::nullopt;
    // Counts whole days from the epoch and adds the time of day: 1970-01-02T00:00:10Z becomes
    // 86400 + 10 = 86410 seconds.
    return std::chrono::sys_days(date) + std::chrono::hours(*hour) + std::chrono::minutes(*minute) +
           std::chrono::seconds(*second);
}

// An absolute http or https address with a host and without white space.
bool IsHttpAddress(std::string_view text)
{
    const size_t scheme = text.find("://");
    const std::string_view kind = scheme == std::string_view::npos ? "" : text.substr(0, scheme);
    // With no slash after the host, find returns npos. The length is then still far larger than
    // the text, and substr cuts it at the end, so the host is all that remains.
    const std::string_view host = scheme == std::string_view::npos
                                      ? ""
                                      : text.substr(scheme + 3, text.find('/', scheme + 3) - scheme - 3);
    return (kind == "http" || kind == "https") && !host.empty() &&
           text.find_first_of(" \t\r\n") == std::string_view::npos;
}

// Both limits are inclusive. The error text of --screen prints them from here as well.
constexpr int kMinScreenSide = 320;
constexpr int kMaxScreenSide = 8192;

// "2340x1080": both sides whole numbers within the limits.
std::optional<std::pair<int, int>> ParseScreenSize(std::string_view text)
{
    // The first lower-case x splits the text: 2340x1080 gives "2340" and "1080". In 800x600x2 the
    // second part is "600x2", which fails as a number.
    const size_t cross = text.find('x');
    if (cross == std::string_view::npos)
        return std::nullopt;
    const auto side = [](std::string_view digits) -> std::optional<int>
    {
        int value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // The number has to use up all of its text, so "1080p" is refused. Too many digits for an
        // int set the error, and a negative number falls below the lower limit.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
            value < kMinScreenSide || value > kMaxScreenSide)
            return std::nullopt;
        return value;
    };
    const std::optional<int> width = side(text.substr(0, cross));
    const std::optional<int> height = side(text.substr(cross + 1));
    if (!width || !height)
        return std::nullopt;
    return std::pair{*width, *height};
}

// The one list of the client's options: the parser takes no other, and the help and the error of
// an unknown option print it.
struct OptionRow
{
    std::string_view name;
    std::string_view value; // empty for a switch
    std::string_view help;
};
// A new option needs a row here and a branch in ParseClientArguments. Without the row, KnownOption
// refuses the argument before the branch is reached; without the branch, parsing ends in the
// "listed but not read" error.
constexpr OptionRow kOptions[] = {
    {"--server", "URL", "the game-server API's base address (e.g. http://127.0.0.1:8080/api)"},
    {"--web-resources", "URL", "the web-resource server's base address (notice pictures)"},
    {"--reachability", "URL",
     "the page the match connection probes for the network, in place of the public one"},
    {"--data", "DIR", "the writable folder: settings, the device's identity, caches (made when missing)"},
    {"--until", "SCENE", "exit 0 once the scene is active and loaded, 1 when the client quits first"},
    {"--timeout", "S", "how many seconds --until and each interactive \"until\" may wait (then exit 3)"},
    {"--interactive", "", "read commands from standard input, one a line, each at the start of a frame"},
    {"--frames", "N", "stop cleanly after N frames (N >= 1); else run until the client quits"},
    {"--shots", "DIR", "also write each printed screen picture as a PNG in DIR (frame-000123.png)"},
    {"--dev", "", "debug lines in the log too (else warnings and errors), the scenario debug server"},
    {"--scenario-port", "N",
     "the scenario debug server's port (10414; 0: the system chooses, the log names it)"},
    {"--screen", "WxH", "the screen's size in pixels (1920x1080; 2340x1080 is a wide phone's, 1560 x 720 units)"},
    {"--seed", "N", "start the game's random source from N (shakes, tips, the avatars' walks)"},
    {"--clock", "TIME", "the wall clock stands at TIME (UTC, 2027-01-04T09:00:30Z) for the whole run"},
    {"--unpaced", "",
     "frames back to back on a virtual clock, one frame a frame (tests); the network keeps real time"},
    {"--start-time", "T", "the calendar starts at T (UTC, e.g. 2030-06-01T01:00:00Z) rather than now"},
    {"--clock-file", "F", "write the calendar time to F at every frame (tools/testserver --clock-file)"},
    {"--help", "", "show this text (also -h)"},
};

// The short form -h has no row of its own, so it is accepted here separately and does not appear
// in OptionNames.
bool KnownOption(std::string_view argument)
{
    return argument == "-h" || std::any_of(std::begin(kOptions), std::end(kOptions),
                                           [&](const OptionRow& row) { return row.name == argument; });
}

std::string OptionNames()
{
    std::string names;
    for (const OptionRow& row : kOptions)
        names += (names.empty() ? "" : ", ") + std::string(row.name);
    return names;
}
} // namespace

// Expects the arguments without the program's name. It changes nothing outside the returned
// options and stops at the first error. An option given twice keeps its last value, and --help
// does not end the parsing, so a wrong option after it is still reported.
engine::Result<ClientOptions> ParseClientArguments(std::span<const std::string_view> arguments)
{
    ClientOptions options;
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string_view argument = arguments[i];
        // The value after an option, or nothing when the line ends there.
        const auto value = [&]() -> std::optional<std::string_view>
        {
            if (i + 1 >= arguments.size())
                return std::nullopt;
            // Moves the loop's index too, so the value is not read again as an option. The next
            // argument is taken whatever it looks like: in "--data --dev" the folder is named
            // --dev.
            return arguments[++i];
        };
        if (!KnownOption(argument))
            return engine::Error("unknown option \"" + std::string(argument) +
                                 "\" (the options: " + OptionNames() + ")");
        if (argument == "--help" || argument == "-h")
            options.help = true;
        else if (argument == "--frames")
        {
            const auto text = value();
            if (!text)
                return engine::Error("--frames needs a number of frames");
            long long frames = 0;
            auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), frames);
            // "10x" stops before the end of the text, "0" is below the minimum and a number too
            // large for the type sets the error; the three share one message.
            if (error != std::errc() || end != text->data() + text->size() || frames < 1)
                return engine::Error("--frames needs a whole number of at least 1, not \"" +
                                     std::string(*text) + "\"");
            options.frames = frames;
        }
        else if (argument == "--server")
        {
            const auto text = value();
            if (!text)
                return engine::Error("--server needs the API's base address");
            if (!IsHttpAddress(*text))
                return engine::Error("--server needs an http:// or https:// address with a host, not \"" +
                                     std::string(*text) + "\"");
            options.serverUrl = std::string(*text);
        }
        else if (argument == "--web-resources")
        {
            const auto text = value();
            // A missing value is reported like a bad one, with empty quotes in the message.
            if (!text || !IsHttpAddress(*text))
                return engine::Error(
                    "--web-resources needs an http:// or https:// address with a host, not \"" +
                    std::string(text ? *text : std::string_view()) + "\"");
            options.webResourcesUrl = std::string(*text);
        }
        else if (argument == "--reachability")
        {
            const auto text = value();
            if (!text || !IsHttpAddress(*text))
                return engine::Error("--reachability needs an http:// or https:// address with a host, "
                                     "not \"" +
                                     std::string(text ? *text : std::string_view()) + "\"");
            options.reachabilityUrl = std::string(*text);
        }
        else if (argument == "--data")
        {
            const auto text = value();
            if (!text || text->empty())
                return engine::Error("--data needs a folder");
            options.dataFolder = std::string(*text);
        }
        else if (argument == "--until")
        {
            const auto text = value();
            if (!text)
                return engine::Error("--until needs a scene (lobby, prologue, start, ...)");
            options.untilScene = SceneByName(*text);
            // The names in the message are written out by hand, so a scene added to SceneByName
            // has to be added here too.
            if (!options.untilScene)
                return engine::Error("--until: no scene named \"" + std::string(*text) +
                                     "\" (start, lobby, ingame, observer, story, ilvenne, prologue)");
        }
        else if (argument == "--timeout")
        {
            const auto text = value();
            if (!text)
                return engine::Error("--timeout needs a number of seconds");
            double seconds = 0.0;
            auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), seconds);
            // std::from_chars also reads "nan" and "inf". NaN fails every comparison, so the
            // negated test catches it where a plain "<= 0" would let it through; infinity is left
            // to isfinite.
            if (error != std::errc() || end != text->data() + text->size() || !(seconds > 0.0) ||
                !std::isfinite(seconds))
                return engine::Error("--timeout needs a number of seconds above 0, not \"" +
                                     std::string(*text) + "\"");
            options.timeoutSeconds = seconds;
        }
        else if (argument == "--shots")
        {
            const auto text = value();
            if (!text || text->empty())
                return engine::Error("--shots needs a folder");
            options.shotsFolder = std::string(*text);
        }
        else if (argument == "--screen")
        {
            const auto text = value();
            const std::optional<std::pair<int, int>> size = text ? ParseScreenSize(*text) : std::nullopt;
            if (!size)
                return engine::Error("--screen needs a size in pixels, WIDTHxHEIGHT from " +
                                     std::to_string(kMinScreenSide) + " to " + std::to_string(kMaxScreenSide) +
                                     " (e.g. 2340x1080), not \"" + std::string(text.value_or("")) + "\"");
            options.screenSize = size;
        }
        else if (argument == "--seed")
        {
            const auto text = value();
            uint64_t seed = 0;
            const auto [end, error] = text ? std::from_chars(text->data(), text->data() + text->size(), seed)
                                           : std::from_chars_result{};
            // A missing value gives an empty result whose error code reads as success, so the test
            // for the text must come first; it also guards the uses of the text after it. The
            // target is unsigned, so "-1" is refused.
            if (!text || text->empty() || error != std::errc() || end != text->data() + text->size())
                return engine::Error("--seed needs a whole number, not \"" + std::string(text.value_or("")) + "\"");
            options.seed = seed;
        }
        else if (argument == "--clock")
        {
            const auto text = value();
            const auto instant = text ? ParseUtcInstant(*text) : std::nullopt;
            if (!instant)
                return engine::Error("--clock needs an instant in UTC, YYYY-MM-DDTHH:MM:SSZ (e.g. "
                                     "2027-01-04T09:00:30Z), not \"" +
                                     std::string(text.value_or("")) + "\"");
            options.clock = *instant;
        }
        else if (argument == "--dev")
            options.dev = true;
        else if (argument == "--scenario-port")
        {
            const auto text = value();
            int port = -1;
            const auto [end, error] = text ? std::from_chars(text->data(), text->data() + text->size(), port)
                                           : std::from_chars_result{};
            // As with --seed, the missing value is tested before the result is looked at. Port 0
            // passes on purpose and leaves the choice to the system.
            if (!text || error != std::errc() || end != text->data() + text->size() || port < 0 ||
                port > 65535)
                return engine::Error("--scenario-port needs a port from 0 to 65535 (0: the system chooses)");
            options.scenarioPort = port;
        }
        else if (argument == "--interactive")
            options.interactive = true;
        else if (argument == "--unpaced")
            options.unpaced = true;
        else if (argument == "--start-time")
        {
            const auto text = value();
            const auto instant = text ? ParseUtcInstant(*text) : std::nullopt;
            if (!instant)
                return engine::Error(
                    "--start-time needs an instant in UTC such as 2030-06-01T01:00:00Z, not \"" +
                    std::string(text ? *text : std::string_view()) + "\"");
            options.startTime = instant;
        }
        else if (argument == "--clock-file")
        {
            const auto text = value();
            if (!text || text->empty())
                return engine::Error("--clock-file needs a file");
            options.clockFile = std::string(*text);
        }
        else
            return engine::Error("the option \"" + std::string(argument) + "\" is listed but not read");
    }
    // Checked after the loop, so the options may come in either order: "--timeout 5 --until lobby"
    // is accepted, while --timeout alone is refused.
    if (options.timeoutSeconds && !options.untilScene && !options.interactive)
        return engine::Error("--timeout bounds --until or the interactive \"until\"; give one of them");
    return options;
}

std::string ClientUsage()
{
    // The width of the widest "name VALUE" pair, the added 1 being the space between them. It is
    // 19 here, from "--web-resources URL".
    size_t width = 0;
    for (const OptionRow& row : kOptions)
        width = std::max(width, row.name.size() + (row.value.empty() ? 0 : row.value.size() + 1));
    std::string text = "Usage: varnholt [options]\n"
                       "\n"
                       "Runs the Varnholt client headless at 60 frames per second.\n"
                       "\n";
    for (const OptionRow& row : kOptions)
    {
        const std::string usage =
            std::string(row.name) + (row.value.empty() ? "" : " " + std::string(row.value));
        // Pads each row so that the help texts line up. With a width of 19, "--dev" takes 19 + 2 -
        // 5 = 16 spaces. The width is the maximum over the same rows, so the unsigned subtraction
        // cannot wrap.
        text += "  " + usage + std::string(width + 2 - usage.size(), ' ') + std::string(row.help) + "\n";
    }
    text += "\n"
            "Interactive commands (--interactive), one a line; \"help\" lists them in a run:\n";
    // The command list comes from the front end that carries the commands out, so it is not kept a
    // second time here.
    text += ClientFrontEnd::CommandLines("  ");
    text += "Each until waits within --timeout; one that outlasts it names what it waited for and exits 3.\n"
            "Blank lines and lines starting with '#' are skipped; a bad command prints an error and\n"
            "the run goes on; at the end of input the client quits, unless --until still waits.\n"
            "\n"
            "Each start-up step prints a line as it starts and ends. The screen's picture, with a\n"
            "\"tap PATH\" line for each object a tap reaches, is printed whenever the shown screen,\n"
            "popup or box changes.\n";
    return text;
}

namespace
{
// Passes records from `threshold` up to the sink below.
class LevelFilterSink final : public engine::LogSink
{
public:
    // Shares ownership of the sink below, which must not be null, as Write uses it without a test.
    LevelFilterSink(std::shared_ptr<engine::LogSink> next, engine::LogLevel threshold)
        : _next(std::move(next)), _threshold(threshold)
    {
    }
    void Write(const engine::LogRecord& record) override
    {
        // Relies on the levels being ordered by rising severity. A threshold of Warning drops
        // debug records and lets warnings and errors through.
        if (record.level >= _threshold)
            _next->Write(record);
    }

private:
    std::shared_ptr<engine::LogSink> _next;
    engine::LogLevel _threshold;
};

// Runs right after Services::Configure, so that what an option asks for takes the place of the
// configured service. An option that was not given leaves its service alone.
void ApplyClientOptions(const engine::PlatformConfig& config, const ClientOptions& options)
{
    if (options.dataFolder)
    {
        // Made absolute once, so that a later change of the working directory does not move the
        // settings. If that fails, the folder is used as it was given.
        std::error_code error;
        std::filesystem::path folder = std::filesystem::absolute(*options.dataFolder, error);
        if (error)
            folder = *options.dataFolder;
        folder = folder.lexically_normal();
        std::string root = folder.string();
        // A folder given as /tmp/run/ keeps its closing slash through the normalisation. Removing
        // it makes the cache /tmp/run/Cache, without a doubled slash; the size test keeps the root
        // "/" from becoming empty.
        while (root.size() > 1 && root.back() == '/')
            root.pop_back();
        engine::AppFolders::Roots roots;
        // The program's data and the streaming assets stay where the configuration put them; what
        // moves is the persistent data and the cache.
        roots.data = config.dataFolder;
        roots.persistentData = root;
        roots.streamingAssets = config.streamingAssetsFolder;
        roots.temporaryCache = root + "/Cache";
        engine::Services::SetFolders(std::make_shared<engine::AppFolders>(std::move(roots)));
    }
    // Before anything addresses the API: the bases stay for the run.
    if (options.webResourcesUrl)
    {
        // Starts from the current hosts so that the other addresses are kept, then points both
        // regional entries at the one server, whichever region the client turns out to be in.
        ApiHostSettings hosts = ApiConstants::Hosts();
        hosts.webResourceGlobal = *options.webResourcesUrl;
        hosts.webResourceChina = *options.webResourcesUrl;
        ApiConstants::Configure(std::move(hosts));
    }
    if (options.serverUrl)
        ApiConstants::SetServerUrl(*options.serverUrl);
    if (options.seed)
        engine::Services::SetRandom(std::make_shared<engine::SeededRandom>(*options.seed));
    if (options.clock)
        engine::Services::SetWallClock(std::make_shared<engine::FakeWallClock>(*options.clock));
    // Before the first scene measures its UI root.
    if (options.screenSize)
        engine::Services::Device()->SetResolution(options.screenSize->first, options.screenSize->second, false);
    if (options.reachabilityUrl)
    {
        // Both the general and the regional page are replaced, so that neither probe goes to a
        // public page when a test names its own.
        IngameWatchdogSettings::probePage = *options.reachabilityUrl;
        IngameWatchdogSettings::regionalProbePage = *options.reachabilityUrl;
    }
}
} // namespace

// A folder beside the executable wins over the repository's, so an installed client uses its own
// assets even on a machine that also has the sources.
std::string FindAssetsFolder(std::string_view executablePath)
{
    std::error_code error;
    const std::filesystem::path beside = ExecutableFolder(executablePath) / "assets";
    if (std::filesystem::is_directory(beside, error))
        return beside.string();
    const std::filesystem::path repository(VH_REPOSITORY_ASSETS);
    if (std::filesystem::is_directory(repository, error))
        return repository.string();
    // With neither folder present, the expected place is returned all the same; BootClient then
    // names it in its warning.
    return beside.string();
}

std::string FindStreamingAssetsFolder(const std::filesystem::path& executableFolder,
                                      const std::string& assetsFolder)
{
    std::error_code error;
    const std::filesystem::path beside = executableFolder / "StreamingAssets";
    if (std::filesystem::is_directory(beside, error))
        return beside.string();
    // Without a folder of its own, the streaming assets share the built-in resources' folder.
    return assetsFolder;
}

// Sets up the services that BootClient relies on, and so has to run before it. The steps build on
// each other: configuration, then the options over it, then the writable folders, then the cache
// inside them.
void ConfigureClientPlatform(std::string_view executablePath, const std::string& assetsFolder,
                             const ClientOptions& options)
{
    engine::PlatformConfig config;
    config.applicationName = kApplicationName;
    config.appVersion = VH_APP_VERSION;
    config.dataFolder = ExecutableFolder(executablePath).string();
    config.streamingAssetsFolder = FindStreamingAssetsFolder(ExecutableFolder(executablePath), assetsFolder);
    // Kept apart from the configuration because the streaming assets may lie elsewhere; BootClient
    // takes the built-in resources from here.
    g_builtInResourcesFolder = assetsFolder;
    engine::Services::Configure(config);
    ApplyClientOptions(config, options);
    // The real network probes: pings and the geolocation lookup reach the network from here on.
    NetProbes::Install(std::make_shared<SystemNetProbe>());
    // The partner sign-in of this platform: the data folder's own device account.
    engine::SignInServices::SetPartnerLibrary(std::make_shared<HalvaneDeviceAccount>());
    // Comes after the options, so the folders made are those of --data when it was given. A
    // failure is logged and the client still starts.
    if (!engine::Services::Folders()->EnsureWritableRootsExist())
        QeLogger::LogError(
            "[ClientApp] the writable folders cannot be made; settings and caches will not be kept");
    // The bundle step's versioned cache, in the writable folder.
    BundleCaches::Install(VersionedBundleCache::InWritableFolder());
}

bool StopSignalReceived()
{
    // The flag is not cleared anywhere here, so a signal that arrives during the boot is still
    // seen by the first frame.
    return g_stopSignal.load();
}

// Needs the platform services and the wall clock in place. It connects the layers, sets the
// runtime's hooks and asks for the start scene, but runs no frame itself. The returned front end
// is shared with the input hook; the caller uses it to feed commands and to read the exit code.
std::shared_ptr<ClientFrontEnd> BootClient(const ClientOptions& options, FrontEndOutput output)
{
    RegisterClientComponents();
    engine::ui::UIPanel::SetSortingLayers({"Default", "Top"});
    InstallLabelLocalization();
    FrameTimeOverlay::SetDrawCallCounter([] { return engine::ui::ActiveDrawCallCount(); });
    // The server communication shows its errors through the screens and reads the match-making
    // session.
    IApiErrorPresenter::Install(std::make_shared<ApiErrorPresenter>());
    TessIpLocator::SetApiLocationCodeSink([](std::string code)
                                          { ApiConstants::SetLocationCode(std::move(code)); });
    InstallNetworkSessionSeam();
    // The match reaches the lobby's waiting room, matching indicator and match-making session.
    InstallMatchLobbySeam();
    // The floors below the account state read and write it (the endpoint requests, the currency
    // headers, the priced box), and the picture loader builds its addresses on the API's base.
    InstallAccountStateSeams();
    ApiConstants::ServeWebResourceBase();
    // The lobby's screens answer the account state and the lobby start.
    InstallLobbyShell();
    InstallLobbyPopupSources();
    InstallPurchaseLobbySeam();
    // The lobby's link button and the settings' partner user centre reach start-up's sign-in.
    InstallLobbySignInSeam();
    // The screen framework's teardown listeners and frame hooks last for the run.
    static std::vector<engine::Subscription> screenFramework;
    // The static vector keeps the subscriptions alive after this function returns. Assigning
    // rather than appending drops those of an earlier boot in the same process, so that listeners
    // do not pile up.
    screenFramework = ConnectScreenFramework();
    screenFramework.push_back(ConnectTutorialManager());
    screenFramework.push_back(ConnectMatchTeardown());
    QeUIManager::Instance().Hooks().quitApplication = [] { QeGameManager::Instance().QuitApplication(); };
    RegisterStoryEngine();

    engine::Runtime& runtime = engine::Runtime::Instance();
    // Copied out because the hook runs after this call has returned, when the options it refers to
    // may be gone.
    const std::optional<long long> frames = options.frames;
    auto frontEnd = std::make_shared<ClientFrontEnd>(FrontEndOptions{.untilScene = options.untilScene,
                                                                     .timeoutSeconds = options.timeoutSeconds,
                                                                     .interactive = options.interactive,
                                                                     .shotsFolder = options.shotsFolder},
                                                     std::move(output));
    // Stays null without --clock-file, and also when the file cannot be opened: that is logged and
    // the run goes on without it. The pointer is shared because the hook's lambda captures it by
    // copy.
    std::shared_ptr<ClockFile> clockFile;
    if (options.clockFile)
    {
        if (engine::Result<ClockFile> opened = ClockFile::Open(*options.clockFile))
        {
            // The first write happens here, before any frame, so a server that reads the file
            // during start-up already finds the time.
            clockFile = std::make_shared<ClockFile>(opened.ReleaseValue());
            (void)clockFile->Write(engine::Services::WallClock()->UtcNow());
        }
        else
            QeLogger::LogError("[ClientApp] " + opened.ErrorMessage());
    }
    // The lambda's copies keep the front end and the clock file alive for as long as the runtime
    // holds the hook.
    runtime.SetInputHook(
        [frames, frontEnd, clockFile]
        {
            // First: whatever this frame asks of the server, the server's clock already reads the
            // frame's time.
            if (clockFile)
                (void)clockFile->Write(engine::Services::WallClock()->UtcNow());
            // Before the frame's input is taken in, so that a key a command presses is down in
            // this frame.
            frontEnd->BeginFrame();
            engine::Services::BeginInputFrame();
            // A request made here ends the loop once this frame is complete, so the run has
            // exactly `frames` frames.
            const bool framesDone = frames && engine::Time::FrameCount() >= *frames;
            // Without --frames the optional is empty and the count is not looked at. The count is
            // compared with >= rather than ==, so a count already past the limit still ends the
            // run.
            if (framesDone || engine::Services::Shell()->IsQuitRequested() || StopSignalReceived())
                engine::Runtime::Instance().RequestQuit();
        });
    // Settings changed during a frame are written once, at its end (a slider dragged across many
    // values costs one write per frame, not one per value), and at pause, focus loss and quit.
    runtime.SetPersistHook([] { engine::Services::FlushPreferences(); });
    engine::Time::SetTargetFrameRate(kTargetFrameRate);

    RegisterGameScenes();

    QeResourceManager& resources = QeResourceManager::Instance();
    resources.Init();
    // The download queue lives for the run, beside the resources it fetches lists for.
    QeDownloadManager::Create();
    // The folder is empty when ConfigureClientPlatform has not named one; the streaming assets
    // then serve as built-in resources.
    const std::string assets = g_builtInResourcesFolder.empty()
                                   ? engine::Services::Folders()->StreamingAssetsPath()
                                   : g_builtInResourcesFolder;
    std::error_code error;
    // A missing folder is a warning rather than an error exit, so a client without assets still
    // boots.
    if (std::filesystem::is_directory(assets, error))
    {
        QeLogger::Log("[ClientApp] built-in resources at " + assets);
        auto builtIns = std::make_shared<engine::DirectoryAssetSource>(assets);
        // One source takes two roles: it is searched with the bundles and is also named as the
        // built-in resources. Both share the same object.
        resources.AddBundle(builtIns);
        resources.SetBuiltInResources(builtIns);
    }
    else
        QeLogger::LogWarning("[ClientApp] no built-in resources at " + assets);

    // Screen pictures (captures, shot, --shots) draw atlas and named textures from the game's
    // assets; nothing is drawn, and nothing is loaded here, until one is asked for.
    engine::render::ScreenRenderer::Shared().SetTextureLookup(
        [](std::string_view name) -> std::shared_ptr<const engine::TextureAsset>
        {
            QeResourceManager& resources = QeResourceManager::Instance();
            // Asked for at each lookup, since the lambda outlives the boot and the backend may be
            // absent when a picture is wanted.
            QeResource* backend = resources.Backend();
            if (backend == nullptr || name.empty())
                return nullptr;
            // An atlas names its picture's file; a texture widget names a picture as the game's
            // texture loads do, by its base name without the file's extension.
            const std::string file(name);
            const std::string base = std::filesystem::path(file).filename().string();
            // The first name that exists decides. "icons/gold" is tried as it stands, then as
            // gold.png, gold.jpg and gold.jpeg. If the asset found is not a texture, the cast
            // gives null and the remaining names are not tried.
            for (const std::string& candidate : {file, base + ".png", base + ".jpg", base + ".jpeg"})
                if (resources.IsExistResource(candidate))
                    return std::dynamic_pointer_cast<const engine::TextureAsset>(
                        backend->Load(engine::AssetKey::UpperCase(candidate)));
            return nullptr;
        });

    // The screen manager is initialised before the start scene is asked for, as that scene's
    // screens register with a manager that has to be ready.
    QeUIManager::Instance().Initialize();
    engine::SceneManager::LoadScene(
        engine::Enum<QeE_GAMESCENE_TYPE>::ToUnderlying(QeE_GAMESCENE_TYPE::StartScene));
    return frontEnd;
}

// Returns 2 for a wrong command line, 0 after the help text, and otherwise the front end's exit
// code.
int RunClient(int argc, char** argv)
{
    // Skips the program's name. With three entries two arguments remain; with an argc of 0 nothing
    // is skipped, so the range stays empty rather than starting behind its end. The views point
    // into argv, which lasts as long as the process.
    std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    auto options = ParseClientArguments(arguments);
    if (!options)
    {
        // One line: what is wrong and, for an unknown option, the ones there are.
        std::fprintf(stderr, "varnholt: %s\n", options.ErrorMessage().c_str());
        return 2;
    }
    // Answered before any service, folder or signal handler is set up, so asking for help leaves
    // nothing behind.
    if (options->help)
    {
        std::fputs(ClientUsage().c_str(), stdout);
        return 0;
    }

    // --dev lets the game's log speak in a release build as well, and makes the run a development
    // build: the scenes then hold the scenario debugger.
    QeLogger::SetOutputRequested(options->dev);
    if (options->dev)
        engine::Logger::SetDevelopmentBuild(true);
    if (options->scenarioPort)
        StroyDebugServer::SetPort(*options->scenarioPort);
    // The front end's lines go to standard output; the log, on standard error, keeps to what
    // needs a look unless --dev asks for everything.
    engine::Logger::SetSink(std::make_shared<LevelFilterSink>(std::make_shared<engine::StderrLogSink>(),
                                                              options->dev ? engine::LogLevel::Debug
                                                                           : engine::LogLevel::Warning));

    const std::string_view executable = argc > 0 ? argv[0] : "varnholt";
    ConfigureClientPlatform(executable, FindAssetsFolder(executable), *options);

    // Installed before the boot, so an interrupt during it sets the flag and ends the run through
    // the input hook. Until this point a signal has its default effect and ends the process at
    // once.
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    // The runtime gets its clocks before BootClient sets hooks and scenes on this same instance.
    // The pacer alone is set after the boot.
    engine::Runtime& runtime = engine::Runtime::Instance();
    std::shared_ptr<engine::UnpacedClock> unpaced;
    if (options->unpaced)
    {
        // The frames' clock is virtual; what waits for the server keeps to the steady one.
        unpaced = std::make_shared<engine::UnpacedClock>(kUnpacedSpeedLimit);
        runtime.Reset(unpaced, std::make_shared<engine::SteadyFrameClock>());
    }
    else
        runtime.Reset(std::make_shared<engine::SteadyFrameClock>());
    if (unpaced || options->startTime)
    {
        // The calendar runs with the frames: what the game counts down to an instant (a revival,
        // a shop's reset) passes as its other clocks do.
        const auto start = options->startTime.value_or(std::chrono::system_clock::now());
        // Gives the seconds passed since the start: the virtual clock's in an unpaced run,
        // otherwise the steady clock's, which a change of the system time does not disturb. With a
        // start of 2030-06-01T01:00:00Z, 90 seconds later the calendar reads 01:01:30.
        std::function<double()> seconds;
        if (unpaced)
            seconds = [unpaced] { return unpaced->Seconds(); };
        else
            seconds = [begun = std::chrono::steady_clock::now()]
            { return std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count(); };
        engine::Services::SetWallClock(
            std::make_shared<engine::FollowingWallClock>(start, std::move(seconds)));
    }
    // Has to follow the choice of the wall clock, because the boot writes the first calendar time
    // to the clock file.
    std::shared_ptr<ClientFrontEnd> frontEnd = BootClient(*options);
    if (unpaced)
        runtime.SetFramePacer(unpaced->Pacer());
    // Declared outside the block so that the reader lives through the main loop; it stays null
    // without --interactive.
    std::unique_ptr<LineReader> commands;
    if (options->interactive)
    {
        // Lines reach the front end through the main thread's queue, so they are taken in at
        // the start of a frame.
        std::weak_ptr<ClientFrontEnd> target = frontEnd;
        commands = std::make_unique<LineReader>(STDIN_FILENO,
                                                [target](std::optional<std::string> line)
                                                {
                                                    // The line is moved into the posted task, which is
                                                    // mutable so that it can move the text on to the
                                                    // front end.
                                                    engine::MainThreadQueue::Instance().Post(
                                                        [target, line = std::move(line)]() mutable
                                                        {
                                                            // The task holds a weak pointer, so a line still
                                                            // queued after the front end has gone is dropped
                                                            // instead of keeping it alive.
                                                            if (auto frontEnd = target.lock())
                                                            {
                                                                // An empty optional marks the end of the input,
                                                                // which is different from a blank line: that one
                                                                // arrives as an empty string.
                                                                if (line)
                                                                    frontEnd->PushLine(std::move(*line));
                                                                else
                                                                    frontEnd->EndInput();
                                                            }
                                                        });
                                                });
    }
    runtime.RunMainLoop();
    // Ends the reader before the results are read and the services released, so that no further
    // line is posted during the shutdown.
    commands.reset();
    if (unpaced)
        QeLogger::Log("[ClientApp] unpaced: " + std::to_string(unpaced->Seconds()) + " s of frames, " +
                      std::to_string(unpaced->AwaitingFrames()) +
                      " frames kept to the real clock for an answer, " +
                      std::to_string(unpaced->LimitedWaits()) + " waits that slept");
    const int exitCode = frontEnd->ExitCode();
    // This code alone gets a message here, printed on standard error directly so that it appears
    // whatever the log's threshold is.
    if (exitCode == ClientFrontEnd::kExitQuitEarly)
        std::fputs("varnholt: the client quit before the awaited scene\n", stderr);
    QeLogger::Log("[ClientApp] stopped cleanly");
    // Released here rather than among the statics at exit, where the log may already be gone: a
    // preference store whose last write was held back still says so.
    engine::Services::Reset();
    return exitCode;
}
