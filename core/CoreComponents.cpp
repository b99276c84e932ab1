/*
 * Binds the core component types to the names under which the engine's component factory makes
 * them, one RegisterOnce call per type.
 */
#include "core/CoreComponents.h"

#include "core/DebugInfo.h"
#include "core/DelegateToNativeiOS.h"
#include "core/FrameTimeOverlay.h"
#include "core/TessAndroidLibsBridge.h"
#include "core/TessPermissionChecker.h"
#include "core/TouchGesture.h"
#include "engine/runtime/ComponentFactory.h"

namespace
{
template <class T> void RegisterOnce(const char* name)
{
    // Without this check a second call would register the name again; an entry already there
    // stays, whatever type it makes.
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterCoreComponents()
{
    RegisterOnce<FPSDisplay>("FPSDisplay");
    RegisterOnce<FrameChecker>("FrameChecker");
    RegisterOnce<DebugInfo>("DebugInfo");
    RegisterOnce<TouchGesture>("TouchGesture");
    RegisterOnce<TessAndroidLibsBridge>("TessAndroidLibsBridge");
    RegisterOnce<TessPermissionChecker>("TessPermissionChecker");
    RegisterOnce<DelegateToNativeiOS>("DelegateToNativeiOS");
}
