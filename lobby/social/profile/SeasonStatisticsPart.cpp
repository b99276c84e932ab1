/*
 * Shows the current season's radar charts on a profile tab and opens either the detail panel or
 * the previous season's review from its two buttons. SetData asks QeStatisticsManager for the
 * record, and OnRecord draws the charts and caches what it drew; the detail button works only from
 * that cache and sends no request. The review button makes its own request and hands the answer to
 * the popup. The counter _loading ties an answer to the SetData call that asked for it, so late
 * answers are dropped.
 */
#include "lobby/social/profile/SeasonStatisticsPart.h"

#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/tables/LeagueDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "lobby/social/profile/LeagueComparisonTables.h"
#include "lobby/social/profile/QeStatisticsManager.h"
#include "lobby/social/profile/RadarChart.h"
#include "lobby/social/profile/SeasonReviewPopup.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"

#include <algorithm>

using Varnholt::Model::UserRadarInfo;

namespace
{

// A null root, a missing object and an object without the component all end in an empty Ref, so
// callers need only one test.
template <class T> engine::Ref<T> Named(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* found = root != nullptr ? QeObjectFinder::FindChild(root, name) : nullptr;
    return engine::Ref<T>(found != nullptr ? found->GetComponent<T>() : nullptr);
}

void SetLabel(engine::SceneObject* root, std::string_view name, const std::string& text)
{
    if (engine::ui::UILabel* label = Named<engine::ui::UILabel>(root, name).Get())
        label->SetText(text);
}

} // namespace

void QeUIL_ProfilePart_SeasonRankStatistics::Init(bool isActiveTitle, bool isActiveTip, std::string titleText)
{
    // The base runs first with the title moved into it; titleText must not be read after this
    // line.
    QeUIL_ProfilePart::Init(isActiveTitle, isActiveTip, std::move(titleText));
    engine::SceneObject* root = Owner();
    if (engine::SceneObject* graph = QeObjectFinder::FindChild(root, "Graph"))
    {
        // Names and labels are paired by index, so "Label_01" gets the growth axis and "Label_05"
        // the survival axis. Both arrays need five entries in matching order.
        constexpr std::string_view axes[] = {"Rank_Record_Chart_Grow", "Rank_Record_Chart_Animal",
                                             "Rank_Record_Chart_Mastery", "Rank_Record_Chart_Battle",
                                             "Rank_Record_Chart_Survive"};
        constexpr std::string_view labels[] = {"Label_01", "Label_02", "Label_03", "Label_04", "Label_05"};
        for (size_t i = 0; i < 5; ++i)
            SetLabel(graph, labels[i], LocalizationDB::Dynamic(axes[i]));
    }
    if (engine::SceneObject* guide = QeObjectFinder::FindChild(root, "Guide_01"))
        SetLabel(guide, "Label", LocalizationDB::Dynamic("Rank_Record_Chart_League"));
    if (engine::SceneObject* guide = QeObjectFinder::FindChild(root, "Guide_02"))
        SetLabel(guide, "Label", LocalizationDB::Dynamic("Rank_Record_Chart_User"));
    // The charts are taken from the tab's own layout, not created. If one is absent its Ref stays
    // empty and OnRecord draws only the other.
    if (engine::SceneObject* chart = QeObjectFinder::FindChild(root, "UIL_RadarChart_League"))
        _leagueRadar = engine::Ref<RadarChart>(chart->GetComponent<RadarChart>());
    if (engine::SceneObject* chart = QeObjectFinder::FindChild(root, "UIL_RadarChart_My"))
        _myRadar = engine::Ref<RadarChart>(chart->GetComponent<RadarChart>());
    if (engine::SceneObject* detail = QeObjectFinder::FindChild(root, "DetailRecord"))
    {
        // The component is added only if the object has none, so there is one panel per object. It
        // is initialised before it is stored, so the button handlers never reach it earlier.
        auto* panel = detail->GetComponent<QeUIL_ProfileLeagueStatisticsDetail>();
        if (panel == nullptr)
            panel = detail->AddComponent<QeUIL_ProfileLeagueStatisticsDetail>();
        panel->Init();
        _leagueDetail = engine::Ref<QeUIL_ProfileLeagueStatisticsDetail>(panel);
    }
    // The handlers hold a Ref and test it when clicked, since the buttons may fire after the tab
    // is gone.
    const engine::Ref<QeUIL_ProfilePart_SeasonRankStatistics> me(this);
    if (engine::SceneObject* button = QeUIButton::EventClick(root, "Btn_DetailRecord",
                                                             [me]
                                                             {
                                                                 if (auto* part = me.Get())
                                                                     part->OnClickDetailButton();
                                                             }))
        SetLabel(button, "Label", LocalizationDB::Dynamic("Lobby_LUI/Mail/Detail"));
    // The season number is put into the caption here, while the click handler reads it anew for
    // its message.
    if (engine::SceneObject* button = QeUIButton::EventClick(root, "Btn_Main",
                                                             [me]
                                                             {
                                                                 if (auto* part = me.Get())
                                                                     part->OnClickSeasonReviewButton();
                                                             }))
        SetLabel(button, "Label",
                 LocalizationDB::StringFormat("Rank_Record_Season_Review",
                                              QeStatisticsManager::GetPreviousSeason()));
}

void QeUIL_ProfilePart_SeasonRankStatistics::CloseDetail()
{
    if (QeUIL_ProfileLeagueStatisticsDetail* panel = _leagueDetail.Get();
        panel != nullptr && panel->IsShowing())
        panel->Close();
}

void QeUIL_ProfilePart_SeasonRankStatistics::_ChangePart()
{
    // Only the detail panel is closed here. _loading is left alone, so an answer still on its way
    // is accepted, unlike after _ClosePart.
    QeUIL_ProfilePart::_ChangePart();
    CloseDetail();
}

void QeUIL_ProfilePart_SeasonRankStatistics::_ClosePart()
{
    // Raising the counter makes any pending answer stale. If SetData took number 1, closing makes
    // it 2, and the answer carrying 1 is ignored instead of redrawing a closed tab.
    ++_loading;
    CloseDetail();
}

bool QeUIL_ProfilePart_SeasonRankStatistics::_OnBack()
{
    QeUIL_ProfileLeagueStatisticsDetail* panel = _leagueDetail.Get();
    // False means the key was not used here and the caller may act on it; true is returned only
    // when a showing panel was closed.
    if (panel == nullptr || !panel->IsShowing())
        return false;
    panel->Close();
    return true;
}

void QeUIL_ProfilePart_SeasonRankStatistics::SetData()
{
    // Each call takes a new number, so after two quick calls only the second one's answer is used,
    // whichever arrives first.
    const int loading = ++_loading;
    const engine::Ref<QeUIL_ProfilePart_SeasonRankStatistics> me(this);
    QeStatisticsManager::Instance().RequestSeasonBattleRecord(
        QeE_STATISTICS_TYPE::CURRENT_SEASON_BATTLE_RECORD,
        [me, loading](std::shared_ptr<BattleApi::AllBattleRecordResult> result,
                      const RequestDelegateError* error)
        {
            // The Ref is tested before _loading is read, because the tab may have gone while the
            // request ran. On an error the charts and the cache stay as they were.
            QeUIL_ProfilePart_SeasonRankStatistics* part = me.Get();
            if (part == nullptr || part->_loading != loading || error != nullptr)
                return;
            part->OnRecord(std::move(result));
        });
}

void QeUIL_ProfilePart_SeasonRankStatistics::OnRecord(
    std::shared_ptr<BattleApi::AllBattleRecordResult> result)
{
    RadarChart* league = _leagueRadar.Get();
    RadarChart* mine = _myRadar.Get();
    // The result may be null, and its radar list is optional; without either there is nothing to
    // average, and the charts get the empty figures below.
    if (result && result->myRadarInfoList.has_value())
    {
        // The pointer is copied, not moved, because result is still read in the lines that follow.
        _cachingBattleRecordResult = result;
        const Varnholt::Model::League best =
            GameDB::league ? GameDB::league->GetLeagueByPoint(result->battleRecord.bestLeaguePoint)
                           : Varnholt::Model::League::NONE;
        // The averages are kept as well as drawn, since OnClickDetailButton passes these same
        // values to the panel. The detail figures therefore match the charts.
        _cachingCurrentLeagueInfo = result->GetLeagueAverageRadarInfo(best);
        _cachingMyInfo = result->GetMyAverageRadarInfo();
        if (league != nullptr)
            league->SetData(RadarChart::ChartType::LeagueAverage, RadarChart::RadarSize::SeasonReview,
                            *_cachingCurrentLeagueInfo);
        if (mine != nullptr)
            mine->SetData(RadarChart::ChartType::My, RadarChart::RadarSize::SeasonReview, *_cachingMyInfo);
        return;
    }
    // Default figures are drawn so that the charts do not keep the shape of an earlier record.
    const UserRadarInfo empty;
    if (league != nullptr)
        league->SetData(RadarChart::ChartType::LeagueAverage, RadarChart::RadarSize::SeasonReview, empty);
    if (mine != nullptr)
        mine->SetData(RadarChart::ChartType::My, RadarChart::RadarSize::SeasonReview, empty);
}

void QeUIL_ProfilePart_SeasonRankStatistics::ShowNoInformation(int32_t season) const
{
    if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
        box->ShowMessage(LocalizationDB::StringFormat("Rank_Record_No_Info_Txt", season),
                         LocalizationDB::StringFormat("Rank_Record_No_Info_Title", season),
                         QeE_MESSAGE_BOX_TYPE::OK);
}

void QeUIL_ProfilePart_SeasonRankStatistics::OnClickDetailButton()
{
    // The cached pointer is tested first, so a click before the first answer gives false instead
    // of a null access. One entry in RANK_MODE is enough: a season with only other modes counts as
    // having no information.
    const bool hasRankGame =
        _cachingBattleRecordResult &&
        std::any_of(_cachingBattleRecordResult->recordDetailList.begin(),
                    _cachingBattleRecordResult->recordDetailList.end(),
                    [](const BattleRecordDetail& entry) { return entry.battleMode == RANK_MODE; });
    QeUIL_ProfileLeagueStatisticsDetail* panel = _leagueDetail.Get();
    // Both averages are optional and have to be present before they are dereferenced for the
    // panel.
    if (hasRankGame && _cachingCurrentLeagueInfo && _cachingMyInfo && panel != nullptr)
    {
        panel->SetData(&*_cachingCurrentLeagueInfo, &*_cachingMyInfo);
        return;
    }
    ShowNoInformation(QeStatisticsManager::GetCurrentSeason());
}

void QeUIL_ProfilePart_SeasonRankStatistics::OnClickSeasonReviewButton()
{
    // The callback captures nothing from this tab, so it does not depend on the tab still being
    // there when the answer comes, and _loading plays no part in it.
    QeStatisticsManager::Instance().RequestSeasonBattleRecord(
        QeE_STATISTICS_TYPE::PREVIOUS_SEASON_BATTLE_RECORD,
        [](std::shared_ptr<BattleApi::AllBattleRecordResult> result, const RequestDelegateError* error)
        {
            // The order of the tests matters: the pointer before its members, and the optional
            // list before its emptiness. The review needs both battle entries and radar entries.
            if (error == nullptr && result && !result->recordDetailList.empty() && result->myRadarInfoList &&
                !result->myRadarInfoList->empty())
            {
                if (QeUIL_SeasonReviewPopup* popup = QeUIPopupManager::Instance().p_seasonReview())
                {
                    // The shared pointer itself is passed on, which is one of the two forms the
                    // popup's _SetData accepts, so the record is not copied here.
                    popup->SetData(result);
                    return;
                }
            }
            // Reached on an error, a null result, an empty list or a missing popup; in each case
            // the player gets the same message for the previous season.
            if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
            {
                const int32_t season = QeStatisticsManager::GetPreviousSeason();
                box->ShowMessage(LocalizationDB::StringFormat("Rank_Record_No_Info_Txt", season),
                                 LocalizationDB::StringFormat("Rank_Record_No_Info_Title", season),
                                 QeE_MESSAGE_BOX_TYPE::OK);
            }
        });
}
