#pragma once

#include "core/INetProbe.h"
#include "core/PingServerData.h"
#include "core/SingletonSceneObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Pings the open socket's host again and again and keeps the minimum, maximum and average times
// (milliseconds); before match-making it pings each region server once and orders the regions
// from fastest to slowest. Pings go through the installed INetProbe. Main thread only; its
// object survives scene loads.
class TessPingChecker : public SingletonSceneObject<TessPingChecker>
{
public:
    // How long one ping of the repeated ping may take, in frame time.
    static constexpr double kPingTimeOutSeconds = 5.0;
    static constexpr int32_t kFailedRegionTime = 9999;

    int32_t lastPingTime = 0;
    std::string ipAddress;
    float max = 0;
    float min = 10000;
    float avg = 0;
    float total = 0;
    int32_t count = 0;

    // Stops every routine, resets the statistics and, unless the address is empty, pings it
    // every `pingInterVal` seconds until a ping times out or Clear/PingTest is called.
    void PingTest(const std::string& address, double pingInterVal);
    // Pings each server once, in order, then sorts `pingServerList` in place by time (failures,
    // kept at 9999, last) and lists the regions in that order in p_pingServerList. The list must
    // outlive the routine (the caller's own record list).
    void PingAndRecord(std::shared_ptr<std::vector<Varnholt::Model::PingServerData>> pingServerList);
    void Clear();

    [[nodiscard]] int32_t GetMax() const;
    [[nodiscard]] int32_t GetMin() const;
    [[nodiscard]] int32_t GetAvg() const;
    [[nodiscard]] int32_t GetCount() const { return count; }
    // A sample of 0 or less is ignored.
    void UpdatePing(float latency);

    [[nodiscard]] const std::vector<std::string>& p_pingServerList();

protected:
    void OnAwakeSingleton() override;

private:
    engine::Routine RepeatPing(std::string address, double interval);
    engine::Routine RegionPing(std::shared_ptr<std::vector<Varnholt::Model::PingServerData>> servers);

    std::unique_ptr<std::vector<std::string>> _pingServerList;
};
