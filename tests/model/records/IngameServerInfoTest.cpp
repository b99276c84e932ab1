/*
 * Reads one JSON record and writes it back to fix a, t and rk as its wire keys.
 */
#include "model/records/IngameServerInfo.h"

#include "engine/json/RecordWrite.h"

#include <gtest/gtest.h>

TEST(IngameServerInfo, TravelsUnderItsShortKeysNotItsFieldNames)
{
    // The address key comes last, so if it were accepted it would replace the value from a.
    auto read = engine::json::ReadText<Varnholt::Model::IngameServerInfo>(
        R"({"a":"ws://10.0.0.2:7000","t":"SEAT","rk":"ROOM","address":"ignored"})");
    ASSERT_TRUE(read.HasValue()) << read.ErrorMessage();
    EXPECT_EQ(read->address, "ws://10.0.0.2:7000");
    EXPECT_EQ(read->battleSeatKey, "SEAT");
    EXPECT_EQ(read->roomKey, "ROOM");
    EXPECT_EQ(engine::json::WriteText(read.Value()), R"({"a":"ws://10.0.0.2:7000","t":"SEAT","rk":"ROOM"})");
}
