#pragma once

// Registers the fight stage's components (the stage, its marks, the picture) with the component
// factory, so layouts can name them. Safe to call again.
void RegisterFightComponents();
