/*
 * Checks the network logger's level flags against what really arrives in the engine log, along
 * with its message formatting and colour markup. Both the level and the development build setting
 * are process-wide, so the cases must put them back. The captured log serves as the evidence: a
 * case sets a level, logs, then looks at what was captured.
 */
#include "engine/log/Log.h"
#include "net/log/Logger.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace
{
using Morwick::Log::Logger;
using Morwick::Log::LogLevel;

// Restores the process-wide level after each case.
class NetLogger : public ::testing::Test
{
protected:
    void SetUp() override { saved = Logger::GetLogLevel(); }
    void TearDown() override { Logger::SetLogLevel(saved); }

    LogLevel saved = LogLevel::None;
    engine::ScopedLogCapture logs;
};

TEST_F(NetLogger, LevelFlagsSwitchTheSinks)
{
    Logger::SetLogLevel(LogLevel::Error | LogLevel::Exception);
    EXPECT_TRUE(Logger::IsEnabled(LogLevel::Error | LogLevel::Exception));
    // IsEnabled wants all the flags asked for, so one missing flag is enough for false. Asking for
    // None asks for nothing and is therefore true.
    EXPECT_FALSE(Logger::IsEnabled(LogLevel::Log | LogLevel::Error));
    EXPECT_TRUE(Logger::IsEnabled(LogLevel::None));
    // A disabled level has LogNone as its sink, so the sinks can be compared by function address
    // without logging anything.
    EXPECT_EQ(Logger::LogSink(), &Logger::LogNone);
    EXPECT_EQ(Logger::WarningSink(), &Logger::LogNone);
    EXPECT_EQ(Logger::ErrorSink(), &Logger::LogError);
    EXPECT_EQ(Logger::ExceptionSink(), &Logger::LogException);

    Logger::Log("plain {0}", 1);
    Logger::Warning("warned");
    Logger::Error("failed {0}", "here");
    Logger::Exception(std::runtime_error("thrown"));
    EXPECT_FALSE(logs->Contains("plain"));
    EXPECT_FALSE(logs->Contains("warned"));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "failed here"));
    // Exceptions have their own flag in this logger, but they reach the engine log at its Error
    // level.
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "thrown"));

    Logger::SetLogLevel(LogLevel::All);
    Logger::Log("plain {0}", 1);
    Logger::Warning("warned");
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Debug, "plain 1"));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "warned"));

    Logger::SetLogLevel(LogLevel::None);
    // Lines captured under the earlier levels would otherwise still be counted below.
    logs->Clear();
    Logger::Log("a");
    Logger::Warning("b");
    Logger::Error("c");
    Logger::Exception(std::runtime_error("d"));
    EXPECT_EQ(logs->Count(), 0u);
}

// Writes answers what the sink would do, so a caller may skip masking a text for a line that is
// never written: each case logs and compares.
TEST_F(NetLogger, WritesSaysWhetherALineReachesALog)
{
    // Kept so that the last line of the case can restore it. The checks in between are EXPECTs,
    // which do not return early; an ASSERT in the loop could skip the restore and affect later
    // tests.
    const bool development = engine::Logger::IsDevelopmentBuild();
    struct Case
    {
        LogLevel level;
        bool developmentBuild;
    };
    const Case cases[] = {
        {LogLevel::All, true},  {LogLevel::All, false}, {LogLevel::Error | LogLevel::Exception, true},
        {LogLevel::None, true}, {LogLevel::Log, false}, {LogLevel::Warning, true},
    };
    for (const Case& c : cases)
    {
        engine::Logger::SetDevelopmentBuild(c.developmentBuild);
        Logger::SetLogLevel(c.level);
        const auto wrote = [&](LogLevel single, auto log)
        {
            logs->Clear();
            log();
            // The expected answer is taken from the log itself, not from a table, so Writes has to
            // agree with the sinks for each mix of level and build. The clear above makes the
            // count cover just this one line.
            EXPECT_EQ(Logger::Writes(single), logs->Count() > 0)
                << "level " << static_cast<int>(c.level) << ", single " << static_cast<int>(single)
                << ", development " << c.developmentBuild;
        };
        wrote(LogLevel::Log, [] { Logger::Log("plain"); });
        wrote(LogLevel::Warning, [] { Logger::Warning("warned"); });
        wrote(LogLevel::Error, [] { Logger::Error("failed"); });
    }
    // Unlike IsEnabled, which is true for None, Writes is false for it, because no line would come
    // of it.
    EXPECT_FALSE(Logger::Writes(LogLevel::None));
    engine::Logger::SetDevelopmentBuild(development);
}

TEST_F(NetLogger, MessageFormatsOnlyWithArguments)
{
    const engine::FormatArg one[] = {1};
    EXPECT_EQ(Logger::Message("a{0}", one), "a1");
    // Without arguments the text is passed through untouched, so braces in a ready-made message
    // are not taken for placeholders.
    EXPECT_EQ(Logger::Message("a{0}", {}), "a{0}");
    // A format that does not fit is kept, with the reason, rather than thrown.
    const std::string broken = Logger::Message("a{1}", one);
    // Searching backwards from position 0 can match only at the start, which makes this a test for
    // a prefix. The reason that follows is left open.
    EXPECT_EQ(broken.rfind("a{1}", 0), 0u);
}

TEST_F(NetLogger, ColourMarkupHasNoLeadingZeros)
{
    // Each channel is written in hexadecimal without padding: 255, 0 and 128 give "ff", "0" and
    // "80", joined to "ff080". The fourth component of the Rgba32 below does not appear in the
    // markup.
    EXPECT_EQ(Logger::GetLogTextColor("x", 255, 0, 128), "<color=#ff080>x</color>");
    EXPECT_EQ(Logger::GetLogTextColor("y", engine::Rgba32{1, 2, 3, 0}), "<color=#123>y</color>");
}

} // namespace
