/*
 * Turns the inventory wheel by moving a stored position, f_Scrollval, and applying it to the wheel
 * and its slots. Drag and mouse wheel steps both end in CircleScroll, which clamps and shows the
 * position; SetPosNear then starts the easing to a stop. Easing, Spin and SetInventoryPosition
 * turn the wheel too, so a running easing is stopped before another easing, a jump or a switch.
 * During a switch Spin and ColourChange run side by side, and isRotateInvenForChangeInvenType
 * makes SetInventoryPosition put its slot off until Spin ends.
 */
#include "match/hud/InventoryRotate.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISprite.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Basic.h"
#include "match/state/IngameEventManager.h"
#include "ui/kit/ColorHandler.h"

#include <cmath>
#include <string_view>
#include <utility>

namespace
{

// The share of the remaining distance that each easing frame covers.
constexpr float kEasingShare = 0.3f;
// The shake of a refusal.
constexpr double kShakeSeconds = 0.5;
constexpr float kShakeStrength = 5.0f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0f;

// Slots count from 0 but the scene objects from 1, so slot 0 is "Inven_01".
std::string SlotName(int32_t slot)
{
    return "Inven_0" + std::to_string(slot + 1);
}

engine::ui::UISprite* SpriteAt(engine::SceneObject* root, std::string_view path)
{
    engine::SceneObject* object = root != nullptr ? root->Find(path) : nullptr;
    return object != nullptr ? object->GetComponent<engine::ui::UISprite>() : nullptr;
}

} // namespace

int32_t InventoryRotate::StopOfSlot(int32_t slot)
{
    switch (slot)
    {
    case 0:
    case 1:
        return 0;
    case 2:
        return 1;
    case 3:
        return 2;
    case 4:
    case 5:
        return 3;
    default:
        return -1;
    }
}

void InventoryRotate::_Awake()
{
    SetOption(PanelOptions::Static);
    Bind();
}

void InventoryRotate::Bind()
{
    engine::SceneObject* root = Owner();
    if (Scroll.Get() == nullptr)
        Scroll = engine::Ref<engine::SceneObject>(root->Find("InvenScroll"));
    engine::SceneObject* wheel = Scroll.Get();
    // Without the wheel the slot boxes stay empty, but the backgrounds and the "InvenSlots"
    // sprites are still found from the root and tinted.
    if (wheel == nullptr)
        QeLogger::LogWarning("[InventoryRotate] the layout has no \"InvenScroll\": the wheel does not turn");
    if (engine::SceneObject* touch = root->Find("InvenCollider"))
        _col = engine::Ref<engine::SceneObject>(touch);

    const engine::Color white = engine::Color::White();
    const engine::Color frame = ColorHandler::HexadecimalToColor("#5F8FFF");
    const engine::Color inner = ColorHandler::HexadecimalToColor("#A2BEFF");
    const engine::Color bullet = ColorHandler::HexadecimalToColor("#94B6FF");
    // Sprites the layout lacks are left out. Entries are appended and the list is not cleared
    // first, so a second Bind would list each sprite twice.
    auto tint = [this](engine::ui::UISprite* sprite, const engine::Color& normal, const engine::Color& quick)
    {
        if (sprite != nullptr)
            _tinted.push_back({engine::Ref<engine::ui::UISprite>(sprite), normal, quick});
    };
    for (const char* name : {"Spr_BG_L", "Spr_BG_R"})
    {
        engine::SceneObject* background = root->FindDescendant(name);
        tint(background != nullptr ? background->GetComponent<engine::ui::UISprite>() : nullptr, white, frame);
    }
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
    {
        engine::SceneObject* box = wheel != nullptr ? wheel->Find(SlotName(slot)) : nullptr;
        ScrollBox[slot] = engine::Ref<engine::SceneObject>(box);
        tint(box != nullptr ? box->GetComponent<engine::ui::UISprite>() : nullptr, white, inner);
        tint(SpriteAt(box, "Inven_BG"), white, frame);
        tint(SpriteAt(root, "InvenSlots/" + SlotName(slot) + "/Spr_InvenFull"), white, bullet);
    }
}

void InventoryRotate::OnInit()
{
    // Slot 0 belongs to the stop at 0.25, so the wheel starts out turned to -45 degrees.
    SetInventoryPosition(0);
}

void InventoryRotate::ActiveCollider(bool active)
{
    if (engine::SceneObject* touch = _col.Get())
        touch->SetActive(active);
}

void InventoryRotate::Vibrate(const std::string& text)
{
    // The warning is stored and counted even when there is no match to log it in.
    _lastWarning = "[DD5817FF]" + text + "[-]";
    ++_warningCount;
    if (Ingame::inst != nullptr)
        Ingame::inst->eventManager().MakeActionLog(AllLogType::LOG, _lastWarning);
    engine::SceneObject* wheel = Scroll.Get() != nullptr ? Scroll.Get() : Owner();
    // A shake ends where it began: completing the running one first keeps the wheel in its place.
    if (_shake.IsActive())
        _shake.Kill(true);
    _shake = engine::Tweens::ShakePosition(wheel, kShakeSeconds, {kShakeStrength, kShakeStrength, 0.0f}, kShakeVibrato,
                                           kShakeRandomness, false, true);
}

// ---- Turning ----

void InventoryRotate::Update()
{
    engine::SceneObject* touchArea = _col.Get();
    // This switch governs touch dragging only; UpdateScroll does not test it.
    if (!isRotateOn || touchArea == nullptr || !touchArea->ActiveInHierarchy())
        return;
    const std::shared_ptr<engine::InputState> input = engine::Services::Input();
    if (input == nullptr)
        return;
    // A copy: a step may run scene code that feeds the input again.
    const std::vector<engine::Touch> touches = input->Touches();
    for (const engine::Touch& touch : touches)
    {
        // Only moves are tested against the touch area. An ended touch starts the easing wherever
        // on the screen it ends.
        if (touch.phase == engine::TouchPhase::Moved)
            ScrollEvent(engine::Vector2{touch.position.x, touch.position.y});
        else if (touch.phase == engine::TouchPhase::Ended)
            SetPosNear();
    }
}

void InventoryRotate::ScrollEvent(engine::Vector2 screenPoint)
{
    const engine::SceneObject* hit = engine::ui::RaycastFromMainCamera(screenPoint);
    if (hit == nullptr || !hit->CompareTag(kColliderTag))
        return;
    const std::shared_ptr<engine::InputState> input = engine::Services::Input();
    // The point only decides whether the drag counts; how far the wheel turns comes from the
    // pointer axis.
    GetAxisVal = input != nullptr ? input->GetAxis(kPointerAxis) : 0.0f;
    if (GetAxisVal > kDeadZone || GetAxisVal < -kDeadZone)
        CircleScroll(GetAxisVal);
}

void InventoryRotate::ScrollEvent(float wheelFactor)
{
    CircleScroll(wheelFactor);
}

void InventoryRotate::UpdateScroll()
{
    const std::shared_ptr<engine::InputState> input = engine::Services::Input();
    const float axis = input != nullptr ? input->GetAxis(SCROLL_WHEEL) : 0.0f;
    float step = 0.0f;
    // Only the sign of the axis matters. Each poll with movement is a step of 5, which moves the
    // position by 5 × 0.03 = 0.15, or 27 degrees.
    if (axis > 0.001f)
        step = WHEEL_SENSITIVITY;
    else if (axis < -0.001f)
        step = -WHEEL_SENSITIVITY;
    const double now = engine::Time::GameTime();
    if (step != 0.0f)
    {
        lastWheelTime = now;
        ScrollEvent(step);
    }
    else if (lastWheelTime > 0.0 && now - lastWheelTime > kWheelSettleSeconds)
    {
        SetPosNear();
        lastWheelTime = 0.0;
    }
}

void InventoryRotate::CircleScroll(float value)
{
    // NaN would pass both range comparisons below and stay in the stored position for good, since
    // every later sum would be NaN too.
    if (!std::isfinite(value))
    {
        QeLogger::LogWarning("[InventoryRotate.CircleScroll] ignored a step that is not a number");
        return;
    }
    // The range reaches past the outer stops, so the wheel can be pulled a little too far and then
    // eases back: from 1.3 a step of 5 gives 1.45, which is held at 1.4.
    float position = f_Scrollval + value * f_Scrollspeed;
    if (position > kMaxPosition)
        position = kMaxPosition;
    else if (position < kMinPosition)
        position = kMinPosition;
    f_Scrollval = position;
    SetScrollValue(position);
}

void InventoryRotate::SetScrollValue(float position)
{
    _shownPosition = position;
    // The boxes are children of the wheel, so the two turns cancel out: at 0.5 the wheel stands at
    // -90 degrees and each box at +90.
    if (engine::SceneObject* wheel = Scroll.Get())
        wheel->SetLocalEulerAngles({0.0f, 0.0f, -180.0f * position});
    for (const engine::Ref<engine::SceneObject>& box : ScrollBox)
    {
        if (engine::SceneObject* slot = box.Get())
            slot->SetLocalEulerAngles({0.0f, 0.0f, 180.0f * position});
    }
}

void InventoryRotate::CalculateNearPos(float position)
{
    int32_t nSelect = -1;
    // Starting at 1 leaves out stops that far away, and the strict comparison settles ties: 0.375
    // is 0.125 from both 0.25 and 0.5 and picks stop 0. Within the drag range the nearest stop is
    // at most 0.4 away, so one is found.
    float fABS = 1.0f;
    for (int32_t stop = 0; stop < m_nInventoryMaxCount; ++stop)
    {
        const float fTempValue = std::fabs(f_arrAutoScrollNum[stop] - position);
        if (fTempValue < fABS)
        {
            fABS = fTempValue;
            nSelect = stop;
        }
    }
    if (nSelect != -1)
        m_nSelectNearNum = nSelect;
}

void InventoryRotate::SetPosNear()
{
    CalculateNearPos(f_Scrollval);
    if (m_nSelectNearNum < 0)
        return;
    // Two easings at once would both turn the wheel in every frame.
    if (_easing.IsValid())
        StopRoutine(_easing);
    _easing = StartRoutine(Easing(f_arrAutoScrollNum[m_nSelectNearNum]));
}

// The easing works on its own copy of the position: a drag meanwhile moves the stored position,
// which the last frame then overrides with the target.
engine::Routine InventoryRotate::Easing(float target)
{
    engine::Ref<InventoryRotate> self(this);
    float position = f_Scrollval;
    // Six frames each cover 30% of what is left, which leaves about 12% of the way, and the
    // seventh sets the target exactly. From 0.4 towards 0.5 the first frame shows 0.43.
    for (int32_t frame = 1; frame < kEasingFrames; ++frame)
    {
        position += (target - position) * kEasingShare;
        fDistance = target - position;
        SetScrollValue(position);
        co_await engine::NextFrame{};
        // The panel may go away while the routine waits, so no member may be touched before this
        // test. Spin, ColourChange and Switch do the same after their waits.
        if (self.Get() == nullptr)
            co_return;
    }
    f_Scrollval = target;
    fDistance = 0.0f;
    SetScrollValue(target);
}

void InventoryRotate::SetInventoryPosition(int32_t slot)
{
    if (isRotateInvenForChangeInvenType)
    {
        rotateInven_cb = [this, slot] { SetInventoryPosition(slot); };
        return;
    }
    // The slot is checked before the easing is stopped, so a slot that does not exist leaves a
    // running easing alone.
    const int32_t stop = StopOfSlot(slot);
    if (stop < 0)
        return;
    if (_easing.IsValid())
        StopRoutine(_easing);
    _easing = {};
    m_nSelectNearNum = stop;
    _slot = slot;
    // The stored position moves along with the shown one, so the next drag starts from here; slot
    // 4, for example, has stop 3 and goes to 1.0.
    f_Scrollval = f_arrAutoScrollNum[stop];
    SetScrollValue(f_Scrollval);
}

// ---- The inventory type ----

void InventoryRotate::PowerChangeInventoryType()
{
    ChangeInventoryType(inventoryType == InventoryType::Normal ? InventoryType::Quick : InventoryType::Normal);
}

void InventoryRotate::ChangeInventoryType(InventoryType type)
{
    if (isRotateInvenForChangeInvenType || type == inventoryType)
        return;
    // The type changes before the animation starts, so EqualInventoryType already answers for the
    // new type while the wheel spins.
    inventoryType = type;
    _switch = StartRoutine(Switch(type));
}

engine::Routine InventoryRotate::Switch(InventoryType to)
{
    engine::Ref<InventoryRotate> self(this);
    // The flag has to be set before Spin starts, because Spin is what clears it.
    isRotateInvenForChangeInvenType = true;
    if (_easing.IsValid())
        StopRoutine(_easing);
    _easing = {};
    // Spin is not awaited, so it runs beside the colour change; the log line and the call to the
    // HUD below wait for the colours only.
    StartRoutine(Spin());
    co_await ColourChange(to);
    if (self.Get() == nullptr)
        co_return;
    if (Ingame::inst != nullptr)
        Ingame::inst->eventManager().MakeActionLog(
            AllLogType::LOG,
            LocalizationDB::Dynamic(to == InventoryType::Quick ? "change_inven/to_quick" : "change_inven/to_normal"));
    if (Ingame_Basic* basic = Ingame_Basic::Instance())
        basic->LockChangeInventoryTypeForSetItem();
}

engine::Routine InventoryRotate::Spin()
{
    engine::Ref<InventoryRotate> self(this);
    const float from = f_Scrollval;
    double elapsed = 0.0;
    while (elapsed < kSwitchSeconds)
    {
        // From the stop at 0.25 to -1.75 is one full turn, from -45 to +315 degrees. Both are the
        // same angle, so the jump to slot 0 after the loop does not show.
        SetScrollValue(from + (kSpinEnd - from) * static_cast<float>(elapsed / kSwitchSeconds));
        co_await engine::NextFrame{};
        if (self.Get() == nullptr)
            co_return;
        elapsed += engine::Time::DeltaTime();
    }
    // Cleared before the calls below; with the flag still set, SetInventoryPosition would only
    // store its slot again and the wheel would not move.
    isRotateInvenForChangeInvenType = false;
    SetInventoryPosition(0);
    if (rotateInven_cb)
    {
        // Moved out and emptied before it runs, so the same choice cannot run again after the next
        // switch.
        std::function<void()> deferred = std::move(rotateInven_cb);
        rotateInven_cb = nullptr;
        deferred();
    }
}

engine::Routine InventoryRotate::ColourChange(InventoryType to)
{
    engine::Ref<InventoryRotate> self(this);
    const bool toQuick = to == InventoryType::Quick;
    double elapsed = 0.0;
    while (elapsed < kSwitchSeconds)
    {
        // The share of the switch that has passed: 0.125 s of 0.25 s gives 0.5, halfway between a
        // sprite's two colours. The target type only decides which of them is the start.
        const float t = static_cast<float>(elapsed / kSwitchSeconds);
        for (const Tinted& widget : _tinted)
        {
            if (engine::ui::UISprite* sprite = widget.sprite.Get())
                sprite->SetColor(toQuick ? engine::Color::Lerp(widget.normal, widget.quick, t)
                                         : engine::Color::Lerp(widget.quick, widget.normal, t));
        }
        co_await engine::NextFrame{};
        if (self.Get() == nullptr)
            co_return;
        elapsed += engine::Time::DeltaTime();
    }
}
