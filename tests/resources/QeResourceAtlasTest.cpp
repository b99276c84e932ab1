/*
 * Checks the ways an atlas reaches the shared UIAtlasRegistry and the sprites that look it up by
 * name. A .atlas description is declared as soon as its bundle is registered, code can register an
 * atlas itself, and a template with a QeUIAtlas component brings its own when it is loaded. The
 * last test covers templates that include other templates by name through the resource manager.
 * The registry is static state that outlives a test, so the fixture clears it.
 */
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UISprite.h"
#include "resources/QeUIAtlas.h"
#include "resources/ResourceComponents.h"
#include "support/ResourceFixture.h"

#include <gtest/gtest.h>

using engine::LogLevel;
using engine::ui::UIAtlasRegistry;

namespace
{

// The third number of a rect becomes the sprite's width, so Btn comes out 64 wide, and its border
// list gives 8 at the top.
constexpr const char* kCommon = R"({ "name": "Common", "texture": "Common.png",
  "sprites": [ { "name": "Btn", "rect": [0, 0, 64, 32], "border": [8, 8, 8, 8] }, { "name": "Dot", "rect": [64, 0, 8, 8] } ] })";

class DataAtlases : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        // Templates name component types such as UISprite and QeUIAtlas by text, so the types are
        // registered before a template is instantiated.
        engine::ui::RegisterUIComponents();
        RegisterResourceComponents();
    }
    void TearDown() override
    {
        ResourceFixture::TearDown();
        // Atlases registered by code survive even an Init, so without this call Mine would still
        // be there for the next test.
        UIAtlasRegistry::Clear();
    }
};

TEST_F(DataAtlases, AnAtlasDescriptionInABundleDeclaresItsAtlasForTheSpritesThatNameIt)
{
    bundle->AddText("UI/Atlas/Common.atlas", kCommon);
    AddTemplate("UIL_Button.prefab",
                {{"components", {{{"type", "UISprite"}, {"atlas", "Common"}, {"sprite", "Btn"}}}}});
    Register();

    // Registering the bundle is enough, no load of the description is needed.
    auto atlas = UIAtlasRegistry::Find("Common");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->TextureName(), "Common.png");
    auto* sprite = Resources()
                       .LoadPrefab("UIL_Button", QeE_PRELOAD_TYPE::None)
                       ->Instantiate()
                       ->GetComponent<engine::ui::UISprite>();
    ASSERT_NE(sprite, nullptr);
    // The sprite holds only two names. Its data comes from looking up Common in the registry and
    // then Btn in that atlas.
    const engine::ui::UISpriteData* data = sprite->GetSpriteData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->width, 64);
    EXPECT_EQ(data->borderTop, 8);

    // Code registration still works, and code may replace a declared atlas.
    auto mine =
        std::make_shared<engine::ui::UIAtlas>("Mine", "Mine.png", std::vector<engine::ui::UISpriteData>{});
    UIAtlasRegistry::Register(mine);
    EXPECT_EQ(UIAtlasRegistry::Find("Mine"), mine);

    // The next Init forgets what the sources declared, not what code registered.
    Resources().Init();
    EXPECT_EQ(UIAtlasRegistry::Find("Common"), nullptr);
    EXPECT_EQ(UIAtlasRegistry::Find("Mine"), mine);
}

TEST_F(DataAtlases, ANameDeclaredTwiceKeepsTheFirstAtlasAndABrokenDescriptionDeclaresNothing)
{
    bundle->AddText("Common.atlas", kCommon);
    // The sprite has no name, and that one bad entry discards the whole atlas rather than just the
    // sprite.
    bundle->AddText("Broken.atlas", R"({ "sprites": [ { "rect": [0, 0, 1, 1] } ] })");
    Register();
    auto first = UIAtlasRegistry::Find("Common");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(UIAtlasRegistry::Find("Broken"), nullptr);
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "[UIAtlas] 'Broken.atlas': sprite 0 needs a \"name\""));

    auto other = std::make_shared<engine::MemoryAssetSource>("bundleB");
    // The file name differs from Common.atlas, so the resource keys do not collide. The clash is
    // between the atlas names inside, and it gives a warning instead of an overlap error.
    other->AddText("Common_Again.atlas", R"({ "name": "Common", "sprites": [] })");
    Resources().AddBundle(other);
    EXPECT_EQ(UIAtlasRegistry::Find("Common"), first);
    EXPECT_TRUE(logs->Contains(LogLevel::Warning,
                               "the atlas 'Common' of Common_Again.atlas (bundleB) is declared "
                               "already; the first one stays"));
}

TEST_F(DataAtlases, AtlasTemplatesCarryTheAtlasComponentNamingOrDescribingTheirAtlas)
{
    // This description has no name of its own, so the atlas is called LobbyUI after its file.
    bundle->AddText("LobbyUI.atlas", R"({ "sprites": [ { "name": "Banner", "rect": [0, 0, 300, 100] } ] })");
    // The atlas property takes either a text, which names a declared atlas, or an object, which
    // describes one in place.
    AddTemplate("LobbyUI.prefab", {{"components", {{{"type", "QeUIAtlas"}, {"atlas", "LobbyUI"}}}}});
    AddTemplate("MiniMap.prefab", nlohmann::json::parse(R"({ "components": [ { "type": "QeUIAtlas",
        "atlas": { "name": "MiniMap", "texture": "MiniMap.png", "sprites": [ { "name": "Pin", "rect": [0, 0, 16, 16] } ] } } ] })"));
    AddTemplate("Title.prefab", nlohmann::json::parse(R"({ "components": [ { "type": "QeUIAtlas",
        "atlas": { "sprites": [] } } ] })"));
    Register();

    IAtlas* lobby = Resources().LoadAtlas(QeE_ATLAS_TYPE::LobbyUI);
    ASSERT_NE(lobby, nullptr);
    ASSERT_NE(lobby->Atlas(), nullptr);
    EXPECT_NE(lobby->Atlas()->GetSprite("Banner"), nullptr);
    // Both sides are the same object: the component refers to the declared atlas and makes no
    // copy.
    EXPECT_EQ(lobby->Atlas(), UIAtlasRegistry::Find("LobbyUI"));

    // An atlas described inside a template is unknown until that template is loaded, unlike one
    // from a .atlas file.
    EXPECT_EQ(UIAtlasRegistry::Find("MiniMap"), nullptr);
    IAtlas* miniMap = Resources().LoadAtlas("MiniMap");
    ASSERT_NE(miniMap, nullptr);
    ASSERT_NE(miniMap->Atlas(), nullptr);
    EXPECT_NE(miniMap->Atlas()->GetSprite("Pin"), nullptr);
    EXPECT_EQ(UIAtlasRegistry::Find("MiniMap"), miniMap->Atlas()) << "sprites may name it once it is loaded";

    IAtlas* title = Resources().LoadAtlas(QeE_ATLAS_TYPE::Title);
    // The component exists, so LoadAtlas answers it, but an atlas described in place has no file
    // name to fall back on and stays null. Callers have to check both pointers.
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Atlas(), nullptr);
    EXPECT_TRUE(
        logs->Contains(LogLevel::Warning, "property 'atlas' must give the atlas it describes a \"name\""));
}

TEST_F(DataAtlases, LayoutsFindTheTemplatesTheyNameThroughTheResourceManager)
{
    RegisterComponentType<engine::ui::UISprite>("UISprite");
    AddTemplate("UI/Common/UIC_Close.prefab",
                {{"components", {{{"type", "UISprite"}, {"sprite", "Close"}}}}});
    AddTemplate("UIL_Notice.prefab", {{"children", {{{"name", "Button_Close"}, {"include", "UIC_Close"}}}}});
    Register();

    engine::SceneObject* notice = Resources().LoadPrefab("UIL_Notice", QeE_PRELOAD_TYPE::None)->Instantiate();
    // The child keeps the name given in the layout, while its components come from the included
    // template.
    engine::SceneObject* close = notice->Find("Button_Close");
    ASSERT_NE(close, nullptr);
    auto* sprite = close->GetComponent<engine::ui::UISprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->SpriteName(), "Close");
    // The registry cuts the folder and answers the very template the manager holds.
    EXPECT_EQ(engine::TemplateRegistry::Find("Folder/UIC_Close"),
              Resources().LoadPrefab("UIC_Close", QeE_PRELOAD_TYPE::None));

    logs->Clear();
    EXPECT_EQ(engine::TemplateRegistry::Find("UIC_Nowhere"), nullptr);
    EXPECT_EQ(logs->Count(), 0u) << "a miss is the asker's to report";
}

} // namespace
