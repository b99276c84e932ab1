#pragma once

// Registers the component kinds of the navigator preset tab and its item picker. Once at
// start-up; again is harmless.
void RegisterNavPresetComponents();
