#include "model/records/AccountRecords.h"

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
