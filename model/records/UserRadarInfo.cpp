#include "model/records/UserRadarInfo.h"

#include "engine/json/Record.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

VH_JSON_RECORD_INSTANTIATE(UserRadarInfo)

namespace
{
// A float average cut toward zero; one too large for an int (a corrupt answer) is held at the edge
// instead of being undefined.
int32_t Cut(float value)
{
    if (!std::isfinite(value))
        return 0;
    const double cut = std::trunc(static_cast<double>(value));
    if (cut >= 2147483647.0)
        return 2147483647;
    if (cut <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int32_t>(cut);
}
} // namespace

int32_t UserRadarInfo::GetValue(ChartCategory category) const
{
    switch (category)
    {
    case ChartCategory::Level:
        return Cut(avgLevel);
    case ChartCategory::Mastery:
        return static_cast<int32_t>(std::max<int64_t>(INT32_MIN, int64_t{Cut(avgMastery)} - 55));
    case ChartCategory::AliveTime:
        return Cut(avgPlaySec);
    case ChartCategory::Damage:
        return Cut(avgPlayerDamage);
    case ChartCategory::KillMob:
        return Cut(avgMobKillCount);
    default:
        return 0;
    }
}

std::string UserRadarInfo::GetMasteryRank()
{
    if (getMasteryRank == "NONE")
    {
        getMasteryRank = "F";
        return getMasteryRank;
    }
    std::string shown = getMasteryRank;
    for (size_t at = shown.find("_PLUS"); at != std::string::npos; at = shown.find("_PLUS", at + 1))
        shown.replace(at, 5, "+");
    return shown;
}

} // namespace Varnholt::Model
