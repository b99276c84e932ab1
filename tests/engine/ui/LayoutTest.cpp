/*
 * Checks grid and table layouts against places worked out by hand. The fixture makes cells whose
 * position is their top-left corner, the tests set up a layout on the shared root, run it and
 * compare local positions, with y falling as rows go down. Most layouts run through a direct
 * Reposition; the test of deferred layout goes through Step instead.
 */
#include "engine/ui/UIGrid.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;
using ::testing::ElementsAre;

namespace
{

class Layout : public EngineFixture
{
protected:
    SceneObject* Cell(const std::string& name, SceneObject* parent, int width = 10, int height = 10)
    {
        SceneObject* object = SceneObject::Create(name, parent);
        auto* widget = object->AddComponent<UIWidget>();
        widget->SetPivot(Pivot::TopLeft);
        widget->SetDimensions(width, height);
        return object;
    }
    // The places follow the order of the list passed in, not the order the layout sorted the
    // children into, so expected values stay tied to the same objects when the sorting changes.
    static std::vector<Vector3> Positions(const std::vector<SceneObject*>& objects)
    {
        std::vector<Vector3> positions;
        for (SceneObject* o : objects)
            positions.push_back(o->LocalPosition());
        return positions;
    }

    SceneObject* root = SceneObject::Create("Root");
};

TEST_F(Layout, GridFillsRowsAndShiftsByPivot)
{
    auto* grid = root->AddComponent<UIGrid>();
    grid->SetCellSize(100, 50);
    grid->SetMaxPerLine(2);
    std::vector<SceneObject*> cells;
    for (const char* name : {"c", "a", "b"})
        cells.push_back(Cell(name, root));
    grid->Reposition();
    EXPECT_THAT(Positions(cells), ElementsAre(Vector3{0, 0, 0}, Vector3{100, 0, 0}, Vector3{0, -50, 0}));

    grid->SetPivot(Pivot::Center);
    grid->SetSorting(ChildSorting::Alphabetic);
    // The centred block shifts by half a step each way, -50 in x and +25 in y: a goes from (0, 0)
    // to (-50, 25) and c from (0, -50) to (-50, -25). The list is still in creation order c, a, b.
    grid->Reposition();
    // a, b on the first row, c below; the block (one column step, one row step) centred.
    EXPECT_THAT(Positions(cells), ElementsAre(Vector3{-50, -25, 0}, Vector3{-50, 25, 0}, Vector3{50, 25, 0}));

    grid->SetPivot(Pivot::TopLeft);
    grid->SetArrangement(GridArrangement::Vertical);
    grid->SetSorting(ChildSorting::Custom);
    grid->SetCustomSort([](SceneObject* a, SceneObject* b) { return a->Name() > b->Name(); });
    // The custom sort is descending, c, b, a, and a vertical grid fills downwards with two to a
    // column: c at the top, b below it at -50, a at the head of the next column. The numbers equal
    // those of the first check but come about another way.
    grid->Reposition();
    EXPECT_THAT(Positions(cells), ElementsAre(Vector3{0, 0, 0}, Vector3{100, 0, 0}, Vector3{0, -50, 0}));
}

TEST_F(Layout, GridHidesInactiveAndRepositionsNextFrame)
{
    auto* grid = root->AddComponent<UIGrid>();
    grid->SetCellSize(10, 10);
    SceneObject* first = Cell("First", root);
    SceneObject* second = Cell("Second", root);
    SceneObject* third = Cell("Third", root);
    Step();
    EXPECT_EQ(third->LocalPosition(), (Vector3{20, 0, 0})) << "laid out when it starts";

    second->SetActive(false);
    grid->SetHideInactive(true);
    int repositions = 0;
    Subscription counted = grid->OnReposition().Add([&] { ++repositions; });
    // Two requests before the same frame make one layout. Nothing moves until Step, when the third
    // cell closes the gap from 20 to 10.
    grid->RepositionNextFrame();
    grid->RepositionNextFrame();
    EXPECT_EQ(third->LocalPosition(), (Vector3{20, 0, 0}));
    Step();
    EXPECT_EQ(third->LocalPosition(), (Vector3{10, 0, 0}));
    EXPECT_EQ(first->LocalPosition(), (Vector3{0, 0, 0}));
    EXPECT_EQ(repositions, 1);
    EXPECT_THAT(grid->GetChildList(), ElementsAre(first, third));
}

TEST_F(Layout, TableSizesRowsAndColumnsByContent)
{
    auto* table = root->AddComponent<UITable>();
    table->SetColumns(2);
    table->SetPadding({5, 5});
    SceneObject* a = Cell("A", root, 100, 20);
    SceneObject* b = Cell("B", root, 40, 60);
    SceneObject* c = Cell("C", root, 30, 10);
    // Left in the count, this cell would be fourth and stretch the second column and second row to
    // 500.
    SceneObject* hidden = Cell("Hidden", root, 500, 500);
    hidden->SetActive(false);
    table->Reposition();
    // Column widths 100 and 40, row heights 60 and 10; each cell padded by 5 on every side.
    EXPECT_EQ(a->LocalPosition(), (Vector3{5, -5, 0}));
    // Column one takes 100 plus 5 on both sides, 110, and the padding of column two makes 115.
    // Likewise row one takes 70, which puts C at -75.
    EXPECT_EQ(b->LocalPosition(), (Vector3{115, -5, 0}));
    EXPECT_EQ(c->LocalPosition(), (Vector3{5, -75, 0}));

    table->SetCellAlignment(Pivot::BottomRight);
    table->Reposition();
    // A is 20 high in a row of 60, so it drops by 40, from -5 to -45; its width fills the column
    // and x stays. C is 30 wide in a column of 100 and moves right by 70.
    EXPECT_EQ(a->LocalPosition(), (Vector3{5, -45, 0}));
    EXPECT_EQ(c->LocalPosition(), (Vector3{75, -75, 0}));

    table->SetCellAlignment(Pivot::TopLeft);
    table->SetColumns(0);
    table->SetDirection(TableDirection::Up);
    table->SetPadding({0, 0});
    table->Reposition();
    // One column growing upwards: each child's bottom on the one below's top.
    EXPECT_EQ(a->LocalPosition(), (Vector3{0, 20, 0}));
    EXPECT_EQ(b->LocalPosition(), (Vector3{0, 80, 0}));
    EXPECT_EQ(c->LocalPosition(), (Vector3{0, 90, 0}));
}

} // namespace
