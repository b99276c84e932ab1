// The small item tooltip of the team views: its texts, its place and its 3 s auto-close.
#include "ItemWidgetFixture.h"

#include "data/text/LocalizationDB.h"
#include "match/items/ItemToolTip.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

using namespace item_widget_test;

// The entry sits at a known place, (120, 40), so the tooltip's position can be checked in plain
// numbers.
class ItemToolTipTest : public ItemWidgetFixture
{
protected:
    void SetUp() override
    {
        ItemWidgetFixture::SetUp();
        tooltip = Make<ItemToolTip>("UIB_ItemToolTip");
        ASSERT_NE(tooltip, nullptr);
        anchor = engine::SceneObject::Create("Entry", screen);
        anchor->SetLocalPosition({120.0f, 40.0f, 0.0f});
    }
    bool Shown() const { return tooltip->Owner()->ActiveSelf(); }

    ItemToolTip* tooltip = nullptr;
    engine::SceneObject* anchor = nullptr;
};

TEST_F(ItemToolTipTest, OpenShowsTheItemUnderTheEntryAndClosesAfterThreeSeconds)
{
    EXPECT_FALSE(Shown());
    tooltip->Open(kKnife, anchor);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(tooltip->p_selectedItemCode(), kKnife);
    EXPECT_EQ(tooltip->p_name(), GameDB::TableOf(GameDB::item).Find(kKnife).GetItemColorName());
    EXPECT_FLOAT_EQ(tooltip->Owner()->LocalPosition().x, 120.0f);
    // The tooltip keeps the entry's x and hangs 55 units below it, here at y = -15.
    EXPECT_FLOAT_EQ(tooltip->Owner()->LocalPosition().y, 40.0f - 55.0f);

    // The two runs bracket the 3 s limit, at 2.9 s and 3.1 s, so the check does not depend on the
    // exact closing frame.
    RunFor(2.9);
    EXPECT_TRUE(Shown());
    RunFor(0.2);
    EXPECT_FALSE(Shown());
}

TEST_F(ItemToolTipTest, OpeningAgainWithinThreeSecondsRestartsTheWait)
{
    tooltip->Open(kKnife, anchor);
    RunFor(2.0);
    tooltip->Open(kPistol, anchor);
    EXPECT_EQ(tooltip->p_selectedItemCode(), kPistol);
    RunFor(2.0); // 4 s after the first opening
    EXPECT_TRUE(Shown());
    // Now 3.1 s after the second opening, which is the one that counts.
    RunFor(1.1);
    EXPECT_FALSE(Shown());

    // Closed and opened again: a fresh 3 s.
    tooltip->Open(kHelmet, anchor);
    RunFor(2.9);
    EXPECT_TRUE(Shown());
    RunFor(0.2);
    EXPECT_FALSE(Shown());
}

TEST_F(ItemToolTipTest, ItemCodeZeroHidesTheTooltipAndStopsTheWait)
{
    tooltip->Open(kKnife, anchor);
    // Code 0 only closes the tooltip. The selected code is not overwritten, so it still names the
    // knife.
    tooltip->Open(0, anchor);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(tooltip->p_selectedItemCode(), kKnife);
    // Opening later is not cut short by the earlier wait.
    RunFor(1.5);
    tooltip->Open(kPistol, anchor);
    // This is 3.5 s after the knife was opened but only 2 s after the pistol. A wait left over
    // from the knife would have closed the tooltip by now.
    RunFor(2.0);
    EXPECT_TRUE(Shown());
}

TEST_F(ItemToolTipTest, TheDescriptionFollowsTheKindOfItem)
{
    // A first stat of 0 leaves the property list empty, so those cases cover items without any
    // stat.
    const auto row = [](int32_t type, float firstStat)
    {
        ItemData data;
        data.code = 1;
        data.itemTypeCode = type;
        if (firstStat != 0.0f)
            data.properties = {ItemBaseStat(ItemBaseAbility::ITEM_AP, firstStat)};
        return data;
    };
    struct Case
    {
        int32_t type;
        float firstStat;
        std::string desc;
    };
    const Case cases[] = {
        {1, 4.0f, LocalizationDB::StringFormat("방어력 +{0}", 4)},
        {5, 2.5f, LocalizationDB::StringFormat("방어력 +{0}", 2)},
        {6, 25.9f, LocalizationDB::Dynamic("체력 +") + "25"},
        {6, 0.0f, LocalizationDB::Dynamic("체력 +") + "0"},
        {7, 12.0f, LocalizationDB::Dynamic("스테미너 +") + "12"},
        {8, 31.6f, LocalizationDB::StringFormat("공격력 +{0}", 31)},
        {10, 0.0f, LocalizationDB::Dynamic("장전용")},
        {12, 5.0f, "???"},
        {13, 0.0f, "???"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        tooltip->SetDesc(row(c.type, c.firstStat));
        EXPECT_EQ(tooltip->p_desc(), c.desc);
    }
}

TEST_F(ItemToolTipTest, RequestingTheItemWithoutAMatchSocketSendsNothingAndSaysSo)
{
    tooltip->Open(kKnife, anchor);
    // Without a socket the click must return normally and leave a log line, which is what the test
    // looks for.
    tooltip->OnClickRequestItem();
    EXPECT_TRUE(logs->Contains("[ItemToolTip.OnClickRequestItem] no match socket"));
}

} // namespace
