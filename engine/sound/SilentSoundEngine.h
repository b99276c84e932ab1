#pragma once

#include "engine/sound/SoundBankText.h"
#include "engine/sound/SoundEngine.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::sound
{

// The app's sound engine: it keeps every instance's state on its clock exactly as a mixer would,
// and makes no sound. Banks are in the text format of SoundBankText.h; loads finish inside
// LoadBank. A started instance plays from its timeline position to its event's length and then
// stands stopped, still valid until released; a stop that allows the fade-out ends after the
// event's fade-out time (or at its end, whichever comes first); a paused instance does not move,
// not even through its fade. State is worked out from the clock whenever it is asked for, so the
// engine needs no step of its own. Main thread only.
class SilentSoundEngine final : public ISoundEngine
{
public:
    // Seconds on a clock that never goes back.
    using Clock = std::function<double()>;

    enum class PlaybackState
    {
        Created, // never started
        Playing,
        Stopping, // fading out
        Stopped,
    };

    // Without a clock the engine runs on the frame clock's real time (engine::Time).
    explicit SilentSoundEngine(Clock clock = {});

    [[nodiscard]] Result<void> LoadBank(std::string_view name, std::span<const uint8_t> bytes) override;
    bool IsBankLoaded(std::string_view name) const override;
    void UnloadBank(std::string_view name) override;
    void WaitForBankLoads() override {}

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

    // ---- What a mixer would be doing, for diagnostics and tests ----

    // None for an instance that is not valid.
    std::optional<PlaybackState> State(InstanceId instance) const;
    std::optional<double> TimelineSeconds(InstanceId instance) const;
    std::optional<float> Volume(InstanceId instance) const;
    std::optional<std::string> EventPath(InstanceId instance) const;
    // Instances playing or fading out now, paused or not, released ones included.
    size_t ActiveCount() const;
    // Names of the loaded banks, sorted.
    std::vector<std::string> LoadedBanks() const;

private:
    struct Event
    {
        std::string bank;
        SoundBankEvent data;
        DescriptionId description;
    };
    struct Instance
    {
        std::shared_ptr<const Event> event;
        PlaybackState state = PlaybackState::Created;
        bool paused = false;
        bool released = false;
        float volume = 1.0f;
        // Where the timeline stood at `anchor` on the clock.
        double position = 0.0;
        double anchor = 0.0;
        // Seconds of fade-out left at `anchor`.
        double fadeLeft = 0.0;
        // The position the next start begins at.
        std::optional<double> startPosition;
    };

    double Now() const;
    // Moves the instance's state on to `now`.
    static void Settle(Instance& instance, double now);
    static bool IsActive(PlaybackState state)
    {
        return state == PlaybackState::Playing || state == PlaybackState::Stopping;
    }
    // The settled, not released instance; null when the id is not valid.
    Instance* Live(InstanceId id);
    std::optional<Instance> Snapshot(InstanceId id) const;
    // Forgets released instances that have gone quiet.
    void Collect();
    const Event* FindEvent(DescriptionId description) const;

    Clock _clock;
    std::map<std::string, std::vector<std::shared_ptr<const Event>>, std::less<>> _banks;
    std::map<std::string, std::shared_ptr<const Event>, std::less<>> _events;
    std::map<uint64_t, Instance> _instances;
    uint64_t _nextInstance = 1;
    uint64_t _nextDescription = 1;
};

} // namespace engine::sound
