#pragma once

#include "engine/runtime/Ref.h"
#include "net/api/BattleApi.h"
#include "ui/screens/QeUIPopup.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace engine::ui
{
class UILabel;
} // namespace engine::ui

class QeUIL_ProfileLeagueHistory;
class RadarChart;
class SkinRenderer;

// The previous season's review (Profile_SeasonReview, "UIL_SeasonalReview"): the best league, the
// totals over every character, the best character of five categories, and the player's radar over
// the average of the league reached, with a comparison table and a tip. Opened with the season's
// AllBattleRecordResult; every opening writes everything again. The back key hides the tip, else
// closes the table, else closes the popup. Main thread only.
class QeUIL_SeasonReviewPopup : public QeUIPopup
{
public:
    void _Awake() override;
    bool _OnBack() override;
    // Takes the record (as a shared pointer or a value); anything else is ignored.
    void _SetData(const std::any& data) override;
    void _Close() override;

    void Fill(const BattleApi::AllBattleRecordResult& record);
    void OnClick_Btn_Tip();
    void OnClick_Btn_Detail();
    void OnClick_Btn_Home();

    // The win rate as shown: wins / games x 100 with no decimals, halves away from zero; 0 when
    // either total is below 1.
    [[nodiscard]] static std::string WinRateText(int64_t wins, int64_t games);

    [[nodiscard]] bool IsTipShown() const;
    [[nodiscard]] RadarChart* p_leagueRadar() const { return _leagueRadar.Get(); }
    [[nodiscard]] RadarChart* p_myRadar() const { return _myRadar.Get(); }
    [[nodiscard]] QeUIL_ProfileLeagueHistory* p_leagueHistory() const { return _leagueHistory.Get(); }
    // Box 1 ("Box_01" Data), box 2, then the counts and names of box 3, five labels each.
    [[nodiscard]] engine::ui::UILabel* Value(size_t box, size_t row) const;

private:
    engine::Ref<RadarChart> _leagueRadar;
    engine::Ref<RadarChart> _myRadar;
    engine::Ref<SkinRenderer> _skinRenderer;
    engine::Ref<engine::SceneObject> _tip;
    engine::Ref<QeUIL_ProfileLeagueHistory> _leagueHistory;
    // [0] box 1, [1] box 2, [2] box 3's counts, [3] box 3's names.
    std::array<std::array<engine::Ref<engine::ui::UILabel>, 5>, 4> _values;
};
