#pragma once

#include "match/presentation/result/QeUI_Share.h"

#include <cstdint>

namespace Varnholt::Model
{
struct BattleResult;
}

// The match result's share card: the rank or the team outcome, the player's character, title
// and name, and a line of the player's own. Main thread only.
class QeUIB_Share : public QeUI_Share
{
public:
    // The result screen hands these over while it shows the result; every card of the scene
    // shows the same.
    static void SetIndividualRankData(int32_t rank);
    static void SetBattleResult(const Varnholt::Model::BattleResult& result);

    void SetInfo() override;
    void _Awake() override;
};
