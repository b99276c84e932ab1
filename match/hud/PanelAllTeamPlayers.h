#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "match/hud/Ingame_Panel.h"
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
    // The player's own alert after the server accepted it; ReviveStart is not shown here.
    void ShowMyLog(const Varnholt::Model::TeamPlayerLog& log)
    {
        if (log.alertType != Varnholt::Model::TeamAlertType::ReviveStart)
            _myLogs.push_back(log);
    }
    // Forgets the player's own alerts shown and hides every entry until the panel shows again
    // (the HUD leaves the team tab).
    void ClearLog();
    // Shows the backdrop only when the panel is closable.
    void Open(bool isClosable);
    void UpdateTeamInventory(const std::vector<Varnholt::Model::TeamInvenBox>& items);
    [[nodiscard]] AllTeamView& GetView() { return _view; }
    [[nodiscard]] const std::vector<Varnholt::Model::TeamPlayerLog>& p_myLogs() const { return _myLogs; }
    [[nodiscard]] TeamInventory* p_teamInventory() const;

    void ReadProperties(const engine::PropertyReader& read) override;

protected:
    void _Awake() override;
    void _OnDestroy() override;
    void OnOpen() override;

private:
    std::vector<std::string> _entryPaths;
    AllTeamView _view;
    std::vector<Varnholt::Model::TeamPlayerLog> _myLogs;
    engine::Ref<TeamInventory> teamInventory;
    engine::Ref<engine::SceneObject> closeBg;
    engine::Subscription _teamUpdates;
    engine::Subscription _slayerUpdates;
    engine::Subscription _inventoryUpdates;
};
