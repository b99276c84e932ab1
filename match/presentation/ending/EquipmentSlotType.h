#pragma once

#include "engine/runtime/Component.h"
#include "model/records/MatchEnums.h"

// Marks an equipment slot of a view with the kind of item it holds ("SlotType" in the template);
// the view matches an item's type against the slot it sits in.
class EquipmentSlotType : public engine::Component
{
public:
    ItemType SlotType = ItemType::NONE;

    void ReadProperties(const engine::PropertyReader& read) override;
};
