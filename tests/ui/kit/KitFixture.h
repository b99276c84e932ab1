#pragma once

#include "engine/ui/UICamera.h"
#include "engine/ui/UISprite.h"
#include "ui/kit/TessTweenButton.h"
#include "ui/widgets/WidgetFixture.h"

#include <functional>
#include <string>

// The widget fixture with the kit's statics reset around each test, and helpers that build
// buttons the way a layout would: settings in place before the component wakes.
class KitFixture : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        TessTweenButton::ResetStaticsForTests();
    }
    void TearDown() override
    {
        TessTweenButton::ResetStaticsForTests();
        WidgetFixture::TearDown();
    }

    // A 100 x 60 sprite of that colour with a collider, at a UI position under `parent` (the
    // root when null).
    engine::SceneObject* MakeSpriteObject(const std::string& name, engine::Vector2 at,
                                          const engine::Color& color = engine::Color::White(),
                                          engine::SceneObject* parent = nullptr)
    {
        engine::SceneObject* object = MakeHittable(name.c_str(), at, {100, 60}, parent);
        auto* sprite = object->AddComponent<engine::ui::UISprite>();
        sprite->SetDimensions(100, 60);
        sprite->SetColor(color);
        return object;
    }

    // Adds T to the object while it is inactive, lets `configure` set it up, then activates the
    // object so that T wakes with those settings.
    template <class T> T* Attach(engine::SceneObject* object, const std::function<void(T&)>& configure = {})
    {
        const bool active = object->ActiveSelf();
        object->SetActive(false);
        T* component = object->AddComponent<T>();
        if (configure)
            configure(*component);
        object->SetActive(active);
        return component;
    }

    engine::Vector2 At(engine::Vector2 uiPoint) const { return root->ScreenPoint(uiPoint); }
    void Press(engine::Vector2 uiPoint, int pointer = engine::ui::UICamera::kLeftMouse)
    {
        engine::ui::UICamera::InjectPress(At(uiPoint), pointer);
    }
    void Release(engine::Vector2 uiPoint, int pointer = engine::ui::UICamera::kLeftMouse)
    {
        engine::ui::UICamera::InjectRelease(At(uiPoint), pointer);
    }
    void Tap(engine::Vector2 uiPoint, int pointer = engine::ui::UICamera::kLeftMouse)
    {
        Press(uiPoint, pointer);
        Release(uiPoint, pointer);
    }
};
