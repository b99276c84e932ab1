#pragma once

// The waiting room's component kinds, and its screen with the screen manager. Once at start-up.
void RegisterRoomComponents();
