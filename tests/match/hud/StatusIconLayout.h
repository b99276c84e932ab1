#pragma once

// The status strip as the main HUD's layout carries it, in one compact description: the panel
// with its grid (5 icons to a row, 50 x 50 cells) and its tooltip, and the icon template
// "UIB_StatusIcon" with the six parts an icon binds.

#include "engine/anim/AnimComponents.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIComponents.h"
#include "match/hud/PanelStatusIcon.h"

#include <nlohmann/json.hpp>

namespace statusicons
{

constexpr float kCell = 50.0f;
constexpr int kPerRow = 5;

inline nlohmann::json Sprite(const char* name, bool active = true, const char* type = "Simple")
{
    return {{"name", name}, {"active", active}, {"components", {{{"type", "UISprite"}, {"spriteType", type}}}}};
}

inline nlohmann::json Label(const char* name)
{
    return {{"name", name}, {"components", {{{"type", "UILabel"}}}}};
}

// Registers the kinds and the icon template (again after a world reset emptied the registry).
inline void RegisterLayout()
{
    engine::ui::RegisterUIComponents();
    engine::RegisterAnimComponents();
    PanelStatusIcon::RegisterComponents();
    if (engine::TemplateRegistry::Find("UIB_StatusIcon") != nullptr)
        return;
    const nlohmann::json icon = {
        {"name", "StatusIcon"},
        {"components",
         {{{"type", "UIWidget"}, {"width", 48}, {"height", 48}},
          {{"type", "UIBoxCollider"}, {"size", {48, 48}}},
          {{"type", "StatusIcon"}}}},
        {"children",
         {Sprite("backlight", false), Sprite("icon"), Sprite("mask", true, "Filled"), Sprite("frame"), Label("label"),
          Sprite("coverlight", false)}}};
    (void)engine::TemplateRegistry::Register(engine::ObjectTemplateFromJson("UIB_StatusIcon", icon));
}

// The panel under `parent` (a scene root when null), awake at once: inside a match it subscribes
// and builds its icons. `iconTemplate` names the icon template the layout gives it.
inline engine::SceneObject* BuildStrip(engine::SceneObject* parent = nullptr,
                                       const char* iconTemplate = "UIB_StatusIcon")
{
    RegisterLayout();
    const nlohmann::json panel = {
        {"name", "PanelStatusIcon"},
        {"components", {{{"type", "PanelStatusIcon"}, {"templateStatusIcon", iconTemplate}}}},
        {"children",
         {{{"name", "Container"},
           {"children",
            {{{"name", "Grid"},
              {"components",
               {{{"type", "StatusIconGrid"}, {"cellWidth", kCell}, {"cellHeight", kCell}, {"maxPerLine", kPerRow}}}}},
             {{"name", "ToolTip"},
              {"components",
               {{{"type", "UIWidget"}, {"alpha", 0}},
                {{"type", "StatusIconTooltip"}},
                {{"type", "TweenAlpha"}, {"enabled", false}, {"from", 0}, {"to", 1}, {"duration", 0.25}}}},
              {"children",
               {{{"name", "Table"},
                 {"components", {{{"type", "UITable"}, {"columns", 1}}}},
                 {"children", {Label("Label_Name"), Label("Label_Desc"), Label("Label_DescAdd")}}}}}}}}}}}};
    return engine::ObjectTemplateFromJson("PanelStatusIcon", panel)->Instantiate(parent);
}

} // namespace statusicons
