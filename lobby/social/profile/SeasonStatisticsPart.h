#pragma once

#include "engine/runtime/Ref.h"
#include "lobby/social/profile/QeUIL_ProfilePart.h"
#include "model/records/UserRadarInfo.h"
#include "net/api/BattleApi.h"

#include <memory>
#include <optional>
#include <string>

class QeUIL_ProfileLeagueStatisticsDetail;
class RadarChart;

// The season statistics tab (L_Profile_RankStatistics): the player's averages of the current
// season drawn as a radar over the averages of the league of the season's best points, a detail
// panel of the same figures, and the previous season's review. Main thread only.
class QeUIL_ProfilePart_SeasonRankStatistics : public QeUIL_ProfilePart
{
public:
    static constexpr int32_t RANK_MODE = 30;

    void Init(bool isActiveTitle, bool isActiveTip, std::string titleText) override;
    void _ChangePart() override;
    void _ClosePart() override;
    // Closes the detail panel when it is open (the key is then handled).
    bool _OnBack() override;
    void SetData() override;

    void OnClickDetailButton();
    void OnClickSeasonReviewButton();

    [[nodiscard]] RadarChart* p_leagueRadar() const { return _leagueRadar.Get(); }
    [[nodiscard]] RadarChart* p_myRadar() const { return _myRadar.Get(); }
    [[nodiscard]] QeUIL_ProfileLeagueStatisticsDetail* p_leagueDetail() const { return _leagueDetail.Get(); }
    [[nodiscard]] const std::optional<Varnholt::Model::UserRadarInfo>& p_cachingCurrentLeagueInfo() const
    {
        return _cachingCurrentLeagueInfo;
    }
    [[nodiscard]] const std::optional<Varnholt::Model::UserRadarInfo>& p_cachingMyInfo() const
    {
        return _cachingMyInfo;
    }

private:
    void OnRecord(std::shared_ptr<BattleApi::AllBattleRecordResult> result);
    void ShowNoInformation(int32_t season) const;
    void CloseDetail();

    engine::Ref<RadarChart> _leagueRadar;
    engine::Ref<RadarChart> _myRadar;
    engine::Ref<QeUIL_ProfileLeagueStatisticsDetail> _leagueDetail;
    std::shared_ptr<BattleApi::AllBattleRecordResult> _cachingBattleRecordResult;
    std::optional<Varnholt::Model::UserRadarInfo> _cachingCurrentLeagueInfo;
    std::optional<Varnholt::Model::UserRadarInfo> _cachingMyInfo;
    int _loading = 0;
};
