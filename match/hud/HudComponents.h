#pragma once

// Registers the match screen (B_Battle) and the kinds of the objects it holds.
void RegisterHudComponents();
