// The skill and status effect components of the match screen against a match root: the setting
// that silences them, the public area statuses, the animals' debuffs, the timed effects on the
// player, the cast effects through the casting bar, the two standalone cast effects and the hit
// particles by weapon. On the virtual clock.
#include "SkillEffectFixture.h"

#include "match/hud/PanelSkillCasting.h"
#include "match/presentation/effects/CastSkillEffect.h"
#include "match/presentation/effects/EffectObject.h"
#include "match/presentation/effects/FieldSkillEffect.h"
#include "match/presentation/effects/ParticleScaleManager.h"
#include "match/presentation/effects/StatusSelfEffect.h"
#include "match/state/StatusEffectContext.h"
#include "model/records/MapRecords.h"

#include <gtest/gtest.h>

namespace
{

using namespace skilleffects;
using Debuff = M::MonsterDebuffResult::MonsterDebuff;

// It gets a table row and a template in SetUp just like the public ids, so when nothing shows for
// it the reason is the component's own choice of ids and not missing data.
constexpr int32_t kOtherField = 13505;  // an area status with no public effect
constexpr int32_t kCastStatus = 13540;  // a status effect announcing a cast effect
constexpr int32_t kSelfStatus = 13545;  // a timed effect on the player
constexpr int32_t kCastSkill = 2101;    // a skill of the player with a cast effect

// Tests either raise the whole notice on the bus or copy its `fieldStatusSet` into the player to
// mimic a status already held. The 10 s duration is longer than the clock runs in the tests that
// use it, so an area never ends by time here.
M::FieldStatusNoti Area(int32_t skillId)
{
    M::FieldStatusSet set;
    set.skillId = skillId;
    set.duration = 10.0f;
    return M::FieldStatusNoti(set);
}

// Counts its enables: a standalone effect restarts by being switched off and on.
class EnableCounter : public engine::Component
{
public:
    int enables = 0;
    // Returns a fresh counter instead of a copy, so an instance cloned from a template starts at
    // zero and counts its own enables only.
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<EnableCounter>(); }

protected:
    void OnEnable() override { ++enables; }
};

// SetUp only fills the table and the templates; each test calls StartMatch itself, because that
// call publishes them. Settings, options or templates special to a test therefore go before
// StartMatch, and the components under test are added after it.
class SkillStatusEffectsTest : public SkillEffectFixture
{
protected:
    void SetUp() override
    {
        // Has to run first: it creates the `skills` table that the rows below are pushed into.
        SkillEffectFixture::SetUp();
        // The template for 13531 names this component by string, so the name must be registered
        // before that template can be built.
        RegisterComponentType<EnableCounter>("EnableCounter");
        // These rows keep the default notice type None; the area statuses are shown through area
        // notices and not through a skill log notice.
        for (int32_t id : {13501, 13502, 13503, 13528, kOtherField})
            skills->skillData.push_back(Row(id));
        skills->skillData.push_back(Row(kCastStatus, SkillLogNotiType::Cast_Effect));
        skills->skillData.push_back(Row(kSelfStatus, SkillLogNotiType::Cast_Effect));
        skills->skillData.push_back(Row(kCastSkill, SkillLogNotiType::Cast_Effect));
        skills->skillData.push_back(Row(2031, SkillLogNotiType::Cast_Effect));
        skills->skillData.push_back(Row(13531, SkillLogNotiType::Standalone_Effect));
        // The animator sits on the "Effect" child here and on the root for the monster templates
        // below, so both layouts are exercised. `State` looks at the root first and then at the
        // child.
        for (int32_t id : {13501, 13502, 13503, 13528, kOtherField, kCastStatus})
            AddTemplate("fieldStatus_" + std::to_string(id), EffectTemplate(true));
        for (const char* name : {"Mon_Bigbang", "Mon_Claw", "Mon_Poison", "Mon_DeadlyPoison"})
            AddTemplate(name, EffectTemplate(false));
        AddTemplate("skill_" + std::to_string(kSelfStatus), EffectTemplate(true));
        AddTemplate("skill_2031", EffectTemplate(false));
        // Carries no particles and no animator, so a replay can be seen only in the enable count.
        AddTemplate("StandaloneEffect_skill_13531", {{"components", {{{"type", "EnableCounter"}}}}});
        // A cast effect is built from three separate templates, which the tests read back as
        // `p_start`, `p_end` and `p_damage`.
        for (const char* part : {"start", "end", "dmg"})
            AddTemplate("skill_" + std::to_string(kCastSkill) + "_" + part, EffectTemplate(true));
    }

    // The casting bar, on its own object.
    static PanelSkillCasting* Casting()
    {
        // Kept apart from `holder` so that it adds nothing to the child count of the object under
        // test and is still there after the cast component is destroyed.
        return engine::SceneObject::Create("PanelSkillCasting")->AddComponent<PanelSkillCasting>();
    }
    // A status effect context of `id`, activated (which raises its bus event).
    StatusEffectContext* Activate(int32_t id, float duration)
    {
        // Needs a started match, since it goes through `Ingame::inst`. The lookup follows the
        // update because the update is what puts the context in place.
        Ingame::inst->player().UpdateEffectContext(M::StatusEffect(id, 0, 0, duration, true));
        return Ingame::inst->player().FindStatusEffect(id);
    }
};

TEST_F(SkillStatusEffectsTest, WithTheEffectSettingOffNoEventMakesOrPlaysAnyEffect)
{
    // Switched off before the match and the components exist, so their start-up runs under the
    // setting too. The config object is shared between tests, which is why TearDown switches it on
    // again.
    QeUserConfig::Instance().SetIngameEffectOption(false);
    StartMatch({kCastSkill});
    // A status held before the component starts takes the start-up path instead of the bus; with
    // the setting off, that path must stay quiet as well.
    Ingame::inst->player().fieldStatusSet.push_back(*Area(13503).fieldStatusSet);
    auto* casting = Casting();
    auto* field = Add<FieldSkillEffect>();
    auto* cast = Add<CastSkillEffect>();
    auto* self = Add<StatusSelfEffect>();
    // Sounds that are not registered stay silent anyway. Registering these makes the empty start
    // list below prove that the setting did it.
    Hear({"event:/SFX/FieldStatusEffect/FieldEffect_13528", "event:/SFX/CastingSkill/Skill_2101",
          "event:/SFX/CastingSkill/Skill_13545_Start"});
    // Taken after the components are added, so an effect sound started earlier does not count
    // against the events below.
    const size_t fxBefore = sound->StartedEffects().size();

    // One call for each way into the components: area notice, debuff, status activation, timed
    // notice, standalone notice and damage. A new kind of event that makes effects should be added
    // to this list.
    Bus().FieldStatusActivated(Area(13528));
    Bus().MonsterEffectActivate(Debuff::BEAR_70);
    Activate(kCastStatus, 5.0f);
    Bus().SpecialtyLogEffect(kSelfStatus, 5.0f, SkillLogNotiType::Cast_Effect);
    Bus().SpecialtyLogEffect(13531, 0.0f, SkillLogNotiType::Standalone_Effect);
    Bus().Damaged(kCastSkill);
    RunFor(1.0);

    EXPECT_EQ(holder->ChildCount(), 0u) << "no template is instantiated";
    EXPECT_EQ(field->p_effectCount() + cast->p_effectCount() + self->p_effectCount(), 0u);
    // The cast component normally fills these three hooks of the casting bar; with the setting off
    // they stay empty, so the bar has nothing to call.
    EXPECT_FALSE(casting->OnPlayEffectStart || casting->OnPlayEffectEnd || casting->OnStopEffect);
    EXPECT_TRUE(sound->Engine().Starts().empty()) << "no sound at all";
    EXPECT_EQ(sound->StartedEffects().size(), fxBefore);
}

TEST_F(SkillStatusEffectsTest, OnlyTheFourPublicAreaStatusesShowAndTheForcedEndStopsOnlyThem)
{
    StartMatch();
    // Held before the component started: shown when it starts.
    Ingame::inst->player().fieldStatusSet.push_back(*Area(13501).fieldStatusSet);
    auto* field = Add<FieldSkillEffect>();
    ASSERT_NE(field->Find(13501), nullptr);
    EXPECT_TRUE(field->Find(13501)->GetActiveEffect());

    for (int32_t id : {13502, 13503, 13528, kOtherField})
        Bus().FieldStatusActivated(Area(id));
    // 13501 came from the player's held set and the other three from the bus; both ways must end
    // in the same state, active and playing "start".
    for (int32_t id : {13501, 13502, 13503, 13528})
    {
        ASSERT_NE(field->Find(id), nullptr) << id;
        EXPECT_TRUE(field->Find(id)->GetActiveEffect()) << id;
        EXPECT_EQ(State(field->Find(id)->p_root()), "start") << id;
        EXPECT_TRUE(field->Find(id)->p_particle()->IsPlaying()) << id;
    }
    EXPECT_EQ(field->Find(kOtherField), nullptr) << "a status outside the public list shows nothing";

    // A status effect announcing a cast effect plays its area template although not public.
    Activate(kCastStatus, 8.0f);
    // Raised only so that a debuff is active when the forced end comes, to show that it is left
    // alone.
    Bus().MonsterEffectActivate(Debuff::GORILLA_70);
    ASSERT_NE(field->Find(kCastStatus), nullptr);
    EXPECT_TRUE(field->Find(kCastStatus)->GetActiveEffect());

    Bus().FieldEffectForceDeactivated();
    for (int32_t id : {13501, 13502, 13503, 13528})
        EXPECT_FALSE(field->Find(id)->GetActiveEffect()) << id;
    EXPECT_TRUE(field->Find(kCastStatus)->GetActiveEffect()) << "the forced end leaves the cast status";
    EXPECT_TRUE(field->Find(Debuff::GORILLA_70)->GetActiveEffect()) << "and the debuffs";

    // Its own deactivation does stop it: the particles wind down and "end" plays.
    Bus().StatusEffectDeactivated(kCastStatus);
    // Stopping is not instant removal: the animator moves to "end" and emission ceases, while
    // particles already in the air may live out their time. That is why the check is on
    // `IsEmitting` and not on `IsPlaying`.
    EXPECT_EQ(State(field->Find(kCastStatus)->p_root()), "end");
    EXPECT_FALSE(field->Find(kCastStatus)->p_particle()->IsEmitting());
}

TEST_F(SkillStatusEffectsTest, The13528StatusSoundsAtItsStartAndAgainAtItsStopAndTheOthersDoNot)
{
    const std::string sounding = "event:/SFX/FieldStatusEffect/FieldEffect_13528";
    // The path for 13503 is registered as well, so its silence comes from the component and not
    // from a sound that could not be heard.
    Hear({sounding, "event:/SFX/FieldStatusEffect/FieldEffect_13503"});
    StartMatch();
    Add<FieldSkillEffect>();

    Bus().FieldStatusActivated(Area(13503));
    Bus().FieldEffectDeactivated(Area(13503));
    EXPECT_EQ(StartedWith("event:/SFX/FieldStatusEffect/"), 0u);

    Bus().FieldStatusActivated(Area(13528));
    EXPECT_EQ(Started(sounding), 1u);
    Bus().FieldEffectDeactivated(Area(13528));
    // The log is not cleared in this test, so the counts add up: one for the start and one for the
    // stop make 2. The stops that follow must leave it at 2.
    EXPECT_EQ(Started(sounding), 2u);
    // Stopping what is no longer shown sounds nothing.
    Bus().FieldEffectForceDeactivated();
    Bus().FieldEffectDeactivated(Area(13528));
    EXPECT_EQ(Started(sounding), 2u);
}

TEST_F(SkillStatusEffectsTest, EachDebuffPlaysItsTemplateWithItsSound)
{
    StartMatch();
    auto* field = Add<FieldSkillEffect>();
    // The 70 and 30 stages of the gorilla and of the bear share a template and a sound, while the
    // two WICKLINE stages differ in template and start no sound effect of this type.
    const struct
    {
        Debuff debuff;
        const char* name;
        QeE_SOUND_FX_TYPE fx; // NONE: the monster's voice instead
    } cases[] = {
        {Debuff::GORILLA_70, "Mon_Bigbang", QeE_SOUND_FX_TYPE::GORILLA_SKILL},
        {Debuff::GORILLA_30, "Mon_Bigbang", QeE_SOUND_FX_TYPE::GORILLA_SKILL},
        {Debuff::BEAR_70, "Mon_Claw", QeE_SOUND_FX_TYPE::BEAR_SKILL},
        {Debuff::BEAR_30, "Mon_Claw", QeE_SOUND_FX_TYPE::BEAR_SKILL},
        {Debuff::WICKLINE_70, "Mon_Poison", QeE_SOUND_FX_TYPE::NONE},
        {Debuff::WICKLINE_30, "Mon_DeadlyPoison", QeE_SOUND_FX_TYPE::NONE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without clearing, the list of started effects would still hold the sounds of earlier
        // rows and the exact comparison below would fail from the second row on.
        sound->ClearLog();
        Bus().MonsterEffectActivate(c.debuff);
        FieldSkillEffect::EffObject* effect = field->Find(c.debuff);
        ASSERT_NE(effect, nullptr);
        ASSERT_NE(effect->p_root(), nullptr);
        EXPECT_EQ(effect->p_root()->Name(), c.name);
        EXPECT_TRUE(effect->GetActiveEffect());
        EXPECT_EQ(State(effect->p_root()), "start");
        const std::vector<QeE_SOUND_FX_TYPE> fx = sound->StartedEffects();
        if (c.fx != QeE_SOUND_FX_TYPE::NONE)
            EXPECT_EQ(fx, std::vector<QeE_SOUND_FX_TYPE>{c.fx});
        else
            EXPECT_TRUE(fx.empty());
    }
    // BEAR_30 has already played in the loop, so its object exists; playing it again must leave
    // the count unchanged.
    const size_t made = field->p_effectCount();
    Bus().MonsterEffectActivate(Debuff::NONE);
    Bus().MonsterEffectActivate(Debuff::BEAR_30);
    EXPECT_EQ(field->p_effectCount(), made) << "NONE makes nothing, and a second debuff reuses its object";
}

TEST_F(SkillStatusEffectsTest, ATimedEffectRunsOnTheMatchTickAndACallWhileRunningOnlyReplacesTheTimeLeft)
{
    const std::string selfSound = "event:/SFX/CastingSkill/Skill_13545_Start";
    Hear({selfSound});
    StartMatch();
    auto* self = Add<StatusSelfEffect>();

    Bus().SpecialtyLogEffect(kSelfStatus, 2.0f, SkillLogNotiType::Cast_Effect);
    StatusEffectObject* effect = self->Find(kSelfStatus);
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->GetActiveEffect());
    EXPECT_TRUE(effect->p_isduration());
    EXPECT_EQ(Started(selfSound), 1u);

    RunFor(1.0);
    // Longer: runs 4 s from here, with no second sound or restart.
    Bus().SpecialtyLogEffect(kSelfStatus, 4.0f, SkillLogNotiType::Cast_Effect);
    EXPECT_EQ(Started(selfSound), 1u);
    RunFor(3.5);
    EXPECT_TRUE(effect->p_isduration()) << "the first 2 s would have ended it";
    EXPECT_EQ(State(effect->p_root()), "start");
    // Shorter: 0.25 s left.
    Bus().SpecialtyLogEffect(kSelfStatus, 0.25f, SkillLogNotiType::Cast_Effect);
    RunFor(0.5);
    EXPECT_FALSE(effect->p_isduration());
    EXPECT_EQ(effect->p_duration(), 0.0f);
    EXPECT_EQ(State(effect->p_root()), "end");
    // Counts over the whole test, so a single record also shows that the two replacing calls did
    // not stop and restart the effect.
    EXPECT_EQ(Logged("STOP"), 1u);

    // Other notice kinds, and skills the table lacks, play nothing.
    Bus().SpecialtyLogEffect(kCastSkill, 3.0f, SkillLogNotiType::Cast);
    Bus().SpecialtyLogEffect(99999, 3.0f, SkillLogNotiType::Cast_Effect);
    EXPECT_EQ(self->p_effectCount(), 1u);
}

TEST_F(SkillStatusEffectsTest, AStandaloneNoticeWithoutTimePlaysOnceAndRestartsItsTemplateOnEveryPlay)
{
    const std::string standalone = "event:/SFX/StandaloneEffect/Skill_13531/Effect_0";
    Hear({standalone});
    StartMatch();
    auto* self = Add<StatusSelfEffect>();

    // A duration of 0 means play without a timer, not end at once: the effect is active while
    // `p_isduration` stays false.
    Bus().SpecialtyLogEffect(13531, 0.0f, SkillLogNotiType::Standalone_Effect);
    StatusEffectObject* effect = self->Find(13531);
    ASSERT_NE(dynamic_cast<StandaloneStatusEffectObject*>(effect), nullptr);
    auto* counter = effect->p_root()->GetComponent<EnableCounter>();
    EXPECT_TRUE(effect->GetActiveEffect());
    EXPECT_FALSE(effect->p_isduration()) << "no timer";
    // Read after the first play, because creating and first showing the instance may already have
    // counted. Only the step of one from here on matters.
    const int enables = counter->enables;
    Bus().SpecialtyLogEffect(13531, 0.0f, SkillLogNotiType::Standalone_Effect);
    EXPECT_EQ(counter->enables, enables + 1) << "switched off and on again";
    // Unlike a timed effect that is still running, a standalone one sounds again on a repeated
    // notice: one start per play, 2 in all.
    EXPECT_EQ(Started(standalone), 2u);
    RunFor(2.0);
    EXPECT_TRUE(effect->GetActiveEffect()) << "left to its own end";
}

TEST_F(SkillStatusEffectsTest, TheBloodTransfusionHasItsOwnTimedEffectAndNeverACastEffect)
{
    const std::string start = "event:/SFX/SkillDurationEffect/Skill_2031/Start";
    const std::string end = "event:/SFX/SkillDurationEffect/Skill_2031/End";
    Hear({start, end, "event:/SFX/CastingSkill/Skill_2031_Start", "event:/SFX/CastingSkill/Skill_2031"});
    // Gives the cast path a start template it could use, so that its absence cannot be what keeps
    // 2031 from showing a cast effect.
    AddTemplate("skill_2031_start", EffectTemplate(true));
    StartMatch({2031});
    auto* casting = Casting();
    auto* cast = Add<CastSkillEffect>();
    auto* self = Add<StatusSelfEffect>();

    ASSERT_TRUE(casting->OnPlayEffectStart);
    // Tries both ways into the cast effect, the hook of the casting bar and the direct call on the
    // component.
    casting->OnPlayEffectStart(2031);
    cast->PlayStart(2031);
    EXPECT_EQ(StartedWith("event:/SFX/CastingSkill/Skill_2031"), 0u);
    // Two outcomes are accepted: no object at all, or an object whose start part is missing or
    // switched off. What counts is that nothing becomes visible.
    if (EffectObject* made = cast->Find(2031))
    {
        EXPECT_TRUE(made->p_start() == nullptr || !made->p_start()->ActiveSelf()) << "2031 starts nothing";
    }

    Bus().SpecialtyLogEffect(2031, 1.0f, SkillLogNotiType::Cast_Effect);
    StatusEffectObject* effect = self->Find(2031);
    ASSERT_NE(dynamic_cast<BloodTransfusion_StatusEffectObject*>(effect), nullptr);
    EXPECT_EQ(State(effect->p_root()), "start");
    EXPECT_EQ(Started(start), 1u);
    // The prefix covers the whole casting folder, so neither the general self-effect sound nor a
    // cast sound may have joined the effect's own start sound.
    EXPECT_EQ(StartedWith("event:/SFX/CastingSkill/"), 0u) << "no self-effect sound";
    RunFor(1.5);
    EXPECT_EQ(State(effect->p_root()), "end");
    EXPECT_EQ(Started(end), 1u);
}

TEST_F(SkillStatusEffectsTest, TheCastingBarDrivesTheCastEffectsThroughTheHooksAndForgetsThemWithTheComponent)
{
    const std::string startSound = "event:/SFX/CastingSkill/Skill_2101_Start";
    Hear({startSound, "event:/SFX/CastingSkill/Skill_2101"});
    StartMatch({kCastSkill});
    auto* casting = Casting();
    auto* cast = Add<CastSkillEffect>();
    // No event has been raised yet, so the object can only come from the skills the player was
    // given in StartMatch.
    EffectObject* effect = cast->Find(kCastSkill);
    ASSERT_NE(effect, nullptr) << "the player's cast skills are made at the start";
    ASSERT_NE(effect->p_start(), nullptr);

    casting->OnPlayEffectStart(kCastSkill);
    EXPECT_TRUE(effect->p_start()->ActiveSelf());
    EXPECT_EQ(Started(startSound), 1u);
    casting->OnPlayEffectEnd(kCastSkill);
    EXPECT_TRUE(effect->p_end()->ActiveSelf());
    casting->OnStopEffect(kCastSkill);
    EXPECT_EQ(State(effect->p_end()), "end");

    Bus().Damaged(kCastSkill);
    EXPECT_TRUE(effect->p_damage()->ActiveSelf());
    // Zero and unknown skills are ignored, made nowhere.
    for (int32_t id : {0, 99999})
    {
        Bus().Damaged(id);
        cast->PlayStart(id);
        cast->PlayEnd(id);
        cast->Stop(id);
    }
    // The ignored ids must not leave empty objects behind, so the one made for the player's skill
    // remains the only one.
    EXPECT_EQ(cast->p_effectCount(), 1u);
    Bus().FieldEffectForceDeactivated();
    EXPECT_FALSE(effect->p_damage()->ActiveSelf());

    engine::DestroyImmediate(cast);
    // The bar outlives the component, so hooks left set would call into a destroyed object.
    EXPECT_FALSE(casting->OnPlayEffectStart || casting->OnPlayEffectEnd || casting->OnStopEffect);
    Bus().Damaged(kCastSkill); // no handler left to reach the destroyed component
}

// ---- The standalone cast effects ----

class StandaloneCastEffectTest : public SkillEffectFixture
{
protected:
    // The match starts here and not in the tests, so rows, templates and sounds must all be in
    // place before StartMatch. A test that needs other data has to replace it afterwards.
    void SetUp() override
    {
        SkillEffectFixture::SetUp();
        skills->skillData.push_back(Row(2030, SkillLogNotiType::Cast_Effect));
        skills->skillData.push_back(Row(2033, SkillLogNotiType::Cast_Effect));
        AddTemplate("skill_2030", EffectTemplate(false, {"ItemCode_7001_start", "ItemCode_7001_end"}));
        AddTemplate("skill_2033", EffectTemplate(false, {"Skill_13533_start", "Skill_13533_end", "Skill_13534_start",
                                                         "Skill_13534_end", "Skill_Special_end"}));
        Hear({"event:/SFX/CastingSkill/Skill_2030_Start", "event:/SFX/SpecialtyEffect/Skill_2033/Effect_0",
              "event:/SFX/SpecialtyEffect/Skill_2033/Effect_1", "event:/SFX/SpecialtyEffect/Skill_2033/Effect_2",
              "event:/SFX/SpecialtyEffect/Skill_2033/Effect_3"});
        StartMatch({2030, 2033});
        cast = Add<CastSkillEffect>();
    }
    // Gives null both when no effect exists for the id and when it is not a standalone one, so
    // callers assert the result before using it.
    StandaloneEffectObejct* Effect(int32_t id) const { return dynamic_cast<StandaloneEffectObejct*>(cast->Find(id)); }

    CastSkillEffect* cast = nullptr;
};

TEST_F(StandaloneCastEffectTest, TheCallReadsItsOneOptionAsAPlainWholeNumberAndOtherwiseLogsAndPlaysNothing)
{
    auto* call = dynamic_cast<CallOfVirovo_StandaloneEffectObject*>(Effect(2030));
    ASSERT_NE(call, nullptr) << "made by the factory at the start";
    ASSERT_NE(call->p_standaloneEffect(), nullptr);
    const std::string countWrong = "optionParams is Null or Count Zero or Max Count Over";
    const std::string valueWrong = "optionParam value is Wrong";
    // No option or two options fail on the count; the other rows have exactly one option and fail
    // on its value. A decimal point, a leading space, a thousands separator and a number beyond 32
    // bits (99999999999 against a maximum of 2147483647) are all refused.
    const struct
    {
        std::vector<std::string> options;
        const char* logged;
    } bad[] = {
        {{}, countWrong.c_str()},         {{"7001", "7002"}, countWrong.c_str()},
        {{"abc"}, valueWrong.c_str()},    {{""}, valueWrong.c_str()},
        {{"7001.0"}, valueWrong.c_str()}, {{" 7001"}, valueWrong.c_str()},
        {{"7,001"}, valueWrong.c_str()},  {{"99999999999"}, valueWrong.c_str()},
    };
    for (const auto& c : bad)
    {
        SCOPED_TRACE(c.options.empty() ? std::string("<none>") : c.options.front());
        // The option list is shared by the whole panel class, so without clearing, the options of
        // earlier rows would pile up and turn each value error into a count error.
        FieldSkillPanel::ClearOptions();
        for (const std::string& option : c.options)
            FieldSkillPanel::AddOptionParam(option);
        // The same message is expected from several rows and the log keeps growing, so the check
        // is for one more record than before.
        const size_t before = Logged(c.logged);
        call->PlayStart();
        EXPECT_EQ(Logged(c.logged), before + 1);
        EXPECT_FALSE(call->p_standaloneEffect()->ActiveSelf());
        EXPECT_EQ(Started("event:/SFX/CastingSkill/Skill_2030_Start"), 0u);
    }

    FieldSkillPanel::ClearOptions();
    FieldSkillPanel::AddOptionParam(std::string("7001"));
    cast->PlayStart(2030);
    // The number read from the option chooses the animator state: 7001 leads to
    // "ItemCode_7001_start" and later to "ItemCode_7001_end".
    EXPECT_EQ(call->p_evolutionItemCode(), 7001);
    EXPECT_TRUE(call->p_standaloneEffect()->ActiveSelf());
    EXPECT_EQ(State(call->p_standaloneEffect()), "ItemCode_7001_start");
    EXPECT_EQ(Started("event:/SFX/CastingSkill/Skill_2030_Start"), 1u);
    cast->PlayEnd(2030);
    EXPECT_EQ(State(call->p_standaloneEffect()), "ItemCode_7001_end");
    cast->Stop(2030);
    EXPECT_FALSE(call->p_standaloneEffect()->ActiveSelf());
}

TEST_F(StandaloneCastEffectTest, TheConsecrationFollowsTheChosenItemKindAndTheSpecialOutcome)
{
    auto* blessing = dynamic_cast<Consecration_StandaloneEffectObject*>(Effect(2033));
    ASSERT_NE(blessing, nullptr);
    const auto renew = [](int option)
    { return "event:/SFX/SpecialtyEffect/Skill_2033/Effect_" + std::to_string(option); };
    // The kind chooses the start and the special flag changes only the end: kind 3 starts as 13534
    // either way, then ends with sound 2, or with "Skill_Special_end" and sound 3. Kind 1 has no
    // animation of its own, so the animator stays in "Idle" and no end sound plays.
    const struct
    {
        int32_t kind;   // TopItemType
        bool special;
        const char* start;
        const char* end;
        int endSound;   // -1: none
    } cases[] = {
        {0, false, "Skill_13533_start", "Skill_13533_end", 1},
        {3, false, "Skill_13534_start", "Skill_13534_end", 2},
        {3, true, "Skill_13534_start", "Skill_Special_end", 3},
        {1, false, "Idle", "Idle", -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        FieldSkillPanel::ClearOptions();
        // Order matters: the item kind goes in first and the special flag second, both under skill
        // id 2033.
        FieldSkillPanel::AddOptionParam(2033, c.kind);
        FieldSkillPanel::AddOptionParam(2033, c.special);
        sound->ClearLog();
        cast->PlayStart(2033);
        EXPECT_TRUE(blessing->p_standaloneEffect()->ActiveSelf());
        EXPECT_EQ(State(blessing->p_standaloneEffect()), c.start);
        // Sound 0 belongs to the start and is expected for every row, even for kind 1, which moves
        // no animator state.
        EXPECT_EQ(Started(renew(0)), 1u);
        cast->PlayEnd(2033);
        EXPECT_EQ(State(blessing->p_standaloneEffect()), c.end);
        for (int option : {1, 2, 3})
            EXPECT_EQ(Started(renew(option)), option == c.endSound ? 1u : 0u) << option;
        cast->Stop(2033);
        EXPECT_FALSE(blessing->p_standaloneEffect()->ActiveSelf());
        // Going back to "Idle" keeps the rows independent; the last row expects "Idle" and would
        // otherwise see the end state of the row before it.
        EXPECT_EQ(State(blessing->p_standaloneEffect()), "Idle");
    }
}

TEST_F(StandaloneCastEffectTest, WithoutItsTemplateAStandaloneEffectOnlyLogs)
{
    // Built straight from the factory, since the effect made by the component already has its
    // template. The returned pointer owns the object, and `standalone` is only a second view of
    // it.
    auto effect = EffectObjectFactory::Create(holder, 2033);
    auto* standalone = dynamic_cast<StandaloneEffectObejct*>(effect.get());
    ASSERT_NE(standalone, nullptr);
    standalone->Initialize(holder, 4242); // no "skill_4242"
    effect->PlayStart();
    effect->PlayEnd();
    effect->Stop();
    EXPECT_EQ(standalone->p_standaloneEffect(), nullptr);
    // `Logged` searches for the exact text, so the messages in this test must match the logged
    // ones letter for letter.
    EXPECT_EQ(Logged("[Consecration_StandaloneEffectObject.PlayStart] animator is Null"), 1u);

    auto unknown = EffectObjectFactory::Create(holder, 2030);
    dynamic_cast<StandaloneEffectObejct*>(unknown.get())->Initialize(holder, 4242);
    unknown->ForceStop();
    EXPECT_EQ(Logged("[StandaloneEffectObject.ForceStop] standaloneEffect is Null"), 1u);
    // An empty table replaces the published one, so the row for 2030 can no longer be found when
    // the effect initializes again. This comes last because it affects every later lookup in the
    // test.
    GameDB::skill = std::make_shared<SkillDB>();
    unknown->Initialize();
    EXPECT_EQ(Logged("[StandaloneEffectObject.Initislize] skillData is Null"), 1u);
}

// ---- Hit particles ----

class ParticleScaleManagerTest : public SkillEffectFixture
{
};

TEST_F(ParticleScaleManagerTest, EachWeaponPlaysItsSoundAndParticleAndTheBladeAndStabPlaysThePunchSoundAlone)
{
    // Stored in the fixture's `holder`, so TearDown destroys it together with the particle
    // children. No match is started, as the hit particles are played by direct calls.
    holder = engine::SceneObject::Create("particle_trans");
    for (const char* name : {"eff_gun", "eff_bow", "eff_hand", "eff_blunt", "eff_cut", "eff_throw", "eff_stab"})
    {
        engine::SceneObject* child = engine::SceneObject::Create(name, holder);
        // Without this a system could emit as soon as it is created, and the checks could not tell
        // that from a `Play` call.
        child->AddComponent<engine::ParticleSystem>()->SetPlayOnAwake(false);
    }
    auto* particles = holder->AddComponent<ParticleScaleManager>();
    using W = QeE_WEAPON_TYPE;
    using S = QeE_SOUND_FX_TYPE;
    const struct
    {
        W type;
        bool silencer;
        S sound;
        const char* particle; // null: none
    } cases[] = {
        {W::GUN, false, S::WEAPON_GUN, "eff_gun"},       {W::GUN, true, S::USE_SILENCER, "eff_gun"},
        {W::BOW, false, S::WEAPON_BOW, "eff_bow"},       {W::PUNCH, false, S::WEAPON_PUNCH, "eff_hand"},
        {W::BLUNT, false, S::WEAPON_BLUNT, "eff_blunt"}, {W::BLADE, false, S::WEAPON_BLADE, "eff_cut"},
        {W::THROW, false, S::WEAPON_THROW, "eff_throw"}, {W::STAB, false, S::WEAPON_PIERCE, "eff_stab"},
        {W::BLADE_STAB, false, S::WEAPON_PUNCH, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Ends the particle of the row before, which would otherwise still emit and break the
        // check that only the expected one does.
        particles->Stop();
        sound->ClearLog();
        particles->Play(c.type, c.silencer);
        EXPECT_EQ(sound->StartedEffects(), std::vector<S>{c.sound});
        // Looks at all seven systems and not just the expected one, so a wrong extra particle
        // fails too. A null name makes the expected value false for each of them, as for
        // BLADE_STAB.
        for (engine::ParticleSystem* system : holder->GetComponentsInChildren<engine::ParticleSystem>(true))
            EXPECT_EQ(system->IsEmitting(), c.particle != nullptr && system->Owner()->Name() == c.particle)
                << system->Owner()->Name();
    }
    particles->Stop();
    for (engine::ParticleSystem* system : holder->GetComponentsInChildren<engine::ParticleSystem>(true))
        EXPECT_FALSE(system->IsEmitting());
}

} // namespace
