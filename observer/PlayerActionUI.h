#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <cstdint>
#include <functional>

class DamageMark;

// The action panel over a watched player: the damage mark (the DamageMark under it). Main
// thread only.
class PlayerActionUI : public engine::Component
{
public:
    engine::Ref<DamageMark> damageMark;

    // Clears the damage mark before the next action.
    virtual void Reset();
    void SetDamage(int32_t damage, bool isGuard, bool critical, std::function<void()> callback);

protected:
    void Awake() override;
};
