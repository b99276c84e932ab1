#pragma once

#include <cstdint>
#include <map>
#include <string>

// Times the round trip of each match-socket request from send to reply and keeps the statistics
// the latency reports send (seconds inside, milliseconds out) and the count of disconnections.
// Static; main thread only.
class TessLatencyLogger
{
public:
    static inline std::map<int64_t, float> sendTimeMap;
    static inline int32_t lastRTT = 0;
    static inline float maxRTT = 0;
    static inline float minRTT = 10000;
    static inline float avgRTT = 0;
    static inline float totalRTT = 0;
    static inline int32_t count = 0;
    static inline int32_t disconnectCount = 0;
    static inline int64_t id = 0;
    static inline float startingTime = 0;

    // Notes the send time of a request (an earlier entry of the id is overwritten).
    static void Save(int64_t rid);
    // Times the reply of a saved request once; unknown ids are ignored.
    static void Check(int64_t rid);
    static void UpdateLatency(float latency);
    // The statistics and the disconnect count; the pending send times stay.
    static void Clear();

    [[nodiscard]] static int32_t GetMax();
    [[nodiscard]] static int32_t GetMin();
    [[nodiscard]] static int32_t GetAvg();
    [[nodiscard]] static int32_t GetCount() { return count; }

    // The band a latency in seconds falls in, as the log line shows it.
    [[nodiscard]] static const char* Section(double latency);
    [[nodiscard]] static const std::string& systemLanguage();

private:
    static void _Check(int64_t rid);
};
