/*
 * Makes one pick-up draw and tells whether an event is still running; the draw's result goes
 * straight to the caller's callback.
 */
#include "net/api/PickUpApi.h"

#include "engine/json/Record.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "net/api/ApiEndpointRequest.h"

bool PickUpApi::PickUpEvent::IsProgress() const
{
    // Tests for an end first, since an empty optional must not be read. The end is exclusive: an
    // event ending at 12:00:00 is over at 12:00:00.
    return endDtm && engine::Services::WallClock()->UtcNow() < *endDtm;
}

void PickUpApi::RequestPickUp(int32_t eventId, std::function<void(std::shared_ptr<PickUpResult>)> resCallBack)
{
    ApiEndpointRequest<PickUpResult>(PickUp(eventId),
                                     [resCallBack = std::move(resCallBack)](std::shared_ptr<PickUpResult> result)
                                     {
                                         // The draw is made even without a callback; its result is
                                         // then dropped.
                                         if (resCallBack)
                                             resCallBack(std::move(result));
                                     });
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(PickUpApi::PickUpEventGoods)
VH_JSON_RECORD_INSTANTIATE(PickUpApi::PickUpEvent)
VH_JSON_RECORD_INSTANTIATE(PickUpApi::UserPickUpEvent)
VH_JSON_RECORD_INSTANTIATE(PickUpApi::PickUpResult)
