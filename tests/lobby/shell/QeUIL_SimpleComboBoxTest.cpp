// The simple combo box on its shipped layout over the drop-down panel: what SetData selects and
// calls, what the label shows, opening and closing, choices in the list and a tap outside it.
#include "engine/platform/FakeServices.h"
#include "engine/ui/UILabel.h"
#include "lobby/shell/LobbyShellComponents.h"
#include "lobby/shell/QeUIL_SimpleComboBox.h"
#include "support/UITestRoot.h"
#include "ui/widgets/LobbyWidgetFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Skin shares the number 1 with Theme::Forest, so a comparison by number alone would take one for
// the other. The label test relies on this.
enum class Category
{
    Skin = 1,
    Character = 2,
    Goods = 3,
};
enum class Theme
{
    Forest = 1,
};

using Data = QeUIL_SimpleComboBox::DropDownData;

class SimpleComboBoxTest : public LobbyWidgetFixture
{
protected:
    // Init is left to the tests, because they need different flags and one of them checks the box
    // without it. The components and the content bundle come before CreateUI, which builds the box
    // from the shipped layout.
    void SetUp() override
    {
        LobbyWidgetFixture::SetUp();
        RegisterLobbyShellComponents();
        Resources().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/lobby"));
        ui = std::make_unique<engine::UITestRoot>(services);
        box = QeUIManager::Instance().CreateUI<QeUIL_SimpleComboBox>(ui->Root(), "UIL_SimpleComboBox");
        ASSERT_NE(box, nullptr) << logs->Text();
        // No entry has this text, so a label that still reads "marker" was not written.
        Label()->SetText("marker");
    }
    void TearDown() override
    {
        // The root was built on the fixture's services, so it goes while they still exist. The
        // plain pointer box must not be used after this.
        ui.reset();
        LobbyWidgetFixture::TearDown();
    }

    static std::vector<Data> Categories()
    {
        return {{Category::Skin, "Skins"}, {Category::Character, "Characters"}, {Category::Goods, "Goods"}};
    }
    QeUIL_SimpleComboBox::Callback Record()
    {
        // A first selection made by SetData is appended as well, so tests that look at later
        // choices clear calls after filling the box.
        return [this](QeDropDownValue value) { calls.push_back(value); };
    }
    engine::ui::UILabel* Label() const { return In(box, "Label_DropDown")->GetComponent<engine::ui::UILabel>(); }
    // Needs Init first: until then p_dropDownPanel is null.
    bool ListShown() const { return box->p_dropDownPanel()->Owner()->ActiveSelf(); }
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        // Inactive items are skipped, so a row left over from a longer list would not count as
        // shown.
        for (const auto& item : box->p_dropDownPanel()->Items())
            if (item->Owner()->ActiveSelf())
                rows.push_back(item->Label()->Text());
        return rows;
    }
    // A tap on the row of the index, as the player chooses it.
    void Choose(size_t index)
    {
        // The index counts through Items(), hidden ones included, and is not checked against its
        // size.
        Click(box->p_dropDownPanel()->Items()[index].Get(), "UIL_DropDown_Item" + std::to_string(index));
    }

    std::unique_ptr<engine::UITestRoot> ui;
    QeUIL_SimpleComboBox* box = nullptr;
    std::vector<QeDropDownValue> calls;
};

TEST_F(SimpleComboBoxTest, SetDataSelectsItsEntryAtOnceOrNothing)
{
    struct Case
    {
        const char* name;
        bool isInitSelect;
        size_t updateIndex;
        std::vector<QeDropDownValue> calls;
        std::string label;
    };
    // With three entries, 2 is the last index that selects and 3 the first that does not. An index
    // past the end is neither clamped nor wrapped: the callback stays silent and the label keeps
    // its marker.
    const Case cases[] = {
        {"the defaults", true, 0, {Category::Skin}, "Skins"},
        {"a later entry", true, 2, {Category::Goods}, "Goods"},
        {"one past the last entry", true, 3, {}, "marker"},
        {"far past the last entry", true, 99, {}, "marker"},
        {"no first selection", false, 1, {}, "marker"},
    };
    box->Init(true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        calls.clear();
        Label()->SetText("marker");
        // The box starts hidden and its list open, the opposite of what is expected below, so the
        // checks prove that SetData itself shows the one and closes the other.
        box->Owner()->SetActive(false);
        box->p_dropDownPanel()->Owner()->SetActive(true);
        box->SetData(Categories(), Record(), c.isInitSelect, engine::ui::TextAlignment::Center, c.updateIndex);
        EXPECT_EQ(calls, c.calls) << "called before SetData returns, at most once";
        EXPECT_EQ(Label()->Text(), c.label);
        EXPECT_TRUE(box->Owner()->ActiveSelf());
        EXPECT_FALSE(ListShown());
        EXPECT_EQ(Rows(), (std::vector<std::string>{"Skins", "Characters", "Goods"}));
        EXPECT_EQ(box->p_dropDownPanel()->Items()[1]->Label()->Alignment(), engine::ui::TextAlignment::Center);
        // The box's selection and the panel's mark are separate: with updateIndex 2 the callback
        // receives Goods while the mark stays on Skin.
        EXPECT_EQ(box->p_dropDownPanel()->p_curSelectedType(), QeDropDownValue(Category::Skin))
            << "the list marks its first entry whatever was selected";
    }
}

TEST_F(SimpleComboBoxTest, TheButtonOpensAndClosesTheListAndAChoiceIsShownAndReported)
{
    box->Init(true);
    box->SetData(Categories(), Record());
    // SetData has already reported Skins as its first selection; dropping that call lets the
    // counts below start at the player's choice.
    calls.clear();
    Click(box, "Button_DropDown");
    EXPECT_TRUE(ListShown());
    Click(box, "Button_DropDown");
    EXPECT_FALSE(ListShown());

    Click(box, "Button_DropDown");
    Choose(1);
    EXPECT_EQ(calls, std::vector<QeDropDownValue>{Category::Character});
    // The value keeps the enumeration it came from, not just the number 2.
    EXPECT_TRUE(calls.back().Is<Category>());
    EXPECT_EQ(Label()->Text(), "Characters");
    EXPECT_FALSE(ListShown());

    // The entry the list marks closes it and reports nothing.
    Click(box, "Button_DropDown");
    Choose(1);
    // The one call left is that of the first Choose(1), which also moved the mark from entry 0 to
    // entry 1.
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(ListShown());

    // A tap on nothing of the interface closes it on the next frame.
    Click(box, "Button_DropDown");
    services.Input().MoveMouse(ui->ScreenPoint({500, -350}).ToPoint2());
    services.Input().PressMouseButton(0);
    // Press and release get a Step each, so that the button is seen down before it is seen up; the
    // further Step gives the list its frame to close.
    Step();
    services.Input().ReleaseMouseButton(0);
    Step();
    Step();
    EXPECT_FALSE(ListShown());
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(SimpleComboBoxTest, AfterALaterFirstSelectionTheListStillMarksItsFirstEntry)
{
    box->Init(true);
    box->SetData(Categories(), Record(), true, engine::ui::TextAlignment::Left, 2);
    ASSERT_EQ(Label()->Text(), "Goods");
    calls.clear();
    Click(box, "Button_DropDown");
    // The label reads "Goods" but the mark is on entry 0, so this counts as choosing the marked
    // entry again: the list closes and the label stays.
    Choose(0);
    EXPECT_TRUE(calls.empty()) << "the first entry is the list's own mark";
    EXPECT_EQ(Label()->Text(), "Goods");
    EXPECT_FALSE(ListShown());
    Click(box, "Button_DropDown");
    // Entry 2 is already on the label, yet it is reported, because the mark and not the label
    // decides what counts as a new choice.
    Choose(2);
    EXPECT_EQ(calls, std::vector<QeDropDownValue>{Category::Goods});
}

TEST_F(SimpleComboBoxTest, ABoxWithoutButtonLabelNeverWritesALabel)
{
    // The flag only switches off writing the label; first selection and choices still reach the
    // callback.
    box->Init(false);
    box->SetData(Categories(), Record());
    EXPECT_EQ(calls, std::vector<QeDropDownValue>{Category::Skin});
    Click(box, "Button_DropDown");
    Choose(2);
    EXPECT_EQ(calls, (std::vector<QeDropDownValue>{Category::Skin, Category::Goods}));
    // Select and SetSelectedLabel reach the label without the list, so both are tried against the
    // marker too.
    box->Select(Category::Character, nullptr);
    box->SetSelectedLabel(Category::Character);
    EXPECT_EQ(Label()->Text(), "marker");
    // No row holds the marker either, so the label checked above is not one of the rows' own.
    for (const auto& item : box->p_dropDownPanel()->Items())
        EXPECT_NE(item->Label()->Text(), "marker");
}

TEST_F(SimpleComboBoxTest, TheLabelShowsOnlyEntriesOfTheList)
{
    box->Init(true);
    box->SetData(Categories(), Record(), false);
    box->SetSelectedLabel(Category::Goods);
    EXPECT_EQ(Label()->Text(), "Goods");
    // A match by number would find Category::Skin here and turn the label to "Skins".
    box->SetSelectedLabel(Theme::Forest);
    EXPECT_EQ(Label()->Text(), "Goods") << "another enumeration's 1 is no entry";
    // Select uses the callback it is given, here none, so the label changes and the one passed to
    // SetData is not called.
    box->Select(Category::Character, nullptr);
    EXPECT_EQ(Label()->Text(), "Characters");
    EXPECT_TRUE(calls.empty());
}

TEST_F(SimpleComboBoxTest, AnEmptyListKeepsTheOldRowsAndSelectsNothing)
{
    box->Init(true);
    box->SetData(Categories(), Record(), true, engine::ui::TextAlignment::Left, 1);
    calls.clear();
    // The default first index 0 is already past the end of an empty list, so nothing is selected,
    // although isInitSelect is true.
    box->SetData({}, Record());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Label()->Text(), "Characters");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Skins", "Characters", "Goods"}));
    EXPECT_TRUE(box->p_cacheDataList().empty());
    // "Skins" is still among the rows, but the label is looked up in p_cacheDataList, which the
    // empty list did replace.
    box->SetSelectedLabel(Category::Skin);
    EXPECT_EQ(Label()->Text(), "Characters") << "the box's own copy is empty";
}

TEST_F(SimpleComboBoxTest, BeforeInitItHasNoListAndDoesNothing)
{
    // After Init, SetData shows a hidden box; hiding it first makes the check below tell whether
    // SetData did anything here.
    box->Owner()->SetActive(false);
    box->SetData(Categories(), Record());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(box->p_dropDownPanel(), nullptr);
    EXPECT_TRUE(box->p_cacheDataList().empty());
    EXPECT_FALSE(box->Owner()->ActiveSelf());
    EXPECT_EQ(Label()->Text(), "marker");
}

TEST_F(SimpleComboBoxTest, ACallbackMayFillTheBoxAgain)
{
    // A screen whose list depends on the choice fills the box anew from its callback.
    box->Init(true);
    const std::vector<Data> themes = {{Theme::Forest, "Forest"}};
    int refills = 0;
    // The first selection is switched off, so the callback first runs from the tap on entry 2 and
    // not from inside this call.
    box->SetData(Categories(),
                 [&](QeDropDownValue value)
                 {
                     calls.push_back(value);
                     if (value == QeDropDownValue(Category::Goods))
                     {
                         // Replaces the stored callback while that callback runs. The defaults
                         // also select the new list's first entry at once, so Record's callback is
                         // called before this returns.
                         box->SetData(themes, Record());
                         // This callback is still running: what it holds must still be there.
                         ++refills;
                     }
                 },
                 false);
    Click(box, "Button_DropDown");
    Choose(2);
    EXPECT_EQ(refills, 1);
    // Goods was pushed before the refill and Forest by the refill's own first selection, which
    // gives this order.
    EXPECT_EQ(calls, (std::vector<QeDropDownValue>{Category::Goods, Theme::Forest}));
    EXPECT_EQ(Rows(), std::vector<std::string>{"Forest"});
    // The outer choice must not write its label after the callback, or "Goods" would cover the
    // refilled box's "Forest".
    EXPECT_EQ(Label()->Text(), "Forest");
    EXPECT_FALSE(ListShown());
}

} // namespace
