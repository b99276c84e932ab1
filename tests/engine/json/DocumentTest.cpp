/*
 * Holds Document, the compact parsed form read through Node views, to the behaviour of the ordered
 * Value tree. The same text goes through both parsers, and the results are compared as dumped text
 * or error message. Further tests read kinds, members and elements through the views, build a
 * Document from a tree, and parse a very large text and many small ones on four threads.
 */
#include "engine/json/Json.h"
#include "engine/json/Node.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using engine::json::Document;
using engine::json::ErrorDetail;
using engine::json::Node;
using engine::json::Value;

namespace
{

// Builds nested empty arrays: Deep(2) is "[[]]".
std::string Deep(size_t levels)
{
    return std::string(levels, '[') + std::string(levels, ']');
}

// The document's value as the ordered tree, or the error.
std::string Outcome(const engine::Result<Document>& parsed)
{
    if (parsed.IsError())
        return "error: " + parsed.ErrorMessage();
    Value value;
    engine::json::AssignValue(value, parsed.Value().Root());
    return engine::json::Dump(value);
}

// The tree's side of the comparison uses the same prefix and the same Dump, so a difference
// between the strings comes from the parsers or from AssignValue.
std::string Outcome(const engine::Result<Value>& parsed)
{
    return parsed.IsError() ? "error: " + parsed.ErrorMessage() : engine::json::Dump(parsed.Value());
}

} // namespace

// A document takes and refuses exactly what the ordered tree's parse does, with the same error, in
// both levels of detail: texts the fast parser refuses go the exact road.
TEST(JsonDocument, AcceptsAndRefusesWhatTheTreeParseDoes)
{
    // The integer rows sit at the edges of 64 bits: 18446744073709551615 is the largest unsigned
    // value and -9223372036854775808 the smallest signed one, with its neighbour just outside. The
    // nested rows do the same for kMaxParseDepth.
    const std::string texts[] = {
        R"({"a":1,"b":[true,false,null,"x"],"c":{"d":-2.5}})",
        R"({"a":1,"b":2,"a":{"c":3}})", // a repeated key
        "\xEF\xBB\xBF{\"bom\":1}",       // byte-order mark
        "123456789012345678901234567890", // beyond 64 bits: a float
        "18446744073709551615",
        "-9223372036854775808",
        "-9223372036854775809",
        "-0",
        "-0.0",
        "1e-400",
        "1e400",
        "[1.7976931348623157e308]",
        R"("\u0000")",
        R"({"k":"\ud83d\ude00"})",
        R"("\ud800")",
        R"("\udc00x")",
        "\"\xC3\xA9\"",
        "\"\xED\xA0\x80\"", // an encoded surrogate
        "\"\xC0\xAF\"",     // an overlong form
        "\"\xFF\"",
        "\xFF",
        "\"a\x01\"",
        "",
        "   ",
        "[1,2",
        "{\"a\":}",
        "{} trailing",
        "[] ",
        "01",
        "1.",
        ".5",
        "nul",
        "\"unterminated",
        Deep(engine::json::kMaxParseDepth),
        Deep(engine::json::kMaxParseDepth + 1),
        "[" + Deep(engine::json::kMaxParseDepth) + "]",
    };
    for (const std::string& text : texts)
    {
        for (ErrorDetail detail : {ErrorDetail::Quoted, ErrorDetail::PositionOnly})
        {
            EXPECT_EQ(Outcome(Document::Parse(text, detail)), Outcome(engine::json::Parse(text, detail)))
                << text.substr(0, 60) << (detail == ErrorDetail::Quoted ? " (quoted)" : " (position only)");
        }
    }
}

TEST(JsonDocument, ViewsReadKindsMembersAndElementsInDocumentOrder)
{
    auto parsed = Document::Parse(R"({"n":null,"t":true,"i":-3,"u":7,"f":0.5,"s":"x\"y","a":[1,[2,3],{}],"o":{"k":1},"s":"last"})");
    ASSERT_TRUE(parsed) << parsed.ErrorMessage();
    // Views survive a move of their document.
    Document document = std::move(parsed.Value());
    Node root = document.Root();
    ASSERT_TRUE(root.IsObject());
    // The repeated "s" counts twice: nine members, but eight different names. Members also shows
    // both, while Find settles on one.
    EXPECT_EQ(root.Size(), 9u);

    std::vector<std::string> keys;
    for (Node::Member member : root.Members())
        keys.emplace_back(member.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"n", "t", "i", "u", "f", "s", "a", "o", "s"}));

    EXPECT_TRUE(root.Find("n").IsNull());
    EXPECT_TRUE(root.Find("t").AsBool());
    // The sign decides the kind of a whole number: -3 is Integer and 7 is Unsigned, so code that
    // accepts integers has to handle both kinds.
    EXPECT_EQ(root.Find("i").GetKind(), Node::Kind::Integer);
    EXPECT_EQ(root.Find("i").AsInt64(), -3);
    EXPECT_EQ(root.Find("u").GetKind(), Node::Kind::Unsigned);
    EXPECT_EQ(root.Find("u").AsUInt64(), 7u);
    EXPECT_EQ(root.Find("f").GetKind(), Node::Kind::Float);
    EXPECT_DOUBLE_EQ(root.Find("f").AsDouble(), 0.5);
    EXPECT_EQ(root.Find("s").AsString(), "last"); // the repeated key's last value
    EXPECT_FALSE(root.Find("missing").Exists());
    EXPECT_FALSE(root.Find("n").Find("x").Exists()); // no object: nothing

    Node array = root.Find("a");
    ASSERT_TRUE(array.IsArray());
    EXPECT_EQ(array.Size(), 3u);
    std::vector<Node::Kind> kinds;
    for (Node element : array.Elements())
        kinds.push_back(element.GetKind());
    EXPECT_EQ(kinds, (std::vector<Node::Kind>{Node::Kind::Unsigned, Node::Kind::Array, Node::Kind::Object}));
    // Nested containers are stepped over whole.
    EXPECT_EQ(root.Find("o").Find("k").AsUInt64(), 1u);
    // Asking an object for its elements gives an empty range, although "o" has a member.
    EXPECT_TRUE(root.Find("o").Elements().begin() == root.Find("o").Elements().end());
}

TEST(JsonDocument, ATreeBecomesTheSameDocument)
{
    auto tree = engine::json::Parse(R"({"a":[1,-2,2.5,"x",null,true],"b":{"c":{}},"d":18446744073709551615})");
    ASSERT_TRUE(tree);
    Document document = Document::FromValue(tree.Value());
    Value back;
    engine::json::AssignValue(back, document.Root());
    EXPECT_EQ(engine::json::Dump(back), engine::json::Dump(tree.Value()));

    // Starts as 1 so that the null below proves the assignment wrote to it; a Node made without a
    // document stands for no value.
    Value nothing = Value(1);
    engine::json::AssignValue(nothing, Node());
    EXPECT_TRUE(nothing.is_null());
}

TEST(JsonDocument, DescribesValuesAsTheTreeDoes)
{
    auto parsed = Document::Parse(R"([null,true,1.5,-2,"abc","a very long text that goes past forty bytes for sure",[],{}])");
    ASSERT_TRUE(parsed);
    auto tree = engine::json::Parse(R"([null,true,1.5,-2,"abc","a very long text that goes past forty bytes for sure",[],{}])");
    // Counts along with the loop to pick the matching element of the tree.
    size_t i = 0;
    for (Node element : parsed.Value().Root().Elements())
    {
        for (ErrorDetail detail : {ErrorDetail::Quoted, ErrorDetail::PositionOnly})
            EXPECT_EQ(engine::json::Describe(element, detail), engine::json::Describe(tree.Value()[i], detail));
        ++i;
    }
}

// A text beyond what a thread's kept parser takes, and parses on several threads at once.
TEST(JsonDocument, LargeTextsAndParsesOnSeveralThreads)
{
    std::string large = "[";
    // Appends nine bytes at a time until the text reaches 17 MiB.
    while (large.size() < 17 * 1024 * 1024)
        large += "12345678,";
    large += "0]";
    auto parsed = Document::Parse(large);
    ASSERT_TRUE(parsed) << parsed.ErrorMessage();
    // The text is one bracket, n pieces of nine bytes and the two closing characters, so (size -
    // 3) / 9 is n, and the final 0 adds one more element.
    EXPECT_EQ(parsed.Value().Root().Size(), (large.size() - 3) / 9 + 1);

    std::vector<std::thread> threads;
    // One slot per thread, sized before the threads start, so they write to separate elements
    // without a lock. The sums are read after the joins.
    std::vector<int> sums(4, 0);
    for (size_t t = 0; t < sums.size(); ++t)
    {
        threads.emplace_back(
            [t, &sums]
            {
                for (int round = 0; round < 200; ++round)
                {
                    std::string text = "{\"v\":" + std::to_string(round + static_cast<int>(t)) + "}";
                    // A failed parse adds nothing here; it shows up as a sum that is too small in
                    // the check after the joins.
                    auto document = Document::Parse(text);
                    if (document)
                        sums[t] += static_cast<int>(document.Value().Root().Find("v").AsUInt64());
                }
            });
    }
    for (auto& thread : threads)
        thread.join();
    // Rounds 0 to 199 add up to 19900, and the thread number is added 200 times: thread 3 must
    // reach 20500.
    for (size_t t = 0; t < sums.size(); ++t)
        EXPECT_EQ(sums[t], 199 * 200 / 2 + 200 * static_cast<int>(t));
}
