#pragma once

#include "core/SingletonSceneObject.h"
#include "engine/runtime/Subscription.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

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
class LeagueData;

// The promotion overlay of the match result: the new league's icon grows in with the league's
// call, the confirm button follows, and closing (by the button, or by itself 9 s after it opened)
// flies the icon to the reward column's league icon and enables the result screen's buttons. It
// also shows the promotion series' start and failure notices. Visible while its panel's alpha is 1.
//
// Layout (UIB_RankUpEffect): "Back" (backdrop), "Desc" (label), "Icon" (sprite) with
// "Icon/Level" (tier mark), "Wing", "Confirm" (button), "Target" (the flight's end). Main thread
// only.
class RankUpEffect : public SceneObjectInstance<RankUpEffect>
{
public:
    static constexpr double kGrowSeconds = 0.3;
    static constexpr float kGrowScale = 1.6f;
    static constexpr double kStep2Delay = 0.1;
    static constexpr double kAnimalSoundDelay = 1.0;
    static constexpr double kConfirmDelay = 2.0;
    static constexpr double kAutoCloseDelay = 6.0;
    static constexpr double kShrinkSeconds = 0.85;
    static constexpr float kShrinkScale = 0.85f;
    static constexpr double kFlightSeconds = 1.0;

    // Prepares the overlay for the account's league and plays it.
    void ShowRankUpEffect();
    // Plays the steps without the preparation.
    void StartRankUpEffectStep();
    // The promotion series' notices, with their points.
    static void ShowTireUpStart(int32_t upgradepoint);
    static void ShowTireUpFail(int32_t resultpoint);
    // Hides all but the icon and flies it to the reward column.
    void OnClickCloseRankUpEffect();

    [[nodiscard]] float Alpha() const;
    [[nodiscard]] int32_t p_closeCount() const { return _closeCount; }
    [[nodiscard]] int32_t p_flightEndCount() const { return _flightEndCount; }

protected:
    void _Awake() override;

private:
    void InitBeforeRankUpEffect();
    engine::Routine EffectStep1();
    engine::Routine EffectStep2();
    void PlayRankUpSoundByLeagueAnimal();
    void SetActiveFalseObjExceptLeagueMark();
    void SetBatnStatusAndClosePanel();
    void SetAlpha(float alpha);

    engine::Ref<engine::ui::UIPanel> _panel;
    engine::Ref<engine::SceneObject> objConfirmBtn;
    engine::Ref<engine::SceneObject> objBackShade;
    engine::Ref<engine::ui::UILabel> lbRankUpDesc;
    engine::Ref<engine::ui::UISprite> sprRankIcon;
    engine::Ref<engine::ui::UISprite> sprRankLevelIcon;
    engine::Ref<engine::SceneObject> wing;
    engine::Ref<engine::SceneObject> transChangeIcon;
    engine::Vector3 resetPos;
    const LeagueData* leagueData = nullptr;
    std::vector<engine::Subscription> _taps;
    int32_t _closeCount = 0;
    int32_t _flightEndCount = 0;
};
