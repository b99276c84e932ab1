#pragma once

#include "engine/platform/WallClock.h"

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

    // UTC now in whole milliseconds since the epoch (the fraction dropped).
    static int64_t LocalPosixTime();
    // The estimated server clock.
    int64_t PosixTime() const { return delta + LocalPosixTime(); }
    // UTC now, and local now in the wall clock's zone, each moved by `delta`.
    engine::UtcTime UtcNow() const;
    engine::LocalTime Now() const;

    // For every matched reply: a round trip below the best one sets delta from the reply's time
    // plus half the round trip; any other changes nothing.
    void Update(int64_t serverPosixTime, int64_t rtt);
    // For every received message: a time stamp ahead of the estimate moves delta forward to it; one
    // behind only records the lateness in `delay`.
    void Adjust(int64_t serverPosixTime);
};
