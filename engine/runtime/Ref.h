#pragma once

#include "engine/runtime/Object.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>

namespace engine
{

// A weak handle to a scene object or component: the normal way to hold one across frames.
// It reads as null once the object has been destroyed (torn down), and stays null. Raw pointers
// are only for use within one call. Main thread only, like the objects themselves.
template <class T> class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _object(object)
    {
        if (object != nullptr)
            _anchor = AnchorOf(*object);
    }
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
        : _object(other.Get()), _anchor(other.Get() != nullptr ? AnchorOf(*other.Get()) : nullptr)
    {
    }

    // The object, or null when there is none or it has been destroyed.
    T* Get() const { return (_anchor && _anchor->alive) ? _object : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset()
    {
        _object = nullptr;
        _anchor.reset();
    }

    // The same object as a U (dynamic_cast), or an empty handle.
    template <class U> Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

    // Handles compare by what they read now: two handles to one destroyed object compare equal
    // to null and to each other.
    template <class U> bool operator==(const Ref<U>& other) const
    {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* _object = nullptr;
    std::shared_ptr<detail::LifeAnchor> _anchor;
};

} // namespace engine
