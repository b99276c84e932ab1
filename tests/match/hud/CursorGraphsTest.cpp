// The match panels' cursor graphs, each built from a bare panel object laid out as the panel's
// template: the loot grid's edges, the recipe tree's links and skipped nodes, and the mini-map's
// stick moves between areas.
#include "engine/platform/FakeServices.h"
#include "engine/runtime/SceneObject.h"
#include "input/CursorNode.h"
#include "match/hud/MatchCursorControllers.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

using M = CursorMover;

// Helpers for building a bare object tree and for reading where a cursor stands. The tree has to
// be laid out first, because the controllers are made from the objects they find in it.
class CursorGraphsTest : public engine::EngineFixture
{
protected:
    // Makes every object of a slash-separated path under `root` and places the last one.
    static engine::SceneObject* Place(engine::SceneObject* root, const std::string& path, float x, float y)
    {
        // Walks down the path and creates only what is missing, so "Map/1" and "Map/2" end up
        // under the same Map object. The position goes to the last object alone; parents keep
        // theirs.
        engine::SceneObject* at = root;
        size_t start = 0;
        while (start <= path.size())
        {
            // Without a further slash, find returns npos and min turns it into the end of the
            // path. For "A/B" the parts start at 0 and 2, and the next start of 4 is past the size
            // of 3, which ends the loop.
            const size_t slash = std::min(path.find('/', start), path.size());
            const std::string name = path.substr(start, slash - start);
            engine::SceneObject* child = at->Find(name);
            if (child == nullptr)
            {
                child = engine::SceneObject::Create(name);
                child->SetParent(at, false);
            }
            at = child;
            start = slash + 1;
        }
        at->SetPosition(engine::Vector3(x, y, 0.0f));
        return at;
    }
    // Gives the name of the object under the cursor, or an empty string when there is no node or
    // the node has no transform. A lost cursor therefore fails a comparison instead of crashing.
    static std::string Under(const BaseCursorController& cursor)
    {
        const CursorNode* node = cursor.p_currentNode();
        return node != nullptr && node->GetTransform() != nullptr ? node->GetTransform()->Name() : "";
    }

    engine::ScopedFakeServices services;
};

TEST_F(CursorGraphsTest, TheLootGridHasNoWrapAround)
{
    engine::SceneObject* panel = engine::SceneObject::Create("Ingame_Corpse");
    // Three columns and four rows, 100 apart. The integer division cuts towards zero, so n = 3
    // gives -2 / 3 = 0 for the first row and n = 5 gives -4 / 3 = -1, which is y = -100.
    for (int n = 1; n <= 12; ++n)
        Place(panel, "ItemParent/Inven_" + std::string(n < 10 ? "0" : "") + std::to_string(n),
              static_cast<float>((n - 1) % 3) * 100, static_cast<float>(-(n - 1) / 3) * 100);
    auto loot = MakeCursorController<CorpseCursorController>(panel);
    // The cursor starts on the panel itself, so the first move only enters the grid, at cell 1.
    EXPECT_EQ(Under(*loot), "Ingame_Corpse");
    struct Step
    {
        M move;
        const char* at;
    };
    // The moves form one walk, each starting where the last ended. A repeated name marks an edge:
    // RIGHT from 03, DOWN from 11 and LEFT from 07 all stay put instead of jumping to the other
    // side.
    const Step steps[] = {{M::DOWN, "Inven_01"},  {M::RIGHT, "Inven_02"}, {M::RIGHT, "Inven_03"},
                          {M::RIGHT, "Inven_03"}, {M::DOWN, "Inven_06"},  {M::DOWN, "Inven_09"},
                          {M::DOWN, "Inven_12"},  {M::LEFT, "Inven_11"},  {M::DOWN, "Inven_11"},
                          {M::UP, "Inven_08"},    {M::LEFT, "Inven_07"},  {M::LEFT, "Inven_07"}};
    for (const Step& step : steps)
    {
        loot->Move(step.move);
        EXPECT_EQ(Under(*loot), step.at);
    }
    // Node tags count without a leading zero, unlike the object names: tag "inven1" belongs to
    // Inven_01.
    EXPECT_TRUE(loot->GetCursorNode("inven1") != nullptr);
}

TEST_F(CursorGraphsTest, TheRecipeTreeLinksTheSecondMiddleToTheThirdBottomAndSkipsHiddenNodes)
{
    engine::SceneObject* book = engine::SceneObject::Create("Ingame_MakeItem");
    Place(book, "MakeParent/HighRank/Grid", 0, 300);
    Place(book, "MakeParent/MakeTree/Top_ItemSet", 0, 200);
    Place(book, "MakeParent/MakeTree/Middle_ItemSet_1", -100, 100);
    Place(book, "MakeParent/MakeTree/Middle_ItemSet_2", 100, 100);
    for (int n = 1; n <= 4; ++n)
    {
        // The four columns stand at x = -90, -30, 30 and 90, half on either side of the centre
        // line.
        Place(book, "MakeParent/MakeTree/Bottom_ItemSet_" + std::to_string(n),
              static_cast<float>(n) * 60 - 150, 0);
        Place(book, "MakeParent/MakeTree/More/More_0" + std::to_string(n), static_cast<float>(n) * 60 - 150,
              -100);
    }
    // Hidden before the controller is made. In the walk below, RIGHT from Bottom_ItemSet_3
    // therefore has nowhere to go and stays.
    book->Find("MakeParent/MakeTree/Bottom_ItemSet_4")->SetActive(false);
    auto tree = MakeCursorController<MakeItemCursorController>(book);
    struct Step
    {
        M move;
        const char* at;
    };
    const Step steps[] = {{M::DOWN, "Middle_ItemSet_1"}, {M::RIGHT, "Middle_ItemSet_2"},
                          {M::DOWN, "Bottom_ItemSet_3"}, {M::RIGHT, "Bottom_ItemSet_3"},
                          {M::LEFT, "Bottom_ItemSet_2"}, {M::UP, "Middle_ItemSet_1"},
                          {M::UP, "Top_ItemSet"},        {M::UP, "Top_ItemSet"}};
    for (const Step& step : steps)
    {
        tree->Move(step.move);
        EXPECT_EQ(Under(*tree), step.at);
    }
    // The last UP stayed: the higher-rank list is empty (no crafting book holds items here).
}

class MiniMapGraphTest : public CursorGraphsTest
{
protected:
    void SetUp() override
    {
        // All 22 areas are created at (1000, 1000), and a test then moves only those it needs.
        // Seen from the origin the others lie 45 degrees up to the right, which matters when
        // choosing a push direction for a new case.
        map = engine::SceneObject::Create("Ingame_MiniMap");
        for (int area = 1; area <= 22; ++area)
            Place(map, "Map/" + std::to_string(area), 1000, 1000);
    }
    // Moves an area that SetUp has already made, so the number must be from 1 to 22; Find's result
    // is used unchecked. The tests place their areas before calling Build.
    void At(int area, float x, float y) { map->Find("Map/" + std::to_string(area))->SetPosition({x, y, 0}); }
    std::unique_ptr<MiniMapCursorController> Build()
    {
        auto cursor = MakeCursorController<MiniMapCursorController>(map);
        return cursor;
    }

    engine::SceneObject* map = nullptr;
};

TEST_F(MiniMapGraphTest, APushFromA1ReachesB2OnlyWithin60Degrees)
{
    At(1, 0, 0);     // A1
    At(2, 300, 0);   // A3, straight right
    At(4, 100, -60); // B2, lower right
    At(9, 0, -300);  // C1, straight down
    struct Case
    {
        const char* what;
        engine::Vector2 push;
        const char* reached;
    };
    // Measured from A1, A3 lies at 0 degrees, B2 about 31 below the horizontal and C1 at 90 below.
    // A push at 45 below is 14 off B2 and 45 off both others. The upper-left push is at least 135
    // off all three.
    const Case cases[] = {
        {"towards B2", {100, -60}, "B2"},
        {"lower right at 45 degrees: B2 is 14 degrees off", {1, -1}, "B2"},
        {"right: A3 is nearer the push", {1, 0}, "A3"},
        {"upper left: nothing within 60 degrees", {-1, 1}, "A1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new cursor for each case, since a move that succeeds would change the starting area of
        // the next.
        auto cursor = Build();
        cursor->SetNode("A1");
        cursor->Move(c.push);
        EXPECT_EQ(cursor->GetCurrentNodeTag(), c.reached);
    }
    auto cursor = Build();
    cursor->SetNode("A1");
    // This is the overload that takes a direction and follows links, not the one that takes a
    // stick vector, so A3 straight to the right is not reached.
    cursor->Move(M::RIGHT);
    EXPECT_EQ(cursor->GetCurrentNodeTag(), "A1") << "areas have no direction links";
}

TEST_F(MiniMapGraphTest, APlayerInS1StartsThereAndLeavesForOneOfC4sNeighbours)
{
    // One map object carries two tags. The tag therefore has to be checked as well as the object:
    // at the start the tag is S1 while the object is "11".
    At(11, 0, 0);    // C4 and S1
    At(5, -200, 0);  // B3
    At(16, 0, -200); // D5
    auto cursor = Build();
    cursor->SetNode("S1");
    EXPECT_EQ(cursor->GetCurrentNodeTag(), "S1");
    EXPECT_EQ(Under(*cursor), "11");
    cursor->Move(engine::Vector2(0, -1));
    EXPECT_EQ(cursor->GetCurrentNodeTag(), "D5");
    // From D5 the shared spot lies straight up, while B3 is 45 degrees off. Two tags stand on that
    // spot, and the way back has to pick C4.
    cursor->Move(engine::Vector2(0, 1));
    EXPECT_EQ(cursor->GetCurrentNodeTag(), "C4") << "nothing links back to S1";
}

TEST_F(CursorGraphsTest, TheCharacterSlotsStandInTwoColumnsOfThree)
{
    engine::SceneObject* panel = engine::SceneObject::Create("Ingame_CharInfo");
    // Slots 1 to 3 go in the left column and 4 to 6 in the right, with y = 0, -100 and -200 from
    // the top. Slot 6 gives 5 % 3 = 2, so it stands at -200 beside slot 3.
    for (int n = 1; n <= 6; ++n)
        Place(panel, "Info/Equip_" + std::to_string(n), n <= 3 ? -100.0f : 100.0f,
              static_cast<float>(-((n - 1) % 3)) * 100);
    auto character = MakeCursorController<CharacterCursorController>(panel);
    EXPECT_EQ(character->GetCurrentNodeTag(), "defaultNode");
    // One continuous walk down the left column, across to the right and back. It stays put at the
    // bottom (DOWN from leg) and at the left side (LEFT from arm).
    const std::pair<M, const char*> steps[] = {{M::DOWN, "weapon"}, {M::DOWN, "arm"}, {M::RIGHT, "cloth"},
                                               {M::DOWN, "leg"},    {M::DOWN, "leg"}, {M::LEFT, "trinket"},
                                               {M::UP, "arm"},      {M::LEFT, "arm"}, {M::UP, "weapon"}};
    for (const auto& [move, tag] : steps)
    {
        character->Move(move);
        EXPECT_EQ(character->GetCurrentNodeTag(), tag);
    }
    // Cancel brings the cursor from a slot back to the node it started on.
    character->Cancel();
    EXPECT_EQ(character->GetCurrentNodeTag(), "defaultNode");
}

} // namespace
