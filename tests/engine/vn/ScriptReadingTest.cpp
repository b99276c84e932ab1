/*
 * Checks how script text becomes lines, commands and typed values, and how expressions in it are
 * evaluated. Script::FromText splits the text, finds each command's class in the registry and
 * fills its parameters, which convert their text to a value. The fixture registers Probe for this,
 * and tests read its parameters back by line. Faults are logged and reading goes on, so a test
 * checks both the log and what is left of the line. Lines are indexed from zero in the code but
 * numbered from one in the log.
 */
#include "engine/vn/Command.h"
#include "engine/vn/Engine.h"
#include "engine/vn/Expression.h"
#include "engine/vn/Script.h"
#include "engine/vn/Services.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::vn;

namespace
{

// A command with one parameter of each type, a shared "time" and a required one.
class Probe final : public Command
{
public:
    // Parameters register with the command through "this", under a name and an optional second
    // key. The last two arguments are whether the parameter is required and its default.
    TextParameter Name{this, "Name", "", true};
    TextListParameter Items{this, "Items", "items", false};
    // The default is true so that a value that failed to parse, which gives false, can be told
    // from one that was left out.
    FlagParameter Enabled{this, "Enabled", "enabled", false, true};
    NumberParameter Seconds{this, "Seconds", "time", false, 0.0};
    // Has no second key and is reached by its name alone.
    OptionalNumberParameter Delay{this, "Delay", std::nullopt, false};
    OptionalNumberListParameter Position{this, "Position", "pos", false};

    static inline std::vector<std::string>* journal = nullptr;
    Routine ExecuteAsync() override
    {
        if (journal != nullptr)
            journal->push_back(Name.Get());
        // Makes the function a coroutine; with no co_ keyword in it, it would be an ordinary
        // function that returns no Routine.
        co_return;
    }
};

class ScriptReading : public EngineFixture
{
protected:
    void SetUp() override { CommandRegistry::Instance().Register<Probe>("QeProbeCommand", "probe"); }
    void TearDown() override
    {
        // The registry is shared by the whole process, so Probe has to be taken out again before
        // other tests run.
        CommandRegistry::Instance().ResetToEngineCommands();
        Engine::ResetConfiguration();
        Probe::journal = nullptr;
        EngineFixture::TearDown();
    }

    // Gives null when the line has no command or one of another class. The line itself has to
    // exist.
    std::shared_ptr<Probe> ProbeAt(const Script& script, int line)
    {
        return std::dynamic_pointer_cast<Probe>(script.Line(line)->command);
    }
};

TEST_F(ScriptReading, CommandLinesSplitAtBlanksOutsideQuotes)
{
    struct Case
    {
        std::string line;
        std::vector<std::pair<std::string, std::string>> parameters;
        bool fails;
    };
    const std::vector<Case> cases = {
        {"@probe", {}, false},
        {"@probe Hero", {{"", "Hero"}}, false},
        {"@probe Hero items:a,b\ttime:2", {{"", "Hero"}, {"items", "a,b"}, {"time", "2"}}, false},
        {"@probe \"two words\" key:\"a: b\"", {{"", "two words"}, {"key", "a: b"}}, false},
        {"@probe \"say \\\"hi\\\"\"", {{"", "say \"hi\""}}, false},
        {"@probe url:http://x", {{"url", "http://x"}}, false},
        {"@probe first second third:3", {{"", "first"}}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        CommandLineText read = Script::ReadCommandLine(c.line);
        EXPECT_EQ(read.name, "probe");
        EXPECT_EQ(read.parameters, c.parameters);
        EXPECT_EQ(read.error.empty(), !c.fails);
        if (c.fails)
        {
            EXPECT_EQ(read.error, "There could be only one nameless parameter per command.");
        }
    }
}

TEST_F(ScriptReading, NamesAndKeysIgnoreLetterCaseAndClassNamesWork)
{
    // The three lines reach the same class by its alias, by its class name and by the alias again,
    // each in different letter case.
    auto script = Script::FromText("Case", "@PROBE A\n@qeprobecommand B ITEMS:x\n@Probe C Enabled:false\n");
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(ProbeAt(*script, i), nullptr) << i;
    EXPECT_EQ(ProbeAt(*script, 0)->Name.Get(), "A");
    EXPECT_EQ(ProbeAt(*script, 1)->Items.Get(), std::vector<std::string>{"x"});
    EXPECT_FALSE(ProbeAt(*script, 2)->Enabled.Get());
    // The name comes back as it was registered, however the script spelled it.
    EXPECT_EQ(ProbeAt(*script, 0)->ClassName(), "QeProbeCommand");
}

TEST_F(ScriptReading, ValuesConvertByTheInvariantRules)
{
    auto script = Script::FromText("Values", "@probe A items:a,,c pos:10,,30 enabled:TRUE Delay:0.5\n"
                                             "@probe B enabled:yes time:1,5\n");
    auto first = ProbeAt(*script, 0);
    // A gap between commas is kept as an entry, an empty text in one list and no value in the
    // other, so later entries keep their position.
    EXPECT_EQ(first->Items.Get(), (std::vector<std::string>{"a", "", "c"}));
    EXPECT_EQ(first->Position.Get(), (std::vector<std::optional<double>>{10.0, std::nullopt, 30.0}));
    EXPECT_TRUE(first->Enabled.Get());
    EXPECT_EQ(first->Delay.Get(), 0.5);
    // The line does not set Wait, so it holds no value, yet Get still answers with its default of
    // true.
    EXPECT_FALSE(first->Wait.HasValue());
    EXPECT_TRUE(first->Wait.Get());

    // "yes" is no flag: the warning, and the type's zero value rather than the default true.
    auto second = ProbeAt(*script, 1);
    EXPECT_FALSE(second->Enabled.Get());
    EXPECT_TRUE(logs->Contains(LogLevel::Warning,
                               "Failed to parse parameter value `yes` of type `Boolean`. Default "
                               "type value will be used. Error message:"));
    // A comma is no decimal point, so "1,5" fails to parse and gives zero. Duration shows that
    // this is not the default, which is 0.35.
    EXPECT_EQ(second->Seconds.Get(), 0.0);
    EXPECT_EQ(second->Duration.Get(), 0.0);
}

TEST_F(ScriptReading, TheSharedTimeKeyReachesBothParameters)
{
    auto script = Script::FromText("Time", "@probe A time:2\n@probe B\n");
    EXPECT_EQ(ProbeAt(*script, 0)->Seconds.Get(), 2.0);
    // Duration comes from the base class and answers to the same key as Probe's own Seconds, so
    // one value fills both.
    EXPECT_EQ(ProbeAt(*script, 0)->Duration.Get(), 2.0);
    EXPECT_EQ(ProbeAt(*script, 1)->Seconds.Get(), 0.0);
    // Without the key each falls back to its own default.
    EXPECT_EQ(ProbeAt(*script, 1)->Duration.Get(), 0.35);
}

TEST_F(ScriptReading, FaultyLinesAreLoggedAndTheScriptGoesOn)
{
    auto script = Script::FromText("Faults", "@nothingLikeThis a:1\n@probe items:x\n@probe A B\nText\n");
    ASSERT_EQ(script->LineCount(), 4u);
    // An unknown command leaves its line in place without a command, so later line indices do not
    // shift. Code that walks the lines has to allow for the null.
    EXPECT_EQ(script->Line(0)->command, nullptr);
    EXPECT_TRUE(logs->Contains(LogLevel::Error,
                               "Script `Faults` at line #1: command `nothingLikeThis` is not found."));
    // A missing required parameter is logged, but the command is still created.
    EXPECT_NE(script->Line(1)->command, nullptr);
    EXPECT_TRUE(logs->Contains(
        LogLevel::Error, "Script `Faults` at line #2: command `QeProbeCommand` is missing `` parameter."));
    EXPECT_TRUE(logs->Contains(
        "Script `Faults` at line #3: There could be only one nameless parameter per command."));
    EXPECT_EQ(ProbeAt(*script, 2)->Name.Get(), "A");
    EXPECT_EQ(script->Line(3)->kind, ScriptLine::Kind::Text);
}

TEST_F(ScriptReading, LineKindsAndLineEnds)
{
    // A pair of carriage return and line feed, a lone carriage return and a lone line feed each
    // end one line; six lines come out, with no empty one from the pair.
    auto script = Script::FromText("Kinds", "; note\r\n#start\r@probe A\n\n  indented\nHero: Hi");
    ASSERT_EQ(script->LineCount(), 6u);
    EXPECT_EQ(script->Line(0)->kind, ScriptLine::Kind::Comment);
    EXPECT_EQ(script->Line(1)->kind, ScriptLine::Kind::Label);
    EXPECT_EQ(script->Line(2)->kind, ScriptLine::Kind::Command);
    EXPECT_EQ(script->Line(3)->kind, ScriptLine::Kind::Empty);
    EXPECT_EQ(script->Line(4)->kind, ScriptLine::Kind::Text);
    EXPECT_EQ(script->Line(5)->kind, ScriptLine::Kind::Text);
    // A label is looked up without its "#".
    EXPECT_EQ(script->FindLabel("start"), 1);
}

TEST_F(ScriptReading, BracedValuesAreReadAgainAtEachUse)
{
    // The services can be used without waiting for a frame, so no Step is needed here.
    ASSERT_NE(Engine::InitializeAsync(), nullptr);
    auto* variables = Engine::GetService<CustomVariableManager>();
    ASSERT_NE(variables, nullptr);
    // The backslashes keep the last pair of braces as plain text. The others are stored unread and
    // worked out on each Get: 0.5 * 2 gives 1.0.
    auto script = Script::FromText("Braces", "@probe \"Hi {name}\" time:{speed*2} items:\\{a\\}\n");
    auto probe = ProbeAt(*script, 0);
    variables->SetVariableValue("name", "Ada");
    variables->SetVariableValue("speed", "0.5");
    EXPECT_EQ(probe->Name.Get(), "Hi Ada");
    EXPECT_EQ(probe->Seconds.Get(), 1.0);
    variables->SetVariableValue("name", "{speed}");
    EXPECT_EQ(probe->Name.Get(), "Hi {speed}"); // a value is text, never read again
    EXPECT_EQ(probe->Items.Get(), std::vector<std::string>{"{a}"});
}

TEST(Expressions, EvaluateAgainstVariables)
{
    // Stands in for the variable service: it knows two names, both as text, and gives no value for
    // others.
    const Expression::Lookup lookup = [](std::string_view name) -> std::optional<std::string>
    {
        if (name == "count")
            return "3";
        if (name == "nick")
            return "Ada";
        return std::nullopt;
    };
    struct Case
    {
        std::string expression;
        std::optional<std::string> value;
    };
    // Numbers held as text take part in arithmetic, so 3 * 2 - 1 gives 5, and texts are compared
    // without regard to letter case. A division by zero or an unclosed bracket gives no value
    // instead of throwing.
    const std::vector<Case> cases = {
        {"count + 1", "4"},          {"count * 2 - 1", "5"},      {"count > 2 && nick == \"ada\"", "true"},
        {"!(count >= 3)", "false"},  {"missing == \"\"", "true"}, {"nick + \"!\"", "Ada!"},
        {"count / 0", std::nullopt}, {"(count", std::nullopt},    {"1.5 < 2", "true"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(Expression::Evaluate(c.expression, lookup), c.value);
    }
    // The escaped braces lose their backslashes and their content is not looked up.
    EXPECT_EQ(Expression::Substitute("{nick} has {count} and \\{count\\}", lookup), "Ada has 3 and {count}");
}

} // namespace
