/*
 * Resolves a lab room's background subtype two ways: as a product table row, null when no table is
 * loaded, and as a picture reference requested directly without consulting that table.
 */
#include "data/lookups/LabGoodsLookups.h"

#include "data/GameDB.h"
#include "data/tables/ProductDB.h"
#include "data/GoodsResource.h"

namespace Varnholt::Model
{

const BackgroundType* LabGoodsLookups::Background(const LabGoods& room)
{
    const std::shared_ptr<const ProductDB> products = GameDB::product;
    return products ? products->FindBackground(room.bgSubType) : nullptr;
}

std::shared_ptr<const Varnholt::Resource::GoodsResource>
LabGoodsLookups::BackGroundResource(const LabGoods& room)
{
    return Varnholt::Resource::GoodsResource::Get(GoodsType::BACKGROUND, room.bgSubType);
}

} // namespace Varnholt::Model
