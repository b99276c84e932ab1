/*
 * Decides whether a bonus event is running at this moment and which lobby icon stands for it, the
 * event's target being asked before its type.
 */
#include "model/records/BonusRewardEvent.h"

#include "engine/json/Record.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"

namespace Varnholt::Model
{

bool BonusRewardEvent::IsExpired() const
{
    // Both bounds must be present before the comparison below dereferences them.
    if (!beginDtm || !endDtm)
        return true;
    const engine::json::Instant now = engine::Services::WallClock()->UtcNow();
    // Both ends are exclusive, and an event that has not begun also counts as expired: with bounds
    // 10:00 and 12:00, 09:59, 10:00 and 12:00 give true, 11:00 gives false.
    return !(*beginDtm < now && now < *endDtm);
}

} // namespace Varnholt::Model

using Varnholt::Model::BonusRewardEventTarget;
using Varnholt::Model::BonusRewardEventType;

bool BounusRewardEventExtension::IsQuest(BonusRewardEventTarget target)
{
    return target == BonusRewardEventTarget::DAILY_QUEST || target == BonusRewardEventTarget::WEEKLY_QUEST ||
           target == BonusRewardEventTarget::ALL_QUEST;
}

std::string BounusRewardEventExtension::GetIconName(BonusRewardEventType type, BonusRewardEventTarget target)
{
    // A quest target outranks the type, so GOLD with DAILY_QUEST gets the quest icon.
    if (IsQuest(target))
        return "Lobby_Icon_Quest";
    switch (type)
    {
    case BonusRewardEventType::GOLD:
        return "Lobby_Icon_EventGold";
    case BonusRewardEventType::GORRINPOINT:
        return "Lobby_Icon_EventGRP";
    case BonusRewardEventType::CHARACTER_EXP:
        return "Lobby_Icon_EventConfidence";
    case BonusRewardEventType::CREDIT:
        return "Lobby_Icon_EventCredit";
    default:
        return {};
    }
}

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

VH_JSON_RECORD_INSTANTIATE(BonusRewardEvent)

} // namespace Varnholt::Model
