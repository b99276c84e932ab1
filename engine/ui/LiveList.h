#pragma once

#include "engine/runtime/Ref.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine::ui
{

// The components of one kind that are enabled now, in the order they were enabled: each adds
// itself in OnEnable and removes itself in OnDisable. Entries are weak, so a component torn down
// without its OnDisable is skipped and dropped. Adding and removing take constant time (a screen
// of thousands of colliders is built and torn down without rescanning the list each time); a
// removed entry leaves a hole that Live() skips until the holes make up half the list. Main
// thread only.
template <class T> class LiveList
{
public:
    void Add(T* item)
    {
        if (item == nullptr)
            return;
        if (auto found = _index.find(item); found != _index.end())
        {
            if (_entries[found->second].ref.Get() == item)
                return;
            // The address of an entry torn down without its OnDisable, now another component's.
            Drop(found);
        }
        _index.emplace(item, _entries.size());
        _entries.push_back({item, Ref<T>(item)});
    }
    void Remove(T* item)
    {
        if (auto found = _index.find(item); found != _index.end())
            Drop(found);
        if (_holes > 16 && _holes * 2 > _entries.size())
            Compact();
    }
    // The entries enabled and active in the hierarchy, in order (a snapshot).
    std::vector<T*> Live()
    {
        std::vector<T*> live;
        live.reserve(_entries.size() - _holes);
        size_t dead = 0;
        for (const Entry& entry : _entries)
        {
            T* item = entry.ref.Get();
            if (item == nullptr)
                ++dead;
            else if (item->IsActiveAndEnabled())
                live.push_back(item);
        }
        // Holes count as dead here; entries torn down without OnDisable are dead too.
        if (dead > _holes || (_holes > 16 && _holes * 2 > _entries.size()))
            Compact();
        return live;
    }
    // The first entry that Live() would give, or null; takes no snapshot.
    T* First() const
    {
        for (const Entry& entry : _entries)
        {
            T* item = entry.ref.Get();
            if (item != nullptr && item->IsActiveAndEnabled())
                return item;
        }
        return nullptr;
    }
    void Clear()
    {
        _entries.clear();
        _index.clear();
        _holes = 0;
    }

private:
    struct Entry
    {
        T* key = nullptr; // null for a hole
        Ref<T> ref;
    };

    void Drop(typename std::unordered_map<const T*, size_t>::iterator found)
    {
        Entry& entry = _entries[found->second];
        entry.key = nullptr;
        entry.ref.Reset();
        ++_holes;
        _index.erase(found);
    }

    // Drops holes and dead entries, keeping the order of the rest.
    void Compact()
    {
        size_t kept = 0;
        for (Entry& entry : _entries)
        {
            if (entry.key == nullptr)
                continue;
            if (entry.ref.Get() == nullptr)
            {
                _index.erase(entry.key);
                continue;
            }
            _index[entry.key] = kept;
            if (&_entries[kept] != &entry)
                _entries[kept] = std::move(entry);
            ++kept;
        }
        _entries.resize(kept);
        _holes = 0;
    }

    std::vector<Entry> _entries;
    std::unordered_map<const T*, size_t> _index;
    size_t _holes = 0;
};

} // namespace engine::ui
