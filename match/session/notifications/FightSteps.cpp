/*
 * Applies the server's fight and dead notices to the match state and screens. Fight plays the
 * battle view first, then copies the player's numbers, reports exhaustion and cast damage, and
 * finally splits on whether the blow killed the player. A kill sets the mode to PLAYEND, and that
 * shared mode is what stops the remaining equipment, battle and animation steps. DeadInLobby
 * covers a room that ends while the lobby scene is loaded, choosing its steps by play mode and
 * death reason. Screen objects that Instance() returns by pointer are checked for null before use.
 */
#include "match/session/notifications/FightSteps.h"

#include "core/QeLogger.h"
#include "data/lookups/ActionResultLookups.h"
#include "data/lookups/FightInfoLookups.h"
#include "data/text/LocalizationDB.h"
#include "engine/text/Format.h"
#include "match/Ingame.h"
#include "match/LobbySeams.h"
#include "match/hud/CastingUI.h"
#include "match/hud/IngameUIManager.h"
#include "match/hud/Ingame_Basic.h"
#include "match/presentation/BackGroundMapEffect.h"
#include "match/presentation/BattleManager.h"
#include "match/presentation/EffectManager.h"
#include "match/presentation/EventEffect.h"
#include "match/presentation/effects/CheckHackStatus.h"
#include "match/presentation/ending/GameOverEffect.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/BattleUserInfo.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "model/records/PlayMode.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "resources/sound/QeSoundManager.h"
#include "services/QeGameManager.h"
#include "ui/screens/QeUIG_BoxBase.h"
#include "ui/screens/QeUIManager.h"

#include <algorithm>
#include <exception>

namespace M = Varnholt::Model;

namespace
{

bool MatchEnded()
{
    return QeGameManager::Instance().p_modeStatus() == QeE_GAME_MODE::PLAYEND;
}

void QueueWeaponBanners(const M::FightInfo& fight)
{
    EventEffect* banners = EventEffect::Instance();
    if (banners == nullptr)
        return;
    if (M::FightInfoLookups::weaponDestroyed(fight))
        banners->AddNewEventEffect(EventEffectType::BROKEN_WEAPON);
    if (M::FightInfoLookups::weaponAlmostBroken(fight))
        banners->AddNewEventEffect(EventEffectType::HALF_BROKEN_WEAPON);
}

void MarkHackCheckerDead()
{
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
    {
        if (CheckHackStatus* checker = facade->p_CheckHackStatus())
            checker->SetDeadStatus(true);
    }
}

// The fight view and its log lines: a failure here is logged and the handler goes on.
void PlayFightView(const M::DamagedByUserAttack& a)
{
    GameContext& game = Ingame::inst->game();
    const M::FightInfo* enemyFight = M::DamagedByUserAttackLookups::enemyFightResult(a);
    // The attacker's presence is tested before isMANLESS_ROBOT is asked of it; a manless robot's
    // attack does not update the found enemy here.
    if (enemyFight != nullptr && enemyFight->attacker() != nullptr && !enemyFight->attacker()->isMANLESS_ROBOT() &&
        a.enemyInformation)
        game.EnemyFindUpdated(*a.enemyInformation);

    const BattleUserInfo attacker = a.enemyInformation ? BattleUserInfo(*a.enemyInformation) : BattleUserInfo();
    const M::FightInfo* myFight = M::DamagedByUserAttackLookups::myFightResult(a);
    BattleManager* battle = BattleManager::Instance();
    if (myFight != nullptr)
    {
        if (battle != nullptr)
            battle->Counter(a.fightInfoList, myFight, enemyFight, a.items, attacker);
        if (myFight->attacker() != nullptr && a.enemyInformation)
            game.EnemyFindUpdated(*a.enemyInformation);
    }

    if (a.fightInfoList)
    {
        for (const M::FightInfo& fight : *a.fightInfoList)
        {
            // Fights in which the player neither attacks nor defends leave no log line.
            if (M::FightInfoLookups::IsMyAttack(fight) || M::FightInfoLookups::IsMyDefence(fight))
                Ingame::inst->eventManager().MakeActionLog(
                    AllLogType::LOG, engine::Format("[C9C9C9]{0}[-]", M::FightInfoLookups::GetActionLog(fight)), "");
        }
    }
    // The counter's view queues the weapon banners itself when it applies the player's line; only
    // a screen without the fight view queues them here, so that a break shows once.
    if (myFight != nullptr && battle == nullptr)
        QueueWeaponBanners(*myFight);
}

void KilledSolo(const M::DamagedByUserAttack& a)
{
    // Shown here because Fight returns on PLAYEND before it reaches its own ShowEventEffect call.
    // GameLose comes last, after Fight has filled the result through SetupDeadResult.
    Ingame_Socket::ShowEventEffect(a);
    if (GameOverEffect* defeat = GameOverEffect::Instance())
        defeat->GameLose();
}

PlayMode RoomPlayMode()
{
    // The waiting room's mode wins when it is set; NONE there falls through to the match's mode,
    // and without a match the answer is NONE.
    if (const IMatchWaitingRoom* waiting = LobbySeams::Lobby().WaitingRoom();
        waiting != nullptr && waiting->OpenedPlayMode() != PlayMode::NONE)
        return waiting->OpenedPlayMode();
    return Ingame::inst != nullptr ? Ingame::inst->game().p_PlayMode() : PlayMode::NONE;
}

// The socket object and its client go at once: the room is over.
void DropSocket()
{
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
    {
        facade->CloseSocket();
        facade->DestroySocket(0.0f);
    }
}

void ErrorBox(const std::string& message, const std::string& title)
{
    QeUIG_BoxBase* box = QeUIManager::Instance().p_messageBox<QeUIG_BoxBase>();
    if (box == nullptr)
    {
        QeLogger::LogError("[Notification.Dead] no message box for \"" + message + "\"");
        return;
    }
    box->ShowMessage(message, title, QeE_MESSAGE_BOX_TYPE::ERROR_OK);
}

} // namespace

namespace FightSteps
{

const FightVariant& SoloFight()
{
    static const FightVariant variant{{5068, 3031}, KilledSolo};
    return variant;
}

const LobbyDeadVariant& SoloLobbyDead()
{
    static const LobbyDeadVariant variant{};
    return variant;
}

void Fight(const M::DamagedByUserAttack* attack, const FightVariant& variant)
{
    if (attack == nullptr)
    {
        QeLogger::LogWarning("[Notification.Fight] null parameter");
        return;
    }
    const M::DamagedByUserAttack& a = *attack;
    QeLogger::Log(engine::Format("[Notification.Fight] EnemyNickname: {0}", a.enemyNickname));
    if (Ingame::inst == nullptr)
    {
        QeLogger::LogWarning("[Notification.Fight] no match");
        return;
    }

    // A cancellable rest cast ends before the fight view plays.
    if (CastingUI* casting = CastingUI::Instance();
        casting != nullptr && casting->GetRestStatus(true) && casting->IsCancelType())
        casting->OnEventEndRest();

    // Only the view and its log lines are guarded: a std::exception from them must not keep the
    // health, death and equipment steps below from running.
    try
    {
        PlayFightView(a);
    }
    catch (const std::exception& error)
    {
        QeLogger::LogError(engine::Format("[Notification.Fight] {0}", error.what()));
    }

    PlayerContext& player = Ingame::inst->player();
    GameContext& game = Ingame::inst->game();
    // Needs both the HUD and an ability record; if one is missing, this step leaves level, battle
    // ability, health and stamina untouched.
    if (Ingame_Basic::Instance() != nullptr && a.characterAbility)
    {
        const M::CharacterAbility& ability = *a.characterAbility;
        player.UpdateLevelAndExp(ability.level, ability.exp);
        player.UpdateBattleAbility(a.characterOffence, a.characterDefence);
        player.UpdateCharacterHealth(ability.health, ability.maxHealth);
        player.UpdateCharacterStamina(ability.stamina, ability.maxStamina);
    }

    if (a.exhaust)
    {
        QeLogger::Log("[EXHAUST]");
        if (EffectManager* effects = EffectManager::Instance())
            effects->OnStartExhaust();
        const std::string text = LocalizationDB::Dynamic("탈진하여 스태미너 대신 체력이 {0} 감소하였다.");
        // If the localized pattern cannot be formatted, the line is written with the raw pattern
        // instead of being lost.
        Ingame_Socket::MakeActionLog(engine::TryFormat(text, a.exhaustDamage).value_or(text));
    }

    if (const M::FightInfo* cast = M::DamagedByUserAttackLookups::enemyCast(a))
    {
        const int32_t code = M::FightInfoLookups::CastSkillCode(*cast);
        const auto& quiet = variant.quietCastCodes;
        // With the solo variant, code 5068 or 3031 is found and nothing is raised; 5069 reaches
        // end() and calls Damaged(5069). A variant that leaves the codes at their defaults
        // silences code 0.
        if (std::find(quiet.begin(), quiet.end(), code) == quiet.end())
            Ingame::inst->eventManager().Damaged(code);
    }

    const M::FightInfo* enemyFight = M::DamagedByUserAttackLookups::enemyFightResult(a);
    // The killed branch dereferences defender(), so from here on a result lacking either side
    // counts as no result at all: no death, wounds or banner.
    const bool enemyFightWhole =
        enemyFight != nullptr && enemyFight->attacker() != nullptr && enemyFight->defender() != nullptr;
    if (enemyFightWhole)
    {
        if (enemyFight->IsDead())
        {
            // Set before anything else in this branch, since MatchEnded below reads this mode to
            // skip the survivor's steps.
            QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYEND);
            if (game.gameStatus == IngameStatus::Battle)
            {
                if (BattleManager* battle = BattleManager::Instance())
                    battle->ForceEndBattle();
            }
            // A missing reason becomes a default-built one, so the log and the defeat screen still
            // get a value.
            const M::DeadReasonResult reason = enemyFight->defender()->deadReasonResult.value_or(M::DeadReasonResult());
            QeLogger::Log(engine::Format("[Notification.Fight] Reason: {0} Enemy: {1}",
                                         engine::Enum<M::DeadReasonResult::Type>::Name(reason.type),
                                         reason.killerNickName));
            MarkHackCheckerDead();
            if (GameOverEffect* defeat = GameOverEffect::Instance())
                defeat->SetupDeadResult(reason);
            if (EffectManager* effects = EffectManager::Instance())
                effects->OnStartHitEffect(true);
            if (BackGroundMapEffect* background = BackGroundMapEffect::Instance())
                background->MoveLeftRight(false);
            // An empty std::function would throw std::bad_function_call when called, so a variant
            // may leave afterKilled unset.
            if (variant.afterKilled)
                variant.afterKilled(a);
        }
        else
        {
            for (WoundType wound : M::FightInfoLookups::woundList(*enemyFight))
                player.AddWound(wound);
            QueueWeaponBanners(*enemyFight);
        }
    }

    // Also true when the mode was PLAYEND before this notice came, so an attack arriving after the
    // end stops here too, though its numbers and wounds were already applied.
    if (MatchEnded())
        return;

    if (IngameUIManager* ui = IngameUIManager::Instance())
        ui->CloseCharInfo();
    if (a.equipments)
        player.UpdateEquipments(*a.equipments);
    if (game.gameStatus == IngameStatus::Battle)
        Ingame::inst->eventManager().UpdateBattle();
    if (enemyFightWhole)
        Ingame_Socket::ShowEventEffect(a);
    Ingame::inst->eventManager().AnimationUpdate("damage");
}

bool DeadInLobby(const M::DeathInfoClass& info, const LobbyDeadVariant& variant)
{
    // Every return after this check is true, even where only warnings are logged, so false means
    // solely that the lobby scene is not loaded.
    if (!QeGameManager::Instance().IsLoadedScene(QeE_GAMESCENE_TYPE::LobbyScene))
        return false;
    QeUIManager& ui = QeUIManager::Instance();
    IMatchWaitingRoom* waiting = LobbySeams::Lobby().WaitingRoom();
    // Read before LeaveRoom and DropSocket run; the same value later picks the minutes in the
    // message.
    const PlayMode mode = RoomPlayMode();

    if (!PlayModeExtension::IsQueueMatch(mode))
    {
        if (waiting != nullptr)
        {
            waiting->EnterRoomStatus(QeE_STATE::NONE);
            waiting->LeaveRoom();
        }
        else if (variant.requireWaitingRoom)
        {
            // The flag decides only whether the warning is logged; the scene change, socket drop
            // and box follow in either case.
            QeLogger::LogWarning("[Notification.Dead] no waiting room to leave");
        }
        ui.ChangeScene(QeE_UI_SCENE::L_Lobby);
        DropSocket();
        // A mode that needs a room key gives "30", so the message speaks of 30 minutes; other
        // non-queue modes say 3.
        const std::string minutes = PlayModeExtension::IsNecessaryRoomKey(mode) ? "30" : "3";
        ErrorBox(engine::Format(LocalizationDB::Dynamic("{0}분동안 게임 시작조건을 만족하지 못해\\n로비로 돌아왔습니다."),
                                minutes),
                 LocalizationDB::Dynamic("알림"));
        return true;
    }

    if (info.deadReasonResult)
    {
        // Only NoAction closes the socket and shows a box; another reason is just logged. Both
        // then start the lobby music below.
        if (info.deadReasonResult->type == M::DeadReasonResult::Type::NoAction)
        {
            if (waiting != nullptr)
                waiting->EnterRoomStatus(QeE_STATE::NONE);
            QeLogger::LogWarning("[Notification.Dead] deadReason is NoAction");
            DropSocket();
            ui.ChangeScene(QeE_UI_SCENE::L_Lobby);
            ErrorBox(LocalizationDB::Dynamic("시작조건을 만족하지 못해\\n로비로 돌아왔습니다."),
                     LocalizationDB::Dynamic("알림"));
        }
        else
        {
            QeLogger::Log(engine::Format("[Notification.Dead] in the lobby: {0}",
                                         engine::Enum<M::DeadReasonResult::Type>::Name(info.deadReasonResult->type)));
        }
        const auto& inven = QePlayerInfo::Instance().p_invenManager();
        // The inventory may be null, and then the standard lobby music plays whatever the variant
        // asks for.
        if (variant.playOwnLobbyMusic && inven != nullptr)
            QeSoundManager::Instance().PlayBgm(inven->LobbyBGM());
        else
            QeSoundManager::Instance().PlayBgm(QeE_LobbyBgmType::LOBBY);
        return true;
    }

    // A queue match without a reason for this player changes nothing: the socket stays open, no
    // scene changes, and a non-empty death list only has its size logged.
    QeLogger::LogWarning("[Notification.Dead] deadReasonResult is null");
    if (info.deathInformations && !info.deathInformations->empty())
        QeLogger::LogWarning(engine::Format("[Notification.Dead] other player is dead / count = {0}",
                                            info.deathInformations->size()));
    return true;
}

} // namespace FightSteps
