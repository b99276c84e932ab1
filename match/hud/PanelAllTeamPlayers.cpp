/*
 * Shows the team's state in a team match and routes alerts to the right place. _Awake binds the
 * widgets, builds the all-team view from the layout's entry paths and subscribes to the match's
 * events; from then on those events refresh team-mates, the slayer and the team boxes. Alerts do
 * not come through these subscriptions: callers hand them to ShowLog for team-mates and to
 * ShowMyLog for the player. The layout's properties must be read before _Awake, which turns the
 * paths into entries.
 */
#include "match/hud/PanelAllTeamPlayers.h"

#include "core/QeLogger.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "match/Ingame.h"
#include "match/hud/HudChildren.h"
#include "match/hud/PanelTeamAlert.h"
#include "match/hud/PanelTooltip.h"
#include "match/hud/TeamInventory.h"
#include "match/hud/TeamPlayerViewEntry.h"
#include "match/presentation/EffectManager.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "match/state/TeamGameContext.h"
#include "model/records/MatchEnumExtensions.h"

namespace M = Varnholt::Model;

namespace
{
// The result can be null while a match runs, when its context is not a team one, so every caller
// tests it.
TeamGameContext* TeamContext()
{
    return Ingame::inst != nullptr ? Ingame::inst->game().Casting<TeamGameContext>() : nullptr;
}

// Judges by the play mode, not by the type of the context. That is why _Awake tests the context
// separately afterwards.
bool InTeamMode()
{
    return Ingame::inst != nullptr && PlayModeExtension::IsTeamMode(Ingame::inst->game().p_PlayMode());
}
} // namespace

void PanelAllTeamPlayers::ReadProperties(const engine::PropertyReader& read)
{
    Ingame_Panel<PanelAllTeamPlayers>::ReadProperties(read);
    // The paths go into a local list first, so a layout without "playerViewEntries" leaves the
    // present list as it is.
    std::vector<std::string> paths;
    if (read.Strings("playerViewEntries", paths))
        _entryPaths = std::move(paths);
}

TeamInventory* PanelAllTeamPlayers::p_teamInventory() const
{
    return teamInventory.Get();
}

void PanelAllTeamPlayers::_Awake()
{
    // The player's own alert lines and the wheel are bound in every mode, so that the panel works
    // as soon as a team match shows it.
    myTeamAlert = engine::Ref<PanelTeamAlert>(
        hud_children::Binder(*this, "PanelAllTeamPlayers").Get<PanelTeamAlert>("MyTeamAlert", true));
    _wheel.Bind(*this, Owner());
    // Hidden in a match of another mode; without a match (an overlay on its own) it stays as made.
    if (Ingame::inst != nullptr && !InTeamMode())
    {
        Owner()->SetActive(false);
        return;
    }
    // Null here means no match, or a team mode whose context is not a team context. The panel then
    // keeps its alert lines and wheel, but gets no entries and no subscriptions.
    TeamGameContext* team = TeamContext();
    if (team == nullptr)
        return;
    const hud_children::Binder bind(*this, "PanelAllTeamPlayers");
    std::vector<engine::Ref<TeamPlayerViewEntry>> entries;
    for (const std::string& path : _entryPaths)
        if (auto* entry = bind.Get<TeamPlayerViewEntry>(path))
            entries.emplace_back(entry);
    // Each entry's alert lines are its child "Alert"; the player's own are "MyTeamAlert".
    std::vector<engine::Ref<PanelTeamAlert>> entryAlerts;
    for (const auto& entry : entries)
        if (engine::SceneObject* alert = entry->Owner()->Find("Alert"))
            entryAlerts.emplace_back(alert->GetComponent<PanelTeamAlert>());
    teamInventory = engine::Ref<TeamInventory>(bind.Get<TeamInventory>("TeamInventory", true));
    closeBg = engine::Ref<engine::SceneObject>(bind.Object("CloseBg", true));
    // The entries are moved into the view, which is why their alerts were gathered before.
    // SetEntryAlerts has to follow this line, because the assignment replaces the whole view.
    _view = AllTeamView(std::move(entries), team->GetTeamPlayers(), PanelTooltip::Instance());
    _view.SetEntryAlerts(std::move(entryAlerts));
    // The handlers capture this, so their subscriptions are kept in members and given up in
    // _OnDestroy; an event must not reach a panel that is gone.
    IngameEventManager& bus = Ingame::inst->eventManager();
    _teamUpdates = bus.OnUpdateAllTeamPlayers.Subscribe([this] { _view.UpdateTeamPlayerStatus(); });
    _slayerUpdates = bus.OnEnemyUpdated.Subscribe([this] { _view.UpdateSlayer(); });
    _inventoryUpdates = bus.OnUpdateTeamInventory.Subscribe(
        [this](const std::vector<M::TeamInvenBox>& items) { UpdateTeamInventory(items); });
    Owner()->SetActive(true);
}

// The view is filled again from the context at each opening, so it shows the team as it is then
// and not as it was at creation.
void PanelAllTeamPlayers::OnOpen()
{
    if (const TeamGameContext* team = TeamContext())
        _view.InitPlayers(team->GetTeamPlayers());
}

void PanelAllTeamPlayers::_OnDestroy()
{
    _teamUpdates = {};
    _slayerUpdates = {};
    _inventoryUpdates = {};
}

void PanelAllTeamPlayers::Open(bool isClosable)
{
    if (engine::SceneObject* backdrop = closeBg.Get())
        backdrop->SetActive(isClosable);
}

// Does nothing until _Awake has bound the boxes, which happens only with a team context.
void PanelAllTeamPlayers::UpdateTeamInventory(const std::vector<M::TeamInvenBox>& items)
{
    if (TeamInventory* boxes = teamInventory.Get())
        boxes->UpdateInventory(&items);
}

void PanelAllTeamPlayers::ShowMyLog(const M::TeamPlayerLog& log)
{
    if (log.alertType == M::TeamAlertType::ReviveStart)
        return;
    if (PanelTeamAlert* alert = myTeamAlert.Get())
        alert->ShowLog(log);
}

void PanelAllTeamPlayers::ClearLog()
{
    if (PanelTeamAlert* alert = myTeamAlert.Get())
        alert->Clear();
    _view.ClearTeamPlayerLog();
}

void PanelAllTeamPlayers::ShowLog(const M::TeamPlayerLog& log)
{
    // Returns early, so a revive start shows its time and never also an alert line.
    if (log.alertType == M::TeamAlertType::ReviveStart)
    {
        _view.ShowReviveTime(log);
        return;
    }
    _view.ShowTeamPlayerLog(log);
    // The nickname tells whose assist it is: a team-mate's Assist shows its line and stops there,
    // the player's own adds the effect. The match is tested first because player() is reached
    // through it.
    if (log.alertType == M::TeamAlertType::Assist && Ingame::inst != nullptr &&
        log.nickName == Ingame::inst->player().GetMyNickname())
    {
        if (EffectManager* effects = EffectManager::Instance())
            effects->ShowAssist();
    }
}
