/*
 * Checks that a scoped log capture receives messages with their level while it lives and that the
 * previous sink is back once it ends.
 */
#include "engine/log/Log.h"

#include <gtest/gtest.h>

TEST(Logger, CaptureRestoresPreviousSink)
{
    auto before = engine::Logger::Sink();
    {
        engine::ScopedLogCapture capture;
        engine::Logger::Write(engine::LogLevel::Error, "[Test] boom");
        EXPECT_TRUE(capture->Contains(engine::LogLevel::Error, "boom"));
        EXPECT_FALSE(capture->Contains(engine::LogLevel::Warning, "boom"));
        EXPECT_EQ(capture->Count(), 1u);
    }
    EXPECT_EQ(engine::Logger::Sink(), before);
}
