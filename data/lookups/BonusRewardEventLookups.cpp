/*
 * Builds the description of a bonus event by composing a localization key from the event's type
 * and target and filling its rate into the text found.
 */
#include "data/lookups/BonusRewardEventLookups.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"

namespace Varnholt::Model
{

namespace
{

// A value without a member name yields its number, so an unnamed type 7 gives "BonusEvent/7/..."
// rather than an empty key segment.
template <typename E> std::string MemberName(E value)
{
    return std::string(engine::Enum<E>::Name(value, std::to_string(engine::Enum<E>::ToUnderlying(value))));
}

} // namespace

std::string BonusRewardEventLookups::GetDesc(const BonusRewardEvent& event)
{
    const std::string key = "BonusEvent/" + MemberName(event.type) + "/" + MemberName(event.target);
    const std::string rate = std::to_string(event.bonusRate);
    QeLogger::Debug("[BonusRewadEvent.GetDesc] key = {0}    :    reate = {1}", key, rate);
    return LocalizationDB::StringFormat(key, rate);
}

} // namespace Varnholt::Model
