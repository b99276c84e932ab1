/*
 * Forwards damage and reset calls to the DamageMark found under the object, inactive children
 * included, and does nothing with them when there is none.
 */
#include "observer/PlayerActionUI.h"

#include "core/QeLogger.h"
#include "engine/runtime/SceneObject.h"
#include "match/presentation/effects/DamageMark.h"

#include <utility>

void PlayerActionUI::Awake()
{
    damageMark = Owner()->GetComponentInChildren<DamageMark>(true);
    if (!damageMark)
        QeLogger::LogWarning("[PlayerActionUI] no damage mark under " + Owner()->Name());
}

void PlayerActionUI::Reset()
{
    if (DamageMark* mark = damageMark.Get())
        mark->Clear();
}

void PlayerActionUI::SetDamage(int32_t damage, bool isGuard, bool critical, std::function<void()> callback)
{
    // Without a mark the callback is dropped uncalled, so nothing may depend on it running.
    if (DamageMark* mark = damageMark.Get())
        mark->SetDamage(damage, isGuard, critical, std::move(callback));
}
