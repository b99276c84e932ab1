#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "ui/kit/ButtonProperty.h"

#include <memory>

// A place on the match map as the layout describes it: the button data (its area code among
// them) on the same object. Only carries what the layout sets; the match reads it from there.
class IngameMapPlace : public engine::Component
{
public:
    [[nodiscard]] ButtonProperty* property() const { return _property.Get(); }

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<IngameMapPlace>(*this); }

protected:
    void Awake() override { _property = GetComponent<ButtonProperty>(); }

private:
    engine::Ref<ButtonProperty> _property;
};
