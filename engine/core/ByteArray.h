#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine
{

// An allocator whose value-less construct leaves the element default-initialised: resizing a
// vector of bytes then allocates without writing zeros first. For buffers that a read or a copy
// fills right after they are sized, where the zeroing would be a wasted pass over the memory.
template <class T> class DefaultInitAllocator : public std::allocator<T>
{
public:
    template <class U> struct rebind
    {
        using other = DefaultInitAllocator<U>;
    };

    DefaultInitAllocator() noexcept = default;
    template <class U> DefaultInitAllocator(const DefaultInitAllocator<U>&) noexcept {}

    template <class U> void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args> void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

// Bytes received from outside and kept as they came: `ByteArray(n)` and `resize(n)` leave the new
// bytes unwritten (indeterminate until filled), everything else is a std::vector.
using ByteArray = std::vector<std::uint8_t, DefaultInitAllocator<std::uint8_t>>;

} // namespace engine
