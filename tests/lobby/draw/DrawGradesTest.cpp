// The grade rules every draw view shares, the two percent forms of the probability panel, and the
// point roulette's reward pictures.
#include "data/text/LocalizationDB.h"
#include "lobby/draw/QeUIL_Technology_SeasonAndIlvenne.h"
#include "lobby/draw/RouletteGoodsGradeExtend.h"
#include "lobby/draw/RouletteRewardItem.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace
{
using engine::Rgba32;
namespace Grade = RouletteGoodsGradeExtend;

// SS and S share name, colours and band and differ only in their order, 5 against 4; B, C and D
// likewise share all but 2, 1 and 0. BandOf takes the bare text, the other functions a grade row.
TEST(DrawGrades, EachGradeHasItsOrderNameAndColoursAndAnyOtherTextTheCommonRow)
{
    struct Case
    {
        const char* grade;
        int32_t order;
        const char* nameKey;
        Rgba32 glow;
        Rgba32 border;
        Rgba32 label;
        Grade::Band band;
    };
    const Rgba32 goldGlow{255, 178, 11, 255};
    const Rgba32 goldBorder{255, 231, 154, 255};
    const Rgba32 goldLabel{255, 215, 56, 255};
    const Rgba32 blueGlow{111, 165, 255, 255};
    const Rgba32 white{255, 255, 255, 255};
    const Rgba32 blueLabel{42, 192, 255, 255};
    const Rgba32 grey{143, 143, 143, 255};
    // The smallest int32 puts an unknown grade below D, whose order is 0, wherever grades are
    // compared by order.
    const int32_t lowest = std::numeric_limits<int32_t>::min();
    const std::vector<Case> cases{
        {"SS", 5, "전설", goldGlow, goldBorder, goldLabel, Grade::Band::Legend},
        {"S", 4, "전설", goldGlow, goldBorder, goldLabel, Grade::Band::Legend},
        {"A", 3, "영웅", {215, 131, 238, 255}, {249, 216, 251, 255}, {208, 94, 255, 255}, Grade::Band::Hero},
        {"B", 2, "희귀", blueGlow, white, blueLabel, Grade::Band::Rare},
        {"C", 1, "희귀", blueGlow, white, blueLabel, Grade::Band::Rare},
        {"D", 0, "희귀", blueGlow, white, blueLabel, Grade::Band::Rare},
        // Compared exactly: a lower-case grade, the NONE grade and an empty one are none of the six.
        {"ss", lowest, "일반", grey, grey, white, Grade::Band::None},
        {"NONE", lowest, "일반", grey, grey, white, Grade::Band::None},
        {"", lowest, "일반", grey, grey, white, Grade::Band::None},
        {"S ", lowest, "일반", grey, grey, white, Grade::Band::None},
    };
    for (const Case& c : cases)
    {
        // The quotes make the empty grade and the trailing space of "S " visible in a failure
        // message.
        SCOPED_TRACE(std::string("grade \"") + c.grade + "\"");
        RouletteGoodsGradeData row;
        row.grade = c.grade;
        EXPECT_EQ(Grade::GetOrder(row), c.order);
        // The expected name goes through the same lookup as the tested one, so the check is on the
        // key chosen and not on the language in use.
        EXPECT_EQ(Grade::GetGradeName(row), LocalizationDB::Dynamic(c.nameKey));
        EXPECT_EQ(Grade::GetGlowColor(row), c.glow);
        EXPECT_EQ(Grade::GetBorderColor(row), c.border);
        EXPECT_EQ(Grade::GetLabelColor(row), c.label);
        EXPECT_EQ(Grade::BandOf(c.grade), c.band);
    }
}

// Both forms round to the same hundredth and differ only in trailing zeros: 0.155 gives "15.5%"
// and "15.50%", and 1.0 gives "100%" without a point.
TEST(DrawPercentText, BandRowsWriteTheShortestFormAndGoodsRowsTwoDecimals)
{
    struct Case
    {
        double fraction;
        const char* shortest;
        const char* twoDecimals;
    };
    const std::vector<Case> cases{
        {0.02, "2%", "2.00%"},
        {0.08, "8%", "8.00%"},
        {0.9, "90%", "90.00%"},
        {0.0312, "3.12%", "3.12%"},
        {0.05, "5%", "5.00%"},
        {0.155, "15.5%", "15.50%"},
        {1.0, "100%", "100.00%"},
        {0.0, "0%", "0.00%"},
        // A half of a hundredth of a percent goes to the even neighbour: 2.5 -> 2, 3.5 -> 4.
        {0.00025, "0.02%", "0.02%"},
        {0.00035, "0.04%", "0.04%"},
        // Beyond two decimals the nearest hundredth.
        {0.123456, "12.35%", "12.35%"},
    };
    // Fractions such as 0.00025 have no exact double, so the half-way rows are sensitive to the
    // order of scaling and rounding. A change to either step can tip 0.02 to 0.03.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fraction);
        EXPECT_EQ(DrawPercentText::Shortest(c.fraction), c.shortest);
        EXPECT_EQ(DrawPercentText::TwoDecimals(c.fraction), c.twoDecimals);
    }
}

// Kind 3 has the same picture as the fallback, so the rows for 3 and -1 differ only in their
// input. The pictures come back as C strings, hence STREQ, which compares characters and not
// pointers.
TEST(DrawRewardItem, EachRewardKindHasItsPictureAndAnyOtherTheFallback)
{
    EXPECT_STREQ(RouletteRewardItem::SpriteOf(0), "Lobby_Shop_Item_GMIP002");
    EXPECT_STREQ(RouletteRewardItem::SpriteOf(1), "Lobby_Shop_Item_GDGM002");
    EXPECT_STREQ(RouletteRewardItem::SpriteOf(2), "Fx_GorrinPoint_Icon_box");
    EXPECT_STREQ(RouletteRewardItem::SpriteOf(3), "Fx_GorrinPoint_Icon_polar");
    EXPECT_STREQ(RouletteRewardItem::SpriteOf(-1), "Fx_GorrinPoint_Icon_polar");
}
} // namespace
