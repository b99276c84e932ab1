#include "core/CoreComponents.h"

#include "core/DebugInfo.h"
#include "core/FrameTimeOverlay.h"
#include "core/TouchGesture.h"
#include "engine/runtime/ComponentFactory.h"

namespace
{
template <class T> void RegisterOnce(const char* name)
{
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
}
