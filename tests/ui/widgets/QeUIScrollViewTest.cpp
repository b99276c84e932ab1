/*
 * Checks how the scroll view turns a shared list into rows, for wrapping, grid and table
 * containers. A view gets its row template either from code through SetPrefab or by name from a
 * JSON layout; SetData then creates or reuses rows and binds each to an element. In wrap mode a
 * few rows are recycled while scrolling, whereas grid mode keeps one row per element. The tests
 * read the numbers held by the active rows to learn which elements are on show.
 */
#include "ui/widgets/QeUIScrollView.h"

#include "WidgetFixture.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITable.h"
#include "ui/widgets/QeUIWrapContent.h"
#include "ui/widgets/WidgetComponents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <numeric>

using engine::SceneObject;

namespace
{
// A row that remembers the number bound to it, so a test can tell which element it shows. Data
// that is not an int gives -1, which no list from Numbers contains.
class NumberRow : public QeUIScrollViewItem
{
public:
    void SetData(const std::any& data) override
    {
        const int* value = DataAs<int>(data);
        shown = value != nullptr ? *value : -1;
        ++binds;
    }
    // Copies the row as its own type, so that a row made from a template is again a NumberRow and
    // GetItemList can find it as one.
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<NumberRow>(*this); }

    int shown = -1;
    int binds = 0;
};

// Element i holds the value i, so a shown number is also its index. The list is shared, which lets
// a test change it and hand the same object to SetData again. The count must not be negative, as
// it is cast to size_t.
std::shared_ptr<std::vector<int>> Numbers(int count)
{
    auto list = std::make_shared<std::vector<int>>(static_cast<size_t>(count));
    std::iota(list->begin(), list->end(), 0);
    return list;
}
} // namespace

class QeUIScrollViewTest : public WidgetFixture
{
protected:
    enum class Mode
    {
        Wrap,
        Grid,
        Table,
    };

    // A vertical view 500 units high and 300 wide over a container of the mode; the row template
    // sits outside the view.
    QeUIScrollView* MakeView(Mode mode, engine::ui::Pivot contentPivot = engine::ui::Pivot::TopLeft)
    {
        SceneObject* object = SceneObject::Create("ScrollView", root->Root());
        // The object stays inactive until clipping, pivot and container are in place, so that the
        // view becomes active with its whole setup present.
        object->SetActive(false);
        auto* panel = object->AddComponent<engine::ui::UIPanel>();
        panel->SetClipping(engine::ui::Clipping::SoftClip);
        panel->SetBaseClipRegion({0, 0}, {300, 500});
        auto* view = object->AddComponent<QeUIScrollView>();
        view->SetMovement(engine::ui::ScrollMovement::Vertical);
        view->SetContentPivot(contentPivot);
        SceneObject* container = SceneObject::Create("Grid", object);
        if (mode == Mode::Wrap)
            container->AddComponent<QeUIWrapContent>()->itemSize = 100;
        else if (mode == Mode::Grid)
            container->AddComponent<engine::ui::UIGrid>()->SetCellSize(300, 100);
        else
            container->AddComponent<engine::ui::UITable>();
        object->SetActive(true);
        SceneObject* rowTemplate = SceneObject::Create("Row", root->Root());
        rowTemplate->AddComponent<NumberRow>();
        // The template itself is hidden; the rows on show are copies of it.
        rowTemplate->SetActive(false);
        view->SetPrefab(rowTemplate);
        return view;
    }

    // Lists the values in the order of the view's item list, not by screen position, so tests sort
    // the result once rows have been recycled. Before the first SetData there is no item list and
    // the result is empty. Hidden surplus rows are left out.
    static std::vector<int> ShownByActiveRows(QeUIScrollView* view)
    {
        std::vector<int> shown;
        for (NumberRow* row : view->GetItemList<NumberRow>().value_or(std::vector<NumberRow*>{}))
        {
            if (row->Owner()->ActiveSelf())
                shown.push_back(row->shown);
        }
        return shown;
    }
};

TEST_F(QeUIScrollViewTest, RowCountsFollowTheViewLength)
{
    QeUIScrollView* view = MakeView(Mode::Wrap);
    // Five rows of 100 fit exactly into 500 and give 6. A length of 530 gives 7 and 570 gives 8,
    // so the count is not simply rounded up plus one, which would give 7 for both.
    EXPECT_EQ(view->GetMaxCountOfScrollViewItem(), 6);
    view->Panel()->SetBaseClipRegion({0, 0}, {300, 530});
    EXPECT_EQ(view->GetMaxCountOfScrollViewItem(), 7);
    view->Panel()->SetBaseClipRegion({0, 0}, {300, 570});
    EXPECT_EQ(view->GetMaxCountOfScrollViewItem(), 8);
}

TEST_F(QeUIScrollViewTest, WrapModeBindsTheVisibleRowsInOrderAndNeverMakesMore)
{
    QeUIScrollView* view = MakeView(Mode::Wrap);
    EXPECT_FALSE(view->GetItemList<NumberRow>().has_value());
    view->SetData(Numbers(1000));
    Step();
    ASSERT_EQ(view->RowCount(), 6u);
    EXPECT_EQ(ShownByActiveRows(view), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    auto* wrap = view->WrapContents();
    EXPECT_EQ(wrap->minIndex, 0);
    EXPECT_EQ(wrap->maxIndex, 999);

    // Scrolling down by three rows shows elements 3 to 7; the rows of 0 and 1 move to the bottom
    // and are re-bound, the row of 2 sits exactly one extent above the centre and stays.
    view->MoveRelative({0, 300, 0});
    Step();
    std::vector<int> shown = ShownByActiveRows(view);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<int>{2, 3, 4, 5, 6, 7}));
    // One unit more pushes the row of 2 over the limit. It moves to the bottom, six rows further
    // on, and takes element 2 + 6 = 8.
    view->MoveRelative({0, 1, 0});
    Step();
    shown = ShownByActiveRows(view);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<int>{3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(view->RowCount(), 6u);

    // A new, shorter list hides the surplus rows.
    view->SetData(Numbers(3));
    Step();
    EXPECT_EQ(view->RowCount(), 6u);
    EXPECT_EQ(ShownByActiveRows(view), (std::vector<int>{0, 1, 2}));
}

TEST_F(QeUIScrollViewTest, RebindingTheSameListRebindsInPlace)
{
    QeUIScrollView* view = MakeView(Mode::Wrap);
    auto list = Numbers(10);
    view->SetData(list);
    Step();
    (*list)[0] = 42;
    // The list pointer is unchanged, so the view must not take an equal pointer as a sign that
    // nothing changed. No Step follows, which means that the new value has to be bound within the
    // call.
    view->SetData(list);
    EXPECT_EQ(ShownByActiveRows(view).front(), 42);
}

TEST_F(QeUIScrollViewTest, OneElementHasNoWrapRange)
{
    QeUIScrollView* view = MakeView(Mode::Wrap);
    view->SetData(Numbers(1));
    Step();
    // A list of n elements otherwise has the range 0 to n - 1, as 0 to 999 for 1000 elements. For
    // one element that would be 0 to 0; the view sets the minimum to -1 instead, so the two limits
    // differ.
    EXPECT_EQ(view->WrapContents()->minIndex, -1);
    EXPECT_EQ(view->WrapContents()->maxIndex, 0);
    EXPECT_EQ(ShownByActiveRows(view), std::vector<int>{0});
}

TEST_F(QeUIScrollViewTest, ABottomPivotStartsOnTheLastElements)
{
    QeUIScrollView* view = MakeView(Mode::Wrap, engine::ui::Pivot::Bottom);
    view->SetData(Numbers(10));
    Step();
    view->RePosition();
    std::vector<int> shown = ShownByActiveRows(view);
    std::sort(shown.begin(), shown.end());
    // Six rows serve ten elements, so starting at the end leaves 10 - 6 = 4 as the first one
    // shown.
    EXPECT_EQ(shown, (std::vector<int>{4, 5, 6, 7, 8, 9}));
}

TEST_F(QeUIScrollViewTest, PlainModeHidesSurplusRowsAndKeepsCreationOrder)
{
    QeUIScrollView* view = MakeView(Mode::Grid);
    view->SetData(Numbers(12));
    Step();
    ASSERT_EQ(view->RowCount(), 12u);
    // The shorter list keeps the first ten rows active and in creation order, and any row beyond
    // them must be inactive. ClearData below differs from this: it drops the rows themselves.
    view->SetData(Numbers(10));
    auto rows = view->GetItemList<NumberRow>().value();
    for (size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_EQ(rows[i]->Owner()->Name(), "Row" + std::to_string(i));
        EXPECT_EQ(rows[i]->Owner()->ActiveSelf(), i < 10) << i;
    }
    EXPECT_EQ(ShownByActiveRows(view), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    view->ClearData();
    EXPECT_EQ(view->RowCount(), 0u);
    EXPECT_EQ(view->ElementCount(), 0);
}

TEST_F(QeUIScrollViewTest, SpringMovesSlowDownForFarElementsAndStopAtTheEnd)
{
    QeUIScrollView* view = MakeView(Mode::Wrap);
    view->SetData(Numbers(100));
    Step();
    view->MoveToItemPos(50, true, 0);
    auto* spring = view->Owner()->GetComponent<engine::ui::SpringPanel>();
    ASSERT_NE(spring, nullptr);
    EXPECT_FLOAT_EQ(spring->Strength(), 5.0f);
    // The target is the index times the row size, 50 * 100 = 5000 units from the default position,
    // which is still below the end at 9500.
    EXPECT_FLOAT_EQ(spring->Target().y, view->DefaultLocalPos().y + 50 * 100);

    // At once, and never beyond the last position (100 rows of 100 in a 500 view).
    view->MoveToItemPos(99, false, 0);
    // Element 99 would need 9900 units, but the move is cut to 10000 - 500 = 9500, where the last
    // row meets the bottom edge of the view.
    EXPECT_FLOAT_EQ(view->Owner()->LocalPosition().y, view->DefaultLocalPos().y + 100 * 100 - 500);
}

TEST_F(QeUIScrollViewTest, TableViewsDoNotMoveToAnElement)
{
    QeUIScrollView* view = MakeView(Mode::Table);
    view->SetData(Numbers(5));
    Step();
    const engine::Vector3 before = view->Owner()->LocalPosition();
    // The move is asked for without a spring, so a change of position would show at once and needs
    // no Step.
    view->MoveToItemPos(3, false, 0);
    EXPECT_EQ(view->Owner()->LocalPosition(), before);
}

class QeUIScrollViewLayoutTest : public QeUIScrollViewTest
{
protected:
    void SetUp() override
    {
        QeUIScrollViewTest::SetUp();
        engine::ui::RegisterUIComponents();
        RegisterWidgetComponents();
        // Factory entries outlive a single test, so the row type is registered by whichever test
        // comes first and skipped afterwards. The types must be known before a layout that names
        // them is turned into objects.
        if (!engine::ComponentFactory::Contains("NumberRow"))
            (void)engine::ComponentFactory::Register<NumberRow>("NumberRow");
    }

    // A list screen whose vertical wrap view (300 x 500, rows 100 high) names its row template.
    QeUIScrollView* MakeListFromLayout(const std::string& rowTemplate)
    {
        nlohmann::json layout = nlohmann::json::parse(R"({
          "children": [ { "name": "ScrollView",
              "components": [ { "type": "UIPanel", "clipping": "SoftClip", "clipRegion": [0, 0, 300, 500] },
                              { "type": "QeUIScrollView", "movement": "Vertical" } ],
              "children": [ { "name": "Grid", "components": [ { "type": "QeUIWrapContent", "itemSize": 100 } ] } ] } ] })");
        // Index 1 is the QeUIScrollView entry in the component array above, so reordering that
        // array means changing this path too.
        layout["children"][0]["components"][1]["itemPrefab"] = rowTemplate;
        auto list = engine::ObjectTemplateFromJson("UIL_List.prefab", layout);
        // ASSERT_NE cannot be used here, because it returns without a value and this function
        // returns a pointer.
        EXPECT_NE(list, nullptr);
        SceneObject* screen = list->Instantiate(root->Root());
        return screen->Find("ScrollView")->GetComponent<QeUIScrollView>();
    }
};

TEST_F(QeUIScrollViewLayoutTest, TheRowTemplateNamedInTheLayoutMakesTheRows)
{
    // The template has to be registered before the layout is instantiated, since the view looks it
    // up by name. It is registered with the .prefab ending but named without it, and the row names
    // below use the short form plus an index.
    ASSERT_TRUE(engine::TemplateRegistry::Register(
        engine::ObjectTemplateFromJson("UIL_NumberRow.prefab", {{"components", {{{"type", "NumberRow"}}}},
                                                                {"children", {{{"name", "Label"}}}}})));
    QeUIScrollView* view = MakeListFromLayout("UIL_NumberRow");
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->ItemTemplate(), nullptr);

    view->SetData(Numbers(1000));
    Step();
    ASSERT_EQ(view->RowCount(), 6u);
    EXPECT_EQ(ShownByActiveRows(view), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    SceneObject* grid = view->Owner()->Find("Grid");
    ASSERT_EQ(grid->ChildCount(), 6u);
    EXPECT_EQ(grid->Child(0)->Name(), "UIL_NumberRow0");
    EXPECT_EQ(grid->Child(5)->Name(), "UIL_NumberRow5");
    EXPECT_NE(grid->Child(5)->Find("Label"), nullptr);
    view->MoveRelative({0, 300, 0});
    Step();
    view->MoveRelative({0, 1, 0});
    Step();
    std::vector<int> shown = ShownByActiveRows(view);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<int>{3, 4, 5, 6, 7, 8}));

    // A row template set in code takes the place of the one the layout names.
    SceneObject* codeRow = SceneObject::Create("CodeRow", root->Root());
    codeRow->AddComponent<NumberRow>();
    codeRow->SetActive(false);
    view->SetPrefab(codeRow);
    // SetData reuses the rows a view already has, so the old ones must be cleared before the new
    // template can show up in the row names.
    view->ClearData();
    Step();
    view->SetData(Numbers(2));
    EXPECT_EQ(grid->Child(0)->Name(), "CodeRow0");
}

TEST_F(QeUIScrollViewLayoutTest, AMissingOrRowlessRowTemplateIsLoggedAndMakesNoRows)
{
    QeUIScrollView* view = MakeListFromLayout("UIL_NoSuchRow");
    ASSERT_NE(view, nullptr);
    // The unknown name is reported while the layout is instantiated, before there is any data. The
    // view is still created, and SetData then logs a second message and makes no rows.
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error,
                               "[QeUIScrollView] 'UIL_List.prefab' UIL_List/ScrollView: "
                               "property 'itemPrefab' names the template "
                               "'UIL_NoSuchRow', which does not exist"));
    view->SetData(Numbers(10));
    EXPECT_EQ(view->RowCount(), 0u);
    EXPECT_TRUE(logs->Contains("[QeUIScrollView] no row template in ScrollView"));

    // This template exists but carries no row component, so the failure appears when a copy is
    // made, not when the name is looked up.
    ASSERT_TRUE(engine::TemplateRegistry::Register(
        engine::ObjectTemplateFromJson("UIL_PlainRow.prefab", {{"children", {{{"name", "Label"}}}}})));
    QeUIScrollView* plain = MakeListFromLayout("UIL_PlainRow");
    plain->SetData(Numbers(10));
    Step();
    EXPECT_EQ(plain->RowCount(), 0u);
    EXPECT_TRUE(logs->Contains("has no row component"));
    EXPECT_EQ(plain->Owner()->Find("Grid")->ChildCount(), 0u) << "the rowless copy is destroyed";
}
