// The property rows of item views: which rows show, the bonuses appended and the 332-unit fit.
#include "ItemWidgetFixture.h"
#include "data/lookups/ItemBaseStatLookups.h"

#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "match/items/Item_Properties.h"
#include "match/items/Item_PropertyItem.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using item_widget_test::ItemWidgetFixture;
using A = ItemBaseAbility;

// Each test starts with a freshly made widget whose five rows are read by index, so the row number
// in an expectation is the position of the stat in the list passed in.
class ItemPropertiesTest : public ItemWidgetFixture
{
protected:
    void SetUp() override
    {
        ItemWidgetFixture::SetUp();
        properties = Make<Item_Properties>("UIB_ItemProperties");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests never use a null
        // widget, and with the row count checked below rows[0] to rows[4] are valid.
        ASSERT_NE(properties, nullptr);
        rows = properties->p_items();
        ASSERT_EQ(rows.size(), 5u);
    }
    // Reads the row's own active flag, which is what hiding a row changes; an inactive parent
    // would not show here.
    static bool Shown(const Item_PropertyItem* row) { return row->Owner()->ActiveSelf(); }
    static std::string Value(const Item_PropertyItem* row) { return row->p_valueLabel()->Text(); }

    Item_Properties* properties = nullptr;
    std::vector<Item_PropertyItem*> rows;
};

TEST_F(ItemPropertiesTest, RowsShowTheStatsWithOptionDataAndHideTheRest)
{
    // ITEM_AP_RATE has no option row in the table: its row hides, the later stat still shows.
    const std::vector<ItemBaseStat> stats{{A::ITEM_AP, 12.0f}, {A::ITEM_AP_RATE, 0.5f}, {A::ITEM_DP, 3.0f}};
    // A stat keeps its position even when an earlier one cannot be shown. Row 1 hides and leaves a
    // gap, and ITEM_DP stays in row 2 instead of moving up.
    properties->UpdateProperty(stats);

    EXPECT_TRUE(Shown(rows[0]));
    // The expected texts come from the lookup itself, so the test checks that each row gets its
    // own stat's pair and does not depend on the wording in the table.
    EXPECT_EQ(rows[0]->p_nameLabel()->Text(), ItemBaseStatLookups::GetItemOptionLable(stats[0]).first);
    EXPECT_EQ(Value(rows[0]), ItemBaseStatLookups::GetItemOptionLable(stats[0]).second);
    EXPECT_FALSE(Shown(rows[1]));
    EXPECT_TRUE(logs->Contains("ItemOptionData is NULL!"));
    EXPECT_TRUE(Shown(rows[2]));
    EXPECT_EQ(Value(rows[2]), ItemBaseStatLookups::GetItemOptionLable(stats[2]).second);
    EXPECT_FALSE(Shown(rows[3]));
    EXPECT_FALSE(Shown(rows[4]));

    // Resetting does not hide the rows. It turns all five back on with empty labels, including
    // rows 1, 3 and 4 that the update had hidden.
    properties->ResetProperty();
    for (const Item_PropertyItem* row : rows)
    {
        EXPECT_TRUE(Shown(row));
        EXPECT_EQ(row->p_nameLabel()->Text(), "");
        EXPECT_EQ(Value(row), "");
    }
}

TEST_F(ItemPropertiesTest, BonusesAreAppendedOnlyForOffenceAndDefenceStatsThatExist)
{
    // ITEM_DP is listed twice on purpose: a defence bonus must land in row 2 and leave row 3
    // alone. ITEM_HPRCVRY is listed so that its case proves that being present is not enough to
    // get a bonus.
    const std::vector<ItemBaseStat> stats{
        {A::ITEM_HPRCVRY, 4.0f}, {A::ITEM_AP, 12.0f}, {A::ITEM_DP, 3.0f}, {A::ITEM_DP, 5.0f}};
    struct Case
    {
        const char* what;
        int32_t point;
        A ability;
        int row;            // -1: no row changes
        const char* bonus;  // the coloured point inside the brackets
    };
    const Case cases[] = {
        {"a point of 0", 0, A::ITEM_AP, -1, nullptr},
        {"another ability", 5, A::ITEM_HPRCVRY, -1, nullptr},
        {"the level-growing offence", 5, A::ITEM_AP_GROWING_BY_CHR_LV, -1, nullptr},
        {"a positive offence bonus", 5, A::ITEM_AP, 1, "[54CA58]+5[-]"},
        {"a negative offence bonus", -3, A::ITEM_AP, 1, "[F22613]-3[-]"},
        {"a defence bonus goes to the first defence stat", 2, A::ITEM_DP, 2, "[54CA58]+2[-]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Refilling the rows for each case drops the bonus of the previous one, so the values
        // taken as the baseline below are plain.
        properties->UpdateProperty(stats);
        std::vector<std::string> before;
        for (const Item_PropertyItem* row : rows)
            before.push_back(Value(row));
        properties->AddProperty(c.point, c.ability);
        for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        {
            // The row remembers its value without the bonus, and the expected text is built from
            // that. With a remembered 12 and a point of 5 it reads "12[FFFFFF]
            // ([54CA58]+5[-])[-]".
            const std::string& remembered = rows[static_cast<size_t>(i)]->p_tempValue();
            if (i == c.row)
                EXPECT_EQ(Value(rows[static_cast<size_t>(i)]),
                          engine::Format(Item_PropertyItem::ADD_POINT_FORMAT, remembered, c.bonus));
            else
                EXPECT_EQ(Value(rows[static_cast<size_t>(i)]), before[static_cast<size_t>(i)]) << "row " << i;
        }
    }

    // An item without a defence stat shows no defence bonus.
    properties->UpdateProperty({{A::ITEM_AP, 12.0f}});
    const std::string value = Value(rows[0]);
    properties->AddProperty(4, A::ITEM_DP);
    EXPECT_EQ(Value(rows[0]), value);
}

TEST_F(ItemPropertiesTest, BonusesReplaceEachOtherAndAKnownFormatCanBeUsed)
{
    Item_PropertyItem* row = rows[0];
    // Both kinds of bonus start from the value remembered here, not from the text on the label.
    // After +5 and then -1 there is one bracket with -1, not two brackets and not a sum of 4.
    row->UpdateLabel("Attack", "12");
    row->AddPoint(5);
    row->AddPoint(-1);
    EXPECT_EQ(Value(row), "12[FFFFFF] ([F22613]-1[-])[-]");
    // The caller's format takes the remembered value as {0} and the coloured, signed point as {1}.
    row->AddLogic(3, "{0}[FFFFFF] (Level * {1})[-]");
    EXPECT_EQ(Value(row), "12[FFFFFF] (Level * [54CA58]+3[-])[-]");
    // Adding bonuses must leave the remembered value untouched, or the next one would be appended
    // to the previous one's markup.
    EXPECT_EQ(row->p_tempValue(), "12");
}

TEST_F(ItemPropertiesTest, TheNameShrinksOnlyWhenNameAndValueDoNotFitTheRow)
{
    // The fixed measurer: Latin letters are half the font size (20) wide, so 10 units each.
    struct Case
    {
        const char* what;
        int32_t rowWidth;  // as the layout sets it; 0 or less is the full 332
        std::string name;
        std::string value;
        int32_t fittedWidth;  // the row width the labels were laid out in
        bool shrinks;
    };
    // The sum that decides is name + gap of 4 + value. "Defence" and "+120" need 70 + 4 + 40 =
    // 114, which is over 100, so the name is squeezed into 100 - 40 - 4 = 56. A sum equal to the
    // row width still fits.
    const Case cases[] = {
        {"a short name", 332, "Attack", "12", 332, false},
        {"exactly fitting: 320 + 4 + 10", 334, std::string(32, 'a'), "1", 334, false},
        {"one unit short", 333, std::string(32, 'a'), "1", 333, true},
        {"too long for 332", 332, std::string(32, 'a'), "1", 332, true},
        {"a long name", 332, std::string(40, 'n'), "+120", 332, true},
        {"no width set counts as 332", 0, std::string(40, 'n'), "+120", 332, true},
        {"a narrow row", 100, "Defence", "+120", 100, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Item_PropertyItem* row = rows[1];
        // The width has to be set before UpdateLabel, which does the fitting and writes the width
        // it used back to the field: 0 comes back as 332.
        row->horizontal_size = c.rowWidth;
        row->UpdateLabel(c.name, c.value);
        engine::ui::UILabel* name = row->p_nameLabel();
        engine::ui::UILabel* value = row->p_valueLabel();
        EXPECT_EQ(row->horizontal_size, c.fittedWidth);
        const int32_t valueWidth = value->Width();
        // The value always keeps its natural width; only the name gives way. Counting bytes as
        // letters works because the values are plain ASCII.
        EXPECT_EQ(valueWidth, static_cast<int32_t>(c.value.size()) * 10);
        if (c.shrinks)
        {
            EXPECT_EQ(name->GetOverflow(), engine::ui::Overflow::ShrinkContent);
            EXPECT_EQ(name->Width(), c.fittedWidth - valueWidth - Item_PropertyItem::GAP);
            // The name must really be drawn in a smaller font and fit whole, not just be cut off
            // at the narrower width.
            EXPECT_LT(name->FinalFontSize(), name->FontSize());
            EXPECT_TRUE(name->FitsCompletely());
        }
        else
        {
            EXPECT_EQ(name->GetOverflow(), engine::ui::Overflow::ResizeFreely);
            EXPECT_EQ(name->Width(), static_cast<int32_t>(c.name.size()) * 10);
            EXPECT_EQ(name->FinalFontSize(), name->FontSize());
        }
        EXPECT_LE(name->Width() + Item_PropertyItem::GAP + valueWidth, c.fittedWidth);
        // The value follows the name's final width, so it moves with the text: "Attack" is 60 wide
        // and puts the value at 64.
        EXPECT_FLOAT_EQ(value->Owner()->LocalPosition().x, static_cast<float>(name->Width() + Item_PropertyItem::GAP));
    }
}

} // namespace
