#include "lobby/decoration/QeUIL_LobbyBackground.h"

#include "data/GameDB.h"
#include "data/tables/ProductDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UITexture.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "support/ResourceFixture.h"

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
        BackgroundType room;
        room.p_type = "BG_ROOM";
        room.p_texture = "Room01";
        room.p_hasFurniture = true;
        products->background = {room};
        GameDB::product = products;

        root = engine::SceneObject::Create("LobbyBackground");
        texture = engine::SceneObject::Create("LobbyTexture", root)->AddComponent<engine::ui::UITexture>();
        holder = engine::SceneObject::Create("Furnitures", root);
        engine::SceneObject::Create("LobbyBlur", root);
        background = root->AddComponent<Background>();
    }
    void TearDown() override
    {
        ResourceFixture::TearDown();
        GameDB::product.reset();
        QePlayerInfo::ResetInstanceForTests();
    }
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
    std::string Shown() const
    {
        return texture->MainTexture() ? texture->TextureName() : std::string("none");
    }

    engine::SceneObject* root = nullptr;
    engine::ui::UITexture* texture = nullptr;
    engine::SceneObject* holder = nullptr;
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

    engine::Destroy(root, 0.0);
    Step();
    EXPECT_EQ(Background::Current(), nullptr);
}

} // namespace
