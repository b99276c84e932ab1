/*
 * Checks which timed actions tell the server that they ended, and when. The fixture sets up a solo
 * match with a casting circle and a rest panel on a bare HUD object and connects it to a scripted
 * server. Each test starts a circle, lets time run or closes it early, settles the socket and then
 * compares the received method names with the circle's remaining state.
 */
#include "engine/runtime/SceneObject.h"
#include "match/hud/CastingUI.h"
#include "match/hud/Ingame_Rest.h"
#include "match/hud/PanelObjects.h"
#include "match/session/MatchActionFixture.h"
#include "match/state/PlayerContext.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using match_test::MatchActionFixture;
namespace M = Varnholt::Model;
using nlohmann::json;

// The casting circle with the match socket connected: how each kind of timed action ends towards
// the server.
class CastingUIRestTest : public MatchActionFixture
{
protected:
    // Init comes before the HUD objects, so the match exists by the time they are made. The
    // default script accepts both requests, and a test may set its own reply afterwards.
    void SetUp() override
    {
        MatchActionFixture::SetUp();
        M::MyInfoData data;
        data.mode = static_cast<int32_t>(PlayMode::NORMAL);
        Ingame::Init(data);
        hud = engine::SceneObject::Create("Hud");
        casting = engine::SceneObject::Create("CastingUI", hud)->AddComponent<CastingUI>();
        rest = AddPanel<Ingame_Rest>(hud);
        ConnectMatch();
        Scenario({{"suspendRest", {{"result", json::object()}}},
                  {"potentialDeactivate", {{"result", json::object()}}}});
    }
    // The match goes before the base fixture is torn down, and the check covers a test that ended
    // without one.
    void TearDown() override
    {
        if (Ingame::inst != nullptr)
            Ingame::Destroy();
        MatchActionFixture::TearDown();
    }

    // Valid only between Init in SetUp and Destroy in TearDown.
    static PlayerContext& player() { return Ingame::inst->player(); }

    engine::SceneObject* hud = nullptr;
    CastingUI* casting = nullptr;
    Ingame_Rest* rest = nullptr;
};

TEST_F(CastingUIRestTest, ARestTellsTheServerOnceWhenItEndsOtherKindsNever)
{
    struct Case
    {
        CastingType type;
        bool closed; // closed by the player halfway, else run to its end
        std::vector<std::string> sent;
    };
    const std::vector<std::string> suspend{"suspendRest"};
    const std::vector<std::string> none;
    const Case cases[] = {
        {CastingType::BANDAGE, false, suspend},         {CastingType::BANDAGE, true, suspend},
        {CastingType::HP_CURE, false, suspend},         {CastingType::HP_CURE, true, suspend},
        {CastingType::ST_CURE, false, suspend},         {CastingType::ST_CURE, true, suspend},
        {CastingType::BULLET_LOAD, false, none},        {CastingType::ARROW_LOAD, true, none},
        {CastingType::USE_ITEM, false, none},           {CastingType::USE_ITEM, true, none},
        {CastingType::TRAP, false, none},               {CastingType::USE_ITEM_SKILL, false, none},
        {CastingType::USE_ITEM_SKILL, true, none},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.type) << (c.closed ? " closed" : ""));
        // The log of requests keeps growing over all the cases, so each case remembers its start
        // and compares only what came after it.
        const size_t sentBefore = ReceivedMethods().size();
        int completed = 0;
        // The callback must fire once when the circle runs out and not at all when it is closed
        // early.
        casting->ShowUI(c.type, 1.0f, [&] { ++completed; });
        RunFor(0.5);
        if (c.closed)
            casting->Close();
        ASSERT_TRUE(Settle());
        // With the first half second this makes 1.5 seconds for a 1 second circle. An open one has
        // surely ended by then, and a closed one has had time to show a late callback or a second
        // request.
        RunFor(1.0);
        // A circle that ran to its end sends its request only during the run above, so the socket
        // has to settle again.
        ASSERT_TRUE(Settle());
        RunFor(0.1);
        const std::vector<std::string> all = ReceivedMethods();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(sentBefore), all.end()), c.sent);
        EXPECT_EQ(completed, c.closed ? 0 : 1);
        EXPECT_EQ(casting->getCastingType(), CastingType::NONE);
        EXPECT_FALSE(casting->IsOpened());
    }
}

TEST_F(CastingUIRestTest, APotentialDeactivatesOnlyWhileItRuns)
{
    // A 1 second circle left alone for 1.1 seconds ends by itself, which must send nothing.
    casting->ShowPotentialUI(1.0f, "SkillIcon_6001");
    RunFor(1.1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(casting->getCastingType(), CastingType::NONE);
    // Closed after 1 of its 10 seconds. The log covers both circles, so the single entry expected
    // below has to come from this one.
    casting->ShowPotentialUI(10.0f, "SkillIcon_6001");
    RunFor(1.0);
    casting->Close();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ReceivedMethods(), (std::vector<std::string>{"potentialDeactivate"}));
}

TEST_F(CastingUIRestTest, AClosedRestCountsOnHiddenUntilTheServerEndsIt)
{
    // The server refuses the first "suspendRest": the hidden circle runs to its own end, with its
    // per-second steps, and does not ask again.
    Scenario({{"suspendRest", {{"code", 4003}, {"msg", "nothing to cure"}}}});
    // Three one-second steps of 2 on top of 10 give the 16 expected below, so the hidden circle
    // must take every step.
    player().UpdateCharacterHealth(10.0f, 100.0f);
    rest->healthTic = 2.0f;
    casting->ShowUI(CastingType::HP_CURE, 3.0f, nullptr);
    RunFor(0.5);
    casting->Close();
    EXPECT_FALSE(casting->IsOpened());
    // After this the refusal has arrived, yet the type must still be HP_CURE: the circle is hidden
    // but not over.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(casting->getCastingType(), CastingType::HP_CURE);
    // Together with the first half second this passes the 3 second end, where the type returns to
    // NONE without a second request.
    RunFor(3.0);
    EXPECT_FLOAT_EQ(player().GetHealth(), 16.0f);
    EXPECT_EQ(casting->getCastingType(), CastingType::NONE);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ReceivedMethods(), (std::vector<std::string>{"suspendRest"}));
}

} // namespace
