#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

namespace engine
{
class KeyframeAnimation;
class TweenScale;
} // namespace engine
namespace engine::ui
{
class UISprite;
}

// Replays the potential-skill effect: the keyframe animation "PotentialEffect", the glow
// "Effect" fading in and out, then the scale tween "NewScale" shown and played forward.
class TestPotentialAnim : public engine::Component
{
public:
    // Starts the sequence as a routine of this script (it ends with the script's object).
    void Play();
    void Stop();

protected:
    void Start() override;

private:
    engine::Routine Sequence();

    engine::Ref<engine::KeyframeAnimation> PotentialEffect;
    engine::Ref<engine::TweenScale> newScale;
    engine::Ref<engine::ui::UISprite> effect;
};
