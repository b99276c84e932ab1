/*
 * Checks how records are read from JSON text and written back. Sample records declare their keys
 * through the record macros, and the tests pass texts through ReadText and WriteText, then compare
 * fields, output or error messages. Goods derives its type and subtype from its code in hooks
 * around reading and writing, while InvenGoods, Inventory and Envelope build on such records to
 * exercise inheritance, lists and nesting. Kinds gathers the field types in one record, so most
 * conversion rules are tested through it. The tests share no state, and a failed read gives an
 * error result that has to be checked before the record is used.
 */
#include "engine/json/Record.h"

#include "engine/reflect/Enum.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

using engine::json::Instant;

namespace recordtest
{

// The numbers have gaps on purpose of the tests below: 8 and 99 are read into this type without
// being members. The fixed int32_t base lets it hold such numbers.
VH_ENUM(GoodsType, int32_t, NONE = 0, ASSET = 1, TICKET = 12)

// A record with short keys, derived members and extra written keys, like the game's goods.
struct Goods
{
    // Holds a number, a dash and the rest, as in "12-CHARACTER_EXP_25". Without a value it is
    // written as null.
    std::optional<std::string> goodsCode;
    int32_t amount = 0;

    GoodsType goodsType() const { return _goodsType; }
    const std::string& subType() const { return _subType; }

    // Runs after the declared keys are stored, since it takes goodsCode apart. An error returned
    // here fails the whole read, and the message then names Goods.AfterJsonRead.
    engine::Result<void> AfterJsonRead(const engine::json::Value& object)
    {
        if (goodsCode)
        {
            // Only the first dash splits: "4-12-01" gives type 4 and subtype "12-01". A code
            // without a dash leaves both cached members as they were.
            auto dash = goodsCode->find('-');
            if (dash != std::string::npos)
            {
                // atoi gives 0, which is NONE, when the part before the dash does not start with a
                // number. The cast does not check membership, so an unknown number is kept.
                _goodsType = static_cast<GoodsType>(std::atoi(goodsCode->substr(0, dash).c_str()));
                _subType = goodsCode->substr(dash + 1);
            }
        }
        // Written copies carry the cached pair; when present it wins over the code.
        if (auto read = engine::json::ReadMember(object, "goodsType", _goodsType); read.IsError())
            return read.GetError();
        // A missing key leaves the target alone, so the value taken from the code survives. That
        // is why the code is split first and these reads come second.
        if (auto read = engine::json::ReadMember(object, "subType", _subType); read.IsError())
            return read.GetError();
        return {};
    }
    // Adds its keys behind the declared ones of Goods. In an InvenGoods they therefore stand
    // between "a" and "n", before the derived record's own keys.
    void AfterJsonWrite(engine::json::Value& object) const
    {
        engine::json::WriteMember(object, "goodsType", _goodsType);
        engine::json::WriteMember(object, "subType", _subType);
    }

    // This pair is not in the record declaration, so only the two hooks carry it to and from JSON.
    // Setting goodsCode in code leaves it at NONE and an empty text.
    GoodsType _goodsType = GoodsType::NONE;
    std::string _subType;
};
VH_JSON_RECORD(Goods, (goodsCode, "c"), (amount, "a"))

struct InvenGoods : Goods
{
    int64_t num = 0;
    int64_t userNum = 0;
    bool isActivated = false;
    std::optional<Instant> expireDtm;
};
// Naming Goods as the base brings in its keys and hooks, and everything lands in one flat object
// instead of a nested one.
VH_JSON_RECORD_DERIVED(InvenGoods, Goods, (num, "n"), (userNum, "un"), (isActivated, "ia"), (expireDtm, "ed"))

struct Kinds
{
    bool flag = false;
    int8_t tiny = 0;
    // A non-zero start value, like the one of text below, lets a test tell a field that was left
    // alone from one that was reset.
    int32_t number = 7;
    uint32_t unsignedNumber = 0;
    int64_t big = 0;
    uint64_t huge = 0;
    float ratio = 0;
    double precise = 0;
    std::string text = "initial";
    std::optional<std::string> maybeText;
    std::optional<int32_t> maybeNumber;
    GoodsType type = GoodsType::NONE;
    std::vector<int32_t> list;
    std::map<int32_t, std::string> byNumber;
    std::map<GoodsType, int32_t> byType;
    // Unlike the std::map fields, which sort by key, this one keeps the order in which keys were
    // first set.
    engine::OrderedMap<std::string, int32_t> ordered;
    Instant when{};
    std::optional<Instant> maybeWhen;
    // Declared with TextDate, so its JSON form is a date text, whereas the other two instants use
    // milliseconds since 1970.
    std::optional<Instant> textWhen;
    engine::json::Value raw;
    std::vector<Goods> goods;
    std::optional<Goods> single;
    bool haveNewRecord = false;
};
// The order of this list is the order of the written keys, and two tests compare the complete
// text, so moving an entry changes their result. haveNewRecord gives no short key and uses its
// field name.
VH_JSON_RECORD(Kinds, (flag, "f"), (tiny, "t8"), (number, "n"), (unsignedNumber, "u"), (big, "b"),
               (huge, "h"), (ratio, "r"), (precise, "p"), (text, "s"), (maybeText, "ms"), (maybeNumber, "mn"),
               (type, "ty"), (list, "l"), (byNumber, "bn"), (byType, "bt"), (ordered, "o"), (when, "w"),
               (maybeWhen, "mw"), (textWhen, "tw", engine::json::TextDate{}), (raw, "raw"), (goods, "g"),
               (single, "g1"), (haveNewRecord))

template <typename T> struct Envelope
{
    int32_t code = 0;
    std::string msg;
    // Stays empty when the answer has no "rst" key, which lets a caller tell a bare code and
    // message from an answer with content.
    std::optional<T> results;
};
// One function template declares the record for every T. The first string is the record name shown
// in errors. Each field gives its member name and then its JSON key, and a single string serves as
// both, as for msg.
template <typename T> constexpr auto VhJsonRecord(engine::json::RecordTag<Envelope<T>>)
{
    using S = Envelope<T>;
    return engine::json::MakeRecord<S>("Envelope", engine::json::Field(&S::code, "code", "cod"),
                                       engine::json::Field(&S::msg, "msg"),
                                       engine::json::Field(&S::results, "results", "rst"));
}

struct Inventory
{
    std::vector<InvenGoods> items;
};
VH_JSON_RECORD(Inventory, (items, "it"))

class Hidden
{
public:
    int32_t Secret() const { return _secret; }

private:
    int32_t _secret = 0;
    // Placed inside the class because the declaration takes the address of a private member, which
    // code outside could not reach.
    VH_JSON_FRIEND_RECORD(Hidden, (_secret, "s"))
};

} // namespace recordtest

using namespace recordtest;
using engine::json::Read;
using engine::json::ReadText;
using engine::json::WriteText;

TEST(JsonRecord, MissingKeysKeepInitialValues)
{
    auto kinds = ReadText<Kinds>("{}");
    ASSERT_TRUE(kinds) << kinds.ErrorMessage();
    EXPECT_EQ(kinds->number, 7);
    EXPECT_EQ(kinds->text, "initial");
    EXPECT_FALSE(kinds->maybeText.has_value());
}

// What null does depends on the type: a text becomes empty, even over its start value "initial",
// containers are emptied, an instant falls back to its default and optionals hold nothing. Plain
// numbers and booleans refuse null, as the error cases show.
TEST(JsonRecord, NullsEmptyTextsContainersAndOptionals)
{
    auto kinds = ReadText<Kinds>(
        R"({"s":null,"ms":null,"mn":null,"l":null,"bn":null,"mw":null,"tw":null,"w":null,"g1":null,"raw":null})");
    ASSERT_TRUE(kinds) << kinds.ErrorMessage();
    EXPECT_EQ(kinds->text, "");
    EXPECT_FALSE(kinds->maybeText.has_value());
    EXPECT_FALSE(kinds->maybeNumber.has_value());
    EXPECT_TRUE(kinds->list.empty());
    EXPECT_FALSE(kinds->maybeWhen.has_value());
    EXPECT_EQ(kinds->when, Instant{});
    EXPECT_FALSE(kinds->single.has_value());
    EXPECT_TRUE(kinds->raw.is_null());
}

TEST(JsonRecord, ReadsEveryKind)
{
    // The numbers sit at the edges of their types, such as -128 for 8 bits and
    // 18446744073709551615 for unsigned 64 bits, to show up narrowing and sign mistakes. Object
    // keys are texts in JSON, so "-1" and "1" must be converted for the integer and enumeration
    // maps.
    auto kinds = ReadText<Kinds>(R"({"f":true,"t8":-128,"n":-5,"u":4294967295,"b":-9223372036854775808,
        "h":18446744073709551615,"r":0.8,"p":1.5,"s":"텍스트","ms":"x","mn":3,"ty":12,"l":[1,2,3],
        "bn":{"3":"three","-1":"minus"},"bt":{"1":10},"o":{"z":1,"a":2,"m":3},"w":1700000000123,
        "mw":0,"tw":"2024-03-05T14:30:15.5Z","raw":{"any":[1,"two"]},
        "g":[{"c":"1-GOLD","a":5}],"g1":{"c":"12-X","a":1},"haveNewRecord":true})");
    ASSERT_TRUE(kinds) << kinds.ErrorMessage();
    EXPECT_TRUE(kinds->flag);
    EXPECT_EQ(kinds->tiny, -128);
    EXPECT_EQ(kinds->number, -5);
    EXPECT_EQ(kinds->unsignedNumber, 4294967295u);
    EXPECT_EQ(kinds->big, INT64_MIN);
    EXPECT_EQ(kinds->huge, UINT64_MAX);
    EXPECT_FLOAT_EQ(kinds->ratio, 0.8f);
    EXPECT_EQ(kinds->text, "텍스트");
    EXPECT_EQ(kinds->maybeText, "x");
    EXPECT_EQ(kinds->maybeNumber, 3);
    EXPECT_EQ(kinds->type, GoodsType::TICKET);
    EXPECT_EQ(kinds->list, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(kinds->byNumber, (std::map<int32_t, std::string>{{3, "three"}, {-1, "minus"}}));
    EXPECT_EQ(kinds->byType.at(GoodsType::ASSET), 10);
    std::vector<std::string> orderedKeys;
    for (const auto& [key, value] : kinds->ordered)
        orderedKeys.push_back(key);
    // The keys come back as z, a, m, as in the document; a sorted map would give a, m, z.
    EXPECT_EQ(orderedKeys, (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_EQ(kinds->when, engine::json::FromEpochMilliseconds(1700000000123));
    // Zero milliseconds is a real instant, the start of 1970, and must not be taken for a missing
    // one.
    EXPECT_EQ(kinds->maybeWhen, engine::json::FromEpochMilliseconds(0));
    // The fraction ".5" counts as half a second, so the milliseconds end in 500 and not in 005.
    EXPECT_EQ(kinds->textWhen, engine::json::FromEpochMilliseconds(1709649015500));
    EXPECT_EQ(kinds->raw["any"][1], "two");
    ASSERT_EQ(kinds->goods.size(), 1u);
    // The hook also runs for records inside a list: "1-GOLD" was split into ASSET and "GOLD".
    EXPECT_EQ(kinds->goods[0].goodsType(), GoodsType::ASSET);
    EXPECT_EQ(kinds->goods[0].subType(), "GOLD");
    ASSERT_TRUE(kinds->single.has_value());
    EXPECT_EQ(kinds->single->amount, 1);
    EXPECT_TRUE(kinds->haveNewRecord);
}

TEST(JsonRecord, EnumerationNumberOutsideTheMembersStaysANumber)
{
    // 99 fits the 32-bit base type, which is all that reading asks for. Whether it names a member
    // is a separate question for IsDefined, and writing gives the same number back.
    auto kinds = ReadText<Kinds>(R"({"ty":99})");
    ASSERT_TRUE(kinds) << kinds.ErrorMessage();
    EXPECT_EQ(static_cast<int32_t>(kinds->type), 99);
    EXPECT_FALSE(engine::Enum<GoodsType>::IsDefined(kinds->type));
    EXPECT_EQ(WriteText(*kinds).find(R"("ty":99)") != std::string::npos, true);
}

TEST(JsonRecord, SixtyFourBitIntegersAreExactBeyondDoublePrecision)
{
    // 9007199254740993 is 2^53 + 1, which a double would round to ...992. The second number is
    // above the largest signed 64-bit value, so it cannot pass through int64_t either.
    auto kinds = ReadText<Kinds>(R"({"b":9007199254740993,"h":18446744073709551614})");
    ASSERT_TRUE(kinds) << kinds.ErrorMessage();
    EXPECT_EQ(kinds->big, 9007199254740993);
    EXPECT_EQ(kinds->huge, 18446744073709551614u);
    std::string written = WriteText(*kinds);
    EXPECT_NE(written.find(R"("b":9007199254740993)"), std::string::npos);
    EXPECT_NE(written.find(R"("h":18446744073709551614)"), std::string::npos);
}

// Each case: the JSON text and a piece of the error message that must appear.
struct BadCase
{
    const char* json;
    const char* expected;
};

// The path in quotes follows the keys of the document, while the brackets name the C++ record and
// field that refused the value. For a nested record that is the inner one, so "g[1].a" reports
// Goods.amount.
TEST(JsonRecord, WrongKindsAreErrorsNamingKeyFieldAndFoundValue)
{
    // Several rows lie one step outside a range: 2147483648 is 2^31, 128 is too big for 8 bits,
    // and 9223372036854775808 is 2^63. The enumeration row uses 4294967296, or 2^32, because
    // cutting it to 32 bits would give 0 and pass as NONE.
    const BadCase cases[] = {
        {R"({"f":1})", R"(at "f" (Kinds.flag): expected a boolean, found number 1)"},
        {R"({"f":null})", "expected a boolean, found null"},
        {R"({"n":"5"})", R"(at "n" (Kinds.number): expected a 32-bit integer, found string "5")"},
        {R"({"n":null})", "expected a 32-bit integer, found null"},
        {R"({"n":1.5})", "expected a 32-bit integer, found number 1.5"},
        {R"({"n":2147483648})", "expected a 32-bit integer, found number 2147483648"},
        {R"({"t8":128})", "expected a 8-bit integer"},
        {R"({"u":-1})", "expected an unsigned 32-bit integer, found number -1"},
        {R"({"b":9223372036854775808})", "expected a 64-bit integer"},
        {R"({"b":1e300})", "expected a 64-bit integer"},
        {R"({"h":-1})", "expected an unsigned 64-bit integer"},
        {R"({"r":1e300})", "expected a 32-bit float"},
        {R"({"r":"0.5"})", "expected a 32-bit float, found string"},
        {R"({"s":5})", R"(at "s" (Kinds.text): expected a text, found number 5)"},
        {R"({"ms":false})", "expected a text, found boolean false"},
        {R"({"ty":"TICKET"})", "expected an enumeration number (a 32-bit integer)"},
        {R"({"ty":4294967296})", "expected an enumeration number"},
        {R"({"l":{}})", "expected an array, found object"},
        {R"({"l":[1,"x"]})", R"(at "l[1]" (Kinds.list): expected a 32-bit integer, found string "x")"},
        {R"({"bn":{"x":"a"}})", R"(at "bn.x" (Kinds.byNumber): expected an integer key, found string "x")"},
        {R"({"bn":{" 3":"a"}})", "expected an integer key"},
        {R"({"bn":{"3":4}})", R"(at "bn.3" (Kinds.byNumber): expected a text)"},
        {R"({"w":1.5})", "expected an integer number of milliseconds since 1970, found number 1.5"},
        {R"({"w":"2024-01-01"})", "expected an integer number of milliseconds"},
        {R"({"tw":"yesterday"})", R"((Kinds.textWhen): expected a date text, found string "yesterday")"},
        {R"({"tw":"2024-02-30"})", "expected a date text"},
        {R"({"g":[{"c":"1-A","a":1},{"a":"many"}]})",
         R"(at "g[1].a" (Goods.amount): expected a 32-bit integer)"},
        {R"({"g1":[]})", R"(at "g1" (Kinds.single): expected an object, found array)"},
        {R"({"g":[{"goodsType":"x"}]})",
         R"(at "g[0]" (Goods.AfterJsonRead): cannot read member: at "goodsType")"},
        {R"([])", "cannot read Kinds: expected an object, found array"},
    };
    for (const auto& c : cases)
    {
        auto kinds = ReadText<Kinds>(c.json);
        ASSERT_FALSE(kinds) << c.json;
        EXPECT_NE(kinds.ErrorMessage().find(c.expected), std::string::npos)
            << c.json << "\n  gave: " << kinds.ErrorMessage() << "\n  wanted: " << c.expected;
        // Searching backwards from position 0 can only match at the very start, so this result is
        // 0 exactly when the message begins with the prefix.
        EXPECT_EQ(kinds.ErrorMessage().rfind("cannot read Kinds: ", 0), 0u) << kinds.ErrorMessage();
    }
}

TEST(JsonRecord, WholeNumbersWithFractionOrExponentReadAsIntegers)
{
    // The value decides, not the notation: 3.0 and 1e15 are whole and fit their fields, while 1.5
    // is refused among the error cases.
    auto kinds = ReadText<Kinds>(R"({"n":3.0,"b":1e15})");
    ASSERT_TRUE(kinds) << kinds.ErrorMessage();
    EXPECT_EQ(kinds->number, 3);
    EXPECT_EQ(kinds->big, 1000000000000000);
}

TEST(JsonRecord, NestedErrorPathsThroughEnvelopeAndLists)
{
    // The first item is valid and only the second has a text for "n", so the index in the expected
    // path shows that counting starts at 0 and that the right element is named.
    auto envelope = ReadText<Envelope<Inventory>>(
        R"({"cod":200,"msg":"","rst":{"it":[{"c":"1-GOLD","a":1,"n":1},{"c":"1-GEM","n":"two"}]}})");
    ASSERT_FALSE(envelope);
    EXPECT_EQ(envelope.ErrorMessage(),
              "cannot read Envelope: at \"rst.it[1].n\" (InvenGoods.num): expected a 64-bit "
              "integer, found string \"two\"");
}

TEST(JsonRecord, MalformedTextIsAnErrorNotAThrow)
{
    // Covers an empty text, unclosed brackets and strings, a missing value, a literal cut short,
    // and extra text behind a complete object, which also makes the whole text malformed.
    for (const char* text : {"", "{", "{\"a\":}", "{} trailing", "nul", "\"unterminated"})
    {
        auto goods = ReadText<Goods>(text);
        ASSERT_FALSE(goods) << text;
        EXPECT_EQ(goods.ErrorMessage().rfind("cannot read Goods: malformed JSON", 0), 0u)
            << goods.ErrorMessage();
    }
    // Opens one level more than the limit and closes all of them, so the depth is the only thing
    // wrong with this text.
    std::string deep(engine::json::kMaxParseDepth + 1, '[');
    deep += std::string(engine::json::kMaxParseDepth + 1, ']');
    auto parsed = engine::json::Parse(deep);
    ASSERT_FALSE(parsed);
    EXPECT_NE(parsed.ErrorMessage().find("deeper"), std::string::npos);
    EXPECT_TRUE(engine::json::Parse(R"({"a":"[[[[[[[[[["})"));
}

// Texts that may carry secrets: errors give offsets, lengths and kinds, never what was read.
TEST(JsonRecord, PositionOnlyErrorsQuoteNothingOfTheText)
{
    using engine::json::ErrorDetail;
    struct Case
    {
        std::string json;
        std::string message;
    };
    // Offsets count from 0. In the third case the object fills bytes 0 to 13, byte 14 is the
    // space, and the stray text starts at 15 of 21 bytes. A refused map key is shown as "*" in the
    // path, because the key itself is read content too.
    const Case cases[] = {
        {R"({"s":"SECRET-)", "cannot read Kinds: malformed JSON: the text ends early (13 bytes)"},
        {std::string(R"({"s":"SEC)") + '\x01' + R"(RET"})",
         "cannot read Kinds: malformed JSON at byte 9 of 15 bytes"},
        {R"({"s":"SECRET"} SECRET)", "cannot read Kinds: malformed JSON at byte 15 of 21 bytes"},
        {"", "cannot read Kinds: malformed JSON: the text ends early (0 bytes)"},
        {R"({"n":"SECRET"})",
         R"(cannot read Kinds: at "n" (Kinds.number): expected a 32-bit integer, found string of 6 bytes)"},
        {R"({"f":12345})", R"(cannot read Kinds: at "f" (Kinds.flag): expected a boolean, found number)"},
        {R"({"bn":{"SECRET":"a"}})",
         R"(cannot read Kinds: at "bn.*" (Kinds.byNumber): expected an integer key, found string of 6 bytes)"},
        {R"({"l":[1,true]})",
         R"(cannot read Kinds: at "l[1]" (Kinds.list): expected a 32-bit integer, found boolean)"},
    };
    for (const Case& c : cases)
    {
        auto kinds = ReadText<Kinds>(c.json, ErrorDetail::PositionOnly);
        ASSERT_FALSE(kinds) << c.json;
        EXPECT_EQ(kinds.ErrorMessage(), c.message) << c.json;
        // Looks for "SEC" and not the full word, so that even a shortened quotation would be
        // noticed.
        EXPECT_EQ(kinds.ErrorMessage().find("SEC"), std::string::npos) << kinds.ErrorMessage();
        EXPECT_EQ(kinds.ErrorMessage().find("12345"), std::string::npos) << kinds.ErrorMessage();
    }
    // The default still quotes, for the texts the client made itself.
    EXPECT_NE(ReadText<Kinds>(R"({"n":"SECRET"})").ErrorMessage().find("\"SECRET\""), std::string::npos);
}

TEST(JsonRecord, EnvelopeWithoutResultsAndTemplateRecord)
{
    // "eac" is not declared in Envelope and is passed over without an error, and the absent "rst"
    // leaves results empty.
    auto envelope = ReadText<Envelope<Goods>>(R"({"cod":9061,"msg":"busy","eac":4})");
    ASSERT_TRUE(envelope) << envelope.ErrorMessage();
    EXPECT_EQ(envelope->code, 9061);
    EXPECT_EQ(envelope->msg, "busy");
    EXPECT_FALSE(envelope->results.has_value());
}

TEST(JsonRecord, GoodsWritesDeclaredKeysThenHookKeysCompactly)
{
    // The input has "a" before "c", yet the output below starts with "c": writing follows the
    // declaration, not the text that was read.
    auto goods = ReadText<Goods>(R"({"a":3,"c":"12-CHARACTER_EXP_25"})");
    ASSERT_TRUE(goods) << goods.ErrorMessage();
    EXPECT_EQ(goods->goodsType(), GoodsType::TICKET);
    EXPECT_EQ(WriteText(*goods),
              R"({"c":"12-CHARACTER_EXP_25","a":3,"goodsType":12,"subType":"CHARACTER_EXP_25"})");

    // The written keys win over the code when read back, as a written copy carries them.
    auto copy = ReadText<Goods>(R"({"c":"1-GOLD","a":3,"goodsType":8,"subType":"GORRINPOINT"})");
    ASSERT_TRUE(copy) << copy.ErrorMessage();
    EXPECT_EQ(static_cast<int>(copy->goodsType()), 8);
    EXPECT_EQ(copy->subType(), "GORRINPOINT");

    EXPECT_EQ(WriteText(Goods{}), R"({"c":null,"a":0,"goodsType":0,"subType":""})");
}

TEST(JsonRecord, DerivedRecordWritesBaseFirstAndRunsBaseHookOnce)
{
    InvenGoods item;
    // The fields are set directly and no read takes place, so the code is never split. The
    // expected text therefore has goodsType 0 and an empty subType despite the "4-" in the code.
    item.goodsCode = "4-1201";
    item.amount = 1;
    item.num = 9007199254740993;
    item.userNum = 5;
    item.isActivated = true;
    item.expireDtm = engine::json::FromEpochMilliseconds(1700000000000);
    std::string text = WriteText(item);
    // The hook keys appear once, right after the base's keys. A second run of the base hook for
    // the derived record could not go unnoticed in this exact comparison if it changed the text.
    EXPECT_EQ(text, R"({"c":"4-1201","a":1,"goodsType":0,"subType":"","n":9007199254740993,"un":5,"ia":true,)"
                    R"("ed":1700000000000})");
    auto back = ReadText<InvenGoods>(R"({"c":"4-12-01","a":1,"n":2,"ed":null})");
    ASSERT_TRUE(back) << back.ErrorMessage();
    EXPECT_EQ(back->subType(), "12-01");
    EXPECT_FALSE(back->expireDtm.has_value());
}

TEST(JsonRecord, WritesEveryKindInDeclaredOrder)
{
    Kinds kinds;
    // Expected as 0.8 in the output. Widening the float to a double before printing would give
    // 0.800000011920929.
    kinds.ratio = 0.8f;
    kinds.maybeNumber = 4;
    kinds.list = {1, 2};
    // Integer keys are written in numeric order, 2 before 10; sorted as texts, "10" would come
    // first.
    kinds.byNumber = {{10, "ten"}, {2, "two"}};
    kinds.byType = {{GoodsType::TICKET, 1}};
    kinds.ordered.Set("z", 1);
    kinds.ordered.Set("a", 2);
    // Setting an existing key replaces the value but keeps its place, which gives {"z":3,"a":2}.
    kinds.ordered.Set("z", 3);
    // One millisecond before 1970, so negative times have to be written with their sign.
    kinds.when = engine::json::FromEpochMilliseconds(-1);
    kinds.textWhen = engine::json::FromEpochMilliseconds(1709649015250);
    kinds.raw = engine::json::Value::parse(R"({"k":[true]})");
    EXPECT_EQ(
        WriteText(kinds),
        R"({"f":false,"t8":0,"n":7,"u":0,"b":0,"h":0,"r":0.8,"p":0.0,"s":"initial","ms":null,"mn":4,)"
        R"("ty":0,"l":[1,2],"bn":{"2":"two","10":"ten"},"bt":{"12":1},"o":{"z":3,"a":2},"w":-1,"mw":null,)"
        R"("tw":"2024-03-05T14:30:15.25Z","raw":{"k":[true]},"g":[],"g1":null,"haveNewRecord":false})");
}

TEST(JsonRecord, RoundTripKeepsEveryValue)
{
    // The text already has the writer's own form, with keys in declared order and no spaces, so
    // the result can be compared as a whole. An empty "ms" must stay apart from null, and the
    // unknown enumeration number 99 must survive.
    const char* text =
        R"({"f":true,"t8":-3,"n":1,"u":2,"b":-9007199254740993,"h":18446744073709551615,"r":1.25,)"
        R"("p":0.1,"s":"a\"b","ms":"","mn":null,"ty":99,"l":[],"bn":{"-4":"x"},"bt":{},"o":{"b":1,"a":2},)"
        R"("w":1234,"mw":5,"tw":null,"raw":[1],"g":[],"g1":null,"haveNewRecord":false})";
    auto kinds = ReadText<Kinds>(text);
    ASSERT_TRUE(kinds) << kinds.ErrorMessage();
    EXPECT_EQ(WriteText(*kinds), text);
}

TEST(JsonRecord, FriendRecordReachesPrivateFields)
{
    auto hidden = ReadText<Hidden>(R"({"s":42})");
    ASSERT_TRUE(hidden) << hidden.ErrorMessage();
    EXPECT_EQ(hidden->Secret(), 42);
    EXPECT_EQ(WriteText(*hidden), R"({"s":42})");
}

TEST(JsonRecord, TopLevelListsAndPlainValues)
{
    auto list = ReadText<std::vector<Goods>>(R"([{"c":"1-GOLD","a":1},{"c":"1-GEM","a":2}])");
    ASSERT_TRUE(list) << list.ErrorMessage();
    EXPECT_EQ(list->at(1).subType(), "GEM");
    // With no record around the list, the message says "value", the path starts at the index and
    // no field is named in brackets.
    auto bad = ReadText<std::vector<int64_t>>(R"([1,true])");
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.ErrorMessage(),
              R"(cannot read value: at "[1]": expected a 64-bit integer, found boolean true)");
    EXPECT_EQ(WriteText(std::vector<float>{0.1f, 3.0f}), "[0.1,3.0]");
}

TEST(JsonRecord, InvalidUtf8IsWrittenReplacedNotThrown)
{
    Kinds kinds;
    // The literal is split because a hex escape takes in every hex digit after it, and "b" is one.
    // The byte 0xff never occurs in valid UTF-8.
    kinds.text = std::string("a\xff"
                             "b");
    std::string text;
    EXPECT_NO_THROW(text = WriteText(kinds));
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character. The letters on both sides
    // of the bad byte are kept.
    EXPECT_NE(text.find("\"s\":\"a\xEF\xBF\xBD"
                        "b\""),
              std::string::npos);
}

TEST(JsonParse, KeepsDocumentOrderAndLastRepeatedKeyWinsInPlace)
{
    // Small objects and objects large enough to switch to the key index behave alike.
    for (int keys : {3, 40})
    {
        // Counts down so that document order differs from sorted order. For 3 keys the text is
        // {"k3":3,"k2":2,"k1":1,"k2":"again"}.
        std::string text = "{";
        for (int i = keys; i > 0; --i)
            text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        text += "\"k2\":\"again\"}";
        auto parsed = engine::json::Parse(text);
        ASSERT_TRUE(parsed) << parsed.ErrorMessage();
        // The repeated k2 adds no member: four entries in the text still give a size of 3.
        ASSERT_EQ(parsed->size(), static_cast<size_t>(keys));
        auto it = parsed->begin();
        EXPECT_EQ(it.key(), "k" + std::to_string(keys));
        EXPECT_EQ((*parsed)["k2"], "again");
        // k2 keeps the place of its first occurrence, one before the last.
        std::string before;
        for (auto entry = parsed->begin(); entry != parsed->end(); ++entry)
        {
            if (entry.key() == "k1")
                break;
            before = entry.key();
        }
        EXPECT_EQ(before, "k2");
    }
}
