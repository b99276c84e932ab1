#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "startup/steps/QeUIS_StepBase.h"

class IPushHandler;

// Registers for push messages when the signed-in player wants them: adds this platform's push
// handler to the child "IPushHandler" when the step object is made, and at each run waits, with
// no time limit, until the handler reports its registration done. A player with push messages
// off, or a step without its handler, passes at once. Main thread only.
class QeUIS_Step_Push : public QeUIS_StepBase
{
public:
    void _Awake() override;
    void _Excute() override;

    // The handler, while its component lives; null otherwise.
    [[nodiscard]] IPushHandler* PushHandler() const;

private:
    engine::Routine RegisterRoutine();

    // The handler's component; `_iPushHandler` is read through it so that it is never used
    // after the component is gone.
    engine::Ref<engine::Component> _handlerComponent;
    IPushHandler* _iPushHandler = nullptr;
};
