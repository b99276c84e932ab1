/*
 * Checks when delayed and repeating calls on a component run, by logging the frame number of each
 * run and comparing the list. Calls are set up before any frame or from inside an Update, then
 * frames are run and the log read. The delays are whole numbers of frames, 0.125 being 8, so the
 * expected frame numbers are exact.
 */
#include "Recorder.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using runtime_test::Host;
using ::testing::ElementsAre;

namespace
{

class Ticker : public Component
{
public:
    // Belongs to the fixture or test and must be set before the first Tick, which does not check
    // it for null.
    std::vector<long long>* frames = nullptr;
    void Tick() { frames->push_back(Time::FrameCount()); }
    const NamedCallTable* NamedCalls() const override
    {
        // Static because the caller gets a pointer to the table, which has to outlive this call.
        static const NamedCallTable table{{NamedCall("Tick", &Ticker::Tick)}};
        return &table;
    }
};

class TimedCalls : public EngineFixture
{
protected:
    void SetUp() override
    {
        object = SceneObject::Create("Timer");
        ticker = object->AddComponent<Ticker>();
        ticker->frames = &frames;
    }

    SceneObject* object = nullptr;
    Ticker* ticker = nullptr;
    std::vector<long long> frames;
};

TEST_F(TimedCalls, InvokeRunsOnceAfterTheDelay)
{
    TimedCallId id = ticker->Invoke([this] { ticker->Tick(); }, 0.125); // 8 frames
    EXPECT_TRUE(ticker->IsInvoking(id));
    RunFrames(20);
    EXPECT_THAT(frames, ElementsAre(8));
    EXPECT_FALSE(ticker->IsInvoking(id));
}

TEST_F(TimedCalls, RepeatingCallsKeepTheirCadence)
{
    // The first delay is 4 frames and the interval 8, giving 4, 12 and 20; the next run would be
    // frame 28, past the 24 run here.
    ticker->InvokeRepeating([this] { ticker->Tick(); }, 0.0625, 0.125);
    RunFrames(24);
    EXPECT_THAT(frames, ElementsAre(4, 12, 20));
}

TEST_F(TimedCalls, TheImmediateFormRunsInsideTheCall)
{
    ticker->InvokeRepeatingNow([this] { ticker->Tick(); }, 0.125);
    EXPECT_THAT(frames, ElementsAre(0));
    RunFrames(16);
    EXPECT_THAT(frames, ElementsAre(0, 8, 16));
    // An interval of 0 is refused with id 0 and a logged error.
    EXPECT_EQ(ticker->InvokeRepeating([] {}, 0.0, 0.0), 0u);
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "interval above 0"));
}

TEST_F(TimedCalls, ByNameThroughTheAllowList)
{
    EXPECT_TRUE(ticker->InvokeNamed("Tick", 0.0625));
    // Due in frames 16, 32, 48 and so on, beside the single call due in frame 4; both share one
    // name.
    EXPECT_TRUE(ticker->InvokeRepeatingNamed("Tick", 0.25, 0.25));
    EXPECT_FALSE(ticker->InvokeNamed("Unknown", 0.0));
    EXPECT_TRUE(ticker->IsInvoking("Tick"));
    RunFrames(16);
    EXPECT_THAT(frames, ElementsAre(4, 16));
    // The single call is already spent, so this ends the repeating one, which would otherwise log
    // frames 32 and 48 below.
    ticker->CancelInvoke("Tick");
    EXPECT_FALSE(ticker->IsInvoking("Tick"));
    RunFrames(32);
    EXPECT_THAT(frames, ElementsAre(4, 16));
}

TEST_F(TimedCalls, CancelAllAndLongFramesSkipMissedRuns)
{
    ticker->InvokeRepeating([this] { ticker->Tick(); }, 0.0, 0.0625);
    ticker->Invoke([this] { ticker->Tick(); }, 10.0);
    Step(0.25); // four intervals in one frame: one run
    EXPECT_EQ(frames.size(), 1u);
    EXPECT_TRUE(ticker->IsInvoking());
    ticker->CancelInvoke();
    EXPECT_FALSE(ticker->IsInvoking());
    RunFrames(10);
    EXPECT_EQ(frames.size(), 1u);
}

TEST_F(TimedCalls, HeldByTheirTargetAndKeptThroughDeactivation)
{
    ticker->InvokeRepeating([this] { ticker->Tick(); }, 0.0, kFrame);
    // Deactivating the object does not pause its calls: both frames still log a run.
    object->SetActive(false);
    RunFrames(2);
    EXPECT_EQ(frames.size(), 2u);
    Destroy(ticker);
    RunFrames(3);
    EXPECT_EQ(frames.size(), 3u); // the frame of the destroy still ran it, later ones not
}

TEST_F(TimedCalls, SetUpInAFrameFirstRunsInTheNextOne)
{
    struct Starter : Host
    {
        std::vector<long long>* frames = nullptr;
        void Update() override
        {
            // Without this check the Updates of later frames would set up calls too, and frame 3
            // would be logged as well.
            if (Time::FrameCount() == 1)
                Invoke([this] { frames->push_back(Time::FrameCount()); }, 0.0);
        }
    };
    auto* starter = object->AddComponent<Starter>();
    starter->frames = &frames;
    RunFrames(3);
    // Start runs in frame 1, Update too; the call set up there runs in frame 2.
    EXPECT_THAT(frames, ElementsAre(2));
}

} // namespace
