/*
 * Decides whether a battle can be entered at this moment, from its open flag and its optional
 * start and expiry instants, and picks the localised reason when it cannot.
 */
#include "data/lookups/MatchStartRecordsLookups.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/json/Dates.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"

namespace Varnholt::Model
{

bool BattleTimeLookups::IsEnterableTime(const BattleTime& time, std::string& text)
{
    // Emptied first, so that text left in a reused string cannot pass for a reason when entry is
    // open.
    text.clear();
    bool enterable = true;
    if (!time.isEnterable)
    {
        QeLogger::Debug("[BattleTime] Status is not enterable");
        text = LocalizationDB::Dynamic("입장이 불가능합니다.");
        enterable = false;
    }
    const engine::json::Instant now = engine::Services::WallClock()->UtcNow();
    // Both bounds are inclusive: an instant equal to startTime or expireTime still enters. The
    // test also runs after the flag has failed, which lets its text replace the earlier one.
    if ((time.startTime && now < *time.startTime) || (time.expireTime && now > *time.expireTime))
    {
        QeLogger::Debug("[BattleTime] Time is not enterable in range {0} ~ {1}",
                        time.startTime ? engine::json::FormatDateText(*time.startTime) : std::string(),
                        time.expireTime ? engine::json::FormatDateText(*time.expireTime) : std::string());
        text = LocalizationDB::Dynamic("입장 가능한 시간이 아니에요.");
        enterable = false;
    }
    return enterable;
}

} // namespace Varnholt::Model
