/*
 * Builds a small, known item world and a real crafting book on top of the item popup fixture, so
 * tests can compare what the book shows with recipes they know by heart. SetUp swaps in the book
 * made from the template, then replaces the global item and area tables and loads the texts. A
 * test usually fills the bag or the worn equipment, opens the book with OpenOn, and reads the
 * result through Part and Shown. The tables are global, so TearDown has to put back what SetUp
 * saved before the base fixture finishes.
 */
#pragma once

#include "ItemPopupFixture.h"
#include "data/lookups/FieldCharacterLookups.h"

#include "data/tables/FieldTypeDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/ComponentFactory.h"
#include "match/hud/Ingame_MiniMap.h"
#include "match/items/Ingame_TreeNavigator.h"
#include "ui/kit/ButtonProperty.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace match_test
{

// The crafting book made from its shipped template next to the item popup's, over a small
// recipe world on the first map:
//
//   Sword  = Blade + Hilt          Blade = Ore + Coal        Greatsword = Sword + Gem
//   Dagger = Blade + Cloth         Helm  = Cloth + Hilt
//
// Hilt, Ore, Coal, Gem and Cloth are raw materials; nothing is made of the Greatsword.
class MakeItemFixture : public ItemPopupFixture
{
public:
    // These codes are only keys. What kind of item each one is comes from the type given to
    // AddRow, not from the number.
    static constexpr int32_t kSword = 21001;
    static constexpr int32_t kGreatsword = 21002;
    static constexpr int32_t kDagger = 21003;
    static constexpr int32_t kHelm = 12001;
    static constexpr int32_t kBlade = 61001;
    static constexpr int32_t kHilt = 61002;
    static constexpr int32_t kOre = 61010;
    static constexpr int32_t kCoal = 61011;
    static constexpr int32_t kGem = 61020;
    static constexpr int32_t kCloth = 61030;

    void SetUp() override
    {
        ItemPopupFixture::SetUp();
        // Kept before InstallAreas replaces the pointer below; taken any later, TearDown would
        // restore the test's own areas.
        savedFields = GameDB::fieldType;
        // SetUp runs once per test while the registration lasts beyond it, hence the check before
        // registering.
        if (!engine::ComponentFactory::Contains("Ingame_MakeItem"))
            (void)engine::ComponentFactory::Register<Ingame_MakeItem>("Ingame_MakeItem");
        // The base fixture's book goes first, so that the one found through Instance() below can
        // only be the template's.
        engine::DestroyImmediate(book->Owner());
        std::ifstream file(std::string(VH_SOURCE_DIR) + "/content/match/Battle/UIB_MakeItem.prefab");
        std::stringstream bytes;
        bytes << file.rdbuf();
        auto made = engine::ParseObjectTemplate("UIB_MakeItem", bytes.str());
        ASSERT_NE(made, nullptr);
        made->Instantiate(uiRoot, engine::InstantiateOptions{.name = "Ingame_MakeItem"});
        Step(0.0);
        book = Ingame_MakeItem::Instance();
        ASSERT_NE(book, nullptr);
        ASSERT_FALSE(book->Owner()->ActiveSelf()) << "the template's root starts hidden";
        // The recipes come with nine empty areas. A test that needs items lying around calls
        // InstallAreas again with its placements.
        InstallRecipes();
        InstallAreas({});
        // The shipped text table: the book's texts are formatted through its rows.
        QeResourceManager::Instance().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/common"));
        // The current language is saved and Korean chosen before the load, with the bundle holding
        // the text table already added.
        savedLanguage = LocalizationDB::language;
        LocalizationDB::language = SupportLanguage::Korean;
        LocalizationDB::GameTextLoad();
    }
    void TearDown() override
    {
        // The texts and globals are restored before the base teardown, roughly undoing SetUp from
        // its end to its start.
        LocalizationDB::ResetForTests();
        LocalizationDB::language = savedLanguage;
        GameDB::fieldType = savedFields;
        ItemPopupFixture::TearDown();
    }

    // The result comes first, then its two materials, so {kSword, kBlade, kHilt} reads as Sword =
    // Blade + Hilt.
    struct Recipe
    {
        int32_t result;
        int32_t first;
        int32_t second;
    };
    // Returns the row inside the model so the caller can set further fields. Finish with it before
    // adding another row, because growing the list may move the rows.
    static ItemData& AddRow(ItemDB::Model& model, int32_t code, ItemType type, ItemGrade grade = ItemGrade::COMMON)
    {
        ItemData& row = model.items.emplace_back();
        row.code = code;
        row.mapType = MapType::ALL;
        row.itemTypeCode = static_cast<int32_t>(type);
        row.itemGrade = grade;
        return row;
    }
    static void AddRecipe(ItemDB::Model& model, const Recipe& recipe, MapType map = MapType::TARSK)
    {
        ItemCombinationData combination;
        // Recipes are numbered from 1 in the order they are added: with two already in the model,
        // the next gets code 3.
        combination.code = static_cast<int32_t>(model.itemCombination.size()) + 1;
        combination.augend = recipe.first;
        combination.addend = recipe.second;
        combination.result = recipe.result;
        combination.mapType = map;
        model.itemCombination.push_back(combination);
    }
    static void InstallRecipes()
    {
        ItemDB::Model model;
        ItemData& sword = AddRow(model, kSword, ItemType::WEAPON, ItemGrade::RARE);
        sword.weaponType = QeE_WEAPON_TYPE::BLADE;
        sword.properties = {ItemBaseStat(ItemBaseAbility::ITEM_AP, 20.0f)};
        ItemData& greatsword = AddRow(model, kGreatsword, ItemType::WEAPON, ItemGrade::EPIC);
        greatsword.weaponType = QeE_WEAPON_TYPE::BLADE;
        greatsword.properties = {ItemBaseStat(ItemBaseAbility::ITEM_AP, 35.0f)};
        ItemData& dagger = AddRow(model, kDagger, ItemType::WEAPON, ItemGrade::UNCOMMON);
        dagger.weaponType = QeE_WEAPON_TYPE::STAB;
        dagger.properties = {ItemBaseStat(ItemBaseAbility::ITEM_AP, 12.0f)};
        AddRow(model, kHelm, ItemType::HEAD_PROTECTOR).properties = {ItemBaseStat(ItemBaseAbility::ITEM_DP, 6.0f)};
        AddRow(model, kBlade, ItemType::MATERIAL).initialBundleQty = 1;
        AddRow(model, kHilt, ItemType::MATERIAL).initialBundleQty = 1;
        AddRow(model, kOre, ItemType::MATERIAL);
        AddRow(model, kCoal, ItemType::MATERIAL);
        AddRow(model, kGem, ItemType::MATERIAL);
        AddRow(model, kCloth, ItemType::MATERIAL);
        // Blade is both a result and a material, which gives the Sword a tree two levels deep:
        // Blade and Hilt, then Ore and Coal.
        AddRecipe(model, {kSword, kBlade, kHilt});
        AddRecipe(model, {kBlade, kOre, kCoal});
        AddRecipe(model, {kGreatsword, kSword, kGem});
        AddRecipe(model, {kDagger, kBlade, kCloth});
        AddRecipe(model, {kHelm, kCloth, kHilt});
        // The two abilities given a colour row are the ones the weapons and the Helm above carry.
        for (ItemBaseAbility ability : {ItemBaseAbility::ITEM_AP, ItemBaseAbility::ITEM_DP})
        {
            ItemOptionData option;
            option.itemBaseAbility = ability;
            option.itemOptionColor = ItemOptionColor::ADVANTAGE;
            model.itemOptionColor.push_back(option);
        }
        GameDB::item = std::make_shared<const ItemDB>(std::move(model));
    }

    // Areas 1 to 9 of the first map; each pair places (item, count) in the area.
    struct Placement
    {
        int32_t area;
        int32_t item;
        int32_t count;
    };
    // Each call replaces the whole area table, so earlier placements are gone. {3, kOre, 2} puts
    // two Ore in area 3; a placement outside areas 1 to 9 matches no row and is dropped.
    static void InstallAreas(const std::vector<Placement>& placements)
    {
        FieldTypeDB::Model model;
        for (int32_t code = 1; code <= 9; ++code)
        {
            FieldTypeData& row = model.fields.emplace_back();
            row.code = code;
            row.mapType = MapType::TARSK;
            for (const Placement& placed : placements)
                if (placed.area == code)
                    row.fixedItems.Set(placed.item, placed.count);
        }
        GameDB::fieldType = std::make_shared<const FieldTypeDB>(std::move(model));
    }
    // Both names are read from the installed tables, so expected texts follow the loaded language
    // instead of being spelled out in tests.
    static std::string AreaName(int32_t code) { return GameDB::fieldType->GetFieldName(code); }
    static std::string NameOf(int32_t code) { return GameDB::item->Find(code).GetItemName(); }

    static Varnholt::Model::FieldItem Held(int32_t code, const std::string& fieldItemCode, int32_t quantity = 1)
    {
        Varnholt::Model::FieldItem item;
        item.item = code;
        item.fieldItemCode = fieldItemCode;
        item.quantity = quantity;
        return item;
    }
    // Replaces the whole bag with stacks of one. A repeated code makes separate stacks with their
    // own ids: {kOre, kOre} becomes b-1 and b-2.
    void SetBag(const std::vector<int32_t>& codes)
    {
        std::vector<Varnholt::Model::FieldItem> items;
        for (int32_t code : codes)
            items.push_back(Held(code, "b-" + std::to_string(items.size() + 1)));
        player().UpdateInventory(Varnholt::Model::Inventory{.capacity = 10, .FieldItems = std::move(items)});
    }
    // Starts from no equipment, so items worn earlier are taken off. The slot comes from the item
    // table's type code, so the item must already be installed.
    void Wear(const std::vector<int32_t>& codes)
    {
        Varnholt::Model::Equipments worn;
        for (int32_t code : codes)
            Varnholt::Model::EquipmentsLookups::AddEquipItem(worn, GameDB::item->Find(code).itemTypeCode, code);
        player().UpdateEquipments(worn);
    }

    // The book shown on the item as the popup's craft button shows it, past the fade-in.
    void OpenOn(int32_t code)
    {
        book->SetupAllMakeInfo(GameDB::item->Find(code));
        book->SetActiveMakeOrSearch(false);
        book->openPopup();
        Advance(0.3);
        // A failed assertion here leaves only this helper; the calling test goes on running.
        ASSERT_TRUE(book->IsOpened());
    }
    static ButtonProperty Property(const std::string& text, int number)
    {
        ButtonProperty property;
        property.optionText = text;
        property.optionNumber = number;
        return property;
    }
    engine::SceneObject* Part(const std::string& path) const { return book->Owner()->Find(path); }
    // A missing object counts as not shown, so callers need no null check of their own.
    static bool Shown(const engine::SceneObject* object) { return object != nullptr && object->ActiveSelf(); }

    std::shared_ptr<const FieldTypeDB> savedFields;
    SupportLanguage savedLanguage = SupportLanguage::English;
};

} // namespace match_test
