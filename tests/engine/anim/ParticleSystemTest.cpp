/*
 * Counts live particles and reads transform values after exact stretches of simulated time, for
 * particle systems and for keyframe clips. Particles builds systems that emit a burst and then a
 * steady rate, so expected counts follow from simple sums, and the request record shows which
 * calls reached a child. Keyframes uses curves that are straight lines, so a pose at any time can
 * be worked out in the head. Both suites end with components built from templates, including
 * faulty entries that are logged and passed over.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/anim/AnimComponents.h"
#include "engine/anim/KeyframeAnimation.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;
using ::testing::ElementsAre;

namespace
{

class Particles : public EngineFixture
{
protected:
    SceneObject* effect = SceneObject::Create("FindItem");

    // Settings are applied before the system joins the object, so it does not start by itself on
    // being added. The object takes ownership, and the returned pointer only observes. One run
    // emits 5 at once and 10 a second for 0.5 s, each particle living 1 s.
    ParticleSystem* AddSystem(SceneObject* object)
    {
        auto system = std::make_unique<ParticleSystem>();
        system->SetPlayOnAwake(false);
        system->SetLoop(false);
        system->SetDuration(0.5);
        system->SetEmissionRate(10.0);
        system->SetBurst(5);
        system->SetStartLifetime(1.0);
        return static_cast<ParticleSystem*>(object->AddComponent(std::move(system)));
    }
};

TEST_F(Particles, EmitForTheirDurationAndFinishWhenTheLastParticleDies)
{
    ParticleSystem* system = AddSystem(effect);
    EXPECT_TRUE(system->IsStopped());
    system->Play();
    EXPECT_TRUE(system->IsPlaying());
    // The burst appears inside Play, before a frame has passed.
    EXPECT_EQ(system->ParticleCount(), 5u);
    RunFor(0.5);
    EXPECT_EQ(system->ParticleCount(), 10u);
    // Emission ends with the duration, but the system counts as playing while particles are left.
    EXPECT_FALSE(system->IsEmitting());
    EXPECT_TRUE(system->IsPlaying());
    RunFor(0.5);
    EXPECT_EQ(system->ParticleCount(), 5u); // the burst has died
    RunFor(0.5);
    // The last particle was born at 0.5 s and lives 1 s, so none is left at 1.5 s.
    EXPECT_EQ(system->ParticleCount(), 0u);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_FALSE(system->IsAlive());
    EXPECT_TRUE(system->IsStopped());
}

TEST_F(Particles, StopAndClearReachTheChildren)
{
    ParticleSystem* parent = AddSystem(effect);
    SceneObject* childObject = SceneObject::Create("Spark", effect);
    ParticleSystem* child = AddSystem(childObject);
    childObject->SetActive(false);
    childObject->SetActive(true);
    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
    RunFor(0.25);
    parent->Stop();
    EXPECT_FALSE(parent->IsEmitting());
    EXPECT_FALSE(child->IsEmitting());
    // Unlike a run that ends by its duration, an explicit Stop ends IsPlaying at once, although
    // particles are still alive.
    EXPECT_FALSE(child->IsPlaying());
    EXPECT_EQ(child->ParticleCount(), 7u); // 5 + 2.5 whole
    EXPECT_TRUE(child->IsAlive());
    // With false the call stays with this system and does not reach the child.
    parent->Play(false);
    EXPECT_TRUE(parent->IsEmitting());
    EXPECT_FALSE(child->IsEmitting());
    parent->Stop(true, ParticleStop::StopEmittingAndClear);
    EXPECT_EQ(parent->ParticleCount(), 0u);
    EXPECT_EQ(child->ParticleCount(), 0u);

    parent->Play();
    parent->Clear();
    EXPECT_EQ(child->ParticleCount(), 0u);
    // Clear removes the particles but does not stop emission.
    EXPECT_TRUE(child->IsEmitting());

    std::vector<ParticleRequest::Kind> kinds;
    for (const ParticleRequest& request : child->Requests())
        kinds.push_back(request.kind);
    using K = ParticleRequest::Kind;
    // Calls passed down from the parent are recorded on the child as well. Play(false) is missing
    // because it never got there.
    EXPECT_THAT(kinds, ElementsAre(K::Play, K::Stop, K::Stop, K::Play, K::Clear));
}

TEST_F(Particles, SpeedAndLoopingCycles)
{
    ParticleSystem* system = AddSystem(effect);
    system->SetLoop(true);
    system->SetMaxParticles(12);
    system->SetSimulationSpeed(2.0f);
    system->Play();
    system->Play(); // already playing: nothing changes
    RunFor(0.125);  // a quarter second of the system's time
    // At speed 2 this is 0.25 s of the system's time: the burst of 5 and 2.5 emitted, counted as
    // 2.
    EXPECT_EQ(system->ParticleCount(), 7u);
    RunFor(0.125);
    // A second cycle began with its own burst: 5 + 5 + 5, capped at 12.
    EXPECT_DOUBLE_EQ(system->Time(), 0.0);
    EXPECT_EQ(system->ParticleCount(), 12u);
    EXPECT_TRUE(system->IsPlaying());
    system->SetStartColor({1.0f, 0.0f, 0.0f, 1.0f});
    system->SetStartSpeed(3.0f);
    EXPECT_EQ(system->StartColor(), Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(system->Requests().back().kind, ParticleRequest::Kind::SetStartSpeed);
}

TEST_F(Particles, TemplatesPlayOnAwakeWithTheirSettings)
{
    // The Keyframes suite calls this again, possibly in the same process, so registering twice
    // must do no harm.
    RegisterAnimComponents();
    auto prefab = ObjectTemplateFromJson("Sparkle.prefab", nlohmann::json::parse(R"({
      "components": [ { "type": "ParticleSystem", "duration": 1, "loop": false, "burst": 3,
                        "emissionRate": 0, "startLifetime": 0.5, "startColor": "FF0000",
                        "shader": "Particles/Additive", "maxParticles": "many" } ] })"));
    ASSERT_NE(prefab, nullptr);
    auto* system = prefab->Instantiate()->GetComponent<ParticleSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_EQ(system->ParticleCount(), 3u);
    EXPECT_EQ(system->StartColor(), Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(system->ShaderName(), "Particles/Additive");
    // "many" is not a number, so this setting keeps its default and the others still apply.
    EXPECT_EQ(system->MaxParticles(), 1000);
    EXPECT_TRUE(logs->Contains(LogLevel::Warning, "'maxParticles'"));
    RunFor(1.0);
    // The burst died at 0.5 s, but the system runs on until its 1 s duration is over.
    EXPECT_TRUE(system->IsStopped());
}

class Keyframes : public EngineFixture
{
protected:
    SceneObject* object = SceneObject::Create("CutIn");
    KeyframeAnimation* animation = object->AddComponent<KeyframeAnimation>();

    void SetUp() override
    {
        KeyframeClip pop;
        pop.name = "Pop";
        pop.length = 1.0f;
        // A key is time, value and two tangents. Tangents equal to the slope between the keys make
        // the curve a straight line: scale gains 1 a second, position 8.
        pop.tracks.push_back(
            {KeyframeProperty::ScaleX, AnimationCurve(std::vector<CurveKey>{{0, 1, 1, 1}, {1, 2, 1, 1}})});
        pop.tracks.push_back(
            {KeyframeProperty::PositionY, AnimationCurve(std::vector<CurveKey>{{0, 0, 8, 8}, {1, 8, 8, 8}})});
        animation->AddClip(pop);
        KeyframeClip spin{"Spin",
                          0.5f,
                          true,
                          {{KeyframeProperty::RotationZ,
                            AnimationCurve(std::vector<CurveKey>{{0, 0, 180, 180}, {0.5f, 90, 180, 180}})}}};
        animation->AddClip(spin);
    }
};

TEST_F(Keyframes, ClipsPlayToTheirEndAndStop)
{
    // The first clip added becomes the default.
    EXPECT_EQ(animation->DefaultClip(), "Pop");
    EXPECT_TRUE(animation->Play());
    RunFor(0.5);
    EXPECT_FLOAT_EQ(object->LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(object->LocalPosition().y, 4.0f);
    EXPECT_TRUE(animation->Play()); // goes on, not from the start
    RunFor(0.5);
    // Had the second Play started over, the scale would be 1.5 here.
    EXPECT_FLOAT_EQ(object->LocalScale().x, 2.0f);
    EXPECT_FALSE(animation->IsPlaying());

    // Stop rewinds, so the next Play starts over.
    EXPECT_TRUE(animation->Play("Pop"));
    RunFor(0.25);
    animation->Stop();
    EXPECT_FALSE(animation->IsPlaying("Pop"));
    EXPECT_TRUE(animation->Play("Pop"));
    // Play applies the pose at time 0 at once, without waiting for a step.
    EXPECT_FLOAT_EQ(object->LocalScale().x, 1.0f);
    EXPECT_FALSE(animation->Play("Missing"));
    EXPECT_TRUE(logs->Contains(LogLevel::Warning, "Missing"));
    // Counts the call to Stop, not the clip that ran to its end earlier.
    EXPECT_EQ(animation->StopCount(), 1);
}

TEST_F(Keyframes, LoopingClipsWrapAndTemplatesDescribeClips)
{
    animation->Play("Spin");
    RunFor(0.625);
    // 0.625 s is 0.125 s into the second loop, and 0.125 * 180 = 22.5 degrees.
    EXPECT_NEAR(object->LocalEulerAngles().z, 22.5f, 1e-3f);
    EXPECT_TRUE(animation->IsPlaying("Spin"));

    RegisterAnimComponents();
    auto prefab = ObjectTemplateFromJson("Effect.prefab", nlohmann::json::parse(R"({
      "components": [ { "type": "KeyframeAnimation", "defaultClip": "Grow",
                        "clips": [ { "name": "Grow", "length": 0.5,
                                     "tracks": [ { "property": "ScaleY", "keys": [[0, 1, 2, 2], [0.5, 2, 2, 2]] } ] },
                                   { "name": "Bad", "tracks": [ { "property": "Colour", "keys": [[0, 0]] } ] } ] } ] })"));
    ASSERT_NE(prefab, nullptr);
    SceneObject* root = prefab->Instantiate();
    auto* grow = root->GetComponent<KeyframeAnimation>();
    EXPECT_TRUE(grow->IsPlaying("Grow"));
    // An unknown property drops the whole clip, while the other clip of the same component is kept
    // and plays.
    EXPECT_FALSE(grow->HasClip("Bad"));
    EXPECT_TRUE(logs->Contains(LogLevel::Warning, "Colour"));
    RunFor(0.5);
    EXPECT_FLOAT_EQ(root->LocalScale().y, 2.0f);
}

} // namespace
