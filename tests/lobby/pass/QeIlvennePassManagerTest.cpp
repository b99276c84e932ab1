/*
 * Runs the pass manager against a test server and checks its caches, its requests, its refresh
 * events and the reward lists and icons it builds. The server tests put records in place through
 * the control routes, start a request with a callback, pump until it has answered, and then
 * compare the manager's dictionaries with what the server and the presenter saw. The paid tests
 * extend the same fixture with a listener that collects refresh events. The manager is a singleton
 * and the pass table a global, so the fixtures reset them to keep one test's state out of the
 * next. The list and icon tests at the end call the manager without any server.
 */
#include "lobby/pass/QeIlvennePassManager.h"

#include "core/QeBuildIdentity.h"
#include "data/GameDB.h"
#include "data/tables/IlvennePassDB.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiFixture.h"
#include "net/api/IlvennePassApi.h"
#include "support/ResourceFixture.h"

#include <chrono>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace
{

using api_test::ApiFixture;
using Varnholt::Model::IlvennePassProgress;
using Varnholt::Model::Notice;

// Larger than 32 bits can hold: it is 4294967296 + 5, so a user number cut to 32 bits anywhere on
// the way would turn into 5 and miss the expected paths.
constexpr int64_t kUserNum = 4294967301;

// The record leaves out userNum, yet the first test expects the parsed record to carry the
// player's number.
nlohmann::json Progress(int episode, int point, int status)
{
    return {{"episode", episode},
            {"point", point},
            {"status", status},
            {"paid", false},
            {"expireDtm", 1830297600000}};
}

nlohmann::json PassNotice(int id, const std::string& title)
{
    return {{"id", id}, {"typ", 6}, {"loc", "en"}, {"tit", title}, {"ctt", "text"}};
}

class QeIlvennePassManagerTest : public ApiFixture
{
protected:
    void SetUp() override
    {
        // The base goes first because the lines below already use the server it provides.
        ApiFixture::SetUp();
        QeIlvennePassManager::ResetInstanceForTests();
        auto user = std::make_shared<Varnholt::Model::User>();
        user->userNum = kUserNum;
        // The request paths contain the user number, so a player has to be signed in before a test
        // can ask for anything.
        QePlayerInfo::Instance().Initialize(UserApi::UserIdentity{kUserNum, AuthProvider::NONE, "", ""},
                                            user);
        // Two episodes with different states: 1 is running with 350 points, 3 is stopped with
        // 6000. The notices are keyed by language name, the same "English" that appears in the
        // notice path.
        server().Control(
            "POST", "game/pass",
            {{"progress", {Progress(1, 350, 1), Progress(3, 6000, 0)}},
             {"notices", {{"English", {PassNotice(601, "Episode 1"), PassNotice(602, "Episode 2")}}}}});
    }
    void TearDown() override
    {
        ApiFixture::TearDown();
        QeIlvennePassManager::ResetInstanceForTests();
    }

    QeIlvennePassManager& manager() { return QeIlvennePassManager::Instance(); }

    // The called flag keeps a callback that never came apart from one that came with neither list
    // nor error.
    struct ProgressAnswer
    {
        bool called = false;
        std::optional<std::vector<IlvennePassProgress>> list;
        std::optional<RequestDelegateError> error;
    };
    // Runs the progress request and waits for its callback (or gives up after the pump's limit).
    ProgressAnswer RequestProgress(bool isForce)
    {
        ProgressAnswer answer;
        manager().RequestIlvennePassProgress(
            [&answer](auto list, auto error)
            {
                answer.called = true;
                answer.list = std::move(list);
                answer.error = std::move(error);
            },
            isForce);
        // The pump's result is not checked here. A test that depends on the answer asserts called
        // itself.
        PumpUntil([&] { return answer.called; });
        return answer;
    }
    size_t RequestsTo(const std::string& path)
    {
        // The whole url must match, so a request for a single episode is not counted as one for
        // the list of all episodes.
        size_t count = 0;
        for (const vhtest::ReceivedRequest& request : server().Requests())
            count += request.url == "/api" + path ? 1 : 0;
        return count;
    }
};

TEST_F(QeIlvennePassManagerTest, ProgressIsCachedByEpisodeAndAskedAgainOnlyWhenForcedOrCleared)
{
    const std::string path = "/ilvenne/pass/progress/all/" + std::to_string(kUserNum);
    ProgressAnswer first = RequestProgress(true);
    ASSERT_TRUE(first.called);
    ASSERT_TRUE(first.list.has_value());
    EXPECT_FALSE(first.error.has_value());
    ASSERT_EQ(first.list->size(), 2u);
    EXPECT_EQ((*first.list)[0].episode, 1);
    EXPECT_EQ((*first.list)[0].point, 350);
    EXPECT_EQ((*first.list)[0].userNum, kUserNum);
    // The dictionary is keyed by episode number, not by position: the second record of the list is
    // found under 3.
    EXPECT_EQ(manager().p_ilvennePassProgressDic().at(3).point, 6000);
    EXPECT_EQ(RequestsTo(path), 1u);
    // The exact list proves that the overlay was shown once and hidden once, with nothing else
    // asked of the presenter.
    EXPECT_EQ(presenter->calls, (std::vector<std::string>{"ShowLoading 10", "HideLoading"}));

    // Cached: answered at once, inside the call, without a request or the overlay.
    presenter->calls.clear();
    // No pump runs between the call and the check, so the flag can be true only if the callback
    // ran inside the call.
    bool atOnce = false;
    manager().RequestIlvennePassProgress(
        [&](auto list, auto) { atOnce = list.has_value() && list->size() == 2; }, false);
    EXPECT_TRUE(atOnce);
    EXPECT_TRUE(presenter->calls.empty());

    // The lobby's clear empties the caches but keeps the active pass; the next request asks again.
    manager().p_activeIlvennePass = (*first.list)[0];
    manager().ClearCaching();
    EXPECT_TRUE(manager().p_ilvennePassProgressDic().empty());
    ASSERT_TRUE(manager().p_activeIlvennePass.has_value());
    EXPECT_EQ(manager().p_activeIlvennePass->episode, 1);
    // Not forced this time, so the second request can only come from the emptied cache.
    ProgressAnswer again = RequestProgress(false);
    EXPECT_TRUE(again.called);
    EXPECT_EQ(RequestsTo(path), 2u);
}

TEST_F(QeIlvennePassManagerTest, AFailedProgressRequestCallsBackWithTheErrorAndKeepsTheCache)
{
    // Fills the cache with two episodes first; otherwise there would be nothing for the failure to
    // keep.
    ASSERT_TRUE(RequestProgress(true).list.has_value());
    // The failure is set for the progress route alone and carries an error code and message,
    // unlike the notice test below, which fails with an HTTP status.
    server().Control("POST", "game/pass/fail", {{"route", "progress"}, {"cod", 9300}, {"msg", "refused"}});
    presenter->calls.clear();

    // Has to be forced: with the cache filled, an unforced call would be answered from it and
    // never meet the failure.
    ProgressAnswer failed = RequestProgress(true);
    ASSERT_TRUE(failed.called);
    EXPECT_FALSE(failed.list.has_value());
    ASSERT_TRUE(failed.error.has_value());
    // The overlay must be hidden after a failure too, or the player would be left behind it.
    EXPECT_EQ(presenter->calls, (std::vector<std::string>{"ShowLoading 10", "HideLoading"}));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[QeIlvennePassManager.RequestIlvennePassProgress]"));
    EXPECT_EQ(manager().p_ilvennePassProgressDic().size(), 2u);
}

TEST_F(QeIlvennePassManagerTest, WithoutASignedInPlayerNothingIsSentAndTheCallerHearsAnError)
{
    QePlayerInfo::ResetInstanceForTests();
    ProgressAnswer answer = RequestProgress(true);
    // The caller still gets its callback, so a screen waiting for the answer is not left hanging
    // when nothing could be sent.
    ASSERT_TRUE(answer.called);
    EXPECT_TRUE(answer.error.has_value());
    EXPECT_TRUE(server().Requests().empty());
}

TEST_F(QeIlvennePassManagerTest, NoticesOfThePassAreCachedAndAFailureKeepsTheCachedList)
{
    std::optional<std::vector<Notice>> notices;
    bool called = false;
    manager().RequestIlvennePassNotice(
        [&](auto list, auto error)
        {
            called = true;
            notices = std::move(list);
            EXPECT_FALSE(error.has_value());
        },
        true);
    ASSERT_TRUE(PumpUntil([&] { return called; }));
    ASSERT_TRUE(notices.has_value());
    ASSERT_EQ(notices->size(), 2u);
    EXPECT_EQ((*notices)[1].title, "Episode 2");
    // The platform part is worked out from the running build, so the expected path holds on
    // whichever platform the tests are built for.
    EXPECT_EQ(OnlyRequest().second,
              "/notices/ILVENNE_PASS/locale/English/" +
                  std::to_string(static_cast<int>(QeBuildPlatformExtension::GetBuildPlatform())));

    // A transport failure goes to the caller, not to the central box; the cached list stays.
    server().Control("POST", "game/pass/fail", {{"route", "notices"}, {"status", 500}});
    called = false;
    std::optional<RequestDelegateError> failure;
    manager().RequestIlvennePassNotice(
        [&](auto list, auto error)
        {
            called = true;
            EXPECT_FALSE(list.has_value());
            failure = std::move(error);
        },
        true);
    ASSERT_TRUE(PumpUntil([&] { return called; }));
    EXPECT_TRUE(failure.has_value());
    // The caller received the error and decides what to show, so the presenter must not have
    // opened a box of its own for the same failure.
    EXPECT_TRUE(presenter->boxes.empty());
    EXPECT_EQ(manager().p_ilvennePassNoticeList().size(), 2u);

    // Not forced with a cached list: at once.
    bool atOnce = false;
    manager().RequestIlvennePassNotice([&](auto list, auto) { atOnce = list && list->size() == 2; }, false);
    EXPECT_TRUE(atOnce);
}

TEST_F(QeIlvennePassManagerTest, ANewerRecordOfTheActiveEpisodeReplacesOrEndsTheActivePass)
{
    IlvennePassProgress running;
    running.episode = 2;
    running.status = 1;
    running.point = 100;
    // Set directly rather than through UpdateProgress, so the record cache starts empty. The count
    // at the end of the test relies on that.
    manager().p_activeIlvennePass = running;

    IlvennePassProgress other = running;
    other.episode = 5;
    other.status = 0;
    // The record is a stopped one, but of episode 5, so it must not end the active pass of episode
    // 2.
    manager().UpdateProgress(other);
    ASSERT_TRUE(manager().IsActiveIlvennePass(2));

    IlvennePassProgress newer = running;
    newer.point = 400;
    // Same episode and still running, so the active pass takes over the new record and goes from
    // 100 to 400 points.
    manager().UpdateProgress(newer);
    ASSERT_TRUE(manager().p_activeIlvennePass.has_value());
    EXPECT_EQ(manager().p_activeIlvennePass->point, 400);

    IlvennePassProgress stopped = newer;
    stopped.status = 0;
    // Same episode with status 0: the active pass is dropped instead of being replaced by a
    // stopped record.
    manager().UpdateProgress(stopped);
    EXPECT_FALSE(manager().p_activeIlvennePass.has_value());
    // Three updates leave two records, 5 and 2, because the two for episode 2 share a key. Ending
    // the active pass does not remove its record from the cache.
    EXPECT_EQ(manager().p_ilvennePassProgressDic().size(), 2u);
}

TEST_F(QeIlvennePassManagerTest, AnEpisodeIsAskedForUntilBothItsProgressAndItsRewardsAreCached)
{
    // The player also holds a reward of episode 2, so the check on episode 1 can tell whether
    // rewards of other episodes are left out.
    server().Control("POST", "game/pass",
                     {{"users",
                       {{std::to_string(kUserNum),
                         {{"progress", {Progress(1, 350, 1)}},
                          {"rewards",
                           {{{"episode", 1}, {"step", 1}, {"paid", false}, {"rewarded", true}},
                            {{"episode", 2}, {"step", 4}, {"paid", false}, {"rewarded", true}}}}}}}}});
    const std::string path = "/ilvenne/pass/progress/" + std::to_string(kUserNum) + "/1";
    struct Answer
    {
        bool called = false;
        std::optional<IlvennePassProgress> progress;
        std::vector<Varnholt::Model::IlvennePassReward> rewards;
        std::optional<RequestDelegateError> error;
    };
    // Sends the request and pumps until the callback has filled the answer, so the test can read
    // it like a return value.
    auto request = [&](int32_t episode, bool isForce)
    {
        Answer answer;
        manager().RequestIlvennePassEpisode(
            episode,
            [&answer](auto progress, auto rewards, auto error)
            {
                answer.called = true;
                answer.progress = std::move(progress);
                answer.rewards = std::move(rewards);
                answer.error = std::move(error);
            },
            isForce);
        PumpUntil([&] { return answer.called; });
        return answer;
    };

    // The progress list alone leaves the rewards uncached: the episode is still asked for.
    ASSERT_TRUE(RequestProgress(true).called);
    Answer first = request(1, false);
    ASSERT_TRUE(first.called);
    EXPECT_FALSE(first.error.has_value());
    ASSERT_TRUE(first.progress.has_value());
    // The points match what the list request had already cached, so it is the request count below
    // that shows the server was asked.
    EXPECT_EQ(first.progress->point, 350);
    ASSERT_EQ(first.rewards.size(), 1u) << "only the episode's own rewards";
    EXPECT_EQ(first.rewards[0].step, 1);
    EXPECT_EQ(RequestsTo(path), 1u);

    // Both cached: answered at once; forced: asked again.
    presenter->calls.clear();
    bool atOnce = false;
    manager().RequestIlvennePassEpisode(
        1, [&](auto progress, auto, auto) { atOnce = progress.has_value(); }, false);
    EXPECT_TRUE(atOnce);
    EXPECT_TRUE(presenter->calls.empty());
    EXPECT_TRUE(request(1, true).called);
    EXPECT_EQ(RequestsTo(path), 2u);

    // An episode the player never opened: no progress, and no rewards.
    Answer unopened = request(5, false);
    ASSERT_TRUE(unopened.called);
    EXPECT_FALSE(unopened.error.has_value());
    EXPECT_FALSE(unopened.progress.has_value());
    EXPECT_TRUE(unopened.rewards.empty());

    // A reward of a slot already held is not added twice; the paid one of the same step is its own.
    Varnholt::Model::IlvennePassReward again;
    again.episode = 1;
    again.step = 1;
    manager().UpdateReward(again);
    again.paid = true;
    manager().UpdateReward(again);
    // Episode 1 already held the free reward of step 1. The first update repeats that slot and
    // adds nothing, the second differs in paid and is added, which makes two.
    EXPECT_EQ(manager().p_ilvennePassRewardDic().at(1).size(), 2u);
}

// ---- Points, statuses and the paid requests ----

using Varnholt::Model::Goods;
using Varnholt::Model::GoodsType;

// A pass table of episode 1 whose last threshold is 300 points.
void UseShortEpisode()
{
    IlvennePassDB::Model model;
    for (int step = 1; step <= 3; ++step)
    {
        IlvennePassData row;
        row.episode = 1;
        row.chapter = step;
        row.step = step;
        // The thresholds are 100, 200 and 300, so 300 points complete the episode. The status and
        // purchase tests take their numbers from this.
        row.point = step * 100;
        row.goods = Goods(GoodsType::ASSET, "GOLD", 100);
        model.ilvennePass.push_back(row);
    }
    // The table is global. The paid fixture's TearDown removes it, so tests that do not call this
    // function run without a pass table.
    GameDB::ilvennePass = std::make_shared<IlvennePassDB>(std::move(model));
}

// A running record for the client's side. Negative hours put its end in the past, which is how the
// tests get an expired episode.
IlvennePassProgress Record(int32_t episode, int32_t point, std::chrono::hours left)
{
    IlvennePassProgress progress;
    progress.episode = episode;
    progress.point = point;
    progress.status = 1;
    progress.expireDtm = engine::Services::WallClock()->UtcNow() + left;
    return progress;
}

// The same time left as in Record, but in milliseconds since the epoch, the form in which the
// server's records hold expireDtm.
long long EpochMs(std::chrono::hours left)
{
    const auto at = engine::Services::WallClock()->UtcNow() + left;
    return std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
}

class QeIlvennePassManagerPaidTest : public QeIlvennePassManagerTest
{
protected:
    void TearDown() override
    {
        GameDB::ilvennePass.reset();
        QeIlvennePassManagerTest::TearDown();
    }
    struct Refresh
    {
        int32_t episode;
        QeE_ILVENNE_PASS_STATUS status;
        bool isForce;
        bool isGoLastStep;
    };
    // Events are kept in the order they were raised, so a test can check both how many came and
    // which one came last.
    std::vector<Refresh> refreshes;
    // The caller has to keep the returned subscription for as long as it wants events; letting go
    // of it ends the listening.
    engine::Subscription Listen()
    {
        return manager().AddOnRefreshScene(
            [this](int32_t episode, QeE_ILVENNE_PASS_STATUS status, bool isForce, bool isGoLastStep) {
                refreshes.push_back({episode, status, isForce, isGoLastStep});
            });
    }
    // The server's one record of each episode for the player (the pass routes change them).
    void Hold(std::vector<nlohmann::json> records)
    {
        server().Control("POST", "game/pass", {{"userNum", kUserNum}, {"progress", records}});
    }
    // The server's counterpart of Record. A purchase test gives both the same points and time
    // left, so client and server start from the same state.
    static nlohmann::json Held(int episode, int point, std::chrono::hours left)
    {
        return {{"userNum", kUserNum}, {"episode", episode}, {"point", point},
                {"status", 1},         {"paid", false},      {"expireDtm", EpochMs(left)}};
    }
};

TEST_F(QeIlvennePassManagerPaidTest, PassPointsRiseUpToTheWholeEpisodeOnlyWithAnActivePass)
{
    // Without an active pass the points have nowhere to go: no pass is created and no record is
    // stored.
    manager().AddActiveIlvennePassPoint(300);
    EXPECT_FALSE(manager().p_activeIlvennePass.has_value());
    EXPECT_TRUE(manager().p_ilvennePassProgressDic().empty());

    manager().p_activeIlvennePass = Record(1, 5900, std::chrono::hours(24));
    // 5900 + 300 would be 6200, but the points stop at 6000. No pass table is loaded in this test,
    // so the limit does not come from the short episode's 300.
    manager().AddActiveIlvennePassPoint(300);
    ASSERT_TRUE(manager().p_activeIlvennePass.has_value());
    EXPECT_EQ(manager().p_activeIlvennePass->point, 6000);
    EXPECT_EQ(manager().p_ilvennePassProgressDic().at(1).point, 6000) << "stored as the cached record too";
}

TEST_F(QeIlvennePassManagerPaidTest, AnEpisodesStatusTestsExpiryBeforeCompletion)
{
    UseShortEpisode();
    struct Case
    {
        int point;
        int hoursLeft;
        QeE_ILVENNE_PASS_STATUS expected;
    };
    // The second and third cases have the same 300 points and differ only in the time left. Expiry
    // is tested first, so a completed episode that has run out is EXPIRED and not CLEAR.
    const Case cases[] = {
        {150, 24, QeE_ILVENNE_PASS_STATUS::ACTIVE},
        {300, 24, QeE_ILVENNE_PASS_STATUS::CLEAR},
        {300, -1, QeE_ILVENNE_PASS_STATUS::EXPIRED},
        {150, -1, QeE_ILVENNE_PASS_STATUS::EXPIRED},
    };
    EXPECT_EQ(manager().GetProgressStatus(1), QeE_ILVENNE_PASS_STATUS::ACTIVE) << "nothing cached";
    for (const Case& c : cases)
    {
        // Each case overwrites the cached record of episode 1, so no reset is needed between them.
        manager().UpdateProgress(Record(1, c.point, std::chrono::hours(c.hoursLeft)));
        EXPECT_EQ(manager().GetProgressStatus(1), c.expected)
            << c.point << " points, " << c.hoursLeft << " h";
    }
    // Without a record there is no end date to have passed, so it does not count as expired.
    EXPECT_FALSE(QeIlvennePassManager::IsExpiredProgress(std::nullopt));
}

TEST_F(QeIlvennePassManagerPaidTest, BuyingThePassRaisesTheRefreshOfWhatWasBoughtAndWhetherTimeRanOut)
{
    UseShortEpisode();
    // Episode 1 ended two hours ago and episode 2 has a day left. The same purchase must therefore
    // raise two different statuses.
    Hold({Held(1, 150, std::chrono::hours(-2)), Held(2, 150, std::chrono::hours(24))});
    const engine::Subscription token = Listen();
    bool answered = false;
    manager().RequestPaidEpisode(Record(1, 150, std::chrono::hours(-2)), true,
                                 [&](auto progress, auto error)
                                 {
                                     answered = true;
                                     EXPECT_FALSE(error.has_value());
                                     ASSERT_TRUE(progress.has_value());
                                     EXPECT_TRUE(progress->paid);
                                 });
    ASSERT_TRUE(PumpUntil([&] { return answered; }));
    // A null callback is allowed, and the refresh is raised all the same. The test waits for the
    // event because there is no answer to wait for.
    manager().RequestPaidEpisode(Record(2, 150, std::chrono::hours(24)), false, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return refreshes.size() == 2; }));
    EXPECT_EQ(refreshes[0].status, QeE_ILVENNE_PASS_STATUS::DISABLE_PREMIUM_PAID_EPISODE);
    EXPECT_EQ(refreshes[1].status, QeE_ILVENNE_PASS_STATUS::PAID_EPISODE);
    EXPECT_TRUE(refreshes[1].isForce);
    EXPECT_TRUE(refreshes[1].isGoLastStep);
}

TEST_F(QeIlvennePassManagerPaidTest, BoughtPointsThatReachTheLastThresholdClearEvenAnExpiredEpisode)
{
    UseShortEpisode();
    // From 100 points: bought points, time left, the refresh.
    const struct
    {
        int bought;
        int hoursLeft;
        QeE_ILVENNE_PASS_STATUS expected;
    } cases[] = {
        {200, -2, QeE_ILVENNE_PASS_STATUS::CLEAR},
        {100, -2, QeE_ILVENNE_PASS_STATUS::DISABLE_PAID_STEP_LEVEL},
        {100, 24, QeE_ILVENNE_PASS_STATUS::PAID_STEP_LEVEL},
    };
    const engine::Subscription token = Listen();
    for (const auto& c : cases)
    {
        // The purchase of the previous case raised the server's points, so the record is put back
        // to 100 before each case.
        Hold({Held(1, 100, std::chrono::hours(c.hoursLeft))});
        // The subscription lives across all cases, so each one waits for one event more than there
        // were before it.
        const size_t before = refreshes.size();
        manager().RequestPaidPoint(Record(1, 100, std::chrono::hours(c.hoursLeft)), c.bought, false, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return refreshes.size() == before + 1; }));
        EXPECT_EQ(refreshes.back().status, c.expected) << c.bought << " bought, " << c.hoursLeft << " h";
    }
}

TEST_F(QeIlvennePassManagerPaidTest, StoppingLeavesNoActivePassAndResumingMakesTheAnswerActive)
{
    Hold({Held(2, 400, std::chrono::hours(24))});
    manager().p_activeIlvennePass = Record(2, 400, std::chrono::hours(24));
    bool stopped = false;
    manager().RequestUpdateEpisodeStatus(*manager().p_activeIlvennePass, QeE_ILVENNE_PASS_STATUS::DISABLE,
                                         [&](auto progress, auto) { stopped = progress.has_value(); });
    ASSERT_TRUE(PumpUntil([&] { return stopped; }));
    // The answer is a record that is no longer running, and it takes the active pass away rather
    // than staying as a stopped one.
    EXPECT_FALSE(manager().p_activeIlvennePass.has_value());

    bool resumed = false;
    // No pass is active at this point, so the one found afterwards must come from the server's
    // answer to this request.
    manager().RequestUpdateEpisodeStatus(Record(2, 400, std::chrono::hours(24)),
                                         QeE_ILVENNE_PASS_STATUS::ACTIVE,
                                         [&](auto progress, auto) { resumed = progress.has_value(); });
    ASSERT_TRUE(PumpUntil([&] { return resumed; }));
    ASSERT_TRUE(manager().p_activeIlvennePass.has_value());
    EXPECT_EQ(manager().p_activeIlvennePass->episode, 2);
}

TEST_F(QeIlvennePassManagerPaidTest, ARefreshHandlerMayDropItsOwnTokenWhileCalled)
{
    Hold({Held(1, 250, std::chrono::hours(24))});
    // An optional, so that the handler can drop its own subscription from inside the call.
    std::optional<engine::Subscription> self;
    int calledSelf = 0;
    self = manager().AddOnRefreshScene(
        [&](int32_t, QeE_ILVENNE_PASS_STATUS, bool, bool)
        {
            ++calledSelf;
            self.reset();
        });
    // Subscribed after the handler that removes itself. It must still be reached in the same
    // raise, so the removal must not upset the walk through the handlers.
    const engine::Subscription other = Listen();
    bool answered = false;
    manager().RequestReward(1, 2, false, [&](auto reward, auto) { answered = reward.has_value(); });
    // Waits for both the callback and the event, so the test does not depend on which of them
    // comes first.
    ASSERT_TRUE(PumpUntil([&] { return answered && !refreshes.empty(); }));
    EXPECT_EQ(calledSelf, 1);
    EXPECT_EQ(refreshes[0].status, QeE_ILVENNE_PASS_STATUS::ACTIVE) << "nothing cached for the episode";
    // Collecting a reward leaves the list where the player is, while buying the pass asks for a
    // jump to the last step.
    EXPECT_FALSE(refreshes[0].isGoLastStep);
    EXPECT_EQ(manager().p_ilvennePassRewardDic().at(1).size(), 1u);

    // A second raise reaches only the remaining handler.
    manager().RequestReward(1, 2, false, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return refreshes.size() == 2; }));
    EXPECT_EQ(calledSelf, 1);
    EXPECT_EQ(manager().p_ilvennePassRewardDic().at(1).size(), 1u) << "the same slot is not stored twice";
}

// ---- Reward lists ----

std::vector<const IlvennePassData*> Rows(const std::vector<IlvennePassData>& rows)
{
    std::vector<const IlvennePassData*> pointers;
    for (const IlvennePassData& row : rows)
        pointers.push_back(&row);
    return pointers;
}

IlvennePassData Giving(Goods goods)
{
    IlvennePassData row;
    row.episode = 1;
    row.goods = std::move(goods);
    return row;
}

// Turns each entry into text such as "1-GOLD x200", so that a failed comparison prints readable
// lists. The code in front of the amount already holds the number of its kind: GOLD made as an
// ASSET reads "1-GOLD".
std::vector<std::string> Listed(const std::vector<Goods>& list)
{
    std::vector<std::string> out;
    for (const Goods& goods : list)
        out.push_back(goods.goodsCode.value_or("?") + " x" + std::to_string(goods.amount));
    return out;
}

TEST(QeIlvennePassRewardListTest, MergesIntoCopiesAndOrdersByKindThenByEachKindsOrder)
{
    QeIlvennePassManager::ResetInstanceForTests();
    struct Case
    {
        const char* name;
        std::vector<IlvennePassData> rows;
        std::vector<std::string> expected;
    };
    // The rows are given in a different order from the expected one wherever order matters. Equal
    // goods add up, 100 + 100 gold to 200. Skins sort by number, 7 before 12, where a comparison
    // as text would put 12 first. The offensive box comes before the ice box although it was given
    // last.
    const std::vector<Case> cases = {
        {"100 gold twice and 5 gems",
         {Giving(Goods(GoodsType::ASSET, "GOLD", 100)), Giving(Goods(GoodsType::ASSET, "GEM", 5)),
          Giving(Goods(GoodsType::ASSET, "GOLD", 100))},
         {"1-GEM x5", "1-GOLD x200"}},
        {"skins 12 and 7 after their ticket",
         {Giving(Goods(GoodsType::CHARACTER_SKIN, "12", 1)), Giving(Goods(GoodsType::CHARACTER_SKIN, "7", 1)),
          Giving(Goods(GoodsType::LIVE2D_SKIN_TICKET, "1204", 1))},
         {"6-1204 x1", "4-7 x1", "4-12 x1"}},
        {"a story chapter gives nothing",
         {Giving(Goods(GoodsType::ILVENNE_PASS_STORY, "10", 1)),
          Giving(Goods(GoodsType::BOOSTER, "GOLD", 1))},
         {"8-GOLD x1"}},
        {"a booster outside the order comes before gold boosters",
         {Giving(Goods(GoodsType::BOOSTER, "GOLD", 1)), Giving(Goods(GoodsType::BOOSTER, "RANKPOINT", 1))},
         {"8-RANKPOINT x1", "8-GOLD x1"}},
        {"kinds in their order",
         {Giving(Goods(GoodsType::SUPPLY_BOX, "ICE_BOX", 2)), Giving(Goods(GoodsType::TICKET, "NICK", 1)),
          Giving(Goods(GoodsType::ASSET, "GOLD", 1)), Giving(Goods(GoodsType::BGM, "3", 1)),
          Giving(Goods(GoodsType::SUPPLY_BOX, "OFFENSIVE_BOX", 1))},
         {"26-3 x1", "1-GOLD x1", "12-NICK x1", "10-OFFENSIVE_BOX x1", "10-ICE_BOX x2"}},
    };
    for (const Case& c : cases)
    {
        const std::vector<Goods> list =
            QeIlvennePassManager::Instance().GetIlvennePassRewardList(Rows(c.rows));
        EXPECT_EQ(Listed(list), c.expected) << c.name;
    }
    // The table's goods keep their amounts.
    const std::vector<IlvennePassData> rows = cases[0].rows;
    (void)QeIlvennePassManager::Instance().GetIlvennePassRewardList(Rows(rows));
    // Adding into the row itself would leave 200 here. The rows belong to the pass table, so a
    // second call would then count the gold again.
    EXPECT_EQ(rows[0].goods->amount, 100);
    EXPECT_EQ(rows[2].goods->amount, 100);
    QeIlvennePassManager::ResetInstanceForTests();
}

} // namespace

namespace
{

class QeIlvennePassRewardIconTest : public ResourceFixture
{
};

TEST_F(QeIlvennePassRewardIconTest, PictureKindsGetAPictureAndTheRestTheirIconSprite)
{
    // Both pictures are added before Register, and the test compares the icon with these same
    // objects, so it sees which picture was chosen and not merely that there is one.
    auto placeholder = AddTexture("rainbow.png");
    auto profile = AddTexture("Char/GoodsTex_CharProfile_00101.png");
    Register();
    using Varnholt::Model::Goods;
    using Varnholt::Model::GoodsType;
    // The skin code is padded to five digits in the picture's name, so 101 finds
    // GoodsTex_CharProfile_00101.
    const QeIlvennePassManager::RewardIcon known =
        QeIlvennePassManager::GetIlvennePassRewardIcon(Goods(GoodsType::CHARACTER_SKIN, "101", 1));
    EXPECT_EQ(known.texture, profile);
    EXPECT_TRUE(known.spriteName.empty());
    EXPECT_EQ(known.spriteAtlas, nullptr);
    // No picture was added for 9999. The icon falls back to the placeholder texture and not to a
    // sprite, so a picture kind still comes back with a texture.
    const QeIlvennePassManager::RewardIcon missing =
        QeIlvennePassManager::GetIlvennePassRewardIcon(Goods(GoodsType::CHARACTER_SKIN, "9999", 1));
    EXPECT_EQ(missing.texture, placeholder) << "a skin without its picture gets the rainbow";
    EXPECT_TRUE(missing.spriteName.empty());
    const QeIlvennePassManager::RewardIcon gold =
        QeIlvennePassManager::GetIlvennePassRewardIcon(Goods(GoodsType::ASSET, "GOLD", 100));
    // An icon carries either a texture or a sprite name. Gold is not a picture kind, so its
    // texture stays null and the caller has to draw the sprite.
    EXPECT_EQ(gold.texture, nullptr);
    EXPECT_FALSE(gold.spriteName.empty());
}

} // namespace
