/*
 * Accept moves the stored time only when WouldAccept agrees, so a rejected click does not prolong
 * the wait.
 */
#include "ui/widgets/QeClickDebounce.h"

#include "engine/runtime/Time.h"

bool QeClickDebounce::Accept(double delaySeconds)
{
    if (!WouldAccept(delaySeconds))
        return false;
    _time = engine::Time::RealtimeNow();
    return true;
}

bool QeClickDebounce::WouldAccept(double delaySeconds) const
{
    return !_time.has_value() || engine::Time::RealtimeNow() - *_time >= delaySeconds;
}
