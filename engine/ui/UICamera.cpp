/*
 * Turns mouse, touch and injected pointer input into IUIEventHandler calls on the object under the
 * pointer. Device input enters through ProcessInput and scripted input through the Inject methods;
 * both end in Press, Move and Release, which share one static EventState. These find their object
 * with Raycast, which walks the cameras by depth and ranks collider hits, and deliver through
 * Notify. State is written before handlers are called, so a handler can query the current pointer,
 * selection or hover, and objects are held by Ref because a handler may destroy them.
 */
#include "engine/ui/UICamera.h"

#include "engine/log/Log.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Services.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/Time.h"
#include "engine/ui/LiveList.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIEventHandler.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

namespace engine::ui
{

namespace
{

// One pointer between its press and its release; Release erases the entry, so the size of the
// pointer map is the number of held pointers.
struct Pointer
{
    // Fixed at the press and the receiver of the drag and click events, while current follows the
    // pointer with each move.
    Ref<SceneObject> pressed;
    Ref<SceneObject> current;
    Vector2 position;
    // The vector sum of all moves since the press, so its length is the net distance from the
    // starting point and not the path travelled: 30 pixels right and 30 back gives 0.
    Vector2 totalDelta;
    bool dragStarted = false;
    bool down = false;
};

// The previous click of one pointer id, kept apart from Pointer because it has to outlive the
// release for double clicks to be recognised.
struct LastClick
{
    Ref<SceneObject> object;
    double time = -1000.0;
};

// Everything the event system remembers between calls. OnDisable replaces it as a whole when the
// last camera goes, so a setting added here that should survive must be copied across there, as
// the four thresholds are.
struct EventState
{
    LiveList<UICamera> cameras;
    std::map<int, Pointer> pointers;
    std::map<int, LastClick> lastClicks;
    Ref<SceneObject> selected;
    Ref<SceneObject> hovered;
    // What the pointer of the current event is over (see CurrentTouchOver).
    Ref<SceneObject> currentOver;
    int currentTouchId = UICamera::kLeftMouse;
    Vector2 currentPosition;
    // Stays false until the mouse first moves, presses or releases; until then no hover ray is
    // cast and the wheel has no target.
    bool mouseUsed = false;
    Vector2 lastMousePosition;
    long long processedFrame = -1;
    // The last press of the left mouse button or a touch, and the frame it came in.
    long long primaryDownFrame = -1;
    Vector2 primaryDownPosition;
    float mouseDrag = 4.0f;
    float touchDrag = 40.0f;
    float mouseClick = 10.0f;
    float touchClick = 40.0f;
};

EventState& State()
{
    static EventState state;
    return state;
}

bool IsMouse(int id)
{
    return id < 0;
}

// Whether the first UI camera takes that kind of pointer now (see UICamera::UseMouse).
bool MouseHeard()
{
    // With no UI camera enabled, input counts as heard, so code polling the primary pointer still
    // gets answers in a scene without UI.
    const UICamera* first = UICamera::First();
    return first == nullptr || first->UseMouse();
}
bool TouchHeard()
{
    const UICamera* first = UICamera::First();
    return first == nullptr || first->UseTouch();
}
bool PointerHeard(int id)
{
    return IsMouse(id) ? MouseHeard() : TouchHeard();
}

// Calls `call` on every enabled event handler of the object, each guarded so that one
// handler's failure does not keep the others (or the rest of the frame's input) from running.
template <class F> void Notify(SceneObject* object, const char* event, F&& call)
{
    // Objects that are null or inactive in the hierarchy are skipped here, so callers can pass a
    // missed hit or an expired reference directly.
    if (object == nullptr || !object->ActiveInHierarchy())
        return;
    Ref<SceneObject> ref(object);
    for (Component* component : object->Components())
    {
        // An earlier handler may have destroyed the object, which ends the delivery to its
        // remaining components.
        if (!ref)
            return;
        Ref<Component> alive(component);
        auto* handler = component->As<IUIEventHandler>();
        if (handler == nullptr || !component->Enabled())
            continue;
        try
        {
            call(*handler);
        }
        catch (const std::exception& e)
        {
            Logger::Write(LogLevel::Error, std::string("[UICamera] ") + event + " handler on '" +
                                               object->Name() + "' failed: " + e.what());
        }
        catch (...)
        {
            Logger::Write(LogLevel::Error,
                          std::string("[UICamera] ") + event + " handler on '" + object->Name() + "' failed");
        }
    }
}

// Draw positions of every widget, for ranking hits; kept while the draw order stays (a mouse
// over nothing casts a ray every frame). Valid until the next call.
const std::unordered_map<const UIWidget*, size_t>& DrawRanks()
{
    static uint64_t keptAt = 0;
    static std::unordered_map<const UIWidget*, size_t> ranks;
    // The ranks are rebuilt only when the draw order version changes. Callers hold a reference to
    // this map, not a copy, so a later call can change what they are reading.
    if (keptAt == UIPanel::DrawOrderVersion())
        return ranks;
    const auto order = WidgetsInDrawOrder();
    ranks.clear();
    for (size_t i = 0; i < order.size(); ++i)
        ranks[order[i]] = i;
    keptAt = UIPanel::DrawOrderVersion();
    return ranks;
}

// The object's own widgets decide first, taking the highest draw position; without any, the lowest
// position below the object is used. A collider whose children draw at 7 and 12 ranks 7, so it
// loses to a neighbour with its own widget at 9. With no ranked widget the result is -1, which
// sorts behind every ranked hit at the same distance.
long long RankOf(SceneObject& object, const std::unordered_map<const UIWidget*, size_t>& ranks)
{
    long long own = -1;
    for (UIWidget* widget : object.GetComponents<UIWidget>())
    {
        if (auto found = ranks.find(widget); found != ranks.end())
            own = std::max(own, static_cast<long long>(found->second));
    }
    if (own >= 0)
        return own;
    long long lowest = -1;
    for (UIWidget* widget : object.GetComponentsInChildren<UIWidget>())
    {
        if (auto found = ranks.find(widget); found != ranks.end())
            lowest = lowest < 0 ? static_cast<long long>(found->second)
                                : std::min(lowest, static_cast<long long>(found->second));
    }
    return lowest;
}

// False when a clipping panel above the object cuts the point away.
bool InsideClipping(SceneObject& object, Vector2 world)
{
    // The walk starts at the object itself, so a clipping panel on the same object counts too, and
    // nested clipping panels must all contain the point.
    for (SceneObject* at = &object; at != nullptr; at = at->Parent())
    {
        if (auto* panel = at->GetComponent<UIPanel>(); panel != nullptr && panel->Clips())
        {
            if (!panel->WorldRect().Contains(world))
                return false;
        }
    }
    return true;
}

struct Hit
{
    SceneObject* object;
    float distance;
    long long rank;
};

// The hits of one camera's ray, the winner first: nearest plane first for a perspective view,
// the one drawn last first for an orthographic one (all UI lies in one view plane there).
std::vector<Hit> HitsOf(const Camera& camera, uint32_t mask, Vector2 screenPoint,
                        const std::unordered_map<const UIWidget*, size_t>& ranks)
{
    std::vector<Hit> hits;
    // Outside the camera's pixel rectangle nothing is hit, which lets a lower camera decide there.
    if (!camera.PixelRect().Contains(screenPoint))
        return hits;
    const Ray ray = camera.ScreenPointToRay(screenPoint);
    for (UIBoxCollider* collider : UIBoxCollider::ActiveColliders())
    {
        SceneObject& object = *collider->Owner();
        const int layer = object.Layer();
        // The layer has to pass both the camera's own layers and the caller's mask. With mask
        // 0b101, layers 0 and 2 can be hit and layer 1 cannot.
        if (!camera.ShowsLayer(layer) || ((mask >> layer) & 1u) == 0)
            continue;
        // A control faded out is gone for the player: its collider takes no touch.
        if (const auto* widget = object.GetComponent<UIWidget>();
            widget != nullptr && widget->FinalAlpha() <= 0.001f)
            continue;
        // Each collider is treated as lying in the plane of constant z through its object's
        // position, and the hit is then tested in x and y alone.
        const float planeZ = object.Position().z;
        float distance = 0.0f;
        Vector2 point;
        // A ray running almost parallel to that plane never meets it usefully, and dividing by its
        // z would give an infinite or huge distance.
        if (std::fabs(ray.direction.z) < 1e-6f)
            continue;
        // For example, from origin z -10 to a plane at z 0 with direction z 0.5, the distance is
        // 20. A negative value means the plane is behind the origin, which rules the hit out only
        // for a perspective camera.
        distance = (planeZ - ray.origin.z) / ray.direction.z;
        if (!camera.Orthographic() && distance < 0.0f)
            continue;
        const Vector3 at = ray.GetPoint(distance);
        point = {at.x, at.y};
        if (!collider->ContainsWorldPoint(point) || !InsideClipping(object, point))
            continue;
        // Orthographic hits all get distance 0, so the comparison below falls through to the draw
        // rank for them whatever their z.
        hits.push_back({&object, camera.Orthographic() ? 0.0f : distance, RankOf(object, ranks)});
    }
    // Hits equal in both distance and rank keep the order of ActiveColliders().
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Hit& a, const Hit& b)
                     {
                         if (a.distance != b.distance)
                             return a.distance < b.distance;
                         return a.rank > b.rank;
                     });
    return hits;
}

// Hover changes are sent as a pair, off for the old object and then on for the new one. An
// unchanged object gets nothing, so this can be called for every mouse event.
void SetHovered(SceneObject* object)
{
    EventState& state = State();
    SceneObject* old = state.hovered.Get();
    if (old == object)
        return;
    state.hovered = Ref<SceneObject>(object);
    Notify(old, "OnHover", [](IUIEventHandler& h) { h.OnHover(false); });
    Notify(object, "OnHover", [](IUIEventHandler& h) { h.OnHover(true); });
}

// Starts a press even when nothing is hit: the pointer is still recorded and counted, and the
// selection is cleared because the null hit becomes the selected object.
void Press(int id, Vector2 position)
{
    EventState& state = State();
    state.currentTouchId = id;
    state.currentPosition = position;
    SceneObject* hit = UICamera::Raycast(position);
    Pointer& pointer = state.pointers[id];
    // A press left over under the same id is overwritten here, with no OnPress(false) for its
    // object.
    pointer = Pointer{};
    pointer.pressed = Ref<SceneObject>(hit);
    pointer.current = Ref<SceneObject>(hit);
    pointer.position = position;
    pointer.down = true;
    state.currentOver = Ref<SceneObject>(hit);
    // The left button and touches are primary; the right and middle buttons, -2 and -3, do not
    // reach PrimaryPointerDownPosition().
    if (id == UICamera::kLeftMouse || id >= 0)
    {
        state.primaryDownFrame = Time::FrameCount();
        state.primaryDownPosition = position;
    }
    Notify(hit, "OnPress", [](IUIEventHandler& h) { h.OnPress(true); });
    if (state.selected.Get() != hit)
        UICamera::SetSelectedObject(hit);
}

void Move(int id, Vector2 position)
{
    EventState& state = State();
    auto found = state.pointers.find(id);
    if (found == state.pointers.end() || !found->second.down)
        return;
    Pointer& pointer = found->second;
    const Vector2 delta = position - pointer.position;
    // Stationary touches, and a button pressed earlier in the same frame at the same position, end
    // here and raise no event.
    if (delta == Vector2{})
        return;
    state.currentTouchId = id;
    state.currentPosition = position;
    pointer.position = position;
    pointer.totalDelta += delta;
    pointer.current = Ref<SceneObject>(UICamera::Raycast(position));
    state.currentOver = pointer.current;
    SceneObject* pressed = pointer.pressed.Get();
    if (pressed == nullptr)
        return;
    // With the default mouse threshold of 4, a press at x 100 moved to 103 stays a press. Moving
    // on to 105 makes the net distance 5, so OnDragStart fires, followed by OnDrag with a delta of
    // 2: the 3 pixels before the start are not delivered.
    const float threshold = IsMouse(id) ? state.mouseDrag : state.touchDrag;
    if (!pointer.dragStarted && pointer.totalDelta.Length() > threshold)
    {
        pointer.dragStarted = true;
        Notify(pressed, "OnDragStart", [](IUIEventHandler& h) { h.OnDragStart(); });
    }
    if (pointer.dragStarted)
        Notify(pointer.pressed.Get(), "OnDrag", [delta](IUIEventHandler& h) { h.OnDrag(delta); });
}

// `canClick` is false for a cancelled touch: the press ends but nothing is clicked.
void Release(int id, Vector2 position, bool canClick = true)
{
    EventState& state = State();
    auto found = state.pointers.find(id);
    if (found == state.pointers.end())
        return;
    // The last stretch is played as a move first so that it counts towards the drag and the click
    // test. A touch released 50 pixels from its press in one step still gets OnDragStart and
    // OnDrag, and is no click.
    if (found->second.position != position)
        Move(id, position);
    // The copy keeps the press data usable after the erase. Erasing before the handlers run means
    // that TouchCount() and IsPressed() no longer include this pointer during OnPress(false) and
    // OnClick.
    Pointer pointer = found->second;
    state.pointers.erase(id);
    state.currentTouchId = id;
    state.currentPosition = position;
    SceneObject* over = UICamera::Raycast(position);
    state.currentOver = Ref<SceneObject>(over);
    SceneObject* pressed = pointer.pressed.Get();
    Notify(pressed, "OnPress", [](IUIEventHandler& h) { h.OnPress(false); });
    if (pointer.dragStarted)
    {
        Notify(pointer.pressed.Get(), "OnDragEnd", [](IUIEventHandler& h) { h.OnDragEnd(); });
        if (over != nullptr)
            Notify(over, "OnDrop", [&](IUIEventHandler& h) { h.OnDrop(pointer.pressed.Get()); });
    }
    const float clickThreshold = IsMouse(id) ? state.mouseClick : state.touchClick;
    // Read again because the handlers called above may have destroyed the object.
    pressed = pointer.pressed.Get();
    // A click needs the release over the same object and a net distance below the threshold; a
    // drag does not rule it out by itself. With the defaults, a mouse press moved 5 pixels is both
    // a drag (over 4) and a click (under 10). For touches both limits are 40, so a distance of
    // exactly 40 is neither.
    if (canClick && pressed != nullptr && over == pressed && pointer.totalDelta.Length() < clickThreshold)
    {
        Notify(pressed, "OnClick", [](IUIEventHandler& h) { h.OnClick(); });
        const double now = Time::UnscaledTime();
        LastClick& last = state.lastClicks[id];
        if (last.object.Get() == pressed && now - last.time < UICamera::DoubleClickTime())
        {
            Notify(pressed, "OnDoubleClick", [](IUIEventHandler& h) { h.OnDoubleClick(); });
            // Forgetting the click keeps a third one from pairing with the second: clicks at 0,
            // 0.2 and 0.3 seconds give one double click at 0.2, and the click at 0.3 starts a new
            // pair.
            last = LastClick{};
        }
        else
            last = LastClick{Ref<SceneObject>(pressed), now};
    }
}

} // namespace

Camera* UICamera::GetCamera() const
{
    return GetComponent<Camera>();
}

float UICamera::EventDistance() const
{
    if (_eventRange > 0.0f)
        return _eventRange;
    const Camera* camera = GetCamera();
    return camera != nullptr ? camera->FarClip() - camera->NearClip() : 0.0f;
}

float UICamera::MouseDragThreshold()
{
    return State().mouseDrag;
}
float UICamera::TouchDragThreshold()
{
    return State().touchDrag;
}
float UICamera::MouseClickThreshold()
{
    return State().mouseClick;
}
float UICamera::TouchClickThreshold()
{
    return State().touchClick;
}
void UICamera::SetThresholds(float mouseDrag, float touchDrag, float mouseClick, float touchClick)
{
    EventState& state = State();
    state.mouseDrag = mouseDrag;
    state.touchDrag = touchDrag;
    state.mouseClick = mouseClick;
    state.touchClick = touchClick;
}
double UICamera::DoubleClickTime()
{
    return 0.25;
}

SceneObject* UICamera::SelectedObject()
{
    return State().selected.Get();
}

void UICamera::SetSelectedObject(SceneObject* object)
{
    EventState& state = State();
    SceneObject* old = state.selected.Get();
    if (old == object)
        return;
    // Stored before the handlers run, so SelectedObject() already returns the new object while the
    // old one is told of its loss.
    state.selected = Ref<SceneObject>(object);
    Notify(old, "OnSelect", [](IUIEventHandler& h) { h.OnSelect(false); });
    // The old object's handler may itself have selected something else; the object passed in is
    // then no longer selected and must not be told that it is.
    if (state.selected.Get() == object)
        Notify(object, "OnSelect", [](IUIEventHandler& h) { h.OnSelect(true); });
}

// A held pointer of the current event comes before the mouse hover. During a release the pointer
// is already erased, so this falls back to the hovered object; CurrentTouchOver() still gives the
// object under the release.
SceneObject* UICamera::HoveredObject()
{
    EventState& state = State();
    if (auto found = state.pointers.find(state.currentTouchId); found != state.pointers.end())
    {
        if (SceneObject* current = found->second.current.Get())
            return current;
    }
    return state.hovered.Get();
}

SceneObject* UICamera::CurrentTouchOver()
{
    return State().currentOver.Get();
}

int UICamera::CurrentTouchId()
{
    return State().currentTouchId;
}

Vector2 UICamera::CurrentTouchPosition()
{
    return State().currentPosition;
}

bool UICamera::IsOverUI()
{
    EventState& state = State();
    if (state.hovered.Get() != nullptr)
        return true;
    return std::any_of(state.pointers.begin(), state.pointers.end(),
                       [](const auto& entry) {
                           return entry.second.pressed.Get() != nullptr ||
                                  entry.second.current.Get() != nullptr;
                       });
}

bool UICamera::IsPressed(const SceneObject* object)
{
    if (object == nullptr)
        return false;
    for (const auto& [id, pointer] : State().pointers)
    {
        const SceneObject* pressed = pointer.pressed.Get();
        if (pressed != nullptr && pressed->IsChildOf(object))
            return true;
    }
    return false;
}

int UICamera::TouchCount()
{
    return static_cast<int>(State().pointers.size());
}

bool UICamera::PrimaryPointerDownThisFrame()
{
    return PrimaryPointerDownPosition().has_value();
}

std::optional<Vector2> UICamera::PrimaryPointerDownPosition()
{
    // The frame's input first: components updated before the first UI camera see it too.
    const auto input = Services::Input();
    if (MouseHeard() && input->GetMouseButtonDown(0))
        return Vector2(input->MousePosition());
    if (TouchHeard())
        for (const Touch& touch : input->Touches())
            if (touch.phase == TouchPhase::Began)
                return Vector2(touch.position);
    const EventState& state = State();
    // Catches presses that came through Press() and not from the device, such as injected ones,
    // whether or not they hit an object.
    if (state.primaryDownFrame == Time::FrameCount())
        return state.primaryDownPosition;
    return std::nullopt;
}

bool UICamera::PrimaryPointerUpThisFrame()
{
    const auto input = Services::Input();
    // Unlike a click, a cancelled touch counts as going up here.
    if (MouseHeard() && input->GetMouseButtonUp(0))
        return true;
    if (!TouchHeard())
        return false;
    const auto& touches = input->Touches();
    return std::any_of(touches.begin(), touches.end(),
                       [](const Touch& t)
                       { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
}

std::vector<UICamera*> UICamera::ActiveCameras()
{
    // Cameras whose object has no active Camera are dropped here, but First() makes no such check,
    // so the camera that reads the input need not be among those that are hit-tested.
    std::vector<UICamera*> result = State().cameras.Live();
    std::erase_if(result, [](const UICamera* ui)
                  { return ui->GetCamera() == nullptr || !ui->GetCamera()->IsActiveAndEnabled(); });
    std::stable_sort(result.begin(), result.end(),
                     [](const UICamera* a, const UICamera* b)
                     { return a->GetCamera()->Depth() > b->GetCamera()->Depth(); });
    return result;
}

std::vector<SceneObject*> UICamera::RaycastAll(Vector2 screenPoint)
{
    const auto cameras = ActiveCameras();
    if (cameras.empty())
        return {};
    const auto& ranks = DrawRanks();
    for (UICamera* ui : cameras)
    {
        auto hits = HitsOf(*ui->GetCamera(), ui->_eventMask, screenPoint, ranks);
        // The first camera with a hit ends the search; hits from different cameras are never
        // merged, so even a low-ranked hit on a higher camera hides everything beneath it.
        if (hits.empty())
            continue;
        std::vector<SceneObject*> objects;
        for (const Hit& hit : hits)
            objects.push_back(hit.object);
        return objects;
    }
    return {};
}

SceneObject* UICamera::Raycast(Vector2 screenPoint)
{
    auto hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

// Only layers are checked, not whether the point lies on screen or is covered; ReachablePoint adds
// those tests through Raycast.
std::optional<Vector2> UICamera::ScreenPointOf(const SceneObject& object)
{
    Vector3 world = object.Position();
    if (auto* collider = object.GetComponent<UIBoxCollider>())
    {
        const Vector2 c = collider->Center();
        world = object.TransformPoint({c.x, c.y, 0.0f});
    }
    for (UICamera* ui : ActiveCameras())
    {
        const Camera* camera = ui->GetCamera();
        if (camera->ShowsLayer(object.Layer()) && ((ui->_eventMask >> object.Layer()) & 1u))
        {
            const Vector3 screen = camera->WorldToScreenPoint(world);
            return Vector2{screen.x, screen.y};
        }
    }
    return std::nullopt;
}

void UICamera::InjectPress(Vector2 screenPoint, int pointerId)
{
    if (!PointerHeard(pointerId))
        return;
    Press(pointerId, screenPoint);
    // What polls the pointer (a press anywhere moving a talk on) sees the tap too.
    if (pointerId == kLeftMouse || pointerId >= 0)
        Services::Input()->NotePrimaryPress(Time::FrameCount());
}

void UICamera::InjectMove(Vector2 screenPoint, int pointerId)
{
    if (!PointerHeard(pointerId))
        return;
    Move(pointerId, screenPoint);
}

void UICamera::InjectRelease(Vector2 screenPoint, int pointerId)
{
    if (!PointerHeard(pointerId) || State().pointers.find(pointerId) == State().pointers.end())
        return;
    Release(pointerId, screenPoint);
}

void UICamera::InjectClick(Vector2 screenPoint, int pointerId)
{
    InjectPress(screenPoint, pointerId);
    InjectRelease(screenPoint, pointerId);
}

namespace
{
// The left mouse pointer is what the callers inject, so the mouse switch must be on. The hit has
// to be the object itself: a child's collider winning at that point makes the object unreachable.
std::optional<Vector2> ReachablePoint(const SceneObject& object)
{
    if (!MouseHeard())
        return std::nullopt;
    auto point = UICamera::ScreenPointOf(object);
    if (!point)
        return std::nullopt;
    SceneObject* hit = UICamera::Raycast(*point);
    if (hit != &object)
        return std::nullopt;
    return point;
}
} // namespace

bool UICamera::ClickObject(const SceneObject& object)
{
    auto point = ReachablePoint(object);
    if (!point)
        return false;
    InjectClick(*point);
    return true;
}

bool UICamera::PressObject(const SceneObject& object)
{
    auto point = ReachablePoint(object);
    if (!point)
        return false;
    InjectPress(*point);
    return true;
}

// Needs a held left press but not that the object is hit, so it can end a drag over another
// object: after PressObject(a), ReleaseObject(b) moves the pointer to b and drops there.
bool UICamera::ReleaseObject(const SceneObject& object)
{
    auto point = UICamera::ScreenPointOf(object);
    if (!point || !MouseHeard() || State().pointers.find(kLeftMouse) == State().pointers.end())
        return false;
    InjectRelease(*point);
    return true;
}

namespace
{
void ProcessMouse(const InputState& input);
void ProcessTouches(const InputState& input);
} // namespace

void UICamera::ProcessInput()
{
    EventState& state = State();
    const long long frame = Time::FrameCount();
    if (state.processedFrame == frame)
        return;
    // Marked before any event is delivered, so every UICamera can call this from Update() and a
    // handler can call it again without the frame's input running twice.
    state.processedFrame = frame;
    const auto input = Services::Input();
    if (MouseHeard())
        ProcessMouse(*input);
    // Asked after the mouse events, so a handler that turns touch off during them takes effect
    // within the same frame.
    if (TouchHeard())
        ProcessTouches(*input);
}

namespace
{
void ProcessMouse(const InputState& inputState)
{
    EventState& state = State();
    const InputState* input = &inputState;
    const Vector2 mouse(input->MousePosition());
    const bool mouseMoved = mouse != state.lastMousePosition;
    state.lastMousePosition = mouse;
    bool mouseEvent = mouseMoved;
    // Presses, moves and releases are handled in that order, so a button that went down and up
    // within one frame still gives a complete click. Buttons 0, 1 and 2 become ids -1, -2 and -3.
    for (int button = 0; button < 3; ++button)
    {
        const int id = -1 - button;
        if (input->GetMouseButtonDown(button))
        {
            Press(id, mouse);
            mouseEvent = true;
        }
    }
    if (mouseMoved)
    {
        for (int button = 0; button < 3; ++button)
            Move(-1 - button, mouse);
    }
    for (int button = 0; button < 3; ++button)
    {
        if (input->GetMouseButtonUp(button))
        {
            Release(-1 - button, mouse);
            mouseEvent = true;
        }
    }
    if (mouseEvent)
        state.mouseUsed = true;
    // A resting mouse keeps its hovered object without a new ray, so something appearing on top
    // takes the hover only at the next mouse event. When nothing is hovered, or the hovered object
    // is gone, the ray is cast every frame.
    if (state.mouseUsed && (mouseEvent || state.hovered.Get() == nullptr))
        SetHovered(UICamera::Raycast(mouse));
    if (const float wheel = input->GetAxis("Mouse ScrollWheel"); wheel != 0.0f)
    {
        if (SceneObject* target = state.mouseUsed ? state.hovered.Get() : nullptr)
            Notify(target, "OnScroll", [wheel](IUIEventHandler& h) { h.OnScroll(wheel); });
    }
}

void ProcessTouches(const InputState& input)
{
    EventState& state = State();
    for (const Touch& touch : input.Touches())
    {
        const Vector2 position(touch.position);
        switch (touch.phase)
        {
        case TouchPhase::Began:
            Press(touch.fingerId, position);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            Move(touch.fingerId, position);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            // A tap that began and ended within one frame arrives as an ended touch only.
            if (state.pointers.find(touch.fingerId) == state.pointers.end())
                Press(touch.fingerId, position);
            // A cancelled touch still ends its press and any drag, but passes false so that no
            // click follows.
            Release(touch.fingerId, position, touch.phase == TouchPhase::Ended);
            break;
        }
    }
}
} // namespace

UICamera* UICamera::First()
{
    return State().cameras.First();
}

void UICamera::OnEnable()
{
    State().cameras.Add(this);
}

void UICamera::OnDisable()
{
    EventState& state = State();
    state.cameras.Remove(this);
    // While another UI camera remains enabled, held pointers and the selection are kept.
    if (state.cameras.Live().empty())
    {
        // The last event camera is gone (a scene change, a test's end): forget pointers and
        // selection so nothing carries over into the next UI.
        const float mouseDrag = state.mouseDrag, touchDrag = state.touchDrag;
        const float mouseClick = state.mouseClick, touchClick = state.touchClick;
        state = EventState{};
        state.mouseDrag = mouseDrag;
        state.touchDrag = touchDrag;
        state.mouseClick = mouseClick;
        state.touchClick = touchClick;
    }
}

void UICamera::Update()
{
    ProcessInput();
}

void UICamera::ReadProperties(const engine::PropertyReader& read)
{
    read.LayerMask("eventMask", _eventMask);
    read.Float("eventRange", _eventRange);
    read.Bool("useMouse", _useMouse);
    read.Bool("useTouch", _useTouch);
}

SceneObject* RaycastFromMainCamera(Vector2 screenPoint)
{
    const Camera* camera = Camera::Main();
    if (camera == nullptr)
        return nullptr;
    // All layers are let through here, so what counts is the main camera's own layers; no UICamera
    // event mask or input switch plays a part.
    auto hits = HitsOf(*camera, 0xFFFFFFFFu, screenPoint, DrawRanks());
    return hits.empty() ? nullptr : hits.front().object;
}

bool RayHitsObjectNamed(Vector2 screenPoint, std::string_view objectName)
{
    const SceneObject* hit = RaycastFromMainCamera(screenPoint);
    return hit != nullptr && hit->Name() == objectName;
}

} // namespace engine::ui
