#pragma once

#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/SceneObject.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine
{
class Component;
}

// One object of the match screen: a child of the screen named after its component kind, made
// from its own template when it has one (the template's root carries or gets the component), else
// a bare object with the component.
struct BattlePanel
{
    std::string kind;
    std::string templateName;
    // Registers the kind with the component factory, so layouts may name it too.
    std::function<void()> registerKind;
    // Finds the kind's component on the object, or adds it.
    std::function<engine::Component*(engine::SceneObject&)> attach;
};

// The objects the match screen holds, in the order the screen makes them.
//
// A panel joins the match screen with one line in BattleScreenPanels.cpp:
//
//     panels.Add<EventEffect>("EventEffect");                    // a bare object "EventEffect"
//     panels.Add<PanelHacking>("PanelHacking", "UIB_Hacking");  // made from that template
//
// The component's Ingame_Panel<T>::Instance() is then set while the match scene is loaded. A
// template named there lives in assets/UI/Battle/ ("UIB_Hacking.prefab") or in the match bundle,
// content/match/Battle/ ("UIB_Basic.prefab"); its root need not name the component. A child of the
// same name already in the screen's own template is taken as it is.
class BattlePanelList
{
public:
    template <class T> void Add(std::string kind, std::string templateName = {})
    {
        BattlePanel panel;
        panel.registerKind = [kind]
        {
            if (!engine::ComponentFactory::Contains(kind))
                (void)engine::ComponentFactory::Register<T>(kind);
        };
        panel.attach = [](engine::SceneObject& object) -> engine::Component*
        {
            T* component = object.GetComponent<T>();
            return component != nullptr ? component : object.AddComponent<T>();
        };
        panel.kind = std::move(kind);
        panel.templateName = std::move(templateName);
        _panels.push_back(std::move(panel));
    }

    [[nodiscard]] const std::vector<BattlePanel>& Panels() const { return _panels; }

private:
    std::vector<BattlePanel> _panels;
};

// The match screen's list, built once.
[[nodiscard]] const BattlePanelList& BattleScreenPanels();
