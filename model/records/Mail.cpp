/*
 * Classifies a mail from its type, publishing id and attachment; IsExistDimension goes through
 * RewardGoods, so both share one definition of a reward.
 */
#include "model/records/Mail.h"

#include "engine/json/Record.h"

namespace Varnholt::Model
{

namespace
{

bool ShowsOwnIcon(const Goods& goods)
{
    const GoodsType type = goods.goodsType();
    return type == GoodsType::ASSET || type == GoodsType::SEASON_VOTE;
}

} // namespace

void Mail::SetMailNoticeType()
{
    if (type == MailType::PATCH_NOTICE && publishId == "0")
        type = MailType::ETC_NOTICE;
}

const Goods* Mail::RewardGoods() const
{
    if (!attachment || type != MailType::REWARD)
        return nullptr;
    // Points into this mail's own attachment, so the pointer must not outlive the mail or a reset
    // of its attachment.
    return &attachment->goods;
}

bool Mail::IsExistDimension() const
{
    const Goods* goods = RewardGoods();
    return goods != nullptr && ShowsOwnIcon(*goods);
}

} // namespace Varnholt::Model

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

VH_JSON_RECORD_INSTANTIATE(MailAttachment)
VH_JSON_RECORD_INSTANTIATE(Mail)

} // namespace Varnholt::Model
