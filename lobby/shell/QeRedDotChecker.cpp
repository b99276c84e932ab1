/*
 * Decides whether each lobby red dot is due. The point-tab rule takes the last free draw from the
 * user and leaves the decision to IsFreeDrawWaiting, which turns today's local midnight into UTC
 * and compares the two.
 */
#include "lobby/shell/QeRedDotChecker.h"

#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "lobby/shell/LobbyShellSeams.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"

#include <chrono>

bool QeRedDotChecker::IsNeed_Lobby_Quest()
{
    return LobbyShellSeams::Sources().IsAnyQuestCleared();
}

bool QeRedDotChecker::IsNeed_Lobby_MockTest()
{
    const QePlayerInfo& player = QePlayerInfo::Instance();
    if (player.IsHerbivoreLeague() || player.IsAssigningLeague())
        return false;
    const auto& miniLeague = player.p_miniLeague;
    // Testing the league and its group first means that the group's reward is looked at only for a
    // player who is in one.
    if (!miniLeague || !miniLeague->IsInGroup())
        return true;
    return miniLeague->group.IsExistReward();
}

bool QeRedDotChecker::IsNeed_Technology_GorrinPointTab()
{
    const auto& user = QePlayerInfo::Instance().p_user();
    return user != nullptr && IsFreeDrawWaiting(user->lastFreeBpRouletteDtm);
}

bool QeRedDotChecker::IsFreeDrawWaiting(const std::optional<engine::json::Instant>& lastDraw)
{
    if (!lastDraw)
        return true;
    const auto clock = engine::Services::WallClock();
    const engine::UtcTime now = clock->UtcNow();
    const engine::TimeZone zone = clock->Zone();
    const auto localMidnight = std::chrono::floor<std::chrono::days>(zone.ToLocal(now));
    // Midnight's own offset, so that a day starting or ending summer time still begins at 00:00.
    const engine::UtcTime guess{localMidnight.time_since_epoch() - zone.OffsetAt(now)};
    const engine::UtcTime midnightUtc{localMidnight.time_since_epoch() - zone.OffsetAt(guess)};
    // With a zone at UTC+9, 03:00 UTC is noon, and local midnight is 15:00 UTC of the previous
    // day: a draw at 14:59 leaves a new one waiting, one at exactly 15:00 does not.
    return *lastDraw < midnightUtc;
}
