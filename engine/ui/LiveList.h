#pragma once

#include "engine/runtime/Ref.h"

#include <algorithm>
#include <vector>

namespace engine::ui
{

// The components of one kind that are enabled now, in the order they were enabled: each adds
// itself in OnEnable and removes itself in OnDisable. Entries are weak, so a component torn down
// without its OnDisable is skipped and dropped. Main thread only.
template <class T> class LiveList
{
public:
    void Add(T* item)
    {
        if (std::none_of(_items.begin(), _items.end(), [item](const Ref<T>& r) { return r.Get() == item; }))
            _items.emplace_back(item);
    }
    void Remove(T* item)
    {
        std::erase_if(_items, [item](const Ref<T>& r) { return r.Get() == item || r.Get() == nullptr; });
    }
    // The entries enabled and active in the hierarchy, in order (a snapshot).
    std::vector<T*> Live()
    {
        std::erase_if(_items, [](const Ref<T>& r) { return r.Get() == nullptr; });
        std::vector<T*> live;
        live.reserve(_items.size());
        for (const Ref<T>& ref : _items)
        {
            if (ref->IsActiveAndEnabled())
                live.push_back(ref.Get());
        }
        return live;
    }
    void Clear() { _items.clear(); }

private:
    std::vector<Ref<T>> _items;
};

} // namespace engine::ui
