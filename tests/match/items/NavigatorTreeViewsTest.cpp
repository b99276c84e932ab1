// The navigator's tree list on its shipped template: the rows' texts and marks, the indented
// layout, the background's height and scrolling, the where-found texts following the player, the
// fold, and what a bad hand-over leaves.
#include "NavigatorFixture.h"
#include "engine/ui/UIDump.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>

namespace
{

using match_test::NavigatorFixture;
using namespace match_test::navi;

// Clicks a target or changes what the player holds, then reads back what the tree list has drawn:
// row texts, icons, positions and the background's size. RowOf finds a row by item code and
// Entries gives the row area, so a typical test is a navigator call followed by a look at those
// two. The list redraws by itself after Hold and SetFieldInfo, whereas a directly assigned field
// type is followed by UpdateCurrentMap. A parameterised suite covers the height, and a second
// fixture at the end swaps in a twelve-area map for the every-area text.
class NavigatorTreeViewsTest : public NavigatorFixture
{
protected:
    // A missing row yields a marker text with the code, so a comparison fails with a readable
    // message instead of following a null pointer.
    std::string Text(int32_t code) const
    {
        NavigatorTreeEntry* row = RowOf(code);
        return row != nullptr ? row->p_text() : "<no row " + std::to_string(code) + ">";
    }
    engine::ui::UISprite* Background() const { return Entries()->p_background(); }
    // The position is relative to the parent object, and a material's row hangs under the row it
    // belongs to, so nested rows do not give list coordinates.
    static engine::Vector3 At(const NavigatorTreeEntry* row) { return row->Owner()->LocalPosition(); }
};

// How high the row area grows, and when it scrolls.
struct HeightCase
{
    const char* name;
    int32_t target;
    // Counts the target's own entry even when it is hidden: the spear and its two materials make
    // 3.
    size_t rows;
    // Visible rows times 20 plus 7, capped at 300. Fifteen entries with a hidden target leave 14
    // rows, 14 * 20 + 7 = 287; sixteen leave 15 rows, which would need 307, so the height stops at
    // 300 and the list scrolls.
    int32_t height;
    bool scrolling;
    friend void PrintTo(const HeightCase& c, std::ostream* os) { *os << c.name; }
};

class NavigatorTreeHeightTest : public NavigatorTreeViewsTest,
                                public ::testing::WithParamInterface<HeightCase>
{
};

TEST_P(NavigatorTreeHeightTest, SizesTheBackground)
{
    const HeightCase& c = GetParam();
    navigator->OnClickTarget(c.target);
    // The sizes below mean nothing for another number of rows, so a wrong count ends the case
    // here.
    ASSERT_EQ(Entries()->p_shownEntries().size(), c.rows);
    EXPECT_EQ(Background()->Height(), c.height);
    EXPECT_EQ(Entries()->p_isScrolling(), c.scrolling);
    // The background follows the longest row text plus 14, with 20 more when the scrollbar needs
    // room, and does not go below minWidth.
    const int32_t width =
        std::max(NavigatorTreeEntries::minWidth, Entries()->GetLongestWidth() + 14 + (c.scrolling ? 20 : 0));
    EXPECT_EQ(Background()->Width(), width);
    EXPECT_EQ(Entries()->p_scrollPanel()->BaseClipSize().x, static_cast<float>(width));
    // The clip area keeps its full height of 300 even for a one-row plan; the background is what
    // shrinks.
    EXPECT_EQ(Entries()->p_scrollPanel()->BaseClipSize().y, 300.0f);
    EXPECT_EQ(root->Find("TreeListPanel/materialList/scrollbar")->ActiveSelf(), c.scrolling);
}

// The case names become part of the test names, which GoogleTest limits to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Plans, NavigatorTreeHeightTest,
                         ::testing::Values(HeightCase{"PickableOneRow", kKnife, 1, 27, false},
                                           // The hidden target row gives its place to its two materials.
                                           HeightCase{"TwoBasicMaterials", kSpear, 3, 47, false},
                                           HeightCase{"FifteenRows", kBolt, 15, 287, false},
                                           HeightCase{"SixteenRowsScroll", kCrown, 16, 300, true}),
                         [](const ::testing::TestParamInfo<HeightCase>& info)
                         { return std::string(info.param.name); });

TEST_F(NavigatorTreeViewsTest, APickableTargetShowsItsOwnRowWithWhereItIsFound)
{
    navigator->OnClickTarget(kKnife);
    NavigatorTreeEntry* row = RowOf(kKnife);
    ASSERT_NE(row, nullptr);
    // Area 2 is bold because the player stands there when the test begins.
    EXPECT_EQ(row->p_text(), Name(kKnife) + " : " + AreaName(1) + ", [b]" + AreaName(2) + "[/b]");
    EXPECT_TRUE(row->p_descShown());
    EXPECT_TRUE(row->p_iconBgShown());
    EXPECT_FALSE(row->p_iconShown());
    // Held, it keeps its text and shows the white mark.
    Hold({kKnife});
    // The row is looked up again because Hold redraws the plan and rows are pooled, so the earlier
    // pointer need not stand for the same item.
    row = RowOf(kKnife);
    EXPECT_TRUE(row->p_iconShown());
    EXPECT_EQ(row->p_icon()->GetColor(), engine::Color::White());
    EXPECT_EQ(row->p_text(), Name(kKnife) + " : " + AreaName(1) + ", [b]" + AreaName(2) + "[/b]");
}

TEST_F(NavigatorTreeViewsTest, ACraftableTargetsMaterialsTakeItsPlaceIndentedBelowEachOther)
{
    navigator->OnClickTarget(kLance);
    NavigatorTreeEntry* target = RowOf(kLance);
    NavigatorTreeEntry* spear = RowOf(kSpear);
    NavigatorTreeEntry* bandage = RowOf(kBandage);
    ASSERT_TRUE(target && spear && bandage);
    // A craftable target keeps its entry as the parent of the others but shows neither text nor
    // icon background, which is why its first material can sit at offset zero.
    EXPECT_FALSE(target->p_descShown());
    EXPECT_FALSE(target->p_iconBgShown());
    EXPECT_EQ(target->p_materialEntry1(), spear);
    EXPECT_EQ(target->p_materialEntry2(), bandage);
    EXPECT_EQ(At(target), root->Find("TreeListPanel/materialList/startingPosition")->LocalPosition());
    // Under the hidden target: the spear's subtree (three rows), then the bandage.
    EXPECT_EQ(spear->Owner()->Parent(), target->Owner());
    EXPECT_EQ(At(spear), (engine::Vector3{0, 0, 0}));
    // The spear's subtree takes three rows of 20 (spear, knife, stick), so the bandage starts at
    // -60. Materials one level down shift 15 to the right and start 20 below their own parent.
    EXPECT_EQ(At(bandage), (engine::Vector3{0, -60, 0}));
    EXPECT_EQ(At(RowOf(kKnife)), (engine::Vector3{15, -20, 0}));
    EXPECT_EQ(RowOf(kKnife)->Owner()->Parent(), spear->Owner());
    EXPECT_EQ(At(RowOf(kStick)), (engine::Vector3{15, -40, 0}));
    EXPECT_EQ(At(RowOf(kCloth)), (engine::Vector3{15, -20, 0}));
    EXPECT_EQ(RowOf(kCloth)->Owner()->Parent(), bandage->Owner());
    // Six visible rows of 20: spear, knife, stick, bandage, cloth and rope. The hidden target adds
    // nothing.
    EXPECT_FLOAT_EQ(target->GetTotalHeight(), 120.0f);
}

TEST_F(NavigatorTreeViewsTest, RowTextsTellWhatIsHeldCraftableOrWhereToLook)
{
    navigator->OnClickTarget(kLance);
    // A crafted item without an area: its name alone; a random drop; a placed material.
    EXPECT_EQ(Text(kSpear), Name(kSpear));
    EXPECT_FALSE(RowOf(kSpear)->p_iconShown());
    EXPECT_EQ(Text(kRope), Name(kRope) + " : [FB0BFFFF]발견 위치 불명[-]");
    EXPECT_EQ(Text(kCloth), Name(kCloth) + " : " + AreaName(3));

    // Both materials of the spear held: it can be made now.
    Hold({kKnife, kStick});
    EXPECT_EQ(Text(kSpear), Name(kSpear) + " 제작 가능");
    EXPECT_TRUE(RowOf(kSpear)->p_iconShown());
    // Green marks a row that can be crafted now, while a held row gets the white mark.
    EXPECT_EQ(RowOf(kSpear)->p_icon()->GetColor(), (engine::Color{51.0f / 255.0f, 1.0f, 0.0f, 1.0f}));
    // A held row of a craftable target gives no area.
    EXPECT_EQ(Text(kKnife), Name(kKnife));
    EXPECT_TRUE(RowOf(kKnife)->p_iconShown());
}

TEST_F(NavigatorTreeViewsTest, AnItemInEveryAreaOfTheMapIsFoundEverywhere)
{
    // The snare is chosen because the stone, one of its materials, lies in every area of the map;
    // the row then prints one phrase instead of a list.
    navigator->OnClickTarget(kSnare);
    EXPECT_EQ(Text(kStone), Name(kStone) + " : 모든 지역");
}

TEST_F(NavigatorTreeViewsTest, TheCurrentAreaTurnsBoldWhereverItIsListed)
{
    navigator->OnClickTarget(kSpear);
    EXPECT_EQ(Text(kKnife), Name(kKnife) + " : " + AreaName(1) + ", [b]" + AreaName(2) + "[/b]");
    EXPECT_EQ(Text(kStick), Name(kStick) + " : [b]" + AreaName(2) + "[/b], " + AreaName(4));

    player().currentFieldType = 4;
    // The line above only assigns the field, so this call is what makes the rows rewrite their
    // area texts.
    navigator->UpdateCurrentMap();
    EXPECT_EQ(Text(kKnife), Name(kKnife) + " : " + AreaName(1) + ", " + AreaName(2));
    EXPECT_EQ(Text(kStick), Name(kStick) + " : " + AreaName(2) + ", [b]" + AreaName(4) + "[/b]");
}

TEST_F(NavigatorTreeViewsTest, RestrictedAndAnnouncedAreasAreMarked)
{
    navigator->OnClickTarget(kSpear);
    // The first list holds the restricted areas and the second the announced ones. Area 2 is both
    // announced and the player's own, so its colour tag sits inside the bold tag; a change in that
    // nesting breaks the expected text.
    game().SetFieldInfo(std::vector<int32_t>{1}, std::vector<int32_t>{2}, {}, 1);
    EXPECT_EQ(Text(kKnife),
              Name(kKnife) + " : [6E6765FF]" + AreaName(1) + "[-], [b][F08B2F]" + AreaName(2) + "[-][/b]");
}

TEST_F(NavigatorTreeViewsTest, TheSameItemTwiceAtOneDepthLinksOneRowToEachParent)
{
    // Both the spear and the staff need a stick at grade 2.
    navigator->OnClickTarget(kHalberd);
    NavigatorTreeEntry* spear = RowOf(kSpear);
    NavigatorTreeEntry* staff = RowOf(kStaff);
    ASSERT_TRUE(spear && staff);
    ASSERT_TRUE(spear->IsExistMaterial());
    ASSERT_TRUE(staff->IsExistMaterial());
    // The stick is the spear's second material but the staff's first, hence the different
    // accessors. RowOf could not tell the two rows apart, as both carry the same item code.
    EXPECT_NE(spear->p_materialEntry2(), staff->p_materialEntry1());
    EXPECT_EQ(spear->p_materialEntry2()->GetTreeItem()->item->code, kStick);
    EXPECT_EQ(staff->p_materialEntry1()->GetTreeItem()->item->code, kStick);
}

TEST_F(NavigatorTreeViewsTest, RowsArePooledAndHiddenWhenAShorterPlanFollows)
{
    navigator->OnClickTarget(kBolt);
    const size_t pool = Entries()->p_entries().size();
    EXPECT_EQ(pool, 15u);
    navigator->OnClickTarget(kKnife);
    EXPECT_EQ(Entries()->p_entries().size(), pool);
    size_t shown = 0;
    // The pool keeps its 15 entries after the one-row plan, so the shown rows are counted by their
    // active objects rather than by the pool's size.
    for (const auto& entry : Entries()->p_entries())
        shown += entry->Owner()->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1u);
}

TEST_F(NavigatorTreeViewsTest, FoldingRemembersTheSizeAndReopensAtIt)
{
    navigator->OnClickTarget(kSpear);
    NavigatorTreeListPanel* panel = navigator->p_listPanel();
    ASSERT_EQ(panel->p_status(), NavigatorTreeListPanel::Status::Opened);
    // The arrow is flipped by a negative y scale while the list is open and returns to scale one
    // when folded.
    EXPECT_EQ(root->Find("TreeListPanel/arrow")->LocalScale(), (engine::Vector3{1, -1, 1}));

    panel->OnClickFoldButton();
    EXPECT_EQ(panel->p_status(), NavigatorTreeListPanel::Status::Closed);
    EXPECT_FALSE(root->Find("TreeListPanel/listObject")->ActiveSelf());
    EXPECT_FALSE(Entries()->Owner()->ActiveSelf());
    EXPECT_EQ(Background()->Height(), 0);
    EXPECT_EQ(root->Find("TreeListPanel/arrow")->LocalScale(), engine::Vector3::One());
    // A plan drawn while folded is remembered for the reopening.
    Hold({kKnife});
    // Drawing while folded must not bring the background back; the new size waits until the panel
    // reopens.
    EXPECT_EQ(Background()->Height(), 0);

    panel->OnClickFoldButton();
    EXPECT_EQ(panel->p_status(), NavigatorTreeListPanel::Status::Opened);
    // The held knife keeps its row, so the plan still has two visible rows: 2 * 20 + 7 = 47.
    EXPECT_EQ(Background()->Height(), 47);
    EXPECT_GE(Background()->Width(), NavigatorTreeEntries::minWidth);
}

TEST_F(NavigatorTreeViewsTest, ThePanelOpensOnlyWithATarget)
{
    NavigatorTreeListPanel* panel = navigator->p_listPanel();
    // With no target the fold button leaves the panel closed.
    panel->OnClickFoldButton();
    EXPECT_EQ(panel->p_status(), NavigatorTreeListPanel::Status::Closed);
    navigator->OnOpenMaterialList();
    EXPECT_EQ(panel->p_status(), NavigatorTreeListPanel::Status::Closed);
    // Without a target the description's tap opens the target list instead.
    EXPECT_TRUE(navigator->IsOpendTargetSelectPanel());
    // The list fades in, then out before it is hidden; a close while it fades in is not taken.
    Step(1.0);
    navigator->CloseTargetSelectPanel();
    Step(1.0);
    EXPECT_FALSE(navigator->IsOpendTargetSelectPanel());
}

TEST_F(NavigatorTreeViewsTest, ABadHandOverIsLoggedAndLeavesTheRows)
{
    navigator->OnClickTarget(kSpear);
    const std::string before = Text(kKnife);
    // Both kinds of bad input are tried in turn: no recipe at all, then a recipe without a
    // material list. Each has its own error line, and neither may clear the rows drawn before.
    Entries()->UpdateMaterials(nullptr);
    EXPECT_TRUE(
        logs->Contains(engine::LogLevel::Error, "[NavigatorTreeEntries.UpdateMaterials] recipe is null"));
    Entries()->UpdateMaterials(std::make_shared<const NavigatorTreeRecipe>());
    EXPECT_TRUE(
        logs->Contains(engine::LogLevel::Error, "[NavigatorTreeEntries.UpdateMaterials] materials is null"));
    EXPECT_EQ(Text(kKnife), before);
    EXPECT_EQ(Background()->Height(), 47);
}

TEST_F(NavigatorTreeViewsTest, TheScreenDumpShowsTheRows)
{
    navigator->OnClickTarget(kSpear);
    Step(0.0);
    const std::string dump = engine::ui::DumpUI({.under = root});
    EXPECT_NE(dump.find("TreeEntry_1/desc"), std::string::npos) << dump;
    EXPECT_NE(dump.find(Name(kStick)), std::string::npos) << dump;
    EXPECT_NE(dump.find("목표 : " + Name(kSpear)), std::string::npos) << dump;
}

TEST_F(NavigatorTreeViewsTest, InitStartsTheRowAreaAfresh)
{
    navigator->OnClickTarget(kSpear);
    navigator->Init();
    // Init empties the pool itself, unlike a shorter plan, which only hides the spare rows.
    EXPECT_TRUE(Entries()->p_entries().empty());
    EXPECT_EQ(Background()->Width(), NavigatorTreeEntries::minWidth);
    EXPECT_EQ(Background()->Height(), 0);
    // The model and its target survive: the next event draws the plan again.
    Hold({kKnife});
    EXPECT_EQ(Entries()->p_shownEntries().size(), 3u);
}

} // namespace

namespace
{

using match_test::NavigatorFixture;
using namespace match_test::navi;

// The team matches play the ROVEV map, which has twelve areas.
class NavigatorTreeViewsRovevTest : public NavigatorFixture
{
protected:
    // The base fixture is set up first, then its area table and match are replaced. The stone lies
    // in all twelve areas and the stick in every one but 112, which puts the two items on either
    // side of the every-area rule.
    void SetUp() override
    {
        NavigatorFixture::SetUp();
        FieldTypeDB::Model fields;
        for (int32_t code = 101; code <= 112; ++code)
        {
            FieldTypeData area;
            area.code = code;
            area.mapType = MapType::ROVEV;
            area.fixedItems.Set(kStone, 1);
            if (code != 112)
                area.fixedItems.Set(kStick, 1);
            fields.fields.push_back(area);
        }
        GameDB::fieldType = std::make_shared<const FieldTypeDB>(std::move(fields));
        Varnholt::Model::MyInfoData data;
        data.mode = static_cast<int32_t>(PlayMode::TEAM);
        data.fieldType = 101;
        Varnholt::Model::FieldCharacter me;
        me.userNickname = "Ansel";
        data.fieldCharacter = me;
        // Starts a new match from this data, so the player's current area is set again after it.
        Ingame::Init(data);
        player().currentFieldType = 101;
    }
    std::string RowText(int32_t code) const
    {
        NavigatorTreeEntry* row = RowOf(code);
        return row != nullptr ? row->p_text() : "<no row>";
    }
};

TEST_F(NavigatorTreeViewsRovevTest, TwelveAreasAreEveryAreaAndElevenAreListed)
{
    // The count of twelve applies to this map, so the test stops if the match runs on another.
    ASSERT_EQ(game().GetMapType(), MapType::ROVEV);
    navigator->OnClickTarget(kStone);
    EXPECT_EQ(RowText(kStone), Name(kStone) + " : 모든 지역");

    navigator->OnClickTarget(kStick);
    // The player stands in 101, so that area is bold; 102 to 111 follow in code order, and 112 is
    // absent because it has no stick.
    std::string areas = "[b]" + AreaName(101) + "[/b]";
    for (int32_t code = 102; code <= 111; ++code)
        areas += ", " + AreaName(code);
    EXPECT_EQ(RowText(kStick), Name(kStick) + " : " + areas);
    // The plan follows the new match's events.
    Hold({kStick});
    EXPECT_TRUE(RowOf(kStick)->p_iconShown());
}

} // namespace
