#pragma once

#include "engine/runtime/Component.h"

#include <string>

// Two placeholder texts a debug build may show; nothing reads them.
class DebugInfo final : public engine::Component
{
public:
    std::string id = "anonymous";
    std::string address = "DebugEmailAdress";
};
