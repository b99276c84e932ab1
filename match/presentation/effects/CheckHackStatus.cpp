/*
 * Runs the outcome of the hacking scene from calls its animation makes by name and from the cancel
 * control. Awake finds the two animators and hooks up the control. CheckDead then reads
 * DeadStatus, which SetDeadStatus must have turned on by that moment for the death branch to run;
 * PasscodeEnter and HideHackingAnimation do not look at it.
 */
#include "match/presentation/effects/CheckHackStatus.h"

#include "core/QeLogger.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/NamedCall.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIEventTrigger.h"
#include "match/presentation/ending/GameOverEffect.h"
#include "match/session/Ingame_Socket.h"
#include "services/QeGameManager.h"

// The strings are what callers look methods up by, so renaming a method must leave them as they
// are. One static table serves all instances.
const engine::NamedCallTable* CheckHackStatus::NamedCalls() const
{
    static const engine::NamedCallTable table{
        {engine::NamedCall("CheckDead", &CheckHackStatus::CheckDead),
         engine::NamedCall("PasscodeEnter", &CheckHackStatus::PasscodeEnter),
         engine::NamedCall("ChangeBackground", &CheckHackStatus::ChangeBackground),
         engine::NamedCall("HideHackingAnimation", &CheckHackStatus::HideHackingAnimation)}};
    return &table;
}

void CheckHackStatus::Awake()
{
    ThisTransform = engine::Ref<engine::SceneObject>(Owner());
    HackCam = engine::Ref<engine::Animator>(Owner()->GetComponent<engine::Animator>());
    engine::SceneObject* hacking = Owner()->Find(kHackingChild);
    HackObj = engine::Ref<engine::Animator>(hacking != nullptr ? hacking->GetComponent<engine::Animator>() : nullptr);
    // A missing animator is only logged; the later methods test each reference and skip the absent
    // one.
    if (!HackCam || !HackObj)
        QeLogger::LogWarning("[CheckHackStatus] the scene lacks its animators (root {0}, {1} {2})", bool(HackCam),
                             kHackingChild, bool(HackObj));
    // The handler holds a Ref, not a bare this, so a click after the component is gone finds null
    // and does nothing.
    if (engine::SceneObject* cancel = Owner()->Find(kCancelChild))
        _cancel = engine::ui::UIEventTrigger::Get(cancel)->onClick.Add(
            [self = engine::Ref<CheckHackStatus>(this)]
            {
                if (CheckHackStatus* scene = self.Get())
                    scene->HideHackingAnimation();
            });
}

void CheckHackStatus::CheckDead()
{
    if (engine::Animator* camera = HackCam.Get())
        camera->SetBool(kDeadParameter, DeadStatus);
    if (engine::Animator* screen = HackObj.Get())
        screen->SetBool(kDeadParameter, DeadStatus);
    // The return in this branch keeps a dead player's pass code from being sent.
    if (DeadStatus)
    {
        QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYING);
        if (!Ingame_Socket::isTeamMode())
            if (GameOverEffect* defeat = GameOverEffect::Instance())
                defeat->GameLose();
        return;
    }
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
        facade->AllKillPassCode();
}

void CheckHackStatus::PasscodeEnter()
{
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYING);
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
        facade->HackScene(true);
}

void CheckHackStatus::HideHackingAnimation()
{
    QeLogger::Log("[OnClick] Cancel hackin animation");
    if (engine::Animator* camera = HackCam.Get())
        camera->Stop();
    if (engine::Animator* screen = HackObj.Get())
        screen->Stop();
    if (engine::SceneObject* root = ThisTransform.Get())
        root->SetActive(false);
}
