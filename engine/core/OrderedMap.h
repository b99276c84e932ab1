#pragma once

#include <cstddef>
#include <initializer_list>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine
{

// A map whose entries keep the order in which their keys were first inserted. Replacing the value
// of a key keeps its place; erasing closes the gap. Lookups go through a hash index, so K needs
// std::hash and ==. Pointers and references to values stay valid until the next insert or erase.
template <typename K, typename V> class OrderedMap
{
public:
    using value_type = std::pair<K, V>;
    // Iteration is read-only so that keys cannot change under the index; change values through
    // Find, Set or operator[].
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries)
    {
        for (const auto& entry : entries)
            Set(entry.first, entry.second);
    }

    size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    void Clear()
    {
        _entries.clear();
        _index.clear();
    }

    bool Contains(const K& key) const { return _index.find(key) != _index.end(); }

    V* Find(const K& key)
    {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }
    const V* Find(const K& key) const
    {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }

    // Replaces the value of an existing key in its place, or appends a new entry.
    V& Set(const K& key, V value)
    {
        if (V* existing = Find(key))
        {
            *existing = std::move(value);
            return *existing;
        }
        _index.emplace(key, _entries.size());
        _entries.emplace_back(key, std::move(value));
        return _entries.back().second;
    }

    // The value of the key, appended default-constructed when missing.
    V& operator[](const K& key)
    {
        if (V* existing = Find(key))
            return *existing;
        return Set(key, V{});
    }

    // Removes the key if present and reports whether it was.
    bool Erase(const K& key)
    {
        auto it = _index.find(key);
        if (it == _index.end())
            return false;
        size_t position = it->second;
        _index.erase(it);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(position));
        for (size_t i = position; i < _entries.size(); ++i)
            _index[_entries[i].first] = i;
        return true;
    }

    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

    const std::vector<value_type>& Entries() const { return _entries; }

    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a._entries == b._entries; }

private:
    std::vector<value_type> _entries;
    std::unordered_map<K, size_t> _index;
};

} // namespace engine
