#pragma once

#include "engine/assets/TextureAsset.h"
#include "engine/reflect/Enum.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IAtlas;

// The shop's fixed offers. The member names are the element names of "ProductData.xml" (the
// misspelt DALIY_* and POTENTIAL_SKILL_ACCELATE included); the character packs follow the order of
// the character classes.
VH_ENUM(ProductName, int32_t, NONE = 0, GOLD_5600 = 1, GOLD_31500 = 2, GOLD_70000 = 3, GOLD_154000 = 4,
        GEM_250 = 5, GEM_500 = 6, GEM_1200 = 7, GEM_2500 = 8, GEM_6500 = 9, GEM_14000 = 10, GEM_80 = 11,
        BEGINNERS_PACK = 12, CHARACTER_PACK = 13, CHARACTER_PACK2 = 14, NEW_CHARACTER_PACK = 15,
        LEAGUE_UP_HORSE = 16, LEAGUE_UP_BUFFALO = 17, LEAGUE_UP_ELEPHANT = 18, LEAGUE_UP_FOX = 19,
        LEAGUE_UP_WOLF = 20, LEAGUE_UP_LION = 21, LEAGUE_UP_BEAR = 22, LEAGUE_UP_DRAGON = 23, FIRST_IAP = 24,
        GOLD_BOOSTER_GAME_10 = 25, GOLD_BOOSTER_GAME_100 = 26, GOLD_BOOSTER_TIME_24H = 27,
        GOLD_BOOSTER_TIME_240H = 28, LEAGUE_RANK_BOOSTER_GAME_10 = 29, LEAGUE_RANK_BOOSTER_GAME_100 = 30,
        LEAGUE_RANK_BOOSTER_TIME_24H = 31, LEAGUE_RANK_BOOSTER_TIME_240H = 32, REVIVE_1000 = 33,
        NICKNAME_CHANGE = 34, RESEARCH_SUPPORT = 35, EXPERT_RESEARCH_SUPPORT = 36,
        TOURNAMENT_TICKET_SUPPORT = 37, POTENTIAL_SKILL_FINDBREAD = 38, POTENTIAL_SKILL_AMBUSH = 39,
        POTENTIAL_SKILL_DETECT = 40, POTENTIAL_SKILL_COUNTER = 41, POTENTIAL_SKILL_ACCELATE = 42,
        POTENTIAL_SKILL_FINDBULLET = 43, POTENTIAL_SKILL_FINDARROW = 44, POTENTIAL_SKILL_CHASE = 45,
        POTENTIAL_SKILL_PROVOKE = 46, POTENTIAL_SKILL_ADAPTATION = 47, POTENTIAL_SKILL_WIDE_HEAL = 48,
        POTENTIAL_SKILL_POACH = 49, POTENTIAL_SKILL_FEVER = 50, POTENTIAL_SKILL_RESTORATION = 51,
        LIGHT_LUNCH_BOX = 52, SUPPLY_BOX_OFFENCE = 53, SUPPLY_BOX_DEFENCE = 54, ICE_BOX = 55,
        INVENTORY_EXTENDER = 56, OBSERVER = 57, DALIY_CHARACTER_EXP = 58, DALIY_GOLD_1000 = 59,
        DALIY_EM_3 = 60, SEASON_VOTE_BY_GEM_1 = 61, SEASON_VOTE_BY_GOLD_1 = 62,
        SEASON_VOTE_BY_GORRIN_POINT_1 = 63, SEASON_VOTE_BY_GEM_10 = 64, SEASON_VOTE_BY_GOLD_10 = 65,
        SEASON_VOTE_BY_GORRIN_POINT_10 = 66, SEASON_VOTE_BY_GEM_100 = 67, SEASON_VOTE_BY_GOLD_100 = 68,
        SEASON_VOTE_BY_GORRIN_POINT_100 = 69, EXPERIMENT_MEMORY_500 = 70, EXPERIMENT_MEMORY_2000 = 71,
        EXPERIMENT_MEMORY_5000 = 72, TOURNAMENT_TICKET_1 = 73, TOURNAMENT_TICKET_10 = 74,
        NICKNAME_CHANGE_TICKET = 75, ARDEN_ACTUATION_PACK_01 = 76, BRISA_ACTUATION_PACK_01 = 77,
        CAELUM_ACTUATION_PACK_01 = 78, DAVRA_ACTUATION_PACK_01 = 79, EMBER_ACTUATION_PACK_01 = 80,
        FENNA_ACTUATION_PACK_01 = 81, GARRIK_ACTUATION_PACK_01 = 82, HALVI_ACTUATION_PACK_01 = 83,
        IRIEL_ACTUATION_PACK_01 = 84, JESPER_ACTUATION_PACK_01 = 85, KAIA_ACTUATION_PACK_01 = 86,
        LUDO_ACTUATION_PACK_01 = 87, MAREN_ACTUATION_PACK_01 = 88, NIKO_ACTUATION_PACK_01 = 89,
        ODILE_ACTUATION_PACK_01 = 90, PELL_ACTUATION_PACK_01 = 91, QUINLAN_ACTUATION_PACK_01 = 92,
        RHOSYN_ACTUATION_PACK_01 = 93, SABRE_ACTUATION_PACK_01 = 94, TAMSIN_ACTUATION_PACK_01 = 95,
        ULRIK_ACTUATION_PACK_01 = 96, VESNA_ACTUATION_PACK_01 = 97, WREN_ACTUATION_PACK_01 = 98,
        XAVI_ACTUATION_PACK_01 = 99, YARA_ACTUATION_PACK_01 = 100, ZEPH_ACTUATION_PACK_01 = 101,
        ALDO_ACTUATION_PACK_01 = 102, BEKA_ACTUATION_PACK_01 = 103, CORWIN_ACTUATION_PACK_01 = 104,
        DESSA_ACTUATION_PACK_01 = 105, EDRIC_ACTUATION_PACK_01 = 106, FIORA_ACTUATION_PACK_01 = 107,
        GUNNAR_ACTUATION_PACK_01 = 108, HESTER_ACTUATION_PACK_01 = 109, CONFIRMED_PICK_UP = 110,
        DAILY_PACK_A = 111, DAILY_PACK_B = 112, DAILY_PACK_C = 113)

// How an offer is drawn: a sprite in an atlas, or a texture of its own.
VH_ENUM(ArtResourceType, int32_t, Sprite = 0, Texture = 1)

// One fixed offer: the server's product id, its art and its text keys. A text key without a value
// selects the default key built from the product id.
struct ProductMeta
{
    std::string productId;
    ArtResourceType artResourceType = ArtResourceType::Sprite;
    std::string resourceName;
    std::string atlas;
    std::optional<std::string> localizationName;
    // No attribute fills it: the default key is always used.
    std::optional<std::string> localizationDesc;
    std::optional<std::string> localizationPopupDesc;
    std::optional<std::string> localizationPopupTooltip;

    static ProductMeta Create(std::string productId, ArtResourceType artResourceType,
                              std::string resourceName, std::string atlas);
    // A texture offer showing the placeholder picture.
    static ProductMeta Create(std::string productId);
    ProductMeta& SetLocalizationName(std::string key);
    ProductMeta& SetLocalizationDesc(std::string key);
    ProductMeta& SetLocalizationPopupDesc(std::string key);
    ProductMeta& SetLocalizationPopupTooltip(std::string key);
};

// The client's catalogue of the shop's fixed offers, read from "ProductData.xml" once per game-data
// load (the loader calls LoadData after it has queued the table jobs, before any of them runs). It
// binds each ProductName to its server product id, art and text keys; a name without a row answers
// NULL_META. Static data for the rest of the run; main thread only.
class QeProductConfig
{
public:
    static constexpr std::string_view kAsset = "ProductData.xml";
    static constexpr std::string_view ATLAS_COMMON = "Common";
    static constexpr std::string_view ATLAS_POTENTIAL = "PotentialIcons";
    static constexpr std::string_view ATLAS_LOBBY_UI_4th = "LobbyUI_4th";
    static constexpr std::string_view NULL_TEXTURE = "rainbow";

    // Product id empty, a texture showing "rainbow", no atlas, no text keys.
    static const ProductMeta NULL_META;

    // Rebuilds the offers from the asset, in document order; the first element of a name wins, an
    // element whose name is no member lands under NONE (with the converter's line). A missing or
    // malformed asset leaves no offer, and the load goes on. Ids answered by GetProductName stay
    // remembered across reloads.
    static void LoadData();

    static const ProductMeta& MetaFind(ProductName productName);
    static const std::string& GetProductId(ProductName productName);
    static ArtResourceType GetArtResourceType(ProductName productName);
    static const std::string& GetAtlasName(ProductName productName);
    // The sprite of a sprite offer; the empty text (logged) for a texture offer.
    static std::string GetSpriteName(ProductName productName);
    // The texture of a texture offer, or the placeholder when it has none; the placeholder (logged)
    // for a sprite offer.
    static std::shared_ptr<engine::TextureAsset> GetTexture(ProductName productName);
    // The atlas of a sprite offer from the resource manager, or null; null (logged) for a texture
    // offer. Valid within the calling frame.
    static IAtlas* GetAtlas(ProductName productName);

    // The looked-up texts: the offer's own key, or the default key of its product id.
    static std::string GetLocalizationName(ProductName productName);
    static std::string GetLocalizationDesc(ProductName productName);
    static std::string GetLocalizationPopupDesc(ProductName productName);
    static std::string GetLocalizationPopupTooltip(ProductName productName);
    // The tooltip's key itself.
    static std::string GetLocalizationPopupTooltipKey(ProductName productName);

    // The offer whose product id is the text (exact), the first in document order; NONE without one.
    static ProductName GetProductName(std::string_view productId);

    static bool needCheckAvailable(ProductName name);
    static bool IsLeagueUpProduct(ProductName productName);
    static bool IsActuationSkinProduct(ProductName productName);
    static bool IsDailyPackage(ProductName productName);
    static bool IsMembershipProduct(ProductName name);

    // The offers in document order (what LoadData read).
    static const std::vector<std::pair<ProductName, ProductMeta>>& Offers() { return productMetaDic; }
    // Forgets the offers and the remembered ids (tests).
    static void ResetForTests();

private:
    // Insertion order is kept: GetProductName walks the offers in document order.
    static inline std::vector<std::pair<ProductName, ProductMeta>> productMetaDic;
    static inline std::map<std::string, ProductName, std::less<>> indexCache;
};
