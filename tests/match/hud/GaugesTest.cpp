/*
 * Checks the timed gauges of the match screen: the casting circle, the hacking bar, the revive
 * gauge and the skill-casting bar. A test starts a gauge with a length and a callback, advances
 * game time by frames, and compares labels, fills and callback counts. A gauge ends on the frame
 * after its full time has been counted, which is why many waits add a frame or two. Tests whose
 * gauge touches the player or the match status must call StartMatch first, and TearDown removes
 * that match.
 */
#include "engine/anim/WidgetTweens.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "match/Ingame.h"
#include "match/hud/CastingUI.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_Rest.h"
#include "match/hud/PanelHacking.h"
#include "match/hud/PanelObjects.h"
#include "match/hud/PanelReviveGage.h"
#include "match/hud/PanelSkillCasting.h"
#include "match/presentation/BattleManager.h"
#include "match/presentation/EffectManager.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "model/state/QePlayerInfo.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace
{

namespace M = Varnholt::Model;

// The four gauges, each on its own object under one screen, stepped on game time (1/64 s frames),
// without a match socket. The casting circle has its clock, title and circle children.
class GaugesTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        engine::EngineFixture::SetUp();
        screen = engine::SceneObject::Create("Gauges");
        // The circle's panel, clock and fill are created before CastingUI is added, so they exist
        // by the time the component looks for them.
        engine::SceneObject* circle = engine::SceneObject::Create("CastingUI", screen);
        circle->AddComponent<engine::ui::UIPanel>();
        clockLabel = engine::SceneObject::Create("Label_Time", circle)->AddComponent<engine::ui::UILabel>();
        circleFill = engine::SceneObject::Create("ProgressCircle", circle)->AddComponent<engine::ui::UISprite>();
        casting = circle->AddComponent<CastingUI>();
        engine::SceneObject* hack = engine::SceneObject::Create("PanelHacking", screen);
        warningFrame = engine::SceneObject::Create("BarWarningFrame", hack);
        warningFrame->AddComponent<engine::ui::UISprite>();
        countLabel = engine::SceneObject::Create("Label_Count", hack)->AddComponent<engine::ui::UILabel>();
        hacking = hack->AddComponent<PanelHacking>();
        revive = AddPanel<PanelReviveGage>(screen);
        skill = AddPanel<PanelSkillCasting>(screen);
        // These four are not gauges. They receive the side effects the tests read: forced battle
        // ends, the action buttons, the count of rest steps and the amount healed per step.
        battle = AddPanel<BattleManager>(screen);
        basic = AddPanel<Ingame_Basic>(screen);
        effects = AddPanel<EffectManager>(screen);
        rest = AddPanel<Ingame_Rest>(screen);
        // A frame of zero length lets the components start without moving any clock.
        Step(0.0);
    }
    void TearDown() override
    {
        // Many tests never start a match, so there may be nothing to destroy. A match left behind
        // would be seen by the next test, because the instance is global.
        if (Ingame::inst != nullptr)
            Ingame::Destroy();
        engine::EngineFixture::TearDown();
    }
    // The status is set after Init and before any gauge starts, since closing a gauge later
    // depends on it.
    static void StartMatch(IngameStatus status)
    {
        M::MyInfoData data;
        data.mode = static_cast<int32_t>(PlayMode::NORMAL);
        Ingame::Init(data);
        Ingame::inst->game().gameStatus = status;
    }
    // Valid only between StartMatch and Destroy; without a match there is no instance to read
    // from.
    static PlayerContext& player() { return Ingame::inst->player(); }

    engine::SceneObject* screen = nullptr;
    engine::ui::UILabel* clockLabel = nullptr;
    engine::ui::UISprite* circleFill = nullptr;
    engine::SceneObject* warningFrame = nullptr;
    engine::ui::UILabel* countLabel = nullptr;
    CastingUI* casting = nullptr;
    PanelHacking* hacking = nullptr;
    PanelReviveGage* revive = nullptr;
    PanelSkillCasting* skill = nullptr;
    BattleManager* battle = nullptr;
    Ingame_Basic* basic = nullptr;
    EffectManager* effects = nullptr;
    Ingame_Rest* rest = nullptr;
};

TEST_F(GaugesTest, TheBarsCarryTheirOptionsAndStartHidden)
{
    EXPECT_EQ(skill->p_options(), PanelOptions::Closable | PanelOptions::BlockBackEvent);
    EXPECT_EQ(revive->p_options(), PanelOptions::Closable | PanelOptions::BlockBackEvent | PanelOptions::ForceOpen);
    EXPECT_EQ(hacking->p_options(), PanelOptions::None);
    // The element type is spelled out because the three pointers have different classes and share
    // only this base.
    for (const Ingame_PanelBase* bar : std::vector<const Ingame_PanelBase*>{skill, revive, hacking})
    {
        SCOPED_TRACE(bar->Name());
        EXPECT_FALSE(bar->Owner()->ActiveSelf());
        EXPECT_FALSE(bar->IsOpened());
    }
    // The circle is asked separately: it hides by its alpha, so its object's active state says
    // nothing about it.
    EXPECT_TRUE(casting->IsClosed());
    EXPECT_FALSE(casting->IsOpened());
}

// ---- Zero and bad lengths ----

TEST_F(GaugesTest, ZeroOrBadLengthsEndAtOnceWithAFullFill)
{
    // Dividing by 0 can give NaN, a comparison with NaN is false, and an infinite time is never
    // reached. Each of these lengths is therefore taken as 0, which ends at once.
    const float lengths[] = {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity()};
    for (const float length : lengths)
    {
        SCOPED_TRACE(length);
        int skillEnds = 0;
        int hackEnds = 0;
        int reviveEnds = 0;
        int circleEnds = 0;
        skill->StartProgress(0, length, "icon", "text", [&] { ++skillEnds; }, false);
        // The bad value is passed as the warning time too, so both arguments are covered.
        hacking->StartProgress(length, length, false, "HackMsg2", 3, [&] { ++hackEnds; });
        revive->StartProgress(length, nullptr, "부활중", [&] { ++reviveEnds; });
        casting->ShowUI(CastingType::USE_ITEM, length, [&] { ++circleEnds; });
        // Read before any frame has run, as the fill is already worked out when the gauge starts
        // and 0 / 0 would show here.
        EXPECT_FALSE(std::isnan(skill->p_progress()));
        EXPECT_FALSE(std::isnan(casting->p_fill()));
        // The first frame with a positive frame time ends every one of them.
        Step();
        // The second frame shows that an ended gauge does not call back again.
        Step();
        EXPECT_EQ(skillEnds, 1);
        EXPECT_EQ(hackEnds, 1);
        EXPECT_EQ(reviveEnds, 1);
        EXPECT_EQ(circleEnds, 1);
        EXPECT_FLOAT_EQ(skill->p_progress(), 1.0f);
        EXPECT_FLOAT_EQ(hacking->p_progress(), 1.0f);
        EXPECT_FLOAT_EQ(revive->p_progress(), 1.0f);
        // At the end the revive label is the plain text, without the dots and the number of the
        // countdown.
        EXPECT_EQ(revive->p_label(), "부활중");
        EXPECT_EQ(hacking->p_countLabel(), "0초");
        EXPECT_FALSE(std::isnan(casting->p_fill()));
        EXPECT_FALSE(std::isnan(circleFill->FillAmount()));
        // The same gauges are used for the next length, so their fade-outs are allowed to finish
        // first.
        RunFor(0.2);
        // Scripted play has no connection to end an item cast: the circle waits to be closed.
        casting->Close();
        EXPECT_EQ(casting->getCastingType(), CastingType::NONE);
    }
    EXPECT_TRUE(logs->Contains("counts as 0"));
}

// ---- The casting circle ----

TEST_F(GaugesTest, TheCastingClockRoundsUpToTheWholeSecond)
{
    int completed = 0;
    casting->ShowUI(CastingType::USE_ITEM, 90.0f, [&] { ++completed; });
    EXPECT_EQ(casting->p_clock(), "01:30");
    EXPECT_EQ(clockLabel->Text(), "01:30");
    // 30.5 s of 90 leave 59.5 s, which rounds up to 60 and shows as one minute. Half a second
    // later exactly 59 s are left, and the clock drops to 00:59.
    RunFor(30.5);
    EXPECT_EQ(casting->p_clock(), "01:00");
    EXPECT_FLOAT_EQ(circleFill->FillAmount(), 30.5f / 90.0f);
    RunFor(0.5);
    EXPECT_EQ(casting->p_clock(), "00:59");
    EXPECT_EQ(clockLabel->Text(), "00:59");
    RunFor(59.0);
    EXPECT_EQ(casting->p_clock(), "00:00");
    // All 90 s are counted and the clock stands at zero, but the callback waits for the next
    // frame.
    EXPECT_EQ(completed, 0);
    Step();
    EXPECT_EQ(completed, 1);
    // A further second proves that the callback is not repeated.
    RunFor(1.0);
    EXPECT_EQ(completed, 1);
}

TEST_F(GaugesTest, TheCircleFadesWithItsTweenAndHoldsTheBackKeyWhileItShows)
{
    casting->ShowUI(CastingType::TRAP, 5.0f, nullptr);
    EXPECT_TRUE(casting->IsOpened());
    EXPECT_EQ(QePlayerInfo::Instance().BackKeyStatusInScence, BackKeyStatus::CLOSE);
    // IsOpened and IsClosed are not opposites. IsOpened changes with the call itself, while
    // IsClosed waits for the tween, so both are true during the fade-in.
    EXPECT_TRUE(casting->IsClosed()) << "still fading in";
    RunFor(CastingUI::kDefaultFadeSeconds + 0.05);
    EXPECT_FALSE(casting->IsClosed());
    EXPECT_FLOAT_EQ(casting->Owner()->GetComponent<engine::ui::UIPanel>()->Alpha(), 1.0f);

    casting->Close();
    EXPECT_FALSE(casting->IsOpened());
    // The back key is given back at once, before the fade-out has run.
    EXPECT_EQ(QePlayerInfo::Instance().BackKeyStatusInScence, BackKeyStatus::NONE);
    RunFor(CastingUI::kDefaultFadeSeconds + 0.05);
    EXPECT_TRUE(casting->IsClosed());
    EXPECT_FLOAT_EQ(casting->Owner()->GetComponent<engine::ui::UIPanel>()->Alpha(), 0.0f);
    // The circle hides by its alpha: its object stays shown.
    EXPECT_TRUE(casting->Owner()->ActiveSelf());
    // Closing it again does nothing.
    QePlayerInfo::Instance().BackKeyStatusInScence = BackKeyStatus::CLOSE;
    // The status was put back to CLOSE by hand, as if something else now held the back key. A
    // second Close that wrote NONE again would take it away from that holder.
    casting->Close();
    EXPECT_EQ(QePlayerInfo::Instance().BackKeyStatusInScence, BackKeyStatus::CLOSE);
}

TEST_F(GaugesTest, ATenSecondRestStepsOncePerWholeSecond)
{
    struct Case
    {
        CastingType type;
        bool health;
    };
    for (const Case& c : {Case{CastingType::HP_CURE, true}, Case{CastingType::ST_CURE, false}})
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        StartMatch(IngameStatus::Idle);
        // Both vitals start at 10 of 100, so ten steps of 3 or 5 reach 40 or 60 and never meet the
        // maximum, which would hide a step too many.
        player().UpdateCharacterHealth(10.0f, 100.0f);
        player().SetStamina(10.0f, 100.0f);
        rest->healthTic = 3.0f;
        rest->staminaTic = 5.0f;
        const float tick = c.health ? 3.0f : 5.0f;
        auto gained = [&] { return (c.health ? player().GetHealth() : player().GetStamina()) - 10.0f; };
        // The effect manager lives through both cases and its counters run on, so steps are
        // measured from this starting value.
        const int32_t stepsBefore = c.health ? effects->p_restHpSteps() : effects->p_restStSteps();
        auto steps = [&] { return (c.health ? effects->p_restHpSteps() : effects->p_restStSteps()) - stepsBefore; };

        int completed = 0;
        casting->ShowUI(c.type, 10.0f, [&] { ++completed; });
        // A frame steps on the time counted up to the frame before: more than a second has
        // passed at the 66th frame.
        RunFor(1.0 + kFrame);
        EXPECT_FLOAT_EQ(gained(), 0.0f) << "not before more than a second";
        Step();
        EXPECT_FLOAT_EQ(gained(), tick);
        EXPECT_TRUE(c.health ? effects->p_restHpShown() : effects->p_restStShown());
        // Frame 578 acts on 577/64 s, a little over 9 s, so nine steps have been given.
        RunFor(8.0);
        EXPECT_FLOAT_EQ(gained(), 9.0f * tick);
        // Exactly 10 s counted: the frame after ends it with its tenth step.
        RunFor(1.0 - 2 * kFrame);
        EXPECT_EQ(completed, 0);
        Step();
        EXPECT_EQ(completed, 1);
        EXPECT_FLOAT_EQ(gained(), 10.0f * tick);
        EXPECT_EQ(steps(), 10);
        EXPECT_EQ(casting->getCastingType(), CastingType::NONE);
        EXPECT_FALSE(effects->p_restHpShown());
        EXPECT_FALSE(effects->p_restStShown());
        // Neither the other vital nor anything after the end.
        RunFor(2.0);
        EXPECT_FLOAT_EQ(gained(), 10.0f * tick);
        // The vital that was not being restored is still at its starting 10.
        EXPECT_FLOAT_EQ((c.health ? player().GetStamina() : player().GetHealth()), 10.0f);
        // The next case needs a new match, with its vitals and status set afresh.
        Ingame::Destroy();
    }
}

TEST_F(GaugesTest, ACastWhoseCallbackStartsTheNextKeepsTheNextRunning)
{
    std::vector<std::string> order;
    // The callback starts a new cast from inside the end of the old one. The circle must clear its
    // own state before calling back; clearing afterwards would wipe out the cast just started.
    casting->ShowUI(CastingType::HP_CURE, 0.5f,
                    [&]
                    {
                        order.push_back("first");
                        casting->ShowUI(CastingType::ST_CURE, 0.5f, [&] { order.push_back("second"); });
                    });
    // Half a second is 32 frames, and the first cast ends on the 33rd. The 34th already belongs to
    // the second cast.
    RunFor(0.5 + 2 * kFrame);
    EXPECT_EQ(casting->getCastingType(), CastingType::ST_CURE);
    RunFor(0.5 + 2 * kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(casting->getCastingType(), CastingType::NONE);
    EXPECT_FALSE(casting->IsOpened());
}

TEST_F(GaugesTest, APotentialStartedDuringAnotherActionKeepsItsElapsedTimeAndCallback)
{
    int completed = 0;
    casting->ShowUI(CastingType::TRAP, 10.0f, [&] { ++completed; });
    RunFor(4.0);
    // Takes over the running circle: type, length and icon are replaced, while the elapsed time
    // and the trap's callback are kept.
    casting->ShowPotentialUI(10.0f, "SkillIcon_6001");
    EXPECT_EQ(casting->getCastingType(), CastingType::DURATION_POTENTIAL);
    EXPECT_EQ(casting->p_iconSprite(), "SkillIcon_6001");
    Step();
    // Counted on from the trap's four seconds.
    EXPECT_NEAR(casting->p_remainRestTime(), 6.0f - kFrame, 1e-4);
    // 4 s, one frame and 6 s come to 641 frames, the frame after the full 10 s.
    RunFor(6.0);
    EXPECT_EQ(completed, 1) << "the trap's callback runs at the potential's end";
    EXPECT_EQ(casting->getCastingType(), CastingType::NONE);
}

TEST_F(GaugesTest, AClosedCastNeverRunsItsCallbackAndAFieldCastGoesIdle)
{
    StartMatch(IngameStatus::FieldCasting);
    int completed = 0;
    casting->ShowUI(CastingType::BULLET_LOAD, 1.0f, [&] { ++completed; });
    RunFor(0.5);
    casting->Close();
    // Runs past the second at which the closed cast would have ended.
    RunFor(1.0);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(casting->getCastingType(), CastingType::NONE);
    // Close itself leads the match out of FieldCasting. Without that the player would stay in a
    // cast that no longer exists.
    EXPECT_EQ(Ingame::inst->game().gameStatus, IngameStatus::Idle);
}

// ---- Hacking ----

TEST_F(GaugesTest, TheHackingLabelAndItsWarning)
{
    int completed = 0;
    // The second argument is the time into the hack at which the warning starts, not the time
    // left. The hack ends after 10 s, so 35 s is never reached.
    hacking->StartProgress(10.0f, 35.0f, true, "HackMsg1", 3, [&] { ++completed; });
    EXPECT_EQ(hacking->p_countLabel(), "10초");
    RunFor(7.4);
    // 2.6 s left shows to the nearest second.
    EXPECT_EQ(hacking->p_countLabel(), "3초");
    RunFor(2.6 + 2 * kFrame);
    EXPECT_EQ(completed, 1);
    RunFor(Ingame_PanelBase::FADE_OUT_DURATION + 0.05);
    EXPECT_FALSE(hacking->IsOpened());
    // Shorter than its warning time: never warned.
    EXPECT_FALSE(hacking->p_isSentWarningMessage());
    EXPECT_FALSE(hacking->p_isWarning());

    // With a warning time of 0, the first frame is already past it.
    hacking->StartProgress(10.0f, 0.0f, false, "HackMsg2", 3, nullptr);
    Step();
    EXPECT_TRUE(hacking->p_isWarning());
    EXPECT_TRUE(hacking->p_isSentWarningMessage());
}

TEST_F(GaugesTest, TheWarningFrameBlinksUntilTheNextHack)
{
    // SetUp gave the warning frame just a sprite, so the tween found here was added by the hacking
    // panel, switched off and at zero.
    auto* blink = warningFrame->GetComponent<engine::TweenAlpha>();
    ASSERT_NE(blink, nullptr);
    EXPECT_FALSE(blink->Enabled());
    EXPECT_FLOAT_EQ(blink->Value(), 0.0f);

    hacking->StartProgress(10.0f, 1.0f, false, "HackMsg2", 3, nullptr);
    EXPECT_EQ(countLabel->Text(), "10초");
    EXPECT_EQ(countLabel->GetColor().ToRgba32(), (engine::Rgba32{0, 194, 112, 255}));
    // 1.1 s is past the warning time of 1 s, with almost 9 s still to go. The label changes colour
    // and the blink starts together.
    RunFor(1.1);
    EXPECT_TRUE(blink->Enabled());
    EXPECT_EQ(blink->Style(), engine::TweenStyle::PingPong);
    EXPECT_EQ(countLabel->GetColor().ToRgba32(), (engine::Rgba32{245, 0, 0, 255}));
    // Up to full over 0.3 s, then down again, over and over.
    std::vector<float> alphas;
    for (int frame = 0; frame < 64; ++frame)
    {
        Step();
        alphas.push_back(blink->Value());
    }
    // The search for the low starts at the peak, so the dark moment before the first rise cannot
    // count as falling back. On a straight ramp of 0.3 s a frame moves the alpha by about 0.05,
    // which is why the limits are not exactly 1 and 0.
    const auto highest = std::max_element(alphas.begin(), alphas.end());
    EXPECT_GT(*highest, 0.95f);
    EXPECT_LT(*std::min_element(highest, alphas.end()), 0.05f) << "it falls back after rising";
    EXPECT_TRUE(blink->Enabled());

    // Starting a new hack clears the old warning within the call: no frame runs before these
    // checks.
    hacking->StartProgress(10.0f, 5.0f, false, "HackMsg2", 3, nullptr);
    EXPECT_FALSE(blink->Enabled());
    EXPECT_FLOAT_EQ(blink->Value(), 0.0f);
    EXPECT_EQ(countLabel->GetColor().ToRgba32(), (engine::Rgba32{0, 194, 112, 255}));
}

TEST_F(GaugesTest, ACancelledHackDropsItsCallback)
{
    int completed = 0;
    hacking->StartProgress(1.0f, 0.0f, false, "HackMsg2", 3, [&] { ++completed; });
    hacking->CancelHacking(false);
    // Twice the length of the cancelled hack, so a callback that was merely delayed would be
    // caught.
    RunFor(2.0);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(hacking->IsOpened());
    // The first cancel may have logged too; after clearing, the message can come only from
    // cancelling with no hack running.
    logs->Clear();
    hacking->CancelHacking(true);
    EXPECT_TRUE(logs->Contains("you're not hacking"));
}

// ---- Revive ----

TEST_F(GaugesTest, TheReviveCountdownCountsWholeSecondsUp)
{
    bool closedFirst = false;
    // The callback records whether the gauge is already fading when it is called, which is the one
    // moment at which the order of closing and calling back can be seen.
    revive->StartProgress(3.0f, nullptr, "부활중", [&] { closedFirst = revive->IsFading(); });
    EXPECT_TRUE(revive->IsOpened());
    EXPECT_EQ(revive->p_label(), "부활중...3");
    // Compared as a difference, so it does not matter how many writes the start itself took.
    const int32_t writesAtStart = revive->p_labelWrites();
    RunFor(0.9);
    // 2.1 s left still shows 3, and the label was not written again.
    EXPECT_EQ(revive->p_label(), "부활중...3");
    EXPECT_EQ(revive->p_labelWrites(), writesAtStart);
    // 1.1 s in, 1.9 s are left and round up to 2: one new number, one more write.
    RunFor(0.2);
    EXPECT_EQ(revive->p_label(), "부활중...2");
    EXPECT_EQ(revive->p_labelWrites(), writesAtStart + 1);
    RunFor(2.0);
    EXPECT_TRUE(closedFirst) << "the gauge closes before it calls back";
    // isEnable goes false with the close, while IsOpened is checked only after the fade-out below.
    EXPECT_FALSE(revive->isEnable());
    RunFor(Ingame_PanelBase::FADE_OUT_DURATION + 0.05);
    EXPECT_FALSE(revive->IsOpened());
}

// ---- Skill casting ----

TEST_F(GaugesTest, SkillCastingEndsOnItsFirstTickAndHideNeverCallsBack)
{
    int completed = 0;
    skill->StartProgress(0, 0.0f, "icon", "text", [&] { ++completed; }, false);
    Step();
    Step();
    EXPECT_EQ(completed, 1);
    RunFor(Ingame_PanelBase::FADE_OUT_DURATION + 0.05);
    EXPECT_FALSE(skill->IsOpened());
    EXPECT_FALSE(skill->Owner()->ActiveSelf());

    // Hide reaches into the battle, the action buttons and the match status, so this part needs a
    // match, with battle and actions switched on to make the change visible.
    StartMatch(IngameStatus::Battle);
    battle->SetBattle(true, false);
    basic->SetActiveAction(true);
    skill->StartProgress(0, 2.0f, "icon", "text", [&] { ++completed; }, false);
    RunFor(1.0);
    skill->Hide();
    RunFor(2.0);
    // Still 1 from the first cast: hiding halfway through drops the second cast's callback, even
    // after its 2 s would have passed.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(battle->p_forceEndCount(), 1);
    EXPECT_FALSE(basic->p_actionsActive());

    // The same Hide during a field cast returns the match to Idle. No callback is given, so a null
    // one has to be accepted.
    Ingame::inst->game().gameStatus = IngameStatus::FieldCasting;
    skill->StartProgress(0, 2.0f, "icon", "text", nullptr, false);
    skill->Hide();
    EXPECT_EQ(Ingame::inst->game().gameStatus, IngameStatus::Idle);
}

TEST_F(GaugesTest, ACastStartedDuringTheFadeOutOpensAgainAndCallsBack)
{
    std::vector<std::string> ends;
    // From the end callback of the previous cast, and from outside a frame later.
    skill->StartProgress(0, 0.5f, "icon", "first",
                         [&]
                         {
                             ends.push_back("first");
                             skill->StartProgress(0, 0.5f, "icon", "second", [&] { ends.push_back("second"); },
                                                  false);
                         },
                         false);
    // 35 frames: the first cast ends on the 33rd, and the second, started by its callback, has run
    // for only two.
    RunFor(0.5 + 3 * kFrame);
    EXPECT_EQ(ends, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(skill->IsOpened());
    EXPECT_TRUE(skill->isEnable());
    RunFor(0.5 + 2 * kFrame);
    EXPECT_EQ(ends, (std::vector<std::string>{"first", "second"}));
    // The rest of the test means nothing unless the fade-out is really running, so it stops here
    // otherwise.
    ASSERT_TRUE(skill->IsFading()) << "the second cast's fade-out runs";

    skill->StartProgress(0, 0.5f, "icon", "third", [&] { ends.push_back("third"); }, false);
    EXPECT_TRUE(skill->isEnable());
    // Waits until the second cast's fade-out would have finished. If starting the third had not
    // cancelled it, its end would hide the bar in the middle of the new cast.
    RunFor(Ingame_PanelBase::FADE_OUT_DURATION + 0.05);
    EXPECT_TRUE(skill->IsOpened()) << "the old fade-out does not close the new cast";
    EXPECT_TRUE(skill->Owner()->ActiveSelf());
    RunFor(0.5);
    EXPECT_EQ(ends, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(GaugesTest, AHeldEffectEndWaitsForItsReleaseWithinTheFadeOut)
{
    std::vector<int32_t> ended;
    skill->OnPlayEffectStart = [](int32_t) {};
    skill->OnPlayEffectEnd = [&](int32_t id) { ended.push_back(id); };

    // The last argument holds back the effect's end: the cast itself finishes on time, but
    // OnPlayEffectEnd waits for SetEndDelay(true).
    skill->StartProgress(7001, 0.5f, "icon", "text", nullptr, true);
    RunFor(0.5 + 2 * kFrame);
    // The cast is over and its fade-out still runs, so the effect can be released but has not
    // been.
    RunFor(0.05);
    EXPECT_TRUE(ended.empty());
    skill->SetEndDelay(true);
    RunFor(0.03);
    EXPECT_EQ(ended, (std::vector<int32_t>{7001}));
    // Lets the fade-out finish, so the next cast starts from a closed bar.
    RunFor(0.2);

    // Released after the fade-out: dropped.
    skill->StartProgress(7001, 0.5f, "icon", "text", nullptr, true);
    RunFor(0.5 + 2 * kFrame);
    RunFor(0.2);
    skill->SetEndDelay(true);
    RunFor(0.1);
    // Still one: the late release is ignored, and the release given to the first cast was not
    // carried over to this one.
    EXPECT_EQ(ended.size(), 1u);

    // Without the delay flag the effect ends with the cast.
    skill->StartProgress(7001, 0.5f, "icon", "text", nullptr, false);
    RunFor(0.5 + 2 * kFrame);
    // The second entry comes without a release being given for this cast.
    EXPECT_EQ(ended.size(), 2u);
}

} // namespace
