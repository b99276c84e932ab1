// The item panels of the match screen, made from their shipped templates by the screen itself,
// used end to end against the test server: a find of three items, a corpse, the remembered items.
// The match starts from the lobby as a player's does ("items-road.json"); each test adds the
// search answers of the existing search files.
#include "MatchRoadFixture.h"

#include "data/GameDB.h"
#include "data/tables/ItemDB.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/ui/UIDump.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "match/hud/CastingUI.h"
#include "match/hud/IngamePanelManager.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/items/Ingame_Corpse.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/items/Ingame_RememberBox.h"
#include "model/records/IngameServerInfo.h"
#include "ui/kit/TessTweenButton.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{

namespace M = Varnholt::Model;
using Status = Ingame_ItemPopup::Status;

class ItemsRoad : public match_test::MatchRoadFixture
{
protected:
    void SetUp() override
    {
        MatchRoadFixture::SetUp();
        savedItems = GameDB::item;
        ItemDB::Model model;
        for (const auto& [code, grade] : {std::pair{21001, ItemGrade::RARE}, std::pair{21002, ItemGrade::COMMON},
                                          std::pair{21003, ItemGrade::EPIC}})
        {
            ItemData item;
            item.code = code;
            item.itemTypeCode = static_cast<int32_t>(ItemType::WEAPON);
            item.itemGrade = grade;
            model.items.push_back(item);
        }
        GameDB::item = std::make_shared<const ItemDB>(std::move(model));
    }
    void TearDown() override
    {
        GameDB::item = savedItems;
        MatchRoadFixture::TearDown();
    }

    // From the lobby into a running solo match whose searches answer as the files say.
    void EnterMatch(const std::vector<std::string>& searchFiles)
    {
        std::vector<std::string> files{"items-road.json"};
        files.insert(files.end(), searchFiles.begin(), searchFiles.end());
        ASSERT_NO_FATAL_FAILURE(UseScenarios(files));
        ASSERT_NO_FATAL_FAILURE(JoinSoloMatch("seat-items"));
        popup = Ingame_ItemPopup::Instance();
        corpse = Ingame_Corpse::Instance();
        remember = Ingame_RememberBox::Instance();
        ASSERT_NE(popup, nullptr) << "the screen's popup is found before it ever opened";
        ASSERT_NE(corpse, nullptr) << "the corpse panel's template root starts hidden; it is found all the same";
        ASSERT_NE(remember, nullptr);
        ASSERT_NE(popup->Owner()->GetComponent<engine::ui::UIPanel>(), nullptr);
        ASSERT_NE(popup->Owner()->Find("ItemFrameBasic/Label_Title"), nullptr) << "made from its template";
        EXPECT_FALSE(popup->Owner()->ActiveSelf());
    }

    // The HUD's search button, then play until the walk hands the result over.
    bool Search(const std::function<bool()>& shown)
    {
        Ingame_Basic::Instance()->OnClickSearch();
        return PlayUntil(shown);
    }
    // A tap on the object: a button's click handlers run, or the event trigger's.
    static void Tap(engine::SceneObject* object)
    {
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(object->ActiveInHierarchy()) << object->Name() << " is not shown";
        if (auto* button = object->GetComponent<TessTweenButton>())
        {
            ASSERT_FALSE(button->onClick.empty()) << object->Name();
            for (const auto& handler : std::vector<TessTweenButton::ClickHandler>(button->onClick))
                handler();
            return;
        }
        auto* trigger = object->GetComponent<engine::ui::UIEventTrigger>();
        ASSERT_NE(trigger, nullptr) << object->Name() << " takes no taps";
        trigger->onClick.Raise();
    }
    engine::SceneObject* PopupPart(const std::string& path) const { return popup->Owner()->Find(path); }
    engine::SceneObject* FoundFrame(int index) const
    {
        return PopupPart("ItemFrameBasic/FindedItems/Item_0" + std::to_string(index + 1));
    }
    // A frame's tap focuses it; its own take button takes it.
    engine::SceneObject* TakeButton(int index) const
    {
        engine::SceneObject* frame = FoundFrame(index);
        return frame != nullptr ? frame->Find("BtnGetItem") : nullptr;
    }
    // What the screen shows of a panel.
    static std::string Dump(const Ingame_PanelBase* panel) { return engine::ui::DumpUI({.under = panel->Owner()}); }
    static bool Shows(const std::string& dump, const std::string& text) { return dump.find(text) != std::string::npos; }
    static std::vector<std::string> CodesOf(const std::string& method, const std::string& key)
    {
        std::vector<std::string> codes;
        for (const nlohmann::json& envelope : ReceivedOf(method))
            codes.push_back(envelope.value("param", nlohmann::json::object()).value(key, ""));
        return codes;
    }

    std::shared_ptr<const ItemDB> savedItems;
    Ingame_ItemPopup* popup = nullptr;
    Ingame_Corpse* corpse = nullptr;
    Ingame_RememberBox* remember = nullptr;
};

TEST_F(ItemsRoad, AFindOfThreeShowsThreeFramesTakesTheSecondOnceAndTheCloseAbandonsOne)
{
    ASSERT_NO_FATAL_FAILURE(EnterMatch({"search-items.json"}));
    ASSERT_TRUE(Search([&] { return popup->IsOpened(); })) << AllLogs();
    RunFor(0.5); // past the fade-in
    EXPECT_TRUE(logs->Contains("[SearchResult] found f-1, f-2, f-3: the item popup is open"));
    EXPECT_TRUE(Ingame_MainCollider::Instance() != nullptr && Ingame_MainCollider::Instance()->IsShown());
    EXPECT_EQ(popup->GetFindItemCount(), 3);
    std::string dump = Dump(popup);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Shows(dump, "ItemFrameBasic/FindedItems/Item_0" + std::to_string(i + 1) + "/")) << dump;
    EXPECT_TRUE(Shows(dump, "ItemFrameBasic/Label_Title depth 4 600x40 \"아이템을 발견했다\"")) << dump;
    EXPECT_TRUE(Shows(dump, "/Label depth 7 120x36 \"획득\"")) << dump;

    // A tap focuses the second frame, its take button takes it; a tap while the take is out
    // sends nothing more.
    Tap(FoundFrame(1));
    EXPECT_EQ(popup->GetFocusIndex(), 1);
    Tap(TakeButton(1));
    EXPECT_EQ(popup->GetItemPopUpStatus(), Status::CALL);
    if (TakeButton(1)->ActiveInHierarchy())
        Tap(TakeButton(1));
    ASSERT_TRUE(PlayUntil([&] { return popup->GetItemPopUpStatus() == Status::OPENED; })) << AllLogs();
    EXPECT_EQ(CodesOf("takeFieldItem", "fieldItemCode"), (std::vector<std::string>{"f-2"}));
    EXPECT_TRUE(popup->IsOpened());
    EXPECT_EQ(popup->GetFindItemCount(), 2);
    dump = Dump(popup);
    EXPECT_TRUE(Shows(dump, "ItemFrameBasic/FindedItems/Item_01/")) << dump;
    EXPECT_TRUE(Shows(dump, "ItemFrameBasic/FindedItems/Item_02/")) << dump;
    EXPECT_FALSE(Shows(dump, "ItemFrameBasic/FindedItems/Item_03/")) << "re-laid on two frames\n" << dump;
    EXPECT_TRUE(Shows(dump, "\"아이템을 발견했다\"")) << dump;

    // The close button leaves the first remaining item on the server, once; the screen no longer
    // shows the popup.
    Tap(popup->GetCloseButton());
    ASSERT_TRUE(PlayUntil([&] { return !popup->IsOpened() && popup->GetItemPopUpStatus() == Status::SUCCESS; }))
        << AllLogs();
    RunFor(0.5);
    EXPECT_EQ(CodesOf("abandonFieldItem", "fieldItemCode"), (std::vector<std::string>{"f-1"}));
    EXPECT_EQ(ReceivedOf("takeFieldItem").size(), 1u);
    EXPECT_FALSE(popup->Owner()->ActiveInHierarchy());
    EXPECT_EQ(Dump(popup).find("Ingame_ItemPopup"), std::string::npos) << Dump(popup);
}

TEST_F(ItemsRoad, ATakeAnsweredInventoryFullWarnsOnTheOpenPopupAndLeavesItUsable)
{
    // The scenario's first take succeeds, the second is answered 4008.
    ASSERT_NO_FATAL_FAILURE(EnterMatch({"search-items.json"}));
    ASSERT_TRUE(Search([&] { return popup->IsOpened(); })) << AllLogs();
    RunFor(0.5); // past the fade-in: warnings show only on the fully shown popup
    Tap(FoundFrame(0));
    Tap(TakeButton(0));
    ASSERT_TRUE(PlayUntil([&] { return popup->GetItemPopUpStatus() == Status::OPENED; })) << AllLogs();
    ASSERT_EQ(popup->GetFindItemCount(), 2);
    Tap(FoundFrame(0));
    Tap(TakeButton(0));
    ASSERT_TRUE(PlayUntil([] { return ReceivedOf("takeFieldItem").size() == 2u; }));
    ASSERT_TRUE(PlayUntil([&] { return popup->p_warningCount() == 1; })) << AllLogs();
    ASSERT_TRUE(PlayUntil([&] { return popup->GetItemPopUpStatus() == Status::OPENED; })) << AllLogs();

    EXPECT_EQ(CodesOf("takeFieldItem", "fieldItemCode"), (std::vector<std::string>{"f-1", "f-2"}));
    EXPECT_EQ(popup->p_lastWarning(), "[DD5817FF]인벤토리가 가득 찼어[-]");
    EXPECT_EQ(popup->p_shownWarningCount(), 1) << "shown: the popup was open at full alpha";
    EXPECT_TRUE(popup->IsOpened());
    EXPECT_EQ(popup->GetFindItemCount(), 2) << "the refused item stays on its frame";
    EXPECT_TRUE(ReceivedOf("abandonFieldItem").empty());
}

TEST_F(ItemsRoad, AFindOfOneShowsTheItemWithItsTagAndTheTakeButtonTakesItAndCloses)
{
    ASSERT_NO_FATAL_FAILURE(EnterMatch({"search-item.json"}));
    ASSERT_TRUE(Search([&] { return popup->IsOpened(); })) << AllLogs();
    RunFor(0.5);
    std::string dump = Dump(popup);
    EXPECT_TRUE(Shows(dump, "ItemFrameBasic/Label_Title depth 4 600x40 \"아이템을 발견했다\"")) << dump;
    EXPECT_TRUE(Shows(dump, "ItemFrameBasic/BasicInfo/Label_Name ")) << dump;
    EXPECT_FALSE(Shows(dump, "ItemFrameBasic/FindedItems/")) << "one item shows on the basic frame\n" << dump;
    // An unworn weapon kind is recommended; the second tag place stays empty.
    EXPECT_EQ(popup->p_tag(0), ItemOption::RECOMMAND);
    EXPECT_EQ(popup->p_tag(1), ItemOption::NONE);
    EXPECT_TRUE(Shows(dump, "ItemFrameBasic/BasicInfo/Tags/Tag_01/")) << dump;
    EXPECT_FALSE(Shows(dump, "ItemFrameBasic/BasicInfo/Tags/Tag_02/")) << dump;
    EXPECT_TRUE(Shows(dump, "ItemFrameBasic/Btn_01/Label depth 7 120x36 \"획득\"")) << dump;
    EXPECT_TRUE(Shows(dump, "ItemFrameBasic/Btn_03/Label depth 7 120x36 \"버림\"")) << dump;

    // The take button takes it and closes the popup; nothing is left behind.
    Tap(popup->GetItemButton(0));
    ASSERT_TRUE(PlayUntil([&] { return popup->GetItemPopUpStatus() == Status::SUCCESS; })) << AllLogs();
    RunFor(0.5);
    EXPECT_FALSE(popup->IsOpened());
    EXPECT_EQ(CodesOf("takeFieldItem", "fieldItemCode"), (std::vector<std::string>{"f-1"}));
    EXPECT_TRUE(ReceivedOf("abandonFieldItem").empty());
    dump = Dump(popup);
    EXPECT_FALSE(Shows(dump, "Ingame_ItemPopup/")) << dump;
}

// The popup's template as the real scene has it, its root hidden: the screen's popup never wakes
// before its first find, and is found and opened all the same.
TEST_F(ItemsRoad, APopupWhoseTemplateRootStartsHiddenIsFoundAndOpenedByTheFirstFind)
{
    ASSERT_NO_FATAL_FAILURE(EnterMatch({"search-items.json"}));
    // The screen's popup makes way for one made as the screen makes it, from the hidden template.
    engine::SceneObject* screen = popup->Owner()->Parent();
    engine::DestroyImmediate(popup->Owner());
    std::ifstream file(std::string(VH_SOURCE_DIR) + "/content/match/Battle/UIB_ItemPopup.prefab");
    nlohmann::json hidden = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(hidden.is_object());
    hidden["active"] = false;
    auto made = engine::ObjectTemplateFromJson("UIB_ItemPopup", hidden);
    ASSERT_NE(made, nullptr);
    engine::SceneObject* object = made->Instantiate(screen, engine::InstantiateOptions{.name = "Ingame_ItemPopup"});
    Step(0.0);
    ASSERT_NE(object, nullptr);
    ASSERT_FALSE(object->ActiveSelf());
    popup = Ingame_ItemPopup::Instance();
    ASSERT_EQ(popup, object->GetComponent<Ingame_ItemPopup>()) << "found while it never woke";
    ASSERT_FALSE(IngamePanelManager::Instance().Contains(popup)) << "it has not woken";

    ASSERT_TRUE(Search([&] { return popup->IsOpened(); })) << AllLogs();
    RunFor(0.5);
    EXPECT_TRUE(logs->Contains("[SearchResult] found f-1, f-2, f-3: the item popup is open"));
    EXPECT_TRUE(IngamePanelManager::Instance().Contains(popup));
    const std::string dump = Dump(popup);
    EXPECT_TRUE(Shows(dump, "ItemFrameBasic/FindedItems/Item_03/")) << dump;
    Tap(popup->GetCloseButton());
    ASSERT_TRUE(PlayUntil([] { return ReceivedOf("abandonFieldItem").size() == 1u; })) << AllLogs();
}

// The screen shows the refusal in the title's orange markup.
TEST_F(ItemsRoad, ATakeAnsweredInventoryFullShowsTheWarningInThePopupsTitle)
{
    ASSERT_NO_FATAL_FAILURE(EnterMatch({"search-items.json"}));
    ASSERT_TRUE(Search([&] { return popup->IsOpened(); })) << AllLogs();
    RunFor(0.5);
    for (int take = 0; take < 2; ++take)
    {
        ASSERT_TRUE(PlayUntil([&] { return popup->GetItemPopUpStatus() == Status::OPENED; })) << AllLogs();
        Tap(FoundFrame(0));
        Tap(TakeButton(0));
    }
    ASSERT_TRUE(PlayUntil([&] { return popup->p_shownWarningCount() == 1; })) << AllLogs();
    const std::string dump = Dump(popup);
    EXPECT_TRUE(Shows(dump, "ItemFrameBasic/Label_Title depth 4 600x40 \"인벤토리가 가득 찼어\" colours DD5817")) << dump;
}

TEST_F(ItemsRoad, ACorpseTakeSendsTakeEnemyItemAndOnlyTheUntakenCorpseIsAbandoned)
{
    // Two searches find the same corpse.
    ASSERT_NO_FATAL_FAILURE(EnterMatch({"search-corpse.json"}));
    ASSERT_TRUE(Search([&] { return corpse->IsOpened(); })) << AllLogs();
    RunFor(0.5);
    EXPECT_EQ(corpse->p_filledSlots(), 2u);
    std::string dump = Dump(corpse);
    EXPECT_TRUE(Shows(dump, "Ola")) << dump;
    Tap(corpse->Owner()->Find("ItemParent/Inven_01"));
    ASSERT_EQ(corpse->GetSelectedIndex(), 0);
    ASSERT_TRUE(corpse->p_buttonGet()->ActiveInHierarchy());
    Tap(corpse->p_buttonGet());
    ASSERT_TRUE(PlayUntil([] { return ReceivedOf("takeEnemyItem").size() == 1u; })) << AllLogs();
    ASSERT_TRUE(PlayUntil([&] { return !corpse->IsOpened(); })) << AllLogs();
    RunFor(0.5);
    EXPECT_EQ(CodesOf("takeEnemyItem", "fieldItemCode"), (std::vector<std::string>{"c-1"}));
    EXPECT_TRUE(ReceivedOf("abandonDeadEnemy").empty()) << "a taken corpse is not given up";

    // The second time nothing is taken: closing gives the corpse up, once.
    ASSERT_TRUE(Search([&] { return corpse->IsOpened(); })) << AllLogs();
    RunFor(0.5);
    corpse->close();
    ASSERT_TRUE(PlayUntil([] { return ReceivedOf("abandonDeadEnemy").size() == 1u; })) << AllLogs();
    RunFor(0.5);
    EXPECT_EQ(ReceivedOf("abandonDeadEnemy").size(), 1u);
    EXPECT_EQ(ReceivedOf("takeEnemyItem").size(), 1u);
}

TEST_F(ItemsRoad, ARememberedItemsTapEndsTheRestThenSearchesForExactlyThatItem)
{
    // The first search finds nothing and brings six remembered items.
    ASSERT_NO_FATAL_FAILURE(EnterMatch({"search-remembered.json"}));
    Ingame_Basic* hud = Ingame_Basic::Instance();
    ASSERT_TRUE(Search([&] { return remember->GetRememberCount() == 6; })) << AllLogs();
    ASSERT_TRUE(PlayUntil([&] { return hud->IsReadySearch(); })) << AllLogs();
    engine::SceneObject* countLabel = hud->Owner()->Find("FieldCommand/Buttons/Button_Remember/Remember_Count");
    ASSERT_NE(countLabel, nullptr);
    EXPECT_EQ(countLabel->GetComponent<engine::ui::UILabel>()->Text(), "4");
    EXPECT_TRUE(countLabel->ActiveInHierarchy());

    // A rest runs when the player opens the panel and taps the second item.
    Ingame_Socket::Instance()->StartRest(CastingType::HP_CURE,
                                         [] { CastingUI::Instance()->ShowUI(CastingType::HP_CURE, 30.0f, {}); });
    ASSERT_TRUE(PlayUntil([] { return CastingUI::Instance()->GetRestStatus(false); })) << AllLogs();
    Tap(hud->Owner()->Find("FieldCommand/Buttons/Button_Remember"));
    ASSERT_TRUE(PlayUntil([&] { return remember->IsOpened(); })) << AllLogs();
    RunFor(0.5);
    const std::string dump = Dump(remember);
    EXPECT_TRUE(Shows(dump, "Remember_Box_Grid/Box_04/")) << dump;
    const size_t searchesBefore = ReceivedOf("search").size();
    Tap(remember->Owner()->Find("Remember_Box_Grid/Box_02/BG"));
    ASSERT_TRUE(PlayUntil([&] { return ReceivedOf("search").size() == searchesBefore + 1; })) << AllLogs();

    const nlohmann::json targeted = ReceivedOf("search").back().at("param");
    EXPECT_EQ(targeted.value("fieldItemCode", ""), "m-2");
    EXPECT_EQ(targeted.value("itemCode", 0), 21002);
    EXPECT_TRUE(ReceivedInOrder({"beginRest", "suspendRest", "search"})) << "the rest ends before the search";
    RunFor(0.5);
    EXPECT_EQ(ReceivedOf("suspendRest").size(), 1u);
    EXPECT_FALSE(CastingUI::Instance()->GetRestStatus(false)) << "the reply ended the rest";
    EXPECT_FALSE(remember->IsOpened() && !remember->IsFading()) << "the tap closes the panel";
}

} // namespace
