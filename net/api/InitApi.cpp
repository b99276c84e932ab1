/*
 * Builds the server status request from a root address the caller gives.
 */
#include "net/api/InitApi.h"

#include "core/QeLogger.h"
#include "engine/json/Record.h"
#include "net/http/HttpRequestFactory.h"

std::shared_ptr<Morwick::Http::HttpRequest> InitApi::CheckServerStatus(const std::string& rootURL)
{
    try
    {
        // The emptiness test must precede back(), which is undefined on an empty string.
        return Morwick::Http::HttpRequestFactory::Get(
            rootURL + (!rootURL.empty() && rootURL.back() == '/' ? "status" : "/status"));
    }
    catch (const std::exception& error)
    {
        // A failure ends here as a null request, so callers must test the pointer.
        QeLogger::LogException(error);
        return nullptr;
    }
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(InitApi::ServerCheckResult)
