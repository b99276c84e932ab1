/*
 * Holds everything the shop can sell or grant and finds it again by id, goods type, subtype, price
 * or skin code. The payload lists arrive through the constructor, which then reads the cosmetic
 * tables from XML assets and gathers the skin tickets from the products. Lookups scan a list in
 * table order, so the first match wins, and they return pointers into this table's vectors. Most
 * single-row lookups report a miss through GameTable::Missing under their own name; the skin, skin
 * ticket and matching card lookups, the title lookup by number and the lists stay quiet.
 */
#include "data/tables/ProductDB.h"

#include "engine/json/Record.h"
#include "data/GameDB.h"
#include "data/XmlTable.h"
#include "data/tables/GameTable.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/text/Format.h"

using Varnholt::Model::GoodsType;
using Varnholt::Model::InstantType;
using Varnholt::Model::Product;
using Varnholt::Model::PurchaseMethod;

namespace
{

// The layouts tie each cosmetic asset to the names used inside it, and DataLoad uses each of them
// once. The names are plain text that has to agree with the asset, so renaming a C++ row class
// does not call for a change here.
constexpr XmlTable::Layout kFurnitureLayout{ProductDB::kFurnitureAsset, "FurnitureData", "Code",
                                            "Furniture_{0}"};
constexpr XmlTable::Layout kBackgroundLayout{ProductDB::kBackgroundAsset, "BackgroundTypeData",
                                             "BackgroundType", "BackgroundType_{0}"};
constexpr XmlTable::Layout kAvatarLayout{ProductDB::kAvatarAsset, "AvatarTypeData", "AvatarType",
                                         "AvatarType_{0}"};
constexpr XmlTable::Layout kCharacterVoiceLayout{ProductDB::kCharacterVoiceAsset, "CharacterVoiceTypeData",
                                                 "Type", "CharacterVoiceType_{0}"};
constexpr XmlTable::Layout kBgmLayout{ProductDB::kBgmAsset, "BgmTypeData", "Type", "BgmType_{0}"};
constexpr XmlTable::Layout kEmoticonLayout{ProductDB::kEmoticonAsset, "EmoticonTypeData", "Type",
                                           "EmoticonType_{0}"};
constexpr XmlTable::Layout kLanternLayout{ProductDB::kLanternAsset, "LanternTypeData", "Type",
                                          "LanternType_{0}"};
constexpr XmlTable::Layout kAnnounceLayout{ProductDB::kAnnounceAsset, "AnnounceTypeData", "Type",
                                           "AnnounceType_{0}"};
constexpr XmlTable::Layout kMonologueLayout{ProductDB::kMonologueAsset, "MonologueTypeData", "Type",
                                            "MonologueType_{0}"};
constexpr XmlTable::Layout kResearcherTitleLayout{ProductDB::kResearcherTitleAsset, "ResearcherTitleTypeData",
                                                  "Code", "ResearcherTitleType_{0}"};
constexpr XmlTable::Layout kPowcampDecoLayout{ProductDB::kPowcampDecoAsset, "PowcampDecoTypeData", "Code",
                                              "PowcampDecoType_{0}"};
// Shares the text "BackgroundType" with the background layout, but its name pattern is its own
// and, unlike its neighbours, has no "Type" before the underscore.
constexpr XmlTable::Layout kMatchingCardLayout{ProductDB::kMatchingCardAsset, "MatchingCardTypeData",
                                               "BackgroundType", "MatchingCard_{0}"};

// Row must offer a static From that builds one row from an XmlRow. The same missing-asset policy,
// FailsTable, goes with every cosmetic table, so they all treat an absent asset alike.
template <typename Row> std::vector<Row> ReadTable(const XmlTable::Layout& layout, std::string_view rowClass)
{
    return XmlTable::Read(layout, XmlTable::MissingAsset::FailsTable, rowClass,
                          [](const XmlRow& row) { return Row::From(row); });
}

// The comparison is on the exact text, case included. `lookup` is the name of the calling method
// and serves only the message, so that a miss can be traced to the method that asked.
template <typename Row>
const Row* ByType(const std::vector<Row>& rows, std::string_view subType, std::string_view lookup)
{
    if (const Row* row = GameTable::FindFirst(rows, [subType](const Row& r) { return r.p_type == subType; }))
        return row;
    return GameTable::Missing<Row>("[ProductDB.{0} data is null] subType = {1}", lookup, subType);
}

// The same for the payload rows, whose subtype member is `type`.
template <typename Row>
const Row* ByPayloadType(const std::vector<Row>& rows, std::string_view subType, std::string_view lookup)
{
    if (const Row* row = GameTable::FindFirst(rows, [subType](const Row& r) { return r.type == subType; }))
        return row;
    return GameTable::Missing<Row>("[ProductDB.{0} data is null] subType = {1}", lookup, subType);
}

// Enum values are compared with the subtype texts of the data by their member names, so those
// names are data too. A value without a member gives its number, which keeps log messages
// readable.
template <typename E> std::string MemberName(E value)
{
    return std::string(engine::Enum<E>::Name(value, std::to_string(engine::Enum<E>::ToUnderlying(value))));
}

// The kind of a product is not on the product itself but on the goods it grants.
bool IsGoods(const Product& product, GoodsType type)
{
    return product.goods.goodsType() == type;
}

// Schedules are compared in UTC, taken from the platform's wall clock service and not from the
// device's local time.
engine::json::Instant Now()
{
    return engine::Services::WallClock()->UtcNow();
}

// Both tickets of an episode carry the same subtype and are told apart by amount alone: exactly 1
// is the plain one, more than 1 the premium one. For episode 3 both have ILVENNE_PASS_3. The
// products come from the table stored in GameDB, which therefore has to be loaded first. A miss
// gives null without a report, because the two callers each report it under their own name.
const Product* PassTicket(int32_t episode, bool premium)
{
    const std::string subType = "ILVENNE_PASS_" + std::to_string(episode);
    const ProductDB& table = GameDB::TableOf(GameDB::product);
    return GameTable::FindFirst(table.products,
                                [&subType, premium](const Product& p)
                                {
                                    if (!IsGoods(p, GoodsType::TICKET) || p.goods.subType() != subType)
                                        return false;
                                    return premium ? p.goods.amount > 1 : p.goods.amount == 1;
                                });
}

} // namespace

// Lists the same assets that DataLoad reads. A new cosmetic table needs an entry here, a layout
// above and a line in DataLoad, or the two sets drift apart. The list is built on the first call
// and shared by reference afterwards.
const std::vector<std::string_view>& ProductDB::CosmeticAssets()
{
    static const std::vector<std::string_view> assets{
        kFurnitureAsset, kBackgroundAsset,      kAvatarAsset,      kCharacterVoiceAsset,
        kBgmAsset,       kEmoticonAsset,        kLanternAsset,     kAnnounceAsset,
        kMonologueAsset, kResearcherTitleAsset, kPowcampDecoAsset, kMatchingCardAsset};
    return assets;
}

// The payload lists are moved into the members before the body runs, and SkinTicketList relies on
// that, since it reads the member `products`. The XML assets must already be readable when a table
// is constructed.
ProductDB::ProductDB(Model model)
    : products(std::move(model.products)), roulettes(std::move(model.roulettes)),
      rouletteGrades(std::move(model.rouletteGrades)), potentialSkills(std::move(model.potentialSkills)),
      packs(std::move(model.packs)), tickets(std::move(model.tickets)),
      offlineGoods(std::move(model.offlines))
{
    DataLoad();
    SkinTicketList();
}

// Each list is assigned, not appended to, so another call would replace the rows and leave earlier
// pointers into them dangling.
void ProductDB::DataLoad()
{
    furniture = ReadTable<FurnitureType>(kFurnitureLayout, "FurnitureType");
    background = ReadTable<BackgroundType>(kBackgroundLayout, "BackgroundType");
    avatars = ReadTable<AvatarType>(kAvatarLayout, "AvatarType");
    characterVoices = ReadTable<CharacterVoiceType>(kCharacterVoiceLayout, "CharacterVoiceType");
    bgms = ReadTable<BgmType>(kBgmLayout, "BgmType");
    emoticons = ReadTable<EmoticonType>(kEmoticonLayout, "EmoticonType");
    lanterns = ReadTable<LanternType>(kLanternLayout, "LanternType");
    announces = ReadTable<AnnounceType>(kAnnounceLayout, "AnnounceType");
    monologues = ReadTable<MonologueType>(kMonologueLayout, "MonologueType");
    researcherTitles = ReadTable<ResearcherTitleType>(kResearcherTitleLayout, "ResearcherTitleType");
    powcampDecos = ReadTable<PowcampDecoType>(kPowcampDecoLayout, "PowcampDecoType");
    matchingCards = ReadTable<MatchingCardType>(kMatchingCardLayout, "MatchingCardType");
}

// Stores copies, so a ticket found through GetSkinTicket has another address than the same product
// in `products`; compare productId, not pointers. It appends without clearing, which is right for
// its single call from the constructor but would double the entries on a second one.
void ProductDB::SkinTicketList()
{
    for (const Product& product : products)
    {
        if (IsGoods(product, GoodsType::LIVE2D_SKIN_TICKET))
            skinTicket.push_back(product);
    }
}

// ---------------------------------------------------------------------------------------------
// Products
// ---------------------------------------------------------------------------------------------

const Product* ProductDB::Find(std::string_view productId) const
{
    if (const Product* row = GameTable::FindFirst(products, [productId](const Product& p)
                                                  { return p.productId == productId; }))
        return row;
    return GameTable::Missing<Product>("[ProductDB.Find data is null] productId = {0}", productId);
}

std::vector<const Product*> ProductDB::FindAllByType(GoodsType goodsType) const
{
    // An empty list is a normal answer here and is not reported. The pointers refer to `products`,
    // so they last no longer than this table.
    return GameTable::FindAll(products, [goodsType](const Product& p) { return IsGoods(p, goodsType); });
}

const Product* ProductDB::FindType(GoodsType goodsType, std::string_view subType) const
{
    // Type and subtype are compared together, because a subtype text only has meaning within its
    // goods type.
    if (const Product* row =
            GameTable::FindFirst(products, [&](const Product& p)
                                 { return IsGoods(p, goodsType) && p.goods.subType() == subType; }))
        return row;
    return GameTable::Missing<Product>("[ProductDB.FindType data is null] GoodsType = {0}  subType = {1}",
                                       MemberName(goodsType), subType);
}

const Product* ProductDB::FindCharacter(int32_t characterClass, PurchaseMethod purchaseMethod) const
{
    if (const Product* row = GameTable::FindFirst(products,
                                                  [&](const Product& p)
                                                  {
                                                      // The purchase method is part of the key, so a
                                                      // character offered for several kinds of payment has
                                                      // one product for each. There is no fallback: a
                                                      // character sold only by another method counts as
                                                      // missing.
                                                      return IsGoods(p, GoodsType::CHARACTER) &&
                                                             p.goods.GetIntSubType() == characterClass &&
                                                             p.purchaseMethod == purchaseMethod;
                                                  }))
        return row;
    return GameTable::Missing<Product>(
        "[ProductDB.FindCharacter data is null] characterClass = {0}  PurchaseMethod = {1}", characterClass,
        MemberName(purchaseMethod));
}

const Product* ProductDB::FindCharacterSkin(int32_t characterSkinType) const
{
    // Plain and Live2D skins share one number range here, so both goods types are searched for the
    // same skin code.
    const std::vector<const Product*> skins = GameTable::FindAll(
        products,
        [characterSkinType](const Product& p)
        {
            return (IsGoods(p, GoodsType::CHARACTER_SKIN) || IsGoods(p, GoodsType::LIVE2D_SKIN)) &&
                   p.goods.GetIntSubType() == characterSkinType;
        });
    // A skin without any product is a quiet null, unlike most lookups of a single product.
    if (skins.empty())
        return nullptr;
    for (const Product* product : skins)
    {
        // A skin may have products that cannot be bought, marked with the method NONE. The first
        // one with a real method is preferred, wherever it stands: for the methods NONE, A, B the
        // answer is the A product. Only when all are NONE does the first row answer.
        if (product->purchaseMethod != PurchaseMethod::NONE)
            return product;
    }
    return skins.front();
}

std::unordered_map<int32_t, const Product*> ProductDB::FindAllCharacterSkins() const
{
    // The same choice as FindCharacterSkin: the first product sold for something, else the first.
    std::unordered_map<int32_t, const Product*> found;
    // One pass serves all skins, which spares a caller with many skins a full scan for each. The
    // loop variable has to stay a reference, since its address is stored in the map.
    for (const Product& product : products)
    {
        if (!IsGoods(product, GoodsType::CHARACTER_SKIN) && !IsGoods(product, GoodsType::LIVE2D_SKIN))
            continue;
        // emplace leaves an existing entry alone and returns it, so the first product of a skin is
        // held at first. It gives way only while it has the method NONE and the new one does not:
        // for NONE, A, B the entry changes to A and B no longer replaces it. Both this and
        // FindCharacterSkin must change together to keep giving the same choice.
        const auto [at, added] = found.emplace(product.goods.GetIntSubType(), &product);
        if (!added && at->second->purchaseMethod == PurchaseMethod::NONE &&
            product.purchaseMethod != PurchaseMethod::NONE)
            at->second = &product;
    }
    return found;
}

const Product* ProductDB::FindCharacterRecover() const
{
    // The subtype in the data is the enum member's name. It is made once, outside the search, so
    // that the string is not built again for every product.
    const std::string recover = MemberName(InstantType::CHARACTER_RECOVER);
    if (const Product* row =
            GameTable::FindFirst(products, [&recover](const Product& p)
                                 { return IsGoods(p, GoodsType::INSTANT) && p.goods.subType() == recover; }))
        return row;
    return GameTable::Missing<Product>("[ProductDB.FindCharacterRecover data is null]");
}

const Product* ProductDB::FindSupplyBox(std::string_view supplyBoxType) const
{
    // The box type is given as text and compared exactly with the product's subtype, so the caller
    // must pass it spelled as in the data.
    if (const Product* row = GameTable::FindFirst(
            products, [supplyBoxType](const Product& p)
            { return IsGoods(p, GoodsType::SUPPLY_BOX) && p.goods.subType() == supplyBoxType; }))
        return row;
    return GameTable::Missing<Product>("[ProductDB.FindSupplyBox data is null] supplyBoxType = {0}",
                                       supplyBoxType);
}

std::vector<const Product*> ProductDB::FindRoulettes(PurchaseMethod purchaseMethod, int32_t amount) const
{
    return GameTable::FindAll(products,
                              [&](const Product& p)
                              {
                                  // The amount must match exactly: asking for 10 does not find a
                                  // product that grants 11 draws.
                                  return IsGoods(p, GoodsType::ROULETTE) &&
                                         p.purchaseMethod == purchaseMethod && p.goods.amount == amount;
                              });
}

const Product* ProductDB::FindRoulett(PurchaseMethod purchaseMethod, int32_t amount) const
{
    // Takes the first of the products FindRoulettes would list, so both apply the same conditions.
    // Only this single form reports an empty result.
    const std::vector<const Product*> found = FindRoulettes(purchaseMethod, amount);
    if (!found.empty())
        return found.front();
    return GameTable::Missing<Product>(
        "[ProductDB.FindRoulett data is null] purchaseMethod = {0}  amount = {1}", MemberName(purchaseMethod),
        amount);
}

const Product* ProductDB::GetIlvennePassTicket(int32_t episode)
{
    // Static, since PassTicket goes to the stored table by itself; `false` selects the ticket with
    // amount 1.
    if (const Product* row = PassTicket(episode, false))
        return row;
    return GameTable::Missing<Product>("[ProductDB.GetIlvennePassTicket data is null] episode = {0}",
                                       episode);
}

const Product* ProductDB::GetPremiumIlvennePassTicket(int32_t episode)
{
    // `true` selects the ticket with an amount above 1; a missing premium ticket is reported
    // separately from a missing plain one.
    if (const Product* row = PassTicket(episode, true))
        return row;
    return GameTable::Missing<Product>("[ProductDB.GetPremiumIlvennePassTicket data is null] episode = {0}",
                                       episode);
}

const Product* ProductDB::GetChangeTicket(std::string_view subType) const
{
    if (const Product* row = GameTable::FindFirst(
            products, [subType](const Product& p)
            { return IsGoods(p, GoodsType::CHANGE_TICKET) && p.goods.subType() == subType; }))
        return row;
    return GameTable::Missing<Product>("[ProductDB.GetChangeTicket data is null] subType = {0}", subType);
}

const Product* ProductDB::GetSkinTicket(int32_t skinCode) const
{
    // Searches the short list made at construction instead of all products. A skin without a
    // ticket gives null without a report.
    return GameTable::FindFirst(skinTicket,
                                [skinCode](const Product& p) { return p.goods.GetIntSubType() == skinCode; });
}

// ---------------------------------------------------------------------------------------------
// Draws and the other payload lists
// ---------------------------------------------------------------------------------------------

const RouletteData* ProductDB::FindRouletteData(std::string_view rouletteType) const
{
    // The type is kept as text in these rows, so callers holding the enum convert it with
    // MemberName first.
    if (const RouletteData* row = GameTable::FindFirst(roulettes, [rouletteType](const RouletteData& r)
                                                       { return r.type == rouletteType; }))
        return row;
    return GameTable::Missing<RouletteData>("[ProductDB.FindRouletteData data is null] rouletteType = {0}",
                                            rouletteType);
}

const RouletteGoodsGradeData* ProductDB::FindRouletteGradeData(std::string_view rouletteGrade) const
{
    // Grades are matched by their text as well; if a grade appears twice, the earlier row answers.
    if (const RouletteGoodsGradeData* row =
            GameTable::FindFirst(rouletteGrades, [rouletteGrade](const RouletteGoodsGradeData& r)
                                 { return r.grade == rouletteGrade; }))
        return row;
    return GameTable::Missing<RouletteGoodsGradeData>(
        "[ProductDB.FindRouletteGradeData data is null] rouletteGrade = {0}", rouletteGrade);
}

bool ProductDB::CheckSchedule(QeE_ROULETTE_TYPE rouletteType) const
{
    // A roulette without a row counts as closed, after FindRouletteData has reported the miss.
    const RouletteData* roulette = FindRouletteData(MemberName(rouletteType));
    if (roulette == nullptr)
        return false;
    const engine::json::Instant now = Now();
    // Both ends are exclusive: at the exact start or end instant the roulette is closed.
    return roulette->startDtm < now && now < roulette->endDtm;
}

engine::json::Instant ProductDB::GetExpiredTime(QeE_ROULETTE_TYPE rouletteType) const
{
    // The clock is read once, so the time compared and the time returned are the same instant.
    const engine::json::Instant now = Now();
    const RouletteData* roulette = FindRouletteData(MemberName(rouletteType));
    // Only the end is checked, so a roulette that has not started yet still gives its end. One
    // that is over or has no row gives the current time, which leaves a countdown at zero instead
    // of a negative span.
    if (roulette != nullptr && now < roulette->endDtm)
        return roulette->endDtm;
    return now;
}

const PotentialSkillData* ProductDB::FindPotentialSkillData(std::string_view subType) const
{
    // This and the next three lookups differ only in the list they search and the name they put in
    // the report. Their rows come from the payload and keep the subtype in `type`, hence
    // ByPayloadType and not ByType.
    return ByPayloadType(potentialSkills, subType, "FindPotentialSkillData");
}

const PackData* ProductDB::FindPackData(std::string_view subType) const
{
    return ByPayloadType(packs, subType, "FindPackData");
}

const TicketType* ProductDB::FindTicket(std::string_view subType) const
{
    return ByPayloadType(tickets, subType, "FindTicket");
}

const OfflineType* ProductDB::FindOfflineGoods(std::string_view subType) const
{
    return ByPayloadType(offlineGoods, subType, "FindOfflineGoods");
}

// ---------------------------------------------------------------------------------------------
// Cosmetic tables
// ---------------------------------------------------------------------------------------------

const FurnitureType* ProductDB::FindFurniture(std::string_view subType) const
{
    // From here on the rows come from the XML assets and keep the subtype in `p_type`. The method
    // name is passed as text, so it has to be changed by hand when a method is renamed.
    return ByType(furniture, subType, "FindFurniture");
}

const BackgroundType* ProductDB::FindBackground(std::string_view subType) const
{
    return ByType(background, subType, "FindBackground");
}

const AvatarType* ProductDB::FindAvatar(std::string_view subType) const
{
    return ByType(avatars, subType, "FindAvatar");
}

const CharacterVoiceType* ProductDB::FindCharacterVoice(std::string_view subType) const
{
    return ByType(characterVoices, subType, "FindCharacterVoice");
}

const CharacterVoiceType* ProductDB::FindCharacterVoiceBySkinCode(int32_t skinCode) const
{
    // Goes by the character skin a voice belongs to and not by its own subtype. If several voices
    // name the same skin, the first in the table answers.
    if (const CharacterVoiceType* row = GameTable::FindFirst(
            characterVoices, [skinCode](const CharacterVoiceType& r) { return r.p_skinCode == skinCode; }))
        return row;
    return GameTable::Missing<CharacterVoiceType>(
        "[ProductDB.FindCharacterVoiceBySkinCode data is null] skinCode = {0}", skinCode);
}

const BgmType* ProductDB::FindBGM(std::string_view subType) const
{
    return ByType(bgms, subType, "FindBGM");
}

const EmoticonType* ProductDB::FindEmoticon(std::string_view subType) const
{
    return ByType(emoticons, subType, "FindEmoticon");
}

const LanternType* ProductDB::FindLantern(std::string_view subType) const
{
    return ByType(lanterns, subType, "FindLantern");
}

const AnnounceType* ProductDB::FindAnnounce(std::string_view subType) const
{
    return ByType(announces, subType, "FindAnnounce");
}

const MonologueType* ProductDB::FindMonologue(std::string_view subType) const
{
    return ByType(monologues, subType, "FindMonologue");
}

const MonologueType* ProductDB::FindMonologueBySkinType(int32_t skinCode) const
{
    // The same kind of search as for voices, but the skin code of a monologue is kept in
    // p_characterSkinType.
    if (const MonologueType* row = GameTable::FindFirst(monologues, [skinCode](const MonologueType& r)
                                                        { return r.p_characterSkinType == skinCode; }))
        return row;
    return GameTable::Missing<MonologueType>(
        "[ProductDB.FindMonologueBySkinType data is null] skinCode = {0}", skinCode);
}

const ResearcherTitleType* ProductDB::FindResearcherTitle(int32_t id) const
{
    // 0 stands for no title and is answered before the search, so it never matches a row. Other
    // unknown ids also give null without a report, while the overload by subtype reports a miss.
    if (id == 0)
        return nullptr;
    return GameTable::FindFirst(researcherTitles,
                                [id](const ResearcherTitleType& r) { return r.p_code == id; });
}

const ResearcherTitleType* ProductDB::FindResearcherTitle(std::string_view subType) const
{
    return ByType(researcherTitles, subType, "FindResearcherTitle");
}

const PowcampDecoType* ProductDB::FindPowcampDeco(std::string_view subType) const
{
    return ByType(powcampDecos, subType, "FindPowcampDeco");
}

const MatchingCardType* ProductDB::FindMatchingCard(int32_t code) const
{
    // Only negative codes are turned away; 0 is searched for like any other code, unlike the id 0
    // of a researcher title.
    if (code < 0)
        return nullptr;
    return GameTable::FindFirst(matchingCards,
                                [code](const MatchingCardType& r) { return r.p_code == code; });
}

const MatchingCardType* ProductDB::FindMatchingCard(std::string_view subType) const
{
    // Searches directly and not through ByType, so an unknown subtype gives null without a report,
    // in line with the lookup by code.
    return GameTable::FindFirst(matchingCards,
                                [subType](const MatchingCardType& r) { return r.p_type == subType; });
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(ProductDB::Model)
