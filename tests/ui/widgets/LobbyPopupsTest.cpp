/*
 * Opens the lobby's code and button popups from their shipped templates and checks what they show,
 * what they hand back and when they close. SetData both fills and opens a popup, and the same
 * instance is opened repeatedly, so several tests look for leftovers of the previous opening.
 * Closing has two signs: the popup leaves the active list, and its object turns inactive, which
 * may come later. Callbacks write into local vectors, whose contents and order prove which handler
 * ran.
 */
#include "LobbyWidgetFixture.h"
#include "engine/anim/AnimComponents.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UITable.h"
#include "ui/kit/KitComponents.h"
#include "ui/widgets/QeUIL_ButtonPopup.h"
#include "ui/widgets/QeUIL_CodeInputPopup.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace
{
using Info = QeUIL_CodeInputPopup::QeCodeInputInfo;
using ButtonInfo = QeUIL_ButtonPopup::QeButtonPopupInfo;

class LobbyPopupsTest : public LobbyWidgetFixture
{
protected:
    // EXPECT rather than ASSERT, since gtest's fatal assertions need a function returning void. A
    // missing template therefore comes back as null, and each caller has to assert before using
    // the pointer.
    QeUIL_CodeInputPopup* CodePopup()
    {
        QeUIL_CodeInputPopup* popup = Popups().p_codeInput();
        EXPECT_NE(popup, nullptr) << "the shipped template UIL_CodeInputPopup";
        return popup;
    }
    engine::ui::UIInput* InputOf(QeUIL_CodeInputPopup* popup)
    {
        return In(popup, "Input")->GetComponent<engine::ui::UIInput>();
    }
    // Compares by identity with the list of active popups. This can turn false while the object is
    // still active, so it is no substitute for ActiveSelf.
    bool IsOpen(QeUIPopup* popup) const
    {
        const auto open = Popups().ActivePopups();
        return std::find(open.begin(), open.end(), popup) != open.end();
    }
};

// The first text appears after one full second and still shows the whole time, so tick n shows 125
// - (n - 1): tick 1 gives 125 s, "2m 5s", and tick 2 gives 124 s, "2m 4s".
TEST_F(LobbyPopupsTest, CodeShownWithItsValidityCountsDownInMinutesAndSeconds)
{
    QeUIL_CodeInputPopup* popup = CodePopup();
    ASSERT_NE(popup, nullptr);
    popup->SetData(Info("Move account", "", "Type it on the new device", "VH-7Q2K", 125.0f));

    EXPECT_EQ(Text(popup, "Label_Title"), "Move account");
    EXPECT_FALSE(Shown(popup, "Label_SubTitle")) << "an empty text hides its label";
    EXPECT_TRUE(Shown(popup, "Label_Contents"));
    EXPECT_TRUE(Shown(popup, "Label_Timer"));
    EXPECT_FALSE(Shown(popup, "Button")) << "display mode has no OK and Cancel";
    engine::ui::UIInput* input = InputOf(popup);
    EXPECT_EQ(input->Value(), "VH-7Q2K");
    EXPECT_FALSE(input->Enabled()) << "the code cannot be edited";
    EXPECT_FALSE(In(popup, "Input")->GetComponent<engine::ui::UIBoxCollider>()->Enabled());

    RunFor(0.5);
    EXPECT_EQ(Text(popup, "Label_Timer"), "") << "nothing new during the first second";
    RunFor(0.5);
    EXPECT_EQ(Text(popup, "Label_Timer"), "Valid for 2m 5s");
    RunFor(1.0);
    EXPECT_EQ(Text(popup, "Label_Timer"), "Valid for 2m 4s");
    // Now at tick 124: 125 - 123 = 2 seconds.
    RunFor(122.0);
    EXPECT_EQ(Text(popup, "Label_Timer"), "Valid for 2s") << "no minutes below one minute";
    EXPECT_TRUE(popup->IsCounting());
    RunFor(1.0); // the 125th tick: the time left is used up, no "1s" is ever shown
    EXPECT_EQ(Text(popup, "Label_Timer"), "Valid for expired");
    EXPECT_FALSE(popup->IsCounting());
    RunFor(5.0);
    EXPECT_EQ(Text(popup, "Label_Timer"), "Valid for expired");
}

TEST_F(LobbyPopupsTest, CodeCountdownShowsTheMinuteComponentOnlyAndStopsOnClose)
{
    QeUIL_CodeInputPopup* popup = CodePopup();
    ASSERT_NE(popup, nullptr);
    // 3700 s are 61 whole minutes and 40 s; of the 61 only the part beyond the hour, 1, is shown.
    popup->SetData(Info("Move account", "", "", "VH-7Q2K", 3700.0f)); // 1 h 1 min 40 s
    RunFor(1.0);
    EXPECT_EQ(Text(popup, "Label_Timer"), "Valid for 1m 40s") << "hours are never shown";

    // Opened again while it counts: the new time starts over, one countdown only.
    popup->SetData(Info("Move account", "", "", "VH-8R3L", 65.0f));
    RunFor(1.0);
    EXPECT_EQ(Text(popup, "Label_Timer"), "Valid for 1m 5s");
    RunFor(1.0);
    EXPECT_EQ(Text(popup, "Label_Timer"), "Valid for 1m 4s");

    In(popup, "Button_Close")->GetComponent<QeUIButton>()->OnClick();
    RunFor(0.5);
    EXPECT_FALSE(popup->Owner()->ActiveSelf());
    EXPECT_FALSE(popup->IsCounting());
}

TEST_F(LobbyPopupsTest, CodeEntryHandsTheTypedTextToTheCallbackAndCloses)
{
    QeUIL_CodeInputPopup* popup = CodePopup();
    ASSERT_NE(popup, nullptr);
    // "Enter" and "Cancel" are the fixture's row texts, so these captions went through the text
    // lookup.
    EXPECT_EQ(Text(In(popup, "Btn_OK")->GetComponent<QeUIButton>(), "Label"), "Enter");
    EXPECT_EQ(Text(In(popup, "Btn_Cancel")->GetComponent<QeUIButton>(), "Label"), "Cancel");

    std::vector<std::string> typed;
    // Holds a reference to typed, which therefore has to outlive every press of OK.
    const auto collect = [&typed](const std::string& code) { typed.push_back(code); };
    for (const std::string text : {"COUPON-2026", ""})
    {
        popup->SetData(Info("Coupon", "Enter your coupon", "", "", 0.0f, collect));
        EXPECT_FALSE(Shown(popup, "Label_Timer"));
        EXPECT_TRUE(Shown(popup, "Button"));
        engine::ui::UIInput* input = InputOf(popup);
        EXPECT_TRUE(input->Enabled());
        EXPECT_TRUE(In(popup, "Input")->GetComponent<engine::ui::UIBoxCollider>()->Enabled());
        // Matters in the second round, when the field still held "COUPON-2026" from the first:
        // opening has to clear it.
        EXPECT_EQ(input->Value(), "");
        input->SetValue(text);
        // Click also runs 0.6 s, so the closing is finished when the state is checked.
        Click(popup, "Btn_OK");
        EXPECT_FALSE(popup->Owner()->ActiveSelf()) << "closed after the callback";
        EXPECT_FALSE(IsOpen(popup));
    }
    EXPECT_EQ(typed, (std::vector<std::string>{"COUPON-2026", ""})) << "an empty code is handed on too";

    popup->SetData(Info("Coupon", "", "", "", 0.0f, collect));
    InputOf(popup)->SetValue("IGNORED");
    Click(popup, "Btn_Cancel");
    EXPECT_FALSE(popup->Owner()->ActiveSelf());
    EXPECT_EQ(typed.size(), 2u) << "cancel hands nothing on";

    // Without a callback OK only closes.
    popup->SetData(Info("Coupon", "", "", "", 0.0f));
    Click(popup, "Btn_OK");
    EXPECT_FALSE(popup->Owner()->ActiveSelf());
}

TEST_F(LobbyPopupsTest, CodePopupClosesOnDataOfAnotherKind)
{
    QeUIL_CodeInputPopup* popup = CodePopup();
    ASSERT_NE(popup, nullptr);
    // Valid data first, so that HasInfo turning false later shows the old data was dropped and not
    // merely never set.
    popup->SetData(Info("Coupon", "", "", "", 0.0f));
    ASSERT_TRUE(popup->HasInfo());
    Click(popup, "Btn_Cancel");
    popup->SetData(std::string("a code"));
    EXPECT_FALSE(popup->HasInfo());
    EXPECT_FALSE(IsOpen(popup));
    // The popup has already left the active list; its object is given half a second more to turn
    // inactive.
    RunFor(0.5);
    EXPECT_FALSE(popup->Owner()->ActiveSelf());
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[QeUIL_CodeInputPopup]"));
}

TEST_F(LobbyPopupsTest, ButtonPopupShowsOneButtonPerEntryInOneOrTwoColumns)
{
    QeUIL_ButtonPopup* popup = Popups().p_button();
    ASSERT_NE(popup, nullptr) << "the shipped template UIL_ButtonPopup";
    // The template brings four buttons; entries fill them from the front and the rest are hidden.
    // Three entries are laid out in two columns, two entries in one.
    ASSERT_EQ(popup->Buttons().size(), 4u);
    auto* table = In(popup, "Table")->GetComponent<engine::ui::UITable>();
    auto shown = [&]
    {
        std::vector<bool> flags;
        for (const auto& button : popup->Buttons())
            flags.push_back(button->Owner()->ActiveSelf());
        return flags;
    };

    std::vector<std::string> pressed;
    // "확인" is also a key of the fixture's rows, with the text "OK". Seeing the key itself on the
    // button proves that captions bypass the lookup.
    popup->SetData(std::vector<ButtonInfo>{{"확인", [&] { pressed.push_back("first"); }},
                                           {"Link account", [&] { pressed.push_back("second"); }},
                                           {"Transfer", [&] { pressed.push_back("third"); }}});
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(table->Columns(), 2);
    EXPECT_EQ(Text(popup->Buttons()[0].Get(), "Label"), "확인") << "shown as given, not looked up";
    EXPECT_EQ(Text(popup->Buttons()[2].Get(), "Label"), "Transfer");

    // Buttons are found by their index in the name, so "Button_1" is the second entry.
    Click(popup->Buttons()[1].Get(), "Button_1");
    EXPECT_EQ(pressed, std::vector<std::string>{"second"});
    EXPECT_TRUE(IsOpen(popup)) << "the caller's handler closes the popup, not the button";

    // Set while the popup is still open. The third hidden and the new handler alone answering show
    // that nothing of the old list remains.
    popup->SetData(std::vector<ButtonInfo>{{"Yes", [&] { pressed.push_back("yes"); }},
                                           {"No", [&] { pressed.push_back("no"); }}});
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(table->Columns(), 1);
    Click(popup->Buttons()[0].Get(), "Button_0");
    EXPECT_EQ(pressed.back(), "yes") << "the handler was replaced";
    EXPECT_EQ(pressed.size(), 2u);
}

TEST_F(LobbyPopupsTest, ButtonPopupClosesOnAnEmptyListOrOtherData)
{
    QeUIL_ButtonPopup* popup = Popups().p_button();
    ASSERT_NE(popup, nullptr);
    // One value has the right type but no entries, the other the wrong type; both must end in a
    // closed popup.
    const std::vector<std::any> wrong = {std::vector<ButtonInfo>{}, std::string("buttons")};
    for (const std::any& data : wrong)
    {
        popup->SetData(data);
        EXPECT_FALSE(IsOpen(popup));
        RunFor(0.5);
        EXPECT_FALSE(popup->Owner()->ActiveSelf());
    }
}

} // namespace

namespace
{

// The widget fixture registers only its own components, so the animation and kit components are
// added here before any template is built. The list includes the cursor and the drop-down row
// along with both popups.
TEST_F(LobbyPopupsTest, TheShippedTemplatesBuildWithoutALayoutFault)
{
    engine::RegisterAnimComponents();
    RegisterKitComponents();
    for (const char* name :
         {"UIL_CodeInputPopup", "UIL_ButtonPopup", "UIL_DropDown_Item", "TutorialUI_Cursor"})
    {
        // Cleared before loading, so a message found below belongs to this template, whether
        // loading, building or the first frame wrote it.
        logs->Clear();
        auto layout = Resources().LoadPrefab(name, QeE_PRELOAD_TYPE::None);
        ASSERT_NE(layout, nullptr) << name;
        engine::SceneObject* copy = layout->Instantiate(UI().p_goUIRoot(), {.active = true});
        Step();
        EXPECT_FALSE(logs->Contains("[ObjectTemplate]")) << name;
        EXPECT_FALSE(logs->Contains("Not found child")) << name;
        engine::Destroy(copy);
        Step();
    }
}

} // namespace
