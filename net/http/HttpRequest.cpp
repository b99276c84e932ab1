/*
 * Carries one HTTP request from opening through sending and retries to a final state. The
 * transport's worker thread reports through the OnInternal callbacks, which store an internal
 * state; the per-frame routine UpdateState copies that into the public state on the main thread,
 * where SetState tells the listeners. Status, headers and progress cross the threads under
 * _responseMutex, while the body is built on the worker side and handed over only at Done. Open
 * comes first, then headers and options, then one of the Send methods; each of these steps throws
 * when called in the wrong state.
 */
#include "net/http/HttpRequest.h"

#include "core/QeLogger.h"
#include "engine/json/Json.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/runtime/Time.h"
#include "net/http/HttpRequestUpdater.h"
#include "net/http/HttpText.h"
#include "net/http/KeyValueList.h"
#include "net/log/Logger.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace Morwick::Http
{

namespace
{

using States = HttpRequestStates;
using Ext = HttpRequestStatesExtensions;

std::string StateName(States state)
{
    return std::string(Ext::Name(state));
}

// The installed observer together with the note whether its absence was logged; replacing the
// whole struct resets both.
struct HeadersObserver
{
    HttpRequest::ResponseHeadersObserver observer;
    bool missingLogged = false;
};

// A function-local static, so all requests share one observer and it exists by the first use,
// whatever the order of static initialisation.
HeadersObserver& Observer()
{
    static HeadersObserver installed;
    return installed;
}

// A missing header gives -1, which is no error. Present text must be a whole number once outer
// blanks are removed: " 120 " gives 120, while "12a", an empty text or a number too large for
// int64_t gives an error.
engine::Result<int64_t> ParseContentLength(const std::optional<std::string>& text)
{
    if (!text)
        return int64_t{-1};
    std::string_view digits = *text;
    while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.front())))
        digits.remove_prefix(1);
    while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.back())))
        digits.remove_suffix(1);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return engine::Error("malformed Content-Length \"" + *text + "\"");
    return value;
}

// Copies the data, so the caller's buffer may go away as soon as Send returns, and retries still
// have the bytes.
std::shared_ptr<const std::vector<uint8_t>> Bytes(std::span<const uint8_t> data)
{
    return std::make_shared<const std::vector<uint8_t>>(data.begin(), data.end());
}

// Only a view: the text must outlive its use, which holds here because Bytes copies it during
// Send.
std::span<const uint8_t> TextBytes(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

} // namespace

// Progress exists from construction on, so its readers need no null check even before the first
// attempt.
HttpRequest::HttpRequest() : _responseProgress(std::make_shared<HttpResponseProgress>()) {}

HttpRequest::~HttpRequest() = default;

// ---------------------------------------------------------------------------------------------
// Opening and options
// ---------------------------------------------------------------------------------------------

void HttpRequest::Open(std::string_view method, std::string url)
{
    // Nothing in this file leads back to Unsent, so a request object is opened once and not
    // reused.
    if (_state != States::Unsent)
        throw std::logic_error("Not openable state : " + StateName(_state));
    // Later checks compare with "GET", "HEAD" or "DELETE" exactly, so "get" must be stored as
    // "GET".
    _method = AsciiUpper(method);
    _url = std::move(url);
    _address = HttpUrl::Parse(_url);
    SetState(States::Opened);
}

void HttpRequest::RequireOpened() const
{
    if (_state != States::Opened)
        throw std::logic_error("Not opened state : " + StateName(_state));
}

void HttpRequest::SetRequestHeader(const std::string& header, const std::string& value)
{
    RequireOpened();
    // SendBody writes this header itself from the keep-alive setting and would overwrite a value
    // set here.
    if (header == "Connection")
        throw std::logic_error("Use KeepAlive property.");
    std::lock_guard lock(_headerMutex);
    _requestHeaders[header] = value;
}

bool HttpRequest::RemoveRequestHeader(const std::string& header)
{
    RequireOpened();
    std::lock_guard lock(_headerMutex);
    return _requestHeaders.erase(header) > 0;
}

HttpRequest::HeaderMap HttpRequest::RequestHeaders() const
{
    // Returns a copy made under the lock, so the caller can walk it without holding the mutex.
    std::lock_guard lock(_headerMutex);
    return _requestHeaders;
}

void HttpRequest::SetKeepAlive(bool value)
{
    RequireOpened();
    // A wish the transport cannot fulfil is dropped silently and reads back as false.
    _keepAlive.store(value && CanKeepAlive(), std::memory_order_release);
}

void HttpRequest::SetUseCaches(bool value)
{
    RequireOpened();
    _useCaches = value && CanCache();
}

std::string HttpRequest::MaskForLog(std::string_view text) const
{
    return HttpLogMask::Apply(text, _sensitive);
}

// ---------------------------------------------------------------------------------------------
// Sending
// ---------------------------------------------------------------------------------------------

void HttpRequest::Send()
{
    // A null body sets no Content-Length, whereas an empty span passed to the other overloads
    // sends "0".
    SendBody(nullptr);
}

void HttpRequest::Send(std::span<const uint8_t> data)
{
    SendBody(Bytes(data));
}

void HttpRequest::Send(std::span<const uint8_t> data, std::string_view contentType)
{
    SetRequestHeader("Content-Type", std::string(contentType));
    SendBody(Bytes(data));
}

void HttpRequest::Send(std::string_view text, std::string_view contentType)
{
    // The text is declared as UTF-8 but not converted: "application/json" becomes
    // "application/json; charset=utf-8", and the bytes go out as they are.
    Send(TextBytes(text), std::string(contentType) + "; charset=utf-8");
}

void HttpRequest::SendForm(const HttpForm& form)
{
    Send(form.Data(), form.ContentType());
}

void HttpRequest::SendForm(const KeyValueList& list)
{
    SendForm(list.ToForm());
}

void HttpRequest::SendJson(const engine::json::Value& data)
{
    // The view points into a temporary string that lives until the end of this statement, by which
    // time the body has been copied.
    Send(std::string_view(engine::json::Dump(data)), "application/json");
}

void HttpRequest::SendJson(const KeyValueList& list)
{
    SendJson(list.ToHashtable());
}

void HttpRequest::SendObject(const HttpRequestData& data)
{
    // The empty alternative falls through to a Send without a body.
    if (std::holds_alternative<HttpForm>(data))
        SendForm(std::get<HttpForm>(data));
    else if (std::holds_alternative<engine::json::Value>(data))
        SendJson(std::get<engine::json::Value>(data));
    else
        Send();
}

void HttpRequest::DownloadTo(const std::string& filePath)
{
    if (_state != States::Opened)
        throw std::logic_error("Not downloadable state : " + StateName(_state));
    const std::filesystem::path target(filePath);
    _temporaryPath = (target.parent_path() / TemporaryFolderName).string();
    _downloadToFile = filePath;
    // fetch_add returns the old value, so a counter at 2 gives index 3, and "data/a.bin" is first
    // written as "a.bin.3" in the temporary folder under "data".
    const int32_t index = temporaryFileIndex.fetch_add(1, std::memory_order_acq_rel) + 1;
    _temporaryFile =
        (std::filesystem::path(_temporaryPath) / (target.filename().string() + "." + std::to_string(index)))
            .string();
    // With a limit of 0 IsRetryable is false from the start, so a download gets a single attempt.
    SetMaxRetry(0);
    Send();
}

// An exception that already has a transport kind is kept as it is. Any other becomes
// InvalidRequest, with its text masked because it may quote the address or other request data.
HttpRequestException HttpRequest::StartFailure(const std::exception& error) const
{
    if (const auto* known = dynamic_cast<const HttpRequestException*>(&error))
        return *known;
    return HttpRequestException(engine::HttpTransportErrorKind::InvalidRequest, MaskForLog(error.what()));
}

void HttpRequest::SendBody(std::shared_ptr<const std::vector<uint8_t>> data)
{
    // Outside the try on purpose of the contract: calling in the wrong state throws to the caller,
    // while a failure to start ends the request in Error.
    RequireOpened();
    try
    {
        {
            std::lock_guard lock(_headerMutex);
            // Written at send time so that the last SetKeepAlive counts.
            _requestHeaders["Connection"] = KeepAlive() ? "Keep-Alive" : "Close";
            if (data)
                _requestHeaders["Content-Length"] = std::to_string(data->size());
        }
        // Kept in the object because every later attempt sends the same bytes again.
        _requestBody = std::move(data);
        _awaited.Begin();
        // False means a listener already ended the request during the change to Sending, so no
        // routine is started for it.
        if (BeginAttempt())
            HttpRequestUpdater::Instance()->UpdateState(shared_from_this());
    }
    catch (const std::exception& e)
    {
        // The transport is stopped before listeners hear of the failure, and the exception is set
        // before SetState so that they can read it.
        Dispose();
        _exception = StartFailure(e);
        SetState(States::Error);
    }
}

// ---------------------------------------------------------------------------------------------
// Ending
// ---------------------------------------------------------------------------------------------

void HttpRequest::Abort()
{
    // Only this public form throws on a finished request; the overload below returns quietly,
    // which lets the time-out path use it.
    if (Ext::IsFinal(_state))
        throw std::logic_error("Not abortable state : " + StateName(_state));
    Abort(States::Aborted);
}

void HttpRequest::Abort(HttpRequestStates state)
{
    // The transport is told to stop before the state is looked at; a request that has already
    // ended keeps its first final state.
    InternalAbort();
    if (Ext::IsFinal(_state))
        return;
    if (_responseBody)
    {
        _responseBody->Dispose();
        _responseBody.reset();
    }
    SetState(state);
}

void HttpRequest::Dispose()
{
    // May be reached from SendBody, from SetState and by an outside call, so repeats do nothing.
    if (_disposed)
        return;
    InternalAbort();
    if (_responseBody)
        _responseBody->Dispose();
    _disposed = true;
    _awaited.End();
}

// ---------------------------------------------------------------------------------------------
// State changes (main thread)
// ---------------------------------------------------------------------------------------------

void HttpRequest::SetState(HttpRequestStates state)
{
    // The worker stores Loading for each chunk; this check makes listeners hear of it once per
    // change, not once per frame.
    if (_state == state)
        return;
    // By Done the worker has finished with the body, so ownership passes to the public side before
    // any listener runs. Until then the response getters see no body.
    if (state == States::Done)
        _responseBody = std::move(_internalResponseBody);
    else if (state == States::Aborted || state == States::Error || state == States::TimedOut)
        _requestBody.reset();

    _state = state;
    if (Ext::IsFinal(_state))
        _awaited.End();
    if (_listeners.empty())
        return;

    // Listeners may add or remove listeners, or abort: run a snapshot, skipping removed ones.
    const std::vector<Listener> snapshot = _listeners;
    for (const Listener& listener : snapshot)
    {
        // Looks at the live list, not the snapshot. If listener A aborts the request during
        // Loading, the nested SetState tells A and B of Aborted and clears the list, so B no
        // longer gets the outdated Loading call.
        const bool stillThere = std::any_of(_listeners.begin(), _listeners.end(),
                                            [&](const Listener& l) { return l.id == listener.id; });
        if (!stillThere)
            continue;
        // One throwing listener must not keep the others from being told, nor escape into the
        // update routine.
        try
        {
            listener.handler(*this);
        }
        catch (const std::exception& e)
        {
            // Masking scans the whole text, so it is done only when the line will be written.
            if (QeLogger::Enabled())
                QeLogger::LogError(std::string_view(MaskForLog(e.what())));
        }
        catch (...)
        {
            QeLogger::LogError("[HttpRequest] a state listener threw a non-standard exception");
        }
    }

    // Disposal waits until the listeners have run, so they can still read the answer. Clearing the
    // list also releases what the handlers captured.
    if (Ext::IsFinal(_state))
    {
        Dispose();
        _listeners.clear();
    }
}

engine::Subscription HttpRequest::OnStateChange(StateChangeHandler handler)
{
    if (!handler)
        return {};
    // No further change will come after a final state, so a late handler is called at once and
    // gets an empty subscription.
    if (Ext::IsFinal(_state))
    {
        try
        {
            handler(*this);
        }
        catch (const std::exception& e)
        {
            if (QeLogger::Enabled())
                QeLogger::LogError(std::string_view(MaskForLog(e.what())));
        }
        return {};
    }
    // Handlers cannot be compared with each other, so removal goes by this number.
    const uint64_t id = _nextListenerId++;
    _listeners.push_back(Listener{id, std::move(handler)});
    // Requests are shared objects; the token reaches its request only while it lives.
    return engine::Subscription(
        [weak = weak_from_this(), id]
        {
            if (std::shared_ptr<HttpRequest> request = weak.lock())
                std::erase_if(request->_listeners, [id](const Listener& l) { return l.id == id; });
        });
}

// ---------------------------------------------------------------------------------------------
// The answer
// ---------------------------------------------------------------------------------------------

HttpResultStates HttpRequest::ResultState() const
{
    // The order of the checks matters: 404 to a DELETE counts as OK, since the target is gone
    // anyway, and must be caught before the 4xx range. Codes from 9000 up also count as OK. What
    // is left, such as 500 but also 100 or 600, becomes ServerError.
    switch (_state)
    {
    case States::Done:
    {
        const int32_t status = StatusCode();
        if (status >= 200 && status <= 299)
            return HttpResultStates::OK;
        if (status == 404 && _method == "DELETE")
            return HttpResultStates::OK;
        if (status >= 300 && status <= 399)
            return HttpResultStates::Redirected;
        if (status >= 400 && status <= 499)
            return HttpResultStates::ClientError;
        if (status >= 9000)
            return HttpResultStates::OK;
        return HttpResultStates::ServerError;
    }
    case States::Aborted:
        return HttpResultStates::Aborted;
    case States::Error:
        return HttpResultStates::Exception;
    case States::TimedOut:
        return HttpResultStates::TimedOut;
    default:
        return HttpResultStates::NotFinished;
    }
}

int32_t HttpRequest::StatusCode() const
{
    // The worker writes the status, possibly while the main thread asks for it.
    std::lock_guard lock(_responseMutex);
    return _statusCode;
}

std::optional<std::string> HttpRequest::GetResponseHeader(std::string_view name) const
{
    std::lock_guard lock(_responseMutex);
    if (!_responseHeaders)
        return std::nullopt;
    return FindHeader(*_responseHeaders, name);
}

// Names are compared without ASCII case, and several matches are joined in map order: "Vary" with
// "a" and "vary" with "b" can give "a, b". No match gives nullopt, which differs from an empty
// value.
std::optional<std::string> HttpRequest::FindHeader(const HeaderMap& headers, std::string_view name)
{
    std::optional<std::string> value;
    for (const auto& [key, text] : headers)
    {
        if (!AsciiEqualsIgnoreCase(key, name))
            continue;
        if (value)
            *value += ", " + text;
        else
            value = text;
    }
    return value;
}

std::optional<HttpRequest::HeaderMap> HttpRequest::GetAllResponseHeaders() const
{
    std::lock_guard lock(_responseMutex);
    if (!_responseHeaders)
        return std::nullopt;
    return *_responseHeaders;
}

engine::Result<int64_t> HttpRequest::ContentLength() const
{
    return ParseContentLength(GetResponseHeader("Content-Length"));
}

// Returns a shared pointer, so a reader keeps its object alive when a new attempt replaces it.
std::shared_ptr<HttpResponseProgress> HttpRequest::ResponseProgress() const
{
    std::lock_guard lock(_responseMutex);
    return _responseProgress;
}

int64_t HttpRequest::ExpectedResponseLength() const
{
    return ResponseProgress()->ExpectedLength();
}

int64_t HttpRequest::TotalRead() const
{
    return ResponseProgress()->TotalRead();
}

engine::Result<std::optional<std::string>> HttpRequest::ResponseText()
{
    // No body yet is a success holding an empty optional; an error is left to mean that reading
    // the body failed.
    if (!_responseBody)
        return std::optional<std::string>();
    return _responseBody->ResponseText();
}

std::string HttpRequest::MaskedResponseText()
{
    engine::Result<std::optional<std::string>> text = ResponseText();
    // A missing body and a failed read both give an empty string, so this suits log lines, not
    // decisions.
    return text.HasValue() && text.Value() ? MaskForLog(*text.Value()) : std::string();
}

engine::Result<std::optional<std::vector<uint8_t>>> HttpRequest::ResponseBytes()
{
    if (!_responseBody)
        return std::optional<std::vector<uint8_t>>();
    return _responseBody->GetBytes();
}

std::string HttpRequest::ResponseHash() const
{
    return _responseBody ? _responseBody->ResponseHash() : std::string();
}

// Callers get nullptr both for a missing body and for a failed picture; only the second is logged.
std::shared_ptr<const engine::Texture2D> HttpRequest::ResponseTexture()
{
    if (!_responseBody)
        return nullptr;
    engine::Result<std::shared_ptr<const engine::Texture2D>> texture = _responseBody->ResponseTexture(_url);
    if (texture.IsError())
    {
        if (Log::Logger::Writes(Log::LogLevel::Error))
            Log::Logger::Error("[HttpRequest] no picture from {0}: {1}", MaskedUrl(),
                               MaskForLog(texture.ErrorMessage()));
        return nullptr;
    }
    return texture.Value();
}

// ---------------------------------------------------------------------------------------------
// Transport callbacks (worker thread)
// ---------------------------------------------------------------------------------------------

void HttpRequest::OnInternelSent()
{
    StoreInternalState(States::Sent);
}

HttpRequest::HeaderResult HttpRequest::OnInternalHeaderReceived(int32_t statusCode, HeaderMap responseHeaders,
                                                                int64_t expectedContentLength)
{
    // These lookups return copies and must come before the map is moved into shared storage below.
    const std::optional<std::string> contentType = FindHeader(responseHeaders, "Content-Type");
    const std::optional<std::string> contentEncoding = FindHeader(responseHeaders, "Content-Encoding");
    engine::Result<int64_t> contentLength = ParseContentLength(FindHeader(responseHeaders, "Content-Length"));
    auto shared = std::make_shared<const HeaderMap>(std::move(responseHeaders));
    std::shared_ptr<HttpResponseProgress> progress;
    {
        std::lock_guard lock(_responseMutex);
        _statusCode = statusCode;
        _responseHeaders = std::move(shared);
        progress = _responseProgress;
    }
    // Thrown only after status and headers are stored, so they stay readable for the failed
    // answer. The lock is already released here.
    if (contentLength.IsError())
        throw std::invalid_argument(contentLength.ErrorMessage());
    progress->OnHeader(contentLength.Value(), expectedContentLength,
                       contentEncoding ? std::optional<std::string_view>(*contentEncoding) : std::nullopt);

    HeaderResult result;
    // An answer to HEAD has no body, so no body object is made, and the later callbacks check for
    // null.
    if (_method != "HEAD")
    {
        // The body computes the hash itself only if one is wanted and the transport cannot supply
        // an MD5.
        if (!_internalResponseBody)
            _internalResponseBody =
                std::make_unique<HttpResponseBody>(progress, _computeHash && !CanComputeMD5());
        const bool success = statusCode >= 200 && statusCode <= 299;
        // Only a 2xx answer goes to the file; the error page of a 404 is held in memory and does
        // not land in the target.
        if (success && !_downloadToFile.empty())
        {
            result.writeToFile = true;
            _internalResponseBody->DownloadToFile(_downloadToFile, _temporaryFile, contentType,
                                                  !CanWriteToFile());
        }
        else
        {
            _internalResponseBody->DownloadToMemory(contentType, expectedContentLength, MaxMemoryBodyBytes());
        }
        // The content type asks for unpacking at any status, the address suffix only on success: a
        // 404 for "a.gz" with an HTML page stays as it is.
        if (_decompressGZip &&
            (AsciiContainsIgnoreCase(contentType.value_or(std::string()), "application/gzip") ||
             (success && AsciiEndsWithIgnoreCase(_url, ".gz"))))
            result.encoding = "gzip";
        // A declared length that cannot fit is refused before any of the body is read.
        if (!result.writeToFile && result.encoding.empty() && contentLength.Value() > MaxMemoryBodyBytes())
            throw HttpBodyLimitError("the body of " + std::to_string(contentLength.Value()) +
                                     " bytes passes the limit of " + std::to_string(MaxMemoryBodyBytes()) +
                                     " bytes held in memory");
    }
    // Stored last, so the main thread sees HeaderReceived only after the body object and progress
    // are set up.
    StoreInternalState(States::HeaderReceived);
    return result;
}

void HttpRequest::OnInternalReceiveData(const uint8_t* data, int64_t length, int64_t read)
{
    // Progress advances by read and the body by length, two separate counts; a call with length 0
    // still reports progress.
    ResponseProgress()->OnRead(read);
    if (_internalResponseBody && length > 0)
        _internalResponseBody->Write(data, length);
    StoreInternalState(States::Loading);
}

void HttpRequest::OnInternalFinishLoading(const std::string& md5)
{
    try
    {
        if (_internalResponseBody)
            _internalResponseBody->SetCompleted(md5);
    }
    catch (const std::exception& e)
    {
        // Completing the body can fail. That is passed on with retry off, and the return keeps
        // Done from replacing the failure.
        OnInternalFailWithError(
            HttpRequestException(engine::HttpTransportErrorKind::Other, MaskForLog(e.what())), States::Error,
            false);
        return;
    }
    ResponseProgress()->OnComplete();
    StoreInternalState(States::Done);
}

void HttpRequest::OnInternalFailWithError(const HttpRequestException& error, HttpRequestStates state,
                                          bool retry)
{
    ResponseProgress()->OnComplete();
    if (_internalResponseBody)
    {
        // The partial body is dropped, so the next attempt's headers create a fresh one instead of
        // appending to old bytes.
        _internalResponseBody->Dispose();
        _internalResponseBody.reset();
    }
    if (retry && IsRetryable())
    {
        // No exception is recorded here, because the request has not failed yet.
        StoreInternalState(States::Retrying);
        return;
    }
    _internalException = error;
    // A time-out error overrides the state the transport passed in.
    StoreInternalState(error.IsTimeout() ? States::TimedOut : state);
}

// ---------------------------------------------------------------------------------------------
// Retries and the per-frame routine (main thread)
// ---------------------------------------------------------------------------------------------

bool HttpRequest::IsRetryable() const
{
    // Counts repeats, not attempts: a limit of 2 allows three attempts in all.
    if (Retried() >= MaxRetry())
        return false;
    // These methods can be repeated without a further effect by HTTP's rules. POST is left out
    // because the server may already have acted on the first one.
    return _method == "GET" || _method == "PUT" || _method == "DELETE" || _method == "HEAD" ||
           _method == "OPTIONS";
}

// Passes an attempt's headers on once; BeginAttempt clears the flag. The pointer is copied under
// the lock and the observer called outside it, so the observer may ask the request for headers
// without a deadlock.
void HttpRequest::HandOnHeaders()
{
    if (_headersHandedOn)
        return;
    std::shared_ptr<const HeaderMap> headers;
    {
        std::lock_guard lock(_responseMutex);
        headers = _responseHeaders;
    }
    if (!headers)
        return;
    _headersHandedOn = true;
    HeadersObserver& installed = Observer();
    if (installed.observer)
    {
        installed.observer(_url, *headers);
        return;
    }
    if (!installed.missingLogged)
    {
        installed.missingLogged = true;
        QeLogger::Log(
            "[HttpRequest] no response-headers observer installed: answers' headers are not looked at");
    }
}

void HttpRequest::SetResponseHeadersObserver(ResponseHeadersObserver observer)
{
    // Installing an observer, even an empty one, also allows the missing-observer line to be
    // logged once more.
    Observer() = HeadersObserver{std::move(observer)};
}

void HttpRequest::AdoptWorkerException()
{
    if (_internalException)
        _exception = _internalException;
}

// The coroutine holds the shared pointer for its whole life, so the reference below stays valid
// across frames even if the caller lets go of the request.
engine::Routine HttpRequest::UpdateState(std::shared_ptr<HttpRequest> request)
{
    HttpRequest& self = *request;
    for (;;)
    {
        // Read once per pass, since the worker may change it between two checks.
        const States worker = self.InternalState();
        if (Ext::IsFinal(worker))
        {
            self.InternalRelease();
            if (!Ext::IsFinal(self._state))
            {
                // Headers and exception are handed over before SetState, so listeners of the final
                // state find both. After an abort the public state is already final and is left
                // alone.
                self.HandOnHeaders();
                self.AdoptWorkerException();
                self.SetState(worker);
            }
            co_return;
        }
        if (Ext::IsFinal(self._state))
            break;

        // Runs only on entering Retrying; otherwise the due time would move on each frame. With no
        // repeats so far a is 0.5 and the wait lies between 0.25 and 0.75; after two repeats a is
        // 1.125 and the wait lies between 0.5625 and 1.6875.
        if (self._state != worker && worker == States::Retrying)
        {
            const float a = 0.5f * std::pow(1.5f, static_cast<float>(self.Retried()));
            self._retryAfter =
                engine::Time::RealClockNow() + engine::Services::Random()->Range(0.5f * a, 1.5f * a);
        }
        self.HandOnHeaders();
        self.SetState(worker);

        const States state = self._state;
        if (Ext::IsFinal(state))
            continue; // a listener ended the request
        if (state == States::Retrying)
        {
            // Called each frame, but does nothing until the due time is reached.
            self.Retry();
            co_await engine::NextFrame{};
            continue;
        }
        if (state == States::Unsent)
        {
            co_await engine::NextFrame{};
            continue;
        }
        self.UpdateProgress();
        if (self.ResponseProgress()->IsTimedOut())
        {
            if (self.IsRetryable())
            {
                // The worker reports Aborted with retry, which becomes Retrying.
                self.InternalAbort();
                co_await engine::NextFrame{};
            }
            else
            {
                // Set before Abort, whose state change runs the listeners.
                self._exception =
                    HttpRequestException(engine::HttpTransportErrorKind::TimedOut,
                                         "no progress for " + std::to_string(self.Timeout()) + " ms");
                self.Abort(States::TimedOut);
            }
            continue;
        }
        co_await engine::NextFrame{};
    }

    // The public state is final but the worker has not finished (an abort): wait for it to stop.
    for (;;)
    {
        const States worker = self.InternalState();
        // Retrying also means the worker has stopped: an abort can be reported as retryable, but
        // with a final public state no new attempt follows.
        if (Ext::IsFinal(worker) || worker == States::Retrying)
        {
            self.InternalRelease();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

bool HttpRequest::BeginAttempt()
{
    // A new object per attempt starts the counts and time-out afresh, and anyone holding the old
    // one is not disturbed.
    auto progress = std::make_shared<HttpResponseProgress>();
    {
        std::lock_guard lock(_responseMutex);
        _statusCode = 0;
        _responseHeaders.reset();
        _responseProgress = progress;
    }
    _headersHandedOn = false;
    SetState(States::Sending);
    if (_state != States::Sending)
        return false; // a listener ended the request
    // Must precede InternalOpen: the worker may report Sent at once, and storing Sending
    // afterwards would overwrite that.
    StoreInternalState(States::Sending);
    progress->OnBegin(Timeout());
    InternalOpen(_requestBody, _temporaryFile);
    return true;
}

void HttpRequest::Retry()
{
    if (_state != States::Retrying || engine::Time::RealClockNow() < _retryAfter)
        return;
    try
    {
        // Counted before the attempt, so a failure during it already sees the new number in
        // IsRetryable and in the next wait.
        _retried.fetch_add(1, std::memory_order_acq_rel);
        // Infinity blocks another start until UpdateState works out a new due time.
        _retryAfter = std::numeric_limits<double>::infinity();
        (void)BeginAttempt();
    }
    catch (const std::exception& e)
    {
        _exception = StartFailure(e);
        SetState(States::Error);
    }
}

} // namespace Morwick::Http
