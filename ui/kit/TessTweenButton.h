#pragma once

#include "engine/math/Vector3.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/UIEventHandler.h"
#include "engine/ui/UILabel.h"
#include "resources/sound/QeE_SOUND_FX_TYPE.h"
#include "ui/kit/TessButtonHandler.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class TweenColor;
class TweenPlayer;
class TweenScale;
namespace ui
{
class UISprite;
class UITexture;
class UIWidget;
} // namespace ui
} // namespace engine

// A firing is in progress (CLICKED) or not.
enum class BtnState
{
    NONE = 0,
    CLICKED = 1,
};

// The studio's button, put on a widget of a layout. While pressed it shrinks to TO_SCALE and its
// widgets darken by TO_COLOR (press tweens played by a tween player on the object, its children
// included). Inside a scroll view that can move, or when isStrictButton, it fires on the toolkit's
// click; otherwise on release over itself, and with the in-game trigger preference on and
// optionActive set also on press-down. One button fires at a time anywhere (`current`); every
// firing plays the click sound and is reported to `handler`. Main thread only.
class TessTweenButton : public engine::Component, public engine::ui::IUIEventHandler
{
public:
    using ClickHandler = std::function<void()>;

    // A child widget that follows the grey look: recorded as a sprite when it has one, else as
    // a label.
    struct ChildWidget
    {
        static constexpr engine::Color GRAY_LABEL_COLOR{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1.0f};

        ChildWidget() = default;
        explicit ChildWidget(engine::ui::UIWidget* widget);

        engine::Ref<engine::ui::UISprite> mSprite;
        engine::Ref<engine::ui::UILabel> mLabel;
        // The widget's colour when recorded; white when it is neither sprite nor label.
        engine::Color originalColor = engine::Color::White();
        engine::ui::LabelEffect labelEffect = engine::ui::LabelEffect::None;
    };

    static constexpr double DURATION = 0.001;
    // Child widgets whose object name, lower-cased, contains this keep their colour while pressed.
    static constexpr const char* NEW_TEXT = "new";

    // The shared observer, made by the first button that wakes (EnsureHandler makes it earlier).
    static inline std::unique_ptr<TessButtonHandler> handler;
    // The button whose firing is in progress, or none.
    static inline engine::Ref<TessTweenButton> current;
    static TessButtonHandler& EnsureHandler();
    // Forgets `current`, the observer and the tab groups; tests call it between cases.
    static void ResetStaticsForTests();

    TessTweenButton();
    TessTweenButton(const TessTweenButton& other);
    ~TessTweenButton() override;

    // ---- Fields (the layout sets the settings) ----

    std::vector<ClickHandler> onClick;
    engine::Ref<engine::TweenScale> scaleTween;
    engine::Ref<engine::TweenColor> colorTween;
    std::vector<engine::Ref<engine::TweenColor>> colorTweenChild;
    engine::Ref<engine::TweenPlayer> playTween;
    bool enabledFx = true;
    bool enableTween = true;
    QeE_SOUND_FX_TYPE onclickFXType = QeE_SOUND_FX_TYPE::UI_POPUP_OPEN;
    bool isStrictButton = false;
    bool disableColorTween = false;
    bool optionActive = false;
    bool existDrag = false;
    bool initialized = false;
    engine::Ref<engine::ui::UISprite> mSprite;
    engine::Ref<engine::ui::UITexture> _texture;
    std::vector<ChildWidget> childWidgets;
    float TO_SCALE = 0.98f;
    engine::Color TO_COLOR{0.25f, 0.25f, 0.25f, 0.0f};
    engine::Vector3 originalButtonScale = engine::Vector3::One();
    engine::Color originalColor = engine::Color::White();
    // Index-aligned with colorTweenChild.
    std::vector<engine::Color> originalColors;
    std::vector<engine::Ref<engine::ui::UIWidget>> disableTweenList;
    bool isDraggable = false;
    bool mGray = false;
    bool onlySpriteGry = false;
    BtnState state = BtnState::NONE;

    // ---- Operations ----

    // Clears onClick when it is not empty, then adds the handler.
    void SetClickCallback(ClickHandler callback);
    void AddClickCallback(ClickHandler callback);

    void GrayScale(bool gray, bool checkSprite);
    // Enables or disables the 2D collider and shows the button grey when disabled.
    void isEnable(bool enabled, bool checkSprite);
    // Enables the 2D collider when not blocked; the look stays.
    void IsBlock(bool blocked);
    // The enabled flag of the object's 2D collider (there are no 3D colliders); false without one.
    bool isColliderEnabled() const;

    const engine::Color& color() const { return originalColor; }
    void color(const engine::Color& value);
    bool spriteGrayScale() const { return onlySpriteGry; }
    void spriteGrayScale(bool value);
    // The rest colour of the child widget on `target` (when it carries one of the child colour
    // tweens), used at the next reset of the look.
    void ChangeOriginColor(engine::SceneObject* target, const engine::Color& newColor);

    void EnableSprite(bool active);
    void SetSpriteName(const std::string& spriteName);
    void MakePixelPerfect();

    // Adds the press tweens when enableTween and not yet initialized.
    void InitTween();
    // Puts scale, colours and the grey look back to rest (only once initialized).
    void ResetLook();

    // ---- Toolkit events ----

    void OnClick() override;
    void OnPress(bool isPressed) override;

    // Reads "enabledFx", "enableTween", "onclickFXType" (a member name or number),
    // "isStrictButton", "disableColorTween", "optionActive", "spriteGrayScale" and
    // "disableTweenList" (child paths of widgets that get no colour tween).
    void ReadProperties(const engine::PropertyReader& read) override;
    // A copy keeps the settings and starts unprepared, without handlers.
    std::unique_ptr<engine::Component> Clone() const override;
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    // The set-up when the object is created (a variant runs its own first, then this).
    void Awake() override;
    // The set-up when enabled.
    void OnEnable() override;

    // Runs when the button fires: the sound, the onClick handlers, the observer.
    void Fire();

    // Marks a firing of `button` in `current` (and, with markState, in its state) for its
    // lifetime. Both are put back also when a handler throws: the toolkit logs the throw and goes
    // on, and a firing left marked would block every button for the rest of the run.
    class FiringScope
    {
    public:
        FiringScope(TessTweenButton& button, bool markState);
        ~FiringScope();
        FiringScope(const FiringScope&) = delete;
        FiringScope& operator=(const FiringScope&) = delete;

    private:
        engine::Ref<TessTweenButton> _button;
        bool _markState;
    };
    // Updates existDrag and isDraggable.
    void CheckDrag();
    // Colour tween rule: from the colour to the colour darker by TO_COLOR, disabled.
    void SetColorTween(engine::TweenColor& tween, const engine::Color& from) const;
    void SetScaleTween();

private:
    std::vector<std::string> _disableTweenPaths;
};
