#pragma once

#include "engine/json/JsonFwd.h"

#include <string>

// A sign-in provider's proof of sign-in. The attributes go into the sign-in request's body
// entry by entry, in their order; their values are texts, 64-bit numbers or nested maps (JSON
// objects). Values are secrets: log the player id at most, and that only masked.
class QeAuthToken
{
public:
    virtual ~QeAuthToken() = default;

    // The account identifier as the provider knows it; callers only log it.
    [[nodiscard]] virtual std::string GetPlayerId() const = 0;
    // A JSON object, in insertion order.
    [[nodiscard]] virtual engine::json::Value GetAttributesMap() const = 0;
};
