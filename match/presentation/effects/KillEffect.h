#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <cstdint>
#include <memory>

namespace engine
{
class Animator;
}
namespace engine::ui
{
class UISprite;
}

// The kill-count banner: the animator on its object (states "Reset" and "Kill") and the digit
// sprites "Icon_KillCount1" (ones) and "Icon_KillCount10" (tens). Main thread only.
class KillEffect : public engine::Component
{
public:
    static constexpr const char* kKillState = "Kill";
    static constexpr const char* kResetState = "Reset";

    engine::Ref<engine::Animator> killAnimator;
    engine::Ref<engine::ui::UISprite> iconKillCount1;
    engine::Ref<engine::ui::UISprite> iconKillCount10;

    // The banner without digits.
    void Play();
    // The banner with the count: two digits from 10 kills, none for a monster or in a tutorial;
    // 1 to 9 kills are announced.
    void Play(int32_t killCount, bool isMonster);
    void Reset();

    // The digits and the announcement of a kill count, shared with the match's own kill effect:
    // hidden digits (alpha 0) and no voice when `hideDigits`.
    static void ShowKillCount(engine::ui::UISprite* ones, engine::ui::UISprite* tens, int32_t killCount,
                              bool hideDigits);

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<KillEffect>(*this); }

protected:
    void Awake() override;

private:
    void PlayKill();
};
