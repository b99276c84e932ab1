#pragma once

// The field-skill panel made from its shipped template under a UI root, against the test server's
// match socket: the player Ansel in area 1 of our field table (near 3, 5 and 11), the three
// sub-panel skills, and items for each of their lists.

#include "../session/UseActionFixture.h"
#include "MatchTemplates.h"
#include "../ShippedFieldTable.h"

#include "data/tables/FieldTypeDB.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/json/RecordRead.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIComponents.h"
#include "match/hud/FieldSkillPanel.h"
#include "match/hud/HudComponents.h"
#include "model/TextRows.h"
#include "resources/QeResourceManager.h"
#include "support/UITestRoot.h"
#include "ui/kit/KitComponents.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "ui/kit/TessTweenButton.h"
#include "ui/widgets/WidgetComponents.h"

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace match_test
{

inline constexpr int32_t kTurret = 2013;
inline constexpr int32_t kVirovo = 2030;
inline constexpr int32_t kConsecration = 2033;
// A field skill that no sub-panel serves.
inline constexpr int32_t kBloodTransfusion = 2031;
// Weapons that evolve: into one target, into two, into none.
inline constexpr int32_t kOneTargetBlade = 11001;
inline constexpr int32_t kTwoTargetBlade = 11003;
inline constexpr int32_t kLastBlade = 11005;
inline constexpr int32_t kGreatBlade = 11002;
inline constexpr int32_t kRuneBlade = 11004;
// A helmet with a property, an armour without any, a gun whose first property is 0.
inline constexpr int32_t kHelmet = 60001;
inline constexpr int32_t kPlainArmour = 60002;
inline constexpr int32_t kBlankGun = 10003;
inline constexpr int32_t kHomeArea = 1;

class FieldSkillPanelFixture : public UseActionFixture
{
protected:
    void SetUp() override
    {
        UseActionFixture::SetUp();
        match_test::UseMatchTemplates();
        RegisterWidgetComponents();
        texts.emplace(std::initializer_list<std::pair<std::string, std::string>>{
            {"item_option_101", "공격력"}, {"item_option_103", "방어력"}});
        InstallRows();
        FieldSkillPanel::ClearOptions();

        player().currentFieldType = kHomeArea;
        game().ResetFieldInformation();
        for (int32_t skill : {kTurret, kVirovo, kConsecration})
            (void)player().AddSkillContext(SkillRow(skill));
        (void)player().AddSkillContext(SkillRow(kBloodTransfusion));

        ui = std::make_unique<engine::UITestRoot>(services);
        // The panels are found under the main camera, as on the match screen.
        ui->CameraObject()->SetTag("MainCamera");
        std::ifstream file(std::string(VH_SOURCE_DIR) + "/content/match/Battle/UIB_FieldSkillPanel.prefab");
        std::stringstream bytes;
        bytes << file.rdbuf();
        auto made = engine::ParseObjectTemplate("UIB_FieldSkillPanel", bytes.str());
        ASSERT_NE(made, nullptr);
        made->Instantiate(ui->CameraObject(), engine::InstantiateOptions{.name = "FieldSkillPanel"});
        Step(0.0);
        panel = FieldSkillPanel::Instance();
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override
    {
        FieldSkillPanel::ClearOptions();
        texts.reset();
        UseActionFixture::TearDown();
        ui.reset();
        QeResourceManager::ResetInstanceForTests();
        TessTweenButton::ResetStaticsForTests();
    }

    static void InstallRows()
    {
        ItemDB::Model items;
        items.items = GameDB::item->items;
        auto weapon = [](int32_t code, std::vector<int32_t> children)
        {
            ItemData row = Item(code, ItemType::WEAPON);
            row.weaponType = QeE_WEAPON_TYPE::BLADE;
            row.childItemList = std::move(children);
            return row;
        };
        items.items.push_back(weapon(kOneTargetBlade, {kGreatBlade}));
        items.items.push_back(weapon(kTwoTargetBlade, {kGreatBlade, kRuneBlade}));
        items.items.push_back(weapon(kLastBlade, {}));
        ItemData great = weapon(kGreatBlade, {});
        great.properties = {ItemBaseStat(ItemBaseAbility::ITEM_AP, 42.7f), ItemBaseStat(ItemBaseAbility::ITEM_DP, 3.0f)};
        items.items.push_back(great);
        items.items.push_back(weapon(kRuneBlade, {}));
        ItemData helmet = Item(kHelmet, ItemType::HEAD_PROTECTOR);
        helmet.properties = {ItemBaseStat(ItemBaseAbility::ITEM_DP, 12.9f)};
        items.items.push_back(helmet);
        ItemData armour = Item(kPlainArmour, ItemType::CHEST_PROTECTOR);
        items.items.push_back(armour);
        ItemData blankGun = Item(kBlankGun, ItemType::WEAPON);
        blankGun.weaponType = QeE_WEAPON_TYPE::GUN;
        blankGun.properties = {ItemBaseStat(ItemBaseAbility::ITEM_AP, 0.0f)};
        items.items.push_back(blankGun);
        for (ItemData& row : items.items)
            if (row.code == kGun)
                row.properties = {ItemBaseStat(ItemBaseAbility::ITEM_AP, 30.4f)};
        GameDB::item = std::make_shared<const ItemDB>(std::move(items));

        SkillDB::Model skills;
        skills.skillData = GameDB::skill->skillData;
        for (int32_t id : {kTurret, kVirovo, kConsecration, kBloodTransfusion})
            skills.skillData.push_back(Skill(id, SkillType::FIELD, 0));
        GameDB::skill = std::make_shared<const SkillDB>(std::move(skills));

        auto areas = match_test::ShippedFieldTable();
        ASSERT_TRUE(areas.has_value());
        GameDB::fieldType = std::make_shared<const FieldTypeDB>(std::move(*areas));
    }

    // Puts these items in the bag, in this order, as "bag-1", "bag-2", ...
    static void Bag(const std::vector<int32_t>& codes)
    {
        M::Inventory bag;
        bag.capacity = 10;
        int index = 0;
        for (int32_t code : codes)
        {
            M::FieldItem item;
            item.item = code;
            item.fieldItemCode = "bag-" + std::to_string(++index);
            bag.FieldItems.push_back(item);
        }
        player().inventory = bag;
    }

    // Opens the frame for the skill and runs past its fade-in.
    void OpenFor(int32_t skill)
    {
        panel->SetSkillId(skill);
        panel->openPopup();
        RunFor(0.25);
    }
    template <class T> T* Current() const
    {
        return dynamic_cast<T*>(panel->p_currentOpenSubPanel());
    }
    bool SubPanelShown() const
    {
        FieldSkillSubPanel* sub = panel->p_currentOpenSubPanel();
        return sub != nullptr && sub->Owner()->ActiveSelf();
    }
    // A tap at the object's place on the screen, through the UI camera and the toolkit.
    void TapOn(engine::SceneObject* object)
    {
        ASSERT_NE(object, nullptr);
        const engine::Vector2 at = ui->ScreenPointOf(*object);
        engine::ui::UICamera::InjectPress(at);
        Step();
        engine::ui::UICamera::InjectRelease(at);
        Step();
    }
    // Waits until every request the client sent has its reply, so the server holds all of them.
    void Flush() { ASSERT_TRUE(Settle()); }
    bool ActionLogHas(const std::string& text) const
    {
        for (const std::string& line : actionLog)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    // Restricts the area (for good when no restriction is left) and tells the bus.
    void Restrict(int32_t area, bool forGood)
    {
        game().fieldInformation.SetFieldInfo(area, M::FieldStatus::Ban, forGood ? 0 : 2);
        Ingame::inst->eventManager().UpdateField();
    }

    engine::ScopedFakeServices services;
    std::unique_ptr<engine::UITestRoot> ui;
    FieldSkillPanel* panel = nullptr;
    std::optional<ScopedTextRows> texts;
};

} // namespace match_test
