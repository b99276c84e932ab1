/*
 * Shows a match's players in a fixed set of rows. A status list is copied, ordered and handed to
 * Fill, which writes entry i into row i and then puts back what the panel remembers between fills:
 * who left, who was sent a friend request and whether the equipment view is open. A list may
 * arrive before _Awake has run, so Fill binds the scene parts itself if needed.
 */
#include "match/presentation/result/Ingame_Result_Players.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "match/Ingame.h"
#include "match/WatchSeams.h"
#include "match/presentation/result/Ingame_Result.h"
#include "match/presentation/result/ResultPlayerItem.h"
#include "match/presentation/result/Result_Tooltip.h"
#include "match/state/TeamGameContext.h"
#include "services/QeGameManager.h"
#include "ui/kit/TessTweenButton.h"

#include <algorithm>

namespace
{
namespace M = Varnholt::Model;
using TeamResult = TeamGameContext::TeamResult;

// Null when the root, the child or the component is missing, so callers check one result.
template <class T> T* PartOf(engine::SceneObject* root, std::string_view path)
{
    engine::SceneObject* child = root != nullptr ? root->Find(path) : nullptr;
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}

// Stable sorts by a key of 0 (first) or 1 (after), so that equal entries keep the order the server
// listed them in. A comparison that answers "after" both ways would leave std::sort undefined.
template <class Key> void StableByKey(std::vector<M::FieldCharacterStatus>& statuses, Key key)
{
    // The key is only compared with <, so a plain rank works as well: ranks 2, 1, 2 come out as 1,
    // then both 2s in their incoming order.
    std::stable_sort(statuses.begin(), statuses.end(),
                     [&key](const M::FieldCharacterStatus& a, const M::FieldCharacterStatus& b)
                     { return key(a) < key(b); });
}
} // namespace

// ---- Ordering ----

void Ingame_Result_Players::SortByTeam(std::vector<M::FieldCharacterStatus>& statuses,
                                       const TeamGameContext* teams)
{
    if (teams == nullptr)
        return;
    // A draw has no winner to put first. With own team 2, entries of teams 1, 2, 1, 2 become 2, 2,
    // 1, 1.
    if (teams->Result() == TeamResult::DRAW)
    {
        const int32_t own = teams->GetTeamNumber();
        StableByKey(statuses,
                    [own](const M::FieldCharacterStatus& s) { return s.teamNumber == own ? 0 : 1; });
        return;
    }
    // Teams that did not win share key 1, so with several of them their entries stay mixed as
    // listed.
    StableByKey(statuses, [teams](const M::FieldCharacterStatus& s)
                { return teams->GetTeamResult(s.teamNumber) == TeamResult::WIN ? 0 : 1; });
}

void Ingame_Result_Players::SortByRank(std::vector<M::FieldCharacterStatus>& statuses)
{
    StableByKey(statuses, [](const M::FieldCharacterStatus& s) { return s.rank; });
}

// ---- The panel ----

void Ingame_Result_Players::_Awake()
{
    // The list is read once the player's match is over.
    SetOption(PanelOptions::OpenableAfterEndGame);
    Bind();
}

// Does its work once, from _Awake or the first Fill, whichever comes first. Without an owner it
// returns before setting the flag, so a later call tries again. Once the flag is set, a part that
// was not found stays null and is skipped where it is used.
void Ingame_Result_Players::Bind()
{
    if (_bound || Owner() == nullptr)
        return;
    _bound = true;
    engine::SceneObject* root = Owner();
    scrollView = engine::Ref<engine::ui::UIScrollView>(PartOf<engine::ui::UIScrollView>(root, "Panel_Rank"));
    grid = engine::Ref<engine::ui::UIGrid>(PartOf<engine::ui::UIGrid>(root, "Panel_Rank/Grid"));
    size_t found = 0;
    for (size_t i = 0; i < kRowCount; ++i)
    {
        // Row names count from 1 in two digits: i = 0 finds UserListInfo_01, i = 9 finds
        // UserListInfo_10.
        players[i] = engine::Ref<ResultPlayerItem>(
            PartOf<ResultPlayerItem>(root, engine::Format("Panel_Rank/Grid/UserListInfo_{0:00}", i + 1)));
        if (ResultPlayerItem* row = players[i].Get())
        {
            row->Init();
            // The panel keeps the request because the next fill may give this row another player.
            // Going through the Ref makes a late call do nothing once the panel is gone.
            row->onFriendRequested = [self = engine::Ref<Ingame_Result_Players>(this)](int64_t userNum)
            {
                if (Ingame_Result_Players* panel = self.Get())
                    panel->_friendRequested.push_back(userNum);
            };
            ++found;
        }
    }
    if (found < kRowCount)
        QeLogger::LogWarning(engine::Format("[Ingame_Result_Players] '{0}' holds {1} of the {2} player rows",
                                            root->Name(), found, kRowCount));
    detailButton = engine::Ref<engine::ui::UILabel>(PartOf<engine::ui::UILabel>(root, "Btn_Detail/Label"));
    _tooltip = engine::Ref<Result_Tooltip>(PartOf<Result_Tooltip>(root, "Result_Tooltip"));
    engine::Ref<Ingame_Result_Players> self(this);
    const auto bindButton = [&](std::string_view path, void (Ingame_Result_Players::*action)())
    {
        // The stored callback copies self and action, since it runs after Bind has returned and
        // its locals are gone.
        if (TessTweenButton* button = PartOf<TessTweenButton>(root, path))
            button->SetClickCallback(
                [self, action]
                {
                    if (Ingame_Result_Players* panel = self.Get())
                        (panel->*action)();
                });
    };
    bindButton("Btn_Detail", &Ingame_Result_Players::OnClickDetail);
    bindButton("Btn_Left", &Ingame_Result_Players::OnClickLeft);
    bindButton("Btn_Close", &Ingame_Result_Players::OnClickClose);
}

void Ingame_Result_Players::OnOpen()
{
    // Each opening starts on the result view, whichever view was showing at the last close.
    isWeaponePanel = false;
    ShowView(false);
}

void Ingame_Result_Players::OnClose()
{
    if (Ingame_Result* result = Ingame_Result::Instance())
        result->ChattingButtonOn();
}

ResultPlayerItem* Ingame_Result_Players::p_row(size_t index) const
{
    // Null for an index of 10 or more, for a row the scene lacks, and before Bind has run.
    return index < kRowCount ? players[index].Get() : nullptr;
}

// ---- Fills ----

void Ingame_Result_Players::UpdatePlayerStatus(const std::vector<M::FieldCharacterStatus>& statuses)
{
    // Sorting works on this copy, so the caller's list keeps its order.
    _statuses = statuses;
    _forObserver = false;
    ++_updates;
    const PlayMode mode = Ingame::inst != nullptr ? Ingame::inst->game().p_PlayMode() : PlayMode::NONE;
    // In a team mode whose game state is not a TeamGameContext the cast gives null, and SortByTeam
    // then keeps the incoming order; it does not fall back to rank.
    if (PlayModeExtension::IsTeamMode(mode))
        SortByTeam(_statuses, Ingame::inst != nullptr
                                  ? dynamic_cast<const TeamGameContext*>(&Ingame::inst->game())
                                  : nullptr);
    else
        SortByRank(_statuses);
    Fill(mode, ResultPlayerItem::OwnCharacterUserNum());
}

void Ingame_Result_Players::UpdatePlayerStatusObserver(const std::vector<M::FieldCharacterStatus>& statuses)
{
    _statuses = statuses;
    _forObserver = true;
    ++_updates;
    SortByRank(_statuses);
    const PlayMode mode = WatchSeams::Session().WatchedPlayMode().value_or(PlayMode::NONE);
    // The observer has no character in the match: the button leaves out the signed-in user.
    Fill(mode, ResultPlayerItem::SignedInUserNum());
}

void Ingame_Result_Players::Fill(PlayMode mode, int64_t withoutFriendButton)
{
    Bind();
    // Counts the whole list, not the rows shown: 12 entries give 12 here but fill ten rows, while
    // 7 entries fill seven rows and hide the last three.
    _fieldCharacterCount = static_cast<int32_t>(_statuses.size());
    for (size_t i = 0; i < kRowCount; ++i)
    {
        ResultPlayerItem* row = players[i].Get();
        // A missing row drops its entry; later entries do not move up.
        if (row == nullptr)
            continue;
        if (i >= _statuses.size())
        {
            row->Owner()->SetActive(false);
            continue;
        }
        const M::FieldCharacterStatus& entry = _statuses[i];
        row->Owner()->SetActive(true);
        row->SetResult(entry, mode, withoutFriendButton);
        // Rows get their players anew on each fill, so both marks are looked up by player, the
        // nickname for leavers and userNum for requests. They come after SetResult, on top of the
        // entry it has just put in the row.
        if (std::find(leftUserNicknames.begin(), leftUserNicknames.end(), entry.userNickname) !=
            leftUserNicknames.end())
            row->UserLeft();
        if (std::find(_friendRequested.begin(), _friendRequested.end(), entry.userNum) !=
            _friendRequested.end())
            row->MarkFriendRequested();
    }
    // A fill shows the result view in every row; a list open on the equipment view keeps it.
    if (isWeaponePanel)
        ShowView(true);
    if (engine::ui::UIGrid* layout = grid.Get())
        layout->Reposition();
    if (engine::ui::UIScrollView* scroll = scrollView.Get())
        scroll->ResetPosition();
}

void Ingame_Result_Players::UserLeft(const std::string& nickname)
{
    if (std::find(leftUserNicknames.begin(), leftUserNicknames.end(), nickname) == leftUserNicknames.end())
        leftUserNicknames.push_back(nickname);
}

// ---- Views and buttons ----

void Ingame_Result_Players::OnClickDetail()
{
    // Stored as well as shown, because Fill reads the flag to bring the equipment view back.
    isWeaponePanel = !isWeaponePanel;
    ShowView(isWeaponePanel);
}

void Ingame_Result_Players::ShowView(bool equipment)
{
    if (engine::ui::UILabel* label = detailButton.Get())
        label->SetText(LocalizationDB::StringFormat(equipment ? "결과조회" : "장비조회"));
    for (const engine::Ref<ResultPlayerItem>& held : players)
    {
        ResultPlayerItem* row = held.Get();
        // Hidden rows are passed over; if a later fill turns one on while the equipment view is
        // open, Fill calls this again.
        if (row != nullptr && row->Owner()->ActiveSelf())
            row->ChangeView(equipment);
    }
}

bool Ingame_Result_Players::LeaveObserverResult()
{
    if (!QeGameManager::Instance().IsLoadedScene(QeE_GAMESCENE_TYPE::Observer))
        return false;
    // The answer goes on to the buttons: on false they close the list even in the observer scene.
    return WatchSeams::Screens().LeaveResult();
}

void Ingame_Result_Players::OnClickLeft()
{
    // The observer leaves from its own result; the player's list only closes.
    if (!LeaveObserverResult())
        close();
}

void Ingame_Result_Players::OnClickClose()
{
    // Behind the player's list lies the match result with its own way out. Behind the observer's
    // lies only the scene's background: closed, it would leave the observer on a bare screen
    // that nothing but the back key gets out of, so there the close leaves as the OK does.
    if (!LeaveObserverResult())
        close();
}
