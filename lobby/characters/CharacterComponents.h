#pragma once

// Makes the character screens' component kinds nameable in templates (the skin renderer and its
// shader linker, the roster with its parts and cells, the detail screen with its skin strip and
// cells, stat part, skill tooltip, share card and recovery popup, the buy dialog) and the model
// runtimes' kinds they carry, and registers the roster and the detail screen with the screen
// manager. Once per run is enough.
void RegisterCharacterComponents();
