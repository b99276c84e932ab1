/*
 * Sizes, labels and binds a button that can be reused. The two public makers differ only in the
 * size they apply before handing over to Create. Resolve finds the parts once, on Awake or on the
 * first use before it, and the later steps skip parts that are missing.
 */
#include "lobby/shell/LobbyGiudeButton.h"

#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "ui/kit/TessTweenButton.h"

#include <cmath>

namespace
{
// The touch area is this much larger than the picture, so that a thumb finds the button.
constexpr float kTouchScale = 1.5f;

// Gives null for an empty path, for a path that leads nowhere and for an object without a T.
template <class T> T* At(engine::SceneObject* root, const std::string& path)
{
    engine::SceneObject* found = path.empty() ? nullptr : root->Find(path);
    return found != nullptr ? found->GetComponent<T>() : nullptr;
}
} // namespace

void LobbyGiudeButton::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    (void)read.String("widget", _widgetPath);
    (void)read.String("label", _labelPath);
    (void)read.String("button", _buttonPath);
}

void LobbyGiudeButton::Awake()
{
    Resolve();
}

// A button may be made before it ever showed.
void LobbyGiudeButton::Resolve()
{
    if (_isResolved)
        return;
    _isResolved = true;
    engine::SceneObject* root = Owner();
    // Taken from the button's own object and overwrites a preset col, whereas the three refs below
    // keep a preset value.
    col = GetComponent<engine::ui::UIBoxCollider>();
    if (!widget)
        widget = At<engine::ui::UIWidget>(root, _widgetPath);
    if (!label)
        label = At<engine::ui::UILabel>(root, _labelPath);
    if (!button)
        button = At<TessTweenButton>(root, _buttonPath);
}

void LobbyGiudeButton::SetSize(engine::Vector2 size)
{
    // The picture takes whole units, so fractions are rounded to the nearest one, while the
    // collider keeps them.
    if (engine::ui::UIWidget* picture = widget.Get())
        picture->SetDimensions(static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)));
    // Scaled from the requested size: 330 by 72 gives a touch area of 495 by 108, and 410 by 102
    // gives 615 by 153.
    if (engine::ui::UIBoxCollider* box = col.Get())
        box->SetSize(size * kTouchScale);
}

void LobbyGiudeButton::CreateGuideButton(const std::string& labelText, Callback callback, std::any property)
{
    // Must come before SetSize, which skips the unresolved refs; the Resolve inside Create would
    // be too late for the size.
    Resolve();
    SetSize(guide_button_size);
    Create(labelText, std::move(callback), std::move(property));
}

void LobbyGiudeButton::CreateStoryButton(const std::string& labelText, Callback callback, std::any property)
{
    Resolve();
    SetSize(story_button_size);
    Create(labelText, std::move(callback), std::move(property));
}

void LobbyGiudeButton::Create(const std::string& labelText, Callback callback, std::any property)
{
    Resolve();
    if (engine::ui::UILabel* text = label.Get())
        text->SetText(labelText);
    if (!callback)
        return;
    // The callback and the property move into the click handler and live as long as it does, so
    // each click passes the same stored property.
    if (TessTweenButton* tween = button.Get())
        tween->SetClickCallback([callback = std::move(callback), property = std::move(property)]
                                { callback(property); });
}

void LobbyGiudeButton::reset()
{
    Resolve();
    if (engine::ui::UILabel* text = label.Get())
        text->SetText(std::string());
    if (TessTweenButton* tween = button.Get())
        tween->onClick.clear();
}

void LobbyGiudeButton::DisableButton()
{
    reset();
    // Create and the two makers do not activate the object again, so a caller reusing the button
    // has to show it.
    Owner()->SetActive(false);
}
