/*
 * Checks an ordered list of key and value pairs that may hold a key more than once, and its
 * conversions to JSON, query text and form data. Lists are built from flat arguments, a
 * dictionary, a query or single Add calls, and the pairs keep their order. Merging of repeated
 * keys shows only in ToHashtable; the list itself keeps the pairs apart.
 */
#include "net/http/KeyValueList.h"

#include "engine/json/Json.h"

#include <gtest/gtest.h>

namespace
{
using Morwick::Http::HttpForm;
using Morwick::Http::KeyValueList;
using Value = KeyValueList::Value;

TEST(KeyValueList, ArgumentsRepeatedKeysBecomeArrays)
{
    const KeyValueList list = KeyValueList::FromArgs({"a", 1, "a", 2});
    EXPECT_EQ(engine::json::Dump(list.ToHashtable()), R"({"a":[1,2]})");

    // An odd number of arguments leaves the last key without a partner; it is kept with a null
    // value instead of being dropped.
    const KeyValueList dangling = KeyValueList::FromArgs({"a", 1, "b"});
    ASSERT_EQ(dangling.Size(), 2u);
    EXPECT_EQ(*dangling.Pairs()[1].key, "b");
    EXPECT_TRUE(dangling.Pairs()[1].value.is_null());

    // A key that is not text is a missing key; conversions leave the pair out.
    const KeyValueList oddKey = KeyValueList::FromArgs({5, "x", "k", "v"});
    EXPECT_FALSE(oddKey.Pairs()[0].key.has_value());
    EXPECT_EQ(engine::json::Dump(oddKey.ToHashtable()), R"({"k":"v"})");
    EXPECT_EQ(oddKey.ToQuery(), "k=v");
}

TEST(KeyValueList, ListValuesAreExtendedInPlace)
{
    KeyValueList list;
    list.Add("a", Value::array({1, 2}));
    list.Add("b", "x");
    list.Add("a", 3);
    list.Add("a", 4);
    // The array added first takes in the later values one by one, giving [1,2,3,4] and not
    // [[1,2],3,4]. The "b" in between does not start a new group.
    EXPECT_EQ(engine::json::Dump(list.ToHashtable()), R"({"a":[1,2,3,4],"b":"x"})");
}

TEST(KeyValueList, LookupsAndSet)
{
    KeyValueList list = KeyValueList::FromArgs({"k", 1, "j", 2, "k", 3});
    EXPECT_EQ(list.Get("k"), 1);
    EXPECT_EQ(list.GetLast("k"), 3);
    EXPECT_EQ(list.GetAll("k"), (std::vector<Value>{1, 3}));
    EXPECT_TRUE(list.Get("K").is_null()); // exact keys

    list.Set("k", 9); // the last pair with the key, in its place
    EXPECT_EQ(list.Pairs()[2].value, 9);
    EXPECT_EQ(list.Pairs()[0].value, 1);
    list.Set("new", true);
    EXPECT_EQ(list.Size(), 4u);
}

TEST(KeyValueList, TextConversionsAndQueries)
{
    KeyValueList list;
    list.Add("name", "Kim Lee&co");
    list.Add("ok", true);
    list.Add("n", 12);
    list.Add("ids", Value::array({1, nullptr, "z"}));
    list.Add("none", Value());

    const auto texts = list.ToStringValueList();
    // An array yields one entry per element, so five pairs become 1 + 1 + 1 + 3 + 1 = 7 entries,
    // with "ids" at indexes 3 to 5 and "none" at 6.
    ASSERT_EQ(texts.size(), 7u);
    EXPECT_EQ(texts[1].second, "True");
    EXPECT_EQ(texts[2].second, "12");
    EXPECT_EQ(texts[3].second, "1");
    EXPECT_FALSE(texts[4].second.has_value());
    EXPECT_FALSE(texts[6].second.has_value());

    // A null is written as an empty value. Since "c=" below reads back as empty text and only a
    // bare "flag" reads as null, nulls do not survive a round trip through a query.
    EXPECT_EQ(list.ToQuery(), "name=Kim%20Lee%26co&ok=True&n=12&ids=1&ids=&ids=z&none=");

    const KeyValueList parsed = KeyValueList::FromQuery("a=1&b=x%20y%3D&flag&c=");
    ASSERT_EQ(parsed.Size(), 4u);
    EXPECT_EQ(parsed.Get("b"), "x y=");
    EXPECT_TRUE(parsed.Get("flag").is_null());
    EXPECT_EQ(parsed.Get("c"), "");

    const HttpForm form = KeyValueList::FromArgs({"q", "a b", "r", "é"}).ToForm();
    const std::vector<uint8_t> data = form.Data();
    // Form data writes a space as "+", where the query above uses "%20". The accented letter is
    // escaped as its two UTF-8 bytes.
    EXPECT_EQ(std::string(data.begin(), data.end()), "q=a+b&r=%C3%A9");
    EXPECT_EQ(form.ContentType(), "application/x-www-form-urlencoded");
}

TEST(KeyValueList, DictionaryKeepsItsOrder)
{
    const Value object = Value::parse(R"({"z":1,"a":[2,3]})");
    const KeyValueList list = KeyValueList::FromDictionary(object);
    ASSERT_EQ(list.Size(), 2u);
    EXPECT_EQ(*list.Pairs()[0].key, "z");
    // An empty array has no keys to offer and gives an empty list, not an error.
    EXPECT_EQ(KeyValueList::FromDictionary(Value::array()).Size(), 0u);
}

} // namespace
