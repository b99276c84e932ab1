#pragma once

#include "app/ClientComponents.h"
#include "core/SupportLanguage.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "match/Ingame.h"
#include "match/scenario/ScenarioLoader.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "resources/QeResourceManager.h"
#include "scenario/JobContext.h"
#include "scenario/JobQueue.h"
#include "scenario/MethodRegistry.h"
#include "scenario/ScenarioManager.h"
#include "support/TestWorld.h"
#include "support/UITestRoot.h"
#include "ui/kit/TessTweenButton.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace vhtest
{

// A scripted match on the virtual clock: the scripted contexts as the match root, the shipped
// match templates (content/match) for the overlays and the HUD, a UI root with a camera on a
// 1280 x 720 screen, and the scenario layer "Scenario" under it: the shipped stage's markers and
// backdrop, the manager with the tutorial namespace registered. HUD panels are made on demand
// from their shipped templates under the UI root, before the manager registers, so the cursor
// finds their controls.
class GuidanceFixture : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        ScenarioLoader::Clear();
        RegisterClientComponents();
        QeResourceManager::ResetInstanceForTests();
        QeResourceManager::Instance().Init();
        QeResourceManager::Instance().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/match"));
        _language = LocalizationDB::language;
        Ingame::InitScenario();
        ui = std::make_unique<engine::UITestRoot>(services);
    }
    void TearDown() override
    {
        manager = nullptr;
        ui.reset();
        engine::EngineFixture::TearDown();
        Ingame::inst.reset();
        LocalizationDB::language = _language;
        ScenarioLoader::Clear();
        QeResourceManager::ResetInstanceForTests();
        TessTweenButton::ResetStaticsForTests();
    }

    // A shipped template under the UI root; null with a failure when it is missing.
    engine::SceneObject* Instantiate(const std::string& name)
    {
        auto source = QeResourceManager::Instance().LoadPrefab(name, QeE_PRELOAD_TYPE::None);
        EXPECT_NE(source, nullptr) << name;
        return source != nullptr ? source->Instantiate(ui->Root()) : nullptr;
    }
    // The scenario layer with its shipped stage, and the manager with the tutorial methods.
    void StartScenario()
    {
        scenario = engine::SceneObject::Create("Scenario", ui->Root());
        if (engine::SceneObject* stage = Instantiate("UIB_ScenarioStage"))
            for (engine::SceneObject* made : stage->Children())
                made->SetParent(scenario, false);
        engine::SceneObject* intro = engine::SceneObject::Create("Intro", scenario);
        engine::SceneObject* backdrop = engine::SceneObject::Create("Obj_Bg_Intro", intro);
        engine::SceneObject::Create("Bg_Back", backdrop)
            ->AddComponent<engine::ui::UIWidget>()
            ->SetDimensions(1280, 720);
        manager = scenario->AddComponent<Scenario::ScenarioManager>();
        manager->AddMethodGroup(Scenario::MethodRegistry::kTutorial);
    }
    std::shared_ptr<Scenario::JobQueue> Bind(const std::string& jobs)
    {
        auto line = std::make_shared<Scenario::JobQueue>("<contents>" + jobs + "</contents>");
        manager->BindQueue(line);
        return line;
    }
    std::optional<std::string> Switch(const std::string& key) const { return manager->GetSwitch(key); }
    size_t RunningSlots() const
    {
        size_t running = 0;
        for (const auto& context : manager->p_contextPool())
            running += context->Active() ? 1 : 0;
        return running;
    }

    static PlayerContext& Player() { return Ingame::inst->player(); }
    static GameContext& Game() { return Ingame::inst->game(); }

    engine::ScopedFakeServices services{7};
    std::unique_ptr<engine::UITestRoot> ui;
    engine::SceneObject* scenario = nullptr;
    Scenario::ScenarioManager* manager = nullptr;

private:
    SupportLanguage _language = SupportLanguage::Korean;
};

} // namespace vhtest
