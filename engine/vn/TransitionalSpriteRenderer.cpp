/*
 * Runs texture changes and opacity fades as tweens that write the renderer's state, each kind in
 * its own slot.
 */
#include "engine/vn/TransitionalSpriteRenderer.h"

#include "engine/assets/Texture.h"

namespace engine::vn
{

Routine TransitionalSpriteRenderer::TransitionToTextureAsync(std::shared_ptr<const Texture2D> texture,
                                                             double duration, Ease ease)
{
    // Goes first, so that the old transition's last step cannot clear the outgoing texture set
    // below.
    _transition.CompleteRunning();
    if (!_mainTexture || duration <= 0.0)
    {
        _mainTexture = std::move(texture);
        _transitionTexture.reset();
        _transitionProgress = 1.0f;
        co_return;
    }
    _transitionTexture = _mainTexture;
    _mainTexture = std::move(texture);
    _transitionProgress = 0.0f;
    auto tween = _transition.Begin(
        [this](float t)
        {
            _transitionProgress = t;
            if (t >= 1.0f)
                _transitionTexture.reset();
        },
        duration, ease);
    co_await RunTween(tween);
}

Routine TransitionalSpriteRenderer::FadeToAsync(float opacity, double duration, Ease ease)
{
    const float from = _tint.a;
    // Starts from the current alpha: from 0.2 to 1, t = 0.5 gives 0.6.
    auto tween = _fade.Begin([this, from, opacity](float t) { _tint.a = from + (opacity - from) * t; },
                             duration, ease);
    co_await RunTween(tween);
}

void TransitionalSpriteRenderer::OnDestroy()
{
    // Both tweens' callbacks capture this component, so they must not run after it is gone.
    _transition.Cancel();
    _fade.Cancel();
}

} // namespace engine::vn
