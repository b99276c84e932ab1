/*
 * Registers the localization component under its own path, skipping a name the factory already
 * holds.
 */
#include "data/DataComponents.h"

#include "data/text/LocalizationData.h"
#include "engine/runtime/ComponentFactory.h"

void RegisterDataComponents()
{
    if (!engine::ComponentFactory::Contains(LocalizationData::path))
        (void)engine::ComponentFactory::Register<LocalizationData>(std::string(LocalizationData::path));
}
