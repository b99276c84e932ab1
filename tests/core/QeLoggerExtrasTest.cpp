#include "core/EventLogger.h"
#include "core/QeLogger.h"
#include "core/Skill.h"
#include "engine/log/Log.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace
{
struct Streamed
{
    int id = 4;
};
std::ostream& operator<<(std::ostream& out, const Streamed& value)
{
    return out << "Streamed#" << value.id;
}
struct Described
{
    std::string ToString() const { return "described"; }
};
struct Opaque
{
};
class Tagged final : public engine::Component
{
};

QeStackFrame WhoCalledMe(engine::SourceLocation caller = engine::SourceLocation::current())
{
    return QeLogger::GetCaller(caller);
}
} // namespace

TEST(QeLoggerExtras, EveryOperationToleratesAMissingMessage)
{
    engine::ScopedLogCapture capture;
    const char* missing = nullptr;
    QeLogger::Debug(missing);
    QeLogger::DebugHighlight(missing);
    QeLogger::Log(missing);
    QeLogger::LogWarning(missing);
    QeLogger::LogError(missing);
    QeLogger::LogTrace(missing, missing, missing);
    QeLogger::SimpleTrace(missing);
    QeLogger::SimpleTrace(missing, engine::Rgba32{1, 2, 3});
    QeLogger::SimpleTraceError(missing);
    QeLogger::DebugColor(missing, engine::Rgba32{});
    QeLogger::Log(missing, 1, 2);
    QeLogger::DebugRed(missing, 3);
    QeLogger::ErrorPointer(missing);
    QeLogger::ErrorPointer(std::string());
    EXPECT_EQ(capture->Count(), 12u);
    EXPECT_TRUE(capture->Contains("[.] "));

    capture->Clear();
    engine::Logger::SetDevelopmentBuild(false);
    QeLogger::Log(missing, 1);
    QeLogger::SimpleTrace(Streamed{});
    QeLogger::ErrorPointer(Opaque{});
    QeLogger::LogException(std::runtime_error("x"));
    EventLogger::Instance().LogLogin("google", true, "");
    EXPECT_EQ(capture->Count(), 0u);
}

TEST(QeLoggerExtras, SimpleTraceWritesAnyObjectsText)
{
    engine::TestWorld world;
    engine::ScopedLogCapture capture;
    engine::SceneObject* object = engine::SceneObject::Create("Panel");
    Tagged* tagged = object->AddComponent<Tagged>();
    Streamed streamed;
    const Streamed* noStreamed = nullptr;
    auto shared = std::make_shared<Described>();

    QeLogger::SimpleTrace(42);
    QeLogger::SimpleTrace(2.5f);
    QeLogger::SimpleTrace(true);
    QeLogger::SimpleTrace(Skill::CONSECRATION);
    QeLogger::SimpleTrace(static_cast<Skill>(77));
    QeLogger::SimpleTrace(streamed);
    QeLogger::SimpleTrace(&streamed);
    QeLogger::SimpleTrace(noStreamed);
    QeLogger::SimpleTrace(Described{});
    QeLogger::SimpleTrace(shared);
    QeLogger::SimpleTrace(Opaque{});
    QeLogger::SimpleTrace(*object);
    QeLogger::SimpleTrace(tagged);

    std::vector<std::string> texts;
    for (const auto& record : capture->Records())
        texts.push_back(record.text);
    const std::vector<std::string> expected{"42",
                                            "2.5",
                                            "True",
                                            "CONSECRATION",
                                            "77",
                                            "Streamed#4",
                                            "Streamed#4",
                                            "null",
                                            "described",
                                            "described",
                                            "{anonymous}::Opaque",
                                            "Panel",
                                            "Panel ({anonymous}::Tagged)"};
    ASSERT_EQ(texts.size(), expected.size());
    for (size_t i = 0; i < texts.size(); ++i)
    {
        if (expected[i].find("{anonymous}") != std::string::npos)
            EXPECT_NE(texts[i].find(expected[i].substr(expected[i].find("::") + 2)), std::string::npos)
                << texts[i];
        else
            EXPECT_EQ(texts[i], expected[i]);
    }
}

TEST(QeLoggerExtras, MarksExceptionsPointersAndCallers)
{
    engine::ScopedLogCapture capture;
    QeLogger::LogException(std::out_of_range("index 9"));
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error, "std::out_of_range: index 9"));
    QeLogger::ErrorPointer(Streamed{});
    EXPECT_TRUE(capture->Contains("Not Error : Streamed#4"));

    const uint32_t line = __LINE__ + 1;
    QeStackFrame frame = WhoCalledMe();
    EXPECT_EQ(frame.line, line);
    // The caller's function: the full signature with the library's source_location, the bare name
    // with the stand-in that clang 14 builds.
    EXPECT_NE(frame.function.find("TestBody"), std::string::npos) << frame.function;
    EXPECT_NE(frame.file.find("QeLoggerExtrasTest.cpp"), std::string::npos);
}

TEST(EventLogger, WritesOneLinePerHookInADevelopmentBuild)
{
    engine::ScopedLogCapture capture;
    EventLogger& events = EventLogger::Instance();
    events.LogLogin("google", false, "timeout");
    events.NewUserEvent(EventLogger::NewUserEventType::BattleEnd);
    events.LogGameResult(10101, 3);
    events.LogBattleStart(Skill::NONE, true); // any enumeration stands for the play mode
    events.LogInitSucceed();

    EXPECT_TRUE(
        capture->Contains(engine::LogLevel::Debug,
                          "[EventLogger] LogLogin authProvider=google, isSuccess=False, failReason=timeout"));
    EXPECT_TRUE(capture->Contains("[EventLogger] NewUserEvent type=BattleEnd"));
    EXPECT_TRUE(capture->Contains("[EventLogger] LogGameResult skin=10101, rank=3"));
    EXPECT_TRUE(capture->Contains("[EventLogger] LogBattleStart playMode=NONE, observer=True"));
    EXPECT_TRUE(capture->Contains("[EventLogger] LogInitSucceed"));
    EXPECT_EQ(engine::Enum<EventLogger::NewUserEventType>::Count(), 7u);
}
