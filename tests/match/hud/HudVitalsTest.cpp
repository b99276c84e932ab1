// The main HUD on its own template: its subscriptions and tear-down, the cut-out anchors, and the
// vitals, experience, stance and clock it shows.
#include "../session/MatchStartFixture.h"

#include "core/QeUserConfig.h"
#include "data/GameDB.h"
#include "data/tables/BattleDB.h"
#include "data/tables/FieldTypeDB.h"
#include "engine/json/RecordWrite.h"
#include "engine/ui/UIWidget.h"
#include "match/hud/Ingame_Basic.h"
#include "match/presentation/effects/BloodEffect.h"
#include "match/presentation/EffectManager.h"
#include "match/presentation/EventEffect.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "ui/widgets/LobbyCustomAnchor.h"

#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>

namespace
{

namespace M = Varnholt::Model;

// Tests enter the match through EnterMatch, which may return null and so is checked by each
// caller, and then call the HUD's setters directly. A test that needs its own table puts it into
// GameDB before entering, as the clock and stance tests do. RecordLog and HudEventHandlers go
// through Ingame::inst, so they come after the entry.
class HudVitals : public match_test::MatchStartFixture
{
protected:
    // The tables and the cut-out setting are process-wide and would carry over into the next test,
    // so they are put back here even for tests that never touched them.
    void TearDown() override
    {
        GameDB::battle.reset();
        GameDB::fieldType.reset();
        QeUserConfig::Instance().SetDisplayCutout(false);
        match_test::MatchStartFixture::TearDown();
    }

    // The match root first (as the real scene has it), then the screen; the HUD shown.
    Ingame_Basic* EnterMatch(PlayMode mode = PlayMode::NORMAL)
    {
        EnterLobby();
        // The field character has to be given a value before its nickname can be written through
        // it, and the finished data goes to Ingame::Init before the match scene is entered.
        M::MyInfoData data;
        data.mode = static_cast<int32_t>(mode);
        data.fieldCharacter = M::FieldCharacter{};
        data.fieldCharacter->userNickname = "Wren";
        Ingame::Init(data);
        EnterMatchScene();
        Ingame_Basic* hud = Ingame_Basic::Instance();
        // A missing HUD is passed on as null instead of asserted here, because a fatal gtest
        // assertion needs a function that returns void.
        if (hud != nullptr)
        {
            hud->open();
            RunFrames(2);
        }
        return hud;
    }

    // The player context's vitals, which the first change of each vital starts from.
    static void Vitals(float health, float maxHealth, float stamina = 0, float maxStamina = 0)
    {
        // Written straight into the player context, with no call to the HUD, so nothing on the
        // screen is asked to change until the test calls SetHealth or SetStamina itself.
        M::CharacterAbility& ability = Ingame::inst->player().ability;
        ability.health = health;
        ability.maxHealth = maxHealth;
        ability.stamina = stamina;
        ability.maxStamina = maxStamina;
    }

    // Texts of the action log in the order they were raised, counted from the RecordLog call, so
    // lines from entering the match are not in it.
    std::vector<std::string> actionLog;
    // Declared after actionLog and so destroyed before it: the handler writes into that vector
    // through the fixture pointer it captured.
    engine::Subscription logged;
    void RecordLog()
    {
        logged = Ingame::inst->eventManager().OnActionLog.Subscribe(
            [this](AllLogType, const std::string& text, const std::string&) { actionLog.push_back(text); });
    }

    // Handlers on the events the HUD listens to, summed.
    static size_t HudEventHandlers()
    {
        // The sum takes in handlers of other listeners too, so the bare number means little. Tests
        // compare it before and after the HUD goes. There are 23 events here and the sum falls by
        // 28, so at least one event loses more than one handler.
        const IngameEventManager& bus = Ingame::inst->eventManager();
        return bus.OnEquipmentsUpdated.HandlerCount() + bus.OnUpdateInventory.HandlerCount() +
               bus.OnUpdateCharacterHealth.HandlerCount() + bus.OnUpdateCharacterStamina.HandlerCount() +
               bus.OnUpdateCharacterLevelAndExp.HandlerCount() + bus.OnUpdateCharacterStance.HandlerCount() +
               bus.OnUpdateBattleAbility.HandlerCount() + bus.OnUpdateSkillStatus.HandlerCount() +
               bus.OnStartSkillCooltime.HandlerCount() + bus.OnChangeSkillButton.HandlerCount() +
               bus.OnUseItem.HandlerCount() + bus.OnUpdateBattle.HandlerCount() +
               bus.OnUpdateEquipFamiliarity.HandlerCount() + bus.OnFieldStatusActivated.HandlerCount() +
               bus.OnFieldStatusDeactivated.HandlerCount() + bus.OnFieldEffectForceDeactivated.HandlerCount() +
               bus.OnStatusEffectActivated.HandlerCount() + bus.OnStatusEffectDeactivated.HandlerCount() +
               bus.OnUpdateHealthStatus.HandlerCount() + bus.OnAnimationUpdate.HandlerCount() +
               bus.OnAnimationSetTrigger.HandlerCount() + bus.OnEnemyUpdated.HandlerCount() +
               bus.OnResetStatus.HandlerCount();
    }
};

TEST_F(HudVitals, TheHudListensToItsEventsAndLeavesNoHandlerWhenDestroyed)
{
    Ingame_Basic* hud = EnterMatch();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->p_subscriptionCount(), 28u);
    // Measured while the HUD is alive. The check below needs an exact fall of 28, so both a
    // handler left behind and a foreign one taken along would fail it.
    const size_t withHud = HudEventHandlers();
    engine::Destroy(hud, 0.0);
    RunFrames(1);
    EXPECT_EQ(Ingame_Basic::Instance(), nullptr);
    EXPECT_EQ(HudEventHandlers(), withHud - 28) << "every handler of the HUD is gone";
    // A raise after the tear-down reaches no HUD.
    Ingame::inst->eventManager().UpdateCharacterHealth(-10, 50, 100);
}

// One mode to enter with, and one expectation that holds for both the chat and the emoji button.
struct ChatCase
{
    PlayMode mode;
    bool bound;
};

class HudChatBinding : public HudVitals, public ::testing::WithParamInterface<ChatCase>
{
};

TEST_P(HudChatBinding, ChatAndEmojiAreUnboundInTheAiAndTutorialModes)
{
    Ingame_Basic* hud = EnterMatch(GetParam().mode);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->p_chatBound(), GetParam().bound);
    EXPECT_EQ(hud->p_emojiBound(), GetParam().bound);
}

// The normal mode is the counter-example: without it, a HUD that never binds the buttons would
// pass too.
INSTANTIATE_TEST_SUITE_P(Modes, HudChatBinding,
                         ::testing::Values(ChatCase{PlayMode::NORMAL, true}, ChatCase{PlayMode::AI, false},
                                           ChatCase{PlayMode::TUTORIAL, false}));

TEST_F(HudVitals, TheCutoutAnchorsFollowTheirTable)
{
    Ingame_Basic* hud = EnterMatch();
    ASSERT_NE(hud, nullptr);
    auto* status = hud->Owner()->Find("CharacterStatus")->GetComponent<engine::ui::UIWidget>();
    auto* chat = hud->Owner()->Find("InfoCommand/Buttons/Btn_Chat")->GetComponent<engine::ui::UIWidget>();
    // A log widget is added by hand and registered in customAnchors, so that ChangeAnchors has an
    // "ActionLog" entry to place beside the anchors of the template.
    engine::SceneObject* logObject = engine::SceneObject::Create("Log", hud->Owner());
    auto* logWidget = logObject->AddComponent<engine::ui::UIWidget>();
    auto* logAnchor = logObject->AddComponent<LobbyCustomAnchor>();
    logAnchor->AnchorType = "ActionLog";
    hud->customAnchors.emplace_back(logAnchor);
    using engine::ui::Side;
    // Read before any change, so the chat check further down compares with the layout's own value
    // and needs no fixed number.
    const float chatLeft = chat->Anchor(Side::Left).absolute;

    // The first call runs with the cut-out off and the second with it on. The same HUD gives 0 and
    // then 660, so the setting has to be read again on each call.
    hud->ChangeAnchors();
    EXPECT_EQ(status->Anchor(Side::Left).absolute, 0.0f) << "the setting is off";

    QeUserConfig::Instance().SetDisplayCutout(true);
    hud->ChangeAnchors();
    // Left and right move together and stay 100 apart: 660 and 760 for the status block.
    EXPECT_EQ(status->Anchor(Side::Left).absolute, 660.0f);
    EXPECT_EQ(status->Anchor(Side::Right).absolute, 760.0f);
    EXPECT_EQ(chat->Anchor(Side::Left).absolute, chatLeft) << "a chat anchor keeps its place";
    EXPECT_EQ(logWidget->Anchor(Side::Left).relative, 0.5f);
    EXPECT_EQ(logWidget->Anchor(Side::Left).absolute, -50.0f);
    EXPECT_EQ(logWidget->Anchor(Side::Top).absolute, 180.0f);
    EXPECT_EQ(logWidget->Anchor(Side::Bottom).absolute, 80.0f);
}

TEST_F(HudVitals, HealthShowsItsValueAndTheEffectPictureBySizeOfChange)
{
    // before is the resting value the change starts from, always out of 100; current and max are
    // the change under test; fill is where both bars must come to rest.
    struct Case
    {
        const char* name;
        float before;
        float current;
        float max;
        const char* text;
        float fill;
        bool effectShown;
    };
    // The numbers follow from clamping. 49.95 is a change of only 0.05, and its text drops the
    // fraction to 49 while the bar keeps 0.4995. 150 of 100 is held at 100. A maximum of -5 is
    // shown as 1 with a value of 0, and a maximum of 0 as "0 / 0" with an empty bar.
    const Case cases[] = {
        {"a loss of 20", 100, 80, 100, "80 / 100", 0.8f, true},
        {"a change below 0.1", 50, 49.95f, 100, "49 / 100", 0.4995f, false},
        {"above the maximum", 100, 150, 100, "100 / 100", 1.0f, true},
        {"10 of -5", 100, 10, -5, "0 / 1", 0.0f, true},
        {"a maximum of 0", 100, 50, 0, "0 / 0", 0.0f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Ingame_Basic* hud = EnterMatch();
        ASSERT_NE(hud, nullptr);
        // Context and HUD both start from the same value, and two seconds let the bars come to
        // rest there, so what follows is measured from one change alone.
        Vitals(c.before, 100);
        hud->SetHealth(c.before, 100);
        RunFor(2.0);
        hud->SetHealth(c.current, c.max);
        // Text and effect picture are read with no frame in between: both must be right as soon as
        // SetHealth returns, while the bars get three seconds to arrive.
        EXPECT_EQ(hud->p_healthText(), c.text);
        EXPECT_EQ(hud->p_healthEffectShown(), c.effectShown);
        RunFor(3.0);
        // A maximum of 0 can lead to 0 divided by 0, so NaN is asked for by name, which gives a
        // clearer failure than the distance check below.
        EXPECT_FALSE(std::isnan(hud->p_healthResultBar()));
        EXPECT_NEAR(hud->p_healthResultBar(), c.fill, 1e-4f);
        EXPECT_NEAR(hud->p_healthEffectBar(), c.fill, 1e-4f);
    }
}

// Low health twinkles the result bar's picture between its colours; health back above a fifth
// calms it to its green.
TEST_F(HudVitals, LowHealthTwinklesTheResultBarsPicture)
{
    Ingame_Basic* hud = EnterMatch();
    ASSERT_NE(hud, nullptr);
    engine::SceneObject* object = hud->Owner()->Find("CharacterStatus/Container/HealthObject/HealthResult/Fill");
    ASSERT_NE(object, nullptr);
    const auto* fill = object->GetComponent<engine::ui::UIWidget>();
    ASSERT_NE(fill, nullptr);
    // Taken before health drops. The last check compares with it exactly, so the colour has to be
    // fully back after the quarter second and not merely close.
    const engine::Color calm = fill->GetColor();
    // 10 of 100 lies under the fifth at which the twinkling starts, and the later 90 of 100 lies
    // well over it.
    Vitals(10, 100);
    hud->SetHealth(10, 100);
    RunFor(0.25);
    EXPECT_NE(fill->GetColor(), calm) << "half-way to the warning colour";
    Vitals(90, 100);
    hud->SetHealth(90, 100);
    RunFor(0.25);
    EXPECT_EQ(fill->GetColor(), calm);
}

TEST_F(HudVitals, StaminaShowsTheEffectPictureForAGainOrALossOfEight)
{
    Ingame_Basic* hud = EnterMatch();
    ASSERT_NE(hud, nullptr);
    Vitals(100, 100, 50, 100);
    hud->SetStamina(50, 100);
    // Each call is measured against the one before it, with no frame between: 50 to 43 is 7 and
    // stays under the limit, 43 to 35 is 8 and reaches it.
    hud->SetStamina(43, 100);
    EXPECT_FALSE(hud->p_staminaEffectShown()) << "a loss of 7";
    hud->SetStamina(35, 100);
    EXPECT_TRUE(hud->p_staminaEffectShown()) << "a loss of 8";
    hud->SetStamina(36, 100);
    EXPECT_TRUE(hud->p_staminaEffectShown()) << "a gain of 1";
    EXPECT_EQ(hud->p_staminaText(), "36 / 100");
    hud->SetStamina(10, 0);
    EXPECT_EQ(hud->p_staminaText(), "0 / 0");
    RunFor(3.0);
    EXPECT_FALSE(std::isnan(hud->p_staminaResultBar())) << "a maximum of 0 gives an empty bar";
    EXPECT_EQ(hud->p_staminaResultBar(), 0.0f);
}

TEST_F(HudVitals, TwoLossesInOneFrameDropTheResultAtOnceAndSlideTheEffectToTheSecond)
{
    Ingame_Basic* hud = EnterMatch();
    ASSERT_NE(hud, nullptr);
    Vitals(100, 100);
    hud->SetHealth(100, 100);
    RunFor(1.0);
    // Both losses fall between two frames. The result bar is already at the second value, 0.6,
    // while the effect bar still stands at the full 1.0 from which the slide has to start.
    hud->SetHealth(80, 100);
    hud->SetHealth(60, 100);
    EXPECT_FLOAT_EQ(hud->p_healthResultBar(), 0.6f);
    EXPECT_FLOAT_EQ(hud->p_healthEffectBar(), 1.0f) << "the effect bar waits a frame";
    EXPECT_EQ(hud->p_healthEffectColor(), engine::Color::FromRgba32({165, 46, 42, 255}));
    // Five frames are enough to set the effect bar moving but not to bring it home, so its value
    // must lie strictly between 0.6 and 1.0.
    RunFrames(5);
    EXPECT_GT(hud->p_healthEffectBar(), 0.6f) << "it runs down, not jumps";
    EXPECT_LT(hud->p_healthEffectBar(), 1.0f);
    RunFor(3.0);
    EXPECT_FLOAT_EQ(hud->p_healthEffectBar(), 0.6f);
    // The blood picture follows the same 60 of 100: level 2 on the HUD and SCRATCHED on the effect
    // itself.
    EXPECT_EQ(hud->p_bloodLevel(), 2);
    ASSERT_NE(BloodEffect::Instance(), nullptr);
    EXPECT_EQ(BloodEffect::Instance()->p_currentStatus(), Varnholt::Model::HealthStatus::SCRATCHED);

    // A gain shows on the effect bar at once and the result bar runs up to it.
    hud->SetHealth(90, 100);
    // For a gain the two bars change roles: the effect bar jumps to 0.9 and the result bar is the
    // one that takes time.
    EXPECT_FLOAT_EQ(hud->p_healthEffectBar(), 0.9f);
    EXPECT_EQ(hud->p_healthEffectColor(), engine::Color::FromRgba32({243, 249, 154, 255}));
    RunFor(3.0);
    EXPECT_FLOAT_EQ(hud->p_healthResultBar(), 0.9f);

    // A gain and a loss back to the shown value in one frame: the effect bar still comes down.
    hud->SetHealth(100, 100);
    // The gain put the effect bar at 1.0, and this loss ends on the 0.9 that was shown before. The
    // slide must still run although the value has not changed over the frame as a whole.
    hud->SetHealth(90, 100);
    RunFor(3.0);
    EXPECT_FLOAT_EQ(hud->p_healthEffectBar(), 0.9f);
    EXPECT_FLOAT_EQ(hud->p_healthResultBar(), 0.9f);
}

TEST_F(HudVitals, ALevelUpStepRunsToTheTopRestartsWithTheEffectAndTheNextStepWaits)
{
    Ingame_Basic* hud = EnterMatch();
    ASSERT_NE(hud, nullptr);
    std::vector<std::string> motions;
    const engine::Subscription played = Ingame::inst->eventManager().OnAnimationUpdate.Subscribe(
        [&](std::string clip) { motions.push_back(clip); });
    EXPECT_EQ(hud->p_levelText(), "1") << "the first fill replaced the layout's \"?\"";
    // The flag says whether the step is a level-up. Here it is false, so the bar runs to 0.4 and
    // the level 2 that is passed along does not reach the label.
    hud->OnUpdateCharacterLevelAndExp(2, 0.4f, false);
    RunFor(2.0);
    ASSERT_NEAR(hud->p_expBar(), 0.4f, 1e-4f);
    EXPECT_EQ(hud->p_levelText(), "1") << "past the first fill only a level-up step changes the label";

    hud->OnUpdateCharacterLevelAndExp(3, 0.3f, true);
    // Sent while the level-up step is still playing, so it has to wait its turn. The bar goes from
    // 0.4 to the top, restarts at 0, runs to 0.3 and only then on to 0.5.
    hud->SetExpPercent(0.5f, false);
    EXPECT_EQ(hud->p_levelText(), "1") << "the label waits for the bar";
    RunFor(0.5);
    EXPECT_GT(hud->p_expBar(), 0.4f);
    // 0.6 of bar at 0.025 a fixed step, then the level-up and its 1 s wait.
    RunFor(1.0);
    // Label, level-up effect and success motion all belong to the moment the bar reaches the top:
    // 0.6 divided by 0.025 is 24 fixed steps after the start.
    EXPECT_EQ(hud->p_levelText(), "3");
    EXPECT_EQ(EffectManager::Instance()->p_levelUpCount(), 1);
    EXPECT_EQ(motions, std::vector<std::string>{"E_success"});
    EXPECT_LT(hud->p_expBar(), 0.3f) << "restarted at 0 and waiting";
    RunFor(3.0);
    EXPECT_NEAR(hud->p_expBar(), 0.5f, 1e-4f) << "the second step followed";
    EXPECT_FALSE(hud->p_isPlayingExp());
}

TEST_F(HudVitals, TheClockWarnsAtFifteenAndSoundsTheSirenAtTen)
{
    auto areas = engine::json::ReadText<FieldTypeDB::Model>(
        R"({"fields": [], "restrictFieldTimes": [{"stp": 0, "ldu": 300}, {"stp": 1, "ldu": 240}]})");
    ASSERT_TRUE(areas.HasValue());
    GameDB::fieldType = std::make_shared<const FieldTypeDB>(std::move(areas.Value()));
    Ingame_Basic* hud = EnterMatch();
    ASSERT_NE(hud, nullptr);
    RecordLog();
    EventEffect* banners = EventEffect::Instance();
    ASSERT_NE(banners, nullptr);
    // Queued and already shown banners are added together, so one that moves from the queue to the
    // history between two checks is still counted. The number before the first ShowTime is the
    // base that sirens() subtracts.
    const size_t queued = banners->p_queuedCount() + banners->p_shownHistory().size();
    auto sirens = [&] { return banners->p_queuedCount() + banners->p_shownHistory().size() - queued; };

    // 16 is the last second before the warning, which pins the limit at exactly 15; 12 and 10 do
    // the same for the siren.
    hud->ShowTime(16);
    EXPECT_EQ(hud->p_minimapState(), Ingame_Basic::MINIMAP_STATE::Safe);
    EXPECT_TRUE(actionLog.empty());
    hud->ShowTime(15);
    EXPECT_EQ(actionLog.size(), 1u) << "the warning line";
    EXPECT_EQ(hud->p_minimapState(), Ingame_Basic::MINIMAP_STATE::Warning);
    hud->ShowTime(12);
    EXPECT_EQ(actionLog.size(), 1u) << "once";
    EXPECT_EQ(sirens(), 0u);
    hud->ShowTime(10);
    EXPECT_EQ(sirens(), 1u) << "the siren";
    EXPECT_EQ(hud->p_minimapState(), Ingame_Basic::MINIMAP_STATE::Danger);
    // 9 must not sound a second siren, and 20 brings the state back to Safe without a new banner
    // or log line.
    hud->ShowTime(9);
    hud->ShowTime(20);
    EXPECT_EQ(hud->p_minimapState(), Ingame_Basic::MINIMAP_STATE::Safe);
    EXPECT_EQ(sirens(), 1u);
    EXPECT_EQ(actionLog.size(), 1u);

    // 65 seconds are one minute and five, with the seconds padded to two digits.
    hud->ShowTime(65);
    EXPECT_EQ(hud->p_timeText(), "1:05");
    EXPECT_EQ(hud->GetTimer(), 65);
    // 0 lies below both limits, yet it must not turn the state to Danger: the Safe left by 65
    // stays.
    hud->ShowTime(0);
    EXPECT_EQ(hud->p_timeText(), "0:00");
    EXPECT_EQ(hud->GetTimer(), 0);
    EXPECT_EQ(hud->p_minimapState(), Ingame_Basic::MINIMAP_STATE::Safe) << "0 leaves the state";
}

TEST_F(HudVitals, TheFakeTimerCountsThreeTwoOneAndHidesTheClock)
{
    Ingame_Basic* hud = EnterMatch();
    ASSERT_NE(hud, nullptr);
    hud->ShowFakeTime(3);
    std::vector<std::string> shown{hud->p_timeText()};
    for (int second = 0; second < 3; ++second)
    {
        RunFor(1.0);
        // A text is noted only when it differs from the last one. After the third second the clock
        // is hidden and its text is still "0:01", so no fourth entry appears.
        if (shown.back() != hud->p_timeText())
            shown.push_back(hud->p_timeText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"0:03", "0:02", "0:01"}));
    EXPECT_FALSE(hud->p_clockGroupShown());

    // A new countdown has to show the clock group again that the finished one hid. Stopped before
    // its first second is over, it keeps the text it started with.
    hud->ShowFakeTime(5);
    EXPECT_TRUE(hud->p_clockGroupShown());
    hud->StopFakeTimer();
    RunFor(2.0);
    EXPECT_EQ(hud->p_timeText(), "0:05") << "stopped by name";
}

TEST_F(HudVitals, TheStanceLineColoursABetterFindAndASmallerChanceToBeFoundGreen)
{
    auto battle = std::make_shared<BattleDB>();
    // The one row of the table, with stance type 1, is the one the change to BATTLE must find. 0.1
    // becomes +10% and -0.05 becomes -5%.
    CharacterStanceData attack;
    attack.stanceType = 1;
    attack.findEnemyRate = 0.1f;
    attack.befindEnemyRate = -0.05f;
    battle->battleData.stances = {attack};
    GameDB::battle = battle;
    Ingame_Basic* hud = EnterMatch();
    ASSERT_NE(hud, nullptr);
    RecordLog();
    hud->UpdateCharacterStance(CharacterStance::BATTLE);
    ASSERT_EQ(actionLog.size(), 1u);
    // The signs are opposite but both parts carry the same green, since being found less often is
    // as much a gain as finding more.
    EXPECT_EQ(actionLog[0], "공격태세로 변경! ([69E291]적 발견 [b]+10%[/b][-] / [69E291]발견될 확률 [b]-5%[/b][-])");
    EXPECT_EQ(hud->p_stanceIcon(), "Ingame_Main_Icon_Stance_Attack");
    // A change of 0 gets a colour of its own, neither a gain nor a loss.
    EXPECT_EQ(Ingame_Basic::GetStanceColor(0, false), "[C3BEACFF]");
}

} // namespace
