#pragma once

#include "engine/math/Vector3.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/Color.h"
#include "startup/steps/QeUIS_StepBase.h"

#include <string>
#include <vector>

namespace engine::ui
{
class UISprite;
}

// The logos, one after another on the step object's background sprite "BlackBG": each logo is a
// descendant of the step object named after it, shown at its scale on its background colour for
// its time. A logo whose object is missing is passed over without a wait. Ending the step
// deactivates the step object, logos and background with it. Main thread only.
class QeUIS_Step_Logo : public QeUIS_StepBase
{
public:
    struct LogoInfo
    {
        std::string logoName;
        engine::Color color;
        engine::Vector3 scale;
        float showTime = 0.0f;

        LogoInfo(std::string logoName_, engine::Color color_, engine::Vector3 scale_, float showTime_)
            : logoName(std::move(logoName_)), color(color_), scale(scale_), showTime(showTime_)
        {
        }
    };

    std::vector<LogoInfo> _LogoList;
    engine::Ref<engine::SceneObject> _prevGo;
    engine::Ref<engine::ui::UISprite> _sprBG;

    void _Excute() override;

private:
    engine::Routine ShowRoutine(std::vector<LogoInfo> logos);
    void SetBackground(const engine::Color& color);
};
