/*
 * Puts a small item table and a one-player match into the global state that item widgets read, and
 * builds those widgets from their shipped templates. SetUp installs the table, starts the match
 * and creates the parent object, in that order after the base set-up; TearDown clears the table
 * again. The static helpers write straight into GameDB and the current Ingame instance, so a test
 * sets masteries, bag or equipment first and then drives the widget made by Make.
 */
#pragma once

#include "../hud/MatchTemplateFixture.h"
#include "data/GameDB.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/tables/ItemDB.h"
#include "engine/anim/AnimComponents.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIComponents.h"
#include "match/Ingame.h"
#include "match/hud/HudComponents.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "model/records/FieldCharacter.h"
#include "model/records/MatchStartRecords.h"
#include "support/ResourceFixture.h"
#include "ui/kit/KitComponents.h"
#include "ui/kit/TessTweenButton.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace item_widget_test
{

namespace M = Varnholt::Model;

// Item codes of the fixture's table.
inline constexpr int32_t kKnife = 11001;     // blade, value 30, stats: AP 12.7, ITEM_DP 2
// Shares type, weapon type and value with kKnife but carries no stats.
inline constexpr int32_t kOldKnife = 11002;  // blade, value 30
inline constexpr int32_t kPistol = 11003;    // gun, value 50
inline constexpr int32_t kHelmet = 12001;    // head protector, value 20
inline constexpr int32_t kBullets = 13001;   // ammunition
inline constexpr int32_t kBread = 14001;     // health food, value 40, bundle 2
inline constexpr int32_t kJerky = 14002;     // health food, value 60, bundle 3
inline constexpr int32_t kCrumbs = 14003;    // health food, value 90, bundle 0
inline constexpr int32_t kRope = 15001;      // material, no stats

// The item widgets as the match bundle ships their templates, over a small item table with stat
// colours and a match whose player ("Ansel") has masteries, a bag and equipment the tests set.
// Runs on the virtual clock.
class ItemWidgetFixture : public match_test::MatchTemplateFixture
{
protected:
    // A derived SetUp must call this before anything else: player() needs a started match and Make
    // needs the screen object.
    void SetUp() override
    {
        MatchTemplateFixture::SetUp();
        InstallItems();
        StartMatch(PlayMode::NORMAL);
        screen = engine::SceneObject::Create("Screen");
    }
    void TearDown() override
    {
        // The table is global, so it would stay in place for the next test without this.
        GameDB::Clear();
        MatchTemplateFixture::TearDown();
    }

    // Sets just the code, type and value. Weapon type, bundle quantity and stats keep their
    // ItemData defaults until the caller fills them in.
    static ItemData Row(int32_t code, ItemType type, int32_t value)
    {
        ItemData row;
        row.code = code;
        row.itemTypeCode = static_cast<int32_t>(type);
        row.valueScore = value;
        return row;
    }
    static void InstallItems()
    {
        ItemDB::Model model;
        ItemData knife = Row(kKnife, ItemType::WEAPON, 30);
        knife.weaponType = QeE_WEAPON_TYPE::BLADE;
        knife.properties = {ItemBaseStat(ItemBaseAbility::ITEM_AP, 12.7f), ItemBaseStat(ItemBaseAbility::ITEM_DP, 2.0f)};
        ItemData oldKnife = Row(kOldKnife, ItemType::WEAPON, 30);
        oldKnife.weaponType = QeE_WEAPON_TYPE::BLADE;
        ItemData pistol = Row(kPistol, ItemType::WEAPON, 50);
        pistol.weaponType = QeE_WEAPON_TYPE::GUN;
        pistol.properties = {ItemBaseStat(ItemBaseAbility::ITEM_AP, 20.0f)};
        ItemData helmet = Row(kHelmet, ItemType::HEAD_PROTECTOR, 20);
        helmet.properties = {ItemBaseStat(ItemBaseAbility::ITEM_DP, 6.0f)};
        ItemData bullets = Row(kBullets, ItemType::AMMO, 5);
        ItemData bread = Row(kBread, ItemType::HEALTH_FOOD, 40);
        bread.initialBundleQty = 2;
        bread.properties = {ItemBaseStat(ItemBaseAbility::ITEM_HPRCVRY, 25.9f)};
        ItemData jerky = Row(kJerky, ItemType::HEALTH_FOOD, 60);
        jerky.initialBundleQty = 3;
        ItemData crumbs = Row(kCrumbs, ItemType::HEALTH_FOOD, 90);
        model.items = {knife, oldKnife, pistol, helmet, bullets, bread, jerky, crumbs, Row(kRope, ItemType::MATERIAL, 1)};
        // Gives each of these four stats the same ADVANTAGE colour. ITEM_AP_GROWING_BY_CHR_LV has
        // a colour here although no row above carries that stat, so a test that needs it must add
        // it to an item itself.
        for (ItemBaseAbility ability : {ItemBaseAbility::ITEM_AP, ItemBaseAbility::ITEM_DP,
                                        ItemBaseAbility::ITEM_HPRCVRY, ItemBaseAbility::ITEM_AP_GROWING_BY_CHR_LV})
        {
            ItemOptionData option;
            option.itemBaseAbility = ability;
            option.itemOptionColor = ItemOptionColor::ADVANTAGE;
            model.itemOptionColor.push_back(option);
        }
        // The table is published as a shared const object, so rows cannot be edited in place; a
        // test that needs other rows has to install a whole new table.
        GameDB::item = std::make_shared<const ItemDB>(std::move(model));
    }
    // May be called again inside a test to change the play mode, as the tutorial test of the
    // mastery popup does. Masteries then go back to 10 for each type.
    static void StartMatch(PlayMode mode)
    {
        M::MyInfoData data;
        data.mode = static_cast<int32_t>(mode);
        M::FieldCharacter me;
        me.userNickname = "Ansel";
        data.fieldCharacter = me;
        Ingame::Init(data);
        // Must come before SetMasteries, which writes through fieldCharacter.
        player().fieldCharacter = me;
        SetMasteries({});
    }
    // Dereferences Ingame::inst unchecked, so StartMatch must have run.
    static PlayerContext& player() { return Ingame::inst->player(); }

    // Every weapon type at 10 but those given.
    static void SetMasteries(const std::vector<std::pair<QeE_WEAPON_TYPE, float>>& masteries)
    {
        std::vector<M::FamiliarityStatus> grades;
        // This order is the order of the records and tests depend on it: PUNCH is 0, THROW 1,
        // BLUNT 2, BOW 3, BLADE 4, GUN 5 and STAB 6. Changing it breaks checks by index and the
        // expected order of types with equal mastery.
        for (QeE_WEAPON_TYPE type : {QeE_WEAPON_TYPE::PUNCH, QeE_WEAPON_TYPE::THROW, QeE_WEAPON_TYPE::BLUNT,
                                     QeE_WEAPON_TYPE::BOW, QeE_WEAPON_TYPE::BLADE, QeE_WEAPON_TYPE::GUN,
                                     QeE_WEAPON_TYPE::STAB})
        {
            M::FamiliarityStatus status;
            status.weaponType = type;
            status.baseFamiliarity = 10.0f;
            // If a type is given twice the later value wins, and a type outside the list above is
            // ignored.
            for (const auto& [given, value] : masteries)
                if (given == type)
                    status.baseFamiliarity = value;
            grades.push_back(status);
        }
        player().fieldCharacter->weaponVeteranGrades = grades;
    }
    // Items made with the default fieldItemCode share "f1"; pass distinct codes where a test has
    // to tell field items apart.
    static M::FieldItem Item(int32_t code, int32_t quantity = 1, const std::string& fieldItemCode = "f1")
    {
        M::FieldItem item;
        item.item = code;
        item.quantity = quantity;
        item.fieldItemCode = fieldItemCode;
        return item;
    }
    // Replaces the whole bag instead of adding to it, and does not check the number of items
    // against the capacity.
    static void SetBag(const std::vector<M::FieldItem>& items)
    {
        M::Inventory bag;
        bag.capacity = 10;
        bag.FieldItems = items;
        player().inventory = bag;
    }
    // Starts from the equipment already worn, or an empty set, and writes the changed copy back,
    // so calls for different slots add up.
    static void Wear(int32_t slot, int32_t code)
    {
        M::Equipments equipments = player().equipments.value_or(M::Equipments{});
        M::EquipmentsLookups::AddEquipItem(equipments, slot, code);
        player().equipments = equipments;
    }

    // The shipped template made under the screen (woken unless its root starts hidden) and its
    // component T.
    template <class T> T* Make(const char* templateName)
    {
        auto source = Resources().LoadPrefab(templateName, QeE_PRELOAD_TYPE::None);
        // A missing template is recorded as a failure and gives null instead of ending the test,
        // so callers check the result before using it.
        EXPECT_NE(source, nullptr) << templateName;
        if (source == nullptr)
            return nullptr;
        engine::SceneObject* made = source->Instantiate(screen);
        // The zero-length step lets the new object wake without moving the virtual clock.
        Step(0.0);
        return made->GetComponent<T>();
    }

    // Parent of everything Make creates; null until SetUp has run.
    engine::SceneObject* screen = nullptr;
};

} // namespace item_widget_test
