#include "data/GameDB.h"
#include "data/GameDBLoader.h"
#include "data/text/LocalizationDB.h"
#include "data/text/LocalizationData.h"
#include "engine/assets/BundleAssetSource.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/assets/TextAsset.h"
#include "engine/net/HttpTransport.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/ObjectTemplate.h"
#include "model/records/FieldType.h"
#include "net/api/ApiConstants.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/http/HttpRequestFactory.h"
#include "resources/QeResourceManager.h"
#include "resources/QeTextureLoader.h"
#include "support/TestServer.h"
#include "support/TestWorld.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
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

} // namespace
