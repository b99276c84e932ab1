/*
 * Runs the Node test server as a child process and steers it through a JSON control interface over
 * HTTP. The constructor starts the process and reads its port announcements until READY; after
 * that each control method makes one HTTP exchange on a new connection. Routes go out as JSON and
 * recorded requests come back the same way, with bodies in Base64 both ways. Failures surface as
 * exceptions, except in Stop, which swallows them.
 */
#include "support/TestServer.h"

#include "support/Subprocess.h"
#include "support/TestCertificates.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vhtest
{
namespace
{
constexpr auto StartTimeout = std::chrono::seconds(10);
constexpr int ControlTimeoutMs = 10000;

std::string Base64Encode(const std::string& bytes)
{
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Each group of three bytes, full or not, takes four characters: 4 bytes reserve (4 + 2) / 3 *
    // 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3)
    {
        // The casts to unsigned char matter: a byte from 0x80 up in a signed char would be
        // sign-extended and spoil the bits above it.
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += alphabet[v & 63];
    }
    // One or two bytes are left, padded with zero bits and "=". The single byte "M" (0x4D) gives
    // the indexes 19 and 16, hence "TQ==".
    if (i < bytes.size())
    {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Collects six bits per character and emits a byte whenever eight are ready. For "TQ==" the buffer
// reaches 19 * 64 + 16 = 1232 with 12 bits; shifting out the 4 spare ones leaves 77, "M".
std::string Base64Decode(const std::string& text)
{
    auto value = [](char c) -> int
    {
        if (c >= 'A' && c <= 'Z')
            return c - 'A';
        if (c >= 'a' && c <= 'z')
            return c - 'a' + 26;
        if (c >= '0' && c <= '9')
            return c - '0' + 52;
        if (c == '+')
            return 62;
        if (c == '/')
            return 63;
        return -1;
    };
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text)
    {
        const int v = value(c);
        // Padding, line breaks and other characters outside the alphabet are passed over rather
        // than refused.
        if (v < 0)
            continue;
        // Old bits run off the top of the unsigned buffer. That does no harm, as fewer than eight
        // bits are pending before each step.
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8)
        {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    return out;
}

struct ControlAnswer
{
    int status = 0;
    std::string body;
};

// A one-shot HTTP/1.1 exchange over a plain socket: the control channel must not depend on the
// HTTP client the tests examine.
ControlAnswer ControlCall(std::uint16_t port, const std::string& method, const std::string& target,
                          const std::string& body)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("TestServer: socket failed");
    // Closes the socket on every way out, including the throws below.
    struct Closer
    {
        int fd;
        ~Closer() { close(fd); }
    } closer{fd};
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("TestServer: cannot connect to the control port");

    // "Connection: close" makes the end of the stream mark the end of the answer, which is what
    // the reading loop waits for.
    std::string request = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    request +=
        "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    request += body;
    size_t sent = 0;
    while (sent < request.size())
    {
        // MSG_NOSIGNAL turns a connection closed by the server into an error return instead of a
        // SIGPIPE. A short send continues from the count in sent.
        const ssize_t n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw std::runtime_error("TestServer: control request could not be sent");
        sent += static_cast<size_t>(n);
    }
    std::string answer;
    // The limit is for the whole answer, not for each read, so a server that trickles bytes cannot
    // stretch it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ControlTimeoutMs);
    while (true)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(std::max<long long>(0, left.count())));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            throw std::runtime_error("TestServer: control answer timed out");
        char buffer[65536];
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw std::runtime_error("TestServer: control answer could not be read");
        if (n == 0)
            break;
        answer.append(buffer, static_cast<size_t>(n));
    }
    const size_t headerEnd = answer.find("\r\n\r\n");
    // The status is cut from positions 9 to 11 of "HTTP/1.1 200", so at least 12 characters are
    // needed.
    if (headerEnd == std::string::npos || answer.size() < 12)
        throw std::runtime_error("TestServer: malformed control answer");
    ControlAnswer result;
    result.status = std::stoi(answer.substr(9, 3));
    // The server's control answers carry a Content-Length and the connection closes after them.
    result.body = answer.substr(headerEnd + 4);
    return result;
}

// An array of pairs keeps the order of the headers and repeated names; a JSON object would hold
// each name once.
nlohmann::json::array_t HeaderPairs(const std::vector<std::pair<std::string, std::string>>& headers)
{
    nlohmann::json::array_t pairs;
    for (const auto& [name, value] : headers)
        pairs.push_back(nlohmann::json::array({name, value}));
    return pairs;
}
} // namespace

// Optional settings are written only when they have a value, so the server can tell "not given"
// from a value such as 0.
nlohmann::json TestRoute::ToJson() const
{
    nlohmann::json j;
    j["method"] = method;
    // An exact path wins; the prefix is sent only when path is empty.
    if (!path.empty())
        j["path"] = path;
    else
        j["pathPrefix"] = pathPrefix;
    j["status"] = status;
    if (statusMessage)
        j["statusMessage"] = *statusMessage;
    j["headers"] = HeaderPairs(headers);
    // A JSON string must be valid UTF-8, while a body may hold any bytes, hence the encoding.
    j["bodyBase64"] = Base64Encode(body);
    if (largeBodyBytes)
        j["largeBodyBytes"] = *largeBodyBytes;
    j["gzip"] = gzip;
    j["chunked"] = chunked;
    if (chunkBytes)
        j["chunkBytes"] = *chunkBytes;
    if (chunkIntervalMs)
        j["chunkIntervalMs"] = *chunkIntervalMs;
    if (stallSeconds)
        j["stallSeconds"] = *stallSeconds;
    if (stallAfterBodyBytes)
        j["stallAfterBodyBytes"] = *stallAfterBodyBytes;
    if (closeAfterBodyBytes)
        j["closeAfterBodyBytes"] = *closeAfterBodyBytes;
    j["closeMidBody"] = closeMidBody;
    j["destroyConnection"] = destroyConnection;
    j["closeConnection"] = closeConnection;
    // Zero or less sends no limit at all.
    if (times > 0)
        j["times"] = times;
    return j;
}

// Header names are compared without regard to case, as HTTP requires. When a name is repeated, the
// first value is returned; HeaderCount reveals the repeats.
std::optional<std::string> ReceivedRequest::Header(const std::string& name) const
{
    for (const auto& [n, v] : headers)
        if (strcasecmp(n.c_str(), name.c_str()) == 0)
            return v;
    return std::nullopt;
}

size_t ReceivedRequest::HeaderCount(const std::string& name) const
{
    size_t count = 0;
    for (const auto& [n, v] : headers)
        if (strcasecmp(n.c_str(), name.c_str()) == 0)
            ++count;
    return count;
}

TestServer::TestServer(TestServerOptions options)
{
    std::vector<std::string> argv{"node", std::string(VH_SOURCE_DIR) + "/tools/testserver/server.js"};
    if (options.tls)
    {
        // The first use in the process makes the certificates here, before the start deadline
        // begins, so the openssl runs do not eat into it.
        const TestCertificates& certs = TestCertificates::Shared();
        argv.insert(argv.end(), {"--tls-cert", certs.serverCertFile, "--tls-key", certs.serverKeyFile});
    }
    argv.insert(argv.end(), options.extraArgs.begin(), options.extraArgs.end());
    _process = std::make_unique<Subprocess>(argv);

    // A single deadline spans all the start-up lines. Once it has passed, ReadLine gets zero and
    // returns only what is already there.
    const auto deadline = std::chrono::steady_clock::now() + StartTimeout;
    while (true)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        std::optional<std::string> line = _process->ReadLine(std::max(left, std::chrono::milliseconds(0)));
        // No line means either that the time ran out or that the server closed its output, for
        // example because it ended early.
        if (!line)
            throw std::runtime_error("TestServer: the server did not report READY");
        if (*line == "READY")
            break;
        // Announcements have the form "LABEL number": "PORT 41873" stores 41873 under "PORT". A
        // line without a space is ignored.
        const size_t space = line->find(' ');
        if (space == std::string::npos)
            continue;
        _ports[line->substr(0, space)] = static_cast<std::uint16_t>(std::stoi(line->substr(space + 1)));
    }
    if (!_ports.contains("PORT"))
        throw std::runtime_error("TestServer: the server reported no PORT");
}

TestServer::~TestServer()
{
    // The destructor of the process closes standard input, which ends the server.
    _process.reset();
}

// The labels are those the server printed before READY. The map is not cleared by Stop, so a port
// can still be asked for afterwards.
std::uint16_t TestServer::AnnouncedPort(const std::string& label) const
{
    auto it = _ports.find(label);
    if (it == _ports.end())
        throw std::runtime_error("TestServer: no port announced as " + label);
    return it->second;
}

std::string TestServer::baseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(port());
}

std::string TestServer::tlsBaseUrl() const
{
    return "https://localhost:" + std::to_string(tlsPort());
}

nlohmann::json TestServer::Control(const std::string& method, const std::string& path,
                                   const nlohmann::json& body)
{
    return ControlAt(port(), method, path, body);
}

// Needs only a port, so it also reaches a control interface without a TestServer object. A null
// body is sent as no bytes at all, not as the text "null".
nlohmann::json ControlAt(std::uint16_t port, const std::string& method, const std::string& path,
                         const nlohmann::json& body)
{
    const std::string text = body.is_null() ? std::string() : body.dump();
    ControlAnswer answer = ControlCall(port, method, "/__control/" + path, text);
    // With exceptions turned off, malformed JSON gives a discarded value. This lets the status be
    // checked first, so an error answer that is not JSON is still reported with its status and
    // text.
    nlohmann::json parsed = nlohmann::json::parse(answer.body, nullptr, false);
    if (answer.status != 200)
        throw std::runtime_error("TestServer: control " + path + " answered " +
                                 std::to_string(answer.status) + ": " + answer.body);
    if (parsed.is_discarded())
        throw std::runtime_error("TestServer: control " + path + " answered with malformed JSON");
    return parsed;
}

// Returns the id the server gave the route; a request's routeId can be compared with it.
int TestServer::SetRoute(const TestRoute& route)
{
    return Control("POST", "route", route.ToJson()).at("id").get<int>();
}

// Fetches the server's record anew on each call. A missing field or one of the wrong type throws
// from the JSON library, so a change in the server's format does not pass unnoticed.
std::vector<ReceivedRequest> TestServer::Requests()
{
    std::vector<ReceivedRequest> result;
    const nlohmann::json answer = Control("GET", "requests");
    for (const nlohmann::json& entry : answer.at("requests"))
    {
        ReceivedRequest r;
        r.seq = entry.at("seq").get<int>();
        r.connectionId = entry.at("connectionId").get<int>();
        r.tls = entry.at("tls").get<bool>();
        r.method = entry.at("method").get<std::string>();
        r.url = entry.at("url").get<std::string>();
        r.httpVersion = entry.at("httpVersion").get<std::string>();
        for (const nlohmann::json& pair : entry.at("headers"))
            r.headers.emplace_back(pair.at(0).get<std::string>(), pair.at(1).get<std::string>());
        r.body = Base64Decode(entry.at("bodyBase64").get<std::string>());
        // The id may be absent or null; routeId then keeps its default. The contains check must
        // come first, as [] on a const object requires the key to exist.
        if (entry.contains("routeId") && entry["routeId"].is_number())
            r.routeId = entry["routeId"].get<int>();
        result.push_back(std::move(r));
    }
    return result;
}

void TestServer::Reset()
{
    (void)Control("POST", "reset");
}

void TestServer::Stop()
{
    // Makes a second call harmless, and the destructor after Stop likewise finds nothing to end.
    if (!_process)
        return;
    try
    {
        (void)Control("POST", "stop");
    }
    catch (const std::exception&)
    {
        // Already gone; the process object reaps it below.
    }
    // Runs whether or not the request succeeded: the process object closes the server's input,
    // waits for it and kills it if it lingers.
    _process.reset();
}

} // namespace vhtest
