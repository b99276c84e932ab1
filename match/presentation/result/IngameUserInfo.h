#pragma once

#include "engine/math/Vector3.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <cstdint>

namespace Varnholt::Model
{
struct BattleResult;
}

namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
class UIProgressBar;
class UISprite;
class UIWidget;
} // namespace ui
} // namespace engine

class ResearchLevelDB;

// The result screen's research level and its experience bar, filled level by level: each level
// gained fills the bar in 0.5 s with the level-up sound and a flash, then the bar fills to the new
// level's share in 1 s. Children: "Label_NickName", "Label_Level", "Spr_LevelIcon_Left",
// "Spr_LevelIcon_Right", "Slider_Exp" (a progress bar), "Effect_LevelUp", "Effect_LevelUpBar"; the
// widget on the object itself carries the alpha. Main thread only.
//
// A share that cannot be computed (no row for the level or the next one, or a span of 0) reads as
// a full bar, never as NaN.
class IngameUserInfo : public engine::Component
{
public:
    static constexpr engine::Vector3 basicNickNamePos{-410.0f, 224.0f, 0.0f};
    static constexpr engine::Vector3 tutorialNickNamePos{-437.5f, 224.0f, 0.0f};
    static constexpr float normalDuration = 1.0f;
    static constexpr float fastDuration = 0.5f;
    static constexpr float barEffectDuration = 0.3f;

    // The bar's share for an experience at a level: 0 below one point past the level's minimum, 1
    // when the share cannot be computed, else the part of the way to the next level's minimum
    // (at most 1).
    [[nodiscard]] static float ExpShare(const ResearchLevelDB& levels, int32_t exp, int32_t level);

    // Takes the result's research experience before and after the match; scenario play only
    // places the nickname and keeps the widget hidden.
    void Init(bool isScenario, const Varnholt::Model::BattleResult& result);
    // Plays the bar up to the final value, one level after another, and lasts 0.5 s per level
    // gained plus 1 s.
    engine::Routine Show();
    // Stops the moves and shows the final level and value at once.
    void Skip();

    [[nodiscard]] float p_barValue() const;
    [[nodiscard]] float p_alpha() const;
    [[nodiscard]] float p_currentExpValue() const { return currentExpValue; }
    [[nodiscard]] int32_t p_beforeLevel() const { return beforeLevel; }
    [[nodiscard]] int32_t p_currentLevel() const { return currentLevel; }
    [[nodiscard]] int32_t p_upCount() const { return upCount; }
    [[nodiscard]] bool p_isUp() const { return isUp; }

    engine::Ref<engine::SceneObject> effectLevelUp;
    engine::Ref<engine::SceneObject> effectLevelUpBar;
    engine::Ref<engine::ui::UILabel> nickName;
    engine::Ref<engine::ui::UILabel> level;
    engine::Ref<engine::ui::UISprite> rightLevelIcon;
    engine::Ref<engine::ui::UISprite> leftLevelIcon;
    engine::Ref<engine::ui::UIProgressBar> silderExp;
    engine::Ref<engine::ui::UIWidget> widget;

protected:
    void Awake() override;

private:
    void Bind();
    void NextMove();
    void MoveBar(float to, float duration, bool levelUp);
    void OnLevelFilled();
    void ShowLevel(int32_t shown);
    void SetBar(float value);
    engine::Routine FlashBar();

    float currentExpValue = 0.0f;
    int32_t beforeLevel = 0;
    int32_t currentLevel = 0;
    int32_t upCount = 0;
    bool isUp = false;
    bool _bound = false;
};
