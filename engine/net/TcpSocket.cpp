/*
 * Runs one TCP connection as a small state machine over a non-blocking descriptor. BeginConnect or
 * Adopt supplies the descriptor; _connecting and _connected then tell PollConnect, BeginRead and
 * Write what is allowed. A read is a remembered buffer that PollRead tries to fill, while Write
 * loops until all bytes are handed to the system or its time is up. Close returns the flags and
 * the descriptor to their idle state.
 */
#include "engine/net/TcpSocket.h"

#include "engine/net/SocketAddress.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine
{

TcpSocket::~TcpSocket()
{
    Close();
}

bool TcpSocket::BeginConnect(const IpAddress& address, uint16_t port, std::string* error)
{
    auto fail = [error](std::string text) { return Failed(error, std::move(text)); };
    if (_fd >= 0)
    {
        return fail("Socket already in use");
    }
    sockaddr_storage storage{};
    socklen_t length = 0;
    const int fd = OpenStreamSocket(address, port, storage, length);
    if (fd < 0)
    {
        return fail(ErrnoText(errno));
    }
    const int on = 1;
    if (setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on)) != 0)
    {
        const int code = errno;
        ::close(fd);
        return fail(ErrnoText(code));
    }
    // The descriptor is stored before connect is tried, so a connect refused at once still leaves
    // the socket open. Another BeginConnect then answers "Socket already in use" until Close is
    // called.
    _fd = fd;
    _connecting = true;
    _connected = false;
    _connectError.clear();
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&storage), length) == 0)
    {
        _connecting = false;
        // An interrupted connect goes on in the background just like one in progress, so both are
        // left to the poll.
        _connected = true;
    }
    else if (errno != EINPROGRESS && errno != EINTR)
    {
        // Reported by the poll, so that every connect failure reaches the caller the same way.
        _connecting = false;
        _connectError = ErrnoText(errno);
    }
    return true;
}

ConnectPoll TcpSocket::PollConnect()
{
    if (_connected)
    {
        return {ConnectPoll::Status::Connected, {}};
    }
    if (!_connecting)
    {
        // Reached with no connect under way: either one has failed, and its stored text is
        // repeated, or none was started.
        return {ConnectPoll::Status::Failed, _connectError.empty() ? "Not connecting" : _connectError};
    }
    pollfd entry{_fd, POLLOUT, 0};
    // A timeout of 0 makes poll answer at once, so a frame is never held up.
    const int ready = ::poll(&entry, 1, 0);
    if (ready == 0 || (ready < 0 && errno == EINTR))
    {
        return {ConnectPoll::Status::Pending, {}};
    }
    // From here on the connect is over, whatever the result; later polls answer from _connected or
    // _connectError.
    _connecting = false;
    if (ready < 0)
    {
        _connectError = ErrnoText(errno);
        return {ConnectPoll::Status::Failed, _connectError};
    }
    // A socket turns writable when its connect fails as well as when it succeeds, so SO_ERROR
    // decides. Reading it also clears it, which is why the text is kept for later polls.
    int code = 0;
    socklen_t size = sizeof(code);
    if (getsockopt(_fd, SOL_SOCKET, SO_ERROR, &code, &size) != 0)
    {
        code = errno;
    }
    if (code != 0)
    {
        _connectError = ErrnoText(code);
        return {ConnectPoll::Status::Failed, _connectError};
    }
    _connected = true;
    return {ConnectPoll::Status::Connected, {}};
}

bool TcpSocket::BeginRead(std::span<uint8_t> buffer)
{
    // An empty buffer is refused because recv with size 0 returns 0, which PollRead would take for
    // the end of the stream.
    if (!_connected || _readPending || buffer.empty())
    {
        return false;
    }
    _readBuffer = buffer;
    _readPending = true;
    return true;
}

ReadPoll TcpSocket::PollRead()
{
    if (!_readPending)
    {
        return {ReadPoll::Status::Failed, 0, "No read pending"};
    }
    for (;;)
    {
        // One successful recv ends the read even if it fills only part of the buffer: with room
        // for 100 bytes and 30 arrived, the poll answers Data with count 30, and the next read
        // needs a new BeginRead.
        const ssize_t count = ::recv(_fd, _readBuffer.data(), _readBuffer.size(), MSG_DONTWAIT);
        if (count > 0)
        {
            _readPending = false;
            return {ReadPoll::Status::Data, static_cast<size_t>(count), {}};
        }
        if (count == 0)
        {
            _readPending = false;
            return {ReadPoll::Status::EndOfStream, 0, {}};
        }
        if (errno == EINTR)
        {
            continue;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK)
        {
            // _readPending stays set here, so the next poll tries the same buffer again.
            return {ReadPoll::Status::Pending, 0, {}};
        }
        _readPending = false;
        return {ReadPoll::Status::Failed, 0, ErrnoText(errno)};
    }
}

WriteResult TcpSocket::Write(std::span<const uint8_t> data, int timeoutMs)
{
    if (!_connected)
    {
        return {"Socket is not connected"};
    }
    using Clock = std::chrono::steady_clock;
    // One deadline covers the whole call, so a peer that takes the data in small pieces cannot
    // extend it. Bytes already sent before a time-out or an error are not taken back.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    size_t sent = 0;
    while (sent < data.size())
    {
        const ssize_t count =
            ::send(_fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count > 0)
        {
            sent += static_cast<size_t>(count);
            continue;
        }
        if (count < 0 && errno == EINTR)
        {
            continue;
        }
        if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
        {
            return {ErrnoText(errno)};
        }
        // The send buffer is full: wait until the peer has taken some of it, within the bound.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // The cast drops fractions, so less than a full millisecond left counts as none. With a
        // timeoutMs of 0 the call still sends what fits at once and gives up at the first full
        // buffer.
        if (left.count() <= 0)
        {
            return {"Write timed out"};
        }
        pollfd entry{_fd, POLLOUT, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(left.count()));
        // A poll that ran out of time or was interrupted is no error yet: the loop tries send once
        // more, and the check above ends it if the buffer is still full.
        if (ready < 0 && errno != EINTR)
        {
            return {ErrnoText(errno)};
        }
    }
    return {};
}

size_t TcpSocket::DiscardAvailable()
{
    if (!_connected)
    {
        return 0;
    }
    size_t total = 0;
    uint8_t scratch[4096];
    for (;;)
    {
        const ssize_t count = ::recv(_fd, scratch, sizeof(scratch), MSG_DONTWAIT);
        if (count > 0)
        {
            total += static_cast<size_t>(count);
            continue;
        }
        if (count < 0 && errno == EINTR)
        {
            continue;
        }
        // Nothing left, end of stream and an error all end the loop alike; the caller gets only
        // the count.
        return total;
    }
}

bool TcpSocket::Adopt(int fd)
{
    // The descriptor passes to this object even on refusal, so the caller must not close it in
    // either case.
    if (_fd >= 0 || fd < 0)
    {
        if (fd >= 0)
        {
            ::close(fd);
        }
        return false;
    }
    const int on = 1;
    // Without TCP_NODELAY the socket still works, only slower: no reason to refuse it.
    (void)setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    _fd = fd;
    _connecting = false;
    _connected = true;
    _connectError.clear();
    _readPending = false;
    return true;
}

void TcpSocket::Close()
{
    if (_fd >= 0)
    {
        ::close(_fd);
        _fd = -1;
    }
    _connecting = false;
    _connected = false;
    _readPending = false;
    _readBuffer = {};
}

} // namespace engine
