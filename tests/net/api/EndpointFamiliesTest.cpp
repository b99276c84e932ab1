/*
 * Checks the quest, product, pick-up and vote endpoints at two levels. A table sends each
 * builder's request and compares the method and path that reach the test server. The other tests
 * look at bodies, at short JSON keys, and at how the Request functions report answers, failures
 * and the loading overlay. Tests that need an answer register it for its path before sending, then
 * pump frames until the callbacks have run.
 */
#include "ApiFixture.h"
#include "engine/json/RecordRead.h"
#include "net/api/PickUpApi.h"
#include "net/api/ProductApi.h"
#include "net/api/QuestApi.h"
#include "net/api/VoteApi.h"

#include <gtest/gtest.h>

using namespace Varnholt::Model;

namespace
{

class EndpointFamilies : public api_test::ApiFixture
{
protected:
    // Wraps a result in the envelope that the endpoints expect, under the given path. The default
    // code 200 means success; the failure tests pass a null result with 12345 instead.
    static void Answer(const std::string& path, nlohmann::json rst, int cod = 200)
    {
        Envelope(path, {{"cod", cod}, {"msg", ""}, {"eac", 0}, {"rst", std::move(rst)}});
    }
};

// One row per builder, with the path written out as the server should see it, escaping included.
TEST_F(EndpointFamilies, BuildersAddressTheirPaths)
{
    QuestProgress progress;
    // Too large for 32 bits, whose unsigned limit is 4294967295, so an id narrowed on its way into
    // the path would show.
    progress.questProgressId = 9000000001;
    struct Case
    {
        const char* method;
        const char* path;
        // Kept as a function so that the request goes out inside the loop, after the server has
        // been reset, and not while the table is being built.
        std::function<std::shared_ptr<Morwick::Http::HttpRequest>()> send;
    };
    // Some rows pin special handling. The coupon "AB/C D" has its slash and space escaped to stay
    // one segment, WEEKLY travels as 2, and PHASE_TOTAL sends 0 although 7 is passed in. The user
    // rank id 9007199254740993 is 2^53 + 1, which a double cannot hold exactly.
    const std::vector<Case> cases{
        {"GET", "/quest/all", [] { return QuestApi::ListAll(); }},
        {"GET", "/quest/clear/check", [] { return QuestApi::clearCheck(); }},
        {"GET", "/quest/clear/9000000001", [&] { return QuestApi::Clear(progress); }},
        {"GET", "/quest/shareGameResult", [] { return QuestApi::GetShareGameResult(); }},
        {"GET", "/quest/replaceProgress/9000000001", [&] { return QuestApi::ReplaceProgress(progress); }},
        {"GET", "/quest/gemEvent", [] { return QuestApi::GemEventList(); }},
        {"GET", "/quest/voteEvent", [] { return QuestApi::VoteEventList(); }},
        {"GET", "/quest/allClear/2", [] { return QuestApi::ClearAll(QuestRenewalType::WEEKLY); }},
        {"GET", "/products/purchase/normal/gold_5600", [] { return ProductApi::purchase("gold_5600"); }},
        {"POST", "/products/purchase/promotion/gold_5600/2/31",
         [] { return ProductApi::purchasePromotion("gold_5600", 2, 31); }},
        {"GET", "/products/new", [] { return ProductApi::newProducts(); }},
        {"GET", "/products/purchase/history", [] { return ProductApi::productsHistory(); }},
        {"GET", "/products/promotions", [] { return ProductApi::PromotionInfo(); }},
        {"GET", "/products/all", [] { return ProductApi::ProductAll(); }},
        {"GET", "/products/coupon/AB%2FC%20D", [] { return ProductApi::Coupon("AB/C D"); }},
        {"GET", "/event/pickup/5", [] { return PickUpApi::PickUp(5); }},
        {"GET", "/vote/phase", [] { return VoteApi::GetPhaseList(); }},
        {"GET", "/vote/rankCharacter/3", [] { return VoteApi::GetCharacterRankList(3); }},
        {"GET", "/vote/rankUser/4/9007199254740993", [] { return VoteApi::GetUserRankList(4, 9007199254740993); }},
        {"POST", "/vote/selectCharacter/3/42", [] { return VoteApi::VoteCharacters(3, 42, {2, {1, 5}}); }},
        {"GET", "/vote/allResult/42", [] { return VoteApi::GetVoteAllResult(42); }},
        {"GET", "/vote/resultEffectInfo", [] { return VoteApi::GetVoteResultEffectInfo(); }},
        {"GET", "/vote/statistics/PHASE_CHARACTER/7",
         [] { return VoteApi::GetCharacterRankList(VoteStatisticsType::PHASE_CHARACTER, 7); }},
        {"GET", "/vote/statistics/PHASE_TOTAL/0",
         [] { return VoteApi::GetCharacterRankList(VoteStatisticsType::PHASE_TOTAL, 7); }},
        {"GET", "/vote/refundList/8000000000", [] { return VoteApi::getRefundList(8000000000); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        // Clears the previous row's request, so that the one found below belongs to this row.
        server().Reset();
        std::shared_ptr<Morwick::Http::HttpRequest> request = c.send();
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(OnlyRequest(), (std::pair<std::string, std::string>{c.method, c.path}));
    }
}

TEST_F(EndpointFamilies, APromotedPurchaseIsAPostWithoutABody)
{
    std::shared_ptr<Morwick::Http::HttpRequest> request = ProductApi::purchasePromotion("gem_250", 1, 9);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(OnlyRequest().first, "POST");
    // The product and both numbers travel in the path, so nothing is left to send in the body.
    EXPECT_TRUE(server().Requests().at(0).body.empty());
}

// Follows a draw from the short keys of the answer to the typed result in the callback, and checks
// that the overlay is shown and hidden once around it.
TEST_F(EndpointFamilies, APickUpDrawHandsItsResultOn)
{
    // The event list sits under "rlst" and the goods under "gs", while the last index keeps its
    // long name, so both styles of key are read from one answer.
    Answer("/event/pickup/5", {{"userPickUpEvent", {{"eid", 5}, {"rlst", {1, 3}}}},
                               {"provideResult", {{"gs", {{"c", "1-GEM"}, {"a", 30}}}}},
                               {"userPickUpLastIndex", 3}});
    std::shared_ptr<PickUpApi::PickUpResult> got;
    PickUpApi::RequestPickUp(5, [&](std::shared_ptr<PickUpApi::PickUpResult> result) { got = std::move(result); });
    ASSERT_TRUE(PumpUntil([&] { return got != nullptr; }));
    ASSERT_TRUE(got->userPickUpEvent.has_value());
    EXPECT_EQ(got->userPickUpEvent->rewardedIndexList, (std::vector<int32_t>{1, 3}));
    // The goods are checked for presence before their amount is read, as an answer may come
    // without them.
    ASSERT_TRUE(got->provideResult.goods);
    EXPECT_EQ(got->provideResult.goods->amount, 30);
    EXPECT_EQ(got->userPickUpLastIndex, 3);
    EXPECT_EQ(presenter->calls, (std::vector<std::string>{"ShowLoading 10", "HideLoading"}));
}

// The phase 3 and the id 42 go into the path, as the table above shows. Just the count and the
// character list are left for the body.
TEST_F(EndpointFamilies, AVoteSendsItsBodyUnderTheShortKeys)
{
    std::shared_ptr<Morwick::Http::HttpRequest> request = VoteApi::VoteCharacters(3, 42, {2, {1, 5}});
    ASSERT_NE(request, nullptr);
    OnlyRequest();
    // Parsed JSON is compared, so the order of the keys in the text does not matter, but an extra
    // or missing key does.
    EXPECT_EQ(nlohmann::json::parse(server().Requests().at(0).body),
              nlohmann::json({{"vcnt", 2}, {"chlt", {1, 5}}}));
}

TEST(VoteRecords, AResultEffectReadsItsShortKeys)
{
    // The enums arrive as plain numbers: "vrt" 2 has to read as VOTE_END and "cls" 3 as Caelum.
    const auto effects = engine::json::ReadText<VoteApi::VoteResultEffectList>(
        R"({"voteResultEffectList":[{"vrt":2,"odr":1,"cls":3,"vct":120,"rnk":1}]})");
    ASSERT_TRUE(effects.HasValue()) << effects.GetError().Message();
    ASSERT_EQ(effects.Value().voteResultEffectList.size(), 1u);
    const VoteApi::VoteResultEffect& effect = effects.Value().voteResultEffectList[0];
    EXPECT_EQ(effect.voteResultType, VoteApi::VoteResultEffect::VoteResultType::VOTE_END);
    EXPECT_EQ(effect.characterClass, QeE_CharacterClass::Caelum);
    EXPECT_EQ(effect.voteCount, 120);
}

// On success the result callback runs first and the second one follows with true. On a refusal
// only the second runs, with false, so a caller can rely on it to learn that the request is over.
TEST_F(EndpointFamilies, QuestListReportsEveryOutcomeThroughItsSecondCallback)
{
    std::vector<std::string> calls;
    // The size of the list is part of the recorded text, so the single progress entry in the
    // answer gives "result 1".
    auto res = [&](std::shared_ptr<QuestApi::ListResult> result)
    { calls.push_back("result " + std::to_string(result->progressList.size())); };
    auto done = [&](bool ok) { calls.push_back(ok ? "true" : "false"); };

    Answer("/quest/all", {{"isExistExpiredReward", true}, {"progressList", {{{"qpid", 5}, {"qd", 1}}}}});
    QuestApi::RequestListAll(res, done);
    ASSERT_TRUE(PumpUntil([&] { return calls.size() == 2; }));
    EXPECT_EQ(calls, (std::vector<std::string>{"result 1", "true"}));

    // Both the server and the recorded calls are cleared, so the refusal is judged without
    // leftovers from the success.
    server().Reset();
    calls.clear();
    Answer("/quest/all", nullptr, 12345);
    QuestApi::RequestListAll(res, done);
    ASSERT_TRUE(PumpUntil([&] { return !calls.empty(); }));
    // The wait ends at the first call. Two further frames would bring out a result callback or a
    // second report that should not come.
    RunFrames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"false"}));
}

// Quiet requests are checked first, while the overlay record is still empty. The clear request
// after them adds the first entries.
TEST_F(EndpointFamilies, QuietQuestRequestsNeverTouchTheOverlay)
{
    // Each callback adds its flag as 0 or 1, so the sum reaches 2 only when both answers have
    // arrived and both flags were read as true.
    int answers = 0;
    Answer("/quest/clear/check", {{"dailyQuestClear", true}});
    Answer("/quest/shareGameResult", {{"quest", true}});
    QuestApi::RequestClearCheck([&](std::shared_ptr<QuestApi::clearCheckResult> r) { answers += r->dailyQuestClear; });
    QuestApi::RequestShareGameResult([&](std::shared_ptr<QuestApi::ShareGameResult> r) { answers += r->quest; });
    ASSERT_TRUE(PumpUntil([&] { return answers == 2; }));
    EXPECT_TRUE(presenter->calls.empty());

    // An overlay-showing request in the same family, for contrast.
    QuestProgress progress;
    progress.questProgressId = 3;
    // Either callback fills this, so the wait ends in both cases. The text "result" marks the
    // wrong one and is ruled out below.
    std::optional<std::string> error;
    Answer("/quest/clear/3", nullptr, 12345);
    QuestApi::RequestClear(progress, [&](std::shared_ptr<QuestApi::ClearResult>) { error = "result"; },
                           [&](const RequestDelegateError& e) { error = e.message; });
    ASSERT_TRUE(PumpUntil([&] { return error.has_value(); }));
    EXPECT_NE(*error, "result");
    // A refused request still has to hide the overlay it showed.
    EXPECT_EQ(presenter->calls, (std::vector<std::string>{"ShowLoading 10", "HideLoading"}));
}

} // namespace
