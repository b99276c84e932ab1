/*
 * Each attempt runs one HTTP exchange on a thread of its own. InternalOpen turns the request's
 * settings into an exchange and starts Worker, which blocks in Perform while a Handler passes
 * status, headers and body back to the request. When Perform returns, Worker sorts the outcome
 * into finished, refused or failed and makes one last callback. _threadMutex guards the thread and
 * the exchange pointer between opening, aborting, releasing and destroying. Code on the worker
 * must not lock it, because three of those four join the thread while holding it.
 */
#include "net/http/NetHttpRequest.h"

#include "core/QeLogger.h"
#include "engine/compress/InflateStream.h"
#include "engine/net/HttpTransport.h"
#include "net/http/HttpUrl.h"

#include <algorithm>
#include <charconv>
#include <curl/curl.h>
#include <stdexcept>

namespace Morwick::Http
{

using engine::HttpTransportErrorKind;

// Turns the exchange's callbacks into the request's transport callbacks, decompressing on the way
// when the request asked for it. Runs on the worker thread only.
class NetHttpRequest::Handler final : public engine::HttpExchangeHandler
{
public:
    explicit Handler(NetHttpRequest& request) : _request(request) {}

    void OnRequestSent() override { _request.OnInternelSent(); }

    void OnHeadersComplete(int statusCode, const engine::HttpHeaderFields& headers) override
    {
        // The header step is bounded too, so an HttpBodyLimitError thrown while the headers are
        // handled counts as a refusal just like one from the body.
        Bounded(
            [&]
            {
                HeaderResult result =
                    _request.OnInternalHeaderReceived(statusCode, engine::JoinHeaderFields(headers), -1);
                // Only this exact text creates the inflater; with any other value _inflate stays
                // null and Deliver passes the bytes on as they came.
                if (result.encoding == "gzip")
                {
                    if (QeLogger::Enabled())
                        QeLogger::Log("[NetHttpRequest] GZip decompression starts: {0}",
                                      _request.MaskedUrl());
                    // A negative limit becomes 0 before the cast to unsigned; -1 would otherwise
                    // turn into the largest 64-bit value and lift the bound.
                    const int64_t limit = std::max<int64_t>(_request.MaxGZipOutputBytes(), 0);
                    _inflate = std::make_unique<engine::InflateStream>(
                        engine::InflateFormat::Gzip, static_cast<uint64_t>(limit), ReceiveBufferSize);
                }
            });
    }

    void OnBodyData(std::span<const std::uint8_t> chunk) override
    {
        Bounded([&] { Deliver(chunk); });
    }

    // After a complete exchange: the end of the gzip stream must have arrived.
    std::optional<HttpRequestException> Finish()
    {
        if (!_inflate)
            return std::nullopt;
        engine::InflateResult result = _inflate->Finish();
        // Compressed bytes that yielded no output after the last piece are still pending, for
        // instance when the stream's trailer arrives as a chunk of its own. They are reported with
        // no data, so the read count still reaches the full compressed length.
        if (_pendingRead > 0)
            _request.OnInternalReceiveData(nullptr, 0, std::exchange(_pendingRead, 0));
        // Perform has already returned, so the error is handed back as a value; Worker then fails
        // the attempt with retry left on.
        if (result.IsError())
            return HttpRequestException(HttpTransportErrorKind::Receive,
                                        "the gzip body cannot be decompressed: " + result.message);
        return std::nullopt;
    }

    // Why the answer was refused for its size: the attempt then fails without a retry.
    [[nodiscard]] const std::optional<HttpRequestException>& Refusal() const { return _refusal; }

private:
    void Deliver(std::span<const std::uint8_t> chunk)
    {
        // Without an inflater the stored size and the read size are the same number.
        if (!_inflate)
        {
            const auto size = static_cast<int64_t>(chunk.size());
            _request.OnInternalReceiveData(chunk.data(), size, size);
            return;
        }
        // Compressed bytes count as read when the first decompressed piece they yield is stored.
        _pendingRead += static_cast<int64_t>(chunk.size());
        engine::InflateResult result =
            _inflate->Write(chunk,
                            [this](std::span<const std::uint8_t> piece)
                            {
                                // If a first chunk of 10 bytes yields nothing and a second of 500
                                // yields two pieces, the first piece reports 510 bytes read and
                                // the second 0.
                                _request.OnInternalReceiveData(
                                    piece.data(), static_cast<int64_t>(piece.size()), _pendingRead);
                                _pendingRead = 0;
                            });
        // Only this status gets the limit's own exception type, which Bounded records. A damaged
        // stream throws a plain runtime_error below and leaves no refusal behind.
        if (result.status == engine::InflateStatus::TooLarge)
            throw HttpBodyLimitError("the gzip body decompresses past the limit of " +
                                     std::to_string(_request.MaxGZipOutputBytes()) + " bytes");
        if (result.IsError())
            throw std::runtime_error("the gzip body cannot be decompressed: " + result.message);
    }

    // Runs a step; a body past one of its bounds is remembered before the exchange is stopped.
    template <typename Step> void Bounded(Step&& step)
    {
        try
        {
            step();
        }
        catch (const HttpBodyLimitError& e)
        {
            _refusal = HttpRequestException(HttpTransportErrorKind::Other, e.what());
            throw;
        }
    }

    NetHttpRequest& _request;
    std::unique_ptr<engine::InflateStream> _inflate;
    int64_t _pendingRead = 0;
    std::optional<HttpRequestException> _refusal;
};

std::shared_ptr<NetHttpRequest> NetHttpRequest::Create()
{
    // make_shared needs a public constructor; the private Passkey keeps code outside the class
    // from naming the argument, so requests are made through Create.
    return std::make_shared<NetHttpRequest>(Passkey{});
}

std::shared_ptr<NetHttpRequest> NetHttpRequest::Create(std::string_view method, std::string url)
{
    std::shared_ptr<NetHttpRequest> request = Create();
    request->Open(method, std::move(url));
    return request;
}

NetHttpRequest::~NetHttpRequest()
{
    std::lock_guard lock(_threadMutex);
    // Aborting comes before the join, which would otherwise wait for the exchange to end by
    // itself. The join cannot be left out: destroying a joinable std::thread terminates the
    // program.
    if (_request)
        _request->Abort();
    if (_thread.joinable())
        _thread.join();
}

void NetHttpRequest::InternalOpen(std::shared_ptr<const std::vector<uint8_t>> data, const std::string&)
{
    std::lock_guard lock(_threadMutex);
    // Assigning a new thread over a joinable one would terminate the program, so the previous
    // attempt is joined first, even if its function has already returned.
    if (_thread.joinable())
        _thread.join();

    const std::optional<HttpUrl>& address = Address();
    if (!address || (address->Scheme() != "http" && address->Scheme() != "https"))
        throw HttpRequestException(HttpTransportErrorKind::InvalidRequest,
                                   "not an HTTP or HTTPS address: " + MaskedUrl());

    engine::HttpTransportRequest request;
    request.method = Method();
    request.url = Url();
    request.timeoutMs = Timeout();
    request.keepAlive = KeepAlive();
    request.freshConnection = FreshConnection();
    // From here on the body is read through request.body, as data has been moved from. A null body
    // counts as 0 bytes below.
    request.body = std::move(data);
    VisitRequestHeaders(
        [&](const std::string& name, const std::string& value)
        {
            // The transport writes both from the keep-alive option and the body itself.
            if (name == "Connection")
                return;
            if (name == "Content-Length")
            {
                int64_t declared = 0;
                const auto [end, error] =
                    std::from_chars(value.data(), value.data() + value.size(), declared);
                const int64_t actual = request.body ? static_cast<int64_t>(request.body->size()) : 0;
                // The whole value must be a plain number: with a 12-byte body "12" passes and is
                // dropped, while "12 ", "+12", "13" and an empty value throw. No worker has been
                // started at that point.
                if (error != std::errc() || end != value.data() + value.size() || declared != actual)
                    throw HttpRequestException(HttpTransportErrorKind::InvalidRequest,
                                               "Content-Length \"" + value + "\" does not state the body's " +
                                                   std::to_string(actual) + " bytes");
                return;
            }
            request.headers.push_back({name, value});
        });

    // Shared by _request, through which an abort reaches it, and by the worker, which keeps it
    // alive while Perform runs.
    auto exchange = std::make_shared<engine::HttpExchange>(std::move(request));
    _request = exchange;
    // Alive from here, so an abort right after the start is not lost.
    _isThreadAlive.store(true, std::memory_order_release);
    _thread = std::thread(&NetHttpRequest::Worker, this, std::move(exchange));
}

void NetHttpRequest::InternalAbort()
{
    std::lock_guard lock(_threadMutex);
    // A cleared flag means that the worker is past its exchange or that an abort was already made,
    // so a second call does nothing.
    if (!_thread.joinable() || !_isThreadAlive.load(std::memory_order_acquire))
        return;
    QeLogger::DebugHighlight("***************[NetHttpRequest.InternalAbort] Thread State = Running");
    _request->Abort();
    _isThreadAlive.store(false, std::memory_order_release);
}

void NetHttpRequest::InternalRelease()
{
    std::lock_guard lock(_threadMutex);
    // Nothing is aborted here, so a call in mid-exchange would block until the exchange ended by
    // itself.
    if (_thread.joinable())
        _thread.join();
}

void NetHttpRequest::Worker(std::shared_ptr<engine::HttpExchange> exchange)
{
    // Made anew for each attempt, so no inflater, pending count or refusal carries over into a
    // retry.
    Handler handler(*this);
    const engine::HttpExchangeResult result = exchange->Perform(handler);

    std::optional<HttpRequestException> failure;
    HttpRequestStates state = HttpRequestStates::Error;
    bool retry = true;
    if (result.Ok())
    {
        // A complete exchange can still fail here, when the gzip stream was cut short.
        failure = handler.Finish();
    }
    else if (handler.Refusal())
    {
        // Tested before the transport's error, which would hide that the handler itself stopped
        // the exchange and would leave retry on.
        failure = handler.Refusal();
        retry = false;
    }
    else
    {
        const engine::HttpTransportError& error = *result.error;
        // Masked before it is stored, since the same text goes to the log below and to the
        // request.
        failure = HttpRequestException(error.kind, MaskForLog(error.message));
        if (error.kind == HttpTransportErrorKind::Aborted)
            state = HttpRequestStates::Aborted;
        else if (error.IsTimeout())
            state = HttpRequestStates::TimedOut;
        if (error.kind == HttpTransportErrorKind::Tls && error.curlCode == CURLE_PEER_FAILED_VERIFICATION)
            QeLogger::Log("Certificate error: {0}", failure->what());
    }

    // Cleared before the last callback: once the request sees a final or retrying state, nothing
    // here touches it any more, and an abort has nothing left to stop.
    _isThreadAlive.store(false, std::memory_order_release);
    if (!failure)
        OnInternalFinishLoading("");
    else
        OnInternalFailWithError(*failure, state, retry);
}

} // namespace Morwick::Http
