#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"

#include <cstdint>

namespace engine::ui
{
class UILabel;
class UISprite;
} // namespace engine::ui

// The team score board of the main HUD in team modes: "GoalScore", "MyTeamScore" and
// "OtherTeamScore" labels and the team marks "MyTeamMark" and "OtherTeamMark" in the teams'
// colours. Follows the score event only while enabled. Main thread only.
class TeamScore : public engine::Component
{
public:
    void Init(int32_t myTeam, int32_t otherTeam, int32_t goalScore, int32_t myScore, int32_t otherScore);
    void UpdateScore(int32_t myTeamScore, int32_t otherTeamScore);

    [[nodiscard]] int32_t p_myTeam() const { return _myTeam; }
    [[nodiscard]] int32_t p_otherTeam() const { return _otherTeam; }
    [[nodiscard]] int32_t p_goalScore() const { return _goalScore; }
    [[nodiscard]] int32_t p_myScore() const { return _myScore; }
    [[nodiscard]] int32_t p_otherScore() const { return _otherScore; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind();

    bool _bound = false;
    engine::Ref<engine::ui::UILabel> goalScore;
    engine::Ref<engine::ui::UILabel> myTeamScore;
    engine::Ref<engine::ui::UILabel> otherTeamScore;
    engine::Ref<engine::ui::UISprite> myTeamMark;
    engine::Ref<engine::ui::UISprite> otherTeamMark;
    engine::Subscription _scores;
    int32_t _myTeam = 0;
    int32_t _otherTeam = 0;
    int32_t _goalScore = 0;
    int32_t _myScore = 0;
    int32_t _otherScore = 0;
};
