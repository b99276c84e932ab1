#include "engine/text/TitleCase.h"

#include <gtest/gtest.h>

namespace
{

TEST(TitleCase, FollowsTheEnUsRules)
{
    struct Case
    {
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        {"", ""},
        {"hello world", "Hello World"},
        {"hELLO wORLD", "Hello World"},
        {"HELLO world", "HELLO World"}, // all-caps words are acronyms and stay
        {"PROCESS_SHOW", "PROCESS_SHOW"},
        {"process_show", "Process_Show"}, // the underscore separates words
        {"Process_SHOW", "Process_SHOW"},
        {"don't stop", "Don't Stop"},
        {"player2 wins", "Player2 Wins"},
        {"1st place", "1St Place"}, // a digit does not start a word
        {"\u00E9lan VITAL", "\u00C9lan VITAL"},
        {"\uD55C\uAD6D\uC5B4 text", "\uD55C\uAD6D\uC5B4 Text"},
        {"a-b c.d", "A-B C.D"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(engine::ToTitleCase(c.input), c.expected) << c.input;
    }
}

} // namespace
