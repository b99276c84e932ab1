#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"

namespace Varnholt::Model
{
struct BattleResult;
}

// The result screen's research level and its experience bar, filled level by level. Main thread
// only.
class IngameUserInfo : public engine::Component
{
public:
    void Init(bool isScenario, const Varnholt::Model::BattleResult& result);
    // Plays the bar up to the final value, one level after another.
    engine::Routine Show();
    // The bar jumps to its final value.
    void Skip();
};
