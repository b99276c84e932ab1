#pragma once

#include "match/hud/Ingame_Panel.h"

#include <cstdint>

// The team score board of the main HUD in team modes: both teams' numbers and scores and the goal.
// This form keeps what it was given; the board's drawing comes with the team views.
class TeamScore : public Ingame_Panel<TeamScore>
{
public:
    void Init(int32_t myTeam, int32_t otherTeam, int32_t goalScore, int32_t myScore, int32_t otherScore)
    {
        _myTeam = myTeam;
        _otherTeam = otherTeam;
        _goalScore = goalScore;
        _myScore = myScore;
        _otherScore = otherScore;
    }
    [[nodiscard]] int32_t p_myTeam() const { return _myTeam; }
    [[nodiscard]] int32_t p_otherTeam() const { return _otherTeam; }
    [[nodiscard]] int32_t p_goalScore() const { return _goalScore; }
    [[nodiscard]] int32_t p_myScore() const { return _myScore; }
    [[nodiscard]] int32_t p_otherScore() const { return _otherScore; }

private:
    int32_t _myTeam = 0;
    int32_t _otherTeam = 0;
    int32_t _goalScore = 0;
    int32_t _myScore = 0;
    int32_t _otherScore = 0;
};
