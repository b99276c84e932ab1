#pragma once

// Registers the lobby decoration's component kinds.
void RegisterDecorationComponents();
