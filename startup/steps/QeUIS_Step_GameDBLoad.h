#pragma once

#include "engine/runtime/Routine.h"
#include "startup/steps/QeUIS_StepBase.h"

#include <string_view>

// Loads the sound banks of the voice language and the game tables, showing the table loader's
// progress on the start screen's bar until the loader reports itself initialised. The loader
// reports its own failures (and restarts itself once its box is confirmed); this step only
// waits. A loader that has queued nothing yet shows 0, never a division by zero.
class QeUIS_Step_GameDBLoad : public QeUIS_StepBase
{
public:
    static constexpr std::string_view kDownMessage = "게임 정보를 불러오고 있습니다.";

    void _Excute() override;

private:
    engine::Routine LoadRoutine();
};
