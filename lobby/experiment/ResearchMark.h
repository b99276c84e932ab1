#pragma once

#include "engine/reflect/Enum.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <cstdint>

namespace engine
{
class Animator;
}

// The editor's research emblem: an animator on its own object plays one animation per perk
// group, and the clips place the drawn part ("Drawables") through four events, which is why the
// emblem declares them in its named-call table. Main thread only.
class ResearchMark : public engine::Component
{
public:
    // The animator's state names; a perk group 1 to 4 is the value of its animation.
    VH_NESTED_ENUM(AnimationName, int32_t, stay = 0, green = 1, blue = 2, red = 3, purple = 4)

    // Plays the state named as the value ("stay", "green", ...).
    void PlayAnimation(AnimationName name);

    // The clips' events: each puts "Drawables" at its place and scale (z scale 1).
    void redpos();
    void bluepos();
    void purplepos();
    void greenpos();

    [[nodiscard]] engine::Animator* p_animator() const { return _animator.Get(); }
    [[nodiscard]] engine::SceneObject* p_drawables() const { return _drawables.Get(); }

    const engine::NamedCallTable* NamedCalls() const override;

protected:
    void Awake() override;

private:
    void Find();
    void Place(float x, float y, float z, float scale);

    engine::Ref<engine::SceneObject> _drawables;
    engine::Ref<engine::Animator> _animator;
};
