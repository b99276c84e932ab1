#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <cstdint>

namespace engine::ui
{
class UITexture;
}

namespace Varnholt::Model
{
struct FieldItem;
}

class ItemData;
class TessTooltip;

// One equipment slot of a player row: the item's icon (the child "Icon") and, in the tooltip on
// the same object, the item's coloured name over its brief stats with the item's bonus. Main
// thread only.
class ResultDetailItem : public engine::Component
{
public:
    // Binds the tooltip and the icon and empties the slot; the row calls it once.
    void Init();
    // The item's row with the item's bonus (its attack bonus for a weapon, its defence bonus
    // otherwise, cut to a whole number); no item, or an item without a row, clears the slot.
    void Set(const Varnholt::Model::FieldItem* item);
    // A table row with the bonus the slot holds; none clears the slot.
    void Set(const ItemData* item);
    void Clear();
    // The shown item's code; 0 when empty.
    [[nodiscard]] int32_t GetItemCode() const;

    engine::Ref<engine::ui::UITexture> icon;
    const ItemData* data = nullptr;
    int32_t addPoint = 0;
    engine::Ref<TessTooltip> tooltip;

private:
    bool _bound = false;
};
