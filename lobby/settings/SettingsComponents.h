#pragma once

// Registers the component kinds of the settings popup and its pages. Once at start-up; again is
// harmless.
void RegisterSettingsComponents();
