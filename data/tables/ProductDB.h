#pragma once

#include "data/tables/CosmeticTypes.h"
#include "data/tables/ProductRows.h"
#include "engine/json/RecordInfo.h"
#include "model/records/Goods.h"
#include "model/records/Product.h"
#include "model/records/PurchaseMethod.h"
#include "model/records/RouletteRecords.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The product table ("product"): what the shop sells, the draws with their schedules and grades,
// the potential skills, packs, tickets and offline goods of the payload, and the twelve cosmetic
// tables read from their XML assets while the table is built. Lookups scan a list in its order,
// compare texts exactly, and hand out the rows themselves (valid while the caller holds the
// table); one that finds nothing answers null (or an empty list) and logs its line where it says.
// Built once per load and read-only afterwards; main thread only.
class ProductDB
{
public:
    // The XML assets of the cosmetic tables, in reading order.
    static constexpr std::string_view kFurnitureAsset = "FurnitureData.xml";
    static constexpr std::string_view kBackgroundAsset = "BackgroundTypeData.xml";
    static constexpr std::string_view kAvatarAsset = "AvatarTypeData.xml";
    static constexpr std::string_view kCharacterVoiceAsset = "CharacterVoiceTypeData.xml";
    static constexpr std::string_view kBgmAsset = "BgmTypeData.xml";
    static constexpr std::string_view kEmoticonAsset = "EmoticonTypeData.xml";
    static constexpr std::string_view kLanternAsset = "LanternTypeData.xml";
    static constexpr std::string_view kAnnounceAsset = "AnnounceTypeData.xml";
    static constexpr std::string_view kMonologueAsset = "MonologueTypeData.xml";
    static constexpr std::string_view kResearcherTitleAsset = "ResearcherTitleTypeData.xml";
    static constexpr std::string_view kPowcampDecoAsset = "PowcampDecoTypeData.xml";
    static constexpr std::string_view kMatchingCardAsset = "MatchingCardTypeData.xml";
    static const std::vector<std::string_view>& CosmeticAssets();

    // The "product" payload. The server also sends the cosmetic tables under their own names; they
    // come from the XML assets, so the model keeps only the lists read from the payload (and the
    // cache keeps only those). An absent list is empty.
    struct Model
    {
        std::vector<Varnholt::Model::Product> products;
        std::vector<RouletteData> roulettes;
        std::vector<RouletteGoodsGradeData> rouletteGrades;
        std::vector<PotentialSkillData> potentialSkills;
        std::vector<PackData> packs;
        std::vector<TicketType> tickets;
        std::vector<OfflineType> offlines;
        VH_JSON_FRIEND_RECORD(Model, (products), (roulettes), (rouletteGrades), (potentialSkills), (packs),
                              (tickets), (offlines))
        VH_JSON_FRIEND_RECORD_EXTERN(Model)
    };

    std::vector<Varnholt::Model::Product> products;
    std::vector<RouletteData> roulettes;
    std::vector<RouletteGoodsGradeData> rouletteGrades;
    std::vector<PotentialSkillData> potentialSkills;
    std::vector<PackData> packs;
    std::vector<FurnitureType> furniture;
    std::vector<BackgroundType> background;
    std::vector<AnnounceType> announces;
    std::vector<MonologueType> monologues;
    std::vector<LanternType> lanterns;
    std::vector<CharacterVoiceType> characterVoices;
    std::vector<AvatarType> avatars;
    std::vector<EmoticonType> emoticons;
    std::vector<TicketType> tickets;
    std::vector<BgmType> bgms;
    std::vector<PowcampDecoType> powcampDecos;
    std::vector<ResearcherTitleType> researcherTitles;
    std::vector<OfflineType> offlineGoods;
    std::vector<MatchingCardType> matchingCards;
    // The products whose goods are skin tickets, in product order.
    std::vector<Varnholt::Model::Product> skinTicket;

    // A table without rows; nothing is read.
    ProductDB() = default;
    // Takes the payload's lists, reads the twelve cosmetic assets (DataLoad), then derives
    // `skinTicket`. Throws XmlTableMissing when the resource manager lacks one of the assets (the
    // loader counts that as a table that cannot be built); a malformed asset leaves only its own
    // table empty. Throws QeXmlError for a number that does not convert.
    explicit ProductDB(Model model);

    // Products.
    const Varnholt::Model::Product* Find(std::string_view productId) const;
    std::vector<const Varnholt::Model::Product*> FindAllByType(Varnholt::Model::GoodsType goodsType) const;
    const Varnholt::Model::Product* FindType(Varnholt::Model::GoodsType goodsType,
                                             std::string_view subType) const;
    const Varnholt::Model::Product* FindCharacter(int32_t characterClass,
                                                  Varnholt::Model::PurchaseMethod purchaseMethod) const;
    // Of the skin's products (CHARACTER_SKIN or LIVE2D_SKIN goods whose subtype is the code), the
    // first that is for sale, else the first; null (not logged) without one.
    const Varnholt::Model::Product* FindCharacterSkin(int32_t characterSkinType) const;
    // FindCharacterSkin's answer for every skin type that has one, in one pass over the products:
    // for screens that look up many skins at once. Valid while the table lives.
    std::unordered_map<int32_t, const Varnholt::Model::Product*> FindAllCharacterSkins() const;
    const Varnholt::Model::Product* FindCharacterRecover() const;
    const Varnholt::Model::Product* FindSupplyBox(std::string_view supplyBoxType) const;
    const Varnholt::Model::Product* FindRoulett(Varnholt::Model::PurchaseMethod purchaseMethod,
                                                int32_t amount) const;
    std::vector<const Varnholt::Model::Product*> FindRoulettes(Varnholt::Model::PurchaseMethod purchaseMethod,
                                                               int32_t amount) const;
    // The pass tickets of an episode read the product table of the holder (GameDB::product), not
    // this one: a single ticket has the amount 1, a premium one more.
    static const Varnholt::Model::Product* GetIlvennePassTicket(int32_t episode);
    static const Varnholt::Model::Product* GetPremiumIlvennePassTicket(int32_t episode);
    const Varnholt::Model::Product* GetChangeTicket(std::string_view subType) const;
    // Null (not logged) without one.
    const Varnholt::Model::Product* GetSkinTicket(int32_t skinCode) const;
    bool IsSkinWithTicket(int32_t skinCode) const { return GetSkinTicket(skinCode) != nullptr; }

    // Draws and the other payload lists.
    const RouletteData* FindRouletteData(std::string_view rouletteType) const;
    const RouletteGoodsGradeData* FindRouletteGradeData(std::string_view rouletteGrade) const;
    // The draw exists and now lies strictly between its start and its end.
    bool CheckSchedule(QeE_ROULETTE_TYPE rouletteType) const;
    // The draw's end while it lies ahead; now otherwise.
    engine::json::Instant GetExpiredTime(QeE_ROULETTE_TYPE rouletteType) const;
    const PotentialSkillData* FindPotentialSkillData(std::string_view subType) const;
    const PackData* FindPackData(std::string_view subType) const;
    const TicketType* FindTicket(std::string_view subType) const;
    const OfflineType* FindOfflineGoods(std::string_view subType) const;

    // The cosmetic tables.
    const FurnitureType* FindFurniture(std::string_view subType) const;
    const BackgroundType* FindBackground(std::string_view subType) const;
    const AvatarType* FindAvatar(std::string_view subType) const;
    const CharacterVoiceType* FindCharacterVoice(std::string_view subType) const;
    const CharacterVoiceType* FindCharacterVoiceBySkinCode(int32_t skinCode) const;
    const BgmType* FindBGM(std::string_view subType) const;
    const EmoticonType* FindEmoticon(std::string_view subType) const;
    const LanternType* FindLantern(std::string_view subType) const;
    const AnnounceType* FindAnnounce(std::string_view subType) const;
    const MonologueType* FindMonologue(std::string_view subType) const;
    const MonologueType* FindMonologueBySkinType(int32_t skinCode) const;
    // Id 0 answers null at once; no line either way.
    const ResearcherTitleType* FindResearcherTitle(int32_t id) const;
    const ResearcherTitleType* FindResearcherTitle(std::string_view subType) const;
    const PowcampDecoType* FindPowcampDeco(std::string_view subType) const;
    // A negative code answers null at once; no line either way.
    const MatchingCardType* FindMatchingCard(int32_t code) const;
    // No line.
    const MatchingCardType* FindMatchingCard(std::string_view subType) const;

private:
    void DataLoad();
    void SkinTicketList();
};
