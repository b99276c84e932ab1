/*
 * Keeps the life of a particle effect as numbers: a living particle is nothing but its age in
 * _ages. Play, Stop and Clear reach the systems given by Targets, while Update ages particles,
 * emits new ones and notices the end. _emitting says whether new particles come; _playing can
 * outlast it while the last ones of a finished cycle die.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"

#include <algorithm>
#include <cmath>

namespace engine
{

void ParticleSystem::SetStartSpeed(float speed)
{
    _requests.push_back({ParticleRequest::Kind::SetStartSpeed, speed});
    _startSpeed = speed;
}

void ParticleSystem::SetSimulationSpeed(float speed)
{
    // The log keeps the speed as asked and the field the clamped one: -2 is recorded as -2 but
    // runs as 0.
    _requests.push_back({ParticleRequest::Kind::SetSpeed, speed});
    _simulationSpeed = std::max(0.0f, speed);
}

void ParticleSystem::SetStartColor(const Color& color)
{
    _requests.push_back({ParticleRequest::Kind::SetStartColor, 0.0f});
    _startColor = color;
}

void ParticleSystem::SetShaderName(std::string shader)
{
    _requests.push_back({ParticleRequest::Kind::SetShader, 0.0f});
    _shader = std::move(shader);
}

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren)
{
    if (!withChildren || Owner() == nullptr)
        return {this};
    // Inactive ones count: stopping or clearing an effect reaches all of it.
    return Owner()->GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren)
{
    for (ParticleSystem* system : Targets(withChildren))
        system->PlayOne();
}

void ParticleSystem::Stop(bool withChildren, ParticleStop behaviour)
{
    for (ParticleSystem* system : Targets(withChildren))
        system->StopOne(behaviour);
}

void ParticleSystem::Clear(bool withChildren)
{
    for (ParticleSystem* system : Targets(withChildren))
    {
        system->_requests.push_back({ParticleRequest::Kind::Clear, 0.0f});
        system->_ages.clear();
        // A system that had already finished emitting was only waiting for its particles, so
        // clearing them ends it here.
        if (!system->_emitting)
            system->_playing = false;
    }
}

// A system that has stopped emitting but still has particles starts a new cycle, and the old
// particles live on beside the new burst.
void ParticleSystem::PlayOne()
{
    _requests.push_back({ParticleRequest::Kind::Play, 0.0f});
    if (_playing && _emitting)
        return;
    _playing = true;
    _emitting = true;
    _time = 0.0;
    _pending = 0.0;
    // Keeps an Update later in this frame from ageing the burst that is about to be released.
    _holdFrame = Time::FrameCount();
    Emit(_burst);
}

// _playing drops at once, even when particles remain; Update goes on ageing them because it also
// checks _ages.
void ParticleSystem::StopOne(ParticleStop behaviour)
{
    _requests.push_back({ParticleRequest::Kind::Stop, 0.0f});
    _playing = false;
    _emitting = false;
    if (behaviour == ParticleStop::StopEmittingAndClear)
        _ages.clear();
}

void ParticleSystem::Emit(int count)
{
    // With 10 allowed and 8 alive, a request for 5 adds 2 and the rest are dropped. If the maximum
    // was lowered below the living count, room is negative and nothing is added.
    int room = _maxParticles - static_cast<int>(_ages.size());
    for (int i = 0; i < std::min(count, room); ++i)
        _ages.push_back(0.0);
}

void ParticleSystem::OnEnable()
{
    if (_playOnAwake)
        PlayOne();
}

void ParticleSystem::OnDisable()
{
    _playing = false;
    _emitting = false;
    _ages.clear();
}

void ParticleSystem::Update()
{
    if (_holdFrame == Time::FrameCount() || (!_emitting && _ages.empty()))
        return;
    double seconds = (_unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * _simulationSpeed;
    if (seconds <= 0.0)
        return;
    // Ageing comes before emission, so particles released in this update start at age 0.
    for (double& age : _ages)
        age += seconds;
    std::erase_if(_ages, [this](double age) { return age >= _startLifetime; });

    if (_emitting)
    {
        double step = seconds;
        // The last step is cut to what remains of the duration: at 4.9 of 5 seconds, a step of 0.3
        // emits for 0.1. The max covers a duration shortened to below _time.
        if (!_loop && _time + step >= _duration)
        {
            step = std::max(0.0, _duration - _time);
            _emitting = false;
        }
        _time += step;
        // Carries the fraction between frames so low rates still emit: at 10 a second and steps of
        // 0.016, each adds 0.16, and the seventh reaches 1.12, releasing one and keeping 0.12.
        _pending += _emissionRate * step;
        int whole = static_cast<int>(std::floor(_pending));
        _pending -= whole;
        Emit(whole);
        // Time past the end carries over, so 5.1 of 5 becomes 0.1. A step spanning several cycles
        // still gives one burst.
        if (_loop && _duration > 0.0 && _time >= _duration)
        {
            // A new cycle with its own burst.
            _time = std::fmod(_time, _duration);
            Emit(_burst);
        }
    }
    if (!_emitting && _ages.empty())
        _playing = false;
}

void ParticleSystem::ReadProperties(const PropertyReader& reader)
{
    reader.Double("duration", _duration);
    // Passing the value through its own setter clamps negative input to 0. The speeds, colour and
    // shader below go straight to the fields, because their setters would add entries to
    // _requests.
    SetDuration(_duration);
    reader.Bool("loop", _loop);
    reader.Bool("playOnAwake", _playOnAwake);
    reader.Double("startLifetime", _startLifetime);
    SetStartLifetime(_startLifetime);
    reader.Double("emissionRate", _emissionRate);
    SetEmissionRate(_emissionRate);
    reader.Int("burst", _burst);
    _burst = std::max(0, _burst);
    reader.Int("maxParticles", _maxParticles);
    _maxParticles = std::max(0, _maxParticles);
    reader.Float("startSpeed", _startSpeed);
    reader.Float("simulationSpeed", _simulationSpeed);
    _simulationSpeed = std::max(0.0f, _simulationSpeed);
    reader.ColorValue("startColor", _startColor);
    reader.String("shader", _shader);
    reader.Bool("unscaledTime", _unscaledTime);
}

std::unique_ptr<Component> ParticleSystem::Clone() const
{
    // Copies everything, then resets the running state, so the settings are what carries over.
    auto copy = std::make_unique<ParticleSystem>(*this);
    copy->_playing = false;
    copy->_emitting = false;
    copy->_ages.clear();
    copy->_requests.clear();
    copy->_time = 0.0;
    copy->_pending = 0.0;
    return copy;
}

} // namespace engine
