#pragma once

// The match bundle's shipped templates for tests that build HUD panels on a running match.

#include "engine/anim/AnimComponents.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/ui/UIComponents.h"
#include "match/hud/HudComponents.h"
#include "resources/QeResourceManager.h"
#include "ui/kit/KitComponents.h"

#include <memory>
#include <string>

namespace match_test
{

// A fresh resource manager over content/match, with every component kind the HUD's templates use
// registered. The caller resets the resource manager when it is done.
inline void UseMatchTemplates()
{
    QeResourceManager::ResetInstanceForTests();
    QeResourceManager::Instance().Init();
    QeResourceManager::Instance().AddBundle(
        std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/match"));
    engine::ui::RegisterUIComponents();
    engine::RegisterAnimComponents();
    RegisterKitComponents();
    RegisterHudComponents();
}

} // namespace match_test
