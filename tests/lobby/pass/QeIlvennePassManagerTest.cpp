#include "lobby/pass/QeIlvennePassManager.h"

#include "core/QeBuildIdentity.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiFixture.h"
#include "net/api/IlvennePassApi.h"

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

constexpr int64_t kUserNum = 4294967301;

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
        ApiFixture::SetUp();
        QeIlvennePassManager::ResetInstanceForTests();
        auto user = std::make_shared<Varnholt::Model::User>();
        user->userNum = kUserNum;
        QePlayerInfo::Instance().Initialize(UserApi::UserIdentity{kUserNum, AuthProvider::NONE, "", ""},
                                            user);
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
        PumpUntil([&] { return answer.called; });
        return answer;
    }
    size_t RequestsTo(const std::string& path)
    {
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
    EXPECT_EQ(manager().p_ilvennePassProgressDic().at(3).point, 6000);
    EXPECT_EQ(RequestsTo(path), 1u);
    EXPECT_EQ(presenter->calls, (std::vector<std::string>{"ShowLoading 10", "HideLoading"}));

    // Cached: answered at once, inside the call, without a request or the overlay.
    presenter->calls.clear();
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
    ProgressAnswer again = RequestProgress(false);
    EXPECT_TRUE(again.called);
    EXPECT_EQ(RequestsTo(path), 2u);
}

TEST_F(QeIlvennePassManagerTest, AFailedProgressRequestCallsBackWithTheErrorAndKeepsTheCache)
{
    ASSERT_TRUE(RequestProgress(true).list.has_value());
    server().Control("POST", "game/pass/fail", {{"route", "progress"}, {"cod", 9300}, {"msg", "refused"}});
    presenter->calls.clear();

    ProgressAnswer failed = RequestProgress(true);
    ASSERT_TRUE(failed.called);
    EXPECT_FALSE(failed.list.has_value());
    ASSERT_TRUE(failed.error.has_value());
    EXPECT_EQ(presenter->calls, (std::vector<std::string>{"ShowLoading 10", "HideLoading"}));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[QeIlvennePassManager.RequestIlvennePassProgress]"));
    EXPECT_EQ(manager().p_ilvennePassProgressDic().size(), 2u);
}

TEST_F(QeIlvennePassManagerTest, WithoutASignedInPlayerNothingIsSentAndTheCallerHearsAnError)
{
    QePlayerInfo::ResetInstanceForTests();
    ProgressAnswer answer = RequestProgress(true);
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
    manager().p_activeIlvennePass = running;

    IlvennePassProgress other = running;
    other.episode = 5;
    other.status = 0;
    manager().UpdateProgress(other);
    ASSERT_TRUE(manager().IsActiveIlvennePass(2));

    IlvennePassProgress newer = running;
    newer.point = 400;
    manager().UpdateProgress(newer);
    ASSERT_TRUE(manager().p_activeIlvennePass.has_value());
    EXPECT_EQ(manager().p_activeIlvennePass->point, 400);

    IlvennePassProgress stopped = newer;
    stopped.status = 0;
    manager().UpdateProgress(stopped);
    EXPECT_FALSE(manager().p_activeIlvennePass.has_value());
    EXPECT_EQ(manager().p_ilvennePassProgressDic().size(), 2u);
}

TEST_F(QeIlvennePassManagerTest, AnEpisodeIsAskedForUntilBothItsProgressAndItsRewardsAreCached)
{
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
    EXPECT_EQ(manager().p_ilvennePassRewardDic().at(1).size(), 2u);
}

} // namespace
