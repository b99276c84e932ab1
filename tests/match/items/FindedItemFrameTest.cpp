// The found-item frames of the several-items find view and their tag badges.
#include "ItemWidgetFixture.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/lookups/MatchEnumLookups.h"

#include "data/GlobalConfig.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "match/items/FindedItemFrame.h"
#include "match/items/ItemPopup_Option.h"
#include "model/records/MatchEnumExtensions.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace item_widget_test;
using O = ItemOption;
using W = QeE_WEAPON_TYPE;

// Drives one FindedItemFrame through SetItemInfo, SetFocus, AddOption and SetTag, and reads the
// results back from its labels, depth, scale and badges. Each test gets a new fixture object, so
// no focus or tag carries over from one test to the next. Tags and ExpectUnfocused are the
// read-outs the tests share; the last test makes a badge of its own and leaves the frame alone.
class FindedItemFrameTest : public ItemWidgetFixture
{
protected:
    void SetUp() override
    {
        ItemWidgetFixture::SetUp();
        frame = Make<FindedItemFrame>("UIB_FindedItemFrame");
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests may use
        // frame without a null check.
        ASSERT_NE(frame, nullptr);
    }
    // Walks the two places in order and skips a badge that is missing or hidden. The result keeps
    // the order of the tags but not their places: one tag in place 1 reads the same as one tag in
    // place 0.
    std::vector<O> Tags() const
    {
        std::vector<O> shown;
        for (int32_t i = 0; i < 2; ++i)
            if (const ItemPopup_Option* badge = frame->p_option(i); badge != nullptr && badge->Owner()->ActiveSelf())
                shown.push_back(badge->p_option());
        return shown;
    }
    // Checks the flag together with what focus changes on screen, so a frame that clears the flag
    // but stays enlarged or in front still fails.
    void ExpectUnfocused() const
    {
        EXPECT_FALSE(frame->IsFocused());
        EXPECT_EQ(frame->p_frame()->Depth(), FindedItemFrame::RESTING_DEPTH);
        EXPECT_EQ(frame->Owner()->LocalScale(), GlobalConfig::InitScale);
        EXPECT_TRUE(frame->p_desc()->Enabled());
    }

    FindedItemFrame* frame = nullptr;
};

TEST_F(FindedItemFrameTest, AnItemFillsTheFrameAndNoItemShowsOnlyTheEmptyMark)
{
    frame->SetItemInfo(Item(kKnife));
    const ItemData& row = GameDB::TableOf(GameDB::item).Find(kKnife);
    EXPECT_TRUE(frame->IsActiveItem());
    EXPECT_TRUE(frame->Owner()->Find("Info")->ActiveSelf());
    EXPECT_EQ(frame->p_name()->Text(), Varnholt::Model::FieldItemLookups::GetFieldCompleteName(Item(kKnife)));
    EXPECT_EQ(frame->p_desc()->Text(), row.GetItemDesc());
    EXPECT_EQ(frame->p_type()->Text(), row.GetItemTypeName());
    EXPECT_EQ(frame->p_point()->Text(), "12"); // 12.7 rounded down
    EXPECT_TRUE(frame->p_icon()->Enabled());
    EXPECT_EQ(frame->p_icon()->MainTexture(), row.GetIconTexture());

    frame->SetItemInfo(Item(kRope)); // no stats: no point
    EXPECT_EQ(frame->p_point()->Text(), "");

    // The same frame was filled just before, so these checks show that the old item's texts and
    // texture are cleared, not merely that a new frame starts blank.
    frame->SetItemInfo(std::nullopt);
    EXPECT_FALSE(frame->IsActiveItem());
    EXPECT_TRUE(frame->Owner()->Find("Empty")->ActiveSelf());
    EXPECT_FALSE(frame->Owner()->Find("Info")->ActiveSelf());
    EXPECT_FALSE(frame->p_icon()->Enabled());
    EXPECT_EQ(frame->p_icon()->MainTexture(), nullptr);
    EXPECT_EQ(frame->p_desc()->Text(), "");
    EXPECT_TRUE(Tags().empty());
}

TEST_F(FindedItemFrameTest, FocusGrowsTheFrameAndEverySetItemInfoUnfocusesIt)
{
    frame->SetItemInfo(Item(kKnife));
    ExpectUnfocused();
    frame->SetFocus(true);
    EXPECT_TRUE(frame->IsFocused());
    EXPECT_TRUE(frame->p_takeButton()->ActiveSelf());
    EXPECT_EQ(frame->p_frame()->Depth(), FindedItemFrame::FOCUSED_DEPTH);
    EXPECT_EQ(frame->Owner()->LocalScale(), GlobalConfig::InitFocusScale);
    EXPECT_FALSE(frame->p_desc()->Enabled());

    // The frame still has focus here; the fill alone has to take it away.
    frame->SetItemInfo(Item(kPistol));
    ExpectUnfocused();

    frame->SetFocus(true);
    frame->SetItemInfo(std::nullopt);
    ExpectUnfocused();
    // An empty frame cannot be focused.
    frame->SetFocus(true);
    ExpectUnfocused();

    // The frame was emptied above and refuses focus in that state, so it needs an item before
    // SetFocus(false) can be tried.
    frame->SetItemInfo(Item(kKnife));
    frame->SetFocus(true);
    frame->SetFocus(false);
    ExpectUnfocused();
}

// Runs every row through the same frame and player. Masteries, bag, equipment and the
// almost-broken flag are all set again before each fill, so a row can be added or moved without
// regard to its neighbours.
TEST_F(FindedItemFrameTest, TagsFollowMasteryEquipmentFoodAndOwnership)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<W, float>> masteries;
        std::vector<M::FieldItem> bag;
        std::vector<std::pair<int32_t, int32_t>> worn; // slot, code
        M::FieldItem item;
        bool almostBroken;
        // Compared in order of place, so {RECOMMAND, HAVE} also demands that RECOMMAND is added
        // first.
        std::vector<O> tags;
    };
    const auto food = [](int32_t code, int32_t quantity) { return Item(code, quantity, "bag"); };
    // Only a whole mastery of 55 gives LOW_VETERAN_GRADE: 55.9 counts as 55, while 56 and 54.99
    // lie on either side. The 55.9 row is almost broken as well, yet expects neither BROKEN nor
    // RECOMMAND, so low mastery comes before both. RECOMMAND needs a strictly better item; a tie
    // gives no tag.
    const Case cases[] = {
        {"a weapon better than the one worn", {}, {}, {{8, kOldKnife}}, Item(kPistol), false, {O::RECOMMAND}},
        {"a weapon no better than the one worn", {}, {}, {{8, kPistol}}, Item(kKnife), false, {}},
        {"as good as the one worn", {}, {}, {{8, kOldKnife}}, Item(kKnife), false, {}},
        {"with nothing worn", {}, {}, {}, Item(kHelmet), false, {O::RECOMMAND}},
        {"mastery 55.9 counts as 55", {{W::BLADE, 55.9f}}, {}, {}, Item(kKnife), true, {O::LOW_VETERAN_GRADE}},
        {"mastery 56 passes", {{W::BLADE, 56.0f}}, {}, {}, Item(kKnife), false, {O::RECOMMAND}},
        {"mastery 54.99 passes", {{W::BLADE, 54.99f}}, {}, {}, Item(kKnife), false, {O::RECOMMAND}},
        {"an almost broken weapon", {}, {}, {}, Item(kKnife), true, {O::BROKEN}},
        {"a weapon already held", {}, {Item(kKnife, 1, "mine")}, {}, Item(kKnife), false, {O::RECOMMAND, O::HAVE}},
        {"held ammunition takes the have tag", {}, {Item(kBullets, 10, "mine")}, {}, Item(kBullets), false, {O::HAVE}},
        // Bread is worth 40; jerky 3 x 60 / 3 = 60, 1 x 60 / 3 = 20; crumbs have a bundle of 0.
        {"food without other food", {}, {}, {}, Item(kBread), false, {O::RECOMMAND}},
        {"food better than the best other", {}, {food(kJerky, 1), food(kCrumbs, 9)}, {}, Item(kBread), false,
         {O::RECOMMAND}},
        {"food worse than the best other", {}, {food(kJerky, 3)}, {}, Item(kBread), false, {}},
        {"the same food does not compete", {}, {food(kBread, 9)}, {}, Item(kBread), false, {O::RECOMMAND, O::HAVE}},
        {"a material gets no tag", {}, {}, {}, Item(kRope), false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetMasteries(c.masteries);
        SetBag(c.bag);
        // Wear only adds to what is worn, so the whole set is replaced first; otherwise the weapon
        // in slot 8 of an earlier row would still be compared.
        player().equipments = M::Equipments{};
        for (const auto& [slot, code] : c.worn)
            Wear(slot, code);
        M::FieldItem item = c.item;
        item.weaponAlmostBroken = c.almostBroken;
        frame->SetItemInfo(item);
        EXPECT_EQ(Tags(), c.tags);
    }
}

TEST_F(FindedItemFrameTest, TwoTagPlacesKeepTheFirstTwoTags)
{
    // The rope earns no tag of its own, which leaves both places free for the calls below.
    frame->SetItemInfo(Item(kRope));
    frame->AddOption(O::HAVE);
    frame->AddOption(O::TRASH);
    frame->AddOption(O::BROKEN);
    EXPECT_EQ(Tags(), (std::vector<O>{O::HAVE, O::TRASH}));
    EXPECT_EQ(frame->p_option(1)->p_text(), ItemOptionLookups::GetDesc(O::TRASH));

    // A place set back to NONE is free again.
    frame->SetTag(0, O::NONE);
    // The tag goes into the first free place, here 0, and so stands before TRASH, which kept place
    // 1.
    frame->AddOption(O::BROKEN);
    EXPECT_EQ(Tags(), (std::vector<O>{O::BROKEN, O::TRASH}));

    // The nearest numbers outside the valid range 0 to 1; neither may disturb the tags already
    // shown.
    for (int32_t bad : {-1, 2})
    {
        frame->SetTag(bad, O::HAVE);
        EXPECT_EQ(Tags(), (std::vector<O>{O::BROKEN, O::TRASH}));
    }
    EXPECT_TRUE(logs->Contains("[FindedItemFrame.SetTag] no tag place -1"));

    frame->RefreshOption();
    EXPECT_TRUE(Tags().empty());
    EXPECT_EQ(frame->p_tags(), (std::array<bool, 2>{false, false}));
}

TEST_F(FindedItemFrameTest, ABadgeShowsItsTagInTheTagsColourAndReportsWhetherItIsTaken)
{
    ItemPopup_Option* badge = Make<ItemPopup_Option>("UIB_ItemOption");
    ASSERT_NE(badge, nullptr);
    // Starts without a value, so a callback that is never called differs from one that reports
    // false.
    std::optional<bool> reported;
    badge->SetTag(O::LOW_VETERAN_GRADE, [&](bool taken) { reported = taken; });
    EXPECT_EQ(reported, true);
    EXPECT_TRUE(badge->Owner()->ActiveSelf());
    auto* background = badge->Owner()->Find("Background")->GetComponent<engine::ui::UISprite>();
    EXPECT_EQ(background->SpriteName(), ItemPopup_Option::SPRITE_NAME);
    EXPECT_EQ(background->GetColor(), ItemOptionExtension::GetColor(O::LOW_VETERAN_GRADE));
    EXPECT_EQ(badge->p_text(), ItemOptionLookups::GetDesc(O::LOW_VETERAN_GRADE));

    badge->SetTag(O::NONE, [&](bool taken) { reported = taken; });
    EXPECT_EQ(reported, false);
    EXPECT_FALSE(badge->Owner()->ActiveSelf());
    badge->SetTag(O::HAVE, {}); // no callback
    EXPECT_TRUE(badge->Owner()->ActiveSelf());
}

} // namespace
