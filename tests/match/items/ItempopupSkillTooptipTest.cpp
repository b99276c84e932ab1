// The item-skill tooltip: which texts show and what its area and background follow.
#include "ItemWidgetFixture.h"

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "match/items/ItempopupSkillTooptip.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

using namespace item_widget_test;
using engine::ui::Side;

// The tooltip's vertical layout is a chain of bottom anchors, and the tests check which object
// each link points to.
class ItempopupSkillTooptipTest : public ItemWidgetFixture
{
protected:
    void SetUp() override
    {
        ItemWidgetFixture::SetUp();
        tooltip = Make<ItempopupSkillTooptip>("UIB_SkillTooltip");
        ASSERT_NE(tooltip, nullptr);
    }
    static bool Shown(const engine::ui::UIWidget* widget) { return widget->Owner()->ActiveSelf(); }
    // Gives the object that the rect's bottom edge is anchored to, or null when that edge has no
    // target.
    static const engine::SceneObject* BottomTarget(const engine::ui::UIRect* rect)
    {
        return rect->Anchor(Side::Bottom).target.Get();
    }
    const engine::SceneObject* Dummy() const { return tooltip->Owner()->Find("Dummy"); }

    ItempopupSkillTooptip* tooltip = nullptr;
};

TEST_F(ItempopupSkillTooptipTest, EachTextShowsOnlyWithTextAndTheAreaEndsAtTheLowestShown)
{
    struct Case
    {
        const char* what;
        std::string condition, desc, affect;
        // Name of the object the area's bottom follows: Desc if it shows, otherwise Desc_Affecting
        // if that shows, otherwise Dummy. The condition text plays no part.
        const char* areaFollows;
        // Desc is anchored to Desc_Affecting when that shows and to Dummy otherwise, even while
        // Desc itself is hidden.
        const char* descFollows;
    };
    const Case cases[] = {
        {"all texts", "cooldown 30 s", "Heals a little", "Team mates too", "Desc", "Desc_Affecting"},
        {"no condition", "", "Heals a little", "Team mates too", "Desc", "Desc_Affecting"},
        {"no description", "cooldown 30 s", "", "Team mates too", "Desc_Affecting", "Desc_Affecting"},
        {"no affecting text", "cooldown 30 s", "Heals a little", "", "Desc", "Dummy"},
        {"name only", "", "", "", "Dummy", "Dummy"},
    };
    // One tooltip goes through all cases, so each update must also undo what the previous one
    // showed or hid.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        tooltip->UpdateLabel("Field dressing", c.condition, c.desc, c.affect);
        EXPECT_EQ(tooltip->p_name()->Text(), "Field dressing");
        EXPECT_TRUE(Shown(tooltip->p_name()));
        EXPECT_EQ(Shown(tooltip->p_condition()), !c.condition.empty());
        EXPECT_EQ(Shown(tooltip->p_desc()), !c.desc.empty());
        EXPECT_EQ(Shown(tooltip->p_descAffecting()), !c.affect.empty());
        // The text is written even when empty, so a hidden description does not keep the words of
        // the skill shown before.
        EXPECT_EQ(tooltip->p_desc()->Text(), c.desc);
        // Must be fatal, because the next line reads the target's name.
        ASSERT_NE(BottomTarget(tooltip->p_area()), nullptr);
        EXPECT_EQ(BottomTarget(tooltip->p_area())->Name(), c.areaFollows);
        EXPECT_EQ(BottomTarget(tooltip->p_desc())->Name(), c.descFollows);
    }
}

TEST_F(ItempopupSkillTooptipTest, TheBackgroundGrowsWithTheTextsShown)
{
    tooltip->UpdateLabel("Field dressing", "", "", "");
    // Heights are read after a step, so that the changed anchors can take effect.
    Step();
    const int nameOnly = tooltip->p_background()->Height();
    tooltip->UpdateLabel("Field dressing", "cooldown 30 s", "Heals a little", "Team mates too");
    Step();
    const int everything = tooltip->p_background()->Height();
    EXPECT_GT(everything, nameOnly);
    // The background spans the area, which reaches down to the affecting text.
    const float areaBottom = tooltip->p_area()->LocalRect().yMin + tooltip->p_area()->Owner()->LocalPosition().y;
    // Adding the owner's local y to the rect's lower edge puts both values in the parent's space;
    // the comparison holds only while area and label share a parent.
    const float affectBottom =
        tooltip->p_descAffecting()->LocalRect().yMin + tooltip->p_descAffecting()->Owner()->LocalPosition().y;
    EXPECT_NEAR(areaBottom, affectBottom, 1.0f);
}

} // namespace
