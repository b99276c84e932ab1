#pragma once

#include "startup/steps/QeUIS_StepBase.h"

// Fetches the player's cleared scenarios into the player state; a failed request starts the step
// again after the delay rule (1 s), without a limit; the central box is left out for a failed
// exchange (the retry is the answer), not for the server's own error codes.
class QeUIS_Step_ScenarioRequest : public QeUIS_StepBase
{
public:
    void _Excute() override;
};
