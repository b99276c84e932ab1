#pragma once

// Registers the older lobby's covers and widgets (fade and loading covers, entry-animation switch,
// guide arrow, skin-name slide, tab strip, goods cards and their row, draw-card glow, pass opening
// date effect and its digits, price line) with the component factory. Safe to call more than once.
void RegisterOlderLobbyComponents();
