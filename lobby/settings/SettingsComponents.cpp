/*
 * Registers the settings component type with the component factory by name, checking first whether
 * the name is already taken.
 */
#include "lobby/settings/SettingsComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "lobby/settings/QeUIL_Setting_Basic.h"

namespace
{
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterSettingsComponents()
{
    RegisterOnce<QeUIL_Setting_Basic>("QeUIL_Setting_Basic");
}
