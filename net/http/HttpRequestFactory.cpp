/*
 * Keeps one static, ordered list of default headers and turns a method and an address into a
 * configured request. The SetHeader overloads funnel into the one taking a Header, which adds,
 * replaces or drops one entry, so no two entries share host, port and name. The lookups and Open
 * test the entries against the parsed address, and Get, Delete, Put and Post go through Open
 * before they start the request.
 */
#include "net/http/HttpRequestFactory.h"

#include "core/QeLogger.h"
#include "net/http/NetHttpRequest.h"

#include <algorithm>
#include <stdexcept>

namespace Morwick::Http
{

bool HttpRequestFactory::Header::Matches(const HttpUrl& address) const
{
    // A none host skips the test, so the optional is read only when it holds a value.
    if (hostName && *hostName != address.Host())
        return false;
    return !port || *port == address.Port();
}

bool HttpRequestFactory::Header::Matches(const Header& other) const
{
    // The optionals are compared as they are, so none equals only none: an entry for any port and
    // one for port 443 of the same host stay separate, and both can match one address. Names
    // compare by exact text, so "Accept" and "accept" are two entries as well.
    return hostName == other.hostName && port == other.port && headerName == other.headerName;
}

void HttpRequestFactory::SetHeader(Header header)
{
    auto found = std::find_if(headers.begin(), headers.end(),
                              [&](const Header& entry) { return entry.Matches(header); });
    if (found != headers.end())
    {
        // A new value is assigned in place, so the entry keeps its position; the order decides
        // which of several matching entries is applied last.
        if (!header.headerValue)
            headers.erase(found);
        else
            found->headerValue = std::move(header.headerValue);
        return;
    }
    // A removal that found no entry stops here, so stored entries always carry a value.
    if (header.headerValue)
        headers.push_back(std::move(header));
}

void HttpRequestFactory::SetHeader(std::optional<std::string> hostName, std::optional<int32_t> port,
                                   std::string headerName, std::optional<std::string> headerValue)
{
    SetHeader(Header{std::move(hostName), port, std::move(headerName), std::move(headerValue)});
}

void HttpRequestFactory::SetHeader(std::optional<std::string> hostName, std::string headerName,
                                   std::optional<std::string> headerValue)
{
    SetHeader(Header{std::move(hostName), std::nullopt, std::move(headerName), std::move(headerValue)});
}

void HttpRequestFactory::SetHeader(std::string headerName, std::optional<std::string> headerValue)
{
    SetHeader(Header{std::nullopt, std::nullopt, std::move(headerName), std::move(headerValue)});
}

std::vector<std::pair<std::string, std::string>> HttpRequestFactory::MatchingHeaders(std::string_view url)
{
    std::vector<std::pair<std::string, std::string>> out;
    const std::optional<HttpUrl> address = HttpUrl::Parse(url);
    if (!address)
        return out;
    for (const Header& header : headers)
        if (header.headerValue && header.Matches(*address))
            out.emplace_back(header.headerName, *header.headerValue);
    return out;
}

void HttpRequestFactory::GetHeaders(std::string_view url, std::map<std::string, std::string>& into)
{
    // The pairs are copies made for this call, so moving the values out leaves the registry as it
    // was. With "Accept" registered first for any host as "a" and then for one host as "b", that
    // host gets "b"; registered the other way round it gets "a".
    for (auto& [name, value] : MatchingHeaders(url))
        into[name] = std::move(value);
}

bool HttpRequestFactory::HasHeaderFor(std::string_view url, std::string_view headerName)
{
    // Asked once for every answer: most names are registered for no host at all, and then the
    // address need not be parsed.
    if (std::none_of(headers.begin(), headers.end(),
                     [&](const Header& header) { return header.headerName == headerName; }))
        return false;
    const std::optional<HttpUrl> address = HttpUrl::Parse(url);
    if (!address)
        return false;
    // Name and address must fit the same entry: a name registered only for host "a" gives false
    // for host "b".
    return std::any_of(headers.begin(), headers.end(),
                       [&](const Header& header)
                       { return header.headerName == headerName && header.Matches(*address); });
}

std::shared_ptr<HttpRequest> HttpRequestFactory::Open(std::string_view method, std::string url, std::any tag,
                                                      HttpSensitiveData sensitive)
{
    std::shared_ptr<HttpRequest> request = NetHttpRequest::Create(method, std::move(url));
    // The mask has to be in place first, because both the exception text and the log line below
    // are built from MaskedUrl.
    request->SetSensitive(std::move(sensitive));
    const std::optional<HttpUrl>& address = request->Address();
    if (!address)
        throw std::invalid_argument("Invalid URI: " + request->MaskedUrl());
    if (QeLogger::Enabled())
        QeLogger::Log("<color=#86E57F>[API: SEND] {0}</color>", request->MaskedUrl());

    // Uses the address the request already parsed, so a bad address has thrown before any header
    // is set.
    for (const Header& header : headers)
        if (header.headerValue && header.Matches(*address))
            request->SetRequestHeader(header.headerName, *header.headerValue);
    request->SetKeepAlive(KeepAlive);
    request->SetUseCaches(UseCaches);
    request->SetTimeout(Timeout);
    request->SetMaxRetry(MaxRetry);
    request->SetMaxMemoryBodyBytes(MaxMemoryBodyBytes);
    request->SetMaxGZipOutputBytes(MaxGZipOutputBytes);
    request->SetTag(std::move(tag));
    return request;
}

std::shared_ptr<HttpRequest> HttpRequestFactory::Get(std::string url, std::any tag,
                                                     HttpSensitiveData sensitive)
{
    // If Open throws, nothing has been sent.
    std::shared_ptr<HttpRequest> request = Open("GET", std::move(url), std::move(tag), std::move(sensitive));
    request->Send();
    return request;
}

std::shared_ptr<HttpRequest> HttpRequestFactory::Delete(std::string url, std::any tag,
                                                        HttpSensitiveData sensitive)
{
    std::shared_ptr<HttpRequest> request =
        Open("DELETE", std::move(url), std::move(tag), std::move(sensitive));
    request->Send();
    return request;
}

std::shared_ptr<HttpRequest> HttpRequestFactory::Put(std::string url, const HttpRequestData& data,
                                                     std::any tag, HttpSensitiveData sensitive)
{
    std::shared_ptr<HttpRequest> request = Open("PUT", std::move(url), std::move(tag), std::move(sensitive));
    request->SendObject(data);
    return request;
}

std::shared_ptr<HttpRequest> HttpRequestFactory::Post(std::string url, const HttpRequestData& data,
                                                      std::any tag, HttpSensitiveData sensitive)
{
    std::shared_ptr<HttpRequest> request = Open("POST", std::move(url), std::move(tag), std::move(sensitive));
    request->SendObject(data);
    return request;
}

void HttpRequestFactory::ResetForTests()
{
    // The values below repeat the initializers in the class, so a changed default has to be
    // changed in both places.
    headers.clear();
    KeepAlive = true;
    UseCaches = false;
    Timeout = 5000;
    MaxRetry = 1;
    MaxMemoryBodyBytes = HttpRequest::DefaultMaxMemoryBodyBytes;
    MaxGZipOutputBytes = HttpRequest::DefaultMaxGZipOutputBytes;
}

} // namespace Morwick::Http
