#pragma once

// Registers the component kinds of the lobby's event popup and its tabs. Once at start-up; again
// is harmless.
void RegisterEventComponents();
