/*
 * Checks that the strings store returns the bytes stored under a key, describes its entries as
 * text, and logs an error when it has no data or no such key.
 */
#include "resources/sound/SoundStringsData.h"

#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using testing::ElementsAre;

class SoundStringsDataTest : public engine::EngineFixture
{
};

TEST_F(SoundStringsDataTest, AnswersTheBytesOfAnExactKeyAndListsEachEntryWithItsLength)
{
    auto* store =
        engine::SceneObject::Create(std::string(SoundStringsData::path))->AddComponent<SoundStringsData>();
    // Asked before SetDatas, so this is the missing data error, distinct from the unknown key
    // error below.
    EXPECT_EQ(store->GetStringsBytes("English"), std::nullopt);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[SoundStringsData] strings data is null "));

    store->SetDatas(
        std::vector<SoundStringRawData>{{"English", {1, 2, 3}, nullptr}, {"Korean", {}, nullptr}});
    EXPECT_THAT(store->datas(), ElementsAre("English / length = 3", "Korean / length = 0"));
    EXPECT_EQ(store->GetStringsBytes("English"), (std::vector<uint8_t>{1, 2, 3}));
    logs->Clear();
    // Keys are compared with their case, so "english" does not find "English".
    EXPECT_EQ(store->GetStringsBytes("english"), std::nullopt);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[SoundStringsData] not found key =  english"));

    // Setting no data empties the list again.
    store->SetDatas(std::nullopt);
    EXPECT_TRUE(store->datas().empty());
}

} // namespace
