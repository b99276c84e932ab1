#pragma once

#include "engine/json/Instant.h"

#include <optional>

// The rules behind the lobby's red dots. Stateless: every rule reads the account state, the quest
// flags or the mini league at the moment it is asked, so a caller asks again whenever it shows its
// dot. Main thread only.
class QeRedDotChecker
{
public:
    QeRedDotChecker() = delete;

    // A quest family (daily, daily event, weekly, pass, tutorial) holds a reward to receive.
    [[nodiscard]] static bool IsNeed_Lobby_Quest();
    // Off in a herbivore league or while still being placed; otherwise on until the player is in a
    // mini-league group, and then exactly while that group has ended with its reward waiting.
    [[nodiscard]] static bool IsNeed_Lobby_MockTest();
    // The day's free point draw has not been taken: the last one lies before today's local
    // midnight (a player who never drew has one waiting). No player: off.
    [[nodiscard]] static bool IsNeed_Technology_GorrinPointTab();
    [[nodiscard]] static bool IsNeed_Lobby_Technology() { return IsNeed_Technology_GorrinPointTab(); }

    // The free-draw rule on its own: whether a draw taken at `lastDraw` leaves one free today, in
    // the wall clock's zone.
    [[nodiscard]] static bool IsFreeDrawWaiting(const std::optional<engine::json::Instant>& lastDraw);
    // The answer of the server's free-draw time ("remainTime" seconds): below 1 shows the dot.
    [[nodiscard]] static bool IsFreeDrawReady(double remainTime) { return remainTime < 1; }
};
