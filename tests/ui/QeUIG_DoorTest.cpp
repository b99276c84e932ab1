/*
 * Drives the door overlay through closing, opening, idling and its delayed calls, on layouts built
 * with or without an Animator. MakeDoor builds the layout, the tests call the door and let time
 * pass with RunFor, and the results are read from the requests the Animator lists, from the door's
 * active state and from `calls`, which the callbacks fill.
 */
#include "ui/screens/QeUIG_Door.h"

#include "OverlayFixture.h"
#include "engine/anim/Animator.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using engine::AnimatorRequest;

class QeUIG_DoorTest : public OverlayFixture
{
protected:
    QeUIG_Door* MakeDoor(bool withAnimator)
    {
        // An explicit array, because push_back below needs one. The widget starts at alpha 0, so
        // an alpha of 1 later on can be put down to the door.
        nlohmann::json animation = nlohmann::json::array({Comp("UIWidget", {{"alpha", 0.0}})});
        if (withAnimator)
            animation.push_back(Comp("Animator"));
        return Build<QeUIG_Door>(
            Node(withAnimator ? "UIG_Door" : "UIG_Door_NoAnimator", {Comp("QeUIG_Door")},
                 {Node("DoorAnimation", animation,
                       {Node("Text_m", {Comp("UILabel")}), Node("Text_s", {Comp("UILabel")}),
                        Node("Picture", {Comp("UITexture")})})}));
    }

    // Needs a door made with an Animator; Requested dereferences the result without a check.
    static engine::Animator* AnimatorOf(QeUIG_Door* door)
    {
        return door->Owner()->FindDescendant("DoorAnimation")->GetComponent<engine::Animator>();
    }
    // Tells that such a request is somewhere in the list, not when it came or in what order.
    static bool Requested(QeUIG_Door* door, AnimatorRequest::Kind kind, const std::string& name)
    {
        for (const AnimatorRequest& request : AnimatorOf(door)->Requests())
        {
            if (request.kind == kind && request.name == name)
                return true;
        }
        return false;
    }

    std::vector<std::string> calls;
};

TEST_F(QeUIG_DoorTest, PlayStartClosesTheDoorAndRunsTheCallbackOnceAfterTheDelay)
{
    QeUIG_Door* door = MakeDoor(true);
    ASSERT_NE(door, nullptr);
    EXPECT_FALSE(door->IsActiveDoor());

    door->PlayStart(1.0f, [this] { calls.push_back("load"); });
    EXPECT_TRUE(door->IsActiveDoor());
    EXPECT_TRUE(door->OnBack());
    EXPECT_TRUE(Requested(door, AnimatorRequest::Kind::SetTrigger, "Close"));
    EXPECT_FLOAT_EQ(
        door->Owner()->FindDescendant("DoorAnimation")->GetComponent<engine::ui::UIWidget>()->Alpha(), 1.0f);

    // 0.9 s falls short of the 1.0 s delay and 1.1 s is past it; the 2.0 s after that would reveal
    // a callback that repeats.
    RunFor(0.9);
    EXPECT_TRUE(calls.empty());
    RunFor(0.2);
    EXPECT_EQ(calls, std::vector<std::string>{"load"});
    RunFor(2.0);
    EXPECT_EQ(calls.size(), 1u);
}

// The callback must not depend on the door being visible: whatever waits for it, here "load",
// would otherwise never run on a layout that lacks the Animator.
TEST_F(QeUIG_DoorTest, WithoutAnAnimatorTheDoorStaysHiddenButTheCallbackStillRuns)
{
    QeUIG_Door* door = MakeDoor(false);
    door->PlayStart(1.0f, [this] { calls.push_back("load"); });
    EXPECT_FALSE(door->IsActiveDoor());
    EXPECT_FALSE(door->OnBack());
    RunFor(0.9);
    EXPECT_TRUE(calls.empty());
    RunFor(0.2);
    EXPECT_EQ(calls, std::vector<std::string>{"load"});
}

TEST_F(QeUIG_DoorTest, SecondPlayStartWithinTheDelayReplacesTheCallback)
{
    // The second call comes at 0.5 s. At 1.1 s the first delay has ended, and it runs "second"
    // although that call's own delay lasts until 1.5 s. By 2.1 s both delays are over and the list
    // still has one entry, so a replaced callback is dropped and the new one runs once.
    for (bool withAnimator : {true, false})
    {
        calls.clear();
        QeUIG_Door* door = MakeDoor(withAnimator);
        door->PlayStart(1.0f, [this] { calls.push_back("first"); });
        RunFor(0.5);
        door->PlayStart(1.0f, [this] { calls.push_back("second"); });
        RunFor(0.6); // the first delay ends
        EXPECT_EQ(calls, std::vector<std::string>{"second"}) << withAnimator;
        RunFor(1.0); // the second delay ends with nothing left to run
        EXPECT_EQ(calls, std::vector<std::string>{"second"}) << withAnimator;
    }
}

TEST_F(QeUIG_DoorTest, OpeningClosingIdleAndLabels)
{
    QeUIG_Door* door = MakeDoor(true);
    door->PlayStart();
    door->PlayEnd();
    EXPECT_TRUE(Requested(door, AnimatorRequest::Kind::Play, "open"));
    door->PlayIdle();
    EXPECT_TRUE(Requested(door, AnimatorRequest::Kind::SetTrigger, "Idle"));
    door->ChangeLabel("Loading");
    EXPECT_EQ(door->Owner()->FindDescendant("Text_m")->GetComponent<engine::ui::UILabel>()->Text(),
              "Loading");
    EXPECT_EQ(door->Owner()->FindDescendant("Text_s")->GetComponent<engine::ui::UILabel>()->Text(),
              "Loading");
    door->ChangeScene(15, 0);
    EXPECT_TRUE(door->IsActiveDoor());
    door->Close();
    EXPECT_FALSE(door->IsActiveDoor());

    // PlayStart leaves a door without an Animator hidden, so the object is activated by hand.
    // PlayEnd then has no opening animation to play and hides the door at once.
    QeUIG_Door* bare = MakeDoor(false);
    bare->Owner()->SetActive(true);
    bare->PlayEnd();
    EXPECT_FALSE(bare->IsActiveDoor());
}

TEST_F(QeUIG_DoorTest, PlayAnimationWaitsItsMilliseconds)
{
    QeUIG_Door* door = MakeDoor(true);
    // The wait is given in milliseconds: at 0.4 s nothing is requested yet, at 0.6 s the 500 ms
    // are over.
    door->PlayAnimation("Knock", 500);
    RunFor(0.4);
    EXPECT_FALSE(Requested(door, AnimatorRequest::Kind::Play, "Knock"));
    RunFor(0.2);
    EXPECT_TRUE(Requested(door, AnimatorRequest::Kind::Play, "Knock"));
}

TEST_F(QeUIG_DoorTest, DestroyedDoorLetsGoOfItsTextures)
{
    QeUIG_Door* door = MakeDoor(true);
    auto* picture = door->Owner()->FindDescendant("Picture")->GetComponent<engine::ui::UITexture>();
    auto texture = std::make_shared<engine::TextureAsset>(
        engine::Texture2D{"Door", 2, 2, std::vector<uint8_t>(16, 255)});
    picture->SetMainTexture(texture);
    // One reference is the local variable's, the other the widget's. Once the door is destroyed,
    // which the Step below carries out, the count must fall back to 1.
    EXPECT_EQ(texture.use_count(), 2);
    engine::Destroy(door->Owner(), 0.0);
    Step();
    EXPECT_EQ(texture.use_count(), 1);
}

} // namespace
