/*
 * Runs two kinds of ping as routines on the same object. PingTest starts a chain in which each
 * successful ping feeds the statistics and then starts its successor, while PingAndRecord goes
 * through a server list once and sorts it. Clear stops all routines of the object, so starting a
 * new PingTest also ends a region pass that is still under way.
 */
#include "core/TessPingChecker.h"

#include "core/QeLogger.h"
#include "engine/runtime/Time.h"

#include <algorithm>
#include <cmath>

void TessPingChecker::OnAwakeSingleton()
{
    engine::DontDestroyOnLoad(Owner());
}

void TessPingChecker::PingTest(const std::string& address, double pingInterVal)
{
    // Comes first so that an earlier chain cannot go on adding its times to the new address's
    // statistics.
    Clear();
    ipAddress = address;
    if (ipAddress.empty())
    {
        QeLogger::LogWarning("[TessPingChecker.PingTest] ipAddress is empty.");
        return;
    }
    StartRoutine(RepeatPing(ipAddress, pingInterVal));
}

engine::Routine TessPingChecker::RepeatPing(std::string address, double interval)
{
    std::unique_ptr<INetPing> ping = NetProbes::Get()->StartPing(address);
    // Polled at once, then once per frame; the time-out, tested before the ping's state, is the
    // network's: real seconds, however fast the frames run.
    const double started = engine::Time::RealClockNow();
    for (;;)
    {
        if (engine::Time::RealClockNow() - started >= kPingTimeOutSeconds)
        {
            QeLogger::LogWarning("[TessPingChecker.PingTest] TimeOut ping.");
            ping->Cancel();
            // Leaves without starting a successor, so one time-out ends the chain until PingTest
            // is called again.
            co_return;
        }
        if (ping->Poll())
            break;
        co_await engine::NextFrame{};
    }
    lastPingTime = ping->Time();
    // lastPingTime takes any result, but a time of 0 or less does not enter the statistics.
    UpdatePing(static_cast<float>(lastPingTime));
    QeLogger::Log("[TessPingChecker.PingTest] {0} ms", lastPingTime);
    // The interval runs from the end of a ping, not its start: with 2 seconds and an 80 ms reply,
    // pings start about 2.08 seconds apart.
    co_await engine::WaitForRealClockSeconds{interval};
    StartRoutine(RepeatPing(std::move(address), interval));
}

// Calls p_pingServerList for its side effect: it creates the region list, which RegionPing then
// uses without a null test.
void TessPingChecker::PingAndRecord(
    std::shared_ptr<std::vector<Varnholt::Model::PingServerData>> pingServerList)
{
    (void)p_pingServerList();
    if (!pingServerList)
        return;
    StartRoutine(RegionPing(std::move(pingServerList)));
}

engine::Routine
TessPingChecker::RegionPing(std::shared_ptr<std::vector<Varnholt::Model::PingServerData>> servers)
{
    // Emptied at the start and filled only after sorting, so readers see no regions while the pass
    // is running.
    _pingServerList->clear();
    // The reference is held across frames, so the vector must not grow or shrink until the routine
    // has ended.
    for (Varnholt::Model::PingServerData& server : *servers)
    {
        // Set before the ping so that a failed one keeps it. Times of 80, failed and 35 are stored
        // as 80, 9999 and 35 and sort to 35, 80, 9999.
        server.pingTime = kFailedRegionTime;
        std::unique_ptr<INetPing> ping = NetProbes::Get()->StartPing(server.ipAddr);
        // Every ping ends by itself within the probe's own time-out.
        while (!ping->Poll())
            co_await engine::NextFrame{};
        QeLogger::Log("Region: {0} | Ip: {1} | time: {2}", server.region, server.ipAddr, ping->Time());
        if (ping->Time() > 0)
            server.pingTime = ping->Time();
    }
    // Stable, so servers with equal times, several failed ones for instance, keep their given
    // order.
    std::stable_sort(servers->begin(), servers->end(),
                     [](const auto& a, const auto& b) { return a.pingTime < b.pingTime; });
    for (const auto& server : *servers)
        _pingServerList->push_back(server.region);
}

// lastPingTime, ipAddress and the region list keep their values.
void TessPingChecker::Clear()
{
    StopAllRoutines();
    count = 0;
    max = 0;
    min = 10000;
    avg = 0;
    total = 0;
}

int32_t TessPingChecker::GetMax() const
{
    return static_cast<int32_t>(std::lround(max));
}
int32_t TessPingChecker::GetMin() const
{
    return static_cast<int32_t>(std::lround(min));
}
int32_t TessPingChecker::GetAvg() const
{
    return static_cast<int32_t>(std::lround(avg));
}

void TessPingChecker::UpdatePing(float latency)
{
    if (latency <= 0)
        return;
    max = std::max(max, latency);
    min = std::min(min, latency);
    total += latency;
    ++count;
    // Times of 40 and 60 give a total of 100 over 2, an average of 50.
    avg = total / static_cast<float>(count);
}

// Creates the list on first use. The returned reference stays valid while the object lives, but
// its contents change with each region pass.
const std::vector<std::string>& TessPingChecker::p_pingServerList()
{
    if (!_pingServerList)
        _pingServerList = std::make_unique<std::vector<std::string>>();
    return *_pingServerList;
}
