#pragma once

#include "engine/anim/AnimComponents.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/camera/Camera.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/ui/UIComponents.h"
#include "match/hud/HudComponents.h"
#include "match/session/SearchFixture.h"
#include "resources/QeResourceManager.h"
#include "ui/kit/KitComponents.h"
#include "ui/kit/ListComponents.h"
#include "ui/kit/TessTweenButton.h"
#include "ui/kit/TessUIRecyclePool.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace match_test
{

// The search fixture with the item popup made from its shipped template the way the match
// screen makes it: under the UI camera, its root hidden until the popup opens.
class ItemPopupFixture : public SearchFixture
{
public:
    void SetUp() override
    {
        SearchFixture::SetUp();
        engine::ui::RegisterUIComponents();
        engine::RegisterAnimComponents();
        RegisterKitComponents();
        RegisterListComponents();
        RegisterHudComponents();
        // The template includes the item widgets' templates of the match bundle; the "new" badge
        // comes from the app's built-in pool.
        QeResourceManager::ResetInstanceForTests();
        QeResourceManager::Instance().Init();
        QeResourceManager::Instance().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/match"));
        QeResourceManager::Instance().SetBuiltInResources(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/assets"));
        TessUIRecyclePool::ResetInstanceForTests();
        // The bare popup of the search fixture makes way for the template's.
        engine::DestroyImmediate(popup->Owner());
        uiRoot = engine::SceneObject::Create("UIRoot");
        uiRoot->SetTag("MainCamera");
        uiRoot->AddComponent<engine::Camera>();
        std::ifstream file(std::string(VH_SOURCE_DIR) + "/content/match/Battle/UIB_ItemPopup.prefab");
        std::stringstream bytes;
        bytes << file.rdbuf();
        auto made = engine::ParseObjectTemplate("UIB_ItemPopup", bytes.str());
        ASSERT_NE(made, nullptr);
        made->Instantiate(uiRoot, engine::InstantiateOptions{.name = "Ingame_ItemPopup"});
        Step(0.0);
        popup = Ingame_ItemPopup::Instance();
        ASSERT_NE(popup, nullptr);
        ASSERT_FALSE(popup->Owner()->ActiveSelf()) << "the template's root starts hidden";
    }
    void TearDown() override
    {
        SearchFixture::TearDown();
        TessUIRecyclePool::ResetInstanceForTests();
        QeResourceManager::ResetInstanceForTests();
    }

    // Presses the button's own click handlers, as a tap does.
    static void Tap(engine::SceneObject* object)
    {
        ASSERT_NE(object, nullptr);
        auto* button = object->GetComponent<TessTweenButton>();
        ASSERT_NE(button, nullptr) << object->Name();
        ASSERT_FALSE(button->onClick.empty()) << object->Name();
        for (const auto& handler : std::vector<TessTweenButton::ClickHandler>(button->onClick))
            handler();
    }
    engine::SceneObject* FoundFrame(int index) const
    {
        return popup->Owner()->Find("ItemFrameBasic/FindedItems/Item_0" + std::to_string(index + 1));
    }
    // The take button a focused found-item frame offers.
    engine::SceneObject* TakeButton(int index) const
    {
        engine::SceneObject* frame = FoundFrame(index);
        return frame != nullptr ? frame->Find("BtnGetItem") : nullptr;
    }
    // Title, shown buttons and shown found frames as one line.
    std::string Shows() const
    {
        std::string line = "title=" + popup->p_title();
        for (int i = 0; i < Ingame_ItemPopup::kButtonCount; ++i)
            if (popup->p_buttonShown(i))
                line += " [" + popup->p_buttonLabel(i) + (popup->p_buttonEnabled(i) ? "" : " off") + "]";
        for (int i = 0; i < Ingame_ItemPopup::kFoundFrameCount; ++i)
            if (popup->p_foundFrameShown(i))
                line += " <" + popup->p_foundFrameName(i) + ">";
        return line;
    }

    engine::SceneObject* uiRoot = nullptr;
};

} // namespace match_test
