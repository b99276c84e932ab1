#include "match/session/client/IngameTimeSync.h"

#include "engine/platform/Services.h"

#include <chrono>

int64_t IngameTimeSync::LocalPosixTime()
{
    const auto sinceEpoch = engine::Services::WallClock()->UtcNow().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

engine::UtcTime IngameTimeSync::UtcNow() const
{
    return engine::Services::WallClock()->UtcNow() + std::chrono::milliseconds(delta);
}

engine::LocalTime IngameTimeSync::Now() const
{
    return engine::Services::WallClock()->LocalNow() + std::chrono::milliseconds(delta);
}

void IngameTimeSync::Update(int64_t serverPosixTime, int64_t rtt)
{
    if (rtt >= minRtt)
        return;
    delta = serverPosixTime + rtt / 2 - LocalPosixTime();
    minRtt = rtt;
}

void IngameTimeSync::Adjust(int64_t serverPosixTime)
{
    delay = PosixTime() - serverPosixTime;
    if (delay < 0)
        delta += -delay;
}
