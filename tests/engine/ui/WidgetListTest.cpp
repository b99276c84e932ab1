/*
 * Compares the widget list a panel returns with one computed from the tree by the rules of drawing
 * order. The fixture builds a small scene with a nested panel, an inactive branch and a second
 * panel. For each change in a table, the main test rebuilds that scene, asks for the lists so that
 * there is something to go stale, applies the change and compares again. The other tests cover the
 * starting order, changes that must leave the list alone, and a cloned panel.
 */
#include "engine/platform/FakeServices.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "support/TestWorld.h"
#include "support/UITestRoot.h"

#include <algorithm>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;
using ::testing::ElementsAre;

namespace
{

// The panels keep their widget lists between calls. These tests change the tree in every way
// that can alter a list and check the kept list against the list walked afresh.
class WidgetLists : public EngineFixture
{
protected:
    void SetUp() override { Build(); }

    // Replaces the trees of an earlier build with fresh ones.
    void Rebuild()
    {
        // Destroying the owners of these two panels also removes the nested panel, the group and
        // the hidden branch, as they all sit below "Screen".
        for (const Ref<UIPanel>& tree : {Ref<UIPanel>(screen), Ref<UIPanel>(other)})
            if (tree)
                DestroyImmediate(tree->Owner());
        Step();
        Build();
    }

    // Assigns every pointer member anew. A and B share a depth so that ties are covered, and the
    // depths differ from the order of creation so that sorting matters.
    void Build()
    {
        // Screen (panel)
        //   A (depth 1), B (depth 1)
        //   Group: C (depth 0), D (a label, depth 2)
        //   Nested (panel): E
        //   Hidden (inactive): F
        // Other (panel): G
        screen = Panel("Screen", ui.Root());
        a = Sprite("A", screen->Owner(), 1);
        b = Sprite("B", screen->Owner(), 1);
        group = SceneObject::Create("Group", screen->Owner());
        c = Sprite("C", group, 0);
        d = SceneObject::Create("D", group)->AddComponent<UILabel>();
        d->SetDepth(2);
        nested = Panel("Nested", screen->Owner());
        e = Sprite("E", nested->Owner(), 0);
        hidden = SceneObject::Create("Hidden", screen->Owner());
        // Switched off before F is created below it, so F starts out under an inactive object.
        hidden->SetActive(false);
        f = Sprite("F", hidden, 0);
        other = Panel("Other", ui.Root());
        g = Sprite("G", other->Owner(), 0);
    }

    static UIPanel* Panel(const std::string& name, SceneObject* parent)
    {
        return SceneObject::Create(name, parent)->AddComponent<UIPanel>();
    }
    static UISprite* Sprite(const std::string& name, SceneObject* parent, int depth)
    {
        auto* sprite = SceneObject::Create(name, parent)->AddComponent<UISprite>();
        sprite->SetDepth(depth);
        return sprite;
    }

    // The draw order walked afresh: enabled widgets active in the hierarchy, not under a nested
    // panel, by depth, ties in hierarchy order.
    static std::vector<UIWidget*> Walked(UIPanel& panel)
    {
        // Keeps nothing between calls, which makes it the reference the panel's own list is
        // measured against.
        std::vector<UIWidget*> widgets;
        SceneObject* own = panel.Owner();
        own->ForEachInSubtree(
            [&](SceneObject& object)
            {
                // An inactive object makes its whole subtree inactive, so the walk can stop there.
                // For an inactive panel this happens at its own object, and the result is empty.
                if (!object.ActiveInHierarchy())
                    return SceneObject::Visit::SkipChildren;
                // The panel's own object is exempt, as otherwise the walk would end where it
                // begins. Widgets on a nested panel's object belong to that panel and are skipped
                // with its children.
                if (&object != own && object.GetComponent<UIPanel>() != nullptr)
                    return SceneObject::Visit::SkipChildren;
                for (UIWidget* widget : object.GetComponents<UIWidget>())
                    if (widget->Enabled())
                        widgets.push_back(widget);
                return SceneObject::Visit::Continue;
            });
        // The sort must be stable: A and B both have depth 1, and their order comes from the walk.
        // A plain sort could swap them.
        std::stable_sort(widgets.begin(), widgets.end(),
                         [](const UIWidget* x, const UIWidget* y) { return x->Depth() < y->Depth(); });
        return widgets;
    }
    static std::vector<std::string> Names(const std::vector<UIWidget*>& widgets)
    {
        std::vector<std::string> names;
        for (const UIWidget* widget : widgets)
            names.push_back(widget->Owner()->Name());
        return names;
    }

    ScopedFakeServices services;
    // Built from the services, so it has to be declared after them.
    UITestRoot ui{services};
    UIPanel* screen = nullptr;
    UIPanel* nested = nullptr;
    UIPanel* other = nullptr;
    SceneObject* group = nullptr;
    SceneObject* hidden = nullptr;
    UISprite *a = nullptr, *b = nullptr, *c = nullptr, *e = nullptr, *f = nullptr, *g = nullptr;
    UILabel* d = nullptr;
};

TEST_F(WidgetLists, StartInTheDrawOrder)
{
    // Depths 0, 1, 1, 2 give C, A, B, D, though C was created after A and B. E belongs to the
    // nested panel, and F is under an inactive object.
    EXPECT_THAT(Names(screen->Widgets()), ElementsAre("C", "A", "B", "D"));
    EXPECT_THAT(Names(nested->Widgets()), ElementsAre("E"));
    EXPECT_EQ(screen->Widgets(), Walked(*screen));
}

TEST_F(WidgetLists, FollowEveryChangeOfTheTree)
{
    struct Case
    {
        const char* change;
        std::function<void()> apply;
        // False where the change ends with the screen's list as it began (it moves only other
        // panels' widgets, or undoes itself after the list was asked for in between).
        bool altersScreen = true;
    };
    // The lambdas reach the widgets through the fixture, so they use the pointers set by the
    // latest Rebuild(), not those from when the table was made.
    const std::vector<Case> cases = {
        {"a widget added", [&] { group->AddComponent<UISprite>()->SetDepth(3); }},
        {"a widget component destroyed at once", [&] { DestroyImmediate(c); }},
        {"a widget component destroyed at the end of the frame",
         [&]
         {
             Destroy(d);
             // Destroy() takes effect at the end of the frame, so a step has to pass before the
             // list is compared.
             Step();
         }},
        {"an object destroyed at the end of the frame",
         [&]
         {
             Destroy(group);
             Step();
         }},
        {"an object destroyed at once", [&] { DestroyImmediate(a->Owner()); }},
        {"a widget disabled", [&] { d->SetEnabled(false); }},
        {"a disabled widget enabled",
         [&]
         {
             // Asking for the list in between makes the panel keep one without D. Enabling D must
             // bring it back, and the list ends as it began.
             d->SetEnabled(false);
             (void)screen->Widgets();
             d->SetEnabled(true);
         },
         false},
        {"an object deactivated", [&] { group->SetActive(false); }},
        {"an inactive object activated", [&] { hidden->SetActive(true); }},
        {"a child deactivated while the panel was inactive",
         [&]
         {
             // The empty list asked for here must not survive reactivation, and the change to A,
             // made while the panel was inactive, must be seen as well.
             screen->Owner()->SetActive(false);
             EXPECT_TRUE(screen->Widgets().empty());
             a->Owner()->SetActive(false);
             screen->Owner()->SetActive(true);
         }},
        {"a widget disabled while the panel was inactive",
         [&]
         {
             // Here the list is not asked for while the panel is inactive, so the one kept from
             // before the change still holds C.
             screen->Owner()->SetActive(false);
             c->SetEnabled(false);
             screen->Owner()->SetActive(true);
         }},
        {"a widget moved in from another panel", [&] { g->Owner()->SetParent(group); }},
        {"a widget moved out to another panel", [&] { a->Owner()->SetParent(other->Owner()); }},
        {"an inactive subtree moved under an active object", [&] { f->Owner()->SetParent(group); }},
        {"siblings reordered (same depth)", [&] { b->Owner()->SetAsFirstSibling(); }},
        {"a depth changed", [&] { c->SetDepth(5); }},
        {"a nested panel added", [&] { group->AddComponent<UIPanel>(); }},
        {"a nested panel destroyed", [&] { DestroyImmediate(nested); }},
        {"a nested panel's object moved away", [&] { nested->Owner()->SetParent(other->Owner()); }, false},
        {"a subtree cloned in", [&] { (void)group->Clone(screen->Owner()); }},
        {"a component added before its object is shown",
         [&]
         {
             // The sprite joins while its object is inactive, and the list is asked for in that
             // state. Showing the object must then be enough to add it, since no component is
             // added at that point.
             SceneObject* later = SceneObject::Create("Later", group);
             later->SetActive(false);
             later->AddComponent<UISprite>();
             (void)screen->Widgets();
             later->SetActive(true);
         }},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.change);
        Rebuild();
        // Held by value, so it still shows the old state after the panel's list changes. Asking
        // also makes the panel build its list before the change is applied.
        const std::vector<UIWidget*> before = screen->Widgets();
        ASSERT_EQ(before, Walked(*screen));
        (void)nested->Widgets();
        (void)other->Widgets();
        test.apply();
        const std::vector<UIWidget*> after = screen->Widgets();
        // (A stale list may hold freed widgets: only the walked one is printed by name.)
        EXPECT_EQ(after, Walked(*screen)) << "expected " << ::testing::PrintToString(Names(Walked(*screen)));
        if (test.altersScreen)
        {
            // Guards the table itself: a case that changed nothing would pass even with a list
            // that is never refreshed. The pointers are compared and not followed, since some
            // widgets may be gone.
            EXPECT_NE(after, before) << "the change should alter the list";
        }
        for (const Ref<UIPanel>& panel : {Ref<UIPanel>(nested), Ref<UIPanel>(other)})
        {
            // One case destroys the nested panel, so it has to be checked before it is asked for
            // its list.
            if (panel)
            {
                EXPECT_EQ(panel->Widgets(), Walked(*panel)) << panel->Owner()->Name();
            }
        }
    }
}

TEST_F(WidgetLists, ChangesOfOtherComponentsAndOtherTreesKeepTheList)
{
    const std::vector<UIWidget*> before = screen->Widgets();
    // A panel's own depth orders panels, not its widgets; other trees are not its subtree.
    screen->SetDepth(7);
    // This and the next sprite are under the other panel. The empty object after them is inside
    // this panel's subtree but carries no widget.
    g->SetDepth(-4);
    Sprite("Elsewhere", other->Owner(), -1);
    SceneObject::Create("Empty", group);
    EXPECT_EQ(screen->Widgets(), before);
    EXPECT_EQ(screen->Widgets(), Walked(*screen));
}

TEST_F(WidgetLists, ACopiedPanelListsItsOwnWidgets)
{
    (void)screen->Widgets();
    // The original's list was asked for just before, so a kept list carried over into the copy
    // would show up as pointers to the original's widgets.
    SceneObject* copy = screen->Owner()->Clone(ui.Root());
    auto* copied = copy->GetComponent<UIPanel>();
    ASSERT_NE(copied, nullptr);
    const std::vector<UIWidget*> widgets = copied->Widgets();
    EXPECT_EQ(widgets, Walked(*copied));
    // The copies of C, A, B and D; those of E and F are left out for the same reasons as in the
    // original.
    ASSERT_EQ(widgets.size(), 4u);
    for (const UIWidget* widget : widgets)
        EXPECT_TRUE(widget->Owner()->IsChildOf(copy)) << widget->Owner()->Name();
}

} // namespace
