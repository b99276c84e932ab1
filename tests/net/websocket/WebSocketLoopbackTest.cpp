// The pieces beneath the connection, put together over a real loopback socket the way the
// connection's routine drives them: resolve, connect, request, response with frames behind it in
// the same packet, an answered ping, and the close handshake.
#include "FrameBytes.h"
#include "LoopbackListener.h"
#include "engine/net/TcpSocket.h"
#include "net/websocket/WebSocketCloseFrame.h"
#include "net/websocket/WebSocketFrameReader.h"
#include "net/websocket/WebSocketHandshake.h"
#include "net/websocket/WebSocketMessageAssembler.h"
#include "net/websocket/WebSocketPingFrame.h"
#include "net/websocket/WebSocketPongFrame.h"
#include "net/websocket/WebSocketTextFrame.h"

#include <arpa/inet.h>
#include <chrono>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace
{

using namespace Morwick::WebSocket;
using namespace std::chrono_literals;

// Reads from a blocking descriptor until the predicate holds on what arrived (bounded).
std::string ReadUntil(int fd, const std::function<bool(const std::string&)>& done)
{
    std::string got;
    char chunk[4096];
    pollfd entry{fd, POLLIN, 0};
    // The predicate is tried before each wait. Five seconds bound each wait, not the whole read; a
    // timeout or an error ends the loop, and the caller gets whatever has arrived.
    while (!done(got) && ::poll(&entry, 1, 5000) == 1)
    {
        const ssize_t n = ::recv(fd, chunk, sizeof(chunk), 0);
        if (n <= 0)
        {
            break;
        }
        got.append(chunk, static_cast<size_t>(n));
    }
    return got;
}

// Reads one whole client frame from the front of the bytes and unmasks it.
std::optional<std::pair<WebSocketFrameHeader, std::string>> TakeClientFrame(std::string& bytes)
{
    const std::span<const uint8_t> view(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    const auto header = WebSocketFrameHeader::TryGet(view, 0, view.size());
    // A frame that has not fully arrived leaves the bytes untouched, so the caller can read on and
    // try again.
    if (!header || view.size() < header->Length() + static_cast<size_t>(header->PayloadLength()))
    {
        return std::nullopt;
    }
    std::vector<uint8_t> payload(view.begin() + static_cast<long>(header->Length()),
                                 view.begin() +
                                     static_cast<long>(header->Length() + header->PayloadLength()));
    // Masking is an XOR, so applying the same mask again restores the payload.
    if (header->Mask())
    {
        WebSocketFrame::ApplyMask(*header->Mask(), payload);
    }
    // The view points into this string, so the payload had to be copied before the erase. What
    // remains starts with the next frame.
    bytes.erase(0, header->Length() + static_cast<size_t>(header->PayloadLength()));
    return std::make_pair(*header, std::string(payload.begin(), payload.end()));
}

TEST(WebSocketLoopback, HandshakeFramesPingAndCloseOverARealSocket)
{
    LoopbackListener listening;
    const int listener = listening.Fd();
    const uint16_t port = listening.Port();

    // Written by the server thread and read here after the join, so it needs no lock.
    std::string serverSaw;
    std::thread server(
        [&]
        {
            pollfd entry{listener, POLLIN, 0};
            if (::poll(&entry, 1, 5000) != 1)
            {
                return;
            }
            const int peer = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            std::string request =
                ReadUntil(peer, [](const std::string& s) { return s.find("\r\n\r\n") != s.npos; });
            const size_t keyAt = request.find("Sec-WebSocket-Key: ");
            // 19 is the length of "Sec-WebSocket-Key: ", so the key runs from there to the end of
            // its line.
            const std::string key = request.substr(keyAt + 19, request.find("\r\n", keyAt) - keyAt - 19);
            serverSaw = request.substr(0, request.find("\r\n"));
            // The response and two frames in one packet.
            std::string reply =
                "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                "Sec-WebSocket-Accept: " +
                WebSocketHandshake::ComputeAccept(key) + "\r\n\r\n";
            // Both frames are appended to the response's buffer, so one send carries all three and
            // the client must find the frames behind the blank line.
            const auto hello = FrameBytes::Frame(WebSocketOpcodes::Text, "hello");
            const auto ping = FrameBytes::Frame(WebSocketOpcodes::Ping, "p1");
            reply.append(hello.begin(), hello.end());
            reply.append(ping.begin(), ping.end());
            ::send(peer, reply.data(), reply.size(), MSG_NOSIGNAL);

            std::string incoming;
            std::optional<std::pair<WebSocketFrameHeader, std::string>> frame;
            incoming = ReadUntil(peer,
                                 [&](const std::string& s)
                                 {
                                     // TakeClientFrame erases what it takes, so the predicate runs
                                     // on a copy and the frame is still there to be taken
                                     // afterwards.
                                     std::string copy = s;
                                     return TakeClientFrame(copy).has_value();
                                 });
            frame = TakeClientFrame(incoming);
            if (frame && frame->first.Opcode() == WebSocketOpcodes::Pong)
            {
                serverSaw += "|pong:" + frame->second;
            }
            // The close payload is a two-byte big-endian code, 0x03E8 = 1000, then the reason. The
            // code is a literal of its own because the "d" of "done" is a hex digit and would be
            // read as part of the \xE8 escape.
            const auto close =
                FrameBytes::Frame(WebSocketOpcodes::ConnectionClose, std::string("\x03\xE8") + "done");
            ::send(peer, close.data(), close.size(), MSG_NOSIGNAL);
            // The predicate sees the newly read bytes alone. That is enough because the client
            // sends its close frame in answer to the one just sent.
            incoming += ReadUntil(peer,
                                  [&](const std::string& s)
                                  {
                                      std::string copy = s;
                                      return TakeClientFrame(copy).has_value();
                                  });
            frame = TakeClientFrame(incoming);
            if (frame && frame->first.Opcode() == WebSocketOpcodes::ConnectionClose)
            {
                // Skips the two bytes of the status code.
                serverSaw += "|close:" + frame->second.substr(2);
            }
            ::close(peer);
        });

    const auto url = WebSocketUrl::Parse("ws://localhost:" + std::to_string(port) + "/match?id=1");
    ASSERT_TRUE(url);
    const engine::ResolveResult resolved = engine::ResolveHost(url->Host(), engine::ResolveFamily::IPv4Only);
    ASSERT_TRUE(resolved.Ok()) << resolved.error;
    engine::TcpSocket socket;
    ASSERT_TRUE(socket.BeginConnect(resolved.addresses.front(), url->Port()));

    const WebSocketHandshake handshake(*url, {}, {});
    WebSocketFrameReader reader;
    WebSocketMessageAssembler assembler;
    std::vector<std::string> events;
    bool open = false;
    bool closed = false;
    // Every received frame goes through the assembler, which returns nothing while there is no
    // message to deliver. The opcode then decides the cast, so the two must agree.
    auto dispatch = [&](std::unique_ptr<WebSocketFrame> received)
    {
        auto frame = assembler.Accept(std::move(received));
        if (!frame)
        {
            return;
        }
        if (frame->Opcode() == WebSocketOpcodes::Text)
        {
            events.push_back("message:" + std::string(static_cast<WebSocketTextFrame&>(*frame).Text()));
        }
        else if (frame->Opcode() == WebSocketOpcodes::Ping)
        {
            // ASSERT macros return from the function they are in, here the lambda, which works
            // because it returns void.
            ASSERT_TRUE(
                socket.Write(WebSocketPongFrame(static_cast<WebSocketPingFrame&>(*frame)).ToBytes()).Ok());
        }
        else if (frame->Opcode() == WebSocketOpcodes::ConnectionClose)
        {
            events.push_back("close:" + static_cast<WebSocketCloseFrame&>(*frame).Reason());
            ASSERT_TRUE(socket.Write(WebSocketCloseFrame().ToBytes()).Ok());
        }
    };

    // One pass per "frame" of the loop: poll the one pending operation, never block.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    bool connected = false;
    // If something stalls, the deadline ends the loop and the comparisons below fail instead of
    // the test hanging.
    while (!closed && std::chrono::steady_clock::now() < deadline)
    {
        if (!connected)
        {
            const engine::ConnectPoll poll = socket.PollConnect();
            if (poll.status == engine::ConnectPoll::Status::Failed)
            {
                FAIL() << poll.error;
            }
            if (poll.status == engine::ConnectPoll::Status::Connected)
            {
                connected = true;
                const std::string& request = handshake.RequestText();
                // The server says nothing until it has the request, so the request is written
                // before the first read is begun.
                ASSERT_TRUE(
                    socket.Write(std::span(reinterpret_cast<const uint8_t*>(request.data()), request.size()))
                        .Ok());
                ASSERT_TRUE(socket.BeginRead(reader.ReadTarget()));
            }
        }
        else
        {
            const engine::ReadPoll read = socket.PollRead();
            if (read.status == engine::ReadPoll::Status::EndOfStream)
            {
                closed = true;
                events.push_back("end");
                break;
            }
            ASSERT_NE(read.status, engine::ReadPoll::Status::Failed) << read.error;
            if (read.status == engine::ReadPoll::Status::Data)
            {
                if (!open)
                {
                    // Until the response is accepted, the bytes are held but not parsed as frames.
                    // Once CheckResponse gives an offset, the frames behind it are processed from
                    // there, after "open" is recorded, so that "message:hello" comes second.
                    reader.CommitRead(read.count);
                    if (const auto offset = handshake.CheckResponse(reader.Held()))
                    {
                        open = true;
                        events.push_back("open");
                        reader.ProcessFrames(*offset, dispatch);
                    }
                }
                else
                {
                    reader.OnRead(read.count, dispatch);
                }
                // The read just finished used up its target, so the next one asks the reader for
                // space again. Skipping the sleep lets further data be picked up at once.
                ASSERT_TRUE(socket.BeginRead(reader.ReadTarget()));
                continue;
            }
        }
        std::this_thread::sleep_for(1ms);
    }
    server.join();

    EXPECT_EQ(events, (std::vector<std::string>{"open", "message:hello", "close:done", "end"}));
    // The request line, the ping's payload sent back in the pong, and the reason a default
    // WebSocketCloseFrame carries.
    EXPECT_EQ(serverSaw, "GET /match?id=1 HTTP/1.1|pong:p1|close:Normal Close");
}

} // namespace
