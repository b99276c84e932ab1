#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ButtonProperty;
class FieldSkillPanelField;
class RobotSubPanel;
namespace engine
{
class SceneObject;
namespace ui
{
class UISprite;
}
} // namespace engine

// The small area-choice map a sub-panel embeds: the player's own area and its neighbours, each a
// button (FieldSkillPanelField) that shows the area's state; a tap chooses the area and puts the
// marker over it. The map is "MapAll/Rovev" on the ROVEV map and "MapAll/Tarsk" otherwise, fixed at
// the first refresh; "MapAll" is the anchor moved to the current area's offset from the area table,
// "SelectIcon" the marker. The sub-panel that owns it is the first RobotSubPanel above it. Main
// thread only.
class FieldSkillPanelMinimap : public engine::Component
{
public:
    void OnInit();
    // Centres the map on the player's area and shows only it and its neighbours, each with its state.
    void UpdateField();
    // Chooses the button's area: the first area button whose code is the property's number.
    void SelectMap(const ButtonProperty& property);
    // Hides the marker and deselects every area.
    void Reset();
    void ResetSelected();
    // Shows or hides the marker (only when that changes).
    void SetActiveSelectIcon(bool active);
    void SetIcon(const std::string& spriteName);

    [[nodiscard]] const std::vector<engine::Ref<FieldSkillPanelField>>& p_fields() const { return fields; }
    [[nodiscard]] FieldSkillPanelField* p_field(int32_t fieldType) const;
    [[nodiscard]] int32_t p_currentTargetFieldType() const { return currentTargetFieldType; }
    [[nodiscard]] engine::ui::UISprite* p_selectIcon() const { return selectIcon.Get(); }
    [[nodiscard]] engine::SceneObject* p_mapTransform() const { return mapTrasform.Get(); }

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<FieldSkillPanelMinimap>(*this); }

protected:
    void Awake() override;

private:
    engine::Ref<RobotSubPanel> robotSubPanel;
    int32_t currentTargetFieldType = 0;
    engine::Ref<engine::SceneObject> anchor;
    engine::Ref<engine::SceneObject> mapTrasform;
    engine::Ref<engine::ui::UISprite> selectIcon;
    std::vector<engine::Ref<FieldSkillPanelField>> fields;
    bool _hasFields = false;
};
