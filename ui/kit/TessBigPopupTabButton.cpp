/*
 * Shows a tab's selected state by swapping the sprite name on its own object, in the two events it
 * overrides from TessTabButton.
 */
#include "ui/kit/TessBigPopupTabButton.h"

#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

// sprite and label stay empty in a copy; its own Awake finds them among its own objects.
TessBigPopupTabButton::TessBigPopupTabButton(const TessBigPopupTabButton& other) : TessTabButton(other) {}

std::unique_ptr<engine::Component> TessBigPopupTabButton::Clone() const
{
    return std::make_unique<TessBigPopupTabButton>(*this);
}

void TessBigPopupTabButton::Awake()
{
    sprite = GetComponent<engine::ui::UISprite>();
    if (engine::ui::UISprite* own = sprite.Get())
    {
        for (engine::SceneObject* child : own->Owner()->Children())
        {
            if (auto* found = child->GetComponentInChildren<engine::ui::UILabel>(true))
            {
                label = found;
                break;
            }
        }
    }
    // Comes last, so that a select or deselect event raised from here on finds the sprite.
    TessTabButton::Awake();
}

void TessBigPopupTabButton::SetLabel(const std::string& text)
{
    if (engine::ui::UILabel* own = label.Get())
        own->SetText(text);
}

void TessBigPopupTabButton::SelectEvent()
{
    if (engine::ui::UISprite* own = sprite.Get())
        own->SetSpriteName(BUTTON_SELECT);
}

void TessBigPopupTabButton::DeselectEvent()
{
    if (engine::ui::UISprite* own = sprite.Get())
        own->SetSpriteName(BUTTON_NORMAL);
}
