/*
 * Plays the opponent's motions and passes the name to the action panel. The longer Play starts the
 * motion through the shorter one and then its sound, so both ask the skin as the non-target side.
 */
#include "observer/EnemyPlayerRenderer.h"

#include "observer/EnemyPlayerActionUI.h"

#include <utility>

void EnemyPlayerRenderer::Play(bool isMonster, int64_t code, const std::string& anim,
                               std::function<void()> callback)
{
    Play(anim, std::move(callback));
    PlaySound(isMonster, code, anim);
}

void EnemyPlayerRenderer::Play(const std::string& anim, std::function<void()> callback)
{
    PlayThroughSkin(anim, std::move(callback), false);
}

void EnemyPlayerRenderer::SetTrigger(Varnholt::Spectator::Enum::Trigger trigger)
{
    if (trigger == Varnholt::Spectator::Enum::Trigger::TARGET_COUNTER)
        SetOnlyBool(kTargetCounterParameter);
    else
        PlayerRenderer::SetTrigger(trigger);
}

void EnemyPlayerRenderer::SetName(const std::string& name)
{
    // The cast gives null for an unset panel or one of another kind, and the name is then dropped.
    if (auto* panel = dynamic_cast<EnemyPlayerActionUI*>(actionUI.Get()))
        panel->SetName(name);
}
