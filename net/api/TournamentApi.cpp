/*
 * Answers the tournament screens' questions about received results and builds the two requests
 * that carry a body. The result methods only read their record and treat a missing optional as no
 * data, falling back to 100 percent, one page, false or an empty name. The real-time and
 * accumulated percentages share one helper and differ in the league whose count they divide by.
 * The entry check can be waited for here through a callback, while the entry itself is returned as
 * a bare request.
 */
#include "net/api/TournamentApi.h"

#include "data/text/lookups/LeagueTextLookups.h"
#include "engine/json/Record.h"
#include "model/records/LeagueExtension.h"
#include "net/api/ApiBody.h"
#include "net/api/ApiEndpointRequest.h"

#include <algorithm>
#include <utility>

using Varnholt::Model::LeagueBorder;
using Varnholt::Model::LeagueBorderLookups;

namespace
{
// A part of a whole in percent, the division in double precision.
float Percent(int32_t part, int32_t whole)
{
    // whole must not be 0; both callers make sure it is positive first. Dividing as integers would
    // turn 1 of 3 into 0 instead of about 33.3.
    return static_cast<float>(static_cast<double>(part) / static_cast<double>(whole) * 100.0);
}
} // namespace

float TournamentApi::TournamentSummary::GetRankPercent() const
{
    // Rank 5 of 200 gives 2.5. The value is not capped here, unlike in RankPercentIn, so rank 3 of
    // 2 would give 150.
    return rank > 0 && totalParticipant > 0 ? Percent(rank, totalParticipant) : 100.0f;
}

bool TournamentApi::TournamentSummary::IsParticipated() const
{
    if (!userEntryList || userEntryList->empty())
        return false;
    // Two entries settle it without a look at their stages or rankings. Past this point the list
    // holds exactly one entry.
    if (userEntryList->size() >= 2)
        return true;
    const Varnholt::Model::TournamentEntry& only = userEntryList->front();
    // A lone entry of stage 1 with ranking 0 does not count yet, nor does a lone entry of stage 2.
    return only.stage == 1 && only.ranking > 0;
}

bool TournamentApi::TournamentSummary::IsParticipated(int32_t stageToFind) const
{
    // IsParticipated() has to stay first: it returns false for a missing list, which keeps
    // userEntryList from being dereferenced while empty.
    return IsParticipated() && std::any_of(userEntryList->begin(), userEntryList->end(),
                                           [stageToFind](const Varnholt::Model::TournamentEntry& entry)
                                           { return entry.stage == stageToFind; });
}

bool TournamentApi::TournamentRankResult::IsExistData() const
{
    // A map that is present but holds only zero counts is still no data.
    return rankEntryCount && std::any_of(rankEntryCount->begin(), rankEntryCount->end(),
                                         [](const auto& count) { return count.second > 0; });
}

bool TournamentApi::TournamentRankResult::IsParticipated() const
{
    return rankEntry && rankEntry->tournamentEntryList && !rankEntry->tournamentEntryList->empty();
}

LeagueBorder TournamentApi::TournamentRankResult::GetParticipatedLeague() const
{
    // DRAGON is also a real league, so a caller that must tell the fallback from a true DRAGON
    // player has to ask IsParticipated() as well.
    return IsParticipated() ? rankEntry->tournamentEntryList->front().leagueBorder : LeagueBorder::DRAGON;
}

std::string TournamentApi::TournamentRankResult::GetParticipatedLeagueName() const
{
    return IsParticipated() ? LeagueBorderLookups::GetName(GetParticipatedLeague())
                            : std::string();
}

int32_t TournamentApi::TournamentRankResult::GetRankingLastPage(LeagueBorder league,
                                                                int32_t showingItemCount) const
{
    if (!rankEntryCount)
        return 1;
    const auto found = rankEntryCount->find(league);
    if (found == rankEntryCount->end())
        return 1;
    // Taking at least 1 row keeps the division below from dividing by zero.
    const int64_t rows = std::max<int32_t>(showingItemCount, 1);
    // Rounds up: with 20 rows a page, 41 entries give 60 / 20 = 3 pages and 40 give 59 / 20 = 2.
    // The 64-bit sum cannot overflow for 32-bit counts.
    const int64_t pages = (static_cast<int64_t>(found->second) + rows - 1) / rows;
    // A count of 0 comes out as 0 pages and is raised to 1.
    return static_cast<int32_t>(std::max<int64_t>(pages, 1));
}

namespace
{
float RankPercentIn(const std::optional<TournamentApi::TournamentRankEntry>& entry,
                    const std::optional<std::map<LeagueBorder, int32_t>>& counts, LeagueBorder league)
{
    if (!entry || entry->ranking < 1 || !counts)
        return 100.0f;
    const auto found = counts->find(league);
    // A league without a count, or with a count of 0, must leave here, before the division.
    if (found == counts->end() || found->second <= 0)
        return 100.0f;
    // The ranking can exceed the count; 12 of 10 would be 120 and is cut to 100.
    return std::min(Percent(entry->ranking, found->second), 100.0f);
}
} // namespace

float TournamentApi::TournamentRankResult::GetRankPercentForRealTime() const
{
    // An entry without a tournament list is measured against the DRAGON count, the fallback of
    // GetParticipatedLeague.
    return RankPercentIn(rankEntry, rankEntryCount, GetParticipatedLeague());
}

float TournamentApi::TournamentRankResult::GetRankPercentForAccumulate() const
{
    // NONE only fills the argument when there is no entry; the helper then returns 100 before
    // looking up a league.
    return RankPercentIn(rankEntry, rankEntryCount, rankEntry ? rankEntry->leagueBorder : LeagueBorder::NONE);
}

void TournamentApi::RequestCheckEnterTournament(
    const Varnholt::Model::TournamentEnter& enter,
    std::function<void(std::shared_ptr<Varnholt::Model::TournamentEntry>)> resCallback)
{
    ApiEndpointRequest<Varnholt::Model::TournamentEntry>(
        checkEnterTournament(enter),
        [resCallback = std::move(resCallback)](std::shared_ptr<Varnholt::Model::TournamentEntry> entry)
        {
            // Calling an empty std::function throws, so this test lets callers pass no callback.
            if (resCallback)
                resCallback(std::move(entry));
        });
}

std::shared_ptr<Morwick::Http::HttpRequest>
TournamentApi::checkEnterTournament(const Varnholt::Model::TournamentEnter& tournamentEnter)
{
    // The path has no placeholders, hence the empty argument list; the record travels as the body.
    return kCheckEnter.Send({}, ApiBodyOf(tournamentEnter));
}

std::shared_ptr<Morwick::Http::HttpRequest>
TournamentApi::enterTournament(const Varnholt::Model::TournamentEnter& tournamentEnter)
{
    return kEnter.Send({}, ApiBodyOf(tournamentEnter));
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(TournamentApi::Tournament)
VH_JSON_RECORD_INSTANTIATE(TournamentApi::TournamentModeSetting)
VH_JSON_RECORD_INSTANTIATE(TournamentApi::TournamentSummary)
VH_JSON_RECORD_INSTANTIATE(TournamentApi::TournamentRankEntry)
VH_JSON_RECORD_INSTANTIATE(TournamentApi::TournamentRankResult)
VH_JSON_RECORD_INSTANTIATE(TournamentApi::TournamentRankAllResult)
VH_JSON_RECORD_INSTANTIATE(TournamentApi::TournamentParticipantInfo)
VH_JSON_RECORD_INSTANTIATE(TournamentApi::TournamentShopResult)
