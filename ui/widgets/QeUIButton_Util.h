#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/UILabel.h"

#include <vector>

namespace engine
{
class TweenColor;
class TweenPlayer;
class TweenScale;
namespace ui
{
class UIBoxCollider;
class UISprite;
class UITexture;
class UIWidget;
} // namespace ui
} // namespace engine

// The look of a QeUIButton: greys it out (optionally switching its collider off) and prepares the
// short press tweens: the object shrinks to 98 % and, for colour buttons, its widgets darken by
// a quarter while pressed. The button adds and initialises it on first need; layouts may carry
// one with their own settings. Rest colours are recorded once, by Init. Main thread only.
class QeUIButton_Util : public engine::Component
{
public:
    // One descendant sprite or label that follows the grey look.
    struct ChildWidget
    {
        static constexpr engine::Color GRAY_LABEL_COLOR{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f,
                                                        1.0f};

        explicit ChildWidget(engine::ui::UIWidget* widget);
        void GrayScale(bool gray) const;

        engine::Ref<engine::ui::UISprite> mSprite;
        // Only when the widget is not a sprite.
        engine::Ref<engine::ui::UILabel> mLabel;
        engine::Color originalColor = engine::Color::White();
        engine::ui::LabelEffect labelEffect = engine::ui::LabelEffect::None;
    };

    engine::Ref<engine::ui::UIBoxCollider> _collider;
    engine::Ref<engine::ui::UISprite> _sprite;
    engine::Ref<engine::ui::UITexture> _texture;
    std::vector<engine::Ref<engine::TweenColor>> _colorTweenChild;
    std::vector<engine::Color> _originalColors;
    std::vector<ChildWidget> _childWidgets;
    // Descendants that get no colour tween (a layout setting).
    std::vector<engine::Ref<engine::ui::UIWidget>> _disableTweenList;
    engine::Ref<engine::TweenScale> _scaleTween;
    engine::Ref<engine::TweenColor> _colorTween;
    engine::Ref<engine::TweenPlayer> _playTween;
    bool _enableTween = true;
    bool _isGray = false;
    // The own sprite stays grey even when the button is not.
    bool _onlySpriteGry = false;
    engine::Color _originalColor = engine::Color::White();

    // Looks up the collider and the own sprite or texture and, unless _enableTween is off,
    // prepares the press tweens and records the rest colours.
    void Init();
    // Switches the collider and shows the grey look when disabled.
    void Enable(bool isEnable);
    void GrayScale(bool gray);
    bool IsGrayScale() const { return _isGray; }
    // Re-applies the rest scale, the recorded colours and the grey look.
    void Reset();
    // Prepares a colour tween from `original` to a quarter darker (alpha kept), 0.001 s, disabled
    // until the tween player starts it. Returns the same tween.
    engine::TweenColor* SetTweenColor(engine::TweenColor* tween, const engine::Color& original);
    // Prepares the scale tween (1 to 0.98 in 0.001 s) and the tween player (on press, with the
    // descendants' tweens).
    void SetTween();

    // Reads "enableTween", "isGray", "onlySpriteGray".
    void ReadProperties(const engine::PropertyReader& read) override;
};
