/*
 * Sends single request rows through a connected facade and checks which of the step callbacks run,
 * in what order, and what reaches the wire and the log. Replies are scripted with Scenario before
 * Send, and Settle lets them arrive before the results are compared. The callbacks write to locals
 * by reference, so a test lets its requests finish before it ends.
 */
#include "match/session/IngameAction.h"

#include "MatchActionFixture.h"

#include <gtest/gtest.h>

namespace
{

using match_test::MatchActionFixture;
namespace M = Varnholt::Model;

class IngameActionTest : public MatchActionFixture
{
protected:
    void SetUp() override
    {
        MatchActionFixture::SetUp();
        ConnectMatch();
    }
};

TEST_F(IngameActionTest, ARowGoesOutWithItsParametersAndItsReplyReachesTheSuccessSteps)
{
    Scenario({{"checkNoMove", {{"result", {{"remainCount", 3}}}}}});
    std::vector<std::string> order;
    // -1 is not in the scripted reply, so a 3 can only come from the parsed result.
    int32_t heard = -1;
    (void)IngameActions::CheckNoMove.Send(*facade,
                                          {.always = [&](Ingame_Socket&) { order.push_back("always"); },
                                           .succeeded =
                                               [&](Ingame_Socket&, M::CheckNoMoveResult& result)
                                           {
                                               order.push_back("succeeded");
                                               heard = result.remainCount;
                                           },
                                           .failed = [&](Ingame_Socket&) { order.push_back("failed"); }});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(heard, 3);
    EXPECT_EQ(order, (std::vector<std::string>{"always", "succeeded"}));
    const auto received = Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0]["method"], "checkNoMove");
    EXPECT_EQ(received[0]["id"], 1);
}

TEST_F(IngameActionTest, ARefusedReplyIsReportedUnderTheRowsTagThenUndone)
{
    Scenario({{"ready2Move", {{"code", 4001}, {"msg", "not now"}}}});
    std::vector<std::string> order;
    (void)IngameActions::Ready.Send(
        *facade, {.always = [&](Ingame_Socket&) { order.push_back("always"); },
                  .succeeded = [&](Ingame_Socket&, M::ReadyResult&) { order.push_back("succeeded"); },
                  .failed = [&](Ingame_Socket&) { order.push_back("failed"); }});
    ASSERT_TRUE(Settle());
    // The shared step runs before the failed one, so cleanup common to both outcomes belongs in
    // always.
    EXPECT_EQ(order, (std::vector<std::string>{"always", "failed"}));
    // The failure reporter's line carries the tag and the server's text.
    EXPECT_TRUE(LogHas("Ready_not now")) << AllLogs();
}

TEST_F(IngameActionTest, AnUnsentRequestFailsAtOnceWithoutABoxAndWithoutAClientNothingRuns)
{
    client->Close();
    ASSERT_TRUE(PumpUntil([&] { return client->State() == IngameClientStates::Closed; }));
    std::vector<std::string> order;
    const IngameActionSteps<M::ReadyResult> steps{
        .succeeded = [&](Ingame_Socket&, M::ReadyResult&) { order.push_back("succeeded"); },
        .failed = [&](Ingame_Socket&) { order.push_back("failed"); }};
    (void)IngameActions::Ready.Send(*facade, steps);
    // Compared without Settle: on a closed client the failed step runs inside Send.
    EXPECT_EQ(order, (std::vector<std::string>{"failed"}));
    EXPECT_FALSE(LogHas("Ready_"));

    // With no client at all, Send returns null and leaves out even the failed step, so a caller
    // cannot count on that step to undo its state.
    facade->CloseSocket();
    order.clear();
    EXPECT_EQ(IngameActions::Ready.Send(*facade, steps), nullptr);
    EXPECT_TRUE(order.empty());
}

TEST_F(IngameActionTest, EachPendingRequestKeepsItsOwnArguments)
{
    // The 20 ms delay keeps the three requests pending together. Each callback copies asked, so
    // the replies give 1, 2, 3 and not one shared value.
    Scenario({{"checkNoMove", {{"delayMs", 20}, {"result", {{"remainCount", 1}}}}}});
    std::vector<int> heard;
    for (int asked = 1; asked <= 3; ++asked)
        (void)IngameActions::CheckNoMove.Send(
            *facade, {.succeeded = [&heard, asked](Ingame_Socket&, M::CheckNoMoveResult&)
                      { heard.push_back(asked); }});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3}));
}

TEST_F(IngameActionTest, AReplyAfterTheFacadeIsGoneRunsNoStep)
{
    Scenario({{"checkNoMove", {{"delayMs", 20}, {"result", {{"remainCount", 1}}}}}});
    int calls = 0;
    (void)IngameActions::CheckNoMove.Send(*facade, {.always = [&](Ingame_Socket&) { ++calls; }});
    // The reply is still pending here. The steps take a facade reference, so running one later
    // would hand it a destroyed object.
    engine::DestroyImmediate(facade);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(LogHas("reply after the facade was destroyed"));
}

TEST_F(IngameActionTest, ASeatKeyGoesOutButNeverReachesTheLog)
{
    Scenario({{"createRoom", {{"code", 4003}, {"msg", "full"}}}});
    constexpr IngameAction createRoom{IngameCatalogue::CreateRoom, "CreateRoom"};
    (void)createRoom.Send(*facade, {}, std::string("seat-7f3a9c"), PlayMode::NORMAL);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(Received().size(), 1u);
    EXPECT_EQ(Received()[0]["param"]["battleSeatKey"], "seat-7f3a9c");
    EXPECT_TRUE(LogHas("CreateRoom_full"));
    // Searches the whole log for the key, so a line that printed the request's parameters would
    // fail here.
    EXPECT_EQ(AllLogs().find("seat-7f3a9c"), std::string::npos) << AllLogs();
}

} // namespace
