/*
 * Makes BackKeyControl known to the component factory by name, skipping it when already
 * registered.
 */
#include "input/InputComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "input/BackKeyControl.h"

void RegisterInputComponents()
{
    if (!engine::ComponentFactory::Contains("BackKeyControl"))
        (void)engine::ComponentFactory::Register<BackKeyControl>("BackKeyControl");
}
