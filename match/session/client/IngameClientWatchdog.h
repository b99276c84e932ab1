#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <cstdint>
#include <memory>
#include <string>

class IngameClient;

namespace Morwick::Http
{
class HttpRequest;
}

// Where the watchdog's reachability probes go. The public page only answers whether the internet
// is reachable; the regional page replaces it while the API reports a location in mainland China.
// Settings of the build, main thread only.
struct IngameWatchdogSettings
{
    static inline std::string probePage = "https://www.varnholt.net/reachability";
    static inline std::string regionalProbePage = "https://www.varnholt.cn/reachability";
};

// The match client's watchdog: one routine per open connection, run every frame until the client
// stops it. While no reconnect is under way and a request is pending, it compares the oldest
// request's wait (IngameRequest::WaitedMilliseconds) with the time-out in force
// (IngameClient::LobbyRequestTimeout while the lobby scene is loaded, else IngameRequestTimeout).
// Past it, in the lobby it ends the connection at once (IngameClient::OnRequestTimeout); elsewhere
// it shows the network-quality indicator and probes the network twice (the probe page and the
// API's "/status"; 2 s, then 10 s), then grants the request 3 s. Failing probes or the end of the
// grace end the connection; a reply or a request that is no longer late clears the indicator. Every
// one of these times is the server's and the network's, on the real clock
// (engine::Time::RealClockNow), however fast the frames run.
class IngameClientWatchdog
{
public:
    [[nodiscard]] static engine::Routine Run(engine::Ref<IngameClient> client);

    // The first probe's address: the regional page for mainland China, else the public page.
    [[nodiscard]] static std::string FirstProbeAddress();
    // The API's "/status".
    [[nodiscard]] static std::string SecondProbeAddress();
    // Shows or hides the network-quality indicator of the match and observer screens (each when
    // present).
    static void ShowIndicator(bool shown);

private:
    // Two GETs in flight; dropped (aborted, released) when replaced or destroyed.
    class Probes
    {
    public:
        ~Probes() { Drop(); }
        void Start();
        void Drop();
        // Both ended with a 2xx answer.
        [[nodiscard]] bool BothGood() const;
        // At least one ended otherwise.
        [[nodiscard]] bool AnyFailed() const;

    private:
        std::shared_ptr<Morwick::Http::HttpRequest> _first;
        std::shared_ptr<Morwick::Http::HttpRequest> _second;
    };

    // A request is pending and the oldest one has waited at least `timeoutMs`.
    [[nodiscard]] static bool StillLate(const IngameClient& client, int64_t timeoutMs);
};
