// The navigator's target picker on its shipped template: the dictionary's filters, pages and
// markers, the preset groups from the player state, choosing targets, the scripted page look-up
// with its toggle block, and the panel's showing and hiding.
#include "NavigatorTargetListFixture.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/Services.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIDump.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIToggle.h"
#include "ui/kit/ButtonProperty.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <array>

namespace
{

using match_test::NavigatorTargetListFixture;
using W = QeE_WEAPON_TYPE;

// Base for the tests that open the panel with presets at hand. With these groups it opens on the
// preset tab, yet the dictionary behind it is filled as well, so tests read dictionary slots
// without switching tabs. Handlers are driven either by taps on template paths or by direct calls
// with a ButtonProperty.
class NavigatorTargetListTest : public NavigatorTargetListFixture
{
protected:
    // The first group leaves slot 2 out, which makes a gap between filled slots. The second has no
    // name and holds item 0 in slot 0, an entry that exists but is empty. A test that wants other
    // groups must replace them before it opens the panel.
    void SetUp() override
    {
        NavigatorTargetListFixture::SetUp();
        // Groups in the player state, so no request goes out unless a test takes them away.
        QePlayerInfo::Instance().p_presetGroups = std::vector<NavPresetGroup>{
            Group(0, "Mine", std::vector<NavPreset>{Preset(0, 5001), Preset(1, 5003), Preset(3, 5004)}),
            Group(1, "", std::vector<NavPreset>{Preset(0, 0), Preset(2, 1001)}),
        };
    }

    // The dictionary tab, with its check boxes started: only shown boxes notify their changes.
    void ShowDictionary()
    {
        Tap("Tab/Btn_Dictionary");
        Step(0.0);
    }
    // Taps the control at that path below the panel.
    void Tap(const std::string& path)
    {
        // A failing ASSERT returns from this helper only. The calling test runs on with the
        // failure recorded, so its later expectations may fail as a consequence.
        engine::SceneObject* control = list->Owner()->Find(path);
        ASSERT_NE(control, nullptr) << path;
        // The click is raised on the control itself and not through a screen position, so it also
        // reaches controls on a page that is hidden at that moment.
        engine::ui::UIEventTrigger::Get(control)->onClick.Raise();
    }
    // The payload the click handlers read their slot, tab or category number from. They take it by
    // pointer, so callers keep the result in a named local for the length of the call.
    static ButtonProperty Option(int number, std::string text = {})
    {
        ButtonProperty property;
        property.optionNumber = number;
        property.optionText = std::move(text);
        return property;
    }
    // Counts downwards, the order in which the dictionary lists the blades: Blades(1017, 8) is
    // 1017 to 1010, and Blades(1009, 8) is 1009 to 1002.
    static std::vector<int32_t> Blades(int32_t from, int32_t count)
    {
        std::vector<int32_t> codes;
        for (int32_t i = 0; i < count; ++i)
            codes.push_back(from - i);
        return codes;
    }
    std::string MarkSprite(int32_t index) const
    {
        engine::SceneObject* mark = list->p_pageIcon(index);
        auto* sprite = mark != nullptr ? mark->GetComponent<engine::ui::UISprite>() : nullptr;
        return sprite != nullptr ? sprite->SpriteName() : "<none>";
    }
};

// With eight slots to a page, 17 blades make 8 + 8 + 1, so the third page holds a single item and
// seven empty slots.
TEST_F(NavigatorTargetListTest, SeventeenItemsFillThreePagesWithArrowsAndMarksToMatch)
{
    Equip(1003);
    MakeList();
    Open();
    ASSERT_EQ(list->p_selectedSubItemType(), W::BLADE) << "the equipped weapon's kind is the first filter";
    EXPECT_TRUE(list->p_checkBox("Check_Weapon_1")->Value());
    EXPECT_FALSE(list->p_checkBox("Check_Weapon_5")->Value());
    EXPECT_EQ(list->p_targetItemList().size(), 17u);
    EXPECT_EQ(list->p_maxPage(), 3);
    // Marks beyond the page count must be switched off, so exactly marks 0 to 2 are active here.
    for (int32_t mark = 0; mark < NavigatorTargetList::pageMarkCount; ++mark)
        EXPECT_EQ(list->p_pageIcon(mark)->ActiveSelf(), mark < 3) << "mark " << mark;

    struct Page
    {
        int32_t page;
        std::vector<int32_t> shown;
        bool left;
        bool right;
    };
    // The rows must stay in page order, because the loop walks through the pages itself and each
    // row expects the page the previous one moved to.
    const std::vector<Page> pages{
        {0, Blades(1017, 8), false, true},
        {1, Blades(1009, 8), true, true},
        {2, {1001, 0, 0, 0, 0, 0, 0, 0}, true, false},
    };
    for (const Page& p : pages)
    {
        SCOPED_TRACE(p.page);
        ASSERT_EQ(list->p_currentPage(), p.page);
        EXPECT_EQ(Shown(), p.shown);
        EXPECT_EQ(list->p_pageLeft()->ActiveSelf(), p.left);
        EXPECT_EQ(list->p_pageRight()->ActiveSelf(), p.right);
        EXPECT_EQ(MarkSprite(p.page), "Ingame_Create_Search_Icon_Page_02");
        // One other mark is checked per page. On page 2 this is mark 0, which was the highlighted
        // one at the start, so it shows that old highlights are taken back.
        EXPECT_EQ(MarkSprite((p.page + 1) % 3), "Ingame_Create_Search_Box");
        // Empty dictionary slots are made invisible through their alpha. The preset slots behave
        // differently and stay visible when empty.
        for (int32_t slot = 0; slot < NavigatorTargetList::maxItemCountPerPage; ++slot)
            EXPECT_FLOAT_EQ(list->p_item(slot).p_alpha(), p.shown[slot] != 0 ? 1.0f : 0.0f) << "slot " << slot;
        // No tap on the last page, so the loop ends on page 2, where the calls below continue.
        if (p.page < 2)
            Tap("Dictionary/items/list/Btn_Right");
    }
    // Past the last page nothing moves; back past the first neither.
    list->SearchNextPage();
    EXPECT_EQ(list->p_currentPage(), 2);
    // Two of the four calls move from page 2 to page 0, and the other two find no earlier page.
    for (int i = 0; i < 4; ++i)
        list->SearchBeforePage();
    EXPECT_EQ(list->p_currentPage(), 0);
    EXPECT_EQ(list->p_pageIcon(0)->Parent()->LocalPosition().x, 554.0f);
    EXPECT_FLOAT_EQ(list->p_pageIcon(0)->Parent()->LocalPosition().y, -270.6f);
}

TEST_F(NavigatorTargetListTest, MoreThanNinePagesAreReachedPastTheLastMark)
{
    // Adds 63 to the 17 blades of the standard world. 80 items at eight a page fill ten pages
    // exactly, one more than there are marks.
    UseWorld(80 - 17);
    Equip(1001);
    MakeList();
    Open();
    ASSERT_EQ(list->p_maxPage(), 10);
    for (int32_t mark = 0; mark < NavigatorTargetList::pageMarkCount; ++mark)
        EXPECT_TRUE(list->p_pageIcon(mark)->ActiveSelf());
    // Nine of the twelve calls move from page 0 to page 9; the last three must do nothing.
    for (int i = 0; i < 12; ++i)
        list->SearchNextPage();
    EXPECT_EQ(list->p_currentPage(), 9);
    // Page 9 starts at list index 72, which is the 73rd of 80 descending codes: 1080 - 72 = 1008.
    EXPECT_EQ(Shown(), Blades(1008, 8));
    for (int32_t mark = 0; mark < NavigatorTargetList::pageMarkCount; ++mark)
        EXPECT_EQ(MarkSprite(mark), "Ingame_Create_Search_Box") << "no mark stands for the tenth page";
    EXPECT_FALSE(list->p_pageRight()->ActiveSelf());
}

// Goes through the toggles' own change events instead of calling the filter directly, so the boxes
// must be on a shown page and started before they are set.
TEST_F(NavigatorTargetListTest, LaunchersListTheirAmmunitionFirstAndEachCheckBoxItsKind)
{
    MakeList();
    Open();
    ShowDictionary();
    EXPECT_EQ(list->p_selectedSubItemType(), W::PUNCH) << "no weapon: bare hands";
    struct Case
    {
        const char* checkBox;
        int category;
        std::vector<int32_t> listed;
    };
    // The category is the option number of the item type button and counts from 1, while the check
    // box groups below are indexed from 0. The last row is a kind with no items, which must give
    // an empty list and not keep the one before it.
    const std::vector<Case> cases{
        // Ammunition in table order, then the launchers by grade, the other map's gun among them.
        {"Check_Weapon_5", 1, {2001, 2002, 2101, 2103, 2102}},
        {"Check_Weapon_2", 1, {3001, 3101}},
        {"Check_Weapon_12", 1, {6001}},
        // Armour of this map or of both; not of the other.
        {"Check_Armor_1", 2, {5001, 5002}},
        // Materials bring the ammunition with them.
        {"Check_Miscellany_13", 4, {4004, 4003, 4002, 4001, 3001, 2002, 2001}},
        {"Check_Weapon_7", 1, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.checkBox);
        // Choosing the category comes first, because it shows the group that holds the box to be
        // set.
        const ButtonProperty category = Option(c.category);
        list->OnClickItemType(&category);
        // A group just shown starts its boxes in the next frame.
        Step(0.0);
        list->p_checkBox(c.checkBox)->Set(true, true);
        EXPECT_EQ(list->p_targetItemList(), c.listed);
        EXPECT_EQ(list->p_currentPage(), 0);
        // Exactly one group may be active. Category 4, for example, leaves only index 3,
        // check_miscellany, switched on.
        for (int index = 0; index < 4; ++index)
        {
            const auto* group = list->Owner()->Find(
                std::string("Dictionary/items/check_itemSubType/") +
                std::array{"check_weapon", "check_armor", "check_food", "check_miscellany"}[index]);
            EXPECT_EQ(group->ActiveSelf(), index == c.category - 1);
        }
    }
}

TEST_F(NavigatorTargetListTest, AnEmptyFilterKeepsThePagesItHad)
{
    Equip(1001);
    MakeList();
    Open();
    // Moves to the third page first, so the empty filter is applied to a panel that is not in its
    // opening state.
    list->SearchNextPage();
    list->SearchNextPage();
    list->ToggleCheckBox("Check_Weapon_7");
    EXPECT_TRUE(list->p_targetItemList().empty());
    EXPECT_EQ(list->p_maxPage(), 3) << "the page count and marks stay";
    EXPECT_TRUE(list->p_pageIcon(2)->ActiveSelf());
    // The slots are emptied even though the page count is kept, so a stale page count must not be
    // taken as a sign that items are listed.
    EXPECT_EQ(Shown(), std::vector<int32_t>(8, 0));
    // A name that is no check box's filters nothing.
    list->ToggleCheckBox("Check_Weapon_x");
    // An unknown name does not leave the previous filter in place: both the kind and the item type
    // fall back to NONE.
    EXPECT_EQ(list->p_selectedSubItemType(), W::NONE);
    EXPECT_EQ(list->p_selectedItemType(), ItemType::NONE);
    EXPECT_TRUE(list->p_targetItemList().empty());
}

// Follows one material, 4001, and one armour, 5001, through different area states. An item is
// marked when it can no longer be had, and the rows show that the target itself being held lifts
// its mark, while a held material does not.
TEST_F(NavigatorTargetListTest, MarkersTellWhatCanStillBeHadOnThisMatch)
{
    using Areas = std::optional<std::vector<int32_t>>;
    const Areas none = std::vector<int32_t>{};
    struct Case
    {
        const char* name;
        Areas restricted;
        Areas announced;
        int32_t remaining;
        std::vector<int32_t> held;
        bool guardMakeable;
        bool materialMakeable;
    };
    // The remaining count decides whether a restricted area matters. Area 2 with count 0 is closed
    // for good and marks both items; the same area with count 2 will reopen and marks neither. An
    // area that is only announced marks nothing yet.
    const std::vector<Case> cases{
        {"every area open", none, none, 0, {}, true, true},
        {"the only area of a material closed for good", Areas{std::vector<int32_t>{2}}, none, 0, {}, false, false},
        {"closed for good, the material held", Areas{std::vector<int32_t>{2}}, none, 0, {4001}, false, false},
        {"closed for good, the guard itself held", Areas{std::vector<int32_t>{2}}, none, 0, {5001}, true, false},
        {"closed, to reopen", Areas{std::vector<int32_t>{2}}, none, 2, {}, true, true},
        {"announced only", none, Areas{std::vector<int32_t>{2}}, 0, {}, true, true},
        {"one of two areas closed for good", Areas{std::vector<int32_t>{11}}, none, 0, {}, true, true},
    };
    MakeList();
    Open();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each row starts with an empty inventory. Otherwise the 4001 held in the third row would
        // still be there in the fourth.
        player().inventory.reset();
        for (int32_t code : c.held)
            Hold(code);
        // Every restricted area of a row gets the same count, so {2} with 2 remaining becomes the
        // single entry 2 -> 2. Rows without restricted areas pass an empty map.
        engine::OrderedMap<int32_t, int32_t> counts;
        for (int32_t area : c.restricted.value_or(std::vector<int32_t>{}))
            counts.Set(area, c.remaining);
        game().SetFieldInfo(c.restricted, c.announced, counts, 3);

        // The field state is set before this toggle, since the toggle refills the slots and the
        // markers read below belong to that refill.
        list->ToggleCheckBox("Check_Armor_1");
        ASSERT_EQ(Shown()[0], 5001);
        EXPECT_EQ(list->p_item(0).p_isNonMakeableShown(), !c.guardMakeable);
        EXPECT_FALSE(list->p_item(0).p_isRandomDropShown());
        // 5002's material 4003 lies nowhere: it may drop anywhere, so it stays makeable.
        ASSERT_EQ(Shown()[1], 5002);
        EXPECT_FALSE(list->p_item(1).p_isNonMakeableShown());
        EXPECT_TRUE(list->p_item(1).p_isRandomDropShown());

        list->ToggleCheckBox("Check_Miscellany_13");
        const std::vector<int32_t> shown = Shown();
        // Searches for the slot instead of fixing its number. If 4001 is not shown, the result
        // equals the number of slots, 8, and the ASSERT stops the test before a slot out of range
        // is read.
        const auto at = static_cast<int32_t>(std::find(shown.begin(), shown.end(), 4001) - shown.begin());
        ASSERT_LT(at, 8);
        EXPECT_EQ(list->p_item(at).p_isNonMakeableShown(), !c.materialMakeable);
        EXPECT_FALSE(list->p_item(at).p_isRandomDropShown()) << "an item without a recipe is no random drop";
    }
}

TEST_F(NavigatorTargetListTest, TheOtherMapsWeaponIsMarkedAndCannotBeChosen)
{
    MakeList();
    Open();
    list->ToggleCheckBox("Check_Weapon_5");
    // The guns are listed as 2001, 2002, 2101, 2103, 2102, so slot 3 is the other map's gun and
    // slot 2 a gun of this map.
    ASSERT_EQ(Shown()[3], 2103);
    EXPECT_TRUE(list->p_item(3).p_isNonMakeableShown());
    EXPECT_FALSE(list->p_item(2).p_isNonMakeableShown());
    EXPECT_FALSE(list->p_item(3).p_hasUnableToUseMarker()) << "dictionary slots carry no such marker";

    // The refused slot is tried first, while there is no target yet. After a successful choice,
    // IsExistTarget could not tell a refusal from an acceptance.
    const ButtonProperty other = Option(3);
    list->OnClickSearchItem(&other);
    EXPECT_FALSE(navigator->IsExistTarget());
    const ButtonProperty gun = Option(2);
    list->OnClickSearchItem(&gun);
    EXPECT_TRUE(navigator->IsTarget(2101));
}

TEST_F(NavigatorTargetListTest, ASlotTapChoosesItsItemAndBadSlotsAreLoggedAndIgnored)
{
    Equip(1001);
    MakeList();
    Open();
    // Two steps lead to the last page, where only slot 0 is filled with 1001. Slot 3 is then a
    // valid index without an item, unlike 8 and -1, which lie outside the page.
    list->SearchNextPage();
    list->SearchNextPage();
    struct Case
    {
        int slot;
        const char* logged;
    };
    for (const Case& c : {Case{8, "[NavigatorTargetList] over index  = 8"}, Case{-1, "over index  = -1"},
                          Case{3, "[NavigatorTargetList] GetItem() is null"}})
    {
        SCOPED_TRACE(c.slot);
        // Counted before each call, so the check is for exactly one new warning whatever was
        // logged earlier.
        const int32_t before = WarningsWith(c.logged);
        const ButtonProperty slot = Option(c.slot);
        list->OnClickSearchItem(&slot);
        EXPECT_EQ(WarningsWith(c.logged), before + 1);
        EXPECT_FALSE(navigator->IsExistTarget());
    }
    // The tapped object of the template carries its slot number.
    Tap("Dictionary/items/list/grid/SearchItem_01");
    EXPECT_TRUE(navigator->IsTarget(1001));

    // The navigator hands the target back; the slot showing it carries the selected marker.
    list->SetSelectedItem(1001);
    list->UpdateIconState();
    EXPECT_TRUE(list->p_item(0).p_isSelectedShown());
    // This page shows 1009 to 1002, so the selected 1001 is not among them. A marker left over in
    // slot 0 from the last page would be caught here.
    list->SearchBeforePage();
    for (int32_t slot = 0; slot < 8; ++slot)
        EXPECT_FALSE(list->p_item(slot).p_isSelectedShown());
    list->SetSelectedItem(0);
    list->SearchNextPage();
    // The first call already reaches the last page and this one has no effect. Slot 0 holds 1001
    // again, now without a selection.
    list->SearchNextPage();
    EXPECT_FALSE(list->p_item(0).p_isSelectedShown());
}

// SetItemPage picks the filter from the item's own kind, finds the item in the resulting list,
// turns to its page and returns its slot there, or -1 if the list does not contain it.
TEST_F(NavigatorTargetListTest, SetItemPageShowsTheItemsFilterAndAnswersItsSlot)
{
    Equip(2101);
    MakeList();
    Open();
    ASSERT_EQ(list->p_selectedSubItemType(), W::GUN);
    struct Case
    {
        int32_t code;
        int32_t slot;
        int32_t page;
        const char* checkBox;
        int category;
    };
    // For 1005 the list index is 1017 - 1005 = 12, so the page is 12 / 8 = 1 and the slot 12 % 8 =
    // 4. For 1001 the index is 16, which gives page 2, slot 0. The category here is the index of
    // the check box group, counted from 0. A result of -1 still switches the filter and shows its
    // first page.
    const std::vector<Case> cases{
        {1005, 4, 1, "Check_Weapon_1", 0},     // 13th of the blades
        {1017, 0, 0, "Check_Weapon_1", 0},
        {1001, 0, 2, "Check_Weapon_1", 0},
        {6001, 0, 0, "Check_Weapon_12", 0},
        {5002, 1, 0, "Check_Armor_1", 1},
        {5004, 0, 0, "Check_Armor_2", 1},
        {4001, 3, 0, "Check_Miscellany_13", 3},
        // Meant for the other map: its armour is not listed here.
        {5003, -1, 0, "Check_Armor_1", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(list->SetItemPage(c.code), c.slot);
        EXPECT_EQ(list->p_currentPage(), c.page);
        EXPECT_TRUE(list->p_checkBox(c.checkBox)->Value());
        EXPECT_TRUE(list->p_isBlockingToggleEvent());
        if (c.slot >= 0)
        {
            ASSERT_NE(list->p_item(c.slot).GetItem(), nullptr);
            EXPECT_EQ(list->p_item(c.slot).GetItem()->code, c.code);
        }
        const std::array groups{"check_weapon", "check_armor", "check_food", "check_miscellany"};
        for (int index = 0; index < 4; ++index)
            EXPECT_EQ(list->Owner()->Find(std::string("Dictionary/items/check_itemSubType/") + groups[index])->ActiveSelf(),
                      index == c.category);
        // Only the item's box of its group is on.
        int on = 0;
        // Counts the boxes that are on across the whole group, which catches an old box left on
        // beside the new one. The toggle sits on each box's Collider child.
        for (engine::SceneObject* box :
             list->Owner()->Find(std::string("Dictionary/items/check_itemSubType/") + groups[c.category])->Children())
            on += box->Find("Collider")->GetComponent<engine::ui::UIToggle>()->Value() ? 1 : 0;
        EXPECT_EQ(on, 1);
        // Lets the toggle block run out, so the next row's check sees a block started by its own
        // call and not one left from this row.
        Advance(0.3);
    }
    EXPECT_EQ(list->SetItemPage(999999), -1) << "an unknown code";
    EXPECT_EQ(list->p_currentPage(), 0);
}

TEST_F(NavigatorTargetListTest, TogglesAreIgnoredForTwoTenthsOfASecondAfterSetItemPage)
{
    Equip(1001);
    MakeList();
    Open();
    ShowDictionary();
    ASSERT_EQ(list->SetItemPage(1005), 4);
    engine::ui::UIToggle* gun = list->p_checkBox("Check_Weapon_5");
    // The box itself is turned on; only the reaction to it is held back. During a block the boxes
    // and the active filter can therefore disagree.
    gun->Set(true, true);
    EXPECT_EQ(list->p_selectedSubItemType(), W::BLADE) << "a box turned on during the block changes nothing";
    EXPECT_EQ(list->p_currentPage(), 1);
    Advance(0.1);
    EXPECT_TRUE(list->p_isBlockingToggleEvent());
    // 0.1 + 0.12 = 0.22 seconds in total, just past the end of the block, while the check above
    // was made at half its length.
    Advance(0.12);
    EXPECT_FALSE(list->p_isBlockingToggleEvent());
    // The gun's box is still on from the ignored change. Turning on the blade's box switches it
    // off, so that setting it again below is a real change.
    list->p_checkBox("Check_Weapon_1")->Set(true, true);
    EXPECT_EQ(list->p_selectedSubItemType(), W::BLADE);
    gun->Set(true, true);
    EXPECT_EQ(list->p_selectedSubItemType(), W::GUN);
    EXPECT_FALSE(list->p_checkBox("Check_Weapon_1")->Value()) << "one box of a group is on";

    // Hiding ends a block at once.
    ASSERT_EQ(list->SetItemPage(1005), 4);
    EXPECT_TRUE(list->p_isBlockingToggleEvent());
    // No time passes between the look-up and the hiding, so the block cannot have ended by running
    // out.
    Close();
    EXPECT_FALSE(list->p_isBlockingToggleEvent());
}

// The back key status follows the panel's visibility: CLOSE from the moment it is shown, and NONE
// again once the fade has finished.
TEST_F(NavigatorTargetListTest, WhileShownTheBackKeyOnlyClosesAndEachShowingStartsOnTheWeapon)
{
    Equip(1001);
    MakeList();
    EXPECT_EQ(QePlayerInfo::Instance().BackKeyStatusInScence, BackKeyStatus::NONE);
    Open();
    EXPECT_TRUE(list->IsShown());
    EXPECT_EQ(QePlayerInfo::Instance().BackKeyStatusInScence, BackKeyStatus::CLOSE);
    const ButtonProperty armour = Option(2);
    list->OnClickItemType(&armour);
    list->p_checkBox("Check_Armor_1")->Set(true, true);
    ASSERT_EQ(list->p_selectedItemType(), ItemType::ARM_PROTECTOR);

    Tap("Btn_Close");
    EXPECT_TRUE(list->IsShown()) << "the panel fades out";
    // The panel counts as shown until the fade is over, so the hidden state can only be checked
    // after some time has passed.
    Advance(0.5);
    EXPECT_FALSE(list->IsShown());
    EXPECT_EQ(QePlayerInfo::Instance().BackKeyStatusInScence, BackKeyStatus::NONE);
    EXPECT_EQ(list->p_selectedItemType(), ItemType::ARM_PROTECTOR) << "the filter stays while hidden";

    // The weapon is changed while the panel is hidden, so the next showing must read it anew and
    // drop the armour filter kept from before.
    Equip(2102);
    Open();
    // A weapon filter is held in the sub type alone, with the item type at NONE. Had the armour
    // type remained set, the two fields would contradict each other.
    EXPECT_EQ(list->p_selectedItemType(), ItemType::NONE);
    EXPECT_EQ(list->p_selectedSubItemType(), W::GUN);
    EXPECT_EQ(list->p_targetItemList().front(), 2001);
    EXPECT_TRUE(list->Owner()->Find("Dictionary/items/check_itemSubType/check_weapon")->ActiveSelf());
    EXPECT_FALSE(list->Owner()->Find("Dictionary/items/check_itemSubType/check_armor")->ActiveSelf());
    EXPECT_EQ(QePlayerInfo::Instance().BackKeyStatusInScence, BackKeyStatus::CLOSE);
}

TEST_F(NavigatorTargetListTest, PresetGroupsFromThePlayerStateFillThePresetTab)
{
    MakeList();
    Open();
    ASSERT_TRUE(list->p_isPresetTabShown());
    EXPECT_FALSE(list->p_isDictionaryTabShown());
    // A preset's own slot number decides its place, not its position in the group: slots 0, 1 and
    // 3 are given, so slot 2 stays 0 and the rest are filled up with 0.
    EXPECT_EQ(ShownPresets(), (std::vector<int32_t>{5001, 5003, 0, 5004, 0, 0, 0, 0}));
    EXPECT_FALSE(list->p_emptyPreset()->ActiveSelf());
    for (int32_t slot = 0; slot < 8; ++slot)
    {
        EXPECT_TRUE(list->p_presetItem(slot).p_parent()->ActiveSelf());
        EXPECT_FLOAT_EQ(list->p_presetItem(slot).p_alpha(), 1.0f) << "empty slots stay as frames";
    }
    EXPECT_TRUE(list->p_presetItem(1).p_isUnableToUseShown()) << "5003 is meant for the other map";
    EXPECT_FALSE(list->p_presetItem(0).p_isUnableToUseShown());
    EXPECT_FALSE(list->p_unableToUseDesc()->ActiveSelf()) << "the note is for the other map only";

    // Two tabs: the named one selected, the nameless one with the default name, greyed.
    EXPECT_TRUE(list->p_groupTab(0)->ActiveSelf());
    EXPECT_TRUE(list->p_groupTab(1)->ActiveSelf());
    EXPECT_FALSE(list->p_groupTab(2)->ActiveSelf());
    EXPECT_EQ(list->p_groupName(0), "Mine");
    EXPECT_EQ(list->p_groupName(1), LocalizationDB::Dynamic("즐겨찾기"));
    EXPECT_NE(list->p_groupName(1), "");
    EXPECT_FALSE(list->p_groupTab(0)->GetComponent<engine::ui::UISprite>()->IsGrey());
    EXPECT_TRUE(list->p_groupTab(1)->GetComponent<engine::ui::UISprite>()->IsGrey());

    // The nameless group: an item-0 slot is an empty frame, not what the other group showed there.
    Tap("Preset/groups/Tab_02");
    EXPECT_EQ(list->p_selectedGroupIndex(), 1);
    EXPECT_EQ(ShownPresets(), (std::vector<int32_t>{0, 0, 1001, 0, 0, 0, 0, 0}));
    // Slot 1 showed the marked 5003 a moment ago. The marker must go together with the item when
    // the group changes.
    EXPECT_FALSE(list->p_presetItem(1).p_isUnableToUseShown());
    EXPECT_TRUE(list->p_groupTab(0)->GetComponent<engine::ui::UISprite>()->IsGrey());
    EXPECT_FALSE(list->p_groupTab(1)->GetComponent<engine::ui::UISprite>()->IsGrey());

    // The template numbers its slots from 1, so this is slot 2, the one holding 1001.
    Tap("Preset/list/grid/SearchItem_03");
    EXPECT_TRUE(navigator->IsTarget(1001));
    EXPECT_EQ(list->p_selectedItemCode(), 1001);
    EXPECT_TRUE(list->p_presetItem(2).p_isSelectedShown());
    // An empty slot chooses nothing.
    Tap("Preset/list/grid/SearchItem_01");
    // The target chosen before is kept; a tap on an empty slot does not clear it.
    EXPECT_TRUE(navigator->IsTarget(1001));
}

TEST_F(NavigatorTargetListTest, TheTabsSwapDepthScaleAndGreyAndBothKeepTheirContents)
{
    MakeList();
    Open();
    auto* dictionary = list->Owner()->Find("Tab/Btn_Dictionary");
    auto* preset = list->Owner()->Find("Tab/Btn_Preset");
    struct Case
    {
        const char* tapped;
        bool presetChosen;
    };
    // The panel opens on the presets, so each of the three taps changes the tab, and the
    // dictionary is chosen both from the opening state and after a return to the presets.
    for (const Case& c : {Case{"Tab/Btn_Dictionary", false}, Case{"Tab/Btn_Preset", true}, Case{"Tab/Btn_Dictionary", false}})
    {
        SCOPED_TRACE(c.tapped);
        Tap(c.tapped);
        auto* chosen = c.presetChosen ? preset : dictionary;
        auto* other = c.presetChosen ? dictionary : preset;
        // The chosen tab must lie above the other, so the two depths swap with each tap instead of
        // only one of them being raised.
        EXPECT_EQ(chosen->GetComponent<engine::ui::UISprite>()->Depth(), 502);
        EXPECT_EQ(other->GetComponent<engine::ui::UISprite>()->Depth(), 501);
        EXPECT_FLOAT_EQ(chosen->LocalScale().y, 1.0f);
        EXPECT_FLOAT_EQ(other->LocalScale().y, 0.9f);
        EXPECT_FALSE(chosen->GetComponent<engine::ui::UISprite>()->IsGrey());
        EXPECT_TRUE(other->GetComponent<engine::ui::UISprite>()->IsGrey());
        EXPECT_EQ(list->p_isPresetTabShown(), c.presetChosen);
        EXPECT_EQ(list->p_isDictionaryTabShown(), !c.presetChosen);
        // Checked on both tabs, because switching away must not empty the preset slots behind the
        // dictionary.
        EXPECT_EQ(ShownPresets()[0], 5001);
    }
}

TEST_F(NavigatorTargetListTest, OnTheOtherMapItsPresetsAreUsableAndThisMapsAreNot)
{
    // Only team matches play the other map; its start is applied as such a match would.
    struct StartOf : GameContext
    {
        using GameContext::ApplyStartData;
    };
    // StartOf only makes the member's name accessible. A pointer taken through it still has the
    // type of a GameContext member, so it can be called on the game object, which is no StartOf.
    Varnholt::Model::MyInfoData data;
    data.mode = static_cast<int32_t>(PlayMode::NORMAL);
    (game().*&StartOf::ApplyStartData)(data, MapType::ROVEV, false);
    ASSERT_EQ(game().GetMapType(), MapType::ROVEV);
    MakeList();
    Open();
    EXPECT_TRUE(list->p_unableToUseDesc()->ActiveSelf());
    // The slots list the same codes as on the first map. Only the markers and the reaction to a
    // tap depend on the map.
    ASSERT_EQ(ShownPresets(), (std::vector<int32_t>{5001, 5003, 0, 5004, 0, 0, 0, 0}));
    EXPECT_FALSE(list->p_presetItem(1).p_isUnableToUseShown());
    EXPECT_TRUE(list->p_presetItem(3).p_isUnableToUseShown()) << "5004 is meant for the first map";
    // The unable-to-use marker takes the slot's other markers away.
    EXPECT_FALSE(list->p_presetItem(3).p_isNonMakeableShown());
    EXPECT_FALSE(list->p_presetItem(3).p_isRandomDropShown());

    // Slot 3 holds 5004, which is refused and leaves both target and selection empty. It comes
    // before the usable slot 1, so the empty state is still there to be checked.
    Tap("Preset/list/grid/SearchItem_04");
    EXPECT_FALSE(navigator->IsExistTarget());
    EXPECT_EQ(list->p_selectedItemCode(), 0);
    Tap("Preset/list/grid/SearchItem_02");
    EXPECT_TRUE(navigator->IsTarget(5003));

    struct Case
    {
        MapType map;
        int32_t code;
        bool usable;
    };
    // 5001 is usable on either map, while 5003 and 5004 each belong to one. With NONE or ALL as
    // the map, neither of those two is refused.
    for (const Case& c : {Case{MapType::TARSK, 5003, false}, Case{MapType::TARSK, 5004, true},
                          Case{MapType::ROVEV, 5004, false}, Case{MapType::ROVEV, 5001, true},
                          Case{MapType::NONE, 5003, true}, Case{MapType::ALL, 5004, true}})
        EXPECT_EQ(NavigatorTargetList::CheckUsableItem(c.map, c.code), c.usable)
            << static_cast<int>(c.map) << " " << c.code;
}

// Only the first group decides the opening tab. In the first row the second group holds an item
// and the panel still opens on the dictionary. The label for empty presets needs a group to speak
// about, so it stays off when there is none.
TEST_F(NavigatorTargetListTest, WithoutUsablePresetsThePanelOpensOnTheDictionary)
{
    struct Case
    {
        const char* name;
        std::vector<NavPresetGroup> groups;
        bool emptyLabel;
    };
    const std::vector<Case> cases{
        {"an empty first group", {Group(0, "A", std::vector<NavPreset>{}), Group(1, "B", std::vector<NavPreset>{Preset(0, 1001)})}, true},
        {"a first group of empty slots", {Group(0, "A", std::vector<NavPreset>{Preset(0, 0)})}, true},
        {"no group at all", {}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The groups are set before the panel is made and opened, which is when they are needed.
        QePlayerInfo::Instance().p_presetGroups = c.groups;
        MakeList();
        Open();
        EXPECT_TRUE(list->p_isDictionaryTabShown());
        EXPECT_FALSE(list->p_isPresetTabShown());
        EXPECT_EQ(list->p_emptyPreset()->ActiveSelf(), c.emptyLabel);
        if (c.emptyLabel)
        {
            for (int32_t slot = 0; slot < 8; ++slot)
                EXPECT_FALSE(list->p_presetItem(slot).p_parent()->ActiveSelf());
        }
        // The panel of this row is removed at once and a frame is run, so the next row builds its
        // own panel and inherits no tab or slots from this one.
        engine::DestroyImmediate(list->Owner());
        Step(0.0);
    }
}

TEST_F(NavigatorTargetListTest, MissingPresetListsAreLoggedAndLeaveThePanelAsItWas)
{
    QePlayerInfo::Instance().p_presetGroups = std::vector<NavPresetGroup>{
        Group(1, "no first group", std::vector<NavPreset>{Preset(0, 1001)}),
        Group(2, "no list", std::nullopt),
    };
    MakeList();
    Open();
    // No entry has number 0, so the opening finds no first group. That is logged once and leaves
    // the slots empty, unlike a first group with an empty list, which moves the panel to the
    // dictionary.
    EXPECT_EQ(WarningsWith("[NavigatorTargetList.InitPreset] presets is null"), 1);
    EXPECT_EQ(ShownPresets(), std::vector<int32_t>(8, 0));
    // Group 2 exists, but its list is nullopt and not an empty vector. Both the group tab and the
    // type button report this as null presets, each under its own name.
    const ButtonProperty third = Option(2);
    list->OnClickGroupTab(&third);
    EXPECT_EQ(WarningsWith("[NavigatorTargetList.OnClickGroupTab] presets is null"), 1);
    list->SetTypeButton("preset");
    EXPECT_EQ(WarningsWith("[NavigatorTargetList.OnClickTypeButton] presets is null"), 1);
    EXPECT_TRUE(list->p_isPresetTabShown());
    // A preset tap in a group without a list chooses nothing.
    const ButtonProperty slot = Option(0);
    list->OnClickPresetItem(&slot);
    EXPECT_FALSE(navigator->IsExistTarget());
}

TEST_F(NavigatorTargetListTest, ATutorialShowsOnlyTheDictionaryAndAsksForNoPresets)
{
    // With no groups in the player state, a panel that wanted presets would have to request them.
    // In a tutorial it must not, so the groups stay without a value after opening.
    QePlayerInfo::Instance().p_presetGroups.reset();
    QeTutorialManager::isTutorial = true;
    MakeList();
    Open();
    EXPECT_FALSE(list->Owner()->Find("Tab/Btn_Preset")->ActiveSelf());
    EXPECT_FALSE(list->p_isPresetTabShown());
    EXPECT_TRUE(list->p_isDictionaryTabShown());
    EXPECT_FALSE(list->Owner()->Find("Tab/Btn_Dictionary")->GetComponent<engine::ui::UISprite>()->IsGrey());
    EXPECT_FALSE(list->p_presetGroups().has_value()) << "no groups were asked for";
}

TEST_F(NavigatorTargetListTest, ClearingTheSlotsReleasesTheirIcons)
{
    Equip(1001);
    MakeList();
    Open();
    ASSERT_NE(list->p_item(0).GetItem(), nullptr);
    // Clearing must drop both the item and the icon's texture. A slot that kept its texture would
    // hold on to it after the item was gone.
    list->OnClearTextureRf();
    for (int32_t slot = 0; slot < 8; ++slot)
    {
        EXPECT_EQ(list->p_item(slot).GetItem(), nullptr);
        auto* icon = list->p_item(slot).p_parent()->Find("Tx_Icon")->GetComponent<engine::ui::UITexture>();
        EXPECT_EQ(icon->MainTexture(), nullptr);
    }
}

TEST_F(NavigatorTargetListTest, TheScreenDumpShowsTheListedItems)
{
    Equip(1001);
    MakeList();
    Open();
    // The dump is expected to leave out hidden pages, so the dictionary has to be the shown tab
    // before it is taken.
    ShowDictionary();
    const std::string dump = engine::ui::DumpUI({.under = list->Owner()});
    EXPECT_NE(dump.find("Dictionary/items/list/grid/SearchItem_01/Label_Name"), std::string::npos) << dump;
    const std::string name = GameDB::item->Find(1017).GetItemName();
    // An empty name would be found at position 0 of any dump, and the check below would pass
    // without proving anything.
    ASSERT_FALSE(name.empty());
    EXPECT_NE(dump.find(name), std::string::npos) << dump;
    // The eighth slot is filled on the first page of 17 blades, so its labels belong in the dump
    // too.
    EXPECT_NE(dump.find("Dictionary/items/list/grid/SearchItem_08/Label_Point"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("Preset/list/grid"), std::string::npos) << "the hidden page lists nothing";
}

} // namespace

namespace
{

// The same world with a touch screen, for the page swipes.
class NavigatorTargetListSwipeTest : public match_test::NavigatorTargetListFixture
{
protected:
    // The hook runs in each frame the test steps and makes the injected touches visible to the
    // panel. Without it Swipe would inject events that no input frame picks up.
    void SetUp() override
    {
        NavigatorTargetListFixture::SetUp();
        // The app's loop samples input first in every frame; the test world leaves that to its users.
        engine::Runtime::Instance().SetInputHook([] { engine::Services::BeginInputFrame(); });
    }
    void TearDown() override
    {
        // The runtime is shared, so the hook must not outlive the test. It is removed before the
        // base class tears down its world and while the fake services still exist.
        engine::Runtime::Instance().SetInputHook({});
        NavigatorTargetListFixture::TearDown();
    }
    // A finger from `fromX` to `toX` across the middle of the screen.
    void Swipe(float fromX, float toX)
    {
        // Began and Ended are injected in separate frames, so the panel sees the finger go down
        // before it sees it lifted. The last step is a frame without a new touch, which completes
        // one swipe before the next begins.
        services.Input().InjectTouch(0, engine::TouchPhase::Began, {fromX, 300}, 0);
        Step(0.02);
        services.Input().InjectTouch(0, engine::TouchPhase::Ended, {toX, 300}, 0);
        Step(0.02);
        Step(0.02);
    }

    // As a member it is created before SetUp and destroyed after TearDown, so it covers the whole
    // time the input hook is installed.
    engine::ScopedFakeServices services;
};

TEST_F(NavigatorTargetListSwipeTest, SwipesTurnThePagesAndStopAtBothEnds)
{
    Equip(1001);
    MakeList();
    Open();
    struct Case
    {
        const char* name;
        float from;
        float to;
        int32_t page;
    };
    // The rows build on each other: the page goes 0, 1, 2, 2, 2, 1. A finger moving left turns
    // forward. A distance of 300 counts as a swipe in both directions, while 80 does not.
    const std::vector<Case> cases{
        {"right on the first page", 300, 600, 0},
        {"left", 600, 300, 1},
        {"left to the last", 600, 300, 2},
        {"left on the last page", 600, 300, 2},
        {"too short", 300, 380, 2},
        {"right", 300, 600, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Swipe(c.from, c.to);
        EXPECT_EQ(list->p_currentPage(), c.page);
    }
    // Hidden, the panel no longer follows swipes.
    Close();
    // From page 1 this swipe would lead to page 2 if the hidden panel still listened, so the
    // unchanged page is meaningful.
    Swipe(600, 300);
    EXPECT_EQ(list->p_currentPage(), 1);
}

} // namespace
