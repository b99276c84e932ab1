/*
 * Moves a value over game time, one unfinished tween per slot. Begin only prepares the tween and
 * hands it back; nothing moves until RunTween runs on it. After that the slot and the routine meet
 * only through the shared tween's finished flag.
 */
#include "engine/vn/Tweening.h"

#include "engine/runtime/Time.h"

namespace engine::vn
{

Routine RunTween(std::shared_ptr<ValueTween> tween)
{
    if (!tween || tween->finished)
        co_return;
    if (tween->duration <= 0.0)
    {
        tween->Complete();
        co_return;
    }
    const double start = Time::GameTime();
    while (!tween->finished)
    {
        co_await NextFrame{};
        // The slot may have completed or cancelled the tween during the wait; stepping it now
        // would overwrite the value it ended on.
        if (tween->finished)
            break;
        // With a duration of 2 and 0.5 seconds gone, progress is 0.25 before easing.
        double progress = (Time::GameTime() - start) / tween->duration;
        if (progress >= 1.0)
        {
            tween->Complete();
            break;
        }
        tween->step(EvaluateEase(tween->ease, static_cast<float>(progress)));
    }
}

std::shared_ptr<ValueTween> TweenSlot::Begin(std::function<void(float)> step, double duration, Ease ease)
{
    CompleteRunning();
    _running = std::make_shared<ValueTween>();
    _running->step = std::move(step);
    _running->duration = duration;
    _running->ease = ease;
    return _running;
}

void TweenSlot::CompleteRunning()
{
    if (_running)
        _running->Complete();
}

void TweenSlot::Cancel()
{
    if (_running)
        _running->Cancel();
}

} // namespace engine::vn
