#pragma once

#include "engine/anim/AnimComponents.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIComponents.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "match/hud/HudComponents.h"
#include "match/hud/IngamePanelManager.h"
#include "model/state/QePlayerInfo.h"
#include "services/QeGameManager.h"
#include "support/ResourceFixture.h"
#include "ui/kit/KitComponents.h"
#include "ui/screens/QeUIManager.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

namespace overlay_test
{

// The match screen's overlays as the match bundle ships them: each template named in the list is
// made under one screen object, the way the match screen makes them. Tests on the virtual clock.
class OverlayScreen : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        ResetManagers();
        engine::ui::RegisterUIComponents();
        engine::RegisterAnimComponents();
        RegisterKitComponents();
        RegisterHudComponents();
        Resources().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/match"));
        screen = engine::SceneObject::Create("Screen");
    }
    void TearDown() override
    {
        ResourceFixture::TearDown();
        ResetManagers();
    }
    static void ResetManagers()
    {
        QeGameManager::ResetInstanceForTests();
        QeNetworkManager::ResetInstanceForTests();
        QePlayerInfo::ResetInstanceForTests();
        QeUIManager::ResetInstanceForTests();
    }

    // Makes the templates under the screen and runs the first frame.
    void Build(std::initializer_list<const char*> templates)
    {
        for (const char* name : templates)
        {
            auto source = Resources().LoadPrefab(name, QeE_PRELOAD_TYPE::None);
            ASSERT_NE(source, nullptr) << name;
            source->Instantiate(screen);
        }
        Step(0.0);
    }

    engine::SceneObject* screen = nullptr;
};

} // namespace overlay_test
