/*
 * Drives a battle stage through encounters, strikes and endings, and checks at simulated game
 * times what its picture, labels, sounds, effects and model animator show. The usual path is
 * EncounterEnemy, which shows the stage, then PlayAttack, which returns a routine handle, then
 * EndBattle, which slides the picture out and hides the stage. The fixture supplies the stage, its
 * renderer and the sound, log and animation records, and time moves on through RunFor and Step.
 * Checks often sit a few hundredths of a second either side of a deadline, so a changed duration
 * breaks them. Tests that loop over cases end each fight and let the slide-out finish, so that the
 * next case starts from a hidden stage.
 */
#include "FightStageFixture.h"

#include "engine/anim/Animator.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Material.h"
#include "engine/ui/UIDump.h"
#include "engine/ui/UITexture.h"
#include "match/presentation/AttackResultAttributes.h"

#include <gtest/gtest.h>
#include <optional>

namespace
{
using fight_test::kArden;
using fight_test::kBrisa;
using Situation = QeE_CHARACTER_SITUATION;

// A strike record: whose it is, how it ended.
AttackResultAttributes Strike(bool mine, bool missed = false, bool critical = false, bool dead = false)
{
    // The record takes critical before missed, the reverse of this helper's own parameter order,
    // so Strike(true, true) is a miss and Strike(true, false, true) a critical hit.
    return AttackResultAttributes(23, true, mine, critical, missed, dead, false, true, true, QeE_WEAPON_TYPE::BLADE);
}

// Another component of the screen that awaits a strike from its own routine, as the fight
// sequence does, and notes when it went on.
class StrikeWaiter : public engine::Component
{
public:
    // Empty until the awaited strike is over, so an empty value means the waiter is still
    // suspended; after that, the game seconds the wait took.
    std::optional<double> resumedAfter;

    // Starts the routine on this component, not on the stage, so the strike is awaited across two
    // components.
    void Await(BattleCharacter* stage, const AttackResultAttributes& attributes)
    {
        StartRoutine(Run(engine::Ref<BattleCharacter>(stage), attributes, engine::Time::GameTime()));
    }

private:
    // The parameters are taken by value because a coroutine keeps its own copies of them: the
    // attributes outlive the temporary that Await was called with.
    engine::Routine Run(engine::Ref<BattleCharacter> stage, AttackResultAttributes attributes, double startedAt)
    {
        // PlayAttack has already started the strike when it returns; the handle is only waited on
        // here.
        engine::Routine strike = stage->PlayAttack(attributes, BattleMode::NormalAttack);
        co_await strike;
        resumedAfter = engine::Time::GameTime() - startedAt;
    }
};

// Adds nothing to the shared fixture and gives these tests their own suite name.
class BattleCharacterTest : public fight_test::FightStageFixture
{
};

TEST_F(BattleCharacterTest, TheStageIsFoundHiddenWithTheCopysEightPieces)
{
    EXPECT_EQ(BattleCharacter::Instance(), stage);
    EXPECT_FALSE(stage->IsStageShown());
    // The picture wakes with the stage's first showing.
    stage->EncounterEnemy(Player(), BattleMode::NormalAttack, 1.0f);
    // The asserts stop the test before the loop indexes the pieces, which would otherwise read
    // past a shorter list.
    ASSERT_NE(renderer->TextureSubSkin(), nullptr);
    ASSERT_EQ(renderer->TextureSubSkinPieces().size(), 8u);
    for (size_t number = 0; number < 8; ++number)
    {
        engine::ui::UITexture* piece = renderer->TextureSubSkinPieces()[number].Get();
        ASSERT_NE(piece, nullptr) << number;
        // Pieces are numbered from zero, so the names run from SubTex_0 to SubTex_7, in the order
        // of the list.
        EXPECT_EQ(piece->Owner()->Name(), "SubTex_" + std::to_string(number));
        EXPECT_EQ(piece->Owner()->Parent(), renderer->TextureSubSkin()->Owner());
        ASSERT_NE(piece->GetMaterial(), nullptr);
        EXPECT_EQ(piece->GetMaterial()->ShaderName(), SkinRenderer::kGrayShader);
    }
    EXPECT_EQ(renderer->TextureSkin()->GetMaterial()->ShaderName(), SkinRenderer::kGrayShader);
}

// The picture waits 0.1 s off stage, reaches its rest x − 20 after 0.25 s more, then settles.
TEST_F(BattleCharacterTest, TheOpponentSlidesInToItsRestingPlace)
{
    struct Case
    {
        const char* name;
        BattleUserInfo enemy;
        float restX;
    };
    // The resting place depends on the opponent: animals of classes 8 and 4 stop 9 units left of
    // the centre, while class 1 and players stop at 0.
    const Case cases[] = {
        {"animal of class 8", Animal(8), -9.0f},
        {"animal of class 4", Animal(4), -9.0f},
        {"animal of class 1", Animal(1), 0.0f},
        {"player", Player(), 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        stage->EncounterEnemy(c.enemy, BattleMode::NormalAttack, 1.8f);
        EXPECT_TRUE(stage->IsStageShown());
        // The stage keeps the scale it was given, yet the durations expected below are the same
        // fixed seconds and are not divided by 1.8.
        EXPECT_FLOAT_EQ(stage->timeScale, 1.8f);
        EXPECT_TRUE(Ingame_EnemyInfo::Instance()->p_isAppeared());
        EXPECT_FLOAT_EQ(PictureX(), -1400.0f);
        // 0.08 s is still inside the 0.1 s wait, so the picture must not have left its starting x
        // of -1400.
        RunFor(0.08);
        EXPECT_FLOAT_EQ(PictureX(), -1400.0f) << "still waiting";
        EXPECT_FALSE(WordShown());
        // The word shows in the frame the first move ends, the picture then at rest x − 20.
        const double start = engine::Time::GameTime() - 0.08;
        // Steps frame by frame to catch the very frame the word appears in. The 0.5 s limit turns
        // a word that never shows into a failed assert instead of an endless loop.
        while (!WordShown() && engine::Time::GameTime() - start < 0.5)
            Step();
        ASSERT_TRUE(WordShown());
        // The word is due at 0.35 s, and two frames of slack absorb the rounding of game time to
        // whole frames.
        EXPECT_NEAR(engine::Time::GameTime() - start, 0.1 + 0.25, 2 * kFrame);
        // For an animal of class 8 this is -9 - 20 = -29; the settling move then brings the
        // picture back to -9.
        EXPECT_FLOAT_EQ(PictureX(), c.restX - 20.0f);
        RunFor(0.35);
        EXPECT_FLOAT_EQ(PictureX(), c.restX);
        stage->EndBattle({});
        // The slide-out takes under 0.28 s, so after 0.3 s the stage is hidden again and the next
        // case slides in from the start.
        RunFor(0.3);
    }
}

TEST_F(BattleCharacterTest, TheEncounterFillsTheCardAndTheWordAndPlaysTheMeetVoice)
{
    stage->EncounterEnemy(Player(), BattleMode::NormalAttack, 1.0f);
    EXPECT_EQ(stage->watchWordLabel->Text(), "Not today.");
    EXPECT_TRUE(StartedVoice(kArden, Situation::MEET)) << "the player's own line meets a player";
    EXPECT_EQ(renderer->TextureSkin()->MainTexture()->Texture().name, "CharFull_00201.png");

    struct Case
    {
        int32_t monsterClass;
        const char* meetSound;
    };
    // Classes 8 and 9 have a meeting sound of their own; class 4 stands for an animal without one,
    // where the player's own line is heard instead.
    for (const Case& c : {Case{8, "event:/Monster/Dr.Wickline"}, Case{9, "event:/Monster/Mr.Dizir"}, Case{4, kArden}})
    {
        SCOPED_TRACE(c.monsterClass);
        stage->EndBattle({});
        RunFor(0.3);
        // Clearing the log after the slide-out leaves only what this encounter starts, which the
        // count of one below relies on.
        sound->ClearLog();
        stage->EncounterEnemy(Animal(c.monsterClass), BattleMode::NormalAttack, 1.0f);
        ASSERT_EQ(Started().size(), 1u);
        EXPECT_EQ(Started()[0].first, c.meetSound);
        char picture[32];
        // The class is padded to three digits: class 8 gives MobFull_008.png.
        std::snprintf(picture, sizeof picture, "MobFull_%03d.png", c.monsterClass);
        ASSERT_NE(renderer->TextureSkin()->MainTexture(), nullptr);
        EXPECT_EQ(renderer->TextureSkin()->MainTexture()->Texture().name, picture);
        EXPECT_TRUE(renderer->TextureSkin()->Owner()->ActiveSelf()) << "an animal's picture shows";
    }

    stage->EndBattle({});
    RunFor(0.3);
    sound->ClearLog();
    stage->EncounterEnemy(Player(), BattleMode::SurpriseAttack, 1.0f);
    EXPECT_TRUE(Started().empty()) << "a surprise attack has no meeting";
}

TEST_F(BattleCharacterTest, TeamBuffMarksShowWhenTheFirstMoveEnds)
{
    struct Case
    {
        const char* name;
        BattleUserInfo enemy;
        bool stimuli;
        bool unstoppable;
    };
    // Skill 15001 lights the first mark and 15002 the second. An id without a row must not stop
    // the ids after it, so 77777 followed by 15002 still lights the second mark.
    const Case cases[] = {
        {"both team skills", Player(201, {15001, 15002}), true, true},
        {"an id without a row is skipped", Player(201, {77777, 15002}), false, true},
        {"another skill shows nothing", Player(201, {2001}), false, false},
        {"no buffs", Player(), false, false},
        {"an animal", Animal(1), false, false},
    };
    BattleCharacterEffect* marks = stage->teamBuffEffect.Get();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        stage->EncounterEnemy(c.enemy, BattleMode::NormalAttack, 1.0f);
        // The first move ends at 0.1 + 0.25 = 0.35 s. This check falls at 0.3 s and the next one
        // at 0.4 s, one on each side of that moment.
        RunFor(0.3);
        EXPECT_FALSE(marks->teamStimuliEffect->ActiveSelf()) << "not before the move ends";
        EXPECT_FALSE(marks->teamUnStoppableEffect->ActiveSelf());
        RunFor(0.1);
        EXPECT_EQ(marks->teamStimuliEffect->ActiveSelf(), c.stimuli);
        EXPECT_EQ(marks->teamUnStoppableEffect->ActiveSelf(), c.unstoppable);
        stage->EndBattle({});
        RunFor(0.3);
    }
    // The skipped id is not silent: the lookup that finds no row leaves this warning in the log.
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "[BattleCharacterEffect.ActiveTeamBuff] sikilldata is null"));
}

TEST_F(BattleCharacterTest, AStrikeRightAwayCutsTheSlideIn)
{
    stage->EncounterEnemy(Player(201, {15001}), BattleMode::SurpriseAttack, 1.0f);
    // No frame runs between the encounter and the strike, so the strike meets the picture before
    // any slide-in could have moved it.
    const engine::Routine strike = stage->PlayAttack(Strike(false), BattleMode::SurpriseAttack);
    ASSERT_TRUE(strike.IsValid());
    // Checked before time moves on: the strike itself must put the picture at its fighting place
    // at once, not leave that to a later frame.
    EXPECT_EQ(renderer->Owner()->LocalPosition(), engine::Vector3(0.0f, 0.0f, 0.0f));
    // 1.2 s outlasts the 1 s strike and lies well past the 0.35 s at which a normal encounter
    // shows the word and marks, so a slide-in still running would be seen below.
    RunFor(1.2);
    EXPECT_TRUE(strike.IsDone());
    EXPECT_EQ(renderer->Owner()->LocalPosition(), engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(WordShown());
    EXPECT_FALSE(stage->teamBuffEffect->teamStimuliEffect->ActiveSelf());
}

// The player's strike: flash, recoil and the dealt number at once, its sound at 0.73 s.
TEST_F(BattleCharacterTest, ThePlayersStrikeSoundsAtItsEnd)
{
    struct Case
    {
        const char* name;
        AttackResultAttributes strike;
        std::vector<QeE_SOUND_FX_TYPE> effects;
        bool opponentHitVoice;
    };
    // The three endings exclude one another: a miss and a critical hit each add their own effect
    // and keep the opponent silent, while a plain hit adds no effect and brings the opponent's hit
    // voice.
    const Case cases[] = {
        {"missed", Strike(true, true), {QeE_SOUND_FX_TYPE::HIT_MISS}, false},
        {"critical", Strike(true, false, true), {QeE_SOUND_FX_TYPE::HIT_CRITICAL}, false},
        {"plain", Strike(true), {}, true},
    };
    EffectManager* effects = EffectManager::Instance();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        stage->EncounterEnemy(Player(), BattleMode::CounterAttack, 1.0f);
        // The logs are cleared after the encounter, so the exact comparisons below see only the
        // strike.
        sound->ClearLog();
        animations.clear();
        // The counter runs on from case to case, so the check compares with the value before the
        // strike instead of a fixed number.
        const int32_t flashes = effects->p_hitEffectCount();
        const engine::Routine strike = stage->PlayAttack(c.strike, BattleMode::CounterAttack);
        ASSERT_TRUE(strike.IsValid());
        EXPECT_EQ(animations, std::vector<std::string>{"attack"});
        EXPECT_TRUE(StartedVoice(kArden, Situation::ATTACK));
        EXPECT_EQ(effects->p_hitEffectCount(), flashes + 1);
        // False marks a flash on the opponent; a strike that lands on the player sets it to true.
        EXPECT_FALSE(effects->p_lastHitAttacked());
        EXPECT_TRUE(DamageEffect::Instance()->p_attackShowing());
        EXPECT_EQ(renderer->TextureSkin()->GetColor(), IngameSkinRenderer::CHARACTER_COLOR_1);
        RunFor(0.1);
        EXPECT_NE(PictureX(), 0.0f) << "the recoil";
        // The time is now 0.1 + 0.6 = 0.7 s, just short of the 0.73 s end, so the closing sound
        // and voice must still be missing.
        RunFor(0.6);
        // The blade's hit sound comes with the hit itself, the strike's own sound at its end.
        const std::vector<QeE_SOUND_FX_TYPE> blade{QeE_SOUND_FX_TYPE::WEAPON_BLADE};
        EXPECT_EQ(sound->StartedEffects(), blade);
        EXPECT_FALSE(StartedVoice(kBrisa, Situation::HIT));
        RunFor(0.05);
        EXPECT_TRUE(strike.IsDone());
        std::vector<QeE_SOUND_FX_TYPE> expected = blade;
        expected.insert(expected.end(), c.effects.begin(), c.effects.end());
        // The order counts as well: for a miss the list must be the blade's sound first, then
        // HIT_MISS.
        EXPECT_EQ(sound->StartedEffects(), expected);
        EXPECT_EQ(StartedVoice(kBrisa, Situation::HIT), c.opponentHitVoice);
        EXPECT_EQ(renderer->Owner()->LocalPosition(), engine::Vector3(0.0f, 0.0f, 0.0f));
        stage->EndBattle({});
        RunFor(0.3);
    }
}

TEST_F(BattleCharacterTest, ASkillStrikePlaysTheSkillLineInsteadOfTheAttackLine)
{
    stage->EncounterEnemy(Player(), BattleMode::CounterAttack, 1.0f);
    sound->ClearLog();
    AttackResultAttributes skill = Strike(true);
    skill.useSkill = true;
    (void)stage->PlayAttack(skill, BattleMode::CounterAttack);
    EXPECT_TRUE(StartedVoice(kArden, Situation::SKILL_COMBAT));
    EXPECT_FALSE(StartedVoice(kArden, Situation::ATTACK));
}

// The opponent's strike lasts 1 s whatever its steps take; the taken number shows after the
// first two, the shake after the third.
TEST_F(BattleCharacterTest, TheOpponentsStrikeLastsOneSecondWhateverItsSteps)
{
    struct Case
    {
        const char* name;
        float steps[5];
    };
    // The step sums are 0.75, 0.5 and 0.9 s. Each is under one second, so the strike has to wait
    // out the remaining 0.25, 0.5 or 0.1 s.
    const Case cases[] = {
        {"default steps", {0.15f, 0.05f, 0.05f, 0.3f, 0.2f}},
        {"short steps", {0.1f, 0.1f, 0.1f, 0.1f, 0.1f}},
        {"long steps", {0.3f, 0.2f, 0.2f, 0.1f, 0.1f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The step lengths are set before PlayAttack so that the strike runs with this case's
        // values.
        renderer->firstStepSeconds = c.steps[0];
        renderer->secondStepSeconds = c.steps[1];
        renderer->thirdStepSeconds = c.steps[2];
        renderer->fourthStepSeconds = c.steps[3];
        renderer->fifthStepSeconds = c.steps[4];
        stage->EncounterEnemy(Player(), BattleMode::SurpriseAttack, 1.0f);
        const engine::Routine strike = stage->PlayAttack(Strike(false), BattleMode::SurpriseAttack);
        ASSERT_TRUE(strike.IsValid());
        RunFor(0.97);
        EXPECT_FALSE(strike.IsDone());
        RunFor(0.05);
        EXPECT_TRUE(strike.IsDone());
        stage->EndBattle({});
        RunFor(0.3);
    }
    renderer->ResetDefaultSeconds();
    // The last case left the fourth step at 0.1, so reading 0.3 shows that the defaults were
    // really restored.
    EXPECT_FLOAT_EQ(renderer->fourthStepSeconds, 0.3f);
}

TEST_F(BattleCharacterTest, TheOpponentsStrikeTimeline)
{
    stage->EncounterEnemy(Player(), BattleMode::SurpriseAttack, 1.0f);
    sound->ClearLog();
    EffectManager* effects = EffectManager::Instance();
    BackGroundMapEffect* background = BackGroundMapEffect::Instance();
    const int32_t flashes = effects->p_hitEffectCount();
    const int32_t shakes = background->p_shakeCount();
    // The last flag makes the strike deadly, which adds the death voice to the timeline; the hit
    // voice is still heard before it.
    const engine::Routine strike = stage->PlayAttack(Strike(false, false, false, true), BattleMode::SurpriseAttack);
    EXPECT_EQ(animations, std::vector<std::string>{"damage"});
    EXPECT_TRUE(StartedVoice(kBrisa, Situation::ATTACK));
    EXPECT_TRUE(renderer->TextureSubSkin()->Owner()->ActiveSelf()) << "the copy lunges";
    // The main picture is made transparent while the copy takes its place, otherwise both would be
    // seen at once.
    EXPECT_FLOAT_EQ(renderer->TextureSkin()->Alpha(), 0.0f);

    // The default steps end at 0.15, 0.2, 0.25, 0.55 and 0.75 s. The checks from here on fall at
    // 0.17, 0.22, 0.27, 0.72, 0.77 and 1.04 s, so each event is pinned between two of them.
    RunFor(0.17);
    EXPECT_FALSE(DamageEffect::Instance()->p_hitShowing());
    EXPECT_EQ(effects->p_hitEffectCount(), flashes);
    RunFor(0.05);
    EXPECT_TRUE(DamageEffect::Instance()->p_hitShowing()) << "the taken number at 0.2 s";
    EXPECT_EQ(effects->p_hitEffectCount(), flashes + 1);
    EXPECT_TRUE(effects->p_lastHitAttacked());
    EXPECT_EQ(background->p_shakeCount(), shakes);
    EXPECT_FALSE(StartedVoice(kArden, Situation::HIT));
    RunFor(0.05);
    EXPECT_EQ(background->p_shakeCount(), shakes + 1) << "the strong shake at 0.25 s";
    EXPECT_TRUE(StartedVoice(kArden, Situation::HIT));
    RunFor(0.45);
    EXPECT_FALSE(StartedVoice(kArden, Situation::DIE));
    RunFor(0.05);
    EXPECT_TRUE(StartedVoice(kArden, Situation::DIE)) << "the death voice at 0.75 s";
    EXPECT_FALSE(strike.IsDone());
    RunFor(0.27);
    EXPECT_TRUE(strike.IsDone());
}

TEST_F(BattleCharacterTest, AMissedOrCriticalStrikeOnThePlayerPlaysItsEffectInsteadOfTheHitVoice)
{
    for (const auto& [strike, effect] :
         {std::pair{Strike(false, true), QeE_SOUND_FX_TYPE::HIT_MISS},
          std::pair{Strike(false, false, true), QeE_SOUND_FX_TYPE::HIT_CRITICAL}})
    {
        stage->EncounterEnemy(Animal(1), BattleMode::SurpriseAttack, 1.0f);
        sound->ClearLog();
        (void)stage->PlayAttack(strike, BattleMode::SurpriseAttack);
        RunFor(0.3);
        // The exact list also shows that no weapon sound is played here, although the record names
        // a blade: a strike on the player starts only its own effect.
        EXPECT_EQ(sound->StartedEffects(), std::vector<QeE_SOUND_FX_TYPE>{effect});
        EXPECT_FALSE(StartedVoice(kArden, Situation::HIT));
        // Together with the 0.3 s above this makes 1.1 s, so the strike is over before the battle
        // ends.
        RunFor(0.8);
        stage->EndBattle({});
        RunFor(0.3);
    }
}

// The fight sequence awaits the strike from a routine of its own component.
TEST_F(BattleCharacterTest, AStrikeAwaitedFromAnotherComponentsRoutineLastsItsLength)
{
    auto* waiter = engine::SceneObject::Create("Sequence")->AddComponent<StrikeWaiter>();
    for (const auto& [mine, length] : {std::pair{true, 0.73}, std::pair{false, 1.0}})
    {
        SCOPED_TRACE(mine ? "the player's" : "the opponent's");
        stage->EncounterEnemy(Player(), BattleMode::CounterAttack, 1.0f);
        // Without the reset the second case would still hold the first one's time and the check
        // for an empty value would fail.
        waiter->resumedAfter.reset();
        waiter->Await(stage, Strike(mine));
        // Looks 0.03 s before and 0.03 s after the end: at 0.70 and 0.76 s for the player's
        // strike, at 0.97 and 1.03 s for the opponent's.
        RunFor(length - 0.03);
        EXPECT_FALSE(waiter->resumedAfter.has_value());
        RunFor(0.06);
        ASSERT_TRUE(waiter->resumedAfter.has_value());
        EXPECT_NEAR(*waiter->resumedAfter, length, 2 * kFrame);
        stage->EndBattle({});
        RunFor(0.3);
    }
}

TEST_F(BattleCharacterTest, NoStrikeIsPlayedWhileTheStageIsHidden)
{
    // Two ways to be hidden are covered: a stage that was never shown, and below, one whose battle
    // has ended. Both give an invalid handle, which callers must check for.
    EXPECT_FALSE(stage->PlayAttack(Strike(true), BattleMode::NormalAttack).IsValid());
    stage->EncounterEnemy(Player(), BattleMode::NormalAttack, 1.0f);
    stage->EndBattle({});
    RunFor(0.3);
    EXPECT_FALSE(stage->PlayAttack(Strike(false), BattleMode::NormalAttack).IsValid());
    // The renderer refuses on its own too, so a direct call does not get round the stage's check.
    EXPECT_FALSE(renderer->Hit(Player(), Strike(true)).IsValid());
}

TEST_F(BattleCharacterTest, EndBattleSlidesOutThenHidesTheStageAndCallsBack)
{
    stage->EncounterEnemy(Player(), BattleMode::NormalAttack, 1.0f);
    RunFor(0.7);
    ASSERT_TRUE(WordShown());
    int calls = 0;
    stage->EndBattle([&calls] { ++calls; });
    // The word and the card go in the same call that starts the slide-out; only the picture and
    // the callback wait for its end.
    EXPECT_FALSE(WordShown());
    EXPECT_FALSE(Ingame_EnemyInfo::Instance()->p_isAppeared());
    // The slide-out must end between 0.2 and 0.28 s. Until then the stage stays shown and the
    // callback is held back.
    RunFor(0.2);
    EXPECT_TRUE(stage->IsStageShown());
    EXPECT_EQ(calls, 0);
    EXPECT_LT(PictureX(), -100.0f);
    RunFor(0.08);
    EXPECT_FALSE(stage->IsStageShown());
    EXPECT_EQ(calls, 1);
    // The hidden picture is put back at the x where a slide-in starts, ready for the next
    // encounter.
    EXPECT_FLOAT_EQ(PictureX(), -1400.0f);

    // With the stage already hidden the callback comes at once.
    stage->EndBattle([&calls] { ++calls; });
    EXPECT_EQ(calls, 2);
}

// A slide-out cut short by the next fight still ends the first fight, before the next one shows.
TEST_F(BattleCharacterTest, ANewEncounterDuringTheSlideOutFinishesItFirst)
{
    stage->EncounterEnemy(Player(), BattleMode::NormalAttack, 1.0f);
    RunFor(0.7);
    std::vector<std::string> order;
    stage->EndBattle([&order] { order.emplace_back("first fight ended"); });
    // 0.1 s is well inside the slide-out, so the first fight's callback is still pending when the
    // next encounter arrives.
    RunFor(0.1);
    stage->EncounterEnemy(Animal(8), BattleMode::NormalAttack, 1.0f);
    order.emplace_back("second fight shown");
    // The callback has to run inside EncounterEnemy, before it returns; a later frame would put it
    // second or leave it out here.
    EXPECT_EQ(order, (std::vector<std::string>{"first fight ended", "second fight shown"}));
    EXPECT_TRUE(stage->IsStageShown());
    // Long enough for the old slide-out to have ended too, had it kept running: it would have
    // hidden the new stage or run the callback again.
    RunFor(0.75);
    EXPECT_EQ(order.size(), 2u) << "the first callback runs once";
    EXPECT_FLOAT_EQ(PictureX(), -9.0f) << "the second fight's slide-in runs";
}

// The share of health is rounded up to the next fifth: 20 of 100 stays at 0.2, while 21 already
// gives 0.4. Zero or negative health still gives 0.2, never 0, and a maximum of zero or less
// counts as full health, which also avoids the division.
TEST_F(BattleCharacterTest, TheHealthBucket)
{
    struct Case
    {
        float health;
        float maxHealth;
        float bucket;
    };
    const Case cases[] = {
        {0, 100, 0.2f},   {20, 100, 0.2f},  {21, 100, 0.4f}, {40, 100, 0.4f}, {59, 100, 0.6f},
        {80, 100, 0.8f},  {81, 100, 1.0f},  {100, 100, 1.0f}, {30, 0, 1.0f},  {30, -5, 1.0f},
        {-10, 100, 0.2f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(BattleCharacter::EnemyHealthStatus(c.health, c.maxHealth), c.bucket)
            << c.health << " of " << c.maxHealth;
}

TEST_F(BattleCharacterTest, AMissingCardIsLoggedAndTheStageStillPlays)
{
    // Destroyed immediately, so that the instance is already null when the encounter asks for the
    // card.
    engine::DestroyImmediate(Ingame_EnemyInfo::Instance()->Owner());
    ASSERT_EQ(Ingame_EnemyInfo::Instance(), nullptr);
    stage->EncounterEnemy(Player(), BattleMode::SurpriseAttack, 1.0f);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "Ingame_EnemyInfo is null"));
    EXPECT_TRUE(stage->PlayAttack(Strike(true), BattleMode::SurpriseAttack).IsValid());
}

TEST_F(BattleCharacterTest, TheScreenDumpShowsTheStageDuringAStrike)
{
    stage->EncounterEnemy(Player(), BattleMode::SurpriseAttack, 1.0f);
    (void)stage->PlayAttack(Strike(false), BattleMode::SurpriseAttack);
    // At 0.3 s the strike is in its fourth step, which runs from 0.25 to 0.55 s, so the dump is
    // taken in mid-strike.
    RunFor(0.3);
    const std::string dump = engine::ui::DumpUI();
    EXPECT_NE(dump.find("BattleCharacter/Stage/Character/TextureSubSkin"), std::string::npos) << dump;
    EXPECT_NE(dump.find("CharFull_00201.png"), std::string::npos) << dump;
}

TEST_F(BattleCharacterTest, ATransformedOpponentShowsItsOverlayAtFullAlpha)
{
    BattleUserInfo enemy = Player();
    enemy.transformMode = true;
    stage->EncounterEnemy(enemy, BattleMode::NormalAttack, 1.0f);
    engine::ui::UITexture* overlay = renderer->TextureOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->Owner()->ActiveSelf());
    EXPECT_EQ(overlay->MainTexture()->Texture().name, "CharFullOverlay_00201.png");
    EXPECT_FLOAT_EQ(overlay->Alpha(), 1.0f);

    stage->EndBattle({});
    RunFor(0.3);
    // The same renderer now shows a plain opponent, so the overlay left from the first fight has
    // to be switched off explicitly.
    stage->EncounterEnemy(Player(), BattleMode::NormalAttack, 1.0f);
    EXPECT_FALSE(overlay->Owner()->ActiveSelf()) << "the next opponent is not transformed";
    EXPECT_FALSE(renderer->TextureSubSkin()->Owner()->ActiveSelf()) << "the copy shows only in a strike";
    // The copy already carries the opponent's picture while hidden, so a strike only has to switch
    // it on.
    EXPECT_EQ(renderer->TextureSubSkin()->MainTexture()->Texture().name, "CharFull_00201.png");
}

// ---- Models ----

// The model the match bundle ships: its special layer plays for a transformed form.
TEST_F(BattleCharacterTest, TheShippedModelPlaysItsSpecialLayerWhenTransformed)
{
    QeUserConfig::Instance().SetLive2DOption(true);
    for (bool transformed : {false, true})
    {
        SCOPED_TRACE(transformed ? "transformed" : "plain");
        BattleUserInfo enemy = Player(101);
        enemy.enemyInfo->activeLive2D = true;
        enemy.transformMode = transformed;
        stage->EncounterEnemy(enemy, BattleMode::NormalAttack, 1.0f);
        ASSERT_EQ(renderer->RenderType(), SkinRenderer::SkinRenderType::LIVE2D);
        engine::Animator* animator = renderer->CurrentAnimator();
        const int special = animator->GetLayerIndex(IngameSkinRenderer::LIVE2D_SPECIAL_LAYER);
        // A negative index would mean the model has no such layer, and the state checks below
        // would then ask for a layer that is not there.
        ASSERT_GE(special, 0);
        RunFor(0.1);
        EXPECT_EQ(animator->CurrentState(0), "Normal");
        // Layer 0 plays Normal in both forms; only the special layer tells them apart, resting in
        // Idle for the plain one.
        EXPECT_EQ(animator->CurrentState(special), transformed ? "Special" : "Idle");
        EXPECT_FALSE(renderer->TextureOverlay()->Owner()->ActiveSelf()) << "a model shows no overlay";
        (void)stage->PlayAttack(Strike(true), BattleMode::NormalAttack);
        EXPECT_EQ(animator->CurrentState(0), "enemy_damage");
        RunFor(1.0);
        stage->EndBattle({});
        RunFor(0.3);
    }
}

TEST_F(BattleCharacterTest, TheSpectatorsMotionsOnAModelNameTheirOwnStates)
{
    QeUserConfig::Instance().SetLive2DOption(true);
    BattleUserInfo enemy = Player(202);
    enemy.enemyInfo->activeLive2D = true;
    stage->EncounterEnemy(enemy, BattleMode::NormalAttack, 1.0f);
    ASSERT_EQ(renderer->RenderType(), SkinRenderer::SkinRenderType::LIVE2D);
    struct Case
    {
        bool target;
        const char* name;
        // Empty when the callback must not be called at all, which differs from a call with an
        // empty name.
        std::optional<std::string> calledWith;
        const char* modelState;
    };
    // For the opponent the callback gets Attack and Damage with a Live2D_ prefix, while Encounter
    // passes unchanged. For the spectated player the callback stays silent, yet the opponent's
    // model still plays its hit state. A null model state means that the animator is not checked.
    const Case cases[] = {
        {false, "Attack", "Live2D_Attack", "attack"},
        {false, "Damage", "Live2D_Damage", "enemy_damage"},
        {true, "Damage", std::nullopt, "enemy_damage"},
        {false, "Encounter", "Encounter", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + (c.target ? " of the spectated player" : " of the opponent"));
        // Returns the model to Normal first. The second and third cases both end in enemy_damage,
        // so a state left over from one could otherwise pass for the other.
        renderer->PlayMotion("Normal", 0.0f);
        std::optional<std::string> calledWith;
        renderer->SpectatorMode_Play(c.target, c.name, [&calledWith](std::string state) { calledWith = state; });
        EXPECT_EQ(calledWith, c.calledWith);
        if (c.modelState != nullptr)
        {
            RunFor(0.1);
            EXPECT_EQ(renderer->CurrentAnimator()->CurrentState(), c.modelState);
        }
    }
}

TEST_F(BattleCharacterTest, AModelIsStruckWithItsOwnHitStateOrTheSharedOne)
{
    QeUserConfig::Instance().SetLive2DOption(true);
    // Skin 202 is expected to play enemy_damage and skin 203 the shared damage state, so the
    // renderer has to choose by what the model offers.
    for (const auto& [skin, state] : {std::pair{202, "enemy_damage"}, std::pair{203, "damage"}})
    {
        SCOPED_TRACE(skin);
        BattleUserInfo enemy = Player(skin);
        enemy.enemyInfo->activeLive2D = true;
        stage->EncounterEnemy(enemy, BattleMode::CounterAttack, 1.0f);
        ASSERT_EQ(renderer->RenderType(), SkinRenderer::SkinRenderType::LIVE2D);
        ASSERT_TRUE(renderer->HasAnimatorController());
        EXPECT_FLOAT_EQ(renderer->CurrentAnimator()->GetFloat("healthStatus"), 0.8f) << "80 of 100";
        (void)stage->PlayAttack(Strike(true), BattleMode::CounterAttack);
        EXPECT_EQ(renderer->CurrentAnimator()->CurrentState(), state);
        // 0.8 s covers the 0.73 s strike of the player, so the opponent's strike starts on a model
        // that is no longer being hit.
        RunFor(0.8);
        (void)stage->PlayAttack(Strike(false), BattleMode::CounterAttack);
        RunFor(0.1);
        // 0.1 s after the start the animator may still be blending into the attack, when the state
        // is only the next one; either answer is accepted.
        EXPECT_TRUE(renderer->CurrentAnimator()->IsInState("attack") ||
                    renderer->CurrentAnimator()->NextState() == "attack");
        RunFor(1.0);
        stage->EndBattle({});
        RunFor(0.3);
    }
}

TEST_F(BattleCharacterTest, AModelTheContentLacksFallsBackToTheFlatPictureWithAWarning)
{
    QeUserConfig::Instance().SetLive2DOption(true);
    BattleUserInfo enemy = Player(201);
    enemy.enemyInfo->activeLive2D = true;
    stage->EncounterEnemy(enemy, BattleMode::NormalAttack, 1.0f);
    EXPECT_EQ(renderer->RenderType(), SkinRenderer::SkinRenderType::TEXTURE);
    EXPECT_EQ(renderer->TextureSkin()->MainTexture()->Texture().name, "CharFull_00201.png");
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "no model L2D_00201: the flat picture shows"));
    // The fallback leaves a working stage: a strike can still be played on the flat picture.
    EXPECT_TRUE(stage->PlayAttack(Strike(true), BattleMode::NormalAttack).IsValid());
}

TEST_F(BattleCharacterTest, TheOpponentsModelsArePreloadedOnlyWithTheModelOptionOn)
{
    for (bool option : {false, true})
    {
        SCOPED_TRACE(option ? "option on" : "option off");
        QeUserConfig::Instance().SetLive2DOption(option);
        // Emptied in each pass, so the preload sees exactly the three records added below.
        Ingame::inst->game().allEnemyInfomation = {};
        for (const auto& [nickname, skin, model] :
             {std::tuple{"Ansel", 203, true}, std::tuple{"Brisa", 202, true}, std::tuple{"Cato", 201, false}})
        {
            Varnholt::Model::EnemyInfomation record;
            record.userNickname = nickname;
            record.activeCharacterSkinType = skin;
            record.activeLive2D = model;
            Ingame::inst->game().allEnemyInfomation.SetEnemyInfomation(&record);
        }
        // A second stage only takes the registered one's place: the first must go.
        engine::DestroyImmediate(stage->Owner());
        BattleCharacter* fresh = MakeStage();
        ASSERT_NE(fresh, nullptr);
        // The fixture's pointer must follow the new stage, because the next pass destroys whatever
        // it points to. The checks below read the new stage's own renderer, as only this pointer
        // is reassigned.
        stage = fresh;
        IngameSkinRenderer* picture = fresh->skinRenderer.Get();
        EXPECT_FALSE(picture->Initialized()) << "not before the stage first shows";
        BattleUserInfo enemy = Player(202);
        enemy.enemyInfo->activeLive2D = true;
        fresh->EncounterEnemy(enemy, BattleMode::NormalAttack, 1.0f);
        EXPECT_TRUE(picture->Initialized());
        // Of the three records, Cato has no model and Ansel is the player, which leaves Brisa's
        // skin 202. That is also the opponent met here, so showing it must not raise the count
        // above one.
        EXPECT_EQ(picture->CachedModelCount(), option ? 1u : 0u) << "the player's own model is not loaded";
        // With the option off nothing is cached and the flat picture shows, even though the
        // opponent's own record asks for a model.
        EXPECT_EQ(picture->IsCached(202), option);
        EXPECT_EQ(picture->RenderType(),
                  option ? SkinRenderer::SkinRenderType::LIVE2D : SkinRenderer::SkinRenderType::TEXTURE);
    }
}

} // namespace
