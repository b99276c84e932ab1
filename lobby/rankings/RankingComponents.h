#pragma once

// Registers the component kinds of the rankings (the ranking screen and its rows, the mini league
// screen and its cells, the battle record lists, record cards, mastery badges and the league
// views) and the two screens.
void RegisterRankingComponents();
