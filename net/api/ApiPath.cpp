/*
 * Forwards path segment encoding to HttpUrl, outside the header.
 */
#include "net/api/ApiPath.h"

#include "net/http/HttpUrl.h"

std::string ApiPathArg::EncodeSegment(std::string_view text)
{
    return Morwick::Http::HttpUrl::EncodeSegment(text);
}
