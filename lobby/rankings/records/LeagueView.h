#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "lobby/panels/BigPopUpView.h"
#include "model/records/BattleHistory.h"
#include "model/records/RankingRecords.h"

#include <cstdint>
#include <functional>
#include <vector>

class ButtonProperty;
class CharacterRecordItem;
class QeUIL_ProfileLeagueHistory;
class RadarChart;
class RecordListManager;
class TessBigPopupTabButton;
class TessTabButton;
class TessTweenButton;

namespace engine::ui
{
class UILabel;
class UIScrollView;
class UISprite;
} // namespace engine::ui

// The league standing at the top of the recent page: the league and the next one, the points,
// the league's range and the win-gold bonuses, with a detail panel the detail button toggles.
class LeagueViewMyInfo : public engine::Component
{
public:
    void SetInfo(int32_t rp);
    void HideInfo();
    void ToggleDetail();
    void CloseDetail();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Find();

    engine::Ref<engine::ui::UISprite> leagueGrade;
    engine::Ref<engine::ui::UISprite> leagueInnerGrade;
    engine::Ref<engine::ui::UILabel> rpLable;
    engine::Ref<engine::ui::UILabel> leagueRange;
    engine::Ref<engine::ui::UILabel> goldBonus;
    engine::Ref<engine::ui::UISprite> nextLeagueGrade;
    engine::Ref<engine::ui::UISprite> nextLeagueInnerGrade;
    engine::Ref<engine::ui::UILabel> nextGoldBonus;
    engine::Ref<TessTweenButton> leagueDetailBtn;
    engine::Ref<TessTweenButton> leagueDetailCloseBtn;
    engine::Ref<engine::SceneObject> leagueDetailView;
    engine::Ref<engine::ui::UILabel> viewDesc;
    bool _found = false;
};

// The recent page: the standing and the recent battles' list.
class LeagueViewRecentRecord : public engine::Component
{
public:
    // Asks for the player's battles again and fills the list with the answer.
    void Init();
    void InitMyInfo();

    [[nodiscard]] const std::vector<Varnholt::Model::BattleHistory>& p_battleHistoryList() const
    {
        return battleHistoryList;
    }
    [[nodiscard]] RecordListManager* p_recordManager() const { return recordManager.Get(); }

protected:
    void Awake() override;

private:
    void Find();

    std::vector<Varnholt::Model::BattleHistory> battleHistoryList;
    engine::Ref<LeagueViewMyInfo> myInfo;
    engine::Ref<RecordListManager> recordManager;
    engine::Ref<engine::SceneObject> touchDesc;
    bool _found = false;
};

// The total page: the season's rank-game totals, the best tier, a card per played character and
// the league's and the player's radars beside the comparison table.
class LeagueViewTotalRecord : public engine::Component
{
public:
    // Asks for the season's rank records again and shows them.
    void Init();
    // The number before the first "." of the application's version.
    [[nodiscard]] static int32_t GetCurrentSeason();
    [[nodiscard]] static int32_t GetPreviousSeason() { return GetCurrentSeason() - 1; }
    void SetTotalRecord(const Varnholt::Model::BattleRecord& record, int averageSurvivalTime);
    void RenderCharacterRecord(std::vector<BattleRecordDetail> details);
    CharacterRecordItem* CreateCharacterRecordItem(engine::SceneObject* parent);
    void SetCharacterRecordItem(CharacterRecordItem* card, const BattleRecordDetail& detail);
    void OnClick_Btn_SeasonalReview() {}
    void OnClick_Btn_RankBattleTip();
    void OnClick_Btn_GrowthTip();
    // The play order of the cards: most plays, then most wins, then the lower class.
    static void SortDetails(std::vector<BattleRecordDetail>& details);

    [[nodiscard]] const std::vector<engine::Ref<CharacterRecordItem>>& p_cards() const
    {
        return characterRecordItem_list;
    }
    [[nodiscard]] const std::vector<int32_t>& p_shownClasses() const { return _shownClasses; }

protected:
    void Awake() override;

private:
    void Find();

    engine::Ref<engine::ui::UIScrollView> scrollView;
    engine::Ref<engine::SceneObject> gridCharacterRecord;
    engine::Ref<engine::ui::UILabel> lbTotalGameCount;
    engine::Ref<engine::ui::UILabel> lbWinCount;
    engine::Ref<engine::ui::UILabel> lbKillCount;
    engine::Ref<engine::ui::UILabel> lbBestTier;
    engine::Ref<engine::ui::UISprite> bestLeagueIcon;
    engine::Ref<engine::ui::UISprite> bestLeagueGrade;
    std::vector<engine::Ref<CharacterRecordItem>> characterRecordItem_list;
    engine::Ref<engine::SceneObject> denyLabel;
    engine::Ref<engine::SceneObject> seasonReviewBtn_obj;
    engine::Ref<engine::SceneObject> rankBattleTip_obj;
    engine::Ref<engine::SceneObject> growthTip_obj;
    engine::Ref<QeUIL_ProfileLeagueHistory> leagueHistory;
    engine::Ref<RadarChart> league_radarChart;
    engine::Ref<RadarChart> my_radarChart;
    std::vector<int32_t> _shownClasses;
    bool _found = false;
};

// The older big popup's league page (category LeagueView): the recent and the total record, one
// shown at a time by the tab a layout's click events name ("RecentRecord", "TotalRecord"). It asks
// for nothing on open: its pages ask when their tab is pressed. No lobby screen opens it.
class LeagueView : public BigPopUpView
{
public:
    void OnOpen() override {}
    // Never calls back, so the control's open only shows the view.
    void RequestData(std::function<void(bool)> callback) override { (void)callback; }

    void OnClickTab(const ButtonProperty& property);
    void ForceClickTab(const ButtonProperty& property);

    [[nodiscard]] LeagueViewRecentRecord* p_recentRecord() const { return recentRecord.Get(); }
    [[nodiscard]] LeagueViewTotalRecord* p_totalRecord() const { return totalRecord.Get(); }

protected:
    void Awake() override;

private:
    engine::Ref<TessBigPopupTabButton> tabRecentRecord;
    engine::Ref<TessBigPopupTabButton> tabTotalRecord;
    engine::Ref<TessBigPopupTabButton> tabTop100;
    engine::Ref<LeagueViewRecentRecord> recentRecord;
    engine::Ref<LeagueViewTotalRecord> totalRecord;
    std::vector<engine::Ref<TessTabButton>> tabButtonList;
    bool _isForcing = false;
};
