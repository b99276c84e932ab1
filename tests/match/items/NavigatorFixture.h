#pragma once

// The navigator made from its shipped template on a solo match root, with a small recipe table of
// the TARSK map and its placements. No connection: the tests drive the match state directly and
// step the virtual clock.

#include "../hud/MatchTemplateFixture.h"
#include "RecipeRows.h"
#include "data/GameDB.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/ItemDB.h"
#include "engine/runtime/ComponentFactory.h"
#include "match/Ingame.h"
#include "match/items/Ingame_TreeNavigator.h"
#include "match/items/NavigatorTargetList.h"
#include "match/items/NavigatorTreeViews.h"
#include "match/items/TreeNavigator.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace match_test
{

namespace navi
{
// Basic materials.
constexpr int32_t kKnife = 101; // a weapon found in areas 1 and 2
constexpr int32_t kCloth = 102; // area 3
constexpr int32_t kStick = 103; // areas 2 and 4
constexpr int32_t kStone = 104; // every area of the map
constexpr int32_t kRope = 105;  // placed nowhere: a random drop
// Crafted.
constexpr int32_t kSpear = 201;   // knife + stick
constexpr int32_t kBandage = 202; // cloth + rope
constexpr int32_t kSnare = 203;   // rope + stone, a trap (stackable)
constexpr int32_t kStaff = 204;   // stick + stone
constexpr int32_t kLance = 301;   // spear + bandage
constexpr int32_t kHalberd = 302; // spear + staff: the stick is needed twice
constexpr int32_t kBolt = 401;    // lance + halberd: fifteen rows
constexpr int32_t kCrown = 402;   // bolt alone (its second material is not in the table): sixteen rows
// A held shaft inside a held rack, while a grip elsewhere needs a spear of its own.
constexpr int32_t kRelic = 501; // rack + hook
constexpr int32_t kRack = 502;  // shaft + stone
constexpr int32_t kShaft = 503; // spear + cloth
constexpr int32_t kHook = 504;  // grip + rope
constexpr int32_t kGrip = 505;  // spear + stone
constexpr int32_t kStartArea = 2;
} // namespace navi

class NavigatorFixture : public MatchTemplateFixture
{
protected:
    void SetUp() override
    {
        MatchTemplateFixture::SetUp();
        if (!engine::ComponentFactory::Contains("Ingame_TreeNavigator"))
            (void)engine::ComponentFactory::Register<Ingame_TreeNavigator>("Ingame_TreeNavigator");
        savedItems = GameDB::item;
        savedFields = GameDB::fieldType;
        UseTables();

        Varnholt::Model::MyInfoData data;
        data.mode = static_cast<int32_t>(PlayMode::NORMAL);
        data.fieldType = navi::kStartArea;
        Varnholt::Model::FieldCharacter me;
        me.userNickname = "Ansel";
        Varnholt::Model::Inventory bag;
        bag.capacity = 6;
        me.inventory = bag;
        data.fieldCharacter = me;
        Ingame::Init(data);
        player().currentFieldType = navi::kStartArea;
        game().ResetFieldInformation();

        auto source = Resources().LoadPrefab("UIB_TreeNavigator", QeE_PRELOAD_TYPE::None);
        ASSERT_NE(source, nullptr);
        root = source->Instantiate(nullptr);
        ASSERT_NE(root, nullptr);
        navigator = root->GetComponent<Ingame_TreeNavigator>();
        ASSERT_NE(navigator, nullptr);
        // As the match screen does with its static panels when play starts.
        navigator->Init();
        navigator->open();
        RunFor(0.3);
    }
    void TearDown() override
    {
        GameDB::item = savedItems;
        GameDB::fieldType = savedFields;
        MatchTemplateFixture::TearDown();
    }

    static ItemData Item(int32_t code, ItemType type, const char* name)
    {
        ItemData item;
        item.code = code;
        item.itemTypeCode = static_cast<int32_t>(type);
        item.name = name;
        item.itemGrade = ItemGrade::COMMON;
        return item;
    }
    static ItemCombinationData Recipe(int32_t result, int32_t first, int32_t second)
    {
        return TarskRecipe(result, first, second);
    }
    static void UseTables()
    {
        using namespace navi;
        ItemDB::Model items;
        ItemData knife = Item(kKnife, ItemType::WEAPON, "Knife");
        knife.weaponType = QeE_WEAPON_TYPE::STAB;
        ItemData spear = Item(kSpear, ItemType::WEAPON, "Spear");
        spear.weaponType = QeE_WEAPON_TYPE::STAB;
        items.items = {knife,
                       Item(kCloth, ItemType::MATERIAL, "Cloth"),
                       Item(kStick, ItemType::MATERIAL, "Stick"),
                       Item(kStone, ItemType::MATERIAL, "Stone"),
                       Item(kRope, ItemType::MATERIAL, "Rope"),
                       spear,
                       Item(kBandage, ItemType::MATERIAL, "Bandage"),
                       Item(kSnare, ItemType::TRAP, "Snare"),
                       Item(kStaff, ItemType::MATERIAL, "Staff"),
                       Item(kLance, ItemType::WEAPON, "Lance"),
                       Item(kHalberd, ItemType::WEAPON, "Halberd"),
                       Item(kBolt, ItemType::SPECIAL, "Bolt"),
                       Item(kCrown, ItemType::SPECIAL, "Crown"),
                       Item(kRelic, ItemType::SPECIAL, "Relic"),
                       Item(kRack, ItemType::MATERIAL, "Rack"),
                       Item(kShaft, ItemType::MATERIAL, "Shaft"),
                       Item(kHook, ItemType::MATERIAL, "Hook"),
                       Item(kGrip, ItemType::MATERIAL, "Grip")};
        items.itemCombination = {Recipe(kSpear, kKnife, kStick),   Recipe(kBandage, kCloth, kRope),
                                 Recipe(kSnare, kRope, kStone),    Recipe(kStaff, kStick, kStone),
                                 Recipe(kLance, kSpear, kBandage), Recipe(kHalberd, kSpear, kStaff),
                                 Recipe(kBolt, kLance, kHalberd),  Recipe(kCrown, kBolt, 9999),
                                 Recipe(kRelic, kRack, kHook),     Recipe(kRack, kShaft, kStone),
                                 Recipe(kShaft, kSpear, kCloth),   Recipe(kHook, kGrip, kRope),
                                 Recipe(kGrip, kSpear, kStone)};
        GameDB::item = std::make_shared<const ItemDB>(std::move(items));

        const std::map<int32_t, std::vector<int32_t>> placed{
            {kKnife, {1, 2}}, {kCloth, {3}}, {kStick, {2, 4}}};
        FieldTypeDB::Model fields;
        for (int32_t code = 1; code <= 22; ++code)
        {
            FieldTypeData area;
            area.code = code;
            area.mapType = MapType::TARSK;
            area.fixedItems.Set(kStone, 1);
            for (const auto& [item, areas] : placed)
                for (int32_t where : areas)
                    if (where == code)
                        area.fixedItems.Set(item, 2);
            fields.fields.push_back(area);
        }
        GameDB::fieldType = std::make_shared<const FieldTypeDB>(std::move(fields));
    }

    // Puts the items in the bag and raises the inventory event.
    void Hold(const std::vector<int32_t>& codes)
    {
        Varnholt::Model::Inventory bag;
        bag.capacity = 6;
        for (int32_t code : codes)
        {
            Varnholt::Model::FieldItem item;
            item.fieldItemCode = "f" + std::to_string(code);
            item.item = code;
            item.quantity = 1;
            bag.FieldItems.push_back(item);
        }
        player().UpdateInventory(bag);
    }
    void Equip(int32_t slot, int32_t code)
    {
        Varnholt::Model::Equipments equipment;
        Varnholt::Model::FieldItem worn;
        worn.fieldItemCode = "e" + std::to_string(code);
        worn.item = code;
        equipment.equips.Set(slot, worn);
        player().UpdateEquipments(equipment);
    }

    static std::string Name(int32_t code) { return GameDB::TableOf(GameDB::item).Find(code).GetItemName(); }
    // The area's navigator name; its number where the texts name none (as in these tests).
    static std::string AreaName(int32_t area)
    {
        const std::string name = GameDB::TableOf(GameDB::fieldType).Find(area)->NaviName();
        return name.empty() ? std::to_string(area) : name;
    }

    // The plan's rows as "code:grade:held".
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        const auto& plan = navigator->p_recipe();
        if (plan == nullptr || !plan->materials)
            return rows;
        for (const NaviTreeItem& row : *plan->materials)
            rows.push_back(std::to_string(row.item->code) + ":" + std::to_string(row.treeGrade) +
                           (row.isHaveItem ? ":held" : ""));
        return rows;
    }
    NavigatorTreeEntries* Entries() const { return navigator->p_listPanel()->p_materialList(); }
    // The shown row of the item, or null.
    NavigatorTreeEntry* RowOf(int32_t code) const
    {
        for (NavigatorTreeEntry* entry : Entries()->p_shownEntries())
            if (entry->GetTreeItem() != nullptr && entry->GetTreeItem()->item->code == code)
                return entry;
        return nullptr;
    }
    std::string Desc() const { return navigator->p_targetDesc()->p_desc(); }

    PlayerContext& player() const { return Ingame::inst->player(); }
    GameContext& game() const { return Ingame::inst->game(); }

    std::shared_ptr<const ItemDB> savedItems;
    std::shared_ptr<const FieldTypeDB> savedFields;
    engine::SceneObject* root = nullptr;
    Ingame_TreeNavigator* navigator = nullptr;
};

} // namespace match_test
