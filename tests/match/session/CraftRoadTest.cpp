// The crafting book end to end against the test server: the match screen makes the book from its
// template; an inventory item's craft button opens it, its target button hands the item to the
// navigator, and Make sends "makeNewItem", whose reply ("make-item.json") closes the book and
// reopens the item popup on the new item.
#include "MatchRoadFixture.h"

#include "data/GameDB.h"
#include "data/tables/ItemDB.h"
#include "engine/ui/UIDump.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/items/Ingame_MakeItem.h"
#include "match/items/Ingame_TreeNavigator.h"
#include "match/items/NavigatorTargetList.h"
#include "match/items/NavigatorTreeViews.h"
#include "match/state/PlayerContext.h"
#include "ui/kit/TessTweenButton.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{

namespace M = Varnholt::Model;

constexpr int32_t kSword = 21001;
constexpr int32_t kBlade = 61001;
constexpr int32_t kHilt = 61002;

class CraftRoad : public match_test::MatchRoadFixture
{
protected:
    void SetUp() override
    {
        MatchRoadFixture::SetUp();
        savedItems = GameDB::item;
        ItemDB::Model model;
        const auto row = [&](int32_t code, ItemType type)
        {
            ItemData& item = model.items.emplace_back();
            item.code = code;
            item.mapType = MapType::ALL;
            item.itemTypeCode = static_cast<int32_t>(type);
            item.itemGrade = ItemGrade::RARE;
        };
        row(kSword, ItemType::WEAPON);
        row(kBlade, ItemType::MATERIAL);
        row(kHilt, ItemType::MATERIAL);
        ItemCombinationData recipe;
        recipe.code = 1;
        recipe.augend = kBlade;
        recipe.addend = kHilt;
        recipe.result = kSword;
        recipe.mapType = MapType::TARSK;
        model.itemCombination.push_back(recipe);
        GameDB::item = std::make_shared<const ItemDB>(std::move(model));
    }
    void TearDown() override
    {
        GameDB::item = savedItems;
        MatchRoadFixture::TearDown();
    }

    // The bag holds the two materials; the HUD's first slot shows the Blade.
    void EnterMatchWithMaterials()
    {
        ASSERT_NO_FATAL_FAILURE(UseScenarios({"items-road.json", "make-item.json"}));
        ASSERT_NO_FATAL_FAILURE(JoinSoloMatch("seat-craft"));
        M::Inventory bag;
        bag.capacity = 8;
        for (const auto& [code, fieldItemCode] : {std::pair{kBlade, "f-1"}, std::pair{kHilt, "f-2"}})
        {
            M::FieldItem item;
            item.item = code;
            item.fieldItemCode = fieldItemCode;
            item.quantity = 1;
            bag.FieldItems.push_back(item);
        }
        Ingame::inst->player().UpdateInventory(bag);
        RunFor(0.1);
        popup = Ingame_ItemPopup::Instance();
        book = Ingame_MakeItem::Instance();
        navigator = Ingame_TreeNavigator::Instance();
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(book, nullptr);
        ASSERT_NE(navigator, nullptr);
        ASSERT_NE(book->Owner()->Find("MakeParent/MakeTree/Top_ItemSet"), nullptr) << "made from its template";
    }
    // The first slot's popup, then its craft button.
    void OpenTheBookFromTheBag()
    {
        Ingame_Basic::Instance()->OnClickHaveItem(1);
        ASSERT_TRUE(PlayUntil([&] { return popup->IsOpened(); })) << AllLogs();
        RunFor(0.3);
        int make = -1;
        for (int i = 0; i < Ingame_ItemPopup::kButtonCount; ++i)
            if (popup->p_buttonShown(i) && popup->p_buttonLabel(i) == "제작")
                make = i;
        ASSERT_GE(make, 0) << "the inventory popup offers its craft button";
        Tap(popup->GetItemButton(make));
        RunFor(0.3);
        ASSERT_TRUE(book->IsOpened());
    }
    static void Tap(engine::SceneObject* object)
    {
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(object->ActiveInHierarchy()) << object->Name();
        auto* button = object->GetComponent<TessTweenButton>();
        ASSERT_NE(button, nullptr) << object->Name();
        for (const auto& handler : std::vector<TessTweenButton::ClickHandler>(button->onClick))
            handler();
    }

    std::shared_ptr<const ItemDB> savedItems;
    Ingame_ItemPopup* popup = nullptr;
    Ingame_MakeItem* book = nullptr;
    Ingame_TreeNavigator* navigator = nullptr;
};

TEST_F(CraftRoad, TheBookOpensFromTheBagSetsTheTargetAndCraftsThroughTheServer)
{
    ASSERT_NO_FATAL_FAILURE(EnterMatchWithMaterials());
    ASSERT_NO_FATAL_FAILURE(OpenTheBookFromTheBag());
    EXPECT_FALSE(popup->IsOpened());
    ASSERT_NE(book->GetCurrentItem(), nullptr);
    EXPECT_EQ(book->GetCurrentItem()->code, kBlade);
    EXPECT_EQ(book->p_title(), "뭔가 만들어 볼 수 있을 것 같은데...");

    // The Blade makes the Sword: its high-rank row opens the Sword as the tree's root.
    ASSERT_EQ(book->p_highRankItems().size(), 1u);
    Tap(book->Owner()->Find("MakeParent/HighRank/Grid/HighRankItem_0"));
    ASSERT_EQ(book->GetCurrentItem()->code, kSword);
    EXPECT_TRUE(book->p_makeEnabled());
    const std::string dump = engine::ui::DumpUI({.under = book->Owner()});
    for (const char* part : {"MakeParent/MakeTree/Top_ItemSet", "MakeParent/MakeTree/Middle_ItemSet_1",
                             "MakeParent/MakeTree/Middle_ItemSet_2", "MakeParent/CurrentItem/Btn_Make"})
        EXPECT_NE(dump.find(part), std::string::npos) << part << "\n" << dump;

    // The target button: the navigator takes the shown item, its tree opens on the two held
    // materials, and the book closes.
    Tap(book->Owner()->Find("MakeParent/CurrentItem/Btn_Target"));
    EXPECT_TRUE(navigator->IsTarget(kSword));
    RunFor(0.3);
    EXPECT_FALSE(book->IsOpened());
    ASSERT_NE(navigator->p_listPanel(), nullptr);
    EXPECT_EQ(navigator->p_listPanel()->p_status(), NavigatorTreeListPanel::Status::Opened);
    EXPECT_TRUE(navigator->IsMaterial(kBlade));
    EXPECT_TRUE(navigator->IsMaterial(kHilt));
    const std::string tree = engine::ui::DumpUI({.under = navigator->Owner()});
    // A craftable target's own row is hidden: its two materials stand in its place.
    EXPECT_EQ(tree.find("TreeEntry_0/desc "), std::string::npos) << tree;
    for (const char* row : {"TreeEntry_0/TreeEntry_1/desc", "TreeEntry_0/TreeEntry_2/desc"})
        EXPECT_NE(tree.find(row), std::string::npos) << row << "\n" << tree;

    // The target list asks the server for the player's presets once, however often it shows.
    (void)server->Control("POST", "game/navpreset", {{"prefix", "/api"}});
    const auto presetRequests = [] { return server->Control("GET", "game/navpreset")["requests"].size(); };
    for (int showing = 0; showing < 2; ++showing)
    {
        navigator->OnOpenSelectPanel();
        ASSERT_TRUE(PlayUntil([&] { return navigator->p_targetSelectList()->p_presetGroups().has_value(); }))
            << AllLogs();
        RunFor(0.5);
        navigator->CloseTargetSelectPanel();
        RunFor(0.5);
    }
    EXPECT_EQ(presetRequests(), 1u);

    // Reopened and back on the Sword: Make sends one request with both materials and the target.
    ASSERT_NO_FATAL_FAILURE(OpenTheBookFromTheBag());
    book->UpdateHighRankItem(0);
    ASSERT_EQ(book->GetCurrentItem()->code, kSword);
    Tap(book->Owner()->Find("MakeParent/CurrentItem/Btn_Make"));
    ASSERT_TRUE(PlayUntil([&] { return !book->IsOpened() && popup->IsOpened(); })) << AllLogs();
    const std::vector<nlohmann::json> made = ReceivedOf("makeNewItem");
    ASSERT_EQ(made.size(), 1u);
    const nlohmann::json param = made[0].value("param", nlohmann::json::object());
    EXPECT_EQ(param.value("materialItemCodeA", 0), kBlade);
    EXPECT_EQ(param.value("materialItemCodeB", 0), kHilt);
    EXPECT_EQ(param.value("targetItemCode", 0), kSword);

    // The reply: the popup shows the new item from the bag.
    RunFor(0.3);
    ASSERT_TRUE(Ingame::inst->player().inventory.has_value());
    ASSERT_EQ(Ingame::inst->player().inventory->FieldItems.size(), 1u);
    EXPECT_EQ(Ingame::inst->player().inventory->FieldItems[0].item, kSword);
    EXPECT_EQ(popup->GetItemPopupType(), Ingame_ItemPopup::PopupType::Inventory);
    ASSERT_TRUE(popup->p_handOneItem().has_value());
    EXPECT_EQ(popup->p_handOneItem()->item, kSword);
    EXPECT_EQ(popup->p_handOneItem()->fieldItemCode, "f-9") << "the bag's new item";
    EXPECT_EQ(ReceivedOf("makeNewItem").size(), 1u);

    // The navigator's target is now held: it lets go of it and asks for another.
    EXPECT_FALSE(navigator->IsExistTarget());
    ASSERT_NE(navigator->p_targetDesc(), nullptr);
    EXPECT_EQ(navigator->p_targetDesc()->p_desc(), "다른 목표를 선택해주세요.");
    EXPECT_EQ(navigator->p_listPanel()->p_status(), NavigatorTreeListPanel::Status::Closed);
}

} // namespace
