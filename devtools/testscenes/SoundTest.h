#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

class ButtonProperty;
class TessComboBox;

// Plays any sound effect: the combo box "ComboBox" lists every effect by name, NONE first, and a
// pick puts its number into the play button's property "PlayButton"; OnClick plays the effect of
// the property it is given.
class SoundTest : public engine::Component
{
public:
    void OnClick(const ButtonProperty& property);

protected:
    void Start() override;

private:
    engine::Ref<TessComboBox> comboBox;
    engine::Ref<ButtonProperty> property;
};
