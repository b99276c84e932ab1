#include "match/presentation/EventEffect.h"

#include "data/GameDB.h"
#include "data/tables/SkillDB.h"
#include "engine/runtime/SceneObject.h"
#include "match/Ingame.h"
#include "model/records/PlayMode.h"
#include "support/SoundRig.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{

using Phase = EventEffectUI::Phase;

class EventEffectTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        sound = std::make_unique<SoundRig>(world);
        panel = engine::SceneObject::Create("EventEffect")->AddComponent<EventEffect>();
    }
    void TearDown() override
    {
        Ingame::inst.reset();
        GameDB::Clear();
        sound.reset();
        EngineFixture::TearDown();
    }

    // The slot showing the last banner taken from the queue.
    const EventEffectUI& Newest() const { return *panel->p_curEffectList().back(); }
    static const EventEffectUI* ShownOf(const EventEffect& effect, EventEffectType type)
    {
        for (const EventEffectUI& slot : effect.p_slots())
            if (slot.IsShown() && slot.p_eventEffectType() == type)
                return &slot;
        return nullptr;
    }

    std::unique_ptr<SoundRig> sound;
    EventEffect* panel = nullptr;
};

TEST_F(EventEffectTest, ABannerSlidesInStaysAndSlidesOut)
{
    panel->AddNewEventEffect(EventEffectType::GUN_SHOT_SOUND);
    ASSERT_EQ(panel->p_curEffectList().size(), 1u);
    const EventEffectUI& slot = Newest();
    EXPECT_EQ(slot.GetPhase(), Phase::SlidingIn);
    EXPECT_EQ(slot.p_position().x, EventEffect::kEnterX);
    EXPECT_EQ(slot.p_anchor(), engine::Vector2(-200.0f, -40.0f));
    EXPECT_TRUE(panel->IsPlayingEvent());
    EXPECT_EQ(sound->StartedEffects(), (std::vector<QeE_SOUND_FX_TYPE>{QeE_SOUND_FX_TYPE::EFFECT_GUN}));

    RunFor(0.21);
    EXPECT_EQ(slot.GetPhase(), Phase::Showing);
    EXPECT_EQ(slot.p_position().x, -200.0f);
    EXPECT_EQ(slot.p_description(), "총소리가 들렸다");
    // It stays 2.5 s after its slide-in, then slides out for 0.2 s.
    RunFor(2.45);
    EXPECT_EQ(slot.GetPhase(), Phase::Showing);
    RunFor(0.1);
    EXPECT_EQ(slot.GetPhase(), Phase::SlidingOut);
    EXPECT_TRUE(slot.IsStepFinished());
    RunFor(0.2);
    EXPECT_EQ(slot.GetPhase(), Phase::Idle);
    EXPECT_EQ(slot.p_position().x, EventEffect::kExitX);

    // Three seconds after it left the queue the panel counts as quiet.
    EXPECT_TRUE(panel->IsPlayingEvent());
    RunFor(0.1);
    EXPECT_FALSE(panel->IsPlayingEvent());
    EXPECT_FALSE(panel->p_isPolling());
}

TEST_F(EventEffectTest, BannersQueuedTogetherShowOneAfterAnother)
{
    panel->AddNewEventEffect(EventEffectType::NOISY);
    panel->AddNewEventEffect(EventEffectType::SCREAM);
    panel->AddNewEventEffect(EventEffectType::SCREAM);
    panel->AddNewEventEffect(EventEffectType::NONE);
    EXPECT_EQ(panel->p_queuedCount(), 2u);
    EXPECT_EQ(panel->p_shownHistory(), (std::vector<EventEffectType>{EventEffectType::NOISY}));

    // Each poll, 0.3 s apart, slides the one on screen out and takes the next.
    RunFor(0.31);
    EXPECT_EQ(panel->p_shownHistory().size(), 2u);
    const EventEffectUI* noisy = nullptr;
    for (const EventEffectUI& slot : panel->p_slots())
        if (slot.p_eventEffectType() == EventEffectType::NOISY)
            noisy = &slot;
    ASSERT_NE(noisy, nullptr);
    EXPECT_EQ(noisy->GetPhase(), Phase::SlidingOut);
    EXPECT_FALSE(noisy->IsStepFinished()) << "pushed out before its steps ended";
    RunFor(0.32);
    // Equal banners back to back are both shown.
    EXPECT_EQ(panel->p_shownHistory(),
              (std::vector<EventEffectType>{EventEffectType::NOISY, EventEffectType::SCREAM, EventEffectType::SCREAM}));
    EXPECT_EQ(panel->p_queuedCount(), 0u);
    EXPECT_TRUE(panel->p_isPolling());
    RunFor(0.35);
    EXPECT_FALSE(panel->p_isPolling());

    // The last one plays its whole sequence: its exit starts 0.85 s after its slide-in ends.
    const EventEffectUI& last = Newest();
    EXPECT_EQ(last.GetPhase(), Phase::Showing);
    EXPECT_EQ(last.p_description(), "비명소리가 난다");
    RunFor(0.75);
    EXPECT_EQ(last.GetPhase(), Phase::SlidingOut);
}

TEST_F(EventEffectTest, AScreamLeavesAfterItsShortSequence)
{
    panel->AddNewEventEffect(EventEffectType::SCREAM);
    const EventEffectUI& slot = Newest();
    RunFor(0.2 + 0.84);
    EXPECT_EQ(slot.GetPhase(), Phase::Showing);
    RunFor(0.03);
    EXPECT_EQ(slot.GetPhase(), Phase::SlidingOut);
}

TEST_F(EventEffectTest, TeamMatchesShowBannersOnTheRight)
{
    Varnholt::Model::MyInfoData data;
    data.mode = static_cast<int32_t>(PlayMode::TEAM);
    Ingame::Init(data);
    panel->AddNewEventEffect(EventEffectType::NOISY);
    RunFor(0.25);
    EXPECT_EQ(Newest().p_position(), engine::Vector2(300.0f, -140.0f));
}

TEST_F(EventEffectTest, AttackBannersShowDamageMissGuardAndStaySilentForCastEffects)
{
    auto skills = std::make_shared<SkillDB>();
    SkillData ember;
    ember.id = 77;
    ember.skillLogNotiType = SkillLogNotiType::Cast_Effect;
    skills->skillData.push_back(ember);
    GameDB::skill = skills;

    const struct Case
    {
        const char* label;
        int32_t damage;
        int32_t skill;
        bool hit;
        const char* damageLabel;
        bool miss;
        bool guard;
        bool sound;
    } cases[] = {
        {"a hit", 12, 0, true, "[b]12[/b]", false, false, true},
        {"no damage", 0, 0, true, "", true, false, true},
        {"guarded", 3, 0, false, "[b]3[/b]", false, true, true},
        {"a cast-effect skill", 5, 77, true, "[b]5[/b]", false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        sound->ClearLog();
        panel->AddNewEventEffect(EventEffectType::ATTACKED, 901, "Wren", c.damage, c.skill, c.hit);
        RunFor(0.3);
        const EventEffectUI& slot = Newest();
        EXPECT_EQ(slot.p_nameText(), "Wren");
        EXPECT_EQ(slot.p_eventCharImgNumb(), 901);
        EXPECT_EQ(slot.p_damageLabel(), c.damageLabel);
        EXPECT_EQ(slot.p_missShown(), c.miss);
        EXPECT_EQ(slot.p_guardShown(), c.guard);
        EXPECT_EQ(sound->StartedEffects().size(), c.sound ? 1u : 0u);
        RunFor(3.5);
    }
}

TEST_F(EventEffectTest, ADeathBannerTurnsThePictureGrey)
{
    panel->AddNewEventEffect(EventEffectType::ANYONE_DIE, 902, "Ash", 0, 0, true);
    const EventEffectUI& slot = Newest();
    RunFor(0.25);
    EXPECT_EQ(slot.p_description(), "누군가살해되었다");
    EXPECT_FALSE(slot.p_pictureGrey());
    RunFor(0.6);
    EXPECT_TRUE(slot.p_pictureGrey());
}

} // namespace
