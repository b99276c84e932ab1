/*
 * Ties the component classes of the profile's records to the names under which the component
 * factory knows them. RegisterOnce passes over names that are already present, so the whole
 * registration may run more than once.
 */
#include "lobby/social/profile/ProfileRecordComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "lobby/social/profile/LeagueComparisonTables.h"
#include "lobby/social/profile/RadarChart.h"
#include "lobby/social/profile/RankRecordPart.h"
#include "lobby/social/profile/RecentGamesPart.h"
#include "lobby/social/profile/SeasonReviewPopup.h"
#include "lobby/social/profile/SeasonStatisticsPart.h"

namespace
{
// The test goes by name alone: a name that is already taken keeps its registration, even if T is a
// different class. A new component kind needs its own line below with a name not used there yet.
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterProfileRecordComponents()
{
    RegisterOnce<RadarChart>("RadarChart");
    RegisterOnce<QeUIL_ProfileLeagueHistory>("QeUIL_ProfileLeagueHistory");
    RegisterOnce<QeUIL_ProfileLeagueStatisticsDetail>("QeUIL_ProfileLeagueStatisticsDetail");
    RegisterOnce<QeUIL_ProfilePart_RankRecord>("QeUIL_ProfilePart_RankRecord");
    RegisterOnce<QeUIL_ProfileCharacterRankItem>("QeUIL_ProfileCharacterRankItem");
    RegisterOnce<QeUIL_RecordDetailPopup>("QeUIL_RecordDetailPopup");
    RegisterOnce<QeUIL_ProfilePart_RecentGames>("QeUIL_ProfilePart_RecentGames");
    RegisterOnce<QeUIL_ProfileRecentItem>("QeUIL_ProfileRecentItem");
    RegisterOnce<QeUIL_ProfileRecentItemExtension>("QeUIL_ProfileRecentItemExtension");
    RegisterOnce<QeUIL_ProfileEquipmentItem>("QeUIL_ProfileEquipmentItem");
    RegisterOnce<QeUIL_ProfilePart_SeasonRankStatistics>("QeUIL_ProfilePart_SeasonRankStatistics");
    RegisterOnce<QeUIL_SeasonReviewPopup>("QeUIL_SeasonReviewPopup");
}
