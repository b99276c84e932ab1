#include "ApiFixture.h"
#include "net/api/CharacterApi.h"
#include "net/api/InvenApi.h"
#include "net/api/PerkApi.h"
#include "net/api/ProductApi.h"
#include "net/api/TournamentApi.h"
#include "net/api/UserApi.h"
#include "net/http/HttpRequest.h"
#include "net/http/HttpRequestStates.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

using api_test::ApiFixture;
using Morwick::Http::HttpRequest;
using Morwick::Http::HttpRequestStates;

// Each case: the path the server sees below the API prefix, and the request that reaches it.
struct SpendingCase
{
    std::string path;
    std::function<std::shared_ptr<HttpRequest>()> send;
};

class SpendingEndpointsTest : public ApiFixture
{
protected:
    // The first request of the path loses its answer (the connection is cut), the next would
    // succeed: the situation in which a repeated request spends twice.
    void LoseFirstAnswer(const std::string& path)
    {
        vhtest::TestRoute dropped;
        dropped.path = "/api" + path;
        dropped.destroyConnection = true;
        dropped.times = 1;
        server().SetRoute(dropped);
        Envelope(path, {{"cod", 200}, {"rst", nlohmann::json::object()}});
    }

    // Steps the virtual clock through back-offs until the request has ended.
    bool FinishWithRetries(const std::shared_ptr<HttpRequest>& request)
    {
        while (!request->IsDone())
        {
            if (!PumpUntil([&]
                           { return request->IsDone() || request->State() == HttpRequestStates::Retrying; }))
                return false;
            while (request->State() == HttpRequestStates::Retrying)
                Step(0.05);
        }
        return true;
    }

    size_t Received(const std::string& path)
    {
        size_t count = 0;
        for (const vhtest::ReceivedRequest& request : server().Requests())
            count += request.url == "/api" + path ? 1 : 0;
        return count;
    }
};

TEST_F(SpendingEndpointsTest, ASpendingRequestWhoseAnswerIsLostIsSentOnceAndFails)
{
    const std::vector<SpendingCase> cases = {
        {"/characters/recover/3", [] { return CharacterApi::kRecover.Send({3}); }},
        {"/users/77/freeRevival/3",
         [] {
             return UserApi::kAdView.Send({int64_t{77}, 3});
         }},
        {"/products/purchase/normal/CHR3_GOLD", [] { return ProductApi::kPurchase.Send({"CHR3_GOLD"}); }},
        {"/tournament/shop/purchase/TS1", [] { return TournamentApi::kPurchase.Send({"TS1"}); }},
        {"/perk/new/77", [] { return PerkApi::kAddNew.Send({int64_t{77}}); }},
        {"/characters/purchaseExp/3/2", [] { return CharacterApi::Enhance(3, 2); }},
        {"/characters/enhance/3", [] { return CharacterApi::Enhance(3); }},
        {"/users/freeGrpRoulette", [] { return UserApi::freeGrpRoulette(); }},
        {"/lab/new/77", [] { return InvenApi::AddLab(77); }},
    };
    for (const SpendingCase& spending : cases)
    {
        SCOPED_TRACE(spending.path);
        server().Reset();
        LoseFirstAnswer(spending.path);
        const std::shared_ptr<HttpRequest> request = spending.send();
        ASSERT_TRUE(request);
        ASSERT_TRUE(FinishWithRetries(request));
        EXPECT_EQ(request->State(), HttpRequestStates::Error);
        EXPECT_EQ(request->Retried(), 0);
        RunFor(2.0);
        EXPECT_EQ(Received(spending.path), 1u);
    }
}

TEST_F(SpendingEndpointsTest, ASpendingRequestTakesNoKeptConnectionThatCouldBeSentAgainByTheTransport)
{
    // A kept connection first: a request on it that the server cuts would be sent again on a fresh
    // connection by the transport itself, whatever the retry count says.
    Envelope("/users/remainFreeGrpRouletteTime", {{"cod", 200}, {"rst", {{"remainTime", 5}}}});
    const std::shared_ptr<HttpRequest> warm = UserApi::kFreeGrpRouletteTime.Send({});
    ASSERT_TRUE(warm);
    ASSERT_TRUE(FinishWithRetries(warm));
    ASSERT_EQ(warm->State(), HttpRequestStates::Done);
    LoseFirstAnswer("/lab/new/77");
    const std::shared_ptr<HttpRequest> request = InvenApi::AddLab(77);
    ASSERT_TRUE(request);
    ASSERT_TRUE(FinishWithRetries(request));
    EXPECT_EQ(request->State(), HttpRequestStates::Error);
    RunFor(2.0);
    EXPECT_EQ(Received("/lab/new/77"), 1u);
}

TEST_F(SpendingEndpointsTest, AReadingRequestIsStillRepeatedAfterALostAnswer)
{
    LoseFirstAnswer("/characters/3/skins");
    const std::shared_ptr<HttpRequest> request = CharacterApi::skins(3);
    ASSERT_TRUE(request);
    ASSERT_TRUE(FinishWithRetries(request));
    EXPECT_EQ(request->State(), HttpRequestStates::Done);
    EXPECT_EQ(request->Retried(), 1);
    EXPECT_EQ(Received("/characters/3/skins"), 2u);
}

} // namespace
