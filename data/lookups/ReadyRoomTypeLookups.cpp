/*
 * Looks up the display name of a room mode by a fixed key; values without a key skip the lookup.
 */
#include "data/lookups/ReadyRoomTypeLookups.h"

#include "data/text/LocalizationDB.h"

namespace Varnholt::Model
{

std::string ReadyRoomTypeLookups::GetName(RoomMode mode)
{
    switch (mode)
    {
    case RoomMode::Team:
        return LocalizationDB::Dynamic("TeamModeKey");
    case RoomMode::Classic:
        return LocalizationDB::Dynamic("ClassicModeKey");
    default:
        return {};
    }
}

} // namespace Varnholt::Model
