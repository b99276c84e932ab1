#pragma once

#include "engine/json/RecordInfo.h"
#include "net/api/ApiEndpoint.h"

#include <memory>
#include <string>

// The server check (builders only).
class InitApi
{
public:
    struct ServerCheckResult
    {
        bool beforeServerCheck = false; // maintenance is about to begin
        bool serverCheck = false;       // maintenance is under way
        VH_JSON_FRIEND_RECORD(ServerCheckResult, (beforeServerCheck), (serverCheck))
        VH_JSON_FRIEND_RECORD_EXTERN(ServerCheckResult)
    };

    static constexpr ApiEndpoint<engine::json::Value> kInit{ApiMethod::GET, "/init"};
    static constexpr ApiEndpoint<ServerCheckResult> kServerCheck{ApiMethod::GET, "/serverCheck"};

    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> init() { return kInit.Send(); }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> ServerCheck()
    {
        return kServerCheck.Send();
    }
    // "{rootURL}/status" (one slash), not joined to the API base.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    CheckServerStatus(const std::string& rootURL);
};
