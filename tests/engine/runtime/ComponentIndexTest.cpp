#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneObject.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace
{

// An interface that is not a component, placed after the component in the object, so that
// reaching it from a Component pointer needs an offset.
class Greeter
{
public:
    virtual ~Greeter() = default;
    virtual std::string Greeting() const = 0;
};

class Shape : public Component
{
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Shape>(*this); }
    int sides = 0;
};
class Square : public Shape
{
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Square>(*this); }
};
class Speaker : public Component, public Greeter
{
public:
    std::string Greeting() const override { return "hello from " + Name(); }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Speaker>(*this); }
};
class Unrelated : public Component
{
};

// A class first seen when a component's Awake adds it.
class AddedInAwake : public Shape
{
};
class AddsInAwake : public Component
{
public:
    Shape* seenFromAwake = nullptr;

protected:
    void Awake() override
    {
        Owner()->AddComponent<AddedInAwake>();
        seenFromAwake = GetComponent<Shape>();
    }
};

using ComponentIndex = EngineFixture;

TEST_F(ComponentIndex, ALookupFindsBaseClassesAndInterfacesAtTheRightAddress)
{
    SceneObject* object = SceneObject::Create("object");
    object->AddComponent<Unrelated>();
    auto* square = object->AddComponent<Square>();
    auto* speaker = object->AddComponent<Speaker>();
    EXPECT_EQ(object->GetComponent<Square>(), square);
    EXPECT_EQ(object->GetComponent<Shape>(), square);
    EXPECT_EQ(object->GetComponent<Component>(), object->ComponentAt(0));
    Greeter* greeter = object->GetComponent<Greeter>();
    ASSERT_EQ(greeter, dynamic_cast<Greeter*>(speaker));
    EXPECT_NE(static_cast<void*>(greeter), static_cast<void*>(speaker));
    EXPECT_EQ(greeter->Greeting(), "hello from object");
    EXPECT_EQ(object->GetComponents<Shape>(), std::vector<Shape*>{square});
    EXPECT_EQ(object->GetComponents<Component>().size(), 3u);
    EXPECT_EQ(speaker->As<Greeter>(), greeter);
    EXPECT_EQ(square->As<Speaker>(), nullptr);
    // Asked again (answers kept per class) and on another object of the same classes.
    SceneObject* other = SceneObject::Create("other");
    auto* otherSpeaker = other->AddComponent<Speaker>();
    EXPECT_EQ(other->GetComponent<Greeter>(), dynamic_cast<Greeter*>(otherSpeaker));
    EXPECT_EQ(other->GetComponent<Shape>(), nullptr);
    EXPECT_EQ(object->GetComponent<Greeter>(), greeter);
}

TEST_F(ComponentIndex, ARemovedComponentIsFoundNoMore)
{
    SceneObject* object = SceneObject::Create("object");
    auto* first = object->AddComponent<Square>();
    auto* second = object->AddComponent<Shape>();
    EXPECT_EQ(FindObjectOfType<Shape>(), first);
    Destroy(first);
    EXPECT_EQ(object->GetComponent<Shape>(), first); // until the end of the frame
    Step();
    EXPECT_EQ(object->GetComponent<Shape>(), second);
    EXPECT_EQ(object->GetComponent<Square>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Square>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Shape>(), second);
    DestroyImmediate(second);
    EXPECT_EQ(object->GetComponent<Shape>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Shape>(), nullptr);
    DestroyImmediate(object);
    EXPECT_TRUE(FindObjectsOfType<Component>().empty());
}

TEST_F(ComponentIndex, ACloneIsFoundByTypeAndInTreeOrder)
{
    SceneObject* source = SceneObject::Create("source");
    source->AddComponent<Square>()->sides = 4;
    SceneObject* child = SceneObject::Create("child", source);
    child->AddComponent<Speaker>();
    SceneObject* copy = source->Clone(nullptr, {.name = "copy"});
    ASSERT_NE(copy->GetComponent<Shape>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Shape>()->sides, 4);
    EXPECT_NE(copy->GetComponent<Shape>(), source->GetComponent<Shape>());
    EXPECT_EQ(copy->GetComponentInChildren<Greeter>()->Greeting(), "hello from child");
    EXPECT_EQ(copy->GetComponentInChildren<Speaker>()->Owner()->Parent(), copy);
    const std::vector<Shape*> shapes = FindObjectsOfType<Shape>();
    EXPECT_EQ(shapes, (std::vector<Shape*>{source->GetComponent<Shape>(), copy->GetComponent<Shape>()}));
}

TEST_F(ComponentIndex, AComponentAddedDuringAwakeIsFoundThereAndAfter)
{
    SceneObject* object = SceneObject::Create("object");
    auto* adder = object->AddComponent<AddsInAwake>();
    auto* added = object->GetComponent<AddedInAwake>();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(adder->seenFromAwake, added);
    EXPECT_EQ(object->GetComponent<Shape>(), added);
    EXPECT_EQ(FindObjectOfType<Shape>(), added);
    // On an inactive object Awake waits for the activation, and so does the component it adds.
    SceneObject* later = SceneObject::Create("later");
    later->SetActive(false);
    auto* sleeping = later->AddComponent<AddsInAwake>();
    EXPECT_EQ(later->GetComponent<Shape>(), nullptr);
    later->SetActive(true);
    EXPECT_EQ(sleeping->seenFromAwake, later->GetComponent<AddedInAwake>());
    EXPECT_NE(sleeping->seenFromAwake, nullptr);
}

// The scene-wide look-ups answer from each class's own list of components, not from a walk of
// the tree: their order must still be the walk's (roots in order, parents before children,
// children in order, an object's components in order), whatever order they were made in.
TEST_F(ComponentIndex, SceneWideLookupsAnswerInTheOrderOfAWalk)
{
    auto walk = []
    {
        std::vector<Shape*> all;
        for (SceneObject* root : detail::LoadedRoots())
        {
            auto found = root->GetComponentsInChildren<Shape>(false);
            all.insert(all.end(), found.begin(), found.end());
        }
        return all;
    };
    // Nothing of the type yet, and a class that appears after it was asked for.
    EXPECT_EQ(FindObjectOfType<Square>(), nullptr);
    SceneObject* first = SceneObject::Create("first");
    SceneObject* second = SceneObject::Create("second");
    SceneObject* deep = SceneObject::Create("deep", SceneObject::Create("middle", second));
    deep->AddComponent<Square>();
    EXPECT_EQ(FindObjectOfType<Square>(), deep->GetComponent<Square>());
    SceneObject* late = SceneObject::Create("late", first);
    late->AddComponent<Shape>();
    late->AddComponent<Square>();
    second->AddComponent<Shape>();
    EXPECT_EQ(FindObjectOfType<Shape>(), late->ComponentAt(0));
    EXPECT_EQ(FindObjectsOfType<Shape>(), walk());

    // Siblings reordered, a branch switched off, more than a handful of matches (the tree is
    // walked then), and fewer again.
    SceneObject* sibling = SceneObject::Create("sibling", first);
    sibling->AddComponent<Square>();
    sibling->SetAsFirstSibling();
    EXPECT_EQ(FindObjectOfType<Shape>(), sibling->GetComponent<Shape>());
    EXPECT_EQ(FindObjectsOfType<Shape>(), walk());
    first->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Shape>(), second->GetComponent<Shape>());
    EXPECT_EQ(FindObjectsOfType<Shape>(), walk());
    std::vector<SceneObject*> many;
    for (int i = 0; i < 40; ++i)
    {
        many.push_back(SceneObject::Create("many" + std::to_string(i), i % 2 == 0 ? deep : second));
        many.back()->AddComponent<Shape>();
    }
    EXPECT_EQ(FindObjectsOfType<Shape>(), walk());
    EXPECT_EQ(FindObjectOfType<Shape>(), second->GetComponent<Shape>());
    for (SceneObject* object : many)
        DestroyImmediate(object);
    first->SetActive(true);
    EXPECT_EQ(FindObjectsOfType<Shape>(), walk());
    EXPECT_EQ(FindObjectOfType<Unrelated>(), nullptr);
}

} // namespace
