#pragma once

#include "engine/runtime/Component.h"

#include <any>
#include <cstdint>
#include <string>

// Data a layout attaches to a widget to give it a role and values, read by the widgets around it
// (the broadcast and parallel tabs sort their sprites by optionText). Holds no behaviour.
class ButtonProperty : public engine::Component
{
public:
    ButtonProperty() = default;
    ButtonProperty(const ButtonProperty& other) = default;

    // Values a screen attaches in code; a layout cannot set them.
    std::any property;
    std::any subProperty;
    std::string optionText;
    int optionNumber = 0;
    int64_t optionLongNumber = 0;

    // Reads "optionText", "optionNumber" and "optionLongNumber".
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override;
};
