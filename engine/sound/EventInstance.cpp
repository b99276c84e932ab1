/*
 * Forwards calls on small value handles to a sound engine they hold only weakly. Each forwarded
 * call locks the pointer first, so the engine lives at least until that call returns; when the
 * engine is gone the call does nothing or answers false or none. EventInstance does this through
 * Engine(), and GetDescription hands the same engine on to the EventDescription it makes.
 */
#include "engine/sound/EventInstance.h"

namespace engine::sound
{

bool EventDescription::IsValid() const
{
    auto engine = _engine.lock();
    // A default-constructed description has no engine to lock, so it is invalid without any engine
    // being asked.
    return engine && _id && engine->IsValid(_id);
}

std::optional<float> EventDescription::GetUserPropertyFloat(std::string_view name) const
{
    auto engine = _engine.lock();
    return engine ? engine->GetUserPropertyFloat(_id, name) : std::nullopt;
}

std::optional<int32_t> EventDescription::GetUserPropertyInt(std::string_view name) const
{
    auto engine = _engine.lock();
    return engine ? engine->GetUserPropertyInt(_id, name) : std::nullopt;
}

EventInstance EventInstance::Create(const std::shared_ptr<ISoundEngine>& engine, std::string_view path)
{
    if (!engine)
        return {};
    const InstanceId id = engine->CreateInstance(path);
    // The handle returned here holds neither engine nor id, so its later calls end in Engine().
    if (!id)
        return {};
    return EventInstance(engine, id);
}

std::shared_ptr<ISoundEngine> EventInstance::Engine() const
{
    // The empty instance reaches no engine: an event missing from the banks costs no engine call.
    return _id ? _engine.lock() : nullptr;
}

bool EventInstance::IsValid() const
{
    auto engine = Engine();
    return engine && engine->IsValid(_id);
}

void EventInstance::Start() const
{
    if (auto engine = Engine())
        engine->Start(_id);
}

void EventInstance::Stop(StopMode mode) const
{
    if (auto engine = Engine())
        engine->Stop(_id, mode);
}

void EventInstance::Release() const
{
    if (auto engine = Engine())
        engine->Release(_id);
}

void EventInstance::SetPaused(bool paused) const
{
    if (auto engine = Engine())
        engine->SetPaused(_id, paused);
}

std::optional<bool> EventInstance::GetPaused() const
{
    auto engine = Engine();
    return engine ? engine->GetPaused(_id) : std::nullopt;
}

void EventInstance::SetVolume(float volume) const
{
    if (auto engine = Engine())
        engine->SetVolume(_id, volume);
}

void EventInstance::SetTimelinePosition(int32_t milliseconds) const
{
    if (auto engine = Engine())
        engine->SetTimelinePosition(_id, milliseconds);
}

std::optional<EventDescription> EventInstance::GetDescription() const
{
    auto engine = Engine();
    if (!engine)
        return std::nullopt;
    std::optional<DescriptionId> id = engine->GetDescription(_id);
    // The engine can be alive and still have no answer, for example once the instance has been
    // released.
    if (!id)
        return std::nullopt;
    // The description gets a weak pointer to a const engine: it neither keeps the engine alive nor
    // can change it.
    return EventDescription(std::weak_ptr<const ISoundEngine>(engine), *id);
}

} // namespace engine::sound
