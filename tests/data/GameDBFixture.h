#pragma once

#include "core/TessFileHandler.h"
#include "data/GameDB.h"
#include "data/GameDBLoader.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/net/HttpTransport.h"
#include "engine/platform/FakeServices.h"
#include "net/api/ApiConstants.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/http/HttpRequestFactory.h"
#include "support/QuietApiErrorPresenter.h"
#include "resources/QeResourceManager.h"
#include "support/TestCertificates.h"
#include "support/TestServer.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace gamedb_test
{

// A version stamp for every job that reads a server table, so that a table joining the list needs
// no change in the tests; `versions` holds the stamps a test names, the rest count up from `stamp`.
inline nlohmann::json EveryJobVersion(nlohmann::json versions = nlohmann::json::object(), int stamp = 1)
{
    for (const GameDBJob& job : GameDBJobs())
    {
        if (!job.key.empty() && !versions.contains(job.key))
            versions[std::string(job.key)] = stamp++;
    }
    return versions;
}

// Records the boxes and scene changes the loader asks for.
class BoxRecorder final : public vhtest::QuietApiErrorPresenter
{
public:
    std::vector<ApiBox> boxes;
    int startSceneChanges = 0;

    // Nothing else of the presenter is reached by the loader.
    void ShowBox(ApiBox box) override { boxes.push_back(std::move(box)); }
    void ChangeToStartScene() override { ++startSceneChanges; }
    int32_t CurrentScreen() const override { return 0; }

    // Confirms the last box.
    void Confirm()
    {
        ApiBox box = boxes.back();
        if (box.handler)
            box.handler(ApiBoxAnswer::OK);
    }
};

// Two loopback game servers: `api` answers the version map on the API base and `meta` the tables
// on the static-data base, as the live configuration splits them. Fake platform services give
// the cache a temporary writable folder and plain preferences that outlive a world reset, so a
// second loader sees what the first one left.
class GameDBFixture : public engine::EngineFixture
{
protected:
    static void SetUpTestSuite()
    {
        vhtest::TestServerOptions tls;
        tls.tls = true;
        s_api = new vhtest::TestServer(tls);
        s_meta = new vhtest::TestServer();
    }
    static void TearDownTestSuite()
    {
        delete s_api;
        delete s_meta;
        s_api = s_meta = nullptr;
    }

    void SetUp() override
    {
        Forget();
        api().Reset();
        meta().Reset();
        ASSERT_TRUE(engine::HttpTransport::SetExtraTrustedCaFile(vhtest::TestCertificates::Shared().caFile));
        LocalizationDB::language = SupportLanguage::English;
        IApiErrorPresenter::Install(boxes);
        // The live API base is "https://{host}:10443/api"; a host text that carries the test
        // server's port and a path segment puts that base on the test server, below the prefix
        // kApiPrefix. The static-data base is the second server.
        ApiHostSettings hosts;
        hosts.liveHost = "localhost:" + std::to_string(api().tlsPort()) + "/v";
        hosts.metaBase = meta().baseUrl() + "/meta";
        ApiConstants::Configure(hosts, [] { return std::string("KR"); });
        RegisterTableAssets();
    }
    void TearDown() override
    {
        EngineFixture::TearDown();
        Forget();
        IApiErrorPresenter::Install(nullptr);
        QeResourceManager::ResetInstanceForTests();
    }

    // The XML assets the tables read while they are built (the built-in ones of the repository's
    // "content/tables/Tables" and the built-in "assets/Scenario", here in a memory bundle of their own, as the asset
    // bundles would carry them), registered with a fresh resource manager; `leaveOut` names one
    // to leave out.
    void RegisterTableAssets(std::string_view leaveOut = {}) { RegisterTableAssets({}, leaveOut); }
    // The same with some assets given as texts in place of the repository's files.
    void RegisterTableAssets(const std::map<std::string, std::string_view>& replaced, std::string_view leaveOut = {})
    {
        QeResourceManager::ResetInstanceForTests();
        QeResourceManager::Instance().Init();
        tableAssets = std::make_shared<engine::MemoryAssetSource>("tables");
        // Every file of the folders, so that a table joining the load brings its assets along.
        for (const char* folder : {"/content/tables/Tables", "/assets/Scenario"})
        {
            for (const auto& entry : std::filesystem::directory_iterator(std::string(VH_SOURCE_DIR) + folder))
            {
                const std::string name = entry.path().filename().string();
                if (!entry.is_regular_file() || name == leaveOut || replaced.contains(name))
                    continue;
                std::ifstream file(entry.path(), std::ios::binary);
                ASSERT_TRUE(file) << entry.path();
                tableAssets->AddText(name, std::string(std::istreambuf_iterator<char>(file), {}));
            }
        }
        for (const auto& [name, text] : replaced)
            tableAssets->AddText(name, text);
        QeResourceManager::Instance().AddBundle(tableAssets);
    }
    // A fresh world (the resource manager's back end goes with the old one) with the table assets
    // registered again.
    void ResetWorld()
    {
        world.Reset();
        RegisterTableAssets();
    }

    static constexpr const char* kApiPrefix = "/v:10443/api";
    static constexpr const char* kMetaPrefix = "/meta";

    static vhtest::TestServer& api() { return *s_api; }
    static vhtest::TestServer& meta() { return *s_meta; }

    static std::string FixtureTables() { return std::string(VH_SOURCE_DIR) + "/content/server/metaData"; }

    // The version map on the API server and the fixture tables (plus `extra`) on the meta server.
    void Serve(const nlohmann::json& versions, const nlohmann::json& extra = nlohmann::json::object())
    {
        api().Control("POST", "game/meta", {{"prefix", kApiPrefix}, {"versions", versions}});
        meta().Control("POST", "game/meta", {{"prefix", kMetaPrefix}, {"tablesDir", FixtureTables()}, {"tables", extra}});
    }
    static void Fail(vhtest::TestServer& server, nlohmann::json failure)
    {
        server.Control("POST", "game/meta/fail", failure);
    }
    static int Held(vhtest::TestServer& server)
    {
        return static_cast<int>(server.Control("GET", "game/meta/held").at("held").size());
    }
    static void Release(vhtest::TestServer& server, nlohmann::json which = nlohmann::json::object())
    {
        server.Control("POST", "game/meta/release", which);
    }
    // The paths asked of a server, in order.
    static std::vector<std::string> Asked(vhtest::TestServer& server)
    {
        std::vector<std::string> urls;
        for (const vhtest::ReceivedRequest& request : server.Requests())
            urls.push_back(request.url);
        return urls;
    }

    // Frames until the condition holds, at most thirty real seconds. The virtual clock moves by the
    // real time that passed, a frame at most, so the HTTP layer's silence limit means what it
    // means on a device: a loopback answer slowed down by a busy machine is not taken for silence.
    bool PumpUntil(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        auto last = std::chrono::steady_clock::now();
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            last = StepByRealTime(last);
        }
        return true;
    }
    // Frames for a little real time, for checks that nothing (more) happens.
    void PumpFor(std::chrono::milliseconds duration)
    {
        const auto end = std::chrono::steady_clock::now() + duration;
        auto last = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() < end)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            last = StepByRealTime(last);
        }
    }
    std::chrono::steady_clock::time_point StepByRealTime(std::chrono::steady_clock::time_point last)
    {
        const auto now = std::chrono::steady_clock::now();
        Step(std::min(engine::TestWorld::kFrame, std::chrono::duration<double>(now - last).count()));
        return now;
    }

    static GameDBLoader& Loader() { return *GameDBLoader::Instance(); }
    std::string CacheFile(const std::string& key) const
    {
        return TessFileHandler::GetWritablePath() + "/saved_data_" + key;
    }
    std::string Stamp(const std::string& key) const
    {
        return services.Preferences().GetString("MetaVersion/" + key);
    }

    engine::ScopedFakeServices services{3};
    std::shared_ptr<BoxRecorder> boxes = std::make_shared<BoxRecorder>();
    std::shared_ptr<engine::MemoryAssetSource> tableAssets;

private:
    static void Forget()
    {
        GameDB::Clear();
        Morwick::Http::HttpRequestFactory::ResetForTests();
        ApiConstants::ResetForTests();
        engine::HttpTransport::ClosePooledConnections();
    }

    static inline vhtest::TestServer* s_api = nullptr;
    static inline vhtest::TestServer* s_meta = nullptr;
};

} // namespace gamedb_test
