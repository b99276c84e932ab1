/*
 * Builds scene objects for tests from layouts written as JSON in code. Small functions return JSON
 * for one part, an icon or a row, and callers nest these into larger layouts. Build registers the
 * component types and the shared icon template, then turns the finished JSON into an object
 * template and instantiates it.
 */
#pragma once

// The one-player view's parts built from compact layouts: the status-icon row with its grid and
// the icon template "UIO_StatusIconTest" (its four parts), and a skill row of `slots` icons.

#include "app/ClientComponents.h"
#include "engine/anim/AnimComponents.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIComponents.h"

#include <nlohmann/json.hpp>
#include <string>

namespace observer_test
{

inline nlohmann::json Part(const char* name, const char* type,
                           nlohmann::json extra = nlohmann::json::object())
{
    nlohmann::json component = {{"type", type}};
    // Keys in `extra` win over the same key here, so an extra "type" would replace the argument.
    component.update(extra);
    return {{"name", name}, {"components", {component}}};
}

inline nlohmann::json IconJson(const std::string& name = "Icon")
{
    return {{"name", name},
            {"components",
             {{{"type", "UIWidget"}, {"width", 40}, {"height", 40}}, {{"type", "Spectator_StatusIcon"}}}},
            {"children",
             {Part("icon", "UISprite"), Part("mask", "UISprite", {{"spriteType", "Filled"}}),
              Part("frame", "UISprite"), Part("label", "UILabel")}}};
}

inline void RegisterWatchedLayouts()
{
    // Every kind: the slots carry the match presentation's EquipmentSlotType.
    engine::ui::RegisterUIComponents();
    engine::RegisterAnimComponents();
    RegisterClientComponents();
    // Tests of one process share the registry, so a second Build finds the template and leaves it.
    if (engine::TemplateRegistry::Find("UIO_StatusIconTest") == nullptr)
        (void)engine::TemplateRegistry::Register(
            engine::ObjectTemplateFromJson("UIO_StatusIconTest", IconJson()));
}

inline nlohmann::json StatusRowJson()
{
    return {{"name", "StatusIcon"},
            {"components", {{{"type", "SpectatorStatusIconPanel"}, {"iconTemplate", "UIO_StatusIconTest"}}}},
            {"children",
             {Part("Grid", "SpectateStatusIconGrid",
                   {{"cellWidth", 44}, {"cellHeight", 44}, {"maxPerLine", 8}})}}};
}

inline nlohmann::json SkillRowJson(int slots)
{
    // Starts as an array, not as null, so zero slots still give "children" an empty list.
    nlohmann::json children = nlohmann::json::array();
    for (int i = 0; i < slots; ++i)
        children.push_back(IconJson("Skill (" + std::to_string(i) + ")"));
    return {{"name", "SkillUI"}, {"components", {{{"type", "PlayerMainSkillUI"}}}}, {"children", children}};
}

inline engine::SceneObject* Build(const char* name, const nlohmann::json& layout,
                                  engine::SceneObject* parent = nullptr)
{
    // Runs before the layout is built, because the status row refers to its icon template by name
    // only.
    RegisterWatchedLayouts();
    return engine::ObjectTemplateFromJson(name, layout)->Instantiate(parent);
}

} // namespace observer_test
