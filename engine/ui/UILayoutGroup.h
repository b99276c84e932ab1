#pragma once

#include "engine/math/Vector3.h"
#include "engine/runtime/Component.h"
#include "engine/ui/EventList.h"
#include "engine/ui/Pivot.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace engine::ui
{

enum class ChildSorting
{
    None,       // child order
    Alphabetic, // by object name (byte order)
    Horizontal, // by local x
    Vertical,   // by local y, top first
    Custom,     // by the custom comparison
};

// Sorts children by one of the rules; `custom` is a less-than used by ChildSorting::Custom.
void SortChildren(std::vector<SceneObject*>& children, ChildSorting sorting,
                  const std::function<bool(SceneObject*, SceneObject*)>& custom);
// The children of `parent` (only those active in themselves when activeOnly), sorted.
std::vector<SceneObject*> CollectChildren(const SceneObject& parent, bool activeOnly, ChildSorting sorting,
                                          const std::function<bool(SceneObject*, SceneObject*)>& custom);
// The same into `out` (emptied first), for a caller that keeps one list for every layout.
void CollectChildren(const SceneObject& parent, bool activeOnly, ChildSorting sorting,
                     const std::function<bool(SceneObject*, SceneObject*)>& custom,
                     std::vector<SceneObject*>& out);
// Moves every object by (-dx, -dy) in its parent's space (a layout's pivot shift).
void ShiftObjects(const std::vector<SceneObject*>& objects, float dx, float dy);

// Reads a ChildSorting name ("None", "Alphabetic", "Horizontal", "Vertical", "Custom") or number.
bool ReadChildSorting(const PropertyReader& read, std::string_view key, ChildSorting& out);

// What a layout last did: the children it placed (by instance id, which is never reused) and
// where it left each. A layout whose children are all where it left them, with its own settings
// and whatever else it reads unchanged, would place every child where it is: it may skip the
// work. A copy starts empty: the copy's children are others.
class LayoutRecord
{
public:
    LayoutRecord() = default;
    LayoutRecord(const LayoutRecord&) {}
    LayoutRecord& operator=(const LayoutRecord&)
    {
        Forget();
        return *this;
    }

    // True when `children` are the ones recorded, in that order, each where it was left.
    bool Holds(const std::vector<SceneObject*>& children) const;
    void Remember(const std::vector<SceneObject*>& children);
    void Forget() { _valid = false; }

private:
    struct Placed
    {
        uint64_t id = 0;
        Vector3 position;
    };
    std::vector<Placed> _placed;
    bool _valid = false;
};

// What grids and tables share: which children take part and in which order, the pivot that
// shifts the laid-out block, and when the layout runs: when the group starts, on Reposition(),
// and in the next update after RepositionNextFrame(). Main thread only.
class UILayoutGroup : public Component
{
public:
    ChildSorting Sorting() const { return _sorting; }
    void SetSorting(ChildSorting sorting) { _sorting = sorting; }
    Pivot GetPivot() const { return _pivot; }
    void SetPivot(Pivot pivot) { _pivot = pivot; }
    // When true, children inactive in themselves take no place.
    bool HideInactive() const { return _hideInactive; }
    void SetHideInactive(bool hide) { _hideInactive = hide; }
    void SetCustomSort(std::function<bool(SceneObject*, SceneObject*)> less)
    {
        _customSort = std::move(less);
    }

    // The children that take part, in layout order.
    std::vector<SceneObject*> GetChildList() const;
    // Lays the children out now, then raises OnReposition.
    void Reposition();
    // Lays them out in the next update (several calls in a frame cost one layout).
    void RepositionNextFrame() { _repositionPending = true; }
    bool RepositionPending() const { return _repositionPending; }
    EventList<>& OnReposition() { return _onReposition; }

    // Reads "sorting", "pivot", "hideInactive".
    void ReadProperties(const engine::PropertyReader& read) override;

protected:
    explicit UILayoutGroup(bool hideInactive) : _hideInactive(hideInactive) {}
    UILayoutGroup(const UILayoutGroup& other) = default;

    // Places the children (in layout order).
    virtual void LayOut(const std::vector<SceneObject*>& children) = 0;

    void Start() override;
    void Update() override;

private:
    ChildSorting _sorting = ChildSorting::None;
    Pivot _pivot = Pivot::TopLeft;
    bool _hideInactive;
    bool _repositionPending = false;
    std::function<bool(SceneObject*, SceneObject*)> _customSort;
    EventList<> _onReposition;
    // The children list of the last layout, kept for its room: each layout refills it.
    std::vector<SceneObject*> _childList;
};

} // namespace engine::ui
