#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "model/records/League.h"

namespace Varnholt::Model
{
struct BattleResult;
}

// One column of the result screen's reward rows, revealed row after row. The server decided
// every number; the column only shows them. Main thread only.
class IngameRewardWidget : public engine::Component
{
public:
    // Fills the column; isScenario after scripted play. isWin is not read.
    virtual void Init(bool isScenario, bool isWin, const Varnholt::Model::BattleResult& result) = 0;
    // The two reveal passes: the rows, then their booster marks.
    engine::Routine Show();
    engine::Routine ShowBoster();
    // Ends the reveal at once.
    void Skip();
    // Frees and hides every row.
    void Clear();
};

// The left column: the mode's title, the name, the league and its points, the counts.
class IngmeRewardLeft : public IngameRewardWidget
{
public:
    void Init(bool isScenario, bool isWin, const Varnholt::Model::BattleResult& result) override;
    // Shows a league icon and its level mark.
    void SetLeague(Varnholt::Model::League userLeague, bool isAssigning);
    // Decides the result screen's league step.
    void SetAssigningLeague(const Varnholt::Model::BattleResult& result, bool isAssigning);
};

// The right column: gold, the point currency and gems with their parts.
class IngameRewardRight : public IngameRewardWidget
{
public:
    void Init(bool isScenario, bool isWin, const Varnholt::Model::BattleResult& result) override;
};
