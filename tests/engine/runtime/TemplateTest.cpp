#include "Recorder.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/PropertyReader.h"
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

    void ReadProperties(const PropertyReader& read) override
    {
        read.String("text", text);
        read.Int("size", size);
        read.String("target", targetPath);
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
        {R"({"include": 3})", "root.include"},
        {R"({"include": ""})", "root.include"},
        {R"({"overrides": []})", "overrides belong to an \"include\""},
        {R"({"include": "A", "overrides": [ {"text": "no type"} ]})", "root.overrides[0].type"},
        {R"({"include": "A", "overrides": [ {"type": "Caption", "path": 1} ]})", "root.overrides[0].path"},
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

TEST_F(Templates, UnknownPropertiesAreWarnedOnceWithTheTemplateAndTheObjectPath)
{
    auto shop = ParseObjectTemplate("UIL_Shop.prefab", R"({
      "components": [ { "type": "Caption", "text": "root", "colour": "red" } ],
      "children": [ { "name": "Body", "colour": "red",
                      "children": [ { "name": "Title",
                                      "components": [ { "type": "Caption", "sise": 3, "size": "big" },
                                                      { "type": "Missing" } ] } ] } ] })");
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(logs->Contains(LogLevel::Warning,
                               "[ObjectTemplate] 'UIL_Shop.prefab' UIL_Shop/Body: unknown key "
                               "'colour' ignored"));
    SceneObject* copy = shop->Instantiate();
    EXPECT_TRUE(logs->Contains(LogLevel::Warning,
                               "[ObjectTemplate] 'UIL_Shop.prefab' UIL_Shop: Caption has no "
                               "property 'colour'; ignored"));
    EXPECT_TRUE(logs->Contains(LogLevel::Warning, "[ObjectTemplate] 'UIL_Shop.prefab' UIL_Shop/Body/Title: "
                                                  "Caption has no property 'sise'; ignored"));
    EXPECT_TRUE(logs->Contains(LogLevel::Warning, "[Caption] 'UIL_Shop.prefab' UIL_Shop/Body/Title: property "
                                                  "'size' must be a whole number"));
    EXPECT_TRUE(logs->Contains(LogLevel::Error,
                               "[ObjectTemplate] 'UIL_Shop.prefab' UIL_Shop/Body/Title: unknown "
                               "component type 'Missing'; left out"));
    for (const char* known : {"'text'", "'type'", "'enabled'", "no property 'size'"})
        EXPECT_FALSE(logs->Contains(known)) << known;
    EXPECT_EQ(copy->Find("Body/Title")->GetComponent<Caption>()->size, 10);

    // Every copy has the same faults: they are told once.
    logs->Clear();
    SceneObject* again = shop->Instantiate();
    EXPECT_EQ(logs->Count(), 0u);
    EXPECT_EQ(again->Find("Body/Title")->ComponentCount(), 1u);
}

// The header every screen of a test shop shares.
constexpr const char* kHeader = R"({
  "tag": "Header", "position": [0, 300], "layer": 3,
  "components": [ { "type": "Caption", "text": "header" } ],
  "children": [ { "name": "Title", "components": [ { "type": "Caption", "text": "Title", "size": 20 } ] },
                { "name": "Close", "active": false } ] })";

TEST_F(Templates, AnIncludeBuildsTheIncludedTreeInPlaceWithTheNodesOwnSettingsAndOverrides)
{
    ASSERT_TRUE(TemplateRegistry::Register(ParseObjectTemplate("UIC_Header.prefab", kHeader)));
    auto shop = ParseObjectTemplate("UIL_Shop.prefab", R"({
      "children": [
        { "name": "Header", "include": "UIC_Header", "position": [0, 250],
          "overrides": [ { "path": "Title", "type": "Caption", "text": "Shop" } ],
          "components": [ { "type": "Opaque" } ],
          "children": [ { "name": "Extra" } ] },
        { "name": "Footer", "include": "UIC_Header.prefab", "active": false, "layer": 6, "tag": "Footer" } ] })");
    ASSERT_NE(shop, nullptr);
    SceneObject* root = shop->Instantiate();

    SceneObject* header = root->Find("Header");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->Tag(), "Header") << "what the node does not give comes from the included root";
    EXPECT_EQ(header->Layer(), 3);
    EXPECT_TRUE(header->LocalPosition().ApproxEquals({0, 250, 0}));
    EXPECT_TRUE(header->ActiveSelf());
    ASSERT_EQ(header->ComponentCount(), 2u);
    EXPECT_EQ(header->GetComponent<Caption>()->text, "header");
    EXPECT_NE(header->GetComponent<Opaque>(), nullptr);
    ASSERT_EQ(header->ChildCount(), 3u);
    EXPECT_EQ(header->Child(0)->Name(), "Title");
    EXPECT_EQ(header->Child(1)->Name(), "Close");
    EXPECT_EQ(header->Child(2)->Name(), "Extra");
    EXPECT_FALSE(header->Child(1)->ActiveSelf());
    auto* title = header->Find("Title")->GetComponent<Caption>();
    EXPECT_EQ(title->text, "Shop");
    EXPECT_EQ(title->size, 20) << "an override replaces only the keys it gives";

    SceneObject* footer = root->Find("Footer");
    ASSERT_NE(footer, nullptr);
    EXPECT_FALSE(footer->ActiveSelf());
    EXPECT_EQ(footer->Tag(), "Footer");
    EXPECT_EQ(footer->Layer(), 6);
    EXPECT_EQ(footer->Find("Title")->Layer(), 6) << "the node's layer reaches the included children";
    EXPECT_EQ(footer->Find("Title")->GetComponent<Caption>()->text, "Title");
    EXPECT_TRUE(footer->LocalPosition().ApproxEquals({0, 300, 0}));

    // Only the included objects that are active woke.
    EXPECT_THAT(journal, ElementsAre("Caption.Awake header 10 on Header", "Caption.Awake Shop 20 on Title"));
}

TEST_F(Templates, OverridesOfOuterIncludesWinAndOverridesThatMatchNothingAreWarned)
{
    ASSERT_TRUE(TemplateRegistry::Register(ParseObjectTemplate(
        "UIC_Button.prefab", R"({"components": [ {"type": "Caption", "text": "OK"} ]})")));
    ASSERT_TRUE(TemplateRegistry::Register(ParseObjectTemplate("UIC_Dialog.prefab", R"({
      "children": [ { "name": "Ok", "include": "UIC_Button",
                      "overrides": [ { "type": "Caption", "text": "Yes", "size": 11 } ] } ] })")));
    auto quit = ParseObjectTemplate("UIL_Quit.prefab", R"({
      "children": [ { "name": "Dialog", "include": "UIC_Dialog",
                      "overrides": [ { "path": "Ok", "type": "Caption", "text": "Quit" },
                                     { "path": "Nope", "type": "Caption", "text": "x" },
                                     { "path": "Ok", "type": "Opaque" } ] } ] })");
    ASSERT_NE(quit, nullptr);
    SceneObject* root = quit->Instantiate();
    auto* ok = root->Find("Dialog/Ok")->GetComponent<Caption>();
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text, "Quit");
    EXPECT_EQ(ok->size, 11);
    EXPECT_TRUE(logs->Contains(LogLevel::Warning, "[ObjectTemplate] 'UIL_Quit.prefab' UIL_Quit/Dialog: the "
                                                  "override of Caption at 'Nope' matches nothing in "
                                                  "'UIC_Dialog.prefab'; ignored"));
    EXPECT_TRUE(logs->Contains(LogLevel::Warning, "the override of Opaque at 'Ok' matches nothing"));
}

TEST_F(Templates, AMissingIncludeLeavesTheObjectItsOwnPartsAndACycleIsCutWhereItCloses)
{
    auto broken = ParseObjectTemplate("UIL_Broken.prefab", R"({
      "children": [ { "name": "Header", "include": "UIC_Missing", "position": [1, 2],
                      "components": [ { "type": "Caption", "text": "own" } ],
                      "children": [ { "name": "Own" } ] },
                    { "name": "After" } ] })");
    ASSERT_NE(broken, nullptr);
    SceneObject* root = broken->Instantiate();
    SceneObject* header = root->Find("Header");
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->LocalPosition().ApproxEquals({1, 2, 0}));
    EXPECT_EQ(header->GetComponent<Caption>()->text, "own");
    EXPECT_NE(header->Find("Own"), nullptr);
    EXPECT_NE(root->Find("After"), nullptr);
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "[ObjectTemplate] 'UIL_Broken.prefab' UIL_Broken/Header: the "
                                                "included template 'UIC_Missing' does not exist"));

    ASSERT_TRUE(TemplateRegistry::Register(
        ParseObjectTemplate("UIC_A.prefab", R"({"children": [ {"name": "B", "include": "UIC_B"} ]})")));
    ASSERT_TRUE(TemplateRegistry::Register(ParseObjectTemplate("UIC_B.prefab", R"({
      "components": [ {"type": "Caption", "text": "b"} ],
      "children": [ {"name": "A", "include": "UIC_A"} ] })")));
    SceneObject* a = TemplateRegistry::Instantiate("UIC_A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Find("B")->GetComponent<Caption>()->text, "b");
    ASSERT_NE(a->Find("B/A"), nullptr);
    EXPECT_EQ(a->Find("B/A")->ChildCount(), 0u);
    EXPECT_TRUE(logs->Contains(LogLevel::Error,
                               "[ObjectTemplate] 'UIC_B.prefab' UIC_A/B/A: including 'UIC_A' "
                               "again would never end (UIC_A.prefab > UIC_B.prefab > "
                               "UIC_A.prefab)"));

    ASSERT_TRUE(
        TemplateRegistry::Register(ParseObjectTemplate("UIC_Self.prefab", R"({"include": "UIC_Self"})")));
    SceneObject* self = TemplateRegistry::Instantiate("UIC_Self");
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self->ChildCount(), 0u);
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
