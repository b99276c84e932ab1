// The shipped templates of the item widgets: each makes its widget with every part it binds.
#include "ItemWidgetFixture.h"

#include "match/items/FindedItemFrame.h"
#include "match/items/ItemPopup_Option.h"
#include "match/items/ItemToolTip.h"
#include "match/items/Item_Properties.h"
#include "match/items/Item_VeteranAlertPopup.h"
#include "match/items/ItempopupSkillTooptip.h"

#include <gtest/gtest.h>

namespace
{

using item_widget_test::ItemWidgetFixture;

class ItemWidgetTemplatesTest : public ItemWidgetFixture
{
};

TEST_F(ItemWidgetTemplatesTest, EveryTemplateMakesItsWidgetWithoutFaults)
{
    EXPECT_NE(Make<ItemPopup_Option>("UIB_ItemOption"), nullptr);
    EXPECT_NE(Make<Item_Properties>("UIB_ItemProperties"), nullptr);
    EXPECT_NE(Make<ItempopupSkillTooptip>("UIB_SkillTooltip"), nullptr);
    EXPECT_NE(Make<Item_VeteranAlertPopup>("UIB_VeteranAlert"), nullptr);
    auto* frame = Make<FindedItemFrame>("UIB_FindedItemFrame");
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(frame->p_option(0), nullptr);
    EXPECT_NE(frame->p_option(1), nullptr);
    EXPECT_NE(Make<ItemToolTip>("UIB_ItemToolTip"), nullptr);
    // Binding is lazy for hidden widgets: use each once so every part is looked up.
    frame->SetItemInfo(Item(item_widget_test::kKnife));
    EXPECT_FALSE(logs->Contains(engine::LogLevel::Warning, "no child")) << logs->Text();
    EXPECT_FALSE(logs->Contains(engine::LogLevel::Warning, "no component")) << logs->Text();
    EXPECT_FALSE(logs->Contains(engine::LogLevel::Warning, "UIB_")) << logs->Text();
    EXPECT_FALSE(logs->Contains(engine::LogLevel::Error, "UIB_")) << logs->Text();
}

} // namespace
