/*
 * Checks the tooltip box: how its background is sized around the texts, where it is placed next to
 * a target, and how waiting requests follow one another. Sizes are compared with the measured
 * labels instead of fixed numbers, since text width depends on the font. Closing is gradual, so a
 * test must let the fade out run before the next tooltip appears or the box counts as hidden.
 * Touches reach the box through injected input that a hook takes in at each frame.
 */
#include "ui/screens/QeUIG_ToolTipBox.h"

#include "OverlayFixture.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Services.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "ui/screens/QeUIManager.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

class QeUIG_ToolTipBoxTest : public OverlayFixture
{
protected:
    void SetUp() override
    {
        // The UI manager is a shared instance, so it is reset before the box is built, and once
        // more after the scene has been torn down.
        QeUIManager::ResetInstanceForTests();
        // The frame takes the injected input in, as the app's loop does.
        engine::Runtime::Instance().SetInputHook([] { engine::Services::BeginInputFrame(); });
        // The table's padding of 4 between rows counts towards the box height when a title is
        // shown.
        box = Build<QeUIG_ToolTipBox>(Node("UIG_TooltipBox", {Comp("UIPanel"), Comp("QeUIG_ToolTipBox")},
                                           {Node("Box", {Comp("UISprite")},
                                                 {Node("Table", {Comp("UITable", {{"padding", {0, 4}}})},
                                                       {Node("Label_TitleMessage", {Comp("UILabel")}),
                                                        Node("Label_Message", {Comp("UILabel")})})})}));
        ASSERT_NE(box, nullptr);
        sprite = Object("Box")->GetComponent<engine::ui::UISprite>();
        message = Object("Label_Message")->GetComponent<engine::ui::UILabel>();
        title = Object("Label_TitleMessage")->GetComponent<engine::ui::UILabel>();
    }
    void TearDown() override
    {
        OverlayFixture::TearDown();
        QeUIManager::ResetInstanceForTests();
    }

    engine::SceneObject* Object(const std::string& name) const { return box->Owner()->FindDescendant(name); }
    // Position relative to the box's root. The target in the placement test is a child of that
    // same root, so the two can be compared directly.
    engine::Vector3 BoxAt() const { return Object("Box")->LocalPosition(); }
    void Press()
    {
        // Press and release each get a frame of their own; without a step in between, no frame
        // would see the button held down.
        services.Input().PressMouseButton(0);
        Step();
        services.Input().ReleaseMouseButton(0);
        Step();
    }
    // Shows, and lets the fade in end.
    void Settle() { RunFor(0.4); }

    QeUIG_ToolTipBox* box = nullptr;
    engine::ui::UISprite* sprite = nullptr;
    engine::ui::UILabel* message = nullptr;
    engine::ui::UILabel* title = nullptr;
};

TEST_F(QeUIG_ToolTipBoxTest, UntitledMessageSitsInTheMiddleWithAMarginOfTwenty)
{
    EXPECT_FALSE(box->IsShown());
    EXPECT_FALSE(box->OnBack());

    box->ShowMessage("Short help");
    EXPECT_TRUE(box->IsShown());
    EXPECT_FALSE(title->Owner()->ActiveSelf());
    EXPECT_EQ(message->Text(), "Short help");
    EXPECT_GT(message->Width(), 0);
    // The margin is 20 in total on each axis, so a message 80 wide would get a box 100 wide.
    EXPECT_EQ(sprite->Width(), message->Width() + 20);
    EXPECT_EQ(sprite->Height(), message->Height() + 20);
    EXPECT_EQ(BoxAt().x, 0.0f);
    EXPECT_EQ(BoxAt().y, 0.0f);
    // Showing starts from fully transparent. After settling the test asks for at least 1, not
    // exactly 1.
    EXPECT_FLOAT_EQ(box->Owner()->GetComponent<engine::ui::UIPanel>()->Alpha(), 0.0f);
    Settle();
    EXPECT_GE(box->Owner()->GetComponent<engine::ui::UIPanel>()->Alpha(), 1.0f);
}

TEST_F(QeUIG_ToolTipBoxTest, TitleAddsItsHeightAndTheTablePaddingAndLongTextsWrapAt380)
{
    // Two hundred wide letters go well past the limit, so the width stays at 380 and the label
    // grows downwards instead.
    const std::string longText(200, 'W');
    box->ShowMessage("Title", longText);
    EXPECT_TRUE(title->Owner()->ActiveSelf());
    EXPECT_EQ(message->Width(), 380);
    EXPECT_EQ(message->GetOverflow(), engine::ui::Overflow::ResizeHeight);
    EXPECT_GT(message->Height(), title->Height());
    // 380 for the text and 20 for the margin.
    EXPECT_EQ(sprite->Width(), 400);
    // Both label heights, 4 for the table's padding and 20 for the margin.
    EXPECT_EQ(sprite->Height(), title->Height() + message->Height() + 4 + 20);
}

TEST_F(QeUIG_ToolTipBoxTest, PlacedBesideTheTargetAndKeptOnScreen)
{
    auto* target = engine::SceneObject::Create("Help", box->Owner());
    // Shown once without a target to measure the box for the text "T", because the expected
    // positions below depend on half its size.
    box->ShowMessage("T");
    const float w = static_cast<float>(sprite->Width());
    const float h = static_cast<float>(sprite->Height());
    box->Close();
    RunFor(0.4);

    // Offsets from target to box centre for margins 5 and 7. Along an axis the direction names,
    // the box moves away by half its size plus the margin; along the other axis the margin is
    // simply added. With a box 40 wide and the target at (100, 50), Left gives x = 100 - 20 - 5 =
    // 75 and y = 57. Center and None ignore the margins.
    const struct
    {
        E_DIRECTION dir;
        float x, y;
    } cases[] = {
        {E_DIRECTION::Top, 5, h / 2 + 7},
        {E_DIRECTION::Bottom, 5, -h / 2 - 7},
        {E_DIRECTION::Left, -w / 2 - 5, 7},
        {E_DIRECTION::Right, w / 2 + 5, 7},
        {E_DIRECTION::TopLeft, -w / 2 - 5, h / 2 + 7},
        {E_DIRECTION::BottomRight, w / 2 + 5, -h / 2 - 7},
        {E_DIRECTION::Center, 0, 0},
        {E_DIRECTION::None, 0, 0},
    };
    // Far enough from the screen edges that no position in the table gets pushed back.
    target->SetLocalPosition({100.0f, 50.0f, 0.0f});
    for (const auto& c : cases)
    {
        box->ShowMessage("", "T", target, c.dir, 5.0f, 7.0f);
        EXPECT_FLOAT_EQ(BoxAt().x, 100.0f + c.x) << engine::Enum<E_DIRECTION>::Name(c.dir);
        EXPECT_FLOAT_EQ(BoxAt().y, 50.0f + c.y) << engine::Enum<E_DIRECTION>::Name(c.dir);
        box->Close();
        // Without waiting for the fade out, the next request would not be placed yet when its
        // position is read.
        RunFor(0.4);
    }

    // At the right edge the box is pushed back so that its right edge is at 640.
    target->SetLocalPosition({630.0f, 355.0f, 0.0f});
    box->ShowMessage("", "T", target, E_DIRECTION::TopRight, 0.0f, 0.0f);
    // Half the width is a whole-number division here, unlike w / 2 above: a box 41 wide counts as
    // 20 and its centre lands at 620. The height works the same way against 360.
    EXPECT_FLOAT_EQ(BoxAt().x, 640.0f - static_cast<float>(sprite->Width() / 2));
    EXPECT_FLOAT_EQ(BoxAt().y, 360.0f - static_cast<float>(sprite->Height() / 2));
    box->Close();
    RunFor(0.4);
    // The opposite corner, where the limits are -640 and -360.
    target->SetLocalPosition({-630.0f, -355.0f, 0.0f});
    box->ShowMessage("", "T", target, E_DIRECTION::BottomLeft, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(BoxAt().x, static_cast<float>(sprite->Width() / 2) - 640.0f);
    EXPECT_FLOAT_EQ(BoxAt().y, static_cast<float>(sprite->Height() / 2) - 360.0f);
}

TEST_F(QeUIG_ToolTipBoxTest, RequestsWaitUntilATouchOrTheBackKeyClosesTheOneShown)
{
    box->ShowMessage("first");
    box->ShowMessage("second");
    box->ShowMessage("third");
    EXPECT_EQ(message->Text(), "first");
    EXPECT_EQ(box->QueuedCount(), 2u);
    Settle();

    Press();
    Press(); // a second touch while it fades out takes nothing more off the queue
    // The next request leaves the queue when the fade out has ended, not at the touch, so both are
    // still waiting.
    EXPECT_EQ(box->QueuedCount(), 2u);
    RunFor(0.4);
    EXPECT_TRUE(box->IsShown());
    EXPECT_EQ(message->Text(), "second");
    EXPECT_EQ(box->QueuedCount(), 1u);
    Settle();

    // The back key closes the tooltip the same way a touch does, and the third one follows after
    // the fade.
    EXPECT_TRUE(box->OnBack());
    RunFor(0.4);
    EXPECT_EQ(message->Text(), "third");
    Settle();
    EXPECT_TRUE(box->OnBack());
    RunFor(0.4);
    EXPECT_FALSE(box->IsShown());
    // With nothing left to show, the text is cleared and the background shrinks to zero. A hidden
    // box then leaves the back key to others.
    EXPECT_EQ(message->Text(), "");
    EXPECT_EQ(sprite->Width(), 0);
    EXPECT_FALSE(box->OnBack());
}

TEST_F(QeUIG_ToolTipBoxTest, GameTextFormsLookTheKeysUpAndAMissingChildIsLogged)
{
    box->ShowMessageFromGameText("TIP_TITLE", "TIP_BODY");
    // Without a text table a key answers itself, and the lookup says so.
    EXPECT_EQ(title->Text(), "TIP_TITLE");
    EXPECT_EQ(message->Text(), "TIP_BODY");
    EXPECT_TRUE(logs->Contains("[LocalizationDB] TIP_TITLE"));
    EXPECT_TRUE(logs->Contains("[LocalizationDB] TIP_BODY"));

    // A box without any of its children still has to open and close; what it lacks is reported in
    // the log.
    auto* bare = Build<QeUIG_ToolTipBox>(Node("Bare", {Comp("QeUIG_ToolTipBox")}));
    EXPECT_TRUE(logs->Contains("Not found child in Bare : Label_Message"));
    bare->ShowMessage("still works");
    EXPECT_TRUE(bare->IsShown());
    EXPECT_TRUE(bare->OnBack());
}

} // namespace
