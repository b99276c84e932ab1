// Cursor navigation: stick moves by angle, moves that stay, the paged grid, the higher-rank list's
// scroll, the inventory strip's entry and the controller's jumps by tag.
#include "input/CursorNode.h"

#include "engine/platform/FakeServices.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UISprite.h"
#include "input/BaseCursorController.h"
#include "input/Ingame_Cursor.h"
#include "input/InputSeams.h"
#include "support/TestWorld.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <vector>

namespace
{

using M = CursorMover;

// With a null parent the object stays a root, so its local position is also its world position.
// The position is set after SetParent, so x and y count from the parent. The names matter where a
// test hands a node just the root object, as for the higher-rank list and the inventory strip.
engine::SceneObject* At(engine::SceneObject* parent, const std::string& name, float x, float y)
{
    engine::SceneObject* object = engine::SceneObject::Create(name);
    if (parent != nullptr)
        object->SetParent(parent, false);
    object->SetLocalPosition(engine::Vector3(x, y, 0.0f));
    return object;
}

// A graph the test builds node by node.
class TestCursor : public BaseCursorController
{
public:
    // Builds the node from the forwarded arguments and hands it to Own, so the graph keeps
    // ownership and the test holds a plain pointer. The first node added becomes the resting node,
    // whatever its tag. An empty tag leaves the node without a name.
    template <class Node, class... Args> Node* Add(std::string tag, Args&&... args)
    {
        Node* node = Own(std::make_unique<Node>(std::forward<Args>(args)...));
        if (!tag.empty())
            SetTag(std::move(tag), node);
        if (resting == nullptr)
            resting = node;
        return node;
    }
    // Sets currentNode directly instead of going through SetNode, so the start itself is no
    // arrival on the resting node. It has to follow the first Add, since resting is null before
    // that.
    void Start() { currentNode = resting; }
    using BaseCursorController::SetTag;

protected:
    // Nothing to build here: the tests add their nodes one by one through Add.
    void InitNodes() override {}
    // The node that Cancel goes back to, null until something is added.
    CursorNode* GetDefaultNode() override { return resting; }

private:
    CursorNode* resting = nullptr;
};

// Counts arrivals.
class CountingNode : public CursorNode
{
public:
    using CursorNode::CursorNode;
    // Replaces the base handling instead of extending it, so an arrival does nothing but raise the
    // count.
    void MoveFrom(CursorNode* previous) override
    {
        ++arrivals;
        (void)previous;
    }
    int arrivals = 0;
};

class CursorNodeTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        engine::SceneObject* cursorObject = engine::SceneObject::Create("Ingame_Cursor");
        // The sprite child is in place before the Ingame_Cursor component is added. The assertion
        // below then checks that the component has become the shared instance, and a failure there
        // skips the test body.
        engine::SceneObject* sprite = At(cursorObject, "CursorSprite", 0, 0);
        sprite->AddComponent<engine::ui::UISprite>();
        cursor = cursorObject->AddComponent<Ingame_Cursor>();
        ASSERT_EQ(Ingame_Cursor::Instance(), cursor);
    }
    // Reads the world position, so the expected values in the tests are the sums of the local
    // offsets down the hierarchy.
    engine::Vector3 CursorAt() const { return cursor->p_cursor()->Owner()->Position(); }
    // A unit vector turned counterclockwise from the positive x axis: 0 is right, 90 is up, and 20
    // gives about (0.94, 0.34).
    static engine::Vector2 Angle(float degrees)
    {
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        return {std::cos(radians), std::sin(radians)};
    }

    engine::ScopedFakeServices services;
    Ingame_Cursor* cursor = nullptr;
};

TEST_F(CursorNodeTest, AStickPushReachesTheNeighbourWithin60DegreesTheFirstLinkedOnATie)
{
    engine::SceneObject* root = At(nullptr, "Panel", 0, 0);
    CursorNode from(At(root, "From", 0, 0));
    CursorNode right(At(root, "Right", 100, 0));
    // Near and Far both lie at exactly 180 degrees from the start. The angle can't choose between
    // them, so the link order decides, and not the distance.
    CursorNode nearLeft(At(root, "Near", -100, 0));
    CursorNode farLeft(At(root, "Far", -300, 0));
    CursorNode hidden(At(root, "Hidden", 0, 100));
    hidden.GetTransform()->SetActive(false);
    from.LinkNode(&right);
    from.LinkNode(&nearLeft);
    from.LinkNode(&farLeft);
    from.LinkNode(M::UP, &hidden);
    // Linking the same node again adds nothing. The node linked with a direction stands in the
    // same list as the others, so the count is Right, Near, Far and Hidden.
    from.LinkNode(&right);
    EXPECT_EQ(from.GetNodes().size(), 4u) << "no repeats";

    struct Case
    {
        const char* what;
        engine::Vector2 push;
        CursorNode* reached;
    };
    // The push of length 2 shows that just its direction counts. Angle(-70) is 70 degrees from
    // Right and 110 from the left pair, so nothing is within 60. Angle(125) is 55 degrees from the
    // left pair but 35 from Hidden, which would win if an inactive node could be reached.
    for (const Case& c :
         {Case{"straight right", {1, 0}, &right}, Case{"20 degrees off right", Angle(20), &right},
          Case{"a tie to the left: the first linked", {-2, 0}, &nearLeft},
          Case{"70 degrees off every neighbour", Angle(-70), nullptr},
          Case{"up: the only neighbour there is hidden", {0, 1}, nullptr},
          Case{"55 degrees off left", Angle(180 - 55), &nearLeft}})
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(from.MoveNode(c.push), c.reached);
    }
    EXPECT_EQ(CursorNode(nullptr).MoveNode(engine::Vector2(1, 0)), nullptr) << "no element";
}

TEST_F(CursorNodeTest, ADirectionWithoutALinkPutsTheCursorBackOnItsNode)
{
    TestCursor graph;
    engine::SceneObject* root = At(nullptr, "Panel", 0, 0);
    auto* first = graph.Add<CursorNode>("first", At(root, "First", 10, 20));
    auto* second = graph.Add<CursorNode>("second", At(root, "Second", 110, 20));
    // The link is one-way and has a single direction, so the second node has nothing below it when
    // the test moves down.
    first->LinkNode(M::RIGHT, second);
    graph.Start();
    graph.Move(M::RIGHT);
    EXPECT_EQ(graph.GetCurrentNodeTag(), "second");
    // Takes the cursor away from its node first. Otherwise the position check after the failed
    // move would pass even if that move did nothing.
    cursor->Move(engine::Vector3(500, 500, 0));
    graph.Move(M::DOWN);
    EXPECT_EQ(graph.GetCurrentNodeTag(), "second");
    EXPECT_TRUE(CursorAt().ApproxEquals(engine::Vector3(110, 20, 0)));
    EXPECT_TRUE(cursor->isVisible());
    // Cancel returns to the default node and hides the cursor, where the failed move kept it
    // shown.
    graph.Cancel();
    EXPECT_EQ(graph.GetCurrentNodeTag(), "first");
    EXPECT_FALSE(cursor->isVisible());
    EXPECT_EQ(graph.GetCursorNode("nothing"), nullptr);
    EXPECT_FALSE(graph.CheckNode("nothing"));
}

TEST_F(CursorNodeTest, SetNodeOnTheCurrentNodeDoesNotArriveAgain)
{
    TestCursor graph;
    engine::SceneObject* root = At(nullptr, "Panel", 0, 0);
    graph.Add<CursorNode>("rest", At(root, "Rest", 0, 0));
    auto* target = graph.Add<CountingNode>("target", At(root, "Target", 30, 0));
    graph.SetTag("alias", target);
    graph.Start();
    // Of these four calls the first alone changes the node. The second names the current node, the
    // alias resolves to that same node, and the unknown tag leaves the current node as it is.
    graph.SetNode("target");
    graph.SetNode("target");
    graph.SetNode("alias");
    graph.SetNode("unknown");
    EXPECT_EQ(target->arrivals, 1);
    EXPECT_EQ(graph.GetCurrentNodeTag(), "target") << "the earliest tag names the node";
    EXPECT_TRUE(graph.CheckNode("alias"));
}

TEST_F(CursorNodeTest, APagesLastColumnTurnsThePageAndKeepsTheCell)
{
    engine::SceneObject* grid = At(nullptr, "Grid", 0, 0);
    std::vector<engine::SceneObject*> cells;
    // Two rows of six, 100 apart: cell 4 lies at (400, 0) and cell 11 at (500, -100).
    for (int n = 0; n < 12; ++n)
        cells.push_back(
            At(grid, "Cell_" + std::to_string(n), static_cast<float>(n % 6) * 100, n < 6 ? 0.0f : -100.0f));
    int nextPages = 0;
    int previousPages = 0;
    CursorNode above(At(nullptr, "Above", 0, 200));
    PageCursorNode page(
        grid, cells, [&] { ++previousPages; }, [&] { ++nextPages; });
    page.LinkNode(M::UP, &above);
    // Five steps take the column from 0 to 5 without a page turn. A step inside the grid returns
    // null, because the focus moves while the page stays the current node.
    for (int step = 0; step < 5; ++step)
        EXPECT_EQ(page.MoveNode(M::RIGHT), nullptr);
    EXPECT_EQ(page.p_x(), 5);
    EXPECT_EQ(nextPages, 0);
    EXPECT_EQ(page.MoveNode(M::RIGHT), nullptr);
    EXPECT_EQ(nextPages, 1);
    EXPECT_EQ(page.p_x(), 5) << "the focus cell stays";
    EXPECT_EQ(page.MoveNode(M::DOWN), nullptr);
    EXPECT_EQ(page.p_y(), 1);
    // Column 5 of row 1 is cell 1 * 6 + 5 = 11, hence the position (500, -100).
    page.ResetCursor();
    EXPECT_TRUE(CursorAt().ApproxEquals(engine::Vector3(500, -100, 0)));
    // The first UP goes from row 1 to row 0 inside the grid. The link to the node above is
    // followed from the top row.
    EXPECT_EQ(page.MoveNode(M::UP), nullptr);
    EXPECT_EQ(page.MoveNode(M::UP), &above);
    page.MoveFrom(&above);
    EXPECT_EQ(page.p_x(), 0) << "entered from above: the first cell";
    EXPECT_EQ(page.MoveNode(M::LEFT), nullptr);
    EXPECT_EQ(previousPages, 1);
}

TEST_F(CursorNodeTest, TheHigherRankListScrollsOneItemWidthPastTheFifth)
{
    engine::SceneObject* book = At(nullptr, "Ingame_MakeItem", 0, 0);
    engine::SceneObject* makeParent = At(book, "MakeParent", 0, 0);
    At(makeParent, "HighRank_Box", 0, 0);
    engine::SceneObject* view = At(makeParent, "HighRank", 0, 0);
    engine::SceneObject* grid = At(view, "Grid", 0, 0);
    // Items stand 80 apart, which is the width the grid must shift by for one step of scrolling.
    for (int n = 0; n < 8; ++n)
        At(grid, "HighRankItem_" + std::to_string(n), static_cast<float>(n) * 80, 0);
    HighRankCursorNode list(book, [] { return 8; });
    list.Reset();
    ASSERT_EQ(list.p_currentFocus(), 0);
    const auto gridX = [&] { return grid->LocalPosition().x; };
    struct Step
    {
        M move;
        int focus;
        float x;
    };
    // Focus 0 to 4 fit without scrolling. Past that the grid stands at -(focus - 4) * 80, so focus
    // 6 gives -160. Moving left scrolls back by the same rule at once, not when the focus reaches
    // the left edge.
    const Step steps[] = {{M::RIGHT, 1, 0},   {M::RIGHT, 2, 0},    {M::RIGHT, 3, 0},  {M::RIGHT, 4, 0},
                          {M::RIGHT, 5, -80}, {M::RIGHT, 6, -160}, {M::LEFT, 5, -80}, {M::LEFT, 4, 0}};
    for (const Step& step : steps)
    {
        EXPECT_EQ(list.MoveNode(step.move), nullptr);
        EXPECT_EQ(list.p_currentFocus(), step.focus);
        EXPECT_FLOAT_EQ(gridX(), step.x) << "at focus " << step.focus;
    }
    EXPECT_TRUE(list.IsActived());
    // The item objects still exist here, so the answer follows the count from the callback and not
    // the scene.
    EXPECT_FALSE(HighRankCursorNode(book, [] { return 0; }).IsActived());
}

TEST_F(CursorNodeTest, TheInventoryEnteredFromAnotherNodeFocusesTheLeftmostSlot)
{
    engine::SceneObject* strip = At(nullptr, "InventoryRotate", 0, 0);
    engine::SceneObject* scroll = At(strip, "InvenScroll", 0, 0);
    // A turned strip: slot 4 is the leftmost.
    const float xs[] = {30, 60, 90, -40, 0, 10};
    // The objects are named from 1 while the focus counts from 0, so the leftmost slot, Inven_04,
    // is focus 3 and lies at (-40, -30).
    for (int n = 0; n < 6; ++n)
        At(scroll, "Inven_0" + std::to_string(n + 1), xs[n], static_cast<float>(-n) * 10);
    InventoryCursorNode inventory(strip);
    EXPECT_EQ(inventory.p_currentFocus(), 2);
    inventory.MoveFrom(nullptr);
    EXPECT_EQ(inventory.p_currentFocus(), 2) << "a jump by tag keeps the focus";
    CursorNode other(At(nullptr, "Other", 300, 0));
    inventory.MoveFrom(&other);
    EXPECT_EQ(inventory.p_currentFocus(), 3);
    inventory.ResetCursor();
    EXPECT_TRUE(CursorAt().ApproxEquals(engine::Vector3(-40, -30, 0)));
    // From focus 3 the three moves give 4, 5 and 5 again.
    EXPECT_EQ(inventory.MoveNode(M::DOWN), nullptr);
    EXPECT_EQ(inventory.MoveNode(M::DOWN), nullptr);
    EXPECT_EQ(inventory.MoveNode(M::DOWN), nullptr);
    EXPECT_EQ(inventory.p_currentFocus(), 5) << "held at the last slot";
    inventory.LinkNode(M::LEFT, &other);
    EXPECT_EQ(inventory.MoveNode(M::LEFT), &other);
    EXPECT_EQ(inventory.MoveNode(M::RIGHT), nullptr);
}

TEST_F(CursorNodeTest, PuttingTheCursorOnTheInventoryTurnsTheMatchsStripToTheFocus)
{
    // The match's strip as far as the node asks it: the slots it was turned to.
    class Strip final : public IInputMatch
    {
    public:
        engine::SceneObject* PanelObject(InputMatchPanel) const override { return nullptr; }
        engine::SceneObject* ItemPopupButton(int) const override { return nullptr; }
        bool IsItemPopupOpen() const override { return false; }
        // The one call this test looks at; the other overrides give neutral answers because the
        // interface requires them.
        void TurnInventoryTo(int slot) override { turns.push_back(slot); }
        bool IsNormalAttackBattle() const override { return false; }
        std::vector<SkillActivateType> PlayerSkillTypes() const override { return {}; }
        std::vector<int> turns;
    };
    engine::SceneObject* strip = At(nullptr, "InventoryRotate", 0, 0);
    engine::SceneObject* scroll = At(strip, "InvenScroll", 0, 0);
    for (int n = 0; n < 6; ++n)
        At(scroll, "Inven_0" + std::to_string(n + 1), static_cast<float>(n) * 10, 0);
    InventoryCursorNode inventory(strip);

    // Clears any installed match, so the first ResetCursor runs without one. The starting focus 2
    // lies at x = 20.
    InputSeams::Reset();
    inventory.ResetCursor();
    EXPECT_TRUE(CursorAt().ApproxEquals(engine::Vector3(20, 0, 0))) << "no match: the cursor still moves";

    // The test keeps its own shared pointer, so it can read the recorded turns after handing the
    // match over.
    auto match = std::make_shared<Strip>();
    InputSeams::InstallMatch(match);
    // Turns to slot 2. The move down then shifts the focus to 3 without turning the strip, and the
    // next ResetCursor turns it to 3. Three calls thus leave two entries.
    inventory.ResetCursor();
    (void)inventory.MoveNode(M::DOWN);
    inventory.ResetCursor();
    EXPECT_EQ(match->turns, (std::vector<int>{2, 3}));
    EXPECT_TRUE(CursorAt().ApproxEquals(engine::Vector3(30, 0, 0)));
    // Takes the match out again, so it isn't left installed for a later test.
    InputSeams::Reset();
}

} // namespace
