/*
 * Turns the age of a timestamp into one localised phrase, testing whole days, then hours and
 * minutes, and returning at the first unit that applies.
 */
#include "ui/widgets/DateTimeString.h"

#include "core/QeTimer.h"
#include "data/text/LocalizationDB.h"

#include <chrono>
#include <cstdint>

std::string DateTimeString::GetElapsedTime(engine::json::Instant createTime)
{
    using namespace std::chrono;
    const auto elapsed = QeTimer::GetElapsedTime(createTime);
    const int64_t days = duration_cast<std::chrono::days>(elapsed).count();
    if (days >= 1)
        return LocalizationDB::StringFormat("HV_CM_064", days);
    // The casts drop fractions, so 119 minutes read as 1 hour. A time 3 hours ahead gives -3 and
    // -180, both below 1, hence the first text.
    const int64_t hours = duration_cast<std::chrono::hours>(elapsed).count();
    const int64_t minutes = duration_cast<std::chrono::minutes>(elapsed).count();
    if (hours < 1 && minutes < 1)
        return LocalizationDB::Dynamic("HV_CM_061");
    if (hours < 1)
        return LocalizationDB::StringFormat("HV_CM_062", minutes);
    return LocalizationDB::StringFormat("HV_CM_063", hours);
}
