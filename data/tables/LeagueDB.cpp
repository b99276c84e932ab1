/*
 * Loads the league rows from an XML asset and answers lookups by league, group or points, along
 * with the figures and sprite names shown for a row. Constructing LeagueDB from a model runs
 * DataLoad, which turns each XML row into a LeagueData. Lookups then scan that vector, and the
 * pointers they return lead into it. GetExpRange goes back to the table through GameDB, because a
 * row does not hold the limit of the league below it.
 */
#include "data/tables/LeagueDB.h"

#include "engine/json/Record.h"
#include "core/QeEnum.h"
#include "data/GameDB.h"
#include "data/XmlTable.h"
#include "data/tables/GameTable.h"
#include "data/text/LocalizationDB.h"
#include "engine/text/Format.h"

#include <cmath>

using namespace Varnholt::Model;

namespace
{

constexpr XmlTable::Layout kLayout{LeagueDB::kAsset, "LeagueTypeData", "Code", "LeagueData_{0}"};
constexpr std::string_view kRowClass = "LeagueData";

// The carnivore group counts its points from the top of the herbivore group; these are the
// offsets the shown figures use.
constexpr int32_t kCarnivoreUpperOffset = 2548;
constexpr int32_t kCarnivoreRangeOffset = 2549;

// An enumeration attribute is read as text: an empty text leaves NONE, any other text names a
// member (a name that is none is logged and gives NONE).
template <typename E> void ReadEnum(const XmlRow& row, std::string_view attribute, E& member)
{
    std::string text;
    if (!row.Read(attribute, text) || text.empty())
        return;
    member = QeEnum::Convert<E>(text);
}

} // namespace

LeagueData::LeagueData(const XmlRow& row)
{
    (void)row.Read("Code", _code);
    ReadEnum(row, "LeagueType", _leagueType);
    (void)row.Read("LeagueDownLimit", _leagueDownLimit);
    (void)row.Read("RankPointUpperLimit", _rankPointUpperLimit);
    (void)row.Read("WinGoldReward", _winGoldReward);
    ReadEnum(row, "LeagueTypeDetail", _leagueTypeDetail);
    ReadEnum(row, "LeagueBorder", _leagueBorder);
    (void)row.Read("LeagueUpPoint", _leagueUpBonus);
    (void)row.Read("NeedUpgradeLeague", _needUpgradeLeague);
    (void)row.Read("NeedUpgradePoint", _needUpgradePoint);
}

std::string LeagueData::name() const
{
    if (_code == 0)
        return "????";
    return LocalizationDB::LeagueName(static_cast<League>(_code));
}

int32_t LeagueData::UpperLimitPoint() const
{
    // A carnivore limit of 2648 shows as 100, and a herbivore limit of 99 also shows as 100.
    return IsCarnivorous() ? _rankPointUpperLimit - kCarnivoreUpperOffset : _rankPointUpperLimit + 1;
}

std::string LeagueData::GetLevelMarkSprite() const
{
    if (_code == 0)
        return std::string();
    // Tiers count down within each block of five codes: code 1 gives 5, code 4 gives 2, and code
    // 5, whose remainder is 0, gives 1. Code 6 starts again at 5.
    const int32_t rest = _code % 5;
    const int32_t tier = 6 - (rest == 0 ? 5 : rest);
    return engine::Format("Common_Main_Leage_Loading_Result_Icon_number_{0:00}", tier);
}

std::string LeagueData::GetExpRange() const
{
    if (_code == 0)
        return std::string();
    // Relies on the league below having the code one less.
    const LeagueData* previous = GameDB::TableOf(GameDB::league).Find(static_cast<League>(_code - 1));
    int32_t lower = previous != nullptr ? previous->p_rankPointUpperLimit() + 1 : 0;
    // After a league whose limit is 2548, the lower bound is 2549 - 2549 = 0.
    if (IsCarnivorous())
        lower -= kCarnivoreRangeOffset;
    // The top league's own limit is left out of the text.
    if (_code == engine::Enum<League>::ToUnderlying(League::DRAGON1))
        return engine::Format("{0} ~ MAX", lower);
    const int32_t upper =
        IsCarnivorous() ? _rankPointUpperLimit - kCarnivoreRangeOffset : _rankPointUpperLimit + 1;
    return engine::Format("{0} ~ {1}", lower, upper);
}

float LeagueData::GetWinGoldPercent() const
{
    // In single precision on purpose: the shown figure must match the server's (0.3 gives 31).
    const float percent = _winGoldReward * 100.0f;
    // 0.3 as a float is slightly above 0.3, so the product lands just over 30 and rounds up; 0.25
    // is exact and stays 25.
    return std::ceil(percent);
}

LeagueDB::LeagueDB(Model)
{
    DataLoad();
}

void LeagueDB::DataLoad()
{
    // Replaces the whole vector, so row pointers taken earlier must not be used after a reload.
    leaguers = XmlTable::Read(kLayout, XmlTable::MissingAsset::LeavesEmpty, kRowClass,
                              [](const XmlRow& row) { return LeagueData(row); });
}

const LeagueData* LeagueDB::Find(League league) const
{
    const int32_t code = engine::Enum<League>::ToUnderlying(league);
    return GameTable::FindFirst(leaguers, [code](const LeagueData& row) { return row.p_code() == code; });
}

std::vector<const LeagueData*> LeagueDB::Find(LeagueType leagueType) const
{
    return GameTable::FindAll(leaguers,
                              [leagueType](const LeagueData& row) { return row.p_leagueType() == leagueType; });
}

League LeagueDB::GetLeagueByPoint(int32_t point) const
{
    // Picks the right league only while rows are in ascending order of limit. With limits 100 and
    // 200, 100 points give the first row and 101 the second.
    const LeagueData* row = GameTable::FindFirst(
        leaguers, [point](const LeagueData& r) { return r.p_rankPointUpperLimit() >= point; });
    return row != nullptr ? static_cast<League>(row->p_code()) : League::NONE;
}

int32_t LeagueDB::GetPointFromServer(bool isCarnivorousLeague, int32_t serverPoint) const
{
    if (!isCarnivorousLeague)
        return serverPoint;
    const LeagueData* top = Find(League::ELEPHANT1);
    if (top == nullptr)
    {
        QeLogger::LogError("[LeagueDB.GetPointFromServer] no ELEPHANT1 row; point = {0}", serverPoint);
        return serverPoint;
    }
    // With a limit of 2548, 2600 server points become 52; a count below the limit comes out
    // negative.
    return serverPoint - top->p_rankPointUpperLimit();
}

std::string LeagueDB::GetLevelMarkSprite(League league) const
{
    const LeagueData* row = Find(league);
    return row != nullptr ? row->GetLevelMarkSprite() : std::string();
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(LeagueDB::Model)
