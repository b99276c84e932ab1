#pragma once

#include "engine/sound/SoundEngine.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine::sound
{

// The sound engine of tests: the events it knows are a catalogue the test writes, and every bank
// and instance operation is written to a log. It keeps no time: a started instance plays until it
// is stopped. Bank loads succeed for any bytes, unless the test has made that name fail.
//
// Log lines:
//   "load bank <name> (<n> bytes)", "load bank <name> failed: <why>", "unload bank <name>",
//   "wait for bank loads", "create <path> #<id>", "create <path> invalid", "timeline #<id> <ms>",
//   "volume #<id> <gain>", "start #<id>", "stop #<id> fade", "stop #<id> now", "release #<id>",
//   "pause #<id> on", "pause #<id> off".
// An operation on an instance that is no longer valid is logged with " (invalid)" after it.
class RecordingSoundEngine final : public ISoundEngine
{
public:
    using Properties = std::map<std::string, double, std::less<>>;

    // One instance as the engine saw it, valid or not.
    struct InstanceRecord
    {
        InstanceId id;
        std::string path;
        bool valid = true;
        bool playing = false;
        bool paused = false;
        float volume = 1.0f;
        int32_t timelineMs = 0;
        int starts = 0;
        std::optional<StopMode> lastStop;
        bool released = false;
    };
    // One start: the instance with its timeline position and volume at that moment.
    struct StartRecord
    {
        InstanceId id;
        std::string path;
        int32_t timelineMs = 0;
        float volume = 1.0f;
    };

    // ---- The catalogue ----

    // Makes the event known, with its user properties. An event of a bank exists only while a bank
    // of that name is loaded; one without a bank always exists. Adding a path again replaces it.
    void AddEvent(std::string path, Properties properties = {}, std::string bank = {});
    // Loads of this bank name fail from now on, with the message given.
    void FailBank(std::string name, std::string why = "unreadable bank");

    // ---- What happened ----

    const std::vector<std::string>& Log() const { return _log; }
    const std::vector<StartRecord>& Starts() const { return _starts; }
    // Every instance created so far, in creation order.
    const std::vector<InstanceRecord>& Instances() const { return _instances; }
    const InstanceRecord* Find(InstanceId id) const;
    // The last instance created of that path, or null.
    const InstanceRecord* Last(std::string_view path) const;
    // Instances that are valid and playing (not stopped since their last start).
    std::vector<InstanceRecord> Playing() const;
    std::vector<std::string> LoadedBanks() const { return {_banks.begin(), _banks.end()}; }
    // Forgets the log and the starts; the instances and banks stay.
    void ClearLog();

    // ---- ISoundEngine ----

    [[nodiscard]] Result<void> LoadBank(std::string_view name, std::span<const uint8_t> bytes) override;
    bool IsBankLoaded(std::string_view name) const override;
    void UnloadBank(std::string_view name) override;
    void WaitForBankLoads() override;

    InstanceId CreateInstance(std::string_view path) override;
    bool IsValid(InstanceId instance) const override;
    void Start(InstanceId instance) override;
    void Stop(InstanceId instance, StopMode mode) override;
    void Release(InstanceId instance) override;
    void SetPaused(InstanceId instance, bool paused) override;
    std::optional<bool> GetPaused(InstanceId instance) const override;
    void SetVolume(InstanceId instance, float volume) override;
    void SetTimelinePosition(InstanceId instance, int32_t milliseconds) override;

    std::optional<DescriptionId> GetDescription(InstanceId instance) const override;
    bool IsValid(DescriptionId description) const override;
    std::optional<float> GetUserPropertyFloat(DescriptionId description,
                                              std::string_view name) const override;
    std::optional<int32_t> GetUserPropertyInt(DescriptionId description,
                                              std::string_view name) const override;

private:
    struct Event
    {
        Properties properties;
        std::string bank;
        DescriptionId description;
    };

    const Event* Available(std::string_view path) const;
    const Event* FindEvent(DescriptionId description) const;
    InstanceRecord* Record(InstanceId id);
    // The record when valid; otherwise logs the line with " (invalid)" and answers null.
    InstanceRecord* Operate(InstanceId id, const std::string& line);

    std::map<std::string, Event, std::less<>> _catalogue;
    std::set<std::string, std::less<>> _banks;
    std::map<std::string, std::string, std::less<>> _failingBanks;
    std::vector<InstanceRecord> _instances;
    std::vector<StartRecord> _starts;
    std::vector<std::string> _log;
    uint64_t _nextDescription = 1;
};

// The shortest text that reads back to the same float ("0.35", "1"), as the log writes gains.
std::string GainText(float value);

} // namespace engine::sound
