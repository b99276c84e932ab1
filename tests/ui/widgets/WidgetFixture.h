#pragma once

#include "engine/platform/FakeServices.h"
#include "engine/ui/UIBoxCollider.h"
#include "resources/sound/QeSoundManager.h"
#include "support/TestWorld.h"
#include "support/UITestRoot.h"

#include <memory>
#include <vector>

// A UI root with a recording sound channel, for the widget tests.
class WidgetFixture : public engine::EngineFixture
{
protected:
    struct RecordingFx : QeSoundFx
    {
        void PlayFx(QeE_SOUND_FX_TYPE soundType) override { played.push_back(soundType); }
        std::vector<QeE_SOUND_FX_TYPE> played;
    };

    void SetUp() override
    {
        root = std::make_unique<engine::UITestRoot>(services);
        fx = std::make_shared<RecordingFx>();
        QeSoundManager::Instance().SetSoundFx(fx);
    }
    void TearDown() override
    {
        QeSoundManager::ResetInstanceForTests();
        engine::EngineFixture::TearDown();
    }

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
    std::shared_ptr<RecordingFx> fx;
};
