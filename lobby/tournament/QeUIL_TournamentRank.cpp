/*
 * Shows the tournament ranking screen with two parts, the running tournament and the accumulated
 * record, each fetched by its own part when that part is changed to. The response goes to the
 * screen's two-argument SetData, which stores it, fills the player's own panel, lays out and names
 * the league tabs, selects the starting league and page, and binds the rows that came with it.
 * After that, league tabs and page arrows go through SelectPage and RequestPage, which fetch just
 * the rows. The stored result stays the source for the last page number, so it has to be set
 * before a page is selected. The row component formats one entry for whichever part is current.
 */
#include "lobby/tournament/QeUIL_TournamentRank.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "core/StringUtil.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "lobby/tournament/QeTournamentManager.h"
#include "model/records/LeagueExtension.h"
#include "net/api/ApiEndpointRequest.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeE_TOOGLE_GROUP.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUITabButton.h"

#include <cstdio>

namespace
{
namespace M = Varnholt::Model;
using RankResult = TournamentApi::TournamentRankResult;

QeTournamentManager& Manager()
{
    return QeTournamentManager::Instance();
}

// Tolerates a null object, so callers can pass the result of a failed lookup straight in. An
// object already in the wanted state is left alone, which avoids a redundant SetActive call.
void SetActive(engine::SceneObject* object, bool active)
{
    if (object != nullptr && object->ActiveSelf() != active)
        object->SetActive(active);
}

// For a component reference it is the owning scene object that is switched, not the component
// itself. The compile-time branch is needed because a SceneObject is its own target, while a
// component has to be asked for its Owner. An empty reference does nothing.
template <class T> void SetActive(const engine::Ref<T>& ref, bool active)
{
    if (T* found = ref.Get())
    {
        if constexpr (std::is_same_v<T, engine::SceneObject>)
            SetActive(found, active);
        else
            SetActive(found->Owner(), active);
    }
}

void SetText(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* found = label.Get())
        found->SetText(text);
}

void SetSprite(const engine::Ref<engine::ui::UISprite>& sprite, const std::string& name)
{
    if (engine::ui::UISprite* found = sprite.Get())
        found->SetSpriteName(name);
}

// Both a missing parent and a missing label are accepted silently, so a layout without the named
// label just keeps whatever it has.
void SetLabel(engine::SceneObject* parent, std::string_view name, const std::string& text)
{
    if (parent == nullptr)
        return;
    if (auto* label = QeObjectFinder::FindComponent<engine::ui::UILabel>(parent, name, false))
        label->SetText(text);
}

// Unpacks a colour written as 0xRRGGBBAA into floats from 0 to 1. For 0xFFC15FFF red is 255/255 =
// 1, green 193/255 = about 0.757, blue 95/255 = about 0.373, and alpha 1.
constexpr engine::Color FromRgba(uint32_t rgba)
{
    return {static_cast<float>((rgba >> 24) & 0xFF) / 255.0f,
            static_cast<float>((rgba >> 16) & 0xFF) / 255.0f, static_cast<float>((rgba >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgba & 0xFF) / 255.0f};
}

struct LeagueTab
{
    const char* name;
    M::LeagueBorder league;
};
// Ties the tab object names to leagues and is read when tabs are created, captioned and activated.
// Its length also enters the caption key computed in SetData, so adding or removing a row shifts
// those key numbers as well.
constexpr LeagueTab kLeagueTabs[] = {
    {"Tab_BT_00", M::LeagueBorder::NONE}, {"Tab_BT_01", M::LeagueBorder::DRAGON},
    {"Tab_BT_02", M::LeagueBorder::BEAR}, {"Tab_BT_03", M::LeagueBorder::LION},
    {"Tab_BT_04", M::LeagueBorder::WOLF}, {"Tab_BT_05", M::LeagueBorder::FOX}};

std::string StageName(bool isFinal)
{
    return LocalizationDB::Dynamic(isFinal ? "TOURNAMENT_FINAL" : "TOURNAMENT_PRELIMINARY");
}

// Looked up afresh at each use; callers check for null, because a response can arrive when there
// is no screen to receive it.
QeUIL_TournamentRank* Screen()
{
    return QeUIManager::Instance().p_tournamentRank();
}
} // namespace

// ---- Row ----

void QeUIL_TournamentRank_Item::Awake()
{
    engine::SceneObject* root = Owner();
    _rankIconSprite = QeObjectFinder::FindComponent<engine::ui::UISprite>(root, "RankIcon", false);
    _rankNumberSprite = QeObjectFinder::FindComponent<engine::ui::UISprite>(root, "Sprite_Number", false);
    _rankNumberLabel = QeObjectFinder::FindComponent<engine::ui::UILabel>(root, "Label_Number", false);
    _nickNameLabel = QeObjectFinder::FindComponent<engine::ui::UILabel>(root, "UserName", false);
    _tierSprite = QeObjectFinder::FindComponent<engine::ui::UISprite>(root, "UserTier", false);
    _realTimeInfoObj = QeObjectFinder::FindChild(root, "RealTime_info");
    // The state and prize labels are searched inside this block rather than from the row root, so
    // they are bound only if the block exists. The setters skip labels that were not found.
    if (engine::SceneObject* info = _realTimeInfoObj.Get())
    {
        _realTimeInfo_stateLabel =
            QeObjectFinder::FindComponent<engine::ui::UILabel>(info, "State_Label", false);
        _realTimeInfo_prizeLabel =
            QeObjectFinder::FindComponent<engine::ui::UILabel>(info, "PrizeMoney", false);
    }
    _accumulateInfoObj = QeObjectFinder::FindChild(root, "Accumulate_info");
    if (engine::SceneObject* info = _accumulateInfoObj.Get())
    {
        _accumulateInfo_winLabel = QeObjectFinder::FindComponent<engine::ui::UILabel>(info, "Win", false);
        _accumulateInfo_tpLabel = QeObjectFinder::FindComponent<engine::ui::UILabel>(info, "TP", false);
    }
}

// Switches the row to the block of the current part and fills in the entry. A null entry still
// switches the blocks but leaves the texts as they were. The score field has two readings: it is
// shown as the prize in the real-time part and as TP in the accumulated one.
void QeUIL_TournamentRank_Item::SetData(QeE_UI_PART curPart, const TournamentApi::TournamentRankEntry* entry)
{
    const bool realTime = curPart == QeE_UI_PART::L_TournamentRank_RealTime;
    SetActive(_realTimeInfoObj.Get(), realTime);
    SetActive(_accumulateInfoObj.Get(), !realTime);
    if (entry == nullptr)
        return;
    SetRank(entry->ranking);
    SetNickname(entry->nickname);
    SetTier(entry->leagueBorder);
    if (realTime)
    {
        if (entry->tournamentEntryList)
            SetState(entry->tournamentEntryList);
        SetPrize(entry->score);
    }
    else
    {
        SetWin(entry->winCount);
        SetTp(entry->score);
    }
}

void QeUIL_TournamentRank_Item::SetRank(int32_t rank)
{
    // Ranks 1 to 3 have their own mark and number sprite; other values, including 0, use the
    // neutral mark and a text label. Rank 2 gives "Lobby_League_Mark_2" with
    // "Lobby_League_Rank_2", while rank 4 gives "Lobby_League_Mark_0" and the text "4". Both
    // branches set both number objects, since rows are reused and may last have shown the other
    // kind.
    if (rank > 3 || rank < 1)
    {
        SetSprite(_rankIconSprite, "Lobby_League_Mark_0");
        SetActive(_rankNumberSprite, false);
        SetActive(_rankNumberLabel, true);
        SetText(_rankNumberLabel, std::to_string(rank));
        return;
    }
    SetSprite(_rankIconSprite, "Lobby_League_Mark_" + std::to_string(rank));
    SetActive(_rankNumberSprite, true);
    SetSprite(_rankNumberSprite, "Lobby_League_Rank_" + std::to_string(rank));
    SetActive(_rankNumberLabel, false);
}

void QeUIL_TournamentRank_Item::SetNickname(const std::string& nickname)
{
    SetText(_nickNameLabel, nickname);
}

void QeUIL_TournamentRank_Item::SetTier(M::LeagueBorder league)
{
    _league = league;
    SetSprite(_tierSprite, M::LeagueBorderExtension::GetSpriteName(league));
}

// Words a player's standing from the list of stages, starting from the last one; an empty list
// gives an empty text. With a first stage ranked 2 and a final still at ranking 0 while the
// tournament runs, the final is passed over and the text reports the first stage with rank 2.
std::string QeUIL_TournamentRank_Item::StateText(const std::vector<M::TournamentEntry>& entries)
{
    if (entries.empty())
        return {};
    QeTournamentManager& manager = Manager();
    const M::TournamentEntry* entry = &entries.back();
    // An unplayed final shows the first stage instead; when the first stage is itself an
    // unplayed final, its own state is shown (one step back, never a loop).
    if (manager.IsFinalStage(entry->stage) && !manager.IsEnd() && entry->ranking == 0)
        entry = &entries.front();
    const bool isFinal = manager.IsFinalStage(entry->stage);
    const std::string stage = StageName(isFinal);
    // The order of the tests matters: first place has its own wording, even in the final. Ranks 2
    // and 3, and the remaining results of a final, are given with the number. Other preliminary
    // results name the stage without a rank, so fifth in the preliminary takes the last text, but
    // fifth in the final shows the 5.
    if (entry->ranking == 1)
        return LocalizationDB::StringFormat("TOURNAMENT_STATE_05", stage);
    if (entry->ranking == 2 || entry->ranking == 3 || isFinal)
        return LocalizationDB::StringFormat("TOURNAMENT_STATE_03", stage, entry->ranking);
    return LocalizationDB::StringFormat("TOURNAMENT_STATE_04", stage);
}

void QeUIL_TournamentRank_Item::SetState(const std::optional<std::vector<M::TournamentEntry>>& entries)
{
    // An absent list clears the label, the same result as an empty one.
    SetText(_realTimeInfo_stateLabel, entries ? StateText(*entries) : std::string());
}

void QeUIL_TournamentRank_Item::SetPrize(int64_t prize)
{
    SetText(_realTimeInfo_prizeLabel, StringUtil::GetNumberToDigit(prize));
}

void QeUIL_TournamentRank_Item::SetWin(int32_t win)
{
    SetText(_accumulateInfo_winLabel,
            LocalizationDB::StringFormat("TOURNAMENT_41", StringUtil::GetNumberToDigit(win)));
}

void QeUIL_TournamentRank_Item::SetTp(int32_t tp)
{
    SetText(_accumulateInfo_tpLabel, StringUtil::GetNumberToDigit(tp));
}

// ---- Parts ----

void QeUIL_TournamentRankPart_RealTime::_ChangePart()
{
    // While ranks are being collected no request is sent. The screen is given a null result
    // instead, which its SetData answers with the collecting notice before it looks at the
    // pointer.
    if (Manager().IsCollectingRankData())
    {
        if (QeUIL_TournamentRank* screen = Screen())
            screen->SetData(nullptr);
        return;
    }
    ApiEndpointRequest<RankResult>(TournamentApi::getTournamentRank(),
                                   [](std::shared_ptr<RankResult> res)
                                   {
                                       // The screen is fetched when the response arrives, not
                                       // captured when the request is made, and an empty response
                                       // leaves the display unchanged.
                                       QeUIL_TournamentRank* screen = Screen();
                                       if (res && screen != nullptr)
                                           screen->SetData(*res, res->GetParticipatedLeague());
                                   });
}

void QeUIL_TournamentRankPart_Accumulate::_ChangePart()
{
    ApiEndpointRequest<RankResult>(TournamentApi::getTournamentAccrueRank(),
                                   [](std::shared_ptr<RankResult> res)
                                   {
                                       QeUIL_TournamentRank* screen = Screen();
                                       // The starting tab is the league of the player's own entry,
                                       // or NONE when the response carries no entry for the
                                       // player.
                                       if (res && screen != nullptr)
                                           screen->SetData(*res, res->rankEntry ? res->rankEntry->leagueBorder
                                                                                : M::LeagueBorder::NONE);
                                   });
}

// ---- Screen ----

void QeUIL_TournamentRank::Register()
{
    QeUIManager::Instance().RegisterSceneUI<QeUIL_TournamentRank>(QeE_UI_SCENE::L_TournamentRank,
                                                                  "UIL_TournamentRank");
}

void QeUIL_TournamentRank::_Awake()
{
    engine::SceneObject* root = Owner();
    // The button callbacks hold this reference instead of a raw this pointer and test it when they
    // run, so a callback that finds no screen does nothing.
    const engine::Ref<QeUIL_TournamentRank> self(this);
    // A tab click asks the manager for this same scene with another part, rather than switching
    // objects here. The caption is written twice because the selected and unselected looks have
    // separate labels.
    const auto tab = [&](const char* name, const char* key, QeE_UI_PART part)
    {
        engine::SceneObject* made = QeUITabButton::EventClick(
            QeE_TOOGLE_GROUP::L_TournamentRank, root, name,
            [part] { QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_TournamentRank, part); });
        SetLabel(made, "Label_Selected", LocalizationDB::Dynamic(key));
        SetLabel(made, "Label_UnSelected", LocalizationDB::Dynamic(key));
    };
    tab("Tab_RealTimeRank", "TOURNAMENT_20", QeE_UI_PART::L_TournamentRank_RealTime);
    tab("Tab_Accumulate", "TOURNAMENT_21", QeE_UI_PART::L_TournamentRank_Accumulate);

    _rankInfoObj = QeObjectFinder::FindChild(root, "RankInfo");
    if (engine::SceneObject* info = _rankInfoObj.Get())
    {
        _rankIconBgTexture =
            QeObjectFinder::FindComponent<engine::ui::UITexture>(info, "Texture_LightBg", false);
        _stateLabel = QeObjectFinder::FindComponent<engine::ui::UILabel>(info, "Label_State", false);
        _myTierSprite = QeObjectFinder::FindComponent<engine::ui::UISprite>(info, "Sprite_TierIcon", false);
        _myTierBgSprite = QeObjectFinder::FindComponent<engine::ui::UISprite>(info, "Sprite_IconBg", false);
        _myNicknameLabel = QeObjectFinder::FindComponent<engine::ui::UILabel>(info, "Label_Nickname", false);
        _prizeParticipationObj = QeObjectFinder::FindChild(info, "Participation");
        // The own-standing labels live under the participation panel. Without that panel they stay
        // unbound, and the later SetText and SetActive calls on them have no effect.
        if (engine::SceneObject* participation = _prizeParticipationObj.Get())
        {
            _participationForRealTimeObj = QeObjectFinder::FindChild(participation, "Prize");
            SetLabel(_participationForRealTimeObj.Get(), "Label_Prize",
                     LocalizationDB::Dynamic("TOURNAMENT_25"));
            _prizeMoneyLabel = QeObjectFinder::FindComponent<engine::ui::UILabel>(
                participation, "Label_PrizeMoney_Number", false);
            _rankLabel =
                QeObjectFinder::FindComponent<engine::ui::UILabel>(participation, "Label_Rank_Number", false);
            _rankPercentLabel =
                QeObjectFinder::FindComponent<engine::ui::UILabel>(participation, "Label_Rank", false);
            _participationForAccumulateObj = QeObjectFinder::FindChild(participation, "TP_Win_Number");
            _winNumberLabel =
                QeObjectFinder::FindComponent<engine::ui::UILabel>(participation, "Label_Win_Number", false);
            _tpNumberLabel =
                QeObjectFinder::FindComponent<engine::ui::UILabel>(participation, "Label_TP_Number", false);
        }
        _prizeNonParticipationObj = QeObjectFinder::FindChild(info, "NonParticipation");
        SetLabel(info, "Label_RankInfo_Rank", LocalizationDB::Dynamic("TOURNAMENT_REAL_RANKING_LABEL_01"));
        _rankInfo_titleUserLabel =
            QeObjectFinder::FindComponent<engine::ui::UILabel>(info, "Label_RankInfo_User", false);
        _rankInfo_titleStateLabel =
            QeObjectFinder::FindComponent<engine::ui::UILabel>(info, "Label_RankInfo_State", false);

        _rankItemGrid = QeObjectFinder::FindComponent<engine::ui::UIGrid>(info, "Grid_RankItem", false);
        if (engine::ui::UIGrid* grid = _rankItemGrid.Get())
        {
            // The grid's per-line limit sets how many row objects are made; a limit of 0 or less
            // still gives one row. The rows are created once here and rebound for each page.
            const int rows = grid->MaxPerLine() > 0 ? grid->MaxPerLine() : 1;
            for (int i = 0; i < rows; ++i)
            {
                engine::SceneObject* row =
                    QeUIManager::Instance().CreateUI(grid->Owner(), "UIL_TournamentRank_Item");
                // A row that cannot be created ends the loop, leaving a shorter list.
                // SetRankItemData goes by the length of this list, so it copes with fewer rows.
                if (row == nullptr)
                    break;
                auto* item = row->GetComponent<QeUIL_TournamentRank_Item>();
                // The component is added only when the created object does not already carry one,
                // so a row does not end up with two.
                if (item == nullptr)
                    item = row->AddComponent<QeUIL_TournamentRank_Item>();
                // Numbered, so that each row of the page has a path of its own.
                row->SetName("UIL_TournamentRank_Item" + std::to_string(i));
                // Rows start hidden and are shown by SetRankItemData once there is an entry for
                // them.
                row->SetActive(false);
                _rankItemList.emplace_back(item);
            }
            grid->Reposition();
        }
        (void)QeUIButton::EventClick(info, "Btn_Page_L",
                                     [self]
                                     {
                                         if (QeUIL_TournamentRank* screen = self.Get())
                                             screen->OnClick_Btn_LeftPage();
                                     });
        (void)QeUIButton::EventClick(info, "Btn_Page_R",
                                     [self]
                                     {
                                         if (QeUIL_TournamentRank* screen = self.Get())
                                             screen->OnClick_Btn_RightPage();
                                     });
        if (engine::SceneObject* pages = QeObjectFinder::FindChild(info, "Grid_Page"))
            for (engine::SceneObject* child : pages->Children())
                if (auto* label = child->GetComponent<engine::ui::UILabel>())
                {
                    // The label and its underline are added as a pair, because SelectPage uses one
                    // index for both lists. Children without a label are skipped for both, which
                    // keeps the indices matched.
                    _pageLabels.emplace_back(label);
                    _pageSelectLineObjs.emplace_back(QeObjectFinder::FindChild(child, "Sprite_Select_Line"));
                }
    }
    _rankLeagueTabGrid = QeObjectFinder::FindComponent<engine::ui::UIGrid>(root, "Grid_RankTab", false);
    if (engine::ui::UIGrid* grid = _rankLeagueTabGrid.Get())
    {
        // The tabs get hand-set x positions in AlignmentRankTab, which a later layout by the grid
        // would overwrite. Reposition is called explicitly there instead.
        grid->SetEnabled(false);
        for (const LeagueTab& leagueTab : kLeagueTabs)
        {
            const M::LeagueBorder league = leagueTab.league;
            engine::SceneObject* made = QeUITabButton::EventClick(
                QeE_TOOGLE_GROUP::L_TournamentRank_League, grid->Owner(), leagueTab.name,
                [self, league]
                {
                    if (QeUIL_TournamentRank* screen = self.Get())
                        screen->OnClick_Tab_League(league);
                });
            // Kept by league so that SetData can find the tab to caption and AlignmentRankTab the
            // one to hide.
            _rankLeagueTabObjDic[league] = made;
        }
    }
    _endLabel = QeObjectFinder::FindComponent<engine::ui::UILabel>(root, "Label_End", false);
    FindPart<QeUIL_TournamentRankPart_RealTime>(QeE_UI_PART::L_TournamentRank_RealTime, "Part_RealTime");
    FindPart<QeUIL_TournamentRankPart_Accumulate>(QeE_UI_PART::L_TournamentRank_Accumulate,
                                                  "Part_Accumulate");
}

// Swaps the ranking panel for the end label without touching the label's text, so the last notice
// written there is what appears.
void QeUIL_TournamentRank::Clear()
{
    SetActive(_rankInfoObj.Get(), false);
    SetActive(_endLabel, true);
}

void QeUIL_TournamentRank::_ChangeScene(QeE_UI_PART partType)
{
    // Without a requested part, a concrete one is chosen and the scene change is issued again: the
    // accumulated record once the tournament has ended, the real-time ranks otherwise. The return
    // is needed so that this first pass does not also select a tab.
    if (partType == QeE_UI_PART::None)
    {
        QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_TournamentRank,
                                            Manager().IsEnd() ? QeE_UI_PART::L_TournamentRank_Accumulate
                                                              : QeE_UI_PART::L_TournamentRank_RealTime);
        return;
    }
    (void)QeUITabButton::ActiveTabButtonUI(
        QeE_TOOGLE_GROUP::L_TournamentRank,
        partType == QeE_UI_PART::L_TournamentRank_Accumulate ? "Tab_Accumulate" : "Tab_RealTimeRank");
}

bool QeUIL_TournamentRank::_OnBack()
{
    // The tournament scene is entered from the callback of the summary request, not at once.
    // Returning true reports the back action as handled in the meantime.
    Manager().RequestApi_Summary([] { QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Tournament); });
    return true;
}

// Takes a fresh response and rebuilds the whole screen from it. The result is copied first because
// SelectPage reads the page count from the stored copy.
void QeUIL_TournamentRank::SetData(const RankResult& res, M::LeagueBorder activeLeagueTab)
{
    _rankResult = res;
    SetData(&*_rankResult);
    AlignmentRankTab();
    const bool realTime = IsRealTime();
    for (const LeagueTab& leagueTab : kLeagueTabs)
    {
        if (leagueTab.league == M::LeagueBorder::NONE)
            continue;
        char key[64];
        // The key number is the table length minus the league's numeric value, so it falls as the
        // value rises. With the six table rows, a league of value 5 gets 6 - 5 = 1, written as
        // "01", and one of value 1 gets "05".
        std::snprintf(key, sizeof key, "%s%02d",
                      realTime ? "TOURNAMENT_RANKING_LABEL_" : "TOURNAMENT_ACC_RANKING_LABEL_",
                      static_cast<int>(std::size(kLeagueTabs)) - static_cast<int>(leagueTab.league));
        engine::SceneObject* tabObj = _rankLeagueTabObjDic[leagueTab.league].Get();
        SetLabel(tabObj, "Label_Selected", LocalizationDB::Dynamic(key));
        SetLabel(tabObj, "Label_UnSelected", LocalizationDB::Dynamic(key));
    }
    // Held false while the page and tab are set, so that a tab callback run by the activation
    // would not send a page request. The rows for this first page are already in the response and
    // are bound at the end.
    _needRequestDatasForSelectLeagueTab = false;
    const int32_t value = static_cast<int32_t>(activeLeagueTab);
    // A league outside the range from 0 to DRAGON leaves the earlier selection, page and
    // highlighted tab in place; the rows are still bound below.
    if (value >= 0 && value <= static_cast<int32_t>(M::LeagueBorder::DRAGON))
    {
        _selectedLeague = activeLeagueTab;
        SelectPage(1, false);
        for (const LeagueTab& leagueTab : kLeagueTabs)
            if (leagueTab.league == activeLeagueTab)
                (void)QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_TournamentRank_League,
                                                       leagueTab.name);
    }
    // Restored so that later clicks on a league tab do fetch their first page.
    _needRequestDatasForSelectLeagueTab = true;
    SetRankItemData(res.rankEntryList);
}

void QeUIL_TournamentRank::SetData(const RankResult* my)
{
    const bool realTime = IsRealTime();
    // This test has to come before the null check, since the real-time part passes null on purpose
    // to bring up the collecting notice. Outside that state a null result changes nothing.
    if (realTime && Manager().IsCollectingRankData())
    {
        SetActive(_rankInfoObj.Get(), false);
        SetActive(_endLabel, true);
        SetText(_endLabel, LocalizationDB::Dynamic("TOURNAMENT_22"));
        return;
    }
    if (my == nullptr)
        return;
    // An accumulated result without data replaces the panel with the empty notice. The real-time
    // part does not take this branch.
    if (!realTime && !my->IsExistData())
    {
        SetActive(_rankInfoObj.Get(), false);
        SetActive(_endLabel, true);
        SetText(_endLabel, LocalizationDB::Dynamic("TOURNAMENT_ACC_RANKING_EMPTYDATA"));
        return;
    }
    SetActive(_rankInfoObj.Get(), true);
    SetActive(_endLabel, false);
    // A player without an entry is shown through a default one, which spares the code below from
    // testing for its absence.
    const TournamentApi::TournamentRankEntry own =
        my->rankEntry.value_or(TournamentApi::TournamentRankEntry{});
    if (realTime)
    {
        if (Manager().IsEnd())
            SetText(_stateLabel, LocalizationDB::Dynamic("TOURNAMENT_42"));
        else if (my->IsParticipated())
            SetText(_stateLabel,
                    LocalizationDB::StringFormat("TOURNAMENT_43", my->GetParticipatedLeagueName()));
        else
            SetText(_stateLabel, LocalizationDB::Dynamic("TOURNAMENT_26"));
    }
    else
        SetText(_stateLabel, LocalizationDB::Dynamic(own.score < 1 ? "TOURNAMENT_36" : "TOURNAMENT_37"));

    // Taking part is judged differently by part: participation in the real-time ranking, a
    // positive score in the accumulated one. It decides the background colour and the
    // non-participation panel, while the participation panel additionally needs a score above 0.
    const bool taking = (realTime && my->IsParticipated()) || (!realTime && own.score > 0);
    SetActive(_prizeParticipationObj.Get(), taking && own.score > 0);
    SetActive(_prizeNonParticipationObj.Get(), !taking);
    if (engine::ui::UITexture* light = _rankIconBgTexture.Get())
        light->SetColor(FromRgba(taking ? 0xFFC15FFF : 0xC1C1C1FF));

    const std::string tier = M::LeagueBorderExtension::GetSpriteName(own.leagueBorder);
    SetSprite(_myTierSprite, tier);
    SetSprite(_myTierBgSprite, tier);
    SetText(_myNicknameLabel, own.nickname);
    SetActive(_participationForRealTimeObj.Get(), realTime);
    SetActive(_participationForAccumulateObj.Get(), !realTime);
    if (realTime)
        SetText(_prizeMoneyLabel, StringUtil::GetNumberToDigit(own.score));
    else
    {
        SetText(_winNumberLabel, StringUtil::GetNumberToDigit(own.winCount));
        SetText(_tpNumberLabel, StringUtil::GetNumberToDigit(own.score));
    }
    SetText(_rankLabel,
            LocalizationDB::StringFormat("TOURNAMENT_24", StringUtil::GetNumberToDigit(own.ranking)));
    // Each part has its own percentage calculation in the result; the value is then formatted with
    // one decimal place.
    const float percent = realTime ? my->GetRankPercentForRealTime() : my->GetRankPercentForAccumulate();
    SetText(_rankPercentLabel,
            LocalizationDB::StringFormat("TOURNAMENT_24_1",
                                         StringUtil::GetNumberToDecimalPlace(percent, 1, false)));
    SetText(_rankInfo_titleUserLabel,
            LocalizationDB::Dynamic(realTime ? "TOURNAMENT_REAL_RANKING_LABEL_02" : "TOURNAMENT_38"));
    SetText(_rankInfo_titleStateLabel,
            LocalizationDB::Dynamic(realTime ? "TOURNAMENT_REAL_RANKING_LABEL_03" : "TOURNAMENT_39"));
}

void QeUIL_TournamentRank::AlignmentRankTab()
{
    engine::ui::UIGrid* grid = _rankLeagueTabGrid.Get();
    if (grid == nullptr)
        return;
    // The NONE tab is hidden before the layout so that it takes up no slot among the others.
    SetActive(_rankLeagueTabObjDic[M::LeagueBorder::NONE].Get(), false);
    grid->Reposition();
    int index = 0;
    for (engine::SceneObject* child : grid->Owner()->Children())
    {
        if (!child->ActiveSelf())
            continue;
        engine::Vector3 at = child->LocalPosition();
        // Runs after Reposition, which would otherwise overwrite it, and changes just x. The index
        // advances for active children alone, so the visible tabs stand at 0, -10.5, -21 and so
        // on, without a gap for a hidden one.
        at.x = -10.5f * static_cast<float>(index++);
        child->SetLocalPosition(at);
    }
}

// Moves to a page of the selected league: limits it to the valid range, redraws the page numbers
// and, if asked, requests the rows. Callers that already hold the rows pass false.
void QeUIL_TournamentRank::SelectPage(int32_t page, bool needRequestDatas)
{
    // At least one row per page is assumed, so the last-page calculation is not given a page size
    // of zero.
    const int32_t rows = PageSize() > 0 ? PageSize() : 1;
    const int32_t last = _rankResult ? _rankResult->GetRankingLastPage(_selectedLeague, rows) : 1;
    // The inner max keeps the upper bound from dropping below 1, as std::clamp requires. With a
    // last page of 0 the page becomes 1, but the labels stay blank and none is marked, because
    // their numbers exceed the last page.
    page = std::clamp(page, 1, std::max(1, last));
    _showingRankPage = page;
    const int32_t labels = PageLabelCount();
    for (int32_t i = 0; i < labels; ++i)
    {
        engine::ui::UILabel* label = _pageLabels[static_cast<size_t>(i)].Get();
        // Page numbers are shown in blocks of as many as there are labels. With 5 labels and page
        // 7, (7 - 1) / 5 * 5 = 5, so the labels read 6 to 10 and the one at index 6 % 5 = 1 is
        // current. If the last page is 8, the labels for 9 and 10 are emptied.
        const int32_t number = ((page - 1) / labels) * labels + i + 1;
        const bool current = (page - 1) % labels == i && number <= last;
        if (label != nullptr)
        {
            label->SetText(number > last ? std::string() : std::to_string(number));
            label->SetColor(current ? engine::Color::White() : engine::Color::White().WithAlpha(0.5f));
        }
        SetActive(_pageSelectLineObjs[static_cast<size_t>(i)].Get(), current);
    }
    if (needRequestDatas)
        RequestPage(page);
}

// Fetches one page of the selected league from the endpoint of the current part. The offset is
// derived from the page number and the page size, which is also the limit sent.
void QeUIL_TournamentRank::RequestPage(int32_t page)
{
    const int32_t limit = PageSize();
    const int32_t offset = TournamentApi::RankPageOffset(page, limit);
    auto request = IsRealTime() ? TournamentApi::getTournamentRankAll(_selectedLeague, offset, limit)
                                : TournamentApi::getTournamentAccrueRankAll(_selectedLeague, offset, limit);
    const engine::Ref<QeUIL_TournamentRank> self(this);
    ApiRequestOptions options;
    // A failed request hides the rows by binding an absent list, so the previous page's entries do
    // not remain under the new page number.
    options.onError = [self](const RequestDelegateError&)
    {
        if (QeUIL_TournamentRank* screen = self.Get())
            screen->SetRankItemData(std::nullopt);
    };
    ApiEndpointRequest<TournamentApi::TournamentRankAllResult>(
        std::move(request),
        [self](std::shared_ptr<TournamentApi::TournamentRankAllResult> res)
        {
            if (QeUIL_TournamentRank* screen = self.Get())
                screen->SetRankItemData(res ? res->rankEntryList : std::nullopt);
        },
        std::move(options));
}

// Binds a list to the fixed set of rows. With 10 rows and 7 entries, rows 0 to 6 are shown and 7
// to 9 hidden; entries beyond the last row are ignored, and an absent list hides them all.
void QeUIL_TournamentRank::SetRankItemData(
    const std::optional<std::vector<TournamentApi::TournamentRankEntry>>& list)
{
    const size_t count = list ? list->size() : 0;
    for (size_t i = 0; i < _rankItemList.size(); ++i)
    {
        QeUIL_TournamentRank_Item* row = _rankItemList[i].Get();
        if (row == nullptr)
            continue;
        SetActive(row->Owner(), i < count);
        // The pointer refers into the caller's list, and the row reads its values during this
        // call.
        if (i < count)
            row->SetData(p_curPart(), &(*list)[i]);
    }
    // Laid out again after the rows have been switched, since the set of visible ones may have
    // changed.
    if (engine::ui::UIGrid* grid = _rankItemGrid.Get())
        grid->Reposition();
}

void QeUIL_TournamentRank::OnClick_Tab_League(M::LeagueBorder league)
{
    // The league is set before the page is selected, because both the page count and the request
    // depend on it. A new league starts again from page 1.
    _selectedLeague = league;
    SelectPage(1, _needRequestDatasForSelectLeagueTab);
}

void QeUIL_TournamentRank::OnClick_Btn_LeftPage()
{
    // On page 1 the button does nothing, so the same page is not requested again.
    if (_showingRankPage > 1)
        SelectPage(_showingRankPage - 1, true);
}

void QeUIL_TournamentRank::OnClick_Btn_RightPage()
{
    const int32_t rows = PageSize() > 0 ? PageSize() : 1;
    const int32_t last = _rankResult ? _rankResult->GetRankingLastPage(_selectedLeague, rows) : 1;
    // The last page is worked out for the league now selected. On page 3 of 3 the test 4 <= 3
    // fails and no request is sent; without a stored result the last page counts as 1.
    if (_showingRankPage + 1 <= last)
        SelectPage(_showingRankPage + 1, true);
}
