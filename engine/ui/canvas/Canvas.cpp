/*
 * Keeps the list of enabled canvases and the queue of graphics awaiting a rebuild, both shared by
 * all canvases. Enabling a canvas stamps and lists it; ActiveCanvases then filters and sorts that
 * list, and DrawnGraphics walks one canvas's subtree. Raycast runs through both results backwards
 * to find the topmost hit. Separately, graphics enter the queue through MarkForRebuild, which asks
 * the runtime for one end-of-frame call that empties it through ForceUpdateCanvases.
 */
#include "engine/ui/canvas/Canvas.h"

#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/RectTransform.h"

#include <algorithm>

namespace engine::ui::canvas
{

namespace
{
uint64_t g_enableCounter = 0;
std::vector<Ref<Canvas>> g_canvases;

struct RebuildQueue
{
    std::vector<Ref<Graphic>> dirty;
    // Alive while an end-of-frame flush is asked for; the runtime dropping the call (a reset)
    // releases it, so the next mark asks again.
    std::weak_ptr<bool> scheduled;
};

RebuildQueue& Queue()
{
    static RebuildQueue queue;
    return queue;
}
} // namespace

// The enable stamp is not copied: a clone gets its own when it is enabled, so it ranks by its own
// enabling.
Canvas::Canvas(const Canvas& other)
    : Component(other), _sortingOrder(other._sortingOrder), _overrideSorting(other._overrideSorting),
      _scaleFactor(other._scaleFactor)
{
}

void Canvas::SetScaleFactor(float factor)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative factors.
    if (!(factor > 0.0f) || factor == _scaleFactor)
        return;
    _scaleFactor = factor;
    if (Owner() != nullptr)
        for (Graphic* graphic : Owner()->GetComponentsInChildren<Graphic>(true))
            graphic->SetAllDirty();
}

bool Canvas::IsRootCanvas() const
{
    if (Owner() == nullptr)
        return true;
    for (SceneObject* up = Owner()->Parent(); up != nullptr; up = up->Parent())
        if (up->GetComponent<Canvas>() != nullptr)
            return false;
    return true;
}

Canvas* Canvas::SortingCanvas()
{
    for (SceneObject* at = Owner(); at != nullptr; at = at->Parent())
    {
        auto* canvas = at->GetComponent<Canvas>();
        // With a root A, a plain canvas B below it and an overriding canvas C below B, C yields
        // itself while B yields A.
        if (canvas != nullptr && (canvas->_overrideSorting || canvas->IsRootCanvas()))
            return canvas;
    }
    return this;
}

void Canvas::OnEnable()
{
    _enableStamp = ++g_enableCounter;
    g_canvases.emplace_back(this);
    if (Owner() != nullptr)
        for (Graphic* graphic : Owner()->GetComponentsInChildren<Graphic>())
            graphic->SetAllDirty();
}

void Canvas::OnDisable()
{
    // References whose canvas is already gone are swept out in the same pass.
    std::erase_if(g_canvases, [this](const Ref<Canvas>& ref) { return ref.Get() == nullptr || ref.Get() == this; });
}

std::vector<Canvas*> Canvas::ActiveCanvases()
{
    std::vector<Canvas*> canvases;
    for (const Ref<Canvas>& ref : g_canvases)
    {
        Canvas* canvas = ref.Get();
        // A canvas that merges into another is left out here, because the walk of its sorting
        // canvas already collects its graphics.
        if (canvas == nullptr || !canvas->IsActiveAndEnabled() || canvas->SortingCanvas() != canvas)
            continue;
        canvases.push_back(canvas);
    }
    // Orders 0, 0 and -1 with stamps 5, 2 and 9 come out as stamps 9, 2, 5.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b)
                     {
                         if (a->_sortingOrder != b->_sortingOrder)
                             return a->_sortingOrder < b->_sortingOrder;
                         return a->_enableStamp < b->_enableStamp;
                     });
    return canvases;
}

std::vector<Graphic*> Canvas::DrawnGraphics()
{
    std::vector<Graphic*> graphics;
    if (Owner() == nullptr || !IsActiveAndEnabled())
        return graphics;
    Owner()->ForEachInSubtree(
        [&](SceneObject& object)
        {
            if (!object.ActiveInHierarchy())
                return SceneObject::Visit::SkipChildren;
            // The canvas's own object is exempt, otherwise an overriding canvas would cut off its
            // whole tree at the first step. Only an enabled nested canvas cuts the walk.
            if (&object != Owner())
                if (auto* nested = object.GetComponent<Canvas>();
                    nested != nullptr && nested->Enabled() && nested->_overrideSorting)
                    return SceneObject::Visit::SkipChildren;
            for (Graphic* graphic : object.GetComponents<Graphic>())
                if (graphic->Enabled())
                    graphics.push_back(graphic);
            return SceneObject::Visit::Continue;
        });
    return graphics;
}

SceneObject* Canvas::Raycast(const Vector3& world)
{
    const std::vector<Canvas*> canvases = ActiveCanvases();
    // Both loops run against the draw order, so the first hit is the one drawn last. Alpha is not
    // looked at: a fully transparent graphic can still be hit.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas)
    {
        const std::vector<Graphic*> graphics = (*canvas)->DrawnGraphics();
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
        {
            Graphic* graphic = *it;
            if (!graphic->RaycastTarget() || !CanvasGroup::GroupBlocksRaycasts(*graphic->Owner()))
                continue;
            RectTransform* rect = graphic->Rect();
            if (rect != nullptr && rect->ContainsWorldPoint(world))
                return graphic->Owner();
        }
    }
    return nullptr;
}

void Canvas::ForceUpdateCanvases()
{
    // What a rebuild's listeners dirty again waits for the next round.
    std::vector<Ref<Graphic>> dirty;
    // The swap leaves the loop its own vector, so a rebuild that marks graphics can append to the
    // queue without invalidating the iteration.
    dirty.swap(Queue().dirty);
    for (const Ref<Graphic>& ref : dirty)
        if (Graphic* graphic = ref.Get())
            graphic->RunRebuild();
}

void Canvas::MarkForRebuild(Graphic& graphic)
{
    RebuildQueue& queue = Queue();
    // One entry per graphic is enough, however often it is marked before the flush.
    const bool queued = std::any_of(queue.dirty.begin(), queue.dirty.end(),
                                    [&](const Ref<Graphic>& ref) { return ref.Get() == &graphic; });
    if (!queued)
        queue.dirty.emplace_back(&graphic);
    // The queue holds the token weakly and the scheduled call holds it strongly, so an expired
    // token means that no call is pending.
    if (queue.scheduled.expired())
    {
        auto token = std::make_shared<bool>(true);
        queue.scheduled = token;
        Runtime::Instance().CallAtEndOfFrame(
            [token]
            {
                (void)token;
                // Released before the flush because this running call still owns the token.
                // Otherwise a graphic marked during the flush would find it alive, ask for no new
                // call and stay queued.
                Queue().scheduled.reset();
                Canvas::ForceUpdateCanvases();
            });
    }
}

void Canvas::ReadProperties(const PropertyReader& read)
{
    Component::ReadProperties(read);
    read.Int("sortingOrder", _sortingOrder);
    read.Bool("overrideSorting", _overrideSorting);
    // Read into a local first, so that a zero or negative value in a template leaves the current
    // factor in place.
    if (float factor = _scaleFactor; read.Float("scaleFactor", factor) && factor > 0.0f)
        _scaleFactor = factor;
}

} // namespace engine::ui::canvas
