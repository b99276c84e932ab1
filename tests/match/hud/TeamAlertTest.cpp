// The team panel's alert lines on the shipped template and the virtual clock: the queue, the
// duplicates of the wheel's calls, the slide and fade of a line, the kill and assist lines, the
// end of the match; the wheel's quarters and the revive time's text.
#include "OverlayScreen.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/ui/UILabel.h"
#include "match/hud/PanelAllTeamPlayers.h"
#include "match/hud/PanelTeamAlert.h"
#include "match/hud/TeamAlertEntry.h"
#include "match/hud/TeamAlertTypeExtension.h"
#include "match/hud/TeamAlertWheel.h"
#include "services/QeGameManager.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace
{

namespace M = Varnholt::Model;
using M::TeamAlertType;

// Feeds alerts to the team panel's own alert panel and follows them from the queue onto one of its
// two lines, through the slide and the fade, to rest. Log builds an alert from a kind, a sender
// and a text, and ShowLog hands it in. Time passes only through RunFor and Step, so alerts given
// without a step between them arrive in the same frame. The plain tests at the end call the
// wheel's and the alert kinds' static functions without a scene.
M::TeamPlayerLog Log(TeamAlertType type, const std::string& sender, const std::string& desc = "line")
{
    M::TeamPlayerLog log;
    log.alertType = type;
    log.nickName = sender;
    log.desc = desc;
    return log;
}

// Holds the alert panel of the local player, taken from the team panel built from its template.
// The helpers read one line by its index: whether its object is active, how far it has slid, and
// whose alert it carries.
class TeamAlertTest : public overlay_test::OverlayScreen
{
protected:
    void SetUp() override
    {
        OverlayScreen::SetUp();
        Build({"UIB_AllTeamPlayers"});
        ASSERT_NE(PanelAllTeamPlayers::Instance(), nullptr);
        alert = PanelAllTeamPlayers::Instance()->p_myTeamAlert();
        ASSERT_NE(alert, nullptr);
        // The tests below count on two lines and a slide from -80 to 0. A template with other
        // values stops here, since a fatal failure in SetUp keeps the test body from running.
        ASSERT_EQ(alert->alertEntries.size(), 2u);
        ASSERT_FLOAT_EQ(alert->from.x, -80.0f);
        ASSERT_FLOAT_EQ(alert->to.x, 0.0f);
    }
    TeamAlertEntry* Line(size_t i) const { return alert->alertEntries[i].Get(); }
    bool Shown(size_t i) const { return Line(i)->Owner()->ActiveSelf(); }
    float X(size_t i) const { return Line(i)->Owner()->LocalPosition().x; }
    // Returns the sender's name stored with the alert, not the label's text; the tests use it to
    // tell which alert a line took.
    const std::string& Text(size_t i) const { return Line(i)->alertLog.nickName; }

    PanelTeamAlert* alert = nullptr;
};

TEST_F(TeamAlertTest, ALineSlidesInWithAnOvershootOnWholeUnitsThenFadesOutAndRests)
{
    EXPECT_FALSE(Shown(0));
    EXPECT_FALSE(Shown(1));
    alert->ShowLog(Log(TeamAlertType::Help, "Brisk", "도와줘"));
    ASSERT_TRUE(Shown(0));
    EXPECT_FALSE(Line(0)->IsDone());
    EXPECT_EQ(Line(0)->desc->Text(), "도와줘");
    EXPECT_TRUE(Line(0)->arrow->ActiveSelf());
    EXPECT_TRUE(Line(0)->descBg->ActiveSelf());
    EXPECT_FALSE(Line(0)->kill->Owner()->ActiveSelf());
    EXPECT_FLOAT_EQ(X(0), -80.0f);

    // Begins at the start of the slide, so a value above 0 can come only from a frame in which the
    // line had gone past its end.
    float furthest = -80.0f;
    for (double t = 0.0; t < 1.0; t += kFrame)
    {
        Step();
        EXPECT_EQ(X(0), std::round(X(0))) << "snapped to whole units";
        furthest = std::max(furthest, X(0));
    }
    RunFor(0.05);
    EXPECT_GT(furthest, 0.0f) << "the ease overshoots the end";
    EXPECT_FLOAT_EQ(X(0), 0.0f);
    EXPECT_TRUE(Shown(0));
    // The clock now goes from 1.05 s to 2.85 s. One second of slide and two of fade end at 3 s, so
    // the line is still there; the 0.3 s run next takes it to 3.15 s and past the end.
    RunFor(1.8);
    EXPECT_TRUE(Shown(0)) << "the fade-out takes two seconds";
    EXPECT_FALSE(Line(0)->IsDone());
    RunFor(0.3);
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Line(0)->IsDone());
    EXPECT_TRUE(alert->isDone);
}

// An alert is dropped when kind and sender both match one that is shown or waiting and the kind is
// one of the wheel's calls. The table changes one of these conditions at a time, and the last
// block repeats the check for the queue.
TEST_F(TeamAlertTest, TheWheelsCallsAreNotRepeatedWhileWaitingOrShownOtherAlertsReplaceTheLine)
{
    struct Case
    {
        const char* what;
        M::TeamPlayerLog first;
        M::TeamPlayerLog second;
        // True when the second alert must leave the first line as it is.
        bool dropped;
    };
    const Case cases[] = {
        {"the same call from the same sender", Log(TeamAlertType::Enemy, "Brisk"), Log(TeamAlertType::Enemy, "Brisk"),
         true},
        {"each of the four calls", Log(TeamAlertType::RunAway, "Brisk"), Log(TeamAlertType::RunAway, "Brisk"), true},
        {"another call", Log(TeamAlertType::Enemy, "Brisk"), Log(TeamAlertType::Monster, "Brisk"), false},
        {"another sender", Log(TeamAlertType::Help, "Brisk"), Log(TeamAlertType::Help, "Corvo"), false},
        {"a kind that is not a call", Log(TeamAlertType::MadeItem, "Brisk"), Log(TeamAlertType::MadeItem, "Brisk"),
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Takes away the line and the queue of the case before, which could otherwise count as a
        // repeat.
        alert->Clear();
        alert->ShowLog(c.first);
        // Half a second into the slide the line has left its start, so a later reading of -80
        // proves that a new slide began.
        RunFor(0.5);
        alert->ShowLog(c.second);
        if (c.dropped)
        {
            EXPECT_TRUE(Shown(0));
            EXPECT_FALSE(Line(0)->IsDone()) << "the first line goes on";
            EXPECT_TRUE(alert->queueAlert.empty());
        }
        else
        {
            EXPECT_TRUE(Shown(0)) << "the newer alert takes the line at once";
            EXPECT_TRUE(Line(0)->IsSameAlert(c.second));
            EXPECT_FLOAT_EQ(X(0), -80.0f) << "from the start of its slide";
        }
    }

    // A call still waiting in the queue is not queued twice either.
    alert->Clear();
    alert->ShowLog(Log(TeamAlertType::Enemy, "Brisk"));
    // Differs from the line in kind, so it is accepted and waits. The next call equals this
    // waiting one and is dropped, which leaves one entry.
    alert->ShowLog(Log(TeamAlertType::Help, "Brisk"));
    alert->ShowLog(Log(TeamAlertType::Help, "Brisk"));
    EXPECT_EQ(alert->queueAlert.size(), 1u);
}

// No frame runs between the three calls. A takes the first line, B clears it and waits, and C
// joins the queue. Once the wait is over B goes to the second line and C, a frame later, to the
// first.
TEST_F(TeamAlertTest, ThreeAlertsInOneFrameOnTwoLines)
{
    alert->ShowLog(Log(TeamAlertType::Enemy, "A"));
    EXPECT_TRUE(Shown(0));
    alert->ShowLog(Log(TeamAlertType::Monster, "B"));
    EXPECT_FALSE(Shown(0)) << "the first is cleared by the second's arrival";
    alert->ShowLog(Log(TeamAlertType::Help, "C"));
    EXPECT_EQ(alert->queueAlert.size(), 2u);

    // Just short of the 0.2 s wait, so both lines must still be hidden.
    RunFor(0.17);
    EXPECT_FALSE(Shown(1));
    EXPECT_FALSE(Shown(0));
    double waited = 0.17;
    // The limit of 0.5 s turns a line that does not appear into a failed assertion instead of an
    // endless loop.
    while (!Shown(1) && waited < 0.5)
    {
        Step();
        waited += kFrame;
    }
    ASSERT_TRUE(Shown(1)) << "the second shows 0.2 s later on the second line";
    EXPECT_NEAR(waited, 0.2, 2 * kFrame);
    EXPECT_EQ(Text(1), "B");
    EXPECT_FALSE(Shown(0));
    Step();
    ASSERT_TRUE(Shown(0)) << "the third one frame after, on the first line";
    EXPECT_EQ(Text(0), "C");
    EXPECT_TRUE(engine::Tweens::IsTweening(Line(1)->Owner())) << "while the second still slides";
    EXPECT_TRUE(alert->queueAlert.empty());
}

// These kinds hide the text, the arrow and the background and play one animator. They also slide
// for two seconds, where an ordinary line takes one.
TEST_F(TeamAlertTest, KillAndAssistLinesShowOnlyTheirAnimationAndSlideForTwoSeconds)
{
    struct Case
    {
        TeamAlertType type;
        const char* state;
        bool kill;
    };
    // Both kill kinds share the kill animator and its state; an assist uses the other animator.
    for (const Case& c : {Case{TeamAlertType::Kill_Player, "Kill_P", true},
                          Case{TeamAlertType::KIll_Monster, "Kill_P", true},
                          Case{TeamAlertType::Assist, "Assist_P", false}})
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        alert->Clear();
        alert->ShowLog(Log(c.type, "Brisk", ""));
        engine::Animator* shown = c.kill ? Line(0)->kill.Get() : Line(0)->assist.Get();
        engine::Animator* hidden = c.kill ? Line(0)->assist.Get() : Line(0)->kill.Get();
        EXPECT_TRUE(shown->Owner()->ActiveSelf());
        EXPECT_EQ(shown->CurrentState(), c.state);
        EXPECT_FALSE(hidden->Owner()->ActiveSelf());
        EXPECT_FALSE(Line(0)->arrow->ActiveSelf());
        EXPECT_FALSE(Line(0)->desc->Owner()->ActiveSelf());
        EXPECT_FALSE(Line(0)->descBg->ActiveSelf());
        // An ordinary line would have arrived after 1 s, so a tween still going at 1.5 s shows the
        // longer slide. At 2.1 s it must have reached 0.
        RunFor(1.5);
        EXPECT_TRUE(engine::Tweens::IsTweening(Line(0)->Owner())) << "still sliding after 1.5 s";
        RunFor(0.6);
        EXPECT_FLOAT_EQ(X(0), 0.0f);
    }
    // An alert without a text shows an empty line, arrow and all.
    alert->Clear();
    // Its text is empty like those above, yet the arrow and the label show: the kind decides what
    // is hidden, not the empty text.
    alert->ShowLog(Log(TeamAlertType::RequestItem, "Brisk", ""));
    EXPECT_TRUE(Line(0)->arrow->ActiveSelf());
    EXPECT_TRUE(Line(0)->desc->Owner()->ActiveSelf());
    EXPECT_EQ(Line(0)->desc->Text(), "");
}

TEST_F(TeamAlertTest, AfterTheMatchHasEndedALineStaysAtItsStartUntilTheNextAlertClearsIt)
{
    // Set before the alert arrives, so the line is put up but its slide does not begin.
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYEND);
    alert->ShowLog(Log(TeamAlertType::Help, "Brisk"));
    // Far longer than the 3 s of slide and fade, so the line is really held and not just late.
    RunFor(10.0);
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Line(0)->IsDone());
    EXPECT_FLOAT_EQ(X(0), -80.0f);
    alert->ShowLog(Log(TeamAlertType::Enemy, "Brisk"));
    EXPECT_TRUE(Line(0)->IsSameAlert(Log(TeamAlertType::Enemy, "Brisk"))) << "the old one cleared, the new one shown";
    EXPECT_FLOAT_EQ(X(0), -80.0f);
}

TEST_F(TeamAlertTest, ClearingForgetsTheQueueAndAHiddenPanelStartsAgainWhenShown)
{
    alert->ShowLog(Log(TeamAlertType::Enemy, "A"));
    alert->ShowLog(Log(TeamAlertType::Monster, "B"));
    alert->ShowLog(Log(TeamAlertType::Help, "C"));
    // Cleared through the team panel and not on the alert itself, which shows that the panel
    // passes the call on.
    PanelAllTeamPlayers::Instance()->ClearLog();
    EXPECT_TRUE(alert->queueAlert.empty());
    EXPECT_FALSE(Shown(0));
    EXPECT_FALSE(Shown(1));
    // Longer than the 0.2 s wait, after which B would have appeared had the waiting routine gone
    // on.
    RunFor(1.0);
    EXPECT_FALSE(Shown(1)) << "nothing left to show";

    // Hidden while its routine waits: the routine dies with it, and the panel is free afterwards.
    alert->ShowLog(Log(TeamAlertType::Enemy, "A"));
    alert->ShowLog(Log(TeamAlertType::Monster, "B"));
    alert->ShowLog(Log(TeamAlertType::Help, "C"));
    alert->Owner()->SetActive(false);
    RunFor(0.5);
    alert->Owner()->SetActive(true);
    alert->ShowLog(Log(TeamAlertType::RunAway, "D"));
    EXPECT_TRUE(Shown(0)) << "a new routine starts";
    RunFor(1.0);
    // B and C were left from before the panel was hidden and D was added. Two lines take two of
    // the three, so one is still waiting.
    EXPECT_EQ(alert->queueAlert.size(), 1u) << "the last waits for a free line";
    RunFor(2.5);
    EXPECT_TRUE(alert->isDone);
    EXPECT_TRUE(alert->queueAlert.empty()) << "what waited was shown after all";
}

// The angle picks the call: up is Monster, left Enemy, right Help, down RunAway. Close to the
// centre nothing is chosen.
TEST(TeamAlertWheelTest, TheQuartersAreSplitByTheDiagonalsAroundADeadZone)
{
    struct Case
    {
        float x, y;
        TeamAlertType expected;
    };
    // The dead zone goes by distance: 0.109 is inside and 0.11 is out, while (0.07, -0.07) is
    // about 0.099 from the centre and so inside. Points exactly on a diagonal have a fixed owner
    // too: the upper two go to the sides, Help and Enemy, and the lower two both go to RunAway.
    const Case cases[] = {
        {0.0f, 0.0f, TeamAlertType::None},      {0.0f, 0.109f, TeamAlertType::None},
        {0.07f, -0.07f, TeamAlertType::None},   {0.0f, 0.11f, TeamAlertType::Monster},
        {0.05f, 0.3f, TeamAlertType::Monster},  {-0.3f, 0.05f, TeamAlertType::Enemy},
        {0.3f, -0.05f, TeamAlertType::Help},    {-0.05f, -0.3f, TeamAlertType::RunAway},
        {0.2f, 0.2f, TeamAlertType::Help},      {-0.2f, 0.2f, TeamAlertType::Enemy},
        {-0.2f, -0.2f, TeamAlertType::RunAway}, {0.2f, -0.2f, TeamAlertType::RunAway},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TeamAlertWheel::ChooseType({c.x, c.y}), c.expected) << c.x << ", " << c.y;
}

TEST(TeamAlertTextTest, ARevivesTimeIsReadTheSameEverywhereAndOnlyAsAFiniteNumberOfSeconds)
{
    // Made before the first parse, so that the messages about refused texts are caught.
    engine::ScopedLogCapture logs;
    struct Case
    {
        const char* text;
        std::optional<float> seconds;
    };
    // Spaces around the number and a plus sign are accepted; a decimal comma, a unit behind the
    // number, a negative value and words are not. 1e40 is a valid number but exceeds the largest
    // float, about 3.4e38, so it does not count as finite.
    const Case cases[] = {
        {"7.45", 7.45f}, {"7", 7.0f},         {" 12.5 ", 12.5f},       {"+3.2", 3.2f},
        {"0", 0.0f},     {"-0", 0.0f},        {"7,45", std::nullopt},  {"", std::nullopt},
        {"-1", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt}, {"1e40", std::nullopt},
        {"7.45s", std::nullopt}, {"abc", std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const std::optional<float> seconds = TeamAlertTypeExtension::ParseReviveSeconds(c.text);
        // Fatal, because the comparison below dereferences both values and needs them to be
        // present together.
        ASSERT_EQ(seconds.has_value(), c.seconds.has_value());
        if (seconds)
        {
            EXPECT_FLOAT_EQ(*seconds, *c.seconds);
            // -0 compares equal to 0, so the check before this one cannot tell them apart; the
            // sign bit can.
            EXPECT_FALSE(std::signbit(*seconds));
        }
    }
    EXPECT_TRUE(logs->Contains("not a revive time: \"7,45\""));
}

TEST(TeamAlertTextTest, SlideTimesAndTheKindsThatAreNotRepeated)
{
    for (TeamAlertType type : {TeamAlertType::Kill_Player, TeamAlertType::KIll_Monster, TeamAlertType::Assist})
        EXPECT_FLOAT_EQ(TeamAlertTypeExtension::GetMoveDuration(type), 2.0f);
    for (TeamAlertType type : {TeamAlertType::Enemy, TeamAlertType::MadeItem, TeamAlertType::DeadTeamPlayer})
        EXPECT_FLOAT_EQ(TeamAlertTypeExtension::GetMoveDuration(type), 1.0f);
    std::vector<TeamAlertType> delayed;
    // Walks the raw values 0 to 40, so a kind that wrongly counts as a call is found as well. The
    // list is compared in the order of the values, which also fixes how the four calls are
    // numbered among themselves.
    for (int value = 0; value <= 40; ++value)
        if (TeamAlertTypeExtension::IsDelayAlert(static_cast<TeamAlertType>(value)))
            delayed.push_back(static_cast<TeamAlertType>(value));
    EXPECT_EQ(delayed, (std::vector<TeamAlertType>{TeamAlertType::Enemy, TeamAlertType::Monster,
                                                     TeamAlertType::RunAway, TeamAlertType::Help}));
    // The two predicates are separate: RequestItem counts for this one but is not among the calls
    // collected above, and Enemy is the other way round.
    EXPECT_TRUE(TeamAlertTypeExtension::IsBlockRepeatedAlert(TeamAlertType::RequestItem));
    EXPECT_FALSE(TeamAlertTypeExtension::IsBlockRepeatedAlert(TeamAlertType::Enemy));
}

} // namespace
