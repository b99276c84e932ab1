/*
 * Works out what a goods is from its code, a type number and a subtype joined by a dash, and
 * answers from that how it is drawn, sorted, listed in the bag and written to JSON. The type and
 * subtype are caches: goodsType() and subType() fill them from the code on first need, and the
 * other queries go through these getters instead of reading the fields. InvenGoods adds the owner
 * and an expiry time checked against the UTC wall clock. The extension functions at the end work
 * on a bare type, with no goods object.
 */
#include "model/records/Goods.h"

#include "engine/json/Record.h"
#include "core/QeEnum.h"
#include "core/QeLogger.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/text/NumberText.h"

#include <algorithm>

namespace Varnholt::Model
{

namespace
{

std::string TypeNumberText(GoodsType type)
{
    return std::to_string(engine::Enum<GoodsType>::ToUnderlying(type));
}

// The inverse of DeriveFromCode: type number 3 with subtype "GEM" gives "3-GEM". An empty subtype
// still leaves the dash in place.
std::string BuildCode(GoodsType type, std::string_view subType)
{
    return TypeNumberText(type) + "-" + std::string(subType);
}

// The expiry of a newly built InvenGoods and the check in isExpired both read this clock, which
// keeps the two comparable.
engine::json::Instant Now()
{
    return engine::Services::WallClock()->UtcNow();
}

// Returns the first index of the type in the order table, or -1 when it is not listed. The
// comparisons below use that -1 as an ordinary position.
template <typename Array> int PositionIn(const Array& list, GoodsType type)
{
    auto it = std::find(list.begin(), list.end(), type);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

int CompareIn(int x, int y)
{
    return x < y ? -1 : (x > y ? 1 : 0);
}

} // namespace

// ---- Goods ----

Goods::Goods(GoodsType goodsType, std::string subType, int32_t amount)
    : goodsCode(BuildCode(goodsType, subType)), amount(amount), _goodsType(goodsType),
      _subType(std::move(subType))
{
}

// Reads the source through its getters, so a type or subtype known only from the code is carried
// over. The code of the copy is then rebuilt from those two values instead of being taken as text.
Goods Goods::CopyOf(const Goods& goods)
{
    Goods copy;
    copy._goodsType = goods.goodsType();
    if (goods.HasSubType())
        copy._subType = goods.subType();
    copy.amount = goods.amount;
    copy.goodsCode = BuildCode(copy._goodsType, copy._subType.value_or(std::string()));
    return copy;
}

// Splits at the first dash only: "3-A-B" gives type 3 and subtype "A-B". It is const yet writes
// the caches, so even plain reads of one goods must not run on two threads at once.
void Goods::DeriveFromCode() const
{
    if (!goodsCode || goodsCode->empty())
        return;
    const size_t dash = goodsCode->find('-');
    if (dash == std::string::npos)
        return;
    const std::string_view code = *goodsCode;
    const std::optional<int32_t> number = engine::ParseDecimalInteger<int32_t>(code.substr(0, dash));
    if (!number)
    {
        // Nothing is derived from a code whose type is no number: the goods stays NONE with the
        // subtype it had, the same answer as for a code without a dash.
        if (!_reportedBadCode)
        {
            // The getters come back here on each call while their cache is unset; the flag keeps
            // one bad code from logging an error on every read.
            _reportedBadCode = true;
            QeLogger::LogError("[Goods] the goods code \"{0}\" names no goods type", *goodsCode);
        }
        return;
    }
    // Each cache is filled only while unset, so a type set by hand survives a later subtype read.
    if (_goodsType == GoodsType::NONE)
        _goodsType = static_cast<GoodsType>(*number);
    // An empty subtype counts as unset here, just as in subType(), so the code may still replace
    // it.
    if (!_subType || _subType->empty())
        _subType = std::string(code.substr(dash + 1));
}

GoodsType Goods::goodsType() const
{
    // NONE doubles as "not derived yet", so a goods whose code yields no type repeats the attempt
    // on each call.
    if (_goodsType == GoodsType::NONE)
        DeriveFromCode();
    return _goodsType;
}

const std::string& Goods::subType() const
{
    // The function returns a reference, so the no-subtype case needs an object that outlives the
    // call.
    static const std::string empty;
    if (!_subType || _subType->empty())
        DeriveFromCode();
    return _subType ? *_subType : empty;
}

bool Goods::HasSubType() const
{
    // Called only for its side effect: it fills the cache from the code, without which a goods
    // read with nothing but a code would report no subtype.
    subType();
    return _subType.has_value();
}

int32_t Goods::GetIntSubType() const
{
    // A missing subtype gives 0 silently, while one that is present but does not parse gives 0
    // with an error line. Callers cannot tell either from a real 0.
    if (!HasSubType())
        return 0;
    const std::string& text = subType();
    if (const std::optional<int32_t> number = engine::ParseDecimalInteger<int32_t>(text))
        return *number;
    QeLogger::LogError("Error || {0} || {1}", "the subtype is not a 32-bit decimal number", text);
    return 0;
}

bool Goods::IsIlvennePassSpecialReward() const
{
    const GoodsType type = goodsType();
    return type == GoodsType::CHARACTER_SKIN || type == GoodsType::LIVE2D_SKIN || type == GoodsType::BGM;
}

std::string Goods::GetLobby4thSprite() const
{
    if (goodsType() == GoodsType::ASSET)
    {
        const std::string& sub = subType();
        if (sub == "GORRINPOINT")
            return "Lobby_Starterpack_Pic_Gorrinpoint";
        if (sub == "GEM")
            return "Lobby_Shop_Item_GMIP001";
        if (sub == "GOLD")
            return "Lobby_Shop_Item_GDGM001";
    }
    // Reached by every type other than ASSET and also by an asset whose subtype is none of the
    // three above.
    return "Lobby_Mail_Icon_Giftbox";
}

bool Goods::IsTargetAssetType(AssetType targetType) const
{
    // The type is tested first so that the subtype of other goods is never converted to an
    // AssetType.
    return goodsType() == GoodsType::ASSET && QeEnum::Convert<AssetType>(subType()) == targetType;
}

QeE_ATLAS_TYPE Goods::GetSpriteAtlasType() const
{
    switch (goodsType())
    {
    case GoodsType::CHARACTER:
    case GoodsType::CHARACTER_MAXGRADE:
    case GoodsType::CHARACTER_SKIN:
    case GoodsType::BOOSTER:
    case GoodsType::BOOSTER_DURATION:
    case GoodsType::MEMBERSHIP:
    case GoodsType::CHANGE_TICKET:
        return QeE_ATLAS_TYPE::LobbyUI_4th;
    case GoodsType::POTENTIAL_SKILL:
        return QeE_ATLAS_TYPE::PotentialIcons;
    case GoodsType::SUPPLY_BOX:
        return subType() == "ICE_BOX" ? QeE_ATLAS_TYPE::Common : QeE_ATLAS_TYPE::LobbyUI_4th;
    case GoodsType::TICKET:
        // The two cases share the special subtype but differ in the fallback: another TICKET has
        // no atlas, another INSTANT uses Common.
        return subType() == "CHARACTER_EXP_25" ? QeE_ATLAS_TYPE::LobbyUI_4th : QeE_ATLAS_TYPE::None;
    case GoodsType::INSTANT:
        return subType() == "CHARACTER_EXP_25" ? QeE_ATLAS_TYPE::LobbyUI_4th : QeE_ATLAS_TYPE::Common;
    case GoodsType::RESEARCHER_TITLE:
        return QeE_ATLAS_TYPE::Common_2;
    default:
        return QeE_ATLAS_TYPE::Common;
    }
}

// Takes the separately stored type and subtype from the object. A member that was not read leaves
// the field as it was, so the getters can still derive it from the code; a read error is passed on
// at once.
engine::Result<void> Goods::AfterJsonRead(const engine::json::Node& object)
{
    GoodsType type = GoodsType::NONE;
    engine::Result<bool> readType = engine::json::ReadMember(object, "goodsType", type);
    if (readType.IsError())
        return readType.GetError();
    if (readType.Value())
        _goodsType = type;
    std::optional<std::string> sub;
    engine::Result<bool> readSub = engine::json::ReadMember(object, "subType", sub);
    if (readSub.IsError())
        return readSub.GetError();
    if (readSub.Value())
        _subType = std::move(sub);
    return {};
}

// Writes the derived values, not the raw caches, so a goods known only by its code still gets both
// members. A missing subtype is written as an explicit null.
void Goods::AfterJsonWrite(engine::json::Value& object) const
{
    engine::json::WriteMember(object, "goodsType", goodsType());
    if (HasSubType())
        engine::json::WriteMember(object, "subType", subType());
    else
        object["subType"] = nullptr;
}

// ---- InvenGoods ----

InvenGoods::InvenGoods(GoodsType goodsType, std::string subType, int32_t amount, int64_t userNum_)
    : Goods(goodsType, std::move(subType), amount), userNum(userNum_), expireDtm(Now())
{
}

// Works in two stages: the type number must lie from POTENTIAL_SKILL to MATCHING_CARD, both
// included, then the switch takes out the types inside that range that stay hidden. A new type
// numbered within the range is shown unless it is added to the switch.
bool InvenGoods::IsShowedInInven() const
{
    const GoodsType type = goodsType();
    const auto number = engine::Enum<GoodsType>::ToUnderlying(type);
    if (number < engine::Enum<GoodsType>::ToUnderlying(GoodsType::POTENTIAL_SKILL) ||
        number > engine::Enum<GoodsType>::ToUnderlying(GoodsType::MATCHING_CARD))
        return false;
    switch (type)
    {
    case GoodsType::BOOSTER:
    case GoodsType::BOOSTER_DURATION:
        // A subtype that names no booster reads as NONE (logged) and is shown: the bag hides only
        // the boosters it knows to hide.
        return BoosterTypeExtension::IsShowInven(QeEnum::Convert<BoosterType>(subType()));
    case GoodsType::PACK:
    case GoodsType::ROULETTE:
    case GoodsType::FURNITURE:
    case GoodsType::BACKGROUND:
    case GoodsType::AVATAR:
    case GoodsType::ILVENNE_PASS:
    case GoodsType::ILVENNE_PASS_STORY:
    case GoodsType::OFFLINE:
        return false;
    default:
        return true;
    }
}

bool InvenGoods::IsAvailableChange() const
{
    switch (goodsType())
    {
    case GoodsType::ANNOUNCE:
    case GoodsType::LANTERN:
    case GoodsType::CHARACTER_VOICE:
    case GoodsType::EMOTICON:
    case GoodsType::BGM:
    case GoodsType::EXPERIENCE_TICKET:
    case GoodsType::MONOLOGUE:
    case GoodsType::RESEARCHER_TITLE:
    case GoodsType::MATCHING_CARD:
        return true;
    default:
        return false;
    }
}

bool InvenGoods::IsInteractionGoods() const
{
    return goodsType() == GoodsType::CHANGE_TICKET || IsAvailableChange();
}

bool InvenGoods::isExpired() const
{
    // Goods without a period, and goods with no expiry time, never expire.
    if (!GoodsTypeExtension::IsPeriodType(goodsType()) || !expireDtm)
        return false;
    // The comparison is strict, so a goods is still valid at the exact moment of its expiry.
    return *expireDtm < Now();
}

bool InvenGoods::IsHaveGoods(std::string_view sub) const
{
    // Owning requires a positive amount: an entry left at 0 does not count. The subtype must match
    // exactly, including case.
    return HasSubType() && subType() == sub && amount > 0;
}

// Narrower than the PERIOD_DAYS group of GetAmountType, which also holds POTENTIAL_SKILL and
// POWCAMP_DECO.
bool InvenGoods::IsPeriodCategory() const
{
    const GoodsType type = goodsType();
    return type == GoodsType::BOOSTER_DURATION || type == GoodsType::MEMBERSHIP ||
           type == GoodsType::EXPERIENCE_SKIN;
}

// BOOSTER_DURATION is in this category and in the period category, so the categories are not
// exclusive.
bool InvenGoods::IsItemCategory() const
{
    switch (goodsType())
    {
    case GoodsType::BOOSTER:
    case GoodsType::BOOSTER_DURATION:
    case GoodsType::SUPPLY_BOX:
    case GoodsType::TICKET:
    case GoodsType::INSTANT:
    case GoodsType::EXPERIENCE_TICKET:
    case GoodsType::CHANGE_TICKET:
        return true;
    default:
        return false;
    }
}

bool InvenGoods::IsMatchingEffectCategory() const
{
    return goodsType() == GoodsType::MATCHING_CARD;
}

bool InvenGoods::IsSpecialEffectCategory() const
{
    const GoodsType type = goodsType();
    return type == GoodsType::ANNOUNCE || type == GoodsType::MONOLOGUE || type == GoodsType::RESEARCHER_TITLE;
}

// ---- GoodsTypeExtension ----

AmountType GoodsTypeExtension::GetAmountType(GoodsType type)
{
    // Types not named in a case, such as ILVENNE_PASS and OFFLINE, fall to NONE; a new type needs
    // a line here to get an amount type.
    switch (type)
    {
    case GoodsType::ASSET:
    case GoodsType::BOOSTER:
    case GoodsType::SUPPLY_BOX:
    case GoodsType::TICKET:
    case GoodsType::INSTANT:
    case GoodsType::PACK:
    case GoodsType::ROULETTE:
    case GoodsType::SEASON_VOTE:
    case GoodsType::EXPERIENCE_TICKET:
    case GoodsType::CHANGE_TICKET:
        return AmountType::COUNT;
    case GoodsType::POTENTIAL_SKILL:
    case GoodsType::BOOSTER_DURATION:
    case GoodsType::MEMBERSHIP:
    case GoodsType::EXPERIENCE_SKIN:
    case GoodsType::POWCAMP_DECO:
        return AmountType::PERIOD_DAYS;
    case GoodsType::CHARACTER:
    case GoodsType::CHARACTER_MAXGRADE:
    case GoodsType::CHARACTER_SKIN:
    case GoodsType::LIVE2D_SKIN:
    case GoodsType::LIVE2D_SKIN_TICKET:
    case GoodsType::FURNITURE:
    case GoodsType::BACKGROUND:
    case GoodsType::ANNOUNCE:
    case GoodsType::LANTERN:
    case GoodsType::CHARACTER_VOICE:
    case GoodsType::EMOTICON:
    case GoodsType::AVATAR:
    case GoodsType::ILVENNE_PASS_STORY:
    case GoodsType::BGM:
    case GoodsType::MONOLOGUE:
    case GoodsType::RESEARCHER_TITLE:
    case GoodsType::MATCHING_CARD:
        return AmountType::PERSIST;
    default:
        return AmountType::NONE;
    }
}

// Orders by table position, not by enum number: position 2 against 5 gives -1. An unlisted type
// has position -1 and sorts before every listed one, and two unlisted types compare as equal. The
// two comparisons below follow the same rule with their own tables.
int GoodsTypeExtension::Compare(GoodsType x, GoodsType y)
{
    return CompareIn(PositionIn(sortOrder, x), PositionIn(sortOrder, y));
}

int GoodsTypeExtension::InvenCompareTo(GoodsType x, GoodsType y)
{
    return CompareIn(PositionIn(invenSortOrder, x), PositionIn(invenSortOrder, y));
}

int GoodsTypeExtension::IlvennePassCompareTo(GoodsType x, GoodsType y)
{
    return CompareIn(PositionIn(ilvennePassSortOrder, x), PositionIn(ilvennePassSortOrder, y));
}

bool GoodsTypeExtension::IsContainsGoodsTypeInSortOrder(GoodsType type)
{
    return PositionIn(sortOrder, type) >= 0;
}

bool BoosterTypeExtension::IsShowInven(BoosterType type)
{
    return type != BoosterType::GOLD_10 && type != BoosterType::GORRINPOINT_10;
}

} // namespace Varnholt::Model

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

VH_JSON_RECORD_INSTANTIATE(Goods)
VH_JSON_RECORD_INSTANTIATE(InvenGoods)

} // namespace Varnholt::Model
