/*
 * Fills the two parts of the tournament screen: a row of league cards, and the player's own final
 * with its title, totals and history list. When shown, each part first has the screen redraw its
 * shared information, then reads the manager's summary for its own. A click on a card or on the
 * final's start button goes back to the screen, which runs the entry check. The parts keep widget
 * references and history rows, while leagues, stages and ranks come from the manager at each draw.
 */
#include "lobby/tournament/QeUIL_TournamentParts.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "core/StringUtil.h"
#include "data/text/LocalizationDB.h"
#include "data/text/lookups/LeagueTextLookups.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "lobby/tournament/QeTournamentManager.h"
#include "lobby/tournament/QeUIL_Tournament.h"
#include "model/records/Tournament.h"
#include "net/api/TournamentApi.h"
#include "resources/QeResourceManager.h"
#include "ui/screens/QeUIG_ToolTipBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIScrollView.h"

namespace
{
namespace M = Varnholt::Model;

// The helpers here share names with those of the screen's source file. The unnamed namespace gives
// each file its own copies, so they do not clash when linking.
QeTournamentManager& Manager()
{
    return QeTournamentManager::Instance();
}

void SetActive(engine::SceneObject* object, bool active)
{
    if (object != nullptr && object->ActiveSelf() != active)
        object->SetActive(active);
}

void SetText(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* found = label.Get())
        found->SetText(text);
}

void SetLabel(engine::SceneObject* parent, std::string_view name, const std::string& text)
{
    if (parent == nullptr)
        return;
    if (auto* label = QeObjectFinder::FindComponent<engine::ui::UILabel>(parent, name, false))
        label->SetText(text);
}

// Fetched from the UI manager at each use instead of being stored. The result may be null, so the
// callers test it.
QeUIL_Tournament* Screen()
{
    return QeUIManager::Instance().p_tournament();
}

// The league's state in the summary; an empty one when the list lacks it.
M::TournamentState StateOf(M::LeagueBorder league, bool* found = nullptr)
{
    // Both the summary and its list may be absent. The first entry for the league wins, and it is
    // returned by value, so the caller's copy does not depend on the summary staying in place.
    const auto& summary = Manager().p_summary();
    if (summary && summary->stateList)
        for (const M::TournamentState& state : *summary->stateList)
            if (state.LeagueBorder == league)
            {
                if (found != nullptr)
                    *found = true;
                return state;
            }
    if (found != nullptr)
        *found = false;
    // The empty state still carries the league that was asked for. The found flag is what tells a
    // league missing from the list from a listed one with no participants.
    M::TournamentState empty;
    empty.LeagueBorder = league;
    return empty;
}

std::string StageName(bool isFinalStage)
{
    return LocalizationDB::Dynamic(isFinalStage ? "TOURNAMENT_FINAL" : "TOURNAMENT_PRELIMINARY");
}

const char* TitleKeyOf(M::LeagueBorder league)
{
    // The key numbers run downwards through the cases, from 35 for FOX to 31 for DRAGON. Null
    // tells SetLeague to leave the title alone.
    switch (league)
    {
    case M::LeagueBorder::FOX:
        return "TOURNAMENT_35";
    case M::LeagueBorder::WOLF:
        return "TOURNAMENT_34";
    case M::LeagueBorder::LION:
        return "TOURNAMENT_33";
    case M::LeagueBorder::BEAR:
        return "TOURNAMENT_32";
    case M::LeagueBorder::DRAGON:
        return "TOURNAMENT_31";
    default:
        return nullptr;
    }
}
} // namespace

// ---- League card ----

void QeUIL_Tournament_League_Item::Awake()
{
    engine::SceneObject* root = Owner();
    const engine::Ref<QeUIL_Tournament_League_Item> self(this);
    (void)QeUIButton::EventClick(root,
                                 [self]
                                 {
                                     if (QeUIL_Tournament_League_Item* card = self.Get())
                                         card->OnClick_Btn();
                                 });
    _lockObj = QeObjectFinder::FindChild(root, "Dim");
    // The lock icon is searched for below the dim object. Lock() and End() switch the two
    // separately, which is how an ended card can be dimmed without showing a lock.
    if (engine::SceneObject* dim = _lockObj.Get())
        _lockIconObj = QeObjectFinder::FindChild(dim, "Lock");
    _grid = QeObjectFinder::FindComponent<engine::ui::UIGrid>(root, "Grid", false);
    _userInfoLabel = QeObjectFinder::FindComponent<engine::ui::UILabel>(root, "Label_User", false);
    _prizeObj = QeObjectFinder::FindChild(root, "Prize");
    if (engine::SceneObject* prize = _prizeObj.Get())
    {
        _prizeLabel = QeObjectFinder::FindComponent<engine::ui::UILabel>(prize, "Label_Gold", false);
        SetLabel(prize, "Label_Prize", LocalizationDB::Dynamic("TOURNAMENT_10"));
    }
}

void QeUIL_Tournament_League_Item::SetLeague(M::LeagueBorder league)
{
    // Stored before the title is looked up, so a league without a title key is still the one the
    // card passes on when clicked.
    _league = league;
    const char* key = TitleKeyOf(league);
    if (key == nullptr)
        return;
    // The part names its cards when it wakes, which may come before the card's own wake.
    if (engine::SceneObject* grid = QeObjectFinder::FindChild(Owner(), "Grid"))
        SetLabel(grid, "Label_Title", LocalizationDB::Dynamic(key));
}

void QeUIL_Tournament_League_Item::SetUserInfo(int64_t userCount)
{
    if (engine::ui::UILabel* label = _userInfoLabel.Get())
    {
        // End() hides this label, so it has to be switched on again before the card can show a
        // count. The grid is repositioned afterwards, once the label's visibility and text are
        // settled.
        SetActive(label->Owner(), true);
        label->SetText(LocalizationDB::StringFormat("TOURNAMENT_16", userCount));
    }
    if (engine::ui::UIGrid* grid = _grid.Get())
        grid->Reposition();
}

void QeUIL_Tournament_League_Item::SetPrize(int64_t prize)
{
    SetActive(_prizeObj.Get(), true);
    SetText(_prizeLabel, StringUtil::GetNumberToDigit(prize));
}

void QeUIL_Tournament_League_Item::SetData(const M::TournamentState& state, bool isLock)
{
    SetUserInfo(state.participantCount);
    SetPrize(state.totalReward);
    Lock(isLock);
}

void QeUIL_Tournament_League_Item::Lock(bool isLock)
{
    _isLock = isLock;
    SetActive(_lockObj.Get(), isLock);
    // The icon is switched on even for an open card, because its dim parent is switched by the
    // flag above. This also undoes End(), which turns the icon off.
    SetActive(_lockIconObj.Get(), true);
}

void QeUIL_Tournament_League_Item::End()
{
    // An ended card loses its user count and prize and is dimmed without the lock icon. The grid
    // is repositioned after the label is hidden so that its layout matches what is left. SetData
    // turns the label, the prize and the icon on again.
    if (engine::ui::UILabel* label = _userInfoLabel.Get())
        SetActive(label->Owner(), false);
    if (engine::ui::UIGrid* grid = _grid.Get())
        grid->Reposition();
    SetActive(_prizeObj.Get(), false);
    SetActive(_lockObj.Get(), true);
    SetActive(_lockIconObj.Get(), false);
}

void QeUIL_Tournament_League_Item::OnClick_Btn()
{
    // Hands the card's league to the screen, which stores it in the manager and then runs the
    // entry check.
    if (QeUIL_Tournament* screen = Screen())
        screen->StartMatching_First(_league);
}

// ---- Preliminary part ----

void QeUIL_TournamentPart_Preliminary::Awake()
{
    engine::SceneObject* round = QeObjectFinder::FindChild(Owner(), "FirstRound");
    if (round == nullptr)
    {
        QeLogger::LogError("Not found child in " + Owner()->Name() + " : FirstRound");
        return;
    }
    // Cards get their league from their place among the children: the first is 1, the second 2,
    // and so on. Reordering the children in the scene therefore changes which league a card stands
    // for.
    int32_t league = 1;
    for (engine::SceneObject* child : round->Children())
    {
        QeUIL_Tournament_League_Item* card = child->GetComponent<QeUIL_Tournament_League_Item>();
        // A child that already carries the card component keeps it, and a bare one gets a new one.
        if (card == nullptr)
            card = child->AddComponent<QeUIL_Tournament_League_Item>();
        card->SetLeague(static_cast<M::LeagueBorder>(league++));
        _tournamentItemLeagues.emplace_back(card);
    }
}

void QeUIL_TournamentPart_Preliminary::_ChangePart()
{
    // Comes first so that tier, rank, mode and count-down are redrawn along with the cards.
    if (QeUIL_Tournament* screen = Screen())
        screen->UpdateData();
    QeTournamentManager& manager = Manager();
    const auto& summary = manager.p_summary();
    const bool running = !manager.IsEnd();
    for (const engine::Ref<QeUIL_Tournament_League_Item>& ref : _tournamentItemLeagues)
    {
        QeUIL_Tournament_League_Item* card = ref.Get();
        if (card == nullptr)
            continue;
        // After the end the league states are not consulted at all, and all the cards take the
        // same ended look.
        if (!running)
        {
            card->End();
            continue;
        }
        bool listed = false;
        const M::TournamentState state = StateOf(card->GetLeague(), &listed);
        // A league the list lacks cannot be entered: it shows empty and locked.
        const bool below =
            static_cast<int32_t>(card->GetLeague()) < static_cast<int32_t>(summary->leagueBorder);
        // A card is locked when its league's number is lower than the player's own. With a player
        // in league 3, cards 1 and 2 are locked, while cards 3 and up are open if the list has
        // them.
        card->SetData(state, below || !listed);
    }
}

// ---- History row ----

void QeUIL_Tournament_History_Item::_Init()
{
    _stageLabel = QeObjectFinder::FindComponent<engine::ui::UILabel>(Owner(), "Label_Game", false);
    _rankLabel = QeObjectFinder::FindComponent<engine::ui::UILabel>(Owner(), "Label_Rank", false);
}

void QeUIL_Tournament_History_Item::SetStageLabel(bool isFinalStage)
{
    SetText(_stageLabel, StageName(isFinalStage));
}

void QeUIL_Tournament_History_Item::SetData(const std::any& data)
{
    // Data of another type gives null, and the row then keeps what it shows.
    const ItemInfo* info = DataAs<ItemInfo>(data);
    if (info == nullptr)
        return;
    // The challenge row has fixed texts and ignores its other two fields. SetData of the final
    // part fills them with false and 0 as mere placeholders, so they must not be read as a real
    // result.
    if (info->isChallenge)
    {
        SetStageLabel(true);
        SetText(_rankLabel, LocalizationDB::Dynamic("TOURNAMENT_11_4"));
        return;
    }
    SetStageLabel(info->isFinalStage);
    // The rank becomes the end of the text key: rank 2 reads TOURNAMENT_11_2. The range test keeps
    // other ranks from forming a key, among them 4, which would give the challenge text.
    if (info->rank >= 1 && info->rank <= 3)
        SetText(_rankLabel, LocalizationDB::Dynamic("TOURNAMENT_11_" + std::to_string(info->rank)));
}

// ---- Final part ----

void QeUIL_TournamentPart_Final::Awake()
{
    engine::SceneObject* root = Owner();
    const engine::Ref<QeUIL_TournamentPart_Final> self(this);
    // Wraps a member function as a click handler that resolves the part at click time, so a late
    // click on a destroyed part is dropped.
    const auto on = [self](void (QeUIL_TournamentPart_Final::*action)())
    {
        return [self, action]
        {
            if (QeUIL_TournamentPart_Final* part = self.Get())
                (part->*action)();
        };
    };
    _titleLabel = QeObjectFinder::FindComponent<engine::ui::UILabel>(root, "Title", false);
    _userLabel = QeObjectFinder::FindComponent<engine::ui::UILabel>(root, "UserLabel", false);
    _tooltipBtnObj =
        QeUIButton::EventClick(root, "InfoBT", on(&QeUIL_TournamentPart_Final::OnClick_Btn_ToolTip));
    SetLabel(root, "Participant", LocalizationDB::Dynamic("TOURNAMENT_09"));
    _participantLabel = QeObjectFinder::FindComponent<engine::ui::UILabel>(root, "Participant_Number", false);
    SetLabel(root, "PrizeMoney", LocalizationDB::Dynamic("TOURNAMENT_10"));
    _prizeLabel = QeObjectFinder::FindComponent<engine::ui::UILabel>(root, "PrizeMoney_Number", false);
    SetLabel(QeUIButton::EventClick(root, "Start", on(&QeUIL_TournamentPart_Final::OnClick_Btn_Start)),
             "Label", LocalizationDB::Dynamic("TOURNAMENT_12"));
    _scrollView = QeObjectFinder::FindComponent<QeUIScrollView>(root, "ScrollView_History", false);
    if (QeUIScrollView* view = _scrollView.Get())
    {
        // The row template is loaded once, when the part wakes, and the scroll view makes its rows
        // from it. It has to be set before SetData hands the view its list.
        if (auto row = QeResourceManager::Instance().LoadPrefab("UIL_Tournament_SecondRound_Item",
                                                                QeE_PRELOAD_TYPE::None))
            view->SetPrefab(std::shared_ptr<const engine::ObjectTemplate>(std::move(row)));
        else
            QeLogger::LogError(
                "[QeUIL_TournamentPart_Final] the row template UIL_Tournament_SecondRound_Item is missing");
    }
    (void)QeUIButton::EventClick(root, "Arrow_L", on(&QeUIL_TournamentPart_Final::OnClick_Btn_Arrow_L));
    (void)QeUIButton::EventClick(root, "Arrow_R", on(&QeUIL_TournamentPart_Final::OnClick_Btn_Arrow_R));
}

void QeUIL_TournamentPart_Final::_ChangePart()
{
    if (QeUIL_Tournament* screen = Screen())
        screen->UpdateData();
    const auto& summary = Manager().p_summary();
    // The totals belong to the league selected in the manager, while the history rows come from
    // the player's own entries. A league missing from the list gives an empty state.
    const M::TournamentState state = StateOf(Manager().p_selectedLeagueBorder());
    // Static, so that the reference passed to SetData has a lasting empty list to refer to when
    // there is no summary or no entry list.
    static const std::vector<M::TournamentEntry> none;
    SetData(state, summary && summary->userEntryList ? *summary->userEntryList : none);
}

int32_t QeUIL_TournamentPart_Final::StandingStage()
{
    QeTournamentManager& manager = Manager();
    const int32_t stage = manager.p_summary() ? manager.p_summary()->stage : 0;
    // During ENTRY the current stage has not been played yet, so the standing is taken from the
    // one before. Stage 2 under ENTRY gives 1, and stage 2 under PARTICIPATE gives 2. Without a
    // summary the stage counts as 0, which makes -1 under ENTRY.
    return manager.GetParticipantStatus() == TournamentParticipantStatus::ENTRY ? stage - 1 : stage;
}

void QeUIL_TournamentPart_Final::SetData(const M::TournamentState& state,
                                         const std::vector<M::TournamentEntry>& tournamentEntries)
{
    UpdateTitle(Manager().p_selectedLeagueBorder());
    UpdateUserStatus();
    UpdateParticipant(state.participantCount);
    UpdatePrize(state.totalReward);
    // A new list is made at each call instead of clearing the old one, because the scroll view was
    // given shared ownership of the previous list and may still be reading it.
    _rows = std::make_shared<std::vector<QeUIL_Tournament_History_Item::ItemInfo>>();
    for (const M::TournamentEntry& entry : tournamentEntries)
        _rows->push_back({Manager().IsFinalStage(entry.stage), entry.ranking, false});
    // A player with one entry gets a second row announcing the final as a challenge. One stage 1
    // entry thus makes two rows, two entries stay two, and an empty history stays empty.
    if (_rows->size() == 1)
        _rows->push_back({false, 0, true});
    if (QeUIScrollView* view = _scrollView.Get())
    {
        // The view gets a read-only pointer to the same list, not a copy, so p_rows() reports
        // exactly what the view was given.
        view->SetData(std::shared_ptr<const std::vector<QeUIL_Tournament_History_Item::ItemInfo>>(_rows),
                      false);
        // Positions count from 0, so 1 is the second row. The size test makes sure it exists
        // before the view is told to move there.
        if (_rows->size() > 1)
            view->MoveToItemPos(1, true, 0.0f);
    }
}

const std::vector<QeUIL_Tournament_History_Item::ItemInfo>& QeUIL_TournamentPart_Final::p_rows() const
{
    // The function returns a reference, so before the first SetData it needs a lasting empty list
    // to point to.
    static const std::vector<QeUIL_Tournament_History_Item::ItemInfo> none;
    return _rows ? *_rows : none;
}

void QeUIL_TournamentPart_Final::UpdateTitle(M::LeagueBorder league)
{
    // The title names the league it is given, but the stage word comes from the manager's current
    // stage.
    SetText(_titleLabel,
            LocalizationDB::StringFormat("TOURNAMENT_08", M::LeagueBorderLookups::GetName(league),
                                         StageName(Manager().IsFinalStage())));
}

void QeUIL_TournamentPart_Final::UpdateUserStatus()
{
    // The text follows the rank in the standing stage, not in the current one. A player waiting to
    // enter stage 2 is therefore described by the result of stage 1.
    switch (Manager().GetStageRank(StandingStage()))
    {
    case 1:
        SetText(_userLabel, LocalizationDB::StringFormat("TOURNAMENT_USER_STATE_01",
                                                         LocalizationDB::Dynamic("TOURNAMENT_PRELIMINARY")));
        break;
    case 2:
        SetText(_userLabel, LocalizationDB::Dynamic("TOURNAMENT_USER_STATE_02"));
        break;
    case 3:
        SetText(_userLabel, LocalizationDB::Dynamic("TOURNAMENT_USER_STATE_03"));
        break;
    default:
        SetText(_userLabel, "");
        break;
    }
}

void QeUIL_TournamentPart_Final::UpdateParticipant(int32_t count)
{
    SetText(_participantLabel, StringUtil::GetNumberToDigit(count));
}

void QeUIL_TournamentPart_Final::UpdatePrize(int64_t prize)
{
    SetText(_prizeLabel, StringUtil::GetNumberToDigit(prize));
}

void QeUIL_TournamentPart_Final::OnClick_Btn_ToolTip()
{
    // Uses the same stage as UpdateUserStatus, so the tooltip matches the text beside it. Ranks 1
    // to 3 map to the keys ending in 04 to 06, for example rank 2 to TOURNAMENT_TOOLTIP_05; other
    // ranks open no tooltip.
    const int32_t rank = Manager().GetStageRank(StandingStage());
    if (rank < 1 || rank > 3)
        return;
    if (QeUIG_ToolTipBox* box = QeUIManager::Instance().p_tooltipBox())
        box->ShowMessageFromGameText("", "TOURNAMENT_TOOLTIP_0" + std::to_string(rank + 3),
                                     _tooltipBtnObj.Get(), E_DIRECTION::BottomLeft);
}

void QeUIL_TournamentPart_Final::OnClick_Btn_Start()
{
    // Skips StartMatching_First, so the league already selected in the manager is the one entered.
    if (QeUIL_Tournament* screen = Screen())
        screen->CheckCommonEnterMatchingFlow();
}

void QeUIL_TournamentPart_Final::OnClick_Btn_Arrow_L()
{
    // The arrows jump to fixed positions instead of stepping: the left one goes to the first row
    // and the right one to the second. This fits a history of two rows; a longer one would need
    // the current position.
    if (QeUIScrollView* view = _scrollView.Get())
        view->MoveToItemPos(0, true, 0.0f);
}

void QeUIL_TournamentPart_Final::OnClick_Btn_Arrow_R()
{
    if (QeUIScrollView* view = _scrollView.Get())
        view->MoveToItemPos(1, true, 0.0f);
}
