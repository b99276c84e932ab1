/*
 * Registers two components with the component factory under their type names, asking Contains
 * first so that a repeated call registers nothing twice.
 */
#include "resources/ResourceComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "resources/QeTextureLoader.h"
#include "resources/QeUIAtlas.h"

void RegisterResourceComponents()
{
    if (!engine::ComponentFactory::Contains("QeUIAtlas"))
        (void)engine::ComponentFactory::Register<QeUIAtlas>("QeUIAtlas");
    if (!engine::ComponentFactory::Contains("QeTextureLoader"))
        (void)engine::ComponentFactory::Register<QeTextureLoader>("QeTextureLoader");
}
