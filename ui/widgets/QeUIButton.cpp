/*
 * Wires a click or hold handler to an object's button and turns the toolkit's notifications into
 * calls of it. The static EventClick and EventPress find or add the button through AddComponent,
 * then hand over to SetButtonUI, which stores the handlers and sets up the press behaviours. After
 * that OnClick applies the spacing, while OnPress starts HoldRoutine and steers it through the
 * shared _isPress flag. The look methods fetch the util component and forward to it.
 */
#include "ui/widgets/QeUIButton.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIButton.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/widgets/QeUIButton_Util.h"

#include <algorithm>

void QePlayClickSound(QeE_SOUND_FX_TYPE sound)
{
    if (sound != QeE_SOUND_FX_TYPE::NONE)
        QeSoundManager::Instance().PlayFx(sound);
}

engine::SceneObject* QeUIButton::EventClick(engine::SceneObject* go, std::string_view objectName,
                                            ClickCallback onClick, QeE_SOUND_FX_TYPE soundType)
{
    QeUIButton* button = AddComponent(go, objectName);
    if (button == nullptr)
        return nullptr;
    button->SetButtonUI(std::move(onClick), nullptr, soundType);
    return button->Owner();
}

engine::SceneObject* QeUIButton::EventClick(engine::SceneObject* go, ClickCallback onClick,
                                            QeE_SOUND_FX_TYPE soundType)
{
    return EventClick(go, std::string_view{}, std::move(onClick), soundType);
}

engine::SceneObject* QeUIButton::EventPress(engine::SceneObject* go, std::string_view objectName,
                                            PressCallback onPress, QeE_SOUND_FX_TYPE soundType)
{
    QeUIButton* button = AddComponent(go, objectName);
    if (button == nullptr)
        return nullptr;
    button->SetButtonUI(nullptr, std::move(onPress), soundType);
    return button->Owner();
}

QeUIButton* QeUIButton::AddComponent(engine::SceneObject* go, std::string_view strObjectName)
{
    if (go == nullptr)
        return nullptr;
    engine::SceneObject* target = strObjectName.empty() ? go : QeObjectFinder::FindChild(go, strObjectName);
    if (target == nullptr)
    {
        QeLogger::LogError("Not found child in " + go->Name() + " : " + std::string(strObjectName));
        return nullptr;
    }
    // Reusing the button lets a screen wire the same object repeatedly without stacking components
    // that would each receive the notifications.
    if (QeUIButton* existing = target->GetComponent<QeUIButton>())
        return existing;
    return target->AddComponent<QeUIButton>();
}

engine::SceneObject* QeUIButton::EventClick(ClickCallback onClick, QeE_SOUND_FX_TYPE soundType)
{
    SetButtonUI(std::move(onClick), nullptr, soundType);
    return Owner();
}

void QeUIButton::SetButtonUI(ClickCallback onClick, PressCallback onPress, QeE_SOUND_FX_TYPE sound)
{
    _sound = sound;
    // Both handlers are replaced together, so EventPress also clears an earlier click handler. It
    // has to, because OnPress ignores presses while a click handler is set.
    _onClick = std::move(onClick);
    _onPress = std::move(onPress);
    engine::SceneObject* owner = Owner();
    if (owner == nullptr)
        return;
    if (_OnClickTweenScale)
    {
        auto* scale = owner->GetComponent<engine::ui::UIButtonScale>();
        if (scale == nullptr)
            scale = owner->AddComponent<engine::ui::UIButtonScale>();
        // No growth on hover; the pressed growth keeps the toolkit's 1.05 over 0.2 s.
        scale->SetHover(engine::Vector3::One());
    }
    if (_OnClickTweenColor)
    {
        auto* color = owner->GetComponent<engine::ui::UIButtonColor>();
        if (color == nullptr)
            color = owner->AddComponent<engine::ui::UIButtonColor>();
        color->SetHoverColor(engine::Color::White());
        // The colour press tweens darken the widgets; the toolkit's tint must not fight them.
        color->SetTweenTarget(nullptr);
    }
}

void QeUIButton::OnClick()
{
    if (!_onClick)
        return;
    // Accept records the time, so it runs only once a handler is known to exist, and before the
    // sound. With a delay of 0.5, clicks at 0, 0.3 and 0.6 s pass, drop and pass: the last is
    // measured from 0, not from 0.3.
    if (!_time.Accept(static_cast<double>(_delayTime)))
        return;
    QePlayClickSound(_sound);
    // A copy: the handler may wire the button again.
    ClickCallback handler = _onClick;
    handler();
}

void QeUIButton::OnPress(bool bPress)
{
    if (_onClick)
        return;
    // A release only clears the flag. The waiting HoldRoutine sees that when its current interval
    // ends and calls the handler with false there, so the report can trail the finger by up to one
    // interval.
    _isPress = bPress;
    if (!bPress)
        return;
    StartRoutine(HoldRoutine());
    QePlayClickSound(_sound);
}

engine::Routine QeUIButton::HoldRoutine()
{
    const double delay = static_cast<double>(_delayTime);
    double interval = delay;
    // The step is a fixed share of the starting delay, not of the current interval. A delay of 0.5
    // gives steps of 0.025 and waits of 0.5, 0.475, 0.45 and so on, reaching 0.05 at the 19th
    // wait.
    const double step = delay * 0.05;
    while (true)
    {
        if (!_isPress)
        {
            // The handler is copied for each call, so it may rewire the button while running; an
            // empty one is skipped.
            if (PressCallback handler = _onPress)
                handler(false);
            co_return;
        }
        if (PressCallback handler = _onPress)
            handler(true);
        co_await engine::WaitForSeconds{interval};
        // The min keeps the lower bound from exceeding the upper one, which std::clamp requires. A
        // delay of 0.03 therefore repeats at a constant 0.03.
        interval = std::clamp(interval - step, std::min(0.05, delay), delay);
    }
}

QeUIButton_Util* QeUIButton::Util()
{
    if (Owner() == nullptr)
        return nullptr;
    if (auto* util = Owner()->GetComponent<QeUIButton_Util>())
        return util;
    auto* util = Owner()->AddComponent<QeUIButton_Util>();
    // Init must run before the first use, since it looks up the collider, sprite and texture that
    // the look methods act on.
    util->Init();
    return util;
}

void QeUIButton::Enable(bool isEnable)
{
    if (QeUIButton_Util* util = Util())
        util->Enable(isEnable);
}

void QeUIButton::GrayScale(bool isGrayScale)
{
    if (QeUIButton_Util* util = Util())
        util->GrayScale(isGrayScale);
}

bool QeUIButton::IsGrayScale()
{
    QeUIButton_Util* util = Util();
    return util != nullptr && util->IsGrayScale();
}

void QeUIButton::ReadProperties(const engine::PropertyReader& read)
{
    read.Float("delayTime", _delayTime);
    read.Bool("onClickTweenScale", _OnClickTweenScale);
    read.Bool("onClickTweenColor", _OnClickTweenColor);
    read.Enum("sound", _sound);
}

std::unique_ptr<engine::Component> QeUIButton::Clone() const
{
    // Only the layout settings and the enabled state are carried over. Handlers, press state and
    // the last click time start fresh, so a cloned button has to be wired before it reacts.
    auto copy = std::make_unique<QeUIButton>();
    copy->SetEnabled(Enabled());
    copy->_delayTime = _delayTime;
    copy->_OnClickTweenScale = _OnClickTweenScale;
    copy->_OnClickTweenColor = _OnClickTweenColor;
    copy->_sound = _sound;
    return copy;
}
