#include "GameDBFixture.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/MonsterDB.h"

#include <gtest/gtest.h>

namespace
{

using namespace gamedb_test;

class MapTablesLoadTest : public GameDBFixture
{
protected:
    bool LoadToEnd()
    {
        (void)Loader().Load();
        return PumpUntil([this] { return Loader().isInitialized || !boxes->boxes.empty(); });
    }
};

// A server payload that does not read as its table stops the load with the failure box, keeps no
// stamp, and what the other jobs stored stays; nothing of it reaches the holder.
TEST_F(MapTablesLoadTest, APayloadOfTheWrongKindFailsTheLoadWithItsBox)
{
    int round = 0;
    for (const auto& [key, bad] :
         {std::pair<std::string, nlohmann::json>{"field",
                                                 nlohmann::json::parse(R"({"fields": [{"cod": "1"}]})")},
          {"monster", nlohmann::json::parse(R"({"monsters": [{"msc": 7, "sbt": ["box"]}]})")},
          {"field", nlohmann::json::parse(R"({"fields": [{"cod": 1, "fit": {"nail": 2}}]})")}})
    {
        SCOPED_TRACE(key);
        GameDB::Clear();
        boxes->boxes.clear();
        const nlohmann::json versions = EveryJobVersion({}, 100 * ++round);
        Serve(versions, {{key, bad}});
        ASSERT_TRUE(LoadToEnd());
        PumpFor(std::chrono::milliseconds(50));
        EXPECT_FALSE(Loader().isInitialized);
        ASSERT_EQ(boxes->boxes.size(), 1u);
        EXPECT_EQ(boxes->boxes[0].title, "알림");
        EXPECT_NE(Stamp(key), versions.at(key).dump()) << "the failed table keeps no new stamp";
        EXPECT_FALSE(key == "field" ? static_cast<bool>(GameDB::fieldType)
                                    : static_cast<bool>(GameDB::monster));
    }

    // The fixtures again: confirming loads them.
    Serve(EveryJobVersion({}, 100 * round));
    boxes->Confirm();
    ASSERT_TRUE(PumpUntil([] { return Loader().isInitialized; }));
    ASSERT_TRUE(GameDB::fieldType);
    ASSERT_TRUE(GameDB::monster);
    EXPECT_EQ(GameDB::fieldType->Find(101)->mapType, MapType::ROVEV);
    EXPECT_EQ(GameDB::monster->Find(7, PlayMode::TEAM)->monsterWeaponType, MonsterWeaponType::Teeth);
}

} // namespace
