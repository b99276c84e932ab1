// The item popup's warning: its own title in its orange markup and outline, only while the popup
// is fully visible, with the half-second shake.
#include "ItemPopupFixture.h"

#include "engine/ui/UILabel.h"

#include <gtest/gtest.h>

namespace
{

using match_test::ItemPopupFixture;
namespace M = Varnholt::Model;

class ItemPopupVibrationTest : public ItemPopupFixture
{
protected:
    engine::ui::UILabel* Title() const
    {
        engine::SceneObject* object = popup->Owner()->Find("ItemFrameBasic/Label_Title");
        return object != nullptr ? object->GetComponent<engine::ui::UILabel>() : nullptr;
    }
    static void ExpectColor(const engine::Color& color, float r, float g, float b)
    {
        EXPECT_FLOAT_EQ(color.r, r);
        EXPECT_FLOAT_EQ(color.g, g);
        EXPECT_FLOAT_EQ(color.b, b);
    }
};

TEST_F(ItemPopupVibrationTest, AWarningTurnsThePopupsTitleOnlyAtFullAlpha)
{
    UseItems({{61001, ItemType::MATERIAL, ItemGrade::COMMON}});
    M::FieldItem stone;
    stone.fieldItemCode = "s-1";
    stone.item = 61001;
    engine::ui::UILabel* title = Title();
    ASSERT_NE(title, nullptr);
    // Once shown and closed, the popup waits at alpha 0 and fades in from there.
    popup->openPopup();
    Advance(0.3);
    popup->close();
    Advance(0.2);
    ASSERT_FALSE(popup->IsOpened());
    popup->SetItemBasic(stone, true);
    popup->SetItemBtnStatus(Ingame_ItemPopup::PopupType::Inventory, stone);
    const std::string held = title->Text();
    ASSERT_FALSE(held.empty());

    popup->Vibration("hidden");
    EXPECT_EQ(popup->p_shownWarningCount(), 0);
    EXPECT_EQ(title->Text(), held);

    popup->openPopup();
    Advance(0.1);
    ASSERT_GT(popup->getAlpha(), 0.0f);
    ASSERT_LT(popup->getAlpha(), 1.0f);
    popup->Vibration("fading in");
    EXPECT_EQ(popup->p_shownWarningCount(), 0);
    EXPECT_EQ(title->Text(), held);
    ExpectColor(title->EffectColor(), 0.42f, 0.21f, 0.15f);
    EXPECT_FALSE(popup->p_isShaking());

    Advance(0.2);
    ASSERT_EQ(popup->getAlpha(), 1.0f);
    const engine::Vector3 home = popup->Owner()->LocalPosition();
    popup->Vibration("인벤토리가 가득 찼어");
    EXPECT_EQ(popup->p_shownWarningCount(), 1);
    EXPECT_EQ(title->Text(), "[DD5817FF]인벤토리가 가득 찼어[-]");
    ExpectColor(title->EffectColor(), 0.28f, 0.08f, 0.02f);
    EXPECT_TRUE(popup->p_isShaking());
    EXPECT_EQ(popup->GetItemPopUpStatus(), Ingame_ItemPopup::Status::OPENED) << "a warning leaves the status";
    Advance(0.6);
    EXPECT_FALSE(popup->p_isShaking());
    EXPECT_FLOAT_EQ(popup->Owner()->LocalPosition().x, home.x);
    EXPECT_FLOAT_EQ(popup->Owner()->LocalPosition().y, home.y);

    // The next filling gives the title back its own text and outline.
    popup->SetItemBtnStatus(Ingame_ItemPopup::PopupType::Inventory, stone);
    EXPECT_EQ(title->Text(), held);
    ExpectColor(title->EffectColor(), 0.42f, 0.21f, 0.15f);
}

} // namespace
