#pragma once

#include "engine/json/JsonFwd.h"
#include "net/api/ApiEndpoint.h"

#include <memory>
#include <string>

// The regional PC platform's session check.
class VexaApi
{
public:
    // The one-time token is a secret: it never reaches a log line about the request.
    static constexpr ApiEndpoint<engine::json::Value> kSessionCheck{ApiMethod::POST, "/vexa/sessionCheck", 0,
                                                                    "onetime_token"};

    // POST with {"viewer_id": viewerId, "onetime_token": onetimeToken}.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    VexaSessionCheck(const std::string& viewerId, const std::string& onetimeToken);
};
