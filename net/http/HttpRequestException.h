#pragma once

#include "engine/net/HttpTransport.h"

#include <stdexcept>
#include <string>

namespace Morwick::Http
{

// Why a request failed: what the request keeps in Exception once it ends in Error, TimedOut or
// Aborted. Its message is safe to log: texts that come from the request (its address, its body)
// are masked before they are put into one.
class HttpRequestException : public std::runtime_error
{
public:
    using Kind = engine::HttpTransportErrorKind;

    HttpRequestException(Kind kind, const std::string& message) : std::runtime_error(message), _kind(kind) {}

    Kind GetKind() const { return _kind; }
    bool IsTimeout() const { return _kind == Kind::TimedOut; }

private:
    Kind _kind;
};

} // namespace Morwick::Http
