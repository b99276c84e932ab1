#pragma once

#include "engine/net/IpAddress.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace engine
{

struct ConnectPoll
{
    enum class Status
    {
        Pending,
        Connected,
        Failed,
    };
    Status status = Status::Pending;
    // The system's text for the failure ("Connection refused"); empty otherwise.
    std::string error;
};

struct ReadPoll
{
    enum class Status
    {
        Pending,
        // `count` bytes (at least one) were stored at the start of the buffer given to BeginRead.
        Data,
        // The peer closed its end; nothing more will arrive.
        EndOfStream,
        Failed,
    };
    Status status = Status::Pending;
    size_t count = 0;
    std::string error;
};

struct WriteResult
{
    // Empty when every byte went out.
    std::string error;
    bool Ok() const { return error.empty(); }
};

// A client TCP connection over non-blocking POSIX sockets, made for a loop that polls once per
// frame: a connect and a read are started and then polled, and a poll never blocks. Writes are
// synchronous. TCP_NODELAY is always on; writing to a connection the peer has closed reports an
// error instead of raising SIGPIPE. One connect per object; main thread only (not thread-safe).
class TcpSocket
{
public:
    TcpSocket() = default;
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // Starts connecting to the address. False (with `error` filled) when no connect could be
    // started: the socket is already in use, or no socket could be made. A refusal found at once
    // is not reported here but by the next PollConnect, like any other connect failure.
    [[nodiscard]] bool BeginConnect(const IpAddress& address, uint16_t port, std::string* error = nullptr);
    // Whether the connect started by BeginConnect has finished. After Connected or Failed the
    // connect is over and further polls repeat the outcome.
    [[nodiscard]] ConnectPoll PollConnect();

    // Starts a read into the buffer, which must stay valid until a poll returns something other
    // than Pending. Only on a connected socket and with no read pending; false otherwise.
    [[nodiscard]] bool BeginRead(std::span<uint8_t> buffer);
    // Takes whatever has arrived, up to the buffer's size, without waiting. The read stays pending
    // while nothing has arrived and ends with any other outcome.
    [[nodiscard]] ReadPoll PollRead();
    bool IsReadPending() const { return _readPending; }

    // Writes every byte, waiting while the send buffer is full, for at most `timeoutMs` in all.
    [[nodiscard]] WriteResult Write(std::span<const uint8_t> data, int timeoutMs = DefaultWriteTimeoutMs);
    // Reads and throws away what has already arrived, without waiting; returns the byte count.
    size_t DiscardAvailable();

    // Takes over a connected, non-blocking socket (one TcpListener::Accept answered): the object
    // owns and closes it from then on. False (the descriptor closed) when this object is in use.
    [[nodiscard]] bool Adopt(int fd);

    bool IsConnected() const { return _connected; }
    bool IsOpen() const { return _fd >= 0; }
    // Closes the connection; a pending connect or read is dropped. Safe to call more than once.
    void Close();

    static constexpr int DefaultWriteTimeoutMs = 10000;

private:
    int _fd = -1;
    bool _connecting = false;
    bool _connected = false;
    std::string _connectError;
    bool _readPending = false;
    std::span<uint8_t> _readBuffer;
};

} // namespace engine
