#pragma once

#include "core/SingletonSceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Ref.h"

namespace engine::ui
{
class UISprite;
}

// The match's key cursor: the sprite under the child "CursorSprite", shown at the node the keys
// stand on. Its click feeds the UI a press and a release at the sprite's screen point, so the
// element under it gets a normal click. Found in the scene, never created. Main thread only.
class Ingame_Cursor : public SceneObjectInstance<Ingame_Cursor>
{
public:
    static constexpr const char* kSpriteChild = "CursorSprite";

    void Show();
    void Hide();
    [[nodiscard]] bool isVisible() const;
    // Shows the cursor at a world position (z is dropped).
    void Move(const engine::Vector3& world);
    void Click();

    [[nodiscard]] engine::ui::UISprite* p_cursor() const { return cursor.Get(); }

protected:
    void _Awake() override;

private:
    engine::Ref<engine::ui::UISprite> cursor;
};
