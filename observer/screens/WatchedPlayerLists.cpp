/*
 * Drives three parts of the observer's screens from the state of the watched match: the list of
 * living and dead players, the restriction countdown, and the icons of single players. Each part
 * reads the current data through Spectator::Context() and listens to the SpectateEventManager.
 * OnUpdate refills the list and the area label, while OnReceiveLog resets the countdown and plays
 * hits on the icons. The callbacks hold an engine::Ref and check it before use, since an event can
 * outlive the component that subscribed. A missing session, context or child object is tolerated,
 * and what was shown then mostly stays as it is.
 */
#include "observer/screens/WatchedPlayerLists.h"

#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/FieldTypeDB.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"
#include "match/hud/AliveListItem.h"
#include "match/hud/HudChildren.h"
#include "model/records/BattleActionSet.h"
#include "observer/WatchingBackground.h"
#include "observer/screens/WatchingFrame.h"
#include "observer/session/SpectateEventManager.h"
#include "observer/session/Spectator.h"
#include "observer/session/WatchContext.h"
#include "resources/QeResourceManager.h"
#include "ui/kit/TessTweenButton.h"

#include <algorithm>
#include <cmath>

namespace S = Varnholt::Model::Spectator;

// ---- Spectator_AliveList ----

void Spectator_AliveList::_Awake()
{
    Ingame_AliveList::_Awake();
    if (engine::SceneObject* backdrop = Owner()->Find("Back"))
    {
        // The callback keeps a Ref instead of a bare this, so a click that arrives after the list
        // is destroyed finds null and does nothing. The IsOpened test keeps a click on the
        // backdrop from closing a list that is not open.
        engine::Ref<Spectator_AliveList> self(this);
        _backdrop = engine::ui::UIEventTrigger::Get(backdrop)->onClick.Add(
            [self]
            {
                if (Spectator_AliveList* list = self.Get(); list != nullptr && list->IsOpened())
                    list->close();
            });
    }
}

void Spectator_AliveList::_OnDestroy()
{
    // Both subscriptions are let go before the base class tears down, so neither an update nor a
    // click can reach a half-destroyed list.
    _updates = {};
    _backdrop = {};
    Ingame_AliveList::_OnDestroy();
}

void Spectator_AliveList::OnInit()
{
    if (TessTweenButton* recon = p_reconButton())
        recon->Owner()->SetActive(false);
    // The first fill comes before the two headers are switched, so the header states set below
    // stand whatever the fill did to them.
    AutoUpdateUI();
    if (engine::SceneObject* header = p_teamHeader())
        header->SetActive(false);
    if (engine::SceneObject* header = p_classicHeader())
        header->SetActive(true);
}

// Updates are followed only between OnOpen and OnClose. A closed list therefore goes stale, which
// is why it is refilled at once here instead of waiting for the next session update.
void Spectator_AliveList::OnOpen()
{
    if (SpectateEventManager* events = Spectator::Events())
    {
        engine::Ref<Spectator_AliveList> self(this);
        _updates = events->OnUpdate.Subscribe(
            [self]
            {
                if (Spectator_AliveList* list = self.Get())
                    list->AutoUpdateUI();
            });
    }
    AutoUpdateUI();
    // The scroll goes back to its start after the refill, when the rows that will be visible are
    // already switched on.
    if (engine::ui::UIScrollView* scroll = p_scroll())
        scroll->ResetPosition();
}

void Spectator_AliveList::OnClose()
{
    _updates = {};
}

void Spectator_AliveList::AutoUpdateUI()
{
    const SpectatorContext* context = Spectator::Context();
    if (context == nullptr)
        return;
    // The rows and the count come from the same context in the same call, so the two agree with
    // each other after each refresh.
    SetAllPlayer(context->AllPlayer().playerList());
    UpdateAliveCount(context->GetAliveCount());
}

int Spectator_AliveList::ComparePlayer(const SpectatorPlayer& x, const SpectatorPlayer& y)
{
    if (x.info.isDead == y.info.isDead)
        return 0;
    return x.info.isDead ? 1 : -1;
}

void Spectator_AliveList::SetAllPlayer(std::vector<const SpectatorPlayer*> players)
{
    // Null entries must go before the sort, because the comparison dereferences both of its
    // arguments.
    std::erase(players, nullptr);
    // ComparePlayer returns 0 for two living or two dead players, so the sort has to be stable to
    // keep the incoming order within each group; otherwise rows could swap places from one update
    // to the next. For example, A (dead), B (alive), C (dead), D (alive) becomes B, D, A, C.
    std::stable_sort(players.begin(), players.end(),
                     [](const SpectatorPlayer* x, const SpectatorPlayer* y)
                     { return ComparePlayer(*x, *y) < 0; });
    const std::vector<engine::Ref<AliveListItem>>& rows = p_rows();
    for (size_t i = 0; i < rows.size(); ++i)
    {
        AliveListItem* row = rows[i].Get();
        if (row == nullptr)
            continue;
        if (i < players.size())
        {
            row->Owner()->SetActive(true);
            row->SetInfo(&players[i]->info);
        }
        else
        {
            // Rows are reused and not created, so a row left over from a longer list has to be
            // hidden or it would go on showing its former player.
            row->Owner()->SetActive(false);
        }
    }
}

// ---- RestrictionTimeLabel ----

std::unique_ptr<engine::Component> RestrictionTimeLabel::Clone() const
{
    // The tuning of the alert travels; the countdown and the subscriptions are the copy's own.
    auto copy = std::make_unique<RestrictionTimeLabel>();
    // The references to the labels and the siren are left out as well, since they point at the
    // original's children. Awake looks up the copy's own by name.
    copy->durationRed = durationRed;
    copy->durationOriginal = durationOriginal;
    copy->durationWaitAtRed = durationWaitAtRed;
    copy->durationWaitAtWhite = durationWaitAtWhite;
    copy->targetColor = targetColor;
    copy->Classic_Pos_Y = Classic_Pos_Y;
    copy->Team_Pos_Y = Team_Pos_Y;
    copy->SetEnabled(Enabled());
    return copy;
}

std::string RestrictionTimeLabel::TimeText(int32_t seconds)
{
    if (seconds < 1)
        return "0:00";
    // The seconds are padded to two digits: 125 gives 125 / 60 = 2 and 125 % 60 = 5, so "2:05".
    return engine::Format("{0}:{1:00}", seconds / 60, seconds % 60);
}

void RestrictionTimeLabel::Awake()
{
    RestrictionAlertControl::Awake();
    const hud_children::Binder parts(*this, "RestrictionTimeLabel");
    placeLabel = parts.Get<engine::ui::UILabel>("Label_Place");
    timeLabel = parts.Get<engine::ui::UILabel>("Label_Time");
    sirenObject = parts.Object("Siren");
    if (SpectateEventManager* events = Spectator::Events())
    {
        engine::Ref<RestrictionTimeLabel> self(this);
        // These subscriptions last from Awake to OnDestroy and not from enable to disable, so the
        // remaining time is still corrected by the log while the component is disabled. OnEnable
        // then catches up on the area label.
        _subscriptions.push_back(events->OnUpdate.Subscribe(
            [self]
            {
                if (RestrictionTimeLabel* label = self.Get())
                    label->UpdatePlaceLabel();
            }));
        _subscriptions.push_back(events->OnReceiveLog.Subscribe(
            [self](const S::BattleActionSet& set)
            {
                if (RestrictionTimeLabel* label = self.Get())
                    label->SyncTime(set);
            }));
    }
}

void RestrictionTimeLabel::OnEnable()
{
    UpdatePlaceLabel();
}

void RestrictionTimeLabel::OnDestroy()
{
    _subscriptions.clear();
}

bool RestrictionTimeLabel::IsFast() const
{
    // The comparison is strict: a remaining time equal to the limit is not fast yet.
    return m_fieldRestrictRemainSec < kFastBelowSeconds;
}

bool RestrictionTimeLabel::p_sirenShown() const
{
    return sirenObject.Get() != nullptr && sirenObject->ActiveSelf();
}

// Shows the area of the watched player and passes the state of that area on to the alert. Outside
// the one-player view, or with nobody watched, it returns early and leaves the label and the alert
// untouched.
void RestrictionTimeLabel::UpdatePlaceLabel()
{
    const SpectateCommonUI* frame = SpectateCommonUI::Instance();
    const SpectatorContext* context = Spectator::Context();
    const SpectatorPlayer* watched = context != nullptr ? context->current() : nullptr;
    if (frame == nullptr || frame->State() != CurrentPanelState::DETAIL || watched == nullptr)
        return;
    SetPlaceLabel(GameDB::TableOf(GameDB::fieldType).GetFieldName(watched->info.currentFieldType));
    // An area without map information still gets its name on the label, but the alert keeps its
    // previous state.
    if (const MapInformation* area =
            context->MapInformation().GetFieldInformation(watched->info.currentFieldType))
        SetRestrictionAlert(area->fieldStatus, area->isWillForever);
}

void RestrictionTimeLabel::SyncTime(const S::BattleActionSet& set)
{
    // An entry with 0 or less leaves the running countdown alone, so a log entry that carries no
    // remaining time cannot stop it.
    if (set.restrictTimeLeft > 0)
        m_fieldRestrictRemainSec = static_cast<float>(set.restrictTimeLeft);
}

void RestrictionTimeLabel::StartTime(float seconds)
{
    if (seconds >= 0.0f)
        m_fieldRestrictRemainSec = seconds;
}

void RestrictionTimeLabel::SetPlaceLabel(const std::string& label)
{
    if (placeLabel.Get() != nullptr)
        placeLabel->SetText(label);
}

// The alert needs both an area in the PreBan state and the one-player view; any other combination
// ends it. Session updates can come through here again and again with the same state, so begin and
// end may be called repeatedly, while the siren is switched only when its state differs.
void RestrictionTimeLabel::SetRestrictionAlert(FieldStatus fieldStatus, bool willForever)
{
    const SpectateCommonUI* frame = SpectateCommonUI::Instance();
    const bool alert =
        fieldStatus == FieldStatus::PreBan && frame != nullptr && frame->State() == CurrentPanelState::DETAIL;
    if (alert)
        begin(willForever);
    else
        end();
    if (engine::SceneObject* siren = sirenObject.Get(); siren != nullptr && siren->ActiveSelf() != alert)
        siren->SetActive(alert);
}

// Puts the alert and the siren at rest without touching the countdown or the area name.
void RestrictionTimeLabel::Default()
{
    end();
    if (engine::SceneObject* siren = sirenObject.Get(); siren != nullptr && siren->ActiveSelf())
        siren->SetActive(false);
}

void RestrictionTimeLabel::ShowTime(int32_t seconds)
{
    if (timeLabel.Get() != nullptr)
        timeLabel->SetText(TimeText(seconds));
}

void RestrictionTimeLabel::Update()
{
    if (m_fieldRestrictRemainSec <= 0.0f)
        return;
    // Clamping at 0 lets the last step land exactly on 0, so "0:00" is drawn once and the early
    // return above then stops the work in later frames.
    m_fieldRestrictRemainSec =
        std::max(0.0f, m_fieldRestrictRemainSec - static_cast<float>(engine::Time::DeltaTime()));
    // Rounding up keeps a started second on display: 59.2 left shows "1:00" and 0.4 left shows
    // "0:01", so "0:00" appears only when the time has really run out.
    ShowTime(static_cast<int32_t>(std::ceil(m_fieldRestrictRemainSec)));
}

// ---- PlayerIcon ----

void PlayerIcon::Awake()
{
    const hud_children::Binder parts(*this, "PlayerIcon");
    widget = parts.Get<engine::ui::UIWidget>("");
    activeFrame = parts.Object("Frame/ActiveFrame");
    hpStatus = parts.Get<engine::ui::UITexture>("Frame/HpStatus");
    skinTexture = parts.Get<engine::ui::UITexture>("Frame/Skin");
    nameLabel = parts.Get<engine::ui::UILabel>("Frame/Nickname");
    damageUILabel = parts.Get<engine::ui::UILabel>("Damage");
    target = parts.Object("Frame/Target");
    button = parts.Get<TessTweenButton>("");
    animator = parts.Get<engine::Animator>("", true);
    damageAnimator = parts.Get<engine::Animator>("Damage", true);
    if (engine::ui::UITexture* face = skinTexture.Get())
    {
        // The shader is chosen first, because the mask texture and the rect sizes below are
        // parameters for it. The size of the UV rect is read once here, and nothing else in this
        // class passes a later change on to the material.
        face->SetShaderName("Unlit/Transparent Masked");
        engine::Material& material = face->MaterialInstance();
        material.SetTexture("_Mask",
                            QeResourceManager::Instance().LoadTexture2D("rounder10_bg_white_90", true));
        material.SetFloat("_UVRectWidth", face->UVRect().Width());
        material.SetFloat("_UVRectHeight", face->UVRect().Height());
    }
    if (TessTweenButton* tap = button.Get())
    {
        engine::Ref<PlayerIcon> self(this);
        tap->SetClickCallback(
            [self]
            {
                if (PlayerIcon* icon = self.Get())
                    icon->OnClick();
            });
    }
    if (activeFrame.Get() != nullptr)
        activeFrame->SetActive(false);
    // 90 is the resting width; TargetFieldMatch widens the icon to 100 while its player shares the
    // area of the watched player.
    if (widget.Get() != nullptr)
        widget->SetWidth(90);
}

void PlayerIcon::OnEnable()
{
    if (SpectateEventManager* events = Spectator::Events())
    {
        engine::Ref<PlayerIcon> self(this);
        // The log is followed only while the icon is enabled, so hits that land in the meantime
        // are not replayed later. The damage text is emptied below for the same reason: a number
        // from before the icon was disabled must not reappear.
        _log = events->OnReceiveLog.Subscribe(
            [self](const S::BattleActionSet& set)
            {
                if (PlayerIcon* icon = self.Get())
                    icon->ReceiveMessage(set);
            });
    }
    if (damageUILabel.Get() != nullptr)
        damageUILabel->SetText("");
}

void PlayerIcon::OnDisable()
{
    _log = engine::Subscription();
}

// The record is looked up by number on each call instead of being kept as a pointer, so the icon
// never holds on to a record that the context has since replaced. The result may be null.
const SpectatorPlayer* PlayerIcon::userInfo() const
{
    const SpectatorContext* context = Spectator::Context();
    return context != nullptr ? context->GetPlayerInfo(userNum) : nullptr;
}

bool PlayerIcon::IsTarget() const
{
    const SpectatorContext* context = Spectator::Context();
    return context != nullptr && context->IsTargetedPlayer(userNum);
}

void PlayerIcon::Init(const SpectatorPlayer* information)
{
    if (information == nullptr)
        return;
    // The number has to be stored first: IsTarget and TargetFieldMatch below find the player
    // through it and would otherwise answer for the previous one.
    userNum = information->info.userNum;
    if (skinTexture.Get() != nullptr)
        skinTexture->SetMainTexture(CharacterDB::GetSkinProfileTexture(information->info.skinType));
    if (nameLabel.Get() != nullptr)
        nameLabel->SetText(information->info.userNickname);
    SetStatus(information);
    if (target.Get() != nullptr)
        target->SetActive(IsTarget());
    TargetFieldMatch();
}

void PlayerIcon::SetStatus(const SpectatorPlayer* info)
{
    if (info == nullptr)
        return;
    const auto& ability = info->info.characterAbility;
    // The overlay shows the health that is lost, not what is left: 30 of 120 gives 1 - 0.25 =
    // 0.75. Health above the maximum is clamped to a loss of 0, and a player without ability data
    // has a maximum of 0 and shows no loss either.
    const float health = ability.has_value() ? ability->health : 0.0f;
    const float maxHealth = ability.has_value() ? ability->maxHealth : 0.0f;
    // Without a maximum there is nothing to measure: no loss is drawn (never a division by 0).
    const float lost = maxHealth > 0.0f ? std::clamp(1.0f - health / maxHealth, 0.0f, 1.0f) : 0.0f;
    if (engine::ui::UITexture* overlay = hpStatus.Get())
    {
        overlay->SetFillAmount(lost);
        // A dead player is marked by the grey face alone, so the overlay is hidden instead of
        // being drawn full.
        overlay->Owner()->SetActive(!info->info.isDead);
    }
    if (engine::ui::UITexture* face = skinTexture.Get())
        face->SetColor(info->info.isDead ? engine::Color::Grey() : engine::Color::White());
}

void PlayerIcon::TargetFieldMatch()
{
    const SpectatorPlayer* mine = userInfo();
    if (mine == nullptr)
        return;
    const SpectatorContext* context = Spectator::Context();
    const SpectatorPlayer* watched = context != nullptr ? context->current() : nullptr;
    // With nobody watched this is false and the icon falls back to its resting look. The icon of
    // the watched player matches its own area and so is highlighted too.
    const bool together = watched != nullptr && watched->info.currentFieldType == mine->info.currentFieldType;
    if (activeFrame.Get() != nullptr)
        activeFrame->SetActive(together);
    if (widget.Get() != nullptr)
        widget->SetWidth(together ? 100 : 90);
}

// Refreshes what depends on who is watched, along with the health, and skips the skin and name
// that Init has already set. An unknown player is fine here, since SetStatus ignores null.
void PlayerIcon::ChangeTarget()
{
    TargetFieldMatch();
    SetStatus(userInfo());
    if (target.Get() != nullptr)
        target->SetActive(IsTarget());
}

void PlayerIcon::OnClick()
{
    SpectatorContext* context = Spectator::Context();
    if (context == nullptr || IsTarget())
        return;
    // A running search is cancelled only when the context accepted the switch; a refused one
    // leaves it going.
    if (context->ChangeTarget(userNum, true))
        if (Spectator_Background* background = Spectator_Background::Instance())
            background->CancelSearch();
}

// Plays one log entry on this icon, as attacker, as victim or as neither. If player 7 hits the
// watched player 3 for 41.9, icon 7 plays the attack and icon 3 the damage, both with 41. If the
// victim is player 5, who is not watched, icon 5 still shows the damage but icon 7 stays still.
void PlayerIcon::ReceiveMessage(const S::BattleActionSet& set)
{
    if (!Owner()->ActiveInHierarchy())
        return;
    const bool rival = S::BattleActionTypeExtension::IsRival(set.battleActionType);
    const bool field = S::BattleActionTypeExtension::IsFieldType(set.battleActionType);
    if (!rival && !field)
        return;
    const SpectatorContext* context = Spectator::Context();
    const int32_t damage = static_cast<int32_t>(std::floor(set.damage));
    const auto& targets = set.Targets();
    // Damage from the field is never credited to an attacker, even if the entry names one.
    if (set.myInfo.has_value() && set.myInfo->userNum == userNum && !field && context != nullptr &&
        std::any_of(targets.begin(), targets.end(),
                    [&](const S::UnitInfo& u) { return context->IsTargetedPlayer(u.userNum); }))
        Attack(damage, set.Param1() == 4);
    // This runs after the attack, so if one entry names this player as both attacker and target,
    // the damage animation is started last.
    if (std::any_of(targets.begin(), targets.end(),
                    [this](const S::UnitInfo& u) { return u.userNum == userNum; }))
        Damaged(damage);
}

bool PlayerIcon::ShowDamage(int32_t damage)
{
    engine::ui::UILabel* label = damageUILabel.Get();
    if (label == nullptr)
        return false;
    // Damage below 1 also wipes the number of an earlier hit, and the false returned here keeps
    // the callers from animating an empty label. Since the damage was rounded down before, a hit
    // of 0.8 arrives as 0 and shows nothing.
    label->SetText(damage >= 1 ? std::to_string(damage) : std::string());
    return damage >= 1;
}

void PlayerIcon::Attack(int32_t damage, bool isCritical)
{
    if (!ShowDamage(damage))
        return;
    if (animator.Get() != nullptr)
    {
        animator->Restart();
        animator->Play("Attack");
    }
    if (damageAnimator.Get() != nullptr)
    {
        damageAnimator->Restart();
        damageAnimator->Play(isCritical ? "Text_Critical" : "Text_Damage");
    }
}

// Works like Attack, but takes no critical flag: the victim's number uses the plain text animation
// even when the attacker's icon shows a critical one.
void PlayerIcon::Damaged(int32_t damage)
{
    if (!ShowDamage(damage))
        return;
    if (animator.Get() != nullptr)
    {
        animator->Restart();
        animator->Play("Damage");
    }
    if (damageAnimator.Get() != nullptr)
    {
        damageAnimator->Restart();
        damageAnimator->Play("Text_Damage");
    }
}
