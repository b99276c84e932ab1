// One avatar's behaviour in a room of shipped templates, on the virtual clock: landings on the
// floor and on furniture, the stay, touches during a fall, walls and walk speeds, and the
// furniture interactions' queue and marks.
#include "AvatarRoomFixture.h"
#include "lobby/decoration/SDCharacterManager.h"
#include "match/presentation/Live2DScripts.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace
{

// Takes avatars through presses, drags, falls, stays and walks, and reads back their state,
// position, motion name and interaction. Input goes in through direct calls such as OnPress,
// OnRelease and SetWalkForTest; the results are read after stepped frames, or through RunUntil
// where the number of frames is not fixed. StandStill comes first wherever an avatar must not
// start a walk of its own while it is watched. The closing tests leave the single avatar and cover
// the model script, the try-out component and the manager's reset of a whole room.
class AvatarBehaviourTest : public AvatarRoomFixture
{
};

TEST_F(AvatarBehaviourTest, DroppedOnTheFloorItKeepsItsXAndLandsAtTheFloorLine)
{
    StandStill();
    SDCharacter* avatar = Avatar(101, 40);
    Step();
    EXPECT_EQ(avatar->GetActionState(), ActionState::IDLE);
    avatar->OnPress();
    Step();
    EXPECT_EQ(avatar->GetActionState(), ActionState::PICKED);
    EXPECT_EQ(Motion(avatar), "choice");
    Place(avatar, 120, -20);
    avatar->OnRelease();
    // No frame has run since the release, so the fall has to begin inside OnRelease itself.
    EXPECT_EQ(avatar->Animation()->State(), SDState::FALLING);
    Step();
    EXPECT_EQ(At(avatar).y, -20.0f) << "the first frame of a fall does not move";

    // A touch while it falls is ignored.
    avatar->OnPress();
    EXPECT_EQ(avatar->Animation()->State(), SDState::FALLING);

    // A frame of falling can carry the avatar past the line, so the wait accepts any y at or below
    // -260. The exact -260 checked after it shows that the avatar is set onto the line and not
    // left below it.
    ASSERT_TRUE(RunUntil([&] { return At(avatar).y <= -260.0f; }, 3.0));
    EXPECT_EQ(At(avatar).x, 120.0f);
    EXPECT_EQ(At(avatar).y, -260.0f);
    EXPECT_EQ(Motion(avatar), "landing");
    ASSERT_TRUE(RunUntil([&] { return avatar->GetActionState() == ActionState::IDLE; }, 2.0));
    EXPECT_EQ(avatar->Animation()->State(), SDState::LANDING_IDLE);
    EXPECT_EQ(avatar->CurrentInteraction(), &avatar->FloorInteraction());
}

TEST_F(AvatarBehaviourTest, ABedHoldsTwoAtDepthsZeroAndMinusOneAndAThirdSendsOneBack)
{
    StandStill();
    // The spot sits at (0, 20) on a widget at (150, -100), so the landing point is (150, -80).
    auto* bed = Furniture<BedInteraction>("Bed", 150, -100, 0, 20);
    ASSERT_EQ(bed->InteractPosX(), 150.0f);
    ASSERT_EQ(bed->InteractPosY(), -80.0f);
    std::vector<SDCharacter*> avatars = {Avatar(101, -300), Avatar(102, -100), Avatar(901, 300)};
    Step();

    for (size_t i = 0; i < 2; ++i)
    {
        DragOnto(avatars[i], bed);
        EXPECT_TRUE(bed->MarkShown());
        EXPECT_EQ(avatars[i]->CurrentInteraction(), bed);
        avatars[i]->OnRelease();
        EXPECT_EQ(Motion(avatars[i]), "sleep_falling");
        ASSERT_TRUE(RunUntil([&] { return avatars[i]->GetActionState() == ActionState::INTERACTING; }, 3.0));
        EXPECT_EQ(At(avatars[i]).x, 150.0f);
        EXPECT_EQ(At(avatars[i]).y, -80.0f);
        // The place in the bed decides the depth: the first avatar lands at z 0, the second at -1.
        // For i = 0 the expression gives -0.0f, which compares equal to 0.
        EXPECT_EQ(At(avatars[i]).z, -static_cast<float>(i));
        EXPECT_FALSE(bed->MarkShown()) << "the landing leaves the spot";
    }
    EXPECT_EQ(bed->Occupants(), (std::vector<SDCharacter*>{avatars[0], avatars[1]}));

    DragOnto(avatars[2], bed);
    avatars[2]->OnRelease();
    Step();
    Step();
    // The newcomer is last in the list and one earlier avatar is still in front of it. Which of
    // the two had to go is not fixed, so the test derives it from the one that stayed.
    const std::vector<SDCharacter*> left = bed->Occupants();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left.back(), avatars[2]);
    const SDCharacter* sentBack = left.front() == avatars[0] ? avatars[1] : avatars[0];
    // Back on the floor, where it may have taken its first step.
    EXPECT_NEAR(At(sentBack).y, -260.0f, 2.5f);
    EXPECT_EQ(sentBack->CurrentInteraction(), &const_cast<SDCharacter*>(sentBack)->FloorInteraction());
}

TEST_F(AvatarBehaviourTest, AStayOnFurnitureLastsAtLeastFourSecondsAndEndsSoonAfter)
{
    StandStill();
    auto* stool = Furniture<StoolInteraction>("Stool", -100, -150, 0, 0);
    SDCharacter* avatar = Avatar(101, 200);
    Step();
    DragOnto(avatar, stool);
    avatar->OnRelease();
    ASSERT_TRUE(RunUntil([&] { return avatar->GetActionState() == ActionState::INTERACTING; }, 3.0));
    // The shared "landing" motion ends on the furniture, not on the floor.
    EXPECT_EQ(avatar->Animation()->State(), SDState::INTERACTING);
    EXPECT_EQ(avatar->Capsule()->Direction(), engine::physics2d::CapsuleDirection2D::Vertical);
    double stayed = 0.0;
    // The 30 seconds bound the loop: an avatar that never leaves fails the upper limit below
    // instead of hanging the test.
    while (avatar->GetActionState() == ActionState::INTERACTING && stayed < 30.0)
    {
        Step();
        stayed += kFrame;
    }
    // Counting starts only after the frame in which the stay was first seen, so the sum may fall
    // short of the real stay. One frame of slack covers that.
    EXPECT_GE(stayed, 4.0 - kFrame);
    EXPECT_LT(stayed, 6.0) << "a limit drawn every frame is met soon after its lower bound";
    EXPECT_NEAR(At(avatar).y, -260.0f, 2.5f) << "back on the floor";
    EXPECT_TRUE(stool->Occupants().empty());
}

TEST_F(AvatarBehaviourTest, MarksStayWhileAnotherAvatarIsStillOverTheFurniture)
{
    StandStill();
    auto* bed = Furniture<BedInteraction>("Bed", 0, -100, 0, 0);
    SDCharacter* first = Avatar(101, -300);
    SDCharacter* second = Avatar(102, 300);
    // The contacts are reported by hand with skin codes, so the avatars need not be near the bed.
    // Code 102 enters twice but is listed once, which is why its single exit at the end is enough
    // to hide the mark.
    bed->OnColliderEnter(first->SkinCode());
    bed->OnColliderEnter(second->SkinCode());
    bed->OnColliderEnter(second->SkinCode());
    EXPECT_EQ(bed->DetectedCodes(), (std::vector<int32_t>{101, 102}));
    bed->OnColliderExit(first->SkinCode());
    EXPECT_TRUE(bed->MarkShown());
    // The floor's exit clears only the marks no avatar is over.
    auto* stool = Furniture<StoolInteraction>("Stool", 200, -100, 0, 0);
    // Codes 0 and 5 belong to no avatar made here. The mark is still up after 5 has left, which
    // gives the floor's exit a mark with no avatar over it to clear.
    stool->OnColliderEnter(0);
    stool->OnColliderEnter(5);
    stool->OnColliderExit(5);
    ASSERT_TRUE(stool->MarkShown());
    first->FloorInteraction().OnColliderExit(first->SkinCode());
    EXPECT_TRUE(bed->MarkShown());
    EXPECT_FALSE(stool->MarkShown());
    bed->OnColliderExit(second->SkinCode());
    EXPECT_FALSE(bed->MarkShown());
    // Two avatars with floor interactions of their own exist too, yet the count is 2: the bed and
    // the stool are in it, the floors are not.
    EXPECT_EQ(InteractionManager::Instance().Count(), 2u);
}

TEST_F(AvatarBehaviourTest, AWalkAcrossTheRightWallStopsOrTurnsLeftBeforeItsNextStep)
{
    StandStill();
    int stopped = 0;
    int turned = 0;
    for (uint64_t seed = 1; seed <= 24; ++seed)
    {
        // Stopping or turning is drawn at random, so each of the 24 seeds gives a repeatable draw
        // for a fresh avatar.
        services.Random().Reseed(seed);
        SDCharacter* avatar = Avatar(101, 0);
        Step();
        Place(avatar, 339, -265);
        // One step of 2 takes the avatar from 339 to 341, across the wall. The reaction is due in
        // the following frame, before another step to the right could be made.
        avatar->SetWalkForTest(SDDirection::RIGHT, 2, 1, 100);
        Step();
        ASSERT_EQ(At(avatar).x, 341.0f);
        Step();
        const SDDirection now = avatar->Direction();
        if (now == SDDirection::NONE)
            ++stopped;
        else
        {
            EXPECT_LT(DirectionExtension::vecterX(now), 0.0f);
            EXPECT_LT(At(avatar).x, 341.0f) << "the step after the turn goes away from the wall";
            ++turned;
        }
        engine::DestroyImmediate(avatar->Body());
    }
    // Each seed adds to exactly one counter, so at least 13 of the 24 walks must turn.
    EXPECT_GT(turned, stopped);
}

TEST_F(AvatarBehaviourTest, WalkSpeedsFollowTheStepSizesAndTheWalkKind)
{
    StandStill();
    SDCharacter* avatar = Avatar(101, 0);
    Step();
    struct Case
    {
        SDDirection direction;
        float stepX;
        float stepY;
        float speed;
    };
    // The step sizes are not simply the speed: 2 to the right gives 2.8, while 1.5 straight down
    // gives 1.5. The animator must run at the same value as the avatar.
    for (const Case& c : std::vector<Case>{{SDDirection::RIGHT, 2, 1, 2.8f},
                                           {SDDirection::UP_RIGHT, 2, 2, 2.0f},
                                           {SDDirection::DOWN, 1, 1.5f, 1.5f}})
    {
        avatar->SetWalkForTest(c.direction, c.stepX, c.stepY, 100);
        EXPECT_FLOAT_EQ(avatar->Speed(), c.speed);
        EXPECT_FLOAT_EQ(AnimatorOf(avatar)->Speed(), c.speed);
        EXPECT_EQ(Motion(avatar), "walk");
    }
    // A walk steps once a frame, whatever the frame's length.
    Place(avatar, 0, -265);
    avatar->SetWalkForTest(SDDirection::RIGHT, 2, 1, 100);
    Step(kFrame);
    // The second frame is four times as long but still adds one step of 2, so x ends at 4.
    // Movement scaled by time would end at 10.
    Step(kFrame * 4);
    EXPECT_FLOAT_EQ(At(avatar).x, 4.0f);
}

} // namespace

namespace
{

TEST_F(AvatarBehaviourTest, TheCharactersModelScriptGivesASmallModelItsAnimationByName)
{
    engine::SceneObject* model = engine::SceneObject::Create("SD_Model");
    // The test adds no animation itself; the script's call has to leave one on the model.
    model->AddComponent<Live2DComponent>()->SDCharacter();
    auto* animation = model->GetComponent<SDCharacterAnimation>();
    ASSERT_NE(animation, nullptr) << logs->Text();
    EXPECT_EQ(animation->State(), SDState::LANDING_IDLE);
    // The marks the models' motions call are on the allow-list.
    for (const char* mark :
         {"StateIdle", "StateSpecial", "StateWalk", "Interact", "Landed", "emotion_default"})
        EXPECT_TRUE(animation->CallNamed(mark)) << mark;
    EXPECT_EQ(animation->State(), SDState::LANDING_IDLE) << "Landed off any furniture";
    EXPECT_TRUE(animation->CallNamed("emotionlock", 1.0f));
    EXPECT_TRUE(animation->CallNamed("FinishFall", std::string("landing")));
}

} // namespace

namespace
{

TEST_F(AvatarBehaviourTest, TheTryOutComponentPlacesAnInteractionOfItsKindUnderItself)
{
    engine::SceneObject* stage = engine::SceneObject::Create("Stage", room);
    engine::SceneObject* tryOut = engine::SceneObject::Create("TryOut", stage);
    // The object stays off while the fields are filled in. Switching it on makes the child at
    // once, with no frame stepped in between, so fields set later would come too late.
    tryOut->SetActive(false);
    auto* component = tryOut->AddComponent<Test_Interaction>();
    component->objectTemplate = templates["Interaction"];
    component->interactType = InteractType::BED;
    component->x = 30;
    component->y = -40;
    tryOut->SetActive(true);
    ASSERT_EQ(tryOut->ChildCount(), 1u);
    auto* bed = tryOut->Child(0)->GetComponent<BedInteraction>();
    ASSERT_NE(bed, nullptr);
    EXPECT_EQ(bed->Name(), "Bed");
    EXPECT_EQ(bed->Owner()->Position(), engine::Vector3(30, -40, 0));
    EXPECT_FALSE(bed->MarkShown());
}

TEST_F(AvatarBehaviourTest, ResettingTheRoomPutsEveryBusyAvatarBackOnTheFloor)
{
    StandStill();
    auto* manager = SDCharacterManager::Instance();
    manager->SetTemplate(templates["SDCharacter"]);
    AvatarType picked;
    picked.p_code = 101;
    AvatarType standing;
    standing.p_code = 901;
    manager->AddAvatar(picked);
    manager->AddAvatar(standing);
    Step();
    // The cache keeps the order of addition, so index 0 is code 101 and index 1 is code 901.
    SDCharacter* busy = manager->CacheAvatars()[0].character.Get();
    SDCharacter* idle = manager->CacheAvatars()[1].character.Get();
    busy->OnPress();
    Step();
    Place(busy, 10, 100);
    // The free avatar stands at -262, a little off the landing line, so that a reset which wrongly
    // moved it to -260 would show.
    Place(idle, -200, -262);
    ASSERT_TRUE(busy->IsActioning());
    manager->ResetCurrent();
    EXPECT_EQ(busy->GetActionState(), ActionState::IDLE);
    EXPECT_EQ(At(busy).y, -260.0f);
    EXPECT_EQ(At(idle).y, -262.0f) << "a free avatar is left where it is";
}

} // namespace
