#include "match/session/client/IngameTimeSync.h"

#include "core/QeLogger.h"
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

namespace
{

// A peer's stamp is only arithmetic input once it is a clock reading: any int64 would overflow
// the differences below, and a far one the time points made from delta.
bool Usable(int64_t serverPosixTime)
{
    if (IngameTimeSync::IsServerTime(serverPosixTime))
        return true;
    QeLogger::LogError("[IngameTimeSync] server time {0} ignored: not a time of the server's clock", serverPosixTime);
    return false;
}

} // namespace

void IngameTimeSync::Update(int64_t serverPosixTime, int64_t rtt)
{
    // A stamp off the clock was logged by Adjust, which sees every message first.
    if (rtt >= minRtt || !IsServerTime(serverPosixTime))
        return;
    delta = serverPosixTime + rtt / 2 - LocalPosixTime();
    minRtt = rtt;
}

void IngameTimeSync::Adjust(int64_t serverPosixTime)
{
    if (!Usable(serverPosixTime))
        return;
    delay = PosixTime() - serverPosixTime;
    if (delay < 0)
        delta += -delay;
}
