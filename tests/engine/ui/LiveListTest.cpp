#include "engine/ui/LiveList.h"
#include "engine/ui/UIWidget.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace
{

// The list against a plain vector of what was added and not removed, in order, through enough
// adds and removes to leave holes and compact them.
TEST(LiveListOrder, MatchesAPlainListThroughAddsRemovesAndCompaction)
{
    TestWorld world;
    std::vector<UIWidget*> widgets;
    for (int i = 0; i < 120; ++i)
        widgets.push_back(SceneObject::Create("W")->AddComponent<UIWidget>());
    LiveList<UIWidget> list;
    std::vector<UIWidget*> model;
    auto add = [&](UIWidget* w)
    {
        list.Add(w);
        if (std::find(model.begin(), model.end(), w) == model.end())
            model.push_back(w);
    };
    auto remove = [&](UIWidget* w)
    {
        list.Remove(w);
        std::erase(model, w);
    };
    for (UIWidget* w : widgets)
        add(w);
    add(widgets[3]); // twice: listed once
    ASSERT_EQ(list.Live(), model);
    for (size_t i = 0; i < widgets.size(); i += 2)
        remove(widgets[i]);
    EXPECT_EQ(list.Live(), model);
    for (size_t i = 1; i < 100; i += 4)
        remove(widgets[i]);
    add(widgets[0]); // back at the end
    add(widgets[5]);
    remove(widgets[7]);
    remove(nullptr);
    EXPECT_EQ(list.Live(), model);

    // Inactive ones are left out of Live() but kept; torn down ones are dropped.
    widgets[11]->Owner()->SetActive(false);
    DestroyImmediate(widgets[15]->Owner());
    std::vector<UIWidget*> live = model;
    std::erase(live, widgets[11]);
    std::erase(live, widgets[15]);
    EXPECT_EQ(list.Live(), live);
    widgets[11]->Owner()->SetActive(true);
    std::erase(model, widgets[15]);
    EXPECT_EQ(list.Live(), model);

    list.Clear();
    EXPECT_TRUE(list.Live().empty());
    add(widgets[1]);
    EXPECT_EQ(list.Live(), std::vector<UIWidget*>{widgets[1]});
}

} // namespace
