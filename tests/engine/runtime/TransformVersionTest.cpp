/*
 * Builds a small tree, applies a list of changes to it one by one, and compares the transform
 * versions read before and after each. One version covers the leaf's own world transform, the
 * other everything at or below the middle object.
 */
#include "engine/runtime/SceneObject.h"
#include "support/TestWorld.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace
{

// Caches of world-space results (anchors, collider bounds, clipped draw calls) trust these
// versions: every change of a world transform must show, and only such changes.
TEST(TransformVersions, GrowWithEveryChangeOfAWorldTransformAndOnlyThen)
{
    TestWorld world;
    SceneObject* top = SceneObject::Create("Top");
    SceneObject* middle = SceneObject::Create("Middle", top);
    SceneObject* leaf = SceneObject::Create("Leaf", middle);
    SceneObject* sibling = SceneObject::Create("Sibling", top);
    SceneObject* other = SceneObject::Create("Other");
    // An offset parent means the leaf cannot keep its world place under it with unchanged local
    // values.
    other->SetLocalPosition({5, 5, 5});

    struct Case
    {
        const char* change;
        std::function<void()> apply;
        bool leafWorld;       // the leaf's world transform may differ
        bool middleSubtree;   // something at or below Middle may differ
    };
    // The rows run in order on one tree, each starting from what the last one left. The final row
    // relies on this: it brings the leaf back from the parent the row before gave it. Keeping the
    // world place while changing parent still counts as a change for the leaf.
    const std::vector<Case> cases = {
        {"nothing", [] {}, false, false},
        {"the same position again", [&] { leaf->SetLocalPosition(leaf->LocalPosition()); }, false, false},
        {"a sibling of the middle moved", [&] { sibling->SetLocalPosition({1, 0, 0}); }, false, false},
        {"an object elsewhere scaled", [&] { other->SetLocalScale({2, 2, 2}); }, false, false},
        {"the leaf moved", [&] { leaf->SetLocalPosition({1, 2, 3}); }, true, true},
        {"the leaf rotated", [&] { leaf->SetLocalEulerAngles({0, 0, 45}); }, true, true},
        {"the leaf scaled", [&] { leaf->SetLocalScale({3, 1, 1}); }, true, true},
        {"the leaf placed in world space", [&] { leaf->SetPosition({9, 9, 0}); }, true, true},
        {"the leaf rotated in world space", [&] { leaf->SetRotation(Quaternion::Euler({10, 0, 0})); }, true, true},
        {"the middle moved", [&] { middle->SetLocalPosition({0, 4, 0}); }, true, true},
        {"the top rotated", [&] { top->SetLocalRotation(Quaternion::Euler({0, 30, 0})); }, true, true},
        {"the top scaled", [&] { top->SetLocalScale({0.5f, 0.5f, 0.5f}); }, true, true},
        {"the leaf moved under another parent, keeping its world place (Middle loses it)",
         [&] { leaf->SetParent(other); }, true, true},
        {"the leaf moved back, keeping its local values", [&] { leaf->SetParent(middle, false); }, true, true},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.change);
        // Read afresh for each row, since earlier rows have already raised the versions.
        const uint64_t leafBefore = leaf->WorldTransformVersion();
        const uint64_t subtreeBefore = middle->SubtreeTransformVersion();
        test.apply();
        // Comparing "changed" with the flag fails both ways: on a change that does not show and on
        // a version that moves without cause.
        EXPECT_EQ(leaf->WorldTransformVersion() != leafBefore, test.leafWorld);
        EXPECT_EQ(middle->SubtreeTransformVersion() != subtreeBefore, test.middleSubtree);
    }
    // An object made later never shows a version an earlier one had.
    const uint64_t latest = leaf->WorldTransformVersion();
    // Versions are compared across objects here, so a new object may not start from a low count of
    // its own: it begins no lower than its parent, and its first move takes it past the leaf's
    // latest.
    SceneObject* late = SceneObject::Create("Late", middle);
    EXPECT_GE(late->WorldTransformVersion(), middle->WorldTransformVersion());
    late->SetLocalPosition({1, 0, 0});
    EXPECT_GT(late->WorldTransformVersion(), latest);
}

} // namespace
