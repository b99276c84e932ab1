/*
 * Loads the slot's item kind, ignoring whether the read succeeded.
 */
#include "match/presentation/ending/EquipmentSlotType.h"

#include "engine/runtime/PropertyReader.h"

void EquipmentSlotType::ReadProperties(const engine::PropertyReader& read)
{
    (void)read.Enum("SlotType", SlotType);
}
