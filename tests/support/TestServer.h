#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vhtest
{

class Subprocess;

// One scripted answer (see tools/testserver/README.md for each field's meaning). Unset
// optionals are left out of the JSON and take the server's defaults.
struct TestRoute
{
    std::string method = "*"; // "*" answers any method
    std::string path;         // exact; with a "?" it must match the whole raw target
    std::string pathPrefix;   // used when path is empty
    int status = 200;
    std::optional<std::string> statusMessage;
    std::vector<std::pair<std::string, std::string>> headers; // sent in order; repeats allowed
    std::string body;                                         // bytes, sent as they are
    std::optional<std::uint64_t> largeBodyBytes;              // replaces body: byte i is i % 251
    bool gzip = false;                                        // gzip the body before sending it
    bool chunked = false;                                     // no Content-Length, chunked coding
    std::optional<std::uint64_t> chunkBytes;                  // body write size (default 65536)
    std::optional<std::uint64_t> chunkIntervalMs;             // pause between body writes
    std::optional<double> stallSeconds;                       // pause before the status line...
    std::optional<std::uint64_t> stallAfterBodyBytes;         // ...or after this many body bytes
    std::optional<std::uint64_t> closeAfterBodyBytes;         // cut the connection there
    bool closeMidBody = false;                                // cut after half the body
    bool destroyConnection = false;                           // cut without answering
    bool closeConnection = false;                             // "Connection: close" and close
    int times = 0;                                            // answers before it retires; 0 = always

    [[nodiscard]] nlohmann::json ToJson() const;
};

// The byte at offset i of a largeBodyBytes body.
[[nodiscard]] inline std::uint8_t PatternByte(std::uint64_t i)
{
    return static_cast<std::uint8_t>(i % 251);
}

// A request as the server received it.
struct ReceivedRequest
{
    int seq = 0;
    int connectionId = 0; // the same number for requests that came on one connection
    bool tls = false;
    std::string method;
    std::string url; // the raw request target, e.g. "/a/../b?x=1"
    std::string httpVersion;
    std::vector<std::pair<std::string, std::string>> headers; // as received, in order
    std::string body;
    std::optional<int> routeId; // the route that answered; none for "no route" 404s

    // The first value of a header, names compared without case; none when absent.
    [[nodiscard]] std::optional<std::string> Header(const std::string& name) const;
    [[nodiscard]] size_t HeaderCount(const std::string& name) const;
};

struct TestServerOptions
{
    bool tls = false; // also serve HTTPS with TestCertificates::Shared()
    std::vector<std::string> extraArgs;
};

// Runs tools/testserver/server.js under node for one test or fixture. The constructor returns
// once the server listens; it throws std::runtime_error when node is missing or the server
// does not come up within ten seconds. Control calls throw on failure, so a test that uses a
// broken server fails loudly. The server ends when the object is destroyed or, should this
// process die, when its standard input closes.
class TestServer
{
public:
    explicit TestServer(TestServerOptions options = {});
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    [[nodiscard]] std::uint16_t port() const { return AnnouncedPort("PORT"); }
    [[nodiscard]] std::uint16_t tlsPort() const { return AnnouncedPort("TLSPORT"); }
    // "http://127.0.0.1:<port>" and "https://localhost:<tlsport>" (the name the certificate has).
    [[nodiscard]] std::string baseUrl() const;
    [[nodiscard]] std::string tlsBaseUrl() const;
    // A port a server module announced ("PORT", "TLSPORT", or a module's own); throws when absent.
    [[nodiscard]] std::uint16_t AnnouncedPort(const std::string& label) const;

    // Returns the route's id. Later routes answer only once earlier matching ones are used up.
    int SetRoute(const TestRoute& route);
    [[nodiscard]] std::vector<ReceivedRequest> Requests();
    // Forgets routes and received requests.
    void Reset();
    void Stop();

    // A raw control call for server modules without a typed helper: path below "/__control/".
    nlohmann::json Control(const std::string& method, const std::string& path,
                           const nlohmann::json& body = nlohmann::json());

private:
    std::unique_ptr<Subprocess> _process;
    std::map<std::string, std::uint16_t> _ports;
};

// The same control call to a test server this process did not start (one that scripts/run started,
// say), by its port; throws on an answer other than 200.
nlohmann::json ControlAt(std::uint16_t port, const std::string& method, const std::string& path,
                         const nlohmann::json& body = nlohmann::json());

} // namespace vhtest
