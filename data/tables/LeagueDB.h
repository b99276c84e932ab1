#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/League.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class XmlRow;

// One league of the league table: its group, point range, gold reward, animal group, tournament
// class and promotion rules, read from its row of "LeagueTypeData.xml". Read-only after loading.
class LeagueData
{
public:
    LeagueData() = default;
    // Reads the row's attributes; each missing one is logged and leaves its default.
    explicit LeagueData(const XmlRow& row);

    int32_t p_code() const { return _code; }
    Varnholt::Model::LeagueType p_leagueType() const { return _leagueType; }
    int32_t p_leagueDownLimitt() const { return _leagueDownLimit; }
    // The highest league-point count of the league, in server points.
    int32_t p_rankPointUpperLimit() const { return _rankPointUpperLimit; }
    // The gold bonus factor of a win (0.25 is 25 percent).
    float p_winGoldReward() const { return _winGoldReward; }
    Varnholt::Model::LeagueTypeDetail p_leagueTypeDetail() const { return _leagueTypeDetail; }
    Varnholt::Model::LeagueBorder p_leagueBorder() const { return _leagueBorder; }
    int32_t p_leagueUpBonus() const { return _leagueUpBonus; }
    bool p_needUpgradeLeague() const { return _needUpgradeLeague; }
    int32_t p_needUpgradePoint() const { return _needUpgradePoint; }

    bool IsCarnivorous() const { return _leagueType == Varnholt::Model::LeagueType::CARNIVOROUS; }
    // The league's display text; "????" for code 0.
    std::string name() const;
    // The upper limit as shown: 2548 less in the carnivore group, one more otherwise.
    int32_t UpperLimitPoint() const;
    // "Common_Main_Leage_Loading_Result_Icon_number_{tier:00}"; empty for code 0.
    std::string GetLevelMarkSprite() const;
    // The point range as shown ("L ~ U", "L ~ MAX" for the top league), from this row and the row of
    // the league below it in GameDB::league; empty for code 0.
    std::string GetExpRange() const;
    // The win bonus in percent, rounded up in single precision (0.3 gives 31).
    float GetWinGoldPercent() const;

private:
    int32_t _code = 0;
    Varnholt::Model::LeagueType _leagueType = Varnholt::Model::LeagueType::NONE;
    int32_t _leagueDownLimit = 0;
    int32_t _rankPointUpperLimit = 0;
    float _winGoldReward = 0.0f;
    Varnholt::Model::LeagueTypeDetail _leagueTypeDetail = Varnholt::Model::LeagueTypeDetail::NONE;
    Varnholt::Model::LeagueBorder _leagueBorder = Varnholt::Model::LeagueBorder::NONE;
    int32_t _leagueUpBonus = 0;
    bool _needUpgradeLeague = false;
    int32_t _needUpgradePoint = 0;

    // The rows have no public fields, so a payload fills nothing in them and the cache keeps none.
    friend constexpr auto VhJsonRecord(engine::json::RecordTag<LeagueData>)
    {
        return engine::json::MakeRecord<LeagueData>("LeagueData");
    }
};

// The league table ("league"): one row per league, in the order of "LeagueTypeData.xml". The
// server's "league" payload is downloaded and cached like every table, but the rows come from the
// XML asset; a missing or malformed asset leaves the table empty. Lookups scan in table order.
class LeagueDB
{
public:
    static constexpr std::string_view kAsset = "LeagueTypeData.xml";

    struct Model
    {
        std::vector<LeagueData> leaguers;
        VH_JSON_FRIEND_RECORD(Model, (leaguers))
        VH_JSON_FRIEND_RECORD_EXTERN(Model)
    };

    std::vector<LeagueData> leaguers;

    LeagueDB() = default;
    // Ignores the model and reads the XML asset.
    explicit LeagueDB(Model model);

    // The first row of the league; null when none.
    const LeagueData* Find(Varnholt::Model::League league) const;
    // Every row of the group, in table order.
    std::vector<const LeagueData*> Find(Varnholt::Model::LeagueType leagueType) const;
    // The first row whose upper limit reaches the points; NONE when none does.
    Varnholt::Model::League GetLeagueByPoint(int32_t point) const;
    // The points shown in the carnivore group: the server's count less the ELEPHANT1 upper limit.
    // Without an ELEPHANT1 row there is no base to count from: the server's count is shown as it is
    // (with an error line), as in the herbivore group.
    int32_t GetPointFromServer(bool isCarnivorousLeague, int32_t serverPoint) const;
    // The league's tier mark; empty without a row.
    std::string GetLevelMarkSprite(Varnholt::Model::League league) const;

private:
    void DataLoad();
};
