/*
 * Builds message box layouts as JSON trees that tests turn into objects. BoxLayout assembles the
 * whole box from Named nodes and Of component entries, and callers may still edit the returned
 * tree by child name or component index before using it.
 */
#pragma once

#include "support/JsonList.h"

#include <nlohmann/json.hpp>
#include <string>

// Layout templates of the message boxes for the tests.
namespace MessageBoxLayouts
{
inline nlohmann::json Named(const std::string& name, nlohmann::json components = nlohmann::json::array(),
                            nlohmann::json children = nlohmann::json::array())
{
    return {{"name", name}, {"components", vhtest::List(std::move(components))}, {"children", vhtest::List(std::move(children))}};
}
inline nlohmann::json Of(const std::string& type)
{
    // The inner pair starts with a string, so nlohmann::json makes an object of it, {"type":
    // "UILabel"} for "UILabel", not a nested array.
    return {{"type", type}};
}
inline nlohmann::json BoxLayout(const std::string& name, const std::string& component, bool withInput)
{
    auto button = [](const std::string& n) {
        return Named(n, {Of("UISprite"), Of("UIButton")}, {Named("Label", {Of("UILabel")})});
    };
    nlohmann::json children = {
        Named("BlackBG", {Of("UISprite"), Of("UIButton")}),
        Named("MessagePivot", {Of("UITable")},
              {Named("Label_TitleMessage", {Of("UILabel")}), Named("Label_Message", {Of("UILabel")})}),
        Named("Button", {Of("UIGrid")}, {button("BTN_OK"), button("BTN_Cancel")}), button("BTN_Close")};
    if (withInput)
        children.push_back(Named("PopupInput", {Of("UIInput")},
                                 {Named("Label", {Of("UILabel")}), Named("Sprite_Bg", {Of("UISprite")})}));
    // The panel stays first: the modal backdrop test sets its depth through components[0].
    return Named(name, {Of("UIPanel"), Of(component)}, children);
}
} // namespace MessageBoxLayouts
