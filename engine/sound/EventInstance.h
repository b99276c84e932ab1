#pragma once

#include "engine/sound/SoundEngine.h"

#include <memory>
#include <optional>
#include <string_view>

namespace engine::sound
{

// An event's description as a value: the engine it lives in (held weakly) and its id.
class EventDescription
{
public:
    EventDescription() = default;
    EventDescription(std::weak_ptr<const ISoundEngine> engine, DescriptionId id)
        : _engine(std::move(engine)), _id(id)
    {
    }

    bool IsValid() const;
    std::optional<float> GetUserPropertyFloat(std::string_view name) const;
    std::optional<int32_t> GetUserPropertyInt(std::string_view name) const;
    DescriptionId Id() const { return _id; }

private:
    std::weak_ptr<const ISoundEngine> _engine;
    DescriptionId _id;
};

// One sound as a value that may be kept across frames: the engine (held weakly, so an engine
// replaced meanwhile makes the handle invalid rather than dangling) and the instance id. A
// default-constructed handle is the empty, invalid instance. Copies refer to the same sound.
class EventInstance
{
public:
    EventInstance() = default;
    EventInstance(std::weak_ptr<ISoundEngine> engine, InstanceId id) : _engine(std::move(engine)), _id(id) {}

    // An instance of the event at `path` on `engine`; the empty instance for an unknown path or
    // without an engine.
    static EventInstance Create(const std::shared_ptr<ISoundEngine>& engine, std::string_view path);

    bool IsValid() const;
    void Start() const;
    void Stop(StopMode mode) const;
    void Release() const;
    void SetPaused(bool paused) const;
    // None when the instance is not valid.
    std::optional<bool> GetPaused() const;
    void SetVolume(float volume) const;
    void SetTimelinePosition(int32_t milliseconds) const;
    // None when the instance is not valid.
    std::optional<EventDescription> GetDescription() const;

    InstanceId Id() const { return _id; }
    friend bool operator==(const EventInstance& a, const EventInstance& b) { return a._id == b._id; }

private:
    std::shared_ptr<ISoundEngine> Engine() const;

    std::weak_ptr<ISoundEngine> _engine;
    InstanceId _id;
};

} // namespace engine::sound
