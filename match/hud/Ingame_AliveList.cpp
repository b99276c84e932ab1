/*
 * Fills a fixed set of placed rows with the match's players, sorted, under a header that depends
 * on the play mode. _Awake binds the children and collects the rows; OnInit then draws the first
 * state and subscribes to the match's events. Enemy events rebuild the list only while the panel's
 * object is active, and OnOpen rebuilds it to catch up on what was skipped. The reconnoiter button
 * sends a request through the socket, and the reply updates its count.
 */
#include "match/hud/Ingame_AliveList.h"

#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "match/Ingame.h"
#include "match/hud/AliveListItem.h"
#include "match/hud/HudChildren.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "match/state/TeamGameContext.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/MatchEnumExtensions.h"
#include "ui/kit/TessTweenButton.h"

#include <algorithm>
#include <utility>

namespace
{
namespace M = Varnholt::Model;

PlayMode MatchPlayMode()
{
    // Without a match the mode is NONE, so callers need no null test of their own.
    return Ingame::inst != nullptr ? Ingame::inst->game().p_PlayMode() : PlayMode::NONE;
}

engine::Color ScoreColor(int32_t teamNumber)
{
    return engine::Color::FromRgba32(TeamNumberExtension::GetColoScore(static_cast<TeamNumber>(teamNumber)));
}

} // namespace

void Ingame_AliveList::_Awake()
{
    SetOption(PanelOptions::Closable);
    const hud_children::Binder bind(*this, "Ingame_AliveList");
    ScrollPanel = engine::Ref<engine::ui::UIScrollView>(bind.Get<engine::ui::UIScrollView>("ListScroll"));
    reconButton = engine::Ref<TessTweenButton>(bind.Get<TessTweenButton>("Btn_Reconnoiter"));
    reconLabel = engine::Ref<engine::ui::UILabel>(bind.Get<engine::ui::UILabel>("Btn_Reconnoiter/Label"));
    team = engine::Ref<engine::SceneObject>(bind.Object("bg_top/team"));
    classic = engine::Ref<engine::SceneObject>(bind.Object("bg_top/classic"));
    myTeamScore = engine::Ref<engine::ui::UILabel>(bind.Get<engine::ui::UILabel>("bg_top/team/myTeamScore"));
    otherTeamScore =
        engine::Ref<engine::ui::UILabel>(bind.Get<engine::ui::UILabel>("bg_top/team/otherTeamScore"));
    aliveCount = engine::Ref<engine::ui::UILabel>(bind.Get<engine::ui::UILabel>("bg_top/classic/aliveCount"));
    UserListInfo.clear();
    for (int32_t i = 1; i <= MAX_USER_LIST; ++i)
    {
        // Row names have two digits, so i = 1 looks for "UserListInfo_01".
        auto* row = bind.Get<AliveListItem>(engine::Format("ListScroll/Grid/UserListInfo_{0:00}", i));
        // A missing row leaves no gap: the later ones move up, so an index in UserListInfo can
        // differ from the number in the row's name.
        if (row == nullptr)
            continue;
        row->Init();
        // Rows start hidden; SetAllInfo shows as many as there are players.
        row->Owner()->SetActive(false);
        UserListInfo.emplace_back(row);
    }
    if (TessTweenButton* button = reconButton.Get())
        button->SetClickCallback([this] { OnClickReconnoiter(); });
}

void Ingame_AliveList::OnInit()
{
    const PlayerContext* player = Ingame::inst != nullptr ? &Ingame::inst->player() : nullptr;
    // With no match or no field character the count is 0, which also disables the button.
    UpdateReconButton(player != nullptr && player->fieldCharacter ? player->fieldCharacter->reconCount : 0);
    AutoUpdateUI();
    if (Ingame::inst != nullptr)
    {
        IngameEventManager& bus = Ingame::inst->eventManager();
        // Both handlers capture this, so the subscriptions must not outlive the panel; _OnDestroy
        // clears the handles.
        _enemyUpdates = bus.OnEnemyUpdated.Subscribe([this] { AutoUpdateInOpen(); });
        _scoreUpdates = bus.OnUpdateTeamScore.Subscribe([this](int32_t mine, int32_t other)
                                                        { UpdateTeamScore(mine, other); });
    }
    // Exactly one of the two headers is shown, chosen once here and not again on opening.
    const bool teamMode = PlayModeExtension::IsTeamMode(MatchPlayMode());
    if (engine::SceneObject* header = team.Get())
        header->SetActive(teamMode);
    if (engine::SceneObject* header = classic.Get())
        header->SetActive(!teamMode);
}

void Ingame_AliveList::OnOpen()
{
    // Enemy updates that came while the object was inactive were ignored, so the rows may be out
    // of date by now.
    AutoUpdateUI();
    if (!PlayModeExtension::IsTeamMode(MatchPlayMode()) || Ingame::inst == nullptr)
        return;
    // Takes the scores from the context, so the labels are right even if no score event has
    // arrived yet.
    if (const TeamGameContext* teamContext = Ingame::inst->game().Casting<TeamGameContext>())
        UpdateTeamScore(teamContext->GetMyTeamScore(), teamContext->GetOtherTeamScore());
}

void Ingame_AliveList::_OnDestroy()
{
    _enemyUpdates = {};
    _scoreUpdates = {};
}

void Ingame_AliveList::AutoUpdateUI()
{
    if (Ingame::inst == nullptr)
        return;
    const GameContext& game = Ingame::inst->game();
    std::vector<const M::EnemyInfomation*> players =
        game.allEnemyInfomation.GetEnemies(!PlayModeExtension::IsTeamMode(game.p_PlayMode()));
    SetAllInfo(players);
    // The count label sits under the classic header, so in team mode it is written but not
    // visible.
    UpdateAliveCount(game.GetAliveCount());
}

void Ingame_AliveList::AutoUpdateInOpen()
{
    // Skips the sort and row refresh while nobody can see them; OnOpen makes up for it.
    if (Owner() != nullptr && Owner()->ActiveInHierarchy())
        AutoUpdateUI();
}

int Ingame_AliveList::CompareEnemy(const M::EnemyInfomation& x, const M::EnemyInfomation& y) const
{
    return CompareEnemy(x, x.GetLastTime(), y, y.GetLastTime());
}

int Ingame_AliveList::CompareEnemy(const M::EnemyInfomation& x, int64_t xSeconds, const M::EnemyInfomation& y,
                                   int64_t ySeconds) const
{
    if (PlayModeExtension::IsTeamMode(MatchPlayMode()) && Ingame::inst != nullptr)
    {
        // Two players of different teams, neither of them mine, fall through to the rules below,
        // so other teams are not grouped.
        if (const TeamGameContext* teamContext = Ingame::inst->game().Casting<TeamGameContext>())
            if (x.teamNumber != y.teamNumber)
            {
                const int32_t mine = teamContext->GetTeamNumber();
                if (x.teamNumber == mine)
                    return -1;
                if (y.teamNumber == mine)
                    return 1;
            }
        const std::string me = Ingame::inst->player().GetMyNickname();
        const bool xIsMe = x.userNickname == me;
        const bool yIsMe = y.userNickname == me;
        if (xIsMe || yIsMe)
            return xIsMe == yIsMe ? 0 : (xIsMe ? -1 : 1);
    }
    // Two dead players count as equal whatever their times, so they keep the order in which they
    // were passed in.
    if (x.Dead || y.Dead)
        return x.Dead == y.Dead ? 0 : (x.Dead ? 1 : -1);
    return xSeconds < ySeconds ? -1 : (xSeconds > ySeconds ? 1 : 0);
}

void Ingame_AliveList::SetAllInfo(std::vector<const M::EnemyInfomation*>& players)
{
    // The comparison and the time lookup dereference each entry, so nulls must go first.
    std::erase(players, nullptr);
    std::vector<std::pair<const M::EnemyInfomation*, int64_t>> timed;
    timed.reserve(players.size());
    // Each time is read once before sorting, so the comparisons work on fixed values and stay
    // consistent with each other.
    for (const M::EnemyInfomation* player : players)
        timed.emplace_back(player, player->GetLastTime());
    std::stable_sort(timed.begin(), timed.end(),
                     [this](const auto& x, const auto& y)
                     { return CompareEnemy(*x.first, x.second, *y.first, y.second) < 0; });
    // Puts the sorted order back into the caller's vector; both have the same size because the
    // nulls were erased before the copy.
    for (size_t i = 0; i < timed.size(); ++i)
        players[i] = timed[i].first;
    for (size_t i = 0; i < UserListInfo.size(); ++i)
    {
        AliveListItem* row = UserListInfo[i].Get();
        if (row == nullptr)
            continue;
        // With 3 players and 10 rows, rows 0 to 2 are filled and 3 to 9 hidden. Players beyond the
        // last row are not shown.
        if (i < players.size())
        {
            row->Owner()->SetActive(true);
            row->SetInfo(players[i]);
        }
        else
        {
            row->Owner()->SetActive(false);
        }
    }
    if (engine::ui::UIScrollView* scroll = ScrollPanel.Get())
        scroll->ResetPosition();
}

void Ingame_AliveList::UpdateAliveCount(int32_t n)
{
    if (engine::ui::UILabel* label = aliveCount.Get())
        label->SetText(LocalizationDB::StringFormat("{0}명 생존", n));
}

void Ingame_AliveList::UpdateTeamScore(int32_t mine, int32_t other)
{
    if (Ingame::inst == nullptr)
        return;
    const TeamGameContext* teamContext = Ingame::inst->game().Casting<TeamGameContext>();
    // Outside a team match the cast gives null and the labels stay untouched, so a score event
    // does no harm there.
    if (teamContext == nullptr)
        return;
    if (engine::ui::UILabel* label = myTeamScore.Get())
    {
        // The colour is set again with each score, since the team numbers come from the context at
        // that time.
        label->SetColor(ScoreColor(teamContext->GetTeamNumber()));
        label->SetText(std::to_string(mine));
    }
    if (engine::ui::UILabel* label = otherTeamScore.Get())
    {
        label->SetColor(ScoreColor(teamContext->GetOtherTeamNumber()));
        label->SetText(std::to_string(other));
    }
}

void Ingame_AliveList::UpdateReconButton(int32_t count)
{
    if (engine::ui::UILabel* label = reconLabel.Get())
        label->SetText(
            engine::Format("{0}\n({1}/{2})", LocalizationDB::StringFormat("정찰"), count, MAX_RECON_COUNT));
    // The button follows the same count as the label: at 0 it is disabled, above 0 enabled.
    if (TessTweenButton* button = reconButton.Get())
        button->isEnable(count > 0, false);
}

void Ingame_AliveList::OnClickReconnoiter()
{
    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (socket == nullptr)
        return;
    socket->Reconnoiter(
        [panel = engine::Ref<Ingame_AliveList>(this)](int32_t remaining, const std::vector<M::SilenceSet>&)
        {
            if (Ingame_AliveList* alive = panel.Get())
                alive->UpdateReconButton(remaining);
        });
}

engine::ui::UIScrollView* Ingame_AliveList::p_scroll() const
{
    return ScrollPanel.Get();
}

TessTweenButton* Ingame_AliveList::p_reconButton() const
{
    return reconButton.Get();
}

engine::SceneObject* Ingame_AliveList::p_teamHeader() const
{
    return team.Get();
}

engine::SceneObject* Ingame_AliveList::p_classicHeader() const
{
    return classic.Get();
}
