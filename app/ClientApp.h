#pragma once

#include "app/ClientFrontEnd.h"
#include "engine/core/Result.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

// What the command line asks of the client.
struct ClientOptions
{
    // Stop after this many frames (at least 1); run until asked to quit when unset.
    std::optional<long long> frames{};
    // The game-server API's base address ("http://127.0.0.1:8080/api"), in place of the build's.
    std::optional<std::string> serverUrl{};
    // The web-resource server's base address (notice and promotion pictures), in place of the
    // build's.
    std::optional<std::string> webResourcesUrl{};
    // The page the match connection's watchdog probes to tell whether the network is reachable, in
    // place of the build's public one (a run against a server on this machine keeps its probes
    // there too).
    std::optional<std::string> reachabilityUrl{};
    // The writable folder (settings, the device's identity, caches), in place of the user's.
    std::optional<std::string> dataFolder{};
    // End the run with success once this scene (its build index) is active.
    std::optional<int> untilScene{};
    // How long, in seconds of the real clock (also in an unpaced run), --until and the interactive
    // "until" may wait.
    std::optional<double> timeoutSeconds{};
    // Log everything down to debug lines (the default shows warnings and errors only).
    bool dev = false;
    // Take commands from standard input, one per line.
    bool interactive = false;
    // The port of the scenario debug server of a development build (0: the system's choice).
    std::optional<int> scenarioPort{};
    // Write a PNG of the screen there each time the front end prints its picture.
    std::optional<std::string> shotsFolder{};
    // The screen's size in pixels, in place of the desktop device's 1920 x 1080: a wide phone's
    // 2340 x 1080 shows the UI root's wider view.
    std::optional<std::pair<int, int>> screenSize{};
    // The game's random source starts from this seed instead of the machine's entropy.
    std::optional<uint64_t> seed{};
    // The wall clock stands at this instant (UTC) for the whole run instead of following the
    // machine's: dates and countdowns read the same in every run.
    std::optional<std::chrono::system_clock::time_point> clock{};
    // Frames back to back on a virtual clock that each frame moves on by one frame period (tests
    // of the whole program; engine::UnpacedClock): the game's time, its waits, tweens and the
    // calendar pass in frames, while what waits for the server keeps to the real clock.
    bool unpaced = false;
    // The calendar starts at this instant rather than at the machine's time (a run that must not
    // depend on the hour); it runs on from there with the frame clock.
    std::optional<std::chrono::system_clock::time_point> startTime{};
    // At the start of every frame, the calendar time is written there (ClockFile), so that a
    // server on this machine can keep to the client's clock (the test server's --clock-file).
    std::optional<std::string> clockFile{};
    bool help = false;
};

// The command line; an error names the argument at fault. Scene names for --until are those of
// SceneByName (app/SceneNames.h).
[[nodiscard]] engine::Result<ClientOptions> ParseClientArguments(std::span<const std::string_view> arguments);
std::string ClientUsage();

// The built-in resources and streaming assets: an "assets" folder next to the executable when
// there is one (an installed copy), else the repository's "assets" folder the client was built
// from.
std::string FindAssetsFolder(std::string_view executablePath);
// The streaming assets (the shipped bundles and their manifest, which the bundle tool writes into
// the build tree): a "StreamingAssets" folder in the executable's folder when there is one, else
// `assetsFolder`.
std::string FindStreamingAssetsFolder(const std::filesystem::path& executableFolder,
                                      const std::string& assetsFolder);

// Configures the platform services of the desktop client: per-user folders under the user's data
// folder (or options.dataFolder for the writable ones: settings in it, caches in its "Cache"),
// the executable's folder as the data folder, FindStreamingAssetsFolder as the streaming assets
// and `assetsFolder` as the built-in resources the boot registers, the
// device-account stand-in as the partner's sign-in library; the log level of options.dev; the API
// base of options.serverUrl.
void ConfigureClientPlatform(std::string_view executablePath, const std::string& assetsFolder,
                             const ClientOptions& options = {});

// Sets the game up on the current world, on whatever clock it runs: the components templates may
// name, the input step (which also ends the run after options.frames frames, or once the shell
// or a signal asks to quit), the persist step (the preference store writes what changed, at the
// end of each frame and at pause, focus loss and quit), 60 frames per second, the seven scenes,
// the resource manager with the built-in resources (also the textures screen pictures draw), and
// the load of the start scene, which completes in the first frame; and the front end
// (ClientFrontEnd) of options.untilScene, options.interactive, options.timeoutSeconds and
// options.shotsFolder, which prints to `output` (standard output and
// error when unset); with options.clockFile, the calendar time written there at the start of every
// frame. The front end it answers lasts as long as the input step.
// Main thread, between frames.
std::shared_ptr<ClientFrontEnd> BootClient(const ClientOptions& options, FrontEndOutput output = {});

// Whether SIGINT or SIGTERM arrived; the input step then ends the run like a quit.
bool StopSignalReceived();

// The whole program: parses the arguments, configures the platform, boots on the real clock,
// runs the main loop and shuts down. 0 after a clean run or --help, 2 for bad arguments, and the
// front end's codes for --until and the interactive "until" (see ClientFrontEnd::ExitCode).
int RunClient(int argc, char** argv);
