/*
 * Runs a button's press look and decides which toolkit event fires it. Awake resolves the layout's
 * paths and records the rest scale, then InitTween builds the press tweens from them. Later
 * enables and the grey and colour setters go through ResetLook, which puts the recorded values
 * back. OnClick and OnPress share the same guards and split the work by isDraggable and
 * isStrictButton, so each handles the buttons the other passes over. The static current holds off
 * a second firing while one runs.
 */
#include "ui/kit/TessTweenButton.h"

#include "core/QeUserConfig.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/TweenPlayer.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/log/Log.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/Material.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/kit/TessTabButton.h"

#include <algorithm>
#include <cctype>

namespace
{
constexpr const char* kGreyTextureShader = "Unlit/Transparent Colored (Gray)";

// Searches a lower-cased copy, so "NewBadge" and "btn_NEW" both match. So does "Renewal", because
// the text may stand anywhere in the name.
bool NameHasNew(const std::string& name)
{
    std::string lower = name;
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, and a plain char can be negative for bytes of non-ASCII names.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find(TessTweenButton::NEW_TEXT) != std::string::npos;
}

engine::ui::UIBoxCollider* ColliderOf(const engine::Component& component)
{
    return component.GetComponent<engine::ui::UIBoxCollider>();
}
} // namespace

// ---- ChildWidget ----

TessTweenButton::ChildWidget::ChildWidget(engine::ui::UIWidget* widget)
{
    // Without a widget or its object the defaults stay: no references, white, no label effect.
    // ResetLook then finds nothing to change for this entry.
    if (widget == nullptr || widget->Owner() == nullptr)
        return;
    engine::SceneObject* object = widget->Owner();
    if (auto* sprite = object->GetComponent<engine::ui::UISprite>())
    {
        mSprite = sprite;
        originalColor = sprite->GetColor();
    }
    else if (auto* label = object->GetComponent<engine::ui::UILabel>())
    {
        mLabel = label;
        originalColor = label->GetColor();
        labelEffect = label->Effect();
    }
}

// ---- Statics ----

TessButtonHandler& TessTweenButton::EnsureHandler()
{
    if (!handler)
        handler = std::make_unique<TessButtonHandler>();
    return *handler;
}

void TessTweenButton::ResetStaticsForTests()
{
    current.Reset();
    handler.reset();
    TessTabButton::groupMap.clear();
}

// ---- Construction ----

TessTweenButton::TessTweenButton() = default;
TessTweenButton::~TessTweenButton() = default;

// Settings are listed by hand; handlers, tween references, recorded colours and the initialized
// flag keep their defaults, so InitTween still runs on the copy. The rest scale is left out as
// well, since Awake reads it from the copy's own object. mGray is carried over, so a copy of a
// grey button is grey too. A new setting has to be added here or copies lose it.
TessTweenButton::TessTweenButton(const TessTweenButton& other)
    : engine::Component(other), enabledFx(other.enabledFx), enableTween(other.enableTween),
      onclickFXType(other.onclickFXType), isStrictButton(other.isStrictButton),
      disableColorTween(other.disableColorTween), optionActive(other.optionActive), TO_SCALE(other.TO_SCALE),
      TO_COLOR(other.TO_COLOR), disableTweenList(other.disableTweenList), mGray(other.mGray),
      onlySpriteGry(other.onlySpriteGry), _disableTweenPaths(other._disableTweenPaths)
{
}

std::unique_ptr<engine::Component> TessTweenButton::Clone() const
{
    return std::make_unique<TessTweenButton>(*this);
}

// The copy constructor leaves the list pointing at the source's widgets. InitTween compares by
// pointer, so without the mapping it would not recognise the copy's own widgets as listed.
void TessTweenButton::RemapReferences(const engine::CloneMap& map)
{
    for (auto& widget : disableTweenList)
        widget = map.Map(widget);
}

void TessTweenButton::ReadProperties(const engine::PropertyReader& read)
{
    read.Bool("enabledFx", enabledFx);
    read.Bool("enableTween", enableTween);
    read.Enum("onclickFXType", onclickFXType);
    read.Bool("isStrictButton", isStrictButton);
    read.Bool("disableColorTween", disableColorTween);
    read.Bool("optionActive", optionActive);
    read.Bool("spriteGrayScale", onlySpriteGry);
    // Stored as plain paths for now; Awake turns them into widget references.
    read.Strings("disableTweenList", _disableTweenPaths);
}

// ---- Set-up ----

void TessTweenButton::Awake()
{
    engine::SceneObject* owner = Owner();
    // This has to come before InitTween, which reads the list to decide which children to skip. A
    // path that leads to no widget is logged and dropped, and the remaining ones are still
    // resolved.
    for (const std::string& path : _disableTweenPaths)
    {
        engine::SceneObject* found = owner->Find(path);
        auto* widget = found != nullptr ? found->GetComponent<engine::ui::UIWidget>() : nullptr;
        if (widget == nullptr)
            engine::Logger::Write(engine::LogLevel::Warning, "[TessTweenButton] '" + owner->Name() +
                                                                 "': no widget at '" + path +
                                                                 "' for disableTweenList");
        else
            disableTweenList.emplace_back(widget);
    }
    // A copy takes over both the list and the paths. Emptying the paths keeps the copy's Awake
    // from adding the same widgets a second time.
    _disableTweenPaths.clear();

    // Recorded before InitTween, because SetScaleTween derives both ends of the scale tween from
    // it.
    originalButtonScale = owner->LocalScale();
    mSprite = GetComponent<engine::ui::UISprite>();
    _texture = GetComponent<engine::ui::UITexture>();
    // A material that is already set is kept; the default one goes only to a texture that has
    // none.
    if (engine::ui::UITexture* texture = _texture.Get();
        texture != nullptr && texture->GetMaterial() == nullptr)
        texture->SetMaterial(std::make_shared<engine::Material>(kGreyTextureShader, kGreyTextureShader));

    EnsureHandler();
    InitTween();
}

void TessTweenButton::OnEnable()
{
    // Clears a CLICKED mark left from before the button was disabled, which would make OnClick and
    // OnPress return early. InitTween does nothing on a prepared button, so enabling it again
    // comes down to ResetLook.
    state = BtnState::NONE;
    InitTween();
    ResetLook();
}

void TessTweenButton::SetColorTween(engine::TweenColor& tween, const engine::Color& from) const
{
    tween.SetFrom(from);
    // TO_COLOR is subtracted per channel, not multiplied. With the default 0.25, (1, 0.8, 0.5, 1)
    // goes to (0.75, 0.55, 0.25, 1); alpha stays because its default step is 0.
    tween.SetTo({from.r - TO_COLOR.r, from.g - TO_COLOR.g, from.b - TO_COLOR.b, from.a - TO_COLOR.a});
    tween.SetDuration(DURATION);
    tween.SetEnabled(false);
}

void TessTweenButton::SetScaleTween()
{
    engine::TweenScale* scale = scaleTween.Get();
    if (scale == nullptr)
        return;
    scale->SetFrom(originalButtonScale);
    // Both ends come from the recorded scale, not the current one, so repeated calls do not shrink
    // the button further. A rest scale of (1, 1, 1) with the default TO_SCALE gives (0.98, 0.98,
    // 0.98).
    scale->SetTo(originalButtonScale * TO_SCALE);
    scale->SetDuration(DURATION);
    scale->SetEnabled(false);
}

void TessTweenButton::InitTween()
{
    engine::SceneObject* owner = Owner();
    // With enableTween off, initialized stays false, and ResetLook returns early for as long as
    // that holds.
    if (!enableTween || initialized || owner == nullptr)
        return;

    scaleTween = engine::GetOrAddTween<engine::TweenScale>(*owner);
    engine::TweenPlayer* player = owner->GetComponent<engine::TweenPlayer>();
    if (player == nullptr)
        player = owner->AddComponent<engine::TweenPlayer>();
    playTween = player;

    if (!disableColorTween)
    {
        auto* widget = owner->GetComponent<engine::ui::UIWidget>();
        // An object that already carries a colour tween keeps it: colorTween stays empty and
        // ResetLook leaves that widget's colour alone. Adding the button's own tween before the
        // child loop also keeps this widget from being recorded again as a child.
        if (widget != nullptr && owner->GetComponent<engine::TweenColor>() == nullptr)
        {
            auto* tween = engine::GetOrAddTween<engine::TweenColor>(*owner);
            SetColorTween(*tween, widget->GetColor());
            originalColor = widget->GetColor();
            colorTween = tween;
        }
        if (colorTweenChild.empty())
        {
            for (engine::ui::UIWidget* child : owner->GetComponentsInChildren<engine::ui::UIWidget>(true))
            {
                engine::SceneObject* object = child->Owner();
                const bool listed = std::any_of(disableTweenList.begin(), disableTweenList.end(),
                                                [child](const auto& ref) { return ref.Get() == child; });
                // Besides listed and "new" widgets, an object that already has a colour tween is
                // passed over, so a tween set up elsewhere is not taken over. Skipped widgets do
                // not enter childWidgets either, so the grey look passes them by.
                if (listed || object->GetComponent<engine::TweenColor>() != nullptr ||
                    NameHasNew(object->Name()))
                    continue;
                auto* tween = engine::GetOrAddTween<engine::TweenColor>(*object);
                SetColorTween(*tween, child->GetColor());
                // The three lists grow together: index i stands for the same child in each.
                // ResetLook pairs tween and colour by that index, so an entry added to or removed
                // from one list must be matched in the others.
                originalColors.push_back(child->GetColor());
                colorTweenChild.emplace_back(tween);
                childWidgets.emplace_back(child);
            }
        }
    }

    SetScaleTween();
    player->SetTrigger(engine::TweenTrigger::OnPress);
    player->SetIncludeChildren(true);
    initialized = true;
}

void TessTweenButton::ResetLook()
{
    engine::SceneObject* owner = Owner();
    if (!initialized || owner == nullptr)
        return;

    owner->SetLocalScale(originalButtonScale);
    if (engine::TweenColor* own = colorTween.Get())
    {
        if (engine::ui::UIWidget* widget = own->Widget())
            widget->SetColor(originalColor);
        // Gives the tween new ends, since originalColor may have changed through color(), and
        // disables it so that a press still running does not go on over the restored colour.
        SetColorTween(*own, originalColor);
    }
    for (size_t i = 0; i < colorTweenChild.size() && i < originalColors.size(); ++i)
    {
        engine::TweenColor* tween = colorTweenChild[i].Get();
        // Labels are left to the childWidgets loop below, which chooses between the grey and the
        // recorded colour.
        if (tween == nullptr || tween->Owner()->GetComponent<engine::ui::UILabel>() != nullptr)
            continue;
        if (engine::ui::UIWidget* widget = tween->Widget())
            widget->SetColor(originalColors[i]);
        SetColorTween(*tween, originalColors[i]);
    }

    // Either flag greys the button's own sprite. With onlySpriteGry true and mGray false the
    // sprite turns grey while the texture and the children keep their colours.
    if (engine::ui::UISprite* sprite = mSprite.Get())
        sprite->SetGrey(onlySpriteGry || mGray);
    if (engine::ui::UITexture* texture = _texture.Get())
        texture->SetGrey(mGray);

    for (const ChildWidget& child : childWidgets)
    {
        if (engine::ui::UISprite* sprite = child.mSprite.Get())
            sprite->SetGrey(mGray);
        else if (engine::ui::UILabel* label = child.mLabel.Get())
        {
            label->SetColor(mGray ? ChildWidget::GRAY_LABEL_COLOR : child.originalColor);
            label->SetEffect(mGray ? engine::ui::LabelEffect::None : child.labelEffect);
        }
    }

    SetScaleTween();
}

// ---- Operations ----

void TessTweenButton::SetClickCallback(ClickHandler callback)
{
    onClick.clear();
    onClick.push_back(std::move(callback));
}

void TessTweenButton::AddClickCallback(ClickHandler callback)
{
    onClick.push_back(std::move(callback));
}

void TessTweenButton::GrayScale(bool gray, bool checkSprite)
{
    mGray = gray;
    // checkSprite only allows looking up a sprite that is not held yet; one already held is greyed
    // either way. The texture is looked up regardless of the flag.
    if (checkSprite && !mSprite)
        mSprite = GetComponent<engine::ui::UISprite>();
    if (!_texture)
        _texture = GetComponent<engine::ui::UITexture>();
    ResetLook();
}

void TessTweenButton::isEnable(bool enabled, bool checkSprite)
{
    // Without a collider only the look changes. Such a button does not fire anyway, because
    // isColliderEnabled returns false for it.
    if (engine::ui::UIBoxCollider* collider = ColliderOf(*this))
        collider->SetEnabled(enabled);
    GrayScale(!enabled, checkSprite);
}

void TessTweenButton::IsBlock(bool blocked)
{
    if (engine::ui::UIBoxCollider* collider = ColliderOf(*this))
        collider->SetEnabled(!blocked);
}

bool TessTweenButton::isColliderEnabled() const
{
    const engine::ui::UIBoxCollider* collider = ColliderOf(*this);
    return collider != nullptr && collider->Enabled();
}

void TessTweenButton::color(const engine::Color& value)
{
    // The new colour reaches the widget and the press tween through ResetLook, provided the button
    // has a colour tween of its own.
    originalColor = value;
    ResetLook();
}

void TessTweenButton::spriteGrayScale(bool value)
{
    onlySpriteGry = value;
    ResetLook();
}

void TessTweenButton::ChangeOriginColor(engine::SceneObject* target, const engine::Color& newColor)
{
    if (target == nullptr)
        return;
    engine::TweenColor* tween = target->GetComponent<engine::TweenColor>();
    if (tween == nullptr)
        return;
    for (size_t i = 0; i < colorTweenChild.size() && i < originalColors.size(); ++i)
    {
        // Matched by tween pointer, so an object whose tween this button did not record is
        // ignored.
        if (colorTweenChild[i].Get() == tween)
        {
            originalColors[i] = newColor;
            return;
        }
    }
}

void TessTweenButton::EnableSprite(bool active)
{
    if (!mSprite)
        mSprite = GetComponent<engine::ui::UISprite>();
    if (engine::ui::UISprite* sprite = mSprite.Get())
        sprite->SetEnabled(active);
}

void TessTweenButton::SetSpriteName(const std::string& spriteName)
{
    if (engine::ui::UISprite* sprite = mSprite.Get())
        sprite->SetSpriteName(spriteName);
}

void TessTweenButton::MakePixelPerfect()
{
    if (engine::ui::UISprite* sprite = mSprite.Get())
        sprite->MakePixelPerfect();
    if (engine::ui::UITexture* texture = _texture.Get())
        texture->MakePixelPerfect();
}

// ---- Firing ----

void TessTweenButton::CheckDrag()
{
    // existDrag is set here but not cleared, so the button still counts as having a drag component
    // if that component goes away later.
    if (GetComponent<engine::ui::UIDragScrollView>() != nullptr)
        existDrag = true;
    const engine::ui::UIScrollView* view = GetComponentInParent<engine::ui::UIScrollView>();
    // A drag component with no scroll view above it counts as draggable; under a view that can
    // move on neither axis it does not. This is worked out again for each event that passes the
    // guards, so a view that becomes movable moves the button from OnPress to OnClick.
    isDraggable = existDrag && (view == nullptr || view->CanMoveHorizontally() || view->CanMoveVertically());
}

void TessTweenButton::Fire()
{
    if (enabledFx)
        QeSoundManager::Instance().PlayFx(onclickFXType);
    // A handler may rewire the button: run the handlers as they were.
    const std::vector<ClickHandler> handlers = onClick;
    for (const ClickHandler& callback : handlers)
    {
        // Calling an empty std::function throws std::bad_function_call, and the setters store
        // whatever they are given.
        if (callback)
            callback();
    }
    // The observer learns which button fired through current, so Fire has to run inside a
    // FiringScope.
    if (handler)
        handler->Excute(current.Get());
}

TessTweenButton::FiringScope::FiringScope(TessTweenButton& button, bool markState)
    : _button(&button), _markState(markState)
{
    if (_markState)
        button.state = BtnState::CLICKED;
    current = &button;
}

TessTweenButton::FiringScope::~FiringScope()
{
    // A handler may have destroyed the button, so its state is put back only if it still exists.
    // current is cleared in either case.
    if (TessTweenButton* button = _button.Get(); button != nullptr && _markState)
        button->state = BtnState::NONE;
    current.Reset();
}

void TessTweenButton::OnClick()
{
    // Testing current as well as the own state stops a click on any other button while handlers
    // run, for example one raised from inside a handler.
    if (state == BtnState::CLICKED || current || !isColliderEnabled())
        return;
    CheckDrag();
    // The exact opposite of the test in OnPress. Changing one without the other would let a button
    // fire on both paths or on neither.
    if (isDraggable || isStrictButton)
    {
        FiringScope firing(*this, true);
        Fire();
    }
    current.Reset();
}

void TessTweenButton::OnPress(bool isPressed)
{
    if (state == BtnState::CLICKED || current || !isColliderEnabled())
        return;
    CheckDrag();
    if (!isDraggable && !isStrictButton)
    {
        FiringScope firing(*this, true);
        // The two conditions need opposite values of isPressed, so one event fires at most once. A
        // release after the touch has slid onto another object fails the second test and fires
        // nothing.
        const bool onDown = isPressed && optionActive && QeUserConfig::Instance().GetIngameButtonTrigger();
        const bool onRelease = !isPressed && engine::ui::UICamera::CurrentTouchOver() == Owner();
        if (onDown || onRelease)
            Fire();
    }
    current.Reset();
}
