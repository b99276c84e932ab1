#pragma once

#include "engine/runtime/Component.h"

#include <string_view>

// The Observer scene's script: when it starts, the scene's UI root is set up and the observer's
// screen "UIO_Observer" is made under it, with its panels (ObserverScreenPanels) in their order.
class QeObserverSceneObject : public engine::Component
{
public:
    static constexpr std::string_view kScreenName = "UIO_Observer";

protected:
    void Start() override;
};
