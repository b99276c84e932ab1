#pragma once

// Registers the story screen's component kinds (its buttons, popups and controller) and has the
// story engine make its custom UI from the template "UIContent". Called from the story engine's
// registration; calling it again is harmless.
void RegisterStoryUIComponents();
