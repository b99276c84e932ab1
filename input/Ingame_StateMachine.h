#pragma once

#include "core/SingletonSceneObject.h"
#include "input/IngameState.h"

#include <map>
#include <memory>

class IKeyController;

// One key controller per match UI state, and the current one. Switching runs the leaving
// controller's exit step and the entering one's entry step; what decides when to switch is the
// caller's (the match screen's key driver). Destroying it releases every controller once. A scene
// singleton; main thread only.
class Ingame_StateMachine : public SingletonSceneObject<Ingame_StateMachine>
{
public:
    void Init() {}
    // Registers the controller of a state (a controller it replaces is released); the machine owns it.
    void Register(IngameState state, std::unique_ptr<IKeyController> controller);
    // Switches to the state's controller: exit on the current one, enter on the new one; the
    // current state again exits and enters again. A state without a controller changes nothing.
    void SetCurrentState(IngameState state);
    // Releases every registered controller once and forgets them (also when destroyed).
    void ReleaseAll();

    [[nodiscard]] IngameState p_currentState() const { return currentState; }
    [[nodiscard]] IKeyController* p_currentController() const { return currentController; }
    [[nodiscard]] IKeyController* GetController(IngameState state) const;
    [[nodiscard]] bool HasControllers() const { return !entry.empty(); }

protected:
    void OnDestroySingleton() override { ReleaseAll(); }

private:
    std::map<IngameState, std::unique_ptr<IKeyController>> entry;
    IngameState currentState = IngameState::NONE;
    IKeyController* currentController = nullptr;
};
