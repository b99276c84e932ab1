/*
 * Tests tab buttons that act as a group: pushing one deselects the others with the same group
 * name, and a static map holds the tabs of each group while they are enabled. The tabs made here
 * write their select, deselect and click hooks into one journal, so a test can read the exact
 * order of calls; it empties the journal before the step it is about. A selection can come from
 * code, from a tap or from enabling a start tab, and the tests cover all three.
 */
#include "ui/kit/TessTabButton.h"

#include "KitFixture.h"

#include <gtest/gtest.h>

using engine::SceneObject;
using State = TessTabButton::ButtonState;

class TessTabButtonTest : public KitFixture
{
protected:
    // A strict tab (it fires on the toolkit's click only) that notes its hooks as "<name>.<hook>".
    TessTabButton* MakeTab(const std::string& name, engine::Vector2 at, const std::string& group,
                           const std::function<void(TessTabButton&)>& configure = {})
    {
        SceneObject* object = MakeSpriteObject(name, at);
        // The settings travel in a callback so that they are in place when the tab is enabled:
        // joining the group and acting on startSelection both happen then.
        return Attach<TessTabButton>(
            object,
            [&](TessTabButton& tab)
            {
                tab.isStrictButton = true;
                tab._groupName = group;
                tab.onSelect.push_back([this, name] { journal.push_back(name + ".select"); });
                tab.onDeselect.push_back([this, name] { journal.push_back(name + ".deselect"); });
                tab.onClick.push_back([this, name] { journal.push_back(name + ".click"); });
                // Runs last, so a test can override what is set above, such as isStrictButton.
                if (configure)
                    configure(tab);
            });
    }

    // One list for all tabs, so the order of calls between different tabs shows as well.
    std::vector<std::string> journal;
};

TEST_F(TessTabButtonTest, PushingATabDeselectsTheRestOfItsGroup)
{
    TessTabButton* a = MakeTab("A", {-300, 0}, "g");
    TessTabButton* b = MakeTab("B", {0, 0}, "g");
    TessTabButton* c = MakeTab("C", {300, 0}, "g");
    TessTabButton* other = MakeTab("X", {0, 200}, "h");
    std::vector<TessTweenButton*> observed;
    engine::Subscription token =
        TessTweenButton::handler->Add([&](TessTweenButton* t) { observed.push_back(t); });
    EXPECT_EQ(TessTabButton::GroupTabs("g"), (std::vector<TessTabButton*>{a, b, c}));

    // B and C are deselected in the order they joined, before A is selected, and A's click hook
    // comes last. X belongs to another group and hears nothing.
    a->PushButton();
    EXPECT_EQ(journal, (std::vector<std::string>{"B.deselect", "C.deselect", "A.select", "A.click"}));
    EXPECT_EQ(observed, std::vector<TessTweenButton*>{nullptr}) << "a push from code has no current button";
    EXPECT_TRUE(a->IsPushed());
    EXPECT_EQ(c->buttonState, State::Deselected) << "a tab still in None becomes Deselected";
    EXPECT_EQ(other->buttonState, State::None);

    journal.clear();
    a->PushButton();
    EXPECT_TRUE(journal.empty()) << "pushing the selected tab does nothing";

    b->PushButton();
    EXPECT_EQ(journal, (std::vector<std::string>{"A.deselect", "B.select", "B.click"}));
    EXPECT_FALSE(a->IsPushed());

    // A click pushes with the click sound, and the observer sees the tab.
    journal.clear();
    observed.clear();
    sound->ClearLog();
    Tap({300, 0});
    EXPECT_EQ(journal, (std::vector<std::string>{"B.deselect", "C.select", "C.click"}));
    EXPECT_EQ(observed, std::vector<TessTweenButton*>{c});
    EXPECT_EQ(Played(), std::vector<QeE_SOUND_FX_TYPE>{QeE_SOUND_FX_TYPE::UI_POPUP_OPEN});
    EXPECT_FALSE(TessTweenButton::current);
}

// buttonExcutePushOnly decides whether a click on a tab that is already selected does nothing or
// pops it.
TEST_F(TessTabButtonTest, AClickOnTheSelectedTabPopsItOnlyWhenNotPushOnly)
{
    for (bool pushOnly : {true, false})
    {
        SCOPED_TRACE(pushOnly ? "push only" : "pops");
        journal.clear();
        TessTabButton* tab =
            MakeTab("T", {0, 0}, "g", [&](TessTabButton& t) { t.buttonExcutePushOnly = pushOnly; });
        tab->PushButton();
        // Drops the hooks of the push from code, so that only the tap is left to read.
        journal.clear();
        Tap({0, 0});
        if (pushOnly)
        {
            EXPECT_TRUE(journal.empty());
            EXPECT_TRUE(tab->IsPushed());
        }
        else
        {
            // When a click pops the tab, the click hook runs before the deselect; when it pushes,
            // the click hook comes after the select.
            EXPECT_EQ(journal, (std::vector<std::string>{"T.click", "T.deselect"}));
            EXPECT_EQ(tab->buttonState, State::Deselected);
        }
        // Both rounds use the same place and group, so the first tab has to be gone before the
        // second one is tapped.
        engine::Destroy(tab->Owner());
        Step();
    }
}

TEST_F(TessTabButtonTest, ATabWithoutAGroupIsNeverRegistered)
{
    TessTabButton* grouped = MakeTab("G", {-300, 0}, "g");
    grouped->PushButton();
    TessTabButton* loose = MakeTab("L", {300, 0}, "");
    journal.clear();
    loose->PushButton();
    EXPECT_EQ(journal, (std::vector<std::string>{"L.select", "L.click"}));
    EXPECT_TRUE(grouped->IsPushed());
    // An empty name is no group: two such tabs would otherwise deselect each other. count adds no
    // key while looking.
    EXPECT_EQ(TessTabButton::groupMap.count(""), 0u);

    // Changing the group moves the tab; the emptied group stays in the map.
    grouped->groupName("h");
    EXPECT_TRUE(TessTabButton::GroupTabs("g").empty());
    // Code that walks the map therefore has to expect groups without tabs.
    EXPECT_EQ(TessTabButton::groupMap.count("g"), 1u);
    EXPECT_EQ(TessTabButton::GroupTabs("h"), std::vector<TessTabButton*>{grouped});
}

TEST_F(TessTabButtonTest, RightAndMiddleMouseClicksAreIgnored)
{
    TessTabButton* tab = MakeTab("T", {0, 0}, "g");
    for (int pointer : {engine::ui::UICamera::kRightMouse, engine::ui::UICamera::kMiddleMouse})
        Tap({0, 0}, pointer);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(tab->buttonState, State::None);
    EXPECT_TRUE(Played().empty());
    // An ordinary tap at the same place does push the tab, so the silence before it was due to the
    // pointer and not to a miss.
    Tap({0, 0});
    EXPECT_TRUE(tab->IsPushed());
}

TEST_F(TessTabButtonTest, APlainTabAlsoFiresOnReleaseBeforeTheClickPushesIt)
{
    TessTabButton* tab = MakeTab("T", {0, 0}, "g", [](TessTabButton& t) { t.isStrictButton = false; });
    Tap({0, 0});
    // The first click comes from the release over the tab; the toolkit's click then pushes it,
    // which adds the select and a second click. One tap thus runs the click hooks twice.
    EXPECT_EQ(journal, (std::vector<std::string>{"T.click", "T.select", "T.click"}));
    EXPECT_TRUE(tab->IsPushed());
}

TEST_F(TessTabButtonTest, EnablingSelectsAStartTabAndDisablingPopsAndUnregisters)
{
    TessTabButton* first = MakeTab("A", {-300, 0}, "g");
    // The first tab is already in the group when the start tab is enabled, so it is deselected and
    // does not stay in None.
    TessTabButton* start = MakeTab("S", {300, 0}, "g", [](TessTabButton& t) { t.startSelection = true; });
    EXPECT_TRUE(start->IsPushed());
    EXPECT_EQ(first->buttonState, State::Deselected);

    journal.clear();
    start->Owner()->SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"S.deselect"}));
    EXPECT_EQ(TessTabButton::GroupTabs("g"), std::vector<TessTabButton*>{first});

    first->PushButton();
    journal.clear();
    // Enabling counts as a start again: the tab rejoins at the end of its group and takes the
    // selection from A.
    start->Owner()->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.deselect", "S.select", "S.click"}));
    EXPECT_EQ(TessTabButton::GroupTabs("g"), (std::vector<TessTabButton*>{first, start}));

    // CallOnClick clicks from code even while a firing is marked.
    TessTweenButton::current = first;
    journal.clear();
    first->CallOnClick();
    EXPECT_EQ(journal, (std::vector<std::string>{"S.deselect", "A.select", "A.click"}));
    // Even the mark that was set by hand above is cleared once the firing ends.
    EXPECT_FALSE(TessTweenButton::current);
}
