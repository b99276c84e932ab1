#pragma once

// Registers every component kind a layout of the client may name: the engine's toolkit, tweens,
// animator, particles and camera, and the game's core, data, resource, screen, overlay and
// widget components. Boot calls it once; calling it again changes nothing.
void RegisterClientComponents();
