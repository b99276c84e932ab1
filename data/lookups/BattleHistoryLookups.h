#pragma once

#include "engine/text/ColorText.h"
#include "model/records/BattleHistory.h"

#include <string>
#include <utility>

class PerkData;

namespace Varnholt::Model
{

struct BattleHistoryLookups
{
    // The perk rows of the main and the two achievement perks; null when the table has none.
    static const PerkData* GetPerkData(const BattleHistory& history);
    static const PerkData* GetFirstAchievementPerkData(const BattleHistory& history);
    static const PerkData* GetSecondAchievementPerkData(const BattleHistory& history);
    // The mode tag of the line: its text and colour; the empty text and a clear colour for a mode
    // that has no tag.
    static std::pair<std::string, engine::Rgba32> GetBattleTagInfo(const BattleHistory& history);
};

} // namespace Varnholt::Model
