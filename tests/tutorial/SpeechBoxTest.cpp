/*
 * Follows the tutorial's speech box through its life: a queued message goes from Disable to Typing
 * and TypeFinished, then ends and makes way for the next one. After the last, the box fades out
 * and runs the queue's end action. Touches come by two routes that differ: one on the box first
 * completes the text and then ends the message, while one on the catcher ends it at once and also
 * works when the box refuses touches. The remaining tests cover where the box is placed and how it
 * is kept on screen. Much depends on frames, because a message is taken in one frame and begins to
 * show in the next.
 */
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/Typewriter.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "tutorial/OverlayFixture.h"
#include "tutorial/QeTutorialUI_Dialogue.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using State = QeTutorialUI_Dialogue::State;
using Message = QeTutorialUI_Dialogue::MessageInfo;

// Twenty letters: half a second of typing at forty letters a second.
constexpr const char* kLongLine = "abcdefghijklmnopqrst";

class SpeechBoxTest : public OverlayFixture
{
protected:
    void SetUp() override
    {
        OverlayFixture::SetUp();
        overlay->StartTutorial();
        Step();
        // The box is fetched after the tutorial has started and a frame has run.
        box = overlay->p_messageBox();
        ASSERT_NE(box, nullptr);
    }

    // The text on the label at this moment. While typing it is only the beginning of the message,
    // whereas p_shownKey names the whole message from the start.
    std::string Shown() const { return box->p_lblText()->Text(); }

    // A touch beside the box: the catcher's corner.
    void TouchCatcher()
    {
        engine::ui::UICamera::InjectClick(root->ScreenPoint({-600, 320}));
        Step();
    }

    // Frames until the box's state is `state`, at most `seconds`.
    bool RunUntil(State state, double seconds = 2.0)
    {
        // The state is looked at before each step, so one already reached costs no frame. The
        // check after the loop covers the last step taken.
        for (double t = 0.0; t < seconds; t += kFrame)
        {
            if (box->p_state() == state)
                return true;
            Step();
        }
        return box->p_state() == state;
    }

    QeTutorialUI_Dialogue* box = nullptr;
    int ended = 0;
};

TEST_F(SpeechBoxTest, TheTemplateGivesWhatTheBoxLooksUp)
{
    EXPECT_NE(box->p_lblText(), nullptr);
    EXPECT_NE(box->p_lblName(), nullptr);
    EXPECT_NE(box->p_texFace(), nullptr);
    EXPECT_NE(box->p_typewriter(), nullptr);
    // The placement tests rely on this size: half of it, 450 and 90, is the distance from the
    // box's centre to its edges.
    EXPECT_EQ(box->p_size().x, 900.0f);
    EXPECT_EQ(box->p_size().y, 180.0f);
    EXPECT_EQ(box->p_listPanels().size(), 1u);
    EXPECT_EQ(box->p_state(), State::Disable);
}

TEST_F(SpeechBoxTest, ATypedMessageTakesTwoTouchesOnTheBox)
{
    box->AddMessage({{kLongLine, "", "", nullptr}, {"second", "", "", nullptr}}, [this] { ++ended; });
    EXPECT_EQ(box->p_state(), State::Disable) << "the message shows a frame later";
    Step();
    EXPECT_EQ(box->p_state(), State::Typing);
    // 0.125 s at forty letters a second is five letters.
    RunFor(0.125);
    EXPECT_EQ(Shown(), "abcde") << "forty letters a second";
    box->OnClick();
    EXPECT_EQ(box->p_state(), State::TypeFinished);
    EXPECT_EQ(Shown(), kLongLine);
    // Long enough to show that a finished text does not move on by itself.
    RunFor(0.5);
    EXPECT_EQ(box->p_state(), State::TypeFinished) << "a complete text waits for the second touch";
    box->OnClick();
    EXPECT_EQ(box->p_state(), State::Idle);
    // 0.05 s is short of the 0.1 s that the message still stays; with the next 0.07 s the total of
    // 0.12 s is past it.
    RunFor(0.05);
    EXPECT_EQ(box->p_shownKey(), kLongLine) << "the message ends 0.1 s after the touch";
    RunFor(0.07);
    EXPECT_EQ(box->p_shownKey(), "second");
    EXPECT_FLOAT_EQ(box->Alpha(), 1.0f) << "without close mode the box stays between messages";
    ASSERT_TRUE(RunUntil(State::TypeFinished)) << "a short text finishes typing by itself";
    EXPECT_EQ(Shown(), "second");
    box->OnClick();
    // Covers the stay of 0.1 s and the fade-out; the end action has run once and the shown key is
    // cleared by then.
    RunFor(0.5);
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(box->Alpha(), 0.0f) << "after the last message the box fades out";
    EXPECT_EQ(box->p_shownKey(), "");
}

TEST_F(SpeechBoxTest, ATouchOnTheCatcherWhileTypingEndsTheMessageAtTheNextFrame)
{
    // This is the only message in its queue, so ending it leads to the fade-out and not to a next
    // line.
    box->AddMessage(Message{kLongLine, "", "", nullptr}, [this] { ++ended; });
    RunFor(0.1);
    ASSERT_EQ(box->p_state(), State::Typing);
    TouchCatcher();
    EXPECT_EQ(box->p_state(), State::Disable) << "straight to the end, never waiting at the full text";
    EXPECT_EQ(ended, 0) << "the last message fades out first";
    RunFor(0.22);
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(box->Alpha(), 0.0f);
    EXPECT_EQ(Shown(), "");
    // A touch before a message has begun to show ends it too, and it never comes back. (The
    // catcher takes a touch at most every half second.)
    RunFor(0.5);
    box->AddMessage({{"one", "", "", nullptr}, {"two", "", "", nullptr}}, nullptr);
    // No frame has run since AddMessage, so "one" is ended before it showed. TouchCatcher steps
    // one frame itself, after which "two" is current.
    TouchCatcher();
    EXPECT_EQ(box->p_shownKey(), "two");
    // Three letters need 3 / 40 = 0.075 s, so "two" is fully typed within this time.
    RunFor(0.1);
    EXPECT_EQ(Shown(), "two");
    EXPECT_EQ(box->p_state(), State::TypeFinished);
}

TEST_F(SpeechBoxTest, DontTouchRefusesTheBoxButNotTheCatcher)
{
    // The refusal is set from the show action because each message clears it as it begins to show;
    // set before AddMessage it would be lost.
    box->AddMessage({{kLongLine, "", "", [this] { box->DontTouch(true); }}, {"next", "", "", nullptr}},
                    nullptr);
    Step();
    ASSERT_TRUE(box->p_dontTouch()) << "set by the message's show action";
    // Two touches, if they were taken, would complete the text and end the message, so the state
    // would not still be Typing.
    box->OnClick();
    box->OnClick();
    EXPECT_EQ(box->p_state(), State::Typing);
    ASSERT_TRUE(RunUntil(State::TypeFinished));
    box->OnClick();
    RunFor(0.3);
    EXPECT_EQ(box->p_state(), State::TypeFinished) << "touches on the box do nothing";
    TouchCatcher();
    EXPECT_EQ(box->p_shownKey(), "next");
    // The key changes with the touch, but the refusal is only cleared when the message begins to
    // show, a frame later.
    Step();
    EXPECT_FALSE(box->p_dontTouch()) << "each message starts taking touches again";
    box->OnClick();
    EXPECT_EQ(box->p_state(), State::TypeFinished);
}

TEST_F(SpeechBoxTest, CloseModeFadesTheBoxOutAndInBetweenMessages)
{
    struct Case
    {
        bool closeMode;
        float lowestAlphaBetween;
    };
    // The order of the cases matters: close mode stays on once set, as the check after the loop
    // confirms, so the case without it comes first.
    for (const Case c : {Case{false, 1.0f}, Case{true, 0.0f}})
    {
        if (c.closeMode)
            box->SetDialougeCloseMode();
        box->AddMessage({{"first", "", "", nullptr}, {"second", "", "", nullptr}}, nullptr);
        ASSERT_TRUE(RunUntil(State::TypeFinished));
        // Leaves the fade-in time to finish, so the lowest alpha measured below belongs to the
        // change of messages.
        RunFor(0.2);
        ASSERT_FLOAT_EQ(box->Alpha(), 1.0f);
        box->FinishType();
        // The alpha is sampled in each of 30 frames, nearly half a second, because a dip to 0
        // between two messages would be missed by looking only at the end.
        float lowest = 1.0f;
        for (int frame = 0; frame < 30; ++frame)
        {
            Step();
            lowest = std::min(lowest, box->Alpha());
        }
        EXPECT_FLOAT_EQ(lowest, c.lowestAlphaBetween) << "close mode " << c.closeMode;
        EXPECT_EQ(box->p_shownKey(), "second");
        EXPECT_FLOAT_EQ(box->Alpha(), 1.0f) << "the next message fades the box back in";
    }
    EXPECT_TRUE(box->p_dialogueCloseMode());
    // A second touch while a message fades out skips nothing.
    box->AddMessage({{"a", "", "", nullptr}, {"b", "", "", nullptr}, {"c", "", "", nullptr}}, nullptr);
    ASSERT_TRUE(RunUntil(State::TypeFinished));
    box->FinishType();
    Step();
    // The first message is already on its way out. If this call counted as well, it would use up
    // "b" and the box would show "c".
    box->FinishType();
    ASSERT_TRUE(RunUntil(State::TypeFinished));
    EXPECT_EQ(box->p_shownKey(), "b");
}

TEST_F(SpeechBoxTest, ANewQueueDropsTheOldOneAndItsEndAction)
{
    struct Case
    {
        const char* when;
        // The old queue's last message has been ended and is fading out.
        bool ending;
    };
    for (const Case& c :
         {Case{"while its first message types", false}, Case{"while its last message fades out", true}})
    {
        int oldEnded = 0;
        int newEnded = 0;
        box->AddMessage(Message{kLongLine, "", "", nullptr}, [&oldEnded] { ++oldEnded; });
        // Ending the queue's only message starts its fade-out. The 0.1 s below falls inside that
        // fade, before the end action would run.
        if (c.ending)
            box->FinishType();
        RunFor(0.1);
        // Replaces the queue even in mid-fade. The fade-out that was running must not carry on, or
        // it would hide the new message or run the old end action.
        box->AddMessage({{"new_1", "", "", nullptr}, {"new_2", "", "", nullptr}},
                        [&newEnded] { ++newEnded; });
        EXPECT_EQ(box->p_shownKey(), "new_1") << c.when;
        ASSERT_TRUE(RunUntil(State::TypeFinished)) << c.when;
        EXPECT_EQ(Shown(), "new_1") << c.when;
        box->FinishType();
        ASSERT_TRUE(RunUntil(State::TypeFinished)) << c.when;
        EXPECT_EQ(Shown(), "new_2") << c.when;
        box->FinishType();
        RunFor(0.3);
        // The old end action is dropped for good, not postponed until the new queue is through. A
        // caller that waits for it has to allow for being replaced.
        EXPECT_EQ(oldEnded, 0) << c.when;
        EXPECT_EQ(newEnded, 1) << c.when;
    }
}

TEST_F(SpeechBoxTest, CloseHidesTheBoxAndLeavesItsQueueWithoutRunningOn)
{
    box->AddMessage({{kLongLine, "", "", nullptr}, {"kept", "", "", nullptr}}, [this] { ++ended; });
    RunFor(0.1);
    box->Close();
    EXPECT_EQ(box->p_state(), State::Disable);
    EXPECT_FLOAT_EQ(box->Alpha(), 0.0f);
    // The message being shown has already left the queue, so only "kept" is counted.
    EXPECT_EQ(box->p_queuedCount(), 1u);
    box->FinishType();
    RunFor(1.0);
    EXPECT_EQ(box->p_state(), State::Disable) << "a closed box does not carry on, touched or not";
    EXPECT_FLOAT_EQ(box->Alpha(), 0.0f);
    EXPECT_EQ(ended, 0);
    // A new message reopens the closed box and replaces what was left: once "again" shows, the
    // count is 0 and "kept" is gone.
    box->AddMessage(Message{"again", "", "", nullptr}, nullptr);
    ASSERT_TRUE(RunUntil(State::TypeFinished));
    EXPECT_EQ(box->p_queuedCount(), 0u);
    RunFor(0.2);
    EXPECT_FLOAT_EQ(box->Alpha(), 1.0f);
}

TEST_F(SpeechBoxTest, AMessageShowsItsSpeakerAndAMessageWithoutOneKeepsTheLast)
{
    box->AddMessage(
        {{"guide_line", "guide_speaker", "GoodsTex_Thum_Marren", nullptr}, {"plain", "", "", nullptr}},
        nullptr);
    ASSERT_TRUE(RunUntil(State::Typing));
    // Compared with the lookup itself, so the check does not depend on which text stands behind
    // the key.
    EXPECT_EQ(box->p_lblName()->Text(), LocalizationDB::Dynamic("guide_speaker"));
    ASSERT_NE(box->p_texFace()->MainTexture(), nullptr);
    const auto face = box->p_texFace()->MainTexture();
    box->FinishType();
    ASSERT_TRUE(RunUntil(State::Typing));
    // RunUntil returns at once if the state is still Typing from the first message; the key proves
    // that the second one is meant.
    EXPECT_EQ(box->p_shownKey(), "plain");
    EXPECT_EQ(box->p_lblName()->Text(), LocalizationDB::Dynamic("guide_speaker"));
    // An empty speaker and an empty face mean "no change", so the name and picture of the last
    // speaker remain.
    EXPECT_EQ(box->p_texFace()->MainTexture(), face);
}

struct PlaceCase
{
    E_DIRECTION dir;
    engine::Vector2 expected;
};

TEST_F(SpeechBoxTest, SidesPlaceTheBoxOnTheDeviceScreenAndKeepItOnTheLogicalOne)
{
    box->AddMessage(Message{"placed", "", "", nullptr}, nullptr);
    // A box of 900 x 180 on a 1280 x 720 screen fits against every side.
    services.Device().SetScreenSize(1280, 720);
    // Half the screen less half the box: 720 / 2 - 180 / 2 = 270 up or down and 1280 / 2 - 900 / 2
    // = 190 to the sides. The box then touches the edge without crossing it, and is not pulled
    // inside.
    const PlaceCase exact[] = {
        {E_DIRECTION::Top, {0, 270}},
        {E_DIRECTION::Center, {0, 0}},
        {E_DIRECTION::Bottom, {0, -270}},
        {E_DIRECTION::Left, {-190, 0}},
        {E_DIRECTION::Right, {190, 0}},
        {E_DIRECTION::TopLeft, {-190, 270}},
        {E_DIRECTION::TopRight, {190, 270}},
        {E_DIRECTION::BottomLeft, {-190, -270}},
        {E_DIRECTION::BottomRight, {190, -270}},
    };
    for (const PlaceCase& c : exact)
    {
        box->SetPositionSide(c.dir);
        EXPECT_EQ(box->Owner()->LocalPosition(), engine::Vector3(c.expected.x, c.expected.y, 0))
            << engine::Enum<E_DIRECTION>::Name(c.dir, "?");
    }
    // A larger device screen puts it beyond the logical one: it is brought 10 units inside.
    services.Device().SetScreenSize(1920, 1080);
    // On 1920 x 1080 the top would be 540 - 90 = 450, beyond the logical 720 units of height. The
    // correction puts it at 360 - 90 - 10 = 260, and sideways at 640 - 450 - 10 = 180.
    const PlaceCase clamped[] = {
        {E_DIRECTION::Top, {0, 260}},        {E_DIRECTION::Bottom, {0, -260}},
        {E_DIRECTION::Left, {-180, 0}},      {E_DIRECTION::Right, {180, 0}},
        {E_DIRECTION::TopLeft, {-180, 260}}, {E_DIRECTION::BottomRight, {180, -260}},
    };
    for (const PlaceCase& c : clamped)
    {
        box->SetPositionSide(c.dir);
        EXPECT_EQ(box->Owner()->LocalPosition(), engine::Vector3(c.expected.x, c.expected.y, 0))
            << engine::Enum<E_DIRECTION>::Name(c.dir, "?") << " on 1920 x 1080";
    }
    // Only the axis that leaves the screen is corrected: x goes from 700 to 180, while y keeps its
    // -20.
    box->Owner()->SetLocalPosition({700, -20, 0});
    box->SetPositionSide(E_DIRECTION::None);
    EXPECT_EQ(box->Owner()->LocalPosition(), engine::Vector3(180, -20, 0)) << "None only keeps it on screen";
}

TEST_F(SpeechBoxTest, BesideATargetTheBoxTakesItsSideAndStaysOnScreen)
{
    struct Case
    {
        const char* what;
        engine::Vector2 target;
        E_DIRECTION dir;
        engine::Vector2 add;
        engine::Vector2 expected;
    };
    // The target is a bare point, so the box moves by half its own size: 0 + 90 = 90 above, 300 -
    // 450 = -150 to the left. The offset is added before the screen check: 100 + 450 + 5 = 555 is
    // brought back to 180. Corners and the centre use the target's own position and ignore the
    // offset.
    const Case cases[] = {
        {"above", {0, 0}, E_DIRECTION::Top, {0, 0}, {0, 90}},
        {"above, over the top edge", {0, 300}, E_DIRECTION::Top, {0, 0}, {0, 260}},
        {"below, moved", {0, -100}, E_DIRECTION::Bottom, {20, -10}, {20, -200}},
        {"below, under the bottom edge", {0, -300}, E_DIRECTION::Bottom, {0, 0}, {0, -260}},
        {"left", {300, 0}, E_DIRECTION::Left, {0, 0}, {-150, 0}},
        {"left, over the left edge", {-100, 0}, E_DIRECTION::Left, {0, 0}, {-180, 0}},
        {"right", {-400, 0}, E_DIRECTION::Right, {0, 0}, {50, 0}},
        {"right, over the right edge", {100, 50}, E_DIRECTION::Right, {5, 5}, {180, 55}},
        {"a corner stays on the target", {30, 40}, E_DIRECTION::TopLeft, {99, 99}, {30, 40}},
        {"the centre stays on the target, kept on screen", {600, 0}, E_DIRECTION::Center, {0, 0}, {180, 0}},
    };
    box->AddMessage(Message{"placed", "", "", nullptr}, nullptr);
    engine::SceneObject* target = engine::SceneObject::Create("Target", root->Root());
    for (const Case& c : cases)
    {
        target->SetLocalPosition({c.target.x, c.target.y, 0});
        box->SetPostionTarget(target, c.dir, c.add.x, c.add.y);
        EXPECT_EQ(box->Owner()->LocalPosition(), engine::Vector3(c.expected.x, c.expected.y, 0)) << c.what;
    }
}

TEST_F(SpeechBoxTest, ABackgroundWiderThanTheScreenSitsTenUnitsInsideTheLeftEdge)
{
    // The box measures itself by this sprite, so resizing the sprite is enough to change what has
    // to fit on the screen.
    auto* background = box->Owner()->Find("Spr_SelectMiddle")->GetComponent<engine::ui::UISprite>();
    struct Case
    {
        const char* what;
        int width;
        int height;
        engine::Vector2 from;
        engine::Vector2 expected;
    };
    // When both edges cannot fit, left and bottom win: -640 + 10 + 700 = 70 for the width of 1400,
    // and -360 + 10 + 400 = 50 for the height of 800. For 901 the half is 450, so x is 640 - 450 -
    // 10 = 180; an exact half would give 179.5.
    const Case cases[] = {
        {"wider than the screen", 1400, 180, {0, 0}, {70, 0}},
        {"taller than the screen: the bottom edge first", 300, 800, {0, 0}, {0, 50}},
        {"an odd width is halved without its remainder", 901, 180, {1000, 0}, {180, 0}},
    };
    for (const Case& c : cases)
    {
        background->SetDimensions(c.width, c.height);
        box->Owner()->SetLocalPosition({c.from.x, c.from.y, 0});
        // Corrects the present position only, without any side or target, so the starting point
        // has to be set first.
        box->MovePosition();
        EXPECT_EQ(box->Owner()->LocalPosition(), engine::Vector3(c.expected.x, c.expected.y, 0)) << c.what;
    }
}

} // namespace
