#include "model/records/BonusRewardEvent.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"

namespace Varnholt::Model
{

namespace
{

template <typename E> std::string MemberName(E value)
{
    return std::string(engine::Enum<E>::Name(value, std::to_string(engine::Enum<E>::ToUnderlying(value))));
}

} // namespace

bool BonusRewardEvent::IsExpired() const
{
    if (!beginDtm || !endDtm)
        return true;
    const engine::json::Instant now = engine::Services::WallClock()->UtcNow();
    return !(*beginDtm < now && now < *endDtm);
}

std::string BonusRewardEvent::GetDesc() const
{
    const std::string key = "BonusEvent/" + MemberName(type) + "/" + MemberName(target);
    const std::string rate = std::to_string(bonusRate);
    QeLogger::Debug("[BonusRewadEvent.GetDesc] key = {0}    :    reate = {1}", key, rate);
    return LocalizationDB::StringFormat(key, rate);
}

} // namespace Varnholt::Model
