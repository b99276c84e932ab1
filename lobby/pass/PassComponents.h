#pragma once

// The season pass's component kinds, its detail screen with the screen manager and the lobby's
// view of that screen. Once at start-up.
void RegisterPassComponents();
