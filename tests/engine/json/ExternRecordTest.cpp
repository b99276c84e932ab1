// Reads and writes the records of ExternRecords.h through their one instantiation; this unit sees
// only their declarations and the reading and writing templates.
#include "ExternRecords.h"

#include "engine/json/Record.h"

#include <gtest/gtest.h>

using externrecords::LocalOffer;
using externrecords::Offer;

TEST(JsonExternRecord, ReadsAndWritesThroughTheOneInstantiation)
{
    auto offer = engine::json::ReadText<Offer>(
        R"({"cur":"GEM","amt":30,"stk":2,"alt":[{"cur":"GOLD","amt":500,"prefix":"G!"}],"lab":{"1":"new"},"win":{"f":1000}})");
    ASSERT_TRUE(offer) << offer.ErrorMessage();
    EXPECT_EQ(offer->currency, "GEM");
    EXPECT_EQ(offer->amount, 30);
    EXPECT_EQ(offer->codePrefix, "G");
    EXPECT_EQ(offer->stock, 2);
    ASSERT_EQ(offer->alternatives.size(), 1u);
    EXPECT_EQ(offer->alternatives[0].codePrefix, "G!");
    EXPECT_EQ(offer->labels.at(1), "new");
    ASSERT_TRUE(offer->window.from);
    EXPECT_EQ(engine::json::WriteText(*offer),
              R"({"cur":"GEM","amt":30,"stk":2,"alt":[{"cur":"GOLD","amt":500}],"lab":{"1":"new"},"win":{"f":1000}})");
}

// A record derived from an extern one reads its own fields too: the extern base's functions are not
// taken for the derived record's.
TEST(JsonExternRecord, ALocalRecordOnAnExternBaseReadsItsOwnFields)
{
    auto offer = engine::json::ReadText<LocalOffer>(R"({"cur":"GEM","stk":4,"loc":true})");
    ASSERT_TRUE(offer) << offer.ErrorMessage();
    EXPECT_EQ(offer->currency, "GEM");
    EXPECT_EQ(offer->stock, 4);
    EXPECT_TRUE(offer->local);
    EXPECT_EQ(engine::json::WriteText(*offer).find(R"("loc":true)") != std::string::npos, true);
}

TEST(JsonExternRecord, ErrorsNameThePathThroughTheInstantiation)
{
    const struct
    {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"alt":[{},{"amt":"x"}]})", R"(cannot read Offer: at "alt[1].amt" (Price.amount): expected a 64-bit integer, found string "x")"},
        {R"({"win":{"f":"soon"}})", R"(cannot read Offer: at "win.f" (Window.from): expected an integer number of milliseconds since 1970, found string "soon")"},
        {R"({"alt":[{"prefix":5}]})", R"(cannot read Offer: at "alt[0]" (Price.AfterJsonRead): cannot read member: at "prefix": expected a text, found number 5)"},
    };
    for (const auto& c : cases)
    {
        auto offer = engine::json::ReadText<Offer>(c.json);
        ASSERT_FALSE(offer) << c.json;
        EXPECT_EQ(offer.ErrorMessage(), c.error);
    }
    auto local = engine::json::ReadText<LocalOffer>(R"({"loc":1})");
    ASSERT_FALSE(local);
    EXPECT_EQ(local.ErrorMessage(),
              R"(cannot read LocalOffer: at "loc" (LocalOffer.local): expected a boolean, found number 1)");
}

// A repeated key counts once with its last value, in records and in maps, also when the earlier
// value would not have fitted.
TEST(JsonExternRecord, ARepeatedKeyCountsWithItsLastValue)
{
    auto offer = engine::json::ReadText<Offer>(R"({"stk":"many","lab":{"2":7,"1":"a","2":"b"},"stk":3})");
    ASSERT_TRUE(offer) << offer.ErrorMessage();
    EXPECT_EQ(offer->stock, 3);
    EXPECT_EQ(offer->labels.size(), 2u);
    EXPECT_EQ(offer->labels.at(2), "b");

    auto bad = engine::json::ReadText<Offer>(R"({"lab":{"2":"b","2":7}})");
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.ErrorMessage(), R"(cannot read Offer: at "lab.2" (Offer.labels): expected a text, found number 7)");
}
