// The pick-up board's derived values from an event of ten goods and the player's progress: the
// chances among the goods not yet won, the gauge and the main prize, the price of the next pull and
// the lists too short for it, and a pull's reply applied to the player's lists.
#include "lobby/draw/ConfirmedPickUpBoard.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

namespace
{
namespace B = ConfirmedPickUpBoard;
using Varnholt::Model::PurchaseMethod;

// Ten goods: slot 10 the main prize (0.01), slots 1-3 at 0.1 each, the rest sharing 0.69.
B::Event TenGoods()
{
    B::Event event;
    event.eventId = 3;
    const std::vector<float> probs{0.1f, 0.1f, 0.1f, 0.07f, 0.12f, 0.12f, 0.12f, 0.13f, 0.13f, 0.01f};
    for (size_t i = 0; i < probs.size(); ++i)
    {
        B::Goods goods;
        goods.index = static_cast<int32_t>(i + 1);
        goods.prob = probs[i];
        event.goodsList.push_back(goods);
    }
    event.price = {100, 200, 300};
    event.purchaseMethod = {PurchaseMethod::GEM, PurchaseMethod::GEM, PurchaseMethod::CREDIT};
    return event;
}

B::Progress Won(std::vector<int32_t> slots)
{
    return std::vector<PickUpApi::UserPickUpEvent>{{3, std::move(slots)}};
}

TEST(ConfirmedPickUpBoard, ChancesAreSharedAmongTheGoodsNotYetWon)
{
    const B::Event event = TenGoods();
    const B::Progress three = Won({1, 2, 3});
    // 0.07 / (1 - 0.3) = 10 %; a won goods has no chance left.
    EXPECT_NEAR(B::Probability(event.goodsList[3], event, three), 0.10, 1e-6);
    EXPECT_EQ(B::Probability(event.goodsList[0], event, three), 0.0);
    EXPECT_TRUE(B::IsWon(event.goodsList[2], three));
    EXPECT_FALSE(B::IsWon(event.goodsList[3], three));
    EXPECT_NEAR(B::Probability(event.goodsList[3], event, std::nullopt), 0.07, 1e-6);

    const B::Progress nine = Won({1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_NEAR(B::Probability(event.goodsList[9], event, nine), 1.0, 1e-6);
    EXPECT_EQ(B::Gauge(event, nine), 1.0);
    EXPECT_NEAR(B::Gauge(event, three), 3.0 / 9.0, 1e-9);
    EXPECT_EQ(B::Gauge(event, Won({10})), 1.0) << "the main prize won fills the gauge";
    ASSERT_NE(B::MainPrize(event), nullptr);
    EXPECT_EQ(B::MainPrize(event)->index, 10);
    EXPECT_EQ(B::MainPrize(B::Event{}), nullptr);
}

TEST(ConfirmedPickUpBoard, WonChancesOfOneOrMoreLeaveTheRestAtZero)
{
    B::Event event = TenGoods();
    event.goodsList[0].prob = 0.6f;
    event.goodsList[1].prob = 0.5f;
    EXPECT_EQ(B::Probability(event.goodsList[3], event, Won({1, 2})), 0.0);
}

TEST(ConfirmedPickUpBoard, TheNextPullsPriceAndListsTooShortForIt)
{
    const B::Event event = TenGoods();
    EXPECT_EQ(B::PullNumber(std::nullopt), 0);
    EXPECT_EQ(B::PullNumber(B::Progress(std::vector<PickUpApi::UserPickUpEvent>{})), 0);
    EXPECT_EQ(B::PullNumber(Won({4, 9})), 2);
    const auto third = B::PriceOf(event, 2);
    ASSERT_TRUE(third.has_value());
    EXPECT_EQ(third->price, 300.0f);
    EXPECT_EQ(third->method, PurchaseMethod::CREDIT);
    EXPECT_FALSE(B::PriceOf(event, 3).has_value());
    B::Event shortMethods = event;
    shortMethods.purchaseMethod.resize(1);
    EXPECT_FALSE(B::PriceOf(shortMethods, 1).has_value());
}

TEST(ConfirmedPickUpBoard, APullsReplyUpdatesTheProgressOrEndsTheEvent)
{
    PickUpApi::PickUpResult reply;
    reply.userPickUpEvent = PickUpApi::UserPickUpEvent{3, {4, 7}};

    std::optional<std::vector<B::Event>> events = std::vector<B::Event>{TenGoods()};
    B::Progress progress = Won({4});
    EXPECT_EQ(B::ApplyReply(events, progress, reply), (std::vector<int32_t>{4}));
    EXPECT_EQ(B::PullNumber(progress), 2);

    // No progress list at all: made, so the next visit prices the pull the server counted.
    B::Progress absent;
    EXPECT_TRUE(B::ApplyReply(events, absent, reply).empty());
    EXPECT_EQ(B::PullNumber(absent), 2);

    // A record of another event: logged, nothing changes.
    engine::ScopedLogCapture logs;
    B::Progress other = std::vector<PickUpApi::UserPickUpEvent>{{8, {1}}};
    EXPECT_TRUE(B::ApplyReply(events, other, reply).empty());
    EXPECT_EQ(other->front().rewardedIndexList, (std::vector<int32_t>{1}));
    EXPECT_TRUE(logs->Contains("idx2 is smaller than 0"));

    // The last pull answers no record: the event is over.
    PickUpApi::PickUpResult last;
    EXPECT_TRUE(B::ApplyReply(events, progress, last).empty());
    EXPECT_TRUE(events->empty());
    EXPECT_TRUE(progress->empty());
}
} // namespace
