/*
 * Checks the affordability rule for each kind of currency and the sprite and shortage texts that
 * go with a purchase method. The player info is a single shared instance, so the first test resets
 * it before and after use.
 */
#include "model/records/PurchaseMethod.h"

#include "data/lookups/PurchaseMethodLookups.h"
#include "model/state/QePlayerInfo.h"

#include <gtest/gtest.h>
#include <memory>

using Varnholt::Model::PurchaseMethod;

TEST(QePlayerInfo, IsEnoughCurrencyComparesTheMatchingCurrency)
{
    QePlayerInfo::ResetInstanceForTests();
    QePlayerInfo& info = QePlayerInfo::Instance();
    EXPECT_FALSE(info.IsEnoughCurrency(PurchaseMethod::GOLD, 0.0f)); // no user yet

    auto user = std::make_shared<Varnholt::Model::User>();
    user->gold = 99;
    user->gem = 10;
    user->credit = 99;
    user->gorrinPoint = 5;
    user->mileage = 7;
    user->experimentMemory = 3;
    user->tournamentPoint = 4;
    info.UpdateUserData(user);
    // Gold is compared with the fraction kept, so 99 does not cover 99.5. Credit drops the
    // fraction first: 99.5 becomes 99 and is covered, while 100 is not. The amount of 3.0e10 lies
    // beyond 32 bits and must still be refused. NONE and IAP have no balance, so even 0 is not
    // enough.
    const struct
    {
        PurchaseMethod method;
        float amount;
        bool enough;
    } cases[] = {
        {PurchaseMethod::GOLD, 99.0f, true},
        {PurchaseMethod::GOLD, 99.5f, false},
        {PurchaseMethod::GEM, 10.0f, true},
        {PurchaseMethod::GEM, 11.0f, false},
        {PurchaseMethod::CREDIT, 99.5f, true},
        {PurchaseMethod::CREDIT, 100.0f, false},
        {PurchaseMethod::GORRINPOINT, 5.0f, true},
        {PurchaseMethod::MILEAGE, 8.0f, false},
        {PurchaseMethod::EXPERIMENT_MEMORY, 3.0f, true},
        {PurchaseMethod::TOURNAMENT_POINT, 5.0f, false},
        {PurchaseMethod::CREDIT, 3.0e10f, false},
        {PurchaseMethod::NONE, 0.0f, false},
        {PurchaseMethod::IAP, 0.0f, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(info.IsEnoughCurrency(c.method, c.amount), c.enough)
            << static_cast<int>(c.method) << " " << c.amount;
    QePlayerInfo::ResetInstanceForTests();
}

TEST(PurcharseMethodExtension, SpritesAndShortageTexts)
{
    EXPECT_EQ(PurcharseMethodExtension::GetSpriteName(PurchaseMethod::GOLD), "Common_Icon_Gold");
    EXPECT_EQ(PurcharseMethodExtension::GetSpriteName(PurchaseMethod::TOURNAMENT_POINT), "Tp_Icon");
    EXPECT_EQ(PurcharseMethodExtension::GetSpriteName(PurchaseMethod::IAP), "");
    // A value without a sprite gives an empty name rather than an error.
    EXPECT_EQ(PurcharseMethodExtension::GetSpriteName(static_cast<PurchaseMethod>(5)), "");
    EXPECT_EQ(PurcharseMethodLookups::GetAlertText(PurchaseMethod::NONE), "");
    EXPECT_EQ(PurcharseMethodLookups::GetAlertText(PurchaseMethod::IAP), "");
}
