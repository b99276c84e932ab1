/*
 * Registers IngameClient with the component factory under its name; the Contains check makes a
 * repeated call do nothing.
 */
#include "match/session/client/MatchClientComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "match/session/client/IngameClient.h"

void RegisterMatchClientComponents()
{
    if (!engine::ComponentFactory::Contains("IngameClient"))
        (void)engine::ComponentFactory::Register<IngameClient>("IngameClient");
}
