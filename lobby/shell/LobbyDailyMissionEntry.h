#pragma once

#include "engine/reflect/Enum.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <cstdint>
#include <string>

namespace engine
{
class SceneObject;
namespace ui
{
class UISprite;
}
} // namespace engine

VH_ENUM(DailyMissionType, int32_t, None = 0, TodayWin = 1, TodayHighRank = 2, TodayFirstLogin = 3)

// One daily-mission mark: its kind and its three parts come from the layout ("missionType",
// and "clearIcon", "outLine", "missionIcon" as paths below the mark). Main thread only.
class LobbyDailyMissionEntry : public engine::Component
{
public:
    // Cleared: the clear icon shows, the outline hides and the mission icon is greyed.
    void SetClear(bool isClear);

    DailyMissionType missionType = DailyMissionType::None;
    engine::Ref<engine::SceneObject> clearIcon;
    engine::Ref<engine::SceneObject> outLine;
    engine::Ref<engine::ui::UISprite> missionIcon;

    void ReadProperties(const engine::PropertyReader& read) override;

protected:
    void Awake() override;

private:
    void Resolve();

    bool _isResolved = false;
    std::string _clearIconPath;
    std::string _outLinePath;
    std::string _missionIconPath;
};
