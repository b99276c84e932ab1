#pragma once

// Registers the components of the game-data folders that object templates may name
// ("LocalizationData") with the engine's component factory. Safe to call again.
void RegisterDataComponents();
