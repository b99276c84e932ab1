#pragma once

#include "engine/anim/Ease.h"
#include "engine/runtime/Routine.h"

#include <functional>
#include <memory>

namespace engine::vn
{

// One running change of an actor's value, stepped on game time (so the engine's fast-forward
// shortens it). Completing it writes the final value at once; cancelling leaves the value where
// it is. Main thread only.
struct ValueTween
{
    std::function<void(float progress)> step;
    double duration = 0.0;
    Ease ease = Ease::Linear;
    bool finished = false;

    void Complete()
    {
        if (finished)
            return;
        finished = true;
        if (step)
            step(1.0f);
    }
    void Cancel() { finished = true; }
};

// The routine that steps a tween until it ends; a duration of 0 or less ends it at once.
Routine RunTween(std::shared_ptr<ValueTween> tween);

// One tween per value: starting a new one completes the one still running first.
class TweenSlot
{
public:
    std::shared_ptr<ValueTween> Begin(std::function<void(float)> step, double duration, Ease ease);
    void CompleteRunning();
    void Cancel();
    bool IsRunning() const { return _running && !_running->finished; }

private:
    std::shared_ptr<ValueTween> _running;
};

} // namespace engine::vn
