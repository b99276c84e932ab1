#pragma once

#include "engine/runtime/Subscription.h"
#include "match/hud/Ingame_Panel.h"
#include "match/hud/TeamViewParent.h"

#include <string>
#include <vector>

// The team status strip of team modes, always on screen: one TeamPlayerStatusViewEntry per
// team-mate (the layout's "playerViewEntries" paths), following the team context's updates. It
// opens with the static panels and starts reporting the player's own health to the team. In other
// modes it hides itself at creation. Main thread only.
class PanelTeamStatus : public Ingame_Panel<PanelTeamStatus>
{
public:
    [[nodiscard]] TeamViewParent& GetView() { return teamView; }

    void ReadProperties(const engine::PropertyReader& read) override;

protected:
    void _Awake() override;
    void _OnDestroy() override;

private:
    std::vector<std::string> _entryPaths;
    TeamViewParent teamView;
    engine::Subscription _teamUpdates;
};
