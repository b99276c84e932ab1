/*
 * Builds a small message box scene, feeds it messages, taps and clock steps, and reads back
 * labels, button visibility, panel depth and the answers handlers receive. The Korean text table
 * is loaded before the box is built, so default button labels and key lookups come back with a
 * "ko:" prefix. Handlers made by Record append to one shared list, which shows both who was
 * answered and in what order. A message asked for while another is up waits in a queue, so tests
 * that want the next one at once close the box first. Click moves the clock on before tapping,
 * while Tap leaves it alone, which matters because a button drops a tap that follows an accepted
 * one too closely.
 */
#include "ui/screens/QeUIG_MessageBox.h"

#include "OverlayFixture.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/TextAsset.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "support/SoundRig.h"
#include "ui/screens/QeFadeControl.h"
#include "ui/screens/QeUIG_Loading.h"
#include "ui/widgets/QeUIButton.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace
{

using Confirm = QeE_MESSAGE_BOX_CONFIRM_TYPE;
using Type = QeE_MESSAGE_BOX_TYPE;

// A boot text table whose Korean column holds "ko:<key>", so a looked-up text is told apart from
// its key.
std::shared_ptr<engine::TextAsset> KoreanTable(const std::vector<std::string>& keys)
{
    // Column separator of the table. It is written in front of each language column, so a line has
    // 16 fields: the key, then columns 1 to 15.
    const std::string bar = "\xE2\x94\x83";
    std::string text;
    for (const std::string& key : keys)
    {
        std::string line = key;
        // The language number is the column index. For the key "예" the Korean column gets "ko:예"
        // and the other fourteen get "예", so a lookup that reads a wrong column returns the bare
        // key and fails the comparison.
        for (int language = 1; language <= 15; ++language)
            line += bar + (language == static_cast<int>(SupportLanguage::Korean) ? "ko:" + key : key);
        text += line + "\r\n";
    }
    return std::make_shared<engine::TextAsset>("StartText.txt",
                                               std::vector<uint8_t>(text.begin(), text.end()));
}

class QeUIG_MessageBoxTest : public OverlayFixture
{
protected:
    void SetUp() override
    {
        // The table is static and outlives a test, so it is emptied here and again in TearDown.
        // Language and table are set before the box exists, so nothing it looks up can miss them.
        LocalizationDB::ResetForTests();
        services.Device().SetLanguage(engine::SystemLanguage::Korean);
        LocalizationDB::StartTextLoad(
            KoreanTable({"확인", "취소", "예", "아니오", "재시도", "ERROR_TEXT", "ERROR_TITLE"}));

        // Both the button and its text are separate nodes: ButtonText reads the child called
        // "Label". BlackBG below is a button without that child, so it can be tapped but not
        // passed to ButtonText.
        auto button = [](const std::string& name) {
            return Node(name, {Comp("UISprite"), Comp("UIButton")}, {Node("Label", {Comp("UILabel")})});
        };
        box = Build<QeUIG_MessageBox>(Node(
            "UIG_MessageBox", {Comp("UIPanel"), Comp("QeUIG_MessageBox")},
            {Node("BlackBG", {Comp("UISprite"), Comp("UIButton")}),
             Node("MessagePivot", {Comp("UITable")},
                  {Node("Label_TitleMessage", {Comp("UILabel")}), Node("Label_Message", {Comp("UILabel")})}),
             Node("Button", {Comp("UIGrid")}, {button("BTN_OK"), button("BTN_Cancel")}),
             button("BTN_Close")}));
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests may
        // use box without checking it.
        ASSERT_NE(box, nullptr);
    }
    void TearDown() override
    {
        LocalizationDB::ResetForTests();
        OverlayFixture::TearDown();
    }

    // Callers use the result unchecked, so the name has to be one of the nodes laid out in SetUp.
    engine::SceneObject* Child(const std::string& name) const { return box->Owner()->FindDescendant(name); }
    std::string Text(const std::string& name) const
    {
        return Child(name)->GetComponent<engine::ui::UILabel>()->Text();
    }
    std::string ButtonText(const std::string& name) const
    {
        return Child(name)->FindDescendant("Label")->GetComponent<engine::ui::UILabel>()->Text();
    }
    bool Shown(const std::string& name) const { return Child(name)->ActiveSelf(); }
    // A tap on the named button as the toolkit delivers it, well after any earlier tap.
    void Click(const std::string& name)
    {
        // One second is longer than the spacing a button demands between taps, so a Click is not
        // swallowed because of an earlier one.
        world.AdvanceClock(1.0);
        Tap(name);
    }
    // A tap at the time the clock shows.
    void Tap(const std::string& name) { Child(name)->GetComponent<QeUIButton>()->OnClick(); }
    // The tag is copied into the handler, so a temporary string may be passed. Record("first")
    // answered with OK adds "first:OK".
    Callback_MESSAGE_BOX Record(const std::string& tag)
    {
        return [this, tag](Confirm answer)
        { answers.push_back(tag + ":" + std::string(engine::Enum<Confirm>::Name(answer))); };
    }

    QeUIG_MessageBox* box = nullptr;
    std::vector<std::string> answers;
};

TEST_F(QeUIG_MessageBoxTest, CreatedHiddenShowsTitleOnlyWhenGiven)
{
    EXPECT_FALSE(box->IsShown());
    EXPECT_FALSE(box->OnBack());

    box->ShowMessage("Hello", "Greeting", Type::OK);
    EXPECT_TRUE(box->IsShown());
    EXPECT_EQ(Text("Label_Message"), "Hello");
    EXPECT_EQ(Text("Label_TitleMessage"), "Greeting");
    EXPECT_TRUE(Shown("Label_TitleMessage"));
    // Without this the next message would be queued behind "Hello" and the title checked below
    // would still be the old one.
    box->Close();

    box->ShowMessage("Plain", Type::OK);
    EXPECT_FALSE(Shown("Label_TitleMessage"));
}

TEST_F(QeUIG_MessageBoxTest, GameTextFormLooksTheKeysUp)
{
    box->ShowMessageFromGameText("ERROR_TEXT", "ERROR_TITLE", Type::OK);
    EXPECT_EQ(Text("Label_Message"), "ko:ERROR_TEXT");
    EXPECT_EQ(Text("Label_TitleMessage"), "ko:ERROR_TITLE");
}

TEST_F(QeUIG_MessageBoxTest, ButtonsAndDefaultLabelsFollowTheType)
{
    // Label texts are expected for hidden buttons too: type OK hides BTN_Cancel, yet its label
    // still reads "ko:취소". PURCHASE_RETRY_OK puts the retry text on BTN_OK and the confirm text on
    // BTN_Cancel. The three ERROR types are the ones without a close button.
    const struct
    {
        Type type;
        bool ok, cancel, close;
        std::string okText, cancelText;
    } cases[] = {
        {Type::OK, true, false, true, "ko:확인", "ko:취소"},
        {Type::CANCEL, false, true, true, "ko:확인", "ko:취소"},
        {Type::OK_CANCEL, true, true, true, "ko:확인", "ko:취소"},
        {Type::YES_NO, true, true, true, "ko:예", "ko:아니오"},
        {Type::PURCHASE_RETRY_OK, true, true, true, "ko:재시도", "ko:확인"},
        {Type::ERROR_YES_NO, true, true, false, "ko:예", "ko:아니오"},
        {Type::ERROR_OK, true, false, false, "ko:확인", "ko:취소"},
        {Type::ERROR_OK_CANCEL, true, true, false, "ko:확인", "ko:취소"},
        {Type::None, false, false, true, "ko:확인", "ko:취소"},
    };
    for (const auto& c : cases)
    {
        const std::string name(engine::Enum<Type>::Name(c.type));
        box->ShowMessage("m", c.type);
        EXPECT_EQ(Shown("BTN_OK"), c.ok) << name;
        EXPECT_EQ(Shown("BTN_Cancel"), c.cancel) << name;
        EXPECT_EQ(Shown("BTN_Close"), c.close) << name;
        EXPECT_EQ(ButtonText("BTN_OK"), c.okText) << name;
        EXPECT_EQ(ButtonText("BTN_Cancel"), c.cancelText) << name;
        box->Close();
    }
    // Custom texts take the place of the "예" and "아니오" that YES_NO would otherwise give.
    box->ShowCustomMessage("m", "Sure", "Never", Type::YES_NO);
    EXPECT_EQ(ButtonText("BTN_OK"), "Sure");
    EXPECT_EQ(ButtonText("BTN_Cancel"), "Never");
}

TEST_F(QeUIG_MessageBoxTest, QueuedMessagesFollowInOrderWithTheirOwnFields)
{
    box->ShowMessage("first", Type::OK_CANCEL, Record("first"));
    // The middle message carries its own button text, depth and layer, while the one after it sets
    // none of them, so anything left over from this one would show up there.
    QeMessageBoxInfo second;
    second.message = "second";
    second.textOK = "Go";
    second.type = Type::OK_CANCEL;
    second.handler = Record("second");
    second.customDepth = 2100;
    second.customSortingLayer = "Top";
    box->ShowMessage(second);
    box->ShowMessage("third", Type::OK, Record("third"));
    EXPECT_EQ(Text("Label_Message"), "first");
    // The message on screen is not counted: three were asked for, one is showing, two wait.
    EXPECT_EQ(box->QueuedCount(), 2u);

    // The next message appears within the tap itself; no frame is run in between.
    Click("BTN_OK");
    EXPECT_EQ(Text("Label_Message"), "second");
    EXPECT_EQ(ButtonText("BTN_OK"), "Go");
    auto* panel = box->Owner()->GetComponent<engine::ui::UIPanel>();
    EXPECT_EQ(panel->Depth(), 2100);
    // The sorting order follows the depth, so a custom depth moves the panel in both orderings.
    EXPECT_EQ(panel->SortingOrder(), 2100);
    EXPECT_EQ(panel->SortingLayerName(), "Top");

    Click("BTN_Cancel");
    EXPECT_EQ(Text("Label_Message"), "third");
    // A message without a custom depth or layer goes back to 1500 and "Default" instead of
    // inheriting 2100 and "Top".
    EXPECT_EQ(panel->Depth(), 1500);
    EXPECT_EQ(panel->SortingLayerName(), "Default");
    Click("BTN_OK");
    EXPECT_FALSE(box->IsShown());
    EXPECT_EQ(answers, (std::vector<std::string>{"first:OK", "second:CANCEL", "third:OK"}));
}

TEST_F(QeUIG_MessageBoxTest, ADoubleTapAnswersOneBoxNotTheOneQueuedBehindIt)
{
    box->ShowMessage("first", Type::OK_CANCEL, Record("first"));
    box->ShowMessage("second", Type::OK_CANCEL, Record("second"));
    box->ShowMessage("third", Type::OK_CANCEL, Record("third"));
    // Tap is used in this test instead of Click, because the extra second would hide the spacing
    // being checked.
    Tap("BTN_OK");
    RunFor(0.1);
    Tap("BTN_OK"); // the second tap of a double tap lands on the next box's OK
    EXPECT_EQ(answers, std::vector<std::string>{"first:OK"});
    EXPECT_EQ(Text("Label_Message"), "second");

    // Other buttons keep their own spacing; a tap 0.5 s after the accepted one passes.
    Tap("BTN_Cancel");
    EXPECT_EQ(Text("Label_Message"), "third");
    // 0.1 s and 0.4 s add up to 0.5 s since the accepted tap. The ignored tap is just 0.4 s old at
    // this point.
    RunFor(0.4);
    Tap("BTN_OK");
    EXPECT_EQ(answers, (std::vector<std::string>{"first:OK", "second:CANCEL", "third:OK"}));
    EXPECT_FALSE(box->IsShown());
}

TEST_F(QeUIG_MessageBoxTest, MessageShownFromAHandlerFollowsOnceTheBoxHasClosed)
{
    // The handler asks for a message while its own box is still being answered. The new one must
    // neither be closed along with the old one nor be left waiting in the queue.
    box->ShowMessage("ask", Type::YES_NO,
                     [this](Confirm) { box->ShowMessage("follow-up", Type::OK, Record("follow-up")); });
    Click("BTN_OK");
    EXPECT_TRUE(box->IsShown());
    EXPECT_EQ(Text("Label_Message"), "follow-up");
    EXPECT_EQ(box->QueuedCount(), 0u);
}

TEST_F(QeUIG_MessageBoxTest, BackKeyByType)
{
    box->ShowMessage("ok", Type::OK, Record("ok"));
    // For type OK the back key counts as pressing OK, so the handler is called.
    EXPECT_TRUE(box->OnBack());
    EXPECT_FALSE(box->IsShown());
    EXPECT_EQ(answers, std::vector<std::string>{"ok:OK"});

    answers.clear();
    box->ShowMessage("ask", Type::OK_CANCEL, Record("ask"));
    // With a choice to make, the back key closes the box without calling the handler, not even
    // with CANCEL.
    EXPECT_TRUE(box->OnBack());
    EXPECT_FALSE(box->IsShown());
    EXPECT_TRUE(answers.empty());

    box->ShowMessage("none", Type::None, Record("none"));
    // A box without OK or Cancel can still be dismissed by tapping the background, again without
    // an answer.
    Click("BlackBG");
    EXPECT_FALSE(box->IsShown());
    EXPECT_TRUE(answers.empty());

    box->ShowMessage("failed", Type::ERROR_OK, Record("failed"));
    // An error box takes the back key, hence true, but stays open, and so does a background tap.
    // The button has to be used, and its answer is ERROR_OK, not OK.
    EXPECT_TRUE(box->OnBack());
    Click("BlackBG");
    EXPECT_TRUE(box->IsShown());
    EXPECT_TRUE(answers.empty());
    Click("BTN_OK");
    EXPECT_EQ(answers, std::vector<std::string>{"failed:ERROR_OK"});
}

TEST_F(QeUIG_MessageBoxTest, ErrorBoxTakesAShowingLoadingCoverAway)
{
    auto* loading = Build<QeUIG_Loading>(
        Node("UIG_Loading", {Comp("QeUIG_Loading")},
             {Node("Sprite_BlackBG", {Comp("UISprite")}), Node("Sprite_Bar", {Comp("UISprite")})}));
    loading->Show(true, 0.0f);
    box->ShowMessage("plain", Type::OK);
    EXPECT_TRUE(loading->p_isLoading());
    // Closed first so that the error box is shown at once; the cover goes away on showing it.
    box->Close();
    box->ShowMessage("failed", Type::ERROR_OK_CANCEL);
    EXPECT_FALSE(loading->p_isLoading());
}

TEST_F(QeUIG_MessageBoxTest, FadesInOverAFewFrames)
{
    box->ShowMessage("m", Type::OK);
    auto* panel = box->Owner()->GetComponent<engine::ui::UIPanel>();
    EXPECT_FLOAT_EQ(panel->Alpha(), 0.0f);
    // The bounds are wide because the fade moves in frame steps. What matters is that the panel is
    // part of the way between 0 and 1.
    RunFor(0.07);
    EXPECT_GT(panel->Alpha(), 0.2f);
    EXPECT_LT(panel->Alpha(), 0.8f);
    RunFor(0.13);
    // The fade's last step may carry its count a little past 1; the panel stops at 1.
    EXPECT_EQ(panel->Alpha(), 1.0f);
    // The layout in SetUp lists no QeFadeControl, so finding one means it was added while the box
    // was set up or shown.
    EXPECT_NE(box->Owner()->GetComponent<QeFadeControl>(), nullptr);
}

TEST_F(QeUIG_MessageBoxTest, EveryButtonPlaysTheClickSound)
{
    SoundRig sound(world);
    for (const char* name : {"BTN_OK", "BTN_Cancel", "BTN_Close", "BlackBG"})
    {
        // Cleared in each round, so the log must hold exactly one effect per tap.
        sound.ClearLog();
        // OK_CANCEL shows all three buttons. Each tap also closes the box, which lets the next
        // round's message appear at once.
        box->ShowMessage("m", Type::OK_CANCEL);
        Click(name);
        EXPECT_EQ(sound.StartedEffects(), std::vector<QeE_SOUND_FX_TYPE>{QeE_SOUND_FX_TYPE::UI_BTN}) << name;
        EXPECT_FALSE(box->IsShown()) << name;
    }
}

} // namespace
