#pragma once

// The match screen's shipped templates (content/match) with every component kind they use
// registered; the match root a test makes is dropped at the end.

#include "engine/anim/AnimComponents.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIComponents.h"
#include "match/Ingame.h"
#include "match/hud/HudComponents.h"
#include "model/records/MatchStartRecords.h"
#include "support/ResourceFixture.h"
#include "ui/kit/KitComponents.h"
#include "ui/kit/TessTweenButton.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace match_test
{

class MatchTemplateFixture : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        engine::ui::RegisterUIComponents();
        engine::RegisterAnimComponents();
        RegisterKitComponents();
        RegisterHudComponents();
        Resources().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/match"));
    }
    void TearDown() override
    {
        Ingame::inst.reset();
        ResourceFixture::TearDown();
        TessTweenButton::ResetStaticsForTests();
    }

    // The main HUD made from its template on a fresh match root; null (with a failure) when the
    // template is missing.
    engine::SceneObject* InstantiateHud()
    {
        Ingame::Init(Varnholt::Model::MyInfoData{});
        auto source = Resources().LoadPrefab("UIB_Basic", QeE_PRELOAD_TYPE::None);
        EXPECT_NE(source, nullptr);
        return source != nullptr ? source->Instantiate(nullptr) : nullptr;
    }
};

} // namespace match_test
