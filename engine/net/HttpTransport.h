#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// One header line as it was sent or received: name and value exactly as written (the value
// without surrounding white space). Lists keep order and repeated names.
struct HttpHeaderField
{
    std::string name;
    std::string value;
};
using HttpHeaderFields = std::vector<HttpHeaderField>;

// Folds a header list into a map with exact-case names; repeated names are joined with ", "
// in arrival order (the usual way to read a multi-valued header as one text).
[[nodiscard]] std::map<std::string, std::string> JoinHeaderFields(const HttpHeaderFields& fields);

// What one exchange sends. The transport writes an HTTP/1.1 request line with the method and
// the address's path and query exactly as given (no dot-segment removal), "Host" from the
// address, then `headers` in order. It owns three headers itself and drops caller entries of
// those names: "Connection" (from `keepAlive`), "Content-Length" (from the body's size) and
// "Host". No "Accept", "Content-Type", "Expect" or "User-Agent" is added unless given here.
struct HttpTransportRequest
{
    std::string method = "GET";
    std::string url; // absolute http:// or https:// address; anything else fails as InvalidRequest
    HttpHeaderFields headers;
    // The body, sent from memory with a "Content-Length"; null sends no body at all. Shared so
    // that a retry can send the same bytes again without a copy.
    std::shared_ptr<const std::vector<std::uint8_t>> body;
    // Limit on silence in milliseconds: connecting (including TLS) must finish within it, and
    // the exchange fails as TimedOut when no byte moves in either direction for that long.
    // There is no limit on the total time, so a long download that keeps moving always
    // finishes. Below 1: no limit.
    std::int32_t timeoutMs = 5000;
    // True: the connection may stay open and be reused by a later exchange to the same scheme,
    // host and port. False: "Connection: close" is sent and the connection ends with the answer.
    bool keepAlive = true;
    // True: the exchange opens a connection of its own instead of taking one kept from an earlier
    // exchange. For requests that must never go out twice: on a kept connection that turns out to
    // have died before the answer's first byte, libcurl sends the request again by itself, and the
    // server may have acted on the first one.
    bool freshConnection = false;
};

enum class HttpTransportErrorKind
{
    InvalidRequest, // malformed address, unsupported scheme, bad option
    Resolve,        // name resolution failed
    Connect,        // the TCP connection could not be made
    Tls,            // handshake failed or the server's certificate was rejected
    Send,           // the connection failed while the request was written
    Receive,        // the connection failed or closed before the answer was complete
    Protocol,       // the answer was not valid HTTP/1.x
    TimedOut,       // the connect or inactivity limit of the request passed
    Aborted,        // HttpExchange::Abort was called
    Callback,       // a handler callback threw; `message` is its what()
    Other,
};

[[nodiscard]] const char* HttpTransportErrorKindName(HttpTransportErrorKind kind);

struct HttpTransportError
{
    HttpTransportErrorKind kind = HttpTransportErrorKind::Other;
    std::string message; // human-readable, names the cause (libcurl's own detail when it has one)
    int curlCode = 0;    // the libcurl result code for diagnostics; 0 when none applies

    [[nodiscard]] bool IsTimeout() const { return kind == HttpTransportErrorKind::TimedOut; }
};

// Byte counts of one exchange so far. The download figures count body bytes as they came off
// the network (raw, before any decoding); a total is -1 while unknown.
struct HttpTransferProgress
{
    std::int64_t uploaded = 0;
    std::int64_t uploadTotal = -1;
    std::int64_t downloaded = 0;
    std::int64_t downloadTotal = -1;
};

// What the game's request object implements to follow one exchange. Every callback runs on the
// thread that called HttpExchange::Perform, in this order:
//   OnRequestSent            once, when the request line, headers and body are written;
//   OnStatusLine, OnHeader*  once each for the final answer (1xx interim answers are skipped);
//   OnHeadersComplete        once, with the whole header list of that answer;
//   OnBodyData*              the body in arrival order, raw: a "Content-Encoding" is not decoded;
//   OnProgress*              interleaved, whenever a byte count changed;
//   then exactly one of OnComplete or OnError, after which nothing more is called.
// Answers with status 4xx and 5xx are answers like any other, never errors. Redirects are not
// followed: a 3xx answer is delivered as it is, with its "Location" header.
// A callback may throw a std::exception to stop the exchange; Perform then ends with OnError of
// kind Callback. Data passed to a callback is only valid during that call.
class HttpExchangeHandler
{
public:
    virtual ~HttpExchangeHandler() = default;
    virtual void OnRequestSent() {}
    virtual void OnStatusLine(int /*statusCode*/, std::string_view /*statusLine*/) {}
    virtual void OnHeader(std::string_view /*name*/, std::string_view /*value*/) {}
    virtual void OnHeadersComplete(int /*statusCode*/, const HttpHeaderFields& /*headers*/) {}
    virtual void OnBodyData(std::span<const std::uint8_t> /*chunk*/) {}
    virtual void OnProgress(const HttpTransferProgress& /*progress*/) {}
    virtual void OnComplete() {}
    virtual void OnError(const HttpTransportError& /*error*/) {}
};

// The outcome Perform also returns: empty error means the answer arrived completely.
struct HttpExchangeResult
{
    int statusCode = 0; // of the final answer; 0 when none arrived
    std::optional<HttpTransportError> error;

    [[nodiscard]] bool Ok() const { return !error.has_value(); }
};

// One HTTP exchange over the shared client. Made on any thread, performed once on the thread
// that will block for it (a worker), abortable from any other thread.
//
// Connections: every exchange borrows a client session from a process-wide pool and gives it
// back when done. A session keeps its open connections, so the next exchange on any thread
// reuses a kept-alive connection to the same scheme, host and port; exchanges running at the
// same time use different sessions. Name lookups and TLS sessions are shared by all sessions.
class HttpExchange
{
public:
    explicit HttpExchange(HttpTransportRequest request);
    ~HttpExchange();
    HttpExchange(const HttpExchange&) = delete;
    HttpExchange& operator=(const HttpExchange&) = delete;

    // Runs the exchange on the calling thread and returns when it has ended, after the last
    // callback. Call once; a second call fails at once as InvalidRequest. An Abort made before
    // Perform makes Perform end at once as Aborted.
    HttpExchangeResult Perform(HttpExchangeHandler& handler);

    // Any thread, any time, repeatable: makes a running Perform stop promptly (the poll it waits
    // in is woken) and end with an Aborted error. Does nothing once Perform has ended.
    void Abort();
    [[nodiscard]] bool AbortRequested() const { return _abort.load(std::memory_order_acquire); }

    [[nodiscard]] const HttpTransportRequest& Request() const { return _request; }

private:
    struct Run;

    HttpTransportRequest _request;
    std::atomic<bool> _abort{false};
    std::atomic<bool> _performed{false};
    // Guards _wakeTarget: Abort must not wake a session that Perform has already given back.
    std::mutex _wakeMutex;
    void* _wakeTarget = nullptr; // the libcurl multi handle while Perform polls on it
};

// Process-wide settings of the HTTP client. Thread-safe; a change applies to exchanges that
// start after it.
class HttpTransport
{
public:
    // Initialises libcurl once for the process. Thread-safe and cheap after the first call;
    // exchanges call it themselves, but a program may call it early from its main thread.
    static void Initialize();

    // Server certificates are always checked against the system's trust store, with the host
    // name; these checks cannot be turned off. This adds the certificates of a PEM file as
    // further trusted authorities (the system store stays trusted too). An empty path removes
    // the extra authorities. Returns false, logs why and leaves the setting unchanged when the
    // file cannot be read or holds no certificate.
    [[nodiscard]] static bool SetExtraTrustedCaFile(const std::string& path);
    [[nodiscard]] static std::string ExtraTrustedCaFile();

    // Closes every pooled idle session and its connections (tests, shutdown). Exchanges still
    // running keep their sessions and drop them when they end.
    static void ClosePooledConnections();
    [[nodiscard]] static size_t PooledSessionCount();
};

} // namespace engine
