// The research tour over the experiment screens on their shipped layouts in the lobby scene, its
// purchase against the test server's perk routes: the price of the next set, a refused and then a
// repeated purchase, the editor that follows, and the first perk offered unlocked in steps 9 and
// 11. The game clock is virtual; while a test waits for the server, frames run without moving it.
#include "core/CoreComponents.h"
#include "data/GameDB.h"
#include "data/tables/PerkDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/AnimComponents.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "lobby/experiment/ExperimentComponents.h"
#include "lobby/experiment/NavPresetComponents.h"
#include "lobby/experiment/QeUIL_Experiment.h"
#include "lobby/experiment/QeUIL_ExperimentPart_Perk.h"
#include "lobby/experiment/QeUIL_Experiment_Perk_Edit.h"
#include "lobby/experiment/QeUIL_Experiment_Perk_Edit_Select_Popup.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "match/session/LobbyRoomFixture.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/CurrencyApi.h"
#include "net/http/HttpRequestFactory.h"
#include "services/QeGameManager.h"
#include "support/BoxRecorder.h"
#include "tutorial/QeTutorialManager.h"
#include "tutorial/QeTutorialUI_Dialogue.h"
#include "tutorial/TutorialComponents.h"
#include "tutorial/research/QeTutorialUI_Research.h"
#include "ui/kit/KitComponents.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/WidgetComponents.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{

using nlohmann::json;
namespace M = Varnholt::Model;
using PerkType = PerkDB::QeE_PERK_TYPE;

// The same number is written out in the purchase URL "/api/perk/new/501" that the tests count, so
// the two have to change together.
constexpr int64_t kMe = 501;

// Reads a layout straight from the source tree. If the file cannot be opened the parse throws on
// the empty input, so a missing layout fails in SetUp and not later as an absent object.
json ContentTemplate(const std::string& name)
{
    std::ifstream in(std::string(VH_SOURCE_DIR) + "/content/lobby/UI/" + name + ".prefab");
    return json::parse(in);
}

// A main perk carries its own id as category, and its normal perks carry that same id: 30101 and
// 30201 both belong to 30000.
PerkData Perk(int32_t id, int32_t category, PerkType level, int32_t skill)
{
    PerkData row;
    row.id = id;
    row.category = category;
    row.level = static_cast<int32_t>(level);
    row.skill_id = skill;
    return row;
}

// Uses the same three perks that ServeSets gives the server as cat, fst and snd, so the client's
// sets and the server's describe the same content.
PerkApi::PerkPreset Set(int64_t num)
{
    return PerkApi::PerkPreset(num, kMe, "Set " + std::to_string(num), 30000, 30101, 30201);
}

// Returns "(none)" when the root, the child or its label is missing, which keeps a missing label
// distinct from one whose text is empty, a result the price test expects.
std::string Text(engine::SceneObject* root, const char* name)
{
    engine::SceneObject* object = root != nullptr ? QeObjectFinder::FindChild(root, name) : nullptr;
    auto* label = object != nullptr ? object->GetComponent<engine::ui::UILabel>() : nullptr;
    return label != nullptr ? label->Text() : std::string("(none)");
}

class ResearchTour : public LobbyServerFixture
{
protected:
    // Registers the component types before any template is instantiated, then fills the resources,
    // the signed-in player and the tables, and initialises the tutorial manager last, when the
    // lobby already has its research button.
    void SetUp() override
    {
        EnterLobby(presenter);
        engine::RegisterAnimComponents();
        RegisterCoreComponents();
        RegisterKitComponents();
        RegisterWidgetComponents();
        RegisterOverlayComponents();
        RegisterExperimentComponents();
        RegisterNavPresetComponents();
        RegisterTutorialComponents();
        // Each layout is stored under its name with ".prefab" in a bundle held in memory, so only
        // the screens listed here come from it. The tutorial templates come from their own
        // directory below.
        auto layouts = std::make_shared<engine::MemoryAssetSource>("experimentLayouts");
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
        Resources().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/tutorial"));
        // Set on the request factory itself and not on this fixture, which is why TearDown resets
        // the factory.
        Morwick::Http::HttpRequestFactory::SetHeader(std::string("127.0.0.1"),
                                                     std::string(CurrencyApi::SessionHeaderName),
                                                     std::string("test-session"));
        SignIn("Wren", kMe, 1200);
        auto perks = std::make_shared<PerkDB>();
        // Two main perks, each with two rows for the first normal slot and one for the second. The
        // tests work with category 30000.
        perks->data_list = {
            Perk(30000, 30000, PerkType::Main, 7031),      Perk(10000, 10000, PerkType::Main, 7011),
            Perk(30101, 30000, PerkType::Normal_1, 30120), Perk(30102, 30000, PerkType::Normal_1, 30110),
            Perk(30201, 30000, PerkType::Normal_2, 30210), Perk(10101, 10000, PerkType::Normal_1, 10110),
            Perk(10102, 10000, PerkType::Normal_1, 10120), Perk(10201, 10000, PerkType::Normal_2, 10210)};
        GameDB::perk = perks;
        // PPE000 to PPE007: 500, 1000, 1500, 2000.5 (charged 2000), ...
        auto products = std::make_shared<ProductDB>();
        for (int index = 0; index < 8; ++index)
        {
            M::Product product;
            product.productId = QeUIL_ExperimentPart_Perk::NextPerkProductId(index);
            product.purchaseMethod = M::PurchaseMethod::GOLD;
            // Index 3 gets a fractional price so that the box can be seen to show whole gold. The
            // others rise by 500: index 1 costs 1000 and index 2 costs 1500.
            product.price = index == 3 ? 2000.5f : 500.0f * static_cast<float>(index + 1);
            products->products.push_back(product);
        }
        GameDB::product = products;
        // The lobby's research button, which the tour's first step finds.
        engine::SceneObject* lobby = QeUIManager::Instance().p_lobbyUI<QeUIScene>()->Owner();
        // The click handler does nothing, so a press on this button changes no scene; the tests
        // move to the experiment screen themselves through ServeSets.
        engine::SceneObject* button = engine::SceneObject::Create("BTN_Experiment", lobby);
        engine::SceneObject::Create("Label", button);
        QeUIButton::EventClick(button, [] {});
        Manager().Initialize();
    }
    // The tables and the request factory are shared by the whole process, so they are cleared here
    // to keep one test's products, perks and headers from reaching the next.
    void TearDown() override
    {
        GameDB::perk.reset();
        GameDB::product.reset();
        Morwick::Http::HttpRequestFactory::ResetForTests();
        LeaveLobby();
    }
    // These singletons outlive a test. Without the resets, the scene, the player's sets or the
    // current tour of one test would still be there in the next.
    void ResetManagers() override
    {
        QeGameManager::ResetInstanceForTests();
        QeUIManager::ResetInstanceForTests();
        QeUIPopupManager::ResetInstanceForTests();
        QeNetworkManager::ResetInstanceForTests();
        QePlayerInfo::ResetInstanceForTests();
        QeTutorialManager::ResetForTests();
    }
    static QeTutorialManager& Manager() { return QeTutorialManager::Instance(); }

    // The server's sets for this player and its gold; the client shows the same sets.
    void ServeSets(int count, int gold = 5000)
    {
        // Both lists are filled in the same loop, so set numbers run from 1 to count on either
        // side and the first set is the active one on the server.
        json sets = json::array();
        std::vector<PerkApi::PerkPreset> shown;
        for (int index = 1; index <= count; ++index)
        {
            sets.push_back({{"pnm", index},
                            {"unm", kMe},
                            {"pnn", "Set"},
                            {"cat", 30000},
                            {"fst", 30101},
                            {"snd", 30201},
                            {"act", index == 1}});
            shown.push_back(Set(index));
        }
        // The gold is given to the client as well as to the server, so both start the purchase
        // from the same balance.
        QePlayerInfo::Instance().p_user()->gold = gold;
        server->Control("POST", "game/lobby",
                        {{"user", {{"unm", kMe}, {"gld", gold}}},
                         {"perkPresets", sets},
                         {"products", {{{"pid", "PPE001"}, {"pm", 2}, {"pri", 1000}}}}});
        QePlayerInfo::Instance().p_perkPresetList = shown;
        // The scene is changed only after the player's list has been replaced, so the experiment
        // screen opens on the sets given here and not on those of an earlier call.
        QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Experiment, QeE_UI_PART::L_Experiment_Perk);
        ASSERT_NE(QeUIManager::Instance().p_experimentUI(), nullptr) << logs->Text();
    }
    // The tour made from its shipped template, current as row 2 and on its first step.
    void StartTour()
    {
        // Made under the UI root from the template in the tutorial directory; the component found
        // on it becomes the tour that the tests drive.
        engine::SceneObject* object = Resources()
                                          .LoadPrefab("TutorialUI_Research", QeE_PRELOAD_TYPE::None)
                                          ->Instantiate(QeUIManager::Instance().p_goUIRoot());
        tour = object->GetComponent<QeTutorialUI_Research>();
        ASSERT_NE(tour, nullptr);
        tour->p_key(2);
        QeTutorial* row = Manager().GetTutorial(2);
        ASSERT_NE(row, nullptr);
        row->p_tutorialUI(tour);
        row->p_state(QeE_TUTORIAL_STATE::Running);
        // GetTutorial gives a plain pointer, while SetCurrentForTests is handed the list's own
        // entry, so the entry holding the same row is looked up first.
        for (const auto& registered : Manager().TutorialList())
            if (registered.get() == row)
                Manager().SetCurrentForTests(registered);
        tour->StartTutorial();
        // Two frames let the tour start and carry out its first step, which has to find
        // BTN_Experiment in the lobby. The check below fails if the tour has ended instead.
        Step();
        Step();
        ASSERT_NE(Manager().p_curTutorial(), nullptr) << "the first step found the research button";
    }
    // Asks the server for its request log and counts exact URL matches. Refused requests count as
    // well, so one failure followed by one success gives 2.
    int Count(const std::string& url)
    {
        int count = 0;
        const json log = server->Control("GET", "requests");
        for (const json& request : log["requests"])
            count += request["url"].get<std::string>() == url ? 1 : 0;
        return count;
    }
    // Runs frames for 150 ms of real time with a step of zero, so late answers are handled while
    // the game clock stands still. The result is dropped because the condition is nothing but the
    // elapsed time.
    void Settle()
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
        (void)vhtest::PumpUntil([&] { return std::chrono::steady_clock::now() > until; },
                                [this] { Step(0.0); });
    }
    // A press of the button on that object, once the buttons' spacing of accepted clicks has passed.
    void Press(engine::SceneObject* object)
    {
        ASSERT_NE(object, nullptr);
        auto* button = object->GetComponent<QeUIButton>();
        ASSERT_NE(button, nullptr) << object->Name() << " is no button";
        // This moves the game clock by 0.6 s, so animations and timers in the scene advance with
        // every press.
        RunFor(0.6);
        // The click is delivered straight to the component and not through pointer input, so a
        // press says nothing about what may lie over the button.
        button->OnClick();
    }
    // One press of the purchase box's button, and the server's answer.
    void Purchase(int requests)
    {
        Press(QeObjectFinder::FindChild(tour->p_purchasePopup(), "Button_Purchase"));
        // The server logs a request before its answer reaches the client, so the count alone would
        // be too early; the loading display must be gone too.
        ASSERT_TRUE(
            PumpUntil([&] { return Count("/api/perk/new/501") == requests && !presenter->LoadingShown(); }));
        Settle();
    }

    engine::ScopedFakeServices services;
    // Handed to EnterLobby in SetUp; Purchase asks it whether loading is still shown.
    std::shared_ptr<vhtest::LoadingBoxRecorder> presenter = std::make_shared<vhtest::LoadingBoxRecorder>();
    // Not owned here: the component belongs to the object made by StartTour. It is null before
    // that call and must not be used once that object is destroyed.
    QeTutorialUI_Research* tour = nullptr;
};

TEST_F(ResearchTour, TheTourIsForPlayersWithTheDefaultSetOnly)
{
    // No tour has to be started for this, as the condition follows the default-perk flag in the
    // player info: the tour is skipped exactly when the flag is false.
    QeTutorialUI_Research research;
    for (bool isDefault : {true, false})
    {
        QePlayerInfo::Instance().p_isDefaultPerk = isDefault;
        EXPECT_EQ(research._SkipCondition(), !isDefault) << isDefault;
    }
}

TEST_F(ResearchTour, ThePurchaseBoxShowsThePriceOfTheNextSet)
{
    struct Case
    {
        int sets;
        const char* price; // the template's empty text without a product
    };
    // The number of sets owned is the index of the next product. One set leads to index 1 at 1000,
    // three sets to index 3 at 2000.5, shown as 2000, and eight to an index past the last product,
    // 7, so there is no price.
    for (const Case& c : {Case{1, "1000"}, Case{2, "1500"}, Case{3, "2000"}, Case{8, ""}})
    {
        SCOPED_TRACE(c.sets);
        // ServeSets leaves the experiment screen open, but StartTour needs the lobby and its
        // research button, so every round goes back first.
        QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Lobby);
        ASSERT_NO_FATAL_FAILURE(StartTour());
        ServeSets(c.sets);
        EXPECT_EQ(QeUIL_ExperimentPart_Perk::p_curDataCount(), c.sets);
        // The step is called directly, which skips the walk through the steps before it; the sets
        // and the screen it needs were prepared above.
        tour->_Step_3();
        engine::SceneObject* box = tour->p_purchasePopup();
        ASSERT_TRUE(box->ActiveInHierarchy());
        EXPECT_EQ(box->Parent(), tour->p_goStep()) << "the box belongs to the step";
        EXPECT_EQ(Text(box, "Label_Button"), c.price);
        EXPECT_EQ(Text(box, "Label_Message"), LocalizationDB::Dynamic("HV_PERK_20"));
        EXPECT_EQ(tour->p_goGuideArrow()->Parent(), QeObjectFinder::FindChild(box, "Button_Purchase"));
        // Each round builds its own tour, so the old one is destroyed and a frame is run before
        // the next begins.
        engine::Destroy(tour->Owner());
        Step();
    }
}

TEST_F(ResearchTour, ARefusedPurchaseKeepsTheBoxAndTheRepeatedPressBuysTheSetAndOpensTheEditor)
{
    ASSERT_NO_FATAL_FAILURE(StartTour());
    ServeSets(1);
    // The test relies on this failure covering a single request: the first purchase is answered
    // with 500, and the second goes through with no further call to the server's controls.
    server->Control("POST", "game/lobby/fail", {{"route", "/perk/new/{n}"}, {"status", 500}});
    tour->_Step_3();
    Purchase(1);
    EXPECT_TRUE(tour->p_purchasePopup()->ActiveInHierarchy()) << "a failure leaves the box";
    EXPECT_FALSE(tour->p_messagePopup()->ActiveInHierarchy());
    // The client's list must not grow until the server has confirmed the purchase.
    EXPECT_EQ(QePlayerInfo::Instance().p_perkPresetList->size(), 1u);

    // The box is still open from the refused attempt, so the same button is pressed again without
    // repeating the step.
    Purchase(2);
    EXPECT_FALSE(tour->p_purchasePopup()->ActiveInHierarchy());
    engine::SceneObject* message = tour->p_messagePopup();
    ASSERT_TRUE(message->ActiveInHierarchy());
    // The expected texts are looked up through the localisation table by their keys, so the check
    // holds for whatever wording the table gives.
    EXPECT_EQ(Text(message, "Label_Message"), LocalizationDB::Dynamic("상품 구매 성공"));
    EXPECT_EQ(Text(message, "Label"), LocalizationDB::Dynamic("확인"));
    ASSERT_EQ(QePlayerInfo::Instance().p_perkPresetList->size(), 2u) << "the server's two sets";
    EXPECT_EQ(Count("/api/perk/new/501"), 2);

    // Read before the press because _Step_3 was called directly; the later check asks only that
    // the number went up by one.
    const int step = tour->p_step();
    Press(QeObjectFinder::FindChild(message, "BTN_OK"));
    Step();
    EXPECT_FALSE(message->ActiveInHierarchy());
    EXPECT_EQ(QeUIManager::Instance().p_curUIScene(), QeE_UI_SCENE::L_Experiment_Perk_Edit);
    QeUIL_Experiment_Perk_Edit* editor = QeUIManager::Instance().p_experimentPerkEditUI();
    ASSERT_NE(editor, nullptr);
    // The bought set is expected at the end of the list, so the editor must hold the number of the
    // last entry and not that of the set owned before.
    EXPECT_EQ(editor->GetPerk().num, QePlayerInfo::Instance().p_perkPresetList->back().num)
        << "the new set, the last of the list";
    EXPECT_FALSE(editor->p_isSetPerkMain()) << "opened as a new, empty set";
    // The step number is checked only after a further 0.35 s of game time, not right after the
    // press.
    RunFor(0.35);
    EXPECT_EQ(tour->p_step(), step + 1);
    EXPECT_EQ(tour->p_messageBox()->p_shownKey(), "Tutorial_Research_Perk_scene3_1_1");
    // The search starts at the tour's own step object, so the real editor screen cannot satisfy
    // it.
    EXPECT_NE(QeObjectFinder::FindChild(tour->p_goStep(), "UIL_Experiment_Perk_Edit"), nullptr)
        << "the editor shown as a copy";
}

TEST_F(ResearchTour, TheNormalStepsOfferTheFirstPerkUnlocked)
{
    ASSERT_NO_FATAL_FAILURE(StartTour());
    ServeSets(2);
    QeUIL_ExperimentPart_Perk* part = QeUIManager::Instance().p_experimentUI()->p_partPerk();
    // The last set is made the current one before the edit button is clicked, so the editor opens
    // with a set to work on.
    part->SetData(QePlayerInfo::Instance().p_perkPresetList,
                  QePlayerInfo::Instance().p_perkPresetList->back());
    part->OnClick_Btn_Edit(true);
    QeUIL_Experiment_Perk_Edit* editor = QeUIManager::Instance().p_experimentPerkEditUI();
    ASSERT_NE(editor, nullptr);
    // The main perk is chosen before either normal slot is opened. Its category has rows for both
    // slots: 30101 and 30102 for the first, 30201 for the second.
    editor->SelectPerk(*GameDB::perk->GetPerkData(30000));
    // Slot 0 goes with the first icon, _Step_9 and baseFirst; slot 1 with the second icon,
    // _Step_11 and baseSecond. Both rounds use the same editor, so the second starts with the
    // first perk already set.
    for (int slot : {0, 1})
    {
        SCOPED_TRACE(slot);
        if (slot == 0)
            editor->OnClick_Btn_PerkIconNormal1();
        else
            editor->OnClick_Btn_PerkIconNormal2();
        Step();
        QeUIL_Experiment_Perk_Edit_Select_Popup* popup = QeUIPopupManager::Instance().p_perkSelect();
        ASSERT_TRUE(popup->IsOpen());
        QeUIL_Experiment_Perk_Edit_Select_Item* first = nullptr;
        // Empty entries and cells that are not active are passed over, so this is the first cell
        // the player would see.
        for (const auto& cell : popup->p_normalItems())
            if (first == nullptr && cell && cell->Owner()->ActiveInHierarchy())
                first = cell.Get();
        ASSERT_NE(first, nullptr);
        // Puts the same perk back into the cell as locked. Without this the cell might be unlocked
        // already, and the check after the step would prove nothing.
        first->SetData(PerkDataInfo{first->p_perk(), true});
        ASSERT_TRUE(first->IsLocked());
        // Kept before the press, so the result is compared with the perk offered at that moment,
        // whatever the cell holds later.
        const int32_t offered = first->p_perk().id;

        const int step = tour->p_step();
        if (slot == 0)
            tour->_Step_9();
        else
            tour->_Step_11();
        EXPECT_FALSE(first->IsLocked()) << "offered whatever the list said";
        // The step shows a copy that bears the name of the real cell, and the arrow hangs on that
        // copy. Pressing the copy has to reach the real cell, which the editor's state confirms
        // below.
        engine::SceneObject* copy = tour->p_focusBtn();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->Name(), first->Owner()->Name());
        EXPECT_EQ(tour->p_goGuideArrow()->Parent(), copy);
        Press(copy);
        Step();
        EXPECT_TRUE(editor->p_isSetPerkNormals()[slot]) << "the real cell chose its perk";
        const PerkApi::PerkPreset& edited = editor->GetPerk();
        // The offered id must land in the field of the slot that was opened, so a choice written
        // to the other slot fails here.
        EXPECT_EQ(slot == 0 ? edited.baseFirst : edited.baseSecond, offered);
        RunFor(0.35);
        EXPECT_FALSE(popup->IsOpen()) << "the choice closed";
        EXPECT_EQ(tour->p_step(), step + 1);
    }
}

} // namespace
