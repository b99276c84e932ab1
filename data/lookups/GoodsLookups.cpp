/*
 * Turns a goods record, that is its type, subtype text and amount, into what the interface shows:
 * name, description, amount text, sprite name and atlas. Each lookup branches on the goods type,
 * then either builds a text key from the type's member name and the subtype, or finds a table row
 * and takes the text or code from it. Amount texts are built in two steps: GetAmountFmt picks a
 * format by type, and GetAmount, the name-with-amount methods and the inventory text fill in the
 * number. Nothing is cached here, so every call reads the tables and texts again.
 */
#include "data/lookups/GoodsLookups.h"

#include "core/QeColorUtil.h"
#include "core/QeEnum.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/ProductDB.h"
#include "data/tables/QeProductConfig.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationControl.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/text/Format.h"
#include "model/records/TextFormat.h"
#include "resources/QeResourceManager.h"

#include <chrono>

namespace Varnholt::Model
{

namespace
{

// Current time in UTC, from the platform's clock service. The inventory text subtracts it from the
// expiry instant, so both must be on the same time scale.
engine::json::Instant Now()
{
    return engine::Services::WallClock()->UtcNow();
}

// The numeric value of the type as text, handed to the enum name lookup as its second argument
// beside the type.
std::string TypeNumberText(GoodsType type)
{
    return std::to_string(engine::Enum<GoodsType>::ToUnderlying(type));
}

// The member name becomes part of text keys such as "GoodsName/EXPERIENCE_TICKET", so renaming an
// enum member changes the keys that are looked up. The result is copied into a std::string within
// the same expression, before the temporary number text is destroyed.
std::string TypeMemberName(GoodsType type)
{
    return std::string(engine::Enum<GoodsType>::Name(type, TypeNumberText(type)));
}

std::string SkinName(int32_t skinCode)
{
    return GameDB::TableOf(GameDB::character).GetSkinName(skinCode);
}

// The skill row a potential-skill goods names through its shop row; null without either row.
const SkillData* PotentialSkill(std::string_view subType)
{
    // Two hops: the subtype is the key of the shop row, not a skill code, and the
    // characterSpecialty of that row is what finds the skill. Callers must check for null; the
    // name, description and sprite lookups here turn it into an empty string.
    const PotentialSkillData* potential = GameDB::TableOf(GameDB::product).FindPotentialSkillData(subType);
    if (potential == nullptr)
        return nullptr;
    return GameDB::TableOf(GameDB::skill).Find(potential->characterSpecialty);
}

// Puts the visible word "Error" in place of an empty text. It wraps the generic key lookups, while
// the branches that need a table row return an empty string when the row is not found.
std::string OrError(std::string text)
{
    return text.empty() ? std::string("Error") : text;
}

} // namespace

// ---- Goods ----

std::string GoodsLookups::GetName(const Goods& goods)
{
    const GoodsType type = goods.goodsType();
    switch (type)
    {
    // The subtype text is converted to an asset member first, and the text key is then fixed per
    // member: some keys are Korean words, others "GoodsName/" paths. A new asset type needs its
    // own case here and another in GetSpriteName, or it gets "Error" as its name and the gift box
    // as its icon.
    case GoodsType::ASSET:
        switch (QeEnum::Convert<AssetType>(goods.subType()))
        {
        case AssetType::GOLD:
            return LocalizationDB::Dynamic("금화");
        case AssetType::GEM:
            return LocalizationDB::Dynamic("보석");
        case AssetType::GORRINPOINT:
            return LocalizationDB::Dynamic("고린포인트");
        case AssetType::CREDIT:
            return LocalizationDB::Dynamic("크레딧");
        case AssetType::MILEAGE:
            return LocalizationDB::Dynamic("마일리지");
        case AssetType::EXPERIMENT_MEMORY:
            return LocalizationDB::Dynamic("GoodsName/EXPERIMENT_MEMORY");
        case AssetType::TOURNAMENT_POINT:
            return LocalizationDB::Dynamic("GoodsName/TOURNAMENT_POINT");
        case AssetType::TOURNAMENT_TICKET:
            return LocalizationDB::Dynamic("GoodsName/TOURNAMENT_TICKET");
        default:
            return "Error";
        }
    case GoodsType::CHARACTER:
    case GoodsType::CHARACTER_MAXGRADE:
        return GameDB::TableOf(GameDB::character).GetCharacterName(goods.GetIntSubType());
    case GoodsType::CHARACTER_SKIN:
    case GoodsType::LIVE2D_SKIN:
        return SkinName(goods.GetIntSubType());
    // These types share one pattern: the text under the type's name is a format, and the skin's
    // name, found through the subtype read as a number, fills it.
    case GoodsType::LIVE2D_SKIN_TICKET:
    case GoodsType::EXPERIENCE_TICKET:
    case GoodsType::EXPERIENCE_SKIN:
        return FormatDataText("Goods.GetName", LocalizationDB::Dynamic("GoodsName/" + TypeMemberName(type)),
                              SkinName(goods.GetIntSubType()));
    case GoodsType::POTENTIAL_SKILL:
    {
        const SkillData* skill = PotentialSkill(goods.subType());
        return skill != nullptr ? skill->GetName() : std::string();
    }
    case GoodsType::FURNITURE:
    {
        // The key uses the row's numeric code rather than the subtype, so the row has to be found
        // before any text can be looked up.
        const FurnitureType* row = GameDB::TableOf(GameDB::product).FindFurniture(goods.subType());
        return row != nullptr ? LocalizationDB::Dynamic("Furniture/Name/" + std::to_string(row->p_code))
                              : std::string();
    }
    case GoodsType::AVATAR:
    {
        // The code is padded to five digits to match the key, so code 42 asks for
        // "GoodsName/AVATAR/00042".
        const AvatarType* row = GameDB::TableOf(GameDB::product).FindAvatar(goods.subType());
        return row != nullptr
                   ? LocalizationDB::Dynamic(engine::Format("GoodsName/AVATAR/{0:00000}", row->p_code))
                   : std::string();
    }
    default:
        // The generic key joins type and subtype: a BOOSTER with subtype GOLD asks for
        // "GoodsName/BOOSTER/GOLD".
        return OrError(LocalizationDB::Dynamic("GoodsName/" + TypeMemberName(type) + "/" + goods.subType()));
    }
}

std::string GoodsLookups::GetDesc(const Goods& goods)
{
    const GoodsType type = goods.goodsType();
    switch (type)
    {
    case GoodsType::CHARACTER_SKIN:
        // The subtype is read as a number and padded to five digits, so subtype "1203" asks for
        // "skinDesc_01203". LIVE2D_SKIN has no case here and takes the generic key at the end,
        // although GetName treats it like a character skin.
        return LocalizationDB::Dynamic(engine::Format("skinDesc_{0:00000}", goods.GetIntSubType()));
    case GoodsType::LIVE2D_SKIN_TICKET:
    case GoodsType::EXPERIENCE_TICKET:
        return FormatDataText("Goods.GetDesc", LocalizationDB::Dynamic("GoodsDesc/" + TypeMemberName(type)),
                              SkinName(goods.GetIntSubType()));
    // This format receives two values, the skin's name as {0} and the amount as {1}. The amount
    // comes from GetAmount, so it is already text with its unit and the format need not add one.
    case GoodsType::EXPERIENCE_SKIN:
        return FormatDataText("Goods.GetDesc", LocalizationDB::Dynamic("GoodsDesc/EXPERIENCE_SKIN"),
                              SkinName(goods.GetIntSubType()), GetAmount(goods));
    case GoodsType::POTENTIAL_SKILL:
    {
        const SkillData* skill = PotentialSkill(goods.subType());
        return skill != nullptr ? skill->GetDesc() : std::string();
    }
    case GoodsType::FURNITURE:
    {
        const FurnitureType* row = GameDB::TableOf(GameDB::product).FindFurniture(goods.subType());
        return row != nullptr ? LocalizationDB::Dynamic("Furniture/Desc/" + std::to_string(row->p_code))
                              : std::string();
    }
    case GoodsType::AVATAR:
    {
        const AvatarType* row = GameDB::TableOf(GameDB::product).FindAvatar(goods.subType());
        return row != nullptr
                   ? LocalizationDB::Dynamic(engine::Format("GoodsDesc/AVATAR/{0:00000}", row->p_code))
                   : std::string();
    }
    default:
        return OrError(LocalizationDB::Dynamic("GoodsDesc/" + TypeMemberName(type) + "/" + goods.subType()));
    }
}

// Two skin types have concept texts, keyed by the raw subtype and returned as looked up. Every
// other type uses the same "GoodsDesc/" key as the default case of GetDesc, here also for
// furniture and avatars, which GetDesc looks up by row code instead.
std::string GoodsLookups::GetConcept(const Goods& goods)
{
    const GoodsType type = goods.goodsType();
    if (type == GoodsType::CHARACTER_SKIN || type == GoodsType::LIVE2D_SKIN_TICKET)
        return LocalizationDB::Dynamic("Concept/Skin_Name/" + goods.subType());
    return OrError(LocalizationDB::Dynamic("GoodsDesc/" + TypeMemberName(type) + "/" + goods.subType()));
}

// Extra description text, fetched through IgnoreDynamic instead of Dynamic and never replaced by
// "Error". Avatars use the row's five-digit code, as in the other avatar keys, and give an empty
// string without a row; other types use the raw subtype.
std::string GoodsLookups::GetDescAdd(const Goods& goods)
{
    const GoodsType type = goods.goodsType();
    if (type == GoodsType::AVATAR)
    {
        const AvatarType* row = GameDB::TableOf(GameDB::product).FindAvatar(goods.subType());
        if (row == nullptr)
            return std::string();
        return LocalizationDB::IgnoreDynamic(
            engine::Format("GoodsDescAdd/{0}/{1:00000}", TypeMemberName(type), row->p_code));
    }
    return LocalizationDB::IgnoreDynamic("GoodsDescAdd/" + TypeMemberName(type) + "/" + goods.subType());
}

// The name is joined to the unfilled amount format and the whole string is formatted once. The
// name therefore passes through the formatter too, and braces in it would be read as part of the
// format.
std::string GoodsLookups::GetNameWithAmount(const Goods& goods)
{
    return FormatDataText("Goods.GetNameWithAmount", GetName(goods) + " " + GetAmountFmt(goods),
                          goods.amount);
}

// Same as GetNameWithAmount, with a line break in place of the space.
std::string GoodsLookups::GetNameWithAmount2Line(const Goods& goods)
{
    return FormatDataText("Goods.GetNameWithAmount2Line", GetName(goods) + "\n" + GetAmountFmt(goods),
                          goods.amount);
}

std::string GoodsLookups::GetMailTypeDesc(const Goods& goods)
{
    // The subtype is compared as text, without conversion to the enum, so an asset subtype other
    // than these three falls through to the general gift text at the end, as do all other goods
    // types.
    if (goods.goodsType() == GoodsType::ASSET)
    {
        const std::string& sub = goods.subType();
        if (sub == "GORRINPOINT")
            return LocalizationControl::GetTextData(eTextPath_01::Lobby_LUI, eTextPath_02::Mail, "Get_GRP");
        if (sub == "GEM")
            return LocalizationControl::GetTextData(eTextPath_01::Lobby_LUI, eTextPath_02::Mail, "Get_Jewel");
        if (sub == "GOLD")
            return LocalizationControl::GetTextData(eTextPath_01::Lobby_LUI, eTextPath_02::Mail, "Get_Gold");
    }
    return LocalizationDB::Dynamic("선물상자");
}

// Two kinds of fallback are in use, and callers have to expect both: the gift box for types and
// most subtypes without an icon of their own, and an empty string where a needed table row is not
// found, or for some ticket and membership values.
std::string GoodsLookups::GetSpriteName(const Goods& goods)
{
    constexpr const char* kGiftbox = "Lobby_Mail_Icon_Giftbox";
    constexpr const char* kSyringe = "Lobby_Shop_Icon_Confidencesyringe";
    switch (goods.goodsType())
    {
    case GoodsType::ASSET:
        switch (QeEnum::Convert<AssetType>(goods.subType()))
        {
        case AssetType::GOLD:
            return "Common_Icon_Gold";
        case AssetType::GEM:
            return "Common_Icon_Gem";
        case AssetType::GORRINPOINT:
            return "Common_Icon_GorrinPoint";
        case AssetType::CREDIT:
            return "Common_Icon_Credit";
        case AssetType::MILEAGE:
            return "Common_Icon_Mileage";
        case AssetType::EXPERIMENT_MEMORY:
            return "Common_Icon_Experimental_memory";
        case AssetType::TOURNAMENT_POINT:
            return "Tp_Icon";
        case AssetType::TOURNAMENT_TICKET:
            return "Tournament_Ticket";
        default:
            return kGiftbox;
        }
    case GoodsType::CHARACTER:
    case GoodsType::CHARACTER_MAXGRADE:
    case GoodsType::CHARACTER_SKIN:
        return "Lobby_Shop_Characterpack_Icon";
    case GoodsType::POTENTIAL_SKILL:
    {
        const SkillData* skill = PotentialSkill(goods.subType());
        return skill != nullptr ? skill->GetIconSprite() : std::string();
    }
    case GoodsType::BOOSTER:
    case GoodsType::BOOSTER_DURATION:
        // Both booster types share these icons; whether the booster runs by duration makes no
        // difference here.
        switch (QeEnum::Convert<BoosterType>(goods.subType()))
        {
        case BoosterType::GOLD:
            return "Lobby_Shop_Item_GBGM002";
        case BoosterType::GORRINPOINT:
            return "Lobby_Starterpack_Pic_Gorrinpoint";
        case BoosterType::RANKPOINT:
            return "Lobby_Shop_Item_EBGM002";
        case BoosterType::CHARACTER_EXP:
            return "Lobby_StartOpt_Icon_Confidencebooster";
        default:
            return kGiftbox;
        }
    case GoodsType::SUPPLY_BOX:
        switch (QeEnum::Convert<SupplyBoxType>(goods.subType()))
        {
        case SupplyBoxType::ICE_BOX:
            return "Lobby_Shop_Item_SBGM003";
        case SupplyBoxType::DEFENSIVE_BOX:
            return "Lobby_Shop_Item_SBGM002";
        case SupplyBoxType::OFFENSIVE_BOX:
            return "Lobby_Shop_Item_SBGM001";
        default:
            return kGiftbox;
        }
    case GoodsType::MEMBERSHIP:
        // A subtype that names no membership converts to 0, REVIVE, and shows its icon.
        switch (QeEnum::Convert<MembershipType>(goods.subType()))
        {
        case MembershipType::REVIVE:
            return "Common_Icon_ArsBe";
        case MembershipType::RESEARCH_SUPPORT:
            return "Common_Icon_RSupport";
        case MembershipType::EXPERT_RESEARCH_SUPPORT:
            return "Common_Icon_ExpertRSupport";
        case MembershipType::TOURNAMENT_TICKET_SUPPORT:
            return "TournamentMembership";
        default:
            return std::string();
        }
    case GoodsType::TICKET:
        // Differs from INSTANT just below in its fallback: a ticket with another subtype gives an
        // empty name, an instant item gives the gift box.
        return goods.subType() == "CHARACTER_EXP_25" ? kSyringe : "";
    case GoodsType::INSTANT:
        return goods.subType() == "CHARACTER_EXP_25" ? kSyringe : kGiftbox;
    case GoodsType::SEASON_VOTE:
        return "Common_VoteToken";
    case GoodsType::ILVENNE_PASS:
        return "Common_Icon_Ipass";
    case GoodsType::ILVENNE_PASS_STORY:
        return "Common_Icon_play";
    case GoodsType::EXPERIENCE_TICKET:
    case GoodsType::EXPERIENCE_SKIN:
        return "Common_Icon_ExperienceSkin";
    case GoodsType::RESEARCHER_TITLE:
    {
        const ResearcherTitleType* row =
            GameDB::TableOf(GameDB::product).FindResearcherTitle(std::string_view(goods.subType()));
        return row != nullptr ? row->p_texture : std::string();
    }
    case GoodsType::CHANGE_TICKET:
    {
        // The icon of the ticket's offer in the product configuration.
        const Product* product = GameDB::TableOf(GameDB::product).GetChangeTicket(goods.subType());
        return product != nullptr
                   ? QeProductConfig::GetSpriteName(QeProductConfig::GetProductName(product->productId))
                   : std::string();
    }
    default:
        return kGiftbox;
    }
}

// Gives a format with {0} still open for the amount, chosen by the first test that matches, so a
// period type gets the day unit before any later test is tried. ILVENNE_PASS is the exception: its
// text comes back with the amount already filled in.
std::string GoodsLookups::GetAmountFmt(const Goods& goods)
{
    const GoodsType type = goods.goodsType();
    if (GoodsTypeExtension::IsPeriodType(type))
        return LocalizationDB::Dynamic("{0}일");
    if (type == GoodsType::ILVENNE_PASS)
        return LocalizationDB::StringFormat("HV_IP_48", goods.amount);
    if (type == GoodsType::CHARACTER)
        return LocalizationDB::Dynamic("{0}종");
    // The enum member's own name is used for the comparison, so gorrin points get the point unit
    // while other assets use the general counter below.
    if (type == GoodsType::ASSET && goods.subType() == engine::Enum<AssetType>::Name(AssetType::GORRINPOINT))
        return LocalizationDB::Dynamic("{0}점");
    return LocalizationDB::Dynamic("{0}개");
}

std::string GoodsLookups::GetAmount(const Goods& goods)
{
    // With the format "{0}개" and an amount of 3 this gives "3개".
    return FormatDataText("Goods.GetAmount", GetAmountFmt(goods), goods.amount);
}

std::string GoodsLookups::GetIlvennePassDetail(const Goods& goods)
{
    switch (goods.goodsType())
    {
    case GoodsType::CHARACTER_SKIN:
        return LocalizationDB::Dynamic("HV_IP_40");
    case GoodsType::LIVE2D_SKIN_TICKET:
        return LocalizationDB::Dynamic("HV_IP_41");
    case GoodsType::ILVENNE_PASS_STORY:
        return LocalizationDB::Dynamic("HV_IP_39");
    case GoodsType::BGM:
        return LocalizationDB::Dynamic("HV_IP_47");
    default:
        // The plain number without a unit, so an amount of 300 shows as "300". The types above
        // show a fixed text and leave the amount out.
        return std::to_string(goods.amount);
    }
}

IAtlas* GoodsLookups::GetSpriteAtlas(const Goods& goods)
{
    // The goods decide which atlas they need; None returns null without asking the resource
    // manager, so callers must check the pointer before use.
    const QeE_ATLAS_TYPE type = goods.GetSpriteAtlasType();
    if (type == QeE_ATLAS_TYPE::None)
        return nullptr;
    return QeResourceManager::Instance().LoadINGUIAtlas(type);
}

// ---- InvenGoods ----

std::string InvenGoodsLookups::GetAmountText(const InvenGoods& goods)
{
    const GoodsType type = goods.goodsType();
    // Persistent goods show whether they are activated instead of a count. This test comes first,
    // so it wins over the period and amount texts below.
    if (GoodsTypeExtension::IsPersistType(type))
    {
        const std::string_view color =
            goods.isActivated ? QeColorUtil::COLLECTION_ACTIVE : QeColorUtil::COLLECTION_DEACTIVE;
        const std::string text =
            LocalizationDB::Dynamic(goods.isActivated ? "MYBAG_ITEM_STATE_01" : "MYBAG_ITEM_STATE_02");
        // Label markup: the colour code in brackets opens the tint and "[-]" closes it.
        return "[" + std::string(color) + "]" + text + "[-]";
    }
    if (GoodsTypeExtension::IsPeriodType(type))
    {
        // Must come before the remaining time is computed: an expiry in the past also gives a
        // remainder of zero or less, which the check below would show as unlimited.
        if (goods.isExpired())
            return LocalizationDB::Dynamic("만료");
        using namespace std::chrono;
        // Goods without an expiry instant get a remainder of zero and so reach the unlimited text.
        // The clock is not read for them.
        const auto remain =
            goods.expireDtm ? *goods.expireDtm - Now() : engine::json::Instant::duration::zero();
        if (remain <= engine::json::Instant::duration::zero())
            return LocalizationDB::Dynamic("무기한");
        // The casts cut downwards and the remainders drop whole days and whole hours. With 49
        // hours 30 minutes left, days is 2 and hours is 49 % 24 = 1, shown as 2 days 1 hour. With
        // 5 hours 59 minutes 59 seconds left, days is 0, so 5 hours and 359 % 60 = 59 minutes are
        // shown; under a minute it shows 0 hours 0 minutes.
        const auto days = duration_cast<std::chrono::days>(remain).count();
        const auto hours = duration_cast<std::chrono::hours>(remain).count() % 24;
        const auto minutes = duration_cast<std::chrono::minutes>(remain).count() % 60;
        // Just the opening colour tag, despite the variable's name: it tints the time still left,
        // and both returns below close it with "[-]".
        const std::string expired = "[" + std::string(QeColorUtil::COLLECTION_EXPIRED_LABEL) + "]";
        if (days >= 1)
            return expired + LocalizationDB::StringFormat("{0}일 {1}시간 남음", days, hours) + "[-]";
        return expired + LocalizationDB::StringFormat("{0}시간 {1}분 남음", hours, minutes) + "[-]";
    }
    // Goods that are neither persistent nor period goods show their amount with the unit for their
    // type.
    return FormatDataText("InvenGoods.GetAmountText", GoodsLookups::GetAmountFmt(goods), goods.amount);
}

// ---- GoodsTypeExtension ----

std::string GoodsTypeLookups::GetName(GoodsType type)
{
    // Names the type itself, independent of any subtype, under its own key prefix
    // "GoodsType/Name/".
    const std::string name(engine::Enum<GoodsType>::Name(type, TypeNumberText(type)));
    return LocalizationDB::Dynamic("GoodsType/Name/" + name);
}

} // namespace Varnholt::Model
