/*
 * Checks how a pool hands out, takes back and destroys copies of templates. SetUp makes the
 * component types and templates known, then each test drives Load, Restore and Clear and reads the
 * idle count, the active list and the captured log. Copies that may be destroyed during a test are
 * held in a Ref, which turns false once its object is gone.
 */
#include "resources/QeObjectPool.h"

#include "engine/runtime/ComponentFactory.h"
#include "support/ResourceFixture.h"

#include <gtest/gtest.h>

using engine::LogLevel;
using engine::Ref;
using engine::SceneObject;

namespace
{
class PoolMarker final : public engine::Component
{
};
// Destroys its own object as it wakes.
class SelfDestruct final : public engine::Component
{
protected:
    void Awake() override { engine::DestroyImmediate(Owner()); }
};
} // namespace

class QeObjectPoolTest : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        RegisterComponentType<PoolMarker>("PoolMarker");
        RegisterComponentType<SelfDestruct>("SelfDestruct");
        AddTemplate("UI/Bullet.prefab");
        AddTemplate("UI/Marked.prefab", {{"components", {{{"type", "PoolMarker"}}}}});
        AddTemplate("UI/Doomed.prefab", {{"components", {{{"type", "SelfDestruct"}}}}});
        Register();
    }

    QeObjectPool<SceneObject> pool{QeE_RESOURCE_TYPE::SceneObject};
};

TEST_F(QeObjectPoolTest, LoadAfterRestoreHandsOutTheOldestIdleCopyFirst)
{
    Ref<SceneObject> a = pool.Load("Bullet");
    Ref<SceneObject> b = pool.Load("Bullet");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->Name(), "Bullet");
    EXPECT_EQ(pool.GetActiveList().at("Bullet").size(), 2u);

    // Giving b back before a makes the order visible: a last-in, first-out pool would answer a
    // here, while this one answers b and then a.
    pool.Restore(b.Get());
    pool.Restore(a.Get());
    EXPECT_EQ(pool.IdleCount("Bullet"), 2u);
    // The name keeps its entry with an empty list, otherwise at() would throw.
    EXPECT_TRUE(pool.GetActiveList().at("Bullet").empty());

    EXPECT_EQ(pool.Load("Bullet"), b.Get());
    EXPECT_EQ(pool.Load("Bullet"), a.Get());
    EXPECT_EQ(pool.IdleCount("Bullet"), 0u);
}

TEST_F(QeObjectPoolTest, RestoringAnIdleCopyAgainOnlyWarns)
{
    Ref<SceneObject> a = pool.Load("Bullet");
    pool.Restore(a.Get());
    logs->Clear();
    pool.Restore(a.Get());
    EXPECT_TRUE(logs->Contains(LogLevel::Warning, "잘못된 Restore 요청 입니다(중복)"));
    // A second entry for the same copy would let two callers receive one object.
    EXPECT_EQ(pool.IdleCount("Bullet"), 1u);
}

TEST_F(QeObjectPoolTest, ARenamedCopyGoesBackUnderTheNameItWasHandedOutWith)
{
    Ref<SceneObject> a = pool.Load("Bullet");
    // The pool can't find the copy's list by its current name, so Restore must know the original
    // one and also put it back.
    a->SetName("Renamed");
    pool.Restore(a.Get());
    EXPECT_EQ(a->Name(), "Bullet");
    EXPECT_EQ(pool.IdleCount("Bullet"), 1u);
    EXPECT_EQ(pool.Load("Bullet"), a.Get());
}

TEST_F(QeObjectPoolTest, MissingTemplatesAndComponentsHandOutNothing)
{
    EXPECT_FALSE(pool.push("Missing"));
    EXPECT_EQ(pool.Load("Missing"), nullptr);
    EXPECT_FALSE(pool.HasTemplate("Missing"));

    QeObjectPool<PoolMarker> markers{QeE_RESOURCE_TYPE::SceneObject};
    PoolMarker* marker = markers.Load("Marked");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->Owner()->Name(), "Marked");

    logs->Clear();
    // The template exists but carries no PoolMarker, so the load fails and the template is not
    // remembered either.
    EXPECT_EQ(markers.Load("Bullet"), nullptr);
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "Bulletnot found component"));
    EXPECT_FALSE(markers.HasTemplate("Bullet"));

    // The kind is fixed at construction. With one other than SceneObject, even a template that
    // exists gives nothing.
    QeObjectPool<SceneObject> otherKind{static_cast<QeE_RESOURCE_TYPE>(1)};
    logs->Clear();
    EXPECT_EQ(otherKind.Load("Bullet"), nullptr);
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "Bulletnot found component"));
}

TEST_F(QeObjectPoolTest, ClearDestroysEveryCopyAndForgetsTheTemplates)
{
    Ref<SceneObject> idle = pool.Load("Bullet");
    Ref<SceneObject> active = pool.Load("Bullet");
    pool.Restore(idle.Get());
    pool.Clear();
    EXPECT_FALSE(pool.HasTemplate("Bullet"));
    EXPECT_TRUE(pool.GetActiveList().empty());
    // The pool's records are empty right after Clear, while the handles are read a frame later, so
    // deferred destruction has had time to run.
    Step();
    EXPECT_FALSE(idle);
    EXPECT_FALSE(active);
    EXPECT_NE(pool.Load("Bullet"), nullptr);
}

TEST_F(QeObjectPoolTest, ACopyDestroyedBehindThePoolsBackIsSkipped)
{
    Ref<SceneObject> a = pool.Load("Bullet");
    Ref<SceneObject> b = pool.Load("Bullet");
    pool.Restore(a.Get());
    pool.Restore(b.Get());
    engine::DestroyImmediate(a.Get());
    // The dead copy no longer counts. The next Load passes over it to b, and the one after that
    // has to create a new copy.
    EXPECT_EQ(pool.IdleCount("Bullet"), 1u);
    EXPECT_EQ(pool.Load("Bullet"), b.Get());
    SceneObject* fresh = pool.Load("Bullet");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, b.Get());
}

TEST_F(QeObjectPoolTest, ACopyThatIsGoneAtOnceGivesNothingInsteadOfEndlessCopies)
{
    EXPECT_EQ(pool.Load("Doomed"), nullptr);
    EXPECT_TRUE(pool.GetActiveList().at("Doomed").empty());
    Step();
}
