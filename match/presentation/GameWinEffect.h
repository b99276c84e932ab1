#pragma once

#include "match/hud/Ingame_Panel.h"
#include "model/records/BattleResult.h"

#include <optional>
#include <vector>

// The win sequence. This form keeps each result it was asked to play, with its delay; a win
// whose result could not be fetched is played with none.
class GameWinEffect : public Ingame_Panel<GameWinEffect>
{
public:
    struct Played
    {
        std::optional<Varnholt::Model::BattleResult> result;
        float delay = 0.0f;
    };

    void GameWin(const std::optional<Varnholt::Model::BattleResult>& result, float delay)
    {
        _played.push_back(Played{result, delay});
    }
    [[nodiscard]] const std::vector<Played>& p_played() const { return _played; }

private:
    std::vector<Played> _played;
};
