/*
 * Checks the lantern's playback, the shader given to its particles and the placing of effects on a
 * "Land" anchor. Most tests build small objects by hand with a one-second swing clip, so the
 * expected callback times can be worked out exactly; the last one uses the shipped lantern
 * template. Components do their work when they are added or at the next step, which is why the
 * order of building matters throughout.
 */
#include "match/presentation/effects/LandEffectPosition.h"
#include "match/presentation/effects/LanternFX_PlayControl.h"
#include "match/presentation/effects/LanternFx_Linker.h"

#include "../../hud/MatchTemplateFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/runtime/SceneObject.h"
#include "resources/QeResourceManager.h"
#include "support/SoundRig.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The callback times in the tests are multiples of this length.
constexpr float kSwingSeconds = 1.0f;

// A controller with one layer and one looping state, the least an animator needs to report a clip
// length.
std::shared_ptr<engine::AnimatorController> SwingTable()
{
    auto table = std::make_shared<engine::AnimatorController>();
    engine::AnimatorLayer layer;
    layer.name = "Base Layer";
    engine::AnimatorState swing;
    swing.name = "Swing";
    swing.length = kSwingSeconds;
    swing.loop = true;
    layer.states.push_back(swing);
    table->layers.push_back(layer);
    return table;
}

// Needs only a bare world and a sound rig, as the lanterns are put together in code.
class LanternTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        sound = std::make_unique<SoundRig>(world);
    }
    void TearDown() override
    {
        sound.reset();
        EngineFixture::TearDown();
    }

    // A lantern with an animator playing a swing of kSwingSeconds (unless `withClip` is false)
    // and particles on its object and on two children, one of them hidden.
    LanternFX_PlayControl* MakeLantern(bool withClip = true, bool withParticles = true)
    {
        // The control is added last, since it collects the animator and the active particle
        // systems when it is created. The hidden child is switched off before that, so its system
        // is left out.
        engine::SceneObject* object = engine::SceneObject::Create("Lantern");
        engine::Animator* animator = object->AddComponent<engine::Animator>();
        if (withClip)
            animator->SetController(SwingTable());
        if (withParticles)
        {
            own = object->AddComponent<engine::ParticleSystem>();
            glow = engine::SceneObject::Create("Glow", object)->AddComponent<engine::ParticleSystem>();
            engine::SceneObject* hidden = engine::SceneObject::Create("Hidden", object);
            hidden->SetActive(false);
            unseen = hidden->AddComponent<engine::ParticleSystem>();
        }
        return object->AddComponent<LanternFX_PlayControl>();
    }

    std::unique_ptr<SoundRig> sound;
    // These point into the lantern made last with particles; a later MakeLantern call overwrites
    // them, and one without particles leaves them as they are.
    engine::ParticleSystem* own = nullptr;
    engine::ParticleSystem* glow = nullptr;
    engine::ParticleSystem* unseen = nullptr;
};

// Play shows the lantern and gives one speed to its animator and its collected particle systems;
// Stop hides the object in the same call. The system on the hidden child keeps its speed of 1
// throughout.
TEST_F(LanternTest, PlayRunsAnimationAndParticlesAtItsSpeedAndStopHidesAtOnce)
{
    LanternFX_PlayControl* lantern = MakeLantern();
    // Only the shown systems are the lantern's, in the tree's order; creation sets speed 1.
    ASSERT_EQ(lantern->p_particles().size(), 2u);
    EXPECT_EQ(lantern->p_particles()[0].Get(), own);
    EXPECT_EQ(lantern->p_particles()[1].Get(), glow);
    EXPECT_FLOAT_EQ(glow->SimulationSpeed(), 1.0f);

    lantern->Stop();
    EXPECT_FALSE(lantern->Owner()->ActiveSelf());
    lantern->Play(0.95f);
    EXPECT_TRUE(lantern->Owner()->ActiveSelf());
    EXPECT_FLOAT_EQ(lantern->p_animator()->Speed(), 0.95f);
    EXPECT_FLOAT_EQ(own->SimulationSpeed(), 0.95f);
    EXPECT_FLOAT_EQ(glow->SimulationSpeed(), 0.95f);
    EXPECT_FLOAT_EQ(unseen->SimulationSpeed(), 1.0f);
    lantern->Stop();
    EXPECT_FALSE(lantern->Owner()->ActiveSelf());
    EXPECT_TRUE(sound->StartedEffects().empty()) << "only the spectator's lantern sounds";

    // Without particles the lantern still plays its animation.
    LanternFX_PlayControl* bare = MakeLantern(true, false);
    bare->Play(1.2f);
    EXPECT_FLOAT_EQ(bare->p_animator()->Speed(), 1.2f);
    EXPECT_TRUE(bare->p_particles().empty());
}

TEST_F(LanternTest, TheSpectatorsCallbackComesOnceAfterTheSwingOrSoonAfterATrap)
{
    struct Case
    {
        const char* name;
        float timeScale;
        bool trap;
        double expected;
    };
    const std::vector<Case> cases = {
        {"a swing at 0.9 lasts 1.1 clips", 0.9f, false, kSwingSeconds * 1.1},
        {"a swing at 1.2 lasts 0.8 clips", 1.2f, false, kSwingSeconds * 0.8},
        {"a trap shows its result after 0.1 s", 0.9f, true, LanternFX_PlayControl::kTrapCallbackSeconds},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LanternFX_PlayControl* lantern = MakeLantern();
        lantern->Stop();
        sound->ClearLog();
        int calls = 0;
        lantern->Play_Spectator(c.timeScale, [&] { ++calls; }, c.trap);
        EXPECT_TRUE(lantern->Owner()->ActiveSelf());
        EXPECT_FLOAT_EQ(glow->SimulationSpeed(), c.timeScale);
        EXPECT_EQ(sound->StartedEffects(), std::vector<QeE_SOUND_FX_TYPE>{QeE_SOUND_FX_TYPE::SEARCH});
        // Stops 0.05 s before the expected moment and then goes 0.05 s past it, so the callback
        // has to fall inside a window of 0.1 s.
        RunFor(c.expected - 0.05);
        EXPECT_EQ(calls, 0);
        RunFor(0.1);
        EXPECT_EQ(calls, 1);
        RunFor(2.0);
        EXPECT_EQ(calls, 1);
    }
}

// A lantern has one wait at a time. The second replay starts at 0.5 s, so the first callback, due
// at 1.0 s, would fall within the time run here if it were not dropped. A replaced replay does not
// call back, unlike a replaced trap on the effect layer.
TEST_F(LanternTest, ASecondReplayReplacesTheFirstAndStopCancelsTheWait)
{
    LanternFX_PlayControl* lantern = MakeLantern();
    int first = 0;
    int second = 0;
    lantern->Play_Spectator(1.0f, [&] { ++first; }, false);
    RunFor(0.5);
    lantern->Play_Spectator(1.0f, [&] { ++second; }, false);
    RunFor(kSwingSeconds + 0.1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    lantern->Play_Spectator(1.0f, [&] { ++first; }, true);
    lantern->Stop();
    RunFor(0.5);
    EXPECT_EQ(first, 0) << "hiding the lantern ends its wait";
    EXPECT_FALSE(lantern->p_isWaiting());
}

// With no clip there is no length to wait for, so the callback runs inside Play_Spectator itself
// and no wait is left behind.
TEST_F(LanternTest, ALanternWithoutAClipCallsBackAtOnce)
{
    LanternFX_PlayControl* lantern = MakeLantern(false);
    int calls = 0;
    lantern->Play_Spectator(0.9f, [&] { ++calls; }, false);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(lantern->p_isWaiting());
    RunFor(2.0);
    EXPECT_EQ(calls, 1);
}

// Fires the event by hand, as the clip would at its end. Emission stops on both systems, but the
// particles already out live on.
TEST_F(LanternTest, TheClipsHookStopsEmittingAndLetsTheParticlesFinish)
{
    LanternFX_PlayControl* lantern = MakeLantern();
    lantern->Play(1.0f);
    own->Play();
    glow->Play();
    RunFor(0.3);
    ASSERT_GT(glow->ParticleCount(), 0u);
    EXPECT_TRUE(lantern->p_animator()->FireEvent("stopfx"));
    EXPECT_FALSE(own->IsEmitting());
    EXPECT_FALSE(glow->IsEmitting());
    EXPECT_GT(glow->ParticleCount(), 0u) << "living particles finish";
}

// The two fixed types ignore shaderName, and only ETC takes it over. An ETC without a name and a
// value outside the enum, such as 7, both give an empty string.
TEST_F(LanternTest, TheLinkerGivesTheParticlesTheShaderOfItsType)
{
    struct Case
    {
        LanternFx_Linker::ShaderType type;
        const char* shaderName;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {LanternFx_Linker::ShaderType::MOBILE_PARTICLES_ADDITIVE, "", "Mobile/Particles/Additive"},
        {LanternFx_Linker::ShaderType::MOBILE_PARTICLES_ALPHA_BLENDED, "", "Mobile/Particles/Alpha Blended"},
        {LanternFx_Linker::ShaderType::ETC, "Tess_Shader/Glow", "Tess_Shader/Glow"},
        {LanternFx_Linker::ShaderType::ETC, "", ""},
        {static_cast<LanternFx_Linker::ShaderType>(7), "Tess_Shader/Glow", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " " + c.shaderName);
        LanternFx_Linker linker;
        linker.shader = c.type;
        linker.shaderName = c.shaderName;
        EXPECT_EQ(linker.GetShader(), c.expected);
    }

    // On creation: the shader is given, or, when none is found, the material keeps its own.
    engine::SceneObject* object = engine::SceneObject::Create("Spark");
    engine::ParticleSystem* spark = object->AddComponent<engine::ParticleSystem>();
    // A known name to start from, so that it can be seen to survive when the linker finds no
    // shader.
    spark->SetShaderName("Default");
    // The type is set before the linker is added, because the shader is looked up on creation;
    // setting it afterwards would come too late.
    auto linker = std::make_unique<LanternFx_Linker>();
    linker->shader = LanternFx_Linker::ShaderType::ETC;
    object->AddComponent(std::move(linker));
    EXPECT_EQ(spark->ShaderName(), "Default");
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "[LanternFx_Linker.Awake] no shader"));
    engine::SceneObject* other = engine::SceneObject::Create("Glow");
    engine::ParticleSystem* glowing = other->AddComponent<engine::ParticleSystem>();
    auto blended = std::make_unique<LanternFx_Linker>();
    blended->shader = LanternFx_Linker::ShaderType::MOBILE_PARTICLES_ALPHA_BLENDED;
    other->AddComponent(std::move(blended));
    EXPECT_EQ(glowing->ShaderName(), "Mobile/Particles/Alpha Blended");
}

// The anchor is searched first on the parent and then on the grandparent, when the component
// starts at the next step. The position is taken once, in world space, and is not updated
// afterwards.
TEST_F(LanternTest, AnEffectTakesTheLandAnchorOfItsParentOrGrandparentOnceOrStays)
{
    engine::SceneObject* grand = engine::SceneObject::Create("Enemy");
    engine::SceneObject* land = engine::SceneObject::Create("Land", grand);
    land->SetLocalPosition(engine::Vector3(40.0f, -80.0f, 0.0f));
    engine::SceneObject* holder = engine::SceneObject::Create("Effects", grand);
    holder->SetLocalPosition(engine::Vector3(5.0f, 5.0f, 0.0f));

    // The parent has no anchor: the grandparent's.
    engine::SceneObject* fx = engine::SceneObject::Create("Fx", holder);
    auto* placed = fx->AddComponent<LandEffectPosition>();
    Step();
    EXPECT_EQ(placed->p_land(), land);
    EXPECT_EQ(fx->Position(), land->Position());
    // Moves the anchor after the effect was placed; the effect must remain at (40, -80).
    land->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    Step();
    EXPECT_EQ(fx->Position(), engine::Vector3(40.0f, -80.0f, 0.0f)) << "it does not follow the anchor";

    // The parent's own anchor comes first.
    engine::SceneObject* near = engine::SceneObject::Create("Land", holder);
    // The holder sits at (5, 5), so this anchor and the effect placed on it come to (15, 5) in the
    // world, not (10, 0).
    near->SetLocalPosition(engine::Vector3(10.0f, 0.0f, 0.0f));
    engine::SceneObject* second = engine::SceneObject::Create("Fx2", holder);
    auto* nearer = second->AddComponent<LandEffectPosition>();
    Step();
    EXPECT_EQ(nearer->p_land(), near);
    EXPECT_EQ(second->Position(), near->Position());

    // No anchor on either level: a warning, and the effect stays.
    engine::SceneObject* lone = engine::SceneObject::Create("Lone");
    engine::SceneObject* stray = engine::SceneObject::Create("Stray", lone);
    stray->SetLocalPosition(engine::Vector3(3.0f, 4.0f, 0.0f));
    auto* unplaced = stray->AddComponent<LandEffectPosition>();
    Step();
    EXPECT_EQ(unplaced->p_land(), nullptr);
    EXPECT_EQ(stray->Position(), engine::Vector3(3.0f, 4.0f, 0.0f));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "[LandEffectPosition.Start] no \"Land\" anchor"));
}

// Uses the match template fixture because this test loads a shipped template.
class LanternTemplateTest : public match_test::MatchTemplateFixture
{
};

// Checks that the linkers in the template have done their work on creation: the two systems carry
// different shaders, in the tree's order. The clip length must be above zero, or the spectator's
// callback would have no swing to wait for.
TEST_F(LanternTemplateTest, TheBasicLanternSwingsWithLinkedParticles)
{
    auto source = Resources().LoadPrefab("Basic_Lantern", QeE_PRELOAD_TYPE::None);
    ASSERT_NE(source, nullptr);
    engine::SceneObject* object = source->Instantiate(nullptr);
    auto* lantern = object->GetComponent<LanternFX_PlayControl>();
    ASSERT_NE(lantern, nullptr);
    ASSERT_EQ(lantern->p_particles().size(), 2u);
    EXPECT_EQ(lantern->p_particles()[0]->ShaderName(), "Mobile/Particles/Additive");
    EXPECT_EQ(lantern->p_particles()[1]->ShaderName(), "Mobile/Particles/Alpha Blended");
    EXPECT_FALSE(lantern->p_animator()->CurrentState(0).empty());
    EXPECT_GT(lantern->p_animator()->ClipLength(0), 0.0f);
}

} // namespace
