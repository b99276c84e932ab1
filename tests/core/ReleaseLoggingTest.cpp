/*
 * Runs the same two failing calls twice, first as a development build and then with that switch
 * off: the fallback results must stay the same while the log lines, one per failure, disappear.
 */
#include "core/QeEnum.h"
#include "core/StringUtil.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

namespace
{

VH_ENUM(QuietKind, int32_t, Zero = 0, One = 1)

TEST(ReleaseLoggingTest, StoreHelpersWriteNothingInAReleaseBuild)
{
    engine::ScopedLogCapture logs;
    EXPECT_EQ(QeEnum::Convert<QuietKind>("Two"), QuietKind::Zero);
    EXPECT_EQ(StringUtil::GetByteLength("", engine::TextEncoding::UTF8), 0);
    EXPECT_EQ(logs->Count(), 2u) << "a development build logs both failures";

    // Without clearing, the two earlier records would still be counted.
    logs->Clear();
    engine::Logger::SetDevelopmentBuild(false);
    EXPECT_EQ(QeEnum::Convert<QuietKind>("Two"), QuietKind::Zero);
    EXPECT_EQ(StringUtil::GetByteLength("", engine::TextEncoding::UTF8), 0);
    EXPECT_EQ(logs->Count(), 0u);
}

} // namespace
