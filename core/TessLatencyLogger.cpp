/*
 * Measures each request by its id: Save stores the send time, and Check takes it out again when
 * the reply comes and turns the difference into a latency. That latency feeds the running minimum,
 * maximum and average and one log line. Times are kept in seconds as floats and become whole
 * milliseconds only in lastRTT and the getters.
 */
#include "core/TessLatencyLogger.h"

#include "core/QeLogger.h"
#include "engine/platform/Device.h"
#include "engine/platform/Services.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/runtime/Time.h"

#include <algorithm>
#include <cmath>
#include <exception>

const std::string& TessLatencyLogger::systemLanguage()
{
    // Asked of the device once and then kept, so a language change while the program runs does not
    // show in the log.
    static const std::string language(engine::SystemLanguageName(engine::Services::Device()->Language()));
    return language;
}

void TessLatencyLogger::Save(int64_t rid)
{
    try
    {
        sendTimeMap[rid] = static_cast<float>(engine::Time::RealClockNow());
    }
    catch (const std::exception& error)
    {
        QeLogger::LogException(error);
    }
}

void TessLatencyLogger::Check(int64_t rid)
{
    try
    {
        _Check(rid);
    }
    catch (const std::exception& error)
    {
        QeLogger::LogException(error);
    }
}

// Each upper bound is exclusive: 0.08 gives "100m", and exactly 1.5 gives "2000m".
const char* TessLatencyLogger::Section(double latency)
{
    if (latency < 0.05)
        return "50m";
    if (latency < 0.1)
        return "100m";
    if (latency < 0.3)
        return "300m";
    if (latency < 0.7)
        return "700m";
    if (latency < 1.0)
        return "1000m";
    if (latency < 1.5)
        return "1500m";
    if (latency < 2.0)
        return "2000m";
    return "over 2s";
}

void TessLatencyLogger::_Check(int64_t rid)
{
    auto found = sendTimeMap.find(rid);
    if (found == sendTimeMap.end())
        return;
    const float latency = static_cast<float>(engine::Time::RealClockNow()) - found->second;
    // Removed before the statistics are updated, so a repeated reply to the same id finds nothing
    // and is not counted twice.
    sendTimeMap.erase(found);
    // Set even for a latency of zero, which UpdateLatency leaves out of the statistics. 0.0834
    // seconds becomes 83.
    lastRTT = static_cast<int32_t>(std::lround(latency * 1000.0));
    UpdateLatency(latency);
    QeLogger::Log("[TessLatencyLogger_{3}] rid: {0}, latency: {1}, section: {2}", rid, lastRTT,
                  Section(latency), systemLanguage());
}

void TessLatencyLogger::UpdateLatency(float latency)
{
    if (latency <= 0)
        return;
    maxRTT = std::max(maxRTT, latency);
    minRTT = std::min(minRTT, latency);
    totalRTT += latency;
    ++count;
    // Samples of 0.1 and 0.3 give a total of 0.4 over 2, an average of 0.2, which GetAvg reports
    // as 200.
    avgRTT = totalRTT / static_cast<float>(count);
}

void TessLatencyLogger::Clear()
{
    lastRTT = 0;
    maxRTT = 0;
    // Starts high so that the first ordinary sample replaces it; until then GetMin reports this
    // start value in milliseconds.
    minRTT = 10000;
    avgRTT = 0;
    totalRTT = 0;
    count = 0;
    disconnectCount = 0;
}

int32_t TessLatencyLogger::GetMax()
{
    return static_cast<int32_t>(std::lround(maxRTT * 1000.0));
}
int32_t TessLatencyLogger::GetMin()
{
    return static_cast<int32_t>(std::lround(minRTT * 1000.0));
}
int32_t TessLatencyLogger::GetAvg()
{
    return static_cast<int32_t>(std::lround(avgRTT * 1000.0));
}
