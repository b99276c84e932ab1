#pragma once

// Registers the component types of the game-ready and training-room layouts and the two screens
// with the screen manager (which also installs the team room's leave guard). Once at start-up;
// again is harmless.
void RegisterGameReadyComponents();
