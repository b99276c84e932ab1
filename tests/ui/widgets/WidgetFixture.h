#pragma once

#include "engine/platform/FakeServices.h"
#include "engine/ui/UIBoxCollider.h"
#include "support/SoundRig.h"
#include "support/TestWorld.h"
#include "support/UITestRoot.h"

#include <memory>
#include <vector>

// A UI root with the sound manager on a recording engine, for the widget tests.
class WidgetFixture : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        root = std::make_unique<engine::UITestRoot>(services);
        sound = std::make_unique<SoundRig>(world);
    }
    void TearDown() override
    {
        sound.reset();
        engine::EngineFixture::TearDown();
    }

    // The effects the widgets played so far.
    std::vector<QeE_SOUND_FX_TYPE> Played() const { return sound->StartedEffects(); }

    // An object under the root with a collider of the given size at a UI position.
    engine::SceneObject* MakeHittable(const char* name, engine::Vector2 at, engine::Vector2 size = {100, 60},
                                      engine::SceneObject* parent = nullptr)
    {
        auto* object = engine::SceneObject::Create(name, parent != nullptr ? parent : root->Root());
        object->SetLocalPosition({at.x, at.y, 0});
        object->AddComponent<engine::ui::UIBoxCollider>()->SetSize(size);
        return object;
    }

    engine::ScopedFakeServices services;
    std::unique_ptr<engine::UITestRoot> root;
    std::unique_ptr<SoundRig> sound;
};
