#pragma once

#include "engine/json/RecordInfo.h"
#include "engine/reflect/Enum.h"
#include "model/records/AssetType.h"
#include "model/records/AtlasType.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Varnholt::Model
{

// What kind of thing a goods is: the number before the dash of a goods code.
VH_ENUM(GoodsType, int32_t, NONE = 0, ASSET = 1, CHARACTER = 2, CHARACTER_MAXGRADE = 3, CHARACTER_SKIN = 4,
        LIVE2D_SKIN = 5, LIVE2D_SKIN_TICKET = 6, POTENTIAL_SKILL = 7, BOOSTER = 8, BOOSTER_DURATION = 9,
        SUPPLY_BOX = 10, MEMBERSHIP = 11, TICKET = 12, INSTANT = 13, PACK = 14, ROULETTE = 15, FURNITURE = 16,
        BACKGROUND = 17, ANNOUNCE = 18, LANTERN = 19, CHARACTER_VOICE = 20, EMOTICON = 21, AVATAR = 22,
        SEASON_VOTE = 23, ILVENNE_PASS = 24, ILVENNE_PASS_STORY = 25, BGM = 26, EXPERIENCE_TICKET = 27,
        EXPERIENCE_SKIN = 28, MONOLOGUE = 29, POWCAMP_DECO = 30, RESEARCHER_TITLE = 31, OFFLINE = 32,
        CHANGE_TICKET = 33, MATCHING_CARD = 34)

// How the amount of a goods type counts: pieces, days, or owned for good.
VH_ENUM(AmountType, int32_t, NONE = 0, COUNT = 1, PERIOD_DAYS = 2, PERSIST = 3)

// Subtypes named by member: boosters (BOOSTER, BOOSTER_DURATION), supply boxes, memberships and
// instant goods (CHARACTER_EXP_25 also names a TICKET subtype).
VH_ENUM(BoosterType, int32_t, NONE = 0, GOLD = 1, GORRINPOINT = 2, RANKPOINT = 3, CHARACTER_EXP = 4,
        GOLD_10 = 5, GORRINPOINT_10 = 6)
VH_ENUM(SupplyBoxType, int32_t, NONE = 0, LIGHT_LUNCH_BOX = 1, OFFENSIVE_BOX = 2, DEFENSIVE_BOX = 3,
        ICE_BOX = 4, PUNCH_WEAPON_BOX = 101, BLADE_WEAPON_BOX = 102, STAB_WEAPON_BOX = 103,
        BLADE_STAB_WEAPON_BOX = 104, BLUNT_WEAPON_BOX = 105, GUN_WEAPON_BOX = 106, BOW_WEAPON_BOX = 107,
        THROW_WEAPON_BOX = 108, PROTECTOR_BOX = 109, UNCOMMON_HP_BOX = 110, UNCOMMON_ST_BOX = 111,
        RARE_HP_BOX = 112, RARE_ST_BOX = 113, EPIC_EQUIP_BOX = 114, LEGEND_WEAPON_BOX = 115)
VH_ENUM(MembershipType, int32_t, REVIVE = 0, RESEARCH_SUPPORT = 1, EXPERT_RESEARCH_SUPPORT = 2,
        TOURNAMENT_TICKET_SUPPORT = 3)
VH_ENUM(InstantType, int32_t, NONE = 0, NICKNAME_CHANGE = 1, CHARACTER_RECOVER = 2, CHARACTER_EXP_25 = 3)

// Anything a player can own, be given or buy, as it travels: a goods code ("1-GOLD": the type's
// number, a dash, the subtype) and an amount. Type and subtype are derived from the code on first
// read and cached; setting them changes only the cache, never the code. A written Goods also
// carries "goodsType" and "subType" (the derived values), which a read takes back when present.
// Its texts and the pictures of the tables are read by GoodsLookups.
struct Goods
{
    std::optional<std::string> goodsCode;
    int32_t amount = 0;

    Goods() = default;
    // The code is "{type number}-{subType}".
    Goods(GoodsType goodsType, std::string subType, int32_t amount);
    // A copy whose code is rebuilt from the source's (derived) type and subtype, so cached values
    // set apart from the code reach the copy's code.
    static Goods CopyOf(const Goods& goods);
    void Init() {}

    // The cached type, derived from the code first while it is NONE.
    GoodsType goodsType() const;
    void SetGoodsType(GoodsType type) { _goodsType = type; }
    // The cached subtype, derived from the code first while it is missing or empty; the empty text
    // when there is none.
    const std::string& subType() const;
    bool HasSubType() const;
    void SetSubType(std::optional<std::string> subType) { _subType = std::move(subType); }

    // The subtype as a decimal 32-bit number; 0 for a missing subtype, and 0 with the error
    // "Error || {reason} || {subtype}" for one that is not such a number.
    int32_t GetIntSubType() const;

    bool IsIlvennePassSpecialReward() const;
    // The large shop picture of a currency.
    std::string GetLobby4thSprite() const;
    // A currency of exactly that kind.
    bool IsTargetAssetType(AssetType targetType) const;
    // Which atlas holds the goods icon; None when the goods has none.
    QeE_ATLAS_TYPE GetSpriteAtlasType() const;

    engine::Result<void> AfterJsonRead(const engine::json::Node& object);
    void AfterJsonWrite(engine::json::Value& object) const;

private:
    void DeriveFromCode() const;

    mutable GoodsType _goodsType = GoodsType::NONE;
    mutable std::optional<std::string> _subType;
    // A code whose type part is no number is reported once per record, not at every read.
    mutable bool _reportedBadCode = false;
};
VH_JSON_RECORD(Goods, (goodsCode, "c"), (amount, "a"))
VH_JSON_RECORD_EXTERN(Goods)

// A goods the player owns, as the inventory answers carry it. `num` 0 marks a goods the client made
// itself; such goods are never sent back.
struct InvenGoods : Goods
{
    int64_t num = 0;
    int64_t userNum = 0;
    bool isActivated = false;
    std::optional<engine::json::Instant> expireDtm;

    InvenGoods() = default;
    // A client-made goods of that user, with the current time as expiry (ClientGoods makes one for
    // the signed-in player).
    InvenGoods(GoodsType goodsType, std::string subType, int32_t amount, int64_t userNum);

    bool IsShowedInInven() const;
    // Goods the player switches on and off.
    bool IsAvailableChange() const;
    bool IsInteractionGoods() const;
    // A period goods whose expiry has passed; false for every other type and without an expiry.
    bool isExpired() const;
    bool IsHaveGoods(std::string_view subType) const;
    bool IsPeriodCategory() const;
    bool IsItemCategory() const;
    bool IsMatchingEffectCategory() const;
    bool IsSpecialEffectCategory() const;
};
VH_JSON_RECORD_DERIVED(InvenGoods, Goods, (num, "n"), (userNum, "un"), (isActivated, "ia"), (expireDtm, "ed"))
VH_JSON_RECORD_EXTERN(InvenGoods)

// The per-type rules of goods.
class GoodsTypeExtension
{
public:
    static constexpr std::array<GoodsType, 11> sortOrder{
        GoodsType::LIVE2D_SKIN, GoodsType::CHARACTER_SKIN, GoodsType::AVATAR,   GoodsType::LIVE2D_SKIN_TICKET,
        GoodsType::EMOTICON,    GoodsType::BACKGROUND,     GoodsType::ANNOUNCE, GoodsType::MONOLOGUE,
        GoodsType::BGM,         GoodsType::LANTERN,        GoodsType::FURNITURE};
    static constexpr std::array<GoodsType, 19> invenSortOrder{GoodsType::MEMBERSHIP,
                                                              GoodsType::INSTANT,
                                                              GoodsType::BOOSTER,
                                                              GoodsType::BOOSTER_DURATION,
                                                              GoodsType::TICKET,
                                                              GoodsType::CHANGE_TICKET,
                                                              GoodsType::POTENTIAL_SKILL,
                                                              GoodsType::SUPPLY_BOX,
                                                              GoodsType::ANNOUNCE,
                                                              GoodsType::MONOLOGUE,
                                                              GoodsType::RESEARCHER_TITLE,
                                                              GoodsType::MATCHING_CARD,
                                                              GoodsType::BGM,
                                                              GoodsType::CHARACTER_VOICE,
                                                              GoodsType::LANTERN,
                                                              GoodsType::EMOTICON,
                                                              GoodsType::SEASON_VOTE,
                                                              GoodsType::EXPERIENCE_TICKET,
                                                              GoodsType::EXPERIENCE_SKIN};
    static constexpr std::array<GoodsType, 8> ilvennePassSortOrder{
        GoodsType::LIVE2D_SKIN, GoodsType::CHARACTER_SKIN,  GoodsType::BGM,        GoodsType::ASSET,
        GoodsType::TICKET,      GoodsType::POTENTIAL_SKILL, GoodsType::SUPPLY_BOX, GoodsType::BOOSTER};

    static AmountType GetAmountType(GoodsType type);
    static bool IsPeriodType(GoodsType type) { return GetAmountType(type) == AmountType::PERIOD_DAYS; }
    static bool IsPersistType(GoodsType type) { return GetAmountType(type) == AmountType::PERSIST; }
    // Sort comparers: the positions of x and y in their list compared (-1, 0 or 1). A type the list
    // lacks has position -1, so it sorts before every listed type.
    static int Compare(GoodsType x, GoodsType y);
    static int InvenCompareTo(GoodsType x, GoodsType y);
    static int IlvennePassCompareTo(GoodsType x, GoodsType y);
    static bool IsContainsGoodsTypeInSortOrder(GoodsType type);
};

class BoosterTypeExtension
{
public:
    // The ten-match boosters stay out of the bag.
    static bool IsShowInven(BoosterType type);
};

} // namespace Varnholt::Model
