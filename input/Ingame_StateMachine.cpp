/*
 * Keeps the match UI's key controllers in a map by state, with a raw pointer to the current one.
 * The map owns the controllers, so both Register and ReleaseAll clear that pointer before the
 * controller behind it is released.
 */
#include "input/Ingame_StateMachine.h"

#include "input/IKeyController.h"

#include <utility>

void Ingame_StateMachine::Register(IngameState state, std::unique_ptr<IKeyController> controller)
{
    if (controller == nullptr)
        return;
    const auto found = entry.find(state);
    // Replacing the current controller runs its Release but not its ExitState, and the new one is
    // not entered: the machine stays at NONE until the next SetCurrentState.
    if (found != entry.end() && found->second.get() == currentController)
    {
        currentController = nullptr;
        currentState = IngameState::NONE;
    }
    std::unique_ptr<IKeyController> replaced = std::exchange(entry[state], std::move(controller));
    if (replaced != nullptr)
        replaced->Release();
}

void Ingame_StateMachine::SetCurrentState(IngameState state)
{
    const auto found = entry.find(state);
    if (found == entry.end())
        return;
    if (currentController != nullptr)
        currentController->ExitState();
    // State and pointer change before EnterState, so a controller that asks the machine while
    // entering finds itself current.
    currentState = state;
    currentController = found->second.get();
    currentController->EnterState();
}

void Ingame_StateMachine::ReleaseAll()
{
    // Moved out first: a controller's release may reach back into the machine.
    auto released = std::move(entry);
    entry.clear();
    currentController = nullptr;
    currentState = IngameState::NONE;
    for (auto& [state, controller] : released)
        controller->Release();
}

IKeyController* Ingame_StateMachine::GetController(IngameState state) const
{
    const auto found = entry.find(state);
    return found != entry.end() ? found->second.get() : nullptr;
}
