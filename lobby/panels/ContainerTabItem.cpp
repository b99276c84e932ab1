/*
 * Collects a tab's visual parts on waking, then lets callers set its text and icon and stretch it
 * over a parent. The setters use the references Awake fills and skip a missing part, so a call
 * before Awake changes nothing.
 */
#include "lobby/panels/ContainerTabItem.h"

#include "core/QeObjectFinder.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "ui/kit/TessTweenButton.h"

void ContainerTabItem::Awake()
{
    widget = engine::Ref<engine::ui::UIWidget>(GetComponent<engine::ui::UIWidget>());
    label = engine::Ref<engine::ui::UILabel>(
        QeObjectFinder::FindComponent<engine::ui::UILabel>(Owner(), "Label", false));
    sprite = engine::Ref<engine::ui::UISprite>(
        QeObjectFinder::FindComponent<engine::ui::UISprite>(Owner(), "Sprite", false));
    // A button assigned beforehand is kept; otherwise the object's own is used, or a new one
    // added.
    if (!button)
    {
        TessTweenButton* own = GetComponent<TessTweenButton>();
        button =
            engine::Ref<TessTweenButton>(own != nullptr ? own : Owner()->AddComponent<TessTweenButton>());
    }
}

void ContainerTabItem::setTab(const std::string& labelText)
{
    if (engine::ui::UILabel* text = label.Get())
        text->SetText(labelText);
    // Deactivates the sprite's whole object; the overload with a sprite name activates it again.
    if (engine::ui::UISprite* icon = sprite.Get())
        icon->Owner()->SetActive(false);
}

void ContainerTabItem::setTab(const std::string& labelText, const std::string& spriteName)
{
    if (engine::ui::UILabel* text = label.Get())
        text->SetText(labelText);
    if (engine::ui::UISprite* icon = sprite.Get())
    {
        icon->SetSpriteName(spriteName);
        icon->Owner()->SetActive(true);
    }
}

ContainerTabItem* ContainerTabItem::setParent(engine::SceneObject* parent)
{
    if (engine::ui::UIWidget* own = widget.Get())
    {
        // The third argument is the relative height on the parent, the last the offset: over a
        // parent 40 units high the widget becomes 42.
        own->SetAnchorSide(engine::ui::Side::Top, parent, 1.0f, 1.0f);
        own->SetAnchorSide(engine::ui::Side::Bottom, parent, 0.0f, -1.0f);
        own->UpdateAnchors();
    }
    return this;
}
