#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Subscription.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// One thing asked of an Animator, as recorded for tests.
struct AnimatorRequest
{
    enum class Kind
    {
        Play,
        CrossFade,
        Stop,
        Restart,
        SetSpeed,
        SetLayerWeight,
        SetBool,
        SetInt,
        SetFloat,
        SetTrigger,
        ResetTrigger,
        FireEvent,
        SetRootMotion,
    };
    Kind kind = Kind::Play;
    std::string name; // state, parameter or event function; empty for Stop, Restart, SetSpeed
    int layer = -1;
    float value = 0.0f; // normalised time or fade, speed, weight, parameter value
};

// An animation event that was fired (by a state's timeline or on request).
struct FiredAnimationEvent
{
    std::string state; // empty for one fired on request
    std::string function;
    CallArg argument;
};

// The animator stand-in: plays named states on layers from a per-template table
// (AnimatorController) on the frame clock, without drawing anything.
//
// Each layer has a current state with a normalised time (0 at its start, 1 after one
// play-through; looping states go on counting, others keep counting past 1 but hold their last
// frame). The animator advances in the late-update pass, after every Update has set its
// parameters: transitions whose conditions hold are taken first, then the states' times move
// by the frame time times the animator's and the state's speed. A state entered in a frame
// starts counting in the next one. Playing a state, entering it through a transition or
// enabling the animator calls the state's enter operations and the enter listeners, and plays
// the clip of the state's name of a KeyframeAnimation on the same object, when it has one: the
// state's motion.
//
// Animation events are calls by name at normalised times: when a state's time crosses one, the
// named operation is called on every component of the animator's object that declares it in
// its allow-list (SceneObject::SendNamedCall; a routine it returns is started). A name no
// component declares is logged. FireEvent does the same on request.
//
// Enabling the animator (or activating its object) puts every layer back in its default state
// at time 0 and every parameter at its default. Everything asked is recorded (Requests).
// Misuse (an unknown state, layer or parameter) is logged and recorded, and changes nothing.
class Animator final : public Component
{
public:
    Animator();
    ~Animator() override;

    // Replaces the table; the layers restart in their default states.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return _controller.get(); }

    // ---- Layers ----

    int LayerCount() const { return static_cast<int>(_layers.size()); }
    // The index of the layer of that name, or -1.
    int GetLayerIndex(std::string_view name) const;
    std::string LayerName(int layer) const;
    float LayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // ---- Playback ----

    // Enters the state on the layer (-1: the first layer that has it) at the normalised time,
    // cutting any cross-fade. Without a time the state starts at 0, unless it is the layer's
    // current state already, which then goes on where it is.
    void Play(std::string_view state, int layer = -1, std::optional<float> normalizedTime = std::nullopt);
    // Cross-fades to the state over `normalizedDuration` times the length of the state left; the
    // state starts at `normalizedOffset`. During the fade the left state stays current and the
    // new one is the next state; both advance and fire their events.
    void CrossFade(std::string_view state, float normalizedDuration, int layer = -1,
                   float normalizedOffset = 0.0f);
    // Holds every layer where it is until the next Play, CrossFade or Restart.
    void Stop();
    bool IsStopped() const { return _stopped; }
    // The current state of the layer (every layer for -1) again from time 0, playing.
    void Restart(int layer = -1);
    float Speed() const { return _speed; }
    // Negative speeds are logged and taken as 0.
    void SetSpeed(float speed);
    // Whether the states' motion moves the object (root motion); recorded, nothing moves here.
    bool ApplyRootMotion() const { return _applyRootMotion; }
    void SetApplyRootMotion(bool apply);
    bool UsesUnscaledTime() const { return _unscaledTime; }
    void SetUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }

    // ---- What a layer plays (layer 0 unless given; an unknown layer answers empty / 0) ----

    std::string CurrentState(int layer = 0) const;
    bool IsInState(std::string_view state, int layer = 0) const { return CurrentState(layer) == state; }
    float NormalizedTime(int layer = 0) const;
    // Seconds of one play-through of the current state.
    float ClipLength(int layer = 0) const;
    // The current state has played through at least once (normalised time 1 or more) and no
    // cross-fade runs.
    bool PlayedToEnd(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    // The state a cross-fade leads to; empty when none runs.
    std::string NextState(int layer = 0) const;
    // Whether the state exists on the layer (any layer for -1).
    bool HasState(std::string_view state, int layer = -1) const;
    // The length of the first state of that name, 0 when none.
    float StateLength(std::string_view state) const;
    // Every state name, layer by layer (the clips of the table).
    std::vector<std::string> ClipNames() const;

    // ---- Parameters ----

    const std::vector<AnimatorParameter>& Parameters() const;
    bool HasParameter(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    // A trigger stays set until a transition consumes it or ResetTrigger clears it.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const { return GetBool(name); }

    // ---- Events and listeners ----

    // Fires an animation event now, as a state's timeline would. False when no component of
    // the object declares the name (logged).
    bool FireEvent(std::string_view function, const CallArg& argument = {});
    // Called with (layer, state) each time a state is entered. The token removes the listener.
    Subscription OnStateEnter(std::function<void(int, const std::string&)> listener);

    // ---- The record ----

    const std::vector<AnimatorRequest>& Requests() const { return _requests; }
    const std::vector<FiredAnimationEvent>& FiredEvents() const { return _fired; }
    void ClearRecord();

    // The table as in AnimatorController, plus "speed", "unscaledTime" and "applyRootMotion". A malformed
    // table is logged and the animator left without one.
    void ReadProperties(const engine::PropertyReader& read) override;
    // A copy plays the same table from the same place, without the original's listeners or record.
    std::unique_ptr<Component> Clone() const override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Layer
    {
        int state = -1;
        double time = 0.0;     // normalised
        bool fromStart = true; // events at exactly `time` fire on the next advance
        long long holdFrame = -1;
        int next = -1;
        double nextTime = 0.0;
        bool nextFromStart = true;
        double fadeSeconds = 0.0;
        double fadeElapsed = 0.0;
        float weight = 1.0f;
    };
    struct PendingEvent
    {
        std::string state;
        AnimationEvent event;
    };
    struct PendingEnter
    {
        int layer;
        std::string state;
    };

    const AnimatorLayer* LayerSpec(int layer) const;
    const AnimatorState* StateSpec(int layer, int state) const;
    // The layer to play a state on: the given one, or the first having it for -1; -1 when none.
    int ResolveLayer(std::string_view state, int layer, const char* what);
    void ResetLayers();
    void Enter(int layer, int state, double time);
    bool ConditionsHold(const AnimatorTransition& transition) const;
    void ConsumeTriggers(const AnimatorTransition& transition);
    void TakeTransitions(int layer);
    void Advance(int layer, double seconds);
    void CollectEvents(int layer, int state, double from, double to, bool inclusive);
    void Flush();
    float* ParameterValue(std::string_view name, AnimatorParameterType type, const char* what);
    const float* ParameterValue(std::string_view name) const;
    void Record(AnimatorRequest::Kind kind, std::string name, int layer, float value);

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<Layer> _layers;
    std::map<std::string, float, std::less<>> _values;
    float _speed = 1.0f;
    bool _unscaledTime = false;
    bool _applyRootMotion = false;
    bool _stopped = false;
    std::vector<PendingEvent> _pendingEvents;
    std::vector<PendingEnter> _pendingEnters;
    std::shared_ptr<std::vector<std::pair<uint64_t, std::function<void(int, const std::string&)>>>>
        _listeners;
    uint64_t _nextListener = 1;
    std::vector<AnimatorRequest> _requests;
    std::vector<FiredAnimationEvent> _fired;
};

} // namespace engine
