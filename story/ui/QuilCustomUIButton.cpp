/*
 * Lets callers dress a story button through chained setters. FindParts looks up the focus object,
 * raw image and animator once and keeps them in Refs; the getters trigger it, so setters work
 * before Awake as well. Texture setters load pictures by prefixed name, and a missing part makes a
 * setter return the button unchanged. The focus object's active flag is itself the "on" state; no
 * separate copy is kept.
 */
#include "story/ui/QuilCustomUIButton.h"

#include "core/QeLogger.h"
#include "engine/anim/Animator.h"
#include "engine/assets/TextureAsset.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/Text.h"
#include "resources/QeResourceManager.h"

// Only the base is copied. The Refs and _partsFound start at their defaults, so a clone looks up
// its own children instead of pointing at the original's.
QuilCustomUIButton::QuilCustomUIButton(const QuilCustomUIButton& other) : engine::ui::canvas::Button(other) {}

void QuilCustomUIButton::Awake()
{
    engine::ui::canvas::Button::Awake();
    FindParts();
}

// The parts are looked up on first use as well, so that a button dressed before it wakes (its
// object still inactive) finds them.
void QuilCustomUIButton::FindParts()
{
    // Without an owner the flag stays false, so a later call tries again. Once an owner exists the
    // lookup happens a single time, even if a part is missing, so a "Focus" child added afterwards
    // is not picked up.
    if (_partsFound || Owner() == nullptr)
        return;
    _partsFound = true;
    _focusObject = Owner()->Find(FOCUS_OBJECT_NAME);
    _ownImage = GetComponent<engine::ui::canvas::RawImage>();
    _animator = GetComponent<engine::Animator>();
}

engine::SceneObject* QuilCustomUIButton::FocusObject() const
{
    // The lookup fills members on first use, so this const getter has to cast its constness away.
    const_cast<QuilCustomUIButton*>(this)->FindParts();
    return _focusObject.Get();
}

engine::ui::canvas::RawImage* QuilCustomUIButton::OwnImage() const
{
    const_cast<QuilCustomUIButton*>(this)->FindParts();
    return _ownImage.Get();
}

engine::Animator* QuilCustomUIButton::ButtonAnimator() const
{
    const_cast<QuilCustomUIButton*>(this)->FindParts();
    return _animator.Get();
}

std::shared_ptr<engine::TextureAsset> QuilCustomUIButton::LoadIlvenneTexture(const std::string& assetName)
{
    return QeResourceManager::Instance().LoadTexture(engine::Format(ASSET_FORMAT, assetName), true);
}

QuilCustomUIButton& QuilCustomUIButton::SetButtonTexture(const std::string& name)
{
    engine::ui::canvas::RawImage* image = OwnImage();
    if (image == nullptr)
    {
        QeLogger::SimpleTrace("RawImage Component is Null");
        return *this;
    }
    image->SetTexture(LoadIlvenneTexture(name));
    return *this;
}

QuilCustomUIButton& QuilCustomUIButton::SetFocusTexture(const std::string& name)
{
    engine::SceneObject* focus = FocusObject();
    if (focus == nullptr)
    {
        QeLogger::LogError("[IlvenneUIButton.SetFocusTexture] focusObject is Null");
        return *this;
    }
    // A focus object without a raw image is skipped without a log entry, unlike a missing focus
    // object.
    if (auto* image = focus->GetComponent<engine::ui::canvas::RawImage>())
        image->SetTexture(LoadIlvenneTexture(name));
    return *this;
}

QuilCustomUIButton& QuilCustomUIButton::SetFocusActive()
{
    engine::SceneObject* focus = FocusObject();
    if (focus == nullptr)
    {
        QeLogger::LogError("[IlvenneUIButton.SetFocusAcive] focusObject is Null");
        return *this;
    }
    // The new state is the opposite of the current one: a hidden focus gives true and plays
    // "FocusOn", and the next call gives false and plays "FocusOff".
    const bool shown = !focus->ActiveSelf();
    focus->SetActive(shown);
    if (engine::Animator* animator = ButtonAnimator())
        animator->Play(shown ? "FocusOn" : "FocusOff");
    return *this;
}

QuilCustomUIButton& QuilCustomUIButton::SetFocusActive(bool isActive)
{
    engine::SceneObject* focus = FocusObject();
    if (focus == nullptr)
    {
        QeLogger::LogError("[IlvenneUIButton.SetFocusAcive] focusObject is Null");
        return *this;
    }
    if (focus->ActiveSelf() != isActive)
        focus->SetActive(isActive);
    return *this;
}

bool QuilCustomUIButton::IsFocusActive() const
{
    engine::SceneObject* focus = FocusObject();
    return focus != nullptr && focus->ActiveSelf();
}

QuilCustomUIButton& QuilCustomUIButton::SetText(const std::string& text)
{
    engine::SceneObject* owner = Owner();
    // This child is searched for on each call and not kept, so a "Text" child added later is
    // found.
    engine::SceneObject* child = owner != nullptr ? owner->Find(TEXT_OBJECT_NAME) : nullptr;
    if (auto* label = child != nullptr ? child->GetComponent<engine::ui::canvas::Text>() : nullptr)
        label->SetText(text);
    return *this;
}

QuilCustomUIButton& QuilCustomUIButton::SetEnable(bool isEnable)
{
    SetEnabled(isEnable);
    SetInteractable(isEnable);
    return *this;
}

QuilCustomUIButton& QuilCustomUIButton::AddClickListener(std::function<void()> listener)
{
    // Listeners add up: after two calls, one click runs both. Call RemoveAllClickListeners first
    // to replace them.
    onClick.Add(std::move(listener)).Release();
    return *this;
}

QuilCustomUIButton& QuilCustomUIButton::RemoveAllClickListeners()
{
    // This empties the button's whole click list, including listeners added to onClick directly.
    onClick.Clear();
    return *this;
}
