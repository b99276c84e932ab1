// Saving rooms against a loopback server: the furniture's and the avatars' commits, the avatar
// room's furniture, the avatar manager's rooms and the lobby background's saved change with its
// failure put back.
#include "AvatarRoomFixture.h"
#include "engine/ui/UITexture.h"
#include "lobby/decoration/QeFurnitureManager.h"
#include "lobby/decoration/QeUIL_LobbyBackground.h"
#include "lobby/decoration/SDCharacterManager.h"
#include "lobby/decoration/SavedLab.h"
#include "model/state/FurnitureHolders.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/IApiErrorPresenter.h"
#include "support/ApiOnTestServer.h"
#include "support/QuietApiErrorPresenter.h"
#include "support/TestServer.h"

#include <chrono>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <thread>

namespace
{

using Varnholt::Model::GoodsType;
using Varnholt::Model::LabComponentGoods;
using Varnholt::Model::LabGoods;
using Varnholt::Model::LabType;

// Counts the covers shown and hidden. A request that was never started leaves shown unchanged, and
// Answered() takes a request as finished once hidden has caught up with shown.
class LoadingCount final : public vhtest::QuietApiErrorPresenter
{
public:
    void ShowLoading(double) override { ++shown; }
    void HideLoading() override { ++hidden; }
    int shown = 0;
    int hidden = 0;
};

// Gives the same object for the back, the front and the lobby, so these tests do not tell the
// layers apart. It keeps a plain pointer and does not own the object.
class OneHolder final : public IFurnitureHolders
{
public:
    explicit OneHolder(engine::SceneObject* at) : holder(at) {}
    engine::SceneObject* BackwardFurniture() override { return holder; }
    engine::SceneObject* ForwardFurniture() override { return holder; }
    engine::SceneObject* LobbyFurnitureHolder() override { return holder; }
    engine::SceneObject* holder;
};

FurnitureType Piece(int32_t code, const std::string& type, int32_t panel, int32_t x)
{
    FurnitureType row;
    row.p_code = code;
    row.p_type = type;
    row.p_panelNum = panel;
    // The code doubles as the sorting order, so pieces are drawn in the order of their codes: sofa
    // 1, bed 2, lamp 3.
    row.p_sortingOrder = code;
    row.p_x = x;
    return row;
}

LabComponentGoods Part(int64_t labNum, GoodsType type, const std::string& sub)
{
    return LabComponentGoods(labNum, type, sub);
}

class RoomSavesTest : public AvatarRoomFixture
{
protected:
    // The theme lab and two avatar rooms, as SignIn() builds them. Other numbers such as 999 and
    // 404 stand for labs the inventory does not hold.
    static constexpr int64_t kTheme = 31;
    static constexpr int64_t kRoom = 32;
    static constexpr int64_t kOtherRoom = 33;

    void SetUp() override
    {
        AvatarRoomFixture::SetUp();
        // The product table goes in before SignIn(), because the labs and the owned goods name its
        // rows by type.
        auto products = std::make_shared<ProductDB>();
        products->furniture = {Piece(1, "F_SOFA", 1, -300), Piece(2, "F_BED", 1, 0),
                               Piece(3, "F_LAMP", 2, 300)};
        BackgroundType lab;
        lab.p_type = "BG_LAB";
        lab.p_texture = "Bg_Lab";
        lab.p_hasFurniture = true;
        // Starts as a copy of the first background, so it has furniture as well and differs only
        // in type and texture.
        BackgroundType garden = lab;
        garden.p_type = "BG_GARDEN";
        garden.p_texture = "Bg_Garden";
        BackgroundType unpictured = lab;
        unpictured.p_type = "BG_NOWHERE";
        unpictured.p_texture = "";
        products->background = {lab, garden};
        for (int32_t code : {101, 102, 901})
        {
            AvatarType avatar;
            avatar.p_code = code;
            avatar.p_type = "AVATAR_" + std::to_string(code);
            avatar.p_texture = "Avatar_" + std::to_string(code);
            products->avatars.push_back(avatar);
        }
        GameDB::product = products;
        vhtest::UseApiOn(server);
        IApiErrorPresenter::Install(presenter);
        holder = engine::SceneObject::Create("Furnitures");
        IFurnitureHolders::Install(std::make_shared<OneHolder>(holder));
        QeFurnitureManager::Install();
        SignIn();
    }
    void TearDown() override
    {
        // The presenter, the holders, the player and the table are global, so they are taken back
        // here or the next test would find them. The base fixture is torn down last.
        IApiErrorPresenter::Install(nullptr);
        IFurnitureHolders::Install(nullptr);
        AccountSeams::Reset();
        QePlayerInfo::ResetInstanceForTests();
        GameDB::product.reset();
        AvatarRoomFixture::TearDown();
    }
    void AddContent() override
    {
        // Furniture pictures are named by the piece's code, backgrounds by "GoodsTex_" and the
        // row's texture: "Bg_Lab" is looked up as "GoodsTex_Bg_Lab.png".
        for (int code : {1, 2, 3})
            AddTexture("Room/" + std::to_string(code) + ".png", 60, 40);
        AddTexture("Room/GoodsTex_Bg_Lab.png");
        AddTexture("Room/GoodsTex_Bg_Garden.png");
    }
    void SignIn()
    {
        auto user = std::make_shared<Varnholt::Model::User>();
        QePlayerInfo::Instance().Initialize(UserApi::UserIdentity{3, AuthProvider::NONE, "", ""}, user);
        LabGoods theme;
        theme.labNum = kTheme;
        theme.labType = LabType::NORMAL;
        theme.bgSubType = "BG_LAB";
        theme.labComponentList = std::vector<LabComponentGoods>{Part(kTheme, GoodsType::FURNITURE, "F_SOFA"),
                                                                Part(kTheme, GoodsType::FURNITURE, "F_LAMP")};
        LabGoods room;
        room.labNum = kRoom;
        room.labType = LabType::AVATAR;
        room.bgSubType = "BG_GARDEN";
        room.labComponentList = std::vector<LabComponentGoods>{Part(kRoom, GoodsType::AVATAR, "AVATAR_101"),
                                                               Part(kRoom, GoodsType::FURNITURE, "F_BED"),
                                                               Part(kRoom, GoodsType::FURNITURE, "F_SOFA")};
        // Copies the avatar type and the garden background of the first room. Its component list
        // is then reset to no value at all, which is a different case from an empty list.
        LabGoods other = room;
        other.labNum = kOtherRoom;
        other.labComponentList.reset();
        Inven().UpdateLabList({theme, room, other});
        // F_LAMP and AVATAR_102 are missing from this list. The commit tests rely on that: both
        // can be shown in a room, but a save leaves them out.
        std::vector<Varnholt::Model::InvenGoods> owned;
        for (auto [type, sub] :
             std::vector<std::pair<GoodsType, std::string>>{{GoodsType::FURNITURE, "F_SOFA"},
                                                            {GoodsType::FURNITURE, "F_BED"},
                                                            {GoodsType::AVATAR, "AVATAR_101"},
                                                            {GoodsType::AVATAR, "AVATAR_901"},
                                                            {GoodsType::BACKGROUND, "BG_LAB"},
                                                            {GoodsType::BACKGROUND, "BG_GARDEN"}})
        {
            owned.emplace_back(type, sub, 1, 3);
        }
        Inven().GetInvenGoodsList() = owned;
    }
    static QeInvenManager& Inven() { return *QePlayerInfo::Instance().p_invenManager(); }
    static QeFurnitureManager& Furniture()
    {
        // A cast to a reference throws std::bad_cast when another kind of manager is installed, so
        // a wrong setup stops the test here.
        return dynamic_cast<QeFurnitureManager&>(*QePlayerInfo::Instance().p_furnitureManager());
    }
    // Gives each part as the number of its kind and its type, for example "16-F_SOFA" or
    // "22-AVATAR_101", in stored order. An unknown lab and a lab without a list both give an empty
    // vector.
    static std::vector<std::string> Components(int64_t labNum)
    {
        std::vector<std::string> parts;
        const LabGoods* lab = Inven().GetLab(labNum);
        if (lab != nullptr && lab->labComponentList)
            for (const LabComponentGoods& part : *lab->labComponentList)
                parts.push_back(std::to_string(static_cast<int>(part.goodsType)) + "-" + part.subType);
        return parts;
    }
    // Sets the server's answer for one lab's save and has to be called before the save is sent. A
    // cod of 200 accepts it, and other values refuse it with a message and no result.
    void AnswerSave(int64_t labNum, int cod)
    {
        vhtest::TestRoute route;
        route.method = "POST";
        route.path = "/api/lab/set/" + std::to_string(labNum);
        // One answer each: a test that saves again sets the next one.
        route.times = 1;
        route.headers = {{"Content-Type", "application/json; charset=utf-8"}};
        nlohmann::json envelope{{"cod", cod}, {"msg", cod == 200 ? "" : "refused"}, {"eac", 0}};
        // The accepted answer brings an empty lab list, so whatever the inventory holds afterwards
        // comes from the client's own record and not from the server.
        if (cod == 200)
            envelope["rst"] = {{"labList", nlohmann::json::array()}};
        route.body = envelope.dump();
        (void)server.SetRoute(route);
    }
    // Gives the bodies of the save requests in the order the server lists them. Requests to other
    // paths are passed over, so the count is the number of saves.
    std::vector<nlohmann::json> Saves()
    {
        std::vector<nlohmann::json> bodies;
        for (const auto& request : server.Requests())
            if (request.url.rfind("/api/lab/set/", 0) == 0)
                bodies.push_back(nlohmann::json::parse(request.body));
        return bodies;
    }
    bool Answered()
    {
        // The target is fixed when the wait begins. With no cover shown so far it is 0 and the
        // result is true at once, so tests for "nothing sent" look at shown and Saves() instead.
        const int expected = presenter->shown;
        // Waits at most 2000 rounds of 2 ms, a little over four seconds. Step() runs in each round
        // because the answer is handled in the frame, not during the sleep.
        for (int i = 0; i < 2000 && presenter->hidden < expected; ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Step(0.0);
        }
        return presenter->hidden >= expected;
    }
    std::vector<int32_t> Placed(int64_t labNum) const
    {
        std::vector<int32_t> codes;
        for (const auto& placed : Furniture().p_usingFurnitureList())
            if (placed->p_labNum == labNum)
                codes.push_back(placed->p_furnitureType()->p_code);
        // Sorted by code, so the comparisons say which pieces are placed and nothing about their
        // drawing order.
        std::sort(codes.begin(), codes.end());
        return codes;
    }

    vhtest::TestServer server;
    std::shared_ptr<LoadingCount> presenter = std::make_shared<LoadingCount>();
    engine::SceneObject* holder = nullptr;
};

TEST_F(RoomSavesTest, FurnitureCommitKeepsOtherGoodsLeavesOutUnownedPiecesAndStoresTheAnswer)
{
    Furniture().InitAvatarRoomFurniture(kRoom);
    ASSERT_EQ(Placed(kRoom), (std::vector<int32_t>{1, 2}));
    // Placing does not ask whether the piece is owned. The lamp is therefore in the room until
    // Commit() leaves it out of what is saved.
    Furniture().AddFurniture(LabType::AVATAR, kRoom,
                             GameDB::TableOf(GameDB::product).FindFurniture("F_LAMP"));
    AnswerSave(kRoom, 200);
    Furniture().Commit(kRoom);
    // The inventory's own record holds the new components at once; the lamp is not owned.
    // One per placed piece, in the placed (drawing) order: the sofa sorts before the bed.
    EXPECT_EQ(Components(kRoom), (std::vector<std::string>{"22-AVATAR_101", "16-F_SOFA", "16-F_BED"}));
    // The lamp is dropped without failing the save, so this warning is what tells why it is
    // missing from the stored components.
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "F_LAMP is not owned"));
    // An edit made while the save is on its way is not undone by the answer.
    SavedLab::Find(Inven(), kRoom)->bgSubType = "BG_LAB";
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Inven().GetLab(kRoom)->bgSubType, "BG_LAB");
    const std::vector<nlohmann::json> saves = Saves();
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0]["lnm"], kRoom);
    EXPECT_EQ(saves[0]["cpli"].size(), 3u);
    // The labs were stored as 31, 32, 33. The answer takes 32 out and puts it at the end, so code
    // that holds a position in the list across a save would point at another lab.
    EXPECT_EQ(Inven().Labs().back().labNum, kRoom) << "the answer stores the lab last";

    // A lab the inventory does not hold sends nothing and shows no cover.
    Furniture().Commit(999);
    // Still the one cover from the first commit: the unknown lab is turned away before loading
    // begins.
    EXPECT_EQ(presenter->shown, 1);
    EXPECT_EQ(Saves().size(), 1u);
}

TEST_F(RoomSavesTest, AFailedFurnitureSaveKeepsTheNewComponentsForTheNextSave)
{
    Furniture().InitAvatarRoomFurniture(kRoom);
    Furniture().RemoveFurniture(kRoom, GameDB::TableOf(GameDB::product).FindFurniture("F_BED"));
    AnswerSave(kRoom, 9300);
    Furniture().Commit(kRoom);
    ASSERT_TRUE(Answered());
    // The bed stays removed although the server refused the save. Furniture is not put back on
    // failure, in contrast to the lobby background further down.
    EXPECT_EQ(Components(kRoom), (std::vector<std::string>{"22-AVATAR_101", "16-F_SOFA"}));
}

TEST_F(RoomSavesTest, AnAvatarRoomsFurnitureReplacesThePreviousRoomsAndKeepsTheThemes)
{
    Furniture().InitThemeFurniture();
    // The lamp is shown although it is not owned, since ownership counts when saving and not when
    // the room is built.
    ASSERT_EQ(Placed(kTheme), (std::vector<int32_t>{1, 3}));
    Furniture().InitAvatarRoomFurniture(kRoom);
    // This room has no component list, so nothing is placed for it, but the pieces of the room
    // shown before must still go.
    Furniture().InitAvatarRoomFurniture(kOtherRoom);
    EXPECT_EQ(Placed(kTheme), (std::vector<int32_t>{1, 3}));
    EXPECT_TRUE(Placed(kRoom).empty());
    // A lab the inventory does not hold must leave the theme's pieces alone too. They belong to
    // another lab and are not part of the exchange.
    Furniture().InitAvatarRoomFurniture(404);
    EXPECT_EQ(Placed(kTheme), (std::vector<int32_t>{1, 3}));
}

TEST_F(RoomSavesTest, RoomsShowFourAvatarsAtMostAndAnAvatarMovesBetweenRooms)
{
    auto* manager = SDCharacterManager::Instance();
    manager->SetTemplate(templates["SDCharacter"]);
    // Three avatars go in here, one below the limit of four, so the room must still report a free
    // place.
    std::vector<LabComponentGoods> four;
    for (int32_t code : {101, 102, 901})
        four.push_back(Part(kRoom, GoodsType::AVATAR, "AVATAR_" + std::to_string(code)));
    manager->Replace(kRoom, four);
    EXPECT_TRUE(manager->IsAvailableInLab(kRoom)) << "three shown";
    // A fourth avatar with a model of its own.
    AvatarType fourth;
    // Code 102 is already in the room, so the count stays at 3. No type is set on this row, which
    // shows that avatars are told apart by their code.
    fourth.p_code = 102;
    manager->AddAvatar(fourth);
    EXPECT_EQ(manager->CacheAvatars().size(), 3u) << "the same code is one avatar";
    // Four shown: the room is full; hidden avatars of another room never count.
    AvatarType extra;
    // A code that is new to the room makes it 3 + 1 = 4, and with that the room is full.
    extra.p_code = 777;
    extra.p_type = "AVATAR_777";
    manager->AddAvatar(extra);
    ASSERT_EQ(manager->CacheAvatars().size(), 4u);
    EXPECT_FALSE(manager->IsAvailableInLab(kRoom));
    // Taking one out brings the room back to three and frees the place again, without touching the
    // others.
    manager->RemoveAvater(777);
    EXPECT_TRUE(manager->IsAvailableInLab(kRoom));
    EXPECT_FALSE(manager->Exist(kRoom, 777));
    EXPECT_TRUE(manager->Exist(kRoom, 101));

    // The other room shows 901 only: it moves there, the first room's avatars are hidden.
    manager->Replace(kOtherRoom,
                     std::vector<LabComponentGoods>{Part(kOtherRoom, GoodsType::AVATAR, "AVATAR_901")});
    // Avatar 101 is still cached but hidden, and Exist() asks for an avatar shown in the given
    // room. The cache alone is therefore no sign that an avatar is on screen.
    EXPECT_FALSE(manager->Exist(kOtherRoom, 101));
    EXPECT_TRUE(manager->Exist(kOtherRoom, 901));
    EXPECT_TRUE(manager->IsAvailableInLab(kRoom));
    AnswerSave(kOtherRoom, 200);
    manager->Commit(kOtherRoom);
    // The room had no component list before, so the commit creates one from the avatars shown.
    EXPECT_EQ(Components(kOtherRoom), (std::vector<std::string>{"22-AVATAR_901"}));
    ASSERT_TRUE(Answered());

    // Back in the first room without 901: its save keeps the furniture and names 101 and 102,
    // 102 being left out as not owned.
    manager->Replace(kRoom, std::vector<LabComponentGoods>{Part(kRoom, GoodsType::AVATAR, "AVATAR_101"),
                                                           Part(kRoom, GoodsType::AVATAR, "AVATAR_102")});
    AnswerSave(kRoom, 200);
    manager->Commit(kRoom);
    // The parts of other kinds keep their order and the avatars are added behind them, so 101
    // moves from the front to the end. FurnitureCommit works the other way round and puts the
    // furniture last.
    EXPECT_EQ(Components(kRoom), (std::vector<std::string>{"16-F_BED", "16-F_SOFA", "22-AVATAR_101"}));
    ASSERT_TRUE(Answered());
    manager->Commit(999);
    // The two saves are those of the two rooms. The commit for the unknown lab 999 adds none.
    EXPECT_EQ(Saves().size(), 2u);
}

TEST_F(RoomSavesTest, AnAvatarWithoutAModelIsNotCachedAndCanBeTriedAgain)
{
    auto* manager = SDCharacterManager::Instance();
    manager->SetTemplate(templates["SDCharacter"]);
    AvatarType missing;
    // No model is available for code 5, so the attempt fails after the manager was asked to show
    // it.
    missing.p_code = 5;
    manager->AddAvatar(missing);
    EXPECT_TRUE(manager->CacheAvatars().empty());
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "no model for avatar 5"));
    // After a frame neither the room nor the manager may have an object of that name left. A
    // leftover or a cache entry would get in the way of a later try with the same code.
    Step();
    EXPECT_EQ(room->Find("SD_Character_5"), nullptr);
    EXPECT_EQ(manager->Owner()->Find("SD_Character_5"), nullptr);
}

// Adds the lobby background screen to the rooms and the server of the base fixture. The object
// names matter, because the screen is built from children called LobbyTexture, Furnitures and
// LobbyBlur.
class LobbyBackgroundSaveTest : public RoomSavesTest
{
protected:
    void SetUp() override
    {
        RoomSavesTest::SetUp();
        engine::SceneObject* root = engine::SceneObject::Create("LobbyBackground");
        texture = engine::SceneObject::Create("LobbyTexture", root)->AddComponent<engine::ui::UITexture>();
        engine::SceneObject::Create("Furnitures", root);
        engine::SceneObject::Create("LobbyBlur", root)->AddComponent<engine::ui::UITexture>();
        background = root->AddComponent<QeUIL_LobbyBackground>();
        background->InitBackground();
        // The listener is added after InitBackground(), so the first picture is not counted and
        // changes starts at 0 for each test.
        changed = background->AddOnBackgroundChanged([this] { ++changes; });
        Furniture().InitThemeFurniture();
    }
    std::string Shown() const
    {
        return texture->MainTexture() ? texture->TextureName() : std::string("none");
    }
    static BackgroundType Row(const std::string& type)
    {
        const BackgroundType* row = GameDB::TableOf(GameDB::product).FindBackground(type);
        // An unknown type gives an empty row instead of a null pointer, so a mistyped name shows
        // up as a failed check.
        return row != nullptr ? *row : BackgroundType{};
    }

    engine::ui::UITexture* texture = nullptr;
    QeUIL_LobbyBackground* background = nullptr;
    engine::Subscription changed;
    int changes = 0;
};

TEST_F(LobbyBackgroundSaveTest, TheSameBackgroundOrOneWithoutAPictureSendsNothing)
{
    ASSERT_EQ(Shown(), "GoodsTex_Bg_Lab.png");
    background->SetRoomBackgroundType(Row("BG_LAB"));
    // This row has only a type and no texture, so there is no picture to show. It must be refused
    // before the lab is written or a cover is shown.
    BackgroundType unknown;
    unknown.p_type = "BG_NOWHERE";
    background->SetRoomBackgroundType(unknown);
    EXPECT_EQ(background->GetRoomBackgroundType()->p_type, "BG_LAB");
    EXPECT_EQ(presenter->shown, 0);
    EXPECT_TRUE(Saves().empty());
    EXPECT_EQ(Inven().GetThemeLab()->bgSubType, "BG_LAB");
}

TEST_F(LobbyBackgroundSaveTest, ASavedChangeRebuildsTheFurnitureShowsThePictureAndTellsTheListenersOnce)
{
    AnswerSave(kTheme, 200);
    background->SetRoomBackgroundType(Row("BG_GARDEN"));
    // The order is lab, request, picture. The lab is written first because the save is built from
    // it, and the picture waits because the server may still refuse.
    EXPECT_EQ(Inven().GetThemeLab()->bgSubType, "BG_GARDEN") << "written before the request";
    EXPECT_EQ(Shown(), "GoodsTex_Bg_Lab.png") << "not before the answer";
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Shown(), "GoodsTex_Bg_Garden.png");
    EXPECT_EQ(changes, 1);
    // The furniture is rebuilt after the change. Were the old pieces not taken away first, the
    // list would read 1, 1, 3, 3.
    EXPECT_EQ(Placed(kTheme), (std::vector<int32_t>{1, 3}));
    const std::vector<nlohmann::json> saves = Saves();
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0]["sbt"], "BG_GARDEN");
    // Choosing it again sends nothing more.
    background->SetRoomBackgroundType(Row("BG_GARDEN"));
    // The garden is now the current background, so choosing it counts as no change and the number
    // of saves stays at 1.
    EXPECT_EQ(Saves().size(), 1u);
}

TEST_F(LobbyBackgroundSaveTest, AFailedSavePutsTheChoiceBackSoThatItCanBeChosenAgain)
{
    AnswerSave(kTheme, 9300);
    background->SetRoomBackgroundType(Row("BG_GARDEN"));
    ASSERT_TRUE(Answered());
    // The lab was written before the request, so a refusal has to undo it. Otherwise the inventory
    // would name the garden while the screen shows the lab.
    EXPECT_EQ(Inven().GetThemeLab()->bgSubType, "BG_LAB");
    EXPECT_EQ(background->GetRoomBackgroundType()->p_type, "BG_LAB");
    EXPECT_EQ(Shown(), "GoodsTex_Bg_Lab.png");
    // Listeners hear only of changes the server accepted, so a refused one must not reach them.
    EXPECT_EQ(changes, 0);

    // Each prepared answer serves one request, so the second try needs its own. It is sent only
    // because the choice was put back: with the garden still stored it would count as the same
    // background.
    AnswerSave(kTheme, 200);
    background->SetRoomBackgroundType(Row("BG_GARDEN"));
    ASSERT_TRUE(Answered());
    // One refused and one accepted save make two, while the listeners were told once.
    EXPECT_EQ(Saves().size(), 2u);
    EXPECT_EQ(Shown(), "GoodsTex_Bg_Garden.png");
    EXPECT_EQ(changes, 1);
}

TEST_F(LobbyBackgroundSaveTest, WithoutAThemeLabABackgroundChangeDoesNothing)
{
    // The labs are removed after the screen was set up, so it has a picture but no longer a lab to
    // write the choice to. It stops with a warning before any request.
    Inven().UpdateLabList({});
    background->SetRoomBackgroundType(Row("BG_GARDEN"));
    EXPECT_EQ(presenter->shown, 0);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "no theme lab"));
}

} // namespace
