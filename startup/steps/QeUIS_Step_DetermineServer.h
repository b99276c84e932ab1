#pragma once

#include "startup/steps/QeUIS_StepBase.h"

// The server determination: the API constants and the version check have fixed the servers
// already, so the step only keeps its place in the sequence and ends at once.
class QeUIS_Step_DetermineServer : public QeUIS_StepBase
{
public:
    void _Excute() override { End(); }
};
