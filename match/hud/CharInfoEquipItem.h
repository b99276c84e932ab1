#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "model/records/FieldCharacter.h"

#include <optional>
#include <string>

class ItemData;
namespace engine::ui
{
class UILabel;
class UITexture;
} // namespace engine::ui

// One equipment slot of the character panel: the worn item of one item type (icon, name with
// its count, type and points, the broken mark of a worn-out weapon) or the empty-slot picture.
// Binds its children by name when it wakes: "Tx_Icon", "Spr_Broken", "Spr_Button" (the release
// button), "Spr_IconStat", "Label_Name", "Label_Script", "Spr_IconEmpty", "Label_NameEmpty".
// A slot starts empty. Main thread only.
class CharInfoEquipItem : public engine::Component
{
public:
    // An item with a code becomes the slot's item; with `update` the slot also shows it. An item
    // without a code empties the slot. Either way the broken mark is hidden afterwards.
    void SetItemInfo(const Varnholt::Model::FieldItem& item, bool update);
    void SetItemIcon(const ItemData* itemData);
    void UnloadAllAssets();
    void SetPosIconStat(float x, float y);
    // The item when the slot holds one (an item with a code), else none.
    [[nodiscard]] const Varnholt::Model::FieldItem* GetEquipedItem() const;
    [[nodiscard]] std::optional<std::string> GetEquipedItemCode() const;
    [[nodiscard]] bool IsEquip() const { return GetEquipedItem() != nullptr; }
    void SetWeaponAlmostBroken(bool on);

    [[nodiscard]] bool p_brokenShown() const;
    [[nodiscard]] bool p_emptyShown() const;
    [[nodiscard]] bool p_releaseShown() const;
    [[nodiscard]] std::string p_name() const;
    [[nodiscard]] std::string p_point() const;
    [[nodiscard]] bool p_hasIcon() const;

protected:
    void Awake() override;

private:
    void Bind();
    void ShowEmpty();

    engine::Ref<engine::ui::UITexture> Icon;
    engine::Ref<engine::SceneObject> spr_broken;
    engine::Ref<engine::SceneObject> UnEquipBtn;
    engine::Ref<engine::SceneObject> IconStat;
    engine::Ref<engine::ui::UILabel> Name;
    engine::Ref<engine::ui::UILabel> Point;
    engine::Ref<engine::SceneObject> EmptyIcon;
    engine::Ref<engine::SceneObject> EmptyLabel;
    std::optional<Varnholt::Model::FieldItem> EquipedItem;
    const ItemData* itemData = nullptr;
    bool _bound = false;
};
