// The weapon-mastery warning shown before equipping a weapon of a low-mastery type.
#include "ItemWidgetFixture.h"
#include "data/lookups/MatchEnumLookups.h"

#include "data/text/LocalizationDB.h"
#include "match/items/Item_VeteranAlertPopup.h"
#include "model/records/MatchEnumExtensions.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using namespace item_widget_test;
using W = QeE_WEAPON_TYPE;

// Each test gets its own popup, made in a NORMAL match with all masteries at 10.
class Item_VeteranAlertPopupTest : public ItemWidgetFixture
{
protected:
    void SetUp() override
    {
        ItemWidgetFixture::SetUp();
        alert = Make<Item_VeteranAlertPopup>("UIB_VeteranAlert");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use alert
        // without a null check.
        ASSERT_NE(alert, nullptr);
    }
    bool Shown() const { return alert->Owner()->ActiveSelf(); }
    // The background has its own active flag, separate from the root's, so both are checked when
    // the popup opens and closes.
    bool BackgroundShown() const { return alert->Owner()->Find("Alert_BG_Panel/Alert_BG")->ActiveSelf(); }
    // Refers into the installed table, so the reference must not outlive it.
    static const ItemData& Knife() { return GameDB::TableOf(GameDB::item).Find(kKnife); }
    // Builds the expected bottom text: the names joined by ", " inside one pair of brackets, so an
    // empty list gives "[]".
    static std::string Listed(const std::vector<W>& types)
    {
        std::string names;
        for (W type : types)
            names += (names.empty() ? "" : ", ") + WeaponTypeLookups::GetName(type);
        return LocalizationDB::StringFormat(Item_VeteranAlertPopup::BOTTOM_KEY, "[" + names + "]");
    }

    Item_VeteranAlertPopup* alert = nullptr;
};

TEST_F(Item_VeteranAlertPopupTest, HiddenWhenMadeAndShownWithBothTextsBySetup)
{
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(BackgroundShown());

    SetMasteries({{W::BLADE, 55.0f}, {W::GUN, 70.0f}});
    alert->SetupPopup([] {}, Knife());
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(BackgroundShown());
    EXPECT_EQ(alert->p_topText(),
              LocalizationDB::StringFormat(Item_VeteranAlertPopup::TOP_KEY, "[" + Knife().GetItemTypeName() + "]"));
    // The masteries are read afresh at each setup.
    const auto& records = alert->p_masteryInfo();
    // One record per type in the order SetMasteries writes them, which puts BLADE at index 4.
    ASSERT_EQ(records.size(), 7u);
    EXPECT_EQ(records[4].weaponType, W::BLADE);
    EXPECT_FLOAT_EQ(records[4].veteranGrade, 55.0f);
    SetMasteries({{W::BLADE, 80.0f}});
    alert->SetupPopup([] {}, Knife());
    EXPECT_FLOAT_EQ(alert->p_masteryInfo()[4].veteranGrade, 80.0f);
}

// A type is left out when the whole part of its mastery is 55, not when it lies below some limit:
// 10 and 56 are listed, 55 and 55.9 are not. In the first case BOW at 90.5 and GUN at 70 lead,
// BLADE at 55 drops out, and the four types at 10 follow in record order.
TEST_F(Item_VeteranAlertPopupTest, TheSuitableTypesRunFromTheHighestMasteryDownWithoutThoseAt55)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<W, float>> masteries; // others at 10
        std::vector<W> listed;
    };
    const Case cases[] = {
        {"highest first; the rest at 10 in the records' order",
         {{W::GUN, 70.0f}, {W::BOW, 90.5f}, {W::BLADE, 55.0f}},
         {W::BOW, W::GUN, W::PUNCH, W::THROW, W::BLUNT, W::STAB}},
        {"55.9 is left out as 55 is",
         {{W::PUNCH, 55.9f}, {W::THROW, 55.0f}, {W::BLUNT, 56.0f}},
         {W::BLUNT, W::BOW, W::BLADE, W::GUN, W::STAB}},
        {"equal masteries keep the records' order",
         {{W::STAB, 40.0f}, {W::PUNCH, 40.0f}, {W::GUN, 40.0f}},
         {W::PUNCH, W::GUN, W::STAB, W::THROW, W::BLUNT, W::BOW, W::BLADE}},
    };
    // All cases reuse one popup, so they also show that a setup rebuilds the list instead of
    // adding to the one before.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetMasteries(c.masteries);
        alert->SetupPopup([] {}, Knife());
        EXPECT_EQ(alert->SuitableWeaponTypes(), c.listed);
        EXPECT_EQ(alert->p_bottomText(), Listed(c.listed));
    }

    // Every type at 55: an empty pair of brackets.
    std::vector<std::pair<W, float>> all;
    for (W type : {W::PUNCH, W::THROW, W::BLUNT, W::BOW, W::BLADE, W::GUN, W::STAB})
        all.emplace_back(type, 55.0f);
    SetMasteries(all);
    alert->SetupPopup([] {}, Knife());
    EXPECT_TRUE(alert->SuitableWeaponTypes().empty());
    EXPECT_EQ(alert->p_bottomText(), LocalizationDB::StringFormat(Item_VeteranAlertPopup::BOTTOM_KEY, "[]"));
}

TEST_F(Item_VeteranAlertPopupTest, ApplyRunsTheLatestActionOnceAndCancelRunsNone)
{
    int first = 0;
    int second = 0;
    alert->SetupPopup([&] { ++first; }, Knife());
    // The second setup replaces the action still waiting from the first, which therefore never
    // runs.
    alert->SetupPopup([&] { ++second; }, Knife());
    alert->OnClickApply();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(BackgroundShown());

    // Apply has hidden the popup, so it is set up again; cancelling then drops the action and the
    // count stays at 1.
    alert->SetupPopup([&] { ++second; }, Knife());
    alert->OnClickCancle();
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(Shown());

    // The buttons of the template reach the same handlers.
    alert->SetupPopup([&] { ++second; }, Knife());
    // Calls the first registered click handler directly, without pointer input, so the template
    // must have bound at least one. The count goes from 1 to 2.
    alert->Owner()->Find("Btn_Apply")->GetComponent<TessTweenButton>()->onClick.front()();
    EXPECT_EQ(second, 2);
    EXPECT_FALSE(Shown());
}

TEST_F(Item_VeteranAlertPopupTest, TheTutorialActionIsKeptAndRunOnlyInTheTutorialMode)
{
    int tutorial = 0;
    // Outside the tutorial the callback is not even stored, so applying runs the plain action
    // alone.
    alert->SetBattlePracticeWarningMasteryCallback([&] { ++tutorial; });
    EXPECT_FALSE(alert->p_hasTutorialCallback());
    alert->SetupPopup([] {}, Knife());
    alert->OnClickApply();
    EXPECT_EQ(tutorial, 0);

    // The popup was made in the NORMAL match and still follows the new mode, so the mode must be
    // looked up at the call and not remembered from creation.
    StartMatch(PlayMode::TUTORIAL);
    std::vector<std::string> order;
    alert->SetBattlePracticeWarningMasteryCallback([&] { order.push_back("tutorial"); });
    alert->SetupPopup([&] { order.push_back("apply"); }, Knife());
    alert->OnClickCancle();
    EXPECT_TRUE(order.empty());
    // The tutorial callback is not set again here: it has to survive the cancel and a new setup.
    // On apply it runs after the popup's own action.
    alert->SetupPopup([&] { order.push_back("apply"); }, Knife());
    alert->OnClickApply();
    EXPECT_EQ(order, (std::vector<std::string>{"apply", "tutorial"}));
}

} // namespace
