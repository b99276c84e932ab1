#pragma once

#include <cstdint>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine
{

class Component;

namespace detail
{

// Enter the component in its kind's list of attached components when it is added to an object,
// and take it out when it is torn down or freed (FindObjectOfType reads the lists).
void AttachToKind(Component& component);
void DetachFromKind(Component& component);

// What one component class is, learnt from its first component, so that a typed look-up asks a
// table instead of running dynamic_cast over every component it passes. Each type a look-up asks
// for (the class itself, a base class, an interface) gets a small number the first time it is
// asked (LookupType); each class keeps, per number, whether its components are of that type and
// where that part of the object lies. Nothing lists the classes or the types: a class is learnt
// when a component of it is first added, an answer when it is first needed. Main thread only.
class ComponentKind
{
public:
    // Offsets that are no offset: the answer is not known yet; the class is not of the type;
    // the class is of the type but the part lies too far to be kept (found with dynamic_cast).
    static constexpr int16_t kUnknown = std::numeric_limits<int16_t>::min();
    static constexpr int16_t kNotOfType = kUnknown + 1;
    static constexpr int16_t kFar = kUnknown + 2;

    explicit ComponentKind(const std::type_info& type) : _type(&type) {}
    ComponentKind(const ComponentKind&) = delete;
    ComponentKind& operator=(const ComponentKind&) = delete;

    const std::type_info& Type() const { return *_type; }

    // How a component of this class reaches the part of lookup type `type`.
    int16_t OffsetTo(uint32_t type) const { return type < _offsets.size() ? _offsets[type] : kUnknown; }
    // Works the answer out from one component of the class (`typed` is it as the type, or null)
    // and keeps it; returns it.
    int16_t Learn(uint32_t type, const Component* component, const void* typed);

    // The components of this class now on an object and not torn down, in no order.
    const std::vector<Component*>& Attached() const { return _attached; }

private:
    friend void AttachToKind(Component& component);
    friend void DetachFromKind(Component& component);

    const std::type_info* _type;
    std::vector<int16_t> _offsets;
    std::vector<Component*> _attached;
};

// The kind of the component's class, learnt on first sight.
ComponentKind& KindOf(const Component& component);
// Every kind learnt so far, in the order they were learnt, and how many there are (the count only
// grows, so a list worked out from the first N stays right for those).
const std::vector<ComponentKind*>& AllKinds();

// A new lookup type number (0, 1, 2 ...).
uint32_t NewLookupType();
template <class T> uint32_t LookupType()
{
    static const uint32_t type = NewLookupType();
    return type;
}

// The component as a T (which need not derive from Component: an interface works), or null,
// given its kind.
template <class T> T* KindCast(Component* component, const ComponentKind& kind)
{
    using Plain = std::remove_cv_t<T>;
    const uint32_t type = LookupType<Plain>();
    int16_t offset = kind.OffsetTo(type);
    if (offset == ComponentKind::kUnknown) [[unlikely]]
        offset = const_cast<ComponentKind&>(kind).Learn(type, component, dynamic_cast<Plain*>(component));
    if (offset == ComponentKind::kNotOfType)
        return nullptr;
    if constexpr (std::is_base_of_v<Component, Plain>)
        return static_cast<Plain*>(component);
    else
    {
        if (offset == ComponentKind::kFar) [[unlikely]]
            return dynamic_cast<Plain*>(component);
        return reinterpret_cast<Plain*>(reinterpret_cast<char*>(component) + offset);
    }
}

} // namespace detail
} // namespace engine
