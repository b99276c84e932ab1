#include "observer/PlayerRenderer.h"

#include "WatchedViewFixture.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "engine/sound/RecordingSoundEngine.h"
#include "observer/ObserverTrigger.h"
#include "observer/PlayerActionUI.h"
#include "support/SoundRig.h"

#include <gtest/gtest.h>

namespace
{
using Varnholt::Spectator::Enum::Trigger;

class PlayerRendererTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        engine::SceneObject* object = engine::SceneObject::Create("PlayerView");
        panel = observer_test::MakeViewChildren<PlayerActionUI>(object);
        view = object->AddComponent<PlayerRenderer>();
    }
    bool Bool(const char* name) const { return view->animator->GetBool(name); }

    PlayerActionUI* panel = nullptr;
    PlayerRenderer* view = nullptr;
};

TEST_F(PlayerRendererTest, TheViewFindsItsParts)
{
    EXPECT_NE(view->animator.Get(), nullptr);
    EXPECT_NE(view->skinRenderer.Get(), nullptr);
    EXPECT_EQ(view->actionUI.Get(), panel);
    EXPECT_NE(panel->damageMark.Get(), nullptr);
}

TEST_F(PlayerRendererTest, ATriggerSetsOnlyItsOwnBool)
{
    struct Case
    {
        Trigger trigger;
        const char* onlyTrue;
    };
    for (const Case& c : {Case{Trigger::TARGET_COUNTER, "me"}, Case{Trigger::ENEMY_COUNTER, "enemy"},
                          Case{Trigger::UNKNOWN, "anyone"}, Case{Trigger::NONE, ""}})
    {
        SCOPED_TRACE(c.onlyTrue);
        view->animator->SetBool("me_rigged", true);
        view->SetTrigger(c.trigger);
        for (const char* name : {"me", "me_rigged", "enemy", "enemy_rigged", "anyone"})
            EXPECT_EQ(Bool(name), std::string(name) == c.onlyTrue) << name;
    }
    // A deformable-model skin names the rigged layers.
    using Render = SkinRenderer::SkinRenderType;
    EXPECT_EQ(TriggerExtension::GetID(Trigger::ENEMY_COUNTER, Render::LIVE2D), "enemy_rigged");
    EXPECT_EQ(TriggerExtension::GetID(Trigger::TARGET_COUNTER, Render::LIVE2D), "me_rigged");
    EXPECT_EQ(TriggerExtension::GetID(Trigger::UNKNOWN, Render::LIVE2D), "anyone");
    EXPECT_EQ(TriggerExtension::GetID(Trigger::NONE, Render::LIVE2D), "");
}

TEST_F(PlayerRendererTest, AnAnimationCallsBackOnceAtItsEndAndReturns)
{
    int calls = 0;
    view->Play("Attack", [&calls] { ++calls; });
    EXPECT_TRUE(view->isAttack);
    EXPECT_EQ(view->animator->CurrentState(), "Attack");
    RunFor(0.4);
    EXPECT_EQ(calls, 0);
    RunFor(0.2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(view->animator->CurrentState(), "Return");
    RunFor(1.0);
    EXPECT_EQ(calls, 1);
    view->Play("Damage", {});
    EXPECT_FALSE(view->isAttack);
}

TEST_F(PlayerRendererTest, ResetDuringAnAnimationClearsTheDamageMarkAndForgetsTheCallback)
{
    int calls = 0;
    view->Play("Damage", [&calls] { ++calls; });
    panel->SetDamage(12, false, true, {});
    ASSERT_TRUE(panel->damageMark->isActiveDamage);
    view->Reset();
    EXPECT_FALSE(panel->damageMark->isActiveDamage);
    EXPECT_TRUE(view->p_aniName().empty());
    RunFor(1.0);
    EXPECT_EQ(calls, 0);
}
// The view's sound: the monster's or the player's line for the three motions that have one.
TEST_F(PlayerRendererTest, TheMotionsSoundTheMonstersOrThePlayersLine)
{
    SoundRig sound(world);
    auto characters = std::make_shared<CharacterDB>();
    CharacterClassData arden;
    arden.characterNum = 1;
    arden.defaultSkinCode = 101;
    arden.skins = {101};
    characters->characterClasses.push_back(arden);
    GameDB::character = characters;
    for (const char* path : {"event:/Character/001.Arden/Arden", "event:/Monster/Hound"})
        sound.Engine().AddEvent(path);
    struct Case
    {
        bool isMonster;
        int32_t code;
        const char* anim;
        const char* path;
        int32_t timelineMs;
    };
    const Case cases[] = {
        {false, 101, "Attack", "event:/Character/001.Arden/Arden", 4000},
        {false, 101, "Damage", "event:/Character/001.Arden/Arden", 5000},
        {false, 101, "Encounter", "event:/Character/001.Arden/Arden", 3000},
        {true, 4, "Attack", "event:/Monster/Hound", 2000},
        {true, 4, "Damage", "event:/Monster/Hound", 1000},
        {false, 101, "Return", nullptr, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.anim);
        sound.ClearLog();
        view->Play(c.isMonster, c.code, c.anim, {});
        if (c.path == nullptr)
        {
            EXPECT_TRUE(sound.Engine().Starts().empty());
            continue;
        }
        ASSERT_EQ(sound.Engine().Starts().size(), 1u);
        EXPECT_EQ(sound.Engine().Starts()[0].path, c.path);
        EXPECT_EQ(sound.Engine().Starts()[0].timelineMs, c.timelineMs);
    }
    GameDB::Clear();
}
} // namespace
