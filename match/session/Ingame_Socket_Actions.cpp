/*
 * Carries a match's requests outside combat, such as moving between areas, resting, chat, team
 * help and readiness, and applies the replies to the match state and the HUD. A request method
 * checks its local conditions, then hands IngameActions a set of steps to run with the outcome.
 * Replies to a move, an ended rest or a cancelled potential go through ProcessActionResult, which
 * passes the player record on to UpdateMe. The flag isMovingMap is raised before a move is sent
 * and blocks a second StartMoveMap until it is cleared. Because a reply can come after the match
 * or a panel has gone, the steps look both up again instead of keeping pointers.
 */
#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/reflect/Enum.h"
#include "engine/text/Format.h"
#include "match/Ingame.h"
#include "match/LobbySeams.h"
#include "match/WatchSeams.h"
#include "match/hud/CastingUI.h"
#include "match/hud/ChattingManager.h"
#include "match/hud/ConnectionPanels.h"
#include "match/hud/IngamePanelManager.h"
#include "match/hud/IngameUIManager.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/hud/Ingame_Rest.h"
#include "match/hud/PanelAllTeamPlayers.h"
#include "match/hud/PanelHacking.h"
#include "match/hud/TeamAlertTypeExtension.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/items/Ingame_RememberBox.h"
#include "match/items/Ingame_TreeNavigator.h"
#include "match/presentation/EffectManager.h"
#include "match/presentation/MoveMapEffect.h"
#include "match/session/IngameAction.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "match/state/SearchManager.h"
#include "model/records/PlayMode.h"
#include "model/state/QePlayerInfo.h"
#include "resources/sound/QeSoundEnums.h"
#include "resources/sound/QeSoundManager.h"
#include "services/QeGameManager.h"
#include "ui/screens/QeUIManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace M = Varnholt::Model;

namespace
{

// A cast is active when its kind is not NONE; the active kinds below 5 are rests, which the server
// knows and "suspendRest" ends. The others only delay a request on the client.
bool IsCastActive(CastingType type)
{
    return type != CastingType::NONE;
}
// The enumerator's number decides the outcome: a type with value 4 is a rest, one with value 5 is
// not. Renumbering CastingType therefore changes whether EndRest asks the server or just closes
// the bar.
bool IsRest(CastingType type)
{
    return IsCastActive(type) && static_cast<int32_t>(type) < 5;
}

// Ends the cast through its bar without sending a request from here. With no bar on screen there
// is nothing to end.
void EndCastLocally()
{
    if (CastingUI* bar = CastingUI::Instance())
        bar->OnEventEndRest();
}

void ActiveSearchCollider(bool active)
{
    if (Ingame_Basic* basic = Ingame_Basic::Instance())
        basic->ActiveSearchCollider(active);
}

// Narrows a 64-bit count without wrapping: 5,000,000,000 becomes 2,147,483,647, where a bare cast
// would give an unrelated number. Values inside the 32-bit range pass unchanged, negative ones
// included.
int32_t ClampSeconds(int64_t seconds)
{
    return static_cast<int32_t>(std::clamp<int64_t>(seconds, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

} // namespace

// ---- Conventions ----

bool Ingame_Socket::isTeamMode()
{
    // Without a match the answer is false, so callers may ask at any time and then take their solo
    // path.
    return Ingame::inst != nullptr && PlayModeExtension::IsTeamMode(Ingame::inst->game().p_PlayMode());
}

void Ingame_Socket::MakeActionLog(const std::string& message)
{
    // A line is dropped unless the match exists and its scene is loaded, so reply steps can log
    // without checking either first.
    if (Ingame::inst == nullptr || !QeGameManager::Instance().IsLoadedScene(QeE_GAMESCENE_TYPE::Ingame))
        return;
    Ingame::inst->eventManager().MakeActionLog(AllLogType::LOG, message, "");
}

void Ingame_Socket::UpdateMe(M::FieldCharacter& me)
{
    if (Ingame::inst == nullptr)
        return;
    // The tutorial callback runs before the status check below, so it is called even when the
    // record itself is then ignored.
    if (Ingame::inst->game().p_PlayMode() == PlayMode::TUTORIAL && warningWeaponMastery_updateCallback)
        warningWeaponMastery_updateCallback();
    // Once the mode is PLAYEND, which DeadProcess sets on defeat, later replies no longer
    // overwrite the player's last record.
    if (QeGameManager::Instance().p_modeStatus() != QeE_GAME_MODE::PLAYEND)
        Ingame::inst->player().UpdateFieldCharacter(&me);
}

void Ingame_Socket::ProcessActionResult(M::ActionResult& actionResult)
{
    ProcessActionResult(actionResult, false);
}

// A field skill's reply may leave out the inventory. The flag tells the shared overload to lock
// the inventory type in that case; a plain ActionResult passes false and leaves the lock to its
// caller.
void Ingame_Socket::ProcessActionResult(M::UseFieldSkillResult& actionResult)
{
    ProcessActionResult(actionResult, !actionResult.inventory.has_value());
}

// Applies the parts of a reply in a fixed order: sounds and notices first, then the inventory
// lock, and last the player record and the equipment. Each part is optional, so a reply with none
// of them changes nothing.
void Ingame_Socket::ProcessActionResult(M::ActionResult& actionResult, bool fieldSkillWithoutInventory)
{
    // Any other value means the reply says nothing about an enhancement, and no sound plays.
    if (actionResult.weaponEnhanceResult == M::WeaponEnhanceResult::FAILED)
        QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::USE_BLACKIRON_FAIL);
    else if (actionResult.weaponEnhanceResult == M::WeaponEnhanceResult::SUCCEED)
        QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::USE_BLACKIRON);

    if (actionResult.exhaust)
    {
        if (EffectManager* effects = EffectManager::Instance())
            effects->OnStartExhaust();
        const std::string text = LocalizationDB::Dynamic("탈진하여 스태미너 대신 체력이 {0} 감소하였다.");
        // The loss is rounded down for display, so 12.7 is logged as 12. If the localized text
        // can't be formatted, the line is logged with its placeholder unfilled instead of being
        // lost.
        const auto damage = static_cast<int64_t>(std::floor(actionResult.exhaustDamage));
        MakeActionLog(engine::TryFormat(text, damage).value_or(text));
    }

    if (actionResult.me && actionResult.me->memoryFieldItem)
    {
        if (Ingame_RememberBox* remember = Ingame_RememberBox::Instance())
            remember->SetRememberBox(*actionResult.me->memoryFieldItem);
    }

    // The lock is set before UpdateMe and UpdateEquipments, so it is already in place when they
    // refresh the player's data.
    if (fieldSkillWithoutInventory)
    {
        if (Ingame_Basic* basic = Ingame_Basic::Instance())
            basic->LockChangeInventoryTypeForSetItem();
    }

    if (actionResult.me)
        UpdateMe(*actionResult.me);

    if (actionResult.equipments && Ingame::inst != nullptr)
        Ingame::inst->player().UpdateEquipments(*actionResult.equipments);
}

// ---- Movement ----

void Ingame_Socket::SetMovingMap(bool flag)
{
    isMovingMap = flag;
    QeLogger::Log("[Ingame_Socket.SetMovingMap] isMovingMap = {0}", flag);
}

// Checks run from cheapest to most intrusive: a bad area, a missing match or the current area
// returns before anything is touched. After that a cast and a hacking attempt are ended, the
// search collider is switched off, and the request goes out.
void Ingame_Socket::StartMoveMap(int32_t fieldType)
{
    if (fieldType == 0)
    {
        QeLogger::LogError("[Ingame_Socket.StartMoveMap] fieldType is 0");
        return;
    }
    if (Ingame::inst == nullptr)
    {
        QeLogger::LogError("[Ingame_Socket.StartMoveMap] no match");
        return;
    }
    // Choosing the current area just closes the backdrop. This comes before the cast check, so a
    // running rest survives such a choice.
    if (fieldType == Ingame::inst->player().currentFieldType)
    {
        QeLogger::Log("[Ingame_Socket.StartMoveMap] already in area {0}", fieldType);
        if (Ingame_MainCollider* backdrop = Ingame_MainCollider::Instance())
            backdrop->Close();
        return;
    }
    // This precedes the isMovingMap check, so a cast is ended even when the move is then turned
    // down because another is under way.
    if (IsCastActive(CastingUI::CurrentType()))
        EndRest();
    if (isMovingMap)
    {
        QeLogger::LogWarning("[Ingame_Socket.StartMoveMap] a move is under way");
        return;
    }
    if (PanelHacking* hacking = PanelHacking::Instance(); hacking != nullptr && hacking->IsOpened())
    {
        // The server is told first, then the open panel is closed, so neither side keeps a hacking
        // attempt running into the next area.
        CancelHackingProgress();
        hacking->CancelHacking(true);
    }
    ActiveSearchCollider(false);
    // The flag goes up before the request is sent. A second tap that arrives before the reply then
    // stops at the check above instead of sending another move.
    SetMovingMap(true);
    Ingame::inst->eventManager().FieldEffectForceDeactivated();

    (void)IngameActions::StartMoveMap.Send(
        *this,
        {.always =
             [](Ingame_Socket&)
         {
             if (Ingame_Basic* basic = Ingame_Basic::Instance())
                 basic->UpdateInfo();
             if (Ingame_Rest* rest = Ingame_Rest::Instance(); rest != nullptr && rest->IsOpened())
                 rest->close();
         },
         .succeeded =
             [fieldType](Ingame_Socket& facade, M::ActionResult& result)
         {
             facade.SetLeftTime(ClampSeconds(result.restrictRemainSec));
             // The area is the one captured at the request, not one read from the reply. It has to
             // be stored before the navigator below redraws the current map.
             if (Ingame::inst != nullptr)
                 Ingame::inst->player().SetCurrentFieldType(fieldType);
             // When the effect exists, isMovingMap stays set after this step, and the end of the
             // transition clears it.
             if (MoveMapEffect* effect = MoveMapEffect::Instance())
             {
                 effect->OnStartMoveEffect(fieldType, nullptr);
             }
             else
             {
                 // Without the transition nothing would end the move: end it here, as the
                 // transition's end does.
                 facade.SetMovingMap(false);
                 if (Ingame_Basic* basic = Ingame_Basic::Instance())
                 {
                     basic->ActiveMoveButtons(true);
                     basic->ActiveSearchCollider(true);
                 }
             }
             // The box must be emptied before ProcessActionResult, which fills it again when the
             // reply carries a memoryFieldItem. In the opposite order the new area's item would be
             // wiped at once.
             if (Ingame_RememberBox* remember = Ingame_RememberBox::Instance())
                 remember->ClearRememberBox();
             facade.ProcessActionResult(result);
             if (Ingame_TreeNavigator* navigator = Ingame_TreeNavigator::Instance())
                 navigator->UpdateCurrentMap();
             // A cooldown of zero or less starts no countdown on the move buttons.
             if (result.shiftFieldCoolTime > 0.0f)
             {
                 if (Ingame_Basic* basic = Ingame_Basic::Instance())
                     basic->StartMoveCoolDown(result.shiftFieldCoolTime);
             }
             if (isTeamMode())
             {
                 if (PanelAllTeamPlayers* team = PanelAllTeamPlayers::Instance())
                     team->GetView().UpdateTeamSameField(fieldType);
             }
         },
         .failed =
             [](Ingame_Socket& facade)
         {
             // Undoes the two changes made before sending, so the player can search here or try
             // another move.
             facade.SetMovingMap(false);
             ActiveSearchCollider(true);
         }},
        fieldType);
}

// ---- Rest ----

void Ingame_Socket::StartRest(CastingType type, std::function<void()> callback)
{
    // A new rest is ignored while any cast runs, including those the client times itself. The
    // callback is not called in that case, so a caller must not wait for it.
    if (IsCastActive(CastingUI::CurrentType()))
        return;
    (void)IngameActions::StartRest.Send(*this,
                                        {.succeeded =
                                             [callback = std::move(callback)](Ingame_Socket&, M::RestResult&)
                                         {
                                             if (callback)
                                                 callback();
                                         }},
                                        type);
}

void Ingame_Socket::GetRestInfomation(std::function<void(const M::RestResult&)> callback)
{
    // As with StartRest, a running cast means no request and no callback.
    if (IsCastActive(CastingUI::CurrentType()))
        return;
    (void)IngameActions::GetRestInfomation.Send(
        *this, {.succeeded = [callback = std::move(callback)](Ingame_Socket&, M::RestResult& result)
                {
                    if (callback)
                        callback(result);
                }});
}

// Sorts by the current cast: a rest needs a request to the server, while anything else goes
// straight to the bar. With no cast running this still calls the bar, whereas EndCast does nothing
// then.
void Ingame_Socket::EndRest()
{
    if (IsRest(CastingUI::CurrentType()))
        RequestEndRest();
    else
        EndCastLocally();
}

void Ingame_Socket::RequestEndRest()
{
    if (CastingUI::CurrentType() == CastingType::DURATION_POTENTIAL)
    {
        // The bar ends the potential on the server itself while its duration runs.
        EndCastLocally();
        return;
    }
    (void)IngameActions::EndRest.Send(*this,
                                      {.always =
                                           [](Ingame_Socket&)
                                       {
                                           // The character returns to its idle animation in a step
                                           // that takes no reply record, separate from the step
                                           // that applies the result.
                                           if (Ingame::inst != nullptr)
                                               Ingame::inst->eventManager().AnimationSetTrigger("idle");
                                       },
                                       .succeeded =
                                           [](Ingame_Socket& facade, M::ActionResult& result)
                                       {
                                           facade.ProcessActionResult(result);
                                           // The type is read again because the bar may have
                                           // changed since the request. If a client-side cast has
                                           // replaced the rest meanwhile, it is left running.
                                           const CastingType type = CastingUI::CurrentType();
                                           if (IsRest(type) && type != CastingType::DURATION_POTENTIAL)
                                               EndCastLocally();
                                       }});
}

void Ingame_Socket::EndCast()
{
    if (IsRest(CastingUI::CurrentType()))
        RequestEndRest();
}

// Puts the HUD back into its exploring state: search ready, battle button off, static panels open
// and the move flag cleared. Without the last step StartMoveMap would go on refusing.
void Ingame_Socket::RestartUI()
{
    if (SearchManager* search = SearchManager::Instance())
        search->Ready();
    if (Ingame_Basic* basic = Ingame_Basic::Instance())
    {
        basic->ActiveSearchCollider(true);
        basic->SetBtnStatusBattle(false);
    }
    if (Ingame_ItemPopup* popup = Ingame_ItemPopup::Instance())
        popup->InitPopupStatus();
    IngamePanelManager::Instance().openAllStaticPanel();
    if (Ingame_Socket* facade = Instance())
        facade->SetMovingMap(false);
}

// ---- What movement calls of hacking and skills ----

void Ingame_Socket::CancelHackingProgress()
{
    (void)IngameActions::CancelHackingProgress.Send(*this, {});
}

void Ingame_Socket::PotentialCancel()
{
    (void)IngameActions::PotentialCancel.Send(*this,
                                              {.succeeded = [](Ingame_Socket& facade, M::ActionResult& result)
                                               {
                                                   // The plain ActionResult overload passes false for
                                                   // the lock, so the lock is set here by hand, before
                                                   // the new record is applied.
                                                   if (Ingame_Basic* basic = Ingame_Basic::Instance())
                                                       basic->LockChangeInventoryTypeForSetItem();
                                                   facade.ProcessActionResult(result);
                                               }});
}

// ---- Chat, team and readiness ----

void Ingame_Socket::SendChatMessage(const std::string& msg, ChatType chatType, int32_t chatSubType)
{
    (void)IngameActions::SendChatMessage.Send(
        *this,
        {.succeeded = [msg, chatType, chatSubType](Ingame_Socket&, IngameNoResult&)
         { ShowSentChat(msg, chatType, chatSubType); }},
        msg, static_cast<int32_t>(chatType), chatSubType);
}

void Ingame_Socket::SendTeamAlert(M::TeamAlertType alertType, int32_t option1, const std::string& option2)
{
    // Outside team modes nothing is sent. In a team mode the sender's own log entry is built here
    // from local data once the request succeeds.
    if (!isTeamMode())
        return;
    (void)IngameActions::SendTeamAlert.Send(
        *this,
        {.succeeded =
             [alertType, option1, option2](Ingame_Socket&, IngameNoResult&)
         {
             PanelAllTeamPlayers* team = PanelAllTeamPlayers::Instance();
             if (team == nullptr || Ingame::inst == nullptr)
                 return;
             const PlayerContext& player = Ingame::inst->player();
             M::TeamPlayerLog log;
             log.alertType = alertType;
             log.desc = TeamAlertTypeExtension::GetDesc(alertType, option1, option2);
             // Without a character record the entry is still shown, with its nickname and skin
             // left at their defaults.
             if (player.fieldCharacter)
             {
                 log.nickName = player.fieldCharacter->userNickname;
                 log.actvieSkinType = player.fieldCharacter->activeCharacterSkinType;
             }
             // The area is read when the reply arrives, so an alert sent just before a move can
             // carry the new area.
             log.fieldType = player.currentFieldType;
             team->ShowMyLog(log);
         }},
        alertType, option1, option2);
}

void Ingame_Socket::SendCheckNoMove(std::function<void(int32_t)> callback)
{
    (void)IngameActions::CheckNoMove.Send(
        *this, {.succeeded = [callback = std::move(callback)](Ingame_Socket&, M::CheckNoMoveResult& result)
                {
                    if (callback)
                        callback(result.remainCount);
                }});
}

void Ingame_Socket::MuteChat(const std::string& nickname, int32_t type)
{
    (void)IngameActions::MuteChat.Send(*this,
                                       {.succeeded =
                                            [nickname, type](Ingame_Socket&, M::ActionResult&)
                                        {
                                            // The local mute list follows the server's consent.
                                            // Type 1 passes true to Mute and every other value
                                            // passes false.
                                            if (Ingame::inst != nullptr)
                                                Ingame::inst->player().Mute(nickname, type == 1);
                                        }},
                                       nickname, type);
}

void Ingame_Socket::ReviveTeam(int32_t teamPlayer, std::function<void(bool)> callback)
{
    (void)IngameActions::ReviveTeam.Send(
        *this,
        {.succeeded =
             [callback = std::move(callback)](Ingame_Socket&, M::ReviveTeamPlayerReusult& result)
         {
             // A request that went through can still report a failed revive: the callback gets the
             // reply's own verdict, not the fact that a reply came.
             if (callback)
                 callback(result.isSuccess);
         }},
        teamPlayer);
}

void Ingame_Socket::ReviveTeamPlayerProgress(int32_t userNumber, int32_t progress,
                                             std::function<void()> callback)
{
    (void)IngameActions::ReviveTeamPlayerProgress.Send(
        *this,
        {.succeeded =
             [callback = std::move(callback)](Ingame_Socket&, IngameNoResult&)
         {
             if (callback)
                 callback();
         }},
        userNumber, progress);
}

void Ingame_Socket::UpdateTeamStatus()
{
    (void)IngameActions::UpdateTeamStatus.Send(*this, {});
}

void Ingame_Socket::Ready(std::function<void(bool)> callback)
{
    // Without a client connection the method returns silently and the callback is not called.
    if (p_ingameClient() == nullptr)
        return;
    (void)IngameActions::Ready.Send(
        *this, {.succeeded = [callback = std::move(callback)](Ingame_Socket&, M::ReadyResult& result)
                {
                    if (callback)
                        callback(result.wasStarted);
                }});
}

// The two-second wait runs as a routine, so the caller continues at once.
void Ingame_Socket::ShoutDeadMessage()
{
    StartRoutine(ShoutDeadMessageAfter(2.0f));
}

engine::Routine Ingame_Socket::ShoutDeadMessageAfter(float seconds)
{
    // The object may be destroyed during the wait. The reference is taken before it and asked
    // again afterwards, and the code past the wait goes through that pointer, not through this.
    engine::Ref<Ingame_Socket> self(this);
    co_await engine::WaitForSeconds{seconds};
    Ingame_Socket* facade = self.Get();
    if (facade == nullptr || Ingame::inst == nullptr)
        co_return;
    // The last word is read after the wait, so a change made in those two seconds counts. An empty
    // one sends no chat line.
    const std::string lastWord = Ingame::inst->player().GetLastWord();
    if (!lastWord.empty())
        facade->SendChatMessage(lastWord, ChatType::DEADWORD, 0);
}

void Ingame_Socket::PlayAnnounceBan(int32_t step)
{
    // Steps count from 1 and the voice keys from 0, so step 1 plays index 0. An index without a
    // name in QeE_BAN_KEY plays nothing.
    const int32_t index = step - 1;
    if (!engine::Enum<QeE_BAN_KEY>::Name(static_cast<QeE_BAN_KEY>(index)).empty())
        QeSoundManager::Instance().PlayIngameAnnounce(QeE_ANNOUNCE_VOICE_TYPE::alarm_megaphone_ban, index);
}

// ---- Showing a sent chat line ----

void Ingame_Socket::ShowSentChat(const std::string& msg, ChatType chatType, int32_t chatSubType)
{
    // The lobby scene is checked first because a line sent there belongs to the waiting room,
    // which takes no chat type.
    if (QeGameManager::Instance().IsLoadedScene(QeE_GAMESCENE_TYPE::LobbyScene))
    {
        ShowSentChatInWaitingRoom(msg);
        return;
    }
    if (ChattingManager* chat = ChattingManager::Instance())
    {
        // A missing match gives an empty nickname, and the line is still added.
        const std::string nickname =
            Ingame::inst != nullptr ? Ingame::inst->player().GetMyNickname() : std::string();
        chat->ChatTextAdd(nickname, msg, chatType, chatSubType);
    }
}

void Ingame_Socket::ShowSentChatInWaitingRoom(const std::string& msg)
{
    QeUIManager& ui = QeUIManager::Instance();
    // If the player has left the waiting screen before the reply came, the line is dropped.
    if (ui.p_curUIScene() != QeE_UI_SCENE::L_GameWaiting)
        return;
    IMatchWaitingRoom* room = LobbySeams::Lobby().WaitingRoom();
    if (room == nullptr)
        return;
    const auto& user = QePlayerInfo::Instance().p_user();
    room->ShowChatLine(user != nullptr ? user->nickname : std::string(), msg);
}

// ---- Blocking the controls ----

// Each screen's manager may be absent (a match scene still loading): then nothing shows.
void Ingame_Socket::BlockControl(bool blocking)
{
    // The scene decides which manager shows the loading panel, with the match checked before the
    // observer. In any other scene the call has no effect, so callers need not know where they
    // are.
    QeGameManager& game = QeGameManager::Instance();
    if (game.IsLoadedScene(QeE_GAMESCENE_TYPE::Ingame))
    {
        if (IngameUIManager* ui = IngameUIManager::Instance())
            blocking ? ui->OpenLoading() : ui->CloseLoading();
    }
    else if (game.IsLoadedScene(QeE_GAMESCENE_TYPE::Observer))
    {
        if (ConnectionPanels* ui = WatchSeams::Screens().Connection())
            blocking ? ui->OpenLoading() : ui->CloseLoading();
    }
}

// Unlike BlockControl(false), this does not test the loaded scene, so it also works while the
// match scene is not reported as loaded.
void Ingame_Socket::CloseMatchLoadingPanel()
{
    if (IngameUIManager* ui = IngameUIManager::Instance())
        ui->CloseLoading();
}
