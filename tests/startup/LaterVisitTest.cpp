// A whole start-up with every shipped step against the test server (sign-in, start-up settings,
// content server, notices, tables), then a return to the start scene after the sign-in: the later
// visit runs the restored sequence with the real steps and goes back to the lobby.

#include "StartSceneFixture.h"
#include "app/ClientComponents.h"
#include "core/ExpansionFiles.h"
#include "engine/platform/SignInServices.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UILabel.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiConstants.h"
#include "services/QeGameManager.h"
#include "startup/signin/HalvaneDeviceAccount.h"
#include "startup/signin/QeAuthTokenAcquirer_Halvane_Handler.h"
#include "startup/steps/StartStepEvents.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace
{
std::string ContentFolder(const std::string& sub)
{
    return std::string(VH_SOURCE_DIR) + "/content/" + sub;
}

class LaterVisitTest : public StartSceneFixture
{
protected:
    void SetUp() override
    {
        StartSceneFixture::SetUp();
        RegisterClientComponents();
        ExpansionFiles::Install(nullptr);
        // Every step object as the layout ships it.
        layoutSteps.clear();
        shippedSteps.assign(QeUIS_StartSceneUI::kFreshSteps.begin(), QeUIS_StartSceneUI::kFreshSteps.end());
        services.Device().SetDeviceUniqueId("5e0c3a1f-2b4d-4c6e-8f70-91a2b3c4d5e6");
        services.Device().SetLanguage(engine::SystemLanguage::English);
        signInBefore = engine::SignInServices::Current();
        engine::SignInServices::SetPartnerLibrary(std::make_shared<HalvaneDeviceAccount>());

        // The API base and the notice pictures on the test server, as scripts/run gives them.
        ApiConstants::ResetForTests();
        ApiHostSettings hosts;
        hosts.liveHost = "live.invalid";
        hosts.webResourceGlobal = server().baseUrl() + "/web";
        ApiConstants::Configure(hosts, [] { return std::string("KR"); });
        ApiConstants::SetServerUrl(server().baseUrl() + "/api");
        (void)server().Control("POST", "game/signin", nlohmann::json::object());
        (void)server().Control("POST", "game/init", nlohmann::json::object());
        (void)server().Control("POST", "game/startup", {{"dir", ContentFolder("server")}});
        nlohmann::json versions = nlohmann::json::object();
        for (const auto& entry : std::filesystem::directory_iterator(ContentFolder("server/metaData")))
            versions[entry.path().stem().string()] = 1;
        (void)server().Control(
            "POST", "game/meta",
            {{"prefix", "/api"}, {"versions", versions}, {"tablesDir", ContentFolder("server/metaData")}});
        (void)server().Control("POST", "game/pictures",
                               {{"base", "/web"}, {"dir", ContentFolder("server/Promotion")}});

        watch = StartStepEvents::Subscribe(
            [this](const StartStepEvent& e)
            {
                if (e.phase != StartStepPhase::Started)
                    return;
                started.push_back(e.step);
                versionLabels.insert(Screen()
                                         ->Owner()
                                         ->FindDescendant("GameVersion_Label")
                                         ->GetComponent<engine::ui::UILabel>()
                                         ->Text());
            });
    }
    void TearDown() override
    {
        watch = engine::Subscription();
        ExpansionFiles::Install(nullptr);
        StartSceneFixture::TearDown();
        // The partner's sign-in outlives the world: later tests find the platform as it was.
        QeAuthTokenAcquirer_Halvane_Handler::ResetStaticsForTests();
        engine::SignInServices::Restore(signInBefore);
    }

    // Runs frames of clock time, a moment of real time between them for the loopback server,
    // until the scene is active; false after thirty real seconds.
    bool RunUntilScene(QeE_GAMESCENE_TYPE scene)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (ActiveScene() != scene)
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step();
        }
        return true;
    }

    // The requests whose path (without the query) starts with the prefix, from the `from`-th on.
    static size_t Asked(const std::string& prefix, size_t from = 0)
    {
        const auto requests = server().Requests();
        size_t count = 0;
        for (size_t i = from; i < requests.size(); ++i)
            count += requests[i].url.rfind(prefix, 0) == 0 ? 1 : 0;
        return count;
    }

    template <size_t N> static std::vector<std::string> Names(const std::array<std::string_view, N>& steps)
    {
        return {steps.begin(), steps.end()};
    }

    engine::SignInServices::Installed signInBefore;
    std::vector<std::string> started;
    // The version label's texts while the steps started.
    std::set<std::string> versionLabels;
    engine::Subscription watch;
};

TEST_F(LaterVisitTest, AReturnToTheStartSceneAfterSignInRunsTheSevenRestoredStepsForRealIntoTheLobby)
{
    EnterStartScene();
    ASSERT_TRUE(RunUntilScene(QeE_GAMESCENE_TYPE::LobbyScene))
        << "at step " << (started.empty() ? "" : started.back());
    EXPECT_EQ(started, Names(QeUIS_StartSceneUI::kFreshSteps));
    ASSERT_TRUE(QeNetworkManager::Instance().isSigninSession);
    const int64_t userNum = QePlayerInfo::Instance().p_user()->userNum;
    EXPECT_GE(Asked("/api/authenticate"), 1u) << "a new device signs in with a token";
    EXPECT_EQ(versionLabels, (std::set<std::string>{"Version REAL." + ApiConstants::AppClientVersion()}));
    EXPECT_GT(Asked("/cdn/"), 0u);

    // A later visit: the restored sequence, each step the shipped one, and the lobby again.
    started.clear();
    versionLabels.clear();
    logs->Clear();
    const size_t before = server().Requests().size();
    QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::StartScene);
    ASSERT_TRUE(RunUntilScene(QeE_GAMESCENE_TYPE::StartScene));
    ASSERT_TRUE(RunUntilScene(QeE_GAMESCENE_TYPE::LobbyScene))
        << "at step " << (started.empty() ? "" : started.back());
    EXPECT_EQ(started, Names(QeUIS_StartSceneUI::kRestoredSteps));
    EXPECT_EQ(versionLabels, (std::set<std::string>{""})) << "the later visit keeps the layout's label";

    // What each restored step asks of the servers: the start-up settings, a sign-in, the tables'
    // versions, the notices and the cleared scenarios; no bundle and no
    // picture again.
    EXPECT_EQ(Asked("/api/init", before), 1u);
    // The sealed number is not stored on this platform: the partner's token signs in again, at once.
    EXPECT_EQ(Asked("/api/authenticate", before), 1u);
    EXPECT_EQ(Asked("/api/login", before), 0u);
    EXPECT_EQ(Asked("/api/metaData/hash", before), 1u);
    EXPECT_GE(Asked("/api/notices/", before), 1u);
    EXPECT_EQ(Asked("/api/scenario/clearedScenario", before), 1u);
    EXPECT_EQ(Asked("/cdn/", before), 0u) << "the bundles are loaded once per run";
    EXPECT_EQ(QePlayerInfo::Instance().p_user()->userNum, userNum) << "the same player";
    std::vector<std::string> errors;
    for (const engine::LogRecord& record : logs->Records())
        if (record.level == engine::LogLevel::Error)
            errors.push_back(record.text);
    EXPECT_EQ(errors, std::vector<std::string>{});
}
} // namespace
