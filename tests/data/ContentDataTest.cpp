#include "data/GameDB.h"
#include "data/GameDBLoader.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/PerkDB.h"
#include "data/tables/ProductDB.h"
#include "data/tables/QeProductConfig.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "data/text/LocalizationData.h"
#include "engine/assets/BundleAssetSource.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/assets/TextAsset.h"
#include "engine/net/HttpTransport.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/text/Format.h"
#include "model/records/FieldType.h"
#include "model/records/Goods.h"
#include "model/records/PurchaseMethod.h"
#include "net/api/ApiConstants.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/http/HttpRequestFactory.h"
#include "resources/QeResourceManager.h"
#include "resources/QeTextureLoader.h"
#include "support/TestServer.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <thread>

// The project's own game data, as the client meets it: the tables the test server serves from
// content/server and the bundles the build packs from content/, and the text tables.
namespace
{

std::string Source(const std::string& path)
{
    return std::string(VH_SOURCE_DIR) + "/" + path;
}

class ContentTablesTest : public engine::EngineFixture
{
protected:
    static void SetUpTestSuite()
    {
        vhtest::TestServerOptions options;
        options.extraArgs = {"--game-content", Source("content/server")};
        s_server = new vhtest::TestServer(options);
    }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        Morwick::Http::HttpRequestFactory::ResetForTests();
        engine::HttpTransport::ClosePooledConnections();
        ApiConstants::ResetForTests();
        ApiHostSettings hosts;
        hosts.liveHost = "live.invalid";
        ApiConstants::Configure(hosts, [] { return std::string("KR"); });
        ApiConstants::SetServerUrl(s_server->baseUrl() + "/api");
        QeResourceManager::ResetInstanceForTests();
        QeResourceManager::Instance().Init();
        // As the app does: the built-ins (the scenario files among them) are registered too.
        auto builtIns = std::make_shared<engine::DirectoryAssetSource>(Source("assets"));
        QeResourceManager::Instance().AddBundle(builtIns);
        QeResourceManager::Instance().SetBuiltInResources(builtIns);
        // The table bundle as the build packed it.
        auto tables = engine::BundleAssetSource::Open(std::string(VH_BINARY_DIR) +
                                                      "/content-server/" VH_APP_VERSION "/Android/tables.bundle");
        ASSERT_FALSE(tables.IsError()) << tables.ErrorMessage();
        QeResourceManager::Instance().AddBundle(tables.Value());
        // The shipped bundle with the game text, which the tables' rows look their texts up in.
        auto common =
            engine::BundleAssetSource::Open(std::string(VH_BINARY_DIR) + "/StreamingAssets/common.bundle");
        ASSERT_FALSE(common.IsError()) << common.ErrorMessage();
        QeResourceManager::Instance().AddBundle(common.Value());
        LocalizationDB::ResetForTests();
        LocalizationDB::StartTextLoad(nullptr);
        LocalizationDB::GameTextLoad();
    }
    void TearDown() override
    {
        EngineFixture::TearDown();
        // The loaded tables too: a later test (a league's tier mark) reads GameDB's tables.
        GameDB::Clear();
        LocalizationDB::ResetForTests();
        QeResourceManager::ResetInstanceForTests();
        ApiConstants::ResetForTests();
        engine::HttpTransport::ClosePooledConnections();
    }

    // Loads the tables with a fresh loader until it is initialised; false after ten real seconds.
    bool Load()
    {
        GameDBLoader* loader = GameDBLoader::Instance();
        (void)loader->Load();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!loader->isInitialized)
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step();
        }
        return true;
    }
    static size_t TableDownloads()
    {
        size_t count = 0;
        for (const vhtest::ReceivedRequest& request : s_server->Requests())
            if (request.url.rfind("/api/metaData/", 0) == 0 && request.url != "/api/metaData/hash/")
                ++count;
        return count;
    }

    engine::ScopedFakeServices services{11};
    static inline vhtest::TestServer* s_server = nullptr;
};

TEST_F(ContentTablesTest, EveryTableLoadsFromTheContentAndComesFromTheCacheTheSecondTime)
{
    s_server->Reset();
    ASSERT_TRUE(Load());
    // Nothing fails, and every text a table row asks for is worded.
    for (const engine::LogRecord& record : logs->Records())
    {
        if (record.level < engine::LogLevel::Warning)
            continue;
        EXPECT_EQ(record.text.find("[GameDB"), std::string::npos) << record.text;
        EXPECT_EQ(record.text.find("[LocalizationDB]"), std::string::npos) << record.text;
    }
    for (const GameDBJob& job : GameDBJobs())
    {
        if (!job.key.empty())
        {
            EXPECT_TRUE(logs->Contains("[GameDB] LoadFromServer: " + std::string(job.key))) << job.key;
        }
    }
    EXPECT_NE(GameDB::item, nullptr);
    EXPECT_NE(GameDB::character, nullptr);
    EXPECT_NE(GameDB::product, nullptr);
    EXPECT_NE(GameDB::league, nullptr);
    EXPECT_NE(GameDB::scenario, nullptr);
    const size_t downloads = TableDownloads();
    EXPECT_GE(downloads, 19u);

    // The stamps are the files' own: unchanged tables are read from the cache.
    world.Reset();
    SetUp();
    s_server->Reset();
    ASSERT_TRUE(Load());
    EXPECT_EQ(TableDownloads(), 0u);
}

// ---- Text tables ----

// The keys the start-up shows, before and after the game text is loaded: its own boxes and
// labels, the table loader's and the central error handling's boxes of a failed start. The
// download step's "리소스 다운로드 중입니다." is not worded yet: that step's test reads the key itself.
const char* const kStartUpKeys[] = {"확인",
                                    "취소",
                                    "예",
                                    "아니오",
                                    "재시도",
                                    "종료",
                                    "문의",
                                    "알림",
                                    "실패",
                                    "동의합니다",
                                    "이용약관",
                                    "개인정보 보호정책",
                                    "게임이 이미 종료되었습니다.",
                                    "진행중인 게임으로 재접속합니다.",
                                    "새로운 버전이 있습니다.\\n업데이트 하시겠습니까?",
                                    "새로운 버전으로 업데이트가 필요합니다.",
                                    "업데이트 정보 요청에 실패했습니다.\\n다시 시도하시겠습니까?",
                                    "서버 점검이 진행중입니다.",
                                    "점검안내",
                                    "오류가 발생하여, 재로그인이 필요합니다.",
                                    "계정 정보 요청 실패",
                                    "소셜 로그인에 실패했습니다.",
                                    "사용 정지된 아이디입니다.",
                                    "정지 계정",
                                    "게스트 로그인",
                                    "추가 리소스 다운로드를 시작합니다.",
                                    "리소스 다운로드에 실패했습니다.\\n네트워크 연결을 확인해주세요.",
                                    "전체크기",
                                    "재시도하려면 게임을 다시시작해주세요.",
                                    "코드가 맞지 않습니다. 잘못 입력했거나 유효기간이 지났는지 확인해주세요.",
                                    "푸시 등록에 실패했습니다. 로비 - 설정 - 푸시알림을 통해 변경해주세요.",
                                    "게임 정보를 불러오고 있습니다.",
                                    "데이터를 불러오지 못했습니다.\\n네트워크 상태를 확인해주세요.",
                                    "연결에 실패하였습니다\\n인터넷 상태를 확인하고\\n다시 시도해 주세요",
                                    "초기화 실패",
                                    "서버 요청이 실패했습니다.\\n네트워크 상태를 점검해주세요.",
                                    "서버 에러",
                                    "요청 시간 초과",
                                    "네트워크 오류",
                                    "통신 에러가 발생했습니다",
                                    "서버와 세션이 만료",
                                    "유저 정보가 없습니다.",
                                    "유저 정보가 일치하지 않습니다.\\n다시 계정을 선택해주세요.",
                                    "입장이 제한된 유저입니다."};

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ContentTextTest, TheBootTableWordsEveryStartUpKeyInKoreanAndEnglish)
{
    // The boot table is what the start screen carries before any bundle is there.
    const std::vector<LocalizationDataRawData> rows =
        LocalizationDB::ParseTable(ReadFile(Source("assets/Text/StartGameText.txt")));
    std::map<std::string, const LocalizationDataRawData*> byKey;
    for (const LocalizationDataRawData& row : rows)
    {
        EXPECT_TRUE(byKey.emplace(row.key, &row).second) << "twice: " << row.key;
        EXPECT_EQ(row.value.size(), LocalizationData::supportLanguageCount) << row.key;
    }
    for (const char* key : kStartUpKeys)
    {
        auto found = byKey.find(key);
        ASSERT_NE(found, byKey.end()) << key;
        const std::vector<std::string>& texts = found->second->value;
        EXPECT_FALSE(texts[0].empty()) << key << " (Korean)";
        EXPECT_FALSE(texts[1].empty()) << key << " (English)";
        // A Korean key is the Korean text itself; the English text is a translation.
        if (std::string(key).find('/') == std::string::npos)
        {
            EXPECT_EQ(texts[0], key);
        }
        EXPECT_NE(texts[1], texts[0]) << key;
    }
}

TEST(ContentTextTest, TheGameTextTemplateHasWholeRowsWithKoreanAndEnglish)
{
    const std::string bytes = ReadFile(Source("content/common/Text/LocalizationData.prefab"));
    std::shared_ptr<engine::ObjectTemplate> objectTemplate =
        engine::ParseObjectTemplate("LocalizationData.prefab", bytes);
    ASSERT_NE(objectTemplate, nullptr);
    LocalizationData data;
    ASSERT_TRUE(LocalizationData::ReadFromTemplate(*objectTemplate, data));
    ASSERT_FALSE(data.rawDataList.empty());
    EXPECT_EQ(data.count, static_cast<int>(data.rawDataList.size()));
    std::set<std::string> keys;
    for (const LocalizationDataRawData& row : data.rawDataList)
    {
        EXPECT_TRUE(keys.insert(row.key).second) << "twice: " << row.key;
        ASSERT_EQ(row.value.size(), LocalizationData::supportLanguageCount) << row.key;
        EXPECT_FALSE(row.value[0].empty()) << row.key;
        EXPECT_FALSE(row.value[1].empty()) << row.key;
    }
    // Every area the action log can name has its name; the random choices of match-making are
    // never the area a line is about.
    for (FieldType area : engine::Enum<FieldType>::Values())
    {
        const std::string_view name = engine::Enum<FieldType>::Name(area);
        if (area == FieldType::NONE || name.starts_with("RANDOM_"))
            continue;
        EXPECT_TRUE(keys.contains("Concept/Map_Name/" + std::string(name))) << name;
    }
}

TEST(ContentNoticeTest, EveryNoticePictureIsThereWithTheHashItsNoticeAnnounces)
{
    const nlohmann::json notices = nlohmann::json::parse(ReadFile(Source("content/server/notices.json")));
    ASSERT_TRUE(notices.contains("Korean"));
    ASSERT_TRUE(notices.contains("English"));
    for (const auto& [language, list] : notices.items())
    {
        ASSERT_TRUE(list.is_array()) << language;
        for (const nlohmann::json& notice : list)
        {
            const std::string name = notice.at("bsi").get<std::string>();
            SCOPED_TRACE(language + "/" + name);
            EXPECT_TRUE(QeTextureLoader::IsPlainFileName(name));
            const std::string bytes = ReadFile(Source("content/server/Promotion/" + language + "/" + name));
            ASSERT_FALSE(bytes.empty());
            EXPECT_EQ(QeTextureLoader::GetTextureHash(engine::crypto::AsBytes(bytes)),
                      notice.at("ihs").get<std::string>());
        }
    }
}

// ---- The prologue's rows ----

// What the prologue's scripted match names by code: its character, the enemy's look, the skill and
// perks, the items of its bag, its finds and its crafts, the enemy's set and its areas.
TEST_F(ContentTablesTest, EveryRowThePrologueNamesResolvesWithItsTextsAndPictures)
{
    s_server->Reset();
    ASSERT_TRUE(Load());
    auto match = engine::BundleAssetSource::Open(std::string(VH_BINARY_DIR) +
                                                 "/content-server/" VH_APP_VERSION "/Android/match.bundle");
    ASSERT_FALSE(match.IsError()) << match.ErrorMessage();
    QeResourceManager::Instance().AddBundle(match.Value());
    auto lobby = engine::BundleAssetSource::Open(std::string(VH_BINARY_DIR) +
                                                 "/content-server/" VH_APP_VERSION "/Android/lobby.bundle");
    ASSERT_FALSE(lobby.IsError()) << lobby.ErrorMessage();
    QeResourceManager::Instance().AddBundle(lobby.Value());
    auto& resources = QeResourceManager::Instance();

    const CharacterDB& characters = GameDB::TableOf(GameDB::character);
    const CharacterClassData* hero = characters.Find(4);
    ASSERT_NE(hero, nullptr);
    EXPECT_FALSE(hero->ability.empty()) << "the class's first ability row";
    EXPECT_NE(characters.FindSkinData(hero->defaultSkinCode), nullptr);
    EXPECT_NE(characters.GetCharacterName(4), "");
    for (int32_t skin : {hero->defaultSkinCode, 201})
    {
        SCOPED_TRACE(skin);
        EXPECT_NE(characters.FindSkinData(skin), nullptr);
        EXPECT_TRUE(resources.IsExistResource(engine::Format("CharFull_{0:00000}.png", skin)));
        EXPECT_TRUE(resources.IsExistResource(engine::Format("Fx_Event_Attack_Char_{0:00000}.png", skin)));
    }
    EXPECT_NE(GameDB::TableOf(GameDB::skill).Find(6001), nullptr);
    for (int32_t perk : {10001, 10101, 10201})
        EXPECT_NE(GameDB::TableOf(GameDB::perk).GetPerkData(perk), nullptr) << perk;
    // The prologue's own first perk is not one the research screen offers beside the others.
    for (const PerkData* main : GameDB::TableOf(GameDB::perk).GetPerkDatas())
        EXPECT_NE(main->id, 10001);

    const ItemDB& items = GameDB::TableOf(GameDB::item);
    for (int32_t code : {32004, 31007, 11001, 21008, 22017, 23006, 24009, 25008, 51013, 51012, 51010,
                         51004, 51201, 23201, 11301, 11401, 14008, 21007, 23013, 24008, 11007})
    {
        SCOPED_TRACE(code);
        const ItemData& row = items.Find(code);
        ASSERT_EQ(row.code, code);
        EXPECT_TRUE(LocalizationDB::Contains(engine::Format("Item/Name/{0}", code)));
        EXPECT_TRUE(LocalizationDB::Contains(engine::Format("Item/Desc/{0}", code)));
        EXPECT_GE(row.initialBundleQty, 1);
        EXPECT_TRUE(resources.IsExistResource(engine::Format("ItemIcon_{0:00000}.png", code)));
    }

    const FieldTypeDB& areas = GameDB::TableOf(GameDB::fieldType);
    for (int32_t code : {1, 3, 4, 7, 8, 9, 11, 12, 13, 15, 16, 17, 18, 20})
    {
        SCOPED_TRACE(code);
        const FieldTypeData* area = areas.Find(code);
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->mapType, MapType::TARSK);
        EXPECT_FALSE(area->Name().empty());
        EXPECT_TRUE(resources.IsExistResource(area->MapCode() + ".png")) << area->MapCode();
    }
    // The navigator leads to the trail for the steel plate.
    const FieldTypeData* trail = areas.GetMostAcquiarableFieldData(MapType::TARSK, 51004, nullptr);
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->code, 15);

    for (const engine::LogRecord& record : logs->Records())
    {
        if (record.level >= engine::LogLevel::Warning)
        {
            EXPECT_EQ(record.text.find("[LocalizationDB]"), std::string::npos) << record.text;
        }
    }
}

// Every goods a product grants (its own goods, a pack's contents, a draw's prizes) is one that the
// screens can find again: the subtype a screen asks the inventory or a table with is the one the
// product gives. A change ticket is found by the name of its offer (the profile card asks for
// NICKNAME_CHANGE_TICKET), a currency, booster, supply box or membership by its member name, the
// rest by the row of their table. A goods kind no screen is known to find fails until it is added.
TEST_F(ContentTablesTest, EveryGoodsAProductGrantsIsOneAScreenFinds)
{
    using Varnholt::Model::Goods;
    using Varnholt::Model::GoodsType;
    using Varnholt::Model::Product;
    s_server->Reset();
    ASSERT_TRUE(Load());
    const ProductDB& products = GameDB::TableOf(GameDB::product);
    const CharacterDB& characters = GameDB::TableOf(GameDB::character);
    ASSERT_FALSE(products.products.empty());

    // Why no screen finds the goods, or empty when one does. `product` is the product selling it,
    // null for a pack's contents or a draw's prize.
    const auto unfound = [&](const Goods& goods, const Product* product) -> std::string
    {
        const std::string& sub = goods.subType();
        const auto member = [&sub]<class E>(E) { return engine::Enum<E>::IsDefined(std::string_view(sub)); };
        const auto row = [](const void* found) { return found != nullptr; };
        bool found = false;
        switch (goods.goodsType())
        {
        case GoodsType::NONE:
            // A service sold by its product id (a perk or navigator set, a room): nothing keeps it.
            return product != nullptr ? std::string() : "a prize of no kind";
        case GoodsType::ASSET:
            found = member(Varnholt::Model::AssetType{});
            break;
        case GoodsType::CHARACTER:
        case GoodsType::CHARACTER_MAXGRADE:
            found = row(characters.Find(goods.GetIntSubType()));
            break;
        case GoodsType::CHARACTER_SKIN:
        case GoodsType::LIVE2D_SKIN:
        case GoodsType::LIVE2D_SKIN_TICKET:
        case GoodsType::EXPERIENCE_TICKET:
        case GoodsType::EXPERIENCE_SKIN:
            found = row(characters.FindSkinData(goods.GetIntSubType()));
            break;
        case GoodsType::POTENTIAL_SKILL:
            found = row(products.FindPotentialSkillData(sub));
            break;
        case GoodsType::BOOSTER:
        case GoodsType::BOOSTER_DURATION:
            found = member(Varnholt::Model::BoosterType{});
            break;
        case GoodsType::SUPPLY_BOX:
            found = member(Varnholt::Model::SupplyBoxType{});
            break;
        case GoodsType::MEMBERSHIP:
            found = member(Varnholt::Model::MembershipType{});
            break;
        case GoodsType::TICKET:
            found = row(products.FindTicket(sub)) || member(Varnholt::Model::InstantType{});
            break;
        case GoodsType::INSTANT:
            found = member(Varnholt::Model::InstantType{});
            break;
        case GoodsType::PACK:
            found = row(products.FindPackData(sub));
            break;
        case GoodsType::ROULETTE:
            // A season or pass draw by its draw's kind; the point draw by its price and count.
            found = row(products.FindRouletteData(sub)) ||
                    (product != nullptr &&
                     product->purchaseMethod == Varnholt::Model::PurchaseMethod::GORRINPOINT &&
                     products.FindRoulett(product->purchaseMethod, goods.amount) != nullptr);
            break;
        case GoodsType::FURNITURE:
            found = row(products.FindFurniture(sub));
            break;
        case GoodsType::BACKGROUND:
            found = row(products.FindBackground(sub));
            break;
        case GoodsType::ANNOUNCE:
            found = row(products.FindAnnounce(sub));
            break;
        case GoodsType::LANTERN:
            found = row(products.FindLantern(sub));
            break;
        case GoodsType::CHARACTER_VOICE:
            found = row(products.FindCharacterVoice(sub));
            break;
        case GoodsType::EMOTICON:
            found = row(products.FindEmoticon(sub));
            break;
        case GoodsType::AVATAR:
            found = row(products.FindAvatar(sub));
            break;
        case GoodsType::BGM:
            found = row(products.FindBGM(sub));
            break;
        case GoodsType::MONOLOGUE:
            found = row(products.FindMonologue(sub));
            break;
        case GoodsType::POWCAMP_DECO:
            found = row(products.FindPowcampDeco(sub));
            break;
        case GoodsType::RESEARCHER_TITLE:
            found = row(products.FindResearcherTitle(std::string_view(sub)));
            break;
        case GoodsType::OFFLINE:
            found = row(products.FindOfflineGoods(sub));
            break;
        case GoodsType::MATCHING_CARD:
            found = row(products.FindMatchingCard(std::string_view(sub)));
            break;
        case GoodsType::CHANGE_TICKET:
            found = member(ProductName{});
            break;
        default:
            return "no screen is known to find goods of this kind";
        }
        return found ? std::string() : "no screen finds the subtype \"" + sub + "\"";
    };

    size_t checked = 0;
    for (const Product& product : products.products)
    {
        SCOPED_TRACE(product.productId);
        EXPECT_EQ(unfound(product.goods, &product), "") << product.goods.goodsCode.value_or("");
        ++checked;
    }
    for (const PackData& pack : products.packs)
        for (const Goods& goods : pack.goodsList)
        {
            SCOPED_TRACE("pack " + pack.type);
            EXPECT_EQ(unfound(goods, nullptr), "") << goods.goodsCode.value_or("");
            ++checked;
        }
    for (const RouletteData& draw : products.roulettes)
        for (const RoulettePmf& prize : draw.pmf)
        {
            SCOPED_TRACE("draw " + draw.type);
            EXPECT_EQ(unfound(prize.goods, nullptr), "") << prize.goods.goodsCode.value_or("");
            ++checked;
        }
    EXPECT_GT(checked, products.products.size());

    // The shop's nickname change ticket is the one the profile card looks for.
    const Product* ticket = products.Find(QeProductConfig::GetProductId(ProductName::NICKNAME_CHANGE_TICKET));
    ASSERT_NE(ticket, nullptr);
    EXPECT_EQ(ticket->goods.goodsType(), GoodsType::CHANGE_TICKET);
    EXPECT_EQ(ticket->goods.subType(), engine::Enum<ProductName>::Name(ProductName::NICKNAME_CHANGE_TICKET));
}

// The steps open the item popup of fixed bag slots after a find or a craft ("Inven_04" after the
// first two crafts, "Inven_05" after the third, after the steel plate's craft and after the loot),
// so the quantities, kinds and recipes must put each new item there. The scripted bag keeps its
// items in order: a new item goes last, a used-up one leaves its place to the ones after it, a
// craft takes one of each material (from a stack, or the worn one), and wearing an item puts the
// one it replaces last. The crafting panel offers first a recipe whose materials are all held.
TEST_F(ContentTablesTest, ThePrologueBagPutsEachCraftInTheSlotItsStepOpens)
{
    s_server->Reset();
    ASSERT_TRUE(Load());
    const ItemDB& items = GameDB::TableOf(GameDB::item);
    struct Held
    {
        int32_t code;
        int32_t quantity;
    };
    std::vector<Held> bag;
    std::map<int32_t, int32_t> worn; // item kind -> code
    const auto take = [&](int32_t code) { bag.push_back({code, items.Find(code).initialBundleQty}); };
    const auto at = [&](size_t slot) { return slot >= 1 && slot <= bag.size() ? bag[slot - 1].code : 0; };
    const auto useOne = [&](int32_t code)
    {
        for (auto held = bag.begin(); held != bag.end(); ++held)
            if (held->code == code)
            {
                if (--held->quantity < 1)
                    bag.erase(held);
                return true;
            }
        for (auto& [kind, on] : worn)
            if (on == code)
            {
                worn.erase(kind);
                return true;
            }
        return false;
    };
    const auto holds = [&](int32_t code)
    {
        return std::any_of(bag.begin(), bag.end(), [&](const Held& held) { return held.code == code; }) ||
               std::any_of(worn.begin(), worn.end(), [&](const auto& on) { return on.second == code; });
    };
    // The first makeable recipe of the item in `slot`: its result, after the materials are used.
    const auto craft = [&](size_t slot)
    {
        const int32_t base = at(slot);
        for (const ItemData* result : items.Find(base).GetSynthesizableItems())
        {
            const int32_t a = result->augendItem.at(MapType::TARSK);
            const int32_t b = result->addendItem.at(MapType::TARSK);
            if (!holds(a) || !holds(b))
                continue;
            EXPECT_EQ(items.Combine(a, b).code, result->code);
            EXPECT_TRUE(useOne(a));
            EXPECT_TRUE(useOne(b));
            take(result->code);
            return result->code;
        }
        ADD_FAILURE() << "nothing to make of " << base;
        return 0;
    };
    const auto wear = [&](size_t slot)
    {
        const int32_t code = at(slot);
        const ItemData& row = items.Find(code);
        EXPECT_TRUE(row.IsEquipable()) << code;
        bag.erase(bag.begin() + static_cast<std::ptrdiff_t>(slot - 1));
        if (auto on = worn.find(row.itemTypeCode); on != worn.end())
            bag.push_back({on->second, 1});
        worn[row.itemTypeCode] = code;
    };

    take(32004);
    take(31007);
    for (int32_t code : {11001, 21008, 22017, 23006, 24009, 25008})
        worn[items.Find(code).itemTypeCode] = code;
    take(51013);             // steps 1 and 2
    ASSERT_EQ(at(2), 31007); // step 16: the bread, eaten
    EXPECT_EQ(items.Find(31007).itemType(), ItemType::HEALTH_FOOD);
    EXPECT_TRUE(useOne(31007));
    take(51010);             // steps 22 to 24; the broken glass of step 19 stays behind
    ASSERT_EQ(at(4), 51010); // step 25
    EXPECT_EQ(craft(4), 51201);
    ASSERT_EQ(at(4), 51201); // step 29
    EXPECT_EQ(craft(4), 23201);
    ASSERT_EQ(at(4), 23201); // step 32: a rare find, worn
    EXPECT_EQ(items.Find(23201).itemGrade, ItemGrade::RARE);
    wear(4);
    EXPECT_EQ(at(2), 51013); // step 34
    EXPECT_EQ(craft(2), 11301);
    ASSERT_EQ(at(5), 11301); // step 38: the new weapon, worn
    wear(5);
    EXPECT_EQ(items.Find(11301).itemType(), ItemType::WEAPON);
    take(51004);             // steps 48 and 49
    ASSERT_EQ(at(5), 51004); // step 50
    EXPECT_EQ(craft(5), 11401);
    ASSERT_EQ(at(5), 11401); // step 54: a rare weapon, worn
    EXPECT_EQ(items.Find(11401).itemGrade, ItemGrade::RARE);
    wear(5);
    EXPECT_EQ(bag.size(), 4u) << "step 66's loot then lands in slot 5";
}

// The second and third prologue stories: their texts replace every text line of their forms, and
// the third names the player only after its first-nickname popup.
TEST(ContentStoryTest, ThePrologueStoriesHaveALineForEveryTextLineAndTheThirdAsksTheName)
{
    std::map<std::string, std::string> bodies;
    {
        const std::string bytes = ReadFile(Source("content/common/Text/LocalizationData.prefab"));
        std::shared_ptr<engine::ObjectTemplate> objectTemplate =
            engine::ParseObjectTemplate("LocalizationData.prefab", bytes);
        ASSERT_NE(objectTemplate, nullptr);
        LocalizationData data;
        ASSERT_TRUE(LocalizationData::ReadFromTemplate(*objectTemplate, data));
        for (const LocalizationDataRawData& row : data.rawDataList)
            if (row.key == "Tutorial_2" || row.key == "Tutorial_3")
                bodies[row.key] = row.value[1];
    }
    for (const char* story : {"Tutorial_2", "Tutorial_3"})
    {
        SCOPED_TRACE(story);
        ASSERT_EQ(bodies.count(story), 1u);
        std::vector<std::string> lines;
        std::istringstream form(ReadFile(Source(std::string("content/story/Scripts/") + story + ".quil")));
        for (std::string line; std::getline(form, line);)
            lines.push_back(line);
        ASSERT_FALSE(lines.empty());
        size_t textLines = 0;
        size_t nickPopup = lines.size();
        for (size_t i = 0; i < lines.size(); ++i)
        {
            if (lines[i].rfind("@showNickChange", 0) == 0)
                nickPopup = i;
            if (lines[i].empty() || lines[i][0] == '@' || lines[i][0] == ';')
                continue;
            ++textLines;
        }
        const std::string& body = bodies[story];
        size_t bodyLines = 1;
        for (size_t at = body.find("\\n"); at != std::string::npos; at = body.find("\\n", at + 2))
            ++bodyLines;
        EXPECT_EQ(bodyLines, textLines);
        EXPECT_NE(lines.back().find("@endStory"), std::string::npos);
        if (std::string(story) == "Tutorial_3")
        {
            ASSERT_LT(nickPopup, lines.size()) << "the first nickname is chosen here";
            // The name is printed by the last text line, which comes after the popup.
            EXPECT_NE(body.substr(body.rfind("\\n")).find("{nickName}"), std::string::npos);
            size_t lastText = 0;
            for (size_t i = 0; i < lines.size(); ++i)
                if (!lines[i].empty() && lines[i][0] != '@' && lines[i][0] != ';')
                    lastText = i;
            EXPECT_GT(lastText, nickPopup);
        }
        else
        {
            EXPECT_EQ(body.find("{nickName}"), std::string::npos);
        }
    }
}

} // namespace
