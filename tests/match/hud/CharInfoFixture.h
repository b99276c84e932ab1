/*
 * Prepares everything the character panel reads and offers helpers to open it, dress the player
 * and find its slots. SetUp builds on the item popup fixture, swaps in small battle and item
 * tables, fills the player's record and only then makes the panel from its template file. Tests
 * call OpenPanel to show it and Wear to change the equipment through the player context. The
 * battle and perk tables are static, so they are saved first and put back at the end.
 */
#pragma once

#include "../items/ItemPopupFixture.h"
#include "data/tables/BattleDB.h"
#include "data/tables/PerkDB.h"
#include "match/Ingame.h"
#include "match/hud/CharInfoEquipItem.h"
#include "match/hud/Ingame_CharInfo.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "ui/kit/ButtonProperty.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace match_test
{

// The item popup fixture (a solo match connected to the test server) with the character panel
// made from its shipped template under the UI camera, a battle table with punch and gun ranks,
// item rows for one piece of each slot and a character record for "Ansel".
class CharInfoFixture : public ItemPopupFixture
{
public:
    static constexpr int32_t kKnife = 21001;
    static constexpr int32_t kPistol = 25001;
    static constexpr int32_t kGloves = 41001;
    static constexpr int32_t kVest = 42001;
    static constexpr int32_t kCap = 43001;
    static constexpr int32_t kBoots = 44001;
    static constexpr int32_t kCharm = 45001;

    // The order matters: the base makes the match whose character record is edited below, and the
    // panel comes last so that it finds the tables and the record complete.
    void SetUp() override
    {
        ItemPopupFixture::SetUp();
        savedBattle = GameDB::battle;
        savedPerk = GameDB::perk;
        auto battle = std::make_shared<BattleDB>();
        using W = QeE_WEAPON_TYPE;
        using G = VeteranGrade;
        // Each row holds a rank code, the weapon kind, the grade and the points it starts at.
        // Ansel's 70 punch points lie between 60 and 150, which is rank 702, and 1200 gun points
        // are past the last threshold of 1000, which is rank 513.
        battle->battleData.masteryRanks = {{701, W::PUNCH, G::F, 0},    {702, W::PUNCH, G::E, 60},
                                           {703, W::PUNCH, G::E_PLUS, 150}, {501, W::GUN, G::F, 0},
                                           {512, W::GUN, G::S, 800},    {513, W::GUN, G::SS, 1000}};
        GameDB::battle = battle;
        ItemDB::Model items;
        // Returns a reference to the row just added so the caller can set the weapon type. Use it
        // at once, because adding the next row may move the earlier ones.
        auto row = [&](int32_t code, ItemType type) -> ItemData&
        {
            ItemData& item = items.items.emplace_back();
            item.code = code;
            item.itemTypeCode = static_cast<int32_t>(type);
            item.itemGrade = ItemGrade::COMMON;
            return item;
        };
        // Both weapons share one item type and so one slot; only the weapon type tells them apart.
        row(kKnife, ItemType::WEAPON).weaponType = QeE_WEAPON_TYPE::BLADE;
        row(kPistol, ItemType::WEAPON).weaponType = QeE_WEAPON_TYPE::GUN;
        row(kGloves, ItemType::ARM_PROTECTOR);
        row(kVest, ItemType::CHEST_PROTECTOR);
        row(kCap, ItemType::HEAD_PROTECTOR);
        row(kBoots, ItemType::LEG_PROTECTOR);
        row(kCharm, ItemType::TRINKET);
        items.itemOptionColor = {ItemOptionData{ItemBaseAbility::ITEM_AP, ItemOptionColor::NONE},
                                 ItemOptionData{ItemBaseAbility::ITEM_DP, ItemOptionColor::NONE},
                                 ItemOptionData{ItemBaseAbility::ITEM_AP_GROWING_BY_CHR_LV, ItemOptionColor::NONE}};
        // The rows are moved out here, so all of them must be added before this line.
        GameDB::item = std::make_shared<const ItemDB>(std::move(items));

        // Edits the live record in place without raising a change, which is enough because no
        // panel exists yet.
        Varnholt::Model::FieldCharacter& me = *player().fieldCharacter;
        Varnholt::Model::CharacterAbility ability;
        // The fractions make the shown number telling: 123.9 reads 123 when cut off and 124 when
        // rounded.
        ability.offence = 123.9f;
        ability.defence = 45.5f;
        ability.level = 7;
        me.characterAbility = ability;
        me.characterStance = CharacterStance::AVOID;
        me.weaponVeteranGrades = std::vector<Varnholt::Model::FamiliarityStatus>{
            {QeE_WEAPON_TYPE::PUNCH, 70.0f, 0.0f, 702}, {QeE_WEAPON_TYPE::GUN, 1200.0f, 0.0f, 513}};
        MakePanel();
    }
    // Puts the tables back before the base fixture takes the match down.
    void TearDown() override
    {
        GameDB::battle = savedBattle;
        GameDB::perk = savedPerk;
        ItemPopupFixture::TearDown();
    }

    // The panel as the match screen makes it: its template, under the UI camera, hidden.
    void MakePanel()
    {
        // Lets a test make the panel anew. The old one is destroyed at once, so that Instance
        // below cannot still mean it.
        if (panel != nullptr)
            engine::DestroyImmediate(panel->Owner());
        std::ifstream file(std::string(VH_SOURCE_DIR) + "/content/match/Battle/UIB_CharInfo.prefab");
        std::stringstream bytes;
        bytes << file.rdbuf();
        auto made = engine::ParseObjectTemplate("UIB_CharInfo", bytes.str());
        ASSERT_NE(made, nullptr);
        // The object gets the name of the panel kind instead of the template's. The panel is then
        // fetched through its instance, after a zero step that gives the new components a frame.
        made->Instantiate(uiRoot, engine::InstantiateOptions{.name = "Ingame_CharInfo"});
        Step(0.0);
        panel = Ingame_CharInfo::Instance();
        ASSERT_NE(panel, nullptr);
    }
    void OpenPanel()
    {
        // Opening takes time, so the clock moves on by 0.3 seconds before the panel has to report
        // itself open.
        panel->openPopup();
        Advance(0.3);
        ASSERT_TRUE(panel->IsOpened());
    }

    static PlayerContext& player() { return Ingame::inst->player(); }
    // The string identifies this one piece, while the number is its row in the item table, such as
    // kKnife.
    static Varnholt::Model::FieldItem Item(const std::string& code, int32_t item, bool almostBroken = false)
    {
        Varnholt::Model::FieldItem made;
        made.fieldItemCode = code;
        made.item = item;
        made.quantity = 1;
        made.weaponAlmostBroken = almostBroken;
        return made;
    }
    // Wears the items (slot = their item type) and raises the change as the player context does.
    static void Wear(const std::vector<std::pair<ItemType, Varnholt::Model::FieldItem>>& items,
                     QeE_WEAPON_TYPE weaponType = QeE_WEAPON_TYPE::NONE)
    {
        // Starts from empty equipment, so a slot that is not listed ends up bare; pass the
        // complete outfit each time.
        Varnholt::Model::Equipments worn;
        for (const auto& [type, item] : items)
            worn.equips.Set(static_cast<int32_t>(type), item);
        // Set before the update, so that whoever reacts to the equipment change already reads the
        // new weapon type.
        player().myWeaponType = weaponType;
        player().UpdateEquipments(worn);
    }
    // Slots are found by number, so option 3 looks for "Info/Equip_3".
    engine::SceneObject* Slot(int option) const
    {
        return panel->Owner()->Find("Info/Equip_" + std::to_string(option));
    }
    // Null when either the slot or its button is missing, so a test can assert on the result
    // directly.
    engine::SceneObject* ReleaseButton(int option) const
    {
        engine::SceneObject* slot = Slot(option);
        return slot != nullptr ? slot->Find("Spr_Button") : nullptr;
    }

    Ingame_CharInfo* panel = nullptr;
    // Holding the shared pointers keeps the earlier tables alive while the test's own are in use.
    std::shared_ptr<const BattleDB> savedBattle;
    std::shared_ptr<const PerkDB> savedPerk;
};

} // namespace match_test
