#pragma once

#include "engine/anim/AnimComponents.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/ui/UIComponents.h"
#include "support/JsonList.h"
#include "support/TestWorld.h"
#include "ui/screens/OverlayComponents.h"

#include <nlohmann/json.hpp>
#include <string>

// A world with the toolkit's, the tweens' and the overlays' components registered, and helpers
// to build overlay layouts from compact JSON ".prefab" descriptions.
class OverlayFixture : public engine::EngineFixture
{
protected:
    OverlayFixture()
    {
        engine::ui::RegisterUIComponents();
        engine::RegisterAnimComponents();
        RegisterOverlayComponents();
    }

    static nlohmann::json Node(const std::string& name, nlohmann::json components = nlohmann::json::array(),
                               nlohmann::json children = nlohmann::json::array())
    {
        return {{"name", name}, {"components", vhtest::List(std::move(components))}, {"children", vhtest::List(std::move(children))}};
    }
    static nlohmann::json Comp(const std::string& type, nlohmann::json props = nlohmann::json::object())
    {
        props["type"] = type;
        return props;
    }

    // Instantiates a layout and answers the component T on its root.
    template <class T> T* Build(const nlohmann::json& root, engine::SceneObject* parent = nullptr)
    {
        auto layout = engine::ObjectTemplateFromJson(root.value("name", "Overlay") + ".prefab", root);
        engine::SceneObject* made = layout->Instantiate(parent);
        return made->GetComponent<T>();
    }

    engine::ScopedFakeServices services;
};
