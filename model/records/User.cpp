#include "model/records/User.h"

namespace Varnholt::Model
{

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
    const int32_t* field = const_cast<UserAsset*>(this)->Field(type);
    return field != nullptr ? *field : 0;
}

void UserAsset::setAssetValue(AssetType type, int32_t value)
{
    if (int32_t* field = Field(type))
        *field = value;
}

} // namespace Varnholt::Model
