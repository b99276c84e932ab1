#pragma once

// The quest screen's component kinds (screen, parts, rows, cards, award widgets, the help popup)
// and the screen's registration with the screen manager. Once at start-up.
void RegisterQuestComponents();
