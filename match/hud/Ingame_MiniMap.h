#pragma once

#include "match/hud/Ingame_Panel.h"
#include "model/records/EnemyInfomation.h"

#include <cstdint>
#include <optional>
#include <vector>

class FieldTypeData;

// The match's map popup. This form keeps what the match tells it: the time to the next area
// restriction, the computer-controlled players to place on the map and the areas whose monsters
// still live; the map itself and its marks are drawn by a later form of the panel.
class Ingame_MiniMap : public Ingame_Panel<Ingame_MiniMap>
{
protected:
    void _Awake() override { SetOption(PanelOptions::Closable); }

public:
    void Time(int32_t secondsLeft) { _time = secondsLeft; }
    [[nodiscard]] int32_t p_time() const { return _time; }
    // The safety blink of the player's area follows the clock's seconds to the next restriction.
    void SetSafetyEffect(int32_t secondsLeft) { _safetySeconds = secondsLeft; }
    [[nodiscard]] int32_t p_safetySeconds() const { return _safetySeconds; }

    // The computer-controlled players of a location reply, where each was last met.
    void SetAiPosition(const std::vector<Varnholt::Model::EnemyInfomation>& enemyInformations);
    // The areas that still hold living monsters after a monster observation; the monster marks
    // of every other area are shown greyed.
    void SetGrayScaleDeadMonster(const std::vector<int32_t>& aliveMonsterMap);

    // Enters the area: refused (logged) after the player's match has ended and for a restricted
    // area; else the match socket starts the move, or scripted play moves at once, and the map
    // closes. Null (an area the table lacks) is refused too.
    void MoveMap(const FieldTypeData* fieldType);

    // The last lists given; none before the first.
    [[nodiscard]] const std::optional<std::vector<Varnholt::Model::EnemyInfomation>>& p_aiPositions() const
    {
        return _aiPositions;
    }
    [[nodiscard]] const std::optional<std::vector<int32_t>>& p_aliveMonsterMap() const { return _aliveMonsterMap; }

private:
    int32_t _time = -1;
    int32_t _safetySeconds = -1;
    std::optional<std::vector<Varnholt::Model::EnemyInfomation>> _aiPositions;
    std::optional<std::vector<int32_t>> _aliveMonsterMap;
};
