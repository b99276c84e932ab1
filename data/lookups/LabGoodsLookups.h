#pragma once

#include "model/records/LabGoods.h"

#include <memory>

struct BackgroundType;
namespace Varnholt::Resource
{
class GoodsResource;
}

namespace Varnholt::Model
{

struct LabGoodsLookups
{
    // The background row of the room's background subtype; none (logged by the table) without one.
    // Valid within the calling frame.
    static const BackgroundType* Background(const LabGoods& room);
    // The picture reference of the room's background goods.
    static std::shared_ptr<const Varnholt::Resource::GoodsResource> BackGroundResource(const LabGoods& room);
};

} // namespace Varnholt::Model
