/*
 * Plays no audio but moves each instance along its timeline as if it did. Nothing runs in the
 * background: an instance stores its position and the clock reading it was last brought up to, and
 * Settle adds the time passed since then when a method needs the current state. Methods that
 * change an instance fetch it through Live, which settles it in place, while the const inspection
 * methods settle a copy. LoadBank supplies the events that CreateInstance looks up by path, and
 * Collect drops released instances once they have stopped.
 */
#include "engine/sound/SilentSoundEngine.h"

#include "engine/runtime/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::sound
{

SilentSoundEngine::SilentSoundEngine(Clock clock) : _clock(std::move(clock))
{
    // Calling an empty std::function throws, so a missing clock is replaced here, before Now() can
    // be called.
    if (!_clock)
        _clock = [] { return Time::RealtimeSinceStartup(); };
}

double SilentSoundEngine::Now() const
{
    return _clock();
}

// ---- Banks ----

Result<void> SilentSoundEngine::LoadBank(std::string_view name, std::span<const uint8_t> bytes)
{
    const std::string context = "bank \"" + std::string(name) + "\"";
    if (IsBankLoaded(name))
        return Error(context + " is loaded already");
    auto parsed = ParseSoundBank(bytes);
    if (!parsed)
        return parsed.GetError().WithContext(context);
    // Every path is checked before anything is stored, so a load refused for a clash leaves the
    // engine as it was.
    for (const SoundBankEvent& event : *parsed)
    {
        auto held = _events.find(event.path);
        if (held != _events.end())
            return Error(context + ": event \"" + event.path + "\" is held by bank \"" + held->second->bank +
                         "\"");
    }
    // Creates the entry even for a bank with no events; the entry itself is what IsBankLoaded
    // looks for.
    std::vector<std::shared_ptr<const Event>>& bank = _banks[std::string(name)];
    for (SoundBankEvent& data : parsed.Value())
    {
        auto event = std::make_shared<const Event>(
            Event{std::string(name), std::move(data), DescriptionId{_nextDescription++}});
        // This copy of the pointer must be made before the next line moves it into the bank's
        // list.
        _events.emplace(event->data.path, event);
        bank.push_back(std::move(event));
    }
    return {};
}

bool SilentSoundEngine::IsBankLoaded(std::string_view name) const
{
    return _banks.find(name) != _banks.end();
}

void SilentSoundEngine::UnloadBank(std::string_view name)
{
    auto bank = _banks.find(name);
    if (bank == _banks.end())
        return;
    // Instances of the bank vanish at once, playing or not and without a fade; their ids then find
    // nothing.
    std::erase_if(_instances, [&](const auto& entry) { return entry.second.event->bank == name; });
    // The bank's list names the paths to remove, so it is walked before the bank itself is erased.
    for (const auto& event : bank->second)
        _events.erase(event->data.path);
    _banks.erase(bank);
}

// ---- Instances ----

void SilentSoundEngine::Settle(Instance& instance, double now)
{
    // A clock that has gone back counts as no time passed, so a position never runs backwards
    // here.
    const double elapsed = std::max(0.0, now - instance.anchor);
    // The anchor moves even when the instance is paused or idle, so that time is not added later.
    // Paused at position 2 from clock 10 to 15, a long enough sound is at position 3 at clock 16,
    // not 8.
    instance.anchor = now;
    if (!IsActive(instance.state) || instance.paused)
        return;
    instance.position += elapsed;
    if (instance.state == PlaybackState::Stopping)
        instance.fadeLeft -= elapsed;
    const double length = instance.event->data.lengthSeconds;
    // The end of the event is tested before the fade: stopped at 4.5 of 5 seconds with a fade of
    // 1, the sound is over after 0.5 seconds, at position 5.
    if (instance.position >= length)
    {
        instance.position = length;
        instance.state = PlaybackState::Stopped;
    }
    else if (instance.state == PlaybackState::Stopping && instance.fadeLeft <= 0.0)
        instance.state = PlaybackState::Stopped;
}

SilentSoundEngine::Instance* SilentSoundEngine::Live(InstanceId id)
{
    auto found = _instances.find(id.value);
    // A released instance is out of reach for callers even while it still plays to its end.
    if (found == _instances.end() || found->second.released)
        return nullptr;
    // Time up to now must be counted under the old state before the caller changes it; otherwise a
    // pause would swallow what had already played.
    Settle(found->second, Now());
    return &found->second;
}

std::optional<SilentSoundEngine::Instance> SilentSoundEngine::Snapshot(InstanceId id) const
{
    auto found = _instances.find(id.value);
    if (found == _instances.end() || found->second.released)
        return std::nullopt;
    // Settling a copy keeps the query free of side effects: the stored anchor stays, and the next
    // Live measures from it.
    Instance copy = found->second;
    Settle(copy, Now());
    return copy;
}

void SilentSoundEngine::Collect()
{
    const double now = Now();
    for (auto it = _instances.begin(); it != _instances.end();)
    {
        Instance& instance = it->second;
        // An unpaused sound released at 2 of 5 seconds plays on and is erased by the first Collect
        // that runs 3 or more seconds later.
        if (instance.released)
            Settle(instance, now);
        if (instance.released && !IsActive(instance.state))
            it = _instances.erase(it);
        else
            ++it;
    }
}

InstanceId SilentSoundEngine::CreateInstance(std::string_view path)
{
    Collect();
    auto event = _events.find(path);
    if (event == _events.end())
        return {};
    // The counter only goes up, so an id kept after its instance was erased does not reach a newer
    // one.
    const InstanceId id{_nextInstance++};
    Instance instance;
    instance.event = event->second;
    instance.anchor = Now();
    _instances.emplace(id.value, std::move(instance));
    return id;
}

bool SilentSoundEngine::IsValid(InstanceId instance) const
{
    auto found = _instances.find(instance.value);
    // Validity does not depend on time, so nothing is settled. An instance that has stopped but
    // was not released stays valid and can be started again.
    return found != _instances.end() && !found->second.released;
}

void SilentSoundEngine::Start(InstanceId id)
{
    Instance* instance = Live(id);
    if (instance == nullptr)
        return;
    // A position set beforehand serves one start only; the next begins at 0 again. Starting a
    // playing instance restarts it, and the paused flag is left as it is.
    instance->position = instance->startPosition.value_or(0.0);
    instance->startPosition.reset();
    instance->fadeLeft = 0.0;
    instance->state = PlaybackState::Playing;
    // A start at or past the end is over at once.
    Settle(*instance, instance->anchor);
}

void SilentSoundEngine::Stop(InstanceId id, StopMode mode)
{
    Instance* instance = Live(id);
    if (instance == nullptr || !IsActive(instance->state))
        return;
    const double fade = instance->event->data.fadeOutSeconds;
    // Without a fade length both modes stop at once. A second fading stop matches neither branch,
    // so a running fade is not begun anew, while an immediate stop cuts it short.
    if (mode == StopMode::Immediate || fade <= 0.0)
        instance->state = PlaybackState::Stopped;
    else if (instance->state == PlaybackState::Playing)
    {
        instance->state = PlaybackState::Stopping;
        instance->fadeLeft = fade;
    }
}

void SilentSoundEngine::Release(InstanceId id)
{
    Instance* instance = Live(id);
    if (instance == nullptr)
        return;
    instance->released = true;
    // Erases the instance right away if it is not active, so the pointer must not be used after
    // this call.
    Collect();
}

void SilentSoundEngine::SetPaused(InstanceId id, bool paused)
{
    if (Instance* instance = Live(id))
        instance->paused = paused;
}

std::optional<bool> SilentSoundEngine::GetPaused(InstanceId id) const
{
    auto found = _instances.find(id.value);
    if (found == _instances.end() || found->second.released)
        return std::nullopt;
    return found->second.paused;
}

void SilentSoundEngine::SetVolume(InstanceId id, float volume)
{
    // NaN and infinity are ignored and the old volume stays; a negative volume becomes 0.
    if (Instance* instance = Live(id); instance != nullptr && std::isfinite(volume))
        instance->volume = std::max(0.0f, volume);
}

void SilentSoundEngine::SetTimelinePosition(InstanceId id, int32_t milliseconds)
{
    Instance* instance = Live(id);
    if (instance == nullptr || milliseconds < 0)
        return;
    const double seconds = milliseconds / 1000.0;
    // An active instance jumps now, while an idle one keeps the position for its next start.
    if (IsActive(instance->state))
    {
        instance->position = seconds;
        // Passing the instance's own anchor adds no time and only tests for the end: unpaused, a
        // jump to 7000 ms in an event of 5 seconds stops it at 5.
        Settle(*instance, instance->anchor);
    }
    else
        instance->startPosition = seconds;
}

// ---- Descriptions ----

std::optional<DescriptionId> SilentSoundEngine::GetDescription(InstanceId id) const
{
    auto found = _instances.find(id.value);
    if (found == _instances.end() || found->second.released)
        return std::nullopt;
    return found->second.event->description;
}

const SilentSoundEngine::Event* SilentSoundEngine::FindEvent(DescriptionId description) const
{
    if (!description)
        return nullptr;
    // Holds only events of loaded banks, so a description becomes invalid when its bank is
    // unloaded.
    for (const auto& [path, event] : _events)
    {
        if (event->description == description)
            return event.get();
    }
    return nullptr;
}

bool SilentSoundEngine::IsValid(DescriptionId description) const
{
    return FindEvent(description) != nullptr;
}

std::optional<float> SilentSoundEngine::GetUserPropertyFloat(DescriptionId description,
                                                             std::string_view name) const
{
    const Event* event = FindEvent(description);
    if (event == nullptr)
        return std::nullopt;
    for (const SoundBankEvent::Property& property : event->data.properties)
    {
        if (property.name == name)
            return static_cast<float>(property.value);
    }
    return std::nullopt;
}

std::optional<int32_t> SilentSoundEngine::GetUserPropertyInt(DescriptionId description,
                                                             std::string_view name) const
{
    const Event* event = FindEvent(description);
    if (event == nullptr)
        return std::nullopt;
    for (const SoundBankEvent::Property& property : event->data.properties)
    {
        if (property.name != name)
            continue;
        const double value = property.value;
        // The first property of that name decides: 2.0 gives 2, while 2.5 or a value too large for
        // the cast gives none and the search ends.
        if (value != std::floor(value) || value < std::numeric_limits<int32_t>::min() ||
            value > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return static_cast<int32_t>(value);
    }
    return std::nullopt;
}

// ---- Inspection ----

std::optional<SilentSoundEngine::PlaybackState> SilentSoundEngine::State(InstanceId id) const
{
    auto instance = Snapshot(id);
    return instance ? std::optional(instance->state) : std::nullopt;
}

std::optional<double> SilentSoundEngine::TimelineSeconds(InstanceId id) const
{
    auto instance = Snapshot(id);
    if (!instance)
        return std::nullopt;
    // Before the first start the position is still waiting in startPosition. After a stop, the
    // place where the sound ended is reported, even if another has been set for the next start.
    if (instance->state == PlaybackState::Created)
        return instance->startPosition.value_or(0.0);
    return instance->position;
}

std::optional<float> SilentSoundEngine::Volume(InstanceId id) const
{
    auto instance = Snapshot(id);
    return instance ? std::optional(instance->volume) : std::nullopt;
}

std::optional<std::string> SilentSoundEngine::EventPath(InstanceId id) const
{
    auto instance = Snapshot(id);
    return instance ? std::optional(instance->event->data.path) : std::nullopt;
}

size_t SilentSoundEngine::ActiveCount() const
{
    // One reading serves all instances, so they are compared at the same moment. Released
    // instances that are still playing are counted too.
    const double now = Now();
    return static_cast<size_t>(std::count_if(_instances.begin(), _instances.end(),
                                             [&](const auto& entry)
                                             {
                                                 Instance copy = entry.second;
                                                 Settle(copy, now);
                                                 return IsActive(copy.state);
                                             }));
}

std::vector<std::string> SilentSoundEngine::LoadedBanks() const
{
    std::vector<std::string> names;
    for (const auto& [name, events] : _banks)
        names.push_back(name);
    return names;
}

} // namespace engine::sound
