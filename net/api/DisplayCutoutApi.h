#pragma once

#include "net/api/ApiEndpoint.h"

#include <memory>
#include <vector>

class DisplayCutoutApi
{
public:
    struct DisplayCutoutResult
    {
        std::vector<engine::json::Value> cutoutList;
        VH_JSON_FRIEND_RECORD(DisplayCutoutResult, (cutoutList))
    };

    static constexpr ApiEndpoint<DisplayCutoutResult> kGetDisplayCutout{ApiMethod::GET, "/displayCutout"};
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> GetDisplayCutout()
    {
        return kGetDisplayCutout.Send();
    }
};
