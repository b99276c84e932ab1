#pragma once

// Registers the match client's component kinds ("IngameClient") with the component factory, so
// the socket object's template can carry them. Safe to call more than once.
void RegisterMatchClientComponents();
