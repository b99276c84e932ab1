// Pairs of avatars that meet face to face, their lines, and the speech box.
#include "AvatarRoomFixture.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "lobby/decoration/SDMessageBox.h"

#include <gtest/gtest.h>

namespace
{

// Makes two avatars meet at a chosen distance and checks whether they are paired, which lines they
// say and how the speech box draws them. Pair creates them far apart and waits out the cool-down,
// Meet then brings them together and runs the one frame in which the pairing happens, and Shown
// reads what a bubble displays. The talk manager keeps its entries by skin code, so a loop that
// makes the same codes again has to clear them between rounds.
class AvatarTalkTest : public AvatarRoomFixture
{
protected:
    void SetUp() override
    {
        AvatarRoomFixture::SetUp();
        LoadTextRows({{"Interact_talk_00101_00102_01_Happy", "Mirror!"},
                      {"Interact_talk_00102_00101_01_Sad", "Which one?"},
                      {"Interact_talk_00101_00901_01_Happy", "Tea?"},
                      {"Interact_talk_00901_00101_01_Angry", "No!"}});
        StandStill();
    }
    // Two avatars far apart, facing each other once they meet, past the cool-down.
    std::pair<SDCharacter*, SDCharacter*> Pair(int32_t leftCode, int32_t rightCode)
    {
        // At -330 and 330 the two are 660 apart, well outside talking distance, so they cannot
        // pair while the cool-down runs.
        SDCharacter* left = Avatar(leftCode, -330);
        SDCharacter* right = Avatar(rightCode, 330);
        left->Face(InteractDirection::RIGHT);
        right->Face(InteractDirection::LEFT);
        // The cool-down lasts 30 seconds; the extra half second puts the pair clearly past it.
        RunFor(30.5);
        EXPECT_TRUE(left->TalkTrigger()->EnableTalk());
        return {left, right};
    }
    // Brings them to that distance; the meeting's contact and the pairing come in the next frame.
    void Meet(SDCharacter* left, SDCharacter* right, float apart)
    {
        // The distance is split around x = 0: for 200 apart they stand at -100 and 100, the left
        // one still on the left, so both keep facing each other.
        Place(left, -apart / 2, -260);
        Place(right, apart / 2, -260);
        Step();
    }
    // A label switched off gives "(hidden)" whatever text it still holds, so old text cannot pass
    // for a shown line.
    static std::string Shown(const SDCharacter* avatar, bool leftBubble)
    {
        engine::ui::UILabel* label =
            leftBubble ? avatar->MessageBox()->LeftLabel() : avatar->MessageBox()->RightLabel();
        return label->Owner()->ActiveSelf() ? label->Text() : std::string("(hidden)");
    }
};

TEST_F(AvatarTalkTest, FreeAvatarsFacingEachOtherTalkOnlyBetween180And280Apart)
{
    struct Case
    {
        float apart;
        bool talk;
    };
    // The upper bound counts as talking distance: 280 pairs, 300 does not. At 150 the two are too
    // close.
    for (const Case& c : std::vector<Case>{{200, true}, {300, false}, {150, false}, {280, true}})
    {
        services.Random().Reseed(3);
        auto [left, right] = Pair(101, 102);
        Meet(left, right, c.apart);
        EXPECT_EQ(left->IsTalking(), c.talk) << c.apart;
        EXPECT_EQ(right->IsTalking(), c.talk) << c.apart;
        if (c.talk)
        {
            // Both sides must hold the same line number, or the answer would not belong to the
            // line it follows.
            EXPECT_EQ(talks->GetTalker(101)->MesseageNumber, talks->GetTalker(102)->MesseageNumber);
            EXPECT_TRUE(talks->CheckTalkingCharacter(101));
            EXPECT_FALSE(talks->GetTalker(101)->Interactable);
        }
        else
        {
            EXPECT_FALSE(talks->IsExistTalkingCharacter());
            EXPECT_TRUE(talks->GetTalker(101)->Interactable);
        }
        engine::DestroyImmediate(left->Body());
        engine::DestroyImmediate(right->Body());
        // The next case makes avatars with the same codes, so the entries of this pair have to go
        // first.
        talks->RemoveAll();
        Step();
    }
}

TEST_F(AvatarTalkTest, LinesUseTheAvatarsCodesForOneCharacterAndDefaultSkinsForTwo)
{
    // Line 1 is the only one written: the draw is pinned by talking until it comes up.
    struct Case
    {
        int32_t left;
        int32_t right;
        std::string leftLine;
        std::string rightLine;
    };
    // 101 and 102 are skins of one character, so their own codes form the key. 102 and 901 are two
    // characters: 102 is replaced by its default skin 101, and the key becomes 00101_00901,
    // "Tea?".
    for (const Case& c : std::vector<Case>{{101, 102, "Mirror!", "Which one?"}, {102, 901, "Tea?", "No!"}})
    {
        bool found = false;
        // The line number is drawn at random. Each seed plays a fresh meeting until number 1 comes
        // up; 40 misses in a row fail the check after the loop.
        for (uint64_t seed = 1; seed <= 40 && !found; ++seed)
        {
            services.Random().Reseed(seed);
            auto [left, right] = Pair(c.left, c.right);
            Meet(left, right, 220);
            ASSERT_TRUE(left->IsTalking());
            if (talks->GetTalker(c.left)->MesseageNumber == 1)
            {
                found = true;
                // Facing right speaks from the left bubble with its animation; facing left from the right.
                EXPECT_EQ(Shown(left, true), c.leftLine);
                EXPECT_EQ(Shown(left, false), "(hidden)");
                EXPECT_EQ(Shown(right, false), c.rightLine);
                EXPECT_EQ(left->MessageBox()->LeftAnimator()->CurrentState(), "TalkBox");
                EXPECT_EQ(right->MessageBox()->RightAnimator()->CurrentState(), "TalkBox_Later");
                // The talk trigger's box is off during a talk, so it can report no new contact
                // meanwhile.
                EXPECT_FALSE(left->TalkTrigger()
                                 ->Owner()
                                 ->GetComponent<engine::physics2d::BoxCollider2D>()
                                 ->Enabled());
            }
            else
            {
                EXPECT_EQ(Shown(left, true), "...") << "an unwritten line";
            }
            engine::DestroyImmediate(left->Body());
            engine::DestroyImmediate(right->Body());
            talks->RemoveAll();
            Step();
        }
        EXPECT_TRUE(found) << c.left << " and " << c.right;
    }
}

TEST_F(AvatarTalkTest, APickedPartnerOrOneStillCoolingDownIsNotPaired)
{
    auto [left, right] = Pair(101, 102);
    // The distance of 200 and the facing would allow a talk, so the press alone keeps the two
    // apart. Both stay open to a later meeting.
    right->OnPress();
    Step();
    Meet(left, right, 200);
    EXPECT_FALSE(left->IsTalking());
    EXPECT_TRUE(talks->GetTalker(101)->Interactable);
    EXPECT_TRUE(talks->GetTalker(102)->Interactable);

    // Newly made avatars note no partner during their first 30 seconds.
    SDCharacter* early = Avatar(901, -330);
    early->Face(InteractDirection::RIGHT);
    RunFor(29.0);
    EXPECT_FALSE(early->TalkTrigger()->EnableTalk());
    Place(early, 40, -260);
    Step();
    // Code 0 means that no partner was noted at all, which is more than the absence of a talk.
    EXPECT_EQ(talks->GetTalker(901)->InteractSkinCode, 0);
    EXPECT_FALSE(early->IsTalking());
}

TEST_F(AvatarTalkTest, ATalkEndsAfterTheIdleTimeWithANewCoolDown)
{
    auto [left, right] = Pair(101, 102);
    // The talk's stand counts from the talk's start.
    config->IDLE_SECONDS = 2.0f;
    Meet(left, right, 200);
    ASSERT_TRUE(left->IsTalking());
    RunFor(2.1);
    EXPECT_FALSE(left->IsTalking());
    EXPECT_FALSE(talks->IsExistTalkingCharacter());
    EXPECT_FALSE(left->TalkTrigger()->EnableTalk());
    // The tick has started again at the end of the talk. Had it run on, it would stand above 30
    // here.
    EXPECT_LT(left->TalkTrigger()->Tick(), 1.0f);
    EXPECT_TRUE(talks->GetTalker(101)->Interactable);
}

TEST_F(AvatarTalkTest, ABoxOverALowerAvatarDrawsHigher)
{
    SDCharacter* avatar = Avatar(101, 0);
    Step();
    // Nothing said yet: neither bubble is drawn over the room.
    EXPECT_FLOAT_EQ(avatar->MessageBox()->LeftBubble()->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(avatar->MessageBox()->RightBubble()->Alpha(), 0.0f);
    struct Case
    {
        float z;
        int bubble;
        int label;
    };
    // Each unit of z below 0 adds 10 to the base depth of 500, and a fraction is dropped: -0.55
    // gives 5.5, so 505. The label lies one above its bubble and stays readable.
    for (const Case& c : std::vector<Case>{{0, 500, 501}, {-1, 510, 511}, {-0.55f, 505, 506}})
    {
        Place(avatar, 0, -260, c.z);
        avatar->ShowMessage("hello", false);
        EXPECT_EQ(avatar->MessageBox()->LeftBubble()->Depth(), c.bubble) << c.z;
        EXPECT_EQ(avatar->MessageBox()->LeftLabel()->Depth(), c.label) << c.z;
        EXPECT_EQ(avatar->MessageBox()->RightLabel()->Depth(), c.label) << c.z;
    }
    EXPECT_EQ(avatar->MessageBox()->LeftAnimator()->CurrentState(), "Hidden")
        << "an idle line plays no bubble";
    // Facing right, the avatar speaks from the left bubble only.
    EXPECT_FLOAT_EQ(avatar->MessageBox()->LeftBubble()->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(avatar->MessageBox()->RightBubble()->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(avatar->MessageBox()->Owner()->Position().y - avatar->Body()->Position().y, 303.0f);
    // The last case left the bubble at 505, so the 500 read next shows that Clear also puts the
    // depth back.
    avatar->MessageBox()->Clear();
    EXPECT_EQ(avatar->MessageBox()->LeftBubble()->Depth(), 500);
    EXPECT_EQ(Shown(avatar, true), "(hidden)");
    EXPECT_FLOAT_EQ(avatar->MessageBox()->LeftBubble()->Alpha(), 0.0f);
}

} // namespace
