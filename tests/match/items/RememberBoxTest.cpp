// The remembered-items panel on its shipped template: four slots of a longer list, the broken
// mark, empty slots without a tap area, and a slot outside the four refused.
#include "ItemPanelsFixture.h"
#include "data/lookups/FieldCharacterLookups.h"

#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UILabel.h"

#include <gtest/gtest.h>

namespace
{

using match_test::ItemPanelsFixture;
namespace M = Varnholt::Model;

// Fills the remembered-items panel from lists of different lengths and checks each of its four
// slots after every change. The panel keeps the whole list but draws only the first four entries,
// so the count and the slots are tested separately. Slots are reused between lists, which makes
// leftovers from the previous list the main thing to look for. The last test opens the panel to
// get the match's limit and then searches from slots that do not exist.
class RememberBoxTest : public ItemPanelsFixture
{
protected:
    void SetUp() override
    {
        ItemPanelsFixture::SetUp();
        UseItems({{21001, ItemType::WEAPON, ItemGrade::RARE}});
        remember = FromTemplate(remember, "UIB_RememberBox");
        ASSERT_NE(remember, nullptr);
    }
    // A null reference counts as hidden.
    static bool Shown(const engine::Ref<engine::SceneObject>& object) { return object && object->ActiveSelf(); }
};

TEST_F(RememberBoxTest, SixItemsShowAsFourAndAnEmptyListEmptiesEverySlot)
{
    // All six share one item code and differ only in their field item codes, m-1 to m-6, which
    // tell the slots apart.
    std::vector<M::FieldItem> items(6);
    for (size_t i = 0; i < items.size(); ++i)
    {
        items[i].item = 21001;
        items[i].fieldItemCode = "m-" + std::to_string(i + 1);
    }
    // Index 3 is the last slot drawn, so the mark has to appear there and nowhere else.
    items[3].weaponAlmostBroken = true;
    remember->SetRememberBox(items);
    EXPECT_EQ(remember->GetRememberCount(), 6);
    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        const RememberBoxStruct& slot = remember->p_slot(i);
        ASSERT_TRUE(slot.fieldItem.has_value());
        EXPECT_EQ(slot.fieldItem->fieldItemCode, items[i].fieldItemCode);
        EXPECT_FALSE(Shown(slot.EmptyLock));
        EXPECT_TRUE(slot.BG->Enabled());
        EXPECT_EQ(slot.Label_Name->Text(), M::FieldItemLookups::GetFieldCompleteName(items[i]));
        EXPECT_EQ(Shown(slot.BrokenMark), i == 3);
    }

    // The empty list must wipe the mark left in slot 3. The second list puts the broken item in
    // slot 0, and the check starts at slot 1, so its mark must not spread to the empty ones.
    for (const std::vector<M::FieldItem>& list : {std::vector<M::FieldItem>{}, std::vector<M::FieldItem>{items[3]}})
    {
        remember->SetRememberBox(list);
        for (size_t i = list.size(); i < 4; ++i)
        {
            SCOPED_TRACE(i);
            const RememberBoxStruct& slot = remember->p_slot(i);
            EXPECT_FALSE(slot.fieldItem.has_value());
            EXPECT_TRUE(Shown(slot.EmptyLock));
            EXPECT_FALSE(slot.BG->Enabled());
            EXPECT_FALSE(Shown(slot.BrokenMark)) << "an emptied slot never shows the broken mark";
            EXPECT_TRUE(slot.Label_Name->Text().empty());
        }
    }
    remember->ClearRememberBox();
    EXPECT_EQ(remember->GetRememberCount(), 0);
    EXPECT_FALSE(remember->p_slot(0).fieldItem.has_value());
}

TEST_F(RememberBoxTest, TheLimitComesFromTheMatchAndASlotOutsideTheFourIsRefused)
{
    EXPECT_EQ(remember->p_maxCount(), 15) << "before the panel wakes";
    remember->openPopup();
    Advance(0.3);
    EXPECT_EQ(remember->p_maxCount(), game().MaxMemoryItemCount());
    // The nearest indices on each side of the valid range 0 to 3.
    for (int32_t index : {-1, 4})
    {
        SCOPED_TRACE(index);
        const int32_t before = WarningsWith("[Ingame_RememberBox.RememberSearch] no slot");
        remember->RememberSearch(index);
        EXPECT_EQ(WarningsWith("[Ingame_RememberBox.RememberSearch] no slot"), before + 1);
    }
    // Outstanding traffic is settled first, so an empty list means that no search was sent, not
    // that one is still on its way.
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(ParamsOf("search").empty());
}

} // namespace
