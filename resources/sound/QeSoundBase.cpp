/*
 * Creates, starts, stops and releases event instances for the channels. A timed sound goes from
 * PlaySound through StartAutoRelease to AutoRelease, a routine on the global object that lists the
 * instance, waits, then stops and releases it. The routine shares eventList with the pause, resume
 * and stop calls, which may run during its wait. Handles are copied between slots, list and
 * routine, so code that finds one later tests IsValid before using it.
 */
#include "resources/sound/QeSoundBase.h"

#include "core/QeGlobalObject.h"
#include "core/QeLogger.h"
#include "resources/sound/QeSoundCore.h"
#include "resources/sound/QeSoundManager.h"

#include <algorithm>

QeSoundBase::QeSoundBase(QeSoundManager& manager, float volume) : soundManager(manager), soundVolume(volume)
{
}

bool QeSoundBase::IsSoundInit() const
{
    return soundManager.IsInit();
}

QeSoundInstance QeSoundBase::CreateInstance(std::string_view path) const
{
    const QeSoundCore* core = soundManager.SoundCore();
    if (core == nullptr)
        return {};
    return QeSoundInstance::Create(core->Engine(), path);
}

void QeSoundBase::StopSound(const QeSoundInstance& instance, QeStopMode stopMode)
{
    if (!instance.IsValid())
        return;
    // Stop has to come first: Release alone lets a playing sound run on to its end, which is what
    // Abandon relies on.
    instance.Stop(stopMode);
    instance.Release();
}

void QeSoundBase::Abandon(const QeSoundInstance& instance)
{
    if (instance.IsValid())
        instance.Release();
}

void QeSoundBase::SetTimeline(const QeSoundInstance& instance, int32_t seconds)
{
    // Second 2 becomes position 2000. The product fits an int32_t up to 2147483 seconds.
    instance.SetTimelinePosition(seconds * 1000);
}

void QeSoundBase::PlaySound(QeSoundInstance instance, int32_t timeline, bool isAutoRelease, float releaseTime)
{
    if (!instance.IsValid())
        return;
    // The position is set before the start, so playback begins at the requested second rather than
    // at the event's opening. The call after it picks the overload without a timeline.
    SetTimeline(instance, timeline);
    PlaySound(std::move(instance), isAutoRelease, releaseTime);
}

void QeSoundBase::PlaySound(QeSoundInstance instance, bool isAutoRelease, float releaseTime,
                            std::function<void()> callback)
{
    if (!instance.IsValid())
        return;
    if (isAutoRelease)
    {
        StartAutoRelease(std::move(instance), releaseTime, false, std::move(callback));
        return;
    }
    // Nothing watches an instance started this way: it is not listed, the callback is not called,
    // and the caller's handle is the means to stop it.
    instance.SetVolume(soundVolume);
    instance.Start();
}

engine::Routine QeSoundBase::StartOnGlobal(engine::Routine routine, std::string_view what)
{
    QeGlobalObject* host = QeGlobalObject::Instance();
    if (host == nullptr)
    {
        QeLogger::LogError("[QeSoundManager] no global object to run {0} on", what);
        return {};
    }
    return host->StartRoutine(std::move(routine));
}

void QeSoundBase::StartAutoRelease(QeSoundInstance instance, float releaseTime, bool keepVolume,
                                   std::function<void()> callback)
{
    (void)StartOnGlobal(
        AutoRelease(weak_from_this(), std::move(instance), releaseTime, keepVolume, std::move(callback)),
        "the release of a sound");
}

engine::Routine QeSoundBase::AutoRelease(std::weak_ptr<QeSoundBase> channel, QeSoundInstance instance,
                                         float releaseTime, bool keepVolume, std::function<void()> callback)
{
    {
        // The strong reference lives only in this inner block. Held across the wait, it would keep
        // the channel alive until the release time instead of letting it go with the manager.
        std::shared_ptr<QeSoundBase> self = channel.lock();
        if (!self || !instance.IsValid())
            co_return;
        if (!keepVolume)
            instance.SetVolume(self->soundVolume);
        instance.Start();
        // The list holds a copy that compares equal to the routine's own handle, which is how the
        // erase after the wait finds the entry.
        self->eventList.push_back(instance);
    }
    co_await engine::WaitForSeconds{releaseTime};
    std::shared_ptr<QeSoundBase> self = channel.lock();
    if (!self)
        co_return;
    // A sound stopped meanwhile (its slot, StopAllSound) is gone already; only its entry is left.
    std::erase(self->eventList, instance);
    // A sound that was stopped early ends the routine here without the callback, so the callback
    // runs only after the full release time.
    if (!instance.IsValid())
        co_return;
    instance.Stop(QeStopMode::Immediate);
    instance.Release();
    if (callback)
        callback();
}

void QeSoundBase::SetVolume(float volume)
{
    soundVolume = volume;
}

void QeSoundBase::ResumeAllSound()
{
    for (const QeSoundInstance& instance : eventList)
    {
        // A failed pause query counts as not paused, and the instance is left as it is.
        if (instance.IsValid() && instance.GetPaused().value_or(false))
            instance.SetPaused(false);
    }
}

void QeSoundBase::PauseAllSound()
{
    for (const QeSoundInstance& instance : eventList)
    {
        if (instance.IsValid())
            instance.SetPaused(true);
    }
}

void QeSoundBase::StopAllSound()
{
    if (eventList.empty())
        return;
    // Stopping touches only the engine, yet take the list first so nothing can change it under us.
    std::vector<QeSoundInstance> listed = std::move(eventList);
    // AutoRelease routines still waiting later find no entry to erase and an invalid handle, so
    // they end without stopping anything a second time.
    eventList.clear();
    for (const QeSoundInstance& instance : listed)
        StopSound(instance, QeStopMode::Immediate);
}
