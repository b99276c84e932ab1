#pragma once

#include "engine/runtime/NamedCall.h"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine
{

enum class AnimatorParameterType
{
    Bool,
    Int,
    Float,
    Trigger,
};

struct AnimatorParameter
{
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    // The starting value: 0 or 1 for bools and triggers.
    float defaultValue = 0.0f;
};

// A call by name at a point of a state: `time` is normalised (0 the start, 1 the end).
struct AnimationEvent
{
    float time = 0.0f;
    std::string function;
    CallArg argument;
};

struct AnimatorState
{
    std::string name;
    // Seconds of one play-through at speed 1; 0 ends at once.
    float length = 1.0f;
    bool loop = false;
    float speed = 1.0f;
    std::vector<AnimationEvent> events;
    // Operations called by name on the animator's object when the state is entered.
    std::vector<std::string> onEnter;
};

struct AnimatorCondition
{
    enum class Mode
    {
        If,       // a bool or trigger is set
        IfNot,    // a bool is clear
        Greater,  // an int or float above the threshold
        Less,     // below it
        Equals,   // an int equal to it
        NotEqual, // an int other than it
    };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0.0f;
};

// Leaves `from` (empty: any state) for `to` once every condition holds and, with an exit time,
// once the state's normalised time has reached it. A transition without conditions needs an
// exit time (1 when none is given). Triggers it tests are consumed when it is taken.
struct AnimatorTransition
{
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;
    // Cross-fade length, normalised to the length of the state left.
    float fade = 0.0f;
};

struct AnimatorLayer
{
    std::string name;
    float weight = 1.0f;
    // The state played when the animator is enabled; the first state when empty.
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    const AnimatorState* FindState(std::string_view state) const;
    int StateIndex(std::string_view state) const;
};

// The table an Animator plays: layers of named states with their lengths and events, the
// transitions between them and the parameters they test. Written in an object template:
//
//     { "type": "Animator", "speed": 1, "unscaledTime": false,
//       "parameters": [ { "name": "Start", "type": "Bool" }, { "name": "Close", "type": "Trigger" },
//                       { "name": "GameMode", "type": "Int", "default": 0 } ],
//       "layers": [ { "name": "Base Layer", "weight": 1, "default": "Idle",
//         "states": [ { "name": "Idle", "length": 1, "loop": true },
//                     { "name": "Close", "length": 0.5,
//                       "events": [ { "time": 1, "function": "OnClosed", "int": 2 } ],
//                       "onEnter": [ "Closing" ] } ],
//         "transitions": [ { "from": "*", "to": "Close", "when": [ { "parameter": "Close" } ],
//                            "fade": 0.1 },
//                          { "from": "Close", "to": "Idle", "exitTime": 1 } ] } ] }
//
// "states" may also be an object of name: length, and a single layer may be written at the top
// ("states", "transitions", "default" beside "parameters"). An event's argument is "int",
// "float" or "string"; a condition's "mode" is "If" (the default), "IfNot", "Greater", "Less",
// "Equals" or "NotEqual", with "value".
struct AnimatorController
{
    std::vector<AnimatorLayer> layers;
    std::vector<AnimatorParameter> parameters;

    const AnimatorParameter* FindParameter(std::string_view name) const;

    // False, with `error` naming the place, when the table is malformed.
    [[nodiscard]] static bool FromJson(const nlohmann::json& json, AnimatorController& out,
                                       std::string& error);
};

} // namespace engine
