/*
 * Answers questions about a match kind by comparing the mode with fixed lists, keeping no state.
 * The lists are separate and overlap, so a new mode must be weighed in each predicate; left out,
 * it gets the fallback answer. Only the map and the casting time build on IsTeamMode.
 */
#include "model/records/PlayMode.h"

bool PlayModeExtension::IsTeamMode(PlayMode mode)
{
    return mode == PlayMode::TEAM || mode == PlayMode::TEAM_PRIVATE;
}

bool PlayModeExtension::IsQueueMatch(PlayMode mode)
{
    // TEAM_PRIVATE is a team mode yet absent here, so IsTeamMode does not imply a queue match.
    return mode == PlayMode::NORMAL || mode == PlayMode::RANK || mode == PlayMode::TEAM ||
           mode == PlayMode::TOURNURMENT;
}

bool PlayModeExtension::IsNecessaryRoomKey(PlayMode mode)
{
    return mode == PlayMode::HIDDEN || mode == PlayMode::AI || mode == PlayMode::TEAM_PRIVATE ||
           mode == PlayMode::TUTORIAL;
}

bool PlayModeExtension::IsHideRoomKey(PlayMode mode)
{
    // Both modes also need a key in IsNecessaryRoomKey: the key exists but is not shown.
    return mode == PlayMode::AI || mode == PlayMode::TUTORIAL;
}

bool PlayModeExtension::IsNecessaryCheckingOwner(PlayMode mode)
{
    return mode == PlayMode::HIDDEN || mode == PlayMode::TEAM_PRIVATE;
}

bool PlayModeExtension::IsAvailableBan(PlayMode mode)
{
    return mode == PlayMode::HIDDEN || mode == PlayMode::AI || mode == PlayMode::TEAM_PRIVATE;
}

bool PlayModeExtension::IsExistDifficulty(PlayMode mode)
{
    return mode == PlayMode::NORMAL || mode == PlayMode::TEAM;
}

bool PlayModeExtension::IsNecessaryEnterableStatus(PlayMode)
{
    return false;
}

MapType PlayModeExtension::GetMapType(PlayMode mode)
{
    if (IsTeamMode(mode))
        return MapType::ROVEV;
    if (mode == PlayMode::NONE)
        return MapType::NONE;
    // The fallback also takes numbers outside the enumeration: 15 gives TARSK, not NONE.
    return MapType::TARSK;
}

float PlayModeExtension::GetSearchTimeScale(PlayMode)
{
    return 0.9f;
}

float PlayModeExtension::GetAttackTimeScale(PlayMode)
{
    return 1.8f;
}

int32_t PlayModeExtension::GetHackingCastingTime(PlayMode mode)
{
    return IsTeamMode(mode) ? 10 : 70;
}

int32_t PlayModeExtension::GetHackingWarningTime(PlayMode, bool isNight)
{
    return isNight ? 35 : 0;
}

std::string PlayModeExtension::GetHackingWarningMessage(PlayMode, bool isNight)
{
    return isNight ? "HackMsg1" : "HackMsg2";
}

bool PlayModeExtension::IsEnterableLeague(PlayMode mode, int32_t userleague)
{
    // RANK with 25 gives false, with 26 true; NORMAL passes with any league.
    return !(mode == PlayMode::RANK && userleague <= 25);
}
