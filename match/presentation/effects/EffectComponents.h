#pragma once

// Registers the component kinds of the match's effect templates (the effect layer, the damage
// numbers, the lantern, the kill banner and the spectator's damage marks). Safe to call again.
void RegisterMatchEffectComponents();
