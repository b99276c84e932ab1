#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <array>
#include <memory>

namespace engine
{
class SceneObject;
namespace ui
{
class UISprite;
}
} // namespace engine

// Three sleep marks ("Sleep_01", "Sleep_02", "Sleep_03") that fade in one after another, then
// vanish together and begin again, for as long as the object is shown. Each mark gains
// fChangeAlpha every fTime seconds of game time until it would pass 1. Hiding the object stops
// the cycle; showing it starts a fresh one. Main thread only.
class SleepLoopEffect : public engine::Component
{
public:
    static constexpr float kDefaultChangeAlpha = 0.1f;
    static constexpr float kDefaultTime = 0.04f;

    engine::Ref<engine::SceneObject> ThisTransform;
    std::array<engine::Ref<engine::ui::UISprite>, 3> SleepObj;
    // Alpha added per step; the layout may change it (a step of 0 or less would never finish a
    // mark, and is replaced by the default).
    float fChangeAlpha = kDefaultChangeAlpha;
    // Seconds between steps.
    float fTime = kDefaultTime;

    // Reads "fChangeAlpha" and "fTime".
    void ReadProperties(const engine::PropertyReader& read) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Cycle();
    void HideMarks();
};
