#include "net/websocket/WebSocket.h"

#include "core/QeLogger.h"
#include "engine/net/IpAddress.h"
#include "engine/net/TcpSocket.h"
#include "engine/runtime/PeerWait.h"
#include "engine/runtime/Time.h"
#include "net/http/HttpRequestFactory.h"
#include "net/log/Logger.h"
#include "net/websocket/WebSocketBinaryFrame.h"
#include "net/websocket/WebSocketCloseFrame.h"
#include "net/websocket/WebSocketException.h"
#include "net/websocket/WebSocketFrameReader.h"
#include "net/websocket/WebSocketHandshake.h"
#include "net/websocket/WebSocketMessageAssembler.h"
#include "net/websocket/WebSocketPingFrame.h"
#include "net/websocket/WebSocketPongFrame.h"
#include "net/websocket/WebSocketTextFrame.h"
#include "net/websocket/WebSocketUpdater.h"
#include "net/websocket/WebSocketUrl.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>

namespace Morwick::WebSocket
{

namespace
{

constexpr double Never = std::numeric_limits<double>::infinity();

// Seconds on the runtime's real clock (the virtual one in tests), read now: a peer's time-outs
// keep to it also when the frames run unpaced.
double Now()
{
    return engine::Time::RealClockNow();
}

double After(int32_t milliseconds)
{
    return Now() + milliseconds / 1000.0;
}

std::string MessageOf(const std::exception_ptr& error)
{
    try
    {
        std::rethrow_exception(error);
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    catch (...)
    {
        return "Unknown error";
    }
}

// What the system reports (a refused connect, a failed read or write, a host not found): unlike a
// WebSocketException, it ends the connection at once in every state.
std::exception_ptr SocketError(const std::string& message)
{
    return std::make_exception_ptr(std::runtime_error(message));
}

} // namespace

std::string ToString(WebSocketStates state)
{
    switch (state)
    {
    case WebSocketStates::Connecting:
        return "Connecting";
    case WebSocketStates::Handshaking:
        return "Handshaking";
    case WebSocketStates::Open:
        return "Open";
    case WebSocketStates::Closing:
        return "Closing";
    case WebSocketStates::Closed:
        return "Closed";
    }
    return std::to_string(static_cast<unsigned>(state));
}

class WebSocket::Core : public std::enable_shared_from_this<Core>
{
public:
    explicit Core(WebSocket& owner) : _owner(&owner) {}

    bool Open(std::string_view url, const HeaderList& extraHeaders);
    // Sends the frame `make` gives, made only when the socket is Open. A failed write ends the
    // connection and gives false.
    template <class MakeFrame> bool SendUser(MakeFrame&& make);
    void Close();
    // The owner is going away: end the connection without a word.
    void Abandon();

    WebSocketStates state = WebSocketStates::Closed;
    std::string url;
    std::string pingHost;
    int32_t connectTimeout = DefaultConnectTimeout;
    int32_t responseTimeout = DefaultResponseTimeout;
    int32_t pingTimeout = DefaultPingTimeout;
    int32_t closeTimeout = DefaultCloseTimeout;
    int64_t maxMessageLength = DefaultMaxMessageLength;

private:
    enum class Pending
    {
        None,
        Connect,
        Read,
    };
    struct RecordedClose
    {
        WebSocketStatusCodes code;
        std::string reason;
    };

    // Polls the pending operation once per frame while there is one; the first pass runs inside
    // Open. Holds the core only weakly across frames.
    static engine::Routine UpdateState(std::weak_ptr<Core> weak);
    // One frame's worth: finishes whatever has completed, watches the deadline and the pause
    // count. False once no operation is pending, which ends the routine.
    bool Pass(uint64_t& pauseCount);
    // Finishes the pending operation if it has completed; false while it has not.
    bool FinishPending();

    bool BeginConnect();
    void BeginHandshake();
    void EndHandshake(size_t count);
    void EndReadFrame(size_t count);
    void BeginRead();
    // Reading goes on in Open and Closing until the peer closes or the deadline passes.
    void ContinueReading();
    void OnReceiveFrame(std::unique_ptr<WebSocketFrame> frame);
    // Only in Open; anything else is dropped silently (false). Throws when the write fails.
    bool SendFrame(const WebSocketFrame& frame);
    void HandleException(const std::exception_ptr& error);
    // Ends the connection: Closed, then OnError (with an error), then OnClose.
    void Teardown(const std::exception_ptr& error);
    void SetState(WebSocketStates next, double deadline);

    template <class Event, class... Args> void Raise(Event WebSocket::*event, const Args&... args);
    void RaiseError(const std::exception_ptr& error);
    bool IsReading() const { return state == WebSocketStates::Open || state == WebSocketStates::Closing; }

    // Null once the socket is destroyed: nothing is raised any more.
    WebSocket* _owner;
    bool _opened = false;
    std::optional<WebSocketUrl> _uri;
    std::optional<WebSocketHandshake> _handshake;
    std::unique_ptr<engine::TcpSocket> _client;
    Pending _pending = Pending::None;
    double _stateTimeout = Never;
    std::optional<RecordedClose> _closeFrame;
    // Held while the peer's answer is awaited: the connect, the handshake, the closing handshake.
    engine::PeerWait _awaited;
    WebSocketFrameReader _reader;
    WebSocketMessageAssembler _assembler;
    WebSocketFrameReader::FrameHandler _onFrame = [this](std::unique_ptr<WebSocketFrame> frame)
    { OnReceiveFrame(std::move(frame)); };
};

// ---- Opening ----

bool WebSocket::Core::Open(std::string_view text, const HeaderList& extraHeaders)
{
    if (_opened || state != WebSocketStates::Closed)
    {
        QeLogger::LogError("[WebSocket.Open] A socket is opened once; a new connection takes a new socket");
        return false;
    }
    url = std::string(text);
    try
    {
        _uri = WebSocketUrl::Parse(url);
        if (!_uri)
        {
            // Parse has logged why.
            return false;
        }
        // The HTTP layer's defaults for this host and port, in their registration order.
        _handshake.emplace(*_uri, Http::HttpRequestFactory::MatchingHeaders(url), extraHeaders);
        _reader.SetMaxPayloadLength(maxMessageLength);
        _assembler.SetMaxMessageLength(maxMessageLength);
        // A continuation is refused from its header once the message would outgrow the limit,
        // before the reader makes an array for its payload.
        _reader.SetHeaderCheck([this](const WebSocketFrameHeader& header) { _assembler.Admit(header); });
        _opened = true;
        return BeginConnect();
    }
    catch (...)
    {
        const std::exception_ptr error = std::current_exception();
        if (state == WebSocketStates::Closed)
        {
            QeLogger::LogError("[WebSocket.Open] {0}", MessageOf(error));
        }
        HandleException(error);
        return false;
    }
}

bool WebSocket::Core::BeginConnect()
{
    // The address is logged without its path and query, which may carry keys.
    QeLogger::Log("[WebSocket.BeginConnect] Uri: {0} || ipv6: {1}",
                  _uri->Scheme() + "://" + _uri->Authority(), false);
    SetState(WebSocketStates::Connecting, After(connectTimeout));
    if (state != WebSocketStates::Connecting)
    {
        return false;
    }
    _client = std::make_unique<engine::TcpSocket>();
    const engine::ResolveResult resolved = engine::ResolveHost(_uri->Host(), engine::ResolveFamily::IPv4Only);
    if (!resolved.Ok())
    {
        QeLogger::LogWarning("[PinCheck] not found host = {0}", resolved.error);
        pingHost.clear();
        // Nothing would ever finish or time out a connect that was never started.
        Teardown(SocketError(resolved.error));
        return false;
    }
    const engine::IpAddress& address = resolved.addresses.front();
    pingHost = address.ToString();
    std::string error;
    if (!_client->BeginConnect(address, _uri->Port(), &error))
    {
        Teardown(SocketError(error));
        return false;
    }
    _pending = Pending::Connect;
    WebSocketUpdater::Instance()->StartRoutine(UpdateState(weak_from_this()));
    return true;
}

void WebSocket::Core::BeginHandshake()
{
    SetState(WebSocketStates::Handshaking, After(responseTimeout));
    if (state != WebSocketStates::Handshaking)
    {
        return;
    }
    const std::string& request = _handshake->RequestText();
    const engine::WriteResult written =
        _client->Write(std::span(reinterpret_cast<const uint8_t*>(request.data()), request.size()));
    if (!written.Ok())
    {
        std::rethrow_exception(SocketError(written.error));
    }
    BeginRead();
}

void WebSocket::Core::EndHandshake(size_t count)
{
    _reader.CommitRead(count);
    const std::optional<size_t> offset = _handshake->CheckResponse(_reader.Held());
    if (!offset)
    {
        BeginRead();
        return;
    }
    const size_t held = _reader.Held().size();
    SetState(WebSocketStates::Open, Never);
    Raise(&WebSocket::OnOpen);
    if (!IsReading())
    {
        return;
    }
    if (*offset < held)
    {
        // Frames the server sent right behind its response, in the same read.
        _reader.ProcessFrames(*offset, _onFrame);
    }
    else
    {
        _reader.Reset();
    }
    ContinueReading();
}

// ---- Reading ----

engine::Routine WebSocket::Core::UpdateState(std::weak_ptr<Core> weak)
{
    const WebSocketUpdater* updater = WebSocketUpdater::Existing();
    uint64_t pauseCount = updater != nullptr ? updater->PauseCount() : 0;
    while (true)
    {
        {
            const std::shared_ptr<Core> core = weak.lock();
            if (!core || !core->Pass(pauseCount))
            {
                co_return;
            }
        }
        co_await engine::NextFrame{};
    }
}

bool WebSocket::Core::Pass(uint64_t& pauseCount)
{
    while (_pending != Pending::None)
    {
        try
        {
            // A read that completes at once is finished at once: all that is readable is drained.
            if (FinishPending())
            {
                continue;
            }
            if (Now() >= _stateTimeout)
            {
                throw WebSocketException(ToString(state) + " timed out");
            }
            const WebSocketUpdater* updater = WebSocketUpdater::Existing();
            const uint64_t count = updater != nullptr ? updater->PauseCount() : pauseCount;
            if (count == pauseCount || state != WebSocketStates::Open)
            {
                return true;
            }
            // Back from the background (or on the way there): is the connection still alive?
            pauseCount = count;
            SendFrame(WebSocketPingFrame(ByteArray{}));
        }
        catch (...)
        {
            HandleException(std::current_exception());
        }
    }
    return false;
}

bool WebSocket::Core::FinishPending()
{
    if (_pending == Pending::Connect)
    {
        const engine::ConnectPoll poll = _client->PollConnect();
        if (poll.status == engine::ConnectPoll::Status::Pending)
        {
            return false;
        }
        _pending = Pending::None;
        if (poll.status == engine::ConnectPoll::Status::Failed)
        {
            std::rethrow_exception(SocketError(poll.error));
        }
        BeginHandshake();
        return true;
    }
    const engine::ReadPoll poll = _client->PollRead();
    switch (poll.status)
    {
    case engine::ReadPoll::Status::Pending:
        return false;
    case engine::ReadPoll::Status::Failed:
        _pending = Pending::None;
        std::rethrow_exception(SocketError(poll.error));
    case engine::ReadPoll::Status::EndOfStream:
        _pending = Pending::None;
        Teardown(nullptr);
        return true;
    case engine::ReadPoll::Status::Data:
        _pending = Pending::None;
        if (state == WebSocketStates::Handshaking)
        {
            EndHandshake(poll.count);
        }
        else
        {
            EndReadFrame(poll.count);
        }
        return true;
    }
    return true;
}

void WebSocket::Core::EndReadFrame(size_t count)
{
    // Every complete frame of the read is dispatched before the next read starts; a payload that
    // has not all arrived is collected by the following reads.
    _reader.OnRead(count, _onFrame);
    ContinueReading();
}

void WebSocket::Core::BeginRead()
{
    const std::span<uint8_t> target = _reader.ReadTarget();
    if (target.empty() || !_client->BeginRead(target))
    {
        std::rethrow_exception(SocketError("Read could not be started"));
    }
    _pending = Pending::Read;
}

void WebSocket::Core::ContinueReading()
{
    if (IsReading() && _client && _pending == Pending::None)
    {
        try
        {
            BeginRead();
        }
        catch (...)
        {
            Teardown(std::current_exception());
        }
    }
}

void WebSocket::Core::OnReceiveFrame(std::unique_ptr<WebSocketFrame> received)
{
    const std::unique_ptr<WebSocketFrame> frame = _assembler.Accept(std::move(received));
    if (!frame)
    {
        return;
    }
    switch (frame->Opcode())
    {
    case WebSocketOpcodes::Text:
        Raise(&WebSocket::OnMessage, static_cast<const WebSocketTextFrame&>(*frame).Text());
        break;
    case WebSocketOpcodes::Binary:
        Raise(&WebSocket::OnBinary, static_cast<const WebSocketBinaryFrame&>(*frame).Data());
        break;
    case WebSocketOpcodes::ConnectionClose:
        if (state == WebSocketStates::Open)
        {
            const auto& close = static_cast<const WebSocketCloseFrame&>(*frame);
            _closeFrame = RecordedClose{close.StatusCode(), close.Reason()};
            SendFrame(WebSocketCloseFrame());
        }
        break;
    case WebSocketOpcodes::Ping:
        if (state == WebSocketStates::Open)
        {
            SendFrame(WebSocketPongFrame(static_cast<const WebSocketPingFrame&>(*frame)));
        }
        break;
    case WebSocketOpcodes::Pong:
        if (state == WebSocketStates::Open)
        {
            _stateTimeout = Never;
        }
        break;
    case WebSocketOpcodes::Continuation:
        break;
    }
}

// ---- Sending and closing ----

bool WebSocket::Core::SendFrame(const WebSocketFrame& frame)
{
    if (state != WebSocketStates::Open)
    {
        return false;
    }
    if (frame.Opcode() == WebSocketOpcodes::ConnectionClose)
    {
        if (!_closeFrame)
        {
            const auto& close = static_cast<const WebSocketCloseFrame&>(frame);
            _closeFrame = RecordedClose{close.StatusCode(), close.Reason()};
        }
        SetState(WebSocketStates::Closing, After(closeTimeout));
        if (!_client)
        {
            // A state handler destroyed the socket.
            return false;
        }
    }
    else if (frame.Opcode() == WebSocketOpcodes::Ping)
    {
        _stateTimeout = After(pingTimeout);
    }
    const std::vector<uint8_t> bytes = frame.ToBytes();
    const engine::WriteResult written = _client->Write(bytes);
    if (!written.Ok())
    {
        std::rethrow_exception(SocketError(written.error));
    }
    return true;
}

template <class MakeFrame> bool WebSocket::Core::SendUser(MakeFrame&& make)
{
    if (state != WebSocketStates::Open)
    {
        return false;
    }
    try
    {
        return SendFrame(make());
    }
    catch (...)
    {
        HandleException(std::current_exception());
        return false;
    }
}

void WebSocket::Core::Close()
{
    switch (state)
    {
    case WebSocketStates::Connecting:
    case WebSocketStates::Handshaking:
        Teardown(nullptr);
        break;
    case WebSocketStates::Open:
        try
        {
            SendFrame(WebSocketCloseFrame());
        }
        catch (...)
        {
            HandleException(std::current_exception());
        }
        break;
    case WebSocketStates::Closing:
    case WebSocketStates::Closed:
        break;
    }
}

void WebSocket::Core::HandleException(const std::exception_ptr& error)
{
    try
    {
        std::rethrow_exception(error);
    }
    catch (const WebSocketException& protocolError)
    {
        if (state == WebSocketStates::Closed)
        {
            return;
        }
        if (state != WebSocketStates::Open)
        {
            Teardown(error);
            return;
        }
        // Tell the peer why and close politely; the error reaches the user only if the close
        // does not complete.
        try
        {
            SendFrame(WebSocketCloseFrame(protocolError));
        }
        catch (...)
        {
            Teardown(std::current_exception());
            return;
        }
        ContinueReading();
    }
    catch (...)
    {
        Teardown(error);
    }
}

void WebSocket::Core::Teardown(const std::exception_ptr& error)
{
    if (state == WebSocketStates::Closed)
    {
        return;
    }
    if (_client)
    {
        // Unread bytes would make the system reset the connection rather than close it, and a
        // reset can destroy the close frame just written before the peer reads it.
        if (_client->IsConnected())
        {
            _client->DiscardAvailable();
        }
        _client->Close();
        _client.reset();
    }
    _pending = Pending::None;
    _reader.Reset();
    _assembler.Reset();

    const bool recorded = _closeFrame.has_value();
    const WebSocketStatusCodes code = recorded ? _closeFrame->code : WebSocketStatusCodes::UncleanClose;
    const std::string reason = recorded ? _closeFrame->reason : error ? MessageOf(error) : std::string();
    _closeFrame.reset();

    SetState(WebSocketStates::Closed, Never);
    if (error)
    {
        RaiseError(error);
    }
    // The handlers subscribed now: one that unsubscribed in its error handler hears no more.
    Raise(&WebSocket::OnClose, recorded && !error, code, reason);
}

void WebSocket::Core::Abandon()
{
    _owner = nullptr;
    if (_client)
    {
        _client->Close();
        _client.reset();
    }
    _pending = Pending::None;
    _reader.Reset();
    _assembler.Reset();
    _closeFrame.reset();
    state = WebSocketStates::Closed;
    _stateTimeout = Never;
    _awaited.End();
}

void WebSocket::Core::SetState(WebSocketStates next, double deadline)
{
    _stateTimeout = deadline;
    if (next == WebSocketStates::Connecting || next == WebSocketStates::Handshaking ||
        next == WebSocketStates::Closing)
        _awaited.Begin();
    else
        _awaited.End();
    if (state == next)
    {
        return;
    }
    state = next;
    Raise(&WebSocket::OnStateChange);
}

// ---- Events ----

template <class Event, class... Args>
void WebSocket::Core::Raise(Event WebSocket::*event, const Args&... args)
{
    if (_owner == nullptr)
    {
        return;
    }
    const auto handlers = (_owner->*event).Snapshot();
    for (const auto& handler : *handlers)
    {
        if (_owner == nullptr)
        {
            return;
        }
        try
        {
            handler(*_owner, args...);
        }
        catch (const std::exception& e)
        {
            // The library's exception sink: logged in every build, and the socket carries on.
            Log::Logger::Exception(e);
        }
        catch (...)
        {
            Log::Logger::Exception(
                std::runtime_error("[WebSocket] An event handler threw a non-standard exception"));
        }
    }
}

void WebSocket::Core::RaiseError(const std::exception_ptr& error)
{
    try
    {
        std::rethrow_exception(error);
    }
    catch (const std::exception& e)
    {
        Raise(&WebSocket::OnError, static_cast<const std::exception&>(e));
    }
    catch (...)
    {
        Raise(&WebSocket::OnError, static_cast<const std::exception&>(std::runtime_error("Unknown error")));
    }
}

// ---- The socket ----

WebSocket::WebSocket() : _core(std::make_shared<Core>(*this)) {}

WebSocket::~WebSocket()
{
    _core->Abandon();
}

bool WebSocket::Open(std::string_view url, const HeaderList& extraHeaders)
{
    return _core->Open(url, extraHeaders);
}

bool WebSocket::Send(std::string_view text)
{
    return _core->SendUser([&] { return WebSocketTextFrame(text); });
}

bool WebSocket::Send(std::span<const uint8_t> data)
{
    return _core->SendUser([&] { return WebSocketBinaryFrame(data); });
}

bool WebSocket::Send(const WebSocketFrame& frame)
{
    return _core->SendUser([&]() -> const WebSocketFrame& { return frame; });
}

void WebSocket::Close()
{
    _core->Close();
}

WebSocketStates WebSocket::State() const
{
    return _core->state;
}

const std::string& WebSocket::Url() const
{
    return _core->url;
}

void WebSocket::SetUrl(std::string url)
{
    _core->url = std::move(url);
}

const std::string& WebSocket::PingHost() const
{
    return _core->pingHost;
}

int32_t WebSocket::ConnectTimeout() const
{
    return _core->connectTimeout;
}

void WebSocket::SetConnectTimeout(int32_t milliseconds)
{
    _core->connectTimeout = milliseconds;
}

int32_t WebSocket::ResponseTimeout() const
{
    return _core->responseTimeout;
}

void WebSocket::SetResponseTimeout(int32_t milliseconds)
{
    _core->responseTimeout = milliseconds;
}

int32_t WebSocket::PingTimeout() const
{
    return _core->pingTimeout;
}

void WebSocket::SetPingTimeout(int32_t milliseconds)
{
    _core->pingTimeout = milliseconds;
}

int32_t WebSocket::CloseTimeout() const
{
    return _core->closeTimeout;
}

void WebSocket::SetCloseTimeout(int32_t milliseconds)
{
    _core->closeTimeout = milliseconds;
}

int64_t WebSocket::MaxMessageLength() const
{
    return _core->maxMessageLength;
}

void WebSocket::SetMaxMessageLength(int64_t bytes)
{
    _core->maxMessageLength = std::clamp<int64_t>(bytes, 0, WebSocketFrameHeader::MaxPayloadLength);
}

} // namespace Morwick::WebSocket
