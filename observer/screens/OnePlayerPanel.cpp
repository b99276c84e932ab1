/*
 * Routes the replay's events to the parts of the one-player view while the panel is open. General
 * updates refresh the player icons, the player panel and the centre stage together, and skill
 * status and area changes go straight to the player panel. Logged actions pass through
 * ReceiveMessage, which works out whether the watched player acted, was a target or both, and
 * picks the stage, the player panel or the field effects accordingly. OnOpen makes the
 * subscriptions and OnClose drops them.
 */
#include "observer/screens/OnePlayerPanel.h"

#include "match/hud/HudChildren.h"
#include "model/records/BattleActionSet.h"
#include "observer/WatchingBackground.h"
#include "observer/screens/AreaFieldEffect.h"
#include "observer/screens/DetailStage.h"
#include "observer/screens/WatchedPlayerPanel.h"
#include "observer/screens/WatchingFrame.h"
#include "observer/session/SpectateEventManager.h"
#include "observer/session/Spectator.h"
#include "observer/session/WatchContext.h"

#include <algorithm>

namespace M = Varnholt::Model;
namespace S = Varnholt::Model::Spectator;

void SpectatorDetailPanel::_Awake()
{
    SetOption(PanelOptions::Closable);
    // Paths are relative to this panel; the field-effect display sits below the stage's object.
    const hud_children::Binder parts(*this, "SpectatorDetailPanel");
    allPlayerUI = parts.Get<AllPlayerUI>("AllPlayerUI");
    playerUI = parts.Get<Spectator_PlayerUI>("PlayerUI");
    center = parts.Get<SpectateDetailCenterUI>("Center");
    fieldEffect = parts.Get<SpectatorFieldEffect>("Center/FieldEffect");
}

void SpectatorDetailPanel::OnOpen()
{
    // Opening twice without a close between would otherwise deliver each event twice.
    _subscriptions.clear();
    if (SpectateEventManager* events = Spectator::Events())
    {
        engine::Ref<SpectatorDetailPanel> self(this);
        // The skill and area callbacks need just the player panel, so they hold a Ref to it. It is
        // copied here, which means _Awake must have bound it before.
        engine::Ref<Spectator_PlayerUI> view = playerUI;
        _subscriptions.push_back(events->OnUpdate.Subscribe(
            [self]
            {
                if (SpectatorDetailPanel* panel = self.Get())
                    panel->UpdateAll();
            }));
        _subscriptions.push_back(events->OnUpdatePlayerSkillStatus.Subscribe(
            [view](int64_t userNum, const PlayerSkillContext& context)
            {
                if (Spectator_PlayerUI* player = view.Get())
                    player->UpdateSkillStatus(userNum, context);
            }));
        _subscriptions.push_back(events->OnRemovePlayerSkillStatus.Subscribe(
            [view](int64_t userNum, int32_t skillId)
            {
                if (Spectator_PlayerUI* player = view.Get())
                    player->RemoveSkillStatus(userNum, skillId);
            }));
        _subscriptions.push_back(events->OnReceiveLog.Subscribe(
            [self](const S::BattleActionSet& set)
            {
                if (SpectatorDetailPanel* panel = self.Get())
                    panel->ReceiveMessage(set);
            }));
        // Serves the player panel alone; the centre stage has its own subscription to this event,
        // made when it is enabled.
        _subscriptions.push_back(events->OnFieldUpdate.Subscribe(
            [view](int32_t field)
            {
                if (Spectator_PlayerUI* player = view.Get())
                    player->ChangeField(field);
            }));
    }
    // Events report later changes, so the present state is filled in once here. UpdateAll does
    // nothing unless the panel already counts as open or fading at this point.
    UpdateAll();
    if (Spectator::inst != nullptr)
        Spectator::inst->SceneType = SpectatorSceneType::DetailView;
}

void SpectatorDetailPanel::OnClose()
{
    _subscriptions.clear();
}

void SpectatorDetailPanel::UpdateAll()
{
    // A fading panel can still be seen, so it is kept up to date as well.
    if (!IsOpened() && !IsFading())
        return;
    if (AllPlayerUI* icons = allPlayerUI.Get())
        icons->Init();
    if (Spectator_PlayerUI* player = playerUI.Get())
        player->UpdateUI();
    if (SpectateDetailCenterUI* stage = center.Get())
        stage->Init();
}

// The blocks below are not exclusive: one action can be by the watched player, on them and a field
// effect at once, and each matching block runs.
void SpectatorDetailPanel::ReceiveMessage(const S::BattleActionSet& set)
{
    SpectatorContext* context = Spectator::Context();
    const SpectatorPlayer* watched = context != nullptr ? context->current() : nullptr;
    const int64_t watchedNum = watched != nullptr ? watched->info.userNum : 0;
    SpectateDetailCenterUI* stage = center.Get();
    Spectator_PlayerUI* player = playerUI.Get();
    // With nobody watched watchedNum is 0, which a unit without a user number could also carry.
    // The test of watched keeps that from counting as a match, here and for the targets.
    const bool byWatched = watched != nullptr && set.myInfo && set.myInfo->userNum == watchedNum;
    const std::vector<S::UnitInfo>& units = set.Targets();
    // An action may list several targets, so the watched player can be anywhere in the list.
    const bool onWatched = watched != nullptr && std::any_of(units.begin(), units.end(),
                                                             [watchedNum](const S::UnitInfo& unit)
                                                             { return unit.userNum == watchedNum; });

    if (byWatched)
    {
        // A new action of the watched player ends the search still showing. This must come before
        // the switch, or a SEARCH action would cancel the background that StartSearch has just
        // begun.
        if (Spectator_Background* background = Spectator_Background::Instance())
            background->CancelSearch();
        switch (set.battleActionType)
        {
        case S::BattleActionType::HACKING:
            if (stage != nullptr)
                stage->TryHacking();
            break;
        case S::BattleActionType::KILL_CHARACTER:
        case S::BattleActionType::KILL_MONSTER:
            // A kill without targets gets no banner; for KILL_CHARACTER it is the watched player's
            // own death, handled at the end.
            if (set.HasTargets() && stage != nullptr)
                stage->StartKillEffect();
            break;
        case S::BattleActionType::SEARCH:
            if (stage != nullptr)
                stage->StartSearch(set);
            break;
        case S::BattleActionType::PLAYER_HIT:
        case S::BattleActionType::MONSTER_HIT:
            if (stage != nullptr)
                stage->Attack(set);
            break;
        case S::BattleActionType::ITEM_USE:
            // Param1 is the item code, and 0 means there is no item to show.
            if (set.Param1() != 0 && stage != nullptr)
                stage->UseItem(set.Param1());
            break;
        case S::BattleActionType::ITEM_MAKE:
            if (player != nullptr)
                player->ShowMakeItem(set.subParam1);
            break;
        case S::BattleActionType::ACTIVE_SKILL:
            if (set.skillId != 0 && stage != nullptr)
                stage->ActiveSkill(set.skillId);
            break;
        case S::BattleActionType::BEGIN_REST:
            if (stage != nullptr)
                stage->StartRest(set.Param1());
            break;
        case S::BattleActionType::RUN_AWAY:
            if (stage != nullptr)
                stage->TargetExit();
            break;
        case S::BattleActionType::FIGHT_ADDITIONAL_EFFECT:
            if (player != nullptr)
                player->ReceiveEventEffect(static_cast<M::FightAddtionalEffect>(set.Param1()));
            break;
        default:
            break;
        }
    }

    // Stands outside the block for the watched player because anyone can lay an effect on any
    // area. The display takes them all; the player panel gets just those on the area where the
    // watched player is now.
    if (set.battleActionType == S::BattleActionType::FIELD_EFFECT)
    {
        if (SpectatorFieldEffect* effects = fieldEffect.Get())
            effects->AddEffect(set.fieldType, set.skillId, set.Param1Float());
        if (watched != nullptr && set.fieldType == watched->info.currentFieldType && player != nullptr)
            player->AddFieldSkill(set.skillId, set.Param1Float());
    }

    // A blow from another player has onWatched true and byWatched false, so the switch above is
    // skipped and Hit alone runs.
    if (onWatched && stage != nullptr)
    {
        if (set.battleActionType == S::BattleActionType::KILL_CHARACTER)
            stage->Dead();
        else if (set.battleActionType == S::BattleActionType::PLAYER_HIT ||
                 set.battleActionType == S::BattleActionType::TRAP_BOMB)
            stage->Hit(set);
    }

    // A character kill that names the actor but no target is shown as the actor's death. onWatched
    // needs a target in the list, so Dead does not run twice for one action.
    if (set.battleActionType == S::BattleActionType::KILL_CHARACTER && !set.HasTargets() && byWatched &&
        stage != nullptr)
        stage->Dead();
}

void SpectatorDetailPanel::CenterReset()
{
    if (SpectateDetailCenterUI* stage = center.Get())
        stage->AniReset();
}
