#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>

namespace vhbench
{

// A WebSocket server on 127.0.0.1 for the benchmarks, in plain POSIX sockets on a thread of its
// own, built to outrun any client: every frame it floods is built once and written in batches of
// a quarter of a megabyte. It speaks just enough of RFC 6455: the opening handshake, unmasked
// frames of its own, masked frames from the client. Connections are served one at a time.
//
// On a WebSocket connection ("GET /... HTTP/1.1" with a Sec-WebSocket-Key), each text message
//   "flood COUNT SIZE text|binary"
// is answered by COUNT frames of SIZE payload bytes (text: printable ASCII, like JSON) and then the
// text frame "flood-done"; a close frame is answered by a close frame and the end of the
// connection; any other message is echoed back in a frame of its own kind. On the path "/sink"
// nothing but a close frame is answered: for a client whose sends must go somewhere while what it
// receives is fed to it by hand.
//
// A connection that starts with the line "RAW COUNT SIZE text|binary\n" instead gets exactly the
// bytes the same flood would send, with no handshake, and another flood for each such line after:
// the baseline of a bare TCP read of the same stream (FloodBytes gives their count).
class LoopbackWsPeer
{
public:
    LoopbackWsPeer();
    ~LoopbackWsPeer();
    LoopbackWsPeer(const LoopbackWsPeer&) = delete;
    LoopbackWsPeer& operator=(const LoopbackWsPeer&) = delete;

    uint16_t Port() const { return _port; }
    std::string Url(const std::string& path = "/") const;

    // The bytes a flood of `count` frames of `size` puts on the wire, the closing "flood-done"
    // frame included.
    static size_t FloodBytes(size_t count, size_t size);

private:
    void Serve();
    void ServeConnection(int fd);

    int _listener = -1;
    uint16_t _port = 0;
    std::atomic<bool> _stopping{false};
    std::thread _thread;
};

} // namespace vhbench
