#pragma once

// Registers the component types of the settings popup's layouts. Once at start-up; again is
// harmless.
void RegisterSettingsComponents();
