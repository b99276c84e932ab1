/*
 * Restyles a tab when it is selected or deselected. Awake finds the label and sorts the sprites
 * below the tab into lists by their ButtonProperty; SelectEvent and DeselectEvent then set the
 * label's size and outline and pass a pair of colours to ChangeColor, which paints the sprites.
 * The setters just store values, which show at the next of these events.
 */
#include "ui/kit/TessBroadcastTabButton.h"

#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "ui/kit/ButtonProperty.h"

// The label and the sprite lists are left out: Awake appends to the lists, so copied entries would
// stay in them and point at the source's sprites. A setting added to the class must be added here
// too, or copies fall back to its default.
TessBroadcastTabButton::TessBroadcastTabButton(const TessBroadcastTabButton& other)
    : TessTabButton(other), ACTIVE_FONT_SIZE(other.ACTIVE_FONT_SIZE),
      DEACTIVE_FONT_SIZE(other.DEACTIVE_FONT_SIZE), ACTIVE_BUTTON_COLOR(other.ACTIVE_BUTTON_COLOR),
      DEACTIVE_BUTTON_COLOR(other.DEACTIVE_BUTTON_COLOR),
      ACTIVE_FIRST_DECO_COLOR(other.ACTIVE_FIRST_DECO_COLOR),
      DEACTIVE_FIRST_DECO_COLOR(other.DEACTIVE_FIRST_DECO_COLOR),
      ACTIVE_SECOND_DECO_COLOR(other.ACTIVE_SECOND_DECO_COLOR),
      ACTIVE_EFFECT_COLOR(other.ACTIVE_EFFECT_COLOR), DEACTIVE_EFFECT_COLOR(other.DEACTIVE_EFFECT_COLOR),
      ACTIVE_OUTLINE8(other.ACTIVE_OUTLINE8), DEACTIVE_OUTLINE8(other.DEACTIVE_OUTLINE8)
{
}

std::unique_ptr<engine::Component> TessBroadcastTabButton::Clone() const
{
    return std::make_unique<TessBroadcastTabButton>(*this);
}

void TessBroadcastTabButton::Awake()
{
    if (engine::SceneObject* object = FindChildLogged(Owner(), "Label"))
        label = object->GetComponent<engine::ui::UILabel>();
    for (engine::ui::UISprite* sprite : Owner()->GetComponentsInChildren<engine::ui::UISprite>(true))
    {
        // A sprite whose property holds some other text goes into no list and is not coloured
        // here.
        const ButtonProperty* property = sprite->Owner()->GetComponent<ButtonProperty>();
        if (property == nullptr)
            buttonList.emplace_back(sprite);
        else if (property->optionText == FIRST_DECO)
            firstDecoList.emplace_back(sprite);
        else if (property->optionText == SECOND_DECO)
            secondDecoList.emplace_back(sprite);
    }
    // The tab colours its sprites itself; press tweens would bring back the layout's colours.
    disableColorTween = true;
    TessTabButton::Awake();
}

void TessBroadcastTabButton::OnEnable()
{
    // Set again on each enable, before the base class runs, so a value changed in between does not
    // last.
    disableColorTween = true;
    TessTabButton::OnEnable();
}

void TessBroadcastTabButton::SetFontSize(int active, int deactive)
{
    ACTIVE_FONT_SIZE = active;
    DEACTIVE_FONT_SIZE = deactive;
}

void TessBroadcastTabButton::SetButtonColor(const engine::Color& active, const engine::Color& deactive)
{
    ACTIVE_BUTTON_COLOR = active;
    DEACTIVE_BUTTON_COLOR = deactive;
}

void TessBroadcastTabButton::SetFirstColor(const engine::Color& active, const engine::Color& deactive)
{
    ACTIVE_FIRST_DECO_COLOR = active;
    DEACTIVE_FIRST_DECO_COLOR = deactive;
}

void TessBroadcastTabButton::SetLabelColor(const engine::Color& active, const engine::Color& deactive)
{
    ACTIVE_EFFECT_COLOR = active;
    DEACTIVE_EFFECT_COLOR = deactive;
}

void TessBroadcastTabButton::ChangeColor(const engine::Color& buttonColor, const engine::Color& decoColor)
{
    // The inherited colour is given the same value as the button sprites.
    color(buttonColor);
    for (const auto& ref : buttonList)
    {
        if (engine::ui::UISprite* sprite = ref.Get())
            sprite->SetColor(buttonColor);
    }
    for (const auto& ref : firstDecoList)
    {
        if (engine::ui::UISprite* sprite = ref.Get())
            sprite->SetColor(decoColor);
    }
}

void TessBroadcastTabButton::SelectEvent()
{
    if (engine::ui::UILabel* text = label.Get())
    {
        text->SetFontSize(ACTIVE_FONT_SIZE);
        text->SetEffectColor(ACTIVE_EFFECT_COLOR);
        // One value serves both axes, so the outline is equally wide across and down: 1.5 by
        // default here, 1 when deselected.
        text->SetEffectDistance({ACTIVE_OUTLINE8, ACTIVE_OUTLINE8});
    }
    ChangeColor(ACTIVE_BUTTON_COLOR, ACTIVE_FIRST_DECO_COLOR);
}

void TessBroadcastTabButton::DeselectEvent()
{
    if (engine::ui::UILabel* text = label.Get())
    {
        text->SetFontSize(DEACTIVE_FONT_SIZE);
        text->SetEffectColor(DEACTIVE_EFFECT_COLOR);
        text->SetEffectDistance({DEACTIVE_OUTLINE8, DEACTIVE_OUTLINE8});
    }
    ChangeColor(DEACTIVE_BUTTON_COLOR, DEACTIVE_FIRST_DECO_COLOR);
}
