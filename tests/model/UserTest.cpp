/*
 * Covers the currency accessors of a user, reading a user from its short JSON keys, and how the
 * shared player info holds on to its user.
 */
#include "model/records/User.h"

#include "engine/json/RecordRead.h"
#include "model/state/QePlayerInfo.h"

#include <gtest/gtest.h>

using namespace Varnholt::Model;

TEST(UserAsset, ReadsCurrenciesByTypeAndIgnoresOthers)
{
    UserAsset asset;
    const struct
    {
        AssetType type;
        int32_t value;
    } cases[] = {{AssetType::GOLD, 1},
                 {AssetType::GEM, 2},
                 {AssetType::GORRINPOINT, 3},
                 {AssetType::CREDIT, 5},
                 {AssetType::MILEAGE, 6},
                 {AssetType::EXPERIMENT_MEMORY, 7},
                 {AssetType::TOURNAMENT_POINT, 8},
                 {AssetType::TOURNAMENT_TICKET, 9}};
    // All values are written before any is read, so two types that shared one field would show up
    // as a wrong value.
    for (const auto& c : cases)
        asset.setAssetValue(c.type, c.value * 10);
    for (const auto& c : cases)
        EXPECT_EQ(asset.getAssetValue(c.type), c.value * 10) << engine::Enum<AssetType>::Name(c.type);

    asset.setAssetValue(AssetType::NONE, 99);
    // The number 4 falls in a gap of the list above. Writing to it is ignored and reading gives 0,
    // and gold still holds its 10 afterwards.
    asset.setAssetValue(static_cast<AssetType>(4), 99);
    EXPECT_EQ(asset.getAssetValue(AssetType::NONE), 0);
    EXPECT_EQ(asset.getAssetValue(static_cast<AssetType>(4)), 0);
    EXPECT_EQ(asset.gold, 10);
}

TEST(User, ReadsShortKeysIncludingTheAssetBase)
{
    // The user number is 2^53 + 1, which a double cannot hold, so it must be read as an integer
    // all the way.
    auto user = engine::json::ReadText<User>(
        R"({"unm":9007199254740993,"nnm":"Mira","gem":120,"gld":5,"aps":14009})");
    ASSERT_TRUE(user) << user.ErrorMessage();
    EXPECT_EQ(user->userNum, 9007199254740993LL);
    EXPECT_EQ(user->nickname, "Mira");
    EXPECT_EQ(user->getAssetValue(AssetType::GEM), 120);
    EXPECT_EQ(user->gold, 5);
    EXPECT_EQ(user->activatedPotentialSkillId, 14009);
}

TEST(QePlayerInfo, UpdateUserDataKeepsThePresentUserAndIgnoresNull)
{
    QePlayerInfo::ResetInstanceForTests();
    EXPECT_EQ(QePlayerInfo::Instance().p_user(), nullptr);
    auto user = std::make_shared<User>();
    user->userNum = 42;
    QePlayerInfo::Instance().UpdateUserData(user);
    // A null update must leave the user set just before in place.
    QePlayerInfo::Instance().UpdateUserData(nullptr);
    ASSERT_NE(QePlayerInfo::Instance().p_user(), nullptr);
    EXPECT_EQ(QePlayerInfo::Instance().p_user()->userNum, 42);
    QePlayerInfo::ResetInstanceForTests();
}
