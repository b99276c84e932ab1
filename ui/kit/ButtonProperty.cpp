#include "ui/kit/ButtonProperty.h"

#include "engine/runtime/PropertyReader.h"

#include <limits>
#include <nlohmann/json.hpp>

void ButtonProperty::ReadProperties(const engine::PropertyReader& read)
{
    read.String("optionText", optionText);
    read.Int("optionNumber", optionNumber);
    // A 64-bit number does not fit the reader's int; read it whole from the entry.
    if (const nlohmann::json* value = read.Raw("optionLongNumber"))
    {
        if (value->is_number_integer())
            optionLongNumber = value->get<int64_t>();
        else
            read.Bad("optionLongNumber", "must be a whole number");
    }
}

std::unique_ptr<engine::Component> ButtonProperty::Clone() const
{
    return std::make_unique<ButtonProperty>(*this);
}
