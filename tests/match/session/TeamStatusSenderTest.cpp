/*
 * Checks when the player's status is reported to the team. Once Init has run, the sender listens
 * on the match's event bus and sends one updateTeamStatus request for a change of health or a
 * level-up. The tests change the player's state and count the requests the test server logged,
 * setting expected beforehand to the number Sent() should wait for.
 */
#include "MatchSessionFixture.h"
#include "match/session/TeamStatusSender.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"

#include <gtest/gtest.h>

namespace
{

class TeamStatusSenderTest : public match_test::MatchSessionFixture
{
protected:
    void SetUp() override
    {
        MatchSessionFixture::SetUp();
        Varnholt::Model::MyInfoData data;
        data.mode = static_cast<int32_t>(PlayMode::TEAM);
        Ingame::Init(data);
        sender = engine::SceneObject::Create("TeamStatusSender")->AddComponent<TeamStatusSender>();
        ConnectClient();
    }
    size_t Sent()
    {
        // Every request goes out before the server logs it: give the log a moment.
        RunFrames(2);
        size_t count = 0;
        // Stops once at least the expected number is logged and returns the real count, so extra
        // requests show up too. With expected at 0 the wait ends at once, and the two frames above
        // are what let an unwanted request appear.
        PumpUntil(
            [&]
            {
                count = SentMethods().size();
                return count >= expected;
            });
        return count;
    }
    PlayerContext& player() { return Ingame::inst->player(); }

    TeamStatusSender* sender = nullptr;
    size_t expected = 0;
};

TEST_F(TeamStatusSenderTest, ReportsHealthChangesAndLevelUpsOnly)
{
    // Nothing is heard before Init.
    player().UpdateCharacterHealth(50, 100);
    EXPECT_EQ(Sent(), 0u);

    sender->Init();
    player().UpdateCharacterHealth(0, 100); // the stored value starts at 0: no change
    EXPECT_EQ(Sent(), 0u);
    // Going from 0 to 40 is a change and sends a request. The second 40 equals the stored value
    // and sends none, so one is expected.
    player().UpdateCharacterHealth(40, 100);
    player().UpdateCharacterHealth(40, 100);
    expected = 1;
    EXPECT_EQ(Sent(), 1u);
    player().UpdateLevelAndExp(0, 55.0f); // experience without a level-up
    EXPECT_EQ(Sent(), 1u);
    player().UpdateLevelAndExp(2, 0.0f);
    expected = 2;
    EXPECT_EQ(Sent(), 2u);
    EXPECT_EQ(SentMethods(), (std::vector<std::string>{"updateTeamStatus", "updateTeamStatus"}));
    EXPECT_FLOAT_EQ(sender->p_lastCurrentHelath(), 40.0f);
}

TEST_F(TeamStatusSenderTest, DisablingUnsubscribesUntilInitRunsAgain)
{
    sender->Init();
    EXPECT_TRUE(sender->IsListening());
    // Disabling drops the subscription and enabling does not restore it. The change to 30
    // therefore goes unreported, and after the second Init the change to 20 is the first request.
    sender->SetEnabled(false);
    sender->SetEnabled(true);
    EXPECT_FALSE(sender->IsListening());
    player().UpdateCharacterHealth(30, 100);
    EXPECT_EQ(Sent(), 0u);
    sender->Init();
    player().UpdateCharacterHealth(20, 100);
    expected = 1;
    EXPECT_EQ(Sent(), 1u);

    // A destroyed sender leaves nothing subscribed on the bus.
    engine::DestroyImmediate(sender->Owner());
    EXPECT_FALSE(Ingame::inst->eventManager().OnUpdateCharacterHealth.HasHandlers());
}

TEST_F(TeamStatusSenderTest, WithoutAFacadeNothingIsAskedAndTheValueIsNotStored)
{
    sender->Init();
    // The sender still listens, but there is nothing left to send through. The stored value stays
    // 0 instead of becoming 70, so the change is not taken as reported.
    engine::DestroyImmediate(object);
    player().UpdateCharacterHealth(70, 100);
    EXPECT_FLOAT_EQ(sender->p_lastCurrentHelath(), 0.0f);
}

} // namespace
