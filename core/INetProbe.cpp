/*
 * Holds the one probe the whole process shares, and implements both the fallback that fails every
 * request and the system probe built on ICMP, HTTP and the resolver. Callers fetch the probe
 * through NetProbes::Get and own a share of it, so replacing the installed one does not end a call
 * already running.
 */
#include "core/INetProbe.h"

#include "core/QeLogger.h"
#include "engine/net/HttpTransport.h"
#include "engine/net/IcmpPing.h"

#include <arpa/inet.h>
#include <mutex>
#include <netdb.h>
#include <sys/socket.h>

namespace
{

// Guards only the pointer below. Calls on a probe run outside the lock, so a blocking GET holds up
// neither Install nor Get.
std::mutex probeMutex;
std::shared_ptr<INetProbe> installed;

// A ping that has ended before its first poll. The time of -1 reads as a failure, so a polling
// caller finishes at once and needs no special case.
class FailedPing final : public INetPing
{
public:
    bool Poll() override { return true; }
    int32_t Time() const override { return -1; }
    void Cancel() override {}
};

// Answers every probe with a failure: nothing was installed.
class UnavailableNetProbe final : public INetProbe
{
public:
    std::unique_ptr<INetPing> StartPing(const std::string& address) override
    {
        QeLogger::LogWarning("[NetProbes] no network probe installed; ping of {0} fails", address);
        return std::make_unique<FailedPing>();
    }
    engine::Result<std::string> GetText(const std::string&) override
    {
        return engine::Error("no network probe installed");
    }
    std::vector<std::string> LookupHost(const std::string&) override { return {}; }
};

class SystemPing final : public INetPing
{
public:
    explicit SystemPing(std::unique_ptr<engine::IcmpPing> ping) : _ping(std::move(ping)) {}
    bool Poll() override
    {
        const bool done = _ping->Poll();
        // Poll may be called again after the end, so the flag limits a failed ping to one warning.
        if (done && !_ping->Error().empty() && !_logged)
        {
            _logged = true;
            QeLogger::LogWarning("[SystemNetProbe] ping failed: {0}", _ping->Error());
        }
        return done;
    }
    int32_t Time() const override { return _ping->TimeMs(); }
    void Cancel() override { _ping->Cancel(); }

private:
    std::unique_ptr<engine::IcmpPing> _ping;
    bool _logged = false;
};

// Joins the body's chunks in the order they arrive, with the bytes unchanged.
class TextCollector final : public engine::HttpExchangeHandler
{
public:
    void OnBodyData(std::span<const std::uint8_t> chunk) override { text.append(chunk.begin(), chunk.end()); }
    std::string text;
};

} // namespace

void NetProbes::Install(std::shared_ptr<INetProbe> probe)
{
    std::lock_guard lock(probeMutex);
    installed = std::move(probe);
}

std::shared_ptr<INetProbe> NetProbes::Get()
{
    std::lock_guard lock(probeMutex);
    // The fallback is made afresh and not stored, so a later Install takes effect from the next
    // Get.
    if (!installed)
        return std::make_shared<UnavailableNetProbe>();
    return installed;
}

void NetProbes::Reset()
{
    Install(nullptr);
}

std::unique_ptr<INetPing> SystemNetProbe::StartPing(const std::string& address)
{
    return std::make_unique<SystemPing>(engine::IcmpPing::Start(address, _settings.pingTimeoutSeconds));
}

engine::Result<std::string> SystemNetProbe::GetText(const std::string& url)
{
    engine::HttpTransportRequest request;
    request.url = url;
    request.timeoutMs = _settings.getTimeoutMs;
    request.keepAlive = false;
    // The request is moved into the exchange, so every field has to be set before this.
    engine::HttpExchange exchange(std::move(request));
    TextCollector collector;
    const engine::HttpExchangeResult result = exchange.Perform(collector);
    // A transport failure is reported first, with its own message; the status is looked at only
    // after an exchange that worked.
    if (!result.Ok())
        return engine::Error(result.error->message);
    // A 204 passes with an empty text, while a 404 becomes the error "status 404" and its
    // collected body is dropped.
    if (result.statusCode < 200 || result.statusCode > 299)
        return engine::Error("status " + std::to_string(result.statusCode));
    return collector.text;
}

std::vector<std::string> SystemNetProbe::LookupHost(const std::string& host)
{
    std::vector<std::string> addresses;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Without a socket type, getaddrinfo may list the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // A failed lookup leaves no list to free, so returning here leaks nothing.
    if (host.empty() || getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0)
        return addresses;
    for (addrinfo* entry = found; entry != nullptr; entry = entry->ai_next)
    {
        char text[INET6_ADDRSTRLEN] = {};
        // The address bytes sit at different offsets in the IPv4 and IPv6 structures, and
        // inet_ntop needs a pointer to the bytes themselves.
        const void* raw =
            entry->ai_family == AF_INET6
                ? static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(entry->ai_addr)->sin6_addr)
                : static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(entry->ai_addr)->sin_addr);
        if (inet_ntop(entry->ai_family, raw, text, sizeof text) != nullptr)
            addresses.emplace_back(text);
    }
    // The texts are copies, so the resolver's list can go now.
    freeaddrinfo(found);
    return addresses;
}
