/*
 * Runs a listener and a client socket in one thread over loopback, driving both by polling. Listen
 * with port 0 gets a free port, Port() hands it to the client's BeginConnect, and Accept returns
 * the other end as an owned TcpSocket, or null. The second test covers who holds a port: it stays
 * taken while one listener has it and is free again after Close.
 */
#include "engine/net/TcpListener.h"

#include "engine/net/IpAddress.h"
#include "engine/net/TcpSocket.h"

#include <array>
#include <chrono>
#include <gtest/gtest.h>
#include <span>
#include <thread>

namespace
{

const engine::IpAddress kLoopback = *engine::IpAddress::Parse("127.0.0.1");

// Polls until the accept answers; null after a second of real time.
std::unique_ptr<engine::TcpSocket> AcceptSoon(engine::TcpListener& listener)
{
    for (int i = 0; i < 1000; ++i)
    {
        if (auto accepted = listener.Accept())
            return accepted;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return nullptr;
}

TEST(TcpListenerTest, AcceptsALoopbackPeerOnThePortTheSystemChose)
{
    engine::TcpListener listener;
    ASSERT_TRUE(listener.Listen(kLoopback, 0));
    EXPECT_NE(listener.Port(), 0);
    EXPECT_EQ(listener.Accept(), nullptr) << "nobody waits: the poll does not block";

    engine::TcpSocket client;
    // The kernel finishes the handshake through the listen queue, so the accept can succeed before
    // the client has polled its connect.
    ASSERT_TRUE(client.BeginConnect(kLoopback, listener.Port()));
    std::unique_ptr<engine::TcpSocket> accepted = AcceptSoon(listener);
    ASSERT_NE(accepted, nullptr);
    EXPECT_TRUE(accepted->IsConnected());

    // Both ways, as the debug port's peers talk.
    const std::string hello = "hello";
    ASSERT_TRUE(
        accepted
            ->Write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(hello.data()), hello.size()))
            .Ok());
    std::array<uint8_t, 16> buffer{};
    // The greeting may already wait in the client's receive buffer, but the client learns that it
    // is connected through this poll, so it comes before BeginRead.
    while (client.PollConnect().status == engine::ConnectPoll::Status::Pending)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(client.BeginRead(buffer));
    engine::ReadPoll read;
    // read keeps the last outcome, so running out of rounds leaves Pending in it and the assertion
    // below fails.
    for (int i = 0; i < 1000 && (read = client.PollRead()).status == engine::ReadPoll::Status::Pending; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(read.status, engine::ReadPoll::Status::Data);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.data()), read.count), hello);

    client.Close();
    // The client wrote nothing, so the first thing this read can meet is the close.
    ASSERT_TRUE(accepted->BeginRead(buffer));
    for (int i = 0; i < 1000 && (read = accepted->PollRead()).status == engine::ReadPoll::Status::Pending;
         ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(read.status, engine::ReadPoll::Status::EndOfStream);
}

TEST(TcpListenerTest, ATakenPortIsAnErrorAndAClosedListenerFreesIt)
{
    engine::TcpListener first;
    ASSERT_TRUE(first.Listen(kLoopback, 0));
    // Saved now, because Port() goes back to 0 on Close.
    const uint16_t port = first.Port();
    engine::TcpListener second;
    std::string error;
    EXPECT_FALSE(second.Listen(kLoopback, port, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(second.IsListening());
    std::string again;
    EXPECT_FALSE(first.Listen(kLoopback, 0, &again)) << "one listen per object";

    first.Close();
    EXPECT_EQ(first.Port(), 0);
    EXPECT_EQ(first.Accept(), nullptr);
    EXPECT_TRUE(second.Listen(kLoopback, port)) << "the next listener takes the port at once";
}

} // namespace
