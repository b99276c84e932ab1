// The key-controller framework: the handler loop in list order with its stop and its logged
// failures, and the state machine's switches and release.
#include "engine/platform/FakeServices.h"
#include "input/BaseCursorController.h"
#include "input/BaseKeyController.h"
#include "input/CursorNode.h"
#include "input/IKeyController.h"
#include "input/Ingame_StateMachine.h"
#include "input/KeyFrames.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using A = TessActionCode;

// Makes DefAction callable from the tests and fills in the state check, which none of them depends
// on.
class ListController : public BaseKeyController
{
public:
    [[nodiscard]] IngameState CheckState() override { return IngameState::BASIC; }
    using BaseKeyController::DefAction;
};

// A one-node graph whose node takes no stick move.
class StatusOnlyCursor : public BaseCursorController
{
public:
    // Build is called here and not in a base constructor, because virtual calls reach the
    // overrides below only once this class's own constructor runs.
    StatusOnlyCursor() { Build(); }

protected:
    void InitNodes() override { node = Own(std::make_unique<StatusCursorNode>(nullptr)); }
    CursorNode* GetDefaultNode() override { return node; }

private:
    CursorNode* node = nullptr;
};

class KeyControllerTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        // Binds just these two actions. Tests that need an action with an empty binding use
        // another one, and tests that need no binding at all clear the table.
        ASSERT_TRUE(TessInputManager::Instance()->ParseSettingFile("BATTLE_ATTACK=Z,\nBATTLE_RUNAWAY=X,\n"));
    }

    engine::ScopedFakeServices services;
    std::vector<std::string> calls;
};

TEST_F(KeyControllerTest, PairsRunInOrderUntilOneAnswersFalse)
{
    struct Case
    {
        const char* what;
        bool firstGoesOn;
        std::vector<std::string> calls;
    };
    for (const Case& c : {Case{"the first lets the next run", true, {"attack 1", "attack 2", "runaway"}},
                          Case{"the first stops the call", false, {"attack 1"}}})
    {
        SCOPED_TRACE(c.what);
        calls.clear();
        ListController keys;
        // The comma expression records the call first and then gives the answer, so a handler that
        // stops the loop is still in the list. Two callbacks for one action are both kept, each as
        // its own pair.
        keys.DefAction(A::BATTLE_ATTACK,
                       [&, c](const TessInput&) { return calls.push_back("attack 1"), c.firstGoesOn; });
        keys.DefAction(A::BATTLE_ATTACK, [&](const TessInput&) { return calls.push_back("attack 2"), true; });
        keys.DefAction(A::BATTLE_RUNAWAY, nullptr);
        keys.DefAction(A::BATTLE_RUNAWAY, [&](const TessInput&) { return calls.push_back("runaway"), true; });
        EXPECT_EQ(keys.p_eventContainer().size(), 3u) << "a missing callback is ignored";
        keys.ProcessInput();
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(KeyControllerTest, EachHandlerGetsItsOwnActionsBinding)
{
    // Reading front() relies on a binding with at least one key. The action without a binding of
    // its own therefore reports its list size instead.
    ListController keys;
    keys.DefAction(A::BATTLE_ATTACK, [&](const TessInput& input)
                   { return calls.push_back(input.GetKeyCodes().front()), true; });
    keys.DefAction(
        A::BATTLE_RUNAWAY, [&](const TessInput& input)
        { return calls.push_back(input.GetKeyCodes().front() + (input.isKeyDown() ? " down" : "")), true; });
    keys.DefAction(A::EXPERT_DEBUG, [&](const TessInput& input)
                   { return calls.push_back(std::to_string(input.GetKeyCodes().size())), true; });
    // Only X goes down, so the key-down mark appears for the second handler and not for the first.
    // This shows that the handlers aren't given one common input.
    key_frames::Press(engine::KeyCode::X);
    keys.ProcessInput();
    EXPECT_EQ(calls, (std::vector<std::string>{"Z", "X down", "0"}))
        << "a never-bound action gets the empty binding";
}

TEST_F(KeyControllerTest, AFailingHandlerIsLoggedAndTheNextPairRuns)
{
    ListController keys;
    // The return type is spelled out because a lambda that only throws would be deduced as void,
    // which doesn't fit a handler that answers bool.
    keys.DefAction(A::BATTLE_ATTACK, [](const TessInput&) -> bool { throw std::runtime_error("boom"); });
    keys.DefAction(A::BATTLE_RUNAWAY, [&](const TessInput&) { return calls.push_back("runaway"), true; });
    // Two calls show that a failing pair stays registered. The log line carries the action name,
    // the exception's message and its type.
    keys.ProcessInput();
    keys.ProcessInput();
    EXPECT_EQ(calls, (std::vector<std::string>{"runaway", "runaway"}))
        << "it fails on every call, the next still runs";
    EXPECT_TRUE(
        logs->Contains(engine::LogLevel::Error, "[ProcessInput : BATTLE_ATTACK ] boom\nstd::runtime_error"));

    // A stick move on a node kind that takes none fails in the same way.
    logs->Clear();
    StatusOnlyCursor cursor;
    // This adds a third pair and doesn't replace the earlier one for the same action. The node's
    // refusal is thrown as a std::logic_error, which the loop logs like any other failure.
    keys.DefAction(A::BATTLE_RUNAWAY,
                   [&](const TessInput&) { return cursor.Move(engine::Vector2(1.0f, 0.0f)), true; });
    keys.ProcessInput();
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[ProcessInput : BATTLE_RUNAWAY ]"));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "std::logic_error"));
}

TEST_F(KeyControllerTest, AfterTheBindingsAreClearedNoHandlerIsCalledAndEachPairIsLogged)
{
    ListController keys;
    keys.DefAction(A::NONE, [&](const TessInput&) { return calls.push_back("gate"), true; });
    keys.DefAction(A::BATTLE_ATTACK, [&](const TessInput&) { return calls.push_back("attack"), true; });
    // Clearing empties the binding table but leaves the controller's pairs in place, so the loop
    // still visits both. GetInput now gives null, unlike the empty binding of an action that was
    // never bound, and a pair without a binding is logged instead of called.
    TessInputManager::Instance()->ClearKeySetting();
    keys.ProcessInput();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[ProcessInput : NONE ] the action has no binding"));
    EXPECT_TRUE(
        logs->Contains(engine::LogLevel::Error, "[ProcessInput : BATTLE_ATTACK ] the action has no binding"));
}

// A controller that records its steps.
class StepController : public BaseKeyController
{
public:
    // The controllers write into one shared list held by reference, which shows their order across
    // states. That list must outlive them.
    StepController(std::string name_, std::vector<std::string>& steps_)
        : name(std::move(name_)), steps(steps_)
    {
    }
    [[nodiscard]] IngameState CheckState() override { return IngameState::BASIC; }
    void EnterState() override { steps.push_back("enter " + name); }
    void ExitState() override { steps.push_back("exit " + name); }
    void Release() override { steps.push_back("release " + name); }

private:
    std::string name;
    std::vector<std::string>& steps;
};

TEST_F(KeyControllerTest, TheStateMachineSwitchesOnlyToStatesWithAController)
{
    std::vector<std::string> steps;
    Ingame_StateMachine* machine = Ingame_StateMachine::Instance();
    // Registering hands over ownership and enters nothing: the current state is still NONE after
    // all three.
    machine->Register(IngameState::BASIC, std::make_unique<StepController>("basic", steps));
    machine->Register(IngameState::BATTLE, std::make_unique<StepController>("battle", steps));
    machine->Register(IngameState::RESULT, std::make_unique<StepController>("result", steps));
    EXPECT_EQ(machine->p_currentState(), IngameState::NONE);

    machine->SetCurrentState(IngameState::BASIC);
    machine->SetCurrentState(IngameState::BATTLE);
    // STANCE has no controller, so BATTLE isn't exited either. The later switch from BATTLE to
    // BATTLE does run, with an exit and a fresh enter, which gives the last two entries of the
    // expected list.
    machine->SetCurrentState(IngameState::STANCE);
    EXPECT_EQ(machine->p_currentState(), IngameState::BATTLE) << "no controller: nothing changes";
    machine->SetCurrentState(IngameState::BATTLE);
    EXPECT_EQ(steps, (std::vector<std::string>{"enter basic", "exit basic", "enter battle", "exit battle",
                                               "enter battle"}));

    steps.clear();
    // Destroying the owner releases the controllers while the steps vector still exists. No exit
    // step is recorded for the current state, only releases.
    engine::DestroyImmediate(machine->Owner());
    // Sorted because the order of the releases isn't part of what is checked.
    std::sort(steps.begin(), steps.end());
    EXPECT_EQ(steps, (std::vector<std::string>{"release basic", "release battle", "release result"}))
        << "once each, also for one never current";
}

} // namespace
