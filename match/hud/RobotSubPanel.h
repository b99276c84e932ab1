#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "match/hud/FieldSkillSubPanel.h"
#include "model/records/FieldCharacter.h"
#include "model/records/MatchEnums.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class FieldSkillPanelMinimap;
class RobotSubPanelItem;
class SkillData;
class TessTweenButton;
namespace engine::ui
{
class UILabel;
class UIScrollView;
} // namespace engine::ui

// The turret's sub-panel: the player chooses one of the bag's items the skill accepts and one
// area of the choice map, then confirms; the confirm sends both ("selectRobotField") and closes the
// frame. The entries are the layout's ("ScrollView/Grid/Item_0N"): items beyond them are not
// listed. The map follows every area-state change while the sub-panel exists, and a chosen area
// that becomes restricted is dropped. Main thread only.
class RobotSubPanel : public FieldSkillSubPanel
{
public:
    void SelectItem(const Varnholt::Model::FieldItem& item);
    void SelectField(int32_t fieldType);
    // Refreshes the map; drops a chosen area that became restricted.
    void UpdateMap();
    // The confirm button is usable only with both an item and an area chosen.
    void UpdateButton();
    // Sends the choice and closes the frame.
    void OnActivate();

    [[nodiscard]] FieldSkillPanelMinimap* p_minimap() const { return minimap.Get(); }
    [[nodiscard]] std::vector<RobotSubPanelItem*> p_items() const;
    [[nodiscard]] TessTweenButton* p_confirmButton() const { return confirmButton.Get(); }
    [[nodiscard]] bool p_confirmUsable() const;
    [[nodiscard]] int32_t p_selectedFieldType() const { return selectedFieldType; }
    [[nodiscard]] const std::optional<Varnholt::Model::FieldItem>& p_selectedFieldItem() const
    {
        return selectedFieldItem;
    }

protected:
    void Awake() override;
    void OnInit() override;
    void SetData() override;
    void Reset() override;

private:
    engine::Ref<FieldSkillPanelMinimap> minimap;
    std::vector<engine::Ref<RobotSubPanelItem>> items;
    engine::Ref<engine::ui::UIScrollView> scrollView;
    engine::Ref<TessTweenButton> confirmButton;
    engine::Ref<engine::ui::UILabel> confirmLabel;
    int32_t filterItemCode = 0;
    ItemType filterItemType = ItemType::NONE;
    QeE_WEAPON_TYPE filterWeaponType = QeE_WEAPON_TYPE::NONE;
    std::shared_ptr<const SkillData> skillData;
    int32_t selectedFieldType = 0;
    std::optional<Varnholt::Model::FieldItem> selectedFieldItem;
    // Held while UpdateMap follows the bus's area updates.
    engine::Subscription linkEvent;
};
