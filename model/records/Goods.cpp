#include "model/records/Goods.h"

#include "engine/json/Record.h"
#include "core/QeColorUtil.h"
#include "core/QeEnum.h"
#include "core/QeLogger.h"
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
#include "engine/text/NumberText.h"
#include "model/records/TextFormat.h"
#include "model/state/QePlayerInfo.h"
#include "resources/QeResourceManager.h"

#include <algorithm>
#include <chrono>

namespace Varnholt::Model
{

namespace
{

std::string TypeNumberText(GoodsType type)
{
    return std::to_string(engine::Enum<GoodsType>::ToUnderlying(type));
}

std::string BuildCode(GoodsType type, std::string_view subType)
{
    return TypeNumberText(type) + "-" + std::string(subType);
}

engine::json::Instant Now()
{
    return engine::Services::WallClock()->UtcNow();
}

template <typename Array> int PositionIn(const Array& list, GoodsType type)
{
    auto it = std::find(list.begin(), list.end(), type);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

int CompareIn(int x, int y)
{
    return x < y ? -1 : (x > y ? 1 : 0);
}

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
    const PotentialSkillData* potential = GameDB::TableOf(GameDB::product).FindPotentialSkillData(subType);
    if (potential == nullptr)
        return nullptr;
    return GameDB::TableOf(GameDB::skill).Find(potential->characterSpecialty);
}

std::string OrError(std::string text)
{
    return text.empty() ? std::string("Error") : text;
}

} // namespace

// ---- Goods ----

Goods::Goods(GoodsType goodsType, std::string subType, int32_t amount)
    : goodsCode(BuildCode(goodsType, subType)), amount(amount), _goodsType(goodsType),
      _subType(std::move(subType))
{
}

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
            _reportedBadCode = true;
            QeLogger::LogError("[Goods] the goods code \"{0}\" names no goods type", *goodsCode);
        }
        return;
    }
    // Each cache is filled only while unset, so a type set by hand survives a later subtype read.
    if (_goodsType == GoodsType::NONE)
        _goodsType = static_cast<GoodsType>(*number);
    if (!_subType || _subType->empty())
        _subType = std::string(code.substr(dash + 1));
}

GoodsType Goods::goodsType() const
{
    if (_goodsType == GoodsType::NONE)
        DeriveFromCode();
    return _goodsType;
}

const std::string& Goods::subType() const
{
    static const std::string empty;
    if (!_subType || _subType->empty())
        DeriveFromCode();
    return _subType ? *_subType : empty;
}

bool Goods::HasSubType() const
{
    subType();
    return _subType.has_value();
}

int32_t Goods::GetIntSubType() const
{
    if (!HasSubType())
        return 0;
    const std::string& text = subType();
    if (const std::optional<int32_t> number = engine::ParseDecimalInteger<int32_t>(text))
        return *number;
    QeLogger::LogError("Error || {0} || {1}", "the subtype is not a 32-bit decimal number", text);
    return 0;
}

std::string Goods::GetName() const
{
    const GoodsType type = goodsType();
    switch (type)
    {
    case GoodsType::ASSET:
        switch (QeEnum::Convert<AssetType>(subType()))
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
        return GameDB::TableOf(GameDB::character).GetCharacterName(GetIntSubType());
    case GoodsType::CHARACTER_SKIN:
    case GoodsType::LIVE2D_SKIN:
        return SkinName(GetIntSubType());
    case GoodsType::LIVE2D_SKIN_TICKET:
    case GoodsType::EXPERIENCE_TICKET:
    case GoodsType::EXPERIENCE_SKIN:
        return FormatDataText("Goods.GetName", LocalizationDB::Dynamic("GoodsName/" + TypeMemberName(type)),
                              SkinName(GetIntSubType()));
    case GoodsType::POTENTIAL_SKILL:
    {
        const SkillData* skill = PotentialSkill(subType());
        return skill != nullptr ? skill->GetName() : std::string();
    }
    case GoodsType::FURNITURE:
    {
        const FurnitureType* row = GameDB::TableOf(GameDB::product).FindFurniture(subType());
        return row != nullptr ? LocalizationDB::Dynamic("Furniture/Name/" + std::to_string(row->p_code))
                              : std::string();
    }
    case GoodsType::AVATAR:
    {
        const AvatarType* row = GameDB::TableOf(GameDB::product).FindAvatar(subType());
        return row != nullptr
                   ? LocalizationDB::Dynamic(engine::Format("GoodsName/AVATAR/{0:00000}", row->p_code))
                   : std::string();
    }
    default:
        return OrError(LocalizationDB::Dynamic("GoodsName/" + TypeMemberName(type) + "/" + subType()));
    }
}

std::string Goods::GetDesc() const
{
    const GoodsType type = goodsType();
    switch (type)
    {
    case GoodsType::CHARACTER_SKIN:
        return LocalizationDB::Dynamic(engine::Format("skinDesc_{0:00000}", GetIntSubType()));
    case GoodsType::LIVE2D_SKIN_TICKET:
    case GoodsType::EXPERIENCE_TICKET:
        return FormatDataText("Goods.GetDesc", LocalizationDB::Dynamic("GoodsDesc/" + TypeMemberName(type)),
                              SkinName(GetIntSubType()));
    case GoodsType::EXPERIENCE_SKIN:
        return FormatDataText("Goods.GetDesc", LocalizationDB::Dynamic("GoodsDesc/EXPERIENCE_SKIN"),
                              SkinName(GetIntSubType()), GetAmount());
    case GoodsType::POTENTIAL_SKILL:
    {
        const SkillData* skill = PotentialSkill(subType());
        return skill != nullptr ? skill->GetDesc() : std::string();
    }
    case GoodsType::FURNITURE:
    {
        const FurnitureType* row = GameDB::TableOf(GameDB::product).FindFurniture(subType());
        return row != nullptr ? LocalizationDB::Dynamic("Furniture/Desc/" + std::to_string(row->p_code))
                              : std::string();
    }
    case GoodsType::AVATAR:
    {
        const AvatarType* row = GameDB::TableOf(GameDB::product).FindAvatar(subType());
        return row != nullptr
                   ? LocalizationDB::Dynamic(engine::Format("GoodsDesc/AVATAR/{0:00000}", row->p_code))
                   : std::string();
    }
    default:
        return OrError(LocalizationDB::Dynamic("GoodsDesc/" + TypeMemberName(type) + "/" + subType()));
    }
}

std::string Goods::GetConcept() const
{
    const GoodsType type = goodsType();
    if (type == GoodsType::CHARACTER_SKIN || type == GoodsType::LIVE2D_SKIN_TICKET)
        return LocalizationDB::Dynamic("Concept/Skin_Name/" + subType());
    return OrError(LocalizationDB::Dynamic("GoodsDesc/" + TypeMemberName(type) + "/" + subType()));
}

std::string Goods::GetDescAdd() const
{
    const GoodsType type = goodsType();
    if (type == GoodsType::AVATAR)
    {
        const AvatarType* row = GameDB::TableOf(GameDB::product).FindAvatar(subType());
        if (row == nullptr)
            return std::string();
        return LocalizationDB::IgnoreDynamic(
            engine::Format("GoodsDescAdd/{0}/{1:00000}", TypeMemberName(type), row->p_code));
    }
    return LocalizationDB::IgnoreDynamic("GoodsDescAdd/" + TypeMemberName(type) + "/" + subType());
}

std::string Goods::GetNameWithAmount() const
{
    return FormatDataText("Goods.GetNameWithAmount", GetName() + " " + GetAmountFmt(), amount);
}

std::string Goods::GetNameWithAmount2Line() const
{
    return FormatDataText("Goods.GetNameWithAmount2Line", GetName() + "\n" + GetAmountFmt(), amount);
}

std::string Goods::GetMailTypeDesc() const
{
    if (goodsType() == GoodsType::ASSET)
    {
        const std::string& sub = subType();
        if (sub == "GORRINPOINT")
            return LocalizationControl::GetTextData(eTextPath_01::Lobby_LUI, eTextPath_02::Mail, "Get_GRP");
        if (sub == "GEM")
            return LocalizationControl::GetTextData(eTextPath_01::Lobby_LUI, eTextPath_02::Mail, "Get_Jewel");
        if (sub == "GOLD")
            return LocalizationControl::GetTextData(eTextPath_01::Lobby_LUI, eTextPath_02::Mail, "Get_Gold");
    }
    return LocalizationDB::Dynamic("선물상자");
}

std::string Goods::GetSpriteName() const
{
    constexpr const char* kGiftbox = "Lobby_Mail_Icon_Giftbox";
    constexpr const char* kSyringe = "Lobby_Shop_Icon_Confidencesyringe";
    switch (goodsType())
    {
    case GoodsType::ASSET:
        switch (QeEnum::Convert<AssetType>(subType()))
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
        const SkillData* skill = PotentialSkill(subType());
        return skill != nullptr ? skill->GetIconSprite() : std::string();
    }
    case GoodsType::BOOSTER:
    case GoodsType::BOOSTER_DURATION:
        switch (QeEnum::Convert<BoosterType>(subType()))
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
        switch (QeEnum::Convert<SupplyBoxType>(subType()))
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
        switch (QeEnum::Convert<MembershipType>(subType()))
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
        return subType() == "CHARACTER_EXP_25" ? kSyringe : "";
    case GoodsType::INSTANT:
        return subType() == "CHARACTER_EXP_25" ? kSyringe : kGiftbox;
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
            GameDB::TableOf(GameDB::product).FindResearcherTitle(std::string_view(subType()));
        return row != nullptr ? row->p_texture : std::string();
    }
    case GoodsType::CHANGE_TICKET:
    {
        // The icon of the ticket's offer in the product configuration.
        const Product* product = GameDB::TableOf(GameDB::product).GetChangeTicket(subType());
        return product != nullptr ? QeProductConfig::GetSpriteName(QeProductConfig::GetProductName(product->productId))
                                  : std::string();
    }
    default:
        return kGiftbox;
    }
}

std::string Goods::GetAmountFmt() const
{
    const GoodsType type = goodsType();
    if (GoodsTypeExtension::IsPeriodType(type))
        return LocalizationDB::Dynamic("{0}일");
    if (type == GoodsType::ILVENNE_PASS)
        return LocalizationDB::StringFormat("HV_IP_48", amount);
    if (type == GoodsType::CHARACTER)
        return LocalizationDB::Dynamic("{0}종");
    if (type == GoodsType::ASSET && subType() == engine::Enum<AssetType>::Name(AssetType::GORRINPOINT))
        return LocalizationDB::Dynamic("{0}점");
    return LocalizationDB::Dynamic("{0}개");
}

std::string Goods::GetAmount() const
{
    return FormatDataText("Goods.GetAmount", GetAmountFmt(), amount);
}

std::string Goods::GetIlvennePassDetail() const
{
    switch (goodsType())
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
        return std::to_string(amount);
    }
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
    return "Lobby_Mail_Icon_Giftbox";
}

bool Goods::IsTargetAssetType(AssetType targetType) const
{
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
        return subType() == "CHARACTER_EXP_25" ? QeE_ATLAS_TYPE::LobbyUI_4th : QeE_ATLAS_TYPE::None;
    case GoodsType::INSTANT:
        return subType() == "CHARACTER_EXP_25" ? QeE_ATLAS_TYPE::LobbyUI_4th : QeE_ATLAS_TYPE::Common;
    case GoodsType::RESEARCHER_TITLE:
        return QeE_ATLAS_TYPE::Common_2;
    default:
        return QeE_ATLAS_TYPE::Common;
    }
}

IAtlas* Goods::GetSpriteAtlas() const
{
    const QeE_ATLAS_TYPE type = GetSpriteAtlasType();
    if (type == QeE_ATLAS_TYPE::None)
        return nullptr;
    return QeResourceManager::Instance().LoadINGUIAtlas(type);
}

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

void Goods::AfterJsonWrite(engine::json::Value& object) const
{
    engine::json::WriteMember(object, "goodsType", goodsType());
    if (HasSubType())
        engine::json::WriteMember(object, "subType", subType());
    else
        object["subType"] = nullptr;
}

// ---- InvenGoods ----

InvenGoods::InvenGoods(GoodsType goodsType, std::string subType, int32_t amount)
    : Goods(goodsType, std::move(subType), amount), expireDtm(Now())
{
    const auto& user = QePlayerInfo::Instance().p_user();
    userNum = user ? user->userNum : 0;
}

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
    if (!GoodsTypeExtension::IsPeriodType(goodsType()) || !expireDtm)
        return false;
    return *expireDtm < Now();
}

std::string InvenGoods::GetAmountText() const
{
    const GoodsType type = goodsType();
    if (GoodsTypeExtension::IsPersistType(type))
    {
        const std::string_view color =
            isActivated ? QeColorUtil::COLLECTION_ACTIVE : QeColorUtil::COLLECTION_DEACTIVE;
        const std::string text =
            LocalizationDB::Dynamic(isActivated ? "MYBAG_ITEM_STATE_01" : "MYBAG_ITEM_STATE_02");
        return "[" + std::string(color) + "]" + text + "[-]";
    }
    if (GoodsTypeExtension::IsPeriodType(type))
    {
        if (isExpired())
            return LocalizationDB::Dynamic("만료");
        using namespace std::chrono;
        const auto remain = expireDtm ? *expireDtm - Now() : engine::json::Instant::duration::zero();
        if (remain <= engine::json::Instant::duration::zero())
            return LocalizationDB::Dynamic("무기한");
        const auto days = duration_cast<std::chrono::days>(remain).count();
        const auto hours = duration_cast<std::chrono::hours>(remain).count() % 24;
        const auto minutes = duration_cast<std::chrono::minutes>(remain).count() % 60;
        const std::string expired = "[" + std::string(QeColorUtil::COLLECTION_EXPIRED_LABEL) + "]";
        if (days >= 1)
            return expired + LocalizationDB::StringFormat("{0}일 {1}시간 남음", days, hours) + "[-]";
        return expired + LocalizationDB::StringFormat("{0}시간 {1}분 남음", hours, minutes) + "[-]";
    }
    return FormatDataText("InvenGoods.GetAmountText", GetAmountFmt(), amount);
}

bool InvenGoods::IsHaveGoods(std::string_view sub) const
{
    return HasSubType() && subType() == sub && amount > 0;
}

bool InvenGoods::IsPeriodCategory() const
{
    const GoodsType type = goodsType();
    return type == GoodsType::BOOSTER_DURATION || type == GoodsType::MEMBERSHIP ||
           type == GoodsType::EXPERIENCE_SKIN;
}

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

std::string GoodsTypeExtension::GetName(GoodsType type)
{
    const std::string name(engine::Enum<GoodsType>::Name(type, TypeNumberText(type)));
    return LocalizationDB::Dynamic("GoodsType/Name/" + name);
}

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
