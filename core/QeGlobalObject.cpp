/*
 * Keeps one instance alive that times each frame and then runs the registered hooks in order.
 * Registration inserts into one sorted list and returns a token that removes its entry by id.
 * Nothing here locks the list, so registration, removal and the frame update have to stay on one
 * thread.
 */
#include "core/QeGlobalObject.h"

#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
struct FrameHook
{
    int order = 0;
    uint64_t id = 0;
    // Shared so that the snapshot in Update copies a pointer, not the callable: captured state
    // persists between frames, and a hook removed during its own call stays alive until it
    // returns.
    std::shared_ptr<std::function<void()>> hook;
};

// Shared with the tokens, which may outlive the list at exit.
const std::shared_ptr<std::vector<FrameHook>>& HookList()
{
    static const auto hooks = std::make_shared<std::vector<FrameHook>>();
    return hooks;
}

std::vector<FrameHook>& Hooks()
{
    return *HookList();
}

uint64_t g_nextHookId = 1;

float RealClock()
{
    return static_cast<float>(engine::Time::RealtimeSinceStartup());
}
} // namespace

engine::Subscription QeGlobalObject::AddFrameHook(int order, std::function<void()> hook)
{
    if (!hook)
        return {};
    const uint64_t id = g_nextHookId++;
    auto& hooks = Hooks();
    // upper_bound lands after equal orders: with 100, 100, 200 in the list, a new 100 goes in at
    // index 2.
    auto position = std::upper_bound(hooks.begin(), hooks.end(), order,
                                     [](int value, const FrameHook& entry) { return value < entry.order; });
    hooks.insert(position, FrameHook{order, id, std::make_shared<std::function<void()>>(std::move(hook))});
    std::weak_ptr<std::vector<FrameHook>> weak = HookList();
    return engine::Subscription(
        [weak, id]
        {
            if (auto list = weak.lock())
                std::erase_if(*list, [id](const FrameHook& entry) { return entry.id == id; });
        });
}

size_t QeGlobalObject::FrameHookCount()
{
    return Hooks().size();
}

void QeGlobalObject::Start()
{
    _startTime = RealClock();
    if (!_Instance)
    {
        _Instance = engine::Ref<QeGlobalObject>(this);
        engine::DontDestroyOnLoad(Owner());
    }
    else if (_Instance.Get() != this)
        engine::Destroy(Owner());
}

void QeGlobalObject::Update()
{
    _deltaTime = RealClock() - _startTime;
    _startTime = RealClock();
    // A hook may add or remove hooks; run a copy, skipping the ones removed meanwhile.
    std::vector<FrameHook> snapshot = Hooks();
    // A hook added during this loop is not in the snapshot and first runs on the next update.
    for (const FrameHook& entry : snapshot)
    {
        const auto& live = Hooks();
        const bool stillThere = std::any_of(live.begin(), live.end(),
                                            [&](const FrameHook& other) { return other.id == entry.id; });
        if (stillThere)
            (*entry.hook)();
    }
}

void QeGlobalObject::OnDestroy()
{
    // A destroyed duplicate must leave the registered instance's handle alone.
    if (_Instance.Get() == this)
        _Instance.Reset();
}
