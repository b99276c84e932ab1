#pragma once

#include "../session/SearchFixture.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/ui/UIComponents.h"
#include "match/hud/HudComponents.h"
#include "ui/kit/KitComponents.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace match_test
{

// The search fixture with item panels made from the match screen's own templates instead of bare
// objects, so that their children, buttons and alphas are the shipped ones.
class ItemPanelsFixture : public SearchFixture
{
protected:
    void SetUp() override
    {
        SearchFixture::SetUp();
        engine::ui::RegisterUIComponents();
        RegisterKitComponents();
        RegisterHudComponents();
    }

    // Replaces the fixture's bare T by one made from content/match/Battle/<name>.prefab under the
    // HUD; the template's root starts hidden, as on the match screen.
    template <class T> T* FromTemplate(T* bare, const std::string& name)
    {
        if (!engine::ComponentFactory::Contains(engine::TypeNameOf<T>()))
            (void)engine::ComponentFactory::Register<T>(engine::TypeNameOf<T>());
        if (bare != nullptr)
            engine::DestroyImmediate(bare->Owner());
        std::ifstream file(std::string(VH_SOURCE_DIR) + "/content/match/Battle/" + name + ".prefab");
        std::stringstream text;
        text << file.rdbuf();
        auto layout = engine::ParseObjectTemplate(name, text.str());
        EXPECT_NE(layout, nullptr) << name;
        if (layout == nullptr)
            return nullptr;
        engine::SceneObject* root = layout->Instantiate(hud);
        EXPECT_FALSE(root->ActiveSelf()) << name << " starts hidden";
        T* panel = root->GetComponent<T>();
        EXPECT_NE(panel, nullptr) << name << " names its panel";
        Step(0.0);
        return panel;
    }
};

} // namespace match_test
