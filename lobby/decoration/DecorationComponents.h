#pragma once

// Registers the lobby decoration's component kinds and the furniture interactions of the
// bed and the stool.
void RegisterDecorationComponents();
