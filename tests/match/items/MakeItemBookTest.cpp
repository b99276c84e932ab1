// The crafting book's make face from its shipped template: the recipe tree with its held marks,
// greying and lines, the navigation and its history, the details, the drop areas, the target
// button and the craft in scripted play.
#include "MakeItemFixture.h"

#include "data/GlobalConfig.h"
#include "data/tables/SkillDB.h"
#include "engine/assets/TextureAsset.h"
#include "engine/ui/UIDump.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "match/Ingame.h"
#include "model/records/MatchStartRecords.h"
#include "model/records/TeamRecords.h"
#include "services/QeGameManager.h"

#include <gtest/gtest.h>

namespace
{

namespace M = Varnholt::Model;
using match_test::MakeItemFixture;

// Expected line colours come from the same configuration the game uses, so a change of palette
// needs no change here.
const engine::Color kOn = engine::Color::FromRgba32(GlobalConfig::color32_MakeLineOn);
const engine::Color kOff = engine::Color::FromRgba32(GlobalConfig::color32_MakeLineOff);

// The recipes used here form a chain: Ore and Coal make the Blade, Blade and Hilt the Sword, Sword
// and Gem the Greatsword. The top node holds the root item, the middle nodes its two materials,
// and the bottom nodes the materials of those, 1 and 2 under the first middle node, 3 and 4 under
// the second.
class MakeItemBookTest : public MakeItemFixture
{
protected:
    // Held marks of the six lower nodes and the shown nodes, as one line: "M1+ M2- B1+ ..." with
    // '+' for a shown mark; hidden nodes are left out.
    std::string Marks() const
    {
        // Each entry begins with a space, so a non-empty result does too, and a final 'g' stands
        // for a greyed node, as in " M1- M2-g". The result is empty when all six lower nodes are
        // hidden.
        std::string line;
        for (int i = 0; i < 2; ++i)
            if (book->p_middle(i).p_isShown())
                line += " M" + std::to_string(i + 1) + (book->p_middle(i).GetActiveHave() ? "+" : "-") +
                        (book->p_middle(i).p_isGray() ? "g" : "");
        for (int i = 0; i < 4; ++i)
            if (book->p_bottom(i).p_isShown())
                line += " B" + std::to_string(i + 1) + (book->p_bottom(i).GetActiveHave() ? "+" : "-") +
                        (book->p_bottom(i).p_isGray() ? "g" : "");
        return line;
    }
    // Switches the test from networked to scripted play, where moves and crafts change the local
    // player directly. Call it before opening the book, since it replaces the match and its
    // player.
    void GoScripted()
    {
        // The facade has to go at once, because the check below requires that no socket instance
        // is left. The pointer is cleared so that it does not dangle.
        engine::DestroyImmediate(facade->Owner());
        facade = nullptr;
        Ingame::InitScenario();
        // A scripted scene names its map through its match information, as the prologue's
        // set-up and a scenario's load do; the scripted context alone has none.
        Ingame::inst->game().Update(Varnholt::Model::MyInfoData{});
        ASSERT_EQ(Ingame_Socket::Instance(), nullptr);
        // The cast gives null unless the current player is the scripted one.
        scripted = dynamic_cast<ScenarioPlayerContext*>(&Ingame::inst->player());
        ASSERT_NE(scripted, nullptr);
    }
    // Null until GoScripted has run; used to read and set the area the player stands in.
    ScenarioPlayerContext* scripted = nullptr;
};

TEST_F(MakeItemBookTest, AnItemNotCraftableOnTheMapShowsOnlyTheGreyTopNode)
{
    // Holding the item shows that the held mark and the greying are independent: the top node gets
    // both.
    SetBag({kHilt});
    OpenOn(kHilt);
    EXPECT_TRUE(book->p_top().p_isShown());
    EXPECT_TRUE(book->p_top().p_isGray());
    EXPECT_TRUE(book->p_top().GetActiveHave()) << "the bag holds it";
    EXPECT_TRUE(Shown(Part("MakeParent/MakeTree/Label_NoMake")));
    // An empty string means that neither middle nor bottom nodes are shown.
    EXPECT_EQ(Marks(), "");
    for (const char* group : {"Top", "Left", "Right"})
        EXPECT_FALSE(Shown(Part(std::string("MakeParent/MakeTree/LineSet/") + group))) << group;
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(Shown(Part("MakeParent/MakeTree/More/More_0" + std::to_string(i))));
    EXPECT_FALSE(book->p_makeEnabled());
    // The text looked for says that the item can only be made by crafting, which must not appear
    // for an item without a recipe here.
    EXPECT_EQ(book->p_label("MakeParent/DropInfo/Label_Detail").find("제작으로만 만들 수 있습니다"), std::string::npos);

    // A recipe of the other map only does not make it craftable here.
    ItemDB::Model model;
    AddRow(model, kOre, ItemType::MATERIAL);
    AddRow(model, kCoal, ItemType::MATERIAL);
    AddRow(model, kBlade, ItemType::MATERIAL);
    // The first code is the result and the other two are its materials. Both go into the bag
    // below, so the map type alone is what prevents the craft.
    AddRecipe(model, {kBlade, kOre, kCoal}, MapType::ROVEV);
    // Replaces the whole table, so from here on just these three items exist.
    GameDB::item = std::make_shared<const ItemDB>(std::move(model));
    SetBag({kOre, kCoal});
    book->SetupAllMakeInfo(GameDB::item->Find(kBlade));
    EXPECT_TRUE(Shown(Part("MakeParent/MakeTree/Label_NoMake")));
    EXPECT_EQ(Marks(), "");
    EXPECT_FALSE(book->p_makeEnabled());
}

// The bag and the equipment are read when the book is filled, so each case sets both before
// SetupAllMakeInfo.
TEST_F(MakeItemBookTest, HeldMarksGreyingAndLineColoursFollowWhatIsHeld)
{
    struct Case
    {
        const char* name;
        std::vector<int32_t> bag;
        std::vector<int32_t> worn;
        int32_t shown;
        bool topHave;
        // Greying tells whether a node could be crafted now, not whether it is held. With Ore and
        // Coal in the bag the Blade reads "M1-" without 'g', while the two held raw materials read
        // "B1+g" and "B2+g".
        bool topGray;
        bool makeable;
        std::string marks;
        // Lines to check and whether they are lit. A side line follows its own material, while a
        // group's top line needs both: with Ore alone Left/Line_LeftMid is on and Left/Line_Top
        // stays off. An empty list checks none.
        std::vector<std::pair<const char*, bool>> lines;
    };
    const std::vector<Case> cases = {
        // Nothing held: every node greyed, every line off; the bottom row under the craftable Blade.
        {"nothing", {}, {}, kSword, false, true, false, " M1-g M2-g B1-g B2-g",
         {{"Top/Line_Top", false}, {"Top/Line_Left", false}, {"Left/Line_Top", false}}},
        // Both materials in the bag: makeable, the top line white.
        {"both in bag", {kBlade, kHilt}, {}, kSword, false, false, true, " M1+g M2+g B1-g B2-g",
         {{"Top/Line_Top", true}, {"Top/Line_Left", true}, {"Top/Line_Right", true}, {"Left/Line_Top", false}}},
        // Blade's materials held: Blade (middle 1) is makeable now and not greyed.
        {"blade's materials", {kOre, kCoal}, {}, kSword, false, true, false, " M1- M2-g B1+g B2+g",
         {{"Top/Line_Left", false},
          {"Left/Line_Top", true},
          {"Left/Line_LeftMid", true},
          {"Left/Line_LeftBot", true},
          {"Left/Line_RightMid", true},
          {"Left/Line_RightBot", true}}},
        // One bottom material held: its own lines white, the group's top line off.
        {"ore only", {kOre}, {}, kSword, false, true, false, " M1-g M2-g B1+g B2-g",
         {{"Left/Line_LeftMid", true}, {"Left/Line_LeftBot", true}, {"Left/Line_RightMid", false},
          {"Left/Line_Top", false}}},
        // A material held only as equipment: marked, its line white, and it counts for the craft.
        {"sword worn", {kGem}, {kSword}, kGreatsword, false, false, true, " M1+g M2+g B1-g B2-g",
         {{"Top/Line_Left", true}, {"Top/Line_Top", true}}},
        // The top node's mark ignores equipment.
        {"top worn", {}, {kSword}, kSword, false, true, false, " M1-g M2-g B1-g B2-g", {}},
        {"top in bag", {kSword}, {}, kSword, true, true, false, " M1-g M2-g B1-g B2-g", {}},
    };
    for (const Case& c : cases)
    {
        // Puts the case name into the message of a failed check.
        SCOPED_TRACE(c.name);
        SetBag(c.bag);
        Wear(c.worn);
        book->SetupAllMakeInfo(GameDB::item->Find(c.shown));
        EXPECT_FALSE(Shown(Part("MakeParent/MakeTree/Label_NoMake")));
        EXPECT_EQ(book->p_top().GetActiveHave(), c.topHave);
        EXPECT_EQ(book->p_top().p_isGray(), c.topGray);
        EXPECT_EQ(book->p_makeEnabled(), c.makeable);
        EXPECT_EQ(Marks(), c.marks);
        for (const auto& [path, on] : c.lines)
            EXPECT_EQ(book->p_lineColor(path), on ? kOn : kOff) << path;
    }
}

TEST_F(MakeItemBookTest, TheTreeShowsTheMaterialsNamesAndMoreMarkers)
{
    // The Greatsword gives an uneven tree: its first material, the Sword, has materials of its
    // own, and its second, the Gem, has none.
    OpenOn(kGreatsword);
    EXPECT_EQ(book->p_top().GetItemData()->code, kGreatsword);
    EXPECT_EQ(book->p_middle(0).GetItemData()->code, kSword);
    EXPECT_EQ(book->p_middle(1).GetItemData()->code, kGem);
    // Bottom nodes 0 and 1 belong to the first middle node, here the Sword, so they hold Blade and
    // Hilt.
    EXPECT_EQ(book->p_bottom(0).GetItemData()->code, kBlade);
    EXPECT_EQ(book->p_bottom(1).GetItemData()->code, kHilt);
    EXPECT_FALSE(book->p_bottom(2).p_isShown()) << "the Gem is raw";
    EXPECT_FALSE(Shown(Part("MakeParent/MakeTree/LineSet/Right")));
    // Blade can itself be crafted, the Hilt cannot.
    EXPECT_TRUE(Shown(Part("MakeParent/MakeTree/More/More_01")));
    EXPECT_FALSE(Shown(Part("MakeParent/MakeTree/More/More_02")));
    // Greyed names take the greyed grade colour.
    const ItemData& sword = GameDB::item->Find(kSword);
    // The colour is written into the label as a bracketed code before the name; passing true asks
    // for the greyed variant.
    EXPECT_EQ(book->p_middle(0).p_name(), "[" + sword.GetGradeColor(true) + "]" + sword.GetItemName());
    EXPECT_EQ(book->p_middle(0).p_point(), sword.GetCompletePoint());
    EXPECT_TRUE(book->p_top().p_isFocused());

    // Shown again on a raw item: the pictures of the nodes that went are released.
    auto picture = std::make_shared<engine::TextureAsset>(engine::Texture2D{"held", 1, 1, {0, 0, 0, 255}});
    // Puts one shared picture on three nodes that the next item will not use, so the reference
    // count can show whether they let go of it.
    for (const char* node : {"Middle_ItemSet_1", "Middle_ItemSet_2", "Bottom_ItemSet_1"})
        Part(std::string("MakeParent/MakeTree/") + node + "/Tx_Icon")
            ->GetComponent<engine::ui::UITexture>()
            ->SetMainTexture(picture);
    // The Gem has no recipe, so both middle nodes and the first bottom node must drop their item
    // and their picture.
    book->SetupAllMakeInfo(GameDB::item->Find(kGem));
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(book->p_middle(i).p_hasPicture()) << i;
    EXPECT_FALSE(book->p_bottom(0).p_hasPicture());
    EXPECT_EQ(book->p_middle(0).GetItemData(), nullptr);
    // The test's own pointer has to be the last owner.
    EXPECT_EQ(picture.use_count(), 1) << "the book keeps no reference";

    const std::string dump = engine::ui::DumpUI({.under = book->Owner()});
    EXPECT_NE(dump.find("MakeParent/MakeTree/Top_ItemSet"), std::string::npos) << dump;
}

// History trace: the book opens on the Greatsword, tapping the Gem stores the Greatsword, and
// tapping the Blade stores the Gem. Going back then returns to the Gem first and to the Greatsword
// second, which leaves the history empty.
TEST_F(MakeItemBookTest, NodeTapsKeepTheRootAndBackWalksTheHistory)
{
    SetBag({kGem});
    Wear({kSword});
    OpenOn(kGreatsword);
    EXPECT_FALSE(book->p_returnEnabled()) << "grey until the first navigation";
    // Node numbers in the button properties start at 1, so "Middle" 2 is p_middle(1). A tap moves
    // the focus and the details but does not rebuild the tree.
    book->OnClickTreeItem(Property("Middle", 2));
    EXPECT_TRUE(book->p_middle(1).p_isFocused());
    EXPECT_FALSE(book->p_top().p_isFocused());
    EXPECT_EQ(book->GetCurrentItem()->code, kGem);
    EXPECT_EQ(book->p_top().GetItemData()->code, kGreatsword) << "the tree stays rooted";
    EXPECT_EQ(book->p_label("MakeParent/CurrentItem/Label_Name"), NameOf(kGem));
    EXPECT_EQ(book->p_historySize(), 1u);
    EXPECT_TRUE(book->p_returnEnabled());

    book->OnClickTreeItem(Property("Bottom", 1));
    EXPECT_TRUE(book->p_bottom(0).p_isFocused());
    EXPECT_EQ(book->GetCurrentItem()->code, kBlade);
    EXPECT_EQ(book->p_historySize(), 2u);

    // The first back shows the Gem as a new root; the second the item the book opened on.
    book->OnClickBeforeItem();
    // Unlike a tap, going back rebuilds the tree around the item it returns to.
    EXPECT_EQ(book->p_top().GetItemData()->code, kGem);
    EXPECT_EQ(book->GetCurrentItem()->code, kGem);
    EXPECT_TRUE(book->p_returnEnabled());
    book->OnClickBeforeItem();
    EXPECT_EQ(book->p_top().GetItemData()->code, kGreatsword);
    EXPECT_FALSE(book->p_returnEnabled());
    EXPECT_EQ(book->p_historySize(), 0u);

    // Back with nothing left: one action-log line, the face unchanged.
    actionLog.clear();
    book->OnClickBeforeItem();
    // The expected line says that there is no previously selected item.
    EXPECT_TRUE(ActionLogHas("이전에 선택한 아이템이 없어"));
    EXPECT_EQ(book->p_top().GetItemData()->code, kGreatsword);

    // A node that is not there, or one the tree left empty, changes nothing.
    book->OnClickTreeItem(Property("Bottom", 7));
    // Bottom node 3 exists but is empty, because the Gem above it has no materials; number 7 is
    // outside the four nodes. Neither may add a history entry.
    book->OnClickTreeItem(Property("Bottom", 3));
    book->OnClickLowItem(Property("", 3));
    EXPECT_EQ(book->p_historySize(), 0u);
    EXPECT_EQ(book->p_top().GetItemData()->code, kGreatsword);
    EXPECT_EQ(book->GetCurrentItem()->code, kGreatsword);
}

TEST_F(MakeItemBookTest, ADescentMakesTheBottomNodeTheRootAndClosingEmptiesTheHistory)
{
    // The tap on the Blade stores the Sword, and the descent to the Ore stores the Blade, which
    // makes two entries.
    OpenOn(kSword);
    // Bottom node 1 holds the Ore, a material of the Blade.
    book->OnClickTreeItem(Property("Middle", 1));
    ASSERT_EQ(book->p_historySize(), 1u);
    // OnClickLowItem goes by the number alone and makes that bottom node's item the new root,
    // where OnClickTreeItem would keep the root.
    book->OnClickLowItem(Property("", 1));
    EXPECT_EQ(book->p_top().GetItemData()->code, kOre);
    EXPECT_EQ(book->GetCurrentItem()->code, kOre);
    EXPECT_EQ(book->p_historySize(), 2u);
    // There is no fifth bottom node, so the history must stay at two entries.
    book->OnClickLowItem(Property("", 5));
    EXPECT_EQ(book->p_historySize(), 2u);

    book->close();
    // Lets the closing fade run out before the history is checked.
    Advance(0.2);
    EXPECT_EQ(book->p_historySize(), 0u);
    EXPECT_EQ(book->GetCurrentItem()->code, kOre) << "kept until the book is filled again";
    // Opened without filling it again, so the disabled back button comes from the emptied history.
    book->openPopup();
    Advance(0.3);
    EXPECT_FALSE(book->p_returnEnabled());
}

TEST_F(MakeItemBookTest, TheMakeButtonKeepsTheStateItHadWhenTheItemWasShown)
{
    SetBag({kBlade, kHilt});
    OpenOn(kSword);
    EXPECT_TRUE(book->p_makeEnabled());
    // Emptying the bag does not reach the open book; the button is worked out again only when the
    // item is set up. The craft handler therefore has to check the materials for itself.
    SetBag({});
    EXPECT_TRUE(book->p_makeEnabled()) << "not refreshed while the book stays on the item";
    book->SetupAllMakeInfo(GameDB::item->Find(kSword));
    EXPECT_FALSE(book->p_makeEnabled());
}

TEST_F(MakeItemBookTest, TheComparisonLineMeasuresAgainstTheWornItemOfTheSameKind)
{
    struct Case
    {
        const char* name;
        std::vector<int32_t> worn;
        int32_t shown;
        // The expected line gives the difference between the shown and the worn item, green for
        // more, red for less and white for equal. The Sword adds 20 against an empty slot, loses
        // 15 to the Greatsword and gains 8 over the Dagger. A helmet is measured by defence
        // instead of attack, and an item that cannot be worn gives an empty line.
        std::string line;
    };
    const std::vector<Case> cases = {
        {"nothing worn", {}, kSword, "[00B700]공격력 20 증가"},
        {"worse than worn", {kGreatsword}, kSword, "[FF0000]공격력 15 감소"},
        {"better than worn", {kDagger}, kSword, "[00B700]공격력 8 증가"},
        {"the same", {kSword}, kSword, "[FFFFFF]공격력 변화없음"},
        {"armour", {}, kHelm, "[00B700]방어력 6 증가"},
        {"not equipable", {kSword}, kGem, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Wear(c.worn);
        const ItemData& row = GameDB::item->Find(c.shown);
        // Checks the computed line first and then the label, which separates an error in the
        // comparison from one in the display.
        EXPECT_EQ(book->CompareEquipedItem(row), c.line);
        book->SetupMainItem(&row);
        EXPECT_EQ(book->p_label("MakeParent/CurrentItem/Label_Compare"), c.line);
    }
    // A trinket is described by attack and defence together, an arm protector by defence alone.
    EXPECT_EQ(Ingame_MakeItem::GetItemActiveTypeString(ItemType::TRINKET), "공격/방어력");
    EXPECT_EQ(Ingame_MakeItem::GetItemActiveTypeString(ItemType::ARM_PROTECTOR), "방어력");
}

TEST_F(MakeItemBookTest, DropAreasSkipRestrictedAreasAndListTheRest)
{
    struct Case
    {
        const char* name;
        // Each placement is an area, an item and the quantity found there. Areas are ranked by
        // quantity, largest first.
        std::vector<Placement> placements;
        std::vector<int32_t> restricted;
        int32_t randomQuantity;
        // Areas behind the two move buttons; 0 means the button is hidden.
        int32_t firstMap;
        int32_t secondMap;
        std::vector<std::string> places;
        // Chooses the ending of the expected sentence. "many" is used when a random location is
        // named along with the areas.
        std::string detailKey; // "" none, "one" or "many"
        std::vector<int32_t> detailAreas;
        bool random;
    };
    // In the three-area case the quantities 5, 2 and 1 rank the areas 6, 4, 2. The buttons take 6
    // and 4, and the sentence names the remaining area 2. With two areas or fewer the sentence
    // stays empty.
    const std::vector<Case> cases = {
        {"no placement", {}, {}, 0, 0, 0, {}, "", {}, false},
        {"one area", {{4, kGem, 2}}, {}, 0, 4, 0, {"2개"}, "", {}, false},
        {"two areas", {{4, kGem, 2}, {6, kGem, 5}}, {}, 0, 6, 4, {"5개", "2개"}, "", {}, false},
        {"three areas", {{4, kGem, 2}, {6, kGem, 5}, {2, kGem, 1}}, {}, 0, 6, 4, {"5개", "2개"}, "one", {2}, false},
        {"random too", {{4, kGem, 2}, {6, kGem, 5}, {2, kGem, 1}}, {}, 3, 6, 4, {"5개", "2개"}, "many", {2}, true},
        // The best area is restricted: the buttons show the next two; the sentence still starts
        // at the third of the full list, so it repeats the second button's area.
        {"best restricted", {{4, kGem, 2}, {6, kGem, 5}, {2, kGem, 1}}, {6}, 0, 4, 2, {"2개", "1개"}, "one", {2}, false},
        {"only area restricted", {{6, kGem, 5}}, {6}, 0, 0, 0, {}, "", {}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        InstallAreas(c.placements);
        // Set in every case, so a restriction from the case before does not carry over.
        game().SetFieldInfo(c.restricted, std::vector<int32_t>{}, {}, 1);
        // Works on a copy, because the installed table is const; SetupDropInfo reads the row it is
        // given.
        ItemData gem = GameDB::item->Find(kGem);
        gem.randomQuantity = c.randomQuantity;
        book->SetupDropInfo(&gem);
        EXPECT_EQ(book->p_firstMap(), c.firstMap);
        EXPECT_EQ(book->p_secondMap(), c.secondMap);
        EXPECT_EQ(Shown(Part("MakeParent/DropInfo/Place_1")), c.firstMap != 0);
        EXPECT_EQ(Shown(Part("MakeParent/DropInfo/Place_2")), c.secondMap != 0);
        for (size_t i = 0; i < c.places.size(); ++i)
        {
            const std::string place = "MakeParent/DropInfo/Place_" + std::to_string(i + 1);
            EXPECT_EQ(book->p_label(place + "/Label_Count"), c.places[i]);
            EXPECT_EQ(book->p_label(place + "/Label_Place"), AreaName(i == 0 ? c.firstMap : c.secondMap));
        }
        // The detail text moves to the left when there is a place button and sits in the centre
        // when there is none.
        EXPECT_EQ(Part("MakeParent/DropInfo/Label_Detail")->LocalPosition(),
                  c.firstMap != 0 ? GlobalConfig::posV3_DropDetail_Left : GlobalConfig::posV3_DropDetail_Center);
        std::string names;
        for (int32_t area : c.detailAreas)
            names += (names.empty() ? "" : ", ") + AreaName(area);
        // The leading comma is right because the one random case also names an area before it.
        if (c.random)
            names += ", 무작위 위치";
        const std::string detail = book->p_label("MakeParent/DropInfo/Label_Detail");
        // With no key the label must be blank; otherwise the joined names are followed by the
        // singular or the "also" ending.
        const std::string expected =
            c.detailKey == std::string() ? std::string()
                                         : names + (c.detailKey == std::string("one") ? "에 등장합니다." : "에도 등장합니다.");
        EXPECT_EQ(detail, expected);
        EXPECT_NE(book->p_label("MakeParent/DropInfo/Label_Title").find(NameOf(kGem)), std::string::npos);
    }
    // A craftable item adds the craft-only line, after a break when other text precedes it.
    InstallAreas({});
    // Lifts the restriction on area 6 left by the last case.
    game().SetFieldInfo(std::vector<int32_t>{}, std::vector<int32_t>{}, {}, 1);
    book->SetupDropInfo(&GameDB::item->Find(kSword));
    EXPECT_EQ(book->p_label("MakeParent/DropInfo/Label_Detail"), "제작으로만 만들 수 있습니다");
    ItemData sword = GameDB::item->Find(kSword);
    sword.randomQuantity = 1;
    book->SetupDropInfo(&sword);
    // The location sentence comes first and the craft-only line follows after a line break.
    // Without a random quantity there is no break, as in the check above.
    EXPECT_EQ(book->p_label("MakeParent/DropInfo/Label_Detail"), "무작위 위치에 등장합니다.\n제작으로만 만들 수 있습니다");
}

TEST_F(MakeItemBookTest, AMoveButtonClosesTheBookAndEntersTheAreaUnlessItIsRestricted)
{
    // In scripted play a move changes the player's area directly, so the test can read it without
    // a server.
    GoScripted();
    auto* map = AddPanel<Ingame_MiniMap>(hud);
    InstallAreas({{4, kGem, 2}, {6, kGem, 5}});
    scripted->SetCurrentFieldType(kStartArea);
    OpenOn(kGem);
    // The second button leads to area 4, since area 6 holds more Gems and takes the first.
    Tap(Part("MakeParent/DropInfo/Place_2/Btn_Move"));
    Advance(0.2);
    EXPECT_FALSE(book->IsOpened());
    EXPECT_EQ(scripted->currentFieldType, 4);

    // Restricted since the book was filled: refused.
    OpenOn(kGem);
    // Set after the book was filled, so the first button still points to area 6. The restriction
    // has to be checked at the moment of the move; the book closes all the same.
    game().SetFieldInfo(std::vector<int32_t>{6}, std::vector<int32_t>{}, {}, 1);
    book->OnClickMoveFirstMap();
    Advance(0.2);
    EXPECT_FALSE(book->IsOpened());
    EXPECT_EQ(scripted->currentFieldType, 4);
    EXPECT_GE(WarningsWith("[Ingame_MiniMap.MoveMap] area 6 is restricted"), 1);

    // After the player's match has ended nothing moves.
    map->MoveMap(GameDB::fieldType->Find(5));
    // The game manager is a shared instance, so its mode is saved here and put back after the two
    // refused moves.
    const QeE_GAME_MODE mode = QeGameManager::Instance().p_modeStatus();
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYEND);
    map->MoveMap(GameDB::fieldType->Find(6));
    // Area 6 is restricted as well, so this call to the unrestricted area 7 is the one that shows
    // that the ended match blocks a move. The player stays in area 5, entered just before.
    map->MoveMap(GameDB::fieldType->Find(7));
    QeGameManager::Instance().p_modeStatus(mode);
    EXPECT_EQ(scripted->currentFieldType, 5);
    // A null area is ignored and the player stays where they are.
    map->MoveMap(nullptr);
    EXPECT_EQ(scripted->currentFieldType, 5);
}

TEST_F(MakeItemBookTest, TheTargetButtonHandsTheShownItemToTheNavigatorAndClosesTheBook)
{
    OpenOn(kSword);
    book->OnClickSelectTarget(); // no navigator: nothing
    EXPECT_TRUE(book->IsOpened());
    auto* navigator = AddPanel<Ingame_TreeNavigator>(hud);
    // The book was filled before the navigator existed, so it is filled again to bring the button
    // up to date. The label first reads "set target" and after the tap "current target".
    book->SetupAllMakeInfo(GameDB::item->Find(kSword));
    EXPECT_EQ(book->p_label("MakeParent/CurrentItem/Btn_Target/Label"), "목표 설정");
    Tap(Part("MakeParent/CurrentItem/Btn_Target"));
    EXPECT_TRUE(navigator->IsTarget(kSword));
    EXPECT_EQ(book->p_label("MakeParent/CurrentItem/Btn_Target/Label"), "현재 목표");
    // The label has already changed while the book is still fading out.
    Advance(0.2);
    EXPECT_FALSE(book->IsOpened());

    // Reopened on the target: the button shows it, and a second tap is refused.
    OpenOn(kSword);
    EXPECT_EQ(book->p_label("MakeParent/CurrentItem/Btn_Target/Label"), "현재 목표");
    book->OnClickSelectTarget();
    // The warning is matched literally, including its spelling, and this refused tap leaves the
    // book open.
    EXPECT_EQ(WarningsWith("[Ingame_MakeItem.OnClickSelectTarget] is same traget"), 1);
    EXPECT_TRUE(book->IsOpened());
}

TEST_F(MakeItemBookTest, TheLocalCraftTakesAWornMaterialFirstAndIsRefusedWhenTheResultWouldNotFit)
{
    GoScripted();
    // The Sword worn and one in the bag: the worn one goes, the bag keeps its own.
    player().UpdateInventory(M::Inventory{.capacity = 0, .FieldItems = {Held(kSword, "s-1"), Held(kGem, "g-1")}});
    Wear({kSword});
    OpenOn(kGreatsword);
    ASSERT_TRUE(book->p_makeEnabled());
    // The craft needs one Sword and one Gem. Taking the worn Sword leaves the one in the bag, and
    // the Greatsword is appended behind it.
    Tap(Part("MakeParent/CurrentItem/Btn_Make"));
    Advance(0.2);
    EXPECT_FALSE(book->IsOpened());
    ASSERT_TRUE(player().equipments.has_value());
    EXPECT_FALSE(player().equipments->HaveItem(kSword));
    ASSERT_TRUE(player().inventory.has_value());
    std::vector<int32_t> codes;
    for (const M::FieldItem& item : player().inventory->FieldItems)
        codes.push_back(item.item);
    // The order matters: the kept Sword stays in front and the new item comes last.
    EXPECT_EQ(codes, (std::vector<int32_t>{kSword, kGreatsword}));

    // Six entries, both materials stacked so none leaves the bag: refused, nothing changes.
    std::vector<M::FieldItem> full = {Held(kBlade, "b", 2), Held(kHilt, "h", 2), Held(kOre, "o"),
                                      Held(kCoal, "c"), Held(kGem, "g"), Held(kCloth, "l")};
    player().UpdateInventory(M::Inventory{.capacity = 0, .FieldItems = full});
    Wear({});
    OpenOn(kSword);
    ASSERT_TRUE(book->p_makeEnabled());
    // Taking one unit from each stack of two would still leave six entries, so the Sword would be
    // a seventh.
    book->OnClickMakeSelectItem();
    EXPECT_TRUE(book->IsOpened());
    // The warning says that the bag is full. The book shows it in red in its title line and stays
    // open.
    EXPECT_EQ(book->p_lastWarning(), "[FF0000]인벤토리가 가득 찼어[-]");
    EXPECT_EQ(book->p_title(), "[FF0000]인벤토리가 가득 찼어[-]");
    ASSERT_EQ(player().inventory->FieldItems.size(), 6u);
    // Both stacks must still hold two units, so a refused craft takes no materials.
    EXPECT_EQ(player().inventory->FieldItems[0].quantity, 2);
    EXPECT_EQ(player().inventory->FieldItems[1].quantity, 2);

    // The same bag with single units: both materials leave it, so the result fits.
    full[0].quantity = 1;
    full[1].quantity = 1;
    player().UpdateInventory(M::Inventory{.capacity = 0, .FieldItems = full});
    // The book is still open on the Sword, so no refill is needed. Six entries lose two materials
    // and gain the result, which gives five with the Sword last.
    book->OnClickMakeSelectItem();
    Advance(0.2);
    EXPECT_FALSE(book->IsOpened());
    ASSERT_EQ(player().inventory->FieldItems.size(), 5u);
    EXPECT_EQ(player().inventory->FieldItems.back().item, kSword);

    // Materials no longer held (the button kept its state): refused without a change.
    SetBag({kBlade});
    OpenOn(kGreatsword);
    // The handler is called directly, past the button. The Greatsword needs Sword and Gem while
    // the bag holds just a Blade, so the handler's own check has to refuse.
    book->OnClickMakeSelectItem();
    EXPECT_TRUE(book->IsOpened());
    EXPECT_EQ(player().inventory->FieldItems.size(), 1u);
}

TEST_F(MakeItemBookTest, MakeIsRefusedWithoutARecipeOrWhileTheBookFades)
{
    // The Gem has no recipe, so there are no materials to send.
    OpenOn(kGem);
    book->OnClickMakeSelectItem();
    EXPECT_EQ(WarningsWith("[OnClickMakeSelectItem] There is no materials"), 1);
    book->SetupAllMakeInfo(GameDB::item->Find(kSword));
    book->close();
    // The closing fade has just started and no time has passed, so this click falls within it.
    book->OnClickMakeSelectItem();
    EXPECT_EQ(WarningsWith("[OnClickMakeSelectItem] isFading - return"), 1);
    Advance(0.2);
    // Neither refused click may have sent a craft request to the server.
    EXPECT_TRUE(ParamsOf("makeNewItem").empty());
}

TEST_F(MakeItemBookTest, DescriptionsFlipAndAWarningShowsOnlyWhileFullyShown)
{
    book->SetupAllMakeInfo(GameDB::item->Find(kSword));
    book->SetActiveMakeOrSearch(false);
    book->openPopup();
    // The book has only begun to fade in, so the warning is dropped and not kept for later.
    book->Vibration("x");
    EXPECT_EQ(book->p_shownWarningCount(), 0) << "fading in";
    Advance(0.3);
    EXPECT_FALSE(book->ItemDescOpened());
    book->ChangeActiveItemDesc();
    EXPECT_TRUE(book->ItemDescOpened());
    book->SetActiveAbilityDesc(true);
    EXPECT_TRUE(book->AbilityDescOpened());
    // Showing another item folds both descriptions away, so the text of the last item is not left
    // open over the new one.
    book->SetupMainItem(&GameDB::item->Find(kGem));
    EXPECT_FALSE(book->ItemDescOpened());
    EXPECT_FALSE(book->AbilityDescOpened());
    EXPECT_EQ(book->p_title(), "뭔가 만들어 볼 수 있을 것 같은데...");
    book->Vibration("인벤토리가 가득 찼어");
    EXPECT_EQ(book->p_shownWarningCount(), 1);
    // A warning replaces the title's usual line and is wrapped in a red colour code with a closing
    // tag.
    EXPECT_EQ(book->p_title(), "[FF0000]인벤토리가 가득 찼어[-]");
    EXPECT_FALSE(Shown(Part("MakeParent/CurrentItem/Btn_Request")));
}

TEST_F(MakeItemBookTest, TheTeamRequestAsksForTheShownItemAndClearingReleasesEveryPicture)
{
    // Nothing has been shown in the book yet, so the request has no item to name and ends in a
    // warning.
    book->OnClickRequestTeamItem();
    EXPECT_EQ(WarningsWith("[Ingame_MakeItem.OnClickRequestTeamItem] currentItem is null"), 1);
    M::MyInfoData data;
    data.mode = static_cast<int32_t>(PlayMode::TEAM);
    Ingame::Init(data);
    // Filled again after the new TEAM match has started, so that the request has a current item.
    book->SetupAllMakeInfo(GameDB::item->Find(kGreatsword));
    book->OnClickRequestTeamItem();
    // The request reaches the test server some time after the click, so the test pumps until it
    // has arrived.
    ASSERT_TRUE(PumpUntil([] { return !ParamsOf("alertTeam").empty(); }));
    const auto alerts = ParamsOf("alertTeam");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].value("alertType", 0), static_cast<int>(M::TeamAlertType::RequestItem));
    EXPECT_EQ(alerts[0].value("option1", 0), kGreatsword);
    // The fallback "-" differs from the expected empty string, so a missing option2 fails the
    // check instead of passing.
    EXPECT_EQ(alerts[0].value("option2", std::string("-")), "");

    auto picture = std::make_shared<engine::TextureAsset>(engine::Texture2D{"held", 1, 1, {0, 0, 0, 255}});
    // Covers each region that shows pictures: the tree, the current item, the high-rank grid and
    // the search list.
    for (const char* path : {"MakeParent/MakeTree/Top_ItemSet/Tx_Icon", "MakeParent/MakeTree/Middle_ItemSet_1/Tx_Icon",
                             "MakeParent/MakeTree/Bottom_ItemSet_2/Tx_Icon", "MakeParent/CurrentItem/Tx_Icon",
                             "MakeParent/HighRank/Grid/HighRankItem_1/Tx_Icon",
                             "SearchParent/SearchList/Grid/SearchItem_05/Tx_Icon"})
        Part(path)->GetComponent<engine::ui::UITexture>()->SetMainTexture(picture);
    // Clearing must reach the search list too, not just the make face. After it the test's own
    // pointer is the sole owner, and the top node has lost its item.
    book->OnClearTextureRf();
    EXPECT_EQ(picture.use_count(), 1) << "no picture of the book keeps it";
    EXPECT_EQ(book->p_top().GetItemData(), nullptr);
}

TEST_F(MakeItemBookTest, TheDetailsShowWhatAWeaponLoadsAndTheAbilityButTheNetworkPcsInTeamModes)
{
    struct Case
    {
        const char* name;
        QeE_WEAPON_TYPE weapon;
        ItemType type;
        M::LoadableType loads;
        // Expected label for a capacity of 7. Weapons show it as their maximum load, trinkets as
        // an addition, worded for arrows or bullets by what they load. The blade has the same
        // capacity set but loads nothing, so its label is empty.
        std::string capacity;
    };
    const std::vector<Case> cases = {
        {"gun", QeE_WEAPON_TYPE::GUN, ItemType::WEAPON, M::LoadableType::BULLET, "최대 장전수 7"},
        {"bow", QeE_WEAPON_TYPE::BOW, ItemType::WEAPON, M::LoadableType::ARROW, "최대 장전수 7"},
        {"quiver", QeE_WEAPON_TYPE::NONE, ItemType::TRINKET, M::LoadableType::ARROW, "추가 화살 장전수 7"},
        {"magazine", QeE_WEAPON_TYPE::NONE, ItemType::TRINKET, M::LoadableType::BULLET, "추가 탄환 장전수 7"},
        {"blade", QeE_WEAPON_TYPE::BLADE, ItemType::WEAPON, M::LoadableType::NONE, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case edits its own copy of the Sword's row, so the table stays as it was.
        ItemData row = GameDB::item->Find(kSword);
        row.weaponType = c.weapon;
        row.itemTypeCode = static_cast<int32_t>(c.type);
        row.loadableType = c.loads;
        row.loadingCapacity = 7;
        book->SetupMainItem(&row);
        EXPECT_EQ(book->p_label("MakeParent/CurrentItem/Label_LoadingCapacity"), c.capacity);
    }

    // A skill table with one row is enough: both test items point to its id, 900.
    SkillDB::Model skills;
    skills.skillData.emplace_back().id = 900;
    // The skill table is global, so the earlier one is kept and put back at the end of the test.
    const std::shared_ptr<const SkillDB> savedSkills = GameDB::skill;
    GameDB::skill = std::make_shared<const SkillDB>(std::move(skills));
    ItemData pc = GameDB::item->Find(kGem);
    pc.skillId = 900;
    pc.code = Ingame_MakeItem::kNetworkPc;
    // Copied from pc and then given another code, so the two rows differ in nothing else and any
    // difference in what is shown comes from the code.
    ItemData other = pc;
    other.code = kGem;
    for (const PlayMode mode : {PlayMode::NORMAL, PlayMode::TEAM, PlayMode::TEAM_PRIVATE})
    {
        SCOPED_TRACE(static_cast<int>(mode));
        M::MyInfoData data;
        data.mode = static_cast<int32_t>(mode);
        Ingame::Init(data);
        // TEAM_PRIVATE counts as a team mode too, so the network PC's ability is shown in NORMAL
        // alone.
        const bool team = mode != PlayMode::NORMAL;
        book->SetupMainItem(&pc);
        EXPECT_EQ(Shown(Part("MakeParent/CurrentItem/Spr_Ability")), !team);
        book->SetupMainItem(&other);
        // The same skill on an ordinary item stays visible in all three modes.
        EXPECT_TRUE(Shown(Part("MakeParent/CurrentItem/Spr_Ability")));
    }
    book->SetupMainItem(&GameDB::item->Find(kSword));
    EXPECT_FALSE(Shown(Part("MakeParent/CurrentItem/Spr_Ability"))) << "no skill";
    GameDB::skill = savedSkills;
}

} // namespace
