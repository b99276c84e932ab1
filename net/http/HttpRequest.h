#pragma once

#include "engine/assets/Texture.h"
#include "engine/core/Result.h"
#include "engine/json/JsonFwd.h"
#include "engine/runtime/PeerWait.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Subscription.h"
#include "engine/runtime/Waitable.h"
#include "net/http/HttpFwd.h"
#include "net/http/HttpLogMask.h"
#include "net/http/HttpRequestException.h"
#include "net/http/HttpRequestStates.h"
#include "net/http/HttpResponseBody.h"
#include "net/http/HttpResponseProgress.h"
#include "net/http/HttpUrl.h"

#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Morwick::Http
{

// One HTTP exchange: method, address, request headers and body; its state; its answer (status,
// headers, body, progress); its retry and time-out settings. A transport subclass carries each
// attempt out on a worker thread and reports through the OnInternal... callbacks; everything a
// caller sees happens on the main thread, in the request's per-frame routine (UpdateState) on
// HttpRequestUpdater, which copies the worker's state into the public state, hands each answer's
// headers to the installed observer, retries with a back-off and times out an attempt that shows
// no progress for Timeout ms.
//
// Requests are shared objects (make them through HttpRequestFactory or the transport's Create):
// the routine holds one while it runs, and a routine of the engine may co_await one; it resumes
// in the first frame in which the request is final.
//
// Misuse (a call in the wrong state) throws std::logic_error with the messages "Not openable
// state : ", "Not opened state : ", "Not downloadable state : ", "Not abortable state : " (each
// followed by the state's name) and "Use KeepAlive property.". Everything that goes wrong once
// Send has begun ends in a state instead, with the reason in Exception.
class HttpRequest : public engine::Waitable, public std::enable_shared_from_this<HttpRequest>
{
public:
    // Names as they were set or received; look names up with FindHeader, which ignores case.
    using HeaderMap = std::map<std::string, std::string>;
    using StateChangeHandler = std::function<void(HttpRequest& sender)>;
    // Sees the response headers of every answer: the address asked and the headers as received.
    using ResponseHeadersObserver = std::function<void(std::string_view url, const HeaderMap& headers)>;

    static constexpr int32_t DefaultTimeout = 5000;
    static constexpr int32_t DefaultMaxRetry = 1;
    static constexpr int64_t DefaultMaxMemoryBodyBytes = 64ll * 1024 * 1024;
    static constexpr int64_t DefaultMaxGZipOutputBytes = 256ll * 1024 * 1024;
    static constexpr std::string_view TemporaryFolderName = "http-file-cache";

    ~HttpRequest() override;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // ---- Opening and options (main thread) ----

    // Only from Unsent: stores the method upper-cased and the address, then enters Opened.
    void Open(std::string_view method, std::string url);
    // Only in Opened; "Connection" is refused (use SetKeepAlive). Adds or replaces.
    void SetRequestHeader(const std::string& header, const std::string& value);
    bool RemoveRequestHeader(const std::string& header);
    [[nodiscard]] HeaderMap RequestHeaders() const;

    [[nodiscard]] bool KeepAlive() const { return _keepAlive.load(std::memory_order_acquire); }
    // Only in Opened; the transport may not support it (then it stays off).
    void SetKeepAlive(bool value);
    // A connection of its own (none kept from an earlier request): for requests that must not be
    // sent twice, which the transport could otherwise resend on a kept connection found dead.
    [[nodiscard]] bool FreshConnection() const { return _freshConnection.load(std::memory_order_acquire); }
    void SetFreshConnection(bool value) { _freshConnection.store(value, std::memory_order_release); }
    [[nodiscard]] bool UseCaches() const { return _useCaches; }
    void SetUseCaches(bool value);

    [[nodiscard]] const std::string& Method() const { return _method; }
    [[nodiscard]] const std::string& Url() const { return _url; }
    // Url taken apart once, at Open; none when it is not an absolute address.
    [[nodiscard]] const std::optional<HttpUrl>& Address() const { return _address; }
    [[nodiscard]] int32_t Timeout() const { return _timeout.load(std::memory_order_acquire); }
    void SetTimeout(int32_t milliseconds) { _timeout.store(milliseconds, std::memory_order_release); }
    [[nodiscard]] int32_t MaxRetry() const { return _maxRetry.load(std::memory_order_acquire); }
    void SetMaxRetry(int32_t retries) { _maxRetry.store(retries, std::memory_order_release); }
    [[nodiscard]] int32_t Retried() const { return _retried.load(std::memory_order_acquire); }
    // Bounds of what one answer may make the client hold: the bytes of a body collected in
    // memory, and the bytes a gzip body decompresses to (in memory or into a download's file).
    // An answer that passes either fails the request at once as Error, without a retry, since a
    // retry would only fetch the same body again. Set them before sending: the worker reads them.
    [[nodiscard]] int64_t MaxMemoryBodyBytes() const
    {
        return _maxMemoryBodyBytes.load(std::memory_order_acquire);
    }
    void SetMaxMemoryBodyBytes(int64_t bytes) { _maxMemoryBodyBytes.store(bytes, std::memory_order_release); }
    [[nodiscard]] int64_t MaxGZipOutputBytes() const
    {
        return _maxGZipOutputBytes.load(std::memory_order_acquire);
    }
    void SetMaxGZipOutputBytes(int64_t bytes) { _maxGZipOutputBytes.store(bytes, std::memory_order_release); }
    [[nodiscard]] bool DecompressGZip() const { return _decompressGZip; }
    void SetDecompressGZip(bool value) { _decompressGZip = value; }
    [[nodiscard]] bool ComputeHash() const { return _computeHash; }
    void SetComputeHash(bool value) { _computeHash = value; }
    [[nodiscard]] const std::optional<HttpRequestException>& Exception() const { return _exception; }
    [[nodiscard]] const std::any& Tag() const { return _tag; }
    void SetTag(std::any tag) { _tag = std::move(tag); }
    // The folder of the temporary download files and the download's files (after DownloadTo).
    [[nodiscard]] const std::string& TemporaryPath() const { return _temporaryPath; }
    [[nodiscard]] const std::string& TemporaryFile() const { return _temporaryFile; }
    [[nodiscard]] const std::string& DownloadToFile() const { return _downloadToFile; }

    // What every log line about this request masks. Set it before sending: the worker reads it.
    void SetSensitive(HttpSensitiveData sensitive) { _sensitive = std::move(sensitive); }
    [[nodiscard]] const HttpSensitiveData& Sensitive() const { return _sensitive; }
    // The text as it may be logged: secret keys ("snk", "sessionKey", "encryptedUserNum" and the
    // request's own) and its secret path segments masked. Any thread.
    [[nodiscard]] std::string MaskForLog(std::string_view text) const;
    [[nodiscard]] std::string MaskedUrl() const { return MaskForLog(_url); }
    // The answer's text as it may be logged; empty without a body. Main thread. It masks the
    // whole body: ask only for a line that will be written (QeLogger::Enabled()).
    [[nodiscard]] std::string MaskedResponseText();

    // ---- Sending (main thread; each requires Opened) ----

    void Send();
    void Send(std::span<const uint8_t> data);
    void Send(std::span<const uint8_t> data, std::string_view contentType);
    // The UTF-8 text, with the content type followed by "; charset=utf-8".
    void Send(std::string_view text, std::string_view contentType);
    void SendForm(const HttpForm& form);
    void SendForm(const KeyValueList& list);
    // The compact JSON text as "application/json; charset=utf-8".
    void SendJson(const engine::json::Value& data);
    // The list's ToHashtable as JSON.
    void SendJson(const KeyValueList& list);
    // Nothing: Send(); a form: SendForm; a value: SendJson.
    void SendObject(const HttpRequestData& data);
    // Send() with the body stored in the file (only when the answer is 2xx): it collects in a
    // temporary file "<name>.<n>" in the folder "http-file-cache" beside the target (n counts
    // downloads of the process) and replaces the target when complete. Never retried.
    void DownloadTo(const std::string& filePath);

    // ---- Ending (main thread) ----

    // Below Done: Abort(Aborted); in a final state it throws.
    void Abort();
    // Stops the transport; unless already final, drops the answer's body and enters `state`.
    void Abort(HttpRequestStates state);
    // Once: stops the transport and releases the answer's file or digest; the state stays, and
    // an in-memory answer stays readable.
    void Dispose();
    [[nodiscard]] bool IsDisposed() const { return _disposed; }

    // ---- The answer (main thread; meaningful from HeaderReceived, most after Done) ----

    [[nodiscard]] HttpRequestStates State() const { return _state; }
    [[nodiscard]] HttpResultStates ResultState() const;
    [[nodiscard]] int32_t StatusCode() const;
    // The value of a response header, the name compared without ASCII case (HTTP names are
    // case-insensitive, and servers send "content-type" as often as "Content-Type"); none when no
    // headers arrived or the name is absent.
    [[nodiscard]] std::optional<std::string> GetResponseHeader(std::string_view name) const;
    // The table with the names as received.
    [[nodiscard]] std::optional<HeaderMap> GetAllResponseHeaders() const;
    // The value of `name` in a header table, ignoring ASCII case. Entries whose names differ only
    // in case are one header sent several times: their values are joined with ", ".
    [[nodiscard]] static std::optional<std::string> FindHeader(const HeaderMap& headers,
                                                               std::string_view name);
    [[nodiscard]] std::optional<std::string> ContentType() const { return GetResponseHeader("Content-Type"); }
    [[nodiscard]] std::optional<std::string> ContentEncoding() const
    {
        return GetResponseHeader("Content-Encoding");
    }
    // "Content-Length" as a decimal number; -1 when absent; an error when malformed.
    [[nodiscard]] engine::Result<int64_t> ContentLength() const;
    [[nodiscard]] int64_t ExpectedResponseLength() const;
    [[nodiscard]] int64_t TotalRead() const;
    [[nodiscard]] std::shared_ptr<HttpResponseProgress> ResponseProgress() const;

    // None while there is no body (before Done, after an abort, for HEAD).
    [[nodiscard]] engine::Result<std::optional<std::string>> ResponseText();
    [[nodiscard]] engine::Result<std::optional<std::vector<uint8_t>>> ResponseBytes();
    [[nodiscard]] std::string ResponseHash() const;
    // The body decoded as a picture named after Url; null when there is none or the bytes are
    // no picture (logged).
    [[nodiscard]] std::shared_ptr<const engine::Texture2D> ResponseTexture();
    // The body's JSON read into T (see HttpResponseBody::ResponseJson); an error when the request
    // has no body. Defined in net/http/HttpResponseJson.h.
    template <typename T> [[nodiscard]] engine::Result<std::optional<T>> ResponseJson();

    // ---- Listening and waiting (main thread) ----

    // Below Done the listener is kept until the token goes or the request ends (Release the
    // token to keep it until then); on a finished request it is called at once and not kept.
    // Listeners run on the main thread, in the order added; an exception from one is logged.
    [[nodiscard]] engine::Subscription OnStateChange(StateChangeHandler handler);
    // True once the request is final.
    bool IsDone() const override { return HttpRequestStatesExtensions::IsFinal(_state); }

    // ---- Every answer's headers (main thread) ----

    // The observer every answer's headers go to from now on (the API installs its currency
    // check); null removes it. Each attempt's headers reach it once, on the main thread, before the
    // request's listeners and waiters see the answer. Without an observer the headers go nowhere,
    // which is logged once.
    static void SetResponseHeadersObserver(ResponseHeadersObserver observer);

    // ---- Retries and the per-frame routine (main thread) ----

    // The routine Send starts on HttpRequestUpdater; it ends once the worker's state is final
    // (after copying it), or, once the public state is final, when the worker has stopped.
    static engine::Routine UpdateState(std::shared_ptr<HttpRequest> request);
    // Starts the next attempt when the request is Retrying and its back-off has passed.
    void Retry();
    // Retries are left and the method may be repeated safely (GET, PUT, DELETE, HEAD, OPTIONS;
    // never POST). Any thread.
    [[nodiscard]] bool IsRetryable() const;
    // The real-clock time (seconds, engine::Time::RealClockNow) at which a pending retry may start.
    [[nodiscard]] double RetryAfter() const { return _retryAfter; }

protected:
    HttpRequest();

    // ---- What a transport provides ----
    [[nodiscard]] virtual bool CanCache() const = 0;
    [[nodiscard]] virtual bool CanKeepAlive() const { return true; }
    [[nodiscard]] virtual bool CanComputeMD5() const { return false; }
    [[nodiscard]] virtual bool CanWriteToFile() const { return false; }
    // Main thread, once per frame while an attempt runs.
    virtual void UpdateProgress() {}
    // Main thread: starts one attempt on a worker. Throws when it cannot be started.
    virtual void InternalOpen(std::shared_ptr<const std::vector<uint8_t>> data,
                              const std::string& temporaryFile) = 0;
    // Main thread: makes a running worker stop promptly; it then reports Aborted with retry.
    virtual void InternalAbort() = 0;
    // Main thread, once the worker has published its last state of the attempt (final or
    // Retrying): a transport releases what the finished attempt still holds (its thread).
    virtual void InternalRelease() {}

    // ---- Transport callbacks (the attempt's worker thread) ----
    // Each ends by publishing the named worker state.
    struct HeaderResult
    {
        std::string encoding; // "gzip" when the body is to be decompressed, else empty
        bool writeToFile = false;
    };
    void OnInternelSent();
    // Throws when the answer cannot be taken (a malformed "Content-Length", a file that cannot
    // be made); the transport then fails the attempt. Throws HttpBodyLimitError for a declared
    // length past the memory bound: the transport then fails the request without a retry.
    HeaderResult OnInternalHeaderReceived(int32_t statusCode, HeaderMap responseHeaders,
                                          int64_t expectedContentLength);
    void OnInternalReceiveData(const uint8_t* data, int64_t length, int64_t read);
    void OnInternalFinishLoading(const std::string& md5);
    void OnInternalFailWithError(const HttpRequestException& error, HttpRequestStates state, bool retry);

    [[nodiscard]] HttpRequestStates InternalState() const
    {
        return _internalState.load(std::memory_order_acquire);
    }

    // Calls visit(name, value) for every request header, in name order, under the header lock
    // (what RequestHeaders gives, without copying the table). visit must not touch the headers.
    template <typename Visit> void VisitRequestHeaders(Visit&& visit) const
    {
        std::lock_guard lock(_headerMutex);
        for (const auto& [name, value] : _requestHeaders)
            visit(name, value);
    }

private:
    void SetState(HttpRequestStates state);
    void SendBody(std::shared_ptr<const std::vector<uint8_t>> data);
    void RequireOpened() const;
    // Main thread: a fresh progress record and no answer yet, Sending, then the transport's
    // attempt. False when a listener ended the request on entering Sending. Throws when the
    // transport cannot start.
    bool BeginAttempt();
    // What Exception holds when an attempt could not be started.
    [[nodiscard]] HttpRequestException StartFailure(const std::exception& error) const;
    // Main thread: gives this attempt's headers to the observer once.
    void HandOnHeaders();
    // Main thread: takes the worker's failure into Exception.
    void AdoptWorkerException();
    void StoreInternalState(HttpRequestStates state)
    {
        _internalState.store(state, std::memory_order_release);
    }

    static inline std::atomic<int32_t> temporaryFileIndex{0};

    std::string _temporaryPath;
    bool _disposed = false;
    // Held from the send until the main thread sees the end: the server's answer is awaited.
    engine::PeerWait _awaited;
    std::atomic<bool> _keepAlive{true};
    std::atomic<bool> _freshConnection{false};
    bool _useCaches = false;
    HttpRequestStates _state = HttpRequestStates::Unsent;
    std::atomic<HttpRequestStates> _internalState{HttpRequestStates::Unsent};

    mutable std::mutex _headerMutex;
    HeaderMap _requestHeaders;

    // Written by the worker, read by the main thread once the worker state says so.
    std::unique_ptr<HttpResponseBody> _internalResponseBody;
    std::optional<HttpRequestException> _internalException;
    // The answer's status line and headers, which the main thread may read at any time.
    mutable std::mutex _responseMutex;
    int32_t _statusCode = 0;
    // Shared, so that the main thread takes the table without copying it.
    std::shared_ptr<const HeaderMap> _responseHeaders;
    std::shared_ptr<HttpResponseProgress> _responseProgress;

    std::shared_ptr<const std::vector<uint8_t>> _requestBody;
    std::atomic<int32_t> _retried{0};
    double _retryAfter = std::numeric_limits<double>::infinity();
    std::unique_ptr<HttpResponseBody> _responseBody;
    std::string _temporaryFile;
    std::string _downloadToFile;

    struct Listener
    {
        uint64_t id = 0;
        StateChangeHandler handler;
    };
    std::vector<Listener> _listeners;
    uint64_t _nextListenerId = 1;

    std::string _method;
    std::string _url;
    std::optional<HttpUrl> _address;
    std::atomic<int32_t> _timeout{DefaultTimeout};
    std::atomic<int32_t> _maxRetry{DefaultMaxRetry};
    std::atomic<int64_t> _maxMemoryBodyBytes{DefaultMaxMemoryBodyBytes};
    std::atomic<int64_t> _maxGZipOutputBytes{DefaultMaxGZipOutputBytes};
    bool _decompressGZip = true;
    bool _computeHash = false;
    std::optional<HttpRequestException> _exception;
    std::any _tag;
    bool _headersHandedOn = false;
    HttpSensitiveData _sensitive;
};

} // namespace Morwick::Http
