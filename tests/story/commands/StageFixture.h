#pragma once

#include "../StoryFixture.h"
#include "engine/runtime/Time.h"
#include "engine/text/ColorText.h"
#include "engine/vn/Command.h"
#include "engine/vn/Script.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// The story host playing a stage the test sets up, its player then waiting at a line, so that a
// command read from one script line runs alone on the engine and its end can be timed on the
// virtual clock.
class StageFixture : public StoryFixture
{
protected:
    // Plays the setup lines (actors put on stage at once) and stops at the line "ready".
    void Stage(const std::string& setup, QeE_StoryType type = QeE_StoryType::ILVENNE_STORY)
    {
        PlayOnHost("Stage", setup + "ready\n");
        Host().p_currentStoryType(type);
        for (int i = 0; i < 8 && (Printer() == nullptr || Printer()->Text() != "ready"); ++i)
            Step();
        ASSERT_NE(Printer(), nullptr);
        ASSERT_EQ(Printer()->Text(), "ready");
    }

    // The command of one script line, its parameters bound.
    static std::shared_ptr<engine::vn::Command> Read(const std::string& line)
    {
        auto script = engine::vn::Script::FromText("Line", line + "\n");
        const engine::vn::ScriptLine* first = script->Line(0);
        return first != nullptr ? first->command : nullptr;
    }

    struct Running
    {
        std::shared_ptr<engine::vn::Command> command;
        engine::Routine routine;
        double start = 0.0;
        bool IsDone() const { return routine.IsDone(); }
    };
    // Starts the line's command on the engine.
    Running Start(const std::string& line)
    {
        Running running{Read(line), {}, engine::Time::UnscaledTime()};
        EXPECT_NE(running.command, nullptr) << line;
        if (running.command)
            running.routine = engine::vn::Engine::Start(running.command->ExecuteAsync());
        return running;
    }
    // Steps frames until the command has ended: seconds of the real clock after its start (0
    // when it ended in the frame it started), or -1 past `limit`.
    double UntilDone(Running& running, double limit = 15.0)
    {
        while (!running.IsDone())
        {
            if (engine::Time::UnscaledTime() - running.start > limit)
                return -1.0;
            Step();
        }
        return engine::Time::UnscaledTime() - running.start;
    }
    double SecondsToEnd(const std::string& line, double limit = 15.0)
    {
        Running running = Start(line);
        return UntilDone(running, limit);
    }

    // A colour as "#RRGGBBAA", so that a failed comparison reads.
    static std::string Hex(const engine::Color& color)
    {
        const engine::Rgba32 c = color.ToRgba32();
        char text[16];
        std::snprintf(text, sizeof(text), "#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
        return text;
    }
    static std::string TintOf(const engine::vn::Actor* actor)
    {
        return actor != nullptr ? Hex(actor->TintColor()) : "(no actor)";
    }
    static constexpr const char* kWhite = "#FFFFFFFF";
    static constexpr const char* kGrey = "#808080FF";
    static constexpr const char* kRed = "#FF0000FF";

    // The tolerance of a timed end: the frame it ends in and the frame that sees it.
    static constexpr double kSlack = 2 * kFrame;
};
