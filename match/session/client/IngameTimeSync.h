#pragma once

#include "engine/platform/WallClock.h"

#include <chrono>
#include <cstdint>
#include <limits>

// The client's estimate of the match server's clock, in milliseconds since 1970-01-01 UTC. The
// local clock is the UTC wall clock of engine::Services (a fake in tests). One per match client;
// main thread only.
class IngameTimeSync
{
public:
    // Server clock minus local clock.
    int64_t delta = 0;
    // How late the last received message arrived by the estimate.
    int64_t delay = 0;
    // The smallest round trip seen so far.
    int64_t minRtt = std::numeric_limits<int64_t>::max();

    // The latest server time the estimate takes: the clock moved to it stays a representable
    // UtcTime, with a year to spare for the local clock to go on.
    static constexpr int64_t kLatestServerTime =
        std::chrono::duration_cast<std::chrono::milliseconds>(engine::UtcTime::max().time_since_epoch()).count() -
        366LL * 24 * 60 * 60 * 1000;
    // A time stamp the server's clock can show: from the epoch up to kLatestServerTime.
    [[nodiscard]] static bool IsServerTime(int64_t serverPosixTime)
    {
        return serverPosixTime >= 0 && serverPosixTime <= kLatestServerTime;
    }

    // UTC now in whole milliseconds since the epoch (the fraction dropped).
    static int64_t LocalPosixTime();
    // The estimated server clock.
    int64_t PosixTime() const { return delta + LocalPosixTime(); }
    // UTC now, and local now in the wall clock's zone, each moved by `delta`.
    engine::UtcTime UtcNow() const;
    engine::LocalTime Now() const;

    // For every matched reply: a round trip below the best one sets delta from the reply's time
    // plus half the round trip; any other changes nothing, and so does a time stamp outside
    // IsServerTime (which Adjust, called for every message first, logs).
    void Update(int64_t serverPosixTime, int64_t rtt);
    // For every received message: a time stamp ahead of the estimate moves delta forward to it; one
    // behind only records the lateness in `delay`. A time stamp outside IsServerTime is logged and
    // changes nothing.
    void Adjust(int64_t serverPosixTime);
};
