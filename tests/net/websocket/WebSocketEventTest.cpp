/*
 * Checks an event that holds a list of handlers and can find one again by what it refers to. The
 * cases subscribe receivers, free functions or lambdas, remove some of them, and then raise the
 * event by walking a snapshot. Handlers append to a list of calls, whose content and order show
 * who was still subscribed.
 */
#include "net/websocket/WebSocketEvent.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace
{

using Morwick::WebSocket::WebSocketEvent;
using Event = WebSocketEvent<std::vector<std::string>&>;

void Raise(const Event& event, std::vector<std::string>& calls)
{
    for (const auto& handler : *event.Snapshot())
    {
        handler(calls);
    }
}

// The name tells two receivers apart in the recorded calls. Subscriptions hold its address, so it
// must outlive their use.
struct Receiver
{
    std::string name;
    void First(std::vector<std::string>& calls) { calls.push_back(name + ".First"); }
    void Second(std::vector<std::string>& calls) { calls.push_back(name + ".Second"); }
};

void Free(std::vector<std::string>& calls)
{
    calls.push_back("Free");
}

TEST(WebSocketEvent, AHandlerMadeAnewForTheSameReceiverAndOperationUnsubscribes)
{
    Receiver a{"a"};
    Receiver b{"b"};
    Event event;
    event += {&a, &Receiver::First};
    event += {&a, &Receiver::Second};
    event += {&b, &Receiver::First};
    event += Free;
    event += {&a, &Receiver::First};

    // The most recently added equal handler goes first.
    EXPECT_TRUE(event.Remove({&a, &Receiver::First}));
    std::vector<std::string> calls;
    Raise(event, calls);
    // Of the two equal subscriptions, first and fifth, the fifth was removed. Had the first gone
    // instead, "a.First" would stand last here.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.First", "a.Second", "b.First", "Free"}));

    EXPECT_TRUE(event.Remove(Free));
    EXPECT_FALSE(event.Remove(Free));
    // The receiver is subscribed, but with another method; both parts have to match.
    EXPECT_FALSE(event.Remove({&b, &Receiver::Second}));
    EXPECT_EQ(event.RemoveAll(&a), 2u);
    calls.clear();
    Raise(event, calls);
    EXPECT_EQ(calls, (std::vector<std::string>{"b.First"}));
}

TEST(WebSocketEvent, CallablesAreKnownByOwnerAndType)
{
    // Only the addresses of these integers matter, as they mark who owns a handler.
    int owner = 0;
    int other = 0;
    auto note = [](std::vector<std::string>& calls) { calls.push_back("lambda"); };
    Event event;
    event += {&owner, note};
    event += {&other, note};
    // Every lambda expression has a type of its own, so this one does not match note despite the
    // same owner and signature.
    EXPECT_FALSE(event.Remove({&owner, [](std::vector<std::string>&) {}})); // another type
    EXPECT_TRUE(event.Remove({&owner, note}));
    EXPECT_EQ(event.Count(), 1u);
    EXPECT_EQ(event.RemoveAll(&other), 1u);
    EXPECT_EQ(event.Count(), 0u);
}

TEST(WebSocketEvent, ARaiseCallsTheHandlersSubscribedWhenItBegan)
{
    Receiver a{"a"};
    Event event;
    event += {&a, &Receiver::First};
    const auto snapshot = event.Snapshot();
    // Clearing and adding change the event but not the snapshot already taken, so the loop below
    // still calls First and never Second.
    event.Clear();
    event += {&a, &Receiver::Second};
    std::vector<std::string> calls;
    for (const auto& handler : *snapshot)
    {
        handler(calls);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"a.First"}));
}

TEST(WebSocketEvent, SubscribingFromManyThreadsLosesNothing)
{
    Event event;
    constexpr int kThreads = 4;
    constexpr int kRounds = 500;
    // Sized before any thread starts, so that the addresses taken in the threads stay valid.
    std::vector<Receiver> receivers(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&event, &receivers, t]
            {
                for (int i = 0; i < kRounds; ++i)
                {
                    event.Add({&receivers[t], &Receiver::First});
                    event.Add({&receivers[t], &Receiver::Second});
                    // Each round adds two handlers and takes one away. No two threads share a
                    // receiver, so the removal finds the handler added just before, and First
                    // never piles up.
                    event.Remove({&receivers[t], &Receiver::First});
                }
            });
    }
    for (auto& thread : threads)
    {
        thread.join();
    }
    // 4 threads of 500 rounds leave one handler per round, 2000 in all and 500 for each receiver.
    // A lost update would make these totals differ.
    EXPECT_EQ(event.Count(), static_cast<size_t>(kThreads * kRounds));
    for (int t = 0; t < kThreads; ++t)
    {
        EXPECT_EQ(event.RemoveAll(&receivers[t]), static_cast<size_t>(kRounds));
    }
}

} // namespace
