/*
 * Checks the rule by which the pool lends widgets to picture ids and takes them back. The tests
 * compare the pointers that GetTexture returns to see whether a widget was reused or the pool
 * grew. A widget can be reused once its fade has ended and it is invisible or off screen; its look
 * is kept under the old id and put on the widget that id gets next.
 */
#include "ScenarioWidgetsFixture.h"
#include "engine/anim/WidgetTweens.h"
#include "ui/kit/EffectControl.h"

#include <gtest/gtest.h>

namespace
{

class UITexturePoolTest : public vhtest::ScenarioWidgetsFixture
{
protected:
    // A lent widget with a finished fade, as the `img` method leaves it: the fade ends in the
    // frame after it starts.
    engine::ui::UITexture* Shown(const std::string& id, engine::Vector3 at, int width = 100, int height = 100)
    {
        engine::ui::UITexture* widget = pool->GetTexture(id);
        widget->Owner()->SetLocalPosition(at);
        widget->SetWidth(width);
        widget->SetHeight(height);
        EffectControl::Play_Alpha(widget->Owner(), 0.0f, 1.0f);
        // The finished fade matters as much as the place: a widget with no tween, or with one
        // still running, is not collected.
        Step();
        return widget;
    }
};

TEST_F(UITexturePoolTest, LendsOneWidgetPerIdAndGrows)
{
    engine::ui::UITexture* first = pool->GetTexture("a");
    EXPECT_EQ(pool->GetTexture("a"), first);
    EXPECT_EQ(first->Owner()->Name(), "occupid");
    engine::ui::UITexture* second = pool->GetTexture("b");
    EXPECT_NE(second, first) << "no idle or collectable widget: a new one";
    EXPECT_EQ(pool->p_pool().size(), 2u);
}

TEST_F(UITexturePoolTest, CollectsInvisibleAndOffScreenPicturesOnly)
{
    struct Case
    {
        const char* what;
        // The picture's centre. With a width of 100, x = -691 puts the right edge at -641, outside
        // the screen, while -690 puts it exactly on -640, which still counts as visible; y = 411
        // puts the bottom at 361, above 360.
        engine::Vector3 at;
        float alpha;
        bool collected;
    };
    // The screen spans x -640 to 640 and y -360 to 360; the pictures are 100 wide.
    const Case cases[] = {
        {"faded out", {0.0f, 0.0f, 0.0f}, 0.0f, true},
        {"one pixel left of the screen", {-691.0f, 0.0f, 0.0f}, 1.0f, true},
        {"touching the left edge", {-690.0f, 0.0f, 0.0f}, 1.0f, false},
        {"above the screen", {0.0f, 411.0f, 0.0f}, 1.0f, true},
        {"on screen", {100.0f, 100.0f, 0.0f}, 1.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each row needs a fresh scene, or a widget lent in an earlier row could be the one that
        // gets reused.
        world.Reset();
        SetUp();
        engine::ui::UITexture* widget = Shown("old", c.at);
        // Set after the fade has ended, since the fade leaves the alpha at 1.
        widget->SetAlpha(c.alpha);
        engine::ui::UITexture* next = pool->GetTexture("new");
        EXPECT_EQ(next == widget, c.collected);
    }
}

TEST_F(UITexturePoolTest, ACollectedPictureComesBackWithItsLook)
{
    auto texture =
        std::make_shared<engine::TextureAsset>(engine::Texture2D{"t", 2, 2, std::vector<uint8_t>(16, 255)});
    engine::ui::UITexture* widget = Shown("old", {10.0f, 20.0f, 0.0f}, 64, 32);
    widget->SetMainTexture(texture);
    widget->Owner()->SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    widget->SetAlpha(0.0f);
    ASSERT_EQ(pool->GetTexture("new"), widget);
    widget->SetAlpha(1.0f); // the new picture shows, so its widget stays lent
    engine::ui::UITexture* again = pool->GetTexture("old");
    ASSERT_NE(again, widget);
    EXPECT_EQ(again->MainTexture(), texture);
    EXPECT_EQ(again->Owner()->LocalPosition(), (engine::Vector3{10.0f, 20.0f, 0.0f}));
    EXPECT_EQ(again->Width(), 64);
    EXPECT_EQ(again->Height(), 32);
    EXPECT_NEAR(again->Owner()->LocalEulerAngles().z, 30.0f, 0.01f);
    // The alpha kept is the 0 from the moment of collection, not the 1 set later for the new
    // picture.
    EXPECT_FLOAT_EQ(again->Alpha(), 0.0f);
}

TEST_F(UITexturePoolTest, FadingOrUntweenedPicturesAreNeverCollected)
{
    engine::ui::UITexture* fading = pool->GetTexture("fading");
    fading->Owner()->SetLocalPosition({-2000.0f, 0.0f, 0.0f});
    EffectControl::Play_Alpha(fading->Owner(), 5.0f, 0.0f);
    engine::ui::UITexture* plain = pool->GetTexture("plain");
    plain->SetAlpha(0.0f);
    EXPECT_NE(pool->GetTexture("third"), fading);
    EXPECT_NE(pool->GetTexture("fourth"), plain);
    // Four ids, four widgets: the count shows that neither call reused either of the first two.
    EXPECT_EQ(pool->p_pool().size(), 4u);
}

TEST_F(UITexturePoolTest, ReleaseFreesEveryWidgetAndForgetsTheIds)
{
    Shown("a", {0.0f, 0.0f, 0.0f});
    engine::ui::UITexture* fading = pool->GetTexture("b");
    EffectControl::Play_Alpha(fading->Owner(), 5.0f, 1.0f);
    pool->ReleaseAllTexture();
    EXPECT_TRUE(pool->p_managed().empty());
    for (const auto& widget : pool->p_pool())
    {
        EXPECT_EQ(widget->Owner()->Name(), "free");
        EXPECT_FLOAT_EQ(widget->Alpha(), 0.0f);
    }
    // A fade left running would raise the alpha again after the release had set it to 0.
    EXPECT_FALSE(fading->Owner()->GetComponent<engine::TweenAlpha>()->Enabled());
}

} // namespace
