/*
 * Manages a button's grey look and its press tweens. Init finds the collider, the sprite or
 * texture and, when tweens are enabled, creates the scale tween, the player and optionally the
 * colour tweens, remembering the colours it finds. Enable and GrayScale both set _isGray and leave
 * the work to Reset, which first puts scale and colours back and then applies the grey state. Init
 * therefore has to come first: Reset works from the references and colours it gathered.
 */
#include "ui/widgets/QeUIButton_Util.h"

#include "core/QeObjectFinder.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/TweenPlayer.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/Material.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"
#include "ui/widgets/QeUIButton.h"

#include <algorithm>
#include <cctype>

namespace
{
constexpr const char* kGreyShader = "Unlit/Transparent Colored (Gray)";

bool NameContainsNew(const std::string& name)
{
    // Matching ignores case and position, so "Icon_New" and "Renewal" both count. The lambda takes
    // unsigned char because std::tolower is undefined for negative values other than EOF.
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("new") != std::string::npos;
}
} // namespace

// Remembers a sprite or a label, together with what the grey look will overwrite. For a null
// widget or another widget kind both references stay empty, and GrayScale then does nothing.
QeUIButton_Util::ChildWidget::ChildWidget(engine::ui::UIWidget* widget)
{
    if (widget == nullptr)
        return;
    mSprite = dynamic_cast<engine::ui::UISprite*>(widget);
    if (!mSprite)
    {
        if (auto* label = dynamic_cast<engine::ui::UILabel*>(widget))
        {
            mLabel = label;
            labelEffect = label->Effect();
        }
    }
    if (mSprite || mLabel)
        originalColor = widget->GetColor();
}

void QeUIButton_Util::ChildWidget::GrayScale(bool gray) const
{
    if (engine::ui::UISprite* sprite = mSprite.Get())
        sprite->SetGrey(gray);
    else if (engine::ui::UILabel* label = mLabel.Get())
    {
        // A label has its colour and effect replaced, unlike a sprite, which is switched by a
        // flag. Both come back from the values taken at construction, so a colour set on the label
        // later is lost on the next call.
        label->SetColor(gray ? GRAY_LABEL_COLOR : originalColor);
        label->SetEffect(gray ? engine::ui::LabelEffect::None : labelEffect);
    }
}

void QeUIButton_Util::Init()
{
    engine::SceneObject* owner = Owner();
    if (owner == nullptr)
        return;
    if (!_collider)
        _collider = QeObjectFinder::FindComponent<engine::ui::UIBoxCollider>(owner, owner->Name(), false);
    if (!_sprite)
        _sprite = owner->GetComponent<engine::ui::UISprite>();
    // The texture is looked up only when the object has no sprite.
    if (!_sprite && !_texture)
        _texture = owner->GetComponent<engine::ui::UITexture>();
    if (engine::ui::UITexture* texture = _texture.Get(); texture != nullptr && !texture->GetMaterial())
        texture->SetMaterial(std::make_shared<engine::Material>("Gray", kGreyShader));

    // Stopping here leaves the child lists empty, so Reset then greys just the object's own sprite
    // or texture. The same holds when the button's colour tween option is off.
    if (!_enableTween)
        return;
    if (!_scaleTween)
        _scaleTween = engine::GetOrAddTween<engine::TweenScale>(*owner);
    if (!_playTween)
    {
        auto* player = owner->GetComponent<engine::TweenPlayer>();
        _playTween = player != nullptr ? player : owner->AddComponent<engine::TweenPlayer>();
    }

    auto* button = owner->GetComponent<QeUIButton>();
    if (button != nullptr && button->p_onClickTweenColor())
    {
        auto* ownWidget = owner->GetComponent<engine::ui::UIWidget>();
        if (!_colorTween && ownWidget != nullptr)
        {
            // The colour is read before any press can darken it; Reset later writes this value
            // back.
            _originalColor = ownWidget->GetColor();
            _colorTween = SetTweenColor(engine::GetOrAddTween<engine::TweenColor>(*owner), _originalColor);
        }
        // The list is filled once, so a repeated Init neither adds entries twice nor records
        // colours changed since.
        if (_colorTweenChild.empty())
        {
            for (engine::ui::UIWidget* widget : owner->GetComponentsInChildren<engine::ui::UIWidget>(true))
            {
                engine::SceneObject* object = widget->Owner();
                const bool excluded = std::any_of(_disableTweenList.begin(), _disableTweenList.end(),
                                                  [widget](const engine::Ref<engine::ui::UIWidget>& w)
                                                  { return w.Get() == widget; });
                // Objects that already have a TweenColor are left alone. That covers the owner,
                // tweened just above, should the search return it, and an object with two widgets,
                // which is taken once.
                if (excluded || object->GetComponent<engine::TweenColor>() != nullptr ||
                    NameContainsNew(object->Name()))
                    continue;
                const engine::Color color = widget->GetColor();
                auto* tween = SetTweenColor(engine::GetOrAddTween<engine::TweenColor>(*object), color);
                // The colour and its tween must be added together, because Reset pairs
                // _originalColors and _colorTweenChild by index.
                _originalColors.push_back(color);
                _colorTweenChild.emplace_back(tween);
                _childWidgets.emplace_back(widget);
            }
        }
    }
    SetTween();
}

void QeUIButton_Util::Enable(bool isEnable)
{
    // Only Enable touches the collider: a button greyed through GrayScale keeps it as it was.
    // Enable(true) also clears a grey look set by GrayScale.
    if (engine::ui::UIBoxCollider* collider = _collider.Get())
        collider->SetEnabled(isEnable);
    _isGray = !isEnable;
    Reset();
}

void QeUIButton_Util::GrayScale(bool gray)
{
    _isGray = gray;
    Reset();
}

void QeUIButton_Util::Reset()
{
    engine::SceneObject* owner = Owner();
    if (owner == nullptr)
        return;
    // A press may have left the object at the tween's 0.98 scale, so full size is restored first.
    owner->SetLocalScale(engine::Vector3::One());
    if (auto* ownWidget = owner->GetComponent<engine::ui::UIWidget>())
        ownWidget->SetColor(_originalColor);
    if (engine::TweenColor* tween = _colorTween.Get())
        SetTweenColor(tween, _originalColor);
    for (size_t i = 0; i < _colorTweenChild.size() && i < _originalColors.size(); ++i)
    {
        engine::TweenColor* tween = _colorTweenChild[i].Get();
        // Labels are skipped because ChildWidget::GrayScale sets their colour below, grey or
        // original. Entries whose tween is gone are passed over without shifting the index.
        if (tween == nullptr || tween->Owner()->GetComponent<engine::ui::UILabel>() != nullptr)
            continue;
        if (auto* widget = tween->Owner()->GetComponent<engine::ui::UIWidget>())
            widget->SetColor(_originalColors[i]);
        SetTweenColor(tween, _originalColors[i]);
    }
    // With _onlySpriteGry set, the object's own sprite stays grey even while _isGray is false; the
    // texture and the children follow _isGray alone.
    if (engine::ui::UISprite* sprite = _sprite.Get())
        sprite->SetGrey(_onlySpriteGry || _isGray);
    if (engine::ui::UITexture* texture = _texture.Get())
        texture->SetGrey(_isGray);
    for (const ChildWidget& child : _childWidgets)
        child.GrayScale(_isGray);
    if (_scaleTween && _playTween)
        SetTween();
}

engine::TweenColor* QeUIButton_Util::SetTweenColor(engine::TweenColor* tween, const engine::Color& original)
{
    if (tween == nullptr)
        return nullptr;
    tween->SetFrom(original);
    // Each colour channel drops by 0.25 and alpha is kept, so white (1, 1, 1) darkens to (0.75,
    // 0.75, 0.75).
    tween->SetTo(engine::Color{original.r - 0.25f, original.g - 0.25f, original.b - 0.25f, original.a});
    tween->SetDuration(0.001);
    // The tween stays off until a press starts it through the player; with a duration of 0.001 s
    // the change looks immediate.
    tween->SetEnabled(false);
    return tween;
}

void QeUIButton_Util::SetTween()
{
    if (engine::TweenScale* scale = _scaleTween.Get())
    {
        scale->SetFrom(engine::Vector3::One());
        scale->SetTo(engine::Vector3{0.98f, 0.98f, 0.98f});
        scale->SetDuration(0.001);
        scale->SetEnabled(false);
    }
    if (engine::TweenPlayer* player = _playTween.Get())
    {
        player->SetTrigger(engine::TweenTrigger::OnPress);
        // The child colour tweens sit on other objects, so the player has to include children for
        // them to darken with the button.
        player->SetIncludeChildren(true);
    }
}

void QeUIButton_Util::ReadProperties(const engine::PropertyReader& read)
{
    read.Bool("enableTween", _enableTween);
    read.Bool("isGray", _isGray);
    read.Bool("onlySpriteGray", _onlySpriteGry);
}
