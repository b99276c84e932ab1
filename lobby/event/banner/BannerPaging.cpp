/*
 * Keeps one pending timer per strip, wraps page indexes and ties swipe callbacks to the life of
 * the strip that asked for them.
 */
#include "lobby/event/banner/BannerPaging.h"

#include "core/TouchGesture.h"
#include "engine/runtime/Ref.h"

namespace BannerPaging
{

int WrapIndex(int index, int count)
{
    if (count <= 0)
        return 0;
    // In C++ the result of % takes the sign of the dividend, hence the added count: with 3
    // banners, -1 gives -1, then 2, then 2.
    return ((index % count) + count) % count;
}

void RestartAdvance(engine::Component& host, engine::TimedCallId& call, std::function<void()> next,
                    double seconds)
{
    // Without this the earlier call would still fire and turn the page an extra time.
    CancelAdvance(host, call);
    call = host.Invoke(std::move(next), seconds);
}

void CancelAdvance(engine::Component& host, engine::TimedCallId& call)
{
    if (call != 0)
        host.CancelInvoke(call);
    call = 0;
}

void WatchSwipes(TouchGesture* gesture, engine::Component& host, std::function<void()> next,
                 std::function<void()> previous)
{
    if (gesture == nullptr)
        return;
    const engine::Ref<engine::Component> self(&host);
    (void)gesture->StartRoutine(gesture->CheckHorizontalSwipes(
        [self, next = std::move(next)]
        {
            if (self.Get() != nullptr)
                next();
        },
        [self, previous = std::move(previous)]
        {
            if (self.Get() != nullptr)
                previous();
        }));
}

void StopSwipes(TouchGesture* gesture)
{
    // Stops whatever routine runs on the gesture, not just the swipe watch.
    if (gesture != nullptr)
        gesture->StopAllRoutines();
}

} // namespace BannerPaging
