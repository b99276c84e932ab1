/*
 * Checks how the story archive popup turns pass table rows into chapter entries for an episode and
 * a point total. The fixture puts a small table into the global GameDB slot before each test and
 * clears it afterwards, since Entries is handed only the progress and no table. The test then
 * calls it with points around the thresholds and compares numbering, steps and open flags.
 */
#include "lobby/pass/QeUIL_IlvennePassStoryArchivePopup.h"

#include "data/GameDB.h"
#include "data/tables/IlvennePassDB.h"

#include <gtest/gtest.h>

namespace
{

using Varnholt::Model::Goods;
using Varnholt::Model::GoodsType;

// The chapter column gets the step, so an entry that copied it would show 10 or 30 where the test
// expects the running numbers 1, 2 and 3.
IlvennePassData Row(int32_t episode, int32_t step, int32_t point, bool paid, std::optional<Goods> goods)
{
    IlvennePassData row;
    row.episode = episode;
    row.chapter = step;
    row.step = step;
    row.point = point;
    row.paid = paid;
    row.goods = std::move(goods);
    return row;
}

class StoryChapters : public ::testing::Test
{
protected:
    void SetUp() override
    {
        IlvennePassDB::Model model;
        const Goods gold(GoodsType::ASSET, "GOLD", 100);
        const Goods story(GoodsType::ILVENNE_PASS_STORY, "S", 1);
        model.ilvennePass = {Row(1, 5, 500, false, gold),    Row(1, 5, 500, true, std::nullopt),
                             Row(1, 10, 1000, false, story), Row(1, 10, 1000, true, gold),
                             Row(1, 30, 3000, false, story), Row(1, 30, 3000, true, story),
                             Row(2, 1, 100, false, gold)};
        GameDB::ilvennePass = std::make_shared<IlvennePassDB>(std::move(model));
    }
    void TearDown() override { GameDB::ilvennePass.reset(); }

    static std::vector<QeIlvennePassStoryEntry> At(int32_t episode, int32_t point)
    {
        Varnholt::Model::IlvennePassProgress progress;
        progress.episode = episode;
        progress.point = point;
        return QeUIL_IlvennePassStoryArchivePopup::Entries(progress);
    }
};

TEST_F(StoryChapters, StoryRowsAreNumberedInTableOrderAndOpenAtTheirThreshold)
{
    struct Case
    {
        int32_t point;
        std::vector<bool> open;
    };
    // A row opens once the points reach its own: 999 opens nothing, 1000 and 1500 open step 10
    // alone, and 3000 opens both entries of step 30 as well.
    const Case cases[] = {{999, {false, false, false}},
                          {1000, {true, false, false}},
                          {1500, {true, false, false}},
                          {3000, {true, true, true}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.point);
        const std::vector<QeIlvennePassStoryEntry> entries = At(1, c.point);
        // Every row whose goods is a story chapter counts, the paid one of step 30 too; the other
        // goods do not, whatever their steps.
        ASSERT_EQ(entries.size(), 3u);
        // Step 30 appears twice because its free and paid rows make separate entries, numbered 2
        // and 3.
        const int32_t steps[] = {10, 30, 30};
        for (size_t i = 0; i < entries.size(); ++i)
        {
            EXPECT_EQ(entries[i].episode, 1);
            EXPECT_EQ(entries[i].step, steps[i]);
            EXPECT_EQ(entries[i].chapter, static_cast<int32_t>(i) + 1);
            EXPECT_EQ(entries[i].isOpen, c.open[i]) << i;
        }
    }
    EXPECT_TRUE(At(2, 6000).empty()) << "an episode without story rows lists none";
    EXPECT_TRUE(At(9, 6000).empty()) << "nor does one without rows";
}

} // namespace
