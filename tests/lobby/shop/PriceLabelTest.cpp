// The price line of the goods cards: the icon left of the text with a fixed gap, the pair centred,
// whatever the text's width, and a line missing its icon.
#include "engine/math/Rect.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "lobby/shop/PriceLabel.h"
#include "ui/kit/KitFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

using engine::SceneObject;

namespace
{

class PriceLabelTest : public KitFixture
{
protected:
    // The children are created, under the names "Icon" and "Label", before PriceLabel is added to
    // their parent. Without the icon the member icon stays null and must not be used.
    PriceLabel* MakeLine(bool withIcon = true)
    {
        line = SceneObject::Create("Price", root->Root());
        if (withIcon)
            icon = SceneObject::Create("Icon", line)->AddComponent<engine::ui::UISprite>();
        label = SceneObject::Create("Label", line)->AddComponent<engine::ui::UILabel>();
        // The label's width follows its text, which is what makes the layout depend on the price.
        label->SetOverflow(engine::ui::Overflow::ResizeFreely);
        label->SetFontSize(20);
        return line->AddComponent<PriceLabel>();
    }
    engine::Rect Bounds(engine::Component* widget) const
    {
        // Measured relative to the line, so x = 0 is the point the pair is centred on.
        return engine::ui::CalculateRelativeWidgetBounds(*line, *widget->Owner(), true);
    }

    SceneObject* line = nullptr;
    engine::ui::UISprite* icon = nullptr;
    engine::ui::UILabel* label = nullptr;
};

TEST_F(PriceLabelTest, TheIconSitsTenUnitsLeftOfTheTextAndThePairIsCentred)
{
    PriceLabel* price = MakeLine();
    price->iconName("Common_Icon_Gem");
    EXPECT_EQ(icon->SpriteName(), "Common_Icon_Gem");
    EXPECT_EQ(icon->Width(), PriceLabel::ICON_WIDTH);
    EXPECT_EQ(icon->KeepAspectRatio(), engine::ui::AspectRatioSource::BasedOnWidth);
    // A short and a long text, so that a position fitting only one width fails.
    for (const char* text : {"300", "1,234,567"})
    {
        SCOPED_TRACE(text);
        price->price(text);
        EXPECT_EQ(label->Text(), text);
        const engine::Rect textBounds = Bounds(label);
        const engine::Rect iconBounds = Bounds(icon);
        EXPECT_NEAR(textBounds.xMin - iconBounds.xMax, PriceLabel::ICON_GAP, 0.5f);
        // The middle of the pair's outer edges: a pair reaching from -50 to 50 gives 0.
        EXPECT_NEAR((iconBounds.xMin + textBounds.xMax) * 0.5f, 0.0f, 0.5f) << "centred on the line";
        EXPECT_NEAR(iconBounds.Center().y, textBounds.Center().y, 0.5f);
    }
    // The price is set and the icon measured within one lambda, so each edge belongs to its own
    // text.
    const float shortLeft = [&] { price->price("9"); return Bounds(icon).xMin; }();
    const float longLeft = [&] { price->price("999999"); return Bounds(icon).xMin; }();
    EXPECT_LT(longLeft, shortLeft) << "a wider text pushes the icon further out";
}

TEST_F(PriceLabelTest, ALineWithoutItsIconStillShowsTheTextCentred)
{
    PriceLabel* price = MakeLine(false);
    price->iconName("Common_Icon_Gold");
    price->price("850");
    EXPECT_EQ(label->Text(), "850");
    EXPECT_NEAR(Bounds(label).Center().x, 0.0f, 0.5f);
    // iconName and price both wrote to the line above, yet only one record may name the missing
    // sprite.
    const auto records = logs->Records();
    EXPECT_EQ(std::count_if(records.begin(), records.end(),
                            [](const engine::LogRecord& r) { return r.text.find("has no sprite \"Icon\"") != std::string::npos; }),
              1)
        << "reported once, not at every write";
}

} // namespace
