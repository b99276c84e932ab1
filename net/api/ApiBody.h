#pragma once

#include "engine/json/RecordWrite.h"
#include "net/http/HttpRequestData.h"

// A record (or any value the JSON writer takes) as the body of ApiEndpoint::Send. It needs the
// JSON library and the record writer, so it lives apart from ApiEndpoint.h, in the units that
// build bodies.
template <typename Body> [[nodiscard]] Morwick::Http::HttpRequestData ApiBodyOf(const Body& body)
{
    return engine::json::Write(body);
}
