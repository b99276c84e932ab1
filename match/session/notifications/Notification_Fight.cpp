/*
 * Turns server notices about attacks, deaths, the end of the match, a shutdown and an escaped
 * target into panels, sounds, log lines and state changes. The handlers share the game manager's
 * mode status: the player's own death sets PLAYEND, as does the player's own win outside PASSCODE,
 * and Dead drops its non-lobby notices once that is set. Deaths of others run from Dead through
 * SendDeadNotice, which records the death before it reads how many are left. Win settles the mode
 * status and the lobby's won flag, then passes the nickname to WinEnd, which quiets the battle and
 * starts the win sequence if the name is the player's own.
 */
#include "core/QeLogger.h"
#include "data/lookups/DeadReasonResultLookups.h"
#include "data/text/LocalizationDB.h"
#include "engine/text/Format.h"
#include "match/Ingame.h"
#include "match/LobbySeams.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/presentation/BattleManager.h"
#include "match/presentation/EventEffect.h"
#include "match/presentation/effects/CheckHackStatus.h"
#include "match/presentation/ending/GameOverEffect.h"
#include "match/presentation/ending/GameWinEffect.h"
#include "match/presentation/result/Ingame_Result.h"
#include "match/session/Ingame_Socket.h"
#include "match/session/notifications/FightSteps.h"
#include "match/session/notifications/Ingame_Socket_Notification.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "model/records/ActionResult.h"
#include "model/records/DeadReasonResult.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/MatchStartRecords.h"
#include "resources/sound/QeSoundManager.h"
#include "services/QeGameManager.h"

namespace M = Varnholt::Model;

namespace
{

// Empty without a match root. Win and WinEnd rule out an empty winner before they compare with
// this, so two empty names do not pass for the player's own win.
std::string MyNickname()
{
    return Ingame::inst != nullptr ? Ingame::inst->player().GetMyNickname() : std::string();
}

void CloseBackdrop()
{
    if (Ingame_MainCollider* backdrop = Ingame_MainCollider::Instance())
        backdrop->Close();
}

void ClearStartAtLobby()
{
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
        facade->SetStartAtLobby(false);
}

// The reason goes into the panel before the defeat starts, so GameLose runs with it in place.
// Without a panel the defeat is only logged, and the callers carry on with their own clean-up.
void PlayDefeat(const M::DeadReasonResult& reason)
{
    if (GameOverEffect* defeat = GameOverEffect::Instance())
    {
        defeat->SetupDeadResult(reason);
        defeat->GameLose();
    }
    else
    {
        QeLogger::LogError("[Ingame_Socket_Notification] no defeat panel");
    }
}

} // namespace

void Ingame_Socket_Notification::Fight(const M::DamagedByUserAttack* attack)
{
    FightSteps::Fight(attack, FightSteps::SoloFight());
}

void Ingame_Socket_Notification::Dead(const M::DeathInfoClass* info)
{
    if (info == nullptr)
    {
        QeLogger::LogWarning("[Notification.Dead] null parameter");
        return;
    }
    // The lobby case comes before the mode status is read, so a death handled there is not held
    // back by a PLAYEND that is still set.
    if (FightSteps::DeadInLobby(*info, FightSteps::SoloLobbyDead()))
        return;
    // PLAYEND means the player's own match is decided. Later notices stop here, whether about the
    // player or others, so the defeat sound and panel do not run a second time.
    if (QeGameManager::Instance().p_modeStatus() == QeE_GAME_MODE::PLAYEND)
        return;

    // A reason on the record itself means that the player has died; deaths of others come in the
    // list further down. The branch returns, so a record with both plays the defeat and leaves the
    // list unread.
    if (info->deadReasonResult)
    {
        const M::DeadReasonResult& reason = *info->deadReasonResult;
        QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::EFFECT_DEAD);
        // Set before any panel opens, so that a repeated death notice stops at the check above.
        QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYEND);
        if (Ingame_Socket* facade = Ingame_Socket::Instance())
        {
            if (CheckHackStatus* checker = facade->p_CheckHackStatus())
                checker->SetDeadStatus(true);
        }
        if (Ingame_Result* screen = Ingame_Result::Instance())
            screen->p_ResultStatus(reason.type == M::DeadReasonResult::Type::NoAction ? ResultStatus::NO_ACTION
                                                                                      : ResultStatus::NORMAL);
        QeLogger::Log("일반 사망");
        CloseBackdrop();
        PlayDefeat(reason);
        ClearStartAtLobby();
        return;
    }

    if (!info->deathInformations || Ingame::inst == nullptr)
        return;
    // Every entry of the list goes through SendDeadNotice, the player's own too; just the banner
    // and its voice are for others. With the player "A" and a list of A and B, both are recorded
    // and logged, and the banner shows B alone.
    const std::string me = MyNickname();
    for (const M::DeathInformation& death : *info->deathInformations)
    {
        // An entry without a reason gets a default one, so the death still has a text and is still
        // counted.
        const M::DeadReasonResult reason = death.deadReasonResult.value_or(M::DeadReasonResult());
        SendDeadNotice(death.nickname, M::DeadReasonResultLookups::GetDeadReasonString(reason, M::DeadReasonResult::MsgType::EnemyDied,
                                                                  death.nickname));
        if (death.nickname == me)
            continue;
        if (EventEffect* banners = EventEffect::Instance())
        {
            banners->AddNewEventEffect(EventEffectType::ANYONE_DIE, death.characterSkinType, death.nickname, 0, 0,
                                       true);
            QeSoundManager::Instance().PlayIngameAnnounce(QeE_ANNOUNCE_VOICE_TYPE::alarm_someone_die, 0);
        }
    }
}

// Records one death, then reports the new number of survivors in three places: the log text, the
// HUD and the voice. Each call handles one nickname, so a list of two deaths gives two log lines,
// each with the count read after its own death.
void Ingame_Socket_Notification::SendDeadNotice(const std::string& nickName, std::string text)
{
    if (Ingame::inst == nullptr)
        return;
    GameContext& game = Ingame::inst->game();
    // Must come before GetAliveCount; the other way round, the count would be read before this
    // death was entered.
    game.SetEnemyDie(nickName);
    const int32_t alive = game.GetAliveCount();
    // With nobody left the survivor sentence is dropped from the text, while the HUD still
    // receives the count.
    if (alive > 0)
        text += "\n" + engine::Format(LocalizationDB::Dynamic("[C9C9C9]남아 있는 생존자는 [FFFFFF]{0}명[-]입니다.[-]"),
                                      alive);
    if (Ingame_Basic* basic = Ingame_Basic::Instance())
        basic->SetAliveCount(alive);
    Ingame_Socket::MakeActionLog(text);
    // The player's own death is logged and counted, but no survivor voice follows it.
    if (nickName == MyNickname())
        return;

    const int32_t announce = SurvivorAnnounceCount(alive, game.allEnemyInfomation.enemyInfos().Size());
    if (announce >= 0)
        QeSoundManager::Instance().PlayIngameAnnounce(QeE_ANNOUNCE_VOICE_TYPE::alarm_survivor, announce);
}

// Picks the voice index for the number left, or -1 for silence; 0 is a real index, so the caller
// tests for >= 0. The fixed counts go first: 3 alive of 6 gives 1, not the half-field 2. With 8
// known, 4 alive equals 4.0 and gives 2; with 9 known, half is 4.5 and no count matches.
int32_t Ingame_Socket_Notification::SurvivorAnnounceCount(int32_t alive, size_t known)
{
    if (alive == 3)
        return 1;
    if (alive == 2)
        return 0;
    // Half of the field, as a real number: an odd field has no half.
    if (alive >= 4 && static_cast<double>(alive) == static_cast<double>(known) / 2.0)
        return 2;
    return -1;
}

void Ingame_Socket_Notification::Win(const M::GameEndNotice* notice)
{
    IMatchLobby& lobby = LobbySeams::Lobby();
    // A win already marked in the lobby ends the handling before the record is looked at. In this
    // handler the mark is set when somebody else wins, so a repeated notice does not overwrite the
    // kept play mode.
    if (lobby.IsGameWon())
    {
        QeLogger::Log(engine::Format("[WIN] QeNetworkManager.Instance.isGameWin ={0}", lobby.IsGameWon()));
        return;
    }
    if (notice == nullptr)
    {
        QeLogger::LogWarning("[Notification.Win] null parameter");
        return;
    }
    // An empty nickname skips this block and changes neither mode status nor lobby; WinEnd then
    // still stops the announcer before it logs the missing name.
    if (!notice->userNick.empty())
    {
        QeLogger::Log(engine::Format("[Notification.Win] {0} ", notice->userNick));
        CloseBackdrop();
        QeGameManager& manager = QeGameManager::Instance();
        if (notice->userNick == MyNickname())
        {
            QeLogger::Log("[WIN] my win : _EndNotice.userNick  = " + notice->userNick);
            // In PASSCODE the player's own win ends here: the mode status stays as it is and
            // WinEnd is not reached, so this path does not start the win sequence.
            if (manager.p_modeStatus() == QeE_GAME_MODE::PASSCODE)
            {
                QeLogger::Log(engine::Format("[WIN] QeGameManager.Instance.p_modeStatus  = {0}",
                                             engine::Enum<QeE_GAME_MODE>::Name(manager.p_modeStatus())));
                return;
            }
            manager.p_modeStatus(QeE_GAME_MODE::PLAYEND);
        }
        else
        {
            QeLogger::Log("[WIN] enemy win : _EndNotice.userNick  = " + notice->userNick);
            lobby.SetGameWon(true);
            // The mode is read from the match while its root still exists; NONE stands in when
            // there is none.
            lobby.KeepDecidedPlayMode(Ingame::inst != nullptr ? Ingame::inst->game().p_PlayMode() : PlayMode::NONE);
            manager.p_modeStatus(QeE_GAME_MODE::NONE);
        }
    }
    WinEnd(notice->userNick);
}

// The sound is quieted before the nickname is checked, so this happens for an empty name and for
// another player's win as well. Only the player's own nickname goes on to StartWin.
void Ingame_Socket_Notification::WinEnd(const std::string& userNick)
{
    QeSoundManager& sound = QeSoundManager::Instance();
    sound.StopAnnounce();
    if (Ingame::inst != nullptr)
        sound.EndBattle(Ingame::inst->player().currentFieldType);
    if (userNick.empty())
    {
        QeLogger::LogWarning("[Notification.Win] null parameter");
        return;
    }
    if (userNick == MyNickname())
    {
        if (Ingame_Socket* facade = Ingame_Socket::Instance())
            facade->StartWin(userNick);
    }
}

void Ingame_Socket_Notification::SystemShutdown(const M::SystemShutDownInfo* info)
{
    CloseBackdrop();
    const GameOverEffect* defeat = GameOverEffect::Instance();
    const GameWinEffect* win = GameWinEffect::Instance();
    // An open defeat or win panel means the outcome is already on screen, so the shutdown does not
    // put a second one over it. The backdrop has been closed by then in either case.
    if ((defeat != nullptr && defeat->IsOpened()) || (win != nullptr && win->IsOpened()))
        return;
    // A null record is logged but does not stop the handling: the defeat still plays, with an
    // empty enemy nickname.
    if (info == nullptr)
        QeLogger::LogWarning("[Notification.SystemShutdown] null parameter");
    PlayDefeat(M::DeadReasonResult(M::DeadReasonResult::Type::SystemShutdown,
                                   info != nullptr ? info->enemyNickname : std::string()));
    ClearStartAtLobby();
}

void Ingame_Socket_Notification::EnemyMoved(const M::EnemyMovedNoti* noti)
{
    if (noti == nullptr)
    {
        QeLogger::LogWarning("[Notification.EnemyMoved] null parameter");
        return;
    }
    if (Ingame::inst == nullptr || Ingame::inst->game().gameStatus != IngameStatus::Battle)
        return;
    // DEAD and MOVED each have a line; any other type returns before the battle is touched. The
    // type is therefore settled first, and ForceEndBattle runs only when there is something to
    // tell the player.
    std::string line;
    if (noti->targetDisappearType == M::EnemyMovedNoti::TargetDiappearType::DEAD)
        line = LocalizationDB::Dynamic("이미 죽어있군.");
    else if (noti->targetDisappearType == M::EnemyMovedNoti::TargetDiappearType::MOVED)
        line = LocalizationDB::Dynamic("쳇.. 놓쳐버렸다...");
    else
        return;
    if (BattleManager* battle = BattleManager::Instance())
        battle->ForceEndBattle();
    Ingame_Socket::MakeActionLog(line);
}
