#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "engine/ui/EventList.h"

#include <functional>

namespace engine
{
class SceneObject;
namespace ui
{
class UIAnchor;
class UIPanel;
class UISprite;
} // namespace ui
} // namespace engine

// The dimmed full-screen background that every tutorial overlay lays over the real screens: it
// takes every tap that misses a highlighted copy, tells its listeners (the speech box) of it, and
// carries the skip button that ends the current tutorial. On the root of "TutorialUI_TouchBackBG".
class QeTutorialUI_TouchBackBG : public engine::Component
{
public:
    using TouchBG_Handler = std::function<void()>;

    static constexpr float DEFAULT_ALPHA = 0.66f;

    // Listens to background taps for as long as the token lives.
    [[nodiscard]] engine::Subscription AddTouch(TouchBG_Handler handler)
    {
        return _touch.Add(std::move(handler));
    }
    size_t TouchListenerCount() const { return _touch.Count(); }

    void OnClick();
    void OnSkip();
    void SetSkipDepth(int depth);
    void ActiveSkipButton(bool active);
    void SetBackgroundAlpha(float value);
    void SetDefaultAlpha() { SetBackgroundAlpha(DEFAULT_ALPHA); }

    engine::ui::UIPanel* SkipPanel() const { return _skipPanel.Get(); }
    engine::ui::UISprite* Background() const { return _sprBG.Get(); }
    engine::SceneObject* SkipButton() const { return _goBtnSkip.Get(); }

    void Awake() override;

private:
    engine::Ref<engine::ui::UIAnchor> _topRight;
    engine::Ref<engine::ui::UIPanel> _skipPanel;
    engine::Ref<engine::SceneObject> _goBtnSkip;
    engine::Ref<engine::ui::UISprite> _sprBG;
    engine::ui::EventList<> _touch;
};
