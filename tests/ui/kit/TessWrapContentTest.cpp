/*
 * Drives a TessWrapContent list through a scroll view and checks which items its recycled rows
 * show, how its index range is set and when it stops wrapping. MakeList builds the scene from JSON
 * and installs a fill callback that writes an item's text into a row's label and appends it to
 * fills. The tests hand over items, move the view and compare the active rows, read back by
 * position, with the expected texts. The row template must be registered before a list is built,
 * and fills must be cleared before a move whose refills are to be counted.
 */
#include "ui/kit/TessWrapContent.h"

#include "KitListFixture.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{

// A row: 300 x 100 with a label.
constexpr const char* kRow = R"({ "name": "Row",
  "components": [ { "type": "UIWidget", "width": 300, "height": 100 } ],
  "children": [ { "name": "Label", "components": [ { "type": "UILabel", "width": 280, "height": 80 } ] } ] })";

// Texts run from prefix + 0 to prefix + (count - 1). The tests pass the result straight in and
// keep no handle, so a refill made by a later scroll, such as "item 6", rests on what the list
// itself holds on to.
std::shared_ptr<std::vector<std::string>> Items(int count, const std::string& prefix = "item ")
{
    auto items = std::make_shared<std::vector<std::string>>();
    for (int i = 0; i < count; ++i)
        items->push_back(prefix + std::to_string(i));
    return items;
}

class TessWrapContentTest : public KitListFixture
{
protected:
    // The template is registered before any list is made, because the layout in MakeList refers to
    // the row only by the name "Row".
    void SetUp() override
    {
        KitListFixture::SetUp();
        (void)engine::TemplateRegistry::Register(
            engine::ObjectTemplateFromJson("Row.prefab", nlohmann::json::parse(kRow)));
    }

    // A scroll view whose panel shows `view` units along the movement (300 across), with the
    // list container placed so that its first row's top meets the view's top.
    TessWrapContent* MakeList(bool vertical, float view = 500)
    {
        // Centre x, centre y, width, height: a vertical view of 500 around 0 reaches from +250 to
        // -250.
        const nlohmann::json clipRegion =
            vertical ? nlohmann::json{0, 0, 300, view} : nlohmann::json{0, 0, view, 300};
        // Half a row in from the leading edge, as a row is placed by its centre. Vertical: 500 / 2
        // - 50 = 200, so the first row spans 250 to 150. Horizontal, 900 wide: -450 + 150 = -300,
        // so it spans -450 to -150.
        const nlohmann::json start =
            vertical ? nlohmann::json{0, view / 2 - 50} : nlohmann::json{-view / 2 + 150, 0};
        // nlohmann::json makes an object of a brace list whose elements are all pairs led by a
        // string, and an array of any other, so dropping a level of braces changes the shape of
        // the layout.
        nlohmann::json layout = {
            {"name", "Scroll"},
            {"components",
             {{{"type", "UIPanel"}, {"clipping", "SoftClip"}, {"clipRegion", clipRegion}},
              {{"type", "UIScrollView"},
               {"movement", vertical ? "Vertical" : "Horizontal"},
               {"dragEffect", "None"}}}},
            {"children",
             {{{"name", "List"},
               {"position", start},
               {"components",
                {{{"type", "TessWrapContent"},
                  {"itemSize", vertical ? 100 : 300},
                  {"rowTemplate", "Row"}}}}}}}};
        SceneObject* scroll =
            engine::ObjectTemplateFromJson("Scroll.prefab", layout)->Instantiate(root->Root());
        view_ = scroll->GetComponent<engine::ui::UIScrollView>();
        auto* list = scroll->Find("List")->GetComponent<TessWrapContent>();
        list->SetUpdateItem(
            [this](SceneObject* row, const std::any& item)
            {
                // The any must hold exactly a const std::string*; any_cast throws
                // std::bad_any_cast for a std::string or a non-const pointer.
                const std::string* text = std::any_cast<const std::string*>(item);
                row->Find("Label")->GetComponent<engine::ui::UILabel>()->SetText(*text);
                fills.push_back(*text);
            });
        return list;
    }
    // The texts of the active rows, in the order they stand along the list.
    static std::vector<std::string> Showing(const TessWrapContent& list)
    {
        std::vector<std::pair<float, std::string>> rows;
        for (const auto& row : list.Rows())
        {
            // A list shorter than its view keeps its spare rows but switches them off, and their
            // labels say nothing about what is shown.
            if (!row->ActiveSelf())
                continue;
            const engine::Vector3 at = row->LocalPosition();
            // y falls from row to row down a vertical list, so it is negated to make the top row
            // sort first.
            rows.emplace_back(list.IsVertical() ? -at.y : at.x,
                              row->Find("Label")->GetComponent<engine::ui::UILabel>()->Text());
        }
        // Sorting by position makes the result independent of the order in which Rows() holds the
        // rows.
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> texts;
        for (const auto& row : rows)
            texts.push_back(row.second);
        return texts;
    }
    static std::vector<std::string> Names(const TessWrapContent& list)
    {
        std::vector<std::string> names;
        for (const auto& row : list.Rows())
            names.push_back(row->Name());
        return names;
    }

    engine::ui::UIScrollView* view_ = nullptr;
    std::vector<std::string> fills;
};

TEST_F(TessWrapContentTest, AVerticalListCoversItsViewAndRefillsRowsAsItScrolls)
{
    TessWrapContent* list = MakeList(true);
    // ceil(500 / 100) + 1 rows, named after the template.
    EXPECT_THAT(Names(*list), ElementsAre("Row_00", "Row_01", "Row_02", "Row_03", "Row_04", "Row_05"));

    list->SetItemList(Items(10));
    Step();
    const engine::Vector3 startPosition = view_->Owner()->LocalPosition();
    // A vertical list counts down from 0, so ten items take the indices 0 to -9 and minIndex is
    // -(count - 1).
    EXPECT_EQ(list->minIndex, -9);
    EXPECT_EQ(list->maxIndex, 0);
    EXPECT_FALSE(list->cullContent);
    EXPECT_TRUE(list->Enabled()) << "more items than rows: the list wraps";
    EXPECT_THAT(Showing(*list), ElementsAre("item 0", "item 1", "item 2", "item 3", "item 4", "item 5"));

    // One and a half rows up: the top row has left and now shows the seventh item below.
    fills.clear();
    // Row 0 now spans 400 to 300, above the view's top at 250, while row 1 is still half in sight.
    // The place of item 6 spans -200 to -300 and crosses the bottom at -250, so exactly one refill
    // is due.
    view_->MoveRelative({0, 150, 0});
    EXPECT_THAT(fills, ElementsAre("item 6"));
    EXPECT_THAT(Showing(*list), ElementsAre("item 1", "item 2", "item 3", "item 4", "item 5", "item 6"));
    EXPECT_FALSE(view_->RestrictWithinPanel());

    // Down to the end and beyond: no row goes past the last item, and the view holds at the end.
    for (int i = 0; i < 20; ++i)
        view_->MoveRelative({0, 50, 0});
    // The view has moved 150 + 20 * 50 = 1150 units, more than the 1000 that ten rows fill, yet
    // the six rows stop at items 4 to 9.
    EXPECT_THAT(Showing(*list), ElementsAre("item 4", "item 5", "item 6", "item 7", "item 8", "item 9"));
    EXPECT_TRUE(view_->RestrictWithinPanel());

    // Back up to the top, refilling on the way.
    for (int i = 0; i < 40; ++i)
        view_->MoveRelative({0, -50, 0});
    // 40 * 50 = 2000 units back exceed the 1150 gone down, so this overshoots the start and checks
    // the limit at item 0 too.
    EXPECT_THAT(Showing(*list), ElementsAre("item 0", "item 1", "item 2", "item 3", "item 4", "item 5"));

    // A new list starts again from its first item, with the view back at its start.
    view_->MoveRelative({0, 250, 0});
    // The view stands away from its start here and no Step follows, so SetItemList alone has to
    // reset both rows and view.
    list->SetItemList(Items(20, "next "));
    EXPECT_EQ(list->minIndex, -19);
    EXPECT_THAT(Showing(*list), ElementsAre("next 0", "next 1", "next 2", "next 3", "next 4", "next 5"));
    EXPECT_EQ(view_->Owner()->LocalPosition(), startPosition);
}

TEST_F(TessWrapContentTest, AShortListShowsItsRowsOnlyAndDoesNotWrap)
{
    TessWrapContent* list = MakeList(true);
    list->SetItemList(Items(3));
    Step();
    std::vector<bool> active;
    for (const auto& row : list->Rows())
        active.push_back(row->ActiveSelf());
    EXPECT_THAT(active, ElementsAre(true, true, true, false, false, false));
    EXPECT_THAT(Showing(*list), ElementsAre("item 0", "item 1", "item 2"));
    EXPECT_EQ(list->minIndex, -2);
    EXPECT_TRUE(view_->RestrictWithinPanel());
    EXPECT_FALSE(list->Enabled());

    fills.clear();
    // MoveRelative shifts the view's object, so a row's local position changes only if the row
    // itself is wrapped.
    const std::vector<engine::Vector3> before = {list->Rows()[0]->LocalPosition(),
                                                 list->Rows()[1]->LocalPosition()};
    view_->MoveRelative({0, 300, 0});
    EXPECT_TRUE(fills.empty()) << "a disabled list does not wrap";
    EXPECT_EQ(list->Rows()[0]->LocalPosition(), before[0]);

    // A longer list later turns wrapping back on.
    list->SetItemList(Items(8));
    // Eight items exceed the six rows, so there is something to wrap again.
    EXPECT_TRUE(list->Enabled());
    EXPECT_THAT(Showing(*list), ElementsAre("item 0", "item 1", "item 2", "item 3", "item 4", "item 5"));
}

TEST_F(TessWrapContentTest, AHorizontalListRunsRightwardsOverZeroToCountLessOne)
{
    // 900 across in rows 300 wide: four rows.
    TessWrapContent* list = MakeList(false, 900);
    EXPECT_THAT(Names(*list), ElementsAre("Row_00", "Row_01", "Row_02", "Row_03"));
    list->SetItemList(Items(12));
    Step();
    // Indices grow to the right, so twelve items take 0 to 11 where a vertical list would take 0
    // to -11.
    EXPECT_EQ(list->minIndex, 0);
    EXPECT_EQ(list->maxIndex, 11);
    EXPECT_THAT(Showing(*list), ElementsAre("item 0", "item 1", "item 2", "item 3"));
    fills.clear();
    // Item 0 now spans -900 to -600, left of the view's edge at -450, and the place of item 4
    // spans 300 to 600, across the right edge at 450.
    view_->MoveRelative({-450, 0, 0});
    EXPECT_THAT(fills, ElementsAre("item 4"));
    EXPECT_THAT(Showing(*list), ElementsAre("item 1", "item 2", "item 3", "item 4"));
}

TEST_F(TessWrapContentTest, FaultsAreLoggedAndLeaveTheListAsItWas)
{
    // Items without a fill callback are refused.
    TessWrapContent* list = MakeList(true);
    list->SetUpdateItem(nullptr);
    list->SetItemList(Items(10));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "onUpdateItem이 정의되지 않았습니다."));
    // Ten accepted items would give a count of 10 and a minIndex of -9; the refused ones leave
    // both at 0.
    EXPECT_EQ(list->ItemCount(), 0u);
    EXPECT_EQ(list->minIndex, 0);

    // A list outside a scroll view, or outside any panel, is not set up.
    SceneObject* panelOnly = SceneObject::Create("PanelOnly", root->Root());
    // The parent is inactive while the component is added and given its template, so setup runs on
    // activation with the template in place and stops at the scroll view.
    panelOnly->SetActive(false);
    auto* outside = SceneObject::Create("List", panelOnly)->AddComponent<TessWrapContent>();
    outside->SetRowTemplate(engine::TemplateRegistry::Find("Row"));
    panelOnly->SetActive(true);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "no scroll view among the parents"));
    EXPECT_TRUE(outside->Rows().empty());
    EXPECT_EQ(outside->Owner()->ChildCount(), 0u);

    // Made without a parent and already active, so the error is expected as soon as the component
    // is added. It names the panel, although there is no scroll view either.
    auto* bare = engine::SceneObject::Create("Bare")->AddComponent<TessWrapContent>();
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "Bare: no panel among the parents"));
    EXPECT_TRUE(bare->Rows().empty());
}

} // namespace
