/*
 * Turns a parsed JSON table into an AnimatorController and finds its states and parameters by
 * name. Control runs from FromJson down through a chain of readers, from layer to state and
 * transition and on to event and condition, each filling a struct that its caller appends only on
 * success. The first problem ends the read: one message naming the place goes into the shared
 * error string, and false travels back up. State names used by a layer are looked up only after
 * the whole layer has been read, so they may be written in any order.
 */
#include "engine/anim/AnimatorController.h"

#include <nlohmann/json.hpp>

namespace engine
{

namespace
{

// Reads one optional member of the expected kind; false (with the error) when it has another.
bool Number(const nlohmann::json& object, const char* key, float& out, const std::string& where,
            std::string& error)
{
    // A missing key is a success that leaves out as it was, so the value the caller or the struct
    // started with serves as the default. A key written as null is present and fails the type
    // test.
    auto found = object.find(key);
    if (found == object.end())
        return true;
    if (!found->is_number())
    {
        error = where + ": \"" + key + "\" must be a number";
        return false;
    }
    // Whole numbers pass as well: 2 is read as 2.0.
    out = found->get<float>();
    return true;
}

// Follows the same rule as Number: absent keeps the current text, any other kind of value is an
// error.
bool Text(const nlohmann::json& object, const char* key, std::string& out, const std::string& where,
          std::string& error)
{
    auto found = object.find(key);
    if (found == object.end())
        return true;
    if (!found->is_string())
    {
        error = where + ": \"" + key + "\" must be a string";
        return false;
    }
    out = found->get<std::string>();
    return true;
}

// Only the JSON literals pass; 0 and 1 are numbers and are refused.
bool Flag(const nlohmann::json& object, const char* key, bool& out, const std::string& where,
          std::string& error)
{
    auto found = object.find(key);
    if (found == object.end())
        return true;
    if (!found->is_boolean())
    {
        error = where + ": \"" + key + "\" must be true or false";
        return false;
    }
    out = found->get<bool>();
    return true;
}

bool ReadEvent(const nlohmann::json& json, AnimationEvent& event, const std::string& where,
               std::string& error)
{
    // The order of the tests matters: operator[] on a const json needs a key that exists, so
    // contains has to come before it.
    if (!json.is_object() || !json.contains("function") || !json["function"].is_string())
    {
        error = where + ": an event is an object with \"time\" and \"function\"";
        return false;
    }
    event.function = json["function"].get<std::string>();
    // Without "time" the event stays at 0, the start of the state.
    if (!Number(json, "time", event.time, where, error))
        return false;
    // At most one argument is read, "int" before "float" before "string". An event with none of
    // them keeps the argument it was constructed with.
    if (json.contains("int"))
    {
        // Here 2 passes, while 2.0 is held as a floating-point value and is refused.
        if (!json["int"].is_number_integer())
        {
            error = where + ": \"int\" must be a whole number";
            return false;
        }
        event.argument = json["int"].get<int>();
    }
    else if (json.contains("float"))
    {
        // Number writes to a plain float, so a local carries the value over to the argument.
        float value = 0.0f;
        if (!Number(json, "float", value, where, error))
            return false;
        event.argument = value;
    }
    else if (json.contains("string"))
    {
        std::string value;
        if (!Text(json, "string", value, where, error))
            return false;
        event.argument = value;
    }
    return true;
}

// Fills the state field by field, so after a false it holds a partial read and has to be dropped,
// as ReadLayer does.
bool ReadState(const nlohmann::json& json, AnimatorState& state, const std::string& where, std::string& error)
{
    if (!json.is_object() || !json.contains("name") || !json["name"].is_string())
    {
        error = where + ": a state is an object with a \"name\"";
        return false;
    }
    state.name = json["name"].get<std::string>();
    // The place grows with each level, which gives messages such as: layer 0 'Base Layer' state
    // 'Idle': "length" must not be negative.
    std::string here = where + " state '" + state.name + "'";
    if (!Number(json, "length", state.length, here, error) || !Flag(json, "loop", state.loop, here, error) ||
        !Number(json, "speed", state.speed, here, error))
        return false;
    // Zero passes, since a state may end at once.
    if (state.length < 0.0f)
    {
        error = here + ": \"length\" must not be negative";
        return false;
    }
    if (auto events = json.find("events"); events != json.end())
    {
        if (!events->is_array())
        {
            error = here + ": \"events\" must be a list";
            return false;
        }
        for (const auto& item : *events)
        {
            AnimationEvent event;
            if (!ReadEvent(item, event, here, error))
                return false;
            // Events keep the order in which they are written; they are not sorted by time.
            state.events.push_back(std::move(event));
        }
    }
    if (auto enter = json.find("onEnter"); enter != json.end())
    {
        if (!enter->is_array())
        {
            error = here + ": \"onEnter\" must be a list of names";
            return false;
        }
        for (const auto& item : *enter)
        {
            // One entry that is not a string rejects the whole table, so onEnter never reaches a
            // caller with names left out.
            if (!item.is_string())
            {
                error = here + ": \"onEnter\" must be a list of names";
                return false;
            }
            state.onEnter.push_back(item.get<std::string>());
        }
    }
    return true;
}

bool ReadCondition(const nlohmann::json& json, AnimatorCondition& condition, const std::string& where,
                   std::string& error)
{
    if (!json.is_object() || !json.contains("parameter") || !json["parameter"].is_string())
    {
        error = where + ": a condition is an object with a \"parameter\"";
        return false;
    }
    condition.parameter = json["parameter"].get<std::string>();
    // Text leaves this value alone when "mode" is absent, so { "parameter": "Close" } tests that
    // Close is set.
    std::string mode = "If";
    if (!Text(json, "mode", mode, where, error) || !Number(json, "value", condition.threshold, where, error))
        return false;
    using Mode = AnimatorCondition::Mode;
    static const std::pair<const char*, Mode> kModes[] = {
        {"If", Mode::If},     {"IfNot", Mode::IfNot},   {"Greater", Mode::Greater},
        {"Less", Mode::Less}, {"Equals", Mode::Equals}, {"NotEqual", Mode::NotEqual}};
    // Names match by exact spelling: "Less" is found, "less" runs through the table and ends in
    // the error below.
    for (const auto& [name, value] : kModes)
    {
        if (mode == name)
        {
            condition.mode = value;
            return true;
        }
    }
    error = where + ": unknown condition mode '" + mode + "'";
    return false;
}

bool ReadTransition(const nlohmann::json& json, AnimatorTransition& transition, const std::string& where,
                    std::string& error)
{
    if (!json.is_object() || !json.contains("to") || !json["to"].is_string())
    {
        error = where + ": a transition is an object with \"to\"";
        return false;
    }
    transition.to = json["to"].get<std::string>();
    if (!Text(json, "from", transition.from, where, error) ||
        !Number(json, "fade", transition.fade, where, error))
        return false;
    // "*" and a missing "from" both become the empty string, the form for any state that ReadLayer
    // accepts without a lookup.
    if (transition.from == "*")
        transition.from.clear();
    // The key is tested first so that exitTime stays unset when it is absent. Reading straight
    // into a float would lose the difference between no exit time and a given one.
    if (json.contains("exitTime"))
    {
        float exit = 1.0f;
        if (!Number(json, "exitTime", exit, where, error))
            return false;
        transition.exitTime = exit;
    }
    if (auto when = json.find("when"); when != json.end())
    {
        if (!when->is_array())
        {
            error = where + ": \"when\" must be a list of conditions";
            return false;
        }
        for (const auto& item : *when)
        {
            AnimatorCondition condition;
            if (!ReadCondition(item, condition, where, error))
                return false;
            transition.conditions.push_back(std::move(condition));
        }
    }
    // Has to follow the reading of both keys. { "to": "Idle" } and { "to": "Idle", "when": [] }
    // get exit time 1; a single condition, or an explicit "exitTime" of 0.5, leaves the value
    // alone. Without this step such a transition would have nothing to wait for.
    if (transition.conditions.empty() && !transition.exitTime)
        transition.exitTime = 1.0f;
    return true;
}

// Expects json to be an object, which both calls in FromJson ensure. It reads the plain fields,
// then states, then transitions, and checks the names between them last.
bool ReadLayer(const nlohmann::json& json, AnimatorLayer& layer, const std::string& where, std::string& error)
{
    if (!Text(json, "name", layer.name, where, error) ||
        !Number(json, "weight", layer.weight, where, error) ||
        !Text(json, "default", layer.defaultState, where, error))
        return false;
    std::string here = where + " '" + layer.name + "'";
    if (auto states = json.find("states"); states != json.end())
    {
        if (states->is_object())
        {
            // The short form: name -> length.
            for (const auto& [name, length] : states->items())
            {
                // is_number goes first because get<float> throws on a string, and a bad table
                // should come back as an error message.
                if (!length.is_number() || length.get<float>() < 0.0f)
                {
                    error = here + ": the length of state '" + name + "' must be a number of seconds";
                    return false;
                }
                // Just the name and length are given in this form, so the state does not loop,
                // runs at speed 1 and has no events. nlohmann::json walks an object's keys in
                // sorted order, so { "Walk": 1, "Idle": 2 } stores Idle at index 0, which counts
                // when no default state is named.
                AnimatorState state;
                state.name = name;
                state.length = length.get<float>();
                layer.states.push_back(std::move(state));
            }
        }
        else if (states->is_array())
        {
            for (const auto& item : *states)
            {
                AnimatorState state;
                if (!ReadState(item, state, here, error))
                    return false;
                layer.states.push_back(std::move(state));
            }
        }
        else
        {
            error = here + ": \"states\" must be a list or an object of lengths";
            return false;
        }
    }
    if (auto transitions = json.find("transitions"); transitions != json.end())
    {
        if (!transitions->is_array())
        {
            error = here + ": \"transitions\" must be a list";
            return false;
        }
        for (const auto& item : *transitions)
        {
            AnimatorTransition transition;
            if (!ReadTransition(item, transition, here, error))
                return false;
            layer.transitions.push_back(std::move(transition));
        }
    }
    // An empty default is allowed and stands for the first state; a name that is given must exist.
    if (!layer.defaultState.empty() && layer.FindState(layer.defaultState) == nullptr)
    {
        error = here + ": the default state '" + layer.defaultState + "' is not one of its states";
        return false;
    }
    // Every target must exist, but an empty source is skipped because it means any state. A layer
    // without states therefore fails as soon as it has one transition.
    for (const AnimatorTransition& transition : layer.transitions)
    {
        if (layer.FindState(transition.to) == nullptr ||
            (!transition.from.empty() && layer.FindState(transition.from) == nullptr))
        {
            error = here + ": a transition names a state the layer does not have";
            return false;
        }
    }
    return true;
}

} // namespace

// The pointer refers into states, so adding or removing states can leave it dangling.
const AnimatorState* AnimatorLayer::FindState(std::string_view state) const
{
    int index = StateIndex(state);
    return index < 0 ? nullptr : &states[static_cast<size_t>(index)];
}

// A linear search in stored order: the lowest index wins when a name repeats, and -1 means not
// found.
int AnimatorLayer::StateIndex(std::string_view state) const
{
    for (size_t i = 0; i < states.size(); ++i)
    {
        if (states[i].name == state)
            return static_cast<int>(i);
    }
    return -1;
}

// Returns a pointer into parameters, or null when the name is unknown; it lasts until the vector
// changes.
const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const
{
    for (const AnimatorParameter& parameter : parameters)
    {
        if (parameter.name == name)
            return &parameter;
    }
    return nullptr;
}

bool AnimatorController::FromJson(const nlohmann::json& json, AnimatorController& out, std::string& error)
{
    // Everything is built in this local and moved to out at the very end, so a failed read leaves
    // the caller's controller untouched.
    AnimatorController controller;
    if (!json.is_object())
    {
        error = "the animator table must be an object";
        return false;
    }
    if (auto parameters = json.find("parameters"); parameters != json.end())
    {
        if (!parameters->is_array())
        {
            error = "\"parameters\" must be a list";
            return false;
        }
        for (const auto& item : *parameters)
        {
            if (!item.is_object() || !item.contains("name") || !item["name"].is_string())
            {
                error = "a parameter is an object with a \"name\"";
                return false;
            }
            AnimatorParameter parameter;
            parameter.name = item["name"].get<std::string>();
            // A parameter without "type" is a Bool.
            std::string type = "Bool";
            std::string where = "parameter '" + parameter.name + "'";
            if (!Text(item, "type", type, where, error))
                return false;
            if (type == "Bool")
                parameter.type = AnimatorParameterType::Bool;
            else if (type == "Int")
                parameter.type = AnimatorParameterType::Int;
            else if (type == "Float")
                parameter.type = AnimatorParameterType::Float;
            else if (type == "Trigger")
                parameter.type = AnimatorParameterType::Trigger;
            else
            {
                error = where + ": unknown type '" + type + "'";
                return false;
            }
            if (auto value = item.find("default"); value != item.end())
            {
                // The default is stored as a float whatever the type: true becomes 1, and an Int
                // default of 3 becomes 3.0. Without the key it stays 0.
                if (value->is_boolean())
                    parameter.defaultValue = value->get<bool>() ? 1.0f : 0.0f;
                else if (value->is_number())
                    parameter.defaultValue = value->get<float>();
                else
                {
                    error = where + ": \"default\" must be a number or true/false";
                    return false;
                }
            }
            // Must run before push_back, or the parameter would find itself and each one would
            // count as a duplicate.
            if (controller.FindParameter(parameter.name) != nullptr)
            {
                error = where + " is declared twice";
                return false;
            }
            controller.parameters.push_back(std::move(parameter));
        }
    }
    // "layers" takes precedence: when it is present, "states" beside it at the top is not read.
    // With neither key the controller simply has no layers.
    if (auto layers = json.find("layers"); layers != json.end())
    {
        if (!layers->is_array())
        {
            error = "\"layers\" must be a list";
            return false;
        }
        for (size_t i = 0; i < layers->size(); ++i)
        {
            const auto& item = (*layers)[i];
            // Needed because find on a value that is not an object reports nothing found: without
            // this test, "layers": [5] would pass through ReadLayer as an empty layer.
            if (!item.is_object())
            {
                error = "layer " + std::to_string(i) + " must be an object";
                return false;
            }
            AnimatorLayer layer;
            if (!ReadLayer(item, layer, "layer " + std::to_string(i), error))
                return false;
            controller.layers.push_back(std::move(layer));
        }
    }
    else if (json.contains("states"))
    {
        // The whole table is read as one layer, so "name", "weight", "default" and "transitions"
        // are taken from the top level too. The name is set beforehand because ReadLayer keeps it
        // when the key is absent and quotes it in its messages.
        AnimatorLayer layer;
        layer.name = "Base Layer";
        if (!ReadLayer(json, layer, "layer 0", error))
            return false;
        // An explicit "name": "" overwrites the preset, so it is put back here.
        layer.name = layer.name.empty() ? "Base Layer" : layer.name;
        controller.layers.push_back(std::move(layer));
    }
    out = std::move(controller);
    return true;
}

} // namespace engine
