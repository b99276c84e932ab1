#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine
{
class TweenAlpha;
}
namespace engine::ui
{
class UISprite;
}
class DamageUILabel;

// A spectated player's damage mark: the number ("Label", a DamageUILabel) with a critical, guard
// or miss mark ("AddMark"), faded by the alpha tween on the mark's object. Each SetDamage starts
// its own show kShowDelay later; the owner clears the mark before the next action. Main thread
// only.
class DamageMark : public engine::Component
{
public:
    static constexpr float kShowDelay = 0.1f;
    static constexpr int32_t critical_demisions[2] = {240, 152};
    static constexpr int32_t guard_demisions[2] = {172, 60};
    static constexpr int32_t miss_demisions[2] = {140, 66};

    engine::Ref<DamageUILabel> damageUILabel;
    engine::Ref<engine::ui::UISprite> addMark;
    engine::Ref<engine::TweenAlpha> tween;
    bool isActiveDamage = false;
    bool isActiveAddMark = false;
    bool addMarkEffect = false;

    // Nothing while the mark is not shown in the scene.
    void SetDamage(int32_t damage, bool isGuard, bool critical, std::function<void()> callback);
    void Clear();

    std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Awake() override;

private:
    engine::Routine ShowMark(std::function<void()> callback);
};
