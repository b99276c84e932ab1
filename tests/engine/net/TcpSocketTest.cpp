/*
 * Exercises TcpSocket against plain POSIX sockets, so the far end does not depend on the class
 * under test. Most tests pass a Connected to Connect, which starts the client's connect, accepts
 * it on the listener and polls until it is established; the test then drives c.socket and plays
 * the peer through c.listener. Reads take two steps, BeginRead with the caller's buffer and then
 * PollRead until it leaves Pending, while Write returns only with its final result. Where both
 * ends must move at once, a second thread plays the peer and is joined before the bytes are
 * compared.
 */
#include "engine/net/TcpSocket.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

using namespace std::chrono_literals;
using engine::ConnectPoll;
using engine::IpAddress;
using engine::ReadPoll;
using engine::TcpSocket;

// Real sockets complete on real events; every wait is bounded so a fault fails instead of hanging.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms)
{
    // The steady clock keeps the limit right even if the system time is changed during the wait.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the deadline, so it runs at least once, even with a limit of
    // zero.
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// A blocking loopback listener on an ephemeral port, accepting one connection.
class LoopbackListener
{
public:
    explicit LoopbackListener(bool ipv6 = false)
    {
        _fd = ::socket(ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (_fd < 0)
        {
            // _ok is still false here, so callers learn of the failure through Ok().
            return;
        }
        const int on = 1;
        setsockopt(_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        if (ipv6)
        {
            // Zero-initialising leaves the port at 0, which asks the kernel for a free one.
            sockaddr_in6 address{};
            address.sin6_family = AF_INET6;
            address.sin6_addr = in6addr_loopback;
            _ok = ::bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        }
        else
        {
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            _ok = ::bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        }
        _ok = _ok && ::listen(_fd, 4) == 0;
        // The chosen port is known only after the bind, so it is read back from the socket. It
        // comes in network byte order, hence the ntohs below.
        sockaddr_storage bound{};
        socklen_t length = sizeof(bound);
        getsockname(_fd, reinterpret_cast<sockaddr*>(&bound), &length);
        _port = ntohs(ipv6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                           : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
    }
    ~LoopbackListener()
    {
        CloseAccepted();
        if (_fd >= 0)
        {
            ::close(_fd);
        }
    }

    bool Ok() const { return _ok; }
    uint16_t Port() const { return _port; }

    // Waits (bounded) for the client and keeps the accepted connection.
    bool Accept()
    {
        // A queued connection makes the listening socket readable, so polling first puts a bound
        // on the blocking accept4. A time-out gives 0 and an error -1; both count as failure.
        pollfd entry{_fd, POLLIN, 0};
        if (::poll(&entry, 1, 5000) != 1)
        {
            return false;
        }
        // There is room for one peer, so call Accept once per listener.
        _peer = ::accept4(_fd, nullptr, nullptr, SOCK_CLOEXEC);
        return _peer >= 0;
    }
    int Peer() const { return _peer; }

    // Returns void because the fatal assertion inside needs it. A failure there leaves only this
    // function, not the calling test.
    void Send(const std::vector<uint8_t>& bytes) const
    {
        size_t sent = 0;
        while (sent < bytes.size())
        {
            // send may take only part of the data, so each round continues from what has already
            // gone.
            const ssize_t n = ::send(_peer, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            ASSERT_GT(n, 0);
            sent += static_cast<size_t>(n);
        }
    }
    // Reads until `count` bytes arrived or the peer closed; bounded by the receive time-out.
    std::vector<uint8_t> Receive(size_t count) const
    {
        // The five seconds apply to each recv, not to the whole call.
        timeval timeout{5, 0};
        setsockopt(_peer, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
        std::vector<uint8_t> bytes(count);
        size_t got = 0;
        while (got < count)
        {
            const ssize_t n = ::recv(_peer, bytes.data() + got, count - got, 0);
            // 0 means the peer closed and -1 an error or the time-out. Either way the bytes so far
            // are returned, so a shortfall shows up as a shorter vector.
            if (n <= 0)
            {
                break;
            }
            got += static_cast<size_t>(n);
        }
        bytes.resize(got);
        return bytes;
    }
    void CloseAccepted()
    {
        if (_peer >= 0)
        {
            ::close(_peer);
            // Lets the destructor call this again after a test has closed the peer, without
            // closing a descriptor number that may since belong to something else.
            _peer = -1;
        }
    }

private:
    int _fd = -1;
    int _peer = -1;
    bool _ok = false;
    uint16_t _port = 0;
};

const IpAddress Loopback4 = *IpAddress::Parse("127.0.0.1");

// Polls until the outcome is no longer pending (bounded).
template <typename Outcome, typename Poll> Outcome WaitForOutcome(Poll&& poll)
{
    // If the time runs out, the last Pending outcome is returned, so the caller's check of the
    // status is what fails.
    Outcome outcome;
    WaitUntil(
        [&]
        {
            outcome = poll();
            return outcome.status != Outcome::Status::Pending;
        });
    return outcome;
}

ConnectPoll WaitForConnect(TcpSocket& socket)
{
    return WaitForOutcome<ConnectPoll>([&] { return socket.PollConnect(); });
}

ReadPoll WaitForRead(TcpSocket& socket)
{
    return WaitForOutcome<ReadPoll>([&] { return socket.PollRead(); });
}

std::vector<uint8_t> Pattern(size_t size)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
    {
        // The i / 256 term shifts each block of 256 by one, so lost or swapped blocks are noticed:
        // index 0 gives 0, index 1 gives 131, and index 256 gives 1 instead of 0 again. The
        // sequence repeats only after 65536 bytes.
        bytes[i] = static_cast<uint8_t>((i * 131 + i / 256) & 0xFF);
    }
    return bytes;
}

// Members are destroyed in reverse order, so the client socket goes before the listener and its
// accepted end.
struct Connected
{
    LoopbackListener listener;
    TcpSocket socket;
};

// Fills a caller-owned pair and returns void so that it can use fatal assertions. The connect has
// to start before Accept, which waits for a queued client, and the final poll is what tells the
// socket's user that the connection stands.
void Connect(Connected& c)
{
    ASSERT_TRUE(c.listener.Ok());
    std::string error;
    ASSERT_TRUE(c.socket.BeginConnect(Loopback4, c.listener.Port(), &error)) << error;
    ASSERT_TRUE(c.listener.Accept());
    const ConnectPoll poll = WaitForConnect(c.socket);
    ASSERT_EQ(poll.status, ConnectPoll::Status::Connected) << poll.error;
}

TEST(TcpSocket, ConnectsAndExchangesBytesBothWays)
{
    Connected c;
    Connect(c);
    EXPECT_TRUE(c.socket.IsConnected());

    const std::vector<uint8_t> hello = {'h', 'e', 'l', 'l', 'o'};
    ASSERT_TRUE(c.socket.Write(hello).Ok());
    EXPECT_EQ(c.listener.Receive(hello.size()), hello);

    std::vector<uint8_t> buffer(64);
    ASSERT_TRUE(c.socket.BeginRead(buffer));
    // Nothing has been sent yet: the poll answers at once and the read stays pending.
    EXPECT_EQ(c.socket.PollRead().status, ReadPoll::Status::Pending);
    EXPECT_TRUE(c.socket.IsReadPending());
    EXPECT_FALSE(c.socket.BeginRead(buffer)) << "a second read while one is pending";

    c.listener.Send({'w', 'o', 'r', 'l', 'd'});
    const ReadPoll read = WaitForRead(c.socket);
    ASSERT_EQ(read.status, ReadPoll::Status::Data);
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + static_cast<long>(read.count)), "world");
    EXPECT_FALSE(c.socket.IsReadPending());
}

TEST(TcpSocket, RefusedConnectIsReportedByThePoll)
{
    uint16_t port = 0;
    {
        // The listener lives only in this block. Its destructor closes the port, leaving a number
        // on which nobody listens.
        LoopbackListener closed;
        ASSERT_TRUE(closed.Ok());
        port = closed.Port();
    }
    TcpSocket socket;
    // Starting the connect succeeds even though nobody listens; the refusal arrives through the
    // poll.
    ASSERT_TRUE(socket.BeginConnect(Loopback4, port));
    const ConnectPoll poll = WaitForConnect(socket);
    EXPECT_EQ(poll.status, ConnectPoll::Status::Failed);
    EXPECT_EQ(poll.error, "Connection refused");
    EXPECT_FALSE(socket.IsConnected());
    // The outcome stays put.
    EXPECT_EQ(socket.PollConnect().status, ConnectPoll::Status::Failed);
    std::vector<uint8_t> buffer(4);
    EXPECT_FALSE(socket.BeginRead(buffer));
    EXPECT_FALSE(socket.Write(buffer).Ok());
}

TEST(TcpSocket, ASecondConnectOnTheSameSocketIsRefused)
{
    Connected c;
    Connect(c);
    std::string error;
    EXPECT_FALSE(c.socket.BeginConnect(Loopback4, c.listener.Port(), &error));
    EXPECT_EQ(error, "Socket already in use");
}

TEST(TcpSocket, DataSplitAcrossManyReadsArrivesWholeAndInOrder)
{
    Connected c;
    Connect(c);
    const std::vector<uint8_t> sent = Pattern(200000);
    std::thread sender(
        [&]
        {
            // Many small sends, so the client sees the bytes in many pieces.
            for (size_t at = 0; at < sent.size(); at += 997)
            {
                const size_t n = std::min<size_t>(997, sent.size() - at);
                ::send(c.listener.Peer(), sent.data() + at, n, MSG_NOSIGNAL);
            }
        });
    std::vector<uint8_t> received;
    std::vector<uint8_t> buffer(1000);
    size_t reads = 0;
    while (received.size() < sent.size())
    {
        // The read size grows from 1 to 1000 and then starts over, so reads do not line up with
        // the sends. Even if each read were filled, 631 of them would carry only 199396 bytes, so
        // at least 632 are needed, well above the 200 checked at the end.
        ASSERT_TRUE(c.socket.BeginRead(std::span<uint8_t>(buffer).first(1 + reads % 1000)));
        const ReadPoll read = WaitForRead(c.socket);
        ASSERT_EQ(read.status, ReadPoll::Status::Data) << read.error;
        received.insert(received.end(), buffer.begin(), buffer.begin() + static_cast<long>(read.count));
        ++reads;
    }
    sender.join();
    EXPECT_EQ(received, sent);
    EXPECT_GT(reads, 200u);
}

TEST(TcpSocket, PeerCloseEndsTheReadWithEndOfStream)
{
    Connected c;
    Connect(c);
    c.listener.Send({1, 2, 3});
    // The three bytes are queued ahead of the close, so the client must get them first and the end
    // of stream on its next read.
    c.listener.CloseAccepted();
    std::vector<uint8_t> buffer(16);
    ASSERT_TRUE(c.socket.BeginRead(buffer));
    ReadPoll read = WaitForRead(c.socket);
    ASSERT_EQ(read.status, ReadPoll::Status::Data);
    EXPECT_EQ(read.count, 3u);
    ASSERT_TRUE(c.socket.BeginRead(buffer));
    read = WaitForRead(c.socket);
    EXPECT_EQ(read.status, ReadPoll::Status::EndOfStream);
    EXPECT_EQ(read.count, 0u);
}

TEST(TcpSocket, LargeWriteWaitsForTheSlowPeerAndSendsEverything)
{
    Connected c;
    Connect(c);
    // Far more than the kernel buffers hold, so the write meets a full send buffer many times.
    const std::vector<uint8_t> sent = Pattern(16 * 1024 * 1024);
    std::vector<uint8_t> received;
    // Write holds this thread until the data is taken, so the peer has to be drained from another
    // one. received belongs to that thread until the join.
    std::thread reader(
        [&]
        {
            std::vector<uint8_t> chunk(64 * 1024);
            pollfd entry{c.listener.Peer(), POLLIN, 0};
            // Five seconds of silence end the loop, so a stalled writer cannot keep the join
            // waiting.
            while (received.size() < sent.size() && ::poll(&entry, 1, 5000) == 1)
            {
                const ssize_t n = ::recv(c.listener.Peer(), chunk.data(), chunk.size(), 0);
                if (n <= 0)
                {
                    break;
                }
                received.insert(received.end(), chunk.begin(), chunk.begin() + n);
            }
        });
    const engine::WriteResult result = c.socket.Write(sent);
    reader.join();
    EXPECT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(received.size(), sent.size());
    EXPECT_TRUE(received == sent);
}

TEST(TcpSocket, WriteThatNoPeerReadsTimesOut)
{
    Connected c;
    Connect(c);
    const std::vector<uint8_t> big = Pattern(64 * 1024 * 1024);
    // The peer is connected but never reads. Once the kernel buffers are full nothing moves, and
    // the short limit passed here ends the write.
    const engine::WriteResult result = c.socket.Write(big, 50);
    EXPECT_EQ(result.error, "Write timed out");
}

TEST(TcpSocket, WriteToAClosedPeerFailsWithoutSignal)
{
    Connected c;
    Connect(c);
    c.listener.CloseAccepted();
    const std::vector<uint8_t> bytes = Pattern(64 * 1024);
    // The first write may still be accepted locally; the peer's reset makes a later one fail,
    // and without MSG_NOSIGNAL the process would die of SIGPIPE here.
    bool failed = WaitUntil([&] { return !c.socket.Write(bytes).Ok(); });
    EXPECT_TRUE(failed);
}

TEST(TcpSocket, DiscardAvailableDropsWhatArrivedWithoutWaiting)
{
    Connected c;
    Connect(c);
    c.listener.Send(Pattern(3000));
    size_t discarded = 0;
    WaitUntil(
        [&]
        {
            // The bytes may arrive in several pieces, so the counts are added up. A call that
            // finds nothing returns 0 at once, as the last check shows.
            discarded += c.socket.DiscardAvailable();
            return discarded >= 3000;
        });
    EXPECT_EQ(discarded, 3000u);
    EXPECT_EQ(c.socket.DiscardAvailable(), 0u);
}

TEST(TcpSocket, CloseDropsThePendingReadAndCanBeRepeated)
{
    Connected c;
    Connect(c);
    std::vector<uint8_t> buffer(8);
    ASSERT_TRUE(c.socket.BeginRead(buffer));
    c.socket.Close();
    EXPECT_FALSE(c.socket.IsOpen());
    EXPECT_FALSE(c.socket.IsReadPending());
    // A dropped read reports Failed rather than Pending, so a polling loop would end.
    EXPECT_EQ(c.socket.PollRead().status, ReadPoll::Status::Failed);
    c.socket.Close();
}

TEST(TcpSocket, ConnectsOverIpv6Loopback)
{
    LoopbackListener listener(true);
    // A host without IPv6 fails at socket or bind, and that skips the test instead of failing it.
    if (!listener.Ok())
    {
        GTEST_SKIP() << "no IPv6 loopback here";
    }
    TcpSocket socket;
    ASSERT_TRUE(socket.BeginConnect(*IpAddress::Parse("::1"), listener.Port()));
    ASSERT_TRUE(listener.Accept());
    EXPECT_EQ(WaitForConnect(socket).status, ConnectPoll::Status::Connected);
}

TEST(TcpSocket, NoDelayIsOn)
{
    Connected c;
    Connect(c);
    // The socket's descriptor is private; the accepted end shows nothing of it, so look at the
    // client end through the process's descriptor table: the newest TCP socket besides ours.
    int found = -1;
    for (int fd = 3; fd < 1024; ++fd)
    {
        sockaddr_storage local{};
        socklen_t length = sizeof(local);
        // Closed descriptors and ones that are not sockets fail getsockname and are passed over.
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0 || fd == c.listener.Peer())
        {
            continue;
        }
        sockaddr_storage peer{};
        socklen_t peerLength = sizeof(peer);
        // Only the client end has the listener's port as its peer port. The listening socket has
        // no peer, so getpeername fails on it.
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) == 0 &&
            ntohs(reinterpret_cast<sockaddr_in*>(&peer)->sin_port) == c.listener.Port())
        {
            found = fd;
        }
    }
    ASSERT_GE(found, 0);
    int value = 0;
    socklen_t size = sizeof(value);
    ASSERT_EQ(getsockopt(found, IPPROTO_TCP, TCP_NODELAY, &value, &size), 0);
    EXPECT_NE(value, 0);
}

} // namespace
