// The per-state key controllers' own gates and states: the battle's guard against the key that
// started the fight, the idle state's block while a search walks, one mini-map area per stick push,
// and the hacking state's answer during the passcode ending.
#include "match/hud/StateKeyControllers.h"

#include "engine/platform/FakeServices.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "input/KeyFrames.h"
#include "match/hud/Ingame_Basic.h"
#include "match/state/SearchManager.h"
#include "services/QeGameManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using A = TessActionCode;

// Each test drives a controller by hand: it sets keys, the stick or game state, calls
// ProcessInput, and asks whether the controller consumed the frame. The answer comes from a probe
// that Record adds behind the controller's own pairs: it is reached when nothing before it took
// the input. So a count of 1 means the controller let the frame pass, and 0 means that it acted or
// blocked. CheckState is tested apart from that, as the state a controller asks for next.
class StateKeyControllersTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TessInputManager::Instance()->ParseSettingFile(
            "BATTLE_ATTACK=Z,\nMINI_MAP_HORIZONTAL=-LeftArrow,+RightArrow,Horizontal,\n"
            "MINI_MAP_VERTICAL=-DownArrow,+UpArrow,Vertical,\nEXPERT_DEBUG=F12,\n"));
    }
    void TearDown() override
    {
        // The mode lives in a singleton that outlasts the test, so it is put back here or the next
        // test would start in the passcode ending or in play.
        QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::NONE);
        EngineFixture::TearDown();
    }
    // A pair after the controller's own: whether the controller let it run.
    template <class Controller> void Record(Controller& keys)
    {
        // The action returns true without looking at the input, so it counts whenever the
        // controller gets as far as this pair, whether F12 is down or not. Record must therefore
        // come after the controller has set up its own pairs.
        keys.DefAction(A::EXPERT_DEBUG, [this](const TessInput&) { return ++reached, true; });
    }
    int Reached()
    {
        // Reading clears the count, so each check covers just the ProcessInput calls since the
        // last one.
        const int count = reached;
        reached = 0;
        return count;
    }

    engine::ScopedFakeServices services;
    int reached = 0;
};

TEST_F(StateKeyControllersTest, ABattleTakesNoKeyInItsFirstMoment)
{
    BattleStateKeyController keys;
    Record(keys);
    // Moves the clock away from zero first, so the guard is seen to run from EnterState and not
    // from the start of the world.
    RunFor(1.0);
    keys.EnterState();
    keys.ProcessInput();
    EXPECT_EQ(Reached(), 0) << "at once";
    RunFor(0.1);
    keys.ProcessInput();
    EXPECT_EQ(Reached(), 0) << "0.1 s on";
    // Brings the time since EnterState to just over 0.12 s; the extra frame makes sure the limit
    // is passed and not merely touched.
    RunFor(0.02 + kFrame);
    keys.ProcessInput();
    EXPECT_EQ(Reached(), 1) << "0.12 s on";
    EXPECT_EQ(keys.CheckState(), IngameState::BASIC) << "no fight shown";
}

TEST_F(StateKeyControllersTest, NothingReactsWhileASearchWalks)
{
    SearchManager* search = engine::SceneObject::Create("SearchManager")->AddComponent<SearchManager>();
    // The controller is never handed the search, so it can only see the one registered as the
    // instance.
    ASSERT_EQ(SearchManager::Instance(), search);
    IdleStateKeyController keys;
    Record(keys);
    keys.ProcessInput();
    EXPECT_EQ(Reached(), 1);
    search->SetSequence(SearchManager::Sequence::Searching);
    keys.ProcessInput();
    EXPECT_EQ(Reached(), 0);
    search->SetSequence(SearchManager::Sequence::None);
    keys.ProcessInput();
    EXPECT_EQ(Reached(), 1);
    EXPECT_EQ(keys.CheckState(), IngameState::BASIC);
}

// The potential's key press reaches the field skill's key once: the mark it leaves swallows the
// next field-skill press, and the one after goes through.
TEST_F(StateKeyControllersTest, ThePotentialsMarkSwallowsOneFieldSkillPress)
{
    engine::SceneObject* hud = engine::SceneObject::Create("Ingame_Basic");
    // Parents come before children, because the second and third paths look up "FieldCommand"
    // under the HUD.
    for (const char* path : {"FieldCommand", "FieldCommand/Potential", "FieldCommand/Skill"})
    {
        const std::string name(path);
        engine::SceneObject* parent = name.find('/') == std::string::npos ? hud : hud->Find("FieldCommand");
        // For a path without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole name
        // is kept; "FieldCommand/Skill" gives "Skill".
        engine::SceneObject::Create(name.substr(name.rfind('/') + 1))->SetParent(parent, false);
    }
    for (const char* path : {"FieldCommand/Potential", "FieldCommand/Skill"})
    {
        engine::SceneObject* button = engine::SceneObject::Create("Button");
        button->SetParent(hud->Find(path), false);
        button->AddComponent<engine::ui::UIBoxCollider>();
    }
    // Added once the buttons and their colliders stand, so the component finds a complete tree.
    hud->AddComponent<Ingame_Basic>();
    ASSERT_TRUE(
        TessInputManager::Instance()->ParseSettingFile("BASIC_USE_POTENTIAL=G,\nBASIC_USE_FIELD_SKILL=T,\n"));
    IdleStateKeyController keys;
    Record(keys);
    // True when the controller consumed the press. The key is released before returning, so a
    // second press of the same key counts as a new one.
    const auto press = [&](engine::KeyCode key)
    {
        key_frames::Press(key);
        keys.ProcessInput();
        key_frames::Release(key);
        return Reached() == 0;
    };
    EXPECT_TRUE(press(engine::KeyCode::G)) << "the potential acts";
    EXPECT_TRUE(keys.IsUsedPotential);
    EXPECT_TRUE(press(engine::KeyCode::T)) << "the field-skill key is consumed";
    EXPECT_FALSE(keys.IsUsedPotential) << "and clears the mark";
    EXPECT_TRUE(press(engine::KeyCode::T));
    EXPECT_FALSE(keys.IsUsedPotential);

    hud->Find("FieldCommand/Skill/Button")->GetComponent<engine::ui::UIBoxCollider>()->SetEnabled(false);
    // Set by hand, as no potential is used here. The disabled button ends the handling before the
    // mark is cleared, so the mark is still there afterwards.
    keys.IsUsedPotential = true;
    EXPECT_TRUE(press(engine::KeyCode::T)) << "a disabled button takes the key and does nothing";
    EXPECT_TRUE(keys.IsUsedPotential);
}

TEST_F(StateKeyControllersTest, TheMiniMapMovesOneAreaPerStickPush)
{
    MiniMapStateKeyController keys;
    Record(keys);
    // Entering makes the controller wait for the stick to rest, which is why the first step below,
    // already at 1.0, moves nothing.
    keys.EnterState();
    struct Step
    {
        const char* what;
        float stick;
        bool moved;
        bool waitsForRest;
    };
    // The order matters, as preAxiPressed carries over from step to step. The push of 0.2 neither
    // moves nor starts a wait, so 0.6 works right after it, while 0.9 is ignored until the stick
    // has rested. The sign plays no part: -0.5 counts as a push.
    const Step steps[] = {
        {"held while the map opened", 1.0f, false, true},
        {"back at rest", 0.0f, false, false},
        {"a push shorter than 0.3", 0.2f, false, false},
        {"a push", 0.6f, true, true},
        {"held on", 0.9f, false, true},
        {"back at rest", 0.0f, false, false},
        {"the next push", -0.5f, true, true},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        key_frames::Axis("Horizontal", step.stick);
        keys.ProcessInput();
        EXPECT_EQ(Reached(), step.moved ? 0 : 1) << "a move consumes the frame";
        EXPECT_EQ(keys.preAxiPressed, step.waitsForRest);
    }
    // The last step left the controller waiting for rest; without this frame at 0 the arrow key
    // would be ignored.
    key_frames::Axis("Horizontal", 0.0f);
    keys.ProcessInput();
    EXPECT_EQ(Reached(), 1);
    key_frames::Press(engine::KeyCode::RightArrow);
    keys.ProcessInput();
    EXPECT_EQ(Reached(), 0) << "the arrow key pushes as the stick does";
}

TEST_F(StateKeyControllersTest, TheHackingStateAnswersGameOverDuringThePasscodeEnding)
{
    HackingStateKeyController keys;
    EXPECT_EQ(keys.CheckState(), IngameState::BASIC);
    // The same controller is asked again without entering the state anew: CheckState reads the
    // current mode at each call.
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PASSCODE);
    EXPECT_EQ(keys.CheckState(), IngameState::GAME_OVER);
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYING);
    EXPECT_EQ(keys.CheckState(), IngameState::BASIC);
}

} // namespace
