#pragma once

// Registers the second widget kit's component kinds with the engine's component factory, so that
// layouts may name them: "TessTweenButton", "TessTabButton", "TessRewardTabButton",
// "TessToggleButton", "TessBigPopupTabButton", "TessBroadcastTabButton", "TessLeagueTabButton",
// "TessParalleoTabButton", "ButtonProperty" and "FadeControl". Registering twice changes nothing.
void RegisterKitComponents();
