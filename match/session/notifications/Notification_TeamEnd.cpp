// The team component's death, revival and end of a team match. A player who dies in a team match
// is moved to the prisoners' area and may come back; nothing here touches the HUD before the
// player's own animations have settled (CheckGameStatus).

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "match/Ingame.h"
#include "match/LobbySeams.h"
#include "match/hud/CastingUI.h"
#include "match/hud/IngamePanelManager.h"
#include "match/hud/IngameUIManager.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/hud/PanelAllTeamPlayers.h"
#include "match/hud/PanelHacking.h"
#include "match/hud/PanelReviveGage.h"
#include "match/hud/PanelSkillCasting.h"
#include "match/hud/PanelTextAlert.h"
#include "match/hud/TeamAlertTypeExtension.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/items/Ingame_RememberBox.h"
#include "match/items/Ingame_TreeNavigator.h"
#include "match/presentation/BattleManager.h"
#include "match/presentation/EffectManager.h"
#include "match/presentation/EventEffect.h"
#include "match/presentation/MoveMapEffect.h"
#include "match/presentation/ending/GameOverEffect.h"
#include "match/presentation/ending/GameWinEffect.h"
#include "match/session/Ingame_Socket.h"
#include "match/session/notifications/FightSteps.h"
#include "match/session/notifications/Ingame_Socket_Notification.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "match/state/TeamGameContext.h"
#include "match/state/TeamPlayerContext.h"
#include "model/records/ActionResult.h"
#include "model/records/DeadReasonResult.h"
#include "model/records/FieldType.h"
#include "model/records/TeamRecords.h"
#include "resources/sound/QeSoundManager.h"
#include "services/QeGameManager.h"

#include <cmath>
#include <utility>

namespace M = Varnholt::Model;

namespace
{

// A non-null result also proves that Ingame::inst exists. Revive and WinTeam rely on this when
// they use the instance without testing it again.
TeamGameContext* TeamGame()
{
    return Ingame::inst != nullptr ? Ingame::inst->game().Casting<TeamGameContext>() : nullptr;
}

void SetGameMode(QeE_GAME_MODE mode)
{
    QeGameManager::Instance().p_modeStatus(mode);
}

// Ends the hacking in progress on the server and closes its panel with its action-log line.
void CancelHacking()
{
    // An unopened panel means there is no hacking to stop, so nothing is sent. The server is told
    // before the panel closes; without the socket object the panel still closes.
    IngameUIManager* ui = IngameUIManager::Instance();
    const PanelHacking* hacking = IngameUIManager::panelHacking();
    if (ui == nullptr || hacking == nullptr || !hacking->IsOpened())
        return;
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
        facade->CancelHackingProgress();
    ui->HideHackingUI(true);
}

} // namespace

// 12.349 becomes 1234.9, is cut to 1234 and gives 12.34, where rounding would give 12.35. The
// announced time is thus not above the real one.
std::string Team_Socket_Notification::ReviveTimeText(float seconds)
{
    // Two decimals, cut rather than rounded, in the plain number form of the team alert's text.
    const float cut = std::trunc(seconds * 100.0f) / 100.0f;
    return engine::Format("{0}", cut);
}

// True while the last action is still playing out: the game is not Idle, or the health bar's
// effect is running. Without a match, or when Idle without the basic HUD, there is nothing to wait
// for and the answer is false.
bool Team_Socket_Notification::IsWaitingStatus() const
{
    if (Ingame::inst == nullptr)
        return false;
    if (Ingame::inst->game().gameStatus != IngameStatus::Idle)
        return true;
    const Ingame_Basic* basic = Ingame_Basic::Instance();
    // The margin lets a small remainder such as 0.0005 count as finished, so the wait does not
    // hang on an exact zero.
    return basic != nullptr && basic->GetHealthEffectProgress() > 0.001f;
}

// Waits frame by frame until the player's status has settled, then runs the callback. If it is
// settled already, the callback runs without waiting a frame. Both parameters are taken by value
// because the routine outlives the call that started it.
engine::Routine Team_Socket_Notification::CheckGameStatus(std::string debugDesc, std::function<void()> callback)
{
    engine::Ref<Team_Socket_Notification> self(this);
    const double start = engine::Time::GameTime();
    while (self.Get() != nullptr && self->IsWaitingStatus())
    {
        // A timeout ends the wait but not the routine: it logs the description and still runs the
        // callback. Otherwise a stuck animation would keep the player from being moved or revived.
        if (engine::Time::GameTime() - start > MAX_WAIT_REVIVE_TIME)
        {
            QeLogger::LogError(engine::Format("[Revive] time out / desc = {0}", debugDesc));
            break;
        }
        co_await engine::WaitForEndOfFrame{};
    }
    // The component may be destroyed while the routine is suspended, so it is tested again after
    // the loop. The callback is then skipped altogether.
    if (self.Get() == nullptr)
        co_return;
    if (callback)
        callback();
}

void Team_Socket_Notification::Fight(const M::DamagedByUserAttack* attack)
{
    // The team's quiet cast codes differ from the solo ones, and a killing blow is not the end:
    // the player goes to the prisoners' area instead of the defeat.
    engine::Ref<Team_Socket_Notification> self(this);
    // The fight itself runs in the shared FightSteps; only the differences for a team match are
    // set here.
    FightSteps::FightVariant variant;
    variant.quietCastCodes = {3007, 5068};
    // Holds a Ref instead of a raw pointer, so a blow that finishes after the component is gone
    // does nothing.
    variant.afterKilled = [self](const M::DamagedByUserAttack&)
    {
        if (Team_Socket_Notification* component = self.Get())
            component->DeadInTeam();
    };
    FightSteps::Fight(attack, variant);
}

void Team_Socket_Notification::Dead(const M::DeathInfoClass* info)
{
    // Cases are tried in order: a null payload, a death message in the lobby, a match already
    // over, the player's own death, and finally the list of deaths to announce.
    if (info == nullptr)
    {
        QeLogger::LogWarning("[Notification.Dead] null parameter");
        return;
    }
    QeGameManager& game = QeGameManager::Instance();
    if (game.IsLoadedScene(QeE_GAMESCENE_TYPE::LobbyScene))
    {
        // A team room that broke up: no waiting-room check, the standard lobby music.
        FightSteps::LobbyDeadVariant variant;
        variant.requireWaitingRoom = false;
        variant.playOwnLobbyMusic = false;
        (void)FightSteps::DeadInLobby(*info, variant);
        return;
    }
    if (game.p_modeStatus() == QeE_GAME_MODE::PLAYEND)
        return;
    // A reason marks the player's own death. It leads to the prisoners' area and returns, so a
    // list of deaths in the same message is not read.
    if (info->deadReasonResult.has_value())
    {
        QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::EFFECT_DEAD);
        DeadInTeam();
        return;
    }
    const bool isTeamMatch = TeamGame() != nullptr;
    // Empty outside a match, in which case the comparison below holds back no named player.
    const std::string me = Ingame::inst != nullptr ? Ingame::inst->player().GetMyNickname() : std::string();
    if (!info->deathInformations)
        return;
    for (const M::DeathInformation& death : *info->deathInformations)
    {
        // The team panel gets an entry for every death in the list, the local player's included;
        // only the announcement further down leaves out the player's own name.
        if (isTeamMatch)
        {
            QeLogger::Log(engine::Format("[DEAD INFOMATION] killer = {0}", death.killerNickname));
            if (PanelAllTeamPlayers* panel = PanelAllTeamPlayers::Instance())
            {
                M::TeamPlayerLog log;
                log.alertType = M::TeamAlertType::DeadTeamPlayer;
                log.desc = TeamAlertTypeExtension::GetDesc(M::TeamAlertType::DeadTeamPlayer, 0, "");
                log.nickName = death.nickname;
                log.actvieSkinType = death.characterSkinType;
                // The place is fixed to the prisoners' area and not taken from the message.
                log.fieldType = static_cast<int32_t>(FieldType::POWCAMP);
                panel->ShowLog(log);
            }
        }
        // The voice is tied to the event effect: without that object there is neither a banner nor
        // a sound.
        if (death.nickname != me && EventEffect::Instance() != nullptr)
        {
            EventEffect::Instance()->AddNewEventEffect(EventEffectType::ANYONE_DIE, death.characterSkinType,
                                                       death.nickname, 0, 0, false);
            QeSoundManager::Instance().PlayIngameAnnounce(QeE_ANNOUNCE_VOICE_TYPE::alarm_someone_die, 0);
        }
    }
}

void Team_Socket_Notification::DeadInTeam()
{
    // Works in two phases. What could still act on the dead player stops at once: the encounter
    // sequence, the items in the open popup and the movement check. Everything else waits in
    // afterSettled until the status is calm.
    if (Ingame::inst != nullptr && Ingame::inst->game().gameStatus == IngameStatus::Battle)
    {
        if (BattleManager* battle = BattleManager::Instance())
            battle->CancelEncounterSequence();
    }
    if (Ingame_ItemPopup* popup = Ingame_ItemPopup::Instance(); popup != nullptr && popup->IsOpened())
        popup->ClearAllHandItem();
    if (Ingame_Basic* basic = Ingame_Basic::Instance())
        basic->StopCheckMove();

    engine::Ref<Team_Socket_Notification> self(this);
    auto afterSettled = [self]
    {
        Team_Socket_Notification* component = self.Get();
        if (component == nullptr)
            return;
        SetGameMode(QeE_GAME_MODE::PLAYING);
        // The time routine is started on this component, not on the socket object that supplies
        // it, so the component is the one that runs it.
        if (Ingame_Socket* facade = Ingame_Socket::Instance())
            component->StartRoutine(facade->TimeProcess());
        Ingame_Socket::MakeActionLog(LocalizationDB::Dynamic("사망하여 지하통로로 옮겨졌습니다."));
        IngamePanelManager::Instance().closeAllPopupPanel(PanelReviveGage::Instance());
        // Only a rest of the cancellable type is ended here, whereas Revive ends a rest of any
        // type.
        if (CastingUI* casting = CastingUI::Instance(); casting != nullptr && casting->GetRestStatus(false) &&
                                                         casting->IsCancelType())
            casting->OnEventEndRest();
        if (IngameUIManager* ui = IngameUIManager::Instance())
        {
            if (const PanelSkillCasting* skillCasting = IngameUIManager::panelSkillCasting();
                skillCasting != nullptr && skillCasting->IsOpened())
                ui->HideCastingUI();
        }
        CancelHacking();
    };
    StartRoutine(CheckGameStatus("DeadInTeam", std::move(afterSettled)));
}

void Team_Socket_Notification::Revive(const M::ReviveNoti* noti)
{
    // Outside a team match the message is ignored without a log, even when it is null. Past this
    // test Ingame::inst is known to exist.
    if (TeamGame() == nullptr)
        return;
    if (noti == nullptr)
    {
        QeLogger::LogWarning("[Notification.Revive] null parameter");
        return;
    }
    SetGameMode(QeE_GAME_MODE::PLAYING);
    GameContext& game = Ingame::inst->game();
    // The restrictions are stored now because the deferred part asks the game context whether the
    // new area is a warning field or is reserved for restriction.
    game.SetFieldInfo(noti->restrictedFieldTypes, noti->willRestrictFieldTypes, noti->remainRestrictionCounts,
                      noti->restrictionFieldStep);
    if (PanelTextAlert* alert = PanelTextAlert::Instance())
        alert->close();
    if (Ingame_RememberBox* remember = Ingame_RememberBox::Instance())
        remember->ClearRememberBox();
    if (CastingUI* casting = CastingUI::Instance(); casting != nullptr && casting->GetRestStatus(false))
        casting->OnEventEndRest();
    PlayerContext& player = Ingame::inst->player();
    // The bar is emptied first if the player still has health on record. The value after the
    // revival arrives at the end of the deferred part, when the message carries the player's
    // record.
    if (Ingame_Basic* basic = Ingame_Basic::Instance(); basic != nullptr && player.GetHealth() != 0.0f)
        basic->SetHealth(0.0f, player.GetMaxHealth());

    engine::Ref<Team_Socket_Notification> self(this);
    // The whole message is copied, since the callback can run many frames later, when the pointer
    // may no longer be valid.
    auto afterSettled = [self, revive = *noti]
    {
        // The match can close during the wait, so the instance is tested again. The game and
        // player contexts are also fetched afresh below, because the outer references could be
        // stale by then.
        if (self.Get() == nullptr || Ingame::inst == nullptr)
            return;
        IngamePanelManager::Instance().closeOpenedPanel();
        const int32_t area = revive.fieldType;
        Ingame_Socket* facade = Ingame_Socket::Instance();
        if (facade != nullptr)
            facade->SetMovingMap(false);
        GameContext& game = Ingame::inst->game();
        game.SetNight(revive.isNight);
        if (facade != nullptr)
            facade->SetLeftTime(revive.fieldRestrictRemainSec);
        PlayerContext& player = Ingame::inst->player();
        if (auto* teamPlayer = dynamic_cast<TeamPlayerContext*>(&player))
            teamPlayer->SetDead(false);
        // Must come before the restriction alert below, which reads currentFieldType; with the old
        // area the warning would be for the wrong place.
        player.SetCurrentFieldType(area);
        if (revive.me.has_value())
        {
            if (TeamGameContext* team = game.Casting<TeamGameContext>())
                team->UpdateMe(*revive.me);
        }
        // The player's record is optional. Without it the dead count is 0, the skill list is empty
        // and the health is not updated, but the move still takes place.
        const int32_t deadCount = revive.me.has_value() ? revive.me->deadCount : 0;
        const float reviveTime = revive.reviveTime;
        // Captures three plain values by copy, so it can run after this callback and its message
        // are gone.
        auto afterMove = [area, deadCount, reviveTime]
        {
            IngameUIManager* ui = IngameUIManager::Instance();
            if (ui != nullptr)
            {
                ui->ShwoReviveGage(reviveTime, LocalizationDB::Dynamic("부활중"),
                                   [area, deadCount]
                                   {
                                       if (Ingame_Basic* basic = Ingame_Basic::Instance())
                                           basic->StartCheckNoMove(area, deadCount);
                                   });
            }
            // Team-mates are told even if the gauge could not be shown. A time of 3.456 seconds
            // goes out as 3.45.
            if (Ingame_Socket* socket = Ingame_Socket::Instance())
                socket->SendTeamAlert(M::TeamAlertType::ReviveStart, 0, ReviveTimeText(reviveTime));
        };
        // The gauge and the alert belong after the move. When no move effect exists they run at
        // once, so the revival is not left without them.
        if (MoveMapEffect* move = MoveMapEffect::Instance())
            move->OnStartMoveEffect(area, afterMove);
        else
            afterMove();
        if (Ingame_TreeNavigator* navigator = Ingame_TreeNavigator::Instance())
            navigator->UpdateCurrentMap();
        if (EffectManager* effects = EffectManager::Instance())
            effects->SetRestrictionAlert(game.IsWarningField(player.currentFieldType),
                                         game.IsReservedForeverRestriction(player.currentFieldType));
        // Usually Idle already after the wait, but a wait that timed out can end in another
        // status, so it is set here before the interface restarts.
        game.gameStatus = IngameStatus::Idle;
        if (facade != nullptr)
            facade->RestartUI();
        IngameEventManager& bus = Ingame::inst->eventManager();
        const std::vector<M::SkillStatus> skills =
            revive.me.has_value() ? revive.me->skillStatusList : std::vector<M::SkillStatus>{};
        // Skills and effects are reset before the health goes in, so the health update is the last
        // word on the player's condition.
        bus.ResetStatus(skills, revive.skillEffects.value_or(std::vector<M::StatusEffect>{}));
        if (revive.me.has_value())
            bus.UpdateHealthStatus(revive.me->characterHealthStatus);
    };
    StartRoutine(CheckGameStatus("Revive", std::move(afterSettled)));
}

void Team_Socket_Notification::WinTeam(const M::WinTeamNoti* noti)
{
    QeLogger::Log("[Notification] Win Team****************");
    if (noti == nullptr)
    {
        QeLogger::LogError("[Notification.WinTeam] result is null");
        return;
    }
    // Set before anything else, so that later messages handled by Dead, InformationAll and
    // UpdateMe stop at their own end-of-match tests.
    SetGameMode(QeE_GAME_MODE::PLAYEND);
    CancelHacking();
    if (Ingame_MainCollider* backdrop = Ingame_MainCollider::Instance())
        backdrop->CloseAllPopupPanel();
    TeamGameContext* team = TeamGame();
    if (team == nullptr)
        return;
    // The winner and the scores must be stored before Result() is asked, since the context is the
    // only source for the outcome chosen below.
    team->SetWinTeamNumber(noti->winTeamNumber);
    team->UpdateTeamScore(noti->scoreRed, noti->scoreBlue);
    const bool inFight = Ingame::inst->game().gameStatus == IngameStatus::Battle;
    // A defeat plays its own effect and returns. A draw and a victory both go on to the shared
    // part after the switch, and PLAYING leaves without any ending. A running battle is forced to
    // end for a defeat or a draw, but not for a victory.
    switch (team->Result())
    {
    case TeamGameContext::TeamResult::LOSE:
    {
        if (inFight)
            if (BattleManager* battle = BattleManager::Instance())
                battle->ForceEndBattle();
        QeLogger::Log("[Notification] 패배");
        if (GameOverEffect* defeat = GameOverEffect::Instance())
        {
            // The reason and the team result are set up first, because the next call starts the
            // effect that shows them.
            defeat->SetupLoseTeam(M::DeadReasonResult(M::DeadReasonResult::Type::Team_Lose), *noti);
            defeat->GameLose_Active();
        }
        return;
    }
    case TeamGameContext::TeamResult::DRAW:
        if (inFight)
            if (BattleManager* battle = BattleManager::Instance())
                battle->ForceEndBattle();
        QeLogger::Log("[Notification] Draw");
        break;
    case TeamGameContext::TeamResult::WIN:
        QeLogger::Log("[Notification] Win my team");
        break;
    case TeamGameContext::TeamResult::PLAYING:
        return;
    }
    IMatchLobby& lobby = LobbySeams::Lobby();
    // A draw reaches this line too, so the lobby flag is true for every outcome except a defeat.
    // The play mode is handed over while the match that knows it still exists.
    lobby.SetGameWon(true);
    lobby.KeepDecidedPlayMode(Ingame::inst->game().p_PlayMode());
    Ingame_Socket* facade = Ingame_Socket::Instance();
    // Without the effect there is nothing to show the result with, and without the socket object
    // no way to request it, so nothing is asked of the server.
    if (GameWinEffect::Instance() == nullptr || facade == nullptr)
        return;
    // The ending waits for the reply but ignores its content, so it also plays when no result came
    // back. The message is copied for that delay, and the effect is looked up again because it may
    // be gone by then.
    facade->GetGameResult(
        [outcome = *noti](const std::optional<M::BattleResult>&)
        {
            if (GameWinEffect* win = GameWinEffect::Instance())
                win->GameWin_Team(outcome, 0.0f);
        });
}
