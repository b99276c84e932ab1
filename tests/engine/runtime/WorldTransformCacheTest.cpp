#include "engine/runtime/SceneObject.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace
{

// World values worked out from the local values alone, level by level up the parents: what a
// kept world transform must agree with whatever happened to the tree since it was kept.
Vector3 WalkUp(const SceneObject* object, Vector3 point)
{
    for (const SceneObject* at = object; at != nullptr; at = at->Parent())
        point = at->LocalPosition() + at->LocalRotation() * Vector3::Scale(at->LocalScale(), point);
    return point;
}

Quaternion WalkUpRotation(const SceneObject* object)
{
    return object->Parent() != nullptr ? WalkUpRotation(object->Parent()) * object->LocalRotation()
                                       : object->LocalRotation();
}

Vector3 WalkUpScale(const SceneObject* object)
{
    return object->Parent() != nullptr ? Vector3::Scale(WalkUpScale(object->Parent()), object->LocalScale())
                                       : object->LocalScale();
}

void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what)
{
    SCOPED_TRACE(what);
    const float tolerance =
        1e-3f * (1.0f + std::fabs(expected.x) + std::fabs(expected.y) + std::fabs(expected.z));
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Every world value of the object against the walk up its parents.
void ExpectWorldAsWalked(const SceneObject* object)
{
    const std::string name = object->Name();
    ExpectNear(object->Position(), WalkUp(object->Parent(), object->LocalPosition()), name + " position");
    const Vector3 local{3.0f, -2.0f, 1.5f};
    const Vector3 world = object->TransformPoint(local);
    ExpectNear(world, WalkUp(object, local), name + " TransformPoint");
    ExpectNear(object->InverseTransformPoint(world), local, name + " InverseTransformPoint");
    EXPECT_TRUE(object->Rotation().ApproxEquals(WalkUpRotation(object))) << name;
    ExpectNear(object->LossyScale(), WalkUpScale(object), name + " scale");
}

// top
//   left
//     deep1 / deep2 / ... / deep12 (a chain)
//   right
//     leaf
class WorldTransformCache : public EngineFixture
{
protected:
    void SetUp() override
    {
        top = SceneObject::Create("top");
        left = SceneObject::Create("left", top);
        right = SceneObject::Create("right", top);
        leaf = SceneObject::Create("leaf", right);
        SceneObject* at = left;
        for (int i = 1; i <= 12; ++i)
        {
            at = SceneObject::Create("deep" + std::to_string(i), at);
            at->SetLocalPosition({static_cast<float>(i), 10.0f, 0.0f});
            chain.push_back(at);
        }
        top->SetLocalPosition({100, 50, 0});
        right->SetLocalPosition({-20, 0, 0});
        leaf->SetLocalPosition({1, 1, 0});
        // Everything read once, so that what follows changes kept values.
        for (SceneObject* object : All())
            ExpectWorldAsWalked(object);
    }

    std::vector<SceneObject*> All() const
    {
        std::vector<SceneObject*> all{top, left, right, leaf};
        all.insert(all.end(), chain.begin(), chain.end());
        return all;
    }

    SceneObject *top, *left, *right, *leaf;
    std::vector<SceneObject*> chain;
};

TEST_F(WorldTransformCache, AMovedAncestorMovesEveryKeptValueBelowIt)
{
    SceneObject* deepest = chain.back();
    const Vector3 before = deepest->Position();
    left->SetLocalPosition({5, 0, 0});
    ExpectNear(deepest->Position(), before + Vector3{5, 0, 0}, "after the first move");
    // Only the deepest was read again: the middle of the chain was refreshed on the way, the
    // other branch was not. A second move must still reach all of them.
    top->SetLocalScale({2, 2, 1});
    chain[5]->SetLocalEulerAngles({0, 0, 90});
    left->SetLocalPosition({7, 0, 0});
    for (SceneObject* object : All())
        ExpectWorldAsWalked(object);
}

TEST_F(WorldTransformCache, AScaleChangeReachesPointsAndTheInverse)
{
    const Vector3 world = leaf->TransformPoint({10, 0, 0});
    right->SetLocalScale({0.5f, 3.0f, 1.0f});
    ExpectNear(leaf->TransformPoint({10, 0, 0}), WalkUp(leaf, {10, 0, 0}), "scaled parent");
    EXPECT_NE(leaf->TransformPoint({10, 0, 0}).x, world.x);
    // An axis of scale 0 maps back to 0, as the walk down the parents does.
    right->SetLocalScale({0.0f, 1.0f, 1.0f});
    EXPECT_EQ(leaf->InverseTransformPoint({42, 0, 0}).x, -1.0f);
    EXPECT_EQ(leaf->Position().x, 80.0f);
    right->SetLocalScale({0.25f, 1.0f, 1.0f});
    ExpectWorldAsWalked(leaf);
}

TEST_F(WorldTransformCache, ReparentingKeepsOrDropsTheWorldPlaceAsAsked)
{
    SceneObject* deepest = chain.back();
    const Vector3 world = deepest->Position();
    const Vector3 local = deepest->LocalPosition();
    right->SetLocalEulerAngles({0, 0, 30});
    right->SetLocalScale({2, 2, 2});

    deepest->SetParent(right, true);
    ExpectNear(deepest->Position(), world, "worldPositionStays");
    ExpectWorldAsWalked(deepest);

    const Vector3 kept = deepest->LocalPosition();
    deepest->SetParent(leaf, false);
    EXPECT_EQ(deepest->LocalPosition(), kept);
    ExpectNear(deepest->Position(), WalkUp(leaf, deepest->LocalPosition()), "local values kept");
    ExpectWorldAsWalked(deepest);

    // Under the old parent again, which moved meanwhile: nothing of the first stay is kept.
    left->SetLocalPosition({-3, -3, 0});
    deepest->SetParent(chain[10], false);
    deepest->SetLocalPosition(local);
    ExpectNear(deepest->Position(), WalkUp(chain[10], local), "back under the chain");

    // A subtree moved to the roots reads as a root.
    chain[3]->SetParent(nullptr, false);
    for (SceneObject* object : All())
        ExpectWorldAsWalked(object);
}

class RecordsWorldPosition : public Component
{
public:
    Vector3* out = nullptr;

protected:
    void OnDestroy() override { *out = Owner()->Position(); }
};

TEST_F(WorldTransformCache, ADestroyedChildLeavesItsParentsValuesAndReadsItsOwnUntilTheEnd)
{
    SceneObject* doomed = chain[6];
    const Vector3 world = doomed->Position();
    Vector3 seenInOnDestroy;
    doomed->AddComponent<RecordsWorldPosition>()->out = &seenInOnDestroy;
    DestroyImmediate(doomed);
    ExpectNear(seenInOnDestroy, world, "read while torn down");
    // Torn down, it is no longer below its parent: its world values are its local ones.
    ExpectNear(doomed->Position(), doomed->LocalPosition(), "after the teardown");
    ExpectWorldAsWalked(chain[5]);
    left->SetLocalPosition({9, 9, 0});
    ExpectWorldAsWalked(chain[5]);
    Step();
    for (SceneObject* object : {top, left, right, leaf, chain[0], chain[5]})
        ExpectWorldAsWalked(object);
}

TEST_F(WorldTransformCache, VersionsAreKeptWithTheTransform)
{
    SceneObject* deepest = chain.back();
    const uint64_t deepBefore = deepest->WorldTransformVersion();
    const uint64_t leftSubtree = left->SubtreeTransformVersion();
    // A change far above, nothing read between: the version below must show it.
    top->SetLocalPosition({0, 0, 0});
    EXPECT_GT(deepest->WorldTransformVersion(), deepBefore);
    EXPECT_GT(left->SubtreeTransformVersion(), leftSubtree);
    const uint64_t settled = deepest->WorldTransformVersion();
    leaf->SetLocalPosition({8, 8, 0});
    EXPECT_EQ(deepest->WorldTransformVersion(), settled);
    EXPECT_EQ(chain[0]->SubtreeTransformVersion(), settled);
    chain[11]->SetLocalPosition({1, 1, 1});
    EXPECT_GT(chain[0]->SubtreeTransformVersion(), settled);
    EXPECT_EQ(chain[0]->WorldTransformVersion(), settled);
}

// Any order of changes and reads: each read agrees with the walk up the parents.
TEST_F(WorldTransformCache, RandomChangesAndReadsAgreeWithTheWalkUp)
{
    std::mt19937 random(20240611);
    std::vector<SceneObject*> objects = All();
    for (int i = 0; i < 6; ++i)
        objects.push_back(
            SceneObject::Create("extra" + std::to_string(i), objects[random() % objects.size()]));
    auto pick = [&] { return objects[random() % objects.size()]; };
    auto value = [&] { return static_cast<float>(static_cast<int>(random() % 21) - 10) * 0.5f; };
    for (int step = 0; step < 2000; ++step)
    {
        SCOPED_TRACE("step " + std::to_string(step));
        SceneObject* object = pick();
        switch (random() % 7)
        {
        case 0:
            object->SetLocalPosition({value(), value(), value()});
            break;
        case 1:
            object->SetLocalEulerAngles({random() % 4 == 0 ? value() * 18.0f : 0.0f, 0, value() * 18.0f});
            break;
        case 2:
            // Scales stay near 1, so that a chain of twenty does not shrink points below what a
            // float keeps when mapped back.
            object->SetLocalScale({1.0f + value() * 0.04f, 1.0f - value() * 0.03f, 1.0f});
            break;
        case 3:
        {
            SceneObject* parent = random() % 5 == 0 ? nullptr : pick();
            if (parent == nullptr || !parent->IsChildOf(object))
                object->SetParent(parent, random() % 2 == 0);
            break;
        }
        case 4:
            object->SetPosition({value(), value(), 0});
            break;
        default:
            ExpectWorldAsWalked(object);
            break;
        }
    }
    for (SceneObject* object : objects)
        ExpectWorldAsWalked(object);
}

} // namespace
