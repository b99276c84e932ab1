/*
 * Tests the object tree: look-ups by path, name and component type, sibling order, re-parenting,
 * layers, tags and the transform maths behind them. Each Hierarchy test starts from the small tree
 * built in SetUp, in which three objects share the name "target" and one branch is inactive.
 * Comparing results with the stored pointers shows which match a search picked, and thereby its
 * order and its treatment of inactive objects. Refused operations are checked twice, by the
 * unchanged tree or value and by the logged error.
 */
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneObject.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using ::testing::ElementsAre;

namespace
{

class Marker : public Component
{
};
// A look-up for Marker matches this class as well, so nested counts as a Marker in the tests
// below.
class Special : public Marker
{
};

class Hierarchy : public EngineFixture
{
protected:
    // root
    //   a
    //     target        (Marker)
    //     b
    //       target      (Special)
    //   hidden (inactive)
    //     target        (Marker)
    void SetUp() override
    {
        // Creation order fixes sibling order, and the depth-first results depend on it. The object
        // inHidden is never switched off itself; it is inactive through its parent.
        root = SceneObject::Create("root");
        a = SceneObject::Create("a", root);
        first = SceneObject::Create("target", a);
        first->AddComponent<Marker>();
        b = SceneObject::Create("b", a);
        nested = SceneObject::Create("target", b);
        nested->AddComponent<Special>();
        hidden = SceneObject::Create("hidden", root);
        inHidden = SceneObject::Create("target", hidden);
        inHidden->AddComponent<Marker>();
        hidden->SetActive(false);
    }

    SceneObject *root, *a, *first, *b, *nested, *hidden, *inHidden;
};

// Gives each object as "parent/name", since the bare name would not tell the several "target"
// objects apart. A root has no parent and gives its name alone.
std::vector<std::string> Names(const std::vector<SceneObject*>& objects)
{
    std::vector<std::string> names;
    for (SceneObject* object : objects)
        names.push_back(object->Parent() != nullptr ? object->Parent()->Name() + "/" + object->Name()
                                                    : object->Name());
    return names;
}

TEST_F(Hierarchy, PathLookups)
{
    EXPECT_EQ(root->Find("a/b/target"), nested);
    EXPECT_EQ(root->Find("a/target"), first);
    EXPECT_EQ(root->Find("hidden/target"), inHidden); // inactive objects count
    EXPECT_EQ(root->Find(""), root);
    // An empty path segment matches no child, so a doubled, trailing or leading slash makes the
    // whole look-up fail.
    EXPECT_EQ(root->Find("a//b"), nullptr);
    EXPECT_EQ(root->Find("a/"), nullptr);
    EXPECT_EQ(root->Find("/a"), nullptr);
    EXPECT_EQ(root->Find("b"), nullptr);   // children only, not descendants
    EXPECT_EQ(root->Find("a/B"), nullptr); // exact case
}

TEST_F(Hierarchy, NameSearchesAreDepthFirstWithTheRootIncluded)
{
    EXPECT_EQ(root->FindDescendant("root"), root);
    EXPECT_EQ(root->FindDescendant("target"), first);
    EXPECT_EQ(b->FindDescendant("target"), nested);
    EXPECT_EQ(root->FindDescendant("none"), nullptr);
    SceneObject::Create("target", nested); // a match below a match
    // The search goes on below a match, and finishes that branch before it moves to the next
    // sibling: "target/target" comes ahead of "hidden/target". Inactive objects are included.
    EXPECT_THAT(Names(root->FindDescendants("target")),
                ElementsAre("a/target", "b/target", "target/target", "hidden/target"));
}

TEST_F(Hierarchy, SceneWideLookupsSkipInactiveObjects)
{
    SceneObject* other = SceneObject::Create("other");
    SceneObject::Create("hidden", other);
    EXPECT_EQ(FindActiveObject("target"), first);
    EXPECT_EQ(FindActiveObject("hidden"), other->Child(0)); // the inactive one is passed over
    EXPECT_EQ(FindObjectOfType<Special>(), nested->GetComponent<Special>());
    // Three objects carry a Marker or Special, but the one under hidden is not counted.
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 2u);
    first->SetActive(false);
    // With first switched off, the next match in the walk is the Special, which answers for its
    // base class.
    EXPECT_EQ(FindObjectOfType<Marker>(), nested->GetComponent<Special>());
}

TEST_F(Hierarchy, ComponentLookupsUpAndDown)
{
    EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), first->GetComponent<Marker>());
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 2u);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 3u);
    // The starting object is itself inactive, so without the flag nothing below it is found.
    EXPECT_EQ(hidden->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(hidden->GetComponentInChildren<Marker>(true), inHidden->GetComponent<Marker>());
    // Added only now, because it would change the counts checked above. The chain from nested up
    // to root then holds two matches: its own and the one on a.
    a->AddComponent<Marker>();
    EXPECT_EQ(nested->GetComponentInParent<Marker>(), nested->GetComponent<Special>()); // self first
    EXPECT_EQ(b->GetComponentInParent<Marker>(), a->GetComponent<Marker>());
    EXPECT_EQ(nested->GetComponentsInParent<Marker>().size(), 2u);
    // Without the flag even the object's own component is passed over when the object is inactive.
    EXPECT_EQ(inHidden->GetComponentInParent<Marker>(), nullptr);
    EXPECT_EQ(inHidden->GetComponentInParent<Marker>(true), inHidden->GetComponent<Marker>());
    EXPECT_EQ(inHidden->GetComponentsInParent<Marker>(true).size(), 1u);
    // The search starts at the component's owner, but a plain Marker does not satisfy a request
    // for the derived class.
    EXPECT_EQ(first->GetComponent<Marker>()->GetComponentInParent<Special>(), nullptr);
}

TEST_F(Hierarchy, SiblingOrderAndReparenting)
{
    EXPECT_EQ(first->SiblingIndex(), 0);
    b->SetAsFirstSibling();
    EXPECT_EQ(a->Child(0), b);
    EXPECT_EQ(a->Child(1), first);
    // A negative index is clamped to the front: the order b, first becomes first, b.
    first->SetSiblingIndex(-5);
    EXPECT_EQ(a->Child(0), first);
    first->SetAsLastSibling();
    EXPECT_EQ(a->Child(1), first);
    EXPECT_EQ(a->Child(2), nullptr);

    // Accepting this would close a loop, as nested lies below b, which lies below a.
    a->SetParent(nested); // under its own descendant: refused
    EXPECT_EQ(a->Parent(), root);
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "under itself or its descendant"));
    nested->SetParent(root);
    // A re-parented object goes to the end: a is child 0, hidden child 1, nested child 2.
    EXPECT_EQ(root->Child(2), nested);
    EXPECT_TRUE(nested->IsChildOf(root));
    EXPECT_FALSE(nested->IsChildOf(a));
}

TEST_F(Hierarchy, ReparentingKeepsWorldOrLocalTransform)
{
    SceneObject* frame = SceneObject::Create("frame");
    frame->SetLocalPosition({100, 50, 0});
    frame->SetLocalEulerAngles({0, 0, 90});
    frame->SetLocalScale({2, 2, 1});
    SceneObject* item = SceneObject::Create("item");
    item->SetLocalPosition({10, 0, 0});

    item->SetParent(frame); // world position stays
    EXPECT_TRUE(item->Position().ApproxEquals({10, 0, 0}));
    // The offset from the frame is (-90, -50). Turning it back by 90 degrees gives (-50, 90), and
    // dividing by the scale of 2 gives (-25, 45).
    EXPECT_TRUE(item->LocalPosition().ApproxEquals({-25, 45, 0}, 1e-3f));
    EXPECT_TRUE(item->LossyScale().ApproxEquals({1, 1, 1}));
    EXPECT_TRUE(item->Rotation().ApproxEquals(Quaternion::Identity()));

    SceneObject* other = SceneObject::Create("other");
    other->SetLocalPosition({-5, -5, 0});
    item->SetParent(other, false); // local values stay
    EXPECT_TRUE(item->LocalPosition().ApproxEquals({-25, 45, 0}, 1e-3f));
    // The new parent has no rotation or scale, so the positions simply add: -25 - 5 = -30 and 45 -
    // 5 = 40.
    EXPECT_TRUE(item->Position().ApproxEquals({-30, 40, 0}, 1e-3f));
    item->SetPosition({0, 0, 0});
    EXPECT_TRUE(item->LocalPosition().ApproxEquals({5, 5, 0}));
    EXPECT_TRUE(
        frame->InverseTransformPoint(frame->TransformPoint({3, 4, 5})).ApproxEquals({3, 4, 5}, 1e-3f));
}

TEST_F(Hierarchy, LayersAndTags)
{
    root->SetLayerRecursively(5);
    EXPECT_EQ(nested->Layer(), 5);
    EXPECT_EQ(SceneObject::Create("late", b)->Layer(), 5); // a new child takes its parent's layer
    // Unlike the recursive call, this changes b alone, so nested below it keeps layer 5.
    b->SetLayer(3);
    EXPECT_EQ(nested->Layer(), 5);
    // 32 is the first value past the range; it is refused and b keeps layer 3.
    b->SetLayer(32);
    EXPECT_EQ(b->Layer(), 3);
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "outside 0..31"));
    EXPECT_EQ(first->Tag(), "Untagged");
    first->SetTag("InventoryCollider");
    EXPECT_TRUE(first->CompareTag("InventoryCollider"));
    a->SetName("renamed");
    // Paths are matched against current names, so the renamed object is found at once.
    EXPECT_EQ(root->Find("renamed/target"), first);
}

TEST_F(Hierarchy, EulerAnglesRoundTrip)
{
    for (Vector3 angles :
         {Vector3{0, 0, 90}, Vector3{30, 0, 0}, Vector3{0, 45, 0}, Vector3{10, 20, 30}, Vector3{0, 0, 270}})
    {
        Quaternion q = Quaternion::Euler(angles);
        // Compares the rotations and not the angles, since different angle triples can describe
        // the same rotation.
        EXPECT_TRUE(Quaternion::Euler(q.EulerAngles()).ApproxEquals(q))
            << angles.x << "," << angles.y << "," << angles.z;
    }
    EXPECT_TRUE(Quaternion::Euler({0, 0, 90}).EulerAngles().ApproxEquals({0, 0, 90}, 1e-3f));
    // A positive turn about z carries the x axis onto the y axis; this pins the direction of
    // rotation, which a round trip alone would not.
    EXPECT_TRUE((Quaternion::Euler({0, 0, 90}) * Vector3{1, 0, 0}).ApproxEquals({0, 1, 0}));
}

} // namespace
