#pragma once

#include "model/records/ReadyRoomType.h"

#include <string>

namespace Varnholt::Model
{

struct ReadyRoomTypeLookups
{
    // The looked-up name of a mode; the empty text for any other value.
    static std::string GetName(RoomMode mode);
};

} // namespace Varnholt::Model
