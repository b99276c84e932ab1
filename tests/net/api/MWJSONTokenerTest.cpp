/*
 * Pins down how the tokener and object parser treat loose, broken and invalid JSON. There are
 * three outcomes to keep apart: loose syntax is accepted, broken text gives an empty object, and
 * bad names or escapes throw. Text and IsNothing turn a looked-up value into something the tests
 * can compare.
 */
#include "net/api/MWJSONTokener.h"

#include "net/api/MWJSONObject.h"

#include <gtest/gtest.h>

namespace
{

std::u16string Text(const MWJSONObject& object, const std::u16string& name)
{
    auto value = object.get(name);
    if (!value || !std::holds_alternative<std::u16string>(*value))
        return u"<none>";
    return std::get<std::u16string>(*value);
}

bool IsNothing(const MWJSONObject& object, const std::u16string& name)
{
    // A missing name gives false; only a name that is present with an empty value counts.
    auto value = object.get(name);
    return value && std::holds_alternative<std::monostate>(*value);
}

TEST(MWJSONTokener, LenientSeparatorsQuotesAndComments)
{
    for (const char* text : {R"({ "a" : "x" })", "{'a':'x'}", R"({"a"="x"})", R"({"a"=>"x"})",
                             "{ /* c */ \"a\" // line\n : # hash\n \"x\" }"})
    {
        MWJSONObject object(text);
        EXPECT_EQ(object.size(), 1u) << text;
        EXPECT_EQ(Text(object, u"a"), u"x") << text;
    }
    // A semicolon separates members just as a comma does.
    MWJSONObject two(R"({"a"=>"x"; "b":"y"})");
    EXPECT_EQ(Text(two, u"b"), u"y");

    MWJSONObject nested(R"({"result":"ok","userinfo":{"id":"p1"}})");
    auto inner = nested.get(u"userinfo");
    ASSERT_TRUE(inner && std::holds_alternative<std::shared_ptr<MWJSONObject>>(*inner));
    EXPECT_EQ(Text(*std::get<std::shared_ptr<MWJSONObject>>(*inner), u"id"), u"p1");
}

TEST(MWJSONTokener, EscapesAndBrokenTexts)
{
    MWJSONObject escapes(R"({"a":"1\t2\u0041\"\\\/"})");
    EXPECT_EQ(Text(escapes, u"a"), u"1\t2A\"\\/");
    // Only "41" follows the u, so nothing after it is consumed and the position stays at 1.
    MWJSONTokener shortU(u"u41");
    EXPECT_EQ(shortU.readEscapeCharacter(), u' ') << "fewer than four characters follow: a space";
    EXPECT_EQ(shortU.pos(), 1);

    // The member a was complete, yet it is dropped with the rest.
    EXPECT_EQ(MWJSONObject(R"({"a":"x")").size(), 0u) << "no closing brace";
    EXPECT_EQ(MWJSONObject(R"({"a":"unterminated)").size(), 0u);
    EXPECT_EQ(MWJSONObject("{}").size(), 0u);
    EXPECT_EQ(MWJSONObject("{\"a\" /* never closed").size(), 0u);
    EXPECT_EQ(MWJSONObject("[1,2]").size(), 0u);

    MWJSONTokener unterminated = MWJSONTokener::FromUtf8(R"("abc)");
    EXPECT_EQ(std::get<std::u16string>(unterminated.nextValue()), u"");
}

TEST(MWJSONTokener, OnlyOneCharacterValuesSurviveAsNothing)
{
    // The two-character 12 empties the whole object, b included, while the one-character 1 below
    // costs only its own value.
    EXPECT_EQ(MWJSONObject(R"({"a":12,"b":"x"})").size(), 0u);
    MWJSONObject one(R"({"a":1,"b":"x"})");
    EXPECT_TRUE(IsNothing(one, u"a"));
    EXPECT_EQ(Text(one, u"b"), u"x");
    EXPECT_EQ(MWJSONObject(R"({"a":true})").size(), 0u);
}

TEST(MWJSONTokener, BadNamesAndEscapesThrow)
{
    EXPECT_THROW(MWJSONObject(R"({"a":"x","a":"y"})"), std::invalid_argument);
    EXPECT_THROW(MWJSONObject(R"({a:"x"})"), std::invalid_argument);
    EXPECT_THROW(MWJSONObject(R"({"a":"\uZZZZ"})"), std::invalid_argument);
    EXPECT_EQ(MWJSONObject(R"({"한":"글"})").size(), 1u);
}

TEST(UTF8Code, UnpairedSurrogatesBecomeReplacementCharacters)
{
    const std::u16string input{u'a', static_cast<char16_t>(0xD800), u'b', static_cast<char16_t>(0xD83D),
                               static_cast<char16_t>(0xDE00)};
    const std::u16string expected{u'a', u'\uFFFD', u'b', static_cast<char16_t>(0xD83D),
                                  static_cast<char16_t>(0xDE00)};
    EXPECT_EQ(UTF8Code::UTF8String(input), expected);
}

} // namespace
