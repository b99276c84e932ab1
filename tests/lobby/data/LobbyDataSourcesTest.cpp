// The lobby start's data sources through its registry, against the test server: what answers before
// anything is registered, and what the registered managers do with answers, errors and silence.
#include "lobby/data/LobbyDataSources.h"

#include "engine/json/Json.h"
#include "lobby/live/QeBroadcastManager.h"
#include "lobby/pass/QeIlvennePassManager.h"
#include "lobby/quest/QeLobbyQuestManager.h"
#include "lobby/shell/LobbyStartSeams.h"
#include "model/state/AccountSeams.h"
#include "model/state/FurnitureHolders.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiFixture.h"
#include "story/QeQuillmereManager.h"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace
{

using api_test::ApiFixture;

// Larger than 32 bits can hold: it is 2^32 + 5, so a user number cut to 32 bits on its way would
// arrive as 5.
constexpr int64_t kUserNum = 4294967301;

// The seams and managers are global, so each test starts from Forget and decides itself whether to
// register the data sources. Where it does, RegisterLobbyDataSources has to come before SignIn.
class LobbyDataSourcesTest : public ApiFixture
{
protected:
    void SetUp() override
    {
        ApiFixture::SetUp();
        // Also run before the test, so that registrations left by other tests of the process can't
        // answer in place of the unregistered defaults.
        Forget();
        // Episode 2 with 120 points is what the registered load must bring back; a test below
        // reads it from the pass manager.
        server().Control("POST", "game/pass",
                         {{"userNum", kUserNum},
                          {"progress", {{{"episode", 2}, {"point", 120}, {"status", 1}}}},
                          {"notices", {{"English", nlohmann::json::array()}}},
                          {"collections", {{{"scd", 4}, {"vl", 1}, {"rwd", false}}}}});
        server().Control("POST", "game/lobby", {{"prefix", "/api"}});
    }
    void TearDown() override
    {
        ApiFixture::TearDown();
        Forget();
    }
    // Puts the seams back to what answers before registration and drops the managers that a
    // registration and sign-in brought in. A new manager behind the seams has to be reset here
    // too, or its state would reach the next test.
    static void Forget()
    {
        LobbyStartSeams::Reset();
        AccountSeams::Reset();
        IFurnitureHolders::Install(nullptr);
        QeIlvennePassManager::ResetInstanceForTests();
        QeLobbyQuestManager::ResetInstanceForTests();
        QeBroadcastManager::ResetInstanceForTests();
        QeQuillmereManager::ResetInstanceForTests();
    }
    // Signs the player in after the registration, so the sign-in makes the registered managers.
    static void SignIn()
    {
        auto user = std::make_shared<Varnholt::Model::User>();
        user->userNum = kUserNum;
        QePlayerInfo::Instance().Initialize(UserApi::UserIdentity{kUserNum, AuthProvider::NONE, "", ""},
                                            user);
    }

    // Runs the six loads of the lobby start that go through the registry and counts their reports.
    struct Reports
    {
        int count = 0;
        std::vector<std::optional<RequestDelegateError>> passErrors;
    };
    // The callbacks hold a reference to the reports and may run many frames later, so the Reports
    // object must live until the test has finished pumping. The two pass loads store their error
    // and count; the other three have no error to give and only count, which makes five reports in
    // all.
    void StartLoads(Reports& reports)
    {
        const auto passAnswer = [&reports](const std::optional<RequestDelegateError>& error)
        {
            reports.passErrors.push_back(error);
            ++reports.count;
        };
        LobbyStartSeams::IlvennePassManager().RequestIlvennePassProgress(passAnswer, true);
        LobbyStartSeams::IlvennePassManager().RequestIlvennePassNotice(passAnswer, true);
        LobbyStartSeams::LobbySkinCollection().RequestSkinCollection([&reports] { ++reports.count; });
        LobbyStartSeams::LobbyBroadcast().LoadMyBroadcastRoom([&reports] { ++reports.count; });
        LobbyStartSeams::LobbyBroadcast().RequestBroadcastListAll(0.0f, [&reports] { ++reports.count; });
    }
};

TEST_F(LobbyDataSourcesTest, BeforeRegistrationEveryLoadReportsAtOnceWithoutARequest)
{
    SignIn();
    Reports reports;
    StartLoads(reports);
    // Checked before any frame has run, so the callbacks must have been called inside StartLoads.
    // The frames that follow give a request the chance to show up.
    EXPECT_EQ(reports.count, 5);
    for (const auto& error : reports.passErrors)
        EXPECT_FALSE(error.has_value());
    RunFrames(3, 0.0);
    EXPECT_TRUE(server().Requests().empty());
}

TEST_F(LobbyDataSourcesTest, RegisteredLoadsAskTheServerAndReportOnceAnswered)
{
    RegisterLobbyDataSources();
    SignIn();
    Reports reports;
    StartLoads(reports);
    // The opposite of the unregistered case: no load may report before the server has answered.
    EXPECT_EQ(reports.count, 0);
    ASSERT_TRUE(PumpUntil([&] { return reports.count == 5; }));
    for (const auto& error : reports.passErrors)
        EXPECT_FALSE(error.has_value());
    // One request for each load, so none of them asks twice or is served by another's answer.
    EXPECT_EQ(server().Requests().size(), 5u);
    EXPECT_EQ(QeIlvennePassManager::Instance().p_ilvennePassProgressDic().at(2).point, 120);
}

TEST_F(LobbyDataSourcesTest, AnErrorReachesThePassCallersWhileTheOtherLoadsStaySilent)
{
    RegisterLobbyDataSources();
    SignIn();
    server().Control("POST", "game/pass/fail", {{"route", "progress"}, {"cod", 9300}});
    server().Control("POST", "game/pass/fail", {{"route", "collections"}, {"cod", 9300}});
    server().Control("POST", "game/lobby/fail", {{"route", "/broadcast/getInfo/{n}"}, {"cod", 9300}});
    // The live list gets no answer at all.
    server().Control("POST", "game/lobby/fail", {{"route", "/broadcast/getAllRoom"}, {"hold", true}});
    Reports reports;
    StartLoads(reports);
    ASSERT_TRUE(PumpUntil([&] { return reports.passErrors.size() == 2; }));
    // Two reports alone don't show that the other loads were sent. Waiting for all five requests,
    // then running some frames, gives their failures time to arrive before the count is checked.
    ASSERT_TRUE(PumpUntil([&] { return server().Requests().size() == 5u; }));
    RunFrames(5, 0.0);
    EXPECT_EQ(reports.count, 2);
    // The two answers may come in either order, so the test asks only that exactly one of them
    // carries an error.
    EXPECT_TRUE(reports.passErrors[0].has_value() != reports.passErrors[1].has_value())
        << "the progress failed, the notices answered";
}

TEST_F(LobbyDataSourcesTest, TheSummaryStateGoesToTheRegisteredManagers)
{
    RegisterLobbyDataSources();
    SignIn();
    IIlvennePassManager& pass = LobbyStartSeams::IlvennePassManager();
    struct Case
    {
        const char* json;
        std::optional<int32_t> activeEpisode;
    };
    // Each text is valid JSON, so Parse succeeds and any failure lies in reading the record. The
    // null clears the active pass, and so do a bare string and an episode that is not a number.
    const std::vector<Case> cases = {
        {R"({"userNum":1,"episode":3,"point":600,"status":1,"paid":false})", 3},
        {"null", std::nullopt},
        {R"("not a record")", std::nullopt},
        {R"({"episode":"three"})", std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.json);
        // A pass is put in place before each case. Without it, the cases that expect none would
        // hold even if the call did nothing.
        QeIlvennePassManager::Instance().p_activeIlvennePass = Varnholt::Model::IlvennePassProgress{};
        pass.p_activeIlvennePass(engine::json::Parse(c.json).Value());
        const auto& active = QeIlvennePassManager::Instance().p_activeIlvennePass;
        EXPECT_EQ(active ? std::optional<int32_t>(active->episode) : std::nullopt, c.activeEpisode);
    }
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "unreadable active pass"));

    Varnholt::Model::QuestProgress daily;
    daily.questId = 8;
    daily.renewalType = Varnholt::Model::QuestRenewalType::DAILY;
    LobbyStartSeams::LobbyQuestManager().Refresh({daily});
    // Clearing leaves no list at all, which is different from an empty one, so both checks are on
    // has_value.
    ASSERT_TRUE(QeLobbyQuestManager::Instance().questProgresses().has_value());
    LobbyStartSeams::LobbyQuestManager().ClearQuestList();
    EXPECT_FALSE(QeLobbyQuestManager::Instance().questProgresses().has_value());

    // Set through the seam and read back from the manager itself, which shows that both lead to
    // the same instance.
    LobbyStartSeams::StoryHost().p_currentStoryType(QeE_StoryType::ILVENNE_STORY);
    EXPECT_EQ(QeQuillmereManager::Instance().p_currentStoryType(), QeE_StoryType::ILVENNE_STORY);
}

} // namespace
