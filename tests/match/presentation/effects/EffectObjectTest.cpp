/*
 * Checks the effects a skill plays on its caster and the effects a model's animation starts by
 * index. Templates are built in memory as JSON and registered under the names the effect object
 * looks up, so each test decides which parts a skill has. An effect object is created by the
 * factory, makes its parts in Initialize, and is then played and stopped, with state read from its
 * particles and animators. Leaving templates out shows how the calls behave when a part does not
 * exist.
 */
#include "match/presentation/effects/EffectObject.h"
#include "match/presentation/effects/indexed_fx_effect.h"

#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "engine/sound/RecordingSoundEngine.h"
#include "resources/QeResourceManager.h"
#include "support/ResourceFixture.h"
#include "support/SoundRig.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{

// An id for which the factory returns neither of its two special effect classes.
constexpr int32_t kSkill = 2101;

// A skill effect part: the part itself with an "Effect" child carrying particles and an animator
// with the states "start" and "end".
nlohmann::json PartTemplate(const std::string& name)
{
    // The particles do not play on awake, so a system found playing was started by the effect
    // object. The state names matter: the tests expect the animator to enter "start" and "end" by
    // name.
    return {{"name", name},
            {"children",
             {{{"name", "Effect"},
               {"components",
                {{{"type", "ParticleSystem"}, {"playOnAwake", false}},
                 {{"type", "Animator"}, {"states", {{"start", 1}, {"end", 0.5}}}}}}}}}};
}

class EffectObjectTest : public ResourceFixture
{
protected:
    // The animation components are registered before a template is instantiated, because the
    // templates name ParticleSystem and Animator by type.
    void SetUp() override
    {
        ResourceFixture::SetUp();
        engine::RegisterAnimComponents();
        sound = std::make_unique<SoundRig>(world);
        holder = engine::SceneObject::Create("Caster");
    }
    void TearDown() override
    {
        sound.reset();
        ResourceFixture::TearDown();
    }

    // Templates for the parts named (of "start", "end", "dmg").
    void AddParts(int32_t skill, std::initializer_list<const char*> parts)
    {
        for (const char* part : parts)
        {
            // Gives names such as "skill_2101_start", stored as "skill_2101_start.prefab". The
            // effect object finds its parts by this pattern, so both have to agree.
            const std::string name = "skill_" + std::to_string(skill) + "_" + part;
            AddTemplate(name + ".prefab", PartTemplate(name));
        }
        // Once for all parts, after the last one has been added.
        Register();
    }
    // Counts all started sounds, so tests compare it before and after a call.
    size_t SoundStarts() const { return sound->Engine().Starts().size(); }

    std::unique_ptr<SoundRig> sound;
    engine::SceneObject* holder = nullptr;
};

// Two skill ids have classes of their own and another id gets the general one. The casts check
// both directions, since the plain effect must be neither of the special ones.
TEST_F(EffectObjectTest, TheFactoryMakesTheStandaloneEffectsOfTheirSkillsAndAPlainOneOtherwise)
{
    auto consecration = EffectObjectFactory::Create(holder, 2033);
    auto call = EffectObjectFactory::Create(holder, 2030);
    auto plain = EffectObjectFactory::Create(holder, kSkill);
    EXPECT_NE(dynamic_cast<Consecration_StandaloneEffectObject*>(consecration.get()), nullptr);
    EXPECT_NE(dynamic_cast<CallOfVirovo_StandaloneEffectObject*>(call.get()), nullptr);
    EXPECT_EQ(dynamic_cast<Consecration_StandaloneEffectObject*>(plain.get()), nullptr);
    EXPECT_EQ(dynamic_cast<CallOfVirovo_StandaloneEffectObject*>(plain.get()), nullptr);
    EXPECT_EQ(call->p_skillId(), 2030);
    EXPECT_EQ(plain->p_parent(), holder);
}

// Goes through the whole life of an effect with all three parts present. They are made inactive
// under the caster, and each is activated by its own call.
TEST_F(EffectObjectTest, ThePartsAreMadeHiddenUnderTheObjectAndPlayAndStop)
{
    AddParts(kSkill, {"start", "end", "dmg"});
    auto effect = EffectObjectFactory::Create(holder, kSkill);
    effect->Initialize();
    ASSERT_NE(effect->p_start(), nullptr);
    ASSERT_NE(effect->p_end(), nullptr);
    ASSERT_NE(effect->p_damage(), nullptr);
    EXPECT_EQ(effect->p_start()->Parent(), holder);
    EXPECT_FALSE(effect->p_start()->ActiveSelf());

    effect->PlayStart();
    engine::SceneObject* start = effect->p_start();
    EXPECT_TRUE(start->ActiveSelf());
    auto* startParticle = start->Find("Effect")->GetComponent<engine::ParticleSystem>();
    EXPECT_TRUE(startParticle->IsPlaying());
    EXPECT_EQ(start->Find("Effect")->GetComponent<engine::Animator>()->CurrentState(), "start");

    // Ending does not hide the start part: its particles stop emitting and its animator moves to
    // "end" while the end part is switched on.
    effect->PlayEnd();
    EXPECT_FALSE(startParticle->IsEmitting()) << "the start part stops first";
    EXPECT_EQ(start->Find("Effect")->GetComponent<engine::Animator>()->CurrentState(), "end");
    EXPECT_TRUE(effect->p_end()->ActiveSelf());

    effect->Damaged();
    EXPECT_TRUE(effect->p_damage()->ActiveSelf());

    // Unlike PlayEnd, this switches off all three parts at once.
    effect->ForceStop();
    EXPECT_FALSE(effect->p_start()->ActiveSelf());
    EXPECT_FALSE(effect->p_end()->ActiveSelf());
    EXPECT_FALSE(effect->p_damage()->ActiveSelf());
}

// Missing templates leave null parts, and the calls must cope with them. PlayEnd still has to stop
// the start part, but without an end part it adds no sound; Damaged and Stop simply have to
// return.
TEST_F(EffectObjectTest, ASkillWithoutAnEndTemplateStopsItsStartAndPlaysNoEndSound)
{
    AddParts(kSkill, {"start"});
    auto effect = EffectObjectFactory::Create(holder, kSkill);
    effect->Initialize();
    EXPECT_EQ(effect->p_end(), nullptr);
    EXPECT_EQ(effect->p_damage(), nullptr);
    effect->PlayStart();
    const size_t before = SoundStarts();
    effect->PlayEnd();
    EXPECT_EQ(SoundStarts(), before);
    EXPECT_FALSE(effect->p_start()->Find("Effect")->GetComponent<engine::ParticleSystem>()->IsEmitting());
    effect->Damaged();
    effect->Stop();

    // Without an object to belong to, nothing is made.
    auto orphan = EffectObjectFactory::Create(nullptr, kSkill);
    orphan->Initialize();
    EXPECT_EQ(orphan->p_start(), nullptr);
    orphan->PlayStart();
    orphan->ForceStop();
}

// The fx list holds paths below the model, and an animation event passes an index into it. Here 0
// is Spark and 1 is Smoke, so the call with 1 must leave Spark untouched.
TEST_F(EffectObjectTest, AModelsAnimationsPlayItsEffectsByIndex)
{
    RegisterComponentType<indexed_fx_effect>("indexed_fx_effect");
    auto layout = engine::ObjectTemplateFromJson(
        "Model.prefab",
        {{"name", "Model"},
         {"components", {{{"type", "indexed_fx_effect"}, {"fx", {"Fx/Spark", "Fx/Smoke"}}}}},
         {"children",
          {{{"name", "Fx"},
            {"children",
             {{{"name", "Spark"}, {"components", {{{"type", "ParticleSystem"}, {"playOnAwake", false}}}}},
              {{"name", "Smoke"}, {"components", {{{"type", "ParticleSystem"}, {"playOnAwake", false}}}}}}}}}}});
    ASSERT_NE(layout, nullptr);
    engine::SceneObject* model = layout->Instantiate(nullptr);
    auto* effects = model->GetComponent<indexed_fx_effect>();
    ASSERT_EQ(effects->fx.size(), 2u);
    auto* smoke = model->Find("Fx/Smoke")->GetComponent<engine::ParticleSystem>();
    // Called by name with an argument, the way an animation event reaches a component; true means
    // that the name was found.
    EXPECT_TRUE(effects->CallNamed("fxstart_target", engine::CallArg(1)));
    EXPECT_TRUE(smoke->IsPlaying());
    RunFor(0.5);
    ASSERT_GT(smoke->ParticleCount(), 0u);
    // Stopping ends the emission and leaves living particles, whereas clearing removes them at
    // once.
    effects->fxstop_target(1);
    EXPECT_FALSE(smoke->IsEmitting());
    EXPECT_GT(smoke->ParticleCount(), 0u);
    effects->fxclear_target(1);
    EXPECT_EQ(smoke->ParticleCount(), 0u);
    // The nearest indexes outside a list of two, one on each side; both must be ignored.
    for (int outside : {-1, 2})
    {
        effects->fxstart_target(outside);
        effects->fxclear_target(outside);
    }
    EXPECT_FALSE(model->Find("Fx/Spark")->GetComponent<engine::ParticleSystem>()->IsPlaying());
}

} // namespace
