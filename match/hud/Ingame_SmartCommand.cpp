/*
 * Turns the pointer's place around the panel into a focused direction and, on Execute, into a
 * click on the matching button of the main HUD. UpdateMouse brings both points into viewport
 * coordinates, UpdatePointer applies the dead zone, ProcessFocus picks the direction and SetFocus
 * stores it and repaints the sprites. Execute acts on the focus stored last.
 */
#include "match/hud/Ingame_SmartCommand.h"

#include "engine/camera/Camera.h"
#include "engine/math/Vector3.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UISprite.h"
#include "match/hud/HudChildren.h"
#include "match/hud/Ingame_Basic.h"

#include <cmath>

namespace
{
constexpr const char* kIdle = "Ingame_Loading_Pic_Wifi_01";
constexpr const char* kFocused = "Ingame_Loading_Pic_Wifi_03";
// The order has to match UP, DOWN, RIGHT and LEFT (0 to 3), because SetFocus uses the focus value
// as the index.
constexpr std::array<const char*, 4> kSelectionNames{"Up", "Down", "Right", "Left"};
} // namespace

void Ingame_SmartCommand::_Awake()
{
    SetOption(PanelOptions::Closable);
    const hud_children::Binder bind(*this, "Ingame_SmartCommand");
    for (size_t i = 0; i < selections.size(); ++i)
        selections[i] = engine::Ref<engine::ui::UISprite>(bind.Get<engine::ui::UISprite>(kSelectionNames[i]));
}

void Ingame_SmartCommand::SetFocus(int32_t f)
{
    focus = f;
    // All go idle first, so NONE or a value out of range leaves no direction highlighted.
    for (const auto& selection : selections)
        if (engine::ui::UISprite* sprite = selection.Get())
            sprite->SetSpriteName(kIdle);
    if (f >= 0 && f < static_cast<int32_t>(selections.size()))
        if (engine::ui::UISprite* sprite = selections[static_cast<size_t>(f)].Get())
            sprite->SetSpriteName(kFocused);
}

void Ingame_SmartCommand::ProcessFocus(engine::Vector2 direction)
{
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // A zero, infinite or NaN length keeps the previous focus; the negated comparison is what
    // catches NaN.
    if (!(length > 0.0f) || !std::isfinite(length))
        return;
    const float u = direction.y / length;
    const float r = direction.x / length;
    // The vertical share is tested first, so a diagonal counts as up or down: (1, 1) becomes about
    // 0.71 each and picks UP, while (0.9, 0.3) has a vertical share of 0.32 and picks RIGHT.
    if (u > 0.5f)
        SetFocus(UP);
    else if (u < -0.5f)
        SetFocus(DOWN);
    else if (r > 0.5f)
        SetFocus(RIGHT);
    else if (r < -0.5f)
        SetFocus(LEFT);
}

void Ingame_SmartCommand::UpdatePointer(engine::Vector2 centre, engine::Vector2 pointer)
{
    const engine::Vector2 offset{pointer.x - centre.x, pointer.y - centre.y};
    // An offset of 0.05 squares to 0.0025 and picks nothing; 0.07 squares to 0.0049 and picks a
    // direction.
    if (offset.x * offset.x + offset.y * offset.y < kDeadZoneSquared)
    {
        SetFocus(NONE);
        return;
    }
    ProcessFocus(offset);
}

void Ingame_SmartCommand::UpdateMouse()
{
    engine::SceneObject* panel = Owner();
    engine::Camera* camera = panel != nullptr ? engine::Camera::FindForLayer(panel->Layer()) : nullptr;
    std::shared_ptr<engine::InputState> input = engine::Services::Input();
    if (camera == nullptr || input == nullptr)
        return;
    const engine::Vector3 centre = camera->WorldToViewportPoint(panel->Position());
    const engine::Point2 mouse = input->MousePosition();
    const engine::Vector3 pointer = camera->ScreenToViewportPoint({mouse.x, mouse.y, 0.0f});
    UpdatePointer({centre.x, centre.y}, {pointer.x, pointer.y});
}

void Ingame_SmartCommand::Execute()
{
    if (Ingame_Basic* hud = Ingame_Basic::Instance())
    {
        switch (focus)
        {
        case UP:
            hud->OnClickMoveBtn();
            break;
        case DOWN:
            hud->OnClickChangeStanceBtn();
            break;
        case RIGHT:
            hud->OnClickMyInfo();
            break;
        case LEFT:
            hud->OnClickRestBtn();
            break;
        default:
            break;
        }
    }
    // The panel closes even when nothing was focused or there is no HUD.
    close();
}
