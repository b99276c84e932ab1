/*
 * Asks for the membership's gem count with a GET that takes no arguments; the builder returns the
 * request for the caller to wait on.
 */
#pragma once

#include "engine/json/RecordInfo.h"
#include "net/api/ApiEndpoint.h"

#include <cstdint>
#include <memory>

class MembershipApi
{
public:
    struct ResultAvailableGem
    {
        int32_t availableGem = 0;
        /* The number is read from the key "ersAvailableGem", so the member can be renamed without
           touching the answer's format. */
        VH_JSON_FRIEND_RECORD(ResultAvailableGem, (availableGem, "ersAvailableGem"))
        VH_JSON_FRIEND_RECORD_EXTERN(ResultAvailableGem)
    };

    static constexpr ApiEndpoint<ResultAvailableGem> kGetAvailableGem{ApiMethod::GET, "/membership"};
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> GetAvailableGem()
    {
        return kGetAvailableGem.Send();
    }
};
