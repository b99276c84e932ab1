#pragma once

#include "engine/runtime/Routine.h"
#include "engine/sound/EventInstance.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class QeSoundManager;

// An event instance as the channels hold it.
using QeSoundInstance = engine::sound::EventInstance;
using QeStopMode = engine::sound::StopMode;

// The base of the sound manager's seven channels. A channel knows which events it plays and keeps
// the instances it may have to stop again: in named slots of its own, or in `eventList` (the
// instances started through the auto-release step, and the looping effect). Timeline positions
// are whole seconds here; the engine takes milliseconds, and SetTimeline converts.
//
// Channels are made by the manager's first Init and live as long as the manager; they are shared
// so that the routines they start on the global object hold them weakly and end quietly once the
// channel is gone. Main thread only.
class QeSoundBase : public std::enable_shared_from_this<QeSoundBase>
{
public:
    QeSoundBase(QeSoundManager& manager, float volume);
    virtual ~QeSoundBase() = default;
    QeSoundBase(const QeSoundBase&) = delete;
    QeSoundBase& operator=(const QeSoundBase&) = delete;

    // Sets the instance's timeline position to `timeline` seconds (when valid) and plays it on.
    virtual void PlaySound(QeSoundInstance instance, int32_t timeline, bool isAutoRelease, float releaseTime);
    // Stores the channel volume; instances already playing keep theirs.
    virtual void SetVolume(float volume);
    // Un-pauses every listed instance that is valid and paused.
    virtual void ResumeAllSound();
    // Pauses every listed instance that is valid.
    virtual void PauseAllSound();
    // Stops every listed instance at once, releases it and empties the list.
    virtual void StopAllSound();

    // With auto-release, starts the auto-release step; without it, sets the channel volume and
    // starts the instance, which the caller keeps and stops later. Nothing for an invalid instance.
    void PlaySound(QeSoundInstance instance, bool isAutoRelease, float releaseTime,
                   std::function<void()> callback = {});

    // A new instance of the event at `path`; the empty instance when no loaded bank holds it (or
    // before the bank loader exists), so a missing event is silence.
    QeSoundInstance CreateInstance(std::string_view path) const;
    static QeSoundInstance CreateNullInstance() { return {}; }
    // Stops a valid instance with the mode and releases it; an invalid one is ignored.
    static void StopSound(const QeSoundInstance& instance, QeStopMode stopMode);
    // Gives a valid instance up without stopping it: a sound still playing plays on to its end, and
    // the engine frees it then.
    static void Abandon(const QeSoundInstance& instance);
    // The timeline position in whole seconds, as the engine's milliseconds.
    static void SetTimeline(const QeSoundInstance& instance, int32_t seconds);

    // Starts a routine of the sound manager on the global object, which outlives scene loads; an
    // empty handle without one, logged with `what` it was for.
    static engine::Routine StartOnGlobal(engine::Routine routine, std::string_view what);

    float p_soundVolume() const { return soundVolume; }
    const std::vector<QeSoundInstance>& EventList() const { return eventList; }

protected:
    // True when the manager's bank loader exists and has loaded the banks.
    bool IsSoundInit() const;
    // The auto-release step: sets the channel volume on the instance (unless it keeps the volume it
    // was given), starts and lists it, and `releaseTime` seconds later stops it at once, releases
    // it, unlists it and calls the callback. Runs on the global object; without one it is logged
    // and nothing plays.
    void StartAutoRelease(QeSoundInstance instance, float releaseTime, bool keepVolume,
                          std::function<void()> callback);

    QeSoundManager& soundManager;
    float soundVolume = 1.0f;
    std::vector<QeSoundInstance> eventList;

private:
    static engine::Routine AutoRelease(std::weak_ptr<QeSoundBase> channel, QeSoundInstance instance,
                                       float releaseTime, bool keepVolume, std::function<void()> callback);
};
