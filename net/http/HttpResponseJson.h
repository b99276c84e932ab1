#pragma once

#include "engine/core/Result.h"
#include "engine/json/JsonFwd.h"
#include "engine/json/Node.h"
#include "engine/json/RecordRead.h"
#include "net/http/HttpRequest.h"
#include "net/http/HttpResponseBody.h"

#include <optional>
#include <type_traits>

// Reading an answer's JSON into a record: the definitions of HttpResponseBody::ResponseJson and
// HttpRequest::ResponseJson. They need the record reader, which the many units that only make
// requests or look at their state should not compile, so only the units that read answers include
// this. A call without it does not link.

namespace Morwick::Http
{

template <typename T> engine::Result<std::optional<T>> HttpResponseBody::ResponseJson()
{
    if constexpr (std::is_same_v<T, engine::json::Value>)
    {
        return ResponseJsonValue<T>();
    }
    else
    {
        engine::Result<std::optional<engine::json::Document>> document = ResponseJsonDocument();
        if (document.IsError())
            return document.GetError();
        if (!document.Value())
            return std::optional<T>();
        engine::Result<T> read =
            engine::json::Read<T>(document.Value()->Root(), engine::json::ErrorDetail::PositionOnly);
        if (read.IsError())
            return read.GetError();
        return std::optional<T>(read.ReleaseValue());
    }
}

template <typename T> engine::Result<std::optional<T>> HttpRequest::ResponseJson()
{
    if (!_responseBody)
        return engine::Error("the request has no response body");
    return _responseBody->ResponseJson<T>();
}

} // namespace Morwick::Http
