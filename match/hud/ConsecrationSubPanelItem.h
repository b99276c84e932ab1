#pragma once

#include "engine/runtime/Ref.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <cstdint>
#include <functional>
#include <memory>

class ConsecrationSubPanelItem;
class ItemData;
class QeUIButton;
namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
class UITexture;
} // namespace ui
} // namespace engine

// What a consecration row shows: the item's table row, whether it is the choice, and what a tap
// on the row does.
struct ConsecrationSubPanelItemInfo
{
    const ItemData* itemData = nullptr;
    bool isSelected = false;
    std::function<void(ConsecrationSubPanelItem&)> onClick;
};

// One row of the consecration list: the item's icon, coloured name and first property, and the
// chosen mark ("Texture", "Name", "Point", "Selected"); a tap reports the row. Main thread only.
class ConsecrationSubPanelItem : public QeUIScrollViewItem
{
public:
    ConsecrationSubPanelItem() = default;
    // A copy is a fresh row: its parts are found again by _Init.
    ConsecrationSubPanelItem(const ConsecrationSubPanelItem& other) : QeUIScrollViewItem(other) {}

    void _Init() override;
    void SetData(const std::any& data) override;
    void SetSelected(bool selected);
    [[nodiscard]] int32_t GetItemCode() const { return _bindItemCode; }

    [[nodiscard]] std::string p_name() const;
    [[nodiscard]] std::string p_point() const;
    [[nodiscard]] bool p_selected() const;

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<ConsecrationSubPanelItem>(*this);
    }

private:
    engine::Ref<engine::ui::UITexture> _texture;
    engine::Ref<engine::ui::UILabel> _nameLabel;
    engine::Ref<engine::ui::UILabel> _pointLabel;
    engine::Ref<QeUIButton> _button;
    engine::Ref<engine::SceneObject> _selectedObject;
    int32_t _bindItemCode = 0;
    std::function<void(ConsecrationSubPanelItem&)> _onClick;
};
