#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/Color.h"
#include "model/records/MapRecords.h"

#include <cstdint>
#include <memory>

class TessTweenButton;
namespace engine
{
class SceneObject;
namespace ui
{
class UIBoxCollider;
class UILabel;
class UISprite;
} // namespace ui
} // namespace engine

// One area button of the field-skill panel's choice map. The button's ButtonProperty carries the
// area code; the button's base colour is what the area shows (its state, or the selection tint).
// Main thread only.
class FieldSkillPanelField : public engine::Component
{
public:
    static constexpr engine::Color selected_color{145 / 255.0f, 206 / 255.0f, 0.0f, 1.0f};
    static constexpr engine::Color kForeverBanColor{70 / 255.0f, 70 / 255.0f, 70 / 255.0f, 1.0f};

    // The area code from the button's ButtonProperty; 0 without one.
    [[nodiscard]] int32_t FieldType() const;
    [[nodiscard]] bool IsSelected() const { return isSelected; }
    // Where the choice marker goes: the name plate's world position raised by 0.2.
    [[nodiscard]] engine::Vector2 IconTransform() const;

    // Shows the area's state; no information leaves the button as it is.
    void SetFieldObject(const Varnholt::Model::MiniMapData* data);
    void SetupMapStatus(Varnholt::Model::FieldStatus status, bool isForeverRestriction);
    void SetSelected(bool selected);

    [[nodiscard]] TessTweenButton* p_button() const { return button.Get(); }
    [[nodiscard]] int32_t p_panelAppend() const { return panelAppend; }
    [[nodiscard]] bool p_touchable() const;
    [[nodiscard]] bool p_warningShown() const;
    [[nodiscard]] bool p_banShown() const;
    [[nodiscard]] engine::Color p_color() const;
    [[nodiscard]] bool p_gray() const;

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<FieldSkillPanelField>(*this); }

protected:
    void Awake() override;

private:
    void Setup();

    engine::Ref<engine::SceneObject> Warning;
    engine::Ref<engine::SceneObject> Ban;
    engine::Ref<engine::SceneObject> WarningTransform;
    engine::Ref<engine::ui::UILabel> mapName;
    engine::Ref<engine::ui::UISprite> nameback;
    engine::Ref<engine::ui::UISprite> warningback;
    engine::Ref<engine::ui::UISprite> redEffect;
    engine::Vector3 namePosition;
    engine::Ref<engine::ui::UIBoxCollider> mapCollider;
    engine::Ref<TessTweenButton> button;
    int32_t panelAppend = 24;
    engine::Color normalColor = engine::Color::White();
    bool isSelected = false;
    bool _setUp = false;
};
