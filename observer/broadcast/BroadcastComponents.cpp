/*
 * Enters the ready-room component types into the engine's component factory under their class
 * names, so that they can be made by name.
 */
#include "observer/broadcast/BroadcastComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "observer/broadcast/BroadcastPanel.h"
#include "observer/broadcast/BroadcastReadyView.h"
#include "observer/broadcast/BroadcastSettingView.h"

namespace
{
template <class T> void RegisterOnce(const char* name)
{
    // An entry already registered under this name stays, whatever type it was made with.
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterBroadcastComponents()
{
    RegisterOnce<BroadcastPanel>("BroadcastPanel");
    RegisterOnce<BroadcastReady>("BroadcastReady");
    RegisterOnce<BroadcastReadyRoomItem>("BroadcastReadyRoomItem");
    RegisterOnce<BroadcastReadyView>("BroadcastReadyView");
    RegisterOnce<RewardView>("RewardView");
    RegisterOnce<TextView>("TextView");
    RegisterOnce<BroadcastSettingView>("BroadcastSettingView");
}
