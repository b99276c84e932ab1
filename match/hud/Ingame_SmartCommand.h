#pragma once

#include "engine/math/Vector2.h"
#include "engine/runtime/Ref.h"
#include "match/hud/Ingame_Panel.h"

#include <array>
#include <cstdint>

namespace engine::ui
{
class UISprite;
}

// A four-way quick command over the main HUD's buttons: up moves, down changes the stance, right
// opens the own info, left rests. The pointer's offset from the panel's centre picks the
// direction, a small dead zone around the centre picks none. Binds the sprites "Up", "Down",
// "Right" and "Left". Main thread only.
class Ingame_SmartCommand : public Ingame_Panel<Ingame_SmartCommand>
{
public:
    static constexpr int32_t NONE = -1;
    static constexpr int32_t UP = 0;
    static constexpr int32_t DOWN = 1;
    static constexpr int32_t RIGHT = 2;
    static constexpr int32_t LEFT = 3;
    // The squared viewport distance below which the pointer chooses nothing.
    static constexpr float kDeadZoneSquared = 0.004f;

    // Reads the pointer and the panel's centre through the camera that shows the panel.
    void UpdateMouse();
    // The same with both points given in viewport coordinates.
    void UpdatePointer(engine::Vector2 centre, engine::Vector2 pointer);
    void ProcessFocus(engine::Vector2 direction);
    void SetFocus(int32_t f);
    [[nodiscard]] int32_t GetFocus() const { return focus; }
    // Presses the main HUD's button of the focused direction, then closes.
    void Execute();

protected:
    void _Awake() override;

private:
    int32_t focus = NONE;
    std::array<engine::Ref<engine::ui::UISprite>, 4> selections;
};
