// The observer's poll of the battle-action log against the test server's match socket, and the
// replay of what it answers on the virtual clock: every action reaches the rebuilt match or the
// screens once, GAME_END neither, and the end panel's turn comes two seconds after GAME_END.
#include "SpectatorFixture.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "match/presentation/DoorAnimationManager.h"
#include "match/session/MatchActionFixture.h"
#include "match/state/IngameProgress.h"
#include "model/TextRows.h"
#include "observer/screens/AreaFieldEffect.h"
#include "observer/session/SpectatorLogProcess.h"

#include <gtest/gtest.h>

namespace
{

using namespace observer_test;
using nlohmann::json;
using Type = S::BattleActionType;

constexpr int64_t kStart = 1'700'000'000'000;

json Reply(json actions, int64_t matchMs, bool moreData = false)
{
    return {{"result",
             {{"battleActionList", std::move(actions)},
              {"moreData", moreData},
              {"startDtm", kStart},
              {"curDtm", kStart + matchMs}}}};
}

class SpectatorReplayTest : public match_test::MatchActionFixture
{
protected:
    QeE_GAMESCENE_TYPE SceneAtStart() const override { return QeE_GAMESCENE_TYPE::Observer; }
    void SetUp() override
    {
        MatchActionFixture::SetUp();
        UseSpectatorTables();
        ConnectMatch();
        MakeDoor();
    }
    void TearDown() override
    {
        journal.tokens.clear();
        Spectator::Destroy();
        DropSpectatorTables();
        MatchActionFixture::TearDown();
    }

    void MakeDoor()
    {
        engine::SceneObject* root = engine::SceneObject::Create("DoorAnimationManager");
        engine::SceneObject* door = engine::SceneObject::Create("Door", root);
        label = engine::SceneObject::Create("Label_Door", door)->AddComponent<engine::ui::UILabel>();
        (void)engine::SceneObject::Create("Label_DoorEffect", door)->AddComponent<engine::ui::UILabel>();
        DoorAnimationManager::inst(root->AddComponent<DoorAnimationManager>());
    }
    void Watch(bool fromTitle = false)
    {
        Spectator::Update(StartData(ThreePlayers()), fromTitle);
        journal.Listen(Spectator::inst->eventManager());
        // Which of the logged actions came through the rebuilt match (its OnUpdate comes first).
        tokens.push_back(Spectator::inst->eventManager().OnUpdate.Subscribe([this] { updateSeen = true; }));
        tokens.push_back(Spectator::inst->eventManager().OnReceiveLog.Subscribe(
            [this](const S::BattleActionSet& set)
            {
                (updateSeen ? viaContext : direct).push_back(set.battleActionType);
                updateSeen = false;
            }));
        Spectator::inst->eventManager().OnUpdateTime = [this](double ms) { shownTime = ms; };
    }
    SpectatorLogProcess& Process() { return *SpectatorLogProcess::Instance(); }
    static SpectatorContext& Context() { return Spectator::inst->context(); }
    // Runs frames of virtual time; whenever a poll is out, its answer is awaited before the clock
    // moves on, so replies arrive at a known virtual time.
    void Run(double seconds)
    {
        for (double done = 0.0; done < seconds; done += kFrame)
        {
            Step(kFrame);
            ASSERT_TRUE(Settle()) << AllLogs();
        }
    }
    static int Polls()
    {
        const std::vector<std::string> methods = ReceivedMethods();
        return static_cast<int>(std::count(methods.begin(), methods.end(), "observerInfo"));
    }

    EventJournal journal;
    std::vector<engine::Subscription> tokens;
    std::vector<Type> viaContext;
    std::vector<Type> direct;
    bool updateSeen = false;
    double shownTime = -1.0;
    engine::ui::UILabel* label = nullptr;
    engine::ScopedFakeServices services;
};

TEST_F(SpectatorReplayTest, EveryActionReachesTheMatchOrTheScreensOnceAndTheEndComesTwoSecondsAfterGameEnd)
{
    Scenario(
        {{"observerInfo",
          {Reply({{{"at", 1}, {"tm", 0}}, {{"at", 12}, {"tm", 100}, {"a", {{"unm", 12}}}, {"f", 5}}}, 100),
           Reply({{{"at", 131}, {"tm", 150}, {"f", 5}, {"po", "1"}},
                  {{"at", 7}, {"tm", 300}, {"a", {{"unm", 11}}}, {"t", {{{"unm", 13}}}}},
                  {{"at", 999}, {"tm", 320}},
                  {{"at", 2}, {"tm", 400}},
                  {{"at", 151}, {"tm", 400}, {"a", {{"unm", 12}}}, {"f", 5}, {"si", 2501}, {"po", "3"}},
                  {{"at", 151}, {"tm", 900}, {"a", {{"unm", 12}}}, {"f", 5}, {"si", 2501}, {"po", "3"}}},
                 300),
           Reply(json::array(), 500)}}});
    Watch();
    int started = 0;
    Process().StartProgress([&] { ++started; });
    Run(1.0);
    EXPECT_EQ(Polls(), 0) << "no poll before readyGame";
    EXPECT_EQ(label->Text(), "다른 플레이어들을 기다리고 있습니다.");

    Process().ReadyGame();
    Run(0.55);
    ASSERT_EQ(Polls(), 1);
    Run(0.05);
    EXPECT_EQ(started, 1) << "the start passed with the first reply: the door opens on the next frame";
    EXPECT_TRUE(viaContext.empty() && direct.empty()) << "the first reply came before replay could run";
    Run(0.5);
    ASSERT_EQ(Polls(), 2);
    Run(0.2);
    // The second reply set the clock to 300 ms: everything up to it and GAME_END at 400 came;
    // the entry due with GAME_END still came, the one after it never does.
    EXPECT_EQ(viaContext, (std::vector<Type>{Type::SHIFT_FIELD, Type::KILL_CHARACTER}));
    EXPECT_EQ(direct, (std::vector<Type>{Type::GAME_START, Type::FIELD_SOUND, static_cast<Type>(999),
                                         Type::FIELD_EFFECT}));
    EXPECT_TRUE(Context().AllPlayer().GetPlayer(13)->info.isDead);
    EXPECT_FALSE(Process().queueManager().p_startProgress()) << "GAME_END stops the clock";
    EXPECT_TRUE(Process().queueManager().p_waitEndGame());
    const double stopped = shownTime;
    EXPECT_GE(stopped, 400.0);
    EXPECT_LT(stopped, 500.0);

    Run(1.7);
    EXPECT_TRUE(Process().queueManager().p_ticking());
    Run(0.2);
    EXPECT_FALSE(Process().queueManager().p_ticking()) << "the end wait ran out: the end panel's turn, once";
    EXPECT_EQ(shownTime, stopped);
    EXPECT_EQ(viaContext.size() + direct.size(), 6u);
}

TEST_F(SpectatorReplayTest, AnObserverArrivingLateStartsAtOnceAndABehindReplySetsTheClockBack)
{
    Scenario({{"observerInfo",
               {Reply(json::array(), 5000),
                Reply({{{"at", 12}, {"tm", 6000}, {"a", {{"unm", 11}}}, {"f", 5}}}, 6000),
                Reply({{{"at", 12}, {"tm", 5800}, {"a", {{"unm", 11}}}, {"f", 1}}}, 5500)}}});
    Watch();
    Process().StartProgress({});
    Process().ReadyGame();
    Run(0.6);
    EXPECT_TRUE(Process().p_startLogProgress());
    Run(0.5);
    ASSERT_EQ(Polls(), 2);
    Run(0.1);
    ASSERT_EQ(viaContext.size(), 1u);
    EXPECT_GT(shownTime, 6000.0);
    for (int frames = 0; Polls() < 3 && frames < 64; ++frames)
    {
        Step(kFrame);
        ASSERT_TRUE(Settle());
    }
    ASSERT_EQ(Polls(), 3);
    Step(kFrame);
    EXPECT_LT(shownTime, 5600.0) << "the reply's match time is behind: the clock goes back";
    Run(0.2);
    EXPECT_EQ(viaContext.size(), 1u) << "the new entry waits for its own time";
    Run(0.15);
    EXPECT_EQ(viaContext.size(), 2u);
    EXPECT_EQ(Context().current()->info.currentFieldType, 1);
}

TEST_F(SpectatorReplayTest, TheDoorCountsDownTheWholeSecondsLeftBeforeTheStart)
{
    ScopedTextRows texts{{"HV_OM_002", "Starts in {0}"}};
    Scenario({{"observerInfo",
               {Reply(json::array(), -2500), Reply(json::array(), -2000), Reply(json::array(), -1000),
                Reply(json::array(), 500)}}});
    Watch();
    int started = 0;
    Process().StartProgress([&] { ++started; });
    Process().ReadyGame();
    Run(0.55);
    ASSERT_EQ(Polls(), 1);
    Run(0.05);
    EXPECT_EQ(label->Text(), "Starts in 2");
    Run(0.5);
    EXPECT_EQ(label->Text(), "Starts in 1") << "2.0 s left at the last reply, less the time since";
    EXPECT_EQ(started, 0);
    Run(1.0);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(Process().p_startLogProgress());
}

TEST_F(SpectatorReplayTest, OnePollIsOutAtATimeAndMoreDataAsksAgainInTheSameFrame)
{
    Scenario({{"observerInfo",
               {{{"delayMs", 400}, {"result", Reply(json::array(), 0)["result"]}},
                Reply({{{"at", 1}, {"tm", 0}}}, 10, true),
                Reply({{{"at", 3}, {"tm", 5}}}, 20)}}});
    Watch();
    Process().StartProgress({});
    Process().ReadyGame();
    for (int i = 0; i < 40; ++i)
        Step(kFrame);
    EXPECT_EQ(Polls(), 1);
    EXPECT_TRUE(Process().p_waitingReply());
    for (int i = 0; i < 64; ++i)
        Step(kFrame);
    EXPECT_EQ(Polls(), 1) << "a poll falling due waits while one is out";
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(Process().p_waitingReply());
    Step(kFrame);
    ASSERT_TRUE(Settle());
    // The waiting poll went with the next frame; its reply says more is there: asked at once.
    ASSERT_TRUE(PumpUntil([] { return Polls() == 3; })) << AllLogs();
    Run(0.6);
    // The next reply starts the replay; it carries its page again, which is applied as it came.
    EXPECT_EQ(direct, (std::vector<Type>{Type::GAME_START, Type::HACKING, Type::HACKING}));
}

TEST_F(SpectatorReplayTest, ARejoinedObserverPollsEveryQuarterSecondAndABadReplyLeavesTheClock)
{
    json noClock = json::object();
    noClock["result"]["battleActionList"] =
        json::array({{{"at", 12}, {"tm", "soon"}}, {{"at", 3}, {"tm", 1100}}});
    Scenario(
        {{"observerInfo", json::array({Reply(json::array(), 1000), noClock, Reply(json::array(), 1300)})}});
    Watch(true);
    int started = 0;
    Process().StartProgress([&] { ++started; });
    EXPECT_EQ(started, 1) << "a rejoin opens the door at once";
    Run(1.0);
    EXPECT_GE(Polls(), 4);
    EXPECT_LE(Polls(), 5);
    EXPECT_NE(AllLogs().find("without startDtm or curDtm leaves the clock alone"), std::string::npos);
    EXPECT_NE(AllLogs().find("unreadable action skipped"), std::string::npos);
    EXPECT_EQ(direct, (std::vector<Type>{Type::HACKING})) << "the readable entry of the bad reply still came";
}

TEST_F(SpectatorReplayTest, DestroyEndsTheTickAndThePollsAndClearsTheSessionFirst)
{
    Scenario({{"observerInfo", {Reply(json::array(), 100)}}});
    Watch(true);
    Process().StartProgress({});
    Run(0.5);
    ASSERT_NE(IngameProgress::Existing(), nullptr);
    Spectator::Destroy();
    EXPECT_EQ(Spectator::inst, nullptr);
    EXPECT_EQ(SpectatorLogProcess::Existing(), nullptr);
    EXPECT_EQ(IngameProgress::Existing(), nullptr);
    const int polls = Polls();
    Run(1.0);
    EXPECT_EQ(Polls(), polls);
    Spectator::Destroy();
    EXPECT_EQ(Spectator::inst, nullptr) << "again without a session: nothing happens";
}

// The display of the one-player view hears no clock while that view is closed: an effect the
// overview logged then still counts from the replay clock, so it runs on when the view opens.
TEST_F(SpectatorReplayTest, AnEffectLoggedInTheOverviewStillRunsWhenTheDetailViewOpens)
{
    // A rejoined observer polls four times a second; the server's clock moves with it.
    json replies = json::array();
    for (int i = 0; i < 60; ++i)
        replies.push_back(Reply(json::array(), 20000 + 250 * i));
    Scenario({{"observerInfo", replies}});
    Watch(true);
    engine::SceneObject* view = engine::SceneObject::Create("FieldEffect");
    view->SetActive(false);
    auto* effects = view->AddComponent<SpectatorFieldEffect>();
    Process().StartProgress({});
    Run(0.3);
    ASSERT_GT(Process().queueManager().p_totalPlayTime(), 20000.0);

    // Skill 2501 lays status 10008 and 10009 on area 5, for 6 s.
    effects->AddEffect(5, 2501, 6.0f);
    ASSERT_EQ(effects->p_effects().size(), 2u);
    for (const auto& status : effects->p_effects())
    {
        EXPECT_GT(status.p_endTime(), 26000.0) << "the end counts from the replay clock";
        EXPECT_EQ(status.p_maxTime(), 6.0f);
    }
    Run(2.0);
    Context().ChangeTarget(12, false);
    Context().UpdateStatus(Action({{"at", 12}, {"a", {{"unm", 12}}}, {"f", 5}}));
    Spectator::inst->SceneType = SpectatorSceneType::DetailView;
    view->SetActive(true);
    Run(0.3);
    ASSERT_EQ(effects->GetActiveFieldEffectList(5).size(), 2u) << "still running when the view opens";
    for (const auto* status : effects->GetActiveFieldEffectList(5))
    {
        EXPECT_TRUE(status->p_isPlaying()) << "started 200 ms after the area was shown";
        // Six seconds from the entry, less the 2.3 s of replay since (the replies set the clock by
        // the server's, so it drifts by a frame or a poll).
        EXPECT_GT(status->GetRemainTime(), 3.0);
        EXPECT_LT(status->GetRemainTime(), 4.5);
    }
    // The same entry again renews the end time and keeps one status per effect.
    effects->AddEffect(5, 2501, 6.0f);
    EXPECT_EQ(effects->p_effects().size(), 2u);
    // Moving the watched player away hides them at once; their time runs out unseen.
    Context().UpdateStatus(Action({{"at", 12}, {"a", {{"unm", 12}}}, {"f", 3}}));
    for (const auto& status : effects->p_effects())
        EXPECT_FALSE(status.p_isPlaying());
    Run(7.5);
    EXPECT_TRUE(effects->GetActiveFieldEffectList(5).empty());
}

} // namespace
