#pragma once

// Makes the character screens' component kinds nameable in templates (the skin renderer and its
// shader linker, the detail screen and its skin strip) and the model runtimes' kinds they carry.
// Once per run is enough.
void RegisterCharacterComponents();
