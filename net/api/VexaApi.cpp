/*
 * Builds the session check as a JSON POST: both texts go into one object, which is moved into the
 * endpoint; its path has no placeholders, hence the empty argument list.
 */
#include "net/api/VexaApi.h"

#include "engine/json/Json.h"
#include "net/http/HttpRequestData.h"

std::shared_ptr<Morwick::Http::HttpRequest> VexaApi::VexaSessionCheck(const std::string& viewerId,
                                                                      const std::string& onetimeToken)
{
    engine::json::Value body = engine::json::Value::object();
    body["viewer_id"] = viewerId;
    body["onetime_token"] = onetimeToken;
    return kSessionCheck.Send({}, std::move(body));
}
