#include "model/records/AccountRecords.h"

#include "engine/json/Record.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "model/records/Instants.h"

#include <chrono>

namespace Varnholt::Model
{

void UserPotentialSkill::SetExpiredTime()
{
    _expiredTime =
        SaturatingAdd(engine::Services::WallClock()->UtcNow(), std::chrono::milliseconds(remainTime));
}

} // namespace Varnholt::Model

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

VH_JSON_RECORD_INSTANTIATE(UserPotentialSkill)
VH_JSON_RECORD_INSTANTIATE(UserCollection)
VH_JSON_RECORD_INSTANTIATE(UserRecord)

} // namespace Varnholt::Model
VH_JSON_RECORD_INSTANTIATE(FriendInformation)
