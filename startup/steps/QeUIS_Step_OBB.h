#pragma once

#include "startup/steps/QeUIS_StepBase.h"

#include <string>

// The expansion-file check, first of a run's start-up: waits until the platform's main expansion
// file is there, fetching it when it is missing, and looks for it about once a second with no
// time limit. A platform without expansion files (this desktop client) has everything in its
// install, so the step ends at once. Without external storage the step logs and stays, as the
// start-up cannot go on without the file. Main thread only.
class QeUIS_Step_OBB : public QeUIS_StepBase
{
public:
    // Seconds until the next look for the fetched file.
    float _downTimeCheck = 1.0f;
    // The fetch has been started; the step looks for the file every second until it is there.
    bool _startOBB = false;

    void _Excute() override;

protected:
    void Update() override;

private:
    std::string _folder;
};
