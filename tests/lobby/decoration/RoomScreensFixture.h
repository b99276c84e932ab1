/*
 * Gives a client and a test server the same labs, then lets tests open the two room screens over
 * them and read back the outcome. SetUp fills the static tables, the player and the server first
 * and only then has the lobby background and the furniture manager build from them. The fixture
 * changes labs through UseLabs alone, because it writes both sides in one call. A test opens a
 * screen with OpenAvatarRooms or OpenResearchRoom, acts on it, waits with AwaitSaves, and can then
 * look at HeldLab for the client's state and LabSaves for the server's.
 */
#pragma once

// The room screens against the test server: the lobby of the offer tests (message box, lobby
// bundle with the shipped room layouts and the avatar templates), the room tables of our content
// (three backgrounds and a "NONE" row, four furniture, three avatars), a signed-in player who owns
// two backgrounds, four furniture and three avatars, a theme lab and avatar rooms held by the
// client and the server alike, the lobby background, the furniture manager and holders that
// answer the avatar room's layers.
#include "data/tables/CharacterDB.h"
#include "engine/anim/AnimComponents.h"
#include "engine/model2d/ModelRuntimes.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UITexture.h"
#include "lobby/characters/CharacterComponents.h"
#include "lobby/decoration/DecorationComponents.h"
#include "lobby/decoration/QeFurnitureManager.h"
#include "lobby/decoration/QeUIL_LobbyBackground.h"
#include "lobby/decoration/QeUIL_ResearchRoom.h"
#include "lobby/decoration/QeUIL_ResearchRoomItemViewer.h"
#include "lobby/decoration/QeUIL_SDRoom.h"
#include "lobby/decoration/QeUIL_SDRoomPopup.h"
#include "lobby/decoration/RoomInteractions.h"
#include "lobby/decoration/SDCharacterManager.h"
#include "lobby/offer/OfferFixture.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_SimpleComboBox.h"
#include "model/TextRows.h"
#include "model/records/LabGoods.h"
#include "model/state/FurnitureHolders.h"
#include "model/state/QeInvenManager.h"
#include "support/BoxRecorder.h"
#include "ui/kit/ListComponents.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIScrollView.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace roomtest
{

using namespace offertest;
using Varnholt::Model::GoodsType;
using Varnholt::Model::InvenGoods;
using Varnholt::Model::LabComponentGoods;
using Varnholt::Model::LabGoods;
using Varnholt::Model::LabType;

// Lab numbers are built from the player's number, so they follow kMe if it changes. Further avatar
// rooms count on from kRoom1: the third room of UseRooms(3) is kRoom1 + 2, which is kMe * 10 + 4.
constexpr int64_t kTheme = kMe * 10 + 1;
constexpr int64_t kRoom1 = kMe * 10 + 2;

// The lobby's screen as the client's presenter reads it, and the avatar room's shortage popup
// shown as the client shows it.
class RoomPresenter final : public vhtest::LoadingBoxRecorder
{
public:
    int32_t CurrentScreen() const override
    {
        return static_cast<int32_t>(QeUIManager::Instance().p_curUIScene());
    }
    void ShowAvatarRoomShortage(std::string text, std::string title, std::string buttonText,
                                std::function<void()> ok, std::function<void()> cancel) override
    {
        // Recorded before the popup is looked up, so a test sees the request even when no popup
        // exists. The callbacks are moved into the popup's data, whose fields stand in another
        // order than the parameters: the button text comes last.
        shortages.push_back(text);
        if (QeUIL_SDRoomPopup* popup = QeUIPopupManager::Instance().p_sdRoom())
            popup->SetData(
                std::any(QeUIL_SDRoomPopup::Data{text, title, std::move(ok), std::move(cancel), buttonText}));
    }
    std::vector<std::string> shortages;
};

// The room screen's furniture layers and the lobby background's holder.
class ScreenHolders final : public IFurnitureHolders
{
public:
    // Each holder is looked up anew at every call and none is kept. That lets SetUp install this
    // object before any screen is open, and a layer is null for as long as its screen or
    // background does not exist.
    engine::SceneObject* BackwardFurniture() override
    {
        QeUIL_SDRoom* room = QeUIManager::Instance().p_sdRoom();
        return room != nullptr ? room->p_backwardFurniture() : nullptr;
    }
    engine::SceneObject* ForwardFurniture() override
    {
        QeUIL_SDRoom* room = QeUIManager::Instance().p_sdRoom();
        return room != nullptr ? room->p_forwardFurniture() : nullptr;
    }
    engine::SceneObject* LobbyFurnitureHolder() override
    {
        QeUIL_LobbyBackground* background = QeUIL_LobbyBackground::Current();
        return background != nullptr ? background->p_furnitureHolder() : nullptr;
    }
};

inline LabComponentGoods Part(int64_t lab, GoodsType type, const std::string& sub)
{
    return LabComponentGoods(lab, type, sub);
}

inline LabGoods Lab(int64_t number, LabType type, const std::string& background,
                    std::vector<LabComponentGoods> parts)
{
    // The lab always belongs to kMe and is activated. The parts carry a lab number of their own,
    // which is not checked against this one, so callers pass the same number to Lab and to Part.
    LabGoods lab;
    lab.userNum = kMe;
    lab.labNum = number;
    lab.labType = type;
    lab.bgSubType = background;
    lab.isActivated = true;
    lab.labComponentList = std::move(parts);
    return lab;
}

class RoomScreensFixture : public OfferFixture
{
protected:
    void SetUp() override
    {
        // The base comes first, since the lines below replace its presenter and build on its
        // screens and server.
        OfferFixture::SetUp();
        roomPresenter = std::make_shared<RoomPresenter>();
        // One object serves three readers: the base's checks through presenter, the API error
        // calls through the installed interface, and the tests through roomPresenter, whose type
        // gives access to the recorded shortages.
        presenter = roomPresenter;
        IApiErrorPresenter::Install(roomPresenter);
        engine::RegisterAnimComponents();
        engine::model2d::RegisterModelComponents();
        RegisterCharacterComponents();
        RegisterDecorationComponents();
        RegisterListComponents();
        // The factory is reached through static calls and TearDown unregisters nothing, so an
        // earlier test in the same process may have left the name there. The check keeps it from
        // being registered twice.
        if (!engine::ComponentFactory::Contains("QeUIL_SimpleComboBox"))
            (void)engine::ComponentFactory::Register<QeUIL_SimpleComboBox>("QeUIL_SimpleComboBox");
        // The lobby overlay, which the room screens hide and show the bar of, with its background.
        if (!engine::ComponentFactory::Contains("QeUIL_LobbyGlobalUI"))
            (void)engine::ComponentFactory::Register<QeUIL_LobbyGlobalUI>("QeUIL_LobbyGlobalUI");
        engine::Time::SetFixedDeltaTime(kFrame);
        LoadShippedTexts();
        UseRoomTables();
        // Skins and avatar rows meet by code: 101 and 102 are skins of character 1 and 901 of
        // character 9. Skin 902 has no row in the avatar table, so character 9 has one skin
        // without an avatar.
        auto characters = std::make_shared<CharacterDB>();
        CharacterClassData first;
        first.characterNum = 1;
        first.defaultSkinCode = 101;
        first.skins = {101, 102};
        CharacterClassData ninth;
        ninth.characterNum = 9;
        ninth.defaultSkinCode = 901;
        ninth.skins = {901, 902};
        characters->characterClasses = {first, ninth};
        GameDB::character = characters;

        QeFurnitureManager::Install();
        auto me = std::make_shared<Varnholt::Model::User>();
        me->userNum = kMe;
        me->nickname = "Wren";
        // The client starts with 10000 gems while UseLabs below gives the server's user 120, so a
        // test can tell which side a count came from.
        me->gem = 10000;
        QePlayerInfo::Instance().Initialize(UserApi::UserIdentity{}, me);
        IFurnitureHolders::Install(std::make_shared<ScreenHolders>());
        MakeLobbyBackground();
        // Needs the player from Initialize above, as the goods go into that player's inventory.
        // The night background is in the table but left out here, which gives the tests one
        // background that is not owned.
        Own({"17-BG_LAB_01", "17-BG_GARDEN_01", "16-FURNITURE_SOFA_01", "16-FURNITURE_BED_01",
             "16-FURNITURE_LAMP_01", "16-FURNITURE_DESK_01", "22-AVATAR_SD_00101", "22-AVATAR_SD_00102",
             "22-AVATAR_SD_00901"});
        // The theme lab has furniture and no avatars. The first avatar room has a bed and one
        // avatar of each character, and the second holds avatar 102 alone, so no avatar stands in
        // two rooms.
        UseLabs({Lab(kTheme, LabType::NORMAL, "BG_LAB_01",
                     {Part(kTheme, GoodsType::FURNITURE, "FURNITURE_SOFA_01"),
                      Part(kTheme, GoodsType::FURNITURE, "FURNITURE_LAMP_01")}),
                 Lab(kRoom1, LabType::AVATAR, "BG_GARDEN_01",
                     {Part(kRoom1, GoodsType::FURNITURE, "FURNITURE_BED_01"),
                      Part(kRoom1, GoodsType::AVATAR, "AVATAR_SD_00101"),
                      Part(kRoom1, GoodsType::AVATAR, "AVATAR_SD_00901")}),
                 Lab(kRoom1 + 1, LabType::AVATAR, "BG_GARDEN_01",
                     {Part(kRoom1 + 1, GoodsType::AVATAR, "AVATAR_SD_00102")})},
                120);
        // Comes after UseLabs and UseRoomTables, because the background and the theme furniture
        // are built from the theme lab and the table rows.
        if (QeUIL_LobbyBackground* background = QeUIL_LobbyBackground::Current())
            background->InitBackground();
        if (QeFurnitureManager* furniture = Furniture())
            furniture->InitThemeFurniture();
    }
    void TearDown() override
    {
        // Takes back what SetUp put into static places, so that the next test does not find it.
        // The base's TearDown runs last, the reverse of the order in SetUp.
        IFurnitureHolders::Install(nullptr);
        InteractionManager::ResetInstanceForTests();
        GameDB::character.reset();
        OfferFixture::TearDown();
    }

    // The shipped text rows, their English texts in every language.
    static void LoadShippedTexts()
    {
        std::ifstream in(std::string(VH_SOURCE_DIR) + "/content/common/Text/LocalizationData.prefab");
        // A file that is missing or is not JSON makes the parse throw, which fails the test here
        // and not later at some empty label.
        const json table = json::parse(in);
        std::vector<std::pair<std::string, std::string>> rows;
        for (const json& row : table["components"][0]["rawDataList"])
        {
            std::string text = row["value"][1].get<std::string>();
            // Line breaks become spaces, so a text stored as "one\ntwo" is loaded as "one two".
            // Expected texts in tests have to be written with the space.
            std::replace(text.begin(), text.end(), '\n', ' ');
            rows.emplace_back(row["key"].get<std::string>(), text);
        }
        LoadTextRows(rows);
    }

    static void UseRoomTables()
    {
        auto table = std::make_shared<ProductDB>();
        // The product has the same id and price as the one UseLabs hands to the server; change
        // both together. At a price of 100, the usual 120 gems pay for one and leave 20.
        table->products = {MakeProduct("ALE001", PurchaseMethod::GEM, 100.0f)};
        const auto background = [](const std::string& type, const std::string& texture, bool furniture)
        {
            BackgroundType row;
            row.p_type = type;
            row.p_texture = texture;
            row.p_hasFurniture = furniture;
            return row;
        };
        // "NONE" stands between real rows and not at an end, so a list that leaves it out has to
        // test each row. The night background is the one real row without furniture.
        table->background = {background("BG_NIGHT_01", "Bg_Night_01", false), background("NONE", "", false),
                             background("BG_LAB_01", "Bg_Lab_01", true),
                             background("BG_GARDEN_01", "Bg_Garden_01", true)};
        const auto piece = [](int32_t code, const std::string& type, int32_t panel, int32_t x)
        {
            FurnitureType row;
            row.p_code = code;
            row.p_type = type;
            row.p_panelNum = panel;
            // The sorting order is the code, so no two pieces share a place in the order: the desk
            // (4) comes after the lamp (3), the bed (2) and the sofa (1).
            row.p_sortingOrder = code;
            row.p_x = x;
            row.p_y = 0;
            return row;
        };
        // Two pieces on each panel, with the four x positions all different, so a piece put in a
        // wrong place can be told from the others.
        table->furniture = {piece(1, "FURNITURE_SOFA_01", 1, -300), piece(2, "FURNITURE_BED_01", 1, 0),
                            piece(3, "FURNITURE_LAMP_01", 2, 300), piece(4, "FURNITURE_DESK_01", 2, -100)};
        const auto avatar = [](const std::string& type, int32_t code)
        {
            AvatarType row;
            row.p_type = type;
            row.p_code = code;
            // Pads three- and four-digit codes to five digits: 101 gives Avatar_SD_00101 and 1234
            // would give Avatar_SD_01234. A code below 100 would come out too short.
            row.p_texture = "Avatar_SD_" + std::string(code < 1000 ? "00" : "0") + std::to_string(code);
            return row;
        };
        table->avatars = {avatar("AVATAR_SD_00101", 101), avatar("AVATAR_SD_00102", 102),
                          avatar("AVATAR_SD_00901", 901)};
        GameDB::product = std::move(table);
    }

    void MakeLobbyBackground()
    {
        // Under the screens' root, which lives as long as the screens do.
        engine::SceneObject* root = engine::SceneObject::Create("LobbyBackground", UI().p_goUIRoot());
        engine::SceneObject::Create("LobbyTexture", root)->AddComponent<engine::ui::UITexture>();
        engine::SceneObject::Create("Furnitures", root);
        engine::SceneObject* blur = engine::SceneObject::Create("LobbyBlur", root);
        blur->AddComponent<engine::ui::UITexture>();
        blur->SetActive(false);
        // Added last, so that the texture, the furniture holder and the blur already exist under
        // the root when the component starts.
        root->AddComponent<QeUIL_LobbyBackground>();
    }

    // The player owns these goods ("type-subtype").
    static void Own(const std::vector<std::string>& codes)
    {
        std::vector<InvenGoods> goods;
        for (const std::string& code : codes)
        {
            // Splits at the first dash: "17-BG_LAB_01" gives type 17 and subtype "BG_LAB_01". The
            // part before the dash must be a number, or stoi throws.
            const size_t dash = code.find('-');
            goods.emplace_back(static_cast<GoodsType>(std::stoi(code.substr(0, dash))), code.substr(dash + 1),
                               1, kMe);
        }
        // The list goes in as a whole, so a call names everything the player is to own.
        // FillTheFirstRoom therefore repeats the three avatars of SetUp beside its two new ones.
        QePlayerInfo::Instance().p_invenManager()->Replace(std::move(goods));
    }

    // The client and the server hold these labs; the server's user has `gems`.
    static void UseLabs(const std::vector<LabGoods>& labs, int64_t gems)
    {
        QePlayerInfo::Instance().p_invenManager()->UpdateLabList(labs);
        json labList = json::array();
        for (const LabGoods& lab : labs)
        {
            // Made as an array from the start, so a lab without parts, or without a list at all,
            // is sent as [] and not as null.
            json parts = json::array();
            for (const LabComponentGoods& part :
                 lab.labComponentList.value_or(std::vector<LabComponentGoods>{}))
                parts.push_back(
                    {{"lnm", part.labNum}, {"gds", static_cast<int>(part.goodsType)}, {"sbt", part.subType}});
            labList.push_back({{"unm", lab.userNum},
                               {"lnm", lab.labNum},
                               {"ltp", static_cast<int>(lab.labType)},
                               {"sbt", lab.bgSubType},
                               {"acti", lab.isActivated},
                               {"cpli", parts}});
        }
        server->Control("POST", "game/lobby",
                        {{"prefix", "/api"},
                         {"user", {{"unm", kMe}, {"gem", gems}}},
                         {"products", {{{"pid", "ALE001"}, {"pm", 3}, {"pri", 100}}}},
                         {"lobby", {{"labList", labList}}}});
    }
    // The theme lab and `rooms` avatar rooms, the first with the bed and two avatars.
    static void UseRooms(int rooms, int64_t gems = 120)
    {
        // The theme lab is empty here, unlike in SetUp, and avatar 101 goes into the first room
        // alone. With rooms at 0 the player has the theme lab and no avatar room.
        std::vector<LabGoods> labs{Lab(kTheme, LabType::NORMAL, "BG_LAB_01", {})};
        for (int i = 0; i < rooms; ++i)
            labs.push_back(Lab(
                kRoom1 + i, LabType::AVATAR, "BG_GARDEN_01",
                i == 0 ? std::vector<LabComponentGoods>{Part(kRoom1, GoodsType::AVATAR, "AVATAR_SD_00101")}
                       : std::vector<LabComponentGoods>{}));
        UseLabs(labs, gems);
    }

    // A fourth avatar model (777, of no character) and a fifth avatar (778) without one, both owned;
    // the first room holds four avatars.
    void FillTheFirstRoom()
    {
        std::ifstream in(std::string(VH_SOURCE_DIR) + "/content/lobby/Room/SD_00901.prefab");
        json model = json::parse(in);
        // The model of 901 serves again under a new name, so 777 can be shown without a content
        // file of its own. Avatar 778 gets a table row below but no model.
        model["name"] = "SD_00777";
        auto models = std::make_shared<engine::MemoryAssetSource>("roomModels");
        models->AddText("SD_00777.prefab", model.dump());
        Resources().AddBundle(models);
        // Works on a copy and then swaps it in, so whoever still holds the former table sees no
        // rows appear in it.
        auto table = std::make_shared<ProductDB>(GameDB::TableOf(GameDB::product));
        for (int32_t code : {777, 778})
        {
            AvatarType row;
            row.p_type = "AVATAR_SD_00" + std::to_string(code);
            row.p_code = code;
            table->avatars.push_back(row);
        }
        GameDB::product = table;
        Own({"22-AVATAR_SD_00101", "22-AVATAR_SD_00102", "22-AVATAR_SD_00901", "22-AVATAR_SD_00777",
             "22-AVATAR_SD_00778"});
        // The second room of SetUp is left out, as its avatar 102 now stands in the first. Avatar
        // 778 is owned but placed nowhere.
        UseLabs({Lab(kTheme, LabType::NORMAL, "BG_LAB_01", {}),
                 Lab(kRoom1, LabType::AVATAR, "BG_GARDEN_01",
                     {Part(kRoom1, GoodsType::AVATAR, "AVATAR_SD_00101"),
                      Part(kRoom1, GoodsType::AVATAR, "AVATAR_SD_00102"),
                      Part(kRoom1, GoodsType::AVATAR, "AVATAR_SD_00901"),
                      Part(kRoom1, GoodsType::AVATAR, "AVATAR_SD_00777")})},
                120);
    }

    static QeFurnitureManager* Furniture()
    {
        // Null when no manager is installed or when it is of another type, so callers check before
        // use. The player info keeps ownership; the pointer must not outlive it.
        return dynamic_cast<QeFurnitureManager*>(QePlayerInfo::Instance().p_furnitureManager().get());
    }
    static const LabGoods* HeldLab(int64_t number)
    {
        return QePlayerInfo::Instance().p_invenManager()->GetLab(number);
    }

    // The room screens bring the lobby overlay (whose background is the one shown from then on):
    // its background and furniture show the theme lab as the lobby's loading does.
    static void ShowTheThemeRoom()
    {
        // Acts only while the current background shows no room yet. A second screen opened in the
        // same test thus leaves the background and furniture as the test has made them.
        if (QeUIL_LobbyBackground* background = QeUIL_LobbyBackground::Current();
            background != nullptr && background->GetRoomBackgroundType() == nullptr)
        {
            background->InitBackground();
            if (QeFurnitureManager* furniture = Furniture())
                furniture->InitThemeFurniture();
        }
    }

    QeUIL_SDRoom* OpenAvatarRooms()
    {
        UI().ChangeScene(QeE_UI_SCENE::L_SDRoom);
        // Two frames of no length let the scene change go through without moving any animation or
        // timer on. The theme room follows them because the overlay's background has to exist
        // first.
        Step(0.0);
        Step(0.0);
        ShowTheThemeRoom();
        QeUIL_SDRoom* room = UI().p_sdRoom();
        // An EXPECT, since ASSERT cannot be used in a function that returns a value. The null is
        // still returned, so the calling test has to stop on it.
        EXPECT_NE(room, nullptr) << logs->Text();
        return room;
    }
    QeUIL_ResearchRoom* OpenResearchRoom()
    {
        UI().ChangeScene(QeE_UI_SCENE::L_ResearchRoom);
        Step(0.0);
        Step(0.0);
        ShowTheThemeRoom();
        QeUIL_ResearchRoom* room = UI().p_researchRoom();
        EXPECT_NE(room, nullptr) << logs->Text();
        return room;
    }

    // The requests of that path the server received ("GET /api/lab/new/501").
    static size_t Sent(const std::string& methodAndPath)
    {
        size_t count = 0;
        // Compares the whole text, so a request for ".../501" is not counted when asked for
        // ".../50".
        for (const std::string& path : Paths())
            count += path == methodAndPath ? 1 : 0;
        return count;
    }
    static json LabSaves() { return server->Control("GET", "game/lobby")["labSaves"]; }
    bool AwaitSaves(size_t count)
    {
        // A save reaches the server before the client has dealt with the answer, hence the second
        // condition that the loading box is gone. The count is the length of the whole list, not
        // the number of further saves: after one save, wait for 2 to see the next.
        return PumpUntil([&] { return LabSaves().size() >= count && !presenter->LoadingShown(); });
    }

    // The viewer's cell of that name, among the rows shown.
    static AdUIL_ResearchRoomViewerItem* Cell(QeUIL_ResearchRoomItemViewer* viewer, const std::string& name)
    {
        QeUIScrollView* scroll = viewer != nullptr ? viewer->p_scrollView() : nullptr;
        if (scroll == nullptr)
            return nullptr;
        for (AdUIL_ResearchRoomViewerItem* cell :
             scroll->GetItemList<AdUIL_ResearchRoomViewerItem>().value_or(
                 std::vector<AdUIL_ResearchRoomViewerItem*>{}))
        {
            engine::SceneObject* label = cell->Owner()->Find("Name");
            auto* text = label != nullptr ? label->GetComponent<engine::ui::UILabel>() : nullptr;
            // Hidden cells are passed over, as they may still bear the name of an earlier row.
            // With equal names the first shown cell is returned.
            if (cell->Owner()->ActiveSelf() && text != nullptr && text->Text() == name)
                return cell;
        }
        return nullptr;
    }
    static std::vector<std::string> Names(const QeUIL_ResearchRoomItemViewer::EntryList& entries)
    {
        // Reads the entries and not the cells, so rows scrolled out of view are included, in the
        // order of the list.
        std::vector<std::string> names;
        for (const ViewerEntry& entry : entries)
            names.push_back(entry.Name());
        return names;
    }
    static QeUIL_SDRoomPopup* RoomPopup() { return QeUIPopupManager::Instance().p_sdRoom(); }
    static bool RoomPopupShown()
    {
        QeUIL_SDRoomPopup* popup = RoomPopup();
        // Tells a popup that was never created from none shown in neither case: both give false.
        return popup != nullptr && popup->Owner()->ActiveSelf();
    }

    std::shared_ptr<RoomPresenter> roomPresenter;
};

} // namespace roomtest
