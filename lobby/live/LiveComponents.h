#pragma once

// Registers the live screen's component kinds and its screen (L_VHLive). Safe to call more than
// once.
void RegisterLiveComponents();
