// Tables, grids and scroll views keep what they worked out and do it again only when something
// it came from changed: after every kind of change their answer must be the one a fresh table,
// grid or view gives.

#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "support/TestWorld.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace
{

// Places come out in sibling order, so two results can be compared entry by entry. A child added,
// destroyed or moved to the front shows up as a different length or order as well as a different
// place.
std::vector<Vector3> ChildPositions(const SceneObject& parent)
{
    std::vector<Vector3> positions;
    for (size_t i = 0; i < parent.ChildCount(); ++i)
        positions.push_back(parent.Child(i)->LocalPosition());
    return positions;
}

// What a layout that never ran before makes of the same children: a copy of the subtree with a
// fresh group (a copy keeps no record), laid out, its places read, the copy destroyed.
template <class Group> std::vector<Vector3> FreshLayout(SceneObject& laidOut)
{
    // Cloning under the same parent puts the copy under the same ancestors, so a switched-off or
    // moved ancestor bears on it as on the original. The copy starts with the places the kept
    // layout has just written, and its own Reposition has to reach its answer from there.
    SceneObject* copy = laidOut.Clone(laidOut.Parent());
    copy->GetComponent<Group>()->Reposition();
    std::vector<Vector3> positions = ChildPositions(*copy);
    // The places are read out by value first, since the copy's children go with it. Destroying it
    // at once keeps it from standing beside the original in later rounds.
    DestroyImmediate(copy);
    return positions;
}

class LayoutCache : public EngineFixture
{
protected:
    // With a top-left pivot a widget reaches right and down from its object's position, so a
    // larger size moves its right and bottom edges and leaves the corner the layout places where
    // it was.
    UIWidget* Widget(SceneObject* object, int width, int height)
    {
        auto* widget = object->AddComponent<UIWidget>();
        widget->SetPivot(Pivot::TopLeft);
        widget->SetDimensions(width, height);
        return widget;
    }

    SceneObject* root = SceneObject::Create("Root");
};

// The cases pile up: no round resets the table, so each change lands on the state the earlier ones
// left. A wrong place in a late case can therefore depend on an early one.
TEST_F(LayoutCache, ATableLaysOutAgainAfterEveryChangeOfWhatItMeasures)
{
    SceneObject* tableObject = SceneObject::Create("Table", root);
    auto* table = tableObject->AddComponent<UITable>();
    table->SetColumns(2);
    table->SetPadding({2, 3});
    std::vector<SceneObject*> rows;
    std::vector<UIWidget*> bodies;
    UILabel* label = nullptr;
    // The bodies run from 40 x 20 to 80 x 40, all different, so a body put in the wrong column or
    // row changes the measured widths and heights. They sit one level below the rows, which makes
    // the table measure whole subtrees and not just its direct children.
    for (int i = 0; i < 5; ++i)
    {
        SceneObject* row = SceneObject::Create("Row" + std::to_string(i), tableObject);
        SceneObject* body = SceneObject::Create("Body", row);
        bodies.push_back(Widget(body, 40 + i * 10, 20 + i * 5));
        rows.push_back(row);
    }
    SceneObject* labelObject = SceneObject::Create("Label", rows[1]);
    labelObject->SetLocalPosition({0, -30, 0});
    label = labelObject->AddComponent<UILabel>();
    // Under ResizeFreely the label's size follows its text, so setting the text alone changes what
    // Row1 measures, with no call to SetDimensions.
    label->SetOverflow(Overflow::ResizeFreely);
    label->SetText("short");
    // This first layout gives the table something to keep; without it the "nothing" case would be
    // a first layout and not a repeated one.
    table->Reposition();

    struct Case
    {
        const char* change;
        std::function<void()> apply;
    };
    // Order matters here. Row0 is switched off before it is switched on, the pivot becomes Center
    // before the table gets a widget of its own, and root goes off before it comes on. After the
    // case that destroys rows[2], both rows[2] and bodies[2] point at dead objects, so a case
    // added later must not use them.
    const std::vector<Case> cases = {
        {"nothing", [] {}},
        {"a row's widget grew", [&] { bodies[2]->SetDimensions(120, 60); }},
        {"a label's text got longer (laid out when measured)", [&] { label->SetText("a much longer line of text"); }},
        {"a widget below a row moved", [&] { bodies[0]->Owner()->SetLocalPosition({15, -5, 0}); }},
        {"a row scaled", [&] { rows[3]->SetLocalScale({2, 2, 1}); }},
        {"a row moved by hand", [&] { rows[4]->SetLocalPosition({999, 999, 0}); }},
        {"a widget disabled", [&] { bodies[1]->SetEnabled(false); }},
        {"a row switched off", [&] { rows[0]->SetActive(false); }},
        {"a row switched on again", [&] { rows[0]->SetActive(true); }},
        {"a row added", [&] { Widget(SceneObject::Create("Row5", tableObject), 70, 70); }},
        {"a row moved to the front", [&] { rows[4]->SetAsFirstSibling(); }},
        {"a row destroyed", [&] { DestroyImmediate(rows[2]); }},
        {"the columns changed", [&] { table->SetColumns(3); }},
        {"the padding changed", [&] { table->SetPadding({5, 1}); }},
        {"the pivot changed", [&] { table->SetPivot(Pivot::Center); }},
        {"the table's own widget grew (the pivot reads it)", [&] { Widget(tableObject, 500, 400); }},
        {"the whole table switched off above it", [&] { root->SetActive(false); }},
        {"and on again", [&] { root->SetActive(true); }},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.change);
        test.apply();
        table->Reposition();
        // The table has already been laid out when the copy is made. Had it wrongly kept Row4 at
        // 999, 999 after the move by hand, the copy would start there too, but its fresh layout
        // would put the row back and the two lists would differ.
        EXPECT_EQ(ChildPositions(*tableObject), FreshLayout<UITable>(*tableObject));
        // Asked again with nothing changed: the same places.
        const std::vector<Vector3> placed = ChildPositions(*tableObject);
        table->Reposition();
        EXPECT_EQ(ChildPositions(*tableObject), placed);
    }
}

TEST_F(LayoutCache, AGridLaysOutAgainWhenItsChildrenOrSettingsChange)
{
    auto* grid = root->AddComponent<UIGrid>();
    grid->SetCellSize(30, 20);
    grid->SetMaxPerLine(3);
    std::vector<SceneObject*> cells;
    // Seven cells at three to a line make lines of 3, 3 and 1, so the last line is only partly
    // filled.
    for (int i = 0; i < 7; ++i)
    {
        cells.push_back(SceneObject::Create("Cell" + std::to_string(i), root));
        Widget(cells.back(), 10, 10);
    }
    grid->Reposition();
    int repositions = 0;
    Subscription counted = grid->OnReposition().Add([&] { ++repositions; });

    struct Case
    {
        const char* change;
        std::function<void()> apply;
    };
    // These cases build on one another too. Snapping comes last and uses the 40 x 25 cell set
    // earlier; 47 and -33 are not multiples of it, so the moved cell is off the cell steps.
    // cells[5] is gone by then and cells[1] is inactive.
    const std::vector<Case> cases = {
        {"nothing", [] {}},
        {"a cell moved by hand", [&] { cells[3]->SetLocalPosition({-1, -1, 0}); }},
        {"a cell placed at -0 where the grid puts 0", [&] { cells[0]->SetLocalPosition({-0.0f, 0, 0}); }},
        {"the cell size changed", [&] { grid->SetCellSize(40, 25); }},
        {"the line length changed", [&] { grid->SetMaxPerLine(2); }},
        {"the arrangement changed", [&] { grid->SetArrangement(GridArrangement::Vertical); }},
        {"the pivot changed", [&] { grid->SetPivot(Pivot::BottomRight); }},
        {"the sorting changed", [&] { grid->SetSorting(ChildSorting::Alphabetic); }},
        {"a cell renamed under alphabetic sorting", [&] { cells[6]->SetName("A-first"); }},
        {"a cell switched off, inactive ones hidden", [&]
         {
             // Both changes are made before a single Reposition, so the grid has to notice a
             // setting and a child's active state together.
             grid->SetHideInactive(true);
             cells[1]->SetActive(false);
         }},
        {"a cell destroyed", [&] { DestroyImmediate(cells[5]); }},
        {"snapping to cells", [&] { grid->SetArrangement(GridArrangement::CellSnap); }},
        {"a snapped cell moved", [&] { cells[2]->SetLocalPosition({47, -33, 0}); }},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.change);
        test.apply();
        // The count is taken anew in each round and checked before FreshLayout runs, so whatever
        // the copy's own Reposition does cannot be mistaken for this call.
        const int before = repositions;
        grid->Reposition();
        EXPECT_EQ(repositions, before + 1) << "every reposition is told, laid out or not";
        const std::vector<Vector3> placed = ChildPositions(*root);
        const std::vector<Vector3> fresh = FreshLayout<UIGrid>(*root);
        // A fatal check, because the loop below indexes fresh by the size of placed and must not
        // run on lists of different length.
        ASSERT_EQ(placed, fresh);
        // Floating-point comparison holds -0 and 0 equal, so the check above could pass with cell
        // 0 still at -0. Comparing the sign bits of x tells the two apart.
        for (size_t i = 0; i < placed.size(); ++i)
            EXPECT_EQ(std::signbit(placed[i].x), std::signbit(fresh[i].x)) << "cell " << i;
    }
}

TEST_F(LayoutCache, AScrollViewsBoundsFollowItsContentButNotItsOwnMoves)
{
    SceneObject* viewObject = SceneObject::Create("View", root);
    auto* panel = viewObject->AddComponent<UIPanel>();
    panel->SetClipping(Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0}, {200, 100});
    auto* view = viewObject->AddComponent<UIScrollView>();
    view->SetMovement(ScrollMovement::Vertical);
    SceneObject* content = SceneObject::Create("Content", viewObject);
    UIWidget* first = Widget(SceneObject::Create("First", content), 100, 40);
    UIWidget* second = Widget(SceneObject::Create("Second", content), 100, 40);
    // Both rows are 40 high and hang from their top-left corners: the first covers y 0 to -40, the
    // second -50 to -90, so the content starts out as 100 x 90 with a gap of 10.
    second->Owner()->SetLocalPosition({0, -50, 0});

    struct Case
    {
        const char* change;
        std::function<void()> apply;
    };
    // Scrolling moves the view together with its content, so bounds in the view's own space stay
    // the same, while moving the content inside the view shifts them. With the content at x 10,
    // the added row, 300 wide, reaches from 10 to 310, past the other rows' right edge at 110.
    const std::vector<Case> cases = {
        {"nothing", [] {}},
        {"the view scrolled", [&] { view->MoveRelative({0, 30, 0}); }},
        {"a row grew", [&] { second->SetDimensions(100, 400); }},
        {"the content moved inside the view", [&] { content->SetLocalPosition({10, 10, 0}); }},
        {"a row switched off", [&] { first->Owner()->SetActive(false); }},
        {"a row added", [&] { Widget(SceneObject::Create("Third", content), 300, 10); }},
        {"the view switched off above it", [&] { root->SetActive(false); }},
        {"and on", [&] { root->SetActive(true); }},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.change);
        test.apply();
        // The kept bounds are read first, straight after the change and with no refresh in
        // between, so the direct measurement on the next line cannot help them along.
        const Rect kept = view->Bounds();
        const Rect measured = CalculateRelativeWidgetBounds(*viewObject, *viewObject);
        EXPECT_EQ(kept, measured);
    }
}

} // namespace
