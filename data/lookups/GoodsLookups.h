#pragma once

#include "model/records/Goods.h"

#include <string>

class IAtlas;

namespace Varnholt::Model
{

// The texts and pictures of goods, from the text table, the product, character and skill tables
// and the resource manager.
struct GoodsLookups
{
    // Display texts (looked up in the current language); a missing table row gives the empty text.
    static std::string GetName(const Goods& goods);
    static std::string GetDesc(const Goods& goods);
    static std::string GetConcept(const Goods& goods);
    static std::string GetDescAdd(const Goods& goods);
    // The name, a blank (or a line break) and the amount format, filled with the amount.
    static std::string GetNameWithAmount(const Goods& goods);
    static std::string GetNameWithAmount2Line(const Goods& goods);
    // The one-line description of a mail attachment.
    static std::string GetMailTypeDesc(const Goods& goods);
    // The icon's sprite in the atlas of GetSpriteAtlasType.
    static std::string GetSpriteName(const Goods& goods);

    // The amount format, one placeholder {0}: "{0}일" for the period types, "{0}종" for characters,
    // "{0}점" for the point currency, "{0}개" otherwise, each looked up; a pass goods answers its
    // text already filled with the amount.
    static std::string GetAmountFmt(const Goods& goods);
    // The amount format filled with the amount.
    static std::string GetAmount(const Goods& goods);
    // The amount text of a pass reward cell.
    static std::string GetIlvennePassDetail(const Goods& goods);
    // The atlas of GetSpriteAtlasType, loaded by the resource manager; null without one. Valid
    // within the calling frame.
    static IAtlas* GetSpriteAtlas(const Goods& goods);
};

struct InvenGoodsLookups
{
    // The state or remaining-time text of a bag cell.
    static std::string GetAmountText(const InvenGoods& goods);
};

struct GoodsTypeLookups
{
    // The looked-up "GoodsType/Name/{member name}".
    static std::string GetName(GoodsType type);
};

} // namespace Varnholt::Model
