#pragma once

// The tournament's component kinds (screen, parts, cards, rows, the mode popup, the ranks) and
// the screens' registration with the screen manager. Once at start-up.
void RegisterTournamentComponents();
