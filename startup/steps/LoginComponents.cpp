/*
 * Registers the sign-in step with the component factory unless its name is already taken there.
 */
#include "startup/steps/LoginComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "startup/steps/QeUIS_Step_Login.h"

void RegisterLoginComponents()
{
    if (!engine::ComponentFactory::Contains("QeUIS_Step_Login"))
        (void)engine::ComponentFactory::Register<QeUIS_Step_Login>("QeUIS_Step_Login");
}
