#pragma once

#include "engine/runtime/Component.h"

// A scene component that layouts of other platforms carry; it has no behaviour of its own.
class DelegateToNativeiOS : public engine::Component
{
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<DelegateToNativeiOS>(*this); }
};
