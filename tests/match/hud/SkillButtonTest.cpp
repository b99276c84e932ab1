// The main HUD's skill buttons and the move button's cover, on the virtual clock (1/64 s frames).
#include "HudWidgetFixture.h"

#include "../../model/TextRows.h"
#include "data/GameDB.h"
#include "data/tables/SkillDB.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "match/Ingame.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/CharacterSkillContext.h"
#include "match/state/PlayerContext.h"
#include "model/records/MatchStartRecords.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

using engine::Color;

// One skill button as the HUD's layout has it.
nlohmann::json SkillButtonLayout()
{
    // Child names matter, because the button binds its parts by them. The braces matter too:
    // nlohmann::json turns a list made up of pairs that start with a string into an object and
    // other lists into an array, so the extra pair around a single component is what keeps
    // "components" an array.
    return {{"name", "Skill"},
            {"components", {{{"type", "SkillButton"}}}},
            {"children",
             {{{"name", "Button"},
               {"components",
                {{{"type", "UISprite"}, {"width", 120}, {"height", 120}},
                 {{"type", "UIBoxCollider"}, {"size", {120, 120}}},
                 {{"type", "TessTweenButton"}}}}},
              {{"name", "Icon"}, {"components", {{{"type", "UISprite"}}}}},
              {{"name", "Cover"}, {"components", {{{"type", "UISprite"}, {"spriteType", "Filled"}}}}},
              {{"name", "Label_CoolTime"}, {"components", {{{"type", "UILabel"}}}}},
              {{"name", "Label_Name"}, {"components", {{{"type", "UILabel"}}}}}}}};
}

// Builds a fresh button from the layout for each test. A match and a socket are left out, so a
// test that needs one creates it itself.
class SkillButtonTest : public match_test::HudWidgetFixture
{
protected:
    void SetUp() override
    {
        HudWidgetFixture::SetUp();
        // The first row is the name Init looks up for skill 2005; the second is the text the move
        // cover shows when it ends.
        texts = std::make_unique<ScopedTextRows>(
            std::initializer_list<std::pair<std::string, std::string>>{{"Skill_Name/2005", "Sprint"}, {"이동", "Move"}});
        root = Build(SkillButtonLayout());
        button = root->GetComponent<SkillButton>();
        ASSERT_NE(button, nullptr);
        // The accessors below dereference these parts, so a layout that fails to bind stops here
        // instead of crashing in a test.
        ASSERT_NE(button->button.Get(), nullptr);
        ASSERT_NE(button->cover.Get(), nullptr);
    }
    void TearDown() override
    {
        // The match goes before the tables its skill contexts were made from. Both are global and
        // would otherwise leak into the next test; resetting a match that was never created does
        // nothing.
        Ingame::inst.reset();
        GameDB::Clear();
        texts.reset();
        HudWidgetFixture::TearDown();
    }
    // The match socket's object, whose presence lets a skill be used.
    void MakeSocket()
    {
        Ingame_Socket* socket = engine::SceneObject::Create("Ingame_Socket")->AddComponent<Ingame_Socket>();
        // Being present is enough for the button's check, so the component is disabled and does no
        // work of its own.
        socket->SetEnabled(false);
    }

    std::string Count() const { return button->CountText(); }
    float Cover() const { return button->CoverFill(); }
    bool Touchable() const { return button->buttonCollider->Enabled(); }
    // The tint and the grey flag are separate states of the same sprite: a status update changes
    // the tint, while SetBlockButton sets the flag.
    const Color& ButtonColor() const { return button->button->GetComponent<engine::ui::UISprite>()->GetColor(); }
    bool ButtonGrey() const { return button->button->GetComponent<engine::ui::UISprite>()->IsGrey(); }
    const Color& IconColor() const { return button->icon->GetColor(); }

    std::unique_ptr<ScopedTextRows> texts;
    engine::SceneObject* root = nullptr;
    SkillButton* button = nullptr;
};

TEST_F(SkillButtonTest, TheCountShowsChargesOrTheWholeSecondsLeft)
{
    struct Case
    {
        const char* what;
        StackType type;
        int32_t stack;
        int32_t maxStack;
        float remaining; // 0: no sweep
        const char* shown;
    };
    // A maximum of 99999 or more counts as unlimited and drops the "/max" part. Without charges
    // the label shows the seconds left, rounded up, so 2.2 gives "3" and 0.5 gives "1"; with no
    // sweep it is empty. Stack numbers matter for the CHARGE type alone, hence the rows that give
    // them to other types.
    const Case cases[] = {
        {"charges, idle", StackType::CHARGE, 1, 3, 0.0f, "1/3"},
        {"charges, sweeping", StackType::CHARGE, 1, 3, 2.2f, "1/3"},
        {"unlimited charges", StackType::CHARGE, 1, 99999, 2.2f, "1"},
        {"unlimited charges, idle", StackType::CHARGE, 7, 100000, 0.0f, "7"},
        {"no charges, sweeping", StackType::CHARGE, 0, 0, 2.2f, "3"},
        {"no charges, idle", StackType::CHARGE, 0, 0, 0.0f, ""},
        {"not a charge skill, idle", StackType::STACK, 1, 3, 0.0f, ""},
        {"not a charge skill, sweeping", StackType::NONE, 0, 0, 2.2f, "3"},
        {"not a charge skill with charges, sweeping", StackType::USE, 2, 3, 0.5f, "1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // One button serves all the rows, so the sweep of the previous row has to be ended first.
        button->ResetProgress();
        // Written directly because StartCoolTime does not store a maximum of 0 or an unlimited
        // one, and the idle rows never call it.
        button->stack = c.stack;
        button->maxStack = c.maxStack;
        button->stackType = c.type;
        if (c.remaining > 0.0f)
        {
            // The count is written before the sweep is flagged, so it reads from the next frame.
            button->StartCoolTime(c.remaining + static_cast<float>(kFrame), 10.0f, c.stack, c.maxStack, c.type);
            // This frame uses up the 1/64 s added above, which leaves exactly the row's remaining
            // time.
            Step();
        }
        else
            button->UpdateCooltimeLabel();
        EXPECT_EQ(Count(), c.shown);
    }
}

TEST_F(SkillButtonTest, ASweepOfTenSecondsLeftOfThirtyCountsDownAndEnds)
{
    button->StartCoolTime(10.0f, 30.0f, 0, 0, StackType::NONE);
    EXPECT_TRUE(button->isProgress);
    EXPECT_FLOAT_EQ(Cover(), 1.0f) << "full for the current frame";
    EXPECT_EQ(Count(), "") << "the sweep counts from its first frame";
    Step();
    // One frame has passed, so 9.98 s remain and round up to 10. The cover is 9.98 / 30 = 0.333,
    // within the tolerance of a third.
    EXPECT_EQ(Count(), "10");
    EXPECT_NEAR(Cover(), 1.0f / 3.0f, 1e-3f) << "20 of 30 s already over";

    std::vector<std::string> counts{Count()};
    // Ten seconds are 640 frames; the four extra allow for rounding, and the limit keeps a sweep
    // that never ends from hanging the test.
    for (int frame = 0; frame < 64 * 10 + 4 && button->isProgress; ++frame)
    {
        Step();
        // Records a text only when it changes, and skips the empty one that follows the end of the
        // sweep.
        if (button->isProgress && counts.back() != Count())
            counts.push_back(Count());
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}));
    EXPECT_FALSE(button->isProgress);
    EXPECT_FLOAT_EQ(Cover(), 0.0f);
    EXPECT_EQ(Count(), "");
    // The tick counts time already spent, from 20 s at the start up to the full 30 s, not the time
    // left.
    EXPECT_NEAR(button->progressTick, 30.0f, 2 * kFrame);
}

TEST_F(SkillButtonTest, AStartWithNothingLeftEmptiesTheCoverAndKeepsOddStackValues)
{
    button->stack = 2;
    button->maxStack = 3;
    // The 9 must not get through: with a maximum of 0 the pair is ignored as a whole, not just the
    // maximum.
    button->StartCoolTime(0.0f, 30.0f, 9, 0, StackType::CHARGE);
    EXPECT_FLOAT_EQ(Cover(), 0.0f);
    EXPECT_FALSE(button->isProgress);
    EXPECT_EQ(button->stack, 2) << "a maximum of 0 keeps the stored values";
    button->StartCoolTime(5.0f, 30.0f, 9, 99999, StackType::CHARGE);
    EXPECT_EQ(button->stack, 2) << "an unlimited maximum keeps them too";
    EXPECT_EQ(Count(), "2/3");
    // An ordinary maximum replaces both stored values, and the text follows at once because
    // charges do not wait for the sweep.
    button->StartCoolTime(5.0f, 30.0f, 1, 4, StackType::CHARGE);
    EXPECT_EQ(Count(), "1/4");
}

// A cool-down of no length (a full cool-down of 0, or maxTime below the time left) must leave
// the cover at the sweep's end, never at NaN.
TEST_F(SkillButtonTest, ASweepOfNoLengthGivesTheEndFill)
{
    // With a full length of 0, the first value would divide 0 by 0, and the second has time left
    // but no length to measure it against.
    for (float remaining : {0.0f, 3.0f})
    {
        SCOPED_TRACE(remaining);
        button->ResetProgress();
        button->StartCoolTime(remaining, 0.0f, 0, 0, StackType::NONE);
        // 256 frames are 4 s, enough to outlast the 3 s sweep and see what remains after it.
        for (int frame = 0; frame < 64 * 4; ++frame)
        {
            Step();
            // An ASSERT rather than an EXPECT, so that a NaN stops the test at the first bad frame
            // instead of failing on hundreds.
            ASSERT_FALSE(std::isnan(Cover()));
            if (button->isProgress)
            {
                EXPECT_FLOAT_EQ(Cover(), 0.0f);
            }
        }
        EXPECT_FALSE(button->isProgress);
        EXPECT_FLOAT_EQ(Cover(), 0.0f);
        EXPECT_EQ(Count(), "");
    }
}

TEST_F(SkillButtonTest, TheStatusDecidesUseTintAndIconColour)
{
    struct Case
    {
        QeE_SkillStatus status;
        bool buttonEnable;
        bool socket;
        bool usable;
        bool iconGrey;
    };
    // Use needs three things at once: a status of Enable or RemainStack, buttonEnable set and a
    // socket present. The icon follows the status alone, so the refused row and the row without a
    // socket keep it white, and so does Cooldown although the button cannot be used.
    const Case cases[] = {
        {QeE_SkillStatus::Enable, true, true, true, false},
        {QeE_SkillStatus::RemainStack, true, true, true, false},
        {QeE_SkillStatus::Activate, true, true, false, true},
        {QeE_SkillStatus::Cooldown, true, true, false, false},
        {QeE_SkillStatus::Disable, true, true, false, true},
        {QeE_SkillStatus::Enable, false, true, false, false},
        {QeE_SkillStatus::Enable, true, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(engine::Enum<QeE_SkillStatus>::Name(c.status)) + (c.buttonEnable ? "" : ", refused") +
                     (c.socket ? "" : ", no socket"));
        // The socket outlives a row, so it is created or removed only when the row's need differs
        // from what is there.
        if (c.socket && Ingame_Socket::Instance() == nullptr)
            MakeSocket();
        if (!c.socket && Ingame_Socket::Instance() != nullptr)
        {
            engine::Destroy(Ingame_Socket::Instance()->Owner(), 0.0);
            // The instance has to be gone before the check below, and the destruction takes effect
            // with this frame.
            Step();
        }
        // ChackEnable answers the question; OnUpdateSkillStatus applies the same answer to the
        // collider and the tint.
        EXPECT_EQ(button->ChackEnable(c.status, c.buttonEnable), c.usable);
        button->OnUpdateSkillStatus(c.status, c.buttonEnable);
        EXPECT_EQ(Touchable(), c.usable);
        EXPECT_EQ(ButtonColor(), c.usable ? Color::White() : Color::Grey());
        EXPECT_EQ(IconColor(), c.iconGrey ? Color::Grey() : Color::White());
    }
}

TEST_F(SkillButtonTest, ABlockHoldsOffStatusUpdatesUntilItEnds)
{
    MakeSocket();
    button->OnUpdateSkillStatus(QeE_SkillStatus::Enable, true);
    ASSERT_TRUE(Touchable());

    // This block sets forceBlock, which makes the button ignore status updates until
    // SetEnableButton clears it.
    button->SetBlockButton();
    EXPECT_TRUE(button->forceBlock);
    EXPECT_FALSE(Touchable());
    EXPECT_TRUE(ButtonGrey());
    button->OnUpdateSkillStatus(QeE_SkillStatus::Enable, true);
    EXPECT_FALSE(Touchable()) << "ignored while blocked";
    EXPECT_TRUE(ButtonGrey());

    // A sweep keeps counting meanwhile.
    button->StartCoolTime(2.0f, 2.0f, 0, 0, StackType::NONE);
    // One of the two seconds has run, so the label reads "1" although the button is blocked.
    RunFor(1.0);
    EXPECT_EQ(Count(), "1");

    // Ending the block restores the look but leaves the collider off, since the last status may be
    // out of date by now.
    button->SetEnableButton();
    EXPECT_FALSE(button->forceBlock);
    EXPECT_FALSE(ButtonGrey());
    EXPECT_EQ(ButtonColor(), Color::White());
    EXPECT_FALSE(Touchable()) << "until the fresh status says so";
    button->OnUpdateSkillStatus(QeE_SkillStatus::Enable, true);
    EXPECT_TRUE(Touchable());

    // A field effect's block is only until the next status.
    button->SetBlockBlackButton();
    // The same outcome as a full block for touch, but with a grey tint in place of the grey flag
    // and without forceBlock, so the next status reopens the button.
    EXPECT_FALSE(Touchable());
    EXPECT_EQ(ButtonColor(), Color::Grey());
    EXPECT_FALSE(button->forceBlock);
    button->OnUpdateSkillStatus(QeE_SkillStatus::RemainStack, true);
    EXPECT_TRUE(Touchable());
    button->SetEnableButton();
    EXPECT_TRUE(Touchable()) << "ending a block that is not there changes nothing";

    button->OnUpdateSkillStatus(QeE_SkillStatus::Disable, true);
    button->SetButttonOpen();
    EXPECT_EQ(ButtonColor(), Color::White());
}

TEST_F(SkillButtonTest, InitTakesTheSkillsNameIconAndCharges)
{
    auto skills = std::make_shared<SkillDB>();
    SkillData row;
    // The id has to match the "Skill_Name/2005" row from SetUp, or the name below would not be
    // found.
    row.id = row.skillId = 2005;
    row.skillType = SkillType::FIELD;
    row.holder = SkillHolder::CHARACTER;
    row.stackType = StackType::CHARGE;
    skills->skillData.push_back(row);
    GameDB::skill = skills;
    Ingame::Init(Varnholt::Model::MyInfoData{});
    std::shared_ptr<CharacterSkillContext> context = Ingame::inst->player().AddSkillContext(row);
    ASSERT_NE(context, nullptr);
    context->stack = 2;
    context->maxStack = 3;

    // Init has to undo all of this: both objects are hidden and a sweep is running, so the checks
    // below cannot pass merely because the button was fresh.
    button->button->Owner()->SetActive(false);
    button->cover->Owner()->SetActive(false);
    button->StartCoolTime(5.0f, 10.0f, 0, 0, StackType::NONE);
    button->Init(*context);
    EXPECT_EQ(button->skillName->Text(), "Sprint");
    EXPECT_EQ(button->icon->SpriteName(), context->GetSkillIcon());
    EXPECT_TRUE(button->button->Owner()->ActiveSelf());
    EXPECT_TRUE(button->cover->Owner()->ActiveSelf());
    EXPECT_FLOAT_EQ(Cover(), 0.0f);
    EXPECT_EQ(button->stackType, StackType::CHARGE);
    EXPECT_EQ(Count(), "2/3");

    // A replaced slot keeps its counters.
    button->OnChangeSkillButton("Dash", "SkillIcon_9");
    EXPECT_EQ(button->skillName->Text(), "Dash");
    EXPECT_EQ(button->icon->SpriteName(), "SkillIcon_9");
    // OnChangeSkillButton swaps the name and the icon alone; the 2 charges taken from the context
    // stay.
    EXPECT_EQ(button->stack, 2);

    // SetActive hides the button's object, whereas EnableButton is a separate switch that
    // IsEnableButton reports, so the object is shown again before that switch is tried.
    button->SetActive(false);
    EXPECT_FALSE(button->button->Owner()->ActiveSelf());
    button->SetActive(true);
    button->EnableButton(false);
    EXPECT_FALSE(button->IsEnableButton());
    button->EnableButton(true);
    EXPECT_TRUE(button->IsEnableButton());
}

TEST_F(SkillButtonTest, AButtonWithoutItsChildrenSaysWhatIsMissingAndGoesOn)
{
    engine::SceneObject* bare = Build({{"name", "Bare"}, {"components", {{{"type", "SkillButton"}}}}});
    auto* lonely = bare->GetComponent<SkillButton>();
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "[SkillButton] 'Bare': no child 'Cover'"));
    lonely->StartCoolTime(1.0f, 1.0f, 0, 0, StackType::NONE);
    lonely->OnUpdateSkillStatus(QeE_SkillStatus::Enable, true);
    lonely->SetBlockButton();
    // Runs past the 1 s sweep, so that the counting and the end of the sweep also happen without a
    // cover or a label.
    RunFor(1.5);
    EXPECT_FALSE(lonely->isProgress);
    EXPECT_EQ(lonely->CountText(), "");
}

// ---- The move button's cover ----

nlohmann::json CoolDownLayout(bool withBlock)
{
    nlohmann::json children = {{{"name", "Cover"}, {"components", {{{"type", "UISprite"}, {"spriteType", "Filled"}}}}},
                               {{"name", "Label"}, {"components", {{{"type", "UILabel"}}}}}};
    // The block is optional for the control. It starts disabled and is switched on while a cover
    // runs, so that its button can catch taps meant for the move button.
    if (withBlock)
        children.push_back({{"name", "BlockCollider"},
                            {"components", {{{"type", "UIBoxCollider"}, {"enabled", false}}, {{"type", "UIButton"}}}}});
    return {{"name", "CoolDown"}, {"components", {{{"type", "ButtonCoolDownControl"}}}}, {"children", children}};
}

TEST_F(SkillButtonTest, TheMoveCoverCountsDownThenSaysMoveAndEndsOnce)
{
    auto* control = Build(CoolDownLayout(true))->GetComponent<ButtonCoolDownControl>();
    ASSERT_NE(control->blockCollider.Get(), nullptr);
    EXPECT_FLOAT_EQ(control->buttonCover->FillAmount(), 0.0f);
    int ended = 0;
    int blockedTaps = 0;
    // The second argument is called when the cover ends, the third when the blocked area is
    // tapped.
    control->StartCoolDown(3.0f, [&] { ++ended; }, [&] { ++blockedTaps; });
    EXPECT_TRUE(control->IsDuration());
    EXPECT_TRUE(control->blockCollider->Enabled());
    EXPECT_EQ(control->desc->Text(), "3");
    RunFor(1.0);
    EXPECT_NEAR(control->buttonCover->FillAmount(), 2.0f / 3.0f, 1e-3f);
    EXPECT_EQ(control->desc->Text(), "2");
    control->blockCollider->GetComponent<engine::ui::UIButton>()->onClick.Raise();
    EXPECT_EQ(blockedTaps, 1);

    // With the second already run this makes 3.1 s, just past the end.
    RunFor(2.1);
    EXPECT_FALSE(control->IsDuration());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(control->desc->Text(), "Move");
    EXPECT_FLOAT_EQ(control->buttonCover->FillAmount(), 0.0f);
    EXPECT_FALSE(control->blockCollider->Enabled());
    // A further second shows that the finished cover does not call its end action again.
    RunFor(1.0);
    EXPECT_EQ(ended, 1);
}

TEST_F(SkillButtonTest, ARestartReplacesTheRunningCoverAndItsActions)
{
    auto* control = Build(CoolDownLayout(false))->GetComponent<ButtonCoolDownControl>();
    EXPECT_EQ(control->blockCollider.Get(), nullptr) << "optional";
    int first = 0;
    int second = 0;
    control->StartCoolDown(5.0f, [&] { ++first; }, nullptr);
    RunFor(2.0);
    // Restarted after 2 of 5 s. The first end action is dropped, not called early, and the new
    // length counts from its full 1 s.
    control->StartCoolDown(1.0f, [&] { ++second; }, nullptr);
    EXPECT_EQ(control->desc->Text(), "1");
    // There is no tap action and no block collider here, so this call must simply do nothing.
    control->OnClickBlock();
    RunFor(1.1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(control->IsDuration());

    // An end that starts the next cover keeps it running.
    control->StartCoolDown(0.5f, [&] { control->StartCoolDown(2.0f, nullptr, nullptr); }, nullptr);
    // The inner cover starts at 0.5 s and has about 1.9 s left here, shown as "2". If the control
    // cleared its running state after calling the end action, it would wipe out the cover just
    // started.
    RunFor(0.6);
    EXPECT_TRUE(control->IsDuration());
    EXPECT_EQ(control->desc->Text(), "2");
}

TEST_F(SkillButtonTest, AMoveCoverOfNoLengthEndsAtOnceWithoutNaN)
{
    auto* control = Build(CoolDownLayout(true))->GetComponent<ButtonCoolDownControl>();
    int ended = 0;
    control->StartCoolDown(0.0f, [&] { ++ended; }, nullptr);
    // The text changes in the call itself, while the end action is checked after the next frame.
    EXPECT_EQ(control->desc->Text(), "Move");
    // Calls the fill directly with 0 of 0, the division that would give NaN.
    control->SetFillAmount(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(control->buttonCover->FillAmount(), 0.0f);
    Step();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(control->IsDuration());
    EXPECT_FLOAT_EQ(control->buttonCover->FillAmount(), 0.0f);
    EXPECT_FALSE(std::isnan(control->buttonCover->FillAmount()));
}

} // namespace
