/*
 * Turns a kind of match into its display text by picking one key per mode in a switch and looking
 * it up through LocalizationDB::Dynamic.
 */
#include "data/text/lookups/PlayModeLookups.h"

#include "data/text/LocalizationDB.h"

std::string PlayModeLookups::GetName(PlayMode mode)
{
    switch (mode)
    {
    case PlayMode::HIDDEN:
        return LocalizationDB::Dynamic("비공개대전");
    case PlayMode::AI:
        return LocalizationDB::Dynamic("싱글대전");
    case PlayMode::NORMAL:
        return LocalizationDB::Dynamic("일반대전");
    case PlayMode::RANK:
        return LocalizationDB::Dynamic("랭크대전");
    case PlayMode::TEAM:
        return LocalizationDB::Dynamic("팀 대전(beta)");
    case PlayMode::TEAM_PRIVATE:
        // This key is a code, not Korean text like those above; both kinds are lookup keys, so
        // rewording one changes what is found.
        return LocalizationDB::Dynamic("HV_FM_029");
    case PlayMode::TOURNURMENT:
        return LocalizationDB::Dynamic("TOURNAMENT_01");
    case PlayMode::TUTORIAL:
        return LocalizationDB::Dynamic("시나리오모드");
    default:
        return std::string();
    }
}
