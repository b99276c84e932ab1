#include "SearchFixture.h"

#include <gtest/gtest.h>

namespace
{

using match_test::SearchFixture;
namespace M = Varnholt::Model;

// The player stands in area 5; the map knows areas 4 to 6.
class SearchRestrictionTest : public SearchFixture
{
protected:
    void SetUp() override
    {
        SearchFixture::SetUp();
        for (int32_t area : {4, 5, 6})
            game().fieldInformation.SetFieldInfo(area, M::FieldStatus::Normal, 0);
    }
    static engine::OrderedMap<int32_t, int32_t> Counts(std::initializer_list<std::pair<int32_t, int32_t>> entries)
    {
        engine::OrderedMap<int32_t, int32_t> counts;
        for (const auto& [area, count] : entries)
            counts.Set(area, count);
        return counts;
    }
};

// The map background's alert asks the area state of the player's own area: on while it is
// announced, for good when no restriction would lift it again.
TEST_F(SearchRestrictionTest, TheRestrictionAlertFollowsThePlayersArea)
{
    struct Case
    {
        const char* name;
        std::vector<int32_t> restricted;
        std::vector<int32_t> announced;
        engine::OrderedMap<int32_t, int32_t> counts;
        bool on;
        bool forever;
    };
    const std::vector<Case> cases{
        {"announced, reopens later", {}, {5}, Counts({{5, 2}}), true, false},
        {"announced for good", {}, {5}, Counts({{5, 0}}), true, true},
        {"another area announced", {}, {6}, Counts({{6, 0}}), false, false},
        {"already restricted", {5}, {}, Counts({{5, 1}}), false, false},
    };
    int32_t calls = effects->p_restrictionAlertCalls();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        game().SetFieldInfo(c.restricted, c.announced, c.counts, 1);
        background->SetRestrictionAlert();
        EXPECT_EQ(effects->p_restrictionAlertCalls(), ++calls);
        EXPECT_EQ(effects->p_restrictionAlertOn(), c.on);
        EXPECT_EQ(effects->p_restrictionAlertForever(), c.forever);
    }
}

// A search in the player's own restricted area starts nothing and asks nothing; a restriction
// elsewhere does not stop it.
TEST_F(SearchRestrictionTest, NoSearchStartsInARestrictedArea)
{
    ScenarioFile("search-nothing.json");
    game().SetFieldInfo(std::vector<int32_t>{5}, std::vector<int32_t>{}, {}, 1);
    EXPECT_FALSE(search->IsSearchable());
    search->Search();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(ParamsOf("search").empty());
    EXPECT_EQ(background->GetSequence(), BackGroundMapEffect::SequenceBG::None);
    EXPECT_TRUE(actionLog.empty()) << "the refusal is silent";

    game().SetFieldInfo(std::vector<int32_t>{6}, std::vector<int32_t>{}, {}, 2);
    search->Search();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ParamsOf("search").size(), 1u);
    EXPECT_EQ(search->GetSequence(), SearchManager::Sequence::Searching);
}

} // namespace
