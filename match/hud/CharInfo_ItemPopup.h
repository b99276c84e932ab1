#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "model/records/FieldCharacter.h"
#include "model/records/MatchEnums.h"

#include <array>
#include <cstdint>
#include <optional>

class ItemData;
class Item_Properties;
class ItempopupSkillTooptip;
class TessTweenButton;
namespace engine
{
class TweenAlpha;
namespace ui
{
class UILabel;
class UISprite;
class UITexture;
} // namespace ui
} // namespace engine

// The character panel's own small item popup, with a take-off and a craft button. It fades in
// when set up and out when a button is pressed; a second press while it fades out is ignored.
// Children: "Tx_ItemIcon", "Label_Name", "Label_Desc", "Label_Type", "Broken_Mark", "Btn_01" to
// "Btn_03", and optionally "Btn_Skill" (with "Spr_Icon" and a skill tooltip "Tooltip") and
// "Properties" (an Item_Properties). The popup's own object carries the alpha tween. Main
// thread only.
class CharInfo_ItemPopup : public engine::Component
{
public:
    static constexpr int32_t kButtonCount = 3;

    void SetupPopup(const std::optional<Varnholt::Model::FieldItem>& item, ItemType itemType);
    void SetItemIcon(const ItemData* itemData);
    void OnClickClosePopup();
    void OnClickUnEquipItem();
    void OnClickMakeItem();
    // The fade-out ended: buttons work again.
    void EndPopup() { PushedButton = false; }
    [[nodiscard]] bool CheckPushedButton() const { return PushedButton; }
    void SetPushButton(bool value) { PushedButton = value; }
    // The button's object, null from index 3 on (and for a negative index).
    [[nodiscard]] engine::SceneObject* GetItemButton(int32_t index) const;
    [[nodiscard]] bool visiblePopup() const;

    [[nodiscard]] const std::optional<Varnholt::Model::FieldItem>& p_selectedItem() const { return SelectedItem; }
    [[nodiscard]] bool p_skillShown() const;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Bind();
    // Guards one press and fades out; false when a press is already closing the popup.
    bool BeginClose();

    engine::Ref<engine::TweenAlpha> PopupPanel;
    engine::Ref<engine::ui::UITexture> ItemIcon;
    engine::Ref<engine::ui::UILabel> lbItemName;
    engine::Ref<engine::ui::UILabel> lbItemDesc;
    engine::Ref<engine::ui::UILabel> lbItemType;
    engine::Ref<engine::SceneObject> broken_Mark;
    std::array<engine::Ref<TessTweenButton>, kButtonCount> buttons;
    engine::Ref<engine::SceneObject> skillButton;
    engine::Ref<engine::ui::UISprite> skillIcon;
    engine::Ref<ItempopupSkillTooptip> skillTooltip;
    engine::Ref<Item_Properties> properties;
    std::optional<Varnholt::Model::FieldItem> SelectedItem;
    const ItemData* itemData = nullptr;
    ItemType SelectedItemType = ItemType::NONE;
    bool PushedButton = false;
    bool _bound = false;
};
