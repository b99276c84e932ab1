/*
 * Exercises two pools of the UI kit on a live object tree: one keeps its entries as children of a
 * grid or table, the other lends out widgets by their kind and takes them back. In the first, an
 * entry's dirty flag tells whether it is in use, so the tests walk it through Init, Clear, Show,
 * Hide and Sort. The second is one shared instance below the UI root, with a stack of returned
 * widgets per kind, which the tests watch through PooledCount. Destruction needs a Step to take
 * effect, so one follows each Destroy before the pool is asked again.
 */
#include "KitListFixture.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "ui/kit/TessPoolTemplate.h"
#include "ui/kit/TessUIRecyclePool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using engine::SceneObject;
using ::testing::ElementsAre;

// A widget kind the shipped pool object holds no template of.
class TessUIRecycle_TestBadge : public TessUIRecycle
{
public:
    // Goes through the copy constructor, so the clone has this same dynamic type; the pool tells
    // kinds apart by typeid.
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<TessUIRecycle_TestBadge>(*this);
    }
};

namespace
{

// A cell of 50 x 30 that carries its pool entry.
constexpr const char* kCell = R"({ "name": "Cell",
  "components": [ { "type": "UIWidget", "width": 50, "height": 30 }, { "type": "TessPoolTemplateEntry" } ] })";

// Gives each test a registered "Cell" template and builds the pool together with the group that
// lays out its entries.
class TessPoolTemplateTest : public KitListFixture
{
protected:
    void SetUp() override
    {
        KitListFixture::SetUp();
        (void)engine::TemplateRegistry::Register(
            engine::ObjectTemplateFromJson("Cell.prefab", nlohmann::json::parse(kCell)));
    }

    // A pool below "Cells", whose grid (or table) sits on "Cells/Grid" on layer 5.
    TessPoolTemplate* MakePool(const char* groupType)
    {
        // "grid" and "table" both name the child "Grid", which holds only the component asked for,
        // so one layout serves both kinds of group.
        nlohmann::json layout = {
            {"name", "Cells"},
            {"components",
             {{{"type", "TessPoolTemplate"}, {"poolTemplate", "Cell"}, {"grid", "Grid"}, {"table", "Grid"}}}},
            {"children", {{{"name", "Grid"}, {"layer", 5}, {"components", {{{"type", groupType}}}}}}}};
        // The grid's step of 60 x 40 is wider than the 50 x 30 cell. The table gets one column, so
        // its entries run straight down; the sort test relies on that when it compares heights.
        if (std::string(groupType) == "UIGrid")
            layout["children"][0]["components"][0].update({{"cellWidth", 60}, {"cellHeight", 40}});
        else
            layout["children"][0]["components"][0]["columns"] = 1;
        return engine::ObjectTemplateFromJson("Cells.prefab", layout)
            ->Instantiate(root->Root())
            ->GetComponent<TessPoolTemplate>();
    }
};

// Being in use (dirty) and being shown (active) are separate states of an entry, and each call
// below is checked for which of the two it touches.
TEST_F(TessPoolTemplateTest, FreeEntriesAreHandedOutUntilTheirInitAndMadeOnDemand)
{
    TessPoolTemplate* pool = MakePool("UIGrid");
    SceneObject* grid = pool->Grid()->Owner();

    TessPoolTemplateEntry* first = pool->GetPoolTemplate();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Owner()->Parent(), grid);
    EXPECT_EQ(first->Owner()->Layer(), 5);
    EXPECT_FALSE(first->IsDirty()) << "a new entry is free until its Init";
    EXPECT_EQ(pool->GetPoolTemplate(), first) << "asked again without Init: the same free entry";

    // Init is what takes an entry out of the free ones. Only after it does the next request have
    // to make a second entry.
    first->Init();
    TessPoolTemplateEntry* second = pool->GetPoolTemplate();
    ASSERT_NE(second, first);
    second->Init();
    EXPECT_THAT(pool->GetEntries(), ElementsAre(first, second));

    // Clear frees and hides the entries but keeps them in the list, so they can be handed out
    // again without new copies.
    pool->Clear();
    for (TessPoolTemplateEntry* entry : pool->GetEntries())
    {
        EXPECT_FALSE(entry->IsDirty());
        EXPECT_FALSE(entry->Owner()->ActiveSelf());
    }
    pool->Show();
    EXPECT_TRUE(first->Owner()->ActiveSelf());
    EXPECT_FALSE(first->IsDirty()) << "showing marks nothing in use";
    first->Init();
    pool->Hide();
    EXPECT_FALSE(first->Owner()->ActiveSelf());
    EXPECT_TRUE(first->IsDirty()) << "hiding frees nothing";
    // The first entry was given its Init again after Clear and the second was not, so the search
    // passes over the first and returns the second, although it is hidden.
    EXPECT_EQ(pool->GetPoolTemplate(), second);
}

TEST_F(TessPoolTemplateTest, SortPlacesTheEntriesByTheirOrderNumbers)
{
    for (const char* groupType : {"UIGrid", "UITable"})
    {
        SCOPED_TRACE(groupType);
        TessPoolTemplate* pool = MakePool(groupType);
        std::vector<TessPoolTemplateEntry*> made;
        // The entries are made in the order 3, 1, 2, so sorting has to move them: made[1] comes
        // first, then made[2], then made[0].
        for (int order : {3, 1, 2})
        {
            TessPoolTemplateEntry* entry = pool->GetPoolTemplate();
            entry->Init();
            entry->SetOrder(order);
            made.push_back(entry);
        }
        pool->Sort();
        // Order 1 takes the first cell, then 2, then 3: rightwards in the grid, down the table.
        const auto along = [&](TessPoolTemplateEntry* entry)
        {
            // Heights grow upwards, so going down the table makes y smaller. Its negative grows
            // with the order number just as x does in the grid, and one pair of comparisons fits
            // both.
            const engine::Vector3 at = entry->Owner()->LocalPosition();
            return std::string(groupType) == "UIGrid" ? at.x : -at.y;
        };
        EXPECT_LT(along(made[1]), along(made[2]));
        EXPECT_LT(along(made[2]), along(made[0]));
        EXPECT_EQ(pool->GetOrder(made[2]->Owner()), made[2]);
    }
}

// Covers a pool that has no group to put entries into, and a child of the group that did not come
// from the pool. Both are reported in the log and neither stops the caller.
TEST_F(TessPoolTemplateTest, WithoutAGroupOrWithAStrangerTheFaultIsLogged)
{
    SceneObject* lone = SceneObject::Create("Lone", root->Root());
    auto* pool = lone->AddComponent<TessPoolTemplate>();
    pool->SetPoolTemplate(engine::TemplateRegistry::Find("Cell"));
    EXPECT_EQ(pool->GetPoolTemplate(), nullptr);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "neither a grid nor a table"));
    pool->Sort(); // nothing to sort, nothing logged

    TessPoolTemplate* grouped = MakePool("UIGrid");
    grouped->GetPoolTemplate()->SetOrder(4);
    SceneObject* stranger = SceneObject::Create("Stranger", grouped->Grid()->Owner());
    EXPECT_EQ(grouped->GetOrder(stranger), nullptr);
    // Emptied so that the message looked for below can only come from Sort and not from the
    // GetOrder call above.
    logs->Clear();
    grouped->Sort();
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "Stranger is not an entry of the pool"));
    // Order 0 goes before the entry's 4, so the stranger gets the first cell, at x 0, and the
    // entry the one after it.
    EXPECT_EQ(stranger->LocalPosition().x, 0.0f) << "a stranger sorts as order 0";
}

class TessUIRecyclePoolTest : public KitListFixture
{
protected:
    void SetUp() override
    {
        KitListFixture::SetUp();
        // The pool object is itself instantiated from a built-in template; without one, instance()
        // returns null, as the last test of this group shows.
        UseShippedTemplates();
    }
};

TEST_F(TessUIRecyclePoolTest, TheFirstUseMakesThePoolUnderTheUIRootFromTheBuiltIn)
{
    TessUIRecyclePool* pool = TessUIRecyclePool::instance();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Owner()->Parent(), root->Root());
    EXPECT_EQ(TessUIRecyclePool::instance(), pool) << "one pool for the UI";
    EXPECT_TRUE(pool->HasTemplate(typeid(TessUIRecycle_NewIcon)));
    SceneObject* icon = pool->Owner()->Find("NewIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->ActiveSelf()) << "templates rest inactive";
    // Log levels are ordered, so this lets through plain notes but no warning or error while the
    // shipped object is loaded.
    for (const auto& record : logs->Records())
        EXPECT_LT(record.level, engine::LogLevel::Warning) << record.text;

    // The pool goes with its root object; the next use makes a new one.
    engine::Destroy(pool->Owner());
    // The old pool is gone only after this Step; asking earlier could still find it.
    Step();
    TessUIRecyclePool* next = TessUIRecyclePool::instance();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(root->Root()->Find("TessUIRecyclePool"), next->Owner());
    EXPECT_TRUE(next->HasTemplate(typeid(TessUIRecycle_NewIcon)));
}

// Follows two copies from the first request through their return to the second request, and checks
// what is reset on the way.
TEST_F(TessUIRecyclePoolTest, ReturnedWidgetsAreReusedLastReturnedFirst)
{
    TessUIRecyclePool* pool = TessUIRecyclePool::instance();
    SceneObject* screen = SceneObject::Create("Screen", root->Root());
    auto* cell = SceneObject::Create("Cell", screen)->AddComponent<engine::ui::UIWidget>();
    cell->SetDepth(6);

    auto* a = pool->GetUI<TessUIRecycle_NewIcon>(screen);
    auto* b = pool->GetUI<TessUIRecycle_NewIcon>(cell->Owner());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b) << "an empty stack makes a copy each time";
    for (auto* icon : {a, b})
    {
        EXPECT_EQ(icon->Name(), "NewIcon");
        EXPECT_TRUE(icon->Owner()->ActiveInHierarchy());
        EXPECT_EQ(icon->curState(), TessUIRecycle::State::Work);
    }
    EXPECT_EQ(a->Owner()->Parent(), screen);
    EXPECT_EQ(b->Owner()->Parent(), cell->Owner());
    // The copy is put one above the widget it is given: the cell's depth of 6 makes 7.
    b->SetWidgetDepth(cell);
    EXPECT_EQ(b->Widget()->Depth(), 7);
    // Moved and scaled on purpose, so that the reset to the origin and to scale 1 can be seen once
    // the copy is handed out again.
    b->SetLocalPos({12, 8, 0});
    b->Owner()->SetLocalScale({2, 2, 1});

    // a goes on the stack first and b on top of it, which is why b comes back first below.
    a->Return();
    b->Return();
    EXPECT_EQ(pool->PooledCount(typeid(TessUIRecycle_NewIcon)), 2u);
    EXPECT_EQ(b->Owner()->Parent(), pool->Owner());
    EXPECT_FALSE(b->Owner()->ActiveSelf());
    EXPECT_EQ(b->curState(), TessUIRecycle::State::Refresh);
    // Both ways of giving back are tried on a widget that already rests in the pool. Were it
    // stacked twice, two callers would later share one widget.
    b->Return();
    pool->ReturnUI(b);
    EXPECT_EQ(pool->PooledCount(typeid(TessUIRecycle_NewIcon)), 2u) << "a second return does nothing";

    EXPECT_EQ(pool->GetUI<TessUIRecycle_NewIcon>(screen), b);
    EXPECT_EQ(pool->GetUI<TessUIRecycle_NewIcon>(screen), a);
    EXPECT_EQ(b->Owner()->LocalPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(b->Owner()->LocalScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(pool->PooledCount(typeid(TessUIRecycle_NewIcon)), 0u);
}

TEST_F(TessUIRecyclePoolTest, WidgetsThePoolNeverHandedOutAreLeftAlone)
{
    TessUIRecyclePool* pool = TessUIRecyclePool::instance();
    SceneObject* screen = SceneObject::Create("Screen", root->Root());

    // Placed by a layout, never taken: Return does nothing.
    auto* placed = SceneObject::Create("Placed", screen)->AddComponent<TessUIRecycle_NewIcon>();
    placed->Return();
    EXPECT_EQ(placed->Owner()->Parent(), screen);

    // A kind without a template: logged by its name, nothing handed out; giving one back to the
    // pool that never handed that kind out does nothing either.
    EXPECT_EQ(pool->GetUI<TessUIRecycle_TestBadge>(screen), nullptr);
    // The message is matched to the letter, Korean text and type name included, so rewording it
    // breaks this test.
    EXPECT_TRUE(logs->Contains(
        engine::LogLevel::Error,
        "TessUIRecycle_TestBadge 타입의 오브젝트가 캐싱되어 있지 않아 풀에서 가져올수 없습니다."));
    auto* badge = SceneObject::Create("Badge", screen)->AddComponent<TessUIRecycle_TestBadge>();
    // Set to Work by hand, so that its state looks like that of a lent widget and the pool has to
    // refuse it for its unknown kind.
    badge->SetState(TessUIRecycle::State::Work);
    pool->ReturnUI(badge);
    EXPECT_EQ(badge->Owner()->Parent(), screen);
    EXPECT_TRUE(badge->Owner()->ActiveSelf());
}

TEST_F(TessUIRecyclePoolTest, ACopyDestroyedWithItsScreenIsNotHandedOutAgain)
{
    TessUIRecyclePool* pool = TessUIRecyclePool::instance();
    SceneObject* screen = SceneObject::Create("Screen", root->Root());
    auto* kept = pool->GetUI<TessUIRecycle_NewIcon>(screen);
    kept->Return();
    // A returned copy destroyed by other means leaves a dead handle on the stack, skipped.
    engine::Destroy(kept->Owner());
    Step();
    // The dead handle was the only one on the stack, so skipping it leads to a new copy. kept
    // dangles by now, hence the check of the parent and no comparison with kept.
    auto* fresh = pool->GetUI<TessUIRecycle_NewIcon>(screen);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Owner()->Parent(), screen);
}

// Uses a plain TEST with its own world and log, because the fixture above would bring in the
// shipped templates.
TEST(TessUIRecyclePoolBuiltInTest, AMissingBuiltInGivesNoPool)
{
    engine::ScopedLogCapture logs;
    engine::TestWorld world;
    // Both singletons outlive a single test. The resource manager is started afresh without the
    // shipped templates, and the pool forgets any instance it had, so that instance() really has
    // to look for the built-in.
    QeResourceManager::ResetInstanceForTests();
    QeResourceManager::Instance().Init();
    TessUIRecyclePool::ResetInstanceForTests();
    EXPECT_EQ(TessUIRecyclePool::instance(), nullptr);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "UI/TessUIRecyclePool"));
    // A widget that was handed out by no pool gives itself back to nothing.
    auto* loose = engine::SceneObject::Create("Loose")->AddComponent<TessUIRecycle_NewIcon>();
    loose->SetState(TessUIRecycle::State::Work);
    loose->Return();
    // Still Work: with no pool to take it, the widget does not even change its state.
    EXPECT_EQ(loose->curState(), TessUIRecycle::State::Work);
    // Later tests must not inherit the manager that was set up here.
    QeResourceManager::ResetInstanceForTests();
}

} // namespace
