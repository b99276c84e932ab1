#pragma once

#include "engine/core/Result.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

// What the command line asks of the client.
struct ClientOptions
{
    // Stop after this many frames (at least 1); run until asked to quit when unset.
    std::optional<long long> frames;
    bool help = false;
};

// "--frames N" and "--help"; anything else is an error naming the argument.
[[nodiscard]] engine::Result<ClientOptions> ParseClientArguments(std::span<const std::string_view> arguments);
std::string ClientUsage();

// The built-in resources and streaming assets: an "assets" folder next to the executable when
// there is one (an installed copy), else the repository's "assets" folder the client was built
// from.
std::string FindAssetsFolder(std::string_view executablePath);

// Configures the platform services of the desktop client: per-user folders under the user's data
// folder, the executable's folder as the data folder, `assetsFolder` as the streaming assets, and
// the device-account stand-in as the partner's sign-in library.
void ConfigureClientPlatform(std::string_view executablePath, const std::string& assetsFolder);

// Sets the game up on the current world, on whatever clock it runs: the components templates may
// name, the input step (which also ends the run after options.frames frames, or once the shell
// or a signal asks to quit), the persist step (the preference store writes what changed, at the
// end of each frame and at pause, focus loss and quit), 60 frames per second, the seven scenes,
// the resource manager with the built-in resources, and the load of the start scene, which
// completes in the first frame.
// Main thread, between frames.
void BootClient(const ClientOptions& options);

// Whether SIGINT or SIGTERM arrived; the input step then ends the run like a quit.
bool StopSignalReceived();

// The whole program: parses the arguments, configures the platform, boots on the real clock,
// runs the main loop and shuts down. 0 after a clean run or --help, 2 for bad arguments.
int RunClient(int argc, char** argv);
