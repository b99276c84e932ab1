// The encyclopedia's three popups on their shipped templates over small tables of our own: the
// item page's steps, recipe tree and back stack; the area page's stepping, day and night and its
// groups rebuilt only for a new area; the animal page's ring of classes with a gap and its second
// map without a row.
#include "core/CoreComponents.h"
#include "data/GameDB.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/MonsterDB.h"
#include "engine/json/Record.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "lobby/dictionary/DictionaryComponents.h"
#include "lobby/dictionary/QeUIL_DictionaryPart_Area.h"
#include "lobby/dictionary/QeUIL_DictionaryPart_WildAnimals.h"
#include "lobby/dictionary/QeUIL_Dictionary_ItemDetailPopup.h"
#include "match/items/ItemWidgetComponents.h"
#include "ui/ScreenFrameworkFixture.h"
#include "ui/kit/KitComponents.h"
#include "ui/kit/ListComponents.h"
#include "ui/widgets/WidgetComponents.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{

template <typename Table> std::shared_ptr<const Table> TableOf(const std::string& text)
{
    auto model = engine::json::ReadText<typename Table::Model>(text);
    EXPECT_TRUE(model.HasValue()) << model.ErrorMessage();
    return std::make_shared<const Table>(std::move(model.Value()));
}

// Stones and sticks make a blade (110); the blade and a rope make a better one (120); 130 is a
// blade nobody makes; 140 a trap, 150 ammunition, 160 an enhancement, 170 food, 180 a helmet.
constexpr const char* kItems = R"({"items": [
  {"cod": 100, "mtp": 1, "itp": 13, "nam": "stone", "igd": 1},
  {"cod": 101, "mtp": 1, "itp": 13, "nam": "stick", "igd": 1},
  {"cod": 102, "mtp": 1, "itp": 13, "nam": "rope", "igd": 1},
  {"cod": 110, "mtp": 1, "itp": 8, "wpt": 1, "nam": "blade", "igd": 2, "ibq": 1},
  {"cod": 120, "mtp": 1, "itp": 8, "wpt": 1, "nam": "long blade", "igd": 3, "ibq": 1},
  {"cod": 130, "mtp": 1, "itp": 8, "wpt": 1, "nam": "old blade", "igd": 1, "ibq": 1},
  {"cod": 140, "mtp": 1, "itp": 12, "nam": "snare", "igd": 1},
  {"cod": 150, "mtp": 1, "itp": 10, "nam": "arrow", "igd": 1},
  {"cod": 160, "mtp": 1, "itp": 9, "nam": "oil", "igd": 1},
  {"cod": 170, "mtp": 1, "itp": 6, "nam": "bread", "igd": 1},
  {"cod": 180, "mtp": 1, "itp": 3, "nam": "helmet", "igd": 1}],
 "itemCombination": [{"cod": 1, "agd": 100, "add": 101, "rst": 110, "mtp": 1},
                     {"cod": 2, "agd": 110, "add": 102, "rst": 120, "mtp": 1}],
 "itemOptionColor": []})";

// Island areas 1 to 3 and the camp (23); 101 on the second map.
constexpr const char* kFields = R"({"fields": [
  {"cod": 1, "mtp": 1, "fit": {"170": 2, "110": 1, "140": 1, "150": 3, "160": 1, "100": 4, "180": 1}},
  {"cod": 2, "mtp": 1, "fit": {}},
  {"cod": 3, "mtp": 1, "fit": {"102": 2}},
  {"cod": 23, "mtp": 0, "fit": {}},
  {"cod": 101, "mtp": 2, "fit": {"170": 1}}], "restrictFieldTimes": []})";

// Classes 1, 2 and 4 on the island (3 is missing); 4 also on the second map; 1 drops bread and
// brings supply boxes (one of them none).
constexpr const char* kMonsters = R"({"monsters": [
  {"cod": 1, "mtp": 1, "msc": 1, "aft": [1, 3], "fdi": [170], "hlt": 100, "atk": 10, "def": 5, "sbt": [1, 0]},
  {"cod": 2, "mtp": 1, "msc": 2, "aft": [], "fdi": [], "hlt": 200, "atk": 20, "def": 6},
  {"cod": 3, "mtp": 1, "msc": 4, "aft": [2], "fdi": [], "hlt": 300, "atk": 30, "def": 7},
  {"cod": 4, "mtp": 2, "msc": 4, "aft": [101], "fdi": [], "hlt": 310, "atk": 31, "def": 8}]})";

class DictionaryPopupsTest : public ScreenFrameworkFixture
{
protected:
    void SetUp() override
    {
        ScreenFrameworkFixture::SetUp();
        RegisterCoreComponents();
        RegisterKitComponents();
        RegisterListComponents();
        RegisterWidgetComponents();
        RegisterItemWidgetComponents();
        RegisterDictionaryComponents();
        for (const char* name : {"UIL_Dictionary_ItemDetailPopup", "UIL_Dictionary_AreaDetailPopup",
                                 "UIL_Dictionary_WildAnimalsDetailPopup"})
        {
            std::ifstream in(std::string(VH_SOURCE_DIR) + "/content/lobby/UI/" + name + ".prefab");
            AddTemplate(std::string(name) + ".prefab", nlohmann::json::parse(in));
        }
        Register();
        GameDB::item = TableOf<ItemDB>(kItems);
        GameDB::fieldType = TableOf<FieldTypeDB>(kFields);
        GameDB::monster = TableOf<MonsterDB>(kMonsters);
        EnterLobby();
    }
    void TearDown() override
    {
        GameDB::Clear();
        ScreenFrameworkFixture::TearDown();
    }

    static const ItemData* Item(int32_t code) { return &GameDB::TableOf(GameDB::item).Find(code); }
    // Whether the named object below the popup is shown (itself and its parents active).
    static bool Shown(const engine::Component* popup, std::string_view name)
    {
        const engine::SceneObject* object = QeObjectFinder::FindChild(popup->Owner(), name);
        return object != nullptr && object->ActiveInHierarchy();
    }
    static std::string LabelText(const engine::Component* popup, std::string_view name)
    {
        const engine::SceneObject* object = QeObjectFinder::FindChild(popup->Owner(), name);
        const auto* label = object != nullptr ? object->GetComponent<engine::ui::UILabel>() : nullptr;
        return label != nullptr ? label->Text() : std::string("(none)");
    }
    void Settle()
    {
        for (int i = 0; i < 40; ++i)
            Step(0.05);
    }
};

// ---- The item page ----

TEST_F(DictionaryPopupsTest, TheItemPageStepsWithinItsListAndGoesBackAlongWhatItLeft)
{
    QeUIL_Dictionary_ItemDetailPopup* page = Popups().p_itemDetail();
    ASSERT_NE(page, nullptr);
    int closed = 0;
    const std::vector<const ItemData*> list{Item(130), Item(120), Item(110)};
    page->SetData(QeUIL_Dictionary_ItemDetailPopup::QeDataInfo{list, Item(120), [&] { ++closed; }});
    Settle();
    EXPECT_EQ(page->p_curItemData(), Item(120));
    EXPECT_TRUE(Shown(page, "Btn_Left"));
    EXPECT_TRUE(Shown(page, "Btn_Right"));
    EXPECT_FALSE(Shown(page, "Btn_Return"));

    page->OnClick_Btn_Left();
    EXPECT_EQ(page->p_curItemData(), Item(130));
    page->OnClick_Btn_Left(); // the first: nothing, nothing pushed
    EXPECT_EQ(page->p_curItemData(), Item(130));
    EXPECT_EQ(page->p_stackSize(), 1u);
    page->OnClick_Btn_Rigth();
    page->OnClick_Btn_Rigth();
    EXPECT_EQ(page->p_curItemData(), Item(110));
    page->OnClick_Btn_Rigth(); // the last: nothing
    EXPECT_EQ(page->p_curItemData(), Item(110));
    EXPECT_EQ(page->p_stackSize(), 3u);

    // A tree node opens its item; back returns along the way, the button going with the stack.
    page->SetUI(Item(100), true);
    EXPECT_EQ(page->p_curItemData(), Item(100));
    EXPECT_TRUE(Shown(page, "Btn_Return"));
    for (const int32_t expected : {110, 120, 130, 120})
    {
        page->OnClick_Btn_Reverse();
        EXPECT_EQ(page->p_curItemData(), Item(expected));
    }
    EXPECT_EQ(page->p_stackSize(), 0u);
    EXPECT_FALSE(Shown(page, "Btn_Return"));
    page->OnClick_Btn_Reverse(); // an empty stack: nothing
    EXPECT_EQ(page->p_curItemData(), Item(120));

    // Closing after all that runs the action given at the opening, once, and empties the stack.
    page->OnClick_Btn_Left();
    page->Close();
    Settle();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(page->p_stackSize(), 0u);
    EXPECT_EQ(page->p_curItemData(), nullptr);
}

TEST_F(DictionaryPopupsTest, TheRecipeTreeShowsTwoLevelsAndOnlyTheBranchesThatAreMade)
{
    QeUIL_Dictionary_ItemDetailPopup* page = Popups().p_itemDetail();
    ASSERT_NE(page, nullptr);
    struct Case
    {
        int32_t item;
        std::vector<bool> nodes;
        bool top, left, right, noMake, noHighRank;
    };
    const Case cases[] = {
        // The long blade: its blade is made too, its rope is not.
        {120, {true, true, true, true, true, false, false}, true, true, false, false, true},
        // The blade: two plain materials; it is a material of the long blade.
        {110, {true, true, true, false, false, false, false}, true, false, false, false, false},
        // Made by nobody, a material of nothing.
        {130, {true, false, false, false, false, false, false}, false, false, false, true, true},
    };
    for (const Case& c : cases)
    {
        page->SetData(QeUIL_Dictionary_ItemDetailPopup::QeDataInfo{{}, Item(c.item), {}});
        Settle();
        for (size_t i = 0; i < c.nodes.size(); ++i)
            EXPECT_EQ(page->p_treeItem(i)->Owner()->ActiveSelf(), c.nodes[i]) << c.item << " node " << i;
        EXPECT_EQ(Shown(page, "LineTop"), c.top) << c.item;
        EXPECT_EQ(Shown(page, "LineLeft"), c.left) << c.item;
        EXPECT_EQ(Shown(page, "LineRight"), c.right) << c.item;
        EXPECT_EQ(Shown(page, "Label_NoMake"), c.noMake) << c.item;
        EXPECT_EQ(Shown(page, "Label_NoHighRank"), c.noHighRank) << c.item;
    }
}

TEST_F(DictionaryPopupsTest, AnItemOpenedWithoutAListNeverSteps)
{
    QeUIL_Dictionary_ItemDetailPopup* page = Popups().p_itemDetail();
    ASSERT_NE(page, nullptr);
    page->SetData(QeUIL_Dictionary_ItemDetailPopup::QeDataInfo{{}, Item(120), {}});
    Settle();
    EXPECT_FALSE(Shown(page, "Btn_Left"));
    EXPECT_FALSE(Shown(page, "Btn_Right"));
    // A tree node keeps the empty list: still no arrows, and the arrows do nothing.
    page->SetUI(Item(110), true);
    EXPECT_FALSE(Shown(page, "Btn_Right"));
    page->OnClick_Btn_Rigth();
    EXPECT_EQ(page->p_curItemData(), Item(110));
    // Something that is no record leaves the page as it was.
    page->SetData(std::string("not a record"));
    EXPECT_EQ(page->p_curItemData(), Item(110));
}

// ---- The area page ----

TEST_F(DictionaryPopupsTest, AreaStepsStopAtTheEndsAndTheCampAndGroupsFollowTheirOrder)
{
    QeUIL_Dictionary_AreaDetailPopup* area = Popups().p_areaDetail();
    ASSERT_NE(area, nullptr);
    area->SetData(int32_t{1});
    Settle();
    EXPECT_EQ(area->p_index(), 1);
    EXPECT_TRUE(Shown(area, "Button_Day"));
    EXPECT_FALSE(area->p_isNigth());
    // Weapon, protector, food, misc (material and ammunition), special, trap; no "other".
    std::vector<std::string> titles;
    for (auto* row : area->p_listCategoryItems())
        if (row->Owner()->ActiveSelf())
            titles.push_back(LabelText(row, "Label_CategoryItemTitle"));
    EXPECT_EQ(titles, (std::vector<std::string>{
                          "DICTIONARY_AREA_ITEM_TYPE_WEAPON", "DICTIONARY_AREA_ITEM_TYPE_PROTECTOR",
                          "DICTIONARY_AREA_ITEM_TYPE_FOOD", "DICTIONARY_AREA_ITEM_TYPE_MISC",
                          "DICTIONARY_AREA_ITEM_TYPE_SPECIAL", "DICTIONARY_AREA_ITEM_TYPE_TRAP"}));
    EXPECT_EQ(area->p_listCategoryItems()[3]->p_listItems().size(), 2u) << "stones and arrows together";

    area->OnClick_Btn_Left(); // no area 0
    EXPECT_EQ(area->p_index(), 1);
    area->OnClick_Btn_Day();
    area->OnClick_Btn_Rigth();
    area->OnClick_Btn_Rigth();
    EXPECT_EQ(area->p_index(), 3);
    EXPECT_TRUE(area->p_isNigth()) << "the night stays while stepping";
    area->OnClick_Btn_Rigth(); // 4 is no area; the camp is never entered either
    EXPECT_EQ(area->p_index(), 3);
    area->SetUI(23);
    EXPECT_EQ(area->p_index(), 3);

    // An empty area shows no rows.
    area->SetUI(2);
    Settle();
    for (auto* row : area->p_listCategoryItems())
        EXPECT_FALSE(row->Owner()->ActiveSelf());

    // The second map's area: no day button.
    area->SetData(int32_t{101});
    Settle();
    EXPECT_FALSE(Shown(area, "Button_Day"));
}

TEST_F(DictionaryPopupsTest, AreaGroupsAreRebuiltOnlyForANewArea)
{
    QeUIL_Dictionary_AreaDetailPopup* area = Popups().p_areaDetail();
    ASSERT_NE(area, nullptr);
    area->SetData(int32_t{1});
    Settle();
    ASSERT_EQ(area->p_buildCount(), 1);
    // Hidden, stepped, shown again: rebuilt for the new area.
    area->OnClick_Btn_Search();
    EXPECT_FALSE(Shown(area, "ItemView"));
    area->OnClick_Btn_Rigth();
    Settle();
    EXPECT_EQ(area->p_buildCount(), 1) << "hidden groups are not built";
    area->OnClick_Btn_Search();
    Settle();
    EXPECT_EQ(area->p_buildCount(), 2);
    EXPECT_EQ(area->p_searchIndex(), 2);
    // Hidden and shown again for the same area, or closed and opened on it: no rebuild.
    area->OnClick_Btn_Search();
    area->OnClick_Btn_Search();
    area->Close();
    Settle();
    area->SetData(int32_t{2});
    Settle();
    EXPECT_EQ(area->p_buildCount(), 2);
}

// ---- The animal page ----

TEST_F(DictionaryPopupsTest, AnimalsStepInARingPastTheGapAndKeepTheMap)
{
    QeUIL_Dictionary_WildAnimalsPopup* animal = Popups().p_mobDetail();
    ASSERT_NE(animal, nullptr);
    EXPECT_EQ(animal->p_monsterCount(), 3);
    animal->SetData(int32_t{2});
    Settle();
    ASSERT_EQ(animal->p_index(), 2);
    EXPECT_EQ(LabelText(animal, "Label_Health"), "200");
    struct Step
    {
        bool right;
        int32_t expected;
    };
    // 2 -> 4 past the missing 3, then round to 1, and back the other way.
    for (const Step& step : {Step{true, 4}, Step{true, 1}, Step{false, 4}, Step{false, 2}, Step{false, 1}})
    {
        step.right ? animal->OnClick_Btn_Rigth() : animal->OnClick_Btn_Left();
        EXPECT_EQ(animal->p_index(), step.expected);
        EXPECT_EQ(animal->p_type(), MapType::TARSK);
    }
    // The second map: class 4 has a row there, and the arrows keep the map.
    animal->SetData(int32_t{4});
    animal->OnClick_Tab_Tab_Team();
    EXPECT_EQ(animal->p_type(), MapType::ROVEV);
    EXPECT_EQ(LabelText(animal, "Label_Health"), "310");
    animal->OnClick_Btn_Rigth();
    EXPECT_EQ(animal->p_index(), 1);
    EXPECT_EQ(animal->p_type(), MapType::ROVEV);
}

TEST_F(DictionaryPopupsTest, AnAnimalWithoutARowOnTheSecondMapKeepsItsIslandPageAndGreysTheMap)
{
    QeUIL_Dictionary_WildAnimalsPopup* animal = Popups().p_mobDetail();
    ASSERT_NE(animal, nullptr);
    animal->SetData(int32_t{1});
    Settle();
    ASSERT_NE(animal->p_data(), nullptr);
    // On the island: its two areas lit, the rest grey.
    for (const auto& [code, sprite] : animal->p_dicMapTarsk())
        EXPECT_EQ(sprite->IsGrey(), code != 1 && code != 3) << code;
    animal->OnClick_Tab_Tab_Team();
    EXPECT_EQ(animal->p_data(), nullptr);
    EXPECT_EQ(LabelText(animal, "Label_Health"), "100") << "the island's figures";
    EXPECT_EQ(LabelText(animal, "Label_AreaDesc"), "출현하지 않음");
    for (const auto& [code, sprite] : animal->p_dicMapRovev())
        EXPECT_TRUE(sprite->IsGrey()) << code;
    // An animal that names no area: the random-move text, every area lit.
    animal->SetData(int32_t{2});
    for (const auto& [code, sprite] : animal->p_dicMapTarsk())
        EXPECT_FALSE(sprite->IsGrey()) << code;
    EXPECT_EQ(LabelText(animal, "Label_AreaDesc"), "등장후 일정 시간마다 랜덤한 위치로 이동");
}

} // namespace
