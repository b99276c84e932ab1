#pragma once

#include "core/SingletonSceneObject.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Subscription.h"
#include "model/records/League.h"

#include <cstdint>
#include <vector>

namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
class UIPanel;
class UISprite;
} // namespace ui
} // namespace engine

// The demotion overlay of the match result: the league above the account's drops out, the new
// league drops in and shakes, and closing (by the button, or by itself 3 s after the shake began)
// flies the new icon to the reward column's league icon and enables the result screen's buttons.
// Visible while its panel's alpha is 1.
//
// Layout (UIB_RankDownEffect): "Back" (backdrop), "Desc" (label), "Before" and "After" (league
// sprites) with "Before/Level" and "After/Level" (tier marks), "Confirm" (button), "Target" (the
// flight's end). Main thread only.
class RankDownEffect : public SceneObjectInstance<RankDownEffect>
{
public:
    static constexpr float kRestY = 18.0f;
    static constexpr float kAboveY = 600.0f;
    static constexpr float kBelowY = -620.0f;
    static constexpr double kDropDelay = 1.5;
    static constexpr double kOldDropDelay = 0.2;
    static constexpr double kDropSeconds = 0.3;
    static constexpr double kShakeSeconds = 3.0;
    static constexpr double kShrinkSeconds = 0.85;
    static constexpr float kShrinkScale = 0.85f;
    static constexpr double kFlightSeconds = 1.0;
    static constexpr const char* kLastMovement = "LastMovementChangedLeague";

    // Prepares the overlay for the account's league and plays it.
    void ShowRankDownEffect();
    // Stops the pending close, hides all but the new icon and flies it to the reward column.
    void OnClickCloseRankDownEffect();

    [[nodiscard]] float Alpha() const;
    [[nodiscard]] Varnholt::Model::League p_before() const { return leagueDown_Before; }
    [[nodiscard]] Varnholt::Model::League p_after() const { return leagueDown_After; }
    [[nodiscard]] int32_t p_closeCount() const { return _closeCount; }
    [[nodiscard]] int32_t p_flightEndCount() const { return _flightEndCount; }

protected:
    void _Awake() override;

private:
    void InitBeforeRankDownEffect();
    engine::Routine StarDownLeagueEffect();
    void ShowDownLeague();
    void SlowMovementChangeLeague();
    engine::Routine LastMovementChangedLeague();
    void SetActiveFalseObjExceptLeagueMark();
    void SetBatnStatusAndClosePanel();
    void SetAlpha(float alpha);

    engine::Ref<engine::ui::UIPanel> _panel;
    engine::Ref<engine::SceneObject> objConfirmBtn;
    engine::Ref<engine::SceneObject> objBackShade;
    engine::Ref<engine::ui::UISprite> sprRankIcon_Before;
    engine::Ref<engine::ui::UISprite> sprRankLevelIcon_Before;
    engine::Ref<engine::ui::UISprite> sprRankIcon_After;
    engine::Ref<engine::ui::UISprite> sprRankLevelIcon_After;
    engine::Ref<engine::ui::UILabel> lbRankDownDesc;
    Varnholt::Model::League leagueDown_Before = Varnholt::Model::League::NONE;
    Varnholt::Model::League leagueDown_After = Varnholt::Model::League::NONE;
    engine::Ref<engine::SceneObject> transChangeIcon;
    engine::Routine _lastMovement;
    engine::Routine _dropping;
    std::vector<engine::Subscription> _taps;
    int32_t _closeCount = 0;
    int32_t _flightEndCount = 0;
};
