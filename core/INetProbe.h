#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One ping in flight. Polled once per frame on the main thread.
class INetPing
{
public:
    virtual ~INetPing() = default;
    // Looks for the answer without waiting; true once the ping has ended (answered, failed or
    // timed out). A ping always ends by itself within its time-out.
    virtual bool Poll() = 0;
    // The round trip in milliseconds once answered; 0 or less while running, or when it failed.
    [[nodiscard]] virtual int32_t Time() const = 0;
    virtual void Cancel() = 0;
};

// What the network probes ask of the network: pings, one blocking GET of a text, and name
// lookups. The probes never reach the network any other way, so tests install a scripted
// implementation and nothing they run can touch the network by accident.
class INetProbe
{
public:
    virtual ~INetProbe() = default;
    [[nodiscard]] virtual std::unique_ptr<INetPing> StartPing(const std::string& address) = 0;
    // Blocks the calling thread until the answer's text has arrived or the request failed. A
    // status other than 2xx is a failure.
    [[nodiscard]] virtual engine::Result<std::string> GetText(const std::string& url) = 0;
    // The addresses of a host name, IPv4 and IPv6, in the resolver's order (empty on failure).
    [[nodiscard]] virtual std::vector<std::string> LookupHost(const std::string& host) = 0;
};

// The installed probe implementation. The application installs the system's one at start-up;
// until something is installed, every probe fails (logged once per call), so code that runs
// without a composition root (tests) cannot reach the network.
class NetProbes
{
public:
    static void Install(std::shared_ptr<INetProbe> probe);
    [[nodiscard]] static std::shared_ptr<INetProbe> Get();
    static void Reset();
};

// The system's probes: ICMP pings on unprivileged datagram sockets, GETs through the HTTP client
// (certificates always checked), and the system resolver.
class SystemNetProbe final : public INetProbe
{
public:
    struct Settings
    {
        // How long a ping waits for its answer before it reports a failure.
        double pingTimeoutSeconds = 5.0;
        // Silence after which a GET fails.
        int32_t getTimeoutMs = 10000;
    };

    SystemNetProbe() : SystemNetProbe(Settings{}) {}
    explicit SystemNetProbe(Settings settings) : _settings(settings) {}

    std::unique_ptr<INetPing> StartPing(const std::string& address) override;
    engine::Result<std::string> GetText(const std::string& url) override;
    std::vector<std::string> LookupHost(const std::string& host) override;

    [[nodiscard]] const Settings& GetSettings() const { return _settings; }

private:
    Settings _settings;
};
