/*
 * Maps play modes to wire codes and back; the trip is lossy, since code 0 returns as HIDDEN.
 */
#include "model/records/ReadyRoomType.h"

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

} // namespace Varnholt::Model
