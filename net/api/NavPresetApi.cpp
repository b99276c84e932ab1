/*
 * Sends the navigator preset requests and passes the typed answers on. Each Request function calls
 * the matching builder, wraps the callback with Deliver and gives both to ApiEndpointRequest. The
 * two builders with a JSON body are defined here, which keeps ApiBody.h out of the header.
 */
#include "net/api/NavPresetApi.h"

#include "engine/json/Record.h"
#include "net/api/ApiBody.h"
#include "net/api/ApiEndpointRequest.h"

#include <utility>

namespace
{

// Lets a caller that needs no answer pass an empty callback: the check happens when the result
// arrives, and the request is made either way.
template <typename T>
std::function<void(std::shared_ptr<T>)> Deliver(std::function<void(std::shared_ptr<T>)> callback)
{
    return [callback = std::move(callback)](std::shared_ptr<T> result)
    {
        if (callback)
            callback(std::move(result));
    };
}

} // namespace

void NavPresetApi::RequestList(std::function<void(std::shared_ptr<listResult>)> resCallback)
{
    ApiEndpointRequest<listResult>(list(), Deliver(std::move(resCallback)));
}

// The answer is the whole group list, not just the changed preset, so the callback can replace all
// it holds.
void NavPresetApi::RequestChangePresetItem(const NavPreset& preset,
                                           std::function<void(std::shared_ptr<listResult>)> resCallback)
{
    ApiEndpointRequest<listResult>(changePresetItem(preset), Deliver(std::move(resCallback)));
}

void NavPresetApi::RequestAddGroup(const std::string& groupName,
                                   std::function<void(std::shared_ptr<AddGroupResult>)> resCallback)
{
    ApiEndpointRequest<AddGroupResult>(addGroup(groupName), Deliver(std::move(resCallback)));
}

void NavPresetApi::RequestResetGroup(const NavPresetGroup& navPresetGroup,
                                     std::function<void(std::shared_ptr<ResetGroupResult>)> resCallback)
{
    ApiEndpointRequest<ResetGroupResult>(resetGroup(navPresetGroup), Deliver(std::move(resCallback)));
}

// The whole group is the body, so the new name must already be in navPresetGroup when this is
// called.
void NavPresetApi::RequestChangeGroupName(const NavPresetGroup& navPresetGroup,
                                          std::function<void(std::shared_ptr<ResetGroupResult>)> resCallback)
{
    ApiEndpointRequest<ResetGroupResult>(changeGroupName(navPresetGroup), Deliver(std::move(resCallback)));
}

std::shared_ptr<Morwick::Http::HttpRequest> NavPresetApi::changePresetItem(const NavPreset& navPreset)
{
    // The empty braces are the path arguments: this path has no placeholder, and the preset
    // travels in the body alone.
    return kChangePresetItem.Send({}, ApiBodyOf(navPreset));
}

std::shared_ptr<Morwick::Http::HttpRequest>
NavPresetApi::changeGroupName(const NavPresetGroup& navPresetGroup)
{
    // Unlike a reset, the path does not carry the group's id; the body has to tell which group is
    // meant.
    return kChangeGroupName.Send({}, ApiBodyOf(navPresetGroup));
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(NavPresetApi::listResult)
VH_JSON_RECORD_INSTANTIATE(NavPresetApi::AddGroupResult)
VH_JSON_RECORD_INSTANTIATE(NavPresetApi::ResetGroupResult)
