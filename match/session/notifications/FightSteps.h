#pragma once

#include "model/records/ActionResult.h"
#include "model/records/DeadReasonResult.h"

#include <array>
#include <cstdint>
#include <functional>

// The steps of the "fight" and "dead" notices that the match and team components share. Each
// component's handler runs them with its own variant; the attack replies' banner is the facade's
// (Ingame_Socket::ShowEventEffect). Main thread only.
namespace FightSteps
{

// What differs between the components' "fight".
struct FightVariant
{
    // Cast skill codes that raise no damaged event.
    std::array<int32_t, 2> quietCastCodes{};
    // After a killing blow: the mode is PLAYEND, a fight view has been ended, the defeat filled
    // from the defender's reason, the hit flashed and the background shaken. The match component
    // shows the hit banner and plays the defeat; the team component starts its team death.
    std::function<void(const Varnholt::Model::DamagedByUserAttack&)> afterKilled;
};

// The match component's variant: 5068 and 3031 are quiet; a killing blow shows the banner and
// plays the defeat.
[[nodiscard]] const FightVariant& SoloFight();

// "fight": another player attacked the player. Null logs the warning and does nothing. A failure
// while playing the fight view or writing its lines is logged and the rest still runs; once the
// attack killed the player (the mode PLAYEND) the equipment, battle and animation steps are
// skipped.
void Fight(const Varnholt::Model::DamagedByUserAttack* attack, const FightVariant& variant);

// What differs between the components' "dead" while the lobby scene is loaded.
struct LobbyDeadVariant
{
    // Non-queue rooms: leave the waiting room only when it exists (the match component's check).
    bool requireWaitingRoom = true;
    // Queue rooms: the player's own lobby music (the music goods) rather than the standard one.
    bool playOwnLobbyMusic = true;
};
[[nodiscard]] const LobbyDeadVariant& SoloLobbyDead();

// "dead" in the lobby scene (the room broke up before the match started): back to the lobby with
// the box of the case. False outside the lobby scene (nothing done).
bool DeadInLobby(const Varnholt::Model::DeathInfoClass& info, const LobbyDeadVariant& variant);

} // namespace FightSteps
