/*
 * Builds a small lobby scene by hand, puts the background component on its root and reads the
 * picture, the furniture layer and the blur back from the scene objects. The picture follows a
 * chain: the theme lab holds a background key, the key selects a row of the product table, and
 * that row names the texture to show. The blur takes another path, from the stored user setting to
 * the "_Size" value of the blur material. The product table and the player state are process-wide,
 * so each test fills them anew and the tear-down resets them.
 */
#include "lobby/decoration/QeUIL_LobbyBackground.h"

#include "core/QeUserConfig.h"
#include "data/GameDB.h"
#include "data/tables/ProductDB.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UITexture.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "support/ResourceFixture.h"
#include "ui/screens/QeE_UI_SCENE.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{

using Background = QeUIL_LobbyBackground;

class QeUIL_LobbyBackgroundTest : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        AddTexture("Lobby/LobbyDefault.png");
        AddTexture("Lobby/C4.png");
        AddTexture("Background/Room01.png");
        Register();
        auto products = std::make_shared<ProductDB>();
        // A single row is enough. "BG_ROOM" is the key a lab refers to, and "Room01" stands
        // without folder or extension, although the picture read back later is "Room01.png".
        BackgroundType room;
        room.p_type = "BG_ROOM";
        room.p_texture = "Room01";
        room.p_hasFurniture = true;
        products->background = {room};
        GameDB::product = products;

        root = engine::SceneObject::Create("LobbyBackground");
        texture = engine::SceneObject::Create("LobbyTexture", root)->AddComponent<engine::ui::UITexture>();
        holder = engine::SceneObject::Create("Furnitures", root);
        blurLayer = engine::SceneObject::Create("LobbyBlur", root);
        blur = blurLayer->AddComponent<engine::ui::UITexture>();
        // Starts hidden so that the blur test can first check a hidden layer and then see the
        // scene change switch it on.
        blurLayer->SetActive(false);
        // Added last: the component is handed nothing but its owner, so the objects it works with
        // must already be in the tree.
        background = root->AddComponent<Background>();
    }
    void TearDown() override
    {
        ResourceFixture::TearDown();
        GameDB::product.reset();
        QePlayerInfo::ResetInstanceForTests();
    }
    // Each call signs in a new user whose lab list holds one NORMAL lab, so a second call replaces
    // the earlier theme. The background does not change until InitBackground runs again.
    static void SignInWithTheme(const std::string& bgSubType)
    {
        auto user = std::make_shared<Varnholt::Model::User>();
        QePlayerInfo::Instance().Initialize(UserApi::UserIdentity{3, AuthProvider::NONE, "", ""}, user);
        Varnholt::Model::LabGoods lab;
        lab.labNum = 9;
        lab.labType = Varnholt::Model::LabType::NORMAL;
        lab.bgSubType = bgSubType;
        QePlayerInfo::Instance().p_invenManager()->UpdateLabList({lab});
    }
    // Gives "none" while no texture is set, which tells an untouched picture apart from a wrong
    // one.
    std::string Shown() const
    {
        return texture->MainTexture() ? texture->TextureName() : std::string("none");
    }

    // The stored blur lives in the fake preferences.
    engine::ScopedFakeServices services;
    engine::SceneObject* root = nullptr;
    engine::ui::UITexture* texture = nullptr;
    engine::SceneObject* holder = nullptr;
    engine::SceneObject* blurLayer = nullptr;
    engine::ui::UITexture* blur = nullptr;
    Background* background = nullptr;
};

TEST_F(QeUIL_LobbyBackgroundTest, TheThemeLabsPictureShowsWithItsFurnitureAndTheFixedPicturesWithout)
{
    ASSERT_EQ(Background::Current(), background);
    EXPECT_EQ(background->p_furnitureHolder(), holder);

    // Signed in without a theme lab: nothing changes.
    auto user = std::make_shared<Varnholt::Model::User>();
    QePlayerInfo::Instance().Initialize(UserApi::UserIdentity{3, AuthProvider::NONE, "", ""}, user);
    background->InitBackground();
    EXPECT_EQ(Shown(), "none");
    EXPECT_EQ(background->GetRoomBackgroundType(), nullptr);

    SignInWithTheme("BG_ROOM");
    background->InitBackground();
    EXPECT_EQ(Shown(), "Room01.png");
    ASSERT_NE(background->GetRoomBackgroundType(), nullptr);
    EXPECT_EQ(background->GetRoomBackgroundType()->p_type, "BG_ROOM");
    EXPECT_TRUE(holder->ActiveSelf());

    // The fixed pictures also hide the furniture holder. Going back to MAIN restores both the room
    // picture and the holder without another InitBackground.
    background->SetBackround(Background::BGType::CHARACTER_SELECT);
    EXPECT_EQ(Shown(), "LobbyDefault.png");
    EXPECT_FALSE(holder->ActiveSelf());
    background->SetBackround(Background::BGType::ILVENNE_PASS);
    EXPECT_EQ(Shown(), "C4.png");
    background->SetBackround(Background::BGType::MAIN);
    EXPECT_EQ(Shown(), "Room01.png");
    EXPECT_TRUE(holder->ActiveSelf());

    // A background the table lacks leaves no row.
    SignInWithTheme("BG_GONE");
    background->InitBackground();
    EXPECT_EQ(background->GetRoomBackgroundType(), nullptr);

    // The frame step lets the destruction take effect before Current is asked.
    engine::Destroy(root, 0.0);
    Step();
    EXPECT_EQ(Background::Current(), nullptr);
}

TEST_F(QeUIL_LobbyBackgroundTest, TheBlurFollowsTheStoredSettingWhileShownAndHidesInTheResearchRoom)
{
    // Gives -1 while there is no material, because 0 is a real blur size and is expected further
    // down.
    auto size = [this] { return blur->GetMaterial() ? blur->GetMaterial()->GetFloat("_Size") : -1.0f; };
    // A hidden layer is left as it is.
    background->SetLobbyBlur();
    EXPECT_EQ(size(), -1.0f);

    // Never stored: 0.8, so 1.2.
    background->ChangeScene(static_cast<int>(QeE_UI_SCENE::L_Lobby), 0);
    EXPECT_TRUE(blurLayer->ActiveSelf());
    // The size is the setting times 1.5: 0.8 gives 1.2, 0.5 gives 0.75 and 1.0 gives 1.5.
    EXPECT_FLOAT_EQ(size(), 1.2f);
    QeUserConfig::Instance().SaveLobbyBlur(0.0f);
    background->SetLobbyBlur();
    EXPECT_FLOAT_EQ(size(), 0.0f);

    // The research room shows the room without blur; back in the lobby it shows the current setting.
    QeUserConfig::Instance().SaveLobbyBlur(0.5f);
    background->ChangeScene(static_cast<int>(QeE_UI_SCENE::L_ResearchRoom), 0);
    // The 0.5 saved just before is not applied by a SetLobbyBlur call, yet the size reads 0.75
    // below: the scene change writes the size even when it hides the layer.
    EXPECT_FALSE(blurLayer->ActiveSelf());
    QeUserConfig::Instance().SaveLobbyBlur(1.0f);
    background->SetLobbyBlur();
    EXPECT_FLOAT_EQ(size(), 0.75f) << "a hidden layer does not follow the setting";
    background->ChangeScene(static_cast<int>(QeE_UI_SCENE::L_Lobby), 0);
    EXPECT_TRUE(blurLayer->ActiveSelf());
    EXPECT_FLOAT_EQ(size(), 1.5f);
}

} // namespace
