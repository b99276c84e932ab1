/*
 * Shows one team-mate in three layers, each adding to the one before: identity and equipment, then
 * area, health and the low-health flicker, then the revive countdown and the tap to move.
 * SetProfile fills an entry through Init and UpdateStatus, and later changes can come through
 * UpdateStatus alone. UpdateStatus stores the area and the health ratio, which the flicker routine
 * and the move tap read afterwards. Init, UpdateStatus and ShowReviveTime bind the children
 * themselves if Awake has not yet done so.
 */
#include "match/hud/TeamPlayerViewEntry.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/lookups/MatchEnumLookups.h"
#include "data/tables/FieldTypeDB.h"
#include "engine/anim/Tween.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISpriteAnimation.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"
#include "match/Ingame.h"
#include "match/hud/IngameUIManager.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/PanelTooltip.h"
#include "match/hud/TeamPlayerWidgets.h"
#include "match/hud/WidgetRefs.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "model/records/FieldCharacter.h"
#include "model/records/FieldType.h"
#include "model/records/MatchEnumExtensions.h"
#include "ui/kit/TessTweenButton.h"

#include <algorithm>
#include <cmath>

namespace
{
namespace M = Varnholt::Model;

using hud_refs::ChildOf;
using hud_refs::Write;


} // namespace

// ---- TeamPlayerViewParent ----

void TeamPlayerViewParent::Awake()
{
    if (!_bound)
        Bind();
}

// Virtual, so the one call from Awake or a first update binds every layer. Each override calls its
// base first, and the flag set here keeps the callers from binding again.
void TeamPlayerViewParent::Bind()
{
    _bound = true;
    engine::SceneObject* root = Owner();
    engine::SceneObject* tag = root->Find("TagSlayer");
    tagSlayer = engine::Ref<engine::SceneObject>(tag);
    profile = ChildOf<engine::ui::UITexture>(root, "Profile");
    nickName = ChildOf<engine::ui::UILabel>(root, "NickName");
    level = ChildOf<engine::ui::UILabel>(root, "Level");
    killDeath = ChildOf<engine::ui::UILabel>(root, "KillDeath");
    topMastery = ChildOf<engine::ui::UILabel>(root, "TopMastery");
    equipments = ChildOf<TeamPlayerEquipments>(root, "Equipments");
}

engine::ui::UITexture* TeamPlayerViewParent::p_profile() const { return profile.Get(); }
engine::ui::UILabel* TeamPlayerViewParent::p_level() const { return level.Get(); }
engine::ui::UILabel* TeamPlayerViewParent::p_topMastery() const { return topMastery.Get(); }
engine::SceneObject* TeamPlayerViewParent::p_tagSlayer() const { return tagSlayer.Get(); }
TeamPlayerEquipments* TeamPlayerViewParent::p_equipments() const { return equipments.Get(); }

// Puts a team-mate into the entry and shows it. isdirty marks the entry as taken until Clear.
void TeamPlayerViewParent::Init(int64_t number, const std::string& nick,
                                std::shared_ptr<const engine::TextureAsset> picture, int32_t lv, int32_t weaponType,
                                VeteranGrade veteranGrade, bool isSlayer,
                                const std::optional<M::Equipments>& equips)
{
    if (!_bound)
        Bind();
    userNickName = nick;
    userNumber = number;
    isdirty = true;
    Write(nickName, nick);
    SetLevel(lv);
    if (engine::ui::UITexture* texture = profile.Get())
        texture->SetMainTexture(std::move(picture));
    // The entry must be active before SetProfile goes on to UpdateStatus, because StartFlickering
    // refuses to run on an inactive one.
    Owner()->SetActive(true);
    UpdateMastery(weaponType, veteranGrade);
    UpdateEquipments(weaponType, equips);
    SetSlayer(isSlayer);
}

void TeamPlayerViewParent::SetLevel(int32_t lv)
{
    Write(level, engine::Format("Lv.{0}", std::max(lv, 1)));
}

void TeamPlayerViewParent::UpdateMastery(int32_t weaponType, VeteranGrade veteranGrade)
{
    Write(topMastery, engine::Format("{0} {1}", WeaponTypeLookups::GetName(static_cast<QeE_WEAPON_TYPE>(weaponType)),
                                     VeteranGradeExtension::GetName(veteranGrade)));
}

void TeamPlayerViewParent::UpdateEquipments(int32_t weaponType, const std::optional<M::Equipments>& equips)
{
    TeamPlayerEquipments* row = equipments.Get();
    if (row == nullptr)
    {
        // A layout without the equipment row costs only the row; the rest of the entry is still
        // updated.
        QeLogger::LogError("[TeamPlayerViewPareant.UpdateEquipment] this.equipment is null");
        return;
    }
    row->UpdateEquipments(weaponType, equips);
}

void TeamPlayerViewParent::SetSlayer(bool isOn)
{
    if (engine::SceneObject* tag = tagSlayer.Get())
        tag->SetActive(isOn);
}

void TeamPlayerViewParent::UpdateKillCount(int32_t /*kill*/, bool isSlayer)
{
    SetSlayer(isSlayer);
}

void TeamPlayerViewParent::Clear()
{
    // The identity is dropped before the check for a hidden entry, so an entry that is already
    // inactive is forgotten as well and IsSamePlayer no longer matches its old name.
    userNumber = 0;
    isdirty = false;
    userNickName.clear();
    if (!Owner()->ActiveSelf())
    {
        QeLogger::Debug("[TeamPlayersViewEntry] Deactive : gameObject is already deactive");
        return;
    }
    Owner()->SetActive(false);
}

// ---- TeamPlayerStatusViewEntry ----

void TeamPlayerStatusViewEntry::Bind()
{
    TeamPlayerViewParent::Bind();
    engine::SceneObject* root = Owner();
    fieldName = ChildOf<engine::ui::UILabel>(root, "FieldName");
    hp = ChildOf<engine::ui::UIProgressBar>(root, "HP");
    animationDead = ChildOf<engine::ui::UISpriteAnimation>(root, "AnimationDead");
    // Kept disabled from the start so that it does not run until ShowDeadAnimation enables it.
    if (engine::ui::UISpriteAnimation* dead = animationDead.Get())
        dead->SetEnabled(false);
}

engine::ui::UILabel* TeamPlayerStatusViewEntry::p_fieldName() const { return fieldName.Get(); }
engine::ui::UIProgressBar* TeamPlayerStatusViewEntry::p_hp() const { return hp.Get(); }

// Refreshes everything that changes during a match and chooses the look from the health ratio.
// With a maximum of 100, health 0 gives a grey picture and no flicker, 25 gives 0.25 and flickers,
// 30 gives 0.3 and still flickers, and 150 is capped at a full bar.
void TeamPlayerStatusViewEntry::UpdateStatus(float current, float maxHP, int32_t lv, int32_t field,
                                             int32_t weaponType, VeteranGrade veteranGrade,
                                             const std::optional<M::Equipments>& equips)
{
    if (!_bound)
        Bind();
    // Stored before UpdateSameField, which reads it for the name and the comparison;
    // OnClickMoveMap later uses it as the destination.
    fieldType = field;
    SetLevel(lv);
    UpdateSameField(Ingame::inst != nullptr ? Ingame::inst->player().currentFieldType : 0);
    UpdateMastery(weaponType, veteranGrade);
    UpdateEquipments(weaponType, equips);
    if (current != lastHP)
        lastHP = current;
    // A record without a maximum (or a broken one) reads as an empty bar rather than NaN, which
    // would compare false both ways and leave the flicker in whatever state it was.
    float ratio = maxHP > 0.0f && std::isfinite(current) ? std::min(current / maxHP, 1.0f) : 0.0f;
    // Catches a division that overflows downward, as a huge negative health over a tiny maximum
    // can. Upward overflow has already been capped at 1 by std::min.
    if (!std::isfinite(ratio))
        ratio = 0.0f;
    // Only the bar is held at 0 or above; the ratio itself may stay negative and then takes the
    // branch for no health.
    if (engine::ui::UIProgressBar* bar = hp.Get())
        bar->SetValue(std::max(ratio, 0.0f));
    // Holds the ratio, not health points. It is set before the flicker can start, because the
    // routine compares it with kFlickerRatio on its first pass.
    currentHP = ratio;
    engine::ui::UITexture* picture = profile.Get();
    if (ratio <= 0.0f)
    {
        // Stopped before the early return, so a dead team-mate's picture does not go on blinking
        // under the grey.
        StopFlickering();
        if (picture != nullptr)
            picture->SetGrey(true);
        return;
    }
    if (picture != nullptr)
        picture->SetGrey(false);
    // Reached on every update at low health; the isPlaying test in StartFlickering keeps a running
    // flicker from starting over.
    if (ratio <= kFlickerRatio)
        StartFlickering();
    else
        StopFlickering();
}

void TeamPlayerStatusViewEntry::UpdateSameField(int32_t myFieldType)
{
    std::string name = GameDB::TableOf(GameDB::fieldType).GetFieldName(fieldType);
    // The colour is written into the text as label markup, and [-] ends it, so the label's own
    // colour is left alone.
    if (fieldType == myFieldType)
        name = engine::Format("[00DD13FF]{0}[-]", name);
    Write(fieldName, std::move(name));
}

void TeamPlayerStatusViewEntry::SetPictureColor(const engine::Color& color)
{
    if (engine::ui::UITexture* picture = profile.Get())
        picture->SetColor(color);
}

void TeamPlayerStatusViewEntry::SetBarColor(const engine::Color& color)
{
    if (engine::ui::UIProgressBar* bar = hp.Get())
        if (engine::ui::UIWidget* front = bar->Foreground())
            front->SetColor(color);
}

void TeamPlayerStatusViewEntry::StartFlickering()
{
    // isPlaying is raised by the routine itself, not here. An inactive entry is skipped, and a
    // later status update tries again.
    if (isPlaying || !IsActiveAndEnabled())
        return;
    coFlickering = StartRoutine(Flickering());
}

void TeamPlayerStatusViewEntry::OnDisable()
{
    // A hidden entry's routines end with it; the next status update may start the flicker again.
    if (isPlaying)
        StopFlickering();
}

// Ends the flicker and puts back the resting colours. It does this even when no flicker was
// running, so each healthy update also sets the bar to safeColor.
void TeamPlayerStatusViewEntry::StopFlickering()
{
    if (coFlickering)
        StopRoutine(coFlickering);
    // The handle is emptied so that a later call does not try to stop a routine that has already
    // ended.
    coFlickering = engine::Routine();
    isPlaying = false;
    SetPictureColor(engine::Color::White());
    SetBarColor(safeColor);
}

engine::Routine TeamPlayerStatusViewEntry::Flickering()
{
    float tick = 0.0f;
    int phase = 0;
    engine::ui::UITexture* picture = profile.Get();
    // Taken before the first tint, as both fades use it as their undimmed end.
    originColor = picture != nullptr ? picture->GetColor() : engine::Color::White();
    isPlaying = true;
    bool afterHold = false;
    for (;;)
    {
        // The check is skipped for one pass after a wait, so the fade that follows takes its first
        // step before the health is looked at again.
        if (!afterHold && currentHP > kFlickerRatio)
        {
            // Ends here rather than through StopFlickering, which would stop this very routine.
            coFlickering = engine::Routine();
            isPlaying = false;
            SetPictureColor(engine::Color::White());
            SetBarColor(safeColor);
            co_return;
        }
        afterHold = false;
        const auto step = static_cast<float>(engine::Time::FixedDeltaTime());
        switch (phase)
        {
        // Both waits share this code: adding 1 leads from 0 to the fade to red and from 2 to the
        // fade back. The tick is cleared because it also grew during the step before the wait.
        case 0:
        case 2:
            co_await engine::WaitForSeconds{phase == 0 ? durationWaitAtWhite : durationWaitAtRed};
            tick = 0.0f;
            phase += 1;
            afterHold = true;
            break;
        case 1:
        {
            // A duration of 0 or less counts as finished at once, which avoids dividing by it.
            // With a step of 0.02 and the default 0.05, the fade passes through 0.4 and 0.8 and
            // then ends at 1.
            const float t = durationRed > 0.0f ? std::min(tick / durationRed, 1.0f) : 1.0f;
            SetPictureColor(engine::Color::Lerp(originColor, targetColor, t));
            SetBarColor(engine::Color::Lerp(kBarDim, kBarRed, t));
            if (t >= 1.0f)
            {
                tick = 0.0f;
                phase = 2;
            }
            break;
        }
        // Phase 3, entered only from the hold at red.
        default:
        {
            const Ingame_Basic* basic = Ingame_Basic::Instance();
            // When the timer is below 30 the fade back is shortened, by default from 1.5 to 0.45
            // seconds, so the blinking quickens. It is read again on each pass, so the change can
            // fall in the middle of a fade.
            const float f = basic != nullptr && basic->GetTimer() < 30 ? 0.3f : 1.0f;
            const float length = durationOriginal * f;
            const float t = length > 0.0f ? std::min(tick / length, 1.0f) : 1.0f;
            SetPictureColor(engine::Color::Lerp(targetColor, originColor, t));
            SetBarColor(engine::Color::Lerp(kBarRed, kBarDim, t));
            if (t >= 1.0f)
            {
                tick = 0.0f;
                phase = 0;
            }
            break;
        }
        }
        tick += step;
        // One pass runs per fixed step, which matches the FixedDeltaTime added to the tick.
        co_await engine::WaitForFixedUpdate{1};
    }
}

void TeamPlayerStatusViewEntry::ShowDeadAnimation()
{
    engine::ui::UISpriteAnimation* dead = animationDead.Get();
    // An inactive entry and a missing animation end the same way, with the same log line.
    if (!IsActiveAndEnabled() || dead == nullptr)
    {
        QeLogger::Debug("[TeamPlayerStatusViewEntry.ShowdeadAnimation] isActiveAndEnabled = false");
        return;
    }
    dead->SetEnabled(true);
    dead->SetActiveAtEnd(true);
    dead->SetFramesPerSecond(8);
    dead->SetLoop(false);
    // Rewound before it is shown and played, so a second death starts at the first frame and not
    // where the last run stopped.
    dead->ResetToBeginning();
    dead->Owner()->SetActive(true);
    dead->Play();
}

void TeamPlayerStatusViewEntry::DamagedEffect()
{
    engine::ui::UITexture* picture = profile.Get();
    if (picture == nullptr)
        return;
    // Tweens still running on the picture are ended first, so hits in quick succession do not move
    // it with several punches at once.
    engine::Tweens::Kill(picture->Owner());
    (void)engine::Tweens::PunchPosition(picture->Owner(), engine::Vector3(-40.0f, 0.0f, 0.0f), 0.5, 23, 5.0f);
}

// Fills the entry for a team-mate in one call. Init comes first because it activates the entry,
// which UpdateStatus needs if it is to start the flicker at once.
void TeamPlayerStatusViewEntry::SetProfile(int64_t number, const std::string& nick,
                                           std::shared_ptr<const engine::TextureAsset> picture, int32_t lv,
                                           int32_t field, int32_t weaponType, VeteranGrade veteranGrade,
                                           float current, float maxHP, bool isSlayer,
                                           const std::optional<M::Equipments>& equips)
{
    lastHP = current;
    Init(number, nick, std::move(picture), lv, weaponType, veteranGrade, isSlayer, equips);
    UpdateStatus(current, maxHP, lv, field, weaponType, veteranGrade, equips);
}

// ---- TeamPlayerViewEntry ----

void TeamPlayerViewEntry::Bind()
{
    TeamPlayerStatusViewEntry::Bind();
    engine::SceneObject* root = Owner();
    reviveView = ChildOf<TeamReviveView>(root, "ReviveView");
    reviveDesc = ChildOf<engine::ui::UILabel>(root, "ReviveDesc");
    if (TessTweenButton* button = ChildOf<TessTweenButton>(root, "BtnMove").Get())
    {
        // The button keeps a Ref and looks the entry up at the tap, so the callback does not rely
        // on the entry still being there.
        engine::Ref<TeamPlayerViewEntry> self(this);
        button->SetClickCallback([self] {
            if (TeamPlayerViewEntry* entry = self.Get())
                entry->OnClickMoveMap();
        });
    }
}

TeamReviveView* TeamPlayerViewEntry::p_reviveView() const { return reviveView.Get(); }

void TeamPlayerViewEntry::SetItemTooltip(PanelTooltip* tooltip)
{
    itemToolTip = engine::Ref<PanelTooltip>(tooltip);
}

void TeamPlayerViewEntry::ShowReviveTime(float seconds)
{
    // NaN is not below 0, so the sign test alone would let it through. Exactly 0 is accepted.
    if (!std::isfinite(seconds) || seconds < 0.0f)
    {
        QeLogger::LogError("[TeamPlayerViewEntry.ShowReviveTime] not a revive time: {0}", seconds);
        return;
    }
    if (!_bound)
        Bind();
    if (TeamReviveView* view = reviveView.Get())
        view->StartProgress(seconds, nullptr, "", "", nullptr);
}

// Asks to move the player to the team-mate's area. The request goes out only while the game is
// idle and the area is known and is not POWCAMP.
void TeamPlayerViewEntry::OnClickMoveMap()
{
    if (Ingame::inst == nullptr)
        return;
    const IngameStatus status = Ingame::inst->game().gameStatus;
    if (status != IngameStatus::Idle)
    {
        QeLogger::Log("[TeamPlayerStatusViewEntry.OnClickMoveMap] gameStatus is {0}",
                      std::string(engine::Enum<IngameStatus>::Name(status, "?")));
        return;
    }
    if (fieldType == static_cast<int32_t>(FieldType::POWCAMP))
    {
        QeLogger::Debug("[TeamPlayerStatusViewEntry.OnClickMoveMap] cant move to powcamp");
        return;
    }
    // 0 is the value an entry has before its first status update, so there is no area to go to
    // yet.
    if (fieldType == 0)
    {
        QeLogger::Log("[TeamPlayerStatusViewEntry.OnClickMoveMap] field type is zero");
        return;
    }
    // An open tooltip is hidden before the move is requested; a missing UI manager does not hold
    // the move back.
    if (IngameUIManager* overlays = IngameUIManager::Instance())
        overlays->HideTooltip();
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
        facade->StartMoveMap(fieldType);
}
