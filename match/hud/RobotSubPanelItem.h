#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "model/records/FieldCharacter.h"

#include <functional>
#include <memory>
#include <optional>

class TessTweenButton;
namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
class UITexture;
} // namespace ui
} // namespace engine

// One item entry of the turret's sub-panel: the item's icon, coloured name and first property,
// and the chosen mark. Its parts are the children "Texture", "Name", "Point" and "Selected", its
// button the object's own. Main thread only.
class RobotSubPanelItem : public engine::Component
{
public:
    using ClickHandler = std::function<void(const Varnholt::Model::FieldItem&)>;

    // Clears the entry, then shows the item.
    void SetItem(const Varnholt::Model::FieldItem& item);
    void Select();
    void Deselect();
    // Forgets the item and hides the entry.
    void Reset();
    // A tap reports the entry's item (nothing while it holds none).
    void AddOnClickEvent(ClickHandler callback);

    [[nodiscard]] const std::optional<Varnholt::Model::FieldItem>& Item() const { return fieldItem; }
    [[nodiscard]] TessTweenButton* p_button() const { return itemButton.Get(); }
    [[nodiscard]] std::string p_name() const;
    [[nodiscard]] std::string p_point() const;
    [[nodiscard]] bool p_selected() const;

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<RobotSubPanelItem>(*this); }

protected:
    void Awake() override;

private:
    void Bind();

    engine::Ref<TessTweenButton> itemButton;
    engine::Ref<engine::ui::UITexture> tex;
    engine::Ref<engine::ui::UILabel> itemName;
    engine::Ref<engine::ui::UILabel> itemPoint;
    engine::Ref<engine::SceneObject> selected;
    std::optional<Varnholt::Model::FieldItem> fieldItem;
    bool _bound = false;
};
