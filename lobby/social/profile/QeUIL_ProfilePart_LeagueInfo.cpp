/*
 * Shows the player's own league standing and a list of all leagues of one type. SetData writes the
 * standing at once for a herbivore league; otherwise it requests the season record, and
 * OnSeasonRecord fills in points or placement games when the answer arrives. The list opens on the
 * player's type without waiting for that answer, through the same OnClickTabButton that serves
 * taps, and SetLeagueInfo reuses its row objects from one tab to the next. Init has to run first,
 * since it finds the widgets that the other methods write to.
 */
#include "lobby/social/profile/QeUIL_ProfilePart_LeagueInfo.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/lookups/LeagueLookups.h"
#include "data/tables/LeagueDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/text/Format.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "lobby/social/profile/ProfileWidgets.h"
#include "lobby/social/profile/QeStatisticsManager.h"
#include "model/records/LeagueExtension.h"
#include "model/state/QePlayerInfo.h"
#include "ui/screens/QeUIG_ToolTipBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeE_TOOGLE_GROUP.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUITabButton.h"

namespace M = Varnholt::Model;

namespace
{

using profile_widgets::Named;
using profile_widgets::SetSprite;
using profile_widgets::SetText;

// Ties a league type to its button object and text key. Init wires the buttons from this table and
// OnClickTabButton looks the type up in it, so a type without an entry has no tab and selects
// nothing.
struct LeagueTab
{
    M::LeagueType type;
    const char* tabButton;
    const char* tabKey;
};
constexpr LeagueTab kTabs[] = {
    {M::LeagueType::HERBIVOROUS, "UIL_SmallTab_HerbivoreLeague", "PROFILE_LEAGUE_INFO_TAB_01"},
    {M::LeagueType::CARNIVOROUS, "UIL_SmallTab_CarnivoreLeague", "PROFILE_LEAGUE_INFO_TAB_02"},
};

// Read anew at each call instead of being stored, so a season answer that arrives late is shown
// against the league the player holds by then.
M::League PlayerLeague()
{
    const auto& user = QePlayerInfo::Instance().p_user();
    return user != nullptr ? user->league : M::League::NONE;
}

} // namespace

// ---- A row ----

void QeUIL_ProfileLeagueItem::Init()
{
    engine::SceneObject* root = Owner();
    _icon = Named<engine::ui::UISprite>(root, "Sprite_RankIcon");
    _league = Named<engine::ui::UILabel>(root, "Label_League");
    _caption = Named<engine::ui::UILabel>(root, "Label_TargetRP");
    _range = Named<engine::ui::UILabel>(root, "Label_TargetRP_Figure");
    _bonus = Named<engine::ui::UILabel>(root, "Label_LeagueBonus_Figure");
    (void)QeUIManager::Instance().SetUILabel(root, "Label_LeagueBonus", std::string("리그 보너스"), true);
}

void QeUIL_ProfileLeagueItem::SetData(const LeagueData& leagueData)
{
    // Returning before the first write keeps the row's earlier texts and icon together.
    if (leagueData.p_code() == 0)
        return;
    // The table's code is also the enum's value, so the cast needs no lookup.
    const auto league = static_cast<M::League>(leagueData.p_code());
    SetSprite(_icon, M::LeagueExtension::GetIconName(league));
    SetText(_league, M::LeagueLookups::GetLocalizationName(league));
    // The caption depends on the kind of league, so a row reused for the other tab needs it
    // written again.
    SetText(_caption, LocalizationDB::Dynamic(M::LeagueExtension::IsHerbivoreLeague(league)
                                                  ? "PROFILE_LEAGUE_INFO_03"
                                                  : "PROFILE_LEAGUE_INFO_01"));
    SetText(_range, leagueData.GetExpRange());
    // The percentage follows its localized caption in one label: a bonus of 5 reads as the
    // caption, a space and "5%".
    SetText(_bonus, engine::Format("{0} {1}%", LocalizationDB::Dynamic("PROFILE_LEAGUE_INFO_02"),
                                   leagueData.GetWinGoldPercent()));
}

// ---- The part ----

void QeUIL_ProfilePart_LeagueInfo::Init(bool isActiveTitle, bool isActiveTip, std::string titleText)
{
    // The base keeps the title settings for _ChangePart. The text is moved into it, so titleText
    // must not be read after this line.
    QeUIL_ProfilePart::Init(isActiveTitle, isActiveTip, std::move(titleText));
    engine::SceneObject* root = Owner();
    _spriteRankIcon = Named<engine::ui::UISprite>(root, "Sprite_RankIcon");
    _spriteNumber = Named<engine::ui::UISprite>(root, "Sprite_Number");
    _labelCurrentRP = Named<engine::ui::UILabel>(root, "Label_CurrentRP");
    _labelCurrentCount = Named<engine::ui::UILabel>(root, "Label_CurrentCount");
    _labelTargetRP = Named<engine::ui::UILabel>(root, "Label_TargetRP");
    _labelTargetCount = Named<engine::ui::UILabel>(root, "Label_TargetCount");
    _labelPercent = Named<engine::ui::UILabel>(root, "Label_Percent");
    _labelLeagueBonus = Named<engine::ui::UILabel>(root, "Label_LeagueBonus");
    _grid = Named<engine::ui::UIGrid>(root, "Grid");
    _gridLeagueItem = Named<engine::ui::UIGrid>(root, "Grid_LeagueItem");

    // The button handlers capture this reference and check it on each tap, so a tap that finds the
    // part gone does nothing.
    const engine::Ref<QeUIL_ProfilePart_LeagueInfo> self(this);
    QeUIManager& ui = QeUIManager::Instance();
    // Without a "Grid" object the tab buttons are looked for under the part's own root.
    engine::SceneObject* grid = _grid.Get() != nullptr ? _grid->Owner() : root;
    for (const LeagueTab& tab : kTabs)
    {
        const M::LeagueType type = tab.type;
        engine::SceneObject* button =
            QeUITabButton::EventClick(QeE_TOOGLE_GROUP::L_Profile_League, grid, tab.tabButton,
                                      [self, type]
                                      {
                                          if (QeUIL_ProfilePart_LeagueInfo* part = self.Get())
                                              part->OnClickTabButton(type);
                                      });
        // A tab button missing from the layout skips only its own labels; the other tab is still
        // wired.
        if (button == nullptr)
            continue;
        (void)ui.SetUILabel(button, "Label_Selected", std::string(tab.tabKey), true);
        (void)ui.SetUILabel(button, "Label_UnSelected", std::string(tab.tabKey), true);
    }
    (void)QeUIButton::EventClick(root, "Btn_Tip",
                                 [self]
                                 {
                                     if (QeUIL_ProfilePart_LeagueInfo* part = self.Get())
                                         part->OnClickTipButton();
                                 });
    // The bonus caption is final, while the two point captions are starting texts that SetData or
    // OnSeasonRecord replaces to suit the player's league.
    SetText(_labelLeagueBonus, LocalizationDB::Dynamic("리그 보너스"));
    SetText(_labelCurrentRP, LocalizationDB::Dynamic("RANKING_MYPOINT_STATUS_02"));
    SetText(_labelTargetRP, LocalizationDB::Dynamic("RANKING_MYPOINT_STATUS_03"));
}

// Runs at each showing, so everything is read afresh from the player and the league table. Without
// the table the server's points are used unconverted; without a user they count as 0.
void QeUIL_ProfilePart_LeagueInfo::SetData()
{
    const M::League league = PlayerLeague();
    const LeagueDB* leagues = GameDB::league.get();
    const LeagueData* cur = leagues != nullptr ? leagues->Find(league) : nullptr;
    const LeagueData* next =
        leagues != nullptr ? leagues->Find(M::LeagueExtension::NextLeague(league)) : nullptr;
    const bool herbivore = M::LeagueExtension::IsHerbivoreLeague(league);
    const auto& user = QePlayerInfo::Instance().p_user();
    const int32_t serverPoint = user != nullptr ? user->leaguePoint : 0;
    // The flag is true for a league that is not herbivore, the same value OnSeasonRecord passes.
    const int32_t points =
        leagues != nullptr ? leagues->GetPointFromServer(!herbivore, serverPoint) : serverPoint;
    if (herbivore)
    {
        SetText(_labelCurrentRP, LocalizationDB::Dynamic("RANKING_MYPOINT_STATUS_01"));
        SetText(_labelCurrentCount, engine::Format("{0:N0}", points));
        SetText(_labelTargetRP,
                LocalizationDB::Dynamic(league == M::League::ELEPHANT1 ? "RANKING_MYPOINT_STATUS_05"
                                                                       : "RANKING_MYPOINT_STATUS_03"));
        // Points still needed are the league's upper limit less the points held: a limit of 500
        // with 320 held shows "180".
        if (next != nullptr && cur != nullptr)
            SetText(_labelTargetCount, engine::Format("{0:N0}", cur->UpperLimitPoint() - points));
        SetLeagueIcon(league, false);
    }
    else
    {
        // These leagues need the season's count of placement games before it is known which
        // captions and values apply, so the writing is left to OnSeasonRecord. The answer may come
        // after the part is gone, hence the checked reference.
        const engine::Ref<QeUIL_ProfilePart_LeagueInfo> self(this);
        QeStatisticsManager::Instance().RequestSeasonBattleRecord(
            QeE_STATISTICS_TYPE::CURRENT_SEASON_BATTLE_RECORD,
            [self](std::shared_ptr<BattleApi::AllBattleRecordResult> result,
                   const RequestDelegateError* error)
            {
                // A missing result is passed on as a null record, which OnSeasonRecord treats like
                // an error.
                if (QeUIL_ProfilePart_LeagueInfo* part = self.Get())
                    part->OnSeasonRecord(result != nullptr ? &result->battleRecord : nullptr, error);
            });
    }
    // The bonus does not wait for the season's records.
    if (cur != nullptr)
        SetText(_labelPercent, engine::Format("+{0}%", cur->GetWinGoldPercent()));
    // Marks the player's own tab and fills the list at each showing, even if another tab was open
    // before.
    OnClickTabButton(herbivore ? M::LeagueType::HERBIVOROUS : M::LeagueType::CARNIVOROUS);
}

// Ends in one of three states: failed request, placement still running, or a settled league. Each
// of the last two sets both captions, both values and the icon, so nothing from the other state
// remains after a switch.
void QeUIL_ProfilePart_LeagueInfo::OnSeasonRecord(const M::BattleRecord* record,
                                                  const RequestDelegateError* error)
{
    // Only the two values become dashes; captions and icon keep what they showed.
    if (error != nullptr || record == nullptr)
    {
        SetText(_labelCurrentCount, "-");
        SetText(_labelTargetCount, "-");
        return;
    }
    const M::League league = PlayerLeague();
    // Placement lasts while fewer than 10 games are played: 7 games show "7" played and "3" left,
    // and the 10th moves on to the points below.
    if (record->carnivBattle < MAX_CARNIV_COUNT)
    {
        SetText(_labelCurrentRP, LocalizationDB::Dynamic("RANKING_MYPOINT_STATUS_04"));
        SetText(_labelTargetRP, LocalizationDB::Dynamic("RANKING_MYPOINT_STATUS_05"));
        SetText(_labelCurrentCount, std::to_string(record->carnivBattle));
        SetText(_labelTargetCount, std::to_string(MAX_CARNIV_COUNT - record->carnivBattle));
        SetLeagueIcon(league, true);
        return;
    }
    const LeagueDB* leagues = GameDB::league.get();
    const LeagueData* cur = leagues != nullptr ? leagues->Find(league) : nullptr;
    const auto& user = QePlayerInfo::Instance().p_user();
    const int32_t serverPoint = user != nullptr ? user->leaguePoint : 0;
    // The flag is fixed to true because SetData asks for this answer only when the league is not
    // herbivore.
    const int32_t points = leagues != nullptr ? leagues->GetPointFromServer(true, serverPoint) : serverPoint;
    SetText(_labelCurrentRP, LocalizationDB::Dynamic("RANKING_MYPOINT_STATUS_02"));
    SetText(_labelCurrentCount, engine::Format("{0:N0}", points));
    // A pending promotion changes only the caption; the value below is worked out the same way.
    SetText(_labelTargetRP, LocalizationDB::Dynamic(QePlayerInfo::Instance().p_upgradeLeagueInfo
                                                        ? "Promotion_System_01"
                                                        : "RANKING_MYPOINT_STATUS_03"));
    // DRAGON1 shows a dash in place of a number of points still to go.
    if (league == M::League::DRAGON1)
        SetText(_labelTargetCount, "-");
    else if (cur != nullptr)
        SetText(_labelTargetCount, std::to_string(cur->UpperLimitPoint() - points));
    SetLeagueIcon(league, false);
}

// During placement the league argument is ignored: the icon is the one for NONE and the number
// sprite gets an empty name, so no standing shows before it is earned.
void QeUIL_ProfilePart_LeagueInfo::SetLeagueIcon(M::League league, bool isDeploying)
{
    if (isDeploying)
    {
        SetSprite(_spriteRankIcon, M::LeagueExtension::GetIconName(M::League::NONE));
        SetSprite(_spriteNumber, "");
        return;
    }
    SetSprite(_spriteRankIcon, M::LeagueExtension::GetIconName(league));
    SetSprite(_spriteNumber, M::LeagueLookups::GetLevelMarkSpriteName(league));
}

// Shared by taps and by SetData, so the marked tab and the listed leagues change together.
void QeUIL_ProfilePart_LeagueInfo::OnClickTabButton(M::LeagueType leagueType)
{
    for (const LeagueTab& tab : kTabs)
        if (tab.type == leagueType)
        {
            (void)QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_Profile_League, tab.tabButton);
            SetLeagueInfo(leagueType);
        }
}

void QeUIL_ProfilePart_LeagueInfo::SetLeagueInfo(M::LeagueType leagueType)
{
    const LeagueDB* leagues = GameDB::league.get();
    const std::vector<const LeagueData*> rows =
        leagues != nullptr ? leagues->Find(leagueType) : std::vector<const LeagueData*>();
    // With no league table or no leagues of this type, the rows already on show stay as they are.
    if (rows.empty())
        return;
    engine::SceneObject* parent = _gridLeagueItem.Get() != nullptr ? _gridLeagueItem->Owner() : Owner();
    // Rows whose object no longer exists are dropped first; the fill loop below uses each
    // remaining reference without a null check.
    std::erase_if(_listLeagueItem, [](const engine::Ref<QeUIL_ProfileLeagueItem>& item) { return !item; });
    // The pool only grows. With 4 rows held and 6 leagues to show, 2 are made; going back to 4
    // leagues later hides 2 and destroys none.
    while (_listLeagueItem.size() < rows.size())
    {
        auto* item = QeUIManager::Instance().CreateUI<QeUIL_ProfileLeagueItem>(parent, LEAGUE_ITEM_TEMPLATE);
        if (item == nullptr)
        {
            QeLogger::LogError(std::string("[QeUIL_ProfilePart_LeagueInfo] no template ") +
                               LEAGUE_ITEM_TEMPLATE);
            // Leaves before any row is filled, so a missing template changes no text in the list.
            // Rows made earlier stay in the pool for the next call.
            return;
        }
        item->Init();
        _listLeagueItem.emplace_back(item);
    }
    // Goes over the whole pool, not just the leagues, so that surplus rows from a longer list are
    // hidden.
    for (size_t i = 0; i < _listLeagueItem.size(); ++i)
    {
        QeUIL_ProfileLeagueItem* item = _listLeagueItem[i].Get();
        item->Owner()->SetActive(i < rows.size());
        if (i < rows.size() && rows[i] != nullptr)
            item->SetData(*rows[i]);
    }
    // Comes last, once it is settled which rows are visible.
    if (engine::ui::UIGrid* grid = _gridLeagueItem.Get())
        grid->Reposition();
}

// A tap while the shared tooltip box is already shown is ignored, so its current message is not
// replaced.
void QeUIL_ProfilePart_LeagueInfo::OnClickTipButton()
{
    QeUIG_ToolTipBox* tip = QeUIManager::Instance().p_tooltipBox();
    if (tip != nullptr && !tip->IsShown())
        tip->ShowMessageFromGameText("RANKING_INFO_TOOLTIP_01");
}
