/*
 * Checks that iteration follows the order in which keys were first inserted, whether Set or
 * operator[] added them. Keys walks the map and collects the key sequence, which the test compares
 * after a replace, an erase and a re-insert.
 */
#include "engine/core/OrderedMap.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

std::vector<std::string> Keys(const engine::OrderedMap<std::string, int>& map)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : map)
        keys.push_back(key);
    return keys;
}

} // namespace

TEST(OrderedMap, KeepsFirstInsertionOrderThroughReplaceAndErase)
{
    engine::OrderedMap<std::string, int> map;
    map.Set("zeta", 1);
    map.Set("alpha", 2);
    map["mid"] = 3;
    map.Set("zeta", 4);
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(*map.Find("zeta"), 4);

    EXPECT_TRUE(map.Erase("zeta"));
    EXPECT_FALSE(map.Erase("zeta"));
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"alpha", "mid"}));
    // The index follows the shift: lookups after an erase still find the right entries.
    EXPECT_EQ(*map.Find("mid"), 3);
    // Erasing gave up the old first place, so setting the key again appends it.
    map.Set("zeta", 5);
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"alpha", "mid", "zeta"}));
    EXPECT_EQ(map.Find("nothing"), nullptr);
    EXPECT_EQ(map.Size(), 3u);
}
