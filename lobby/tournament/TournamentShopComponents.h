#pragma once

// Registers the tournament shop's component kinds and its screen (L_TournamentShop). Safe to call
// more than once.
void RegisterTournamentShopComponents();
