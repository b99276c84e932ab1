#include "resources/ResourceComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "resources/QeUIAtlas.h"

void RegisterResourceComponents()
{
    if (!engine::ComponentFactory::Contains("QeUIAtlas"))
        (void)engine::ComponentFactory::Register<QeUIAtlas>("QeUIAtlas");
}
