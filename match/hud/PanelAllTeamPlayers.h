#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "match/hud/Ingame_Panel.h"
#include "match/hud/TeamAlertWheel.h"
#include "match/hud/TeamViewParent.h"
#include "model/records/TeamRecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{
class SceneObject;
}

namespace Varnholt::Model
{
struct TeamInvenBox;
}

class PanelTeamAlert;
class TeamInventory;

// The team panel of team modes: the all-team view (the layout's "playerViewEntries" paths, each a
// TeamPlayerViewEntry), the team boxes "TeamInventory", the backdrop "CloseBg" (optional) and the
// player's own alerts. In other modes it hides itself at creation. Main thread only.
class PanelAllTeamPlayers : public Ingame_Panel<PanelAllTeamPlayers>
{
public:
    // A team-mate's alert: ReviveStart shows the revive time on the sender's entry; every other
    // kind shows on that entry, and an Assist by the player also plays the assist effect.
    void ShowLog(const Varnholt::Model::TeamPlayerLog& log);
    // The player's own alert after the server accepted it, on the panel's own alert lines
    // ("MyTeamAlert"); ReviveStart is not shown here.
    void ShowMyLog(const Varnholt::Model::TeamPlayerLog& log);
    // Clears the player's own alert lines and hides every entry until the panel shows again (the
    // HUD leaves the team tab).
    void ClearLog();
    // The alert wheel's toggle: pressed, and released.
    void OnClickDownToggle() { _wheel.OnClickDownToggle(); }
    void OnClickUpToggle() { _wheel.OnClickUpToggle(); }
    // Shows the backdrop only when the panel is closable.
    void Open(bool isClosable);
    void UpdateTeamInventory(const std::vector<Varnholt::Model::TeamInvenBox>& items);
    [[nodiscard]] AllTeamView& GetView() { return _view; }
    [[nodiscard]] PanelTeamAlert* p_myTeamAlert() const { return myTeamAlert.Get(); }
    [[nodiscard]] TeamAlertWheel& p_wheel() { return _wheel; }
    [[nodiscard]] TeamInventory* p_teamInventory() const;

    void ReadProperties(const engine::PropertyReader& read) override;

    engine::Ref<PanelTeamAlert> myTeamAlert;

protected:
    void _Awake() override;
    void _OnDestroy() override;
    void OnOpen() override;

private:
    std::vector<std::string> _entryPaths;
    AllTeamView _view;
    TeamAlertWheel _wheel;
    engine::Ref<TeamInventory> teamInventory;
    engine::Ref<engine::SceneObject> closeBg;
    engine::Subscription _teamUpdates;
    engine::Subscription _slayerUpdates;
    engine::Subscription _inventoryUpdates;
};
