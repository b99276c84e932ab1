#pragma once

#include "engine/platform/FakeServices.h"
#include "engine/ui/UIComponents.h"
#include "support/ResourceFixture.h"
#include "support/UITestRoot.h"
#include "ui/kit/ListComponents.h"
#include "ui/kit/TessComboBox.h"
#include "ui/kit/TessUIRecyclePool.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// A UI root over a fresh resource manager whose bundle and built-in resources hold the shipped
// list templates ("ComboBoxItem", the recycle pool object), read from the assets folder.
class KitListFixture : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        engine::ui::RegisterUIComponents();
        RegisterListComponents();
        TessComboBox::ComboBoxItem::ResetItemTemplate();
        TessUIRecyclePool::ResetInstanceForTests();
        root = std::make_unique<engine::UITestRoot>(services);
    }
    void TearDown() override
    {
        TessComboBox::ComboBoxItem::ResetItemTemplate();
        TessUIRecyclePool::ResetInstanceForTests();
        ResourceFixture::TearDown();
    }

    // Adds the shipped asset at `entry` (a path under assets/) to the bundle.
    void AddShipped(const std::string& entry)
    {
        std::ifstream file(std::string(VH_SOURCE_DIR) + "/assets/" + entry, std::ios::binary);
        ASSERT_TRUE(file) << entry;
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        bundle->AddFile(entry, std::move(bytes));
    }
    // Both shipped templates, registered as the app does: as a bundle and as the built-ins.
    void UseShippedTemplates()
    {
        AddShipped("UI/ComboBoxItem.prefab");
        AddShipped("UI/TessUIRecyclePool.prefab");
        Register();
        Resources().SetBuiltInResources(bundle);
    }

    // The screen point of a UI point, and of an object's centre.
    engine::Vector2 At(float x, float y) const { return root->ScreenPoint({x, y}); }
    engine::Vector2 At(const engine::SceneObject& object) const { return root->ScreenPointOf(object); }

    engine::ScopedFakeServices services;
    std::unique_ptr<engine::UITestRoot> root;
};
