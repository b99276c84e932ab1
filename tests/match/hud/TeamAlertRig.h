#pragma once

// Alert lines made in code, for tests that build the team panel without its template: each line
// has its text, arrow and background (no animators) and the fade control the lines carry.

#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "match/hud/PanelAllTeamPlayers.h"
#include "match/hud/PanelTeamAlert.h"
#include "match/hud/TeamAlertEntry.h"
#include "ui/kit/FadeControl.h"

#include <string>
#include <vector>

namespace match_test
{

inline PanelTeamAlert* MakeTeamAlert(engine::SceneObject* parent, const std::string& name, int lines = 2)
{
    engine::SceneObject* object = engine::SceneObject::Create(name, parent);
    for (int i = 0; i < lines; ++i)
    {
        engine::SceneObject* line = engine::SceneObject::Create("Line_" + std::to_string(i), object);
        line->AddComponent<engine::ui::UIWidget>();
        engine::SceneObject::Create("Label_Desc", line)->AddComponent<engine::ui::UILabel>();
        engine::SceneObject::Create("Arrow", line);
        engine::SceneObject::Create("DescBg", line);
        line->AddComponent<TeamAlertEntry>();
        line->AddComponent<FadeControl>()->isSoundOn = false;
    }
    return object->AddComponent<PanelTeamAlert>();
}

// The panel's own lines and one alert panel for each of `entries` team-mates, in order.
inline std::vector<PanelTeamAlert*> GiveTeamPanelAlerts(PanelAllTeamPlayers& panel, int entries)
{
    panel.myTeamAlert = MakeTeamAlert(panel.Owner(), "MyTeamAlert");
    std::vector<PanelTeamAlert*> made;
    std::vector<engine::Ref<PanelTeamAlert>> refs;
    for (int i = 0; i < entries; ++i)
    {
        made.push_back(MakeTeamAlert(panel.Owner(), "Alert_" + std::to_string(i)));
        refs.emplace_back(made.back());
    }
    panel.GetView().SetEntryAlerts(std::move(refs));
    return made;
}

// The alert a panel shows on its first line, or none.
inline const Varnholt::Model::TeamPlayerLog* ShownAlert(const PanelTeamAlert* alert)
{
    if (alert == nullptr)
        return nullptr;
    for (const engine::Ref<TeamAlertEntry>& line : alert->alertEntries)
        if (line.Get() != nullptr && !line->IsDone())
            return &line->alertLog;
    return nullptr;
}

} // namespace match_test
