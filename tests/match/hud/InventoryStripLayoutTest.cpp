// The main HUD's shipped template carries the inventory strip, the quick and remember buttons and
// the debuff line with every child the strip binds.
#include "../../model/TextRows.h"
#include "MatchTemplateFixture.h"
#include "engine/anim/AnimComponents.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "match/Ingame.h"
#include "match/hud/HudComponents.h"
#include "match/hud/Ingame_Basic.h"
#include "model/records/MatchStartRecords.h"
#include "support/ResourceFixture.h"
#include "ui/kit/KitComponents.h"
#include "ui/kit/TessTweenButton.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{

// Checks the shipped HUD template rather than a layout built in the test. Each test starts from a
// fresh HUD whose root and Ingame_Basic component SetUp has found, drives the component through
// its public calls, then looks up the template's own children by path and reads what they show. A
// renamed or dropped child in the template therefore surfaces here, as a null view, a failed
// lookup or a logged warning.
class InventoryStripLayoutTest : public match_test::MatchTemplateFixture
{
protected:
    void SetUp() override
    {
        MatchTemplateFixture::SetUp();
        texts = std::make_unique<ScopedTextRows>(std::initializer_list<std::pair<std::string, std::string>>{
            {"둔화에 걸려 탐색 속도가 느려졌습니다.", "Slowed"}});
        hud = InstantiateHud();
        ASSERT_NE(hud, nullptr);
        basic = hud->GetComponent<Ingame_Basic>();
        ASSERT_NE(basic, nullptr);
    }
    void TearDown() override
    {
        texts.reset();
        MatchTemplateFixture::TearDown();
    }

    // Held by pointer so the rows can be installed after the base SetUp and dropped before the
    // base TearDown; a plain member would outlive both.
    std::unique_ptr<ScopedTextRows> texts;
    engine::ScopedFakeServices services;
    engine::SceneObject* hud = nullptr;
    Ingame_Basic* basic = nullptr;
};

TEST_F(InventoryStripLayoutTest, TheStripFindsEverySlotViewAndMark)
{
    basic->BindInventoryStrip();
    for (int i = 0; i < Ingame_Basic::maxInventoryCount; ++i)
    {
        SCOPED_TRACE(i);
        const Ingame_Basic::BasicInventoryInfo& view = basic->p_slotView(i);
        EXPECT_NE(view.coll.Get(), nullptr);
        EXPECT_NE(view.Icon.Get(), nullptr);
        EXPECT_NE(view.Name.Get(), nullptr);
        EXPECT_NE(view.Point.Get(), nullptr);
        EXPECT_NE(view.broken_mark.Get(), nullptr);
        EXPECT_FALSE(view.IsHaveItem());
        EXPECT_FALSE(basic->p_slotMarkShown(i));
        // Views count from 0 but the template's names count from 1, so view 0 pairs with Inven_01.
        EXPECT_NE(hud->Find("Inventory/InvenSlots/Inven_0" + std::to_string(i + 1) + "/Spr_InvenFull"),
                  nullptr);
    }
    auto* state =
        hud->Find("FieldCommand/Buttons/Button_Quick/Sprite_State")->GetComponent<engine::ui::UISprite>();
    basic->ChangeInvenTypeSprite(InventoryRotate::InventoryType::Quick);
    EXPECT_EQ(state->SpriteName(), "Ingame_Quickslot_Icon");
    basic->ChangeInvenTypeSprite(InventoryRotate::InventoryType::Normal);
    EXPECT_EQ(state->SpriteName(), "Ingame_Normal_Icon");

    basic->InitDebuffEffect();
    basic->SetDebuffMsg(Ingame_Basic::DebuffType::Slow);
    EXPECT_EQ(hud->Find("DebuffMsg/Label")->GetComponent<engine::ui::UILabel>()->Text(), "Slowed");
    // Read last, so that it covers the binding, both sprite changes and the debuff line at once.
    EXPECT_FALSE(logs->Contains(engine::LogLevel::Warning, "no child"));
}

TEST_F(InventoryStripLayoutTest, AFightFadesTheStripOutAndItsEndBackIn)
{
    auto* strip = hud->Find("Inventory")->GetComponent<engine::ui::UIWidget>();
    ASSERT_NE(strip, nullptr);
    basic->SetActiveInventory(false);
    // The fade takes time, so the alpha is compared only after 0.3 s, when it must have reached
    // its end value exactly.
    RunFor(0.3);
    EXPECT_FLOAT_EQ(strip->Alpha(), 0.0f);
    EXPECT_FALSE(basic->p_inventoryShown());
    basic->SetActiveInventory(true);
    RunFor(0.3);
    EXPECT_FLOAT_EQ(strip->Alpha(), 1.0f);
}

TEST_F(InventoryStripLayoutTest, TheRememberButtonShowsAtMostFour)
{
    engine::SceneObject* button = hud->Find("FieldCommand/Buttons/Button_Remember");
    ASSERT_NE(button, nullptr);
    auto* count = button->Find("Remember_Count")->GetComponent<engine::ui::UILabel>();
    struct Case
    {
        bool enabled;
        int32_t count;
        const char* shown;
    };
    // The rows sit on both sides of the cap: 7 is cut to "4", 4 is shown as it is, and 2 stays
    // "2". The disabled row has no text to compare, because the label's object is inactive then.
    for (const Case& c :
         {Case{true, 7, "4"}, Case{true, 4, "4"}, Case{true, 2, "2"}, Case{false, 0, nullptr}})
    {
        SCOPED_TRACE(c.count);
        basic->SetRememberButton(c.enabled, c.count);
        EXPECT_EQ(button->GetComponent<engine::ui::UIBoxCollider>()->Enabled(), c.enabled);
        EXPECT_EQ(count->Owner()->ActiveSelf(), c.enabled);
        if (c.shown != nullptr)
        {
            EXPECT_EQ(count->Text(), c.shown);
        }
    }
}

} // namespace
