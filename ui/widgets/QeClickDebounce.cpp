#include "ui/widgets/QeClickDebounce.h"

#include "engine/runtime/Time.h"

bool QeClickDebounce::Accept(double delaySeconds)
{
    const double now = engine::Time::RealtimeNow();
    if (_time.has_value() && now - *_time < delaySeconds)
        return false;
    _time = now;
    return true;
}
