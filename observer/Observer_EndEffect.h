#pragma once

#include "engine/runtime/Ref.h"
#include "match/hud/Ingame_Panel.h"

#include <cstdint>

namespace engine
{
class Animator;
namespace ui
{
class UIBasicSprite;
}
} // namespace engine

// The observer's end panel: it plays the same broadcast ending as the match's end panels (its
// EndGameAnimation reaches it while it is open). This form binds the animator of its object and
// the portrait "Pic", and its end press closes it once. Main thread only.
class Observer_EndEffect : public Ingame_Panel<Observer_EndEffect>
{
public:
    static constexpr const char* kPicturePath = "Pic";

    // The end of the ending: the first call closes the panel; later ones do nothing.
    void OnClickEnd();
    [[nodiscard]] int32_t p_endCount() const { return _endCount; }

    [[nodiscard]] engine::Animator* p_anim() const { return anim.Get(); }
    [[nodiscard]] engine::ui::UIBasicSprite* p_pic() const { return pic.Get(); }

protected:
    void _Awake() override;

private:
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::ui::UIBasicSprite> pic;
    bool _isClicked = false;
    int32_t _endCount = 0;
};
