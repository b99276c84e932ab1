/*
 * Checks ParseSoundBank, which turns the text of a bank into a list of events or, at the first
 * thing it cannot accept, into an error message. After a header line come event lines, and the
 * length, fadeout and property lines below an event belong to it. The first test fixes how much
 * freedom the layout has, the second which texts are refused and with which message.
 */
#include "engine/sound/SoundBankText.h"

#include <gtest/gtest.h>

namespace
{
using engine::sound::ParseSoundBank;

TEST(SoundBankText, ReadsEventsWithTheirLengthsFadesAndProperties)
{
    // The layout is varied on purpose: a byte order mark, a comment ahead of the header, an empty
    // line, indents by space and tab, several spaces after a keyword, and both kinds of line end
    // in one text.
    auto bank = ParseSoundBank("\xEF\xBB\xBF# a comment before the header\r\n"
                               "varnholt-sound-bank 1\r\n"
                               "\r\n"
                               "event event:/AMB/AMB_Outside_2(town)\r\n"
                               "  length 120\r\n"
                               "\tfadeout 2.5\r\n"
                               "event   event:/Announce/Default/alarm_kill\n"
                               "length 1.5e1\n"
                               "property 0 1.25\n"
                               "property duration -3\n");
    ASSERT_TRUE(bank) << bank.ErrorMessage();
    ASSERT_EQ(bank->size(), 2u);
    EXPECT_EQ((*bank)[0].path, "event:/AMB/AMB_Outside_2(town)");
    EXPECT_DOUBLE_EQ((*bank)[0].lengthSeconds, 120.0);
    EXPECT_DOUBLE_EQ((*bank)[0].fadeOutSeconds, 2.5);
    EXPECT_TRUE((*bank)[0].properties.empty());
    EXPECT_EQ((*bank)[1].path, "event:/Announce/Default/alarm_kill");
    EXPECT_DOUBLE_EQ((*bank)[1].lengthSeconds, 15.0);
    // The second event has no fadeout line, which means 0.
    EXPECT_DOUBLE_EQ((*bank)[1].fadeOutSeconds, 0.0);
    ASSERT_EQ((*bank)[1].properties.size(), 2u);
    EXPECT_EQ((*bank)[1].properties[1].name, "duration");
    EXPECT_DOUBLE_EQ((*bank)[1].properties[1].value, -3.0);

    // A header alone, even without a line end, is a valid bank with no events; a text with nothing
    // in it is refused below.
    auto empty = ParseSoundBank("varnholt-sound-bank 1");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

TEST(SoundBankText, AnythingElseMakesTheWholeBankUnreadable)
{
    const std::string header = "varnholt-sound-bank 1\n";
    const struct
    {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "no header"},
        {"\x89PNG\r\n\x1A\n", "not UTF-8"},
        {header + "event event:/A\x07\nlength 1\n", "line 2: control character"},
        {"varnholt-sound-bank 2\n", "line 1: not a sound bank"},
        {header + "length 3\n", "line 2: \"length\" before any event"},
        {header + "event event:/A\nlenght 3\n", "line 3: unknown statement \"lenght\""},
        {header + "event event:/A\n", "line 2: event \"event:/A\" has no length"},
        {header + "event event:/A\nevent event:/B\nlength 1\n", "line 2: event \"event:/A\" has no length"},
        {header + "event snapshot:/A\nlength 1\n", "line 2: an event path starts with \"event:/\""},
        {header + "event event:/\nlength 1\n", "line 2: an event path"},
        {header + "event event:/A\nlength 1\nevent event:/A\nlength 1\n",
         "line 4: event \"event:/A\" listed twice"},
        {header + "event event:/A\nlength 0\n", "line 3: a length is a number of seconds above 0"},
        {header + "event event:/A\nlength inf\n", "line 3: a length"},
        {header + "event event:/A\nlength 1,5\n", "line 3: a length"},
        {header + "event event:/A\nlength 1\nlength 2\n", "line 4: \"length\" given twice"},
        {header + "event event:/A\nlength 1\nfadeout -1\n",
         "line 4: a fade-out is a number of seconds, 0 or more"},
        {header + "event event:/A\nlength 1\nproperty 0\n", "line 4: a property is a name and a number"},
        {header + "event event:/A\nlength 1\nproperty 0 1 2\n", "line 4: a property is a name and a number"},
        {header + "event event:/A\nlength 1\nproperty 0 nan\n", "line 4: property \"0\": not a number"},
        {header + "event event:/A\nlength 1\nproperty 0 1\nproperty 0 2\n",
         "line 5: property \"0\" given twice"},
        {header + std::string("event event:/A\nlength 1\0\n", 25), "line 3: control character"},
        {header + "event event:/\xC3\x28\nlength 1\n", "not UTF-8"},
    };
    for (const auto& [text, error] : cases)
    {
        auto bank = ParseSoundBank(text);
        // An accepted text ends the test, as there is no message to look at; a wrong message is
        // reported and the loop goes on.
        ASSERT_FALSE(bank) << text;
        // The expected text may be any part of the message, so several cases give just its
        // beginning.
        EXPECT_NE(bank.ErrorMessage().find(error), std::string::npos)
            << bank.ErrorMessage() << "\n  for: " << text;
    }
}

} // namespace
