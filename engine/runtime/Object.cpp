/*
 * Gives each new object its own id and life anchor, and clears the anchor on destruction so its
 * other holders can tell.
 */
#include "engine/runtime/Object.h"

#include <atomic>

namespace engine
{

namespace
{
uint64_t NextInstanceId()
{
    // Counting starts at 1; copies draw a number too.
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

Object::Object() : _id(NextInstanceId()), _anchor(std::make_shared<detail::LifeAnchor>()) {}

Object::Object(const Object&) : Object() {}

Object::~Object()
{
    _anchor->alive = false;
}

const std::shared_ptr<detail::LifeAnchor>& AnchorOf(const Object& object)
{
    return object._anchor;
}

} // namespace engine
