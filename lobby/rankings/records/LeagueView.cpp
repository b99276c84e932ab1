/*
 * Runs the league popup: its tabs switch between a page of recent battles and a page of season
 * totals. LeagueView shows the chosen page and calls its Init, which sends an API request whose
 * callback fills the widgets. The standing panel and both pages bind their children once in Find,
 * from Awake or from the first call that needs them. Callbacks hold an engine::Ref to their object
 * and test it before use, because the object may be gone when a click or a reply arrives. Player
 * state such as the league and placement progress is read from QePlayerInfo when the page is
 * filled, not when the request is sent.
 */
#include "lobby/rankings/records/LeagueView.h"

#include "core/QeLogger.h"
#include "core/VhConstants.h"
#include "data/GameDB.h"
#include "data/lookups/LeagueLookups.h"
#include "data/tables/LeagueDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "lobby/rankings/RankingWidgets.h"
#include "lobby/rankings/records/CharacterRecordItem.h"
#include "lobby/rankings/records/RecordListManager.h"
#include "lobby/social/profile/LeagueComparisonTables.h"
#include "lobby/social/profile/RadarChart.h"
#include "model/records/LeagueExtension.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiEndpointRequest.h"
#include "net/api/BattleApi.h"
#include "net/api/UserApi.h"
#include "resources/QeResourceManager.h"
#include "ui/kit/ButtonProperty.h"
#include "ui/kit/TessBigPopupTabButton.h"
#include "ui/kit/TessTweenButton.h"

#include <algorithm>
#include <cmath>

namespace
{
namespace M = Varnholt::Model;
using namespace ranking_widgets;

constexpr int32_t kPlacementGames = 10;
// Server points from which the standing is labelled RP instead of XP; the bound itself counts as
// RP.
constexpr int32_t kCarnivoreFrom = 2550;
constexpr int32_t kRankMode = 30;

// With 3 placement games played this gives 7. The result is not clamped at zero, so it is meant
// for the placement texts only.
int32_t GamesLeft()
{
    return kPlacementGames - QePlayerInfo::Instance().p_carnivorousTenPlay;
}

// Gives 0 when no user is loaded, so callers need no null test of their own.
int64_t SignedInUserNum()
{
    const auto& user = QePlayerInfo::Instance().p_user();
    return user ? user->userNum : 0;
}

std::string TwoPlaces(float value)
{
    // "0.##": at most two decimals, trailing zeros dropped.
    std::string text = engine::Format("{0:F2}", value);
    // Stripping stops at the decimal point, so zeros of the whole part survive: "100.00" becomes
    // "100." and then "100", while "2.50" becomes "2.5".
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text.empty() ? "0" : text;
}

// A percentage, not a fraction: 1 of 4 gives 25. A zero on either side gives 0, which also keeps
// the division away from a zero total.
float Rate(int32_t part, int32_t whole)
{
    return part == 0 || whole == 0 ? 0.0f : static_cast<float>(part) / static_cast<float>(whole) * 100.0f;
}
} // namespace

// ---- Standing ----

void LeagueViewMyInfo::Awake()
{
    Find();
}

void LeagueViewMyInfo::Find()
{
    if (_found)
        return;
    // Set before the lookups, so Find does its work once even if some widgets are missing, and the
    // click callbacks below are installed a single time.
    _found = true;
    engine::SceneObject* root = Owner();
    leagueGrade = At<engine::ui::UISprite>(root, "League/Icon");
    leagueInnerGrade = At<engine::ui::UISprite>(root, "League/Grade");
    rpLable = At<engine::ui::UILabel>(root, "League/RP");
    leagueRange = At<engine::ui::UILabel>(root, "League/Range");
    goldBonus = At<engine::ui::UILabel>(root, "League/GoldBonus");
    nextLeagueGrade = At<engine::ui::UISprite>(root, "NextLeague/Icon");
    nextLeagueInnerGrade = At<engine::ui::UISprite>(root, "NextLeague/Grade");
    nextGoldBonus = At<engine::ui::UILabel>(root, "NextLeague/GoldBonus");
    leagueDetailBtn = At<TessTweenButton>(root, "DetailButton");
    leagueDetailCloseBtn = At<TessTweenButton>(root, "DetailView/CloseButton");
    leagueDetailView = engine::Ref<engine::SceneObject>(ObjectAt(root, "DetailView"));
    viewDesc = At<engine::ui::UILabel>(root, "ViewDesc");
    // The buttons store these callbacks, so they capture a Ref and not the raw pointer; a click
    // after the panel is gone then does nothing.
    const engine::Ref<LeagueViewMyInfo> self(this);
    if (TessTweenButton* button = leagueDetailBtn.Get())
        button->SetClickCallback(
            [self]
            {
                if (LeagueViewMyInfo* info = self.Get())
                    info->ToggleDetail();
            });
    if (TessTweenButton* button = leagueDetailCloseBtn.Get())
        button->SetClickCallback(
            [self]
            {
                if (LeagueViewMyInfo* info = self.Get())
                    info->CloseDetail();
            });
}

// Each time the panel is enabled it starts with the detail view closed, whatever state it was left
// in.
void LeagueViewMyInfo::OnEnable()
{
    CloseDetail();
}

void LeagueViewMyInfo::ToggleDetail()
{
    engine::SceneObject* view = leagueDetailView.Get();
    // The description is shown exactly when the detail view is not opened. Without a detail view
    // this stays false, so the description remains visible.
    const bool open = view != nullptr && !view->ActiveSelf();
    SetShown(view, open);
    SetShown(viewDesc, !open);
}

void LeagueViewMyInfo::CloseDetail()
{
    SetShown(leagueDetailView.Get(), false);
    SetShown(viewDesc, true);
}

// Shows the standing for a server point value, together with the league after it. It binds the
// widgets itself, so a page may call it before this panel's Awake.
void LeagueViewMyInfo::SetInfo(int32_t rp)
{
    Find();
    const LeagueDB& table = GameDB::TableOf(GameDB::league);
    M::League league = table.GetLeagueByPoint(rp);
    // Points that match no league fall back to MOUSE5, because the NONE icon is what HideInfo uses
    // for a player still in placement.
    if (league == M::League::NONE)
        league = M::League::MOUSE5;
    const M::League next = M::LeagueExtension::NextLeague(league);
    SetSprite(leagueGrade, M::LeagueExtension::GetIconName(league));
    SetSprite(leagueInnerGrade, M::LeagueLookups::GetLevelMarkSpriteName(league));
    SetSprite(nextLeagueGrade, M::LeagueExtension::GetIconName(next));
    SetSprite(nextLeagueInnerGrade, M::LeagueLookups::GetLevelMarkSpriteName(next));
    // RP values are converted by the league table first, while XP is shown as it came: 2549 prints
    // "XP : 2549", and 2550 already takes the converted RP path.
    if (rp >= kCarnivoreFrom)
        SetText(rpLable, engine::Format("RP : {0}", table.GetPointFromServer(true, rp)));
    else
        SetText(rpLable, engine::Format("XP : {0}", rp));
    const LeagueData* row = table.Find(league);
    const LeagueData* nextRow = table.Find(next);
    // A league without a table row gets an empty range, which also clears the text of an earlier
    // call.
    SetText(leagueRange, row != nullptr ? row->GetExpRange() : std::string());
    SetText(goldBonus, engine::Format("+{0}%", M::LeagueExtension::RewardGoldPercent(league)));
    SetText(nextGoldBonus, engine::Format("+{0}%", M::LeagueExtension::RewardGoldPercent(next)));
    (void)nextRow;
    SetShown(leagueDetailView.Get(), false);
}

// The placement counterpart of SetInfo. It writes over the same icons, marks and labels, so
// nothing of an earlier standing stays visible, and shows the gold bonus as unknown.
void LeagueViewMyInfo::HideInfo()
{
    Find();
    SetSprite(leagueGrade, M::LeagueExtension::GetIconName(M::League::NONE));
    SetSprite(nextLeagueGrade, M::LeagueExtension::GetIconName(M::League::NONE));
    SetSprite(leagueInnerGrade, "");
    SetSprite(nextLeagueInnerGrade, "");
    SetText(leagueRange, LocalizationDB::StringFormat("배치중 ({0}판 남음)", GamesLeft()));
    SetText(goldBonus, "+ ?%");
    SetText(nextGoldBonus, "+ ?%");
    SetText(rpLable, LocalizationDB::Dynamic("배치중"));
    SetShown(leagueDetailView.Get(), false);
}

// ---- Recent page ----

void LeagueViewRecentRecord::Awake()
{
    Find();
    InitMyInfo();
}

void LeagueViewRecentRecord::Find()
{
    if (_found)
        return;
    _found = true;
    engine::SceneObject* root = Owner();
    if (auto* info = root->GetComponentInChildren<LeagueViewMyInfo>(true))
        myInfo = engine::Ref<LeagueViewMyInfo>(info);
    if (auto* list = root->GetComponentInChildren<RecordListManager>(true))
        recordManager = engine::Ref<RecordListManager>(list);
    touchDesc = engine::Ref<engine::SceneObject>(QeObjectFinder::FindChild(root, "TouchDesc"));
}

// Chooses between the two states of the standing panel. A player outside placement with no user
// loaded is shown with 0 points.
void LeagueViewRecentRecord::InitMyInfo()
{
    LeagueViewMyInfo* info = myInfo.Get();
    if (info == nullptr)
        return;
    const QePlayerInfo& player = QePlayerInfo::Instance();
    if (player.IsAssigningLeague())
        info->HideInfo();
    else
        info->SetInfo(player.p_user() ? player.p_user()->leaguePoint : 0);
}

void LeagueViewRecentRecord::Init()
{
    Find();
    // The standing comes from local player state, so it is refreshed at once and does not wait for
    // the battle history.
    InitMyInfo();
    const engine::Ref<LeagueViewRecentRecord> self(this);
    ApiEndpointRequest<UserApi::HistoriesResult>(
        UserApi::histories(SignedInUserNum()),
        [self](std::shared_ptr<UserApi::HistoriesResult> result)
        {
            // The page may have been destroyed while the request was under way. A null result
            // leaves the list and the hint as they were.
            LeagueViewRecentRecord* page = self.Get();
            if (page == nullptr || !result)
                return;
            // The page takes over the histories and hands its own copy to the list, so this member
            // must be set before the list is initialised.
            page->battleHistoryList = std::move(result->battleHistories);
            if (RecordListManager* list = page->recordManager.Get())
                list->Init(page->battleHistoryList);
            // The hint is shown only when there is at least one battle in the list.
            SetShown(page->touchDesc.Get(), !page->battleHistoryList.empty());
        });
}

// ---- Total page ----

void LeagueViewTotalRecord::Awake()
{
    Find();
}

// Binds the page and also does its one-time setup: button callbacks, fixed texts and the two
// charts. The guard matters here, since a second run would create another pair of charts.
void LeagueViewTotalRecord::Find()
{
    if (_found)
        return;
    _found = true;
    engine::SceneObject* root = Owner();
    const std::string body = "RecordPanel/Table/MyRecord/Body/Contents/";
    scrollView = At<engine::ui::UIScrollView>(root, "RecordPanel");
    gridCharacterRecord =
        engine::Ref<engine::SceneObject>(ObjectAt(root, "RecordPanel/Table/CharacterRecord/Grid"));
    lbTotalGameCount = At<engine::ui::UILabel>(root, body + "totalGameCount");
    lbWinCount = At<engine::ui::UILabel>(root, body + "winCount");
    lbKillCount = At<engine::ui::UILabel>(root, body + "killCount");
    lbBestTier = At<engine::ui::UILabel>(root, body + "bestTier/label");
    bestLeagueIcon = At<engine::ui::UISprite>(root, body + "bestTier/icon");
    bestLeagueGrade = At<engine::ui::UISprite>(root, body + "bestTier/icon/grade");
    denyLabel = engine::Ref<engine::SceneObject>(ObjectAt(root, "DenyLabel"));
    engine::SceneObject* table = ObjectAt(root, "RecordPanel/Table");
    rankBattleTip_obj = engine::Ref<engine::SceneObject>(ObjectAt(table, "MyRecord/TipLabel"));
    growthTip_obj = engine::Ref<engine::SceneObject>(ObjectAt(table, "GrowthRecord/DetailView/TipLabel"));
    seasonReviewBtn_obj = engine::Ref<engine::SceneObject>(ObjectAt(table, "MyRecord/SeasonalReview"));
    const engine::Ref<LeagueViewTotalRecord> self(this);
    // Turns a member function into a click callback that holds the page by Ref, so the three
    // buttons below share one liveness test.
    const auto on = [self](void (LeagueViewTotalRecord::*handler)())
    {
        return [self, handler]
        {
            if (LeagueViewTotalRecord* page = self.Get())
                (page->*handler)();
        };
    };
    if (auto tip = At<TessTweenButton>(table, "MyRecord/Tip"); tip.Get() != nullptr)
        tip->SetClickCallback(on(&LeagueViewTotalRecord::OnClick_Btn_RankBattleTip));
    if (auto tip = At<TessTweenButton>(table, "GrowthRecord/DetailView/Tip"); tip.Get() != nullptr)
        tip->SetClickCallback(on(&LeagueViewTotalRecord::OnClick_Btn_GrowthTip));
    if (auto review = At<TessTweenButton>(table, "MyRecord/SeasonalReview"); review.Get() != nullptr)
        review->SetClickCallback(on(&LeagueViewTotalRecord::OnClick_Btn_SeasonalReview));
    SetText(At<engine::ui::UILabel>(table, "MyRecord/TipLabel/Label"),
            LocalizationDB::Dynamic("Rank_Record_Tooltip_Txt"));
    SetText(At<engine::ui::UILabel>(table, "MyRecord/ListTitle/Label"),
            LocalizationDB::StringFormat("Rank_Record_Season", GetCurrentSeason()));
    SetText(At<engine::ui::UILabel>(table, "GrowthRecord/ListTitle/Label"),
            LocalizationDB::Dynamic("Rank_Record_Chart"));
    const char* axes[] = {"Rank_Record_Chart_Grow", "Rank_Record_Chart_Animal", "Rank_Record_Chart_Mastery",
                          "Rank_Record_Chart_Battle", "Rank_Record_Chart_Survive"};
    // The label names count from 1 and the array from 0: axes[0] goes to Label_01 and axes[4] to
    // Label_05. The order of the array therefore decides which corner of the chart gets which
    // name.
    for (int i = 0; i < 5; ++i)
        SetText(At<engine::ui::UILabel>(table, "GrowthRecord/Graph/Label_0" + std::to_string(i + 1)),
                LocalizationDB::Dynamic(axes[i]));
    SetText(At<engine::ui::UILabel>(table, "GrowthRecord/Graph/Guide_01/Label"),
            LocalizationDB::Dynamic("Season_Review_Chart_League"));
    SetText(At<engine::ui::UILabel>(table, "GrowthRecord/Graph/Guide_02/Label"),
            LocalizationDB::Dynamic("Season_Review_Chart_User"));
    SetText(At<engine::ui::UILabel>(table, "GrowthRecord/DetailView/TipLabel/Label"),
            LocalizationDB::Dynamic("Rank_Record_Chart_Tooltip_Txt"));
    // Both tips start closed; the buttons bound above toggle them.
    SetShown(rankBattleTip_obj.Get(), false);
    SetShown(growthTip_obj.Get(), false);
    if (scrollView.Get() != nullptr)
        if (auto* history = scrollView->Owner()->GetComponentInChildren<QeUIL_ProfileLeagueHistory>(true))
            leagueHistory = engine::Ref<QeUIL_ProfileLeagueHistory>(history);
    // Two charts from the layout's template: the league's first, then the player's.
    if (engine::SceneObject* graph = ObjectAt(table, "GrowthRecord/Graph"))
        if (auto layout = QeResourceManager::Instance().LoadPrefab("UIL_RadarChart", QeE_PRELOAD_TYPE::None))
            for (engine::Ref<RadarChart>* chart : {&league_radarChart, &my_radarChart})
                if (engine::SceneObject* made = layout->Instantiate(graph))
                {
                    made->SetLocalPosition({-1, -1, 0});
                    // Stored through the loop's pointer, so the first instance becomes
                    // league_radarChart and the second my_radarChart. If the template cannot be
                    // loaded both stay empty, and Init's reply handler skips them.
                    auto* component = made->GetComponentInChildren<RadarChart>(true);
                    *chart = engine::Ref<RadarChart>(component);
                }
    SetText(At<engine::ui::UILabel>(table, "MyRecord/SeasonalReview/Label"),
            LocalizationDB::StringFormat("Rank_Record_Season_Review", GetPreviousSeason()));
}

// Derived from the client's version, and used both for the list title and for the season asked of
// the server, so the two agree.
int32_t LeagueViewTotalRecord::GetCurrentSeason()
{
    return VhConstants::SeasonOf(VhConstants::appVersion());
}

void LeagueViewTotalRecord::OnClick_Btn_RankBattleTip()
{
    // The tip flips its own state and leaves the other tip alone; a fresh reply from Init closes
    // both.
    if (engine::SceneObject* tip = rankBattleTip_obj.Get())
        tip->SetActive(!tip->ActiveSelf());
}

void LeagueViewTotalRecord::OnClick_Btn_GrowthTip()
{
    if (engine::SceneObject* tip = growthTip_obj.Get())
        tip->SetActive(!tip->ActiveSelf());
}

// Most played first, then most wins, then the lower class value. With 20 plays each, a character
// with 5 wins comes before one with 3. Entries without plays end up last, and the stable sort
// keeps the given order for complete ties.
void LeagueViewTotalRecord::SortDetails(std::vector<BattleRecordDetail>& details)
{
    std::stable_sort(details.begin(), details.end(),
                     [](const BattleRecordDetail& a, const BattleRecordDetail& b)
                     {
                         if (a.playCount != b.playCount)
                             return a.playCount > b.playCount;
                         if (a.winCount != b.winCount)
                             return a.winCount > b.winCount;
                         return a.characterClass < b.characterClass;
                     });
}

// Requests the season's record and fills the page when the reply arrives. Until then, and also
// after a null result, the page keeps showing what it had.
void LeagueViewTotalRecord::Init()
{
    Find();
    const engine::Ref<LeagueViewTotalRecord> self(this);
    // The user number goes out whole: user numbers are 64-bit everywhere in this client.
    ApiEndpointRequest<BattleApi::AllBattleRecordResult>(
        BattleApi::AllBattleRecord(GetCurrentSeason(), SignedInUserNum(), kRankMode),
        [self](std::shared_ptr<BattleApi::AllBattleRecordResult> result)
        {
            LeagueViewTotalRecord* page = self.Get();
            if (page == nullptr || !result)
                return;
            const QePlayerInfo& player = QePlayerInfo::Instance();
            // Season statistics are shown only to players who are past placement and out of the
            // herbivore leagues. Others get the notice instead of the scroll view, and the rest of
            // the reply is not used.
            if (player.IsHerbivoreLeague() || player.IsAssigningLeague())
            {
                SetShown(page->denyLabel.Get(), true);
                SetShown(page->scrollView, false);
            }
            else
            {
                SetShown(page->denyLabel.Get(), false);
                SetShown(page->scrollView, true);
                // Brings the scroll view back to its starting position, since the page may have
                // been scrolled during an earlier visit.
                if (engine::ui::UIScrollView* view = page->scrollView.Get())
                    view->ResetPosition();
                // The player's averages feed three places: the survival time in the totals, the
                // history panel and the player's own chart.
                const M::UserRadarInfo mine = result->GetMyAverageRadarInfo();
                page->SetTotalRecord(result->battleRecord, static_cast<int>(mine.avgPlaySec));
                // Sorted as a copy, so the list inside the shared result keeps its order.
                std::vector<BattleRecordDetail> details = result->recordDetailList;
                SortDetails(details);
                page->RenderCharacterRecord(std::move(details));
                // The comparison uses the league the player is in now, or NONE when no user is
                // loaded.
                const M::UserRadarInfo league = result->GetLeagueAverageRadarInfo(
                    player.p_user() ? player.p_user()->league : M::League::NONE);
                if (QeUIL_ProfileLeagueHistory* history = page->leagueHistory.Get())
                    history->SetData(league, mine);
                if (RadarChart* chart = page->league_radarChart.Get())
                    chart->SetData(RadarChart::ChartType::LeagueAverage, RadarChart::RadarSize::RankHistroy,
                                   league);
                if (RadarChart* chart = page->my_radarChart.Get())
                    chart->SetData(RadarChart::ChartType::My, RadarChart::RadarSize::RankHistroy, mine);
            }
            // Runs for both outcomes above, so tips left open from an earlier visit are closed
            // even when the statistics are denied.
            SetShown(page->rankBattleTip_obj.Get(), false);
            SetShown(page->growthTip_obj.Get(), false);
            SetShown(page->seasonReviewBtn_obj.Get(), true);
        });
}

// Writes the season totals and the best league. The averages are worked out here from the record's
// sums, except the rank, which arrives averaged, and the survival time, which the caller passes in
// seconds.
void LeagueViewTotalRecord::SetTotalRecord(const M::BattleRecord& record, int averageSurvivalTime)
{
    Find();
    const float winRate = Rate(record.rankWin, record.totalBattle);
    const float hackingRate = Rate(record.hackingSuccess, record.totalBattle);
    // Tested before dividing, so a season without games gives "0". Otherwise 5 kills in 2 games
    // give 2.5.
    const std::string killsPerGame =
        record.characterKill == 0 || record.totalBattle == 0
            ? std::string("0")
            : TwoPlaces(static_cast<float>(record.characterKill) / static_cast<float>(record.totalBattle));
    // The survival time is split into minutes and seconds: 754 seconds are passed as 12 and 34.
    SetText(lbTotalGameCount,
            LocalizationDB::StringFormat("Rank_Record_Total_Play_2", record.totalBattle,
                                         TwoPlaces(record.averageRank), (averageSurvivalTime / 60) % 60,
                                         averageSurvivalTime % 60));
    SetText(lbWinCount,
            LocalizationDB::StringFormat("우승 {0}회({1:F0}%)   해킹 {2:F0}회({3:F0}%)", record.rankWin,
                                         winRate, record.hackingSuccess, hackingRate));
    SetText(lbKillCount,
            LocalizationDB::StringFormat("Rank_Record_Player_Kill_2", record.characterKill, killsPerGame));
    const QePlayerInfo& player = QePlayerInfo::Instance();
    // During placement there is no best league to name, so the games left are shown and the level
    // mark is hidden. The normal path below has to show the mark again, as an earlier call may
    // have hidden it.
    if (player.IsAssigningLeague())
    {
        SetText(lbBestTier, LocalizationDB::StringFormat("배치중 ({0}판 남음)", GamesLeft()));
        SetSprite(bestLeagueIcon, M::LeagueExtension::GetIconName(M::League::NONE));
        SetShown(bestLeagueGrade, false);
        return;
    }
    SetShown(bestLeagueGrade, true);
    // A best score below 1 counts as not recorded, and the player's current league takes its
    // place; with no user loaded that is NONE.
    const M::League best = record.bestLeaguePoint < 1
                               ? (player.p_user() ? player.p_user()->league : M::League::NONE)
                               : GameDB::TableOf(GameDB::league).GetLeagueByPoint(record.bestLeaguePoint);
    SetText(lbBestTier, M::LeagueLookups::GetLocalizationName(best));
    SetSprite(bestLeagueIcon, M::LeagueExtension::GetIconName(best));
    SetSprite(bestLeagueGrade, M::LeagueLookups::GetLevelMarkSpriteName(best));
}

// Makes one hidden card for the pool and returns null when the template or its instance is
// unavailable. The caller appends the card to the list; until then the list size serves as the
// number in the card's name, so the first is CharacterRecordItem0.
CharacterRecordItem* LeagueViewTotalRecord::CreateCharacterRecordItem(engine::SceneObject* parent)
{
    auto layout = QeResourceManager::Instance().LoadPrefab("CharacterRecordItem", QeE_PRELOAD_TYPE::None);
    if (layout == nullptr)
    {
        QeLogger::LogError("[LeagueViewTotalRecord] the card template CharacterRecordItem is missing");
        return nullptr;
    }
    engine::SceneObject* made = layout->Instantiate(parent);
    if (made == nullptr)
        return nullptr;
    made->SetLocalScale({1, 1, 1});
    made->SetLocalPosition({0, 0, 0});
    made->SetName("CharacterRecordItem" + std::to_string(characterRecordItem_list.size()));
    auto* card = made->GetComponent<CharacterRecordItem>();
    // The component is added when the template does not carry it, so the caller gets a usable card
    // either way.
    if (card == nullptr)
        card = made->AddComponent<CharacterRecordItem>();
    // Stays hidden until SetCharacterRecordItem has filled it, so spare cards in the pool take no
    // part in the display.
    made->SetActive(false);
    return card;
}

void LeagueViewTotalRecord::SetCharacterRecordItem(CharacterRecordItem* card,
                                                   const BattleRecordDetail& detail)
{
    if (card == nullptr)
        return;
    // Filled before it is shown, so a reused card does not appear with the previous character's
    // figures.
    card->SetCharacterRecordItem(detail);
    SetShown(card->Owner(), true);
}

// Shows one card per played character, reusing cards from earlier calls. The pool only grows;
// cards that are not needed this time stay hidden.
void LeagueViewTotalRecord::RenderCharacterRecord(std::vector<BattleRecordDetail> details)
{
    Find();
    // Hiding every card first means a shorter list leaves no old cards behind, and an empty list
    // clears the grid.
    for (const auto& card : characterRecordItem_list)
        if (card.Get() != nullptr)
            SetShown(card->Owner(), false);
    _shownClasses.clear();
    if (details.empty())
        return;
    engine::SceneObject* grid = gridCharacterRecord.Get();
    while (characterRecordItem_list.size() < details.size())
    {
        CharacterRecordItem* card = CreateCharacterRecordItem(grid != nullptr ? grid : Owner());
        // Leaving the loop is required here: the list would not grow, so the size test would stay
        // true forever. The cards made so far are still used.
        if (card == nullptr)
            break;
        characterRecordItem_list.emplace_back(card);
    }
    size_t next = 0;
    for (const BattleRecordDetail& detail : details)
    {
        // Entries without plays are skipped without using up a card. Plays of 5, 3 and 0 fill
        // cards 0 and 1 and leave card 2 hidden. The size test covers a pool that could not be
        // filled completely.
        if (detail.playCount <= 0 || next >= characterRecordItem_list.size())
            continue;
        SetCharacterRecordItem(characterRecordItem_list[next++].Get(), detail);
        // Keeps the classes in display order, one for each entry given a card.
        _shownClasses.push_back(detail.characterClass);
    }
    // Laid out last, once it is settled which cards are visible.
    if (grid != nullptr)
        if (auto* layout = grid->GetComponent<engine::ui::UIGrid>())
            layout->Reposition();
}

// ---- View ----

void LeagueView::Awake()
{
    category = BigPopupCategory::LeagueView;
    engine::SceneObject* root = Owner();
    tabRecentRecord = At<TessBigPopupTabButton>(root, "Tabs/RecentRecord");
    tabTotalRecord = At<TessBigPopupTabButton>(root, "Tabs/TotalRecord");
    tabTop100 = At<TessBigPopupTabButton>(root, "Tabs/Top100");
    if (auto* recent = root->GetComponentInChildren<LeagueViewRecentRecord>(true))
        recentRecord = engine::Ref<LeagueViewRecentRecord>(recent);
    if (auto* total = root->GetComponentInChildren<LeagueViewTotalRecord>(true))
        totalRecord = engine::Ref<LeagueViewTotalRecord>(total);
    // The layout's tabs call the tab handler with their own property.
    const engine::Ref<LeagueView> self(this);
    for (const engine::Ref<TessBigPopupTabButton>* tab : {&tabRecentRecord, &tabTotalRecord, &tabTop100})
        if (TessBigPopupTabButton* button = tab->Get())
        {
            tabButtonList.emplace_back(button);
            // Held by Ref like the view itself; a tab without a ButtonProperty still joins the
            // list, but its click changes nothing.
            const engine::Ref<ButtonProperty> property(button->Owner()->GetComponent<ButtonProperty>());
            button->AddClickCallback(
                [self, property]
                {
                    LeagueView* view = self.Get();
                    // A forced push has switched the page already.
                    if (view != nullptr && !view->_isForcing && property.Get() != nullptr)
                        view->OnClickTab(*property.Get());
                });
        }
}

// Hides both pages and then shows the one whose name matches the property's option text. Any other
// text, or a missing page, leaves both hidden. Choosing a page always runs its Init, so each click
// on its tab asks the server again.
void LeagueView::OnClickTab(const ButtonProperty& property)
{
    LeagueViewRecentRecord* recent = recentRecord.Get();
    LeagueViewTotalRecord* total = totalRecord.Get();
    if (recent != nullptr)
        SetShown(recent->Owner(), false);
    if (total != nullptr)
        SetShown(total->Owner(), false);
    if (property.optionText == "RecentRecord" && recent != nullptr)
    {
        SetShown(recent->Owner(), true);
        recent->Init();
    }
    else if (property.optionText == "TotalRecord" && total != nullptr)
    {
        SetShown(total->Owner(), true);
        total->Init();
    }
}

// Opens a page from code. For the total page the tab button is pushed as well, after the page has
// been switched.
void LeagueView::ForceClickTab(const ButtonProperty& property)
{
    OnClickTab(property);
    if (property.optionText == "TotalRecord")
        if (TessBigPopupTabButton* tab = tabTotalRecord.Get())
        {
            // Raised only around the push, so the click callback installed in Awake does not
            // switch the page again and send a second request. It must be lowered right after, or
            // later clicks by the player would be ignored.
            _isForcing = true;
            tab->PushButton();
            _isForcing = false;
        }
}
