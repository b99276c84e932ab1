#pragma once

#include "engine/anim/Ease.h"
#include "engine/math/Vector2.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/Color.h"
#include "engine/vn/Tweening.h"

#include <memory>
#include <string>

namespace engine
{
struct Texture2D;
}

namespace engine::vn
{

// Draws one texture of an actor with a tint colour, a pivot, a pixels-per-unit scale and a
// horizontal flip, changing to another texture by a transition (a cross-fade unless another
// transition type is set) and fading its opacity (the alpha of its tint). Nothing is drawn here:
// the state is what the stage listing and the screen pictures read. Main thread only.
class TransitionalSpriteRenderer final : public Component
{
public:
    const std::shared_ptr<const Texture2D>& MainTexture() const { return _mainTexture; }
    void SetMainTexture(std::shared_ptr<const Texture2D> texture) { _mainTexture = std::move(texture); }
    // The texture being left while a transition runs, else null.
    const std::shared_ptr<const Texture2D>& TransitionTexture() const { return _transitionTexture; }
    // 0..1 while a transition runs; 1 when none runs.
    float TransitionProgress() const { return _transitionProgress; }
    const std::string& TransitionType() const { return _transitionType; }
    void SetTransitionType(std::string type) { _transitionType = std::move(type); }

    const Color& TintColor() const { return _tint; }
    void SetTintColor(const Color& color) { _tint = color; }
    float Opacity() const { return _tint.a; }
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot) { _pivot = pivot; }
    int PixelsPerUnit() const { return _pixelsPerUnit; }
    void SetPixelsPerUnit(int ppu) { _pixelsPerUnit = ppu; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }

    // Changes to the texture over the duration; a renderer that shows none takes it at once, and
    // a transition still running ends at once first.
    Routine TransitionToTextureAsync(std::shared_ptr<const Texture2D> texture, double duration,
                                     Ease ease = Ease::Linear);
    // Fades the opacity to the value over the duration.
    Routine FadeToAsync(float opacity, double duration, Ease ease = Ease::Linear);

    std::unique_ptr<Component> Clone() const override { return nullptr; }

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<const Texture2D> _mainTexture;
    std::shared_ptr<const Texture2D> _transitionTexture;
    float _transitionProgress = 1.0f;
    std::string _transitionType = "Crossfade";
    Color _tint = Color::White();
    Vector2 _pivot{0.5f, 0.5f};
    int _pixelsPerUnit = 100;
    bool _flipX = false;
    TweenSlot _transition;
    TweenSlot _fade;
};

} // namespace engine::vn
