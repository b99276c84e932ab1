#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"

namespace engine
{
class Animator;
}

// The script of the hacking scene (the "Hacking_Camera_Obj" template), played when the player
// uses the pass code. Its animation calls it by name: CheckDead decides, at the moment the scene
// reaches the pass code, whether the player still lives (the pass code is sent) or died meanwhile
// (both animators turn to "Dead" and, outside team modes, the defeat plays); PasscodeEnter then
// ends the scene with the win. The cancel control ("Btn_Cancel") hides the scene. Main thread only.
class CheckHackStatus : public engine::Component
{
public:
    // The template the scene is made from.
    static constexpr const char* kTemplateName = "Hacking_Camera_Obj";
    // The child of the match UI manager's parent the scene goes under.
    static constexpr const char* kParentChildName = "HackObject";
    // The child whose animator plays the screen of the hack.
    static constexpr const char* kHackingChild = "Hacking";
    static constexpr const char* kCancelChild = "Btn_Cancel";
    // The bool both animators carry.
    static constexpr const char* kDeadParameter = "Dead";

    // The player died while the scene runs ("Dead" and "Fight" notifications). Only ever turns on.
    void SetDeadStatus(bool isDead) { DeadStatus = DeadStatus || isDead; }
    [[nodiscard]] bool p_DeadStatus() const { return DeadStatus; }

    // ---- Called by name from the scene's animation ----
    void CheckDead();
    void PasscodeEnter();
    void ChangeBackground() {}
    // The cancel control: the scene stops and hides.
    void HideHackingAnimation();

    [[nodiscard]] engine::Animator* p_HackCam() const { return HackCam.Get(); }
    [[nodiscard]] engine::Animator* p_HackObj() const { return HackObj.Get(); }

    const engine::NamedCallTable* NamedCalls() const override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::Animator> HackCam;
    engine::Ref<engine::Animator> HackObj;
    engine::Ref<engine::SceneObject> ThisTransform;
    engine::Subscription _cancel;
    bool DeadStatus = false;
};
