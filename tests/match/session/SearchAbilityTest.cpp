#include "SearchFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

using match_test::SearchFixture;

// A search result's character travels twice: its ability when the result arrives, the whole
// record when the walk hands the result over. The ability is one object and is applied once.
TEST_F(SearchFixture, ASearchResultsAbilityIsAppliedOnceThoughItsRecordFollows)
{
    std::vector<float> healthDeltas;
    std::vector<bool> levelUps;
    IngameEventManager& bus = Ingame::inst->eventManager();
    auto health = bus.OnUpdateCharacterHealth.Subscribe([&](float delta, float, float)
                                                        { healthDeltas.push_back(delta); });
    auto level =
        bus.OnUpdateCharacterLevelAndExp.Subscribe([&](int32_t, float, bool up) { levelUps.push_back(up); });

    ScenarioFile("search-exp.json");
    search->Search();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(healthDeltas, std::vector<float>{64.0f}) << "applied on arrival";
    EXPECT_EQ(player().p_fieldCharacterUpdates(), 0);

    Advance(1.4);
    ASSERT_EQ(search->p_processedCount(), 1);
    EXPECT_EQ(player().p_fieldCharacterUpdates(), 1) << "the record came with the result";
    EXPECT_EQ(healthDeltas, std::vector<float>{64.0f});
    EXPECT_EQ(levelUps, std::vector<bool>{true});
    EXPECT_EQ(player().GetLevel(), 3);
    EXPECT_FLOAT_EQ(player().GetHealth(), 64.0f);
}

} // namespace
