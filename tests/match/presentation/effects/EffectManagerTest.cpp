/*
 * Drives the match screen's effect layer through its public calls and checks which parts are
 * visible, which sounds start and when each effect ends. The fixture builds a sound rig, the match
 * state, a map background and then the layer itself, so each test begins with a woken layer and an
 * empty sound log. Tests call an effect, advance time with RunFor, then read the scene tree, the
 * recorded sounds and the collected animation names. The waits add up, so many checks depend on
 * the total time since the effect started.
 */
#include "match/presentation/EffectManager.h"

#include "../../hud/MatchTemplateFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Tween.h"
#include "engine/model2d/ModelRuntimes.h"
#include "engine/runtime/SceneObject.h"
#include "engine/sound/RecordingSoundEngine.h"
#include "engine/ui/UIDump.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteAnimation.h"
#include "match/Ingame.h"
#include "match/presentation/BackGroundMapEffect.h"
#include "match/presentation/effects/DamageEffect.h"
#include "match/presentation/effects/DamageNumber.h"
#include "match/presentation/effects/ExpEffect.h"
#include "match/presentation/effects/LanternFX_PlayControl.h"
#include "match/presentation/effects/ParticleScaleManager.h"
#include "match/state/IngameEventManager.h"
#include "resources/QeResourceManager.h"
#include "resources/sound/QeSoundManager.h"
#include "support/SoundRig.h"
#include "tutorial/QeTutorialManager.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Fx = QeE_SOUND_FX_TYPE;

// The effect layer made from its shipped template, on a match root, with a recording sound
// engine and a map background to shake.
class EffectManagerTest : public match_test::MatchTemplateFixture
{
protected:
    // The base fixture comes first because the rig is built on its world. An ASSERT that fails
    // here ends SetUp early, and gtest then skips the test body, so the tests can use root and
    // effects without checking them again.
    void SetUp() override
    {
        MatchTemplateFixture::SetUp();
        sound = std::make_unique<SoundRig>(world);
        // The kill count test looks for this path among the started events, so it is registered
        // here before a test can trigger an announcement.
        sound->Engine().AddEvent("event:/Announce/Default/alarm_kill", {{"0", 1.5}, {"8", 3.5}});
        Ingame::Init(Varnholt::Model::MyInfoData{});
        background = engine::SceneObject::Create("BackGroundMapEffect")->AddComponent<BackGroundMapEffect>();
        auto source = Resources().LoadPrefab("UIB_EffectManager", QeE_PRELOAD_TYPE::None);
        ASSERT_NE(source, nullptr);
        root = source->Instantiate(nullptr);
        effects = root->GetComponent<EffectManager>();
        ASSERT_NE(effects, nullptr);
        ASSERT_EQ(EffectManager::Instance(), effects);
        // Collects the animation names the layer sends out through the match's event manager. The
        // lambda captures this, so the subscription must not outlive the fixture; TearDown drops
        // it first.
        clips = Ingame::inst->eventManager().OnAnimationUpdate.Subscribe(
            [this](const std::string& clip) { animations.push_back(clip); });
        // Comes last, so sounds started while the layer was being made do not count as sounds of
        // the test.
        sound->ClearLog();
    }
    // The tutorial flag is static and would carry over into the next test if the kill count test
    // left it set. The subscription and the rig go before the base fixture takes down the world
    // they were made on.
    void TearDown() override
    {
        QeTutorialManager::isTutorial = false;
        clips = {};
        sound.reset();
        MatchTemplateFixture::TearDown();
    }

    // Paths are relative to the layer's root, as in "HighDepth/Kill". Most callers use the result
    // at once, so a renamed part in the template has to be renamed here too.
    engine::SceneObject* Part(const std::string& path) const { return root->Find(path); }
    // Reads the part's own active flag and not that of its parents. A path that finds nothing also
    // answers false, so a hidden part and an absent one look the same here.
    bool Shown(const std::string& path) const
    {
        const engine::SceneObject* part = Part(path);
        return part != nullptr && part->ActiveSelf();
    }
    std::vector<Fx> Sounds() const { return sound->StartedEffects(); }
    // Goes through the DamageEffect singleton and dereferences its Hit number, so it may be called
    // only while the layer is alive.
    DamageNumber& HitNumber() const { return *DamageEffect::Instance()->Hit.Get(); }

    std::unique_ptr<SoundRig> sound;
    BackGroundMapEffect* background = nullptr;
    engine::SceneObject* root = nullptr;
    EffectManager* effects = nullptr;
    // Holds the animation subscription for as long as the test runs; assigning an empty one ends
    // it.
    engine::Subscription clips;
    std::vector<std::string> animations;
};

// Checks the state straight after instantiation, before any frame has been run by the test. The
// lantern exists but is off, and the coin is hidden until an experience effect asks for it.
TEST_F(EffectManagerTest, TheLayerWakesWithItsPartsTheLanternStoppedAndTheCoinHidden)
{
    EXPECT_TRUE(effects->IsStaticPanel());
    ASSERT_NE(effects->p_highDepth(), nullptr);
    LanternFX_PlayControl* lantern = effects->p_lantern();
    ASSERT_NE(lantern, nullptr) << "the basic lantern when the player has none";
    EXPECT_EQ(lantern->Owner()->Parent(), effects->p_highDepth());
    EXPECT_FALSE(effects->p_lanternOn());
    EXPECT_FALSE(Shown("HighDepth/GoCoin"));
    EXPECT_NE(effects->mono(), nullptr);
    EXPECT_EQ(DamageEffect::Instance()->Owner()->Parent(), root);
    // A warning with this tag would mean that making the layer from its template did not go
    // smoothly; the whole log is printed when that happens.
    EXPECT_FALSE(logs->Contains(engine::LogLevel::Warning, "[ObjectTemplate]")) << logs->Text();

    // The argument becomes the animator's speed unchanged: 0.95 in, 0.95 out.
    effects->PlayLantern(0.95f);
    EXPECT_TRUE(effects->p_lanternOn());
    EXPECT_FLOAT_EQ(lantern->p_animator()->Speed(), 0.95f);
    effects->StopLantern();
    EXPECT_FALSE(effects->p_lanternOn());
}

// Walks the edges of the digit display and of the announcement. A count of 9 uses one digit and is
// announced, 10 uses two and is silent, and 0 shows its digit without a voice. A monster kill or a
// running tutorial leaves both digits transparent and plays nothing, although the banner itself
// still appears.
TEST_F(EffectManagerTest, TheKillCountShowsItsDigitsAndOneToNineKillsAreAnnounced)
{
    struct Case
    {
        int32_t kills;
        bool monster;
        bool tutorial;
        // Expected alpha of the two digit sprites: 1 when the digit shows, 0 when it is hidden.
        float ones, tens;
        // Null means that the sprite name is not checked, because the digit is transparent in that
        // case.
        const char* onesSprite;
        bool announced;
    };
    const std::vector<Case> cases = {
        {9, false, false, 1, 0, "Number_9", true},   {10, false, false, 1, 1, "Number_0", false},
        {0, false, false, 1, 0, "Number_0", false},  {1, false, false, 1, 0, "Number_1", true},
        {4, true, false, 0, 0, nullptr, false},      {4, false, true, 0, 0, nullptr, false},
    };
    auto* ones = Part("HighDepth/Kill/Icon_KillCount1")->GetComponent<engine::ui::UISprite>();
    auto* tens = Part("HighDepth/Kill/Icon_KillCount10")->GetComponent<engine::ui::UISprite>();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.kills) + (c.monster ? " monster" : "") + (c.tutorial ? " tutorial" : ""));
        QeTutorialManager::isTutorial = c.tutorial;
        // The cases share one sound manager. Stopping the queue before clearing the log keeps one
        // case's announcement out of the next case's count.
        sound->Manager().StopQueueSound();
        sound->ClearLog();
        // Muted for all cases, so an announced case also proves that the voice does not obey the
        // mute flag.
        effects->SetMuteSound(true);
        effects->OnStartKillEffect(c.kills, c.monster);
        EXPECT_TRUE(Shown("HighDepth/Kill"));
        EXPECT_FLOAT_EQ(ones->Alpha(), c.ones);
        EXPECT_FLOAT_EQ(tens->Alpha(), c.tens);
        if (c.onesSprite != nullptr)
        {
            EXPECT_EQ(ones->SpriteName(), c.onesSprite);
        }
        EXPECT_EQ(Part("HighDepth/Kill")->GetComponent<engine::Animator>()->CurrentState(), "Kill");
        EXPECT_EQ(sound->Engine().Starts().size(), c.announced ? 1u : 0u) << "the voice plays even when muted";
        if (c.announced)
        {
            EXPECT_EQ(sound->Engine().Starts().front().path, "event:/Announce/Default/alarm_kill");
        }
        // Hides the banner at once, without waiting for its animation, so the next case has to
        // show it again by itself.
        effects->ActiveFalseKillEffect();
        EXPECT_FALSE(Shown("HighDepth/Kill"));
    }
    // The cases after 10 have a transparent tens digit and do not touch its sprite, so the name
    // set for 10 is still there at the end.
    EXPECT_EQ(tens->SpriteName(), "Number_1") << "10 kills: tens digit 1";
    // The kill animation hides the banner at its end.
    effects->OnStartKillEffect(2, false);
    RunFor(2.0);
    EXPECT_FALSE(Shown("HighDepth/Kill"));
}

TEST_F(EffectManagerTest, TheTrapPlaysForOneAndAHalfSecondsWithItsHitNumberAndCallsBackOnce)
{
    int calls = 0;
    effects->OnStartTrapEffect(12, [&] { ++calls; });
    EXPECT_TRUE(effects->IsPlayingTrap());
    EXPECT_TRUE(Shown("Attack_Trap"));
    // The background turns its picture, not its own object.
    engine::SceneObject* picture = background->p_transBackGround();
    ASSERT_NE(picture, nullptr);
    RunFor(0.45);
    EXPECT_FALSE(engine::Tweens::IsTweening(picture));
    RunFor(0.1);
    EXPECT_TRUE(engine::Tweens::IsTweening(picture)) << "the map shakes at 0.5 s";
    EXPECT_FALSE(Shown("HitFlash"));
    RunFor(0.15);
    EXPECT_TRUE(Shown("HitFlash"));
    EXPECT_TRUE(HitNumber().Owner()->ActiveSelf());
    // A damage of 12 is shown as a loss, with a minus sign.
    EXPECT_EQ(HitNumber().p_text(), "-12");
    EXPECT_FALSE(HitNumber().critical->Owner()->ActiveSelf());
    EXPECT_EQ(animations, std::vector<std::string>{"damage"});
    // At 0.70 s the number is already up but the sound is not, which places the sound between 0.70
    // s and 0.90 s.
    EXPECT_TRUE(Sounds().empty());
    RunFor(0.2);
    EXPECT_EQ(Sounds(), std::vector<Fx>{Fx::SEARCH_TRAP});
    RunFor(0.6);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(effects->IsPlayingTrap());
    RunFor(0.1);
    EXPECT_EQ(calls, 1) << "1.55 s in all";
    EXPECT_FALSE(effects->IsPlayingTrap());
    EXPECT_FALSE(Shown("Attack_Trap"));
    EXPECT_FALSE(Shown("HitFlash"));
    // Runs well past the end to show that nothing left over from the sequence calls back a second
    // time.
    RunFor(2.0);
    EXPECT_EQ(calls, 1);
}

// Covers the ways a trap can end other than by running out: replaced by another trap, started on a
// hidden layer, or stopped from outside. In each of them the callback still has to come exactly
// once, since the caller may be waiting for it to go on.
TEST_F(EffectManagerTest, ASecondTrapDuringTheFirstOwesTheFirstItsCallback)
{
    int first = 0;
    int second = 0;
    effects->OnStartTrapEffect(5, [&] { ++first; });
    RunFor(0.6);
    effects->OnStartTrapEffect(7, [&] { ++second; });
    // Checked without running a frame: the second call itself settles the first trap's callback
    // before its own sequence begins.
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(effects->IsPlayingTrap());
    // The full duration is counted from the second call, with 0.05 s to spare. By then the first
    // trap's own end has passed too, so a leftover of it would show as first being 2.
    RunFor(EffectManager::kTrapEffectDuration + 0.05);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    // A hidden layer cannot run the sequence: the callback comes at once.
    root->SetActive(false);
    effects->OnStartTrapEffect(5, [&] { ++second; });
    EXPECT_EQ(second, 2);
    EXPECT_FALSE(effects->IsPlayingTrap());
    root->SetActive(true);

    // StopEffect hides a running trap; its sequence still ends the blur.
    effects->OnStartTrapEffect(5, [&] { ++first; });
    effects->StopEffect();
    EXPECT_FALSE(effects->IsPlayingTrap());
    // The playing flag drops with StopEffect, but the callback arrives only when the sequence has
    // run out, taking first from 1 to 2.
    RunFor(EffectManager::kTrapEffectDuration + 0.05);
    EXPECT_EQ(first, 2);
}

// Plays each effect unmuted and then muted on the same layer. Exhaustion, level-up, rest and
// stance fall silent, while the coin and the finds keep their sound. Eating, assist and banner
// start no effect sound in either pass, so an unexpected one would fail too.
TEST_F(EffectManagerTest, MutingSilencesOnlyTheLayersOwnSounds)
{
    struct Case
    {
        const char* name;
        std::function<void(EffectManager&)> play;
        std::vector<Fx> sounds;
        // True where SetMuteSound silences the effect.
        bool muteable;
    };
    const std::vector<Case> cases = {
        {"exhaustion", [](EffectManager& e) { e.OnStartExhaust(); }, {Fx::SEARCH_EXHAUSTED}, true},
        {"level-up", [](EffectManager& e) { e.OnStartLevelUp(); }, {Fx::EFFECT_LEVELUP}, true},
        {"resting health", [](EffectManager& e) { e.OnStartSetRestHp(true); }, {Fx::EFFECT_HP}, true},
        {"resting stamina", [](EffectManager& e) { e.OnStartSetRestSt(true); }, {Fx::EFFECT_STAMINA}, true},
        {"stance", [](EffectManager& e) { e.OnStartStanceEffect(1, 1); }, {Fx::COMMAND_STANCE}, true},
        {"the coin", [](EffectManager& e) { e.OnStartGetExpEffect(); }, {Fx::SEARCH_EXP}, false},
        {"a common find", [](EffectManager& e) { e.OnStartFindItem(ItemGrade::COMMON); }, {Fx::SEARCH_ITEM_LOW}, false},
        {"a rare find", [](EffectManager& e) { e.OnStartFindItem(ItemGrade::RARE); }, {Fx::SEARCH_ITEM_HIGH}, false},
        {"eating", [](EffectManager& e) { e.PlayEatHP(); }, {}, false},
        {"the assist", [](EffectManager& e) { e.ShowAssist(); }, {}, false},
        {"the banner", [](EffectManager& e) { e.OnStartBattleAppear(false); }, {}, false},
    };
    for (bool muted : {false, true})
    {
        effects->SetMuteSound(muted);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + (muted ? " muted" : ""));
            sound->ClearLog();
            c.play(*effects);
            // Only a muteable effect in the muted pass is expected to be silent. With muting on,
            // "exhaustion" gives an empty list, while "the coin" still gives SEARCH_EXP.
            EXPECT_EQ(Sounds(), muted && c.muteable ? std::vector<Fx>{} : c.sounds);
            // Lets a little time pass before the next effect, so the effects overlap but do not
            // all start in one frame.
            RunFor(0.1);
        }
    }
    // The list has grown since the first case of the unmuted pass, so the front entry belongs to
    // the exhaustion effect; reordering the cases would change it.
    EXPECT_EQ(animations.front(), "exhaustion");
    effects->OnStartExhaust();
    effects->ShowAssist();
    EXPECT_TRUE(Shown("HighDepth/Exhaust"));
    EXPECT_TRUE(Shown("HighDepth/Assist"));
    RunFor(2.0);
    EXPECT_FALSE(Shown("HighDepth/Exhaust")) << "its animation hides it";
    EXPECT_FALSE(Shown("HighDepth/Assist"));
}

// Three calls with the same value give three sounds, while the mark just stays visible. Stopping
// the rest hides both marks together, and passing false hides the one it belongs to.
TEST_F(EffectManagerTest, RestMarksSwitchOnlyWhenTheirVisibilityDiffersButEveryStepSounds)
{
    for (int second = 0; second < 3; ++second)
        effects->OnStartSetRestHp(true);
    EXPECT_EQ(Sounds(), (std::vector<Fx>{Fx::EFFECT_HP, Fx::EFFECT_HP, Fx::EFFECT_HP}));
    EXPECT_TRUE(Shown("HighDepth/RestHp"));
    EXPECT_FALSE(Shown("HighDepth/RestSt"));
    effects->OnStartSetRestSt(true);
    effects->StopRestEffect();
    EXPECT_FALSE(Shown("HighDepth/RestHp"));
    EXPECT_FALSE(Shown("HighDepth/RestSt"));
    effects->OnStartSetRestHp(true);
    effects->OnStartSetRestHp(false);
    EXPECT_FALSE(effects->p_restHpShown());
}

TEST_F(EffectManagerTest, TwoCoinsReplayAtOnceAndTheFirstStopEndsIt)
{
    auto* coin = Part("HighDepth/GoCoin")->GetComponent<ExpEffect>();
    effects->OnStartGetExpEffect();
    EXPECT_TRUE(coin->isPlaying);
    EXPECT_TRUE(Shown("HighDepth/GoCoin"));
    EXPECT_EQ(coin->animator->CurrentState(), ExpEffect::PLAY);
    RunFor(1.0);
    effects->OnStartGetExpEffect();
    EXPECT_EQ(Sounds(), (std::vector<Fx>{Fx::SEARCH_EXP, Fx::SEARCH_EXP}));
    RunFor(0.55);
    EXPECT_FALSE(coin->isPlaying) << "1.5 s after the first call";
    EXPECT_FALSE(Shown("HighDepth/GoCoin"));
}

// Moves through three grades in a row, since a find must also hide the particle left by the one
// before. A common find shows none of the three particles.
TEST_F(EffectManagerTest, AFindShowsTheParticleOfItsGradeOnly)
{
    effects->OnStartFindItem(ItemGrade::COMMON);
    for (const char* grade : {"rare", "epic", "legend"})
        EXPECT_FALSE(Shown(std::string("HighDepth/FindItem/") + grade)) << grade;
    effects->OnStartFindItem(ItemGrade::RARE);
    EXPECT_TRUE(Shown("HighDepth/FindItem/rare"));
    EXPECT_TRUE(Part("HighDepth/FindItem/rare")->GetComponent<engine::ParticleSystem>()->IsPlaying());
    effects->OnStartFindItem(ItemGrade::LEGEND);
    EXPECT_FALSE(Shown("HighDepth/FindItem/rare"));
    EXPECT_TRUE(Shown("HighDepth/FindItem/legend"));
    EXPECT_EQ(effects->p_lastFoundGrade(), static_cast<int32_t>(ItemGrade::LEGEND));
}

// Unlike the coin, a level-up called again starts its time anew. The second call comes at 1.5 s,
// so the first call's end at 1.8 s must not hide it: it is still shown at 2.5 s and gone at 3.4 s,
// 1.9 s after the second call.
TEST_F(EffectManagerTest, TheLevelUpRestartsAndStopEffectEndsWhatItOwns)
{
    effects->OnStartLevelUp();
    RunFor(1.5);
    effects->OnStartLevelUp();
    RunFor(1.0);
    EXPECT_TRUE(Shown("HighDepth/Levelup")) << "the second call started its 1.8 s afresh";
    RunFor(0.9);
    EXPECT_FALSE(Shown("HighDepth/Levelup"));

    effects->OnStartLevelUp();
    effects->OnStartGetExpEffect();
    effects->OnStartSetRestHp(true);
    effects->OnStartSetRestSt(true);
    effects->PlayLantern(1.0f);
    // Everything started above is still running here, so one call has to end the level-up, the
    // coin, both rest marks and the lantern.
    effects->StopEffect();
    for (const char* part : {"HighDepth/Levelup", "HighDepth/GoCoin", "HighDepth/RestHp", "HighDepth/RestSt"})
        EXPECT_FALSE(Shown(part)) << part;
    EXPECT_FALSE(effects->p_levelUpPlaying());
    EXPECT_FALSE(effects->p_lanternOn());
}

// Text and band start on opposite sides and cross, each ending where the other began. A repeat
// call during the slide must put both back at their start instead of going on from where they are.
// The surprise variant uses other texts and sprites and opens its band by scale.
TEST_F(EffectManagerTest, TheBannerSlidesAcrossAndStartsAgainFromItsStart)
{
    engine::SceneObject* text = Part("BattleAppear/BattleAppearText");
    engine::SceneObject* bg = Part("BattleAppear/BattleAppearBG");
    effects->OnStartBattleAppear(false);
    auto* label = text->GetComponent<engine::ui::UILabel>();
    EXPECT_EQ(label->Text(), "[b]적 발견![/b]");
    EXPECT_EQ(bg->GetComponent<engine::ui::UISprite>()->SpriteName(), "Fx_Battle_Find_BG");
    EXPECT_FLOAT_EQ(text->LocalPosition().x, -EffectManager::kAppearX);
    EXPECT_FLOAT_EQ(bg->LocalPosition().x, EffectManager::kAppearX);
    RunFor(0.17);
    // At 0.17 s the text is about in the middle of the screen, within one unit.
    EXPECT_NEAR(text->LocalPosition().x, 0.0f, 1.0f);
    RunFor(0.5);
    effects->OnStartBattleAppear(false);
    EXPECT_FLOAT_EQ(text->LocalPosition().x, -EffectManager::kAppearX) << "restarted from its start";
    // Counted from the restart at 0.67 s, which is why the slide is complete here and not earlier.
    RunFor(1.05);
    EXPECT_NEAR(text->LocalPosition().x, EffectManager::kAppearX, 1.0f);
    EXPECT_NEAR(bg->LocalPosition().x, -EffectManager::kAppearX, 1.0f);
    EXPECT_FALSE(effects->p_battleAppearPlaying());
    // Gone by, the band and its line are hidden: where they stop they still reach into the screen.
    EXPECT_FALSE(text->ActiveSelf());
    EXPECT_FALSE(bg->ActiveSelf());

    effects->OnStartBattleAppear(true);
    EXPECT_EQ(label->Text(), "[b]적 기습![/b]");
    EXPECT_EQ(bg->GetComponent<engine::ui::UISprite>()->SpriteName(), "Fx_Battle_Surprise_BG");
    // The surprise band starts flat and reaches its full height within 0.2 s; its text has faded
    // out by 1.1 s.
    EXPECT_FLOAT_EQ(bg->LocalScale().y, 0.0f);
    RunFor(0.2);
    EXPECT_NEAR(bg->LocalScale().y, 1.0f, 1e-3);
    RunFor(0.9);
    EXPECT_NEAR(label->Alpha(), 0.0f, 1e-3);
}

// The flashes share one sprite but each has its own timer. The second starts at 0.25 s and changes
// picture and scale at once, yet the first one's end at 0.5 s hides the sprite for both, as seen
// at 0.55 s.
TEST_F(EffectManagerTest, HitFlashesRunSideBySideAndHideAfterHalfASecond)
{
    auto* hit = Part("HitFlash")->GetComponent<engine::ui::UISprite>();
    effects->OnStartHitEffect(true);
    EXPECT_EQ(hit->SpriteName(), "Fx_Battle_Attacked");
    EXPECT_FLOAT_EQ(hit->Owner()->LocalScale().x, 1.0f);
    RunFor(0.25);
    effects->OnStartHitEffect(false);
    EXPECT_EQ(hit->SpriteName(), "Fx_Battle_Hit");
    EXPECT_FLOAT_EQ(hit->Owner()->LocalScale().x, 2.0f);
    RunFor(0.3);
    EXPECT_FALSE(Shown("HitFlash")) << "the first flash's end hides the shared object";
    // Two flashes were started, and the end of the first does not lower the count.
    EXPECT_EQ(effects->p_hitEffectCount(), 2);
    // Brings the time to 0.85 s, past the second flash's own end at 0.75 s, so it cannot hide the
    // looping flash started next.
    RunFor(0.3);

    effects->OnStartHitEffect_Loop(0.5f);
    // The looping flash is still visible after 3.6 s and gone after 3.8 s.
    RunFor(0.7 + 2.9);
    EXPECT_TRUE(Shown("HitFlash"));
    RunFor(0.2);
    EXPECT_FALSE(Shown("HitFlash"));
}

// An arrow depends on the new value against the one before it. From 10/10 to 12/10 only the attack
// arrow appears, pointing up; then 8/7 turns both down, as 8 is below 10 and 12 alike and 7 is
// below 10.
TEST_F(EffectManagerTest, StanceArrowsFollowTheChangeOfEachPoint)
{
    // Sets the values the first comparison starts from; without it the direction of the first
    // arrow would not be settled by the test.
    effects->SetPointBeforeChangeStance(10, 10);
    effects->OnStartStanceEffect(12, 10);
    EXPECT_TRUE(Shown("HighDepth/Twinkle"));
    EXPECT_TRUE(Shown("HighDepth/AttackArrow"));
    EXPECT_FALSE(Shown("HighDepth/DefenseArrow")) << "an unchanged point leaves its arrow alone";
    auto* attack = Part("HighDepth/AttackArrow")->GetComponent<engine::ui::UISpriteAnimation>();
    EXPECT_EQ(attack->NamePrefix(), "Fx_Status_Posture_Up_");
    effects->OnStartStanceEffect(8, 7);
    EXPECT_EQ(attack->NamePrefix(), "Fx_Status_Posture_Down_");
    EXPECT_EQ(Part("HighDepth/DefenseArrow")->GetComponent<engine::ui::UISpriteAnimation>()->NamePrefix(),
              "Fx_Status_Posture_Down_");
}

// The layer's high part has a panel of its own, so closing the main panel has to handle it
// separately. The first checks come right after close(), with no frame in between: alpha and
// enabled state change within the call.
TEST_F(EffectManagerTest, ClosingHidesTheSecondLayerAndOpeningShowsItAgain)
{
    effects->open();
    RunFor(0.3);
    effects->close();
    auto* layer = effects->p_highDepth()->GetComponent<engine::ui::UIPanel>();
    EXPECT_FLOAT_EQ(layer->Alpha(), 0.0f);
    EXPECT_FALSE(layer->Enabled());
    RunFor(0.3);
    // Opened again with the static panels, the layer shows again.
    effects->open();
    RunFor(0.3);
    EXPECT_TRUE(layer->Enabled());
    EXPECT_FLOAT_EQ(layer->Alpha(), 1.0f);
}

TEST_F(EffectManagerTest, DestroyingTheLayerClearsItsParticlesAndReleasesTheTrapsMasks)
{
    // Added by the test beneath the trap part, where the layer's clean-up has to reach it.
    auto* mask = engine::SceneObject::Create("Mask", Part("Attack_Trap"))->AddComponent<engine::model2d::DeformableMaskController>();
    auto* eat = Part("HighDepth/EatHp")->GetComponent<engine::ParticleSystem>();
    effects->PlayEatHP();
    RunFor(0.1);
    // Without living particles here, the zero count after destruction would prove nothing.
    ASSERT_GT(eat->ParticleCount(), 0u);
    // The panel alone goes, so its parts can be looked at afterwards.
    engine::DestroyImmediate(effects);
    EXPECT_EQ(eat->ParticleCount(), 0u);
    EXPECT_FALSE(mask->HoldsRenderTexture());
}

// Reads the numbers as the interface dump reports them. Damage dealt appears as "35" and damage
// taken as "-18", and the dealt number has left the dump once its display has run out.
TEST_F(EffectManagerTest, TheDumpShowsTheDamageNumbers)
{
    effects->open();
    RunFor(0.3);
    DamageEffect::Instance()->SetAttackDamage(35, true, true);
    DamageEffect::Instance()->SetHitDamage(18, false, true);
    RunFor(0.1);
    const std::string dump = engine::ui::DumpUI({.under = root});
    EXPECT_NE(dump.find("DamageEffect/Attack/Label"), std::string::npos) << dump;
    // The quotes are part of the searched text, so only a label reading exactly 35 matches, not a
    // longer number containing it.
    EXPECT_NE(dump.find("\"35\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"-18\""), std::string::npos) << dump;
    RunFor(3.0);
    const std::string later = engine::ui::DumpUI({.under = root});
    EXPECT_EQ(later.find("\"35\""), std::string::npos) << later;
}

// The layer looks up its particle by weapon type. The gun has one, which emits until
// StopAttackEffect, whereas a weapon without a particle gives null and callers have to expect
// that.
TEST_F(EffectManagerTest, TheAttackEffectPlaysTheWeaponsParticleFromTheShippedLayerAndTheHudsStopEndsIt)
{
    ParticleScaleManager* particles = effects->p_particleScaleManager();
    ASSERT_NE(particles, nullptr) << "the layer carries the particles by weapon";
    engine::ParticleSystem* gun = particles->Particle(QeE_WEAPON_TYPE::GUN);
    ASSERT_NE(gun, nullptr);
    effects->OnStartAttackEffect(QeE_WEAPON_TYPE::GUN, true);
    EXPECT_EQ(sound->StartedEffects(), std::vector<Fx>{Fx::USE_SILENCER});
    EXPECT_TRUE(gun->IsEmitting());
    effects->StopAttackEffect();
    EXPECT_FALSE(gun->IsEmitting());
    EXPECT_EQ(particles->Particle(QeE_WEAPON_TYPE::BLADE_STAB), nullptr);
}

} // namespace
