/*
 * Plays named states on layers by moving normalised times on the frame clock, and reports progress
 * as calls by name and to listeners. Requests such as Play or SetTrigger change the layers or
 * parameter values at once, while LateUpdate takes transitions and moves the times. State entries
 * and timeline events found on the way are only queued; Flush delivers them once the layer data is
 * consistent, because a receiver may call back into the animator. The controller table is shared
 * and constant, whereas _layers and _values belong to one animator and are rebuilt from the table
 * by ResetLayers.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/KeyframeAnimation.h"
#include "engine/log/Log.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine
{

namespace
{

const std::vector<AnimatorParameter>& NoParameters()
{
    // Parameters returns a reference, so the answer without a controller needs a list that
    // outlives the call.
    static const std::vector<AnimatorParameter> none;
    return none;
}

const char* TypeText(AnimatorParameterType type)
{
    switch (type)
    {
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Int:
        return "int";
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    return "?";
}

} // namespace

// The listener list is held by a shared pointer so that subscription tokens can watch it weakly
// and Flush can keep it alive while walking it.
Animator::Animator()
    : _listeners(
          std::make_shared<std::vector<std::pair<uint64_t, std::function<void(int, const std::string&)>>>>())
{
}

Animator::~Animator() = default;

std::unique_ptr<Component> Animator::Clone() const
{
    auto copy = std::make_unique<Animator>(*this);
    // The copy constructor shares the list pointer. Without a new list, a listener added to either
    // animator would be called by both.
    copy->_listeners =
        std::make_shared<std::vector<std::pair<uint64_t, std::function<void(int, const std::string&)>>>>();
    // Undelivered entries and events stay with the original; the copy would otherwise announce
    // them a second time.
    copy->_requests.clear();
    copy->_fired.clear();
    copy->_pendingEvents.clear();
    copy->_pendingEnters.clear();
    return copy;
}

// Requests call this before they check their arguments, so a refused one is in the record too,
// with the value as asked.
void Animator::Record(AnimatorRequest::Kind kind, std::string name, int layer, float value)
{
    _requests.push_back({kind, std::move(name), layer, value});
}

void Animator::ClearRecord()
{
    _requests.clear();
    _fired.clear();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller)
{
    _controller = std::move(controller);
    // Layer and state indices mean nothing in another table, so the layers are rebuilt before
    // Flush announces the default states. With a null controller there are no layers afterwards.
    ResetLayers();
    Flush();
}

// ---- Layers ----

const AnimatorLayer* Animator::LayerSpec(int layer) const
{
    // Covers a missing controller as well as an index out of range, so callers need only one null
    // check.
    if (!_controller || layer < 0 || layer >= static_cast<int>(_controller->layers.size()))
        return nullptr;
    return &_controller->layers[static_cast<size_t>(layer)];
}

const AnimatorState* Animator::StateSpec(int layer, int state) const
{
    const AnimatorLayer* definition = LayerSpec(layer);
    // A layer that plays nothing has state -1, which gives null here.
    if (definition == nullptr || state < 0 || state >= static_cast<int>(definition->states.size()))
        return nullptr;
    return &definition->states[static_cast<size_t>(state)];
}

int Animator::GetLayerIndex(std::string_view name) const
{
    if (!_controller)
        return -1;
    for (size_t i = 0; i < _controller->layers.size(); ++i)
    {
        if (_controller->layers[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

std::string Animator::LayerName(int layer) const
{
    const AnimatorLayer* definition = LayerSpec(layer);
    return definition != nullptr ? definition->name : std::string();
}

float Animator::LayerWeight(int layer) const
{
    return layer >= 0 && layer < LayerCount() ? _layers[static_cast<size_t>(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight)
{
    Record(AnimatorRequest::Kind::SetLayerWeight, LayerName(layer), layer, weight);
    if (layer < 0 || layer >= LayerCount())
    {
        Logger::Write(LogLevel::Warning, "[Animator] '" + Name() + "' has no layer " + std::to_string(layer));
        return;
    }
    // The weight is kept within 0 to 1: a request for 1.5 is recorded as 1.5 but stored as 1.
    _layers[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// Rebuilds layers and parameter values from the table and lifts a Stop. The default states are
// queued as entered, so the caller decides whether to Flush or to drop them.
void Animator::ResetLayers()
{
    _layers.clear();
    _values.clear();
    _stopped = false;
    if (!_controller)
        return;
    for (const AnimatorParameter& parameter : _controller->parameters)
        _values[parameter.name] = parameter.defaultValue;
    // Enter indexes _layers, so every slot has to exist before the loop.
    _layers.resize(_controller->layers.size());
    for (size_t i = 0; i < _controller->layers.size(); ++i)
    {
        const AnimatorLayer& definition = _controller->layers[i];
        _layers[i].weight = definition.weight;
        // A layer without states keeps state -1, which TakeTransitions and Advance skip.
        if (definition.states.empty())
            continue;
        // Without a default name the first state is used; a name the layer does not have gives a
        // negative index, which is raised to 0 as well.
        int state = definition.defaultState.empty() ? 0 : definition.StateIndex(definition.defaultState);
        Enter(static_cast<int>(i), std::max(state, 0), 0.0);
    }
}

// ---- Playback ----

int Animator::ResolveLayer(std::string_view state, int layer, const char* what)
{
    if (layer == -1)
    {
        for (int i = 0; i < LayerCount(); ++i)
        {
            // _layers is sized from the controller's layers, so LayerSpec is not null for an index
            // below LayerCount.
            if (LayerSpec(i)->StateIndex(state) >= 0)
                return i;
        }
    }
    else if (const AnimatorLayer* definition = LayerSpec(layer);
             definition != nullptr && definition->StateIndex(state) >= 0)
        return layer;
    Logger::Write(LogLevel::Warning, std::string("[Animator] ") + what + ": '" + Name() + "' has no state '" +
                                         std::string(state) + "' on layer " + std::to_string(layer));
    return -1;
}

// Puts a state on the layer at once and cuts any cross-fade. Both indices must be valid, since the
// state's name is read without a check. Nothing is called from here; the entry is announced by the
// next Flush.
void Animator::Enter(int layer, int state, double time)
{
    Layer& entry = _layers[static_cast<size_t>(layer)];
    entry.state = state;
    entry.time = time;
    // Lets an event placed exactly at the start time fire on the first advance.
    entry.fromStart = true;
    entry.next = -1;
    entry.fadeSeconds = 0.0;
    entry.fadeElapsed = 0.0;
    // Holds the layer for the rest of this frame, so the state is seen at its start time before it
    // moves.
    entry.holdFrame = Time::FrameCount();
    _pendingEnters.push_back({layer, StateSpec(layer, state)->name});
}

void Animator::Play(std::string_view state, int layer, std::optional<float> normalizedTime)
{
    Record(AnimatorRequest::Kind::Play, std::string(state), layer, normalizedTime.value_or(0.0f));
    int target = ResolveLayer(state, layer, "Play");
    if (target < 0)
        return;
    // Cleared before the early return below, so playing the state that is already current resumes
    // a stopped animator.
    _stopped = false;
    int index = LayerSpec(target)->StateIndex(state);
    Layer& entry = _layers[static_cast<size_t>(target)];
    // Only a layer that is not fading goes on undisturbed. During a fade, playing the state being
    // left starts it again and drops the fade.
    if (!normalizedTime && entry.state == index && entry.next < 0)
        return;
    Enter(target, index, normalizedTime.value_or(0.0f));
    Flush();
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer, float normalizedOffset)
{
    Record(AnimatorRequest::Kind::CrossFade, std::string(state), layer, normalizedDuration);
    int target = ResolveLayer(state, layer, "CrossFade");
    if (target < 0)
        return;
    _stopped = false;
    int index = LayerSpec(target)->StateIndex(state);
    Layer& entry = _layers[static_cast<size_t>(target)];
    const AnimatorState* current = StateSpec(target, entry.state);
    // The fade is relative to the state being left: 0.25 on a state of 2 seconds gives 0.5
    // seconds.
    double seconds = current != nullptr ? std::max(0.0f, normalizedDuration) * current->length : 0.0;
    // With no state to leave, a zero duration or a state of zero length there is nothing to fade
    // over, so the target is entered directly.
    if (seconds <= 0.0 || entry.state < 0)
    {
        Enter(target, index, normalizedOffset);
        Flush();
        return;
    }
    // The state being left stays current until Advance completes the fade. A fade already running
    // is replaced: its target is dropped and the new fade counts from 0.
    entry.next = index;
    entry.nextTime = normalizedOffset;
    entry.nextFromStart = true;
    entry.fadeSeconds = seconds;
    entry.fadeElapsed = 0.0;
    entry.holdFrame = Time::FrameCount();
    // The target is announced when the fade begins; Advance does not announce it again at the end.
    _pendingEnters.push_back({target, StateSpec(target, index)->name});
    Flush();
}

void Animator::Stop()
{
    Record(AnimatorRequest::Kind::Stop, {}, -1, 0.0f);
    // Only the flag changes. LateUpdate then returns early, which freezes transitions, times,
    // fades and timeline events together, while parameters can still be set.
    _stopped = true;
}

void Animator::Restart(int layer)
{
    Record(AnimatorRequest::Kind::Restart, {}, layer, 0.0f);
    _stopped = false;
    for (int i = 0; i < LayerCount(); ++i)
    {
        // Going through Enter cuts a running fade, announces the state again and lets its events
        // at time 0 fire once more. Layers without a state are passed over.
        if ((layer == -1 || layer == i) && _layers[static_cast<size_t>(i)].state >= 0)
            Enter(i, _layers[static_cast<size_t>(i)].state, 0.0);
    }
    Flush();
}

void Animator::SetSpeed(float speed)
{
    Record(AnimatorRequest::Kind::SetSpeed, {}, -1, speed);
    // The record above keeps the negative value; only the speed in use becomes 0. Time must not
    // run backwards, as CollectEvents finds no events in a falling range.
    if (speed < 0.0f)
    {
        Logger::Write(LogLevel::Warning, "[Animator] a negative speed for '" + Name() + "' is taken as 0");
        speed = 0.0f;
    }
    _speed = speed;
}

void Animator::SetApplyRootMotion(bool apply)
{
    Record(AnimatorRequest::Kind::SetRootMotion, {}, -1, apply ? 1.0f : 0.0f);
    _applyRootMotion = apply;
}

// ---- Queries ----

std::string Animator::CurrentState(int layer) const
{
    const AnimatorState* state = layer >= 0 && layer < LayerCount()
                                     ? StateSpec(layer, _layers[static_cast<size_t>(layer)].state)
                                     : nullptr;
    return state != nullptr ? state->name : std::string();
}

float Animator::NormalizedTime(int layer) const
{
    return layer >= 0 && layer < LayerCount() ? static_cast<float>(_layers[static_cast<size_t>(layer)].time)
                                              : 0.0f;
}

float Animator::ClipLength(int layer) const
{
    const AnimatorState* state = layer >= 0 && layer < LayerCount()
                                     ? StateSpec(layer, _layers[static_cast<size_t>(layer)].state)
                                     : nullptr;
    return state != nullptr ? state->length : 0.0f;
}

bool Animator::PlayedToEnd(int layer) const
{
    if (layer < 0 || layer >= LayerCount())
        return false;
    const Layer& entry = _layers[static_cast<size_t>(layer)];
    // Time goes on counting in looping states too, so one of those also answers true after its
    // first pass.
    return entry.state >= 0 && entry.next < 0 && entry.time >= 1.0;
}

bool Animator::IsInTransition(int layer) const
{
    return layer >= 0 && layer < LayerCount() && _layers[static_cast<size_t>(layer)].next >= 0;
}

std::string Animator::NextState(int layer) const
{
    if (!IsInTransition(layer))
        return {};
    // A running transition has a valid next index, so the lookup is not checked.
    return StateSpec(layer, _layers[static_cast<size_t>(layer)].next)->name;
}

bool Animator::HasState(std::string_view state, int layer) const
{
    for (int i = 0; i < LayerCount(); ++i)
    {
        if ((layer == -1 || layer == i) && LayerSpec(i)->StateIndex(state) >= 0)
            return true;
    }
    return false;
}

float Animator::StateLength(std::string_view state) const
{
    for (int i = 0; i < LayerCount(); ++i)
    {
        // The lowest layer that has the name decides, even if a later layer has a state of the
        // same name and another length.
        if (const AnimatorState* definition = LayerSpec(i)->FindState(state))
            return definition->length;
    }
    return 0.0f;
}

std::vector<std::string> Animator::ClipNames() const
{
    std::vector<std::string> names;
    if (!_controller)
        return names;
    for (const AnimatorLayer& layer : _controller->layers)
    {
        // A name used on two layers is listed twice.
        for (const AnimatorState& state : layer.states)
            names.push_back(state.name);
    }
    return names;
}

// ---- Parameters ----

const std::vector<AnimatorParameter>& Animator::Parameters() const
{
    // The reference points into the current table, so do not keep it across SetController.
    return _controller ? _controller->parameters : NoParameters();
}

bool Animator::HasParameter(std::string_view name) const
{
    return _controller && _controller->FindParameter(name) != nullptr;
}

// Finds the slot a setter may write to, or logs and returns null. Existence and kind are checked
// against the table, not against the stored floats, which no longer tell the kinds apart. The
// pointer holds until ResetLayers clears the values.
float* Animator::ParameterValue(std::string_view name, AnimatorParameterType type, const char* what)
{
    const AnimatorParameter* parameter = _controller ? _controller->FindParameter(name) : nullptr;
    if (parameter == nullptr)
    {
        Logger::Write(LogLevel::Warning, std::string("[Animator] ") + what + ": '" + Name() +
                                             "' has no parameter '" + std::string(name) + "'");
        return nullptr;
    }
    // A bool may be set as a trigger and back, as the usual animators allow; other kinds must match.
    bool boolish =
        (type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger) &&
        (parameter->type == AnimatorParameterType::Bool || parameter->type == AnimatorParameterType::Trigger);
    if (parameter->type != type && !boolish)
    {
        Logger::Write(LogLevel::Warning, std::string("[Animator] ") + what + ": parameter '" +
                                             std::string(name) + "' of '" + Name() + "' is a " +
                                             TypeText(parameter->type));
        return nullptr;
    }
    auto found = _values.find(name);
    return found != _values.end() ? &found->second : nullptr;
}

const float* Animator::ParameterValue(std::string_view name) const
{
    auto found = _values.find(name);
    return found != _values.end() ? &found->second : nullptr;
}

void Animator::SetBool(std::string_view name, bool value)
{
    Record(AnimatorRequest::Kind::SetBool, std::string(name), -1, value ? 1.0f : 0.0f);
    if (float* slot = ParameterValue(name, AnimatorParameterType::Bool, "SetBool"))
        *slot = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const
{
    const float* value = ParameterValue(name);
    return value != nullptr && *value != 0.0f;
}

void Animator::SetInteger(std::string_view name, int value)
{
    Record(AnimatorRequest::Kind::SetInt, std::string(name), -1, static_cast<float>(value));
    // Every kind shares one float per parameter, so whole numbers are exact up to 16777216.
    if (float* slot = ParameterValue(name, AnimatorParameterType::Int, "SetInteger"))
        *slot = static_cast<float>(value);
}

int Animator::GetInteger(std::string_view name) const
{
    const float* value = ParameterValue(name);
    return value != nullptr ? static_cast<int>(*value) : 0;
}

void Animator::SetFloat(std::string_view name, float value)
{
    Record(AnimatorRequest::Kind::SetFloat, std::string(name), -1, value);
    if (float* slot = ParameterValue(name, AnimatorParameterType::Float, "SetFloat"))
        *slot = value;
}

float Animator::GetFloat(std::string_view name) const
{
    const float* value = ParameterValue(name);
    return value != nullptr ? *value : 0.0f;
}

void Animator::SetTrigger(std::string_view name)
{
    Record(AnimatorRequest::Kind::SetTrigger, std::string(name), -1, 1.0f);
    // A parameter declared as bool is accepted here too, but ConsumeTriggers leaves it set, so it
    // stays on until it is reset.
    if (float* slot = ParameterValue(name, AnimatorParameterType::Trigger, "SetTrigger"))
        *slot = 1.0f;
}

void Animator::ResetTrigger(std::string_view name)
{
    Record(AnimatorRequest::Kind::ResetTrigger, std::string(name), -1, 0.0f);
    if (float* slot = ParameterValue(name, AnimatorParameterType::Trigger, "ResetTrigger"))
        *slot = 0.0f;
}

// ---- Events and listeners ----

bool Animator::FireEvent(std::string_view function, const CallArg& argument)
{
    Record(AnimatorRequest::Kind::FireEvent, std::string(function), -1, 0.0f);
    // Noted before the call, so the record has the event even if no component takes it. It goes
    // out immediately, without passing through the queue.
    _fired.push_back({{}, std::string(function), argument});
    SceneObject* owner = Owner();
    return owner != nullptr && owner->SendNamedCall(function, argument, MissingCall::Log);
}

Subscription Animator::OnStateEnter(std::function<void(int, const std::string&)> listener)
{
    uint64_t id = _nextListener++;
    _listeners->emplace_back(id, std::move(listener));
    // The token may outlive the animator; the weak pointer then yields nothing and the removal
    // does no work.
    std::weak_ptr<std::vector<std::pair<uint64_t, std::function<void(int, const std::string&)>>>> weak =
        _listeners;
    return Subscription(
        [weak, id]
        {
            if (auto list = weak.lock())
                std::erase_if(*list, [id](const auto& entry) { return entry.first == id; });
        });
}

// Runs what the last change queued: enter operations and listeners, then events, each over a
// snapshot. Anything may change meanwhile, so the owner is re-read after every call.
void Animator::Flush()
{
    // A called operation or listener may destroy the animator, so this reference is tested before
    // members are used again.
    Ref<Animator> self(this);
    // Receivers may queue more work, which the next round delivers. The limit of 16 ends the loop
    // if rounds keep producing more; what is left waits for the next Flush.
    for (int round = 0; round < 16 && (!_pendingEnters.empty() || !_pendingEvents.empty()); ++round)
    {
        std::vector<PendingEnter> enters;
        // Emptying the queue first keeps a nested Flush, for instance from a Play inside an enter
        // operation, from delivering these entries twice. The nested one delivers its own entries
        // before the rest of this batch.
        enters.swap(_pendingEnters);
        for (const PendingEnter& enter : enters)
        {
            if (!self)
                return;
            if (const AnimatorLayer* definition = LayerSpec(enter.layer))
            {
                if (const AnimatorState* state = definition->FindState(enter.state))
                {
                    std::vector<std::string> calls = state->onEnter;
                    for (const std::string& call : calls)
                    {
                        if (SceneObject* owner = self ? Owner() : nullptr)
                            owner->SendNamedCall(call, {}, MissingCall::Log);
                    }
                    // The state's motion: the transform clip of its name beside the animator.
                    if (SceneObject* owner = self ? Owner() : nullptr)
                        if (auto* clips = owner->GetComponent<KeyframeAnimation>();
                            clips != nullptr && clips->HasClip(state->name))
                            (void)clips->Play(state->name);
                }
            }
            // The extra shared pointer keeps the list alive if a listener destroys the animator,
            // and the snapshot lets listeners subscribe or unsubscribe during the walk.
            auto listeners = _listeners;
            auto snapshot = *listeners;
            for (const auto& [id, listener] : snapshot)
            {
                // A listener removed by an earlier one in this walk is skipped. One added during
                // the walk is first called for the next entry.
                bool present = std::any_of(listeners->begin(), listeners->end(),
                                           [id = id](const auto& entry) { return entry.first == id; });
                if (present && listener && self)
                    listener(enter.layer, enter.state);
            }
        }
        std::vector<PendingEvent> events;
        // Events go out after the entries of the same round, so a state's enter operations have
        // run before its timeline events arrive.
        events.swap(_pendingEvents);
        for (const PendingEvent& pending : events)
        {
            if (!self)
                return;
            _fired.push_back({pending.state, pending.event.function, pending.event.argument});
            if (SceneObject* owner = Owner())
                owner->SendNamedCall(pending.event.function, pending.event.argument, MissingCall::Log);
        }
    }
}

// ---- The frame ----

void Animator::OnEnable()
{
    // Parameters return to their defaults as well, so values set before enabling are lost.
    ResetLayers();
    Flush();
}

// All conditions must hold; an empty list holds, which leaves a transition to its exit time alone.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const
{
    for (const AnimatorCondition& condition : transition.conditions)
    {
        const float* value = ParameterValue(condition.parameter);
        // An unknown parameter blocks the transition, even for IfNot or NotEqual.
        if (value == nullptr)
            return false;
        using Mode = AnimatorCondition::Mode;
        bool holds = false;
        switch (condition.mode)
        {
        case Mode::If:
            holds = *value != 0.0f;
            break;
        case Mode::IfNot:
            holds = *value == 0.0f;
            break;
        case Mode::Greater:
            holds = *value > condition.threshold;
            break;
        case Mode::Less:
            holds = *value < condition.threshold;
            break;
        case Mode::Equals:
            // The comparison is exact, which suits bools and whole numbers; a computed float
            // seldom matches its threshold.
            holds = *value == condition.threshold;
            break;
        case Mode::NotEqual:
            holds = *value != condition.threshold;
            break;
        }
        if (!holds)
            return false;
    }
    return true;
}

// Called only for a transition that is taken, so a trigger survives failed attempts. Layers run in
// order, so a trigger used on layer 0 is already cleared when layer 1 is checked in the same
// frame.
void Animator::ConsumeTriggers(const AnimatorTransition& transition)
{
    for (const AnimatorCondition& condition : transition.conditions)
    {
        const AnimatorParameter* parameter = _controller->FindParameter(condition.parameter);
        if (parameter != nullptr && parameter->type == AnimatorParameterType::Trigger)
            _values[parameter->name] = 0.0f;
    }
}

// Takes at most one transition per layer and frame. The table's order is the priority: the first
// one that fits wins.
void Animator::TakeTransitions(int layer)
{
    Layer& entry = _layers[static_cast<size_t>(layer)];
    // While a fade runs no other transition is taken, and a trigger set meanwhile waits for its
    // end.
    if (entry.next >= 0 || entry.state < 0)
        return;
    const AnimatorLayer* definition = LayerSpec(layer);
    const std::string& current = definition->states[static_cast<size_t>(entry.state)].name;
    for (const AnimatorTransition& transition : definition->transitions)
    {
        bool fromAny = transition.from.empty();
        if (!fromAny && transition.from != current)
            continue;
        // From any state, a transition does not re-enter the state it leads to.
        if (fromAny && transition.to == current)
            continue;
        // Compared with the running count, not the position within a loop: an exit time of 0.9
        // holds at 1.2 and from then on.
        if (transition.exitTime && entry.time < *transition.exitTime)
            continue;
        if (!ConditionsHold(transition))
            continue;
        ConsumeTriggers(transition);
        int target = definition->StateIndex(transition.to);
        const AnimatorState& left = definition->states[static_cast<size_t>(entry.state)];
        // As in CrossFade, the fade is a share of the state left: 0.1 of 3 seconds is 0.3 seconds.
        double seconds = std::max(0.0f, transition.fade) * left.length;
        if (seconds <= 0.0)
            Enter(layer, target, 0.0);
        else
        {
            entry.next = target;
            entry.nextTime = 0.0;
            entry.nextFromStart = true;
            entry.fadeSeconds = seconds;
            entry.fadeElapsed = 0.0;
            _pendingEnters.push_back({layer, transition.to});
        }
        return;
    }
}

// Queues the events between two normalised times. The start is left out and the end included, so
// an event at 0.5 fires on the step from 0.4 to 0.5 and not again on the step from 0.5 to 0.6. The
// inclusive flag adds the start for a state just entered.
void Animator::CollectEvents(int layer, int state, double from, double to, bool inclusive)
{
    const AnimatorState* definition = StateSpec(layer, state);
    if (definition == nullptr || definition->events.empty() || to < from)
        return;
    auto crossed = [&](double at) { return (at > from || (inclusive && at == from)) && at <= to; };
    if (definition->loop)
    {
        // Event times are repeated for each pass touched. From 0.9 to 1.2, an event at 0.1 is
        // tried at 0.1 and at 1.1, and fires for the second. A long frame that spans several
        // passes fires it once for each.
        for (double cycle = std::floor(from); cycle <= std::floor(to); cycle += 1.0)
        {
            for (const AnimationEvent& event : definition->events)
            {
                if (crossed(cycle + event.time))
                    _pendingEvents.push_back({definition->name, event});
            }
        }
        return;
    }
    // The time runs on past 1 without wrapping, so each event is passed only once per entry.
    for (const AnimationEvent& event : definition->events)
    {
        if (crossed(event.time))
            _pendingEvents.push_back({definition->name, event});
    }
}

void Animator::Advance(int layer, double seconds)
{
    Layer& entry = _layers[static_cast<size_t>(layer)];
    // Repeats the hold check of LateUpdate because TakeTransitions may have entered a state since
    // then.
    if (entry.state < 0 || entry.holdFrame == Time::FrameCount())
        return;
    auto step = [&](int state, double& time, bool& fromStart)
    {
        const AnimatorState* definition = StateSpec(layer, state);
        double amount = seconds * _speed * definition->speed;
        double before = time;
        // Seconds become a share of the length: 0.5 seconds at speed 2 on a state of 4 seconds
        // adds 0.25. A state without length jumps to 1 at once, so it counts as played and its
        // events up to 1 fire together.
        time = definition->length > 0.0f ? time + amount / definition->length : std::max(time, 1.0);
        CollectEvents(layer, state, before, time, fromStart);
        fromStart = false;
    };
    step(entry.state, entry.time, entry.fromStart);
    if (entry.next >= 0)
    {
        step(entry.next, entry.nextTime, entry.nextFromStart);
        // The fade follows the animator's speed but not the speeds of the two states.
        entry.fadeElapsed += seconds * _speed;
        if (entry.fadeElapsed >= entry.fadeSeconds)
        {
            // The new state goes on from the time it reached during the fade, and its start events
            // were collected in those steps, so neither is reset.
            entry.state = entry.next;
            entry.time = entry.nextTime;
            entry.fromStart = false;
            entry.next = -1;
            entry.fadeSeconds = 0.0;
            entry.fadeElapsed = 0.0;
        }
    }
}

void Animator::LateUpdate()
{
    if (!_controller || _stopped)
        return;
    double seconds = _unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    for (int layer = 0; layer < LayerCount(); ++layer)
    {
        // A layer entered earlier in this frame takes no transition either, so its state lasts at
        // least until the next frame.
        if (_layers[static_cast<size_t>(layer)].holdFrame == Time::FrameCount())
            continue;
        TakeTransitions(layer);
        Advance(layer, seconds);
    }
    // Delivered after the loop, because a receiver may replace the controller and with it the
    // layers being walked.
    Flush();
}

void Animator::ReadProperties(const PropertyReader& read)
{
    read.Float("speed", _speed);
    // A negative speed in the table becomes 0 without the warning that SetSpeed gives.
    _speed = std::max(0.0f, _speed);
    read.Bool("unscaledTime", _unscaledTime);
    read.Bool("applyRootMotion", _applyRootMotion);
    // The animator table is read whole, the entry being its single-layer form.
    read.Accept({"parameters", "layers", "name", "weight", "default", "states", "transitions"});
    // Parsed into a new object, so a table that fails halfway never becomes the one in use.
    auto controller = std::make_shared<AnimatorController>();
    std::string error;
    if (!AnimatorController::FromJson(read.Entry(), *controller, error))
    {
        Logger::Write(LogLevel::Warning, "[Animator] the animator table is malformed (" + error +
                                             "); the animator plays nothing");
        return;
    }
    _controller = std::move(controller);
    ResetLayers();
    // Reading properties announces nothing. OnEnable resets the layers again and announces the
    // default states then, so keeping these would report them twice.
    _pendingEnters.clear();
}

} // namespace engine
