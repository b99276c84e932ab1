/*
 * Checks two ways of sharing one component: KeptService is made on demand and its first instance
 * stays, while PerScene is merely found and its newest instance takes over. The two probe types
 * count their hook calls in static fields, because the objects under test may be gone when the
 * counts are read. The fixture zeroes those counts before every test, so no test depends on
 * another. Removals are checked after a Step.
 */
#include "core/SingletonSceneObject.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace
{
struct KeptService : SingletonSceneObject<KeptService>
{
    static inline int awakened = 0;
    static inline int destroyed = 0;
    void OnAwakeSingleton() override { ++awakened; }
    void OnDestroySingleton() override { ++destroyed; }
};

struct PerScene : SceneObjectInstance<PerScene>
{
    static inline int awakened = 0;
    static inline int destroyed = 0;
    void _Awake() override { ++awakened; }
    void _OnDestroy() override { ++destroyed; }
};

class SingletonSceneObjectTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        KeptService::awakened = KeptService::destroyed = 0;
        PerScene::awakened = PerScene::destroyed = 0;
    }
};
} // namespace

TEST_F(SingletonSceneObjectTest, InstanceCreatesOneObjectNamedAfterTheClassOnce)
{
    KeptService* first = KeptService::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Owner()->Name(), "KeptService");
    EXPECT_EQ(KeptService::Instance(), first);
    EXPECT_EQ(engine::FindObjectsOfType<KeptService>().size(), 1u);
    EXPECT_EQ(KeptService::awakened, 1);
}

TEST_F(SingletonSceneObjectTest, FirstToWakeStaysAndALaterCopyRemovesOnlyItself)
{
    auto* a = engine::SceneObject::Create("A");
    auto* b = engine::SceneObject::Create("B");
    KeptService* kept = a->AddComponent<KeptService>();
    KeptService* copy = b->AddComponent<KeptService>();
    // The Ref goes false once the copy is destroyed, so it can be tested after the step, when the
    // raw pointer must no longer be used.
    engine::Ref<KeptService> copyRef = copy;
    engine::Ref<engine::SceneObject> bRef = b;

    EXPECT_EQ(KeptService::Instance(), kept);
    // Two components were added but the hook ran once: the copy gets no OnAwakeSingleton.
    EXPECT_EQ(KeptService::awakened, 1);
    Step();
    EXPECT_FALSE(copyRef);
    EXPECT_TRUE(bRef);
    EXPECT_EQ(KeptService::destroyed, 0);
    EXPECT_EQ(KeptService::Instance(), kept);
}

TEST_F(SingletonSceneObjectTest, DestroyingTheKeptInstanceLetsTheNextUseMakeANewOne)
{
    KeptService* first = KeptService::Instance();
    engine::Destroy(first->Owner());
    Step();
    EXPECT_EQ(KeptService::destroyed, 1);
    // Existing has to be asked before Instance, which would create a new object and hide the empty
    // state.
    EXPECT_EQ(KeptService::Existing(), nullptr);
    KeptService* second = KeptService::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(KeptService::awakened, 2);
}

TEST_F(SingletonSceneObjectTest, SceneObjectInstanceIsOnlyFoundNeverCreated)
{
    EXPECT_EQ(PerScene::Instance(), nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<PerScene>().size(), 0u);

    PerScene* first = engine::SceneObject::Create("First")->AddComponent<PerScene>();
    EXPECT_EQ(PerScene::Instance(), first);
    EXPECT_EQ(PerScene::awakened, 1);

    // A newcomer takes over without _Awake; destroying the old one afterwards changes nothing.
    PerScene* second = engine::SceneObject::Create("Second")->AddComponent<PerScene>();
    EXPECT_EQ(PerScene::inst(), second);
    EXPECT_EQ(PerScene::awakened, 1);
    engine::Destroy(first->Owner());
    Step();
    // The old object is no longer the current instance, so its end does not reach the _OnDestroy
    // hook.
    EXPECT_EQ(PerScene::destroyed, 0);
    EXPECT_EQ(PerScene::instance(), second);
}
