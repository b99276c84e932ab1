// The navigator preset tab of the experiment screen, hosted on its own on the lobby scene, against
// the test server's preset routes: the groups and slots it shows, the item picker and its browser,
// writing, deleting and clearing slots, buying and renaming groups. The game clock is virtual;
// while a test waits for the server, frames run without moving it.
#include "core/CoreComponents.h"
#include "core/TouchGesture.h"
#include "data/GameDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/ProductDB.h"
#include "engine/anim/AnimComponents.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/Services.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "lobby/characters/QeUIL_Dictionary_ItemView.h"
#include "lobby/experiment/NavPresetComponents.h"
#include "lobby/experiment/QeUIL_ExperimentPart_Preset.h"
#include "lobby/experiment/QeUIL_Experiment_Preset_Popup.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "match/session/LobbyRoomFixture.h"
#include "model/TextRows.h"
#include "model/records/Product.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/CurrencyApi.h"
#include "net/api/NavPresetApi.h"
#include "net/http/HttpRequestFactory.h"
#include "services/QeGameManager.h"
#include "support/BoxRecorder.h"
#include "support/JsonList.h"
#include "ui/kit/KitComponents.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIG_MessageBox_Input_Purchase.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUITabButton.h"
#include "ui/widgets/QeUI_Dot.h"
#include "ui/widgets/WidgetComponents.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{

using nlohmann::json;
namespace M = Varnholt::Model;
using SearchType = QeUIL_Dictionary_ItemView::QeE_SEARCH_TYPE;

// The signed-in player's id. It is also the owner written into each seeded group and the user
// number of the lobby record that pays in the server test, so these have to stay equal.
constexpr int64_t kMe = 501;

// Reads the layout from the source tree, so the tests run on the object names the app's own
// layouts use, such as Btn_Add. A missing or empty file makes the parse throw, which fails the
// test already in SetUp.
json ContentTemplate(const std::string& name)
{
    std::ifstream in(std::string(VH_SOURCE_DIR) + "/content/lobby/UI/" + name + ".prefab");
    return json::parse(in);
}

// The map defaults to TARSK. It decides whether a material is listed: 4100 (ALL) is, 4300 (ROVEV)
// is not. The blades are on ROVEV and are listed all the same.
ItemData Item(int32_t code, ItemType type, ItemGrade grade, QeE_WEAPON_TYPE weapon = QeE_WEAPON_TYPE::NONE,
              MapType map = MapType::TARSK)
{
    ItemData item;
    item.code = code;
    item.itemTypeCode = static_cast<int32_t>(type);
    item.itemGrade = grade;
    item.weaponType = weapon;
    item.mapType = map;
    return item;
}

// The wire form of one slot, used to seed the server, to compare request bodies and to compare
// what the server holds. A pid of 0 asks for a new preset, and an item of 0 is a slot that has
// been emptied.
json Preset(int64_t pid, int32_t gid, int32_t slot, int32_t item)
{
    return {{"pid", pid}, {"gid", gid}, {"sn", slot}, {"itm", item}};
}
// The position counts from 0. An empty name is allowed and makes the tab show the translated
// default name, "Favourites" here.
json Group(int32_t gid, int32_t position, const std::string& name, json presets = json::array())
{
    return {{"gid", gid}, {"un", kMe}, {"gn", position}, {"gnm", name}, {"ps", vhtest::List(std::move(presets))}};
}

class NavPresetTabTest : public LobbyServerFixture
{
protected:
    void SetUp() override
    {
        EnterLobby(presenter);
        engine::RegisterAnimComponents();
        RegisterCoreComponents();
        RegisterKitComponents();
        RegisterWidgetComponents();
        RegisterOverlayComponents();
        RegisterNavPresetComponents();
        // These layouts are named by kind, and Host asks for UIL_Experiment_Part_Preset by the
        // same name without the suffix. A layout left out here could not be found when the tab or
        // its picker is built.
        auto layouts = std::make_shared<engine::MemoryAssetSource>("presetLayouts");
        for (const char* name :
             {"UIL_Experiment_Part_Preset", "UIL_Experiment_Preset_Item", "UIL_Experiment_Preset_Popup",
              "UIL_Experiment_Preset_Popup_DetailTab", "UIL_Experiment_Preset_Popup_Item", "UI_Dot"})
            layouts->AddAsset(
                std::string(name) + ".prefab",
                engine::ObjectTemplateFromJson(std::string(name) + ".prefab", ContentTemplate(name)));
        Resources().AddBundle(layouts);
        SignIn("Wren", kMe);
        // The balance the client checks before it sends a purchase. The server keeps its own, set
        // through Serve or the lobby record, so a test can make the two differ.
        QePlayerInfo::Instance().p_user()->gold = 5000;
        // Answers from the game host may change balances once it carries the session header.
        Morwick::Http::HttpRequestFactory::SetHeader(
            std::string("127.0.0.1"), std::string(CurrencyApi::SessionHeaderName), std::string("s"));
        InstallTables();
        // The frames read the injected touches, as the app's input step does.
        engine::Runtime::Instance().SetInputHook([] { engine::Services::BeginInputFrame(); });
    }
    // The request headers and the tables are static and would carry over into the next test of the
    // same process, so they are dropped here.
    void TearDown() override
    {
        Morwick::Http::HttpRequestFactory::ResetForTests();
        GameDB::Clear();
        LeaveLobby();
    }
    // The managers are singletons. The player info holds the gold and the preset groups, and the
    // UI managers hold the boxes and popups, so a kept instance would let one test see another's
    // state.
    void ResetManagers() override
    {
        QeGameManager::ResetInstanceForTests();
        QeUIManager::ResetInstanceForTests();
        QeUIPopupManager::ResetInstanceForTests();
        QePlayerInfo::ResetInstanceForTests();
    }

    // Nine blades (one of them a blade-and-stab weapon), a stab, a helmet, two foods, a material
    // and an arrow; the group products NPE001 to NPE004.
    static void InstallTables()
    {
        // Codes 1100 to 1107, of which 1100 and 1101 are rare and the rest common. With 1300 they
        // make nine blades, one more than the eight cells of a browser page, so the list needs a
        // second page.
        ItemDB::Model items;
        for (int32_t n = 0; n < 8; ++n)
            items.items.push_back(Item(1100 + n, ItemType::WEAPON,
                                       n < 2 ? ItemGrade::RARE : ItemGrade::COMMON, QeE_WEAPON_TYPE::BLADE,
                                       MapType::ROVEV));
        // Belongs to two searches: it is expected among the blades and among the stabs, first in
        // both because of its grade.
        items.items.push_back(Item(1300, ItemType::WEAPON, ItemGrade::EPIC, QeE_WEAPON_TYPE::BLADE_STAB));
        items.items.push_back(Item(1600, ItemType::WEAPON, ItemGrade::UNCOMMON, QeE_WEAPON_TYPE::STAB));
        items.items.push_back(Item(2100, ItemType::HEAD_PROTECTOR, ItemGrade::COMMON));
        items.items.push_back(Item(3100, ItemType::HEALTH_FOOD, ItemGrade::COMMON));
        items.items.push_back(Item(3200, ItemType::STAMINA_FOOD, ItemGrade::COMMON));
        items.items.push_back(
            Item(4100, ItemType::MATERIAL, ItemGrade::COMMON, QeE_WEAPON_TYPE::NONE, MapType::ALL));
        // One grade above material 4100, so a list holding both has to put it first. That shows
        // the two types are sorted as one list and not one after the other.
        items.items.push_back(Item(4200, ItemType::AMMO, ItemGrade::UNCOMMON));
        // Another map's material is no search result.
        items.items.push_back(
            Item(4300, ItemType::MATERIAL, ItemGrade::COMMON, QeE_WEAPON_TYPE::NONE, MapType::ROVEV));
        GameDB::item = std::make_shared<const ItemDB>(std::move(items));

        // The number in the id is the count of groups the player already has: one group leads to
        // NPE001, four to NPE004. There is no NPE000, which the test without groups relies on. The
        // half in 4500.5 shows that the price is cut to 4500.
        auto products = std::make_shared<ProductDB>();
        for (const auto& [id, price] : std::vector<std::pair<std::string, float>>{
                 {"NPE001", 1000.0f}, {"NPE002", 2000.0f}, {"NPE003", 3000.0f}, {"NPE004", 4500.5f}})
        {
            M::Product product;
            product.productId = id;
            // The group box asks for gold whatever the product says.
            product.purchaseMethod = M::PurchaseMethod::GEM;
            product.price = price;
            products->products.push_back(product);
        }
        GameDB::product = products;
    }

    // Replaces the server's groups and also starts its request log over, so counts taken after a
    // second call cover only what came later. Without a gold value the setup names no balance; the
    // server rules test then sets one through the lobby record.
    void Serve(json groups, std::optional<int> gold = std::nullopt)
    {
        json setup = {{"prefix", "/api"}, {"navPresetGroups", vhtest::List(std::move(groups))}};
        if (gold)
            setup["gold"] = *gold;
        (void)server->Control("POST", "game/navpreset", setup);
    }
    // Reads the server's own copy, so a check on it can't be met by a change that was made only on
    // the client.
    json ServedGroups() { return server->Control("GET", "game/navpreset")["groups"]; }
    // One line per request, method and path, oldest first. The control calls the tests make
    // themselves are not in this log, so a whole-list comparison shows exactly what the tab sent.
    std::vector<std::string> Requests()
    {
        std::vector<std::string> lines;
        const json log = server->Control("GET", "game/navpreset");
        for (const json& request : log["requests"])
            lines.push_back(request["method"].get<std::string>() + " " + request["url"].get<std::string>());
        return lines;
    }
    // Needs at least one logged request, since back() on an empty list is undefined. For a GET the
    // body is null.
    json LastBody() { return server->Control("GET", "game/navpreset")["requests"].back()["body"]; }

    // Hosts the tab as the experiment screen would: made from its layout and shown.
    QeUIL_ExperimentPart_Preset* Host()
    {
        // The tab is made once per test and reused. Closing and showing it again therefore tests a
        // return visit to the same object, with whatever it kept from before.
        if (tab == nullptr)
        {
            tab = QeUIManager::Instance().CreateUI<QeUIL_ExperimentPart_Preset>(
                QeUIManager::Instance().p_goUIRoot(), "UIL_Experiment_Part_Preset");
            EXPECT_NE(tab, nullptr) << logs->Text();
        }
        return tab;
    }
    void Show()
    {
        // Showing the part starts the request for the group list, so the cells and tabs can be
        // checked only after Settle.
        Host()->_ChangePart();
        Settle();
    }
    // Waits until the request started last has its answer applied.
    void Settle()
    {
        // The loading box stands for a request under way. Frames run without moving the clock
        // until it is gone, and one more frame of zero length follows. A single call covers a
        // deletion together with the reload it sets off. A failed ASSERT in a helper leaves only
        // the helper, not the calling test.
        ASSERT_TRUE(PumpUntil([&] { return !presenter->LoadingShown(); })) << logs->Text();
        Step(0.0);
    }
    // A tap on the named button below `root`, well after any earlier tap.
    void Tap(engine::SceneObject* root, const std::string& name)
    {
        // The clock stands still while a test waits for the server, so the gap between two taps
        // has to be made here.
        Step(1.0);
        engine::SceneObject* button = root->FindDescendant(name);
        ASSERT_NE(button, nullptr) << name;
        // The handler is called directly, without a touch, so it would run on a hidden button too.
        // This check makes sure the player could see the button at that moment.
        ASSERT_TRUE(button->ActiveInHierarchy()) << name;
        if (auto* tabButton = button->GetComponent<QeUITabButton>())
            tabButton->OnClick();
        else
        {
            ASSERT_NE(button->GetComponent<QeUIButton>(), nullptr) << name;
            button->GetComponent<QeUIButton>()->OnClick();
        }
    }
    // Slots count from 0 to 7. at() throws for a slot outside the list instead of reading past it.
    engine::SceneObject* Cell(int slot) const
    {
        return tab->p_itemList().at(static_cast<size_t>(slot))->Owner();
    }
    // The item codes the eight cells show, 0 for an empty cell.
    std::vector<int32_t> Slots() const
    {
        // Besides reading the codes, each call checks the buttons of all cells: an empty cell
        // offers Btn_Add, a filled one Btn_Close and Btn_Detail. Every comparison of slots in the
        // tests thus covers the look as well.
        std::vector<int32_t> codes;
        for (QeUIL_Experiment_Preset_Item* cell : tab->p_itemList())
        {
            codes.push_back(cell->p_itemData() != nullptr ? cell->p_itemData()->code : 0);
            // The look follows the content.
            const bool filled = cell->p_itemData() != nullptr;
            EXPECT_EQ(cell->Owner()->FindDescendant("Btn_Add")->ActiveSelf(), !filled);
            EXPECT_EQ(cell->Owner()->FindDescendant("Btn_Close")->ActiveSelf(), filled);
            EXPECT_EQ(cell->Owner()->FindDescendant("Btn_Detail")->ActiveSelf(), filled);
        }
        return codes;
    }
    // Takes the names from the label for the unselected look, also for the selected tab, so the
    // result does not depend on the selection. Entries without a tab object or with a hidden one
    // are left out.
    std::vector<std::string> ShownTabs() const
    {
        std::vector<std::string> names;
        for (const auto& info : tab->p_groupTabInfoList())
            if (info.p_tab() != nullptr && info.p_tab()->ActiveSelf())
                names.push_back(info.p_tab()
                                    ->FindDescendant("Label_UnSelected")
                                    ->GetComponent<engine::ui::UILabel>()
                                    ->Text());
        return names;
    }
    static QeUIG_MessageBox* Box() { return QeUIManager::Instance().p_messageBox(); }
    // An empty string means that no message box is up, so comparing with "" checks that nothing
    // was asked or announced.
    static std::string BoxText()
    {
        QeUIG_MessageBox* box = Box();
        if (box == nullptr || !box->IsShown())
            return {};
        return box->Owner()->FindDescendant("Label_Message")->GetComponent<engine::ui::UILabel>()->Text();
    }
    static QeUIL_Experiment_Preset_Popup* Picker() { return QeUIPopupManager::Instance().p_preset(); }
    // The picker's view is still read after the popup was closed, so a pointer says nothing about
    // being open. The popup manager is asked instead.
    static bool PickerOpen()
    {
        return QeUIPopupManager::Instance().GetActivePopup<QeUIL_Experiment_Preset_Popup>();
    }
    // A finger drawn across the screen, as the swipe watcher reads it.
    void Swipe(engine::Point2 from, engine::Point2 to)
    {
        // Began and Ended go into separate frames, because the input step reads the injected
        // touches once per frame and the watcher needs both the start and the end point. The last
        // frame leaves time for the page to turn before the caller looks.
        auto& input = services.Input();
        input.InjectTouch(0, engine::TouchPhase::Began, from, 0);
        Step();
        input.InjectTouch(0, engine::TouchPhase::Ended, to, 0);
        Step();
        Step();
    }
    // Cells are kept and hidden when a page has fewer items than cells, so only active ones count.
    // The second blade page shows one item and gives a list of one, not eight.
    static std::vector<int32_t> ShownItems(QeUIL_Dictionary_ItemView* view)
    {
        std::vector<int32_t> codes;
        for (QeUIL_Dictionary_ItemView_Item* cell : view->p_listSearchItem())
            if (cell->Owner()->ActiveSelf())
                codes.push_back(cell->data()->code);
        return codes;
    }

    // A member, so the fake services are in place before SetUp runs and stay until after TearDown.
    engine::ScopedFakeServices services;
    // Only these two texts have a row. The Korean texts the tests expect elsewhere have none here,
    // so a row added for one of them would change what those tests see.
    ScopedTextRows texts{{"즐겨찾기", "Favourites"}, {"상품 구매 성공", "Bought"}};
    // Passed to the lobby in SetUp. Settle asks it whether the loading box is up, which is how the
    // tests know that an answer has been handled.
    std::shared_ptr<vhtest::LoadingBoxRecorder> presenter = std::make_shared<vhtest::LoadingBoxRecorder>();
    // Not owned here: the object lives in the scene below the UI root. Null until Host is first
    // called.
    QeUIL_ExperimentPart_Preset* tab = nullptr;
};

// ---- Showing the groups ----

TEST_F(NavPresetTabTest, EachKindStandsOnABareObjectWithoutAFault)
{
    // Each holder has the one component and no children, so a kind that takes a child or a linked
    // object for granted fails here on its own, with its name in the trace.
    for (const char* kind :
         {"QeUIL_ExperimentPart_Preset", "QeUIL_Experiment_Preset_Item", "QeUIL_Experiment_Preset_Popup",
          "QeUIL_Experiment_Preset_Popup_Item", "QeUIL_Dictionary_ItemView"})
    {
        SCOPED_TRACE(kind);
        logs->Clear();
        auto layout = engine::ObjectTemplateFromJson(
            std::string(kind) + ".prefab",
            {{"name", std::string("Holder_") + kind}, {"components", {{{"type", kind}}}}});
        engine::SceneObject* object = layout->Instantiate(QeUIManager::Instance().p_goUIRoot());
        Step();
        // A count of one shows that the type name led to a component. The log check after it
        // catches complaints made while the object was built.
        ASSERT_EQ(object->ComponentCount(), 1u);
        EXPECT_FALSE(logs->Contains("[ObjectTemplate]"));
        engine::Destroy(object);
        Step();
    }
}

TEST_F(NavPresetTabTest, TheFirstGroupShowsWithItsSlotsAndEveryGroupHasATab)
{
    // Group 12 has no name, so its tab falls back to the translated default. The slot number
    // decides the cell, not the order in the list: 3100 is the second preset but stands in cell 5.
    Serve({Group(11, 0, "Start", {Preset(1, 11, 0, 1100), Preset(2, 11, 5, 3100)}),
           Group(12, 1, "", {Preset(3, 12, 2, 2100)}), Group(13, 2, "Blades")});
    Show();
    EXPECT_EQ(ShownTabs(), (std::vector<std::string>{"Start", "Favourites", "Blades"}));
    EXPECT_EQ(Slots(), (std::vector<int32_t>{1100, 0, 0, 0, 0, 3100, 0, 0}));
    EXPECT_TRUE(tab->p_addGroupButton()->ActiveSelf()) << "three groups, two more can be bought";
    // Only the shown group's options, and the player state holds the list for the match.
    EXPECT_TRUE(tab->p_groupTabInfoList()[0].p_option()->ActiveSelf());
    EXPECT_FALSE(tab->p_groupTabInfoList()[1].p_option()->ActiveSelf());
    ASSERT_TRUE(QePlayerInfo::Instance().p_presetGroups.has_value());
    EXPECT_EQ(QePlayerInfo::Instance().p_presetGroups->size(), 3u);

    // Each tab shows its own group's slots; leaving and coming back shows the first group again.
    Tap(tab->Owner(), "UIL_SmallTab_02");
    EXPECT_EQ(tab->p_selectedGroupIndex(), 1);
    EXPECT_EQ(Slots(), (std::vector<int32_t>{0, 0, 2100, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(tab->p_groupTabInfoList()[0].p_option()->ActiveSelf());
    EXPECT_TRUE(tab->p_groupTabInfoList()[1].p_option()->ActiveSelf());
    tab->_ClosePart();
    Show();
    EXPECT_EQ(tab->p_selectedGroupIndex(), 0);
    EXPECT_EQ(Slots(), (std::vector<int32_t>{1100, 0, 0, 0, 0, 3100, 0, 0}));
}

TEST_F(NavPresetTabTest, AFailedListKeepsWhatTheTabShowed)
{
    Serve({Group(11, 0, "Start", {Preset(1, 11, 0, 1100)})});
    Show();
    (void)server->Control("POST", "game/navpreset/fail", {{"status", 500}});
    // Closing first makes Show ask for the list again, this time answered with status 500. The
    // slots and tabs checked next can come only from the first visit.
    tab->_ClosePart();
    Show();
    EXPECT_EQ(Slots(), (std::vector<int32_t>{1100, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ShownTabs(), (std::vector<std::string>{"Start"}));
}

// ---- Empty slots and missing items ----

TEST_F(NavPresetTabTest, ADeletedSlotStaysEmptyAtTheNextVisitAndTheGroupIsKept)
{
    Serve({Group(11, 0, "Start", {Preset(1, 11, 0, 1100), Preset(2, 11, 1, 1600), Preset(3, 11, 4, 2100)})});
    Show();
    // Slot 1 holds item 1600 under pid 2, which is the preset looked for on the server further
    // down.
    Tap(Cell(1), "Btn_Close");
    Settle();
    EXPECT_EQ(Slots(), (std::vector<int32_t>{1100, 0, 0, 0, 2100, 0, 0, 0}));
    // A deletion is a write with item 0 followed by a reload of the list. The other changes to a
    // group end with their own request and no reload.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"GET /api/navpreset", "POST /api/navpreset/preset",
                                                    "GET /api/navpreset"}));
    EXPECT_EQ(LastBody(), json()) << "the reload is a GET";
    // The server keeps the emptied preset in its group.
    const json served = ServedGroups()[0]["ps"];
    ASSERT_EQ(served.size(), 3u);
    // Pid, group and slot stay; only the item goes from 1600 to 0. An emptied preset is therefore
    // a normal part of a group's list.
    EXPECT_EQ(served[1], Preset(2, 11, 1, 0));

    // The next visit shows the empty slot without asking to reset the group.
    tab->_ClosePart();
    Show();
    EXPECT_EQ(Slots(), (std::vector<int32_t>{1100, 0, 0, 0, 2100, 0, 0, 0}));
    // Item 0 has to count as an empty slot and not as an item the table lacks. Otherwise every
    // visit after a deletion would offer to wipe the whole group.
    EXPECT_EQ(BoxText(), "");
    for (const std::string& request : Requests())
        EXPECT_EQ(request.find("/group/reset/"), std::string::npos) << request;
    EXPECT_EQ(ServedGroups()[0]["ps"].size(), 3u);

    // Deleting a slot without a preset sends nothing.
    const size_t before = Requests().size();
    // Called directly because an empty cell hides Btn_Close, which Tap would refuse.
    tab->DeleteItem(*tab->p_itemList()[6]);
    EXPECT_EQ(Requests().size(), before);
}

TEST_F(NavPresetTabTest, AnItemTheTableLacksAsksToResetAndTheGroupIsCleared)
{
    // Item 99999 sits between two known items, so the result shows both that slot 0 was drawn
    // before the fault and that slot 3 was not reached after it.
    Serve({Group(11, 0, "Start", {Preset(1, 11, 0, 1100), Preset(2, 11, 2, 99999), Preset(3, 11, 3, 2100)}),
           Group(12, 1, "Other", {Preset(4, 12, 0, 1600)})});
    Show();
    // The walk stops at the unknown item: slot 3 is never drawn.
    EXPECT_EQ(Slots(), (std::vector<int32_t>{1100, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(BoxText(), "아이템이 존재하지 않아 즐겨찾기 페이지를 초기화합니다.");
    Box()->_OnClick_OK();
    Settle();
    // The last request is the reset itself: the cells are emptied on its answer without fetching
    // the list again.
    EXPECT_EQ(Requests().back(), "GET /api/navpreset/group/reset/11");
    // With parentheses this is eight zeros; braces would make a list of the two numbers 8 and 0.
    EXPECT_EQ(Slots(), (std::vector<int32_t>(8, 0)));
    EXPECT_TRUE(ServedGroups()[0]["ps"].empty());
    EXPECT_EQ(ServedGroups()[1]["ps"].size(), 1u) << "only the shown group is cleared";
    // The list kept in the player info has to follow too, since that is the copy held for the
    // match.
    EXPECT_TRUE(QePlayerInfo::Instance().p_presetGroups->at(0).presets->empty());
}

TEST_F(NavPresetTabTest, ClearingTheShownGroupAsksFirstAndEmptiesEveryCell)
{
    Serve({Group(11, 0, "Start", {Preset(1, 11, 0, 1100), Preset(2, 11, 7, 3200)})});
    Show();
    // Each tab has its own option object, so the button is looked up below the shown group's
    // option rather than below the whole tab.
    Tap(tab->p_groupTabInfoList()[0].p_option(), "Btn_Delete");
    EXPECT_EQ(BoxText(), "즐겨찾기에 등록된 아이템을 모두 비우시겠습니까?");
    Box()->OnClick_Cancel();
    Step(0.0);
    // The one request is the list fetched by Show.
    EXPECT_EQ(Requests().size(), 1u) << "cancel sends nothing";
    EXPECT_EQ(Slots(), (std::vector<int32_t>{1100, 0, 0, 0, 0, 0, 0, 3200}));

    Tap(tab->p_groupTabInfoList()[0].p_option(), "Btn_Delete");
    Box()->_OnClick_OK();
    Settle();
    EXPECT_EQ(Requests().back(), "GET /api/navpreset/group/reset/11");
    EXPECT_EQ(Slots(), (std::vector<int32_t>(8, 0)));
}

TEST_F(NavPresetTabTest, WhileMatchMakingRunsNothingChangesAndTheBlockingNoticeShows)
{
    // One group and 5000 gold on both sides would allow buying NPE001 for 1000. Only the running
    // match making can be what stops the purchase.
    Serve({Group(11, 0, "Start", {Preset(1, 11, 0, 1100)})}, 5000);
    Show();
    auto* indicator = engine::SceneObject::Create("MatchingUI")->AddComponent<QeUIL_MatchingUI>();
    ASSERT_EQ(QeUIL_MatchingUI::Current(), indicator);
    // From here on the tab finds a current indicator that is waiting, which is the state the
    // blocked buttons have to notice.
    indicator->SetWaiting(true);
    struct Case
    {
        const char* name;
        // A function, so that the object is looked up just before its own tap and not when the
        // table is built.
        std::function<engine::SceneObject*()> root;
        const char* button;
    };
    // The cells are chosen by the buttons they show: cell 0 is filled and has Btn_Close and
    // Btn_Detail, cell 1 is empty and has Btn_Add.
    const std::vector<Case> cases{
        {"buy a group", [&] { return tab->Owner(); }, "Btn_AddGroup"},
        {"rename", [&] { return tab->p_groupTabInfoList()[0].p_option(); }, "Btn_Edit"},
        {"clear", [&] { return tab->p_groupTabInfoList()[0].p_option(); }, "Btn_Delete"},
        {"delete a slot", [&] { return Cell(0); }, "Btn_Close"},
        {"pick for a slot", [&] { return Cell(0); }, "Btn_Detail"},
        {"fill a slot", [&] { return Cell(1); }, "Btn_Add"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Tap(c.root(), c.button);
        Step(0.0);
        EXPECT_NE(BoxText().find("이용할 수 없습니다"), std::string::npos) << BoxText();
        // The notice is closed in each round, so the next case can't pass on the box left by the
        // one before.
        Box()->_OnClick_OK();
        Step(0.0);
        EXPECT_FALSE(PickerOpen());
        EXPECT_FALSE(QeUIManager::Instance().p_messageBox_input_purchase()->IsShown());
        EXPECT_FALSE(QeUIManager::Instance().p_messageBox_input()->IsShown());
    }
    EXPECT_EQ(Requests(), (std::vector<std::string>{"GET /api/navpreset"}));
    EXPECT_EQ(Slots(), (std::vector<int32_t>{1100, 0, 0, 0, 0, 0, 0, 0}));
}

// ---- Writing slots through the picker ----

TEST_F(NavPresetTabTest, AnItemPickedInTheBrowserFillsTheChosenSlot)
{
    Serve({Group(11, 0, "Start", {Preset(1, 11, 0, 1100)})});
    Show();
    Tap(Cell(3), "Btn_Add");
    // The tab remembers the slot from this tap until an item is picked; the picked item is written
    // to this index.
    EXPECT_EQ(tab->p_selectedSlotIndex(), 3);
    ASSERT_TRUE(PickerOpen());
    QeUIL_Dictionary_ItemView* view = Picker()->p_itemView();
    ASSERT_NE(view, nullptr);
    // It opens on the weapons: blades first, the blade-and-stab weapon with them, sorted by grade.
    EXPECT_EQ(view->p_listSearchData().size(), 9u);
    // Higher grades come first, and within a grade the higher code: epic 1300, rare 1101 and 1100,
    // then the common ones from 1107 down. 1102 is the ninth and falls on the second page.
    EXPECT_EQ(ShownItems(view), (std::vector<int32_t>{1300, 1101, 1100, 1107, 1106, 1105, 1104, 1103}));

    // Index 1 of the sorted page is item 1101.
    Tap(view->p_listSearchItem()[1]->Owner(), view->p_listSearchItem()[1]->Owner()->Name());
    Settle();
    EXPECT_FALSE(PickerOpen());
    EXPECT_EQ(Requests().back(), "POST /api/navpreset/preset");
    EXPECT_EQ(LastBody(), Preset(0, 11, 3, 1101)) << "a slot written for the first time";
    EXPECT_EQ(Slots(), (std::vector<int32_t>{1100, 0, 0, 1101, 0, 0, 0, 0}));
    // The written preset was added to the local list without a reload: one preset before, two now.
    EXPECT_EQ(QePlayerInfo::Instance().p_presetGroups->at(0).presets->size(), 2u);

    // A slot that has a preset, in a group without an empty one, rewrites that preset.
    tab->SelectItem(*tab->p_itemList()[0]);
    tab->SetData_SelectedItem(GameDB::item->Find(2100), nullptr);
    Settle();
    // The body carries pid 1, the preset slot 0 already had, instead of 0.
    EXPECT_EQ(LastBody(), Preset(1, 11, 0, 2100));
    EXPECT_EQ(Slots(), (std::vector<int32_t>{2100, 0, 0, 1101, 0, 0, 0, 0}));
}

TEST_F(NavPresetTabTest, AfterADeletionTheSlotIsWrittenAnewAndReplacesItsPreset)
{
    Serve({Group(11, 0, "Start", {Preset(1, 11, 0, 1100), Preset(2, 11, 1, 1600)})});
    Show();
    Tap(Cell(0), "Btn_Close");
    Settle();
    // The group now holds an emptied preset, so the write goes as a new one; the server replaces
    // the slot's preset with it.
    tab->SelectItem(*tab->p_itemList()[0]);
    // Slot 0 still has its preset with pid 1 and item 0. Because the group holds an emptied
    // preset, the request carries pid 0 all the same.
    tab->SetData_SelectedItem(GameDB::item->Find(3100), nullptr);
    Settle();
    EXPECT_EQ(LastBody(), Preset(0, 11, 0, 3100));
    const json served = ServedGroups()[0]["ps"];
    // Still two presets: the new one took the place of the old one in slot 0. A third would mean
    // two presets for one slot. The pid check below shows that it is a new record.
    ASSERT_EQ(served.size(), 2u);
    EXPECT_EQ(served[0]["sn"], 0);
    EXPECT_EQ(served[0]["itm"], 3100);
    EXPECT_NE(served[0]["pid"], 1);
    EXPECT_EQ(Slots(), (std::vector<int32_t>{3100, 1600, 0, 0, 0, 0, 0, 0}));
}

// ---- Buying and renaming groups ----

TEST_F(NavPresetTabTest, TheAddButtonOffersTheNextGroupProductUntilFiveGroups)
{
    // Group ids 11 to 14 at positions 0 to 3. Four groups lead to product NPE004 and leave room
    // for exactly one more.
    json four = json::array();
    for (int n = 0; n < 4; ++n)
        four.push_back(Group(11 + n, n, "G" + std::to_string(n)));
    Serve(four, 5000);
    Show();
    ASSERT_TRUE(tab->p_addGroupButton()->ActiveSelf());
    Tap(tab->Owner(), "Btn_AddGroup");
    auto* box = QeUIManager::Instance().p_messageBox_input_purchase();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->IsShown()) << logs->Text();
    // NPE004's price cut to a whole number, in gold.
    EXPECT_EQ(box->Owner()
                  ->FindDescendant("BTN_OK")
                  ->FindDescendant("Label")
                  ->GetComponent<engine::ui::UILabel>()
                  ->Text(),
              "4500");
    // A typed name goes into the path as one encoded segment.
    box->Input()->SetValue("둥지", false);
    box->_OnClick_OK();
    Settle();
    // Each of the two syllables is three bytes in UTF-8, so the name becomes six percent-encoded
    // bytes. Sent raw, such a name would not be a valid path.
    EXPECT_EQ(Requests().back(), "GET /api/navpreset/group/add/%EB%91%A5%EC%A7%80");
    EXPECT_EQ(ShownTabs(), (std::vector<std::string>{"G0", "G1", "G2", "G3", "둥지"}));
    EXPECT_FALSE(tab->p_addGroupButton()->ActiveSelf()) << "five groups: nothing more to buy";
    EXPECT_EQ(ServedGroups()[4]["gnm"], "둥지");
    EXPECT_EQ(ServedGroups()[4]["gn"], 4);
    // The answer's currency header gives the gold left.
    EXPECT_EQ(QePlayerInfo::Instance().p_user()->gold, 500);
    EXPECT_EQ(BoxText(), "Bought");
    EXPECT_EQ(QePlayerInfo::Instance().p_presetGroups->size(), 5u);
}

TEST_F(NavPresetTabTest, TooLittleGoldOrAMissingProductOpensNoPurchase)
{
    Serve({Group(11, 0, "Start")}, 5000);
    Show();
    // One gold short of NPE001's 1000, while the server still has 5000 for this player. The
    // refusal therefore comes from the client's own check, before anything is sent.
    QePlayerInfo::Instance().p_user()->gold = 999;
    Tap(tab->Owner(), "Btn_AddGroup");
    auto* box = QeUIManager::Instance().p_messageBox_input_purchase();
    ASSERT_TRUE(box->IsShown());
    box->Input()->SetValue("Nest", false);
    box->_OnClick_OK();
    Step(0.0);
    EXPECT_FALSE(box->IsShown());
    EXPECT_NE(BoxText(), "") << "the gold shortage box";
    EXPECT_EQ(Requests().size(), 1u);

    // With no group at all the product NPE000 is asked for, which the table lacks; filling,
    // renaming and clearing have no group to send.
    Box()->OnClick_Cancel();
    Serve(json::array());
    tab->_ClosePart();
    Show();
    EXPECT_TRUE(tab->p_addGroupButton()->ActiveSelf());
    EXPECT_TRUE(ShownTabs().empty()) << "no tab without a group";
    EXPECT_EQ(Slots(), (std::vector<int32_t>(8, 0)));
    // Emptied so that the message found next can come only from this tap.
    logs->Clear();
    Tap(tab->Owner(), "Btn_AddGroup");
    // The id is built from the count of groups with three digits, so no group gives 000.
    EXPECT_TRUE(logs->Contains("[OnClick_Btn_PurchaseGroup] product is null <product id : NPE000>"));
    EXPECT_FALSE(box->IsShown());
    // These three are called directly because without a group there is no option to tap. Each has
    // to stop by itself before it builds a request for a group that isn't there.
    tab->SetData_SelectedItem(GameDB::item->Find(1100), nullptr);
    tab->EditGroupName("Nest");
    tab->RequestPresertGroupReset();
    Step(0.0);
    // Only the list of this second visit, because the new Serve started the log over.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"GET /api/navpreset"}));
}

TEST_F(NavPresetTabTest, RenamingTheShownGroupSendsItAndAFailureKeepsTheLocalName)
{
    Serve({Group(11, 0, ""), Group(12, 1, "Two")});
    Show();
    EXPECT_EQ(ShownTabs(), (std::vector<std::string>{"Favourites", "Two"}));
    // The second group is chosen so that index 1 and group id 12 differ. A rename that sent the
    // index or always took the first group would show in the body.
    Tap(tab->Owner(), "UIL_SmallTab_02");
    Tap(tab->p_groupTabInfoList()[1].p_option(), "Btn_Edit");
    auto* input = QeUIManager::Instance().p_messageBox_input();
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(input->IsShown());
    // A refused name shows its reason; confirming that box asks again.
    input->Input()->SetValue("a b", false);
    input->_OnClick_OK();
    Step(0.0);
    EXPECT_EQ(BoxText(), "특수문자나 공백은 불가능합니다.");
    Box()->_OnClick_OK();
    Step(0.0);
    ASSERT_TRUE(input->IsShown());
    input->Input()->SetValue("Nest", false);
    input->_OnClick_OK();
    Settle();
    EXPECT_EQ(Requests().back(), "POST /api/navpreset/group");
    EXPECT_EQ(LastBody()["gid"], 12);
    EXPECT_EQ(LastBody()["gnm"], "Nest");
    EXPECT_EQ(ShownTabs(), (std::vector<std::string>{"Favourites", "Nest"}));
    EXPECT_EQ(BoxText(), "즐겨찾기 이름이 변경되었습니다.");
    EXPECT_EQ(ServedGroups()[1]["gnm"], "Nest");

    Box()->_OnClick_OK();
    (void)server->Control("POST", "game/navpreset/fail", {{"cod", 500}});
    // This time the refusal is in the answer's envelope code, unlike the status 500 of the failed
    // list. The new name is put into the local list whatever the answer, so client and server
    // differ until the list is fetched again.
    tab->EditGroupName("Roost");
    Settle();
    EXPECT_EQ(ServedGroups()[1]["gnm"], "Nest");
    EXPECT_EQ(tab->p_presetGroupList()[1].groupName, "Roost") << "kept locally, shown at the next redraw";
    // The failed rename does not redraw the tabs, so the redraw is asked for here to make the kept
    // name visible.
    tab->UpdateGroupTabs();
    EXPECT_EQ(ShownTabs(), (std::vector<std::string>{"Favourites", "Roost"}));
}

// ---- The server's rules ----

TEST_F(NavPresetTabTest, TheServerKeepsSlotsAndRefusesWhatItCannotDo)
{
    // The answer's envelope code and its gold header ("" without one).
    const auto answer = [&](std::shared_ptr<Morwick::Http::HttpRequest> request)
    {
        // Any state from Done on ends the wait, not just Done itself.
        EXPECT_TRUE(PumpUntil([&] { return request->State() >= Morwick::Http::HttpRequestStates::Done; }));
        auto text = request->ResponseText();
        const json body = text && text.Value() ? json::parse(*text.Value()) : json();
        const auto headers =
            request->GetAllResponseHeaders().value_or(Morwick::Http::HttpRequest::HeaderMap{});
        const auto gold = Morwick::Http::HttpRequest::FindHeader(headers, "X-Vh-GOLD");
        return std::make_pair(body.value("cod", 0), gold.value_or(""));
    };
    // Captured by reference and given its new name only when the rename case is sent.
    NavPresetGroup group;
    group.groupId = 11;
    const auto preset = [](int64_t pid, int32_t slot, int32_t item) {
        return NavPreset{pid, 11, slot, item};
    };

    // The lobby's user record pays: 3000 gold buys NPE001 (1000) and NPE002 (2000), not NPE003.
    Serve({Group(11, 0, "Start", {Preset(1, 11, 0, 1100)})});
    (void)server->Control("POST", "game/lobby", {{"user", {{"unm", kMe}, {"gld", 3000}}}});
    struct Case
    {
        const char* name;
        // A function, so that each request goes out in its turn in the loop. Requests made while
        // the table is built would not wait for the answer before them.
        std::function<std::shared_ptr<Morwick::Http::HttpRequest>()> send;
        int cod;
        std::string gold;
    };
    // The order matters, as each case works on what the earlier ones left. 3000 less 1000 leaves
    // 2000, less 2000 leaves 0, and the third purchase has nothing to pay with. Only a purchase
    // that succeeds has a gold header. Slot 8 is the first past the valid 0 to 7.
    const std::vector<Case> cases{
        {"first group bought", [] { return NavPresetApi::addGroup("One"); }, 200, "2000"},
        {"second group bought", [] { return NavPresetApi::addGroup("Two"); }, 200, "0"},
        {"gold short", [] { return NavPresetApi::addGroup("Three"); }, 9313, ""},
        {"unknown preset", [&] { return NavPresetApi::changePresetItem(preset(77, 1, 1100)); }, 9311, ""},
        {"slot out of range", [&] { return NavPresetApi::changePresetItem(preset(0, 8, 1100)); }, 400, ""},
        {"emptied slot", [&] { return NavPresetApi::changePresetItem(preset(1, 0, 0)); }, 200, ""},
        {"unknown group",
         []
         {
             NavPresetGroup other;
             other.groupId = 99;
             return NavPresetApi::resetGroup(other);
         },
         9310, ""},
        {"renamed",
         [&]
         {
             group.groupName = "Renamed";
             return NavPresetApi::changeGroupName(group);
         },
         200, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(answer(c.send()), std::make_pair(c.cod, c.gold));
    }
    const json served = ServedGroups();
    // Start, One and Two. The purchase refused for lack of gold must not leave a group behind.
    ASSERT_EQ(served.size(), 3u);
    EXPECT_EQ(served[0]["gnm"], "Renamed");
    EXPECT_EQ(served[0]["ps"], json::array({Preset(1, 11, 0, 0)})) << "an emptied preset stays in its group";
    EXPECT_EQ(served[2]["gnm"], "Two");
    // A bought group is put at the end: after positions 0 and 1 comes 2.
    EXPECT_EQ(served[2]["gn"], 2);

    // Five groups: no more.
    json five = json::array();
    for (int n = 0; n < 5; ++n)
        five.push_back(Group(11 + n, n, "G"));
    // More than enough gold, so the refusal below can only be due to the number of groups.
    Serve(five, 100000);
    EXPECT_EQ(answer(NavPresetApi::addGroup("Six")).first, 9312);
    EXPECT_EQ(ServedGroups().size(), 5u);
}

// ---- The item browser ----

TEST_F(NavPresetTabTest, TheBrowserPagesItsListsAndSwitchesCategories)
{
    Serve({Group(11, 0, "Start")});
    Show();
    Tap(Cell(0), "Btn_Add");
    QeUIL_Dictionary_ItemView* view = Picker()->p_itemView();
    ASSERT_NE(view, nullptr);
    // Sub-tabs are kept when the category changes and surplus ones are hidden, so only active ones
    // are read. After the switch to food, two of the eight remain.
    const auto shownTabs = [&]
    {
        std::vector<std::string> labels;
        for (QeUITabButton* sub : view->p_listSubTab())
            if (sub->Owner()->ActiveSelf())
                labels.push_back(
                    sub->Owner()->FindDescendant("Label")->GetComponent<engine::ui::UILabel>()->Text());
        return labels;
    };
    // The dots stand for the pages and are reused in the same way, so the active ones are counted,
    // not the list.
    const auto shownDots = [&]
    {
        size_t count = 0;
        for (QeUI_Dot* dot : view->p_listDot())
            count += dot->Owner()->ActiveSelf() ? 1 : 0;
        return count;
    };
    EXPECT_EQ(shownTabs(),
              (std::vector<std::string>{"베기", "찌르기", "둔기", "던지기", "총", "활", "권법", "트랩"}));
    // Nine blades: two pages; the arrows stop at the ends.
    EXPECT_EQ(view->p_maxPage(), 2);
    EXPECT_EQ(shownDots(), 2u);
    view->OnClick_Btn_PageLeft();
    EXPECT_EQ(view->p_curPage(), 1);
    Tap(Picker()->Owner(), "Btn_RightCursor");
    EXPECT_EQ(view->p_curPage(), 2);
    EXPECT_EQ(ShownItems(view), (std::vector<int32_t>{1102}));
    view->OnClick_Btn_PageRigth();
    EXPECT_EQ(view->p_curPage(), 2);
    // Swipes turn the pages the same way: right to the page before, left to the next.
    Swipe({300, 300}, {600, 300});
    EXPECT_EQ(view->p_curPage(), 1);
    // Already on the first page, so a second swipe to the right must not lead to page 0.
    Swipe({300, 300}, {600, 300});
    EXPECT_EQ(view->p_curPage(), 1);
    Swipe({600, 300}, {300, 300});
    EXPECT_EQ(view->p_curPage(), 2);

    // The stab sub-tab lists stabs and the blade-and-stab weapon on one page.
    Tap(Picker()->Owner(), "SubTab_1");
    // Epic 1300 before uncommon 1600, although one is a blade-and-stab weapon and the other a
    // plain stab. Two items fit one page, hence one dot.
    EXPECT_EQ(ShownItems(view), (std::vector<int32_t>{1300, 1600}));
    EXPECT_EQ(shownDots(), 1u);
    // A sub-tab without items hides every cell and dot; the pages stay as they were.
    Tap(Picker()->Owner(), "SubTab_2");
    EXPECT_TRUE(ShownItems(view).empty());
    EXPECT_EQ(shownDots(), 0u);
    // Paging on an empty list must not bring back cells of the list shown before.
    view->OnClick_Btn_PageRigth();
    EXPECT_TRUE(ShownItems(view).empty());

    // Food right after: two sub-tabs, health selected and listed at once.
    Tap(Picker()->Owner(), "Tab_Food");
    EXPECT_EQ(shownTabs(), (std::vector<std::string>{"체력", "스태미너"}));
    EXPECT_EQ(ShownItems(view), (std::vector<int32_t>{3100}));
    EXPECT_EQ(view->p_curPage(), 1);
    // The other items: materials with the arrows of this map, sorted together.
    Tap(Picker()->Owner(), "Tab_Nomal");
    Tap(Picker()->Owner(), "SubTab_2");
    // The uncommon arrow 4200 comes before the common material 4100. Material 4300 is missing
    // because it belongs to another map.
    EXPECT_EQ(ShownItems(view), (std::vector<int32_t>{4200, 4100}));
    // Quick category switches still fill the new first sub-tab.
    view->OnClick_Tab_Armor();
    view->OnClick_Tab_Weapon();
    EXPECT_EQ(view->p_listSearchData().size(), 9u);
    // The weapons need eight sub-tabs. After several switches there are still eight, and still
    // eight cells, so neither list grows with use.
    EXPECT_EQ(view->p_listSubTab().size(), 8u) << "sub-tabs are reused";
    EXPECT_EQ(view->p_listSearchItem().size(), 8u);

    // Opened again it starts on the first page of the weapons and swipes; closed, swipes turn nothing.
    Picker()->SetData();
    EXPECT_EQ(view->p_curPage(), 1);
    Swipe({600, 300}, {300, 300});
    EXPECT_EQ(view->p_curPage(), 2);
    Picker()->Close();
    // Gives the popup time to finish closing before the swipe.
    RunFor(1.0);
    // On the second page a swipe to the right would lead back to the first if it were still
    // watched, so an unchanged page shows that the watcher is off.
    Swipe({300, 300}, {600, 300});
    EXPECT_EQ(view->p_curPage(), 2);
}

// Asks the static functions directly, without a server or a picker. The lists come whole and not
// in pages, which is why 1102 stands at the end of the blades here.
TEST_F(NavPresetTabTest, SearchTypesListWhatTheirSubTabsName)
{
    struct Case
    {
        SearchType type;
        std::string key;
        std::vector<int32_t> items;
    };
    // The order of the codes is part of the check. The last three values are not searches of their
    // own: a counter, None and a number cast to the enum. They have to give an empty key and an
    // empty list.
    const std::vector<Case> cases{
        {SearchType::BLADE, "베기", {1300, 1101, 1100, 1107, 1106, 1105, 1104, 1103, 1102}},
        {SearchType::STAB, "찌르기", {1300, 1600}},
        {SearchType::HEAD, "머리", {2100}},
        {SearchType::HEALTH, "체력", {3100}},
        {SearchType::STAMINA, "스태미너", {3200}},
        {SearchType::MATERIAL, "재료", {4200, 4100}},
        {SearchType::WeaponCount, "", {}},
        {SearchType::None, "", {}},
        {static_cast<SearchType>(40), "", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(QeUIL_Dictionary_ItemView::SubTabKey(c.type), c.key);
        std::vector<int32_t> codes;
        for (const ItemData* item : QeUIL_Dictionary_ItemView::SearchItems(c.type))
            codes.push_back(item->code);
        EXPECT_EQ(codes, c.items);
    }
}

} // namespace
