/*
 * Plays a named animation state on the model half a second after it is asked for, and publishes
 * the methods that animation events can reach by name. A request enters at PlayLater, which
 * replaces any pending routine, and PlayAfterDelay looks for the animator only once the delay is
 * over.
 */
#include "devtools/testscenes/QeMotionTestModule.h"

#include "core/QeLogger.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/NamedCall.h"
#include "engine/runtime/SceneObject.h"

const engine::NamedCallTable* QeMotionTestModule::NamedCalls() const
{
    using T = QeMotionTestModule;
    // Only the receivers: the model's clips call them by name.
    static const engine::NamedCallTable table{
        {engine::NamedCall("attack", &T::attack), engine::NamedCall("damage", &T::damage),
         engine::NamedCall("failed", &T::failed), engine::NamedCall("idle", &T::idle),
         engine::NamedCall("low_hp", &T::low_hp), engine::NamedCall("rest", &T::rest),
         engine::NamedCall("success", &T::success), engine::NamedCall("surprise", &T::surprise),
         engine::NamedCall("touch", &T::touch), engine::NamedCall("victory", &T::victory),
         engine::NamedCall("victory_idle", &T::victory_idle),
         engine::NamedCall("enemy_damage", &T::enemy_damage)},
        engine::Component::NamedCalls()};
    return &table;
}

void QeMotionTestModule::Trace(const char* line)
{
    QeLogger::Debug(line);
}

engine::Animator* QeMotionTestModule::ModelAnimator()
{
    // A found animator is kept. While there is none, each call searches again, so a model added
    // later is still picked up.
    if (!_animator)
    {
        engine::Animator* found = Owner()->GetComponent<engine::Animator>();
        _animator = found != nullptr ? found : Owner()->GetComponentInChildren<engine::Animator>(true);
    }
    return _animator.Get();
}

void QeMotionTestModule::PlayLater(const std::string& state)
{
    // A new test cancels the one still waiting.
    StopAllRoutines();
    (void)StartRoutine(PlayAfterDelay(state));
}

// The name is taken by value because the coroutine outlives the caller's temporary string; a
// reference would dangle after the first co_await.
engine::Routine QeMotionTestModule::PlayAfterDelay(std::string state)
{
    co_await engine::WaitForSeconds{kDelaySeconds};
    if (state.empty())
    {
        QeLogger::Log("animation is Null or Empty");
        co_return;
    }
    if (engine::Animator* animator = ModelAnimator())
        animator->Play(state);
    else
        QeLogger::LogWarning("[QeMotionTestModule] no animator to play " + state);
}
