#pragma once

#include "engine/json/RecordInfo.h"
#include "engine/reflect/Enum.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Varnholt::Model
{

// What a bonus-reward event increases, and where it applies.
VH_ENUM(BonusRewardEventType, int32_t, NONE = 0, GOLD = 1, GORRINPOINT = 2, CHARACTER_EXP = 3, CREDIT = 4)
VH_ENUM(BonusRewardEventTarget, int32_t, NONE = 0, NORMAL = 1, RANK = 2, NORMAL_RANK = 3, TEAM = 4, ALL = 11,
        DAILY_QUEST = 101, WEEKLY_QUEST = 102, ALL_QUEST = 111)

// A running bonus-reward event of the lobby load.
struct BonusRewardEvent
{
    BonusRewardEventType type = BonusRewardEventType::NONE;
    BonusRewardEventTarget target = BonusRewardEventTarget::NONE;
    int32_t bonusRate = 0;
    std::optional<engine::json::Instant> beginDtm;
    std::optional<engine::json::Instant> endDtm;

    // Expired unless now lies strictly between begin and end; an event without either has expired.
    bool IsExpired() const;
};
VH_JSON_RECORD(BonusRewardEvent, (type, "ty"), (target, "tg"), (bonusRate, "r"), (beginDtm, "bd"),
               (endDtm, "ed"))
VH_JSON_RECORD_EXTERN(BonusRewardEvent)

} // namespace Varnholt::Model

// The lobby icons of bonus events.
namespace BounusRewardEventExtension
{
// "Lobby_Icon_Quest" for the quest targets; otherwise the type's event icon, or the empty text.
[[nodiscard]] std::string GetIconName(Varnholt::Model::BonusRewardEventType type,
                                      Varnholt::Model::BonusRewardEventTarget target);
// DAILY_QUEST, WEEKLY_QUEST and ALL_QUEST.
[[nodiscard]] bool IsQuest(Varnholt::Model::BonusRewardEventTarget target);
} // namespace BounusRewardEventExtension
