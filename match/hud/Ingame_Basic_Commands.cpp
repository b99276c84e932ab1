/*
 * Drives the player's command buttons during a match: one set for the field, one for fights, and
 * the actions behind them. BindCommands looks up the widgets and ties each press to a handler; the
 * handlers check the fight state, then send the action through Ingame_Socket, or play it locally
 * where a no-socket path exists. OnStartBattle and OnEndBattle swap the two sets and keep or drop
 * the fight's target, which the attack handlers need. InitCharacterSpecialty must run before the
 * skill buttons do anything useful, since it stores the skill data their handlers read. A shared
 * action flag admits one combat action at a time, and a routine repeatedly asks how long the
 * player may still stay put in one field type.
 */
#include "core/QeLogger.h"
#include "data/lookups/ActionResultLookups.h"
#include "data/lookups/MatchEnumLookups.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "match/GuideSeams.h"
#include "match/Ingame.h"
#include "match/hud/ButtonCoolDownControl.h"
#include "match/hud/CastingUI.h"
#include "match/hud/ChattingManager.h"
#include "match/hud/FieldSkillPanel.h"
#include "match/hud/HudChildren.h"
#include "match/hud/IngameUIManager.h"
#include "match/hud/Ingame_AliveList.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/hud/Ingame_MiniMap.h"
#include "match/hud/Ingame_Rest.h"
#include "match/hud/SkillButton.h"
#include "match/presentation/BattleManager.h"
#include "match/presentation/IntroEffect.h"
#include "match/presentation/ending/GameOverEffect.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/CharacterSkillContext.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "match/state/SearchManager.h"
#include "match/state/StatusEffectContext.h"
#include "model/records/ActionResult.h"
#include "model/records/DeadReasonResult.h"
#include "model/records/MapRecords.h"
#include "model/records/MatchEnumExtensions.h"
#include "model/records/PlayMode.h"
#include "resources/sound/QeSoundManager.h"
#include "services/QeGameManager.h"
#include "ui/kit/TessTweenButton.h"
#include "ui/popup/PopUpControl.h"

namespace M = Varnholt::Model;

namespace
{

// The status effects that hold the move button, and the one that blocks the combat skill.
constexpr int32_t kMoveHoldLong = 12306;
// OnDisableBtn turns this one into a 3 second hold on the move button, where the one above gives 5
// seconds. OnEnableBtn treats both alike.
constexpr int32_t kMoveHoldShort = 13003;
constexpr int32_t kCombatSkillBlock = 12506;
// The area status that closes the rest button, and the skill whose own status blocks the field skill.
constexpr int32_t kRestBlockStatus = 13503;
// Doubles as a skill id: DisableRestButton blocks the field skill only for a player who has a
// skill context with this same id.
constexpr int32_t kFieldSkillSelfBlock = 13504;

constexpr const char* kRunAwayIcon = "Ingame_Battle_Icon_Run";

void PlayButtonSound()
{
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::UI_BTN_WEAK);
}

// A fight view is open (the encounter included).
bool IsBattle()
{
    // Asks the fight view, not the match state. With no BattleManager there is no fight, so the
    // field buttons stay usable.
    const BattleManager* battle = BattleManager::Instance();
    return battle != nullptr && battle->IsBattle();
}

// A timed action (rest, cast, reload, ...) runs on the casting circle.
bool IsTimedActionRunning()
{
    const CastingUI* casting = CastingUI::Instance();
    return casting != nullptr && casting->GetRestStatus(false);
}

// The match's own state, separate from IsBattle() and from the panel's isBattleStatus. The attack
// handlers test this one, the field handlers test IsBattle(), and IsReadySearch tests the panel
// flag, so a change to one does not carry over to the others. Without a match it is None, which
// fails both the Battle and the Idle checks.
IngameStatus GameStatus()
{
    return Ingame::inst != nullptr ? Ingame::inst->game().gameStatus : IngameStatus::None;
}

// True once the mode has been set to PLAYEND, as OnClickGiveUp does at the end of its local path.
// It blocks a second give-up popup and ends the no-move routine.
bool IsPlayEnd()
{
    return QeGameManager::Instance().p_modeStatus() == QeE_GAME_MODE::PLAYEND;
}

// A reference that resolves to nothing is skipped, so callers need no check of their own for a
// widget that was not found.
void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown)
{
    if (engine::SceneObject* found = object.Get())
        found->SetActive(shown);
}

const SkillData* SkillOf(const CharacterSkillContext* ctx)
{
    return ctx != nullptr ? ctx->skillData : nullptr;
}

} // namespace

// ---- Binding ----

void Ingame_Basic::BindCommands()
{
    // Paths are relative to this panel and must match the widget tree. One node can be bound
    // several times under different types: FieldCommand is held both as an object to switch on and
    // off and as a tween to fade.
    const hud_children::Binder bind(*this, "Ingame_Basic");
    FieldCommand = bind.Object("FieldCommand");
    fieldCommandTween = bind.Get<engine::TweenAlpha>("FieldCommand");
    fieldSkillButton = bind.Get<SkillButton>("FieldCommand/Skill");
    potentialButton = bind.Get<SkillButton>("FieldCommand/Potential");
    FieldBtn1 = bind.Object("FieldCommand/Button_01");
    moveCollider = bind.Get<engine::ui::UIBoxCollider>("FieldCommand/Button_01");
    moveButtonCoolDown = bind.Get<ButtonCoolDownControl>("FieldCommand/Button_01/CoolDown");
    FieldBtn2 = bind.Object("FieldCommand/Button_02");
    restButton = bind.Get<TessTweenButton>("FieldCommand/Button_02");
    restCollider = bind.Get<engine::ui::UIBoxCollider>("FieldCommand/Button_02");
    FieldBtn3 = bind.Object("FieldCommand/Button_03");

    CombatCommand = bind.Object("CombatCommand");
    combatCommandTween = bind.Get<engine::TweenAlpha>("CombatCommand");
    combatSkillButton = bind.Get<SkillButton>("CombatCommand/Skill");
    FirstAttackBtn = bind.Object("CombatCommand/Button_01");
    lbFirstAttackBtn = bind.Get<engine::ui::UILabel>("CombatCommand/Button_01/Label_Atk");
    FirstAttackBtnIcon = bind.Get<engine::ui::UISprite>("CombatCommand/Button_01/Spr_Icon");
    SecondAttackBtn = bind.Object("CombatCommand/Button_02");
    lbSecondAttackBtn = bind.Get<engine::ui::UILabel>("CombatCommand/Button_02/Label_Atk");
    SecondAttackBtnIcon = bind.Get<engine::ui::UISprite>("CombatCommand/Button_02/Spr_Icon");
    RunAwayBtn = bind.Object("CombatCommand/Button_03");
    lbRunAwayBtn = bind.Get<engine::ui::UILabel>("CombatCommand/Button_03/Label_RunAway");
    sprRunAwayIcon = bind.Get<engine::ui::UISprite>("CombatCommand/Button_03/Spr_Icon");
    searchCollider = bind.Object("SearchCollider");

    // Each press is bound to its button's tween button; the handlers hold the panel weakly.
    engine::Ref<Ingame_Basic> self(this);
    // Captures the binder by reference, which holds because press is called only inside this
    // method. A path without a tween button is skipped and its press stays unbound.
    auto press = [&bind](const char* path, std::function<void()> handler)
    {
        if (TessTweenButton* button = bind.Get<TessTweenButton>(path))
            button->SetClickCallback(std::move(handler));
    };
    // Wraps a member function so that a press arriving after the panel has gone finds no panel and
    // does nothing.
    auto call = [self](void (Ingame_Basic::*method)())
    {
        return [self, method]
        {
            if (Ingame_Basic* hud = self.Get())
                (hud->*method)();
        };
    };
    press("FieldCommand/Button_01", call(&Ingame_Basic::OnClickMoveBtn));
    press("FieldCommand/Button_02", call(&Ingame_Basic::OnClickRestBtn));
    press("FieldCommand/Button_03", call(&Ingame_Basic::OnClickChangeStanceBtn));
    press("FieldCommand/Skill/Button", call(&Ingame_Basic::OnUseFieldSkill));
    press("FieldCommand/Potential/Button", call(&Ingame_Basic::OnUsePotential));
    press("CombatCommand/Skill/Button", call(&Ingame_Basic::OnUseCombatSkill));
    press("CombatCommand/Button_01", call(&Ingame_Basic::OnClickAttack1));
    press("CombatCommand/Button_03", call(&Ingame_Basic::OnClickRunAway));
    press("SearchCollider", call(&Ingame_Basic::OnClickSearch));
    // Bound apart from the others because OnClickAttack2 takes the button itself, to clear its
    // click list after the first send. The button is held by reference too, so the handler may
    // receive null and has to check for it.
    if (TessTweenButton* second = bind.Get<TessTweenButton>("CombatCommand/Button_02"))
    {
        engine::Ref<TessTweenButton> button(second);
        second->SetClickCallback(
            [self, button]
            {
                if (Ingame_Basic* hud = self.Get())
                    hud->OnClickAttack2(button.Get());
            });
    }
}

SkillButton* Ingame_Basic::p_fieldSkillButton() const
{
    return fieldSkillButton.Get();
}
SkillButton* Ingame_Basic::p_potentialButton() const
{
    return potentialButton.Get();
}
SkillButton* Ingame_Basic::p_combatSkillButton() const
{
    return combatSkillButton.Get();
}
ButtonCoolDownControl* Ingame_Basic::p_moveButtonCoolDown() const
{
    return moveButtonCoolDown.Get();
}

// ---- Command sets ----

void Ingame_Basic::ShowSet(engine::TweenAlpha* tween, bool on)
{
    // Forward shows the set and reverse hides it. Only the tween plays here; the set's object is
    // switched on or off separately by SetActiveFieldBtn.
    if (tween == nullptr)
        return;
    if (on)
        tween->PlayForward();
    else
        tween->PlayReverse();
}

// Besides playing the tween, this enables or disables the field skill button, so the skill does
// not stay usable on a hidden set. CombatBtnActive has no such step.
void Ingame_Basic::FieldBtnActive(bool on)
{
    if (SkillButton* button = fieldSkillButton.Get())
        button->EnableButton(on);
    _fieldSetShown = on;
    ShowSet(fieldCommandTween.Get(), on);
}

void Ingame_Basic::CombatBtnActive(bool on)
{
    _combatSetShown = on;
    ShowSet(combatCommandTween.Get(), on);
}

// Puts the panel flag and both sets in step: exactly one set is shown, the combat one when
// isBattle is true.
void Ingame_Basic::SetBtnStatusBattle(bool isBattle)
{
    isBattleStatus = isBattle;
    FieldBtnActive(!isBattle);
    CombatBtnActive(isBattle);
}

// Flips to the other set. If the panel was in battle, wasBattle is true, so the field set comes on
// and the combat set goes off; otherwise the reverse.
void Ingame_Basic::AutoChange()
{
    const bool wasBattle = isBattleStatus;
    isBattleStatus = !isBattleStatus;
    FieldBtnActive(wasBattle);
    CombatBtnActive(!wasBattle);
}

// 1 and 2 hide the whole field set; any other value, such as the 0 from OnEndBattle, brings back
// all its buttons. The field skill button returns only if a field skill has been stored.
void Ingame_Basic::SetActiveFieldBtn(int32_t n)
{
    if (n == 1 || n == 2)
    {
        SetShown(FieldCommand, false);
        return;
    }
    SetShown(FieldBtn1, true);
    SetShown(FieldBtn2, true);
    SetShown(FieldBtn3, true);
    SetShown(FieldCommand, true);
    if (SkillButton* button = fieldSkillButton.Get())
        button->SetActive(fieldSkillData != nullptr);
    if (SkillButton* button = potentialButton.Get())
        button->SetActive(true);
}

// 1 leaves only the first attack, 2 only the second attack and 3 only the run away button. Any
// other value shows all three.
void Ingame_Basic::SetActiveCombatBtn(int32_t n)
{
    SetShown(FirstAttackBtn, n != 2 && n != 3);
    SetShown(SecondAttackBtn, n != 1 && n != 3);
    SetShown(RunAwayBtn, n != 1 && n != 2);
}

// The flag records what was asked for even when no collider is bound.
void Ingame_Basic::SetMoveBtnColliderEnabled(bool on)
{
    _moveButtonsActive = on;
    if (engine::ui::UIBoxCollider* collider = moveCollider.Get())
        collider->SetEnabled(on);
}

void Ingame_Basic::ActiveSearchCollider(bool on)
{
    _searchColliderActive = on;
    SetShown(searchCollider, on);
}

// The shared gate for the field skill, chat, alive list and character info buttons. Both halves
// are needed: a surprise attack leaves isBattleStatus false, and then only the closed search
// collider keeps these buttons shut.
bool Ingame_Basic::IsReadySearch() const
{
    return !isBattleStatus && _searchColliderActive;
}

// ---- Fights ----

void Ingame_Basic::OnStartBattle(BattleMode battleMode, const BattleUserInfo& target)
{
    // The target is kept for the whole fight, since every attack and combat skill request reads
    // its class and name from here.
    attackTargetInfo = target;
    // The attack buttons are set from the weapon equipped now, before the combat set fades in, so
    // it does not appear with the previous fight's weapon.
    ReplaceAttackButtons();
    ActiveSearchCollider(false);
    SetActiveInventory(false);
    SetRunAwayBtn(true);
    FieldBtnActive(false);
    if (battleMode == BattleMode::SurpriseAttack || battleMode == BattleMode::CounterAttack)
    {
        // The fight plays at once: no command set until it ends.
        SetActiveFieldBtn(2);
        // The panel flag stays false here although a fight is on. The field tween is played
        // forward under the object that was just hidden, so the set is already faded in when
        // OnEndBattle switches the object on again.
        isBattleStatus = false;
        FieldBtnActive(true);
        CombatBtnActive(false);
        return;
    }
    isBattleStatus = true;
    FieldBtnActive(false);
    CombatBtnActive(true);
}

void Ingame_Basic::OnEndBattle()
{
    QeLogger::Log("[Ingame_Basic] OnEndBattle");
    ActiveSearchCollider(true);
    SetActiveInventory(true);
    // Needed after a surprise or counter attack, where OnStartBattle switched the whole field set
    // off; playing the tween alone would not bring the object back.
    SetActiveFieldBtn(0);
    isBattleStatus = false;
    FieldBtnActive(true);
    CombatBtnActive(false);
    // The fight view has already put the match back to Idle, so the casting panel's hide does not
    // end this fight a second time.
    if (IngameUIManager* ui = IngameUIManager::Instance())
        ui->HideCastingUI();
    // From here on attack presses are refused, and a combat skill whose cast finishes late finds
    // no target and sends nothing.
    attackTargetInfo.reset();
}

// Offers one weapon attack, that of the equipped type. The second type is reset to NONE, which
// hides its button. SetCombatBtn runs last and shows the first button again even for NONE, so bare
// hands still leave an attack to press.
void Ingame_Basic::ReplaceAttackButtons()
{
    firstWeaponType =
        Ingame::inst != nullptr ? Ingame::inst->player().GetEquipFamiliarity() : QeE_WEAPON_TYPE::NONE;
    secondWeaponType = QeE_WEAPON_TYPE::NONE;
    SetFirstAttackType(firstWeaponType);
    SetSecondAttackType(QeE_WEAPON_TYPE::NONE);
    SetCombatBtn();
}

namespace
{
// NONE hides the button and leaves its label and icon as they were; any other type fills both
// before the button is shown.
void SetAttackButton(const engine::Ref<engine::SceneObject>& button, const engine::Ref<engine::ui::UILabel>& label,
                     const engine::Ref<engine::ui::UISprite>& icon, QeE_WEAPON_TYPE type)
{
    if (type == QeE_WEAPON_TYPE::NONE)
    {
        SetShown(button, false);
        return;
    }
    if (engine::ui::UILabel* text = label.Get())
        text->SetText(WeaponTypeLookups::GetName(type));
    if (engine::ui::UISprite* sprite = icon.Get())
        sprite->SetSpriteName(WeaponTypeExtension::GetIconName(type));
    SetShown(button, true);
}
} // namespace

void Ingame_Basic::SetFirstAttackType(QeE_WEAPON_TYPE type)
{
    SetAttackButton(FirstAttackBtn, lbFirstAttackBtn, FirstAttackBtnIcon, type);
}

void Ingame_Basic::SetSecondAttackType(QeE_WEAPON_TYPE type)
{
    SetAttackButton(SecondAttackBtn, lbSecondAttackBtn, SecondAttackBtnIcon, type);
}

// Shows the combat skill only if the character has one, so InitCharacterSpecialty has to have
// stored it before the fight starts.
void Ingame_Basic::SetCombatBtn()
{
    if (SkillButton* button = combatSkillButton.Get())
        button->SetActive(combatSkillData != nullptr);
    SetShown(FirstAttackBtn, true);
    SetShown(SecondAttackBtn, false);
    SetShown(RunAwayBtn, true);
}

// The same button serves two purposes: on, it reads as running away; off, as a plain confirmation.
// Its press handler is the same in both cases.
void Ingame_Basic::SetRunAwayBtn(bool on)
{
    if (engine::ui::UISprite* icon = sprRunAwayIcon.Get())
        icon->SetSpriteName(on ? kRunAwayIcon : "");
    if (engine::ui::UILabel* label = lbRunAwayBtn.Get())
        label->SetText(on ? LocalizationDB::Dynamic("도망가기") : std::string("확인"));
}

// ---- Move ----

void Ingame_Basic::OnClickMoveBtn()
{
    // Presses are ignored until the intro has ended. With no intro effect at all the button works
    // at once.
    if (const IntroEffect* intro = IntroEffect::Instance(); intro != nullptr && !intro->IsEnd())
        return;
    PlayButtonSound();
    // The click sound has already played, so a press during the cooldown is heard but opens
    // nothing.
    if (!IsRemianMoveCoolDown() && !IsBattle())
        ViewMap();
}

void Ingame_Basic::ViewMap()
{
    // Counts every call, including those that return below without opening the map.
    ++_mapViews;
    Ingame_Socket* socket = Ingame_Socket::Instance();
    // A potential being cast is ended before the map opens. Other timed actions, such as a rest,
    // are left running.
    if (const CastingUI* casting = CastingUI::Instance(); casting != nullptr && casting->IsPotentialCast() && socket)
        socket->EndCast();
    // When play has ended while the match still stands in a fight, the call closes that fight and
    // opens no map.
    if (IsPlayEnd() && GameStatus() == IngameStatus::Battle)
    {
        if (BattleManager* battle = BattleManager::Instance())
            battle->ForceEndBattle();
        return;
    }
    Ingame_MiniMap* map = Ingame_MiniMap::Instance();
    if (map == nullptr)
        return;
    if (socket != nullptr)
    {
        const bool combatTutorial = GuidedMatch::code == QeE_TUTORIAL_CODE::Combat;
        // The guided combat match asks for the AI locations; every other match asks for the public
        // marks.
        socket->FindEverythingLocation(
            static_cast<int32_t>(combatTutorial ? M::VarietyLocation::AI : M::VarietyLocation::PublicMark));
        if (Ingame::inst != nullptr)
        {
            engine::Ref<Ingame_Socket> weakSocket(socket);
            // Each matching skill context has its own kind of location shown as well. The socket
            // is held weakly, so the callback does nothing once the socket has gone.
            Ingame::inst->player().FindSkillContextByEverythingLocation(
                [weakSocket](CharacterSkillContext& context)
                {
                    if (Ingame_Socket* live = weakSocket.Get())
                        live->ViewFieldSkill(context.GetVarietyLocation());
                });
        }
    }
    // The field state is refreshed before the popup opens, and the safety effect is set after it,
    // from the map's own time. The effect is skipped in local play, where there is no socket.
    if (Ingame::inst != nullptr)
        Ingame::inst->eventManager().UpdateField();
    map->openPopup();
    if (socket != nullptr)
        map->SetSafetyEffect(map->p_time());
}

// The member only remembers the length last asked for. Whether the move button is still held is
// decided by the cover, as IsRemianMoveCoolDown shows.
void Ingame_Basic::StartMoveCoolDown(float seconds)
{
    _moveCoolDown = seconds;
    if (ButtonCoolDownControl* cover = moveButtonCoolDown.Get())
        cover->StartCoolDown(seconds, nullptr, nullptr);
}

// Without a bound cover this is always false, so neither the move button nor a map-using field
// skill is held back.
bool Ingame_Basic::IsRemianMoveCoolDown() const
{
    const ButtonCoolDownControl* cover = moveButtonCoolDown.Get();
    return cover != nullptr && cover->IsDuration();
}

// ---- Status effects on the buttons ----

void Ingame_Basic::OnDisableBtn(StatusEffectContext* ctx)
{
    // Only three effects touch the buttons: 12306 holds the move button for 5 seconds, 13003 for 3
    // seconds, and 12506 blocks the combat skill. Any other effect, or one without data, changes
    // nothing.
    if (ctx == nullptr || ctx->data == nullptr)
        return;
    switch (ctx->data->skillId)
    {
    case kMoveHoldLong:
        StartMoveCoolDown(5.0f);
        break;
    case kMoveHoldShort:
        StartMoveCoolDown(3.0f);
        break;
    case kCombatSkillBlock:
        if (SkillButton* button = combatSkillButton.Get())
            button->SetBlockButton();
        break;
    default:
        break;
    }
}

// The counterpart of OnDisableBtn, given only the id because the effect is ending. A move hold is
// replaced by one of zero length, whichever of the two effects began it.
void Ingame_Basic::OnEnableBtn(int32_t skillId)
{
    if (skillId == kMoveHoldLong || skillId == kMoveHoldShort)
    {
        StartMoveCoolDown(0.0f);
        return;
    }
    if (skillId != kCombatSkillBlock)
        return;
    if (SkillButton* button = combatSkillButton.Get())
        button->SetEnableButton();
    // Enabling the button is not enough: the skill may still be cooling down or out of stacks, so
    // its status and cooldown are applied again from its context.
    if (combatSkillData != nullptr && Ingame::inst != nullptr)
        OnUpdateSkillStatus(Ingame::inst->player().FindSkillContext(combatSkillData->skillId));
}

// ---- Rest and stance ----

void Ingame_Basic::OnClickRestBtn()
{
    if (IsBattle())
        return;
    PlayButtonSound();
    // The button is a toggle. With nothing running it opens the rest popup; while a rest, cast or
    // other timed action runs, the same press asks the socket to end it.
    if (!IsTimedActionRunning())
    {
        if (GameStatus() == IngameStatus::Battle)
        {
            QeLogger::LogWarning("[Ingame_Basic.OnClickRestBtn] game status is battle");
            return;
        }
        if (Ingame_Rest* rest = Ingame_Rest::Instance())
            rest->openPopup();
        return;
    }
    if (Ingame_Socket* socket = Ingame_Socket::Instance())
        socket->EndRest();
}

void Ingame_Basic::DisableRestButton(const M::FieldStatusNoti& noti)
{
    // A notification without a status set counts as id 0, which matches neither case below.
    const int32_t skillId = noti.fieldStatusSet ? noti.fieldStatusSet->skillId : 0;
    if (skillId == kRestBlockStatus)
    {
        _restGreyed = true;
        if (TessTweenButton* button = restButton.Get())
            button->GrayScale(true, true);
        if (engine::ui::UIBoxCollider* collider = restCollider.Get())
            collider->SetEnabled(false);
    }
    // The status affects only a player who has this skill; for everyone else the field skill
    // button stays as it is.
    if (skillId == kFieldSkillSelfBlock && Ingame::inst != nullptr &&
        Ingame::inst->player().FindSkillContext(kFieldSkillSelfBlock) != nullptr)
    {
        if (SkillButton* button = fieldSkillButton.Get())
            button->SetBlockBlackButton();
    }
}

void Ingame_Basic::EnableRestButton(const M::FieldStatusNoti& /*noti*/)
{
    EnableForceRestButton();
}

void Ingame_Basic::EnableForceRestButton()
{
    // The greying is undone only if DisableRestButton applied it, so repeated calls do not replay
    // the colour change.
    if (_restGreyed)
    {
        _restGreyed = false;
        if (TessTweenButton* button = restButton.Get())
            button->GrayScale(false, true);
    }
    // Checked apart from the grey flag, so a collider that was switched off by other means is
    // opened again too.
    if (engine::ui::UIBoxCollider* collider = restCollider.Get(); collider != nullptr && !collider->Enabled())
        collider->SetEnabled(true);
}

void Ingame_Basic::OnClickChangeStanceBtn()
{
    if (IsBattle())
        return;
    PlayButtonSound();
    // No match or no field character counts as not being in battle stance, so the stance asked for
    // is then BATTLE.
    const bool battleStance = Ingame::inst != nullptr && Ingame::inst->player().fieldCharacter &&
                              Ingame::inst->player().fieldCharacter->characterStance == CharacterStance::BATTLE;
    const CharacterStance next = battleStance ? CharacterStance::AVOID : CharacterStance::BATTLE;
    if (Ingame_Socket* socket = Ingame_Socket::Instance())
    {
        // With a socket the local stance is not touched here; the request goes out and the reply
        // is only checked for failure. Writing the stance at this point would show a change that
        // may yet be refused.
        socket->SendChangeStance(next,
                                 [](bool succeeded)
                                 {
                                     if (!succeeded)
                                         QeLogger::LogError("[Ingame_Basic.OnClickChangeStanceBtn] result is null");
                                 });
        return;
    }
    // Local scripted play: the stance changes here.
    if (Ingame::inst != nullptr && Ingame::inst->player().fieldCharacter)
    {
        Ingame::inst->player().fieldCharacter->characterStance = next;
        Ingame::inst->eventManager().UpdateCharacterStance(next);
    }
    if (Ingame_MainCollider* backdrop = Ingame_MainCollider::Instance())
        backdrop->Close();
}

// ---- Skill buttons ----

void Ingame_Basic::InitCharacterSpecialty()
{
    if (Ingame::inst == nullptr)
        return;
    // A snapshot: a button's update may reach the player context.
    const auto contexts = Ingame::inst->player().p_skillContexts();
    // Sorts each skill by how it is activated and stores its data for the press handlers. If two
    // contexts share a type, the later one wins and its button is initialised again. Contexts
    // without skill data are skipped.
    for (const auto& context : contexts)
    {
        if (!context || context->skillData == nullptr)
            continue;
        switch (context->GetActivateType())
        {
        case SkillActivateType::Passive:
            passiveSkillData = context->skillData;
            QeLogger::LogTrace("Ingame_Basic", "SetPassiveSkill", context->skillData->GetName());
            break;
        case SkillActivateType::Field:
            fieldSkillData = context->skillData;
            if (SkillButton* button = fieldSkillButton.Get())
                button->Init(*context);
            QeLogger::LogTrace("Ingame_Basic", "SetFieldSkill", context->skillData->GetName());
            break;
        case SkillActivateType::Combat:
            combatSkillData = context->skillData;
            if (SkillButton* button = combatSkillButton.Get())
                button->Init(*context);
            break;
        case SkillActivateType::Potential:
            potentialData = context->skillData;
            if (SkillButton* button = potentialButton.Get())
                button->Init(*context);
            break;
        default:
            break;
        }
    }
    // A second pass, so that every button has been initialised before statuses and cooldowns are
    // applied. Empty entries are passed on as well; OnUpdateSkillStatus logs them and returns.
    for (const auto& context : contexts)
        OnUpdateSkillStatus(context.get());
}

namespace
{
// Passive and other types have no button and give null, which the callers take as nothing to
// update.
SkillButton* ButtonOf(SkillActivateType type, SkillButton* field, SkillButton* potential, SkillButton* combat)
{
    switch (type)
    {
    case SkillActivateType::Potential:
        return potential;
    case SkillActivateType::Combat:
        return combat;
    case SkillActivateType::Field:
        return field;
    default:
        return nullptr;
    }
}
} // namespace

// Carries one context's state to its button: first the status and stack check, then the cooldown
// and stack counts.
void Ingame_Basic::OnUpdateSkillStatus(CharacterSkillContext* ctx)
{
    const SkillData* data = SkillOf(ctx);
    if (data == nullptr)
    {
        QeLogger::LogWarning("[Ingame_Basic.OnUpdateSkillStatus] data is null");
        return;
    }
    if (SkillButton* button = ButtonOf(data->skillActivateType(), fieldSkillButton.Get(), potentialButton.Get(),
                                       combatSkillButton.Get()))
        button->OnUpdateSkillStatus(ctx->skillStatus, ctx->CheckStatusStackType());
    OnStartButtonCooltime(data, ctx->cooltime, ctx->initialCooltime, ctx->stack, ctx->maxStack);
}

void Ingame_Basic::OnStartButtonCooltime(const SkillData* data, float cooltime, float initCooltime, int32_t stack,
                                         int32_t maxStack)
{
    if (data == nullptr)
    {
        QeLogger::LogWarning("[Ingame_Basic.OnStartButtonCooltime] data is null");
        return;
    }
    if (SkillButton* button = ButtonOf(data->skillActivateType(), fieldSkillButton.Get(), potentialButton.Get(),
                                       combatSkillButton.Get()))
        button->StartCoolTime(cooltime, initCooltime, stack, maxStack, data->stackType);
}

// Swaps the name and icon on a button. For a potential or field skill the stored data changes as
// well, so the next press uses the new skill; for a combat skill the press keeps sending the old
// id.
void Ingame_Basic::OnChangeSkillButton(const SkillData* data, const std::string& name, const std::string& icon)
{
    if (data == nullptr)
        return;
    SkillButton* button = nullptr;
    switch (data->skillActivateType())
    {
    case SkillActivateType::Potential:
        potentialData = data;
        button = potentialButton.Get();
        break;
    case SkillActivateType::Combat:
        // The stored combat skill stays; only the button's face changes.
        button = combatSkillButton.Get();
        break;
    case SkillActivateType::Field:
        fieldSkillData = data;
        FieldSkillName = name;
        button = fieldSkillButton.Get();
        break;
    default:
        return;
    }
    if (button != nullptr)
        button->OnChangeSkillButton(name, icon);
}

// ---- Skills ----

void Ingame_Basic::OnUseFieldSkill()
{
    // The context is looked up afresh at each press, because what may be used depends on its
    // present state and not on what was stored at the start.
    if (!IsReadySearch() || fieldSkillData == nullptr || Ingame::inst == nullptr)
        return;
    CharacterSkillContext* context = Ingame::inst->player().FindSkillContext(fieldSkillData->skillId);
    if (context == nullptr)
        return;
    // A skill that works through the map shares the move button's hold; otherwise it would be a
    // way round a move cooldown.
    if (context->isUsingMap && IsRemianMoveCoolDown())
        return;
    // A skill that needs no further choice is used at once. One that does opens the panel, which
    // is given the skill id before it opens.
    if (!context->IsUsePanel())
    {
        UseSkill(fieldSkillData);
        return;
    }
    if (FieldSkillPanel* panel = FieldSkillPanel::Instance())
    {
        panel->SetSkillId(fieldSkillData->skillId);
        panel->openPopup();
    }
}

void Ingame_Basic::OnUsePotential()
{
    const IngameStatus status = GameStatus();
    // Stricter than the field skill: anything but Idle refuses, so a potential cannot start during
    // a fight or while another cast has the match in FieldCasting.
    if (status != IngameStatus::Idle)
    {
        QeLogger::Debug("[Ingame_basic.OnUsePotential] return : Ingame.inst.game.gameStatus  = {0}",
                        std::string(engine::Enum<IngameStatus>::Name(status)));
        return;
    }
    UseSkill(potentialData);
}

// The common path for field skills and potentials. The press sound comes before the null check on
// data, so a button without a skill still clicks but sends nothing.
void Ingame_Basic::UseSkill(const SkillData* data)
{
    if (IsBattle())
        return;
    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (socket == nullptr)
    {
        QeLogger::LogError("[Ingame_Basic.OnUseFieldSkill] Ingame_Socket null");
        return;
    }
    PlayButtonSound();
    if (data == nullptr)
        return;
    // The running rest or cast is ended first, so that the new skill does not compete with it for
    // the one casting circle.
    if (IsTimedActionRunning())
    {
        QeLogger::Log("[Ingame_Basic.UseSkill] End rest");
        socket->EndRest();
    }
    // An instant skill is requested straight away. For example, a casting time of 0 sends now,
    // while 3 goes through StartCasting below with the request as its callback.
    if (data->castingTime < 1)
    {
        socket->RequestUseFieldSkill(data);
        return;
    }
    // The voice line is for field skills with a real cast. Potentials and skills logged as
    // Cast_Effect stay silent.
    if (data->skillActivateType() == SkillActivateType::Field && data->skillLogNotiType != SkillLogNotiType::Cast_Effect &&
        Ingame::inst != nullptr)
        QeSoundManager::Instance().PlayVoice(QeE_VOICE_TYPE::CHARACTER, Ingame::inst->player().SkinType(),
                                             QeE_CHARACTER_SITUATION::SKILL_FIELD_1, "", false);
    // The cast can outlast the socket; the weak reference then makes the finished cast do nothing.
    engine::Ref<Ingame_Socket> weakSocket(socket);
    socket->StartCasting(
        *data,
        [weakSocket, data]
        {
            if (Ingame_Socket* live = weakSocket.Get())
                live->RequestUseFieldSkill(data);
        },
        false);
}

// Shows the casting bar from the panel itself, apart from the socket's StartCasting that the press
// handlers use. The callback runs only when there is no casting time, and then immediately.
void Ingame_Basic::StartCasting(const SkillData* data, std::function<void()> callback)
{
    if (data == nullptr)
        return;
    if (data->castingTime <= 0)
    {
        if (callback)
            callback();
        return;
    }
    // As it stands, a cast above 0 s only shows the bar: the given action is not run at its end.
    if (Ingame::inst != nullptr && Ingame::inst->game().gameStatus != IngameStatus::Battle)
        Ingame::inst->game().gameStatus = IngameStatus::FieldCasting;
    if (IngameUIManager* ui = IngameUIManager::Instance())
        ui->ShowCastingUI(
            data->skillId, static_cast<float>(data->castingTime), data->GetIconSprite(),
            LocalizationDB::StringFormat("시전중", data->GetName()),
            []
            {
                // Returns to Idle only if the state is still FieldCasting. A fight that began
                // during the cast has set its own state, and overwriting it would shut the attack
                // buttons.
                if (Ingame::inst != nullptr && Ingame::inst->game().gameStatus == IngameStatus::FieldCasting)
                    Ingame::inst->game().gameStatus = IngameStatus::Idle;
            },
            false);
}

void Ingame_Basic::OnUseCombatSkill()
{
    if (GameStatus() != IngameStatus::Battle)
    {
        QeLogger::LogWarning("[OnUseCombatSkill] status is not battle");
        return;
    }
    // One action at a time: the flag is shared with both attacks and running away, so whichever is
    // pressed first locks out the rest until SetActiveAction(false) is called.
    if (_activeAction)
        return;
    SetActiveAction(true);
    PlayButtonSound();
    Ingame_Socket* socket = Ingame_Socket::Instance();
    // No skill, no casting time or no socket skips the cast. RequestUseCombatSkill makes its own
    // checks, so it may be called without any of them.
    if (combatSkillData == nullptr || combatSkillData->castingTime < 1 || socket == nullptr)
    {
        RequestUseCombatSkill();
        return;
    }
    // Only another player is told of being targeted, and before the cast starts; a monster gets no
    // such message.
    if (attackTargetInfo && !attackTargetInfo->isMonster)
        socket->TargetingEnemy(attackTargetInfo->BattleTargetName());
    engine::Ref<Ingame_Basic> self(this);
    socket->StartCasting(
        *combatSkillData,
        [self]
        {
            if (Ingame_Basic* hud = self.Get())
                hud->RequestUseCombatSkill();
        },
        false);
}

void Ingame_Basic::RequestUseCombatSkill()
{
    // Checked again here because this may run at the end of a cast, by which time OnEndBattle may
    // have dropped the target.
    if (!attackTargetInfo)
    {
        QeLogger::Log("[Ingame_Basic.OnUseCombatSkill] attackTargetInfo is null");
        return;
    }
    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (socket == nullptr || combatSkillData == nullptr || Ingame::inst == nullptr)
        return;
    socket->UseCombatAbility(attackTargetInfo->monsterClass, attackTargetInfo->BattleTargetName(),
                             Ingame::inst->player().GetEquipFamiliarity(), combatSkillData->skillId);
}

// ---- Attacks and run away ----

void Ingame_Basic::OnClickAttack1()
{
    // State and target are checked before the action flag is raised. A refused press therefore
    // leaves the flag down and does not lock the other combat buttons.
    if (GameStatus() != IngameStatus::Battle)
    {
        QeLogger::LogWarning("[OnClickAttack1] status is not battle");
        return;
    }
    if (!attackTargetInfo)
    {
        QeLogger::Log("[Ingame_Basic.OnClickAttack1] attackTargetInfo is null");
        return;
    }
    QeLogger::Debug("OnClickAttack1 :: GetActiveAction() = {0}", _activeAction);
    if (_activeAction)
        return;
    SetActiveAction(true);
    PlayButtonSound();
    if (Ingame_Socket* socket = Ingame_Socket::Instance())
    {
        socket->StartAttack(attackTargetInfo->monsterClass, attackTargetInfo->BattleTargetName(), firstWeaponType);
        return;
    }
    // Without a socket the fight is played from the results prepared for the scenario.
    LocalFight();
}

// Follows the same order of checks as OnClickAttack1 but sends the second weapon type, and has no
// local fight to fall back on.
void Ingame_Basic::OnClickAttack2(TessTweenButton* button)
{
    if (GameStatus() != IngameStatus::Battle)
    {
        QeLogger::LogWarning("[OnClickAttack2] status is not battle");
        return;
    }
    if (!attackTargetInfo)
    {
        QeLogger::Log("[Ingame_Basic.OnClickAttack2] attackTargetInfo is null");
        return;
    }
    QeLogger::Debug("OnClickAttack2 :: GetActiveAction() = {0}", _activeAction);
    if (_activeAction)
        return;
    SetActiveAction(true);
    PlayButtonSound();
    // This button sends once; its later presses reach nothing.
    if (button != nullptr)
        button->onClick.clear();
    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (socket == nullptr)
    {
        QeLogger::LogError("아직 추가타입 로컬 전투가 미구현입니다.");
        return;
    }
    socket->StartAttack(attackTargetInfo->monsterClass, attackTargetInfo->BattleTargetName(), secondWeaponType);
}

void Ingame_Basic::OnClickRunAway()
{
    if (GameStatus() != IngameStatus::Battle)
    {
        QeLogger::LogWarning("[OnClickRunAway] status is not battle");
        return;
    }
    if (_activeAction)
        return;
    SetActiveAction(true);
    PlayButtonSound();
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::SEARCH_MEET_RUNAWAY);
    if (BattleManager* battle = BattleManager::Instance())
        battle->ForceEndBattle();
    // The fight view is closed locally in any case. The socket is told only when the match has an
    // observer.
    if (Ingame::inst != nullptr && Ingame::inst->game().ExistObserver)
    {
        if (Ingame_Socket* socket = Ingame_Socket::Instance())
            socket->SendRunaway();
    }
}

// Raised by the combat handlers and lowered by calling this with false. While it is up, attacks,
// the combat skill and running away are all ignored.
void Ingame_Basic::SetActiveAction(bool flag)
{
    QeLogger::Debug("[Ingame_Basic.SetActiveAction] _flag = {0}", flag);
    _activeAction = flag;
}

// Plays one prepared result as a fight. Results are taken from the back of the stack, so the last
// one pushed is played first.
void Ingame_Basic::LocalFight()
{
    if (QeGameManager::Instance().IsLoadedScene(QeE_GAMESCENE_TYPE::PrologueTutorial))
        return;
    if (Ingame::inst == nullptr)
        return;
    GameContext& game = Ingame::inst->game();
    // The exact type is compared, so a class derived from ScenarioGameContext does not count. The
    // static_cast is valid only because of this match.
    auto* scenario = typeid(game) == typeid(ScenarioGameContext) ? static_cast<ScenarioGameContext*>(&game) : nullptr;
    if (scenario == nullptr)
    {
        QeLogger::LogError("시나리오 모드가 아닌 로컬 전투는 구현되지 않았습니다.");
        return;
    }
    BattleManager* battle = BattleManager::Instance();
    // An empty stack and a null entry both end the fight. The null entry is popped as well, so the
    // next fight does not meet it again.
    if (scenario->actionResultStack.empty() || !scenario->actionResultStack.back())
    {
        if (!scenario->actionResultStack.empty())
            scenario->actionResultStack.pop_back();
        QeLogger::LogError("[Ingame_Basic] 연출로 예약된 ActionResult가 존재하지 않습니다.");
        if (battle != nullptr)
            battle->ForceEndBattle();
        return;
    }
    // The local shared pointer keeps the result alive after it is popped; everything below still
    // reads it.
    const std::shared_ptr<M::ActionResult> result = scenario->actionResultStack.back();
    scenario->actionResultStack.pop_back();
    const int32_t monsterClass = result->monsterClass.value_or(0);
    BattleUserInfo enemy;
    // No class, or class 0, means the enemy is a player, looked up by nickname. If nobody has that
    // name, enemy stays a default BattleUserInfo.
    if (monsterClass == 0)
    {
        if (const M::EnemyInfomation* info = game.GetEnemyInfomation(result->enemyNickname))
            enemy = BattleUserInfo(*info);
    }
    else
    {
        // Against a monster the player's own health is taken from the result first, then the
        // monster's record is built from its health and drop fields.
        if (result->me && result->me->characterAbility)
            Ingame::inst->player().UpdateCharacterHealth(result->me->characterAbility->health,
                                                         result->me->characterAbility->maxHealth);
        M::MonsterInfomation monster;
        monster.dropItemInfo = M::DropItemInfo(result->monsterDropItems, result->monsterRandomDropCount);
        monster.health = result->monsterHealth;
        monster.sigendHealth = result->monsterSignedHealth;
        monster.maxHealth = result->monsterMaxHealth;
        monster.monsterClass = monsterClass;
        enemy = BattleUserInfo(monster);
    }
    if (battle == nullptr)
        return;
    // The view gets the enemy before the fight starts, so the fight opens with the right opponent.
    battle->UpdateEnemy(enemy);
    battle->StartBattle(result->fightInfoList, M::ActionResultLookups::myFightResult(*result), M::ActionResultLookups::enemyFightResult(*result), result->items,
                        firstWeaponType);
}

// ---- Info buttons ----

void Ingame_Basic::OnClickChat()
{
    // Chat is closed in scripted, tutorial and AI matches. These checks come before the sound, so
    // a refused press is silent.
    if (!IsReadySearch() || GuidedMatch::isScripted)
        return;
    if (Ingame::inst != nullptr)
    {
        const PlayMode mode = Ingame::inst->game().p_PlayMode();
        if (mode == PlayMode::TUTORIAL || mode == PlayMode::AI)
            return;
    }
    PlayButtonSound();
    if (ChattingManager* chat = ChattingManager::Instance())
        chat->openPopup();
}

void Ingame_Basic::OnClickAliveList()
{
    if (!IsReadySearch())
        return;
    PlayButtonSound();
    if (Ingame_AliveList* list = Ingame_AliveList::Instance())
        list->openPopup();
}

void Ingame_Basic::OnClickMyInfo()
{
    if (!IsReadySearch())
        return;
    PlayButtonSound();
    if (IngameUIManager* ui = IngameUIManager::Instance())
        ui->OpenCharInfo();
}

void Ingame_Basic::OnClickSearch()
{
    QeLogger::Debug("[OnClickServer]");
    if (SearchManager* search = SearchManager::Instance())
        search->Search();
}

// ---- Giving up ----

std::string Ingame_Basic::GiveUpMessageKey(QeE_TUTORIAL_CODE code, bool cleared)
{
    // Picks the text key by tutorial and by whether it is already cleared. AT_First gives
    // at1_mission_popup_quit1 while uncleared and at1_mission_popup_quit2 afterwards. Outside the
    // listed tutorials cleared makes no difference.
    switch (code)
    {
    case QeE_TUTORIAL_CODE::Basic:
        // The backslash and n stand as two characters: the key is written so.
        return cleared ? "게임을 종료하시겠습니까?"
                       : "튜토리얼을 포기하시겠습니까? \\n튜토리얼을 클리어하면 [00A0FF]50다이아[-]를 받을 수 있습니다.";
    case QeE_TUTORIAL_CODE::AT_First:
        return cleared ? "at1_mission_popup_quit2" : "at1_mission_popup_quit1";
    case QeE_TUTORIAL_CODE::AT_Second:
        return cleared ? "at2_mission_popup_quit2" : "at2_mission_popup_quit1";
    case QeE_TUTORIAL_CODE::Combat:
        return cleared ? "wt_mission_popup_quit2" : "wt_mission_popup_quit1";
    default:
        return "게임을 종료하시겠습니까?";
    }
}

void Ingame_Basic::OnPopupGiveup()
{
    if (IsPlayEnd())
        return;
    PopUpControl* popup = PopUpControl::inst();
    if (popup == nullptr)
    {
        QeLogger::LogWarning("[Ingame_Basic.OnPopupGiveup] no popup control");
        return;
    }
    // Copied now, so the confirmation acts on the tutorial the popup was opened for even if the
    // global code changes while it is up.
    const QeE_TUTORIAL_CODE code = GuidedMatch::code;
    engine::Ref<Ingame_Basic> self(this);
    popup->CustomSimplePopup(
        ButtonCountType::TWO, PopupTitleType::DEFAULT, LocalizationDB::Dynamic("알림"),
        LocalizationDB::Dynamic(GiveUpMessageKey(code, GuidedMatch::cleared)), "예", "아니오",
        [self, code]
        {
            if (Ingame_Basic* hud = self.Get())
                hud->ConfirmGiveup(code);
        },
        nullptr);
}

void Ingame_Basic::ConfirmGiveup(QeE_TUTORIAL_CODE code)
{
    // Only these two tutorials have their step overlay hidden before the give-up itself, so that
    // it does not stay over the defeat.
    if (code == QeE_TUTORIAL_CODE::AT_First || code == QeE_TUTORIAL_CODE::AT_Second)
        MatchGuideSeams::Guide().HideStepOverlay();
    OnClickGiveUp();
}

void Ingame_Basic::OnClickGiveUp()
{
    // The scenario is released on both paths, before anything else, whether the exit goes through
    // the socket or plays locally.
    MatchGuideSeams::Scenario().Release();
    QeLogger::Debug("[OnClickGiveUp]");
    PlayButtonSound();
    if (Ingame_Socket* socket = Ingame_Socket::Instance())
    {
        socket->ExitGame(M::DeadReasonResult(M::DeadReasonResult::Type::GiveUp), nullptr);
        return;
    }
    // Local scripted play: the defeat plays here.
    ActiveSearchCollider(false);
    const M::DeadReasonResult reason(M::DeadReasonResult::Type::GiveUp);
    QeLogger::Debug("[ExitRoom SUCCESS]");
    // A rest or cast still on the circle is closed first, so it does not run on beneath the
    // defeat.
    if (IsTimedActionRunning())
    {
        if (CastingUI* casting = CastingUI::Instance())
            casting->OnEventEndRest();
    }
    if (Ingame_MainCollider* backdrop = Ingame_MainCollider::Instance())
        backdrop->Close();
    if (GameOverEffect* defeat = GameOverEffect::Instance())
    {
        defeat->SetupDeadResult(reason);
        defeat->GameLose();
    }
    // Set last, after the defeat has been started. From then on OnPopupGiveup returns at once.
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYEND);
}

void Ingame_Basic::OnExitGame()
{
    // Leaves through the socket without asking and without the local defeat; with no socket it
    // does nothing.
    if (Ingame_Socket* socket = Ingame_Socket::Instance())
        socket->ExitGame(M::DeadReasonResult(M::DeadReasonResult::Type::GiveUp), nullptr);
}

// ---- The no-move check ----

void Ingame_Basic::StartCheckNoMove(int32_t fieldType, int32_t deadCount)
{
    // Both values are kept even when no check starts, so they always show the latest call.
    _noMoveCheckField = fieldType;
    _noMoveCheckDeadCount = deadCount;
    // The check needs at least one death, the kPowCampField field and, when a match exists, a team
    // mode. With a death count of 0 nothing starts, whatever the field.
    if (deadCount < 1)
        return;
    if (Ingame::inst != nullptr)
    {
        if (!PlayModeExtension::IsTeamMode(Ingame::inst->game().p_PlayMode()) || fieldType != kPowCampField)
            return;
    }
    else if (fieldType != kPowCampField)
        return;
    // Any earlier routine is stopped first; two running together would double the requests and
    // could each give the warnings.
    StopCheckMove();
    coCheckMove = StartRoutine(CheckNoMove());
}

void Ingame_Basic::StopCheckMove()
{
    if (coCheckMove.IsRunning())
        StopRoutine(coCheckMove);
}

// Each warning is looked up, added to the list of warnings given and written to the log.
void Ingame_Basic::ShowNoMoveWarning(const std::string& key)
{
    const std::string text = LocalizationDB::Dynamic(key);
    _noMoveWarnings.push_back(text);
    QeLogger::Log("[Ingame_Basic.CheckNoMove] {0}", text);
}

// Sends a request at once and then after every interval, until play ends, the match goes or the
// player leaves the field. The warned flags belong to one run, so a restarted check may warn
// again.
engine::Routine Ingame_Basic::CheckNoMove()
{
    // Shared with the replies, which may arrive after the routine has gone.
    auto warned = std::make_shared<std::pair<bool, bool>>(false, false);
    engine::Ref<Ingame_Basic> self(this);
    while (true)
    {
        if (Ingame_Socket* socket = Ingame_Socket::Instance())
        {
            // The reply gives the remaining count. Above 4 nothing happens, at 4 or less the first
            // warning is given, at 2 or less the second. Replies of 5, 4, 3, 2 give nothing, the
            // first, nothing, the second; a first reply of 2 gives both at once.
            socket->SendCheckNoMove(
                [self, warned](int32_t remainCount)
                {
                    Ingame_Basic* hud = self.Get();
                    if (hud == nullptr || remainCount > 4)
                        return;
                    if (!warned->first)
                    {
                        warned->first = true;
                        hud->ShowNoMoveWarning("메이지가 당신을 지켜보고 있습니다.");
                    }
                    if (remainCount <= 2 && !warned->second)
                    {
                        warned->second = true;
                        hud->ShowNoMoveWarning("당장 지하통로에서 벗어나세요!");
                    }
                });
        }
        co_await engine::WaitForSeconds{static_cast<double>(kNoMoveCheckInterval)};
        // Tested after the wait and before the next request, so none is sent once the player has
        // left. Leaving is therefore noticed up to one interval late.
        if (IsPlayEnd() || Ingame::inst == nullptr || Ingame::inst->player().currentFieldType != kPowCampField)
            co_return;
    }
}
