/*
 * Drives a match to its end through the fixture's facade and checks what reaches the result
 * screen, the popup, the player list and the test server. A test first queues replies on the
 * server, then calls the facade, then moves time: RunFor advances the simulated clock past the
 * fetch's delay, while PumpUntil and Settle give the real connection time to deliver. The outcome
 * is read from scene components, from logLines and from the request list the server kept. Many of
 * these objects are process-wide, so SetUp and TearDown both put them back. BanExitResult on the
 * facade links the cases: it is true once a result was delivered, and tests that fetch again clear
 * it first.
 */
#include "MatchSessionFixture.h"
#include "core/TessLatencyLogger.h"
#include "core/TessPingChecker.h"
#include "engine/json/Json.h"
#include "engine/json/RecordWrite.h"
#include "engine/platform/FakeServices.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "match/presentation/ending/GameOverEffect.h"
#include "match/presentation/ending/GameWinEffect.h"
#include "match/presentation/result/Ingame_Result.h"
#include "match/presentation/result/Ingame_Result_Players.h"
#include "match/session/IngameRequestFailed.h"
#include "match/session/client/IngameRequest.h"
#include "match/session/client/WebSocketRequest.h"
#include "match/state/IngameEventManager.h"
#include "model/state/QePlayerInfo.h"
#include "net/http/HttpRequestFactory.h"
#include "support/ApiOnTestServer.h"
#include "support/QuietApiErrorPresenter.h"
#include "tutorial/QeTutorialManager.h"
#include "ui/popup/PopUpControl.h"
#include "ui/popup/PopupBuilder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <set>

using Varnholt::Model::BattleResult;

namespace
{

class BoxRecorder final : public vhtest::QuietApiErrorPresenter
{
public:
    std::vector<ApiBox> boxes;
    void ShowBox(ApiBox box) override { boxes.push_back(std::move(box)); }
};

// A match root of the given play mode, the result screen and the older popup, the API on the test
// server's result route and the socket object on its match socket.
class GameResultTest : public match_test::MatchSessionFixture
{
protected:
    // The match scene is the one shown: refusals take the match's rows.
    void PrepareWorld() override
    {
        // The scene loaders are empty, so changing scene builds nothing; the tests create the
        // components they need themselves.
        for (int index = 0; index <= 6; ++index)
            (void)engine::SceneManager::RegisterScene(index, "Scene" + std::to_string(index), [] {});
        engine::SceneManager::LoadScene(static_cast<int>(QeE_GAMESCENE_TYPE::Ingame));
        Step(0.0);
    }
    void SetUp() override
    {
        // The singletons outlive a test. A latency sample or a tutorial flag left by an earlier
        // one would change the request body or the path taken here, so they are reset before the
        // match starts.
        MatchSessionFixture::SetUp();
        Morwick::Http::HttpRequestFactory::ResetForTests();
        ApiConstants::ResetForTests();
        // Comes after the ApiConstants reset, so that the test server's address is what remains.
        vhtest::UseApiOn(server());
        IApiErrorPresenter::Install(presenter);
        QeNetworkManager::ResetInstanceForTests();
        QePlayerInfo::ResetInstanceForTests();
        QeTutorialManager::ResetForTests();
        TessLatencyLogger::Clear();
        PopUpControl::ResetInstanceForTests();
        popup = engine::SceneObject::Create("PopUp")->AddComponent<PopUpControl>();
        PopUpControl::inst(popup);
        // One scene object carries the result screen and the player list; single tests add the win
        // or defeat effect to it.
        screens = engine::SceneObject::Create("Result");
        resultScreen = screens->AddComponent<Ingame_Result>();
        players = screens->AddComponent<Ingame_Result_Players>();
        StartMatch(PlayMode::NORMAL);
    }
    void TearDown() override
    {
        // The handler writes to logLines through this, so it is detached before the match it
        // listens to is taken down.
        actionLog.Cancel();
        PopUpControl::ResetInstanceForTests();
        QeTutorialManager::ResetForTests();
        TessLatencyLogger::Clear();
        MatchSessionFixture::TearDown();
        // The presenter stays installed during the base teardown, so a box raised while the match
        // shuts down still has somewhere to go.
        IApiErrorPresenter::Install(nullptr);
        QeNetworkManager::ResetInstanceForTests();
        QePlayerInfo::ResetInstanceForTests();
        ApiConstants::ResetForTests();
    }

    // Tests call this again to change the play mode. The subscription is made after Init because
    // it has to hang on the event manager of the current Ingame::inst. logLines is not cleared, so
    // lines from an earlier start in the same test remain.
    void StartMatch(PlayMode mode)
    {
        Varnholt::Model::MyInfoData data;
        data.mode = static_cast<int32_t>(mode);
        Ingame::Init(data);
        actionLog = Ingame::inst->eventManager().OnActionLog.Subscribe(
            [this](AllLogType, std::string text, std::string) { logLines.push_back(std::move(text)); });
    }
    // Each object in the list answers one request, in order: a failure followed by a record with
    // rnk 4 makes the first fetch fail and the second succeed. Posting also starts the request
    // list afresh, which is why a test that loops over four cases can expect exactly two requests
    // in each.
    static void Answers(const nlohmann::json& answers)
    {
        server().Control("POST", "game/result", {{"answers", answers}});
    }
    static nlohmann::json Requests() { return server().Control("GET", "game/result").at("requests"); }

    // Runs the fetch's wait and then frames until the callback ran (or `count` requests arrived
    // and the request's answer had time to be handled, for fetches that never call back).
    void AwaitCalls(const int& calls, int expected)
    {
        // Two kinds of time are involved: 0.35 s of simulated time ends the fetch's delay, then
        // PumpUntil waits for the real HTTP answer. The expected number is a running total, so a
        // second fetch with the same counter waits for 2. The counter is taken by reference
        // because the callback changes it during the wait. A timeout ends only this helper; the
        // calling test goes on.
        RunFor(0.35);
        ASSERT_TRUE(PumpUntil([&] { return calls >= expected; }));
    }
    // Runs frames without moving the clock for a while of real time: a request that should not
    // come has had its chance.
    void Settle(int milliseconds)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < until)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step(0.0);
        }
    }
    // The methods the match socket received, in order.
    static std::vector<std::string> MatchMethods()
    {
        // Entries whose envelope is absent or not an object are skipped, but an envelope without a
        // method is kept as an empty string, so it would still show up in a comparison.
        std::vector<std::string> methods;
        const nlohmann::json received = server().Control("GET", "match/received");
        for (const auto& entry : received.at("envelopes"))
            if (entry.contains("envelope") && entry.at("envelope").is_object())
                methods.push_back(entry.at("envelope").value("method", ""));
        return methods;
    }
    void RunFor(double seconds)
    {
        // Time moves in whole frames of 0.05 s, so a wait is rounded up to a frame: 0.35 is about
        // seven frames.
        for (double t = 0; t < seconds; t += 0.05)
            Step(0.05);
    }

    std::shared_ptr<BoxRecorder> presenter = std::make_shared<BoxRecorder>();
    // These pointers are owned by the scene, not by the test. After DestroyImmediate on one of
    // them it must not be used again.
    PopUpControl* popup = nullptr;
    engine::SceneObject* screens = nullptr;
    Ingame_Result* resultScreen = nullptr;
    Ingame_Result_Players* players = nullptr;
    engine::Subscription actionLog;
    std::vector<std::string> logLines;
};

// The second caller is not queued behind the first. Its callback is dropped, so defeatCalls stays
// 0 even though the shared fetch succeeds.
TEST_F(GameResultTest, AWinAndADefeatPathTogetherFetchOnceAndOnlyTheFirstCallsBack)
{
    auto* winner = screens->AddComponent<GameWinEffect>();
    // The values come back further down: rnk as the rank, cnt 3 as p_carnivorousTenPlay, and sct
    // true as GetServerClose.
    Answers({{{"battleResult", {{"rnk", 1}, {"srk", 1}, {"cnt", 3}, {"sct", true}}}}});

    facade->StartWin("Alba");
    EXPECT_TRUE(QeNetworkManager::Instance().isGameWin) << "the win is marked before the wait";
    EXPECT_EQ(QeNetworkManager::Instance().previousPlayMode, PlayMode::NORMAL);
    // Even with one frame more from rounding this stops at 1.05 s, short of 1.1 s; the next 0.15 s
    // carries the clock past it.
    RunFor(1.0);
    EXPECT_TRUE(logLines.empty()) << "the line waits 1.1 s";
    RunFor(0.15);
    EXPECT_EQ(logLines, (std::vector<std::string>{"Alba(이)가 승리했습니다"}));

    // The defeat path asks too while the win's fetch still waits: one request goes out.
    int defeatCalls = 0;
    facade->GetGameResult([&](const std::optional<BattleResult>&) { ++defeatCalls; });
    RunFor(0.35);
    ASSERT_TRUE(PumpUntil([&] { return !winner->p_played().empty(); }));
    // A second request would need real time to arrive, so the count of one means something only
    // after this pause.
    Settle(200);
    EXPECT_EQ(Requests().size(), 1u);
    EXPECT_EQ(defeatCalls, 0);
    ASSERT_EQ(winner->p_played().size(), 1u);
    ASSERT_TRUE(winner->p_played()[0].result.has_value());
    EXPECT_EQ(winner->p_played()[0].result->rank, 1);
    EXPECT_FLOAT_EQ(winner->p_played()[0].delay, Ingame_Socket::kWinDelay);

    EXPECT_TRUE(facade->BanExitResult);
    EXPECT_EQ(QeGameManager::Instance().p_modeStatus(), QeE_GAME_MODE::PLAYEND);
    // A win leaves the status as no death notice set it.
    EXPECT_EQ(resultScreen->p_ResultStatus(), ResultStatus::NONE);
    EXPECT_TRUE(resultScreen->GetServerClose());
    EXPECT_EQ(QePlayerInfo::Instance().p_carnivorousTenPlay, 3);

    // A later win notification writes its line again but fetches nothing more. (The win sequence's
    // status request, unanswered here, writes its own line.)
    facade->StartWin("Alba");
    // Long enough for the 1.1 s before the line and the 0.35 s a fetch would wait, 1.45 s
    // together, so a second fetch would have gone out by now.
    RunFor(1.8);
    Settle(200);
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "Alba(이)가 승리했습니다"), 2);
    EXPECT_EQ(Requests().size(), 1u);
    EXPECT_EQ(winner->p_played().size(), 1u);
}

// A failure has to leave BanExitResult false. If it stayed set, the second call in each case would
// be refused and the result could not be fetched any more.
TEST_F(GameResultTest, AFetchWithoutAResultShowsItsPopupAndAllowsALaterTry)
{
    struct Case
    {
        const char* name;
        nlohmann::json failure;
    };
    // The failures lie at different levels: a reply lacking the result, a result that is null, an
    // envelope with an error code, and a plain HTTP error. The caller sees the same outcome for
    // all four.
    const std::vector<Case> cases{
        {"no rst", {{"noResult", true}}},
        {"null result", {{"nullResult", true}}},
        {"error envelope", {{"cod", 9000}, {"msg", "nope"}}},
        {"HTTP 500", {{"status", 500}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The previous case ended with a delivered result and an open popup. Both marks are
        // cleared by hand so that the checks below speak for this case alone.
        facade->BanExitResult = false;
        popup->isOpened = false;
        Answers({c.failure, {{"battleResult", {{"rnk", 4}}}}});

        int calls = 0;
        // Starts with a value, so an empty optional afterwards proves that the callback was handed
        // no result.
        std::optional<BattleResult> got{BattleResult{}};
        auto callback = [&](const std::optional<BattleResult>& result)
        {
            ++calls;
            got = result;
        };
        facade->GetGameResult(callback);
        AwaitCalls(calls, 1);
        EXPECT_FALSE(got.has_value());
        EXPECT_FALSE(facade->BanExitResult);
        ASSERT_TRUE(popup->IsOpen());
        ASSERT_NE(popup->Builder(), nullptr);
        EXPECT_EQ(popup->Builder()->title, "");
        ASSERT_EQ(popup->Builder()->popup.Substances().size(), 1u);
        EXPECT_EQ(popup->Builder()->popup.Substances()[0].text(), "NULL RESULT");

        // The next call fetches again and gets the result.
        facade->GetGameResult(callback);
        AwaitCalls(calls, 2);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->rank, 4);
        EXPECT_TRUE(facade->BanExitResult);
        // One failed request and one repeated by the caller; the failure itself triggers no retry.
        EXPECT_EQ(Requests().size(), 2u);
    }
}

TEST_F(GameResultTest, TheResultScreenGetsTheResultOfItsPlayMode)
{
    // Success is expected from srk, not rnk: srk 1 gives a won tutorial and srk 3 a lost one.
    // Training follows the tutorial code, true for Combat and false for Basic.
    struct Case
    {
        const char* name;
        PlayMode mode;
        QeE_TUTORIAL_CODE tutorial;
        nlohmann::json result;
        ResultStatus status;
        bool success;
        bool training;
        bool serverClose;
    };
    const std::vector<Case> cases{
        // Without serverCheckTime the screen hears that the server is not closing. A fetched result
        // leaves the status to the death notice (none here).
        {"normal, no check time",
         PlayMode::NORMAL,
         QeE_TUTORIAL_CODE::None,
         {{"rnk", 2}, {"cnt", 7}},
         ResultStatus::NONE,
         false,
         false,
         false},
        {"normal, check time false",
         PlayMode::RANK,
         QeE_TUTORIAL_CODE::None,
         {{"rnk", 2}, {"sct", false}},
         ResultStatus::NONE,
         false,
         false,
         false},
        {"tutorial won, combat training",
         PlayMode::TUTORIAL,
         QeE_TUTORIAL_CODE::Combat,
         {{"srk", 1}, {"sct", true}},
         ResultStatus::SCENARIO,
         true,
         true,
         true},
        {"tutorial lost, basic",
         PlayMode::TUTORIAL,
         QeE_TUTORIAL_CODE::Basic,
         {{"srk", 3}},
         ResultStatus::SCENARIO,
         false,
         false,
         false},
    };
    // The loop does not set the screen's status back. The cases that expect NONE therefore stand
    // before those that leave SCENARIO; keep that order when adding one.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        server().Control("POST", "game/result", {{"answers", {{{"battleResult", c.result}}}}});
        StartMatch(c.mode);
        QeTutorialManager::Instance().p_TutorialCode(c.tutorial);
        // A marker that no case sends. In a tutorial it must survive; otherwise it must be
        // overwritten, with 7 in the first case and with 0 in the second, whose record has no cnt.
        QePlayerInfo::Instance().p_carnivorousTenPlay = -1;
        // Set to the opposite of what most cases expect, so a false afterwards must have been
        // written by the fetch.
        resultScreen->SetServerClose(true);
        facade->BanExitResult = false;

        int calls = 0;
        facade->GetGameResult([&](const std::optional<BattleResult>&) { ++calls; });
        AwaitCalls(calls, 1);
        EXPECT_EQ(resultScreen->p_ResultStatus(), c.status);
        EXPECT_EQ(resultScreen->GetServerClose(), c.serverClose);
        ASSERT_TRUE(resultScreen->p_result().has_value());
        if (c.status == ResultStatus::SCENARIO)
        {
            EXPECT_EQ(resultScreen->p_isSuccess(), c.success);
            EXPECT_EQ(resultScreen->p_isBattleTraining(), c.training);
            EXPECT_EQ(QePlayerInfo::Instance().p_carnivorousTenPlay, -1) << "a tutorial stores nothing";
        }
        else
            EXPECT_EQ(QePlayerInfo::Instance().p_carnivorousTenPlay, c.result.value("cnt", 0));
    }
}

// The server's whole records (a rank match, a won tutorial, a won tournament final) reach the
// client with every reward field the result screen shows.
TEST_F(GameResultTest, EachResultPresetArrivesWithEveryRewardField)
{
    const nlohmann::json presets = server().Control("GET", "game/result/presets");
    ASSERT_EQ(presets.size(), 3u);
    // Each call starts a new match and clears the guard; without that the second preset would not
    // be requested, as the first result had already been delivered.
    auto fetch = [&](PlayMode mode) {
        StartMatch(mode);
        facade->BanExitResult = false;
        std::optional<BattleResult> received;
        int calls = 0;
        facade->GetGameResult([&](const std::optional<BattleResult>& result) {
            received = result;
            ++calls;
        });
        AwaitCalls(calls, 1);
        return received;
    };
    // Every field of the record is set by some preset.
    std::set<std::string> given;
    // Both sets grow over all presets, since a single preset need not fill every field.
    std::set<std::string> written;
    for (const auto& [name, record] : presets.items())
        for (const auto& [key, value] : record.items())
            given.insert(key);
    for (const auto& [name, record] : presets.items())
    {
        SCOPED_TRACE(name);
        Answers({{{"preset", name}}});
        // The mode has to suit the record: the tournament and scripted presets get their own
        // modes, and the remaining one is fetched as a rank match.
        const PlayMode mode = name == "tournament" ? PlayMode::TOURNURMENT
                              : name == "scripted" ? PlayMode::TUTORIAL
                                                   : PlayMode::RANK;
        const std::optional<BattleResult> received = fetch(mode);
        ASSERT_TRUE(received.has_value());
        // Writing the received record back to JSON gives it the server's own keys, so the
        // comparison runs over whatever the preset contains and needs no list of fields here.
        const nlohmann::json parsed = nlohmann::json::parse(engine::json::WriteText(*received));
        for (const auto& [key, value] : parsed.items())
            written.insert(key);
        for (const auto& [key, value] : record.items())
        {
            // For a nested object only the keys the preset gives are compared; further inner keys
            // written by the client do not fail the test. A missing plain or inner key reads as
            // null and is reported by name.
            if (!value.is_object())
                EXPECT_EQ(parsed.value(key, nlohmann::json()), value) << key;
            else
                for (const auto& [inner, innerValue] : value.items())
                    EXPECT_EQ(parsed.at(key).value(inner, nlohmann::json()), innerValue) << key << "." << inner;
        }
        // These hold for all three presets and are not simply the field of similar name: the
        // normal preset carries a gorrinpoint of 321, yet this getter gives 200.
        EXPECT_EQ(received->GetNomalReward_Gold(), 500);
        EXPECT_EQ(received->GetNormalReward_GorrinPoint(), 200);
    }
    // Equality works in both directions. A preset key the client loses fails, and so does a key
    // the client writes that no preset supplies.
    EXPECT_EQ(written, given);

    // A test's own fields replace the preset's; an unknown preset is refused.
    Answers({{{"preset", "normal"}, {"battleResult", {{"ggd", 7}, {"srk", 1}}}}});
    // ggd 7 and srk 1 come from the test, while 321 is still the preset's, so the two records are
    // merged field by field.
    const std::optional<BattleResult> mixed = fetch(PlayMode::RANK);
    ASSERT_TRUE(mixed.has_value());
    EXPECT_EQ(mixed->gainedGold, 7);
    EXPECT_EQ(mixed->showRank, 1);
    EXPECT_EQ(mixed->gorrinpoint, 321);
    EXPECT_THROW(Answers({{{"preset", "weekly"}}}), std::runtime_error);
}

// The static isTutorial flag decides here, not the play mode: the match is still NORMAL, and a
// match in TUTORIAL mode without the flag does fetch, as the test of the play modes shows.
TEST_F(GameResultTest, ATutorialShowsTheScriptedResultAtOnceAndNeverFetches)
{
    // A good answer is ready, so an unwanted fetch would succeed and be noticed through the
    // callback and the request list.
    Answers({{{"battleResult", {{"rnk", 1}}}}});
    QeTutorialManager::isTutorial = true;
    int calls = 0;
    facade->GetGameResult([&](const std::optional<BattleResult>&) { ++calls; });
    // Checked without running a frame: the screen is filled during the call itself.
    EXPECT_EQ(QeGameManager::Instance().p_modeStatus(), QeE_GAME_MODE::PLAYEND);
    EXPECT_EQ(resultScreen->p_ResultStatus(), ResultStatus::SCENARIO);
    EXPECT_FALSE(resultScreen->p_isSuccess());
    // Without a fetched record the screen shows one of its own, with no reward.
    ASSERT_TRUE(resultScreen->p_result().has_value());
    EXPECT_EQ(resultScreen->p_result()->rank, 0);
    EXPECT_EQ(resultScreen->p_result()->gainedGold, 0);
    // Well past the 0.35 s a fetch waits, so one that was merely delayed would have been sent.
    RunFor(0.6);
    Settle(200);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(Requests().empty());
    EXPECT_FALSE(facade->BanExitResult);
}

TEST_F(GameResultTest, TheRequestBodyIsTheLatencyReportUnderItsShortKeys)
{
    auto user = std::make_shared<Varnholt::Model::User>();
    // Larger than 32 bits can hold, so a narrowed number would not match in the body.
    user->userNum = 5000000001;
    QePlayerInfo::Instance().Initialize(UserApi::UserIdentity{}, user);
    // Samples are in seconds and the report in whole milliseconds: 40.4 becomes 40, 121.2 becomes
    // 121, and their mean of 80.8 becomes 81.
    TessLatencyLogger::UpdateLatency(0.0404f);
    TessLatencyLogger::UpdateLatency(0.1212f);
    TessLatencyLogger::disconnectCount = 2;
    Answers({{{"battleResult", nlohmann::json::object()}}});

    struct Case
    {
        const char* name;
        bool pingChecker;
        int pingMax, pingMin, pingAvg, pingCount;
    };
    // The order counts. The first report sends the two latency samples and clears them; the second
    // then shows what an empty report looks like.
    for (const Case& c :
         {Case{"with a ping checker", true, 91, 30, 61, 3}, Case{"without one", false, 0, 0, 0, 0}})
    {
        SCOPED_TRACE(c.name);
        engine::SceneObject* pinger = nullptr;
        if (c.pingChecker)
        {
            pinger = engine::SceneObject::Create("Ping");
            TessPingChecker* ping = pinger->AddComponent<TessPingChecker>();
            // Rounded like the latencies: 30.4 gives 30, 90.6 gives 91, and the mean of 182 / 3,
            // about 60.7, gives 61.
            for (float sample : {30.4f, 61.0f, 90.6f})
                ping->UpdatePing(sample);
        }
        facade->BanExitResult = false;
        const size_t before = Requests().size();
        int calls = 0;
        facade->GetGameResult([&](const std::optional<BattleResult>&) { ++calls; });
        AwaitCalls(calls, 1);
        const nlohmann::json requests = Requests();
        ASSERT_EQ(requests.size(), before + 1);
        const nlohmann::json& body = requests.back().at("body");
        EXPECT_EQ(body.at("unn"), 5000000001);
        EXPECT_EQ(body.at("isgm"), true);
        EXPECT_EQ(body.at("pimx"), c.pingMax);
        EXPECT_EQ(body.at("pimn"), c.pingMin);
        EXPECT_EQ(body.at("piav"), c.pingAvg);
        EXPECT_EQ(body.at("picn"), c.pingCount);
        if (before == 0)
        {
            // Milliseconds, rounded; the statistics are cleared once sent.
            EXPECT_EQ(body.at("lamx"), 121);
            EXPECT_EQ(body.at("lamn"), 40);
            EXPECT_EQ(body.at("laav"), 81);
            EXPECT_EQ(body.at("lacn"), 2);
            EXPECT_EQ(body.at("dicn"), 2);
        }
        else
        {
            // A report without samples has no minimum to give.
            EXPECT_EQ(body.at("lacn"), 0);
            EXPECT_EQ(body.at("lamn"), 0);
            EXPECT_EQ(body.at("lamx"), 0);
            EXPECT_EQ(body.at("dicn"), 0);
        }
        for (const char* key : {"clip", "osna", "osve", "devn", "isp", "seip", "ntyp", "lcod"})
            EXPECT_TRUE(body.contains(key)) << key;
        EXPECT_FALSE(body.contains("latencyMax")) << "long names are not sent";
        EXPECT_EQ(TessLatencyLogger::GetCount(), 0);
        // Removed at once, because the next case has to run with no ping checker in the scene.
        if (pinger != nullptr)
            engine::DestroyImmediate(pinger);
    }
}

TEST_F(GameResultTest, AFetchStoppedWhileWaitingForItsAnswerCallsNothing)
{
    // The server notes the request on arrival but holds the answer for 400 ms, which leaves a
    // window in which the fetch is sent and unanswered.
    Answers({{{"battleResult", {{"rnk", 1}}}, {"delayMs", 400}}});
    int calls = 0;
    facade->GetGameResult([&](const std::optional<BattleResult>&) { ++calls; });
    RunFor(0.35);
    ASSERT_TRUE(PumpUntil([] { return Requests().size() == 1; }));
    engine::DestroyImmediate(object);
    // Longer than the 400 ms delay, so the answer has had time to come back and find nobody
    // waiting.
    Settle(600);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(resultScreen->p_ResultStatus(), ResultStatus::NONE);
}

TEST_F(GameResultTest, TheStatusRequestFillsTheMatchingPlayerListAndAlwaysCallsBack)
{
    client->Connect(WsUrl("/match/room"), [] {});
    ASSERT_TRUE(PumpUntil([&] { return client->State() == IngameClientStates::Connected; }));
    const nlohmann::json statuses = {{{"unn", "Alba"}, {"unm", 5000000001}, {"rnk", 1}},
                                     {{"unn", "Brin"}, {"unm", 7}, {"rnk", 2}}};
    // The replies are used up in order: the first for BattleStatus, the second for
    // BattleStatusObserver, and the refusal for the third request.
    server().Control("POST", "match/scenario",
                     {{"methods",
                       {{"playerStatus",
                         {{{"result", {{"fieldCharacterStatus", statuses}}}},
                          {{"result", {{"fieldCharacterStatus", statuses}}}},
                          {{"code", 4023}, {"msg", "gone"}}}}}}});

    std::vector<std::shared_ptr<Varnholt::Model::BattleStatusResult>> heard;
    int calls = 0;
    auto callback = [&](std::shared_ptr<Varnholt::Model::BattleStatusResult> result)
    {
        ++calls;
        heard.push_back(std::move(result));
    };

    facade->BattleStatus(callback);
    ASSERT_TRUE(PumpUntil([&] { return calls == 1; }));
    ASSERT_NE(heard[0], nullptr);
    ASSERT_EQ(players->p_statuses().size(), 2u);
    EXPECT_EQ(players->p_statuses()[0].userNum, 5000000001);
    EXPECT_EQ(players->p_statuses()[1].userNickname, "Brin");
    EXPECT_FALSE(players->p_forObserver());

    // On the wire this is the same playerStatus request, as the method list below shows; the
    // difference lies only in how the client marks the list.
    facade->BattleStatusObserver(callback);
    ASSERT_TRUE(PumpUntil([&] { return calls == 2; }));
    EXPECT_TRUE(players->p_forObserver());
    EXPECT_EQ(players->p_updates(), 2);

    // A refusal leaves the list alone, is reported with its tag and still calls back.
    facade->BattleStatus(callback);
    ASSERT_TRUE(PumpUntil([&] { return calls == 3; }));
    EXPECT_EQ(heard[2], nullptr);
    EXPECT_EQ(players->p_updates(), 2);
    EXPECT_TRUE(logs->Contains("BattleStatus_gone"));
    EXPECT_EQ(logLines, (std::vector<std::string>{"플레이어가 존재하지 않습니다."}));
    EXPECT_EQ(MatchMethods(), (std::vector<std::string>{"playerStatus", "playerStatus", "playerStatus"}));

    // Without the list, and without a callback, a result goes nowhere and nothing fails.
    engine::DestroyImmediate(players);
    facade->BattleStatus(nullptr);
    facade->BattleStatus(callback);
    // The counter rises by one only, as the first of the two requests had no callback to run.
    ASSERT_TRUE(PumpUntil([&] { return calls == 4; }));

    // Without a match client the callback hears none at once.
    facade->CloseSocket();
    // No frames are run before the check, so the callback must have been called inside
    // BattleStatus.
    facade->BattleStatus(callback);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(heard.back(), nullptr);
}

// The refusal is built by hand and passed straight to the failure handler, so no match socket is
// involved. The result is fetched in all three modes, but the defeat count rises only in NORMAL.
TEST_F(GameResultTest, ADeadCharacterRefusalFetchesTheResultAndPlaysTheDefeatOutsideTeamModes)
{
    auto* loser = screens->AddComponent<GameOverEffect>();
    Answers({{{"battleResult", {{"rnk", 9}}}}});
    for (PlayMode mode : {PlayMode::NORMAL, PlayMode::TEAM, PlayMode::TEAM_PRIVATE})
    {
        SCOPED_TRACE(static_cast<int>(mode));
        StartMatch(mode);
        facade->BanExitResult = false;
        // The fetch leaves the mode status at PLAYEND, so each round has to begin as a running
        // match again.
        QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYING);
        const size_t before = Requests().size();
        const int losesBefore = loser->p_loseCount();

        auto request =
            std::make_shared<IngameRequest>(WebSocketRequest("move", 1, 0, engine::json::Value()), nullptr);
        WebSocketMessage reply;
        reply.id = 1;
        reply.code = 4006;
        request->SetResponse(reply);
        IngameRequestFailed::DebugIngameRequestFailed(facade, request, "Move");
        RunFor(0.35);
        // The wait ends when the screen shows rank 9, which is why the result is replaced with an
        // empty one at the end of each round; otherwise the last round's record would end this
        // wait at once.
        ASSERT_TRUE(PumpUntil(
            [&] { return resultScreen->p_result().has_value() && resultScreen->p_result()->rank == 9; }));
        EXPECT_EQ(Requests().size(), before + 1);
        EXPECT_EQ(loser->p_loseCount(), losesBefore + (mode == PlayMode::NORMAL ? 1 : 0));
        resultScreen->p_ResultStatus(ResultStatus::NONE);
        resultScreen->SetResult(BattleResult{});
    }
}

} // namespace
