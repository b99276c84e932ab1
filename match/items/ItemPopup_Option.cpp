/*
 * Shows or hides one tag badge. SetTag binds the frame and label on first use, switches the whole
 * object on or off and then reports which it was.
 */
#include "match/items/ItemPopup_Option.h"

#include "data/lookups/MatchEnumLookups.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "match/items/ItemWidgetParts.h"
#include "model/records/MatchEnumExtensions.h"

void ItemPopup_Option::Awake()
{
    Bind();
}

void ItemPopup_Option::Bind()
{
    if (_bound)
        return;
    _bound = true;
    _background = item_widgets::Part<engine::ui::UISprite>(Owner(), "Background", "ItemPopup_Option");
    _label = item_widgets::Part<engine::ui::UILabel>(Owner(), "Label", "ItemPopup_Option");
}

void ItemPopup_Option::SetTag(ItemOption option, const std::function<void(bool)>& callback)
{
    Bind();
    _option = option;
    const bool shown = option != ItemOption::NONE;
    Owner()->SetActive(shown);
    if (shown)
    {
        if (engine::ui::UISprite* background = _background.Get())
        {
            // Sprite, colour and text are written only for a shown badge; NONE leaves the old ones
            // in place on the hidden object.
            background->SetSpriteName(SPRITE_NAME);
            background->SetColor(ItemOptionExtension::GetColor(option));
        }
        if (engine::ui::UILabel* label = _label.Get())
            label->SetText(ItemOptionLookups::GetDesc(option));
    }
    // Called last, and for NONE too, so the receiver finds the badge in its final state.
    if (callback)
        callback(shown);
}

std::string ItemPopup_Option::p_text() const
{
    // The label keeps its text when the badge is hidden, so the active test is what makes the
    // result empty then.
    const engine::ui::UILabel* label = _label.Get();
    return label != nullptr && Owner()->ActiveSelf() ? label->Text() : std::string();
}
