/*
 * Checks the pass API's request builders against the fixture's server, and the reading of progress
 * results from literal JSON. The builder test runs one table: each case sends a request, pumps
 * until the server has recorded it, then compares verb, URL and, where a progress record is
 * posted, the body. The record test calls ReadText directly and looks at which optional fields end
 * up filled.
 */
#include "net/api/IlvennePassApi.h"

#include "ApiFixture.h"
#include "engine/json/RecordRead.h"
#include "lobby/shell/LobbyStartSeams.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{

using api_test::ApiFixture;
using Varnholt::Model::IlvennePassProgress;

class IlvennePassApiTest : public ApiFixture
{
};

TEST_F(IlvennePassApiTest, EachBuilderSendsItsVerbPathAndBody)
{
    // One record serves all the POST cases, and its numbers differ so that a builder mixing up
    // user 77, episode 3 and point 250 would show in the body.
    IlvennePassProgress progress;
    progress.userNum = 77;
    progress.episode = 3;
    progress.point = 250;
    progress.status = 1;

    struct Case
    {
        std::function<std::shared_ptr<Morwick::Http::HttpRequest>()> send;
        std::string method;
        std::string path;
        bool carriesProgress;
    };
    // Flags appear in the path as True and False, with a capital. The status number in the path
    // comes from the argument, not from the record: DISABLE gives status/0 although
    // progress.status is 1. Lambdas that capture by reference rely on progress being declared
    // before the table and so outliving it.
    const std::vector<Case> cases = {
        {[] { return IlvennePassApi::getProgressList(77); }, "GET", "/ilvenne/pass/progress/all/77", false},
        {[] { return IlvennePassApi::getProgress(77, 3); }, "GET", "/ilvenne/pass/progress/77/3", false},
        {[] { return IlvennePassApi::addProgress(77, 3); }, "GET", "/ilvenne/pass/progress/add/77/3", false},
        {[&] { return IlvennePassApi::paidProgress(progress, true); }, "POST",
         "/ilvenne/pass/progress/paid/progress/True", true},
        {[&] { return IlvennePassApi::paidProgress(progress, false); }, "POST",
         "/ilvenne/pass/progress/paid/progress/False", true},
        {[&] { return IlvennePassApi::paidPoint(progress, 1500, true); }, "POST",
         "/ilvenne/pass/progress/paid/1500/True", true},
        {[&] { return IlvennePassApi::paidPoint(progress, 300, false); }, "POST",
         "/ilvenne/pass/progress/paid/300/False", true},
        {[&] { return IlvennePassApi::updateProgressStatus(progress, QeE_ILVENNE_PASS_STATUS::DISABLE); },
         "POST", "/ilvenne/pass/progress/status/0", true},
        {[&] { return IlvennePassApi::updateProgressStatus(progress, QeE_ILVENNE_PASS_STATUS::ACTIVE); },
         "POST", "/ilvenne/pass/progress/status/1", true},
        {[] { return IlvennePassApi::addReward(3, 7, true); }, "GET", "/ilvenne/pass/reward/add/3/7/True",
         false},
        {[&] { return IlvennePassApi::addRewardAvailable(3, progress); }, "POST",
         "/ilvenne/pass/reward/add/Available/3", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        // received[0] must belong to this case, so the server is reset before each send.
        server().Reset();
        ASSERT_NE(c.send(), nullptr);
        std::vector<vhtest::ReceivedRequest> received;
        ASSERT_TRUE(PumpUntil([&] { return !(received = server().Requests()).empty(); }));
        EXPECT_EQ(received[0].method, c.method);
        EXPECT_EQ(received[0].url, "/api" + c.path);
        if (c.carriesProgress)
        {
            const nlohmann::json body = nlohmann::json::parse(received[0].body);
            EXPECT_EQ(body.at("episode"), 3);
            EXPECT_EQ(body.at("point"), 250);
            EXPECT_EQ(body.at("userNum"), 77);
        }
    }
}

TEST_F(IlvennePassApiTest, ResultRecordsReadTheirListsAndAMissingRewardListStaysMissing)
{
    // A null updateDtm reads as an empty optional. The absent reward list stays empty as well
    // instead of turning into a list of size 0, so a caller can tell no list from an empty one.
    const auto result = engine::json::ReadText<IlvennePassApi::getProgressResult>(
        R"({"ilvennePassProgress":{"userNum":5,"episode":2,"point":700,"status":1,
            "paid":true,"createDtm":1798761600000,"updateDtm":null,"expireDtm":1830297600000}})");
    ASSERT_TRUE(result.HasValue());
    ASSERT_TRUE(result.Value().ilvennePassProgress.has_value());
    EXPECT_TRUE(result.Value().ilvennePassProgress->paid);
    EXPECT_FALSE(result.Value().ilvennePassProgress->updateDtm.has_value());
    EXPECT_FALSE(result.Value().ilvennePassRewardList.has_value());

    // Now the list is given and the progress is not. Inside an entry the short key ckt fills
    // characterSkinType, so 1702 must come back there; the ASSERTs stop the test before an empty
    // optional is dereferenced.
    const auto rewards = engine::json::ReadText<IlvennePassApi::getProgressResult>(
        R"({"ilvennePassRewardList":[{"userNum":5,"episode":2,"step":4,"paid":true,
            "rewarded":true,"rewardSkin":{"ckt":1702,"own":true}}]})");
    ASSERT_TRUE(rewards.HasValue());
    ASSERT_TRUE(rewards.Value().ilvennePassRewardList.has_value());
    ASSERT_EQ(rewards.Value().ilvennePassRewardList->size(), 1u);
    ASSERT_TRUE((*rewards.Value().ilvennePassRewardList)[0].rewardSkin.has_value());
    EXPECT_EQ((*rewards.Value().ilvennePassRewardList)[0].rewardSkin->characterSkinType, 1702);
}

} // namespace
