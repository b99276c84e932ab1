/*
 * Declares the GET request for the display cutouts together with the record its answer is read
 * into; GetDisplayCutout sends at once and returns the request, so the caller has to wait on it
 * for the list.
 */
#pragma once

#include "model/records/LobbyStatus.h"
#include "net/api/ApiEndpoint.h"

#include <memory>
#include <vector>

class DisplayCutoutApi
{
public:
    struct DisplayCutoutResult
    {
        std::vector<Varnholt::Model::DisplayCutoutInfo> cutoutList;
        VH_JSON_FRIEND_RECORD(DisplayCutoutResult, (cutoutList))
        VH_JSON_FRIEND_RECORD_EXTERN(DisplayCutoutResult)
    };

    static constexpr ApiEndpoint<DisplayCutoutResult> kGetDisplayCutout{ApiMethod::GET, "/displayCutout"};
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> GetDisplayCutout()
    {
        return kGetDisplayCutout.Send();
    }
};
