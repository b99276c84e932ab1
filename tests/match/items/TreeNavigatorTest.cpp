// The navigator's plan: targets of each kind, pruning below held items, repeated materials, the
// area statuses after a restriction, the row order, and how the navigator sets and ends a target.
#include "NavigatorFixture.h"
#include "match/state/IngameEventManager.h"

#include <gtest/gtest.h>
#include <ostream>
#include <tuple>

namespace
{

using match_test::NavigatorFixture;
using namespace match_test::navi;
namespace M = Varnholt::Model;
using RowList = std::vector<std::string>;

class TreeNavigatorTest : public NavigatorFixture
{
};

TEST_F(TreeNavigatorTest, BeforeAnyTargetTheNavigatorAsksForOneAndAnswersNo)
{
    EXPECT_EQ(Desc(), "도감에서 목표를 선택해주세요.");
    EXPECT_FALSE(navigator->IsExistTarget());
    EXPECT_FALSE(navigator->IsTarget(kSpear));
    EXPECT_FALSE(navigator->IsMaterial(kKnife));
    // Events without a target build nothing.
    Hold({kKnife});
    EXPECT_EQ(navigator->p_recipe(), nullptr);
}

// What each kind of target plans, before and after the player picks things up.
struct PlanCase
{
    const char* name;
    int32_t target;
    std::vector<int32_t> held;
    RowList rows;
    bool pickable;
    bool stackable;
    friend void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }
};

class TreeNavigatorPlanTest : public TreeNavigatorTest, public ::testing::WithParamInterface<PlanCase>
{
};

TEST_P(TreeNavigatorPlanTest, PlansTheTree)
{
    const PlanCase& c = GetParam();
    navigator->OnClickTarget(c.target);
    Hold(c.held);
    ASSERT_TRUE(navigator->IsTarget(c.target));
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(navigator->p_isPickableTarget(), c.pickable);
    EXPECT_EQ(navigator->p_isStackableTarget(), c.stackable);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, TreeNavigatorPlanTest,
    ::testing::Values(
        // Lower grades first; in a grade weapons first, the rest in the recipe's order.
        PlanCase{"Craftable",
                 kLance,
                 {},
                 {"301:0", "201:1", "202:1", "101:2", "103:2", "102:2", "105:2"},
                 false,
                 false},
        // Held rows come first in their grade.
        PlanCase{"HeldMaterialFirst",
                 kLance,
                 {kCloth},
                 {"301:0", "201:1", "202:1", "102:2:held", "101:2", "103:2", "105:2"},
                 false,
                 false},
        // A held intermediate keeps its row; everything below it goes.
        PlanCase{"PrunedBelowHeld",
                 kLance,
                 {kSpear},
                 {"301:0", "201:1:held", "202:1", "102:2", "105:2"},
                 false,
                 false},
        // One stick held counts for both places that need it.
        PlanCase{"NeededTwice",
                 kHalberd,
                 {kStick},
                 {"302:0", "201:1", "204:1", "103:2:held", "103:2:held", "101:2", "104:2"},
                 false,
                 false},
        // A held item nested in another held item drops nothing outside them: the grip still
        // needs its own spear's knife and stick.
        PlanCase{"NestedHeld",
                 kRelic,
                 {kRack, kShaft},
                 {"501:0", "502:1:held", "504:1", "505:2", "105:2", "201:3", "104:3", "101:4", "103:4"},
                 false,
                 false},
        // A stackable target is sought again after it is made: its own row is never held.
        PlanCase{"StackableHeld", kSnare, {kSnare, kRope}, {"203:0", "105:1:held", "104:1"}, false, true},
        // A target without a recipe is one row, and stays the target once held.
        PlanCase{"Pickable", kKnife, {}, {"101:0"}, true, false},
        PlanCase{"PickableHeld", kKnife, {kKnife}, {"101:0:held"}, true, false}),
    [](const ::testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

TEST_F(TreeNavigatorTest, EquipmentCountsAsHeld)
{
    navigator->OnClickTarget(kLance);
    Equip(static_cast<int32_t>(ItemType::WEAPON), kSpear);
    EXPECT_EQ(Rows(), (RowList{"301:0", "201:1:held", "202:1", "102:2", "105:2"}));
}

TEST_F(TreeNavigatorTest, ACraftedTargetNowHeldEndsTheNavigation)
{
    navigator->OnClickTarget(kSpear);
    ASSERT_TRUE(navigator->IsExistTarget());
    EXPECT_EQ(Desc(), "목표 : " + Name(kSpear));
    EXPECT_EQ(navigator->p_listPanel()->p_status(), NavigatorTreeListPanel::Status::Opened);

    Hold({kSpear});
    EXPECT_EQ(Desc(), "다른 목표를 선택해주세요.");
    EXPECT_FALSE(navigator->IsExistTarget());
    EXPECT_FALSE(navigator->IsMaterial(kKnife));
    EXPECT_EQ(navigator->p_listPanel()->p_status(), NavigatorTreeListPanel::Status::Closed);
    EXPECT_EQ(navigator->p_targetingNavi()->p_recipe().targetItem, 0);
    // Later events plan nothing.
    Hold({});
    EXPECT_EQ(navigator->p_recipe(), nullptr);
}

TEST_F(TreeNavigatorTest, ChoosingAnAlreadyHeldCraftableTargetClearsItAtOnce)
{
    Hold({kSpear});
    navigator->OnClickTarget(kSpear);
    EXPECT_FALSE(navigator->IsExistTarget());
    EXPECT_EQ(Desc(), "다른 목표를 선택해주세요.");
}

TEST_F(TreeNavigatorTest, ANewTargetReplacesTheOld)
{
    navigator->OnClickTarget(kLance);
    navigator->OnClickTarget(kSnare);
    EXPECT_TRUE(navigator->IsTarget(kSnare));
    EXPECT_FALSE(navigator->IsTarget(kLance));
    EXPECT_EQ(Rows(), (RowList{"203:0", "105:1", "104:1"}));
}

TEST_F(TreeNavigatorTest, ZeroAndUnknownCodesAreIgnored)
{
    navigator->OnClickTarget(kLance);
    navigator->OnClickTarget(0);
    navigator->OnClickTarget(7777);
    EXPECT_TRUE(navigator->IsTarget(kLance));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "item 7777 is not in the item table"));
}

TEST_F(TreeNavigatorTest, IsMaterialAnswersForEveryRowOfThePlan)
{
    navigator->OnClickTarget(kLance);
    for (int32_t code : {kLance, kSpear, kBandage, kKnife, kStick, kCloth, kRope})
        EXPECT_TRUE(navigator->IsMaterial(code)) << code;
    EXPECT_FALSE(navigator->IsMaterial(kStone));
    // Rows dropped below a held item are no longer materials.
    Hold({kSpear});
    EXPECT_FALSE(navigator->IsMaterial(kKnife));
    EXPECT_TRUE(navigator->IsMaterial(kSpear));
}

TEST_F(TreeNavigatorTest, ARestrictionEventChangesTheAreaStatusesOfTheNextPlan)
{
    navigator->OnClickTarget(kSpear);
    auto statusOf = [this](int32_t code)
    {
        std::vector<std::pair<int32_t, M::FieldStatus>> statuses;
        for (const NaviTreeItem& row : *navigator->p_recipe()->materials)
            if (row.item->code == code && row.fields)
                for (const auto& [area, status] : *row.fields)
                    statuses.emplace_back(area, status);
        return statuses;
    };
    using S = M::FieldStatus;
    using Statuses = std::vector<std::pair<int32_t, M::FieldStatus>>;
    EXPECT_EQ(statusOf(kKnife), (Statuses{{1, S::Normal}, {2, S::Normal}}));

    const RowList before = Rows();
    game().SetFieldInfo(std::vector<int32_t>{1}, std::vector<int32_t>{4}, {}, 1);
    EXPECT_EQ(statusOf(kKnife), (Statuses{{1, S::Ban}, {2, S::Normal}}));
    EXPECT_EQ(statusOf(kStick), (Statuses{{2, S::Normal}, {4, S::PreBan}}));
    EXPECT_EQ(Rows(), before);
    // An area both restricted and announced shows the announcement.
    game().SetFieldInfo(std::vector<int32_t>{1, 4}, std::vector<int32_t>{4}, {}, 2);
    EXPECT_EQ(statusOf(kStick), (Statuses{{2, S::Normal}, {4, S::PreBan}}));
}

TEST_F(TreeNavigatorTest, ThePlanIsHandedOverWithTheTargetChangedFlagOnlyWhenItChanged)
{
    std::vector<bool> flags;
    TreeNavigator model([&flags](const std::shared_ptr<const NavigatorTreeRecipe>&, bool changed)
                        { flags.push_back(changed); });
    model.SetTargetItem(kLance, false, false);
    Hold({kCloth});
    Equip(static_cast<int32_t>(ItemType::WEAPON), kKnife);
    player().currentFieldType = 3;
    Ingame::inst->eventManager().OnFieldUpdate.Invoke();
    EXPECT_EQ(flags, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(model.p_haveItems(), (std::vector<int32_t>{kCloth, kKnife}));
    model.RemoveTarget();
    Hold({});
    EXPECT_EQ(flags.size(), 4u);
}

// The row order: grade, then held, then weapons, armour and traps; rows equal in all three keep
// the order they came in.
struct SortCase
{
    const char* name;
    std::vector<std::tuple<int32_t, int32_t, bool>> nodes; // code, grade, held
    std::vector<int32_t> order;
    friend void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }
};

class TreeNavigatorSortTest : public TreeNavigatorTest, public ::testing::WithParamInterface<SortCase>
{
};

TEST_P(TreeNavigatorSortTest, SortsStably)
{
    std::vector<NavigatorMaterial> nodes;
    for (const auto& [code, grade, held] : GetParam().nodes)
    {
        NavigatorMaterial node;
        node.item = &GameDB::TableOf(GameDB::item).Find(code);
        node.targetItem = node.item;
        node.treeGrade = grade;
        node.isHaveItem = held;
        nodes.push_back(node);
    }
    const auto rows = TreeNavigator::GetTreeItemList(nodes);
    ASSERT_TRUE(rows.has_value());
    std::vector<int32_t> order;
    for (const NaviTreeItem& row : *rows)
        order.push_back(row.item->code);
    EXPECT_EQ(order, GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, TreeNavigatorSortTest,
    ::testing::Values(SortCase{"GradeFirst",
                               {{kCloth, 2, false}, {kSpear, 1, false}, {kLance, 0, false}},
                               {kLance, kSpear, kCloth}},
                      SortCase{"HeldBeforeWeapon", {{kKnife, 1, false}, {kCloth, 1, true}}, {kCloth, kKnife}},
                      SortCase{"WeaponOrTrapBeforeOthers",
                               {{kCloth, 1, false}, {kSnare, 1, false}, {kKnife, 1, false}},
                               {kSnare, kKnife, kCloth}},
                      SortCase{"EqualRowsKeepTheirOrder",
                               {{kRope, 1, false},
                                {kCloth, 1, false},
                                {kStone, 1, false},
                                {kStick, 1, false},
                                {kCloth, 1, false}},
                               {kRope, kCloth, kStone, kStick, kCloth}}),
    [](const ::testing::TestParamInfo<SortCase>& info) { return std::string(info.param.name); });

TEST_F(TreeNavigatorTest, AnEmptyNodeListGivesNoRowsAndALogLine)
{
    EXPECT_FALSE(TreeNavigator::GetTreeItemList(std::vector<NavigatorMaterial>{}).has_value());
    EXPECT_FALSE(TreeNavigator::GetTreeItemList(std::nullopt).has_value());
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[TreeNavigator.GetTreeItem] list is null"));
}

} // namespace
