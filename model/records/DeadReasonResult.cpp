/*
 * Maps a cause of death to the observer's text key and tells whether the death came about without
 * another player.
 */
#include "model/records/DeadReasonResult.h"

#include "engine/json/Record.h"

namespace Varnholt::Model
{

std::string DeadReasonResult::GetDeadReasonObserver(Type type)
{
    switch (type)
    {
    case Type::BurnOut:
        return "observer_log_002";
    case Type::Trap:
        return "observer_log_015";
    case Type::RestrictedField:
        return "observer_log_004";
    case Type::Wound:
        return "observer_log_016";
    case Type::HackingFailed:
        return "observer_log_017";
    case Type::NoAction:
        return "observer_log_018";
    case Type::GiveUp:
        return "observer_log_003";
    // Unknown, Damage and the types from SystemShutdown on have no key.
    default:
        return std::string();
    }
}

bool DeadReasonResult::IsDeadAlone() const
{
    const int32_t value = engine::Enum<Type>::ToUnderlying(type);
    // Relies on the numeric order of Type: Trap (2) gives true, Damage (3) and Monster (11) false.
    // Unknown (0) also counts as dying alone.
    return value >= 0 && value <= 8 && type != Type::Damage;
}

} // namespace Varnholt::Model

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

VH_JSON_RECORD_INSTANTIATE(DeadReasonResult)
VH_JSON_RECORD_INSTANTIATE(DeathInformation)
VH_JSON_RECORD_INSTANTIATE(DeathInfoClass)

} // namespace Varnholt::Model
