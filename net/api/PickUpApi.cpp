#include "net/api/PickUpApi.h"

#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"

bool PickUpApi::PickUpEvent::IsProgress() const
{
    return endDtm && engine::Services::WallClock()->UtcNow() < *endDtm;
}
