#pragma once

#include "match/hud/Ingame_Panel.h"
#include "model/records/MatchStartRecords.h"

#include <cstdint>

// The defeat sequence. This form keeps the reason it was given and how often it played.
class GameOverEffect : public Ingame_Panel<GameOverEffect>
{
public:
    void SetupDeadResult(const Varnholt::Model::DeadReasonResult& reason)
    {
        _reason = reason;
        _hasReason = true;
    }
    void GameLose() { ++_loseCount; }

    [[nodiscard]] bool p_hasReason() const { return _hasReason; }
    [[nodiscard]] const Varnholt::Model::DeadReasonResult& p_reason() const { return _reason; }
    [[nodiscard]] int32_t p_loseCount() const { return _loseCount; }

private:
    Varnholt::Model::DeadReasonResult _reason;
    bool _hasReason = false;
    int32_t _loseCount = 0;
};
