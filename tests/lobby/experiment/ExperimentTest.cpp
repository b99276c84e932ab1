// The experiment screen on its shipped layouts in the lobby scene: the perk-set list and its
// purchase against the test server's perk routes, the perk-set editor with its research mark and
// its one save on leaving, the potential tab's groups and countdowns, and the navigator presets tab
// the screen hosts. The game clock and the
// wall clock are virtual; while a test waits for the server, frames run without moving them.
#include "core/CoreComponents.h"
#include "data/GameDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/PerkDB.h"
#include "data/tables/ProductDB.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "lobby/shop/ShopComponents.h"
#include "lobby/experiment/ExperimentComponents.h"
#include "lobby/experiment/NavPresetComponents.h"
#include "lobby/experiment/QeUIL_Experiment.h"
#include "lobby/experiment/QeUIL_ExperimentPart_Perk.h"
#include "lobby/experiment/QeUIL_ExperimentPart_Potential.h"
#include "lobby/experiment/QeUIL_ExperimentPart_Preset.h"
#include "lobby/experiment/QeUIL_Experiment_Perk_Edit.h"
#include "lobby/experiment/QeUIL_Experiment_Perk_Edit_Select_Popup.h"
#include "lobby/experiment/ResearchMark.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/shop/QeUIL_Simple_Purchase_Popup.h"
#include "match/session/LobbyRoomFixture.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/CurrencyApi.h"
#include "net/http/HttpRequestFactory.h"
#include "services/QeGameManager.h"
#include "support/BoxRecorder.h"
#include "ui/kit/KitComponents.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIL_ExpiredTimeLabel.h"
#include "ui/widgets/QeUITabButton.h"
#include "ui/widgets/WidgetComponents.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{

using nlohmann::json;
namespace M = Varnholt::Model;
using namespace std::chrono_literals;
using PerkType = PerkDB::QeE_PERK_TYPE;

// The signed-in player's number. It is the "unm" of the server's records and the 501 at the end of
// the perk routes, so changing it means changing the URLs in the tests as well.
constexpr int64_t kMe = 501;

// Reads the shipped layout from the source tree. A missing file leaves an empty stream, on which
// json::parse throws, so a wrong name fails the test during SetUp.
json ContentTemplate(const std::string& name)
{
    std::ifstream in(std::string(VH_SOURCE_DIR) + "/content/lobby/UI/" + name + ".prefab");
    return json::parse(in);
}

// A main perk uses its category's number as its own id, as in 30000, and the normal perks of that
// category refer to it through category.
PerkData Perk(int32_t id, int32_t category, PerkType level, int32_t skill)
{
    PerkData row;
    row.id = id;
    row.category = category;
    row.level = static_cast<int32_t>(level);
    row.skill_id = skill;
    return row;
}

// A perk set in the form the server exchanges. The save test compares the server's record against
// the same keys, so the two have to stay in step.
json Preset(int64_t num, const std::string& name, int32_t category, int32_t first, int32_t second)
{
    return {{"pnm", num},   {"unm", kMe},    {"pnn", name}, {"cat", category},
            {"fst", first}, {"snd", second}, {"act", false}};
}

// The same set as the player's data holds it, without going through the server. The default perks
// match the rows of the perk table in SetUp, so a default set is complete.
PerkApi::PerkPreset Set(int64_t num, int32_t category = 30000, int32_t first = 30101, int32_t second = 30201)
{
    return PerkApi::PerkPreset(num, kMe, "Set " + std::to_string(num), category, first, second);
}

// The subType has to equal the type of a PotentialSkillData row, for instance "SPRINT", because
// that text is what the product and the skill id have in common.
M::Product PotentialProduct(const std::string& id, const std::string& subType)
{
    M::Product product;
    product.productId = id;
    product.purchaseMethod = M::PurchaseMethod::GEM;
    product.price = 10;
    product.goods = M::Goods(M::GoodsType::POTENTIAL_SKILL, subType, 1);
    return product;
}

// The play mode decides the group on the tab: the TEAM row ends up in the second list, the NORMAL
// and RANK rows in the first.
PotentialSkillData Potential(const std::string& type, int32_t skill, PlayMode mode)
{
    PotentialSkillData data;
    data.type = type;
    data.characterSpecialty = skill;
    data.playMode = mode;
    return data;
}

// Puts a signed-in player into the lobby with small perk, product and item tables, the shipped
// layouts and a local test server. Message boxes are recorded by the presenter instead of shown,
// so a test reads them there and answers them itself.
class ExperimentTest : public LobbyServerFixture
{
protected:
    void SetUp() override
    {
        EnterLobby(presenter);
        // The component types are registered before any screen is opened, since the layouts name
        // components that have to be known when their objects are built.
        engine::RegisterAnimComponents();
        RegisterCoreComponents();
        RegisterKitComponents();
        RegisterWidgetComponents();
        RegisterOverlayComponents();
        RegisterExperimentComponents();
        RegisterNavPresetComponents();
        auto layouts = std::make_shared<engine::MemoryAssetSource>("experimentLayouts");
        // Each name stands for a file under content/lobby/UI and also forms the asset's key with
        // ".prefab" added. A screen that needs a further layout needs its name here.
        for (const char* name :
             {"UIL_Experiment", "UIL_Experiment_PerkItem", "UIL_Experiment_Perk_Edit", "researchmark",
              "UIL_Experiment_Perk_Edit_Select_Popup", "UIL_Experiment_Perk_Edit_Select_Item",
              "UIL_Experiment_PotentialItem", "UIL_Simple_Purchase_Popup", "UIL_Experiment_Part_Preset",
              "UIL_Experiment_Preset_Item", "UIL_Experiment_Preset_Popup",
              "UIL_Experiment_Preset_Popup_DetailTab", "UIL_Experiment_Preset_Popup_Item", "UI_Dot"})
            layouts->AddAsset(
                std::string(name) + ".prefab",
                engine::ObjectTemplateFromJson(std::string(name) + ".prefab", ContentTemplate(name)));
        Resources().AddBundle(layouts);
        // Answers from the test server count as the game server's, so their currency headers apply.
        Morwick::Http::HttpRequestFactory::SetHeader(std::string("127.0.0.1"),
                                                     std::string(CurrencyApi::SessionHeaderName),
                                                     std::string("test-session"));
        SignIn("Wren", kMe, 1200);
        auto perks = std::make_shared<PerkDB>();
        // The rows are not in display order: category 30000 stands before 10000, and 30101 with
        // skill 30120 before 30102 with skill 30110. The tests on ordering therefore cannot pass
        // by table order alone.
        perks->data_list = {
            Perk(30000, 30000, PerkType::Main, 7031),      Perk(10000, 10000, PerkType::Main, 7011),
            Perk(30101, 30000, PerkType::Normal_1, 30120), Perk(30102, 30000, PerkType::Normal_1, 30110),
            Perk(30201, 30000, PerkType::Normal_2, 30210), Perk(10101, 10000, PerkType::Normal_1, 10110),
            Perk(10102, 10000, PerkType::Normal_1, 10120), Perk(10201, 10000, PerkType::Normal_2, 10210)};
        GameDB::perk = perks;
        auto products = std::make_shared<ProductDB>();
        // One product for each of the eight sets a player can own, where the index is the number
        // of sets already owned.
        for (int index = 0; index < 8; ++index)
        {
            M::Product product;
            product.productId = QeUIL_ExperimentPart_Perk::NextPerkProductId(index);
            product.purchaseMethod = M::PurchaseMethod::GOLD;
            // Prices rise by 500 from 500 to 4000, except that index 3 costs 2000.5 instead of
            // 2000, which gives the list test a price that has to be rounded.
            product.price = index == 3 ? 2000.5f : 500.0f * static_cast<float>(index + 1);
            products->products.push_back(product);
        }
        // These are not in order of product id either. Sorted they run basic, detect, sprint,
        // team, the order the potential tab is expected to show within its groups.
        products->products.push_back(PotentialProduct("potential_team", "WIDE_HEAL"));
        products->products.push_back(PotentialProduct("potential_basic", "BASIC"));
        products->products.push_back(PotentialProduct("potential_detect", "DETECT"));
        products->products.push_back(PotentialProduct("potential_sprint", "SPRINT"));
        products->potentialSkills = {
            Potential("BASIC", 6001, PlayMode::NORMAL), Potential("DETECT", 14050, PlayMode::NORMAL),
            Potential("SPRINT", 14060, PlayMode::RANK), Potential("WIDE_HEAL", 14090, PlayMode::TEAM)};
        GameDB::product = products;
        // The items the navigator presets hold.
        ItemDB::Model items;
        // The two codes are the ones the presets test puts into its groups; a slot's code has to
        // be found in this table to become an item.
        for (int32_t code : {1100, 3100})
        {
            ItemData item;
            item.code = code;
            item.itemTypeCode = static_cast<int32_t>(code == 1100 ? ItemType::WEAPON : ItemType::HEALTH_FOOD);
            item.itemGrade = ItemGrade::COMMON;
            items.items.push_back(item);
        }
        GameDB::item = std::make_shared<const ItemDB>(std::move(items));
    }
    // The tables are shared by the whole program, so they are cleared for the next test. The
    // request factory is reset too, which drops the session header set for 127.0.0.1.
    void TearDown() override
    {
        GameDB::perk.reset();
        GameDB::product.reset();
        GameDB::item.reset();
        Morwick::Http::HttpRequestFactory::ResetForTests();
        LeaveLobby();
    }
    // Forgets each manager instance these tests use, so that no open screen, popup or player data
    // is carried into another test.
    void ResetManagers() override
    {
        QeGameManager::ResetInstanceForTests();
        QeUIManager::ResetInstanceForTests();
        QeUIPopupManager::ResetInstanceForTests();
        QeNetworkManager::ResetInstanceForTests();
        QePlayerInfo::ResetInstanceForTests();
    }

    // The server's lobby state for this player: the sets and potentials given, the gold.
    void ServeLobby(const json& presets, const json& potentials = json::array(), int gold = 1500)
    {
        json sets = presets;
        // The gold is set on the player as well as on the server. The client compares its own
        // figure with the price before asking, while the answer to a purchase carries the server's
        // balance, so both have to start equal.
        QePlayerInfo::Instance().p_user()->gold = gold;
        // The server's products are those sold after one set and after three. A test that buys
        // with another number of sets needs its product added here.
        server->Control("POST", "game/lobby",
                        {{"user", {{"unm", kMe}, {"gld", gold}}},
                         {"perkPresets", sets},
                         {"potentialSkills", potentials},
                         {"products",
                          {{{"pid", "PPE001"}, {"pm", 2}, {"pri", 1000}},
                           {{"pid", "PPE003"}, {"pm", 2}, {"pri", 2000.5}}}}});
    }
    // A failed ASSERT leaves only this helper and not the test that called it, so the test would
    // go on with screen or perkPart still unset.
    void OpenExperiment(QeE_UI_PART part = QeE_UI_PART::L_Experiment_Perk)
    {
        QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Experiment, part);
        screen = QeUIManager::Instance().p_experimentUI();
        ASSERT_NE(screen, nullptr) << logs->Text();
        perkPart = screen->p_partPerk();
        ASSERT_NE(perkPart, nullptr);
    }
    // The sets go into the player's data before the screen opens, so the list has them from its
    // first display.
    void ShowSets(const std::vector<PerkApi::PerkPreset>& sets)
    {
        QePlayerInfo::Instance().p_perkPresetList = sets;
        OpenExperiment();
    }
    QeUIL_Experiment_Perk_Edit* Editor() const { return QeUIManager::Instance().p_experimentPerkEditUI(); }
    QeUIL_Simple_Purchase_Popup* PurchasePopup() const
    {
        return QeUIPopupManager::Instance().p_simplePurchase();
    }
    QeUIL_Experiment_Perk_Edit_Select_Popup* SelectPopup() const
    {
        return QeUIPopupManager::Instance().p_perkSelect();
    }

    // The cells shown, each as its set's number or 0 for the empty cell.
    std::vector<int64_t> Cells() const
    {
        // Walks all cells, including ones left over from an earlier, longer list, so a caller that
        // shortened the list has to cut the result.
        std::vector<int64_t> cells;
        for (const auto& cell : perkPart->p_items())
            cells.push_back(cell->p_perk() ? cell->p_perk()->num : 0);
        return cells;
    }
    // Gives -1 when nothing is selected. The loop runs to the end on purpose of its check:
    // stopping at the first selected cell would let a second one go unnoticed.
    int SelectedCell() const
    {
        int selected = -1;
        for (size_t index = 0; index < perkPart->p_items().size(); ++index)
        {
            if (perkPart->p_items()[index]->IsSelected())
            {
                EXPECT_EQ(selected, -1) << "one cell selected at most";
                selected = static_cast<int>(index);
            }
        }
        return selected;
    }

    std::vector<std::string> Urls()
    {
        std::vector<std::string> urls;
        // The log stays in a named variable because the loop below refers into it.
        const json log = server->Control("GET", "requests");
        for (const json& request : log["requests"])
            urls.push_back(request["url"].get<std::string>());
        return urls;
    }
    // Compares the whole logged URL, so the "/api" prefix and the player's number have to be
    // given.
    int Count(const std::string& url)
    {
        const std::vector<std::string> urls = Urls();
        return static_cast<int>(std::count(urls.begin(), urls.end(), url));
    }
    // Runs frames for a moment of real time, so that an answer that would come has come.
    void Settle()
    {
        // Uses the real clock, since the frames here have zero length and the virtual clocks stand
        // still. The 150 ms matter for checks that something did not happen, which would otherwise
        // pass simply by looking too early.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
        (void)vhtest::PumpUntil([&] { return std::chrono::steady_clock::now() > until; },
                                [this] { Step(0.0); });
    }
    // Answers the latest box and forgets it.
    void Answer(ApiBoxAnswer answer)
    {
        ASSERT_FALSE(presenter->boxes.empty());
        // The box is copied and removed before its handler runs. A handler may raise another box,
        // and that one then remains as the latest instead of being removed in its place.
        ApiBox box = presenter->boxes.back();
        presenter->boxes.pop_back();
        if (box.handler)
            box.handler(answer);
    }
    // An empty text stands for no box, so comparing with a message fails cleanly instead of
    // reading from an empty list.
    std::string LastBox() const
    {
        return presenter->boxes.empty() ? std::string() : presenter->boxes.back().message;
    }
    // Moves the wall clock and runs a frame, as the countdowns read it.
    void Tick(std::chrono::system_clock::duration step)
    {
        // Only the wall clock moves; the frames have zero length, so animations and game timers
        // stay where they are. The second frame covers reactions that follow one frame after a
        // countdown ends.
        services.WallClock().Advance(step);
        Step(0.0);
        Step(0.0);
    }
    // Picks the perk of that id in the open selection popup.
    void Pick(int32_t id)
    {
        // Collects the main cells and the active normal cells and clicks the one that is really
        // visible. It goes through the cell's own click handler, so the popup passes the choice to
        // the editor as it would for a player.
        QeUIL_Experiment_Perk_Edit_Select_Popup* popup = SelectPopup();
        ASSERT_TRUE(popup->IsOpen());
        std::vector<QeUIL_Experiment_Perk_Edit_Select_Item*> cells = popup->MainItems();
        for (const auto& cell : popup->p_normalItems())
            if (cell && cell->Owner()->ActiveSelf())
                cells.push_back(cell.Get());
        for (QeUIL_Experiment_Perk_Edit_Select_Item* cell : cells)
        {
            // The popup keeps its main and normal cells side by side. A cell can be active itself
            // while the part it belongs to is hidden, so the whole chain of parents has to be
            // active.
            if (cell->Owner()->ActiveInHierarchy() && cell->p_perk().id == id)
            {
                cell->OnClick_Btn();
                // Leaves at once, because the click closes the popup and the remaining cells no
                // longer matter.
                return;
            }
        }
        FAIL() << "no shown cell offers perk " << id;
    }
    // Inactive cells are skipped: the popup keeps cells from a longer earlier list and hides those
    // it does not need.
    std::vector<int32_t> OfferedNormals() const
    {
        std::vector<int32_t> ids;
        for (const auto& cell : SelectPopup()->p_normalItems())
            if (cell && cell->Owner()->ActiveSelf())
                ids.push_back(cell->p_perk().id);
        return ids;
    }

    // Being a member, it is in place before SetUp runs and stays until after TearDown, so both
    // work with the fake clocks.
    engine::ScopedFakeServices services;
    std::shared_ptr<vhtest::LoadingBoxRecorder> presenter = std::make_shared<vhtest::LoadingBoxRecorder>();
    QeUIL_Experiment* screen = nullptr;
    // Stays null until OpenExperiment has run, which the list test uses to open the screen once
    // and then reuse it.
    QeUIL_ExperimentPart_Perk* perkPart = nullptr;
};

// ---- The perk-set list ----

TEST_F(ExperimentTest, TheListHasOneEmptyCellBelowEightSetsAndSellsTheNextSetByItsNumber)
{
    struct Case
    {
        int sets;
        std::vector<int64_t> cells;
        const char* product; // the empty cell's product; null without an empty cell
        const char* price;
    };
    // With no set the empty cell stands alone and costs 500; with three sets it follows them at
    // index 3; with eight, the maximum, there is none and so nothing to sell.
    const Case cases[] = {
        {0, {0}, "PPE000", "500"},
        {3, {1, 2, 3, 0}, "PPE003", "2000"}, // 2000.5 rounds to the even neighbour
        {8, {1, 2, 3, 4, 5, 6, 7, 8}, nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sets);
        std::vector<PerkApi::PerkPreset> sets;
        for (int index = 1; index <= c.sets; ++index)
            sets.push_back(Set(index));
        QePlayerInfo::Instance().p_perkPresetList = sets;
        if (perkPart == nullptr)
            OpenExperiment();
        // Without a wanted selection the list selects its first set, and nothing when there are no
        // sets.
        perkPart->SetData(QePlayerInfo::Instance().p_perkPresetList, std::nullopt);
        // Cells made for a longer list stay; the ones asked for lead.
        std::vector<int64_t> shown = Cells();
        shown.resize(c.cells.size());
        EXPECT_EQ(shown, c.cells);
        EXPECT_EQ(QeUIL_ExperimentPart_Perk::p_curDataCount(), c.sets);
        EXPECT_EQ(SelectedCell(), c.sets > 0 ? 0 : -1);
        if (c.product == nullptr)
        {
            EXPECT_EQ(perkPart->p_items().size(), 8u) << "no ninth cell to buy with";
            continue;
        }
        // The sets fill the indices 0 to c.sets - 1, so c.sets is the index of the empty cell.
        // Clicking it opens the confirmation instead of selecting it.
        perkPart->p_items()[c.sets]->OnClick();
        QeUIL_Simple_Purchase_Popup* popup = PurchasePopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->Owner()->ActiveSelf());
        EXPECT_EQ(popup->p_data().message, "HV_PERK_20");
        EXPECT_EQ(popup->p_data().price, c.price);
        EXPECT_EQ(popup->p_data().purchaseMethod, M::PurchaseMethod::GOLD);
        // The popup's data was checked above; this reads the label on the button, so a price that
        // never reached the screen is noticed.
        EXPECT_EQ(popup->Owner()
                      ->FindDescendant("Button_Purchase")
                      ->FindDescendant("Label")
                      ->GetComponent<engine::ui::UILabel>()
                      ->Text(),
                  c.price);
        // The next case clicks an empty cell again and must not find this popup's content still
        // open.
        popup->Close();
    }
}

TEST_F(ExperimentTest, PricesRoundHalfToEven)
{
    // The halves are exact in a float, so they are true ties and go to the even neighbour: 2.5 to
    // 2, 3.5 to 4, 0.5 to 0. The other values, such as 999.4 and 1.6, round to the nearest as
    // usual.
    const std::pair<float, int64_t> cases[] = {{2.5f, 2},     {3.5f, 4}, {2000.5f, 2000}, {2001.5f, 2002},
                                               {999.4f, 999}, {0.5f, 0}, {1000.0f, 1000}, {1.6f, 2}};
    for (const auto& [price, rounded] : cases)
        EXPECT_EQ(QeUIL_ExperimentPart_Perk::RoundPrice(price), rounded) << price;
}

TEST_F(ExperimentTest, TooLittleGoldOffersTheShopAndItsCancelChangesNothing)
{
    // The player has 900 gold, and the second set costs 1000.
    ServeLobby(json::array({Preset(1, "A", 30000, 30101, 30201)}), json::array(), 900);
    ShowSets({Set(1)});
    perkPart->p_items()[1]->OnClick();
    // The shortage is found on the client, so the box is there at once and no wait for an answer
    // is needed.
    PurchasePopup()->OnClick_Btn_Purchase();
    ASSERT_EQ(presenter->boxes.size(), 1u);
    const ApiBox& box = presenter->boxes.back();
    EXPECT_EQ(box.message, "금화부족");
    EXPECT_EQ(box.title, std::optional<std::string>("알림"));
    EXPECT_EQ(box.kind, ApiBoxKind::OK_CANCEL);
    EXPECT_EQ(box.textOK, "구매하기");
    EXPECT_EQ(box.textCancel, "취소");
    EXPECT_FALSE(QeUIPopupManager::Instance().GetActivePopup<QeUIL_Simple_Purchase_Popup>())
        << "the confirmation closed";

    Answer(ApiBoxAnswer::CANCEL);
    Settle();
    // Checked after Settle, so a request sent in spite of the cancel would have reached the log.
    EXPECT_EQ(Count("/api/perk/new/501"), 0);
    EXPECT_EQ(QeUIManager::Instance().p_curUIScene(), QeE_UI_SCENE::L_Experiment);
    EXPECT_EQ(Cells(), (std::vector<int64_t>{1, 0}));
    EXPECT_EQ(SelectedCell(), 0);

    // Its "구매하기" opens the shop on the gold-and-gem tab.
    RegisterShopComponents();
    // The cancelled attempt must leave the list usable, so the same cell leads to the same offer a
    // second time.
    perkPart->p_items()[1]->OnClick();
    PurchasePopup()->OnClick_Btn_Purchase();
    Answer(ApiBoxAnswer::OK);
    Settle();
    EXPECT_EQ(QeUIManager::Instance().p_curUIScene(), QeE_UI_SCENE::L_Shop) << logs->Text();
    EXPECT_EQ(QeUIManager::Instance().p_curUIPart(), QeE_UI_PART::L_Shop_IAP);
}

TEST_F(ExperimentTest, ABoughtSetCostsItsGoldAndOpensEmptyInTheEditor)
{
    // ServeLobby gives 1500 gold by default. With one set owned the next costs 1000, which leaves
    // the 500 checked below.
    ServeLobby(json::array({Preset(5011, "Mine", 30000, 30101, 30201)}));
    ShowSets({PerkApi::PerkPreset(5011, kMe, "Mine", 30000, 30101, 30201)});
    perkPart->p_items()[1]->OnClick();
    EXPECT_EQ(PurchasePopup()->p_data().price, "1000");
    PurchasePopup()->OnClick_Btn_Purchase();
    // The success box appears only once the server has answered, so frames run until a box is
    // there.
    ASSERT_TRUE(PumpUntil([&] { return !presenter->boxes.empty(); })) << logs->Text();
    EXPECT_EQ(LastBox(), "상품 구매 성공");
    EXPECT_EQ(Count("/api/perk/new/501"), 1);
    EXPECT_EQ(QePlayerInfo::Instance().p_user()->gold, 500) << "the answer's gold header is the new balance";
    ASSERT_TRUE(QePlayerInfo::Instance().p_perkPresetList.has_value());
    ASSERT_EQ(QePlayerInfo::Instance().p_perkPresetList->size(), 2u);
    // The server chooses the new set's number, so it is read from the end of the list instead of
    // being assumed.
    const int64_t bought = QePlayerInfo::Instance().p_perkPresetList->back().num;

    // The editor opens from the box's handler, so the scene does not change until the box is
    // answered.
    Answer(ApiBoxAnswer::OK);
    EXPECT_EQ(QeUIManager::Instance().p_curUIScene(), QeE_UI_SCENE::L_Experiment_Perk_Edit);
    QeUIL_Experiment_Perk_Edit* editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetPerk().num, bought);
    // Category 0 means that no main perk has been chosen. The half transparent right side and the
    // mark's "stay" state below show the same condition on screen.
    EXPECT_EQ(editor->GetPerk().category, 0);
    EXPECT_FALSE(editor->p_isSetPerkMain());
    EXPECT_EQ(editor->p_isSetPerkNormals(), (std::array<bool, 2>{false, false}));
    EXPECT_FLOAT_EQ(
        editor->Owner()->FindDescendant("RightInfo")->GetComponent<engine::ui::UIWidget>()->Alpha(), 0.5f);
    ASSERT_NE(editor->p_researchMark(), nullptr);
    EXPECT_EQ(editor->p_researchMark()->p_animator()->CurrentState(), "stay");

    // The normal slots refuse until a main perk is chosen.
    editor->OnClick_Btn_PerkIconNormal1();
    EXPECT_EQ(LastBox(), "HV_PERK_21");
    EXPECT_EQ(presenter->boxes.back().kind, ApiBoxKind::ERROR_OK);
    EXPECT_FALSE(SelectPopup()->IsOpen());
}

TEST_F(ExperimentTest, ARefusedPurchaseKeepsTheList)
{
    ServeLobby(json::array({Preset(1, "A", 30000, 30101, 30201)}));
    // Makes the server refuse this route with status 500; the rest of its lobby still answers.
    server->Control("POST", "game/lobby/fail", {{"route", "/perk/new/{n}"}, {"status", 500}});
    ShowSets({Set(1)});
    perkPart->p_items()[1]->OnClick();
    PurchasePopup()->OnClick_Btn_Purchase();
    // The server logs a request on arrival, before the client has handled the answer. Waiting for
    // the loading display to go as well makes sure the refusal has been dealt with.
    ASSERT_TRUE(PumpUntil([&] { return Count("/api/perk/new/501") == 1 && !presenter->LoadingShown(); }));
    Settle();
    EXPECT_EQ(QeUIManager::Instance().p_curUIScene(), QeE_UI_SCENE::L_Experiment);
    EXPECT_EQ(Cells(), (std::vector<int64_t>{1, 0}));
    EXPECT_EQ(QePlayerInfo::Instance().p_perkPresetList->size(), 1u);
    // A refusal may raise a box of its own, so the test does not require an empty list, only that
    // none of the boxes reports success.
    for (const ApiBox& box : presenter->boxes)
        EXPECT_NE(box.message, "상품 구매 성공");
}

TEST_F(ExperimentTest, TheSimplePurchasePopupShowsItsLayoutAndRunsItsActionFromItsButtonsOnly)
{
    OpenExperiment();
    QeUIL_Simple_Purchase_Popup* popup = PurchasePopup();
    ASSERT_NE(popup, nullptr);
    engine::SceneObject* root = popup->Owner();
    auto shown = [root](const char* name) { return root->FindDescendant(name)->ActiveSelf(); };
    // A null icon means the icon is not looked at, while an empty one is a real expectation: a
    // free price shows no sprite name.
    struct Case
    {
        const char* name;
        std::optional<std::string> atlas;
        std::string price;
        bool isFree;
        bool picture, onlyMessage, priceButton, okButton;
        const char* icon;
    };
    // The atlas chooses the layout, with or without a picture, and an empty price chooses the OK
    // button over the price button. The two choices are independent, so each case checks both
    // pairs of objects.
    const Case cases[] = {
        {"message and gold price", std::nullopt, "300", false, false, true, true, false, "Common_Icon_Gold"},
        {"picture and free price", std::string("Common"), "0", true, true, false, true, false, ""},
        {"no price: OK", std::nullopt, "", false, false, true, false, true, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        int ran = 0;
        QeUIL_Simple_Purchase_Popup::PopupData data;
        data.message = "Buy it?";
        data.atlas = c.atlas;
        data.spriteName = "Lobby_Icon";
        data.purchaseMethod = M::PurchaseMethod::GOLD;
        data.price = c.price;
        data.isFree = c.isFree;
        // The callback refers to this round's counter, which is fine because the popup is used and
        // closed before the round ends.
        data.callback = [&ran] { ++ran; };
        popup->SetData(data);
        EXPECT_EQ(shown("IncludeImage"), c.picture);
        EXPECT_EQ(shown("OnlyMessage"), c.onlyMessage);
        EXPECT_EQ(shown("Button_Purchase"), c.priceButton);
        EXPECT_EQ(shown("Button_OK"), c.okButton);
        EXPECT_FALSE(shown("GRP"));
        engine::SceneObject* layout = root->FindDescendant(c.picture ? "IncludeImage" : "OnlyMessage");
        EXPECT_EQ(layout->FindDescendant("Label_Message")->GetComponent<engine::ui::UILabel>()->Text(),
                  "Buy it?");
        if (c.icon != nullptr)
        {
            EXPECT_EQ(root->FindDescendant("Button_Purchase")
                          ->FindDescendant("Sprite_Icon")
                          ->GetComponent<engine::ui::UISprite>()
                          ->SpriteName(),
                      c.icon);
        }
        // Both buttons are served by this one handler, so it is also what the OK case calls.
        popup->OnClick_Btn_Purchase();
        EXPECT_EQ(ran, 1);
        EXPECT_FALSE(QeUIPopupManager::Instance().GetActivePopup<QeUIL_Simple_Purchase_Popup>());
    }
    // The back key closes it without the action.
    int ran = 0;
    QeUIL_Simple_Purchase_Popup::PopupData data;
    data.price = "5";
    data.callback = [&ran] { ++ran; };
    popup->SetData(data);
    // True means that the popup took the back key. The callback must not have run, because backing
    // out is a refusal.
    EXPECT_TRUE(QeUIPopupManager::Instance().OnBack());
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(QeUIPopupManager::Instance().GetActivePopup<QeUIL_Simple_Purchase_Popup>());
}

// ---- The editor ----

TEST_F(ExperimentTest, PickingPerksBuildsTheSetAndAMainPerkEmptiesTheNormals)
{
    ShowSets({Set(1)});
    // With true the editor opens the set with its number and name but without its perks, so all
    // three have to be picked. Without the argument it opens with the perks the set already has.
    perkPart->OnClick_Btn_Edit(true);
    QeUIL_Experiment_Perk_Edit* editor = Editor();
    ASSERT_NE(editor, nullptr);

    editor->OnClick_Btn_PerkIcon();
    ASSERT_TRUE(SelectPopup()->IsOpen());
    std::vector<int32_t> mains;
    for (QeUIL_Experiment_Perk_Edit_Select_Item* cell : SelectPopup()->MainItems())
        mains.push_back(cell->p_perk().id);
    EXPECT_EQ(mains, (std::vector<int32_t>{10000, 30000})) << "main perks by category";
    Pick(30000);
    // Closing may fade out, so the popup can still be active for a moment. What must not occur is
    // an active popup with no fade running.
    EXPECT_FALSE(SelectPopup()->Owner()->ActiveSelf() && SelectPopup()->FadeControl() == nullptr);
    EXPECT_TRUE(editor->p_isSetPerkMain());
    EXPECT_EQ(editor->GetPerk().category, 30000);
    EXPECT_EQ(editor->p_researchMark()->p_animator()->CurrentState(), "red") << "group 3 plays red";
    EXPECT_FLOAT_EQ(
        editor->Owner()->FindDescendant("RightInfo")->GetComponent<engine::ui::UIWidget>()->Alpha(), 1.0f);

    editor->OnClick_Btn_PerkIconNormal1();
    // Perk 30102 has skill 30110 and perk 30101 has skill 30120, so the order is the reverse of
    // the perk ids. Only normal perks of category 30000 for the first slot are offered.
    EXPECT_EQ(OfferedNormals(), (std::vector<int32_t>{30102, 30101})) << "by skill id";
    Pick(30101);
    editor->OnClick_Btn_PerkIconNormal2();
    EXPECT_EQ(OfferedNormals(), (std::vector<int32_t>{30201}))
        << "the longer first list's extra cell is hidden";
    Pick(30201);
    EXPECT_EQ(editor->GetPerk().baseFirst, 30101) << "the second pick keeps the first";
    EXPECT_EQ(editor->GetPerk().baseSecond, 30201);
    EXPECT_EQ(editor->p_isSetPerkNormals(), (std::array<bool, 2>{true, true}));

    // The same main perk again starts the normal slots afresh.
    editor->OnClick_Btn_PerkIcon();
    // Choosing a main perk always empties the normal slots, even if it is the one already chosen,
    // so the order main first and normals after it matters to every caller.
    Pick(30000);
    EXPECT_EQ(editor->GetPerk().baseFirst, 0);
    EXPECT_EQ(editor->GetPerk().baseSecond, 0);
    EXPECT_EQ(editor->p_isSetPerkNormals(), (std::array<bool, 2>{false, false}));
    // Only the perks start afresh; the number and the name identify the set and survive.
    EXPECT_EQ(editor->GetPerk().num, 1);
    EXPECT_EQ(editor->GetPerk().name, "Set 1");
}

TEST_F(ExperimentTest, TheResearchMarkPlacesItsDrawingOnItsFourEvents)
{
    ShowSets({Set(1)});
    perkPart->OnClick_Btn_Edit();
    ResearchMark* mark = Editor()->p_researchMark();
    ASSERT_NE(mark, nullptr);
    struct Case
    {
        const char* event;
        engine::Vector3 position;
        float scale;
    };
    const Case cases[] = {{"redpos", {-1.2f, 1.7f, 1}, 279},
                          {"bluepos", {1.1f, 9.6f, 1}, 275},
                          {"purplepos", {0.7f, 9.2f, 1}, 265},
                          {"greenpos", {1.2f, -1.8f, 1}, 255}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.event);
        // Through the animator, as its clips call them: by name, through the allow-list.
        ASSERT_TRUE(mark->p_animator()->FireEvent(c.event));
        const engine::SceneObject* drawables = mark->p_drawables();
        EXPECT_FLOAT_EQ(drawables->LocalPosition().x, c.position.x);
        EXPECT_FLOAT_EQ(drawables->LocalPosition().y, c.position.y);
        EXPECT_FLOAT_EQ(drawables->LocalPosition().z, c.position.z);
        EXPECT_FLOAT_EQ(drawables->LocalScale().x, c.scale);
        EXPECT_FLOAT_EQ(drawables->LocalScale().y, c.scale);
        // The drawing is scaled in x and y alone; z stays at 1.
        EXPECT_FLOAT_EQ(drawables->LocalScale().z, 1.0f);
    }
    // A group's clip places the drawing itself once it plays.
    mark->PlayAnimation(ResearchMark::AnimationName::green);
    Step(0.1);
    Step(0.1);
    EXPECT_FLOAT_EQ(mark->p_drawables()->LocalScale().x, 255.0f);
}

TEST_F(ExperimentTest, RenamingSendsNothingAndLeavingWithAMissingPerkStays)
{
    ServeLobby(json::array({Preset(1, "A", 30000, 30101, 30201)}));
    ShowSets({Set(1)});
    // Opens the set without its perks, which is the missing-perk condition the second half of the
    // test needs.
    perkPart->OnClick_Btn_Edit(true);
    QeUIL_Experiment_Perk_Edit* editor = Editor();
    // The new name is kept in the editor and confirmed by a box, and it would reach the server
    // only with the save on leaving.
    editor->ChangedCustomName("Lab notes");
    EXPECT_EQ(LastBox(), "HV_PERK_23");
    EXPECT_EQ(editor->GetPerk().name, "Lab notes");
    EXPECT_EQ(
        editor->Owner()->FindDescendant("Label_CustomName")->GetComponent<engine::ui::UILabel>()->Text(),
        "Lab notes");

    // Leaving is where the save would happen. An incomplete set is refused with a box instead, and
    // the player stays in the editor.
    QeUIManager::Instance().OnBack();
    EXPECT_EQ(LastBox(), "HV_PERK_12");
    Settle();
    // The zero covers both steps, the rename and the attempt to leave.
    EXPECT_EQ(Count("/api/perk/set/501"), 0) << "nothing is sent with a perk missing";
    EXPECT_EQ(QeUIManager::Instance().p_curUIScene(), QeE_UI_SCENE::L_Experiment_Perk_Edit);
}

TEST_F(ExperimentTest, LeavingSavesOnceAndTheListKeepsTheSavedSetSelected)
{
    // The numbers 3, 5 and 7 differ from the list positions 0, 1 and 2, so mixing up a set's
    // number with its cell would show.
    ServeLobby(json::array({Preset(3, "A", 30000, 30101, 30201), Preset(5, "B", 30000, 30101, 30201),
                            Preset(7, "C", 30000, 30101, 30201)}));
    ShowSets({Set(3), Set(5), Set(7)});
    perkPart->p_items()[1]->OnClick();
    perkPart->OnClick_Btn_Edit();
    QeUIL_Experiment_Perk_Edit* editor = Editor();
    EXPECT_EQ(editor->GetPerk().num, 5);
    EXPECT_EQ(editor->p_researchMark()->p_animator()->CurrentState(), "red");
    editor->ChangedCustomName("Night shift");
    editor->OnClick_Btn_PerkIcon();
    // The main perk has to be picked before the normal ones, because picking it empties both
    // slots.
    Pick(10000);
    editor->OnClick_Btn_PerkIconNormal1();
    Pick(10102);
    editor->OnClick_Btn_PerkIconNormal2();
    Pick(10201);

    QeUIManager::Instance().OnBack();
    ASSERT_TRUE(
        PumpUntil([&] { return QeUIManager::Instance().p_curUIScene() == QeE_UI_SCENE::L_Experiment; }))
        << logs->Text();
    // Without this pause a second save sent shortly after the first would not be counted yet.
    Settle();
    EXPECT_EQ(Count("/api/perk/set/501"), 1);
    const json saved = server->Control("GET", "game/lobby")["perkUpdates"];
    ASSERT_EQ(saved.size(), 1u);
    // Compares the complete record, so the untouched fields, number, owner and "act", have to
    // arrive unchanged next to the edited ones.
    EXPECT_EQ(saved[0], (json{{"pnm", 5},
                              {"unm", kMe},
                              {"pnn", "Night shift"},
                              {"cat", 10000},
                              {"fst", 10102},
                              {"snd", 10201},
                              {"act", false}}));
    EXPECT_EQ(editor->p_researchMark()->p_animator()->CurrentState(), "stay");
    EXPECT_EQ(QeUIManager::Instance().p_curUIPart(), QeE_UI_PART::L_Experiment_Perk);
    EXPECT_EQ(Cells(), (std::vector<int64_t>{3, 5, 7, 0}));
    // The saved set is number 5 at index 1. Falling back to the first set would give 0, which is
    // what the change of tabs below does on purpose.
    EXPECT_EQ(SelectedCell(), 1) << "the saved set stays selected";
    EXPECT_EQ(perkPart->p_selectedPerk()->category, 10000);

    // Another tab and back starts from the first set.
    screen->OnClick_Tab(QeE_UI_PART::L_Experiment_Potential);
    Settle();
    screen->OnClick_Tab(QeE_UI_PART::L_Experiment_Perk);
    EXPECT_EQ(SelectedCell(), 0);
}

TEST_F(ExperimentTest, AFailedSaveKeepsTheEditorOpenWithItsChanges)
{
    ServeLobby(json::array({Preset(1, "A", 30000, 30101, 30201)}));
    server->Control("POST", "game/lobby/fail", {{"route", "/perk/set/{n}"}, {"status", 500}});
    ShowSets({Set(1)});
    perkPart->OnClick_Btn_Edit();
    QeUIL_Experiment_Perk_Edit* editor = Editor();
    // Opened without the argument, the editor still has the main perk and the second normal one,
    // so one pick is enough for a complete set that can be sent.
    editor->OnClick_Btn_PerkIconNormal1();
    Pick(30102);
    QeUIManager::Instance().OnBack();
    // One request in the log and no loading display mean that the failed answer has been handled.
    ASSERT_TRUE(PumpUntil([&] { return Count("/api/perk/set/501") == 1 && !presenter->LoadingShown(); }));
    Settle();
    EXPECT_EQ(QeUIManager::Instance().p_curUIScene(), QeE_UI_SCENE::L_Experiment_Perk_Edit);
    // The editor works on its own copy of the set: it keeps the changed 30102 so the player can
    // try again, while the list keeps 30101 until a save succeeds.
    EXPECT_EQ(editor->GetPerk().baseFirst, 30102);
    EXPECT_EQ(QePlayerInfo::Instance().p_perkPresetList->front().baseFirst, 30101)
        << "the player's sets as before";
}

TEST_F(ExperimentTest, ThePresetsTabOfTheScreenShowsTheServersGroups)
{
    (void)server->Control("POST", "game/navpreset",
                          {{"prefix", "/api"},
                           {"navPresetGroups",
                            {{{"gid", 11},
                              {"un", kMe},
                              {"gn", 0},
                              {"gnm", "Start"},
                              {"ps",
                               {{{"pid", 1}, {"gid", 11}, {"sn", 0}, {"itm", 1100}},
                                {{"pid", 2}, {"gid", 11}, {"sn", 3}, {"itm", 3100}}}}},
                             {{"gid", 12},
                              {"un", kMe},
                              {"gn", 1},
                              {"gnm", "Blades"},
                              {"ps", {{{"pid", 3}, {"gid", 12}, {"sn", 1}, {"itm", 1100}}}}}}}});
    // The screen opens on the perk tab, so the presets tab is part of the layout but inactive
    // until its button is pressed.
    OpenExperiment();
    QeUIL_ExperimentPart_Preset* presets = screen->p_partPreset();
    ASSERT_NE(presets, nullptr) << "the screen's layout includes the presets tab\n" << logs->Text();
    EXPECT_EQ(presets->Owner()->Parent(), screen->Owner());
    EXPECT_FALSE(presets->Owner()->ActiveSelf());

    engine::SceneObject* tabButton = screen->Owner()->FindDescendant("UIL_Experiment_Tab_Preset");
    ASSERT_NE(tabButton, nullptr);
    // Goes through the button from the layout instead of calling the screen, so the link from the
    // button to the tab is tested too.
    tabButton->GetComponent<QeUITabButton>()->OnClick();
    // The groups are set when the answer arrives, and the loading display goes when it has been
    // handled; the tab is ready only after both.
    ASSERT_TRUE(PumpUntil(
        [&] { return QePlayerInfo::Instance().p_presetGroups.has_value() && !presenter->LoadingShown(); }))
        << logs->Text();
    Step(0.0);
    EXPECT_EQ(QeUIManager::Instance().p_curUIPart(), QeE_UI_PART::L_Experiment_Preset);
    EXPECT_TRUE(presets->Owner()->ActiveSelf());
    EXPECT_FALSE(perkPart->Owner()->ActiveSelf());
    EXPECT_FALSE(screen->p_partPotential()->Owner()->ActiveSelf());
    EXPECT_EQ(Count("/api/navpreset"), 1);

    std::vector<std::string> names;
    // Tabs without an object or with an inactive one are unused places and do not count as groups.
    for (const auto& info : presets->p_groupTabInfoList())
        if (info.p_tab() != nullptr && info.p_tab()->ActiveSelf())
            names.push_back(info.p_tab()
                                ->FindDescendant("Label_UnSelected")
                                ->GetComponent<engine::ui::UILabel>()
                                ->Text());
    EXPECT_EQ(names, (std::vector<std::string>{"Start", "Blades"}));
    std::vector<int32_t> slots;
    // An empty slot is written as 0, so the list shows the position of each item as well as its
    // code.
    for (QeUIL_Experiment_Preset_Item* cell : presets->p_itemList())
        slots.push_back(cell->p_itemData() != nullptr ? cell->p_itemData()->code : 0);
    // The first group is shown on opening. Its "sn" values 0 and 3 are the slot positions, so 1100
    // stands first and 3100 fourth among the eight slots.
    EXPECT_EQ(slots, (std::vector<int32_t>{1100, 0, 0, 3100, 0, 0, 0, 0}));

    // Back on the perk sets the presets tab is put away.
    screen->Owner()->FindDescendant("UIL_Experiment_Tab_Perk")->GetComponent<QeUITabButton>()->OnClick();
    Step(0.0);
    EXPECT_EQ(QeUIManager::Instance().p_curUIPart(), QeE_UI_PART::L_Experiment_Perk);
    EXPECT_FALSE(presets->Owner()->ActiveSelf());
    EXPECT_TRUE(perkPart->Owner()->ActiveSelf());
}

// ---- The potential tab ----

class ExperimentPotentialTest : public ExperimentTest
{
protected:
    // The "rt" values are remaining times in milliseconds: two hours for 14060 and one hour for
    // 14090. Both 6001 and 14050 have 0, which means no limit for the basic potential but used up
    // for the other.
    void OpenPotentials()
    {
        ServeLobby(json::array(), json::array({
                                      {{"si", 6001}, {"rt", 0}, {"fi", true}, {"bmd", 20}},
                                      {{"si", 14050}, {"rt", 0}, {"fi", false}, {"bmd", 20}},
                                      {{"si", 14060}, {"rt", 2 * 3600 * 1000}, {"fi", false}, {"bmd", 30}},
                                      {{"si", 14090}, {"rt", 3600 * 1000}, {"fi", false}, {"bmd", 40}},
                                  }));
        OpenExperiment(QeE_UI_PART::L_Experiment_Potential);
        part = screen->p_partPotential();
        // The tab opens before the server has answered, so frames run until the first group has
        // cells.
        ASSERT_TRUE(PumpUntil([&] { return !part->p_items(true).empty(); })) << logs->Text();
    }
    // True asks for the group with the basic potential, false for the team group. Cells that were
    // hidden after running out are left out.
    std::vector<int32_t> Shown(bool classic) const
    {
        std::vector<int32_t> skills;
        for (const auto& cell : part->p_items(classic))
            if (cell->Owner()->ActiveSelf())
                skills.push_back(cell->p_data().userPotentialSkill.skillId);
        return skills;
    }
    // Searches both groups, as a test knows only the skill. Null means that no active cell shows
    // it, so tests check for null where a cell may have gone.
    QeUIL_Experiment_PotentialItem* Cell(int32_t skill) const
    {
        for (bool classic : {true, false})
            for (const auto& cell : part->p_items(classic))
                if (cell->Owner()->ActiveSelf() && cell->p_data().userPotentialSkill.skillId == skill)
                    return cell.Get();
        return nullptr;
    }
    // Looks below "Info" first, so that a label of the same name inside one of the cells is not
    // read by mistake.
    std::string Text(const char* name) const
    {
        return part->Owner()
            ->FindDescendant("Info")
            ->FindDescendant(name)
            ->GetComponent<engine::ui::UILabel>()
            ->Text();
    }

    // Set by OpenPotentials, which each test has to call before it uses the helpers above.
    QeUIL_ExperimentPart_Potential* part = nullptr;
};

TEST_F(ExperimentPotentialTest, UsedUpPotentialsAreLeftOutButTheBasicOneAndTeamOnesHaveTheirGroup)
{
    OpenPotentials();
    EXPECT_EQ(Shown(true), (std::vector<int32_t>{6001, 14060})) << "by product id, 14050 used up";
    EXPECT_EQ(Shown(false), (std::vector<int32_t>{14090}));
    ASSERT_NE(Cell(6001), nullptr);
    EXPECT_TRUE(Cell(6001)->IsSelected()) << "the basic potential is selected";
    EXPECT_EQ(Text("Label_Type"), "STORE_POTENTIAL_01");
    EXPECT_EQ(Text("Label_Time"), "무기한");
    // The basic potential has remaining time 0. Counting that down would end at once, so it shows
    // a fixed text and no countdown runs.
    EXPECT_FALSE(part->p_infoTime()->IsCounting()) << "no countdown for the basic potential";
    EXPECT_EQ(Cell(6001)->p_timeLabel()->TimeLabel()->Text(), "무기한");
    EXPECT_TRUE(Cell(14060)->p_timeLabel()->IsCounting());

    // The team cell belongs to the other group, yet selecting it takes the selection from the
    // basic one: the two groups share a single selection.
    Cell(14090)->OnClick();
    EXPECT_TRUE(Cell(14090)->IsSelected());
    EXPECT_FALSE(Cell(6001)->IsSelected());
    EXPECT_EQ(Text("Label_Type"), "STORE_POTENTIAL_02");
    EXPECT_TRUE(part->p_infoTime()->IsCounting());

    // Every visit asks again, and the server's remaining times run on between visits.
    auto remain = [](int32_t skill)
    {
        // A skill the player does not own gives -1, which cannot be confused with 0 for no limit
        // or used up.
        for (const M::UserPotentialSkill& owned : *QePlayerInfo::Instance().p_potentialList)
            if (owned.skillId == skill)
                return owned.remainTime;
        return int64_t{-1};
    };
    const int64_t first = remain(14060);
    EXPECT_GT(first, 0);
    EXPECT_LE(first, 2 * 3600 * 1000);
    // Lets real time pass so that the server's remaining time has gone down measurably before it
    // is asked again; otherwise the comparison below could meet two equal values.
    Settle();
    screen->OnClick_Tab(QeE_UI_PART::L_Experiment_Perk);
    screen->OnClick_Tab(QeE_UI_PART::L_Experiment_Potential);
    // The first request came from opening the tab, so the second visit brings the count to two.
    ASSERT_TRUE(PumpUntil(
        [&] { return Count("/api/users/501/potentialSkillList") == 2 && !presenter->LoadingShown(); }));
    EXPECT_LT(remain(14060), first);
    EXPECT_EQ(remain(6001), 0) << "no limit stays no limit";
}

TEST_F(ExperimentPotentialTest, TheSelectedPotentialRunningOutSelectsTheBasicOneAgain)
{
    OpenPotentials();
    // Selects the two-hour potential, so that the one-hour team potential runs out while it is not
    // selected.
    Cell(14060)->OnClick();
    // After 50 minutes the team potential has 10 minutes left and 14060 has 70, so both are still
    // shown.
    Tick(50min);
    EXPECT_EQ(Shown(true), (std::vector<int32_t>{6001, 14060}));
    EXPECT_EQ(Shown(false), (std::vector<int32_t>{14090}));
    // The team potential runs out first, unselected: only its cell goes.
    Tick(11min);
    // 61 minutes have passed in total, one more than the team potential had. The selection and its
    // countdown are checked next, since they must not be disturbed.
    EXPECT_EQ(Shown(false), std::vector<int32_t>{});
    ASSERT_NE(Cell(14060), nullptr);
    EXPECT_TRUE(Cell(14060)->IsSelected());
    EXPECT_TRUE(part->p_infoTime()->IsCounting());
    // This brings the total to 121 minutes, past the two hours of the selected potential.
    Tick(60min);
    EXPECT_EQ(Shown(true), (std::vector<int32_t>{6001}));
    EXPECT_TRUE(Cell(6001)->IsSelected());
    EXPECT_EQ(Text("Label_Time"), "무기한");
    const auto& owned = *QePlayerInfo::Instance().p_potentialList;
    const auto used = std::find_if(owned.begin(), owned.end(),
                                   [](const M::UserPotentialSkill& s) { return s.skillId == 14060; });
    // The potential that ran out stays in the player's data with remaining time 0 and is only left
    // out of the display, just like one the server reports as used up.
    ASSERT_NE(used, owned.end());
    EXPECT_EQ(used->remainTime, 0);
}

TEST_F(ExperimentPotentialTest, AFailedListKeepsWhatTheTabShowed)
{
    OpenPotentials();
    // Set after the first list has arrived, so that only the second request fails.
    server->Control("POST", "game/lobby/fail", {{"route", "/users/{n}/potentialSkillList"}, {"status", 500}});
    screen->OnClick_Tab(QeE_UI_PART::L_Experiment_Perk);
    screen->OnClick_Tab(QeE_UI_PART::L_Experiment_Potential);
    // Waits for the second request to be sent and handled; checking earlier would see the old
    // cells merely because no answer had come.
    ASSERT_TRUE(PumpUntil(
        [&] { return Count("/api/users/501/potentialSkillList") == 2 && !presenter->LoadingShown(); }));
    Settle();
    EXPECT_EQ(Shown(true), (std::vector<int32_t>{6001, 14060}));
    EXPECT_EQ(Shown(false), (std::vector<int32_t>{14090}));
}

} // namespace
