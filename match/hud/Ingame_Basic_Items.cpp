#include "match/hud/Ingame_Basic.h"

#include <algorithm>

std::optional<Varnholt::Model::FieldItem> Ingame_Basic::GetSelectItem(int32_t itemCode) const
{
    const int32_t slot = GetSelectItemNumber(itemCode);
    if (slot < 0)
        return std::nullopt;
    return _inventorySlots[static_cast<size_t>(slot)];
}

int32_t Ingame_Basic::GetSelectItemNumber(int32_t itemCode) const
{
    const auto found = std::find_if(_inventorySlots.begin(), _inventorySlots.end(),
                                    [itemCode](const Varnholt::Model::FieldItem& item) { return item.item == itemCode; });
    return found == _inventorySlots.end() ? -1 : static_cast<int32_t>(found - _inventorySlots.begin());
}

void Ingame_Basic::RemoveInventoryItem(const std::string& fieldItemCode)
{
    for (Varnholt::Model::FieldItem& slot : _inventorySlots)
    {
        if (!fieldItemCode.empty() && slot.fieldItemCode == fieldItemCode)
            slot = Varnholt::Model::FieldItem{};
    }
}
