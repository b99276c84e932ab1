#pragma once

// The component kinds of the draw screen, its reveal and exchanges, for the templates to name;
// the two screens registered with the screen manager, and the part rule's draw hooks.
void RegisterDrawComponents();
