/*
 * Registers the asset-bundle download step under its own class name, unless the factory already
 * holds that name.
 */
#include "startup/steps/ResourceDownComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "startup/steps/QeUIS_Step_ResourceDown.h"

void RegisterResourceDownComponents()
{
    if (!engine::ComponentFactory::Contains("QeUIS_Step_ResourceDown"))
        (void)engine::ComponentFactory::Register<QeUIS_Step_ResourceDown>("QeUIS_Step_ResourceDown");
}
