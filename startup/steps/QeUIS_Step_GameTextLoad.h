#pragma once

#include "engine/runtime/Routine.h"
#include "startup/steps/QeUIS_StepBase.h"

// Adds the game text of the downloaded bundles to the text tables, then ends half a second
// later. A bundle without the game text leaves the boot texts alone (logged by the text tables);
// the start-up goes on.
class QeUIS_Step_GameTextLoad : public QeUIS_StepBase
{
public:
    void _Excute() override;

private:
    engine::Routine LoadRoutine();
};
