#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/Color.h"
#include "model/records/MatchEnums.h"

#include <string>

class ItemData;
class TessTooltip;
namespace Varnholt::Model
{
struct FieldItem;
}
namespace engine::ui
{
class UILabel;
class UISprite;
class UITexture;
} // namespace engine::ui

// The grade ring of a slot: the two sprites "Grade" and "Grade/Grade (1)", coloured together.
struct GradeCircle
{
    engine::Ref<engine::ui::UISprite> outer;
    engine::Ref<engine::ui::UISprite> inner;

    void SetColor(const engine::Color& color);
    // The first sprite's colour (white without it).
    [[nodiscard]] engine::Color GetColor() const;
};

// One slot of the watched player's panel. Main thread only.
class SpectatePlayerItemSlot : public engine::Component
{
public:
    virtual void Clear() = 0;
    // Null empties the slot.
    virtual void UpdateSlot(const Varnholt::Model::FieldItem* item) = 0;
};

// An equipment slot: the item's picture ("Texture"), its grade ring, an amount ("Label": the
// loaded rounds of a loadable weapon, the count of thrown weapons) and a tooltip with the item's
// stats. Its item type is the EquipmentSlotType on the same object.
class SpectatePlayerEquipSlot : public SpectatePlayerItemSlot
{
public:
    void Clear() override { UpdateSlot(nullptr); }
    void UpdateSlot(const Varnholt::Model::FieldItem* item) override;
    [[nodiscard]] bool IsMatchedType(ItemType type) const { return type == slotType; }

    [[nodiscard]] const std::string& p_itemNum() const { return _itemNum; }
    [[nodiscard]] const ItemData* p_data() const { return _data; }
    [[nodiscard]] ItemType p_slotType() const { return slotType; }
    [[nodiscard]] std::string p_amount() const;
    [[nodiscard]] std::string p_tooltipText() const;
    [[nodiscard]] engine::Color p_gradeColor() const { return grade.GetColor(); }
    [[nodiscard]] bool p_hasPicture() const;

protected:
    void Awake() override;
    void SetAmount(const std::string& text);

    engine::Ref<engine::ui::UITexture> texture;
    GradeCircle grade;
    engine::Ref<engine::ui::UILabel> amountLabel;
    engine::Ref<TessTooltip> tooltip;
    ItemType slotType = ItemType::NONE;
    std::string _itemNum;
    // Rows of the current table; re-read on every update.
    const ItemData* _data = nullptr;
};

// An inventory slot: as the equipment slot, its amount the stack ("x3") from two on.
class SpectatePlayerInventorySlot : public SpectatePlayerEquipSlot
{
public:
    void UpdateSlot(const Varnholt::Model::FieldItem* item) override;
};
