#pragma once

// Registers the components of the resources folder that object templates may name ("QeUIAtlas")
// with the engine's component factory. Safe to call again.
void RegisterResourceComponents();
