#pragma once

// Registers the component types of the settings popup and its pages. Once at start-up; again is
// harmless.
void RegisterSettingsComponents();
