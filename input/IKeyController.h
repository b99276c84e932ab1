#pragma once

#include "input/IngameState.h"

// The keys of one match UI state. Main thread only.
class IKeyController
{
public:
    virtual ~IKeyController() = default;
    // The state the match screen is in as this controller sees it: its own while its panel is
    // open, another panel's when that one has taken over, BASIC when its panel has closed. Some
    // controllers also set the cursor or the key hints while answering.
    [[nodiscard]] virtual IngameState CheckState() = 0;
    // When the controller becomes current.
    virtual void EnterState() = 0;
    // When another controller replaces it.
    virtual void ExitState() = 0;
    // When the state machine holding it goes away.
    virtual void Release() = 0;
    // Runs the handlers once.
    virtual void ProcessInput() = 0;
};
