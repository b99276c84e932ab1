#pragma once

// Registers the display and layout components of the kit with the engine's component factory, so
// that layouts may name them: "GoogleUILabel", "TypewriterScrollView", "TessRatioScale",
// "QeRatioScale", "TessMaskLetterbox", "TessNotchScreenHelper", "TessTableBackGround",
// "TessTooltip", "TessImageRenderer" and "TessByteCount". Registering twice changes nothing.
void RegisterDisplayKitComponents();
