#include "match/presentation/ActionLog_Param.h"

#include "engine/text/Format.h"

#include <gtest/gtest.h>

namespace
{

// A text may name any of the eight places; the ones nobody set print as nothing, and each set one
// lands at its own place.
TEST(ActionLog_ParamTest, EveryPlaceFormatsAndUnsetOnesAreEmpty)
{
    ActionLog_Param param;
    EXPECT_EQ(param.GetParams().size(), 8u);
    EXPECT_EQ(engine::FormatList("[{0}{1}{2}{3}{4}{5}{6}{7}]", param.GetParams()), "[]");

    param.param0 = "skill";
    param.param3 = "harbour";
    param.param6 = 3;
    EXPECT_EQ(engine::FormatList("{0}|{1}|{3}|{6}|{7}", param.GetParams()), "skill||harbour|3|");
}

} // namespace
