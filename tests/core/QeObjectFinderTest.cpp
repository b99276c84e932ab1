#include "core/QeObjectFinder.h"

#include "core/QeScriptObject.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <stdexcept>

using engine::LogLevel;
using engine::Ref;
using engine::SceneObject;

namespace
{
class Marker : public engine::Component
{
public:
    int value = 0;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<Marker>(*this); }
};
class Plain final : public engine::Component
{
};

} // namespace

// root
//   A            (Marker)
//     X          (Marker)     <- below another Marker
//   B
//     X
//       X        <- a match below a match
//     C          (Marker)
class QeObjectFinderTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        root = SceneObject::Create("root");
        a = SceneObject::Create("A", root);
        a->AddComponent<Marker>()->value = 1;
        ax = SceneObject::Create("X", a);
        ax->AddComponent<Marker>()->value = 2;
        b = SceneObject::Create("B", root);
        bx = SceneObject::Create("X", b);
        bxx = SceneObject::Create("X", bx);
        c = SceneObject::Create("C", b);
        c->AddComponent<Marker>()->value = 3;
    }

    SceneObject* root = nullptr;
    SceneObject* a = nullptr;
    SceneObject* ax = nullptr;
    SceneObject* b = nullptr;
    SceneObject* bx = nullptr;
    SceneObject* bxx = nullptr;
    SceneObject* c = nullptr;
};

TEST_F(QeObjectFinderTest, NameSearchesGoDepthFirstFromTheObjectItself)
{
    EXPECT_EQ(QeObjectFinder::FindChild(root, "X"), ax);
    EXPECT_EQ(QeObjectFinder::FindChild(b, "B"), b);
    EXPECT_EQ(QeObjectFinder::FindChild(root, "x"), nullptr);
    EXPECT_EQ(QeObjectFinder::FindChild(nullptr, "X"), nullptr);
    EXPECT_EQ(Tessivar::QeScriptObject::FindSceneObject(b, "X"), bx);

    std::vector<SceneObject*> found;
    QeObjectFinder::FindChilds(root, "X", found);
    EXPECT_EQ(found, (std::vector<SceneObject*>{ax, bx, bxx}));
}

TEST_F(QeObjectFinderTest, PathLookupsReportWhatIsMissing)
{
    EXPECT_EQ(QeObjectFinder::FindChildByPath(root, "B/X/X"), bxx);
    logs->Clear();
    EXPECT_EQ(QeObjectFinder::FindChildByPath(root, "B/Y"), nullptr);
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "Failed to find child from B/Y"));

    EXPECT_EQ(QeObjectFinder::FindComponent<Marker>(root, "B/C")->value, 3);
    logs->Clear();
    EXPECT_EQ(QeObjectFinder::FindComponent<Marker>(root, "B/X"), nullptr);
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "Failed to retrieve component from X"));
}

TEST_F(QeObjectFinderTest, CollectingComponentsDoesNotLookBelowAFoundOne)
{
    std::vector<Marker*> list;
    QeObjectFinder::FindComponentsInchild(root, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->value, 1); // A, and not the X below it
    EXPECT_EQ(list[1]->value, 3);

    list.clear();
    QeObjectFinder::FindComponentsInchild(a, list); // the object's own first
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->value, 1);
    EXPECT_EQ(list[1]->value, 2);
}

TEST_F(QeObjectFinderTest, TheFirstComponentInTheDescendantsIsLeftInTheCache)
{
    Ref<Marker> cache = c->GetComponent<Marker>();
    EXPECT_EQ(QeObjectFinder::FindComponentInChild(b, cache, true)->value, 3);
    EXPECT_EQ(cache->value, 3);
    // The object itself is not searched; with nothing below, the cache ends empty.
    EXPECT_EQ(QeObjectFinder::FindComponentInChild(c, cache), nullptr);
    EXPECT_EQ(QeObjectFinder::FindComponentInChild(bx, cache), nullptr);
    EXPECT_FALSE(cache);
}

TEST_F(QeObjectFinderTest, FindingByNameUsesTheCacheAndAddsWhenAsked)
{
    Ref<Marker> cache;
    EXPECT_EQ(QeObjectFinder::FindComponent<Marker>("C", cache, false)->value, 3);
    c->SetName("Renamed");
    EXPECT_EQ(QeObjectFinder::FindComponent<Marker>("C", cache, false)->value, 3); // from the cache

    logs->Clear();
    Ref<Marker> missing;
    EXPECT_EQ(QeObjectFinder::FindComponent<Marker>("Nowhere", missing, true), nullptr);
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "Nowhere"));

    Ref<Plain> plain;
    logs->Clear();
    EXPECT_EQ(QeObjectFinder::FindComponent<Plain>("B", plain, false), nullptr);
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "Not found Component of B"));
    EXPECT_NE(QeObjectFinder::FindComponent<Plain>("B", plain, true), nullptr);
    EXPECT_EQ(plain->Owner(), b);

    // An inactive object is not found by name in the scene.
    ax->SetActive(false);
    Ref<Plain> none;
    EXPECT_EQ(QeObjectFinder::FindComponent<Plain>("X", none, true)->Owner(), bx);
}

TEST_F(QeObjectFinderTest, FindingBelowAParent)
{
    EXPECT_EQ(QeObjectFinder::FindComponent<Marker>(b, "C", false)->value, 3);
    EXPECT_EQ(QeObjectFinder::FindComponent<Marker>(b, "Nope", true), nullptr);
    logs->Clear();
    EXPECT_EQ(QeObjectFinder::FindComponent<Plain>(b, "X", false), nullptr);
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "Not found Component of X"));

    Ref<Plain> cache;
    Plain* added = QeObjectFinder::FindComponent<Plain>(b, "X", cache, true);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Owner(), bx);
    EXPECT_EQ(QeObjectFinder::FindComponent<Plain>(root, "A", cache, true), added); // cached

    Ref<Plain> own;
    logs->Clear();
    EXPECT_EQ(QeObjectFinder::FindComponent<Plain>(c, own, false), nullptr);
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "Not found Component"));
    EXPECT_EQ(QeObjectFinder::FindComponent<Plain>(nullptr, own, true), nullptr);
    EXPECT_EQ(QeObjectFinder::FindComponent<Plain>(c, own, true)->Owner(), c);
}

TEST_F(QeObjectFinderTest, AttachPlacesTheChildAtTheParentsOrigin)
{
    b->SetPosition(engine::Vector3{5.0f, 6.0f, 0.0f});
    SceneObject* loose = SceneObject::Create("Loose");
    loose->SetPosition(engine::Vector3{1.0f, 2.0f, 3.0f});
    loose->SetLocalScale(engine::Vector3{2.0f, 2.0f, 2.0f});
    QeObjectFinder::Attach("B", loose);
    EXPECT_EQ(loose->Parent(), b);
    EXPECT_EQ(loose->Position().x, 0.0f);
    EXPECT_EQ(loose->Position().y, 0.0f);
    EXPECT_EQ(loose->LocalScale().x, 1.0f);

    logs->Clear();
    QeObjectFinder::Attach("Nowhere", loose);
    EXPECT_EQ(loose->Parent(), b);
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "Nowhere"));
    QeObjectFinder::Attach("B", nullptr);
}

TEST_F(QeObjectFinderTest, AddingAndCopyingComponents)
{
    Plain* added = QeObjectFinder::AddComponent<Plain>(c, false);
    ASSERT_NE(added, nullptr);
    EXPECT_FALSE(c->ActiveSelf());
    EXPECT_EQ(QeObjectFinder::AddComponent<Plain>(nullptr, true), nullptr);

    Marker* copy = QeObjectFinder::CopyComponent<Marker>(a->GetComponent<Marker>(), bx);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->value, 1);
    EXPECT_EQ(copy->Owner(), bx);

    logs->Clear();
    EXPECT_EQ(QeObjectFinder::CopyComponent<Plain>(added, bx), nullptr);
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "cannot be copied"));
    EXPECT_EQ(QeObjectFinder::CopyComponent<Plain>(a->GetComponent<Marker>(), bxx), nullptr); // not a Plain
}

TEST_F(QeObjectFinderTest, AScriptObjectWrapsOneObjectAndOutlivesItSafely)
{
    EXPECT_THROW(Tessivar::QeScriptObject(nullptr), std::invalid_argument);

    Tessivar::QeScriptObject script(b);
    const Tessivar::ISceneObject& asInterface = script;
    EXPECT_EQ(asInterface.sceneObject(), b);
    EXPECT_EQ(asInterface.transform(), b);
    EXPECT_TRUE(script.activeInHierarchy());
    EXPECT_EQ(script.GetComponentInChildren<Marker>()->value, 3);
    std::vector<Marker*> filled{nullptr, nullptr, nullptr};
    script.GetComponentsInChildren<Marker>(false, filled);
    EXPECT_EQ(filled.size(), 1u);
    EXPECT_EQ(Tessivar::QeScriptObject::FindComponent<Marker>(root, "C")->value, 3);

    root->SetActive(false);
    EXPECT_FALSE(script.activeInHierarchy());
    EXPECT_EQ(script.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(script.GetComponentInChildren<Marker>(true)->value, 3);
    root->SetActive(true);

    script.SetActive(false);
    EXPECT_FALSE(b->ActiveSelf());
    engine::DestroyImmediate(b);
    EXPECT_EQ(script.sceneObject(), nullptr);
    EXPECT_FALSE(script.activeInHierarchy());
    script.SetActive(true);
    EXPECT_EQ(script.GetComponent<Marker>(), nullptr);
    EXPECT_TRUE(script.GetComponents<Marker>().empty());
}
