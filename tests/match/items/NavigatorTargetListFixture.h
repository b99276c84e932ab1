/*
 * Gives tests of the navigator's target picker a small item and area world whose every code is
 * known, so that a page can be compared as a plain list of numbers. SetUp installs the tables
 * before it makes the navigator, but leaves the picker to MakeList, so a test can first arrange
 * the player's groups, equipment or bag. Open and Close then drive the picker and run the clock,
 * and Shown and ShownPresets read back its slots. The tables, the player info and the tutorial
 * flag are global, so they are reset around each test.
 */
#pragma once

#include "ItemPanelsFixture.h"
#include "RecipeRows.h"
#include "data/GameDB.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/ItemDB.h"
#include "match/items/Ingame_TreeNavigator.h"
#include "match/items/NavigatorTargetList.h"
#include "model/records/FieldCharacter.h"
#include "model/state/QePlayerInfo.h"
#include "tutorial/QeTutorialManager.h"

#include <optional>
#include <string>
#include <vector>

namespace match_test
{

// The navigator's target picker made from its shipped template under the HUD, beside a
// navigator, on a small item world of the first map (TARSK):
// - 17 blades of one grade (1001 to 1017, so listed from 1017 down);
// - two bullets (2001, 2002) and three guns: 2101 rare, 2103 uncommon but meant for the other
//   map, 2102 common; an arrow (3001) and a bow (3101); a trap (6001);
// - materials 4001 (lies in area 2 only), 4002 (areas 1 and 11), 4003 (lies nowhere) and 4004
//   (area 1); the arm guards 5001 = 4001 + 4002 (rare) and 5002 = 4003 + 4004, 5003 meant for the
//   other map and 5004 meant for this one; the fixture's preset items 7101 (this map), 7102 (the
//   other map) and 7103 (both).
// Areas 1, 2, 11 and 23 of the first map are known to the match.
class NavigatorTargetListFixture : public ItemPanelsFixture
{
protected:
    // The base comes first because UseWorld needs its match state and the navigator needs its HUD.
    // The area table must be saved before UseWorld replaces it.
    void SetUp() override
    {
        ItemPanelsFixture::SetUp();
        savedFields = GameDB::fieldType;
        // Preset groups left in the player info by an earlier test would otherwise be found by
        // this one's picker.
        QePlayerInfo::ResetInstanceForTests();
        QeTutorialManager::isTutorial = false;
        UseWorld();
        navigator = AddPanel<Ingame_TreeNavigator>(hud);
        navigator->Init();
    }
    // Undoes this fixture's own changes first and hands over to the base last, the reverse of
    // SetUp.
    void TearDown() override
    {
        QeTutorialManager::isTutorial = false;
        QePlayerInfo::ResetInstanceForTests();
        GameDB::fieldType = savedFields;
        ItemPanelsFixture::TearDown();
    }

    // By default a row belongs to every map and is no weapon, so callers name a map or weapon kind
    // just where it matters. The name follows from the code, as in "Item 4001".
    static ItemData Row(int32_t code, ItemType type, ItemGrade grade, MapType map = MapType::ALL,
                        QeE_WEAPON_TYPE weapon = QeE_WEAPON_TYPE::NONE)
    {
        ItemData item;
        item.code = code;
        item.name = "Item " + std::to_string(code);
        item.itemTypeCode = static_cast<int32_t>(type);
        item.itemGrade = grade;
        item.mapType = map;
        item.weaponType = weapon;
        return item;
    }
    static ItemCombinationData Recipe(int32_t result, int32_t first, int32_t second)
    {
        return TarskRecipe(result, first, second);
    }

    // Installs both tables anew, and may be called again in a test to lengthen the blade list. The
    // 17 blades fill two pages of eight and leave one for a third; extraBlades of 8 gives codes
    // 1001 to 1025. It must stay below 984, or the blades would run into bullet 2001.
    void UseWorld(int32_t extraBlades = 0)
    {
        using W = QeE_WEAPON_TYPE;
        ItemDB::Model model;
        for (int32_t code = 1001; code <= 1017 + extraBlades; ++code)
            model.items.push_back(Row(code, ItemType::WEAPON, ItemGrade::COMMON, MapType::ALL, W::BLADE));
        ItemData bullet = Row(2001, ItemType::AMMO, ItemGrade::COMMON);
        bullet.loadableType = Varnholt::Model::LoadableType::BULLET;
        model.items.push_back(bullet);
        // Just the code changes on the copied row, so 2002 keeps the bullet kind and also the name
        // "Item 2001".
        bullet.code = 2002;
        model.items.push_back(bullet);
        // The guns go in by falling grade and not by code: 2101, 2103, 2102.
        model.items.push_back(Row(2101, ItemType::WEAPON, ItemGrade::RARE, MapType::ALL, W::GUN));
        model.items.push_back(Row(2103, ItemType::WEAPON, ItemGrade::UNCOMMON, MapType::ROVEV, W::GUN));
        model.items.push_back(Row(2102, ItemType::WEAPON, ItemGrade::COMMON, MapType::ALL, W::GUN));
        ItemData arrow = Row(3001, ItemType::AMMO, ItemGrade::COMMON);
        arrow.loadableType = Varnholt::Model::LoadableType::ARROW;
        model.items.push_back(arrow);
        model.items.push_back(Row(3101, ItemType::WEAPON, ItemGrade::COMMON, MapType::ALL, W::BOW));
        model.items.push_back(Row(6001, ItemType::TRAP, ItemGrade::COMMON));
        for (int32_t code : {4001, 4002, 4003, 4004})
            model.items.push_back(Row(code, ItemType::MATERIAL, ItemGrade::COMMON));
        model.items.push_back(Row(5001, ItemType::ARM_PROTECTOR, ItemGrade::RARE));
        model.items.push_back(Row(5002, ItemType::ARM_PROTECTOR, ItemGrade::COMMON));
        model.items.push_back(Row(5003, ItemType::ARM_PROTECTOR, ItemGrade::EPIC, MapType::ROVEV));
        model.items.push_back(Row(5004, ItemType::CHEST_PROTECTOR, ItemGrade::COMMON, MapType::TARSK));
        model.items.push_back(Row(7101, ItemType::HEAD_PROTECTOR, ItemGrade::COMMON, MapType::TARSK));
        model.items.push_back(Row(7102, ItemType::HEAD_PROTECTOR, ItemGrade::COMMON, MapType::ROVEV));
        model.items.push_back(Row(7103, ItemType::HEAD_PROTECTOR, ItemGrade::RARE));
        // No single area yields both parts of 5001, since 4001 lies in area 2 and 4002 in areas 1
        // and 11. For 5002, area 1 has 4004 but 4003 cannot be found at all. The other armour has
        // no recipe.
        model.itemCombination = {Recipe(5001, 4001, 4002), Recipe(5002, 4003, 4004)};
        GameDB::item = std::make_shared<const ItemDB>(std::move(model));

        FieldTypeDB::Model fields;
        for (int32_t code : {1, 2, 11, 23})
        {
            FieldTypeData row;
            row.code = code;
            row.mapType = MapType::TARSK;
            fields.fields.push_back(row);
        }
        // The index is the position in the list above, not the area code: 0 is area 1, 1 is area 2
        // and 2 is area 11. Area 23 stays without items.
        fields.fields[1].fixedItems.Set(4001, 2);
        fields.fields[0].fixedItems.Set(4002, 1);
        fields.fields[2].fixedItems.Set(4002, 1);
        fields.fields[0].fixedItems.Set(4004, 1);
        GameDB::fieldType = std::make_shared<const FieldTypeDB>(std::move(fields));
        // Runs after the swap, so the match's area state is reset with the new table already in
        // place.
        game().ResetFieldInformation();
    }

    // The panel from its template; it wakes (and takes its groups) at its first opening.
    void MakeList()
    {
        // A second call overwrites the pointer without destroying the earlier panel, so a test
        // that makes several must destroy each one itself.
        list = FromTemplate<NavigatorTargetList>(nullptr, "UIB_NavigatorTargetList");
        ASSERT_NE(list, nullptr);
    }
    void Open()
    {
        list->Open();
        Advance(0.5);
    }
    void Close()
    {
        list->OnClckClose();
        Advance(0.5);
    }

    // The two leading fields stay 0. An item of 0 makes a slot that shows an empty frame.
    static NavPreset Preset(int32_t slot, int32_t item) { return NavPreset{0, 0, slot, item}; }
    // Passing no value for the presets differs from passing an empty list: the group then carries
    // no list at all.
    static NavPresetGroup Group(int32_t groupNum, std::string name, std::optional<std::vector<NavPreset>> presets)
    {
        NavPresetGroup group;
        group.groupNum = groupNum;
        group.groupName = std::move(name);
        group.presets = std::move(presets);
        return group;
    }

    // Replaces the whole equipment with this one weapon. It writes the state directly instead of
    // calling UpdateEquipments, so set it before the step that reads it.
    void Equip(int32_t weapon)
    {
        Varnholt::Model::Equipments equipments;
        Varnholt::Model::EquipmentsLookups::AddEquipItem(equipments, static_cast<int32_t>(ItemType::WEAPON), weapon);
        player().equipments = equipments;
    }
    // Adds to the bag, creating it if the player has none, so calling it twice with one code
    // leaves two entries. Just the item code is set on the entry.
    void Hold(int32_t code)
    {
        Varnholt::Model::FieldItem item;
        item.item = code;
        if (!player().inventory)
            player().inventory.emplace();
        player().inventory->FieldItems.push_back(item);
    }

    // The codes the dictionary slots show, 0 for a hidden slot.
    std::vector<int32_t> Shown() const
    {
        // There is one entry per slot, so the result keeps its full length and its gaps. With just
        // the 17 blades listed, the third page reads 1001 followed by seven zeros.
        std::vector<int32_t> codes;
        for (int32_t slot = 0; slot < NavigatorTargetList::maxItemCountPerPage; ++slot)
        {
            const ItemData* item = list->p_item(slot).GetItem();
            codes.push_back(item != nullptr ? item->code : 0);
        }
        return codes;
    }
    // Reads the preset page by the same rule, so an empty slot between two items stays visible as
    // a 0 in its place.
    std::vector<int32_t> ShownPresets() const
    {
        std::vector<int32_t> codes;
        for (int32_t slot = 0; slot < NavigatorTargetList::maxItemCountPerPage; ++slot)
        {
            const ItemData* item = list->p_presetItem(slot).GetItem();
            codes.push_back(item != nullptr ? item->code : 0);
        }
        return codes;
    }

    // Shares ownership of the original table, which keeps it alive while the test's table stands
    // in for it.
    std::shared_ptr<const FieldTypeDB> savedFields;
    Ingame_TreeNavigator* navigator = nullptr;
    // Null until MakeList. A test that destroys the panel early must not use this pointer
    // afterwards.
    NavigatorTargetList* list = nullptr;
};

} // namespace match_test
