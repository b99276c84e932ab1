#include "net/api/InitApi.h"

std::shared_ptr<Morwick::Http::HttpRequest> InitApi::CheckServerStatus(const std::string& rootURL)
{
    try
    {
        return Morwick::Http::HttpRequestFactory::Get(
            rootURL + (!rootURL.empty() && rootURL.back() == '/' ? "status" : "/status"));
    }
    catch (const std::exception& error)
    {
        QeLogger::LogException(error);
        return nullptr;
    }
}
