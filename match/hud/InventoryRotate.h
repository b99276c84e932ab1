#pragma once

#include "engine/anim/Tween.h"
#include "engine/math/Vector2.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/Color.h"
#include "match/hud/Ingame_Panel.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::ui
{
class UISprite;
}

// The HUD's inventory wheel: six slots ("InvenScroll/Inven_01" to "Inven_06") on a wheel that turns
// about its centre. A position p turns the wheel to −180° × p and each slot back by +180° × p so
// its content stays upright. Dragging over the touch area "InvenCollider" (tagged
// "InventoryCollider") turns it with the vertical pointer axis, held between kMinPosition and
// kMaxPosition; on release it eases over seven frames to the nearest of the four stops 0.25, 0.5,
// 0.75 and 1.0. The wheel shows the normal or the quick inventory; a switch spins it and tints it
// over kSwitchSeconds and writes a line to the action log, and a slot chosen meanwhile waits for the
// switch to end (only the last one runs). The slot contents are the HUD strip's. Main thread only.
class InventoryRotate : public Ingame_Panel<InventoryRotate>
{
public:
    enum class InventoryType : int32_t
    {
        Normal = 0,
        Quick = 1,
    };

    static constexpr const char* SCROLL_WHEEL = "Mouse ScrollWheel";
    static constexpr const char* kPointerAxis = "Mouse Y";
    static constexpr const char* kColliderTag = "InventoryCollider";
    static constexpr float WHEEL_SENSITIVITY = 5.0f;
    static constexpr float f_Scrollspeed = 0.03f;
    static constexpr float kMinPosition = -0.15f;
    static constexpr float kMaxPosition = 1.4f;
    // Pointer movements this small do not turn the wheel.
    static constexpr float kDeadZone = 0.05f;
    // After this long without a wheel step the wheel eases to a stop.
    static constexpr double kWheelSettleSeconds = 0.05;
    static constexpr int32_t m_nInventoryMaxCount = 4;
    static constexpr std::array<float, m_nInventoryMaxCount> f_arrAutoScrollNum{0.25f, 0.5f, 0.75f, 1.0f};
    static constexpr int32_t kSlotCount = 6;
    static constexpr int32_t kEasingFrames = 7;
    static constexpr float kSwitchSeconds = 0.25f;
    // The spin of a switch ends here (+315°).
    static constexpr float kSpinEnd = -1.75f;

    // Turns the wheel to the stop of a slot (0-5) at once; deferred while a switch runs. Another
    // slot changes nothing.
    void SetInventoryPosition(int32_t slot);
    // Switches to that type (nothing when it is shown or a switch runs).
    void ChangeInventoryType(InventoryType type);
    // Switches to the other type.
    void PowerChangeInventoryType();
    [[nodiscard]] bool EqualInventoryType(InventoryType type) const { return inventoryType == type; }
    // Whether dragging may turn the wheel.
    void SetRotateStatus(bool isOn) { isRotateOn = isOn; }
    // Shows or hides the touch area's object.
    void ActiveCollider(bool active);
    // The refusal in the warning colour in the action log, and a 0.5 s shake of the wheel.
    void Vibrate(const std::string& text);

    // One drag step at a screen point: turns by the vertical pointer axis when the main camera's
    // ray there hits the touch area.
    void ScrollEvent(engine::Vector2 screenPoint);
    // One step by a factor (the mouse wheel's).
    void ScrollEvent(float wheelFactor);
    // One poll of the mouse wheel.
    void UpdateScroll();
    // Moves the stored position by value × f_Scrollspeed, held within the drag range. A value that
    // is not a number is ignored.
    void CircleScroll(float value);
    // Turns the wheel and its slots to a position (the stored position stays).
    void SetScrollValue(float position);
    // Chooses the stop nearest to the position; the lower stop wins a tie, and a position 1 or
    // more from every stop keeps the earlier choice.
    void CalculateNearPos(float position);
    // Eases to the nearest stop of the stored position.
    void SetPosNear();

    [[nodiscard]] InventoryType p_inventoryType() const { return inventoryType; }
    [[nodiscard]] float p_scrollValue() const { return f_Scrollval; }
    // The position the wheel is turned to now (the easing and the spin move it between stops).
    [[nodiscard]] float p_shownPosition() const { return _shownPosition; }
    [[nodiscard]] int32_t p_selectNearNum() const { return m_nSelectNearNum; }
    // The slot the wheel was last turned to (a deferred choice counts once it ran).
    [[nodiscard]] int32_t p_position() const { return _slot; }
    [[nodiscard]] bool p_isSwitching() const { return isRotateInvenForChangeInvenType; }
    [[nodiscard]] bool p_isRotateOn() const { return isRotateOn; }
    [[nodiscard]] const std::string& p_lastWarning() const { return _lastWarning; }
    [[nodiscard]] int32_t p_warningCount() const { return _warningCount; }

    // The stop of a slot: 0 and 1 the first, 4 and 5 the last; −1 for no slot.
    [[nodiscard]] static int32_t StopOfSlot(int32_t slot);

protected:
    void _Awake() override;
    void OnInit() override;
    void Update() override;

private:
    struct Tinted
    {
        engine::Ref<engine::ui::UISprite> sprite;
        engine::Color normal;
        engine::Color quick;
    };

    void Bind();
    engine::Routine Easing(float target);
    engine::Routine Switch(InventoryType to);
    engine::Routine Spin();
    engine::Routine ColourChange(InventoryType to);

    engine::Ref<engine::SceneObject> Scroll;
    bool isRotateOn = true;
    std::array<engine::Ref<engine::SceneObject>, kSlotCount> ScrollBox;
    double lastWheelTime = 0.0;
    bool isRotateInvenForChangeInvenType = false;
    InventoryType inventoryType = InventoryType::Normal;
    std::function<void()> rotateInven_cb;
    std::vector<Tinted> _tinted;
    engine::Ref<engine::SceneObject> _col;
    float GetAxisVal = 0.0f;
    float f_Scrollval = f_arrAutoScrollNum[0];
    float _shownPosition = f_arrAutoScrollNum[0];
    int32_t m_nSelectNearNum = -1;
    int32_t _slot = 0;
    float fDistance = 0.0f;
    engine::Routine _easing;
    engine::Routine _switch;
    engine::Tween _shake;
    std::string _lastWarning;
    int32_t _warningCount = 0;
};
