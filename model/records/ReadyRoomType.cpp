#include "model/records/ReadyRoomType.h"

#include "data/text/LocalizationDB.h"

namespace Varnholt::Model
{

int32_t ReadyRoomTypeExtension::ConvertPlayMode(PlayMode mode)
{
    return mode == PlayMode::TEAM_PRIVATE ? 1 : 0;
}

PlayMode ReadyRoomTypeExtension::ConvertPlayMode(int32_t code)
{
    return code == 1 ? PlayMode::TEAM_PRIVATE : PlayMode::HIDDEN;
}

std::string ReadyRoomTypeExtension::GetName(RoomMode mode)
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
