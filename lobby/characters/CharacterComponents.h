#pragma once

// Makes the character screens' component kinds nameable in templates (the skin renderer and its
// shader linker, the detail screen, its skin strip and its share card) and the model runtimes'
// kinds they carry.
// Once per run is enough.
void RegisterCharacterComponents();
