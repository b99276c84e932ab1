#pragma once

#include "engine/runtime/Component.h"
#include "engine/ui/Color.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine
{

enum class ParticleStop
{
    StopEmitting,         // living particles fade out over their lifetime
    StopEmittingAndClear, // and every particle goes at once
};

// One thing asked of a ParticleSystem, as recorded for tests.
struct ParticleRequest
{
    enum class Kind
    {
        Play,
        Stop,
        Clear,
        SetSpeed,
        SetStartSpeed,
        SetStartColor,
        SetShader,
    };
    Kind kind = Kind::Play;
    float value = 0.0f; // the speed for SetSpeed / SetStartSpeed
};

// The particle stand-in: nothing is drawn, but the system counts its particles on the frame
// clock so tests can see it play, stop and finish. While emitting it releases a burst at the
// start of each cycle and EmissionRate particles a second, each living StartLifetime seconds,
// never more than MaxParticles at once. A system that does not loop stops emitting after
// Duration seconds. Time runs as scaled frame time (unscaled with UnscaledTime) times
// SimulationSpeed. Every request is recorded. Main thread only.
class ParticleSystem final : public Component
{
public:
    // ---- Settings ----

    double Duration() const { return _duration; }
    void SetDuration(double seconds) { _duration = seconds > 0.0 ? seconds : 0.0; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    double StartLifetime() const { return _startLifetime; }
    void SetStartLifetime(double seconds) { _startLifetime = seconds > 0.0 ? seconds : 0.0; }
    double EmissionRate() const { return _emissionRate; }
    void SetEmissionRate(double perSecond) { _emissionRate = perSecond > 0.0 ? perSecond : 0.0; }
    int Burst() const { return _burst; }
    void SetBurst(int count) { _burst = count > 0 ? count : 0; }
    int MaxParticles() const { return _maxParticles; }
    void SetMaxParticles(int count) { _maxParticles = count > 0 ? count : 0; }
    float StartSpeed() const { return _startSpeed; }
    void SetStartSpeed(float speed);
    float SimulationSpeed() const { return _simulationSpeed; }
    // Negative speeds are taken as 0.
    void SetSimulationSpeed(float speed);
    const Color& StartColor() const { return _startColor; }
    void SetStartColor(const Color& color);
    // The shader of the system's material, by name.
    const std::string& ShaderName() const { return _shader; }
    void SetShaderName(std::string shader);
    bool UnscaledTime() const { return _unscaledTime; }
    void SetUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }

    // ---- Playback (withChildren: also every particle system below this object) ----

    // Starts emitting from the start of a cycle; nothing for a system that is playing already.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStop behaviour = ParticleStop::StopEmitting);
    // Removes every living particle; emission goes on if it was on.
    void Clear(bool withChildren = true);

    // From Play until Stop, or until a system that does not loop has emitted its duration and
    // its last particle has died.
    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _emitting; }
    // Not emitting and without particles: the effect has finished (or never started).
    bool IsAlive() const { return _emitting || !_ages.empty(); }
    bool IsStopped() const { return !_playing && _ages.empty(); }
    size_t ParticleCount() const { return _ages.size(); }
    // Seconds into the current cycle.
    double Time() const { return _time; }

    const std::vector<ParticleRequest>& Requests() const { return _requests; }
    void ClearRequests() { _requests.clear(); }

    // "duration", "loop", "playOnAwake", "startLifetime", "emissionRate", "burst",
    // "maxParticles", "startSpeed", "simulationSpeed", "startColor", "shader", "unscaledTime".
    void ReadProperties(const engine::PropertyReader& read) override;
    // A copy has the settings and no particles; it plays on awake as the original would.
    std::unique_ptr<Component> Clone() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::vector<ParticleSystem*> Targets(bool withChildren);
    void PlayOne();
    void StopOne(ParticleStop behaviour);
    void Emit(int count);

    double _duration = 5.0;
    bool _loop = true;
    bool _playOnAwake = true;
    double _startLifetime = 5.0;
    double _emissionRate = 10.0;
    int _burst = 0;
    int _maxParticles = 1000;
    float _startSpeed = 5.0f;
    float _simulationSpeed = 1.0f;
    Color _startColor;
    std::string _shader;
    bool _unscaledTime = false;

    bool _playing = false;
    bool _emitting = false;
    double _time = 0.0;
    double _pending = 0.0; // fractional particles owed by the emission rate
    long long _holdFrame = -1;
    std::vector<double> _ages;
    std::vector<ParticleRequest> _requests;
};

} // namespace engine
