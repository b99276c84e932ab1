/*
 * Shows the match's key cursor through one sprite and turns a cursor click into simulated UI
 * input. Visibility lives in the sprite's alpha alone, so hiding does not deactivate the object.
 * The sprite is looked up once on awake; the later calls fetch it through the reference again and
 * do nothing when it is gone.
 */
#include "input/Ingame_Cursor.h"

#include "core/QeLogger.h"
#include "engine/camera/Camera.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISprite.h"

#include <optional>

void Ingame_Cursor::_Awake()
{
    engine::SceneObject* child = Owner()->Find(kSpriteChild);
    cursor = child != nullptr ? child->GetComponent<engine::ui::UISprite>() : nullptr;
    if (!cursor)
        QeLogger::LogError("[Ingame_Cursor] no sprite under \"CursorSprite\"");
    Hide();
}

void Ingame_Cursor::Show()
{
    if (engine::ui::UISprite* sprite = cursor.Get())
        sprite->SetAlpha(1.0f);
}

void Ingame_Cursor::Hide()
{
    if (engine::ui::UISprite* sprite = cursor.Get())
        sprite->SetAlpha(0.0f);
}

bool Ingame_Cursor::isVisible() const
{
    const engine::ui::UISprite* sprite = cursor.Get();
    // Exactly 0 counts as hidden; Show, Hide and Move write just 1 or 0.
    return sprite != nullptr && sprite->Alpha() != 0.0f;
}

void Ingame_Cursor::Move(const engine::Vector3& world)
{
    engine::ui::UISprite* sprite = cursor.Get();
    if (sprite == nullptr)
        return;
    sprite->SetAlpha(1.0f);
    sprite->Owner()->SetPosition(engine::Vector3(world.x, world.y, 0.0f));
}

void Ingame_Cursor::Click()
{
    engine::ui::UISprite* sprite = cursor.Get();
    if (sprite == nullptr)
        return;
    // The UI camera that shows the sprite's layer turns its position into a screen point; the main
    // camera when none shows it.
    std::optional<engine::Vector2> point = engine::ui::UICamera::ScreenPointOf(*sprite->Owner());
    if (!point)
    {
        engine::Camera* camera = engine::Camera::Main();
        if (camera == nullptr)
            return;
        point = engine::Vector2(camera->WorldToScreenPoint(sprite->Owner()->Position()));
    }
    QeLogger::Debug("[CursorUI]FakeInput : {0}",
                    "(" + std::to_string(point->x) + ", " + std::to_string(point->y) + ")");
    engine::ui::UICamera::InjectPress(*point);
    // Press and release use the point computed above, so both land on the same spot even if a
    // press handler moves the cursor in between.
    engine::ui::UICamera::InjectRelease(*point);
}
