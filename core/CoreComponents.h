#pragma once

// Registers the components of this folder that object templates may name ("FPSDisplay",
// "FrameChecker", "DebugInfo", "TouchGesture", "TessAndroidLibsBridge", "TessPermissionChecker",
// "DelegateToNativeiOS") with the engine's component factory. Safe to call again.
void RegisterCoreComponents();
