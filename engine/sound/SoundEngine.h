#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace engine::sound
{

// How a stop ends a sound: cut at once, or through the fade-out its event defines.
enum class StopMode
{
    AllowFadeOut,
    Immediate,
};

// An event instance as the engine knows it. Ids are never reused within one engine, so a stale
// id simply reads as invalid. The zero id is no instance.
struct InstanceId
{
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(InstanceId, InstanceId) = default;
};

// The description of an event (what its bank says about it). Valid while that bank stays loaded.
struct DescriptionId
{
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(DescriptionId, DescriptionId) = default;
};

// An event-based sound engine: banks of events are loaded by name from bytes, and each sound is an
// instance of an event addressed by its path ("event:/SFX/UI"). Every operation on an instance or
// description that is not valid is ignored (queries answer false or none); nothing here throws.
// Main thread only.
class ISoundEngine
{
public:
    virtual ~ISoundEngine() = default;

    // ---- Banks ----

    // Loads the bank held in `bytes` under `name`, without preloading sample data. Fails (and loads
    // nothing) when the bytes are not a bank this engine reads, when a bank of that name is loaded
    // already, or when one of its events is held by another loaded bank.
    [[nodiscard]] virtual Result<void> LoadBank(std::string_view name, std::span<const uint8_t> bytes) = 0;
    virtual bool IsBankLoaded(std::string_view name) const = 0;
    // Unloads the bank of that name; its instances stop at once and turn invalid, its descriptions
    // turn invalid. A name that is not loaded is ignored.
    virtual void UnloadBank(std::string_view name) = 0;
    // Returns once every bank load asked for so far has finished.
    virtual void WaitForBankLoads() = 0;

    // ---- Instances ----

    // A new, not yet started instance of the event at `path`; the zero id when no loaded bank holds
    // that event.
    virtual InstanceId CreateInstance(std::string_view path) = 0;
    // True from creation until Release (or until its bank is unloaded), whether it plays or not.
    virtual bool IsValid(InstanceId instance) const = 0;
    // Starts playback from the timeline position last set, else from the start; restarts an
    // instance that plays already.
    virtual void Start(InstanceId instance) = 0;
    virtual void Stop(InstanceId instance, StopMode mode) = 0;
    // Gives the instance up: the id turns invalid at once, and a sound that is still playing or
    // fading plays on to its end before the engine frees it.
    virtual void Release(InstanceId instance) = 0;
    virtual void SetPaused(InstanceId instance, bool paused) = 0;
    // Whether the instance is paused; none for an invalid instance.
    virtual std::optional<bool> GetPaused(InstanceId instance) const = 0;
    // A linear gain, 1 being the event's own level.
    virtual void SetVolume(InstanceId instance, float volume) = 0;
    // The position on the event's timeline, in milliseconds; a negative position is ignored.
    virtual void SetTimelinePosition(InstanceId instance, int32_t milliseconds) = 0;

    // ---- Descriptions ----

    // The description of the instance's event; none when the instance is not valid.
    virtual std::optional<DescriptionId> GetDescription(InstanceId instance) const = 0;
    virtual bool IsValid(DescriptionId description) const = 0;
    // A user property of the event, read as a number; none when the description is not valid or
    // has no property of that name. The integer read also fails for a value that is no whole
    // number within 32 bits.
    virtual std::optional<float> GetUserPropertyFloat(DescriptionId description,
                                                      std::string_view name) const = 0;
    virtual std::optional<int32_t> GetUserPropertyInt(DescriptionId description,
                                                      std::string_view name) const = 0;
};

// The one place the sound engine is found. Current answers the installed engine, making a
// SilentSoundEngine on the frame clock on first use; tests install a RecordingSoundEngine. Main
// thread only; install between frames.
class SoundService
{
public:
    static std::shared_ptr<ISoundEngine> Current();
    static void Install(std::shared_ptr<ISoundEngine> engine);
    // Forgets the installed engine; the next Current makes a fresh default.
    static void Reset();
};

} // namespace engine::sound
