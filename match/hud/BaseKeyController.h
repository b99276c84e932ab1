#pragma once

#include "input/TessActionCode.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// The match screen's input states (a subset).
enum class IngameState : int32_t
{
    BASIC = 1,
    ALIVE_LIST = 5,
    CHAT = 13,
};

// An action's input on this frame.
struct TessInput
{
    bool isPressed = false;
    bool isKeyDown = false;
    float axis = 0.0f;
    [[nodiscard]] float GetAxi() const { return axis; }
};

// Base of a per-state key controller: an ordered list of action bindings run once a frame while
// the controller's state is current. A binding returns whether the next binding may run on the
// same frame. Main thread only.
class BaseKeyController
{
public:
    using Binding = std::function<bool(const TessInput&)>;
    // What an action's input is on this frame; the key layer supplies it.
    using InputReader = std::function<TessInput(TessActionCode)>;

    virtual ~BaseKeyController() = default;

    // Appends a binding; a null callback is ignored.
    void DefAction(TessActionCode action, Binding callback);
    // Calls the bindings in order with their action's input, and stops at the first that returns
    // false. A binding that throws is logged and the next one runs.
    void ProcessInput(const InputReader& read);
    [[nodiscard]] virtual IngameState CheckState() const = 0;
    virtual void EnterState() {}
    virtual void ExitState() {}
    virtual void Release() { _bindings.clear(); }

    [[nodiscard]] size_t BindingCount() const { return _bindings.size(); }

private:
    std::vector<std::pair<TessActionCode, Binding>> _bindings;
};
