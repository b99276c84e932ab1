#pragma once

#include "engine/reflect/Enum.h"
#include "model/records/MapType.h"

#include <cstdint>
#include <string>

// The kind of match being prepared or played. TOURNURMENT is the wire's own spelling.
VH_ENUM(PlayMode, int32_t, HIDDEN = 10, AI = 12, NORMAL = 20, RANK = 30, TEAM = 40, TEAM_PRIVATE = 41,
        TOURNURMENT = 50, TUTORIAL = 60, NONE = 9999)

// The rules every screen applies to a kind of match, so that lobby, waiting room, match and result
// agree. Pure functions; any number that is no member of PlayMode is answered like NONE (except
// where a rule says otherwise).
class PlayModeExtension
{
public:
    // The team modes: TEAM and TEAM_PRIVATE.
    [[nodiscard]] static bool IsTeamMode(PlayMode mode);
    // Matches made by the queue: NORMAL, RANK, TEAM and TOURNURMENT.
    [[nodiscard]] static bool IsQueueMatch(PlayMode mode);
    // Rooms entered with a key: HIDDEN, AI, TEAM_PRIVATE and TUTORIAL.
    [[nodiscard]] static bool IsNecessaryRoomKey(PlayMode mode);
    // Rooms whose key label stays hidden: AI and TUTORIAL.
    [[nodiscard]] static bool IsHideRoomKey(PlayMode mode);
    // Rooms whose owner gets the owner buttons: HIDDEN and TEAM_PRIVATE.
    [[nodiscard]] static bool IsNecessaryCheckingOwner(PlayMode mode);
    // Rooms where characters may be banned: HIDDEN, AI and TEAM_PRIVATE.
    [[nodiscard]] static bool IsAvailableBan(PlayMode mode);
    // Modes that show a difficulty: NORMAL and TEAM.
    [[nodiscard]] static bool IsExistDifficulty(PlayMode mode);
    // No mode asks for an enterable status.
    [[nodiscard]] static bool IsNecessaryEnterableStatus(PlayMode mode);
    // ROVEV for the team modes, NONE for NONE, TARSK for every other value.
    [[nodiscard]] static MapType GetMapType(PlayMode mode);
    // The search walk's speed: 0.9 in every mode.
    [[nodiscard]] static float GetSearchTimeScale(PlayMode mode);
    // The fight presentation's speed: 1.8 in every mode.
    [[nodiscard]] static float GetAttackTimeScale(PlayMode mode);
    // Seconds of the hacking cast: 10 in the team modes, 70 otherwise.
    [[nodiscard]] static int32_t GetHackingCastingTime(PlayMode mode);
    // Seconds before the hacking warning: 35 at night, 0 by day.
    [[nodiscard]] static int32_t GetHackingWarningTime(PlayMode mode, bool isNight);
    // The text key of the hacking warning ("HackMsg1" at night, "HackMsg2" by day); the caller looks
    // it up.
    [[nodiscard]] static std::string GetHackingWarningMessage(PlayMode mode, bool isNight);
    // False only for RANK with a herbivore league (25 or below).
    [[nodiscard]] static bool IsEnterableLeague(PlayMode mode, int32_t userleague);
};
