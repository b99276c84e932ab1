#include "net/api/PickUpApi.h"

#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"

bool PickUpApi::PickUpEvent::IsProgress() const
{
    return endDtm && engine::Services::WallClock()->UtcNow() < *endDtm;
}

void PickUpApi::RequestPickUp(int32_t eventId, std::function<void(std::shared_ptr<PickUpResult>)> resCallBack)
{
    ApiEndpointRequest<PickUpResult>(PickUp(eventId),
                                     [resCallBack = std::move(resCallBack)](std::shared_ptr<PickUpResult> result)
                                     {
                                         if (resCallBack)
                                             resCallBack(std::move(result));
                                     });
}
