#pragma once

// Registers the component kinds of the settings popup and its pages.
void RegisterSettingsComponents();
