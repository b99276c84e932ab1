/*
 * Maps asset types to the currency fields of an account and answers questions about its league and
 * ad wait. Reads and writes by type both go through Field, so its switch alone decides which types
 * count as currencies. The ad wait is worked out from the wall clock on each call and is not
 * stored.
 */
#include "model/records/User.h"

#include "engine/json/Record.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "model/records/Instants.h"

namespace Varnholt::Model
{

// Copies the currencies and nothing else, so passing a User leaves this object's name, league and
// settings untouched. A new currency needs a line here and a case in Field.
void UserAsset::updateAsset(const UserAsset& other)
{
    gold = other.gold;
    gem = other.gem;
    gorrinPoint = other.gorrinPoint;
    credit = other.credit;
    mileage = other.mileage;
    experimentMemory = other.experimentMemory;
    tournamentPoint = other.tournamentPoint;
    tournamentTicket = other.tournamentTicket;
}

int32_t* UserAsset::Field(AssetType type)
{
    switch (type)
    {
    case AssetType::GOLD:
        return &gold;
    case AssetType::GEM:
        return &gem;
    case AssetType::GORRINPOINT:
        return &gorrinPoint;
    case AssetType::CREDIT:
        return &credit;
    case AssetType::MILEAGE:
        return &mileage;
    case AssetType::EXPERIMENT_MEMORY:
        return &experimentMemory;
    case AssetType::TOURNAMENT_POINT:
        return &tournamentPoint;
    case AssetType::TOURNAMENT_TICKET:
        return &tournamentTicket;
    default:
        return nullptr;
    }
}

int32_t UserAsset::getAssetValue(AssetType type) const
{
    // The cast only lets the getter share Field with the setter; the pointer is read, never
    // written, so a const object stays unchanged.
    const int32_t* field = const_cast<UserAsset*>(this)->Field(type);
    return field != nullptr ? *field : 0;
}

void UserAsset::setAssetValue(AssetType type, int32_t value)
{
    if (int32_t* field = Field(type))
        *field = value;
}

std::string User::GetUserNumName() const
{
    return std::to_string(userNum) + "_" + nickname;
}

std::chrono::system_clock::duration User::AdRechargeTime() const
{
    if (!LasteastReviveDate)
        return std::chrono::system_clock::duration::zero();
    // The end of the wait is the reward time plus two hours; both steps saturate for far dates.
    const engine::json::Instant rechargedAt = SaturatingAdd(*LasteastReviveDate, std::chrono::hours(2));
    // With a reward at 10:00, a call at 11:30 gives 30 minutes and one at 12:30 gives minus 30.
    return SaturatingDifference(rechargedAt, engine::Services::WallClock()->UtcNow());
}

bool User::IsCarnivorousLeague() const
{
    // The comparison is strict, so ELEPHANT1 itself does not count.
    return engine::Enum<League>::ToUnderlying(league) > engine::Enum<League>::ToUnderlying(League::ELEPHANT1);
}

bool User::IsGreaterThanLegaue(int32_t leagueNum) const
{
    return engine::Enum<League>::ToUnderlying(league) > leagueNum;
}

} // namespace Varnholt::Model

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

VH_JSON_RECORD_INSTANTIATE(UserAsset)
VH_JSON_RECORD_INSTANTIATE(User)

} // namespace Varnholt::Model
