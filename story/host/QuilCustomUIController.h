#pragma once

#include "engine/runtime/Component.h"

#include <functional>
#include <string>

// The story screen's controller, placed under the engine's "UIContent": the story's buttons and
// popups. The host forwards the requests other parts of the game make of a running story.
class QuilCustomUIController : public engine::Component
{
public:
    virtual void ShowNickChangePopup() = 0;
    virtual void ShowPopup(const std::string& message, std::function<void()> applyCallback,
                           std::function<void()> cancelCallback) = 0;
    virtual void ActiveSkipButton(bool isActive) = 0;
};
