/*
 * Writes a price text and a currency icon and centres the two as one block. Both writers first
 * call FindChildren, which fills whichever reference is still empty, then change their own half
 * and end in Reposition. The layout is worked out from the current text bounds and icon width, so
 * either half can be written first or alone.
 */
#include "lobby/shop/PriceLabel.h"

#include "engine/log/Log.h"
#include "engine/math/Rect.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>

// The references are left empty on purpose of the copy: it must find its own children, not move
// those of the original. Its _searched starts false too, so it reports its own missing children.
PriceLabel::PriceLabel(const PriceLabel& other) : engine::Component(other) {}

void PriceLabel::FindChildren()
{
    engine::SceneObject* owner = Owner();
    if (owner == nullptr || (icon && label))
        return;
    // A missing child is looked for again at each write (a layout may add it later), but
    // reported once.
    const bool report = !_searched;
    _searched = true;
    if (!icon)
    {
        engine::SceneObject* found = owner->Find("Icon");
        icon = found != nullptr ? found->GetComponent<engine::ui::UISprite>() : nullptr;
        if (!icon && report)
            engine::Logger::Write(engine::LogLevel::Warning,
                                  "[PriceLabel] '" + owner->Name() + "' has no sprite \"Icon\"");
    }
    if (!label)
    {
        engine::SceneObject* found = owner->Find("Label");
        label = found != nullptr ? found->GetComponent<engine::ui::UILabel>() : nullptr;
        if (!label && report)
            engine::Logger::Write(engine::LogLevel::Warning,
                                  "[PriceLabel] '" + owner->Name() + "' has no label \"Label\"");
    }
}

void PriceLabel::price(const std::string& text)
{
    FindChildren();
    if (engine::ui::UILabel* text_ = label.Get())
        text_->SetText(text);
    Reposition();
}

void PriceLabel::iconName(const std::string& spriteName)
{
    FindChildren();
    if (engine::ui::UISprite* sprite = icon.Get())
    {
        // The name is set before the size is taken, so the size belongs to the new sprite. A 64 by
        // 48 sprite ends 32 by 24.
        sprite->SetSpriteName(spriteName);
        sprite->MakePixelPerfect();
        // Aspect first, taken from the sprite's own size, so the width carries the height along.
        sprite->SetKeepAspectRatio(engine::ui::AspectRatioSource::Free);
        sprite->SetKeepAspectRatio(engine::ui::AspectRatioSource::BasedOnWidth);
        sprite->SetWidth(ICON_WIDTH);
    }
    Reposition();
}

void PriceLabel::Reposition()
{
    engine::SceneObject* owner = Owner();
    engine::ui::UILabel* text = label.Get();
    // Without a text there is nothing to place the icon against, so an icon alone stays where it
    // is.
    if (owner == nullptr || text == nullptr)
        return;
    engine::SceneObject* textObject = text->Owner();
    // The text returns to the origin first, so the shift of an earlier layout does not add up with
    // the new one. Depth (z) is kept throughout.
    textObject->SetLocalPosition({0.0f, 0.0f, textObject->LocalPosition().z});
    const engine::Rect textBounds = engine::ui::CalculateRelativeWidgetBounds(*owner, *textObject, true);

    engine::ui::UISprite* sprite = icon.Get();
    engine::SceneObject* iconObject = sprite != nullptr ? sprite->Owner() : nullptr;
    engine::Rect both = textBounds;
    if (iconObject != nullptr)
    {
        const float half = static_cast<float>(sprite->Width()) * 0.5f;
        iconObject->SetLocalPosition(
            {textBounds.xMin - half - ICON_GAP, textBounds.Center().y, iconObject->LocalPosition().z});
        const engine::Rect iconBounds = engine::ui::CalculateRelativeWidgetBounds(*owner, *iconObject, true);
        both = {std::min(both.xMin, iconBounds.xMin), std::min(both.yMin, iconBounds.yMin),
                std::max(both.xMax, iconBounds.xMax), std::max(both.yMax, iconBounds.yMax)};
    }
    // The pair moves as one so that its middle sits on the origin.
    const engine::Vector2 shift = both.Center();
    // For a text spanning x -30 to 30 and an icon 32 wide, the icon's middle goes to -30 - 16 - 10
    // = -56, so it spans -72 to -40. Both together span -72 to 30 with their middle at -21, and
    // moving each by +21 gives -51 to 51 with the gap of 10 intact.
    for (engine::SceneObject* object : {textObject, iconObject})
    {
        if (object == nullptr)
            continue;
        engine::Vector3 at = object->LocalPosition();
        object->SetLocalPosition({at.x - shift.x, at.y - shift.y, at.z});
    }
}
