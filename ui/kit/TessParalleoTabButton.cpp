/*
 * Sorts the tab's sprites into buttons and decorations on waking and recolours both groups
 * whenever the selection changes. Both events set the label's effect colour and then pass a pair
 * of colours to ChangeColor.
 */
#include "ui/kit/TessParalleoTabButton.h"

#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "ui/kit/ButtonProperty.h"

// The palette is copied, but not the label or the sprite lists. Awake appends to the lists, so
// copied entries would make the clone recolour the original's sprites as well.
TessParalleoTabButton::TessParalleoTabButton(const TessParalleoTabButton& other)
    : TessTabButton(other), ACTIVE_BUTTON_COLOR(other.ACTIVE_BUTTON_COLOR),
      DEACTIVE_BUTTON_COLOR(other.DEACTIVE_BUTTON_COLOR), ACTIVE_DECO_COLOR(other.ACTIVE_DECO_COLOR),
      DEACTIVE_DECO_COLOR(other.DEACTIVE_DECO_COLOR), ACTIVE_LABEL_COLOR(other.ACTIVE_LABEL_COLOR)
{
}

std::unique_ptr<engine::Component> TessParalleoTabButton::Clone() const
{
    return std::make_unique<TessParalleoTabButton>(*this);
}

void TessParalleoTabButton::Awake()
{
    if (engine::SceneObject* object = FindChildLogged(Owner(), "Label"))
        label = object->GetComponent<engine::ui::UILabel>();
    for (engine::ui::UISprite* sprite : Owner()->GetComponentsInChildren<engine::ui::UISprite>(true))
    {
        const ButtonProperty* property = sprite->Owner()->GetComponent<ButtonProperty>();
        // A sprite without a ButtonProperty counts as a button.
        if (property != nullptr && property->optionText == DECO)
            decoList.emplace_back(sprite);
        else
            buttonList.emplace_back(sprite);
    }
    // The tab colours its sprites itself; press tweens would bring back the layout's colours.
    disableColorTween = true;
    TessTabButton::Awake();
}

void TessParalleoTabButton::OnEnable()
{
    // Raised before the base class runs, so its enabling code finds the flag set even if it was
    // cleared in the meantime.
    disableColorTween = true;
    TessTabButton::OnEnable();
}

void TessParalleoTabButton::SetLabel(const std::string& text)
{
    if (engine::ui::UILabel* own = label.Get())
        own->SetText(text);
}

void TessParalleoTabButton::ChangeColor(const engine::Color& buttonColor, const engine::Color& decoColor)
{
    // The inherited colour is set along with the sprites, so that the tab and its buttons agree.
    color(buttonColor);
    for (const auto& ref : buttonList)
    {
        if (engine::ui::UISprite* sprite = ref.Get())
            sprite->SetColor(buttonColor);
    }
    for (const auto& ref : decoList)
    {
        if (engine::ui::UISprite* sprite = ref.Get())
            sprite->SetColor(decoColor);
    }
}

void TessParalleoTabButton::SelectEvent()
{
    if (engine::ui::UILabel* text = label.Get())
        text->SetEffectColor(ACTIVE_LABEL_COLOR);
    ChangeColor(ACTIVE_BUTTON_COLOR, ACTIVE_DECO_COLOR);
}

void TessParalleoTabButton::DeselectEvent()
{
    // The unselected effect colour is fixed to black; the other colours are fields that can differ
    // per tab.
    if (engine::ui::UILabel* text = label.Get())
        text->SetEffectColor(engine::Color::Black());
    ChangeColor(DEACTIVE_BUTTON_COLOR, DEACTIVE_DECO_COLOR);
}
