#include "core/QeLogger.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(QeLogger, DevelopmentBuildFormatsAndWritesAtTheCallsLevel)
{
    engine::ScopedLogCapture capture;
    QeLogger::Log("[TessAsync] {0} of {1:N0}", 3, 12000);
    QeLogger::LogWarning("[Currency] GEM: [{0}] => [{1}]", 5, 120);
    QeLogger::LogError("plain {text} without arguments stays as written");
    QeLogger::LogTrace("WebSocket", "Open", "url {0}", "ws://127.0.0.1");
    QeLogger::LogException(std::runtime_error("boom"));
    QeLogger::ErrorPointer("{0}!", "here");
    QeLogger::ErrorPointer("");

    EXPECT_TRUE(capture->Contains(engine::LogLevel::Info, "[TessAsync] 3 of 12,000"));
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "[Currency] GEM: [5] => [120]"));
    EXPECT_TRUE(
        capture->Contains(engine::LogLevel::Error, "plain {text} without arguments stays as written"));
    EXPECT_TRUE(capture->Contains("[WebSocket.Open] url ws://127.0.0.1"));
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error, "boom"));
    EXPECT_TRUE(capture->Contains("Not Error : here!"));
    EXPECT_EQ(capture->Count(), 6u);
}

TEST(QeLogger, ABadFormatIsLoggedRawInsteadOfThrown)
{
    engine::ScopedLogCapture capture;
    EXPECT_NO_THROW(QeLogger::Log("[X] {1}", 1));
    EXPECT_TRUE(capture->Contains("[X] {1} (format error"));
}

TEST(QeLogger, ReleaseBuildWritesNothing)
{
    engine::ScopedLogCapture capture;
    engine::Logger::SetDevelopmentBuild(false);
    QeLogger::Log("a {0}", 1);
    QeLogger::LogError("b");
    QeLogger::Debug("");
    QeLogger::ErrorPointer("{0}", 2);
    EXPECT_EQ(capture->Count(), 0u);
}

TEST(QeLogger, RequestedOutputWritesInAReleaseBuildWhichStaysOne)
{
    engine::ScopedLogCapture capture;
    engine::Logger::SetDevelopmentBuild(false);
    QeLogger::SetOutputRequested(true);
    QeLogger::Debug("d {0}", 1);
    QeLogger::LogWarning("w");
    QeLogger::SetOutputRequested(false);
    QeLogger::Log("after");
    EXPECT_FALSE(engine::Logger::IsDevelopmentBuild());
    ASSERT_EQ(capture->Count(), 2u);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Debug, "d 1"));
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "w"));
}
