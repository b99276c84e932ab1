#pragma once

#include "engine/json/JsonFwd.h"

#include <variant>

// The names of the HTTP layer that headers pass around without using them: a request held by a
// pointer, a body taken by reference. Building a body needs its alternatives' definitions, which
// HttpRequestData.h brings.

namespace Morwick::Http
{

class HttpRequest;
class HttpForm;
class KeyValueList;

// What Put, Post and SendObject send: nothing, a form, or a JSON value.
using HttpRequestData = std::variant<std::monostate, HttpForm, engine::json::Value>;

} // namespace Morwick::Http
