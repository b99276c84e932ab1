#include "match/hud/PanelTeamStatus.h"

#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "match/Ingame.h"
#include "match/hud/HudChildren.h"
#include "match/hud/TeamPlayerViewEntry.h"
#include "match/session/TeamStatusSender.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/TeamGameContext.h"
#include "model/records/PlayMode.h"

void PanelTeamStatus::ReadProperties(const engine::PropertyReader& read)
{
    Ingame_Panel<PanelTeamStatus>::ReadProperties(read);
    std::vector<std::string> paths;
    if (read.Strings("playerViewEntries", paths))
        _entryPaths = std::move(paths);
}

void PanelTeamStatus::_Awake()
{
    if (Ingame::inst == nullptr || !PlayModeExtension::IsTeamMode(Ingame::inst->game().p_PlayMode()))
    {
        Owner()->SetActive(false);
        return;
    }
    SetOption(PanelOptions::Static);
    if (TeamStatusSender* sender = TeamStatusSender::Instance())
        sender->Init();
    const TeamGameContext* team = Ingame::inst->game().Casting<TeamGameContext>();
    if (team == nullptr)
        return;
    const hud_children::Binder bind(*this, "PanelTeamStatus");
    std::vector<engine::Ref<TeamPlayerStatusViewEntry>> entries;
    for (const std::string& path : _entryPaths)
        if (auto* entry = bind.Get<TeamPlayerStatusViewEntry>(path))
            entries.emplace_back(entry);
    teamView = TeamViewParent(std::move(entries), team->GetTeamPlayers());
    _teamUpdates =
        Ingame::inst->eventManager().OnUpdateAllTeamPlayers.Subscribe([this] { teamView.UpdateTeamPlayerStatus(); });
}

void PanelTeamStatus::_OnDestroy()
{
    _teamUpdates = {};
}
