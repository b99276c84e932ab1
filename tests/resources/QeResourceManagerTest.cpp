/*
 * Checks the resource manager from name lookup to the clean-up around a scene change. A requested
 * name loses its folder and its case to become a key, which is looked up in the preload
 * dictionaries first and then among the registered bundles. Atlases, pooled copies and global
 * instances are built on those loads and differ in lifetime: ClearAtlas and ClearPool end the
 * first two, while a global instance lasts until it is removed or Init runs again. Many tests
 * clear the captured log just before a call, so that the lines they compare come from that call
 * alone.
 */
#include "core/QeLogger.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/SceneManager.h"
#include "resources/QeResourcesAssetBundles.h"
#include "support/ResourceFixture.h"

#include <gtest/gtest.h>

using engine::LogLevel;

namespace
{
// Stands for the widget kit's atlas component.
class TestAtlas final : public engine::Component, public IAtlas
{
public:
    // The tests here compare which component is answered and never look at its atlas, so null is
    // enough.
    std::shared_ptr<const engine::ui::UIAtlas> Atlas() const override { return nullptr; }
};

// Returns the error texts in the order they were logged. Comparing the whole list also catches an
// extra or repeated error, which Contains would miss, while info and warning lines may come and
// go.
std::vector<std::string> ErrorLines(const engine::CaptureLogSink& sink)
{
    std::vector<std::string> lines;
    for (const auto& record : sink.Records())
    {
        if (record.level == LogLevel::Error)
            lines.push_back(record.text);
    }
    return lines;
}
} // namespace

class QeResourceManagerTest : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        RegisterComponentType<TestAtlas>("TestAtlas");
    }
};

TEST_F(QeResourceManagerTest, KeysCutTheFolderAndIgnoreCaseButKeepTheExtension)
{
    auto gold = AddTexture("UI/Icons/Gold.png");
    Register();

    // All four spellings come down to the key GOLD.PNG.
    for (const char* name : {"UI/Icons/Gold.png", "gold.png", "GOLD.PNG", "Other/Folder/gOlD.pNg"})
        EXPECT_EQ(Resources().Load(name, QeE_PRELOAD_TYPE::None, false), gold) << name;

    logs->Clear();
    EXPECT_EQ(Resources().Load("Gold", QeE_PRELOAD_TYPE::None, false), nullptr);
    // Without its extension the name gives the key GOLD, which is not GOLD.PNG. The first line
    // prints the key and the second the name as the caller wrote it.
    EXPECT_EQ(ErrorLines(*logs),
              (std::vector<std::string>{" Not Found File!!! : GOLD", "Resource is null - Gold"}));
}

TEST_F(QeResourceManagerTest, TypedLoadersAskForTheBaseNameWithTheirOwnExtension)
{
    auto gold = AddTexture("Icons/Gold.png");
    auto popup = AddTemplate("UI/Popup.prefab");
    bundle->AddText("Sound/Master.bytes", "bank");
    bundle->AddText("Sound/Master.strings.bytes", "strings");
    bundle->AddText("Story/Ep1.quil", "@say hi");
    Register();

    // The caller's extension is replaced, not tried: Icons/Gold.jpg becomes Gold and then
    // Gold.png. The same happens to Popup.anything below.
    EXPECT_EQ(Resources().LoadTexture2D("Icons/Gold.jpg", false), gold);
    EXPECT_EQ(Resources().LoadTexture("Gold", false), gold);
    EXPECT_EQ(Resources().LoadPrefab("Somewhere/Popup.anything", QeE_PRELOAD_TYPE::None), popup);
    // Two files share the base Master. LoadBank asks for Master.bytes and LoadSoundString for
    // Master.strings.bytes, so neither gets the other's text.
    ASSERT_NE(Resources().LoadBank("Master"), nullptr);
    EXPECT_EQ(Resources().LoadBank("Master")->Text(), "bank");
    EXPECT_EQ(Resources().LoadSoundString("Master")->Text(), "strings");
    EXPECT_EQ(Resources().LoadQuilScript("Ep1")->Text(), "@say hi");

    auto sprite = Resources().LoadSprite("Gold", false);
    ASSERT_TRUE(sprite.has_value());
    EXPECT_EQ(sprite->texture, gold);
    EXPECT_EQ(sprite->width, 2.0f);
    EXPECT_EQ(sprite->pivotX, 0.0f);
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 0.01f);

    logs->Clear();
    // An empty name is answered before the lookup, which would have logged a miss.
    EXPECT_EQ(Resources().LoadImage("", true), nullptr);
    EXPECT_EQ(Resources().LoadPrefab("", QeE_PRELOAD_TYPE::None), nullptr);
    EXPECT_EQ(Resources().LoadBank(""), nullptr);
    EXPECT_EQ(Resources().Load("", QeE_PRELOAD_TYPE::None, true), nullptr);
    EXPECT_EQ(logs->Count(), 0u);
}

TEST_F(QeResourceManagerTest, AnAssetOfAnotherKindIsAnsweredAsNothingWithoutALogOfItsOwn)
{
    // A texture sits under a prefab key. The lookup succeeds and only the conversion to a template
    // fails, so the caller gets null with nothing in the log to explain it.
    bundle->AddAsset("Odd.prefab", MakeTexture("Odd.prefab"));
    Register();

    logs->Clear();
    EXPECT_EQ(Resources().LoadPrefab("Odd", QeE_PRELOAD_TYPE::None), nullptr);
    EXPECT_EQ(logs->Count(), 0u);
}

TEST_F(QeResourceManagerTest, PrefabFilesAreParsedIntoTemplates)
{
    bundle->AddText("UI/Popup.prefab", R"({"name": "Popup", "children": [{"name": "Body"}]})");
    // The text breaks off in the middle. It spoils only its own entry, and Popup from the same
    // bundle still loads.
    bundle->AddText("UI/Broken.prefab", R"({"name": )");
    Register();

    auto popup = Resources().LoadPrefab("Popup", QeE_PRELOAD_TYPE::None);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Root().name, "Popup");
    ASSERT_EQ(popup->Root().children.size(), 1u);

    logs->Clear();
    EXPECT_EQ(Resources().LoadPrefab("Broken", QeE_PRELOAD_TYPE::None), nullptr);
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "Resource is null - Broken.prefab"));
}

TEST_F(QeResourceManagerTest, CachedAssetsAnswerFromTheFirstDictionaryThatHoldsThem)
{
    auto gold = AddTexture("Gold.png");
    auto silver = AddTexture("Silver.png");
    Register();

    // Cached under None first: a later request for Texture is answered from that entry.
    ASSERT_EQ(Resources().Load("Gold.png", QeE_PRELOAD_TYPE::None, true), gold);
    EXPECT_EQ(Resources().LoadImage("Gold", true), gold);
    // Caching was asked for, but the hit under None ends the search, so no second entry is made
    // under Texture.
    EXPECT_EQ(Resources().PreloadCount(QeE_PRELOAD_TYPE::Texture), 0u);
    const QePreloadInfo* entry = Resources().FindPreload(QeE_PRELOAD_TYPE::None, "GOLD.PNG");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->strFileName, "GOLD.PNG");
    // The entry records the concrete class of the asset, not the engine::Asset base.
    EXPECT_EQ(entry->resType, std::type_index(typeid(engine::TextureAsset)));

    // Textures asked for with caching go to the Texture dictionary; without, nowhere.
    const int loadsBefore = bundle->LoadCount();
    EXPECT_EQ(Resources().LoadImage("Silver", false), silver);
    EXPECT_EQ(Resources().PreloadCount(QeE_PRELOAD_TYPE::Texture), 0u);
    EXPECT_EQ(Resources().LoadImage("Silver", true), silver);
    EXPECT_NE(Resources().FindPreload(QeE_PRELOAD_TYPE::Texture, "SILVER.PNG"), nullptr);

    // Once cached, the source is not asked again, even after every holder let go.
    const int loadsCached = bundle->LoadCount();
    silver.reset();
    EXPECT_NE(Resources().LoadImage("Silver", false), nullptr);
    // An equal load count is the proof that the cache answered. The pointer alone could also have
    // come from the bundle.
    EXPECT_EQ(bundle->LoadCount(), loadsCached);
    EXPECT_GT(loadsCached, loadsBefore);

    Resources().ClearPreload(QeE_PRELOAD_TYPE::Texture);
    EXPECT_TRUE(logs->Contains(LogLevel::Info, "Clear preload - Texture"));
    EXPECT_EQ(Resources().PreloadCount(QeE_PRELOAD_TYPE::Texture), 0u);
    // Clearing one type leaves the others alone: Gold stays under None until everything is
    // cleared.
    EXPECT_EQ(Resources().PreloadCount(QeE_PRELOAD_TYPE::None), 1u);
    Resources().ClearAllPrelad();
    EXPECT_TRUE(logs->Contains(LogLevel::Info, "All clear preload"));
    EXPECT_EQ(Resources().PreloadCount(QeE_PRELOAD_TYPE::None), 0u);
}

TEST_F(QeResourceManagerTest, AMissingTextureAnswersThePlaceholderAfterTwoErrorLines)
{
    auto rainbow = AddTexture("Image/rainbow.png");
    AddTemplate("Known.prefab");
    Register();

    logs->Clear();
    EXPECT_EQ(Resources().LoadTexture("Icons/Missing.jpg", true), rainbow);
    // The name was asked for as .jpg, but both lines show the .png that was really looked up.
    EXPECT_EQ(ErrorLines(*logs), (std::vector<std::string>{" Not Found File!!! : MISSING.PNG",
                                                           "Resource is null - Missing.png"}));
    EXPECT_NE(Resources().FindPreload(QeE_PRELOAD_TYPE::None, "RAINBOW.PNG"), nullptr);
    // The placeholder is cached under its own name and the missing name gets no entry, so the miss
    // is not remembered and a later request searches again.
    EXPECT_EQ(Resources().FindPreload(QeE_PRELOAD_TYPE::Texture, "MISSING.PNG"), nullptr);

    logs->Clear();
    // Only textures have a placeholder. A missing prefab logs the same two kinds of line and gives
    // null.
    EXPECT_EQ(Resources().LoadPrefab("Missing", QeE_PRELOAD_TYPE::None), nullptr);
    EXPECT_EQ(ErrorLines(*logs), (std::vector<std::string>{" Not Found File!!! : MISSING.PREFAB",
                                                           "Resource is null - Missing.prefab"}));
}

TEST_F(QeResourceManagerTest, WithoutThePlaceholderAMissingTextureIsNothing)
{
    Register();
    EXPECT_EQ(Resources().LoadImage("Missing", false), nullptr);
    // The placeholder goes through the ordinary lookup, so its own absence is logged too, and the
    // search stops there instead of asking for a placeholder again.
    EXPECT_TRUE(logs->Contains("Resource is null - rainbow.png"));
}

TEST_F(QeResourceManagerTest, ExistenceTestsTheKeyAsGivenWithoutCuttingTheFolder)
{
    AddTexture("Icons/Gold.png");
    Register();
    EXPECT_TRUE(Resources().IsExistResource("gold.png"));
    // Case is still ignored, but the folder stays part of the key, and no asset is registered
    // under ICONS/GOLD.PNG. A caller holding a path has to cut it first, although Load would
    // accept it.
    EXPECT_FALSE(Resources().IsExistResource("Icons/Gold.png"));
    EXPECT_FALSE(Resources().IsExistResource("Gold"));
}

TEST_F(QeResourceManagerTest, TheFirstBundleToRegisterANameKeepsIt)
{
    auto first = AddTexture("Gold.png");
    Register();
    auto second = std::make_shared<engine::MemoryAssetSource>("bundleB");
    // Folder and case differ from the first asset, yet both give GOLD.PNG. The error names the
    // path and the bundle of the one refused.
    second->AddAsset("Icons/gold.PNG", MakeTexture("gold.PNG"));
    logs->Clear();
    Resources().AddBundle(second);

    EXPECT_TRUE(
        logs->Contains(LogLevel::Error, " Error !!!!!! (Overlap asset Icons/gold.PNG)(bundle:bundleB)"));
    EXPECT_EQ(Resources().LoadImage("Gold", false), first);
}

TEST_F(QeResourceManagerTest, BeforeInitEveryLookupIsNothingAndRegistrationsAreIgnored)
{
    // This leaves a manager on which Init has not run, so the Register call after it has no
    // effect.
    QeResourceManager::ResetInstanceForTests();
    Register();
    logs->Clear();
    EXPECT_FALSE(Resources().IsInitialized());
    EXPECT_EQ(Resources().Load("Gold.png", QeE_PRELOAD_TYPE::None, true), nullptr);
    EXPECT_EQ(Resources().LoadPrefab("Popup", QeE_PRELOAD_TYPE::None), nullptr);
    EXPECT_FALSE(Resources().IsExistResource("GOLD.PNG"));
    EXPECT_FALSE(Resources().IsPreload("GOLD.PNG"));
    // The answer is true although there is no back end to serve the request, so true does not
    // promise that the callback will run.
    EXPECT_TRUE(Resources().AddAsyncLoadData("Gold.png", nullptr, {}, false));
    EXPECT_EQ(Resources().LoadInstantiate<engine::SceneObject>("Popup"), nullptr);
    Resources().ClearAsyncList();
    // Of all the calls above, only the pooled load leaves an error. The others answer quietly.
    EXPECT_EQ(ErrorLines(*logs), (std::vector<std::string>{"지원되지 않는 풀 형식 입니다."}));
}

TEST_F(QeResourceManagerTest, TheBackEndLivesOnAKeptObject)
{
    // Loaded atlas copies hang below this object, and the manager goes on using its back end after
    // a scene change, so the object must not go with the scene.
    engine::SceneObject* object = Resources().BackendObject();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Name(), "ResourceObject");
    EXPECT_NE(object->GetComponent<QeResourcesAssetBundles>(), nullptr);
    EXPECT_TRUE(object->IsKeptAcrossLoads());
}

TEST_F(QeResourceManagerTest, AtlasesByTypeOrName)
{
    AddTemplate("Common.prefab", {{"components", {{{"type", "TestAtlas"}}}}});
    AddTemplate("LobbyUI_4th.prefab", {{"components", {{{"type", "TestAtlas"}}}}});
    AddTemplate("Title.prefab"); // no atlas on it
    Register();

    IAtlas* lobby = Resources().LoadAtlas(QeE_ATLAS_TYPE::LobbyUI_4th);
    ASSERT_NE(lobby, nullptr);
    // Both loaders, by type or by text, share one copy for each atlas type, so the pointers are
    // equal.
    EXPECT_EQ(Resources().LoadAtlas("LobbyUI_4th"), lobby);
    EXPECT_EQ(Resources().LoadINGUIAtlas(QeE_ATLAS_TYPE::LobbyUI_4th), lobby);
    EXPECT_EQ(Resources().LoadAtlas(QeE_ATLAS_TYPE::None), nullptr);

    // A text that names no member converts to value 0, after the conversion's failure line.
    logs->Clear();
    // The text is converted whole, without cutting the folder, so it fails. Since value 0 is
    // Common, a wrong name is answered with the Common atlas rather than null.
    IAtlas* common = Resources().LoadAtlas("UI/Atlas/lobbyui_4th");
    EXPECT_TRUE(logs->Contains(
        LogLevel::Error,
        "[ Fail the Enum Convert ] \"UI/Atlas/lobbyui_4th\" is can't convert to the \"QeE_ATLAS_TYPE\""));
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(common, Resources().LoadAtlas(QeE_ATLAS_TYPE::Common));
    EXPECT_NE(common, lobby);

    // The template loads, but no component on it implements IAtlas.
    EXPECT_EQ(Resources().LoadAtlas(QeE_ATLAS_TYPE::Title), nullptr);

    Resources().ClearAtlas();
    EXPECT_TRUE(logs->Contains(LogLevel::Info, "Clear atlas"));
    // This frame lets the destroyed copy leave the hierarchy. Without it the count below could
    // still include the old one.
    Step();
    IAtlas* again = Resources().LoadAtlas(QeE_ATLAS_TYPE::LobbyUI_4th);
    ASSERT_NE(again, nullptr);
    // The first copy went with ClearAtlas.
    auto atlases = Resources().BackendObject()->FindDescendants("LobbyUI_4th");
    EXPECT_EQ(atlases.size(), 1u);
}

TEST_F(QeResourceManagerTest, AMissingAtlasIsTriedAgainOnTheNextCall)
{
    Register();
    // A failed load must not be stored as the answer for its type, or the bundle added next would
    // never be consulted.
    EXPECT_EQ(Resources().LoadAtlas(QeE_ATLAS_TYPE::MiniMap), nullptr);

    auto late = std::make_shared<engine::MemoryAssetSource>("late");
    late->AddAsset("MiniMap.prefab",
                   engine::ObjectTemplateFromJson(
                       "MiniMap.prefab", {{"name", "MiniMap"}, {"components", {{{"type", "TestAtlas"}}}}}));
    Resources().AddBundle(late);
    EXPECT_NE(Resources().LoadAtlas(QeE_ATLAS_TYPE::MiniMap), nullptr);
}

TEST_F(QeResourceManagerTest, ASceneChangeDestroysPooledCopiesWhileGlobalInstancesRemain)
{
    AddTemplate("UI/Popup.prefab");
    AddTemplate("UI/UI_Global.prefab");
    Register();
    // The scenes build nothing, so whatever is found later was made by the manager. The first one
    // has to be running before the copies are made, so that the later load has a scene to replace.
    ASSERT_TRUE(engine::SceneManager::RegisterScene(0, "Start", [] {}));
    ASSERT_TRUE(engine::SceneManager::RegisterScene(1, "Lobby", [] {}));
    engine::SceneManager::LoadScene(0);
    Step();

    engine::Ref<engine::SceneObject> first = Resources().LoadInstantiate<engine::SceneObject>("Popup");
    engine::Ref<engine::SceneObject> second = Resources().LoadInstantiate<engine::SceneObject>("Popup");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Name(), "Popup");
    ASSERT_NE(Resources().GetActiveObject<engine::SceneObject>(), nullptr);
    // The result maps each template name to its copies in use. Both copies count, because neither
    // was given back.
    EXPECT_EQ(Resources().GetActiveObject<engine::SceneObject>()->at("Popup").size(), 2u);

    engine::Ref<engine::SceneObject> global = Resources().LoadGlobalInstantiate("UI_Global");
    ASSERT_TRUE(global);
    EXPECT_EQ(global->Name(), "UI_Global");
    // The screen manager keeps its global root across loads itself.
    engine::DontDestroyOnLoad(global.Get());

    // The game manager's clean-up before a load, then the load.
    Resources().ClearAllPrelad();
    Resources().ClearAsyncList();
    Resources().ClearPool();
    Resources().ClearAtlas();
    engine::SceneManager::LoadScene(1);
    Step();
    Step();

    // Two frames have passed by now, which leaves time for the scene to change and for deferred
    // destruction to run.
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(global);
    EXPECT_TRUE(logs->Contains(LogLevel::Info, "Clear pool"));
    // None of the four clearing calls touches the list of global instances.
    EXPECT_EQ(Resources().GlobalInstances(), (std::vector<engine::SceneObject*>{global.Get()}));

    // The pool starts afresh.
    EXPECT_NE(Resources().LoadInstantiate<engine::SceneObject>("Popup"), nullptr);

    // Only a later Init destroys the global instances.
    Resources().Init();
    Step();
    EXPECT_FALSE(global);
}

TEST_F(QeResourceManagerTest, OnlySceneObjectsArePooled)
{
    AddTemplate("Popup.prefab");
    Register();
    logs->Clear();
    // Popup exists, so the refusal is about the requested type and not about the name.
    EXPECT_EQ(Resources().LoadInstantiate<TestAtlas>("Popup"), nullptr);
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "지원되지 않는 풀 형식 입니다."));
    // An unsupported type has no active list at all, so the result has to be checked before it is
    // used.
    EXPECT_EQ(Resources().GetActiveObject<TestAtlas>(), nullptr);
}

TEST_F(QeResourceManagerTest, RemovingAGlobalInstanceDestroysIt)
{
    AddTemplate("Screen.prefab");
    Register();
    // Global instances are not shared: each call makes a new copy, and removing one leaves the
    // other.
    engine::Ref<engine::SceneObject> a = Resources().LoadGlobalInstantiate("Screen");
    engine::Ref<engine::SceneObject> b = Resources().LoadGlobalInstantiate("Screen");
    EXPECT_EQ(Resources().LoadGlobalInstantiate("Missing"), nullptr);
    // Null is accepted and removes nothing.
    Resources().RemoveGlobalInstantiate(nullptr);
    Resources().RemoveGlobalInstantiate(a.Get());
    Step();
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
    EXPECT_EQ(Resources().GlobalInstances().size(), 1u);
}

TEST_F(QeResourceManagerTest, CollectResourcesCachesBuiltInsUnderTheirBaseNames)
{
    auto builtIns = std::make_shared<engine::MemoryAssetSource>("builtin");
    builtIns->AddText("Image/Logo.xml", "<a/>");
    builtIns->AddAsset("Image/Icon.png", MakeTexture("Icon.png"));
    builtIns->AddText("Image/Panel.prefab", R"({"name": "Panel"})");
    builtIns->AddText("Other/Skip.txt", "no");
    Resources().SetBuiltInResources(builtIns);

    // Only assets below the given folder are taken, so Other/Skip.txt stays out and three entries
    // remain. No bundle is registered in this test, which means the load at the end can be
    // answered only from what was cached here.
    Resources().CollectResources("Image", QeE_PRELOAD_TYPE::Global);
    // Logo.xml is held as text and is filed with the extension TXT, not with the one from its
    // path.
    EXPECT_NE(Resources().FindPreload(QeE_PRELOAD_TYPE::Global, "LOGO.TXT"), nullptr);
    EXPECT_NE(Resources().FindPreload(QeE_PRELOAD_TYPE::Global, "ICON.PNG"), nullptr);
    EXPECT_NE(Resources().FindPreload(QeE_PRELOAD_TYPE::Global, "PANEL.PREFAB"), nullptr);
    EXPECT_EQ(Resources().PreloadCount(QeE_PRELOAD_TYPE::Global), 3u);
    // What CollectResources cached is found by name like any other asset.
    EXPECT_NE(Resources().LoadPrefab("Panel", QeE_PRELOAD_TYPE::None), nullptr);
}

// BaseName needs no manager instance, so these cases run without the fixture.
TEST(QeResourceManagerNames, BaseNameCutsTheFolderAndTheLastExtension)
{
    // Only the part after the last slash counts, and only its last dot cuts. A.B.C keeps A.B, a/b/
    // has nothing after its slash, and .hidden starts with its only dot, so all of it is taken as
    // extension.
    const std::pair<const char*, const char*> cases[] = {
        {"Tex/Icon.jpg", "Icon"}, {"A.B.C", "A.B"},
        {"Plain", "Plain"},       {"a/b/", ""},
        {".hidden", ""},          {"Bank.strings.bytes", "Bank.strings"},
    };
    for (const auto& [name, base] : cases)
        EXPECT_EQ(QeResourceManager::BaseName(name), base) << name;
}
