#pragma once

#include "input/IKeyController.h"
#include "input/TessActionCode.h"

#include <functional>
#include <vector>

class TessInput;
class ICursorController;

// A key controller: an ordered list of (action, handler) pairs, asked in order once a frame while
// its state is current. A handler gets its action's binding and answers whether the handlers
// after it may still run: most answer true when their key did not go down this frame and false
// when they acted. A gate on NONE that answers false blocks everything after it. Main thread only.
class BaseKeyController : public IKeyController
{
public:
    using KeyEventDelegate = std::function<bool(const TessInput& input)>;

    struct ActionEventSet
    {
        TessActionCode action = TessActionCode::NONE;
        KeyEventDelegate keyEvent;
    };

    // Appends a pair; a missing callback is ignored. One action may have several pairs, each runs
    // in its place.
    void DefAction(TessActionCode action, KeyEventDelegate callback);
    // A pair that acts on its key's press and, on every other frame, passes on to the next pair.
    void DefPress(TessActionCode action, std::function<void()> onPress);
    // Asks every pair in order with its action's binding, until one answers false. A handler that
    // fails (or an action left without a binding by TessInputManager::ClearKeySetting) is logged
    // as "[ProcessInput : ACTION ] message\ntype" and the next pair runs.
    void ProcessInput() final;
    // The six cursor handlers for `cursorController` (select, cancel, up, down, right, left), in
    // that order at this place in the list. The controller must outlive this key controller.
    void BindCursor(ICursorController* cursorController);
    // Always false: no gamepad is ever taken as the player's (the branches that depend on it never
    // run).
    [[nodiscard]] static bool IsPlayerUsingPad() { return false; }

    void EnterState() override {}
    void ExitState() override {}
    void Release() override {}

    [[nodiscard]] const std::vector<ActionEventSet>& p_eventContainer() const { return eventContainer; }

protected:
    std::vector<ActionEventSet> eventContainer;
};
