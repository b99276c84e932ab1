/*
 * Plays short scripts on a running engine and checks in which frame each command starts and ends,
 * and what the printer, backlog and other services hold. The fixture brings the engine up, and a
 * test hands a script to the player and lets frames pass with Step, RunFrames or RunFor. The Step
 * command writes its start and end into a shared journal, from which most timing is read.
 * PreloadAndPlay runs commands inside the call until one has to wait, so entries can appear before
 * any frame has passed.
 */
#include "engine/camera/Camera.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/InputState.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Waitable.h"
#include "engine/vn/Command.h"
#include "engine/vn/Engine.h"
#include "engine/vn/Script.h"
#include "engine/vn/Services.h"
#include "engine/vn/StageDump.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using namespace engine::vn;
using ::testing::ElementsAre;

namespace
{

// Global because the registry creates the commands, which leaves them no way to reach the fixture.
// It outlives a test, so SetUp empties it.
std::vector<std::string> g_journal;

// Notes its name, then waits its seconds of game time.
class StepCommand final : public Command
{
public:
    TextParameter Label{this, "Label", "", true};
    NumberParameter Seconds{this, "Seconds", "seconds", false, 0.0};
    Routine ExecuteAsync() override
    {
        // An entry is the label and the frame number, with a slash in front for the end: "A@1"
        // then "/A@33". With no seconds given, both fall in the same frame.
        g_journal.push_back(Label.Get() + "@" + std::to_string(Time::FrameCount()));
        if (Seconds.Get() > 0.0)
        {
            const WaitForSeconds wait{Seconds.Get()};
            co_await wait;
        }
        g_journal.push_back("/" + Label.Get() + "@" + std::to_string(Time::FrameCount()));
    }
};

// Brings the engine up before each test and takes it down after, with fake services in place of
// the platform's.
class Player : public EngineFixture
{
protected:
    void SetUp() override
    {
        g_journal.clear();
        CommandRegistry::Instance().Register<StepCommand>("Step", "step");
        // Starts the fake input's frame from the world's own loop, so a key pressed by a test is
        // seen by the next Step.
        world.World().SetInputHook([this] { services.Input().BeginFrame(); });
        Engine::InitializeAsync();
        // Initialisation ends in this frame, which is why journals of scripts played straight away
        // begin at frame 1.
        Step();
        ASSERT_TRUE(Engine::IsInitialized());
        player = Engine::GetService<ScriptPlayer>();
    }
    void TearDown() override
    {
        // The engine goes down before the registry and configuration it was started with are
        // reset. Some tests have destroyed it already, so this call also has to work on an engine
        // that is down.
        Engine::Destroy();
        CommandRegistry::Instance().ResetToEngineCommands();
        Engine::ResetConfiguration();
        EngineFixture::TearDown();
    }

    TextPrinterActor* Printer() { return Engine::GetService<TextPrinterManager>()->GetDefaultPrinter(); }

    ScopedFakeServices services;
    ScriptPlayer* player = nullptr;
};

TEST_F(Player, InitialisationEndsAtTheNextFrameAndAStartWhileUpIsDoneAtOnce)
{
    // SetUp has already started the engine, so it is taken down first to watch a start from the
    // beginning.
    Engine::Destroy();
    Step();
    auto wait = Engine::InitializeAsync();
    EXPECT_FALSE(wait->IsDone());
    EXPECT_TRUE(Engine::IsInitializing());
    EXPECT_EQ(Engine::InitializeAsync(), wait); // a second request waits for the same
    Step();
    EXPECT_TRUE(wait->IsDone());
    EXPECT_TRUE(Engine::InitializeAsync()->IsDone());
}

TEST_F(Player, AFailedInitialisationReportsItsError)
{
    Engine::Destroy();
    // Has to be set before the start. TearDown resets the configuration, so the next test's engine
    // comes up again.
    Engine::Configuration().initializationError = "no stage";
    auto wait = Engine::InitializeAsync();
    // A failed start is done at once, without a frame. Being done therefore does not mean being
    // up; IsInitialized tells the two apart.
    EXPECT_TRUE(wait->IsDone());
    EXPECT_FALSE(Engine::IsInitialized());
    EXPECT_EQ(Engine::InitializationError(), "no stage");
    EXPECT_EQ(Engine::RootObject(), nullptr);
}

TEST_F(Player, WaitingCommandsHoldTheScriptAndWaitFalseGoesOn)
{
    player->PreloadAndPlay(
        Script::FromText("Waits", "@step A seconds:0.5\n@step B seconds:0.5 wait:false\n@step C\n"));
    EXPECT_THAT(g_journal, ElementsAre("A@1"));
    RunFor(0.5 + kFrame);
    // Half a second takes 32 frames, from 1 to 33. A holds the script that long; B does not, so C
    // starts and ends in the frame where B starts.
    EXPECT_THAT(g_journal, ElementsAre("A@1", "/A@33", "B@33", "C@33", "/C@33"));
    EXPECT_FALSE(player->IsPlaying());
    RunFor(0.5);
    // B began at frame 33 and ends 32 frames later, after the script itself was over. The played
    // index stays at 2, the last line, counted from zero.
    EXPECT_EQ(g_journal.back(), "/B@65");
    EXPECT_EQ(player->PlayedIndex(), 2);
}

TEST_F(Player, IfPassesOverACommandWhoseConditionIsFalse)
{
    // The value is stored as text but compared as a number, so "2" passes seen>1.
    Engine::GetService<CustomVariableManager>()->SetVariableValue("seen", "2");
    player->PreloadAndPlay(
        Script::FromText("If", "@step A if:seen>1\n@step B if:\"seen == 3\"\n@step C if:(seen\n"));
    // The third condition has an unclosed bracket. It counts as not met, so C is skipped, and the
    // log names the line counting from one.
    EXPECT_THAT(g_journal, ElementsAre("A@1", "/A@1"));
    EXPECT_TRUE(logs->Contains("Script `If` at line #3"));
}

TEST_F(Player, AMessageWaitsForTheContinueInputAndGoesToTheBacklog)
{
    // The script uses the short name before the colon; the printer shows the display name
    // registered for it.
    Engine::GetService<CharacterManager>()->SetDisplayName("Ada", "Ada Vell");
    player->PreloadAndPlay(Script::FromText("Talk", "Ada: Hello there.\n@step After\n"));
    TextPrinterActor* printer = Printer();
    ASSERT_NE(printer, nullptr);
    EXPECT_TRUE(printer->IsRevealing());
    // A tap while the text is revealed shows it all; the next one goes on.
    services.Input().PressKey(KeyCode::Return);
    Step();
    services.Input().ReleaseKey(KeyCode::Return);
    Step();
    EXPECT_FALSE(printer->IsRevealing());
    EXPECT_EQ(printer->RevealedText(), "Hello there.");
    EXPECT_EQ(printer->AuthorName(), "Ada Vell");
    EXPECT_TRUE(player->IsWaitingForInput());
    RunFrames(10);
    EXPECT_TRUE(g_journal.empty());
    // Triggers the input by name instead of by key. The two journal entries are the start and end
    // of the command after the message.
    Engine::GetService<InputManager>()->Activate(InputManager::kContinue);
    Step();
    EXPECT_EQ(g_journal.size(), 2u);
    ASSERT_EQ(Engine::GetService<Backlog>()->Messages().size(), 1u);
    EXPECT_EQ(Engine::GetService<Backlog>()->Messages()[0].text, "Hello there.");
    EXPECT_NE(DumpStage().find(
                  "story printer PlainTextPrinter Dialogue visible=true speaker=\"Ada Vell\" text=\"Hello "
                  "there.\""),
              std::string::npos)
        << DumpStage();
}

TEST_F(Player, TheRevealTakesTheDelayOfThePrintSpeed)
{
    auto* printers = Engine::GetService<TextPrinterManager>();
    EXPECT_DOUBLE_EQ(printers->MaxRevealDelay(), 0.06);
    EXPECT_DOUBLE_EQ(printers->PrintSpeed(), 0.5);
    player->PreloadAndPlay(Script::FromText("Speed", "abcd\n"));
    // Half speed leaves half of the longest delay, 0.03 a character, so 0.06 seconds show two and
    // another 0.06 the rest.
    RunFor(0.03 * 2);
    EXPECT_EQ(Printer()->RevealedText(), "ab");
    RunFor(0.06);
    EXPECT_EQ(Printer()->RevealedText(), "abcd");
    EXPECT_TRUE(player->IsWaitingForInput());
}

TEST_F(Player, AVariableHoldingBracesIsShownAsTyped)
{
    // The value looks like a variable and an expression. It is put into the text once and not read
    // again, or it would name itself without end.
    Engine::GetService<CustomVariableManager>()->SetVariableValue("nickName", "{nickName}{1+1}");
    // At full speed the text is complete as soon as it is printed, so no frame has to pass before
    // it is read.
    Engine::GetService<TextPrinterManager>()->SetPrintSpeed(1.0);
    player->PreloadAndPlay(Script::FromText("Nick", "Welcome, {nickName}!\n"));
    EXPECT_EQ(Printer()->RevealedText(), "Welcome, {nickName}{1+1}!");
}

TEST_F(Player, AutoPlayAndFastForwardNeedNoInput)
{
    std::vector<bool> changes;
    player->onAutoPlayChanged.Add([&changes](bool active) { changes.push_back(active); });
    player->SetAutoPlay(true);
    player->PreloadAndPlay(Script::FromText("Auto", "one\n@step A\n"));
    // No input is given; auto play alone passes the message, and the command then adds its start
    // and end.
    RunFor(1.5 + 0.2);
    EXPECT_EQ(g_journal.size(), 2u);
    player->SetAutoPlay(false);
    EXPECT_THAT(changes, ElementsAre(true, false));

    g_journal.clear();
    player->SetFastForward(true);
    // Fast forward works through the global time scale, so it has to be switched off again for
    // time to run normally.
    EXPECT_DOUBLE_EQ(Time::TimeScale(), Engine::Configuration().fastForwardTimeScale);
    player->PreloadAndPlay(Script::FromText("Fast", "one\n@step A seconds:5\n"));
    RunFor(1.0 + kFrame);
    EXPECT_EQ(g_journal.size(), 2u) << "five seconds of game time pass in one of real time";
    player->SetFastForward(false);
    EXPECT_DOUBLE_EQ(Time::TimeScale(), 1.0);
}

TEST_F(Player, StopKeepsTheScriptAndPlayGoesOnFromAnyLine)
{
    Engine::GetService<TextPrinterManager>()->SetPrintSpeed(1.0); // shown at once
    player->PreloadAndPlay(Script::FromText("Stops", "first\n@step A\n@step B\n@step C\n@step D\n@step E\n"));
    EXPECT_TRUE(player->IsWaitingForInput());
    player->Stop();
    EXPECT_EQ(player->PlayedIndex(), 0);
    EXPECT_FALSE(player->IsWaitingForInput());
    RunFrames(3);
    EXPECT_TRUE(g_journal.empty());
    // Three frames have passed since frame 1, and none of the commands waits, so all five run
    // inside this call at frame 4.
    player->Play(player->PlayedIndex() + 1);
    EXPECT_THAT(g_journal,
                ElementsAre("A@4", "/A@4", "B@4", "/B@4", "C@4", "/C@4", "D@4", "/D@4", "E@4", "/E@4"));
    g_journal.clear();
    // Indices count from zero and include the message line: 0 is "first", so 4 is D.
    player->Play(4);
    EXPECT_THAT(g_journal, ElementsAre("D@4", "/D@4", "E@4", "/E@4"));
}

TEST_F(Player, ResetStateClearsTheStageButKeepsVariables)
{
    Engine::GetService<CustomVariableManager>()->SetVariableValue("x", "1");
    // The background cannot be made, which is logged, and the script still goes on to the later
    // lines.
    player->PreloadAndPlay(Script::FromText("Stage", "@char Ada.smile\n@back Hall\nHi\n"));
    EXPECT_EQ(Engine::GetService<BackgroundManager>()->GetAllActors().size(), 0u)
        << "no background implementation is registered";
    EXPECT_TRUE(logs->Contains("implementation `` is not registered"));
    bool afterReset = false;
    // The reset happens inside this call; the callback is what waits for a frame. Work that needs
    // the cleared stage belongs in the callback.
    Engine::Start(Engine::GetService<StateManager>()->ResetStateAsync([&afterReset] { afterReset = true; }));
    // The stage is clear at once; the work after the reset waits for the next frame.
    EXPECT_FALSE(afterReset);
    Step();
    EXPECT_TRUE(afterReset);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(Engine::GetService<TextPrinterManager>()->GetAllActors().empty());
    EXPECT_TRUE(Engine::GetService<Backlog>()->Messages().empty());
    EXPECT_EQ(Engine::GetService<CustomVariableManager>()->GetVariableValue("x"), "1");
}

TEST_F(Player, TheEscapeKeyIsTheReturnBackInputAndTheCamerasAreMade)
{
    int returns = 0;
    Engine::GetService<InputManager>()->AddListener(InputManager::kReturnBack, [&returns] { ++returns; });
    services.Input().PressKey(KeyCode::Escape);
    Step();
    EXPECT_EQ(returns, 1);
    auto* cameras = Engine::GetService<CameraManager>();
    ASSERT_NE(cameras->MainCamera(), nullptr);
    EXPECT_FLOAT_EQ(cameras->MainCamera()->OrthographicSize(), 5.4f);
    cameras->MarkAsMainCamera();
    EXPECT_EQ(Camera::Main(), cameras->MainCamera());
    EXPECT_NE(Engine::RootObject()->Find("UIContent"), nullptr);
}

TEST_F(Player, ADestroyedEngineReadsAsDown)
{
    // A Ref notices that its object is gone, while the fixture's plain player pointer does not and
    // must not be used after Destroy.
    Ref<ScriptPlayer> held = player;
    Engine::Destroy();
    EXPECT_FALSE(Engine::IsInitialized());
    EXPECT_EQ(Engine::GetService<ScriptPlayer>(), nullptr);
    // Services can no longer be found right after Destroy, but the held reference is checked only
    // once a frame has passed.
    Step();
    EXPECT_FALSE(held);
}

} // namespace
