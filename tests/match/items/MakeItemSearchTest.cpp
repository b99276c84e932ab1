// The crafting book's search face (categories, toggles, pages, swipes) and its high-rank list
// (makeable results first, the badge, the row names, opening a row), from the shipped template.
#include "MakeItemFixture.h"

#include "core/TouchGesture.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/assets/TextureAsset.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Services.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIToggle.h"

#include <gtest/gtest.h>

namespace
{

using match_test::MakeItemFixture;

// Tests install an item table first and open the book afterwards, because OpenSearch takes the
// table's first row as the item shown. The counting helpers then read the rows and page markers
// from the live book, not from the table.
class MakeItemSearchTest : public MakeItemFixture
{
protected:
    // A table of `count` blades (21001 up, grade and value falling), plus what `more` adds.
    static void InstallBlades(int count, const std::function<void(ItemDB::Model&)>& more = {})
    {
        // Replaces the fixture's recipe world, so there are no recipes unless `more` adds them.
        // The blades keep AddRow's default grade and differ in valueScore: 100 for 21001, 99 for
        // 21002, down to 88 for the thirteenth.
        ItemDB::Model model;
        for (int i = 0; i < count; ++i)
        {
            ItemData& row = AddRow(model, 21001 + i, ItemType::WEAPON);
            row.weaponType = QeE_WEAPON_TYPE::BLADE;
            row.valueScore = 100 - i;
        }
        // Calling an empty std::function throws, so the default is skipped. Extra rows go behind
        // the blades, which keeps 21001 at the front.
        if (more)
            more(model);
        GameDB::item = std::make_shared<const ItemDB>(std::move(model));
    }
    // The search face fully shown (its tween at its end).
    void OpenSearch()
    {
        // Needs a table with at least one item. That item becomes the current one, and a row
        // opened later pushes it onto the history.
        book->SetupAllMakeInfo(GameDB::item->items.front());
        book->SetActiveMakeOrSearch(true);
        book->openPopup();
        Advance(0.3);
        ASSERT_TRUE(book->IsOpened());
    }
    int ShownRows() const
    {
        int shown = 0;
        for (int i = 0; i < Ingame_MakeItem::kSearchRows; ++i)
            shown += book->p_searchRow(i).p_isShown() ? 1 : 0;
        return shown;
    }
    int ShownMarkers() const
    {
        int shown = 0;
        // Markers are named from 1, while the book's rows are indexed from 0.
        for (int i = 1; i <= Ingame_MakeItem::kPageMarkers; ++i)
            shown += Shown(Part("SearchParent/SearchList/Pages/Circle_0" + std::to_string(i))) ? 1 : 0;
        return shown;
    }
    std::string Marker(int i) const
    {
        const auto* sprite = Part("SearchParent/SearchList/Pages/Circle_0" + std::to_string(i))
                                 ->GetComponent<engine::ui::UISprite>();
        return sprite->SpriteName();
    }
    // Rows without an item are skipped, so the result holds the current page's codes in row order
    // and is empty for an empty list.
    std::vector<int32_t> Listed() const
    {
        std::vector<int32_t> codes;
        for (int i = 0; i < Ingame_MakeItem::kSearchRows; ++i)
            if (const ItemData* item = book->p_searchRow(i).GetItemData())
                codes.push_back(item->code);
        return codes;
    }
};

TEST_F(MakeItemSearchTest, TwelveItemsMakeOnePageAndThirteenTwo)
{
    struct Case
    {
        int items;
        int pages;
        int lastPageRows;
    };
    // The page count is the item count divided by 12, rounded up: 12 fills one page exactly, 13
    // leaves one row for a second, and 25 fills two and leaves one for a third.
    for (const Case c : {Case{12, 1, 12}, Case{13, 2, 1}, Case{25, 3, 1}, Case{1, 1, 1}})
    {
        SCOPED_TRACE(c.items);
        InstallBlades(c.items);
        OpenSearch();
        EXPECT_EQ(book->p_selectWpType(), static_cast<int32_t>(QeE_WEAPON_TYPE::BLADE)) << "blade by default";
        EXPECT_EQ(book->p_searchMaxPage(), c.pages);
        EXPECT_EQ(ShownMarkers(), c.pages);
        EXPECT_EQ(book->p_searchCurPage(), 0);
        EXPECT_EQ(ShownRows(), std::min(c.items, 12));
        // The picture ending in 02 marks the current page, the one ending in 01 the other pages.
        EXPECT_EQ(Marker(1), "Ingame_Create_Search_Icon_Page_02");
        // To the last page and once more: it stays there.
        for (int i = 0; i < c.pages; ++i)
            book->SearchNextPage();
        // One call more than there are steps to take: with three pages the calls go from 0 to 1,
        // to 2, and stay at 2.
        EXPECT_EQ(book->p_searchCurPage(), c.pages - 1);
        EXPECT_EQ(ShownRows(), c.lastPageRows);
        EXPECT_EQ(Marker(c.pages), "Ingame_Create_Search_Icon_Page_02");
        // With a single page the first marker is also the last and keeps the current page's
        // picture.
        if (c.pages > 1)
        {
            EXPECT_EQ(Marker(1), "Ingame_Create_Search_Icon_Page_01");
        }
        // Back to the first page and once more: it stays there.
        for (int i = 0; i < c.pages; ++i)
            book->SearchBeforePage();
        EXPECT_EQ(book->p_searchCurPage(), 0);
        EXPECT_EQ(ShownRows(), std::min(c.items, 12));
        book->close();
        // The same book serves the next case, so its closing has to run out before it is opened
        // again.
        Advance(0.2);
    }
}

TEST_F(MakeItemSearchTest, RowsShowTheTablesOrderAndReleasePicturesWhenHidden)
{
    InstallBlades(13);
    OpenSearch();
    // Thirteen blades from the highest code down put 21013 to 21002 on the first page and leave
    // 21001 alone on the second.
    const std::vector<int32_t> first = Listed();
    ASSERT_EQ(first.size(), 12u);
    EXPECT_EQ(first.front(), 21013) << "equal grades and points: the highest code first";
    EXPECT_EQ(first.back(), 21002);
    // The test keeps its own reference to a picture it puts into the row by hand, so the use count
    // shows whether the row still holds it.
    auto picture = std::make_shared<engine::TextureAsset>(engine::Texture2D{"held", 1, 1, {0, 0, 0, 255}});
    Part("SearchParent/SearchList/Grid/SearchItem_02/Tx_Icon")->GetComponent<engine::ui::UITexture>()->SetMainTexture(picture);
    book->SearchNextPage();
    EXPECT_EQ(Listed(), std::vector<int32_t>{21001});
    // Index 1 is the object SearchItem_02 that was given the picture. The second page has one
    // item, so this row is now hidden.
    EXPECT_FALSE(book->p_searchRow(1).p_isShown());
    EXPECT_FALSE(book->p_searchRow(1).p_hasPicture());
    // One reference is left, the test's own: hiding the row has let go of the picture.
    EXPECT_EQ(picture.use_count(), 1);
    EXPECT_EQ(book->p_searchRow(1).p_name(), "");
}

TEST_F(MakeItemSearchTest, SwipesTurnPagesOnlyWhileTheSearchFaceIsFullyShown)
{
    InstallBlades(13);
    OpenSearch();
    ASSERT_NE(book->p_touch(), nullptr) << "the swipe watch's object is made on the first opening";
    EXPECT_EQ(book->p_touch()->Owner()->Name(), "TouchGesture");
    book->SetActiveMakeOrSearch(false);
    // The change of face is given time to finish, so the ignored call is due to the make face and
    // not to a running tween.
    Advance(0.1);
    book->SearchNextPage();
    EXPECT_EQ(book->p_searchCurPage(), 0) << "the make face ignores swipes";
    book->SetActiveMakeOrSearch(true);
    Advance(0.1);
    book->SearchNextPage();
    EXPECT_EQ(book->p_searchCurPage(), 1);
    // Back to page 0, so that the first swipe below has a page to turn to.
    book->SearchBeforePage();

    // A finger across the screen: leftwards turns to the next page, rightwards back. This world
    // has no input phase of its own, so each frame takes in the injected touches first.
    std::shared_ptr<engine::InputState> input = engine::Services::Input();
    ASSERT_NE(input, nullptr);
    const auto frame = [&]
    {
        // The injected touch must be taken in before the step, or the watch would not see it in
        // that frame.
        input->BeginFrame();
        Step(0.02);
    };
    // Press and release are injected in separate frames so that both phases are seen. One more
    // frame runs before the caller reads the page.
    const auto swipe = [&](engine::Point2 from, engine::Point2 to)
    {
        input->InjectTouch(0, engine::TouchPhase::Began, from, 0);
        frame();
        input->InjectTouch(0, engine::TouchPhase::Ended, to, 0);
        frame();
        frame();
    };
    swipe({700, 300}, {300, 300});
    EXPECT_EQ(book->p_searchCurPage(), 1);
    swipe({700, 300}, {300, 300});
    EXPECT_EQ(book->p_searchCurPage(), 1) << "the last page";
    swipe({300, 300}, {700, 300});
    EXPECT_EQ(book->p_searchCurPage(), 0);
    swipe({300, 300}, {700, 300});
    EXPECT_EQ(book->p_searchCurPage(), 0) << "the first page";

    // Closed, the watch is over.
    book->close();
    Advance(0.2);
    // The search face is chosen again, so only the closed popup can be what stops the swipe.
    book->SetActiveMakeOrSearch(true);
    swipe({700, 300}, {300, 300});
    EXPECT_EQ(book->p_searchCurPage(), 0);
    // Reopened, it watches again.
    book->openPopup();
    // The popup opens again on the search face without a new item setup; once it is fully shown,
    // the swipe goes from page 0 to 1.
    Advance(0.3);
    swipe({700, 300}, {300, 300});
    EXPECT_EQ(book->p_searchCurPage(), 1);
}

TEST_F(MakeItemSearchTest, AnEmptyCategoryShowsNoMarkersAndNoRows)
{
    InstallBlades(3);
    OpenSearch();
    // None of the installed items belongs to this category. An empty list has zero pages and a
    // current page of -1, not page 0.
    book->ToggleCheckBox("Check_Weapon_05", true);
    EXPECT_EQ(book->p_searchMaxPage(), 0);
    EXPECT_EQ(book->p_searchCurPage(), -1);
    EXPECT_EQ(ShownMarkers(), 0);
    EXPECT_EQ(ShownRows(), 0);
    // Turning pages either way from -1 must not bring up any row.
    book->SearchNextPage();
    book->SearchBeforePage();
    EXPECT_EQ(ShownRows(), 0);
    // A name without a number or with a word of no group: an empty list too.
    book->ToggleCheckBox("Check_Weapon_01", true);
    EXPECT_EQ(ShownRows(), 3);
    book->ToggleCheckBox("Check_Weapon_xx", true);
    EXPECT_EQ(ShownRows(), 0);
    book->ToggleCheckBox("Check_Weapon_01", true);
    book->ToggleCheckBox("Check_Tools_13", true);
    EXPECT_EQ(ShownRows(), 0);
    // A toggle switched off changes nothing.
    book->ToggleCheckBox("Check_Weapon_01", false);
    EXPECT_EQ(ShownRows(), 0);
}

TEST_F(MakeItemSearchTest, TheBladeAndMaterialSearchesTakeInTheirNeighbours)
{
    InstallBlades(2,
                  [](ItemDB::Model& model)
                  {
                      // This row belongs to two searches: it is listed with the blades and again
                      // with the stabbing weapons.
                      AddRow(model, 22001, ItemType::WEAPON).weaponType = QeE_WEAPON_TYPE::BLADE_STAB;
                      AddRow(model, 23001, ItemType::WEAPON).weaponType = QeE_WEAPON_TYPE::STAB;
                      AddRow(model, 61001, ItemType::MATERIAL);
                      AddRow(model, 63001, ItemType::AMMO);
                      // A row of a type that neither search takes in, to show that the material
                      // search stops at ammunition.
                      AddRow(model, 64001, ItemType::SPECIAL);
                  });
    OpenSearch();
    // Only membership matters here, so the codes are sorted before comparing; the order of rows
    // has its own test.
    const auto sorted = [](std::vector<int32_t> codes)
    {
        std::sort(codes.begin(), codes.end());
        return codes;
    };
    EXPECT_EQ(sorted(Listed()), (std::vector<int32_t>{21001, 21002, 22001}));
    book->ToggleCheckBox("Check_Weapon_06", true);
    EXPECT_EQ(sorted(Listed()), (std::vector<int32_t>{22001, 23001}));
    book->ToggleCheckBox("Check_Miscellany_13", true);
    EXPECT_EQ(sorted(Listed()), (std::vector<int32_t>{61001, 63001}));
    // The selected type stays MATERIAL although ammunition is listed too, and the weapon type
    // falls back to 0 outside the weapon group.
    EXPECT_EQ(book->p_selectType(), static_cast<int32_t>(ItemType::MATERIAL));
    EXPECT_EQ(book->p_selectWpType(), 0);
}

TEST_F(MakeItemSearchTest, ACategoryButtonShowsItsGroupAppliesItsToggleAndGreysTheOthers)
{
    InstallBlades(2,
                  [](ItemDB::Model& model)
                  {
                      AddRow(model, 11001, ItemType::ARM_PROTECTOR);
                      AddRow(model, 12001, ItemType::CHEST_PROTECTOR);
                  });
    OpenSearch();
    // A grey button is a group not selected; the weapon group is the selected one on opening.
    const auto grey = [&](int i)
    { return Part("SearchParent/BigType_0" + std::to_string(i))->GetComponent<engine::ui::UISprite>()->IsGrey(); };
    EXPECT_FALSE(grey(1));
    EXPECT_TRUE(grey(2));
    Tap(Part("SearchParent/BigType_02"));
    Advance(0.1);
    EXPECT_TRUE(Shown(Part("SearchParent/Check_Armor")));
    EXPECT_FALSE(Shown(Part("SearchParent/Check_Weapon")));
    EXPECT_EQ(Listed(), std::vector<int32_t>{11001}) << "the group's first toggle starts on";
    EXPECT_TRUE(grey(1));
    EXPECT_FALSE(grey(2));
    // Switching the chest toggle on lists chest protectors.
    auto* chest = Part("SearchParent/Check_Armor/Check_Armor_02/Collider")->GetComponent<engine::ui::UIToggle>();
    ASSERT_NE(chest, nullptr);
    // Setting the toggle from code relists the items just as a tap would, with no time step
    // needed.
    chest->Set(true);
    EXPECT_EQ(Listed(), std::vector<int32_t>{12001});

    // The category survives closing and reopening.
    book->close();
    Advance(0.2);
    // OpenSearch sets the book up on a blade again, yet the chest list stays: the chosen category
    // does not depend on the item shown.
    OpenSearch();
    EXPECT_EQ(Listed(), std::vector<int32_t>{12001});
}

TEST_F(MakeItemSearchTest, ASearchRowOpensItsItemOnTheMakeFacePushingTheItemShownBeforeOnce)
{
    InstallBlades(3);
    OpenSearch();
    // The rows run 21003, 21002, 21001, so the second one opens 21002.
    Tap(Part("SearchParent/SearchList/Grid/SearchItem_02"));
    EXPECT_FALSE(book->p_isSearchPanel());
    EXPECT_EQ(book->GetCurrentItem()->code, 21002);
    EXPECT_EQ(book->p_top().GetItemData()->code, 21002);
    // The item pushed is 21001, which OpenSearch had set as the current one. Going back takes it
    // off again, leaving the history empty.
    EXPECT_EQ(book->p_historySize(), 1u);
    book->OnClickBeforeItem();
    EXPECT_EQ(book->GetCurrentItem()->code, 21001);

    // An empty row or a number out of range: logged or ignored, nothing changes.
    book->SetActiveMakeOrSearch(true);
    // Buttons count from 1 and rows from 0: number 5 is row index 4, which exists but is empty
    // with three items, so it is logged. 13 and 0 become 12 and -1, outside the rows.
    book->OnClickSearchItem(Property("", 5));
    EXPECT_EQ(WarningsWith("[Ingame_MakeItem.OnClickSearchItem] ItemData is null / index = 4"), 1);
    book->OnClickSearchItem(Property("", 13));
    book->OnClickSearchItem(Property("", 0));
    EXPECT_EQ(book->p_historySize(), 0u);
}

TEST_F(MakeItemSearchTest, TheHighRankListPutsMakeableResultsFirstWithFrameAndBadge)
{
    // Nine results of the Ore; the third and the seventh have their second material in the bag.
    constexpr int32_t kOreCode = 61010;
    ItemDB::Model model;
    AddRow(model, kOreCode, ItemType::MATERIAL);
    // Result 21001 + i needs the Ore and 62001 + i, so the bag's 62003 and 62007 complete 21003
    // and 21007.
    for (int i = 0; i < 9; ++i)
    {
        AddRow(model, 21001 + i, ItemType::WEAPON).weaponType = QeE_WEAPON_TYPE::BLADE;
        AddRow(model, 62001 + i, ItemType::MATERIAL);
        AddRecipe(model, {21001 + i, kOreCode, 62001 + i});
    }
    GameDB::item = std::make_shared<const ItemDB>(std::move(model));
    // A single Ore is enough for both results to count as makeable, since each recipe is judged on
    // its own.
    SetBag({kOreCode, 62003, 62007});
    book->SetupAllMakeInfo(GameDB::item->Find(kOreCode));
    book->openPopup();
    Advance(0.3);

    std::vector<int32_t> order;
    for (const auto& item : book->p_highRankItems())
        order.push_back(item->code);
    // Makeable results move to the front, and within both groups the order of the codes is kept.
    EXPECT_EQ(order, (std::vector<int32_t>{21003, 21007, 21001, 21002, 21004, 21005, 21006, 21008, 21009}));
    for (int i = 0; i < Ingame_MakeItem::MAX_COUNT; ++i)
    {
        SCOPED_TRACE(i);
        const HighRankInfo& row = book->p_highRankRow(i);
        // Just the first two places are makeable; those rows carry the frame and the badge, and
        // the others are grey.
        const bool makeable = i < 2;
        ASSERT_NE(row.GetItemData(), nullptr);
        EXPECT_EQ(row.GetItemData()->code, order[static_cast<size_t>(i)]);
        EXPECT_EQ(row.p_isFramed(), makeable);
        EXPECT_EQ(row.p_isGray(), !makeable);
        EXPECT_EQ(row.p_hasBadge(), makeable);
        EXPECT_EQ(row.p_parent()->Name(), "HighRankItem_" + std::to_string(i));
    }
    EXPECT_FALSE(Shown(Part("MakeParent/Label_NoHighRank")));
    // The label wraps the name in other text, so the test looks for the name inside it.
    EXPECT_NE(book->p_label("MakeParent/HighRank_Label").find(NameOf(kOreCode)), std::string::npos);

    // The row fill of a scrolled list: a row moved to item 7 takes its name and item; an index
    // past the list only renames; a negative one changes nothing.
    engine::SceneObject* first = book->p_highRankRow(0).p_parent();
    // Arguments are the row's object, the row index and the list index. Place 7 of the order above
    // is 21008, which is not makeable, so the row also loses its badge.
    book->HighRankContents(first, 0, 7);
    EXPECT_EQ(first->Name(), "HighRankItem_7");
    EXPECT_EQ(book->p_highRankRow(0).GetItemData()->code, 21008);
    EXPECT_FALSE(book->p_highRankRow(0).p_hasBadge());
    book->HighRankContents(first, 0, 12);
    EXPECT_EQ(first->Name(), "HighRankItem_12");
    EXPECT_EQ(book->p_highRankRow(0).GetItemData()->code, 21008);
    book->HighRankContents(first, 0, -1);
    EXPECT_EQ(first->Name(), "HighRankItem_12");

    // Closing gives the badges back.
    book->close();
    Advance(0.2);
    EXPECT_FALSE(book->p_highRankRow(0).p_hasBadge());
    // Row 1 still held 21007 and its badge until closing, so this check shows that closing removes
    // it; row 0 had lost its badge earlier.
    EXPECT_FALSE(book->p_highRankRow(1).p_hasBadge());
}

TEST_F(MakeItemSearchTest, AHighRankRowOpensItsItemAsTheNewRootAndBackReturnsOnce)
{
    OpenOn(kBlade);
    std::vector<int32_t> results;
    for (const auto& item : book->p_highRankItems())
        results.push_back(item->code);
    // Only direct uses count: the Greatsword needs a Sword, not the Blade itself, so it is not
    // listed.
    EXPECT_EQ(results, (std::vector<int32_t>{kSword, kDagger}));
    // These row names count from 0, unlike the search rows, so HighRankItem_1 is the second
    // result, the Dagger.
    Tap(Part("MakeParent/HighRank/Grid/HighRankItem_1"));
    EXPECT_EQ(book->p_top().GetItemData()->code, kDagger);
    EXPECT_EQ(book->GetCurrentItem()->code, kDagger);
    EXPECT_EQ(book->p_historySize(), 1u);
    // With two results the valid indexes are 0 and 1. Neither call may open an item or push one
    // onto the history.
    book->UpdateHighRankItem(5); // out of range: ignored
    book->UpdateHighRankItem(-1);
    EXPECT_EQ(book->p_historySize(), 1u);
    book->OnClickBeforeItem();
    EXPECT_EQ(book->p_top().GetItemData()->code, kBlade);
    EXPECT_EQ(book->p_historySize(), 0u);

    // An item used in no recipe: the empty label, no rows.
    book->SetupAllMakeInfo(GameDB::item->Find(kGreatsword));
    EXPECT_TRUE(book->p_highRankItems().empty());
    EXPECT_TRUE(Shown(Part("MakeParent/Label_NoHighRank")));
    // The row objects themselves must be hidden; rows filled for the Blade may not stay visible
    // behind the label.
    for (int i = 0; i < Ingame_MakeItem::MAX_COUNT; ++i)
        EXPECT_FALSE(Shown(book->p_highRankRow(i).p_parent())) << i;
}

} // namespace
