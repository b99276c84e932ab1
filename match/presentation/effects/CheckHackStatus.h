#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"

// The pass-code scene's component (on the "Hacking_Camera_Obj" template): when its animation ends
// it enters the pass code for a living player, or plays the defeat for a dead one; once the pass
// code has been entered it gives the mode back to PLAYING and ends the scene with a win. Main
// thread only.
class CheckHackStatus : public engine::Component
{
public:
    // How long the scene's animation runs before the pass code is entered.
    static constexpr float kAnimationSeconds = 3.0f;
    // The template the pass-code scene is made from.
    static constexpr const char* kTemplateName = "Hacking_Camera_Obj";
    // The child of the match UI manager's parent the scene goes under.
    static constexpr const char* kParentChildName = "HackObject";

    // The player died while the scene ran (a fight notification).
    void SetDeadStatus(bool isDead) { _isDead = isDead; }
    [[nodiscard]] bool p_isDead() const { return _isDead; }

    // The scene's animation ended.
    void OnAnimationEnd();
    // The server took the pass code.
    void OnPassCodeEntered();

protected:
    void Start() override;

private:
    engine::Routine PlayAnimation();

    bool _isDead = false;
};
