/*
 * Checks the enemy figure on the engine fixture: the animator bools behind a trigger, a named play
 * with its callback, and the name's widget. SetUp has the panel and the other children in place
 * before it adds the view to the same object. The tests then drive view or panel and read the
 * result from the animator and the panel's widgets.
 */
#include "observer/EnemyPlayerRenderer.h"

#include "WatchedViewFixture.h"
#include "observer/EnemyPlayerActionUI.h"
#include "observer/ObserverTrigger.h"

#include <gtest/gtest.h>

namespace
{
using Varnholt::Spectator::Enum::Trigger;

class EnemyPlayerRendererTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        engine::SceneObject* object = engine::SceneObject::Create("EnemyView");
        panel = observer_test::MakeViewChildren<EnemyPlayerActionUI>(object);
        view = object->AddComponent<EnemyPlayerRenderer>();
    }

    EnemyPlayerActionUI* panel = nullptr;
    EnemyPlayerRenderer* view = nullptr;
};

TEST_F(EnemyPlayerRendererTest, ATargetCounterSetsOnlyMeOtherTriggersAsTheBase)
{
    // Raised beforehand, so the loop below proves that SetTrigger clears a bool left standing by
    // an earlier trigger.
    view->animator->SetBool("anyone", true);
    view->SetTrigger(Trigger::TARGET_COUNTER);
    EXPECT_TRUE(view->animator->GetBool("me"));
    for (const char* name : {"me_rigged", "enemy", "enemy_rigged", "anyone"})
        EXPECT_FALSE(view->animator->GetBool(name)) << name;
    view->SetTrigger(Trigger::ENEMY_COUNTER);
    EXPECT_FALSE(view->animator->GetBool("me"));
    EXPECT_TRUE(view->animator->GetBool("enemy"));
}

TEST_F(EnemyPlayerRendererTest, AFlatPicturePlaysTheNamedStateAndCallsBackAtItsEnd)
{
    int calls = 0;
    view->Play(false, 201, "Attack", [&calls] { ++calls; });
    EXPECT_TRUE(view->isAttack);
    EXPECT_EQ(view->p_aniName(), "Attack");
    EXPECT_EQ(view->animator->CurrentState(), "Attack");
    // Longer than the Attack state lasts, so the figure has already gone on to Return.
    RunFor(0.6);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(view->animator->CurrentState(), "Return");
}

TEST_F(EnemyPlayerRendererTest, TheNameShowsUntilTheReset)
{
    view->SetName("Brisa");
    EXPECT_FLOAT_EQ(panel->nameWidget->Alpha(), 1.0f);
    EXPECT_EQ(panel->nameLabel->Text(), "Brisa");
    // Set by hand, so the last check shows Reset lowering the flag.
    panel->damageMark->isActiveDamage = true;
    panel->Reset();
    EXPECT_FLOAT_EQ(panel->nameWidget->Alpha(), 0.0f);
    EXPECT_FALSE(panel->damageMark->isActiveDamage);
}
} // namespace
