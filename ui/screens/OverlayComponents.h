#pragma once

// Registers the global overlays that object templates may name ("QeUIG_Loading", "QeUIG_Door",
// "QeUIG_FadeInOut", the message boxes, "QeUIG_ToolTipBox") with the engine's component factory.
// Safe to call again.
void RegisterOverlayComponents();
