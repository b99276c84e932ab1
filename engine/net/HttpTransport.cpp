/*
 * Runs single HTTP/1.1 exchanges on libcurl and reports each one to a handler while it happens,
 * ending with either OnComplete or OnError. Perform borrows a session from a process-wide pool,
 * sets its options anew and drives a poll loop on the calling thread. During that loop libcurl
 * calls back into a Run on Perform's stack, which turns raw header lines, body chunks and byte
 * counts into handler calls. The session goes back to the pool before the closing callback. Abort
 * works from another thread through a flag and a wake-up. Extra certificate authorities are kept
 * as an immutable text that an exchange picks up when it starts.
 */
#include "engine/net/HttpTransport.h"

#include "engine/log/Log.h"
#include "engine/text/AsciiText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <chrono>
#include <curl/curl.h>
#include <exception>
#include <fstream>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sstream>

namespace engine
{
namespace
{

// Sessions kept idle in the pool at most; more than this many parallel exchanges simply make
// and drop extra sessions.
constexpr size_t MaxIdleSessions = 8;
// How long one poll may sleep when nothing happens; libcurl's own timers shorten it, and
// Abort wakes it at once.
constexpr int PollIntervalMs = 5000;

// Strips spaces and tabs on both sides but line ends only at the back, so " a b \r\n" gives "a b".
// The result is a view into the caller's text and must not outlive it.
std::string_view TrimWhitespace(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// One client session: a multi handle, which owns the connection cache, and the easy handle
// that runs one exchange at a time on it. libcurl does not support sharing one connection
// cache between threads through a share handle, so connections are reused by handing whole
// sessions from one exchange to the next instead.
struct Session
{
    CURLM* multi = nullptr;
    CURL* easy = nullptr;

    // Either handle can come out null, so AcquireSession checks both before lending the session
    // out.
    Session() : multi(curl_multi_init()), easy(curl_easy_init()) {}
    ~Session()
    {
        // The easy handle goes first; cleaning up the multi handle then closes the connections it
        // has cached.
        if (easy != nullptr)
            curl_easy_cleanup(easy);
        if (multi != nullptr)
            curl_multi_cleanup(multi);
    }
    // A copy would free the same two handles a second time.
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
};

// Process-wide client state. Made once and never destroyed: exchanges may still run on worker
// threads while static destructors run at exit.
struct Globals
{
    // Null when libcurl could not make it; exchanges then run without shared lookups and TLS
    // sessions.
    CURLSH* share = nullptr;
    // One mutex per kind of shared data, indexed by curl_lock_data, so a thread using the name
    // cache does not hold up one using TLS sessions.
    std::array<std::mutex, CURL_LOCK_DATA_LAST> shareLocks;

    // Guards idle. Sessions lent to a running exchange are not in the list and belong to that
    // exchange alone.
    std::mutex poolMutex;
    std::vector<std::unique_ptr<Session>> idle;

    // Guards extraCaPath and extraCaPem, which change together. openSslBackend needs no lock: it
    // is written once, before TheGlobals first returns.
    std::mutex settingsMutex;
    std::string extraCaPath;
    std::shared_ptr<const std::string> extraCaPem;
    bool openSslBackend = false;
};

// The access kind is ignored, so readers lock exclusively too. UnlockShare is not told the kind,
// and with one mode it does not need it.
void LockShare(CURL*, curl_lock_data data, curl_lock_access, void* user)
{
    static_cast<Globals*>(user)->shareLocks[static_cast<size_t>(data)].lock();
}

void UnlockShare(CURL*, curl_lock_data data, void* user)
{
    static_cast<Globals*>(user)->shareLocks[static_cast<size_t>(data)].unlock();
}

// The static's initialiser runs once even when several threads arrive together; the others wait
// for it. Going through this function therefore puts curl_global_init ahead of the other libcurl
// calls made here.
Globals& TheGlobals()
{
    static Globals* globals = []
    {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            Logger::Write(LogLevel::Error, "[HttpTransport] curl_global_init failed");
        auto* g = new Globals();
        // Name lookups and TLS sessions are shared by every session; the locks make that safe
        // across worker threads.
        g->share = curl_share_init();
        if (g->share != nullptr)
        {
            curl_share_setopt(g->share, CURLSHOPT_LOCKFUNC, LockShare);
            curl_share_setopt(g->share, CURLSHOPT_UNLOCKFUNC, UnlockShare);
            curl_share_setopt(g->share, CURLSHOPT_USERDATA, g);
            curl_share_setopt(g->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
            curl_share_setopt(g->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        }
        const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
        // AddExtraAuthorities casts libcurl's TLS context to OpenSSL's type, so Perform installs
        // it only when the backend text names OpenSSL.
        g->openSslBackend = info != nullptr && info->ssl_version != nullptr &&
                            std::string_view(info->ssl_version).find("OpenSSL") != std::string_view::npos;
        return g;
    }();
    return *globals;
}

// Hands out an idle session or makes a new one, and the caller owns it until ReleaseSession.
// Returns null when a handle could not be made; the half-made session is then cleaned up by its
// destructor.
std::unique_ptr<Session> AcquireSession()
{
    Globals& g = TheGlobals();
    {
        std::lock_guard lock(g.poolMutex);
        if (!g.idle.empty())
        {
            // Last in, first out: the most recently used session most likely still holds a
            // live connection.
            std::unique_ptr<Session> session = std::move(g.idle.back());
            g.idle.pop_back();
            return session;
        }
    }
    auto session = std::make_unique<Session>();
    if (session->multi == nullptr || session->easy == nullptr)
        return nullptr;
    return session;
}

// Takes the session back for reuse. Its easy handle must already be off the multi handle, since
// the next exchange adds it again. With eight sessions idle, a ninth is destroyed instead of kept.
void ReleaseSession(std::unique_ptr<Session> session)
{
    Globals& g = TheGlobals();
    std::unique_ptr<Session> surplus;
    {
        std::lock_guard lock(g.poolMutex);
        if (g.idle.size() < MaxIdleSessions)
            g.idle.push_back(std::move(session));
        else
            surplus = std::move(session);
    }
    // surplus closes its connections here, outside the lock.
}

// Adds the configured extra authorities to the store of a TLS context about to be used. The
// system store libcurl loaded stays in place.
CURLcode AddExtraAuthorities(CURL*, void* sslContext, void* user)
{
    // Points at the text held by Perform's extraCa, which stays alive until the transfer is over.
    const auto* pem = static_cast<const std::string*>(user);
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    // The BIO reads the text in place without copying it, so the text must outlive the BIO. The
    // store above is borrowed from the context and is not freed here.
    BIO* bio = BIO_new_mem_buf(pem->data(), static_cast<int>(pem->size()));
    if (store == nullptr || bio == nullptr)
    {
        // BIO_free accepts null, so this covers both failures. The returned code makes the
        // connection fail, and KindOf reports it as Tls.
        BIO_free(bio);
        return CURLE_SSL_CACERT_BADFILE;
    }
    // Each read carries on behind the previous certificate, so a file with several authorities
    // adds them all up to the first block that cannot be read.
    while (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr))
    {
        X509_STORE_add_cert(store, cert); // a certificate already present is not an error
        // The store took its own reference, so ours must be given up.
        X509_free(cert);
    }
    // The loop ends on the "no more PEM data" error; nothing else is pending.
    ERR_clear_error();
    BIO_free(bio);
    return CURLE_OK;
}

// Reads with the same parser as AddExtraAuthorities, so a text that counts zero here would add
// nothing there. A BIO that cannot be made also counts zero, which makes SetExtraTrustedCaFile
// refuse the file.
int CountCertificates(const std::string& pem)
{
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    if (bio == nullptr)
        return 0;
    int count = 0;
    while (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr))
    {
        ++count;
        X509_free(cert);
    }
    // The final read leaves an error in this thread's OpenSSL queue; left there, a later TLS call
    // on the thread could take it for its own.
    ERR_clear_error();
    BIO_free(bio);
    return count;
}

// Sorts libcurl's result codes into the kinds callers see. Codes not listed become Other, which
// Perform turns into InvalidRequest when it happens during set-up. Meant for failures only:
// CURLE_OK would also come out as Other.
HttpTransportErrorKind KindOf(CURLcode code)
{
    switch (code)
    {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_BAD_FUNCTION_ARGUMENT:
    case CURLE_NOT_BUILT_IN:
        return HttpTransportErrorKind::InvalidRequest;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return HttpTransportErrorKind::Resolve;
    case CURLE_COULDNT_CONNECT:
        return HttpTransportErrorKind::Connect;
    // From libcurl this is the connect limit; the limit on silence is found by Perform's own loop
    // and does not pass through here.
    case CURLE_OPERATION_TIMEDOUT:
        return HttpTransportErrorKind::TimedOut;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_USE_SSL_FAILED:
        return HttpTransportErrorKind::Tls;
    case CURLE_SEND_ERROR:
        return HttpTransportErrorKind::Send;
    case CURLE_RECV_ERROR:
    // A body shorter than announced, or a connection closed with no answer at all, counts as a
    // receive failure like a read error.
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
        return HttpTransportErrorKind::Receive;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP_RETURNED_ERROR:
    case CURLE_BAD_CONTENT_ENCODING:
        return HttpTransportErrorKind::Protocol;
    case CURLE_ABORTED_BY_CALLBACK:
        return HttpTransportErrorKind::Aborted;
    default:
        return HttpTransportErrorKind::Other;
    }
}

// A header name must be a token and neither name nor value may break the header block; the
// caller's texts reach the wire as they are, so anything else is refused rather than sent.
bool IsValidHeaderName(std::string_view name)
{
    // all_of is true for an empty range, so the empty name has to be refused separately.
    if (name.empty())
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c)
                       {
                           // The cast puts bytes above 127 at 128 to 255 whether or not char is
                           // signed, and the upper bound then refuses them. "Content-Type" passes;
                           // "Bad Name" fails on its space, which is 32.
                           const auto u = static_cast<unsigned char>(c);
                           return u > 32 && u < 127 && c != ':' && c != '(' && c != ')' && c != ',' &&
                                  c != ';' && c != '"' && c != '/' && c != '[' && c != ']' && c != '?' &&
                                  c != '=' && c != '{' && c != '}' && c != '\\' && c != '<' && c != '>' &&
                                  c != '@';
                       });
}

// CR or LF would start a new header line, and a NUL would cut the line short when it is passed to
// libcurl as a C string. An empty value is allowed; BuildHeaderList writes it in a special form.
bool IsValidHeaderValue(std::string_view value)
{
    return std::none_of(value.begin(), value.end(),
                        [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

} // namespace

// Folds repeated fields into one entry in arrival order: "Vary" with "a" and then "b" becomes "a,
// b". Names are compared exactly, so "Vary" and "vary" stay two entries.
std::map<std::string, std::string> JoinHeaderFields(const HttpHeaderFields& fields)
{
    std::map<std::string, std::string> joined;
    for (const HttpHeaderField& field : fields)
    {
        auto [it, inserted] = joined.try_emplace(field.name, field.value);
        if (!inserted)
        {
            it->second += ", ";
            it->second += field.value;
        }
    }
    return joined;
}

const char* HttpTransportErrorKindName(HttpTransportErrorKind kind)
{
    switch (kind)
    {
    case HttpTransportErrorKind::InvalidRequest:
        return "InvalidRequest";
    case HttpTransportErrorKind::Resolve:
        return "Resolve";
    case HttpTransportErrorKind::Connect:
        return "Connect";
    case HttpTransportErrorKind::Tls:
        return "Tls";
    case HttpTransportErrorKind::Send:
        return "Send";
    case HttpTransportErrorKind::Receive:
        return "Receive";
    case HttpTransportErrorKind::Protocol:
        return "Protocol";
    case HttpTransportErrorKind::TimedOut:
        return "TimedOut";
    case HttpTransportErrorKind::Aborted:
        return "Aborted";
    case HttpTransportErrorKind::Callback:
        return "Callback";
    case HttpTransportErrorKind::Other:
        return "Other";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new kind is not handled.
    return "Other";
}

// The state of one Perform call; libcurl's callbacks reach it through their user pointer.
struct HttpExchange::Run
{
    HttpExchange& exchange;
    HttpExchangeHandler& handler;
    CURL* easy = nullptr;
    // Zero without a body, so the "whole body went out" test in Progress holds from the start.
    std::int64_t bodySize = 0;

    // Both flags go from false to true once and never back, which keeps OnRequestSent and the
    // header callbacks to one round per exchange.
    bool sent = false;
    bool headersDone = false;
    // The pending fields collect the header block being read. Nothing reaches the handler until
    // its blank line, because a block may turn out to be an interim answer.
    int pendingStatus = 0;
    std::string pendingStatusLine;
    HttpHeaderFields pendingHeaders;
    HttpTransferProgress lastProgress;
    // Lets the first report through even when its counts equal the initial values of lastProgress.
    bool progressReported = false;
    // When a byte last moved in either direction (or the exchange started).
    std::chrono::steady_clock::time_point lastActivity = std::chrono::steady_clock::now();

    // Set when a handler callback threw; the exchange then ends as a Callback error.
    std::optional<std::string> callbackError;
    // libcurl writes here through a raw pointer, so Perform resets the easy handle before the Run
    // goes away. Zero-filled, so a first byte of '\0' means libcurl gave no text.
    std::array<char, CURL_ERROR_SIZE> errorBuffer{};

    Run(HttpExchange& e, HttpExchangeHandler& h) : exchange(e), handler(h) {}

    // Called from Progress once the upload is complete and from HeaderLine as a fallback, so
    // OnRequestSent comes before OnStatusLine even when the server answers early. The flag is set
    // first, so a handler that throws is not called again.
    void EnsureSent()
    {
        if (!sent)
        {
            sent = true;
            handler.OnRequestSent();
        }
    }

    // Takes one header line per call, as libcurl delivers them. A status line opens a block, field
    // lines fill it and an empty line closes it; closing a final block is what fires the handler's
    // header callbacks.
    void HeaderLine(std::string_view line)
    {
        lastActivity = std::chrono::steady_clock::now();
        // Trailers after a chunked body, and anything after the final header block, are not
        // part of the answer's headers.
        if (headersDone)
            return;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.remove_suffix(1);
        if (line.starts_with("HTTP/"))
        {
            // A new status line drops what an earlier interim block left behind, so its fields
            // cannot mix with the real answer's.
            pendingStatus = 0;
            pendingStatusLine.assign(line);
            pendingHeaders.clear();
            const size_t space = line.find(' ');
            if (space != std::string_view::npos)
            {
                // For "HTTP/1.1 404 Not Found" the space is at 8, so the three characters from 9
                // give 404. Without digits there, pendingStatus stays 0.
                std::string_view code = line.substr(space + 1, 3);
                std::from_chars(code.data(), code.data() + code.size(), pendingStatus);
            }
            return;
        }
        if (line.empty())
        {
            if (pendingStatus >= 100 && pendingStatus < 200)
                return; // an interim answer; the real one follows
            EnsureSent();
            // Set before the callbacks, so no later line can start a second round of them.
            headersDone = true;
            handler.OnStatusLine(pendingStatus, pendingStatusLine);
            for (const HttpHeaderField& field : pendingHeaders)
                handler.OnHeader(field.name, field.value);
            handler.OnHeadersComplete(pendingStatus, pendingHeaders);
            return;
        }
        // With "X: a" followed by " b", the value becomes "a b". A folded line with no header
        // before it falls through to the colon test instead.
        if ((line.front() == ' ' || line.front() == '\t') && !pendingHeaders.empty())
        {
            // An obsolete folded continuation line belongs to the previous header.
            std::string& value = pendingHeaders.back().value;
            value += ' ';
            value += TrimWhitespace(line);
            return;
        }
        const size_t colon = line.find(':');
        // A line without a colon or with an empty name is skipped; it does not fail the exchange.
        if (colon == std::string_view::npos || colon == 0)
            return;
        // Only the first colon splits, so "X-Time: 10:30" keeps the value "10:30". The name keeps
        // the server's spelling.
        pendingHeaders.push_back(
            {std::string(line.substr(0, colon)), std::string(TrimWhitespace(line.substr(colon + 1)))});
    }

    void Body(std::span<const std::uint8_t> chunk)
    {
        lastActivity = std::chrono::steady_clock::now();
        // Body data before the blank line was seen: an empty line closes the pending block, so
        // status and headers reach the handler ahead of the data.
        if (!headersDone)
            HeaderLine("\r\n");
        handler.OnBodyData(chunk);
    }

    // Returns false to stop the exchange.
    bool Progress(curl_off_t uploaded, curl_off_t downloaded)
    {
        // A false result makes OnCurlProgress return 1, and libcurl then ends the transfer with
        // CURLE_ABORTED_BY_CALLBACK.
        if (exchange.AbortRequested())
            return false;
        if (!sent)
        {
            // The request headers count as written once libcurl reports their size (or at
            // least reached the point of writing them); the body once all of it went out.
            curl_off_t pretransfer = 0;
            long requestSize = 0;
            curl_easy_getinfo(easy, CURLINFO_PRETRANSFER_TIME_T, &pretransfer);
            curl_easy_getinfo(easy, CURLINFO_REQUEST_SIZE, &requestSize);
            if ((pretransfer > 0 || requestSize > 0) && uploaded >= bodySize)
                EnsureSent();
        }
        HttpTransferProgress now;
        now.uploaded = uploaded;
        now.uploadTotal = bodySize;
        now.downloaded = downloaded;
        curl_off_t length = -1;
        // libcurl gives -1 while the answer's length is unknown, and that value is passed on as
        // downloadTotal.
        if (curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK)
            now.downloadTotal = length;
        // libcurl also calls this while nothing moves, so only changed counts may restart the
        // silence clock. Restarting it on each call would keep timeoutMs from ever being reached.
        if (now.uploaded != lastProgress.uploaded || now.downloaded != lastProgress.downloaded)
            lastActivity = std::chrono::steady_clock::now();
        if (!progressReported || now.uploaded != lastProgress.uploaded ||
            now.downloaded != lastProgress.downloaded || now.downloadTotal != lastProgress.downloadTotal)
        {
            progressReported = true;
            lastProgress = now;
            handler.OnProgress(now);
        }
        return true;
    }

    // Runs a handler step from a libcurl callback: nothing may unwind through libcurl's C frames.
    template <typename Fn> bool Guard(Fn&& fn)
    {
        // A thrown exception is kept as text and turned into false, which the static callbacks
        // translate into libcurl's stop value. Perform looks at callbackError first and so reports
        // the exception instead of the libcurl error it caused.
        try
        {
            return fn();
        }
        catch (const std::exception& e)
        {
            callbackError = e.what();
        }
        catch (...)
        {
            callbackError = "unknown exception";
        }
        return false;
    }

    static size_t OnCurlHeader(char* data, size_t size, size_t count, void* user)
    {
        auto* run = static_cast<Run*>(user);
        const size_t length = size * count;
        const bool ok = run->Guard(
            [&]
            {
                run->HeaderLine(std::string_view(data, length));
                return true;
            });
        // A return value other than the length offered tells libcurl to stop the transfer.
        return ok ? length : 0;
    }

    static size_t OnCurlWrite(char* data, size_t size, size_t count, void* user)
    {
        auto* run = static_cast<Run*>(user);
        const size_t length = size * count;
        const bool ok = run->Guard(
            [&]
            {
                run->Body(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(data), length));
                return true;
            });
        return ok ? length : 0;
    }

    // libcurl passes the download counts before the upload counts, while Progress takes the upload
    // first.
    static int OnCurlProgress(void* user, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded)
    {
        auto* run = static_cast<Run*>(user);
        return run->Guard([&] { return run->Progress(uploaded, downloaded); }) ? 0 : 1;
    }
};

HttpExchange::HttpExchange(HttpTransportRequest request) : _request(std::move(request)) {}

HttpExchange::~HttpExchange() = default;

// May be called from another thread, before or during Perform. The flag is stored before the
// wake-up, so the loop finds it set when it wakes. Holding _wakeMutex keeps Perform from returning
// the multi handle to the pool while it is being woken.
void HttpExchange::Abort()
{
    _abort.store(true, std::memory_order_release);
    std::lock_guard lock(_wakeMutex);
    if (_wakeTarget != nullptr)
        curl_multi_wakeup(static_cast<CURLM*>(_wakeTarget));
}

namespace
{

// The common exit for failures: builds the result, then tells the handler. An exception from
// OnError is only logged, so the caller still gets the result. A status of 0 means no final header
// block arrived, and a curlCode of 0 means the failure did not come from a libcurl code.
HttpExchangeResult Fail(HttpExchangeHandler& handler, int status, HttpTransportErrorKind kind,
                        std::string message, int curlCode = 0)
{
    HttpExchangeResult result;
    result.statusCode = status;
    result.error = HttpTransportError{kind, std::move(message), curlCode};
    try
    {
        handler.OnError(*result.error);
    }
    catch (const std::exception& e)
    {
        Logger::Write(LogLevel::Error, std::string("[HttpTransport] OnError threw: ") + e.what());
    }
    catch (...)
    {
        Logger::Write(LogLevel::Error, "[HttpTransport] OnError threw");
    }
    return result;
}

// Builds the header list libcurl sends. Returns false with a reason for a header that cannot
// be written safely.
bool BuildHeaderList(const HttpTransportRequest& request, curl_slist*& list, std::string& problem)
{
    // Remember which headers the caller supplied, so that libcurl's defaults are switched off only
    // for the others. On failure the list may be partly filled; the caller frees it either way.
    bool hasAccept = false;
    bool hasContentType = false;
    bool hasExpect = false;
    auto append = [&list](const std::string& line)
    {
        // A failed append returns null and leaves the old list intact, so list is replaced only on
        // success and can still be freed.
        curl_slist* grown = curl_slist_append(list, line.c_str());
        if (grown == nullptr)
            return false;
        list = grown;
        return true;
    };
    for (const HttpHeaderField& field : request.headers)
    {
        if (!IsValidHeaderName(field.name) || !IsValidHeaderValue(field.value))
        {
            problem = "invalid request header \"" + field.name + "\"";
            return false;
        }
        // These three are dropped without an error: Connection is written below from keepAlive,
        // and libcurl derives the other two from the body and the URL.
        if (engine::EqualsIgnoreAsciiCase(field.name, "Connection") ||
            engine::EqualsIgnoreAsciiCase(field.name, "Content-Length") ||
            engine::EqualsIgnoreAsciiCase(field.name, "Host"))
            continue;
        hasAccept = hasAccept || engine::EqualsIgnoreAsciiCase(field.name, "Accept");
        hasContentType = hasContentType || engine::EqualsIgnoreAsciiCase(field.name, "Content-Type");
        hasExpect = hasExpect || engine::EqualsIgnoreAsciiCase(field.name, "Expect");
        // libcurl sends "Name;" as a header with an empty value ("Name:" would remove it).
        const std::string line = field.value.empty() ? field.name + ";" : field.name + ": " + field.value;
        if (!append(line))
        {
            problem = "out of memory";
            return false;
        }
    }
    // "Name:" without a value stops libcurl from adding its own default of that header.
    bool ok = true;
    if (!hasAccept)
        ok = ok && append("Accept:");
    if (!hasContentType && request.body)
        ok = ok && append("Content-Type:");
    // Left to itself, libcurl may announce a larger body with Expect and wait for an interim
    // answer before sending it.
    if (!hasExpect)
        ok = ok && append("Expect:");
    ok = ok && append(request.keepAlive ? "Connection: keep-alive" : "Connection: close");
    if (!ok)
        problem = "out of memory";
    return ok;
}

} // namespace

// Blocks until the exchange is over, with the handler called on this thread. An exchange can be
// performed once; a second call fails and leaves the first undisturbed.
HttpExchangeResult HttpExchange::Perform(HttpExchangeHandler& handler)
{
    // exchange reads and sets the flag in one step, so of two threads calling at once only one
    // gets through.
    if (_performed.exchange(true))
        return Fail(handler, 0, HttpTransportErrorKind::InvalidRequest, "exchange already performed");
    Globals& g = TheGlobals();
    if (AbortRequested())
        return Fail(handler, 0, HttpTransportErrorKind::Aborted, "aborted before start");

    // Our own reference keeps the certificate text alive for the TLS callback, even if
    // SetExtraTrustedCaFile replaces it during the transfer.
    std::shared_ptr<const std::string> extraCa;
    {
        std::lock_guard lock(g.settingsMutex);
        extraCa = g.extraCaPem;
    }

    std::unique_ptr<Session> session = AcquireSession();
    if (!session)
        return Fail(handler, 0, HttpTransportErrorKind::Other, "could not create a client session");

    Run run(*this, handler);
    CURL* easy = session->easy;
    run.easy = easy;
    run.bodySize = _request.body ? static_cast<std::int64_t>(_request.body->size()) : 0;

    curl_slist* headerList = nullptr;
    std::string problem;
    if (!BuildHeaderList(_request, headerList, problem))
    {
        curl_slist_free_all(headerList);
        ReleaseSession(std::move(session));
        return Fail(handler, 0, HttpTransportErrorKind::InvalidRequest, problem);
    }

    // Everything is set anew for every exchange; the reset keeps the session's connections.
    curl_easy_reset(easy);
    CURLcode setup = CURLE_OK;
    // Keeps the first failure; later options are still applied but cannot hide it. The single
    // check after set-up then covers them all.
    auto set = [&setup](CURLcode code)
    {
        if (setup == CURLE_OK)
            setup = code;
    };
    set(curl_easy_setopt(easy, CURLOPT_URL, _request.url.c_str()));
    set(curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"));
    set(curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L));
    set(curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1)));
    set(curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L));
    set(curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L));
    set(curl_easy_setopt(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L));
    set(curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L));
    set(curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L));
    // A cached trust store could outlive a change of the extra authorities; load it per connection.
    set(curl_easy_setopt(easy, CURLOPT_CA_CACHE_TIMEOUT, 0L));
    if (g.share != nullptr)
        set(curl_easy_setopt(easy, CURLOPT_SHARE, g.share));
    set(curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, run.errorBuffer.data()));
    set(curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Run::OnCurlHeader));
    set(curl_easy_setopt(easy, CURLOPT_HEADERDATA, &run));
    set(curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Run::OnCurlWrite));
    set(curl_easy_setopt(easy, CURLOPT_WRITEDATA, &run));
    set(curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Run::OnCurlProgress));
    set(curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &run));
    set(curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L));
    set(curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList));
    // The Connection header only informs the server; this makes libcurl close its own end instead
    // of caching the connection.
    if (!_request.keepAlive)
        set(curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L));
    // Keeps this exchange off cached connections. The new connection may still be reused later if
    // keepAlive is set.
    if (_request.freshConnection)
        set(curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L));
    // Only the connect limit is libcurl's. Its low-speed limit is not used: it judges an average
    // rate, so a body that trickles in with every gap well within the limit would fail too; the
    // limit on silence is kept by the poll loop below.
    if (_request.timeoutMs > 0)
        set(curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(_request.timeoutMs)));

    const std::string& method = _request.method;
    // Without this libcurl would wait for the body that a HEAD answer's Content-Length announces
    // but never sends.
    if (method == "HEAD")
    {
        set(curl_easy_setopt(easy, CURLOPT_NOBODY, 1L));
    }
    else if (_request.body)
    {
        // An empty vector may return a null data pointer, and a null POSTFIELDS makes libcurl ask
        // its read callback for the body. The static text gives it a valid pointer; libcurl does
        // not copy it.
        static const char empty[] = "";
        const std::vector<std::uint8_t>& body = *_request.body;
        set(curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size())));
        set(curl_easy_setopt(easy, CURLOPT_POSTFIELDS,
                             body.empty() ? empty : reinterpret_cast<const char*>(body.data())));
        // POSTFIELDS selects POST. For another method, such as PUT, the transfer stays the same
        // and only the word on the request line changes.
        if (method != "POST")
            set(curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str()));
    }
    else
    {
        set(curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L));
        if (method != "GET")
            set(curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str()));
    }
    if (extraCa)
    {
        if (!g.openSslBackend)
        {
            Logger::Write(
                LogLevel::Warning,
                "[HttpTransport] extra trusted authorities need libcurl built with OpenSSL; ignored");
        }
        else
        {
            set(curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &AddExtraAuthorities));
            set(curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, const_cast<std::string*>(extraCa.get())));
        }
    }

    // The method is written to the request line as given, so it must pass the same token test as a
    // header name. This overrides an earlier set-up result and is reported as InvalidRequest.
    if (method.empty() || !IsValidHeaderName(method))
        setup = CURLE_BAD_FUNCTION_ARGUMENT;
    if (setup != CURLE_OK)
    {
        // The reset comes first because the handle still points at the header list and at run.
        curl_easy_reset(easy);
        curl_slist_free_all(headerList);
        ReleaseSession(std::move(session));
        // Codes that KindOf does not sort, such as an unknown option, count as InvalidRequest here
        // because nothing has been sent yet.
        return Fail(handler, 0,
                    KindOf(setup) == HttpTransportErrorKind::Other ? HttpTransportErrorKind::InvalidRequest
                                                                   : KindOf(setup),
                    std::string("request set-up failed: ") + curl_easy_strerror(setup), setup);
    }

    CURLM* multi = session->multi;
    CURLcode code = CURLE_OK;
    // These record how the loop ended; the checks after it turn them into one result.
    bool aborted = false;
    bool silent = false;
    bool finished = false;
    std::string multiProblem;
    if (curl_multi_add_handle(multi, easy) != CURLM_OK)
    {
        multiProblem = "could not start the transfer";
    }
    else
    {
        {
            // From here Abort can interrupt the poll. An Abort that came earlier found no target
            // but left its flag, which the first pass of the loop sees.
            std::lock_guard lock(_wakeMutex);
            _wakeTarget = multi;
        }
        while (true)
        {
            // Tested on every pass. An Abort arriving between this test and the poll is not lost,
            // because the wake-up makes that poll return at once.
            if (AbortRequested())
            {
                aborted = true;
                break;
            }
            int running = 0;
            CURLMcode mc = curl_multi_perform(multi, &running);
            if (mc != CURLM_OK)
            {
                multiProblem = curl_multi_strerror(mc);
                break;
            }
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &queued))
            {
                if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
                {
                    code = message->data.result;
                    finished = true;
                }
            }
            // No running transfer and no result message also ends the loop; it is reported below
            // as a transfer without a result.
            if (finished || running == 0)
                break;
            // The limit on silence: the exchange fails once no byte has moved in either
            // direction for timeoutMs, however long it has run in all.
            int waitMs = PollIntervalMs;
            // A timeout of zero or less switches the silence limit off, and polls then use the
            // full interval.
            if (_request.timeoutMs > 0)
            {
                const auto quiet = std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::steady_clock::now() - run.lastActivity)
                                       .count();
                if (quiet >= _request.timeoutMs)
                {
                    silent = true;
                    break;
                }
                // Wakes in time for the limit: with 30000 ms allowed and 27000 ms quiet, the poll
                // waits 3000 ms. After 1000 ms quiet the remaining 29000 is cut to 5000.
                waitMs =
                    static_cast<int>(std::clamp<long long>(_request.timeoutMs - quiet, 1, PollIntervalMs));
            }
            mc = curl_multi_poll(multi, nullptr, 0, waitMs, nullptr);
            if (mc != CURLM_OK)
            {
                multiProblem = curl_multi_strerror(mc);
                break;
            }
        }
        {
            // Must happen before the session is released; otherwise a late Abort could wake
            // another exchange that has borrowed the same multi handle.
            std::lock_guard lock(_wakeMutex);
            _wakeTarget = nullptr;
        }
        // Removing an unfinished transfer closes its connection, so a half-read answer is never
        // mistaken for the start of the next one.
        curl_multi_remove_handle(multi, easy);
    }

    // Status and error text are taken out before the session is released, since another thread may
    // borrow the handle right after.
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    const std::string detail =
        run.errorBuffer[0] != '\0' ? std::string(run.errorBuffer.data()) : std::string();
    curl_easy_reset(easy);
    curl_slist_free_all(headerList);
    ReleaseSession(std::move(session));

    // An interim code such as 100 is not passed off as the answer's status: without a final header
    // block the status is 0.
    const int statusCode = run.headersDone ? static_cast<int>(status) : 0;
    // The order of these checks decides which cause is reported. A handler's exception comes first
    // because libcurl also reports a failure of its own for it.
    if (run.callbackError)
        return Fail(handler, statusCode, HttpTransportErrorKind::Callback, *run.callbackError);
    // Covers an abort seen by the loop, one seen by the progress callback, and one that coincided
    // with another early end. An Abort after a successful finish changes nothing, and the exchange
    // still completes.
    if (aborted || (finished && code == CURLE_ABORTED_BY_CALLBACK) || (!finished && AbortRequested()))
        return Fail(handler, statusCode, HttpTransportErrorKind::Aborted, "aborted");
    if (silent)
        return Fail(handler, statusCode, HttpTransportErrorKind::TimedOut,
                    "no data moved for " + std::to_string(_request.timeoutMs) + " ms");
    if (!multiProblem.empty())
        return Fail(handler, statusCode, HttpTransportErrorKind::Other, multiProblem);
    if (!finished)
        return Fail(handler, statusCode, HttpTransportErrorKind::Other, "transfer ended without a result");
    // libcurl's detailed text is preferred; the general text for the code fills in when there is
    // none.
    if (code != CURLE_OK)
        return Fail(handler, statusCode, KindOf(code),
                    detail.empty() ? std::string(curl_easy_strerror(code)) : detail, code);
    if (!run.headersDone)
        return Fail(handler, 0, HttpTransportErrorKind::Protocol, "answer ended without a header block");

    HttpExchangeResult result;
    result.statusCode = statusCode;
    try
    {
        // The session is already back in the pool, so a new exchange started from here can reuse
        // its connection. An exception is only logged and the result stays a success, unlike one
        // from an earlier callback.
        handler.OnComplete();
    }
    catch (const std::exception& e)
    {
        Logger::Write(LogLevel::Error, std::string("[HttpTransport] OnComplete threw: ") + e.what());
    }
    catch (...)
    {
        Logger::Write(LogLevel::Error, "[HttpTransport] OnComplete threw");
    }
    return result;
}

// Does the global set-up at a moment the caller chooses; otherwise the first use does it.
void HttpTransport::Initialize()
{
    (void)TheGlobals();
}

// Reads and checks the file before changing anything, so a failed call leaves the previous setting
// in force. The text is kept in memory, so later edits to the file need another call. An empty
// path removes the extra authorities. Connections already open are not verified again;
// ClosePooledConnections drops the idle ones.
bool HttpTransport::SetExtraTrustedCaFile(const std::string& path)
{
    Globals& g = TheGlobals();
    if (path.empty())
    {
        std::lock_guard lock(g.settingsMutex);
        g.extraCaPath.clear();
        g.extraCaPem.reset();
        return true;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        Logger::Write(LogLevel::Error, "[HttpTransport] cannot read trusted CA file " + path);
        return false;
    }
    std::ostringstream content;
    content << file.rdbuf();
    auto pem = std::make_shared<const std::string>(content.str());
    if (CountCertificates(*pem) == 0)
    {
        Logger::Write(LogLevel::Error, "[HttpTransport] no PEM certificate in " + path);
        return false;
    }
    // Path and text change under one lock, so they stay a matching pair.
    std::lock_guard lock(g.settingsMutex);
    g.extraCaPath = path;
    g.extraCaPem = std::move(pem);
    return true;
}

std::string HttpTransport::ExtraTrustedCaFile()
{
    Globals& g = TheGlobals();
    std::lock_guard lock(g.settingsMutex);
    return g.extraCaPath;
}

// Takes the whole idle list under the lock and closes the connections when the local list is
// destroyed, after the lock is gone. Sessions in use are not touched and return to the pool when
// their exchange ends.
void HttpTransport::ClosePooledConnections()
{
    Globals& g = TheGlobals();
    std::vector<std::unique_ptr<Session>> closing;
    {
        std::lock_guard lock(g.poolMutex);
        closing.swap(g.idle);
    }
}

// Counts idle sessions only, not those lent out; other threads may change the number as soon as
// the lock is released.
size_t HttpTransport::PooledSessionCount()
{
    Globals& g = TheGlobals();
    std::lock_guard lock(g.poolMutex);
    return g.idle.size();
}

} // namespace engine
