/*
 * Builds HUD widgets from a JSON layout, so a test needs neither a match nor a shipped template.
 * SetUp registers the component kinds first, because a layout names its components by text. Build
 * then turns the description into a live object tree, and Widget picks a component out of it by
 * path.
 */
#pragma once

#include "engine/anim/AnimComponents.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIComponents.h"
#include "match/hud/ButtonCoolDownControl.h"
#include "match/hud/CharacterStanceButton.h"
#include "match/presentation/result/MasteryBox.h"
#include "match/presentation/result/MasteryEffect.h"
#include "match/presentation/result/MasteryUI.h"
#include "match/hud/SkillButton.h"
#include "match/hud/SkillEffectManager.h"
#include "match/hud/SleepLoopEffect.h"
#include "support/TestWorld.h"
#include "ui/kit/KitComponents.h"
#include "ui/kit/TessTweenButton.h"

#include <nlohmann/json.hpp>
#include <string>

namespace match_test
{

// A world on the virtual clock with the platform fakes and every kind the HUD's widgets are
// laid out with, so a test builds its widget from one compact layout description.
class HudWidgetFixture : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        engine::EngineFixture::SetUp();
        engine::ui::RegisterUIComponents();
        engine::RegisterAnimComponents();
        RegisterKitComponents();
        Register<SkillButton>("SkillButton");
        Register<ButtonCoolDownControl>("ButtonCoolDownControl");
        Register<SkillEffectManager>("SkillEffectManager");
        Register<SleepLoopEffect>("SleepLoopEffect");
        Register<CharacterStanceButton>("CharacterStanceButton");
        Register<MasteryUI>("MasteryUI");
        Register<MasteryEffect>("MasteryEffect");
        Register<MasteryBox>("MasteryBox");
    }
    void TearDown() override
    {
        // The button's static state outlives a single test, so it is reset here, after the
        // engine's own tear-down.
        engine::EngineFixture::TearDown();
        TessTweenButton::ResetStaticsForTests();
    }

    // The object tree of the description, woken.
    static engine::SceneObject* Build(const nlohmann::json& description)
    {
        // A description without a name is called "Widget". It must be a JSON object, as value()
        // throws on other kinds.
        auto layout = engine::ObjectTemplateFromJson(description.value("name", std::string("Widget")), description);
        return layout->Instantiate(nullptr);
    }
    template <class T> static T* Widget(engine::SceneObject* root, const std::string& path)
    {
        // Null stands for a missing object as well as for a missing component; the root itself
        // must not be null.
        engine::SceneObject* object = root->Find(path);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }

    engine::ScopedFakeServices services;

private:
    template <class T> static void Register(const char* name)
    {
        // The factory keeps its entries from one test to the next, so a kind is registered only
        // the first time.
        if (!engine::ComponentFactory::Contains(name))
            (void)engine::ComponentFactory::Register<T>(name);
    }
};

} // namespace match_test
