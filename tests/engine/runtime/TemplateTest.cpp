#include "Recorder.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/Runtime.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;
using ::testing::ElementsAre;

namespace
{

std::vector<std::string>* g_journal = nullptr;

// A component with properties read from its template entry, a reference to a sibling object and
// a copy for clones.
class Caption : public Component
{
public:
    std::string text;
    int size = 10;
    Ref<SceneObject> target;
    std::string targetPath;

    void ReadProperties(const nlohmann::json& properties) override
    {
        text = properties.value("text", text);
        size = properties.value("size", size);
        targetPath = properties.value("target", targetPath);
    }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Caption>(*this); }
    void RemapReferences(const CloneMap& map) override { target = map.Map(target); }

protected:
    void Awake() override
    {
        if (g_journal != nullptr)
            g_journal->push_back("Caption.Awake " + text + " " + std::to_string(size) + " on " +
                                 Owner()->Name());
        if (!targetPath.empty())
            target = Owner()->Find(targetPath);
    }
};

// Cannot be cloned (keeps the default Clone).
class Opaque : public Component
{
};

class Templates : public EngineFixture
{
protected:
    static void SetUpTestSuite()
    {
        ComponentFactory::Register<Caption>("Caption");
        ComponentFactory::Register<Opaque>("Opaque");
    }
    static void TearDownTestSuite()
    {
        ComponentFactory::Unregister("Caption");
        ComponentFactory::Unregister("Opaque");
    }
    void SetUp() override { g_journal = &journal; }
    void TearDown() override
    {
        EngineFixture::TearDown();
        g_journal = nullptr;
    }

    std::vector<std::string> journal;
};

constexpr const char* kPopup = R"({
  "layer": 5,
  "components": [ { "type": "Caption", "text": "root", "target": "Body/Title" } ],
  "children": [
    { "name": "Body", "position": [10, 20], "rotation": 90, "scale": [2, 2, 1],
      "children": [ { "name": "Title", "tag": "Label",
                      "components": [ { "type": "Caption", "text": "title", "size": 24 } ] } ] },
    { "name": "Hidden", "active": false, "layer": 2,
      "components": [ { "type": "Caption", "enabled": false, "text": "hidden" }, { "type": "Opaque" } ] }
  ]
})";

TEST_F(Templates, InstantiateBuildsTheWholeTreeBeforeAnythingWakes)
{
    auto popup = ParseObjectTemplate("UIL_Popup.prefab", kPopup);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Name(), "UIL_Popup.prefab");
    SceneObject* parent = SceneObject::Create("UI_Root");
    parent->SetLayer(7);
    SceneObject* root = popup->Instantiate(parent);

    EXPECT_EQ(root->Name(), "UIL_Popup"); // named after the asset when the root has no name
    EXPECT_EQ(root->Parent(), parent);
    EXPECT_EQ(root->Layer(), 5);
    SceneObject* title = root->Find("Body/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Layer(), 5); // inherited
    EXPECT_EQ(title->Tag(), "Label");
    EXPECT_EQ(root->Find("Hidden")->Layer(), 2);
    SceneObject* body = root->Find("Body");
    EXPECT_TRUE(body->LocalPosition().ApproxEquals({10, 20, 0}));
    EXPECT_TRUE(body->LocalEulerAngles().ApproxEquals({0, 0, 90}));
    EXPECT_TRUE(body->LocalScale().ApproxEquals({2, 2, 1}));

    // Properties were read before Awake; the root's Awake already finds its child.
    EXPECT_THAT(journal,
                ElementsAre("Caption.Awake root 10 on UIL_Popup", "Caption.Awake title 24 on Title"));
    EXPECT_EQ(root->GetComponent<Caption>()->target.Get(), title);
    auto* hidden = root->Find("Hidden")->GetComponent<Caption>();
    EXPECT_FALSE(hidden->Enabled());
    EXPECT_EQ(root->GetComponentsInChildren<Caption>(true).size(), 3u);
}

TEST_F(Templates, InstantiateInactiveWithANameDefersAwake)
{
    auto popup = ParseObjectTemplate("UIL_Popup.prefab", kPopup);
    ASSERT_NE(popup, nullptr);
    SceneObject* copy = popup->Instantiate(nullptr, {.name = "Copy", .active = false});
    EXPECT_EQ(copy->Name(), "Copy");
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_TRUE(journal.empty());
    copy->SetActive(true);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(Templates, MalformedTemplatesAreLoggedAndGiveNull)
{
    struct Case
    {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {"{ not json", "not valid JSON"},
        {"[1, 2]", "must be a JSON object"},
        {R"({"name": 3})", "root.name"},
        {R"({"active": "yes"})", "root.active"},
        {R"({"layer": 40})", "root.layer"},
        {R"({"position": [1]})", "root.position"},
        {R"({"rotation": [1, 2]})", "root.rotation"},
        {R"({"children": [ {"tag": "x"} ]})", "needs a \"name\" at root.children[0]"},
        {R"({"children": {}})", "root.children"},
        {R"({"components": [ {"text": "no type"} ]})", "root.components[0].type"},
        {R"({"components": [ {"type": "Caption", "enabled": 1} ]})", "root.components[0].enabled"},
    };
    for (const Case& c : cases)
    {
        logs->Clear();
        EXPECT_EQ(ParseObjectTemplate("Bad.prefab", c.json), nullptr) << c.json;
        EXPECT_TRUE(logs->Contains(LogLevel::Error, c.message)) << c.json;
        EXPECT_TRUE(logs->Contains("'Bad.prefab'")) << c.json;
    }
}

TEST_F(Templates, DeepNestingIsRefused)
{
    std::string json;
    for (int i = 0; i < 200; ++i)
        json += R"({"name": "n", "children": [)";
    json += R"({"name": "leaf"})";
    for (int i = 0; i < 200; ++i)
        json += "]}";
    EXPECT_EQ(ParseObjectTemplate("Deep.prefab", json), nullptr);
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "nested deeper"));
}

TEST_F(Templates, UnknownKeysWarnAndUnknownComponentTypesAreLeftOut)
{
    auto odd = ParseObjectTemplate("Odd.prefab", R"({"name": "Odd", "colour": "red",
        "components": [ {"type": "NoSuchType"}, {"type": "Caption", "text": "kept"} ]})");
    ASSERT_NE(odd, nullptr);
    EXPECT_TRUE(logs->Contains(LogLevel::Warning, "unknown key 'colour'"));
    SceneObject* object = odd->Instantiate();
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "unknown component type 'NoSuchType'"));
    ASSERT_EQ(object->ComponentCount(), 1u);
    EXPECT_EQ(object->GetComponent<Caption>()->text, "kept");
}

TEST_F(Templates, RegistryByName)
{
    EXPECT_TRUE(TemplateRegistry::Register(ParseObjectTemplate("UIL_Popup.prefab", kPopup)));
    EXPECT_FALSE(TemplateRegistry::Register(ParseObjectTemplate("UIL_Popup.prefab", kPopup)));
    EXPECT_FALSE(TemplateRegistry::Register(nullptr));
    SceneObject* copy = TemplateRegistry::Instantiate("UIL_Popup.prefab");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(TemplateRegistry::Instantiate("Missing.prefab"), nullptr);
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "no template named 'Missing.prefab'"));
    EXPECT_TRUE(TemplateRegistry::Remove("UIL_Popup.prefab"));
    EXPECT_EQ(TemplateRegistry::Find("UIL_Popup.prefab"), nullptr);
}

TEST_F(Templates, CloningALiveSubtreeCopiesStateAndRemapsInnerReferences)
{
    auto popup = ParseObjectTemplate("UIL_Popup.prefab", kPopup);
    ASSERT_NE(popup, nullptr);
    SceneObject* original = popup->Instantiate();
    SceneObject* outside = SceneObject::Create("Outside");
    original->Find("Body/Title")->GetComponent<Caption>()->target = outside;
    original->Find("Body")->SetLocalPosition({1, 2, 3});
    journal.clear();

    SceneObject* host = SceneObject::Create("Host");
    SceneObject* copy = original->Clone(host, {.name = "Highlight"});
    EXPECT_EQ(copy->Name(), "Highlight");
    EXPECT_EQ(copy->Parent(), host);
    EXPECT_TRUE(copy->Find("Body")->LocalPosition().ApproxEquals({1, 2, 3}));
    auto* rootCaption = copy->GetComponent<Caption>();
    EXPECT_EQ(rootCaption->target.Get(), copy->Find("Body/Title")); // inside: points at the copy
    EXPECT_EQ(copy->Find("Body/Title")->GetComponent<Caption>()->target.Get(), outside); // outside: kept
    EXPECT_FALSE(copy->Find("Hidden")->ActiveSelf());
    EXPECT_EQ(copy->Find("Hidden")->GetComponent<Opaque>(), nullptr);
    EXPECT_TRUE(logs->Contains(LogLevel::Warning, "cannot be cloned"));
    EXPECT_FALSE(copy->Find("Hidden")->GetComponent<Caption>()->Enabled());
    // The copies woke once the whole subtree existed.
    EXPECT_THAT(journal,
                ElementsAre("Caption.Awake root 10 on Highlight", "Caption.Awake title 24 on Title"));
}

} // namespace
