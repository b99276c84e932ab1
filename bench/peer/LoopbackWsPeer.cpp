/*
 * Runs a small TCP server on a background thread, giving benchmarks a loopback peer that sends,
 * echoes or swallows WebSocket frames. The constructor has the listener ready before it starts the
 * thread, and the thread serves one connection at a time until the destructor sets the stop flag.
 * The first line a client sends picks the mode: a RAW command gets floods of frames with no
 * handshake, while anything else is read as an HTTP upgrade request and continues as WebSocket.
 * Both modes share the same command parser and flood writer, and each flood ends with a text frame
 * that marks its end.
 */
#include "peer/LoopbackWsPeer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace vhbench
{

namespace
{

// Appended to the client's key before hashing. Clients compute the same digest to check the reply,
// so a change here makes handshakes fail.
constexpr std::string_view Guid = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
constexpr size_t BatchBytes = 256 * 1024;

// A server frame: final, unmasked.
void AppendFrame(std::vector<uint8_t>& out, uint8_t opcode, const uint8_t* payload, size_t size)
{
    // The high bit marks the frame as final and the low bits carry the opcode, so a text frame (1)
    // starts with 0x81 and a binary one (2) with 0x82.
    out.push_back(static_cast<uint8_t>(0x80 | opcode));
    if (size < 126)
    {
        out.push_back(static_cast<uint8_t>(size));
    }
    else if (size <= 0xFFFF)
    {
        // 126 announces a two-byte length, high byte first: a payload of 300 bytes is written as
        // 126, 1, 44.
        out.push_back(126);
        out.push_back(static_cast<uint8_t>(size >> 8));
        out.push_back(static_cast<uint8_t>(size));
    }
    else
    {
        out.push_back(127);
        for (int shift = 56; shift >= 0; shift -= 8)
        {
            out.push_back(static_cast<uint8_t>(static_cast<uint64_t>(size) >> shift));
        }
    }
    out.insert(out.end(), payload, payload + size);
}

// The bytes depend only on the index, so each run sends the same data. Text stays within a to z,
// which keeps it valid UTF-8 at any size.
std::vector<uint8_t> Payload(size_t size, bool binary)
{
    std::vector<uint8_t> payload(size);
    for (size_t i = 0; i < size; ++i)
    {
        payload[i] = binary ? static_cast<uint8_t>(i % 251) : static_cast<uint8_t>('a' + i % 26);
    }
    return payload;
}

std::vector<uint8_t> DoneFrame()
{
    std::vector<uint8_t> frame;
    constexpr std::string_view done = "flood-done";
    AppendFrame(frame, 1, reinterpret_cast<const uint8_t*>(done.data()), done.size());
    return frame;
}

// Loops because send may take only part of the data. False means the connection can no longer be
// written to, and part of the data may already have gone out.
bool WriteAll(int fd, const uint8_t* data, size_t size)
{
    while (size > 0)
    {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it
        // SIGPIPE would by default end the whole benchmark process.
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
        {
            continue;
        }
        if (sent <= 0)
        {
            return false;
        }
        data += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

// Writes `count` frames of `size` bytes in batches of whole frames, then "flood-done".
bool Flood(int fd, size_t count, size_t size, bool binary)
{
    const std::vector<uint8_t> payload = Payload(size, binary);
    std::vector<uint8_t> one;
    AppendFrame(one, binary ? 2 : 1, payload.data(), payload.size());
    // With 1024-byte payloads a frame is 1028 bytes, so a batch holds 262144 / 1028 = 255 frames.
    // A frame larger than the batch size would give 0, hence the minimum of one.
    const size_t perBatch = std::max<size_t>(1, BatchBytes / one.size());
    std::vector<uint8_t> batch;
    batch.reserve(perBatch * one.size());
    for (size_t i = 0; i < perBatch; ++i)
    {
        batch.insert(batch.end(), one.begin(), one.end());
    }
    for (size_t left = count; left > 0;)
    {
        // The last round may need less than a batch. Since the batch is whole frames back to back,
        // a prefix of frames * one.size() bytes ends on a frame boundary: 1000 frames at 255 per
        // batch go out as three full batches and 235 frames.
        const size_t frames = std::min(left, perBatch);
        if (!WriteAll(fd, batch.data(), frames * one.size()))
        {
            return false;
        }
        left -= frames;
    }
    const std::vector<uint8_t> done = DoneFrame();
    return WriteAll(fd, done.data(), done.size());
}

// Reads into `buffer` until it holds `delimiter`; false when the connection ends first.
bool ReadUntil(int fd, std::string_view delimiter, std::string& buffer)
{
    char chunk[4096];
    // The buffer is searched before anything is read, so a line that arrived together with an
    // earlier one is served without waiting on the socket. Bytes past the delimiter stay in the
    // buffer for the caller.
    while (buffer.find(delimiter) == std::string::npos)
    {
        // Bounds what a client can make the peer hold when the delimiter never comes.
        if (buffer.size() > 65536)
        {
            return false;
        }
        const ssize_t got = ::recv(fd, chunk, sizeof(chunk), 0);
        if (got < 0 && errno == EINTR)
        {
            continue;
        }
        if (got <= 0)
        {
            return false;
        }
        buffer.append(chunk, static_cast<size_t>(got));
    }
    return true;
}

// The 20-byte SHA-1 digest becomes 28 base64 characters. The array has one byte more for the
// terminating NUL that EVP_EncodeBlock writes but leaves out of its returned length.
std::string Accept(const std::string& key)
{
    const std::string input = key + std::string(Guid);
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(input.data()), input.size(), digest);
    unsigned char encoded[4 * ((SHA_DIGEST_LENGTH + 2) / 3) + 1];
    const int length = EVP_EncodeBlock(encoded, digest, SHA_DIGEST_LENGTH);
    return std::string(reinterpret_cast<const char*>(encoded), static_cast<size_t>(length));
}

std::string HeaderValue(const std::string& head, std::string_view name)
{
    std::istringstream lines(head);
    std::string line;
    while (std::getline(lines, line))
    {
        const size_t colon = line.find(':');
        // Requiring the colon right after the name's length rules out longer names sharing the
        // prefix, and guarantees that the comparison below stays inside the line.
        if (colon == std::string::npos || colon != name.size())
        {
            continue;
        }
        if (strncasecmp(line.data(), name.data(), name.size()) != 0)
        {
            continue;
        }
        std::string value = line.substr(colon + 1);
        const size_t first = value.find_first_not_of(" \t");
        // getline splits at the newline only, so the carriage return is still at the end of the
        // value and is trimmed here.
        const size_t last = value.find_last_not_of(" \t\r");
        return first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
    }
    return {};
}

struct Command
{
    size_t count = 0;
    size_t size = 0;
    bool binary = false;
};

// Accepts text such as "RAW 1000 64 binary": verb, frame count, payload size, kind. The command
// may be partly overwritten even when this returns false, so callers use it only after true.
bool ParseCommand(std::string_view text, std::string_view verb, Command& command)
{
    std::istringstream in{std::string(text)};
    std::string word;
    std::string kind;
    if (!(in >> word) || word != verb || !(in >> command.count >> command.size >> kind))
    {
        return false;
    }
    command.binary = kind == "binary";
    return kind == "binary" || kind == "text";
}

// The client's frames, masked, cut from a stream that arrives in pieces.
class ClientFrames
{
public:
    // Starts from bytes already read past the handshake, so frames sent right behind the request
    // are not lost.
    explicit ClientFrames(std::string initial) : _pending(initial.begin(), initial.end()) {}

    // The next whole frame; false when the connection ended first.
    bool Next(int fd, uint8_t& opcode, std::vector<uint8_t>& payload)
    {
        while (!TryTake(opcode, payload))
        {
            uint8_t chunk[65536];
            const ssize_t got = ::recv(fd, chunk, sizeof(chunk), 0);
            if (got < 0 && errno == EINTR)
            {
                continue;
            }
            if (got <= 0)
            {
                return false;
            }
            _pending.insert(_pending.end(), chunk, chunk + got);
        }
        return true;
    }

private:
    // Takes one frame from the front of the pending bytes, or returns false and leaves them
    // untouched until more arrive. The opcode may already be set on false, so it counts only once
    // true is returned.
    bool TryTake(uint8_t& opcode, std::vector<uint8_t>& payload)
    {
        if (_pending.size() < 2)
        {
            return false;
        }
        opcode = _pending[0] & 0x0F;
        const bool masked = (_pending[1] & 0x80) != 0;
        uint64_t length = _pending[1] & 0x7F;
        size_t at = 2;
        if (length == 126 || length == 127)
        {
            const size_t bytes = length == 126 ? 2 : 8;
            if (_pending.size() < at + bytes)
            {
                return false;
            }
            length = 0;
            for (size_t i = 0; i < bytes; ++i)
            {
                // The extended length arrives high byte first: 1 then 44 gives (1 << 8) | 44 =
                // 300. With a mask, that payload starts at offset 2 + 2 + 4 = 8.
                length = (length << 8) | _pending[at + i];
            }
            at += bytes;
        }
        const size_t maskAt = at;
        if (masked)
        {
            at += 4;
        }
        if (_pending.size() < at + length)
        {
            return false;
        }
        payload.assign(_pending.begin() + static_cast<std::ptrdiff_t>(at),
                       _pending.begin() + static_cast<std::ptrdiff_t>(at + length));
        if (masked)
        {
            for (size_t i = 0; i < payload.size(); ++i)
            {
                // The four mask bytes repeat over the payload, so payload byte 5 uses mask byte 1.
                payload[i] ^= _pending[maskAt + i % 4];
            }
        }
        _pending.erase(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(at + length));
        return true;
    }

    // Begins at a frame header whenever TryTake is called, because a whole frame is removed at
    // once.
    std::vector<uint8_t> _pending;
};

} // namespace

LoopbackWsPeer::LoopbackWsPeer()
{
    _listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is left at zero, so the system picks a free one; getsockname then reads back the
    // number that Url hands out.
    socklen_t length = sizeof(address);
    if (_listener < 0 || ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(_listener, 4) != 0 ||
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        // A constructor that throws gets no destructor call, so the socket has to be closed here.
        if (_listener >= 0)
        {
            ::close(_listener);
        }
        throw std::runtime_error("the benchmark peer cannot listen on loopback");
    }
    _port = ntohs(address.sin_port);
    _thread = std::thread([this] { Serve(); });
}

LoopbackWsPeer::~LoopbackWsPeer()
{
    // The flag is set before the join so the thread can leave its loops, and the listener is
    // closed after it because the thread polls that socket. The flag is not seen during a blocking
    // read, so clients should close their connections before the peer is destroyed.
    _stopping = true;
    _thread.join();
    ::close(_listener);
}

std::string LoopbackWsPeer::Url(const std::string& path) const
{
    return "ws://127.0.0.1:" + std::to_string(_port) + path;
}

// Counts the bytes on the wire, headers and end marker included: 1000 frames of 200 bytes give
// 1000 * (4 + 200) + 12 = 204012. The header sizes must match what AppendFrame writes.
size_t LoopbackWsPeer::FloodBytes(size_t count, size_t size)
{
    const size_t header = size < 126 ? 2 : size <= 0xFFFF ? 4 : 10;
    return count * (header + size) + DoneFrame().size();
}

void LoopbackWsPeer::Serve()
{
    while (!_stopping)
    {
        // Polled, so that the destructor's stop is seen within a tenth of a second.
        pollfd entry{_listener, POLLIN, 0};
        if (::poll(&entry, 1, 100) <= 0)
        {
            continue;
        }
        const int fd = ::accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
        {
            continue;
        }
        // Turns off the delay that gathers small writes, so short echoes leave at once.
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
        ServeConnection(fd);
        ::close(fd);
    }
}

void LoopbackWsPeer::ServeConnection(int fd)
{
    std::string head;
    if (!ReadUntil(fd, "\n", head))
    {
        return;
    }
    Command command;
    if (ParseCommand(head.substr(0, head.find('\n')), "RAW", command))
    {
        // One flood per line, until the client closes.
        do
        {
            // Drops only the served line; a further command already received stays at the front of
            // the buffer.
            head.erase(0, head.find('\n') + 1);
            if (!Flood(fd, command.count, command.size, command.binary))
            {
                return;
            }
        } while (!_stopping && ReadUntil(fd, "\n", head) &&
                 ParseCommand(head.substr(0, head.find('\n')), "RAW", command));
        return;
    }
    if (!ReadUntil(fd, "\r\n\r\n", head))
    {
        return;
    }
    const size_t end = head.find("\r\n\r\n") + 4;
    const std::string rest = head.substr(end);
    head.resize(end);
    const std::string key = HeaderValue(head, "Sec-WebSocket-Key");
    const std::string response = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
                                 "Connection: Upgrade\r\nSec-WebSocket-Accept: " +
                                 Accept(key) + "\r\n\r\n";
    if (!WriteAll(fd, reinterpret_cast<const uint8_t*>(response.data()), response.size()))
    {
        return;
    }
    // The space or question mark after the path keeps longer paths such as /sinks out of this
    // mode.
    const bool sink = head.starts_with("GET /sink ") || head.starts_with("GET /sink?");
    ClientFrames frames(rest);
    uint8_t opcode = 0;
    std::vector<uint8_t> payload;
    while (!_stopping && frames.Next(fd, opcode, payload))
    {
        if (opcode == 8)
        {
            std::vector<uint8_t> close;
            // Echoes at most the first two payload bytes, which hold the close status code; an
            // empty close gets an empty one back.
            AppendFrame(close, 8, payload.data(), std::min<size_t>(payload.size(), 2));
            WriteAll(fd, close.data(), close.size());
            return;
        }
        // Tested after the close opcode and before the flood command, so a sink connection still
        // answers a close but drops everything else, flood requests included.
        if (sink)
        {
            continue;
        }
        // A text message that does not parse as a flood command falls through and is echoed like
        // any other.
        if (opcode == 1 &&
            ParseCommand(std::string_view(reinterpret_cast<const char*>(payload.data()), payload.size()),
                         "flood", command))
        {
            if (!Flood(fd, command.count, command.size, command.binary))
            {
                return;
            }
            continue;
        }
        if (opcode == 1 || opcode == 2)
        {
            std::vector<uint8_t> echo;
            AppendFrame(echo, opcode, payload.data(), payload.size());
            if (!WriteAll(fd, echo.data(), echo.size()))
            {
                return;
            }
        }
    }
}

} // namespace vhbench
