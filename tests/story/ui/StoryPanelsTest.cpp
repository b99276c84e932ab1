/*
 * Drives the story's dialogue boxes and backlog inside a running engine and checks what they show.
 * A test takes its panel from the printer or from Backlog(), starts one of its routines with
 * Engine::Start, and reads the panel back. A check made straight after Start, with no frame
 * between, pins down what the routine does before its first wait; Step, RunFrames and RunFor then
 * let fades and clips advance. Opening and closing are judged both by the Play requests recorded
 * on the animator and by the canvas group's alpha.
 */
#include "engine/anim/Animator.h"
#include "engine/runtime/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/CanvasPointer.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/Text.h"
#include "engine/vn/ui/WaitingForInputIndicator.h"
#include "story/ui/QuilCustomBacklog.h"
#include "story/ui/QuilCustomDialogue.h"
#include "story/ui/QuilCustomInputIndicator.h"
#include "story/ui/StoryTextFixture.h"

#include <gtest/gtest.h>

using namespace IlvennePass::Story;

namespace
{

class StoryPanelsTest : public StoryTextFixture
{
protected:
    // Null when the engine has no UI manager; otherwise it is whatever the manager finds for this
    // type.
    static QuilCustomBacklog* Backlog()
    {
        auto* ui = engine::vn::Engine::GetService<engine::vn::UIManager>();
        return ui != nullptr ? ui->GetUI<QuilCustomBacklog>() : nullptr;
    }
    // The stored string with its colour tags still in it, which is why the expected rows spell the
    // tags out.
    static std::string RowText(engine::vn::BacklogMessage& row) { return row.MessageText()->GetText(); }
};

TEST_F(StoryPanelsTest, TheFramedBoxWearsItsPlatesAndItsIcon)
{
    // The cast is a check in itself: it gives null if the default printer was built with another
    // kind of panel.
    auto* dialogue = dynamic_cast<QuilCustomDialogue*>(StoryPrinter()->PrinterPanel());
    ASSERT_NE(dialogue, nullptr);
    EXPECT_EQ(dialogue->NamePanel()->SpriteName(), "IlvenneStory_Name_Back");
    EXPECT_EQ(dialogue->TextPanel()->SpriteName(), "IlvenneStory_Dialogue_Full");
    auto* indicator = dynamic_cast<QuilCustomInputIndicator*>(dialogue->InputIndicator());
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->Owner()->GetComponent<engine::ui::canvas::Image>()->SpriteName(),
              "IlvenneStory_Dialogue_Input_Icon");
    EXPECT_FALSE(indicator->IsVisible());
    // A negative time stands for never shown, since the game clock does not run below zero.
    EXPECT_LT(indicator->LastShownTime(), 0.0);
    indicator->Show();
    EXPECT_DOUBLE_EQ(indicator->LastShownTime(), engine::Time::GameTime());
    // No frame has run since Show(), so the time is already stamped while the opacity has not
    // begun to rise.
    EXPECT_FLOAT_EQ(indicator->Opacity(), 0.0f) << "it fades in";
    EXPECT_EQ(RevealableOf(*StoryPrinter())->MAX_VISIBLE_LINE, 3);
}

TEST_F(StoryPanelsTest, ATintColoursBothPlatesAtOnceWhateverTheDelay)
{
    Quillmere::UITextPrinter* printer = StoryPrinter();
    auto* dialogue = dynamic_cast<QuilCustomDialogue*>(printer->PrinterPanel());
    const engine::Color dusk(0.4f, 0.3f, 0.6f, 1.0f);
    engine::Routine tint = engine::vn::Engine::Start(printer->IlvenneChangeTint(dusk, 5.0));
    // Read before any frame runs: the 5.0 passed above would still be far from over if the tint
    // were gradual.
    EXPECT_EQ(dialogue->NamePanel()->GetColor(), dusk);
    EXPECT_EQ(dialogue->TextPanel()->GetColor(), dusk);
    EXPECT_NE(dialogue->NameDecoration()->GetColor(), dusk) << "the decoration is no plate";
    Step();
    EXPECT_TRUE(tint.IsDone());
}

TEST_F(StoryPanelsTest, TheFramelessBoxShowsNoIconTakesNoTintAndKeepsTwoLines)
{
    Quillmere::UITextPrinter* printer = StoryPrinter("FrameLessDialogue");
    ASSERT_NE(printer, nullptr);
    auto* panel = dynamic_cast<QuilCustomFrameLessDialogue*>(printer->PrinterPanel());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(RevealableOf(*printer)->MAX_VISIBLE_LINE, 2);
    ASSERT_NE(panel->InputIndicator(), nullptr) << "made, but never shown";
    // This is the state in which an indicator would appear; the 30 frames give it time to do so
    // before the check that it stays hidden.
    Player()->SetWaitingForInput(true);
    RunFrames(30);
    EXPECT_FALSE(panel->InputIndicator()->IsVisible());
    // Taken before the tint, so the last check compares with the printer's own colour and needs no
    // fixed value.
    const engine::Color before = RevealableOf(*printer)->GetTextColor();
    engine::Routine tint =
        engine::vn::Engine::Start(printer->IlvenneChangeTint(engine::Color(1, 0, 0, 1), 0.0));
    Step();
    EXPECT_TRUE(tint.IsDone());
    EXPECT_EQ(RevealableOf(*printer)->GetTextColor(), before);
}

TEST_F(StoryPanelsTest, ABacklogRowIsTheSpeakerInBlueASpaceAndTheLine)
{
    QuilCustomBacklog* backlog = Backlog();
    ASSERT_NE(backlog, nullptr);
    struct Case
    {
        std::string speaker;
        std::string line;
        std::string row;
    };
    // An empty speaker keeps both the empty colour tags and the space after them, so the second
    // row still begins with "<color=#5bb8ff></color> ".
    const Case cases[] = {
        {"Arden", "There, between the trees.", "<color=#5bb8ff>Arden</color> There, between the trees."},
        {"", "The wind rises.", "<color=#5bb8ff></color> The wind rises."},
    };
    auto* engineBacklog = engine::vn::Engine::GetService<engine::vn::Backlog>();
    for (const Case& c : cases)
        engineBacklog->AddMessage({c.speaker, c.speaker, c.line});
    const auto rows = backlog->Messages();
    // Fatal on a mismatch because the loop below uses the row's index to read cases, which has
    // just two entries.
    ASSERT_EQ(rows.size(), 2u);
    for (size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_EQ(RowText(*rows[i]), cases[i].row);
        EXPECT_FALSE(rows[i]->ActorNameText()->Owner()->ActiveSelf()) << "the name text is not used";
        EXPECT_FALSE(rows[i]->PlayVoiceButton()->ActiveSelf());
    }
    // Local y grows upwards, so a later row further down has the smaller value.
    EXPECT_LT(rows[1]->Owner()->LocalPosition().y, rows[0]->Owner()->LocalPosition().y) << "rows stack down";
    // The addition joins the last row with nothing put between; the space before "It" comes from
    // the appended text itself.
    engineBacklog->AppendToLastMessage(" It howls.");
    EXPECT_EQ(RowText(*backlog->Messages().back()), "<color=#5bb8ff></color> The wind rises. It howls.");
    engineBacklog->Clear();
    // One frame passes before the rows are counted, so the test does not require them to vanish
    // inside Clear() itself.
    Step();
    EXPECT_TRUE(backlog->Messages().empty());
}

TEST_F(StoryPanelsTest, TheBacklogOpensOnceAndClosesOnlyWhenOpen)
{
    QuilCustomBacklog* backlog = Backlog();
    engine::Animator* animator = backlog->GetAnimator();
    ASSERT_NE(animator, nullptr);
    // Counts the Play requests for one state in the animator's recorded list. Requests of other
    // kinds are left out, even if they carry the same name.
    auto plays = [animator](const char* state)
    {
        return std::count_if(animator->Requests().begin(), animator->Requests().end(),
                             [state](const engine::AnimatorRequest& r)
                             { return r.kind == engine::AnimatorRequest::Kind::Play && r.name == state; });
    };
    engine::Routine closed = engine::vn::Engine::Start(backlog->Hide());
    EXPECT_TRUE(closed.IsDone());
    EXPECT_EQ(plays("Hide"), 0) << "closing a hidden backlog does nothing";

    engine::Routine first = engine::vn::Engine::Start(backlog->Show());
    // Started in the same frame as the first, while the fade has not run yet. The single "Show"
    // request counted below proves that the second call adds none.
    engine::Routine second = engine::vn::Engine::Start(backlog->Show());
    EXPECT_TRUE(first.IsDone()) << "with an animator the opening is not waited for";
    EXPECT_EQ(plays("Show"), 1);
    EXPECT_TRUE(backlog->IsVisible());
    EXPECT_TRUE(engine::vn::Engine::GetService<engine::vn::Backlog>()->IsShown());
    auto* group = backlog->Group();
    EXPECT_TRUE(group->Interactable());
    EXPECT_TRUE(group->BlocksRaycasts());
    // The extra 0.05 s carries the run past the end of the fade, so that rounding to whole frames
    // cannot leave alpha just under 1.
    RunFor(backlog->FadeTime() + 0.05);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f) << "the Show clip fades it in";
}

TEST_F(StoryPanelsTest, ClosingTakesTheHideClipsSecondOrHappensAtOnceWithoutAnimator)
{
    struct Case
    {
        const char* name;
        bool animator;
    };
    // The order matters: the second case destroys the animator of the same backlog and nothing
    // puts it back, so the case that needs it must run first.
    for (const Case& c : {Case{"with animator", true}, Case{"without", false}})
    {
        QuilCustomBacklog* backlog = Backlog();
        // Removed immediately, so that the component is already gone when Hide() starts later in
        // the same frame.
        if (!c.animator)
            engine::DestroyImmediate(backlog->GetAnimator());
        backlog->SetVisible(true, 0.0);
        EXPECT_FLOAT_EQ(backlog->Group()->Alpha(), 1.0f) << c.name;
        engine::Routine hide = engine::vn::Engine::Start(backlog->Hide());
        // Visibility and raycast blocking end as soon as Hide() starts, even when the picture
        // still has a second of fading ahead, so a closing backlog no longer catches clicks.
        EXPECT_FALSE(backlog->IsVisible()) << c.name;
        EXPECT_FALSE(backlog->Group()->BlocksRaycasts()) << c.name;
        if (!c.animator)
        {
            EXPECT_TRUE(hide.IsDone()) << c.name;
            EXPECT_FLOAT_EQ(backlog->Group()->Alpha(), 0.0f) << c.name << ": gone in the same frame";
            continue;
        }
        // The two runs bracket the one-second clip: at 0.5 s it must still be going, and at 0.5 +
        // 0.55 = 1.05 s it must be over.
        RunFor(0.5);
        EXPECT_FALSE(hide.IsDone()) << c.name;
        EXPECT_GT(backlog->Group()->Alpha(), 0.0f) << c.name << ": the Hide clip is fading it";
        RunFor(0.55);
        EXPECT_TRUE(hide.IsDone()) << c.name;
        EXPECT_FLOAT_EQ(backlog->Group()->Alpha(), 0.0f) << c.name;
    }
}

TEST_F(StoryPanelsTest, TheBacklogsCloseButtonHidesIt)
{
    QuilCustomBacklog* backlog = Backlog();
    backlog->SetVisible(true, 0.0);
    engine::SceneObject* close = backlog->Owner()->Find("CloseButton");
    ASSERT_NE(close, nullptr);
    // Clicking through the canvas pointer, with no direct call to Hide(), tests the button's
    // wiring as well. No frame is needed before the next check because hiding drops visibility at
    // once.
    EXPECT_TRUE(engine::ui::canvas::CanvasPointer::Click(*close));
    EXPECT_FALSE(backlog->IsVisible());
}

} // namespace
